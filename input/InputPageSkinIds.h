#pragma once
// Pictures of the input page and its picker, drawn by our own painters
// (InputPageSkins.cpp). The EQ buttons' faces, the BY buttons, the row
// caption and the input name pictures are the output page's, under the
// same numbers.

#include "platform/core/WinTypes.h"

// Backgrounds (1248 x 652): English captions, and Chinese for the others.
constexpr UINT IDB_INPUT_BACK_EN = 383;
constexpr UINT IDB_INPUT_BACK_ZH = 389;

// Gain slider channels: graphic mode (band 0, band 14, the others), then
// parametric; the thumb, its active and its disabled look.
constexpr UINT IDB_IN_CHANNEL_GEQ = 620;
constexpr UINT IDB_IN_CHANNEL_GEQ_FIRST = 621;
constexpr UINT IDB_IN_CHANNEL_GEQ_LAST = 622;
constexpr UINT IDB_IN_CHANNEL_PEQ = 623;
constexpr UINT IDB_IN_CHANNEL_PEQ_FIRST = 624;
constexpr UINT IDB_IN_CHANNEL_PEQ_LAST = 625;
constexpr UINT IDB_IN_THUMB = 626;
constexpr UINT IDB_IN_THUMB_ACTIVE = 627;
constexpr UINT IDB_IN_THUMB_DISABLED = 628;
// The channel set up first, before a layout chooses.
constexpr UINT IDB_IN_CHANNEL_SETUP = 610;

// Mixer button before its first source (normal, hover).
constexpr UINT IDB_MIXER = 722;
constexpr UINT IDB_MIXER_HOVER = 723;
// Mixer button by source s (0..6): Chinese 3100 + s, 3110 + s; English
// 3120 + s, 3130 + s.
constexpr UINT IDB_MIXER_SOURCE_ZH = 3100;
constexpr UINT IDB_MIXER_SOURCE_EN = 3120;
// Hi.Level mode m: Chinese 3140 + 3m.., English 3150 + 3m.. (normal, hover, down).
constexpr UINT IDB_HILEVEL_MODE_ZH = 3140;
constexpr UINT IDB_HILEVEL_MODE_EN = 3150;
// AUX mode g: Chinese 4420 + 3g.., English 679 + 3g.. (normal, hover, down).
constexpr UINT IDB_AUX_MODE_ZH = 4420;
constexpr UINT IDB_AUX_MODE_EN = 679;
// Input button k: English 8100 + k, 8110 + k, 8120 + k; Chinese 8130 + k,
// 8140 + k, 8150 + k; the checked look while the mixer flag is set:
// Chinese 8200 + k, English 8210 + k.
constexpr UINT IDB_INPUT_EN = 8100;
constexpr UINT IDB_INPUT_ZH = 8130;
constexpr UINT IDB_INPUT_MIXED_ZH = 8200;
constexpr UINT IDB_INPUT_MIXED_EN = 8210;
// Disabled looks of the EQ buttons (unchecked, checked).
constexpr UINT IDB_EQ_BYPASS_OFF_ZH = 7010;
constexpr UINT IDB_EQ_RESET_OFF_ZH = 7012;
constexpr UINT IDB_EQ_BYPASS_OFF_EN = 7020;
constexpr UINT IDB_EQ_RESET_OFF_EN = 7022;
constexpr UINT IDB_EQ_MODE_OFF_ZH[2] = {753, 755};
constexpr UINT IDB_EQ_MODE_OFF_EN[2] = {749, 751};

// Picker PNGs: the panel (860 x 175) and the jacks.
constexpr UINT IDP_PICKER_PANEL = 654;
constexpr int PICKER_PANEL_CX = 860;
constexpr int PICKER_PANEL_CY = 175;
