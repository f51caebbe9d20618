/*
 * Holds the shared link words, the unit's WIFI endpoint behind a mutex, and the timings in force.
 * LinkSleep routes every pause through the optional sleep hook in those timings. This lets tests
 * replace the real waits, and ResetLinkTimings puts back the defaults and the plain Sleep.
 */
#include "link/LinkIoGlobals.h"

#include "platform/io/UnitAddress.h"

#include <mutex>

std::atomic<int> g_bUsbOpen{0};
std::atomic<int> g_bFirmwareUpdate{0};
std::atomic<int> g_bTransferBusy{0};
std::atomic<int> g_bUpdatePollRunning{0};
std::atomic<int> g_nUpdateStepSent{0};
std::atomic<int> g_nDevicePort{DefaultUnitEndpoint().port};

namespace {

std::mutex g_endpointLock;
std::string g_strIp = DefaultUnitEndpoint().ip;
CLinkTimings g_timings;

} // namespace

std::string GetDeviceIp()
{
    std::lock_guard guard(g_endpointLock);
    return g_strIp;
}

void SetDeviceEndpoint(const std::string& ip, int port)
{
    std::lock_guard guard(g_endpointLock);
    g_strIp = ip;
    g_nDevicePort = port;
}

CLinkTimings& LinkTimings()
{
    return g_timings;
}

void SetLinkTimings(const CLinkTimings& timings)
{
    g_timings = timings;
}

void ResetLinkTimings()
{
    // A default-constructed value also empties the sleep hook, so LinkSleep falls back to Sleep.
    g_timings = CLinkTimings{};
}

void LinkSleep(DWORD ms)
{
    // A zero pause returns at once, without calling the hook.
    if (ms == 0)
        return;
    if (g_timings.sleep)
        g_timings.sleep(ms);
    else
        Sleep(ms);
}
