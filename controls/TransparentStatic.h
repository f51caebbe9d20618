#pragma once
// A plain label drawn with its window's font and the alignment of its static
// styles, in a chosen colour, over whatever its parent paints under it.

#include "platform/core/Sync.h"
#include "platform/gui/Controls.h"

class CTransparentStatic : public CStatic {
    DECLARE_DYNAMIC(CTransparentStatic)
public:
    CTransparentStatic() = default;
    ~CTransparentStatic() override = default;

    // Any thread: the update dialog sets its status line from the link's
    // threads; the window text then changes on the GUI thread.
    virtual void SetText(LPCTSTR lpszText);
    void SetTextColor(COLORREF crText);
    COLORREF GetTextColor() const { return m_crText; }

protected:
    afx_msg void OnPaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    COLORREF m_crText = 0;
    CString m_strText;
    CCriticalSection m_textLock;
};

// DrawText flags of a static control's alignment and ellipsis styles.
UINT StaticStyleToDrawFlags(DWORD dwStyle);
