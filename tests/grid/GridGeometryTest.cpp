// Cells to points and back, the scroll ranges and scroll steps, sizes,
// measuring, fitting and visibility, on grids of known sizes.

#include "GridTestKit.h"

#include "platform/gui/WndImpl.h"

#include <QScrollBar>

namespace {

class GridGeometry : public GridTest {
protected:
    // Each test builds its own grid after this with MakeLarge or MakeSmall, inside a 400 x 400
    // owner that holds either size.
    void SetUp() override
    {
        GridTest::SetUp();
        m_owner.CreateAt(400, 400);
    }
    // 50 rows of 20 pixels (row 0 fixed) by columns 40 (fixed), 100, 100,
    // 100 in a 200 x 150 window: both scroll bars show.
    void MakeLarge()
    {
        AttachGrid(m_grid, m_owner, CRect(0, 0, 200, 150));
        ShapeGrid(m_grid, 50, 4, 1, 1, 20, {40, 100, 100, 100});
        // The client rectangle is read after shaping. Pages, visible counts and last positions
        // below are derived from it rather than from the window's 200 x 150.
        m_grid.GetClientRect(&m_client);
        // Notes raised while shaping are taken here, so the next TakeNotes holds only notes from a
        // test's own steps.
        m_owner.TakeNotes();
    }
    // 7 rows of 20 by columns 40 and 100 in a 240 x 180 window: all fits.
    void MakeSmall()
    {
        AttachGrid(m_grid, m_owner, CRect(0, 0, 240, 180));
        ShapeGrid(m_grid, 7, 2, 1, 1, 20, {40, 100});
        m_grid.GetClientRect(&m_client);
    }
    // Only the code goes in the low word and the high word stays 0; thumb positions come from the
    // Qt bar in TheQtBarDrivesTheThumbMessages instead.
    void VScroll(int nCode) { m_grid.SendMessage(WM_VSCROLL, static_cast<WPARAM>(nCode), 0); }
    void HScroll(int nCode) { m_grid.SendMessage(WM_HSCROLL, static_cast<WPARAM>(nCode), 0); }
    int VPos() { return m_grid.GetScrollPos32(SB_VERT); }
    int HPos() { return m_grid.GetScrollPos32(SB_HORZ); }
    // Reaches the Qt scroll bar behind the window's nBar bar through the platform window data, so
    // a test can read or drive it directly.
    QScrollBar* Bar(int nBar) { return AfxWindowData(m_grid.m_hWnd)->scroll[nBar].bar; }

