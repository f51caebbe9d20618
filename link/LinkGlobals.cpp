#include "link/LinkGlobals.h"

std::atomic<int> g_bDeviceConnected{0};
std::atomic<int> g_nConnectionKind{CONNECTION_NONE};
CCriticalSection g_sendLock;
BYTE g_usbOutReport[USB_REPORT_LEN] = {};
CSendData* g_pLastFrame = nullptr;
std::atomic<int> g_bTcpUp{0};

void InitLinkState()
{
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
