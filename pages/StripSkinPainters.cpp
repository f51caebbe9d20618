/*
 * Paints the strip and pair-panel faces into bitmaps of a given size. Each Paint function first
 * fills the whole bitmap with the panel colour through FaceBackdrop, then draws a rounded face,
 * either from Face or from its own BoxStyle, and then a glyph or a word on top. Face turns a
 * FaceLook and a dim flag into box colours, and FaceTextColor gives the matching text colour, so a
 * face and its word dim together. Polylines and arcs go through GDI+ with anti-aliasing on the
 * DC's handle. FaderScale uses a SliderTrack over 0..600 to place its ticks.
 */
#include "pages/StripSkinPainters.h"

#include "controls/BitmapSlider.h"
#include "controls/SkinPainters.h"
#include "pages/PanelSkins.h"
#include "pages/StripResources.h"
#include "platform/gui/Dc.h"
#include "platform/gui/GdiPlus.h"

#include <cmath>
#include <vector>

namespace stripskin {

using namespace skin;

namespace {

// CLR_CAPTION is used for captions and for major scale ticks and labels; CLR_HAIRLINE is used for
// hairlines and minor ticks.
constexpr COLORREF CLR_CAPTION = RGB(112, 122, 136);
constexpr COLORREF CLR_HAIRLINE = RGB(42, 49, 59);

// COLORREF carries no alpha, so the alpha is passed separately and defaults to opaque.
Gdiplus::Color ColorOf(COLORREF clr, int nAlpha = 255)
{
    return Gdiplus::Color(static_cast<BYTE>(nAlpha), GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

void Polyline(CDC& dc, const std::vector<Gdiplus::PointF>& points, double dWidth, COLORREF clr)
{
    // Each call builds a Graphics on the DC's handle with anti-aliasing and draws the points as
    // connected segments.
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(ColorOf(clr), static_cast<Gdiplus::REAL>(dWidth));
    g.DrawLines(&pen, points.data(), static_cast<Gdiplus::INT>(points.size()));
}

// An arc of a circle as a polyline, angles in degrees (0 = right, clockwise
// as y grows downwards).
void Arc(CDC& dc, double x, double y, double r, double dFrom, double dTo, double dWidth, COLORREF clr)
{
    std::vector<Gdiplus::PointF> points;
    constexpr int STEPS = 12;
    for (int i = 0; i <= STEPS; ++i) {
        // There are 12 equal steps from dFrom to dTo, which gives 13 points; for -45 to 45 this
        // puts a point every 7.5 degrees.
        const double a = (dFrom + (dTo - dFrom) * i / STEPS) * M_PI / 180.0;
        points.emplace_back(static_cast<Gdiplus::REAL>(x + r * std::cos(a)), static_cast<Gdiplus::REAL>(y + r * std::sin(a)));
    }
    Polyline(dc, points, dWidth, clr);
}

} // namespace

void FaceBackdrop(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
}

void Caption(CDC& dc, LPCTSTR lpszText, double x, double y, double cx, double cy, int nAlign, double dPixels)
{
    Label(dc, lpszText, x, y, cx, cy, dPixels, true, CLR_CAPTION, nAlign);
}

void Hairline(CDC& dc, double x1, double y1, double x2, double y2)
{
    Line(dc, x1, y1, x2, y2, 1.0, CLR_HAIRLINE);
}

void Face(CDC& dc, int cx, int cy, FaceLook look, bool bDim)
{
    // FACE_LIT_HOVER counts as both lit and hovered.
    const bool bLit = look == FACE_LIT || look == FACE_LIT_HOVER;
    const bool bHover = look == FACE_HOVER || look == FACE_LIT_HOVER;
    // The order matters. The face starts plain. Lit replaces the whole style with a teal gradient
    // and the accent border, hover alone uses the hover gradient with the dim accent border, and
    // hover on a lit face only brightens its top colour.
    BoxStyle style{CLR_FACE_TOP, CLR_FACE_BOTTOM, CLR_FACE_BORDER, 1.0, 3.5, 26};
    if (bLit)
        style = BoxStyle{RGB(24, 92, 116), RGB(12, 60, 78), CLR_ACCENT, 1.0, 3.5, 40};
    if (bHover && !bLit)
        style = BoxStyle{CLR_FACE_HOVER_TOP, CLR_FACE_HOVER_BOTTOM, CLR_ACCENT_DIM, 1.0, 3.5, 40};
    if (bHover && bLit)
        style.clrTop = RGB(30, 112, 140);
    // Dimming comes last, so it applies to whichever look was chosen: the gradient is mixed with
    // CLR_PANEL at 0.45, the border with CLR_PANEL_BORDER at 0.5, and the sheen is dropped.
    if (bDim) {
        style.clrTop = Mix(style.clrTop, CLR_PANEL, 0.45);
        style.clrBottom = Mix(style.clrBottom, CLR_PANEL, 0.45);
        style.clrBorder = Mix(style.clrBorder, CLR_PANEL_BORDER, 0.5);
        style.nSheen = 0;
    }
    RoundBox(dc, 0, 0, cx, cy, style);
}

COLORREF FaceTextColor(FaceLook look, bool bDim)
{
    // Only FACE_PLAIN gets CLR_TEXT; hover, lit and lit-hover all use CLR_TEXT_HOVER.
    COLORREF clr = look == FACE_PLAIN ? CLR_TEXT : CLR_TEXT_HOVER;
    return bDim ? Mix(clr, CLR_PANEL, 0.35) : clr;
}

namespace {

void SpeakerGlyph(CDC& dc, double x, double y, bool bMuted, COLORREF clr)
{
    // Box and cone, then waves or a cross.
    const std::vector<Gdiplus::PointF> body = {{static_cast<Gdiplus::REAL>(x - 5), static_cast<Gdiplus::REAL>(y - 1.8)},
                                               {static_cast<Gdiplus::REAL>(x - 2.8), static_cast<Gdiplus::REAL>(y - 1.8)},
                                               {static_cast<Gdiplus::REAL>(x + 0.5), static_cast<Gdiplus::REAL>(y - 4.5)},
                                               {static_cast<Gdiplus::REAL>(x + 0.5), static_cast<Gdiplus::REAL>(y + 4.5)},
                                               {static_cast<Gdiplus::REAL>(x - 2.8), static_cast<Gdiplus::REAL>(y + 1.8)},
                                               {static_cast<Gdiplus::REAL>(x - 5), static_cast<Gdiplus::REAL>(y + 1.8)},
                                               {static_cast<Gdiplus::REAL>(x - 5), static_cast<Gdiplus::REAL>(y - 1.8)}};
    // The body spans x-5 to x+0.5, and its seventh point repeats the first, which closes the
    // outline.
    Polyline(dc, body, 1.2, clr);
    if (bMuted) {
        Line(dc, x + 2.5, y - 2.5, x + 6.5, y + 2.5, 1.3, clr);
        Line(dc, x + 2.5, y + 2.5, x + 6.5, y - 2.5, 1.3, clr);
    } else {
        // Both arcs are centred on the cone's mouth at x+0.5; the outer one, at radius 5.8, is
        // slightly wider at ±48 degrees and reaches about x+6.3, near the cross's x+6.5.
        Arc(dc, x + 0.5, y, 3.2, -45, 45, 1.1, clr);
        Arc(dc, x + 0.5, y, 5.8, -48, 48, 1.1, clr);
    }
}

void PhaseGlyph(CDC& dc, double x, double y, double r, COLORREF clr)
{
    Ring(dc, x, y, r, 1.1, clr);
    // The stroke runs from lower left to upper right and goes past the ring vertically, reaching
    // 1.1 radii from the centre.
    Line(dc, x - r * 0.9, y + r * 1.1, x + r * 0.9, y - r * 1.1, 1.1, clr);
}

} // namespace

void ChainGlyph(CDC& dc, double x, double y, COLORREF clr)
{
    // The two ellipses are centred 2.2 pixels either side of x, at the same y.
    Ellipse(dc, x - 2.2, y, 3.0, 2.0, 1.2, clr);
    Ellipse(dc, x + 2.2, y, 3.0, 2.0, 1.2, clr);
}

void PaintToggle(CDC& dc, int cx, int cy, bool bOn, bool bDim)
{
    FaceBackdrop(dc, cx, cy);
    Face(dc, cx, cy, bOn ? FACE_LIT : FACE_PLAIN, bDim);
    if (bOn) {
        // When dimmed, the glow drops from 120 to 70 and the centre dot is paler.
        Glow(dc, cx / 2.0, cy / 2.0, 5.0, CLR_ACCENT, bDim ? 70 : 120);
        Disc(dc, cx / 2.0, cy / 2.0, 2.2, bDim ? RGB(150, 200, 214) : RGB(200, 244, 255));
    } else {
        Disc(dc, cx / 2.0, cy / 2.0, 2.0, RGB(70, 79, 92));
    }
}

void PaintMuteFace(CDC& dc, int cx, int cy, bool bMuted, bool bHover, bool bDim)
{
    FaceBackdrop(dc, cx, cy);
    COLORREF clrGlyph = FaceTextColor(FACE_PLAIN, bDim);
    if (bMuted) {
        // The muted face does not come from Face. It is a red box, and hover brightens only its
        // top colour; dimming replaces the top and border with fixed colours instead of mixing
        // them.
        BoxStyle red{bHover ? RGB(128, 44, 40) : RGB(104, 34, 32), RGB(70, 22, 22), CLR_LED_OFF, 1.0, 3.5, 36};
        if (bDim) {
            red.clrTop = RGB(76, 34, 34);
            red.clrBorder = RGB(150, 64, 58);
        }
        RoundBox(dc, 0, 0, cx, cy, red);
        clrGlyph = bDim ? RGB(214, 170, 166) : RGB(255, 214, 210);
    } else {
        Face(dc, cx, cy, bHover ? FACE_HOVER : FACE_PLAIN, bDim);
    }
    SpeakerGlyph(dc, cx / 2.0 - 1, cy / 2.0, bMuted, clrGlyph);
}

void PaintWordFace(CDC& dc, int cx, int cy, Glyph glyph, LPCTSTR lpszWord, FaceLook look,
                   bool bDim)
{
    FaceBackdrop(dc, cx, cy);
    Face(dc, cx, cy, look, bDim);
    const COLORREF clr = FaceTextColor(look, bDim);
    // The word starts at 1, or at 15 when there is a glyph, and gets cx - xText - 2 pixels of
    // width. For WIDE_CX 44 with a glyph, that leaves 27 pixels.
    double xText = 1;
    if (glyph == GLYPH_PHASE)
        PhaseGlyph(dc, 9, cy / 2.0, 3.6, clr);
    if (glyph == GLYPH_CHAIN)
        ChainGlyph(dc, 8, cy / 2.0, clr);
    if (glyph != GLYPH_NONE)
        xText = 15;
    Label(dc, lpszWord, xText, 0, cx - xText - 2, cy, 9.0, true, clr);
}

void PaintBadgeFace(CDC& dc, int cx, int cy, LPCTSTR lpszWord, int nGroupNumber)
{
    FaceBackdrop(dc, cx, cy);
    Face(dc, cx, cy, FACE_LIT);
    // The pill is 15 pixels wide and sits 2 pixels in from the right and from the top and bottom.
    // The word runs from 2 to cx-18, one pixel short of the pill; for cx 44 the word is 24 wide
    // and the pill covers 27..42.
    constexpr double PILL_CX = 15;
    Label(dc, lpszWord, 2, 0, cx - PILL_CX - 5, cy, 8.5, true, FaceTextColor(FACE_LIT));
    BoxStyle pill{RGB(220, 246, 255), RGB(170, 226, 244), RGB(220, 246, 255), 0.0, 5.0};
    RoundBox(dc, cx - PILL_CX - 2, 2, PILL_CX, cy - 4, pill);
    CString str;
    str.Format("%d", nGroupNumber);
    // Group numbers of 10 and above drop to size 8.0 so that two digits fit the 15-pixel pill.
    Label(dc, str, cx - PILL_CX - 2, 0, PILL_CX, cy, nGroupNumber >= 10 ? 8.0 : 9.0, true, RGB(8, 60, 80));
}

void PaintFaderChannel(CDC& dc, int cx, int cy)
{
    FaceBackdrop(dc, cx, cy);
    BoxStyle slot{RGB(8, 10, 13), RGB(12, 14, 18), RGB(44, 51, 62), 1.0, 2.0};
    // The slot is 5 pixels wide, centred horizontally, and inset 3 pixels at the top and bottom.
    RoundBox(dc, cx / 2.0 - 2.5, 3, 5, cy - 6, slot);
}

void PaintDimThumb(CDC& dc, int cx, int cy, bool bActive)
{
    FaceBackdrop(dc, cx, cy);
    BoxStyle cap{RGB(62, 69, 80), RGB(40, 45, 54), bActive ? CLR_ACCENT_DIM : RGB(78, 86, 98), 1.0, 2.5};
    RoundBox(dc, 0.5, 0.5, cx - 1.0, cy - 1.0, cap);
    Line(dc, 4, cy / 2.0, cx - 4, cy / 2.0, 1.4, RGB(150, 156, 166));
}

void FaderScale(CDC& dc, const CRect& rcSlider, int nThumbCy, double xTicks)
{
    // The track takes the slider's height as its channel, with margins of 6 and 2 and a range of
    // 0..600, so ticks fall where PositionToPixel puts those positions.
    SliderTrack track;
    track.nChannel = rcSlider.Height();
    track.nThumb = nThumbCy;
    track.nMarginStart = 6;
    track.nMarginEnd = 2;
    track.nMin = 0;
    track.nMax = 600;
    for (int nLevel = 600; nLevel >= 0; nLevel -= 100) {
        // The position is 600 - nLevel, so level 600 sits at position 0 at the top. The labels are
        // nLevel/10 - 60: 600 gives 0, 400 gives -20, 0 gives -60. The major ticks are 600, 400,
        // 200 and 0, and the minor ticks are 500, 300 and 100.
        const double y = rcSlider.top + track.PositionToPixel(600 - nLevel) + 0.5;
        const bool bMajor = nLevel % 200 == 0;
        Line(dc, xTicks, y, xTicks + (bMajor ? 4 : 2.5), y, 1.0, bMajor ? CLR_CAPTION : CLR_HAIRLINE);
        if (bMajor) {
            CString str;
            str.Format("%d", nLevel / 10 - 60);
            // The label is 10 pixels tall, centred on the tick, and starts 7 pixels to its right.
            Label(dc, str, xTicks + 7, y - 5, 20, 10, 7.5, false, CLR_CAPTION, 0);
        }
    }
}

}  // namespace stripskin
