#pragma once
// A spreadsheet-like child window of text cells, the first rows and columns
// fixed as headers that do not scroll. Its owner fills the cells and hears
// back by WM_NOTIFY (GridNotify) and, for the preset popup menu, by
// WM_COMMAND 713/714/715 to the parent. Every cell is an object.

#include "grid/GridCell.h"
#include "grid/GridDropTarget.h"
#include "grid/GridSizeArray.h"
#include "grid/TitleTip.h"

#include "platform/core/Map.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Wnd.h"

#include <type_traits>
#include <vector>

class CImageList;
class CDataExchange;
class CPrintInfo;

// Commands of the preset popup menu, sent to the grid's parent.
constexpr UINT ID_GRID_PRESET_SAVE = 713;
constexpr UINT ID_GRID_PRESET_LOAD = 714;
constexpr UINT ID_GRID_PRESET_DELETE = 715;

class CGridCtrl : public CWnd {
    DECLARE_DYNCREATE(CGridCtrl)
public:
    explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl() override;

    // Window
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
    BOOL SubclassWindow(HWND hWnd);
    static BOOL RegisterWindowClass();
    // The system's wheel setting: rows per notch, 3 when unset.
    static int GetMouseScrollLines();

    // Counts
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    BOOL SetRowCount(int nRows = 10);
    BOOL SetColumnCount(int nCols = 10);
    BOOL SetFixedRowCount(int nFixedRows = 1);
    BOOL SetFixedColumnCount(int nFixedCols = 1);
    int InsertColumn(LPCTSTR strHeading, UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE, int nColumn = -1);
    int InsertRow(LPCTSTR strHeading, int nRow = -1);

    CGridCell* GetCell(int nRow, int nCol) const;
    BOOL IsValid(int nRow, int nCol) const;
    BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
    BOOL IsValid(const CCellRange& range) const;

    // Colours and flags
    void SetTextColor(COLORREF clr) { m_crTextColor = clr; }
    COLORREF GetTextColor() const { return m_crTextColor; }
    void SetTextBkColor(COLORREF clr) { m_crTextBkColor = clr; }
    COLORREF GetTextBkColor() const { return m_crTextBkColor; }
    void SetBkColor(COLORREF clr) { m_crBkColor = clr; }
    COLORREF GetBkColor() const { return m_crBkColor; }
    void SetFixedTextColor(COLORREF clr) { m_crFixedTextColor = clr; }
    COLORREF GetFixedTextColor() const { return m_crFixedTextColor; }
    void SetFixedBkColor(COLORREF clr) { m_crFixedBkColor = clr; }
    COLORREF GetFixedBkColor() const { return m_crFixedBkColor; }
    void SetGridColor(COLORREF clr) { m_crGridColor = clr; }
    COLORREF GetGridColor() const { return m_crGridColor; }
    BOOL IsEditable() const { return m_bEditable; }
    void SetEditable(BOOL bEditable = TRUE);
    BOOL GetListMode() const { return m_bListMode; }
    BOOL GetSingleRowSelection() const { return m_bSingleRowSelection; }
    void SetSingleRowSelection(BOOL bSing = TRUE) { m_bSingleRowSelection = bSing; }
    void EnableRowResize(BOOL bResize = TRUE) { m_bAllowRowResize = bResize; }

    // Owner's answer; 0 without a window or an owner with one.
    LRESULT SendMessageToParent(int nRow, int nCol, int nMessage);

