/*
 * Runs the serial port's monitor thread, which moves the single frame in g_pCurrentSerialFrame.
 * Each pass waits for that frame's time-out and for the shutdown, write and comm events. A write
 * event or the frame's first time-out writes the frame. Reply bytes are fed one at a time to
 * m_command until it reports a whole reply, which resets the run event and sets the reply event.
 * Retries are counted on the frame; too many tries, a failed read or write, or a hung-up port set
 * m_bStop and post the link failure. The frame and the flags are touched under g_sendLock and the
 * device under m_lock, and every pass that does not end parks on the run event.
 */
#include "link/SerialPort.h"

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "model/AppMessages.h"
#include "model/SendData.h"
#include "platform/core/Debug.h"
#include "platform/core/Notice.h"
#include "platform/core/PostedMessages.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// lParam of UM_LINK_FAILED, telling the view the serial link failed.
constexpr LPARAM SERIAL_LINK_FAILED = 3;
// A frame whose next try would be above 3 fails the link.
constexpr int MAX_TRIES = 3;
// Empty reads in a row, while a frame is current, before the frame is written again.
constexpr int IDLE_PASS_LIMIT = 50;
constexpr DWORD PORT_TIMEOUT_MS = 1000;

constexpr unsigned Bit(int nEvent)
{
    return 1u << nEvent;
}

int IdlePasses()
{
    // A 16-bit count kept low byte first in two bytes of g_serialFlags, read and written under
    // g_sendLock in ReceiveBytes.
    return g_serialFlags[SERIAL_IDLE_WORD] | (g_serialFlags[SERIAL_IDLE_WORD + 1] << 8);
}

void SetIdlePasses(int nPasses)
{
    // Bits above 0xFFFF are dropped; the count never gets past IDLE_PASS_LIMIT, so they do not
    // arise.
    g_serialFlags[SERIAL_IDLE_WORD] = static_cast<BYTE>(nPasses & 0xFF);
    g_serialFlags[SERIAL_IDLE_WORD + 1] = static_cast<BYTE>((nPasses >> 8) & 0xFF);
}

// A port name from the lists ("ttyUSB0") lies under /dev; a path is taken
// as it is.
std::string DevicePathOf(const CString& strPort)
{
    const std::string name = strPort.GetString();
    return name.find('/') == std::string::npos ? "/dev/" + name : name;
}

} // namespace

CSerialPort::CSerialPort(CKTVCommand& command) : m_command(command)
{
    // Made once and only reset after: the I/O worker's alternative loop may
    // still hold the run and reply events while the port closes.
    m_hReplyEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    // Whoever sets one of the thread's events wakes its wait on the port.
    for (HANDLE& hEvent : m_hEvents) {
        hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        SetEventNotify(hEvent, [this] { m_device.Wake(); });
    }
}

CSerialPort::~CSerialPort()
{
    Close();
    for (int i = 0; i < SERIAL_EVENT_COUNT; ++i) {
        // The globals are cleared only while they still hold this object's handles, so a port that
        // has since published its own keeps them.
        if (g_serialEvents[i] == m_hEvents[i])
            g_serialEvents[i] = nullptr;
        CloseHandle(m_hEvents[i]);
    }
    if (g_hSerialReply == m_hReplyEvent)
        g_hSerialReply = nullptr;
    CloseHandle(m_hReplyEvent);
}

void CSerialPort::SetPortEvent(int nIndex)
{
    // An index outside the event array is ignored.
    if (nIndex >= 0 && nIndex < SERIAL_EVENT_COUNT)
        SetEvent(m_hEvents[nIndex]);
}

void CSerialPort::ResetEvents()
{
    for (HANDLE hEvent : m_hEvents)
        ResetEvent(hEvent);
    ResetEvent(m_hReplyEvent);
}

void CSerialPort::EndThread()
{
    // Both events are set on each round because the thread may be parked on the run event or
    // waiting with shutdown in its mask. The loop polls until the thread clears m_bThreadAlive,
    // then joins and frees it.
    while (m_bThreadAlive) {
        SetPortEvent(SERIAL_EVENT_RUN);
        SetPortEvent(SERIAL_EVENT_SHUTDOWN);
        LinkSleep(LinkTimings().serialClosePollMs);
    }
    if (m_pThread) {
        m_pThread->Join();
        m_pThread.reset();
    }
}

