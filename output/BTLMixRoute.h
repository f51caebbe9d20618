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

// Rows top to bottom: slider and label ids and their y in dialog units.
struct MixPanelRow {
    UINT nSlider;
    int nSliderY;
    UINT nLabel;
    int nLabelY;
};
inline constexpr MixPanelRow MIX_PANEL_ROW_TABLE[MIX_PANEL_ROWS] = {
    {2852, 6, 2853, 9},     {2849, 39, 2854, 42},   {2850, 72, 2855, 75},   {2851, 105, 2856, 108},
    {2860, 138, 2857, 141}, {2861, 171, 2858, 174}, {2862, 203, 2859, 206}, {2863, 236, 2866, 239},
    {2864, 269, 2867, 272}, {2865, 302, 2868, 305}, {2869, 335, 2871, 338}, {2870, 368, 2872, 371},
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
