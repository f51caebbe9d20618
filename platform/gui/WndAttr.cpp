// CWnd family, styles, text and dialog item helpers, with the free Win32
// functions over handles.

#include "platform/gui/WndImpl.h"

#include "platform/gui/Menu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstring>

namespace {

// Resolves a CWnd to its window record. The members below treat a null result as no window and
// return a neutral value such as null, 0 or FALSE.
WindowData* data(const CWnd* p)
{
    return AfxWindowData(p);
}

// Maps a record back to its CWnd wrapper and passes null through, so GetOwner and GetWindow can
// hand over an absent owner, parent or sibling without an extra check.
CWnd* wndOf(WindowData* wd)
{
    return wd ? CWnd::FromHandle(wd->hWnd) : nullptr;
}

} // namespace

// Prefers the parent and falls back to the owner, so a top-level window that has an owner still
// reports that owner here. Returns null for an unknown handle or a window with neither.
HWND GetParent(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return nullptr;
    if (wd->parent)
        return wd->parent->hWnd;
    return wd->owner ? wd->owner->hWnd : nullptr;
}

// Searches only the direct children, in list order, so grandchildren are never found and the first
// match wins when IDs repeat. Children already being destroyed are skipped, so a handle in the
// middle of teardown is not returned.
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

// Walks only the parent chain, never owners, and starts at the window's own parent. A window is
// therefore not its own child, and an owned popup is not a child of its owner.
BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    for (WindowData* p = wd ? wd->parent : nullptr; p; p = p->parent)
        if (p->hWnd == hWndParent)
            return TRUE;
    return FALSE;
}

// Returns FALSE only when the handle has no record. Otherwise AfxDestroyWindow does the teardown
// and the result is TRUE.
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

// Uses the opposite preference to ::GetParent: it returns the owner if one is set and falls back
// to the parent.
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
        AfxSetOwner(*wd, data(pOwnerWnd));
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

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE;
}

// GW_CHILD gives the first entry in the children list, and GW_OWNER gives the owner with no
// fallback to the parent. The sibling queries need a parent, so a top-level window returns null.
// For siblings [A, B, C] queried from B, NEXT gives C and PREV gives A. From C, NEXT gives null.
// If the window is missing from its parent's list, NEXT and PREV return null, but FIRST and LAST
// still answer.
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

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetActiveWindow()
{
    // The current active window is read before activation, so the caller gets the window that was
    // active beforehand.
    CWnd* old = GetActiveWindow();
    if (WindowData* wd = data(this))
        if (QWidget* w = wd->Widget())
            w->activateWindow();
    return old;
}

// Only activates through SetActiveWindow and reports TRUE even when the window has no widget.
BOOL CWnd::SetForegroundWindow()
{
    SetActiveWindow();
    return TRUE;
}

HWND GetActiveWindow()
{
    // Gives null when no window is active or when the active Qt window has no window record.
    WindowData* wd = AfxWindowDataOfWidget(QApplication::activeWindow());
    return wd ? wd->hWnd : nullptr;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    CWnd* p = CWnd::FromHandle(hWnd);
    return p ? p->SetForegroundWindow() : FALSE;
}

HWND WindowFromPoint(POINT point)
{
    // The point goes to QApplication::widgetAt as a global screen position. A widget that has no
    // window record yields null.
    WindowData* wd = AfxWindowDataOfWidget(QApplication::widgetAt(point.x, point.y));
    return wd ? wd->hWnd : nullptr;
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

// The stored WS_VISIBLE bit is ignored. Visibility is read live from the outer widget, so a show
// or hide done directly on the widget is reflected here. A window with no outer widget reports
// itself as not visible.
DWORD CWnd::GetStyle() const
{
    WindowData* wd = data(this);
    if (!wd)
        return 0;
    DWORD dw = wd->dwStyle & ~WS_VISIBLE;
    if (wd->Outer() && !wd->Outer()->isHidden())
        dw |= WS_VISIBLE;
    return dw;
}

DWORD CWnd::GetExStyle() const
{
    WindowData* wd = data(this);
    return wd ? wd->dwExStyle : 0;
}

// Rebuilds Qt state from the record. Mouse transparency comes from the class procedure and is set
// on both the widget and its frame. Top-level attributes are refreshed, and each direct child's
// opacity is recomputed.
void AfxApplyStyle(WindowData& wd)
{
    QWidget* w = wd.Widget();
    if (!w)
        return;
    bool bTransparent = wd.proc && wd.proc->IsMouseTransparent(wd);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, bTransparent);
    if (wd.IsTopLevel())
        AfxApplyTopLevelStyle(wd);
    if (wd.frame)
        wd.frame->setAttribute(Qt::WA_TransparentForMouseEvents, bTransparent);
    for (WindowData* c : wd.children)
        AfxUpdateOpacity(*c);
}

