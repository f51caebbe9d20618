/*
 * Holds the per-language tables: bitmap ids and captions for the skinned buttons, rows that map
 * each menu command to a string id per language, and the string and menu resources that
 * RegisterLanguageResources adds at start. Every lookup falls back to English for any value other
 * than Chinese or German. Menu texts come from string resources, so RegisterLanguageResources must
 * run before MenuItemText. German texts with umlauts are registered in two copies keyed by
 * language id, and MenuItemText picks the copy from the system locale.
 */
#include "shell/Language.h"

#include "platform/gui/Resources.h"
#include "shell/SkinIds.h"

#include <iterator>

CString g_strLanguageName;

const CString g_strRestoreEqZh = "是否恢复所选均衡?";
const CString g_strRestoreEqEn = "Whether Restore All EQ?";
const CString g_strResetEqZh = "是否重置所选均衡？";
const CString g_strResetEqEn = "Reset selected Equalizer Settings?";
const CString g_strResetChannelEqZh = "是否重置所选通道EQ?";
const CString g_strResetChannelEqEn = "Whether Reset EQ of Selected Channels?";
const CString g_strResetChannelEqDe = "Zurücksetzen der EQ Einstellungen für die ausgewählten Kanäle?";
const CString g_strPeqToGeqZh = "是否把参量均衡模式转换为图示均衡模式?";
const CString g_strPeqToGeqEn = "Switch the Parametric EQ to Grafic EQ?";
const CString g_strPeqToGeqDe = "Parametrischer EQ auf Grafischer EQ umschalten?";
const CString g_strGeqToPeqZh = "是否把图示均衡模式转换为参量均衡模式?";
const CString g_strGeqToPeqEn = "Switch the Grafic EQ to Parametric EQ?";
const CString g_strGeqToPeqDe = "Grafischer EQ auf Parametrischer EQ umschalten?";

