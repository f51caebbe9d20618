#pragma once
// The interface language: how it is chosen, what each language gives the
// main view's skinned buttons, lists and menu items, the string resources
// of the menu texts and the shared message texts of every language.

#include "platform/core/CString.h"
#include "platform/core/CodePage.h"
#include "platform/core/WinTypes.h"

constexpr int LANGUAGE_ENGLISH = 0;
constexpr int LANGUAGE_CHINESE = 1;
constexpr int LANGUAGE_GERMAN = 2;

constexpr int LCID_US_ENGLISH = 0x0409;

// The persisted name of the language: "Chinese", "German" or "English".
extern CString g_strLanguageName;

// "Chinese" for 1, "German" for 2, "English" for anything else.
CString LanguageNameOf(int nLanguage);
// Exactly "Chinese" 1, exactly "German" 2, anything else 0.
int LanguageFromName(const CString& strName);

// Bitmap ids of one language, in the order the controls take them.
struct LanguageSkin {
    UINT inputMix[6];       // CBitButton 2821
    UINT pageOutput[6];     // CBitButton 2561
    UINT pageInput[6];      // CBitButton 2562
    UINT pageThird[6];      // CBitButton 2563
    UINT language[6];       // CXPButton 2868
    UINT presetMenu[6];     // CXPButton 8801
    UINT settingsMenu[6];   // CXPButton 8802
    UINT connectOn[6];      // CXPButton 1413, unit connected
    UINT connectOff[6];     // CXPButton 1413, not connected
    LPCTSTR statusOn;       // status caption 2776
    LPCTSTR statusOff;
    LPCTSTR name;           // g_strLanguageName
    LPCTSTR sources[4];     // input-source list 2820
};
// Any value other than 1 or 2 gives the English skin.
const LanguageSkin& SkinOfLanguage(int nLanguage);

// The list item the first input-setup byte selects (0 optical, 1 Hi-Level,
// 2 Bluetooth, 3 AUX); -1 leaves the selection as it is.
int InputSourceItemOf(BYTE bySource);

// The text a menu item of the view's menus gets in a language; lcid is the
// system's locale, which picks where German texts come from. Empty for a
// command that gets no text.
CString MenuItemText(UINT nCommand, int nLanguage, int nLcid);

// "自定义" in Chinese, "Custom" otherwise: the live preset's shown name is
// turned between the two when the language changes.
CString ConvertCustomName(const CString& strShown, int nLanguage);

// String resources 6100..6150 (German copy 0x0407, Chinese copy 0x0804) and
// the view's menus 112, 113, 114 and 1057.
void RegisterLanguageResources();

constexpr UINT IDR_MENU_PRESET = 112;
constexpr UINT IDR_MENU_SETTINGS = 113;
constexpr UINT IDR_MENU_LINK = 114;
constexpr UINT IDR_MENU_LANGUAGE = 1057;

constexpr UINT ID_DEVICE_PRESET_LOAD = 720;
constexpr UINT ID_DEVICE_PRESET_SAVE = 721;
constexpr UINT ID_DEVICE_PRESET_DELETE = 722;
constexpr UINT ID_PRESET_FILE_READ = 723;
constexpr UINT ID_ALL_PRESETS_FILE_READ = 724;
constexpr UINT ID_PRESET_FILE_SAVE = 725;
constexpr UINT ID_ALL_PRESETS_FILE_SAVE = 726;
constexpr UINT ID_FIRMWARE_UPDATE = 727;
constexpr UINT ID_ADVANCED_SETTINGS = 728;
constexpr UINT ID_LANGUAGE_REAPPLY = 729;
constexpr UINT ID_HELP_FILE = 730;
constexpr UINT ID_HELP_VERSION = 731;
constexpr UINT ID_FACTORY_RESET = 738;
constexpr UINT ID_LANGUAGE_CHINESE = 32777;
constexpr UINT ID_LANGUAGE_ENGLISH = 32778;
constexpr UINT ID_LANGUAGE_GERMAN = 32779;

constexpr UINT IDS_SAVE_PROMPT_DE = 6146;

// Shared message texts (an empty German text means the English one).
extern const CString g_strRestoreEqZh;
extern const CString g_strRestoreEqEn;
extern const CString g_strResetEqZh;
extern const CString g_strResetEqEn;
extern const CString g_strResetChannelEqZh;
extern const CString g_strResetChannelEqEn;
extern const CString g_strResetChannelEqDe;
extern const CString g_strPeqToGeqZh;
extern const CString g_strPeqToGeqEn;
extern const CString g_strPeqToGeqDe;
extern const CString g_strGeqToPeqZh;
extern const CString g_strGeqToPeqEn;
extern const CString g_strGeqToPeqDe;

// A text of the current language among three (English for any other value).
CString TextOfLanguage(int nLanguage, const CString& strEn, const CString& strZh, const CString& strDe);
