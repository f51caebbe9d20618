// Presses, releases, double clicks, the right button's preset menu and the
// wheel, by messages and by real Qt mouse events.

#include "GridTestKit.h"

#include "model/AppGlobals.h"
#include "platform/core/CodePage.h"
#include "platform/gui/Resources.h"

namespace {

// Fixture for mouse input on a 260x240 grid inside a 300x300 owner window. The owner collects the
// grid's notifications and commands, which each test drains with TakeNotes and TakeCommands.
class GridMouse : public GridTest {
protected:
    void SetUp() override
    {
        // Base setup runs first. The owner window is then created before the grid is attached into
        // it.
        GridTest::SetUp();
        m_owner.CreateAt(300, 300);
        AttachGrid(m_grid, m_owner, CRect(0, 0, 260, 240));
    }
    // Defaults to 7 rows of 20 pixels, 2 columns and one fixed row, with single-row selection. The
    // final TakeNotes drains the notifications raised while shaping, so a test compares only what
    // its own presses cause.
    void Make(int nRows = 7, int nCols = 2, int nFixedRows = 1, BOOL bEditable = FALSE)
    {
        ShapeGrid(m_grid, nRows, nCols, nFixedRows, 1, 20, {40, 100, 100});
        m_grid.SetSingleRowSelection(TRUE);
        m_grid.SetEditable(bEditable);
        m_owner.TakeNotes();
    }
    // The real cursor is moved to the same point, in screen coordinates, before the message is
    // delivered. Code that reads the cursor position then agrees with the client point packed into
    // lParam. nFlags goes in as wParam.
    void Press(UINT message, CPoint pt, UINT nFlags = 0)
    {
        CPoint screen = pt;
        m_grid.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        DeliverMsg(m_grid, message, nFlags, MAKELPARAM(pt.x, pt.y));
    }
    // The press carries MK_LBUTTON and the release does not, as a mouse sends them. The pump then
    // runs whatever the grid posted, such as the click command.
    void Click(CPoint pt, UINT nFlags = 0)
    {
        Press(WM_LBUTTONDOWN, pt, nFlags | MK_LBUTTON);
        Press(WM_LBUTTONUP, pt, nFlags);
        PumpGrid();
    }
    // Right press with the menu answered by nChoice; the menu's item ids
    // top to bottom, empty when no menu showed.
    std::vector<UINT> RightPress(CPoint pt, UINT nChoice = 0, UINT nFlags = 0)
    {
        std::vector<UINT> shown;
        // The chooser answers the menu in place of a user. It records every item id in menu order
        // and returns nChoice as the picked command.
        AfxSetPopupMenuChooser([&](const CMenu& menu, CPoint) {
            for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
                shown.push_back(menu.GetMenuItemID(static_cast<int>(i)));
            return nChoice;
        });
        Press(WM_RBUTTONDOWN, pt, nFlags | MK_RBUTTON);
        // Pumped while the chooser is still installed, so a menu raised from posted work is
        // answered too.
        PumpGrid();
        // The chooser captures the local vector and nChoice by reference, so it is removed before
        // they go out of scope.
        AfxSetPopupMenuChooser(nullptr);
        return shown;
    }
    // As a mouse gives it: press, release, double click, release.
    void RealDoubleClick(CPoint pt)
    {
        QtClick(m_grid, pt);
        QtDoubleClick(m_grid, pt);
        QtMouseRelease(m_grid, pt);
        PumpGrid();
    }
    // Reads an item's label by command id from the grid's preset menu, as it stands after earlier
    // presses.
    CString MenuText(UINT nID)
    {
        CString s;
        m_grid.PresetMenu().GetMenuString(nID, s, MF_BYCOMMAND);
        return s;
    }
    CGridOwner m_owner;
    CTestGrid m_grid;
};

// Row 3's fixed column 0 is pressed. The focus lands on (3,1) and only that cell is selected.
// SELCHANGING carries the old focus (1,1) and SELCHANGED the new one.
TEST_F(GridMouse, APressSelectsTheCellAndItsColumnZeroMeansColumnOne)
{
    Make();
    m_grid.SetFocusCell(1, 1);
    m_owner.TakeNotes();
    Press(WM_LBUTTONDOWN, CellCentre(m_grid, 3, 0), MK_LBUTTON);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(3, 1));
    EXPECT_EQ(m_grid.GetItemState(3, 1), GVIS_SELECTED);
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(3, 1, 3, 1));
    EXPECT_EQ(m_owner.TakeNotes(), (std::vector<GridNote>{{GVN_SELCHANGING, 1, 1}, {GVN_SELCHANGED, 3, 1}}));
    EXPECT_TRUE(m_owner.TakeCommands().empty()) << "the click command comes with the release";
    Press(WM_LBUTTONUP, CellCentre(m_grid, 3, 0));
    EXPECT_TRUE(m_owner.TakeCommands().empty()) << "posted, not sent";
    PumpGrid();
    // The command id 2724 arrives only after the release has been posted and the queue pumped.
    EXPECT_EQ(m_owner.TakeCommands(), std::vector<UINT>{2724});
}

