/*
 * Implements the WIFI link over an IByteTransport. Connect needs both the poll's reachable flag
 * and a fresh ping, then opens "ip:port". The ping thread calls PollStep on each tick. PollStep
 * scans adapters for one in the unit's subnet and pings only while the unit is marked unreachable.
 * On success it sets m_bReachable and posts UM_NET_REACHABLE so the view connects. Adapter fields
 * and the ping output are shared with the worker and are guarded by their own mutexes.
 */
#include "link/Net_Socket.h"

#include "link/KTVCommandState.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "link/Ping_Net_Thread.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "platform/core/Debug.h"
#include "platform/core/PostedMessages.h"
#include "platform/io/TcpByteTransport.h"

// The time-outs are copied from the timings in force at construction, so a later SetLinkTimings
// does not change this socket's time-outs.
CNet_Socket::CNet_Socket(std::unique_ptr<IByteTransport> pTransport)
    : m_listAdapters(&ListIpv4Adapters), m_ping(&PingOnce), m_pPingThread(std::make_unique<CPing_Net_Thread>()),
      m_nSendTimeout(static_cast<int>(LinkTimings().tcpTimeoutMs)),
      m_nRecvTimeout(static_cast<int>(LinkTimings().tcpTimeoutMs)),
      m_pTransport(pTransport ? std::move(pTransport) : std::make_unique<CTcpByteTransport>())
{
}

CNet_Socket::~CNet_Socket()
{
    // The thread may be inside a step on this object: end it first.
    m_pPingThread.reset();
    Close();
}

int CNet_Socket::Connect()
{
    // A unit not yet marked reachable is never pinged here.
    if (!m_bReachable || !Ping())
        return 0;
    // Open is given the send time-out.
    if (!m_pTransport->Open(GetDeviceIp() + ":" + std::to_string(g_nDevicePort), m_nSendTimeout)) {
        TRACE("Connect failed %d\n", m_pTransport->LastError());
        return 0;
    }
    // Any time-out set by SetRecvTimeout lasts only until this reconnect.
    m_nReadTimeout = m_nRecvTimeout;
    return 1;
}

int CNet_Socket::Close()
{
    m_pTransport->Close();
    return 1;
}

int CNet_Socket::Send(const BYTE* pBuffer, int nLength, int /*nFlags*/)
{
    // A partial write counts as failure.
    return m_pTransport->Write(pBuffer, nLength, m_nSendTimeout) == nLength ? 1 : 0;
}

int CNet_Socket::ReceiveInto(int nCapacity, int* pOutLen)
{
    const int n = m_pTransport->Read(g_netRecvBuf, nCapacity, m_nReadTimeout);
    const int nError = m_pTransport->LastError();
    // The receive result as the socket gave it: bytes, 0 when the unit
    // closed the link, -1 on a time-out or an error.
    const int nReceived = n > 0 ? n : (n < 0 && nError == 0 ? 0 : -1);
    if (pOutLen)
        *pOutLen = nReceived;
    if (nReceived >= 0)
        return nReceived;
    // Only these four codes reach the caller. Any other error returns 0, the same as a closed
    // link, and only *pOutLen = -1 tells the two apart.
    switch (nError) {
    case WSAEWOULDBLOCK:
    case WSAECONNABORTED:
    case WSAECONNRESET:
    case WSAETIMEDOUT:
        return nError;
    default:
        return 0;
    }
}

int CNet_Socket::Receive(int* pOutLen)
{
    return ReceiveInto(NET_RECV_BUF_LEN, pOutLen);
}

int CNet_Socket::ReceiveShort(int* pOutLen)
{
    // Reads at most 16 bytes into the same g_netRecvBuf.
    return ReceiveInto(16, pOutLen);
}

int CNet_Socket::SetRecvTimeout(int nMs)
{
    if (!m_pTransport->IsOpen())
        return 0;
    m_nReadTimeout = nMs;
    return 1;
}