namespace {

// Each bitmap row holds six ids; rows whose last three are 0 supply only the first three. The name
// must be a word that LanguageFromName accepts, so "English" maps back to 0.
const LanguageSkin s_skinEnglish = {
    {IDB_INPUT_MIX_EN, IDB_INPUT_MIX_HOVER_EN, IDB_INPUT_MIX_HOVER_EN, 0, 0, 0},
    {IDB_PAGE_OUTPUT_EN, IDB_PAGE_OUTPUT_HOVER_EN, IDB_PAGE_OUTPUT_DOWN_EN, IDB_PAGE_OUTPUT_DOWN_EN, IDB_PAGE_OUTPUT_DOWN_EN, IDB_PAGE_OUTPUT_DOWN_EN},
    {IDB_PAGE_INPUT_EN, IDB_PAGE_INPUT_HOVER_EN, IDB_PAGE_INPUT_DOWN_EN, IDB_PAGE_INPUT_DOWN_EN, IDB_PAGE_INPUT_DOWN_EN, IDB_PAGE_INPUT_DOWN_EN},
    {IDB_PAGE_THIRD_EN, IDB_PAGE_THIRD_HOVER_EN, IDB_PAGE_THIRD_DOWN_EN, IDB_PAGE_THIRD_DOWN_EN, IDB_PAGE_THIRD_DOWN_EN, IDB_PAGE_THIRD_DOWN_EN},
    {IDB_LANGUAGE_EN, IDB_LANGUAGE_HOVER_EN, IDB_LANGUAGE_HOVER_EN, 0, 0, 0},
    {IDB_PRESET_MENU_EN, IDB_PRESET_MENU_HOVER_EN, IDB_PRESET_MENU_HOVER_EN, IDB_PRESET_MENU_HOVER_EN, IDB_PRESET_MENU_HOVER_EN, IDB_PRESET_MENU_HOVER_EN},
    {IDB_SETTINGS_MENU_EN, IDB_SETTINGS_MENU_HOVER_EN, IDB_SETTINGS_MENU_HOVER_EN, IDB_SETTINGS_MENU_HOVER_EN, IDB_SETTINGS_MENU_HOVER_EN, IDB_SETTINGS_MENU_HOVER_EN},
    {IDB_LINK_ON_EN, IDB_LINK_ON_HOVER_EN, IDB_LINK_ON_HOVER_EN, 0, 0, 0},
    {IDB_LINK_OFF_EN, IDB_LINK_OFF_HOVER_EN, IDB_LINK_OFF_HOVER_EN, 0, 0, 0},
    "Connected device",
    "Not connected devices",
    "English",
    {"High Level", "AUX", "Optical", "Bluetooth"},
};

const LanguageSkin s_skinChinese = {
    {IDB_INPUT_MIX_ZH, IDB_INPUT_MIX_HOVER_ZH, IDB_INPUT_MIX_HOVER_ZH, 0, 0, 0},
    {IDB_PAGE_OUTPUT_ZH, IDB_PAGE_OUTPUT_HOVER_ZH, IDB_PAGE_OUTPUT_DOWN_ZH, IDB_PAGE_OUTPUT_DOWN_ZH, IDB_PAGE_OUTPUT_DOWN_ZH, IDB_PAGE_OUTPUT_DOWN_ZH},
    {IDB_PAGE_INPUT_ZH, IDB_PAGE_INPUT_HOVER_ZH, IDB_PAGE_INPUT_DOWN_ZH, IDB_PAGE_INPUT_DOWN_ZH, IDB_PAGE_INPUT_DOWN_ZH, IDB_PAGE_INPUT_DOWN_ZH},
    {IDB_PAGE_THIRD_ZH, IDB_PAGE_THIRD_HOVER_ZH, IDB_PAGE_THIRD_DOWN_ZH, IDB_PAGE_THIRD_DOWN_ZH, IDB_PAGE_THIRD_DOWN_ZH, IDB_PAGE_THIRD_DOWN_ZH},
    {IDB_LANGUAGE_ZH, IDB_LANGUAGE_HOVER_ZH, IDB_LANGUAGE_HOVER_ZH, 0, 0, 0},
    {IDB_PRESET_MENU_ZH, IDB_PRESET_MENU_HOVER_ZH, IDB_PRESET_MENU_HOVER_ZH, IDB_PRESET_MENU_HOVER_ZH, IDB_PRESET_MENU_HOVER_ZH, IDB_PRESET_MENU_HOVER_ZH},
    {IDB_SETTINGS_MENU_ZH, IDB_SETTINGS_MENU_HOVER_ZH, IDB_SETTINGS_MENU_HOVER_ZH, IDB_SETTINGS_MENU_HOVER_ZH, IDB_SETTINGS_MENU_HOVER_ZH, IDB_SETTINGS_MENU_HOVER_ZH},
    {IDB_LINK_ON_ZH, IDB_LINK_ON_HOVER_ZH, IDB_LINK_ON_HOVER_ZH, 0, 0, 0},
    {IDB_LINK_OFF_ZH, IDB_LINK_OFF_HOVER_ZH, IDB_LINK_OFF_HOVER_ZH, 0, 0, 0},
    "已连接设备",
    "未连接设备",
    "Chinese",
    {"高电平", "AUX", "光纤", "蓝牙"},
};

// The German skin has its own bitmaps for the input-mix, language, menu and link buttons, but
// reuses the English ones for the three page tabs. Its status captions are the English texts.
const LanguageSkin s_skinGerman = {
    {IDB_INPUT_MIX_DE, IDB_INPUT_MIX_HOVER_DE, IDB_INPUT_MIX_HOVER_DE, 0, 0, 0},
    {IDB_PAGE_OUTPUT_EN, IDB_PAGE_OUTPUT_HOVER_EN, IDB_PAGE_OUTPUT_DOWN_EN, IDB_PAGE_OUTPUT_DOWN_EN, IDB_PAGE_OUTPUT_DOWN_EN, IDB_PAGE_OUTPUT_DOWN_EN},
    {IDB_PAGE_INPUT_EN, IDB_PAGE_INPUT_HOVER_EN, IDB_PAGE_INPUT_DOWN_EN, IDB_PAGE_INPUT_DOWN_EN, IDB_PAGE_INPUT_DOWN_EN, IDB_PAGE_INPUT_DOWN_EN},
    {IDB_PAGE_THIRD_EN, IDB_PAGE_THIRD_HOVER_EN, IDB_PAGE_THIRD_DOWN_EN, IDB_PAGE_THIRD_DOWN_EN, IDB_PAGE_THIRD_DOWN_EN, IDB_PAGE_THIRD_DOWN_EN},
    {IDB_LANGUAGE_DE, IDB_LANGUAGE_HOVER_DE, IDB_LANGUAGE_HOVER_DE, 0, 0, 0},
    {IDB_PRESET_MENU_DE, IDB_PRESET_MENU_HOVER_DE, IDB_PRESET_MENU_HOVER_DE, IDB_PRESET_MENU_HOVER_DE, IDB_PRESET_MENU_HOVER_DE, IDB_PRESET_MENU_HOVER_DE},
    {IDB_SETTINGS_MENU_DE, IDB_SETTINGS_MENU_HOVER_DE, IDB_SETTINGS_MENU_HOVER_DE, IDB_SETTINGS_MENU_HOVER_DE, IDB_SETTINGS_MENU_HOVER_DE, IDB_SETTINGS_MENU_HOVER_DE},
    {IDB_LINK_ON_DE, IDB_LINK_ON_HOVER_DE, IDB_LINK_ON_HOVER_DE, 0, 0, 0},
    {IDB_LINK_OFF_DE, IDB_LINK_OFF_HOVER_DE, IDB_LINK_OFF_HOVER_DE, 0, 0, 0},
    "Connected device",
    "Not connected devices",
    "German",
    {"High Level", "AUX", "Optisch", "Bluetooth"},
};

// One menu command with the string resource id of its text in Chinese, English and German.
struct MenuTextIds {
    UINT nCommand;
    UINT nZh, nEn, nDe;
};

// Where nDe equals nEn (727, 730, 731), German shows the English text. For example, 32777 gives
// 6129 "中文", 6116 "Chinese" or 6118 "Chinesisch". Commands 729, 732 and 733 have no row, so
// MenuItemText returns empty for them.
const MenuTextIds s_menuTexts[] = {
    {720, 6100, 6120, 6139},   {721, 6101, 6121, 6144},   {722, 6102, 6122, 6145},
    {723, 6103, 6123, 6140},   {724, 6104, 6124, 6142},   {725, 6105, 6125, 6141},
    {726, 6106, 6126, 6143},   {727, 6110, 6130, 6130},   {728, 6115, 6131, 6137},
    {738, 6107, 6127, 6138},   {32777, 6129, 6116, 6118}, {32778, 6135, 6112, 6119},
    {32779, 6136, 6117, 6128}, {730, 6113, 6133, 6133},   {731, 6114, 6134, 6134},
};

struct StringText {
    UINT nID;
    LPCTSTR lpszText;
};

// One text per id; Latin texts read the same in both copies.
const StringText s_strings[] = {
    {6100, "加载 机器预置场景(&E)"},
    {6101, "另存为 机器预置场景(&I)"},
    {6102, "删除 机器预置场景(&D)"},
    {6103, "加载 电脑上场景文件(&O)"},
    {6104, "加载 整机场景"},
    {6105, "另存为 电脑上场景文件(&S)"},
    {6106, "保存 整机场景"},
    {6107, "恢复出厂设置"},
    {6110, "固件更新"},
    {6112, "English"},
    {6113, "帮助(&F)"},
    {6114, "关于(&A)..."},
    {6115, "高级"},
    {6116, "Chinese"},
    {6117, "German"},
    {6118, "Chinesisch"},
    {6119, "Englisch"},
    {6120, "Load Sound Setup from Device(&E)"},
    {6121, "Save Sound Setup to Device(&I)"},
    {6122, "Delete Sound Setup from Device(&D)"},
    {6123, "Load Sound Setup from PC(&O)"},
    {6124, "Load all Sound Setups from PC"},
    {6125, "Store Sound Setup to PC(&S)"},
    {6126, "Save all Sound Setups to PC"},
    {6127, "Factory Reset"},
    {6128, "Deutsch"},
    {6129, "中文"},
    {6130, "Firmware Upgrade"},
    {6131, "Advanced (H/L-Mix)"},
    {6133, "Help(&F)"},
    {6134, "Info(&A)"},
    {6135, "英语"},
    {6136, "德语"},
    {6137, "Erweitert (H/L-Mix)"},
    {6138, "Werkseinstellung wiederherstellen"},
    {6140, "Sound Setup von PC laden"},
    {6141, "Sound Setup auf PC speichern"},
    {6142, "Alle Sound Setups von PC laden"},
    {6143, "Alle Sound Setups auf PC speichern"},
};

// The umlaut texts: the German copy spells them properly, the Chinese copy
// with look-alikes that survive the Chinese code page.
const struct {
    UINT nID;
    LPCTSTR lpszGerman;
    // Registered under the Chinese PRC language id; lpszGerman is registered under the German one.
    LPCTSTR lpszChinese;
} s_umlautStrings[] = {
    {6139, "Sound Setup von Gerät laden", "Sound Setup von Gerǎt laden"},
    {6144, "Sound Setup auf Gerät speichern", "Sound Setup auf Gerǎt speichern"},
    {6145, "Sound Setup auf Gerät löschen", "Sound Setup auf Gerǎt lǒschen"},
    {6151, "Löschen", "Lǒschen"},
    {IDS_SAVE_PROMPT_DE, "Möchten Sie das Sound Setup speichern?", ""},
    {6149, "Die Datenübertragung ist abgeschlossen", ""},
    {6150, "Datenübertragung", ""},
};

// Code-page-1252 texts of the program's own, used on US-English systems.
LPCTSTR OwnGermanDeviceText(UINT nCommand)
{
    // Only 720 to 722 have texts here. Any other command gets nullptr, which sends MenuItemText on
    // to the resource lookup.
    switch (nCommand) {
    case 720: return "Sound Setup von Gerät laden";
    case 721: return "Sound Setup auf Gerät speichern";
    case 722: return "Sound Setup auf Gerät löschen";
    default: return nullptr;
    }
}

MenuTemplateItem Item(LPCTSTR lpszText, UINT nID)
{
    MenuTemplateItem item;
    item.strText = lpszText;
    item.nID = nID;
    return item;
}

// A separator carries no text and no id.
MenuTemplateItem Separator()
{
    MenuTemplateItem item;
    item.nFlags = MF_SEPARATOR;
    return item;
}

// Each menu registered below is a single such popup that holds all of its items.
MenuTemplateItem PopupOf(std::vector<MenuTemplateItem> children)
{
    MenuTemplateItem item;
    item.nFlags = MF_STRING | MF_POPUP;
    item.children = std::move(children);
    return item;
}

}  // namespace

