#pragma once
// High-resolution counter. Reads a steady clock at 10 MHz (as Windows
// reports); tests replace the source with a clock they move by hand, so code
// that measures time-outs with the counter can be tested without waiting.

#include "platform/core/WinTypes.h"

#include <atomic>
#include <functional>

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);
// Whole milliseconds from a counter reading to now; 0 for a start ahead of
// now.
DWORD PerfElapsedMs(const LARGE_INTEGER& start);

class IPerfClock {
public:
    virtual ~IPerfClock() = default;
    virtual LONGLONG Counter() const = 0;
    virtual LONGLONG Frequency() const = 0;
};

// Installs a clock (nullptr restores the steady clock) and returns the
// previous one (nullptr for the steady clock). The caller keeps it alive.
// Time-outs of WaitForSingleObject/WaitForMultipleObjects follow the
// installed clock too.
IPerfClock* SetPerfClock(IPerfClock* pClock);
// The installed clock, nullptr for the steady clock.
IPerfClock* GetPerfClock();

// A clock that moves only when told; thread-safe.
class CManualPerfClock : public IPerfClock {
public:
    static constexpr LONGLONG kFrequency = 10'000'000;
    LONGLONG Counter() const override { return m_counter.load(); }
    LONGLONG Frequency() const override { return kFrequency; }
    void AdvanceMs(LONGLONG ms) { m_counter += ms * (kFrequency / 1000); }

private:
    std::atomic<LONGLONG> m_counter{0};
};

// Replaces what Sleep (WinTypes.h) does, for tests: return at once, or move
// a CManualPerfClock by the time asked. Empty restores the real sleep.
// Returns the previous hook. Thread-safe; the hook runs on the sleeping thread.
using SleepHook = std::function<void(DWORD milliseconds)>;
SleepHook SetSleepHook(SleepHook hook);
