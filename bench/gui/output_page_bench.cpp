// The output page at its size (1200 x 661) with its eight strips, pair
// panels, graph and band controls:
//   BM_FullRepaint: the whole page invalidated and painted, every child
//     included; the baseline.
//   BM_SelectOutput: a strip's channel button clicked, the page selecting
//     that output and refreshing, processed to the last repaint; target
//     within 2x BM_FullRepaint (no control painted twice).
//   BM_DragReport: one report of a dragged band (UM_EQ_BAND_DRAGGED) with
//     the selected output in a group of three and paired: the band set on
//     every linked output, the fields and the graph redrawn; target under
//     4 ms, so the graph's 200 ms report never stutters a drag.
// "paints" counts the widgets painted per iteration, "most_of_one" the most
// paints one control (a window without children) got in the last step. The run ends with each step as a
// multiple of the full repaint.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "controls/SharedFonts.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SendData.h"
#include "output/OutRoute_Dlg.h"
#include "output/OutputDlg.h"
#include "output/OutputView.h"
#include "pages/StripResources.h"
#include "platform/gui/Controls.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

constexpr int PAGE_CX = 1200;
constexpr int PAGE_CY = 661;

// A view that takes what the page asks and sends nothing.
class CQuietOutputView : public IOutputView {
public:
    void SetMasterSetupDirty(int) override {}
    void SendOutputOff(int) override {}
    void SendOutputBlock(int) override {}
    void SendOutputBlockLocked(int) override {}
    void CopyOutputSettings(int, int) override {}
    void CopyOutputSettingsForType(int, int) override {}
    void SendOutputType(int, int) override {}
    void ResetOutputEq() override {}
    void ApplyPairAndLinkState() override {}
    void Enqueue(CSendData* pFrame) override { delete pFrame; }
    int GetMixCell(int, int) override { return 100; }
};

// Paint events seen, in all and per widget since the last Restart.
class CPaintCounter : public QObject {
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint) {
            ++m_nPaints;
            ++m_perWidget[pObject];
        }
        return false;
    }
    void Restart() { m_perWidget.clear(); }
    // The most paints one control (a widget without child widgets) got.
    int MostOfOneControl() const
    {
        int nMost = 0;
        for (const auto& [pObject, nPaints] : m_perWidget) {
            auto* pWidget = qobject_cast<QWidget*>(pObject);
            if (pWidget && pWidget->findChildren<QWidget*>().isEmpty())
                nMost = std::max(nMost, nPaints);
        }
        return nMost;
    }
    long m_nPaints = 0;
    std::unordered_map<QObject*, int> m_perWidget;
};

// The page as the view holds it: shown in a top-level window, its data
// bound, output 2 selected, paired with 3 and grouped with 4 and 6.
class CPageHost {
public:
    CPageHost()
    {
        g_fontArial14.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
        g_fontArial12.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
        RegisterOutputPage();
        g_pOutputView = &m_view;
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            for (int b = 0; b < OUTPUT_BAND_COUNT; ++b)
                m_data.GetOutput(i)->GetBand(b)->SetGainCode((b + i) % 3 ? 230 : 170);
        for (int o : {2, 4, 6})
            g_outputLinkKey[o] = 5;
        for (int o : {2, 3})
            g_linkGroups.m_bPairLinked[o] = 1;
        g_nSelectedOutput = 2;
        m_host.CreateEx(0, nullptr, "output page bench", WS_POPUP | WS_VISIBLE, 0, 0, PAGE_CX, PAGE_CY, nullptr,
                        nullptr);
        m_page.Create(&m_host);
        m_page.MoveWindow(0, 0, PAGE_CX, PAGE_CY);
        m_page.AttachData(&m_data);
        m_page.SetLanguageSkin();
        m_page.ShowWindow(SW_SHOW);
        m_page.RefreshPage();
        AfxPumpMessages();
        qApp->installEventFilter(&m_paints);
    }
    ~CPageHost()
    {
        qApp->removeEventFilter(&m_paints);
        m_page.DestroyWindow();
        m_host.DestroyWindow();
        AfxPumpMessages();
        g_pOutputView = nullptr;
    }

    CQuietOutputView m_view;
    CKTV_Data m_data;
    CWnd m_host;
    COutputDlg m_page;
    CPaintCounter m_paints;
};

std::unique_ptr<CPageHost> g_host;

// Each iteration's paints start afresh; "most_of_one" is taken from the
// last one.
void StartIteration()
{
    g_host->m_paints.Restart();
}

void FinishPaints(benchmark::State& state, long nPaintsBefore)
{
    state.counters["paints"] = benchmark::Counter(static_cast<double>(g_host->m_paints.m_nPaints - nPaintsBefore),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["most_of_one"] = g_host->m_paints.MostOfOneControl();
}

void BM_FullRepaint(benchmark::State& state)
{
    COutputDlg& page = g_host->m_page;
    const long nBefore = g_host->m_paints.m_nPaints;
    for (auto _ : state) {
        StartIteration();
        page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        AfxPumpMessages();
    }
    FinishPaints(state, nBefore);
}

// Between two unlinked outputs, so every step changes the whole selection.
void BM_SelectOutput(benchmark::State& state)
{
    COutputDlg& page = g_host->m_page;
    const long nBefore = g_host->m_paints.m_nPaints;
    int n = 0;
    for (auto _ : state) {
        StartIteration();
        const int nOutput = (++n & 1) ? 0 : 7;
        page.m_strip[nOutput].SendMessage(WM_COMMAND, IDC_STRIP_CHANNEL);
        AfxPumpMessages();
    }
    FinishPaints(state, nBefore);
    page.m_strip[2].SendMessage(WM_COMMAND, IDC_STRIP_CHANNEL);
    AfxPumpMessages();
}

// The graph moved band 17 of output 2 and reports it.
void BM_DragReport(benchmark::State& state)
{
    COutputDlg& page = g_host->m_page;
    CFilter* pBand = g_host->m_data.GetOutput(2)->GetBand(17);
    const long nBefore = g_host->m_paints.m_nPaints;
    int n = 0;
    for (auto _ : state) {
        StartIteration();
        pBand->SetFrequency((++n & 1) ? 900 : 1100, TRUE);
        page.SendMessage(UM_EQ_BAND_DRAGGED, 17, 0);
        AfxPumpMessages();
    }
    FinishPaints(state, nBefore);
}

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SelectOutput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragReport)->Unit(benchmark::kMillisecond)->UseRealTime();

[[maybe_unused]] const bool g_bSteps = benchmain::UseSteps({
    .setUp =
        [] {
            InitAllData();
            g_host = std::make_unique<CPageHost>();
        },
    .tearDown = [] { g_host.reset(); },
    .ratios = CRatioReporter::Beside("BM_FullRepaint"),
});

} // namespace