CString LanguageNameOf(int nLanguage)
{
    // Reads the skin's name, so an unknown value yields "English".
    return SkinOfLanguage(nLanguage).name;
}

int LanguageFromName(const CString& strName)
{
    // Exact CString equality: "chinese" or an empty name gives English.
    if (strName == "Chinese")
        return LANGUAGE_CHINESE;
    if (strName == "German")
        return LANGUAGE_GERMAN;
    return LANGUAGE_ENGLISH;
}

const LanguageSkin& SkinOfLanguage(int nLanguage)
{
    if (nLanguage == LANGUAGE_CHINESE)
        return s_skinChinese;
    if (nLanguage == LANGUAGE_GERMAN)
        return s_skinGerman;
    return s_skinEnglish;
}

int InputSourceItemOf(BYTE bySource)
{
    // Reorders the byte's source code into the list order High Level, AUX, Optical, Bluetooth.
    // Byte 0 gives item 2 "Optical", byte 2 gives item 3 "Bluetooth", and 4 or more gives -1.
    static const int items[4] = {2, 0, 3, 1};
    return bySource < 4 ? items[bySource] : -1;
}

CString MenuItemText(UINT nCommand, int nLanguage, int nLcid)
{
    // Searches the 15 rows in order; the first match wins, and a command with no row reaches the
    // empty return.
    for (const MenuTextIds& ids : s_menuTexts) {
        if (ids.nCommand != nCommand)
            continue;
        CString strText;
        if (nLanguage == LANGUAGE_CHINESE) {
            AfxLoadString(ids.nZh, strText);
        } else if (nLanguage == LANGUAGE_GERMAN) {
            // On a US-English system, 720 to 722 use the program's own umlaut texts instead of a
            // resource. Otherwise, command 721 on a Chinese PRC system loads id 6144 from the
            // Chinese copy, "Sound Setup auf Gerǎt speichern", while other systems get the German
            // spelling.
            if (nLcid == LCID_US_ENGLISH && OwnGermanDeviceText(nCommand))
                return OwnGermanDeviceText(nCommand);
            // The system offers the Chinese copy on a Chinese system, the
            // German one everywhere else.
            AfxLoadString(ids.nDe, strText, static_cast<LANGID>(nLcid == static_cast<int>(LCID_CHINESE_PRC) ? LCID_CHINESE_PRC : LCID_GERMAN));
        } else {
            // English and any unknown language value read nEn.
            AfxLoadString(ids.nEn, strText);
        }
        return strText;
    }
    return CString();
}

