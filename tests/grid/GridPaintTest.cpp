// What the grid paints: headers, focus and selection looks, grid lines,
// the font it takes, system colours, and the same pixels after scrolls as
// after a fresh paint.

#include "GridTestKit.h"

#include "platform/gui/SysInfo.h"
#include "platform/gui/WndImpl.h"

#include <QImage>
#include <QScrollBar>

namespace {

// Gives tests write access to the grid's colour members.
class CPaintGrid : public CTestGrid {
public:
    // As if the grid had been made under other system colours.
    void PretendSystemWindowColour(COLORREF cr)
    {
        // The remembered system window colour and the text background are set to one value, so the
        // background looks as if it were still at the system default from before a change.
        m_crSysWindow = cr;
        m_crTextBkColor = cr;
    }
};

// Each test places its own grid in a 420x340 owner through Make.
class GridPaint : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        m_owner.CreateAt(420, 340);
    }
    // Four columns by default: fixed 40, then three of 100, so the cells span x 0..340. The grid
    // lines get RGB(255,153,51), a colour that pixel checks can tell apart from the system
    // colours.
    void Make(int nRows, const CRect& rc, const std::vector<int>& colWidths = {40, 100, 100, 100})
    {
        AttachGrid(m_grid, m_owner, rc);
        m_grid.SetGridColor(RGB(255, 153, 51));
        ShapeGrid(m_grid, nRows, static_cast<int>(colWidths.size()), 1, 1, 20, colWidths);
        m_grid.SetEditable(FALSE);
    }
    // Pumps and updates first, so no paint is still pending when the grid is rendered. The PNG is
    // read back as RGB32, so two snapshots compare pixel for pixel with ==. Each call overwrites
    // the same file, and the QImage is loaded before the next call does.
    QImage Snapshot()
    {
        PumpGrid();
        m_grid.UpdateWindow();
        const CString path = PictureDir() + "/grid_snapshot.png";
        EXPECT_TRUE(m_grid.RenderToImageFile(path));
        return QImage(QString::fromUtf8(path.GetString())).convertToFormat(QImage::Format_RGB32);
    }
    CGridOwner m_owner;
    CPaintGrid m_grid;
};

// Rows are 20 high, so (0,40) is the top-left pixel of row 2's header and (40,0) that of column
// 1's header. Only the headers of the focus row and column lose the raised highlight.
TEST_F(GridPaint, HeadersOfTheFocusRowAndColumnAreSunken)
{
    Make(7, CRect(0, 0, 360, 160));
    const COLORREF raised = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(GridPixel(m_grid, 40, 0), raised) << "no focus cell: every header raised";
    EXPECT_EQ(GridPixel(m_grid, 0, 40), raised);
    m_grid.SetFocusCell(2, 1);
    EXPECT_NE(GridPixel(m_grid, 40, 0), raised) << "header of the focus column";
    EXPECT_NE(GridPixel(m_grid, 0, 40), raised) << "header of the focus row";
    EXPECT_EQ(GridPixel(m_grid, 140, 0), raised) << "another column's header";
    EXPECT_EQ(GridPixel(m_grid, 0, 60), raised) << "another row's header";
    EXPECT_EQ(GridPixel(m_grid, 0, 0), raised) << "the corner";
}

// The new headers are checked without a pump in between: the key move alone repaints them.
TEST_F(GridPaint, AKeyMoveSinksTheNewFocusCellsHeadersAtOnce)
{
    Make(7, CRect(0, 0, 360, 160));
    const COLORREF raised = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_grid.SetFocusCell(2, 1);
    m_grid.SetSelectedRange(2, 1, 2, 1);
    ASSERT_NE(GridPixel(m_grid, 0, 40), raised);
    PressKey(m_grid, VK_DOWN);
    ASSERT_EQ(m_grid.GetFocusCell(), CCellID(3, 1));
    EXPECT_NE(GridPixel(m_grid, 0, 60), raised) << "header of the new focus row";
    EXPECT_EQ(GridPixel(m_grid, 0, 40), raised) << "header of the old focus row";
    EXPECT_NE(GridPixel(m_grid, 40, 0), raised) << "header of the focus column, which stayed";
    PressKey(m_grid, VK_RIGHT);
    ASSERT_EQ(m_grid.GetFocusCell(), CCellID(3, 2));
    EXPECT_NE(GridPixel(m_grid, 140, 0), raised) << "header of the new focus column";
    EXPECT_EQ(GridPixel(m_grid, 40, 0), raised) << "header of the old focus column";
    EXPECT_NE(GridPixel(m_grid, 0, 60), raised) << "header of the focus row, which stayed";
}