// The stored style is updated first, so EnableWindow and ShowWindow act on the new bits. Add is
// applied after remove, so a bit that appears in both ends up set. Showing uses SW_SHOWNA, so the
// window is not activated. The result compares stored styles: removing and adding WS_BORDER on a
// window that already has it returns FALSE. A nonzero nFlags, such as SWP_FRAMECHANGED, triggers
// SetWindowPos with moving, sizing, z-order and activation all suppressed.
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

// Only top-level windows refresh their Qt attributes here. A child window just stores the new
// extended style.
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    WindowData* wd = data(this);
    if (!wd)
        return FALSE;
    DWORD old = wd->dwExStyle;
    wd->dwExStyle = (wd->dwExStyle & ~dwRemove) | dwAdd;
    if (wd->IsTopLevel())
        AfxApplyTopLevelStyle(*wd);
    if (nFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return old != wd->dwExStyle;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    // A null string is sent as an empty string, so WM_SETTEXT handlers never receive null.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return static_cast<int>(SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpszStringBuf)));
}

// Asks for the length first and allocates one extra byte for the terminator, then trims to the
// count actually copied. A negative count is treated as 0. If the text grew between the two
// messages, it is cut to the first length.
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
    // The font handle travels in wParam and the redraw flag in lParam. A null CFont sends a null
    // handle.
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

// Only records the menu handle. Nothing here changes any displayed menu bar.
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

// The record owns the region. The previous region is deleted unless the same handle is set again,
// which would otherwise free the region being installed. Returns 1 for any known handle.
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return 0;
    if (wd->hWindowRgn && wd->hWindowRgn != hRgn)
        DeleteObject(wd->hWindowRgn);
    wd->hWindowRgn = hRgn;
    if (QWidget* w = wd->Outer()) {
        if (hRgn) {
            // Qt takes an empty mask as none; a mask beside the window keeps
            // it wholly outside, so it shows nothing and takes no clicks.
            QRegion mask = AfxRegionOf(hRgn);
            w->setMask(mask.isEmpty() ? QRegion(-2, -2, 1, 1) : mask);
        } else {
            w->clearMask();
        }
        if (bRedraw)
            w->update();
    }
    return 1;
}

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw)
{
    return ::SetWindowRgn(m_hWnd, hRgn, bRedraw);
}

// Copies the stored region into the caller's region, which stays owned by the caller. Returns
// ERROR when no region is set or hRgn is null.
int CWnd::GetWindowRgn(HRGN hRgn) const
{
    WindowData* wd = data(this);
    if (!wd || !wd->hWindowRgn || !hRgn)
        return ERROR;
    return ::CombineRgn(hRgn, wd->hWindowRgn, nullptr, RGN_COPY);
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return 0;
    // GWL_STYLE goes through GetStyle, so its WS_VISIBLE bit reflects the live widget. An unknown
    // index returns 0, which cannot be told apart from a stored zero.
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
    // The old value is read before the switch and returned for every index, including unknown
    // ones, which store nothing.
    LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    CWnd* p = CWnd::FromHandle(hWnd);
    switch (nIndex) {
    case GWL_STYLE:
        // Removes every old bit and adds the new value, so ModifyStyle's enable and show side
        // effects still run. Example: going from WS_CHILD|WS_VISIBLE to WS_CHILD removes
        // WS_VISIBLE and calls ShowWindow(SW_HIDE).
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

// Does nothing if no direct child has that ID.
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (HWND h = ::GetDlgItem(m_hWnd, nID))
        ::SetWindowText(h, lpszString);
}

// Clears the string first, so a missing item yields an empty string and a result of 0.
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
    // For a missing item, the buffer is still terminated when there is room, so the caller never
    // reads stale text.
    if (!h) {
        if (lpStr && nMaxCount > 0)
            lpStr[0] = '\0';
        return 0;
    }
    return ::GetWindowText(h, lpStr, nMaxCount);
}

// With bSigned, the bits are reread as int: 4294967295 shows as "-1" when signed and "4294967295"
// when unsigned. 32 bytes holds either form.
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    char buf[32];
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(nValue));
    else
        std::snprintf(buf, sizeof buf, "%u", nValue);
    SetDlgItemText(nID, buf);
}

// The base class exchanges no data. Dialog classes override this to move values between controls
// and members.
void CWnd::DoDataExchange(CDataExchange* pDX)
{
    (void)pDX;
}

// Passes this window's handle along with the text, caption and type flags, and returns whatever
// result AfxShowWindowMessageBox gives.
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    extern int AfxShowWindowMessageBox(HWND, LPCTSTR, LPCTSTR, UINT);
    return AfxShowWindowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
