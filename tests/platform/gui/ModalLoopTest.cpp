// A modal dialog disables its owner for its loop and enables it again before
// it goes; a pump of its own (PeekMessage) takes posted messages by window
// and number while Qt goes on delivering input.

#include "GuiTestSupport.h"
#include "QtInput.h"

#include "platform/gui/App.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DlgTemplate.h"

#include <QLineEdit>

#include <functional>
#include <string>
#include <thread>

namespace {

// Tests modal dialogs and the message pump. While DoModal runs, the dialog's owner is disabled,
// and it is enabled again before the dialog is destroyed; nested dialogs disable their owners in
// turn. PeekMessage filters posted messages by window (children included) and by message range
// while Qt input still arrives. Each CStepDlg posts UM_STEP from OnInitDialog, so its step runs
// once the modal loop pumps, and then it ends itself. COwner and CStepDlg append to the shared
// g_log, so a test can check the order of disable, open, step, enable and destroy.
constexpr UINT IDD_MODAL = 970;
constexpr UINT UM_STEP = WM_USER + 40;

// Shared by every dialog and owner in a test; SetUp clears it.
std::vector<std::string> g_log;

// Logs the messages that tell when the owner was disabled and enabled.
class COwner : public CTestHost {
public:
    int nClicks = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A nonzero wParam means the window was enabled.
        if (message == WM_ENABLE)
            g_log.push_back(wParam ? "owner enabled" : "owner disabled");
        // Counts button clicks that actually reach the owner.
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            ++nClicks;
        return CTestHost::WindowProc(message, wParam, lParam);
    }
};

// Runs its step once the loop runs, then ends.
class CStepDlg : public CDialog {
public:
    explicit CStepDlg(CWnd* pParent = nullptr) : CDialog(IDD_MODAL, pParent) {}
    std::function<void(CStepDlg&)> step;
    // Posting instead of calling step here defers it until the modal loop dispatches messages.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        g_log.push_back("dialog opens");
        PostMessage(UM_STEP);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_STEP) {
            if (step)
                step(*this);
            // Ends after the step, so each dialog closes itself with IDOK.
            EndDialog(IDOK);
            return 0;
        }
        if (message == WM_DESTROY)
            g_log.push_back("dialog goes");
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class ModalLoop : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        g_log.clear();
        // A 120x60 popup with one default OK button, registered under IDD_MODAL before each test.
        AfxRegisterDialog(IDD_MODAL, AfxDlgTemplate(DLG_POPUP, 120, 60, "Arial", 8, "Modal").Items({
            {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 60, 40, 50, 14},
        }));
        ASSERT_TRUE(owner.CreateHost(300, 200));
        owner.ShowWindow(SW_SHOW);
    }
    COwner owner;
};

TEST_F(ModalLoop, OwnerIsDisabledForTheLoopAndEnabledBeforeTheDialogGoes)
{
    CEdit edit;
    CButton button;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &owner, 10));
    ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE, CRect(0, 30, 60, 54), &owner, 11));
    CStepDlg dlg(&edit);  // a child as parent: its top-level window is the owner
    dlg.step = [&](CStepDlg& d) {
        g_log.push_back("loop runs");
        EXPECT_FALSE(owner.IsWindowEnabled());
        EXPECT_TRUE(edit.IsWindowEnabled()) << "children keep their own state";
        EXPECT_TRUE(QtKeyWidget(edit)->isEnabled()) << "the owner's controls do not grey";
        EXPECT_TRUE(QtWindowWidget(d)->isEnabled()) << "the dialog, a Qt child of its owner, stays usable";
        // This click arrives while the owner is disabled, so nClicks must stay 0.
        QtClick(button, CPoint(10, 10));
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(g_log, (std::vector<std::string>{"owner disabled", "dialog opens", "loop runs", "owner enabled",
                                               "dialog goes"}));
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(owner.nClicks, 0) << "the disabled owner's button took no click";
    QtClick(button, CPoint(10, 10));
    EXPECT_EQ(owner.nClicks, 1);
}