    CGridOwner m_owner;
    CTestGrid m_grid;
    CRect m_client;
};

TEST_F(GridGeometry, PointsFindTheirCellsEachAxisOnItsOwn)
{
    MakeSmall();
    // Each axis is resolved on its own. With columns 40 + 100 and 7 rows of 20, (200, 25) lies
    // past the last column but inside row 1, giving (1, -1). With bAllowFixed FALSE a fixed axis
    // is lost alone, so (5, 25) gives (1, -1) and (45, 5) gives (-1, 1).
    struct Case {
        CPoint pt;
        BOOL bAllowFixed;
        CCellID cell;
    } cases[] = {
        {CPoint(5, 5), TRUE, CCellID(0, 0)},
        {CPoint(39, 19), TRUE, CCellID(0, 0)},
        {CPoint(40, 20), TRUE, CCellID(1, 1)},
        {CPoint(139, 139), TRUE, CCellID(6, 1)},
        {CPoint(200, 25), TRUE, CCellID(1, -1)},
        {CPoint(60, 150), TRUE, CCellID(-1, 1)},
        {CPoint(-1, 25), TRUE, CCellID(1, -1)},
        {CPoint(5, 25), FALSE, CCellID(1, -1)},
        {CPoint(45, 5), FALSE, CCellID(-1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_grid.GetCellFromPt(c.pt, c.bAllowFixed), c.cell) << c.pt.x << "," << c.pt.y;
}

// Dividers are within 3 pixels of a header cell's edge: a row's in the
// fixed column, a column's in the fixed row, never before the first one.
TEST_F(GridGeometry, DividersLieAtTheHeaderCellsEdges)
{
    MakeSmall();
    // Row edges fall at 20, 40, ... 140 and column edges at 40 and 140, so y 41 and 18 are within
    // 3 of an edge while y 44 is 4 away. (42, 41) is near both edges but in neither header. (2,
    // 10) and (10, 2) sit near the outer edge at 0, which is no divider.
    struct Case {
        CPoint pt;
        BOOL bRow;
        BOOL bCol;
    } cases[] = {
        {CPoint(10, 41), TRUE, FALSE},   {CPoint(10, 18), TRUE, FALSE},   {CPoint(10, 139), TRUE, FALSE},
        {CPoint(10, 44), FALSE, FALSE},  {CPoint(42, 10), FALSE, TRUE},   {CPoint(38, 10), FALSE, TRUE},
        {CPoint(139, 10), FALSE, TRUE},  {CPoint(44, 10), FALSE, FALSE},  {CPoint(2, 10), FALSE, FALSE},
        {CPoint(10, 2), FALSE, FALSE},   {CPoint(42, 41), FALSE, FALSE},  {CPoint(10, 150), FALSE, FALSE},
        {CPoint(150, 10), FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_grid.IsOnRowDivider(c.pt), c.bRow) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(m_grid.IsOnColumnDivider(c.pt), c.bCol) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(GridGeometry, CellRectanglesAreInclusiveAndFollowTheScroll)
{
    MakeLarge();
    // Row 2 starts at 20 + 20 = 40 and column 1 at 40, and the rectangle includes its last pixel:
    // (40 + 100 - 1, 40 + 20 - 1) = (139, 59).
    CRect rc;
    ASSERT_TRUE(m_grid.GetCellRect(2, 1, &rc));
    EXPECT_EQ(rc, CRect(40, 40, 139, 59));
    CRect range;
    CCellRange single(2, 1, 2, 1);
    ASSERT_TRUE(m_grid.GetCellRangeRect(&single, &range));
    EXPECT_EQ(range, rc);
    // The block spans columns 0 to 2, from x 0 to 40 + 100 + 100 - 1 = 239, past the client's
    // right edge: range rectangles are not clipped to the client.
    CCellRange block(1, 0, 2, 2);
    ASSERT_TRUE(m_grid.GetCellRangeRect(&block, &range));
    EXPECT_EQ(range, CRect(0, 20, 239, 59));

    // One line down and one right make row 2 and column 2 the first non-fixed ones shown. Cells
    // scrolled out above or to the left get no origin, while cells past the bottom or right still
    // do.
    VScroll(SB_LINEDOWN);
    HScroll(SB_LINERIGHT);
    EXPECT_EQ(m_grid.GetTopleftNonFixedCell(), CCellID(2, 2));
    CPoint origin;
    EXPECT_FALSE(m_grid.GetCellOrigin(1, 2, &origin)) << "scrolled out above";
    EXPECT_FALSE(m_grid.GetCellOrigin(2, 1, &origin)) << "scrolled out to the left";
    ASSERT_TRUE(m_grid.GetCellOrigin(2, 2, &origin));
    EXPECT_EQ(origin, CPoint(40, 20));
    // Row 49 is 47 rows below row 2, which now starts at y 20. Column 3 starts 100 past column 2's
    // x of 40.
    ASSERT_TRUE(m_grid.GetCellOrigin(49, 3, &origin)) << "below and right still has an origin";
    EXPECT_EQ(origin, CPoint(140, 20 + 47 * 20));
    ASSERT_TRUE(m_grid.GetCellOrigin(0, 0, &origin));
    EXPECT_EQ(origin, CPoint(0, 0));
    EXPECT_EQ(m_grid.GetCellFromPt(CPoint(45, 25)), CCellID(2, 2));
}

TEST_F(GridGeometry, VisibleRangesClipAtTheClientEdges)
{
    MakeLarge();
    // Partly shown rows count: the non-fixed height is divided by 20 and rounded up, while the
    // unobstructed range below rounds down. A client 130 high, for instance, shows ceil(110 / 20)
    // = 6 rows but only 5 whole ones.
    const int nRowsShown = (m_client.Height() - 20 + 19) / 20;
    CRect vis;
    const CCellRange visible = m_grid.GetVisibleNonFixedCellRange(&vis);
    EXPECT_EQ(visible, CCellRange(1, 1, nRowsShown, 2));
    EXPECT_EQ(vis, CRect(0, 0, m_client.right, m_client.bottom));
    const CCellRange whole = m_grid.GetUnobstructedNonFixedCellRange();
    EXPECT_EQ(whole.GetMaxRow(), (m_client.Height() - 20) / 20);
    // Column 2 ends at x 239, so it is whole only in a client at least 240 wide; otherwise column
    // 1 is the last whole one.
    EXPECT_EQ(whole.GetMaxCol(), m_client.Width() >= 240 ? 2 : 1);
}

TEST_F(GridGeometry, ScrollRangesComeFromTheNonFixedArea)
{
    MakeLarge();
    // The ranges cover only the 49 non-fixed rows of 20 and the 3 non-fixed columns of 100, each
    // maximum one less than its total.
    EXPECT_EQ(m_grid.VScrollMax(), 49 * 20 - 1);
    EXPECT_EQ(m_grid.HScrollMax(), 300 - 1);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    m_grid.GetScrollInfo(SB_VERT, &si, SIF_ALL);
    EXPECT_EQ(si.nMax, 49 * 20 - 1);
    // A page is the client height less the fixed row's 20.
    EXPECT_EQ(si.nPage, static_cast<UINT>(m_client.Height() - 20));
    // Win32 page semantics: the last position shows the last page.
    VScroll(SB_BOTTOM);
    EXPECT_EQ(VPos(), 49 * 20 - (m_client.Height() - 20));
    ASSERT_TRUE(Bar(SB_VERT));
    // The Qt bar ranges over scroll positions, so its maximum equals the last position SB_BOTTOM
    // reached, not the SCROLLINFO maximum.
    EXPECT_EQ(Bar(SB_VERT)->maximum(), VPos());
}

TEST_F(GridGeometry, EverythingFittingMeansNoScrolling)
{
    MakeSmall();
    EXPECT_EQ(m_grid.VScrollMax(), 0);
    EXPECT_EQ(m_grid.HScrollMax(), 0);
    // None of these four codes, a thumb track included, moves a grid with nothing to scroll off
    // position 0.
    for (int code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_THUMBTRACK})
        VScroll(code);
    EXPECT_EQ(VPos(), 0);
    EXPECT_EQ(m_grid.GetTopleftNonFixedCell(), CCellID(1, 1));
}

TEST_F(GridGeometry, AWindowTooSmallForOneWholeRowKeepsItsRanges)
{
    MakeLarge();
    const int nMax = m_grid.VScrollMax();
    // 30 pixels is less than the fixed row plus one non-fixed row (40). The vertical maximum must
    // still equal the one computed for the taller window.
    m_grid.MoveWindow(0, 0, 200, 30);
    PumpGrid();
    m_grid.ResetScrollBars();
    EXPECT_EQ(m_grid.VScrollMax(), nMax);
}

TEST_F(GridGeometry, ScrollStepsMoveByRowsPagesAndEnds)
{
    MakeLarge();
    // The top row follows the offset as row 1 + ceil(pos / 20). With a page of 110, say,
    // SB_PAGEDOWN from 20 goes to 130, whose top row is 1 + 7 = 8 = 2 + ceil(110 / 20). SB_LINEUP
    // at 0 and SB_LINEDOWN at the last position leave both unchanged.
    const int page = m_client.Height() - 20;
    const int last = 49 * 20 - page;
    struct Step {
        int nCode;
        int nPos;
        int nTopRow;
    } steps[] = {
        {SB_LINEUP, 0, 1},           {SB_LINEDOWN, 20, 2},        {SB_LINEDOWN, 40, 3},
        {SB_LINEUP, 20, 2},          {SB_PAGEDOWN, 20 + page, 2 + (page + 19) / 20},
        {SB_PAGEUP, 20, 2},          {SB_BOTTOM, last, 1 + (last + 19) / 20},
        {SB_LINEDOWN, last, 1 + (last + 19) / 20}, {SB_TOP, 0, 1},
    };
    for (const Step& s : steps) {
        VScroll(s.nCode);
        EXPECT_EQ(VPos(), s.nPos) << s.nCode;
        EXPECT_EQ(m_grid.GetTopleftNonFixedCell().row, s.nTopRow) << s.nCode;
    }
    HScroll(SB_LINELEFT);
    EXPECT_EQ(HPos(), 0) << "at the first column nothing moves";
    HScroll(SB_LINERIGHT);
    // A horizontal line is the top-left column's width of 100. The last position is the 300
    // non-fixed pixels less the client width beyond the fixed column's 40.
    EXPECT_EQ(HPos(), 100);
    HScroll(SB_RIGHT);
    EXPECT_EQ(HPos(), 300 - (m_client.Width() - 40));
    HScroll(SB_LEFT);
    EXPECT_EQ(HPos(), 0);
}

TEST_F(GridGeometry, TheQtBarDrivesTheThumbMessages)
{
    MakeLarge();
    QScrollBar* bar = Bar(SB_VERT);
    ASSERT_TRUE(bar);
    // setSliderPosition only moves the slider. Triggering SliderMove passes that position on to
    // the grid, and PumpGrid lets the grid handle it before the checks.
    bar->setSliderPosition(205);
    bar->triggerAction(QAbstractSlider::SliderMove);
    PumpGrid();
    EXPECT_EQ(VPos(), 205);
    // Row r starts at offset (r - 1) * 20. Row 11 at 200 is already passed by 205, so row 12 at
    // 220 becomes the top-left row.
    EXPECT_EQ(m_grid.GetTopleftNonFixedCell().row, 12) << "the first row starting at or after the offset";
    EXPECT_EQ(bar->value(), 205);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    PumpGrid();
    EXPECT_EQ(VPos(), 225) << "a line is the top-left row's height";
}

TEST_F(GridGeometry, EnsureVisibleScrollsOneLineAtATime)
{
    MakeLarge();
    const CCellRange visible = m_grid.GetVisibleNonFixedCellRange();
    // Codes sent while building the grid are cleared, so only those caused by EnsureVisible are
    // checked.
    m_grid.m_vscrollCodes.clear();
    m_grid.EnsureVisible(2, 1);
    EXPECT_TRUE(m_grid.m_vscrollCodes.empty()) << "a visible cell needs no scrolling";

    // Five rows past the last visible one takes at least five line steps, all SB_LINEDOWN, until
    // the cell's bottom is at or above the client's bottom.
    const int target = visible.GetMaxRow() + 5;
    m_grid.EnsureVisible(target, 1);
    EXPECT_GE(m_grid.m_vscrollCodes.size(), 5u);
    for (int code : m_grid.m_vscrollCodes)
        EXPECT_EQ(code, SB_LINEDOWN);
    CRect rc;
    ASSERT_TRUE(m_grid.GetCellRect(target, 1, &rc));
    EXPECT_LE(rc.bottom, m_client.bottom) << "wholly in view";
    EXPECT_TRUE(m_grid.IsCellVisible(target, 1));

    m_grid.m_vscrollCodes.clear();
    const int nTopRow = m_grid.GetTopleftNonFixedCell().row;
    m_grid.EnsureVisible(1, 1);
    // Going back to row 1 takes exactly one SB_LINEUP for each row the view had moved down.
    EXPECT_EQ(m_grid.m_vscrollCodes.size(), static_cast<size_t>(nTopRow - 1));
    EXPECT_EQ(m_grid.GetTopleftNonFixedCell().row, 1);
    for (int code : m_grid.m_vscrollCodes)
        EXPECT_EQ(code, SB_LINEUP);

    // Column 2 is cut off at the right: one more column.
    EXPECT_TRUE(m_grid.IsCellVisible(1, 2));
    // IsCellVisible needs only the top-left corner, but EnsureVisible still scrolls until the
    // cut-off column is the first non-fixed one.
    m_grid.EnsureVisible(1, 2);
    EXPECT_EQ(m_grid.GetTopleftNonFixedCell().col, 2);
}

TEST_F(GridGeometry, VisibilityNeedsTheTopLeftCornerInside)
{
    MakeLarge();
    // Column 3 starts at x 240 and row 20 at y 20 + 19 * 20 = 400, both outside the client. A grid
    // without a window reports even its corner cell as not visible.
    EXPECT_TRUE(m_grid.IsCellVisible(0, 0));
    EXPECT_TRUE(m_grid.IsCellVisible(1, 2)) << "cut off at the right is visible";
    EXPECT_FALSE(m_grid.IsCellVisible(1, 3));
    EXPECT_FALSE(m_grid.IsCellVisible(20, 1));
    VScroll(SB_LINEDOWN);
    EXPECT_FALSE(m_grid.IsCellVisible(1, 1)) << "scrolled out above";
    EXPECT_TRUE(m_grid.IsCellVisible(0, 1)) << "headers stay";
    CTestGrid noWindow;
    noWindow.SetRowCount(2);
    noWindow.SetColumnCount(2);
    EXPECT_FALSE(noWindow.IsCellVisible(0, 0));
}

TEST_F(GridGeometry, SizesAreRefusedOutOfRangeOrNegative)
{
    MakeSmall();
    // Out-of-range indices give -1 instead of a size, and refused setters leave the old width of
    // 100 in place.
    EXPECT_EQ(m_grid.GetRowHeight(-1), -1);
    EXPECT_EQ(m_grid.GetRowHeight(7), -1);
    EXPECT_EQ(m_grid.GetColumnWidth(2), -1);
    EXPECT_FALSE(m_grid.SetColumnWidth(1, -5));
    EXPECT_FALSE(m_grid.SetRowHeight(7, 5));
    EXPECT_EQ(m_grid.GetColumnWidth(1), 100);
    EXPECT_EQ(m_grid.GetFixedRowHeight(), 20);
    EXPECT_EQ(m_grid.GetFixedColumnWidth(), 40);
    // Virtual sizes include the fixed row and column: 40 + 100 wide and 7 x 20 high.
    EXPECT_EQ(m_grid.GetVirtualWidth(), 140);
    EXPECT_EQ(m_grid.GetVirtualHeight(), 140);
}

TEST_F(GridGeometry, StretchingSpreadsTheDifferenceAndNeverGoesBelowZero)
{
    // The difference between client width and column total is split evenly, and the remainder goes
    // to the first column. 100 - 90 = 10 gives 3 each plus 1, and 80 - 90 = -10 gives -3 each plus
    // -1, since C++ division truncates toward zero. In the last case a share of -5 would take the
    // empty column below zero, so it stays at 0 while the others drop to 5.
    struct Case {
        int nClientWidth;
        std::vector<int> widths;
        std::vector<int> stretched;
    } cases[] = {
        {100, {30, 30, 30}, {34, 33, 33}},
        {80, {30, 30, 30}, {26, 27, 27}},
        {5, {0, 10, 10}, {0, 5, 5}},
    };
    for (const Case& c : cases) {
        CTestGrid grid;
        AttachGrid(grid, m_owner, CRect(0, 0, c.nClientWidth, 100));
        grid.SetRowCount(1);
        grid.SetColumnCount(3);
        for (int i = 0; i < 3; ++i)
            grid.SetColumnWidth(i, c.widths[static_cast<size_t>(i)]);
        grid.ExpandColumnsToFit();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(grid.GetColumnWidth(i), c.stretched[static_cast<size_t>(i)]) << c.nClientWidth << " " << i;
        grid.DestroyWindow();
    }
}

TEST_F(GridGeometry, MeasuringAddsMarginsAndHeadersAreMeasuredBold)
{
    MakeSmall();
    m_grid.SetItemText(1, 1, "Measure me");
    m_grid.SetItemText(0, 1, "Measure me");
    // The margin must be positive, or the 4 * m and 2 * m terms below could not tell margins from
    // none.
    const int m = m_grid.Margin();
    ASSERT_GT(m, 0);
    // Expected sizes are measured on the grid's own device context, with the cell's font and with
    // the same font at weight 600. The old font is selected back before the grid measures.
    CClientDC dc(&m_grid);
    LOGFONT lf = *m_grid.GetItemFont(1, 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = dc.SelectObject(&font);
    const CSize text = dc.GetTextExtent(CString("Measure me"));
    lf.lfWeight = 600;
    CFont bold;
    bold.CreateFontIndirect(&lf);
    dc.SelectObject(&bold);
    const CSize boldText = dc.GetTextExtent(CString("Measure me"));
    dc.SelectObject(pOld);

    // A cell's extent is its text plus four margins across and two down, and row 0's header uses
    // the bold width. The string overload with TRUE adds only two margins across.
    EXPECT_EQ(m_grid.GetTextExtent(1, 1, &dc), CSize(text.cx + 4 * m, text.cy + 2 * m));
    EXPECT_EQ(m_grid.GetTextExtent(0, 1, &dc), CSize(boldText.cx + 4 * m, boldText.cy + 2 * m));
    EXPECT_EQ(m_grid.GetTextExtent("Measure me", TRUE), CSize(boldText.cx + 2 * m, boldText.cy + 2 * m));

    // Column 1 ends exactly as wide as the bold header's extent. Row 1 ends exactly as high as its
    // regular text plus two margins.
    EXPECT_TRUE(m_grid.AutoSizeColumn(1));
    EXPECT_EQ(m_grid.GetColumnWidth(1), boldText.cx + 4 * m) << "the widest cell, the header's bold text";
    EXPECT_TRUE(m_grid.AutoSizeRow(1));
    EXPECT_EQ(m_grid.GetRowHeight(1), text.cy + 2 * m);
}

} // namespace
