#pragma once
// The single-line editor over one cell. It reports its text and the key
// that ended it to the grid (GVN_ENDLABELEDIT with a GridDispInfo) when it
// loses the focus, then closes and deletes itself.

#include "platform/gui/Controls.h"

class CInPlaceEdit : public CEdit {
public:
    CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, CString strStartText,
                 UINT nFirstKey);
    ~CInPlaceEdit() override;

    void EndEdit();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_nRow;
    int m_nCol;
    CString m_strStartText;
    UINT m_nEndKey = 0;
    // Arrow and page keys end the edit without Ctrl unless a click opened it.
    BOOL m_bArrowsEnd;
    CRect m_rect;
};

// Reports the editor's text and ending key to its owner (GVN_ENDLABELEDIT
// with a GridDispInfo), then closes the editor by a posted WM_CLOSE.
void SendEndOfEdit(CWnd& editor, int nRow, int nCol, UINT nEndKey);
