#include "platform/core/PerfCounter.h"

#include <chrono>

namespace {

class CSteadyPerfClock : public IPerfClock {
public:
    LONGLONG Counter() const override
    {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>>(now).count();
    }
    LONGLONG Frequency() const override { return 10'000'000; }
};

CSteadyPerfClock g_steadyClock;
std::atomic<IPerfClock*> g_pClock{&g_steadyClock};

} // namespace

IPerfClock* SetPerfClock(IPerfClock* pClock)
{
    IPerfClock* previous = g_pClock.exchange(pClock ? pClock : &g_steadyClock);
    return previous == &g_steadyClock ? nullptr : previous;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount)
{
    if (!lpPerformanceCount)
        return FALSE;
    lpPerformanceCount->QuadPart = g_pClock.load()->Counter();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency)
{
    if (!lpFrequency)
        return FALSE;
    lpFrequency->QuadPart = g_pClock.load()->Frequency();
    return TRUE;
}
