// Window geometry, z-order, visibility and enabling, with the messages
// Windows sends for them.

#include "platform/gui/WndImpl.h"

#include <QGuiApplication>
#include <QScreen>

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

// Writes the client rectangle, with any shown scroll bar's width taken off. An unknown handle gets
// an empty rectangle and FALSE; a null lpRect gets FALSE and nothing is written.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!lpRect)
        return FALSE;
    *lpRect = wd ? wd->ClientRect() : CRect();
    return wd != nullptr;
}

// A top-level window's rectangle comes from AfxTopLevelRect, so it includes its frame. A child's
// comes from its outer widget mapped to the screen, so an edged child's rectangle includes its
// edge.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !wd->Outer() || !lpRect)
        return FALSE;
    if (wd->IsTopLevel()) {
        *lpRect = AfxTopLevelRect(*wd);
        return TRUE;
    }
    QWidget* w = wd->Outer();
    QPoint p = w->mapToGlobal(QPoint(0, 0));
    *lpRect = CRect(p.x(), p.y(), p.x() + w->width(), p.y() + w->height());
    return TRUE;
}

namespace {

// The client area's top-left corner on the screen: inside a child's edge
// and inside a top-level window's frame, where its children are.
bool clientOrigin(HWND hWnd, CPoint& pt)
{
    WindowData* wd = AfxWindowData(hWnd);
    QWidget* w = wd ? wd->Widget() : nullptr;
    if (!w)
        return false;
    // The client widget, not Outer(), is mapped: an edged child's origin lies inside its edge.
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    pt = CPoint(p.x(), p.y());
    return true;
}

} // namespace

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    CPoint origin;
    if (!lpPoint || !clientOrigin(hWnd, origin))
        return FALSE;
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    CPoint origin;
    if (!lpPoint || !clientOrigin(hWnd, origin))
        return FALSE;
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

// The rectangle is read as two points, top-left then bottom-right, following RECT's field order
// left, top, right, bottom; each point is converted on its own.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

// Points go through screen coordinates. For example, client point (5,5) with origin (100,200)
// becomes (105,205), and a target origin of (90,190) gives (15,15). A null pwndTo leaves screen
// coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    for (UINT i = 0; i < nCount; ++i) {
        ::ClientToScreen(m_hWnd, &lpPoint[i]);
        if (pwndTo)
            ::ScreenToClient(pwndTo->m_hWnd, &lpPoint[i]);
    }
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    MapWindowPoints(pwndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
}