    // Items
    virtual BOOL SetItem(const GridItem* pItem);
    BOOL GetItem(GridItem* pItem);
    virtual BOOL SetItemText(int nRow, int nCol, LPCTSTR str);
    virtual CString GetItemText(int nRow, int nCol);
    BOOL SetItemTextCopy(int nRow, int nCol, LPCTSTR str);
    CString GetItemTextCopy(int nRow, int nCol) const;
    // One field of a cell; a missing cell is reported and gives FALSE, or
    // the field's "no cell" value.
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam) { return SetCellField(nRow, nCol, &CGridCell::lParam, lParam); }
    LPARAM GetItemData(int nRow, int nCol) const { return CellField(nRow, nCol, &CGridCell::lParam, 0); }
    BOOL SetItemImage(int nRow, int nCol, int iImage) { return SetCellField(nRow, nCol, &CGridCell::iImage, iImage); }
    int GetItemImage(int nRow, int nCol) const { return CellField(nRow, nCol, &CGridCell::iImage, -1); }
    BOOL SetItemState(int nRow, int nCol, UINT state);
    UINT GetItemState(int nRow, int nCol) const { return CellField(nRow, nCol, &CGridCell::state, 0); }
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat)
    {
        return SetCellField(nRow, nCol, &CGridCell::nFormat, nFormat);
    }
    UINT GetItemFormat(int nRow, int nCol) const { return CellField(nRow, nCol, &CGridCell::nFormat, 0); }
    BOOL SetItemBkColor(int nRow, int nCol, COLORREF cr = CLR_DEFAULT)
    {
        return SetCellField(nRow, nCol, &CGridCell::crBkClr, cr);
    }
    COLORREF GetItemBkColor(int nRow, int nCol) const { return CellField(nRow, nCol, &CGridCell::crBkClr, 0); }
    BOOL SetItemFgColor(int nRow, int nCol, COLORREF cr = CLR_DEFAULT)
    {
        return SetCellField(nRow, nCol, &CGridCell::crFgClr, cr);
    }
    COLORREF GetItemFgColor(int nRow, int nCol) const { return CellField(nRow, nCol, &CGridCell::crFgClr, 0); }
    BOOL SetItemFont(int nRow, int nCol, const LOGFONT* lf);
    const LOGFONT* GetItemFont(int nRow, int nCol) const;
    BOOL SetCell(int nRow, int nCol, CGridCell* pCell);

    void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);
    BOOL GetModified(int nRow = -1, int nCol = -1) const;
    BOOL IsCellEditable(int nRow, int nCol) const;
    BOOL IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
    BOOL IsCellFixed(int nRow, int nCol) const;

    BOOL DeleteColumn(int nColumn);
    BOOL DeleteRow(int nRow);
    BOOL DeleteNonFixedRows();
    BOOL DeleteAllItems();

    // Rows below the fixed ones by a column's text (code-page byte order)
    // or by the cells' user values through the caller's comparison.
    BOOL SortTextItems(int nCol, BOOL bAscending);
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data = 0);
    CCellID GetNextItem(const CCellID& cell, int nFlags) const;

    // Sizes and visibility
    int GetRowHeight(int nRow) const;
    int GetColumnWidth(int nCol) const;
    BOOL SetRowHeight(int nRow, int height);
    BOOL SetColumnWidth(int nCol, int width);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    long GetVirtualWidth() const;
    long GetVirtualHeight() const;
    CSize GetTextExtent(LPCTSTR str, BOOL bBold = FALSE);
    BOOL AutoSizeColumn(int nCol);
    BOOL AutoSizeRow(int nRow);
    void AutoSizeColumns();
    void AutoSizeRows();
    void AutoSize();
    void ExpandColumnsToFit();
    void ExpandRowsToFit();
    void ExpandToFit();
    BOOL IsCellVisible(int nRow, int nCol) const;
    BOOL IsCellVisible(const CCellID& cell) const { return IsCellVisible(cell.row, cell.col); }
    void EnsureVisible(int nRow, int nCol);
    void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
    BOOL InvalidateCellRect(const CCellID& cell);
    BOOL InvalidateCellRect(const CCellRange& cellRange);

    // Geometry
    CCellID GetTopleftNonFixedCell() const;
    CCellRange GetVisibleNonFixedCellRange(LPRECT pRect = nullptr) const;
    CCellRange GetUnobstructedNonFixedCellRange() const;
    CCellID GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck = TRUE) const;
    BOOL GetCellOrigin(int nRow, int nCol, LPPOINT p) const;
    BOOL GetCellOrigin(const CCellID& cell, LPPOINT p) const { return GetCellOrigin(cell.row, cell.col, p); }
    BOOL GetCellRect(int nRow, int nCol, LPRECT pRect) const;
    BOOL GetCellRect(const CCellID& cell, LPRECT pRect) const { return GetCellRect(cell.row, cell.col, pRect); }
    BOOL GetTextRect(int nRow, int nCol, LPRECT pRect);
    BOOL GetTextRect(const CCellID& cell, LPRECT pRect) { return GetTextRect(cell.row, cell.col, pRect); }
    BOOL GetCellRangeRect(const CCellRange* cellRange, LPRECT lpRect) const;
    BOOL IsOnRowDivider(CPoint point) const;
    BOOL IsOnColumnDivider(CPoint point) const;
    void ResetScrollBars();
    int GetScrollPos32(int nBar, BOOL bGetTrackPos = FALSE);
    BOOL SetScrollPos32(int nBar, int nPos, BOOL bRedraw = TRUE);

    // Painting
    BOOL RedrawCell(int nRow, int nCol, CDC* pDC = nullptr);
    BOOL RedrawCell(const CCellID& cell, CDC* pDC = nullptr) { return RedrawCell(cell.row, cell.col, pDC); }
    BOOL RedrawRow(int row);
    BOOL RedrawColumn(int col);
    void SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars = FALSE);

    // Focus and selection
    CCellID SetFocusCell(CCellID cell);
    CCellID SetFocusCell(int nRow, int nCol) { return SetFocusCell(CCellID(nRow, nCol)); }
    CCellID GetFocusCell() const { return m_idCurrentCell; }
    void SetSelectedRange(const CCellRange& range, BOOL bForceRepaint = FALSE);
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint = FALSE);
    CCellRange GetSelectedCellRange() const;
    CCellRange GetCellRange() const;
    void ResetSelectedRange();
    void SelectAllCells();
    void SelectColumns(CCellID currentCell);
    void SelectRows(CCellID currentCell);
    void SelectCells(CCellID currentCell);
    void OnSelecting(const CCellID& currentCell);

    CCellID GetPopupMenuCell() const { return m_idPopupMenuCell; }

    // Clipboard: the selection as rows of tab-separated texts.
    virtual void CutSelectedText();
    virtual COleDataSource* CopyTextFromGrid();
    virtual BOOL PasteTextToGrid(CCellID cell, COleDataObject* pDataObject);
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    // Dragging the selection out and text dropped in, while
    // m_bAllowDragAndDrop (never set by the grid itself).
    void OnBeginDrag();
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    void OnDragLeave();
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    // Printing: the print dialog, then every page of the grid.
    void Print();
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintColumnHeadings(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintHeader(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintFooter(CDC* pDC, CPrintInfo* pInfo);
    // The texts as comma-separated lines; failures are reported in the
    // framework's file-error box.
    BOOL Save(LPCTSTR fileName);
    BOOL Load(LPCTSTR fileName);

    // A picture of the focus cell; the caller deletes it.
    virtual CImageList* CreateDragImage(CPoint* pHotSpot);
    virtual void OnFixedColumnClick(const CCellID& cell);
    virtual void OnFixedRowClick(const CCellID& cell);
    virtual CSize GetTextExtent(int nRow, int nCol, CDC* pDC);
    virtual void OnEndEditCell(int nRow, int nCol, CString str);
    virtual void OnEditCell(int nRow, int nCol, UINT nChar);
    virtual void CreateInPlaceEditControl(CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText,
                                          int nChar);
    virtual void OnDraw(CDC* pDC);
    virtual BOOL DrawFixedCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBk = FALSE);
    virtual BOOL DrawCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBk = FALSE);
    virtual CGridCell* CreateCell(int nRow, int nCol);
    virtual void EmptyCell(CGridCell* pCell, int nRow, int nCol);

