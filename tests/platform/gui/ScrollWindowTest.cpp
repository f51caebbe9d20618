// ScrollWindow: the moved pixels may leave the scrolled rectangle, what was
// waiting to be repainted moves with them, and any number of scrolls before
// a paint shows what a fresh paint shows.

#include "GuiTestSupport.h"

#include <vector>

namespace {

// A 100 x 100 window: a fixed band of 10 pixels on top, below it stripes
// that depend on the scroll offset, one colour per row.
class CStripes : public CWnd {
public:
    int m_nOffset = 0;
    int m_nMarkRow = -1;  // a row drawn in another colour
    int m_nPaints = 0;
    static COLORREF RowColour(int nContentRow, int nMarkRow)
    {
        return nContentRow == nMarkRow ? RGB(255, 0, 0) : RGB(0, (nContentRow * 7) % 256, 100);
    }
    afx_msg void OnPaint()
    {
        ++m_nPaints;
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 100, 10, RGB(9, 9, 9));
        for (int y = 10; y < 100; ++y)
            dc.FillSolidRect(0, y, 100, 1, RowColour(y + m_nOffset, m_nMarkRow));
    }
    // One line down as a grid does it: the area below the band and the
    // line moves up over the line, the uncovered line at the bottom repaints.
    void LineDown(int nLine)
    {
        m_nOffset += nLine;
        CRect rc(0, 10 + nLine, 100, 100);
        ScrollWindow(0, -nLine, &rc);
        CRect bottom(0, 100 - nLine, 100, 100);
        InvalidateRect(&bottom);
    }
    std::vector<COLORREF> Column()
    {
        UpdateWindow();
        CClientDC dc(this);
        std::vector<COLORREF> column;
        for (int y = 0; y < 100; ++y)
            column.push_back(dc.GetPixel(50, y));
        return column;
    }
    std::vector<COLORREF> Expected()
    {
        std::vector<COLORREF> column(10, RGB(9, 9, 9));
        for (int y = 10; y < 100; ++y)
            column.push_back(RowColour(y + m_nOffset, m_nMarkRow));
        return column;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStripes, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class ScrollWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(host.CreateHost(200, 200));
        host.ShowWindow(SW_SHOW);
        ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &host, 1));
        wnd.UpdateWindow();
    }
    CTestHost host;
    CStripes wnd;
};

TEST_F(ScrollWindowTest, MovedPixelsMayLeaveTheScrolledRectangle)
{
    wnd.LineDown(5);
    EXPECT_EQ(wnd.Column(), wnd.Expected());
}

TEST_F(ScrollWindowTest, ManyScrollsBeforeAPaintShowWhatAFreshPaintShows)
{
    for (int nLines : {3, 30, 300}) {
        SCOPED_TRACE(nLines);
        for (int i = 0; i < nLines; ++i)
            wnd.LineDown(1 + i % 4);
        EXPECT_EQ(wnd.Column(), wnd.Expected());
    }
}

TEST_F(ScrollWindowTest, AWaitingRepaintMovesWithItsPixels)
{
    // Row 40 of the content changes and is invalidated, then scrolls up.
    wnd.m_nMarkRow = 40 + wnd.m_nOffset;
    CRect row(0, 40, 100, 41);
    wnd.InvalidateRect(&row);
    wnd.LineDown(10);
    wnd.LineDown(10);
    EXPECT_EQ(wnd.Column(), wnd.Expected());
}

TEST_F(ScrollWindowTest, TheClipRectangleLimitsWhereThePixelsLand)
{
    const std::vector<COLORREF> before = wnd.Column();
    CRect area(0, 10, 100, 100);
    CRect clip(0, 50, 100, 100);
    wnd.ScrollWindow(0, -10, &area, &clip);
    const std::vector<COLORREF> after = wnd.Column();
    for (int y = 0; y < 50; ++y)
        EXPECT_EQ(after[static_cast<size_t>(y)], before[static_cast<size_t>(y)]) << y;
    for (int y = 50; y < 90; ++y)
        EXPECT_EQ(after[static_cast<size_t>(y)], before[static_cast<size_t>(y + 10)]) << y;
}

} // namespace
