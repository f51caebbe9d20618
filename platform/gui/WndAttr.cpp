// CWnd family, styles, text, geometry and visibility, with the free Win32
// functions over handles.

#include "platform/gui/WndImpl.h"

#include "platform/gui/Menu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstring>

namespace {

WindowData* data(const CWnd* p)
{
    return AfxWindowData(p);
}

CWnd* wndOf(WindowData* wd)
{
    return wd ? CWnd::FromHandle(wd->hWnd) : nullptr;
}

} // namespace

HWND GetParent(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return nullptr;
    if (wd->parent)
        return wd->parent->hWnd;
    return wd->owner ? wd->owner->hWnd : nullptr;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    WindowData* wd = AfxWindowData(hDlg);
    if (!wd)
        return nullptr;
    for (WindowData* c : wd->children)
        if (c->nID == nIDDlgItem && !c->bDestroying)
            return c->hWnd;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    return wd ? wd->nID : 0;
}

BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    for (WindowData* p = wd ? wd->parent : nullptr; p; p = p->parent)
        if (p->hWnd == hWndParent)
            return TRUE;
    return FALSE;
}

BOOL DestroyWindow(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return FALSE;
    AfxDestroyWindow(*wd);
    return TRUE;
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    WindowData* wd = data(this);
    WindowData* np = data(pWndNewParent);
    if (!wd)
        return nullptr;
    CWnd* old = GetParent();
    if (wd->parent) {
        auto& sib = wd->parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), wd), sib.end());
    }
    wd->parent = (wd->dwStyle & WS_CHILD) ? np : nullptr;
    if (wd->parent)
        wd->parent->children.push_back(wd);
    else
        wd->owner = np;
    if (QWidget* w = wd->Widget()) {
        bool bVisible = w->isVisible();
        QRect g = w->geometry();
        w->setParent(np ? np->Widget() : nullptr, wd->parent ? Qt::WindowFlags() : w->windowFlags() | Qt::Window);
        w->setGeometry(g);
        if (bVisible)
            w->show();
    }
    return old;
}

CWnd* CWnd::GetOwner() const
{
    WindowData* wd = data(this);
    if (!wd)
        return nullptr;
    return wndOf(wd->owner ? wd->owner : wd->parent);
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    if (WindowData* wd = data(this))
        wd->owner = data(pOwnerWnd);
}

CWnd* CWnd::GetTopLevelParent() const
{
    WindowData* wd = data(this);
    if (!wd)
        return nullptr;
    while (wd->parent || wd->owner)
        wd = wd->parent ? wd->parent : wd->owner;
    return wndOf(wd);
}

CWnd* CWnd::GetParentOwner() const
{
    WindowData* wd = data(this);
    if (!wd)
        return nullptr;
    while (wd->parent)
        wd = wd->parent;
    return wndOf(wd->owner ? wd->owner : wd);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    if (phWnd)
        *phWnd = ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    WindowData* wd = data(this);
    if (!wd)
        return 0;
    int old = wd->nID;
    wd->nID = nID;
    return old;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    WindowData* wd = data(this);
    if (!wd)
        return nullptr;
    if (nCmd == GW_CHILD)
        return wd->children.empty() ? nullptr : wndOf(wd->children.front());
    if (nCmd == GW_OWNER)
        return wndOf(wd->owner);
    if (!wd->parent)
        return nullptr;
    auto& sib = wd->parent->children;
    auto it = std::find(sib.begin(), sib.end(), wd);
    switch (nCmd) {
    case GW_HWNDFIRST:
        return wndOf(sib.front());
    case GW_HWNDLAST:
        return wndOf(sib.back());
    case GW_HWNDNEXT:
        return (it != sib.end() && it + 1 != sib.end()) ? wndOf(*(it + 1)) : nullptr;
    case GW_HWNDPREV:
        return (it != sib.begin() && it != sib.end()) ? wndOf(*(it - 1)) : nullptr;
    default:
        return nullptr;
    }
}

CWnd* CWnd::GetDesktopWindow()
{
    return nullptr;
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetActiveWindow()
{
    CWnd* old = GetActiveWindow();
    if (WindowData* wd = data(this))
        if (QWidget* w = wd->Widget())
            w->activateWindow();
    return old;
}

CWnd* CWnd::GetForegroundWindow()
{
    return GetActiveWindow();
}

BOOL CWnd::SetForegroundWindow()
{
    SetActiveWindow();
    return TRUE;
}

namespace {

WindowData* dataOfWidget(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* b = dynamic_cast<CWndWidget*>(w))
            return b->m_pData;
    return nullptr;
}

} // namespace

