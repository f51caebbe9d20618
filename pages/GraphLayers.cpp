/*
 * Caches GDI+ pictures laid over the EQ plot. Each Layer holds a transparent bitmap, the key it
 * was drawn for and the area its pixels cover. LayOver adds the target's DPI and the plot
 * rectangle to the key and redraws only when the key differs, then copies just that area onto the
 * DC. The curve overlays share one layer, and each mark text has its own.
 */
#include "pages/GraphLayers.h"

#include "model/ValueTables.h"
#include "platform/gui/GdiPlus.h"

#include <algorithm>
#include <cmath>
#include <cstring>

struct CGraphLayers::Layer {
    std::unique_ptr<Gdiplus::Bitmap> bmp;
    // The raw bytes of everything the picture depends on, compared byte for byte.
    std::vector<BYTE> key;
    CRect rcShown;  // client area holding every drawn pixel
};

namespace {

constexpr float OVERLAY_WIDTH = 3.0f;
constexpr int HALO_STROKES = 7;
constexpr ARGB HALO_COLOUR = 0x205E6874;  // ARGB(32, 94, 104, 116)
constexpr ARGB MARK_FILL = 0xFF9B9B9B;    // RGB(155, 155, 155)

// Appends the value's object bytes, so the key compares representations rather than values.
template <class T>
void AppendBytes(std::vector<BYTE>& key, const T& value)
{
    const auto* p = reinterpret_cast<const BYTE*>(&value);
    key.insert(key.end(), p, p + sizeof(T));
}

Gdiplus::Rect GdipRect(const CRect& rc)
{
    return Gdiplus::Rect(rc.left, rc.top, rc.Width(), rc.Height());
}

// The whole pixels a stroke of the given width along the points touches.
CRect StrokeBounds(const PointF* pPoints, int nCount, float fWidth)
{
    // nCount must be at least 1, because the first point seeds the bounds.
    float left = pPoints[0].X, right = left, top = pPoints[0].Y, bottom = top;
    for (int i = 1; i < nCount; ++i) {
        left = std::min(left, pPoints[i].X);
        right = std::max(right, pPoints[i].X);
        top = std::min(top, pPoints[i].Y);
        bottom = std::max(bottom, pPoints[i].Y);
    }
    // Round joins and anti-aliasing reach a pixel beyond half the width.
    const float reach = fWidth / 2 + 1;
    // The clamp keeps huge or infinite coordinates inside the int range. The right and bottom
    // edges get +1 because CRect excludes them. For example, width 3 gives a reach of 2.5, so x
    // from 10 to 50 yields left 7 and right 54.
    auto clampToInt = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    return CRect(clampToInt(std::floor(left - reach)), clampToInt(std::floor(top - reach)),
                 clampToInt(std::ceil(right + reach)) + 1, clampToInt(std::ceil(bottom + reach)) + 1);
}

} // namespace

// The overlay layer exists from construction; mark layers are created on first use.
CGraphLayers::CGraphLayers() : m_overlays(std::make_unique<Layer>()) {}

CGraphLayers::~CGraphLayers() = default;

template <class Paint>
void CGraphLayers::LayOver(CDC& dc, Layer& layer, std::vector<BYTE> key, const CRect& rcPlot, Paint paint)
{
    Gdiplus::Graphics g(dc.m_hDC);
    AppendBytes(key, g.GetDpiX());
    AppendBytes(key, static_cast<RECT>(rcPlot));
    if (!layer.bmp || layer.key != key) {
        ++m_nRebuilds;
        // In client coordinates, so that the drawing needs no offset.
        layer.bmp = std::make_unique<Gdiplus::Bitmap>(rcPlot.right, rcPlot.bottom, &g);
        Gdiplus::Graphics lg(layer.bmp.get());
        lg.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        lg.SetPageUnit(Gdiplus::UnitPixel);
        lg.SetClip(GdipRect(rcPlot));
        CRect rcDrawn = paint(lg);
        // The shown area is clipped to the plot, matching the clip set on the layer.
        layer.rcShown.IntersectRect(&rcDrawn, &rcPlot);
        layer.key = std::move(key);
    }
    const CRect& rc = layer.rcShown;
    // Source and destination rectangles are equal, so the copy is never scaled. An empty area
    // copies nothing.
    if (!rc.IsRectEmpty())
        g.DrawImage(layer.bmp.get(), GdipRect(rc), rc.left, rc.top, rc.Width(), rc.Height(), Gdiplus::UnitPixel);
}

