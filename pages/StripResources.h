#pragma once
// Resources of the output strips, the pair panels and the mix sliders
// panel: their templates (in dialog units of Arial 7, 1.25 pixels per unit
// both ways), the link-group menu and the skins, all drawn by our own code.
// Bitmaps that differ per language carry it in their name.

#include "controls/SkinPainters.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

// Strip backgrounds (118 x 250; the strip's last column and row are left
// for its selection frame, painted in the gutter colour otherwise).
constexpr UINT IDB_STRIP_BACK_ZH = 851;
constexpr UINT IDB_STRIP_BACK = 852;
constexpr int STRIP_BACK_CX = 118;
constexpr int STRIP_BACK_CY = 250;
constexpr COLORREF CLR_STRIP_GUTTER = skin::CLR_BODY_TOP;

// Channel button faces of output n: normal, hover, pressed (also checked).
constexpr UINT IDB_STRIP_CHANNEL_HOVER_FIRST = 817;
inline constexpr UINT StripChannelNormal(int n) { return 818 + 3 * static_cast<UINT>(n); }
inline constexpr UINT StripChannelHover(int n) { return 817 + 3 * static_cast<UINT>(n); }
inline constexpr UINT StripChannelDown(int n) { return 819 + 3 * static_cast<UINT>(n); }

// Level slider: channel and thumb, active thumb.
constexpr UINT IDB_STRIP_LEVEL_CHANNEL = 281;
constexpr UINT IDB_STRIP_LEVEL_THUMB = 358;
constexpr UINT IDB_STRIP_LEVEL_THUMB_ACTIVE = 280;

// Mute: output on and its hover, muted and its hover.
constexpr UINT IDB_STRIP_MUTE_ON = 526;
constexpr UINT IDB_STRIP_MUTE_ON_HOVER = 527;
constexpr UINT IDB_STRIP_MUTE_OFF = 528;
constexpr UINT IDB_STRIP_MUTE_OFF_HOVER = 530;

// Input-mix toggle: not mixed, mixed.
constexpr UINT IDB_STRIP_MIX_OFF = 854;
constexpr UINT IDB_STRIP_MIX_ON = 855;

// Delay-unit button: centimetres (unchecked) and milliseconds (checked).
constexpr UINT IDB_STRIP_UNIT_CM = 1104;
constexpr UINT IDB_STRIP_UNIT_CM_HOVER = 1105;
constexpr UINT IDB_STRIP_UNIT_MS = 1106;
constexpr UINT IDB_STRIP_UNIT_MS_HOVER = 1107;

// Phase button faces, English and German share one set.
struct PhaseFaces {
    UINT nNormal;
    UINT nNormalHover;
    UINT nInverted;
    UINT nInvertedHover;
};
inline constexpr PhaseFaces STRIP_PHASE_FACES_EN{4370, 4371, 4373, 4374};
inline constexpr PhaseFaces STRIP_PHASE_FACES_ZH{4380, 4381, 4383, 4384};

// Link-group button without a group: plain, lit and lit hover. The badges
// of groups 1..10 belong to the output strip (OutRoute_Dlg.h).
struct LinkFaces {
    UINT nPlain;
    UINT nLit;
    UINT nLitHover;
};
inline constexpr LinkFaces STRIP_LINK_FACES_ZH{890, 891, 950};
inline constexpr LinkFaces STRIP_LINK_FACES_EN{892, 893, 951};
inline constexpr LinkFaces STRIP_LINK_FACES_DE{1078, 1079, 1079};

// Pair panels: backgrounds (110 x 250) of panel 0..4, Chinese and other.
constexpr UINT IDD_PAIR_PANEL = 958;
inline constexpr UINT PAIR_BACKS_ZH[5] = {963, 960, 961, 959, 962};
inline constexpr UINT PAIR_BACKS[5] = {968, 965, 966, 964, 967};
constexpr int PAIR_BACK_CX = 110;
constexpr int PAIR_BACK_CY = 250;
constexpr UINT IDB_PAIR_MARK_OFF = 969;
constexpr UINT IDB_PAIR_MARK_ON = 970;
constexpr UINT IDB_PAIR_PHASE_ZH = 971;
constexpr UINT IDB_PAIR_PHASE_INVERTED_ZH = 972;
constexpr UINT IDB_PAIR_PHASE = 973;
constexpr UINT IDB_PAIR_PHASE_INVERTED = 974;
constexpr UINT IDB_PAIR_THUMB = 975;
constexpr UINT IDB_PAIR_THUMB_ACTIVE = 976;
constexpr UINT IDB_PAIR_CHANNEL = 977;
constexpr UINT IDB_PAIR_MUTE_ON = 978;
constexpr UINT IDB_PAIR_MUTE_OFF = 979;
constexpr UINT IDB_PAIR_LINK_ZH = 980;
constexpr UINT IDB_PAIR_LINK_EN = 981;
constexpr UINT IDB_PAIR_LINK_DE = 1090;
constexpr UINT IDB_PAIR_UNIT_CM = 1108;
constexpr UINT IDB_PAIR_UNIT_MS = 1109;
// The pair panel's phase face for the left output's polarity.
inline constexpr UINT PairPhaseFace(BOOL bInverted, BOOL bChinese)
{
    if (bChinese)
        return bInverted ? IDB_PAIR_PHASE_INVERTED_ZH : IDB_PAIR_PHASE_ZH;
    return bInverted ? IDB_PAIR_PHASE_INVERTED : IDB_PAIR_PHASE;
}

// Mix sliders panel.
constexpr UINT IDD_MIX_PANEL = 1026;
constexpr UINT IDB_MIX_PANEL_BACK = 1027;
constexpr UINT IDB_MIX_PANEL_CHANNEL = 1038;
constexpr UINT IDB_MIX_PANEL_THUMB = 1031;
constexpr UINT IDB_MIX_PANEL_THUMB_ACTIVE = 1029;

// Pixel rectangle of a control given in the templates' dialog units.
CRect StripTemplateRect(int x, int y, int cx, int cy);

// Templates 110, 958 and 1026, menu 888 and every bitmap above; a second
// call registers the same again.
void RegisterStripResources();
