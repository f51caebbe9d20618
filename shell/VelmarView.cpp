#include "shell/VelmarView.h"

#include "model/AppGlobals.h"
#include "shell/Globals.h"
#include "shell/ShellResources.h"

IMPLEMENT_DYNCREATE(CVelmarView, CFormView)

BEGIN_MESSAGE_MAP(CVelmarView, CFormView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVelmarView::CVelmarView() : CFormView(IDD_NERIO_FORM) {}

BOOL CVelmarView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~(WS_BORDER | WS_THICKFRAME);
    return CFormView::PreCreateWindow(cs);
}

void CVelmarView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    ResizeParentToFit();
    g_hMainViewWnd = m_hWnd;
}

BOOL CVelmarView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVelmarView::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, DIALOG_BACK_COLOR);
}

void CVelmarView::OnDestroy()
{
    if (g_hMainViewWnd == m_hWnd)
        g_hMainViewWnd = nullptr;
    CFormView::OnDestroy();
}
