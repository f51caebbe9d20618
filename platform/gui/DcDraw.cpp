// Drawing with a DC: lines, shapes, pixels and blits with raster operations.

#include "platform/gui/DcImpl.h"

#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <QPainterPath>

#include <cmath>


namespace {

// Looks up the DC data behind a CDC's handle through AfxDcData; a null CDC gives null, and every
// caller then gives up before drawing.
DcData* dcOf(const CDC* p)
{
    return p ? AfxDcData(p->m_hDC) : nullptr;
}

// What a primitive draws with besides the DC's clip and mapping.
enum Uses : unsigned {
    kPen = 1,    // the selected pen
    kBrush = 2,  // the selected brush
    kRop2 = 4,   // the DC's raster operation (SetROP2)
};

// Only R2_XORPEN and R2_NOT become raster operations. Any other ROP2 value draws with plain
// source-over. R2_NOT inverts the destination whatever the pen's colour.
QPainter::CompositionMode rop2Mode(const DcData& dc)
{
    switch (dc.st.nRop2) {
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// The one preamble of every primitive: the DC's painter with the DC's
// state, the pen and brush a primitive that outlines or fills shapes uses
// (no pen or no brush for the other), and its raster operation. Null when
// the DC has nothing to draw into.
QPainter* prepare(DcData& dc, unsigned uses, QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver)
{
    // The static empty pen and brush let a primitive that uses only one of the two clear the other
    // without building a new object on each call.
    static const QPen noPen(Qt::NoPen);
    static const QBrush noBrush(Qt::NoBrush);
    // With kRop2 the DC's SetROP2 mode overrides the mode argument. Blits and fills pass no uses,
    // so the mode they pass wins.
    QPainter* p = dc.Painter((uses & kRop2) ? rop2Mode(dc) : mode);
    // With neither kPen nor kBrush, the painter keeps whatever pen and brush an earlier primitive
    // left. Such callers draw only through fillRect with an explicit brush or colour, or through
    // drawImage.
    if (!p || !(uses & (kPen | kBrush)))
        return p;
    p->setPen((uses & kPen) ? dc.QtPen() : noPen);
    p->setBrush((uses & kBrush) ? dc.QtBrush() : noBrush);
    return p;
}

// Records, for a window DC not drawing directly, which device pixels this drawing changed. The
// logical rectangle goes through the DC's mapping, is snapped to whole pixels and padded by 2 on
// each side. Example with no mapping: logical (10,10) size 5x5 gives the device rectangle (8,8)
// size 9x9.
void touch(DcData& dc, const QRectF& logical)
{
    if (dc.kind == DcData::Window && !dc.bDirect)
        dc.touched |= dc.Transform().mapRect(logical).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// Orders the corners so that reversed coordinates give the same box. Example: (30,20,10,5) gives
// (10,5)-(30,20). The far corner is kept as given, so it is the exclusive GDI right and bottom.
QRectF normRect(int x1, int y1, int x2, int y2)
{
    return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
}

// Copies GDI points into floating-point Qt points. Callers have already checked the pointer and
// that there are at least two points.
QPolygonF polygonOf(const POINT* lpPoints, int nCount)
{
    QPolygonF poly;
    poly.reserve(nCount);
    for (int i = 0; i < nCount; ++i)
        poly << QPointF(lpPoints[i].x, lpPoints[i].y);
    return poly;
}

// Outline and fill of a closed shape as GDI draws them: the outline inside
// the bounding box, the fill inside the outline.
template <class FillFn, class StrokeFn>
BOOL drawShape(DcData& dc, const QRectF& box, FillFn fill, StrokeFn stroke)
{
    // Only the raster operation is set here. Pen and brush are set per step below, so the fill is
    // drawn without an outline and the outline without a fill.
    QPainter* p = prepare(dc, kRop2);
    if (!p)
        return FALSE;
    bool bPen = !AfxIsNullPen(dc.st.pen.get());
    const QBrush& brush = dc.QtBrush();
    // A hollow (null) brush skips the fill, leaving only the outline.
    if (brush.style() != Qt::NoBrush) {
        // Without a pen GDI leaves the right and bottom edge out.
        QRectF area = bPen ? box : box.adjusted(0, 0, -1, -1);
        fill(*p, area, brush);
    }
    if (bPen) {
        const QPen& pen = dc.QtPen();
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // A zero-width pen counts as one pixel wide.
        qreal w = std::max(1, pen.width());
        // Qt centres a stroke on its path, so the path moves in by (w-1)/2 to keep the stroke
        // inside the box. The extra -1 on right and bottom keeps it off GDI's excluded far edges.
        // Example, box (0,0)-(10,10): a 1-pixel pen strokes (0,0)-(9,9); a 3-pixel pen has in=1
        // and strokes (1,1)-(8,8).
        qreal in = (w - 1) / 2.0;
        stroke(*p, box.adjusted(in, in, -1 - in, -1 - in));
    }
    touch(dc, box);
    return TRUE;
}

// Maps a GDI ternary raster operation to a Qt composition mode. It also reports whether the
// operation reads a source DC and whether it paints with the DC's brush. Any unlisted operation,
// SRCCOPY included, copies the source as it is.
QPainter::CompositionMode ropMode(DWORD dwRop, bool* pbSource, bool* pbPattern)
{
    *pbSource = true;
    *pbPattern = false;
    switch (dwRop) {
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE: return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case NOTSRCERASE: return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT: return QPainter::RasterOp_NotSourceOrDestination;
    case PATCOPY:
        *pbSource = false;
        *pbPattern = true;
        return QPainter::CompositionMode_Source;
    case PATINVERT:
        *pbSource = false;
        *pbPattern = true;
        return QPainter::RasterOp_SourceXorDestination;
    case DSTINVERT:
        *pbSource = false;
        return QPainter::RasterOp_NotDestination;
    case BLACKNESS:
    case WHITENESS:
        *pbSource = false;
        return QPainter::CompositionMode_Source;
    default:
        return QPainter::CompositionMode_Source;
    }
}

// Source pixels as GDI hands them over: colour to monochrome makes the
// source's background colour white and the rest black; monochrome to colour
// makes white the target's background colour and black its text colour.
QImage convertForTarget(const QImage& src, const DcData& from, const DcData& to)
{
    // A 1-bit selected bitmap makes the source monochrome. The target counts as monochrome only
    // when it is a memory DC with such a bitmap.
    bool bFromMono = from.bitmap && from.bitmap->nBitsPixel == 1;
    bool bToMono = to.kind == DcData::Memory && to.bitmap && to.bitmap->nBitsPixel == 1;
    // With the same depth on both sides, the pixels pass through unchanged.
    if (bToMono == bFromMono)
        return src;
    // Line by line on plain 32-bit pixels: a page of skinned sliders makes
    // hundreds of masks.
    const QImage in = src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32
                          ? src
                          : src.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), AfxBitmapFormat());
    QRgb key = 0;
    QRgb match = 0;
    QRgb other = 0;
    if (bToMono) {
        // The key compares RGB only, with alpha masked off. Example: a source background colour of
        // light grey turns every light-grey pixel white and every other pixel black.
        key = AfxColor(from.st.crBk).rgb() & 0xFFFFFF;
        match = qRgb(255, 255, 255);
        other = qRgb(0, 0, 0);
    } else {
        // Going the other way, white mask pixels take the target's background colour and all
        // others its text colour. Example: with text colour black and background red, a white mask
        // pixel becomes red.
        key = 0xFFFFFF;
        match = AfxColor(to.st.crBk).rgb();
        other = AfxColor(to.st.crText).rgb();
    }
    for (int y = 0; y < in.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < in.width(); ++x)
            d[x] = (s[x] & 0xFFFFFF) == key ? match : other;
    }
    // Keeping the ratio lets drawImage size the result in the same logical units as the source.
    out.setDevicePixelRatio(src.devicePixelRatio());
    return out;
}

// Pixels of a source DC; bTarget: the target draws into these same pixels.
QImage sourcePixels(DcData& src, int xSrc, int ySrc, int w, int h, bool bTarget)
{
    QPoint offset;
    // ReadPixels gives the image holding the DC's pixels and the DC's offset inside it. No image
    // yields an empty result, which makes the blit fail.
    const QImage* img = src.ReadPixels(&offset);
    if (!img)
        return QImage();
    // The logical source rectangle goes through the source DC's own mapping and is then shifted by
    // the DC's offset in the image.
    QRectF dev = src.Transform().mapRect(QRectF(xSrc, ySrc, w, h)).translated(offset);
    qreal dpr = img->devicePixelRatio();
    // Device units are scaled to image pixels and rounded. Example: at ratio 2, the device
    // rectangle (10,5) size 20x8 becomes (20,10) size 40x16.
    QRect px(qRound(dev.left() * dpr), qRound(dev.top() * dpr), qRound(dev.width() * dpr), qRound(dev.height() * dpr));
    // The whole picture (a skin's face or background) is shared, not copied,
    // unless it is being drawn into by this very blit.
    QImage part = px == img->rect() && !bTarget && img == src.image.get() ? *img : img->copy(px);
    // The part keeps the source's pixel ratio, so its logical size matches the rectangle asked
    // for.
    part.setDevicePixelRatio(dpr);
    return part;
}

// The source of a blit ready to draw: its pixels in the target's terms.
QImage blitSource(DcData& dc, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight)
{
    // A source CDC without DC data yields an empty image, and the blit returns FALSE.
    DcData* src = dcOf(pSrcDC);
    if (!src)
        return QImage();
    // When both DCs share one image, the source part is copied before the blit paints over those
    // same pixels.
    QImage pixels = sourcePixels(*src, xSrc, ySrc, nSrcWidth, nSrcHeight, src->image && src->image == dc.image);
    return pixels.isNull() ? pixels : convertForTarget(pixels, *src, dc);
}

// Shared by BitBlt and StretchBlt. The source image is always drawn scaled into the target
// rectangle; BitBlt is the case where both sizes match.
BOOL blit(CDC* self, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
          int nSrcHeight, DWORD dwRop)
{
    DcData* dc = dcOf(self);
    if (!dc)
        return FALSE;
    bool bSource = false;
    bool bPattern = false;
    QPainter::CompositionMode mode = ropMode(dwRop, &bSource, &bPattern);
    // Negative sizes flip the rectangle into place and do not mirror the picture. Example: (10,10)
    // with size -4x3 becomes (6,10) size 4x3.
    QRectF target = QRectF(x, y, nWidth, nHeight).normalized();
    // Operations without a source just fill the target. BLACKNESS fills black. WHITENESS fills
    // white. DSTINVERT also passes white, although its mode inverts the destination whatever the
    // fill. The pattern operations use the DC's brush.
    if (!bSource) {
        QPainter* p = prepare(*dc, 0, mode);
        if (!p)
            return FALSE;
        QBrush fill = dwRop == BLACKNESS ? QBrush(Qt::black)
                      : dwRop == WHITENESS || dwRop == DSTINVERT ? QBrush(Qt::white)
                                                                 : dc->QtBrush();
        p->fillRect(target, fill);
        touch(*dc, target);
        return TRUE;
    }
    QImage pixels = blitSource(*dc, pSrcDC, xSrc, ySrc, nSrcWidth, nSrcHeight);
    if (pixels.isNull())
        return FALSE;
    QPainter* p = prepare(*dc, 0, mode);
    if (!p)
        return FALSE;
    // HALFTONE turns on smooth scaling and reports the changed render hint to the DC. Other
    // stretch modes leave the hint as the painter has it.
    if (dc->st.nStretchMode == HALFTONE) {
        p->setRenderHint(QPainter::SmoothPixmapTransform, true);
        dc->HintsChanged();
    }
    // The whole converted source is scaled onto the target rectangle.
    const QRectF source(0, 0, pixels.width(), pixels.height());
    // Qt blends an image through a clip of several rectangles some fifty
    // times slower than through one: a paint of areas apart (a field that
    // changed and a graph) draws the picture once per rectangle.
    const QRegion clip = dc->HasClip() ? dc->EffectiveClip() : QRegion();
    // Drawn once per clip rectangle. Rectangles that miss the target's device area are skipped.
    if (clip.rectCount() > 1) {
        const QTransform mapping = p->transform();
        const QRect device = mapping.mapRect(target).toAlignedRect();
        // save and restore give the painter back its own clip and mapping after the per-rectangle
        // clips.
        p->save();
        for (const QRect& r : clip) {
            if (!r.intersects(device))
                continue;
            // setClipRect works in the current transform, so the mapping is dropped to set the
            // device-space rectangle and put back before drawing.
            p->resetTransform();
            p->setClipRect(r);
            p->setTransform(mapping);
            p->drawImage(target, pixels, source);
        }
        p->restore();
    } else {
        p->drawImage(target, pixels, source);
    }
    touch(*dc, target);
    return TRUE;
}

} // namespace

