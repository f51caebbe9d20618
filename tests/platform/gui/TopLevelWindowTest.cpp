// Top-level windows under a window manager: what their styles ask of it
// (decoration, fixed size) and the Win32 rectangles they answer with.

#include "GuiTestSupport.h"

#include "platform/gui/SysInfo.h"
#include "platform/gui/WndImpl.h"

#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

struct StyleCase {
    const char* name;
    DWORD dwStyle;
    DWORD dwExStyle;
    bool bFrameless;
    bool bFixed;
    bool bMaximiseButton;
    CSize client;  // of a 300 by 200 window
};

// One window of 300 by 200 per style: the decoration and size hints the
// window manager gets, and the client area Win32's frame leaves.
TEST(TopLevelWindow, StylesBecomeDecorationSizeHintsAndTheClientArea)
{
    const StyleCase cases[] = {
        {"borderless pop-up", WS_POPUP, 0, true, true, false, {300, 200}},
        {"sizing pop-up without caption", WS_POPUP | WS_THICKFRAME, 0, true, false, false, {300, 200}},
        {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_DLGMODALFRAME, false, true, false,
         {294, 172}},
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0, false, false, true, {292, 170}},
        {"overlapped without sizing frame", WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME, 0, false, true, false,
         {294, 172}},
        {"caption with a client edge", WS_POPUP | WS_CAPTION, WS_EX_CLIENTEDGE, false, true, false, {294, 172}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(c.dwExStyle, nullptr, "top", c.dwStyle, 40, 30, 300, 200, nullptr, nullptr));
        QWidget* w = AfxWindowData(&wnd)->Widget();
        EXPECT_EQ(w->windowFlags().testFlag(Qt::FramelessWindowHint), c.bFrameless);
        EXPECT_EQ(w->minimumSize() == w->maximumSize(), c.bFixed);
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), c.bMaximiseButton);
        CRect client;
        CRect window;
        wnd.GetClientRect(&client);
        wnd.GetWindowRect(&window);
        EXPECT_EQ(client.Size(), c.client);
        EXPECT_EQ(window, CRect(40, 30, 340, 230));
        CRect adjusted = client;
        ::AdjustWindowRectEx(&adjusted, c.dwStyle, FALSE, c.dwExStyle & ~WS_EX_CLIENTEDGE);
        if (!c.bFrameless) {
            EXPECT_EQ(adjusted.Size(), window.Size()) << "client plus frame is the window";
        }
        CPoint origin(0, 0);
        wnd.ClientToScreen(&origin);
        EXPECT_EQ(origin, CPoint(40 + (300 - c.client.cx) / 2, 30 + 200 - c.client.cy - (300 - c.client.cx) / 2));

        // Moved and sized as a window, the client follows inside the frame.
        wnd.SetWindowPos(nullptr, 10, 20, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        wnd.GetWindowRect(&window);
        wnd.GetClientRect(&client);
        EXPECT_EQ(window, CRect(10, 20, 410, 320));
        EXPECT_EQ(client.Size(), c.client + CSize(100, 100));
        wnd.DestroyWindow();
    }
}

// The main window is made with a caption and loses it at once: it keeps its
// rectangle, turns frameless and all client, and stays fixed.
TEST(TopLevelWindow, RemovingTheCaptionKeepsTheRectangleAndGrowsTheClient)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME, 0, 0, 1204, 699, nullptr,
                             nullptr));
    wnd.ModifyStyle(WS_CAPTION | WS_BORDER | WS_THICKFRAME, 0);
    QWidget* w = AfxWindowData(&wnd)->Widget();
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w->minimumSize(), QSize(1204, 699));
    EXPECT_EQ(w->maximumSize(), QSize(1204, 699));
    CRect rc;
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 1204, 699));
    wnd.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 1204, 699));
    wnd.DestroyWindow();
}

// Win32's answers for the metrics of a Windows 7 desktop at 96 dpi: caption
// 22, fixed frame 3, sizing frame 4, menu bar 20, client edge 2.
TEST(TopLevelWindow, AdjustWindowRectAnswersAsWindows)
{
    const struct {
        DWORD dwStyle;
        DWORD dwExStyle;
        BOOL bMenu;
        CRect expected;
    } cases[] = {
        {WS_POPUP, 0, FALSE, {0, 0, 100, 50}},
        {WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 101, 51}},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, FALSE, {-3, -25, 103, 53}},
        {WS_OVERLAPPEDWINDOW, 0, FALSE, {-4, -26, 104, 54}},
        {WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -46, 104, 54}},
        {WS_CHILD, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 102, 52}},
        {WS_CHILD, WS_EX_STATICEDGE, FALSE, {-1, -1, 101, 51}},
    };
    for (const auto& c : cases) {
        CRect rc(0, 0, 100, 50);
        EXPECT_TRUE(::AdjustWindowRectEx(&rc, c.dwStyle, c.bMenu, c.dwExStyle));
        EXPECT_EQ(rc, c.expected) << std::hex << c.dwStyle << " " << c.dwExStyle;
    }
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 22);
}

