// Pens, brushes, fonts, bitmaps and regions behind GDI handles.

#include "platform/gui/DcImpl.h"

#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include <sys/mman.h>

namespace {

// Maps each live handle to its object. The handle is the object's own address, and this table's
// shared_ptr keeps the object alive until DeleteObject erases the entry. The map is heap-allocated
// and never destroyed, so lookups made from destructors that run at program exit still find a
// valid map.
std::map<HGDIOBJ, std::shared_ptr<GdiObj>>& gdiTable()
{
    static auto* table = new std::map<HGDIOBJ, std::shared_ptr<GdiObj>>;
    return *table;
}

// Records which wrapper owns each handle. Attach adds the entry; Detach and ::DeleteObject remove
// it. ::DeleteObject also clears that wrapper's m_hObject.
std::map<HGDIOBJ, CGdiObject*>& wrapperTable()
{
    static auto* table = new std::map<HGDIOBJ, CGdiObject*>;
    return *table;
}

// Holds the non-owning wrappers that FromHandleMade builds for handles no wrapper has attached.
// The table owns them, and each one lives until ::DeleteObject deletes its handle.
std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>& tempWrappers()
{
    static auto* table = new std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>;
    return *table;
}

std::shared_ptr<GdiObj> makeObj(GdiObj::Kind kind)
{
    auto o = std::make_shared<GdiObj>();
    o->kind = kind;
    return o;
}

// Builds each stock object on its first request and caches its handle by index, so repeated
// GetStockObject calls return the same handle. An unknown index returns nullptr and caches
// nothing, so a later call simply tries again.
HGDIOBJ stockObject(int index)
{
    static auto* stock = new std::map<int, HGDIOBJ>;
    auto it = stock->find(index);
    if (it != stock->end())
        return it->second;
    std::shared_ptr<GdiObj> o;
    // Each helper fills the shared `o`, so the single path after the switch can mark and register
    // whichever object the case built.
    auto brush = [&](int style, COLORREF c) {
        o = makeObj(GdiObj::Brush);
        o->nStyle = style;
        o->color = c;
    };
    auto pen = [&](int style, COLORREF c) {
        o = makeObj(GdiObj::Pen);
        o->nStyle = style;
        o->color = c;
    };
    auto font = [&](const char* face, int height, int weight) {
        o = makeObj(GdiObj::Font);
        o->lf.lfHeight = height;
        o->lf.lfWeight = weight;
        // Copies at most LF_FACESIZE - 1 characters, so the last byte of the name buffer is never
        // written here.
        std::strncpy(o->lf.lfFaceName, face, LF_FACESIZE - 1);
    };
    switch (index) {
    case WHITE_BRUSH: brush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: brush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: brush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: brush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: brush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: brush(BS_NULL, 0); break;
    case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: pen(PS_NULL, 0); break;
    case SYSTEM_FONT: font("System", 16, FW_BOLD); break;
    case DEFAULT_GUI_FONT: font("MS Shell Dlg", -11, FW_NORMAL); break;
    case ANSI_VAR_FONT: font("MS Sans Serif", 13, FW_NORMAL); break;
    case ANSI_FIXED_FONT:
    case OEM_FIXED_FONT:
    case DEVICE_DEFAULT_FONT: font("Courier", 13, FW_NORMAL); break;
    default: return nullptr;
    }
    // Because of bStock, ::DeleteObject returns FALSE for this handle, so the cached handle stays
    // valid for the rest of the run.
    o->bStock = true;
    HGDIOBJ h = AfxGdiRegister(o);
    (*stock)[index] = h;
    return h;
}

} // namespace

// Returns a shared_ptr copy, so the object outlives a DeleteObject made while the caller still
// uses it. Unknown or already deleted handles give nullptr.
std::shared_ptr<GdiObj> AfxGdiLookup(HGDIOBJ h)
{
    auto it = gdiTable().find(h);
    return it == gdiTable().end() ? nullptr : it->second;
}

// Runs a pending draw once. The callable is moved out and the member is reset explicitly, because
// a moved-from callable need not be empty. The result is assigned through bitmap.image, so image
// must already exist, and every holder of that shared image sees the drawn pixels.
const std::shared_ptr<QImage>& AfxBitmapPixels(GdiObj& bitmap)
{
    if (auto draw = std::move(bitmap.drawPending)) {
        bitmap.drawPending = nullptr;
        *bitmap.image = draw();
    }
    return bitmap.image;
}

