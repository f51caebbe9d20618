// Template 136 of the output page, in dialog units of Arial 8, and the
// registration of the page's resources with those of its child panels.

#include "output/CarDlg.h"
#include "output/Changnal_Line.h"
#include "output/DELAC.h"
#include "output/GainDlg.h"
#include "output/Link_Dlg.h"
#include "output/OutputDlg.h"
#include "output/OutputPageLayout.h"
#include "output/OutputPageSkinIds.h"
#include "output/PanelSkinIds.h"
#include "pages/StripResources.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DlgTemplate.h"

namespace {

// Builds the output page's dialog template in memory and registers it under IDD_OUTPUT_PAGE, then
// registers the child panels' dialogs and skins. Every control is added through Row, which turns a
// DluRect into an AfxDlgItem. The band columns, both crossover blocks, the EQ buttons, the
// pair-link buttons and a grid of hidden controls are added in that order. PageRect converts the
// same dialog-unit rectangles to pixels with the page font's base units.
constexpr LPCTSTR SPIN = "msctls_updown32";
// Centred text that scrolls horizontally and takes tab focus. Every edit on the page uses this
// style, hidden ones included.
constexpr DWORD EDIT_STYLE = ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP;
// Sliders are static controls that show a bitmap, with SS_NOTIFY so they send click notifications.
constexpr DWORD SLIDER_STYLE = SS_BITMAP | SS_NOTIFY;

AfxDlgItem Row(LPCTSTR lpszClass, LPCTSTR lpszText, UINT nID, DWORD dwStyle, const DluRect& rc)
{
    // The id is stored as an int, and the DluRect's x, y, cx and cy are copied as they are.
    return {lpszClass, lpszText, static_cast<int>(nID), dwStyle, rc.x, rc.y, rc.cx, rc.cy};
}

// The band columns: labels, three edits with their hidden spins, the gain
// slider and the BY button of each band.
void AddBandColumns(AfxDlgTemplate& dlg)
{
    static const char* const s_numbers[PAGE_BANDS] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                      "9",  "10", "11", "12", "13", "14", "15", "16",
                                                      "17", "18", "19", "20", "21", "22", "23", "24",
                                                      "25", "26", "27", "28", "29", "30", "31"};
    // Each band i gets nine controls whose ids are base + i, so every id family needs a free range
    // of PAGE_BANDS values. Each spin shares its edit's cell and stays hidden.
    for (int i = 0; i < PAGE_BANDS; ++i) {
        const UINT n = static_cast<UINT>(i);
        dlg.Item(Row("STATIC", s_numbers[i], IDC_BAND_LABEL + n, SS_CENTER, BandCell(i, BAND_ROW_LABEL)));
        dlg.Item(Row("EDIT", "", IDC_BAND_FREQ_EDIT + n, EDIT_STYLE, BandCell(i, BAND_ROW_FREQ)));
        dlg.Item(Row(SPIN, "", IDC_BAND_FREQ_SPIN + n, ITEM_HIDDEN, BandCell(i, BAND_ROW_FREQ)));
        dlg.Item(Row("EDIT", "", IDC_BAND_Q_EDIT + n, EDIT_STYLE, BandCell(i, BAND_ROW_Q)));
        dlg.Item(Row(SPIN, "", IDC_BAND_Q_SPIN + n, ITEM_HIDDEN, BandCell(i, BAND_ROW_Q)));
        dlg.Item(Row("EDIT", "", IDC_BAND_GAIN_EDIT + n, EDIT_STYLE, BandCell(i, BAND_ROW_GAIN)));
        dlg.Item(Row(SPIN, "", IDC_BAND_GAIN_SPIN + n, ITEM_HIDDEN, BandCell(i, BAND_ROW_GAIN)));
        dlg.Item(Row("STATIC", "", IDC_BAND_GAIN_SLIDER + n, SLIDER_STYLE,
                     BandCell(i, BAND_ROW_SLIDER, BAND_SLIDER_INSET)));
        dlg.Item(Row("BUTTON", "BY", IDC_BAND_BYPASS + n, BS_OWNERDRAW, BandCell(i, BAND_ROW_BYPASS)));
    }
}

void AddCrossover(AfxDlgTemplate& dlg, int x, UINT nEdit, UINT nSpin, UINT nType, UINT nSlope)
{
    dlg.Item(Row("EDIT", "", nEdit, EDIT_STYLE, {x, CROSSOVER_FREQ_Y, CROSSOVER_CX, CROSSOVER_CY}));
    // The spin is 8 units wide, lies over the left part of the edit, and is hidden.
    dlg.Item(Row(SPIN, "", nSpin, ITEM_HIDDEN, {x, CROSSOVER_FREQ_Y, 8, CROSSOVER_CY}));
    dlg.Item(Row("BUTTON", "", nType, BS_PUSHBUTTON, {x, CROSSOVER_TYPE_Y, CROSSOVER_CX, CROSSOVER_CY}));
    dlg.Item(Row("BUTTON", "", nSlope, BS_PUSHBUTTON, {x, CROSSOVER_SLOPE_Y, CROSSOVER_CX, CROSSOVER_CY}));
}

