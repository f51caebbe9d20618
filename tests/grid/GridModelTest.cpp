// Counts, insertion, cells, items, modified marks, deletion, sorting and
// searching, on grids with and without a window.

#include "GridTestKit.h"

#include "platform/core/Debug.h"
#include "platform/core/Registry.h"

#include <memory>

namespace {

class GridModel : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        m_owner.CreateAt(300, 200);
    }
    // The default shape is the 7 x 2 grid with one fixed row and one fixed column. Notes raised
    // while building it are taken and dropped.
    void Attach(int nRows = 7, int nCols = 2)
    {
        AttachGrid(m_grid, m_owner, CRect(0, 0, 240, 180));
        ShapeGrid(m_grid, nRows, nCols, 1, 1, 20, {40, 100});
        m_owner.TakeNotes();
    }
    std::vector<CString> Column(int nCol)
    {
        std::vector<CString> texts;
        for (int r = 0; r < m_grid.GetRowCount(); ++r)
            texts.push_back(m_grid.GetItemText(r, nCol));
        return texts;
    }
    CGridOwner m_owner;
    CTestGrid m_grid;
};

TEST_F(GridModel, DynamicCreationAndTheComboGridStartEmptyWithTheDefaults)
{
    // The grid made through its runtime class and the fixture's grid before Attach both start with
    // no rows or columns and no focus or popup-menu cell. Both have a light grey grid colour and
    // editing on.
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CGridCtrl)->CreateObject());
    auto* pGrid = dynamic_cast<CGridCtrl*>(pObject.get());
    ASSERT_TRUE(pGrid);
    for (CGridCtrl* g : {pGrid, static_cast<CGridCtrl*>(&m_grid)}) {
        EXPECT_EQ(g->GetRowCount(), 0);
        EXPECT_EQ(g->GetColumnCount(), 0);
        EXPECT_EQ(g->GetFixedRowCount(), 0);
        EXPECT_EQ(g->GetFixedColumnCount(), 0);
        EXPECT_EQ(g->GetFocusCell(), CCellID(-1, -1));
        EXPECT_EQ(g->GetPopupMenuCell(), CCellID(-1, -1));
        EXPECT_EQ(g->GetGridColor(), RGB(0xC0, 0xC0, 0xC0));
        EXPECT_TRUE(g->IsEditable());
    }
    // The arguments give 5 rows, 4 columns, 1 fixed row and 2 fixed columns. New rows take a
    // height of 10 and new columns a width of 30.
    CGridCtrl sized(5, 4, 1, 2);
    EXPECT_EQ(sized.GetRowCount(), 5);
    EXPECT_EQ(sized.GetFixedColumnCount(), 2);
    EXPECT_EQ(sized.GetRowHeight(4), 10) << "new rows take the default cell height";
    EXPECT_EQ(sized.GetColumnWidth(3), 30);
}

TEST_F(GridModel, WheelLinesComeFromTheDesktopSettingOrThree)
{
    // The value lives under the current user's Control Panel\Desktop key; without it the count is
    // 3. sizeof(five) includes the terminating NUL, as REG_SZ data expects. The value is deleted
    // again at the end, so other tests see none.
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &hKey, nullptr),
              ERROR_SUCCESS);
    RegDeleteValue(hKey, "WheelScrollLines");
    EXPECT_EQ(CGridCtrl::GetMouseScrollLines(), 3);
    const char five[] = "5";
    RegSetValueEx(hKey, "WheelScrollLines", 0, REG_SZ, reinterpret_cast<const BYTE*>(five), sizeof(five));
    EXPECT_EQ(CGridCtrl::GetMouseScrollLines(), 5);
    RegDeleteValue(hKey, "WheelScrollLines");
    RegCloseKey(hKey);
}

