// What the input page chooses: inputs by button and on the picker, the
// frames each choice sends (bytes written under the send lock with the
// send), the AUX mode's remapping, the layout byte's slots, the mixer
// source menu, the Hi.Level mode, and the other page's notice.

#include "InPutPageFixture.h"

#include "input/InputPageSkinIds.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "platform/core/PostedMessages.h"
#include "platform/gui/Menu.h"

namespace {

enum class Via { Button, Picker };

class InPutSourceTest : public InPutPageTest {
protected:
    // The button path clicks IDC_IN_INPUT0 plus the input on the page. The picker path clicks, on
    // the picker window, the jack that JackOf gives for the input in the current AUX mode.
    void Choose(Via via, int nInput)
    {
        if (via == Via::Button) {
            Click(IDC_IN_INPUT0 + static_cast<UINT>(nInput));
        } else {
            const UINT nJack = CInMode_Dlg::JackOf(nInput, g_nInputGroup);
            m_page.m_picker.SendMessage(WM_COMMAND, MAKEWPARAM(nJack, BN_CLICKED), 0);
        }
        Pump();
    }
    // True when every recorded frame was sent with g_sendLock held by the sending thread, and also
    // when no frame was sent.
    bool AllSendsLocked() const
    {
        for (const auto& s : m_fakeView.m_sent)
            if (!s.bLocked)
                return false;
        return true;
    }
};

// Button or picker, the selected input or another, the mixer flag set or
// not: the frames sent, in order.
TEST_F(InPutSourceTest, ChoosingAnInputSendsWhatTheChoiceChanged)
{
    // A button on the already selected input 0 with the mixer flag off sends nothing; with the
    // flag on, it sends only the master setup that clears the flag. A different input sends the
    // input setup, after the master setup when the flag was on. The picker sends the input setup
    // even for input 0.
    const struct {
        Via via;
        int nInput;
        int bMixer;
        std::vector<int> items;
    } cases[] = {
        {Via::Button, 3, 0, {SYS_INPUT_SETUP}},
        {Via::Button, 0, 0, {}},
        {Via::Button, 0, 1, {SYS_MASTER_SETUP}},
        {Via::Button, 3, 1, {SYS_MASTER_SETUP, SYS_INPUT_SETUP}},
        {Via::Picker, 0, 0, {SYS_INPUT_SETUP}},
        {Via::Picker, 1, 1, {SYS_MASTER_SETUP, SYS_INPUT_SETUP}},
    };
    // levelPage stands in for g_pChannelDlg and records the UM_INPUT_CHANGED notice each choice
    // sends it.
    CRecordingParent levelPage;
    levelPage.CreateAt(0, 0, 10, 10);
    g_pChannelDlg = &levelPage;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.via == Via::Button ? "button " : "picker ") << c.nInput << " mixer "
                                        << c.bMixer);
        // Each case starts from input 0 shown, with the case's mixer flag applied to the buttons'
        // look and both logs emptied.
        m_page.ShowInputIndex(0);
        g_masterSetup[MASTER_SETUP_MIXER_MODE] = static_cast<BYTE>(c.bMixer);
        m_page.UpdateInputButtonsLook();
        m_fakeView.m_sent.clear();
        levelPage.m_log.clear();
        Choose(c.via, c.nInput);
        EXPECT_EQ(m_fakeView.Items(), c.items);
        EXPECT_TRUE(AllSendsLocked());
        for (const auto& s : m_fakeView.m_sent) {
            EXPECT_EQ(s.master[MASTER_SETUP_MIXER_MODE], 0) << "the mixer flag is cleared before it is sent";
            if (s.nItem == SYS_INPUT_SETUP) {
                EXPECT_EQ(s.input[INPUT_SETUP_SOURCE], c.nInput);
            }
        }
        EXPECT_EQ(g_nSelectedInput, c.nInput);
        EXPECT_TRUE(m_page.m_btnInput[c.nInput].GetCheck());
        for (int k = 0; k < 6; ++k)
            if (k != c.nInput) {
                EXPECT_FALSE(m_page.m_btnInput[k].GetCheck()) << k;
            }
        EXPECT_TRUE(m_page.m_btnEqBypass.IsWindowEnabled()) << "the normal look after any choice";
        EXPECT_TRUE(m_page.m_picker.Jack(CInMode_Dlg::JackOf(c.nInput, 0)).GetCheck());
        const auto notices = levelPage.Take(UM_INPUT_CHANGED);
        ASSERT_EQ(notices.size(), 1u) << "the level page hears of every choice";
        // The notice's wParam carries the mixer flag as it was before the choice, so it is 1
        // exactly in the mixer cases.
        EXPECT_EQ(notices[0].wParam, static_cast<WPARAM>(c.bMixer));
        EXPECT_EQ(notices[0].lParam, 0);
    }
}

