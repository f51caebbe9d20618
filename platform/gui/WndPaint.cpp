// Invalidation and painting. A window paints in its widget's paint event,
// straight into Qt's backing store, for whatever region Qt paints: Qt paints
// the parent under a window first, so what a window leaves unpainted shows
// its parent. A repaint that keeps the old pixels (invalidated without
// erasing) marks the widget opaque until it is done, so nothing is painted
// under it. A window drawn into outside its paint keeps private pixels from
// then on; its paint event shows them.

#include "platform/gui/DcImpl.h"
#include "platform/gui/WndImpl.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>

#include <set>
#include <utility>

namespace {

int g_nPaintDepth = 0;  // paint events running
// Windows invalidated while a paint ran: Qt repaints them only after a
// detour through its queue.
std::set<HWND> g_repaintsDue;

bool onScreen(const QWidget* w)
{
    return w && w->isVisible() && w->window()->testAttribute(Qt::WA_Mapped);
}

void setOpaque(WindowData& wd, bool bOpaque)
{
    if (wd.bOpaque == bOpaque)
        return;
    wd.bOpaque = bOpaque;
    if (QWidget* w = wd.Widget())
        w->setAttribute(Qt::WA_OpaquePaintEvent, bOpaque);
}

void newBacking(WindowData& wd, QSize px, qreal dpr, bool bClear)
{
    auto img = AfxZeroedImage(px, QImage::Format_ARGB32_Premultiplied);
    const bool bZeroed = img != nullptr;
    if (!img)
        img = std::make_shared<QImage>(px, QImage::Format_ARGB32_Premultiplied);
    img->setDevicePixelRatio(dpr);
    if (bClear && !bZeroed)
        img->fill(Qt::transparent);
    wd.backing = img;
    wd.pendingScroll.clear();
    wd.bBackingZeroed = bZeroed;
    wd.bBackingForPaintOnly = false;
}

QSize backingSize(const QWidget* w, qreal dpr)
{
    return QSize(std::max(1, static_cast<int>(w->width() * dpr)), std::max(1, static_cast<int>(w->height() * dpr)));
}

// The window's paint into its private pixels: what is erased starts
// transparent, so unpainted parts show the parent as a window without
// background does; without erasing the old pixels stay, as the handler may
// draw only what changed.
void paintIntoBacking(WindowData& wd)
{
    if (wd.updateRgn.isEmpty() || wd.bRedrawOff)
        return;
    AfxSyncScrollBars(wd);
    // A new backing is wholly in the update region, cleared just below.
    AfxEnsureBacking(wd, false);
    AfxApplyPendingScroll(wd);
    HWND hWnd = wd.hWnd;
    // Fresh zeroed pixels are transparent already.
    if (wd.bErasePending && !std::exchange(wd.bBackingZeroed, false)) {
        AfxEndPaintingInto(wd.backing.get());
        QPainter p(wd.backing.get());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setClipRegion(wd.updateRgn);
        p.fillRect(QRect(0, 0, wd.backing->width(), wd.backing->height()), Qt::transparent);
    }
    wd.bPaintBegun = false;
    ::SendMessage(hWnd, WM_PAINT, 0, 0);
    WindowData* after = AfxWindowData(hWnd);
    if (!after)
        return;
    // BeginPaint took what was due: what is pending now was invalidated
    // while the window painted and is painted next time. A handler that
    // never began painting leaves nothing pending.
    if (!after->bPaintBegun) {
        after->updateRgn = QRegion();
        after->bErasePending = false;
    }
}

} // namespace

void AfxEnsureBacking(WindowData& wd, bool bClear)
{
    QWidget* w = wd.Widget();
    if (!w)
        return;
    qreal dpr = AfxWindowPixelRatio(w);
    QSize px = backingSize(w, dpr);
    if (wd.backing && wd.backing->size() == px && wd.backing->devicePixelRatio() == dpr)
        return;
    bool bForPaintOnly = wd.bBackingForPaintOnly;
    newBacking(wd, px, dpr, bClear);
    wd.bBackingForPaintOnly = bForPaintOnly;
    wd.updateRgn = QRegion(0, 0, w->width(), w->height());
    wd.bErasePending = true;
    AfxUpdateOpacity(wd);
    if (g_nPaintDepth == 0 && !wd.bRedrawOff)
        w->update();
}

