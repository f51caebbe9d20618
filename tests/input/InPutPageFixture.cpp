/*
 * Builds the input page for each test. After the base fixture's setup, the page is created as a
 * child of a host window of its own size, given the recording view and the fixture's data, skinned
 * and shown. Teardown destroys the page, if it still has a window, before its host.
 */
#include "InPutPageFixture.h"

#include "output/OutputDlg.h"

void InPutPageTest::SetUp()
{
    InputPageFixture::SetUp();
    RegisterOutputPage();
    m_host.CreateAt(0, 0, INPUT_PAGE_CX, INPUT_PAGE_CY);
    ASSERT_TRUE(m_page.Create(IDD_INPUT_PAGE, &m_host));
    m_page.MoveWindow(0, 0, INPUT_PAGE_CX, INPUT_PAGE_CY);
    m_page.m_pView = &m_fakeView;
    m_page.AttachData(&m_data);
    m_page.SetLanguageSkin();
    m_page.ShowWindow(SW_SHOW);
    m_page.ShowInput(FALSE);
    Pump();
}

void InPutPageTest::TearDown()
{
    if (m_page.GetSafeHwnd())
        m_page.DestroyWindow();
    m_host.DestroyWindow();
    InputPageFixture::TearDown();
}

CRect InPutPageTest::PlaceOf(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    // Converting to page client coordinates lets results compare with the page's stored
    // rectangles.
    m_page.ScreenToClient(&rc);
    return rc;
}

void InPutPageTest::Click(UINT nID)
{
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
}

int InPutPageTest::FocusId()
{
    CWnd* pFocus = CWnd::GetFocus();
    return pFocus ? pFocus->GetDlgCtrlID() : 0;
}
