// Mouse tracking, capture and focus driven by synthesised messages, and
// painting outside the paint handler.

#include "GuiTestSupport.h"
#include "QtInput.h"

#include "platform/gui/WndImpl.h"

#include <QImage>

#include <vector>

namespace {

// Drives child windows with synthesised messages and reads what they hear or draw. CTracker logs
// mouse, capture and focus messages and calls TrackMouseEvent once until its leave comes; CPainter
// fills a square from its client origin and counts its paints; CSized logs WM_SIZE and WM_MOVE;
// CEdged adds click points. WindowInput puts two trackers side by side in a 200 by 100 host, while
// WindowGeometry tests make their own host. Pixels come either from pixelAt, which renders a
// window to an image file, or from the window's backing QImage.
class CTracker : public CWnd {
public:
    std::vector<UINT> events;
    // Set before the first move: the flags and the hover time in milliseconds that the next
    // TrackMouseEvent asks for.
    DWORD dwTrack = TME_LEAVE;
    UINT nHover = 1;
    // Cleared by the leave so the next move starts tracking again; without it every move would
    // call TrackMouseEvent.
    bool bTracking = false;

    // As the program's controls do: track once until the leave comes.
    afx_msg void OnMouseMove(UINT, CPoint)
    {
        events.push_back(WM_MOUSEMOVE);
        if (bTracking)
            return;
        bTracking = true;
        // Field order: cbSize, dwFlags, hwndTrack, dwHoverTime.
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), dwTrack, m_hWnd, nHover};
        TrackMouseEvent(&tme);
    }
    afx_msg void OnMouseHover(UINT, CPoint) { events.push_back(WM_MOUSEHOVER); }
    afx_msg void OnMouseLeave()
    {
        bTracking = false;
        events.push_back(WM_MOUSELEAVE);
    }
    afx_msg void OnCaptureChanged(CWnd*) { events.push_back(WM_CAPTURECHANGED); }
    afx_msg void OnSetFocus(CWnd*) { events.push_back(WM_SETFOCUS); }
    afx_msg void OnKillFocus(CWnd*) { events.push_back(WM_KILLFOCUS); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTracker, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

size_t count(const std::vector<UINT>& v, UINT m)
{
    // How many times message m was logged.
    return static_cast<size_t>(std::count(v.begin(), v.end(), m));
}

class WindowInput : public GuiTest {
protected:
    CTestHost host;
    CTracker a;
    CTracker b;
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(host.CreateHost(200, 100));
        // a spans x 0 to 50 and b spans x 100 to 150, leaving a gap of host client area between
        // them.
        ASSERT_TRUE(a.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, 1));
        ASSERT_TRUE(b.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(100, 0, 150, 50), &host, 2));
    }
};

TEST_F(WindowInput, LeaveComesWhenTheMouseMovesToAnotherWindowOrOutside)
{
    a.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    AfxPumpMessages();
    EXPECT_EQ(count(a.events, WM_MOUSELEAVE), 0u);
    // The leave reaches a only through the event loop after the mouse enters b, hence the pump.
    b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    AfxPumpMessages();
    EXPECT_EQ(count(a.events, WM_MOUSELEAVE), 1u);
    // Tracking ends with the leave: another move elsewhere does not repeat it.
    host.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(190, 90));
    AfxPumpMessages();
    EXPECT_EQ(count(a.events, WM_MOUSELEAVE), 1u);
    EXPECT_EQ(count(b.events, WM_MOUSELEAVE), 1u);
}

TEST_F(WindowInput, HoverComesOnceAfterTheMouseRests)
{
    a.dwTrack = TME_HOVER | TME_LEAVE;
    // 20 ms of rest is well inside 60 ms of pumping; the second wait shows no repeat without a new
    // move.
    a.nHover = 20;
    a.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    AfxPumpMessages();
    EXPECT_EQ(count(a.events, WM_MOUSEHOVER), 0u);
    AfxPumpMessagesFor(60);
    EXPECT_EQ(count(a.events, WM_MOUSEHOVER), 1u);
    AfxPumpMessagesFor(60);
    EXPECT_EQ(count(a.events, WM_MOUSEHOVER), 1u);
}

