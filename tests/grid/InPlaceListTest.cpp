// The drop-down list over a cell of a column with options: how it opens,
// which option it shows, the keys that end it and what the grid keeps.

#include "GridTestKit.h"

#include "grid/InPlaceList.h"

#include <tuple>

namespace {

// Fixture: a 7 by 3 grid with one fixed row and column, rows 20 high, columns 40, 100 and 100
// wide; column 2 has four options and every data row's text there is "Low".
class InPlaceList : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        m_owner.CreateAt(400, 300);
        AttachGrid(m_grid, m_owner, CRect(0, 0, 360, 240));
        ShapeGrid(m_grid, 7, 3, 1, 1, 20, {40, 100, 100});
        for (const char* s : {"Low", "Medium", "High", "A rather long option for the cell"})
            m_options.Add(s);
        // Without options column 2 would get no list, so the test stops here.
        ASSERT_TRUE(m_grid.SetColumnOptions(2, m_options));
        for (int r = 1; r < 7; ++r)
            m_grid.SetItemText(r, 2, "Low");
        m_grid.SetFocusCell(2, 2);
        m_grid.SetFocus();
        // Notes made during setup are discarded so each test sees only its own.
        m_owner.TakeNotes();
    }
    // The open list is the grid child with IDC_INPLACE_CONTROL; null once it has ended, which the
    // tests use to check it is gone.
    CComboBox* List() { return static_cast<CComboBox*>(m_grid.GetDlgItem(IDC_INPLACE_CONTROL)); }
    // Null for a drop-down list style, which has no edit child.
    CWnd* Field() { return List() ? List()->GetDlgItem(IDC_INPLACE_LIST_EDIT) : nullptr; }
    // An empty string for a null window, so comparisons fail instead of crashing.
    CString Text(CWnd* pWnd)
    {
        CString s;
        if (pWnd)
            pWnd->GetWindowText(s);
        return s;
    }
    // The list ends when it loses the focus, reporting end key 0; pumping lets the messages of its
    // ending run.
    void Close()
    {
        m_owner.SetFocus();
        PumpGrid();
    }
    CGridOwner m_owner;
    CTestGrid m_grid;
    CStringArray m_options;
};

TEST_F(InPlaceList, OpensOverTheCellWidenedToItsOptionsWithTheCellsBelowFree)
{
    m_grid.OnEditCell(2, 2, VK_LBUTTON);
    ASSERT_TRUE(List());
    ASSERT_TRUE(Field()) << "the edit field, id 1001";
    EXPECT_EQ(CWnd::GetFocus(), Field());
    EXPECT_EQ(Text(Field()), "Low");
    EXPECT_EQ(List()->GetCount(), 4);
    EXPECT_EQ(List()->GetCurSel(), 0);

    CRect rcList, rcCell;
    List()->GetWindowRect(&rcList);
    ASSERT_TRUE(m_grid.GetCellRect(2, 2, &rcCell));
    m_grid.ClientToScreen(&rcCell);
    EXPECT_EQ(rcList.left, rcCell.left);
    // The longest option is wider than the 100 pixel column.
    EXPECT_GT(rcList.Width(), rcCell.Width()) << "as wide as the widest option";
    EXPECT_EQ(rcList.Height(), rcCell.Height() + 6) << "a selection field of the cell's height";
    CPoint below = CellCentre(m_grid, 3, 2);
    m_grid.ClientToScreen(&below);
    // The centre of row 3 is hit-tested to the grid itself, not to the list's drop part.
    EXPECT_EQ(CWnd::WindowFromPoint(below), &m_grid) << "the next row stays clickable";
    Close();
    EXPECT_FALSE(List()) << "closed and gone";
}

