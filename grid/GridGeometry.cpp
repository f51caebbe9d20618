// Cells to client coordinates and back, the scroll ranges and the scroll
// messages. Scroll positions are pixel offsets into the non-fixed area.

#include "grid/GridCtrl.h"

#include "platform/gui/ImageList.h"

#include <algorithm>
#include <climits>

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

    int bottom = GetFixedRowHeight();
    int i = idTopLeft.row;
    for (; i < GetRowCount(); ++i) {
        bottom += GetRowHeight(i);
        if (bottom >= rect.bottom) {
            bottom = rect.bottom;
            break;
        }
    }
    const int maxVisibleRow = std::min(i, GetRowCount() - 1);

    int right = GetFixedColumnWidth();
    i = idTopLeft.col;
    for (; i < GetColumnCount(); ++i) {
        right += GetColumnWidth(i);
        if (right >= rect.right) {
            right = rect.right;
            break;
        }
    }
    const int maxVisibleCol = std::min(i, GetColumnCount() - 1);

    if (pRect) {
        pRect->left = pRect->top = 0;
        pRect->right = right;
        pRect->bottom = bottom;
    }
    return CCellRange(idTopLeft.row, idTopLeft.col, maxVisibleRow, maxVisibleCol);
}

CCellRange CGridCtrl::GetUnobstructedNonFixedCellRange() const
{
    CRect rect;
    GetClientRect(&rect);
    const CCellID idTopLeft = GetTopleftNonFixedCell();

    int bottom = GetFixedRowHeight();
    int i = idTopLeft.row;
    for (; i < GetRowCount(); ++i) {
        bottom += GetRowHeight(i);
        if (bottom >= rect.bottom)
            break;
    }
    int maxVisibleRow = std::min(i, GetRowCount() - 1);
    if (maxVisibleRow > 0 && bottom > rect.bottom)
        maxVisibleRow--;

    int right = GetFixedColumnWidth();
    i = idTopLeft.col;
    for (; i < GetColumnCount(); ++i) {
        right += GetColumnWidth(i);
        if (right >= rect.right)
            break;
    }
    int maxVisibleCol = std::min(i, GetColumnCount() - 1);
    if (maxVisibleCol > 0 && right > rect.right)
        maxVisibleCol--;

    return CCellRange(idTopLeft.row, idTopLeft.col, maxVisibleRow, maxVisibleCol);
}

namespace {

// The index whose accumulated sizes from nFirst (starting at nStart) first
// pass nPos, nLast + 1 when none does.
template <class SizeOf>
int indexAt(int nPos, int nStart, int nFirst, int nLast, SizeOf sizeOf)
{
    int pos = nStart;
    int i = nFirst;
    for (; i <= nLast; ++i) {
        pos += sizeOf(i);
        if (pos > nPos)
            break;
    }
    return i;
}

} // namespace

CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck) const
{
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    CCellID cellID;
    auto width = [this](int i) { return GetColumnWidth(i); };
    auto height = [this](int i) { return GetRowHeight(i); };

    const int fixedColWidth = GetFixedColumnWidth();
    if (point.x < 0 || (!bAllowFixedCellCheck && point.x < fixedColWidth)) {
        cellID.col = -1;
    } else if (point.x < fixedColWidth) {
        cellID.col = indexAt(point.x, 0, 0, m_nFixedCols - 1, width);
    } else {
        const int col = indexAt(point.x, fixedColWidth, idTopLeft.col, GetColumnCount() - 1, width);
        cellID.col = col >= GetColumnCount() ? -1 : col;
    }

    const int fixedRowHeight = GetFixedRowHeight();
    if (point.y < 0 || (!bAllowFixedCellCheck && point.y < fixedRowHeight)) {
        cellID.row = -1;
    } else if (point.y < fixedRowHeight) {
        cellID.row = indexAt(point.y, 0, 0, m_nFixedRows - 1, height);
    } else {
        const int row = indexAt(point.y, fixedRowHeight, idTopLeft.row, GetRowCount() - 1, height);
        cellID.row = row >= GetRowCount() ? -1 : row;
    }
    return cellID;
}

