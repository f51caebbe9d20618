// The link's words as the program starts: no link up, no update, default
// timings and endpoint, no progress windows.

#include "support/CleanGlobals.h"

#include "link/FirmwareImage.h"
#include "link/IoWorker.h"
#include "link/KTVCommandState.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "platform/io/UnitAddress.h"

#include <cstring>

namespace {

// Puts the link layer back to its start-up values before each test. It is registered at
// GLOBALS_LINK, so it runs after the platform and model resets.
void ResetLinkGlobals()
{
    // InitLinkState runs first, and the assignments after it set these flags and counters to 0
    // whatever it left behind.
    InitLinkState();
    g_bUsbOpen = 0;
    g_bFirmwareUpdate = 0;
    g_bTransferBusy = 0;
    g_bUpdatePollRunning = 0;
    g_bLinkKindUnchanged = 0;
    g_nUpdateStepSent = 0;
    std::memset(g_outputMeterLevel, 0, sizeof(g_outputMeterLevel));
    const UnitEndpoint endpoint = DefaultUnitEndpoint();
    SetDeviceEndpoint(endpoint.ip, endpoint.port);
    ResetLinkTimings();

    g_bHandshakeWait = 0;
    g_bFirmwareRequired = 0;
    g_bUpdateFinished = 0;
    g_bAbortingUpdate = 0;
    g_bUpdateHasMcu = 0;
    g_bUpdateHasDsp = 0;
    g_nDspPackState = 0;
    g_nDspAddress = 0;
    g_nMcuPackState = 0;
    g_bWakeupPending = 0;
    g_nUpdateBarMax = 0;
    g_pTransferProgress = nullptr;
    g_pUpdateProgress = nullptr;
    m_pCurHexUpTip = nullptr;
    std::memset(g_usbInReport, 0, sizeof g_usbInReport);
    std::memset(g_netRecvBuf, 0, sizeof g_netRecvBuf);
    ClearSerialFlags();
    g_pCurrentSerialFrame = nullptr;
    // Each existing I/O event is reset to non-signalled so no test sees a signal left by the test
    // before; null handles are skipped.
    for (HANDLE hEvent : g_ioEvents)
        if (hEvent)
            ResetEvent(hEvent);
}

const CGlobalsReset registered(GLOBALS_LINK, &ResetLinkGlobals);

}  // namespace
