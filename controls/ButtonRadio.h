#pragma once
// A standard radio button or check box on a skinned page: drawn by the
// system, but its background left transparent so the page shows through,
// and its text in a chosen colour.

#include "platform/gui/Controls.h"

class CButtonRadio : public CButton {
public:
    // Applies from the next drawing; no redraw.
    void SetTextColor(COLORREF cr) { m_crText = cr; }
    COLORREF GetTextColor() const { return m_crText; }

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    COLORREF m_crText = RGB(0, 0, 0);
};
