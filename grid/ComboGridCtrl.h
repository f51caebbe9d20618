#pragma once
// The grid whose non-fixed columns may carry lists of allowed texts: below
// the fixed rows such a column takes only one of its options, and editing
// one of its cells opens a drop-down list in place of the edit field.

#include "grid/GridCtrl.h"

#include <memory>
#include <vector>

class CComboGridCtrl : public CGridCtrl {
public:
    CComboGridCtrl();
    ~CComboGridCtrl() override;

    // FALSE for a fixed column; the options are copied. A column attached
    // twice keeps its first list.
    BOOL SetColumnOptions(int nCol, const CStringArray& options);
    int FindColumnOptions(int nCol) const;
    BOOL SetItemTextByIndex(int nRow, int nCol, int nIndex);
    void SetListStyle(DWORD dwStyle) { m_dwListStyle = dwStyle; }

    BOOL SetItemText(int nRow, int nCol, LPCTSTR str) override;
    void CreateInPlaceEditControl(CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText,
                                  int nChar) override;
    using CGridCtrl::SetItem;
    // Refuses a text that is none of the column's options, and then sets
    // nothing at all.
    virtual BOOL SetItem(GridItem* pItem);

protected:
    // Whether a text below the fixed rows of the column is acceptable.
    bool AcceptsText(int nRow, int nCol, const CString& str) const;

    struct ColumnOptions {
        int nCol;
        std::unique_ptr<CStringArray> pOptions;
    };
    std::vector<ColumnOptions> m_columnOptions;
    DWORD m_dwListStyle = CBS_DROPDOWN;
};
