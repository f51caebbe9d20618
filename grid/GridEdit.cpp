// Editing a cell in place: starting an editor, storing what it reports,
// moving on after an edit ended with a moving key.

#include "grid/GridCtrl.h"
#include "grid/InPlaceEdit.h"
#include "grid/InPlaceKeys.h"

// The grid scrolls to the cell before checking it, so the visibility test fails only when
// EnsureVisible could not bring the cell into view. The parent's answer to GVN_BEGINLABELEDIT is
// ignored.
void CGridCtrl::OnEditCell(int nRow, int nCol, UINT nChar)
{
    EnsureVisible(nRow, nCol);
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol) || !IsCellVisible(nRow, nCol))
        return;
    CRect rect;
    if (!GetCellRect(nRow, nCol, &rect))
        return;

    SendMessageToParent(nRow, nCol, static_cast<int>(GVN_BEGINLABELEDIT));
    GridItem item;
    item.mask = GVIM_TEXT | GVIM_FORMAT;
    item.row = nRow;
    item.col = nCol;
    if (!GetItem(&item))
        return;

    // DT_RIGHT wins over DT_CENTER; a format with neither keeps left alignment.
    DWORD dwStyle = ES_LEFT;
    if (item.nFormat & DT_RIGHT)
        dwStyle = ES_RIGHT;
    else if (item.nFormat & DT_CENTER)
        dwStyle = ES_CENTER;
    // nChar, the key that started the edit, is handed on to the editor.
    CreateInPlaceEditControl(rect, dwStyle, IDC_INPLACE_CONTROL, nRow, nCol, item.strText, static_cast<int>(nChar));
}

void CGridCtrl::CreateInPlaceEditControl(CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText,
                                         int nChar)
{
    // The editor deletes itself with its window.
    new CInPlaceEdit(this, rect, dwStyle, nID, nRow, nCol, szText, static_cast<UINT>(nChar));
}

void CGridCtrl::OnEndEditCell(int nRow, int nCol, CString str)
{
    // Unchanged text neither sets the cell nor marks it modified.
    if (GetItemText(nRow, nCol) == str)
        return;
    // A grid that refuses the text leaves the cell unmarked.
    if (SetItemText(nRow, nCol, str))
        SetModified(TRUE, nRow, nCol);
}

// The editor's end notification carries the row, column and final text. Its lParam holds the key
// that ended the edit.
void CGridCtrl::OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Returns without doing anything when the grid no longer has a live window.
    if (!::IsWindow(GetSafeHwnd()))
        return;
    const GridItem& item = reinterpret_cast<GridDispInfo*>(pNMHDR)->item;
    const int nRow = item.row;
    const int nCol = item.col;
    const UINT nEndKey = static_cast<UINT>(item.lParam);
    OnEndEditCell(nRow, nCol, item.strText);
    // Only a cell still inside the grid is invalidated; the parent is notified either way.
    if (IsValid(nRow, nCol))
        InvalidateCellRect(CCellID(nRow, nCol));
    SendMessageToParent(nRow, nCol, static_cast<int>(GVN_ENDLABELEDIT));

    // For Tab or a move key, the key is replayed through OnKeyDown to move the focus cell. Editing
    // then restarts at whatever m_idCurrentCell now is, with the same key passed on as nChar.
    if (nEndKey == VK_TAB || IsCellMoveKey(nEndKey)) {
        OnKeyDown(nEndKey, 0, 0);
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, nEndKey);
    }
}
