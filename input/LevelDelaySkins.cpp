// Skins of the level-and-delay page: the dark cards of the output page with
// the car seen from above, the level faders with their scales, the speaker
// faces and the word faces of its buttons, drawn where the template puts
// the controls.

#include "input/LevelDelayLayout.h"

#include "controls/BitmapSlider.h"
#include "controls/SkinPainters.h"
#include "model/SpeakerTypes.h"
#include "pages/PanelSkins.h"
#include "pages/StripSkinPainters.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Resources.h"

#include <algorithm>

// Maps a layout rectangle from dialog units to pixels, using the base units of Arial 8, the font
// the page template is built with. Skins painted at these sizes then fill the controls that the
// template places with the same rectangles.
CRect LevelDelayRect(const LdRect& rc)
{
    return AfxMapDialogRect(CRect(rc.x, rc.y, rc.x + rc.cx, rc.y + rc.cy), AfxGetDialogBaseUnits("Arial", 8));
}

CSize LevelDelayBackSize()
{
    // The page's own size in pixels is widened on each axis to at least LD_BACK_CX by LD_BACK_CY.
    // OnPaint blits exactly this size, and both backgrounds are registered at it, so the bitmap
    // and the blit always agree.
    const CRect rc = LevelDelayRect({0, 0, LD_PAGE_CX, LD_PAGE_CY});
    return CSize(std::max<int>(rc.Width(), LD_BACK_CX), std::max<int>(rc.Height(), LD_BACK_CY));
}

