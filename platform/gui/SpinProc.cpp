// The up-down class.

#include "platform/gui/Controls.h"

#include "platform/gui/ControlProc.h"
#include "platform/gui/SysInfo.h"

#include <QTimer>

#include <cstdio>

// Implements the up-down control as a painted window class. SpinProc holds one control's range,
// position and buddy and answers the UDM_ messages. A mouse press, the repeat timer and
// UM_UPDOWN_STEP all move the position through step. step lets the parent cancel or change the
// move through UDN_DELTAPOS, clamps or wraps the result, writes it into the buddy under
// UDS_SETBUDDYINT and reports it to the parent as a scroll message. The buddy link runs both ways,
// through m_hBuddy here and hUpDown on the buddy, and setBuddy keeps the two in step.
// CSpinButtonCtrl wraps the messages.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {

constexpr UINT_PTR kRepeatTimer = 1;

class SpinProc : public PaintedControlProc {
public:
    // Windows' default range runs from 100 down to 0.
    int m_nLower = 100;
    int m_nUpper = 0;
    int m_nPos = 0;
    HWND m_hBuddy = nullptr;
    // +1 or -1 while the left button holds an arrow, and 0 otherwise. Timer ticks step only while
    // this is nonzero.
    int m_nHeldDir = 0;
    // Whether the timer has already switched from the first 400 ms delay to the 100 ms rate.
    bool m_bRepeating = false;

    void OnCreated(WindowData& wd) override
    {
        // UDS_AUTOBUDDY takes the sibling just before this control in the parent's child list. A
        // control that is the first child gets no buddy.
        if (!(wd.dwStyle & UDS_AUTOBUDDY) || !wd.parent)
            return;
        auto& kids = wd.parent->children;
        auto it = std::find(kids.begin(), kids.end(), &wd);
        if (it != kids.begin() && it != kids.end())
            setBuddy(wd, (*(it - 1))->hWnd);
    }

    void setBuddy(WindowData& wd, HWND hBuddy)
    {
        // Clears the old buddy's back link only while it still names this control, so a buddy
        // taken since by another spin keeps that link.
        if (WindowData* old = AfxWindowData(m_hBuddy))
            if (old->hUpDown == wd.hWnd)
                old->hUpDown = nullptr;
        m_hBuddy = hBuddy;
        if (WindowData* b = AfxWindowData(hBuddy))
            b->hUpDown = wd.hWnd;
    }

