// Cells to client coordinates and back, the scroll ranges and the scroll
// messages. Scroll positions are pixel offsets into the non-fixed area.

#include "grid/GridCtrl.h"

#include "platform/gui/ImageList.h"

#include <algorithm>
#include <climits>

namespace {

// One axis of the grid: a cell's index along it, the count of cells, of
// fixed cells and their extent, a cell's extent, a point's coordinate, and
// the near and far edges of a rectangle along it.
struct GridAxis {
    // Member pointers read with .* on a cell ID, the grid, a point or a rectangle, so each helper
    // below is written once and works on columns or rows by being handed horzAxis or vertAxis.
    int CCellID::*pnIndex;
    int (CGridCtrl::*pCount)() const;
    int (CGridCtrl::*pFixedCount)() const;
    int (CGridCtrl::*pFixedExtent)() const;
    int (CGridCtrl::*pCellExtent)(int) const;
    LONG POINT::*pCoord;
    LONG RECT::*pNear;
    LONG RECT::*pFar;
};

constexpr GridAxis horzAxis{&CCellID::col, &CGridCtrl::GetColumnCount, &CGridCtrl::GetFixedColumnCount,
                            &CGridCtrl::GetFixedColumnWidth, &CGridCtrl::GetColumnWidth,
                            &POINT::x, &RECT::left, &RECT::right};
constexpr GridAxis vertAxis{&CCellID::row, &CGridCtrl::GetRowCount, &CGridCtrl::GetFixedRowCount,
                            &CGridCtrl::GetFixedRowHeight, &CGridCtrl::GetRowHeight,
                            &POINT::y, &RECT::top, &RECT::bottom};

// The index whose accumulated sizes from nFirst (starting at nStart) first
// pass nPos, nLast + 1 when none does; *pEnd is where the sizes got to.
template <class SizeOf>
int indexAt(int nPos, int nStart, int nFirst, int nLast, SizeOf sizeOf, int* pEnd = nullptr)
{
    // Example: sizes 20, 30, 40 for indices 0 to 2, nStart 0 and nPos 35. pos reaches 20, which is
    // not past 35, then 50, so the loop stops at 1 and *pEnd is 50. With nPos 100 the loop runs
    // out at 3 and *pEnd is 90.
    int pos = nStart;
    int i = nFirst;
    for (; i <= nLast; ++i) {
        pos += sizeOf(i);
        // Strictly greater, so a position exactly at a cell's end (20 above) belongs to the next
        // cell.
        if (pos > nPos)
            break;
    }
    if (pEnd)
        *pEnd = pos;
    return i;
}

// The cells along the axis from nFirst on, placed after the fixed ones, up
// to the first reaching nLimit (or the last cell): that cell, where it
// ends, and whether it reached nLimit.
struct CellWalk {
    int nLast;
    int nEnd;
    bool bReached;
};

CellWalk walkCells(const CGridCtrl& grid, const GridAxis& axis, int nFirst, int nLimit)
{
    const int nCount = (grid.*axis.pCount)();
    int nEnd = 0;
    // Searching for nLimit - 1 stops at the first cell that ends at or beyond nLimit. Example:
    // fixed extent 25, extents of 20 from nFirst 3, nLimit 100: the ends are 45, 65, 85 and 105,
    // so the result is cell 6 with nEnd 105.
    const int i = indexAt(nLimit - 1, (grid.*axis.pFixedExtent)(), nFirst, nCount - 1,
                          [&](int n) { return (grid.*axis.pCellExtent)(n); }, &nEnd);
    // When no cell reaches nLimit, i equals nCount. nLast is then clipped to the last cell,
    // bReached is false and nEnd is where that cell ends. With no cells, nLast is -1.
    return {std::min(i, nCount - 1), nEnd, i < nCount};
}

// Near a divider between the cells along one axis: inside the fixed cells
// across it, within the capture range of its cell's end or of its start
// (but the first cell's).
BOOL isOnDivider(const CGridCtrl& grid, CPoint point, int nCaptureRange, const GridAxis& along, const GridAxis& across)
{
    // A column divider needs the point inside the fixed rows (y). A row divider needs it inside
    // the fixed columns (x).
    if (point.*across.pCoord >= (grid.*across.pFixedExtent)())
        return FALSE;
    const CCellID idCurrentCell = grid.GetCellFromPt(point);
    CPoint start;
    // No origin means an invalid cell, or one scrolled out before the top-left cell, so there is
    // no divider.
    if (!grid.GetCellOrigin(idCurrentCell, &start))
        return FALSE;
    const int nIndex = idCurrentCell.*along.pnIndex;
    const int nPos = point.*along.pCoord;
    const int nStart = start.*along.pCoord;
    const int nEnd = nStart + (grid.*along.pCellExtent)(nIndex);
    // Example: range 3 and cell 4 starting at 100, 50 wide. A point at 102 is on the divider
    // before the cell, one at 148 is on the divider after it, and one at 120 is on neither. Cell 0
    // has nothing before it, so its start never counts.
    return (nPos - nStart <= nCaptureRange && nIndex != 0) || nEnd - nPos <= nCaptureRange;
}

} // namespace

