#pragma once
// Where the level-and-delay page's controls sit (dialog units of its
// template font, Arial 8) and the ids of its pictures. The template and the
// painters both read these, so the art lies under its controls.

#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

constexpr int LD_PAGE_CX = 855;
constexpr int LD_PAGE_CY = 382;
constexpr int LD_BACK_CX = 1248;
constexpr int LD_BACK_CY = 652;

struct LdRect {
    int x, y, cx, cy;
};

// Pixel rectangle of a template rectangle.
CRect LevelDelayRect(const LdRect& rc);
// The background covers the page: at least 1248 x 652 pixels, more where
// the template font maps the page larger.
CSize LevelDelayBackSize();

// Speaker map card and the car in it.
constexpr LdRect LD_MAP_CARD{4, 4, 302, 374};
constexpr LdRect LD_CAR{34, 26, 242, 346};
constexpr LdRect LD_UNIT_BUTTON[3] = {{178, 8, 38, 13}, {218, 8, 38, 13}, {258, 8, 38, 13}};

// Position buttons 6040..6063 and fields 6000..6014 (their spins beside).
constexpr int LD_POSITION_CX = 30;
constexpr int LD_POSITION_CY = 15;
constexpr int LD_FIELD_CX = 42;
constexpr int LD_FIELD_CY = 11;
struct LdPoint {
    int x, y;
};
constexpr LdPoint LD_POSITION_AT[24] = {
    {56, 62},  {56, 104}, {56, 146},  {56, 104},  {56, 104},  {56, 104},   // front left
    {224, 62}, {224, 104}, {224, 146}, {224, 104}, {224, 104}, {224, 104}, // front right
    {116, 42}, {164, 42}, {140, 42},                                       // centre
    {56, 252}, {56, 294}, {56, 294},                                       // rear left
    {224, 252}, {224, 294}, {224, 294},                                    // rear right
    {104, 318}, {176, 318}, {140, 288},                                    // subwoofers
};
constexpr LdPoint LD_FIELD_AT[15] = {
    {50, 79},   {50, 121},  {50, 163},   // front left
    {218, 79},  {218, 121}, {218, 163},  // front right
    {110, 59},  {158, 59},               // centre
    {50, 269},  {50, 311},               // rear left
    {218, 269}, {218, 311},              // rear right
    {98, 335},  {170, 335}, {134, 305},  // subwoofers
};
// Group links 6800..6811 (front groups' four kinds share a place).
constexpr int LD_LINK_CX = 30;
constexpr int LD_LINK_CY = 12;
constexpr LdPoint LD_LINK_AT[12] = {
    {100, 113}, {100, 113}, {100, 113}, {100, 113},  // front left
    {180, 113}, {180, 113}, {180, 113}, {180, 113},  // front right
    {100, 282}, {180, 282},                          // rear left, rear right
    {140, 76},  {140, 352},                          // centre, subwoofers
};

// Master column and the six input columns.
constexpr LdRect LD_LEVEL_CARD{310, 4, 541, 170};
constexpr int LD_COLUMN_TOP = 22;
constexpr int LD_FADER_CX = 36;
constexpr int LD_FADER_CY = 110;
constexpr int LD_LEVEL_EDIT_CY = 11;
// Fader thumbs in pixels, and where they run in the channel: the scale at
// the channel's left, the slot at its right.
constexpr int LD_THUMB_CX = 26;
constexpr int LD_THUMB_CY = 12;
constexpr int LD_THUMB_MARGIN_TOP = 6;
constexpr int LD_THUMB_MARGIN_BOTTOM = 2;
constexpr int LD_THUMB_MARGIN_RIGHT = 2;
constexpr int LD_MASTER_X = 322;
constexpr int LD_INPUT_X = 384;
constexpr int LD_INPUT_PITCH = 50;
constexpr int LD_EDIT_Y = 136;
constexpr int LD_SELECT_Y = 152;
constexpr int LD_SELECT_CX = 46;
constexpr int LD_SELECT_CY = 16;
constexpr LdRect LD_LINKED_PICTURE{700, 22, 120, 18};