TEST_F(WindowInput, CapturedWindowLeavesWhenTheMouseGoesOutsideItsClientArea)
{
    a.SetCapture();
    a.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 10));
    // x = 80 is past a's 50-pixel width; under capture the move still goes to a, which then hears
    // exactly one leave.
    a.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 10));
    AfxPumpMessages();
    EXPECT_EQ(count(a.events, WM_MOUSELEAVE), 1u);
    ReleaseCapture();
}

TEST_F(WindowInput, CaptureChangesAreReportedToTheLosingWindow)
{
    a.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &a);
    b.SetCapture();
    // Taking the capture tells the loser: a first, then b on ReleaseCapture.
    EXPECT_EQ(count(a.events, WM_CAPTURECHANGED), 1u);
    EXPECT_EQ(CWnd::GetCapture(), &b);
    ReleaseCapture();
    EXPECT_EQ(count(b.events, WM_CAPTURECHANGED), 1u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    b.SetCapture();
    // Destroying the window that holds the capture leaves none.
    b.DestroyWindow();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(WindowInput, FocusMovesWithKillAndSetFocus)
{
    a.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &a);
    b.SetFocus();
    EXPECT_EQ(a.events.back(), static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(b.events.back(), static_cast<UINT>(WM_SETFOCUS));
    b.EnableWindow(FALSE);
    // The focus is not passed on to another window; it becomes null.
    EXPECT_EQ(CWnd::GetFocus(), nullptr) << "a disabled window loses the focus";
    a.SetFocus();
    a.DestroyWindow();
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

TEST_F(WindowInput, PointerWarpsAnswerWhetherTheyTook)
{
    ASSERT_TRUE(::SetCursorPos(123, 45));
    POINT pt{};
    ASSERT_TRUE(::GetCursorPos(&pt));
    EXPECT_EQ(pt.x, 123);
    EXPECT_EQ(pt.y, 45);

    struct Case {
        const char* platform;
        QPoint after;
        bool took;
    };
    const QPoint asked(10, 20);
    // xcb counts a warp as taken only when the pointer ends at the asked point, offscreen takes it
    // there too, and both Wayland names answer false even then.
    for (const Case& c : {Case{"xcb", asked, true}, Case{"xcb", QPoint(3, 4), false},
                          Case{"wayland", asked, false}, Case{"wayland-egl", asked, false},
                          Case{"offscreen", asked, true}})
        EXPECT_EQ(AfxPointerWarpTook(c.platform, asked, c.after), c.took) << c.platform;
}

class CPainter : public CWnd {
public:
    CPainter() = default;
    CPainter(COLORREF crFill, int nFillSize) : nSize(nFillSize), fill(crFill) {}

    int nPaints = 0;
    int nSize = 20;
    COLORREF fill = RGB(0, 0, 255);
    afx_msg void OnPaint()
    {
        ++nPaints;
        CPaintDC dc(this);
        // Only an nSize square from the client origin is drawn; the rest of the client is left to
        // whatever shows through.
        dc.FillSolidRect(0, 0, nSize, nSize, fill);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainter, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

QRgb pixelAt(CWnd& wnd, int x, int y)
{
    // Every call rewrites the same file with the whole window, so coordinates are in wnd's own
    // window.
    const char* path = "/tmp/nerio_window_test.png";
    EXPECT_TRUE(wnd.RenderToImageFile(path));
    QImage img(path);
    return img.pixel(x, y);
}

TEST_F(WindowInput, DrawingOutsidePaintShowsAndUnpaintedPartsShowTheParent)
{
    // The green parent covers its whole 40 by 40; the child at (10, 10) paints blue only over
    // parent pixels 10 to 29, so (12, 12) is blue and (35, 35), child (25, 25), is green.
    CPainter back(RGB(0, 255, 0), 40);
    ASSERT_TRUE(back.CreateEx(0, nullptr, "bg", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr));
    CPainter child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), &back, 3));
    child.UpdateWindow();
    EXPECT_EQ(child.nPaints, 1);

    // The child paints only its top-left 20x20; the rest shows the parent.
    EXPECT_EQ(qRed(pixelAt(back, 12, 12)), 0);
    EXPECT_EQ(qBlue(pixelAt(back, 12, 12)), 255);
    EXPECT_EQ(qGreen(pixelAt(back, 35, 35)), 255);

    {
        CClientDC dc(&child);
        // Red over child (0..4, 0..4), parent (10..14), which covers (12, 12).
        dc.FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));
    }
    EXPECT_EQ(qRed(pixelAt(back, 12, 12)), 255);
    EXPECT_EQ(child.nPaints, 1) << "a client DC does not repaint";
    child.Invalidate();
    child.UpdateWindow();
    EXPECT_EQ(child.nPaints, 2);
    // The repaint's blue 20 by 20 covers the red square again.
    EXPECT_EQ(qBlue(pixelAt(back, 12, 12)), 255) << "repainting replaces the client DC's drawing";
}

