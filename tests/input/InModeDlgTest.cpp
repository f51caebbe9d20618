// The input picker's jacks by AUX mode and their marking, what a pick
// posts, an unbound page, and the empty Hi-Level source dialog.

#include "InPutPageFixture.h"

#include "input/InputPageSkinIds.h"
#include "output/OutputDlg.h"

namespace {

TEST(InModeJacks, EachInputHasItsJackOrNoneInTheMode)
{
    const struct {
        int nInput;
        UINT jacks[3];  // AUX modes 0, 1, 2
    } cases[] = {
        {0, {IDC_JACK_SPDIF, IDC_JACK_SPDIF, IDC_JACK_SPDIF}},
        {1, {IDC_JACK_HILEVEL, IDC_JACK_HILEVEL, IDC_JACK_HILEVEL}},
        {2, {IDC_JACK_BLUETOOTH, IDC_JACK_BLUETOOTH, IDC_JACK_BLUETOOTH}},
        {3, {IDC_JACK_AUX1, IDC_JACK_AUX_4CH, IDC_JACK_AUX_6CH}},
        {4, {IDC_JACK_AUX2, IDC_JACK_AUX_2CH, 0}},
        {5, {IDC_JACK_AUX3, 0, 0}},
        {6, {0, 0, 0}},
        {-1, {0, 0, 0}},
    };
    // Input 3 has a jack in every AUX mode, input 4 only in modes 0 and 1, and input 5 only in
    // mode 0. Inputs 0 to 2 keep the same jack in all modes. Input 6, input -1 and mode 3 give 0,
    // meaning no jack.
    for (const auto& c : cases)
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(CInMode_Dlg::JackOf(c.nInput, g), c.jacks[g]) << "input " << c.nInput << " mode " << g;
    EXPECT_EQ(CInMode_Dlg::JackOf(3, 3), 0u);
}

TEST_F(InPutPageTest, PickerShowsTheJacksOfTheAuxModeAndMarksTheSelectedInput)
{
    CInMode_Dlg& picker = m_page.m_picker;
    const std::vector<UINT> shownByMode[3] = {{IDC_JACK_AUX1, IDC_JACK_AUX2, IDC_JACK_AUX3},
                                              {IDC_JACK_AUX_4CH, IDC_JACK_AUX_2CH},
                                              {IDC_JACK_AUX_6CH}};
    const UINT auxJacks[] = {IDC_JACK_AUX1, IDC_JACK_AUX2, IDC_JACK_AUX3, IDC_JACK_AUX_4CH, IDC_JACK_AUX_2CH,
                             IDC_JACK_AUX_6CH};
    // In each AUX mode with input 3 selected, only that mode's AUX jacks show. The first of them,
    // input 3's jack, is checked, and the Hi-Level jack shows in every mode. The language index
    // follows the mode, so each picture also shows a different language.
    for (int g = 0; g < 3; ++g) {
        g_nInputGroup = g;
        g_nSelectedInput = 3;
        picker.ShowButtonSet();
        picker.ShowSelection();
        for (UINT nID : auxJacks) {
            const bool bShown = std::find(shownByMode[g].begin(), shownByMode[g].end(), nID) != shownByMode[g].end();
            EXPECT_EQ(picker.Jack(nID).IsWindowVisible(), bShown) << "mode " << g << " jack " << nID;
            if (bShown) {
                EXPECT_EQ(picker.Jack(nID).GetCheck(), nID == shownByMode[g][0]) << "mode " << g << " jack " << nID;
            }
        }
        EXPECT_TRUE(picker.Jack(IDC_JACK_HILEVEL).IsWindowVisible());
        g_nLanguage = g;
        m_page.SetLanguageSkin();
        EXPECT_TRUE(SavePicture(picker, "input_picker_mode" + std::to_string(g) + ".png"));
    }
    // The language goes back to 0 once the pictures are saved.
    g_nLanguage = 0;
    EXPECT_FALSE(picker.Jack(IDC_JACK_SPARE4).IsWindowVisible());
    EXPECT_FALSE(picker.Jack(IDC_JACK_SPARE5).IsWindowVisible());
    // The panel's size, the page's place.
    EXPECT_EQ(PlaceOf(picker), CRect(PICKER_X, PICKER_Y, PICKER_X + PICKER_PANEL_CX, PICKER_Y + PICKER_PANEL_CY));
}

TEST_F(InPutPageTest, PickingPostsToThePageAlsoForTheSelectedInput)
{
    CRecordingParent listener;
    listener.CreateAt(0, 0, 10, 10);
    CInMode_Dlg& picker = m_page.m_picker;
    // Picks are posted to the listener in place of the page, with the input number in lParam.
    // Picking input 0 and then input 2 gives one post each.
    picker.m_pParent = &listener;
    for (int nInput : {0, 2}) {
        picker.SendMessage(WM_COMMAND, MAKEWPARAM(CInMode_Dlg::JackOf(nInput, 0), BN_CLICKED), 0);
        Pump();
        const auto posts = listener.Take(UM_INPUT_PICKED);
        ASSERT_EQ(posts.size(), 1u) << nInput;
        EXPECT_EQ(posts[0].lParam, nInput);
    }
    // After the picks, input 2's Bluetooth jack is checked and input 0's S/PDIF jack is unchecked.
    EXPECT_TRUE(picker.Jack(IDC_JACK_BLUETOOTH).GetCheck());
    EXPECT_FALSE(picker.Jack(IDC_JACK_SPDIF).GetCheck()) << "the selected input's jack let go";
}

// Enter and Tab leave the focus on the picker; Escape goes on to the page,
// which takes it. Nothing closes.
TEST_F(InPutPageTest, EnterEscapeAndTabOnThePickerCloseNothing)
{
    CInMode_Dlg& picker = m_page.m_picker;
    const std::pair<UINT, CWnd*> keys[] = {{VK_RETURN, &picker}, {VK_TAB, &picker}, {VK_ESCAPE, &m_page}};
    // Each key is delivered to the Hi-Level jack while it has the focus. Enter and Tab leave the
    // focus on the picker window itself, Escape leaves it on the page, and the picker stays
    // visible.
    for (const auto& [vk, pFocus] : keys) {
        picker.Jack(IDC_JACK_HILEVEL).SetFocus();
        Deliver(picker.Jack(IDC_JACK_HILEVEL), WM_KEYDOWN, vk, 1);
        Pump();
        EXPECT_EQ(CWnd::GetFocus(), pFocus) << vk;
        EXPECT_TRUE(picker.IsWindowVisible());
    }
}

// The view's own instance has no window; a page without its parameter set
// shows nothing; the view's modal instance binds itself when it opens.
TEST_F(InputPageFixture, AnUnboundPageRefreshesNothing)
{
    // A page that was never created still takes refresh, button and language calls.
    CInPutDlg windowless;
    windowless.RefreshInput();
    windowless.UpdateSourceButtons();
    windowless.UpdateInputButtonsLook();
    windowless.SetLanguageSkin();

    // The page is created under a plain host with no data bound, and creating it sets g_pInPutDlg.
    RegisterOutputPage();
    CRecordingParent host;
    host.CreateAt(0, 0, INPUT_PAGE_CX, INPUT_PAGE_CY);
    CInPutDlg unbound;
    ASSERT_TRUE(unbound.Create(IDD_INPUT_PAGE, &host));
    EXPECT_EQ(g_pInPutDlg, &unbound);
    // The first frequency text, as set up at creation, must be unchanged after a refresh, a gain
    // edit command and an EQ bypass command.
    const std::string setUp = TextOf(unbound.m_bands.m_editFreq[0]);
    unbound.RefreshInput();
    unbound.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IN_GAIN_EDIT + 3, 0), 0);
    unbound.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IN_EQ_BYPASS, 0), 0);
    EXPECT_EQ(TextOf(unbound.m_bands.m_editFreq[0]), setUp);
    EXPECT_EQ(unbound.m_pHighlightLabel, nullptr);
    unbound.DestroyWindow();
    EXPECT_EQ(g_pInPutDlg, nullptr) << "the page's pointer goes with its window";

    CInPutDlg modal;
    // With data bound before Create, the curve pointer is set during creation. A refresh then
    // loads band 0's frequency from music input 0.
    modal.m_pKtvData = &m_data;
    ASSERT_TRUE(modal.Create(IDD_INPUT_PAGE, &host));
    EXPECT_EQ(modal.m_pCurve, &modal.m_graph) << "bound before any control is used";
    modal.RefreshInput();
    EXPECT_EQ(modal.m_bands.m_spinFreq[0].GetPos(), m_data.GetMusic(0)->GetBand(0)->GetFrequency());
    modal.DestroyWindow();
}

TEST_F(InputPageFixture, TheHiLevelSourceDialogIsAnEmptyPopUp)
{
    CHiLevelSourceDlg dlg;
    // The Hi-Level source dialog keeps its default caption, has no child controls and stays open
    // on Escape.
    ASSERT_TRUE(dlg.Create(IDD_HILEVEL_SOURCE, nullptr));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Dialog");
    dlg.ShowWindow(SW_SHOW);
    Deliver(dlg, WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_TRUE(dlg.IsWindowVisible()) << "Escape does not close it";
    EXPECT_EQ(dlg.GetWindow(GW_CHILD), nullptr);
    EXPECT_TRUE(dlg.DestroyWindow());
}

}  // namespace
