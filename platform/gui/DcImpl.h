#pragma once
// Inside of the GDI stand-in: what the handles point at, and the state of a
// device context. Not for code above platform/.

#include "platform/gui/Dc.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegion>

class QWidget;

#include <functional>
#include <memory>
#include <vector>

struct DcFont;

struct GdiObj {
    enum Kind { Pen, Brush, Font, Bitmap, Region } kind = Pen;
    bool bStock = false;
    COLORREF color = 0;
    int nStyle = 0;   // pen style with end cap and join bits, or brush style
    int nWidth = 0;   // pen width
    int nHatch = 0;
    LOGFONT lf{};
    std::shared_ptr<QImage> image;  // bitmap pixels (device pixels, with their ratio)
    // A drawn resource bitmap is drawn at its first use, not when loaded
    // (a page loads many it shows only later, or only sizes itself by):
    // until then its logical size and what draws it.
    QSize pendingSize;
    std::function<QImage()> drawPending;
    int nBitsPixel = 32;
    QRegion region;
    mutable std::shared_ptr<const DcFont> dcFont;  // font: made at its first use on the GUI thread
};

std::shared_ptr<GdiObj> AfxGdiLookup(HGDIOBJ h);
// A bitmap's pixels, drawn first when they are still to be drawn.
const std::shared_ptr<QImage>& AfxBitmapPixels(GdiObj& bitmap);
HGDIOBJ AfxGdiRegister(std::shared_ptr<GdiObj> obj);
QFont AfxFontFromLogFont(const LOGFONT& lf);
// A font's cell as GDI measures it (pixels): height = ascent + descent.
struct GdiTextMetrics {
    int nAscent = 0;
    int nDescent = 0;
    int nAveCharWidth = 0;
    int nMaxCharWidth = 0;
    int Height() const { return nAscent + nDescent; }
};
GdiTextMetrics AfxTextMetrics(const QFont& font);
// The em size in pixels of a font whose cell is nCellHeight pixels.
int AfxPixelSizeForCellHeight(const QFont& font, int nCellHeight);
QColor AfxColor(COLORREF c);
COLORREF AfxColorRef(QRgb rgb);
// A pen as GDI draws it: width 0 = 1 pixel; flat ends unless asked.
QPen AfxQPen(const GdiObj* pen);
QBrush AfxQBrush(const GdiObj* brush);
bool AfxIsNullPen(const GdiObj* pen);
bool AfxIsNullBrush(const GdiObj* brush);

struct DcState {
    std::shared_ptr<GdiObj> pen;
    std::shared_ptr<GdiObj> brush;
    std::shared_ptr<GdiObj> font;
    COLORREF crText = 0;
    COLORREF crBk = 0xFFFFFF;
    int nBkMode = OPAQUE;
    int nRop2 = R2_COPYPEN;
    int nStretchMode = BLACKONWHITE;
    UINT nTextAlign = 0;
    int nMapMode = MM_TEXT;
    QPoint winOrg{0, 0};
    QPoint vpOrg{0, 0};
    QSize winExt{1, 1};
    QSize vpExt{1, 1};
    bool bClip = false;
    QRegion clip;  // device coordinates
    CPoint ptCur;
};

// A font as the DCs use it: Qt's font and its metrics, made once per font
// object (on the GUI thread; other threads make their own).
struct DcFont {
    QFont font;
    QFontMetrics fm;
    GdiTextMetrics tm;
    explicit DcFont(const LOGFONT& lf);
    // The advance of a text, kept for texts measured and drawn again and
    // again (labels at every repaint).
    int Width(const QString& text) const;

private:
    mutable QHash<QString, int> m_widths;
};
std::shared_ptr<const DcFont> AfxDcFont(const std::shared_ptr<GdiObj>& font);

struct DcData {
    enum Kind { Window, Memory, Printer, Info } kind = Memory;
    HWND hWnd = nullptr;
    std::shared_ptr<QImage> image;       // what the DC draws into
    bool bDirect = false;                // window DC inside the window's paint: straight into Qt's backing store
    std::shared_ptr<GdiObj> bitmap;      // memory DC: the selected bitmap
    HGDIOBJ hFirstBitmap = nullptr;      // memory DC: the one it starts with, deleted with it
    QPaintDevice* device = nullptr;      // printer
    int nDocPages = -1;                  // printer: pages started in its document, -1 without one
    ABORTPROC abortProc = nullptr;
    bool bSysClip = false;
    QRegion sysClip;                     // paint DC: the update region
    DcState st;
    std::vector<DcState> saved;
    CDC* owner = nullptr;
    std::unique_ptr<CDC> temp;
    QRect touched;                       // window DCs: what was drawn since creation

