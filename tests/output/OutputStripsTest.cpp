// What the output strips report reaches the model and the outputs that
// follow it: the link group through the model's own copy, the L/R pair
// partner through the page. A new or enlarged link group takes one output's
// settings with the group switched off on the unit meanwhile; the strips'
// delay unit goes into the system flags only while connected.

#include "OutputPageFixture.h"

#include "link/LinkGlobals.h"
#include "model/AppMessages.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "output/OutputGlobals.h"
#include "pages/StripResources.h"

#include <array>
#include <functional>
#include <string>

namespace {

using Eight = std::array<int, 8>;

class OutputStripsTest : public OutputPageFixture {
protected:
    // Outputs 0, 2 and 4 form group 3, pairs 0/1 and 4/5 are linked:
    // every output at level 300, on, normal phase, no delay, Hi.1 not
    // mixed and Bluetooth right at 50.
    void SetUpGroupAndPairs()
    {
        std::copy_n(Eight{3, 0, 3, 0, 3, 0, 0, 0}.begin(), 8, g_outputLinkKey);
        for (int i = 0; i < NUM_OUTPUTS; ++i) {
            g_linkGroups.m_bPairLinked[i] = i == 0 || i == 1 || i == 4 || i == 5;
            Out(i).SetGain(300);
            Out(i).SetOn(1);
            Out(i).SetPolarity(0);
            Out(i).SetDelay(0);
            Out(i).SetMixHiLevel1(0);
            Out(i).SetMixBluetoothR(50);
        }
        m_page->RefreshPage();
        Pump();
        m_view.Clear();
    }
    Eight Values(const std::function<int(CKTV_OutData&)>& value)
    {
        Eight values{};
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            values[i] = value(Out(i));
        return values;
    }
    std::string Log()
    {
        std::string s;
        for (const std::string& c : m_view.m_log)
            s += (s.empty() ? "" : "; ") + c;
        return s;
    }

public:
    CBTLRouteDlg& Panel(int k) { return m_page->m_pairPanel[k]; }
};

// Who follows which strip edit: in group {0, 2, 4} with pairs 0/1 and 4/5,
// each edit's value on the eight outputs, and the pair panel's look.
TEST_F(OutputStripsTest, WhoFollowsWhichStripEdit)
{
    const struct {
        const char* name;
        UINT message;
        int nOutput;
        LPARAM lParam;
        std::function<int(CKTV_OutData&)> value;
        Eight after;
        std::function<UINT(OutputStripsTest&)> panelFace;  // none: not checked
        UINT nFace;
    } rows[] = {
        {"level: the group by the model, the own and the members' partners by the page", UM_OUT_LEVEL, 0, 420,
         [](CKTV_OutData& o) { return o.GetGain(); }, {420, 420, 420, 300, 420, 420, 300, 300},
         [](OutputStripsTest& t) { return t.Panel(0).m_btnMute.GetShownBitmap(); }, IDB_PAIR_MUTE_ON},
        {"level of an output in no group, without a pair", UM_OUT_LEVEL, 3, 120,
         [](CKTV_OutData& o) { return o.GetGain(); }, {300, 300, 300, 120, 300, 300, 300, 300}, nullptr, 0},
        {"phase: the own partner; the model's link copy carries the level only", UM_OUT_PHASE, 0, 1,
         [](CKTV_OutData& o) { return o.GetPolarity(); }, {1, 1, 0, 0, 0, 0, 0, 0},
         [](OutputStripsTest& t) { return t.Panel(0).m_btnPhase.GetShownBitmap(); }, IDB_PAIR_PHASE_INVERTED},
        {"phase of the odd output of a pair", UM_OUT_PHASE, 1, 1, [](CKTV_OutData& o) { return o.GetPolarity(); },
         {0, 1, 0, 0, 0, 0, 0, 0}, nullptr, 0},
        {"mute: the own partner only", UM_OUT_MUTE, 0, 0, [](CKTV_OutData& o) { return o.GetOn(); },
         {0, 0, 1, 1, 1, 1, 1, 1},
         [](OutputStripsTest& t) { return t.Panel(0).m_btnMute.GetShownBitmap(); }, IDB_PAIR_MUTE_OFF},
        {"mute of the even output of an unlinked pair", UM_OUT_MUTE, 2, 0, [](CKTV_OutData& o) { return o.GetOn(); },
         {1, 1, 0, 1, 1, 1, 1, 1}, nullptr, 0},
        {"delay: the output alone", UM_OUT_DELAY, 0, 100, [](CKTV_OutData& o) { return o.GetDelay(); },
         {100, 0, 0, 0, 0, 0, 0, 0}, nullptr, 0},
        {"mix on: the stored cell's level, the partner full", UM_OUT_MIX_HI1, 4, 1,
         [](CKTV_OutData& o) { return o.GetMixHiLevel1(); }, {0, 0, 0, 0, 70, 100, 0, 0},
         [](OutputStripsTest& t) { return t.Panel(2).m_btnInput[0].GetShownBitmap(); }, IDB_PAIR_MARK_ON},
        {"Bluetooth off: the output and its partner", UM_OUT_MIX_BTR, 0, 0,
         [](CKTV_OutData& o) { return o.GetMixBluetoothR(); }, {0, 0, 50, 50, 50, 50, 50, 50},
         [](OutputStripsTest& t) { return t.Panel(0).m_btnInput[11].GetShownBitmap(); }, IDB_PAIR_MARK_OFF},
    };
    m_view.m_nMixCell = 70;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SetUpGroupAndPairs();
        m_page->SendMessage(r.message, static_cast<WPARAM>(r.nOutput), r.lParam);
        EXPECT_EQ(Values(r.value), r.after);
        if (r.panelFace) {
            EXPECT_EQ(r.panelFace(*this), r.nFace);
        }
        EXPECT_EQ(Log(), "") << "strip edits go out through the pending marks";
    }
}

