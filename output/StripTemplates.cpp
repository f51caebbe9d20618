// Templates of the output strip, the pair panel and the mix sliders panel,
// and the link-group menu. The strips' level and delay spins are hidden
// value holders, as the page's own spins are: the edits, the slider and the
// distance panel set the values. They lie right of the 119 pixels the page
// gives a strip, inside the template's own width.

#include "output/BTLRouteDlg.h"
#include "output/OutRoute_Dlg.h"
#include "pages/BTLMixRoute.h"
#include "pages/StripResources.h"
#include "pages/StripSkinPainters.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DlgTemplate.h"

namespace {

constexpr LPCTSTR TEMPLATE_FACE = "Arial";
constexpr WORD TEMPLATE_POINTS = 7;

// Rows of the twelve inputs, top to bottom, in dialog units: evenly from 27
// to 153.
constexpr int INPUT_ROW_Y[STRIP_INPUTS] = {27, 38, 50, 61, 73, 84, 96, 107, 119, 130, 142, 153};
// Labels are wider than their skins' 13 units so that "Opt-L" is not cut.
constexpr int INPUT_LABEL_CX = 26;

void RegisterStripTemplate()
{
    AfxDlgTemplate dlg(DLG_CHILD, 106, 201, TEMPLATE_FACE, TEMPLATE_POINTS);
    dlg.Item({"BUTTON", "", IDC_STRIP_CHANNEL, BS_PUSHBUTTON, 5, 2, 45, 10});
    for (int i = 0; i < STRIP_INPUTS; ++i) {
        const StripInput& in = STRIP_INPUT_TABLE[i];
        dlg.Item({"BUTTON", "", static_cast<int>(in.nMixButton), BS_PUSHBUTTON, 5, INPUT_ROW_Y[i], 11, 9});
        dlg.Item({"STATIC", in.lpszEnglish, static_cast<int>(in.nLabel), SS_CENTER, 23, INPUT_ROW_Y[i], INPUT_LABEL_CX,
                  8});
    }
    dlg.Items({
        {"EDIT", "", IDC_STRIP_LEVEL_EDIT, ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP, 51, 26, 30, 9},
        {"STATIC", "", IDC_STRIP_LEVEL_SLIDER, SS_BITMAP | SS_NOTIFY, 51, 38, 35, 56},
        {"BUTTON", "", IDC_STRIP_PHASE, BS_PUSHBUTTON, 51, 96, 24, 11},
        {"BUTTON", "", IDC_STRIP_MUTE, BS_PUSHBUTTON, 51, 112, 25, 10},
        {"msctls_updown32", "", IDC_STRIP_LEVEL_SPIN, ITEM_HIDDEN, 87, 113, 14, 14},
        {"BUTTON", "", IDC_STRIP_LINK, BS_PUSHBUTTON, 51, 128, 11, 9},
        {"BUTTON", "", IDC_STRIP_UNIT, BS_PUSHBUTTON, 70, 143, 13, 9},
        {"EDIT", "", IDC_STRIP_DELAY_EDIT, ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP, 54, 154, 27, 9},
        {"msctls_updown32", "", IDC_STRIP_DELAY_SPIN, ITEM_HIDDEN, 91, 151, 14, 14},
    });
    AfxRegisterDialog(IDD_OUT_ROUTE, dlg);
}

void RegisterPairTemplate()
{
    AfxDlgTemplate dlg(DLG_CHILD, 88, 200, TEMPLATE_FACE, TEMPLATE_POINTS);
    for (int i = 0; i < STRIP_INPUTS; ++i) {
        const PairInput& in = PAIR_INPUT_TABLE[i];
        dlg.Item({"BUTTON", "", static_cast<int>(in.nMark), BS_PUSHBUTTON, 5, INPUT_ROW_Y[i], 11, 9});
        dlg.Item({"STATIC", STRIP_INPUT_TABLE[i].lpszEnglish, static_cast<int>(in.nLabel), SS_CENTER, 23,
                  INPUT_ROW_Y[i], INPUT_LABEL_CX, 8});
    }
    dlg.Items({
        {"STATIC", "", IDC_PAIR_LEVEL_TEXT, SS_CENTER, 50, 26, 32, 9},
        {"STATIC", "", IDC_PAIR_LEVEL_SLIDER, SS_BITMAP | SS_NOTIFY, 50, 38, 35, 56},
        {"BUTTON", "", IDC_PAIR_PHASE, BS_PUSHBUTTON, 50, 95, 24, 11},
        {"BUTTON", "", IDC_PAIR_MUTE, BS_PUSHBUTTON, 50, 111, 25, 10},
        {"BUTTON", "", IDC_PAIR_LINK, BS_PUSHBUTTON, 50, 127, 11, 9},
        {"BUTTON", "", IDC_PAIR_UNIT, BS_PUSHBUTTON, 69, 143, 13, 9},
        {"STATIC", "", IDC_PAIR_DELAY_TEXT, SS_CENTER, 54, 154, 30, 9},
    });
    AfxRegisterDialog(IDD_PAIR_PANEL, dlg);
}

void RegisterMixPanelTemplate()
{
    AfxDlgTemplate dlg(DLG_CHILD, MIX_PANEL_CX, MIX_PANEL_CY, TEMPLATE_FACE, TEMPLATE_POINTS);
    for (int row = 0; row < MIX_PANEL_ROWS; ++row) {
        const MixPanelRow& r = MIX_PANEL_ROW_TABLE[row];
        dlg.Item({"STATIC", "", static_cast<int>(r.nLabel), SS_CENTER, MIX_ROW_VALUE_X, r.nLabelY, MIX_ROW_VALUE_CX,
                  8});
        dlg.Item({"STATIC", "", static_cast<int>(r.nSlider), SS_BITMAP | SS_NOTIFY, MIX_ROW_SLIDER_X, r.nSliderY,
                  MIX_ROW_SLIDER_CX, MIX_ROW_CY});
    }
    AfxRegisterDialog(IDD_MIX_PANEL, dlg);
}

MenuTemplateItem Command(LPCTSTR lpszText, UINT nID)
{
    MenuTemplateItem item;
    item.strText = lpszText;
    item.nID = nID;
    return item;
}

void RegisterLinkMenu()
{
    MenuTemplateItem popup;
    popup.nFlags = MF_STRING | MF_POPUP;
    popup.children = {Command("生成新联调组", ID_LINK_NEW_GROUP), Command("加入已有联调组", ID_LINK_JOIN_GROUP),
                      Command("退出联调组", ID_LINK_LEAVE_GROUP), Command("撤销联调组", ID_LINK_DISSOLVE_GROUP)};
    AfxRegisterMenu(IDR_LINK_MENU, {popup});
}

} // namespace

CRect StripTemplateRect(int x, int y, int cx, int cy)
{
    return AfxMapDialogRect(CRect(x, y, x + cx, y + cy), AfxGetDialogBaseUnits(TEMPLATE_FACE, TEMPLATE_POINTS));
}

void RegisterStripResources()
{
    RegisterStripTemplate();
    RegisterPairTemplate();
    RegisterMixPanelTemplate();
    RegisterLinkMenu();
    RegisterStripSkins();
    RegisterPairAndMixSkins();
}