// (45,42) lies in cell (2,1), whose columns run 40..139 and rows 40..59. (139,50) and (100,59) are
// that cell's last column and last row of pixels, where the grid lines are drawn. (350,50) is past
// the cells' right end at 340.
TEST_F(GridPaint, CellsShowTheirLooksAndTheGridLines)
{
    Make(7, CRect(0, 0, 360, 160));
    m_grid.SetFocusCell(2, 1);
    m_grid.SetItemBkColor(3, 2, RGB(10, 200, 10));
    m_grid.RedrawCell(3, 2);
    EXPECT_EQ(GridPixel(m_grid, 45, 42), ::GetSysColor(COLOR_HIGHLIGHT)) << "the read-only grid's focus cell";
    EXPECT_EQ(GridPixel(m_grid, 145, 42), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GridPixel(m_grid, 145, 62), RGB(10, 200, 10));
    EXPECT_EQ(GridPixel(m_grid, 139, 50), RGB(255, 153, 51)) << "a vertical line on the cell's last column";
    EXPECT_EQ(GridPixel(m_grid, 100, 59), RGB(255, 153, 51)) << "a horizontal line on the cell's last row";
    EXPECT_EQ(GridPixel(m_grid, 350, 50), ::GetSysColor(COLOR_BTNSHADOW)) << "outside the cells";
    // Once editable, the focus cell (3,1) gets a black frame at its corner (40,60) and keeps the
    // window colour inside it, instead of the highlight fill.
    m_grid.SetEditable(TRUE);
    m_grid.SetFocusCell(3, 1);
    EXPECT_EQ(GridPixel(m_grid, 40, 60), RGB(0, 0, 0)) << "an editable grid frames its focus cell";
    EXPECT_EQ(GridPixel(m_grid, 45, 65), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(GridPaint, RedrawingARowOrColumnPaintsItsCellsAndFailsOnHiddenOnes)
{
    Make(7, CRect(0, 0, 360, 160));
    const COLORREF green = RGB(0, 200, 0);
    // Samples three pixels in from the cell's bottom-right corner, inside the cell clear of its
    // grid lines.
    auto pixelOf = [&](int nRow, int nCol) {
        CRect rc;
        EXPECT_TRUE(m_grid.GetCellRect(nRow, nCol, &rc));
        return GridPixel(m_grid, rc.right - 3, rc.bottom - 3);
    };
    // Stored without a repaint: only the redraw shows them.
    m_grid.SetItemBkColor(1, 2, green);
    m_grid.SetItemBkColor(3, 1, green);
    EXPECT_NE(pixelOf(1, 2), green);
    // Row 1 repaints cell (1,2), and column 1 repaints cell (3,1).
    EXPECT_TRUE(m_grid.RedrawRow(1));
    EXPECT_EQ(pixelOf(1, 2), green);
    EXPECT_TRUE(m_grid.RedrawColumn(1));
    EXPECT_EQ(pixelOf(3, 1), green);

    // The grid is 340 wide and 140 high; a cell out of view fails the redraw.
    struct Case {
        int cx, cy;
        BOOL bRow, bColumn;
    } cases[] = {{360, 100, TRUE, FALSE}, {200, 160, FALSE, TRUE}, {200, 100, FALSE, FALSE}};
    // A redraw fails when any cell of the row or column is out of view. At 360x100, row 1 (y
    // 20..40) fits but column 1's rows run to 140, so only RedrawRow succeeds. At 200x160, row 1's
    // cells run to x 340, so only RedrawColumn succeeds. At 200x100, both fail.
    for (const Case& c : cases) {
        m_grid.MoveWindow(0, 0, c.cx, c.cy);
        PumpGrid();
        EXPECT_EQ(m_grid.RedrawRow(1), c.bRow) << c.cx << "x" << c.cy;
        EXPECT_EQ(m_grid.RedrawColumn(1), c.bColumn) << c.cx << "x" << c.cy;
    }
    m_grid.MoveWindow(0, 0, 360, 160);
    // With drawing switched off, RedrawRow returns FALSE even for a visible row.
    m_grid.SetRedraw(FALSE);
    EXPECT_FALSE(m_grid.RedrawRow(1)) << "drawing is off";
    m_grid.SetRedraw(TRUE);
    EXPECT_TRUE(m_grid.RedrawRow(1));
}

// Three rows of 20. The 24-pixel font makes the default row height larger.
TEST_F(GridPaint, AFontHandedOverSizesNewRowsOnly)
{
    Make(3, CRect(0, 0, 360, 160));
    CFont font;
    font.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    const int nOldDefault = m_grid.DefCellHeight();
    m_grid.SetFont(&font);
    EXPECT_GT(m_grid.DefCellHeight(), nOldDefault);
    EXPECT_EQ(m_grid.GetRowHeight(2), 20) << "existing rows keep theirs";
    // Only the row added after the font change takes the new default height.
    m_grid.SetRowCount(4);
    EXPECT_EQ(m_grid.GetRowHeight(3), m_grid.DefCellHeight());
    EXPECT_EQ(m_grid.LogFont().lfHeight, -24);
    EXPECT_EQ(m_grid.GetItemFont(1, 1)->lfHeight, -24) << "every cell takes it";
    LOGFONT lf{};
    ASSERT_TRUE(m_grid.GetFont());
    m_grid.GetFont()->GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -24);
    // The margin equals the width of one space in the new font, measured with that font selected
    // into a client DC.
    CClientDC dc(&m_grid);
    CFont* pOld = dc.SelectObject(&font);
    EXPECT_EQ(m_grid.Margin(), dc.GetTextExtent(" ", 1).cx);
    dc.SelectObject(pOld);
}

// The text background equals the remembered window colour RGB(1,2,3), so WM_SYSCOLORCHANGE
// replaces it with the current COLOR_WINDOW. The fixed background was set by hand to RGB(7,7,7)
// and stays.
TEST_F(GridPaint, ASystemColourChangeReplacesOnlyColoursStillAtTheOldValue)
{
    Make(3, CRect(0, 0, 360, 160));
    m_grid.PretendSystemWindowColour(RGB(1, 2, 3));
    m_grid.SetFixedBkColor(RGB(7, 7, 7));
    m_grid.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_grid.GetTextBkColor(), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(m_grid.GetFixedBkColor(), RGB(7, 7, 7));
}

TEST_F(GridPaint, LineScrollsBeforeOnePaintShowWhatAFreshPaintShows)
{
    // 200 rows overflow the 260-pixel height, so line scrolls move pixels rather than repainting
    // everything.
    Make(200, CRect(0, 0, 360, 260));
    m_grid.SetFocusCell(3, 1);
    // Paints everything once, so the scrolls start from a painted window.
    Snapshot();
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, int>> steps;
    } cases[] = {
        {"three lines down", {{WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_LINEDOWN}}},
        {"down and back up", {{WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_LINEUP}}},
        {"right and down", {{WM_HSCROLL, SB_LINERIGHT}, {WM_VSCROLL, SB_LINEDOWN}, {WM_HSCROLL, SB_LINERIGHT}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A cell changed just before: its pending repaint moves with the pixels.
        m_grid.GetCell(4, 1)->strText = c.name;
        m_grid.InvalidateCellRect(CCellID(4, 1));
        for (const auto& step : c.steps)
            m_grid.SendMessage(step.first, static_cast<WPARAM>(step.second), 0);
        const QImage scrolled = Snapshot();
        // A full invalidate and a second snapshot give the reference picture that the scrolled one
        // must match.
        m_grid.Invalidate();
        const QImage fresh = Snapshot();
        EXPECT_TRUE(scrolled == fresh);
    }
}

// Each step along either axis moves only its own bar and leaves exactly the
// strip it uncovered (or the whole scrolled area) to repaint.
TEST_F(GridPaint, EveryScrollStepMovesItsOwnAxisAndRepaintsWhatItUncovered)
{
    // Row 0 and column 0 fixed (20 high, 40 wide); 199 rows of 20 and six
    // columns of 100 scroll.
    Make(200, CRect(0, 0, 360, 260), {40, 100, 100, 100, 100, 100, 100});
    CRect client;
    m_grid.GetClientRect(&client);
    const int R = client.right;
    const int B = client.bottom;
    // lastH is the farthest horizontal position: the 600 scrolling pixels less the width beside
    // the fixed column. With a client 340 wide, that is 600 - 300 = 300. lastV is the same for 199
    // rows of 20 below the 20-pixel header.
    const int lastH = 600 - (R - 40);
    const int lastV = 199 * 20 - (B - 20);
    // Keeps the thumb case that drags to 250 inside the range, so the position is not clamped.
    ASSERT_GE(lastH, 250);
    // The update area expected when a step cannot move, for example LINERIGHT already at lastH.
    const CRect none;
    // What a plain Invalidate leaves to repaint.
    CRect whole;
    // Taken after a snapshot, so no other paint is pending and `whole` is exactly what a plain
    // Invalidate leaves.
    Snapshot();
    m_grid.Invalidate();
    m_grid.GetUpdateRect(&whole);
    // Everything right of the fixed column, and everything below the fixed row.
    const CRect right(40, 0, R, B);
    const CRect below(0, 20, R, B);
    struct Case {
        UINT message;
        int nCode;
        int nThumb;
        int hFrom, vFrom;
        int hTo, vTo;
        CRect update;
    } cases[] = {
        {WM_HSCROLL, SB_LINERIGHT, 0, 100, 40, 200, 40, CRect(R - 100, 0, R, B)},
        {WM_HSCROLL, SB_LINERIGHT, 0, lastH, 40, lastH, 40, none},
        {WM_HSCROLL, SB_LINELEFT, 0, 100, 40, 0, 40, CRect(40, 0, 140, B)},
        {WM_HSCROLL, SB_LINELEFT, 0, 0, 40, 0, 40, none},
        {WM_HSCROLL, SB_PAGERIGHT, 0, 100, 40, lastH, 40, right},
        {WM_HSCROLL, SB_PAGELEFT, 0, 200, 40, 0, 40, right},
        {WM_HSCROLL, SB_THUMBTRACK, 250, 100, 40, 250, 40, right},
        {WM_HSCROLL, SB_THUMBTRACK, 90, 100, 40, 90, 40, none},
        {WM_HSCROLL, SB_LEFT, 0, 100, 40, 0, 40, whole},
        {WM_HSCROLL, SB_RIGHT, 0, 100, 40, lastH, 40, whole},
        {WM_VSCROLL, SB_LINEDOWN, 0, 100, 40, 100, 60, CRect(0, B - 20, R, B)},
        {WM_VSCROLL, SB_LINEDOWN, 0, 100, lastV, 100, lastV, none},
        {WM_VSCROLL, SB_LINEUP, 0, 100, 40, 100, 20, CRect(0, 20, R, 40)},
        {WM_VSCROLL, SB_LINEUP, 0, 100, 0, 100, 0, none},
        {WM_VSCROLL, SB_PAGEDOWN, 0, 100, 40, 100, 40 + B - 20, below},
        {WM_VSCROLL, SB_PAGEUP, 0, 100, 40, 100, 0, below},
        {WM_VSCROLL, SB_THUMBTRACK, 205, 100, 40, 100, 205, below},
        {WM_VSCROLL, SB_THUMBTRACK, 30, 100, 40, 100, 30, none},
        {WM_VSCROLL, SB_TOP, 0, 100, 40, 100, 0, whole},
        {WM_VSCROLL, SB_BOTTOM, 0, 100, 40, 100, lastV, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.message == WM_HSCROLL ? "H" : "V") << " code " << c.nCode << " from "
                                        << c.hFrom << "," << c.vFrom);
        m_grid.SetFocus();
        // Sets both start positions, then fully paints, so each case starts from a clean window at
        // hFrom,vFrom.
        m_grid.SetScrollPos32(SB_HORZ, c.hFrom);
        m_grid.SetScrollPos32(SB_VERT, c.vFrom);
        m_grid.Invalidate();
        Snapshot();
        if (c.nCode == SB_THUMBTRACK) {
            // The thumb dragged on the Qt bar.
            QScrollBar* bar = AfxWindowData(m_grid.m_hWnd)->scroll[c.message == WM_HSCROLL ? SB_HORZ : SB_VERT].bar;
            ASSERT_TRUE(bar);
            bar->setSliderPosition(c.nThumb);
            bar->triggerAction(QAbstractSlider::SliderMove);
        } else {
            m_grid.SendMessage(c.message, static_cast<WPARAM>(c.nCode), 0);
        }
        EXPECT_EQ(m_grid.GetScrollPos32(SB_HORZ), c.hTo);
        EXPECT_EQ(m_grid.GetScrollPos32(SB_VERT), c.vTo);
        CRect update;
        // Read before the next snapshot, because Snapshot pumps and paints, which empties the
        // update region.
        m_grid.GetUpdateRect(&update);
        EXPECT_EQ(update, c.update) << update.left << "," << update.top << " " << update.right << "," << update.bottom;
        // The scrolled picture must equal a full repaint at the same positions.
        const QImage scrolled = Snapshot();
        m_grid.Invalidate();
        EXPECT_TRUE(scrolled == Snapshot());
    }
}

TEST_F(GridPaint, ALargeGridScrolledHalfwayLooksRight)
{
    // 400 rows, with each row's number written into its fixed column.
    Make(400, CRect(0, 0, 400, 300));
    for (int r = 1; r < 400; ++r)
        m_grid.SetItemText(r, 0, CString(std::to_string(r).c_str()));
    m_grid.SetFocusCell(200, 2);
    // Row 200 lies far below the first screen, so EnsureVisible must scroll. The picture is only
    // written out; no pixels are compared.
    m_grid.EnsureVisible(200, 2);
    EXPECT_TRUE(m_grid.IsCellVisible(200, 2));
    PumpGrid();
    m_grid.UpdateWindow();
    EXPECT_TRUE(m_grid.RenderToImageFile(PictureDir() + "/grid_large_halfway.png"));
}

} // namespace
