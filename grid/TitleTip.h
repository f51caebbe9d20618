#pragma once
// A popup that shows the whole text of a cell whose text is cut off, over
// the cell in the cell's font; it goes away when the mouse leaves the cell
// or a key or button is pressed, handing that input on.

#include "platform/gui/Wnd.h"

class CTitleTip : public CWnd {
public:
    CTitleTip();
    ~CTitleTip() override;

    virtual BOOL Create(CWnd* pParentWnd);
    // cellRect and hoverRect in the parent's client coordinates; a null
    // hover rectangle is the cell, a null font the parent's.
    void Show(CRect rectCell, LPCTSTR lpszTitleText, int xoffset = 0, LPCRECT lpHoverRect = nullptr,
              const LOGFONT* lpLogFont = nullptr);
    void Hide();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The window under a screen point, the parent when it is the tip itself.
    CWnd* WindowBelow(CPoint ptScreen) const;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pParentWnd = nullptr;
    CRect m_rectHover;
};
