/*
 * Tests QueryPerformanceCounter and Sleep through swappable hooks. SetPerfClock installs a manual
 * clock whose time moves only on AdvanceMs, and SetSleepHook lets Sleep advance that clock instead
 * of waiting. Each test puts back the hooks it replaced.
 */
#include "platform/core/PerfCounter.h"

#include <gtest/gtest.h>

TEST(PerfCounter, InjectedClockDrivesTheCounter)
{
    CManualPerfClock clock;
    IPerfClock* previous = SetPerfClock(&clock);
    // nullptr means that no clock had been installed before.
    EXPECT_EQ(previous, nullptr);

    LARGE_INTEGER frequency, start, end;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    ASSERT_TRUE(QueryPerformanceCounter(&start));
    clock.AdvanceMs(3000);
    QueryPerformanceCounter(&end);
    // 3000 ms of ticks divided by the ticks per second gives exactly 3.0.
    EXPECT_DOUBLE_EQ(static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart), 3.0);

    SetPerfClock(previous);
}

TEST(PerfCounter, ElapsedMsFollowsTheInjectedClock)
{
    CManualPerfClock clock;
    IPerfClock* previous = SetPerfClock(&clock);
    clock.AdvanceMs(10);
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    // start was read at 10 ms, so nothing has elapsed yet; after 1250 ms more, exactly 1250 is
    // reported.
    EXPECT_EQ(PerfElapsedMs(start), 0u);
    clock.AdvanceMs(1250);
    EXPECT_EQ(PerfElapsedMs(start), 1250u);
    // A start ahead of now counts as no time passed.
    LARGE_INTEGER ahead;
    ahead.QuadPart = start.QuadPart + 1'000'000'000;
    EXPECT_EQ(PerfElapsedMs(ahead), 0u);
    SetPerfClock(previous);
}

TEST(PerfCounter, SteadyClockMovesForward)
{
    LARGE_INTEGER frequency, a, b;
    QueryPerformanceFrequency(&frequency);
    // Ten million ticks per second means 2 ms is at least 20,000 ticks.
    EXPECT_EQ(frequency.QuadPart, 10'000'000);
    QueryPerformanceCounter(&a);
    Sleep(2);
    QueryPerformanceCounter(&b);
    EXPECT_GE(b.QuadPart - a.QuadPart, 2 * 10'000);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

TEST(PerfCounter, SleepHookLetsTestsSkipWaits)
{
    CManualPerfClock clock;
    IPerfClock* previousClock = SetPerfClock(&clock);
    SleepHook previous = SetSleepHook([&](DWORD ms) { clock.AdvanceMs(ms); });
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    Sleep(5000);  // returns at once
    QueryPerformanceCounter(&end);
    // The hook is restored before the clock, and both are restored before the clock the hook
    // refers to goes out of scope.
    SetSleepHook(previous);
    SetPerfClock(previousClock);
    EXPECT_EQ(end.QuadPart - start.QuadPart, 5000 * (CManualPerfClock::kFrequency / 1000));
}
