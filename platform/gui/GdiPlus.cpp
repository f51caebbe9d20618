// GDI+ over QPainter.

#include "platform/gui/GdiPlus.h"

#include "platform/gui/DcImpl.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WndImpl.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Gdiplus {

// The Qt path behind a GraphicsPath, so the header needs no Qt types.
struct PathData {
    QPainterPath path;
};

// The pixels behind an Image. A Graphics made on that image holds the same ImageData, so what it
// paints lands in the image.
struct ImageData {
    QImage image;
};

namespace {

// Channels are copied one by one, so alpha stays straight and is not premultiplied.
QColor qcolor(const Color& c)
{
    return QColor(c.GetR(), c.GetG(), c.GetB(), c.GetA());
}

// A negative length means the text runs to its terminating null: L"ab" with -1 gives length 2. A
// null pointer gives an empty string.
QString wide(const wchar_t* s, INT length)
{
    if (!s)
        return QString();
    if (length < 0) {
        length = 0;
        while (s[length])
            ++length;
    }
    return QString::fromWCharArray(s, length);
}

// A join other than round or bevel becomes a miter. A cap other than round or square becomes flat.
// Any dash style not listed below draws solid.
QPen qpen(const Pen* pen)
{
    QPen p(qcolor(pen->m_color));
    p.setWidthF(pen->m_width);
    p.setJoinStyle(pen->m_join == LineJoinRound ? Qt::RoundJoin : pen->m_join == LineJoinBevel ? Qt::BevelJoin : Qt::MiterJoin);
    p.setCapStyle(pen->m_cap == LineCapRound ? Qt::RoundCap : pen->m_cap == LineCapSquare ? Qt::SquareCap : Qt::FlatCap);
    switch (pen->m_dash) {
    case DashStyleDash: p.setStyle(Qt::DashLine); break;
    case DashStyleDot: p.setStyle(Qt::DotLine); break;
    case DashStyleDashDot: p.setStyle(Qt::DashDotLine); break;
    default: p.setStyle(Qt::SolidLine); break;
    }
    return p;
}

// The size is rounded and kept at least 1 (0.4 gives 1). Each style bit is tested on its own, so
// bold and italic can combine.
QFont qfont(const std::string& family, REAL pixelSize, INT style)
{
    QFont f(QString::fromUtf8(family.c_str()));
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setBold(style & FontStyleBold);
    f.setItalic(style & FontStyleItalic);
    f.setUnderline(style & FontStyleUnderline);
    return f;
}

// Places text in a rectangle as GDI+ aligns it (near/centre/far).
QPointF alignedOrigin(const QFontMetricsF& fm, const QString& text, const RectF& r, const StringFormat* format)
{
    // Width alone decides the horizontal place; for example, a 40-pixel text centred in a 100-wide
    // rectangle starts at X + 30. With no format, the text sits at the rectangle's top-left
    // corner.
    qreal w = fm.horizontalAdvance(text);
    qreal x = r.X;
    qreal y = r.Y;
    if (format && format->m_align == StringAlignmentCenter)
        x = r.X + (r.Width - w) / 2;
    else if (format && format->m_align == StringAlignmentFar)
        x = r.X + r.Width - w;
    if (format && format->m_lineAlign == StringAlignmentCenter)
        y = r.Y + (r.Height - fm.height()) / 2;
    else if (format && format->m_lineAlign == StringAlignmentFar)
        y = r.Y + r.Height - fm.height();
    // Qt places text by its baseline, so the top edge is moved down by the ascent.
    return QPointF(x, y + fm.ascent());
}

// Each startup hands out a new token counting up from 1. Shutdown ignores the token.
ULONG_PTR g_nextToken = 1;

// Polylines with fewer points than this are drawn whole.
constexpr int STRIP_MIN_POINTS = 16;
// About how wide, in device pixels, each strip is. The strip count is the device width divided by
// this, rounded up.
constexpr qreal STRIP_DEVICE_PIXELS = 400;

// Qt rasterises an anti-aliased stroke in one piece and, while the piece
// overflows its pool, runs it again with a pool twice as large: a wide curve
// across a plot costs several times the sum of its parts. Drawn in vertical
// strips instead, each clipped to its strip and drawn from the runs of
// segments that come within a join's reach of it (a run's end joins lie
// beyond that reach), it gives the same pixels. Strips need whole device
// pixels: an integer scale.
void strokePolyline(QPainter& p, const QPolygonF& poly, const QPen& pen)
{
    p.setPen(pen);
    const QTransform t = p.deviceTransform();
    const qreal scale = t.m11();
    // Strips are used only with anti-aliasing, a pen wider than 1, at least STRIP_MIN_POINTS
    // points, and a scale-and-translate transform whose scale is equal on both axes and a whole
    // number of at least 1.
    const bool bStrips = p.testRenderHint(QPainter::Antialiasing) && pen.widthF() > 1 &&
                         poly.size() >= STRIP_MIN_POINTS && t.type() <= QTransform::TxScale && scale == t.m22() &&
                         scale >= 1 && scale == std::round(scale);
    // Joins and anti-aliasing reach this far beyond a segment.
    const qreal reach = pen.widthF() * std::max<qreal>(1, pen.miterLimit()) + 2;
    // For example, a pen of width 3 with miter limit 2 reaches 3*2+2 = 8 pixels. Cutting the area
    // to the clip keeps strips off the part that is never shown.
    QRectF area = poly.boundingRect().adjusted(-reach, -reach, reach, reach);
    if (p.hasClipping())
        area &= p.clipBoundingRect();
    const int left = static_cast<int>(std::floor(area.left()));
    const int right = static_cast<int>(std::ceil(area.right()));
    // Example: an area 1000 logical pixels wide at scale 2 is 2000 device pixels, which gives 5
    // strips.
    const int nStrips = bStrips ? static_cast<int>(std::ceil((right - left) * scale / STRIP_DEVICE_PIXELS)) : 1;
    // A single strip, or nothing visible, costs no more drawn whole.
    if (nStrips <= 1 || area.isEmpty()) {
        p.drawPolyline(poly);
        return;
    }
    const qreal top = std::floor(area.top());
    const qreal height = std::ceil(area.bottom()) - top;
    const int n = static_cast<int>(poly.size());
    for (int s = 0; s < nStrips; ++s) {
        // Integer division makes neighbouring strips share their edges exactly, with no gap or
        // overlap. A width of 1000 in 5 strips splits at 0, 200, 400, 800 and 1000 from left.
        const int x0 = left + (right - left) * s / nStrips;
        const int x1 = left + (right - left) * (s + 1) / nStrips;
        const QRectF strip(x0, top, x1 - x0, height);
        // Any segment whose box meets this widened strip may colour pixels inside the strip.
        const QRectF reached = strip.adjusted(-reach, -reach, reach, reach);
        auto reaches = [&](int k) {
            // The half-pixel pad gives a horizontal or vertical segment a box with area. Without
            // it the box is empty and would never count as intersecting.
            return QRectF(poly[k], poly[k + 1]).normalized().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(reached);
        };
        // Save and restore keep each strip's clip from narrowing the next strip.
        p.save();
        p.setClipRect(strip, Qt::IntersectClip);
        // Neighbouring reaching segments are drawn as one polyline, so their inner joins match
        // those of the whole curve. Each run goes from i up to the first segment j that does not
        // reach, and draws the j-i+1 points from i to j. Setting i to j then skips that segment on
        // the next pass.
        for (int i = 0; i < n - 1;) {
            if (!reaches(i)) {
                ++i;
                continue;
            }
            int j = i;
            while (j < n - 1 && reaches(j))
                ++j;
            p.drawPolyline(poly.constData() + i, j - i + 1);
            i = j;
        }
        p.restore();
    }
}

// Integer and REAL point arrays alike.
template <typename TPoint>
QPolygonF polygonOf(const TPoint* points, INT count)
{
    // A count of zero or less gives an empty polygon.
    QPolygonF poly;
    for (INT i = 0; i < count; ++i)
        poly << QPointF(points[i].X, points[i].Y);
    return poly;
}

// Bézier points (a start, then three per curve) as a new figure of path;
// false when the count is not of that form.
template <typename TPoint>
bool addBeziers(QPainterPath& path, const TPoint* points, INT count)
{
    // Valid counts are 3k+1 (4, 7, 10 ...). For example, 7 points give moveTo p0, then cubicTo
    // p1..p3 and cubicTo p4..p6. On failure the path is left unchanged.
    if (!points || count < 4 || (count - 1) % 3)
        return false;
    path.moveTo(points[0].X, points[0].Y);
    for (INT i = 1; i + 2 < count; i += 3)
        path.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X, points[i + 2].Y);
    return true;
}

