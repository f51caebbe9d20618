#pragma once
// Pictures both EQ pages show, painted with the output page's skins
// (RegisterOutputPageSkins).

#include "platform/core/WinTypes.h"

// BY buttons: not bypassed (normal, hover) and bypassed (normal, hover).
constexpr UINT IDB_BYPASS_OFF = 8830;
constexpr UINT IDB_BYPASS_OFF_HOVER = 8831;
constexpr UINT IDB_BYPASS_ON = 8832;
constexpr UINT IDB_BYPASS_ON_HOVER = 8833;
constexpr int SKIN_BYPASS_CX = 26;
constexpr int SKIN_BYPASS_CY = 14;

// The gain row's caption ("dB", Chinese "增益") and the input-source
// picture (452 + source, Chinese 459 + source).
constexpr UINT IDB_LEGEND_DB = 797;
constexpr UINT IDB_LEGEND_GAIN = 796;
constexpr UINT IDB_SOURCE_PICTURE = 452;
constexpr UINT IDB_SOURCE_PICTURE_ZH = 459;
constexpr int SOURCE_PICTURES = 6;
