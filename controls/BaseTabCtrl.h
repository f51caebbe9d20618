#pragma once
// A tab control that can draw its strip itself: a background colour, three
// draw modes (0 the system draws, 1 owner-drawn items, 2 the class paints
// everything), a hand cursor over selectable tabs and four drawing hooks.

#include "platform/gui/Controls.h"

class CBaseTabCtrl : public CTabCtrl {
public:
    explicit CBaseTabCtrl(int nDrawMode = 0);
    ~CBaseTabCtrl() override;

    void SetBkColor(COLORREF cr);
    BOOL SetDrawMode(int nMode);
    int GetDrawMode() const { return m_nDrawMode; }
    // The background colour in effect (the button face for -1).
    COLORREF GetBackColor() const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual void DrawMainBorder(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void DrawItemBorder(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual COLORREF GetTabColor(BOOL bSelected);
    virtual COLORREF GetTabTextColor(BOOL bSelected);

protected:
    void PreSubclassWindow() override;
    void LoadHandCursor();

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

protected:
    COLORREF m_crBack = static_cast<COLORREF>(-1);
    int m_nDrawMode = 0;
    HCURSOR m_hHandCursor = nullptr;
    BOOL m_bShowHand = FALSE;
};