// The handle is the object's address, which stays unique only while the object lives. Once the
// object is freed, a new object can get the same address, which is why deletion also drops any
// wrapper entries for it.
HGDIOBJ AfxGdiRegister(std::shared_ptr<GdiObj> obj)
{
    HGDIOBJ h = obj.get();
    gdiTable()[h] = std::move(obj);
    return h;
}

// Uses the COLORREF byte order through the Get*Value macros, and the result is opaque. For
// example, RGB(255, 0, 0) becomes QColor(255, 0, 0).
QColor AfxColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Drops the alpha channel, keeping only red, green and blue.
COLORREF AfxColorRef(QRgb rgb)
{
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// A weight of 0 means FW_NORMAL. Other weights are clamped to the range 100 to 900, and 1000 or
// more gives QFont::Black. For example, 50 becomes 100, 700 stays 700 and 1200 gives Black.
QFont AfxFontFromLogFont(const LOGFONT& lf)
{
    QFont f(QString::fromUtf8(lf.lfFaceName));
    int w = lf.lfWeight == 0 ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    f.setWeight(w >= 1000 ? QFont::Black : static_cast<QFont::Weight>(std::clamp(w, 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // Only the high nibble holds the family. Swiss and roman families get a style hint, and every
    // other family keeps Qt's default hint.
    if ((lf.lfPitchAndFamily & 0xF0) == FF_SWISS)
        f.setStyleHint(QFont::SansSerif);
    else if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN)
        f.setStyleHint(QFont::Serif);
    int h = lf.lfHeight;
    // A height of 0 is treated as -13, an em of 13 pixels. For example, -11 gives pixel size 11,
    // and 16 goes through AfxPixelSizeForCellHeight. That helper measures the font as already set
    // up, which is why face, weight and style are set before the size.
    if (h == 0)
        h = -13;
    // Negative: the em size; positive: the cell (ascent plus descent).
    f.setPixelSize(h < 0 ? -h : AfxPixelSizeForCellHeight(f, h));
    return f;
}

// A null pointer counts as a null pen. Only the bits under PS_STYLE_MASK are compared, so pen
// type, cap and join flags make no difference here.
bool AfxIsNullPen(const GdiObj* pen)
{
    return !pen || (pen->nStyle & PS_STYLE_MASK) == PS_NULL;
}

// Unlike pens, brushes compare their whole nStyle, and a null pointer also counts as a null brush.
bool AfxIsNullBrush(const GdiObj* brush)
{
    return !brush || brush->nStyle == BS_NULL;
}

// A width of 0 draws as 1 pixel. Dash styles map one to one, and any other style draws solid. Only
// geometric pens take their cap and join from the style bits; when those bits are zero they
// default to round.
QPen AfxQPen(const GdiObj* pen)
{
    if (AfxIsNullPen(pen))
        return QPen(Qt::NoPen);
    QPen p(AfxColor(pen->color));
    p.setWidth(std::max(1, pen->nWidth));
    switch (pen->nStyle & PS_STYLE_MASK) {
    case PS_DASH: p.setStyle(Qt::DashLine); break;
    case PS_DOT: p.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: p.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: p.setStyle(Qt::DashDotDotLine); break;
    default: p.setStyle(Qt::SolidLine); break;
    }
    bool bGeometric = (pen->nStyle & PS_GEOMETRIC) != 0;
    if (bGeometric) {
        switch (pen->nStyle & PS_ENDCAP_MASK) {
        case PS_ENDCAP_SQUARE: p.setCapStyle(Qt::SquareCap); break;
        case PS_ENDCAP_FLAT: p.setCapStyle(Qt::FlatCap); break;
        default: p.setCapStyle(Qt::RoundCap); break;
        }
        switch (pen->nStyle & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL: p.setJoinStyle(Qt::BevelJoin); break;
        case PS_JOIN_MITER: p.setJoinStyle(Qt::MiterJoin); break;
        default: p.setJoinStyle(Qt::RoundJoin); break;
        }
    } else {
        // Cosmetic GDI lines leave out their last pixel.
        p.setCapStyle(pen->nWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
        // Wide cosmetic pens use round joins to match their round caps.
        p.setJoinStyle(pen->nWidth > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    }
    return p;
}

// The hatch index is clamped to 0 to 5, matching the order HS_HORIZONTAL through HS_DIAGCROSS, so
// the array is never indexed outside its six entries. For example, nHatch 9 draws as
// DiagCrossPattern. Non-hatched, non-null brushes fill solid.
QBrush AfxQBrush(const GdiObj* brush)
{
    if (AfxIsNullBrush(brush))
        return QBrush(Qt::NoBrush);
    if (brush->nStyle == BS_HATCHED) {
        static const Qt::BrushStyle hatch[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(AfxColor(brush->color), hatch[std::clamp(brush->nHatch, 0, 5)]);
    }
    return QBrush(AfxColor(brush->color));
}

namespace {

// Records the exact stretch that was kept, so releasePages unmaps just that stretch.
struct PixelPages {
    void* p;
    size_t len;
};

// The cleanup callback QImage runs once it no longer uses the buffer. It unmaps the pages and
// frees the record.
void releasePages(void* info)
{
    auto* pages = static_cast<PixelPages*>(info);
    munmap(pages->p, pages->len);
    delete pages;
}

} // namespace

// Returns nullptr for images under kHuge / 2 bytes, for formats that are not 32 bits per pixel,
// and when mmap fails, so callers need their own fallback. Anonymous mappings start zero-filled,
// which is why the image needs no fill.
std::shared_ptr<QImage> AfxZeroedImage(QSize px, QImage::Format format)
{
    constexpr size_t kHuge = size_t{2} << 20;
    const size_t bytes = static_cast<size_t>(px.width()) * 4 * static_cast<size_t>(px.height());
    if (bytes < kHuge / 2 || QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return nullptr;
    // Rounds up to a whole multiple of kHuge. For example, 1000x600 pixels is 2,400,000 bytes,
    // which rounds up to 4,194,304.
    const size_t len = (bytes + kHuge - 1) & ~(kHuge - 1);
    // Maps one extra kHuge, so an aligned start with len bytes after it always fits inside the
    // mapping.
    void* raw = mmap(nullptr, len + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    // Keep only a 2 MB aligned stretch so the whole of it can be huge pages.
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    auto aligned = (start + kHuge - 1) & ~(std::uintptr_t{kHuge} - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    // The tail is kHuge minus the head trimmed above, so head and tail together give back exactly
    // the extra kHuge. For example, a 4,096-byte head leaves a tail of kHuge - 4,096.
    if (size_t tail = (start + len + kHuge) - (aligned + len))
        munmap(reinterpret_cast<void*>(aligned + len), tail);
    void* p = reinterpret_cast<void*>(aligned);
    // The return value is not checked; the buffer works with ordinary pages too.
    madvise(p, len, MADV_HUGEPAGE);
    // QImage wraps the buffer without copying it. The row stride of width * 4 matches 32 bits per
    // pixel, and releasePages frees the buffer once QImage is done with it.
    return std::make_shared<QImage>(static_cast<uchar*>(p), px.width(), px.height(), px.width() * 4,
                                    format, releasePages, new PixelPages{p, len});
}

// Every bitmap made here uses this format, so alpha is ignored, and 1-bpp bitmaps are stored in it
// as black and white.
QImage::Format AfxBitmapFormat()
{
    return QImage::Format_RGB32;
}

namespace {
// A value of 0 or less means no forced ratio. A positive value overrides both the screen ratio and
// each widget's ratio.
qreal g_forcedPixelRatio = 0;
}

// A QGuiApplication is required before asking for the primary screen. Without one there is no
// screen, and the ratio falls back to 1.0.
qreal AfxDevicePixelRatio()
{
    if (g_forcedPixelRatio > 0)
        return g_forcedPixelRatio;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

// A null widget falls back to the primary screen's ratio.
qreal AfxWindowPixelRatio(const QWidget* w)
{
    if (g_forcedPixelRatio > 0)
        return g_forcedPixelRatio;
    return w ? w->devicePixelRatioF() : AfxDevicePixelRatio();
}

// Passing 0 returns to the real screen and widget ratios.
void AfxSetDevicePixelRatio(qreal ratio)
{
    g_forcedPixelRatio = ratio;
}

// Shrinks a high-density image to its logical size using nearest-pixel sampling. For example,
// 200x100 at ratio 2 becomes 100x50 at ratio 1. Images at ratio 1 and null images are returned
// unchanged.
QImage AfxLogicalPixels(const QImage& image)
{
    qreal dpr = image.devicePixelRatio();
    if (dpr == 1.0 || image.isNull())
        return image;
    QImage out = image.scaled(qRound(image.width() / dpr), qRound(image.height() / dpr), Qt::IgnoreAspectRatio,
                              Qt::FastTransformation);
    out.setDevicePixelRatio(1.0);
    return out;
}

HGDIOBJ GetStockObject(int fnObject)
{
    return stockObject(fnObject);
}

// Refuses unknown and stock handles by returning FALSE. Erasing the table entry frees the object
// once no AfxGdiLookup copy still holds it.
BOOL DeleteObject(HGDIOBJ hObject)
{
    auto it = gdiTable().find(hObject);
    if (it == gdiTable().end() || it->second->bStock)
        return FALSE;
    gdiTable().erase(it);
    auto t = tempWrappers().find(hObject);
    if (t != tempWrappers().end()) {
        // The temporary wrapper is moved out and its entry erased before it is destroyed at the
        // end of the block. Its m_hObject is cleared first, so its destructor's DeleteObject
        // returns at once instead of looking this handle up again.
        std::unique_ptr<CGdiObject> wrapper = std::move(t->second);
        tempWrappers().erase(t);
        wrapper->m_hObject = nullptr;
    }
    // Deleted past the object that holds it: that object holds nothing now,
    // and a later object at the same address is not taken for it.
    if (auto w = wrapperTable().find(hObject); w != wrapperTable().end()) {
        w->second->m_hObject = nullptr;
        wrapperTable().erase(w);
    }
    return TRUE;
}

// Always returns the structure's size, but copies it only when lpvObject is non-null and cbBuffer
// is large enough, so a null buffer works as a size query. Regions and unknown handles return 0.
int GetObject(HGDIOBJ hObject, int cbBuffer, LPVOID lpvObject)
{
    auto o = AfxGdiLookup(hObject);
    if (!o)
        return 0;
    switch (o->kind) {
    case GdiObj::Pen: {
        // The pen width goes into lopnWidth.x, and y is 0.
        LOGPEN lp{static_cast<UINT>(o->nStyle), {o->nWidth, 0}, o->color};
        if (lpvObject && cbBuffer >= static_cast<int>(sizeof lp))
            std::memcpy(lpvObject, &lp, sizeof lp);
        return sizeof lp;
    }
    case GdiObj::Brush: {
        LOGBRUSH lb{static_cast<UINT>(o->nStyle), o->color, static_cast<ULONG_PTR>(o->nHatch)};
        if (lpvObject && cbBuffer >= static_cast<int>(sizeof lb))
            std::memcpy(lpvObject, &lb, sizeof lb);
        return sizeof lb;
    }
    case GdiObj::Font:
        if (lpvObject && cbBuffer >= static_cast<int>(sizeof(LOGFONT)))
            std::memcpy(lpvObject, &o->lf, sizeof(LOGFONT));
        return sizeof(LOGFONT);
    case GdiObj::Bitmap: {
        BITMAP bm{};
        // A bitmap with a pending draw reports pendingSize without running the draw. Otherwise the
        // size is the logical one: for example, a 200x100 image at ratio 2 reports 100x50.
        if (o->drawPending) {
            bm.bmWidth = o->pendingSize.width();
            bm.bmHeight = o->pendingSize.height();
        } else if (o->image) {
            qreal dpr = o->image->devicePixelRatio();
            bm.bmWidth = static_cast<LONG>(o->image->width() / dpr);
            bm.bmHeight = static_cast<LONG>(o->image->height() / dpr);
        }
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(o->nBitsPixel);
        // Rows are rounded up to whole 16-bit words. For example, width 10 gives 2 bytes at 1 bpp
        // and 40 bytes at 32 bpp.
        bm.bmWidthBytes = ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
        if (lpvObject && cbBuffer >= static_cast<int>(sizeof bm))
            std::memcpy(lpvObject, &bm, sizeof bm);
        return sizeof bm;
    }
    case GdiObj::Region:
        return 0;
    }
    return 0;
}

// Negative widths are stored as 0. The mask keeps only the low 24 bits of the colour.
HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF crColor)
{
    auto o = makeObj(GdiObj::Pen);
    o->nStyle = fnPenStyle;
    o->nWidth = std::max(0, nWidth);
    o->color = crColor & 0xFFFFFF;
    return static_cast<HPEN>(AfxGdiRegister(o));
}

// The style count and style array are ignored, and the brush supplies only the colour; a null
// brush gives black. Unlike CreatePen, the width is not clamped here.
HPEN ExtCreatePen(DWORD dwPenStyle, DWORD dwWidth, const LOGBRUSH* lplb, DWORD dwStyleCount, const DWORD* lpStyle)
{
    (void)dwStyleCount;
    (void)lpStyle;
    auto o = makeObj(GdiObj::Pen);
    o->nStyle = static_cast<int>(dwPenStyle);
    o->nWidth = static_cast<int>(dwWidth);
    o->color = lplb ? (lplb->lbColor & 0xFFFFFF) : 0;
    return static_cast<HPEN>(AfxGdiRegister(o));
}

HBRUSH CreateSolidBrush(COLORREF crColor)
{
    auto o = makeObj(GdiObj::Brush);
    o->nStyle = BS_SOLID;
    o->color = crColor & 0xFFFFFF;
    return static_cast<HBRUSH>(AfxGdiRegister(o));
}

// The hatch index is stored as given and clamped only when AfxQBrush draws it.
HBRUSH CreateHatchBrush(int fnStyle, COLORREF clrref)
{
    auto o = makeObj(GdiObj::Brush);
    o->nStyle = BS_HATCHED;
    o->nHatch = fnStyle;
    o->color = clrref & 0xFFFFFF;
    return static_cast<HBRUSH>(AfxGdiRegister(o));
}

// Makes one brush per index on its first request and marks it stock, so it cannot be deleted. It
// keeps the colour GetSysColor gave at that first request. The operator[] call inserts a null
// slot, and the reference `h` fills that slot in place.
HBRUSH GetSysColorBrush(int nIndex)
{
    static auto* brushes = new std::map<int, HGDIOBJ>;
    HGDIOBJ& h = (*brushes)[nIndex];
    if (!h) {
        auto o = makeObj(GdiObj::Brush);
        o->nStyle = BS_SOLID;
        o->color = GetSysColor(nIndex);
        o->bStock = true;
        h = AfxGdiRegister(o);
    }
    return static_cast<HBRUSH>(h);
}

// A null pointer gives nullptr. The copy forces a terminating zero at the end of the face name, so
// AfxFontFromLogFont can read it as a C string.
HFONT CreateFontIndirect(const LOGFONT* lplf)
{
    if (!lplf)
        return nullptr;
    auto o = makeObj(GdiObj::Font);
    o->lf = *lplf;
    o->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(AfxGdiRegister(o));
}

// Planes are ignored, and a non-positive size gives nullptr. The image starts black, and
// nBitsPixel records cBitsPerPel even when no bits are read.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT cPlanes, UINT cBitsPerPel, const void* lpvBits)
{
    (void)cPlanes;
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    auto o = makeObj(GdiObj::Bitmap);
    o->image = std::make_shared<QImage>(nWidth, nHeight, AfxBitmapFormat());
    o->image->fill(Qt::black);
    o->nBitsPixel = static_cast<int>(cBitsPerPel);
    // 1-bpp rows are padded to 2-byte multiples, with the most significant bit first, and set bits
    // draw white. For example, width 20 gives 4 bytes per row, and x = 9 tests mask 0x40 in byte
    // 1. 32-bpp rows are packed and forced opaque. Bits at any other depth are ignored.
    if (lpvBits && cBitsPerPel == 1) {
        auto* bits = static_cast<const BYTE*>(lpvBits);
        int stride = ((nWidth + 15) / 16) * 2;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                if (bits[y * stride + x / 8] & (0x80 >> (x % 8)))
                    o->image->setPixel(x, y, qRgb(255, 255, 255));
    } else if (lpvBits && cBitsPerPel == 32) {
        auto* px = static_cast<const DWORD*>(lpvBits);
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                o->image->setPixel(x, y, 0xFF000000u | (px[y * nWidth + x] & 0xFFFFFF));
    }
    return static_cast<HBITMAP>(AfxGdiRegister(o));
}

// The image is scaled by the DC's pixel ratio, so logical coordinates land on device pixels. For
// example, 100x50 on a ratio-2 DC gives a 200x100 image at ratio 2. Without DC data the ratio is 1
// and the depth is 32.
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    DcData* dc = AfxDcData(hdc);
    qreal dpr = dc ? dc->PixelRatio() : 1.0;
    auto o = makeObj(GdiObj::Bitmap);
    o->image = std::make_shared<QImage>(static_cast<int>(nWidth * dpr), static_cast<int>(nHeight * dpr), AfxBitmapFormat());
    o->image->setDevicePixelRatio(dpr);
    o->image->fill(Qt::black);
    // The bitmap is 1 bpp only when the DC currently holds a 1-bpp bitmap; otherwise it is 32.
    o->nBitsPixel = dc && dc->bitmap && dc->bitmap->nBitsPixel == 1 ? 1 : 32;
    return static_cast<HBITMAP>(AfxGdiRegister(o));
}

// Orders the corners first. GDI's right and bottom edges are exclusive while QRect's are
// inclusive, hence the -1. For example, (10, 10, 20, 15) gives a 10x5 rect. Zero width or height
// fails isValid, so the region is left unset.
HRGN CreateRectRgn(int nLeftRect, int nTopRect, int nRightRect, int nBottomRect)
{
    auto o = makeObj(GdiObj::Region);
    QRect r(QPoint(std::min(nLeftRect, nRightRect), std::min(nTopRect, nBottomRect)),
            QPoint(std::max(nLeftRect, nRightRect) - 1, std::max(nTopRect, nBottomRect) - 1));
    if (r.isValid())
        o->region = QRegion(r);
    return static_cast<HRGN>(AfxGdiRegister(o));
}

// A null rect gives nullptr rather than a region.
HRGN CreateRectRgnIndirect(const RECT* lprc)
{
    return lprc ? CreateRectRgn(lprc->left, lprc->top, lprc->right, lprc->bottom) : nullptr;
}

// The ellipse fills the box that starts at (x1, y1) and measures x2 - x1 by y2 - y1.
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    auto o = makeObj(GdiObj::Region);
    o->region = QRegion(QRect(x1, y1, x2 - x1, y2 - y1), QRegion::Ellipse);
    return static_cast<HRGN>(AfxGdiRegister(o));
}

// A null point array gives an empty polygon. WINDING selects winding fill, and any other mode
// selects even-odd.
HRGN CreatePolygonRgn(const POINT* lppt, int cPoints, int fnPolyFillMode)
{
    auto o = makeObj(GdiObj::Region);
    QPolygon poly;
    for (int i = 0; lppt && i < cPoints; ++i)
        poly << QPoint(lppt[i].x, lppt[i].y);
    o->region = QRegion(poly, fnPolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return static_cast<HRGN>(AfxGdiRegister(o));
}

// The destination and the first source must exist; the second is needed for every mode except
// RGN_COPY. The result is built in a local before it is assigned, so the destination may also be a
// source. An unknown mode returns ERROR and leaves the destination unchanged.
int CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int fnCombineMode)
{
    auto dst = AfxGdiLookup(hrgnDest);
    auto a = AfxGdiLookup(hrgnSrc1);
    auto b = AfxGdiLookup(hrgnSrc2);
    if (!dst || !a || (fnCombineMode != RGN_COPY && !b))
        return ERROR;
    QRegion r;
    switch (fnCombineMode) {
    case RGN_AND: r = a->region.intersected(b->region); break;
    case RGN_OR: r = a->region.united(b->region); break;
    case RGN_XOR: r = a->region.xored(b->region); break;
    case RGN_DIFF: r = a->region.subtracted(b->region); break;
    case RGN_COPY: r = a->region; break;
    default: return ERROR;
    }
    dst->region = r;
    if (r.isEmpty())
        return NULLREGION;
    // A region made of exactly one rectangle is reported as simple.
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// An unknown handle returns FALSE.
BOOL PtInRegion(HRGN hrgn, int X, int Y)
{
    auto o = AfxGdiLookup(hrgn);
    return o && o->region.contains(QPoint(X, Y));
}

// Converts Qt's inclusive bounding box back to exclusive right and bottom edges. An empty region
// writes a default CRect and returns NULLREGION.
int GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    auto o = AfxGdiLookup(hrgn);
    if (!o || !lprc)
        return ERROR;
    QRect b = o->region.boundingRect();
    *lprc = o->region.isEmpty() ? CRect() : CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    if (o->region.isEmpty())
        return NULLREGION;
    return o->region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Returns a copy of the region; an unknown handle gives an empty QRegion.
QRegion AfxRegionOf(HRGN hRgn)
{
    auto o = AfxGdiLookup(hRgn);
    return o ? o->region : QRegion();
}

// Deletes the handle only when this wrapper owns it. Temporary wrappers and wrappers whose handle
// is already gone do nothing here.
CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return FromHandleMade(hObject, nullptr);
}

// A wrapper bound by Attach takes precedence. Otherwise one temporary wrapper is cached per
// handle, so a later lookup of the same handle returns the same pointer.
CGdiObject* CGdiObject::FromHandleMade(HGDIOBJ hObject, CGdiObject* (*make)())
{
    if (!hObject)
        return nullptr;
    auto it = wrapperTable().find(hObject);
    if (it != wrapperTable().end())
        return it->second;
    // A deleted object's address may come again for another object.
    auto o = AfxGdiLookup(hObject);
    // Handles that are not in the object table, whether deleted or never made, return nullptr
    // instead of getting a wrapper.
    if (!o)
        return nullptr;
    auto& temp = tempWrappers()[hObject];
    if (!temp) {
        // A wrapper that never deletes the handle it shows, of the class
        // the typed lookups cast it to.
        if (make)
            temp.reset(make());
        else
            switch (o->kind) {
            case GdiObj::Pen: temp = std::make_unique<CPen>(); break;
            case GdiObj::Brush: temp = std::make_unique<CBrush>(); break;
            case GdiObj::Font: temp = std::make_unique<CFont>(); break;
            case GdiObj::Bitmap: temp = std::make_unique<CBitmap>(); break;
            case GdiObj::Region: temp = std::make_unique<CRgn>(); break;
            }
        temp->m_hObject = hObject;
    }
    return temp.get();
}

// Fails on a null handle, so a failed Create* call returns FALSE, and fails when this wrapper
// already holds a handle. On success this wrapper becomes the handle's owner.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    wrapperTable()[hObject] = this;
    return TRUE;
}

// Erases the table entry only when it names this wrapper, so a temporary wrapper cannot remove
// another wrapper's ownership. The caller takes over the returned handle.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h) {
        auto it = wrapperTable().find(h);
        if (it != wrapperTable().end() && it->second == this)
            wrapperTable().erase(it);
    }
    m_hObject = nullptr;
    return h;
}

// A temporary wrapper only forgets the handle and returns FALSE, leaving the object alive. An
// owning wrapper detaches and then deletes the object through ::DeleteObject.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    bool bTemp = false;
    auto t = tempWrappers().find(m_hObject);
    if (t != tempWrappers().end() && t->second.get() == this)
        bTemp = true;
    if (bTemp) {
        m_hObject = nullptr;
        return FALSE;
    }
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

// Each Create* method builds the layer object and attaches it, returning FALSE when creation gave
// no handle or this wrapper already holds one.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                                 static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirect(lpLogFont));
}

// Packs the arguments into a zeroed LOGFONT. A null face leaves the name empty, and a long face is
// cut to LF_FACESIZE - 1 characters.
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    if (lpszFacename)
        std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// The point size, in tenths of a point, travels in lfHeight until CreatePointFontIndirect converts
// it.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    lf.lfHeight = nPointSize;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName)
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

// For example, 120 (12 pt) without a DC gives MulDiv(120, 96, 720) = 16, so lfHeight is -16, an em
// of 16 pixels. With a DC, the DC's LOGPIXELSY is used and DPtoLP converts to logical units.
// std::abs keeps the result an em height whatever sign the mapping gives.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont)
        return FALSE;
    LOGFONT lf = *lpLogFont;
    // Tenths of a point to a character height in the DC's logical units
    // (screen pixels at 96 dpi without a DC).
    CSize size(0, MulDiv(lf.lfHeight, pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96, 720));
    if (pDC)
        pDC->DPtoLP(&size);
    lf.lfHeight = -std::abs(size.cy);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return Attach(::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // A null pDC passes a null DC handle, which gives ratio 1 and 32 bpp.
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

// A null source pointer passes a null handle, which ::CombineRgn answers with ERROR, except for
// pRgn2 under RGN_COPY.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn(static_cast<HRGN>(m_hObject), pRgn1 ? static_cast<HRGN>(pRgn1->m_hObject) : nullptr,
                        pRgn2 ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}
