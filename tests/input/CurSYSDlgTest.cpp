// The dynamics page: each family's edit shows the model's value through its
// type and writes it back, the ratio steps, the two thresholds stay in
// order, linked outputs' displays and curves follow the model, a knee drag
// is a typed level; the hidden lists, the source list, the captions and
// the keys that close nothing.

#include "InputTestKit.h"
#include "QtInput.h"

#include "input/CurSYSDlg.h"
#include "model/DataDefine.h"
#include "model/Music_InData.h"

namespace {

class DynamicsPageTest : public InputPageFixture {
protected:
    void TearDown() override
    {
        Close();
        InputPageFixture::TearDown();
    }
    // Each call creates a fresh page bound to this fixture's data, so every value shown comes from
    // the model as it stands at opening.
    void Open()
    {
        m_pPage = std::make_unique<CCurSYSDlg>();
        m_pPage->m_pKtvData = &m_data;
        ASSERT_TRUE(m_pPage->Create(IDD_DYNAMICS, nullptr));
        m_pPage->ShowWindow(SW_SHOW);
        Pump();
    }
    void Close() { DestroyDialog(m_pPage); }
    CNumEdit& Edit(DynFamily f, int k) { return m_pPage->m_edit[f][k]; }
    CNumSpin& Spin(DynFamily f, int k) { return m_pPage->m_spin[f][k]; }
    // Type commits by moving the focus from the edit to the page. Step sends an arrow step of
    // nDelta to the edit and pumps.
    void Type(DynFamily f, int k, const char* text)
    {
        TypeInto(Edit(f, k), text);
        m_pPage->SetFocus();
        Pump();
    }
    void Step(DynFamily f, int k, int nDelta)
    {
        ArrowKey(Edit(f, k), nDelta);
        Pump();
    }
    // The model without marks.
    template <class Fn>
    void Quietly(Fn fn)
    {
        // With the connected flag cleared, the model is set without leaving dirty marks.
        // Afterwards the flag is set to 1.
        g_bDeviceConnected = 0;
        fn();
        g_bDeviceConnected = 1;
    }

    std::unique_ptr<CCurSYSDlg> m_pPage;
};

TEST_F(DynamicsPageTest, EachFamilyShowsTheModelByItsTypeAndWritesItBack)
{
    const struct {
        DynFamily f;
        std::function<void(CKTV_OutData&, int)> set;
        std::function<int(const CKTV_OutData&)> get;
        int nModel;
        const char* shown;
        const char* typed;
        int nStored;
        const char* shownAfter;
    } cases[] = {
        // Before the limiter level comes down below it.
        {DYN_COMP_THRESHOLD, [](CKTV_OutData& o, int v) { o.SetCompThreshold(short(v)); },
         [](const CKTV_OutData& o) { return int(o.GetCompThreshold()); }, 0, "-30.0dBu", "-25", 50, "-25.0dBu"},
        {DYN_LIMIT_LEVEL, [](CKTV_OutData& o, int v) { o.SetLimitThreshold(short(v)); },
         [](const CKTV_OutData& o) { return int(o.GetLimitThreshold()); }, 0, "-30.0dBu", "15", 420, "12.0dBu"},
        {DYN_LIMIT_LEVEL, [](CKTV_OutData& o, int v) { o.SetLimitThreshold(short(v)); },
         [](const CKTV_OutData& o) { return int(o.GetLimitThreshold()); }, 420, "12.0dBu", "-12.5", 175, "-12.5dBu"},
        {DYN_LIMIT_ATTACK, [](CKTV_OutData& o, int v) { o.SetLimitAttack(short(v)); },
         [](const CKTV_OutData& o) { return int(o.GetLimitAttack()); }, 6, "0.9ms", "50", 56, "50ms"},
        {DYN_LIMIT_ATTACK, [](CKTV_OutData& o, int v) { o.SetLimitAttack(short(v)); },
         [](const CKTV_OutData& o) { return int(o.GetLimitAttack()); }, 206, "200ms", "0.5", 2, "0.5ms"},
        {DYN_LIMIT_RELEASE, [](CKTV_OutData& o, int v) { o.SetLimitRelease(short(v)); },
         [](const CKTV_OutData& o) { return int(o.GetLimitRelease()); }, 0, "50ms", "5000", 4950, "5000ms"},
        {DYN_COMP_ATTACK, [](CKTV_OutData& o, int v) { o.SetCompAttack(short(v)); },
         [](const CKTV_OutData& o) { return int(o.GetCompAttack()); }, 0, "0.3ms", "7", 13, "7ms"},
        {DYN_COMP_RELEASE, [](CKTV_OutData& o, int v) { o.SetCompRelease(short(v)); },
         [](const CKTV_OutData& o) { return int(o.GetCompRelease()); }, 4950, "5000ms", "50", 0, "50ms"},
        {DYN_COMP_RATIO, [](CKTV_OutData& o, int v) { o.SetMixOpticalL(BYTE(v)); },
         [](const CKTV_OutData& o) { return int(o.GetCompRatio()); }, 191, "20.0:1", "3:1", 191, "3:1"},
    };
    // Every case uses output column 2 and reopens the page. Levels are (dBu+30)*10: -25 stores 50,
    // -12.5 stores 175, and 15 is held at the top, 420, shown as 12.0dBu. Attacks step 0.1 ms
    // below 1 ms and 1 ms above: 0.9 ms is 6, 0.5 ms is 2 and 50 ms is 56. Releases are ms minus
    // 50. A typed ratio is shown as typed but leaves 191.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.f << " model " << c.nModel << " typed " << c.typed);
        Quietly([&] { c.set(Out(2), c.nModel); });
        Open();
        EXPECT_EQ(TextOf(Edit(c.f, 2)), c.shown);
        Type(c.f, 2, c.typed);
        EXPECT_EQ(c.get(Out(2)), c.nStored);
        EXPECT_EQ(TextOf(Edit(c.f, 2)), c.shownAfter);
        Close();
    }

