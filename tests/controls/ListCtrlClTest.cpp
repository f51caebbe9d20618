/*
 * Drives CListCtrlCl in report mode inside a painted parent and checks what reaches the screen. It
 * covers background and text colours from list, column, row and cell settings, the selection fill,
 * the header's fading colour and height, divider drags and keys that the list ignores, and fonts
 * picked by the global language. CShownPixels captures the parent, and the helpers map a cell's
 * label rectangle into parent coordinates by adding the list's (10,10) offset. SetUp makes the
 * list. TearDown clears the shared list fonts and the language global that some tests change, so
 * later tests start from the defaults.
 */
#include "ControlTestKit.h"
#include "QtInput.h"

#include "controls/ListCtrlCl.h"
#include "controls/ListFonts.h"
#include "model/AppGlobals.h"
#include "platform/gui/SysInfo.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF GREY = RGB(128, 128, 128), BLUE = RGB(0, 0, 200), RED = RGB(200, 0, 0), GREEN = RGB(0, 160, 0),
                   WHITE = RGB(255, 255, 255), YELLOW = RGB(230, 230, 0);
// Row height applied by Fill; the header-height test applies it again after changing the header.
constexpr int ROW = 18;

class ListCtrlClTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_parent.CreateAt(200, 200, 360, 260);
        CreateAttached(m_list, "SysListView32", "", LVS_REPORT | LVS_SHOWSELALWAYS, CRect(10, 10, 330, 230), &m_parent,
                       1100);
    }
    void TearDown() override
    {
        SetListFonts(nullptr, nullptr);
        g_nLanguage = 0;
        Pump();
    }
    // The advanced settings' channel list: grey, white text, 18-pixel rows.
    void Fill()
    {
        m_list.SetBkColor(GREY);
        m_list.SetTextColor(WHITE);
        m_list.SetRowHeight(ROW);
        // Columns are 60, 80 and 80 wide, so the rows span 220 pixels, the width the row-bounds
        // check below expects.
        m_list.InsertColumn(0, "No.", LVCFMT_CENTER, 60);
        m_list.InsertColumn(1, "Out", LVCFMT_CENTER, 80);
        m_list.InsertColumn(2, "Link", LVCFMT_CENTER, 80);
        for (int i = 0; i < 8; ++i) {
            CString s;
            s.Format("%d", i + 1);
            m_list.InsertItem(i, s);
            m_list.SetItemText(i, 1, "Out " + s);
            m_list.SetItemText(i, 2, "Link");
        }
    }
    int HeaderHeight()
    {
        CRect rc;
        m_list.Header().GetWindowRect(&rc);
        return rc.Height();
    }
    // A cell's fill as the screen shows it (its left edge, clear of text).
    COLORREF Cell(const CShownPixels& shot, int nCol, int nRow)
    {
        CRect rc;
        m_list.GetSubItemRect(nRow, nCol, LVIR_LABEL, rc);
        return shot.At(10 + rc.left + 1, 10 + rc.top + 1);
    }
    CRect CellOnParent(int nCol, int nRow)
    {
        CRect rc;
        m_list.GetSubItemRect(nRow, nCol, LVIR_LABEL, rc);
        // The list sits at (10,10) in the parent, so this offset turns list coordinates into the
        // shot's coordinates.
        rc.OffsetRect(10, 10);
        return rc;
    }
    CPaintedParent m_parent;
    CListCtrlCl m_list;
};

