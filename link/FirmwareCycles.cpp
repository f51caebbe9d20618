/*
 * Runs one firmware-update step per call on the I/O worker, over USB or TCP. Each cycle takes the
 * queue's head frame, asking the image for the next one when the queue is empty, and counts the
 * write. It then sends the frame and waits in slices for the matching reply, which the command
 * object consumes. Too many writes of one frame, a lost link or an expired wait end the update
 * through FailLink, which suspends the worker and posts UM_LINK_FAILED at most once per cycle. The
 * wake-up step repeats a fixed pattern for a set time and reads nothing. Every wait watches the
 * worker's quit event.
 */
#include "link/FirmwareCycles.h"

#include "link/FirmwareImage.h"
#include "link/IoWorker.h"
#include "link/KTVCommand.h"
#include "link/KTVCommandState.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "platform/core/Debug.h"
#include "platform/core/PostedMessages.h"
#include "platform/core/Sync.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int WAKEUP_REPORT_LEN = 64;
constexpr int NET_BLOCK_LEN = 65;  // a zero byte, the frame, zero fill
constexpr int USB_WRITES = 2;      // writes of one frame before the update fails
// The erase request gets more writes because a resent erase is written again instead of failing.
constexpr int USB_REQUEST_INFO_WRITES = 4;
constexpr int NET_WRITES = 2;
// The pause before an unreachable network cycle returns, so that cycle is not a busy loop.
constexpr DWORD NET_UNREACHABLE_PAUSE_MS = 100;

void FillWakeupPattern(BYTE* pTarget)
{
    // 64 bytes, filled as 32 two-byte pairs.
    for (int i = 0; i < WAKEUP_REPORT_LEN; i += 2) {
        pTarget[i] = 0x43;
        pTarget[i + 1] = 0x11;
    }
}

bool IsZeroReport()
{
    // Byte 0 is zeroed before this test, so an all-zero report means no reply data at all.
    return std::all_of(g_usbInReport, g_usbInReport + USB_REPORT_LEN, [](BYTE by) { return by == 0; });
}

} // namespace

CFirmwareCycles::CFirmwareCycles(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net, CFirmwareImage& image)
    : m_command(command), m_usb(usb), m_net(net), m_image(image)
{
}

void CFirmwareCycles::NoteCycleStart()
{
    // The failure guard resets each cycle, so FailLink can post again in a later cycle.
    m_bFailed = FALSE;
    QueryPerformanceCounter(&m_cycleStart);
}

DWORD CFirmwareCycles::ElapsedMs() const
{
    return PerfElapsedMs(m_cycleStart);
}

BOOL CFirmwareCycles::QuitRequested() const
{
    HANDLE hQuit = g_ioEvents[IO_EVENT_QUIT];
    // A zero wait only polls. Without a quit event, quit never counts as requested.
    return hQuit && WaitForSingleObject(hQuit, 0) == WAIT_OBJECT_0;
}

BOOL CFirmwareCycles::Pause(DWORD dwMs) const
{
    HANDLE hQuit = g_ioEvents[IO_EVENT_QUIT];
    if (!hQuit) {
        LinkSleep(dwMs);
        return TRUE;
    }
    // FALSE only when quit is signalled during the pause. Without the event the full time is slept
    // and TRUE comes back.
    return WaitForSingleObject(hQuit, dwMs) != WAIT_OBJECT_0;
}

void CFirmwareCycles::FailLink()
{
    // A second failure in the same cycle posts nothing more.
    if (m_bFailed)
        return;
    m_bFailed = TRUE;
    if (HANDLE hSuspend = g_ioEvents[IO_EVENT_SUSPEND])
        SetEvent(hSuspend);
    PostMessage(g_hMainViewWnd, UM_LINK_FAILED, 0, 0);
    TRACE("退出 结束\n");
}

// The status line posts its text to the GUI thread and skips a repeat, so
// neither the burst's many writes nor a waiting GUI thread hold the worker.
void CFirmwareCycles::SetStatus(const char* pszChinese, const char* pszGerman, const char* pszEnglish) const
{
    // Status text stops while an update is being aborted.
    if (g_bAbortingUpdate)
        return;
    CStatusTextLink* pTip = m_pCurHexUpTip;
    if (!pTip) {
        TRACE("m_pCurHexUpTip == NULL   开始\n");
        return;
    }
    pTip->SetText(CString(g_nLanguage == 1 ? pszChinese : g_nLanguage == 2 ? pszGerman : pszEnglish));
}

