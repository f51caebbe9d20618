// Columns with option lists: which texts the grid takes, by text, by item
// and by index; columns without lists behave as the plain grid.

#include "GridTestKit.h"

namespace {

// Four rows by three columns, with row 0 and column 0 fixed. The two-option list Low, High is
// built here but attached only by the tests.
class ComboGrid : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        m_grid.SetRowCount(4);
        m_grid.SetColumnCount(3);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColumnCount(1);
        m_options.Add("Low");
        m_options.Add("High");
    }
    // The format is always DT_RIGHT, so a test can see whether the format part of an item was
    // applied. The mask chooses which parts SetItem uses.
    GridItem TextItem(int nRow, int nCol, const char* text, UINT nMask = GVIM_TEXT)
    {
        GridItem item;
        item.row = nRow;
        item.col = nCol;
        item.mask = nMask;
        item.strText = text;
        item.nFormat = DT_RIGHT;
        return item;
    }
    CTestGrid m_grid;
    CStringArray m_options;
};

TEST_F(ComboGrid, ListsAttachOnlyToNonFixedColumnsAndTheFirstRules)
{
    // Column 0 is fixed, so it takes no list and lookup finds nothing.
    EXPECT_FALSE(m_grid.SetColumnOptions(0, m_options));
    EXPECT_EQ(m_grid.FindColumnOptions(0), -1);
    EXPECT_TRUE(m_grid.SetColumnOptions(2, m_options));
    CStringArray other;
    other.Add("Other");
    // A second list for the same column is accepted, yet lookup still returns entry 0; the first
    // list stays the one that decides.
    EXPECT_TRUE(m_grid.SetColumnOptions(2, other));
    EXPECT_EQ(m_grid.FindColumnOptions(2), 0);
    EXPECT_TRUE(m_grid.SetColumnOptions(7, other)) << "a column that does not exist yet";
    // A list for column 7 is stored as entry 2, after the two lists for column 2.
    EXPECT_EQ(m_grid.FindColumnOptions(7), 2);
    EXPECT_FALSE(m_grid.SetItemText(1, 2, "Other")) << "the first list still rules";
    // Emptying the caller's array after attaching leaves the grid's list whole.
    m_options.RemoveAll();
    EXPECT_TRUE(m_grid.SetItemText(1, 2, "High")) << "the grid keeps its own copy";
}

// Only an exact, case-sensitive option is taken in a list column. Fixed row 0 and the list-free
// column 1 take any text.
TEST_F(ComboGrid, AListColumnTakesOnlyExactOptionsBelowTheFixedRows)
{
    m_grid.SetColumnOptions(2, m_options);
    struct Case {
        int nRow;
        int nCol;
        const char* text;
        BOOL bTaken;
    } cases[] = {
        {1, 2, "High", TRUE}, {1, 2, "high", FALSE}, {2, 2, "Medium", FALSE},
        {0, 2, "Any header", TRUE}, {1, 1, "Free text", TRUE},
    };
    for (const Case& c : cases) {
        // Clearing a list cell to "" is refused, so option 0 ("Low") is then set by index. A
        // refused text must leave "Low" in place.
        m_grid.SetItemText(c.nRow, c.nCol, "");
        if (c.nRow > 0 && c.nCol == 2)
            m_grid.SetItemTextByIndex(c.nRow, c.nCol, 0);
        const CString before = m_grid.GetItemText(c.nRow, c.nCol);
        EXPECT_EQ(m_grid.SetItemText(c.nRow, c.nCol, c.text), c.bTaken) << c.text;
        EXPECT_EQ(m_grid.GetItemText(c.nRow, c.nCol), c.bTaken ? CString(c.text) : before);
    }
    CStringArray none;
    // An empty list still counts as a list, so column 1 now refuses every text.
    m_grid.SetColumnOptions(1, none);
    EXPECT_FALSE(m_grid.SetItemText(2, 1, "")) << "an empty list refuses everything";
}

TEST_F(ComboGrid, ARefusedItemSetsNothingAtAll)
{
    m_grid.SetColumnOptions(2, m_options);
    // Text and format are both in the mask; the text is refused, so the format stays 0 as well.
    GridItem bad = TextItem(1, 2, "Medium", GVIM_TEXT | GVIM_FORMAT);
    EXPECT_FALSE(m_grid.SetItem(&bad));
    EXPECT_EQ(m_grid.GetItemFormat(1, 2), 0u);
    GridItem formatOnly = TextItem(1, 2, "Medium", GVIM_FORMAT);
    EXPECT_TRUE(m_grid.SetItem(&formatOnly)) << "without the text bit nothing is checked";
    EXPECT_EQ(m_grid.GetItemFormat(1, 2), static_cast<UINT>(DT_RIGHT));
    GridItem good = TextItem(1, 2, "Low", GVIM_TEXT);
    EXPECT_TRUE(m_grid.SetItem(&good));
    EXPECT_EQ(m_grid.GetItemText(1, 2), "Low");
    // The text copy is filled by another path; SetItem leaves it empty.
    EXPECT_EQ(m_grid.GetItemTextCopy(1, 2), "") << "the item path leaves the text copy";
    // Row 4 lies past the four rows, so the item is refused.
    GridItem outside = TextItem(4, 1, "x");
    EXPECT_FALSE(m_grid.SetItem(&outside));
}

TEST_F(ComboGrid, WithoutListsItBehavesAsThePlainGrid)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // Every cell, fixed ones too, takes both parts of the item when no column has a list.
            GridItem item = TextItem(r, c, "", GVIM_TEXT | GVIM_FORMAT);
            item.nFormat = 0x8025;
            EXPECT_TRUE(m_grid.SetItem(&item));
        }
    EXPECT_EQ(m_grid.GetItemFormat(3, 2), 0x8025u);
    EXPECT_TRUE(m_grid.SetItemText(0, 0, "No."));
    EXPECT_TRUE(m_grid.SetItemText(2, 2, "anything"));
    EXPECT_FALSE(m_grid.SetItemTextByIndex(2, 2, 0)) << "no list";
}

TEST_F(ComboGrid, OptionsByIndex)
{
    m_grid.SetColumnOptions(2, m_options);
    // Setting by index skips the fixed-row rule: row 0 gets option 1, "High".
    EXPECT_TRUE(m_grid.SetItemTextByIndex(0, 2, 1)) << "no fixed-row test";
    EXPECT_EQ(m_grid.GetItemText(0, 2), "High");
    // Index 2 is one past the two options, and -1 is below them; both are refused.
    EXPECT_FALSE(m_grid.SetItemTextByIndex(1, 2, 2));
    EXPECT_FALSE(m_grid.SetItemTextByIndex(1, 2, -1));
}

} // namespace
