/*
 * Drives a bitmap combo button and its drop-down list through synthetic mouse, wheel, key and
 * focus messages. It checks where the pop-up opens, which row it scrolls to, what it reports to
 * the parent and how it paints. SetUp registers two solid bitmaps and shows a recording parent.
 * Make then builds the button, its drop list and its items, and must run before List, IsOpen or
 * the click helpers. Reports are read back from the parent's log with Take; Make clears that log,
 * so only messages caused by each test's own steps are counted. The last two tests build a drop
 * window without a button to check the list's remembered choice, deletes, row height and groups.
 */
#include "ControlTestKit.h"
#include "QtInput.h"

#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "platform/gui/SysInfo.h"

#include <gtest/gtest.h>

namespace {

// Ids of the normal and hover bitmaps. SetUp fills them with dark blue and dark green, so one
// pixel of the button shows which of the two is painted.
constexpr UINT BMP_COMBO = 9701, BMP_COMBO_HOVER = 9702;
// Id of the drop list; every selection report is expected to carry it in wParam.
constexpr UINT LIST_ID = 77;
// Button id; move notifications are expected to carry it in lParam.
constexpr int BTN_ID = 3100;

class ComBoxBtnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSolidBitmap(BMP_COMBO, 80, 20, RGB(0, 0, 90));
        RegisterSolidBitmap(BMP_COMBO_HOVER, 80, 20, RGB(0, 90, 0));
        m_parent.CreateAt(100, 100, 300, 220);
    }
    // Builds the button with nItems rows named "item 0", "item 1" and so on, and selects row 0
    // when there is any row. Looping tests call it again after destroying the button.
    void Make(int nItems)
    {
        CreateAttached(m_btn, "BUTTON", "", BS_PUSHBUTTON, CRect(10, 10, 60, 30), &m_parent, BTN_ID);
        m_btn.SetBitmaps(BMP_COMBO, BMP_COMBO_HOVER);
        // Creation has to succeed, because every helper below reaches the list through GetDropWnd.
        ASSERT_TRUE(m_btn.CreateDropList(&m_parent, LIST_ID));
        m_btn.ResetContent();
        for (int i = 0; i < nItems; ++i) {
            CString s;
            s.Format("item %d", i);
            m_btn.AddString(s);
        }
        if (nItems)
            m_btn.SetCurSel(0);
        // Pumped and then cleared, so messages caused by building the button are not returned by
        // later Take calls.
        Pump();
        m_parent.m_log.clear();
    }
    CDropBtnList& List() { return *m_btn.GetDropWnd()->m_pList; }
    BOOL IsOpen() { return m_btn.GetDropWnd()->IsShown(); }
    // A full press and release on the button. The first call opens the list and a second call
    // closes it again.
    void ClickButton()
    {
        m_btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
        m_btn.SendMessage(WM_LBUTTONUP, 0, Pt(5, 5));
        Pump();
    }
    // Centre of row i in the list's client coordinates.
    CPoint ItemCentre(int i)
    {
        CRect rc;
        List().GetItemRect(i, &rc);
        return rc.CenterPoint();
    }
    // The user points at an item of the open list and clicks it.
    void ClickItem(int i)
    {
        CPoint pt = ItemCentre(i);
        // The real cursor is also moved onto the row, since the list decides some actions by where
        // the pointer is on the screen (see ArrowKeysReportOnlyWithThePointerOverTheList).
        CPoint screen = pt;
        List().ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // The move comes first so hot tracking selects the row before the click lands.
        List().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        List().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Pump();
    }
    CString Text()
    {
        CString s;
        m_btn.GetWindowText(s);
        return s;
    }
    CRecordingParent m_parent;
    CComBoxBtn m_btn;
};

