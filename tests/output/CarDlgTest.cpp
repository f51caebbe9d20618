// The speaker distances panel: calculation and reset against the model and
// the page, distances shown from delays, units, speaker highlights, the
// keyboard walk.

#include "PanelsFixture.h"

#include "../QtInput.h"

#include "model/AppMessages.h"

#include <array>

namespace {

using Eight = std::array<int, 8>;

class CarDlgTest : public PanelsFixture {
protected:
    // Each value goes through the dialog's own SetDistance, so it meets the same limit a typed
    // value does; the range test shows 5000 held at 960.
    void EnterDistances(const Eight& distances)
    {
        for (int n = 0; n < 8; ++n)
            Car().SetDistance(n, distances[n]);
    }
    // Reads the delays from the model. The strips, the calculation and the reset all work on these
    // same values.
    Eight ModelDelays()
    {
        Eight delays{};
        for (int n = 0; n < 8; ++n)
            delays[n] = Out(n).GetDelay();
        return delays;
    }
    // Reads the distances as the spin controls hold them, in samples: the typed-distance test
    // finds 69 cm at position 96.
    Eight Distances()
    {
        Eight distances{};
        for (int n = 0; n < 8; ++n)
            distances[n] = Car().m_spinDistance[n].GetPos();
        return distances;
    }
    // Writes straight into the model and bypasses the dialog. The cast to short keeps values such
    // as -300 and 900, which later tests rely on.
    void SetModelDelays(const Eight& delays)
    {
        for (int n = 0; n < 8; ++n)
            Out(n).SetDelay(static_cast<short>(delays[n]));
    }
    // The strips' delay edits left enabled, as 0 and 1.
    std::string EnabledStripEdits()
    {
        std::string s;
        // Characters follow the strip order, so "11001111" means the delay edits of strips 2 and 3
        // are disabled and the rest are enabled.
        for (COutRoute_Dlg& strip : m_page->m_strip)
            s += strip.m_editDelay.IsWindowEnabled() ? '1' : '0';
        return s;
    }
    // Reads the delays the page's strips show, to check them against the model after a calculation
    // or a reset.
    Eight StripDelays()
    {
        Eight delays{};
        for (int n = 0; n < 8; ++n)
            delays[n] = m_page->m_strip[n].m_spinDelay.GetPos();
        return delays;
    }
    UINT FocusId()
    {
        CWnd* pFocus = CWnd::GetFocus();
        // Returns 0 when no window has the focus, so a focus that has left the dialog never
        // matches a control id.
        return pFocus ? static_cast<UINT>(pFocus->GetDlgCtrlID()) : 0;
    }
};

TEST_F(CarDlgTest, CalculationDelaysEveryNearerSpeakerByItsDistanceShortOfTheFarthest)
{
    // Each delay is the farthest distance minus the speaker's own distance. In "two farthest" the
    // farthest is 300, giving 300-0=300, 300-100=200, and 0 for both speakers at 300. A strip's
    // edit is turned off where its distance equals a nonzero farthest value: with all zero every
    // edit stays on, and with all equal every edit goes off.
    const struct {
        const char* name;
        Eight distances;
        Eight delays;
        const char* enabled;
    } cases[] = {
        {"two farthest", {0, 100, 300, 300, 0, 0, 0, 0}, {300, 200, 0, 0, 300, 300, 300, 300}, "11001111"},
        {"all equal", {250, 250, 250, 250, 250, 250, 250, 250}, {0, 0, 0, 0, 0, 0, 0, 0}, "00000000"},
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, "11111111"},
        {"full range", {960, 0, 1, 959, 480, 480, 2, 0}, {0, 960, 959, 1, 480, 480, 958, 960}, "01111111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every delay starts at 7, so each expected value, zeros included, shows that the
        // calculation wrote it.
        SetModelDelays({7, 7, 7, 7, 7, 7, 7, 7});
        EnterDistances(c.distances);
        Click(Car(), IDC_DISTANCE_CALCULATE);
        EXPECT_EQ(ModelDelays(), c.delays);
        EXPECT_EQ(EnabledStripEdits(), c.enabled);
        EXPECT_EQ(StripDelays(), c.delays);
        // The calculation sets g_bDistanceDelays and clears g_bDistanceReset. RefreshPage reads
        // this pair in the refresh test.
        EXPECT_EQ(g_bDistanceDelays, 1);
        EXPECT_EQ(g_bDistanceReset, 0);
    }
}

TEST_F(CarDlgTest, ATypedDistanceCountsWithoutLeavingItsEdit)
{
    EnterDistances({0, 0, 0, 0, 0, 0, 0, 0});
    CNumEdit& edit = Car().m_editDistance[3];
    edit.SetFocus();
    // Selects all the text so the two typed characters replace the 0 instead of being added to it.
    edit.SetSel(0, -1);
    for (char c : std::string("69"))
        Deliver(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
    // The button is clicked while the focus is still in the edit, so the typed text has to count
    // without a focus change.
    Click(Car(), IDC_DISTANCE_CALCULATE);
    // 69 cm at the edit's 25 °C are 96 samples.
    EXPECT_EQ(Car().m_spinDistance[3].GetPos(), 96);
    // Speaker 3 has the only nonzero distance, so it is the farthest: its delay is 0 and every
    // other speaker gets 96 - 0 = 96.
    EXPECT_EQ(ModelDelays(), (Eight{96, 96, 96, 0, 96, 96, 96, 96}));
}

TEST_F(CarDlgTest, MarksTheDelaysAsComputedOnlyWhileConnected)
{
    // Runs disconnected first, then connected, with the flags starting at 0x03 each time.
    for (int bConnected : {0, 1}) {
        SCOPED_TRACE(bConnected);
        g_bDeviceConnected = bConnected;
        g_bySystemFlags = 0x03;
        m_view.m_dirtyCalls.clear();
        EnterDistances({10, 20, 30, 40, 50, 60, 70, 80});
        Click(Car(), IDC_DISTANCE_CALCULATE);
        // While connected, bit two (0x04) is set, turning 0x03 into 0x07, and the view is marked
        // dirty once with TRUE. While disconnected, neither happens.
        EXPECT_EQ(g_bySystemFlags, bConnected ? 0x07 : 0x03);
        EXPECT_EQ(m_view.m_dirtyCalls, bConnected ? std::vector<int>{TRUE} : std::vector<int>{});
    }
}

TEST_F(CarDlgTest, ResetZeroesDistancesAndDelaysAndChangesOnlyBitTwoWhileConnected)
{
    // While connected the reset clears bit two: 0xFF becomes 0xFB, and 0x03, whose bit two is
    // already clear, stays 0x03. While disconnected, 0x07 keeps its bit. The view is marked only
    // while connected.
    const struct {
        int bConnected;
        BYTE flagsBefore;
        BYTE flagsAfter;
        bool bMarked;
    } cases[] = {
        {1, 0xFF, 0xFB, true},
        {1, 0x03, 0x03, true},
        {0, 0x07, 0x07, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bConnected << " " << int(c.flagsBefore));
        g_bDeviceConnected = c.bConnected;
        g_bySystemFlags = c.flagsBefore;
        // Both flags start the other way round, so the checks show that the reset flips each of
        // them.
        g_bDistanceDelays = 1;
        g_bDistanceReset = 0;
        SetModelDelays({5, 6, 7, 8, 9, 10, 11, 12});
        EnterDistances({1, 2, 3, 4, 5, 6, 7, 8});
        m_view.m_dirtyCalls.clear();
        Click(Car(), IDC_DISTANCE_RESET);
        EXPECT_EQ(ModelDelays(), Eight{});
        EXPECT_EQ(Distances(), Eight{});
        EXPECT_EQ(EnabledStripEdits(), "11111111");
        EXPECT_EQ(StripDelays(), Eight{});
        // The pair panels' delay texts must read "0" as well.
        for (CBTLRouteDlg& panel : m_page->m_pairPanel)
            EXPECT_EQ(TextOf(panel.m_txtDelay), "0");
        EXPECT_EQ(g_bDistanceReset, 1);
        EXPECT_EQ(g_bDistanceDelays, 0);
        EXPECT_EQ(g_bySystemFlags, c.flagsAfter);
        EXPECT_EQ(m_view.m_dirtyCalls.size(), c.bMarked ? 1u : 0u);
    }
}

TEST_F(CarDlgTest, RefreshShowsDistancesRelativeToTheLargestDelayOnlyWhileDelaysComeFromDistances)
{
    EnterDistances({100, 200, 400, 400, 400, 400, 400, 400});
    Click(Car(), IDC_DISTANCE_CALCULATE);
    // The farthest distance is 400, so the delays are 400-100=300, 400-200=200 and 0 for the six
    // speakers at 400.
    ASSERT_EQ(ModelDelays(), (Eight{300, 200, 0, 0, 0, 0, 0, 0}));
    EnterDistances(Eight{});
    // The distances are zeroed and then rebuilt from the delays as the largest delay minus each
    // delay: 300-300=0, 300-200=100, 300-0=300.
    m_page->RefreshPage();
    EXPECT_EQ(Distances(), (Eight{0, 100, 300, 300, 300, 300, 300, 300}));

    // After a reset the distances stay 0 whatever the strips set since.
    Click(Car(), IDC_DISTANCE_RESET);
    SetModelDelays({300, 200, 0, 0, 0, 0, 0, 0});
    m_page->RefreshPage();
    EXPECT_EQ(Distances(), Eight{});

    // Delays from a load that were not computed here: all 0 too.
    g_bDistanceReset = 0;
    g_bDistanceDelays = 0;
    m_page->RefreshPage();
    EXPECT_EQ(Distances(), Eight{});
}

TEST_F(CarDlgTest, DelaysFromTheUnitOutsideTheEditsRangeShowLimitedWithoutAMessage)
{
    g_bDistanceDelays = 1;
    // The largest delay is 900, so the distances are 900-(-300)=1200, shown as 960 because that is
    // the edit's limit; 900-900=0; and 900-0=900 for the rest.
    SetModelDelays({-300, 900, 0, 0, 0, 0, 0, 0});
    m_page->RefreshPage();
    EXPECT_EQ(Distances(), (Eight{960, 0, 900, 900, 900, 900, 900, 900}));
    // A value past the limit that is set through the dialog is held at 960 too, and no message box
    // appears.
    Car().SetDistance(2, 5000);
    EXPECT_EQ(Car().m_spinDistance[2].GetPos(), 960);
    EXPECT_TRUE(m_app.m_boxes.empty());
    EXPECT_EQ(Out(0).GetDelay(), -300) << "the model keeps what the unit has";
}

TEST_F(CarDlgTest, UnitModeSetsTheEditsDisplayTypes)
{
    Car().SetDistance(0, 480);
    const struct {
        int nMode;
        int nType;
    } cases[] = {{1, NUM_TYPE_DELAY_MS}, {3, NUM_TYPE_DELAY_INCH}, {2, NUM_TYPE_DELAY_CM}};
    std::vector<CString> shown;
    for (const auto& c : cases) {
        // SetUnitMode stores the mode in g_nDistanceUnit and retypes all eight edits.
        Car().SetUnitMode(c.nMode);
        EXPECT_EQ(g_nDistanceUnit, c.nMode);
        for (CNumEdit& edit : Car().m_editDistance)
            EXPECT_EQ(edit.GetType(), c.nType);
        shown.push_back(TextOf(Car().m_editDistance[0]));
    }
    // 480 samples (10 ms) in each unit.
    EXPECT_EQ(shown, (std::vector<CString>{"10.176", "136", "346"}));
    // Mode 4 is stored as given, but the edits keep the centimetre type and text that mode 2 left.
    Car().SetUnitMode(4);
    EXPECT_EQ(g_nDistanceUnit, 4);
    EXPECT_EQ(Car().m_editDistance[0].GetType(), NUM_TYPE_DELAY_CM);
    EXPECT_EQ(TextOf(Car().m_editDistance[0]), "346");
}

TEST_F(CarDlgTest, SpeakersLightUpWithTheirLinkGroup)
{
    // Keys are group numbers or channel masks; only equality counts.
    const int keys[8] = {5, 0, 5, 0, 0x30, 0x30, 0, 5};
    std::copy(std::begin(keys), std::end(keys), g_outputLinkKey);
    g_bAnyOutputLinked = 1;
    const struct {
        int nOutput;
        const char* lit;
    } linked[] = {{2, "10100001"}, {4, "00001100"}, {1, "01000000"}, {6, "00000010"}, {9, "00000010"}};
    for (const auto& c : linked) {
        Car().HighlightSpeakers(c.nOutput);
        EXPECT_EQ(LitMarks(), c.lit) << c.nOutput;
    }

    // Without links the last highlighted mark goes dark.
    g_bAnyOutputLinked = 0;
    // Clears every mark first, so only what HighlightSpeakers does shows up.
    for (CBitButton& mark : Car().m_btnSpeaker)
        mark.SetCheck(FALSE);
    // Without links each call lights only its own mark and turns off the one in m_nHighlighted, so
    // after 3 and then 5 only mark 5 is lit.
    Car().HighlightSpeakers(3);
    Car().HighlightSpeakers(5);
    EXPECT_EQ(LitMarks(), "00000100");
    EXPECT_EQ(Car().m_nHighlighted, 5);
}

TEST_F(CarDlgTest, ClickingADistanceLightsItsSpeakers)
{
    g_bAnyOutputLinked = 1;
    // Outputs 1 and 6 share key 2, so a click on distance 6 must light both marks.
    g_outputLinkKey[1] = g_outputLinkKey[6] = 2;
    CRect rc;
    Car().m_editDistance[6].GetWindowRect(&rc);
    Car().ScreenToClient(&rc);
    // Sends a real click through Qt; Pump then lets the focus and highlight messages arrive.
    QtClick(Car(), rc.CenterPoint());
    Pump();
    EXPECT_EQ(LitMarks(), "01000010");
    EXPECT_EQ(FocusId(), IDC_DISTANCE_EDIT_FIRST + 6);
    // The marks are indicators: disabled, a click on one changes nothing.
    EXPECT_FALSE(Car().m_btnSpeaker[0].IsWindowEnabled());
}

TEST_F(CarDlgTest, KeyboardWalksTheDistancesAndOnIntoThePage)
{
    // UM_FOCUS_MOVE carries in wParam the id the focus is leaving and in lParam the key. The
    // distance edits are 2818 to 2825, with edit n at 2818 + n, and the lit mark is the index of
    // the target edit.
    const struct {
        UINT nFrom;
        LPARAM key;
        CWnd* pFocus;  // the window that gets the focus
        int nLit;      // the mark lit, -1 none
    } cases[] = {
        {2818, VK_RIGHT, Car().GetDlgItem(2819), 1},
        {2824, VK_RIGHT, Car().GetDlgItem(2825), 7},
        {2825, VK_RIGHT, &m_page->m_editFreq[0], -1},  // the first band edit
        {2819, VK_LEFT, Car().GetDlgItem(2818), 0},
        {2825, VK_LEFT, Car().GetDlgItem(2824), 6},
        {2818, VK_LEFT, &m_page->m_strip[7].m_editDelay, -1},
        {2821, VK_UP, Car().GetDlgItem(2821), -1},
        {2867, VK_RIGHT, Car().GetDlgItem(2821), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nFrom << " " << c.key);
        // Each case starts with the focus on 2821 and all marks off. That is why Up, which moves
        // nothing, and the from-id 2867 both leave 2821 focused with no mark lit.
        Car().GetDlgItem(2821)->SetFocus();
        for (CBitButton& mark : Car().m_btnSpeaker)
            mark.SetCheck(FALSE);
        Car().PostMessage(UM_FOCUS_MOVE, c.nFrom, c.key);
        Pump();
        // Compared by window handle, because some targets belong to the page rather than to the
        // dialog.
        EXPECT_EQ(::GetFocus(), c.pFocus->m_hWnd);
        std::string lit(8, '0');
        if (c.nLit >= 0)
            lit[c.nLit] = '1';
        EXPECT_EQ(LitMarks(), lit);
    }
    // Enter steps forward as Right does.
    Car().PostMessage(UM_FOCUS_ENTER, 2820, 0);
    Pump();
    EXPECT_EQ(FocusId(), 2821u);
}

TEST_F(CarDlgTest, ArrowTabAndEnterKeysWalkFromTheFocusedDistance)
{
    // Edit 4 has id 2822: Right, Tab and Return move to 2823, and Left moves to 2821.
    const struct {
        int nKey;
        UINT nFocus;
    } cases[] = {{Qt::Key_Right, 2823}, {Qt::Key_Tab, 2823}, {Qt::Key_Return, 2823}, {Qt::Key_Left, 2821}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKey);
        Car().m_editDistance[4].SetFocus();
        Pump();
        QTest::keyClick(QtKeyWidget(Car().m_editDistance[4]), static_cast<Qt::Key>(c.nKey));
        Pump();
        EXPECT_EQ(FocusId(), c.nFocus);
        // None of these keys may close the dialog, Return included.
        EXPECT_TRUE(Car().IsWindowVisible());
    }
}

TEST_F(CarDlgTest, EscapeTakesTheFocusOffTheDistance)
{
    Car().m_editDistance[2].SetFocus();
    Pump();
    QTest::keyClick(QtKeyWidget(Car().m_editDistance[2]), Qt::Key_Escape);
    Pump();
    // Escape moves the focus away from the edit but must not hide the page.
    EXPECT_NE(FocusId(), IDC_DISTANCE_EDIT_FIRST + 2);
    EXPECT_TRUE(m_page->IsWindowVisible());
}

}  // namespace
