#pragma once
// The main view on form 101. Until its pages and controls arrive it only
// paints the dialog background and takes the link's messages' window handle.

#include "platform/gui/DocView.h"

class CVelmarView : public CFormView {
    DECLARE_DYNCREATE(CVelmarView)
public:
    CVelmarView();
    void OnInitialUpdate() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
