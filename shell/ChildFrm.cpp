/*
 * Creates the MDI child at the origin with a fixed size and without system menu, title suffix,
 * border, sizing frame or caption.
 */
#include "shell/ChildFrm.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style &= ~(WS_SYSMENU | FWS_ADDTOTITLE | WS_BORDER | WS_THICKFRAME);
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.x = 0;
    cs.y = 0;
    cs.cx = CHILD_FRAME_WIDTH;
    cs.cy = CHILD_FRAME_HEIGHT;
    return TRUE;
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The caption and sizing frame are stripped once the base class has created the window.
    ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
    return 0;
}