// Topmost through SetWindowPos is the style and the manager's stay-on-top
// hint, both ways, and the window keeps its rectangle.
TEST(TopLevelWindow, TopmostComesAndGoesWithItsHint)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "top", WS_POPUP | WS_CAPTION | WS_SYSMENU, 40, 30, 300, 200, nullptr,
                             nullptr));
    wnd.ShowWindow(SW_SHOW);
    QWidget* w = AfxWindowData(&wnd)->Widget();
    for (bool bTop : {true, false}) {
        SCOPED_TRACE(bTop ? "topmost" : "not topmost");
        ::SetWindowPos(wnd.m_hWnd, bTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_EQ((wnd.GetExStyle() & WS_EX_TOPMOST) != 0, bTop);
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), bTop);
        EXPECT_TRUE(w->isVisible());
        CRect rc;
        wnd.GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(40, 30, 340, 230));
    }
    wnd.DestroyWindow();
}

// Keeps the activation messages it hears.
class CActivationLog : public CWnd {
public:
    std::vector<UINT> m_states;
    afx_msg void OnActivate(UINT nState, CWnd*, BOOL) { m_states.push_back(nState); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CActivationLog, CWnd)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

// How a window comes up decides whether it takes part in activation: a
// pop-up brought up without activation never does, and a shown window
// shown again without activation (SWP_SHOWWINDOW) still does.
TEST(TopLevelWindow, OnlyAWindowBroughtUpWithoutActivationStaysOutOfActivation)
{
    const struct {
        const char* name;
        int nFirstShow;
        bool bShowAgainBySetWindowPos;
        bool bHearsActivation;
    } cases[] = {
        {"shown", SW_SHOW, false, true},
        {"shown, then SWP_SHOWWINDOW", SW_SHOW, true, true},
        {"brought up SW_SHOWNA", SW_SHOWNA, false, false},
        {"brought up SW_SHOWNOACTIVATE, then SWP_SHOWWINDOW", SW_SHOWNOACTIVATE, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CActivationLog wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "top", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
        wnd.ShowWindow(c.nFirstShow);
        if (c.bShowAgainBySetWindowPos)
            wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        wnd.m_states.clear();
        AfxNoteActivation(*AfxWindowData(&wnd), true);
        AfxNoteActivation(*AfxWindowData(&wnd), false);
        const std::vector<UINT> heard = c.bHearsActivation ? std::vector<UINT>{WA_ACTIVE, WA_INACTIVE} : std::vector<UINT>();
        EXPECT_EQ(wnd.m_states, heard);
        wnd.DestroyWindow();
    }
}

// What the window manager is told a window is: an owned window with a
// caption is a dialog, kept with its owner, also once made topmost; an
// owned pop-up without one (a drop-down list) stays a plain window.
TEST(TopLevelWindow, AnOwnedWindowWithACaptionIsADialog)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    owner.ShowWindow(SW_SHOW);
    const struct {
        const char* name;
        bool bOwned;
        DWORD dwStyle;
        DWORD dwExStyle;
        Qt::WindowType type;
    } cases[] = {
        {"unowned with a caption", false, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, Qt::Window},
        {"owned with a caption", true, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, Qt::Dialog},
        {"owned pop-up without a caption", true, WS_POPUP, WS_EX_TOPMOST, Qt::Window},
        {"owned tool window", true, WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, Qt::Tool},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(c.dwExStyle, nullptr, "top", c.dwStyle, 40, 30, 300, 200,
                                 c.bOwned ? owner.m_hWnd : nullptr, nullptr));
        wnd.ShowWindow(SW_SHOWNA);
        QWidget* w = AfxWindowData(&wnd)->Widget();
        EXPECT_EQ(w->windowType(), c.type);
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        ::SetWindowPos(wnd.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_EQ(w->windowType(), c.type) << "topmost";
        CRect rc;
        wnd.GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(40, 30, 340, 230));
        wnd.DestroyWindow();
    }
    owner.DestroyWindow();
}

// A window manager that ignores the transient hint may minimise an owned
// window alone. One without a minimise box comes back while its owner
// stays shown, so that a modal box never leaves its disabled owner behind;
// minimised by the program itself, with a minimise box, or with its owner,
// it stays minimised. The window system's report is the QWindow's own state
// change, as the manager makes it.
TEST(TopLevelWindow, AnOwnedWindowMinimisedAloneByTheManagerComesBack)
{
    const struct {
        const char* name;
        DWORD dwStyle;
        bool bByProgram;
        bool bOwnerMinimised;
        bool bComesBack;
    } cases[] = {
        {"no minimise box", 0, false, false, true},
        {"minimise box", WS_MINIMIZEBOX, false, false, false},
        {"owner minimised first", 0, false, true, false},
        {"minimised by the program", 0, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
        owner.ShowWindow(SW_SHOW);
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "box", WS_POPUP | WS_CAPTION | WS_SYSMENU | c.dwStyle, 40, 30, 300, 200,
                                 owner.m_hWnd, nullptr));
        wnd.ShowWindow(SW_SHOW);
        AfxPumpMessages();
        QWidget* w = AfxWindowData(&wnd)->Widget();
        if (c.bOwnerMinimised)
            AfxWindowData(&owner)->Widget()->windowHandle()->setWindowStates(Qt::WindowMinimized);
        if (c.bByProgram)
            wnd.ShowWindow(SW_MINIMIZE);
        else
            w->windowHandle()->setWindowStates(Qt::WindowMinimized);
        // The report comes in; the layer looks a turn of the event loop later.
        AfxPumpMessages();
        AfxPumpMessages();
        EXPECT_EQ(w->isMinimized(), !c.bComesBack);
        EXPECT_TRUE(w->isVisible());
        wnd.DestroyWindow();
        owner.DestroyWindow();
    }
}

}  // namespace
