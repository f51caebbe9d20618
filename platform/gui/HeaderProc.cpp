// The header class: a strip of column titles whose height it gives on
// HDM_LAYOUT. Dragging a divider first asks the parent (HDN_BEGINTRACK,
// non-zero refuses), then resizes the column as the mouse moves
// (HDN_TRACK, HDN_ITEMCHANGED) and tells the end (HDN_ENDTRACK).

#include "platform/gui/ListView.h"

#include "platform/gui/ControlProc.h"
#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"

#include <cstdlib>

// Keeps the header's columns in a vector of titles, widths, formats and caller values, answers the
// HDM_ messages from it, and paints each column as a raised box. A column's rectangle is never
// stored: it is found by adding up the widths before it, so inserting, deleting or resizing one
// column moves every column to its right. A press on a divider sets m_nTracking and m_nGrabOffset
// and takes the capture. Each mouse move then turns the cursor position into a new width, and the
// release or a capture change ends the drag. A press anywhere else records the column in
// m_nPressed, and a release over that same column sends HDN_ITEMCLICK.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace {

// How near a divider the mouse grabs it.
constexpr int DIVIDER_GRIP = 4;

// One column: its title, its width in pixels (copyIn and dragging never set it below 0), its HDF_
// alignment bits, and the caller's value that HDM_GETITEM hands back.
struct HeaderItem {
    CString text;
    int cxy = 0;
    int fmt = HDF_LEFT;
    LPARAM lParam = 0;
};

class HeaderProc : public PaintedControlProc {
public:
    std::vector<HeaderItem> m_items;
    int m_nTracking = -1;  // the column whose divider is dragged
    // How far the press landed from the divider, between -4 and 4, so the divider keeps that
    // distance from the mouse while dragging; e.g. a press at x 102 on a divider at 100 gives 2,
    // and a move to 150 then puts the edge at 148.
    int m_nGrabOffset = 0;
    int m_nPressed = -1;   // the column pressed for a click

    // The index is cast to int first, so -1 is rejected along with every index past the last
    // column.
    bool valid(WPARAM i) const { return static_cast<int>(i) >= 0 && static_cast<size_t>(i) < m_items.size(); }

    // The text height of the window font, or of the stock GUI font when none is set, plus 7 pixels
    // of padding; Paint picks its font the same way.
    static int height(const WindowData& wd)
    {
        auto f = AfxGdiLookup(wd.hFont ? static_cast<HGDIOBJ>(wd.hFont) : GetStockObject(DEFAULT_GUI_FONT));
        return AfxTextMetrics(AfxFontFromLogFont(f->lf)).Height() + 7;
    }

    // Precondition: i < m_items.size(). The left edge is the sum of the earlier widths, so widths
    // 80, 120, 50 put column 2 at 200..250; the rectangle spans the full client height.
    CRect itemRect(const WindowData& wd, size_t i) const
    {
        int x = 0;
        for (size_t k = 0; k < i; ++k)
            x += m_items[k].cxy;
        return CRect(x, 0, x + m_items[i].cxy, wd.ClientRect().Height());
    }

    // The column whose right divider lies under x, or -1.
    int dividerAt(const WindowData& wd, int x) const
    {
        // Scans from the last column back, so when a zero-width column shares its divider with its
        // neighbour (widths 80, 0 both give an edge at 80), column 1 is grabbed and the empty
        // column can still be widened.
        for (size_t i = m_items.size(); i-- > 0;)
            if (std::abs(itemRect(wd, i).right - x) <= DIVIDER_GRIP)
                return static_cast<int>(i);
        return -1;
    }

