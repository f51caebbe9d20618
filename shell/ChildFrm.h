#pragma once
// The borderless child frame that holds the main view: 1254 by 775 at the
// origin of the main frame's client area, larger than that area.

#include "platform/gui/Frame.h"

constexpr int CHILD_FRAME_WIDTH = 1254;
constexpr int CHILD_FRAME_HEIGHT = 775;

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
