// The grid object: construction, counts, insertion of rows and columns,
// cells, window creation and the owner's notifications.

#include "grid/GridCtrl.h"

#include "platform/core/Exception.h"
#include "platform/core/Registry.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/SysInfo.h"

#include <cstdlib>
#include <new>

namespace {

// The window class registered by RegisterWindowClass and used by Create.
constexpr LPCTSTR GRIDCTRL_CLASSNAME = "MFCGridCtrl";

} // namespace

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND(ID_EDIT_CUT, OnEditCutCommand)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopyCommand)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPasteCommand)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAllCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_INPLACE_CONTROL, OnEndInPlaceEdit)
END_MESSAGE_MAP()

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
{
    // The class is registered at construction, so Create can use it.
    RegisterWindowClass();
    // This platform needs no OLE start-up, so there is none to undo.
    m_bOleInitialised = FALSE;

    // The system colours are read once here and serve as the default colours set below.
    m_crSysWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crSysWindow = ::GetSysColor(COLOR_WINDOW);
    m_crSysBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_crSysBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);

    m_crGridColor = RGB(0xC0, 0xC0, 0xC0);
    // Wheel scrolling uses the user's line count from the registry, with 3 as the fallback.
    m_nWheelScrollLines = GetMouseScrollLines();
    ::GetObject(::GetStockObject(SYSTEM_FONT), sizeof(LOGFONT), &m_logFont);

    // Rows come first, then columns, so SetColumnCount adds cells to rows that already exist. The
    // fixed counts follow, and either can still grow the grid if it is larger than the counts just
    // set.
    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);

    SetTextColor(m_crSysWindowText);
    SetTextBkColor(m_crSysWindow);
    SetBkColor(m_crSysBtnShadow);
    SetFixedTextColor(m_crSysWindowText);
    SetFixedBkColor(m_crSysBtnFace);

    // Both selection maps start empty.
    m_selectedCells.RemoveAll();
    m_prevSelectedCells.RemoveAll();
    BuildPresetMenu();
}

CGridCtrl::~CGridCtrl()
{
    // The drop target is revoked and the cells freed before the window is destroyed.
    m_dropTarget.Revoke();
    m_menuPreset.DestroyMenu();
    DeleteAllItems();
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    m_font.DeleteObject();
}

BOOL CGridCtrl::RegisterWindowClass()
{
    // The flag is set before the call, and TRUE is returned whatever AfxRegisterClass does, so a
    // failed registration is not retried.
    static bool bRegistered = false;
    if (!bRegistered) {
        bRegistered = true;
        AfxRegisterClass(GRIDCTRL_CLASSNAME, CS_DBLCLKS | CS_VREDRAW | CS_HREDRAW,
                         AfxLoadStandardCursor(IDC_ARROW), GetSysColorBrush(COLOR_3DFACE));
    }
    return TRUE;
}

