/*
 * Declares drawing types with GDI+ names whose plain value objects (colours, pens, brushes, fonts,
 * string formats) are read field by field by the Qt implementation at each draw. GraphicsPath and
 * Image keep their Qt data behind PathData and ImageData pointers. An image's data is held by
 * shared pointer, so a Graphics built on that image draws straight into it. A Graphics targets a
 * device context or an image, stores its smoothing, interpolation and clip settings, and applies
 * them again on every draw call. Calls report problems through a Status value.
 */
#pragma once
// The GDI+ the program uses, over the same painter as the DCs: anti-aliased
// lines, curves, ellipses, paths with text, and images (PNG resources by id,
// scaled drawing, rotation). Coordinates are pixels.

#include "platform/gui/Dc.h"

#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {

using REAL = float;
using INT = int;
using UINT32 = std::uint32_t;
using ARGB = ::ARGB;

// The implementation returns Ok, GenericError, InvalidParameter and NotImplemented.
enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, NotImplemented = 6, Win32Error = 7,
              FileNotFound = 10, UnknownImageFormat = 13 };
// Only HighQuality and AntiAlias turn anti-aliasing on.
enum SmoothingMode { SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1, SmoothingModeHighQuality = 2,
                     SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
// Fonts convert UnitPoint at 96 per inch and treat other units as pixels. SetPageUnit accepts only
// UnitPixel.
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2 };
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2 };
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3 };
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleUnderline = 4 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
// Values outside the five handled ones leave an image unchanged.
enum RotateFlipType { RotateNoneFlipNone = 0, Rotate90FlipNone = 1, Rotate180FlipNone = 2, Rotate270FlipNone = 3,
                      RotateNoneFlipX = 4, RotateNoneFlipY = 6 };
// Only NearestNeighbor switches smooth scaling off.
enum InterpolationMode { InterpolationModeDefault = 0, InterpolationModeHighQualityBicubic = 7,
                         InterpolationModeNearestNeighbor = 5 };
enum TextRenderingHint { TextRenderingHintSystemDefault = 0, TextRenderingHintAntiAlias = 4 };
enum CombineMode { CombineModeReplace = 0, CombineModeIntersect = 1 };
using PixelFormat = int;
// Bitmap singles out only 24bppRGB (opaque, black). Every other format gives premultiplied 32-bit
// with transparency.
constexpr PixelFormat PixelFormat32bppARGB = 0x26200A;
constexpr PixelFormat PixelFormat24bppRGB = 0x21808;

// GdiplusStartup does not read these fields.
struct GdiplusStartupInput {
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

// One 32-bit ARGB value with alpha in the top byte, then red, green and blue. The default is
// opaque black. ToCOLORREF drops alpha.
class Color {
public:
    Color() : m_argb(0xFF000000) {}
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
    Color(ARGB argb) : m_argb(argb) {}
    ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    BYTE GetA() const { return static_cast<BYTE>(m_argb >> 24); }
    BYTE GetR() const { return static_cast<BYTE>(m_argb >> 16); }
    BYTE GetG() const { return static_cast<BYTE>(m_argb >> 8); }
    BYTE GetB() const { return static_cast<BYTE>(m_argb); }
    COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }
    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) { return ::MakeARGB(a, r, g, b); }

private:
    ARGB m_argb;
};

struct Point {
    INT X = 0, Y = 0;
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
};
struct PointF {
    REAL X = 0, Y = 0;
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
};
struct Size {
    INT Width = 0, Height = 0;
};
struct Rect {
    INT X = 0, Y = 0, Width = 0, Height = 0;
    Rect() = default;
    Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
};
struct RectF {
    REAL X = 0, Y = 0, Width = 0, Height = 0;
    RectF() = default;
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
};

// Drawing reads only m_color; SolidBrush sets it.
class Brush {
public:
    virtual ~Brush() = default;
    Color m_color;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) { m_color = color; }
};

// Fields are read at each draw, so changing a pen affects only later draws. SetStartCap sets the
// one cap used at both ends.
class Pen {
public:
    Pen(const Color& color, REAL width = 1.0f) : m_color(color), m_width(width) {}
    Status SetLineJoin(LineJoin join)
    {
        m_join = join;
        return Ok;
    }
    Status SetDashStyle(DashStyle style)
    {
        m_dash = style;
        return Ok;
    }
    Status SetStartCap(LineCap cap)
    {
        m_cap = cap;
        return Ok;
    }
    Color m_color;
    REAL m_width;
    LineJoin m_join = LineJoinMiter;
    DashStyle m_dash = DashStyleSolid;
    LineCap m_cap = LineCapFlat;
};

