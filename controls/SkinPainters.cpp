/*
 * Drawing primitives for the skinned window. Coordinates come from dialog units via FormRect, and
 * the backdrop is a per-row colour function filled in runs. Rounded boxes and glows compute each
 * pixel's coverage into a GDI+ bitmap with alpha and composite it onto the DC. Discs, lines,
 * ellipses and labels are anti-aliased GDI+ calls, each with its own Graphics on the DC's handle.
 * Text arrives as UTF-8 and is widened before GDI+ draws it. ToggleSwitch combines these
 * primitives.
 */
#include "controls/SkinPainters.h"

#include "platform/gui/Dc.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GdiPlus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace skin {

namespace {

// Row of the form where the title strip's accent line sits, counted from
// the strip's bottom.
constexpr int STRIP_LINE_FROM_BOTTOM = 1;

// Decodes UTF-8 into wide characters. For the bytes C3 A9, C3 announces one more byte and keeps
// 0x03, then (0x03 << 6) | 0x29 gives 0xE9.
std::wstring Wide(LPCTSTR lpszUtf8)
{
    std::wstring out;
    const auto* p = reinterpret_cast<const unsigned char*>(lpszUtf8 ? lpszUtf8 : "");
    while (*p) {
        unsigned c = *p;
        int nMore = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c = nMore == 3 ? (c & 0x07) : nMore == 2 ? (c & 0x0F) : nMore == 1 ? (c & 0x1F) : c;
        ++p;
        // Continuation bytes are taken only while they carry the 10 prefix, so a cut sequence does
        // not consume the next character.
        for (int i = 0; i < nMore && (*p & 0xC0) == 0x80; ++i, ++p)
            c = (c << 6) | (*p & 0x3F);
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

bool HasWideCharacters(LPCTSTR lpsz)
{
    for (const char* p = lpsz; p && *p; ++p) {
        // Lead bytes from 0xE0 begin three- and four-byte sequences; two-byte characters such as
        // accented Latin letters do not count.
        if (static_cast<unsigned char>(*p) >= 0xE0)
            return true;
    }
    return false;
}

LPCTSTR FaceFor(LPCTSTR lpszText)
{
    return HasWideCharacters(lpszText) ? "WenQuanYi Micro Hei" : "Liberation Sans";
}

Gdiplus::Color ColorOf(COLORREF clr, int nAlpha)
{
    // Out-of-range alphas are clamped rather than wrapped in the BYTE cast.
    return Gdiplus::Color(static_cast<BYTE>(std::clamp(nAlpha, 0, 255)), GetRValue(clr), GetGValue(clr),
                          GetBValue(clr));
}

// Signed distance from a point to a rounded rectangle (negative inside).
double RoundRectDistance(double px, double py, double x, double y, double cx, double cy, double r)
{
    // q is how far the point lies beyond the box shrunk by r on each axis. For a box at 0,0 of
    // size 10 by 10 with r 2, point (5,5) gives q = -3, -3 and a result of -5; point (12,5) gives
    // qx = 4 and a result of 2.
    const double hx = cx / 2, hy = cy / 2;
    const double qx = std::fabs(px - (x + hx)) - (hx - r);
    const double qy = std::fabs(py - (y + hy)) - (hy - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

double Coverage(double dDistance)
{
    // A pixel centre 0.5 or more inside counts as fully covered, 0.5 or more outside as empty, and
    // one on the edge as half covered.
    return std::clamp(0.5 - dDistance, 0.0, 1.0);
}

}  // namespace

COLORREF Mix(COLORREF a, COLORREF b, double t)
{
    // Each channel is rounded, so mixing black and white at t = 0.5 gives 128 per channel.
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return static_cast<BYTE>(std::lround(x + (y - x) * t)); };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

CRect FormRect(int x, int y, int cx, int cy)
{
    // Form coordinates are dialog units, converted to pixels with the base units of Arial at size
    // 8.
    return AfxMapDialogRect(CRect(x, y, x + cx, y + cy), AfxGetDialogBaseUnits("Arial", 8));
}

CPoint FormPoint(FormPlace place)
{
    return FormRect(place.x, place.y, 0, 0).TopLeft();
}

int TitleStripHeight()
{
    // The page tab control of the form starts 20 dialog units down.
    return FormRect(0, 20, 0, 0).top;
}

COLORREF BackgroundAt(int y)
{
    const int nStrip = TitleStripHeight();
    // A light edge where the window's region starts.
    if (y == REGION_INSET)
        return RGB(66, 75, 88);
    // With a strip height of 40, rows 0 to 38 run from the top colour to the bottom colour (row 38
    // has t = 1), row 39 is the accent line and row 40 starts the body.
    if (y < nStrip - STRIP_LINE_FROM_BOTTOM)
        return Mix(CLR_STRIP_TOP, CLR_STRIP_BOTTOM, static_cast<double>(y) / std::max(1, nStrip - 2));
    if (y < nStrip)
        return CLR_ACCENT_DIM;
    // The body gradient spans 660 rows; below that, Mix clamps to the bottom colour.
    return Mix(CLR_BODY_TOP, CLR_BODY_BOTTOM, static_cast<double>(y - nStrip) / 660.0);
}

void FillRows(CDC& dc, const CRect& rc, const std::function<COLORREF(int y)>& colorAt)
{
    // Runs of equal rows in one fill: gradients change colour every few rows.
    int y = rc.top;
    while (y < rc.bottom) {
        const COLORREF clr = colorAt(y);
        int end = y + 1;
        // colorAt is called again for each row compared, so it must return the same colour for the
        // same row.
        while (end < rc.bottom && colorAt(end) == clr)
            ++end;
        dc.FillSolidRect(rc.left, y, rc.Width(), end - y, clr);
        y = end;
    }
}

void FillBackdrop(CDC& dc, int cx, int cy, int top)
{
    // top is the caller's offset within the window, so a child that starts top rows down paints
    // the backdrop rows that lie under it.
    FillRows(dc, CRect(0, 0, cx, cy), [top](int y) { return BackgroundAt(top + y); });
}

void RoundBox(CDC& dc, double x, double y, double cx, double cy, const BoxStyle& style)
{
    // The pixel rectangle covers every pixel the fractional box touches.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const int w = static_cast<int>(std::ceil(x + cx)) - x0, h = static_cast<int>(std::ceil(y + cy)) - y0;
    if (w <= 0 || h <= 0)
        return;
    // The gradient runs over the box's own height, with t clamped once a row passes the bottom.
    auto fillAt = [&](double fy) { return Mix(style.clrTop, style.clrBottom, (fy - y) / std::max(1.0, cy)); };
    // An opaque box's core, away from the border, sheen and corners, is
    // plain rows; only the band along the edges needs per-pixel coverage.
    const int band = static_cast<int>(std::ceil(std::max(style.dRadius, style.dBorder + 2.0))) + 1;
    // For radius 6 and border 1, band is max(6, 3) + 1 = 7 pixels. Translucent boxes and boxes
    // narrower than two bands are computed entirely per pixel.
    const bool bCore = style.nAlpha == 255 && w > 2 * band && h > 2 * band;
    if (bCore)
        FillRows(dc, CRect(x0 + band, y0 + band, x0 + w - band, y0 + h - band),
                 [&](int py) { return fillAt(py + 0.5); });
    Gdiplus::Bitmap layer(w, h);
    for (int py = 0; py < h; ++py) {
        const double fy = y0 + py + 0.5;
        const COLORREF fill = fillAt(fy);
        const bool bCoreRow = bCore && py >= band && py < h - band;
        for (int px = 0; px < w; ++px) {
            // On core rows the loop jumps over the pixels the row fill already painted.
            if (bCoreRow && px == band)
                px = w - band;
            const double fx = x0 + px + 0.5;
            const double d = RoundRectDistance(fx, fy, x, y, cx, cy, style.dRadius);
            const double outer = Coverage(d);
            // Pixels fully outside the outline are skipped entirely.
            if (outer <= 0)
                continue;
            COLORREF clr = fill;
            if (style.dBorder > 0)
                clr = Mix(style.clrBorder, fill, Coverage(d + style.dBorder));
            if (style.nSheen > 0) {
                const double inner = Coverage(d + style.dBorder);
                // The sheen is a one-row highlight just inside the top border. It fades within one
                // pixel above and below that row and is limited to the inner area.
                const double sheen = std::clamp(1.0 - std::fabs(fy - (y + style.dBorder + 0.5)), 0.0, 1.0) * inner;
                clr = Mix(clr, RGB(255, 255, 255), sheen * style.nSheen / 255.0);
            }
            // Edge coverage scales the alpha, which anti-aliases the outline.
            layer.SetPixel(px, py, ColorOf(clr, static_cast<int>(std::lround(outer * style.nAlpha))));
        }
    }
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.DrawImage(&layer, x0, y0, w, h);
}

void Glow(CDC& dc, double cx, double cy, double dRadius, COLORREF clr, int nAlpha)
{
    const int x0 = static_cast<int>(std::floor(cx - dRadius)), y0 = static_cast<int>(std::floor(cy - dRadius));
    // The layer is a square just large enough to hold the circle of the given radius.
    const int n = static_cast<int>(std::ceil(2 * dRadius)) + 1;
    Gdiplus::Bitmap layer(n, n);
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            const double d = std::hypot(x0 + px + 0.5 - cx, y0 + py + 0.5 - cy) / dRadius;
            // Alpha falls off as (1 - d)^2 from the centre, so with nAlpha 90 a pixel halfway out
            // gets 22.
            if (d < 1.0)
                layer.SetPixel(px, py, ColorOf(clr, static_cast<int>(nAlpha * (1 - d) * (1 - d))));
        }
    }
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.DrawImage(&layer, x0, y0, n, n);
}

void Disc(CDC& dc, double cx, double cy, double dRadius, COLORREF clr, int nAlpha)
{
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush brush(ColorOf(clr, nAlpha));
    g.FillEllipse(&brush, static_cast<Gdiplus::REAL>(cx - dRadius), static_cast<Gdiplus::REAL>(cy - dRadius),
                  static_cast<Gdiplus::REAL>(2 * dRadius), static_cast<Gdiplus::REAL>(2 * dRadius));
}

void Label(CDC& dc, LPCTSTR lpszText, double x, double y, double cx, double cy, double dPixels, bool bBold,
           COLORREF clr, int nAlign, int nAlpha)
{
    const std::wstring text = Wide(lpszText);
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::FontFamily family(FaceFor(lpszText));
    Gdiplus::Font font(&family, static_cast<Gdiplus::REAL>(dPixels),
                       bBold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    // 0 aligns left, 2 aligns right and any other value centres; the text is also centred
    // vertically in the box.
    format.SetAlignment(nAlign == 0   ? Gdiplus::StringAlignmentNear
                        : nAlign == 2 ? Gdiplus::StringAlignmentFar
                                      : Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush brush(ColorOf(clr, nAlpha));
    g.DrawString(text.c_str(), static_cast<Gdiplus::INT>(text.size()), &font,
                 Gdiplus::RectF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y),
                                static_cast<Gdiplus::REAL>(cx), static_cast<Gdiplus::REAL>(cy)),
                 &format, &brush);
}

double LabelWidth(CDC& dc, LPCTSTR lpszText, double dPixels, bool bBold)
{
    CFont font;
    // The negative height asks for a character height of dPixels, with the same face choice as
    // Label.
    font.CreateFont(-static_cast<int>(std::lround(dPixels)), 0, 0, 0, bBold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                    DEFAULT_CHARSET, 0, 0, 0, 0, FaceFor(lpszText));
    CFont* pOld = dc.SelectObject(&font);
    const CSize size = dc.GetTextExtent(CString(lpszText));
    dc.SelectObject(pOld);
    return size.cx;
}

double SpacedLabel(CDC& dc, LPCTSTR lpszText, double x, double y, double cy, double dPixels, double dSpacing,
                   COLORREF clr)
{
    char sz[2] = {0, 0};
    for (const char* p = lpszText; *p; ++p) {
        sz[0] = *p;
        // Each byte is drawn on its own, left-aligned in a box 40 wide.
        Label(dc, sz, x, y, 40, cy, dPixels, true, clr, 0);
        // The spacing is added only between characters, so for "AB" the result is x + width(A) +
        // spacing + width(B).
        x += LabelWidth(dc, sz, dPixels, true) + (p[1] ? dSpacing : 0);
    }
    return x;
}

void Chevron(CDC& dc, double x, double y, double dSize, COLORREF clr)
{
    // The two strokes form a V pointing down, 2 * dSize wide and dSize tall, with its tip at (x, y
    // + dSize / 2).
    Line(dc, x - dSize, y - dSize / 2, x, y + dSize / 2, 1.6, clr);
    Line(dc, x, y + dSize / 2, x + dSize, y - dSize / 2, 1.6, clr);
}

void Line(CDC& dc, double x1, double y1, double x2, double y2, double dWidth, COLORREF clr, int nAlpha)
{
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(ColorOf(clr, nAlpha), static_cast<Gdiplus::REAL>(dWidth));
    // Only the start of each line is rounded.
    pen.SetStartCap(Gdiplus::LineCapRound);
    g.DrawLine(&pen, static_cast<Gdiplus::REAL>(x1), static_cast<Gdiplus::REAL>(y1), static_cast<Gdiplus::REAL>(x2),
               static_cast<Gdiplus::REAL>(y2));
}

void Ring(CDC& dc, double x, double y, double dRadius, double dWidth, COLORREF clr, int nAlpha)
{
    // A circle of radius dRadius centred at (x, y).
    Ellipse(dc, x, y, dRadius, dRadius, dWidth, clr, nAlpha);
}

void Ellipse(CDC& dc, double x, double y, double rx, double ry, double dWidth, COLORREF clr, int nAlpha)
{
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(ColorOf(clr, nAlpha), static_cast<Gdiplus::REAL>(dWidth));
    g.DrawEllipse(&pen, static_cast<Gdiplus::REAL>(x - rx), static_cast<Gdiplus::REAL>(y - ry),
                  static_cast<Gdiplus::REAL>(2 * rx), static_cast<Gdiplus::REAL>(2 * ry));
}

void ToggleSwitch(CDC& dc, double x, double y, double cx, double cy, MixSwitchLook look)
{
    // r makes the track's ends fully round: with cy 20, r is 9 and the track drawn inset by one
    // pixel is 18 high.
    const double r = cy / 2.0 - 1;
    BoxStyle track{RGB(30, 35, 43), RGB(42, 48, 58), RGB(84, 94, 110), 1.0, r};
    COLORREF knob = RGB(196, 204, 216);
    // The knob centre lies 1 + r inside the left end when off or unavailable, and the same
    // distance inside the right end when on.
    double kx = x + 1 + r;
    if (look == SWITCH_ON) {
        track = BoxStyle{CLR_ACCENT_DIM, CLR_ACCENT, CLR_ACCENT, 1.0, r, 40};
        knob = RGB(255, 255, 255);
        kx = x + cx - 1 - r;
    } else if (look == SWITCH_UNAVAILABLE) {
        track = BoxStyle{RGB(28, 32, 38), RGB(28, 32, 38), RGB(54, 60, 70), 1.0, r};
        knob = RGB(72, 80, 92);
    }
    const double ky = y + cy / 2.0;
    RoundBox(dc, x + 1, y + 1, cx - 2, cy - 2, track);
    if (look == SWITCH_ON)
        Glow(dc, kx, ky, r + 4, CLR_ACCENT, 90);
    // A black disc slightly larger than the knob and 0.6 pixels lower is drawn first as its
    // shadow.
    Disc(dc, kx, ky + 0.6, r - 1.2, RGB(0, 0, 0), 90);
    Disc(dc, kx, ky, r - 1.6, knob);
    // Unavailable switches get a short dash at the position the knob takes when on.
    if (look == SWITCH_UNAVAILABLE)
        Line(dc, x + cx - 1 - r - 2.5, ky, x + cx - 1 - r + 2.5, ky, 1.2, RGB(72, 80, 92));
}

}  // namespace skin
