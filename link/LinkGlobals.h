#pragma once
// Link state shared by the GUI thread, the I/O worker and the reachability
// thread; words they all write are atomics.

#include "platform/core/Sync.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <string>

class CSendData;

// The unit's version was accepted and the link is up; the model's setters
// copy it into pending marks.
extern std::atomic<int> g_bDeviceConnected;

enum
{
    CONNECTION_NONE = 0,
    CONNECTION_USB = 1,
    CONNECTION_TCP = 2,
    CONNECTION_SERIAL = 3,
};
extern std::atomic<int> g_nConnectionKind;

// Held by every producer of the send queue while it builds and appends, and by
// the worker for a whole normal cycle. Recursive.
extern CCriticalSection g_sendLock;

constexpr int USB_REPORT_LEN = 65;  // report id 0 and 64 frame bytes
extern BYTE g_usbOutReport[USB_REPORT_LEN];

inline constexpr BYTE g_byDeviceId = 1;

// The record made by the most recent frame builder; a second, non-owning
// reference (the queue owns the record). Cleared when that record is deleted.
// Read and written under g_sendLock.
extern CSendData* g_pLastFrame;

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
// Firmware step code of the frame last written (0 outside updates).
extern std::atomic<int> g_nUpdateStepSent;

// The unit's WIFI endpoint; DefaultUnitEndpoint() unless set.
extern std::atomic<int> g_nDevicePort;
std::string GetDeviceIp();
void SetDeviceEndpoint(const std::string& ip, int port);
