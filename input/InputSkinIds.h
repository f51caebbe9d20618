#pragma once
// Bitmaps of the input pages, all drawn by our own painters
// (InputSkins.cpp). The level panels' plain slider art is the mix sliders
// panel's (pages/StripResources.h).

#include "platform/core/WinTypes.h"

// Slider art of the rows of the input source, and the thumb of a focused
// row's slider.
constexpr UINT IDB_MIX_ROW_CHANNEL_LIT = 1017;
constexpr UINT IDB_MIX_ROW_THUMB_LIT = 1018;
constexpr UINT IDB_MIX_ROW_THUMB_ACTIVE = 1019;

// The input-mix page: the eight columns with their captions.
constexpr UINT IDB_INPUT_MIX_BACK = 1021;
constexpr int INPUT_MIX_BACK_CX = 1160;
constexpr int INPUT_MIX_BACK_CY = 638;

// Level panel backgrounds by input source, the source's rows lit. AUX2 and
// AUX3 have no rows of their own: their panel lights none.
constexpr UINT IDB_MIX_PANEL_HILEVEL = 1033;
constexpr UINT IDB_MIX_PANEL_BLUETOOTH = 1034;
constexpr UINT IDB_MIX_PANEL_PLAIN = 1035;
constexpr UINT IDB_MIX_PANEL_AUX1 = 1036;
constexpr UINT IDB_MIX_PANEL_SPDIF = 1037;
constexpr int MIX_LEVEL_PANEL_CX = 114;
constexpr int MIX_LEVEL_PANEL_CY = 579;

// The Hi-Level mixing dialog per language, its labels drawn in, and its
// on/off switch.
constexpr UINT IDB_HILEVEL_BACK_ZH = 1040;
constexpr UINT IDB_HILEVEL_BACK_EN = 1041;
constexpr UINT IDB_HILEVEL_BACK_DE = 1070;
constexpr int HILEVEL_BACK_CX = 240;
constexpr int HILEVEL_BACK_CY = 208;
constexpr UINT IDB_HILEVEL_SWITCH_ON = 1042;
constexpr UINT IDB_HILEVEL_SWITCH_OFF = 1043;
constexpr int HILEVEL_SWITCH_CX = 46;
constexpr int HILEVEL_SWITCH_CY = 22;

// Every bitmap above; a second call registers the same again.
void RegisterInputSkins();
