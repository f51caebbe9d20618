/*
 * A borderless main frame of fixed size that hosts one child frame at a time, either the start
 * page (CCaptionView) or the main view (CVelmarView). OpenChild closes the active child, creates a
 * new document from the application's template and builds a CChildFrame around the requested view
 * class. The Show handlers then run the initial update and maximise that frame. Close requests
 * from the system are redirected to the main view, and the window region is clipped again on every
 * resize.
 */
#include "shell/MainFrm.h"

#include "model/AppGlobals.h"
#include "shell/CaptionView.h"
#include "shell/ChildFrm.h"
#include "shell/Globals.h"
#include "shell/ShellResources.h"
#include "shell/VelmarApp.h"
#include "shell/VelmarView.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
    ON_COMMAND(ID_SHOW_MAIN_MODE1, OnShowMainMode1)
    ON_COMMAND(ID_SHOW_MAIN_MODE2, OnShowMainMode2)
    ON_COMMAND(ID_SHOW_START_PAGE, OnShowStartPage)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Fixes the origin and size from MAIN_FRAME_WIDTH and MAIN_FRAME_HEIGHT. Dropping
    // FWS_ADDTOTITLE stops document names from being added to the title, and dropping
    // WS_THICKFRAME removes the sizing border.
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.x = 0;
    cs.y = 0;
    cs.cx = MAIN_FRAME_WIDTH;
    cs.cy = MAIN_FRAME_HEIGHT;
    cs.style &= ~(FWS_ADDTOTITLE | WS_THICKFRAME);
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Removing the caption and border after creation leaves only the client area; CenterWindow
    // then moves the frame away from the 0,0 origin set before creation.
    ModifyStyle(WS_CAPTION | WS_BORDER | WS_THICKFRAME, 0);
    CenterWindow();
    return 0;
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIFrameWnd::OnSize(nType, cx, cy);
    // The title is reset only in work modes 1 and 2, and only when the frame is restored or
    // maximised.
    if ((nType == SIZE_RESTORED || nType == SIZE_MAXIMIZED) && (g_nWorkMode == 1 || g_nWorkMode == 2))
        SetWindowText(g_strAppTitle);

    CRect rc;
    GetWindowRect(&rc);
    rc.OffsetRect(-rc.left, -rc.top);
    // In window coordinates, MAIN_FRAME_REGION_CUT pixels are trimmed from each edge: a 1000 by
    // 700 window with a cut of 3 keeps 3,3 to 997,697.
    rc.DeflateRect(MAIN_FRAME_REGION_CUT, MAIN_FRAME_REGION_CUT);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rc);
    // Detach hands the region handle to the window, which owns it after SetWindowRgn; otherwise
    // the CRgn destructor would delete a region still in use.
    SetWindowRgn(static_cast<HRGN>(rgn.Detach()), TRUE);
}

void CMainFrame::OnClose()
{
    // The window manager's close button, Alt+F4 and the end of the session
    // ask as the skin's close button does; that button's own close comes
    // back here with the view closing.
    CVelmarView* pView = g_pMainView;
    // m_bClosing separates a close the view has already started from one that still has to go
    // through the view's own close command.
    if (pView && pView->GetSafeHwnd() && !pView->m_bClosing) {
        pView->SendMessage(WM_COMMAND, IDC_CLOSE);
        return;
    }
    CMDIFrameWnd::OnClose();
}

LRESULT CMainFrame::OnDisplayChange(WPARAM, LPARAM)
{
    // After any display change the frame returns to 0,0 at its fixed size and is shown.
    SetWindowPos(nullptr, 0, 0, MAIN_FRAME_WIDTH, MAIN_FRAME_HEIGHT, SWP_SHOWWINDOW);
    return 1;
}

void CMainFrame::OnShowMainMode1()
{
    ShowMainView(1);
}

void CMainFrame::OnShowMainMode2()
{
    ShowMainView(2);
}

CFrameWnd* CMainFrame::OpenChild(CRuntimeClass* pViewClass)
{
    // The active child is closed first, so a new child never sits beside an old one.
    SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    auto* pApp = static_cast<CVelmarApp*>(AfxGetApp());
    // The view template is preferred, and the document template is the fallback.
    CDocTemplate* pTemplate = pApp->m_pViewTemplate ? pApp->m_pViewTemplate : pApp->m_pDocTemplate;
    if (!pTemplate)
        return nullptr;
    CDocument* pDoc = pTemplate->CreateNewDocument();
    if (!pDoc)
        return nullptr;
    pDoc->OnNewDocument();

    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = pTemplate;
    auto* pFrame = new CChildFrame;
    // If LoadFrame fails, null is returned and the caller shows nothing.
    if (!pFrame->LoadFrame(IDR_CHILD_FRAME, WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this, &context))
        return nullptr;
    return pFrame;
}

void CMainFrame::ShowMainView(int nWorkMode)
{
    g_nWorkMode = nWorkMode;
    // The language is reset to English (0) before the view is created, whatever language was in
    // effect before.
    g_nLanguage = 0;
    CFrameWnd* pFrame = OpenChild(RUNTIME_CLASS(CVelmarView));
    if (!pFrame)
        return;
    pFrame->SetForegroundWindow();
    // Here the initial update runs before the frame is maximised; the start page shows its frame
    // first.
    pFrame->InitialUpdateFrame(pFrame->GetActiveDocument(), TRUE);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    SetWindowText(g_strAppTitle);
    // Nothing sets the flag; the main view's reopening is not reached.
    g_bReopenLink = FALSE;
}

void CMainFrame::OnShowStartPage()
{
    CFrameWnd* pFrame = OpenChild(RUNTIME_CLASS(CCaptionView));
    if (!pFrame)
        return;
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pFrame->SetForegroundWindow();
    pFrame->InitialUpdateFrame(pFrame->GetActiveDocument(), TRUE);
    SetWindowText(g_strAppTitle);
}