CSendData* CFirmwareCycles::TakeUpdateFrame()
{
    // The image adds a frame only when the queue is empty. If it is still empty, the cycle idles
    // and writes nothing.
    if (m_command.GetCount() == 0)
        m_image.QueueNextUpdateFrame();
    CSendData* pHead = m_command.GetHead();
    if (!pHead) {
        Pause(LinkTimings().idlePauseMs);
        return nullptr;
    }
    const int nStep = pHead->GetCommand();
    m_image.m_nUpdateStep = nStep;
    g_nUpdateStepSent = nStep;
    // The retry count goes up before each write. With USB_WRITES 2, the first two takes give 1 and
    // 2, and the third gives 3 > 2, so the update fails.
    pHead->SetRetry(pHead->GetRetry() + 1);
    return pHead;
}

int CFirmwareCycles::UsbHexCycle()
{
    NoteCycleStart();
    // The read runs only after a successful write.
    if (!WriteUsbHexData())
        return FALSE;
    return ReadUsbHexData();
}

int CFirmwareCycles::WriteUsbHexData()
{
    // Needs both an open transport and the global open flag.
    if (!m_usb.IsOpen() || !g_bUsbOpen)
        return FALSE;
    CSendData* pHead = TakeUpdateFrame();
    if (!pHead)
        return FALSE;
    const int nStep = pHead->GetCommand();
    if (pHead->GetRetry() > (nStep == IAP_DSP_REQUEST_INFO ? USB_REQUEST_INFO_WRITES : USB_WRITES)) {
        FailLink();
        return FALSE;
    }
    if (nStep == IAP_HEX_END)
        TRACE("Write Usb HEX_End HexData\n");
    TRACE("Write Usb HexData\n");
    if (nStep == IAP_WAKEUP)
        return WriteUsbWakeup();
    // Cleared before the write, so a resent mark seen while reading was set during this wait.
    pHead->SetResent(0);
    // A write to a unit gone meanwhile shows in the read that follows.
    m_usb.Transport().Write(pHead->GetData(), pHead->GetSize(), static_cast<int>(LinkTimings().hexWriteWaitMs));
    return g_bUsbOpen ? TRUE : FALSE;
}

// The wake-up pattern, report after report, for the burst's time; no reply
// is read. The unit may drop off the bus meanwhile: that is no failure.
int CFirmwareCycles::WriteUsbWakeup()
{
    BYTE pattern[WAKEUP_REPORT_LEN];
    FillWakeupPattern(pattern);
    const CLinkTimings& t = LinkTimings();
    for (;;) {
        m_usb.Transport().Write(pattern, WAKEUP_REPORT_LEN, static_cast<int>(t.hexWriteWaitMs));
        if (!Pause(t.wakeupPauseMs))
            return FALSE;
        TRACE("Write Usb ox41\n");
        SetStatus("连接Usb", "Verbunden Usb", "Connected Usb");
        // After usbWakeupMs counted from the cycle start, the wake-up frame leaves the queue so
        // the next take moves on. FALSE means no read follows.
        if (ElapsedMs() > t.usbWakeupMs) {
            m_command.DropHead();
            return FALSE;
        }
        if (!g_bUsbOpen)
            return FALSE;
    }
}

