// The report list view class: rows of item and sub-item texts under a
// header child whose columns give the cell rectangles. The header's height
// comes from HDM_LAYOUT (sent, so a subclassed header may change it) at
// every size and font change. With LVS_OWNERDRAWFIXED the parent measures
// the rows when the list is made and again on each WM_WINDOWPOSCHANGED, and
// draws every row; otherwise the layer draws the texts. Clicks and the
// arrow keys select (one row with LVS_SINGLESEL), telling the parent by
// LVN_ITEMCHANGED; the header's notifications go on to the parent.

#include "platform/gui/ListView.h"

#include "platform/gui/ControlProc.h"
#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"

#include <optional>

namespace {

// Report view leaves this gap before the label of the first column.
constexpr int FIRST_LABEL_GAP = 2;

// One row of the list. texts grows lazily through text(), so a sub-item never written reads as
// empty. state holds LVIS_* bits and lParam the caller's item data.
struct ListRow {
    std::vector<CString> texts;  // by sub-item
    UINT state = 0;
    LPARAM lParam = 0;
};

// Rows live here and columns in the header child. The scroll position m_nTop counts rows, not
// pixels.
class ListViewProc : public PaintedControlProc {
public:
    std::vector<ListRow> m_rows;
    HWND m_hHeader = nullptr;
    int m_nItemTop = 0;      // where the rows start, below the header
    // Stays 0 until measured. rowHeight() measures on first use; font and position changes measure
    // again.
    int m_nRowHeight = 0;
    int m_nTop = 0;          // first row shown
    // Index of the row holding LVIS_FOCUSED, or -1. setState keeps it on at most one row, and
    // inserting or deleting rows shifts it.
    int m_nFocus = -1;
    // True while the list has keyboard focus; drawState shows the focus mark, and selection
    // without LVS_SHOWSELALWAYS, only while it is set.
    bool m_bFocus = false;
    COLORREF m_crBk = ::GetSysColor(COLOR_WINDOW);
    COLORREF m_crText = ::GetSysColor(COLOR_WINDOWTEXT);
    COLORREF m_crTextBk = ::GetSysColor(COLOR_WINDOW);
    // Extended styles, kept apart from the window style.
    DWORD m_dwExStyle = 0;

    void OnCreated(WindowData& wd) override
    {
        CRect rc = wd.ClientRect();
        // The header starts at zero height and layout() gives it its strip. With
        // LVS_NOCOLUMNHEADER it is created hidden, so column messages still have a header to work
        // on.
        DWORD dwStyle = WS_CHILD | HDS_HORZ | HDS_BUTTONS | ((wd.dwStyle & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE);
        m_hHeader = AfxCreateWindow(nullptr, 0, "SysHeader32", nullptr, dwStyle, 0, 0, rc.Width(), 0, wd.hWnd, 0,
                                    nullptr);
    }

    static bool ownerDrawn(const WindowData& wd) { return (wd.dwStyle & LVS_OWNERDRAWFIXED) != 0; }
    bool valid(int i) const { return i >= 0 && static_cast<size_t>(i) < m_rows.size(); }
    int count() const { return static_cast<int>(m_rows.size()); }

    int columnCount() const { return static_cast<int>(::SendMessage(m_hHeader, HDM_GETITEMCOUNT, 0, 0)); }

    CRect columnRect(int nCol) const
    {
        RECT rc{};
        ::SendMessage(m_hHeader, HDM_GETITEMRECT, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&rc));
        return rc;
    }

    int defaultRowHeight(const WindowData& wd) const
    {
        // Without a font from WM_SETFONT the stock GUI font is used; a font 13 pixels high gives
        // rows of 17.
        auto f = AfxGdiLookup(wd.hFont ? static_cast<HGDIOBJ>(wd.hFont) : GetStockObject(DEFAULT_GUI_FONT));
        return AfxTextMetrics(AfxFontFromLogFont(f->lf)).Height() + 4;
    }

    void measure(WindowData& wd)
    {
        int nDefault = defaultRowHeight(wd);
        // The parent answers WM_MEASUREITEM with nDefault as the proposal. An answer of 0 is
        // raised to 1, so later divisions by the row height never divide by zero.
        m_nRowHeight = ownerDrawn(wd) ? static_cast<int>(std::max<UINT>(1, AfxSendMeasureItem(wd, ODT_LISTVIEW, 0, static_cast<UINT>(nDefault))))
                                      : nDefault;
    }

    int rowHeight(WindowData& wd)
    {
        // Measures lazily, so code that runs before any measure still gets a real height.
        if (m_nRowHeight <= 0)
            measure(wd);
        return m_nRowHeight;
    }

