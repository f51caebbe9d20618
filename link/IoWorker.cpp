/*
 * Runs the link's I/O worker thread and the cycles it drives. IoThreadProc loops on RunWake, which
 * waits on the g_ioEvents set. On each wake it ends the thread, suspends it, runs a firmware cycle
 * through m_usbHexCycle or m_netHexCycle, or runs a data cycle that writes the queue head over USB
 * or TCP and reads the reply into m_command. Start, stop and resume meet under m_threadLock and
 * the m_bIoThreadRunning and m_bIoThreadResumed flags, which the thread procedure sets and clears.
 * The queue, the model and the parser are touched only under g_sendLock. The clear count taken at
 * each write lets a reply to a cleared queue be dropped. Link losses reach the view as posted
 * UM_LINK_FAILED messages.
 */
#include "link/IoWorker.h"

#include "link/ILinkView.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "platform/core/Debug.h"
#include "platform/core/PostedMessages.h"

#include <vector>

// The first CreateIoThread creates these as manual-reset events, so a set event keeps waking the
// loop until something resets it.
HANDLE g_ioEvents[IO_EVENT_COUNT] = {};

CIoWorker::CIoWorker(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net)
    : m_command(command), m_usb(usb), m_net(net)
{
}

CIoWorker::~CIoWorker()
{
    JoinIoThread();
}

// StopIoThread(0) only makes the procedure return, and the join follows here. StopIoThread takes
// m_threadLock again inside this lock, so the lock is taken re-entrantly.
void CIoWorker::JoinIoThread()
{
    std::lock_guard guard(m_threadLock);
    if (m_pIoThread) {
        StopIoThread(0);
        m_pIoThread->Join();
    }
}

int CIoWorker::CreateIoThread()
{
    std::lock_guard guard(m_threadLock);
    // Every event is reset, so a quit left over from an earlier stop does not end the new thread
    // at once.
    for (HANDLE& hEvent : g_ioEvents) {
        if (!hEvent)
            hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        ResetEvent(hEvent);
    }
    if (m_pIoThread) {
        // Left by a stop without reset; its procedure has returned.
        m_pIoThread->Join();
        m_pIoThread.reset();
    }
    // The thread is created suspended so the caller can set the first event before the loop runs.
    // With m_bAutoDelete FALSE, the object outlives the procedure and can still be joined.
    CWorkerThread* pThread = AfxBeginThread(&CIoWorker::IoThreadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!pThread)
        return 0;
    pThread->m_bAutoDelete = FALSE;
    m_pIoThread.reset(pThread);
    m_exitStop.Arm([this] { JoinIoThread(); });
    ++m_nThreadsCreated;
    // The thread is marked running before it runs, so a stop issued now still waits for it; it is
    // also marked not yet resumed.
    m_bIoThreadRunning = 1;
    m_bIoThreadResumed = 0;
    return 1;
}

int CIoWorker::StartIoThread(int /*nUnused*/)
{
    g_bFirmwareRequired = 0;
    // The flags first: a cycle that runs before them would only be lost.
    g_bUsbOpen = 1;
    m_bConnected = 1;
    {
        // The update poller starts the worker on its own thread.
        std::lock_guard guard(m_threadLock);
        // A thread is created only if none exists; with one in place, only the flags above change.
        if (!m_pIoThread && CreateIoThread()) {
            SetEvent(g_ioEvents[g_bFirmwareUpdate ? IO_EVENT_FIRMWARE : IO_EVENT_NORMAL]);
            m_pIoThread->ResumeThread();
        }
    }
    if (m_pView)
        m_pView->EnableLoadDefaults(1);
    return 1;
}

