#pragma once
// Link state the reply parser shares with the transports, the connection
// set-up and the firmware update, and the two control seams it moves: the
// progress bars and the update dialog's status line.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class CKTVCommand;
class CSendData;

// A progress bar as the link sees it. CGradientProgressCtrl implements it;
// SetPos must not wait for the GUI thread (the bar posts to its own window).
class CProgressBarLink
{
public:
    virtual void SetPos(int nPos) = 0;
    virtual int GetCurrentPos() const = 0;
    virtual int GetRangeUpper() const = 0;

protected:
    ~CProgressBarLink() = default;
};

// The update dialog's status line (a CTransparentStatic).
class CStatusTextLink
{
public:
    virtual void SetText(const CString& strText) = 0;

protected:
    ~CStatusTextLink() = default;
};

// The view's command object; set by the view's construction.
extern CKTVCommand* g_pKtvCommand;

// Set while the connection waits for the handshake answer; the parser then
// takes no other data reply.
extern std::atomic<int> g_bHandshakeWait;
// An empty data reply came: the unit wants new firmware.
extern std::atomic<int> g_bFirmwareRequired;
// Firmware update: the last step was answered / the user is aborting / the
// update file has an MCU image.
extern std::atomic<int> g_bUpdateFinished;
extern std::atomic<int> g_bAbortingUpdate;
extern std::atomic<int> g_bUpdateHasMcu;

// The transfer bar of the progress window and the update dialog's bar and
// status line; null while their windows are closed.
extern CProgressBarLink* g_pTransferProgress;
extern CProgressBarLink* g_pUpdateProgress;
extern CStatusTextLink* m_pCurHexUpTip;

// Input report of the USB link: byte 0 the report id, bytes 1..64 data.
extern BYTE g_usbInReport[65];
// Receive buffer of the TCP link.
constexpr int NET_RECV_BUF_LEN = 400;
extern BYTE g_netRecvBuf[NET_RECV_BUF_LEN];

// Flags of the serial transport and the parser: byte 0 a reply is awaited,
// byte 1 a frame was assembled, byte 5 a frame was rejected, the word at
// bytes 10..11 a 0x6A byte arrived, the word at bytes 12..13 the port's
// passes that found nothing to read. Written under g_sendLock.
constexpr int SERIAL_FLAGS_LEN = 14;
constexpr int SERIAL_FLAG_AWAITING = 0;
constexpr int SERIAL_FLAG_ASSEMBLED = 1;
constexpr int SERIAL_FLAG_REJECTED = 5;
constexpr int SERIAL_IDLE_WORD = 12;
extern BYTE g_serialFlags[SERIAL_FLAGS_LEN];
// The frame the serial transport is writing (not owned): the queue head,
// cleared whenever the head leaves the queue.
extern CSendData* g_pCurrentSerialFrame;
void ClearSerialFlags();

// The serial port's events, in this order (made by CSerialPort::Open), and
// the one it sets when a whole reply arrived (auto-reset).
enum { SERIAL_EVENT_SHUTDOWN, SERIAL_EVENT_WRITE, SERIAL_EVENT_COMM, SERIAL_EVENT_RUN, SERIAL_EVENT_COUNT };
extern HANDLE g_serialEvents[SERIAL_EVENT_COUNT];
extern HANDLE g_hSerialReply;