    // The header takes its strip from the top; the rows start below it.
    void layout(WindowData& wd)
    {
        CRect rc = wd.ClientRect();
        if (wd.dwStyle & LVS_NOCOLUMNHEADER) {
            m_nItemTop = 0;
        } else {
            // avail is in and out: the header takes its strip from the top, and avail.top comes
            // back as the first pixel below it.
            RECT avail = rc;
            WINDOWPOS pos{};
            HDLAYOUT hl{&avail, &pos};
            ::SendMessage(m_hHeader, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&hl));
            // The header's handling of HDM_LAYOUT runs inside this call; once AfxWindowData no
            // longer finds the list, nothing more is touched.
            if (!AfxWindowData(wd.hWnd))
                return;
            ::SetWindowPos(m_hHeader, nullptr, pos.x, pos.y, pos.cx, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            m_nItemTop = avail.top;
        }
        // The page size depends on the header height, so the scroll range is recomputed here.
        updateScroll(wd);
        ::InvalidateRect(wd.hWnd, nullptr, TRUE);
    }

    // A client height of 200 with a 20-pixel header and 18-pixel rows gives 180 / 18 = 10 rows.
    // The minimum of 1 lets a list too short for one row still page by one.
    int perPage(WindowData& wd) { return std::max(1, (wd.ClientRect().Height() - m_nItemTop) / rowHeight(wd)); }

    void updateScroll(WindowData& wd)
    {
        int page = perPage(wd);
        // Keeps the last page full: 10 rows with 4 per page allow tops from 0 to 6.
        m_nTop = std::clamp(m_nTop, 0, std::max(0, count() - page));
        // The range covers rows 0..count-1 with the page as the thumb size, so the highest thumb
        // position matches the clamp above.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count() - 1),
                      static_cast<UINT>(page), m_nTop, 0};
        ::SetScrollInfo(wd.hWnd, SB_VERT, &si, TRUE);
    }

    void scrollTo(WindowData& wd, int nTop)
    {
        int top = std::clamp(nTop, 0, std::max(0, count() - perPage(wd)));
        // An unchanged top skips the scroll bar update and the repaint.
        if (top == m_nTop)
            return;
        m_nTop = top;
        updateScroll(wd);
        ::InvalidateRect(wd.hWnd, nullptr, TRUE);
    }

    CRect rowRect(WindowData& wd, int i)
    {
        int h = rowHeight(wd);
        int width = 0;
        // A row is as wide as the rightmost column edge; with no columns its width is 0, so no
        // point hits it.
        for (int c = 0; c < columnCount(); ++c)
            width = std::max<int>(width, columnRect(c).right);
        // Rows above m_nTop get negative coordinates. With a 20-pixel header, 18-pixel rows and
        // m_nTop 3, row 5 starts at y 56 and row 1 at y -16.
        int top = m_nItemTop + (i - m_nTop) * h;
        return CRect(0, top, width, top + h);
    }

    // The rectangle of an item's part (LVIR_*) in one column; sub-item 0 with
    // LVIR_BOUNDS is the whole row.
    CRect cellRect(WindowData& wd, int nItem, int nSub, int nCode)
    {
        CRect row = rowRect(wd, nItem);
        if (nSub == 0 && nCode == LVIR_BOUNDS)
            return row;
        CRect col = columnRect(nSub);
        CRect cell(col.left, row.top, col.right, row.bottom);
        // Column 0 from 0 to 100 gives a label from 2 to 100; min stops a column narrower than the
        // gap from turning inside out.
        if (nSub == 0 && nCode == LVIR_LABEL)
            cell.left = std::min(cell.right, cell.left + FIRST_LABEL_GAP);
        // The list draws no icons, so the icon part is an empty rectangle at the cell's left edge.
        if (nCode == LVIR_ICON)
            cell.right = cell.left;
        return cell;
    }

    int rowAt(WindowData& wd, CPoint pt)
    {
        if (pt.y < m_nItemTop)
            return -1;
        // y 60 with a 20-pixel header, 18-pixel rows and m_nTop 3 gives row 3 + 40 / 18 = 5. The
        // row rectangle then rejects rows past the end and points right of the last column.
        int i = m_nTop + (pt.y - m_nItemTop) / rowHeight(wd);
        return valid(i) && rowRect(wd, i).PtInRect(pt) ? i : -1;
    }

    void notifyChanged(HWND hWnd, int nItem, UINT uOld, UINT uNew)
    {
        NMLISTVIEW nm{};
        nm.iItem = nItem;
        nm.uOldState = uOld;
        nm.uNewState = uNew;
        nm.uChanged = LVIF_STATE;
        // The row's lParam goes with the notice, so the parent can identify the row by its data.
        nm.lParam = valid(nItem) ? m_rows[static_cast<size_t>(nItem)].lParam : 0;
        AfxSendNotify(hWnd, LVN_ITEMCHANGED, &nm.hdr);
    }

