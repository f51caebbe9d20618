// L/R pairs and speaker positions on the output page: a pair link moves
// the selection to the left output, hides the right strip behind its pair
// panel, takes both outputs out of their link groups and stores the pair and
// link bytes; unlinking gives the strip back with a normal phase. Position
// buttons select the output they stand for, with their ignore rules; the
// HPF slope list has no "OFF" for a tweeter.

#include "OutputPageFixture.h"

#include "controls/DropBtnList.h"
#include "controls/DropBtnWnd.h"
#include "link/LinkGlobals.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "output/OutputPageIds.h"

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

namespace {

class OutputPairsTest : public OutputPageFixture {
protected:
    // Output 2 in group 3 with output 6, as the strip's link button makes it.
    void PutTwoAndSixInGroupThree(int nKey = 3)
    {
        g_outputLinkKey[2] = g_outputLinkKey[6] = nKey;
        CLinkGroupBlock& t = g_linkGroups;
        t.m_bLinkGroupUsed[2] = 1;
        t.m_nLinkGroupCount[2] = 2;
        t.m_nLinkGroupMask[2] = (1 << 2) | (1 << 6);
        t.m_outputGroupRef[2].bLeft = t.m_outputGroupRef[6].bLeft = 1;
        t.m_bOutputEdited[2] = 1;
    }
    BYTE PairByte(int n) const { return g_liveRecord.outputs[n].limiter[LIMITER_PAIR_FLAG]; }
    BYTE KeyByte(int n) const { return g_liveRecord.outputs[n].limiter[LIMITER_LINK_KEY]; }
    void ClickPair(int nPair)
    {
        const UINT ids[] = {4702, 4700, 4701, 4703};
        Click(*m_page, ids[nPair]);
        Pump();
    }
    std::string Log()
    {
        std::string s;
        for (const std::string& c : m_view.m_log)
            s += (s.empty() ? "" : "; ") + c;
        return s;
    }
};

TEST_F(OutputPairsTest, LinkingAPairWhileItsRightOutputIsSelected)
{
    g_nSelectedOutput = 3;
    m_page->RefreshPage();
    Out(2).SetGain(420);
    PutTwoAndSixInGroupThree();
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        Out(i).SetLimiterDirty(0);
    m_view.Clear();

    ClickPair(1);
    EXPECT_EQ(g_nSelectedOutput, 2);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[2], 1);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[3], 1);
    EXPECT_FALSE(m_page->m_strip[3].IsWindowVisible());
    EXPECT_TRUE(m_page->m_pairPanel[1].IsWindowVisible());
    EXPECT_EQ(m_page->m_pairPanel[1].m_sliderLevel.GetValue(), 420);
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        EXPECT_EQ(m_page->m_strip[i].m_btnChannel.GetCheck() != 0, i == 2) << i;
    EXPECT_EQ(Log(), "CopyOutputSettingsForType 2 3") << "nothing goes to the unit without a link";
    // Only the left output was in a group: it leaves it, 6 stays alone.
    EXPECT_EQ(g_outputLinkKey[2], 0);
    EXPECT_EQ(g_outputLinkKey[6], 3);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[2], 1);
    EXPECT_EQ(g_linkGroups.m_bLinkGroupUsed[2], 1);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[2], 1 << 6);
    EXPECT_EQ(g_linkGroups.m_outputGroupRef[2].bLeft, 0);
    EXPECT_EQ(g_linkGroups.m_bOutputEdited[2], 0);
    for (int n : {2, 3}) {
        EXPECT_EQ(PairByte(n), 1) << n;
        EXPECT_EQ(KeyByte(n), 0) << n;
        EXPECT_TRUE(Out(n).GetLimiterDirty()) << n;
    }
    EXPECT_FALSE(Out(6).GetLimiterDirty());
    EXPECT_TRUE(m_page->m_btnPairLink[2].GetCheck()) << "button 4700 serves pair 2/3";
}

