// What the list controls do alike: the list box and the list view move
// their selection by the same keys and mark their focus the same way; the
// list box and the combo box sort and find their texts the same way.

#include "GuiTestSupport.h"

#include "platform/gui/Controls.h"
#include "platform/gui/ListView.h"

#include <string>
#include <vector>

namespace {

constexpr int ITEMS = 10;
constexpr int ROW = 20;

class CRowsParent : public CTestHost {
public:
    int nSelChanges = 0;
    std::vector<UINT> told;  // WM_COMMAND codes and WM_NOTIFY codes, in order

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == LBN_SELCHANGE)
            ++nSelChanges;
        told.push_back(HIWORD(wParam));
        return CTestHost::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        told.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        return CTestHost::OnNotify(wParam, lParam, pResult);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MEASUREITEM) {
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = ROW;
            return TRUE;
        }
        if (message == WM_DRAWITEM)
            return TRUE;
        return CTestHost::WindowProc(message, wParam, lParam);
    }
};

class ListControls : public HostedGuiTest<CRowsParent, 300, 300> {};

// From a start row, a key, and where the selection lands; page keys move by
// the rows the list shows (page), clamped to the ends.
struct KeyCase {
    int nStart;
    UINT vk;
    int (*expected)(int page);
};

const KeyCase kKeyCases[] = {
    {3, VK_UP, [](int) { return 2; }},
    {0, VK_UP, [](int) { return 0; }},
    {3, VK_DOWN, [](int) { return 4; }},
    {ITEMS - 1, VK_DOWN, [](int) { return ITEMS - 1; }},
    {7, VK_PRIOR, [](int page) { return 7 - page; }},
    {3, VK_PRIOR, [](int) { return 0; }},
    {3, VK_NEXT, [](int page) { return 3 + page; }},
    {7, VK_NEXT, [](int) { return ITEMS - 1; }},
    {5, VK_HOME, [](int) { return 0; }},
    {5, VK_END, [](int) { return ITEMS - 1; }},
    {5, 'A', [](int) { return 5; }},
};

std::string Describe(const KeyCase& c)
{
    return "from " + std::to_string(c.nStart) + " key " + std::to_string(c.vk);
}

TEST_F(ListControls, ListBoxMovesItsSelectionAndTellsOnlyOfAMove)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(0, 0, 100, 5 * ROW), &parent, 30));
    for (int i = 0; i < ITEMS; ++i)
        list.AddString(std::to_string(i).c_str());
    const int page = 5;
    std::vector<KeyCase> cases(std::begin(kKeyCases), std::end(kKeyCases));
    // With nothing selected the keys count from before the first row.
    cases.push_back({-1, VK_UP, [](int) { return 0; }});
    cases.push_back({-1, VK_DOWN, [](int) { return 0; }});
    cases.push_back({-1, VK_NEXT, [](int p) { return p - 1; }});
    for (const KeyCase& c : cases) {
        list.SetCurSel(c.nStart);
        parent.nSelChanges = 0;
        list.SendMessage(WM_KEYDOWN, c.vk, 1);
        const int nExpected = c.expected(page);
        EXPECT_EQ(list.GetCurSel(), nExpected) << Describe(c);
        EXPECT_EQ(parent.nSelChanges, nExpected != c.nStart ? 1 : 0) << Describe(c);
        EXPECT_LE(list.GetTopIndex(), nExpected) << "the selection is in view, " << Describe(c);
        EXPECT_GT(list.GetTopIndex() + page, nExpected) << "the selection is in view, " << Describe(c);
    }
}

TEST_F(ListControls, ListViewMovesItsSelectionFromTheFocusedRow)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED,
                            CRect(0, 0, 200, 140), &parent, 40));
    list.InsertColumn(0, "Out", LVCFMT_LEFT, 100);
    for (int i = 0; i < ITEMS; ++i)
        list.InsertItem(i, std::to_string(i).c_str());
    const int page = list.GetCountPerPage();
    ASSERT_GE(page, 4) << "the table's page moves stay inside the list";
    ASSERT_LE(page, 6);
    for (const KeyCase& c : kKeyCases) {
        list.SetItemState(-1, 0, LVIS_SELECTED);
        list.SetItemState(c.nStart, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SendMessage(WM_KEYDOWN, c.vk, 1);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), c.expected(page)) << Describe(c);
        EXPECT_EQ(list.GetSelectedCount(), 1u) << Describe(c);
    }
}