CCellID CGridCtrl::GetTopleftNonFixedCell() const
{
    const int nVertScroll = GetScrollPos(SB_VERT);
    const int nHorzScroll = GetScrollPos(SB_HORZ);

    // The first non-fixed row and column at or after the scroll offset,
    // never past the last one.
    return CCellID(m_arRowHeights.FirstAtOffset(m_nFixedRows, GetRowCount() - 1, nVertScroll),
                   m_arColWidths.FirstAtOffset(m_nFixedCols, GetColumnCount() - 1, nHorzScroll));
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(LPRECT pRect) const
{
    CRect rect;
    GetClientRect(&rect);
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    const CellWalk rows = walkCells(*this, vertAxis, idTopLeft.row, rect.bottom);
    const CellWalk cols = walkCells(*this, horzAxis, idTopLeft.col, rect.right);
    if (pRect) {
        pRect->left = pRect->top = 0;
        // The rectangle stops at the client edge when the cells reach it. Otherwise it stops at
        // the end of the last cell, which leaves out blank space past the grid.
        pRect->right = cols.bReached ? rect.right : cols.nEnd;
        pRect->bottom = rows.bReached ? rect.bottom : rows.nEnd;
    }
    return CCellRange(idTopLeft.row, idTopLeft.col, rows.nLast, cols.nLast);
}

CCellRange CGridCtrl::GetUnobstructedNonFixedCellRange() const
{
    CRect rect;
    GetClientRect(&rect);
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    // Less the last cell when it is cut off.
    auto lastWhole = [&](const GridAxis& axis, int nLimit) {
        const CellWalk walk = walkCells(*this, axis, idTopLeft.*axis.pnIndex, nLimit);
        // Example: nLimit 100 and a walk whose cell 6 ends at 105. Cell 6 is cut, so the result is
        // 5. A walk ending exactly at 100 keeps its last cell, and so does one that ran out of
        // cells, since its end is then below nLimit. An nLast of 0 or less is never lowered.
        return walk.nLast > 0 && walk.nEnd > nLimit ? walk.nLast - 1 : walk.nLast;
    };
    return CCellRange(idTopLeft.row, idTopLeft.col, lastWhole(vertAxis, rect.bottom), lastWhole(horzAxis, rect.right));
}

CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck) const
{
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    // Fixed cells from the edge, the others from the top-left one on; -1
    // outside the cells.
    auto indexAlong = [&](const GridAxis& axis) {
        const int nPos = point.*axis.pCoord;
        const int nFixedExtent = (this->*axis.pFixedExtent)();
        auto sizeOf = [&](int i) { return (this->*axis.pCellExtent)(i); };
        // Negative coordinates are outside. The fixed band is outside too unless
        // bAllowFixedCellCheck is set. Row and column are found separately, so a point can get a
        // valid row with column -1.
        if (nPos < 0 || (!bAllowFixedCellCheck && nPos < nFixedExtent))
            return -1;
        if (nPos < nFixedExtent)
            return indexAt(nPos, 0, 0, (this->*axis.pFixedCount)() - 1, sizeOf);
        const int nCount = (this->*axis.pCount)();
        // Non-fixed cells are summed from the fixed extent, starting at the top-left cell, so
        // scrolled-out cells are skipped. Running past the last cell gives -1.
        const int n = indexAt(nPos, nFixedExtent, idTopLeft.*axis.pnIndex, nCount - 1, sizeOf);
        return n >= nCount ? -1 : n;
    };
    return CCellID(indexAlong(vertAxis), indexAlong(horzAxis));
}