TEST_F(ComBoxBtnTest, ListOpensBelowSizedByItsItems)
{
    // Nine rows of 14 pixels give 126. Ten or more rows are capped at 130, and an empty list still
    // opens 130 high.
    struct Case {
        int nItems;
        int nHeight;
    } cases[] = {{9, 126}, {10, 130}, {30, 130}, {0, 130}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nItems);
        Make(c.nItems);
        ClickButton();
        ASSERT_TRUE(IsOpen());
        CRect r;
        m_btn.GetWindowRect(&r);
        CRect drop = m_btn.GetDropRect();
        EXPECT_EQ(drop.left, r.left);
        EXPECT_EQ(drop.top, r.bottom - 1) << "overlaps the button's last row";
        EXPECT_EQ(drop.Width(), 80) << "as wide as the button";
        EXPECT_EQ(drop.bottom, r.bottom + c.nHeight);
        CRect rcPopup;
        m_btn.GetDropWnd()->GetWindowRect(&rcPopup);
        EXPECT_EQ(rcPopup, drop) << "an owned pop-up on the screen, not a child clipped by the button";
        EXPECT_TRUE(List().IsWindowVisible());
        ClickButton();
        EXPECT_FALSE(IsOpen()) << "a second click closes it";
        // Destroyed so the next case's Make builds a fresh button.
        m_btn.DestroyWindow();
    }
}

TEST_F(ComBoxBtnTest, ListOpensAboveNearTheBottomOfTheWorkArea)
{
    CRect rcWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
    // Places the parent 60 pixels above the bottom of the work area, leaving no room for a
    // 130-pixel list below the button.
    m_parent.MoveWindow(100, rcWork.bottom - 60, 300, 60);
    Make(12);
    ClickButton();
    ASSERT_TRUE(IsOpen());
    CRect r;
    m_btn.GetWindowRect(&r);
    CRect drop = m_btn.GetDropRect();
    // Flipped above, the list ends exactly at the button's top edge, without the one-row overlap
    // of the downward case.
    EXPECT_EQ(drop.bottom, r.top);
    EXPECT_EQ(drop.top, r.top - 130);
}

TEST_F(ComBoxBtnTest, ListOpensFromTheFirstItemWhenAllFitElseWithTheChoiceOnItsLastRow)
{
    // 130 pixels hold nine rows of 14.
    struct Case {
        // nTop is the expected first visible row. When the choice lies beyond the first nine rows,
        // it is put on the ninth and last row: choice 12 gives 12 - 8 = 4, and choice 19 gives 11.
        // A choice within the first nine rows keeps row 0.
        int nItems, nSel, nTop;
    } cases[] = {{4, 3, 0}, {9, 8, 0}, {20, 0, 0}, {20, 12, 4}, {20, 19, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nItems << " items, choice " << c.nSel);
        Make(c.nItems);
        m_btn.SetCurSel(c.nSel);
        ClickButton();
        ASSERT_TRUE(IsOpen());
        EXPECT_EQ(List().GetTopIndex(), c.nTop);
        CRect rcItem, rcList;
        List().GetItemRect(c.nSel, &rcItem);
        List().GetClientRect(&rcList);
        // The chosen row must lie wholly inside the list's client area.
        EXPECT_GE(rcItem.top, 0);
        EXPECT_LE(rcItem.bottom, rcList.bottom) << "the choice shows whole";
        ClickButton();
        m_btn.DestroyWindow();
    }
}

TEST_F(ComBoxBtnTest, WheelOverTheOpenListScrollsItAndChoosesNothing)
{
    Make(20);
    m_btn.SetCurSel(0);
    ClickButton();
    ASSERT_TRUE(IsOpen());
    ASSERT_EQ(CWnd::GetFocus(), &m_btn) << "the click left the focus on the button";
    CRect rc;
    List().GetClientRect(&rc);
    // One notch of -120 over the centre of the list.
    QtWheel(List(), rc.CenterPoint(), -120);
    Pump();
    EXPECT_EQ(List().GetTopIndex(), 3) << "three rows a notch";
    // Turned over the button itself while open, it scrolls the list as well.
    m_btn.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    Pump();
    // The second notch, sent to the button, moves the top row on from 3 to 6.
    EXPECT_EQ(List().GetTopIndex(), 6);
    EXPECT_TRUE(IsOpen());
    // Scrolling alone posts no report and leaves the committed choice and the text as they were.
    EXPECT_TRUE(m_parent.Take(UM_DROPLIST_SELCHANGE).empty());
    EXPECT_EQ(Text(), CString("item 0"));
    EXPECT_EQ(m_btn.GetCurSel(), 0);
}

