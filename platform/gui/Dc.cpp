// Device contexts: handles, state, mapping, clipping and objects.

#include "platform/gui/DcImpl.h"

#include "platform/gui/WndImpl.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace {

// Keyed by handle, where each handle is its DcData's own address, so a lookup also tells whether a
// handle is still live. The table is created with new and never freed, so it outlives static
// destruction.
std::map<HDC, std::unique_ptr<DcData>>& dcTable()
{
    static auto* table = new std::map<HDC, std::unique_ptr<DcData>>;
    return *table;
}

// Every new DC starts with the stock black pen, white brush and system font.
void initState(DcData& dc)
{
    dc.st.pen = AfxGdiLookup(GetStockObject(BLACK_PEN));
    dc.st.brush = AfxGdiLookup(GetStockObject(WHITE_BRUSH));
    dc.st.font = AfxGdiLookup(GetStockObject(SYSTEM_FONT));
}

} // namespace

DcData* AfxDcData(HDC hDC)
{
    auto it = dcTable().find(hDC);
    return it == dcTable().end() ? nullptr : it->second.get();
}

// The handle is the address of the data, and the table takes ownership of it.
HDC AfxCreateDcHandle(std::unique_ptr<DcData> data)
{
    initState(*data);
    HDC h = reinterpret_cast<HDC>(data.get());
    dcTable()[h] = std::move(data);
    return h;
}

// An unknown handle is ignored. The entry is moved out before the erase, and the wrapper made by
// FromHandle has its handle cleared, since it is destroyed along with the DcData when this
// function returns.
void AfxDeleteDcHandle(HDC hDC)
{
    auto it = dcTable().find(hDC);
    if (it == dcTable().end())
        return;
    std::unique_ptr<DcData> dc = std::move(it->second);
    dcTable().erase(it);
    if (dc->temp)
        dc->temp->m_hDC = nullptr;
}

HDC AfxCreateWindowDc(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return nullptr;
    auto dc = std::make_unique<DcData>();
    dc->kind = DcData::Window;
    dc->hWnd = hWnd;
    dc->image = wd->backing;
    // A window without a backing image draws straight onto the widget, but only while Qt is
    // painting it (pPaintRegion is set). Otherwise the DC draws into the backing image, which
    // Surface creates when needed.
    dc->bDirect = !wd->backing && wd->pPaintRegion;
    HDC h = AfxCreateDcHandle(std::move(dc));
    DcData* d = AfxDcData(h);
    // The window's font, if it has one, replaces the system font that initState set.
    if (wd->hFont)
        if (auto f = AfxGdiLookup(wd->hFont))
            d->st.font = f;
    return h;
}

QSize DcData::DeviceSize() const
{
    // Image sizes are divided by the pixel ratio to give logical size: a 200x100 image at ratio 2
    // reports 100x50.
    if (image) {
        qreal dpr = image->devicePixelRatio();
        return QSize(static_cast<int>(image->width() / dpr), static_cast<int>(image->height() / dpr));
    }
    if (device)
        return QSize(device->width(), device->height());
    if (kind == Window)
        if (WindowData* wd = AfxWindowData(hWnd))
            if (QWidget* w = wd->Widget())
                return w->size();
    return QSize();
}

qreal DcData::PixelRatio() const
{
    if (image)
        return image->devicePixelRatio();
    if (kind == Window)
        if (WindowData* wd = AfxWindowData(hWnd))
            return AfxWindowPixelRatio(wd->Widget());
    return 1.0;
}

QImage* DcData::Surface()
{
    // A window DC that is not direct creates its backing on first draw and applies any pending
    // scroll before the pixels are changed. It also marks the backing as no longer zeroed.
    if (!image && kind == Window && !bDirect)
        if (WindowData* wd = AfxWindowData(hWnd)) {
            AfxMakeBackingForDrawing(*wd);
            AfxApplyPendingScroll(*wd);
            wd->bBackingZeroed = false;
            image = wd->backing;
        }
    return image.get();
}

const QImage* DcData::ReadPixels(QPoint* pOffset)
{
    *pOffset = QPoint();
    if (image)
        return image.get();
    if (kind == Window)
        if (WindowData* wd = AfxWindowData(hWnd))
            return wd->backing ? wd->backing.get() : AfxShownPixels(*wd, pOffset);
    return nullptr;
}

