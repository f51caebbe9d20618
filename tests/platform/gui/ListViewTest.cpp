// The report list view and its header: columns, texts, selection, cell
// rectangles, owner-drawn rows, the header's layout and divider drags the
// parent may refuse.

#include "GuiTestSupport.h"
#include "QtInput.h"

#include "platform/gui/ListView.h"
#include "platform/gui/SysInfo.h"

#include <vector>

namespace {

// Tests a report-style list control and its header through a host window that records what the
// list reports. CListParent logs every WM_NOTIFY code, item changes, the last click, owner-draw
// measure and draw calls and custom-draw stages, and can answer custom draw and header
// track-begin. Each test builds the list with Make (three columns of widths 60, 80 and 100, four
// rows) and then drives it with sent messages or Qt input helpers. Each test then checks the
// parent's records or the list's geometry. CTallHeader subclasses the header to change its layout,
// showing that the rows follow the header's height.
struct DrawnRow {
    UINT itemID;
    UINT state;
    CRect rc;
};

// Parent window of the list; its vectors and counters grow over a whole test, so checks such as
// count() see every notification since the list was created unless a test clears them itself.
class CListParent : public CTestHost {
public:
    std::vector<UINT> notifies;
    std::vector<int> changed;  // items of LVN_ITEMCHANGED
    std::vector<DrawnRow> drawn;
    UINT nRowHeight = 0;       // 0: the list's own height
    // Returned as the result of HDN_BEGINTRACKA: nonzero refuses the divider drag, 0 lets it go
    // on.
    LRESULT refuseTrack = 0;
    int nMeasures = 0;
    // A copy of the NM_CLICK payload, so item, sub-item and point can be read after the
    // notification has returned.
    NMITEMACTIVATE lastClick{};
    std::vector<DWORD> stages;          // custom draw stages asked
    int nRedRow = -1, nRedColumn = -1;  // the cell painted red on blue

    // Logs every stage before answering it. Prepaint asks for item notifications, item prepaint
    // asks for sub-item notifications, and the sub-item stage colours only the cell at nRedRow and
    // nRedColumn; every other cell draws by default.
    LRESULT CustomDraw(NMLVCUSTOMDRAW& cd)
    {
        stages.push_back(cd.nmcd.dwDrawStage);
        if (cd.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            return CDRF_NOTIFYSUBITEMDRAW;
        // Reached only at the sub-item stage, since the two earlier stages returned above;
        // dwItemSpec is the row and iSubItem the column.
        if (static_cast<int>(cd.nmcd.dwItemSpec) == nRedRow && cd.iSubItem == nRedColumn) {
            cd.clrText = RGB(255, 0, 0);
            cd.clrTextBk = RGB(0, 0, 255);
        }
        return CDRF_DODEFAULT;
    }

    // Records every code, then fills *pResult and returns TRUE only for custom draw (while a red
    // cell is set) and for header track-begin; everything else is reported as unhandled.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        notifies.push_back(hdr->code);
        if (hdr->code == LVN_ITEMCHANGED)
            changed.push_back(reinterpret_cast<NMLISTVIEW*>(lParam)->iItem);
        if (hdr->code == NM_CLICK)
            lastClick = *reinterpret_cast<NMITEMACTIVATE*>(lParam);
        // With nRedRow at -1, custom draw is left unhandled, so the other tests paint with the
        // list's own colours.
        if (hdr->code == NM_CUSTOMDRAW && nRedRow >= 0) {
            *pResult = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            return TRUE;
        }
        // Only the ANSI track-begin code is matched, and the divider test counts that same code.
        if (hdr->code == HDN_BEGINTRACKA) {
            *pResult = refuseTrack;
            return TRUE;
        }
        return FALSE;
    }
    // Measure and draw requests are answered here, before the base class dispatches anything else.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The owner-draw test expects this after the list is created and again after
        // WM_WINDOWPOSCHANGED; a nonzero nRowHeight replaces the proposed height.
        if (message == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            EXPECT_EQ(mis->CtlType, ODT_LISTVIEW);
            ++nMeasures;
            if (nRowHeight)
                mis->itemHeight = nRowHeight;
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // Only id, state and rectangle are kept; nothing is painted, because the test compares
            // these values row by row.
            drawn.push_back({dis->itemID, dis->itemState, dis->rcItem});
            return TRUE;
        }
        return CTestHost::WindowProc(message, wParam, lParam);
    }
    // How many times the given notification code has arrived since the list was made.
    size_t count(UINT code) const { return static_cast<size_t>(std::count(notifies.begin(), notifies.end(), code)); }
};

