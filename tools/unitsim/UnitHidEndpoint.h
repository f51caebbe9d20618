#pragma once
// The simulated unit on the USB side: takes 65-byte output reports and
// gives back 64-byte input reports (in bytes 1..64 of a 65-byte buffer, byte
// 0 the report id 0), for the fake HID backend of the link tests. When the
// unit restarts into its loader it leaves the bus for a while: reports fail
// and IsAttached (which the fake backend's enumeration asks) says so.

#include "platform/io/HidTransport.h"
#include "tools/unitsim/UnitSim.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace unitsim {

class CUnitHidEndpoint : public IHidConnection {
public:
    explicit CUnitHidEndpoint(CUnitSim& sim) : m_sim(sim) {}

    // Returns 65, or -1 once the unit has gone (a drop fault).
    int Write(const BYTE* report, int timeoutMs) override;
    // Returns 65 with the next report, 0 after the time-out, -1 once gone.
    int Read(BYTE* report, int timeoutMs) override;
    void Purge() override;

    // The unit comes back after a drop or a leave, with nothing waiting to
    // be read.
    void Reattach();
    // On the bus; a unit that left comes back once its time away is over.
    bool IsAttached() const;
    // Times the unit left the bus.
    int Departures() const;
    // Input reports waiting (including late ones not yet due).
    int PendingReports() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Report {
        BYTE data[64];
        Clock::time_point due;
        bool bLeaveAfter = false; // the unit leaves once this one was read
        int awayMs = 0;
    };

    // Caller holds m_lock.
    bool GoneLocked() const;
    void LeaveLocked(int awayMs);

    CUnitSim& m_sim;
    std::mutex m_writeLock; // guards the reader; taken before m_lock
    CUnitFrameReader m_reader;
    mutable std::mutex m_lock;
    std::condition_variable m_ready;
    std::deque<Report> m_reports;
    bool m_bGone = false;
    // Away from the bus until then (a leave), or for good.
    mutable bool m_bAway = false;
    bool m_bAwayForGood = false;
    Clock::time_point m_returnAt;
    bool m_bReaderStale = false; // reset the reader at the next write
    int m_nDepartures = 0;
};

} // namespace unitsim
