// The output page from the keyboard: the arrows, Tab and Enter walk the
// focus through the band and crossover edits, the band holding it
// emphasised on the graph, and hand over to the strips and the distance
// panel. Also the selected output's own (hidden) level, phase and delay
// controls, the speaker-kind delay shift and the page switch button.

#include "OutputPageFixture.h"

#include "model/AppMessages.h"
#include "model/Filter.h"
#include "model/SpeakerTypes.h"
#include "output/OutputPageIds.h"
#include "pages/StripResources.h"

#include <string>

namespace {

constexpr LPARAM ENTER = 0;
constexpr int NOT_CHECKED = -2;

class OutputPageWalkTest : public OutputPageFixture {
protected:
    // The band the graph emphasises: 0..30, BAND_HPF or BAND_LPF, -1 none.
    int Emphasised()
    {
        CKTV_OutData& out = Out(g_nSelectedOutput);
        const CFilter* pBand = m_page->m_graph.m_pDragBand;
        if (pBand == out.GetHpf())
            return BAND_HPF;
        if (pBand == out.GetLpf())
            return BAND_LPF;
        for (int b = 0; b < PAGE_BANDS; ++b)
            if (pBand == out.GetBand(b))
                return b;
        return -1;
    }
    struct Step {
        int nFrom;
        LPARAM key;  // VK_RIGHT, VK_LEFT or ENTER
        CWnd* pTo;
        int nBand;  // emphasised afterwards, NOT_CHECKED where nothing is asked
    };
    void Walk(const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            SCOPED_TRACE(std::to_string(s.nFrom) + (s.key == VK_RIGHT ? " right" : s.key == VK_LEFT ? " left" : " enter"));
            m_page->SetFocus();
            m_page->m_graph.Redraw(-1);
            m_page->m_graph.m_pDragBand = nullptr;
            if (s.key == ENTER)
                m_page->SendMessage(UM_FOCUS_ENTER, static_cast<WPARAM>(s.nFrom), 0);
            else
                m_page->SendMessage(UM_FOCUS_MOVE, static_cast<WPARAM>(s.nFrom), s.key);
            EXPECT_EQ(::GetFocus(), s.pTo->m_hWnd) << "focus on " << CWnd::FromHandle(::GetFocus())->GetDlgCtrlID();
            if (s.nBand != NOT_CHECKED) {
                EXPECT_EQ(Emphasised(), s.nBand);
            }
        }
    }
    COutputDlg& P() { return *m_page; }
};

TEST_F(OutputPageWalkTest, GraphicModeWalksTheGainEditsOnly)
{
    P().m_btnEqMode.SetCheck(TRUE);
    Walk({
        {IDC_BAND_GAIN_EDIT - 1, VK_RIGHT, &P().m_editGain[0], 0},
        {IDC_BAND_GAIN_EDIT + 7, VK_RIGHT, &P().m_editGain[8], 8},
        {IDC_BAND_GAIN_EDIT + 7, ENTER, &P().m_editGain[8], 8},
        {IDC_BAND_GAIN_EDIT + 30, VK_RIGHT, &P().m_editHpf, NOT_CHECKED},
        {IDC_HPF_EDIT, VK_RIGHT, &P().m_editLpf, BAND_LPF},
        {IDC_LPF_EDIT, VK_RIGHT, &P().m_strip[0].m_editLevel, NOT_CHECKED},
        {IDC_LEVEL_EDIT, VK_RIGHT, &P().m_editHpf, BAND_HPF},
        {IDC_DELAY_MS_EDIT, VK_RIGHT, &P().m_editDelay[1], NOT_CHECKED},
        {IDC_DELAY_CM_EDIT, VK_RIGHT, &P().m_editDelay[2], NOT_CHECKED},
        {IDC_DELAY_INCH_EDIT, VK_RIGHT, &P().m_editGain[0], 0},
        {IDC_BAND_GAIN_EDIT + 8, VK_LEFT, &P().m_editGain[7], 7},
        {IDC_BAND_GAIN_EDIT, VK_LEFT, &P().m_carDlg.m_editDistance[7], NOT_CHECKED},
        {IDC_LEVEL_EDIT, VK_LEFT, &P().m_editGain[30], 30},
        {IDC_HPF_EDIT, VK_LEFT, &P().m_editGain[30], NOT_CHECKED},
        {IDC_LPF_EDIT, VK_LEFT, &P().m_editHpf, BAND_HPF},
        {IDC_DELAY_MS_EDIT, VK_LEFT, &P().m_editLpf, BAND_LPF},
        {IDC_DELAY_INCH_EDIT, VK_LEFT, &P().m_editDelay[1], NOT_CHECKED},
        // The frequency and Q edits are out of the walk.
        {IDC_BAND_FREQ_EDIT + 3, VK_RIGHT, &P(), NOT_CHECKED},
        {IDC_BAND_Q_EDIT + 3, VK_LEFT, &P(), NOT_CHECKED},
    });
    EXPECT_TRUE(P().m_carDlg.m_btnSpeaker[7].GetCheck()) << "the last speaker lit";
}