TEST_F(WindowInput, EmptyWindowRegionShowsNothingAndTakesNoClicks)
{
    // The parent sits at screen (300, 300), so screen (315, 330) is parent (15, 30), which is
    // child (5, 20).
    CPainter back(RGB(0, 255, 0), 60);
    ASSERT_TRUE(back.CreateEx(0, nullptr, "bg", WS_POPUP | WS_VISIBLE, 300, 300, 60, 60, nullptr, nullptr));
    CPainter child(RGB(255, 0, 0), 40);
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 50), &back, 3));
    CRgn half;
    half.CreateRectRgn(0, 0, 20, 40);
    // Detach hands the handle to the window; the region keeps child x 0 to 19, so child (5, 20)
    // shows red and parent (40, 30), child (30, 20), shows green.
    child.SetWindowRgn(static_cast<HRGN>(half.Detach()), TRUE);
    EXPECT_EQ(qRed(pixelAt(back, 15, 30)), 255);
    EXPECT_EQ(qGreen(pixelAt(back, 40, 30)), 255);
    EXPECT_EQ(::WindowFromPoint(CPoint(315, 330)), child.m_hWnd);
    EXPECT_EQ(::WindowFromPoint(CPoint(340, 330)), back.m_hWnd);

    CRgn empty;
    empty.CreateRectRgn(0, 0, 0, 0);
    // With an empty region the child draws nothing and hit tests fall through to the parent.
    child.SetWindowRgn(static_cast<HRGN>(empty.Detach()), TRUE);
    EXPECT_EQ(qGreen(pixelAt(back, 15, 30)), 255);
    EXPECT_EQ(qRed(pixelAt(back, 15, 30)), 0);
    EXPECT_EQ(::WindowFromPoint(CPoint(315, 330)), back.m_hWnd);
}

TEST_F(WindowInput, BackingPixelsComeOnlyWithDrawingOrPainting)
{
    // Hidden controls measured through a client DC keep no pixels.
    CWnd hidden;
    // Not visible, in a host not yet shown.
    ASSERT_TRUE(hidden.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 200), &host, 5));
    {
        CClientDC dc(&hidden);
        CFont* pOld = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
        EXPECT_GT(dc.GetTextExtent("Gain").cx, 0);
        TEXTMETRIC tm{};
        EXPECT_TRUE(dc.GetTextMetrics(&tm));
        dc.SelectObject(pOld);
    }
    // Text measuring alone leaves the window without backing pixels.
    EXPECT_EQ(AfxWindowData(&hidden)->backing, nullptr);

    // Drawing through a client DC still lands in the window's pixels.
    {
        CClientDC dc(&hidden);
        dc.FillSolidRect(2, 2, 3, 3, RGB(9, 8, 7));
        // Read back through the same DC: the drawing is held in the new backing pixels.
        EXPECT_EQ(dc.GetPixel(3, 3), RGB(9, 8, 7));
    }
    ASSERT_NE(AfxWindowData(&hidden)->backing, nullptr);

    // A first paint starts from clear pixels outside what the handler drew.
    CPainter shown;
    shown.nSize = 10;
    ASSERT_TRUE(shown.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 60, 30, 90), &host, 6));
    host.ShowWindow(SW_SHOW);
    shown.UpdateWindow();
    EXPECT_EQ(shown.nPaints, 1);
    const QImage& back = *AfxWindowData(&shown)->backing;
    EXPECT_EQ(back.pixel(5, 5), qRgb(0, 0, 255));
    // (20, 20) is outside the 10 by 10 square and was never drawn, so it stays fully transparent.
    EXPECT_EQ(qAlpha(back.pixel(20, 20)), 0);

    // Invalidated without erasing, the old pixels stay for a handler that
    // draws only what changed; erasing clears them.
    shown.nSize = 0;
    shown.Invalidate(FALSE);
    shown.UpdateWindow();
    EXPECT_EQ(shown.nPaints, 2);
    EXPECT_EQ(AfxWindowData(&shown)->backing->pixel(5, 5), qRgb(0, 0, 255));
    shown.Invalidate(TRUE);
    shown.UpdateWindow();
    EXPECT_EQ(qAlpha(AfxWindowData(&shown)->backing->pixel(5, 5)), 0);
}

