// What every window does by default (Win32's DefWindowProc).

#include "platform/gui/WndImpl.h"

#include "platform/gui/SysInfo.h"

#include <cstring>

// Unhandled messages return 0. The class procs below fall back here for what they do not handle
// themselves.
LRESULT AfxBaseDefProc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hWnd = wd.hWnd;
    switch (message) {
    case WM_CLOSE:
        AfxDestroyWindow(wd);
        return 0;
    case WM_ERASEBKGND: {
        // Without a class background brush, 0 reports "not erased", so the paint has to erase.
        if (!wd.hbrBackground)
            return 0;
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (!pDC)
            return 0;
        CRect rc;
        // Only the clip box is filled: the bounding rectangle of the DC's clip, which can be
        // smaller than the client area.
        pDC->GetClipBox(&rc);
        pDC->FillRect(&rc, CBrush::FromHandle(wd.hbrBackground));
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty BeginPaint/EndPaint pair takes the update region as painted, so the window is
        // not asked to paint it again.
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
        // A null lParam clears the text. Only a top-level window with a widget shows it as its
        // title.
        wd.strText = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
        if (wd.IsTopLevel() && wd.Widget())
            wd.Widget()->setWindowTitle(QString::fromUtf8(wd.strText.GetString()));
        return TRUE;
    case WM_GETTEXT: {
        int nMax = static_cast<int>(wParam);
        char* buf = reinterpret_cast<char*>(lParam);
        if (!buf || nMax <= 0)
            return 0;
        // At most nMax - 1 bytes are copied, then a terminator. With nMax 5 and text "Hello!" the
        // buffer gets "Hell" and 4 is returned.
        int n = std::min(nMax - 1, wd.strText.GetLength());
        std::memcpy(buf, wd.strText.GetString(), static_cast<size_t>(n));
        buf[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH:
        return wd.strText.GetLength();
    case WM_SETFONT:
        wd.hFont = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the redraw flag; when set, the whole client area is
        // invalidated with erasing.
        if (LOWORD(static_cast<WPARAM>(lParam)))
            AfxInvalidate(wd, QRegion(wd.ClientRect().left, wd.ClientRect().top, wd.ClientRect().Width(),
                                      wd.ClientRect().Height()),
                          true);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(wd.hFont);
    case WM_SETICON: {
        // The icon kind in wParam is ignored: one icon is kept, and the previous one is returned.
        HICON old = wd.hIcon;
        wd.hIcon = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wd.hIcon);
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!pos)
            return 0;
        if (!(pos->flags & SWP_NOMOVE))
            SendMessage(hWnd, WM_MOVE, 0, AfxMoveParam(wd, pos->x, pos->y));
        // The window is looked up again because a WM_MOVE handler may have destroyed it. The size
        // sent is the client size, cut to 16 bits per side.
        if (!(pos->flags & SWP_NOSIZE) && AfxWindowData(hWnd)) {
            CRect client = wd.ClientRect();
            SendMessage(hWnd, WM_SIZE, SIZE_RESTORED,
                        MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
        }
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        // Edits and list boxes get the window colour; the other controls and dialogs get the 3D
        // face colour.
        bool bWhite = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
        if (pDC) {
            pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            pDC->SetBkColor(GetSysColor(bWhite ? COLOR_WINDOW : COLOR_3DFACE));
        }
        return reinterpret_cast<LRESULT>(GetSysColorBrush(bWhite ? COLOR_WINDOW : COLOR_3DFACE));
    }
    case WM_SETCURSOR: {
        // The parent gets the first say; a TRUE from it stops here. Otherwise the cursor is set
        // only over this window's own client area.
        if (wd.parent && SendMessage(wd.parent->hWnd, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(static_cast<WPARAM>(lParam)) == HTCLIENT && reinterpret_cast<HWND>(wParam) == hWnd) {
            SetCursor(wd.hCursor ? wd.hCursor : AfxLoadStandardCursor(IDC_ARROW));
            return TRUE;
        }
        return FALSE;
    }
    // Wheel and context-menu messages bubble up to the parent; a top-level window drops them with
    // 0.
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        if (wd.parent)
            return SendMessage(wd.parent->hWnd, message, wParam, lParam);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_MOUSEACTIVATE:
        return 1;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before matching.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(hWnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(hWnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hWnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hWnd, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    case WM_TIMER:
        // A timer with a callback in lParam calls it with the current tick count; timers without
        // one do nothing here.
        if (lParam)
            reinterpret_cast<TIMERPROC>(lParam)(hWnd, WM_TIMER, static_cast<UINT_PTR>(wParam), GetTickCount());
        return 0;
    default:
        return 0;
    }
}

// The message goes through the window's class proc, so class defaults such as the dialog's come
// before AfxBaseDefProc. An unknown handle gives 0.
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowData* wd = AfxWindowData(hWnd);
    return wd ? AfxCallClassProc(*wd, message, wParam, lParam) : 0;
}
