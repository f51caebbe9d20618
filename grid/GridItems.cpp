// Cell fields one by one or as a GridItem, cell states with the selection
// map, modified marks, deletion, sorting and searching.

#include "grid/GridCtrl.h"

#include <utility>

namespace {

// The fields but the text that the mask selects, from an item record to a
// cell or back: both name them alike.
template <class From, class To>
void copyMaskedFields(UINT mask, const From& from, To& to)
{
    // Each field is copied only when its bit is in the mask. A LOGFONT is copied whole.
    auto copyIf = [mask](UINT bit, auto& field, const auto& value) {
        if (mask & bit)
            field = value;
    };
    copyIf(GVIM_PARAM, to.lParam, from.lParam);
    copyIf(GVIM_IMAGE, to.iImage, from.iImage);
    copyIf(GVIM_STATE, to.state, from.state);
    copyIf(GVIM_FORMAT, to.nFormat, from.nFormat);
    copyIf(GVIM_BKCLR, to.crBkClr, from.crBkClr);
    copyIf(GVIM_FGCLR, to.crFgClr, from.crFgClr);
    copyIf(GVIM_FONT, to.lfFont, from.lfFont);
}

} // namespace

BOOL CGridCtrl::SetItem(const GridItem* pItem)
{
    CGridCell* pCell = pItem ? GetCell(pItem->row, pItem->col) : nullptr;
    if (!pCell)
        return FALSE;
    // The text is handled apart from the masked fields. Unlike SetItemText, this leaves
    // strTextCopy as it is and does not repaint.
    if (pItem->mask & GVIM_TEXT)
        pCell->strText = pItem->strText;
    copyMaskedFields(pItem->mask, *pItem, *pCell);
    return TRUE;
}

BOOL CGridCtrl::GetItem(GridItem* pItem)
{
    const CGridCell* pCell = pItem ? GetCell(pItem->row, pItem->col) : nullptr;
    if (!pCell)
        return FALSE;
    if (pItem->mask & GVIM_TEXT)
        pItem->strText = GetItemText(pItem->row, pItem->col);
    copyMaskedFields(pItem->mask, *pCell, *pItem);
    return TRUE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return FALSE;
    // A null text is stored as empty. The copy follows the text, so GetItemTextCopy matches it
    // until SetItemTextCopy changes the copy alone.
    pCell->strText = str ? str : "";
    pCell->strTextCopy = pCell->strText;
    // The repaint happens only when a window exists.
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

CString CGridCtrl::GetItemText(int nRow, int nCol)
{
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols)
        return CString();
    const CGridCell* pCell = GetCell(nRow, nCol);
    ASSERT(pCell);
    return pCell ? pCell->strText : CString();
}

BOOL CGridCtrl::SetItemTextCopy(int nRow, int nCol, LPCTSTR str)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return FALSE;
    pCell->strTextCopy = str ? str : "";
    return TRUE;
}

CString CGridCtrl::GetItemTextCopy(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->strTextCopy : CString();
}

namespace {

// A deleted row or column's size, and one fewer in the count (and in the
// fixed count when it was fixed).
void dropLine(CGridSizeArray& sizes, int& nCount, int& nFixedCount, int nIndex)
{
    // Example: with one fixed column, dropping index 0 leaves none fixed, while dropping index 3
    // keeps the fixed count. Callers check nIndex first.
    std::vector<UINT>& v = sizes.Edit();
    v.erase(v.begin() + nIndex);
    nCount--;
    if (nIndex < nFixedCount)
        nFixedCount--;
}

} // namespace

CGridCell* CGridCtrl::ItemCell(int nRow, int nCol) const
{
    CGridCell* pCell = GetCell(nRow, nCol);
    // ASSERT acts in debug builds only; a null is still returned, so callers check it.
    ASSERT(pCell);
    return pCell;
}

