#pragma once
// Inside of the GDI stand-in: what the handles point at, and the state of a
// device context. Not for code above platform/.

#include "platform/gui/Dc.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

class QWidget;

#include <memory>
#include <vector>

struct GdiObj {
    enum Kind { Pen, Brush, Font, Bitmap, Region } kind = Pen;
    bool bStock = false;
    COLORREF color = 0;
    int nStyle = 0;   // pen style with end cap and join bits, or brush style
    int nWidth = 0;   // pen width
    int nHatch = 0;
    LOGFONT lf{};
    std::shared_ptr<QImage> image;  // bitmap pixels (device pixels, with their ratio)
    int nBitsPixel = 32;
    QRegion region;
};

std::shared_ptr<GdiObj> AfxGdiLookup(HGDIOBJ h);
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
    COLORREF crDcBrush = 0xFFFFFF;
    COLORREF crDcPen = 0;
};

struct DcData {
    enum Kind { Window, Memory, Printer, Info } kind = Memory;
    HWND hWnd = nullptr;
    std::shared_ptr<QImage> image;       // what the DC draws into
    std::shared_ptr<GdiObj> bitmap;      // memory DC: the selected bitmap
    QPaintDevice* device = nullptr;      // printer
    QPainter* pPrinterPainter = nullptr; // printer: kept open between calls
    bool bSysClip = false;
    QRegion sysClip;                     // paint DC: the update region
    DcState st;
    std::vector<DcState> saved;
    CDC* owner = nullptr;
    std::unique_ptr<CDC> temp;
    QRect touched;                       // window DCs: what was drawn since creation

    QTransform Transform() const;
    QRegion EffectiveClip() const;       // device coordinates; empty = none
    bool HasClip() const { return st.bClip || bSysClip; }
    QSize DeviceSize() const;            // logical pixels
    // What the DC draws into; a window DC takes its window's backing only
    // here, so DCs that just measure text allocate no pixels.
    QImage* Surface();
    qreal PixelRatio() const;            // device pixels per logical pixel
};

DcData* AfxDcData(HDC hDC);
HDC AfxCreateDcHandle(std::unique_ptr<DcData> data);
void AfxDeleteDcHandle(HDC hDC);
// Opens a painter on the DC's surface with its mapping and clip.
class DcPainter {
public:
    explicit DcPainter(DcData& dc, bool bApplyTransform = true);
    ~DcPainter();
    DcPainter(const DcPainter&) = delete;
    DcPainter& operator=(const DcPainter&) = delete;
    QPainter* operator->() { return m_p; }
    QPainter& get() { return *m_p; }
    bool IsActive() const { return m_p != nullptr; }

private:
    DcData& m_dc;
    QPainter m_own;
    QPainter* m_p = nullptr;
};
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
