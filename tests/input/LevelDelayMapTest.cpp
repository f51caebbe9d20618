// The level-and-delay page's speaker map: the position controls of every
// speaker type, the centre places, shared fields, the selected output,
// delays typed and stepped, the delay unit and the linked speaker groups.

#include "LevelDelayFixture.h"

#include "output/OutputGlobals.h"

#include <cstdlib>

namespace {

using LevelDelayMapTest = LevelDelayFixture;

// A null pointer gives 0, matching the table's 0 for no control.
UINT IdOf(const CWnd* pWnd)
{
    return pWnd ? static_cast<UINT>(pWnd->GetDlgCtrlID()) : 0;
}

// Only output 2 gets a speaker, of each type 0 to 24 in turn; for each, exactly the expected
// button and field show, and several types share one field (types 2, 4, 5 and 6 all use 6001).
TEST_F(LevelDelayMapTest, EachSpeakerTypeHasItsButtonAndField)
{
    // Speaker type -> position button and delay field (0: none).
    const struct {
        UINT nButton;
        UINT nEdit;
    } table[25] = {
        {0, 0},       {6040, 6000}, {6041, 6001}, {6042, 6002}, {6043, 6001}, {6044, 6001}, {6045, 6001},
        {6046, 6003}, {6047, 6004}, {6048, 6005}, {6049, 6004}, {6050, 6004}, {6051, 6004}, {6055, 6008},
        {6056, 6009}, {6057, 6009}, {6058, 6010}, {6059, 6011}, {6060, 6011}, {6052, 6006}, {6053, 6007},
        {6054, 6007}, {6061, 6012}, {6062, 6013}, {6063, 6014},
    };
    Out(2).SetDelay(333);
    // All outputs are empty at open; each loop pass sets one type and refreshes.
    Open({0, 0, 0, 0, 0, 0, 0, 0});
    for (int t = 0; t <= 24; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        SetSpeakers({0, 0, t, 0, 0, 0, 0, 0});
        Page().RefreshPage();
        const PositionControls& p = Page().m_position[2];
        EXPECT_EQ(IdOf(p.pButton), table[t].nButton);
        EXPECT_EQ(IdOf(p.pEdit), table[t].nEdit);
        // A field's spin ID is the field's ID plus 20; no field means no spin.
        EXPECT_EQ(IdOf(p.pSpin), table[t].nEdit ? table[t].nEdit + 20 : 0);
        for (int b = 0; b < LD_POSITION_BUTTONS; ++b)
            EXPECT_EQ(Visible(Page().m_btnPosition[b]), IDC_LD_POSITION_BUTTON_FIRST + b == table[t].nButton)
                << "button " << b;
        for (int j = 0; j < LD_POSITION_FIELDS; ++j)
            EXPECT_EQ(Visible(Page().m_editPosition[j]), IDC_LD_POSITION_EDIT_FIRST + j == table[t].nEdit)
                << "field " << j;
        if (p.pSpin) {
            // The spin carries its output's index as user data and that output's delay, 333, as
            // position.
            EXPECT_EQ(p.pSpin->GetUserData(), 2);
            EXPECT_EQ(p.pSpin->GetPos(), 333);
        }
    }
}

// With a centre tweeter and woofer on outputs 0 and 1, the tweeter's button sits on
// m_centreSpot[0] and both fields show; type 21 alone swaps to button 14 and takes field 6007, the
// one type 20 uses.
TEST_F(LevelDelayMapTest, CentreSpeakersKeepTheirPlacesAndFullUsesTheWoofersField)
{
    Open({19, 20, 0, 0, 0, 0, 0, 0});
    const CRect tweeter = Page().m_centreSpot[0];
    CRect rc;
    Page().m_btnPosition[12].GetWindowRect(&rc);
    Page().ScreenToClient(&rc);
    EXPECT_EQ(rc.TopLeft(), tweeter.TopLeft());
    EXPECT_TRUE(Visible(Page().m_editPosition[6]));
    EXPECT_TRUE(Visible(Page().m_editPosition[7]));

    SetSpeakers({21, 0, 0, 0, 0, 0, 0, 0});
    Page().RefreshPage();
    EXPECT_TRUE(Visible(Page().m_btnPosition[14]));
    EXPECT_FALSE(Visible(Page().m_btnPosition[12]));
    EXPECT_EQ(IdOf(Page().m_position[0].pEdit), 6007u);
}

// Types 2 and 5 share field 1, whose spin belongs to output 4, the higher index, and shows 200;
// clicking the shared button selects output 4 and presses output 4's own button.
TEST_F(LevelDelayMapTest, ASharedFieldServesTheHigherOutput)
{
    Out(1).SetDelay(100);
    Out(4).SetDelay(200);
    Open({0, 2, 0, 0, 5, 0, 0, 0});
    EXPECT_EQ(Page().m_spinPosition[1].GetUserData(), 4);
    EXPECT_EQ(Page().m_spinPosition[1].GetPos(), 200);
    Command(IDC_LD_POSITION_BUTTON_FIRST + 1);
    EXPECT_EQ(Page().m_nSelectedOutput, 4);
    EXPECT_TRUE(Page().m_btnPosition[4].GetCheck());
}

TEST_F(LevelDelayMapTest, ClearingTheSelectionForgetsIt)
{
    // Equal link keys make outputs 0 and 2 linked; m_btnPosition[6] is output 2's speaker under
    // the typical set.
    g_outputLinkKey[0] = g_outputLinkKey[2] = 5;
    Open();
    Page().SelectOutput(0);
    Page().CheckPositionButton(2, TRUE);
    EXPECT_TRUE(Page().m_btnPosition[0].GetCheck());
    Page().SelectOutput(-1);
    EXPECT_FALSE(Page().m_btnPosition[0].GetCheck());
    EXPECT_FALSE(Page().m_btnPosition[6].GetCheck()) << "the linked output's speaker released too";
    // After SelectOutput(-1) forgot output 0, choosing it again counts as new and presses it.
    Page().SelectOutputIfNew(0);
    EXPECT_TRUE(Page().m_btnPosition[0].GetCheck()) << "the same output chosen again is pressed";
}

TEST_F(LevelDelayMapTest, ATypedDelayReachesOnlyThatOutput)
{
    g_nDistanceUnit = DISTANCE_UNIT_MS;
    Open();
    // Marks are cleared first, so the dirty checks see only the typed value.
    ClearMarks();
    Type(Page().m_editPosition[0], "2.5");
    EXPECT_GT(Out(0).GetDelay(), 100);
    EXPECT_EQ(Out(0).GetDelay(), Page().m_spinPosition[0].GetPos());
    EXPECT_TRUE(Out(0).GetLevelDirty());
    EXPECT_FALSE(Out(1).GetLevelDirty());
    EXPECT_EQ(Page().m_nSelectedOutput, 0);
}

// The centimetres a field shows.
int ShownCm(CNumEdit& edit)
{
    // atoi reads the leading number and ignores any unit text after it.
    return std::atoi(TextOf(edit).c_str());
}

TEST_F(LevelDelayMapTest, ALinkedGroupStepsEachMemberInCentimetresFromItsOwnValue)
{
    g_nDistanceUnit = DISTANCE_UNIT_CM;
    Out(0).SetDelay(100);
    Out(1).SetDelay(517);
    Open({1, 3, 0, 0, 0, 0, 0, 0});
    CNumEdit& tweeter = Page().m_editPosition[0];
    CNumEdit& woofer = Page().m_editPosition[2];

    // Unlinked: only the stepped output moves.
    Page().m_spinPosition[0].Step(1);
    // Not linked: stepping output 0's spin leaves output 1 at 517.
    Pump();
    EXPECT_EQ(Out(1).GetDelay(), 517);
    EXPECT_GT(Out(0).GetDelay(), 100);

    // Front left tweeter and woofer: the link of kind 2.
    ASSERT_TRUE(Visible(Page().m_btnGroupLink[2]));
    Command(IDC_LD_GROUP_LINK_FIRST + 2);
    EXPECT_EQ(g_speakerGroups.m_nFrontLeftState, 1);
    EXPECT_TRUE(Page().m_btnGroupLink[2].GetCheck());
    EXPECT_TRUE(tweeter.GetStyle() & ES_READONLY);
    EXPECT_TRUE(woofer.GetStyle() & ES_READONLY);

    // Each step moves both shown values by exactly nSteps centimetres, each from its own start,
    // and field 2's spin keeps tracking output 1's delay.
    for (int nSteps : {1, -1, -1}) {
        SCOPED_TRACE(nSteps);
        const int nTweeterCm = ShownCm(tweeter);
        const int nWooferCm = ShownCm(woofer);
        Page().m_spinPosition[0].Step(nSteps);
        Pump();
        EXPECT_EQ(ShownCm(tweeter), nTweeterCm + nSteps);
        EXPECT_EQ(ShownCm(woofer), nWooferCm + nSteps);
        EXPECT_EQ(Page().m_spinPosition[2].GetPos(), Out(1).GetDelay());
    }

    // A member at an end stays there while the other moves.
    for (const auto& [nStart, nSteps] : {std::pair{960, 1}, std::pair{0, -1}}) {
        // Output 1 starts at the top end, 960, or at 0; stepping past that end leaves it there
        // while output 0 still moves off 500.
        SCOPED_TRACE(nStart);
        Out(1).SetDelay(static_cast<short>(nStart));
        Out(0).SetDelay(500);
        Page().RefreshPage();
        Command(IDC_LD_GROUP_LINK_FIRST + 2);
        Page().m_spinPosition[0].Step(nSteps);
        Pump();
        EXPECT_EQ(Out(1).GetDelay(), nStart);
        EXPECT_NE(Out(0).GetDelay(), 500);
    }

    // Unlinking makes both fields editable again.
    Command(IDC_LD_GROUP_LINK_FIRST + 2);
    EXPECT_EQ(g_speakerGroups.m_nFrontLeftState, 0);
    EXPECT_FALSE(tweeter.GetStyle() & ES_READONLY);
    EXPECT_FALSE(Page().m_btnGroupLink[2].GetCheck());
}

// Types 22 and 23 on outputs 6 and 7 are linked by kind 11; one step down lowers each stored delay
// by one, 10 to 9 and 300 to 299.
TEST_F(LevelDelayMapTest, InMillisecondsAGroupStepsBySamples)
{
    g_nDistanceUnit = DISTANCE_UNIT_MS;
    Out(6).SetDelay(10);
    Out(7).SetDelay(300);
    Open({0, 0, 0, 0, 0, 0, 22, 23});
    Command(IDC_LD_GROUP_LINK_FIRST + 11);
    Page().m_spinPosition[12].Step(-1);
    Pump();
    EXPECT_EQ(Out(6).GetDelay(), 9);
    EXPECT_EQ(Out(7).GetDelay(), 299);
}

// Output 1 gets type 14 after the page was built, so it has no field; linking and stepping the
// group leaves its delay at 40.
TEST_F(LevelDelayMapTest, AMemberWithoutFieldsIsSkipped)
{
    Open({13, 0, 0, 0, 0, 0, 0, 0});
    // Output 1 joins the rear left group after the refresh: no field yet.
    SetSpeakers({13, 14, 0, 0, 0, 0, 0, 0});
    Out(1).SetDelay(40);
    Command(IDC_LD_GROUP_LINK_FIRST + 8);
    EXPECT_EQ(g_speakerGroups.m_nRearLeftState, 1);
    Page().m_spinPosition[8].Step(1);
    Pump();
    EXPECT_EQ(Out(1).GetDelay(), 40);
}

// Switching to ms, inch and back to cm changes only the text: the cm text comes back the same, and
// the delay stays 480.
TEST_F(LevelDelayMapTest, TheUnitRedisplaysTheFieldsWithoutChangingDelays)
{
    g_nDistanceUnit = DISTANCE_UNIT_CM;
    Out(0).SetDelay(480);
    Open();
    EXPECT_TRUE(Page().m_btnUnit[1].GetCheck());
    const std::string cm = TextOf(Page().m_editPosition[0]);
    Command(IDC_LD_UNIT_MS);
    EXPECT_EQ(g_nDistanceUnit, DISTANCE_UNIT_MS);
    const std::string ms = TextOf(Page().m_editPosition[0]);
    EXPECT_NE(ms, cm);
    EXPECT_TRUE(Page().m_btnUnit[0].GetCheck());
    EXPECT_FALSE(Page().m_btnUnit[1].GetCheck());
    Command(IDC_LD_UNIT_INCH);
    EXPECT_EQ(g_nDistanceUnit, DISTANCE_UNIT_INCH);
    EXPECT_NE(TextOf(Page().m_editPosition[0]), ms);
    EXPECT_NE(TextOf(Page().m_editPosition[0]), cm);
    Command(IDC_LD_UNIT_CM);
    EXPECT_EQ(TextOf(Page().m_editPosition[0]), cm);
    EXPECT_EQ(Out(0).GetDelay(), 480);

    // The ms button while milliseconds are in force leaves the selection.
    Command(IDC_LD_UNIT_MS);
    Page().SelectOutput(0);
    Command(IDC_LD_UNIT_MS);
    EXPECT_TRUE(Page().m_btnPosition[0].GetCheck());
}

// Linking makes field 1 read-only; rebuilding g_speakerGroups and refreshing shows link 0
// unchecked and the field editable again.
TEST_F(LevelDelayMapTest, ARebuiltIndexShowsEveryGroupUnlinked)
{
    Open({1, 2, 3, 7, 9, 0, 0, 0});
    EXPECT_TRUE(Visible(Page().m_btnGroupLink[0])) << "front left of three: kind 4";
    EXPECT_TRUE(Visible(Page().m_btnGroupLink[6])) << "front right tweeter and woofer: kind 2";
    EXPECT_FALSE(Visible(Page().m_btnGroupLink[10])) << "no centre pair";
    Command(IDC_LD_GROUP_LINK_FIRST + 0);
    EXPECT_TRUE(Page().m_editPosition[1].GetStyle() & ES_READONLY);
    g_speakerGroups.Build();
    Page().RefreshPage();
    EXPECT_FALSE(Page().m_btnGroupLink[0].GetCheck());
    EXPECT_FALSE(Page().m_editPosition[1].GetStyle() & ES_READONLY);
}

}  // namespace
