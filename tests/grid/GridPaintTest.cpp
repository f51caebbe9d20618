// What the grid paints: headers, focus and selection looks, grid lines,
// the font it takes, system colours, and the same pixels after line
// scrolls as after a fresh paint.

#include "GridTestKit.h"

#include "platform/gui/SysInfo.h"

#include <QImage>

namespace {

class CPaintGrid : public CTestGrid {
public:
    // As if the grid had been made under other system colours.
    void PretendSystemWindowColour(COLORREF cr)
    {
        m_crSysWindow = cr;
        m_crTextBkColor = cr;
    }
};

class GridPaint : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        m_owner.CreateAt(420, 340);
    }
    void Make(int nRows, const CRect& rc)
    {
        AttachGrid(m_grid, m_owner, rc);
        m_grid.SetGridColor(RGB(255, 153, 51));
        ShapeGrid(m_grid, nRows, 4, 1, 1, 20, {40, 100, 100, 100});
        m_grid.SetEditable(FALSE);
    }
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
    m_grid.SetEditable(TRUE);
    m_grid.SetFocusCell(3, 1);
    EXPECT_EQ(GridPixel(m_grid, 40, 60), RGB(0, 0, 0)) << "an editable grid frames its focus cell";
    EXPECT_EQ(GridPixel(m_grid, 45, 65), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(GridPaint, AFontHandedOverSizesNewRowsOnly)
{
    Make(3, CRect(0, 0, 360, 160));
    CFont font;
    font.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    const int nOldDefault = m_grid.DefCellHeight();
    m_grid.SetFont(&font);
    EXPECT_GT(m_grid.DefCellHeight(), nOldDefault);
    EXPECT_EQ(m_grid.GetRowHeight(2), 20) << "existing rows keep theirs";
    m_grid.SetRowCount(4);
    EXPECT_EQ(m_grid.GetRowHeight(3), m_grid.DefCellHeight());
    EXPECT_EQ(m_grid.LogFont().lfHeight, -24);
    EXPECT_EQ(m_grid.GetItemFont(1, 1)->lfHeight, -24) << "every cell takes it";
    LOGFONT lf{};
    ASSERT_TRUE(m_grid.GetFont());
    m_grid.GetFont()->GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -24);
    CClientDC dc(&m_grid);
    CFont* pOld = dc.SelectObject(&font);
    EXPECT_EQ(m_grid.Margin(), dc.GetTextExtent(" ", 1).cx);
    dc.SelectObject(pOld);
}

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
    Make(200, CRect(0, 0, 360, 260));
    m_grid.SetFocusCell(3, 1);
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
        m_grid.Invalidate();
        const QImage fresh = Snapshot();
        EXPECT_TRUE(scrolled == fresh);
    }
}

TEST_F(GridPaint, ALargeGridScrolledHalfwayLooksRight)
{
    Make(400, CRect(0, 0, 400, 300));
    for (int r = 1; r < 400; ++r)
        m_grid.SetItemText(r, 0, CString(std::to_string(r).c_str()));
    m_grid.SetFocusCell(200, 2);
    m_grid.EnsureVisible(200, 2);
    EXPECT_TRUE(m_grid.IsCellVisible(200, 2));
    PumpGrid();
    m_grid.UpdateWindow();
    EXPECT_TRUE(m_grid.RenderToImageFile(PictureDir() + "/grid_large_halfway.png"));
}

} // namespace