// While connected the left output is switched off on the unit around the
// copy, and its on state comes back.
TEST_F(OutputPairsTest, APairLinkSwitchesTheLeftOutputOffAroundTheCopyWhileConnected)
{
    g_bDeviceConnected = 1;
    Out(4).SetOn(1);
    m_view.Clear();
    ClickPair(2);
    EXPECT_EQ(Log(), "output 4 off; CopyOutputSettingsForType 4 5; output 4 on");
    for (const CFakeOutputView::Call& call : m_view.m_calls)
        EXPECT_TRUE(call.bLocked || call.text.rfind("CopyOutputSettingsForType", 0) == 0) << call.text;
    EXPECT_EQ(Out(4).GetOn(), 1);
}

// A key written by the link-group editor is a channel mask, not a group
// number: it never indexes the ten group tables, and it is cleared anyway.
TEST_F(OutputPairsTest, KeysOutsideTheGroupNumbersLeaveTheGroupTablesAlone)
{
    for (int nKey : {0x44, 11, -1}) {
        SCOPED_TRACE(nKey);
        PutTwoAndSixInGroupThree(nKey);
        const CLinkGroupBlock before = g_linkGroups;
        ClickPair(1);
        EXPECT_EQ(g_outputLinkKey[2], 0);
        EXPECT_EQ(0, std::memcmp(g_linkGroups.m_nLinkGroupCount, before.m_nLinkGroupCount,
                                 sizeof before.m_nLinkGroupCount));
        EXPECT_EQ(0, std::memcmp(g_linkGroups.m_nLinkGroupMask, before.m_nLinkGroupMask,
                                 sizeof before.m_nLinkGroupMask));
        EXPECT_EQ(0, std::memcmp(g_linkGroups.m_bLinkGroupUsed, before.m_bLinkGroupUsed,
                                 sizeof before.m_bLinkGroupUsed));
        ClickPair(1);
    }
}

TEST_F(OutputPairsTest, UnlinkingGivesTheStripBackWithANormalPhase)
{
    ClickPair(1);
    PutTwoAndSixInGroupThree();
    g_bLinkJoinOpen = 1;
    Out(3).SetPolarity(1);
    Out(3).SetGain(333);
    g_nSelectedOutput = 5;

    ClickPair(1);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[2], 0);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[3], 0);
    EXPECT_TRUE(m_page->m_strip[3].IsWindowVisible());
    EXPECT_FALSE(m_page->m_pairPanel[1].IsWindowVisible());
    EXPECT_EQ(Out(3).GetPolarity(), 0);
    EXPECT_EQ(Out(3).GetGain(), 333) << "the copied settings stay";
    EXPECT_EQ(g_nSelectedOutput, 2);
    EXPECT_EQ(g_outputLinkKey[2], 0);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[2], 1 << 6);
    EXPECT_EQ(g_bLinkJoinOpen, 0);
    EXPECT_EQ(PairByte(2), 0);
    EXPECT_EQ(PairByte(3), 0);
    EXPECT_FALSE(m_page->m_btnPairLink[2].GetCheck());
}

