// The focus cell, the selection and the keyboard: arrows, page keys, Home,
// End and Tab move the focus cell (Up, Down and Tab wrap), Delete empties
// it, a typed character opens the editor, and an edit ended with a moving
// key moves on.

#include "grid/GridCtrl.h"

#include "grid/InPlaceKeys.h"

#include <algorithm>
#include <vector>

namespace {

// Read-only and modified marks stay when a cell is marked selected, so
// selecting a cell never makes it editable.
constexpr UINT KEPT_STATE = GVIS_READONLY | GVIS_MODIFIED;

} // namespace

// Moves the focus to cell and returns the previous focus cell, or cell itself when it is already
// the focus. m_idCurrentCell is updated before either notification, so a parent handling
// GVN_SELCHANGING for the old cell already reads the new one. The old cell loses only its focused
// flag, while the new cell is marked, has its headers redrawn and then gets GVN_SELCHANGED.
CCellID CGridCtrl::SetFocusCell(CCellID cell)
{
    // An editable grid adds the focused flag and keeps every other flag. A non-editable grid
    // replaces the state with selected plus only the read-only and modified bits. For example,
    // GVIS_FOCUSED|GVIS_READONLY becomes GVIS_SELECTED|GVIS_READONLY.
    auto mark = [this](const CCellID& c) {
        const UINT state = GetItemState(c.row, c.col);
        SetItemState(c.row, c.col, m_bEditable ? (state | GVIS_FOCUSED) : (GVIS_SELECTED | (state & KEPT_STATE)));
        RedrawCell(c);
    };

    // Setting the same cell again sends no notification but marks and redraws it again. Passing
    // (-1,-1) as the other cell makes both its column headings and its row headings redraw.
    if (cell == m_idCurrentCell) {
        if (IsValid(cell)) {
            mark(cell);
            RedrawHeadersOf(cell, CCellID(-1, -1));
        }
        return cell;
    }

    const CCellID idPrev = m_idCurrentCell;
    m_idCurrentCell = cell;

    if (IsValid(idPrev)) {
        SendMessageToParent(idPrev.row, idPrev.col, static_cast<int>(GVN_SELCHANGING));
        SetItemState(idPrev.row, idPrev.col, GetItemState(idPrev.row, idPrev.col) & ~GVIS_FOCUSED);
        RedrawCell(idPrev);
        // Headings that the old cell shares with the new one are skipped here; the redraw for the
        // new cell at the next step covers them.
        RedrawHeadersOf(idPrev, cell);
    }
    if (IsValid(cell)) {
        mark(cell);
        RedrawHeadersOf(cell, idPrev);
        SendMessageToParent(cell.row, cell.col, static_cast<int>(GVN_SELCHANGED));
    }
    return idPrev;
}

// Redraws the fixed cells heading cell's column only when other is in a different column, and the
// fixed cells heading cell's row only when other is in a different row. A valid cell against
// (-1,-1) always gets both.
void CGridCtrl::RedrawHeadersOf(const CCellID& cell, const CCellID& other)
{
    if (cell.col != other.col)
        for (int row = 0; row < m_nFixedRows; ++row)
            RedrawCell(row, cell.col);
    if (cell.row != other.row)
        for (int col = 0; col < m_nFixedCols; ++col)
            RedrawCell(cell.row, col);
}

void CGridCtrl::SetSelectedRange(const CCellRange& range, BOOL bForceRepaint)
{
    SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(), bForceRepaint);
}