// Only records the current position and returns the previous one. Nothing is drawn. With no DC the
// answer is (0,0).
CPoint CDC::MoveTo(int x, int y)
{
    DcData* dc = dcOf(this);
    if (!dc)
        return CPoint();
    CPoint old = dc->st.ptCur;
    dc->st.ptCur = CPoint(x, y);
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    DcData* dc = dcOf(this);
    return dc ? dc->st.ptCur : CPoint();
}

// The current position moves to (x,y) even when nothing is drawn: with a null pen, or when the
// painter is missing.
BOOL CDC::LineTo(int x, int y)
{
    DcData* dc = dcOf(this);
    if (!dc)
        return FALSE;
    CPoint from = dc->st.ptCur;
    dc->st.ptCur = CPoint(x, y);
    if (AfxIsNullPen(dc->st.pen.get()))
        return TRUE;
    QPainter* p = prepare(*dc, kPen | kRop2);
    if (!p)
        return FALSE;
    p->drawLine(QPointF(from.x, from.y), QPointF(x, y));
    // The dirty box is padded by one more logical unit so that pen width past the end points is
    // repainted.
    touch(*dc, normRect(from.x, from.y, x, y).adjusted(-1, -1, 1, 1));
    return TRUE;
}

// Draws open segments through at least two points. It neither uses nor moves the current position.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    DcData* dc = dcOf(this);
    if (!dc || !lpPoints || nCount < 2)
        return FALSE;
    QPolygonF poly = polygonOf(lpPoints, nCount);
    QPainter* p = prepare(*dc, kPen | kRop2);
    if (!p)
        return FALSE;
    p->drawPolyline(poly);
    touch(*dc, poly.boundingRect().adjusted(-2, -2, 2, 2));
    return TRUE;
}

