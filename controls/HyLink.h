#pragma once
// A label that behaves as a hyperlink: hand cursor, hover colour, and a
// click opens its window text with the shell.

#include "platform/gui/Controls.h"

#include <functional>

class CHyLink : public CStatic {
public:
    CHyLink();
    ~CHyLink() override;

    LRESULT EndHover();
    BOOL IsHovering() const { return m_bHover; }
    // The dialog brush its colour request answers with (not owned); the
    // label keeps its own of the dialog colour until one is given.
    void SetBackgroundBrush(CBrush* pBrush) { m_pBackBrush = pBrush; }

    // How a link text is opened; the window layer has no shell call yet.
    using Opener = std::function<void(const CString& strTarget)>;
    static Opener SetOpener(Opener opener);

protected:
    void LoadHandCursor();

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()

    CFont m_fontLink;
    CFont m_fontPlain;
    BOOL m_bHover = FALSE;
    COLORREF m_crNormal = RGB(0, 0, 0);
    COLORREF m_crHover = RGB(255, 0, 0);
    COLORREF m_crBack = RGB(229, 229, 229);
    HCURSOR m_hHandCursor = nullptr;
    CBrush* m_pBackBrush = nullptr;
    CBrush m_brushDialog;
};
