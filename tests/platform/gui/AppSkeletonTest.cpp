// The start-up skeleton: a document template opens its document, frame and
// form view; commands travel view, document, frame, application; UI threads.

#include "GuiTestSupport.h"

#include "platform/gui/App.h"
#include "platform/gui/DlgTemplate.h"
#include "platform/gui/Frame.h"

#include <atomic>
#include <thread>

namespace {

// The resource IDs shared by the registered string, the dialog template and the three command
// handlers' message maps.
constexpr UINT IDR_DOC = 129;
constexpr UINT IDD_FORM = 101;
constexpr UINT ID_VIEW_CMD = 32771;
constexpr UINT ID_DOC_CMD = 32772;
constexpr UINT ID_APP_CMD = 32773;

// Each handler appends a label in call order; SetUp clears it, and tests compare it with the
// expected sequence.
std::vector<std::string> g_trail;

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    BOOL OnNewDocument() override
    {
        g_trail.push_back("new document");
        return CDocument::OnNewDocument();
    }
    afx_msg void OnDocCmd() { g_trail.push_back("doc command"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_DOC_CMD, OnDocCmd)
END_MESSAGE_MAP()

class CTestView : public CFormView {
    DECLARE_DYNCREATE(CTestView)
public:
    CTestView() : CFormView(IDD_FORM) {}
    void OnInitialUpdate() override
    {
        CFormView::OnInitialUpdate();
        g_trail.push_back("initial update");
    }
    afx_msg void OnViewCmd() { g_trail.push_back("view command"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CFormView)
BEGIN_MESSAGE_MAP(CTestView, CFormView)
    ON_COMMAND(ID_VIEW_CMD, OnViewCmd)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // A popup of a fixed 1254 by 775, so the template test can expect the view's client area
        // to be exactly this size.
        cs.style = WS_POPUP;
        cs.cx = 1254;
        cs.cy = 775;
        return CFrameWnd::PreCreateWindow(cs);
    }
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Nerio") {}
    afx_msg void OnAppCmd() { g_trail.push_back("app command"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_CMD, OnAppCmd)
END_MESSAGE_MAP()

class AppSkeleton : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        g_trail.clear();
        // The string resource that the template created with IDR_DOC reads; the new document's
        // title that the test checks comes from it.
        AfxRegisterString(IDR_DOC, "\nNerio\nNerio\n\n\nNerio.Document\nNerio Document");
        // A 300 by 200 form template with one static control whose ID is 1000; the view's controls
        // and its scroll size are taken from it.
        AfxRegisterDialog(IDD_FORM, AfxDlgTemplate(WS_CHILD | DS_CONTROL, 300, 200, "MS Sans Serif", 8).Items({
            {"STATIC", "Form", 1000, 0, 0, 0, 50, 10},
        }));
    }
};

TEST_F(AppSkeleton, TemplateOpensDocumentFrameAndViewAndRoutesCommands)
{
    CTestApp app;
    auto* pTemplate = new CMultiDocTemplate(IDR_DOC, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                            RUNTIME_CLASS(CTestView));
    app.AddDocTemplate(pTemplate);
    CCommandLineInfo info;
    // With no arguments the parsed shell command is FileNew.
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);

    // A null path opens a new document; the trail then shows OnNewDocument before the view's
    // OnInitialUpdate.
    CDocument* pDoc = app.OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetTitle(), "Nerio");
    EXPECT_EQ(g_trail, (std::vector<std::string>{"new document", "initial update"}));

    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pView = dynamic_cast<CTestView*>(pDoc->GetNextView(pos));
    ASSERT_NE(pView, nullptr);
    // The position is null after one GetNextView, so the document has exactly one view.
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(pView->GetDocument(), pDoc);
    CFrameWnd* pFrame = pView->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    CRect rc;
    pView->GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(1254, 775)) << "the view fills its frame";
    ASSERT_NE(pView->GetDlgItem(1000), nullptr) << "the form's controls come from its template";
    // The scroll size is the template's rectangle in dialog units, mapped to pixels with the base
    // units of the template's font.
    EXPECT_EQ(pView->GetTotalSize(), AfxMapDialogRect(CRect(0, 0, 300, 200), AfxGetDialogBaseUnits("MS Sans Serif", 8)).Size());

    g_trail.clear();
    // Each command is sent to the frame, and each handler lives in a different class, so the trail
    // shows that routing reached view, document and application.
    for (UINT id : {ID_VIEW_CMD, ID_DOC_CMD, ID_APP_CMD})
        pFrame->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(g_trail, (std::vector<std::string>{"view command", "doc command", "app command"}));

    // Making the frame the main window lets the test check that destroying it clears m_pMainWnd.
    app.m_pMainWnd = pFrame;
    pFrame->DestroyWindow();  // deletes the frame and its view
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr) << "the document went with its last view";
}

