#pragma once
// Control ids of the output page (dialog 136) and the band id arithmetic:
// band i (0..30) has frequency edit 5200 + i and spin 5240 + i, Q edit
// 4500 + i and spin 4540 + i, gain edit 5000 + i, spin 5040 + i and slider
// 5100 + i, number label 5280 + i and BY button 5320 + i.

#include "platform/core/WinTypes.h"

constexpr UINT IDD_OUTPUT_PAGE = 136;

constexpr int PAGE_BANDS = 31;
constexpr bool IsPageBand(int nBand)
{
    return nBand >= 0 && nBand < PAGE_BANDS;
}
// Band numbers of the graph's reports: 0..30 the bands, then the filters.
constexpr int BAND_HPF = 31;
constexpr int BAND_LPF = 32;

// To the page: give band wParam's edit the focus (no window sends it).
constexpr UINT UM_BAND_FOCUS = 0x466;
// Link-group editor to the page: wParam the output whose settings the
// group takes, lParam the joining output or -1 for a new group.
constexpr UINT UM_LINK_GROUP_EDITED = 0x52E;

enum : UINT {
    IDC_BAND_FREQ_EDIT = 5200,
    IDC_BAND_FREQ_SPIN = 5240,
    IDC_BAND_Q_EDIT = 4500,
    IDC_BAND_Q_SPIN = 4540,
    IDC_BAND_GAIN_EDIT = 5000,
    IDC_BAND_GAIN_SPIN = 5040,
    IDC_BAND_GAIN_SLIDER = 5100,
    IDC_BAND_LABEL = 5280,
    IDC_BAND_BYPASS = 5320,
};

enum : UINT {
    IDC_GRAPH = 4000,
    IDC_PHASE = 4001,
    IDC_LEVEL_EDIT = 4002,
    IDC_LEVEL_SPIN = 4003,
    IDC_LEVEL_SLIDER = 4004,
    IDC_DELAY_MS_EDIT = 4010,
    IDC_DELAY_CM_EDIT = 4011,
    IDC_DELAY_INCH_EDIT = 4012,
    IDC_DELAY_MS_SPIN = 4013,
    IDC_DELAY_CM_SPIN = 4014,
    IDC_DELAY_INCH_SPIN = 4015,
    // The delay edits' embedded spin buttons, made at set-up.
    IDC_DELAY_MS_BUTTON = 4016,
    IDC_HPF_EDIT = 1004,
    IDC_LPF_EDIT = 1005,
    IDC_HPF_TYPE = 1010,
    IDC_LPF_TYPE = 1011,
    IDC_HPF_SLOPE = 1012,
    IDC_LPF_SLOPE = 1013,
    // Drop lists of the four crossover buttons.
    IDC_HPF_TYPE_LIST = 1014,
    IDC_HPF_SLOPE_LIST = 1015,
    IDC_LPF_TYPE_LIST = 1016,
    IDC_LPF_SLOPE_LIST = 1017,
    IDC_HPF_SPIN = 1351,
    IDC_LPF_SPIN = 1352,
    IDC_ALL_BYPASS = 1976,
    IDC_LINK_MARK_FIRST = 5080,  // 5080..5082, link marks no code shows
    IDC_MARK = 5083,
    IDC_PICTURE_B = 5084,
    IDC_PICTURE_A = 5085,
    IDC_GAIN_LEGEND = 5311,
    IDC_EQ_MODE = 5686,
    IDC_RESET_EQ = 5687,
    IDC_INPUT_SOURCE_PICTURE = 5688,
    IDC_PAGE_SWITCH = 5689,
};

// Pair link buttons in member order (pairs 0, 2, 1, 3 and the hidden fifth).
constexpr UINT IDC_PAIR_LINK_FIRST = 4700;
constexpr int PAIR_BUTTONS = 5;
inline constexpr UINT PAIR_BUTTON_IDS[PAIR_BUTTONS] = {4702, 4701, 4700, 4703, 4704};
// Pair k (0..4) of a pair button id 4700..4704.
inline constexpr int PairOfButton(UINT nID)
{
    constexpr int pairs[PAIR_BUTTONS] = {1, 2, 0, 3, 4};
    return pairs[nID - IDC_PAIR_LINK_FIRST];
}

// Speaker position buttons 4600..4623 in member order.
constexpr UINT IDC_POSITION_FIRST = 4600;
constexpr int POSITION_BUTTONS = 24;
inline constexpr UINT POSITION_BUTTON_IDS[POSITION_BUTTONS] = {
    4621, 4623, 4622, 4617, 4618, 4620, 4615, 4616, 4619, 4611, 4610, 4609,
    4612, 4613, 4614, 4605, 4604, 4603, 4606, 4607, 4608, 4600, 4601, 4602,
};
// The position button of speaker type 1..24 (0 for no type).
inline constexpr UINT POSITION_OF_TYPE[25] = {0,    4605, 4604, 4603, 4606, 4607, 4608, 4611, 4610,
                                              4609, 4612, 4613, 4614, 4616, 4615, 4619, 4618, 4617,
                                              4620, 4601, 4600, 4602, 4621, 4622, 4623};
constexpr UINT IDC_POSITION_CENTRE_WOOFER = 4600;
constexpr UINT IDC_POSITION_CENTRE_TWEETER = 4601;
constexpr UINT IDC_POSITION_CENTRE_FULL = 4602;
constexpr UINT IDC_POSITION_SUBWOOFER = 4623;
