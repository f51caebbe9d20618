// Row heights and column widths, their sums, measuring, fitting to the
// contents or the window, and whether a cell is in view.

#include "grid/GridCtrl.h"

#include "platform/gui/ImageList.h"

#include <algorithm>

CCellRange CCellRange::Intersect(const CCellRange& rhs) const
{
    // Takes the larger minimums and the smaller maximums. For example, rows 1–5 and 4–9 give rows
    // 4–5, while disjoint rows 1–3 and 5–9 give the inverted range 5–3.
    return CCellRange(std::max(m_nMinRow, rhs.m_nMinRow), std::max(m_nMinCol, rhs.m_nMinCol),
                      std::min(m_nMaxRow, rhs.m_nMaxRow), std::min(m_nMaxCol, rhs.m_nMaxCol));
}

int CGridCtrl::GetRowHeight(int nRow) const
{
    ASSERT(nRow >= 0 && nRow < m_nRows);
    // An out-of-range row asserts in debug builds and returns -1 in any build.
    if (nRow < 0 || nRow >= m_nRows)
        return -1;
    return static_cast<int>(m_arRowHeights[static_cast<size_t>(nRow)]);
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    ASSERT(nCol >= 0 && nCol < m_nCols);
    if (nCol < 0 || nCol >= m_nCols)
        return -1;
    return static_cast<int>(m_arColWidths[static_cast<size_t>(nCol)]);
}

BOOL CGridCtrl::SetRowHeight(int nRow, int height)
{
    ASSERT(nRow >= 0 && nRow < m_nRows && height >= 0);
    if (nRow < 0 || nRow >= m_nRows || height < 0)
        return FALSE;
    // Edit() marks the running sums stale. Unlike AutoSizeRow, this neither resets the scroll bars
    // nor redraws.
    m_arRowHeights.Edit()[static_cast<size_t>(nRow)] = static_cast<UINT>(height);
    return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int width)
{
    ASSERT(nCol >= 0 && nCol < m_nCols && width >= 0);
    if (nCol < 0 || nCol >= m_nCols || width < 0)
        return FALSE;
    m_arColWidths.Edit()[static_cast<size_t>(nCol)] = static_cast<UINT>(width);
    return TRUE;
}

int CGridCtrl::GetFixedRowHeight() const
{
    int nHeight = 0;
    // Adds the heights of the fixed rows, which sit at the top from row 0.
    for (int i = 0; i < m_nFixedRows; ++i)
        nHeight += GetRowHeight(i);
    return nHeight;
}

int CGridCtrl::GetFixedColumnWidth() const
{
    int nWidth = 0;
    for (int i = 0; i < m_nFixedCols; ++i)
        nWidth += GetColumnWidth(i);
    return nWidth;
}

long CGridCtrl::GetVirtualWidth() const
{
    // The start of the entry one past the end is the sum of all widths, fixed columns included. It
    // is rebuilt from the running sums after any edit.
    return m_arColWidths.StartOf(m_arColWidths.size());
}

long CGridCtrl::GetVirtualHeight() const
{
    return m_arRowHeights.StartOf(m_arRowHeights.size());
}

CSize CGridCtrl::GetTextExtent(int nRow, int nCol, CDC* pDC)
{
    if (!pDC)
        return CSize(0, 0);
    LOGFONT lf = *GetItemFont(nRow, nCol);
    // Headers are measured bold although they are drawn in their own font.
    if (nRow < m_nFixedRows || nCol < m_nFixedCols)
        lf.lfWeight = 600;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    CSize size = pDC->GetTextExtent(GetItemText(nRow, nCol));
    pDC->SelectObject(pOldFont);

    // The text is padded by four margins across and two down. The image is then added to the
    // width, and only the taller of the two counts for the height. For example, text of 50×13 with
    // a margin of 2 and a 16×16 image gives 74×17.
    size.cx += 4 * m_nMargin;
    size.cy += 2 * m_nMargin;

    CSize imageSize(0, 0);
    const int iImage = GetItemImage(nRow, nCol);
    IMAGEINFO info{};
    if (m_pImageList && iImage >= 0 && m_pImageList->GetImageInfo(iImage, &info))
        imageSize = CSize(info.rcImage.right - info.rcImage.left + 1, info.rcImage.bottom - info.rcImage.top + 1);
    return CSize(size.cx + imageSize.cx, std::max(size.cy, imageSize.cy));
}