// Draws outlines only: the pen's, with no fill.
void outlineWith(QPainter& p, const Pen* pen)
{
    // The brush is cleared so that closed shapes are not filled with whatever brush the painter
    // last held.
    p.setPen(qpen(pen));
    p.setBrush(Qt::NoBrush);
}

} // namespace

// The input and output are not read. The result is always Ok, and a null token is allowed.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output)
{
    (void)input;
    (void)output;
    if (token)
        *token = g_nextToken++;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    (void)token;
}

// A null name gives an empty family. The name is stored as UTF-8.
FontFamily::FontFamily(const wchar_t* name) : m_name(wide(name, -1).toUtf8().toStdString()) {}

// Points become pixels at 96 per inch, so 12 pt gives 16 px. Any other unit is taken as pixels. A
// null family gives "Arial".
Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : m_family(family ? family->m_name : "Arial"), m_pixelSize(unit == UnitPoint ? emSize * 96.0f / 72.0f : emSize),
      m_style(style)
{
}

Font::Font(const wchar_t* familyName, REAL emSize, INT style, Unit unit)
    : m_family(wide(familyName, -1).toUtf8().toStdString()),
      m_pixelSize(unit == UnitPoint ? emSize * 96.0f / 72.0f : emSize), m_style(style)
{
}