int CGridCtrl::GetMouseScrollLines()
{
    int nScrollLines = 3;
    HKEY hKey = nullptr;
    // When the key cannot be opened, the default of 3 lines is kept.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return nScrollLines;
    char szData[128] = {};
    DWORD dwKeyDataType = 0;
    // One byte is held back so the buffer stays zero-terminated.
    DWORD dwDataBufSize = sizeof(szData) - 1;
    if (RegQueryValueEx(hKey, "WheelScrollLines", nullptr, &dwKeyDataType, reinterpret_cast<LPBYTE>(szData),
                        &dwDataBufSize) == ERROR_SUCCESS)
        nScrollLines = static_cast<int>(std::strtoul(szData, nullptr, 10));
    RegCloseKey(hKey);
    return nScrollLines;
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    ASSERT(pParentWnd && pParentWnd->GetSafeHwnd());
    if (!CWnd::Create(GRIDCTRL_CLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The drop target can only be registered once the window exists.
    m_dropTarget.Register(this);
    if (m_bTitleTips)
        m_titleTip.Create(this);
    // Every row height and column width is reset to the default, so sizes set before Create are
    // discarded.
    m_arRowHeights.Edit().assign(static_cast<size_t>(m_nRows), static_cast<UINT>(m_nDefCellHeight));
    m_arColWidths.Edit().assign(static_cast<size_t>(m_nCols), static_cast<UINT>(m_nDefCellWidth));
    ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::SubclassWindow(HWND hWnd)
{
    // Used by DDX_GridControl. Unlike Create, it keeps existing row heights and column widths.
    if (!CWnd::SubclassWindow(hWnd))
        return FALSE;
    m_dropTarget.Register(this);
    if (m_bTitleTips && !::IsWindow(m_titleTip.m_hWnd))
        m_titleTip.Create(this);
    return TRUE;
}

void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl)
{
    // Only the first exchange subclasses the dialog control; later exchanges return here, since
    // the window already exists.
    if (rControl.GetSafeHwnd())
        return;
    ASSERT(!pDX->m_bSaveAndValidate);
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl)) {
        ASSERT(FALSE);
        // A control that cannot be subclassed raises a not-supported exception.
        AfxThrowNotSupportedException();
    }
}

LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage)
{
    if (!::IsWindow(m_hWnd))
        return 0;
    // The notification lives on the stack. SendMessage delivers it synchronously, so the owner may
    // use the pointer only during the call.
    GridNotify nmgv{};
    nmgv.row = nRow;
    nmgv.col = nCol;
    nmgv.hdr.hwndFrom = m_hWnd;
    nmgv.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nmgv.hdr.code = static_cast<UINT>(nMessage);
    CWnd* pOwner = GetOwner();
    if (pOwner && ::IsWindow(pOwner->m_hWnd))
        return pOwner->SendMessage(WM_NOTIFY, nmgv.hdr.idFrom, reinterpret_cast<LPARAM>(&nmgv));
    // Without a window or a live owner, the result is 0, the same as an owner that returns 0.
    return 0;
}

BOOL CGridCtrl::IsValid(int nRow, int nCol) const
{
    // Fixed rows and columns count as valid cells.
    return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols;
}

BOOL CGridCtrl::IsValid(const CCellRange& range) const
{
    // Every bound must be non-negative, inside the counts and ordered. A default CCellRange of all
    // -1 is invalid.
    return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= 0 && range.GetMaxCol() >= 0 &&
           range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols && range.GetMinRow() <= range.GetMaxRow() &&
           range.GetMinCol() <= range.GetMaxCol();
}

CGridCell* CGridCtrl::GetCell(int nRow, int nCol) const
{
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols)
        return nullptr;
    const CGridRow* pRow = m_rowData[static_cast<size_t>(nRow)];
    // A row that is missing or shorter than nCol gives null, as an out-of-range address does.
    if (!pRow || nCol >= static_cast<int>(pRow->size()))
        return nullptr;
    return (*pRow)[static_cast<size_t>(nCol)];
}

CGridCell* CGridCtrl::CreateCell(int nRow, int nCol)
{
    // An allocation failure gives null instead of throwing. Callers store that null in the row.
    auto* pCell = new (std::nothrow) CGridCell;
    if (!pCell)
        return nullptr;
    // A new cell copies the format of the cell above, so a column keeps its alignment as it grows.
    // Row 0 keeps format 0.
    if (nRow > 0 && nCol >= 0 && nCol < m_nCols)
        if (const CGridCell* pAbove = GetCell(nRow - 1, nCol))
            pCell->nFormat = pAbove->nFormat;
    pCell->lfFont = m_logFont;
    return pCell;
}

void CGridCtrl::EmptyCell(CGridCell* pCell, int nRow, int nCol)
{
    // Only state and text are cleared. Colours, image, format and font stay.
    SetItemState(nRow, nCol, 0);
    if (pCell)
        pCell->strText.Empty();
}