TEST_F(ComBoxBtnTest, ChoosingAnItemReportsItAndKeepsTheHoverLook)
{
    Make(5);
    ClickButton();
    // Focus given to the list as a real click into it would.
    List().SetFocus();
    ClickItem(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(CWnd::GetFocus(), &m_btn) << "the closed list hands the focus back";
    auto sel = m_parent.Take(UM_DROPLIST_SELCHANGE);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].wParam, LIST_ID);
    EXPECT_EQ(sel[0].lParam, 2);
    EXPECT_EQ(Text(), CString("item 2"));
    EXPECT_EQ(m_btn.GetCurSel(), 2);
    // After a choice the control still counts as hovered, so the hover bitmap's green is what is
    // painted.
    EXPECT_TRUE(m_btn.GetHover());
    EXPECT_EQ(PixelOf(m_btn, 2, 2), RGB(0, 90, 0));
    // Losing the focus is what clears the hover state here.
    m_btn.SendMessage(WM_KILLFOCUS);
    EXPECT_FALSE(m_btn.GetHover());
}

TEST_F(ComBoxBtnTest, ClosingWithoutAChoiceKeepsTheCommittedSelection)
{
    Make(6);
    m_btn.SetCurSel(1);
    ClickButton();
    // Row 4 is hot-tracked while row 1 stays committed.
    CPoint pt = ItemCentre(4);
    List().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(List().GetCurSel(), 4) << "hot tracking";
    EXPECT_EQ(m_btn.GetCurSel(), 1) << "nothing chosen yet";
    List().SendMessage(WM_KILLFOCUS);  // a click elsewhere
    Pump();
    EXPECT_FALSE(IsOpen());
    // Closing through a lost focus reports nothing and keeps row 1.
    EXPECT_TRUE(m_parent.Take(UM_DROPLIST_SELCHANGE).empty());
    EXPECT_EQ(m_btn.GetCurSel(), 1);
    EXPECT_EQ(Text(), CString("item 1"));
    // The wheel steps on from what is shown, not from the tracked item.
    m_btn.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    Pump();
    auto sel = m_parent.Take(UM_DROPLIST_SELCHANGE);
    ASSERT_EQ(sel.size(), 1u);
    // One notch down from the committed row 1 gives row 2, not row 5 after the tracked row 4.
    EXPECT_EQ(sel[0].lParam, 2);
}

TEST_F(ComBoxBtnTest, WheelStepsOneItemPerNotch)
{
    Make(3);
    // Deltas add up until a full notch of 120: two steps of -60 make one notch down, and three of
    // +40 make one notch up. At either end the clamped row is still posted, so -240 from row 2
    // posts 2 again and +120 from row 0 posts 0.
    struct Step {
        short zDelta;
        int nPosted;  // -1: nothing posted
    } steps[] = {{-120, 1}, {-60, -1}, {-60, 2}, {-240, 2}, {120, 1}, {40, -1}, {40, -1}, {40, 0}, {120, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.zDelta);
        m_btn.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(s.zDelta)), 0);
        Pump();
        auto sel = m_parent.Take(UM_DROPLIST_SELCHANGE);
        if (s.nPosted < 0) {
            EXPECT_TRUE(sel.empty());
        } else {
            ASSERT_EQ(sel.size(), 1u);
            EXPECT_EQ(sel[0].wParam, LIST_ID);
            EXPECT_EQ(sel[0].lParam, s.nPosted);
            // The button's own selection follows every report.
            EXPECT_EQ(m_btn.GetCurSel(), s.nPosted);
        }
    }
    EXPECT_FALSE(IsOpen()) << "the wheel does not open the list";
}

TEST_F(ComBoxBtnTest, WheelOverAnEmptyListDoesNothing)
{
    Make(0);
    // Make(0) leaves the text empty; "keep" shows that the wheel does not overwrite it.
    m_btn.SetWindowText("keep");
    for (short z : {-120, 120})
        m_btn.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(z)), 0);
    Pump();
    EXPECT_TRUE(m_parent.Take(UM_DROPLIST_SELCHANGE).empty());
    EXPECT_EQ(Text(), CString("keep"));
}

TEST_F(ComBoxBtnTest, PageSelectionPostsNothing)
{
    Make(4);
    // A selection made by code updates the text and the current row, but unlike a click or a wheel
    // notch it posts no report.
    m_btn.SetCurSel(3);
    Pump();
    EXPECT_TRUE(m_parent.Take(UM_DROPLIST_SELCHANGE).empty());
    EXPECT_EQ(Text(), CString("item 3"));
    EXPECT_EQ(m_btn.GetCurSel(), 3);
}