BOOL CGridCtrl::SetItemFont(int nRow, int nCol, const LOGFONT* lf)
{
    if (!lf)
        return FALSE;
    return SetCellField(nRow, nCol, &CGridCell::lfFont, *lf);
}

const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    // A missing cell gets the grid's default font instead of null.
    return pCell ? &pCell->lfFont : &m_logFont;
}

BOOL CGridCtrl::SetCell(int nRow, int nCol, CGridCell* pCell)
{
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols)
        return FALSE;
    CGridRow* pRow = m_rowData[static_cast<size_t>(nRow)];
    if (!pRow || nCol >= static_cast<int>(pRow->size()))
        return FALSE;
    (*pRow)[static_cast<size_t>(nCol)] = pCell;
    return TRUE;
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state)
{
    CGridCell* pCell = ItemCell(nRow, nCol);
    if (!pCell)
        return FALSE;
    DWORD key = GridCellKey(nRow, nCol);
    // m_selectedCells changes only when the cell's GVIS_SELECTED bit flips. Its key comes from
    // GridCellKey(row, col).
    if ((pCell->state & GVIS_SELECTED) && !(state & GVIS_SELECTED))
        m_selectedCells.RemoveKey(key);
    else if (!(pCell->state & GVIS_SELECTED) && (state & GVIS_SELECTED))
        m_selectedCells[key] = CCellID(nRow, nCol);
    // The whole state is replaced, so callers keep other bits by OR-ing them in, as SetModified
    // does.
    pCell->state = state;
    return TRUE;
}

void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol)
{
    // A row and column both above 0 name one cell. Otherwise the call sets the grid's own flag.
    if (nRow > 0 && nCol > 0) {
        UINT state = GetItemState(nRow, nCol);
        if (bModified) {
            SetItemState(nRow, nCol, state | GVIS_MODIFIED);
            m_bModified = TRUE;
        } else {
            // Clearing one cell leaves the grid flag as it is.
            SetItemState(nRow, nCol, state & ~GVIS_MODIFIED);
        }
    } else {
        m_bModified = bModified;
    }
    // Whenever the grid flag ends up FALSE, every cell's mark is cleared. Example:
    // SetModified(FALSE) clears all marks, and so does SetModified(FALSE, 2, 3) while the flag is
    // already FALSE.
    if (!m_bModified)
        for (int row = 0; row < m_nRows; ++row)
            for (int col = 0; col < m_nCols; ++col)
                if (CGridCell* pCell = GetCell(row, col))
                    pCell->state &= ~GVIS_MODIFIED;
}

BOOL CGridCtrl::GetModified(int nRow, int nCol) const
{
    if (nRow > 0 && nCol > 0)
        return (GetItemState(nRow, nCol) & GVIS_MODIFIED) == GVIS_MODIFIED;
    return m_bModified;
}

BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    return IsEditable() && !(GetItemState(nRow, nCol) & GVIS_READONLY);
}

BOOL CGridCtrl::IsCellFixed(int nRow, int nCol) const
{
    return nRow < GetFixedRowCount() || nCol < GetFixedColumnCount();
}