// Controls no code shows: they keep values for the handlers, or wait for
// commands nothing sends. They lie in a grid of small cells.
void AddHiddenControls(AfxDlgTemplate& dlg)
{
    int nCell = 0;
    // Each call takes the next cell in rows of ten at a 9-unit pitch. Cell 0 sits at HIDDEN_X,
    // HIDDEN_Y, and cell 12 at HIDDEN_X + 18, HIDDEN_Y + 9. The default size of 8 leaves a 1-unit
    // gap between cells.
    auto cell = [&nCell](int cx = 8, int cy = 8) {
        const DluRect rc{HIDDEN_X + (nCell % 10) * 9, HIDDEN_Y + (nCell / 10) * 9, cx, cy};
        ++nCell;
        return rc;
    };
    // The call order fixes the positions: inserting a control earlier shifts every later cell.
    for (UINT n = 0; n < 3; ++n)
        dlg.Item(Row("STATIC", "", IDC_LINK_MARK_FIRST + n, ITEM_HIDDEN, cell()));
    dlg.Item(Row("STATIC", "", IDC_MARK, ITEM_HIDDEN, cell()));
    dlg.Item(Row("STATIC", "", IDC_PICTURE_B, SS_BITMAP | ITEM_HIDDEN, cell()));
    dlg.Item(Row("STATIC", "", IDC_PICTURE_A, SS_BITMAP | ITEM_HIDDEN, cell()));
    dlg.Item(Row("BUTTON", "", IDC_GAIN_LEGEND, BS_PUSHBUTTON | WS_DISABLED | ITEM_HIDDEN, cell()));
    dlg.Item(Row("BUTTON", "", IDC_PAGE_SWITCH, BS_PUSHBUTTON | ITEM_HIDDEN, cell()));
    dlg.Item(Row("BUTTON", "", IDC_INPUT_SOURCE_PICTURE, BS_PUSHBUTTON | WS_DISABLED | ITEM_HIDDEN, cell()));
    dlg.Item(Row("BUTTON", "", IDC_PHASE, BS_PUSHBUTTON | ITEM_HIDDEN, cell()));
    dlg.Item(Row("EDIT", "", IDC_LEVEL_EDIT, EDIT_STYLE | ITEM_HIDDEN, cell()));
    dlg.Item(Row(SPIN, "", IDC_LEVEL_SPIN, ITEM_HIDDEN, cell()));
    dlg.Item(Row("STATIC", "", IDC_LEVEL_SLIDER, SLIDER_STYLE | ITEM_HIDDEN, cell()));
    for (UINT u = 0; u < 3; ++u) {
        dlg.Item(Row("EDIT", "", IDC_DELAY_MS_EDIT + u, EDIT_STYLE | ITEM_HIDDEN, cell()));
        dlg.Item(Row(SPIN, "", IDC_DELAY_MS_SPIN + u, ITEM_HIDDEN, cell()));
    }
    for (UINT nID : POSITION_BUTTON_IDS)
        dlg.Item(Row("BUTTON", "", nID, BS_PUSHBUTTON | ITEM_HIDDEN, cell()));
}

} // namespace

CRect PageRect(const DluRect& rc)
{
    // The rectangle is turned from x, y, cx, cy into left, top, right, bottom before it is mapped
    // with the base units of PAGE_FACE at PAGE_POINTS.
    return AfxMapDialogRect(CRect(rc.x, rc.y, rc.x + rc.cx, rc.y + rc.cy),
                            AfxGetDialogBaseUnits(PAGE_FACE, PAGE_POINTS));
}

void RegisterOutputPage()
{
    AfxDlgTemplate dlg(DLG_CHILD, PAGE_DIALOG.cx, PAGE_DIALOG.cy, PAGE_FACE, PAGE_POINTS);
    dlg.Item(Row("STATIC", "", IDC_GRAPH, SS_NOTIFY, PAGE_GRAPH));
    AddBandColumns(dlg);
    AddCrossover(dlg, CROSSOVER_HPF_X, IDC_HPF_EDIT, IDC_HPF_SPIN, IDC_HPF_TYPE, IDC_HPF_SLOPE);
    AddCrossover(dlg, CROSSOVER_LPF_X, IDC_LPF_EDIT, IDC_LPF_SPIN, IDC_LPF_TYPE, IDC_LPF_SLOPE);
    dlg.Item(Row("BUTTON", "", IDC_EQ_MODE, BS_OWNERDRAW, PAGE_EQ_MODE));
    dlg.Item(Row("BUTTON", "", IDC_RESET_EQ, BS_OWNERDRAW, PAGE_RESET_EQ));
    dlg.Item(Row("BUTTON", "ALLBYPASS", IDC_ALL_BYPASS, BS_OWNERDRAW, PAGE_ALL_BYPASS));
    for (int k = 0; k < PAIR_BUTTONS; ++k) {
        // Button 4704 serves a fifth pair the unit does not have.
        const UINT nID = IDC_PAIR_LINK_FIRST + static_cast<UINT>(k);
        // Only k == 4 is disabled and hidden. Each button's x comes from the pair that
        // PairOfButton assigns to its id.
        const DWORD dwStyle = BS_PUSHBUTTON | (k == 4 ? WS_DISABLED | ITEM_HIDDEN : 0);
        dlg.Item(Row("BUTTON", "", nID, dwStyle, {PAIR_BUTTON_X[PairOfButton(nID)], PAIR_BUTTON_Y, PAIR_BUTTON_CX,
                                                  PAIR_BUTTON_CY}));
    }
    AddHiddenControls(dlg);
    // The page template is registered before the child panels' dialogs and skins.
    AfxRegisterDialog(IDD_OUTPUT_PAGE, dlg);

    RegisterMasterStripDialog();
    RegisterDelayUnitDialog();
    RegisterDistancePanelDialog();
    RegisterPanelSkins();
    RegisterCurvePanel();
    RegisterStripResources();
    RegisterLinkGroupEditor();
    RegisterOutputPageSkins();
}