void CGraphLayers::DrawOverlays(CDC& dc, const CRect& rcPlot, const std::vector<OverlayCurve>& curves)
{
    // With no curves nothing is drawn and the cached layer is left untouched.
    if (curves.empty())
        return;
    std::vector<BYTE> key;
    for (const OverlayCurve& c : curves) {
        AppendBytes(key, c.clr);
        const auto* p = reinterpret_cast<const BYTE*>(c.pPoints);
        // Every point's bytes enter the key, so any change in a curve's shape, colour, count or
        // order rebuilds the picture.
        key.insert(key.end(), p, p + sizeof(PointF) * FREQ_POINTS);
    }
    LayOver(dc, *m_overlays, std::move(key), rcPlot, [&](Gdiplus::Graphics& g) {
        CRect rcDrawn;
        std::vector<Gdiplus::PointF> points(FREQ_POINTS);
        for (const OverlayCurve& c : curves) {
            for (int i = 0; i < FREQ_POINTS; ++i)
                points[i] = Gdiplus::PointF(c.pPoints[i].X, c.pPoints[i].Y);
            Gdiplus::Pen pen(Gdiplus::Color(c.clr), OVERLAY_WIDTH);
            g.DrawLines(&pen, points.data(), FREQ_POINTS);
            CRect rcCurve = StrokeBounds(c.pPoints, FREQ_POINTS, OVERLAY_WIDTH);
            rcDrawn.UnionRect(&rcDrawn, &rcCurve);
        }
        return rcDrawn;
    });
}

void CGraphLayers::DrawHaloMark(CDC& dc, const CRect& rcPlot, const std::wstring& text, float fEmSize, int x, int y)
{
    // Keyed by text. Em size and position are in the key, so moving or resizing a text rebuilds
    // only that text's layer.
    std::unique_ptr<Layer>& layer = m_marks[text];
    if (!layer)
        layer = std::make_unique<Layer>();
    std::vector<BYTE> key;
    AppendBytes(key, fEmSize);
    AppendBytes(key, x);
    AppendBytes(key, y);
    LayOver(dc, *layer, std::move(key), rcPlot, [&](Gdiplus::Graphics& g) {
        Gdiplus::FontFamily family(L"Arial");
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        Gdiplus::GraphicsPath path;
        path.AddString(text.c_str(), -1, &family, Gdiplus::FontStyleRegular, fEmSize,
                       Gdiplus::PointF(static_cast<float>(x), static_cast<float>(y)), &format);
        Gdiplus::RectF bounds;
        for (int nWidth = 1; nWidth <= HALO_STROKES; ++nWidth) {
            Gdiplus::Pen pen(Gdiplus::Color(HALO_COLOUR), static_cast<float>(nWidth));
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            g.DrawPath(&pen, &path);
            // The bounds are taken with the widest pen, so they cover the whole halo.
            if (nWidth == HALO_STROKES)
                path.GetBounds(&bounds, nullptr, &pen);
        }
        Gdiplus::SolidBrush fill{Gdiplus::Color(MARK_FILL)};
        g.FillPath(&fill, &path);
        // One pixel of padding on the left and top, two on the right and bottom, covering
        // anti-aliasing and CRect's exclusive edges.
        return CRect(static_cast<int>(std::floor(bounds.X)) - 1, static_cast<int>(std::floor(bounds.Y)) - 1,
                     static_cast<int>(std::ceil(bounds.X + bounds.Width)) + 2,
                     static_cast<int>(std::ceil(bounds.Y + bounds.Height)) + 2);
    });
}
