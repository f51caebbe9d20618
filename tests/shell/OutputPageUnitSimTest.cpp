// The output page in the main view, linked to the simulated unit and driven
// by real Qt input: after unpairing, the page shows the output its edits go
// to; Tab in the activated program starts the band walk; the EQ mode switch
// acts on its other half only; the first drag after a pair link moves the
// band. What the unit ends up holding tells.

#include "PresetViewFixture.h"
#include "QtInput.h"

#include "model/BandRecord.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "output/OutputPageIds.h"
#include "shell/MessageBox.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT IDC_PAIR_CH1_CH2 = PAIR_BUTTON_IDS[0];
constexpr int GAIN_OFFSET = 400;  // a band's gain word is its code + 400

class OutputPageUnitSimTest : public UnitSimViewTest {
protected:
    // The view as the program holds it: its frame's active view, shown.
    void StartProgram()
    {
        StartWithUnit();
        m_pFrame->SetActiveView(m_pView, FALSE);
        m_pFrame->ShowWindow(SW_SHOW);
        AfxPumpMessages();
    }
    COutputDlg& Page() { return m_pView->m_outputDlg; }
    CWnd& PairButton() { return *Page().GetDlgItem(IDC_PAIR_CH1_CH2); }
    CKTV_OutData& Out(int n) { return *m_pView->m_pData->GetOutput(n); }
    static CPoint Centre(CWnd& wnd)
    {
        CRect rc;
        wnd.GetClientRect(&rc);
        return rc.CenterPoint();
    }
    static std::string TextOf(CWnd& wnd)
    {
        CString str;
        wnd.GetWindowText(str);
        return std::string(str);
    }
    void ClickOn(CWnd& wnd, CPoint pt)
    {
        QtClick(wnd, pt);
        AfxPumpMessages();
    }
    void ClickOn(CWnd& wnd) { ClickOn(wnd, Centre(wnd)); }
    // A value typed over an edit's text; Enter last unless bEnter is FALSE.
    void TypeInto(CNumEdit& edit, const char* text, BOOL bEnter = TRUE)
    {
        ClickOn(edit);
        edit.SetSel(0, -1);
        QtType(edit, text);
        if (bEnter)
            QtKey(edit, VK_RETURN);
        AfxPumpMessages();
    }
    // Band b of output o as the unit holds it live.
    BandRecord UnitBand(int o, int b)
    {
        const unitsim::PresetBytes live = m_sim.Snapshot().live;
        BandRecord band{};
        std::memcpy(&band,
                    live.data() + offsetof(PresetRecord, outputs) + o * sizeof(OutputBlock) + b * sizeof(BandRecord),
                    sizeof band);
        return band;
    }
    // The unit took an output's whole block, as an EQ reset sends it.
    bool UnitTookOutputBlocks()
    {
        for (const unitsim::UnitWrite& w : m_sim.WritesApplied())
            if (w.type == FRAME_TYPE_OUTPUT && w.payloadSize > sizeof(BandRecord))
                return true;
        return false;
    }
    void Wait(int ms) { PumpUntil([] { return false; }, ms); }
    // A drag of a band handle by the mouse, from its centre.
    void DragHandle(CFilter& band, int dx)
    {
        CFStatic& graph = Page().m_graph;
        const CPoint pt = band.m_rcHandle.CenterPoint();
        QtMousePress(graph, pt);
        for (int i = 1; i <= 4; ++i)
            QtMouseMove(graph, CPoint(pt.x + dx * i / 4, pt.y));
        QtMouseRelease(graph, CPoint(pt.x + dx, pt.y));
        Wait(3 * GRAPH_REPORT_MS);
    }
};

TEST_F(OutputPageUnitSimTest, AfterUnpairingThePageShowsTheOutputItsEditsGoTo)
{
    StartProgram();
    Out(4).GetBand(3)->SetGainCode(260);
    ASSERT_TRUE(PumpUntilIdle());
    ClickOn(Page().m_strip[4].m_btnChannel);
    ASSERT_EQ(g_nSelectedOutput, 4);
    EXPECT_EQ(TextOf(Page().m_editGain[3]), "6.0");

    ClickOn(PairButton());
    ClickOn(PairButton());
    ASSERT_FALSE(g_linkGroups.m_bPairLinked[0]);
    EXPECT_EQ(g_nSelectedOutput, 0) << "unpairing selects the left output";
    EXPECT_EQ(Page().m_graph.GetShownOutput(), 0);
    EXPECT_EQ(TextOf(Page().m_editGain[3]), "0.0") << "the band columns show output 0";

    TypeInto(Page().m_editGain[3], "3");
    EXPECT_EQ(Out(0).GetBand(3)->GetGainCode(), 230);
    EXPECT_EQ(Out(4).GetBand(3)->GetGainCode(), 260);
    EXPECT_TRUE(PumpUntil([&] { return UnitBand(0, 3).wGain == 230 + GAIN_OFFSET; }));
    EXPECT_EQ(UnitBand(4, 3).wGain, 260 + GAIN_OFFSET);
}

// At start-up nothing in the window has the focus; the activated window
// hands it to the view, and the keys go where Qt delivers them.
TEST_F(OutputPageUnitSimTest, TabInTheActivatedProgramStartsTheBandWalk)
{
    StartWithUnit();
    m_pFrame->SetActiveView(m_pView, FALSE);
    ::SetFocus(nullptr);
    m_pFrame->ShowWindow(SW_SHOW);
    QWidget* pTop = QtWindowWidget(*m_pFrame);
    ASSERT_NE(pTop, nullptr);
    pTop->activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == pTop; }, 2000));
    auto typeKey = [](Qt::Key key) {
        QWidget* pKeys = QApplication::focusWidget();
        ASSERT_NE(pKeys, nullptr);
        QTest::keyClick(pKeys, key);
        AfxPumpMessages();
    };
    typeKey(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), &Page().m_editFreq[0]) << "the walk starts at band 1's frequency";
    for (Qt::Key key : {Qt::Key_2, Qt::Key_5, Qt::Key_0, Qt::Key_Return})
        typeKey(key);
    EXPECT_EQ(Out(0).GetBand(0)->GetFrequency(), 250);
    EXPECT_TRUE(PumpUntil([&] { return UnitBand(0, 0).wFreq == 250; }));
}