int CNet_Socket::ScanAdapters()
{
    const std::string strDevice = GetDeviceIp();
    std::lock_guard guard(m_adapterLock);
    // The fields are left at the matching adapter, or at the last adapter listed when none
    // matches, or unchanged for an empty list. IsSameSubnet later tests these stored values.
    for (const NetAdapter& adapter : m_listAdapters()) {
        m_strAdapterIp = adapter.address;
        m_strAdapterMask = adapter.mask;
        if (::IsSameSubnet(m_strAdapterIp, m_strAdapterMask, strDevice))
            return 1;
    }
    return 0;
}

int CNet_Socket::HasAdapterInDeviceSubnet()
{
    return ScanAdapters();
}

int CNet_Socket::IsSameSubnet()
{
    std::lock_guard guard(m_adapterLock);
    return ::IsSameSubnet(m_strAdapterIp, m_strAdapterMask, GetDeviceIp()) ? 1 : 0;
}

int CNet_Socket::Ping()
{
    const std::string strTarget = GetDeviceIp();
    // An empty address fails without running the ping tool.
    if (strTarget.empty()) {
        TRACE("Target Is NULL\n");
        return 0;
    }
    PingResult result = m_ping(strTarget, static_cast<int>(LinkTimings().pingTimeoutMs));
    // The lock covers only the stored output, not the ping itself, so the thread and the worker
    // may ping at the same time.
    std::lock_guard guard(m_pingLock);
    m_szPingOutput = result.output;
    return result.answered ? 1 : 0;
}

// The step's pauses end early once the timer stops, so StopPing on the GUI
// thread never waits the whole pause out.
static void PausePoll(DWORD dwMs, const std::atomic<BYTE>* pRunning)
{
    // For example, a 1000 ms pause is 20 slices of 50 ms, so a stop is seen within 50 ms. A null
    // pRunning always pauses in full.
    constexpr DWORD SLICE_MS = 50;
    while (dwMs > 0 && !(pRunning && !*pRunning)) {
        const DWORD dwStep = dwMs < SLICE_MS ? dwMs : SLICE_MS;
        LinkSleep(dwStep);
        dwMs -= dwStep;
    }
}

int CNet_Socket::PollStep(const std::atomic<BYTE>* pRunning)
{
    auto stopped = [pRunning] { return pRunning && !*pRunning; };
    // With no adapter in the unit's subnet, the unit is unreachable. A stopped timer skips
    // clearing the flag and the pause, but 0 is still returned.
    if (!HasAdapterInDeviceSubnet()) {
        if (!stopped()) {
            m_bReachable = 0;
            PausePoll(LinkTimings().pingStepPauseMs, pRunning);
        }
        return 0;
    }
    if (stopped())
        return m_bReachable;
    // The prior verdict is kept. Once the unit is reachable, no further ping runs here, and it
    // stays reachable until no adapter matches.
    m_bLastPing = m_bReachable.load();
    if (!m_bReachable && Ping()) {
        // The first answer after a finished update waits afterUpdatePauseMs before the view is
        // told.
        if (g_bUpdateFinished)
            PausePoll(LinkTimings().afterUpdatePauseMs, pRunning);
        g_bUpdateFinished = 0;
        m_bLastPing = 1;
        // The view connects on this message, and the connect asks the flag.
        m_bReachable = 1;
        PostMessage(g_hMainViewWnd, UM_NET_REACHABLE, 0, 0);
    }
    if (stopped())
        return m_bReachable;
    // This gives 1 if the unit was reachable or the ping just answered, and 0 otherwise.
    m_bReachable = m_bLastPing.load();
    PausePoll(LinkTimings().pingStepPauseMs, pRunning);
    return m_bReachable;
}

void CNet_Socket::StartPing()
{
    if (!m_pPingThread)
        return;
    // The owner is set before the timer starts, so the first tick already has it.
    m_pPingThread->m_pOwner = this;
    m_pPingThread->StartTimer(LinkTimings().pingTickMs);
}

void CNet_Socket::StopPing(int bKeepThread)
{
    if (!m_pPingThread)
        return;
    m_pPingThread->StopTimer();
    // A zero bKeepThread joins and frees the thread. StartPing then does nothing until a new
    // socket is made.
    if (!bKeepThread)
        m_pPingThread->Quit();
}

bool CNet_Socket::IsPingTimerOn() const
{
    return m_pPingThread && m_pPingThread->m_bTimerOn;
}
