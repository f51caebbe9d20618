/*
 * Declares a CButton subclass whose look sits in parallel field sets for the unchecked, checked
 * and disabled states. Each set holds bitmap resource ids, and the unchecked and checked sets also
 * hold a caption colour and font for each of normal, hover and down. The setters fill these sets,
 * with the checked ones optional, and DrawItem, DrawButton and ChooseLook form the drawing side.
 * Every look field starts at zero or null, so a state that is never given a look keeps that value.
 * Fonts are held only as CFont pointers, and two more CBitButton pointers hold the partners.
 */
#pragma once
// Skinned push and toggle button: its whole face is a bitmap chosen by its
// state (checked or not; normal, hover, pressed; disabled), with an optional
// caption. Keeps its own checked state, mirrors its hover look onto two
// partners, and for control 2844 tells its parent the kind of click.

#include "platform/gui/Controls.h"

class CBitButton : public CButton {
public:
    CBitButton();
    ~CBitButton() override;

    void SetBitmaps(UINT nNormal, UINT nHover, UINT nDown, UINT nCheckedNormal = 0, UINT nCheckedHover = 0,
                    UINT nCheckedDown = 0);
    void SetCheckedBitmap(UINT nID);
    void SetDisabledBitmaps(UINT nUnchecked, UINT nChecked);
    void SetMarkedBitmaps(UINT nUnchecked, UINT nChecked);
    void SetMarked(BOOL bMarked);
    void SetTextColors(COLORREF crNormal, COLORREF crHover, COLORREF crDown, COLORREF crCheckedNormal,
                       COLORREF crCheckedHover, COLORREF crCheckedDown);
    void SetFonts(CFont* pNormal, CFont* pHover, CFont* pDown, CFont* pCheckedNormal = nullptr,
                  CFont* pCheckedHover = nullptr, CFont* pCheckedDown = nullptr);
    // These four inline setters store their value directly and make no Invalidate call.
    void SetDisabledTextColor(COLORREF cr) { m_crDisabled = cr; }
    void SetDisabledFont(CFont* pFont) { m_pFontDisabled = pFont; }
    void SetDisabledTextFormat(UINT nFormat) { m_nDisabledFormat = nFormat; }
    void SetDisabledTextIndent(int nIndent) { m_nDisabledIndent = nIndent; }
    void SetMultiLine(BOOL bMultiLine, int nTop = 4);
    void SetCheck(BOOL bCheck);
    // Reads m_bChecked, the button's own flag, rather than asking the window for its check state.
    BOOL GetCheck() const { return m_bChecked; }
    // The face it shows now (checked or not, hover, pressed, disabled).
    UINT GetShownBitmap() const;
    void SetHover(BOOL bHover);
    BOOL GetHover() const { return m_bHover; }
    void SetPartners(CBitButton* pA, CBitButton* pB);
    virtual BOOL ShowWindow(int nCmdShow);
    void EnableMoveNotify(int nEnable) { m_bMoveNotify = nEnable; }
    void SetUserData(int n) { m_nUserData = n; }
    int GetUserData() const { return m_nUserData; }
    int GetKind() const { return m_nKind; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    void DrawButton(CDC& dc, UINT nState);
    // The face bitmap, caption colour and font of a drawing state.
    UINT ChooseLook(UINT nState, COLORREF& cr, CFont*& pFont) const;
    void Redraw();
    void SetPartnersHover(BOOL bHover);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    int m_nKind = 0;
    LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
    UINT m_nBmpNormal = 0, m_nBmpHover = 0, m_nBmpDown = 0;
    UINT m_nBmpMarked = 0;
    COLORREF m_crNormal = 0, m_crHover = 0, m_crDown = 0;
    CFont* m_pFontNormal = nullptr;
    CFont* m_pFontHover = nullptr;
    CFont* m_pFontDown = nullptr;
    BOOL m_bChecked = FALSE;
    CWnd* m_pClickParent = nullptr;
    UINT m_nBmpCheckedNormal = 0, m_nBmpCheckedHover = 0, m_nBmpCheckedDown = 0;
    UINT m_nBmpCheckedMarked = 0;
    COLORREF m_crCheckedNormal = 0, m_crCheckedHover = 0, m_crCheckedDown = 0;
    CFont* m_pFontCheckedNormal = nullptr;
    CFont* m_pFontCheckedHover = nullptr;
    CFont* m_pFontCheckedDown = nullptr;
    CFont* m_pFontDisabled = nullptr;
    UINT m_nBmpDisabledChecked = 0, m_nBmpDisabledUnchecked = 0;
    COLORREF m_crDisabled = 0;
    // Caption format flags for the disabled face, DT_CENTER until SetDisabledTextFormat, which
    // replaces the whole value rather than adding flags to it.
    UINT m_nDisabledFormat = DT_CENTER;
    BOOL m_bHover = FALSE, m_bMarked = FALSE, m_bDown = FALSE;
    UINT m_nTextAlign = DT_CENTER;
    BOOL m_bMultiLine = FALSE;
    // Same default as the nTop parameter of SetMultiLine.
    int m_nMultiLineTop = 4;
    HCURSOR m_hHandCursor = nullptr;
    BOOL m_bHandCursor = TRUE;
    int m_nDisabledIndent = 0;
    // Stays -1 until SetUserData, and GetUserData returns it as stored.
    int m_nUserData = -1;
    // EnableMoveNotify stores its int exactly as given.
    int m_bMoveNotify = 0;
    CPoint m_ptLastNotify{-1, -1};
    // Plain pointers, null until SetPartners.
    CBitButton* m_pPartner1 = nullptr;
    CBitButton* m_pPartner2 = nullptr;
};