    // CRect's PtInRect excludes the right edge, so a point on a shared edge belongs to the column
    // on the right; a point past the last column gives -1.
    int itemAt(const WindowData& wd, CPoint pt) const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (itemRect(wd, i).PtInRect(pt))
                return static_cast<int>(i);
        return -1;
    }

    // Sends the notification with only HDI_WIDTH filled in and returns the parent's answer, which
    // BEGINTRACK and TRACK treat as a refusal when non-zero; the HDITEM lives on this stack frame
    // and must not be kept by the parent.
    LRESULT notify(HWND hWnd, UINT nCode, int nItem, int cxy)
    {
        HDITEM item;
        item.mask = HDI_WIDTH;
        item.cxy = cxy;
        NMHEADER nm{{}, nItem, 0, &item};
        return AfxSendNotify(hWnd, nCode, &nm.hdr);
    }

    // Only fields whose HDI_ bit is set are copied; HDI_TEXT with a null pszText leaves the title
    // alone, and a negative width is stored as 0.
    void copyIn(HeaderItem& h, const HDITEM& item)
    {
        if ((item.mask & HDI_TEXT) && item.pszText)
            h.text = item.pszText;
        if (item.mask & HDI_WIDTH)
            h.cxy = std::max(0, item.cxy);
        if (item.mask & HDI_FORMAT)
            h.fmt = item.fmt;
        if (item.mask & HDI_LPARAM)
            h.lParam = item.lParam;
    }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case HDM_GETITEMCOUNT:
            return static_cast<LRESULT>(m_items.size());
        case HDM_INSERTITEM: {
            auto* item = reinterpret_cast<HDITEM*>(lParam);
            if (!item)
                return -1;
            // A negative wParam inserts at the front and anything past the end appends; e.g. with
            // 3 columns, wParam 7 inserts at 3, and 3 is returned.
            size_t at = std::min(static_cast<size_t>(std::max<LONG>(0, static_cast<LONG>(wParam))), m_items.size());
            HeaderItem h;
            copyIn(h, *item);
            m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), h);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return static_cast<LRESULT>(at);
        }
        case HDM_DELETEITEM:
            if (!valid(wParam))
                return FALSE;
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(wParam));
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        case HDM_GETITEM: {
            auto* item = reinterpret_cast<HDITEM*>(lParam);
            if (!item || !valid(wParam))
                return FALSE;
            const HeaderItem& h = m_items[wParam];
            // Text is copied only into a buffer of positive size, with cchTextMax as the limit.
            if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0)
                AfxCopyText(h.text, item->pszText, item->cchTextMax);
            if (item->mask & HDI_WIDTH)
                item->cxy = h.cxy;
            // HDF_STRING is added only on the way out, because every column here is drawn as text
            // whatever fmt was stored.
            if (item->mask & HDI_FORMAT)
                item->fmt = h.fmt | HDF_STRING;
            if (item->mask & HDI_LPARAM)
                item->lParam = h.lParam;
            return TRUE;
        }
        case HDM_SETITEM: {
            auto* item = reinterpret_cast<HDITEM*>(lParam);
            if (!item || !valid(wParam))
                return FALSE;
            copyIn(m_items[wParam], *item);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        }
        case HDM_GETITEMRECT:
            if (!valid(wParam) || !lParam)
                return FALSE;
            *reinterpret_cast<RECT*>(lParam) = itemRect(wd, wParam);
            return TRUE;
        // Gives the header the top strip of the caller's rectangle at the font height and moves
        // the rectangle's top down by that height; e.g. rc 0,0,300,200 with height 20 gives a
        // 300x20 window at 0,0 and rc.top 20.
        case HDM_LAYOUT: {
            auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
            if (!layout || !layout->prc || !layout->pwpos)
                return FALSE;
            RECT& rc = *layout->prc;
            int cy = height(wd);
            *layout->pwpos = WINDOWPOS{hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, cy, SWP_NOZORDER | SWP_NOACTIVATE};
            rc.top += cy;
            return TRUE;
        }
        case WM_LBUTTONDOWN: {
            CPoint pt(lParam);
            // Dividers are tested before columns because the 4-pixel grip on each side of a
            // divider overlaps both neighbouring columns.
            int nDivider = dividerAt(wd, pt.x);
            if (nDivider >= 0) {
                // The parent may keep the columns as they are.
                if (notify(hWnd, HDN_BEGINTRACKA, nDivider, m_items[static_cast<size_t>(nDivider)].cxy))
                    return 0;
                m_nTracking = nDivider;
                m_nGrabOffset = pt.x - itemRect(wd, static_cast<size_t>(nDivider)).right;
                ::SetCapture(hWnd);
                return 0;
            }
            // Only HDS_BUTTONS headers take the capture for a column press, so only they are sure
            // to see a release outside the header.
            m_nPressed = itemAt(wd, pt);
            if (m_nPressed >= 0 && (wd.dwStyle & HDS_BUTTONS))
                ::SetCapture(hWnd);
            return 0;
        }
        case WM_MOUSEMOVE:
            // Moves count only while this window still holds the capture.
            if (m_nTracking >= 0 && ::GetCapture() == hWnd) {
                auto i = static_cast<size_t>(m_nTracking);
                // The new width puts the right edge at the mouse minus the grab offset, never
                // below 0; e.g. left edge 80, offset 2 and mouse x 200 give 118.
                int cxy = std::max(0, CPoint(lParam).x - m_nGrabOffset - itemRect(wd, i).left);
                // An unchanged width sends nothing; if the parent refuses HDN_TRACK, the width
                // stays as it was and no HDN_ITEMCHANGED follows.
                if (cxy != m_items[i].cxy && !notify(hWnd, HDN_TRACKA, m_nTracking, cxy)) {
                    m_items[i].cxy = cxy;
                    ::InvalidateRect(hWnd, nullptr, TRUE);
                    notify(hWnd, HDN_ITEMCHANGEDA, m_nTracking, cxy);
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (m_nTracking >= 0) {
                // The index is saved and tracking is cleared before ReleaseCapture, whose
                // WM_CAPTURECHANGED also clears it; HDN_ENDTRACK then reports the final width.
                int n = m_nTracking;
                m_nTracking = -1;
                ::ReleaseCapture();
                notify(hWnd, HDN_ENDTRACKA, n, m_items[static_cast<size_t>(n)].cxy);
            } else if (m_nPressed >= 0) {
                int n = m_nPressed;
                m_nPressed = -1;
                if (::GetCapture() == hWnd)
                    ::ReleaseCapture();
                // The click counts only if the button comes up over the column where it went down.
                if (itemAt(wd, CPoint(lParam)) == n)
                    notify(hWnd, HDN_ITEMCLICKA, n, m_items[static_cast<size_t>(n)].cxy);
            }
            return 0;
        // A capture lost any other way ends the drag without HDN_ENDTRACK, and the width reached
        // so far is kept.
        case WM_CAPTURECHANGED:
            m_nTracking = -1;
            return 0;
        case WM_SETCURSOR: {
            CPoint pt;
            ::GetCursorPos(&pt);
            ::ScreenToClient(hWnd, &pt);
            // lParam holds the hit-test code rather than a point, so the cursor position is read
            // separately; the sizing cursor shows over a grip or anywhere during a drag.
            if (LOWORD(static_cast<DWORD>(lParam)) == HTCLIENT && (m_nTracking >= 0 || dividerAt(wd, pt.x) >= 0)) {
                ::SetCursor(AfxLoadStandardCursor(IDC_SIZEWE));
                return TRUE;
            }
            return AfxBaseDefProc(wd, message, wParam, lParam);
        }
        default:
            return PaintedControlProc::Proc(wd, message, wParam, lParam);
        }
    }

    void Paint(WindowData& wd, CDC* pDC, CRect rc) override
    {
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        CFont* pOldFont = nullptr;
        if (wd.hFont)
            pOldFont = pDC->SelectObject(CFont::FromHandle(wd.hFont));
        else
            pDC->SelectStockObject(DEFAULT_GUI_FONT);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        // After the loop x is the right edge of the last column, so any space past it gets one
        // empty raised box.
        int x = 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            CRect item = itemRect(wd, i);
            x = item.right;
            pDC->DrawEdge(&item, EDGE_RAISED, BF_RECT);
            CRect text = item;
            text.DeflateRect(6, 0);
            // Any justification other than right or centre draws left-aligned.
            UINT align = (m_items[i].fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                         : (m_items[i].fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                             : DT_LEFT;
            pDC->DrawText(m_items[i].text, &text, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
        if (x < rc.right) {
            CRect rest(x, 0, rc.right, rc.bottom);
            pDC->DrawEdge(&rest, EDGE_RAISED, BF_RECT);
        }
        if (pOldFont)
            pDC->SelectObject(pOldFont);
    }
};

} // namespace

void AfxRegisterHeaderClass()
{
    AfxRegisterClassProc<HeaderProc>("SysHeader32", CS_DBLCLKS);
}
