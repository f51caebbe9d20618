// The pictures of the master level strip, the delay-unit selector and the
// distance panel's buttons and marks, in the main window's palette.

#include "pages/PanelSkins.h"

#include "controls/BitmapSlider.h"
#include "controls/SkinPainters.h"
#include "output/GainDlg.h"
#include "output/PanelLayout.h"
#include "output/PanelSkinIds.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Resources.h"

#include <algorithm>
#include <cmath>

namespace skin {

namespace {

// Colours of a mute face while muted: a dark red body, whose border turns to CLR_LED_OFF on hover.
constexpr COLORREF CLR_MUTED_TOP = RGB(104, 38, 36);
constexpr COLORREF CLR_MUTED_BOTTOM = RGB(70, 26, 26);
constexpr COLORREF CLR_MUTED_BORDER = RGB(150, 56, 50);

// Converts a layout rect from PanelLayout.h into pixels of the panels' font.
CRect PanelRectOf(const DluRect& r)
{
    return PanelRect(r.x, r.y, r.cx, r.cy);
}

// A raised face on the panel, with the accent line of a hovered button.
void PanelFace(CDC& dc, int cx, int cy, const BoxStyle& style, bool bAccentLine)
{
    // The face is filled with the panel colour first, so its rounded corners blend with the card
    // the control sits on.
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    RoundBox(dc, 0, 0, cx, cy, style);
    if (bAccentLine) {
        // The accent line is 1.2 px tall, inset 5 px on each side and 2.5 px above the bottom
        // edge.
        BoxStyle line{CLR_ACCENT, CLR_ACCENT, CLR_ACCENT, 0.0, 1.0, 0, 150};
        RoundBox(dc, 5, cy - 2.5, cx - 10, 1.2, line);
    }
}

// A label shrunk until it keeps clear of the face's sides.
void LabelledFace(CDC& dc, int cx, int cy, LPCTSTR lpszLabel, bool bHover)
{
    PanelFace(dc, cx, cy, FaceStyle(bHover), bHover);
    // Starts at 11 px and shrinks by 0.5 while the label is wider than the face less 5 px a side.
    // It stops at 9 px even if the label still does not fit. A 62 px car button leaves 52 px for
    // "Berechnen".
    double dPixels = 11.0;
    while (dPixels > 9.0 && LabelWidth(dc, lpszLabel, dPixels, true) > cx - 10)
        dPixels -= 0.5;
    Label(dc, lpszLabel, 0, 0, cx, cy - 1, dPixels, true, bHover ? CLR_TEXT_HOVER : CLR_TEXT);
}

// A circular arc as short segments, angles in degrees, 0 to the right,
// counted clockwise on the screen.
void Arc(CDC& dc, double x, double y, double r, double a0, double a1, double dWidth, COLORREF clr)
{
    // Draws eight straight segments. For the mute face's -45..45 sweep each spans 11.25°. Screen y
    // grows downward, so positive angles turn clockwise.
    constexpr double PI = 3.14159265358979;
    constexpr int STEPS = 8;
    for (int i = 0; i < STEPS; ++i) {
        const double t0 = (a0 + (a1 - a0) * i / STEPS) * PI / 180;
        const double t1 = (a0 + (a1 - a0) * (i + 1) / STEPS) * PI / 180;
        Line(dc, x + r * std::cos(t0), y + r * std::sin(t0), x + r * std::cos(t1), y + r * std::sin(t1), dWidth, clr);
    }
}

// A loudspeaker facing right, its magnet's left edge at x, centred on y.
void Speaker(CDC& dc, double x, double y, COLORREF clr)
{
    // The magnet is a 3 by 5 box centred on y. The cone is nine vertical lines from x+3 to x+7,
    // each 0.75 px taller per pixel out, so the mouth spans y-5.5 to y+5.5.
    RoundBox(dc, x, y - 2.5, 3, 5, BoxStyle{clr, clr, clr, 0.0, 0.6});
    for (double dx = 0; dx <= 4.0; dx += 0.5)
        Line(dc, x + 3 + dx, y - 2.5 - dx * 0.75, x + 3 + dx, y + 2.5 + dx * 0.75, 0.8, clr);
}

void PaintMuteFace(CDC& dc, int cx, int cy, bool bMuted, bool bHover)
{
    if (bMuted)
        PanelFace(dc, cx, cy,
                  BoxStyle{CLR_MUTED_TOP, CLR_MUTED_BOTTOM, bHover ? CLR_LED_OFF : CLR_MUTED_BORDER, 1.0, 3.5, 30},
                  false);
    else
        PanelFace(dc, cx, cy, FaceStyle(bHover), bHover);
    // x is 7 px left of centre, so the drawing sits about centred. The speaker plus cross reaches
    // x+15, and the arcs reach x+14.5. For the 66 px master face, x is 26.
    const double x = cx / 2.0 - 7, y = cy / 2.0 - 0.5;
    if (bMuted) {
        const COLORREF clr = bHover ? CLR_TEXT_HOVER : RGB(255, 206, 200);
        Speaker(dc, x, y, clr);
        // The muted face has a cross right of the cone in the LED-off colour and no sound waves.
        Line(dc, x + 10, y - 3, x + 15, y + 3, 1.4, CLR_LED_OFF);
        Line(dc, x + 15, y - 3, x + 10, y + 3, 1.4, CLR_LED_OFF);
        return;
    }
    const COLORREF clr = bHover ? CLR_TEXT_HOVER : CLR_TEXT;
    Speaker(dc, x, y, clr);
    // The unmuted face has two arcs right of the cone for sound waves. The outer arc is dimmer
    // unless the face is hovered.
    Arc(dc, x + 8, y, 3.5, -45, 45, 1.2, bHover ? CLR_ACCENT : clr);
    Arc(dc, x + 8, y, 6.5, -45, 45, 1.2, bHover ? CLR_ACCENT : CLR_TEXT_DIM);
}

void PaintUnitField(CDC& dc, int cx, int cy, bool bHover)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    // The face is a well with a divider 17.5 px from the right and a chevron 9 px from the right,
    // and no text. On the 72 px master unit face they land at 54.5 and 63.
    RoundBox(dc, 0, 0, cx, cy, BoxStyle{CLR_WELL, CLR_WELL, bHover ? CLR_ACCENT : CLR_WELL_BORDER, 1.0, 3.0});
    Line(dc, cx - 17.5, 4, cx - 17.5, cy - 4, 1.0, CLR_WELL_BORDER);
    Chevron(dc, cx - 9, cy / 2.0, 3.0, bHover ? CLR_ACCENT : CLR_TEXT);
}

// The master slider's channel: a dB scale beside the groove the thumb
// runs in, each mark where the slider puts the thumb for that level.
void PaintMasterChannel(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    SliderTrack track;
    // The track spans the bitmap's height with margins 6 and 4, a thumb SKIN_LEVEL_THUMB_CY tall,
    // and positions 0..MASTER_LEVEL_MAX.
    track.nChannel = cy;
    track.nThumb = SKIN_LEVEL_THUMB_CY;
    track.nMarginStart = 6;
    track.nMarginEnd = 4;
    track.nMax = MASTER_LEVEL_MAX;
    // The groove is centred on the thumb, whose left edge is 33 px in: 33 + 24/2 = 45. It runs 2
    // px past the track's start and end.
    const double xGroove = 33 + SKIN_LEVEL_THUMB_CX / 2.0;
    RoundBox(dc, xGroove - 2, track.Start() - 2, 4, track.End() - track.Start() + 4,
             BoxStyle{CLR_WELL, CLR_WELL, CLR_WELL_BORDER, 1.0, 2.0});
    // Levels step 1 dB with 60 as 0 dB, so level 50 reads -10 and 66 reads +6. Level 0 is labelled
    // minus infinity.
    const struct {
        int nLevel;
        LPCTSTR lpszText;
    } marks[] = {{66, "+6"}, {60, "0"}, {50, "-10"}, {40, "-20"}, {30, "-30"},
                 {20, "-40"}, {10, "-50"}, {0, "-\u221E"}};
    for (const auto& m : marks) {
        // The slider position is MASTER_LEVEL_MAX minus the level, so the highest level sits at
        // position 0. The added 0.5 centres each 1 px line on its pixel row.
        const double y = track.PositionToPixel(MASTER_LEVEL_MAX - m.nLevel) + 0.5;
        // Only the 0 dB mark is accented, and only its label is bold.
        const bool bZero = m.nLevel == 60;
        Line(dc, 27, y, 31, y, 1.0, bZero ? CLR_ACCENT : CLR_TEXT_DIM);
        Label(dc, m.lpszText, 0, y - 6, 25, 12, 8.5, bZero, bZero ? CLR_TEXT : CLR_TEXT_DIM, 2);
    }
}

void PaintMasterBack(CDC& dc, int cx, int cy, LPCTSTR lpszTitle)
{
    PanelCard(dc, cx, cy, lpszTitle);
    // The well sits under the master edit at MASTER_EDIT, converted to pixels.
    EditWell(dc, PanelRectOf(MASTER_EDIT));
}

void PaintSelectorBack(CDC& dc, int cx, int cy)
{
    // The selector has no card: a body-coloured fill and one rounded well across its whole size,
    // which the three buttons sit in.
    dc.FillSolidRect(0, 0, cx, cy, CLR_BODY_TOP);
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1, BoxStyle{CLR_WELL, CLR_WELL, CLR_PANEL_BORDER, 1.0, 4.0});
}

