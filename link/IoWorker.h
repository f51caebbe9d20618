#pragma once
// The I/O worker: one thread that wakes on four events and runs one
// write-and-read cycle with the unit per wake, over USB or TCP. A normal
// cycle holds g_sendLock only while it takes the queue head, builds the next
// frame or applies a reply, never while it writes to the unit, waits for its
// answer, sleeps or reconnects, so a setter on the GUI thread never waits
// for the unit. It tells the view only by posted messages.

#include "platform/core/ExitStops.h"
#include "platform/core/PerfCounter.h"
#include "platform/core/Sync.h"
#include "platform/core/Thread.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class CKTVCommand;
class CKTV_Data;
class CNet_Socket;
class CUsbLink;
class ILinkView;

enum
{
    IO_EVENT_QUIT = 0,
    IO_EVENT_SUSPEND = 1,
    IO_EVENT_FIRMWARE = 2,
    IO_EVENT_NORMAL = 3,
    IO_EVENT_COUNT = 4,
};
// Manual-reset; created by the first CreateIoThread.
extern HANDLE g_ioEvents[IO_EVENT_COUNT];

class CIoWorker
{
public:
    CIoWorker(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net);
    ~CIoWorker();  // ends the thread
    CIoWorker(const CIoWorker&) = delete;
    CIoWorker& operator=(const CIoWorker&) = delete;

    void SetData(CKTV_Data* pData) { m_pData = pData; }
    void SetView(ILinkView* pView) { m_pView = pView; }

    int CreateIoThread();
    // Creates and resumes the thread when there is none; always sets the
    // link flags. Returns 1.
    int StartIoThread(int nUnused);
    // Ends the thread. bClose 1 also clears the events and the link flags
    // and restarts the reachability poll.
    int StopIoThread(int bClose);
    void ResumeIoThread();
    static UINT IoThreadProc(LPVOID pParam);

    // Normal cycles; each returns 1 when a reply was read (or the frame it
    // waited for went with a cleared queue).
    int UsbDataCycle();
    int WriteUsbData();
    int ReadUsbData();
    int DispatchUsbReply(int nLength);
    int NetDataCycle();
    int WriteNetData();
    int ReadNetData();
    // UM_NET_DATA: hands bytes of g_netRecvBuf to the parser.
    void OnNetData(int nCount);
    // The TCP load-defaults wait, run after the cycle has released
    // g_sendLock so no producer waits half a minute; a quit cuts it short.
    void RunDefaultsWait();

    // The alternative loop and the serial step: nothing in the program
    // starts or calls them. The loop waits on m_hWorkerEvent, which nothing
    // creates, until m_bWorkerStop.
    static UINT IoWorkerProc(LPVOID pParam);
    int SerialStep();
    HANDLE m_hWorkerEvent = nullptr;
    HANDLE m_hSerialWake = nullptr;  // the serial port thread's events
    HANDLE m_hSerialDone = nullptr;
    std::atomic<int> m_bWorkerStop{0};

    // Firmware cycles of the update; installed by the update code.
    std::function<void()> m_usbHexCycle;
    std::function<void()> m_netHexCycle;

    // Created on the GUI thread or the update poller's, ended on the GUI
    // thread: touched under m_threadLock.
    std::unique_ptr<CWorkerThread> m_pIoThread;
    std::atomic<int> m_bIoThreadRunning{0};
    std::atomic<int> m_bIoThreadResumed{0};
    std::atomic<int> m_bConnected{0};  // the view's link flag
    std::atomic<int> m_bDefaultsWaitPending{0};
    // Threads created so far (tests see that a second start makes none).
    std::atomic<int> m_nThreadsCreated{0};

private:
    int RunWake();
    // Stops the thread (without the link's reset) and waits for its end.
    void JoinIoThread();
    void PostLinkFailed(LPARAM lParam);
    void Reconnect();
    // Caller holds g_sendLock.
    void EnqueueNextChange();
    bool DropsStaleReply();
    // A received chunk to the parser, under g_sendLock; 1 when it ended the
    // cycle.
    int ParseNetData(int nCount);
    DWORD ElapsedMs() const;
    void NoteCycleStart();

    CKTVCommand& m_command;
    CUsbLink& m_usb;
    CNet_Socket& m_net;
    CKTV_Data* m_pData = nullptr;
    ILinkView* m_pView = nullptr;
    LARGE_INTEGER m_cycleStart{};
    // The queue's clear count when the frame in flight was taken, and
    // whether it is the load-defaults frame with its long waits.
    int m_nFlightEpoch = 0;
    bool m_bFlightLongWait = false;
    // Ends the thread when the process exits without closing the view.
    CExitStop m_exitStop;
    std::recursive_mutex m_threadLock;
};