// An unknown handle keeps Arial, 12 px, regular. A known font takes its face name and the size of
// its height with the sign dropped. Weights of FW_BOLD or more become bold. Underline is not
// carried over.
Font::Font(HDC hdc, HFONT hfont) : m_family("Arial"), m_pixelSize(12), m_style(FontStyleRegular)
{
    (void)hdc;
    if (auto f = AfxGdiLookup(hfont)) {
        m_family = f->lf.lfFaceName;
        m_pixelSize = static_cast<REAL>(std::abs(f->lf.lfHeight));
        m_style = (f->lf.lfWeight >= FW_BOLD ? FontStyleBold : 0) | (f->lf.lfItalic ? FontStyleItalic : 0);
    }
}

GraphicsPath::GraphicsPath() : m_data(std::make_unique<PathData>()) {}
GraphicsPath::~GraphicsPath() = default;

Status GraphicsPath::AddBeziers(const Point* points, INT count)
{
    // A count that is not of the form 3k+1 returns InvalidParameter and adds nothing.
    return addBeziers(m_data->path, points, count) ? Ok : InvalidParameter;
}

Status GraphicsPath::AddString(const wchar_t* string, INT length, const FontFamily* family, INT style, REAL emSize,
                               const RectF& layoutRect, const StringFormat* format)
{
    // emSize is used as a pixel size directly, with no conversion from points. The layout
    // rectangle only places the single line of text: it does not wrap or clip it.
    QString text = wide(string, length);
    QFont f = qfont(family ? family->m_name : "Arial", emSize, style);
    m_data->path.addText(alignedOrigin(QFontMetricsF(f), text, layoutRect, format), f, text);
    return Ok;
}

Status GraphicsPath::AddString(const wchar_t* string, INT length, const FontFamily* family, INT style, REAL emSize,
                               const PointF& origin, const StringFormat* format)
{
    // Because the rectangle has zero size, centre alignment centres the text on the origin and far
    // alignment ends it there.
    return AddString(string, length, family, style, emSize, RectF(origin.X, origin.Y, 0, 0), format);
}

Status GraphicsPath::GetBounds(RectF* bounds, const void* matrix, const Pen* pen) const
{
    (void)matrix;
    if (!bounds)
        return InvalidParameter;
    // The matrix is not used. A pen of width 4 widens each side by 2.
    QRectF r = m_data->path.boundingRect();
    if (pen) {
        qreal half = pen->m_width / 2;
        r.adjust(-half, -half, half, half);
    }
    *bounds = RectF(static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
                    static_cast<REAL>(r.height()));
    return Ok;
}

