// The focus cell, the selection and the keyboard on the slot dialog's
// shape (7 x 2, one fixed row and column) and on a grid with two fixed rows.

#include "GridTestKit.h"

namespace {

class GridKeys : public GridTest {
protected:
    // Every test uses a 260 x 240 grid in a 300 x 300 owner, shaped per test by Make or ShapeGrid.
    void SetUp() override
    {
        GridTest::SetUp();
        m_owner.CreateAt(300, 300);
        AttachGrid(m_grid, m_owner, CRect(0, 0, 260, 240));
    }
    // Single-row selection is on and editing is off unless asked for. In that mode a focus cell
    // shows as selected rather than focused, as FocusMarkingFollowsTheEditableMode shows.
    void Make(int nRows, int nCols, int nFixedRows, BOOL bEditable = FALSE)
    {
        ShapeGrid(m_grid, nRows, nCols, nFixedRows, 1, 20, {40, 100, 100});
        m_grid.SetSingleRowSelection(TRUE);
        m_grid.SetEditable(bEditable);
    }
    // Sets the focus, then selects only that cell and takes the notes both raised, so a test sees
    // only the notes of its own key press.
    void FocusOn(int nRow, int nCol)
    {
        m_grid.SetFocusCell(nRow, nCol);
        m_grid.SetSelectedRange(nRow, nCol, nRow, nCol);
        m_owner.TakeNotes();
    }
    CGridOwner m_owner;
    CTestGrid m_grid;
};

// One table row: the key, whether Shift is held, the focus cell to start from and the cell the
// focus must end on.
struct KeyCase {
    UINT vk;
    bool bShift;
    CCellID from;
    CCellID to;
};

// For each row, starts from a single selected focus cell, presses the key and checks focus, notes
// and selection. A key that leaves the focus in place must raise no note at all.
void RunKeyTable(GridKeys* test, CTestGrid& grid, CGridOwner& owner, const std::vector<KeyCase>& cases)
{
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.vk << (c.bShift ? " shift" : "") << " from " << c.from.row
                                        << "," << c.from.col);
        grid.SetFocusCell(c.from);
        grid.SetSelectedRange(c.from.row, c.from.col, c.from.row, c.from.col);
        owner.TakeNotes();
        PressKey(grid, c.vk, c.bShift);
        EXPECT_EQ(grid.GetFocusCell(), c.to);
        if (c.to == c.from) {
            EXPECT_TRUE(owner.TakeNotes().empty());
            continue;
        }
        // A key move: the old cell is left, no change to a new one is reported.
        EXPECT_EQ(owner.TakeNotes(), (std::vector<GridNote>{{GVN_SELCHANGING, c.from.row, c.from.col}}));
        EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(c.to.row, c.to.col, c.to.row, c.to.col));
        // These tables run on non-editable grids, where the new focus cell is marked selected
        // instead of focused.
        EXPECT_EQ(grid.GetItemState(c.to.row, c.to.col), GVIS_SELECTED) << "selected, without the focus bit";
    }
    (void)test;
}

// Rows 1-6 and only column 1 are non-fixed. Up and Down wrap between rows 6 and 1, and Tab steps
// down a row since each row holds one cell. Shift-Tab stops at (1, 1) without wrapping, and Left
// and Right have nowhere to go. Home and End reach rows 1 and 6, and with every row in view the
// page keys go to rows 6 and 1.
TEST_F(GridKeys, ArrowsTabAndPageKeysWalkTheSlotShape)
{
    Make(7, 2, 1);
    RunKeyTable(this, m_grid, m_owner,
                {
                    {VK_DOWN, false, CCellID(3, 1), CCellID(4, 1)},
                    {VK_DOWN, false, CCellID(6, 1), CCellID(1, 1)},
                    {VK_UP, false, CCellID(3, 1), CCellID(2, 1)},
                    {VK_UP, false, CCellID(1, 1), CCellID(6, 1)},
                    {VK_TAB, false, CCellID(3, 1), CCellID(4, 1)},
                    {VK_TAB, false, CCellID(6, 1), CCellID(1, 1)},
                    {VK_TAB, true, CCellID(3, 1), CCellID(2, 1)},
                    {VK_TAB, true, CCellID(1, 1), CCellID(1, 1)},
                    {VK_LEFT, false, CCellID(3, 1), CCellID(3, 1)},
                    {VK_RIGHT, false, CCellID(3, 1), CCellID(3, 1)},
                    {VK_HOME, false, CCellID(4, 1), CCellID(1, 1)},
                    {VK_END, false, CCellID(2, 1), CCellID(6, 1)},
                    {VK_NEXT, false, CCellID(2, 1), CCellID(6, 1)},
                    {VK_PRIOR, false, CCellID(5, 1), CCellID(1, 1)},
                });
}