int CFirmwareCycles::ReadUsbHexData()
{
    const int nStep = m_image.m_nUpdateStep;
    // The step chosen by TakeUpdateFrame decides how long its reply may take.
    const DWORD dwWait = StepReplyWaitMs(nStep, false);
    const CLinkTimings& t = LinkTimings();
    IByteTransport& transport = m_usb.Transport();
    for (;;) {
        if (!g_bUsbOpen)
            return OnUsbDeviceLeft(nStep);
        TRACE("Read Usb 1HexData 开始\n");
        TRACE("Read Usb 2HexData 开始\n");
        if (nStep == IAP_DSP_REQUEST_INFO)
            SetStatus("擦除中......", "Erasing......", "Erasing......");
        TRACE("Read Usb 11 Error\n");
        int nRead = 0;
        for (DWORD dwWaited = 0; nRead == 0 && dwWaited < dwWait;) {
            if (!g_bUsbOpen)
                return OnUsbDeviceLeft(nStep);
            if (QuitRequested())
                return FALSE;
            TRACE("Read Usb 3HexData   1111   99   开始\n");
            // The last slice is cut to what is left of the wait. A 1000 ms wait with 300 ms slices
            // reads for 300, 300, 300 and 100.
            const DWORD dwSlice = std::min(t.hexReadSliceMs, dwWait - dwWaited);
            // Reads land from byte 1, so byte 0 can be zeroed and frame byte 8 sits at report byte
            // 9.
            nRead = transport.Read(g_usbInReport + 1, USB_REPORT_LEN - 1, static_cast<int>(dwSlice));
            dwWaited += dwSlice;
        }
        TRACE("Read Usb 4HexData Error\n");
        // A read error on the apply step means the unit restarted. On any other step it fails the
        // update.
        if (nRead < 0) {
            if (nStep == IAP_HEX_APPLY)
                return OnUsbDeviceLeft(nStep);
            FailLink();
            return FALSE;
        }
        if (nRead == 0) {
            // No bytes in the whole wait counts as the unit gone.
            g_bUsbOpen = 0;
            FailLink();
            return FALSE;
        }
        g_usbInReport[0] = 0;
        if (IsZeroReport()) {
            Pause(t.noReplyPauseMs);
        } else {
            // During an abort any data ends the cycle without being consumed.
            if (g_bAbortingUpdate)
                return TRUE;
            // Frame byte 8, the step code, is report byte 9.
            if (g_usbInReport[9] == nStep && m_command.OnHidReport(USB_REPORT_LEN))
                return nStep == IAP_HEX_APPLY ? ReopenAfterApply() : TRUE;
        }
        const CSendData* pHead = m_command.GetHead();
        if (pHead && pHead->IsResent()) {
            // Only the erase request is written again; the next cycle does it.
            if (nStep != IAP_DSP_REQUEST_INFO)
                FailLink();
            return FALSE;
        }
        // Measured from the cycle start, so the write's time counts against the wait.
        if (ElapsedMs() > dwWait) {
            Pause(t.noReplyPauseMs);
            FailLink();
            return FALSE;
        }
    }
}

// A unit that leaves the bus before it answers the apply step has restarted
// into its loader all the same: the update goes on once it is back.
int CFirmwareCycles::OnUsbDeviceLeft(int nStep)
{
    if (nStep == IAP_HEX_APPLY)
        return ReopenAfterApply();
    return FALSE;
}

int CFirmwareCycles::ReopenAfterApply()
{
    // A quit during the pause ends the cycle before the reopen.
    if (!Pause(LinkTimings().afterApplyPauseMs))
        return FALSE;
    // The stored path is dropped before the reopen.
    m_usb.DeleteUsbPathValue();
    if (!m_usb.ReopenUsb()) {
        FailLink();
        return FALSE;
    }
    return TRUE;
}

int CFirmwareCycles::NetHexCycle()
{
    // An unreachable unit costs no cycle start and no write.
    if (!m_net.m_bReachable) {
        Pause(NET_UNREACHABLE_PAUSE_MS);
        return FALSE;
    }
    NoteCycleStart();
    if (!WriteNetHexData())
        return FALSE;
    return ReadNetHexData();
}

BOOL CFirmwareCycles::Reconnect(DWORD dwPauseMs)
{
    TRACE("重新打开 关闭1\n");
    // The close and connect bracket a pause that a quit cuts short, and then nothing reconnects.
    m_net.Close();
    if (!Pause(dwPauseMs))
        return FALSE;
    TRACE("重新打开 关闭2\n");
    m_net.Connect();
    TRACE("重新打开 1打开\n");
    // Bytes of a lost reply must not prefix the next one.
    m_command.ResetReceive();
    return TRUE;
}

int CFirmwareCycles::WriteNetHexData()
{
    if (!m_net.m_bReachable)
        return FALSE;
    CSendData* pHead = TakeUpdateFrame();
    if (!pHead)
        return FALSE;
    const int nStep = pHead->GetCommand();
    // With NET_WRITES 2 the third take of one frame fails the update.
    if (pHead->GetRetry() > NET_WRITES) {
        FailLink();
        return FALSE;
    }
    // The whole frame goes out again from its start on every write.
    pHead->ResetSendPos();
    pHead->SetResent(0);
    if (nStep == IAP_HEX_END)
        TRACE("Write Net HexData\n");
    TRACE("Write Usb HexData\n");
    if (nStep == IAP_WAKEUP)
        return WriteNetWakeup();
    // The same 65 bytes a USB report carries, unlike normal TCP traffic.
    BYTE block[NET_BLOCK_LEN] = {};
    // At most 64 frame bytes follow the leading zero. A shorter frame leaves the rest zero.
    std::memcpy(block + 1, pHead->GetData(), static_cast<size_t>(std::min(pHead->GetSize(), NET_BLOCK_LEN - 1)));
    if (m_net.Send(block, NET_BLOCK_LEN))
        return TRUE;
    // On a failed send: close, pause, then fail if the unit is gone, else reconnect and try once
    // more.
    m_net.Close();
    if (!Pause(LinkTimings().hexResendPauseMs))
        return FALSE;
    if (!m_net.m_bReachable) {
        FailLink();
        return FALSE;
    }
    if (!Reconnect(0))
        return FALSE;
    // Failing again, the frame goes out in the next cycle, counting a write.
    return m_net.Send(block, NET_BLOCK_LEN) ? TRUE : FALSE;
}