Status GraphicsPath::Reset()
{
    // Replaces the path with an empty one, dropping every figure.
    m_data->path = QPainterPath();
    return Ok;
}

// Starts with an empty QImage, so its width and height are 0.
Image::Image() : m_data(std::make_shared<ImageData>()) {}
Image::~Image() = default;

// Sizes and pixel positions are logical; a drawn resource image may hold
// more device pixels than that.
UINT Image::GetWidth() const
{
    // Device pixels divided by the pixel ratio: 200 device pixels at ratio 2 give 100.
    return static_cast<UINT>(qRound(m_data->image.width() / m_data->image.devicePixelRatio()));
}

UINT Image::GetHeight() const
{
    return static_cast<UINT>(qRound(m_data->image.height() / m_data->image.devicePixelRatio()));
}

// Rotations go through a transform, and 90 or 270 degrees swap width and height. Flips use
// mirroring: FlipX mirrors left-right. Any other type leaves the image as it is and still returns
// Ok.
Status Image::RotateFlip(RotateFlipType type)
{
    QImage& img = m_data->image;
    QTransform t;
    switch (type) {
    case Rotate90FlipNone: t.rotate(90); break;
    case Rotate180FlipNone: t.rotate(180); break;
    case Rotate270FlipNone: t.rotate(270); break;
    case RotateNoneFlipX: img = img.mirrored(true, false); return Ok;
    case RotateNoneFlipY: img = img.mirrored(false, true); return Ok;
    default: return Ok;
    }
    img = img.transformed(t);
    return Ok;
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
{
    // Sizes below 1 are raised to 1. The 24-bit format gives opaque black RGB32; every other
    // format gives transparent premultiplied ARGB.
    m_data->image = QImage(std::max(1, width), std::max(1, height),
                           format == PixelFormat24bppRGB ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    m_data->image.fill(format == PixelFormat24bppRGB ? Qt::black : Qt::transparent);
}

Bitmap::Bitmap(INT width, INT height, Graphics* target)
{
    // The pixel ratio comes from the target's dots per inch over 96. For example, 100x50 at 192
    // dpi gives 200x100 device pixels at ratio 2, so GetWidth still reports 100.
    qreal dpr = target ? target->GetDpiX() / 96.0 : 1.0;
    QSize px(std::max(1, qRound(std::max(1, width) * dpr)), std::max(1, qRound(std::max(1, height) * dpr)));
    m_data->image = QImage(px, QImage::Format_ARGB32_Premultiplied);
    m_data->image.setDevicePixelRatio(dpr);
    m_data->image.fill(Qt::transparent);
}

Bitmap::Bitmap(HBITMAP hbm, void* hpal)
{
    (void)hpal;
    // Only a known GDI object of bitmap kind that AfxBitmapPixels accepts is copied. Otherwise the
    // image stays empty and the status is InvalidParameter.
    auto o = AfxGdiLookup(hbm);
    if (o && o->kind == GdiObj::Bitmap && AfxBitmapPixels(*o))
        m_data->image = o->image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else
        m_status = InvalidParameter;
}

Bitmap* Bitmap::FromBytes(const BYTE* data, size_t size)
{
    QImage img;
    // A null pointer or bytes Qt cannot decode give nullptr. The size is narrowed to int.
    if (!data || !img.loadFromData(data, static_cast<int>(size)))
        return nullptr;
    auto* bmp = new Bitmap(1, 1);
    bmp->m_data->image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool bOk = false;
    // A DevicePixelRatio text entry between 1 and 8 is applied; otherwise the ratio stays 1. The
    // caller owns the returned bitmap.
    qreal ratio = img.text(QStringLiteral("DevicePixelRatio")).toDouble(&bOk);
    if (bOk && ratio >= 1.0 && ratio <= 8.0)
        bmp->m_data->image.setDevicePixelRatio(ratio);
    return bmp;
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const
{
    qreal dpr = m_data->image.devicePixelRatio();
    // Logical coordinates are scaled by the ratio and truncated: x = 3 at ratio 2 reads device
    // pixel 6.
    QPoint px(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
    if (!color || x < 0 || y < 0 || !m_data->image.valid(px))
        return InvalidParameter;
    // Straight (not premultiplied) colour, as it was set.
    const QRgb p = m_data->image.pixelColor(px).rgba();
    *color = Color(static_cast<BYTE>(qAlpha(p)), static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)),
                   static_cast<BYTE>(qBlue(p)));
    return Ok;
}

// One logical pixel covers an n-by-n block of device pixels, with n the rounded ratio, cut off at
// the image edge. For example, (3,4) at ratio 2 sets device pixels 6..7 by 8..9.
Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    QImage& img = m_data->image;
    const qreal dpr = img.devicePixelRatio();
    const int px = static_cast<int>(x * dpr), py = static_cast<int>(y * dpr);
    if (x < 0 || y < 0 || !img.valid(px, py))
        return InvalidParameter;
    // Skins set pixels by the thousand: one conversion, then plain stores
    // in the formats a bitmap is made in.
    // (A colour's ARGB value is laid out as a QRgb.)
    const QRgb argb = color.GetValue();
    const bool bPremultiplied = img.format() == QImage::Format_ARGB32_Premultiplied;
    const bool bPlain = bPremultiplied || img.format() == QImage::Format_RGB32;
    // Premultiplying once here lets every pixel of the block take the same raw value.
    const QRgb value = bPremultiplied ? qPremultiply(argb) : argb;
    const int n = std::max(1, qRound(dpr));
    for (int dy = 0; dy < n && py + dy < img.height(); ++dy) {
        for (int dx = 0; dx < n && px + dx < img.width(); ++dx) {
            if (bPlain)
                img.setPixel(px + dx, py + dy, value);
            else
                img.setPixelColor(px + dx, py + dy, QColor::fromRgba(argb));
        }
    }
    return Ok;
}

// Holds either a DC handle or shared image data. Paint checks the image first.
struct Graphics::Target {
    HDC hdc = nullptr;
    std::shared_ptr<ImageData> image;
};

Graphics::Graphics(HDC hdc) : m_target(std::make_unique<Target>())
{
    m_target->hdc = hdc;
    // The DC is looked up again on every paint, so a DC lost later still fails at that point.
    if (!AfxDcData(hdc))
        m_status = InvalidParameter;
}

Graphics::Graphics(Image* image) : m_target(std::make_unique<Target>())
{
    if (image)
        m_target->image = image->m_data;
    else
        m_status = InvalidParameter;
}

Graphics::~Graphics() = default;

// Every draw call goes through paint. It applies the stored smoothing, interpolation and clip,
// then runs fn. An image target gets a fresh QPainter for each call, which ends when the call
// returns. A DC target borrows the DC's shared painter and starts it from Qt's default pen and
// brush. ForgetPainterState is called after fn has changed that painter. A window DC then marks
// its whole device area as touched.
template <class Fn>
Status Graphics::paint(Fn fn)
{
    auto apply = [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing,
                        m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality);
        p.setRenderHint(QPainter::SmoothPixmapTransform, m_interpolation != InterpolationModeNearestNeighbor);
        if (m_bClip)
            p.setClipRect(QRectF(m_clip.X, m_clip.Y, m_clip.Width, m_clip.Height), Qt::IntersectClip);
        fn(p);
    };
    if (m_target->image) {
        QPainter p(&m_target->image->image);
        apply(p);
        return Ok;
    }
    DcData* dc = AfxDcData(m_target->hdc);
    if (!dc)
        return m_status = InvalidParameter;
    QPainter* p = dc->Painter();
    if (!p)
        return m_status = GenericError;
    // As a painter of its own: Qt's default pen and brush.
    p->setPen(QPen());
    p->setBrush(QBrush());
    apply(*p);
    dc->ForgetPainterState();
    if (dc->kind == DcData::Window)
        dc->touched = QRect(QPoint(0, 0), dc->DeviceSize());
    return Ok;
}