// A header that takes half as much again as its default height.
class CTallHeader : public CHeaderCtrl {
public:
    // Lets the default layout fill HDLAYOUT first, so pwpos and prc hold the header's own values.
    // It then makes the header half as tall again and moves the top of the rows' rectangle down by
    // the added height. E.g. a default cy of 20 becomes 30 and prc->top moves 10 further down;
    // integer division turns 21 into 31.
    afx_msg LRESULT OnLayout(WPARAM, LPARAM lParam)
    {
        LRESULT r = Default();
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        int cy = layout->pwpos->cy * 3 / 2;
        layout->prc->top += cy - layout->pwpos->cy;
        layout->pwpos->cy = cy;
        return r;
    }
    DECLARE_MESSAGE_MAP()
};

// HDM_LAYOUT reaches OnLayout only once a CTallHeader has subclassed the header window.
BEGIN_MESSAGE_MAP(CTallHeader, CHeaderCtrl)
    ON_MESSAGE(HDM_LAYOUT, OnLayout)
END_MESSAGE_MAP()

class ListView : public HostedGuiTest<CListParent, 400, 300> {
protected:
    CListCtrl list;
    // Creates a 300x200 list at (10,10) on the fixture's parent with dwStyle added to the report
    // style. Columns 0, 1 and 2 then span x 0-60, 60-140 and 140-240, so a row ends at 240. Row i
    // gets "CH<i+1>" in column 0 and "-i dB" in column 2; column 1 is never set.
    void Make(DWORD dwStyle)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | dwStyle, CRect(10, 10, 310, 210), &parent, 50));
        list.InsertColumn(0, "Out", LVCFMT_LEFT, 60);
        list.InsertColumn(1, "Link", LVCFMT_CENTER, 80);
        list.InsertColumn(2, "Gain", LVCFMT_RIGHT, 100);
        for (int i = 0; i < 4; ++i) {
            CString name, gain;
            name.Format("CH%d", i + 1);
            gain.Format("%d dB", -i);
            list.InsertItem(i, name);
            list.SetItemText(i, 2, gain);
        }
    }
    // The header's window height; the tests use it as the y where the first row starts, since the
    // header sits at the top of the list.
    int HeaderHeight()
    {
        CRect rc;
        list.GetHeaderCtrl()->GetWindowRect(&rc);
        return rc.Height();
    }
};