// The switch is drawn "Parametric | Graphic" with the mode's half lit.
TEST_F(OutputPageUnitSimTest, TheModeSwitchActsOnItsOtherHalfOnly)
{
    StartProgram();
    ClickOn(PairButton());
    for (int o : {0, 1, 2})
        Out(o).GetBand(5)->SetGainCode(250);
    ASSERT_TRUE(PumpUntilIdle());
    m_sim.ClearWrites();

    CXPButton& mode = Page().m_btnEqMode;
    CRect rc;
    mode.GetClientRect(&rc);
    const CPoint parametric(rc.Width() / 4, rc.Height() / 2);
    const CPoint graphic(rc.Width() * 3 / 4, rc.Height() / 2);
    std::vector<std::string> questions;
    // A question that shows is answered Yes with a click.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* pTop : QApplication::topLevelWidgets()) {
            WindowData* wd = pTop->isVisible() ? AfxWindowDataOfWidget(pTop) : nullptr;
            if (auto* pBox = wd ? dynamic_cast<CMessageBox*>(wd->pWnd) : nullptr) {
                questions.push_back(pBox->m_strText);
                QtClick(pBox->m_btnOK, Centre(pBox->m_btnOK));
                return;
            }
        }
    });
    answer.start();
    auto clickAnsweringYes = [&](CPoint pt) {
        ClickOn(mode, pt);
        Wait(200);
    };

    clickAnsweringYes(parametric);
    EXPECT_TRUE(questions.empty()) << "the lit half asks nothing";
    EXPECT_EQ(Out(0).GetGraphicEq(), 0);
    EXPECT_EQ(Out(0).GetBand(5)->GetGainCode(), 250);
    EXPECT_FALSE(UnitTookOutputBlocks());

    clickAnsweringYes(graphic);
    EXPECT_EQ(questions, std::vector<std::string>{"Switch the Parametric EQ to Grafic EQ?"});
    EXPECT_TRUE(mode.GetCheck());
    for (int o : {0, 1}) {
        EXPECT_EQ(Out(o).GetGraphicEq(), 1) << o;
        EXPECT_EQ(Out(o).GetBand(5)->GetGainCode(), 200) << o;
    }
    EXPECT_EQ(Out(2).GetBand(5)->GetGainCode(), 250) << "outside the pair";
    EXPECT_TRUE(PumpUntil([&] {
        return UnitBand(0, 5).wGain == 200 + GAIN_OFFSET && UnitBand(1, 5).wGain == 200 + GAIN_OFFSET;
    }));
    EXPECT_EQ(UnitBand(2, 5).wGain, 250 + GAIN_OFFSET);

    ASSERT_TRUE(PumpUntilIdle());
    m_sim.ClearWrites();
    clickAnsweringYes(graphic);
    EXPECT_EQ(questions.size(), 1u) << "the lit half asks nothing";
    EXPECT_TRUE(mode.GetCheck());
    EXPECT_FALSE(UnitTookOutputBlocks());
}

// The press itself finds the handle under it, whatever the last move left
// current: after a pair link (the page refreshes and drops the current
// band) and after an edit of another band that the press commits.
TEST_F(OutputPageUnitSimTest, TheFirstDragAfterLinkingAPairMovesTheBand)
{
    StartProgram();
    CFStatic& graph = Page().m_graph;
    Out(0).GetBand(4)->SetFrequency(300, TRUE);
    Out(0).GetBand(7)->SetFrequency(5000, TRUE);
    Page().RefreshPage();
    ASSERT_TRUE(PumpUntilIdle());

    // The pointer rests on band 5's handle while CH1 and CH2 are linked
    // from the keyboard.
    CFilter& band5 = *Out(0).GetBand(4);
    QtMouseMove(graph, band5.m_rcHandle.CenterPoint());
    PairButton().SetFocus();
    QtKey(PairButton(), VK_SPACE);
    AfxPumpMessages();
    ASSERT_TRUE(g_linkGroups.m_bPairLinked[0]);
    DragHandle(band5, 40);
    const int nFreq5 = band5.GetFrequency();
    EXPECT_GT(nFreq5, 300) << "the first drag moved band 5";
    EXPECT_EQ(Out(1).GetBand(4)->GetFrequency(), nFreq5) << "and its pair partner";

    // A gain typed into band 2 and left there; the press on band 8 commits it.
    CFilter& band8 = *Out(0).GetBand(7);
    TypeInto(Page().m_editGain[1], "2", FALSE);
    QtMouseMove(graph, band8.m_rcHandle.CenterPoint());
    DragHandle(band8, -40);
    const int nFreq8 = band8.GetFrequency();
    EXPECT_LT(nFreq8, 5000) << "the drag moved band 8";
    EXPECT_EQ(Out(0).GetBand(1)->GetGainCode(), 220) << "the typed gain was taken";
    EXPECT_TRUE(PumpUntil([&] {
        return UnitBand(0, 4).wFreq == nFreq5 && UnitBand(1, 4).wFreq == nFreq5 && UnitBand(0, 7).wFreq == nFreq8 &&
               UnitBand(1, 7).wFreq == nFreq8;
    }));
}

}  // namespace
