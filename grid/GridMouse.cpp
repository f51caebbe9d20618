// The mouse: presses select (row 0 ignored, column 0 acting as column 1,
// never a resize), a double click is reported, a release posts a click
// command, the right button selects rows and opens the device-preset menu,
// the wheel posts scroll steps.

#include "grid/GridCtrl.h"

#include "model/AppGlobals.h"
#include "platform/core/CodePage.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <algorithm>

namespace {

// The string table's text, or the program's own when the table lacks it.
CString loadText(UINT nID, LPCTSTR lpszOwn)
{
    CString str;
    // AfxLoadString fails when the table lacks the ID, and the given text is used instead.
    if (!AfxLoadString(nID, str))
        str = lpszOwn;
    return str;
}

// German texts come from the program itself on a US-English system and
// from the string table otherwise.
CString germanText(UINT nID, LPCTSTR lpszOwn)
{
    return g_nSystemLcid == static_cast<int>(LCID_ENGLISH_US) ? CString(lpszOwn) : loadText(nID, lpszOwn);
}

// The bits a left press keeps when it replaces a cell's state with GVIS_SELECTED.
constexpr UINT KEPT_STATE = GVIS_READONLY | GVIS_MODIFIED;

} // namespace

void CGridCtrl::BuildPresetMenu()
{
    CString strLoad, strSave;
    // Languages 1 and 2 have their own texts and IDs; any other value takes the English ones.
    if (g_nLanguage == 1) {
        strLoad = loadText(6100, "加载 机器预置场景(&E)");
        strSave = loadText(6101, "另存为 机器预置场景(&I)");
    } else if (g_nLanguage == 2) {
        strLoad = germanText(6139, "Sound Setup von Gerät laden");
        strSave = germanText(6144, "Sound Setup auf Gerät speichern");
    } else {
        strLoad = loadText(6120, "Load Sound Setup from Device(&E)");
        strSave = loadText(6121, "Save Sound Setup to Device(&I)");
    }
    m_menuPreset.CreatePopupMenu();
    m_menuPreset.AppendMenu(MF_STRING, ID_GRID_PRESET_LOAD, strLoad);
    m_menuPreset.AppendMenu(MF_STRING, ID_GRID_PRESET_SAVE, strSave);
    // The delete item starts empty, and OnRButtonDown sets its text before each showing.
    m_menuPreset.AppendMenu(MF_STRING, ID_GRID_PRESET_DELETE, "");
}

CString CGridCtrl::PresetDeleteText()
{
    if (g_nLanguage == 1)
        return "删除 机器预置场景(&D)";
    if (g_nLanguage == 2)
        return germanText(6145, "Sound Setup auf Gerät löschen");
    return "Delete Machine Preset(&D)";
}

void CGridCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    // No release of this button comes to the grid: the press is over when
    // its menu closes, and no mouse operation may stay under way after it,
    // or the keys would stop moving the focus cell.
    m_nMouseMode = MOUSE_NOTHING;
    m_idLeftClickCell = GetCellFromPt(point);
    // Presses in row 0 or outside the cells open no menu.
    if (m_idLeftClickCell.row == 0 || !IsValid(m_idLeftClickCell))
        return;
    // With Shift held, the selection is anchored at the focus cell.
    m_idSelectionStart = (nFlags & MK_SHIFT) ? m_idCurrentCell : m_idLeftClickCell;
    SetFocus();
    // Pressing the focus cell keeps the current selection. Pressing another cell selects its row
    // through OnSelecting in row mode.
    if (m_idLeftClickCell != m_idCurrentCell) {
        SetFocusCell(-1, -1);
        m_nMouseMode = MOUSE_SELECT_ROW;
        OnSelecting(m_idLeftClickCell);
        m_nMouseMode = MOUSE_NOTHING;
        // The focus cell follows the highlighted row, so what acts on the
        // focus cell (Load, the arrows, Delete) acts on the row seen
        // selected. A press in the header column focuses column 1, as a
        // left press does.
        if (m_idLeftClickCell.row >= m_nFixedRows)
            SetFocusCell(m_idLeftClickCell.row, std::max(m_idLeftClickCell.col, m_nFixedCols));
    }

    CPoint ptScreen;
    ::GetCursorPos(&ptScreen);
    // The pressed cell is kept for the menu's commands and the delete label is rebuilt in the
    // current language. The menu then opens at the cursor and sends its commands to the parent.
    m_idPopupMenuCell = m_idLeftClickCell;
    m_menuPreset.ModifyMenu(ID_GRID_PRESET_DELETE, MF_BYCOMMAND | MF_STRING, ID_GRID_PRESET_DELETE,
                            PresetDeleteText());
    m_menuPreset.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, GetParent());
}

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Read before SetFocus, so a drag is prepared only when the grid already had the focus.
    const HWND hOldFocusWnd = ::GetFocus();
    // Row mode is set before the early returns, so a press in row 0 or outside the cells leaves it
    // set.
    m_nMouseMode = MOUSE_SELECT_ROW;
    m_idLeftClickCell = GetCellFromPt(point);
    if (m_idLeftClickCell.row == 0)
        return;
    // Example: a press at (3, 0) is handled as one at (3, 1).
    if (m_idLeftClickCell.col == 0)
        m_idLeftClickCell.col = 1;
    if (!IsValid(m_idLeftClickCell))
        return;

    m_idSelectionStart = (nFlags & MK_SHIFT) ? m_idCurrentCell : m_idLeftClickCell;
    SetFocus();
    SetFocusCell(-1, -1);
    SetFocusCell(m_idLeftClickCell.row, m_idLeftClickCell.col);
    const UINT state = GetItemState(m_idLeftClickCell.row, m_idLeftClickCell.col);
    // The cell becomes selected and keeps only its read-only and modified bits.
    SetItemState(m_idLeftClickCell.row, m_idLeftClickCell.col, GVIS_SELECTED | (state & KEPT_STATE));
    Invalidate();

    // With drag-and-drop on and the grid focused beforehand, the press only prepares a drag; the
    // release then resets the selection.
    if (m_bAllowDragAndDrop && hOldFocusWnd == GetSafeHwnd() &&
        (GetItemState(m_idLeftClickCell.row, m_idLeftClickCell.col) & GVIS_SELECTED)) {
        m_nMouseMode = MOUSE_PREPARE_DRAG;
        return;
    }

    // The mouse is captured so the release comes here. With Ctrl held, the current selection is
    // first copied to m_prevSelectedCells.
    SetCapture();
    m_prevSelectedCells.RemoveAll();
    if (nFlags & MK_CONTROL)
        for (POSITION pos = m_selectedCells.GetStartPosition(); pos;) {
            DWORD key = 0;
            CCellID cell;
            m_selectedCells.GetNextAssoc(pos, key, cell);
            m_prevSelectedCells.SetAt(key, cell);
        }

    // Fixed rows below row 0 go to OnFixedRowClick. A press still inside the fixed columns after
    // the column 0 to 1 mapping selects nothing.
    if (m_idLeftClickCell.row < GetFixedRowCount()) {
        OnFixedRowClick(m_idLeftClickCell);
        return;
    }
    if (m_idLeftClickCell.col < GetFixedColumnCount())
        return;
    // List mode selects whole rows; otherwise single cells are selected.
    m_nMouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
    OnSelecting(m_idLeftClickCell);
}

void CGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    ::ClipCursor(nullptr);
    if (::GetCapture() == GetSafeHwnd()) {
        ::ReleaseCapture();
        if (m_nTimerID)
            KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    // A double click on an editable grid prepares an edit, which starts here. A prepared drag that
    // never began resets the selection instead.
    if (m_nMouseMode == MOUSE_PREPARE_EDIT)
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
    else if (m_nMouseMode == MOUSE_PREPARE_DRAG)
        ResetSelectedRange();
    m_nMouseMode = MOUSE_NOTHING;
    ::SetCursor(AfxLoadStandardCursor(IDC_ARROW));

    if (!IsValid(m_idLeftClickCell))
        return;
    // No click is reported when the press's cell is invalid. Otherwise the owner gets a posted
    // WM_COMMAND with the control ID and notification code 0, and acts on it after this handler
    // returns.
    CWnd* pOwner = GetOwner();
    if (pOwner && ::IsWindow(pOwner->m_hWnd))
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const CCellID cell = GetCellFromPt(point);
    // Ignored while another mouse operation is under way.
    if (!IsValid(cell) || m_nMouseMode != MOUSE_NOTHING)
        return;

    if (m_bEditable) {
        // For an editable grid, this acts only when the last press was on a non-fixed cell. The
        // focus moves to the clicked cell, clamped into the non-fixed area, and the edit starts on
        // release.
        if (IsValid(m_idLeftClickCell) && m_idLeftClickCell.row >= m_nFixedRows &&
            m_idLeftClickCell.col >= m_nFixedCols) {
            SetFocus();
            SetCapture();
            SetFocusCell(std::max(cell.row, m_nFixedRows), std::max(cell.col, m_nFixedCols));
            m_nMouseMode = MOUSE_PREPARE_EDIT;
        }
        return;
    }

    const CCellID cell2 = GetCellFromPt(point);
    // For a grid that is not editable, only cells below the fixed rows and in columns up to the
    // fixed count are handled.
    if (!IsValid(cell2) || cell2.row < m_nFixedRows || cell2.col > m_nFixedCols)
        return;
    OnEditCell(cell2.row, cell2.col, VK_LBUTTON);
    // After OnEditCell, the focus ID is set to the pressed cell and the parent gets NM_DBLCLK.
    m_idCurrentCell = m_idLeftClickCell;
    SendMessageToParent(cell2.row, cell2.col, static_cast<int>(NM_DBLCLK));
}

void CGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
}

BOOL CGridCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_nWheelScrollLines == -1) {
        // 120 is one wheel notch, and -1 lines means page steps. The steps are posted and run
        // later through OnVScroll. Example: 3 lines and a delta of -240 post six SB_LINEDOWN; a
        // delta of 60 in page mode posts nothing.
        const int nPagesScrolled = zDelta / 120;
        for (int i = 0; i < std::abs(nPagesScrolled); ++i)
            PostMessage(WM_VSCROLL, nPagesScrolled > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
    } else {
        const int nRowsScrolled = m_nWheelScrollLines * zDelta / 120;
        for (int i = 0; i < std::abs(nRowsScrolled); ++i)
            PostMessage(WM_VSCROLL, nRowsScrolled > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
    return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}

void CGridCtrl::OnFixedRowClick(const CCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (GetListMode()) {
        if (!m_bSortOnClick)
            return;
        CWaitCursor waiter;
        // Clicking the sorted column again reverses the order; clicking another column sorts it
        // ascending.
        if (cell.col == m_nSortColumn) {
            m_bSortAscending = !m_bSortAscending;
        } else {
            m_bSortAscending = TRUE;
            m_nSortColumn = cell.col;
        }
        SortTextItems(m_nSortColumn, m_bSortAscending);
        Invalidate();
        return;
    }
    // Outside list mode, a fixed-row click on the corner selects the whole grid; elsewhere it
    // selects the column.
    m_nMouseMode = cell.col < GetFixedColumnCount() ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
    OnSelecting(cell);
}

void CGridCtrl::OnFixedColumnClick(const CCellID& cell)
{
    if (!IsValid(cell))
        return;
    // A click on the corner selects the whole grid; elsewhere it selects the row.
    m_nMouseMode = cell.row < GetFixedRowCount() ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
    OnSelecting(cell);
}
