#pragma once
// Control, resource and message numbers of the input page (dialog 382), its
// input picker (dialog 653) and the Hi-Level source dialog (1030), and where
// the page's controls sit in pixels of its 1248 x 652 background.

#include "model/AppMessages.h"
#include "platform/core/WinTypes.h"

constexpr UINT IDD_INPUT_PAGE = 382;
constexpr UINT IDD_INPUT_PICKER = 653;
constexpr UINT IDD_HILEVEL_SOURCE = 1030;
constexpr UINT IDR_SOURCE_MENU = 173;

// Band i (0..30) has label 3500 + i, fields 3550 / 3600 / 3650 + i, hidden
// spins 3700 / 3750 / 3800 + i, slider 3850 + i and BY button 3900 + i.
constexpr int INPUT_BANDS = 31;
constexpr int INPUT_LIVE_BANDS = 15;
enum : UINT {
    IDC_IN_BAND_LABEL = 3500,
    IDC_IN_FREQ_EDIT = 3550,
    IDC_IN_Q_EDIT = 3600,
    IDC_IN_GAIN_EDIT = 3650,
    IDC_IN_FREQ_SPIN = 3700,
    IDC_IN_Q_SPIN = 3750,
    IDC_IN_GAIN_SPIN = 3800,
    IDC_IN_SLIDER = 3850,
    IDC_IN_BYPASS = 3900,
};

enum : UINT {
    IDC_IN_EQ_MODE = 3940,
    IDC_IN_EQ_BYPASS = 3950,
    IDC_IN_EQ_RESET = 3951,
    IDC_IN_GRAPH = 3952,
    IDC_IN_NAME_PICTURE = 3953,
    IDC_IN_ROW_CAPTION = 3881,
    IDC_IN_AUX_MODE0 = 3956,  // 3956..3958
    IDC_IN_INPUT0 = 3960,     // 3960..3965
    IDC_IN_MIXER = 3967,
    IDC_IN_HILEVEL_MODE0 = 3980,
    IDC_IN_HILEVEL_MODE1 = 3981,
};

// Items of menu 173: sources 0..6.
constexpr UINT ID_SOURCE_FIRST = 174;
constexpr UINT ID_SOURCE_LAST = 180;

// Jacks of the picker.
enum : UINT {
    IDC_JACK_HILEVEL = 2704,
    IDC_JACK_SPDIF = 2705,
    IDC_JACK_AUX1 = 2706,
    IDC_JACK_AUX2 = 2707,
    IDC_JACK_AUX3 = 2708,
    IDC_JACK_AUX_4CH = 2710,
    IDC_JACK_AUX_2CH = 2711,
    IDC_JACK_SPARE5 = 2712,
    IDC_JACK_AUX_6CH = 2713,
    IDC_JACK_SPARE4 = 2714,
    IDC_JACK_BLUETOOTH = 2715,
};

// Pixel layout of the page.
constexpr int INPUT_PAGE_CX = 1248;
constexpr int INPUT_PAGE_CY = 652;
constexpr int INPUT_SLOT_X = 16;
constexpr int INPUT_SLOT_Y = 44;
constexpr int INPUT_SLOT_PITCH = 42;
constexpr int INPUT_BUTTON_CX = 172;
constexpr int INPUT_BUTTON_CY = 34;
constexpr int SIDE_BUTTON_X = 24;
constexpr int SIDE_BUTTON_CX = 156;
constexpr int SIDE_BUTTON_CY = 30;
constexpr int MIXER_Y = 318;
constexpr int HILEVEL_MODE_Y[2] = {376, 410};
constexpr int AUX_MODE_Y[3] = {470, 504, 538};
constexpr int GRAPH_X = 212;
constexpr int GRAPH_Y = 12;
constexpr int GRAPH_CX = 1024;
constexpr int GRAPH_CY = 230;
constexpr int BAND_X = 270;
constexpr int BAND_PITCH = 64;
constexpr int BAND_CX = 58;
constexpr int BAND_LABEL_Y = 250;
constexpr int BAND_FREQ_Y = 268;
constexpr int BAND_Q_Y = 290;
constexpr int BAND_GAIN_Y = 312;
constexpr int BAND_FIELD_CY = 18;
constexpr int BAND_SLIDER_Y = 334;
constexpr int BAND_BYPASS_Y = 422;
constexpr int EQ_BUTTON_X = 1100;
constexpr int EQ_BUTTON_Y[3] = {470, 502, 534};  // bypass, reset, mode
constexpr int NAME_PICTURE_X = 1100;
constexpr int NAME_PICTURE_Y = 590;
constexpr int ROW_CAPTION_X = GRAPH_X + 1;
constexpr int PICKER_X = 221;
constexpr int PICKER_Y = 462;

// Slider art: channel widths (band 0 starts at its track), heights by
// mode, the thumb and where its track runs.
constexpr int SLIDER_CX = 44;
constexpr int SLIDER_EDGE_CX = 30;
constexpr int SLIDER_PEQ_CY = 83;
constexpr int SLIDER_GEQ_CY = 121;
constexpr int THUMB_CX = 28;
constexpr int THUMB_CY = 11;
constexpr int THUMB_MARGIN = 15;
