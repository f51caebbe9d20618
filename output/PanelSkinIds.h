#pragma once
// Bitmap ids and sizes of the master level strip, the delay-unit selector
// and the speaker distance panel. Every picture is drawn by our own
// painters (RegisterPanelSkins); skinned buttons and sliders take their
// size from these.

#include "platform/core/WinTypes.h"

// Master level strip 737 (78 x 178): background, Chinese and the others.
constexpr UINT IDB_MASTER_BACK_ZH = 739;
constexpr UINT IDB_MASTER_BACK = 853;
constexpr int SKIN_MASTER_CX = 78;
constexpr int SKIN_MASTER_CY = 178;

// Its unit drop-down 2815: the list's choice is written over the face.
constexpr UINT IDB_MASTER_UNIT = 848;
constexpr UINT IDB_MASTER_UNIT_HOVER = 847;
constexpr int SKIN_MASTER_UNIT_CX = 72;
constexpr int SKIN_MASTER_UNIT_CY = 18;

// Its mute toggle 2819, the same in every language: master on, and muted.
constexpr UINT IDB_MASTER_ON = 882;
constexpr UINT IDB_MASTER_ON_HOVER = 883;
constexpr UINT IDB_MASTER_MUTED = 884;
constexpr UINT IDB_MASTER_MUTED_HOVER = 885;
constexpr int SKIN_MASTER_MUTE_CX = 66;
constexpr int SKIN_MASTER_MUTE_CY = 18;

// Its level slider 2816: the channel carries the dB scale left of the
// thumb's run (thumb margins 33, 6, 5, 4).
constexpr UINT IDB_MASTER_SLIDER = 357;
constexpr int SKIN_MASTER_SLIDER_CX = 62;
constexpr int SKIN_MASTER_SLIDER_CY = 100;

// Level slider thumbs, normal and active, shared with the output strips.
constexpr UINT IDB_LEVEL_THUMB = 358;
constexpr UINT IDB_LEVEL_THUMB_ACTIVE = 282;
constexpr int SKIN_LEVEL_THUMB_CX = 24;
constexpr int SKIN_LEVEL_THUMB_CY = 12;

// Delay-unit selector 859 (117 x 28) and its three buttons: normal, hover,
// pressed (also every checked face), Chinese and the others.
constexpr UINT IDB_UNIT_SELECTOR_BACK = 857;
constexpr int SKIN_UNIT_SELECTOR_CX = 117;
constexpr int SKIN_UNIT_SELECTOR_CY = 28;
struct UnitFaceIds {
    UINT normal, hover, down;
};
constexpr UnitFaceIds IDB_UNIT_CM_ZH{864, 865, 866};
constexpr UnitFaceIds IDB_UNIT_CM{861, 862, 863};
constexpr UnitFaceIds IDB_UNIT_MS_ZH{867, 868, 869};
constexpr UnitFaceIds IDB_UNIT_MS{870, 871, 872};
constexpr UnitFaceIds IDB_UNIT_INCH_ZH{873, 874, 875};
constexpr UnitFaceIds IDB_UNIT_INCH{876, 877, 878};
constexpr int SKIN_UNIT_BUTTON_CX = 36;
constexpr int SKIN_UNIT_BUTTON_CY = 22;

// Speaker distance panel 1048 (196 x 264): a car seen from above with the
// eight speaker places, per language.
constexpr UINT IDB_CAR_BACK_ZH = 1049;
constexpr UINT IDB_CAR_BACK_EN = 1102;
constexpr UINT IDB_CAR_BACK_DE = 1103;
constexpr int SKIN_CAR_CX = 196;
constexpr int SKIN_CAR_CY = 264;

// The speaker marks on the car, drawn disabled: plain and highlighted.
constexpr UINT IDB_SPEAKER_MARK = 1047;
constexpr UINT IDB_SPEAKER_MARK_LIT = 1050;
constexpr int SKIN_SPEAKER_MARK_CX = 14;
constexpr int SKIN_SPEAKER_MARK_CY = 14;

// Reset 2876 and calculate 2875: normal, and hover/pressed. Reset reads
// the same in English and German.
constexpr UINT IDB_RESET_ZH = 1091;
constexpr UINT IDB_RESET_HOVER_ZH = 1092;
constexpr UINT IDB_RESET = 1096;
constexpr UINT IDB_RESET_HOVER = 1097;
constexpr UINT IDB_CALCULATE_ZH = 1094;
constexpr UINT IDB_CALCULATE_HOVER_ZH = 1095;
constexpr UINT IDB_CALCULATE_DE = 1098;
constexpr UINT IDB_CALCULATE_HOVER_DE = 1099;
constexpr UINT IDB_CALCULATE_EN = 1100;
constexpr UINT IDB_CALCULATE_HOVER_EN = 1101;
constexpr int SKIN_CAR_BUTTON_CX = 62;
constexpr int SKIN_CAR_BUTTON_CY = 18;

class CDC;

namespace skin {
// The car picture of the distance panel for a language (CarSkin.cpp).
void PaintCarPanel(CDC& dc, int cx, int cy, int nLanguage);
}  // namespace skin

// Registers every bitmap above; a second call registers the same again.
void RegisterPanelSkins();