class FontFamily {
public:
    explicit FontFamily(const wchar_t* name);
    // A null name gives an empty family.
    explicit FontFamily(const char* name) : m_name(name ? name : "") {}
    std::string m_name;  // UTF-8
};

// m_pixelSize is already in pixels; the constructors convert points.
class Font {
public:
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    Font(const wchar_t* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    Font(HDC hdc, HFONT hfont);
    std::string m_family;
    REAL m_pixelSize;
    INT m_style;
};

// m_align places text horizontally and m_lineAlign vertically. Near is left or top.
class StringFormat {
public:
    Status SetAlignment(StringAlignment align)
    {
        m_align = align;
        return Ok;
    }
    Status SetLineAlignment(StringAlignment align)
    {
        m_lineAlign = align;
        return Ok;
    }
    StringAlignment m_align = StringAlignmentNear;
    StringAlignment m_lineAlign = StringAlignmentNear;
};

struct PathData;

// Not copyable: it solely owns its path data.
class GraphicsPath {
public:
    GraphicsPath();
    ~GraphicsPath();
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;
    Status AddBeziers(const Point* points, INT count);
    // Text laid into layoutRect (alignment from the format), em size in pixels.
    Status AddString(const wchar_t* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const RectF& layoutRect, const StringFormat* format);
    Status AddString(const wchar_t* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const PointF& origin, const StringFormat* format);
    Status Reset();
    // The smallest rectangle holding the path, widened by half the pen's
    // width when a pen is given (the area a stroke may touch).
    Status GetBounds(RectF* bounds, const void* matrix = nullptr, const Pen* pen = nullptr) const;
    // Always set by the constructor; every method dereferences it.
    std::unique_ptr<PathData> m_data;
};

struct ImageData;

// Not copyable. m_data may be shared with a Graphics drawing into it. m_status is set by the
// Bitmap constructors, for example on an unusable HBITMAP.
class Image {
public:
    Image();
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    UINT GetWidth() const;
    UINT GetHeight() const;
    Status GetLastStatus() const { return m_status; }
    Status RotateFlip(RotateFlipType type);
    std::shared_ptr<ImageData> m_data;
    Status m_status = Ok;
};

class Graphics;

class Bitmap : public Image {
public:
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // A transparent picture of width x height pixels at the target's
    // resolution: laid over the target at its own size, it is as sharp as
    // what the target draws itself.
    Bitmap(INT width, INT height, Graphics* target);
    Bitmap(HBITMAP hbm, void* hpal);
    // PNG/BMP file bytes (a resource's data).
    static Bitmap* FromBytes(const BYTE* data, size_t size);
    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);

protected:
    // Leaves the empty image made by Image's constructor.
    Bitmap() = default;
};

// Settings are stored here and applied on each draw, so changing them affects only later calls.
class Graphics {
public:
    explicit Graphics(HDC hdc);
    explicit Graphics(Image* image);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status SetSmoothingMode(SmoothingMode mode);
    Status SetPageUnit(Unit unit);
    Status SetInterpolationMode(InterpolationMode mode);
    Status SetTextRenderingHint(TextRenderingHint hint);
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status Clear(const Color& color);
    Status GetLastStatus() const { return m_status; }
    // Device dots per inch of what it draws into: 96 per logical pixel ratio.
    REAL GetDpiX() const;
    REAL GetDpiY() const { return GetDpiX(); }

    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const Point& pt1, const Point& pt2) { return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y); }
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawBeziers(const Pen* pen, const Point* points, INT count);
    Status DrawBeziers(const Pen* pen, const PointF* points, INT count);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    Status DrawImage(Image* image, const Rect& rect) { return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height); }
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* image, const Rect& destRect, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit srcUnit);
    Status DrawString(const wchar_t* string, INT length, const Font* font, const RectF& layoutRect,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const wchar_t* string, INT length, const Font* font, const PointF& origin, const Brush* brush);

private:
    struct Target;
    std::unique_ptr<Target> m_target;
    SmoothingMode m_smoothing = SmoothingModeDefault;
    InterpolationMode m_interpolation = InterpolationModeDefault;
    // Once set, the clip stays for the life of the object.
    bool m_bClip = false;
    RectF m_clip;
    // Set when construction fails, and when a draw on a DC finds no DC data or no painter.
    Status m_status = Ok;
    template <class Fn>
    Status paint(Fn fn);
};

// Always Ok; the token is only a counter.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
void GdiplusShutdown(ULONG_PTR token);

} // namespace Gdiplus

// An image resource of the given type ("PNG") as an image; NULL when the id
// or type is missing or the bytes are no image. The caller deletes it.
Gdiplus::Bitmap* AfxLoadImageResource(UINT nID, LPCTSTR lpszType);