TEST_F(WindowInput, InvalidatingAParentRepaintsTheChildrenUnderTheAreaUnlessItClipsThem)
{
    // Against the area (0, 0, 60, 90): under lies inside it, beside lies outside it, and hidden
    // lies inside it but is never shown.
    CPainter under, beside, hidden;
    ASSERT_TRUE(under.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), &host, 7));
    ASSERT_TRUE(beside.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(120, 10, 150, 40), &host, 8));
    ASSERT_TRUE(hidden.Create(nullptr, nullptr, WS_CHILD, CRect(10, 50, 40, 80), &host, 9));
    host.ShowWindow(SW_SHOW);
    AfxPumpMessages();
    under.UpdateWindow();
    beside.UpdateWindow();
    // Baselines, since showing and pumping may already have painted these.
    int nUnder = under.nPaints;
    int nBeside = beside.nPaints;

    CRect area(0, 0, 60, 90);
    host.InvalidateRect(&area, TRUE);
    AfxPumpMessages();
    under.UpdateWindow();
    beside.UpdateWindow();
    EXPECT_EQ(under.nPaints, nUnder + 1);
    EXPECT_EQ(beside.nPaints, nBeside);
    EXPECT_EQ(hidden.nPaints, 0);

    // With WS_CLIPCHILDREN the same invalidation no longer reaches under, so its count stays at
    // nUnder + 1; the style is cleared after.
    host.ModifyStyle(0, WS_CLIPCHILDREN);
    host.InvalidateRect(&area, TRUE);
    AfxPumpMessages();
    under.UpdateWindow();
    EXPECT_EQ(under.nPaints, nUnder + 1);
    host.ModifyStyle(WS_CLIPCHILDREN, 0);
}

} // namespace

namespace {

class CSized : public CWnd {
public:
    // The CSize holds cx and cy for WM_SIZE, or x and y for WM_MOVE.
    std::vector<std::pair<UINT, CSize>> events;
    afx_msg void OnSize(UINT, int cx, int cy) { events.emplace_back(WM_SIZE, CSize(cx, cy)); }
    afx_msg void OnMove(int x, int y) { events.emplace_back(WM_MOVE, CSize(x, y)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSized, CWnd)
    ON_WM_SIZE()
    ON_WM_MOVE()
END_MESSAGE_MAP()

class WindowGeometry : public GuiTest {};

// WM_MOVE names where the client area starts, inside the window's edges,
// on every way a window comes to a place: created, moved by the program.
TEST_F(WindowGeometry, MoveNamesTheClientOrigin)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(300, 300));
    const struct {
        const char* name;
        DWORD dwStyle;
        bool bChild;
    } cases[] = {
        {"child", WS_CHILD, true},
        {"bordered child", WS_CHILD | WS_BORDER, true},
        {"captioned pop-up", WS_POPUP | WS_CAPTION | WS_SYSMENU, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSized wnd;
        // A child gets the host as parent and 1 as its id through the HMENU argument; the pop-up
        // has neither.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "moved", c.dwStyle, 10, 20, 120, 90, c.bChild ? host.m_hWnd : nullptr,
                                 c.bChild ? reinterpret_cast<HMENU>(1) : nullptr));
        // The client origin in the parent's client area (the screen for a
        // pop-up).
        auto clientOrigin = [&] {
            CPoint pt(0, 0);
            wnd.ClientToScreen(&pt);
            if (c.bChild)
                host.ScreenToClient(&pt);
            return CSize(pt.x, pt.y);
        };
        ASSERT_FALSE(wnd.events.empty());
        // For the bordered child the border is 1, so the origin is (11, 21), not the (10, 20)
        // asked for.
        EXPECT_EQ(wnd.events.back(), std::make_pair(UINT(WM_MOVE), clientOrigin())) << "created";
        wnd.events.clear();
        wnd.SetWindowPos(nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // SWP_NOSIZE means only WM_MOVE, and just one.
        ASSERT_EQ(wnd.events.size(), 1u);
        EXPECT_EQ(wnd.events[0], std::make_pair(UINT(WM_MOVE), clientOrigin())) << "moved";
        wnd.DestroyWindow();
    }
}

TEST_F(WindowGeometry, MovesAndSizesReportOnlyWhatChanged)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(300, 300));
    CSized wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &host, 1));
    wnd.events.clear();
    wnd.MoveWindow(5, 5, 10, 10);
    // Same size as before, so only WM_MOVE with the new client origin.
    EXPECT_EQ(wnd.events, (std::vector<std::pair<UINT, CSize>>{{WM_MOVE, CSize(5, 5)}}));
    wnd.events.clear();
    wnd.SetWindowPos(nullptr, 0, 0, 40, 30, SWP_NOMOVE | SWP_NOZORDER);
    // SWP_NOMOVE: only WM_SIZE, carrying the new client size.
    EXPECT_EQ(wnd.events, (std::vector<std::pair<UINT, CSize>>{{WM_SIZE, CSize(40, 30)}}));
    CRect rc;
    wnd.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 40, 30));
    wnd.GetWindowRect(&rc);
    host.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(5, 5, 45, 35));
}

