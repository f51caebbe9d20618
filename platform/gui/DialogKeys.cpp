// The dialog manager's keyboard: Enter, Esc, Tab and the arrow walk.

#include "platform/gui/Dialog.h"

#include "platform/gui/WndImpl.h"

namespace {

// A control can take the focus only if it has a window object (Outer), is not hidden and lacks
// WS_DISABLED. A null entry never can.
bool canFocus(WindowData* c)
{
    return c && c->Outer() && !c->Outer()->isHidden() && !(c->dwStyle & WS_DISABLED);
}

// The dialog's child holding hCtl (controls of nested child dialogs walk
// with their top-level child).
WindowData* childOf(WindowData* dlg, HWND hCtl)
{
    WindowData* c = AfxWindowData(hCtl);
    // If the control is not under dlg, the climb stops at the top of its chain, fails the test
    // below and yields null.
    while (c && c->parent && c->parent != dlg)
        c = c->parent;
    return c && c->parent == dlg ? c : nullptr;
}

HWND buttonOf(HWND hDlg, int nID)
{
    return ::GetDlgItem(hDlg, nID);
}

void clickCommand(HWND hDlg, int nID)
{
    HWND hBtn = buttonOf(hDlg, nID);
    // A disabled button swallows the key. When no control carries the id, the command is still
    // sent with a null control handle, so Enter and Esc work in dialogs without such a button.
    if (hBtn && !IsWindowEnabled(hBtn))
        return;
    ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED), reinterpret_cast<LPARAM>(hBtn));
}

} // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    WindowData* dlg = AfxWindowData(m_hWnd);
    if (!dlg || dlg->children.empty())
        return nullptr;
    auto& kids = dlg->children;
    int n = static_cast<int>(kids.size());
    // cur is null when no control is given or it lies outside the dialog, and start then stays -1.
    WindowData* cur = pWndCtl ? childOf(dlg, pWndCtl->m_hWnd) : nullptr;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (kids[static_cast<size_t>(i)] == cur)
            start = i;
    int step = bPrevious ? -1 : 1;
    // With no current control the walk starts just outside the list. Going backward from n, the
    // first step lands on n-1; going forward from -1, it lands on 0.
    int i = start < 0 ? (bPrevious ? n : -1) : start;
    for (int k = 0; k < n; ++k) {
        // Adding n before the modulo keeps the index non-negative when stepping back from the
        // start: with n=4, (0-1+4)%4 = 3.
        i = (i + step + n) % n;
        WindowData* c = kids[static_cast<size_t>(i)];
        if ((c->dwStyle & WS_TABSTOP) && canFocus(c))
            return CWnd::FromHandle(c->hWnd);
    }
    // No other tab stop can take the focus, so the given control (possibly null) comes back and
    // Tab leaves the focus where it was.
    return pWndCtl;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    WindowData* dlg = AfxWindowData(m_hWnd);
    WindowData* cur = pWndCtl ? childOf(dlg, pWndCtl->m_hWnd) : nullptr;
    if (!dlg || !cur)
        return nullptr;
    auto& kids = dlg->children;
    int n = static_cast<int>(kids.size());
    int pos = static_cast<int>(std::find(kids.begin(), kids.end(), cur) - kids.begin());
    int first = pos;
    // The group starts at the nearest control at or before pos that has WS_GROUP, or at index 0.
    while (first > 0 && !(kids[static_cast<size_t>(first)]->dwStyle & WS_GROUP))
        --first;
    int last = pos + 1;
    // The group ends just before the next WS_GROUP control after pos, or at the end of the list.
    // With WS_GROUP at 0 and 3 and pos 1: first 0, last 3, count 3.
    while (last < n && !(kids[static_cast<size_t>(last)]->dwStyle & WS_GROUP))
        ++last;
    int count = last - first;
    int i = pos;
    for (int k = 0; k < count; ++k) {
        // Forward adds 1 and backward adds count-1, both wrapped inside the group. In the example,
        // backward from 1 gives 0 and backward from 0 gives 2. The last step lands on pos itself.
        i = first + ((i - first) + (bPrevious ? count - 1 : 1)) % count;
        if (canFocus(kids[static_cast<size_t>(i)]))
            return CWnd::FromHandle(kids[static_cast<size_t>(i)]->hWnd);
    }
    return pWndCtl;
}

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (!lpMsg || !AfxWindowData(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    // The control that got the key says which keys it keeps, and lpMsg travels as lParam so it can
    // decide per message.
    UINT code = static_cast<UINT>(::SendMessage(lpMsg->hwnd, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg)));
    if (code & DLGC_WANTMESSAGE)
        return FALSE;
    CWnd* pDlg = CWnd::FromHandle(hDlg);
    if (lpMsg->message == WM_CHAR) {
        UINT ch = static_cast<UINT>(lpMsg->wParam);
        // What the key-down already did is not typed as well.
        return (ch == '\r' || ch == 0x1B || (ch == '\t' && !(code & DLGC_WANTTAB))) && !(code & DLGC_WANTCHARS);
    }
    if (lpMsg->message != WM_KEYDOWN)
        return FALSE;
    switch (lpMsg->wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return FALSE;
        // A key sent to the dialog itself walks from the focused window. Shift held makes
        // GetKeyState negative and walks backward.
        CWnd* pNext = pDlg->GetNextDlgTabItem(CWnd::FromHandle(lpMsg->hwnd == hDlg ? ::GetFocus() : lpMsg->hwnd),
                                              GetKeyState(VK_SHIFT) < 0);
        if (pNext) {
            pNext->SetFocus();
            // Edits get all their text selected when Tab enters them; arrow moves do not do this.
            if (pNext->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
                pNext->SendMessage(EM_SETSEL, 0, -1);
        }
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS)
            return FALSE;
        CWnd* pNext = pDlg->GetNextDlgGroupItem(CWnd::FromHandle(lpMsg->hwnd),
                                                lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP);
        // A group of one returns the same control: nothing moves, but the key is still consumed.
        if (pNext && pNext->m_hWnd != lpMsg->hwnd) {
            pNext->SetFocus();
            UINT nextCode = static_cast<UINT>(pNext->SendMessage(WM_GETDLGCODE));
            // Moving onto an auto radio button by arrow checks it, as a click would.
            if ((nextCode & DLGC_RADIOBUTTON) && (pNext->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                pNext->SendMessage(BM_CLICK);
        }
        return TRUE;
    }
    case VK_RETURN: {
        // The low word of DM_GETDEFID is the default id. A focused push button overrides it, so
        // Enter presses the button that has the focus, and id 0 falls back to IDOK.
        int nID = LOWORD(static_cast<DWORD>(::SendMessage(hDlg, DM_GETDEFID, 0, 0)));
        if (code & DLGC_DEFPUSHBUTTON || code & DLGC_UNDEFPUSHBUTTON)
            nID = ::GetDlgCtrlID(lpMsg->hwnd);
        clickCommand(hDlg, nID ? nID : IDOK);
        return TRUE;
    }
    case VK_ESCAPE:
        clickCommand(hDlg, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}
