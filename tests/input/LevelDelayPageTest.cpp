// The level-and-delay page: master, input and output levels into the model
// and the system bytes, the outputs' on and phase buttons, input columns by
// layout and AUX mode, the input choice shared with the input page, the
// keyboard walk, and the page in three languages.

#include "LevelDelayFixture.h"
#include "QtInput.h"

#include "input/InPutDlg.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "model/Music_InData.h"

namespace {

using LevelDelayPageTest = LevelDelayFixture;

// Each language re-skins and refreshes the open page, with a linked pair, a delay, input 3
// selected and layout 3, and saves one picture.
TEST_F(LevelDelayPageTest, RendersInEveryLanguage)
{
    g_bAnyOutputLinked = 1;
    g_outputLinkKey[0] = g_outputLinkKey[1] = 3;
    m_data.GetOutput(2)->SetDelay(240);
    g_nSelectedInput = 3;
    g_inputSetup[INPUT_SETUP_LAYOUT] = 3;
    Open();
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        Page().SetLanguageSkin();
        Page().RefreshPage();
        Page().RefreshInputButtons();
        EXPECT_TRUE(SavePicture(Page(), "level-delay-" + std::to_string(nLanguage) + ".png"));
    }
}

// shown marks which inputs show, and place names the template column each shown input takes, so
// visible inputs pack left: in layout 0, inputs 1, 3, 4 and 5 take columns 0 to 3, while in layout
// 3 with AUX mode 2, inputs 4 and 5 hide and the rest keep their own columns. Places of hidden
// inputs are not checked.
TEST_F(LevelDelayPageTest, InputColumnsFollowTheLayoutAndTheAuxMode)
{
    // Which of inputs 0..5 show, and at whose template place each sits.
    const struct {
        int nLayout;
        int nAuxMode;
        bool shown[6];
        int place[6];
    } cases[] = {
        {0, 0, {false, true, false, true, true, true}, {0, 0, 0, 1, 2, 3}},
        {1, 1, {false, true, true, true, true, false}, {0, 0, 1, 2, 3, 4}},
        {2, 2, {true, true, false, true, false, false}, {0, 1, 0, 2, 3, 4}},
        {3, 0, {true, true, true, true, true, true}, {0, 1, 2, 3, 4, 5}},
        {3, 2, {true, true, true, true, false, false}, {0, 1, 2, 3, 4, 5}},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.nLayout) + ", AUX mode " + std::to_string(c.nAuxMode));
        g_inputSetup[INPUT_SETUP_LAYOUT] = static_cast<BYTE>(c.nLayout);
        g_nInputGroup = c.nAuxMode;
        // Both refreshes run after the layout and AUX mode change on the open page, before the
        // positions are read.
        Page().RefreshPage();
        Page().RefreshInputButtons();
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(Visible(Page().m_sliderInput[k]), c.shown[k]) << "input " << k;
            EXPECT_EQ(Visible(Page().m_editInput[k]), c.shown[k]) << "input " << k;
            EXPECT_EQ(Visible(Page().m_btnInputSelect[k]), c.shown[k]) << "input " << k;
            if (!c.shown[k])
                continue;
            CRect rc;
            Page().m_btnInputSelect[k].GetWindowRect(&rc);
            Page().ScreenToClient(&rc);
            EXPECT_EQ(rc, Page().m_columnRects[c.place[k]].button) << "input " << k;
            Page().m_editInput[k].GetWindowRect(&rc);
            Page().ScreenToClient(&rc);
            EXPECT_EQ(rc, Page().m_columnRects[c.place[k]].edit) << "input " << k;
        }
    }
}

// Output 0 has a speaker in the typical set and output 7 has none; only output 7 shows its
// placeholder, while its level, fader, on, phase and lamp controls hide and it has no position
// field.
TEST_F(LevelDelayPageTest, AnOutputWithoutSpeakerShowsItsPlaceholder)
{
    Open();
    for (int k : {0, 7}) {
        const bool bTyped = k == 0;
        EXPECT_EQ(Visible(Page().m_btnPlaceholder[k]), !bTyped);
        for (CWnd* pWnd : {static_cast<CWnd*>(&Page().m_editOutput[k]), static_cast<CWnd*>(&Page().m_sliderOutput[k]),
                           static_cast<CWnd*>(&Page().m_btnOn[k]), static_cast<CWnd*>(&Page().m_btnPhase[k]),
                           static_cast<CWnd*>(&Page().m_lamp[k])})
            EXPECT_EQ(Visible(*pWnd), bTyped) << "output " << k;
        EXPECT_EQ(Page().m_position[k].pEdit != nullptr, bTyped);
    }
    // g_pChannelDlg points to the page while it is open and is cleared once its window goes.
    EXPECT_EQ(g_pChannelDlg, &Page()) << "the page receives the input page's changes";
    Close();
    EXPECT_EQ(g_pChannelDlg, nullptr) << "and no longer once its window went";
}

