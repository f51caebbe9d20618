// Editing the selected output on the output page: band, crossover, bypass,
// graph and slider edits reach the linked outputs and pair partners in one
// order; an unchanged value sets nothing yet still emphasises the band; the
// crossover rules hold on every output an edit reaches.

#include "OutputPageFixture.h"

#include "link/LinkGlobals.h"
#include "model/AppMessages.h"
#include "model/Filter.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "output/OutputPageSkinIds.h"

#include <functional>
#include <set>

namespace {

constexpr int BAND = 6;

// Records which output's band is told a new frequency, in order.
class CRecordingLink : public CFilterSliderLink {
public:
    CRecordingLink(std::vector<int>& log, int nOutput) : m_log(log), m_nOutput(nOutput) {}
    void SetFrequency(int) override { m_log.push_back(m_nOutput); }
    void SetValue(int) override {}

private:
    std::vector<int>& m_log;
    int m_nOutput;
};

class OutputPageEditTest : public OutputPageFixture {
public:
    // The fan-out table's edits reach the page through the fixture.
    using OutputPageFixture::m_app;
    using OutputPageFixture::m_page;
    using OutputPageFixture::Out;

    void Link(int nSelected, const std::array<int, 8>& keys, const std::array<int, 8>& paired)
    {
        std::copy(keys.begin(), keys.end(), g_outputLinkKey);
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            g_linkGroups.m_bPairLinked[i] = paired[i];
        g_nSelectedOutput = nSelected;
        m_page->RefreshPage();
        Pump();
    }
    // A command as the control's commit or click sends it.
    void Command(UINT nID) { m_page->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    // A value as the user commits it in a band or crossover edit.
    void Enter(CNumSpin& spin, int nValue)
    {
        spin.SetPos(nValue);
        Command(static_cast<UINT>(spin.GetDlgCtrlID()));
    }
    void Choose(CComBoxBtn& button, UINT nListID, int nIndex)
    {
        button.SetCurSel(nIndex);
        m_page->SendMessage(UM_DROPLIST_SELCHANGE, nListID, nIndex);
    }
    // Every pending mark of every output cleared, as after the scan.
    void ClearMarks()
    {
        for (int o = 0; o < NUM_OUTPUTS; ++o)
            for (int i = 0; i < Out(o).GetBandCount(); ++i)
                Out(o).GetBand(i)->m_bDirty = 0;
    }
    std::set<int> MarkedOutputs()
    {
        std::set<int> marked;
        for (int o = 0; o < NUM_OUTPUTS; ++o)
            for (int i = 0; i < Out(o).GetBandCount(); ++i)
                if (Out(o).GetBand(i)->GetDirty())
                    marked.insert(o);
        return marked;
    }
    CFilter& Band(int nOutput, int nBand = BAND) { return *Out(nOutput).GetBand(nBand); }
    bool IsRed(int nBand) { return m_page->m_lblBand[nBand].GetTextColor() == RGB(255, 0, 0); }
};

// One fan-out order, through every edit that fans out: each scenario's
// outputs change and no other; where the order shows (a high-pass filter
// tells its linked control each new frequency) it is the order of the rule.
TEST_F(OutputPageEditTest, EveryFanOutReachesTheLinkedOutputsInOneOrder)
{
    struct Scenario {
        const char* name;
        int nSelected;
        std::array<int, 8> keys, paired;
        std::vector<int> order;  // the selected output first
    };
    const Scenario scenarios[] = {
        {"group with a paired member, own pair", 2, {0, 0, 5, 0, 5, 0, 5, 0}, {0, 0, 1, 1, 1, 1, 0, 0}, {2, 4, 5, 6, 3}},
        {"alone", 5, {}, {}, {5}},
        {"pair only", 0, {}, {1, 1, 0, 0, 0, 0, 0, 0}, {0, 1}},
        {"odd output of a pair", 3, {}, {0, 0, 1, 1, 0, 0, 0, 0}, {3}},
        {"odd member brings nobody", 4, {0, 0, 0, 7, 7, 0, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 0}, {4, 3}},
        {"other groups stay", 6, {9, 0, 0, 2, 0, 0, 9, 2}, {}, {6, 0}},
    };
    struct FanOut {
        const char* name;
        std::function<void(OutputPageEditTest&)> edit;
        std::function<int(CKTV_OutData&)> value;
        bool bMarksEdited = true;
        bool bOrderShown = false;
        std::function<void(OutputPageEditTest&)> prepare = nullptr;
    };
    const FanOut fanOuts[] = {
        {"band frequency", [](OutputPageEditTest& t) { t.Enter(t.m_page->m_spinFreq[BAND], 140); },
         [](CKTV_OutData& o) { return o.GetBand(BAND)->GetFrequency(); }},
        {"band Q", [](OutputPageEditTest& t) { t.Enter(t.m_page->m_spinQ[BAND], 40); },
         [](CKTV_OutData& o) { return o.GetBand(BAND)->GetBandwidthIndex(); }},
        {"band gain", [](OutputPageEditTest& t) { t.Enter(t.m_page->m_spinGain[BAND], 250); },
         [](CKTV_OutData& o) { return o.GetBand(BAND)->GetGainCode(); }},
        {"gain slider",
         [](OutputPageEditTest& t) {
             t.m_page->m_sliderGain[BAND].SetValue(120);
             t.m_page->SendMessage(UM_SLIDER_MOVED, IDC_BAND_GAIN_SLIDER + BAND, 0);
         },
         [](CKTV_OutData& o) { return o.GetBand(BAND)->GetGainCode(); }},
        {"band dragged on the graph",
         [](OutputPageEditTest& t) {
             t.Band(g_nSelectedOutput).SetFrequency(3000, TRUE);
             t.m_page->SendMessage(UM_EQ_BAND_DRAGGED, BAND, 0);
         },
         [](CKTV_OutData& o) { return o.GetBand(BAND)->GetFrequency(); }},
        {"band bypass", [](OutputPageEditTest& t) { t.Command(IDC_BAND_BYPASS + BAND); },
         [](CKTV_OutData& o) { return o.GetBand(BAND)->IsFlatOrBypassed(); }, true, false,
         [](OutputPageEditTest& t) {
             for (int o = 0; o < NUM_OUTPUTS; ++o)
                 t.Band(o).SetGainCode(260);
             t.m_page->RefreshPage();
         }},
        {"HPF family", [](OutputPageEditTest& t) { t.Choose(t.m_page->m_btnHpfType, IDC_HPF_TYPE_LIST, 2); },
         [](CKTV_OutData& o) { return o.GetHpf()->GetFamily(); }},
        {"HPF slope", [](OutputPageEditTest& t) { t.Choose(t.m_page->m_btnHpfSlope, IDC_HPF_SLOPE_LIST, 4); },
         [](CKTV_OutData& o) { return o.GetHpf()->GetSlope(); }},
        {"HPF frequency", [](OutputPageEditTest& t) { t.Enter(t.m_page->m_spinHpf, 90); },
         [](CKTV_OutData& o) { return o.GetHpf()->GetFrequency(); }, true, true},
        {"LPF family", [](OutputPageEditTest& t) { t.Choose(t.m_page->m_btnLpfType, IDC_LPF_TYPE_LIST, 1); },
         [](CKTV_OutData& o) { return o.GetLpf()->GetFamily(); }},
        {"LPF slope", [](OutputPageEditTest& t) { t.Choose(t.m_page->m_btnLpfSlope, IDC_LPF_SLOPE_LIST, 3); },
         [](CKTV_OutData& o) { return o.GetLpf()->GetSlope(); }},
        {"LPF frequency", [](OutputPageEditTest& t) { t.Enter(t.m_page->m_spinLpf, 9000); },
         [](CKTV_OutData& o) { return o.GetLpf()->GetFrequency(); }},
        {"HPF dragged on the graph",
         [](OutputPageEditTest& t) {
             t.Out(g_nSelectedOutput).GetHpf()->SetFrequency(150, FALSE);
             t.m_page->SendMessage(UM_EQ_BAND_DRAGGED, BAND_HPF, 0);
         },
         [](CKTV_OutData& o) { return o.GetHpf()->GetFrequency(); }, false},
        {"LPF dragged on the graph",
         [](OutputPageEditTest& t) {
             t.Out(g_nSelectedOutput).GetLpf()->SetFrequency(7000, TRUE);
             t.m_page->SendMessage(UM_EQ_BAND_DRAGGED, BAND_LPF, 0);
         },
         [](CKTV_OutData& o) { return o.GetLpf()->GetFrequency(); }, false},
        {"EQ mode",
         [](OutputPageEditTest& t) {
             t.m_app.m_nAnswer = IDYES;
             t.Command(IDC_EQ_MODE);
         },
         [](CKTV_OutData& o) { return static_cast<int>(o.GetGraphicEq()); }, false},
    };
    for (const Scenario& sc : scenarios) {
        for (const FanOut& f : fanOuts) {
            SCOPED_TRACE(testing::Message() << sc.name << ": " << f.name);
            // Every output starts alike.
            std::fill(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), 0);
            g_linkGroups.m_bOutputEdited[sc.nSelected] = 0;
            for (int o = 0; o < NUM_OUTPUTS; ++o) {
                CKTV_OutData& out = Out(o);
                out.GetBand(BAND)->ResetBand(g_outputBandFreqs[BAND]);
                for (CFilter* pFilter : {out.GetHpf(), out.GetLpf()}) {
                    pFilter->SetFamily(FAMILY_LINKWITZ_RILEY, FALSE);
                    pFilter->SetSlope(SLOPE_12DB, FALSE);
                }
                out.GetHpf()->SetFrequency(20, FALSE);
                out.GetLpf()->SetFrequency(20000, FALSE);
                out.SetGraphicEq(0);
            }
            Link(sc.nSelected, sc.keys, sc.paired);
            if (f.prepare)
                f.prepare(*this);
            std::vector<int> told;
            std::vector<std::unique_ptr<CRecordingLink>> links;
            for (int o = 0; o < NUM_OUTPUTS; ++o) {
                links.push_back(std::make_unique<CRecordingLink>(told, o));
                Out(o).GetHpf()->SetLinkedControl(links.back().get());
            }
            int before[NUM_OUTPUTS];
            for (int o = 0; o < NUM_OUTPUTS; ++o)
                before[o] = f.value(Out(o));
            f.edit(*this);
            std::set<int> changed;
            for (int o = 0; o < NUM_OUTPUTS; ++o)
                if (f.value(Out(o)) != before[o])
                    changed.insert(o);
            EXPECT_EQ(changed, std::set<int>(sc.order.begin(), sc.order.end()));
            if (f.bOrderShown) {
                EXPECT_EQ(told, sc.order);
            }
            EXPECT_EQ(g_linkGroups.m_bOutputEdited[sc.nSelected], f.bMarksEdited ? 1 : 0);
            for (int o = 0; o < NUM_OUTPUTS; ++o)
                Out(o).GetHpf()->SetLinkedControl(nullptr);
        }
    }
}

// The value a band already has: nothing set or marked for sending, on the
// selected output or its partner; yet the band is emphasised and the output
// counts as edited.
TEST_F(OutputPageEditTest, AnUnchangedValueSetsNothingButStillEmphasises)
{
    g_bDeviceConnected = 1;
    Link(0, {}, {1, 1, 0, 0, 0, 0, 0, 0});
    const struct {
        const char* name;
        std::function<void()> edit;
        CNumEdit* pHighlighted;
    } cases[] = {
        {"frequency", [this] { Enter(m_page->m_spinFreq[BAND], Band(0).GetFrequency()); }, &m_page->m_editFreq[BAND]},
        {"Q", [this] { Enter(m_page->m_spinQ[BAND], Band(0).GetBandwidthIndex()); }, &m_page->m_editQ[BAND]},
        {"gain", [this] { Enter(m_page->m_spinGain[BAND], Band(0).GetGainCode()); }, &m_page->m_editGain[BAND]},
        {"gain slider",
         [this] {
             m_page->m_sliderGain[BAND].SetValue(Band(0).GetGainCode());
             m_page->SendMessage(UM_SLIDER_MOVING, IDC_BAND_GAIN_SLIDER + BAND, 0);
         },
         &m_page->m_editGain[BAND]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_page->RefreshPage();
        g_linkGroups.m_bOutputEdited[0] = 0;
        ClearMarks();
        c.edit();
        EXPECT_TRUE(MarkedOutputs().empty());
        EXPECT_TRUE(IsRed(BAND));
        EXPECT_EQ(m_page->m_pHiEdit, c.pHighlighted);
        EXPECT_EQ(g_linkGroups.m_bOutputEdited[0], 1);
    }
    // The crossover choices and frequencies the filters already have.
    Out(1).GetHpf()->SetFamily(FAMILY_BESSEL, FALSE);
    const int nFamily = Out(0).GetHpf()->GetFamily();
    for (auto [pButton, nList, nIndex] : {std::tuple{&m_page->m_btnHpfType, IDC_HPF_TYPE_LIST, nFamily},
                                          std::tuple{&m_page->m_btnLpfSlope, IDC_LPF_SLOPE_LIST, 7}}) {
        ClearMarks();
        Out(0).GetLpf()->SetSlope(SLOPE_OFF, FALSE);
        Choose(*pButton, nList, nIndex);
        EXPECT_TRUE(MarkedOutputs().empty()) << nList << ": not even on the partner that differs";
    }
    ClearMarks();
    Enter(m_page->m_spinHpf, Out(0).GetHpf()->GetFrequency());
    EXPECT_TRUE(MarkedOutputs().empty());
    g_bDeviceConnected = 0;
}

// A changed value marks the band for sending while the unit is connected,
// on the selected output and its partner alike; without the unit nothing is
// marked.
TEST_F(OutputPageEditTest, ChangesAreMarkedForSendingOnlyWhileConnected)
{
    Link(0, {}, {1, 1, 0, 0, 0, 0, 0, 0});
    for (int bConnected : {1, 0}) {
        SCOPED_TRACE(bConnected);
        g_bDeviceConnected = bConnected;
        ClearMarks();
        Enter(m_page->m_spinGain[BAND], bConnected ? 230 : 240);
        const std::set<int> expected = bConnected ? std::set<int>{0, 1} : std::set<int>{};
        EXPECT_EQ(MarkedOutputs(), expected);
    }
    g_bDeviceConnected = 0;
}

// Every output an edit reaches keeps its own crossover rules.
TEST_F(OutputPageEditTest, CrossoverEditsKeepEachOutputsOwnRules)
{
    // Selected 2 with its partner 3 (a tweeter) and group member 4.
    g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 3] = SPEAKER_TYPE_FRONT_RIGHT_TWEETER;
    Out(2).GetLpf()->SetFrequency(16000, FALSE);
    Out(3).GetLpf()->SetFrequency(3000, FALSE);
    Out(4).GetLpf()->SetFrequency(8000, FALSE);
    Out(4).GetHpf()->SetFrequency(2000, FALSE);
    Link(2, {0, 0, 4, 0, 4, 0, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 0});

    Enter(m_page->m_spinHpf, 5000);
    EXPECT_EQ(Out(2).GetHpf()->GetFrequency(), 5000);
    EXPECT_EQ(Out(4).GetHpf()->GetFrequency(), 5000);
    EXPECT_EQ(Out(3).GetHpf()->GetFrequency(), 3000) << "not above the partner's own low-pass";

    Enter(m_page->m_spinLpf, 4000);
    EXPECT_EQ(Out(2).GetLpf()->GetFrequency(), 5000) << "not below its own high-pass; the edit shows it";
    EXPECT_EQ(m_page->m_spinLpf.GetPos(), 5000);
    EXPECT_EQ(Out(4).GetLpf()->GetFrequency(), 5000);

    Enter(m_page->m_spinHpf, 20000);
    EXPECT_EQ(Out(2).GetHpf()->GetFrequency(), 5000) << "not above its own low-pass";
    EXPECT_EQ(m_page->m_spinHpf.GetPos(), 5000);

    Choose(m_page->m_btnHpfSlope, IDC_HPF_SLOPE_LIST, SLOPE_OFF);
    EXPECT_EQ(Out(2).GetHpf()->GetSlope(), SLOPE_OFF);
    EXPECT_EQ(Out(4).GetHpf()->GetSlope(), SLOPE_OFF);
    EXPECT_EQ(Out(3).GetHpf()->GetSlope(), SLOPE_48DB) << "a tweeter never loses its high-pass";

    // The graph's crossover drags follow the same rules: the high-pass
    // dragged up, the low-pass down.
    Out(2).GetLpf()->SetFrequency(18000, FALSE);
    Out(3).GetHpf()->SetFrequency(1000, FALSE);
    Out(3).GetLpf()->SetFrequency(3000, FALSE);
    Out(2).GetHpf()->SetFrequency(9000, TRUE);
    m_page->SendMessage(UM_EQ_BAND_DRAGGED, BAND_HPF, 0);
    EXPECT_EQ(Out(4).GetHpf()->GetFrequency(), 5000) << "not above its own low-pass";
    EXPECT_EQ(Out(3).GetHpf()->GetFrequency(), 3000);
    Out(2).GetHpf()->SetFrequency(100, TRUE);
    Out(2).GetLpf()->SetFrequency(1000, TRUE);
    m_page->SendMessage(UM_EQ_BAND_DRAGGED, BAND_LPF, 0);
    EXPECT_EQ(Out(4).GetLpf()->GetFrequency(), 5000) << "not below its own high-pass";
    EXPECT_EQ(Out(3).GetLpf()->GetFrequency(), 3000);
    EXPECT_EQ(m_page->m_spinLpf.GetPos(), 1000);

    // A tweeter selected has no OFF to choose.
    g_nSelectedOutput = 3;
    g_linkGroups.m_bPairLinked[2] = g_linkGroups.m_bPairLinked[3] = 0;
    m_page->RefreshPage();
    EXPECT_EQ(m_page->m_btnHpfSlope.GetCount(), 7);
    g_nSelectedOutput = 2;
    m_page->RefreshPage();
    EXPECT_EQ(m_page->m_btnHpfSlope.GetCount(), 8);
}

// Bypassing a band with gain takes it out of the response and shows 0 dB;
// a band at 0 dB stays flat; releasing brings its gain back.
TEST_F(OutputPageEditTest, BandBypassLooksAndTheGainComingBack)
{
    Link(1, {}, {});
    Band(1).SetGainCode(260);
    Band(1, BAND + 1).SetGainCode(200);
    m_page->RefreshPage();
    EXPECT_FALSE(m_page->m_btnBypass[BAND].GetCheck());
    EXPECT_TRUE(m_page->m_btnBypass[BAND + 1].GetCheck()) << "a flat band shows bypassed";

    Command(IDC_BAND_BYPASS + BAND);
    EXPECT_TRUE(Band(1).IsFlatOrBypassed());
    EXPECT_TRUE(m_page->m_btnBypass[BAND].GetCheck());
    EXPECT_EQ(TextOf(m_page->m_editGain[BAND]), "0.0");
    EXPECT_EQ(m_page->m_sliderGain[BAND].GetValue(), 200);
    EXPECT_TRUE(IsRed(BAND));
    EXPECT_EQ(CWnd::GetFocus(), &m_page->m_editGain[BAND]) << "the focus goes to the highlighted gain edit";

    Command(IDC_BAND_BYPASS + BAND);
    EXPECT_FALSE(Band(1).IsFlatOrBypassed());
    EXPECT_EQ(m_page->m_spinGain[BAND].GetPos(), 260);
    EXPECT_FALSE(m_page->m_btnBypass[BAND].GetCheck());

    Command(IDC_BAND_BYPASS + BAND + 1);
    EXPECT_TRUE(m_page->m_btnBypass[BAND + 1].GetCheck()) << "at 0 dB the band stays flat";
    EXPECT_EQ(TextOf(m_page->m_editGain[BAND + 1]), "0.0");
}

// ALLBYPASS holds every band of the selected output and of every output it
// reaches, and queues each one's block once; a release with nothing to
// release is refused.
TEST_F(OutputPageEditTest, WholeEqBypassQueuesEveryChangedOutputOnce)
{
    for (int o = 0; o < NUM_OUTPUTS; ++o)
        Band(o).SetGainCode(260);
    Link(2, {0, 0, 5, 0, 5, 5, 5, 0}, {0, 0, 1, 1, 1, 1, 0, 0});
    EXPECT_FALSE(m_page->m_btnAllBypass.GetCheck());

    Command(IDC_ALL_BYPASS);
    EXPECT_TRUE(m_page->m_btnAllBypass.GetCheck());
    for (int o = 0; o < NUM_OUTPUTS; ++o)
        EXPECT_EQ(Band(o).IsFlatOrBypassed() != 0, o >= 2 && o <= 6) << o;
    const std::vector<CFakeOutputView::Call> applied = {
        {"SendOutputOff 2", true}, {"SendOutputBlock 2", true},     {"SendOutputBlockLocked 4", false},
        {"SendOutputBlockLocked 5", false}, {"SendOutputBlockLocked 6", false}, {"SendOutputBlockLocked 3", false}};
    EXPECT_EQ(m_view.m_calls, applied);
    EXPECT_EQ(TextOf(m_page->m_editGain[BAND]), "0.0");

    m_view.Clear();
    Command(IDC_ALL_BYPASS);
    EXPECT_FALSE(m_page->m_btnAllBypass.GetCheck());
    for (int o = 0; o < NUM_OUTPUTS; ++o)
        EXPECT_FALSE(Band(o).IsFlatOrBypassed()) << o;
    EXPECT_EQ(m_view.m_calls, applied);
    EXPECT_EQ(m_page->m_spinGain[BAND].GetPos(), 260);

    // Nothing to release: every band is flat of its own.
    for (int i = 0; i < PAGE_BANDS; ++i)
        Band(2, i).SetGainCode(200);
    m_page->RefreshPage();
    EXPECT_TRUE(m_page->m_btnAllBypass.GetCheck());
    m_view.Clear();
    Command(IDC_ALL_BYPASS);
    EXPECT_TRUE(m_page->m_btnAllBypass.GetCheck());
    EXPECT_TRUE(m_view.m_calls.empty());
}

// A graph report makes the band current: its values in the controls, the
// red label, the gain edit highlighted; the first report after the mouse
// went up gives the edit the focus, once.
TEST_F(OutputPageEditTest, GraphReportsSelectTheBandAndFocusItsEditOnceAfterRelease)
{
    Link(0, {}, {});
    Band(0).SetFrequency(500, TRUE);
    Band(0).SetGainCode(150);
    m_page->m_editLpf.SetFocus();
    m_page->m_graph.m_bDragEnded = FALSE;
    m_page->SendMessage(UM_EQ_BAND_DRAGGED, BAND, 0);
    EXPECT_EQ(m_page->m_spinFreq[BAND].GetPos(), 500);
    EXPECT_EQ(m_page->m_sliderGain[BAND].GetValue(), 150);
    EXPECT_TRUE(IsRed(BAND));
    EXPECT_EQ(m_page->m_pHiEdit, &m_page->m_editGain[BAND]);
    EXPECT_EQ(CWnd::GetFocus(), &m_page->m_editLpf) << "still dragging";

    m_page->m_graph.m_bDragEnded = TRUE;
    m_page->SendMessage(UM_EQ_BAND_DRAGGED, BAND, 0);
    EXPECT_EQ(CWnd::GetFocus(), &m_page->m_editGain[BAND]);
    EXPECT_FALSE(m_page->m_graph.m_bDragEnded);
    m_page->m_editLpf.SetFocus();
    m_page->SendMessage(UM_EQ_BAND_DRAGGED, BAND, 0);
    EXPECT_EQ(CWnd::GetFocus(), &m_page->m_editLpf) << "a repeated report moves the focus no more";

    // The high-pass: its edit alone highlighted, no band label red.
    m_page->SendMessage(UM_EQ_BAND_DRAGGED, BAND_HPF, 0);
    EXPECT_EQ(m_page->m_pHiEdit, &m_page->m_editHpf);
    EXPECT_FALSE(m_page->m_editGain[BAND].GetSafeHwnd() == nullptr);
    for (int i = 0; i < PAGE_BANDS; ++i)
        EXPECT_FALSE(IsRed(i)) << i;
}

// The hidden level slider switches a muted output on and shows it on its
// strip; band focus requests outside the bands do nothing.
TEST_F(OutputPageEditTest, LevelSliderAndBandFocusRequests)
{
    Link(3, {}, {});
    Out(3).SetOn(0);
    m_page->m_sliderLevel.SetValue(420);
    m_page->SendMessage(UM_SLIDER_MOVED, IDC_LEVEL_SLIDER, 0);
    EXPECT_EQ(Out(3).GetGain(), 420);
    EXPECT_EQ(Out(3).GetOn(), 1);
    EXPECT_TRUE(m_page->m_strip[3].m_bOn);
    EXPECT_EQ(CWnd::GetFocus(), &m_page->m_editLevel);

    m_page->m_editHpf.SetFocus();
    for (WPARAM nBand : {WPARAM(33), WPARAM(-1)}) {
        m_page->SendMessage(UM_BAND_FOCUS, nBand, 0);
        EXPECT_EQ(CWnd::GetFocus(), &m_page->m_editHpf) << static_cast<int>(nBand);
    }
    m_page->SendMessage(UM_BAND_FOCUS, 4, 0);
    EXPECT_EQ(CWnd::GetFocus(), &m_page->m_editGain[4]);
    m_page->SendMessage(UM_BAND_FOCUS, BAND_LPF, 0);
    EXPECT_EQ(CWnd::GetFocus(), &m_page->m_editLpf);
}

// The mode switch and the reset ask first, in the interface language, and
// do nothing unless answered Yes.
TEST_F(OutputPageEditTest, ModeSwitchAndResetAskFirstInEachLanguage)
{
    const struct {
        int nLanguage;
        const char* toGraphic;
        const char* reset;
        UINT nCode;
    } languages[] = {
        {0, "Switch the Parametric EQ to Grafic EQ?", "Whether Reset EQ of Selected Channels?", UINT(-3)},
        {1, "是否把参量均衡模式转换为图示均衡模式?", "是否重置所选通道EQ?", UINT(-2)},
        {2, "Parametrischer EQ auf Grafischer EQ umschalten?",
         "Zurücksetzen der EQ Einstellungen für die ausgewählten Kanäle?", UINT(-6)},
    };
    Link(0, {}, {1, 1, 0, 0, 0, 0, 0, 0});
    for (const auto& l : languages) {
        SCOPED_TRACE(l.nLanguage);
        g_nLanguage = l.nLanguage;
        for (int nAnswer : {IDNO, IDYES}) {
            Out(0).SetGraphicEq(0);
            Out(1).SetGraphicEq(0);
            m_page->RefreshPage();
            m_app.Clear();
            m_view.Clear();
            m_app.m_nAnswer = nAnswer;
            Command(IDC_EQ_MODE);
            Command(IDC_RESET_EQ);
            EXPECT_EQ(m_app.m_boxes, (std::vector<std::string>{l.toGraphic, l.reset}));
            EXPECT_EQ(m_app.m_codes, (std::vector<UINT>{l.nCode, l.nCode}));
            EXPECT_EQ(m_app.m_types, (std::vector<UINT>{MB_YESNO, MB_YESNO}));
            const bool bYes = nAnswer == IDYES;
            EXPECT_EQ(m_page->m_btnEqMode.GetCheck() != FALSE, bYes);
            EXPECT_EQ(Out(0).GetGraphicEq(), bYes ? 1 : 0);
            EXPECT_EQ(Out(1).GetGraphicEq(), bYes ? 1 : 0) << "the partner follows";
            const std::vector<std::string> resets = {"ResetOutputEq", "ResetOutputEq"};
            EXPECT_EQ(m_view.Texts(), bYes ? resets : std::vector<std::string>{});
        }
    }
}

}  // namespace
