#pragma once
// The device command object: the send queue of outgoing frames and the
// parser of the unit's replies. The transports feed it the bytes they read;
// it assembles a reply frame, checks it, acts on the queue head and stores
// data replies into the device image, and tells the view by posted messages.

#include "link/KTVCommandState.h"
#include "link/SendDataQueue.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

// Firmware update step codes (frame byte 8 of update frames).
constexpr int IAP_HEX_APPLY = '6';
constexpr int IAP_HEX_START = '7';
constexpr int IAP_HEX_DATA = '8';
constexpr int IAP_HEX_END = '9';
constexpr int IAP_DSP_REQUEST_INFO = ':';
constexpr int IAP_DSP_DATA = ';';
constexpr int IAP_DSP_END_INF = '<';
constexpr int IAP_WAKEUP = 0xFF;

constexpr int RX_FRAME_LEN = 400;
// A reply is stored from its 0xEE on: 13 bytes besides the payload.
constexpr int RX_FRAME_OVERHEAD = 13;

class CKTVCommand : public CObject
{
public:
    CKTVCommand();
    ~CKTVCommand() override;
    CKTVCommand(const CKTVCommand&) = delete;
    CKTVCommand& operator=(const CKTVCommand&) = delete;

    // Queue. Producers append under g_sendLock; only a clear takes it itself.
    void Enqueue(CSendData* pData);
    int GetCount() const { return m_queue.GetSize(); }
    CSendData* GetHead() const { return m_queue.GetAt(0); }
    void DropHead();
    void ClearQueue();
    // Counts the clears: a frame written before a clear is answered by
    // nothing still queued.
    int GetClearCount() const { return m_nClearCount; }
    void RewindHead();
    void MarkHeadResent();
    void ResetReceive();
    // Drops the part of a reply assembled so far.
    void ResetAssembler();
    void SetOwner(HWND hOwner) { m_pOwner = hOwner; }

    // Byte inputs. Each returns 1 when a complete reply ended the exchange
    // (an acknowledgement, a data reply or a reply with another code), 0
    // while the reply is incomplete, after a failed check and after a resend
    // request.
    int OnHidReport(int nLength);   // bytes 1..64 of g_usbInReport
    int OnNetData(int nLength);     // the first nLength bytes of g_netRecvBuf
    int OnSerialByte(BYTE byData);
    int OnReplyBytes(int nCount);   // the assembler over m_rxChunk

    // The TCP end of a firmware update: its last step is not answered.
    void FinishUpdate();

    // Read-only views for the link's tests and traces.
    int GetRxCount() const { return m_nRxCount; }
    BOOL IsSynced() const { return m_bSynced; }
    int GetSumPos() const { return m_nSum_Pos; }

protected:
    int CmdCallback();
    void OnDataReply();
    void OnInputBlockReply();
    void OnOutputBlockReply();
    void OnSystemReply();
    void OnStatusReply();
    void UpDataPGRange(BOOL bAccepted);
    void UpdateStep(int nStep);
    int NotifyLongWaitReply(int bAck);

private:
    // The reply in m_rxFrame is one the unit answers the head with: it will
    // be dropped by the dispatch.
    BOOL IsAcceptedReply() const;
    BOOL IsHandshakeAnswer() const;
    void SetUpdateText(const char* pszChinese, const char* pszEnglish);
    void StoreBlockReply(int nType);
    int PayloadByte(int k) const { return m_rxFrame[11 + k]; }

    HWND m_pOwner = nullptr;
    int m_nExpectedLen = 0;
    BYTE m_rxFrame[RX_FRAME_LEN] = {};
    BYTE m_rxChunk[RX_FRAME_LEN] = {};
    CSendDataQueue m_queue;
    int m_nClearCount = 0;
    int m_nSyncCount = 0;
    int m_nRxCount = 0;
    int m_nReadPos = 0;
    int m_nReplyLen = 0;
    int m_nReplyCode = 0;
    int m_nReplyType = 0;
    int m_nReplyPreset = 0;
    int m_nReplyChannel = 0;
    int m_nReplyGroup = 0;
    BYTE m_byCheck = 0;
    int m_bSynced = 0;
    int m_bDataStarted = 0;
    int m_nSum_Pos = 0;
};