    // The noise gate of the first music input.
    const struct {
        int nModel;
        const char* shown;
    } gates[] = {{0, "OFF"}, {1, "-119.0dB"}, {100, "-20.0dB"}};
    // The gate is dB plus 120: 1 shows -119.0dB, 100 shows -20.0dB, and 0 shows OFF.
    for (const auto& g : gates) {
        SCOPED_TRACE(g.shown);
        Quietly([&] { m_data.GetMusic(0)->SetNoiseGate(g.nModel); });
        Open();
        EXPECT_EQ(TextOf(m_pPage->m_editNoiseGate), g.shown);
        Close();
    }
    Open();
    // Leaving the edit commits without a pump: -60 stores 60, marks the gate dirty and raises no
    // box.
    TypeInto(m_pPage->m_editNoiseGate, "-60");
    m_pPage->SetFocus();
    EXPECT_EQ(m_data.GetMusic(0)->GetNoiseGate(), 60);
    EXPECT_EQ(m_data.GetMusic(0)->GetNoiseGateDirty(), 1);
    EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(DynamicsPageTest, TheRatioStepsOneThenFiveAndTypedTextIsNeverApplied)
{
    Quietly([&] { Out(4).SetMixOpticalL(9); });
    Open();
    // The ratio steps by 1 below 11 and by 5 from 11 upward, in both directions. At 21 it shows
    // 3.0:1, and the byte is also written into the live image.
    const int up[] = {10, 11, 16, 21};
    for (int v : up) {
        Step(DYN_COMP_RATIO, 4, +1);
        EXPECT_EQ(Out(4).GetCompRatio(), v);
    }
    EXPECT_EQ(TextOf(Edit(DYN_COMP_RATIO, 4)), "3.0:1");
    EXPECT_EQ(g_liveRecord.outputs[4].mixExt[0], 21) << "straight into the live image";
    const int down[] = {16, 11, 10, 9};
    for (int v : down) {
        Step(DYN_COMP_RATIO, 4, -1);
        EXPECT_EQ(Out(4).GetCompRatio(), v);
    }
    // Typed text leaves the model at 9. The next step starts from the spin's 9, not from the text,
    // and gives 10, shown as 1.9:1.
    Type(DYN_COMP_RATIO, 4, "5");
    EXPECT_EQ(Out(4).GetCompRatio(), 9);
    Step(DYN_COMP_RATIO, 4, +1);
    EXPECT_EQ(TextOf(Edit(DYN_COMP_RATIO, 4)), "1.9:1") << "the spin's value shows again";
    EXPECT_EQ(Out(4).GetCompRatio(), 10);
}

// The ratio is a byte of the live image, which the I/O worker copies into
// its frames under the send lock.
TEST_F(DynamicsPageTest, TheRatioReachesTheLiveImageOutsideTheWorkersCycle)
{
    Quietly([&] { Out(2).SetMixOpticalL(30); });
    Open();
    // While the test holds the send lock, the live image still shows the old 30. The stepped
    // value, 30+5, lands once the lock is free.
    const auto seen = ReadWhileLocked<BYTE>([&] { Step(DYN_COMP_RATIO, 2, +1); },
                                            [] { return g_liveRecord.outputs[2].mixExt[0]; });
    EXPECT_EQ(seen.whileHeld, 30);
    EXPECT_EQ(seen.after, 35);
}

// Byte 0 of group 34 is also the Optical-L mix level: its default 0 shows
// as 1:1 without a box and is not written back by a click.
TEST_F(DynamicsPageTest, AClickLeavingTheShownValueWritesNothing)
{
    Open();
    EXPECT_EQ(TextOf(Edit(DYN_COMP_RATIO, 0)), "1:1");
    EXPECT_TRUE(m_app.m_boxes.empty());
    // The marks left by opening are cleared first, so only the clicks could set them. Each click
    // moves the focus into an edit and the next click moves it out, yet nothing is written.
    ClearMarks();
    for (DynFamily f : {DYN_COMP_RATIO, DYN_COMP_ATTACK, DYN_LIMIT_LEVEL}) {
        CRect rc;
        Edit(f, 0).GetWindowRect(&rc);
        m_pPage->ScreenToClient(&rc);
        QtClick(*m_pPage, rc.CenterPoint());
        Pump();
    }
    EXPECT_EQ(Out(0).GetCompRatio(), 0);
    EXPECT_EQ(Out(0).GetMixExtDirty(), 0);
    EXPECT_EQ(Out(0).GetLimiterDirty(), 0);
}

TEST_F(DynamicsPageTest, TheThresholdsStayInOrderAndTheCorrectionShows)
{
    Quietly([&] { Out(1).SetLimitThreshold(200); });
    Open();
    // The compressor threshold may not exceed the limiter level. 0 dBu would be 300, above the
    // limit of 200, so it is held at 200, and the spin and text are corrected to -10.0dBu.
    Type(DYN_COMP_THRESHOLD, 1, "0");  // 300, above the limiter level
    EXPECT_EQ(Out(1).GetCompThreshold(), 200);
    EXPECT_EQ(Spin(DYN_COMP_THRESHOLD, 1).GetPos(), 200);
    EXPECT_EQ(TextOf(Edit(DYN_COMP_THRESHOLD, 1)), "-10.0dBu");

    // The limiter level may not fall below the compressor threshold, so -20 dBu (100) is held at
    // 200 as well.
    Type(DYN_LIMIT_LEVEL, 1, "-20");  // 100, below the compressor threshold
    EXPECT_EQ(Out(1).GetLimitThreshold(), 200);
    EXPECT_EQ(TextOf(Edit(DYN_LIMIT_LEVEL, 1)), "-10.0dBu");

    // Lowering the compressor to -25 (50) first makes room, so the same -20 limit then goes
    // through as 100.
    Type(DYN_COMP_THRESHOLD, 1, "-25");
    Type(DYN_LIMIT_LEVEL, 1, "-20");
    EXPECT_EQ(Out(1).GetCompThreshold(), 50);
    EXPECT_EQ(Out(1).GetLimitThreshold(), 100);

    // The session keeps the compressor threshold for the next opening.
    Close();
    // Reopening shows the compressor threshold as -25.0dBu.
    Open();
    EXPECT_EQ(TextOf(Edit(DYN_COMP_THRESHOLD, 1)), "-25.0dBu");
}

TEST_F(DynamicsPageTest, LinkedOutputsShowWhatTheModelCopiedAndOthersStay)
{
    // Outputs 0 and 1 share key 3. Edits are made in column 0 and read in column 1, while columns
    // 2 and 3, both untouched, must keep matching.
    g_outputLinkKey[0] = g_outputLinkKey[1] = 3;
    Quietly([&] { Out(0).SetMixOpticalL(30); });
    Open();
    const struct {
        DynFamily f;
        const char* typed;
        const char* shownOn1;
    } cases[] = {
        {DYN_LIMIT_LEVEL, "-6", "-6.0dBu"},  {DYN_LIMIT_ATTACK, "20", "20ms"},   {DYN_LIMIT_RELEASE, "800", "800ms"},
        {DYN_COMP_THRESHOLD, "-10", "-10.0dBu"}, {DYN_COMP_ATTACK, "2", "2ms"}, {DYN_COMP_RELEASE, "300", "300ms"},
        // The ratio byte is output 0's own; output 1 shows its own again.
        {DYN_COMP_RATIO, "", "1:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        if (c.f == DYN_COMP_RATIO)
            Step(DYN_COMP_RATIO, 0, +1);
        else
            Type(c.f, 0, c.typed);
        EXPECT_EQ(TextOf(Edit(c.f, 1)), c.shownOn1);
        EXPECT_EQ(TextOf(Edit(c.f, 2)), TextOf(Edit(c.f, 3))) << "an output outside the link stays";
    }
    // The ratio was stepped from 30 by 5 on output 0 only, so output 1 keeps 0.
    EXPECT_EQ(Out(0).GetCompRatio(), 35);
    EXPECT_EQ(Out(1).GetCompRatio(), 0);
    EXPECT_EQ(m_pPage->m_graph[1].GetThreshold(), Out(1).GetLimitThreshold()) << "its curve follows";
    // -6 dBu is (-6+30)*10 = 240. The model copies it to output 1, and output 1's graph takes the
    // same threshold.
    EXPECT_EQ(Out(1).GetLimitThreshold(), 240);

    // Without links, an edit changes only its own column.
    g_outputLinkKey[0] = g_outputLinkKey[1] = 0;
    // The link keys are cleared, so output 0 takes 90 while output 1 keeps attack 26, the 20 ms
    // typed earlier.
    Type(DYN_LIMIT_ATTACK, 0, "90");
    EXPECT_EQ(Out(1).GetLimitAttack(), 26);
    EXPECT_EQ(TextOf(Edit(DYN_LIMIT_ATTACK, 1)), "20ms");
}

TEST_F(DynamicsPageTest, AKneeDragIsATypedLevelWithLinkedOutputsFollowing)
{
    // Outputs 5 and 6 are linked. Output 5 starts with its limiter at 300 (0 dBu), above a
    // compressor threshold of 150.
    g_outputLinkKey[5] = g_outputLinkKey[6] = 4;
    Quietly([&] {
        Out(5).SetLimitThreshold(300);
        Out(5).SetCompThreshold(150);
    });
    Open();
    CCOM_EXT_LIMStatic& graph = m_pPage->m_graph[5];
    const CPoint handle = graph.GetHandleRect().CenterPoint();
    const CRect plot = graph.Geometry().rcPlot;
    // The test hovers, presses on the knee's handle and drags to the plot's top. That gives the
    // highest level, 420, shown as 12.0dBu on both linked outputs and their graphs.
    Deliver(graph, WM_MOUSEMOVE, 0, Pt(handle.x, handle.y));
    Deliver(graph, WM_LBUTTONDOWN, MK_LBUTTON, Pt(handle.x, handle.y));
    Deliver(graph, WM_MOUSEMOVE, MK_LBUTTON, Pt(handle.x, plot.top));
    EXPECT_EQ(Out(5).GetLimitThreshold(), 420);
    EXPECT_EQ(TextOf(Edit(DYN_LIMIT_LEVEL, 5)), "12.0dBu");
    EXPECT_EQ(Out(6).GetLimitThreshold(), 420) << "through the model";
    EXPECT_EQ(TextOf(Edit(DYN_LIMIT_LEVEL, 6)), "12.0dBu");
    EXPECT_EQ(m_pPage->m_graph[6].GetThreshold(), 420);

    // Below the compressor threshold the level is held there, as typed.
    Deliver(graph, WM_MOUSEMOVE, MK_LBUTTON, Pt(handle.x, plot.bottom + 5));
    Deliver(graph, WM_LBUTTONUP, 0, Pt(handle.x, plot.bottom + 5));
    EXPECT_EQ(Out(5).GetLimitThreshold(), 150);
    EXPECT_EQ(graph.GetThreshold(), 150);
    EXPECT_EQ(TextOf(Edit(DYN_LIMIT_LEVEL, 5)), "-15.0dBu");
    EXPECT_EQ(Out(6).GetLimitThreshold(), 150);
    EXPECT_EQ(m_pPage->m_graph[6].GetThreshold(), 150);
}

TEST_F(DynamicsPageTest, HiddenListsRunTheirWorkers)
{
    Open();
    // Every hidden release and side list is invisible. Each release list holds six entries with
    // nothing selected, and entry 5 reads Atk * 32.
    for (int k = 0; k < DYN_HIDDEN_LISTS; ++k) {
        EXPECT_FALSE(m_pPage->m_listRelease[k].GetStyle() & WS_VISIBLE);
        EXPECT_FALSE(m_pPage->m_listSide[k].GetStyle() & WS_VISIBLE);
        EXPECT_EQ(m_pPage->m_listRelease[k].GetCount(), 6);
        EXPECT_EQ(m_pPage->m_listRelease[k].GetCurSel(), -1);
    }
    CString item;
    m_pPage->m_listRelease[0].GetLBText(5, item);
    EXPECT_EQ(std::string(item), "Atk * 32");

    // A release list reads the release spin, not itself.
    Spin(DYN_LIMIT_RELEASE, 3).SetPos(1050);
    // A selection change in release list 3 stores the release spin's 1050 as 1050-50 = 1000,
    // whatever entry is picked.
    m_pPage->m_listRelease[3].SetCurSel(4);
    m_pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DYN_RELEASE_LIST_FIRST + 3, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(m_pPage->m_listRelease[3].m_hWnd));
    EXPECT_EQ(Out(3).GetLimitRelease(), 1000);

    const struct {
        int nSel;
        int bLeftOff;
        int bRightOff;
    } sides[] = {{0, 0, 1}, {1, 1, 0}, {2, 0, 0}, {-1, 0, 0}};
    // Side entry 0 turns the right input off and entry 1 the left. Entry 2 and no selection both
    // keep both inputs on.
    for (const auto& s : sides) {
        SCOPED_TRACE(s.nSel);
        m_pPage->m_listSide[2].SetCurSel(s.nSel);
        m_pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DYN_SIDE_LIST_FIRST + 2, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(m_pPage->m_listSide[2].m_hWnd));
        EXPECT_EQ(Out(2).m_bInputLeftOff, s.bLeftOff);
        EXPECT_EQ(Out(2).m_bInputRightOff, s.bRightOff);
    }
}