// The position buttons select the output they were shown for; a checked
// button ignores clicks by its own rule.
TEST_F(OutputPairsTest, PositionButtonsSelectTheirOutputWithTheirIgnoreRules)
{
    g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 1] = SPEAKER_TYPE_CENTER_WOOFER;
    g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 5] = SPEAKER_TYPE_SUBWOOFER;
    g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 6] = 1;  // front-left tweeter
    m_page->HideAllPositionButtons();
    for (int n : {1, 5, 6})
        m_page->ShowAssignedPosition(GetOutputSpeakerType(n), FALSE, n);
    EXPECT_TRUE(m_page->PositionButtonOfType(1)->IsWindowVisible());

    const struct {
        UINT nID;
        int nSelectedBefore;
        BOOL bChecked;
        int nSelectedAfter;
    } cases[] = {
        {POSITION_OF_TYPE[1], 0, FALSE, 6},
        {POSITION_OF_TYPE[1], 6, TRUE, 6},
        {POSITION_OF_TYPE[1], 2, TRUE, 6},
        {IDC_POSITION_SUBWOOFER, 0, FALSE, 5},
        {IDC_POSITION_SUBWOOFER, 0, TRUE, 0},
        {IDC_POSITION_CENTRE_WOOFER, 0, FALSE, 1},
        // Checked and standing for the last position click's output: ignored
        // even though the selection has moved.
        {IDC_POSITION_CENTRE_WOOFER, 3, TRUE, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nID) + " from " + std::to_string(c.nSelectedBefore));
        g_nSelectedOutput = c.nSelectedBefore;
        CBtnPng& button = *m_page->PositionButtonOfType(
            static_cast<int>(std::find(std::begin(POSITION_OF_TYPE), std::end(POSITION_OF_TYPE), c.nID) -
                             std::begin(POSITION_OF_TYPE)));
        button.SetCheck(c.bChecked);
        Click(*m_page, c.nID);
        EXPECT_EQ(g_nSelectedOutput, c.nSelectedAfter);
        if (c.nSelectedAfter != c.nSelectedBefore) {
            EXPECT_TRUE(button.GetCheck());
        }
    }

    // The buttons of an output's link-group members follow its check.
    g_outputLinkKey[1] = g_outputLinkKey[6] = 4;
    m_page->PositionButtonOfType(1)->SetCheck(FALSE);
    m_page->PositionButtonOfType(SPEAKER_TYPE_SUBWOOFER)->SetCheck(FALSE);
    m_page->CheckLinkedPositions(1);
    EXPECT_TRUE(m_page->PositionButtonOfType(1)->GetCheck());
    EXPECT_FALSE(m_page->PositionButtonOfType(SPEAKER_TYPE_SUBWOOFER)->GetCheck()) << "output 5 is in no group";
    m_page->UncheckLinkedPositions(1);
    EXPECT_FALSE(m_page->PositionButtonOfType(1)->GetCheck());

    m_page->HideAllPositionButtons();
    for (int t = 1; t <= SPEAKER_TYPE_SUBWOOFER; ++t)
        EXPECT_FALSE(m_page->PositionButtonOfType(t)->IsWindowVisible()) << t;
}

TEST_F(OutputPairsTest, TheSlopeListOffersOffOnlyBelowATweeter)
{
    const struct {
        int nType;
        int nLanguage;
        int nItems;
        const char* pszLast;
    } cases[] = {
        {13, 2, 7, "48dB/Oct"},
        {1, 1, 7, "48dB/Oct"},
        {0, 2, 8, "OFF"},
        {3, 1, 8, "关闭"},
        {14, 0, 8, "OFF"},
    };
    g_nSelectedOutput = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nType);
        g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 4] = static_cast<BYTE>(c.nType);
        g_nLanguage = c.nLanguage;
        m_page->FillSlopeList();
        ASSERT_EQ(m_page->m_btnHpfSlope.GetCount(), c.nItems);
        CString strLast;
        m_page->m_btnHpfSlope.GetDropWnd()->m_pList->GetText(c.nItems - 1, strLast);
        EXPECT_EQ(strLast, c.pszLast);
    }
}

// After a load the selection moves to a typed output while the output map
// is pending; with no typed output the flag is dropped and the view applies
// the image's pair and link state instead.
TEST_F(OutputPairsTest, AfterALoadTheSelectionGoesToATypedOutput)
{
    const struct {
        const char* name;
        int bPending;
        int nSelected;
        std::vector<int> typed;
        int nSelectedAfter;
        int bPendingAfter;
        const char* log;
    } cases[] = {
        {"untyped selection moves to the first typed output", 1, 0, {3, 6}, 3, 1, ""},
        {"a typed selection stays", 1, 6, {3, 6}, 6, 1, ""},
        {"nothing typed: the flag goes, the image's links apply", 1, 2, {}, 2, 0, "ApplyPairAndLinkState"},
        {"no map pending: nothing", 0, 2, {3}, 2, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + i] = 0;
        for (int n : c.typed)
            g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + n] = static_cast<BYTE>(3 + n);
        g_bOutputMapPending = c.bPending;
        g_nSelectedOutput = c.nSelected;
        m_view.Clear();
        m_page->RecheckMappedChannel();
        EXPECT_EQ(g_nSelectedOutput, c.nSelectedAfter);
        EXPECT_EQ(g_bOutputMapPending, c.bPendingAfter);
        EXPECT_EQ(Log(), c.log);
    }
}

}  // namespace