BOOL CSerialPort::Open(HWND hOwner, const CString& strPort, UINT nBaud, char cParity, UINT nDataBits,
                       UINT nStopBits, DWORD dwCommEvents, UINT nBufferSize)
{
    if (m_bThreadAlive) {
        EndThread();
        TRACE("Thread ended\n");
    }
    ResetEvents();
    // The handles are published before the port opens, so they stay in the globals even when Open
    // fails.
    std::copy(std::begin(m_hEvents), std::end(m_hEvents), g_serialEvents);
    g_hSerialReply = m_hReplyEvent;
    m_hOwner = hOwner;
    m_szPort = strPort;
    m_dwEventMask = dwCommEvents;
    m_nBufferSize = static_cast<int>(nBufferSize);
    // Size nBufferSize, 512 by default, so WriteString keeps at most nBufferSize - 1 characters.
    m_szWriteBuffer.assign(nBufferSize, '\0');

    CCriticalSectionGuard guard(m_lock);
    m_device.Close();
    if (!m_device.Open(DevicePathOf(strPort)))
        return FALSE;
    // Every time-out is 1000 ms; only the write constant is used, as the limit for each write in
    // WriteFrame.
    m_timeouts = {PORT_TIMEOUT_MS, PORT_TIMEOUT_MS, PORT_TIMEOUT_MS, PORT_TIMEOUT_MS, PORT_TIMEOUT_MS};
    if (!SetUpPort(nBaud, cParity, nDataBits, nStopBits)) {
        // A port at unknown settings would garble every frame.
        m_device.Close();
        return FALSE;
    }
    // Bytes already waiting on the port are dropped before the thread starts.
    m_device.Purge();
    return TRUE;
}

BOOL CSerialPort::SetUpPort(UINT nBaud, char cParity, UINT nDataBits, UINT nStopBits)
{
    if (!m_device.ReadSettings()) {
        ShowCommError("GetCommState()");
        return FALSE;
    }
    if (!m_device.BuildSettings(static_cast<int>(nBaud), cParity, static_cast<int>(nDataBits),
                                static_cast<int>(nStopBits))) {
        ShowCommError("BuildCommDCB()");
        return FALSE;
    }
    if (!m_device.ApplySettings()) {
        ShowCommError("SetCommState()");
        return FALSE;
    }
    m_dcb = {nBaud, cParity, nDataBits, nStopBits, TRUE};
    return TRUE;
}

BOOL CSerialPort::Close()
{
    // The thread ends before m_lock is taken here, since its passes take m_lock for every device
    // call.
    EndThread();
    ResetEvents();
    CCriticalSectionGuard guard(m_lock);
    m_device.Close();
    return TRUE;
}

BOOL CSerialPort::StartThread()
{
    if (m_bThreadAlive)
        return TRUE;
    // Alive from here, so a Close right after waits for the thread.
    m_bThreadAlive = 1;
    // Made suspended so that m_pThread and m_bAutoDelete are set before it runs; without
    // auto-delete the object outlives the thread and EndThread can join it.
    CWorkerThread* pThread = AfxBeginThread(&CSerialPort::CommThreadProc, this, THREAD_PRIORITY_NORMAL, 0,
                                            CREATE_SUSPENDED);
    if (!pThread) {
        m_bThreadAlive = 0;
        return FALSE;
    }
    pThread->m_bAutoDelete = FALSE;
    m_pThread.reset(pThread);
    pThread->ResumeThread();
    TRACE("Thread started\n");
    return TRUE;
}

BOOL CSerialPort::ResumeThread()
{
    TRACE("Thread resumed\n");
    // ResumeThread and SuspendThread report failure as (DWORD)-1.
    return m_pThread && m_pThread->ResumeThread() != static_cast<DWORD>(-1);
}

BOOL CSerialPort::SuspendThread()
{
    TRACE("Thread suspended\n");
    return m_pThread && m_pThread->SuspendThread() != static_cast<DWORD>(-1);
}

void CSerialPort::WriteString(LPCTSTR lpszText)
{
    ASSERT(m_device.IsOpen());
    if (m_szWriteBuffer.empty() || !lpszText)
        return;
    // Text longer than the buffer is cut: with 512 bytes, a 600-character string keeps 511
    // characters plus the terminator.
    const size_t n = std::min(std::strlen(lpszText), m_szWriteBuffer.size() - 1);
    std::memcpy(m_szWriteBuffer.data(), lpszText, n);
    m_szWriteBuffer[n] = '\0';
    SetPortEvent(SERIAL_EVENT_WRITE);
}

