/*
 * Checks conversion between UTF-8, the process's system code page (Western or GBK) and UTF-16LE,
 * including what happens to text a code page cannot hold or that is ill-formed. It also covers
 * lead-byte tests, cuts that keep whole characters, fixed-size fields, and how POSIX locale names
 * and the environment map to an LCID and a code page. The fixture saves the global code page in
 * SetUp and restores it in TearDown, so each test may switch freely.
 */
#include "platform/core/CodePage.h"
#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class CodePageTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = GetSystemCodePage(); }
    void TearDown() override { SetSystemCodePage(m_previous); }

    UINT m_previous = CP_WESTERN;
};

// "中文" and its GBK bytes.
const char* const kChinese = "\xE4\xB8\xAD\xE6\x96\x87";
// Four GBK bytes stand against six UTF-8 bytes, so code-page lengths and UTF-8 lengths differ in
// the tests below.
const std::string kChineseGbk = "\xD6\xD0\xCE\xC4";

} // namespace

TEST_F(CodePageTest, RoundTripsInBothCodePages)
{
    struct Case {
        UINT codePage;
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {CP_WESTERN, "abc", "abc"},
        {CP_WESTERN, "\xC3\x84", "\xC4"},                 // Ä
        {CP_WESTERN, "\xE2\x82\xAC", "\x80"},             // €
        {CP_WESTERN, "Gr\xC3\xB6\xC3\x9F" "e", "Gr\xF6\xDF" "e"},
        {CP_GBK, kChinese, kChineseGbk},
        {CP_GBK, "A\xE4\xB8\xAD" "1", "A\xD6\xD0" "1"},
        {CP_GBK, "\xE2\x82\xAC", "\x80"},                 // the euro sign as Windows maps it
    };
    // Each case converts in both directions, then checks that CodePageLength counts code-page
    // bytes rather than UTF-8 bytes.
    for (const Case& c : cases) {
        SetSystemCodePage(c.codePage);
        EXPECT_EQ(Utf8ToCodePage(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(CodePageToUtf8(c.bytes), c.utf8) << c.utf8;
        EXPECT_EQ(CodePageLength(CString(c.utf8)), static_cast<int>(c.bytes.size())) << c.utf8;
    }
}

TEST_F(CodePageTest, UnconvertibleTextBecomesQuestionMarks)
{
    SetSystemCodePage(CP_WESTERN);
    EXPECT_EQ(Utf8ToCodePage(kChinese), "??");
    EXPECT_EQ(Utf8ToCodePage("a\xFF" "b"), "a?b");             // invalid UTF-8
    EXPECT_EQ(Utf8ToCodePage("a\xE4\xB8"), "a?");              // cut short
    SetSystemCodePage(CP_GBK);
    EXPECT_EQ(CodePageToUtf8("a\xD6"), "a?");                  // lone lead byte at the end
    EXPECT_EQ(CodePageToUtf8("\xFF" "b"), "?b");
    EXPECT_EQ(Utf8ToCodePage("x\xF0\x9F\x98\x80y"), "x?y");  // an emoji has no GBK form
    EXPECT_EQ(Utf16LeToUtf8(std::string("A\0\x00\xD8", 4)), "A?");  // lone surrogate
}

TEST_F(CodePageTest, IllFormedUtf8BecomesOneQuestionMarkPerSequence)
{
    struct Case {
        const char* text;
        const char* valid;
    };
    // A sequence cut short gives a single '?', however many of its bytes are present, while each
    // lone continuation byte gives its own. Overlong forms, surrogates and values past U+10FFFF
    // are each replaced as a whole.
    const Case cases[] = {
        {"abc", "abc"},
        {kChinese, kChinese},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},       // an emoji is well-formed
        {"\xEF\xBF\xBF", "\xEF\xBF\xBF"},                 // so is U+FFFF
        {"a\xFF" "b", "a?b"},
        {"a\x80\x80" "b", "a??b"},                       // lone continuation bytes
        {"a\xE4\xB8", "a?"},                             // cut short at the end
        {"a\xE4\xB8" "b", "a?b"},                        // cut short inside
        {"\xC0\xAF" "x", "?x"},                          // overlong '/'
        {"\xED\xA0\x80" "x", "?x"},                      // a UTF-16 surrogate
        {"\xF4\x90\x80\x80" "x", "?x"},                  // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidUtf8(c.text), c.valid) << c.text;
}

TEST_F(CodePageTest, LeadBytesAndCutsOnCharacterBoundaries)
{
    SetSystemCodePage(CP_GBK);
    // Under GBK, 0x81 and 0xD6 start a two-byte character, while 0x80 and 'A' do not.
    EXPECT_TRUE(IsDBCSLeadByte(0xD6));
    EXPECT_TRUE(IsDBCSLeadByte(0x81));
    EXPECT_FALSE(IsDBCSLeadByte(0x80));
    EXPECT_FALSE(IsDBCSLeadByte('A'));

    CString text("A\xE4\xB8\xAD\xE6\x96\x87");  // A中文: 5 GBK bytes
    // CutToCodePageBytes returns at most the given number of code-page bytes, keeping whole
    // characters. 5 holds A and both two-byte characters, 4 holds only the first one, 2 holds only
    // A, and zero or a negative count gives nothing.
    EXPECT_EQ(CutToCodePageBytes(text, 5), "A" + kChineseGbk);
    EXPECT_EQ(CutToCodePageBytes(text, 4), "A\xD6\xD0");  // odd cut drops the whole 文
    EXPECT_EQ(CutToCodePageBytes(text, 2), "A");
    EXPECT_EQ(CutToCodePageBytes(text, 0), "");
    EXPECT_EQ(CutToCodePageBytes(text, -3), "");
    // LeftByCodePageBytes cuts by the same rule but returns UTF-8. Four GBK bytes hold A and the
    // first character.
    EXPECT_EQ(LeftByCodePageBytes(text, 4), "A\xE4\xB8\xAD");

    SetSystemCodePage(CP_WESTERN);
    EXPECT_FALSE(IsDBCSLeadByte(0xD6));
    // Under Western each two-byte UTF-8 character becomes one code-page byte, so 2 bytes hold two
    // of them.
    EXPECT_EQ(CutToCodePageBytes("\xC3\x84\xC3\x84\xC3\x84", 2), "\xC4\xC4");
}

TEST_F(CodePageTest, FixedFieldsStopAtNulOrTheirSize)
{
    SetSystemCodePage(CP_GBK);
    const char field[8] = {'\xD6', '\xD0', 'x', '\0', 'y', 'y', 'y', 'y'};
    // A field is read up to its first NUL, ignoring the bytes after it. Without a NUL all size
    // bytes are used, and a null field gives an empty string.
    EXPECT_EQ(CodePageFieldToString(field, 8), "\xE4\xB8\xAD" "x");
    const char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(CodePageFieldToString(full, 4), "abcd");
    EXPECT_EQ(CodePageFieldToString(nullptr, 4), "");
}

TEST_F(CodePageTest, LocaleNamesMapToLcids)
{
    struct Case {
        const char* locale;
        DWORD lcid;
    };
    // Any de_ name and bare "de" map to 0x0407. zh_CN maps to 0x0804 but zh_TW does not. "dev",
    // "C", an empty name and null fall back to 0x0409.
    const Case cases[] = {
        {"zh_CN.UTF-8", 0x0804}, {"zh_CN", 0x0804},     {"zh_TW.UTF-8", 0x0409}, {"de_DE.UTF-8", 0x0407},
        {"de_AT", 0x0407},       {"de", 0x0407},        {"dev", 0x0409},         {"en_US.UTF-8", 0x0409},
        {"C", 0x0409},           {"", 0x0409},          {nullptr, 0x0409},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LcidFromPosixLocale(c.locale), c.lcid) << (c.locale ? c.locale : "(null)");
    EXPECT_EQ(CodePageFromLcid(0x0804), CP_GBK);
    EXPECT_EQ(CodePageFromLcid(0x0407), CP_WESTERN);
}

TEST_F(CodePageTest, SystemLcidFollowsTheEnvironment)
{
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    bool had[3];
    // The three variables are saved and cleared first, so the result depends only on what this
    // test sets. At the end each is put back as it was, set or unset.
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
        unsetenv(names[i]);
    }
    EXPECT_EQ(GetSystemDefaultLCID(), 0x0409u);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(GetSystemDefaultLCID(), 0x0407u);
    // LC_ALL wins over LANG when both are set.
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(GetSystemDefaultLCID(), 0x0804u);
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST_F(CodePageTest, TypedCharactersTakingTwoBytes)
{
    SetSystemCodePage(CP_GBK);
    // IsDBCSChar takes a code point and is true when its code-page form takes two bytes. A
    // character with no GBK form becomes a single '?', so it is false, and so is the surrogate
    // 0xD800.
    EXPECT_TRUE(IsDBCSChar(0x4E2D));    // 中
    EXPECT_TRUE(IsDBCSChar(0xFF01));    // a full-width !
    EXPECT_FALSE(IsDBCSChar('A'));
    EXPECT_FALSE(IsDBCSChar(0x1F600));  // no GBK form: one '?'
    EXPECT_FALSE(IsDBCSChar(0xD800));
    SetSystemCodePage(CP_WESTERN);
    // Under Western the same characters give false.
    EXPECT_FALSE(IsDBCSChar(0x4E2D));
    EXPECT_FALSE(IsDBCSChar(0xE4));
}
