#pragma once
// Link state shared by the GUI thread, the I/O worker and the reachability
// thread; words they all write are atomics.

#include "model/AppGlobals.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <string>

// TCP link up.
extern std::atomic<int> g_bTcpUp;

// Clear the link-state words: at start-up, when the TCP link closes, when the
// USB link closes.
void InitLinkState();
void ResetNetLinkState();
void ResetUsbLinkState();

// A USB device is open (also set when the worker starts for either link kind).
extern std::atomic<int> g_bUsbOpen;
// A firmware update runs / a bulk transfer runs (progress window open).
extern std::atomic<int> g_bFirmwareUpdate;
extern std::atomic<int> g_bTransferBusy;
// The update dialog's return poller runs.
extern std::atomic<int> g_bUpdatePollRunning;
// The connection choice picked the link kind already in use.
extern std::atomic<int> g_bLinkKindUnchanged;
// Firmware step code of the frame last written (0 outside updates).
extern std::atomic<int> g_nUpdateStepSent;

// A meter value per output in the form CSLamp::SetLevel takes; nothing
// writes it yet (the view's demonstration timer never starts).
extern int g_outputMeterLevel[8];

// The unit's WIFI endpoint; DefaultUnitEndpoint() unless set.
extern std::atomic<int> g_nDevicePort;
std::string GetDeviceIp();
void SetDeviceEndpoint(const std::string& ip, int port);