void CSerialPort::SetSerialEvent(int nIndex)
{
    TRACE("设定线程\n");
    SetPortEvent(nIndex);
}

UINT CSerialPort::CommThreadProc(LPVOID pParam)
{
    auto* pSelf = static_cast<CSerialPort*>(pParam);
    pSelf->m_bThreadAlive = 1;
    pSelf->m_bStop = 0;
    {
        CCriticalSectionGuard guard(pSelf->m_lock);
        pSelf->m_device.Purge();
    }
    // Passes repeat until one returns Pass::End; m_bThreadAlive is cleared only after that, which
    // is what EndThread polls for.
    while (pSelf->RunPass() == Pass::Next) {
    }
    pSelf->m_bThreadAlive = 0;
    return 100;
}

CSerialPort::Pass CSerialPort::WaitForShutdown()
{
    WaitForEvents(Bit(SERIAL_EVENT_SHUTDOWN), INFINITE);
    return Pass::End;
}

CSerialPort::Pass CSerialPort::RunPass()
{
    // Once stopped, the thread only waits for Close to signal shutdown.
    if (m_bStop) {
        TRACE("退出11111\n");
        return WaitForShutdown();
    }
    // No wait is started ahead on this system; a port whose other end is
    // gone fails here rather than waking every pass.
    if (m_device.IsHungUp())
        OnPortFailure();
    // Catches a stop set just above by a hang-up.
    if (m_bStop) {
        TRACE("退出22222\n");
        return WaitForShutdown();
    }
    DWORD dwWaitMs = 0;
    if (CurrentFrameWait(dwWaitMs)) {
        // The comm event joins the mask only while a reply is awaited, so incoming bytes do not
        // end the wait when nothing was sent.
        unsigned nMask = Bit(SERIAL_EVENT_SHUTDOWN) | Bit(SERIAL_EVENT_WRITE);
        {
            // Bytes that come while no reply is awaited stay for the next
            // write's purge.
            CCriticalSectionGuard guard(g_sendLock);
            if (g_serialFlags[SERIAL_FLAG_AWAITING])
                nMask |= Bit(SERIAL_EVENT_COMM);
        }
        switch (WaitForEvents(nMask, dwWaitMs)) {
        case WAIT_OBJECT_0 + SERIAL_EVENT_SHUTDOWN:
            return Pass::End;
        case WAIT_OBJECT_0 + SERIAL_EVENT_COMM:
            m_dwEventMask = EV_RXCHAR | EV_CTS | EV_DSR;
            TRACE("接收\n");
            ReceiveBytes();
            LinkSleep(LinkTimings().serialAfterReceiveMs);
            break;
        case WAIT_OBJECT_0 + SERIAL_EVENT_WRITE:
            TRACE("发送\n");
            WriteFrame();
            break;
        case WAIT_TIMEOUT:
            OnFrameTimeout();
            break;
        default:
            OnPortFailure();
            break;
        }
    } else if (WaitForSingleObject(m_hEvents[SERIAL_EVENT_SHUTDOWN], 0) == WAIT_OBJECT_0) {
        return Pass::End;
    }
    TRACE("线程停止\n");
    // The run event is manual-reset: while it stays set, passes follow one another; once
    // ReceiveBytes resets it after a whole reply, the thread sleeps until the next hand-over sets
    // it.
    WaitForEvents(Bit(SERIAL_EVENT_RUN), INFINITE);
    return Pass::Next;
}

bool CSerialPort::CurrentFrameWait(DWORD& dwWaitMs) const
{
    CCriticalSectionGuard guard(g_sendLock);
    const CSendData* pFrame = g_pCurrentSerialFrame;
    if (!pFrame)
        return false;
    const CLinkTimings& t = LinkTimings();
    // During a firmware update the update wait applies even to a batch's last frame.
    if (g_bFirmwareUpdate)
        dwWaitMs = t.serialUpdateWaitMs;
    else if (pFrame->IsLastOfWrite() || pFrame->IsLastOfRead())
        dwWaitMs = t.serialBatchEndWaitMs;
    else
        dwWaitMs = t.serialWaitMs;
    return true;
}

