// Cell texts through the clipboard and by drag and drop: the selection as
// tab-separated rows, pasted text split on tabs, commas and line feeds.

#include "grid/GridCtrl.h"

#include <vector>

namespace {

// A line feed never reaches Tokenize, because PasteTextToGrid splits lines first. Consecutive
// delimiters count as one, so "a,,b" fills two cells, not three.
const char* const kPasteDelimiters = "\t,\n";

} // namespace

COleDataSource* CGridCtrl::CopyTextFromGrid()
{
    // Cells are walked over the bounding range of the selection. A cell in the range that is not
    // selected adds no text, but it still gets its tab, so columns stay aligned. An empty selected
    // cell becomes one space. For a 2×2 range with texts "a", "", "c", "d", the result is "a\t
    // \nc\td", with no final line feed.
    const CCellRange selection = GetSelectedCellRange();
    // With nothing selected the range is invalid, so cut, copy and drag all stop here.
    if (!IsValid(selection))
        return nullptr;

    CString strText;
    for (int row = selection.GetMinRow(); row <= selection.GetMaxRow(); ++row) {
        for (int col = selection.GetMinCol(); col <= selection.GetMaxCol(); ++col) {
            const CGridCell* pCell = GetCell(row, col);
            if (pCell && (pCell->state & GVIS_SELECTED))
                strText += pCell->strText.IsEmpty() ? CString(" ") : pCell->strText;
            if (col != selection.GetMaxCol())
                strText += "\t";
        }
        if (row != selection.GetMaxRow())
            strText += "\n";
    }

    auto* pSource = new COleDataSource;
    pSource->CacheGlobalData(CF_TEXT, strText);
    return pSource;
}

void CGridCtrl::CutSelectedText()
{
    if (!m_bEditable)
        return;
    // Emptying a cell takes it out of the selection map: walk a copy.
    const std::vector<CCellID> cells = CellsOf(m_selectedCells);
    for (const CCellID& cell : cells) {
        CGridCell* pCell = GetCell(cell.row, cell.col);
        // Cells that are missing or not editable keep their text and stay out of the
        // notifications.
        if (!pCell || !IsCellEditable(cell))
            continue;
        // Each emptied cell gets the same GVN_BEGINLABELEDIT / GVN_ENDLABELEDIT pair as a typed
        // edit, so the owner sees cuts like ordinary edits.
        SendMessageToParent(cell.row, cell.col, static_cast<int>(GVN_BEGINLABELEDIT));
        EmptyCell(pCell, cell.row, cell.col);
        SetModified(TRUE, cell.row, cell.col);
        SendMessageToParent(cell.row, cell.col, static_cast<int>(GVN_ENDLABELEDIT));
    }
    Invalidate();
}