BOOL AfxSetWindowPos(WindowData& wd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    QWidget* w = wd.Outer();
    if (!w)
        return FALSE;
    HWND hWnd = wd.hWnd;
    // Handlers of WM_WINDOWPOSCHANGING may edit pos; everything after reads pos, not the
    // arguments.
    WINDOWPOS pos{hWnd, hWndInsertAfter, x, y, cx, cy, nFlags};
    ::SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // The handler may have destroyed the window, so nothing more is done to it.
    if (!AfxWindowData(hWnd))
        return FALSE;
    QRect g = w->geometry();
    // A top-level window is compared in frame coordinates, the same coordinates pos uses for it.
    if (wd.IsTopLevel()) {
        const CRect rcWindow = AfxTopLevelRect(wd);
        g = QRect(rcWindow.left, rcWindow.top, rcWindow.Width(), rcWindow.Height());
    }
    QPoint newPos = (pos.flags & SWP_NOMOVE) ? g.topLeft() : QPoint(pos.x, pos.y);
    // A negative width or height becomes 0.
    QSize newSize = (pos.flags & SWP_NOSIZE) ? g.size() : QSize(std::max(pos.cx, 0), std::max(pos.cy, 0));
    // Moved and sized are judged against the last geometry reported to the window, which decides
    // whether WM_WINDOWPOSCHANGED goes out.
    bool bMoved = newPos != wd.lastPos;
    bool bSized = newSize != wd.lastSize;
    if (wd.IsTopLevel()) {
        if (newPos != g.topLeft() || newSize != g.size())
            AfxPlaceTopLevel(wd, newPos, newSize);
    } else {
        if (newPos != g.topLeft())
            w->move(newPos);
        if (newSize != g.size()) {
            w->resize(newSize);
            // Only the frame takes the new size; the client widget inside it shrinks by the edges.
            // With edges of 2 all round, 100x50 gives a 96x46 client.
            if (wd.frame && wd.widget)
                wd.widget->resize(wd.ClientSizeIn(newSize));
        }
    }
    if (bSized) {
        AfxLayoutScrollBars(wd);
        const QSize client = wd.Widget() ? wd.Widget()->size() : newSize;
        // The whole client is invalidated and erased after any size change, after the scroll bars
        // are laid out again.
        AfxInvalidate(wd, QRegion(0, 0, client.width(), client.height()), true);
    }
    wd.lastPos = newPos;
    wd.lastSize = newSize;
    if (!(pos.flags & SWP_NOZORDER)) {
        // Topmost is kept as the WS_EX_TOPMOST style bit and then applied to the top-level flags.
        if (pos.hwndInsertAfter == HWND_TOPMOST || pos.hwndInsertAfter == HWND_NOTOPMOST) {
            bool bTop = pos.hwndInsertAfter == HWND_TOPMOST;
            wd.dwExStyle = bTop ? (wd.dwExStyle | WS_EX_TOPMOST) : (wd.dwExStyle & ~WS_EX_TOPMOST);
            AfxApplyTopLevelStyle(wd);
            w->raise();
        } else if (pos.hwndInsertAfter == HWND_BOTTOM) {
            w->lower();
        } else if (pos.hwndInsertAfter == HWND_TOP || !AfxWindowData(pos.hwndInsertAfter)) {
            w->raise();
        } else if (WindowData* after = AfxWindowData(pos.hwndInsertAfter)) {
            if (after->Outer())
                w->stackUnder(after->Outer());
        }
    }
    if (pos.flags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, SW_SHOWNA);
    else if (pos.flags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    if (bMoved || bSized) {
        // The flags passed in are sent back, plus SWP_NOMOVE or SWP_NOSIZE for whichever did not
        // change.
        WINDOWPOS done{hWnd, pos.hwndInsertAfter, newPos.x(), newPos.y(), newSize.width(), newSize.height(),
                       pos.flags | (bMoved ? 0u : SWP_NOMOVE) | (bSized ? 0u : SWP_NOSIZE)};
        ::SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    }
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    WindowData* wd = AfxWindowData(hWnd);
    return wd ? AfxSetWindowPos(*wd, hWndInsertAfter, X, Y, cx, cy, uFlags) : FALSE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    // Stacking order and activation are left alone. The repaint is asked for separately, after the
    // move.
    BOOL b = ::SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (bRepaint)
        ::InvalidateRect(hWnd, nullptr, TRUE);
    return b;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

// Pointers the program passes for &CWnd::wndTopMost and friends.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    // A child is centred in its parent's client area, and a top-level window in its alternate
    // owner's or owner's window rectangle. Without either it is centred in the primary screen's
    // available area, or in 1280x800 when there is no screen. For example, an area 1000 wide and a
    // window 400 wide give x = 300.
    WindowData* wd = AfxWindowData(this);
    if (!wd || !wd->Widget())
        return;
    CRect rcMe;
    GetWindowRect(&rcMe);
    CRect rcArea;
    CWnd* pCenter = pAlternateOwner ? pAlternateOwner : GetOwner();
    if (wd->parent)
        pCenter = GetParent();
    if (pCenter && pCenter->m_hWnd) {
        if (wd->parent)
            pCenter->GetClientRect(&rcArea);
        else
            pCenter->GetWindowRect(&rcArea);
    } else {
        QScreen* s = QGuiApplication::primaryScreen();
        QRect a = s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
        // QRect's right() and bottom() are inclusive, hence the +1 for CRect's exclusive edges.
        rcArea = CRect(a.left(), a.top(), a.right() + 1, a.bottom() + 1);
    }
    int x = rcArea.left + (rcArea.Width() - rcMe.Width()) / 2;
    int y = rcArea.top + (rcArea.Height() - rcMe.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !wd->Outer())
        return FALSE;
    QWidget* w = wd->Outer();
    // The return value is this earlier visibility, on every path.
    BOOL bWasVisible = !w->isHidden();
    bool bShow = nCmdShow != SW_HIDE;
    // WM_SHOWWINDOW is sent only when visibility actually changes. The record is looked up again
    // because the handler may destroy the window.
    if (bShow != static_cast<bool>(bWasVisible))
        ::SendMessage(hWnd, WM_SHOWWINDOW, bShow, 0);
    wd = AfxWindowData(hWnd);
    if (!wd || !wd->Outer())
        return bWasVisible;
    w = wd->Outer();
    switch (nCmdShow) {
    case SW_HIDE: {
        w->hide();
        // Only SW_HIDE clears WS_VISIBLE. Every other command, minimising included, sets it below.
        wd->dwStyle &= ~WS_VISIBLE;
        // A hidden pop-up gives the focus back to its owner, as the
        // deactivated window does on Windows.
        HWND hFocus = ::GetFocus();
        if (wd->IsTopLevel() && hFocus && (hFocus == hWnd || ::IsChild(hWnd, hFocus)))
            ::SetFocus(wd->owner ? wd->owner->hWnd : nullptr);
        return bWasVisible;
    }
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        w->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        w->showMaximized();
        break;
    case SW_RESTORE:
        w->showNormal();
        break;
    default:
        // How a window comes up decides whether it may be active; showing
        // it again while shown (SWP_SHOWWINDOW on a display change) does not.
        if (w->isWindow() && !bWasVisible) {
            // This decision is taken only when a top-level window goes from hidden to shown.
            wd->bShownNoActivate = nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE;
            w->setAttribute(Qt::WA_ShowWithoutActivating, wd->bShownNoActivate);
        }
        // SW_SHOWNORMAL restores a minimised or maximised window; other show commands leave its
        // state as it is.
        if (w->isWindow() && (w->isMinimized() || w->isMaximized()) && nCmdShow == SW_SHOWNORMAL)
            w->showNormal();
        else
            w->show();
        break;
    }
    if (w->isWindow()) {
        AfxKeepHelperWindowsFromManager();
        AfxKeepWithOwner(*wd);
    }
    wd->dwStyle |= WS_VISIBLE;
    // Activating a minimised window would have the window manager restore it.
    if (w->isWindow() && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE && !w->isMinimized())
        w->activateWindow();
    return bWasVisible;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL IsWindowVisible(HWND hWnd)
{
    // Every record up the parent chain must have an outer widget that is not explicitly hidden. An
    // unknown handle gives FALSE.
    for (WindowData* wd = AfxWindowData(hWnd); wd; wd = wd->parent)
        if (!wd->Outer() || wd->Outer()->isHidden())
            return FALSE;
    return AfxWindowData(hWnd) != nullptr;
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return FALSE;
    // The result is the earlier disabled state. When it already matches the request, no message is
    // sent and nothing is repainted.
    BOOL bWasDisabled = (wd->dwStyle & WS_DISABLED) != 0;
    if (static_cast<bool>(bEnable) == !bWasDisabled)
        return bWasDisabled;
    wd->dwStyle = bEnable ? (wd->dwStyle & ~WS_DISABLED) : (wd->dwStyle | WS_DISABLED);
    // A top-level window keeps its Qt widgets enabled: in Qt they would grey
    // its controls and disable its owned windows (Qt children of it), which
    // in Windows stay as they are. It takes no input meanwhile (WndWidget).
    if (QWidget* w = wd->Outer(); w && !wd->IsTopLevel())
        w->setEnabled(bEnable != FALSE);
    // Only a window holding the focus itself loses it here; a focused descendant keeps it.
    if (!bEnable) {
        HWND hFocus = ::GetFocus();
        if (hFocus == hWnd)
            ::SetFocus(nullptr);
    }
    ::SendMessage(hWnd, WM_ENABLE, bEnable, 0);
    // The repaint is skipped if the WM_ENABLE handler destroyed the window.
    if (AfxWindowData(hWnd))
        ::InvalidateRect(hWnd, nullptr, TRUE);
    return bWasDisabled;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL IsWindowEnabled(HWND hWnd)
{
    // Reads only the WS_DISABLED style bit, not the widget's Qt enabled state, so a disabled
    // top-level window still reports FALSE. An unknown handle reports FALSE.
    WindowData* wd = AfxWindowData(hWnd);
    return wd && !(wd->dwStyle & WS_DISABLED);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

