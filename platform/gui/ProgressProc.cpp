// The progress bar class. PBM_SETPOS is often posted from the link's worker
// thread; the bar only repaints on the GUI thread when it handles it.

#include "platform/gui/Controls.h"

#include "platform/gui/SysInfo.h"
#include "platform/gui/ControlProc.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

struct PBRANGE {
    // This is the layout that PBM_GETRANGE fills through lParam.
    int iLow;
    int iHigh;
};

namespace {

// Each control has its own instance, holding its range, position, step and bar colour between
// messages.
class ProgressProc : public PaintedControlProc {
public:
    int m_nLow = 0;
    int m_nHigh = 100;
    int m_nPos = 0;
    int m_nStep = 10;
    COLORREF m_crBar = CLR_DEFAULT;

    // Clamping uses the smaller and larger bound, so a reversed range still works. Example: low
    // 100, high 0, pos 150 gives 100.
    int clampPos(int pos) const { return std::clamp(pos, std::min(m_nLow, m_nHigh), std::max(m_nLow, m_nHigh)); }

    LRESULT setPos(HWND hWnd, int pos)
    {
        int old = m_nPos;
        // The position is clamped to the range, and the bar repaints only on a real change.
        // Repeated posts of the same position therefore cause no repaint. The old position is
        // returned.
        m_nPos = clampPos(pos);
        if (old != m_nPos)
            ::InvalidateRect(hWnd, nullptr, FALSE);
        return old;
    }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case PBM_SETRANGE: {
            // The old range is returned packed as two 16-bit halves, low in the low word.
            LRESULT old = MAKELONG(static_cast<WORD>(m_nLow), static_cast<WORD>(m_nHigh));
            // Here both bounds come from lParam's 16-bit halves, read unsigned.
            m_nLow = LOWORD(static_cast<DWORD>(lParam));
            m_nHigh = HIWORD(static_cast<DWORD>(lParam));
            // A narrowed range pulls the current position into it.
            m_nPos = clampPos(m_nPos);
            ::InvalidateRect(hWnd, nullptr, FALSE);
            return old;
        }
        case PBM_SETRANGE32: {
            LRESULT old = MAKELONG(static_cast<WORD>(m_nLow), static_cast<WORD>(m_nHigh));
            // The 32-bit form takes signed bounds, the low one from wParam and the high one from
            // lParam.
            m_nLow = static_cast<int>(static_cast<LONG>(wParam));
            m_nHigh = static_cast<int>(static_cast<LONG>(lParam));
            m_nPos = clampPos(m_nPos);
            ::InvalidateRect(hWnd, nullptr, FALSE);
            return old;
        }
        case PBM_GETRANGE:
            if (lParam) {
                auto* r = reinterpret_cast<PBRANGE*>(lParam);
                r->iLow = m_nLow;
                r->iHigh = m_nHigh;
            }
            // A nonzero wParam returns the low bound, otherwise the high bound. The struct, when
            // given, gets both.
            return wParam ? m_nLow : m_nHigh;
        case PBM_SETPOS:
            return setPos(hWnd, static_cast<int>(static_cast<LONG>(wParam)));
        case PBM_GETPOS:
            return m_nPos;
        case PBM_DELTAPOS:
            // The delta is relative to the current position and is clamped like PBM_SETPOS.
            return setPos(hWnd, m_nPos + static_cast<int>(static_cast<LONG>(wParam)));
        case PBM_SETSTEP: {
            int old = m_nStep;
            m_nStep = static_cast<int>(static_cast<LONG>(wParam));
            return old;
        }
        case PBM_STEPIT: {
            // Past the end the bar starts again from the bottom.
            int next = m_nPos + m_nStep;
            if (next > std::max(m_nLow, m_nHigh))
                next = std::min(m_nLow, m_nHigh) + (next - std::max(m_nLow, m_nHigh));
            return setPos(hWnd, next);
        }
        case PBM_SETBARCOLOR: {
            COLORREF old = m_crBar;
            m_crBar = static_cast<COLORREF>(lParam);
            ::InvalidateRect(hWnd, nullptr, FALSE);
            return old;
        }
        default:
            return PaintedControlProc::Proc(wd, message, wParam, lParam);
        }
    }

    void Paint(WindowData& wd, CDC* pDC, CRect rc) override
    {
        pDC->FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
        pDC->DrawEdge(&rc, BDR_SUNKENOUTER, BF_RECT);
        CRect in = rc;
        in.DeflateRect(1, 1);
        // A zero range draws no fill, which avoids dividing by zero in MulDiv.
        int range = m_nHigh - m_nLow;
        // CLR_DEFAULT means the system highlight colour is used.
        COLORREF bar = m_crBar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : m_crBar;
        if (range != 0) {
            bool bVertical = (wd.dwStyle & PBS_VERTICAL) != 0;
            int extent = bVertical ? in.Height() : in.Width();
            // Example: range 0..100, position 25, inner width 200. Filled is 25 * 200 / 100 = 50
            // pixels.
            int filled = MulDiv(m_nPos - m_nLow, extent, range);
            CRect fill = in;
            // A vertical bar fills upward from the bottom edge.
            if (bVertical)
                fill.top = fill.bottom - filled;
            else
                fill.right = fill.left + filled;
            pDC->FillSolidRect(&fill, bar);
        }
    }
};

} // namespace

void AfxRegisterProgressClass()
{
    // This is the class name that CProgressCtrl::Create asks for.
    AfxRegisterClassProc<ProgressProc>("msctls_progress32", 0);
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("msctls_progress32", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE r{0, 0};
    // TRUE is passed only for the return value; both bounds are read from the struct.
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
    nLower = r.iLow;
    nUpper = r.iHigh;
}