void AfxMakeBackingForDrawing(WindowData& wd)
{
    QWidget* w = wd.Widget();
    if (!w)
        return;
    bool bNew = !wd.backing;
    wd.bBackingForPaintOnly = false;
    AfxEnsureBacking(wd);
    // A window on screen starts its private pixels as it paints itself now,
    // so that the drawing goes over them.
    if (bNew && onScreen(w))
        paintIntoBacking(wd);
}

void AfxUpdateOpacity(WindowData& wd)
{
    bool bOpaque = false;
    if (!wd.backing) {
        if (!wd.updateRgn.isEmpty())
            bOpaque = !wd.bErasePending;
        else
            bOpaque = wd.parent && (wd.parent->dwStyle & WS_CLIPCHILDREN) &&
                      !(wd.proc && wd.proc->ShowsParentThrough());
    }
    setOpaque(wd, bOpaque);
}

const QImage* AfxShownPixels(const WindowData& wd, QPoint* pOffset)
{
    QWidget* w = wd.Widget();
    if (!onScreen(w))
        return nullptr;
    QBackingStore* store = w->window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    *pOffset = w->mapTo(w->window(), QPoint(0, 0));
    return static_cast<const QImage*>(device);
}

void AfxInvalidate(WindowData& wd, const QRegion& region, bool bErase)
{
    QWidget* w = wd.Widget();
    if (!w)
        return;
    QRegion r = region.intersected(QRect(0, 0, w->width(), w->height()));
    if (r.isEmpty())
        return;
    if (g_nPaintDepth > 0)
        g_repaintsDue.insert(wd.hWnd);
    // Waiting already: a scrolling window asks this thousands of times
    // between two paints.
    if (r.rectCount() == 1 && (wd.bErasePending || !bErase) && AfxRegionCovers(wd.updateRgn, r.boundingRect()))
        return;
    wd.updateRgn += r;
    wd.bErasePending = wd.bErasePending || bErase;
    AfxUpdateOpacity(wd);
    if (wd.bRedrawOff)
        return;
    // Qt paints the children in what it repaints of the parent: a child
    // invalidated with (or under) its parent needs no update of its own,
    // which saves Qt a walk over the siblings per child on a page-wide
    // repaint.
    if (WindowData* parent = wd.parent; parent && !parent->bRedrawOff && !parent->updateRgn.isEmpty() &&
                                        parent->Widget() && parent->Widget()->isVisible()) {
        QRect inParent = r.boundingRect().translated(wd.ClientPos());
        const QRegion& pending = parent->updateRgn;
        if (pending.rectCount() == 1 ? pending.boundingRect().contains(inParent)
                                     : QRegion(inParent).subtracted(pending).isEmpty())
            return;
    }
    w->update(r);
}

void AfxPaintWidget(WindowData& wd, const QRegion& region, bool bToScreen)
{
    HWND hWnd = wd.hWnd;
    QWidget* w = wd.Widget();
    if (!w)
        return;
    ++g_nPaintDepth;
    AfxSyncScrollBars(wd);
    if (bToScreen) {
        wd.drawnRgn -= region;
        g_repaintsDue.erase(hWnd);
    }
    if (wd.backing) {
        AfxApplyPendingScroll(wd);
        paintIntoBacking(wd);
        WindowData* after = AfxWindowData(hWnd);
        if (after && after->backing) {
            QPainter p(w);
            p.drawImage(QPoint(0, 0), *after->backing);
            // Shown now, Qt's backing store holds them.
            if (after->bBackingForPaintOnly && bToScreen) {
                after->backing.reset();
                after->bBackingForPaintOnly = false;
                AfxUpdateOpacity(*after);
            }
        }
        --g_nPaintDepth;
        return;
    }
    // Qt painted the parent under the window unless it is opaque. An
    // opaque window keeps its old pixels for a pending repaint that does not
    // erase; painted with nothing pending, the pixels there are not its own.
    wd.pPaintRegion = &region;
    wd.bPaintErase = !wd.bOpaque || wd.updateRgn.isEmpty();
    if (bToScreen) {
        wd.updateRgn -= region;
        if (wd.updateRgn.isEmpty())
            wd.bErasePending = false;
    }
    ::SendMessage(hWnd, WM_PAINT, 0, 0);
    AfxEndPaintingInto(w);
    if (WindowData* after = AfxWindowData(hWnd)) {
        after->pPaintRegion = nullptr;
        if (bToScreen)
            AfxUpdateOpacity(*after);
    }
    --g_nPaintDepth;
}