// A segment of the selector; the pressed face is also the chosen one.
void PaintUnitButton(CDC& dc, int cx, int cy, LPCTSTR lpszLabel, int nLook)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_WELL);
    // nLook is 0 for normal, 1 for hover and 2 for pressed, the order RegisterUnitButtons uses.
    // Pressed also serves as the checked face, drawn in accent blue.
    const bool bChosen = nLook == 2;
    BoxStyle style = bChosen ? BoxStyle{RGB(0, 120, 152), RGB(0, 88, 114), CLR_ACCENT, 1.0, 3.0, 50}
                             : FaceStyle(nLook == 1);
    // The radius is set to 3 for every look, so the normal, hover and chosen faces share one
    // outline.
    style.dRadius = 3.0;
    RoundBox(dc, 0, 0, cx, cy, style);
    Label(dc, lpszLabel, 0, 0, cx, cy - 1, 11.0, true, bChosen || nLook == 1 ? CLR_TEXT_HOVER : CLR_TEXT_DIM);
}

// A speaker place on the car: a cone seen from above, lit when highlighted.
void PaintSpeakerMark(CDC& dc, int cx, int cy, bool bLit)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_WELL);
    const double x = cx / 2.0, y = cy / 2.0;
    // The lit mark is a glow, an accent disc, a white ring and a white centre. The plain mark is a
    // grey disc with two dim rings.
    if (bLit) {
        Glow(dc, x, y, 7.0, CLR_ACCENT, 170);
        Disc(dc, x, y, 5.0, CLR_ACCENT);
        Ring(dc, x, y, 2.6, 1.0, RGB(255, 255, 255), 200);
        Disc(dc, x, y, 1.2, RGB(255, 255, 255));
        return;
    }
    Disc(dc, x, y, 5.0, RGB(44, 50, 60));
    Ring(dc, x, y, 5.0, 1.0, CLR_TEXT_DIM);
    Ring(dc, x, y, 2.5, 1.0, CLR_TEXT_DIM, 160);
}