CString ConvertCustomName(const CString& strShown, int nLanguage)
{
    if (nLanguage == LANGUAGE_CHINESE)
        return strShown == "Custom" ? CString("自定义") : strShown;
    return strShown == "自定义" ? CString("Custom") : strShown;
}

CString TextOfLanguage(int nLanguage, const CString& strEn, const CString& strZh, const CString& strDe)
{
    if (nLanguage == LANGUAGE_CHINESE)
        return strZh;
    if (nLanguage == LANGUAGE_GERMAN)
        return strDe.IsEmpty() ? strEn : strDe;
    return strEn;
}

void RegisterLanguageResources()
{
    // Plain texts go first. Then each umlaut text is registered twice, under LCID_GERMAN and
    // LCID_CHINESE_PRC, so the same id gives a different spelling depending on the language id it
    // is loaded with.
    for (const StringText& s : s_strings)
        AfxRegisterString(s.nID, s.lpszText);
    for (const auto& s : s_umlautStrings) {
        AfxRegisterString(s.nID, s.lpszGerman, static_cast<LANGID>(LCID_GERMAN));
        AfxRegisterString(s.nID, s.lpszChinese, static_cast<LANGID>(LCID_CHINESE_PRC));
    }

    // Design texts; the language refresh replaces every one of them. The
    // view greys the device items by their positions.
    AfxRegisterMenu(IDR_MENU_PRESET,
                    {PopupOf({Item("Load Sound Setup from Device(&E)", ID_DEVICE_PRESET_LOAD),
                              Item("Save Sound Setup to Device(&I)", ID_DEVICE_PRESET_SAVE),
                              Item("Delete Sound Setup from Device(&D)", ID_DEVICE_PRESET_DELETE), Separator(),
                              Item("Load Sound Setup from PC(&O)", ID_PRESET_FILE_READ),
                              Item("Store Sound Setup to PC(&S)", ID_PRESET_FILE_SAVE), Separator(),
                              Item("Load all Sound Setups from PC", ID_ALL_PRESETS_FILE_READ),
                              Item("Save all Sound Setups to PC", ID_ALL_PRESETS_FILE_SAVE)})});
    // The "Language" item uses command 729, which has no row in s_menuTexts.
    AfxRegisterMenu(IDR_MENU_SETTINGS, {PopupOf({Item("Language", ID_LANGUAGE_REAPPLY),
                                                 Item("Firmware Upgrade", ID_FIRMWARE_UPDATE),
                                                 Item("Advanced (H/L-Mix)", ID_ADVANCED_SETTINGS),
                                                 Item("Factory Reset", ID_FACTORY_RESET),
                                                 Item("Help(&F)", ID_HELP_FILE), Item("Info(&A)", ID_HELP_VERSION)})});
    // The link items 732 and 733 are bare numbers with no named constant and no text row.
    AfxRegisterMenu(IDR_MENU_LINK, {PopupOf({Item("USB", 732), Item("Network", 733)})});
    AfxRegisterMenu(IDR_MENU_LANGUAGE, {PopupOf({Item("Chinese", ID_LANGUAGE_CHINESE),
                                                 Item("English", ID_LANGUAGE_ENGLISH),
                                                 Item("German", ID_LANGUAGE_GERMAN)})});
}
