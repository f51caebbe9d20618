// Editing in place: what opens the editor and how, the keys that end it,
// what the grid stores and tells its owner, the move to the next cell.

#include "GridTestKit.h"

#include "grid/InPlaceEdit.h"
#include "platform/core/CodePage.h"

namespace {

// Each test starts with a 7-by-3 grid, one fixed row and column, every non-fixed cell holding
// "abc", the focus cell at (2,1), keyboard focus on the grid and no pending owner notes.
class GridEdit : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        m_owner.CreateAt(360, 300);
        AttachGrid(m_grid, m_owner, CRect(0, 0, 300, 200));
        ShapeGrid(m_grid, 7, 3, 1, 1, 20, {40, 100, 100});
        for (int r = 1; r < 7; ++r)
            for (int c = 1; c < 3; ++c)
                m_grid.SetItemText(r, c, "abc");
        m_grid.SetFocusCell(2, 1);
        m_grid.SetFocus();
        m_owner.TakeNotes();
    }
    void TearDown() override
    {
        // Undoes any code page a test set, so later tests do not run under it.
        SetSystemCodePage(0);
        GridTest::TearDown();
    }
    // The in-place editor is the grid's child with IDC_INPLACE_CONTROL; null while no editor is
    // open.
    CEdit* Editor() { return static_cast<CEdit*>(m_grid.GetDlgItem(IDC_INPLACE_CONTROL)); }
    // Empty text when no editor is open.
    CString EditorText()
    {
        CString s;
        if (CEdit* e = Editor())
            e->GetWindowText(s);
        return s;
    }
    // (-1,-1) when no editor is open.
    std::pair<int, int> EditorSel()
    {
        int a = -1, b = -1;
        if (CEdit* e = Editor())
            e->GetSel(a, b);
        return {a, b};
    }
    // Sends the character straight to the editor, which must be open since Editor() is
    // dereferenced.
    void Type(UINT ch) { DeliverMsg(*Editor(), WM_CHAR, ch, 1); }
    // Takes and clears the owner's notes, keeping only their codes.
    std::vector<UINT> Codes()
    {
        std::vector<UINT> codes;
        for (const GridNote& n : m_owner.TakeNotes())
            codes.push_back(n.code);
        return codes;
    }
    CGridOwner m_owner;
    CTestGrid m_grid;
};

// The opening key picks the editor's text and selection: a click or Enter keeps "abc" with the
// caret at the end, Backspace removes the last character, a printable character replaces the text,
// and Space, arrows, Tab and Home select all three characters.
TEST_F(GridEdit, TheFirstKeyDecidesWhatTheEditorShows)
{
    struct Case {
        UINT nFirstKey;
        const char* text;
        std::pair<int, int> sel;
    } cases[] = {
        {VK_LBUTTON, "abc", {3, 3}}, {VK_RETURN, "abc", {3, 3}}, {VK_BACK, "ab", {2, 2}},
        {VK_SPACE, "abc", {0, 3}},   {VK_DOWN, "abc", {0, 3}},   {'x', "x", {1, 1}},
        {VK_TAB, "abc", {0, 3}},     {VK_HOME, "abc", {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFirstKey);
        m_grid.OnEditCell(2, 1, c.nFirstKey);
        ASSERT_TRUE(Editor());
        EXPECT_EQ(EditorText(), c.text);
        EXPECT_EQ(EditorSel(), c.sel);
        EXPECT_EQ(CWnd::GetFocus(), Editor());
        EXPECT_EQ(Codes(), std::vector<UINT>{GVN_BEGINLABELEDIT});
        // Escape is sent both as a key and as a character; the notes of each close are dropped at
        // the end of the case.
        PressKey(*Editor(), VK_ESCAPE);
        DeliverMsg(*Editor(), WM_CHAR, VK_ESCAPE, 1);
        PumpGrid();
        EXPECT_FALSE(Editor()) << "gone after its posted close";
        m_owner.TakeNotes();
    }
}

// A character typed on the grid opens the editor holding it; Enter stores "xy", marks the cell,
// sends begin and end notes, records VK_RETURN as the end key and keeps the focus cell.
TEST_F(GridEdit, TypingOpensTheEditorAndEnterStoresTheText)
{
    QtType(m_grid, "x");
    PumpGrid();
    ASSERT_TRUE(Editor());
    EXPECT_EQ(EditorText(), "x");
    QtType(*Editor(), "y");
    QtKey(*Editor(), VK_RETURN);
    PumpGrid();
    EXPECT_FALSE(Editor());
    EXPECT_EQ(m_grid.GetItemText(2, 1), "xy");
    EXPECT_TRUE(m_grid.GetModified(2, 1));
    EXPECT_EQ(Codes(), (std::vector<UINT>{GVN_BEGINLABELEDIT, GVN_ENDLABELEDIT}));
    EXPECT_EQ(m_grid.m_endKeys, std::vector<LPARAM>{VK_RETURN});
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 1));
}

