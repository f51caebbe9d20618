/*
 * Implements the performance counter over an installable clock. The default clock reads
 * std::chrono::steady_clock in 100-nanosecond ticks, and an atomic pointer selects the clock that
 * every query reads. The set and get functions report the default as nullptr, so callers see only
 * clocks they installed. Sleep checks for a hook installed under a mutex and otherwise sleeps the
 * thread.
 */
#include "platform/core/PerfCounter.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace {

class CSteadyPerfClock : public IPerfClock {
public:
    LONGLONG Counter() const override
    {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        // The time since the clock's epoch is truncated to ticks of 1/10,000,000 second, which
        // matches Frequency.
        return std::chrono::duration_cast<std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>>(now).count();
    }
    LONGLONG Frequency() const override { return 10'000'000; }
};

CSteadyPerfClock g_steadyClock;
std::atomic<IPerfClock*> g_pClock{&g_steadyClock};

// Never destroyed: a detached worker may sleep while the process exits.
struct SleepState {
    std::mutex lock;
    SleepHook hook;
};

SleepState& sleepState()
{
    static auto* state = new SleepState;
    return *state;
}

} // namespace

IPerfClock* SetPerfClock(IPerfClock* pClock)
{
    // Passing nullptr installs the steady clock instead, so g_pClock is never null when the query
    // functions dereference it.
    IPerfClock* previous = g_pClock.exchange(pClock ? pClock : &g_steadyClock);
    return previous == &g_steadyClock ? nullptr : previous;
}

IPerfClock* GetPerfClock()
{
    IPerfClock* clock = g_pClock.load();
    return clock == &g_steadyClock ? nullptr : clock;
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

DWORD PerfElapsedMs(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    if (frequency.QuadPart <= 0)
        return 0;
    // With 25,000,000 ticks elapsed at 10,000,000 per second, the result is 2500 ms. A start ahead
    // of now gives a negative value, which becomes 0.
    const LONGLONG llMs = (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
    return llMs < 0 ? 0 : static_cast<DWORD>(llMs);
}

SleepHook SetSleepHook(SleepHook hook)
{
    std::lock_guard guard(sleepState().lock);
    return std::exchange(sleepState().hook, std::move(hook));
}

void Sleep(DWORD milliseconds)
{
    SleepHook hook;
    {
        std::lock_guard guard(sleepState().lock);
        // The hook is copied under the lock and called after the lock is released, so a hook that
        // sleeps or calls SetSleepHook does not deadlock.
        hook = sleepState().hook;
    }
    if (hook)
        hook(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