TEST_F(ComBoxBtnTest, GroupHeadersAreDecidedByTheClickedItem)
{
    // The rows come only from AddGroupItem. "Fronts" heads group 1, "Left" is a plain row of that
    // group, and "Rears" heads group 2.
    Make(0);
    CDropBtnList& list = List();
    list.AddGroupItem("Fronts", 1, RGB(255, 255, 0), RGB(255, 255, 0));
    list.AddGroupItem("Left", 1, RGB(255, 255, 255), RGB(255, 255, 255));
    list.AddGroupItem("Rears", 2, RGB(255, 255, 0), RGB(255, 255, 0));
    // Group 4, while only groups 1 and 2 exist, is refused with -1, and the group count stays 2.
    EXPECT_EQ(list.AddGroupItem("far", 4, 0, 0), -1);
    EXPECT_EQ(list.GetGroupCount(), 2);
    ClickButton();
    list.UpdateWindow();  // the header "Rears" is painted last

    // Row 1 is a plain row, so it must be reported and close the list whichever row was painted
    // last.
    ClickItem(1);
    auto sel = m_parent.Take(UM_DROPLIST_SELCHANGE);
    ASSERT_EQ(sel.size(), 1u) << "a plain item is chosen even after a header was painted";
    EXPECT_EQ(sel[0].lParam, 1);

    ClickButton();
    list.UpdateWindow();
    // Row 0 is the "Fronts" header.
    ClickItem(0);
    EXPECT_TRUE(IsOpen()) << "a header neither closes the list";
    EXPECT_TRUE(m_parent.Take(UM_DROPLIST_SELCHANGE).empty()) << "nor reports";
}

TEST_F(ComBoxBtnTest, DisabledWithoutBitmapShowsPlainFaceAndGreyText)
{
    Make(2);
    m_btn.SetWindowText("MMMM");
    m_btn.EnableWindow(FALSE);
    Pump();
    // Forces the pending paint so the DC reads below see the disabled look.
    m_btn.UpdateWindow();
    CClientDC dc(&m_btn);
    EXPECT_EQ(dc.GetPixel(1, 1), ::GetSysColor(COLOR_BTNFACE));
    int nGrey = 0;
    // Counts pixels of the grey RGB(155, 155, 155) used for disabled text; any one such pixel
    // passes.
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 20; ++y)
            nGrey += dc.GetPixel(x, y) == RGB(155, 155, 155);
    EXPECT_GT(nGrey, 0);
}

TEST_F(ComBoxBtnTest, MoveNotificationWhileClosed)
{
    Make(2);
    m_btn.EnableMoveNotify(TRUE);
    // The second move has the same point and keys and is not reported again.
    m_btn.SendMessage(WM_MOUSEMOVE, MK_SHIFT, Pt(3, 3));
    m_btn.SendMessage(WM_MOUSEMOVE, MK_SHIFT, Pt(3, 3));
    auto moves = m_parent.Take(UM_CTRL_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // wParam carries the key flags of the move, and lParam carries the button's id.
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(MK_SHIFT));
    EXPECT_EQ(moves[0].lParam, BTN_ID);
}

TEST_F(ComBoxBtnTest, ArrowKeysReportOnlyWithThePointerOverTheList)
{
    Make(5);
    m_btn.SetCurSel(1);
    ClickButton();
    List().SetFocus();
    ::SetCursorPos(5, 790);  // far from the list
    // With the pointer away from the list, Down closes it without a report and puts the list's
    // selection back on the committed row.
    List().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    Pump();
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(m_parent.Take(UM_DROPLIST_SELCHANGE).empty());
    EXPECT_EQ(List().GetCurSel(), 1) << "back to the committed item";

    ClickButton();
    List().SetFocus();
    CPoint pt = m_btn.GetDropRect().CenterPoint();
    ::SetCursorPos(pt.x, pt.y);
    List().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    Pump();
    auto sel = m_parent.Take(UM_DROPLIST_SELCHANGE);
    ASSERT_EQ(sel.size(), 1u);
    // Down steps from the committed row 1 to row 2 and reports it.
    EXPECT_EQ(sel[0].lParam, 2);
    EXPECT_EQ(Text(), CString("item 2"));
}