QTransform DcData::Transform() const
{
    QTransform t;
    // Logical to device: subtract the window origin, scale by viewport extent over window extent,
    // then add the viewport origin. Example: winExt 1000, vpExt 100, vpOrg 10 maps logical 500 to
    // 10 + 50 = 60. A zero window extent gives a scale of 1.
    if (st.nMapMode == MM_ANISOTROPIC || st.nMapMode == MM_ISOTROPIC) {
        qreal sx = st.winExt.width() ? static_cast<qreal>(st.vpExt.width()) / st.winExt.width() : 1.0;
        qreal sy = st.winExt.height() ? static_cast<qreal>(st.vpExt.height()) / st.winExt.height() : 1.0;
        // Isotropic mode keeps each axis's sign but uses the smaller magnitude on both axes: sx
        // 0.5 and sy -2 become 0.5 and -0.5.
        if (st.nMapMode == MM_ISOTROPIC) {
            qreal s = std::min(std::abs(sx), std::abs(sy));
            sx = sx < 0 ? -s : s;
            sy = sy < 0 ? -s : s;
        }
        t.translate(st.vpOrg.x(), st.vpOrg.y());
        t.scale(sx, sy);
        t.translate(-st.winOrg.x(), -st.winOrg.y());
    } else {
        // Every other mapping mode only translates; no unit scaling is applied.
        t.translate(st.vpOrg.x() - st.winOrg.x(), st.vpOrg.y() - st.winOrg.y());
    }
    return t;
}

QRegion DcData::EffectiveClip() const
{
    // The program's clip and the system clip are intersected when both are set. Otherwise
    // whichever one is set applies.
    if (st.bClip && bSysClip)
        return st.clip.intersected(sysClip);
    if (st.bClip)
        return st.clip;
    return sysClip;
}

namespace {

// Which DC has a painter open on which pixels: one painter per device at a
// time, so a DC that draws into pixels another DC is painting closes that
// one's painter first.
std::mutex g_paintedLock;
// Records which DC holds the active painter on each device. Every access is guarded by
// g_paintedLock.
std::unordered_map<QPaintDevice*, DcData*>& paintedDevices()
{
    static auto* devices = new std::unordered_map<QPaintDevice*, DcData*>;
    return *devices;
}

DcData* paintingInto(QPaintDevice* device)
{
    std::lock_guard<std::mutex> guard(g_paintedLock);
    auto it = paintedDevices().find(device);
    return it == paintedDevices().end() ? nullptr : it->second;
}

} // namespace

void AfxEndPaintingInto(QPaintDevice* device)
{
    if (DcData* dc = paintingInto(device))
        dc->EndPainting();
}

DcData::~DcData()
{
    EndPainting();
    if (hFirstBitmap)
        ::DeleteObject(hFirstBitmap);
}

// The entry is removed only if it still names this DC, since another DC may since have taken the
// device over. The font record is reset so that the next painter gets its font set again.
void DcData::EndPainting()
{
    if (!m_pPainted)
        return;
    {
        std::lock_guard<std::mutex> guard(g_paintedLock);
        auto it = paintedDevices().find(m_pPainted);
        if (it != paintedDevices().end() && it->second == this)
            paintedDevices().erase(it);
    }
    m_pPainted = nullptr;
    m_fontOnPainter.reset();
    m_painter->end();
}

