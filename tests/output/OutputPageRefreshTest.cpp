// The output page shown from the model: what a refresh shows and clears,
// the looks of graphic mode and of flat bands, values from outside the
// controls' ranges, the selection of an output and its link group, the
// language pass, the keyboard pre-filter and the pointer leaving the graph.

#include "OutputPageFixture.h"

#include "../QtInput.h"

#include "model/AppMessages.h"
#include "model/Filter.h"
#include "model/LinkGroups.h"
#include "output/OutputPageSkinIds.h"

#include <array>

namespace {

class OutputPageRefreshTest : public OutputPageFixture {
protected:
    bool IsRed(int nBand) { return m_page->m_lblBand[nBand].GetTextColor() == RGB(255, 0, 0); }
    std::string Selected()
    {
        std::string s;
        for (COutRoute_Dlg& strip : m_page->m_strip)
            s += strip.m_btnChannel.GetCheck() ? '1' : '0';
        return s;
    }
};

TEST_F(OutputPageRefreshTest, RefreshClearsTheEmphasisAndShowsFlatBandsBypassed)
{
    CFilter& band = *Out(0).GetBand(9);
    band.SetGainCode(260);
    m_page->RefreshPage();
    m_page->SelectBand(9);
    ASSERT_TRUE(IsRed(9));
    ASSERT_NE(m_page->m_pHiEdit, nullptr);

    // Bypassed with its gain kept: shown as 0 dB whatever the band holds.
    band.SetBypass(TRUE);
    m_page->RefreshPage();
    for (int i = 0; i < PAGE_BANDS; ++i)
        EXPECT_FALSE(IsRed(i)) << i;
    EXPECT_EQ(m_page->m_pHiEdit, nullptr);
    EXPECT_TRUE(m_page->m_btnBypass[9].GetCheck());
    EXPECT_EQ(TextOf(m_page->m_editGain[9]), "0.0");
    EXPECT_EQ(m_page->m_sliderGain[9].GetValue(), 200);
    EXPECT_EQ(band.GetGainCode(), 200);
    band.SetBypass(FALSE);
    m_page->RefreshPage();
    EXPECT_EQ(TextOf(m_page->m_editGain[9]), "6.0");
}

// In graphic mode a band outside the crossover's pass band loses its active
// thumb (a band right at a corner is inside); frequency and Q are fixed.
TEST_F(OutputPageRefreshTest, GraphicModeMarksBandsOutsideThePassBand)
{
    Out(0).GetHpf()->SetFrequency(100, FALSE);  // band 7 at 100 Hz, band 6 at 80 Hz
    Out(0).GetLpf()->SetFrequency(10000, FALSE);  // band 27 at 10 kHz, band 28 at 12.5 kHz
    for (BYTE bGraphic : {1, 0}) {
        SCOPED_TRACE(int(bGraphic));
        Out(0).SetGraphicEq(bGraphic);
        m_page->RefreshPage();
        for (int i = 0; i < PAGE_BANDS; ++i) {
            const bool bOutside = bGraphic && (i < 7 || i > 27);
            EXPECT_EQ(m_page->m_sliderGain[i].GetThumbId(),
                      bOutside ? IDB_BAND_SLIDER_THUMB_OUTSIDE : IDB_BAND_SLIDER_THUMB)
                << i;
            EXPECT_EQ(m_page->m_editFreq[i].IsWindowEnabled(), !bGraphic) << i;
            EXPECT_EQ(m_page->m_editQ[i].IsWindowEnabled(), !bGraphic) << i;
            EXPECT_TRUE(m_page->m_editGain[i].IsWindowEnabled()) << i;
        }
        EXPECT_EQ(m_page->m_btnEqMode.GetCheck(), bGraphic);
    }
}

// Values from the unit or a file that no control can show are shown at the
// nearest end (or as no choice); the refresh opens no message and the
// model keeps them.
TEST_F(OutputPageRefreshTest, ValuesOutsideTheControlsShowClampedWithoutAMessage)
{
    CKTV_OutData& out = Out(0);
    out.m_nGain = 700;
    out.m_nDelay = 2000;
    out.GetBand(3)->SetFrequency(30000, FALSE);
    out.GetBand(4)->SetGainCode(380);
    out.GetHpf()->SetSlope(SLOPE_6DB, FALSE);
    out.GetLpf()->SetFamily(5, FALSE);
    m_page->RefreshPage();
    Pump();
    EXPECT_TRUE(m_app.m_boxes.empty());
    EXPECT_EQ(m_page->m_spinLevel.GetPos(), 600);
    EXPECT_EQ(m_page->m_strip[0].m_spinDelay.GetPos(), 960);
    EXPECT_EQ(m_page->m_spinFreq[3].GetPos(), 20000);
    EXPECT_EQ(m_page->m_spinGain[4].GetPos(), 320);
    EXPECT_EQ(m_page->m_btnHpfSlope.GetCurSel(), -1);
    EXPECT_EQ(m_page->m_btnLpfType.GetCurSel(), -1);
    EXPECT_EQ(out.GetBand(4)->GetGainCode(), 380);
    EXPECT_EQ(out.GetDelay(), 2000);
}

// Selecting an output selects the look of its whole link group; a lone
// output afterwards clears it. A strip whose link button is lit keeps its
// group open for joining.
TEST_F(OutputPageRefreshTest, SelectingAnOutputSelectsItsLinkGroupsLook)
{
    g_outputLinkKey[1] = g_outputLinkKey[3] = g_outputLinkKey[6] = 4;
    m_page->m_strip[3].SendMessage(WM_COMMAND, IDC_STRIP_CHANNEL);
    Pump();
    EXPECT_EQ(g_nSelectedOutput, 3);
    EXPECT_EQ(Selected(), "01010010");
    EXPECT_EQ(g_bLinkJoinOpen, 0);

    m_page->m_strip[5].SendMessage(WM_COMMAND, IDC_STRIP_CHANNEL);
    Pump();
    EXPECT_EQ(g_nSelectedOutput, 5);
    EXPECT_EQ(Selected(), "00000100");

    m_page->m_strip[6].m_btnLink.SetCheck(TRUE);
    m_page->SendMessage(UM_OUT_SELECT, 6, 0);
    EXPECT_EQ(Selected(), "01010010");
    EXPECT_EQ(g_bLinkJoinOpen, 1);
    EXPECT_EQ(g_nLinkJoinOutput, 6);
    EXPECT_EQ(g_nLinkJoinGroup, 3);
    EXPECT_EQ(m_page->m_graph.GetDisplayKind(), GRAPH_KIND_OUTPUT);

    m_page->SendMessage(UM_OUT_SELECT, 8, 0);
    EXPECT_EQ(g_nSelectedOutput, 6) << "no such output";
}

// With delays from speaker distances, the output without delay is the
// reference: its strip's delay edit is locked until a distance reset.
TEST_F(OutputPageRefreshTest, TheReferenceOutputsDelayIsLockedWhileDelaysComeFromDistances)
{
    const int delays[8] = {0, 48, 96, 0, 10, 20, 30, 40};
    for (int n = 0; n < 8; ++n)
        Out(n).SetDelay(static_cast<short>(delays[n]));
    g_bDistanceDelays = 1;
    m_page->RefreshPage();
    std::string enabled;
    for (COutRoute_Dlg& strip : m_page->m_strip)
        enabled += strip.m_editDelay.IsWindowEnabled() ? '1' : '0';
    EXPECT_EQ(enabled, "01101111");
    g_bDistanceReset = 1;
    m_page->RefreshPage();
    for (COutRoute_Dlg& strip : m_page->m_strip)
        EXPECT_TRUE(strip.m_editDelay.IsWindowEnabled());
}

// A linked pair's panel shows the left output's level text and the right
// output's delay, whatever the right output's level.
TEST_F(OutputPageRefreshTest, ALinkedPairsPanelShowsTheLeftLevelAndTheRightDelay)
{
    g_liveRecord.outputs[4].limiter[LIMITER_PAIR_FLAG] = 1;
    g_linkGroups.m_bPairLinked[4] = g_linkGroups.m_bPairLinked[5] = 1;
    Out(4).SetGain(450);
    Out(5).SetGain(100);
    Out(5).SetDelay(480);
    m_page->RefreshPage();
    EXPECT_EQ(TextOf(m_page->m_pairPanel[2].m_txtLevel), TextOf(m_page->m_strip[4].m_editLevel));
    EXPECT_EQ(TextOf(m_page->m_pairPanel[2].m_txtDelay), "346") << "480 samples are 346 cm";
    g_bySystemFlags |= SYSFLAG_STRIP_DELAY_MS;
    m_page->RefreshPage();
    EXPECT_EQ(TextOf(m_page->m_pairPanel[2].m_txtDelay), "10.176");
    EXPECT_TRUE(m_page->m_strip[0].m_btnUnit.GetCheck());
}

// The unit's mix records reach the outputs and their strips; the speaker
// position buttons are hidden.
TEST_F(OutputPageRefreshTest, MixFromTheUnitReachesTheStrips)
{
    g_liveRecord.outputs[2].mix[3] = 0;
    g_liveRecord.outputs[2].mix[4] = 70;
    g_liveRecord.outputs[2].mixExt[2] = 0;
    m_page->m_btnPosition[0].ShowWindow(SW_SHOW);
    m_page->ReloadMixFromDevice();
    EXPECT_EQ(Out(2).GetMixHiLevel4(), 0);
    EXPECT_EQ(Out(2).GetMixHiLevel5(), 70);
    EXPECT_FALSE(m_page->m_strip[2].m_bMix[3]);
    EXPECT_TRUE(m_page->m_strip[2].m_bMix[4]);
    EXPECT_FALSE(m_page->m_strip[2].m_bMix[10]);
    for (CBtnPng& button : m_page->m_btnPosition)
        EXPECT_FALSE(button.IsWindowVisible());
}

// A language switch keeps what the four crossover lists and the master
// strip's unit list show.
TEST_F(OutputPageRefreshTest, LanguageSwitchKeepsEveryListsChoice)
{
    Out(0).GetHpf()->SetFamily(FAMILY_BESSEL, FALSE);
    Out(0).GetHpf()->SetSlope(SLOPE_OFF, FALSE);
    Out(0).GetLpf()->SetFamily(FAMILY_BUTTERWORTH, FALSE);
    Out(0).GetLpf()->SetSlope(SLOPE_36DB, FALSE);
    m_page->RefreshPage();
    m_page->m_gainDlg.SetUnitSel(2);
    for (int nLanguage : {1, 2, 0}) {
        SCOPED_TRACE(nLanguage);
        SwitchLanguage(nLanguage);
        EXPECT_EQ(m_page->m_btnHpfType.GetCurSel(), FAMILY_BESSEL);
        EXPECT_EQ(m_page->m_btnHpfSlope.GetCurSel(), SLOPE_OFF);
        EXPECT_EQ(m_page->m_btnLpfType.GetCurSel(), FAMILY_BUTTERWORTH);
        EXPECT_EQ(m_page->m_btnLpfSlope.GetCurSel(), SLOPE_36DB);
        EXPECT_EQ(m_page->m_gainDlg.GetUnitSel(), 2);
    }
}

// The page that records the messages posted to it.
class CPostRecordingPage : public COutputDlg {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_FOCUS_MOVE || message == UM_FOCUS_ENTER)
            m_posted.push_back({message, wParam, lParam});
        return COutputDlg::WindowProc(message, wParam, lParam);
    }
    std::vector<RecordedMsg> m_posted;
};

