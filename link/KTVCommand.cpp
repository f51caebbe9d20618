/*
 * Keeps the queue of outgoing frames and turns the bytes each transport reads into checked reply
 * frames. Each byte input copies its bytes into m_rxChunk and hands them to OnReplyBytes.
 * OnReplyBytes finds the frame start, collects the announced length and calls CmdCallback.
 * CmdCallback verifies the frame, decodes its header, moves the progress bars while the head is
 * still queued, then drops, rewinds or dispatches by reply code.
 */
#include "link/KTVCommand.h"

#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DeviceFrame.h"
#include "platform/core/Debug.h"
#include "platform/core/PostedMessages.h"

#include <algorithm>
#include <cstring>

CKTVCommand::CKTVCommand() = default;

CKTVCommand::~CKTVCommand() = default;

void CKTVCommand::Enqueue(CSendData* pData)
{
    m_queue.Add(pData);
}

// Replies may come while nothing is queued (the unit is not asked twice), so
// an empty queue is not an error here.
void CKTVCommand::DropHead()
{
    if (m_queue.IsEmpty())
        return;
    m_queue.RemoveAt(0);
    ClearSerialFlags();
    g_pCurrentSerialFrame = nullptr;
}

void CKTVCommand::ClearQueue()
{
    // The worker compares the clear count while it waits for a reply.
    CCriticalSectionGuard guard(g_sendLock);
    m_queue.RemoveAll();
    ++m_nClearCount;
    ResetReceive();
    // The serial port must not write or count a record that is gone.
    ClearSerialFlags();
    g_pCurrentSerialFrame = nullptr;
}

void CKTVCommand::RewindHead()
{
    if (CSendData* pHead = GetHead())
        pHead->ResetSendPos();
}

void CKTVCommand::MarkHeadResent()
{
    if (CSendData* pHead = GetHead())
        pHead->SetResent(1);
}

void CKTVCommand::ResetReceive()
{
    ResetAssembler();
    m_nSyncCount = 0;
    std::memset(m_rxFrame, 0, 300);
}

void CKTVCommand::ResetAssembler()
{
    m_nRxCount = 0;
    m_bSynced = 0;
    m_nExpectedLen = 0;
}

int CKTVCommand::OnHidReport(int nLength)
{
    if (nLength <= 0)
        return 1;
    // Byte 0 of the report is skipped, and at most 64 bytes follow, so a 65-byte report hands over
    // bytes 1..64; each source byte is zeroed once copied so a shorter next report leaves nothing
    // stale.
    const int n = std::min(nLength - 1, 64);
    for (int i = 0; i < n; ++i) {
        m_rxChunk[i] = g_usbInReport[1 + i];
        g_usbInReport[1 + i] = 0;
    }
    return OnReplyBytes(n);
}

int CKTVCommand::OnNetData(int nLength)
{
    // A failed receive hands over a negative count: no bytes.
    const int n = std::clamp(nLength, 0, NET_RECV_BUF_LEN);
    TRACE("OnNetData %d\n", n);
    for (int i = 0; i < n; ++i) {
        m_rxChunk[i] = g_netRecvBuf[i];
        g_netRecvBuf[i] = 0;
    }
    const int nResult = OnReplyBytes(n);
    TRACE("OnNetData end %d\n", nResult);
    return nResult;
}

int CKTVCommand::OnSerialByte(BYTE byData)
{
    m_rxChunk[0] = byData;
    return OnReplyBytes(1);
}