protected:
    void PreSubclassWindow() override;

    // Empties and deletes a cell (none is fine), or a row's cells from
    // nFirstCol on; the row keeps the dangling pointers.
    void DestroyCell(CGridCell* pCell, int nRow, int nCol);
    void DestroyCells(CGridRow& row, int nRow, int nFirstCol = 0);
    // The cell behind an item accessor, reported when missing.
    CGridCell* ItemCell(int nRow, int nCol) const;
    template <class T>
    BOOL SetCellField(int nRow, int nCol, T CGridCell::*pField, const std::type_identity_t<T>& value)
    {
        CGridCell* pCell = ItemCell(nRow, nCol);
        if (!pCell)
            return FALSE;
        pCell->*pField = value;
        return TRUE;
    }
    template <class T>
    T CellField(int nRow, int nCol, T CGridCell::*pField, std::type_identity_t<T> missing) const
    {
        const CGridCell* pCell = ItemCell(nRow, nCol);
        return pCell ? pCell->*pField : missing;
    }

    BOOL SortTextItems(int nCol, BOOL bAscending, int low, int high);
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data, int low, int high);
    // Quicksort of the rows [low, high] (high -1: the last row) by a key of
    // each: compare is below, at or above zero as the first key sorts
    // before, with or after the second; rows whose keys do not differ are
    // not swapped.
    template <class Key, class Compare, class Differ>
    BOOL SortRows(int low, int high, BOOL bAscending, const Key& key, const Compare& compare, const Differ& differ);
    void SwapRows(int nRow1, int nRow2);
    void EraseBkgnd(CDC* pDC);
    // The font's description into the grid and its cells; margins and the
    // default sizes of new rows and columns from its metrics.
    void ApplyFont(HFONT hFont);
    // Colours still at the system colour they were taken from follow it.
    void TakeUpSystemColours();
    void BuildPresetMenu();
    static CString PresetDeleteText();
    void RedrawHeadersOf(const CCellID& cell, const CCellID& other);
    // Each cell of the range through one DC; FALSE when any is not drawn.
    BOOL RedrawCells(const CCellRange& cells);
    // Pages of the rows below the headings at m_nPrintPageHeight, and the
    // first row of a page (the row count when the page has none). Counting
    // and drawing both split the rows by PrintPageEnd.
    int CountPrintPages() const;
    int FirstPrintRow(UINT nPage) const;
    int PrintPageEnd(int nFirstRow) const;
    // The cells of a selection map, copied out so the map may change while
    // they are walked.
    static std::vector<CCellID> CellsOf(const CMap<DWORD, DWORD, CCellID, const CCellID&>& cells);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Both scroll handlers: a line, page, thumb or end step along the bar's axis.
    void ScrollAlong(int nBar, UINT nSBCode);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSysColorChange();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg LRESULT OnSetFont(WPARAM hFont, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM hFont, LPARAM lParam);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEditCutCommand();
    afx_msg void OnEditCopyCommand();
    afx_msg void OnEditPasteCommand();
    afx_msg void OnEditSelectAllCommand();
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
    // Not in the message map: no message reaches it.
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    DECLARE_MESSAGE_MAP()

