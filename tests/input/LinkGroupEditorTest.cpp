// The link-group editor on a page of eight strips whose link keys stand in
// for the output page's: both worked examples end to end (the lists, the
// questions, the keys written and the post), join buttons by the groups
// present, Yes/No/Cancel, a second join undoing the first, undo, and
// selections only by click.

#include "InputTestKit.h"
#include "QtInput.h"

#include "input/InputResources.h"
#include "output/Link_Dlg.h"
#include "output/OutputDlg.h"
#include "output/OutputPageIds.h"
#include "pages/StripResources.h"

#include <QTimer>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Runs the link-group editor against eight real strips whose m_nLinkKey values serve as the page's
// keys, with message-box answers scripted and posts to the page recorded.
class LinkGroupEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        // A question nobody answered is answered No.
        m_app.m_nAnswer = IDNO;
        RegisterStripResources();
        RegisterInputResources();
        // The editor's own template and pictures, which the output page's
        // resources bring: no other test need have run first.
        RegisterLinkGroupEditor();
        // Each strip points back at the strips page and knows its output index, which the editor
        // reads through m_pStrip.
        m_page.CreateAt(0, 0, 20, 20);
        for (int i = 0; i < NUM_OUTPUTS; ++i) {
            m_strips.m_strip[i].m_pPage = &m_strips;
            m_strips.m_strip[i].m_nOutput = i;
        }
    }
    void TearDown() override { Pump(); }

    // Keys as the page holds them before the editor opens.
    void SetKeys(std::vector<int> keys)
    {
        // Reads keys[0..NUM_OUTPUTS-1]; the vector must hold at least that many entries.
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            m_strips.m_strip[i].m_nLinkKey = keys[static_cast<size_t>(i)];
    }
    std::vector<int> Keys() const
    {
        std::vector<int> keys;
        for (const auto& s : m_strips.m_strip)
            keys.push_back(s.m_nLinkKey);
        return keys;
    }
    // Runs the editor for output o; act drives it and ends it.
    void Run(int o, bool bNew, const std::function<void(CLink_Dlg&)>& act)
    {
        CLink_Dlg dlg;
        dlg.m_pStrip = &m_strips.m_strip[o];
        dlg.m_pNotifyWnd = &m_page;
        dlg.m_nChannel = o;
        dlg.m_bNewGroup = bNew;
        dlg.m_bJoinGroup = !bNew;
        dlg.m_nMemberMask = bNew ? m_strips.m_strip[o].m_nLinkKey : 0;
        RunModal(dlg, [&] { act(dlg); });
        Pump();
    }
    // Column 0 holds the number (the running row number in the operable list, the group number in
    // the members list) and column 1 holds the channel name.
    static Rows RowsOf(CListCtrl& list)
    {
        Rows rows;
        for (int r = 0; r < list.GetItemCount(); ++r)
            rows.emplace_back(std::string(list.GetItemText(r, 0)), std::string(list.GetItemText(r, 1)));
        return rows;
    }
    // Clicks the middle of the name cell, the way a user picks a row.
    static void ClickRow(CListCtrl& list, int nRow)
    {
        CRect rc;
        list.GetSubItemRect(nRow, 1, LVIR_BOUNDS, rc);
        QtClick(list, rc.CenterPoint());
    }
    static void Press(CWnd& button) { QtClick(button, CPoint(5, 5)); }
    static void Ok(CLink_Dlg& dlg) { Press(dlg.m_btnOK); }
    std::vector<RecordedMsg> Posts() { return m_page.Take(UM_LINK_GROUP_EDITED); }
    static bool Visible(CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }

    CMessageBoxRecorder m_app;
    COutputDlg m_strips;
    CRecordingParent m_page;
};

// Outputs 1 and 2 linked, outputs 5, 6 and 7 linked, the others alone with
// keys no one else holds (the page's first keys).
const std::vector<int> EXAMPLE_KEYS = {1, 1, 4, 8, 2, 2, 2, 128};