// Always fills with the odd-even rule, so self-overlapping parts of the polygon are left unfilled.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    DcData* dc = dcOf(this);
    if (!dc || !lpPoints || nCount < 2)
        return FALSE;
    QPolygonF poly = polygonOf(lpPoints, nCount);
    QPainter* p = prepare(*dc, kPen | kBrush | kRop2);
    if (!p)
        return FALSE;
    p->drawPolygon(poly, Qt::OddEvenFill);
    touch(*dc, poly.boundingRect().adjusted(-2, -2, 2, 2));
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DcData* dc = dcOf(this);
    if (!dc)
        return FALSE;
    // Both steps share the box; drawShape insets the outline and, without a pen, shrinks the fill.
    return drawShape(*dc, normRect(x1, y1, x2, y2),
                     [](QPainter& p, const QRectF& r, const QBrush& b) { p.fillRect(r, b); },
                     [](QPainter& p, const QRectF& r) { p.drawRect(r); });
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DcData* dc = dcOf(this);
    if (!dc)
        return FALSE;
    return drawShape(*dc, normRect(x1, y1, x2, y2),
                     [](QPainter& p, const QRectF& r, const QBrush& b) {
                         // drawEllipse uses the painter's pen and brush, unlike fillRect.
                         // drawShape set neither for the fill step, so the fill sets them here.
                         p.setPen(Qt::NoPen);
                         p.setBrush(b);
                         p.drawEllipse(r);
                     },
                     [](QPainter& p, const QRectF& r) { p.drawEllipse(r); });
}