    void setState(WindowData& wd, int nItem, UINT nState, UINT nMask)
    {
        if (!valid(nItem))
            return;
        ListRow& row = m_rows[static_cast<size_t>(nItem)];
        UINT old = row.state;
        // Only the bits in nMask change: an old state of SELECTED|FOCUSED with nState 0 and mask
        // SELECTED gives FOCUSED. If the result equals the old state, nothing is sent and nothing
        // is repainted.
        UINT now = (old & ~nMask) | (nState & nMask);
        if (now == old)
            return;
        row.state = now;
        if (now & LVIS_FOCUSED) {
            // The old focused row loses LVIS_FOCUSED through this same path, so the parent hears
            // of both rows changing.
            if (valid(m_nFocus) && m_nFocus != nItem)
                setState(wd, m_nFocus, 0, LVIS_FOCUSED);
            m_nFocus = nItem;
        }
        ::InvalidateRect(wd.hWnd, nullptr, FALSE);
        notifyChanged(wd.hWnd, nItem, old, now);
    }

    // A click or a key selects this row (alone unless bAdd) and focuses it.
    void selectRow(WindowData& wd, int nItem, bool bAdd)
    {
        HWND hWnd = wd.hWnd;
        // The other rows are cleared one by one, each with its own LVN_ITEMCHANGED, and clearing
        // stops once AfxWindowData no longer finds the window.
        if (!bAdd || (wd.dwStyle & LVS_SINGLESEL))
            for (int i = 0; i < count(); ++i)
                if (i != nItem && AfxWindowData(hWnd))
                    setState(wd, i, 0, LVIS_SELECTED);
        if (!AfxWindowData(hWnd) || !valid(nItem))
            return;
        // Selection and focus are set in one change, then the row is scrolled into view.
        setState(wd, nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ensureVisible(wd, nItem);
    }

    // A press: Ctrl toggles the row, Shift takes the rows from the focused
    // one, a plain press selects it alone; beside the rows it clears them
    // (one row at a time with LVS_SINGLESEL).
    void click(WindowData& wd, int nItem, UINT nFlags)
    {
        HWND hWnd = wd.hWnd;
        bool bMulti = !(wd.dwStyle & LVS_SINGLESEL);
        if (nItem < 0) {
            // Beside the rows, a Ctrl click keeps the selection, and with LVS_SINGLESEL nothing is
            // cleared at all.
            if (bMulti && !(nFlags & MK_CONTROL))
                for (int i = 0; i < count() && AfxWindowData(hWnd); ++i)
                    setState(wd, i, 0, LVIS_SELECTED);
            return;
        }
        if (bMulti && (nFlags & MK_CONTROL)) {
            // Only the selected bit flips: a selected row gives 0 and an unselected one
            // LVIS_SELECTED; focus goes to the row either way.
            UINT now = (m_rows[static_cast<size_t>(nItem)].state & LVIS_SELECTED) ^ LVIS_SELECTED;
            setState(wd, nItem, now | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            return;
        }
        if (bMulti && (nFlags & MK_SHIFT) && valid(m_nFocus)) {
            // With focus on row 2, a Shift click on row 5 selects rows 2 to 5 and clears every
            // other row. Focus then moves to 5, so the next Shift click ranges from there.
            int lo = std::min(m_nFocus, nItem), hi = std::max(m_nFocus, nItem);
            for (int i = 0; i < count() && AfxWindowData(hWnd); ++i)
                setState(wd, i, i >= lo && i <= hi ? LVIS_SELECTED : 0, LVIS_SELECTED);
            if (AfxWindowData(hWnd) && valid(nItem))
                setState(wd, nItem, LVIS_FOCUSED, LVIS_FOCUSED);
            return;
        }
        selectRow(wd, nItem, false);
    }

    // Returns the first column whose [left, right) span holds x, or -1 past the last column.
    int columnAt(int x) const
    {
        for (int c = 0; c < columnCount(); ++c) {
            CRect rc = columnRect(c);
            if (x >= rc.left && x < rc.right)
                return c;
        }
        return -1;
    }

    void ensureVisible(WindowData& wd, int nItem)
    {
        // Scrolls only as far as needed. A row above the top becomes the first shown; a row below
        // the page becomes the last shown, so with 4 per page row 9 gives a top of 6.
        if (nItem < m_nTop)
            scrollTo(wd, nItem);
        else if (nItem >= m_nTop + perPage(wd))
            scrollTo(wd, nItem - perPage(wd) + 1);
    }

    // Sub-item 0 is the item itself; the others need their column.
    bool validSub(int nSub) const { return nSub == 0 || (nSub > 0 && nSub < columnCount()); }

    CString& text(int nItem, int nSub)
    {
        auto& texts = m_rows[static_cast<size_t>(nItem)].texts;
        // Grows the texts on demand, so writing sub-item 3 of a row that has one text also creates
        // empty texts 1 and 2.
        if (texts.size() <= static_cast<size_t>(nSub))
            texts.resize(static_cast<size_t>(nSub) + 1);
        return texts[static_cast<size_t>(nSub)];
    }

    LRESULT setItem(WindowData& wd, const LVITEM* item)
    {
        // Fails as a whole, before any field changes, when the row or column does not exist.
        if (!item || !valid(item->iItem) || !validSub(item->iSubItem))
            return FALSE;
        // With LVIF_TEXT, a null pszText leaves the text as it was.
        if ((item->mask & LVIF_TEXT) && item->pszText)
            text(item->iItem, item->iSubItem) = item->pszText;
        if (item->mask & LVIF_PARAM)
            m_rows[static_cast<size_t>(item->iItem)].lParam = item->lParam;
        // State goes through setState, so it notifies the parent and moves focus just as a click
        // does.
        if (item->mask & LVIF_STATE)
            setState(wd, item->iItem, item->state, item->stateMask);
        ::InvalidateRect(wd.hWnd, nullptr, FALSE);
        return TRUE;
    }

    LRESULT getItem(const LVITEM* item)
    {
        // Only the fields named in the mask are written back, and the state is the row's state
        // limited to stateMask.
        if (!item || !valid(item->iItem) || item->iSubItem < 0)
            return FALSE;
        auto* out = const_cast<LVITEM*>(item);
        if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0)
            AfxCopyText(text(item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
        if (item->mask & LVIF_PARAM)
            out->lParam = m_rows[static_cast<size_t>(item->iItem)].lParam;
        if (item->mask & LVIF_STATE)
            out->state = m_rows[static_cast<size_t>(item->iItem)].state & item->stateMask;
        return TRUE;
    }

    std::optional<LRESULT> columnMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // wParam is read as a signed 32-bit index, so -1 stays negative.
        int nCol = static_cast<int>(static_cast<LONG>(wParam));
        switch (message) {
        case LVM_INSERTCOLUMN:
        case LVM_SETCOLUMN:
        case LVM_GETCOLUMN: {
            auto* col = reinterpret_cast<LVCOLUMN*>(lParam);
            if (!col)
                return message == LVM_INSERTCOLUMN ? -1 : FALSE;
            HDITEM hd;
            // LVCF_WIDTH, LVCF_TEXT and LVCF_FMT map to their HDI_* bits; LVCF_SUBITEM has no
            // counterpart and is dropped.
            hd.mask = ((col->mask & LVCF_WIDTH) ? HDI_WIDTH : 0) | ((col->mask & LVCF_TEXT) ? HDI_TEXT : 0) |
                      ((col->mask & LVCF_FMT) ? HDI_FORMAT : 0);
            hd.cxy = col->cx;
            // The caller's text pointer and length limit are handed to the header unchanged.
            hd.pszText = col->pszText;
            hd.cchTextMax = col->cchTextMax;
            hd.fmt = col->fmt & HDF_JUSTIFYMASK;
            UINT hdm = message == LVM_INSERTCOLUMN ? HDM_INSERTITEM : message == LVM_SETCOLUMN ? HDM_SETITEM : HDM_GETITEM;
            LRESULT r = ::SendMessage(m_hHeader, hdm, wParam, reinterpret_cast<LPARAM>(&hd));
            // A get copies the width and justification back only where the caller's mask asked.
            // Set and insert repaint the list, because cell rectangles follow the columns.
            if (message == LVM_GETCOLUMN) {
                if (col->mask & LVCF_WIDTH)
                    col->cx = hd.cxy;
                if (col->mask & LVCF_FMT)
                    col->fmt = hd.fmt & HDF_JUSTIFYMASK;
            } else {
                ::InvalidateRect(wd.hWnd, nullptr, TRUE);
            }
            return r;
        }
        case LVM_DELETECOLUMN:
            ::InvalidateRect(wd.hWnd, nullptr, TRUE);
            return ::SendMessage(m_hHeader, HDM_DELETEITEM, wParam, 0);
        case LVM_GETCOLUMNWIDTH: {
            HDITEM hd;
            hd.mask = HDI_WIDTH;
            // A column that does not exist reads as width 0.
            return ::SendMessage(m_hHeader, HDM_GETITEM, wParam, reinterpret_cast<LPARAM>(&hd)) ? hd.cxy : 0;
        }
        case LVM_SETCOLUMNWIDTH: {
            HDITEM hd;
            hd.mask = HDI_WIDTH;
            // The width is the low word read as signed, so 0xFFFF arrives as -1.
            hd.cxy = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
            ::InvalidateRect(wd.hWnd, nullptr, TRUE);
            // A negative index fails without reaching the header; the list is repainted either
            // way.
            return nCol >= 0 && ::SendMessage(m_hHeader, HDM_SETITEM, wParam, reinterpret_cast<LPARAM>(&hd));
        }
        case LVM_GETHEADER:
            return reinterpret_cast<LRESULT>(m_hHeader);
        default:
            return std::nullopt;
        }
    }

    // Rows: adding, reading, changing, finding and placing them.
    std::optional<LRESULT> itemMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case LVM_INSERTITEM: {
            auto* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!item)
                return -1;
            // Out-of-range positions are clamped: iItem 99 on a list of 5 rows appends at 5, and
            // -3 inserts at 0.
            int at = std::clamp(item->iItem, 0, count());
            m_rows.insert(m_rows.begin() + at, ListRow());
            // Focus stays on the same row, which has moved down by one.
            if (m_nFocus >= at)
                ++m_nFocus;
            // The caller's item is copied with sub-item 0 forced, so its text, data and state all
            // land on the new row; setting the state here already notifies the parent.
            LVITEM first = *item;
            first.iItem = at;
            first.iSubItem = 0;
            setItem(wd, &first);
            updateScroll(wd);
            return at;
        }
        case LVM_SETITEM:
            return setItem(wd, reinterpret_cast<const LVITEM*>(lParam));
        case LVM_GETITEM:
            return getItem(reinterpret_cast<const LVITEM*>(lParam));
        case LVM_SETITEMTEXT:
        case LVM_GETITEMTEXT: {
            auto* item = reinterpret_cast<LVITEM*>(lParam);
            if (!item || !valid(static_cast<int>(wParam)) || !validSub(item->iSubItem))
                return message == LVM_SETITEMTEXT ? FALSE : 0;
            if (message == LVM_SETITEMTEXT) {
                // A null text is stored as empty.
                text(static_cast<int>(wParam), item->iSubItem) = item->pszText ? item->pszText : "";
                ::InvalidateRect(hWnd, nullptr, FALSE);
                return TRUE;
            }
            return item->pszText ? AfxCopyText(text(static_cast<int>(wParam), item->iSubItem), item->pszText, item->cchTextMax) : 0;
        }
        case LVM_SETITEMSTATE: {
            auto* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!item)
                return FALSE;
            int nItem = static_cast<int>(static_cast<LONG>(wParam));
            // A wParam of -1 applies the state to every row, stopping once the window is gone.
            if (nItem == -1) {
                for (int i = 0; i < count() && AfxWindowData(hWnd); ++i)
                    setState(wd, i, item->state, item->stateMask);
                return TRUE;
            }
            if (!valid(nItem))
                return FALSE;
            setState(wd, nItem, item->state, item->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE:
            // The state is limited to the bits in lParam; a row that does not exist reads as 0.
            return valid(static_cast<int>(wParam)) ? m_rows[wParam].state & static_cast<UINT>(lParam) : 0;
        case LVM_GETNEXTITEM: {
            UINT flags = LOWORD(static_cast<DWORD>(lParam));
            // LVNI_ALL asks for no bits, so any row after the start matches.
            UINT want = ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
            // The search starts after wParam: -1 starts at row 0, and the start row itself is
            // never returned.
            for (int i = static_cast<int>(static_cast<LONG>(wParam)) + 1; i < count(); ++i)
                if ((m_rows[static_cast<size_t>(i)].state & want) == want)
                    return i;
            return -1;
        }
        case LVM_GETSELECTEDCOUNT:
            return std::count_if(m_rows.begin(), m_rows.end(), [](const ListRow& r) { return r.state & LVIS_SELECTED; });
        case LVM_GETITEMCOUNT:
            return count();
        case LVM_DELETEITEM: {
            int nItem = static_cast<int>(wParam);
            if (!valid(nItem))
                return FALSE;
            m_rows.erase(m_rows.begin() + nItem);
            // Deleting the focused row leaves no row focused; a focused row after the deleted one
            // keeps its focus at an index one lower.
            if (m_nFocus == nItem)
                m_nFocus = -1;
            else if (m_nFocus > nItem)
                --m_nFocus;
            updateScroll(wd);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        }
        case LVM_DELETEALLITEMS:
            m_rows.clear();
            m_nFocus = -1;
            // With no rows left, the view returns to the top.
            m_nTop = 0;
            updateScroll(wd);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        case LVM_GETITEMRECT:
        case LVM_GETSUBITEMRECT: {
            auto* rc = reinterpret_cast<RECT*>(lParam);
            int nItem = static_cast<int>(wParam);
            // LVM_GETSUBITEMRECT takes the sub-item from rc->top, and both messages take the part
            // code from rc->left before the rectangle is overwritten.
            int nSub = message == LVM_GETSUBITEMRECT ? rc ? rc->top : 0 : 0;
            // Sub-item 0 is allowed even with no columns; any other sub-item must be below the
            // column count.
            if (!rc || !valid(nItem) || nSub < 0 || nSub >= std::max(1, columnCount()))
                return FALSE;
            *rc = cellRect(wd, nItem, nSub, rc->left);
            return TRUE;
        }
        case LVM_HITTEST: {
            auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
            if (!info)
                return -1;
            int nItem = rowAt(wd, CPoint(info->pt));
            info->iItem = nItem;
            info->iSubItem = 0;
            // Only the row is found: iSubItem is always 0, and the flags are LVHT_ONITEMLABEL on
            // any row and LVHT_NOWHERE elsewhere.
            info->flags = nItem >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
            return nItem;
        }
        case LVM_ENSUREVISIBLE:
            if (!valid(static_cast<int>(wParam)))
                return FALSE;
            ensureVisible(wd, static_cast<int>(wParam));
            return TRUE;
        case LVM_GETTOPINDEX:
            return m_nTop;
        case LVM_GETCOUNTPERPAGE:
            return perPage(wd);
        default:
            return std::nullopt;
        }
    }