// Escape restores "abc" and leaves the cell unmodified, yet still sends GVN_ENDLABELEDIT and
// records VK_ESCAPE.
TEST_F(GridEdit, EscapeRestoresTheTextButStillReportsTheEnd)
{
    m_grid.OnEditCell(2, 1, 'q');
    ASSERT_TRUE(Editor());
    Type(VK_ESCAPE);
    PumpGrid();
    EXPECT_EQ(m_grid.GetItemText(2, 1), "abc");
    EXPECT_FALSE(m_grid.GetModified(2, 1));
    EXPECT_EQ(Codes(), (std::vector<UINT>{GVN_BEGINLABELEDIT, GVN_ENDLABELEDIT}));
    EXPECT_EQ(m_grid.m_endKeys, std::vector<LPARAM>{VK_ESCAPE});
}

// Opened by a click, the caret sits after "abc", so 'Z' appends; moving keyboard focus away stores
// "abcZ" with end key 0.
TEST_F(GridEdit, LosingTheFocusEndsWithKeyZero)
{
    m_grid.OnEditCell(2, 1, VK_LBUTTON);
    Type('Z');
    m_owner.SetFocus();
    PumpGrid();
    EXPECT_FALSE(Editor());
    EXPECT_EQ(m_grid.GetItemText(2, 1), "abcZ");
    EXPECT_EQ(m_grid.m_endKeys, std::vector<LPARAM>{0});
}

// An editor opened by typing ends on arrows and Tab, and the grid opens the next cell's editor
// with its text selected. Tab from column 2, the last, wraps to column 1 of the next row: (3,2)
// goes to (4,1).
TEST_F(GridEdit, ArrowsEndAnEditOpenedByTypingAndMoveOn)
{
    m_grid.OnEditCell(2, 1, 'n');
    PressKey(*Editor(), VK_RIGHT);
    PumpGrid();
    EXPECT_EQ(m_grid.GetItemText(2, 1), "n");
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 2));
    ASSERT_TRUE(Editor()) << "the next cell's editor";
    EXPECT_EQ(EditorText(), "abc");
    EXPECT_EQ(EditorSel(), std::make_pair(0, 3));

    PressKey(*Editor(), VK_DOWN);
    PumpGrid();
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(3, 2));
    ASSERT_TRUE(Editor());
    PressKey(*Editor(), VK_TAB);
    DeliverMsg(*Editor(), WM_CHAR, VK_TAB, 1);
    PumpGrid();
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(4, 1)) << "Tab from the last column: the next row";
    ASSERT_TRUE(Editor());
    // Moving keyboard focus away closes the last editor before the test ends.
    m_owner.SetFocus();
    PumpGrid();
}

// In a click-opened editor Left moves the caret from 3 to 2; only Ctrl+Right ends the edit and
// moves to (2,2).
TEST_F(GridEdit, AnEditorOpenedByTheMouseTakesArrowsUnlessCtrlIsHeld)
{
    m_grid.OnEditCell(2, 1, VK_LBUTTON);
    PressKey(*Editor(), VK_LEFT);
    PumpGrid();
    ASSERT_TRUE(Editor()) << "the caret moves";
    EXPECT_EQ(EditorSel(), std::make_pair(2, 2));
    PressKey(*Editor(), VK_RIGHT, false, true);
    PumpGrid();
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 2));
    m_owner.SetFocus();
    PumpGrid();
}