namespace {

using namespace skin;
using namespace stripskin;

// Colour of the major ticks and the numbers on the fader scales.
constexpr COLORREF CLR_CAPTION = RGB(112, 122, 136);

// Every text painted on the background, one set per language. The channel text is a printf format
// that takes the 1-based strip number.
struct PageTexts {
    LPCTSTR map, master, inputs, outputs, channel;
};
constexpr PageTexts TEXTS_EN{"SPEAKER POSITION & DELAY", "MASTER", "INPUT LEVEL", "OUTPUT LEVEL", "CH%d"};
constexpr PageTexts TEXTS_ZH{"喇叭位置与延时", "总音量", "输入电平", "输出电平", "通道%d"};

// A card is a rounded panel with its title at the top left and a short accent bar under the title.
void Card(CDC& dc, const LdRect& where, LPCTSTR lpszTitle)
{
    const CRect rc = LevelDelayRect(where);
    // The half-pixel offset and the one-pixel shrink keep the 1.0-wide border inside the card's
    // rectangle.
    RoundBox(dc, rc.left + 0.5, rc.top + 0.5, rc.Width() - 1, rc.Height() - 1,
             BoxStyle{CLR_PANEL, CLR_PANEL, CLR_PANEL_BORDER, 1.0, 6.0, 16});
    // The title may use up to half the card's width and the top 16 pixels.
    Label(dc, lpszTitle, rc.left + 12, rc.top + 3, rc.Width() / 2.0, 16, 11.0, true, CLR_TEXT_DIM, 0);
    RoundBox(dc, rc.left + 12, rc.top + 20, 22, 1.6, BoxStyle{CLR_ACCENT, CLR_ACCENT, CLR_ACCENT, 0.0, 0.8, 0, 200});
}

// The car from above, bonnet at the top.
void PaintCar(CDC& dc)
{
    const CRect rc = LevelDelayRect(LD_CAR);
    // Every part of the car is placed as a fraction of the LD_CAR rectangle, so the drawing scales
    // with the layout.
    const double x = rc.left, y = rc.top, cx = rc.Width(), cy = rc.Height();
    const COLORREF clrBody = RGB(34, 40, 50);
    // The four wheels come first so that the body, painted next, covers their inner parts. For a
    // car 100 pixels wide, the left wheel spans x-7.5 to x+4.5 and the body starts at x+4. Wheel
    // rows sit at 17% and 74% of the height.
    for (double wy : {0.17, 0.74})
        for (double wx : {-0.035, 0.975})
            RoundBox(dc, x + wx * cx - 4, y + wy * cy, 12, cy * 0.11, BoxStyle{RGB(10, 12, 15), RGB(10, 12, 15), RGB(50, 56, 66), 1.0, 4.0});
    // The body is inset 4 pixels on each side and its corner radius is 22% of the width.
    RoundBox(dc, x + 4, y, cx - 8, cy, BoxStyle{clrBody, RGB(28, 33, 41), RGB(70, 80, 96), 1.4, cx * 0.22, 24});
    // Windscreen, roof and rear window.
    RoundBox(dc, x + cx * 0.2, y + cy * 0.26, cx * 0.6, cy * 0.08, BoxStyle{RGB(22, 36, 46), RGB(18, 28, 36), RGB(52, 76, 92), 1.0, 8.0});
    RoundBox(dc, x + cx * 0.22, y + cy * 0.36, cx * 0.56, cy * 0.34, BoxStyle{RGB(30, 35, 44), RGB(30, 35, 44), RGB(52, 60, 72), 1.0, 10.0});
    RoundBox(dc, x + cx * 0.22, y + cy * 0.72, cx * 0.56, cy * 0.06, BoxStyle{RGB(22, 36, 46), RGB(18, 28, 36), RGB(52, 76, 92), 1.0, 8.0});
    // The bonnet's centre line runs from 5% to 22% of the height, ending ahead of the windscreen
    // at 26%.
    Line(dc, x + cx / 2.0, y + cy * 0.05, x + cx / 2.0, y + cy * 0.22, 1.0, RGB(48, 56, 68));
}

void PaintBackground(CDC& dc, int cx, int cy, const PageTexts& t)
{
    // Row y mixes the top colour into the bottom colour by y/cy. Row 0 is the pure top colour.
    FillRows(dc, CRect(0, 0, cx, cy), [cy](int y) { return Mix(CLR_BODY_TOP, CLR_BODY_BOTTOM, y / double(cy)); });
    // Later shapes cover earlier ones, so the gradient goes first, then the cards, then the car
    // inside the map card.
    Card(dc, LD_MAP_CARD, t.map);
    PaintCar(dc);
    Card(dc, LD_LEVEL_CARD, t.inputs);
    Card(dc, LD_OUTPUT_CARD, t.outputs);

    // The master frame reaches 6 dialog units past the fader on each side and starts 2 above the
    // column top. It is 150 units tall, and its caption sits in the bottom 16 pixels.
    const CRect rcMaster = LevelDelayRect({LD_MASTER_X - 6, LD_COLUMN_TOP - 2, LD_FADER_CX + 12, 150});
    RoundBox(dc, rcMaster.left, rcMaster.top, rcMaster.Width(), rcMaster.Height(),
             BoxStyle{RGB(33, 38, 47), RGB(29, 34, 42), CLR_PANEL_BORDER, 1.0, 5.0});
    Caption(dc, t.master, rcMaster.left, rcMaster.bottom - 16, rcMaster.Width(), 14, 1, 8.5);
    // Each input column has a well at the same x offset (x-3) and width (fader width + 6) that the
    // template gives its edit, so the well lies under the edit.
    for (int k = 0; k < 6; ++k) {
        const int x = LD_INPUT_X + k * LD_INPUT_PITCH;
        EditWell(dc, LevelDelayRect({x - 3, LD_EDIT_Y, LD_FADER_CX + 6, LD_LEVEL_EDIT_CY}));
    }
    EditWell(dc, LevelDelayRect({LD_MASTER_X - 3, LD_EDIT_Y, LD_FADER_CX + 6, LD_LEVEL_EDIT_CY}));

    // Each of the eight output strips has a frame that starts 12 units above the type picture. The
    // label takes the 1-based number, so k = 0 gives "CH1" with the English texts.
    for (int k = 0; k < 8; ++k) {
        const int x = LD_STRIP_X + k * LD_STRIP_PITCH;
        const CRect rcStrip = LevelDelayRect({x, LD_TYPE_Y - 12, LD_STRIP_CX, 196});
        RoundBox(dc, rcStrip.left, rcStrip.top, rcStrip.Width(), rcStrip.Height(),
                 BoxStyle{RGB(33, 38, 47), RGB(29, 34, 42), CLR_PANEL_BORDER, 1.0, 5.0});
        CString str;
        str.Format(t.channel, k + 1);
        Label(dc, str, rcStrip.left, rcStrip.top + 1, rcStrip.Width(), 16, 9.5, true, CLR_TEXT);
        // This well matches the template's output edit, inset 5 units on each side of the strip.
        EditWell(dc, LevelDelayRect({x + 5, LD_STRIP_EDIT_Y, LD_STRIP_CX - 10, LD_LEVEL_EDIT_CY}));
    }
}

// A fader channel: a scale at the left, the slot under the thumb's run.
void PaintChannel(CDC& dc, int cx, int cy, int nMax, int nLabelStep, int nUnitsPerDb)
{
    FaceBackdrop(dc, cx, cy);
    // The slot is centred half a thumb width plus 2 pixels in from the right edge.
    const double xSlot = cx - LD_THUMB_CX / 2.0 - 2;
    RoundBox(dc, xSlot - 2.5, 3, 5, cy - 6, BoxStyle{RGB(8, 10, 13), RGB(12, 14, 18), RGB(44, 51, 62), 1.0, 2.0});
    // The track gets the same channel length, thumb height and margins the slider is given, so
    // PositionToPixel maps a value to the pixel row the slider uses for it.
    SliderTrack track;
    track.nChannel = cy;
    track.nThumb = LD_THUMB_CY;
    track.nMarginStart = LD_THUMB_MARGIN_TOP;
    track.nMarginEnd = LD_THUMB_MARGIN_BOTTOM;
    track.nMax = nMax;
    // Ticks fall every half label step, and the major ones at multiples of the step. nLabelStep
    // must be at least 2, or the step is 0 and the loop never ends. Value v is drawn at position
    // nMax - v, so the highest value gets position 0. For the master (66, 20, 1), ticks fall at
    // 0..60 in steps of 10, with no tick at 66.
    for (int v = 0; v <= nMax; v += nLabelStep / 2) {
        const double y = track.PositionToPixel(nMax - v) + 0.5;
        const bool bMajor = v % nLabelStep == 0;
        const double xTicks = xSlot - LD_THUMB_CX / 2.0 - 6;
        Line(dc, xTicks, y, xTicks + (bMajor ? 5 : 3), y, 1.0, bMajor ? CLR_CAPTION : RGB(52, 60, 72));
        if (!bMajor)
            continue;
        CString str;
        if (v == 0)
            str = "OFF";
        else
            str.Format("%d", v / nUnitsPerDb - 60);
        // The number ends 2 pixels left of the ticks and is 10 pixels high, centred on the tick's
        // row.
        Label(dc, str, 0, y - 5, xTicks - 2, 10, 7.5, false, CLR_CAPTION, 2);
    }
}

void PaintSpeakerIcon(CDC& dc, int cx, int cy, int nKind, int nLook)
{
    // nLook is 0 for normal, 1 for hover and 2 for lit. Lit and hover both take the bright text
    // colour.
    const bool bLit = nLook == 2;
    const BoxStyle face{bLit ? RGB(0, 120, 150) : nLook == 1 ? CLR_FACE_HOVER_TOP : CLR_FACE_TOP,
                        bLit ? RGB(0, 84, 108) : nLook == 1 ? CLR_FACE_HOVER_BOTTOM : CLR_FACE_BOTTOM,
                        bLit ? CLR_ACCENT : CLR_FACE_BORDER, 1.0, 4.0, 40};
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1, face);
    const COLORREF clr = bLit || nLook == 1 ? CLR_TEXT_HOVER : CLR_TEXT;
    // Kinds at ICON_SUB and above are subwoofers. Only kinds below ICON_SUB index s_sizes, which
    // has exactly ICON_SUB entries.
    const bool bSub = nKind >= ICON_SUB;
    // Cone size: tweeter, mid, woofer.
    static const int s_sizes[ICON_SUB] = {0, 1, 2, 0, 1, 2, 0, 2};
    const int nSize = bSub ? 2 : s_sizes[nKind];
    // The radius grows with cone size. At cy = 40, a tweeter gets 7.2, a woofer 13.6 and a sub
    // 14.4. A sub is centred; other cones sit at 34% of the width, leaving room for their letter
    // from 56%.
    const double r = bSub ? cy * 0.36 : cy * (0.18 + 0.08 * nSize);
    const double xc = bSub ? cx / 2.0 : cx * 0.34;
    Ring(dc, xc, cy / 2.0, r, 1.4, clr);
    Disc(dc, xc, cy / 2.0, r * 0.35, clr);
    // ICON_SUB_L gets "L" and every other sub kind above ICON_SUB gets "R", in the right 12
    // pixels. Plain ICON_SUB gets no letter.
    if (bSub && nKind != ICON_SUB) {
        Label(dc, nKind == ICON_SUB_L ? "L" : "R", cx - 12, 0, 10, cy, 8.0, true, clr);
    } else if (!bSub) {
        static const LPCTSTR s_marks[3] = {"T", "M", "W"};
        Label(dc, s_marks[nSize], cx * 0.56, 0, cx * 0.4, cy, 8.5, true, clr);
    }
}