    // Colours and extended styles.
    std::optional<LRESULT> lookMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case LVM_GETBKCOLOR:
            return m_crBk;
        case LVM_SETBKCOLOR:
            m_crBk = static_cast<COLORREF>(lParam);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        case LVM_GETTEXTCOLOR:
            return m_crText;
        case LVM_SETTEXTCOLOR:
            m_crText = static_cast<COLORREF>(lParam);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        case LVM_GETTEXTBKCOLOR:
            return m_crTextBk;
        case LVM_SETTEXTBKCOLOR:
            m_crTextBk = static_cast<COLORREF>(lParam);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return m_dwExStyle;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            DWORD old = m_dwExStyle;
            // A zero wParam replaces the whole style; otherwise only the masked bits change, so
            // style 0x21 with mask 0x1 and value 0 gives 0x20.
            m_dwExStyle = wParam ? (m_dwExStyle & ~static_cast<DWORD>(wParam)) | (static_cast<DWORD>(lParam) & static_cast<DWORD>(wParam))
                                 : static_cast<DWORD>(lParam);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            // The caller gets the previous style back.
            return old;
        }
        default:
            return std::nullopt;
        }
    }

    // Scrolling, mouse, keys and focus.
    std::optional<LRESULT> inputMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case WM_VSCROLL: {
            int page = perPage(wd);
            switch (LOWORD(wParam)) {
            case SB_LINEUP: scrollTo(wd, m_nTop - 1); break;
            case SB_LINEDOWN: scrollTo(wd, m_nTop + 1); break;
            case SB_PAGEUP: scrollTo(wd, m_nTop - page); break;
            case SB_PAGEDOWN: scrollTo(wd, m_nTop + page); break;
            case SB_TOP: scrollTo(wd, 0); break;
            // count() lies past any valid top; scrollTo clamps it to the last full page.
            case SB_BOTTOM: scrollTo(wd, count()); break;
            case SB_THUMBTRACK:
            // The thumb position is the 16-bit high word, read as signed.
            case SB_THUMBPOSITION: scrollTo(wd, static_cast<short>(HIWORD(wParam))); break;
            default: break;
            }
            return 0;
        }
        case WM_MOUSEWHEEL:
            // Each wheel notch scrolls three rows: a delta of 120 scrolls up 3 rows, and -240
            // scrolls down 6.
            scrollTo(wd, m_nTop - 3 * static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            ::SetFocus(hWnd);
            // SetFocus runs the focus handling first, so the parent hears of focus before the
            // click; the list may be gone afterwards.
            if (!AfxWindowData(hWnd))
                return 0;
            CPoint pt(lParam);
            int nItem = rowAt(wd, pt);
            // wParam holds the MK_* key flags, and a right press selects just as a left press
            // does.
            click(wd, nItem, static_cast<UINT>(wParam));
            if (!AfxWindowData(hWnd))
                return 0;
            NMITEMACTIVATE nm{};
            nm.iItem = nItem;
            // The column is looked up only for a hit row; beside the rows it is -1.
            nm.iSubItem = nItem >= 0 ? columnAt(pt.x) : -1;
            nm.ptAction = pt;
            nm.lParam = valid(nItem) ? m_rows[static_cast<size_t>(nItem)].lParam : 0;
            AfxSendNotify(hWnd, message == WM_LBUTTONDOWN ? NM_CLICK : NM_RCLICK, &nm.hdr);
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            // No selection change happens here, because the first press of the double click
            // already made it.
            AfxSendNotify(hWnd, NM_DBLCLK);
            return 0;
        case WM_KEYDOWN: {
            NMLVKEYDOWN nm{{}, static_cast<WORD>(wParam), 0};
            // The parent hears of the key before the selection moves.
            AfxSendNotify(hWnd, LVN_KEYDOWN, &nm.hdr);
            if (!AfxWindowData(hWnd) || m_rows.empty())
                return 0;
            // With no focused row, movement starts from row 0.
            int from = valid(m_nFocus) ? m_nFocus : 0;
            int to = AfxListKeyTarget(static_cast<UINT>(wParam), from, count(), perPage(wd));
            // A negative target means the key moves nothing.
            if (to >= 0)
                selectRow(wd, to, false);
            return 0;
        }
        default:
            // All other messages go to the shared focus handler, which keeps m_bFocus up to date;
            // the callback tells the parent NM_SETFOCUS or NM_KILLFOCUS according to its value.
            return AfxListFocusMessage(hWnd, message, m_bFocus, FALSE,
                                       [&] { AfxSendNotify(hWnd, m_bFocus ? NM_SETFOCUS : NM_KILLFOCUS); });
        }
    }

    // Size, font, the header's notifications and painting.
    std::optional<LRESULT> windowMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case WM_SIZE:
            layout(wd);
            return 0;
        case WM_WINDOWPOSCHANGED: {
            // The base procedure runs first so the client rectangle is current. Owner-drawn rows
            // are measured again before the layout that uses their height.
            LRESULT r = AfxBaseDefProc(wd, message, wParam, lParam);
            if (AfxWindowData(hWnd) && ownerDrawn(wd))
                measure(wd);
            if (AfxWindowData(hWnd))
                layout(wd);
            return r;
        }
        // The header gets the font first so that HDM_LAYOUT in layout() sizes its strip for it,
        // and rows are measured again for the new text height.
        case WM_SETFONT:
            ::SendMessage(m_hHeader, WM_SETFONT, wParam, lParam);
            AfxBaseDefProc(wd, message, wParam, lParam);
            measure(wd);
            layout(wd);
            return 0;
        case WM_NOTIFY: {
            // The header's notifications are the parent's to answer.
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            if (!hdr || hdr->hwndFrom != m_hHeader)
                return 0;
            // Changed items and finished divider drags move the cells, so the rows repaint.
            if (hdr->code == HDN_ITEMCHANGEDA || hdr->code == HDN_ENDTRACKA)
                ::InvalidateRect(hWnd, nullptr, TRUE);
            HWND hParent = ::GetParent(hWnd);
            // The same wParam and lParam go up to the parent, so its answer, such as non-zero on
            // HDN_BEGINTRACK, comes back to the header as this reply.
            return hParent ? ::SendMessage(hParent, WM_NOTIFY, wParam, lParam) : 0;
        }
        default:
            return std::nullopt;
        }
    }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The families are tried in order and the first one returning a value answers; messages
        // none of them take go to the painted-control base.
        for (auto family : {&ListViewProc::columnMessage, &ListViewProc::itemMessage, &ListViewProc::lookMessage,
                            &ListViewProc::inputMessage, &ListViewProc::windowMessage})
            if (std::optional<LRESULT> r = (this->*family)(wd, message, wParam, lParam))
                return *r;
        return PaintedControlProc::Proc(wd, message, wParam, lParam);
    }

    // One cell's text and background colours, handed to the parent at the item and sub-item stages
    // and taken back afterwards.
    struct CellColors {
        COLORREF text;
        COLORREF back;
    };

    // Asks the parent (NM_CUSTOMDRAW) at one stage; the item stages may
    // change the colours.
    LRESULT customDraw(WindowData& wd, HDC hdc, DWORD dwStage, const RECT& rc, int nItem, int nSub, UINT state,
                       CellColors* pColors = nullptr)
    {
        NMLVCUSTOMDRAW cd{};
        cd.nmcd.dwDrawStage = dwStage;
        cd.nmcd.hdc = hdc;
        cd.nmcd.rc = rc;
        cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(nItem);
        cd.nmcd.uItemState = state;
        cd.nmcd.lItemlParam = valid(nItem) ? m_rows[static_cast<size_t>(nItem)].lParam : 0;
        // pColors carries the colours both ways and the parent's edits are copied back into it;
        // without it the list offers its own colours and reads nothing back.
        cd.clrText = pColors ? pColors->text : m_crText;
        cd.clrTextBk = pColors ? pColors->back : m_crTextBk;
        cd.iSubItem = nSub;
        LRESULT r = AfxSendNotify(wd.hWnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
        if (pColors)
            *pColors = {cd.clrText, cd.clrTextBk};
        return r;
    }

    UINT drawState(const WindowData& wd, const ListRow& row, int i) const
    {
        UINT s = 0;
        // A selected row shows as selected only while the list has focus, unless LVS_SHOWSELALWAYS
        // is set; the focus mark always needs focus.
        if ((row.state & LVIS_SELECTED) && (m_bFocus || (wd.dwStyle & LVS_SHOWSELALWAYS)))
            s |= ODS_SELECTED;
        if (m_bFocus && i == m_nFocus)
            s |= ODS_FOCUS;
        if (wd.dwStyle & WS_DISABLED)
            s |= ODS_DISABLED;
        return s;
    }

    void Paint(WindowData& wd, CDC* pDC, CRect client) override
    {
        HWND hWnd = wd.hWnd;
        HDC hdc = pDC->GetSafeHdc();
        pDC->FillSolidRect(&client, m_crBk);
        int nColumns = columnCount();
        // Owner-drawn lists skip custom draw. Otherwise the pre-paint answer decides whether the
        // parent is asked about items at all.
        LRESULT ask = ownerDrawn(wd) ? CDRF_DODEFAULT : customDraw(wd, hdc, CDDS_PREPAINT, client, 0, 0, 0);
        if (!AfxWindowData(hWnd))
            return;
        for (int i = m_nTop; i < count(); ++i) {
            CRect row = rowRect(wd, i);
            // Rows are drawn from m_nTop until one starts below the client area.
            if (row.top >= client.bottom)
                break;
            const ListRow& r = m_rows[static_cast<size_t>(i)];
            UINT state = drawState(wd, r, i);
            if (ownerDrawn(wd)) {
                // The parent draws the whole row rectangle from the item index, ODS_* state and
                // lParam; the list draws nothing of that row itself.
                AfxSendDrawItem(wd, ODT_LISTVIEW, static_cast<UINT>(i), state, hdc, row, static_cast<ULONG_PTR>(r.lParam));
                if (!AfxWindowData(hWnd))
                    return;
                continue;
            }
            bool bSelected = state & ODS_SELECTED;
            CellColors item{m_crText, m_crTextBk};
            LRESULT askItem = CDRF_DODEFAULT;
            if (ask & CDRF_NOTIFYITEMDRAW) {
                // The item stage may change the colours of every cell in the row, and its answer
                // decides whether each cell is asked again.
                askItem = customDraw(wd, hdc, CDDS_ITEMPREPAINT, row, i, 0, state, &item);
                if (!AfxWindowData(hWnd))
                    return;
            }
            for (int c = 0; c < nColumns; ++c) {
                CRect cell = cellRect(wd, i, c, LVIR_LABEL);
                // Each cell starts from the row's colours, so one sub-item's change does not carry
                // over to the next cell.
                CellColors colors = item;
                if (askItem & CDRF_NOTIFYSUBITEMDRAW) {
                    customDraw(wd, hdc, CDDS_ITEMPREPAINT | CDDS_SUBITEM, cell, i, c, state, &colors);
                    if (!AfxWindowData(hWnd))
                        return;
                }
                // The highlight covers column 0 only, or every cell with LVS_EX_FULLROWSELECT, and
                // it overrides any custom colours.
                bool bHigh = bSelected && (c == 0 || (m_dwExStyle & LVS_EX_FULLROWSELECT));
                pDC->FillSolidRect(&cell, bHigh ? ::GetSysColor(COLOR_HIGHLIGHT) : colors.back);
                pDC->SetTextColor(bHigh ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : colors.text);
                pDC->SetBkMode(TRANSPARENT);
                CRect text = cell;
                text.DeflateRect(4, 0);
                HDITEM hd;
                hd.mask = HDI_FORMAT;
                ::SendMessage(m_hHeader, HDM_GETITEM, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hd));
                // Alignment follows each column's header format, which is read again for every
                // cell.
                UINT align = (hd.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                             : (hd.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                         : DT_LEFT;
                // Columns beyond the row's stored texts draw as empty.
                CString s = static_cast<size_t>(c) < r.texts.size() ? r.texts[static_cast<size_t>(c)] : CString();
                pDC->DrawText(s, &text, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
                // The outline is one pixel wider and taller than the cell, so neighbouring cells
                // share their border lines.
                if (m_dwExStyle & LVS_EX_GRIDLINES)
                    pDC->Draw3dRect(cell.left, cell.top, cell.Width() + 1, cell.Height() + 1, ::GetSysColor(COLOR_3DLIGHT),
                                    ::GetSysColor(COLOR_3DLIGHT));
            }
        }
    }
};

} // namespace

void AfxRegisterListViewClass()
{
    // CS_DBLCLKS lets double clicks arrive as WM_LBUTTONDBLCLK, which the list turns into
    // NM_DBLCLK.
    AfxRegisterClassProc<ListViewProc>("SysListView32", CS_DBLCLKS);
}