// With rows 0 and 1 fixed, rows 2-6 and columns 1-2 are non-fixed, so wraps land on row 2. Tab
// runs along a row, then to column 1 of the next row, so (6, 2) wraps to (2, 1). Shift-Tab goes
// from (3, 1) back to the end of row 2 and stops at (2, 1).
TEST_F(GridKeys, WrapsLandOnTheFirstRowBelowTwoFixedRows)
{
    Make(7, 3, 2);
    RunKeyTable(this, m_grid, m_owner,
                {
                    {VK_DOWN, false, CCellID(6, 1), CCellID(2, 1)},
                    {VK_TAB, false, CCellID(6, 2), CCellID(2, 1)},
                    {VK_TAB, false, CCellID(3, 2), CCellID(4, 1)},
                    {VK_TAB, false, CCellID(3, 1), CCellID(3, 2)},
                    {VK_UP, false, CCellID(2, 1), CCellID(6, 1)},
                    {VK_TAB, true, CCellID(3, 1), CCellID(2, 2)},
                    {VK_TAB, true, CCellID(2, 1), CCellID(2, 1)},
                    {VK_RIGHT, false, CCellID(2, 1), CCellID(2, 2)},
                    {VK_LEFT, false, CCellID(2, 2), CCellID(2, 1)},
                });
}

TEST_F(GridKeys, PageKeysMoveByAsManyRowsAsTheViewScrolled)
{
    // Forty rows cannot all show, so PageDown scrolls. nScrolled rounds the non-fixed height up to
    // whole rows, counting a partly shown one, and the focus moves by as many rows as the top row
    // does.
    ShapeGrid(m_grid, 40, 2, 1, 1, 20, {40, 100});
    m_grid.SetEditable(FALSE);
    FocusOn(3, 1);
    CRect client;
    m_grid.GetClientRect(&client);
    const int nScrolled = (client.Height() - 20 + 19) / 20;
    PressKey(m_grid, VK_NEXT);
    EXPECT_EQ(m_grid.GetTopleftNonFixedCell().row, 1 + nScrolled);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(3 + nScrolled, 1));
    PressKey(m_grid, VK_PRIOR);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(3, 1));
    PressKey(m_grid, VK_END);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(39, 1));
    PressKey(m_grid, VK_NEXT);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(39, 1)) << "the view cannot scroll: the last row";
}