void CGridCtrl::DestroyCell(CGridCell* pCell, int nRow, int nCol)
{
    if (!pCell)
        return;
    EmptyCell(pCell, nRow, nCol);
    delete pCell;
}

void CGridCtrl::DestroyCells(CGridRow& row, int nRow, int nFirstCol)
{
    // The pointers are deleted but stay in the row vector. The caller must shrink or delete the
    // row afterwards.
    for (int col = nFirstCol; col < static_cast<int>(row.size()); ++col)
        DestroyCell(row[static_cast<size_t>(col)], nRow, col);
}

BOOL CGridCtrl::SetRowCount(int nRows)
{
    if (nRows < 0)
        return FALSE;
    if (nRows == m_nRows)
        return TRUE;
    if (nRows < m_nFixedRows)
        m_nFixedRows = nRows;
    // Focus is cleared before its row is destroyed.
    if (m_idCurrentCell.row >= nRows)
        SetFocusCell(-1, -1);

    int nOldRows = m_nRows;
    // Shrinking 5 rows to 3 destroys rows 3 and 4 before the vector is cut.
    for (int row = nRows; row < nOldRows; ++row) {
        CGridRow* pRow = m_rowData[static_cast<size_t>(row)];
        if (pRow)
            DestroyCells(*pRow, row);
        delete pRow;
    }

    m_nRows = nRows;
    // The resize comes after the delete loop, which still reads the old entries.
    m_rowData.resize(static_cast<size_t>(nRows), nullptr);
    m_arRowHeights.Edit().resize(static_cast<size_t>(nRows), static_cast<UINT>(m_nDefCellHeight));
    // New rows are built top to bottom, so each new cell copies the format of the row just above.
    for (int row = nOldRows; row < nRows; ++row) {
        auto* pRow = new CGridRow(static_cast<size_t>(m_nCols), nullptr);
        m_rowData[static_cast<size_t>(row)] = pRow;
        for (int col = 0; col < m_nCols; ++col)
            (*pRow)[static_cast<size_t>(col)] = CreateCell(row, col);
    }

    // Scroll bars and painting are only touched once the window exists and drawing is allowed.
    if (GetSafeHwnd() && m_bAllowDraw) {
        ResetScrollBars();
        Invalidate();
    }
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols)
{
    if (nCols < 0)
        return FALSE;
    if (nCols == m_nCols)
        return TRUE;
    if (nCols < m_nFixedCols)
        m_nFixedCols = nCols;
    if (m_idCurrentCell.col >= nCols)
        SetFocusCell(-1, -1);

    int nOldCols = m_nCols;
    // Cells from column nCols on are destroyed first. The resize below then drops their pointers.
    for (int row = 0; row < m_nRows; ++row) {
        CGridRow* pRow = m_rowData[static_cast<size_t>(row)];
        if (pRow)
            DestroyCells(*pRow, row, nCols);
    }

    m_nCols = nCols;
    m_arColWidths.Edit().resize(static_cast<size_t>(nCols), static_cast<UINT>(m_nDefCellWidth));
    for (int row = 0; row < m_nRows; ++row) {
        CGridRow* pRow = m_rowData[static_cast<size_t>(row)];
        if (!pRow)
            continue;
        pRow->resize(static_cast<size_t>(nCols), nullptr);
        // The rows are handled top to bottom, and m_nCols is already updated. Each new cell thus
        // finds the new cell above it and copies its format.
        for (int col = nOldCols; col < nCols; ++col)
            (*pRow)[static_cast<size_t>(col)] = CreateCell(row, col);
    }

    if (GetSafeHwnd() && m_bAllowDraw) {
        ResetScrollBars();
        Invalidate();
    }
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows < 0)
        return FALSE;
    // A fixed count above the row count grows the grid to that many rows.
    if (nFixedRows > GetRowCount() && !SetRowCount(nFixedRows))
        return FALSE;
    // A focus inside the new fixed area, or no focus at all, is cleared.
    if (m_idCurrentCell.row < nFixedRows)
        SetFocusCell(-1, -1);
    m_nFixedRows = nFixedRows;
    if (GetSafeHwnd() && m_bAllowDraw)
        Invalidate();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    if (nFixedCols < 0)
        return FALSE;
    if (nFixedCols > GetColumnCount() && !SetColumnCount(nFixedCols))
        return FALSE;
    if (m_idCurrentCell.col < nFixedCols)
        SetFocusCell(-1, -1);
    m_nFixedCols = nFixedCols;
    if (GetSafeHwnd() && m_bAllowDraw)
        Invalidate();
    return TRUE;
}