TEST_F(DynamicsPageTest, SourceListCaptionsAndTitles)
{
    const struct {
        int nLanguage;
        const char* title;
        const char* picture;
    } cases[] = {{0, "System", "dynamics_en.png"}, {1, "系统", "dynamics_zh.png"}, {2, "系统", "dynamics_de.png"}};
    // Outputs 2 and 3 are linked, and each output gets a different limiter level, 60 for output 0
    // rising by 45 per output.
    g_outputLinkKey[2] = g_outputLinkKey[3] = 1;
    Quietly([&] {
        for (int k = 0; k < DYN_OUTPUTS; ++k)
            Out(k).SetLimitThreshold(short(60 + 45 * k));
    });
    // Languages 1 and 2 both give the Chinese title. The source items and the group, ratio and
    // noise-gate captions stay English, and the source list starts with nothing selected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        g_nLanguage = c.nLanguage;
        Open();
        EXPECT_EQ(TextOf(*m_pPage), c.title);
        CComboBox& source = m_pPage->m_listSource;
        ASSERT_EQ(source.GetCount(), 4);
        const char* items[] = {"Main", "AUX", "High", "Bluetooth"};
        for (int i = 0; i < 4; ++i) {
            CString s;
            source.GetLBText(i, s);
            EXPECT_EQ(std::string(s), items[i]);
        }
        EXPECT_EQ(source.GetCurSel(), -1);
        EXPECT_EQ(TextOf(m_pPage->m_group[0]), "CH1  Limiter &&Compression");
        EXPECT_EQ(TextOf(m_pPage->m_group[7]), "CH8  Limiter && Compression");
        EXPECT_EQ(TextOf(*m_pPage->GetDlgItem(9137)), "Ratio");
        EXPECT_EQ(TextOf(*m_pPage->GetDlgItem(2062)), "NoiseGate");
        EXPECT_TRUE(SavePicture(*m_pPage, c.picture));
        Close();
    }
}

TEST_F(DynamicsPageTest, EnterAndEscCommitAndKeepThePageOpen)
{
    Open();
    // Enter and Escape each commit the typed attack: 30 ms is stored as 36 and 40 ms as 46. The
    // page stays open and visible.
    for (UINT vk : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(vk);
        TypeInto(Edit(DYN_LIMIT_ATTACK, 7), vk == VK_RETURN ? "30" : "40");
        QtKey(Edit(DYN_LIMIT_ATTACK, 7), vk);
        Pump();
        EXPECT_TRUE(m_pPage->m_hWnd && m_pPage->IsWindowVisible());
        EXPECT_EQ(Out(7).GetLimitAttack(), vk == VK_RETURN ? 36 : 46);
    }
}

}  // namespace
