#pragma once
// The borderless main window: 1204 by 699 at the origin, with a window
// region that cuts 2 pixels off each edge.

#include "platform/gui/Frame.h"

constexpr int MAIN_FRAME_WIDTH = 1204;
constexpr int MAIN_FRAME_HEIGHT = 699;
constexpr int MAIN_FRAME_REGION_CUT = 2;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowMainMode1();
    afx_msg void OnShowMainMode2();
    afx_msg void OnShowStartPage();
    DECLARE_MESSAGE_MAP()

private:
    void ShowMainView(int nWorkMode);
    // Closes the active document and opens a new one in a child frame with
    // the given view class.
    CFrameWnd* OpenChild(CRuntimeClass* pViewClass);
};
