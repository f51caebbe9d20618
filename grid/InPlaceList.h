#pragma once
// The drop-down list opened over a cell of a column with options. Its edit
// field (control 1001, unless the list is a pure pick list) reports the end
// of the edit when it loses the focus; the list closes and deletes itself.

#include "platform/gui/Controls.h"

constexpr UINT IDC_INPLACE_LIST_EDIT = 1001;

class CInPlaceListEdit : public CEdit {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};

class CInPlaceList : public CComboBox {
public:
    CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                 const CStringArray& options, CString strStartText, UINT nFirstKey);

    void EndEdit();

protected:
    void PostNcDestroy() override;

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    CInPlaceListEdit m_edit;
    int m_nDropRows = 4;
    CString m_strStartText;
    int m_nRow;
    int m_nCol;
    UINT m_nEndKey = 0;
    // Never set: arrow and page keys end the edit only with Ctrl.
    BOOL m_bArrowsEnd = FALSE;
};