TEST_F(InPutSourceTest, TheMixerLookDisablesTheEqUntilAnInputIsChosen)
{
    // A mixer flag of 1 plus the notice disables the EQ controls and the graph, and input 0's
    // button takes its bitmap from the IDB_INPUT_MIXED_EN set.
    g_masterSetup[MASTER_SETUP_MIXER_MODE] = 1;
    m_page.SendMessage(UM_INPUT_CHANGED, 1, 0);
    EXPECT_FALSE(m_page.m_btnEqBypass.IsWindowEnabled());
    EXPECT_FALSE(m_page.m_bands.m_editGain[5].IsWindowEnabled());
    EXPECT_FALSE(m_page.m_bands.m_btnBypass[30].IsWindowEnabled());
    EXPECT_FALSE(m_page.m_graph.IsWindowEnabled());
    EXPECT_EQ(m_page.m_btnInput[0].GetShownBitmap(), IDB_INPUT_MIXED_EN + 0);
    // Choosing input 2 restores the normal look: the controls are enabled again and its button
    // shows IDB_INPUT_EN + 20 + 2.
    Choose(Via::Button, 2);
    EXPECT_TRUE(m_page.m_bands.m_editGain[5].IsWindowEnabled());
    EXPECT_TRUE(m_page.m_graph.IsWindowEnabled());
    EXPECT_EQ(m_page.m_btnInput[2].GetShownBitmap(), IDB_INPUT_EN + 20 + 2);
}

// AUX mode from a selected input: the input it moves to and the input
// buttons the mode hides; back to mode 0 shows them and keeps the input.
TEST_F(InPutSourceTest, AuxModeMovesTheInputToOneTheModeHas)
{
    // From input 5 into mode 1, which hides input 5, the selection moves to 3. Input 4 is kept in
    // mode 1 but moves to 3 in mode 2, which hides both 4 and 5. Input 2 is hidden in neither mode
    // and stays.
    const struct {
        int nFrom;
        int nGroup;
        int nTo;
        std::vector<int> hidden;
    } cases[] = {
        {5, 1, 3, {5}}, {4, 1, 4, {5}}, {4, 2, 3, {4, 5}}, {5, 2, 3, {4, 5}}, {2, 2, 2, {4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.nFrom << " to mode " << c.nGroup);
        // Each case starts from mode 0 with nothing hidden, then shows its input before the AUX
        // click.
        m_page.SetInputGroup(0);
        m_page.ShowInputIndex(c.nFrom);
        m_fakeView.m_sent.clear();
        Click(IDC_IN_AUX_MODE0 + static_cast<UINT>(c.nGroup));
        Pump();
        EXPECT_EQ(g_nSelectedInput, c.nTo);
        EXPECT_EQ(g_nInputGroup, c.nGroup);
        // The mode change sends one input setup frame under the lock, carrying both the new source
        // and the new mode.
        ASSERT_EQ(m_fakeView.Items(), std::vector<int>{SYS_INPUT_SETUP});
        EXPECT_TRUE(AllSendsLocked());
        EXPECT_EQ(m_fakeView.m_sent[0].input[INPUT_SETUP_SOURCE], c.nTo);
        EXPECT_EQ(m_fakeView.m_sent[0].input[INPUT_SETUP_AUX_MODE], c.nGroup);
        for (int k = 3; k < 6; ++k) {
            const bool bHidden = std::find(c.hidden.begin(), c.hidden.end(), k) != c.hidden.end();
            EXPECT_EQ(m_page.m_btnInput[k].IsWindowVisible(), !bHidden) << "input button " << k;
        }
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(m_page.m_btnAuxMode[g].GetCheck(), g == c.nGroup);
        EXPECT_TRUE(m_page.m_picker.Jack(CInMode_Dlg::JackOf(c.nTo, c.nGroup)).GetCheck());
        // Going back to mode 0 shows inputs 3 to 5 again and keeps the input the mode moved to.
        Click(IDC_IN_AUX_MODE0);
        EXPECT_EQ(g_nSelectedInput, c.nTo);
        for (int k = 3; k < 6; ++k)
            EXPECT_TRUE(m_page.m_btnInput[k].IsWindowVisible()) << k;
    }
    // The loop ended in mode 0, so this click asks for the mode already set.
    m_fakeView.m_sent.clear();
    Click(IDC_IN_AUX_MODE0);
    EXPECT_TRUE(m_fakeView.m_sent.empty()) << "the current mode sends nothing";
}

// The layout byte: which input stands in which slot, on the page and on
// the picker; a byte outside 0..3 moves nothing.
TEST_F(InPutSourceTest, LayoutBytePutsTheInputsInTheirSlots)
{
    // For layout 0, inputs 0 and 2 are hidden and inputs 1, 3, 4 and 5 fill slots 0 to 3. Layout 7
    // follows layout 3 and keeps its arrangement, which is how "moves nothing" shows.
    const struct {
        BYTE nLayout;
        int slots[6];  // slot of input k, -1 hidden
    } cases[] = {
        {0, {-1, 0, -1, 1, 2, 3}}, {1, {-1, 0, 1, 2, 3, 4}}, {2, {0, 1, -1, 2, 3, 4}},
        {3, {0, 1, 2, 3, 4, 5}},   {7, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << int(c.nLayout));
        g_inputSetup[INPUT_SETUP_LAYOUT] = c.nLayout;
        m_page.ArrangeInputButtons();
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(m_page.m_btnInput[k].IsWindowVisible(), c.slots[k] >= 0) << "input " << k;
            if (c.slots[k] >= 0) {
                EXPECT_EQ(PlaceOf(m_page.m_btnInput[k]).TopLeft(), m_page.m_rcInputButton[c.slots[k]].TopLeft());
            }
        }
        // On the picker, the S/PDIF jack shows with input 0 and the Bluetooth jack with input 2.
        EXPECT_EQ(m_page.m_picker.Jack(IDC_JACK_SPDIF).IsWindowVisible(), c.slots[0] >= 0);
        EXPECT_EQ(m_page.m_picker.Jack(IDC_JACK_BLUETOOTH).IsWindowVisible(), c.slots[2] >= 0);
    }
}

