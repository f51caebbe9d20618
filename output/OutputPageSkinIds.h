#pragma once
// Bitmap and PNG ids of the output page's own skins and their sizes. Every
// picture is drawn by our own painters (RegisterOutputPageSkins); skinned
// buttons and sliders take their size from these. Ids that differ per
// language carry it in their name.

#include "pages/EqPageSkinIds.h"
#include "platform/core/WinTypes.h"

// Page backgrounds (1200 x 661) with the band row and crossover captions.
constexpr UINT IDB_PAGE_BACK_ZH = 287;
constexpr UINT IDB_PAGE_BACK_EN = 286;
constexpr UINT IDB_PAGE_BACK_DE = 1069;
// The colour at the pictures' edges.
constexpr COLORREF CLR_PAGE_EDGE = RGB(11, 13, 17);

// Band gain sliders: channel, thumb, active thumb, and the thumb of a band
// outside the crossover pass band in graphic mode (the same picture as the
// thumb, so such a band shows no active look).
constexpr UINT IDB_BAND_SLIDER_CHANNEL = 610;
constexpr UINT IDB_BAND_SLIDER_THUMB = 611;
constexpr UINT IDB_BAND_SLIDER_THUMB_OUTSIDE = 612;
constexpr UINT IDB_BAND_SLIDER_THUMB_ACTIVE = 613;
constexpr int SKIN_BAND_SLIDER_CX = 22;
constexpr int SKIN_BAND_SLIDER_CY = 58;
constexpr int SKIN_BAND_THUMB_CX = 16;
constexpr int SKIN_BAND_THUMB_CY = 9;

// Crossover drop-down buttons, normal and hover; the choice is written over.
constexpr UINT IDB_CROSSOVER_BUTTON = 701;
constexpr UINT IDB_CROSSOVER_BUTTON_HOVER = 702;
constexpr int SKIN_CROSSOVER_CX = 85;
constexpr int SKIN_CROSSOVER_CY = 20;

// The three EQ buttons (XP buttons; 134 x 26).
constexpr int SKIN_EQ_BUTTON_CX = 134;
constexpr int SKIN_EQ_BUTTON_CY = 26;
// EQ reset: normal and hover/pressed, Chinese and the others.
constexpr UINT IDB_RESET_EQ_ZH = 7004;
constexpr UINT IDB_RESET_EQ_HOVER_ZH = 7003;
constexpr UINT IDB_RESET_EQ = 359;
constexpr UINT IDB_RESET_EQ_HOVER = 360;
// ALLBYPASS, per look: bypassed (checked) and not.
struct EqButtonFaces {
    UINT checked, checkedHover, normal, hover;
};
constexpr EqButtonFaces IDB_ALL_BYPASS_ZH{7002, 7001, 7000, 7005};
constexpr EqButtonFaces IDB_ALL_BYPASS{8822, 8823, 8820, 8821};
// EQ mode: graphic (checked) and parametric.
constexpr EqButtonFaces IDB_EQ_MODE_ZH{746, 745, 744, 747};
constexpr EqButtonFaces IDB_EQ_MODE_DE{1071, 1072, 1074, 1073};
constexpr EqButtonFaces IDB_EQ_MODE_EN{742, 741, 740, 743};

// Pair link buttons over the strips: unlinked (normal, hover) and linked.
struct PairButtonFaces {
    UINT normal, hover, linked;
};
constexpr PairButtonFaces IDB_PAIR_BUTTON_ZH{952, 953, 954};
constexpr PairButtonFaces IDB_PAIR_BUTTON_DE{1075, 1076, 1077};
constexpr PairButtonFaces IDB_PAIR_BUTTON_EN{955, 956, 957};
constexpr int SKIN_PAIR_BUTTON_CX = 56;
constexpr int SKIN_PAIR_BUTTON_CY = 13;

// Faces of hidden controls besides the legend and source picture: the
// phase button (4350.., Chinese 4360..: normal, hover, down, inverted
// normal, hover, down), the hidden level slider's active channel (the
// strips draw the others), the delay edits' spin-button zones, two
// pictures.
constexpr UINT IDB_PHASE = 4350;
constexpr UINT IDB_PHASE_ZH = 4360;
constexpr UINT IDB_LEVEL_CHANNEL = 281;
constexpr UINT IDB_LEVEL_CHANNEL_ACTIVE = 283;
constexpr UINT IDB_LEVEL_THUMB_PAGE = 280;
constexpr UINT IDB_SPIN_ZONES = 804;  // 804..807
constexpr UINT IDB_PICTURE_B = 712;
constexpr UINT IDB_PICTURE_A = 713;

// Speaker position buttons (PNG): normal, hover, down per kind of speaker.
struct PositionFaces {
    UINT normal, hover, down;
};
constexpr int SKIN_POSITION_CX = 24;
constexpr int SKIN_POSITION_CY = 24;

// Registers every picture above.
void RegisterOutputPageSkins();