TEST_F(WindowGeometry, PopupWithChildStyleIsAnOwnedTopLevelWindow)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(100, 100));
    CWnd child;
    CWnd popup;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &host, 1));
    // WS_POPUP wins over the parent argument: the window is owned by the host, not its child, so
    // GetDlgItem(2) finds nothing.
    ASSERT_TRUE(popup.Create(nullptr, nullptr, WS_POPUP, CRect(0, 0, 300, 10), &host, 2));
    EXPECT_TRUE(host.IsChild(&child));
    EXPECT_FALSE(host.IsChild(&popup));
    EXPECT_EQ(popup.GetOwner(), &host);
    EXPECT_EQ(host.GetDlgItem(2), nullptr);
    host.DestroyWindow();
    EXPECT_EQ(popup.m_hWnd, nullptr) << "owned pop-ups go with their owner";
}

TEST_F(WindowGeometry, WindowRegionIsOwnedByTheWindow)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(100, 100));
    CRgn a, b;
    a.CreateRectRgn(2, 2, 98, 98);
    b.CreateRectRgn(0, 40, 100, 60);
    // A square inset by 2 joined with a full-width band at y 40 to 60: (0, 50) lies in the band
    // and (0, 0) in neither.
    a.CombineRgn(&a, &b, RGN_OR);
    // Detach passes the handle to the window; 1 means the region was set.
    EXPECT_EQ(host.SetWindowRgn(static_cast<HRGN>(a.Detach()), TRUE), 1);
    CRgn copy;
    // GetWindowRgn copies into an existing region, so copy must be created first.
    copy.CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(host.GetWindowRgn(copy), ERROR);
    EXPECT_TRUE(copy.PtInRegion(0, 50));
    EXPECT_FALSE(copy.PtInRegion(0, 0));
    // Passing nullptr removes the region, after which GetWindowRgn answers ERROR.
    EXPECT_EQ(host.SetWindowRgn(nullptr, FALSE), 1);
    EXPECT_EQ(host.GetWindowRgn(copy), ERROR);
}