TEST_F(GridModel, CountChangesKeepCellsFixedCountsAndFocusConsistent)
{
    Attach();
    // Focus is at (5, 1), and rows 4-6 of column 1 are selected before the counts change.
    m_grid.SetFocusCell(5, 1);
    m_grid.SetSelectedRange(4, 1, 6, 1);
    m_owner.TakeNotes();

    EXPECT_TRUE(m_grid.SetRowCount(7)) << "the same count changes nothing";
    EXPECT_TRUE(m_owner.TakeNotes().empty());

    // Cutting to 5 rows removes rows 5 and 6. The focus on row 5 is dropped with one
    // GVN_SELCHANGING for it, and only (4, 1) stays selected.
    EXPECT_TRUE(m_grid.SetRowCount(5));
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(-1, -1));
    EXPECT_EQ(m_owner.TakeNotes(), (std::vector<GridNote>{{GVN_SELCHANGING, 5, 1}}));
    EXPECT_EQ(m_grid.GetSelectedCellRange(), CCellRange(4, 1, 4, 1))
        << "the removed rows' cells leave the selection before they go";
    EXPECT_EQ(m_grid.SelectedCount(), 1);

    // Three fixed rows shrink to 2 when only two rows remain. A fixed column count of 4 with 2
    // columns adds two columns with empty cells.
    EXPECT_TRUE(m_grid.SetFixedRowCount(3));
    EXPECT_TRUE(m_grid.SetRowCount(2));
    EXPECT_EQ(m_grid.GetFixedRowCount(), 2) << "shrinking below the fixed rows lowers them";
    EXPECT_TRUE(m_grid.SetFixedColumnCount(4)) << "a fixed count above the count grows the grid";
    EXPECT_EQ(m_grid.GetColumnCount(), 4);
    EXPECT_EQ(m_grid.GetItemText(1, 3), "");

    // Each count setter is called through a member pointer with -1, and none of the calls changes
    // the counts.
    for (auto set : {&CGridCtrl::SetRowCount, &CGridCtrl::SetColumnCount, &CGridCtrl::SetFixedRowCount,
                     &CGridCtrl::SetFixedColumnCount})
        EXPECT_FALSE((m_grid.*set)(-1)) << "negative counts are refused";
    EXPECT_EQ(m_grid.GetRowCount(), 2);
    EXPECT_EQ(m_grid.GetColumnCount(), 4);
}

TEST_F(GridModel, NewCellsUnderAHeaderTakeItsFormat)
{
    // One header row and two columns, no fixed column. The header of column 1 is right-aligned
    // before rows are added, and the two new rows copy that format into column 1 only.
    CGridCtrl grid(1, 2, 1, 0);
    grid.SetItemFormat(0, 1, DT_RIGHT);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetItemFormat(1, 1), static_cast<UINT>(DT_RIGHT));
    EXPECT_EQ(grid.GetItemFormat(2, 1), static_cast<UINT>(DT_RIGHT));
    EXPECT_EQ(grid.GetItemFormat(1, 0), 0u);
    EXPECT_EQ(grid.GetItemFormat(0, 0), 0u);
}

TEST_F(GridModel, InsertedRowsAndColumnsShiftTheCellsAndClearTheFocus)
{
    // Four rows with focus at (2, 1). Inserting a column at 1 drops the focus with one
    // GVN_SELCHANGING and puts the heading in row 0. The old column 1 moves to 2, and the new
    // cells take the heading's format.
    Attach(4, 2);
    m_grid.SetFocusCell(2, 1);
    m_owner.TakeNotes();
    EXPECT_EQ(m_grid.InsertColumn("Extra", DT_RIGHT, 1), 1);
    EXPECT_EQ(m_owner.TakeNotes(), (std::vector<GridNote>{{GVN_SELCHANGING, 2, 1}}));
    EXPECT_EQ(m_grid.GetColumnCount(), 3);
    EXPECT_EQ(m_grid.GetItemText(0, 1), "Extra");
    EXPECT_EQ(m_grid.GetItemText(2, 2), "2,1");
    EXPECT_EQ(m_grid.GetItemFormat(3, 1), static_cast<UINT>(DT_RIGHT));
    EXPECT_GT(m_grid.GetColumnWidth(1), 0) << "as wide as the heading";

    // Without an index the row is added at the end, and its index comes back: 4, after rows 0-3.
    // Inserting at 1 moves the old row 1 down to 2.
    EXPECT_EQ(m_grid.InsertRow("New"), 4);
    EXPECT_EQ(m_grid.GetItemText(4, 0), "New");
    EXPECT_GT(m_grid.GetRowHeight(4), 0);
    EXPECT_EQ(m_grid.InsertRow("At 1", 1), 1);
    EXPECT_EQ(m_grid.GetItemText(2, 0), "1,0");
    // Row 9 lies past the 6 rows. Column 3 equals the column count, and that is refused as well.
    EXPECT_EQ(m_grid.InsertRow("Past", 9), -1);
    EXPECT_EQ(m_grid.InsertColumn("Past", 0, 3), -1);

    CGridCtrl empty;
    EXPECT_EQ(empty.InsertColumn("Only"), 0);
    EXPECT_EQ(empty.GetRowCount(), 1) << "a first column brings a first row";
}