// Fills with the given brush, not the selected one, with no outline and no ROP2. A null brush
// draws nothing.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    DcData* dc = dcOf(this);
    if (!dc || !lpRect || !pBrush)
        return;
    auto brush = AfxGdiLookup(pBrush->m_hObject);
    if (AfxIsNullBrush(brush.get()))
        return;
    QRectF r = normRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    QPainter* p = prepare(*dc, 0);
    if (!p)
        return;
    // A solid brush fills as a plain colour. Other styles go through AfxQBrush.
    if (brush->nStyle == BS_SOLID)
        p->fillRect(r, AfxColor(brush->color));
    else
        p->fillRect(r, AfxQBrush(brush.get()));
    touch(*dc, r);
}

// Turns the rectangle into origin and size. An inverted rectangle gives negative sizes, which the
// other overload flips back.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (lpRect)
        FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    DcData* dc = dcOf(this);
    if (!dc)
        return;
    // As in MFC the fill goes through the background colour, which stays set.
    dc->st.crBk = clr;
    // Negative sizes reach left and up from (x,y). Draw3dRect relies on this for its right and
    // bottom edges.
    QRectF r = QRectF(x, y, cx, cy).normalized();
    QPainter* p = prepare(*dc, 0);
    if (!p)
        return;
    p->fillRect(r, AfxColor(clr));
    touch(*dc, r);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
                   clrBottomRight);
}