// While a drag selects, the auto-scroll tick sends the arrow key towards a
// cursor outside the cells and stretches the selection to the cell at the
// client's edge, each axis on its own.
TEST_F(GridMouse, TheDragTickStepsTowardsACursorOutsideTheCells)
{
    // 20 rows and 6 columns, so rows and columns run past the client edges.
    Make(20, 6);
    // Multi-row selection, so a drag can stretch the selection over several rows and columns.
    m_grid.SetSingleRowSelection(FALSE);
    CRect client;
    m_grid.GetClientRect(&client);
    // Row 11 and column 3 are cut off at the bottom and the right edge.
    ASSERT_EQ(m_grid.GetVisibleNonFixedCellRange(), CCellRange(1, 1, 11, 3));
    // Nine pixels past the bottom and right client edges: outside every cell.
    const LONG below = client.bottom + 9;
    const LONG right = client.right + 9;
    struct Case {
        CPoint pt;
        std::vector<UINT> keys;
        CCellRange selected;
    } cases[] = {
        {CPoint(60, below), {VK_DOWN}, CCellRange(5, 1, 11, 2)},
        {CPoint(60, 5), {VK_UP}, CCellRange(1, 1, 5, 2)},
        {CPoint(right, 30), {VK_RIGHT}, CCellRange(1, 2, 5, 3)},
        {CPoint(5, 30), {VK_LEFT}, CCellRange(1, 1, 5, 2)},
        {CPoint(right, below), {VK_DOWN, VK_RIGHT}, CCellRange(5, 2, 11, 3)},
        {CellCentre(m_grid, 3, 1), {}, CCellRange(5, 2, 5, 2)},
    };
    // Each case starts a drag at (5,2). For example, the cursor below the client at x=60 (column
    // 1, which spans 40..140) sends VK_DOWN and selects from the anchor to row 11 (the cut-off
    // last row) and from column 2 back to column 1, giving (5,1,11,2). A cursor on a cell, as in
    // the last case, sends no key and leaves only (5,2) selected.
    for (const Case& c : cases) {
        Press(WM_LBUTTONDOWN, CellCentre(m_grid, 5, 2), MK_LBUTTON);
        CPoint screen = c.pt;
        m_grid.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // Cleared so only the keys of this one tick are compared.
        m_grid.m_keyDowns.clear();
        // The tick is sent directly, so keys and selection can be checked after exactly one tick.
        m_grid.SendMessage(WM_TIMER, WM_LBUTTONDOWN);
        EXPECT_EQ(m_grid.m_keyDowns, c.keys) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(m_grid.GetSelectedCellRange(), c.selected) << c.pt.x << "," << c.pt.y;
        // Release and pump end the drag, so the next case starts a new one.
        Press(WM_LBUTTONUP, c.pt);
        PumpGrid();
    }
}

// Editable grid, so only the cell's read-only mark can keep it from editing.
TEST_F(GridMouse, APressNeverMakesAReadOnlyCellEditable)
{
    Make(7, 2, 1, TRUE);
    m_grid.SetItemState(2, 1, GVIS_READONLY | GVIS_MODIFIED);
    Click(CellCentre(m_grid, 2, 1));
    // The click adds only the selected bit. The read-only and modified bits stay, and no focus bit
    // is set.
    EXPECT_EQ(m_grid.GetItemState(2, 1), GVIS_SELECTED | GVIS_READONLY | GVIS_MODIFIED)
        << "selected, without the focus bit, its marks kept";
    EXPECT_FALSE(m_grid.IsCellEditable(2, 1));
}

// The three points are a header cell, (60,200) below the seven 20-pixel rows that end at y=140,
// and (200,50) right of the columns that end at x=140.
TEST_F(GridMouse, TheHeaderRowAndEmptySpaceIgnorePresses)
{
    Make();
    m_grid.SetFocusCell(2, 1);
    m_owner.TakeNotes();
    struct Case {
        CPoint pt;
        bool bCommand;
    } cases[] = {{CellCentre(m_grid, 0, 1), true}, {CPoint(60, 200), false}, {CPoint(200, 50), false}};
    for (const Case& c : cases) {
        // Only the header click still yields one command. None of the three moves the focus,
        // raises a selection note, shows a menu, or leaves a mouse mode set.
        Click(c.pt);
        EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 1));
        EXPECT_TRUE(m_owner.TakeNotes().empty());
        EXPECT_EQ(m_owner.TakeCommands().size(), c.bCommand ? 1u : 0u) << c.pt.x << "," << c.pt.y;
        EXPECT_TRUE(RightPress(c.pt).empty()) << "no menu";
        EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 1));
        EXPECT_EQ(m_grid.MouseMode(), 0) << "no mouse operation left under way";
    }
}