TEST_F(GridModel, ItemRecordsReadAndWriteTheMaskedFields)
{
    CTestGrid grid;
    grid.SetRowCount(3);
    grid.SetColumnCount(2);
    GridItem item;
    item.row = 1;
    item.col = 1;
    // Only the masked fields are written, and the format is written and read back as a plain
    // number.
    item.mask = GVIM_TEXT | GVIM_FORMAT | GVIM_STATE | GVIM_PARAM | GVIM_BKCLR;
    item.strText = "abc";
    item.nFormat = 0x8025;
    item.state = GVIS_SELECTED;
    item.lParam = 42;
    item.crBkClr = RGB(1, 2, 3);
    EXPECT_TRUE(grid.SetItem(static_cast<const GridItem*>(&item)));
    EXPECT_EQ(grid.GetItemText(1, 1), "abc");
    EXPECT_EQ(grid.GetItemTextCopy(1, 1), "") << "SetItem leaves the text copy";
    EXPECT_EQ(grid.GetItemFgColor(1, 1), CLR_DEFAULT) << "unmasked fields stay";
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(3, 2, -1, -1))
        << "a state written by SetItem does not enter the selection";
    // SetItemState, unlike SetItem, enters the selection: the range becomes just (1, 0).
    EXPECT_TRUE(grid.SetItemState(1, 0, GVIS_SELECTED));
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 0, 1, 0));

    // Only the masked fields are read back. A row past the last is refused, and so is a null
    // record for SetItem.
    GridItem read;
    read.row = 1;
    read.col = 1;
    read.mask = GVIM_TEXT | GVIM_PARAM | GVIM_FORMAT;
    EXPECT_TRUE(grid.GetItem(&read));
    EXPECT_EQ(read.strText, "abc");
    EXPECT_EQ(read.lParam, 42);
    EXPECT_EQ(read.nFormat, 0x8025u);
    read.row = 3;
    EXPECT_FALSE(grid.GetItem(&read));
    EXPECT_FALSE(grid.SetItem(static_cast<const GridItem*>(nullptr)));

    // SetItemText sets the copy as well. Reading a cell outside the grid gives an empty string,
    // while writing one is refused.
    EXPECT_TRUE(grid.SetItemText(2, 1, "x"));
    EXPECT_EQ(grid.GetItemTextCopy(2, 1), "x");
    EXPECT_EQ(grid.GetItemText(7, 0), "");
    EXPECT_FALSE(grid.SetItemText(3, 0, "x"));
}