TEST_F(LinkGroupEditorTest, NewGroupOnALinkedStripAsksAboutPartnersAndWritesOneFreeKey)
{
    const struct {
        int nAnswer;
        Rows members;
        std::vector<int> keys;
    } cases[] = {
        {IDYES,
         {{"1", "Channel1"}, {"1", "Channel2"}, {"1", "Channel5"}, {"1", "Channel6"}, {"1", "Channel7"}},
         {1, 1, 4, 8, 1, 1, 1, 128}},
        {IDNO, {{"1", "Channel1"}, {"1", "Channel2"}, {"1", "Channel5"}}, {1, 1, 4, 8, 1, 2, 2, 128}},
    };
    for (const auto& c : cases) {
        SetKeys(EXAMPLE_KEYS);
        m_app.Clear();
        m_app.m_answers = {c.nAnswer};
        Run(0, true, [&](CLink_Dlg& dlg) {
            // Strip 0 sees its own group as members and the other six channels as operable,
            // numbered 1..6.
            EXPECT_EQ(RowsOf(dlg.m_listMembers), (Rows{{"1", "Channel1"}, {"1", "Channel2"}}));
            EXPECT_EQ(RowsOf(dlg.m_listOperable), (Rows{{"1", "Channel3"}, {"2", "Channel4"}, {"3", "Channel5"},
                                                       {"4", "Channel6"}, {"5", "Channel7"}, {"6", "Channel8"}}));
            EXPECT_TRUE(Visible(dlg.m_btnAdd));
            EXPECT_FALSE(Visible(dlg.m_btnJoin[0]));
            // Row 2 is Channel5, which shares key 2 with Channel6 and Channel7, so the add asks
            // about them. Yes brings all three in and No only Channel5. The operable list shrinks
            // to 8 - members rows and is renumbered from 1.
            ClickRow(dlg.m_listOperable, 2);
            Press(dlg.m_btnAdd);
            EXPECT_EQ(RowsOf(dlg.m_listMembers), c.members);
            const size_t nLeft = 8 - c.members.size();
            EXPECT_EQ(static_cast<size_t>(dlg.m_listOperable.GetItemCount()), nLeft);
            EXPECT_EQ(dlg.m_listOperable.GetItemText(static_cast<int>(nLeft) - 1, 0),
                      std::to_string(nLeft).c_str()) << "renumbered after an add";
            Ok(dlg);
        });
        ASSERT_EQ(m_app.m_boxes.size(), 1u);
        EXPECT_EQ(m_app.m_boxes[0], "Channel5 with channel6 channel7 joint debugging, whether to add unselected "
                                    "joint debugging item?");
        EXPECT_EQ(m_app.m_types[0], static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(m_app.m_codes[0], 0u);
        // The added channels take strip 0's key 1. With No, Channel6 and Channel7 keep key 2.
        EXPECT_EQ(Keys(), c.keys) << "answer " << c.nAnswer;
        const auto posts = Posts();
        ASSERT_EQ(posts.size(), 1u);
        // A new group posts wParam 0 and lParam -1.
        EXPECT_EQ(posts[0].wParam, 0u);
        EXPECT_EQ(posts[0].lParam, -1);
    }
}

TEST_F(LinkGroupEditorTest, NewGroupKeepsItsOwnKeyOrTakesTheLowestFree)
{
    const struct {
        std::vector<int> before;
        int nStrip;
        int nClickRow;  // -1: no add
        std::vector<int> after;
    } cases[] = {
        // Output 3's group {4, 7} takes Channel8: the key only it holds stays.
        {{1, 1, 4, 2, 5, 6, 2, 128}, 3, 5, {1, 1, 4, 2, 5, 6, 2, 2}},
        // A key outside 1..10 gives way to the lowest key nobody else holds.
        {{1, 1, 4, 8, 2, 2, 2, 128}, 7, 2, {1, 1, 3, 8, 2, 2, 2, 3}},
        {{0, 0, 0, 0, 0, 0, 0, 0}, 2, -1, {0, 0, 1, 0, 0, 0, 0, 0}},
        // Channel1 joins without its partner (No): Channel2 keeps key 3.
        {{3, 3, 1, 2, 5, 6, 7, 8}, 2, 0, {1, 3, 1, 2, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        SetKeys(c.before);
        Run(c.nStrip, true, [&](CLink_Dlg& dlg) {
            if (c.nClickRow >= 0) {
                ClickRow(dlg.m_listOperable, c.nClickRow);
                Press(dlg.m_btnAdd);
            }
            Ok(dlg);
        });
        EXPECT_EQ(Keys(), c.after) << "strip " << c.nStrip;
        EXPECT_EQ(Posts().size(), 1u);
    }
}

TEST_F(LinkGroupEditorTest, JoinTakesTheGroupsKeyAndPostsItsFirstMember)
{
    SetKeys(EXAMPLE_KEYS);
    Run(2, false, [&](CLink_Dlg& dlg) {
        // Joining, the operable list holds the strip's own group, here Channel3 alone. The members
        // list shows every existing group, numbered by order of first member: key 1 is group 1 and
        // key 2 is group 2.
        EXPECT_EQ(RowsOf(dlg.m_listOperable), (Rows{{"1", "Channel3"}}));
        EXPECT_EQ(RowsOf(dlg.m_listMembers), (Rows{{"1", "Channel1"}, {"1", "Channel2"}, {"2", "Channel5"},
                                                  {"2", "Channel6"}, {"2", "Channel7"}}));
        EXPECT_FALSE(Visible(dlg.m_btnAdd));
        // Only two groups exist, so only the first two join buttons show.
        const bool visible[LINK_GROUPS] = {true, true, false, false, false};
        for (int k = 0; k < LINK_GROUPS; ++k)
            EXPECT_EQ(Visible(dlg.m_btnJoin[k]), visible[k]) << "group " << k + 1;
        ClickRow(dlg.m_listOperable, 0);
        // Channel3 has no partners, so the join to group 2 asks nothing, and the strip takes that
        // group's key 2.
        Press(dlg.m_btnJoin[1]);
        EXPECT_EQ(dlg.m_listOperable.GetItemCount(), 0);
        EXPECT_EQ(RowsOf(dlg.m_listMembers), (Rows{{"1", "Channel1"}, {"1", "Channel2"}, {"2", "Channel3"},
                                                  {"2", "Channel5"}, {"2", "Channel6"}, {"2", "Channel7"}}));
        Ok(dlg);
    });
    EXPECT_TRUE(m_app.m_boxes.empty());
    EXPECT_EQ(Keys(), (std::vector<int>{1, 1, 2, 8, 2, 2, 2, 128}));
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    // wParam 4 is Channel5's index, the first member of the joined group; lParam 2 is the joining
    // strip's output.
    EXPECT_EQ(posts[0].wParam, 4u);
    EXPECT_EQ(posts[0].lParam, 2);
}

TEST_F(LinkGroupEditorTest, JoinButtonsOnlyForGroupsOutsideTheStrips)
{
    // Groups 1 {1, 2}, 2 {3, 4} (the strip's) and 3 {6, 7}.
    SetKeys({5, 5, 3, 3, 9, 7, 7, 10});
    Run(2, false, [&](CLink_Dlg& dlg) {
        const bool visible[LINK_GROUPS] = {true, false, true, false, false};
        for (int k = 0; k < LINK_GROUPS; ++k)
            EXPECT_EQ(Visible(dlg.m_btnJoin[k]), visible[k]) << "group " << k + 1;
        EXPECT_EQ(RowsOf(dlg.m_listOperable), (Rows{{"1", "Channel3"}, {"2", "Channel4"}}));
        // Cancel ends the editor without writing keys or posting.
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(Keys(), (std::vector<int>{5, 5, 3, 3, 9, 7, 7, 10})) << "Esc writes nothing";
    EXPECT_TRUE(Posts().empty());

    // With every key distinct there are no groups, no members and no join buttons, and OK with no
    // group chosen changes nothing.
    SetKeys({1, 2, 4, 8, 16, 32, 64, 128});
    Run(5, false, [&](CLink_Dlg& dlg) {
        EXPECT_EQ(dlg.m_listMembers.GetItemCount(), 0);
        for (CBitButton& b : dlg.m_btnJoin)
            EXPECT_FALSE(Visible(b));
        Ok(dlg);
    });
    EXPECT_EQ(Keys(), (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 128}));
    EXPECT_TRUE(Posts().empty()) << "no group chosen: nothing written or posted";
}

TEST_F(LinkGroupEditorTest, JoinPartnerQuestionYesNoCancel)
{
    const struct {
        int nAnswer;
        size_t nMoved;
        std::vector<int> keys;
        bool bPosted;
    } cases[] = {
        {IDYES, 2, {6, 6, 3, 4, 6, 6, 7, 8}, true},
        {IDNO, 1, {6, 1, 3, 4, 6, 6, 7, 8}, true},
        {IDCANCEL, 0, {1, 1, 3, 4, 6, 6, 7, 8}, false},
    };
    for (const auto& c : cases) {
        SetKeys({1, 1, 3, 4, 6, 6, 7, 8});
        m_app.Clear();
        m_app.m_answers = {c.nAnswer};
        Run(0, false, [&](CLink_Dlg& dlg) {
            ClickRow(dlg.m_listOperable, 0);
            Press(dlg.m_btnJoin[1]);
            EXPECT_EQ(static_cast<size_t>(dlg.m_listOperable.GetItemCount()), 2 - c.nMoved);
            // After Cancel the chosen group is cleared, which is why OK then writes nothing.
            EXPECT_EQ(dlg.m_strJoinGroup, c.nAnswer == IDCANCEL ? "" : "2") << "Cancel forgets the group";
            Ok(dlg);
        });
        ASSERT_EQ(m_app.m_boxes.size(), 1u);
        EXPECT_EQ(m_app.m_types[0], static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_EQ(Keys(), c.keys) << c.nAnswer;
        const auto posts = Posts();
        ASSERT_EQ(posts.size(), c.bPosted ? 1u : 0u) << c.nAnswer;
        if (c.bPosted) {
            // wParam 4 is Channel5, the joined group's first member; lParam 0 is strip 0.
            EXPECT_EQ(posts[0].wParam, 4u);
            EXPECT_EQ(posts[0].lParam, 0);
        }
    }
}

TEST_F(LinkGroupEditorTest, ASecondJoinFirstUndoesTheFirst)
{
    // The strip's group {1, 2}; group 2 {4, 5}, group 3 {6, 7}.
    SetKeys({1, 1, 3, 5, 5, 6, 6, 8});
    // Both partner questions are answered No, so each join moves only the clicked channel.
    m_app.m_answers = {IDNO, IDNO};
    Run(0, false, [&](CLink_Dlg& dlg) {
        ClickRow(dlg.m_listOperable, 0);  // Channel1
        Press(dlg.m_btnJoin[1]);
        // Unlike an add, a join leaves the remaining rows' numbers as they were.
        EXPECT_EQ(RowsOf(dlg.m_listOperable), (Rows{{"2", "Channel2"}})) << "a join keeps the numbers";
        ClickRow(dlg.m_listOperable, 0);  // Channel2
        // The second join first puts Channel1 back into the operable list, then moves Channel2
        // into group 3.
        Press(dlg.m_btnJoin[2]);
        EXPECT_EQ(RowsOf(dlg.m_listOperable), (Rows{{"1", "Channel1"}}));
        EXPECT_EQ(RowsOf(dlg.m_listMembers), (Rows{{"2", "Channel4"}, {"2", "Channel5"}, {"3", "Channel2"},
                                                  {"3", "Channel6"}, {"3", "Channel7"}}));
        Ok(dlg);
    });
    // Only Channel2's key changes, to group 3's key 6; Channel1 keeps 1. wParam 5 is Channel6,
    // group 3's first member.
    EXPECT_EQ(Keys(), (std::vector<int>{1, 6, 3, 5, 5, 6, 6, 8}));
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].wParam, 5u);
    EXPECT_EQ(posts[0].lParam, 0);
}

TEST_F(LinkGroupEditorTest, UndoShowsTheListsOfTheStart)
{
    SetKeys(EXAMPLE_KEYS);
    m_app.m_answers = {IDYES};
    Run(0, true, [&](CLink_Dlg& dlg) {
        const Rows operable = RowsOf(dlg.m_listOperable), members = RowsOf(dlg.m_listMembers);
        ClickRow(dlg.m_listOperable, 2);
        Press(dlg.m_btnAdd);
        ASSERT_NE(RowsOf(dlg.m_listMembers), members);
        // Undo restores both lists as the dialog opened. OK then writes the original members, so
        // the keys match EXAMPLE_KEYS again.
        Press(dlg.m_btnUndo);
        EXPECT_EQ(RowsOf(dlg.m_listOperable), operable);
        EXPECT_EQ(RowsOf(dlg.m_listMembers), members);
        Ok(dlg);
    });
    EXPECT_EQ(Keys(), EXAMPLE_KEYS) << "the group rewritten as it stood";
}

TEST_F(LinkGroupEditorTest, OnlyAClickedSelectionMoves)
{
    SetKeys({1, 2, 4, 8, 16, 32, 64, 128});
    Run(0, true, [&](CLink_Dlg& dlg) {
        // Strip 0's operable list starts at Channel2. The down arrow moves the list's own
        // selection to row 1, but the add still takes the clicked row.
        ClickRow(dlg.m_listOperable, 0);  // Channel2
        QtKey(dlg.m_listOperable, VK_DOWN);
        ASSERT_EQ(dlg.m_listOperable.GetNextItem(-1, LVNI_SELECTED), 1) << "the arrow moved the list's selection";
        Press(dlg.m_btnAdd);
        EXPECT_EQ(RowsOf(dlg.m_listMembers), (Rows{{"1", "Channel1"}, {"1", "Channel2"}}));

        // A click beside the rows clears the flags: the add does nothing.
        ClickRow(dlg.m_listOperable, 0);
        // (20, 150) lies below the last row, so the click clears the clicked flags and the next
        // add moves nothing.
        QtClick(dlg.m_listOperable, CPoint(20, 150));
        Press(dlg.m_btnAdd);
        EXPECT_EQ(dlg.m_listMembers.GetItemCount(), 2);
        Ok(dlg);
    });
    // Channel2 joined strip 0's key, and Channel3 stayed outside.
    EXPECT_EQ(Keys()[0], Keys()[1]);
    EXPECT_NE(Keys()[0], Keys()[2]);
}

TEST_F(LinkGroupEditorTest, TextsByLanguageAndPictures)
{
    const struct {
        int nLanguage;
        const char* caption;
        const char* groupTitle;
        const char* name;
        const char* question;
    } cases[] = {
        {0, "Joint Debug Settings", "Link set", "Channel1", "Channel5 with channel6 channel7 joint"},
        {1, "联调设置", "联调组", "通道1", "通道5与通道6 通道7 联调，是否添加未选中的联调项？"},
        {2, "Joint Debug Settings", "Link set", "Channel1", "Channel5 with channel6 channel7 joint"},
    };
    for (const auto& c : cases) {
        g_nLanguage = c.nLanguage;
        SetKeys(EXAMPLE_KEYS);
        m_app.Clear();
        // Strip 0 opens a new-group editor and adds Channel5, which raises the one partner
        // question checked below. Strip 2 opens a join editor; both are cancelled after their
        // pictures are saved.
        for (bool bNew : {true, false})
            Run(bNew ? 0 : 2, bNew, [&](CLink_Dlg& dlg) {
                EXPECT_EQ(TextOf(dlg), c.caption);
                char title[32] = "";
                LVCOLUMN col;
                col.mask = LVCF_TEXT;
                col.pszText = title;
                col.cchTextMax = sizeof title;
                dlg.m_listMembers.GetColumn(0, &col);
                EXPECT_STREQ(title, c.groupTitle);
                EXPECT_EQ(dlg.m_listMembers.GetItemText(0, 1), c.name);
                if (bNew) {
                    ClickRow(dlg.m_listOperable, 2);
                    Press(dlg.m_btnAdd);
                }
                const std::string name = std::string("link-group-") + (bNew ? "new-" : "join-");
                EXPECT_TRUE(SavePicture(dlg, name + std::to_string(c.nLanguage) + ".png"));
                dlg.SendMessage(WM_COMMAND, IDCANCEL);
            });
        ASSERT_EQ(m_app.m_boxes.size(), 1u);
        // rfind with position 0 checks that the question starts with the expected text.
        EXPECT_EQ(m_app.m_boxes[0].rfind(c.question, 0), 0u) << m_app.m_boxes[0];
    }
}

TEST_F(LinkGroupEditorTest, TheStripsMenuCommandsOpenTheEditor)
{
    ASSERT_EQ(g_pfnRunLinkEditor, &RunLinkEditor);
    SetKeys(EXAMPLE_KEYS);
    for (BOOL bNew : {TRUE, FALSE}) {
        bool bOpened = false;
        // The zero-delay timer fires inside the editor's modal loop. The dialog is found by
        // walking up from the focused window through its parents.
        QTimer::singleShot(0, [&] {
            // The open editor holds the focus.
            CLink_Dlg* pDlg = nullptr;
            for (CWnd* p = CWnd::GetFocus(); p && !pDlg; p = p->GetParent())
                pDlg = dynamic_cast<CLink_Dlg*>(p);
            ASSERT_NE(pDlg, nullptr);
            bOpened = true;
            EXPECT_EQ(pDlg->m_nChannel, 3);
            EXPECT_EQ(pDlg->m_bNewGroup, bNew);
            EXPECT_EQ(pDlg->m_bJoinGroup, !bNew);
            // For a new group the mask is strip 3's own key, 8 in EXAMPLE_KEYS.
            EXPECT_EQ(pDlg->m_nMemberMask, bNew ? 8 : 0);
            EXPECT_EQ(Visible(pDlg->m_btnAdd), bNew != FALSE);
            pDlg->SendMessage(WM_COMMAND, IDCANCEL);
        });
        g_pfnRunLinkEditor(m_strips.m_strip[3], bNew);
        // bOpened proves the timer ran while the editor was open, not after it closed.
        EXPECT_TRUE(bOpened);
    }
}

TEST(LinkGroupRecordTest, MembersWithinTheSlotsAndTheirNames)
{
    LinkGroupRecord g;
    // SetMember keeps slots 1 and 8 and ignores 10 and -1. BuildName lists only output slots, so
    // member 1 becomes "channel2 " and slot 8 adds no name.
    g.Clear();
    g.SetMember(1);
    g.SetMember(8);
    g.SetMember(10);
    g.SetMember(-1);
    EXPECT_EQ(g.GetMember(1), 1);
    EXPECT_EQ(g.GetMember(8), 1);
    EXPECT_EQ(g.GetMember(10), 0);
    EXPECT_TRUE(g.HasMember());
    EXPECT_EQ(g.BuildName(), "channel2 ");
    LinkGroupRecord slotsOnly;
    slotsOnly.SetMember(9);
    // A record whose only member is slot 9 reports no member, since slots 8 and 9 are no output.
    EXPECT_FALSE(slotsOnly.HasMember()) << "slots 8 and 9 are no output";
}

} // namespace