BOOL CGridCtrl::PasteTextToGrid(CCellID cell, COleDataObject* pDataObject)
{
    // The target must be a valid, editable cell. Later cells the paste spreads into are only
    // checked for being inside the grid.
    if (!IsValid(cell) || !IsCellEditable(cell) || !pDataObject || !pDataObject->IsDataAvailable(CF_TEXT))
        return FALSE;
    CString strData;
    if (!pDataObject->GetGlobalData(CF_TEXT, strData))
        return FALSE;
    // The text ends at its first zero byte.
    CString strText(strData.GetString());

    // Each line goes one row down from cell and each field one column right. Pasting "1,2\n3" at
    // (2,1) writes 1 to (2,1), 2 to (2,2) and 3 to (3,1).
    for (int nLine = 0;; ++nLine) {
        const int nIndex = strText.Find('\n');
        const bool bMore = nIndex >= 0;
        CString strLine = bMore ? strText.Left(nIndex) : strText;
        if (bMore)
            strText = strText.Mid(nIndex + 1);
        // An empty line between others becomes one space. Tokenize then yields one field, which
        // trims to "" and blanks the first cell of that row. An empty last line, as left by a
        // final line feed, yields no field and writes nothing.
        if (strLine.IsEmpty() && bMore)
            strLine = " ";

        int nPos = 0;
        int nField = 0;
        for (CString strField = strLine.Tokenize(kPasteDelimiters, nPos); nPos != -1;
             strField = strLine.Tokenize(kPasteDelimiters, nPos), ++nField) {
            const int nRow = cell.row + nLine;
            const int nCol = cell.col + nField;
            // Fields past the grid's last row or column are dropped, not wrapped.
            if (!IsValid(nRow, nCol))
                continue;
            SendMessageToParent(nRow, nCol, static_cast<int>(GVN_BEGINLABELEDIT));
            // Trim also strips the carriage return left by CR-LF text.
            SetItemText(nRow, nCol, strField.Trim());
            SetModified(TRUE, nRow, nCol);
            SendMessageToParent(nRow, nCol, static_cast<int>(GVN_ENDLABELEDIT));
            // Pasted cells leave the selection. A move drag within this grid therefore does not
            // empty them in its later cut.
            SetItemState(nRow, nCol, GetItemState(nRow, nCol) & ~GVIS_SELECTED);
        }
        if (!bMore)
            break;
    }
    Invalidate();
    return TRUE;
}

void CGridCtrl::OnEditCut()
{
    if (!m_bEditable)
        return;
    // The text goes to the clipboard before the cells are emptied. When nothing is selected,
    // nothing is cut.
    COleDataSource* pSource = CopyTextFromGrid();
    if (!pSource)
        return;
    pSource->SetClipboard();
    CutSelectedText();
}

void CGridCtrl::OnEditCopy()
{
    if (COleDataSource* pSource = CopyTextFromGrid())
        pSource->SetClipboard();
}

void CGridCtrl::OnEditPaste()
{
    if (!m_bEditable)
        return;
    // Without a focus cell, the paste lands at the top-left non-fixed cell.
    CCellID cell = GetFocusCell();
    if (!IsValid(cell))
        cell = GetTopleftNonFixedCell();
    if (!IsValid(cell))
        return;
    COleDataObject obj;
    if (obj.AttachClipboard())
        PasteTextToGrid(cell, &obj);
}

void CGridCtrl::OnEditSelectAll()
{
    SelectAllCells();
}

void CGridCtrl::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    const CCellRange selection = GetSelectedCellRange();
    pCmdUI->Enable(selection.Count() > 0 && IsValid(selection));
}

void CGridCtrl::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    const CCellRange selection = GetSelectedCellRange();
    pCmdUI->Enable(m_bEditable && selection.Count() > 0 && IsValid(selection));
}

void CGridCtrl::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // Unlike OnEditPaste, the command is only enabled when there is an editable focus cell.
    const CCellID cell = GetFocusCell();
    COleDataObject obj;
    const BOOL bCanPaste = IsValid(cell) && IsCellEditable(cell) && obj.AttachClipboard() &&
                           obj.IsDataAvailable(CF_TEXT);
    pCmdUI->Enable(bCanPaste);
}

void CGridCtrl::OnUpdateEditSelectAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bEnableSelection);
}

// The message map reaches a derived grid's edit operations.
void CGridCtrl::OnEditCutCommand()
{
    OnEditCut();
}

void CGridCtrl::OnEditCopyCommand()
{
    OnEditCopy();
}

void CGridCtrl::OnEditPasteCommand()
{
    OnEditPaste();
}

void CGridCtrl::OnEditSelectAllCommand()
{
    OnEditSelectAll();
}