HWND GetActiveWindow()
{
    WindowData* wd = dataOfWidget(QApplication::activeWindow());
    return wd ? wd->hWnd : nullptr;
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

BOOL SetForegroundWindow(HWND hWnd)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p ? p->SetForegroundWindow() : FALSE;
}

HWND WindowFromPoint(POINT point)
{
    WindowData* wd = dataOfWidget(QApplication::widgetAt(point.x, point.y));
    return wd ? wd->hWnd : nullptr;
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    WindowData* wd = data(this);
    if (!wd)
        return nullptr;
    for (WindowData* c : wd->children) {
        QWidget* w = c->Widget();
        if (w && w->isVisible() && w->geometry().contains(point.x, point.y))
            return wndOf(c);
    }
    return const_cast<CWnd*>(this);
}

DWORD CWnd::GetStyle() const
{
    WindowData* wd = data(this);
    if (!wd)
        return 0;
    DWORD dw = wd->dwStyle & ~WS_VISIBLE;
    if (wd->Widget() && !wd->Widget()->isHidden())
        dw |= WS_VISIBLE;
    return dw;
}

DWORD CWnd::GetExStyle() const
{
    WindowData* wd = data(this);
    return wd ? wd->dwExStyle : 0;
}

void AfxApplyStyle(WindowData& wd)
{
    QWidget* w = wd.Widget();
    if (!w)
        return;
    bool bTransparent = wd.proc && wd.proc->IsMouseTransparent(wd);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, bTransparent);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    WindowData* wd = data(this);
    if (!wd)
        return FALSE;
    DWORD old = wd->dwStyle;
    wd->dwStyle = (wd->dwStyle & ~dwRemove) | dwAdd;
    if ((dwRemove | dwAdd) & WS_DISABLED)
        EnableWindow(!(wd->dwStyle & WS_DISABLED));
    if ((dwAdd & WS_VISIBLE) || (dwRemove & WS_VISIBLE))
        ShowWindow((wd->dwStyle & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    AfxApplyStyle(*wd);
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return old != wd->dwStyle;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    WindowData* wd = data(this);
    if (!wd)
        return FALSE;
    DWORD old = wd->dwExStyle;
    wd->dwExStyle = (wd->dwExStyle & ~dwRemove) | dwAdd;
    if (wd->IsTopLevel() && ((dwRemove | dwAdd) & WS_EX_TOPMOST) && wd->Widget()) {
        QWidget* w = wd->Widget();
        bool bVisible = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, (wd->dwExStyle & WS_EX_TOPMOST) != 0);
        if (bVisible)
            w->show();
    }
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return old != wd->dwExStyle;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return static_cast<int>(SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const
{
    int n = GetWindowTextLength();
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowText(buf.data(), n + 1);
    buf.resize(static_cast<size_t>(std::max(got, 0)));
    rString = buf;
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(SendMessage(WM_GETTEXTLENGTH));
}

BOOL SetWindowText(HWND hWnd, LPCTSTR lpString)
{
    return static_cast<BOOL>(::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")));
}

int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    return static_cast<int>(::SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    auto h = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return h ? CFont::FromHandle(h) : nullptr;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, static_cast<WPARAM>(bBigIcon), reinterpret_cast<LPARAM>(hIcon)));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    WindowData* wd = data(this);
    if (!wd)
        return FALSE;
    wd->hMenu = pMenu ? pMenu->m_hMenu : nullptr;
    return TRUE;
}

CMenu* CWnd::GetMenu() const
{
    WindowData* wd = data(this);
    return wd && wd->hMenu ? CMenu::FromHandle(wd->hMenu) : nullptr;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    (void)bRevert;
    return nullptr;
}

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return 0;
    if (wd->hWindowRgn && wd->hWindowRgn != hRgn)
        DeleteObject(wd->hWindowRgn);
    wd->hWindowRgn = hRgn;
    if (QWidget* w = wd->Widget()) {
        if (hRgn)
            w->setMask(AfxRegionOf(hRgn));
        else
            w->clearMask();
        if (bRedraw)
            w->update();
    }
    return 1;
}

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw)
{
    return ::SetWindowRgn(m_hWnd, hRgn, bRedraw);
}