// Three columns, so a row selection spans columns 1 and 2.
TEST_F(GridMouse, TheRightButtonSelectsRowsThenShowsThePresetMenu)
{
    Make(7, 3, 1);
    m_grid.SetFocusCell(2, 1);
    m_grid.SetSelectedRange(2, 1, 2, 1);
    m_owner.TakeNotes();
    // Pressed on row 4's fixed column, answering the menu with the delete item.
    const std::vector<UINT> menu = RightPress(CellCentre(m_grid, 4, 0), ID_GRID_PRESET_DELETE);
    EXPECT_EQ(menu, (std::vector<UINT>{ID_GRID_PRESET_LOAD, ID_GRID_PRESET_SAVE, ID_GRID_PRESET_DELETE}));
    EXPECT_EQ(m_grid.GetPopupMenuCell(), CCellID(4, 0)) << "the cell under the press, fixed column included";
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(4, 1)) << "the focus follows the selected row, in column 1";
    EXPECT_EQ(m_owner.TakeNotes(), (std::vector<GridNote>{{GVN_SELCHANGING, 2, 1}, {GVN_SELCHANGED, 4, 1}}));
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(4, 1, 4, 2)) << "the whole row";
    EXPECT_EQ(m_owner.TakeCommands(), std::vector<UINT>{ID_GRID_PRESET_DELETE}) << "the choice goes to the parent";
    // The arrow key moving the focus shows the right press ended when its menu closed.
    PressKey(m_grid, VK_DOWN);
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(5, 1)) << "the press is over with its menu: the keys move on";
    m_grid.SetFocusCell(4, 1);
    m_grid.SetSelectedRange(4, 1, 4, 2);

    // With Shift, the selection runs from the focus row 4 to the pressed row 6 over every column
    // (4,1,6,2), and the focus moves to the pressed cell (6,2).
    RightPress(CellCentre(m_grid, 6, 2), 0, MK_SHIFT);
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(4, 1, 6, 2)) << "Shift: from the focus row";
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(6, 2));

    m_grid.SetFocusCell(5, 1);
    m_grid.SetSelectedRange(5, 1, 5, 1);
    // A press on the cell already focused and selected changes neither.
    RightPress(CellCentre(m_grid, 5, 1));
    EXPECT_EQ(m_grid.MouseMode(), 0) << "on the focus cell too, the press is over with its menu";
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(5, 1));
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(5, 1, 5, 1));
}

// g_nLanguage and g_nSystemLcid are read when a grid builds its menu. Languages 0 and 1 label the
// load item with the system locale id 0x0409 and 0x0804. Language 2 gives the same load text under
// both locale ids it is tried with.
TEST_F(GridMouse, TheDeleteItemFollowsTheLanguageTheOthersKeepTheirs)
{
    struct Case {
        int nLanguage;
        int nLcid;
        const char* pszLoad;
        const char* pszDelete;
    } cases[] = {
        {0, 0x0409, "Load Sound Setup from Device(&E)", "Delete Machine Preset(&D)"},
        {1, 0x0804, "加载 机器预置场景(&E)", "删除 机器预置场景(&D)"},
        {2, 0x0409, "Sound Setup von Gerät laden", "Sound Setup auf Gerät löschen"},
        {2, 0x0407, "Sound Setup von Gerät laden", "Sound Setup auf Gerät löschen"},
    };
    for (const Case& c : cases) {
        g_nLanguage = c.nLanguage;
        g_nSystemLcid = c.nLcid;
        // A fresh grid per case, so its menu is built under that case's globals.
        CTestGrid grid;
        CString s;
        grid.PresetMenu().GetMenuString(ID_GRID_PRESET_LOAD, s, MF_BYCOMMAND);
        EXPECT_EQ(s, c.pszLoad);
        grid.PresetMenu().GetMenuString(ID_GRID_PRESET_DELETE, s, MF_BYCOMMAND);
        EXPECT_EQ(s, "") << "texted at the first right press";
    }
    // m_grid was made before the loop changed the globals, so its load item keeps the text it got
    // then.
    Make();
    g_nLanguage = 1;
    // Each right press relabels the delete item in the language current at that press.
    RightPress(CellCentre(m_grid, 2, 1));
    EXPECT_EQ(MenuText(ID_GRID_PRESET_DELETE), "删除 机器预置场景(&D)");
    EXPECT_EQ(MenuText(ID_GRID_PRESET_LOAD), "Load Sound Setup from Device(&E)") << "built in English";
    g_nLanguage = 0;
    RightPress(CellCentre(m_grid, 3, 1));
    EXPECT_EQ(MenuText(ID_GRID_PRESET_DELETE), "Delete Machine Preset(&D)");
}

