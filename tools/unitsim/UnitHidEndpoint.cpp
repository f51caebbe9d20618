/*
 * Bridges 65-byte HID reports to the simulator. Write passes bytes 1..64 of an output report
 * through the frame reader into CUnitSim::Receive and splits each reply into 64-byte input reports
 * with a due time; Read hands them out in order once due, sleeping on m_ready. Absence has two
 * forms: m_bGone after a drop, lasting until Reattach, and m_bAway after a leave, which ends by
 * itself at m_returnAt unless it is for good.
 */
#include "tools/unitsim/UnitHidEndpoint.h"

#include <algorithm>
#include <cstring>

namespace unitsim {

bool CUnitHidEndpoint::GoneLocked() const
{
    // This is how a leave ends: the check is made lazily by each caller, so a const query can
    // clear the mutable flag once the return time has passed.
    if (m_bAway && !m_bAwayForGood && Clock::now() >= m_returnAt)
        m_bAway = false;
    return m_bGone || m_bAway;
}

void CUnitHidEndpoint::LeaveLocked(int awayMs)
{
    m_bAway = true;
    m_bAwayForGood = awayMs < 0;
    // A negative time is clamped for m_returnAt, which is ignored while away for good.
    m_returnAt = Clock::now() + std::chrono::milliseconds(std::max(awayMs, 0));
    m_reports.clear();
    // The reader is only marked stale here because it is guarded by m_writeLock, which Read does
    // not hold when it calls this; the next Write resets it.
    m_bReaderStale = true;
    ++m_nDepartures;
    m_ready.notify_all();
}

int CUnitHidEndpoint::Write(const BYTE* report, int /*timeoutMs*/)
{
    std::lock_guard writeGuard(m_writeLock);
    {
        std::lock_guard guard(m_lock);
        if (GoneLocked())
            return -1;
        if (m_bReaderStale) {
            m_reader.Reset();
            m_bReaderStale = false;
        }
    }
    // m_lock is released during Receive, so reads and status queries go on while the simulator
    // works; byte 0, the report id, is skipped.
    std::vector<UnitReply> replies = m_sim.Receive(m_reader, report + 1, HID_REPORT_SIZE - 1);
    std::lock_guard guard(m_lock);
    // New reports are never due before the last queued one, so a late reply is not overtaken; e.g.
    // a reply due in 500 ms followed by a prompt one gives both the 500 ms due time.
    Clock::time_point due = m_reports.empty() ? Clock::now() : m_reports.back().due;
    for (const UnitReply& reply : replies) {
        // A drop discards everything queued and every reply after it in this batch.
        if (reply.bDropConnection) {
            m_bGone = true;
            m_reports.clear();
            m_reader.Reset();
            break;
        }
        if (reply.bLeaveNow) {
            LeaveLocked(reply.awayMs);
            break;
        }
        due = std::max(due, Clock::now() + std::chrono::milliseconds(reply.delayMs));
        // Reports always carry 64 bytes; the last one of a reply is zero-filled.
        for (std::size_t pos = 0; pos < reply.bytes.size(); pos += 64) {
            Report r{};
            std::size_t n = std::min<std::size_t>(64, reply.bytes.size() - pos);
            std::memcpy(r.data, reply.bytes.data() + pos, n);
            r.due = due;
            // Only the reply's last report carries the leave, so the whole reply can be read
            // first; e.g. 70 bytes make reports at pos 0 and 64, and only 64 + 64 >= 70 holds.
            r.bLeaveAfter = reply.bLeaveAfter && pos + 64 >= reply.bytes.size();
            r.awayMs = reply.awayMs;
            m_reports.push_back(r);
        }
    }
    m_ready.notify_all();
    return HID_REPORT_SIZE;
}

int CUnitHidEndpoint::Read(BYTE* report, int timeoutMs)
{
    std::unique_lock guard(m_lock);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (GoneLocked())
            return -1;
        Clock::time_point now = Clock::now();
        // A held reply stays queued; the gate has no signal of its own, so
        // the wait looks again shortly.
        const bool bReady = !m_reports.empty() && m_reports.front().due <= now;
        // Ready reports are held back while the simulator says so; the wait polls every 2 ms until
        // the deadline.
        if (bReady && m_sim.HoldsReadyReply()) {
            if (now >= deadline)
                return 0;
            m_ready.wait_until(guard, std::min(deadline, now + std::chrono::milliseconds(2)));
            continue;
        }
        if (bReady) {
            const Report r = m_reports.front();
            m_reports.pop_front();
            report[0] = 0;
            std::memcpy(report + 1, r.data, 64);
            // The unit leaves after this report is handed out; this read still succeeds.
            if (r.bLeaveAfter)
                LeaveLocked(r.awayMs);
            return HID_REPORT_SIZE;
        }
        if (now >= deadline)
            return 0;
        // Sleeps until the deadline or the front report's due time, whichever is first; a Write's
        // notify wakes it earlier.
        Clock::time_point wake = deadline;
        if (!m_reports.empty())
            wake = std::min(wake, m_reports.front().due);
        m_ready.wait_until(guard, wake);
    }
}

void CUnitHidEndpoint::Purge()
{
    std::lock_guard guard(m_lock);
    // Only the queue is cleared; the reader's partial frame and the absence flags stay.
    m_reports.clear();
}

void CUnitHidEndpoint::Reattach()
{
    std::lock_guard writeGuard(m_writeLock);
    std::lock_guard guard(m_lock);
    m_bGone = false;
    m_bAway = false;
    m_bAwayForGood = false;
    m_reports.clear();
    m_reader.Reset();
}

bool CUnitHidEndpoint::IsAttached() const
{
    std::lock_guard guard(m_lock);
    return !GoneLocked();
}

int CUnitHidEndpoint::Departures() const
{
    std::lock_guard guard(m_lock);
    return m_nDepartures;
}

int CUnitHidEndpoint::PendingReports() const
{
    std::lock_guard guard(m_lock);
    return static_cast<int>(m_reports.size());
}

} // namespace unitsim