int CWnd::GetWindowRgn(HRGN hRgn) const
{
    WindowData* wd = data(this);
    if (!wd || !wd->hWindowRgn || !hRgn)
        return ERROR;
    return ::CombineRgn(hRgn, wd->hWindowRgn, nullptr, RGN_COPY);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!lpRect)
        return FALSE;
    *lpRect = wd ? wd->ClientRect() : CRect();
    return wd != nullptr;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !wd->Widget() || !lpRect)
        return FALSE;
    QWidget* w = wd->Widget();
    QPoint p = w->isWindow() ? w->pos() : w->mapToGlobal(QPoint(0, 0));
    *lpRect = CRect(p.x(), p.y(), p.x() + w->width(), p.y() + w->height());
    return TRUE;
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    CRect rc;
    if (!lpPoint || !::GetWindowRect(hWnd, &rc))
        return FALSE;
    lpPoint->x += rc.left;
    lpPoint->y += rc.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    CRect rc;
    if (!lpPoint || !::GetWindowRect(hWnd, &rc))
        return FALSE;
    lpPoint->x -= rc.left;
    lpPoint->y -= rc.top;
    return TRUE;
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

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
    QWidget* w = wd.Widget();
    if (!w)
        return FALSE;
    HWND hWnd = wd.hWnd;
    WINDOWPOS pos{hWnd, hWndInsertAfter, x, y, cx, cy, nFlags};
    ::SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!AfxWindowData(hWnd))
        return FALSE;
    QRect g = w->geometry();
    if (w->isWindow())
        g.moveTopLeft(w->pos());
    QPoint newPos = (pos.flags & SWP_NOMOVE) ? g.topLeft() : QPoint(pos.x, pos.y);
    QSize newSize = (pos.flags & SWP_NOSIZE) ? g.size() : QSize(std::max(pos.cx, 0), std::max(pos.cy, 0));
    bool bMoved = newPos != wd.lastPos;
    bool bSized = newSize != wd.lastSize;
    if (newPos != g.topLeft())
        w->move(newPos);
    if (newSize != g.size())
        w->resize(newSize);
    if (bSized) {
        AfxLayoutScrollBars(wd);
        AfxInvalidate(wd, QRegion(0, 0, newSize.width(), newSize.height()), true);
    }
    wd.lastPos = newPos;
    wd.lastSize = newSize;
    if (!(pos.flags & SWP_NOZORDER)) {
        if (pos.hwndInsertAfter == HWND_TOPMOST || pos.hwndInsertAfter == HWND_NOTOPMOST) {
            bool bTop = pos.hwndInsertAfter == HWND_TOPMOST;
            wd.dwExStyle = bTop ? (wd.dwExStyle | WS_EX_TOPMOST) : (wd.dwExStyle & ~WS_EX_TOPMOST);
            if (w->isWindow() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != bTop) {
                bool bVisible = w->isVisible();
                w->setWindowFlag(Qt::WindowStaysOnTopHint, bTop);
                if (bVisible)
                    w->show();
            }
            w->raise();
        } else if (pos.hwndInsertAfter == HWND_BOTTOM) {
            w->lower();
        } else if (pos.hwndInsertAfter == HWND_TOP || !AfxWindowData(pos.hwndInsertAfter)) {
            w->raise();
        } else if (WindowData* after = AfxWindowData(pos.hwndInsertAfter)) {
            if (after->Widget())
                w->stackUnder(after->Widget());
        }
    }
    if (pos.flags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, SW_SHOWNA);
    else if (pos.flags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    if (bMoved || bSized) {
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
    WindowData* wd = data(this);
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
        rcArea = CRect(a.left(), a.top(), a.right() + 1, a.bottom() + 1);
    }
    int x = rcArea.left + (rcArea.Width() - rcMe.Width()) / 2;
    int y = rcArea.top + (rcArea.Height() - rcMe.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop()
{
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CWnd::IsIconic() const
{
    WindowData* wd = data(this);
    return wd && wd->Widget() && wd->Widget()->isMinimized();
}

BOOL CWnd::IsZoomed() const
{
    WindowData* wd = data(this);
    return wd && wd->Widget() && wd->Widget()->isMaximized();
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !wd->Widget())
        return FALSE;
    QWidget* w = wd->Widget();
    BOOL bWasVisible = !w->isHidden();
    bool bShow = nCmdShow != SW_HIDE;
    if (bShow != static_cast<bool>(bWasVisible))
        ::SendMessage(hWnd, WM_SHOWWINDOW, bShow, 0);
    wd = AfxWindowData(hWnd);
    if (!wd || !wd->Widget())
        return bWasVisible;
    w = wd->Widget();
    switch (nCmdShow) {
    case SW_HIDE:
        w->hide();
        wd->dwStyle &= ~WS_VISIBLE;
        return bWasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        w->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        w->showMaximized();
        break;
    case SW_RESTORE:
        w->showNormal();
        break;
    default:
        if (w->isWindow() && (w->isMinimized() || w->isMaximized()) && nCmdShow == SW_SHOWNORMAL)
            w->showNormal();
        else
            w->show();
        break;
    }
    wd->dwStyle |= WS_VISIBLE;
    if (w->isWindow() && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE)
        w->activateWindow();
    return bWasVisible;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL IsWindowVisible(HWND hWnd)
{
    for (WindowData* wd = AfxWindowData(hWnd); wd; wd = wd->parent)
        if (!wd->Widget() || wd->Widget()->isHidden())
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
    BOOL bWasDisabled = (wd->dwStyle & WS_DISABLED) != 0;
    if (static_cast<bool>(bEnable) == !bWasDisabled)
        return bWasDisabled;
    wd->dwStyle = bEnable ? (wd->dwStyle & ~WS_DISABLED) : (wd->dwStyle | WS_DISABLED);
    if (QWidget* w = wd->Widget())
        w->setEnabled(bEnable != FALSE);
    if (!bEnable) {
        HWND hFocus = ::GetFocus();
        if (hFocus == hWnd)
            ::SetFocus(nullptr);
    }
    ::SendMessage(hWnd, WM_ENABLE, bEnable, 0);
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
    WindowData* wd = AfxWindowData(hWnd);
    return wd && !(wd->dwStyle & WS_DISABLED);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return 0;
    switch (nIndex) {
    case GWL_STYLE:
        return static_cast<LONG_PTR>(CWnd::FromHandle(hWnd)->GetStyle());
    case GWL_EXSTYLE:
        return wd->dwExStyle;
    case GWL_ID:
        return wd->nID;
    case GWLP_USERDATA:
        return wd->userData;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    CWnd* p = CWnd::FromHandle(hWnd);
    switch (nIndex) {
    case GWL_STYLE:
        p->ModifyStyle(static_cast<DWORD>(old), static_cast<DWORD>(dwNewLong));
        break;
    case GWL_EXSTYLE:
        p->ModifyStyleEx(static_cast<DWORD>(old), static_cast<DWORD>(dwNewLong));
        break;
    case GWL_ID:
        wd->nID = static_cast<int>(dwNewLong);
        break;
    case GWLP_USERDATA:
        wd->userData = dwNewLong;
        break;
    default:
        break;
    }
    return old;
}

LONG_PTR CWnd::GetWindowLongPtr(int nIndex) const
{
    return ::GetWindowLongPtr(m_hWnd, nIndex);
}

LONG_PTR CWnd::SetWindowLongPtr(int nIndex, LONG_PTR dwNewLong)
{
    return ::SetWindowLongPtr(m_hWnd, nIndex, dwNewLong);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (HWND h = ::GetDlgItem(m_hWnd, nID))
        ::SetWindowText(h, lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* p = GetDlgItem(nID))
        p->GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    HWND h = ::GetDlgItem(m_hWnd, nID);
    if (!h) {
        if (lpStr && nMaxCount > 0)
            lpStr[0] = '\0';
        return 0;
    }
    return ::GetWindowText(h, lpStr, nMaxCount);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    char buf[32];
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(nValue));
    else
        std::snprintf(buf, sizeof buf, "%u", nValue);
    SetDlgItemText(nID, buf);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString s;
    GetDlgItemText(nID, s);
    s.Trim();
    char* end = nullptr;
    long v = std::strtol(s.GetString(), &end, 10);
    bool ok = !s.IsEmpty() && end && *end == '\0' && (bSigned || v >= 0);
    if (lpTrans)
        *lpTrans = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK, 0, 0));
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (IsDlgButtonChecked(id))
            return id;
    return 0;
}

void CWnd::DoDataExchange(CDataExchange* pDX)
{
    (void)pDX;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    extern int AfxShowWindowMessageBox(HWND, LPCTSTR, LPCTSTR, UINT);
    return AfxShowWindowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