TEST_F(LevelDelayPageTest, AnOutputLevelSwitchesItOnAndLinkedOutputsFollow)
{
    // Outputs 1 and 3 share link key 2, and output 1 starts off.
    g_outputLinkKey[1] = g_outputLinkKey[3] = 2;
    Out(1).SetOn(0);
    Open();
    ClearMarks();
    // "-12" lands as gain 480 for output 1 and its linked output 3, switches output 1 on, and
    // updates both outputs' faders and spins.
    Type(Page().m_editOutput[1], "-12");
    EXPECT_EQ(Out(1).GetGain(), 480);
    EXPECT_EQ(Out(3).GetGain(), 480) << "the model copies to the linked output";
    EXPECT_EQ(Out(1).GetOn(), 1);
    EXPECT_TRUE(Page().m_btnOn[1].GetCheck());
    EXPECT_EQ(Out(3).GetOn(), 1) << "only the edited output was switched on";
    EXPECT_EQ(Page().m_sliderOutput[1].GetValue(), 480);
    EXPECT_EQ(Page().m_spinOutput[3].GetPos(), 480);
    EXPECT_EQ(Page().m_sliderOutput[3].GetValue(), 480);
    // m_btnPosition[8] and [2] are the speakers of outputs 3 and 1 under the typical set (types 9
    // and 3).
    EXPECT_TRUE(Page().m_btnPosition[8].GetCheck()) << "the linked output's speaker lit";
    EXPECT_EQ(Page().m_nSelectedOutput, 1);
    EXPECT_TRUE(Page().m_btnPosition[2].GetCheck()) << "the edited output's speaker lit";
    EXPECT_TRUE(Out(1).GetLevelDirty());

    // The same value again changes nothing in the model.
    ClearMarks();
    // The same value again writes nothing, so neither output is marked.
    Type(Page().m_editOutput[1], "-12");
    EXPECT_FALSE(Out(1).GetLevelDirty());
    EXPECT_FALSE(Out(3).GetLevelDirty());

    // The fader does the same.
    Page().m_sliderOutput[1].SetValue(300);
    // The fader reports through UM_SLIDER_MOVED with its control ID in wParam; its value, 300,
    // follows the same path as a typed one.
    Page().SendMessage(UM_SLIDER_MOVED, IDC_LD_OUTPUT_SLIDER_FIRST + 1, 0);
    EXPECT_EQ(Out(1).GetGain(), 300);
    EXPECT_EQ(Page().m_spinOutput[1].GetPos(), 300);
    EXPECT_EQ(Page().m_spinOutput[3].GetPos(), 300);
}

TEST_F(LevelDelayPageTest, MasterLevelTurnsTheMasterOnUnderTheSendLock)
{
    // The master starts at 60 and off.
    g_nMasterLevel = 60;
    g_bMasterOn = 0;
    Open();
    EXPECT_FALSE(Page().m_btnMasterOn.GetCheck());
    // "-10" is stored as 50, turns the master on and marks the master setup once.
    Type(Page().m_editMaster, "-10");
    EXPECT_EQ(g_nMasterLevel, 50);
    EXPECT_EQ(g_bMasterOn, 1);
    EXPECT_TRUE(Page().m_btnMasterOn.GetCheck());
    EXPECT_EQ(Page().m_sliderMaster.GetValue(), 50);
    EXPECT_EQ(m_fakeView.m_dirty, std::vector<int>{1});

    Page().m_sliderMaster.SetValue(20);
    Page().SendMessage(UM_SLIDER_MOVING, IDC_LD_MASTER_SLIDER, 0);
    EXPECT_EQ(g_nMasterLevel, 20);
    EXPECT_EQ(Page().m_spinMaster.GetPos(), 20);

    Command(IDC_LD_MASTER_ON);
    EXPECT_EQ(g_bMasterOn, 0);
    EXPECT_FALSE(Page().m_btnMasterOn.GetCheck());
    // Three marks in all: the typed value, the fader move and the on button.
    EXPECT_EQ(m_fakeView.m_dirty.size(), 3u);
    EXPECT_TRUE(m_fakeView.m_bLocked) << "system bytes written with the send lock held";

    // Another thread holds g_sendLock while "0" is typed: the byte still reads 20, and it reads 60
    // once the lock is released.
    const auto seen = ReadWhileLocked<int>([&] { Type(Page().m_editMaster, "0"); }, [] { return int(g_nMasterLevel); });
    EXPECT_EQ(seen.whileHeld, 20) << "the byte waits for the worker's cycle";
    EXPECT_EQ(seen.after, 60);
}

