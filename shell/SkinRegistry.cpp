// Registration of the main window's skins: which picture each id shows.

#include "platform/gui/Resources.h"
#include "shell/SkinBackgrounds.h"
#include "shell/SkinButtons.h"
#include "shell/SkinIds.h"
#include "controls/SkinPainters.h"

namespace {

using namespace skin;

struct SkinTexts {
    LPCTSTR presetMenu;
    LPCTSTR settingsMenu;
    LPCTSTR inputMix;
    LPCTSTR language;
    LPCTSTR linkOn;
    LPCTSTR linkOnHover;  // what a click does while connected
    LPCTSTR linkOff;
    LPCTSTR linkOffHover;  // what a click does while not connected
    LPCTSTR pageOutput;
    LPCTSTR pageInput;
    LPCTSTR pageThird;
    BackgroundTexts background;
};

const SkinTexts& TextsOf(Language lang)
{
    static const SkinTexts en{"Presets", "Settings", "Input Mix", "English", "Connected", "Disconnect", "Offline",
                              "Connect", "Output", "Input", "Extras", {"SOURCE", "HI.LEVEL MIX"}};
    static const SkinTexts zh{"场景", "设置", "输入混音", "中文", "已连接", "断开连接", "未连接",
                              "连接设备", "输出", "输入", "扩展", {"输入源", "高电平混音"}};
    static const SkinTexts de{"Setups", "Optionen", "Eingangsmix", "Deutsch", "Verbunden", "Trennen", "Getrennt",
                              "Verbinden", "Output", "Input", "Extras", {"QUELLE", "HI.LEVEL-MIX"}};
    return lang == LANG_ZH ? zh : lang == LANG_DE ? de : en;
}

int TopOf(FormPlace place)
{
    return FormPoint(place).y;
}

struct LanguageIds {
    Language lang;
    UINT background;
    UINT inputMix, inputMixHover;
    UINT language, languageHover;
    UINT presetMenu, presetMenuHover;
    UINT settingsMenu, settingsMenuHover;
    UINT linkOn, linkOnHover, linkOff, linkOffHover;
};

constexpr LanguageIds LANGUAGE_IDS[] = {
    {LANG_EN, IDB_BACKGROUND_EN, IDB_INPUT_MIX_EN, IDB_INPUT_MIX_HOVER_EN, IDB_LANGUAGE_EN, IDB_LANGUAGE_HOVER_EN,
     IDB_PRESET_MENU_EN, IDB_PRESET_MENU_HOVER_EN, IDB_SETTINGS_MENU_EN, IDB_SETTINGS_MENU_HOVER_EN, IDB_LINK_ON_EN,
     IDB_LINK_ON_HOVER_EN, IDB_LINK_OFF_EN, IDB_LINK_OFF_HOVER_EN},
    {LANG_ZH, IDB_BACKGROUND_ZH, IDB_INPUT_MIX_ZH, IDB_INPUT_MIX_HOVER_ZH, IDB_LANGUAGE_ZH, IDB_LANGUAGE_HOVER_ZH,
     IDB_PRESET_MENU_ZH, IDB_PRESET_MENU_HOVER_ZH, IDB_SETTINGS_MENU_ZH, IDB_SETTINGS_MENU_HOVER_ZH, IDB_LINK_ON_ZH,
     IDB_LINK_ON_HOVER_ZH, IDB_LINK_OFF_ZH, IDB_LINK_OFF_HOVER_ZH},
    {LANG_DE, IDB_BACKGROUND_DE, IDB_INPUT_MIX_DE, IDB_INPUT_MIX_HOVER_DE, IDB_LANGUAGE_DE, IDB_LANGUAGE_HOVER_DE,
     IDB_PRESET_MENU_DE, IDB_PRESET_MENU_HOVER_DE, IDB_SETTINGS_MENU_DE, IDB_SETTINGS_MENU_HOVER_DE, IDB_LINK_ON_DE,
     IDB_LINK_ON_HOVER_DE, IDB_LINK_OFF_DE, IDB_LINK_OFF_HOVER_DE},
};

// The page buttons exist in Chinese and English; German shows English.
struct PageIds {
    Language lang;
    UINT output[3], input[3], third[3];  // normal, hover, pressed
};

constexpr PageIds PAGE_IDS[] = {
    {LANG_EN,
     {IDB_PAGE_OUTPUT_EN, IDB_PAGE_OUTPUT_HOVER_EN, IDB_PAGE_OUTPUT_DOWN_EN},
     {IDB_PAGE_INPUT_EN, IDB_PAGE_INPUT_HOVER_EN, IDB_PAGE_INPUT_DOWN_EN},
     {IDB_PAGE_THIRD_EN, IDB_PAGE_THIRD_HOVER_EN, IDB_PAGE_THIRD_DOWN_EN}},
    {LANG_ZH,
     {IDB_PAGE_OUTPUT_ZH, IDB_PAGE_OUTPUT_HOVER_ZH, IDB_PAGE_OUTPUT_DOWN_ZH},
     {IDB_PAGE_INPUT_ZH, IDB_PAGE_INPUT_HOVER_ZH, IDB_PAGE_INPUT_DOWN_ZH},
     {IDB_PAGE_THIRD_ZH, IDB_PAGE_THIRD_HOVER_ZH, IDB_PAGE_THIRD_DOWN_ZH}},
};

void RegisterLanguageSkins(const LanguageIds& ids)
{
    const SkinTexts& t = TextsOf(ids.lang);
    AfxRegisterBitmap(ids.background, SKIN_BACKGROUND_CX, SKIN_BACKGROUND_CY,
                      [&t](CDC& dc, int cx, int cy) { PaintBackground(dc, cx, cy, t.background); });

    for (bool bHover : {false, true}) {
        AfxRegisterBitmap(bHover ? ids.inputMixHover : ids.inputMix, SKIN_INPUT_MIX_CX, SKIN_INPUT_MIX_CY,
                          [&t, bHover](CDC& dc, int cx, int cy) {
                              PaintInputMixButton(dc, cx, cy, TopOf(PLACE_INPUT_MIX), t.inputMix, bHover);
                          });
        AfxRegisterBitmap(bHover ? ids.languageHover : ids.language, SKIN_LANGUAGE_CX, SKIN_LANGUAGE_CY,
                          [&t, bHover](CDC& dc, int cx, int cy) {
                              PaintLanguageButton(dc, cx, cy, TopOf(PLACE_LANGUAGE), t.language, bHover);
                          });
        AfxRegisterBitmap(bHover ? ids.presetMenuHover : ids.presetMenu, SKIN_MENU_BUTTON_CX, SKIN_MENU_BUTTON_CY,
                          [&t, bHover](CDC& dc, int cx, int cy) {
                              PaintMenuButton(dc, cx, cy, TopOf(PLACE_PRESET_MENU), t.presetMenu, bHover);
                          });
        AfxRegisterBitmap(bHover ? ids.settingsMenuHover : ids.settingsMenu, SKIN_MENU_BUTTON_CX, SKIN_MENU_BUTTON_CY,
                          [&t, bHover](CDC& dc, int cx, int cy) {
                              PaintMenuButton(dc, cx, cy, TopOf(PLACE_SETTINGS_MENU), t.settingsMenu, bHover);
                          });
        for (bool bConnected : {false, true}) {
            const UINT nID = bConnected ? (bHover ? ids.linkOnHover : ids.linkOn)
                                        : (bHover ? ids.linkOffHover : ids.linkOff);
            const LPCTSTR label = bConnected ? (bHover ? t.linkOnHover : t.linkOn)
                                             : (bHover ? t.linkOffHover : t.linkOff);
            AfxRegisterBitmap(nID, SKIN_CONNECT_CX, SKIN_CONNECT_CY,
                              [label, bConnected, bHover](CDC& dc, int cx, int cy) {
                                  PaintConnectButton(dc, cx, cy, TopOf(PLACE_CONNECT), label, bConnected, bHover);
                              });
        }
    }
}

void RegisterPageSkins(const PageIds& ids)
{
    const SkinTexts& t = TextsOf(ids.lang);
    const std::pair<const UINT*, LPCTSTR> pages[] = {{ids.output, t.pageOutput}, {ids.input, t.pageInput},
                                                     {ids.third, t.pageThird}};
    for (const auto& [faces, label] : pages) {
        for (int look = TAB_NORMAL; look <= TAB_DOWN; ++look) {
            AfxRegisterBitmap(faces[look], SKIN_PAGE_BUTTON_CX, SKIN_PAGE_BUTTON_CY,
                              [label, look](CDC& dc, int cx, int cy) {
                                  PaintPageTab(dc, cx, cy, TopOf(PLACE_HIDDEN), label, static_cast<PageTabLook>(look));
                              });
        }
    }
}

void RegisterSharedSkins()
{
    for (bool bHover : {false, true}) {
        AfxRegisterBitmap(bHover ? IDB_INPUT_SOURCE_HOVER : IDB_INPUT_SOURCE, SKIN_INPUT_SOURCE_CX,
                          SKIN_INPUT_SOURCE_CY, [bHover](CDC& dc, int cx, int cy) {
                              PaintSourceField(dc, cx, cy, TopOf(PLACE_INPUT_SOURCE), bHover);
                          });
        AfxRegisterBitmap(bHover ? IDB_MINIMIZE_HOVER : IDB_MINIMIZE, SKIN_WINDOW_BUTTON_CX, SKIN_WINDOW_BUTTON_CY,
                          [bHover](CDC& dc, int cx, int cy) {
                              PaintWindowButton(dc, cx, cy, TopOf(PLACE_MINIMIZE), false, bHover);
                          });
        AfxRegisterBitmap(bHover ? IDB_CLOSE_HOVER : IDB_CLOSE, SKIN_WINDOW_BUTTON_CX, SKIN_WINDOW_BUTTON_CY,
                          [bHover](CDC& dc, int cx, int cy) {
                              PaintWindowButton(dc, cx, cy, TopOf(PLACE_CLOSE), true, bHover);
                          });
    }
    const std::pair<UINT, MixSwitchLook> switches[] = {{IDB_HILEVEL_MIX_OFF, SWITCH_OFF},
                                                       {IDB_HILEVEL_MIX_ON, SWITCH_ON},
                                                       {IDB_HILEVEL_MIX_UNAVAILABLE, SWITCH_UNAVAILABLE}};
    for (const auto& [nID, look] : switches) {
        AfxRegisterBitmap(nID, SKIN_HILEVEL_MIX_CX, SKIN_HILEVEL_MIX_CY, [look](CDC& dc, int cx, int cy) {
            PaintMixSwitch(dc, cx, cy, TopOf(PLACE_HILEVEL_MIX), look);
        });
    }
    for (bool bShown : {false, true}) {
        AfxRegisterBitmap(bShown ? IDB_PRESET_NAME_SHOWN : IDB_PRESET_NAME_EMPTY, SKIN_PRESET_NAME_CX,
                          SKIN_PRESET_NAME_CY, [bShown](CDC& dc, int cx, int cy) {
                              PaintNamePlate(dc, cx, cy, TopOf(PLACE_HIDDEN), bShown);
                          });
    }
}

} // namespace

void RegisterSkins()
{
    for (const LanguageIds& ids : LANGUAGE_IDS)
        RegisterLanguageSkins(ids);
    for (const PageIds& ids : PAGE_IDS)
        RegisterPageSkins(ids);
    RegisterSharedSkins();
}