// The level reaches the strips of the group and the panels of the pairs
// with the edited strip's text.
TEST_F(OutputStripsTest, LevelShowsOnTheGroupsStripsAndThePairPanels)
{
    SetUpGroupAndPairs();
    m_page->m_strip[0].SetLevel(420);
    m_page->SendMessage(UM_OUT_LEVEL, 0, 420);
    for (int i : {2, 4})
        EXPECT_EQ(m_page->m_strip[i].m_sliderLevel.GetValue(), 420) << i;
    EXPECT_EQ(m_page->m_strip[6].m_sliderLevel.GetValue(), 300);
    const CString strLevel = TextOf(m_page->m_strip[0].m_editLevel);
    for (int k : {0, 2}) {
        EXPECT_EQ(TextOf(Panel(k).m_txtLevel), strLevel) << k;
        EXPECT_EQ(Panel(k).m_sliderLevel.GetValue(), 420) << k;
    }
}

// A level move on a muted strip switches the output on and the strip shows
// it on; the next mute click mutes it again.
TEST_F(OutputStripsTest, ALevelMoveSwitchesAMutedOutputOn)
{
    SetUpGroupAndPairs();
    COutRoute_Dlg& strip = m_page->m_strip[6];
    Click(strip, IDC_STRIP_MUTE);
    Pump();
    EXPECT_EQ(Out(6).GetOn(), 0);
    EXPECT_EQ(strip.m_btnMute.GetShownBitmap(), IDB_STRIP_MUTE_OFF);

    strip.m_sliderLevel.SetValue(200);
    strip.SendMessage(UM_SLIDER_MOVED, IDC_STRIP_LEVEL_SLIDER, 200);
    Pump();
    EXPECT_EQ(Out(6).GetGain(), 200);
    EXPECT_EQ(Out(6).GetOn(), 1);
    EXPECT_EQ(strip.m_btnMute.GetShownBitmap(), IDB_STRIP_MUTE_ON);

    Click(strip, IDC_STRIP_MUTE);
    Pump();
    EXPECT_EQ(Out(6).GetOn(), 0);
}