int CKTVCommand::OnReplyBytes(int nCount)
{
    m_byCheck = 0;
    nCount = std::min(nCount, RX_FRAME_LEN);
    for (int nPos = 0; nPos < nCount; ++nPos) {
        const BYTE by = m_rxChunk[nPos];
        m_rxChunk[nPos] = 0;
        if (!m_bSynced) {
            // Exactly three 0x6A bytes must come before the fourth sync byte: a fourth 0x6A raises
            // the count to 4, and the sync byte then only resets it. The sync byte becomes
            // m_rxFrame[0].
            if (by == 0x6A) {
                ++m_nSyncCount;
                g_serialFlags[10] = 1;
                g_serialFlags[11] = 0;
            } else if (by == FRAME_SYNC[3] && m_nSyncCount == 3) {
                m_bSynced = 1;
                m_nSyncCount = 0;
                m_nRxCount = 0;
                m_rxFrame[m_nRxCount++] = by;
            } else {
                m_nSyncCount = 0;
            }
            continue;
        }
        m_rxFrame[m_nRxCount++] = by;
        if (m_nRxCount == RX_FRAME_OVERHEAD) {
            // Bytes 9 and 10 hold the payload length, low byte first: 0x05,0x00 gives 5 + 13 = 18
            // bytes to collect. Because the total is capped at RX_FRAME_LEN, m_nRxCount never runs
            // past m_rxFrame.
            m_nExpectedLen = (m_rxFrame[9] | (m_rxFrame[10] << 8)) + RX_FRAME_OVERHEAD;
            if (m_nExpectedLen > RX_FRAME_LEN) {
                // Announces more than the frame buffer holds: not a reply of
                // this protocol. Look for the next frame start.
                TRACE("CmdCallback length %d dropped\n", m_nExpectedLen);
                ResetAssembler();
                continue;
            }
        }
        // The first test keeps a frame from completing before its length is known; a zero-length
        // payload completes on the 13th byte, the one that set the length.
        if (m_nRxCount >= RX_FRAME_OVERHEAD && m_nRxCount == m_nExpectedLen) {
            // Bytes behind a complete frame in the same chunk are dropped.
            std::memset(m_rxChunk + nPos, 0, static_cast<size_t>(nCount - nPos));
            g_serialFlags[1] = 1;
            TRACE("CmdCallback\n");
            return CmdCallback();
        }
    }
    return 0;
}

BOOL CKTVCommand::IsHandshakeAnswer() const
{
    return m_nReplyType == FRAME_TYPE_SYSTEM && m_nReplyChannel == SYS_HANDSHAKE && m_nReplyLen == 1 &&
           PayloadByte(0) == 0;
}

BOOL CKTVCommand::IsAcceptedReply() const
{
    switch (m_nReplyCode) {
    case REPLY_ACK:
        return TRUE;
    case REPLY_DATA:
        if (g_bHandshakeWait)
            return IsHandshakeAnswer();
        // Mirrors OnDataReply: an empty data reply or one of another type leaves the head queued.
        return m_nReplyLen != 0 && ((m_nReplyType >= FRAME_TYPE_MIC && m_nReplyType <= FRAME_TYPE_OUTPUT) ||
                                    m_nReplyType == FRAME_TYPE_SYSTEM);
    default:
        return FALSE;
    }
}

int CKTVCommand::CmdCallback()
{
    // The XOR covers bytes 1 to nLen-3, the check byte is at nLen-2 and FRAME_END at nLen-1: for
    // an 18-byte frame, bytes 1..15 are checked against byte 16.
    const int nLen = m_nExpectedLen;
    for (int i = 1; i <= nLen - 3; ++i)
        m_byCheck ^= m_rxFrame[i];
    if (m_rxFrame[nLen - 1] != FRAME_END || m_rxFrame[nLen - 2] != m_byCheck) {
        ResetAssembler();
        g_serialFlags[5] = 1;
        return 0;
    }
    m_nReplyCode = m_rxFrame[1];
    m_nReplyPreset = m_rxFrame[3];
    m_nReplyType = m_rxFrame[4];
    m_nReplyChannel = m_rxFrame[5];
    m_nReplyGroup = m_rxFrame[6];
    m_nReplyLen = m_rxFrame[9] | (m_rxFrame[10] << 8);

    TRACE("CmdCallback UpDataPGRange\n");
    // Runs before the dispatch below because an acknowledgement or data reply drops the head this
    // reads; IsAcceptedReply predicts that drop.
    if (GetHead())
        UpDataPGRange(IsAcceptedReply());
    TRACE("CmdCallback UpDataPGRange 结束\n");

    switch (m_nReplyCode) {
    case REPLY_ACK:
        ResetAssembler();
        // Called before DropHead so it still sees the load-defaults head.
        NotifyLongWaitReply(1);
        DropHead();
        return 1;
    case REPLY_NAK:
        // The head is rewound to be written whole again, and 0 keeps the exchange going.
        ResetReceive();
        RewindHead();
        // The load-defaults frame is dropped instead of being written again.
        if (!NotifyLongWaitReply(0))
            MarkHeadResent();
        return 0;
    case REPLY_DATA:
        OnDataReply();
        return 1;
    default:
        ResetAssembler();
        return 1;
    }
}

int CKTVCommand::NotifyLongWaitReply(int bAck)
{
    // Returns 1 only for a load-defaults head; on a refusal it drops that frame itself, so the
    // caller must not mark it resent.
    CSendData* pHead = GetHead();
    if (!pHead || !pHead->IsLongWait())
        return 0;
    if (!bAck)
        DropHead();
    PostMessage(g_hMainViewWnd, UM_DEFAULTS_LOADED, 0, bAck);
    return 1;
}