class OutputPageKeysTest : public OutputPageRefreshTest {
protected:
    std::unique_ptr<COutputDlg> MakePage() override { return std::make_unique<CPostRecordingPage>(); }
    std::vector<RecordedMsg>& Posted() { return static_cast<CPostRecordingPage&>(*m_page).m_posted; }
};

// Enter, Tab and the arrows in an edit become the walk's messages; the
// page closes for none of them and Escape takes the focus off the edit.
TEST_F(OutputPageKeysTest, PreFilterTurnsKeysInEditsIntoWalkMessages)
{
    const struct {
        CWnd* pFrom;
        Qt::Key key;
        UINT message;  // 0: none
        LPARAM lParam;
    } cases[] = {
        {&m_page->m_editGain[3], Qt::Key_Return, UM_FOCUS_ENTER, 0},
        {&m_page->m_editFreq[0], Qt::Key_Tab, UM_FOCUS_MOVE, VK_RIGHT},
        {&m_page->m_editQ[30], Qt::Key_Right, UM_FOCUS_MOVE, VK_RIGHT},
        {&m_page->m_editHpf, Qt::Key_Left, UM_FOCUS_MOVE, VK_LEFT},
        {&m_page->m_btnAllBypass, Qt::Key_Return, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pFrom->GetDlgCtrlID());
        c.pFrom->SetFocus();
        Posted().clear();
        QTest::keyClick(QtKeyWidget(*c.pFrom), c.key);
        Pump();
        if (!c.message) {
            EXPECT_TRUE(Posted().empty());
            continue;
        }
        // The pre-filter's message; besides it only the numeric edit's own
        // report of the key (UM_FOCUS_MOVE with the edit's id).
        const WPARAM nID = static_cast<WPARAM>(c.pFrom->GetDlgCtrlID());
        int nFound = 0;
        for (const RecordedMsg& m : Posted()) {
            EXPECT_EQ(m.wParam, nID);
            nFound += m.message == c.message && m.lParam == c.lParam;
            EXPECT_TRUE(m.message == c.message || m.message == UM_FOCUS_MOVE);
        }
        EXPECT_GE(nFound, 1);
        EXPECT_TRUE(m_page->IsWindowVisible());
    }
    m_page->m_editFreq[5].SetFocus();
    QTest::keyClick(QtKeyWidget(m_page->m_editFreq[5]), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(::GetFocus(), m_page->m_hWnd);
}

// After a keyboard step the pointer leaves the graph for the graph's
// bottom-left corner on the screen; a pointer elsewhere stays.
TEST_F(OutputPageRefreshTest, KeyboardStepsMoveThePointerOffTheGraph)
{
    CRect rc;
    m_page->m_graph.GetWindowRect(&rc);
    const WPARAM nField = static_cast<WPARAM>(m_page->m_editFreq[5].GetDlgCtrlID());
    ::SetCursorPos(rc.left + 100, rc.top + 50);
    m_page->SendMessage(UM_FOCUS_MOVE, nField, VK_RIGHT);
    CPoint pt;
    ::GetCursorPos(&pt);
    EXPECT_EQ(pt, CPoint(rc.left, rc.bottom));

    ::SetCursorPos(rc.right + 40, rc.top + 10);
    m_page->SendMessage(UM_FOCUS_MOVE, nField, VK_LEFT);
    ::GetCursorPos(&pt);
    EXPECT_EQ(pt, CPoint(rc.right + 40, rc.top + 10));
}

}  // namespace