// With delays from speaker distances no strip delay passes the farthest
// speaker's: the strip shows the limit and the model stores it, the
// distance panel following. Without them any delay is taken.
TEST_F(OutputStripsTest, StripDelayWithinTheDistanceRules)
{
    const struct {
        const char* name;
        int bDistanceDelays;
        int nLargest;  // output 2's delay
        int nAsked;
        int nStored;
        int nDistance;  // the distance panel's for output 0, -1 unchanged
    } cases[] = {
        {"above the largest in distance mode", 1, 480, 600, 480, 0},
        {"below the largest", 1, 480, 300, 300, 180},
        {"all delays 0", 1, 0, 600, 600, -1},
        {"no distance mode", 0, 480, 600, 600, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            Out(i).SetDelay(i == 2 ? static_cast<short>(c.nLargest) : 0);
        g_bDistanceDelays = c.bDistanceDelays;
        m_page->m_carDlg.SetDistance(0, 7);
        m_page->m_strip[0].SetDelay(c.nAsked);
        m_page->SendMessage(UM_OUT_DELAY, 0, c.nAsked);
        EXPECT_EQ(Out(0).GetDelay(), c.nStored);
        EXPECT_EQ(m_page->m_strip[0].m_spinDelay.GetPos(), c.nStored) << "screen and model agree";
        EXPECT_EQ(m_page->m_carDlg.m_spinDistance[0].GetPos(), c.nDistance < 0 ? 7 : c.nDistance);
        EXPECT_EQ(Out(1).GetDelay(), 0);
    }
}

TEST_F(OutputStripsTest, APastedStripTakesTheCopyForItsTypeThenThePageRefreshes)
{
    Out(5).SetGain(123);
    m_page->SendMessage(UM_STRIP_PASTE, 2, 5);
    m_page->SendMessage(UM_STRIP_PASTE, 2, 9);
    m_page->SendMessage(UM_STRIP_PASTE, 8, 1);
    EXPECT_EQ(Log(), "CopyOutputSettingsForType 2 5");
    EXPECT_EQ(m_page->m_strip[5].m_sliderLevel.GetValue(), 123);
}

// The editor left group 2 on strips 1, 3 and 6 (6 paired with 7): the keys
// become the outputs' and the image's, output 1's settings reach 3, 6 and
// 7, and while connected the group is switched off around the copies and
// given back the on states it had.
TEST_F(OutputStripsTest, AnEditedLinkGroupTakesItsSourcesSettings)
{
    const struct {
        int bConnected;
        LPARAM joiner;
        const char* log;
        const char* channels;  // strips' channel buttons checked
    } cases[] = {
        {1, -1,
         "output 1 off; output 3 off; output 6 off; CopyOutputSettings 1 3; CopyOutputSettings 1 6; "
         "CopyOutputSettings 6 7; output 1 on; output 3 off; output 6 on",
         "01010010"},
        {0, 3, "CopyOutputSettings 1 3; CopyOutputSettings 1 6; CopyOutputSettings 6 7", "01010010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bConnected);
        std::fill(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), 0);
        g_linkGroups.m_bPairLinked[6] = g_linkGroups.m_bPairLinked[7] = 1;
        g_bDeviceConnected = c.bConnected;
        for (int i = 0; i < NUM_OUTPUTS; ++i) {
            Out(i).SetOn(i != 3);
            Out(i).SetLimiterDirty(0);
            m_page->m_strip[i].m_nLinkKey = i == 1 || i == 3 || i == 6 ? 2 : 0;
            m_page->SelectStrip(i, i == 1);
        }
        Out(1).SetGain(555);
        m_view.Clear();
        m_page->SendMessage(UM_LINK_GROUP_EDITED, 1, c.joiner);
        EXPECT_EQ(std::vector<int>(g_outputLinkKey, g_outputLinkKey + 8), (std::vector<int>{0, 2, 0, 2, 0, 0, 2, 0}));
        for (int i = 0; i < NUM_OUTPUTS; ++i) {
            const bool bMember = i == 1 || i == 3 || i == 6;
            EXPECT_EQ(g_liveRecord.outputs[i].limiter[LIMITER_LINK_KEY], bMember ? 2 : 0) << i;
            EXPECT_EQ(Out(i).GetLimiterDirty() != 0, bMember) << i;
            EXPECT_EQ(Out(i).GetOn(), i != 3) << "on states end as they were, " << i;
            EXPECT_EQ(m_page->m_strip[i].m_btnChannel.GetCheck() != 0, c.channels[i] == '1') << i;
        }
        EXPECT_EQ(Log(), c.log);
        for (const CFakeOutputView::Call& call : m_view.m_calls)
            EXPECT_TRUE(call.bLocked) << call.text;
        EXPECT_EQ(m_page->m_strip[3].m_sliderLevel.GetValue(), 555) << "members show the source's level";
        EXPECT_EQ(g_bAnyOutputLinked, 1);
    }
}

// The members switched off are the outputs with the output's key, not the
// bits of a strip's key: a loaded group 3 on outputs 4 and 6 mutes 4 and 6,
// not 0 and 1.
TEST_F(OutputStripsTest, MutingAGroupGoesByTheLinkKey)
{
    g_bDeviceConnected = 1;
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        m_page->ShowStripLinkKey(i, i == 4 || i == 6 ? 3 : 0);
    g_outputLinkKey[4] = g_outputLinkKey[6] = 3;
    m_page->MuteLinkMembers(4, TRUE);
    EXPECT_EQ(Log(), "output 4 off; output 6 off");
    EXPECT_EQ(Out(4).GetOn(), 0);
    m_view.Clear();
    // The link went down meanwhile: the model still gets its states back.
    g_bDeviceConnected = 0;
    m_page->MuteLinkMembers(4, FALSE);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Out(4).GetOn(), 1);
    EXPECT_EQ(Out(6).GetOn(), 1);
    m_page->MuteLinkMembers(4, TRUE);
    EXPECT_EQ(Out(4).GetOn(), 1) << "nothing is switched off without the link";
}

