#pragma once
// The mix sliders panel (dialog 1026): twelve horizontal sliders with text
// labels, one row per input source, showing the mix levels 0..100 of an
// output pair. Its owner (the input-mix dialog) writes the labels and the
// positions and reads nothing back; the panel hears no slider report and
// sends nothing.

#include "controls/BitmapSlider.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

constexpr int MIX_PANEL_ROWS = 12;

// Rows in dialog units of the panels' font. They lie where the input-mix
// page's level panels have theirs, so that this panel, shown in the place
// of one of them, lines up with its neighbours: row r spans MIX_ROW_PITCH
// from MixRowTop(r), its controls centred in it.
constexpr int MIX_ROW_FIRST = 4;
constexpr int MIX_ROW_PITCH = 38;
constexpr int MixRowTop(int row) { return MIX_ROW_FIRST + MIX_ROW_PITCH * row; }
// The value (edit or label) left, the slider right, both MIX_ROW_CY high.
constexpr int MIX_ROW_VALUE_X = 4;
constexpr int MIX_ROW_VALUE_CX = 22;
constexpr int MIX_ROW_SLIDER_X = 29;
constexpr int MIX_ROW_SLIDER_CX = 60;
constexpr int MIX_ROW_CY = 14;
constexpr int MIX_ROW_CONTROL_Y = (MIX_ROW_PITCH - MIX_ROW_CY) / 2;
// A panel column: 115 x 579 pixels.
constexpr int MIX_PANEL_CX = 92;
constexpr int MIX_PANEL_CY = 463;

// Rows top to bottom: slider and label ids and their y in dialog units.
struct MixPanelRow {
    UINT nSlider;
    int nSliderY;
    UINT nLabel;
    int nLabelY;
};
constexpr MixPanelRow MixRow(UINT nSlider, UINT nLabel, int row)
{
    return {nSlider, MixRowTop(row) + MIX_ROW_CONTROL_Y, nLabel, MixRowTop(row) + MIX_ROW_CONTROL_Y + 3};
}
inline constexpr MixPanelRow MIX_PANEL_ROW_TABLE[MIX_PANEL_ROWS] = {
    MixRow(2852, 2853, 0),  MixRow(2849, 2854, 1),  MixRow(2850, 2855, 2),  MixRow(2851, 2856, 3),
    MixRow(2860, 2857, 4),  MixRow(2861, 2858, 5),  MixRow(2862, 2859, 6),  MixRow(2863, 2866, 7),
    MixRow(2864, 2867, 8),  MixRow(2865, 2868, 9),  MixRow(2869, 2871, 10), MixRow(2870, 2872, 11),
};

class CBTLMixRoute : public CDialog {
    DECLARE_DYNAMIC(CBTLMixRoute)
public:
    CBTLMixRoute();
    ~CBTLMixRoute() override;

    // Unloads the channel and thumb images of all twelve sliders; they draw
    // nothing until given images again.
    void FreeSliderBitmaps();
    // Row 0..11: label text and raw slider position.
    void SetRow(int nRow, LPCTSTR lpszText, int nPos);

    // Written by the owner directly; index = row.
    CStatic m_lblRow[MIX_PANEL_ROWS];
    CBitmapSlider m_sliderRow[MIX_PANEL_ROWS];
    CBitmap m_bmpBack;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // A panel of its owner: Enter and Esc close nothing.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