TEST_F(ModalLoop, NestedDialogsDisableTheirOwnersInTurn)
{
    CWinApp app("modal");
    // With no parent, DoModal uses the main window as the owner.
    app.m_pMainWnd = &owner;
    CStepDlg outer;  // no parent: the main window owns it
    outer.step = [&](CStepDlg& a) {
        a.SetWindowText("outer");
        CStepDlg inner;  // no parent: the running dialog owns it
        inner.step = [&](CStepDlg&) {
            EXPECT_FALSE(a.IsWindowEnabled());
            EXPECT_FALSE(owner.IsWindowEnabled());
        };
        EXPECT_EQ(inner.DoModal(), IDOK);
        EXPECT_TRUE(a.IsWindowEnabled());
        EXPECT_FALSE(owner.IsWindowEnabled()) << "still the outer dialog's";
    };
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_TRUE(owner.IsWindowEnabled());
    app.m_pMainWnd = nullptr;

    // An owner disabled before stays disabled after.
    owner.EnableWindow(FALSE);
    CStepDlg third(&owner);
    EXPECT_EQ(third.DoModal(), IDOK);
    EXPECT_FALSE(owner.IsWindowEnabled());
    owner.EnableWindow(TRUE);

    // Without parent or main window nothing is disabled.
    g_log.clear();
    CStepDlg alone;
    EXPECT_EQ(alone.DoModal(), IDOK);
    // No owner, so no enable or disable entries are logged.
    EXPECT_EQ(g_log, (std::vector<std::string>{"dialog opens", "dialog goes"}));
}

// Records what its own procedure is handed.
class CTarget : public CWnd {
public:
    std::vector<UINT> got;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Records only application messages, left-button presses and WM_SETTEXT.
        if (message >= WM_USER || message == WM_LBUTTONDOWN || message == WM_SETTEXT)
            got.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ModalLoop, PumpTakesPostedMessagesByWindowAndNumber)
{
    CTarget a;
    CTarget b;  // a's child
    CTarget c;
    ASSERT_TRUE(a.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &owner, 1));
    ASSERT_TRUE(b.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &a, 2));
    ASSERT_TRUE(c.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 0, 200, 50), &owner, 3));
    a.PostMessage(WM_USER + 1);
    c.PostMessage(WM_USER + 2);
    b.PostMessage(WM_USER + 3);
    a.PostMessage(WM_USER + 10);

    MSG msg{};
    // PM_NOREMOVE leaves the message queued, so a second peek sees it again.
    ASSERT_TRUE(PeekMessage(&msg, a.m_hWnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(&msg, a.m_hWnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1) << "left in the queue";

    // The filter for a also takes its child b's messages. The range 2-5 skips WM_USER+1 and +10,
    // and c is not a child of a.
    ASSERT_TRUE(PeekMessage(&msg, a.m_hWnd, WM_USER + 2, WM_USER + 5, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b.m_hWnd) << "a child's message, in the range";
    EXPECT_EQ(msg.message, WM_USER + 3);
    EXPECT_FALSE(PeekMessage(&msg, a.m_hWnd, WM_USER + 2, WM_USER + 5, PM_REMOVE)) << "c's is not a's";
    ::DispatchMessage(&msg);
    EXPECT_EQ(b.got, std::vector<UINT>{WM_USER + 3});

    // Qt's input reaches its window during the pump, whatever the filter.
    QMouseEvent* press = new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(155, 5), Qt::LeftButton,
                                         Qt::LeftButton, Qt::NoModifier);
    // A Qt press posted to c arrives during the unfiltered pump; the collected messages are only
    // taken, so a gets nothing.
    QCoreApplication::postEvent(QtWindowWidget(c), press);
    std::vector<UINT> order;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        order.push_back(msg.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 10}));
    EXPECT_EQ(c.got, std::vector<UINT>{WM_LBUTTONDOWN}) << "the click came; the taken messages wait for dispatch";
    EXPECT_TRUE(a.got.empty());

    // A message left by a filtered pump runs from the event loop later.
    c.PostMessage(WM_USER + 20);
    // A pump filtered to a does not take c's message; the normal event loop runs it afterwards.
    EXPECT_FALSE(PeekMessage(&msg, a.m_hWnd, 0, 0, PM_REMOVE));
    AfxPumpMessages();
    EXPECT_EQ(c.got.back(), WM_USER + 20);
}

TEST_F(ModalLoop, TextSentFromAnotherThreadSurvivesThePump)
{
    CTarget a;
    ASSERT_TRUE(a.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &owner, 1));
    HWND h = a.m_hWnd;
    // The worker's string goes out of scope when it ends, yet the test expects the text to arrive
    // intact after the later dispatch.
    std::thread([h] {
        std::string text = "from the worker";
        ::SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }).join();
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, h, WM_SETTEXT, WM_SETTEXT, PM_REMOVE));
    ::DispatchMessage(&msg);
    CString s;
    a.GetWindowText(s);
    EXPECT_EQ(s, "from the worker");
}

} // namespace