BOOL CGridCtrl::DeleteColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return FALSE;
    // The selection is reset before cells shift, since its keys hold row and column.
    ResetSelectedRange();
    for (int row = 0; row < GetRowCount(); ++row) {
        CGridRow* pRow = m_rowData[static_cast<size_t>(row)];
        if (!pRow)
            return FALSE;
        // Rows shorter than nColumn are left as they are.
        if (nColumn < static_cast<int>(pRow->size())) {
            DestroyCell((*pRow)[static_cast<size_t>(nColumn)], row, nColumn);
            pRow->erase(pRow->begin() + nColumn);
        }
    }
    dropLine(m_arColWidths, m_nCols, m_nFixedCols, nColumn);
    ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::DeleteRow(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return FALSE;
    CGridRow* pRow = m_rowData[static_cast<size_t>(nRow)];
    if (!pRow)
        return FALSE;
    ResetSelectedRange();
    // The cells are destroyed first, then the row object, then its slot.
    DestroyCells(*pRow, nRow);
    delete pRow;
    m_rowData.erase(m_rowData.begin() + nRow);
    dropLine(m_arRowHeights, m_nRows, m_nFixedRows, nRow);
    ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows()
{
    int nFixed = GetFixedRowCount();
    // Rows go from the bottom up, so each remaining index stays valid.
    for (int row = GetRowCount() - 1; row >= nFixed; --row)
        DeleteRow(row);
    return TRUE;
}

BOOL CGridCtrl::DeleteAllItems()
{
    ResetSelectedRange();
    m_arColWidths.Edit().clear();
    m_arRowHeights.Edit().clear();
    // Null rows are skipped. Afterwards the counts and the focus cell are reset and the scroll
    // bars are rebuilt for an empty grid.
    for (int row = 0; row < static_cast<int>(m_rowData.size()); ++row) {
        CGridRow* pRow = m_rowData[static_cast<size_t>(row)];
        if (!pRow)
            continue;
        DestroyCells(*pRow, row);
        delete pRow;
    }
    m_rowData.clear();
    m_idCurrentCell = CCellID(-1, -1);
    m_nRows = m_nFixedRows = m_nCols = m_nFixedCols = 0;
    ResetScrollBars();
    return TRUE;
}

void CGridCtrl::SwapRows(int nRow1, int nRow2)
{
    // Cell pointers are exchanged column by column, and the heights are swapped so each row keeps
    // its own. The selection map is not touched, and the public sorts reset the selection first.
    for (int col = 0; col < GetColumnCount(); ++col) {
        CGridCell* pCell = GetCell(nRow1, col);
        SetCell(nRow1, col, GetCell(nRow2, col));
        SetCell(nRow2, col, pCell);
    }
    std::vector<UINT>& heights = m_arRowHeights.Edit();
    std::swap(heights[static_cast<size_t>(nRow1)], heights[static_cast<size_t>(nRow2)]);
}

BOOL CGridCtrl::SortTextItems(int nCol, BOOL bAscending)
{
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    // A high of -1 sorts from the first non-fixed row to the last.
    return SortTextItems(nCol, bAscending, GetFixedRowCount(), -1);
}

BOOL CGridCtrl::SortTextItems(int nCol, BOOL bAscending, int low, int high)
{
    if (nCol >= GetColumnCount())
        return FALSE;
    // Rows are keyed by the column's text, and rows with equal texts are not swapped.
    return SortRows(
        low, high, bAscending, [&](int row) { return GetItemText(row, nCol); },
        [](const CString& a, const CString& b) { return a.Compare(b); },
        [](const CString& a, const CString& b) { return a != b; });
}

BOOL CGridCtrl::SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data)
{
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    return SortItems(pfnCompare, nCol, bAscending, data, GetFixedRowCount(), -1);
}

BOOL CGridCtrl::SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data, int low, int high)
{
    if (nCol >= GetColumnCount() || !pfnCompare)
        return FALSE;
    // Rows are keyed by the column's item data and ordered by the callback with data. A compare
    // result of 0 means no swap.
    return SortRows(
        low, high, bAscending, [&](int row) { return GetItemData(row, nCol); },
        [&](LPARAM a, LPARAM b) { return pfnCompare(a, b, data); },
        [&](LPARAM a, LPARAM b) { return pfnCompare(a, b, data) != 0; });
}

