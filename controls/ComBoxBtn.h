#pragma once
// A bitmap button that behaves as a combo box: shows the chosen item's text
// over its bitmap, opens its drop-down list below itself (above when the
// work area has no room), steps the selection with the wheel, and posts
// UM_DROPLIST_SELCHANGE (wParam the id given to CreateDropList, lParam the
// index) to its parent for every choice the user makes.

#include "controls/DropBtnWnd.h"

class CComBoxBtn : public CButton {
public:
    CComBoxBtn();
    ~CComBoxBtn() override;

    void SetBitmaps(UINT nNormal, UINT nHover);
    BOOL CreateDropList(CWnd* pOwner, UINT nId);
    int AddString(LPCTSTR lpszText);
    int InsertString(int nIndex, LPCTSTR lpszText);
    void ResetContent();
    void SetCurSel(int nIndex);
    // The committed selection: what the button shows.
    int GetCurSel() const;
    int GetCount() const;
    void EnableMoveNotify(BOOL bEnable) { m_bMoveNotify = bEnable; }
    void SetCheck(BOOL bCheck);
    void SetDisabledBitmap(UINT nID) { m_nBmpDisabled = nID; }
    void SetCheckedLook(UINT nBitmap, COLORREF crText);
    void SetTextColors(COLORREF crNormal, COLORREF crHover);
    void SetFonts(CFont* pNormal, CFont* pHover);

    BOOL GetHover() const { return m_bHover; }
    CDropBtnWnd* GetDropWnd() const { return m_pDropWnd; }
    const CRect& GetDropRect() const { return m_rcDrop; }
    int GetKind() const { return m_nKind; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    void ShowDropList();
    void ShowSelectionText(int nIndex);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnDropListSelChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nKind = 0;
    LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
    UINT m_nBmpNormal = 0;
    UINT m_nBmpHover = 0;
    UINT m_nBmpChecked = 0;
    UINT m_nBmpDisabled = 0;
    COLORREF m_crText = RGB(255, 255, 255);
    COLORREF m_crHoverText = RGB(255, 255, 255);
    COLORREF m_crCheckedText = RGB(255, 0, 0);
    COLORREF m_crDisabledText = RGB(155, 155, 155);
    CFont* m_pFont = nullptr;
    CFont* m_pHoverFont = nullptr;
    BOOL m_bOwnFonts = TRUE;
    BOOL m_bChecked = FALSE;
    BOOL m_bHover = FALSE;
    HCURSOR m_hCursor = nullptr;
    BOOL m_bHandCursor = TRUE;
    CDropBtnWnd* m_pDropWnd = nullptr;
    int m_nListWidth = 0;
    int m_nMaxListHeight = 130;
    CWnd* m_pOwner = nullptr;
    UINT m_nOwnerId = 0;
    CRect m_rcClient;
    CRect m_rcDrop;
    int m_nWheelDelta = 0;
    int m_nWheelSel = 0;
    int m_nWheelCount = 0;
    BOOL m_bMoveNotify = FALSE;
    CPoint m_ptLast{-1, -1};
};