int CIoWorker::StopIoThread(int bClose)
{
    {
        std::lock_guard guard(m_threadLock);
        if (m_pIoThread) {
            // Quit is set again every millisecond until IoThreadProc clears m_bIoThreadRunning on
            // its way out.
            while (m_bIoThreadRunning) {
                SetEvent(g_ioEvents[IO_EVENT_QUIT]);
                // A thread held at its gate (created suspended or suspended
                // by itself) must run to see the quit.
                if (m_pIoThread->IsSuspendedAtGate())
                    m_pIoThread->ResumeThread();
                Sleep(1);
            }
        }
        // Without bClose, the thread object is kept for JoinIoThread or the next CreateIoThread to
        // join.
        if (!bClose)
            return 0;
        if (m_pIoThread) {
            m_pIoThread->Join();
            m_pIoThread.reset();
        }
        m_bIoThreadRunning = 0;
        // Set to 1 so that ResumeIoThread finds nothing to resume.
        m_bIoThreadResumed = 1;
        // All events are reset, including the quit that ended the thread.
        for (HANDLE hEvent : g_ioEvents)
            if (hEvent)
                ResetEvent(hEvent);
    }
    g_bUsbOpen = 0;
    m_bConnected = 0;
    m_net.StartPing();
    if (m_pView)
        m_pView->EnableLoadDefaults(0);
    return 1;
}

void CIoWorker::ResumeIoThread()
{
    std::lock_guard guard(m_threadLock);
    // Only a thread that suspended itself at IO_EVENT_SUSPEND, leaving m_bIoThreadResumed at 0, is
    // resumed.
    if (m_pIoThread && !m_bIoThreadResumed)
        m_pIoThread->ResumeThread();
}

UINT CIoWorker::IoThreadProc(LPVOID pParam)
{
    auto* pSelf = static_cast<CIoWorker*>(pParam);
    for (;;) {
        // These are set again on every pass, so after a resume from its own suspend the thread
        // counts as resumed.
        pSelf->m_bIoThreadRunning = 1;
        pSelf->m_bIoThreadResumed = 1;
        if (!pSelf->RunWake()) {
            pSelf->m_bIoThreadRunning = 0;
            return 100;
        }
    }
}

// One wake of the loop; 0 when the thread is to end.
int CIoWorker::RunWake()
{
    // A time-out lands in default and simply loops again. When several events are set, the wait
    // reports the one with the lowest index.
    const DWORD dwResult = WaitForMultipleObjects(IO_EVENT_COUNT, g_ioEvents, FALSE, LinkTimings().eventWaitMs);
    switch (dwResult) {
    case WAIT_OBJECT_0 + IO_EVENT_QUIT:
        return 0;
    case WAIT_OBJECT_0 + IO_EVENT_SUSPEND:
        m_bIoThreadResumed = 0;
        if (CWorkerThread* pThread = GetCurrentWorkerThread())
            pThread->SuspendThread();
        return 1;
    case WAIT_OBJECT_0 + IO_EVENT_FIRMWARE:
        // A finished update stops firmware wakes until the event is set again.
        if (g_bUpdateFinished) {
            ResetEvent(g_ioEvents[IO_EVENT_FIRMWARE]);
        } else if (g_nConnectionKind == CONNECTION_USB) {
            if (g_bUsbOpen && m_usbHexCycle)
                m_usbHexCycle();
            else
                LinkSleep(LinkTimings().idlePauseMs);
        } else if (g_nConnectionKind == CONNECTION_TCP) {
            if (g_bTcpUp && m_netHexCycle)
                m_netHexCycle();
            else
                LinkSleep(LinkTimings().idlePauseMs);
        } else {
            // No firmware cycle for this link kind: the set event would
            // otherwise wake the thread without pause.
            LinkSleep(LinkTimings().idlePauseMs);
        }
        return 1;
    case WAIT_OBJECT_0 + IO_EVENT_NORMAL: {
        // The normal event is reset, so data cycles stop until it is set again.
        if (g_bAbortingUpdate || g_bFirmwareRequired) {
            ResetEvent(g_ioEvents[IO_EVENT_NORMAL]);
            return 1;
        }
        // The cycle takes g_sendLock itself, only while it touches the queue,
        // the model or the image: never across a write, a wait or a sleep.
        if (g_nConnectionKind == CONNECTION_USB)
            UsbDataCycle();
        else if (g_nConnectionKind == CONNECTION_TCP && g_bTcpUp)
            NetDataCycle();
        else if (g_nConnectionKind == CONNECTION_TCP)
            LinkSleep(LinkTimings().idlePauseMs);
        // WriteNetData sets this after writing a long-wait frame.
        if (m_bDefaultsWaitPending)
            RunDefaultsWait();
        LinkSleep(LinkTimings().cyclePauseMs);
        return 1;
    }
    default:
        return 1;
    }
}

