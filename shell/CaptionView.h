#pragma once
// The start view with two large buttons (form 227). Only the main frame's
// start-page command opens it, and nothing sends that command.

#include "platform/gui/Controls.h"
#include "platform/gui/DocView.h"

class CCaptionView : public CFormView {
    DECLARE_DYNCREATE(CCaptionView)
public:
    CCaptionView();

    CButton m_btnMode2;  // control 1837
    CButton m_btnMode1;  // control 1781
    // The program never loads a picture into it; painted only when set.
    CBitmap m_bmpBack;

    void OnInitialUpdate() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg void OnButtonMode1();
    afx_msg void OnButtonMode2();
    DECLARE_MESSAGE_MAP()
};