QPainter* DcData::Painter(QPainter::CompositionMode mode)
{
    // A painter is opened on first use. A printer paints its device, a direct DC paints the
    // widget, and every other DC paints its surface. Null is returned when there is no target or
    // begin fails, so callers must check.
    if (!m_pPainted) {
        QPaintDevice* target = nullptr;
        if (kind == Printer) {
            target = device;
        } else if (bDirect) {
            // Only while Qt paints the window.
            WindowData* wd = AfxWindowData(hWnd);
            target = wd && wd->pPaintRegion ? wd->Widget() : nullptr;
        } else if (QImage* img = Surface(); img && !img->isNull()) {
            target = img;
        }
        if (!target)
            return nullptr;
        // Any other DC's painter on the same target is closed first, because Qt allows only one
        // active painter per device.
        AfxEndPaintingInto(target);
        if (!m_painter)
            m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(target))
            return nullptr;
        {
            std::lock_guard<std::mutex> guard(g_paintedLock);
            paintedDevices()[target] = this;
        }
        m_pPainted = target;
        // A new painter has none of the DC's state yet, so clip, mapping and hints are all applied
        // below.
        m_nDirty = kDirtyAll;
    }
    QPainter* p = m_painter.get();
    if (m_nDirty) {
        // Clearing the transform also drops the mapping, so the mapping is flagged to be set again
        // right after.
        if (m_nDirty & kDirtyClip) {
            // The clip is in device coordinates: set before the mapping.
            p->resetTransform();
            // Qt clips a direct DC to what it paints already.
            if (bDirect ? st.bClip : HasClip())
                p->setClipRegion(bDirect ? st.clip : EffectiveClip());
            else
                p->setClipping(false);
            m_nDirty |= kDirtyMapping;
        }
        if (m_nDirty & kDirtyMapping)
            p->setTransform(Transform());
        if (m_nDirty & kDirtyHints) {
            p->setRenderHint(QPainter::Antialiasing, false);
            p->setRenderHint(QPainter::SmoothPixmapTransform, false);
            p->setRenderHint(QPainter::TextAntialiasing, true);
            p->setOpacity(1.0);
        }
        m_nDirty = 0;
    }
    // The composition mode is set on every call. A request for Source is replaced by
    // ReplaceMode().
    p->setCompositionMode(mode == QPainter::CompositionMode_Source ? ReplaceMode() : mode);
    return p;
}

const QPen& DcData::QtPen()
{
    // The converted pen is cached against the selected object and rebuilt only when a different
    // object is selected. QtBrush and Font work the same way.
    if (m_penOf != st.pen) {
        m_pen = AfxQPen(st.pen.get());
        m_penOf = st.pen;
    }
    return m_pen;
}

const QBrush& DcData::QtBrush()
{
    if (m_brushOf != st.brush) {
        m_brush = AfxQBrush(st.brush.get());
        m_brushOf = st.brush;
    }
    return m_brush;
}

const DcFont& DcData::Font()
{
    if (!m_font || m_fontOf != st.font) {
        m_font = AfxDcFont(st.font);
        m_fontOf = st.font;
    }
    return *m_font;
}

void DcData::UseFont(QPainter& p)
{
    const DcFont& f = Font();
    // The font is set on the painter only when the selected font has changed since it was last set
    // on this painter.
    if (m_fontOnPainter != m_fontOf) {
        p.setFont(f.font);
        m_fontOnPainter = m_fontOf;
    }
}

CDC::~CDC()
{
    // Only a CDC that owns its handle, such as one from CreateCompatibleDC, deletes the DC when
    // destroyed.
    if (m_bOwnsHandle && m_hDC)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    DcData* dc = AfxDcData(hDC);
    if (!dc)
        return nullptr;
    // The owning CDC is returned if there is one. Otherwise one wrapper is made per DC and kept in
    // its DcData, so repeated calls return the same pointer until the DC is deleted.
    if (dc->owner)
        return dc->owner;
    if (!dc->temp) {
        dc->temp = std::make_unique<CDC>();
        dc->temp->m_hDC = hDC;
        dc->temp->m_hAttribDC = hDC;
    }
    return dc->temp.get();
}

BOOL CDC::Attach(HDC hDC)
{
    DcData* dc = AfxDcData(hDC);
    // Fails for an unknown handle or when this CDC already holds one. The first CDC to attach
    // becomes the owner that FromHandle returns, but it does not take on deleting the DC.
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    if (!dc->owner)
        dc->owner = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    // Ownership is given up only by the CDC that holds it. The DC itself stays alive and its
    // handle is returned.
    if (DcData* dc = AfxDcData(h))
        if (dc->owner == this)
            dc->owner = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsHandle = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_hDC)
        return FALSE;
    auto dc = std::make_unique<DcData>();
    dc->kind = DcData::Memory;
    // Its first bitmap stays a live handle while the DC lives, so that it
    // can be selected back.
    dc->hFirstBitmap = ::CreateBitmap(1, 1, 1, 1, nullptr);
    dc->bitmap = AfxGdiLookup(dc->hFirstBitmap);
    dc->image = dc->bitmap->image;
    DcData* src = pDC ? AfxDcData(pDC->m_hDC) : nullptr;
    HDC h = AfxCreateDcHandle(std::move(dc));
    if (src)
        AfxDcData(h)->st.font = src->st.font;
    m_hDC = m_hAttribDC = h;
    m_bOwnsHandle = true;
    AfxDcData(h)->owner = this;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    HDC h = m_hDC;
    // The members are cleared before the handle is deleted.
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsHandle = false;
    AfxDeleteDcHandle(h);
    return TRUE;
}