void CIoWorker::PostLinkFailed(LPARAM lParam)
{
    PostMessage(g_hMainViewWnd, UM_LINK_FAILED, 0, lParam);
}

void CIoWorker::NoteCycleStart()
{
    QueryPerformanceCounter(&m_cycleStart);
}

DWORD CIoWorker::ElapsedMs() const
{
    return PerfElapsedMs(m_cycleStart);
}

int CIoWorker::UsbDataCycle()
{
    NoteCycleStart();
    if (!WriteUsbData())
        return 0;
    return ReadUsbData();
}

int CIoWorker::WriteUsbData()
{
    // A closed device is opened again and the queue head rewound under the lock; the cycle ends
    // and a later wake writes the frame. A failed open is reported.
    if (!m_usb.IsOpen()) {
        if (m_usb.OpenUsbDevice()) {
            CCriticalSectionGuard guard(g_sendLock);
            m_command.RewindHead();
        } else {
            PostLinkFailed(0);
        }
        return 0;
    }
    // Once a stop has cleared g_bUsbOpen, the cycle ends without a report.
    if (!g_bUsbOpen)
        return 0;
    std::vector<BYTE> frame;
    {
        CCriticalSectionGuard guard(g_sendLock);
        // An empty queue gets the next change, which a later wake writes.
        if (m_command.GetCount() == 0) {
            EnqueueNextChange();
            return 0;
        }
        CSendData* pHead = m_command.GetHead();
        // The head stays queued. Its command is recorded in g_nUpdateStepSent, and its wait length
        // chooses the read's limits.
        g_nUpdateStepSent = pHead->GetCommand();
        m_bFlightLongWait = pHead->IsLongWait() != 0;
        // A head already written whole is only waited for.
        const int nOffset = pHead->GetSendPos();
        if (pHead->GetSize() - nOffset <= 0)
            return 1;
        // The frame is copied under the lock and written outside it. The clear count at this
        // moment is kept for DropsStaleReply.
        frame.assign(pHead->GetData() + nOffset, pHead->GetData() + pHead->GetSize());
        pHead->MarkSent();
        m_nFlightEpoch = m_command.GetClearCount();
    }
    TRACE("Write UsbData\n");
    const int nLeft = static_cast<int>(frame.size());
    const int nWritten = m_usb.Transport().Write(frame.data(), nLeft, static_cast<int>(LinkTimings().usbWriteWaitMs));
    // A link closed during the write is not reported as a failure.
    if (!g_bUsbOpen)
        return 0;
    if (nWritten != nLeft) {
        // The device is gone: reported here rather than by a read later.
        PostLinkFailed(0);
        return 0;
    }
    return 1;
}

int CIoWorker::ReadUsbData()
{
    const bool bLong = m_bFlightLongWait;
    const CLinkTimings& t = LinkTimings();
    // Each read waits up to dwReportWait, while dwReplyLimit bounds the whole reply counted from
    // the cycle start.
    const DWORD dwReportWait = bLong ? t.usbLongReportWaitMs : t.usbReportWaitMs;
    const DWORD dwReplyLimit = bLong ? t.usbLongReplyLimitMs : t.usbReplyLimitMs;
    IByteTransport& transport = m_usb.Transport();
    while (g_bUsbOpen) {
        // Byte 0 of the input report stays the report id.
        const int nRead = transport.Read(g_usbInReport + 1, USB_REPORT_LEN - 1, static_cast<int>(dwReportWait));
        if (nRead > 0) {
            TRACE("Read UsbData  %d\n", nRead + 1);
            // The length passed on includes the report id byte.
            if (DispatchUsbReply(nRead + 1))
                return 1;
            // A reply spread over several reports keeps the loop reading until the parser reports
            // it whole or the limit has passed.
            if (ElapsedMs() > dwReplyLimit) {
                LinkSleep(10);
                if (g_bUsbOpen)
                    PostLinkFailed(0);
                return 0;
            }
            continue;
        }
        // If no report arrives within dwReportWait, the transport is purged and the loss reported,
        // unless the link was closed in the meantime.
        if (nRead == 0) {
            transport.Purge();
            if (g_bUsbOpen)
                PostLinkFailed(0);
            return 1;
        }
        // A read error is reported even when the link is closing.
        PostLinkFailed(0);
        return 1;
    }
    return 0;
}

