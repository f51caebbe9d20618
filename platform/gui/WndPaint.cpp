// Invalidation and painting: each window keeps a backing image that its
// WM_PAINT (and any client DC) draws into and the widget shows.

#include "platform/gui/DcImpl.h"
#include "platform/gui/WndImpl.h"

#include <QPainter>

#include <utility>

void AfxEnsureBacking(WindowData& wd, bool bClear)
{
    QWidget* w = wd.Widget();
    if (!w)
        return;
    qreal dpr = AfxWindowPixelRatio(w);
    QSize px(std::max(1, static_cast<int>(w->width() * dpr)), std::max(1, static_cast<int>(w->height() * dpr)));
    if (wd.backing && wd.backing->size() == px && wd.backing->devicePixelRatio() == dpr)
        return;
    auto img = AfxZeroedImage(px, QImage::Format_ARGB32_Premultiplied);
    const bool bZeroed = img != nullptr;
    if (!img)
        img = std::make_shared<QImage>(px, QImage::Format_ARGB32_Premultiplied);
    img->setDevicePixelRatio(dpr);
    if (bClear && !bZeroed)
        img->fill(Qt::transparent);
    wd.backing = img;
    wd.updateRgn = QRegion(0, 0, w->width(), w->height());
    wd.bErasePending = true;
    wd.bBackingZeroed = bZeroed;
}

void AfxInvalidate(WindowData& wd, const QRegion& region, bool bErase)
{
    QWidget* w = wd.Widget();
    if (!w)
        return;
    QRegion r = region.intersected(QRect(0, 0, w->width(), w->height()));
    if (r.isEmpty())
        return;
    wd.updateRgn += r;
    wd.bErasePending = wd.bErasePending || bErase;
    if (!wd.bRedrawOff)
        w->update(r);
}

void AfxPaintNow(WindowData& wd)
{
    if (wd.updateRgn.isEmpty() || wd.bRedrawOff)
        return;
    // A new backing is wholly in the update region, cleared just below.
    AfxEnsureBacking(wd, false);
    HWND hWnd = wd.hWnd;
    // Fresh zeroed pixels are transparent already.
    if (wd.bErasePending && !std::exchange(wd.bBackingZeroed, false)) {
        // What is erased starts transparent, so unpainted parts show the
        // parent as a window without background does; without erasing the
        // old pixels stay, as the handler may draw only what changed.
        QPainter p(wd.backing.get());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setClipRegion(wd.updateRgn);
        p.fillRect(QRect(0, 0, wd.backing->width(), wd.backing->height()), Qt::transparent);
    }
    ::SendMessage(hWnd, WM_PAINT, 0, 0);
    // A WM_PAINT handler that never began painting leaves nothing pending.
    if (WindowData* after = AfxWindowData(hWnd)) {
        after->updateRgn = QRegion();
        after->bErasePending = false;
    }
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !lpPaint)
        return nullptr;
    HDC hdc = AfxCreateWindowDc(hWnd);
    DcData* dc = AfxDcData(hdc);
    QRegion rgn = wd->updateRgn;
    bool bErase = wd->bErasePending;
    wd->updateRgn = QRegion();
    wd->bErasePending = false;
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
    if (WindowData* wd = AfxWindowData(hWnd))
        if (QWidget* w = wd->Widget())
            w->update();
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    return AfxCreateWindowDc(hWnd);
}

HDC GetWindowDC(HWND hWnd)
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
            if (!touched.isEmpty())
                w->update(touched);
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
    m_bMemDC = !pDC->IsPrinting();
    if (pRect)
        m_rect = *pRect;
    else
        pDC->GetClipBox(&m_rect);
    if (!m_bMemDC) {
        m_hDC = m_hAttribDC = pDC->m_hDC;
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
        if ((c->dwStyle & WS_VISIBLE) && c->Widget() && region.intersects(c->Widget()->geometry()))
            kids.push_back(c->hWnd);
    for (HWND h : kids) {
        WindowData* c = AfxWindowData(h);
        if (!c || !c->Widget())
            continue;
        QRect geometry = c->Widget()->geometry();
        invalidateWithChildren(*c, region.intersected(geometry).translated(-geometry.topLeft()), bErase);
    }
}

} // namespace

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !wd->Widget())
        return FALSE;
    QRegion r = lpRect ? QRegion(QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1)))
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
        wd->updateRgn -= QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1));
}

void CWnd::ValidateRgn(CRgn* pRgn)
{
    WindowData* wd = AfxWindowData(m_hWnd);
    if (!wd)
        return;
    if (!pRgn)
        wd->updateRgn = QRegion();
    else
        wd->updateRgn -= AfxRegionOf(static_cast<HRGN>(pRgn->m_hObject));
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return FALSE;
    if (!wd->updateRgn.isEmpty() && IsWindowVisible(hWnd)) {
        AfxPaintNow(*wd);
        if (WindowData* after = AfxWindowData(hWnd))
            if (QWidget* w = after->Widget())
                w->update();
    }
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

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    WindowData* wd = AfxWindowData(m_hWnd);
    if (!wd || !wd->backing)
        return;
    (void)lpClipRect;
    CRect rc = lpRect ? CRect(lpRect) : wd->ClientRect();
    {
        QImage copy = wd->backing->copy();
        QPainter p(wd->backing.get());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setClipRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
        p.drawImage(QPoint(xAmount, yAmount), copy);
    }
    QRegion exposed(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
    exposed -= QRect(rc.left + xAmount, rc.top + yAmount, rc.Width(), rc.Height());
    AfxInvalidate(*wd, exposed, true);
    if (!lpRect)
        for (WindowData* c : wd->children)
            if (QWidget* w = c->Widget())
                w->move(w->pos() + QPoint(xAmount, yAmount));
    if (QWidget* w = wd->Widget())
        w->update();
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

CDC* CWnd::GetWindowDC()
{
    return GetDC();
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
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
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
