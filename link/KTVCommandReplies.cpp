// What the parser does with a reply that passed the check: data and system
// replies into the device image, the transfer progress and the update steps.

#include "link/KTVCommand.h"

#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/SpeakerTypes.h"
#include "platform/core/Debug.h"
#include "platform/core/PostedMessages.h"

#include <algorithm>
#include <cstring>

namespace {

// The name loop writes two bytes more than this, zeroing bytes 13 and 14.
constexpr int NAME_COPY_LEN = 13;   // payload bytes a name reply stores
constexpr int VERSION_LEN = 11;
// Passed as the lParam of every UM_UPDATE_DONE this file posts.
constexpr LPARAM UPDATE_DONE_CODE = 57;

// SetUpdateText shows the first text of each pair when g_nLanguage is 1, the second otherwise.
const char* const TEXT_UPDATE_BEGINS_ZH = "固件更新开始 请勿中断";
const char* const TEXT_UPDATE_BEGINS_EN = "Firmware update begins Do not interrupt";
const char* const TEXT_PROGRAMMING_ZH = "数据传输中 请勿中断";
const char* const TEXT_PROGRAMMING_EN = "Programming Do not interrupt";
const char* const TEXT_UPDATE_DONE_ZH = "更新完成";
const char* const TEXT_UPDATE_DONE_EN = "Update successfully";

// Stored preset p (1..6), or the live record for 0; null for anything else.
PresetRecord* RecordOfPreset(int nPreset)
{
    // Preset 7 or above gives null, and a name reply for it then stores nothing.
    if (nPreset == 0)
        return &g_liveRecord;
    if (nPreset >= 1 && nPreset <= NUM_STORED_PRESETS)
        return &g_storedRecords[nPreset - 1];
    return nullptr;
}

} // namespace

void CKTVCommand::OnDataReply()
{
    // During the handshake a reply that is not its answer is discarded and the head stays queued.
    if (g_bHandshakeWait) {
        // Only the handshake answer counts until it came.
        if (IsHandshakeAnswer()) {
            ResetAssembler();
            DropHead();
            g_bHandshakeWait = 0;
        } else {
            ResetAssembler();
        }
        return;
    }
    // An empty data reply flags the firmware as required and keeps the head, as IsAcceptedReply
    // expects.
    if (m_nReplyLen == 0) {
        PostMessage(m_pOwner, UM_FIRMWARE_REQUIRED, 0, 0);
        g_bFirmwareRequired = 1;
        ResetAssembler();
        return;
    }
    // The payload starts after the 11 header bytes, so the block and system handlers read from
    // index 11.
    m_nReadPos = 11;
    switch (m_nReplyType) {
    // Mic and effect replies store nothing, yet still drop the head below.
    case FRAME_TYPE_MIC:
    case FRAME_TYPE_EFFECT:
        break;
    case FRAME_TYPE_INPUT:
        OnInputBlockReply();
        break;
    case FRAME_TYPE_OUTPUT:
        OnOutputBlockReply();
        break;
    case FRAME_TYPE_SYSTEM:
        OnSystemReply();
        break;
    // Another type keeps the head queued, matching IsAcceptedReply.
    default:
        ResetAssembler();
        return;
    }
    ResetAssembler();
    DropHead();
}

// Into stored preset p when the group byte is 0x77 and p is not 0, else into
// the live record. A preset byte above 6 or a channel outside the block
// range stores nothing.
void CKTVCommand::StoreBlockReply(int nType)
{
    if (m_nReplyPreset > NUM_STORED_PRESETS)
        return;
    // Example: preset 2 with the whole-block group goes to g_storedRecords[1]; preset 2 with
    // another group, or preset 0, goes to the live record.
    const bool bStored = m_nReplyGroup == FRAME_FLAG_WHOLE_BLOCK && m_nReplyPreset != 0;
    PresetRecord& record = bStored ? g_storedRecords[m_nReplyPreset - 1] : g_liveRecord;
    int nSize = 0;
    BYTE* pBlock = GetDeviceBlock(record, nType, m_nReplyChannel, nSize);
    if (!pBlock)
        return;
    // At most the block's size is copied, so a longer payload is cut and a shorter one leaves the
    // block's tail unchanged.
    std::memcpy(pBlock, m_rxFrame + m_nReadPos, static_cast<size_t>(std::min(m_nReplyLen, nSize)));
}

void CKTVCommand::OnInputBlockReply()
{
    StoreBlockReply(FRAME_TYPE_INPUT);
}