    DcData() = default;
    DcData(const DcData&) = delete;
    DcData& operator=(const DcData&) = delete;
    ~DcData();

    QTransform Transform() const;
    QRegion EffectiveClip() const;       // device coordinates; empty = none
    bool HasClip() const { return st.bClip || bSysClip; }
    QSize DeviceSize() const;            // logical pixels
    // What the DC draws into when not direct; a window DC takes its
    // window's private pixels only here, so DCs that just measure text
    // allocate none.
    QImage* Surface();
    // The pixels to read (GetPixel, blit sources) and the DC's place in
    // them: its own, or for a window without private pixels, what Qt shows
    // of it. Null when there are none.
    const QImage* ReadPixels(QPoint* pOffset);
    qreal PixelRatio() const;            // device pixels per logical pixel

    // Every drawing starts here: the DC's one painter, opened at its first
    // drawing and kept until the DC ends or its surface changes, with the
    // DC's clip and mapping (set again only after they changed) and the
    // given raster operation. Null when there is nothing to draw into.
    QPainter* Painter(QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);
    // How the DC replaces pixels, alpha included. Qt's backing store has no
    // alpha of a window's own: there a window is transparent by leaving
    // what its parent painted under it.
    QPainter::CompositionMode ReplaceMode() const
    {
        return bDirect ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source;
    }
    // The painter closes; the next drawing opens it again (a new bitmap
    // selected, the DC ends, another DC draws into the same pixels).
    void EndPainting();
    // The painter takes the DC's clip (and so the mapping) or only its
    // mapping again before the next drawing; also after a drawing that set
    // its own clip, hints or transform on it.
    void ClipChanged() { m_nDirty |= kDirtyClip | kDirtyMapping; }
    void MappingChanged() { m_nDirty |= kDirtyMapping; }
    void HintsChanged() { m_nDirty |= kDirtyHints; }
    // Someone else set anything on the painter (GDI+ on a DC).
    void ForgetPainterState()
    {
        m_nDirty = kDirtyAll;
        m_fontOnPainter.reset();
    }
    // The selected pen and brush as Qt has them, made again only when the
    // selection changes.
    const QPen& QtPen();
    const QBrush& QtBrush();
    // The selected font with its metrics; UseFont also gives it to the
    // painter, unless it has it already.
    const DcFont& Font();
    void UseFont(QPainter& p);

private:
    enum : unsigned { kDirtyClip = 1, kDirtyMapping = 2, kDirtyHints = 4, kDirtyAll = 7 };
    std::unique_ptr<QPainter> m_painter;
    QPaintDevice* m_pPainted = nullptr;  // what m_painter is open on
    unsigned m_nDirty = kDirtyAll;
    std::shared_ptr<GdiObj> m_penOf;
    QPen m_pen;
    std::shared_ptr<GdiObj> m_brushOf;
    QBrush m_brush;
    std::shared_ptr<GdiObj> m_fontOf;
    std::shared_ptr<const DcFont> m_font;
    std::shared_ptr<GdiObj> m_fontOnPainter;
};

DcData* AfxDcData(HDC hDC);
// A DC drawing into the device ends its painter (the device is about to
// change under it, or is painted by other means).
void AfxEndPaintingInto(QPaintDevice* device);
HDC AfxCreateDcHandle(std::unique_ptr<DcData> data);
void AfxDeleteDcHandle(HDC hDC);
// A DC over a window's backing image (window DCs).
HDC AfxCreateWindowDc(HWND hWnd);
QImage::Format AfxBitmapFormat();
// Large pictures (4-byte pixels) on fresh zeroed pages asked as huge pages:
// drawing them first costs a few page faults, not hundreds. Null for small
// sizes or when no pages are to be had; the caller then makes its own.
std::shared_ptr<QImage> AfxZeroedImage(QSize px, QImage::Format format);
// Device pixels per logical (96-dpi) pixel: of the primary screen, or of a
// window, unless a ratio is forced (tests; 0 follows the screens again).
// Drawn bitmaps and window backings carry it; every coordinate, size and
// pixel read stays logical.
qreal AfxDevicePixelRatio();
qreal AfxWindowPixelRatio(const QWidget* w);
void AfxSetDevicePixelRatio(qreal ratio);
// The pixels at one device pixel per logical pixel (nearest pixel, so
// colour keys survive).
QImage AfxLogicalPixels(const QImage& image);
QRegion AfxRegionOf(HRGN hRgn);