int CIoWorker::DispatchUsbReply(int nLength)
{
    CCriticalSectionGuard guard(g_sendLock);
    // A stale reply returns 1, which ends the cycle as if answered.
    if (DropsStaleReply())
        return 1;
    return m_command.OnHidReport(nLength);
}

// The queue was cleared while the frame was out (a link change on another
// thread): the reply answers nothing that is still queued, so what came of
// it is dropped and the cycle is over. Caller holds g_sendLock.
bool CIoWorker::DropsStaleReply()
{
    if (m_command.GetClearCount() == m_nFlightEpoch)
        return false;
    m_command.ResetReceive();
    return true;
}

void CIoWorker::EnqueueNextChange()
{
    // With no model, a status read of the unit is queued instead. Both callers hold g_sendLock.
    m_command.Enqueue(m_pData ? m_pData->SendNextChange() : BuildSystemReadFrame(SYS_STATUS, 0));
}

int CIoWorker::NetDataCycle()
{
    NoteCycleStart();
    if (!WriteNetData())
        return 0;
    return ReadNetData();
}

void CIoWorker::Reconnect()
{
    m_net.Close();
    LinkSleep(LinkTimings().reconnectPauseMs);
    m_net.Connect();
    // Bytes of the lost reply must not prefix the next one.
    CCriticalSectionGuard guard(g_sendLock);
    m_command.ResetReceive();
}

int CIoWorker::WriteNetData()
{
    std::vector<BYTE> frame;
    bool bLongWait = false;
    {
        CCriticalSectionGuard guard(g_sendLock);
        if (m_command.GetCount() == 0) {
            EnqueueNextChange();
            return 0;
        }
        CSendData* pHead = m_command.GetHead();
        // Only heads whose command is 0 are written here.
        if (pHead->GetCommand() != 0)
            return 0;
        // Example: the first and second writes of a head count 1 and 2. The third call counts 3,
        // clears g_bTcpUp and reports the loss once; any later call returns quietly.
        pHead->SetRetry(pHead->GetRetry() + 1);
        if (pHead->GetRetry() > 2) {
            if (pHead->GetRetry() == 3) {
                g_bTcpUp = 0;
                PostLinkFailed(0);
            }
            return 0;
        }
        // Each write resends the whole frame from its start.
        pHead->ResetSendPos();
        frame.assign(pHead->GetData(), pHead->GetData() + pHead->GetSize());
        bLongWait = pHead->IsLongWait() != 0;
        m_nFlightEpoch = m_command.GetClearCount();
    }
    TRACE("Write NetData\n");
    if (!m_net.Send(frame.data(), static_cast<int>(frame.size()))) {
        Reconnect();
        return 0;
    }
    // No reply is read for a long-wait frame: the cycle ends, and RunDefaultsWait runs right after
    // it in the same wake.
    if (bLongWait) {
        m_bDefaultsWaitPending = 1;
        return 0;
    }
    return 1;
}

int CIoWorker::ReadNetData()
{
    const CLinkTimings& t = LinkTimings();
    for (;;) {
        int nLen = 0;
        m_net.Receive(&nLen);
        if (nLen <= 0) {
            // A time-out, a closed or a broken connection: the reply is
            // missed. The parser never sees the count.
            if (m_net.HasAdapterInDeviceSubnet()) {
                // With an adapter in the unit's subnet, the connection is rebuilt and the cycle
                // ends. Otherwise TCP is marked down and the loss reported.
                Reconnect();
                return 0;
            }
            g_bTcpUp = 0;
            PostLinkFailed(0);
            return 1;
        }
        if (ParseNetData(nLen))
            return 1;
        // The limit counts from the cycle start. A stopped link (m_bConnected 0) ends quietly;
        // otherwise the connection is rebuilt, or the loss is reported with lParam 2.
        if (ElapsedMs() >= t.tcpReplyLimitMs) {
            if (!m_bConnected)
                return 0;
            if (m_net.HasAdapterInDeviceSubnet()) {
                Reconnect();
                return 0;
            }
            g_bTcpUp = 0;
            PostLinkFailed(2);
            return 0;
        }
    }
}