BOOL CDC::IsPrinting() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc && dc->kind == DcData::Printer;
}

CWnd* CDC::GetWindow() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc ? CWnd::FromHandle(dc->hWnd) : nullptr;
}

int GetDeviceCaps(HDC hdc, int nIndex)
{
    DcData* dc = AfxDcData(hdc);
    // Printer DCs answer from their device, and indexes not listed return 0.
    if (dc && dc->kind == DcData::Printer && dc->device) {
        switch (nIndex) {
        case HORZRES: return dc->device->width();
        case VERTRES: return dc->device->height();
        case LOGPIXELSX: return dc->device->logicalDpiX();
        case LOGPIXELSY: return dc->device->logicalDpiY();
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case HORZSIZE: return dc->device->widthMM();
        case VERTSIZE: return dc->device->heightMM();
        default: return 0;
        }
    }
    // The program's layout assumes 96 dpi on every screen DC.
    switch (nIndex) {
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 96;
    }
}

int CDC::SaveDC()
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return 0;
    // Pushes a copy of the whole state and returns the new depth, counting from 1.
    dc->saved.push_back(dc->st);
    return static_cast<int>(dc->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc || dc->saved.empty())
        return FALSE;
    // With 3 saved states: -1 gives n = 3, restoring the newest; -2 gives n = 2, restoring the
    // second and dropping the third, the same as passing 2. Passing 0, or a negative value
    // reaching past the oldest state such as -5, gives n = 0 and fails.
    size_t n = nSavedDC < 0 ? dc->saved.size() - std::min<size_t>(dc->saved.size(), static_cast<size_t>(-nSavedDC) - 1)
                            : static_cast<size_t>(nSavedDC);
    if (n == 0 || n > dc->saved.size())
        return FALSE;
    dc->st = dc->saved[n - 1];
    dc->saved.resize(n - 1);
    // The restored state may hold another clip and mapping. Painter applies the mapping again
    // whenever it applies the clip.
    dc->ClipChanged();
    return TRUE;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    DcData* dc = AfxDcData(m_hDC);
    auto o = AfxGdiLookup(hObject);
    if (!dc || !o)
        return nullptr;
    // An object deleted while selected has no handle any more: its address
    // may name another object by now.
    auto handleOf = [](const std::shared_ptr<GdiObj>& p) -> HGDIOBJ {
        return p && AfxGdiLookup(p.get()) == p ? p.get() : nullptr;
    };
    HGDIOBJ old = nullptr;
    switch (o->kind) {
    case GdiObj::Pen:
        old = handleOf(dc->st.pen);
        dc->st.pen = o;
        break;
    case GdiObj::Brush:
        old = handleOf(dc->st.brush);
        dc->st.brush = o;
        break;
    case GdiObj::Font:
        old = handleOf(dc->st.font);
        dc->st.font = o;
        break;
    case GdiObj::Bitmap:
        // Bitmaps can be selected only into memory DCs. The open painter is ended before the swap,
        // because it targets the old image.
        if (dc->kind != DcData::Memory)
            return nullptr;
        old = handleOf(dc->bitmap);
        dc->EndPainting();
        dc->bitmap = o;
        dc->image = AfxBitmapPixels(*o);
        break;
    case GdiObj::Region:
        SelectClipRgn(CRgn::FromHandle(static_cast<HRGN>(hObject)));
        // A region becomes the clip, and the region type is returned as if it were a handle.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SIMPLEREGION));
    }
    return old;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return CPen::FromHandle(static_cast<HPEN>(SelectObject(pPen ? pPen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(pBrush ? pBrush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(SelectObject(pFont ? pFont->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(pBitmap ? pBitmap->m_hObject : nullptr)));
}

int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectObject(GetStockObject(nIndex)));
}

// Each setter stores the new value and returns the old one. An unknown handle leaves things
// unchanged and returns a zero value.
#define NERIO_DC_SETTER(Name, Type, field)         \
    Type CDC::Name(Type value)                     \
    {                                              \
        DcData* dc = AfxDcData(m_hDC);             \
        if (!dc)                                   \
            return Type();                         \
        Type old = dc->st.field;                   \
        dc->st.field = value;                      \
        return old;                                \
    }

NERIO_DC_SETTER(SetTextColor, COLORREF, crText)
NERIO_DC_SETTER(SetBkColor, COLORREF, crBk)
NERIO_DC_SETTER(SetBkMode, int, nBkMode)
NERIO_DC_SETTER(SetROP2, int, nRop2)
NERIO_DC_SETTER(SetStretchBltMode, int, nStretchMode)
NERIO_DC_SETTER(SetTextAlign, UINT, nTextAlign)
#undef NERIO_DC_SETTER

COLORREF CDC::GetTextColor() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc ? dc->st.crText : 0;
}

