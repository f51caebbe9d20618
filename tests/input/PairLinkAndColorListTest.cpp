// The pair-link questions keep the radio choice for their opener and name
// the pair asked about; the colour list keeps one colour per cell, moves
// later rows' colours up on a delete and refuses divider drags.

#include "InputTestKit.h"

#include "input/ColorListCtrl.h"
#include "input/PairLinkDlgs.h"
#include "platform/gui/SysInfo.h"

namespace {

// Tests run the two pair-link dialogs modally through RunModal, whose callback acts on the dialog
// while it is open, then read the result and the choice fields afterwards. The CCH_Link_Dlg cases
// check the texts that m_nPair selects, and the CAll_Link_Dlg cases check the texts per language.
// ColorListTest builds a five-row, three-column report list in a recording host and reads a cell's
// colour from a pixel just inside the cell's label rectangle.
class PairLinkTest : public InputPageFixture {};

std::string ItemText(CWnd& dlg, UINT nID)
{
    // Reads a child control's text by id into a std::string for comparison.
    CString s;
    dlg.GetDlgItemText(static_cast<int>(nID), s);
    return std::string(s);
}

TEST_F(PairLinkTest, OkUntouchedGivesChoiceZeroAndAClickedRadioItsIndex)
{
    // -1 leaves the radios untouched, which must give choice 0. 1 clicks the second radio, which
    // must give 1.
    for (int nClick : {-1, 1}) {
        CAll_Link_Dlg all;
        EXPECT_EQ(RunModal(all,
                           [&] {
                               if (nClick == 1)
                                   all.m_radioSecond.SendMessage(BM_CLICK);
                               all.SendMessage(WM_COMMAND, IDOK);
                           }),
                  IDOK);
        EXPECT_EQ(all.m_nCopyDirection, nClick == 1 ? 1 : 0);

        CCH_Link_Dlg ch;
        ch.m_nPair = 1;
        EXPECT_EQ(RunModal(ch,
                           [&] {
                               if (nClick == 1)
                                   ch.GetDlgItem(IDC_SECOND_CHANNEL)->SendMessage(BM_CLICK);
                               ch.SendMessage(WM_COMMAND, IDOK);
                           }),
                  IDOK);
        EXPECT_EQ(ch.m_nChoice, nClick == 1 ? 1 : 0);
    }
    // Cancel returns IDCANCEL even after a radio click.
    CCH_Link_Dlg cancelled;
    EXPECT_EQ(RunModal(cancelled,
                       [&] {
                           cancelled.GetDlgItem(IDC_SECOND_CHANNEL)->SendMessage(BM_CLICK);
                           cancelled.SendMessage(WM_COMMAND, IDCANCEL);
                       }),
              IDCANCEL);
}

TEST_F(PairLinkTest, PairTextsAndTemplateTextsOutsideThePairs)
{
    // Pairs 0 and 2 name channels 2n+1 and 2n+2, so pair 2 gives CH5 and CH6. Pair 3 and an unset
    // pair give empty radios and the "Link" caption. Trailing spaces are compared exactly.
    const struct {
        int nPair;
        const char* first;
        const char* second;
        const char* caption;
    } cases[] = {
        {0, "CH1 be applied?", "CH2 be applied? ", "Linking of CH1 and CH2 channel"},
        {2, "CH5 be applied? ", "CH6 be applied? ", "Linking of CH5 and CH6 channel"},
        {3, "", "", "Link"},
        {-1, "", "", "Link"},  // never set by an opener
    };
    for (const auto& c : cases) {
        CCH_Link_Dlg dlg;
        if (c.nPair != -1)
            dlg.m_nPair = c.nPair;
        // The checks run inside the callback, while the dialog is still open.
        RunModal(dlg, [&] {
            EXPECT_EQ(ItemText(dlg, IDC_FIRST_CHANNEL), c.first) << c.nPair;
            EXPECT_EQ(ItemText(dlg, IDC_SECOND_CHANNEL), c.second) << c.nPair;
            EXPECT_EQ(TextOf(dlg), c.caption) << c.nPair;
            dlg.SendMessage(WM_COMMAND, IDCANCEL);
        });
    }
}

TEST_F(PairLinkTest, CopyDirectionTextsByLanguage)
{
    // Language 2 expects the same texts as language 0.
    const struct {
        int nLanguage;
        const char* caption;
        const char* first;
        const char* ok;
    } cases[] = {
        {0, "Message!", "Copy from right to left ", "OK"},
        {1, "提示", "从左复制到右", "确定"},
        {2, "Message!", "Copy from right to left ", "OK"},
    };
    for (const auto& c : cases) {
        g_nLanguage = c.nLanguage;
        CAll_Link_Dlg dlg;
        RunModal(dlg, [&] {
            EXPECT_EQ(TextOf(dlg), c.caption);
            EXPECT_EQ(ItemText(dlg, IDC_COPY_RIGHT_TO_LEFT), c.first);
            EXPECT_EQ(ItemText(dlg, IDOK), c.ok);
            EXPECT_TRUE(SavePicture(dlg, "pair-link-lr-" + std::to_string(c.nLanguage) + ".png"));
            CCH_Link_Dlg ch;
            ch.m_nPair = 0;
            // The pair dialog is opened modally from inside the open copy dialog, so both pictures
            // are taken in the same run.
            RunModal(ch, [&] {
                EXPECT_TRUE(SavePicture(ch, "pair-link-ch-" + std::to_string(c.nLanguage) + ".png"));
                ch.SendMessage(WM_COMMAND, IDCANCEL);
            });
            dlg.SendMessage(WM_COMMAND, IDCANCEL);
        });
    }
}

class ColorListTest : public InputPageFixture {
protected:
    void SetUp() override
    {
        InputPageFixture::SetUp();
        // Host 320x200, list 300x180 with control id 40, three 80-wide columns and items "Row0" to
        // "Row4".
        m_host.CreateAt(0, 0, 320, 200);
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 180), &m_host, 40));
        for (int c = 0; c < 3; ++c)
            m_list.InsertColumn(c, "Col", LVCFMT_LEFT, 80);
        for (int r = 0; r < 5; ++r) {
            CString s;
            s.Format("Row%d", r);
            m_list.InsertItem(r, s);
        }
    }
    COLORREF Back(int nRow, int nCol)
    {
        CRect rc;
        m_list.GetSubItemRect(nRow, nCol, LVIR_LABEL, rc);
        // One pixel in from the label's top-left corner gives the cell's background without its
        // text.
        return PixelOf(m_list, rc.left + 1, rc.top + 1);
    }
    CRecordingParent m_host;
    CColorListCtrl m_list;
};

constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF GREEN = RGB(0, 255, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);

TEST_F(ColorListTest, TheLatestColourOfACellShowsOthersKeepTheSystemColours)
{
    // A second colour for the same cell replaces the first, so there is one entry and GREEN shows.
    m_list.SetItemColor(1, 2, BLUE, RED);
    m_list.SetItemColor(1, 2, BLUE, GREEN);
    EXPECT_EQ(m_list.m_colors.size(), 1u) << "one entry per cell";
    EXPECT_EQ(Back(1, 2), GREEN);
    EXPECT_EQ(Back(1, 1), ::GetSysColor(COLOR_WINDOW));
    // A row colour adds one entry per column, so 1 + 3 = 4 entries.
    m_list.SetRowColor(3, BLUE, RED);
    EXPECT_EQ(m_list.m_colors.size(), 4u) << "one per column";
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Back(3, c), RED) << c;
    m_list.ClearColors();
    EXPECT_EQ(Back(3, 0), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(ColorListTest, ColoursFollowTheirRowsOnADelete)
{
    // Entries sit at rows 2, 3 and 4. Deleting row 2 drops its entry and moves the others up to
    // rows 2 and 3, which leaves 2 entries.
    m_list.SetItemColor(2, 0, BLUE, RED);
    m_list.SetItemColor(3, 0, BLUE, GREEN);
    m_list.SetItemColor(4, 1, BLUE, BLUE);
    ASSERT_TRUE(m_list.DeleteItem(2));
    EXPECT_EQ(m_list.GetItemText(2, 0), "Row3");
    EXPECT_EQ(Back(2, 0), GREEN) << "the former row 3's colour moved up with it";
    EXPECT_EQ(Back(3, 1), BLUE);
    EXPECT_EQ(m_list.m_colors.size(), 2u);
    // Deleting the out-of-range row 9 fails and leaves the entries unchanged.
    EXPECT_FALSE(m_list.DeleteItem(9));
    EXPECT_EQ(m_list.m_colors.size(), 2u);
    m_list.DeleteAllItems();
    EXPECT_TRUE(m_list.m_colors.empty());
}

TEST_F(ColorListTest, HeaderDividerDragIsRefused)
{
    CHeaderCtrl* pHeader = m_list.GetHeaderCtrl();
    ASSERT_NE(pHeader, nullptr);
    CRect rc;
    pHeader->GetItemRect(0, &rc);
    const int y = rc.Height() / 2;
    // x 80 is the divider after column 0, which is 80 wide. It is dragged to 120, but the width
    // must stay 80.
    pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, y));
    pHeader->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, y));
    pHeader->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(120, y));
    EXPECT_EQ(m_list.GetColumnWidth(0), 80);
}

} // namespace
