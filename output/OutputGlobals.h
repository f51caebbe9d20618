#pragma once
// State of the output editor shared by the page, its panels and the view.

#include "pages/DistanceUnit.h"
#include "platform/gui/Menu.h"

// Delays of the outputs were computed from speaker distances (bit 2 of the
// system flags after a load); 0 after the distance panel's reset.
extern int g_bDistanceDelays;
// The distance panel's reset was its last action: it shows every distance
// as 0 until the next calculation.
extern int g_bDistanceReset;

// The speaker-type popup (menu 106 Chinese, 107 the others), loaded at
// start; the output page loads it again in each language.
extern CMenu g_menuSpeakerType;
constexpr UINT IDR_SPEAKER_TYPE_ZH = 106;
constexpr UINT IDR_SPEAKER_TYPE_EN = 107;