int CFirmwareCycles::WriteNetWakeup()
{
    BYTE block[NET_BLOCK_LEN] = {};
    FillWakeupPattern(block + 1);
    const CLinkTimings& t = LinkTimings();
    for (;;) {
        // Only a failed send leads to a reconnect. The loop ends after tcpWakeupMs, on an
        // unreachable unit or on quit.
        if (!m_net.Send(block, NET_BLOCK_LEN) && !Reconnect(t.hexReconnectPauseMs))
            return FALSE;
        SetStatus("连接网络", "Connected NetWork", "Connected NetWork");
        if (ElapsedMs() > t.tcpWakeupMs) {
            m_command.DropHead();
            return FALSE;
        }
        if (!m_net.m_bReachable || QuitRequested())
            return FALSE;
    }
}

int CFirmwareCycles::ReadNetHexData()
{
    const int nStep = m_image.m_nUpdateStep;
    if (nStep == IAP_HEX_END) {
        // The unit does not answer its last step over TCP.
        m_command.FinishUpdate();
        return TRUE;
    }
    const DWORD dwWait = StepReplyWaitMs(nStep, true);
    BOOL bReconnected = FALSE;
    for (;;) {
        TRACE("Read NetWork 1HexData 开始\n");
        if (nStep == IAP_DSP_REQUEST_INFO)
            SetStatus("擦除中......", "Erasing......", "Erasing......");
        if (!m_net.m_bReachable)
            return FALSE;
        TRACE("Read NetWork 2HexData 开始\n");
        // The step's receive time-out, taken in slices so that a stop of
        // the worker never waits out a fifty-second erase.
        int nLen = 0;
        int nResult = 0;
        for (DWORD dwWaited = 0;;) {
            if (QuitRequested())
                return FALSE;
            const DWORD dwSlice = std::min(LinkTimings().hexReadSliceMs, dwWait - dwWaited);
            m_net.SetRecvTimeout(static_cast<int>(dwSlice));
            nResult = m_net.ReceiveShort(&nLen);
            dwWaited += dwSlice;
            // The loop ends on data, on any result other than a time-out, or when the step's wait
            // is used up.
            if (nLen >= 0 || nResult != WSAETIMEDOUT || dwWaited >= dwWait)
                break;
        }
        TRACE("Read NetWork 2HexData 结束\n");
        if (nLen < 0 && nResult == WSAECONNRESET) {
            TRACE("Read Net 5HexData Error\n");
            if (!Pause(LinkTimings().hexReconnectPauseMs))
                return FALSE;
            // The next cycle writes the same frame again, counting a write.
            if (m_net.m_bReachable)
                Reconnect(0);
            else
                FailLink();
            return TRUE;
        }
        if (nLen < 0 && nResult == WSAETIMEDOUT) {
            if (!m_net.m_bReachable) {
                FailLink();
                return TRUE;
            }
            // The socket is renewed after a full time-out. No bytes came, so the cycle still
            // returns FALSE below.
            Reconnect(0);
            bReconnected = TRUE;
        } else if (nLen < 0 && nResult == WSAEWOULDBLOCK) {
            TRACE("Read Net 3HexData Error\n");
        } else if (nLen < 0 && nResult == WSAECONNABORTED) {
            TRACE("Read Net 4HexData Error\n");
        } else {
            TRACE("Read Net 6HexData Error\n");
        }
        if (nLen <= 0)
            return FALSE;
        TRACE("退出 NetWork 读数据 结束 开始%d\n", nLen);
        // When OnNetData does not finish the step, the loop reads more bytes for the same step.
        if (m_command.OnNetData(nLen)) {
            TRACE("退出 NetWork 读数据 结束\n");
            return TRUE;
        }
        if (bReconnected)
            return TRUE;
    }
}
