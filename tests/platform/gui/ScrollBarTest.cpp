// Window scroll bars: the client area leaves them out, clicks become
// WM_VSCROLL codes, and only the program moves the thumb.

#include "GuiTestSupport.h"

#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"
#include "platform/gui/WndImpl.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <vector>

namespace {

// Records each WM_VSCROLL code and position and each client size. It answers SB_LINEDOWN by moving
// the position one step, since the bar's thumb moves only when the program sets it.
class CScroller : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> scrolls;
    std::vector<CSize> sizes;
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
    {
        scrolls.emplace_back(nSBCode, nPos);
        if (nSBCode == SB_LINEDOWN)
            SetScrollPos(SB_VERT, GetScrollPos(SB_VERT) + 1);
    }
    afx_msg void OnSize(UINT, int cx, int cy) { sizes.emplace_back(cx, cy); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScroller, CWnd)
    ON_WM_VSCROLL()
    ON_WM_SIZE()
END_MESSAGE_MAP()

// Fills its client area with one colour.
class CFiller : public CWnd {
public:
    COLORREF m_cr = RGB(255, 0, 0);
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, m_cr);
    }
    // Counts clicks that reach the window's own handler; the corner test expects none.
    afx_msg void OnLButtonDown(UINT, CPoint) { ++m_nClicks; }
    int m_nClicks = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFiller, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class ScrollBars : public GuiTest {};

TEST_F(ScrollBars, RangeBeyondAPageShowsTheBarAndNarrowsTheClientArea)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(300, 300));
    CScroller wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
    // Drop the sizes recorded at creation, so only the resize caused by the bar remains.
    wnd.sizes.clear();
    // Range 0 to 99 with page 10 exceeds one page, so the bar appears and the client narrows.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0};
    wnd.SetScrollInfo(SB_VERT, &si);
    CRect rc;
    wnd.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 200 - GetSystemMetrics(SM_CXVSCROLL));
    ASSERT_EQ(wnd.sizes.size(), 1u);
    EXPECT_EQ(wnd.sizes[0].cx, rc.Width());

    // SetScrollPos returns the old position 0 and clamps the new one to nMax - nPage + 1 = 99 - 10
    // + 1 = 90.
    EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 200), 0);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 90) << "a whole page must still fit";
    EXPECT_EQ(wnd.GetScrollLimit(SB_VERT), 90);
    wnd.SetScrollPos(SB_VERT, 0);

    QScrollBar* bar = AfxWindowData(wnd.m_hWnd)->scroll[SB_VERT].bar;
    ASSERT_NE(bar, nullptr);
    // Each user action on the bar yields its code and then SB_ENDSCROLL. The handler answers
    // SB_LINEDOWN with a step, so both position and bar read 1.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 1);
    EXPECT_EQ(bar->value(), 1);
    // SB_BOTTOM carries the limit 90, but the handler ignores that code, so the thumb stays at 1.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 1) << "the thumb moves only when the program says so";
    EXPECT_EQ(bar->sliderPosition(), 1);
    std::vector<std::pair<UINT, UINT>> expected{{SB_LINEDOWN, 1}, {SB_ENDSCROLL, 0}, {SB_BOTTOM, 90}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(wnd.scrolls, expected);

    // Range 0 to 5 fits within page 10.
    si = SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 5, 10, 0, 0};
    wnd.SetScrollInfo(SB_VERT, &si);
    wnd.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 200) << "everything fits: the bar goes";
}

TEST_F(ScrollBars, RangeSetAloneKeepsThePageAndPullsThePositionInside)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(300, 300));
    CScroller wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 80, 0};
    wnd.SetScrollInfo(SB_VERT, &si);

    // Only the range changes: page 10 stays, and position 80 is pulled in to 40 - 10 + 1 = 31.
    wnd.SetScrollRange(SB_VERT, 5, 40);
    si = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(wnd.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nMin, 5);
    EXPECT_EQ(si.nMax, 40);
    EXPECT_EQ(si.nPage, 10u);
    EXPECT_EQ(si.nPos, 31) << "the last whole page";
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 31);
}

