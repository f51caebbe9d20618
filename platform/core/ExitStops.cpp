#include "platform/core/ExitStops.h"

#include "platform/core/PostedMessages.h"

#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>

namespace {

struct StopTable {
    std::mutex lock;
    std::map<std::uint64_t, std::function<void()>> stops;
    std::uint64_t nNextId = 0;
};

// Never destroyed: exit() runs the stops after statics began to go.
StopTable& table()
{
    static auto* t = new StopTable;
    return *t;
}

void runAtExit()
{
    // The event loop is going: posts from the threads being stopped just
    // wait in the queue.
    SetPostedMessageWakeup(nullptr);
    AfxRunExitStops();
}

} // namespace

void CExitStop::Arm(std::function<void()> stop)
{
    StopTable& t = table();
    {
        std::lock_guard guard(t.lock);
        if (m_nId)
            t.stops.erase(m_nId);
        m_nId = ++t.nNextId;
        t.stops[m_nId] = std::move(stop);
    }
    // Registered anew at each arming (an entry per reconnect; each extra
    // one finds nothing left to run): exit() then runs the stops before
    // destroying anything made before the thread started.
    std::atexit(runAtExit);
}

void CExitStop::Disarm()
{
    if (!m_nId)
        return;
    StopTable& t = table();
    std::lock_guard guard(t.lock);
    t.stops.erase(m_nId);
    m_nId = 0;
}

void AfxRunExitStops()
{
    StopTable& t = table();
    for (;;) {
        std::function<void()> stop;
        {
            std::lock_guard guard(t.lock);
            if (t.stops.empty())
                break;
            auto newest = std::prev(t.stops.end());
            stop = std::move(newest->second);
            t.stops.erase(newest);
        }
        if (stop)
            stop();
    }
}