protected:

    // Colours, and the system colours they were taken from
    COLORREF m_crTextColor = 0;
    COLORREF m_crTextBkColor = 0;
    COLORREF m_crBkColor = 0;
    COLORREF m_crFixedTextColor = 0;
    COLORREF m_crFixedBkColor = 0;
    COLORREF m_crGridColor = 0;
    COLORREF m_crSysWindowText = 0;
    COLORREF m_crSysWindow = 0;
    COLORREF m_crSysBtnFace = 0;
    COLORREF m_crSysBtnShadow = 0;

    int m_nGridLines = 3;
    BOOL m_bEditable = TRUE;
    BOOL m_bModified = FALSE;
    BOOL m_bAllowDragAndDrop = FALSE;
    BOOL m_bListMode = FALSE;
    BOOL m_bSingleRowSelection = FALSE;
    BOOL m_bAllowDraw = TRUE;
    BOOL m_bEnableSelection = TRUE;
    BOOL m_bSortOnClick = TRUE;
    BOOL m_bHandleTabKey = TRUE;
    BOOL m_bDoubleBuffer = TRUE;
    BOOL m_bTitleTips = TRUE;
    CMenu m_menuPreset;

    int m_nRows = 0;
    int m_nCols = 0;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    CGridSizeArray m_arRowHeights;
    CGridSizeArray m_arColWidths;
    int m_nMargin = 0;
    int m_nDefCellWidth = 30;
    int m_nDefCellHeight = 10;
    int m_nVScrollMax = 0;
    int m_nHScrollMax = 0;

    LOGFONT m_logFont{};
    CFont m_font;
    CFont m_printerFont;
    CSize m_sizePrintChar;
    int m_nPrintPageHeight = 0;
    CSize m_sizePrintPage;
    CSize m_sizePrintPaper;
    CImageList* m_pImageList = nullptr;
    std::vector<CGridRow*> m_rowData;

    int m_nMouseMode = 0;
    CCellID m_idLeftClickCell;
    CCellID m_idSelectionStart;
    CCellID m_idPopupMenuCell;
    CCellID m_idCurrentCell;
    UINT_PTR m_nTimerID = 0;
    UINT m_nTimerInterval = 25;
    int m_nResizeCaptureRange = 3;
    BOOL m_bAllowRowResize = TRUE;
    BOOL m_bAllowColumnResize = TRUE;
    int m_nWheelScrollLines = 3;

    CMap<DWORD, DWORD, CCellID, const CCellID&> m_selectedCells;
    CMap<DWORD, DWORD, CCellID, const CCellID&> m_prevSelectedCells;
    CTitleTip m_titleTip;
    BOOL m_bOleInitialised = FALSE;
    CGridDropTarget m_dropTarget;
    CCellID m_idLastDragOverCell;
    BOOL m_bSortAscending = TRUE;
    int m_nSortColumn = -1;

    // Mouse modes
    enum {
        MOUSE_NOTHING = 0,
        MOUSE_SELECT_ALL = 1,
        MOUSE_SELECT_COL = 2,
        MOUSE_SELECT_ROW = 3,
        MOUSE_SELECT_CELLS = 4,
        MOUSE_OVER_ROW_DIVIDE = 6,
        MOUSE_SIZING_ROW = 7,
        MOUSE_OVER_COL_DIVIDE = 8,
        MOUSE_SIZING_COL = 9,
        MOUSE_PREPARE_EDIT = 10,
        MOUSE_PREPARE_DRAG = 11,
        MOUSE_DRAGGING = 12
    };
};

// Binds the grid member to the dialog's custom control nIDC on the first
// exchange, through the grid's own SubclassWindow.
void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl);

// The selection map's key of a cell.
inline DWORD GridCellKey(int nRow, int nCol)
{
    return (static_cast<DWORD>(nCol) << 16) | (static_cast<DWORD>(nRow) & 0xFFFF);
}