TEST_F(ListCtrlClTest, CellColoursBeatColumnColoursWhichBeatTheListColour)
{
    Fill();
    m_list.SetColumnBkColor(1, BLUE);
    m_list.SetCellBkColor(1, 2, RED);
    m_list.SetColumnTextColor(2, YELLOW);
    {
        CShownPixels shot(m_parent);
        // Column 0 has no colour of its own and keeps the list's grey; column 1's blue loses only
        // on cell (1,2), which has red.
        EXPECT_EQ(Cell(shot, 0, 0), GREY);
        EXPECT_EQ(Cell(shot, 1, 0), BLUE);
        EXPECT_EQ(Cell(shot, 1, 2), RED);
        // x = 0 is left of the first column's label rectangle; that gap must still carry the list
        // background.
        EXPECT_EQ(shot.At(10 + 0, 10 + HeaderHeight() + 1), GREY) << "the first column's gap is filled";
        EXPECT_TRUE(shot.Shows(CellOnParent(0, 0), WHITE, 24));
        EXPECT_TRUE(shot.Shows(CellOnParent(2, 0), YELLOW, 24));
    }

    m_list.SetRowBkColor(4, GREEN);
    m_list.SetCellTextColor(0, 5, RED);
    m_list.Invalidate();
    {
        CShownPixels shot(m_parent);
        EXPECT_EQ(Cell(shot, 1, 2), RED) << "row colours add to the cell list";
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Cell(shot, c, 4), GREEN) << c;
        EXPECT_TRUE(shot.Shows(CellOnParent(0, 5), RED, 24));
    }

    // A second cell colour drops the first and every row colour.
    m_list.SetCellBkColor(2, 6, RED);
    COLORREF cr;
    // FindCellBkColor reports whether a stored cell or row entry exists. After the second
    // SetCellBkColor, neither the entry for cell (1,2) nor row 4's entries remain, so those cells
    // fall back to column blue and list grey.
    EXPECT_FALSE(m_list.FindCellBkColor(1, 2, cr));
    EXPECT_FALSE(m_list.FindCellBkColor(0, 4, cr));
    EXPECT_TRUE(m_list.FindCellBkColor(2, 6, cr));
    m_list.Invalidate();
    CShownPixels shot(m_parent);
    EXPECT_EQ(Cell(shot, 1, 2), BLUE);
    EXPECT_EQ(Cell(shot, 0, 4), GREY);
    EXPECT_EQ(Cell(shot, 2, 6), RED);
}