TEST_F(ComBoxBtnTest, OpenListTakesTheFocusOnTheNextMove)
{
    Make(3);
    m_btn.EnableMoveNotify(TRUE);
    ClickButton();
    // Drops the messages of the opening click so only the move below is counted.
    m_parent.m_log.clear();
    m_btn.SendMessage(WM_MOUSEMOVE, 0, Pt(6, 6));
    auto moves = m_parent.Take(UM_CTRL_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // While the list is open, the move is reported with wParam -1 instead of key flags, and the
    // list takes the focus.
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(-1));
    EXPECT_EQ(CWnd::GetFocus(), &List());
}

TEST_F(ComBoxBtnTest, ListCellsAreDarkWithATealHighlight)
{
    Make(3);
    ClickButton();
    CPoint pt = ItemCentre(1);
    List().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    List().SetFocus();
    CRect rc0, rc1;
    List().GetItemRect(0, &rc0);
    List().GetItemRect(1, &rc1);
    // A plain row paints dark blue-grey, and the hot-tracked row 1 paints teal.
    EXPECT_EQ(PixelOf(List(), rc0.left + 2, rc0.top + 2), RGB(27, 34, 50));
    EXPECT_EQ(PixelOf(List(), rc1.left + 2, rc1.top + 2), RGB(13, 133, 138));
}

TEST(DropBtnListTest, SelectionFollowsLastCommittedAndDeletesAreChecked)
{
    // A bare parent and drop window, with no combo button involved.
    CRecordingParent parent;
    parent.CreateAt(10, 10, 100, 100);
    CDropBtnWnd pop;
    ASSERT_TRUE(pop.Create(&parent, 1));
    CDropBtnList& list = *pop.m_pList;
    list.AddString("a");
    EXPECT_EQ(list.GetCurSel(), -1) << "the first item selects nothing";
    list.AddString("b");
    EXPECT_EQ(list.GetCurSel(), 0) << "the second selects the remembered choice";
    // The remembered choice is set to 1; ResetContent brings it back to 0.
    list.SetLastSel(1);
    list.ResetContent();
    EXPECT_EQ(list.GetLastSel(), 0);
    list.AddString("a");
    list.AddString("b");
    EXPECT_EQ(list.GetCurSel(), 0) << "a reset list remembers the first item";
    // An out-of-range delete returns -1 and removes nothing, while a valid delete returns the
    // count left.
    EXPECT_EQ(list.DeleteString(2), -1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.DeleteString(0), 1);

    CFont font, other;
    font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    other.CreateFont(22, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    // Before any font is set, rows are 16 pixels high. The first SetFont makes them 14, matching
    // the 14-high font, and later fonts leave that height.
    EXPECT_EQ(list.GetItemHeight(0), 16);
    list.SetFont(&font);
    EXPECT_EQ(list.GetItemHeight(0), 14);
    list.SetFont(&other);
    EXPECT_EQ(list.GetItemHeight(0), 14) << "only the first font counts";
}

TEST(DropBtnListTest, DeletingAHeaderRemovesItsGroup)
{
    CRecordingParent parent;
    parent.CreateAt(10, 10, 100, 100);
    CDropBtnWnd pop;
    ASSERT_TRUE(pop.Create(&parent, 1));
    CDropBtnList& list = *pop.m_pList;
    list.AddGroupItem("G1", 1, 0, 0);
    list.AddGroupItem("a", 1, 0, 0);
    list.AddGroupItem("b", 1, 0, 0);
    list.AddGroupItem("G2", 2, 0, 0);
    list.AddGroupItem("c", 2, 0, 0);
    // Deleting header row 0 also removes the rows "a" and "b" of group 1, leaving "G2", "c" and
    // one group.
    EXPECT_EQ(list.DeleteString(0), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetGroupCount(), 1);
    CString s;
    list.GetText(0, s);
    EXPECT_EQ(s, CString("G2"));
    // "G2" keeps its header flag after moving to row 0.
    ASSERT_NE(list.GetItemRecord(0), nullptr);
    EXPECT_TRUE(list.GetItemRecord(0)->bHeader);
}

} // namespace