    // Accepts the range in either order. With the default 100..0, a position of 150 becomes 100
    // and -5 becomes 0.
    int clampPos(int pos) const { return std::clamp(pos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper)); }

    void showInBuddy(const WindowData& wd)
    {
        if (!(wd.dwStyle & UDS_SETBUDDYINT) || !AfxWindowData(m_hBuddy))
            return;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", m_nPos);
        ::SetWindowText(m_hBuddy, buf);
    }

    // One step up (+1) or down (-1), as a click on an arrow makes it.
    void step(HWND hWnd, int nDir)
    {
        WindowData* wd = AfxWindowData(hWnd);
        if (!wd)
            return;
        // With an inverted range the step moves toward m_nUpper. For lower 100 and upper 0, the up
        // arrow (+1) gives a delta of -1.
        int delta = m_nLower > m_nUpper ? -nDir : nDir;
        NMUPDOWN nm{{}, m_nPos, delta};
        // A nonzero answer to UDN_DELTAPOS cancels the step. Otherwise a handler may have changed
        // nm.iDelta, and the code below uses that value.
        if (AfxSendNotify(hWnd, UDN_DELTAPOS, &nm.hdr))
            return;
        // The notification handler may destroy the control, so its data is looked up again.
        wd = AfxWindowData(hWnd);
        if (!wd)
            return;
        int lo = std::min(m_nLower, m_nUpper);
        int hi = std::max(m_nLower, m_nUpper);
        int next = m_nPos + nm.iDelta;
        // Stops at the edge, or jumps to the other edge under UDS_WRAP. In 0..10 at 10 with delta
        // +1, next is 11: it becomes 0 with wrap and 10 without. A larger delta set by the handler
        // also lands on an edge, not a remainder.
        if (next > hi)
            next = (wd->dwStyle & UDS_WRAP) ? lo : hi;
        else if (next < lo)
            next = (wd->dwStyle & UDS_WRAP) ? hi : lo;
        m_nPos = next;
        showInBuddy(*wd);
        // The position goes in the high word, cut to 16 bits.
        if (HWND hParent = ::GetParent(hWnd))
            ::SendMessage(hParent, (wd->dwStyle & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                          MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_nPos)), reinterpret_cast<LPARAM>(hWnd));
    }

    // The top half or right half gives +1. On a 20-pixel-high control, y 9 gives +1 and y 10 gives
    // -1.
    int dirAt(const WindowData& wd, CPoint pt) const
    {
        CRect rc = wd.ClientRect();
        if (wd.dwStyle & UDS_HORZ)
            return pt.x >= rc.Width() / 2 ? 1 : -1;
        return pt.y < rc.Height() / 2 ? 1 : -1;
    }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case UDM_SETRANGE:
            // Upper is in the low word and lower in the high word, each sign-extended from 16
            // bits.
            m_nUpper = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
            m_nLower = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
            m_nPos = clampPos(m_nPos);
            return 0;
        case UDM_SETRANGE32:
            m_nLower = static_cast<int>(static_cast<LONG>(wParam));
            m_nUpper = static_cast<int>(static_cast<LONG>(lParam));
            m_nPos = clampPos(m_nPos);
            return 0;
        case UDM_GETRANGE:
            // Packed the same way as UDM_SETRANGE, so a 32-bit range is cut to 16 bits per end.
            return MAKELONG(static_cast<WORD>(m_nUpper), static_cast<WORD>(m_nLower));
        case UDM_GETRANGE32:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = m_nLower;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = m_nUpper;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            int old = m_nPos;
            // Returns the previous position; the new one is clamped before it is stored and shown.
            int want = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)))
                                             : static_cast<int>(static_cast<LONG>(lParam));
            m_nPos = clampPos(want);
            showInBuddy(wd);
            return old;
        }
        case UDM_GETPOS:
            // Only the low word carries the position.
            return MAKELONG(static_cast<WORD>(m_nPos), 0);
        case UDM_GETPOS32:
            // Always reports success through the BOOL pointer.
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = FALSE;
            return m_nPos;
        case UDM_SETBUDDY: {
            HWND old = m_hBuddy;
            setBuddy(wd, reinterpret_cast<HWND>(wParam));
            return reinterpret_cast<LRESULT>(old);
        }
        case UDM_GETBUDDY:
            return reinterpret_cast<LRESULT>(m_hBuddy);
        case UM_UPDOWN_STEP:
            step(hWnd, static_cast<int>(static_cast<LONG>(wParam)));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Steps once at once and captures the mouse so the release still arrives here. The
            // timer's first tick comes after 400 ms, and m_bRepeating is reset so that tick
            // switches the rate to 100 ms.
            m_nHeldDir = dirAt(wd, CPoint(lParam));
            ::SetCapture(hWnd);
            step(hWnd, m_nHeldDir);
            ::SetTimer(hWnd, kRepeatTimer, 400, nullptr);
            m_bRepeating = false;
            return 0;
        case WM_TIMER:
            if (wParam != kRepeatTimer)
                return AfxBaseDefProc(wd, message, wParam, lParam);
            // Held down: the first repeat after 400 ms, then every 100 ms.
            if (m_nHeldDir && ::GetCapture() == hWnd) {
                if (!m_bRepeating) {
                    m_bRepeating = true;
                    ::SetTimer(hWnd, kRepeatTimer, 100, nullptr);
                }
                step(hWnd, m_nHeldDir);
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            // Both release and loss of capture end a hold. The capture is released only on
            // button-up, because WM_CAPTURECHANGED means it is already gone.
            if (m_nHeldDir) {
                m_nHeldDir = 0;
                ::KillTimer(hWnd, kRepeatTimer);
                if (message == WM_LBUTTONUP)
                    ReleaseCapture();
            }
            return 0;
        case WM_DESTROY:
            // Drops the buddy's back link so the buddy no longer names this destroyed control.
            setBuddy(wd, nullptr);
            return 0;
        default:
            return PaintedControlProc::Proc(wd, message, wParam, lParam);
        }
    }

    // Splits the face into two raised halves, top then bottom, or left then right under UDS_HORZ.
    // The first half gets the up arrow, or the left arrow when horizontal.
    void Paint(WindowData& wd, CDC* pDC, CRect rc) override
    {
        bool bHorz = (wd.dwStyle & UDS_HORZ) != 0;
        CRect first = rc;
        CRect second = rc;
        if (bHorz) {
            first.right = rc.left + rc.Width() / 2;
            second.left = first.right;
        } else {
            first.bottom = rc.top + rc.Height() / 2;
            second.top = first.bottom;
        }
        for (CRect* part : {&first, &second}) {
            pDC->FillSolidRect(part, GetSysColor(COLOR_BTNFACE));
            pDC->DrawEdge(part, EDGE_RAISED, BF_RECT);
        }
        CBrush arrow(GetSysColor((wd.dwStyle & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        CBrush* old = pDC->SelectObject(&arrow);
        pDC->SelectStockObject(NULL_PEN);
        auto triangle = [&](const CRect& r, bool bUpOrRight) {
            CPoint c = r.CenterPoint();
            POINT pts[3];
            if (bHorz) {
                int d = bUpOrRight ? 2 : -2;
                pts[0] = {c.x - d, c.y - 3};
                pts[1] = {c.x - d, c.y + 3};
                pts[2] = {c.x + d, c.y};
            } else {
                int d = bUpOrRight ? -2 : 2;
                pts[0] = {c.x - 3, c.y - d};
                pts[1] = {c.x + 3, c.y - d};
                pts[2] = {c.x, c.y + d};
            }
            pDC->Polygon(pts, 3);
        };
        triangle(first, !bHorz);
        triangle(second, bHorz);
        pDC->SelectObject(old);
    }
};

} // namespace

void AfxRegisterUpDownClass()
{
    // Registers the class name that CSpinButtonCtrl::Create passes to CWnd::Create.
    AfxRegisterClassProc<SpinProc>("msctls_updown32", 0);
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    // UDM_SETBUDDY answers with the previous buddy's handle, which is returned here as a CWnd.
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
    // Fills both references through the pointers that UDM_GETRANGE32 writes to.
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
}
