#pragma once
// The model's side of one drag step on an output's EQ (a band recomputed,
// the channel summed again), the baseline the drawing benchmarks are given
// as a multiple of.

#include <benchmark/benchmark.h>

#include <memory>

#include "model/KTVEQ.h"

namespace dragstep {

inline const CRect PLOT(0, 0, 600, 240);

// Every element active, so that no recompute takes the flat shortcut.
inline void MakeActive(CKTVEQ& eq)
{
    int bands = static_cast<int>(eq.GetSize()) - 2;
    for (int k = 0; k < bands; ++k)
        eq.GetFilter(k)->SetGainCode(k % 2 ? 260 : 150);
    CFilter* hpf = eq.GetHpf();
    hpf->SetFamily(FAMILY_LINKWITZ_RILEY, FALSE);
    hpf->SetSlope(SLOPE_48DB, FALSE);
    hpf->SetFrequency(80, FALSE);
    CFilter* lpf = eq.GetLpf();
    lpf->SetFamily(FAMILY_BESSEL, FALSE);
    lpf->SetSlope(SLOPE_48DB, FALSE);
    lpf->SetFrequency(12000, FALSE);
    eq.SetPlotRect(PLOT);
}

inline std::unique_ptr<CKTVEQ> OutputChannel()
{
    auto eq = std::make_unique<CKTVEQ>();
    eq->BuildOutputBands(30, 32, 12, 100, 20000);
    MakeActive(*eq);
    return eq;
}

// One mouse move of a drag: the band takes a new frequency (recompute and
// handle placement), then the channel's curve is summed again.
inline void DragStep(benchmark::State& state)
{
    auto eq = OutputChannel();
    CFilter* band = eq->GetFilter(17);
    int freqs[2] = {900, 1100};
    int n = 0;
    for (auto _ : state) {
        band->SetFrequency(freqs[n++ & 1], TRUE);
        eq->SumResponse();
        benchmark::DoNotOptimize(eq->m_points);
        benchmark::ClobberMemory();
    }
}

} // namespace dragstep