struct UnitLabels {
    LPCTSTR ms, cm, inch;
};

// Each call registers nine bitmaps: normal, hover and down for each of ms, cm and inch. Labels are
// captured as pointers; both callers pass string literals.
void RegisterUnitButtons(const UnitFaceIds& ms, const UnitFaceIds& cm, const UnitFaceIds& inch,
                         const UnitLabels& labels)
{
    const std::pair<const UnitFaceIds*, LPCTSTR> buttons[] = {{&ms, labels.ms}, {&cm, labels.cm},
                                                              {&inch, labels.inch}};
    for (const auto& [ids, label] : buttons) {
        const UINT faces[] = {ids->normal, ids->hover, ids->down};
        for (int nLook = 0; nLook < 3; ++nLook) {
            AfxRegisterBitmap(faces[nLook], SKIN_UNIT_BUTTON_CX, SKIN_UNIT_BUTTON_CY,
                              [label, nLook](CDC& dc, int cx, int cy) { PaintUnitButton(dc, cx, cy, label, nLook); });
        }
    }
}

void RegisterCarButton(UINT nNormal, UINT nHover, LPCTSTR lpszLabel)
{
    for (bool bHover : {false, true}) {
        AfxRegisterBitmap(bHover ? nHover : nNormal, SKIN_CAR_BUTTON_CX, SKIN_CAR_BUTTON_CY,
                          [lpszLabel, bHover](CDC& dc, int cx, int cy) {
                              LabelledFace(dc, cx, cy, lpszLabel, bHover);
                          });
    }
}

}  // namespace

}  // namespace skin