TEST_F(ScrollBars, TheBarShowsAMovedThumbByTheNextPaint)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(300, 300));
    CScroller wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0};
    wnd.SetScrollInfo(SB_VERT, &si);
    QScrollBar* bar = AfxWindowData(wnd.m_hWnd)->scroll[SB_VERT].bar;
    ASSERT_NE(bar, nullptr);
    host.ShowWindow(SW_SHOW);

    // The program's own position is current at once, even while the widget may still show an older
    // value.
    for (int i = 1; i <= 40; ++i)
        wnd.SetScrollPos(SB_VERT, i);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 40) << "the program sees its position at once";
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_EQ(bar->value(), 40) << "the window's paint brings the bar along";

    wnd.SetScrollPos(SB_VERT, 7);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 7) << "or the next turn of the event loop";

    // Without SIF_PAGE the page stays 10, so the widget's maximum is 49 - 10 + 1 = 40.
    si = SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, 49, 0, 12, 0};
    wnd.SetScrollInfo(SB_VERT, &si);
    EXPECT_EQ(bar->value(), 12) << "a new range shows with its position at once";
    EXPECT_EQ(bar->maximum(), 40);
}

TEST_F(ScrollBars, ScrollWindowMovesTheChildrenAndInvalidatesTheUncoveredStrip)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(300, 300));
    CScroller wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 40, 60, 60), &wnd, 2));
    // Paint what is pending and validate everything, so the update region that follows comes only
    // from the scroll.
    wnd.UpdateWindow();
    wnd.ValidateRect(nullptr);

    // Scrolling up 15 moves the child from 40..60 to 25..45 and uncovers rows 85 to 100 of the
    // 100-high client.
    wnd.ScrollWindow(0, -15);
    CRect rc;
    child.GetWindowRect(&rc);
    wnd.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(20, 25, 60, 45));
    ASSERT_TRUE(wnd.GetUpdateRect(&rc));
    EXPECT_EQ(rc, CRect(0, 85, 200, 100)) << "the strip scrolled into view is repainted";
}


// The square between two bars shows the button face, as on Windows, not
// what the window drew there before its bars came.
TEST_F(ScrollBars, TheCornerBetweenTwoBarsShowsTheButtonFace)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(300, 300));
    CFiller wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
    host.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    QWidget* w = AfxWindowData(wnd.m_hWnd)->Widget();
    // Two pixels in from the bottom-right corner, inside the square once both bars show.
    const QPoint corner(w->width() - 2, w->height() - 2);
    EXPECT_EQ(w->grab().toImage().pixelColor(corner), QColor(255, 0, 0)) << "without bars the client reaches there";

    // Switching to blue before the bars come means the corner cannot be showing the client's red
    // paint.
    wnd.m_cr = RGB(0, 0, 255);
    for (int nBar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0};
        wnd.SetScrollInfo(nBar, &si);
    }
    wnd.Invalidate();
    wnd.UpdateWindow();
    const QImage shown = w->grab().toImage();
    EXPECT_EQ(shown.pixelColor(corner), AfxColor(GetSysColor(COLOR_3DFACE)));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(0, 0, 255));

    // A click there is on no part the window handles.
    QWidget* target = w->childAt(corner);
    // Click whichever child widget sits at the corner, with the point mapped into its coordinates,
    // or the window itself if there is none.
    QTest::mouseClick(target ? target : w, Qt::LeftButton, {}, target ? target->mapFrom(w, corner) : corner);
    EXPECT_EQ(wnd.m_nClicks, 0);

    // With one bar left the square goes and the client reaches the edge.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 5, 10, 0, 0};
    // Range 0 to 5 under page 10 removes the horizontal bar, while the vertical one stays.
    wnd.SetScrollInfo(SB_HORZ, &si);
    CRect rc;
    wnd.GetClientRect(&rc);
    EXPECT_EQ(rc.Height(), 100) << "one bar left: the client reaches the bottom again";
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_EQ(w->grab().toImage().pixelColor(QPoint(10, w->height() - 2)), QColor(0, 0, 255));
}

} // namespace