void RegisterFaders()
{
    // Input and master faders share one size, while output faders use the shorter strip height.
    const CRect rcFader = LevelDelayRect({0, 0, LD_FADER_CX, LD_FADER_CY});
    const CRect rcStripFader = LevelDelayRect({0, 0, LD_FADER_CX, LD_STRIP_FADER_CY});
    // The master scale runs 0..66 at 1 unit per dB, and input and output scales run 0..600 at 10
    // units per dB. SetUpFader takes its ranges from the numeric fields, so the ticks line up only
    // while those ranges equal these numbers.
    AfxRegisterBitmap(IDB_LD_MASTER_CHANNEL, rcFader.Width(), rcFader.Height(),
                      [](CDC& dc, int cx, int cy) { PaintChannel(dc, cx, cy, 66, 20, 1); });
    AfxRegisterBitmap(IDB_LD_INPUT_CHANNEL, rcFader.Width(), rcFader.Height(),
                      [](CDC& dc, int cx, int cy) { PaintChannel(dc, cx, cy, 600, 200, 10); });
    AfxRegisterBitmap(IDB_LD_OUTPUT_CHANNEL, rcStripFader.Width(), rcStripFader.Height(),
                      [](CDC& dc, int cx, int cy) { PaintChannel(dc, cx, cy, 600, 200, 10); });
    // There are two thumbs, a normal one and an active one, which SetUpFader hands to every fader.
    for (bool bActive : {false, true})
        AfxRegisterBitmap(bActive ? IDB_LD_THUMB_ACTIVE : IDB_LD_THUMB, LD_THUMB_CX, LD_THUMB_CY,
                          [bActive](CDC& dc, int cx, int cy) { PaintLevelThumb(dc, cx, cy, bActive); });
}

