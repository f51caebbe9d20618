/*
 * Defines the link words shared by the threads and keeps the unit's WIFI endpoint. The port is an
 * atomic that can be read on its own. The address string is guarded by a mutex, which
 * SetDeviceEndpoint also holds while it writes the port.
 */
#include "link/LinkGlobals.h"

#include "platform/io/UnitAddress.h"

#include <mutex>

std::atomic<int> g_bTcpUp{0};

void InitLinkState()
{
    // Start-up and a TCP close clear the same single word.
    g_bTcpUp = 0;
}

void ResetNetLinkState()
{
    g_bTcpUp = 0;
}

// The USB side keeps no state of its own here.
void ResetUsbLinkState()
{
}

std::atomic<int> g_bUsbOpen{0};
std::atomic<int> g_bFirmwareUpdate{0};
std::atomic<int> g_bTransferBusy{0};
std::atomic<int> g_bUpdatePollRunning{0};
std::atomic<int> g_bLinkKindUnchanged{0};
std::atomic<int> g_nUpdateStepSent{0};
int g_outputMeterLevel[8] = {};
std::atomic<int> g_nDevicePort{DefaultUnitEndpoint().port};

namespace {

std::mutex g_endpointLock;
std::string g_strIp = DefaultUnitEndpoint().ip;

} // namespace

std::string GetDeviceIp()
{
    std::lock_guard guard(g_endpointLock);
    // Returns a copy made under the lock, so a caller never sees the string while
    // SetDeviceEndpoint is replacing it.
    return g_strIp;
}

void SetDeviceEndpoint(const std::string& ip, int port)
{
    std::lock_guard guard(g_endpointLock);
    g_strIp = ip;
    g_nDevicePort = port;
}