TEST_F(OutputPageWalkTest, ParametricModeWalksColumnsAndEnterStepsThroughABand)
{
    P().m_btnEqMode.SetCheck(FALSE);
    Walk({
        {IDC_BAND_FREQ_EDIT - 1, VK_RIGHT, &P().m_editFreq[0], 0},
        {IDC_BAND_FREQ_EDIT + 29, VK_RIGHT, &P().m_editFreq[30], 30},
        {IDC_BAND_FREQ_EDIT + 30, VK_RIGHT, &P().m_editQ[0], 0},
        {IDC_BAND_Q_EDIT + 30, VK_RIGHT, &P().m_editGain[0], 0},
        {IDC_BAND_GAIN_EDIT + 30, VK_RIGHT, &P().m_editHpf, NOT_CHECKED},
        {IDC_DELAY_INCH_EDIT, VK_RIGHT, &P().m_editFreq[0], 0},
        {IDC_BAND_FREQ_EDIT, VK_LEFT, &P().m_carDlg.m_editDistance[7], NOT_CHECKED},
        {IDC_BAND_FREQ_EDIT + 5, VK_LEFT, &P().m_editFreq[4], 4},
        {IDC_BAND_Q_EDIT, VK_LEFT, &P().m_editFreq[30], 30},
        {IDC_BAND_Q_EDIT + 5, VK_LEFT, &P().m_editQ[4], 4},
        {IDC_BAND_GAIN_EDIT, VK_LEFT, &P().m_editQ[30], 30},
        {IDC_BAND_GAIN_EDIT + 5, VK_LEFT, &P().m_editGain[4], 4},
        // Enter: frequency, Q, gain, then the next band's frequency.
        {IDC_BAND_FREQ_EDIT + 7, ENTER, &P().m_editQ[7], 7},
        {IDC_BAND_Q_EDIT + 7, ENTER, &P().m_editGain[7], 7},
        {IDC_BAND_GAIN_EDIT + 7, ENTER, &P().m_editFreq[8], 8},
        {IDC_BAND_GAIN_EDIT + 30, ENTER, &P().m_editHpf, NOT_CHECKED},
        {IDC_HPF_EDIT, ENTER, &P().m_editLpf, BAND_LPF},
    });
}

// Tab outside any edit starts the walk at the first gain (graphic) or
// frequency (parametric) edit; inside an edit it leaves the focus alone.
TEST_F(OutputPageWalkTest, StartingTheWalkFromOutsideTheEdits)
{
    for (BOOL bGraphic : {TRUE, FALSE}) {
        SCOPED_TRACE(bGraphic);
        P().m_btnEqMode.SetCheck(bGraphic);
        P().m_btnAllBypass.SetFocus();
        P().StartKeyboardEdit();
        Pump();
        EXPECT_EQ(::GetFocus(), bGraphic ? P().m_editGain[0].m_hWnd : P().m_editFreq[0].m_hWnd);
        EXPECT_EQ(Emphasised(), 0);

        P().m_editQ[4].SetFocus();
        P().StartKeyboardEdit();
        Pump();
        EXPECT_EQ(::GetFocus(), P().m_editQ[4].m_hWnd);
    }
}