bool AfxRepaintsDue()
{
    for (auto it = g_repaintsDue.begin(); it != g_repaintsDue.end();) {
        const WindowData* wd = AfxWindowData(*it);
        if (wd && !wd->updateRgn.isEmpty() && !wd->bRedrawOff && onScreen(wd->Widget()))
            return true;
        it = g_repaintsDue.erase(it);
    }
    return false;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !lpPaint)
        return nullptr;
    wd->bPaintBegun = true;
    HDC hdc = AfxCreateWindowDc(hWnd);
    DcData* dc = AfxDcData(hdc);
    QRegion rgn;
    bool bErase = false;
    if (dc->bDirect) {
        // The update region was taken when Qt began painting.
        rgn = *wd->pPaintRegion;
        bErase = wd->bPaintErase;
    } else {
        rgn = std::exchange(wd->updateRgn, QRegion());
        bErase = std::exchange(wd->bErasePending, false);
    }
    dc->bSysClip = true;
    dc->sysClip = rgn;
    lpPaint->hdc = hdc;
    QRect b = rgn.boundingRect();
    lpPaint->rcPaint = rgn.isEmpty() ? CRect() : CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    lpPaint->fErase = TRUE;
    if (bErase && !rgn.isEmpty())
        lpPaint->fErase = ::SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
    return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint)
        return FALSE;
    AfxDeleteDcHandle(lpPaint->hdc);
    // Painted outside the paint event (into private pixels): shown at the
    // next one.
    if (WindowData* wd = AfxWindowData(hWnd); wd && !wd->pPaintRegion && g_nPaintDepth == 0)
        if (QWidget* w = wd->Widget()) {
            const CRect& r = lpPaint->rcPaint;
            QRect rc(r.left, r.top, r.Width(), r.Height());
            wd->drawnRgn += rc;
            w->update(rc);
        }
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    return AfxCreateWindowDc(hWnd);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    DcData* dc = AfxDcData(hDC);
    if (!dc)
        return 0;
    QRect touched = dc->touched;
    AfxDeleteDcHandle(hDC);
    if (WindowData* wd = AfxWindowData(hWnd))
        if (QWidget* w = wd->Widget())
            if (!touched.isEmpty()) {
                wd->drawnRgn += touched;
                w->update(touched);
            }
    return 1;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    if (HDC h = ::BeginPaint(m_hWnd, &m_ps))
        Attach(h);
}

CPaintDC::~CPaintDC()
{
    HDC h = Detach();
    if (h)
        ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    if (HDC h = ::GetDC(m_hWnd))
        Attach(h);
}

CClientDC::~CClientDC()
{
    HDC h = Detach();
    if (h)
        ::ReleaseDC(m_hWnd, h);
}