template <class Key, class Compare, class Differ>
BOOL CGridCtrl::SortRows(int low, int high, BOOL bAscending, const Key& key, const Compare& compare,
                         const Differ& differ)
{
    // A quicksort over rows low to high that swaps whole rows; a high of -1 means the last row.
    if (high == -1)
        high = GetRowCount() - 1;
    int lo = low;
    int hi = high;
    // With fewer than two rows there is nothing to sort, and the answer is FALSE.
    if (hi <= lo)
        return FALSE;

    // The pivot's key is copied before any swap, since swaps move the middle row. Example: keys B,
    // A, C in rows 1 to 3, ascending, give pivot A. lo stays at 1 (B) and hi drops to 2 (A). Rows
    // 1 and 2 swap to give A, B, C, and then rows 2 to 3 are sorted.
    const auto midItem = key((lo + hi) / 2);
    while (lo <= hi) {
        // Descending reverses both comparisons. lo never passes high and hi never passes low.
        while (lo < high && (bAscending ? compare(key(lo), midItem) < 0 : compare(key(lo), midItem) > 0))
            ++lo;
        while (hi > low && (bAscending ? compare(key(hi), midItem) > 0 : compare(key(hi), midItem) < 0))
            --hi;
        if (lo <= hi) {
            if (differ(key(lo), key(hi)))
                SwapRows(lo, hi);
            ++lo;
            --hi;
        }
    }
    if (low < hi)
        SortRows(low, hi, bAscending, key, compare, differ);
    if (lo < high)
        SortRows(lo, high, bAscending, key, compare, differ);
    return TRUE;
}

CCellID CGridCtrl::GetNextItem(const CCellID& cell, int nFlags) const
{
    // Only the state bits of nFlags are matched, and a cell matches when any of them is set.
    const int nStateFlags = nFlags & (GVNI_FOCUSED | GVNI_SELECTED | GVNI_DROPHILITED | GVNI_READONLY | GVNI_MODIFIED);
    auto matches = [&](int row, int col) { return (GetItemState(row, col) & static_cast<UINT>(nStateFlags)) != 0; };
    // A row of 0 or less starts the search at the first non-fixed row. The column starts after
    // cell.col, or at the first non-fixed column when cell.col is -1 or less.
    const int nFirstRow = cell.row <= 0 ? GetFixedRowCount() : cell.row;
    const int nFirstCol = cell.col + 1 <= 0 ? GetFixedColumnCount() : cell.col + 1;

    if ((nFlags & GVNI_BELOW) && (nFlags & GVNI_TOLEFT) && (nFlags & GVNI_TORIGHT)) {
        // With below, left and right together, the search covers the rest of the start row, then
        // every non-fixed column of each later row. Example: (-1, -1) with GVNI_SELECTED gives the
        // first selected non-fixed cell in reading order.
        for (int row = nFirstRow; row < GetRowCount(); ++row)
            for (int col = row == nFirstRow ? nFirstCol : GetFixedColumnCount(); col < GetColumnCount(); ++col)
                if (matches(row, col))
                    return CCellID(row, col);
    } else if ((nFlags & GVNI_BELOW) && (nFlags & GVNI_TORIGHT)) {
        // With below and right only, each row from nFirstRow is searched, but only from nFirstCol
        // on.
        for (int row = nFirstRow; row < GetRowCount(); ++row)
            for (int col = nFirstCol; col < GetColumnCount(); ++col)
                if (matches(row, col))
                    return CCellID(row, col);
    } else if (nFlags & GVNI_ABOVE) {
        // Single-direction searches stay in the cell's column or row and stop at the fixed cells
        // or at the grid's end.
        for (int row = cell.row - 1; row >= GetFixedRowCount(); --row)
            if (matches(row, cell.col))
                return CCellID(row, cell.col);
    } else if (nFlags & GVNI_BELOW) {
        for (int row = cell.row + 1; row < GetRowCount(); ++row)
            if (matches(row, cell.col))
                return CCellID(row, cell.col);
    } else if (nFlags & GVNI_TOLEFT) {
        for (int col = cell.col - 1; col >= GetFixedColumnCount(); --col)
            if (matches(cell.row, col))
                return CCellID(cell.row, col);
    } else if (nFlags & GVNI_TORIGHT) {
        for (int col = cell.col + 1; col < GetColumnCount(); ++col)
            if (matches(cell.row, col))
                return CCellID(cell.row, col);
    }
    return CCellID(-1, -1);
}