int CGridCtrl::InsertColumn(LPCTSTR strHeading, UINT nFormat, int nColumn)
{
    // An index at or past the end is refused. Only a negative index appends a column.
    if (nColumn >= 0 && nColumn >= GetColumnCount())
        return -1;
    ResetSelectedRange();
    // At least one row is made so the heading has a cell.
    if (m_nRows < 1)
        SetRowCount(1);

    if (nColumn < 0) {
        nColumn = m_nCols;
        m_arColWidths.Edit().push_back(0);
        for (int row = 0; row < m_nRows; ++row) {
            CGridRow* pRow = m_rowData[static_cast<size_t>(row)];
            if (!pRow)
                return -1;
            pRow->push_back(CreateCell(row, nColumn));
        }
    } else {
        std::vector<UINT>& widths = m_arColWidths.Edit();
        widths.insert(widths.begin() + nColumn, 0);
        for (int row = 0; row < m_nRows; ++row) {
            CGridRow* pRow = m_rowData[static_cast<size_t>(row)];
            if (!pRow)
                return -1;
            pRow->insert(pRow->begin() + nColumn, CreateCell(row, nColumn));
        }
    }

    // The count grows only after every row has its new cell, so the new column is valid for
    // SetItemText and SetItemFormat.
    m_nCols++;
    SetItemText(0, nColumn, strHeading);
    for (int row = 0; row < m_nRows; ++row)
        SetItemFormat(row, nColumn, nFormat);
    // The placeholder width of 0 becomes the heading's text width.
    m_arColWidths.Edit()[static_cast<size_t>(nColumn)] = static_cast<UINT>(GetTextExtent(strHeading, TRUE).cx);
    ResetScrollBars();
    return nColumn;
}

int CGridCtrl::InsertRow(LPCTSTR strHeading, int nRow)
{
    // As with columns, only a negative index appends a row.
    if (nRow >= 0 && nRow >= GetRowCount())
        return -1;
    ResetSelectedRange();
    if (m_nCols < 1)
        SetColumnCount(1);

    if (nRow < 0) {
        nRow = m_nRows;
        m_arRowHeights.Edit().push_back(0);
        m_rowData.push_back(new CGridRow);
    } else {
        std::vector<UINT>& heights = m_arRowHeights.Edit();
        heights.insert(heights.begin() + nRow, 0);
        m_rowData.insert(m_rowData.begin() + nRow, new CGridRow);
    }

    // The count grows before the cells are made, so CreateCell can read the row above for its
    // format.
    m_nRows++;
    CGridRow* pRow = m_rowData[static_cast<size_t>(nRow)];
    pRow->resize(static_cast<size_t>(m_nCols), nullptr);
    for (int col = 0; col < m_nCols; ++col)
        (*pRow)[static_cast<size_t>(col)] = CreateCell(nRow, col);

    SetItemText(nRow, 0, strHeading);
    // The placeholder height becomes the heading's text height.
    m_arRowHeights.Edit()[static_cast<size_t>(nRow)] = static_cast<UINT>(GetTextExtent(strHeading, TRUE).cy);
    ResetScrollBars();
    return nRow;
}

void CGridCtrl::SetEditable(BOOL bEditable)
{
    m_bEditable = bEditable;
    // The current focus is set again after the flag changes, so SetFocusCell works with the new
    // editable mode.
    SetFocusCell(m_idCurrentCell);
}