TEST_F(GridKeys, AWrapToTheOtherEndShowsTheNewFocusCell)
{
    ShapeGrid(m_grid, 40, 2, 1, 1, 20, {40, 100});
    m_grid.SetEditable(FALSE);
    // nViewAt is the scroll code that puts the view at the starting end, so the wrap has to bring
    // the far end into view.
    struct Case {
        const char* name;
        UINT vk;
        CCellID from;
        int nViewAt;
        CCellID to;
        int nAwayCode;  // the line step that would take the view off the new cell
    } cases[] = {
        {"Down from the last row", VK_DOWN, CCellID(39, 1), SB_BOTTOM, CCellID(1, 1), SB_LINEDOWN},
        {"Tab from the last cell", VK_TAB, CCellID(39, 1), SB_BOTTOM, CCellID(1, 1), SB_LINEDOWN},
        {"Up from the first row", VK_UP, CCellID(1, 1), SB_TOP, CCellID(39, 1), SB_LINEUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusOn(c.from.row, c.from.col);
        m_grid.SendMessage(WM_VSCROLL, static_cast<WPARAM>(c.nViewAt));
        // Codes sent while placing the view are cleared, so only those caused by the key press are
        // checked.
        m_grid.m_vscrollCodes.clear();
        PressKey(m_grid, c.vk);
        EXPECT_EQ(m_grid.GetFocusCell(), c.to);
        EXPECT_TRUE(m_grid.IsCellVisible(c.to)) << "the new focus cell in view";
        for (int code : m_grid.m_vscrollCodes)
            EXPECT_NE(code, c.nAwayCode);
    }
}

TEST_F(GridKeys, DownBelowTheViewStepsOneLineMore)
{
    ShapeGrid(m_grid, 40, 2, 1, 1, 20, {40, 100});
    m_grid.SetEditable(FALSE);
    // IsCellVisible needs only a cell's top-left corner in view, so nLastShown is the last row
    // whose top edge shows, possibly cut off below.
    int nLastShown = 1;
    while (m_grid.IsCellVisible(nLastShown + 1, 1))
        ++nLastShown;
    FocusOn(nLastShown, 1);
    m_grid.m_vscrollCodes.clear();
    PressKey(m_grid, VK_DOWN);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(nLastShown + 1, 1));
    ASSERT_FALSE(m_grid.m_vscrollCodes.empty());
    EXPECT_EQ(m_grid.m_vscrollCodes.back(), SB_LINEDOWN) << "the row after it comes into view too";
    // After the move one more row past the new focus cell is also in view.
    EXPECT_TRUE(m_grid.IsCellVisible(nLastShown + 2, 1));
}

TEST_F(GridKeys, DeleteEmptiesAnyCellButAReadOnlyOne)
{
    Make(7, 2, 1);
    FocusOn(3, 1);
    // Delete clears the focus cell's text, marks it modified and reports the deletion, but leaves
    // the focus where it was.
    PressKey(m_grid, VK_DELETE);
    EXPECT_EQ(m_grid.GetItemText(3, 1), "");
    EXPECT_TRUE(m_grid.GetModified(3, 1));
    EXPECT_EQ(m_owner.TakeNotes(), (std::vector<GridNote>{{GVN_DELETEITEM, 3, 1}}))
        << "even in a non-editable grid";
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(3, 1));

    m_grid.SetItemState(4, 1, GVIS_READONLY);
    m_grid.SetFocusCell(4, 1);
    EXPECT_EQ(m_grid.GetItemState(4, 1), GVIS_SELECTED | GVIS_READONLY) << "selecting keeps read-only";
    m_owner.TakeNotes();
    // Delete on a read-only cell is refused: its text "4,1" stays and no note is raised.
    PressKey(m_grid, VK_DELETE);
    EXPECT_EQ(m_grid.GetItemText(4, 1), "4,1");
    EXPECT_TRUE(m_owner.TakeNotes().empty());
}

TEST_F(GridKeys, WithoutAFocusCellNoKeyActs)
{
    Make(7, 2, 1);
    // Make sets no focus cell. Moving keys, Delete, Tab and a letter key then change neither focus
    // nor text, and raise no notes.
    ASSERT_EQ(m_grid.GetFocusCell(), CCellID(-1, -1));
    for (UINT vk : {VK_DOWN, VK_DELETE, VK_END, VK_TAB})
        PressKey(m_grid, vk);
    PressKey(m_grid, 'A', false, true);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(-1, -1));
    EXPECT_TRUE(m_owner.TakeNotes().empty());
    EXPECT_EQ(m_grid.GetItemText(1, 1), "1,1");
}