// Six faces from first on: released normal, hover, down, pressed the same.
void RegisterWordFaces(UINT nFirst, const LdRect& size, Glyph glyph, LPCTSTR lpszReleased, LPCTSTR lpszPressed)
{
    // The faces take IDs nFirst to nFirst+5, in the order that SetBitmaps receives its six
    // bitmaps. Faces 0-2 show the released word and faces 3-5 the pressed word. The word is
    // captured as a CString, so the painter holds its own copy of the text.
    const CRect rc = LevelDelayRect(size);
    const FaceLook looks[6] = {FACE_PLAIN, FACE_HOVER, FACE_LIT, FACE_LIT, FACE_LIT_HOVER, FACE_LIT};
    for (UINT i = 0; i < 6; ++i)
        AfxRegisterBitmap(nFirst + i, rc.Width(), rc.Height(),
                          [glyph, word = CString(i < 3 ? lpszReleased : lpszPressed), look = looks[i]](
                              CDC& dc, int cx, int cy) { PaintWordFace(dc, cx, cy, glyph, word, look, false); });
}

void RegisterButtons()
{
    const CRect rcToggle = LevelDelayRect({0, 0, LD_TOGGLE_CX, LD_TOGGLE_CY});
    // Off: the speaker crossed out; on: plain, lit while held.
    const struct {
        // Entries 0-5 follow the six-face order: released faces muted except while held down, and
        // pressed faces plain except the down face. Entries 6 and 7 set bDim, one muted and one
        // plain.
        bool bMuted, bHover, bDim;
    } onLooks[8] = {{true, false, false}, {true, true, false}, {false, false, false}, {false, false, false},
                    {false, true, false}, {true, false, false}, {true, false, true}, {false, false, true}};
    for (UINT i = 0; i < 8; ++i)
        AfxRegisterBitmap(IDB_LD_ON_FIRST + i, rcToggle.Width(), rcToggle.Height(), [l = onLooks[i]](CDC& dc, int cx, int cy) {
            PaintMuteFace(dc, cx, cy, l.bMuted, l.bHover, l.bDim);
        });
    const LdRect toggle{0, 0, LD_TOGGLE_CX, LD_TOGGLE_CY};
    RegisterWordFaces(IDB_LD_PHASE_FIRST, toggle, GLYPH_PHASE, "0°", "180°");
    RegisterWordFaces(IDB_LD_PHASE_ZH_FIRST, toggle, GLYPH_NONE, "正相", "反相");
    // IDs 6 and 7 after each phase set are flat 0° and 180° faces with the phase glyph. The page
    // uses them as the phase buttons' disabled bitmaps. The Chinese set gets the same words and
    // glyph here.
    for (UINT nBase : {IDB_LD_PHASE_FIRST, IDB_LD_PHASE_ZH_FIRST})
        for (UINT i = 0; i < 2; ++i)
            AfxRegisterBitmap(nBase + 6 + i, rcToggle.Width(), rcToggle.Height(), [i](CDC& dc, int cx, int cy) {
                PaintWordFace(dc, cx, cy, GLYPH_PHASE, i ? "180°" : "0°", FACE_PLAIN, true);
            });
    // It is 14 units high, matching the master ON button in the template.
    const LdRect master{0, 0, LD_FADER_CX, 14};
    RegisterWordFaces(IDB_LD_MASTER_ON_FIRST, master, GLYPH_NONE, "OFF", "ON");
    RegisterWordFaces(IDB_LD_MASTER_ON_ZH_FIRST, master, GLYPH_NONE, "关", "开");

    // Each unit button has three faces at ID first + 3*u + s. SetLanguageSkin repeats the lit face
    // for all pressed states.
    const LPCTSTR units[2][3] = {{"ms", "cm", "inch"}, {"毫秒", "厘米", "英寸"}};
    const FaceLook unitLooks[3] = {FACE_PLAIN, FACE_HOVER, FACE_LIT};
    for (int z = 0; z < 2; ++z)
        for (UINT u = 0; u < 3; ++u)
            for (UINT s = 0; s < 3; ++s) {
                // Each unit button takes its own rectangle from LD_UNIT_BUTTON, so the three may
                // differ in size.
                const CRect rc = LevelDelayRect(LD_UNIT_BUTTON[u]);
                AfxRegisterBitmap((z ? IDB_LD_UNIT_ZH_FIRST : IDB_LD_UNIT_FIRST) + 3 * u + s, rc.Width(), rc.Height(),
                                  [w = units[z][u], l = unitLooks[s]](CDC& dc, int cx, int cy) {
                                      PaintWordFace(dc, cx, cy, GLYPH_NONE, w, l, false);
                                  });
            }

    const LPCTSTR inputs[2][6] = {{"OPTICAL", "HI-LEVEL", "BT", "AUX1", "AUX2", "AUX3"},
                                  {"光纤", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3"}};
    const CRect rcSelect = LevelDelayRect({0, 0, LD_SELECT_CX, LD_SELECT_CY});
    const FaceLook selectLooks[3] = {FACE_PLAIN, FACE_HOVER, FACE_LIT};
    // Each input button has four faces at ID first + 4*i + s. For example, input 2 with s = 3 is
    // first + 11. Face 3 is the mixer face, which UpdateInputButtonsLook uses for the pressed
    // states in mixer mode. selectLooks[s] is read only for s < 3.
    for (int z = 0; z < 2; ++z)
        for (UINT i = 0; i < 6; ++i)
            for (UINT s = 0; s < 4; ++s)
                AfxRegisterBitmap((z ? IDB_LD_SELECT_ZH_FIRST : IDB_LD_SELECT_FIRST) + 4 * i + s, rcSelect.Width(),
                                  rcSelect.Height(), [w = inputs[z][i], s, selectLooks](CDC& dc, int cx, int cy) {
                                      // The mixer look: the chosen input lit with a mixer mark.
                                      PaintWordFace(dc, cx, cy, s == 3 ? GLYPH_CHAIN : GLYPH_NONE, w,
                                                    s == 3 ? FACE_LIT_HOVER : selectLooks[s], false);
                                  });

    // There is one picture per speaker type and language, at ID first + t. The page indexes it
    // with GetOutputSpeakerType, so every type it returns must be below SPEAKER_TYPE_COUNT. Type 0
    // shows its own no-speaker text in the dim colour; others show the short name in the accent
    // colour.
    const CRect rcType = LevelDelayRect({0, 0, LD_STRIP_CX, LD_TYPE_CY});
    for (int z = 0; z < 2; ++z)
        for (int t = 0; t < SPEAKER_TYPE_COUNT; ++t)
            AfxRegisterBitmap((z ? IDB_LD_TYPE_ZH_FIRST : IDB_LD_TYPE_FIRST) + static_cast<UINT>(t), rcType.Width(),
                              rcType.Height(), [t, z](CDC& dc, int cx, int cy) {
                                  FaceBackdrop(dc, cx, cy);
                                  const char* name = t == 0 ? (z ? "无喇叭" : "No speaker") : SpeakerTypeShortName(t, z);
                                  Label(dc, name, 0, 0, cx, cy, z ? 10.0 : 8.5, false, t ? CLR_ACCENT : CLR_TEXT_DIM);
                              });
    // The placeholder shows an inset box, a ring crossed by a line, and a dash below. It is the
    // face of the disabled button that stands in a strip whose output has no speaker.
    const CRect rcPlaceholder = LevelDelayRect({0, 0, LD_STRIP_CX, LD_PLACEHOLDER_CY});
    AfxRegisterBitmap(IDB_LD_PLACEHOLDER, rcPlaceholder.Width(), rcPlaceholder.Height(), [](CDC& dc, int cx, int cy) {
        FaceBackdrop(dc, cx, cy);
        RoundBox(dc, 6.5, 6.5, cx - 13, cy - 13, BoxStyle{RGB(24, 28, 35), RGB(24, 28, 35), RGB(48, 55, 66), 1.0, 4.0});
        Ring(dc, cx / 2.0, cy / 2.0 - 8, 11, 1.4, CLR_TEXT_DIM, 120);
        Line(dc, cx / 2.0 - 9, cy / 2.0 + 1, cx / 2.0 + 9, cy / 2.0 - 17, 1.4, CLR_TEXT_DIM, 120);
        Label(dc, "—", 0, cy / 2.0 + 8, cx, 16, 10.0, true, CLR_TEXT_DIM);
    });
    // It is sized from LD_LINKED_PICTURE, the rectangle where the template puts the linked
    // picture.
    const CRect rcLinked = LevelDelayRect(LD_LINKED_PICTURE);
    AfxRegisterBitmap(IDB_LD_LINKED, rcLinked.Width(), rcLinked.Height(), [](CDC& dc, int cx, int cy) {
        PaintWordFace(dc, cx, cy, GLYPH_CHAIN, "LINKED", FACE_LIT, false);
    });

    const CRect rcField = LevelDelayRect({0, 0, LD_FIELD_CX, LD_FIELD_CY});
    // Four zone faces for a value field. k = 0 highlights nothing; k = 1 highlights the left
    // chevron and the left third; k = 2 only the middle third; k = 3 the right chevron and the
    // right third. At cx = 60, k = 2 fills x 20..40 of the bottom 2 rows.
    for (UINT k = 0; k < 4; ++k)
        AfxRegisterBitmap(IDB_LD_STEP_ZONES + k, rcField.Width(), rcField.Height(), [k](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, CLR_WELL);
            Chevron(dc, 6, cy / 2.0, 3.0, k == 1 ? CLR_ACCENT : CLR_TEXT_DIM);
            Chevron(dc, cx - 6, cy / 2.0, 3.0, k == 3 ? CLR_ACCENT : CLR_TEXT_DIM);
            if (k > 0)
                dc.FillSolidRect(k == 1 ? 0 : k == 2 ? cx / 3 : 2 * cx / 3, cy - 2, cx / 3, 2, CLR_ACCENT);
        });
}

void RegisterMapFaces()
{
    const CRect rcPosition = LevelDelayRect({0, 0, LD_POSITION_CX, LD_POSITION_CY});
    // Each icon kind has three looks at ID first + 3*kind + look, matching nLook 0..2 in
    // PaintSpeakerIcon.
    for (int nKind = 0; nKind < ICON_KINDS; ++nKind)
        for (int nLook = 0; nLook < 3; ++nLook)
            AfxRegisterPngPainter(IDB_LD_POSITION_FIRST + static_cast<UINT>(3 * nKind + nLook), rcPosition.Width(),
                                  rcPosition.Height(),
                                  [nKind, nLook](CDC& dc, int cx, int cy) { PaintSpeakerIcon(dc, cx, cy, nKind, nLook); });
    const CRect rcLink = LevelDelayRect({0, 0, LD_LINK_CX, LD_LINK_CY});
    // The link faces use the same six-face order as RegisterWordFaces, with the chain glyph drawn
    // in the text colour of each look.
    const FaceLook looks[6] = {FACE_PLAIN, FACE_HOVER, FACE_LIT, FACE_LIT, FACE_LIT_HOVER, FACE_LIT};
    for (UINT i = 0; i < 6; ++i)
        AfxRegisterPngPainter(IDB_LD_LINK_FIRST + i, rcLink.Width(), rcLink.Height(), [look = looks[i]](CDC& dc, int cx, int cy) {
            Face(dc, cx, cy, look);
            ChainGlyph(dc, cx / 2.0, cy / 2.0, FaceTextColor(look));
        });
}

}  // namespace

void RegisterLevelDelaySkins()
{
    // Both languages' backgrounds are registered at LevelDelayBackSize. The page loads both at
    // start-up and picks one by language at each paint.
    for (bool bChinese : {false, true})
        AfxRegisterBitmap(bChinese ? IDB_LD_BACK_ZH : IDB_LD_BACK, LevelDelayBackSize().cx, LevelDelayBackSize().cy,
                          [bChinese](CDC& dc, int cx, int cy) { PaintBackground(dc, cx, cy, bChinese ? TEXTS_ZH : TEXTS_EN); });
    RegisterFaders();
    RegisterButtons();
    RegisterMapFaces();
}
