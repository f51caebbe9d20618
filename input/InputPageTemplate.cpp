// Templates of the input page (382), its picker (653) and the Hi-Level
// source dialog (1030), and the mixer source menu (173). The page's and the
// picker's places are kept in pixels of their pictures; Arial 7 maps 4
// dialog units to 5 pixels either way.

#include "input/InPutDlg.h"
#include "input/InputPageSkinIds.h"
#include "platform/gui/DlgTemplate.h"
#include "platform/gui/Resources.h"

// Defined in InputPageSkins.cpp and called last by RegisterInputPageResources.
void RegisterInputPageSkins();

namespace {

constexpr LPCTSTR FACE = "Arial";
constexpr WORD POINTS = 7;
constexpr LPCTSTR SPIN = "msctls_updown32";
constexpr DWORD EDIT_STYLE = ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD SPIN_STYLE = ITEM_HIDDEN | UDS_ARROWKEYS;
constexpr DWORD SLIDER_STYLE = SS_BITMAP | SS_NOTIFY;
constexpr DWORD BUTTON_STYLE = BS_PUSHBUTTON;

// Pixels to dialog units at 4 per 5, rounded to the nearest unit. Example: 1248 gives (4992 + 2) /
// 5 = 998 and 3 gives 14 / 5 = 2.
int Dlu(int nPixels)
{
    return (nPixels * 4 + 2) / 5;
}

AfxDlgItem At(LPCTSTR lpszClass, LPCTSTR lpszText, UINT nID, DWORD dwStyle, int x, int y, int cx, int cy)
{
    // Every coordinate and size goes through Dlu, so callers give places in pixels of the page
    // picture.
    return {lpszClass, lpszText, static_cast<int>(nID), dwStyle, Dlu(x), Dlu(y), Dlu(cx), Dlu(cy)};
}

// Bands 15..30 exist hidden under the live columns; their labels, sliders
// and BY buttons are also disabled.
void AddBand(AfxDlgTemplate& dlg, int i)
{
    // One number per band; indexed by i, it needs INPUT_BANDS entries.
    static const char* const s_numbers[INPUT_BANDS] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                       "9",  "10", "11", "12", "13", "14", "15", "16",
                                                       "17", "18", "19", "20", "21", "22", "23", "24",
                                                       "25", "26", "27", "28", "29", "30", "31"};
    const bool bLive = i < INPUT_LIVE_BANDS;
    const DWORD dwHidden = bLive ? 0 : ITEM_HIDDEN;
    // Hidden bands keep enabled edits but have disabled labels, sliders and BY buttons. Their
    // spins are hidden for every band through SPIN_STYLE.
    const DWORD dwOff = bLive ? 0 : ITEM_HIDDEN | WS_DISABLED;
    const UINT n = static_cast<UINT>(i);
    // The modulo stacks each hidden band on a live column. With bands 0 to 14 live, band 17 shares
    // column 2's x.
    const int x = BAND_X + (i % INPUT_LIVE_BANDS) * BAND_PITCH;
    const int nFieldX = x + 4;
    const int nFieldCX = BAND_CX - 8;
    // Band 0's channel art starts at its track.
    const int nSliderX = x + BAND_CX / 2 - THUMB_CX / 2 - (i == 0 ? 0 : THUMB_MARGIN);
    // Band 0 gets the narrower edge channel, matching the FIRST channel pictures registered at
    // SLIDER_EDGE_CX.
    const int nSliderCX = i == 0 ? SLIDER_EDGE_CX : SLIDER_CX;
    dlg.Item(At("STATIC", s_numbers[i], IDC_IN_BAND_LABEL + n, SS_CENTER | dwOff, x + 17, BAND_LABEL_Y, 24, 15));
    dlg.Item(At("EDIT", "", IDC_IN_FREQ_EDIT + n, EDIT_STYLE | dwHidden, nFieldX, BAND_FREQ_Y, nFieldCX, BAND_FIELD_CY));
    dlg.Item(At("EDIT", "", IDC_IN_Q_EDIT + n, EDIT_STYLE | dwHidden, nFieldX, BAND_Q_Y, nFieldCX, BAND_FIELD_CY));
    dlg.Item(At("EDIT", "", IDC_IN_GAIN_EDIT + n, EDIT_STYLE | dwHidden, nFieldX, BAND_GAIN_Y, nFieldCX, BAND_FIELD_CY));
    // Each spin sits at its edit's right edge, 8 pixels wide and as tall as the field.
    dlg.Item(At(SPIN, "", IDC_IN_FREQ_SPIN + n, SPIN_STYLE, nFieldX + nFieldCX, BAND_FREQ_Y, 8, BAND_FIELD_CY));
    dlg.Item(At(SPIN, "", IDC_IN_Q_SPIN + n, SPIN_STYLE, nFieldX + nFieldCX, BAND_Q_Y, 8, BAND_FIELD_CY));
    dlg.Item(At(SPIN, "", IDC_IN_GAIN_SPIN + n, SPIN_STYLE, nFieldX + nFieldCX, BAND_GAIN_Y, 8, BAND_FIELD_CY));
    // Every band's slider is SLIDER_PEQ_CY tall here, whatever the EQ mode.
    dlg.Item(At("STATIC", "", IDC_IN_SLIDER + n, SLIDER_STYLE | dwOff, nSliderX, BAND_SLIDER_Y, nSliderCX, SLIDER_PEQ_CY));
    // Bands 0 and 1 keep this place; the set-up moves the others by their slider.
    dlg.Item(At("BUTTON", "BY", IDC_IN_BYPASS + n, BS_OWNERDRAW | dwOff, x + BAND_CX / 2 - 13, BAND_BYPASS_Y, 26, 14));
}