// Out-of-range stored values show at the ends, master 90 at 66 and delay 2000 at 960, with no
// message box.
TEST_F(LevelDelayPageTest, ValuesOutsideTheRangesShowAtTheirEndsWithoutABox)
{
    g_nMasterLevel = 90;
    Out(0).SetDelay(2000);
    Open();
    EXPECT_EQ(Page().m_spinMaster.GetPos(), 66);
    EXPECT_EQ(Page().m_spinPosition[0].GetPos(), 960);
    EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(LevelDelayPageTest, InputLevelsFromTheEditAndTheFader)
{
    Open();
    // "-20" becomes input 2's gain 400, and input 4's fader at 100 reaches both the model and its
    // spin.
    Type(Page().m_editInput[2], "-20");
    EXPECT_EQ(m_data.GetMusic(2)->GetGain(), 400);
    EXPECT_EQ(Page().m_sliderInput[2].GetValue(), 400);
    Page().m_sliderInput[4].SetValue(100);
    Page().SendMessage(UM_SLIDER_MOVED, IDC_LD_INPUT_SLIDER_FIRST + 4, 0);
    EXPECT_EQ(m_data.GetMusic(4)->GetGain(), 100);
    EXPECT_EQ(Page().m_spinInput[4].GetPos(), 100);
}

// The on button changes only output 0, although output 2 is linked to it; a phase change sets
// output 0's polarity, redraws output 2's button from the model, leaves output 1 alone and selects
// output 0.
TEST_F(LevelDelayPageTest, OnChangesOneOutputAndAPhaseChangeRedrawsTheLinkedOnes)
{
    g_outputLinkKey[0] = g_outputLinkKey[2] = 1;
    Open();
    Command(IDC_LD_ON_FIRST + 0);
    EXPECT_EQ(Out(0).GetOn(), 0);
    EXPECT_FALSE(Page().m_btnOn[0].GetCheck());
    EXPECT_EQ(Out(2).GetOn(), 1);
    EXPECT_TRUE(Page().m_btnOn[2].GetCheck());

    // The linked output's button shows what the model holds for it after a
    // phase change, whatever it showed before.
    Page().m_btnPhase[2].SetCheck(TRUE);
    Command(IDC_LD_PHASE_FIRST + 0);
    EXPECT_EQ(Out(0).GetPolarity(), 1);
    EXPECT_TRUE(Page().m_btnPhase[0].GetCheck());
    EXPECT_EQ(Page().m_btnPhase[2].GetCheck(), Out(2).GetPolarity() != 0);
    EXPECT_FALSE(Page().m_btnPhase[1].GetCheck());
    EXPECT_EQ(Page().m_nSelectedOutput, 0);
}

TEST_F(LevelDelayPageTest, AnInputChoiceWithoutTheInputPageSelectsTheSourceRowItself)
{
    g_nSelectedInput = 0;
    g_nInputGroup = 1;
    g_masterSetup[MASTER_SETUP_MIXER_MODE] = 1;
    g_inputSourceTable.m_nSource = MIXER_SOURCE_AUX3;
    Open();
    // No input page exists, so the page selects the source itself.
    ASSERT_EQ(g_pInPutDlg, nullptr);
    // Choosing input 3 writes the selected input and the source byte, clears the mixer-mode byte,
    // and sends the master setup, then the input setup, all under the send lock.
    Command(IDC_LD_INPUT_SELECT_FIRST + 3);
    EXPECT_EQ(g_nSelectedInput, 3);
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_SOURCE], 3);
    EXPECT_EQ(g_masterSetup[MASTER_SETUP_MIXER_MODE], 0);
    EXPECT_EQ(m_fakeView.m_sent, (std::vector<int>{SYS_MASTER_SETUP, SYS_INPUT_SETUP}));
    EXPECT_TRUE(m_fakeView.m_bLocked);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Page().m_btnInputSelect[i].GetCheck(), i == 3) << "input " << i;
    // AUX mode 1, input 3: sources 1, 2, 3 and 5 are out, so AUX3 became OFF.
    const int available[7] = {1, 0, 0, 0, 1, 0, 1};
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(g_inputSourceTable.m_bAvailable[s], available[s]) << "source " << s;
    EXPECT_EQ(g_inputSourceTable.m_nSource, MIXER_SOURCE_OFF);

    // The same input again sends nothing; the flag is already clear.
    m_fakeView.m_sent.clear();
    // Nothing changed, so nothing is sent.
    Command(IDC_LD_INPUT_SELECT_FIRST + 3);
    EXPECT_TRUE(m_fakeView.m_sent.empty());
}