CMemDC::CMemDC(CDC* pDC, const CRect* pRect, bool bCopyFirst) : m_pDC(pDC)
{
    if (!pDC || !pDC->m_hDC)
        return;
    const DcData* target = AfxDcData(pDC->m_hDC);
    const bool bWindow = target && target->kind == DcData::Window;
    m_bMemDC = !pDC->IsPrinting() && !bWindow;
    if (pRect)
        m_rect = *pRect;
    else
        pDC->GetClipBox(&m_rect);
    if (!m_bMemDC) {
        m_hDC = m_hAttribDC = pDC->m_hDC;
        if (bWindow) {
            m_nSavedDC = SaveDC();
            IntersectClipRect(&m_rect);
            if (!bCopyFirst)
                FillSolidRect(m_rect, GetBkColor());
        }
        return;
    }
    CreateCompatibleDC(pDC);
    CRect dev = m_rect;
    pDC->LPtoDP(&dev);
    m_bitmap.CreateCompatibleBitmap(pDC, std::max(1, dev.Width()), std::max(1, dev.Height()));
    m_pOldBitmap = SelectObject(&m_bitmap);
    SetMapMode(pDC->GetMapMode());
    SetWindowExt(pDC->GetWindowExt());
    SetViewportExt(pDC->GetViewportExt());
    SetWindowOrg(m_rect.left, m_rect.top);
    if (bCopyFirst)
        BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), pDC, m_rect.left, m_rect.top, SRCCOPY);
    else
        FillSolidRect(m_rect, pDC->GetBkColor());
}

void CMemDC::Flush()
{
    if (!m_bMemDC || m_bFlushed || !m_pDC)
        return;
    m_bFlushed = true;
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
}

CMemDC::~CMemDC()
{
    if (!m_bMemDC) {
        if (m_nSavedDC)
            RestoreDC(m_nSavedDC);
        m_hDC = m_hAttribDC = nullptr;
        return;
    }
    Flush();
    if (m_pOldBitmap)
        SelectObject(m_pOldBitmap);
}

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

namespace {

// A child's client area in its parent's client coordinates.
QRect clientGeometry(const WindowData& c)
{
    return QRect(c.ClientPos(), c.Widget()->size());
}

// As Win32 does: a window without WS_CLIPCHILDREN also invalidates its
// visible children under the area (a transparent child paints again over
// the new background and asks its parent for its colours again).
void invalidateWithChildren(WindowData& wd, const QRegion& region, bool bErase)
{
    AfxInvalidate(wd, region, bErase);
    if (wd.dwStyle & WS_CLIPCHILDREN)
        return;
    std::vector<HWND> kids;
    for (WindowData* c : wd.children)
        if ((c->dwStyle & WS_VISIBLE) && c->Widget() && region.intersects(clientGeometry(*c)))
            kids.push_back(c->hWnd);
    for (HWND h : kids) {
        WindowData* c = AfxWindowData(h);
        if (!c || !c->Widget())
            continue;
        QRect geometry = clientGeometry(*c);
        invalidateWithChildren(*c, region.intersected(geometry).translated(-geometry.topLeft()), bErase);
    }
}

} // namespace

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !wd->Widget())
        return FALSE;
    // A rectangle waiting already, with no child to pass it on to, outside
    // any paint: a scrolling window asks this at every step.
    if (lpRect && g_nPaintDepth == 0 && (wd->children.empty() || (wd->dwStyle & WS_CLIPCHILDREN)) && (wd->bErasePending || !bErase)) {
        const QRect rc = AfxQRect(*lpRect) &
                         QRect(0, 0, wd->Widget()->width(), wd->Widget()->height());
        if (AfxRegionCovers(wd->updateRgn, rc))
            return TRUE;
    }
    QRegion r = lpRect ? QRegion(AfxQRect(*lpRect))
                       : QRegion(0, 0, wd->Widget()->width(), wd->Widget()->height());
    invalidateWithChildren(*wd, r, bErase != FALSE);
    return TRUE;
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    WindowData* wd = AfxWindowData(m_hWnd);
    if (!wd)
        return;
    if (!pRgn) {
        Invalidate(bErase);
        return;
    }
    invalidateWithChildren(*wd, AfxRegionOf(static_cast<HRGN>(pRgn->m_hObject)), bErase != FALSE);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    WindowData* wd = AfxWindowData(m_hWnd);
    if (!wd)
        return;
    if (!lpRect)
        wd->updateRgn = QRegion();
    else
        wd->updateRgn -= AfxQRect(*lpRect);
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return FALSE;
    QWidget* w = wd->Widget();
    const bool bDrawnOnly = wd->updateRgn.isEmpty();
    if ((bDrawnOnly && wd->drawnRgn.isEmpty()) || wd->bRedrawOff || !w || !IsWindowVisible(hWnd))
        return TRUE;
    // Inside a paint Qt paints it in its own time.
    if (g_nPaintDepth > 0)
        return TRUE;
    // Qt paints the pending region and what was drawn outside the paint
    // (and whatever else of the top-level is due) into its backing store
    // now.
    if (onScreen(w)) {
        w->repaint(wd->updateRgn + wd->drawnRgn);
        return TRUE;
    }
    if (bDrawnOnly)
        return TRUE;
    // Before its top-level is on screen: into private pixels, shown (and
    // dropped) at the first paint.
    if (!wd->backing) {
        AfxEnsureBacking(*wd);
        wd->bBackingForPaintOnly = true;
    }
    paintIntoBacking(*wd);
    if (WindowData* after = AfxWindowData(hWnd))
        if (QWidget* aw = after->Widget())
            aw->update();
    return TRUE;
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    WindowData* wd = AfxWindowData(m_hWnd);
    if (!wd)
        return FALSE;
    if (flags & RDW_INVALIDATE) {
        if (prgnUpdate)
            InvalidateRgn(prgnUpdate, (flags & RDW_ERASE) != 0);
        else
            InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
    }
    if (flags & RDW_VALIDATE)
        ValidateRect(lpRectUpdate);
    if (flags & RDW_ALLCHILDREN) {
        std::vector<HWND> kids;
        for (WindowData* c : wd->children)
            kids.push_back(c->hWnd);
        for (HWND h : kids)
            if (CWnd* p = FromHandle(h))
                p->RedrawWindow(nullptr, nullptr, flags);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow();
    return TRUE;
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    (void)bErase;
    WindowData* wd = AfxWindowData(m_hWnd);
    if (!wd)
        return FALSE;
    if (lpRect) {
        QRect b = wd->updateRgn.boundingRect();
        *lpRect = wd->updateRgn.isEmpty() ? CRect() : CRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    }
    return !wd->updateRgn.isEmpty();
}