// Paints its client area and notes where clicks land.
class CEdged : public CPainter {
public:
    // Points arrive in client coordinates, inside any edge.
    std::vector<CPoint> clicks;
    afx_msg void OnLButtonDown(UINT, CPoint pt) { clicks.push_back(pt); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEdged, CPainter)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(WindowGeometry, EdgeStylesGiveChildWindowsAnEdgeAroundTheirClientArea)
{
    struct Case {
        const char* what;
        DWORD dwStyle, dwExStyle;
        // Edge thickness per side; the two extended styles add up, 3 + 2 = 5.
        int nEdge;
    } cases[] = {
        {"border", WS_BORDER, 0, 1},
        {"static edge", 0, WS_EX_STATICEDGE, 1},
        {"client edge", 0, WS_EX_CLIENTEDGE, 2},
        {"modal frame", 0, WS_EX_DLGMODALFRAME, 3},
        {"modal frame and client edge", 0, WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE, 5},
        {"none", 0, 0, 0},
    };
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(200, 150));
    host.ShowWindow(SW_SHOW);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd child;
        ASSERT_TRUE(child.CreateEx(c.dwExStyle, nullptr, "", WS_CHILD | WS_VISIBLE | c.dwStyle, CRect(10, 20, 110, 80),
                                   &host, 7));
        CRect rc;
        child.GetClientRect(&rc);
        // For example, a client edge of 2 leaves 96 by 56 of the 100 by 60 window.
        EXPECT_EQ(rc, CRect(0, 0, 100 - 2 * c.nEdge, 60 - 2 * c.nEdge));
        child.GetWindowRect(&rc);
        host.ScreenToClient(&rc);
        EXPECT_EQ(rc, CRect(10, 20, 110, 80));
        child.ScreenToClient(&rc);
        EXPECT_EQ(rc, CRect(-c.nEdge, -c.nEdge, 100 - c.nEdge, 60 - c.nEdge));
        CPoint origin(0, 0);
        child.MapWindowPoints(&host, &origin, 1);
        EXPECT_EQ(origin, CPoint(10 + c.nEdge, 20 + c.nEdge));
        // Resized to 80 by 50, the window keeps the same edge around its client.
        child.MoveWindow(30, 40, 80, 50);
        child.GetClientRect(&rc);
        EXPECT_EQ(rc.Size(), CSize(80 - 2 * c.nEdge, 50 - 2 * c.nEdge));
    }
}

TEST_F(WindowGeometry, EdgedChildPaintsTakesClicksAndHidesInsideItsEdge)
{
    CPainter host(RGB(0, 255, 0), 200);
    ASSERT_TRUE(host.CreateEx(0, nullptr, "bg", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr));
    CEdged child;
    child.nSize = 100;
    // The client edge is 2, so the client is 96 by 56 from host (12, 22); the 100-pixel fill is
    // cut to it.
    ASSERT_TRUE(child.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 80), &host, 7));
    CPainter inner(RGB(255, 0, 0), 20);
    ASSERT_TRUE(inner.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &child, 8));
    // (10, 20) and (11, 21) are the edge's outer and inner rows; (12, 22) is client (0, 0), where
    // inner's red square sits.
    EXPECT_EQ(pixelAt(host, 10, 20), qRgb(160, 160, 160)) << "the edge's outer shadow";
    EXPECT_EQ(pixelAt(host, 11, 21), qRgb(105, 105, 105)) << "its inner dark shadow";
    EXPECT_EQ(pixelAt(host, 109, 79), qRgb(255, 255, 255)) << "the highlight at the bottom right";
    EXPECT_EQ(pixelAt(host, 12, 22), qRgb(255, 0, 0)) << "a child at client (0,0) sits inside the edge";
    EXPECT_EQ(pixelAt(host, 20, 30), qRgb(0, 0, 255)) << "the client paints inside the edge";

    // Host (30, 40) is child window (20, 20), and minus the edge of 2 that is client (18, 18).
    QtClick(host, CPoint(30, 40));
    ASSERT_EQ(child.clicks.size(), 1u);
    EXPECT_EQ(child.clicks[0], CPoint(18, 18)) << "in client coordinates";
    // The host sits at the screen origin, so screen (10, 20) is the edge's first pixel, which hit
    // testing still gives to the child.
    EXPECT_EQ(::WindowFromPoint(CPoint(10, 20)), child.m_hWnd) << "the edge belongs to the window";

    // Hiding the child hides inner too, and the edge's pixels show the host's green again.
    child.ShowWindow(SW_HIDE);
    EXPECT_FALSE(child.IsWindowVisible());
    EXPECT_FALSE(inner.IsWindowVisible());
    EXPECT_EQ(pixelAt(host, 10, 20), qRgb(0, 255, 0));
    child.ShowWindow(SW_SHOW);
    EXPECT_EQ(pixelAt(host, 10, 20), qRgb(160, 160, 160));
    child.DestroyWindow();
    EXPECT_EQ(pixelAt(host, 10, 20), qRgb(0, 255, 0));
}

} // namespace