COLORREF CDC::GetBkColor() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc ? dc->st.crBk : 0;
}

int CDC::GetBkMode() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc ? dc->st.nBkMode : 0;
}

int CDC::SetMapMode(int nMapMode)
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return 0;
    int old = dc->st.nMapMode;
    dc->st.nMapMode = nMapMode;
    // Any mode value is stored as given; only anisotropic and isotropic are treated specially by
    // Transform.
    dc->MappingChanged();
    return old;
}

int CDC::GetMapMode() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc ? dc->st.nMapMode : 0;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return CPoint();
    CPoint old(dc->st.winOrg.x(), dc->st.winOrg.y());
    dc->st.winOrg = QPoint(x, y);
    dc->MappingChanged();
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc ? CPoint(dc->st.winOrg.x(), dc->st.winOrg.y()) : CPoint();
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    CPoint old = GetWindowOrg();
    SetWindowOrg(old.x + nWidth, old.y + nHeight);
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return CSize();
    CSize old(dc->st.winExt.width(), dc->st.winExt.height());
    // Extents are stored only in the two scaling modes. In any other mode the call changes nothing
    // but still returns the current extent.
    if (dc->st.nMapMode == MM_ANISOTROPIC || dc->st.nMapMode == MM_ISOTROPIC)
        dc->st.winExt = QSize(cx, cy);
    dc->MappingChanged();
    return old;
}

CSize CDC::GetWindowExt() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc ? CSize(dc->st.winExt.width(), dc->st.winExt.height()) : CSize();
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return CPoint();
    CPoint old(dc->st.vpOrg.x(), dc->st.vpOrg.y());
    dc->st.vpOrg = QPoint(x, y);
    dc->MappingChanged();
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc ? CPoint(dc->st.vpOrg.x(), dc->st.vpOrg.y()) : CPoint();
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return CSize();
    CSize old(dc->st.vpExt.width(), dc->st.vpExt.height());
    if (dc->st.nMapMode == MM_ANISOTROPIC || dc->st.nMapMode == MM_ISOTROPIC)
        dc->st.vpExt = QSize(cx, cy);
    dc->MappingChanged();
    return old;
}

CSize CDC::GetViewportExt() const
{
    DcData* dc = AfxDcData(m_hDC);
    return dc ? CSize(dc->st.vpExt.width(), dc->st.vpExt.height()) : CSize();
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return;
    QTransform t = dc->Transform();
    // Each point is mapped and rounded to the nearest device unit.
    for (int i = 0; i < nCount; ++i) {
        QPointF p = t.map(QPointF(lpPoints[i].x, lpPoints[i].y));
        lpPoints[i].x = qRound(p.x());
        lpPoints[i].y = qRound(p.y());
    }
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return;
    QTransform t = dc->Transform().inverted();
    for (int i = 0; i < nCount; ++i) {
        QPointF p = t.map(QPointF(lpPoints[i].x, lpPoints[i].y));
        lpPoints[i].x = qRound(p.x());
        lpPoints[i].y = qRound(p.y());
    }
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return;
    // Sizes use only the scale factors and ignore origins: with winExt 1000 and vpExt 100, a size
    // of 250 becomes 25.
    QTransform t = dc->Transform();
    lpSize->cx = qRound(lpSize->cx * t.m11());
    lpSize->cy = qRound(lpSize->cy * t.m22());
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return;
    QTransform t = dc->Transform();
    // An axis with zero scale is left as it was.
    if (t.m11() != 0)
        lpSize->cx = qRound(lpSize->cx / t.m11());
    if (t.m22() != 0)
        lpSize->cy = qRound(lpSize->cy / t.m22());
}