CSize CGridCtrl::GetTextExtent(LPCTSTR str, BOOL bBold)
{
    // Measures with the window's own DC, so it returns (0,0) without a window.
    if (!GetSafeHwnd())
        return CSize(0, 0);
    CDC* pDC = GetDC();
    if (!pDC)
        return CSize(0, 0);
    CFont boldFont;
    CFont* pOldFont = nullptr;
    if (bBold) {
        LOGFONT lf = m_logFont;
        lf.lfWeight = 600;
        boldFont.CreateFontIndirect(&lf);
        pOldFont = pDC->SelectObject(&boldFont);
    } else if (m_font.GetSafeHandle()) {
        pOldFont = pDC->SelectObject(&m_font);
    }
    CSize size = pDC->GetTextExtent(CString(str ? str : ""));
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    ReleaseDC(pDC);
    return CSize(size.cx + 2 * m_nMargin, size.cy + 2 * m_nMargin);
}

BOOL CGridCtrl::AutoSizeColumn(int nCol)
{
    ASSERT(nCol >= 0 && nCol < m_nCols);
    if (nCol < 0 || nCol >= m_nCols)
        return FALSE;
    // Measuring needs the window's DC; without a window, nothing changes and FALSE is returned.
    CDC* pDC = GetSafeHwnd() ? GetDC() : nullptr;
    if (!pDC)
        return FALSE;
    int width = 0;
    // The widest cell over all rows, fixed ones included, becomes the width, so a column can
    // shrink. The scroll bars are reset but nothing is invalidated.
    for (int row = 0; row < m_nRows; ++row)
        width = std::max(width, static_cast<int>(GetTextExtent(row, nCol, pDC).cx));
    m_arColWidths.Edit()[static_cast<size_t>(nCol)] = static_cast<UINT>(width);
    ReleaseDC(pDC);
    ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRow(int nRow)
{
    ASSERT(nRow >= 0 && nRow < m_nRows);
    if (nRow < 0 || nRow >= m_nRows)
        return FALSE;
    CDC* pDC = GetSafeHwnd() ? GetDC() : nullptr;
    if (!pDC)
        return FALSE;
    int height = 0;
    // The tallest cell over all columns, fixed ones included, becomes the height.
    for (int col = 0; col < m_nCols; ++col)
        height = std::max(height, static_cast<int>(GetTextExtent(nRow, col, pDC).cy));
    m_arRowHeights.Edit()[static_cast<size_t>(nRow)] = static_cast<UINT>(height);
    ReleaseDC(pDC);
    ResetScrollBars();
    return TRUE;
}

void CGridCtrl::AutoSizeColumns()
{
    // Each call gets and releases its own DC.
    for (int col = 0; col < GetColumnCount(); ++col)
        AutoSizeColumn(col);
}

void CGridCtrl::AutoSizeRows()
{
    for (int row = 0; row < GetRowCount(); ++row)
        AutoSizeRow(row);
}

void CGridCtrl::AutoSize()
{
    // One DC and one pass over every cell set all widths and heights at once. Both arrays are
    // zeroed first, so sizes can also shrink.
    CDC* pDC = GetSafeHwnd() ? GetDC() : nullptr;
    if (!pDC)
        return;
    std::vector<UINT>& widths = m_arColWidths.Edit();
    std::vector<UINT>& heights = m_arRowHeights.Edit();
    std::fill(widths.begin(), widths.end(), 0u);
    std::fill(heights.begin(), heights.end(), 0u);
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col) {
            CSize size = GetTextExtent(row, col, pDC);
            UINT& width = widths[static_cast<size_t>(col)];
            UINT& height = heights[static_cast<size_t>(row)];
            width = std::max(width, static_cast<UINT>(size.cx));
            height = std::max(height, static_cast<UINT>(size.cy));
        }
    ReleaseDC(pDC);
    if (m_bAllowDraw) {
        ResetScrollBars();
        Invalidate();
    }
}

namespace {

// Spreads the difference over the sizes, the remainder one pixel at a time
// to the first ones; no size goes below 0.
void spreadDifference(std::vector<UINT>& sizes, long nDifference)
{
    // The difference is shared evenly, with the remainder going to the first entries. For example,
    // 3 sizes and +10 give +4, +3, +3, and −10 gives −4, −3, −3, since division truncates toward
    // zero. The count must be nonzero; both callers return early on an empty grid.
    const long nCount = static_cast<long>(sizes.size());
    const long nAdjustment = nDifference / nCount;
    const long nLeftOver = (nDifference > 0 ? nDifference : -nDifference) % nCount;
    for (long i = 0; i < nCount; ++i) {
        long size = static_cast<long>(sizes[static_cast<size_t>(i)]) + nAdjustment;
        if (i < nLeftOver)
            size += nDifference > 0 ? 1 : -1;
        sizes[static_cast<size_t>(i)] = static_cast<UINT>(std::max(0L, size));
    }
}

} // namespace

void CGridCtrl::ExpandColumnsToFit()
{
    if (GetColumnCount() <= 0)
        return;
    CRect rect;
    GetClientRect(&rect);
    // The gap between the client width and the total width, fixed columns included, is spread over
    // every column. A grid wider than the window therefore narrows.
    spreadDifference(m_arColWidths.Edit(), rect.Width() - GetVirtualWidth());
    if (m_bAllowDraw)
        Invalidate();
}

