// A frame hands the keyboard focus to its active view (an MDI frame to its
// active child frame first): after the main window is activated the keys a
// user types reach the view and its pre-translation, not the frame.

#include "GuiTestSupport.h"
#include "QtInput.h"

#include "platform/gui/App.h"
#include "platform/gui/DlgTemplate.h"
#include "platform/gui/Frame.h"

#include <QApplication>
#include <QWidget>

#include <vector>

namespace {

constexpr UINT IDR_FOCUS_DOC = 131;
constexpr UINT IDD_FOCUS_FORM = 103;
constexpr UINT IDC_FORM_BUTTON = 1000;

class CFocusDoc : public CDocument {
    DECLARE_DYNCREATE(CFocusDoc)
};
IMPLEMENT_DYNCREATE(CFocusDoc, CDocument)

// Keeps the keys its pre-translation sees.
class CFocusView : public CFormView {
    DECLARE_DYNCREATE(CFocusView)
public:
    CFocusView() : CFormView(IDD_FOCUS_FORM) {}
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_keys.push_back(static_cast<UINT>(pMsg->wParam));
        return CFormView::PreTranslateMessage(pMsg);
    }
    std::vector<UINT> m_keys;
};
IMPLEMENT_DYNCREATE(CFocusView, CFormView)

class CFocusChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CFocusChildFrame)
};
IMPLEMENT_DYNCREATE(CFocusChildFrame, CMDIChildWnd)

class FrameFocus : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        AfxRegisterString(IDR_FOCUS_DOC, "\nFocus\nFocus\n\n\nFocus.Document\nFocus Document");
        AfxRegisterDialog(IDD_FOCUS_FORM, AfxDlgTemplate(WS_CHILD | DS_CONTROL, 300, 200, "MS Sans Serif", 8).Items({
            {"BUTTON", "Go", IDC_FORM_BUTTON, WS_TABSTOP, 10, 10, 50, 14},
        }));
    }
    void TearDown() override
    {
        if (m_app.m_pMainWnd && ::IsWindow(m_app.m_pMainWnd->m_hWnd))
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        GuiTest::TearDown();
    }

    // The program's arrangement: an MDI main frame whose child frame holds
    // the view, opened by a document template.
    CFocusView* OpenMainFrameWithView()
    {
        auto* pMain = new CMDIFrameWnd;
        if (!pMain->Create(nullptr, "focus", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)))
            return nullptr;
        m_app.m_pMainWnd = pMain;
        pMain->ShowWindow(SW_SHOW);
        auto* pTemplate = new CMultiDocTemplate(IDR_FOCUS_DOC, RUNTIME_CLASS(CFocusDoc), RUNTIME_CLASS(CFocusChildFrame),
                                                RUNTIME_CLASS(CFocusView));
        m_app.AddDocTemplate(pTemplate);
        CDocument* pDoc = m_app.OpenDocumentFile(nullptr);
        if (!pDoc)
            return nullptr;
        POSITION pos = pDoc->GetFirstViewPosition();
        return dynamic_cast<CFocusView*>(pDoc->GetNextView(pos));
    }

    CWinApp m_app{"Focus"};
};

TEST_F(FrameFocus, FocusGivenToAFrameEndsInItsActiveView)
{
    CFocusView* pView = OpenMainFrameWithView();
    ASSERT_NE(pView, nullptr);
    CWnd* pMain = m_app.m_pMainWnd;
    CFrameWnd* pChild = pView->GetParentFrame();
    ASSERT_NE(pChild, pMain);
    for (CWnd* pFrame : {pMain, static_cast<CWnd*>(pChild)}) {
        pView->GetDlgItem(IDC_FORM_BUTTON)->SetFocus();
        pFrame->SetFocus();
        EXPECT_EQ(CWnd::GetFocus(), pView) << (pFrame == pMain ? "main frame" : "child frame");
    }

    // A frame without a view keeps the focus itself.
    auto* pBare = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pBare->Create(nullptr, "bare", WS_POPUP, CRect(0, 0, 100, 100)));
    pBare->SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), pBare);
    pBare->DestroyWindow();
}

// With nothing focused yet the activated main window takes the focus, and
// a Tab typed then lands where Qt delivers it: in the view.
TEST_F(FrameFocus, KeysTypedIntoTheActivatedProgramReachTheView)
{
    CFocusView* pView = OpenMainFrameWithView();
    ASSERT_NE(pView, nullptr);
    ::SetFocus(nullptr);
    QWidget* pTop = QtWindowWidget(*m_app.m_pMainWnd);
    ASSERT_NE(pTop, nullptr);
    pTop->activateWindow();
    for (int i = 0; i < 200 && QApplication::activeWindow() != pTop; ++i)
        AfxPumpMessagesFor(5);
    ASSERT_EQ(QApplication::activeWindow(), pTop);
    EXPECT_EQ(CWnd::GetFocus(), pView);

    QWidget* pKeys = QApplication::focusWidget();
    ASSERT_NE(pKeys, nullptr);
    QTest::keyClick(pKeys, Qt::Key_Tab);
    EXPECT_EQ(pView->m_keys, std::vector<UINT>{VK_TAB});
}

}  // namespace
