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

void CGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)nPos;
    (void)pScrollBar;
    if (CWnd::GetFocus() == nullptr || CWnd::GetFocus()->GetSafeHwnd() != m_hWnd)
        SetFocus();
    m_titleTip.Hide();

    const int scrollPos = GetScrollPos32(SB_HORZ);
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    CRect rect;
    GetClientRect(&rect);

    switch (nSBCode) {
    case SB_LINERIGHT:
        if (scrollPos < m_nHScrollMax) {
            const int xScroll = GetColumnWidth(idTopLeft.col);
            SetScrollPos32(SB_HORZ, scrollPos + xScroll);
            if (GetScrollPos32(SB_HORZ) == scrollPos)
                break;
            rect.left = GetFixedColumnWidth() + xScroll;
            ScrollWindow(-xScroll, 0, &rect);
            rect.left = rect.right - xScroll;
            InvalidateRect(&rect);
        }
        break;
    case SB_LINELEFT:
        if (scrollPos > 0 && idTopLeft.col > GetFixedColumnCount()) {
            const int xScroll = GetColumnWidth(idTopLeft.col - 1);
            SetScrollPos32(SB_HORZ, std::max(0, scrollPos - xScroll));
            rect.left = GetFixedColumnWidth();
            ScrollWindow(xScroll, 0, &rect);
            rect.right = rect.left + xScroll;
            InvalidateRect(&rect);
        }
        break;
    case SB_PAGERIGHT:
        if (scrollPos < m_nHScrollMax) {
            rect.left = GetFixedColumnWidth();
            SetScrollPos32(SB_HORZ, std::min(m_nHScrollMax, scrollPos + rect.Width()));
            InvalidateRect(&rect);
        }
        break;
    case SB_PAGELEFT:
        if (scrollPos > 0) {
            rect.left = GetFixedColumnWidth();
            SetScrollPos32(SB_HORZ, std::max(0, scrollPos - rect.Width()));
            InvalidateRect(&rect);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SetScrollPos32(SB_HORZ, GetScrollPos32(SB_HORZ, TRUE));
        if (GetTopleftNonFixedCell() != idTopLeft) {
            rect.left = GetFixedColumnWidth();
            InvalidateRect(&rect);
        }
        break;
    }
    case SB_LEFT:
        if (scrollPos > 0) {
            SetScrollPos32(SB_HORZ, 0);
            Invalidate();
        }
        break;
    case SB_RIGHT:
        if (scrollPos < m_nHScrollMax) {
            SetScrollPos32(SB_HORZ, m_nHScrollMax);
            Invalidate();
        }
        break;
    default:
        break;
    }
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)nPos;
    (void)pScrollBar;
    if (CWnd::GetFocus() == nullptr || CWnd::GetFocus()->GetSafeHwnd() != m_hWnd)
        SetFocus();
    m_titleTip.Hide();

    const int scrollPos = GetScrollPos32(SB_VERT);
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    CRect rect;
    GetClientRect(&rect);

    switch (nSBCode) {
    case SB_LINEDOWN:
        if (scrollPos < m_nVScrollMax) {
            const int yScroll = GetRowHeight(idTopLeft.row);
            SetScrollPos32(SB_VERT, scrollPos + yScroll);
            if (GetScrollPos32(SB_VERT) == scrollPos)
                break;
            rect.top = GetFixedRowHeight() + yScroll;
            ScrollWindow(0, -yScroll, &rect);
            rect.top = rect.bottom - yScroll;
            InvalidateRect(&rect);
        }
        break;
    case SB_LINEUP:
        if (scrollPos > 0 && idTopLeft.row > GetFixedRowCount()) {
            const int yScroll = GetRowHeight(idTopLeft.row - 1);
            SetScrollPos32(SB_VERT, std::max(0, scrollPos - yScroll));
            rect.top = GetFixedRowHeight();
            ScrollWindow(0, yScroll, &rect);
            rect.bottom = rect.top + yScroll;
            InvalidateRect(&rect);
        }
        break;
    case SB_PAGEDOWN:
        if (scrollPos < m_nVScrollMax) {
            rect.top = GetFixedRowHeight();
            SetScrollPos32(SB_VERT, std::min(m_nVScrollMax, scrollPos + rect.Height()));
            InvalidateRect(&rect);
        }
        break;
    case SB_PAGEUP:
        if (scrollPos > 0) {
            rect.top = GetFixedRowHeight();
            SetScrollPos32(SB_VERT, std::max(0, scrollPos - rect.Height()));
            InvalidateRect(&rect);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SetScrollPos32(SB_VERT, GetScrollPos32(SB_VERT, TRUE));
        if (GetTopleftNonFixedCell() != idTopLeft) {
            rect.top = GetFixedRowHeight();
            InvalidateRect(&rect);
        }
        break;
    }
    case SB_TOP:
        if (scrollPos > 0) {
            SetScrollPos32(SB_VERT, 0);
            Invalidate();
        }
        break;
    case SB_BOTTOM:
        if (scrollPos < m_nVScrollMax) {
            SetScrollPos32(SB_VERT, m_nVScrollMax);
            Invalidate();
        }
        break;
    default:
        break;
    }
}
