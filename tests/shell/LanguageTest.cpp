/*
 * Checks the language helpers on their own, without a view. Covered: which names give which
 * language number, the per-language skin tables, the source item an input-setup byte selects, menu
 * item texts chosen by language and locale id, the custom preset name, shared texts with their
 * English fallback, and the exit prompt's texts. The menu-text fixture resets and registers the
 * language resources for each test and resets them again afterwards, so no test sees resources
 * another left.
 */
#include "shell/Language.h"

#include "link/LinkRules.h"
#include "platform/gui/Resources.h"
#include "shell/SaveData_Dlg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Language, NameDecidesTheLanguageExactlyAndCaseSensitively)
{
    // Only the exact strings "Chinese" and "German" give 1 and 2. Wrong case, a trailing space,
    // another language's own name or an empty string all give 0.
    const struct {
        const char* name;
        int language;
    } cases[] = {{"Chinese", 1}, {"German", 2}, {"English", 0}, {"german", 0},
                 {"CHINESE", 0}, {"", 0},       {"Deutsch", 0}, {"German ", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromName(c.name), c.language) << c.name;
    // Round trip through LanguageNameOf: 1 and 2 come back unchanged, while 0, 3 and -1 all come
    // back as 0.
    for (int n : {0, 1, 2, 3, -1})
        EXPECT_EQ(LanguageFromName(LanguageNameOf(n)), n == 1 || n == 2 ? n : 0) << n;
}

TEST(Language, SkinTablesFollowTheLanguageAndFallBackToEnglish)
{
    EXPECT_EQ(SkinOfLanguage(1).inputMix[0], 1022u);
    EXPECT_EQ(SkinOfLanguage(2).connectOff[0], 1067u);
    EXPECT_EQ(SkinOfLanguage(0).presetMenu[5], 8730u);
    // An unknown language returns the English table itself, the same object, not a copy.
    EXPECT_EQ(&SkinOfLanguage(7), &SkinOfLanguage(0));
    // German shares the English page buttons and status texts.
    EXPECT_EQ(SkinOfLanguage(2).pageThird[0], SkinOfLanguage(0).pageThird[0]);
    EXPECT_STREQ(SkinOfLanguage(2).statusOff, "Not connected devices");
    EXPECT_STREQ(SkinOfLanguage(1).statusOn, "已连接设备");
    EXPECT_STREQ(SkinOfLanguage(2).sources[2], "Optisch");
}

TEST(Language, InputSetupByteSelectsTheSourceItem)
{
    // Bytes 0 to 3 select items 2, 0, 3 and 1. Bytes 4 and 255 select no item, -1.
    const int expected[] = {2, 0, 3, 1, -1, -1};
    const BYTE bytes[] = {0, 1, 2, 3, 4, 255};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(InputSourceItemOf(bytes[i]), expected[i]) << int(bytes[i]);
}

class LanguageMenuText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting before registering gives each test the same resource set, whatever ran before.
        AfxResetResources();
        RegisterLanguageResources();
    }
    void TearDown() override { AfxResetResources(); }
};

TEST_F(LanguageMenuText, GermanDeviceItemsComeFromTheLocalesSource)
{
    const struct {
        int lcid;
        const char* text;
    } cases[] = {
        {0x0409, "Sound Setup von Gerät laden"},  // the program's own text
        {0x0407, "Sound Setup von Gerät laden"},  // the German string copy
        {0x0804, "Sound Setup von Gerǎt laden"},  // look-alikes of the Chinese copy
        {0x040C, "Sound Setup von Gerät laden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(MenuItemText(720, 2, c.lcid)), c.text) << std::hex << c.lcid;
    EXPECT_EQ(std::string(MenuItemText(722, 2, 0x0804)), "Sound Setup auf Gerǎt lǒschen");
    // Only 720..722 have an own text; the rest always take the resource.
    EXPECT_EQ(std::string(MenuItemText(723, 2, 0x0409)), "Sound Setup von PC laden");
}

TEST_F(LanguageMenuText, EveryLanguageLabelsTheItems)
{
    const struct {
        UINT command;
        const char* zh;
        const char* en;
        const char* de;
    } cases[] = {
        {721, "另存为 机器预置场景(&I)", "Save Sound Setup to Device(&I)", "Sound Setup auf Gerät speichern"},
        {727, "固件更新", "Firmware Upgrade", "Firmware Upgrade"},
        {738, "恢复出厂设置", "Factory Reset", "Werkseinstellung wiederherstellen"},
        {32777, "中文", "Chinese", "Chinesisch"},
        {32779, "德语", "German", "Deutsch"},
        {731, "关于(&A)...", "Info(&A)", "Info(&A)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(MenuItemText(c.command, 1, 0x0409)), c.zh) << c.command;
        EXPECT_EQ(std::string(MenuItemText(c.command, 0, 0x0409)), c.en) << c.command;
        // Language 5 is not one of the three and gets the English text, like 0.
        EXPECT_EQ(std::string(MenuItemText(c.command, 5, 0x0409)), c.en) << c.command;
        EXPECT_EQ(std::string(MenuItemText(c.command, 2, 0x0407)), c.de) << c.command;
    }
    EXPECT_TRUE(MenuItemText(729, 1, 0x0804).IsEmpty()) << "removed at start, never labelled";
}

TEST(Language, CustomNameTurnsWithTheLanguage)
{
    // Only "Custom" and its Chinese form are swapped. Languages 0 and 2 both give "Custom", and
    // any other name such as "Rock" passes through unchanged.
    EXPECT_EQ(std::string(ConvertCustomName("Custom", 1)), "自定义");
    EXPECT_EQ(std::string(ConvertCustomName("自定义", 0)), "Custom");
    EXPECT_EQ(std::string(ConvertCustomName("自定义", 2)), "Custom");
    EXPECT_EQ(std::string(ConvertCustomName("Custom", 2)), "Custom");
    EXPECT_EQ(std::string(ConvertCustomName("Rock", 1)), "Rock");
}

TEST(Language, SharedTextsFallBackToEnglishWhereGermanIsMissing)
{
    // With an empty German text, language 2 falls back to the English one. With a German text
    // given, that text is used.
    EXPECT_EQ(std::string(TextOfLanguage(2, g_strRestoreEqEn, g_strRestoreEqZh, "")), "Whether Restore All EQ?");
    EXPECT_EQ(std::string(TextOfLanguage(2, g_strPeqToGeqEn, g_strPeqToGeqZh, g_strPeqToGeqDe)),
              "Parametrischer EQ auf Grafischer EQ umschalten?");
    EXPECT_EQ(std::string(TextOfLanguage(1, g_strUsbFailEn, g_strUsbFailZh, "")),
              "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!");
}

TEST_F(LanguageMenuText, ExitPromptGermanTextFollowsTheLocale)
{
    // The locale id changes only the German prompt; the look-alike form comes with the same id as
    // in the menu test. The Chinese "No" and the English caption ignore the locale.
    EXPECT_EQ(std::string(SaveDataTextsOf(2, 0x0407).strPrompt), "Möchten Sie das Sound Setup speichern?");
    EXPECT_EQ(std::string(SaveDataTextsOf(2, 0x0804).strPrompt), "Māchten Sie das Sound Setup speichern?");
    EXPECT_EQ(std::string(SaveDataTextsOf(2, 0x0409).strPrompt), "Möchten Sie das Sound Setup speichern?");
    EXPECT_EQ(std::string(SaveDataTextsOf(1, 0x0409).strNo), "否");
    EXPECT_EQ(std::string(SaveDataTextsOf(0, 0x0804).strCaption), "Message!");
}

}  // namespace
