/*
 * Form view whose two buttons pass mode commands to the main frame and whose background bitmap is
 * drawn at the top-left once it holds a handle.
 */
#include "shell/CaptionView.h"

#include "platform/gui/App.h"
#include "shell/ShellResources.h"

IMPLEMENT_DYNCREATE(CCaptionView, CFormView)

BEGIN_MESSAGE_MAP(CCaptionView, CFormView)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_CAPTION_MODE1, OnButtonMode1)
    ON_BN_CLICKED(IDC_CAPTION_MODE2, OnButtonMode2)
END_MESSAGE_MAP()

CCaptionView::CCaptionView() : CFormView(IDD_CAPTION_VIEW) {}

void CCaptionView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAPTION_MODE2, m_btnMode2);
    DDX_Control(pDX, IDC_CAPTION_MODE1, m_btnMode1);
}

void CCaptionView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
}

void CCaptionView::OnPaint()
{
    // Built before the early return so the update region is validated even with no bitmap.
    CPaintDC dc(this);
    if (!m_bmpBack.GetSafeHandle())
        return;
    BITMAP bm{};
    m_bmpBack.GetBitmap(&bm);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* pOld = memDC.SelectObject(&m_bmpBack);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memDC, 0, 0, SRCCOPY);
    // The old bitmap goes back before the memory DC is destroyed, so m_bmpBack is not left
    // selected in it.
    memDC.SelectObject(pOld);
}

void CCaptionView::OnButtonMode1()
{
    // SendMessage runs the frame's handler before the click returns; with no main window nothing
    // happens.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, ID_SHOW_MAIN_MODE1);
}

void CCaptionView::OnButtonMode2()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, ID_SHOW_MAIN_MODE2);
}
