// Message dispatch: send and post, threads, command ranges, notifications
// and their reflection to the control.

#include "GuiTestSupport.h"

#include "platform/gui/Controls.h"

#include <thread>
#include <vector>

namespace {

// Tests window message dispatch: sent versus posted messages and their order, and posts and sends
// from worker threads. It also covers posts to a destroyed window, command, control and notify
// entries of message maps, a derived map taking precedence, reflection to the control, button and
// radio behaviour, window and threadless timers, and the hook that lets an object change its
// window while it is created. CRecorder logs what its map entries receive, and CDerivedRecorder
// overrides one of them. Tests send messages directly and read the logs; posted messages and
// timers run only when AfxPumpMessages or AfxPumpMessagesFor drives the loop.
constexpr UINT UM_TEST = WM_USER + 77;

class CRecorder : public CTestHost {
public:
    // Message and wParam pairs from both the test message and the timer, so their relative order
    // is kept.
    std::vector<std::pair<UINT, WPARAM>> log;
    std::vector<UINT> commands;
    std::vector<UINT> notifyIds;

    // Returns the sum of the two parameters, e.g. 3 + 4 = 7, which shows that a send was answered
    // at once.
    afx_msg LRESULT OnTestMessage(WPARAM wParam, LPARAM lParam)
    {
        log.emplace_back(UM_TEST, wParam);
        return static_cast<LRESULT>(wParam) + lParam;
    }
    // Gets the ID of any command from 5320 to 5350, both ends included.
    afx_msg void OnBand(UINT nID) { commands.push_back(nID); }
    afx_msg void OnSingle() { commands.push_back(9000); }
    // Adds 100000 so control notifications can be told apart from plain commands in the same
    // vector; ID 105 logs 100105.
    afx_msg void OnChange(UINT nID) { commands.push_back(nID + 100000); }
    // The 42 written here becomes the return value of SendMessage(WM_NOTIFY).
    afx_msg void OnClickNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        notifyIds.push_back(static_cast<UINT>(pNMHDR->idFrom));
        *pResult = 42;
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { log.emplace_back(WM_TIMER, nIDEvent); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecorder, CTestHost)
    ON_MESSAGE(UM_TEST, OnTestMessage)
    ON_COMMAND_RANGE(5320, 5350, OnBand)
    ON_COMMAND(9000, OnSingle)
    ON_CONTROL_RANGE(EN_CHANGE, 100, 110, OnChange)
    ON_NOTIFY(NM_CLICK, 7, OnClickNotify)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// A derived window whose own map comes first and whose base map still works.
class CDerivedRecorder : public CRecorder {
public:
    int nOverridden = 0;
    // Its map entry for 9000 is found before the base's OnSingle, so the base handler does not
    // run.
    afx_msg void OnSingleOverride() { ++nOverridden; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedRecorder, CRecorder)
    ON_COMMAND(9000, OnSingleOverride)
END_MESSAGE_MAP()

// A control that handles its own clicks; the _EX variant lets the parent
// hear them too.
class CSelfClicker : public CButton {
public:
    int nReflected = 0;
    bool bPassOn = false;
    // TRUE keeps BN_CLICKED from the parent. With bPassOn set it returns FALSE, and the parent's
    // own 9000 entry runs as well.
    afx_msg BOOL OnReflectedClick()
    {
        ++nReflected;
        return bPassOn ? FALSE : TRUE;
    }
    // The 7 written here is what the parent's SendMessage returns.
    afx_msg void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        ++nReflected;
        *pResult = 7;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClicker, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnReflectedNotify)
END_MESSAGE_MAP()

// A skinned button turns itself owner-drawn when attached, however made.
class COwnerDrawn : public CButton {
public:
    int nPreSubclass = 0;
    int nDrawn = 0;
    // Runs once while Create attaches the object. Because BS_PUSHBUTTON is zero, adding
    // BS_OWNERDRAW leaves exactly BS_OWNERDRAW in the type bits, which makes the button call
    // DrawItem.
    void PreSubclassWindow() override
    {
        ++nPreSubclass;
        ModifyStyle(0, BS_OWNERDRAW);
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { ++nDrawn; }
};

class MessageDispatch : public GuiTest {};

TEST_F(MessageDispatch, SendRunsAtOncePostWaitsAndKeepsOrder)
{
    CRecorder wnd;
    ASSERT_TRUE(wnd.CreateHost(100, 100));
    // Both posts wait in the queue while the send runs at once, so the log shows 3 first and 1, 2
    // only after the pump.
    wnd.PostMessage(UM_TEST, 1);
    wnd.PostMessage(UM_TEST, 2);
    EXPECT_EQ(wnd.SendMessage(UM_TEST, 3, 4), 7);
    ASSERT_EQ(wnd.log.size(), 1u);
    AfxPumpMessages();
    std::vector<WPARAM> order;
    for (auto& e : wnd.log)
        order.push_back(e.second);
    EXPECT_EQ(order, (std::vector<WPARAM>{3, 1, 2}));
}

TEST_F(MessageDispatch, PostsFromOtherThreadsRunOnTheGuiThreadInOrder)
{
    CRecorder wnd;
    ASSERT_TRUE(wnd.CreateHost(100, 100));
    HWND h = wnd.m_hWnd;
    std::thread worker([h] {
        for (WPARAM i = 0; i < 50; ++i)
            ::PostMessage(h, UM_TEST, i, 0);
        // A send from another thread becomes a post and answers 0.
        EXPECT_EQ(::SendMessage(h, UM_TEST, 50, 0), 0);
    });
    worker.join();
    // Nothing posted by the worker runs until this thread pumps.
    EXPECT_TRUE(wnd.log.empty());
    AfxPumpMessagesFor(50);
    ASSERT_EQ(wnd.log.size(), 51u);
    // Entries 0-49 are the posts and 50 is the send, all in the order the worker made them.
    for (WPARAM i = 0; i < 51; ++i)
        EXPECT_EQ(wnd.log[i].second, i);
}

TEST_F(MessageDispatch, PostToADestroyedWindowIsDropped)
{
    auto* wnd = new CRecorder;
    ASSERT_TRUE(wnd->CreateHost(10, 10));
    HWND h = wnd->m_hWnd;
    // A message is still queued for the window when its object is deleted; the pump must drop it,
    // and a new post to the handle fails.
    wnd->PostMessage(UM_TEST, 1);
    delete wnd;
    EXPECT_FALSE(::PostMessage(h, UM_TEST, 2, 0));
    AfxPumpMessages();  // must not reach the deleted object
}

TEST_F(MessageDispatch, CommandsReachRangesSinglesAndDerivedMapsFirst)
{
    CDerivedRecorder wnd;
    ASSERT_TRUE(wnd.CreateHost(100, 100));
    struct Case {
        WPARAM wParam;
        std::vector<UINT> expected;
    };
    // 5320 and 5350 are the ends of the range and 5351 is one past it. 9000 reaches only the
    // derived handler, which counts it once, and a control code with a null lParam matches no
    // entry.
    const Case cases[] = {
        {MAKEWPARAM(5320, 0), {5320}},
        {MAKEWPARAM(5350, 0), {5350}},
        {MAKEWPARAM(5351, 0), {}},
        {MAKEWPARAM(9000, 0), {}},  // taken by the derived map
        {MAKEWPARAM(105, EN_CHANGE), {}},  // a control code needs a control in lParam
    };
    for (const Case& c : cases) {
        wnd.commands.clear();
        wnd.SendMessage(WM_COMMAND, c.wParam, 0);
        EXPECT_EQ(wnd.commands, c.expected) << LOWORD(c.wParam);
    }
    EXPECT_EQ(wnd.nOverridden, 1);
}

TEST_F(MessageDispatch, ControlNotificationsMatchCodeAndIdRange)
{
    CRecorder wnd;
    ASSERT_TRUE(wnd.CreateHost(100, 100));
    CButton edit;
    ASSERT_TRUE(edit.Create("x", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &wnd, 105));
    // EN_CHANGE with the control's handle matches the range entry; EN_UPDATE has no entry and logs
    // nothing.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(105, EN_CHANGE), reinterpret_cast<LPARAM>(edit.m_hWnd));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(105, EN_UPDATE), reinterpret_cast<LPARAM>(edit.m_hWnd));
    // The program passes only the low word of the control's handle.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(105, EN_CHANGE), static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(edit.m_hWnd) & 0xFFFF));
    // The second 100105 comes from the send that carried only the low word of the handle.
    EXPECT_EQ(wnd.commands, (std::vector<UINT>{100105, 100105}));
}

TEST_F(MessageDispatch, NotifyHandlersFilterById)
{
    CRecorder wnd;
    ASSERT_TRUE(wnd.CreateHost(100, 100));
    NMHDR hdr{nullptr, 7, NM_CLICK};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&hdr)), 42);
    NMHDR other{nullptr, 8, NM_CLICK};
    // No entry has ID 8, so the send answers 0 and nothing is logged.
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&other)), 0);
    EXPECT_EQ(wnd.notifyIds, (std::vector<UINT>{7}));
}