CDC* CWnd::GetDC()
{
    HDC h = ::GetDC(m_hWnd);
    return h ? CDC::FromHandle(h) : nullptr;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

CDC* CWnd::BeginPaint(PAINTSTRUCT* lpPaint)
{
    HDC h = ::BeginPaint(m_hWnd, lpPaint);
    return h ? CDC::FromHandle(h) : nullptr;
}

void CWnd::EndPaint(PAINTSTRUCT* lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    WindowData* wd = AfxWindowData(m_hWnd);
    if (!wd)
        return;
    wd->bRedrawOff = !bRedraw;
    if (bRedraw && !wd->updateRgn.isEmpty())
        if (QWidget* w = wd->Widget())
            w->update();
}

namespace {

BOOL renderToFile(HWND hWnd, LPCTSTR lpszPath, bool bDevicePixels)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !wd->Widget() || !lpszPath)
        return FALSE;
    QWidget* w = wd->Widget();
    qreal dpr = bDevicePixels ? AfxWindowPixelRatio(w) : 1.0;
    QImage img(w->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    // On screen: what the screen shows once Qt painted what is due, not a
    // repaint of its own. Otherwise the windows paint into the picture.
    QPoint offset;
    const QImage* shown = nullptr;
    if (onScreen(w)) {
        QCoreApplication::sendPostedEvents(w->window(), QEvent::UpdateRequest);
        shown = AfxShownPixels(*wd, &offset);
    }
    if (shown && (!bDevicePixels || shown->devicePixelRatio() == dpr)) {
        qreal shownDpr = shown->devicePixelRatio();
        QPainter p(&img);
        p.drawImage(QRectF(0, 0, w->width(), w->height()), *shown,
                    QRectF(offset.x() * shownDpr, offset.y() * shownDpr, w->width() * shownDpr, w->height() * shownDpr));
    } else {
        w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return img.save(QString::fromUtf8(lpszPath));
}

} // namespace

BOOL CWnd::RenderToImageFile(LPCTSTR lpszPath)
{
    return renderToFile(m_hWnd, lpszPath, false);
}

BOOL CWnd::RenderToDeviceImageFile(LPCTSTR lpszPath)
{
    return renderToFile(m_hWnd, lpszPath, true);
}