// First clears the selected flag on every cell in m_selectedCells. Then, unless single-row
// selection is on, it selects the cells in m_prevSelectedCells again. Last, it selects the
// requested rectangle. The bounds are inclusive.
void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint)
{
    if (!m_bEnableSelection)
        return;
    // With bForceRepaint and a window, cells are drawn at once through this DC, which is released
    // at the end. Otherwise their rectangles are only invalidated for the next paint.
    CDC* pDC = bForceRepaint && GetSafeHwnd() ? GetDC() : nullptr;
    auto redraw = [&](int row, int col) {
        if (bForceRepaint && pDC)
            RedrawCell(row, col, pDC);
        else
            InvalidateCellRect(CCellID(row, col));
    };
    auto inRange = [&](int row, int col) {
        return row >= nMinRow && row <= nMaxRow && col >= nMinCol && col <= nMaxCol;
    };

    // Deselecting shrinks the map: walk a copy of it.
    const std::vector<CCellID> selected = CellsOf(m_selectedCells);
    for (const CCellID& cell : selected) {
        if (!IsValid(cell))
            continue;
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GVIS_SELECTED);
        // A cell inside the new range is not redrawn here. Its selected bit was just cleared, so
        // the range loop below sets it again and redraws it once. For example, with (2,2) selected
        // and a new range of rows 1–3 and columns 1–3, the cell is redrawn only once, in that
        // loop.
        if (!inRange(cell.row, cell.col))
            redraw(cell.row, cell.col);
    }

    // These cells are kept from an earlier selection and are added back on top of the new range.
    if (!m_bSingleRowSelection) {
        const std::vector<CCellID> kept = CellsOf(m_prevSelectedCells);
        for (const CCellID& cell : kept) {
            if (!IsValid(cell))
                continue;
            SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_SELECTED);
            redraw(cell.row, cell.col);
        }
    }

    // Any negative bound, a maximum past the grid, or a minimum above its maximum selects nothing.
    // ResetSelectedRange relies on this with (-1,-1,-1,-1), which only clears the selection.
    if (nMinRow >= 0 && nMinCol >= 0 && nMaxRow >= 0 && nMaxCol >= 0 && nMaxRow < m_nRows && nMaxCol < m_nCols &&
        nMinRow <= nMaxRow && nMinCol <= nMaxCol)
        for (int row = nMinRow; row <= nMaxRow; ++row)
            for (int col = nMinCol; col <= nMaxCol; ++col) {
                const UINT state = GetItemState(row, col);
                // Skips cells that are already selected, such as those re-added from
                // m_prevSelectedCells, so none is redrawn twice.
                if (state & GVIS_SELECTED)
                    continue;
                SetItemState(row, col, state | GVIS_SELECTED);
                redraw(row, col);
            }

    if (pDC)
        ReleaseDC(pDC);
}

// Copies the map's values in the map's own iteration order; the keys are read and dropped.
std::vector<CCellID> CGridCtrl::CellsOf(const CMap<DWORD, DWORD, CCellID, const CCellID&>& cells)
{
    std::vector<CCellID> copy;
    for (POSITION pos = cells.GetStartPosition(); pos;) {
        DWORD key = 0;
        CCellID cell;
        cells.GetNextAssoc(pos, key, cell);
        copy.push_back(cell);
    }
    return copy;
}

// The minimums start at the row and column counts and the maximums at -1, so the first cell sets
// all four. For example, cells (2,3) and (4,1) give rows 2–4 and columns 1–3. An empty selection
// returns the inverted starting range, with minimums above maximums.
CCellRange CGridCtrl::GetSelectedCellRange() const
{
    CCellRange selection(GetRowCount(), GetColumnCount(), -1, -1);
    for (POSITION pos = m_selectedCells.GetStartPosition(); pos;) {
        DWORD key = 0;
        CCellID cell;
        m_selectedCells.GetNextAssoc(pos, key, cell);
        selection.SetMinRow(std::min(selection.GetMinRow(), cell.row));
        selection.SetMinCol(std::min(selection.GetMinCol(), cell.col));
        selection.SetMaxRow(std::max(selection.GetMaxRow(), cell.row));
        selection.SetMaxCol(std::max(selection.GetMaxCol(), cell.col));
    }
    return selection;
}

// Covers fixed cells too; a grid with no rows gives a maximum row of -1.
CCellRange CGridCtrl::GetCellRange() const
{
    return CCellRange(0, 0, GetRowCount() - 1, GetColumnCount() - 1);
}

void CGridCtrl::ResetSelectedRange()
{
    // An invalid range only clears the selected flags; the focus is then moved away separately.
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell(-1, -1);
}

void CGridCtrl::SelectAllCells()
{
    if (!m_bEnableSelection)
        return;
    // Only non-fixed cells are selected, from the first non-fixed row and column to the last.
    SetSelectedRange(m_nFixedRows, m_nFixedCols, GetRowCount() - 1, GetColumnCount() - 1);
}

void CGridCtrl::SelectColumns(CCellID currentCell)
{
    if (!m_bEnableSelection || currentCell.col < m_nFixedCols || !IsValid(currentCell))
        return;
    // Spans every column between the anchor in m_idSelectionStart and currentCell, over all
    // non-fixed rows. A cell in a fixed column is ignored.
    SetSelectedRange(GetFixedRowCount(), std::min(m_idSelectionStart.col, currentCell.col), GetRowCount() - 1,
                     std::max(m_idSelectionStart.col, currentCell.col));
}