TEST_F(InPutSourceTest, SourceMenuOffersTheAvailableSourcesAndSendsAChoiceOnce)
{
    std::vector<std::pair<CString, bool>> shown;
    UINT nChoice = 0;
    // The chooser replaces the popup: it records each item's text and whether it is enabled, and
    // returns nChoice, where 0 picks nothing.
    AfxSetPopupMenuChooser([&](const CMenu& menu, CPoint) {
        shown.clear();
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(i, text, MF_BYPOSITION);
            shown.emplace_back(text, (menu.GetMenuState(i, MF_BYPOSITION) & MF_DISABLED) == 0);
        }
        return nChoice;
    });
    Click(IDC_IN_MIXER);
    EXPECT_TRUE(m_fakeView.m_sent.empty()) << "opening the menu picks nothing";
    // Seven sources are offered; S/PDIF is disabled while input 0, the playing input, is S/PDIF.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0].first, "S/PDIF");
    EXPECT_FALSE(shown[0].second) << "S/PDIF while S/PDIF plays";
    EXPECT_TRUE(shown[3].second);

    // Choosing item 3 sets source 3, sends one input setup frame and changes the button's bitmap;
    // picking 3 again adds no frame.
    nChoice = ID_SOURCE_FIRST + 3;
    Click(IDC_IN_MIXER);
    Pump();
    EXPECT_EQ(g_inputSourceTable.m_nSource, 3);
    EXPECT_EQ(m_fakeView.Items(), std::vector<int>{SYS_INPUT_SETUP});
    EXPECT_EQ(m_page.m_btnMixer.GetShownBitmap(), IDB_MIXER_SOURCE_EN + 3);
    Click(IDC_IN_MIXER);
    Pump();
    EXPECT_EQ(m_fakeView.Items().size(), 1u) << "the same source again sends nothing";

    // Language 2 changes the menu texts, and nChoice 0 leaves the source as it was.
    g_nLanguage = 2;
    nChoice = 0;
    Click(IDC_IN_MIXER);
    EXPECT_EQ(shown[0].first, "数字");
    EXPECT_EQ(shown[6].first, "关闭");
    AfxSetPopupMenuChooser(nullptr);

    // AUX1 playing makes AUX1 unavailable as a source: the button shows OFF.
    Choose(Via::Button, 3);
    // Source 6 is the last menu item, the one shown as 关闭 under language 2. With language 2 still
    // set, the button shows its IDB_MIXER_SOURCE_ZH bitmap.
    EXPECT_EQ(g_inputSourceTable.m_nSource, 6);
    EXPECT_EQ(m_page.m_btnMixer.GetShownBitmap(), IDB_MIXER_SOURCE_ZH + 6);
}