REAL Graphics::GetDpiX() const
{
    qreal dpr = 1.0;
    if (m_target->image)
        dpr = m_target->image->image.devicePixelRatio();
    else if (DcData* dc = AfxDcData(m_target->hdc))
        dpr = dc->PixelRatio();
    // Ratio 1.5 gives 144. An unknown DC gives 96.
    return static_cast<REAL>(96.0 * dpr);
}

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    // Only AntiAlias and HighQuality turn anti-aliasing on. The setting takes effect at the next
    // draw.
    m_smoothing = mode;
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit)
{
    // Only pixels are supported. Other units return NotImplemented and change nothing.
    return unit == UnitPixel ? Ok : NotImplemented;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
    // NearestNeighbor turns smooth image scaling off; every other mode turns it on.
    m_interpolation = mode;
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    (void)hint;
    return Ok;
}

Status Graphics::SetClip(const Rect& rect, CombineMode mode)
{
    return SetClip(RectF(static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y), static_cast<REAL>(rect.Width),
                         static_cast<REAL>(rect.Height)),
                   mode);
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode)
{
    // Intersect narrows an existing clip. Replace, or intersect with no clip yet, takes the
    // rectangle as it is.
    if (mode == CombineModeIntersect && m_bClip) {
        QRectF r = QRectF(m_clip.X, m_clip.Y, m_clip.Width, m_clip.Height)
                       .intersected(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
        m_clip = RectF(static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
                       static_cast<REAL>(r.height()));
    } else {
        m_clip = rect;
    }
    m_bClip = true;
    return Ok;
}

Status Graphics::Clear(const Color& color)
{
    DcData* dc = m_target->hdc ? AfxDcData(m_target->hdc) : nullptr;
    // An image target uses Source, so the colour, alpha included, replaces pixels rather than
    // blending over them. A DC target uses its own replace mode.
    QPainter::CompositionMode mode = dc ? dc->ReplaceMode() : QPainter::CompositionMode_Source;
    return paint([&](QPainter& p) {
        p.setCompositionMode(mode);
        // The huge rectangle covers the whole target under any transform; the clip still limits
        // it.
        p.fillRect(QRectF(-1e6, -1e6, 2e6, 2e6), qcolor(color));
    });
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2)
{
    return DrawLine(pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    // A null pen returns InvalidParameter without touching the target.
    if (!pen)
        return InvalidParameter;
    return paint([&](QPainter& p) {
        p.setPen(qpen(pen));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    });
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count)
{
    // Fewer than two points return InvalidParameter. The line is drawn through the strip stroker,
    // which may split a wide anti-aliased curve.
    if (!pen || !points || count < 2)
        return InvalidParameter;
    const QPolygonF poly = polygonOf(points, count);
    return paint([&](QPainter& p) { strokePolyline(p, poly, qpen(pen)); });
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    if (!pen || !points || count < 2)
        return InvalidParameter;
    const QPolygonF poly = polygonOf(points, count);
    return paint([&](QPainter& p) { strokePolyline(p, poly, qpen(pen)); });
}

Status Graphics::DrawBeziers(const Pen* pen, const Point* points, INT count)
{
    // The integer version goes through a GraphicsPath; the REAL version builds the Qt path
    // directly. Both check the 3k+1 point count.
    GraphicsPath path;
    if (!pen || path.AddBeziers(points, count) != Ok)
        return InvalidParameter;
    return DrawPath(pen, &path);
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, INT count)
{
    QPainterPath path;
    if (!pen || !addBeziers(path, points, count))
        return InvalidParameter;
    return paint([&](QPainter& p) {
        outlineWith(p, pen);
        p.drawPath(path);
    });
}

Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height)
{
    return DrawEllipse(pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height));
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    if (!pen)
        return InvalidParameter;
    // Outline only: the interior is left as it was.
    return paint([&](QPainter& p) {
        outlineWith(p, pen);
        p.drawEllipse(QRectF(x, y, width, height));
    });
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height)
{
    return FillEllipse(brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height));
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    if (!brush)
        return InvalidParameter;
    // No pen, so the filled edge is exactly the ellipse. Only the brush's colour is used.
    return paint([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(qcolor(brush->m_color));
        p.drawEllipse(QRectF(x, y, width, height));
    });
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    if (!pen || !path)
        return InvalidParameter;
    // Outline only: the path is not filled.
    return paint([&](QPainter& p) {
        outlineWith(p, pen);
        p.drawPath(path->m_data->path);
    });
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (!brush || !path)
        return InvalidParameter;
    // Fills with the brush colour and draws no outline.
    return paint([&](QPainter& p) { p.fillPath(path->m_data->path, qcolor(brush->m_color)); });
}