TEST_F(GridKeys, FocusMarkingFollowsTheEditableMode)
{
    // In an editable grid the focus cell gets GVIS_FOCUSED. Moving it reports the old cell
    // changing, then the new one changed, and clears the old cell's state.
    Make(7, 2, 1, TRUE);
    m_grid.SetFocusCell(2, 1);
    EXPECT_EQ(m_owner.TakeNotes(), (std::vector<GridNote>{{GVN_SELCHANGED, 2, 1}}));
    EXPECT_EQ(m_grid.GetItemState(2, 1), GVIS_FOCUSED);
    m_grid.SetFocusCell(3, 1);
    EXPECT_EQ(m_owner.TakeNotes(), (std::vector<GridNote>{{GVN_SELCHANGING, 2, 1}, {GVN_SELCHANGED, 3, 1}}));
    EXPECT_EQ(m_grid.GetItemState(2, 1), 0u);

    // The state is written directly so the modified bit can be seen to survive the switch out of
    // editable mode.
    m_grid.SetItemState(3, 1, GVIS_FOCUSED | GVIS_MODIFIED);
    m_grid.SetEditable(FALSE);
    EXPECT_EQ(m_grid.GetItemState(3, 1), GVIS_SELECTED | GVIS_MODIFIED) << "re-marked in the new mode, nothing sent";
    EXPECT_TRUE(m_owner.TakeNotes().empty());
    // In non-editable mode moving the focus does not unmark the old cell. Only a new selected
    // range drops its GVIS_SELECTED, keeping GVIS_MODIFIED.
    m_grid.SetFocusCell(4, 1);
    EXPECT_EQ(m_grid.GetItemState(3, 1), GVIS_SELECTED | GVIS_MODIFIED) << "the old one stays selected";
    m_grid.SetSelectedRange(4, 1, 4, 1);
    EXPECT_EQ(m_grid.GetItemState(3, 1), GVIS_MODIFIED);
}

TEST_F(GridKeys, SelectionRangesKeepAnEarlierSelectionUnlessSingleRow)
{
    Make(7, 3, 1);
    m_grid.SetSingleRowSelection(FALSE);
    // With single-row selection off, a kept cell joins the new range. (1, 1) plus rows 3-4 by
    // columns 1-2 gives the bounding range (1, 1)-(4, 2), but only 1 + 2 x 2 = 5 selected cells.
    m_grid.KeepSelection(CCellID(1, 1));
    m_grid.SetSelectedRange(3, 1, 4, 2);
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(1, 1, 4, 2));
    EXPECT_EQ(m_grid.SelectedCount(), 5);
    // With single-row selection on, the new range stands alone.
    m_grid.SetSingleRowSelection(TRUE);
    m_grid.SetSelectedRange(5, 1, 5, 2);
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(5, 1, 5, 2));
    // An empty selection reports its minimums at the row and column counts and its maximums at -1,
    // which IsValid rejects. SelectAllCells covers only non-fixed rows 1-6 and columns 1-2.
    m_grid.SetSelectedRange(-1, -1, -1, -1);
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(7, 3, -1, -1));
    EXPECT_FALSE(m_grid.IsValid(m_grid.GetSelectedCellRange()));
    m_grid.SelectAllCells();
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(1, 1, 6, 2));
}

TEST_F(GridKeys, DialogCodesAskForArrowsCharsAndTab)
{
    Make(7, 2, 1);
    // Without Ctrl the grid asks for arrows, characters and Tab; with Ctrl held, Tab is left out.
    EXPECT_EQ(m_grid.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB));
    AfxSetKeyDown(VK_CONTROL, true);
    EXPECT_EQ(m_grid.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
    // Ctrl is released again, so later tests start with it up.
    AfxSetKeyDown(VK_CONTROL, false);
}

TEST_F(GridKeys, RealKeyEventsMoveTheFocusCell)
{
    Make(7, 2, 1);
    FocusOn(2, 1);
    m_grid.SetFocus();
    // The same moves as the key tables, sent as key events: Down from (2, 1), Shift-Tab back, then
    // Delete on the focus cell.
    QtKey(m_grid, VK_DOWN);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(3, 1));
    QtKey(m_grid, VK_TAB, Qt::ShiftModifier);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 1));
    QtKey(m_grid, VK_DELETE);
    EXPECT_EQ(m_grid.GetItemText(2, 1), "");
}

} // namespace