TEST_F(InPutSourceTest, HiLevelModeSendsOnlyAChange)
{
    // Mode 0 is already in the byte, so clicking mode 0 sends nothing, while mode 1 sends one
    // frame under the lock carrying 1.
    g_inputSetup[INPUT_SETUP_HILEVEL_MODE] = 0;
    m_page.UpdateSourceButtons();
    Click(IDC_IN_HILEVEL_MODE0);
    EXPECT_TRUE(m_fakeView.m_sent.empty());
    Click(IDC_IN_HILEVEL_MODE1);
    ASSERT_EQ(m_fakeView.Items(), std::vector<int>{SYS_INPUT_SETUP});
    EXPECT_TRUE(AllSendsLocked());
    EXPECT_EQ(m_fakeView.m_sent[0].input[INPUT_SETUP_HILEVEL_MODE], 1);
    EXPECT_TRUE(m_page.m_btnHiLevelMode[1].GetCheck());
    EXPECT_FALSE(m_page.m_btnHiLevelMode[0].GetCheck());
    // The unit switched back: a refresh shows only mode 0 checked.
    g_inputSetup[INPUT_SETUP_HILEVEL_MODE] = 0;
    m_page.UpdateSourceButtons();
    EXPECT_TRUE(m_page.m_btnHiLevelMode[0].GetCheck());
    EXPECT_FALSE(m_page.m_btnHiLevelMode[1].GetCheck());
}

TEST_F(InPutSourceTest, SelectInputShowsWithoutSendingAndIgnoresNonInputs)
{
    // lParam carries the input. -1, 6 and 9 lie outside inputs 0 to 5 and leave input 0 selected.
    for (LPARAM n : {-1, 6, 9})
        m_page.SendMessage(UM_SELECT_INPUT, 0, n);
    EXPECT_EQ(g_nSelectedInput, 0);
    // Input 4 is shown, its source byte written and its button checked, yet no frame is sent.
    m_page.SendMessage(UM_SELECT_INPUT, 0, 4);
    EXPECT_EQ(g_nSelectedInput, 4);
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_SOURCE], 4);
    EXPECT_TRUE(m_page.m_btnInput[4].GetCheck());
    EXPECT_FALSE(m_page.m_btnInput[0].GetCheck());
    EXPECT_TRUE(m_fakeView.m_sent.empty());
}

TEST_F(InPutSourceTest, TheLevelPagesNoticeRedisplaysAnotherInput)
{
    g_nSelectedInput = 2;
    // A notice with wParam 0 redisplays whatever g_nSelectedInput holds and points m_pMusic at
    // that input's data.
    m_page.SendMessage(UM_INPUT_CHANGED, 0, 0);
    EXPECT_TRUE(m_page.m_btnInput[2].GetCheck());
    EXPECT_FALSE(m_page.m_btnInput[0].GetCheck());
    EXPECT_EQ(m_page.m_pMusic, m_data.GetMusic(2));
}

TEST_F(InPutSourceTest, AnInputChangeDropsTheViewsWaitingStatusRepliesAndRunsNothingItself)
{
    // Two messages wait in the view's queue before the choice: a status reply and another user
    // message.
    m_view.m_log.clear();
    g_hMainViewWnd = m_view.m_hWnd;
    m_view.PostMessage(UM_STATUS_RECEIVED, 0, 8);
    m_view.PostMessage(WM_USER + 7, 0, 0);
    // Choosing an input, with its pump, drops the waiting status reply, while the other message is
    // still handled once.
    Choose(Via::Button, 1);
    EXPECT_TRUE(m_view.Take(UM_STATUS_RECEIVED).empty());
    EXPECT_EQ(m_view.Take(WM_USER + 7).size(), 1u) << "the rest runs from the loop, afterwards";
}

}  // namespace