// A list takes arrows and characters from the dialog, repaints to show or
// hide its focus mark and tells its parent, each kind in its own words.
TEST_F(ListControls, ListsMarkTheFocusAndTellTheParent)
{
    CListBox box;
    CListCtrl view;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, 30));
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 120, 200, 220), &parent, 40));
    box.AddString("a");
    view.InsertColumn(0, "Out", LVCFMT_LEFT, 100);
    view.InsertItem(0, "a");
    struct ListCase {
        CWnd* pList;
        UINT nSetFocus;
        UINT nKillFocus;
    };
    for (const ListCase& c : {ListCase{&box, static_cast<UINT>(LBN_SETFOCUS), static_cast<UINT>(LBN_KILLFOCUS)},
                              ListCase{&view, static_cast<UINT>(NM_SETFOCUS), static_cast<UINT>(NM_KILLFOCUS)}}) {
        EXPECT_EQ(c.pList->SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS));
        for (UINT message : {WM_SETFOCUS, WM_KILLFOCUS}) {
            c.pList->UpdateWindow();
            parent.told.clear();
            c.pList->SendMessage(message);
            EXPECT_EQ(parent.told, std::vector<UINT>{message == WM_SETFOCUS ? c.nSetFocus : c.nKillFocus});
            EXPECT_TRUE(c.pList->GetUpdateRect(nullptr)) << "the focus mark is repainted";
        }
    }
}

// Sorted adds go after every text that does not sort after them (ignoring
// case); a search for a prefix starts after the given item and wraps round.
TEST_F(ListControls, ListBoxAndComboSortAndFindTextsAlike)
{
    CListBox box;
    CComboBox combo;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_SORT, CRect(0, 0, 100, 100), &parent, 30));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 120, 100, 220), &parent, 31));
    // The same messages by each control's own names.
    struct Kind {
        const char* name;
        CWnd* pList;
        UINT nAdd, nGetText, nFind;
    };
    const Kind kinds[] = {
        {"list box", &box, LB_ADDSTRING, LB_GETTEXT, LB_FINDSTRING},
        {"combo box", &combo, CB_ADDSTRING, CB_GETLBTEXT, CB_FINDSTRING},
    };
    struct Add {
        const char* text;
        int nAt;
    };
    const Add adds[] = {{"beta", 0}, {"Alpha", 0}, {"gamma", 2}, {"Beta", 2}, {"alpha2", 1}};
    const char* sorted[] = {"Alpha", "alpha2", "beta", "Beta", "gamma"};
    struct Find {
        int nAfter;
        const char* prefix;
        int nFound;
    };
    const Find finds[] = {
        {-1, "BET", 2}, {2, "bet", 3}, {3, "bet", 2},  // wraps round to the first match
        {-1, "alpha", 0}, {0, "ALPHA", 1}, {-5, "g", 4}, {4, "g", 4}, {-1, "x", -1}, {-1, "", 0},
    };
    for (const Kind& kind : kinds) {
        auto send = [&](UINT message, WPARAM wParam, const char* text) {
            return static_cast<int>(kind.pList->SendMessage(message, wParam, reinterpret_cast<LPARAM>(text)));
        };
        for (const Add& add : adds)
            EXPECT_EQ(send(kind.nAdd, 0, add.text), add.nAt) << kind.name << " adds " << add.text;
        for (int i = 0; i < 5; ++i) {
            char buf[16] = "";
            send(kind.nGetText, static_cast<WPARAM>(i), buf);
            EXPECT_STREQ(buf, sorted[i]) << kind.name << " item " << i;
        }
        for (const Find& find : finds)
            EXPECT_EQ(send(kind.nFind, static_cast<WPARAM>(find.nAfter), find.prefix), find.nFound)
                << kind.name << " finds " << find.prefix << " after " << find.nAfter;
    }
}

} // namespace