BOOL CGridCtrl::GetCellOrigin(int nRow, int nCol, LPPOINT p) const
{
    if (!IsValid(nRow, nCol) || !p)
        return FALSE;
    CCellID idTopLeft;
    // The top-left cell is looked up only when a non-fixed row or column needs it. For a wholly
    // fixed cell, idTopLeft keeps its default and the origin lambda never reads it.
    if (nCol >= m_nFixedCols || nRow >= m_nFixedRows)
        idTopLeft = GetTopleftNonFixedCell();
    // Cells scrolled out before the top-left cell have no origin. Cells past the client's far edge
    // still get one, outside the client area.
    if ((nRow >= m_nFixedRows && nRow < idTopLeft.row) || (nCol >= m_nFixedCols && nCol < idTopLeft.col))
        return FALSE;

    // Fixed cells from the edge; others after the fixed ones, from the
    // top-left cell on.
    auto origin = [](const CGridSizeArray& sizes, int n, int nFixed, int nTopLeft) {
        if (n < nFixed)
            return sizes.StartOf(static_cast<size_t>(n));
        // Example: one fixed column with StartOf(1) 40, top-left column 5 with StartOf 300, and
        // column 7 with StartOf 400. Then x = 40 + 400 - 300 = 140.
        return sizes.StartOf(static_cast<size_t>(nFixed)) + sizes.StartOf(static_cast<size_t>(n)) -
               sizes.StartOf(static_cast<size_t>(nTopLeft));
    };
    p->x = static_cast<LONG>(origin(m_arColWidths, nCol, m_nFixedCols, idTopLeft.col));
    p->y = static_cast<LONG>(origin(m_arRowHeights, nRow, m_nFixedRows, idTopLeft.row));
    return TRUE;
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const
{
    CPoint cellOrigin;
    if (!pRect || !GetCellOrigin(nRow, nCol, &cellOrigin))
        return FALSE;
    pRect->left = cellOrigin.x;
    pRect->top = cellOrigin.y;
    // Right and bottom are inclusive: a cell 50 wide at x 100 ends at 149.
    pRect->right = cellOrigin.x + GetColumnWidth(nCol) - 1;
    pRect->bottom = cellOrigin.y + GetRowHeight(nRow) - 1;
    return TRUE;
}

BOOL CGridCtrl::GetTextRect(int nRow, int nCol, LPRECT pRect)
{
    GridItem item;
    // Only the image index is fetched. A failing GetItem means there is no such cell.
    item.mask = GVIM_IMAGE;
    item.row = nRow;
    item.col = nCol;
    if (!GetItem(&item))
        return FALSE;
    if (!GetCellRect(nRow, nCol, pRect))
        return FALSE;
    IMAGEINFO info{};
    if (m_pImageList && item.iImage >= 0 && m_pImageList->GetImageInfo(item.iImage, &info))
        pRect->left += info.rcImage.right - info.rcImage.left + 1 + m_nMargin;
    return TRUE;
}

BOOL CGridCtrl::GetCellRangeRect(const CCellRange* cellRange, LPRECT lpRect) const
{
    if (!cellRange || !lpRect)
        return FALSE;
    CPoint minOrigin, maxOrigin;
    // Both corners need an origin, so a range whose first row or column is scrolled out gives
    // FALSE.
    if (!GetCellOrigin(cellRange->GetMinRow(), cellRange->GetMinCol(), &minOrigin))
        return FALSE;
    if (!GetCellOrigin(cellRange->GetMaxRow(), cellRange->GetMaxCol(), &maxOrigin))
        return FALSE;
    lpRect->left = minOrigin.x;
    lpRect->top = minOrigin.y;
    lpRect->right = maxOrigin.x + GetColumnWidth(cellRange->GetMaxCol()) - 1;
    lpRect->bottom = maxOrigin.y + GetRowHeight(cellRange->GetMaxRow()) - 1;
    return TRUE;
}

BOOL CGridCtrl::IsOnRowDivider(CPoint point) const
{
    // Row dividers are sought along y inside the fixed columns; column dividers below are sought
    // along x inside the fixed rows.
    return isOnDivider(*this, point, m_nResizeCaptureRange, vertAxis, horzAxis);
}

BOOL CGridCtrl::IsOnColumnDivider(CPoint point) const
{
    return isOnDivider(*this, point, m_nResizeCaptureRange, horzAxis, vertAxis);
}

void CGridCtrl::ResetScrollBars()
{
    // Nothing is done while drawing is off or before the window exists.
    if (!m_bAllowDraw || !::IsWindow(m_hWnd))
        return;
    CRect rect;
    GetClientRect(&rect);
    rect.left += GetFixedColumnWidth();
    rect.top += GetFixedRowHeight();
    // When the fixed cells fill the client area, there is no room to scroll and the bars keep
    // their settings.
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return;

    const CRect visibleRect(GetFixedColumnWidth(), GetFixedRowHeight(), rect.right, rect.bottom);
    const CRect virtualRect(GetFixedColumnWidth(), GetFixedRowHeight(), static_cast<int>(GetVirtualWidth()),
                            static_cast<int>(GetVirtualHeight()));
    // Without a valid unobstructed range, for example with no non-fixed rows, the bars are left as
    // they are.
    if (!IsValid(GetUnobstructedNonFixedCellRange()))
        return;

    SCROLLINFO si{};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_PAGE;
    // The page is the visible non-fixed extent in pixels, the same unit as the scroll positions.
    si.nPage = static_cast<UINT>(visibleRect.Width());
    SetScrollInfo(SB_HORZ, &si, FALSE);
    si.nPage = static_cast<UINT>(visibleRect.Height());
    SetScrollInfo(SB_VERT, &si, FALSE);

    // The maximum is the virtual extent less one when it exceeds the visible part, and 0
    // otherwise. Example: visible 300 and virtual 800 give a range of 0 to 799 with a page of 300.
    m_nVScrollMax = visibleRect.Height() < virtualRect.Height() ? virtualRect.Height() - 1 : 0;
    m_nHScrollMax = visibleRect.Width() < virtualRect.Width() ? virtualRect.Width() - 1 : 0;
    ASSERT(m_nVScrollMax < INT_MAX && m_nHScrollMax < INT_MAX);
    SetScrollRange(SB_VERT, 0, m_nVScrollMax, TRUE);
    SetScrollRange(SB_HORZ, 0, m_nHScrollMax, TRUE);
}

int CGridCtrl::GetScrollPos32(int nBar, BOOL bGetTrackPos)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(SCROLLINFO);
    // The track position is where the thumb is during a drag. Either read answers 0 when
    // GetScrollInfo fails.
    if (bGetTrackPos) {
        if (GetScrollInfo(nBar, &si, SIF_TRACKPOS))
            return si.nTrackPos;
    } else if (GetScrollInfo(nBar, &si, SIF_POS)) {
        return si.nPos;
    }
    return 0;
}