// The strips' unit button switches every strip between ms and cm; the
// system flags' bit 0 follows only while connected.
TEST_F(OutputStripsTest, StripDelayUnitSwitchesAllStripsAndBitZeroWhileConnected)
{
    const struct {
        int bConnected;
        BYTE flagsAfterMs;
        BYTE flagsAfterCm;
        size_t nDirty;
    } cases[] = {{1, 0xF7, 0xF6, 2}, {0, 0xF6, 0xF6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bConnected);
        g_bDeviceConnected = c.bConnected;
        g_bySystemFlags = 0xF6;
        g_linkGroups.m_bPairLinked[2] = g_linkGroups.m_bPairLinked[3] = 1;
        Out(3).SetDelay(480);
        m_page->RefreshPage();
        m_view.m_dirtyCalls.clear();
        Click(m_page->m_strip[4], IDC_STRIP_UNIT);
        EXPECT_EQ(g_bySystemFlags, c.flagsAfterMs);
        EXPECT_EQ(m_page->m_bMsUnit, 1);
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            EXPECT_TRUE(m_page->m_strip[i].m_btnUnit.GetCheck()) << i;
        EXPECT_EQ(TextOf(Panel(1).m_txtDelay), "10.176");
        Click(m_page->m_strip[0], IDC_STRIP_UNIT);
        EXPECT_EQ(g_bySystemFlags, c.flagsAfterCm);
        EXPECT_EQ(m_page->m_bMsUnit, 0);
        EXPECT_EQ(TextOf(Panel(1).m_txtDelay), "346");
        EXPECT_EQ(m_view.m_dirtyCalls.size(), c.nDirty);
    }
}

// Members nothing calls, on their main path.
TEST_F(OutputStripsTest, MembersNothingCalls)
{
    g_outputLinkKey[1] = g_outputLinkKey[5] = 4;
    EXPECT_TRUE(m_page->HasOtherLinkMembers(1));
    EXPECT_FALSE(m_page->HasOtherLinkMembers(2));

    m_page->EnableOtherStripDelays(3);
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        EXPECT_EQ(m_page->m_strip[i].m_editDelay.IsWindowEnabled() != 0, i != 3) << i;

    Out(1).SetOn(1);
    m_page->ToggleOutputOn(1);
    EXPECT_EQ(Out(1).GetOn(), 0);
    EXPECT_FALSE(m_page->m_strip[1].m_btnMute.GetCheck());

    m_page->m_bOn = 0;
    m_page->PropagateOnState(1);
    EXPECT_EQ(Out(5).GetOn(), 0);
    EXPECT_EQ(Out(2).GetOn(), 1);

    g_speakerPairs[1][0] = {2, 3, 1};
    m_page->m_strip[2].m_btnMute.SetCheck(TRUE);
    m_page->MirrorSpeakerPairMute(0);
    EXPECT_TRUE(m_page->m_strip[3].m_btnMute.GetCheck());
}

}  // namespace