// Draws the top and left edges in the top-left colour, each one pixel short. The right and bottom
// edges are drawn with negative sizes from the far edges. Example at (0,0) size 10x5: top
// (0,0,9,1), left (0,0,1,4), right column x=9, bottom row y=4. It leaves the background colour set
// to clrBottomRight.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    if (!lpRect)
        return FALSE;
    DcData* dc = dcOf(this);
    if (!dc)
        return FALSE;
    // Each FillSolidRect sets the background colour, so it is saved here and restored at the end.
    COLORREF saveBk = dc->st.crBk;
    CRect r(lpRect);
    struct Ring {
        UINT bit;
        int tl;
        int br;
    };
    // Each table lists the raised entry first and the sunken one second, with the system colours
    // for top-left and bottom-right.
    const Ring outer[] = {{BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW}, {BDR_SUNKENOUTER, COLOR_3DSHADOW, COLOR_3DHILIGHT}};
    const Ring inner[] = {{BDR_RAISEDINNER, COLOR_3DHILIGHT, COLOR_3DSHADOW}, {BDR_SUNKENINNER, COLOR_3DDKSHADOW, COLOR_3DLIGHT}};
    auto ring = [&](const Ring* rings) {
        // The first matching bit wins. When both the raised and sunken bits of a ring are set, the
        // raised colours are used.
        for (int i = 0; i < 2; ++i) {
            if (!(nEdge & rings[i].bit))
                continue;
            COLORREF tl = GetSysColor(rings[i].tl);
            COLORREF br = GetSysColor(rings[i].br);
            if (nFlags & BF_TOP)
                FillSolidRect(r.left, r.top, r.Width(), 1, tl);
            if (nFlags & BF_LEFT)
                FillSolidRect(r.left, r.top, 1, r.Height(), tl);
            if (nFlags & BF_BOTTOM)
                FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
            if (nFlags & BF_RIGHT)
                FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
            break;
        }
        // After a ring, the rectangle shrinks by one pixel on each flagged side, so the next ring
        // sits inside it. Example: (0,0,10,10) with all four side flags and both rings draws at 0
        // and 9, then at 1 and 8. BF_ADJUST then hands back (2,2,8,8).
        r.DeflateRect((nFlags & BF_LEFT) ? 1 : 0, (nFlags & BF_TOP) ? 1 : 0, (nFlags & BF_RIGHT) ? 1 : 0,
                      (nFlags & BF_BOTTOM) ? 1 : 0);
    };
    // A ring with neither of its bits set draws nothing and does not shrink the rectangle.
    if (nEdge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
        ring(outer);
    if (nEdge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        ring(inner);
    dc->st.crBk = saveBk;
    if (nFlags & BF_ADJUST)
        *lpRect = r;
    return TRUE;
}

// Draws a dotted outline by XOR-ing white dots on every second pixel. XOR undoes itself, so the
// same call again restores the pixels. The DC's ROP2 is ignored.
void CDC::DrawFocusRect(LPCRECT lpRect)
{
    DcData* dc = dcOf(this);
    if (!dc || !lpRect)
        return;
    CRect r(lpRect);
    if (r.IsRectEmpty())
        return;
    QPainter* p = prepare(*dc, 0, QPainter::RasterOp_SourceXorDestination);
    if (!p)
        return;
    auto dot = [&](int x, int y) { p->fillRect(QRect(x, y, 1, 1), Qt::white); };
    for (int x = r.left; x < r.right; x += 2) {
        dot(x, r.top);
        dot(x, r.bottom - 1);
    }
    // The sides start two pixels down and stop above the bottom row, so they skip rows the top and
    // bottom lines already cover.
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        dot(r.left, y);
        dot(r.right - 1, y);
    }
    touch(*dc, QRectF(r.left, r.top, r.Width(), r.Height()));
}