void CKTVCommand::OnOutputBlockReply()
{
    StoreBlockReply(FRAME_TYPE_OUTPUT);
    // Only the reply for the last output channel ends a read, so the messages come once per preset
    // and not per channel. The preset test is repeated because StoreBlockReply's early return does
    // not stop this path.
    if (m_nReplyChannel != NUM_OUTPUTS - 1 || m_nReplyPreset > NUM_STORED_PRESETS)
        return;
    if (m_nReplyGroup == FRAME_FLAG_WHOLE_BLOCK) {
        // In a whole-block sweep, preset 6 ends the reading of all stored presets and preset 0
        // that of the live record; presets 1 to 5 post nothing.
        if (m_nReplyPreset == NUM_STORED_PRESETS)
            PostMessage(m_pOwner, UM_ALL_PRESETS_READ, NUM_STORED_PRESETS, 0);
        else if (m_nReplyPreset == 0)
            PostMessage(m_pOwner, UM_READ_DONE, 0, 0);
    } else {
        // A single-preset read reports its preset number in wParam.
        PostMessage(m_pOwner, UM_READ_DONE, static_cast<WPARAM>(m_nReplyPreset), 0);
    }
}

void CKTVCommand::OnSystemReply()
{
    const BYTE* pPayload = m_rxFrame + m_nReadPos;
    // Never more than the payload: the rest of m_rxFrame holds older frames.
    auto copyPayload = [&](void* pTarget, int nMax) {
        std::memcpy(pTarget, pPayload, static_cast<size_t>(std::min(m_nReplyLen, nMax)));
    };
    switch (m_nReplyChannel) {
    case SYS_PRESET_NAME: {
        PresetRecord* pRecord = RecordOfPreset(m_nReplyPreset);
        if (!pRecord)
            return;
        // Control characters end the name; byte 15 stays as it was.
        const int nCopy = std::min(m_nReplyLen, NAME_COPY_LEN);
        for (int k = 0; k < NAME_COPY_LEN + 2; ++k) {
            const BYTE by = k < nCopy ? pPayload[k] : 0;
            pRecord->szName[k] = static_cast<char>(by < 0x20 ? 0 : by);
        }
        break;
    }
    case SYS_INPUT_SETUP:
        copyPayload(g_inputSetup, sizeof g_inputSetup);
        break;
    case SYS_STATUS:
        OnStatusReply();
        break;
    case SYS_VERSION:
        // The whole field, its last byte too: a refused version blanks all
        // twelve, and the text must end again.
        std::memset(g_szDeviceVersion, 0, sizeof g_szDeviceVersion);
        // Eleven bytes at most, so the zeroed last byte ends the text.
        copyPayload(g_szDeviceVersion, VERSION_LEN);
        PostMessage(m_pOwner, UM_DEVICE_VERSION, 0, 0);
        break;
    case SYS_MASTER_SETUP:
        copyPayload(g_masterSetup, sizeof g_masterSetup);
        break;
    case SYS_OUTPUT_MAP:
        copyPayload(g_outputMap, sizeof g_outputMap);
        // The map is clamped before the view is told it arrived.
        ClampOutputMap();
        PostMessage(m_pOwner, UM_OUTPUT_MAP_RECEIVED, 0, 0);
        break;
    case SYS_CURRENT_PRESET:
        // m_nReplyLen is at least 1 here, so byte 0 belongs to this reply. For preset 0 or above 6
        // the live record keeps its name; otherwise it takes the stored preset's name, all but its
        // last byte.
        g_nCurrentPreset = pPayload[0];
        if (g_nCurrentPreset >= 1 && g_nCurrentPreset <= NUM_STORED_PRESETS)
            std::memcpy(g_liveRecord.szName, g_storedRecords[g_nCurrentPreset - 1].szName, PRESET_NAME_LEN - 1);
        break;
    case SYS_MEMORY_SLOTS:
        copyPayload(g_memorySlots, sizeof g_memorySlots);
        // Memory slots post the same message as the output map.
        PostMessage(m_pOwner, UM_OUTPUT_MAP_RECEIVED, 0, 0);
        break;
    default:
        break;
    }
}

void CKTVCommand::OnStatusReply()
{
    // Only as many bytes as g_nDeviceStatus holds are stored, but lParam carries the full reply
    // length.
    const int nCount = std::min(m_nReplyLen, static_cast<int>(std::size(g_nDeviceStatus)));
    for (int k = 0; k < nCount; ++k)
        g_nDeviceStatus[k] = PayloadByte(k);
    PostMessage(m_pOwner, UM_STATUS_RECEIVED, 0, m_nReplyLen);
}