void CGridCtrl::SelectRows(CCellID currentCell)
{
    if (!m_bEnableSelection || currentCell.row < m_nFixedRows || !IsValid(currentCell))
        return;
    // In list mode with single-row selection, only the current row is selected. Otherwise the rows
    // between the anchor and the current cell are selected, always across the non-fixed columns.
    if (GetListMode() && GetSingleRowSelection())
        SetSelectedRange(currentCell.row, GetFixedColumnCount(), currentCell.row, GetColumnCount() - 1);
    else
        SetSelectedRange(std::min(m_idSelectionStart.row, currentCell.row), GetFixedColumnCount(),
                         std::max(m_idSelectionStart.row, currentCell.row), GetColumnCount() - 1);
}

void CGridCtrl::SelectCells(CCellID currentCell)
{
    if (!m_bEnableSelection || currentCell.row < m_nFixedRows || currentCell.col < m_nFixedCols ||
        !IsValid(currentCell))
        return;
    // Selects the rectangle whose opposite corners are the anchor and the current cell.
    SetSelectedRange(std::min(m_idSelectionStart.row, currentCell.row),
                     std::min(m_idSelectionStart.col, currentCell.col),
                     std::max(m_idSelectionStart.row, currentCell.row),
                     std::max(m_idSelectionStart.col, currentCell.col));
}

void CGridCtrl::OnSelecting(const CCellID& currentCell)
{
    if (!m_bEnableSelection)
        return;
    // The mouse mode decides the shape. OnKeyDown sets it for a moment so keyboard moves select
    // through this same path, and any other mode selects nothing.
    switch (m_nMouseMode) {
    case MOUSE_SELECT_ALL:
        SelectAllCells();
        break;
    case MOUSE_SELECT_COL:
        SelectColumns(currentCell);
        break;
    case MOUSE_SELECT_ROW:
        SelectRows(currentCell);
        break;
    case MOUSE_SELECT_CELLS:
        SelectCells(currentCell);
        break;
    default:
        break;
    }
}