TEST_F(InPlaceList, TheStartTextSelectsTheOptionItBegins)
{
    struct Case {
        const char* start;
        int nSel;
        const char* shown;
    } cases[] = {{"Med", 1, "Medium"}, {"h", 2, "High"}, {"zzz", -1, "zzz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The cell text is set directly, bypassing any editor.
        m_grid.GetCell(3, 2)->strText = c.start;
        m_grid.OnEditCell(3, 2, VK_RETURN);
        ASSERT_TRUE(List());
        EXPECT_EQ(List()->GetCurSel(), c.nSel);
        EXPECT_EQ(Text(Field()), c.shown);
        Close();
    }
}

// Unlike the plain editor the list's field takes Space as a typed key.
TEST_F(InPlaceList, TheFirstKeyDecidesWhatTheFieldShows)
{
    // The key, the field's text, where its selection starts and ends.
    const std::tuple<UINT, const char*, int, int> cases[] = {
        {VK_LBUTTON, "Low", 3, 3}, {VK_RETURN, "Low", 3, 3}, {VK_BACK, "Lo", 2, 2}, {VK_DOWN, "Low", 0, 3},
        {VK_END, "Low", 0, 3},     {VK_SPACE, " ", 1, 1},    {'x', "x", 1, 1},
    };
    // Backspace drops the last letter of "Low", leaving the caret at 2; Down and End select the
    // whole text 0 to 3; Space or a letter replaces it.
    for (const auto& [nFirstKey, text, nSelStart, nSelEnd] : cases) {
        SCOPED_TRACE(nFirstKey);
        m_grid.OnEditCell(2, 2, nFirstKey);
        auto* pField = static_cast<CEdit*>(Field());
        ASSERT_TRUE(pField);
        EXPECT_EQ(Text(pField), text);
        int nStart = -1, nEnd = -1;
        pField->GetSel(nStart, nEnd);
        EXPECT_EQ(nStart, nSelStart);
        EXPECT_EQ(nEnd, nSelEnd);
        Close();
        EXPECT_FALSE(List());
    }
}

TEST_F(InPlaceList, EscapeRestoresAndEndsWithItsKey)
{
    m_grid.OnEditCell(2, 2, VK_LBUTTON);
    ASSERT_TRUE(Field());
    // Real Qt input: the typed x is discarded by Escape, so the cell keeps "Low" and stays
    // unmodified.
    QtType(*Field(), "x");
    QtKey(*Field(), VK_ESCAPE);
    PumpGrid();
    EXPECT_FALSE(List());
    EXPECT_EQ(m_grid.GetItemText(2, 2), "Low");
    EXPECT_FALSE(m_grid.GetModified(2, 2));
    EXPECT_EQ(m_grid.m_endKeys, std::vector<LPARAM>{VK_ESCAPE});
    const std::vector<GridNote> notes = m_owner.TakeNotes();
    ASSERT_FALSE(notes.empty());
    // Only the last note is checked, since others may come before the end-edit note.
    EXPECT_EQ(notes.back(), (GridNote{GVN_ENDLABELEDIT, 2, 2}));
}

TEST_F(InPlaceList, EnterKeepsAnOptionAndRefusesAnyOtherText)
{
    m_grid.OnEditCell(2, 2, VK_LBUTTON);
    // Down steps from option 0 to option 1.
    QtKey(*Field(), VK_DOWN);
    EXPECT_EQ(Text(Field()), "Medium");
    QtKey(*Field(), VK_RETURN);
    PumpGrid();
    EXPECT_EQ(m_grid.GetItemText(2, 2), "Medium");
    EXPECT_TRUE(m_grid.GetModified(2, 2));

    m_grid.OnEditCell(3, 2, 'q');
    ASSERT_TRUE(Field());
    EXPECT_EQ(Text(Field()), "q") << "the typed key replaces the text";
    // "q" begins no option, so Enter keeps the old text.
    QtKey(*Field(), VK_RETURN);
    PumpGrid();
    EXPECT_EQ(m_grid.GetItemText(3, 2), "Low") << "no option: the old text stays";
    EXPECT_FALSE(m_grid.GetModified(3, 2));
}

TEST_F(InPlaceList, CtrlWithAnArrowEndsAndMovesOnAClickElsewhereEndsWithZero)
{
    m_grid.OnEditCell(2, 2, VK_LBUTTON);
    // Ctrl with Down ends the list with VK_DOWN and moves the focus to (3,2), which opens a list
    // of its own.
    QtKey(*Field(), VK_DOWN, Qt::ControlModifier);
    PumpGrid();
    EXPECT_EQ(m_grid.m_endKeys, std::vector<LPARAM>{VK_DOWN});
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(3, 2));
    ASSERT_TRUE(List()) << "the next cell's list";
    QtKey(*Field(), VK_DOWN);
    EXPECT_EQ(Text(Field()), "Medium") << "without Ctrl the arrow steps through the options";
    Close();
    // The second list ends on losing the focus with key 0 but still keeps the option it showed.
    EXPECT_EQ(m_grid.m_endKeys, (std::vector<LPARAM>{VK_DOWN, 0}));
    EXPECT_EQ(m_grid.GetItemText(3, 2), "Medium");
}

TEST_F(InPlaceList, APickListHasNoFieldAndEndsWhenItLosesTheFocus)
{
    // CBS_DROPDOWNLIST has no edit field, so the combo box takes the focus itself and the selected
    // option is stored when it ends.
    m_grid.SetListStyle(CBS_DROPDOWNLIST);
    m_grid.OnEditCell(2, 2, 'h');
    ASSERT_TRUE(List());
    EXPECT_FALSE(Field());
    EXPECT_EQ(CWnd::GetFocus(), List());
    List()->SetCurSel(2);
    Close();
    EXPECT_FALSE(List());
    EXPECT_EQ(m_grid.GetItemText(2, 2), "High");
}

} // namespace