BOOL CGridCtrl::SetScrollPos32(int nBar, int nPos, BOOL bRedraw)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_POS;
    si.nPos = nPos;
    return SetScrollInfo(nBar, &si, bRedraw);
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ScrollAlong(SB_HORZ, nSBCode);
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ScrollAlong(SB_VERT, nSBCode);
}

// The codes along the two axes share their values: SB_LINEDOWN is
// SB_LINERIGHT, SB_TOP is SB_LEFT, and so on.
void CGridCtrl::ScrollAlong(int nBar, UINT nSBCode)
{
    // The grid takes the focus when scrolled, and any title tip is hidden.
    if (CWnd::GetFocus() == nullptr || CWnd::GetFocus()->GetSafeHwnd() != m_hWnd)
        SetFocus();
    m_titleTip.Hide();

    const GridAxis& axis = nBar == SB_HORZ ? horzAxis : vertAxis;
    const int& nScrollMax = nBar == SB_HORZ ? m_nHScrollMax : m_nVScrollMax;
    const int scrollPos = GetScrollPos32(nBar);
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    const int nTopLeft = idTopLeft.*axis.pnIndex;
    CRect rect;
    GetClientRect(&rect);
    // These are references into rect, so the same steps set left and right for columns, or top and
    // bottom for rows.
    LONG& nearEdge = rect.*axis.pNear;
    LONG& farEdge = rect.*axis.pFar;
    auto fixedExtent = [&] { return (this->*axis.pFixedExtent)(); };
    auto cellExtent = [&](int n) { return (this->*axis.pCellExtent)(n); };
    // Moves the pixels of rect by d along the axis.
    auto scrollWindow = [&](int d) {
        if (nBar == SB_HORZ)
            ScrollWindow(d, 0, &rect);
        else
            ScrollWindow(0, d, &rect);
    };

    switch (nSBCode) {
    case SB_LINEDOWN:
        if (scrollPos < nScrollMax) {
            // One line is the extent of the top-left cell, which scrolls out of view.
            const int nScroll = cellExtent(nTopLeft);
            SetScrollPos32(nBar, scrollPos + nScroll);
            // If the bar did not move, for example at the end of its range, nothing is scrolled.
            if (GetScrollPos32(nBar) == scrollPos)
                break;
            // Only pixels past the fixed cells move, so the fixed cells stay in place, and only
            // the strip uncovered at the far edge is repainted. Example: fixed 25, cell 20, client
            // bottom 300: the area from 45 to 300 moves up by 20 and 280 to 300 is repainted.
            nearEdge = fixedExtent() + nScroll;
            scrollWindow(-nScroll);
            nearEdge = farEdge - nScroll;
            InvalidateRect(&rect);
        }
        break;
    case SB_LINEUP:
        // Nothing happens at position 0, or when the top-left cell is already the first non-fixed
        // one.
        if (scrollPos > 0 && nTopLeft > (this->*axis.pFixedCount)()) {
            // Scrolls by the extent of the cell before the top-left one, which comes into view.
            const int nScroll = cellExtent(nTopLeft - 1);
            SetScrollPos32(nBar, std::max(0, scrollPos - nScroll));
            // The area after the fixed cells moves toward the far edge, and the strip freed next
            // to them is repainted. Example: fixed 25 and cell 20 repaint 25 to 45.
            nearEdge = fixedExtent();
            scrollWindow(nScroll);
            farEdge = nearEdge + nScroll;
            InvalidateRect(&rect);
        }
        break;
    case SB_PAGEDOWN:
        if (scrollPos < nScrollMax) {
            nearEdge = fixedExtent();
            // A page is the visible non-fixed extent, clamped to the maximum here and to 0 below.
            // The non-fixed area is then repainted.
            SetScrollPos32(nBar, std::min(nScrollMax, scrollPos + static_cast<int>(farEdge - nearEdge)));
            InvalidateRect(&rect);
        }
        break;
    case SB_PAGEUP:
        if (scrollPos > 0) {
            nearEdge = fixedExtent();
            SetScrollPos32(nBar, std::max(0, scrollPos - static_cast<int>(farEdge - nearEdge)));
            InvalidateRect(&rect);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb's track position becomes the position. A repaint happens only when the
        // top-left cell changed, so movement within one cell redraws nothing.
        SetScrollPos32(nBar, GetScrollPos32(nBar, TRUE));
        if (GetTopleftNonFixedCell() != idTopLeft) {
            nearEdge = fixedExtent();
            InvalidateRect(&rect);
        }
        break;
    case SB_TOP:
        if (scrollPos > 0) {
            SetScrollPos32(nBar, 0);
            Invalidate();
        }
        break;
    case SB_BOTTOM:
        if (scrollPos < nScrollMax) {
            SetScrollPos32(nBar, nScrollMax);
            Invalidate();
        }
        break;
    default:
        break;
    }
}