UINT CGridCtrl::OnGetDlgCode()
{
    UINT nCode = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Tab is claimed only while the grid handles it and Ctrl is up, so Ctrl+Tab goes to the
    // dialog.
    if (m_bHandleTabKey && !IsKeyDown(VK_CONTROL))
        nCode |= DLGC_WANTTAB;
    return nCode;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Without a valid focus cell, the key only goes to the default handler and nothing moves.
    if (!IsValid(m_idCurrentCell)) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    CCellID next = m_idCurrentCell;
    BOOL bChangeLine = FALSE;
    // Past one end of the rows to the other: the view jumps there, and the
    // further line step would scroll the new focus cell out of it again.
    BOOL bWrappedAround = FALSE;
    const int nLastRow = GetRowCount() - 1;
    const int nLastCol = GetColumnCount() - 1;

    // Shortcuts do not return. Ctrl+A, for example, then reaches the default case of the next
    // switch and leaves next unchanged.
    if (IsKeyDown(VK_CONTROL)) {
        switch (nChar) {
        case 'A': OnEditSelectAll(); break;
        case 'X': OnEditCut(); break;
        case 'C': OnEditCopy(); break;
        case 'V': OnEditPaste(); break;
        default: break;
        }
    }

    switch (nChar) {
    case VK_DELETE:
        // A read-only cell is left alone. Delete never moves the focus, so the method returns at
        // the unchanged-cell check.
        if (!(GetItemState(m_idCurrentCell.row, m_idCurrentCell.col) & GVIS_READONLY)) {
            SetItemText(m_idCurrentCell.row, m_idCurrentCell.col, "");
            SetModified(TRUE, m_idCurrentCell.row, m_idCurrentCell.col);
            SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, static_cast<int>(GVN_DELETEITEM));
            RedrawCell(m_idCurrentCell);
        }
        break;
    case VK_TAB:
        if (IsKeyDown(VK_SHIFT)) {
            // Shift+Tab moves left and, from the first non-fixed column, goes to the last column
            // of the row above. For example, with one fixed column, (3,1) goes to (2,last). At the
            // first non-fixed cell, it goes to the default handler and stays put.
            if (next.col > m_nFixedCols) {
                next.col--;
            } else if (next.col == m_nFixedCols && next.row > m_nFixedRows) {
                next.row--;
                next.col = nLastCol;
                bChangeLine = TRUE;
            } else {
                CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
            }
        } else {
            if (next.col < nLastCol) {
                next.col++;
            } else {
                // Past the last row: the first row below the headers.
                bWrappedAround = next.row == nLastRow;
                // For example, with 10 rows and 1 fixed row, Tab from (9,last) goes to (1,first
                // non-fixed column).
                next.row = bWrappedAround ? m_nFixedRows : next.row + 1;
                next.col = m_nFixedCols;
                bChangeLine = TRUE;
            }
            CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        }
        break;
    case VK_DOWN:
        // Down from the last row goes to the first non-fixed row, and Up from the first non-fixed
        // row goes to the last row. With rows 0–9 and one fixed row, Down at row 9 gives row 1.
        bWrappedAround = next.row >= nLastRow;
        next.row = bWrappedAround ? m_nFixedRows : next.row + 1;
        break;
    case VK_UP:
        bWrappedAround = next.row <= m_nFixedRows;
        next.row = bWrappedAround ? nLastRow : next.row - 1;
        break;
    case VK_RIGHT:
        // Left and Right stop at the ends and never enter the fixed columns.
        if (next.col < nLastCol)
            next.col++;
        break;
    case VK_LEFT:
        if (next.col > m_nFixedCols)
            next.col--;
        break;
    case VK_NEXT:
    case VK_PRIOR: {
        // The focus moves by as many rows as the page scroll actually moved the top-left non-fixed
        // cell. For example, if the top row goes from 5 to 25, the focus goes from 12 to 32,
        // capped at the last row. If the view did not move, the focus goes to the last row, or to
        // the first non-fixed row for Page Up.
        const CCellID idOldTopLeft = GetTopleftNonFixedCell();
        SendMessage(WM_VSCROLL, nChar == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0);
        const int increment = GetTopleftNonFixedCell().row - idOldTopLeft.row;
        if (nChar == VK_NEXT)
            next.row = increment ? std::min(next.row + increment, nLastRow) : nLastRow;
        else
            next.row = increment ? std::max(next.row + increment, m_nFixedRows) : m_nFixedRows;
        break;
    }
    case VK_HOME:
        // Home and End change only the row; the column is kept.
        SendMessage(WM_VSCROLL, SB_TOP, 0);
        next.row = m_nFixedRows;
        break;
    case VK_END:
        SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        next.row = nLastRow;
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        break;
    }

    // Keys that moved nothing, including those only passed to the default handler, end here.
    if (next == m_idCurrentCell)
        return;

    // Only when no mouse selection is in progress does the key reselect: the anchor becomes next,
    // so the new selection is that one cell, or its row in list mode. Clearing m_prevSelectedCells
    // keeps earlier cells from being re-added. m_idCurrentCell is assigned directly after clearing
    // the focus, so no GVN_SELCHANGED is sent from here.
    if (m_nMouseMode == MOUSE_NOTHING) {
        m_prevSelectedCells.RemoveAll();
        m_nMouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        m_idSelectionStart = next;
        SetFocusCell(-1, -1);
        m_idCurrentCell = next;
        // Clearing the focus drew the old headers raised, the column's too
        // when it stays: the new focus cell's headers are drawn sunken now,
        // not at the next full repaint.
        RedrawHeadersOf(next, CCellID(-1, -1));
        OnSelecting(next);
        // Restoring idle mode matters because OnChar opens the editor only in that mode.
        m_nMouseMode = MOUSE_NOTHING;
    }

    if (IsCellVisible(next))
        return;
    // After scrolling the cell into view, one more line step is taken in the key's direction.
    EnsureVisible(next);
    switch (nChar) {
    case VK_RIGHT:
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        break;
    case VK_LEFT:
        SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
        break;
    case VK_DOWN:
        if (!bWrappedAround)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        break;
    case VK_UP:
        if (!bWrappedAround)
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        break;
    case VK_TAB:
        if (IsKeyDown(VK_SHIFT)) {
            // When Shift+Tab goes to the row above, the view scrolls up a line and fully right, so
            // the last column shows. When Tab goes to the next row, the view scrolls down a line
            // unless it wrapped, and fully left.
            if (bChangeLine) {
                SendMessage(WM_VSCROLL, SB_LINEUP, 0);
                SetScrollPos32(SB_HORZ, m_nHScrollMax);
            } else {
                SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
            }
        } else if (bChangeLine) {
            if (!bWrappedAround)
                SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            SetScrollPos32(SB_HORZ, 0);
        } else {
            SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        }
        break;
    default:
        break;
    }
    Invalidate();
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A typed character opens the editor on the focus cell with that character. This does not
    // happen while Ctrl is held, during a mouse selection, or for a Tab the grid handles itself.
    // The default handler runs in every case.
    if (!IsKeyDown(VK_CONTROL) && m_nMouseMode == MOUSE_NOTHING && !(m_bHandleTabKey && nChar == VK_TAB))
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, nChar);
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}
