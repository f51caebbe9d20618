/*
 * Registers the shell's resources in the resource table. RegisterShellResources runs the dialogs,
 * the report resources, the menus, the strings and the icons in that order. RegisterDialogs builds
 * three templates itself and calls each module's own registration for the rest. The menus are
 * trees of MenuTemplateItem built with Command and Popup; the speaker-type menu comes in a Chinese
 * and an English version. Both icons are drawn by PaintAppIcon at their own size.
 */
#include "shell/ShellResources.h"

#include "grid/DataViewDlg.h"
#include "input/InputResources.h"
#include "model/SpeakerTypes.h"
#include "output/OutputDlg.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/ConnectDlg.h"
#include "shell/DisplayDlg.h"
#include "shell/LockDataDlg.h"
#include "shell/INIT.h"
#include "shell/MessageBox.h"
#include "shell/ProgramDlg.h"
#include "shell/ReMap_Dlg.h"
#include "shell/SaveData_Dlg.h"
#include "shell/UpgradeDlg.h"
#include "shell/VersionDlg.h"
#include "shell/WarnDlg.h"
#include "shell/VelmarView.h"

#include <algorithm>

namespace {

void RegisterDialogs()
{
    // The shared message box has one centred text and OK and Cancel buttons.
    AfxRegisterDialog(IDD_MESSAGE_BOX, AfxDlgTemplate(DLG_POPUP, 183, 78, "Arial", 9, "AfxMessageBox").Items({
        {"STATIC", "", IDC_MESSAGE_TEXT, SS_CENTER, -1, 25, 184, 27},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 37, 56, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 101, 56, 50, 14},
    }));
    AfxRegisterDialog(IDD_ABOUTBOX, AfxDlgTemplate(DLG_POPUP, 235, 55, "MS Sans Serif", 8, "About Nerio").Items({
        {"STATIC", "", IDC_STATIC, SS_ICON, 11, 17, 20, 20},
        {"STATIC", "Nerio Version 1.0", IDC_ABOUT_VERSION, SS_NOPREFIX, 40, 10, 119, 8},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 178, 7, 50, 14},
    }));
    // The caption view is a child template. Its two mode buttons are unlabelled here.
    AfxRegisterDialog(IDD_CAPTION_VIEW, AfxDlgTemplate(DLG_CHILD, 471, 237, "Arial", 8).Items({
        {"BUTTON", "", IDC_CAPTION_MODE2, BS_PUSHBUTTON | WS_TABSTOP, 170, 133, 50, 17},
        {"BUTTON", "", IDC_CAPTION_MODE1, BS_PUSHBUTTON | WS_TABSTOP, 346, 133, 46, 17},
    }));
    RegisterSaveDataDialog();
    RegisterProgramDialogs();
    RegisterDisplayDialog();
    RegisterInitDialog();
    RegisterUpgradeDialog();
    RegisterVersionDialog();
    RegisterReMapDialog();
    RegisterWarnDialog();
    RegisterConnectDialog();
    RegisterLockDataDialog();
    RegisterViewForm();
    RegisterOutputPage();
    RegisterInputResources();
}

MenuTemplateItem Command(LPCTSTR lpszText, UINT nID)
{
    // A plain command: text and id, with the other fields left at their defaults.
    MenuTemplateItem item;
    item.strText = lpszText;
    item.nID = nID;
    return item;
}

MenuTemplateItem Popup(LPCTSTR lpszText, std::vector<MenuTemplateItem> children)
{
    MenuTemplateItem item;
    item.strText = lpszText;
    // The children are taken by value and moved in, so each call builds its own subtree.
    item.nFlags = MF_STRING | MF_POPUP;
    item.children = std::move(children);
    return item;
}

struct SpeakerMenuTexts {
    LPCTSTR none, front, rear, center, sub, left, right;
    LPCTSTR tweeter, midrange, woofer, midTweeter, midWoofer, full;
    LPCTSTR subLeft, subRight, subAll;
};

