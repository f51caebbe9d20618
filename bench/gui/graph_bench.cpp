// One drag step on the output page's EQ graph (900 x 230): a mouse move with
// the button held over a dragged handle, through the hit test, the band's
// drag rule (its recompute), the channel sum, the plot drawn and the
// window's repaint to its pixels; beside the model's part alone
// (BM_DragStep, as filter_bench has it) in the same run.
//   BM_GraphDragStep/<case>/ratio:<r>, cases: 0 the shown curve alone,
//   1 all eight outputs visible, 2 a flat EQ with "By pass", 3 the
//   high-pass handle; each at pixel ratio 1 and 2.
// Qt takes its scale factor at start-up only, so the program runs itself
// once more for ratio 2 (QT_SCALE_FACTOR=2). Each run ends with the steps as
// multiples of BM_DragStep in processor time, which a busy machine
// disturbs least; the target is under 4 ms a step.
// BM_DragStep runs before the GUI starts: on some machines something in
// Qt's start-up leaves the vector unit in a state that makes the model's
// scalar maths (log10) many times slower afterwards, which would flatter
// the ratios.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/DragStepBaseline.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "pages/FStatic.h"
#include "platform/gui/Controls.h"

#include <mutex>
#include <string>

namespace {

constexpr int GRAPH_CX = 900;
constexpr int GRAPH_CY = 230;

enum DragCase { SHOWN_CURVE = 0, ALL_OUTPUTS = 1, FLAT_BYPASS = 2, HPF_HANDLE = 3 };
constexpr const char* CASE_NAMES[] = {"shown curve", "all outputs", "flat by-pass", "high-pass"};

void MakeActive(CKTV_OutData& output, int nSeed)
{
    for (int k = 0; k < OUTPUT_BAND_COUNT; ++k)
        output.GetBand(k)->SetGainCode((k + nSeed) % 2 ? 260 : 150);
    output.GetHpf()->SetFrequency(80, FALSE);
    output.GetLpf()->SetFrequency(12000, FALSE);
}

void Dispatch(CWnd& wnd, UINT message, WPARAM wParam, CPoint pt)
{
    MSG msg{wnd.m_hWnd, message, wParam, MAKELPARAM(pt.x, pt.y), 0, {0, 0}};
    ::DispatchMessage(&msg);
}

// The graph on a shown window as the output page binds it, one band held.
class CGraphPage {
public:
    explicit CGraphPage(DragCase nCase)
    {
        for (int& bVisible : g_bCurveVisible)
            bVisible = 0;
        if (nCase != FLAT_BYPASS)
            for (int i = 0; i < NUM_OUTPUTS; ++i)
                MakeActive(*m_data.GetOutput(i), i);
        if (nCase == ALL_OUTPUTS)
            for (int i = 0; i < NUM_OUTPUTS; ++i)
                g_bCurveVisible[i] = 1;
        m_host.CreateEx(0, nullptr, "graph bench", WS_POPUP | WS_VISIBLE, 0, 0, GRAPH_CX + 20, GRAPH_CY + 20,
                        nullptr, nullptr);
        CWnd raw;
        raw.Create("STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 10 + GRAPH_CX, 10 + GRAPH_CY),
                   &m_host, 4000);
        m_graph.SubclassWindow(raw.Detach());
        m_graph.SetNotifyWnd(&m_host);
        m_graph.AttachData(&m_data, GRAPH_KIND_OUTPUT);
        m_graph.ShowOutput(0);
        m_graph.SetDisplayKind(GRAPH_KIND_OUTPUT);
        AfxPumpMessages();

        CFilter* pBand = nCase == HPF_HANDLE ? m_data.GetOutput(0)->GetHpf() : m_data.GetOutput(0)->GetBand(17);
        m_ptHeld = pBand->m_rcHandle.CenterPoint();
        Dispatch(m_graph, WM_MOUSEMOVE, 0, m_ptHeld);
        Dispatch(m_graph, WM_LBUTTONDOWN, MK_LBUTTON, m_ptHeld);
        AfxPumpMessages();
    }
    ~CGraphPage()
    {
        Dispatch(m_graph, WM_LBUTTONUP, 0, m_ptHeld);
        m_host.DestroyWindow();
        AfxPumpMessages();
    }
    // Back and forth by a few pixels: every step moves the band.
    void Step(int n)
    {
        CPoint pt = m_ptHeld;
        pt.x += (n & 1) ? 6 : 0;
        Dispatch(m_graph, WM_MOUSEMOVE, MK_LBUTTON, pt);
        ::UpdateWindow(m_graph.m_hWnd);
    }

private:
    CKTV_Data m_data;
    CWnd m_host;
    CFStatic m_graph;
    CPoint m_ptHeld;
};

void BM_DragStep(benchmark::State& state)
{
    dragstep::DragStep(state);
}
BENCHMARK(BM_DragStep);

// Qt starts with the first drag step measured, after BM_DragStep ran.
void StartGui()
{
    static std::once_flag started;
    std::call_once(started, [] {
        AfxEnsureGuiApplication();
        InitAllData();
    });
}

void GraphDragStep(benchmark::State& state, DragCase nCase)
{
    StartGui();
    CGraphPage page(nCase);
    int n = 0;
    for (auto _ : state)
        page.Step(++n);
    state.SetLabel(CASE_NAMES[nCase]);
}

void RegisterDragSteps()
{
    const std::string ratio = benchmain::IsRunAgain() ? "2" : "1";
    for (DragCase nCase : {SHOWN_CURVE, ALL_OUTPUTS, FLAT_BYPASS, HPF_HANDLE})
        benchmark::RegisterBenchmark(("BM_GraphDragStep/" + std::to_string(nCase) + "/ratio:" + ratio).c_str(),
                                     GraphDragStep, nCase)
            ->Unit(benchmark::kMicrosecond);
}

[[maybe_unused]] const bool g_bSteps = benchmain::UseSteps({
    .bStartQt = false,
    .setUp = RegisterDragSteps,
    .ratios = CRatioReporter::Beside("BM_DragStep", true),
    .runAgainWith = {"QT_SCALE_FACTOR=2"},
});

} // namespace
