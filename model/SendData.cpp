/*
 * Implements one queued transfer. The record owns its frame and feeds it into the shared USB
 * report 64 bytes at a time. When no connection kind is set, its completion answers come from the
 * send position; otherwise they come from its flags.
 */
#include "model/SendData.h"

#include "model/AppGlobals.h"
#include "model/DeviceFrame.h"
#include "platform/core/Notice.h"

#include <cstring>

namespace
{
constexpr int USB_CHUNK = USB_REPORT_LEN - 1;
}

BYTE g_usbOutReport[USB_REPORT_LEN] = {};

CSendData::CSendData() = default;

CSendData::~CSendData()
{
    // The last-built reference must never outlive the record.
    if (g_pLastFrame == this)
        g_pLastFrame = nullptr;
}

void CSendData::SetData(BYTE* pFrame)
{
    m_pFrame.reset(pFrame);
}

int CSendData::IsLastOfRead() const
{
    if (g_nConnectionKind != CONNECTION_NONE)
        return m_bLastOfRead;
    // With no connection kind, the read flag counts only when the position equals the frame length
    // exactly; the write flag below accepts any position at or past it.
    return m_nSendPos == m_nFrameLen ? m_bLastOfRead : 0;
}

int CSendData::IsLastOfWrite() const
{
    if (g_nConnectionKind != CONNECTION_NONE)
        return m_bLastOfWrite;
    return m_nSendPos >= m_nFrameLen ? m_bLastOfWrite : 0;
}

int CSendData::NextUsbChunk()
{
    if (!m_pFrame || m_nSendPos >= m_nFrameLen)
        return 0;
    std::memset(g_usbOutReport, 0, sizeof(g_usbOutReport));
    int nCount = m_nFrameLen - m_nSendPos;
    // A 150-byte frame takes three calls of 64, 64 and 22 bytes. The last report's unused bytes
    // stay zero from the memset.
    if (nCount > USB_CHUNK)
        nCount = USB_CHUNK;
    std::memcpy(g_usbOutReport + 1, m_pFrame.get() + m_nSendPos, static_cast<size_t>(nCount));
    m_nSendPos += nCount;
    return 1;
}

int CSendData::HasMore() const
{
    if (g_nConnectionKind != CONNECTION_NONE)
        return m_bUnsent;
    return m_nSendPos < m_nFrameLen;
}

BOOL AttachFrame(CSendData* pRecord, BYTE* pFrame, int nFrameLen)
{
    if (!pRecord)
    {
        PostNotice("Error", -3);
        // No record takes the frame, so it is freed here and the caller must not touch it after
        // FALSE.
        delete[] pFrame;
        return FALSE;
    }
    pRecord->SetData(pFrame);
    pRecord->SetSize(nFrameLen);
    return TRUE;
}