TEST_F(LevelDelayPageTest, InputChangesFromTheInputPagePressTheCurrentInput)
{
    g_nSelectedInput = 1;
    Open();
    Page().RefreshInputButtons();
    g_nSelectedInput = 4;
    // UM_INPUT_CHANGED is posted, so Pump must run before the buttons show input 4.
    Page().PostMessage(UM_INPUT_CHANGED, 0, 1);
    Pump();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Page().m_btnInputSelect[i].GetCheck(), i == 4) << "input " << i;
    // A select request for another input than the current is ignored.
    Page().m_btnInputSelect[4].SetCheck(FALSE);
    // lParam names the input: 2 is not the current input and is ignored, while 4 is current and
    // gets pressed.
    Page().SendMessage(UM_SELECT_INPUT, 0, 2);
    EXPECT_FALSE(Page().m_btnInputSelect[2].GetCheck());
    Page().SendMessage(UM_SELECT_INPUT, 0, 4);
    EXPECT_TRUE(Page().m_btnInputSelect[4].GetCheck());
}

TEST_F(LevelDelayPageTest, TheFocusWalksTheVisibleFieldsAndWraps)
{
    // Visible: master, inputs 1, 3..5 (layout 0), the fields of the typical
    // speakers (6000, 6002, 6003, 6005, 6006, 6007, 6014) and outputs 0..6.
    g_inputSetup[INPUT_SETUP_LAYOUT] = 0;
    Open();
    Page().RefreshInputButtons();
    const struct {
        UINT nFrom;
        int nKey;
        UINT nTo;
    } cases[] = {
        {IDC_LD_MASTER_EDIT, VK_LEFT, IDC_LD_OUTPUT_EDIT_FIRST + 6},
        {IDC_LD_OUTPUT_EDIT_FIRST + 6, VK_RIGHT, IDC_LD_MASTER_EDIT},
        {IDC_LD_MASTER_EDIT, VK_RIGHT, IDC_LD_INPUT_EDIT_FIRST + 1},
        {IDC_LD_INPUT_EDIT_FIRST + 5, VK_RIGHT, IDC_LD_POSITION_EDIT_FIRST + 0},
        {IDC_LD_POSITION_EDIT_FIRST + 0, VK_RIGHT, IDC_LD_POSITION_EDIT_FIRST + 2},
        {IDC_LD_POSITION_EDIT_FIRST + 0, VK_LEFT, IDC_LD_INPUT_EDIT_FIRST + 5},
        {IDC_LD_POSITION_EDIT_FIRST + 14, VK_RIGHT, IDC_LD_OUTPUT_EDIT_FIRST + 0},
    };
    // Each case focuses nFrom, presses the key through the event path and checks where the focus
    // lands. Left from master wraps to output 6, the last output with a speaker; field 0 skips to
    // field 2; the last position field leads to output 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nFrom) + (c.nKey == VK_LEFT ? " left" : " right"));
        Page().GetDlgItem(static_cast<int>(c.nFrom))->SetFocus();
        QtKey(*Page().GetDlgItem(static_cast<int>(c.nFrom)), static_cast<UINT>(c.nKey));
        Pump();
        CWnd* pFocus = CWnd::GetFocus();
        ASSERT_NE(pFocus, nullptr);
        EXPECT_EQ(static_cast<UINT>(pFocus->GetDlgCtrlID()), c.nTo);
    }
    // Focus on a position field selects its output; on an output level
    // edit, that output.
    EXPECT_EQ(Page().m_nSelectedOutput, 0);
    EXPECT_TRUE(Page().m_btnPosition[0].GetCheck());

    // Enter moves on like Right.
    Page().m_editInput[1].SetFocus();
    // Enter from input 1 skips the hidden input 2 and lands on input 3.
    QtKey(Page().m_editInput[1], VK_RETURN);
    Pump();
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(static_cast<UINT>(CWnd::GetFocus()->GetDlgCtrlID()), IDC_LD_INPUT_EDIT_FIRST + 3);
}

}  // namespace

