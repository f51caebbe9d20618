// Cost of the response curves on a drag: one filter's recompute, the channel
// sum after it, a channel from scratch and the whole parameter set, each
// beside a floor of 241 log10 evaluations measured in the same run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "DragStepBaseline.h"
#include "model/KTVEQ.h"

namespace {

using dragstep::MakeActive;
using dragstep::OutputChannel;

void BM_Floor241Log10(benchmark::State& state)
{
    double x[FREQ_POINTS];
    for (int i = 0; i < FREQ_POINTS; ++i)
        x[i] = g_freqTable[i] / 1000.0;
    benchmark::DoNotOptimize(x);
    for (auto _ : state) {
        double out[FREQ_POINTS];
        for (int i = 0; i < FREQ_POINTS; ++i)
            out[i] = std::log10(x[i]);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Floor241Log10);

// Arg: 0 parametric band (one section), 1 high-pass of four sections,
// 2 Bessel low-pass of four sections.
void BM_FilterRecompute(benchmark::State& state)
{
    auto eq = OutputChannel();
    CFilter* f = state.range(0) == 0 ? eq->GetFilter(17) : state.range(0) == 1 ? eq->GetHpf() : eq->GetLpf();
    for (auto _ : state) {
        f->RecomputeResponse();
        benchmark::DoNotOptimize(f->m_response);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FilterRecompute)->Arg(0)->Arg(1)->Arg(2);

void BM_DragStep(benchmark::State& state)
{
    dragstep::DragStep(state);
}
BENCHMARK(BM_DragStep);

void RecomputeAll(CKTVEQ& eq)
{
    for (INT_PTR k = 0; k < eq.GetSize(); ++k)
        eq.GetFilter(static_cast<int>(k))->RecomputeResponse();
    eq.SumResponse();
}

void BM_ChannelFromScratch(benchmark::State& state)
{
    auto eq = OutputChannel();
    for (auto _ : state) {
        RecomputeAll(*eq);
        benchmark::DoNotOptimize(eq->m_points);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ChannelFromScratch);

// Stand-in for the whole parameter set: six inputs and eight outputs of 31
// bands and the microphone's 9 bands, every element recomputed and summed.
void BM_WholeParameterSet(benchmark::State& state)
{
    std::vector<std::unique_ptr<CKTVEQ>> lists;
    for (int c = 0; c < 6; ++c) {
        auto eq = std::make_unique<CKTVEQ>();
        eq->BuildMusicBands(30, 32, 20000);
        MakeActive(*eq);
        lists.push_back(std::move(eq));
    }
    for (int c = 0; c < 8; ++c)
        lists.push_back(OutputChannel());
    auto mic = std::make_unique<CKTVEQ>();
    mic->BuildMicBands(8, 10, 20000);
    MakeActive(*mic);
    lists.push_back(std::move(mic));

    for (auto _ : state) {
        for (auto& eq : lists)
            RecomputeAll(*eq);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeParameterSet)->Unit(benchmark::kMicrosecond);

}  // namespace