// The hidden level entry: a muted output is switched on and its strip shows
// it; an entry equal to the level changes nothing, the slider included.
TEST_F(OutputPageWalkTest, HiddenLevelPhaseAndDelayControlsOfTheSelectedOutput)
{
    g_nSelectedOutput = 3;
    Out(3).SetGain(200);
    Out(3).SetOn(0);
    P().RefreshPage();
    P().m_sliderLevel.SetValue(77);
    P().m_spinLevel.SetPos(200);
    Click(P(), IDC_LEVEL_EDIT);
    EXPECT_EQ(Out(3).GetOn(), 0) << "the same level changes nothing";
    EXPECT_EQ(P().m_sliderLevel.GetValue(), 77);

    P().m_spinLevel.SetPos(350);
    Click(P(), IDC_LEVEL_SPIN);
    EXPECT_EQ(Out(3).GetGain(), 350);
    EXPECT_EQ(Out(3).GetOn(), 1);
    EXPECT_EQ(P().m_sliderLevel.GetValue(), 350);
    EXPECT_EQ(P().m_strip[3].m_bOn, 1);
    EXPECT_EQ(P().m_strip[3].m_btnMute.GetShownBitmap(), IDB_STRIP_MUTE_ON);

    const BYTE bPolarity = Out(3).GetPolarity();
    Click(P(), IDC_PHASE);
    EXPECT_EQ(Out(3).GetPolarity(), !bPolarity);
    Click(P(), IDC_PHASE);
    EXPECT_EQ(Out(3).GetPolarity(), bPolarity);

    // Each unit's edit or spin sets the delay and the other two spins.
    for (UINT nID : {IDC_DELAY_CM_EDIT, IDC_DELAY_INCH_SPIN, IDC_DELAY_MS_EDIT}) {
        const int u = static_cast<int>((nID - IDC_DELAY_MS_EDIT) % 3);
        const int nDelay = 100 + 10 * u;
        P().m_spinDelay[u].SetPos(nDelay);
        Click(P(), nID);
        EXPECT_EQ(Out(3).GetDelay(), nDelay) << nID;
        for (CNumSpin& spin : P().m_spinDelay)
            EXPECT_EQ(spin.GetPos(), nDelay) << nID;
    }
}

// A delay spin step on an output of a linked speaker kind moves the other
// outputs of the kind, within 0..960; an unlinked kind moves nothing.
TEST_F(OutputPageWalkTest, DelaySpinStepShiftsTheLinkedSpeakerKind)
{
    const struct {
        int nState;
        UINT nSpin;
        int nStep;
        int nFrom;
        int nExpected;
    } cases[] = {
        {1, IDC_DELAY_MS_SPIN, 1, 100, 101},
        {1, IDC_DELAY_MS_SPIN, -1, 0, 0},
        {1, IDC_DELAY_MS_SPIN, 1, 960, 960},
        {1, IDC_DELAY_CM_SPIN, 1, 100, DelayStepCm(100, 1)},
        {1, IDC_DELAY_INCH_SPIN, -1, 100, DelayStepInch(100, -1)},
        {1, IDC_LEVEL_SPIN, 1, 100, 100},
        {0, IDC_DELAY_MS_SPIN, 1, 100, 100},
    };
    // Outputs 0 and 2 are front-left speakers (tweeter and woofer).
    g_speakerTypeTable[26 + 0] = 1;
    g_speakerTypeTable[26 + 2] = 3;
    g_nSelectedOutput = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nSpin) + " " + std::to_string(c.nStep) + " from " + std::to_string(c.nFrom));
        std::fill(std::begin(g_speakerGroups.m_nFrontLeftOutputs), std::end(g_speakerGroups.m_nFrontLeftOutputs), -1);
        g_speakerGroups.m_nFrontLeftOutputs[0] = 0;
        g_speakerGroups.m_nFrontLeftOutputs[2] = 2;
        g_speakerGroups.m_nFrontLeftState = c.nState;
        Out(0).SetDelay(50);
        Out(2).SetDelay(static_cast<short>(c.nFrom));
        P().SendMessage(UM_SPIN_DELTA, c.nSpin, c.nStep);
        EXPECT_EQ(Out(2).GetDelay(), c.nExpected);
        EXPECT_EQ(Out(0).GetDelay(), 50) << "the selected output moves by its own spin";
    }
}

TEST_F(OutputPageWalkTest, PageSwitchButtonAsksTheViewForItsThirdPage)
{
    P().m_pView = &m_parent;
    m_parent.m_log.clear();
    Click(P(), IDC_PAGE_SWITCH);
    Pump();
    const std::vector<RecordedMsg> posted = m_parent.Take(UM_SHOW_THIRD_PAGE);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 0u);
    EXPECT_EQ(posted[0].lParam, 0);
}

}  // namespace