// Make leaves the grid read-only.
TEST_F(GridMouse, ADoubleClickOnTheReadOnlyGridIsReported)
{
    Make();
    RealDoubleClick(CellCentre(m_grid, 3, 1));
    const std::vector<GridNote> notes = m_owner.TakeNotes();
    // Asserted rather than expected, so back() is never taken on an empty list.
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), (GridNote{NM_DBLCLK, 3, 1}));
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(3, 1));

    RealDoubleClick(CellCentre(m_grid, 5, 0));
    // A double click on row 5's fixed column reports (5,0), not a cell in column 1.
    EXPECT_EQ(m_owner.TakeNotes().back(), (GridNote{NM_DBLCLK, 5, 0})) << "the fixed column counts too";
    RealDoubleClick(CellCentre(m_grid, 0, 1));
    // The header row raises no double-click note at all.
    for (const GridNote& n : m_owner.TakeNotes())
        EXPECT_NE(n.code, NM_DBLCLK) << "not on the header row";
}

// The same results as the message tests, reached through real Qt mouse events.
TEST_F(GridMouse, RealClicksSelectAndPostTheClickCommand)
{
    Make();
    QtClick(m_grid, CellCentre(m_grid, 4, 1));
    PumpGrid();
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(4, 1));
    EXPECT_EQ(m_owner.TakeCommands(), std::vector<UINT>{2724});
    std::vector<UINT> shown;
    // Counts menus shown and picks nothing.
    AfxSetPopupMenuChooser([&](const CMenu&, CPoint) {
        shown.push_back(1);
        return 0u;
    });
    QtClick(m_grid, CellCentre(m_grid, 2, 1), Qt::RightButton);
    PumpGrid();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(m_grid.GetPopupMenuCell(), CCellID(2, 1));
}

TEST_F(GridMouse, TheWheelPostsLineStepsOrPageStepsForThePageSetting)
{
    // 60 rows of 20 overflow the 240-pixel client, so the grid can scroll both ways.
    ShapeGrid(m_grid, 60, 2, 1, 1, 20, {40, 100});
    // Scrolled to the bottom first so an upward wheel has room. The recorded codes are then
    // cleared so only the wheel's codes are compared.
    m_grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    m_grid.m_vscrollCodes.clear();
    m_grid.SetWheelScrollLines(3);
    // One notch up (+120) with 3 lines per notch posts three SB_LINEUP, and a notch down posts
    // three SB_LINEDOWN.
    QtWheel(m_grid, CPoint(50, 50), 120);
    PumpGrid();
    EXPECT_EQ(m_grid.m_vscrollCodes, (std::vector<int>{SB_LINEUP, SB_LINEUP, SB_LINEUP}));
    m_grid.m_vscrollCodes.clear();
    QtWheel(m_grid, CPoint(50, 50), -120);
    PumpGrid();
    EXPECT_EQ(m_grid.m_vscrollCodes, (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));
    m_grid.m_vscrollCodes.clear();
    // A setting of -1 turns one notch into a single page step.
    m_grid.SetWheelScrollLines(-1);
    QtWheel(m_grid, CPoint(50, 50), 120);
    PumpGrid();
    EXPECT_EQ(m_grid.m_vscrollCodes, (std::vector<int>{SB_PAGEUP}));
}

TEST_F(GridMouse, PressesInASecondFixedRowSelectColumnsOrSortInListMode)
{
    // Two fixed rows, so row 1 is the second header row. Three columns, with column 2 pressed.
    Make(6, 3, 2);
    m_grid.SetSingleRowSelection(FALSE);
    // Without list mode, a press on the second fixed row selects its column below the headers:
    // rows 2..5.
    Press(WM_LBUTTONDOWN, CellCentre(m_grid, 1, 2), MK_LBUTTON);
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(2, 2, 5, 2)) << "the column below the headers";
    // The release is not pumped before list mode is switched on.
    Press(WM_LBUTTONUP, CellCentre(m_grid, 1, 2));

    // Rows 2..5 get b, A, a, B. The first list-mode click on the header puts "A" at row 2 and "b"
    // at row 5. The second puts "b" back at row 2.
    const char* texts[] = {"b", "A", "a", "B"};
    for (int i = 0; i < 4; ++i)
        m_grid.SetItemText(i + 2, 2, texts[i]);
    m_grid.SetListMode(TRUE);
    Click(CellCentre(m_grid, 1, 2));
    EXPECT_EQ(m_grid.GetItemText(2, 2), "A");
    EXPECT_EQ(m_grid.GetItemText(5, 2), "b");
    Click(CellCentre(m_grid, 1, 2));
    EXPECT_EQ(m_grid.GetItemText(2, 2), "b") << "a second click sorts descending";
}

} // namespace