TEST_F(MessageDispatch, ReflectionLetsTheControlHandleItsOwnNotifications)
{
    CRecorder parent;
    ASSERT_TRUE(parent.CreateHost(100, 100));
    CSelfClicker btn;
    ASSERT_TRUE(btn.Create("b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 9000));
    LPARAM lp = reinterpret_cast<LPARAM>(btn.m_hWnd);

    // The reflected handler returns TRUE, so the parent's entry for 9000 never runs.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(9000, BN_CLICKED), lp);
    EXPECT_EQ(btn.nReflected, 1);
    EXPECT_TRUE(parent.commands.empty());

    btn.bPassOn = true;
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(9000, BN_CLICKED), lp);
    EXPECT_EQ(btn.nReflected, 2);
    EXPECT_EQ(parent.commands, (std::vector<UINT>{9000}));

    // NM_DBLCLK is reflected to the button, whose handler supplies the result 7.
    NMHDR hdr{btn.m_hWnd, 9000, NM_DBLCLK};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 9000, reinterpret_cast<LPARAM>(&hdr)), 7);
    EXPECT_EQ(btn.nReflected, 3);
}

TEST_F(MessageDispatch, ButtonClickByMouseNotifiesParentOnReleaseInside)
{
    CRecorder parent;
    ASSERT_TRUE(parent.CreateHost(100, 100));
    CButton btn;
    ASSERT_TRUE(btn.Create("b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 20, 20), &parent, 9000));
    // Pressing captures the mouse and shows the pushed state; the release inside the 20x20 button
    // sends BN_CLICKED, which the parent logs as 9000.
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(CWnd::GetCapture(), &btn);
    EXPECT_EQ(btn.GetState() & BST_PUSHED, static_cast<UINT>(BST_PUSHED));
    btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(parent.commands, (std::vector<UINT>{9000}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // Released outside: no click.
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // (50,50) is outside the button, so the later release sends no click.
    btn.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 50));
    btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    EXPECT_EQ(parent.commands.size(), 1u);
}

TEST_F(MessageDispatch, AutoRadioButtonsUncheckTheirGroup)
{
    CRecorder parent;
    ASSERT_TRUE(parent.CreateHost(100, 100));
    CButton a, b, c, d;
    DWORD radio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    // WS_GROUP on a and d starts two groups, a-b-c and d; clicking c unchecks only a and b.
    ASSERT_TRUE(a.Create("a", radio | WS_GROUP, CRect(0, 0, 10, 10), &parent, 1));
    ASSERT_TRUE(b.Create("b", radio, CRect(0, 10, 10, 20), &parent, 2));
    ASSERT_TRUE(c.Create("c", radio, CRect(0, 20, 10, 30), &parent, 3));
    ASSERT_TRUE(d.Create("d", radio | WS_GROUP, CRect(0, 30, 10, 40), &parent, 4));
    a.SetCheck(BST_CHECKED);
    d.SetCheck(BST_CHECKED);
    c.SendMessage(BM_CLICK);
    EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(b.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(c.GetCheck(), BST_CHECKED);
    EXPECT_EQ(d.GetCheck(), BST_CHECKED);  // another group
}

TEST_F(MessageDispatch, TimersTickPerWindowUntilKilled)
{
    CRecorder wnd;
    ASSERT_TRUE(wnd.CreateHost(10, 10));
    // Timers 5 and 6 tick independently, and both appear in the log before they are killed.
    wnd.SetTimer(5, 10);
    wnd.SetTimer(6, 10);
    AfxPumpMessagesFor(60);
    wnd.KillTimer(5);
    wnd.KillTimer(6);
    size_t ticks5 = 0;
    size_t ticks6 = 0;
    for (auto& e : wnd.log) {
        // Adding a bool counts 1 for each tick of that ID.
        ticks5 += e.first == WM_TIMER && e.second == 5;
        ticks6 += e.first == WM_TIMER && e.second == 6;
    }
    EXPECT_GE(ticks5, 1u);
    EXPECT_GE(ticks6, 1u);
    size_t before = wnd.log.size();
    AfxPumpMessagesFor(40);
    // Nothing is added after both timers are killed.
    EXPECT_EQ(wnd.log.size(), before);
}

int g_threadlessTicks = 0;
// A timer with no window calls this with a null window and WM_TIMER.
void CALLBACK_Tick(HWND hWnd, UINT message, UINT_PTR, DWORD)
{
    EXPECT_EQ(hWnd, nullptr);
    EXPECT_EQ(message, WM_TIMER);
    ++g_threadlessTicks;
}

TEST_F(MessageDispatch, ThreadlessTimerCallsBackOnTheGuiThreadUntilKilled)
{
    g_threadlessTicks = 0;
    // With a null window and ID 0 the system picks the ID, and 0 means failure.
    UINT_PTR id = ::SetTimer(nullptr, 0, 10, CALLBACK_Tick);
    ASSERT_NE(id, 0u);
    AfxPumpMessagesFor(60);
    EXPECT_TRUE(::KillTimer(nullptr, id));
    int ticks = g_threadlessTicks;
    EXPECT_GE(ticks, 1);
    AfxPumpMessagesFor(30);
    EXPECT_EQ(g_threadlessTicks, ticks);
    // The timer is already gone, so killing it again fails.
    EXPECT_FALSE(::KillTimer(nullptr, id));
}

TEST_F(MessageDispatch, ThreadlessTimerKilledFromAnotherThreadTicksNoMore)
{
    // A UI thread stops the timer the GUI thread made for it, while the GUI
    // thread keeps making and killing its own.
    g_threadlessTicks = 0;
    UINT_PTR id = ::SetTimer(nullptr, 0, 5, CALLBACK_Tick);
    ASSERT_NE(id, 0u);
    AfxPumpMessagesFor(30);
    ASSERT_GE(g_threadlessTicks, 1);
    BOOL bKilled = FALSE;
    // The kill runs on another thread while the GUI thread creates and kills 50 timers of 1000 ms,
    // none of which lives long enough to tick.
    std::thread other([&] { bKilled = ::KillTimer(nullptr, id); });
    for (int i = 0; i < 50; ++i)
        ::KillTimer(nullptr, ::SetTimer(nullptr, 0, 1000, CALLBACK_Tick));
    other.join();
    EXPECT_TRUE(bKilled);
    const int ticks = g_threadlessTicks;
    AfxPumpMessagesFor(40);
    EXPECT_EQ(g_threadlessTicks, ticks);
    EXPECT_FALSE(::KillTimer(nullptr, id));
}

} // namespace

namespace {

TEST_F(MessageDispatch, CreatingAWindowForAnObjectLetsItAdjustTheWindowFirst)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(100, 100));
    COwnerDrawn button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 20), &host, 11));
    // PreSubclassWindow ran exactly once, during Create.
    EXPECT_EQ(button.nPreSubclass, 1);
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    host.ShowWindow(SW_SHOW);
    AfxPumpMessages();
    button.UpdateWindow();
    // Showing, pumping and updating paints the button, which now goes through DrawItem.
    EXPECT_GE(button.nDrawn, 1);
}

} // namespace