Status Graphics::DrawImage(Image* image, INT x, INT y)
{
    if (!image)
        return InvalidParameter;
    // Draws at the image's logical size, so no smoothing is applied.
    return DrawImage(image, x, y, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()));
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height)
{
    return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height)
{
    if (!image)
        return InvalidParameter;
    const QImage& img = image->m_data->image;
    // Exact float equality with the logical size picks natural drawing, so any other size keeps
    // the stored interpolation.
    bool bNatural = width == static_cast<REAL>(image->GetWidth()) && height == static_cast<REAL>(image->GetHeight());
    return paint([&](QPainter& p) {
        // At its own size only the pixel ratio scales it: each pixel stays as
        // the caller made it, not blurred into its neighbours.
        if (bNatural)
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The pixel ratio maps the logical rectangle onto device pixels: a 100x50 image at ratio 2
        // fills a 100x50 rectangle with all 200x100 of its pixels.
        p.drawImage(QRectF(x, y, width, height), img);
    });
}

Status Graphics::DrawImage(Image* image, const Rect& destRect, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit srcUnit)
{
    (void)srcUnit;
    if (!image)
        return InvalidParameter;
    const QImage& img = image->m_data->image;
    return paint([&](QPainter& p) {
        if (destRect.Width == srcWidth && destRect.Height == srcHeight)
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The source rectangle is in logical pixels and is scaled to device pixels: srcX 10 at
        // ratio 2 reads from 20. srcUnit is ignored.
        qreal dpr = img.devicePixelRatio();
        p.drawImage(QRectF(destRect.X, destRect.Y, destRect.Width, destRect.Height), img,
                    QRectF(srcX * dpr, srcY * dpr, srcWidth * dpr, srcHeight * dpr));
    });
}

