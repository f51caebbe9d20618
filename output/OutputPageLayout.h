#pragma once
// Where the controls of the output page (dialog 136) sit, in dialog units of
// its font (Arial 8: 1.5 pixels across, 1.625 down per unit). The template
// places them there and the backgrounds draw the wells and captions under
// them; the child panels sit at the pixel places the page gives them.

#include "output/PanelLayout.h"
#include "platform/core/Geometry.h"

constexpr LPCTSTR PAGE_FACE = "Arial";
constexpr WORD PAGE_POINTS = 8;

// 1200 x 661 pixels.
constexpr DluRect PAGE_DIALOG{0, 0, 800, 407};
constexpr int PAGE_CX = 1200;
constexpr int PAGE_CY = 661;

constexpr DluRect PAGE_GRAPH{6, 6, 600, 142};

// The 31 band columns under the graph: column i starts at x + i * pitch.
constexpr int BAND_COLUMN_X = 20;
constexpr int BAND_COLUMN_PITCH = 21;
constexpr int BAND_COLUMN_CX = 21;
struct BandRow {
    int y, cy;
};
constexpr BandRow BAND_ROW_LABEL{151, 9};
constexpr BandRow BAND_ROW_FREQ{161, 10};
constexpr BandRow BAND_ROW_Q{172, 10};
constexpr BandRow BAND_ROW_GAIN{183, 10};
constexpr BandRow BAND_ROW_SLIDER{194, 36};
constexpr BandRow BAND_ROW_BYPASS{231, 9};
// The gain slider's channel is narrower than the column, centred in it.
constexpr int BAND_SLIDER_INSET = 3;

inline constexpr DluRect BandCell(int nBand, BandRow row, int nInset = 0)
{
    return {BAND_COLUMN_X + nBand * BAND_COLUMN_PITCH + nInset, row.y, BAND_COLUMN_CX - 2 * nInset, row.cy};
}

// The EQ buttons right of the master strip.
constexpr DluRect PAGE_EQ_MODE{703, 16, 89, 17};
constexpr DluRect PAGE_RESET_EQ{703, 40, 89, 17};
constexpr DluRect PAGE_ALL_BYPASS{703, 64, 89, 17};

// The crossover block right of the band columns: one column of controls
// per filter, rows frequency, family and slope.
constexpr int CROSSOVER_HPF_X = 677;
constexpr int CROSSOVER_LPF_X = 737;
constexpr int CROSSOVER_CX = 57;
constexpr int CROSSOVER_CY = 12;
constexpr int CROSSOVER_FREQ_Y = 147;
constexpr int CROSSOVER_TYPE_Y = 163;
constexpr int CROSSOVER_SLOPE_Y = 179;

// Pair link buttons over the joint of strips 2k and 2k + 1 (k = 4 hidden).
inline constexpr int PAIR_BUTTON_X[5] = {64, 229, 395, 560, 725};
constexpr int PAIR_BUTTON_Y = 241;
constexpr int PAIR_BUTTON_CX = 37;
constexpr int PAIR_BUTTON_CY = 8;

// Hidden controls lie in the free corner under the EQ buttons.
constexpr int HIDDEN_X = 703;
constexpr int HIDDEN_Y = 84;

// Pixel rectangle of a place of the template.
CRect PageRect(const DluRect& rc);

// Child panels, in pixels of the page (their own templates size them).
constexpr int STRIP_X = 2;
constexpr int STRIP_Y = 407;
constexpr int STRIP_PITCH = 124;
constexpr int STRIP_CX = 119;
constexpr int STRIP_CY = 251;
inline constexpr int PAIR_PANEL_X[5] = {129, 378, 628, 875, 1083};
constexpr int PAIR_PANEL_Y = 407;
constexpr int PAIR_PANEL_CX = 110;
constexpr int PAIR_PANEL_CY = 250;
inline const CRect PAGE_STRIP_AREA{2, 407, 994, 661};
inline const CRect PAGE_MASTER_STRIP{970, 16, 970 + 78, 16 + 178};
inline const CRect PAGE_DELAY_UNIT{1070, 340, 1070 + 117, 340 + 28};
inline const CRect PAGE_CURVE_PANEL{919, 16, 919 + 40, 16 + 170};
inline const CRect PAGE_DISTANCE_PANEL{998, 389, 998 + 196, 389 + 264};