void CDC::HIMETRICtoDP(LPSIZE lpSize) const
{
    // HIMETRIC units are 0.01 mm, so 2540 make an inch: 2540 at 96 dpi becomes 96 pixels.
    lpSize->cx = MulDiv(lpSize->cx, GetDeviceCaps(LOGPIXELSX), 2540);
    lpSize->cy = MulDiv(lpSize->cy, GetDeviceCaps(LOGPIXELSY), 2540);
}

void CDC::DPtoHIMETRIC(LPSIZE lpSize) const
{
    lpSize->cx = MulDiv(lpSize->cx, 2540, GetDeviceCaps(LOGPIXELSX));
    lpSize->cy = MulDiv(lpSize->cy, 2540, GetDeviceCaps(LOGPIXELSY));
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc || !lpRect)
        return ERROR;
    // The device box of the clip, or the whole device when there is no clip, is mapped back to
    // logical coordinates.
    QRect r = dc->HasClip() ? dc->EffectiveClip().boundingRect() : QRect(QPoint(0, 0), dc->DeviceSize());
    QRectF l = dc->Transform().inverted().mapRect(QRectF(r.left(), r.top(), r.width(), r.height()));
    *lpRect = CRect(qRound(l.left()), qRound(l.top()), qRound(l.right()), qRound(l.bottom()));
    if (r.isEmpty())
        return NULLREGION;
    // COMPLEXREGION is returned when the clip is made of more than one rectangle.
    return dc->HasClip() && dc->EffectiveClip().rectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return ERROR;
    dc->ClipChanged();
    // A null region removes the clip, and the result is reported as SIMPLEREGION.
    if (!pRgn) {
        dc->st.bClip = false;
        dc->st.clip = QRegion();
        return SIMPLEREGION;
    }
    dc->st.bClip = true;
    dc->st.clip = AfxRegionOf(static_cast<HRGN>(pRgn->m_hObject));
    return dc->st.clip.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return ERROR;
    if (nMode == RGN_COPY)
        return SelectClipRgn(pRgn);
    QRegion r = pRgn ? AfxRegionOf(static_cast<HRGN>(pRgn->m_hObject)) : QRegion();
    // With no clip set, the whole device is combined with the region. A null region combined by
    // AND therefore leaves an empty clip.
    QRegion cur = dc->st.bClip ? dc->st.clip : QRegion(QRect(QPoint(0, 0), dc->DeviceSize()));
    switch (nMode) {
    case RGN_AND: cur = cur.intersected(r); break;
    case RGN_OR: cur = cur.united(r); break;
    case RGN_XOR: cur = cur.xored(r); break;
    case RGN_DIFF: cur = cur.subtracted(r); break;
    default: return ERROR;
    }
    dc->st.bClip = true;
    dc->st.clip = cur;
    dc->ClipChanged();
    return cur.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    DcData* dc = AfxDcData(m_hDC);
    if (!dc)
        return ERROR;
    // Right and bottom edges are exclusive, hence the -1: with an identity mapping, (0,0,10,10)
    // clips to a 10x10 device rectangle.
    QRect dev = dc->Transform().mapRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    QRegion cur = dc->st.bClip ? dc->st.clip : QRegion(QRect(QPoint(0, 0), dc->DeviceSize()));
    dc->st.clip = cur.intersected(dev);
    dc->st.bClip = true;
    dc->ClipChanged();
    return dc->st.clip.isEmpty() ? NULLREGION : SIMPLEREGION;
}
