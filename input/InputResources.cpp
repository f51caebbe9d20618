// Templates of the input-mix page and its level panel, the Hi-Level mixing
// dialog and the dynamics page, with their skins.

#include "input/InputResources.h"

#include "input/Adv_Seting.h"
#include "input/CurSYSDlg.h"
#include "input/InPutDlg.h"
#include "input/InputNoise.h"
#include "input/InputSkinIds.h"
#include "input/Level_Delay_Dlg.h"
#include "input/MixInPutCom.h"
#include "input/PairLinkDlgs.h"
#include "input/RouteMixCom.h"
#include "pages/BTLMixRoute.h"
#include "platform/gui/DlgTemplate.h"

namespace {

constexpr LPCTSTR FACE = "Arial";
constexpr DWORD SPIN_HIDDEN = ITEM_HIDDEN | UDS_ARROWKEYS;
constexpr DWORD EDIT_STYLE = ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP;

// A column of the page, its rows where the pair panel has them.
void RegisterLevelPanel()
{
    // One column of rows. Each row holds an edit, a bitmap static used as a slider, and a hidden
    // spin 3 units wide at the edit's right edge.
    AfxDlgTemplate dlg(DLG_CHILD | WS_CLIPCHILDREN, MIX_PANEL_CX - 1, MIX_PANEL_CY, FACE, 7);
    for (int i = 0; i < MIX_ROWS; ++i) {
        const MixRowInfo& row = MIX_ROW_TABLE[i];
        // All three controls of a row share the same offset below the row's top.
        const int y = MixRowTop(i) + MIX_ROW_CONTROL_Y;
        dlg.Item({"EDIT", "", static_cast<int>(row.nEdit), EDIT_STYLE, MIX_ROW_VALUE_X, y, MIX_ROW_VALUE_CX,
                  MIX_ROW_CY});
        dlg.Item({"STATIC", "", static_cast<int>(row.nSlider), SS_BITMAP | SS_NOTIFY, MIX_ROW_SLIDER_X, y,
                  MIX_ROW_SLIDER_CX, MIX_ROW_CY});
        dlg.Item({"msctls_updown32", "", static_cast<int>(row.nSpin), SPIN_HIDDEN,
                  MIX_ROW_VALUE_X + MIX_ROW_VALUE_CX, y, 3, MIX_ROW_CY});
    }
    AfxRegisterDialog(IDD_MIX_LEVEL_PANEL, dlg);
}

// 1160 x 638 pixels; the panels are placed by the page. The names carry the
// Chinese texts, the position hints none.
void RegisterInputMixPage()
{
    AfxDlgTemplate dlg(DLG_POPUP | WS_CLIPCHILDREN, 928, 510, FACE, 7);
    for (int i = 0; i < MIX_ROWS; ++i) {
        // Page rows: the panels start 16 units down.
        const int y = 16 + MixRowTop(i);
        // The name sits 7 units into the row and the position hint 19 units in, both 55 wide at x
        // 7.
        dlg.Item({"STATIC", MIX_ROW_TABLE[i].lpszChinese, static_cast<int>(IDC_MIX_SOURCE_NAME_FIRST + i), SS_LEFT, 7,
                  y + 7, 55, 11});
        dlg.Item({"STATIC", "", static_cast<int>(IDC_MIX_POSITION_FIRST + i), SS_LEFT, 7, y + 19, 55, 10});
    }
    AfxRegisterDialog(IDD_INPUT_MIX_PAGE, dlg);
}

void RegisterHiLevelDialog()
{
    // The switch takes NOISE_ROW_Y[0] and value i takes row i + 1, so NOISE_ROW_Y needs
    // NOISE_VALUES + 1 entries.
    AfxDlgTemplate dlg(DLG_POPUP, NOISE_DLG_CX, NOISE_DLG_CY, FACE, 7);
    dlg.Item({"BUTTON", "", IDC_HILEVEL_SWITCH, BS_PUSHBUTTON | WS_TABSTOP, NOISE_SWITCH_X, NOISE_ROW_Y[0], 37,
              NOISE_SWITCH_CY});
    for (int i = 0; i < NOISE_VALUES; ++i) {
        const NoiseValueInfo& v = NOISE_VALUE_TABLE[i];
        const int y = NOISE_ROW_Y[i + 1];
        dlg.Item({"EDIT", "", static_cast<int>(v.nEdit), EDIT_STYLE, NOISE_EDIT_X, y, NOISE_EDIT_CX, NOISE_EDIT_CY});
        dlg.Item({"msctls_updown32", "", static_cast<int>(v.nSpin), SPIN_HIDDEN, NOISE_EDIT_X + NOISE_EDIT_CX, y, 8,
                  NOISE_EDIT_CY});
    }
    AfxRegisterDialog(IDD_HILEVEL_MIXING, dlg);
}

// Boxes of outputs 1 to 4 above, 5 to 8 below: limiter column, curve,
// compressor column.
constexpr int BOX_X[4] = {39, 210, 382, 554};
constexpr int BOX_Y[2] = {35, 153};
constexpr int BOX_CY = 108;
// Rows are 26 units apart inside a box, the last at 91 of its 108-unit height.
constexpr int ROW_Y[4] = {13, 39, 65, 91};
constexpr int EDIT_CX = 34;
constexpr int EDIT_CY = 12;
constexpr int SPIN_CX = 9;
constexpr int LIMITER_X = 3;
constexpr int COMPRESSOR_X = 119;

// Row and column of each family in its box.
struct FamilyPlace {
    int nRow;
    int x;
};
// Indexed like DYN_FAMILY_TABLE. Three families use limiter rows 0, 2 and 3, leaving row 1 free;
// four fill the compressor column.
constexpr FamilyPlace FAMILY_PLACES[DYN_FAMILIES] = {
    {0, LIMITER_X},    {2, LIMITER_X},    {3, LIMITER_X},    {0, COMPRESSOR_X},
    {1, COMPRESSOR_X}, {2, COMPRESSOR_X}, {3, COMPRESSOR_X},
};

void RegisterDynamicsPage()
{
    AfxDlgTemplate dlg(DLG_POPUP | WS_CLIPCHILDREN, 730, 271, FACE, 8);
    dlg.Items({
        {"STATIC", "Source", 2061, SS_LEFT, 39, 13, 32, 12},
        {"COMBOBOX", "", IDC_DYN_SOURCE_LIST, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 72, 11, 62, 60},
        {"STATIC", "NoiseGate", 2062, SS_LEFT, 150, 13, 50, 12},
        {"EDIT", "", IDC_NOISE_GATE_EDIT, EDIT_STYLE, 202, 12, 44, EDIT_CY},
        {"msctls_updown32", "", IDC_NOISE_GATE_SPIN, UDS_ARROWKEYS, 246, 12, SPIN_CX, EDIT_CY},
    });
    // List entries in this order, so a selection index 0 to 3 maps to Main to Bluetooth.
    dlg.Strings(IDC_DYN_SOURCE_LIST, {"Main", "AUX", "High", "Bluetooth"});
    const struct {
        UINT nID;
        LPCTSTR text;
        int nBox;
        int nRow;
    } labels[] = {{5600, "Level", 0, 0}, {9136, "Ratio", 0, 1},  {5601, "At.Time", 0, 2}, {5602, "Re.Time", 0, 3},
                  {5603, "Level", 1, 0}, {9137, "Ratio", 1, 1},  {5604, "At.Time", 1, 2}, {5605, "Re.Time", 1, 3}};
    for (const auto& l : labels)
        dlg.Item({"STATIC", l.text, static_cast<int>(l.nID), SS_LEFT, 2, BOX_Y[l.nBox] + ROW_Y[l.nRow], 36, EDIT_CY});
    for (int k = 0; k < DYN_OUTPUTS; ++k) {
        const int bx = BOX_X[k % 4];
        const int by = BOX_Y[k / 4];
        CString caption;
        // In a button caption, "&&" shows as a single ampersand rather than marking an access key.
        caption.Format(k == 0 ? "CH%d  Limiter &&Compression" : "CH%d  Limiter && Compression", k + 1);
        dlg.Item({"BUTTON", caption, static_cast<int>(IDC_DYN_GROUP_FIRST + k), BS_GROUPBOX, bx, by,
                  k % 4 == 3 ? 168 : 166, BOX_CY});
        // The curve fills the gap between the limiter column, which ends at 46 with its spin, and
        // the compressor column at 119.
        dlg.Item({"STATIC", "", static_cast<int>(IDC_DYN_GRAPH_FIRST + k), SS_NOTIFY, bx + 49, by + 14, 67, 90});
        for (int f = 0; f < DYN_FAMILIES; ++f) {
            const NumericFieldRow& info = DYN_FAMILY_TABLE[f];
            const FamilyPlace& place = FAMILY_PLACES[f];
            const int x = bx + place.x;
            const int y = by + ROW_Y[place.nRow];
            // Each family's ids are its base plus the output index, so a family spans DYN_OUTPUTS
            // consecutive ids.
            dlg.Item({"EDIT", "", static_cast<int>(info.nEdit + k), EDIT_STYLE, x, y, EDIT_CX, EDIT_CY});
            dlg.Item({"msctls_updown32", "", static_cast<int>(info.nSpin + k), UDS_ARROWKEYS, x + EDIT_CX, y, SPIN_CX,
                      EDIT_CY});
        }
        // The hidden lists of outputs 1 to 6 lie in the limiter column's
        // free row.
        if (k < DYN_HIDDEN_LISTS) {
            // The release list and the side list occupy the same hidden place, 34 units wide with
            // a 60-unit drop-down.
            const int y = by + ROW_Y[1];
            dlg.Item({"COMBOBOX", "", static_cast<int>(IDC_DYN_RELEASE_LIST_FIRST + k), CBS_DROPDOWNLIST | ITEM_HIDDEN,
                      bx + LIMITER_X, y, EDIT_CX, 60});
            dlg.Strings(static_cast<int>(IDC_DYN_RELEASE_LIST_FIRST + k),
                        {"Atk * 2", "Atk * 4", "Atk * 6", "Atk * 8", "Atk * 16", "Atk * 32"});
            dlg.Item({"COMBOBOX", "", static_cast<int>(IDC_DYN_SIDE_LIST_FIRST + k), CBS_DROPDOWNLIST | ITEM_HIDDEN,
                      bx + LIMITER_X, y, EDIT_CX, 60});
            dlg.Strings(static_cast<int>(IDC_DYN_SIDE_LIST_FIRST + k), {"L", "R", "L+R"});
        }
    }
    AfxRegisterDialog(IDD_DYNAMICS, dlg);
}

}  // namespace

void RegisterInputResources()
{
    // Each call registers its own templates. RegisterInputPageResources also registers the input
    // page's pictures.
    RegisterLevelPanel();
    RegisterInputMixPage();
    RegisterHiLevelDialog();
    RegisterDynamicsPage();
    RegisterPairLinkDialogs();
    RegisterAdvancedDialog();
    RegisterInputSkins();
    RegisterLevelDelayPage();
    RegisterInputPageResources();
}
