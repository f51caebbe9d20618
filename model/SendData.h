#pragma once
// One queued transfer: a complete wire frame with its send position, retry
// and burst bookkeeping.

#include "platform/core/WinTypes.h"

#include <memory>

constexpr int USB_REPORT_LEN = 65;  // report id 0 and 64 frame bytes
extern BYTE g_usbOutReport[USB_REPORT_LEN];

class CSendData
{
public:
    CSendData();
    ~CSendData();  // clears g_pLastFrame when it points here
    CSendData(const CSendData&) = delete;
    CSendData& operator=(const CSendData&) = delete;

    // Takes ownership of a buffer allocated with new BYTE[].
    void SetData(BYTE* pFrame);
    void SetSize(int nFrameLen) { m_nFrameLen = nFrameLen; }
    BYTE* GetData() const { return m_pFrame.get(); }
    int GetSize() const { return m_nFrameLen; }

    void SetRetry(int nRetry) { m_nRetry = nRetry; }
    int GetRetry() const { return m_nRetry; }
    void SetCounted(int bCounted) { m_bCounted = bCounted; }
    int IsCounted() const { return m_bCounted; }
    void SetSeq(int nSeq) { m_nSeq = nSeq; }
    int GetSeq() const { return m_nSeq; }
    void SetLastOfRead(int bLast) { m_bLastOfRead = bLast; }
    void SetLastOfWrite(int bLast) { m_bLastOfWrite = bLast; }
    // With no link kind set the flags count only once the whole frame has
    // gone into reports.
    int IsLastOfRead() const;
    int IsLastOfWrite() const;
    void SetCommand(int nCommand) { m_nCommand = nCommand; }
    int GetCommand() const { return m_nCommand; }
    void SetTag(int nTag) { m_nTag = nTag; }
    int GetTag() const { return m_nTag; }
    void SetLongWait(int bLongWait) { m_bLongWait = bLongWait; }
    int IsLongWait() const { return m_bLongWait; }
    void SetResent(int bResent) { m_bResent = bResent; }
    int IsResent() const { return m_bResent; }
    int IsUnsent() const { return m_bUnsent; }
    void SetUnsent(int bUnsent) { m_bUnsent = bUnsent; }

    int GetSendPos() const { return m_nSendPos; }
    // The frame goes out again from its first byte.
    void ResetSendPos() { m_nSendPos = 0; }
    // The rest of the frame went to the transport in one write.
    void MarkSent() { m_nSendPos = m_nFrameLen; }
    // Moves the next up to 64 frame bytes into g_usbOutReport (bytes 1..64,
    // byte 0 the report id 0, the rest zero); 0 when the frame is all sent.
    int NextUsbChunk();
    int HasMore() const;

private:
    std::unique_ptr<BYTE[]> m_pFrame;
    int m_nFrameLen = 0;
    int m_nRetry = 0;
    int m_bUnsent = 1;
    int m_bCounted = 0;
    int m_nSeq = 0;          // position in a numbered burst, from 1; 0 = none
    int m_bLastOfRead = 0;
    int m_bLastOfWrite = 0;
    int m_nSendPos = 0;      // frame bytes already moved into USB reports
    int m_nCommand = 0;      // firmware step code of an update frame
    int m_nTag = 0;
    int m_bLongWait = 0;     // the load-defaults command
    int m_bResent = 0;
};

// Attaches a frame to a record. Without a record it shows "Error", frees the
// frame and returns FALSE.
BOOL AttachFrame(CSendData* pRecord, BYTE* pFrame, int nFrameLen);