TEST_F(ListView, ColumnsAndTextsAreKeptPerItemAndSubItem)
{
    Make(LVS_SINGLESEL);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
    EXPECT_EQ(list.GetItemCount(), 4);
    char heading[16] = "";
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = heading;
    col.cchTextMax = sizeof heading;
    ASSERT_TRUE(list.GetColumn(1, &col));
    EXPECT_STREQ(heading, "Link");
    EXPECT_EQ(col.cx, 80);
    EXPECT_EQ(col.fmt, LVCFMT_CENTER);
    EXPECT_EQ(list.GetItemText(2, 0), "CH3");
    EXPECT_EQ(list.GetItemText(2, 2), "-2 dB");
    EXPECT_EQ(list.GetItemText(2, 1), "") << "a sub-item never set is empty";
    // Inserting at index 1 shifts the old rows down, so the former row 1, "CH2", is now row 2.
    list.InsertItem(1, "new");
    EXPECT_EQ(list.GetItemText(1, 0), "new");
    EXPECT_EQ(list.GetItemText(2, 0), "CH2");
    char small[4];
    // A 4-char buffer holds 3 characters plus the terminator; row 3 is the former row 2, whose "-2
    // dB" comes back as "-2 " with a count of 3.
    EXPECT_EQ(list.GetItemText(3, 2, small, sizeof small), 3);
    EXPECT_STREQ(small, "-2 ") << "cut to the buffer";
    list.SetItemData(0, 77);
    EXPECT_EQ(list.GetItemData(0), 77u);
    EXPECT_TRUE(list.DeleteItem(1));
    // Deleting "new" brings "CH2" back to index 1.
    EXPECT_EQ(list.GetItemText(1, 0), "CH2");
    // There is no row 9, so nothing is deleted.
    EXPECT_FALSE(list.DeleteItem(9));
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListView, CellRectanglesFollowTheColumnsBelowTheHeader)
{
    Make(0);
    int top = HeaderHeight();
    EXPECT_GT(top, 10);
    CRect rc;
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_LABEL, rc));
    // The row height is read back instead of assumed, so the checks hold for any font.
    int h = rc.Height();
    // Row 1, column 1: x runs from 60 (after column 0) to 140 (60 + 80), one row below the header.
    EXPECT_EQ(rc, CRect(60, top + h, 140, top + 2 * h));
    ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_LABEL, rc));
    EXPECT_EQ(rc, CRect(2, top, 60, top + h)) << "the first label leaves a gap";
    ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_BOUNDS, rc));
    EXPECT_EQ(rc, CRect(0, top, 240, top + h)) << "the whole row";
    // Column 3 and row 4 are both one past the last valid index.
    EXPECT_FALSE(list.GetSubItemRect(0, 3, LVIR_LABEL, rc));
    EXPECT_FALSE(list.GetSubItemRect(4, 0, LVIR_LABEL, rc));
    EXPECT_EQ(list.HitTest(CPoint(100, top + h + 1)), 1);
    EXPECT_EQ(list.HitTest(CPoint(100, top - 1)), -1);
    // x 280 lies past 240, where the third column ends.
    EXPECT_EQ(list.HitTest(CPoint(280, top + 1)), -1) << "right of the last column";
}

TEST_F(ListView, OwnerDrawnRowsAreMeasuredAgainOnWindowPosChanged)
{
    // Set before Make, so the first measurement already answers 18.
    parent.nRowHeight = 18;
    Make(LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS);
    EXPECT_GE(parent.nMeasures, 1);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list.UpdateWindow();
    int top = HeaderHeight();
    ASSERT_EQ(parent.drawn.size(), 4u);
    for (UINT i = 0; i < 4; ++i) {
        EXPECT_EQ(parent.drawn[i].itemID, i);
        // Rows are stacked 18 apart: row i runs from top+18i to top+18i+18 across the full width
        // of 240.
        EXPECT_EQ(parent.drawn[i].rc, CRect(0, top + 18 * static_cast<int>(i), 240, top + 18 * static_cast<int>(i) + 18));
        EXPECT_EQ((parent.drawn[i].state & ODS_SELECTED) != 0, i == 2);
    }
    parent.nRowHeight = 25;
    parent.drawn.clear();
    CRect rc;
    list.GetWindowRect(&rc);
    // Same size, no move: only the notification itself should make the list measure its rows
    // again.
    WINDOWPOS pos{list.m_hWnd, nullptr, 0, 0, rc.Width(), rc.Height(),
                  SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOOWNERZORDER | SWP_NOZORDER};
    list.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    list.UpdateWindow();
    ASSERT_FALSE(parent.drawn.empty());
    // The second measurement answered 25, so row 1 is now 25 tall and starts at top+25.
    EXPECT_EQ(parent.drawn[1].rc.Height(), 25);
    EXPECT_EQ(parent.drawn[1].rc.top, top + 25);
}