DWORD CSerialPort::WaitForEvents(unsigned nMask, DWORD dwTimeoutMs)
{
    const bool bWatchPort = (nMask & Bit(SERIAL_EVENT_COMM)) != 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeoutMs);
    bool bData = false;
    // Each round polls the masked events in index order and only then blocks in the device wait,
    // so a lower-numbered event wins over bytes that arrived. Data seen in one round is reported
    // as the comm event in the next.
    for (;;) {
        for (int i = 0; i < SERIAL_EVENT_COUNT; ++i) {
            if (!(nMask & Bit(i)))
                continue;
            if (i == SERIAL_EVENT_COMM && bData)
                return WAIT_OBJECT_0 + i;
            if (WaitForSingleObject(m_hEvents[i], 0) == WAIT_OBJECT_0) {
                // The comm event is used up by the wait that sees it.
                if (i == SERIAL_EVENT_COMM)
                    ResetEvent(m_hEvents[i]);
                return WAIT_OBJECT_0 + i;
            }
        }
        int nLeftMs = -1;
        if (dwTimeoutMs != INFINITE) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            // The time left is recomputed each round and floored at 0, so an overdue deadline
            // still gives one non-blocking check. For example, with 1000 ms asked and 400 ms gone,
            // the device waits 600 ms; INFINITE becomes -1.
            nLeftMs = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        switch (m_device.Wait(nLeftMs, bWatchPort)) {
        case SerialWait::Data:
            bData = true;
            break;
        case SerialWait::Woken:
            break;
        case SerialWait::Timeout:
            return WAIT_TIMEOUT;
        case SerialWait::Hangup:
        case SerialWait::Error:
            return WAIT_PORT_GONE;
        }
    }
}

void CSerialPort::OnFrameTimeout()
{
    // The next step is chosen under g_sendLock and carried out after the lock is released, since
    // WriteFrame and ReceiveBytes take the locks themselves.
    enum class Next { Nothing, Write, Read, Fail } next = Next::Nothing;
    {
        CCriticalSectionGuard guard(g_sendLock);
        CSendData* pFrame = g_pCurrentSerialFrame;
        if (!pFrame)
            return;
        if (g_serialFlags[SERIAL_FLAG_AWAITING]) {
            // While awaiting a reply, tries go 1 (read again), 2 (reset the parser and write
            // again), 3 (read again); the fourth time-out fails the link without changing the
            // count.
            const int nTry = pFrame->GetRetry() + 1;
            if (nTry > MAX_TRIES) {
                next = Next::Fail;
            } else {
                pFrame->SetRetry(nTry);
                if (nTry == 2) {
                    m_command.ResetAssembler();
                    next = Next::Write;
                } else {
                    next = Next::Read;
                }
            }
        } else {
            // A frame handed over is written at its first time-out, whatever
            // frame was built last: a queue may hold several.
            if (pFrame->GetRetry() == 0)
                pFrame->SetRetry(1);
            next = Next::Write;
        }
    }
    switch (next) {
    case Next::Fail:
        OnPortFailure();
        break;
    case Next::Write:
        WriteFrame();
        break;
    case Next::Read:
        LinkSleep(LinkTimings().serialRetryReadMs);
        ReceiveBytes();
        break;
    case Next::Nothing:
        break;
    }
}

void CSerialPort::WriteFrame()
{
    // Reset first, so a write requested while this one runs sets the event again and is not lost.
    ResetEvent(m_hEvents[SERIAL_EVENT_WRITE]);
    std::vector<BYTE> bytes;
    int nStep = 0;
    {
        CCriticalSectionGuard guard(g_sendLock);
        const CSendData* pFrame = g_pCurrentSerialFrame;
        if (!pFrame || !pFrame->GetData())
            return;
        // The bytes are copied out under g_sendLock, and the write itself runs without g_sendLock
        // held.
        bytes.assign(pFrame->GetData(), pFrame->GetData() + pFrame->GetSize());
        nStep = pFrame->GetCommand();
        // Awaited before the bytes go out: the reply may come before the
        // write returns.
        g_serialFlags[SERIAL_FLAG_AWAITING] = 1;
    }
    bool bWritten = false;
    {
        CCriticalSectionGuard guard(m_lock);
        TRACE("发送1\n");
        TRACE("发送2\n");
        // Stale input is dropped so the bytes read next belong to the reply to this write.
        m_device.Purge();
        TRACE("发送3\n");
        const int nLength = static_cast<int>(bytes.size());
        // A short write counts as a failure.
        bWritten = m_device.Write(bytes.data(), nLength, static_cast<int>(m_timeouts.dwWriteTotalConstant)) == nLength;
        if (bWritten)
            TRACE("发送结束\n");
    }
    if (!bWritten) {
        OnPortFailure();
        return;
    }
    // The pause after a write is longer when the step is IAP_HEX_APPLY.
    LinkSleep(nStep == IAP_HEX_APPLY ? LinkTimings().serialAfterApplyMs : LinkTimings().serialAfterWriteMs);
}