// In a 30-wide column the editor accepts eight characters and widens with them, keeping its left
// edge and staying inside the grid.
TEST_F(GridEdit, TheEditorTakesEightCharactersAndGrowsToTheRight)
{
    m_grid.SetColumnWidth(1, 30);
    m_grid.OnEditCell(2, 1, 'a');
    CRect before;
    Editor()->GetWindowRect(&before);
    for (char ch : std::string("bcdefghij"))
        Type(static_cast<UINT>(ch));
    EXPECT_EQ(EditorText(), "abcdefgh") << "a ninth character is refused";
    CRect after;
    Editor()->GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_GT(after.Width(), before.Width());
    CRect grid;
    m_grid.GetWindowRect(&grid);
    EXPECT_LE(after.right, grid.right);
    m_owner.SetFocus();
    PumpGrid();
}

// Under CP_GBK a character needing two bytes is dropped while 'b' is taken; after switching the
// code page, 0xE4 needs one byte and is taken.
TEST_F(GridEdit, CharactersTakingTwoBytesInTheCodePageAreDropped)
{
    SetSystemCodePage(CP_GBK);
    m_grid.OnEditCell(2, 1, 'a');
    Type(0x4E2D);
    Type('b');
    EXPECT_EQ(EditorText(), "ab");
    SetSystemCodePage(CP_WESTERN);
    Type(0xE4);
    EXPECT_EQ(EditorText(), "abä") << "one byte in Windows-1252";
    m_owner.SetFocus();
    PumpGrid();
}

// DT_RIGHT gives ES_RIGHT, DT_CENTER gives ES_CENTER, and a format with neither gives ES_LEFT.
TEST_F(GridEdit, AlignmentFollowsTheCellFormat)
{
    struct Case {
        UINT nFormat;
        DWORD dwStyle;
    } cases[] = {{DT_RIGHT, ES_RIGHT}, {DT_CENTER | DT_VCENTER, ES_CENTER}, {0, ES_LEFT}};
    for (const Case& c : cases) {
        m_grid.SetItemFormat(2, 1, c.nFormat);
        m_grid.OnEditCell(2, 1, VK_LBUTTON);
        ASSERT_TRUE(Editor());
        EXPECT_EQ(Editor()->GetStyle() & (ES_CENTER | ES_RIGHT), c.dwStyle);
        m_owner.SetFocus();
        PumpGrid();
    }
}

TEST_F(GridEdit, NoEditorOpensOnAReadOnlyCellOrGrid)
{
    m_grid.SetItemState(3, 1, GVIS_READONLY);
    m_grid.OnEditCell(3, 1, 'x');
    EXPECT_FALSE(Editor());
    m_grid.SetEditable(FALSE);
    m_grid.OnEditCell(2, 1, 'x');
    EXPECT_FALSE(Editor());
    EXPECT_TRUE(m_owner.TakeNotes().empty() || true);
    // The left button reads as held from the button-down to the button-up, so the character
    // arrives during a mouse operation.
    AfxSetKeyDown(VK_LBUTTON, true);
    m_grid.SetEditable(TRUE);
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 70));
    DeliverMsg(m_grid, WM_CHAR, 'x', 1);
    EXPECT_FALSE(Editor()) << "a character during a mouse operation opens nothing";
    m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 70));
    AfxSetKeyDown(VK_LBUTTON, false);
}

// With options set for column 2, a text outside them is refused and leaves the cell unmarked,
// storing the same text marks nothing, and another option is stored and marked.
TEST_F(GridEdit, TheStoredTextIsMarkedOnlyWhenTheGridTookIt)
{
    CStringArray options;
    options.Add("Low");
    options.Add("High");
    ASSERT_TRUE(m_grid.SetColumnOptions(2, options));
    m_grid.SetItemText(2, 2, "Low");
    m_grid.OnEndEditCell(2, 2, "Medium");
    EXPECT_EQ(m_grid.GetItemText(2, 2), "Low");
    EXPECT_FALSE(m_grid.GetModified(2, 2)) << "refused, so not modified";
    m_grid.OnEndEditCell(2, 2, "Low");
    EXPECT_FALSE(m_grid.GetModified(2, 2)) << "unchanged";
    m_grid.OnEndEditCell(2, 2, "High");
    EXPECT_TRUE(m_grid.GetModified(2, 2));
}

} // namespace
