#pragma once
// What the benchmarks that time the window layer beside plain Qt in the same
// iteration share: the clock, the wait for painting to finish and the
// counters they report (plain Qt's mean time and the ratio "x").

#include <benchmark/benchmark.h>

#include "platform/gui/Wnd.h"

#include <QApplication>

#include <chrono>

namespace besideqt {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Until the event loop and the posted messages are idle.
inline void PaintUntilIdle()
{
    AfxPumpMessages();
    QApplication::processEvents();
}

// Plain Qt's mean time (in ms or us, as the benchmark's unit) and the ratio.
inline void Report(benchmark::State& state, double layer, double qt, int nIterations, bool bMicro)
{
    state.counters[bMicro ? "qt_us" : "qt_ms"] = qt / nIterations * (bMicro ? 1e6 : 1e3);
    state.counters["x"] = qt > 0 ? layer / qt : 0;
}

} // namespace besideqt