void CGridCtrl::OnBeginDrag()
{
    if (!m_bAllowDragAndDrop)
        return;
    COleDataSource* pSource = CopyTextFromGrid();
    if (!pSource)
        return;
    const CCellID topLeft = GetSelectedCellRange().GetTopLeft();
    SendMessageToParent(topLeft.row, topLeft.col, static_cast<int>(GVN_BEGINDRAG));
    m_nMouseMode = MOUSE_DRAGGING;
    // DoDragDrop returns only when the drag ends. A drop on this grid is therefore already pasted
    // by OnDrop when a move result empties the still-selected source cells.
    const DROPEFFECT dropEffect = pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    if (dropEffect & DROPEFFECT_MOVE)
        CutSelectedText();
    // The drag's data source is deleted here once the drag ends.
    delete pSource;
}

namespace {

DROPEFFECT CopyOrMove(DWORD dwKeyState)
{
    // Holding Ctrl copies; otherwise the drop moves.
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

} // namespace

DROPEFFECT CGridCtrl::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_bAllowDragAndDrop || !pDataObject || !pDataObject->IsDataAvailable(CF_TEXT))
        return DROPEFFECT_NONE;
    // The cell under the pointer is remembered, so OnDragOver, OnDragLeave and OnDrop work on the
    // same cell.
    m_idLastDragOverCell = GetCellFromPt(point, FALSE);
    if (!IsValid(m_idLastDragOverCell) || !IsCellEditable(m_idLastDragOverCell))
        return DROPEFFECT_NONE;
    SetItemState(m_idLastDragOverCell.row, m_idLastDragOverCell.col,
                 GetItemState(m_idLastDragOverCell.row, m_idLastDragOverCell.col) | GVIS_DROPHILITED);
    RedrawCell(m_idLastDragOverCell);
    return CopyOrMove(dwKeyState);
}

DROPEFFECT CGridCtrl::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Unlike OnDragEnter, this also refuses while the grid is not editable.
    if (!m_bAllowDragAndDrop || !m_bEditable || !pDataObject || !pDataObject->IsDataAvailable(CF_TEXT))
        return DROPEFFECT_NONE;
    const CCellID cell = GetCellFromPt(point, FALSE);
    // When the pointer leaves the cells, the highlight is cleared and the cell forgotten, so a
    // drop there is refused by OnDrop.
    if (!IsValid(cell)) {
        OnDragLeave();
        m_idLastDragOverCell = CCellID(-1, -1);
        return DROPEFFECT_NONE;
    }
    // A non-editable cell refuses the drop but keeps the previous cell highlighted and remembered.
    if (!IsCellEditable(cell))
        return DROPEFFECT_NONE;
    // The highlight moves only when the pointer changes cell, so repeated events over one cell
    // redraw nothing.
    if (cell != m_idLastDragOverCell) {
        if (IsValid(m_idLastDragOverCell)) {
            SetItemState(m_idLastDragOverCell.row, m_idLastDragOverCell.col,
                         GetItemState(m_idLastDragOverCell.row, m_idLastDragOverCell.col) & ~GVIS_DROPHILITED);
            RedrawCell(m_idLastDragOverCell);
        }
        m_idLastDragOverCell = cell;
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_DROPHILITED);
        RedrawCell(cell);
    }
    return CopyOrMove(dwKeyState);
}

void CGridCtrl::OnDragLeave()
{
    if (!IsValid(m_idLastDragOverCell))
        return;
    SetItemState(m_idLastDragOverCell.row, m_idLastDragOverCell.col,
                 GetItemState(m_idLastDragOverCell.row, m_idLastDragOverCell.col) & ~GVIS_DROPHILITED);
    RedrawCell(m_idLastDragOverCell);
}

BOOL CGridCtrl::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    (void)dropEffect;
    (void)point;
    // The drop lands at the last highlighted cell, not at point, and the requested effect is not
    // consulted.
    if (!m_bAllowDragAndDrop || !IsValid(m_idLastDragOverCell) || !IsCellEditable(m_idLastDragOverCell))
        return FALSE;
    m_nMouseMode = MOUSE_NOTHING;
    // The highlight is cleared before pasting, so the target cell is redrawn without it.
    OnDragLeave();
    return PasteTextToGrid(m_idLastDragOverCell, pDataObject);
}