class CTickThread : public CWinThread {
    DECLARE_DYNCREATE(CTickThread)
public:
    // Static atomics, because the handler runs on the UI thread while the test reads them from its
    // own thread, and after the object is deleted.
    static std::atomic<int> s_ticks;
    static std::atomic<bool> s_onOtherThread;
    // Set when the object is constructed; OnTick compares it with the thread that runs the
    // handler.
    std::thread::id guiThread = std::this_thread::get_id();
    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override { return 100; }
    afx_msg void OnTick(WPARAM, LPARAM)
    {
        s_onOtherThread = std::this_thread::get_id() != guiThread;
        ++s_ticks;
    }
    DECLARE_MESSAGE_MAP()
};
std::atomic<int> CTickThread::s_ticks{0};
std::atomic<bool> CTickThread::s_onOtherThread{false};
IMPLEMENT_DYNCREATE(CTickThread, CWinThread)
BEGIN_MESSAGE_MAP(CTickThread, CWinThread)
    ON_THREAD_MESSAGE(WM_TIMER, OnTick)
END_MESSAGE_MAP()

TEST_F(AppSkeleton, UiThreadRunsItsThreadMessagesUntilQuit)
{
    CTickThread::s_ticks = 0;
    // Created suspended so that the first post is queued before the thread's loop exists.
    auto* pThread = static_cast<CTickThread*>(AfxBeginThread(RUNTIME_CLASS(CTickThread), 0, 0, CREATE_SUSPENDED));
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    // Posted before the thread runs: kept until its loop starts.
    pThread->PostThreadMessage(WM_TIMER, 0, 0);
    pThread->ResumeThread();
    pThread->PostThreadMessage(WM_TIMER, 0, 0);
    pThread->PostThreadMessage(WM_TIMER, 0, 0);
    // Posts are handled in order, so the quit comes after all three ticks are counted.
    pThread->PostThreadMessage(WM_QUIT, 0, 0);
    ASSERT_TRUE(pThread->WaitForExit(5000));
    EXPECT_EQ(CTickThread::s_ticks, 3);
    EXPECT_TRUE(CTickThread::s_onOtherThread);
    // Once the thread has ended, a post to it fails.
    EXPECT_FALSE(pThread->PostThreadMessage(WM_TIMER, 0, 0));
    delete pThread;
    AfxPumpMessages();  // the call queued by its end must not reach it now
}

class CSelfDeletingThread : public CWinThread {
    DECLARE_DYNCREATE(CSelfDeletingThread)
public:
    static std::atomic<int> s_deleted;
    ~CSelfDeletingThread() override { ++s_deleted; }
    BOOL InitInstance() override { return TRUE; }
};
std::atomic<int> CSelfDeletingThread::s_deleted{0};
IMPLEMENT_DYNCREATE(CSelfDeletingThread, CWinThread)

TEST_F(AppSkeleton, AutoDeletingUiThreadIsDeletedOnTheGuiThreadOnceEnded)
{
    CSelfDeletingThread::s_deleted = 0;
    // Auto-delete is left on. The test expects the object to be deleted only when the GUI thread
    // pumps, so pThread is still usable for the wait.
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CSelfDeletingThread));
    ASSERT_NE(pThread, nullptr);
    pThread->PostThreadMessage(WM_QUIT, 0, 0);
    ASSERT_TRUE(pThread->WaitForExit(5000));
    // Pumps in 10 ms slices, at most 100 of them, until the destructor has run.
    for (int i = 0; i < 100 && CSelfDeletingThread::s_deleted == 0; ++i)
        AfxPumpMessagesFor(10);
    EXPECT_EQ(CSelfDeletingThread::s_deleted, 1);
}

} // namespace