void CGridCtrl::ExpandRowsToFit()
{
    if (GetRowCount() <= 0)
        return;
    CRect rect;
    GetClientRect(&rect);
    spreadDifference(m_arRowHeights.Edit(), rect.Height() - GetVirtualHeight());
    if (m_bAllowDraw)
        Invalidate();
}

void CGridCtrl::ExpandToFit()
{
    // Each pass reads the client rectangle again, so the second column pass uses the client width
    // as it stands after the rows were fitted.
    ExpandColumnsToFit();
    ExpandRowsToFit();
    ExpandColumnsToFit();
}

BOOL CGridCtrl::IsCellVisible(int nRow, int nCol) const
{
    if (!::IsWindow(m_hWnd))
        return FALSE;
    CCellID idTopLeft;
    // A non-fixed row or column before the top-left non-fixed cell is scrolled off. A fully fixed
    // cell never needs the top-left cell.
    if (nCol >= GetFixedColumnCount() || nRow >= GetFixedRowCount()) {
        idTopLeft = GetTopleftNonFixedCell();
        if (nCol >= GetFixedColumnCount() && nCol < idTopLeft.col)
            return FALSE;
        if (nRow >= GetFixedRowCount() && nRow < idTopLeft.row)
            return FALSE;
    }
    CRect rect;
    GetClientRect(&rect);

    const bool bFixedCol = nCol < GetFixedColumnCount();
    int x = bFixedCol ? 0 : GetFixedColumnWidth();
    // A cell counts as visible when its start lies inside the client area, even if it runs past
    // the edge. For example, with a fixed width of 20, a client right edge of 100 and two 40-pixel
    // columns from the top-left cell, the second starts at 60 and is visible; a third would start
    // at 100 and is not.
    for (int i = bFixedCol ? 0 : idTopLeft.col; i <= nCol; ++i) {
        if (x >= rect.right)
            return FALSE;
        x += GetColumnWidth(i);
    }
    const bool bFixedRow = nRow < GetFixedRowCount();
    int y = bFixedRow ? 0 : GetFixedRowHeight();
    for (int i = bFixedRow ? 0 : idTopLeft.row; i <= nRow; ++i) {
        if (y >= rect.bottom)
            return FALSE;
        y += GetRowHeight(i);
    }
    return TRUE;
}

void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    CCellRange visibleCells = GetVisibleNonFixedCellRange();
    // Positive values count the columns or rows the cell lies beyond the visible non-fixed range.
    // For example, with visible rows 5–20, row 23 sends three line-downs.
    int right = nCol - visibleCells.GetMaxCol();
    int left = visibleCells.GetMinCol() - nCol;
    int down = nRow - visibleCells.GetMaxRow();
    int up = visibleCells.GetMinRow() - nRow;

    for (; right > 0; --right)
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    for (; left > 0; --left)
        SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    for (; down > 0; --down)
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    for (; up > 0; --up)
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);

    CRect rectCell, rectWindow;
    GetCellRect(nRow, nCol, &rectCell);
    GetClientRect(&rectWindow);
    // A cell that still crosses the right or bottom edge of the client area gets one more line
    // step.
    if (rectCell.right > rectWindow.right)
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    if (rectCell.bottom > rectWindow.bottom)
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
}

BOOL CGridCtrl::InvalidateCellRect(const CCellID& cell)
{
    if (!::IsWindow(m_hWnd) || !m_bAllowDraw)
        return FALSE;
    ASSERT(IsValid(cell));
    if (!IsCellVisible(cell.row, cell.col))
        return FALSE;
    CRect rect;
    if (!GetCellRect(cell, &rect))
        return FALSE;
    // InvalidateRect leaves out the right and bottom edges, so the rectangle grows by one pixel to
    // take them in.
    rect.right++;
    rect.bottom++;
    InvalidateRect(&rect, TRUE);
    return TRUE;
}

BOOL CGridCtrl::InvalidateCellRect(const CCellRange& cellRange)
{
    ASSERT(IsValid(cellRange));
    if (!::IsWindow(m_hWnd) || !m_bAllowDraw)
        return FALSE;
    // Only the visible non-fixed part of the range is invalidated. A range with no visible cells
    // gives an inverted intersection, which is handed to GetCellRangeRect as it is.
    CCellRange visibleCellRange = GetVisibleNonFixedCellRange().Intersect(cellRange);
    CRect rect;
    if (!GetCellRangeRect(&visibleCellRange, &rect))
        return FALSE;
    rect.right++;
    rect.bottom++;
    InvalidateRect(&rect, TRUE);
    return TRUE;
}