namespace {

using LevelDelayOwnerTest = LevelDelayFixture;

TEST_F(LevelDelayOwnerTest, TheOwnersOperations)
{
    // Outputs 0 and 1 are linked by key 4.
    g_outputLinkKey[0] = g_outputLinkKey[1] = 4;
    Open();
    // Meters: output 2 at five segments, the others dark.
    g_outputMeterLevel[2] = 5;
    Page().ShowMeters();
    EXPECT_TRUE(Page().m_lamp[2].IsSegmentLit(4));
    EXPECT_FALSE(Page().m_lamp[2].IsSegmentLit(5));
    EXPECT_FALSE(Page().m_lamp[1].IsSegmentLit(0));
    Page().ResetMeters();
    EXPECT_FALSE(Page().m_lamp[2].IsSegmentLit(0));

    // The focus back into a field when a button held it.
    Page().SelectOutput(3);
    Page().m_btnOn[3].SetFocus();
    // EnsureEditFocus takes the focus from the on button to the master edit, and output 3's
    // speaker button (index 8) ends released.
    Page().EnsureEditFocus();
    EXPECT_EQ(CWnd::GetFocus(), &Page().m_editMaster);
    EXPECT_FALSE(Page().m_btnPosition[8].GetCheck());

    // The linked outputs take the on state in hand.
    Page().m_bOn = 0;
    // With m_bOn at 0, FollowLinkedOn(0, FALSE) turns off output 1, which is linked to 0, and
    // leaves output 0 on; it unchecks output 1's on button and lights that output's speaker (index
    // 2).
    Page().FollowLinkedOn(0, FALSE);
    EXPECT_EQ(Out(1).GetOn(), 0);
    EXPECT_EQ(Out(0).GetOn(), 1);
    EXPECT_FALSE(Page().m_btnOn[1].GetCheck());
    EXPECT_TRUE(Page().m_btnPosition[2].GetCheck());
}

TEST_F(LevelDelayOwnerTest, TheMouseOverAndOnTheButtons)
{
    Open();
    // Hovering an on or phase button selects its output.
    Page().SendMessage(UM_CTRL_MOUSEMOVE, 0, IDC_LD_PHASE_FIRST + 3);
    EXPECT_EQ(Page().m_nSelectedOutput, 3);
    EXPECT_EQ(CWnd::GetFocus(), &Page().m_btnPhase[3]);
    Page().SendMessage(UM_CTRL_MOUSEMOVE, 0, IDC_LD_MASTER_ON);
    EXPECT_EQ(Page().m_nSelectedOutput, 3);

    // Real clicks: an on button, a speaker on the map.
    CRect rc;
    Page().m_btnOn[2].GetWindowRect(&rc);
    Page().ScreenToClient(&rc);
    // A click at the button's centre goes through the page and turns output 2 off.
    QtClick(Page(), rc.CenterPoint());
    Pump();
    EXPECT_EQ(Out(2).GetOn(), 0);
    EXPECT_FALSE(Page().m_btnOn[2].GetCheck());
    // m_btnPosition[6] is output 2's speaker (type 7); clicking it selects output 2 and focuses
    // its field, m_editPosition[3].
    Page().m_btnPosition[6].GetWindowRect(&rc);
    Page().ScreenToClient(&rc);
    QtClick(Page(), rc.CenterPoint());
    Pump();
    EXPECT_EQ(Page().m_nSelectedOutput, 2);
    EXPECT_EQ(CWnd::GetFocus(), &Page().m_editPosition[3]);
}

}  // namespace