// The speaker types sit in popups by position and side; type t is command
// 4100 + t.
std::vector<MenuTemplateItem> SpeakerTypeMenu(const SpeakerMenuTexts& t)
{
    auto id = [](int nType) { return ID_SPEAKER_TYPE_FIRST + static_cast<UINT>(nType); };
    // Six consecutive types start at nFirst. Front left uses 1 to 6 and front right 7 to 12. For
    // example, the right woofer is 7+2=9, the command ID_SPEAKER_TYPE_FIRST+9.
    auto sixOf = [&](int nFirst) {
        return std::vector<MenuTemplateItem>{
            Command(t.tweeter, id(nFirst)),        Command(t.midrange, id(nFirst + 1)),
            Command(t.woofer, id(nFirst + 2)),     Command(t.midTweeter, id(nFirst + 3)),
            Command(t.midWoofer, id(nFirst + 4)),  Command(t.full, id(nFirst + 5))};
    };
    // Three types start at nFirst: rear left uses 13 to 15, rear right 16 to 18 and centre 19 to
    // 21. The subwoofers take 22 to 24.
    auto threeOf = [&](int nFirst) {
        return std::vector<MenuTemplateItem>{Command(t.tweeter, id(nFirst)), Command(t.woofer, id(nFirst + 1)),
                                             Command(t.full, id(nFirst + 2))};
    };
    // The whole tree sits under one popup with no text.
    return {Popup("", {
        Command(t.none, id(SPEAKER_TYPE_NULL)),
        Popup(t.front, {Popup(t.left, sixOf(1)), Popup(t.right, sixOf(7))}),
        Popup(t.rear, {Popup(t.left, threeOf(13)), Popup(t.right, threeOf(16))}),
        Popup(t.center, threeOf(19)),
        Popup(t.sub, {Command(t.subLeft, id(22)), Command(t.subRight, id(23)), Command(t.subAll, id(24))}),
    })};
}

void RegisterMenus()
{
    // Both languages map to the same ids, so one handler serves both menus. The texts fill
    // SpeakerMenuTexts in field order.
    AfxRegisterMenu(IDR_SPEAKER_TYPE_ZH,
                    SpeakerTypeMenu({"空", "前置", "后置", "中置", "超低", "左", "右", "高频", "中频", "低频", "中高频",
                                     "中低频", "全频", "左超低", "右超低", "超低"}));
    AfxRegisterMenu(IDR_SPEAKER_TYPE_EN,
                    SpeakerTypeMenu({"NULL", "Front", "Rear", "Center", "Subwoofer", "Left", "Right", "Tweeter",
                                     "Midrange", "Woofer", "Midrange Tweeter", "Midrange Woofer", "Full",
                                     "L-Subwoofer", "R-Subwoofer", "Subwoofer"}));

    // The frame's menu; removed as soon as the main window exists.
    AfxRegisterMenu(IDR_MAINFRAME,
                    {Popup("&File", {Command("&New\tCtrl+N", ID_FILE_NEW), Command("&Open...\tCtrl+O", ID_FILE_OPEN),
                                      Command("P&rint Setup...", ID_FILE_PRINT_SETUP), Command("E&xit", ID_APP_EXIT)}),
                     Popup("&Help", {Command("&About Nerio...", ID_APP_ABOUT)})});
}

void RegisterStrings()
{
    AfxRegisterString(AFX_IDS_APP_TITLE, "Nerio");
    AfxRegisterString(IDR_MAINFRAME, "Nerio");
    // This is the document template string, with its newline-separated fields.
    AfxRegisterString(IDR_NERIO_TYPE, "\nNerio\nNerio\n\n\nNerio.Document\nNerio Document");
}

void RegisterIcons()
{
    AfxRegisterIcon(IDR_MAINFRAME, 32, 32, PaintAppIcon);
    AfxRegisterIcon(IDI_SMALL_ICON, 16, 16, PaintAppIcon);
}

}  // namespace

void PaintAppIcon(CDC& dc, int cx, int cy)
{
    // A dark tile with five level bars, the unit's output meters.
    dc.FillSolidRect(0, 0, cx, cy, RGB(32, 40, 56));
    // Bar heights are percentages of the icon height, then scaled to 80 percent.
    const int heights[5] = {40, 75, 55, 90, 65};
    const int barWidth = cx / 7;
    const int gap = (cx - 5 * barWidth) / 6;
    for (int i = 0; i < 5; ++i) {
        // The integer steps run in order. At 32 pixels, bar 3 gives 32*90/100=28, then
        // 28*80/100=22.
        const int h = cy * heights[i] / 100 * 80 / 100;
        // At 32 pixels, barWidth is 4 and gap is (32-20)/6=2, so bar 3 starts at x=2+3*6=20 and
        // y=32-3-22=7.
        const int x = gap + i * (barWidth + gap);
        const int y = cy - cy / 10 - h;
        dc.FillSolidRect(x, y, barWidth, h, RGB(39, 214, 25));
        // The orange cap is a fifth of the bar and never thinner than 1 pixel. At 16 pixels, bar 0
        // is 4 high and gets a 1-pixel cap.
        dc.FillSolidRect(x, y, barWidth, (std::max)(1, h / 5), RGB(255, 150, 1));
    }
}

void RegisterShellResources()
{
    RegisterDialogs();
    RegisterReportResources();
    RegisterMenus();
    RegisterStrings();
    RegisterIcons();
}