// Each setter writes its own field only, and each getter reads it back; a
// missing cell is reported and gives the field's "no cell" value.
TEST_F(GridModel, EachItemAccessorWritesAndReadsItsOwnField)
{
    CTestGrid grid;
    grid.SetRowCount(3);
    grid.SetColumnCount(2);
    LOGFONT lf{};
    lf.lfHeight = -17;
    EXPECT_TRUE(grid.SetItemData(1, 1, 42));
    EXPECT_TRUE(grid.SetItemImage(1, 1, 7));
    EXPECT_TRUE(grid.SetItemState(1, 1, GVIS_READONLY));
    EXPECT_TRUE(grid.SetItemFormat(1, 1, DT_RIGHT));
    EXPECT_TRUE(grid.SetItemBkColor(1, 1, RGB(1, 2, 3)));
    EXPECT_TRUE(grid.SetItemFgColor(1, 1, RGB(4, 5, 6)));
    EXPECT_TRUE(grid.SetItemFont(1, 1, &lf));
    // A null font pointer is refused.
    EXPECT_FALSE(grid.SetItemFont(1, 1, nullptr));

    // One GetItem with every field's mask reads back all seven values set above, and the
    // single-field getters agree.
    GridItem item{};
    item.row = 1;
    item.col = 1;
    item.mask = GVIM_PARAM | GVIM_IMAGE | GVIM_STATE | GVIM_FORMAT | GVIM_BKCLR | GVIM_FGCLR | GVIM_FONT;
    ASSERT_TRUE(grid.GetItem(&item));
    EXPECT_EQ(item.lParam, 42);
    EXPECT_EQ(item.iImage, 7);
    EXPECT_EQ(item.state, static_cast<UINT>(GVIS_READONLY));
    EXPECT_EQ(item.nFormat, static_cast<UINT>(DT_RIGHT));
    EXPECT_EQ(item.crBkClr, RGB(1, 2, 3));
    EXPECT_EQ(item.crFgClr, RGB(4, 5, 6));
    EXPECT_EQ(item.lfFont.lfHeight, -17);
    EXPECT_EQ(grid.GetItemData(1, 1), 42);
    EXPECT_EQ(grid.GetItemImage(1, 1), 7);
    EXPECT_EQ(grid.GetItemState(1, 1), static_cast<UINT>(GVIS_READONLY));
    EXPECT_EQ(grid.GetItemFormat(1, 1), static_cast<UINT>(DT_RIGHT));
    EXPECT_EQ(grid.GetItemBkColor(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(grid.GetItemFgColor(1, 1), RGB(4, 5, 6));
    EXPECT_EQ(grid.GetItemFont(1, 1)->lfHeight, -17);
    EXPECT_EQ(grid.GetItemData(1, 0), 0) << "the neighbour keeps its own";
    EXPECT_EQ(grid.GetItemImage(1, 0), -1);

    // A counting handler replaces the current one for the calls on missing cells. Each of the two
    // setters and four getters asserts once, 6 in all. GetItemFont falls back to the grid's font
    // without asserting, and the previous handler is restored at the end.
    int nAsserts = 0;
    AssertHandler previous = SetAssertHandler([&nAsserts](const char*, int, const char*) { ++nAsserts; });
    EXPECT_FALSE(grid.SetItemData(3, 0, 1));
    EXPECT_FALSE(grid.SetItemBkColor(0, 2));
    EXPECT_EQ(grid.GetItemData(3, 0), 0);
    EXPECT_EQ(grid.GetItemImage(3, 0), -1);
    EXPECT_EQ(grid.GetItemFormat(3, 0), 0u);
    EXPECT_EQ(grid.GetItemFgColor(3, 0), COLORREF(0));
    EXPECT_EQ(nAsserts, 6);
    EXPECT_EQ(grid.GetItemFont(3, 0), &grid.LogFont()) << "the grid's own font, unreported";
    EXPECT_EQ(nAsserts, 6);
    SetAssertHandler(previous);
}

TEST_F(GridModel, EmptyingACellTakesItsTextAndStateOnly)
{
    CTestGrid grid;
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetItemText(1, 1, "abc");
    grid.SetItemFormat(1, 1, DT_CENTER);
    grid.SetItemBkColor(1, 1, RGB(9, 9, 9));
    grid.SetItemState(1, 1, GVIS_SELECTED | GVIS_READONLY);
    // EmptyCell clears text and state, so the selected count falls to 0. The text copy, format and
    // background colour stay.
    grid.EmptyCell(grid.GetCell(1, 1), 1, 1);
    EXPECT_EQ(grid.GetItemText(1, 1), "");
    EXPECT_EQ(grid.GetItemTextCopy(1, 1), "abc");
    EXPECT_EQ(grid.GetItemState(1, 1), 0u);
    EXPECT_EQ(grid.SelectedCount(), 0);
    EXPECT_EQ(grid.GetItemFormat(1, 1), static_cast<UINT>(DT_CENTER));
    EXPECT_EQ(grid.GetItemBkColor(1, 1), RGB(9, 9, 9));
}

TEST_F(GridModel, ModifiedMarksOfCellsAndTheGrid)
{
    // Each cell's mark is read with GetModified(row, col). GetModified() with no cell reports the
    // grid as a whole.
    CTestGrid grid;
    grid.SetRowCount(5);
    grid.SetColumnCount(3);
    grid.SetModified(TRUE, 3, 1);
    EXPECT_TRUE(grid.GetModified(3, 1));
    EXPECT_TRUE(grid.GetModified());
    grid.SetModified(TRUE, 2, 2);
    grid.SetModified(FALSE, 3, 1);
    EXPECT_FALSE(grid.GetModified(3, 1));
    EXPECT_TRUE(grid.GetModified()) << "another cell still marked";
    grid.SetModified(FALSE);
    EXPECT_FALSE(grid.GetModified(2, 2)) << "clearing the grid clears every cell";
    grid.SetModified(TRUE, 0, 1);
    EXPECT_EQ(grid.GetItemState(0, 1), 0u) << "row 0 is never marked cell by cell";
    EXPECT_TRUE(grid.GetModified());
}

TEST_F(GridModel, DeletingRowsAndColumnsClearsTheSelectionFirst)
{
    Attach();
    // Deleting row 2 drops the focus at (3, 1) with one GVN_SELCHANGING and moves the old row 3 up
    // to 2.
    m_grid.SetFocusCell(3, 1);
    m_owner.TakeNotes();
    EXPECT_TRUE(m_grid.DeleteRow(2));
    EXPECT_EQ(m_owner.TakeNotes(), (std::vector<GridNote>{{GVN_SELCHANGING, 3, 1}}));
    EXPECT_EQ(m_grid.GetRowCount(), 6);
    EXPECT_EQ(m_grid.GetItemText(2, 1), "3,1");
    // Deleting the only fixed row lowers the fixed count to 0. With 5 rows left, row 6 is out of
    // range.
    EXPECT_TRUE(m_grid.DeleteRow(0));
    EXPECT_EQ(m_grid.GetFixedRowCount(), 0);
    EXPECT_FALSE(m_grid.DeleteRow(6));
    // After removing rows 2 and 0 and column 0, cell (0, 0) holds what was (1, 1). With one column
    // left, index 1 is refused. Removing column 0 then empties every row but keeps the row count.
    EXPECT_TRUE(m_grid.DeleteColumn(0));
    EXPECT_EQ(m_grid.GetFixedColumnCount(), 0);
    EXPECT_EQ(m_grid.GetItemText(0, 0), "1,1");
    EXPECT_FALSE(m_grid.DeleteColumn(1));
    EXPECT_TRUE(m_grid.DeleteColumn(0));
    EXPECT_EQ(m_grid.GetRowCount(), 5) << "rows stay, without cells";
    EXPECT_EQ(m_grid.GetCell(0, 0), nullptr);

    // DeleteAllItems sets both counts back to 0.
    EXPECT_TRUE(m_grid.DeleteAllItems());
    EXPECT_EQ(m_grid.GetRowCount(), 0);
    EXPECT_EQ(m_grid.GetColumnCount(), 0);
}

TEST_F(GridModel, DeletingTheNonFixedRowsKeepsTheHeaders)
{
    // Only the fixed row 0 stays, and its text is kept.
    Attach();
    EXPECT_TRUE(m_grid.DeleteNonFixedRows());
    EXPECT_EQ(m_grid.GetRowCount(), 1);
    EXPECT_EQ(m_grid.GetItemText(0, 1), "0,1");
}

TEST_F(GridModel, TextSortUsesByteOrderAndLeavesEqualNeighboursAlone)
{
    // Texts compare byte by byte, so uppercase sorts before lowercase and "10" before "9". Column
    // 0's item data holds each row's starting index and rows get heights 10, 11, and so on, so
    // each sorted row can be traced to where it came from.
    struct Case {
        std::vector<const char*> texts;
        BOOL bAscending;
        std::vector<const char*> sorted;
    } cases[] = {
        {{"b", "A", "a", "B", "a"}, TRUE, {"A", "B", "a", "a", "b"}},
        {{"b", "A", "a", "B", "a"}, FALSE, {"b", "a", "a", "B", "A"}},
        {{"10", "9", "1"}, TRUE, {"1", "10", "9"}},
        {{"x"}, TRUE, {"x"}},
    };
    for (const Case& c : cases) {
        CTestGrid grid;
        const int n = static_cast<int>(c.texts.size());
        grid.SetRowCount(n + 1);
        grid.SetColumnCount(2);
        grid.SetFixedRowCount(1);
        grid.SetItemText(0, 1, "header");
        for (int i = 0; i < n; ++i) {
            grid.SetItemText(i + 1, 1, c.texts[static_cast<size_t>(i)]);
            grid.SetItemData(i + 1, 0, i);
            grid.SetRowHeight(i + 1, 10 + i);
        }
        // The fixed header row stays in place; only rows 1 to n move.
        grid.SortTextItems(1, c.bAscending);
        EXPECT_EQ(grid.GetItemText(0, 1), "header");
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(grid.GetItemText(i + 1, 1), c.sorted[static_cast<size_t>(i)]) << i;
            const int from = static_cast<int>(grid.GetItemData(i + 1, 0));
            EXPECT_EQ(grid.GetRowHeight(i + 1), 10 + from) << "heights travel with their rows";
            EXPECT_EQ(CString(c.texts[static_cast<size_t>(from)]), grid.GetItemText(i + 1, 1));
        }
    }
}

// Returns the difference a - b, cast to int and multiplied by data.
int CompareData(LPARAM a, LPARAM b, LPARAM data)
{
    return data * static_cast<int>(a - b);
}

TEST_F(GridModel, CallerSortOrdersByTheCellValues)
{
    CTestGrid grid;
    grid.SetRowCount(6);
    grid.SetColumnCount(1);
    grid.SetFixedRowCount(1);
    const int values[] = {4, 2, 5, 1, 3};
    for (int i = 0; i < 5; ++i)
        grid.SetItemData(i + 1, 0, values[i]);
    // Column 0 holds 4, 2, 5, 1, 3 in rows 1-5. The ascending sort puts 1 to 5 in rows 1 to 5, and
    // the descending sort starts with 5.
    EXPECT_TRUE(grid.SortItems(CompareData, 0, TRUE, 1));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grid.GetItemData(i + 1, 0), i + 1);
    EXPECT_TRUE(grid.SortItems(CompareData, 0, FALSE, 1));
    EXPECT_EQ(grid.GetItemData(1, 0), 5);
}