int CIoWorker::ParseNetData(int nCount)
{
    CCriticalSectionGuard guard(g_sendLock);
    if (DropsStaleReply())
        return 1;
    return m_command.OnNetData(nCount);
}

void CIoWorker::OnNetData(int nCount)
{
    // Counts of zero or less are ignored. Unlike ParseNetData, this path does no stale-reply
    // check.
    if (nCount <= 0)
        return;
    CCriticalSectionGuard guard(g_sendLock);
    m_command.OnNetData(nCount);
}

UINT CIoWorker::IoWorkerProc(LPVOID pParam)
{
    auto* pSelf = static_cast<CIoWorker*>(pParam);
    // A second loop, woken by m_hWorkerEvent, runs until m_bWorkerStop is set or the event handle
    // is null. A time-out only rechecks those two.
    while (!pSelf->m_bWorkerStop && pSelf->m_hWorkerEvent) {
        if (WaitForSingleObject(pSelf->m_hWorkerEvent, LinkTimings().eventWaitMs) != WAIT_OBJECT_0)
            continue;
        switch (g_nConnectionKind) {
        case CONNECTION_USB:
            // During an update, the firmware cycle runs if one is set; otherwise the data cycle
            // runs.
            if (g_bFirmwareUpdate && pSelf->m_usbHexCycle)
                pSelf->m_usbHexCycle();
            else
                pSelf->UsbDataCycle();
            break;
        case CONNECTION_TCP:
            if (g_bFirmwareUpdate && pSelf->m_netHexCycle)
                pSelf->m_netHexCycle();
            else
                pSelf->NetDataCycle();
            break;
        case CONNECTION_SERIAL:
            // A published head wakes the serial side through m_hSerialWake, and the loop then
            // waits at most eventWaitMs on m_hSerialDone. With nothing to send, the loop pauses
            // instead.
            if (pSelf->SerialStep() && pSelf->m_hSerialWake) {
                SetEvent(pSelf->m_hSerialWake);
                if (pSelf->m_hSerialDone)
                    WaitForSingleObject(pSelf->m_hSerialDone, LinkTimings().eventWaitMs);
            } else {
                LinkSleep(LinkTimings().cyclePauseMs);
            }
            break;
        default:
            break;
        }
    }
    return 0;
}

int CIoWorker::SerialStep()
{
    CCriticalSectionGuard guard(g_sendLock);
    if (m_command.GetCount() == 0) {
        // During an update no change is queued, because the firmware image fills the queue itself.
        if (!g_bFirmwareUpdate)
            EnqueueNextChange();
        return 0;
    }
    if (!m_bConnected)
        return 0;
    // The flags are cleared before the head is published in g_pCurrentSerialFrame.
    ClearSerialFlags();
    g_pCurrentSerialFrame = m_command.GetHead();
    return 1;
}

void CIoWorker::RunDefaultsWait()
{
    // The flag is cleared first, so each long-wait frame gets a single wait.
    m_bDefaultsWaitPending = 0;
    const CLinkTimings& t = LinkTimings();
    HANDLE hQuit = g_ioEvents[IO_EVENT_QUIT];
    // A quit during either wait ends it without touching the flags or posting anything.
    if (hQuit && WaitForSingleObject(hQuit, t.defaultsWaitMs) == WAIT_OBJECT_0)
        return;
    g_bTransferBusy = 0;
    if (hQuit && WaitForSingleObject(hQuit, t.defaultsTailMs) == WAIT_OBJECT_0)
        return;
    // The module has restarted with its factory settings: the link is gone,
    // and the command still at the head must not reset it a second time
    // before the view ends the link.
    g_bTcpUp = 0;
    PostMessage(g_hMainViewWnd, UM_DEFAULTS_LOADED, 0, 0);
}
