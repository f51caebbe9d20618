/*
 * Adds per-column lists of allowed texts to the grid. SetColumnOptions stores a private copy of
 * each list, and FindColumnOptions looks a column up by scanning the vector, returning the first
 * match or -1. SetItemText and SetItem pass a text through AcceptsText before handing it to the
 * base grid. SetItemTextByIndex and CreateInPlaceEditControl both read the stored list, the latter
 * to open a drop-down list instead of an edit field.
 */
#include "grid/ComboGridCtrl.h"

#include "grid/InPlaceList.h"

CComboGridCtrl::CComboGridCtrl() = default;

CComboGridCtrl::~CComboGridCtrl()
{
    for (ColumnOptions& entry : m_columnOptions)
        entry.pOptions.reset();
    m_columnOptions.clear();
}

BOOL CComboGridCtrl::SetColumnOptions(int nCol, const CStringArray& options)
{
    // For example, with one fixed column, column 0 is refused and column 1 is accepted.
    if (nCol < GetFixedColumnCount())
        return FALSE;
    auto pCopy = std::make_unique<CStringArray>();
    for (INT_PTR i = 0; i < options.GetSize(); ++i)
        pCopy->Add(options.GetAt(i));
    m_columnOptions.push_back({nCol, std::move(pCopy)});
    return TRUE;
}

int CComboGridCtrl::FindColumnOptions(int nCol) const
{
    for (size_t i = 0; i < m_columnOptions.size(); ++i)
        if (m_columnOptions[i].nCol == nCol)
            return static_cast<int>(i);
    return -1;
}

bool CComboGridCtrl::AcceptsText(int nRow, int nCol, const CString& str) const
{
    const int nIndex = FindColumnOptions(nCol);
    // A column without options, or a cell in a fixed row, accepts any text.
    if (nIndex < 0 || nRow < GetFixedRowCount())
        return true;
    const CStringArray& options = *m_columnOptions[static_cast<size_t>(nIndex)].pOptions;
    for (INT_PTR i = 0; i < options.GetSize(); ++i)
        if (options.GetAt(i) == str)
            return true;
    return false;
}

BOOL CComboGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str)
{
    // A null text is checked as an empty string.
    if (!AcceptsText(nRow, nCol, CString(str ? str : "")))
        return FALSE;
    return CGridCtrl::SetItemText(nRow, nCol, str);
}

BOOL CComboGridCtrl::SetItem(GridItem* pItem)
{
    if (!pItem)
        return FALSE;
    CGridCell* pCell = GetCell(pItem->row, pItem->col);
    if (!pCell)
        return FALSE;
    // The text is checked only when the mask says text is being set; other fields pass unchecked.
    if ((pItem->mask & GVIM_TEXT) && !AcceptsText(pItem->row, pItem->col, pItem->strText))
        return FALSE;
    // The cast selects the base overload that takes a const item.
    return CGridCtrl::SetItem(static_cast<const GridItem*>(pItem));
}

BOOL CComboGridCtrl::SetItemTextByIndex(int nRow, int nCol, int nIndex)
{
    const int nList = FindColumnOptions(nCol);
    if (nList < 0)
        return FALSE;
    const CStringArray& options = *m_columnOptions[static_cast<size_t>(nList)].pOptions;
    // For example, three options accept indices 0 to 2; 3 or -1 returns FALSE and sets nothing.
    if (nIndex < 0 || nIndex >= options.GetSize())
        return FALSE;
    return CGridCtrl::SetItemText(nRow, nCol, options.GetAt(nIndex));
}

void CComboGridCtrl::CreateInPlaceEditControl(CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                                              LPCTSTR szText, int nChar)
{
    const int nList = FindColumnOptions(nCol);
    if (nList < 0) {
        CGridCtrl::CreateInPlaceEditControl(rect, dwStyle, nID, nRow, nCol, szText, nChar);
        return;
    }
    // The list deletes itself with its window.
    new CInPlaceList(this, rect, m_dwListStyle, nID, nRow, nCol, *m_columnOptions[static_cast<size_t>(nList)].pOptions,
                     szText, static_cast<UINT>(nChar));
}