// Output strips.
constexpr LdRect LD_OUTPUT_CARD{310, 178, 541, 200};
constexpr int LD_STRIP_X = 316;
constexpr int LD_STRIP_PITCH = 67;
constexpr int LD_STRIP_CX = 62;
constexpr int LD_TYPE_Y = 192;
constexpr int LD_TYPE_CY = 16;
constexpr int LD_STRIP_FADER_Y = 212;
constexpr int LD_STRIP_FADER_CY = 98;
constexpr int LD_STRIP_EDIT_Y = 314;
constexpr int LD_LAMP_Y = 329;
constexpr int LD_LAMP_CY = 6;
constexpr int LD_TOGGLE_Y = 340;
constexpr int LD_TOGGLE_CX = 28;
constexpr int LD_TOGGLE_CY = 14;
constexpr int LD_PLACEHOLDER_CY = 144;

// Pictures (our own art, InputLevelSkins.cpp).
constexpr UINT IDB_LD_BACK = 15000;
constexpr UINT IDB_LD_BACK_ZH = 15001;
constexpr UINT IDB_LD_LINKED = 15002;
constexpr UINT IDB_LD_MASTER_CHANNEL = 15003;
constexpr UINT IDB_LD_INPUT_CHANNEL = 15004;
constexpr UINT IDB_LD_OUTPUT_CHANNEL = 15005;
constexpr UINT IDB_LD_THUMB = 15006;
constexpr UINT IDB_LD_THUMB_ACTIVE = 15007;
constexpr UINT IDB_LD_PLACEHOLDER = 15008;
// Output on: released (off) normal, hover, down; pressed (on) the same;
// disabled off, on.
constexpr UINT IDB_LD_ON_FIRST = 15010;
constexpr UINT IDB_LD_ON_DISABLED = 15016;
// Phase (English and German, then Chinese): normal, hover, down; inverted
// normal, hover, down; disabled both.
constexpr UINT IDB_LD_PHASE_FIRST = 15020;
constexpr UINT IDB_LD_PHASE_ZH_FIRST = 15030;
// Master on per language set: off normal, hover, down; on the same.
constexpr UINT IDB_LD_MASTER_ON_FIRST = 15040;
constexpr UINT IDB_LD_MASTER_ON_ZH_FIRST = 15046;
// Unit buttons ms, cm, inch: normal, hover, down each; then Chinese.
constexpr UINT IDB_LD_UNIT_FIRST = 15060;
constexpr UINT IDB_LD_UNIT_ZH_FIRST = 15070;
// Input Select button i: normal, hover, down, mixer at first + 4 i; then
// Chinese.
constexpr UINT IDB_LD_SELECT_FIRST = 15100;
constexpr UINT IDB_LD_SELECT_ZH_FIRST = 15130;
// Speaker-type picture of type t at first + t; then Chinese.
constexpr UINT IDB_LD_TYPE_FIRST = 15200;
constexpr UINT IDB_LD_TYPE_ZH_FIRST = 15230;
// Step zones of a read-only position field: none, left, middle, right.
constexpr UINT IDB_LD_STEP_ZONES = 15260;
// Position buttons (PNG): kind k's normal, hover, down at first + 3 k.
constexpr UINT IDB_LD_POSITION_FIRST = 15300;
enum SpeakerIconKind { ICON_TWEETER_L, ICON_MID_L, ICON_WOOFER_L, ICON_TWEETER_R, ICON_MID_R, ICON_WOOFER_R,
                       ICON_TWEETER_C, ICON_WOOFER_C, ICON_SUB, ICON_SUB_L, ICON_SUB_R, ICON_KINDS };
// Group link buttons (PNG): released normal, hover, down; pressed the same.
constexpr UINT IDB_LD_LINK_FIRST = 15400;

// Every picture above; a second call registers the same again.
void RegisterLevelDelaySkins();