TEST_F(ListView, ClicksAndArrowsSelectAndTellTheParent)
{
    Make(LVS_SINGLESEL);
    CRect rc;
    list.GetSubItemRect(1, 0, LVIR_BOUNDS, rc);
    // QtClick goes through Qt input, so the list sees a real press and release, which both selects
    // and focuses the row.
    QtClick(list, rc.CenterPoint());
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(parent.count(NM_CLICK), 1u);
    // Exactly one LVN_ITEMCHANGED arrived, for row 1.
    EXPECT_EQ(parent.changed, std::vector<int>{1});
    list.GetSubItemRect(3, 0, LVIR_BOUNDS, rc);
    QtClick(list, rc.CenterPoint());
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), 0u) << "one row at a time";
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    QtKey(list, VK_UP);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    // The arrow key produced one LVN_KEYDOWN.
    EXPECT_EQ(parent.count(LVN_KEYDOWN), 1u);
    // Index -1 applies the state change to every item, here clearing all selections.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
}

TEST_F(ListView, MultipleSelectionByCtrlShiftAndAClickBesideTheRows)
{
    Make(LVS_SHOWSELALWAYS);
    // Sends a raw press and release with the modifier flags in wParam, at the centre of column 1
    // of the row; -1 uses (30, 250), below all four rows.
    auto press = [&](int nRow, UINT nFlags) {
        CPoint pt(30, 250);  // beside the rows
        if (nRow >= 0) {
            CRect rc;
            list.GetSubItemRect(nRow, 1, LVIR_BOUNDS, rc);
            pt = rc.CenterPoint();
        }
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nFlags, MAKELPARAM(pt.x, pt.y));
        list.SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y));
        return pt;
    };
    // Collects the selected rows in ascending order by following LVNI_SELECTED from -1.
    auto selected = [&] {
        std::vector<int> rows;
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
            rows.push_back(i);
        return rows;
    };
    CPoint pt = press(1, 0);
    EXPECT_EQ(parent.lastClick.iItem, 1);
    EXPECT_EQ(parent.lastClick.iSubItem, 1);
    // ptAction is in list client coordinates, the same point that was pressed.
    EXPECT_EQ(CPoint(parent.lastClick.ptAction), pt);
    press(3, MK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
    press(1, MK_CONTROL);
    EXPECT_EQ(selected(), std::vector<int>{3}) << "Ctrl toggles";
    // The Ctrl-click that deselected row 1 still left the focus on it, which is the row Shift
    // extends from next.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
    press(2, MK_SHIFT);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2})) << "Shift takes the rows from the focused one";
    press(-1, 0);
    EXPECT_EQ(parent.lastClick.iItem, -1);
    EXPECT_TRUE(selected().empty()) << "a click beside the rows clears them";

    // With LVS_SHOWSELALWAYS, the selected row is painted in the highlight colour after the focus
    // moves to the parent; the pixel is taken 2 pixels inside the label.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    parent.SetFocus();
    list.UpdateWindow();
    ASSERT_NE(::GetFocus(), list.m_hWnd);
    CRect rc;
    list.GetSubItemRect(2, 0, LVIR_LABEL, rc);
    CClientDC dc(&list);
    EXPECT_EQ(dc.GetPixel(rc.left + 2, rc.top + 2), ::GetSysColor(COLOR_HIGHLIGHT)) << "shown without the focus";
}

TEST_F(ListView, CustomDrawColoursEachSubItem)
{
    Make(LVS_SINGLESEL);
    // Set before repainting, because OnNotify handles custom draw only while nRedRow is 0 or more.
    parent.nRedRow = 2;
    parent.nRedColumn = 1;
    list.Invalidate();
    list.UpdateWindow();
    EXPECT_EQ(parent.stages.front(), CDDS_PREPAINT);
    // 4 rows give 4 item prepaints, and 3 columns per row give 12 sub-item stages.
    EXPECT_EQ(std::count(parent.stages.begin(), parent.stages.end(), CDDS_ITEMPREPAINT), 4);
    EXPECT_EQ(std::count(parent.stages.begin(), parent.stages.end(), CDDS_ITEMPREPAINT | CDDS_SUBITEM), 12);
    CClientDC dc(&list);
    CRect red, plain;
    list.GetSubItemRect(2, 1, LVIR_LABEL, red);
    list.GetSubItemRect(2, 2, LVIR_LABEL, plain);
    // The chosen cell shows the blue background, while its neighbour keeps the list's own text
    // background.
    EXPECT_EQ(dc.GetPixel(red.left + 2, red.top + 2), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(plain.left + 2, plain.top + 2), list.GetTextBkColor());
}