Status Graphics::DrawString(const wchar_t* string, INT length, const Font* font, const RectF& layoutRect,
                            const StringFormat* format, const Brush* brush)
{
    // A null string is allowed and draws nothing.
    if (!font || !brush)
        return InvalidParameter;
    QString text = wide(string, length);
    QFont f = qfont(font->m_family, font->m_pixelSize, font->m_style);
    return paint([&](QPainter& p) {
        p.setFont(f);
        // Only the brush's colour is used, and it is set as the pen because Qt draws text with the
        // pen.
        p.setPen(qcolor(brush->m_color));
        p.drawText(alignedOrigin(QFontMetricsF(f), text, layoutRect, format), text);
    });
}

Status Graphics::DrawString(const wchar_t* string, INT length, const Font* font, const PointF& origin, const Brush* brush)
{
    // With no format, the origin is the top-left corner of the text.
    return DrawString(string, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

} // namespace Gdiplus

Gdiplus::Bitmap* AfxLoadImageResource(UINT nID, LPCTSTR lpszType)
{
    AfxEnsureGuiApplication();
    // The type is compared as a char string. A drawn PNG, when present, wins over the resource
    // bytes.
    if (lpszType && !IS_INTRESOURCE(lpszType) && std::strcmp(lpszType, "PNG") == 0) {
        // A drawn one is taken as drawn, not through file bytes.
        QImage drawn = AfxDrawnPng(nID);
        if (!drawn.isNull()) {
            auto* bmp = new Gdiplus::Bitmap(1, 1);
            bmp->m_data->image = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            return bmp;
        }
    }
    // Missing or empty data gives nullptr. Otherwise the bytes are decoded by FromBytes, which may
    // also return nullptr.
    const std::vector<BYTE>* bytes = AfxFindResourceData(nID, lpszType);
    if (!bytes || bytes->empty())
        return nullptr;
    return Gdiplus::Bitmap::FromBytes(bytes->data(), bytes->size());
}