// A resend request may move the transfer bar, but only a reply that answers
// the head (and so drops it) ends a burst or advances an update.
void CKTVCommand::UpDataPGRange(BOOL bAccepted)
{
    CSendData* pHead = GetHead();
    if (!pHead)
        return;
    TRACE("pSendData 开始\n");
    // The tests run in order: a tagged head only reports transfer done, a head with sequence 0
    // does nothing, a head with a command is an update step, and the rest are numbered transfer
    // frames.
    if (pHead->GetTag() != 0) {
        if (bAccepted)
            PostMessage(m_pOwner, UM_TRANSFER_DONE, 0, 0);
        return;
    }
    if (pHead->GetSeq() == 0)
        return;
    if (pHead->GetCommand() != 0) {
        if (bAccepted)
            UpdateStep(pHead->GetCommand());
        return;
    }
    // The bar follows the sequence number even on a resend request.
    if (g_pTransferProgress)
        g_pTransferProgress->SetPos(pHead->GetSeq());
    if (!bAccepted)
        return;
    // The last frame of a write posts lParam 1, the last of a read lParam 0.
    if (pHead->IsLastOfWrite())
        PostMessage(m_pOwner, UM_TRANSFER_DONE, 0, 1);
    if (pHead->IsLastOfRead())
        PostMessage(m_pOwner, UM_TRANSFER_DONE, 0, 0);
}

void CKTVCommand::SetUpdateText(const char* pszChinese, const char* pszEnglish)
{
    // No text while an update is being aborted or when no tip control exists.
    if (g_bAbortingUpdate || !m_pCurHexUpTip)
        return;
    m_pCurHexUpTip->SetText(CString(g_nLanguage == 1 ? pszChinese : pszEnglish));
}

void CKTVCommand::UpdateStep(int nStep)
{
    // Without a progress control both values are 0, so nPos is 1 and no position is set.
    const int nUpper = g_pUpdateProgress ? g_pUpdateProgress->GetRangeUpper() : 0;
    int nPos = (g_pUpdateProgress ? g_pUpdateProgress->GetCurrentPos() : 0) + 1;
    switch (nStep) {
    case IAP_HEX_APPLY:
        TRACE("HEXApply 开始\n");
        m_bDataStarted = 0;
        SetUpdateText(TEXT_UPDATE_BEGINS_ZH, TEXT_UPDATE_BEGINS_EN);
        break;
    case IAP_HEX_START:
        TRACE("HEXStart\n");
        m_bDataStarted = 0;
        break;
    case IAP_HEX_DATA:
        TRACE("HEXData\n");
        if (!m_bDataStarted) {
            SetUpdateText(TEXT_PROGRAMMING_ZH, TEXT_PROGRAMMING_EN);
            // Only the first data step is held back: with upper 100 and position 99, nPos becomes
            // 99 instead of 100.
            if (nPos == nUpper)
                --nPos;
            m_bDataStarted = 1;
        }
        break;
    case IAP_HEX_END:
        TRACE("HEXEnd\n");
        SetUpdateText(TEXT_UPDATE_DONE_ZH, TEXT_UPDATE_DONE_EN);
        nPos = nUpper;
        m_bDataStarted = 0;
        g_bUpdateFinished = 1;
        PostMessage(m_pOwner, UM_UPDATE_DONE, 0, UPDATE_DONE_CODE);
        break;
    case IAP_DSP_REQUEST_INFO:
        TRACE("DSPRequestInfo\n");
        SetUpdateText(TEXT_PROGRAMMING_ZH, TEXT_PROGRAMMING_EN);
        m_bDataStarted = 1;
        break;
    case IAP_DSP_DATA:
        TRACE("DSPData\n");
        SetUpdateText(TEXT_PROGRAMMING_ZH, TEXT_PROGRAMMING_EN);
        // Every DSP data step is held one short of the upper end.
        if (nPos == nUpper)
            --nPos;
        m_bDataStarted = 1;
        break;
    case IAP_DSP_END_INF:
        TRACE("DSPEndInf\n");
        // With no MCU part to follow, the DSP end completes the update; otherwise only the data
        // flag is cleared.
        if (!g_bUpdateHasMcu) {
            SetUpdateText(TEXT_UPDATE_DONE_ZH, TEXT_UPDATE_DONE_EN);
            nPos = nUpper;
            PostMessage(m_pOwner, UM_UPDATE_DONE, 0, UPDATE_DONE_CODE);
        }
        m_bDataStarted = 0;
        break;
    default:
        break;
    }
    // Counts every step, unknown codes too.
    ++m_nSum_Pos;
    if (!g_bAbortingUpdate && g_pUpdateProgress)
        g_pUpdateProgress->SetPos(nPos);
}

void CKTVCommand::FinishUpdate()
{
    SetUpdateText(TEXT_UPDATE_DONE_ZH, TEXT_UPDATE_DONE_EN);
    if (g_pUpdateProgress && !g_bAbortingUpdate)
        g_pUpdateProgress->SetPos(g_pUpdateProgress->GetRangeUpper());
    m_bDataStarted = 0;
    g_bUpdateFinished = 1;
    PostMessage(m_pOwner, UM_UPDATE_DONE, 0, UPDATE_DONE_CODE);
    // The last TCP step gets no reply, so the head is dropped here instead of by the dispatch.
    DropHead();
}