TEST_F(ListView, HeaderLayoutSetsWhereTheRowsStart)
{
    Make(0);
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    // The header gets 300x200 to lay itself out in; Layout writes its position into pos and moves
    // avail.top down by the header's height.
    RECT avail{0, 0, 300, 200};
    WINDOWPOS pos{};
    HDLAYOUT layout{&avail, &pos};
    ASSERT_TRUE(pHeader->Layout(&layout));
    int cy = pos.cy;
    EXPECT_EQ(cy, HeaderHeight());
    EXPECT_EQ(avail.top, cy);
    EXPECT_EQ(pos.cx, 300);
    CRect item;
    ASSERT_TRUE(pHeader->GetItemRect(2, &item));
    // Column 2 spans x 140-240 over the whole header height.
    EXPECT_EQ(item, CRect(140, 0, 240, cy));

    EXPECT_EQ(list.GetHeaderCtrl(), pHeader) << "one wrapper while nothing is attached";
    CTallHeader tall;
    ASSERT_TRUE(tall.SubclassWindow(pHeader->m_hWnd));
    EXPECT_EQ(list.GetHeaderCtrl(), &tall) << "the attached header itself";
    // Resizing the list makes it lay out its header again, now through CTallHeader::OnLayout.
    list.SetWindowPos(nullptr, 0, 0, 300, 190, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(HeaderHeight(), cy * 3 / 2);
    CRect rc;
    list.GetSubItemRect(0, 0, LVIR_BOUNDS, rc);
    EXPECT_EQ(rc.top, cy * 3 / 2) << "the first row below the taller header";
    // Detached, the header window has no object; the next GetHeaderCtrl call hands back a wrapper
    // that 'other' then attaches to.
    tall.Detach();
    CWnd other;
    ASSERT_TRUE(other.Attach(list.GetHeaderCtrl()->m_hWnd));
    EXPECT_EQ(list.GetHeaderCtrl(), nullptr) << "another kind of object is no header";
    other.Detach();
}

TEST_F(ListView, DividerDragsAskTheParentFirst)
{
    Make(0);
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    // Halfway down the header, inside its item rows.
    int y = HeaderHeight() / 2;
    parent.refuseTrack = 1;
    // x 60 is the divider between columns 0 and 1; with refuseTrack set, the parent's answer stops
    // the drag.
    pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, y));
    pHeader->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, y));
    pHeader->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(90, y));
    EXPECT_EQ(parent.count(HDN_BEGINTRACKA), 1u);
    EXPECT_EQ(list.GetColumnWidth(0), 60) << "refused";

    parent.refuseTrack = 0;
    // The second drag, through Qt, starts 1 pixel right of the divider and moves 30 pixels, so
    // column 0 becomes 90 wide and one track ends.
    QtMousePress(*pHeader, CPoint(61, y));
    QtMouseMove(*pHeader, CPoint(91, y));
    QtMouseRelease(*pHeader, CPoint(91, y));
    EXPECT_EQ(parent.count(HDN_BEGINTRACKA), 2u);
    EXPECT_EQ(list.GetColumnWidth(0), 90);
    EXPECT_EQ(parent.count(HDN_ENDTRACKA), 1u);
    CRect rc;
    list.GetSubItemRect(0, 1, LVIR_LABEL, rc);
    // Column 1 now starts where the widened column 0 ends.
    EXPECT_EQ(rc.left, 90);
}

} // namespace