void RegisterPage()
{
    // The page's size is given in pixels of its background and converted like every item.
    AfxDlgTemplate dlg(DLG_CHILD, Dlu(INPUT_PAGE_CX), Dlu(INPUT_PAGE_CY), FACE, POINTS);
    dlg.Item(At("STATIC", "", IDC_IN_GRAPH, SS_NOTIFY, GRAPH_X, GRAPH_Y, GRAPH_CX, GRAPH_CY));
    for (int i = 0; i < INPUT_BANDS; ++i)
        AddBand(dlg, i);
    // Skinned buttons carry their captions in their pictures.
    const UINT ids[3] = {IDC_IN_EQ_BYPASS, IDC_IN_EQ_RESET, IDC_IN_EQ_MODE};
    for (int b = 0; b < 3; ++b)
        dlg.Item(At("BUTTON", "", ids[b], BUTTON_STYLE, EQ_BUTTON_X, EQ_BUTTON_Y[b], 134, 26));
    // The row caption is created disabled and hidden, just left of the frequency row.
    dlg.Item(At("BUTTON", "", IDC_IN_ROW_CAPTION, BUTTON_STYLE | WS_DISABLED | ITEM_HIDDEN, ROW_CAPTION_X,
                BAND_FREQ_Y + 2, 30, 12));
    dlg.Item(At("BUTTON", "", IDC_IN_NAME_PICTURE, BUTTON_STYLE | WS_DISABLED, NAME_PICTURE_X, NAME_PICTURE_Y, 60, 20));
    for (int k = 0; k < 6; ++k)
        dlg.Item(At("BUTTON", "", IDC_IN_INPUT0 + static_cast<UINT>(k), BUTTON_STYLE, INPUT_SLOT_X,
                    INPUT_SLOT_Y + k * INPUT_SLOT_PITCH, INPUT_BUTTON_CX, INPUT_BUTTON_CY));
    dlg.Item(At("BUTTON", "", IDC_IN_MIXER, BUTTON_STYLE, SIDE_BUTTON_X, MIXER_Y, SIDE_BUTTON_CX, SIDE_BUTTON_CY));
    for (int m = 0; m < 2; ++m)
        dlg.Item(At("BUTTON", "", IDC_IN_HILEVEL_MODE0 + static_cast<UINT>(m), BUTTON_STYLE, SIDE_BUTTON_X,
                    HILEVEL_MODE_Y[m], SIDE_BUTTON_CX, SIDE_BUTTON_CY));
    for (int g = 0; g < 3; ++g)
        dlg.Item(At("BUTTON", "", IDC_IN_AUX_MODE0 + static_cast<UINT>(g), BUTTON_STYLE, SIDE_BUTTON_X, AUX_MODE_Y[g],
                    SIDE_BUTTON_CX, SIDE_BUTTON_CY));
    AfxRegisterDialog(IDD_INPUT_PAGE, dlg);
}

// The picker in dialog units of Arial 7 (the jacks side by side at the
// sizes of their pictures); the window takes the panel's size.
void RegisterPicker()
{
    // 688 x 140 units is 860 x 175 pixels at 5 pixels per 4 units, the size of the panel PNG.
    AfxDlgTemplate dlg(DLG_CHILD, 688, 140, FACE, POINTS);
    const struct {
        UINT nID;
        int x, y;
        DWORD dwStyle;
    } jacks[] = {
        {IDC_JACK_HILEVEL, 16, 22, 0},      {IDC_JACK_AUX1, 181, 30, 0},
        {IDC_JACK_AUX_4CH, 181, 30, 0},     {IDC_JACK_AUX_6CH, 181, 30, 0},
        {IDC_JACK_AUX2, 277, 30, 0},        {IDC_JACK_AUX3, 373, 30, 0},
        {IDC_JACK_AUX_2CH, 373, 30, 0},     {IDC_JACK_SPDIF, 474, 30, 0},
        {IDC_JACK_BLUETOOTH, 579, 30, 0},   {IDC_JACK_SPARE5, 402, 78, ITEM_HIDDEN},
        {IDC_JACK_SPARE4, 402, 78, ITEM_HIDDEN},
    };
    for (const auto& j : jacks)
        dlg.Item({"BUTTON", "", static_cast<int>(j.nID), BS_OWNERDRAW | j.dwStyle, j.x, j.y, 60, 60});
    AfxRegisterDialog(IDD_INPUT_PICKER, dlg);
}

} // namespace

void RegisterInputPageResources()
{
    RegisterPage();
    RegisterPicker();
    // An empty popup in dialog units, with its own font and caption.
    AfxRegisterDialog(IDD_HILEVEL_SOURCE, AfxDlgTemplate(DLG_POPUP, 187, 96, "System", 8, "Dialog"));
    MenuTemplateItem popup{"Source", 0, MF_POPUP, {}};
    const char* const sources[7] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"};
    // Commands run from ID_SOURCE_FIRST + 0 to + 6 in the same order as the mixer source pictures,
    // with OFF last.
    for (UINT s = 0; s < 7; ++s)
        popup.children.push_back({sources[s], ID_SOURCE_FIRST + s, MF_STRING, {}});
    AfxRegisterMenu(IDR_SOURCE_MENU, {popup});
    // The pictures are registered after the templates that use their ids.
    RegisterInputPageSkins();
}