TEST_F(GridModel, NextItemSearchesByStateAndDirection)
{
    // Rows and columns 1-3 are non-fixed: (1, 3) and (2, 1) are selected, and (3, 2) is modified.
    CTestGrid grid;
    grid.SetRowCount(4);
    grid.SetColumnCount(4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetItemState(1, 3, GVIS_SELECTED);
    grid.SetItemState(2, 1, GVIS_SELECTED);
    grid.SetItemState(3, 2, GVIS_MODIFIED);
    // The search skips its start cell and walks in row order over the allowed directions. From
    // (-1, -1) in every direction the first hit is (1, 3), ahead of (2, 1). From (1, 1), to the
    // right and below, (1, 3) in the same row comes first. Without a state flag nothing matches.
    struct Case {
        CCellID start;
        int nFlags;
        CCellID found;
    } cases[] = {
        {CCellID(-1, -1), GVNI_SELECTED | GVNI_BELOW | GVNI_TOLEFT | GVNI_TORIGHT, CCellID(1, 3)},
        {CCellID(1, 3), GVNI_SELECTED | GVNI_BELOW | GVNI_TOLEFT | GVNI_TORIGHT, CCellID(2, 1)},
        {CCellID(1, 1), GVNI_SELECTED | GVNI_BELOW | GVNI_TORIGHT, CCellID(1, 3)},
        {CCellID(0, 1), GVNI_SELECTED | GVNI_BELOW, CCellID(2, 1)},
        {CCellID(3, 1), GVNI_SELECTED | GVNI_ABOVE, CCellID(2, 1)},
        {CCellID(1, 1), GVNI_SELECTED | GVNI_TORIGHT, CCellID(1, 3)},
        {CCellID(3, 3), GVNI_MODIFIED | GVNI_TOLEFT, CCellID(3, 2)},
        {CCellID(-1, -1), GVNI_BELOW | GVNI_TOLEFT | GVNI_TORIGHT, CCellID(-1, -1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetNextItem(c.start, c.nFlags), c.found) << c.start.row << "," << c.start.col << " " << c.nFlags;
}

} // namespace