void CSerialPort::ReceiveBytes()
{
    // g_sendLock is held for the whole read, and m_lock is taken only around each device call.
    CCriticalSectionGuard sendGuard(g_sendLock);
    for (;;) {
        int nQueued = 0;
        {
            CCriticalSectionGuard guard(m_lock);
            nQueued = m_device.InputQueued();
        }
        if (nQueued < 0) {
            OnPortFailure();
            return;
        }
        if (nQueued == 0) {
            if (const CSendData* pFrame = g_pCurrentSerialFrame) {
                const int nIdle = IdlePasses() + 1;
                // Each empty call counts one pass. On the 50th, with the frame at 3 tries or
                // fewer, the count restarts and a rewrite is asked for; above 3 tries, the link
                // fails.
                if (nIdle < IDLE_PASS_LIMIT) {
                    SetIdlePasses(nIdle);
                    TRACE("线程接受数据为空\n");
                } else {
                    SetIdlePasses(0);
                    if (pFrame->GetRetry() > MAX_TRIES)
                        OnPortFailure();
                    else
                        SetPortEvent(SERIAL_EVENT_WRITE);
                }
            }
            return;
        }
        SetIdlePasses(0);
        BYTE byData = 0;
        int nRead = 0;
        {
            CCriticalSectionGuard guard(m_lock);
            // One byte per loop, so the parser sees each byte as soon as it is read.
            nRead = m_device.Read(&byData, 1);
        }
        if (nRead < 0) {
            OnPortFailure();
            return;
        }
        if (nRead == 0)
            return;
        // A true result from the parser ends the reply: the thread parks and the reply event goes
        // to the waiting side.
        if (m_command.OnSerialByte(byData)) {
            TRACE("线程接受结束\n");
            ResetEvent(m_hEvents[SERIAL_EVENT_RUN]);
            SetEvent(m_hReplyEvent);
            return;
        }
        if (g_serialFlags[SERIAL_FLAG_ASSEMBLED] && g_serialFlags[SERIAL_FLAG_REJECTED]) {
            m_command.ResetAssembler();
            g_serialFlags[SERIAL_FLAG_ASSEMBLED] = 0;
            // A rejected reply uses up a try, so a unit that always garbles
            // its replies ends the link instead of being written forever.
            CSendData* pFrame = g_pCurrentSerialFrame;
            // With no current frame the try count is 0, so a rewrite is asked for, and WriteFrame
            // then returns at once.
            const int nTry = pFrame ? pFrame->GetRetry() + 1 : 0;
            if (pFrame)
                pFrame->SetRetry(nTry);
            if (nTry > MAX_TRIES)
                OnPortFailure();
            else
                SetPortEvent(SERIAL_EVENT_WRITE);
            return;
        }
        // An assembled reply that was not rejected also completes the exchange.
        if (g_serialFlags[SERIAL_FLAG_ASSEMBLED]) {
            ResetEvent(m_hEvents[SERIAL_EVENT_RUN]);
            SetEvent(m_hReplyEvent);
            return;
        }
    }
}

void CSerialPort::OnPortFailure()
{
    TRACE("关闭串口\n");
    // The thread stops at its next m_bStop check and then only waits for shutdown; the link is
    // closed by whoever handles the posted message.
    m_bStop = 1;
    PostMessage(g_hMainViewWnd, UM_LINK_FAILED, 0, SERIAL_LINK_FAILED);
}

void CSerialPort::ShowCommError(LPCTSTR lpszOperation)
{
    // The port by its name: the caller's words, not an address.
    CString strText;
    // The text names the failed step, the device's last error and the port name.
    strText.Format("WARNING:  %s Failed with the following error: \n%s\nPort: %s\n", lpszOperation,
                   CSerialDevice::ErrorText(m_device.LastError()).c_str(), m_szPort.GetString());
    PostSystemBox(strText, "Application Error", true);
}