// Draws the icon at its natural size with its top-left corner at (x,y). The dirty box uses the
// icon's device-independent size.
BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    DcData* dc = dcOf(this);
    const QImage* img = AfxIconImage(hIcon);
    if (!dc || !img)
        return FALSE;
    QPainter* p = prepare(*dc, 0);
    if (!p)
        return FALSE;
    p->drawImage(QPointF(x, y), *img);
    touch(*dc, QRectF(QPointF(x, y), img->deviceIndependentSize()));
    return TRUE;
}

// The answer is the colour asked for with its top byte cleared, not a colour read back.
// CLR_DEFAULT means nothing could be drawn.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    DcData* dc = dcOf(this);
    if (!dc)
        return CLR_DEFAULT;
    QPainter* p = prepare(*dc, 0);
    if (!p)
        return CLR_DEFAULT;
    p->fillRect(QRectF(x, y, 1, 1), AfxColor(crColor));
    touch(*dc, QRectF(x, y, 1, 1));
    return crColor & 0xFFFFFF;
}

// Answers 0xFFFFFFFF when the DC has no pixels, or when the point falls outside the device,
// outside the image or outside the clip.
COLORREF CDC::GetPixel(int x, int y) const
{
    DcData* dc = dcOf(this);
    QPoint offset;
    const QImage* img = dc ? dc->ReadPixels(&offset) : nullptr;
    if (!img)
        return 0xFFFFFFFF;
    QPointF d = dc->Transform().map(QPointF(x, y));
    if (!QRect(QPoint(0, 0), dc->DeviceSize()).contains(QPoint(static_cast<int>(std::floor(d.x())), static_cast<int>(std::floor(d.y())))))
        return 0xFFFFFFFF;
    qreal dpr = img->devicePixelRatio();
    // Adds the DC's offset in the image and scales by the pixel ratio. Example: device (3.5,4) at
    // ratio 2 with no offset reads pixel (7,8).
    QPoint px(static_cast<int>(std::floor((d.x() + offset.x()) * dpr)), static_cast<int>(std::floor((d.y() + offset.y()) * dpr)));
    if (!img->rect().contains(px))
        return 0xFFFFFFFF;
    // The clip is tested in device coordinates, where the DC keeps its regions.
    if (dc->HasClip() && !dc->EffectiveClip().contains(d.toPoint()))
        return 0xFFFFFFFF;
    return AfxColorRef(img->pixel(px));
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // The source size equals the target size, so the image is drawn unscaled.
    return blit(this, x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return blit(this, x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

// Pixels exactly matching clrTransparent in RGB become fully transparent; the rest draws normally.
// Neither monochrome conversion nor a raster operation applies.
BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    DcData* dc = dcOf(this);
    DcData* src = dcOf(pSrcDC);
    if (!dc || !src)
        return FALSE;
    QImage pixels = sourcePixels(*src, xSrc, ySrc, nSrcWidth, nSrcHeight, false);
    if (pixels.isNull())
        return FALSE;
    qreal dpr = pixels.devicePixelRatio();
    QImage keyed = pixels.convertToFormat(QImage::Format_ARGB32);
    QRgb key = AfxColor(clrTransparent).rgb() & 0xFFFFFF;
    // scanLine detaches an implicitly shared image, so a shared source picture is left unchanged.
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    keyed.setDevicePixelRatio(dpr);
    QRectF target = QRectF(xDest, yDest, nDestWidth, nDestHeight).normalized();
    QPainter* p = prepare(*dc, 0);
    if (!p)
        return FALSE;
    p->drawImage(target, keyed, QRectF(0, 0, keyed.width(), keyed.height()));
    touch(*dc, target);
    return TRUE;
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    DcData* dc = dcOf(this);
    DcData* src = dcOf(pSrcDC);
    // Only AC_SRC_OVER is handled. Negative sizes fail here instead of being flipped as in the
    // other blits.
    if (!dc || !src || blend.BlendOp != AC_SRC_OVER || nDestWidth < 0 || nDestHeight < 0 || nSrcWidth < 0 ||
        nSrcHeight < 0)
        return FALSE;
    QImage pixels = sourcePixels(*src, xSrc, ySrc, nSrcWidth, nSrcHeight, src->image && src->image == dc->image);
    if (pixels.isNull())
        return FALSE;
    // Without AC_SRC_ALPHA, the pixels' own alpha is dropped, so only the constant alpha applies.
    if (!(blend.AlphaFormat & AC_SRC_ALPHA) && pixels.hasAlphaChannel()) {
        qreal dpr = pixels.devicePixelRatio();
        pixels = pixels.convertToFormat(QImage::Format_RGB32);
        pixels.setDevicePixelRatio(dpr);
    }
    QRectF target(xDest, yDest, nDestWidth, nDestHeight);
    QPainter* p = prepare(*dc, 0);
    if (!p)
        return FALSE;
    // SourceConstantAlpha runs 0 to 255. At 255 the image is opaque; at 128 it is about half
    // transparent.
    p->setOpacity(blend.SourceConstantAlpha / 255.0);
    // Smoothing is turned on only when the picture is scaled. It is reported through HintsChanged
    // after the draw.
    p->setRenderHint(QPainter::SmoothPixmapTransform, nSrcWidth != nDestWidth || nSrcHeight != nDestHeight);
    p->drawImage(target, pixels, QRectF(0, 0, pixels.width(), pixels.height()));
    dc->HintsChanged();
    touch(*dc, target);
    return TRUE;
}