void RegisterPanelSkins()
{
    using namespace skin;
    // Registers a master background titled in Chinese and one titled in English.
    for (bool bChinese : {false, true}) {
        AfxRegisterBitmap(bChinese ? IDB_MASTER_BACK_ZH : IDB_MASTER_BACK, SKIN_MASTER_CX, SKIN_MASTER_CY,
                          [bChinese](CDC& dc, int cx, int cy) {
                              PaintMasterBack(dc, cx, cy, bChinese ? "总音量" : "MASTER");
                          });
    }
    // The unit field and the level thumb each get a plain face and a hover/active face.
    for (bool bHover : {false, true}) {
        AfxRegisterBitmap(bHover ? IDB_MASTER_UNIT_HOVER : IDB_MASTER_UNIT, SKIN_MASTER_UNIT_CX, SKIN_MASTER_UNIT_CY,
                          [bHover](CDC& dc, int cx, int cy) { PaintUnitField(dc, cx, cy, bHover); });
        AfxRegisterBitmap(bHover ? IDB_LEVEL_THUMB_ACTIVE : IDB_LEVEL_THUMB, SKIN_LEVEL_THUMB_CX, SKIN_LEVEL_THUMB_CY,
                          [bHover](CDC& dc, int cx, int cy) { PaintLevelThumb(dc, cx, cy, bHover); });
    }
    const struct {
        UINT nID;
        bool bMuted, bHover;
    } mutes[] = {{IDB_MASTER_ON, false, false},
                 {IDB_MASTER_ON_HOVER, false, true},
                 {IDB_MASTER_MUTED, true, false},
                 {IDB_MASTER_MUTED_HOVER, true, true}};
    // Registers four mute faces, on and muted, each plain and hovered, shared by every language.
    for (const auto& m : mutes) {
        AfxRegisterBitmap(m.nID, SKIN_MASTER_MUTE_CX, SKIN_MASTER_MUTE_CY,
                          [m](CDC& dc, int cx, int cy) { PaintMuteFace(dc, cx, cy, m.bMuted, m.bHover); });
    }
    // The channel painter takes no extra argument, so it is passed directly.
    AfxRegisterBitmap(IDB_MASTER_SLIDER, SKIN_MASTER_SLIDER_CX, SKIN_MASTER_SLIDER_CY, PaintMasterChannel);

    AfxRegisterBitmap(IDB_UNIT_SELECTOR_BACK, SKIN_UNIT_SELECTOR_CX, SKIN_UNIT_SELECTOR_CY, PaintSelectorBack);
    // Registers eighteen unit-button bitmaps: for each language set, ms, cm and inch in three
    // looks.
    RegisterUnitButtons(IDB_UNIT_MS_ZH, IDB_UNIT_CM_ZH, IDB_UNIT_INCH_ZH, {"毫秒", "厘米", "英寸"});
    RegisterUnitButtons(IDB_UNIT_MS, IDB_UNIT_CM, IDB_UNIT_INCH, {"ms", "cm", "inch"});

    const std::pair<UINT, int> cars[] = {{IDB_CAR_BACK_EN, LANG_EN}, {IDB_CAR_BACK_ZH, LANG_ZH},
                                         {IDB_CAR_BACK_DE, LANG_DE}};
    // One car picture per language, painted by PaintCarPanel with that language's code.
    for (const auto& [nID, nLanguage] : cars) {
        AfxRegisterBitmap(nID, SKIN_CAR_CX, SKIN_CAR_CY,
                          [nLanguage](CDC& dc, int cx, int cy) { PaintCarPanel(dc, cx, cy, nLanguage); });
    }
    for (bool bLit : {false, true}) {
        AfxRegisterBitmap(bLit ? IDB_SPEAKER_MARK_LIT : IDB_SPEAKER_MARK, SKIN_SPEAKER_MARK_CX, SKIN_SPEAKER_MARK_CY,
                          [bLit](CDC& dc, int cx, int cy) { PaintSpeakerMark(dc, cx, cy, bLit); });
    }
    // Reset has one Chinese and one non-Chinese face pair. Calculate has Chinese, German and
    // English pairs.
    RegisterCarButton(IDB_RESET_ZH, IDB_RESET_HOVER_ZH, "复位");
    RegisterCarButton(IDB_RESET, IDB_RESET_HOVER, "Reset");
    RegisterCarButton(IDB_CALCULATE_ZH, IDB_CALCULATE_HOVER_ZH, "计算");
    RegisterCarButton(IDB_CALCULATE_DE, IDB_CALCULATE_HOVER_DE, "Berechnen");
    RegisterCarButton(IDB_CALCULATE_EN, IDB_CALCULATE_HOVER_EN, "Calculate");
}