BOOL CGridCtrl::GetCellOrigin(int nRow, int nCol, LPPOINT p) const
{
    if (!IsValid(nRow, nCol) || !p)
        return FALSE;
    CCellID idTopLeft;
    if (nCol >= m_nFixedCols || nRow >= m_nFixedRows)
        idTopLeft = GetTopleftNonFixedCell();
    if ((nRow >= m_nFixedRows && nRow < idTopLeft.row) || (nCol >= m_nFixedCols && nCol < idTopLeft.col))
        return FALSE;

    // Fixed cells from the edge; others after the fixed ones, from the
    // top-left cell on.
    auto origin = [](const CGridSizeArray& sizes, int n, int nFixed, int nTopLeft) {
        if (n < nFixed)
            return sizes.StartOf(static_cast<size_t>(n));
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
    pRect->right = cellOrigin.x + GetColumnWidth(nCol) - 1;
    pRect->bottom = cellOrigin.y + GetRowHeight(nRow) - 1;
    return TRUE;
}

BOOL CGridCtrl::GetTextRect(int nRow, int nCol, LPRECT pRect)
{
    GridItem item;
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
    if (point.x >= GetFixedColumnWidth())
        return FALSE;
    const CCellID idCurrentCell = GetCellFromPt(point);
    CPoint start;
    if (!GetCellOrigin(idCurrentCell, &start))
        return FALSE;
    const int endy = start.y + GetRowHeight(idCurrentCell.row);
    return (point.y - start.y <= m_nResizeCaptureRange && idCurrentCell.row != 0) ||
           endy - point.y <= m_nResizeCaptureRange;
}

BOOL CGridCtrl::IsOnColumnDivider(CPoint point) const
{
    if (point.y >= GetFixedRowHeight())
        return FALSE;
    const CCellID idCurrentCell = GetCellFromPt(point);
    CPoint start;
    if (!GetCellOrigin(idCurrentCell, &start))
        return FALSE;
    const int endx = start.x + GetColumnWidth(idCurrentCell.col);
    return (point.x - start.x <= m_nResizeCaptureRange && idCurrentCell.col != 0) ||
           endx - point.x <= m_nResizeCaptureRange;
}

void CGridCtrl::ResetScrollBars()
{
    if (!m_bAllowDraw || !::IsWindow(m_hWnd))
        return;
    CRect rect;
    GetClientRect(&rect);
    rect.left += GetFixedColumnWidth();
    rect.top += GetFixedRowHeight();
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return;

    const CRect visibleRect(GetFixedColumnWidth(), GetFixedRowHeight(), rect.right, rect.bottom);
    const CRect virtualRect(GetFixedColumnWidth(), GetFixedRowHeight(), static_cast<int>(GetVirtualWidth()),
                            static_cast<int>(GetVirtualHeight()));
    if (!IsValid(GetUnobstructedNonFixedCellRange()))
        return;

    SCROLLINFO si{};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_PAGE;
    si.nPage = static_cast<UINT>(visibleRect.Width());
    SetScrollInfo(SB_HORZ, &si, FALSE);
    si.nPage = static_cast<UINT>(visibleRect.Height());
    SetScrollInfo(SB_VERT, &si, FALSE);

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

namespace {

// What a scroll along one axis reads and moves: the top-left cell's index
// along it, the fixed cells' count and extent, a cell's extent, and the
// near and far edges of a rectangle along it.
struct ScrollAxis {
    int CCellID::*pnIndex;
    int (CGridCtrl::*pFixedCount)() const;
    int (CGridCtrl::*pFixedExtent)() const;
    int (CGridCtrl::*pCellExtent)(int) const;
    LONG RECT::*pNear;
    LONG RECT::*pFar;
};

constexpr ScrollAxis horzAxis{&CCellID::col, &CGridCtrl::GetFixedColumnCount, &CGridCtrl::GetFixedColumnWidth,
                              &CGridCtrl::GetColumnWidth, &RECT::left, &RECT::right};
constexpr ScrollAxis vertAxis{&CCellID::row, &CGridCtrl::GetFixedRowCount, &CGridCtrl::GetFixedRowHeight,
                              &CGridCtrl::GetRowHeight, &RECT::top, &RECT::bottom};

} // namespace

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
    if (CWnd::GetFocus() == nullptr || CWnd::GetFocus()->GetSafeHwnd() != m_hWnd)
        SetFocus();
    m_titleTip.Hide();

    const ScrollAxis& axis = nBar == SB_HORZ ? horzAxis : vertAxis;
    const int& nScrollMax = nBar == SB_HORZ ? m_nHScrollMax : m_nVScrollMax;
    const int scrollPos = GetScrollPos32(nBar);
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    const int nTopLeft = idTopLeft.*axis.pnIndex;
    CRect rect;
    GetClientRect(&rect);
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
            const int nScroll = cellExtent(nTopLeft);
            SetScrollPos32(nBar, scrollPos + nScroll);
            if (GetScrollPos32(nBar) == scrollPos)
                break;
            nearEdge = fixedExtent() + nScroll;
            scrollWindow(-nScroll);
            nearEdge = farEdge - nScroll;
            InvalidateRect(&rect);
        }
        break;
    case SB_LINEUP:
        if (scrollPos > 0 && nTopLeft > (this->*axis.pFixedCount)()) {
            const int nScroll = cellExtent(nTopLeft - 1);
            SetScrollPos32(nBar, std::max(0, scrollPos - nScroll));
            nearEdge = fixedExtent();
            scrollWindow(nScroll);
            farEdge = nearEdge + nScroll;
            InvalidateRect(&rect);
        }
        break;
    case SB_PAGEDOWN:
        if (scrollPos < nScrollMax) {
            nearEdge = fixedExtent();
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