TEST_F(ListCtrlClTest, SelectedRowsFillWithTheHighlightAndKeepTheirTextColour)
{
    Fill();
    m_list.SetCellTextColor(1, 3, YELLOW);
    m_list.SetItemText(3, 1, "abc");
    // Row 3 is selected: its fill must be the system highlight, while cell (1,3) keeps its own
    // yellow text instead of the highlight text colour.
    m_list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    CShownPixels shot(m_parent);
    EXPECT_EQ(Cell(shot, 0, 3), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Cell(shot, 2, 3), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(shot.Shows(CellOnParent(1, 3), YELLOW, 24));
    EXPECT_FALSE(shot.Shows(CellOnParent(1, 3), ::GetSysColor(COLOR_HIGHLIGHTTEXT), 24));
}

TEST_F(ListCtrlClTest, RowColoursNeedColumnsAndFormatsFollowTheColumns)
{
    m_list.SetRowBkColor(0, GREEN);
    COLORREF cr;
    // With no columns yet, SetRowBkColor stores nothing for row 0.
    EXPECT_FALSE(m_list.FindCellBkColor(0, 0, cr)) << "no column, no entry";
    m_list.InsertColumn(0, "a", LVCFMT_LEFT, 40);
    m_list.InsertColumn(1, "b", LVCFMT_RIGHT, 40);
    m_list.InsertColumn(2, "c", LVCFMT_CENTER, 40);
    m_list.InsertColumn(3, "d", 7, 40);
    // One character per inserted column; the fourth column passes the raw format 7 and still adds
    // one.
    EXPECT_EQ(m_list.Header().m_strFormat, "0211");
    EXPECT_TRUE(m_list.ClearHeadings());
    EXPECT_TRUE(m_list.Header().m_astrHeading.empty());
    // ClearHeadings empties the heading texts but keeps the format string, and the columns
    // themselves remain, so the later row colour reaches column 3.
    EXPECT_EQ(m_list.Header().m_strFormat, "0211");
    m_list.SetRowBkColor(1, GREEN);
    EXPECT_TRUE(m_list.FindCellBkColor(3, 1, cr));
    EXPECT_EQ(cr, GREEN);
}

TEST_F(ListCtrlClTest, HeaderFadesByItsStepAndStopsAtBlack)
{
    Fill();
    // Worked from the expectations: each component falls by the step 3 per pixel row, so row 3 is
    // 180−9, 179−9, 10−9 = (171,170,1); at row 4 blue would reach −2 and is held at 0.
    m_list.SetHeaderBkColor(180, 179, 10, 3);
    m_list.Header().Invalidate();
    CShownPixels shot(m_parent);
    EXPECT_EQ(shot.At(10 + 30, 10 + 0), RGB(180, 179, 10));
    EXPECT_EQ(shot.At(10 + 30, 10 + 3), RGB(171, 170, 1));
    EXPECT_EQ(shot.At(10 + 30, 10 + 4), RGB(168, 167, 0)) << "a component stops at 0";
    // x = 300 lies past the columns' 220 pixels, and the same fade is expected there.
    EXPECT_EQ(shot.At(10 + 300, 10 + 3), RGB(171, 170, 1)) << "the strip right of the last column";
}

TEST_F(ListCtrlClTest, HeaderHeightFactorPutsTheRowsBelowIt)
{
    Fill();
    int cy = HeaderHeight();
    m_list.SetHeaderHeight(1.5f);
    m_list.SetRowHeight(ROW);
    // The new height is the old one times 1.5, truncated toward zero by the cast.
    EXPECT_EQ(HeaderHeight(), static_cast<int>(cy * 1.5f));
    CRect rc;
    m_list.GetSubItemRect(1, 0, LVIR_BOUNDS, rc);
    // Row 1 starts one row below the header's bottom and spans the 220 pixels of the three
    // columns.
    EXPECT_EQ(rc, CRect(0, HeaderHeight() + ROW, 220, HeaderHeight() + 2 * ROW));
}

TEST_F(ListCtrlClTest, DividersStayAndNavigationKeysAreSwallowed)
{
    Fill();
    int y = HeaderHeight() / 2;
    // The press is at x 60, the divider between column 0 (60 wide) and column 1; dragging it 40
    // pixels right must leave the width unchanged.
    QtMousePress(m_list.Header(), CPoint(60, y));
    QtMouseMove(m_list.Header(), CPoint(100, y));
    QtMouseRelease(m_list.Header(), CPoint(100, y));
    EXPECT_EQ(m_list.GetColumnWidth(0), 60);

    m_list.SetItemState(5, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Each key is sent straight to the list and must leave row 5 as the selected item.
    for (UINT vk : {VK_TAB, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_DELETE}) {
        m_list.SendMessage(WM_KEYDOWN, vk);
        EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 5) << vk;
    }
    m_list.SendMessage(WM_KEYDOWN, VK_PRIOR);
    // Page Up is not swallowed, so the list's own handling moves the selection above row 5.
    EXPECT_LT(m_list.GetNextItem(-1, LVNI_SELECTED), 5) << "Page Up reaches the list";
}

TEST_F(ListCtrlClTest, TextsTakeTheSharedListFontOfTheLanguage)
{
    CFont chinese, latin;
    // The Chinese font is 16 pixels at normal weight and the Latin one 30 pixels bold; the list
    // must draw with whichever matches g_nLanguage.
    chinese.CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "宋体");
    latin.CreateFont(30, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    SetListFonts(&chinese, &latin);
    Fill();
    m_list.SetItemText(0, 1, "WWWW");
    CRect cell = CellOnParent(1, 0);
    // Counts the cell's columns holding any white text pixel; wider text gives a larger count.
    auto inkColumns = [&] {
        CShownPixels shot(m_parent);
        int n = 0;
        for (int x = cell.left; x < cell.right; ++x)
            for (int y = cell.top; y < cell.bottom; ++y)
                if (shot.At(x, y) == WHITE) {
                    ++n;
                    break;
                }
        return n;
    };
    // Language 0, the state TearDown restores, draws with the Latin font; the second count follows
    // a switch to language 1.
    int nLatin = inkColumns();
    g_nLanguage = 1;
    m_list.Invalidate();
    int nChinese = inkColumns();
    EXPECT_GT(nLatin, nChinese) << "the bold 30-pixel Latin font is wider";
}

} // namespace
