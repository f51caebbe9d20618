/*
 * Builds the unit's command frames from the device image. Each builder picks the header bytes and
 * a payload source (a group or block of g_liveRecord or of a stored record, a system setting
 * array, or zero bytes), then hands them to BuildFrame. BuildFrame writes them into the one shared
 * staging area g_frameStaging, AssembleFrame copies the staged header and payload into a newly
 * allocated buffer and appends the XOR check and end byte, and AttachFrame gives that buffer to a
 * new CSendData. Every build uses the same staging area and sets g_pLastFrame, so builds must not
 * overlap; they run under g_sendLock.
 */
#include "model/DeviceFrame.h"

#include "model/DataDefine.h"
#include "platform/core/CodePage.h"
#include "platform/core/Debug.h"

#include <cstring>

// g_frameHeader and g_framePayload alias the two halves of this one object, so the payload lies
// directly after the 14 header bytes.
FrameStaging g_frameStaging = {};
BYTE (&g_frameHeader)[FRAME_HEADER_LEN] = g_frameStaging.header;
BYTE (&g_framePayload)[FRAME_STAGING_LEN - FRAME_HEADER_LEN] = g_frameStaging.payload;
CSendData* g_pLastFrame = nullptr;

namespace
{

constexpr int PLAIN_PAYLOAD = 8;  // requests and most system items carry 8 bytes
// Group numbers inside OutputBlock: the level bytes at 248 are group 31 (248 / 8), the crossover
// is group 32 and the mix is group 33.
constexpr int OUTPUT_GROUP_LEVEL = 31;
constexpr int OUTPUT_GROUP_CROSSOVER = 32;
constexpr int OUTPUT_GROUP_MIX = 33;

// Bands, crossovers and the eight-source mix follow the output's link; the
// level, the extended mix, the limiter and the name do not.
BYTE GroupLinkFlag(int nType, int nChannel, int nGroup)
{
    // Only output frames carry a link flag; mic, effect and input groups always send 0.
    if (nType != FRAME_TYPE_OUTPUT)
        return 0;
    // Groups 0..30 are the bands. For example, group 12 of an output whose non-zero key another
    // output shares sends 1, while group 31 (level) or group 35 (limiter) of that output sends 0.
    if (nGroup < OUTPUT_GROUP_LEVEL || nGroup == OUTPUT_GROUP_CROSSOVER || nGroup == OUTPUT_GROUP_MIX)
        return IsOutputLinked(nChannel) ? 1 : 0;
    return 0;
}

// 0 is the live preset and 1..6 are stored presets; any other preset byte is rejected before a
// frame is built.
BOOL IsPresetNumber(int nPreset)
{
    return nPreset >= 0 && nPreset <= NUM_STORED_PRESETS;
}

// Gives null for preset 0, so a caller that may be given the live preset must pick g_liveRecord
// itself.
PresetRecord* StoredRecord(int nPreset)
{
    if (nPreset < 1 || nPreset > NUM_STORED_PRESETS)
        return nullptr;
    return &g_storedRecords[nPreset - 1];
}

// The name field as a 16-byte payload: the text up to its first NUL, at most
// 15 bytes and never ending inside a double-byte character, then zero fill.
void PresetNamePayload(const char* pszName, BYTE* pPayload)
{
    // Zeroing first supplies both the zero fill and the terminator, because at most 15 bytes are
    // copied.
    std::memset(pPayload, 0, PRESET_NAME_LEN);
    int nLen = 0;
    // nLen advances only after a whole character fits. Example: 14 single-byte characters followed
    // by a lead byte at index 14 gives i = 14 and nChar = 2; since 16 > 15 the loop stops with
    // nLen 14, so the lead byte is dropped and no character is split.
    for (int i = 0; i < PRESET_NAME_LEN - 1 && pszName[i] != 0;)
    {
        const int nChar = IsDBCSLeadByte(static_cast<BYTE>(pszName[i])) ? 2 : 1;
        if (i + nChar > PRESET_NAME_LEN - 1)
            break;
        i += nChar;
        nLen = i;
    }
    std::memcpy(pPayload, pszName, static_cast<size_t>(nLen));
}

}  // namespace

// The four sync bytes are skipped, as are the check byte (nFrameLen-2) and the end byte
// (nFrameLen-1). For a 24-byte frame with an 8-byte payload, the XOR covers bytes 4..21.
BYTE FrameCheck(const BYTE* pFrame, int nFrameLen)
{
    BYTE byCheck = 0;
    for (int i = FRAME_POS_COMMAND; i <= nFrameLen - 3; ++i)
        byCheck ^= pFrame[i];
    return byCheck;
}

void AssembleFrame(BYTE* pBuffer, int nLength)
{
    NERIO_ASSERT_FILE(pBuffer != nullptr, "DataDefine");
    // A null buffer, or one shorter than the 16 bytes of overhead, is left untouched.
    if (!pBuffer || nLength < FRAME_OVERHEAD)
        return;
    std::memcpy(pBuffer, g_frameHeader, FRAME_HEADER_LEN);
    // The payload size comes from the staged header, not from nLength, and is then clamped to both
    // the buffer and the 302-byte staging payload area.
    int nPayload = g_frameHeader[FRAME_POS_LENGTH] | (g_frameHeader[FRAME_POS_LENGTH + 1] << 8);
    // Never copy past the buffer or the staging area.
    if (nPayload > nLength - FRAME_OVERHEAD)
        nPayload = nLength - FRAME_OVERHEAD;
    if (nPayload > FRAME_MAX_PAYLOAD)
        nPayload = FRAME_MAX_PAYLOAD;
    std::memcpy(pBuffer + FRAME_POS_PAYLOAD, g_framePayload, static_cast<size_t>(nPayload));
    // The check is computed only after the header and payload are in the buffer, because it covers
    // them.
    pBuffer[nLength - 2] = FrameCheck(pBuffer, nLength);
    pBuffer[nLength - 1] = FRAME_END;
}

CSendData* BuildFrame(BYTE byCommand, BYTE byPreset, BYTE byType, BYTE byChannel, BYTE byGroup,
                      BYTE byLink, const BYTE* pPayload, int nPayloadLen)
{
    // Returns before any allocation, so a rejected length leaves the staging area and g_pLastFrame
    // unchanged.
    if (nPayloadLen < 0 || nPayloadLen > FRAME_MAX_PAYLOAD)
        return nullptr;
    // Cleared first and set only once the record is complete, so it never points to a half-built
    // record.
    g_pLastFrame = nullptr;
    CSendData* pRecord = new CSendData;
    const int nFrameLen = FRAME_OVERHEAD + nPayloadLen;
    BYTE* pFrame = new BYTE[static_cast<size_t>(nFrameLen)];

    std::memcpy(g_frameHeader, FRAME_SYNC, sizeof(FRAME_SYNC));
    g_frameHeader[FRAME_POS_COMMAND] = byCommand;
    g_frameHeader[FRAME_POS_DEVICE] = g_byDeviceId;
    g_frameHeader[FRAME_POS_PRESET] = byPreset;
    g_frameHeader[FRAME_POS_TYPE] = byType;
    g_frameHeader[FRAME_POS_CHANNEL] = byChannel;
    g_frameHeader[FRAME_POS_GROUP] = byGroup;
    g_frameHeader[FRAME_POS_LINK] = byLink;
    // The length is stored little-endian; for example, 296 becomes 0x28 0x01.
    g_frameHeader[FRAME_POS_LENGTH] = LOBYTE(static_cast<unsigned>(nPayloadLen));
    g_frameHeader[FRAME_POS_LENGTH + 1] = HIBYTE(static_cast<unsigned>(nPayloadLen));
    // memmove tolerates a payload that already lies inside the staging area.
    if (pPayload)
        std::memmove(g_framePayload, pPayload, static_cast<size_t>(nPayloadLen));
    else
        std::memset(g_framePayload, 0, static_cast<size_t>(nPayloadLen));

    AssembleFrame(pFrame, nFrameLen);
    // The record takes the buffer; BuildFrame keeps no pointer to it apart from g_pLastFrame.
    AttachFrame(pRecord, pFrame, nFrameLen);
    g_pLastFrame = pRecord;
    return pRecord;
}

CSendData* BuildGroupWriteFrame(int nType, int nChannel, int nGroup)
{
    // Type 7 is not a block: it becomes a read of status item 3, and the channel and group are
    // ignored.
    if (nType == FRAME_TYPE_POLL)
        return BuildSystemReadFrame(SYS_STATUS, 0);
    int nBlockSize = 0;
    // The effect has a single block, so the lookup uses channel 0, but the frame still carries
    // nChannel. The valid groups are 0 to size/8 - 1; for example, an output block has 296/8 = 37
    // groups and the mic block has 14.
    BYTE* pBlock = GetDeviceBlock(g_liveRecord, nType, nType == FRAME_TYPE_EFFECT ? 0 : nChannel, nBlockSize);
    if (!pBlock || nGroup < 0 || nGroup >= nBlockSize / GROUP_SIZE)
        return nullptr;
    // Preset byte 0 sends the group to the live state; the 8 payload bytes come straight from
    // g_liveRecord.
    return BuildFrame(FRAME_CMD_WRITE, 0, static_cast<BYTE>(nType), static_cast<BYTE>(nChannel),
                      static_cast<BYTE>(nGroup), GroupLinkFlag(nType, nChannel, nGroup),
                      pBlock + nGroup * GROUP_SIZE, GROUP_SIZE);
}

CSendData* BuildBlockWriteFrame(int nPreset, int nType, int nChannel, int bFromLive, int bStoredEffect)
{
    if (!IsPresetNumber(nPreset))
        return nullptr;
    // Unless bStoredEffect is set, the effect block comes from the live record even when the
    // target is a stored preset.
    const BOOL bLiveSource = bFromLive || (nType == FRAME_TYPE_EFFECT && !bStoredEffect);
    PresetRecord* pSource = bLiveSource ? &g_liveRecord : StoredRecord(nPreset);
    if (!pSource)
        return nullptr;  // stored preset 0 does not exist
    int nBlockSize = 0;
    BYTE* pBlock = GetDeviceBlock(*pSource, nType, nType == FRAME_TYPE_EFFECT ? 0 : nChannel, nBlockSize);
    if (!pBlock)
        return nullptr;
    // Only bytes 0..95 of the 152-byte effect block (groups 0..11) are sent; the crossover,
    // parameter and name groups at 120..151 are not in this frame.
    if (nType == FRAME_TYPE_EFFECT)
        nBlockSize = EFFECT_FRAME_BYTES;
    // A whole output block takes the link flag from the output alone, whatever its groups are.
    const BYTE byLink = nType == FRAME_TYPE_OUTPUT && IsOutputLinked(nChannel) ? 1 : 0;
    // Block writes carry group 0; an output block makes a 296 + 16 = 312-byte frame.
    CSendData* pRecord = BuildFrame(FRAME_CMD_WRITE, static_cast<BYTE>(nPreset), static_cast<BYTE>(nType),
                                    static_cast<BYTE>(nChannel), 0, byLink, pBlock, nBlockSize);
    // Only live input and output blocks set the change mark; mic and effect blocks and blocks from
    // stored records leave it alone.
    if (pRecord && bLiveSource && (nType == FRAME_TYPE_INPUT || nType == FRAME_TYPE_OUTPUT))
        g_bLiveChanged = 1;
    return pRecord;
}

CSendData* BuildBlockReadFrame(int nPreset, int nType, int nChannel, int bToLive, int /*bFlag*/)
{
    if (!IsPresetNumber(nPreset))
        return nullptr;
    int nBlockSize = 0;
    // The live record is used only to check the type and channel; the request payload is always 8
    // zero bytes.
    if (!GetDeviceBlock(g_liveRecord, nType, nType == FRAME_TYPE_EFFECT ? 0 : nChannel, nBlockSize))
        return nullptr;
    // A stored preset read into the live state carries group 0; every other
    // block read asks for the whole block.
    const BYTE byGroup = bToLive && nPreset != 0 ? 0 : FRAME_FLAG_WHOLE_BLOCK;
    // Example: nPreset 3 with bToLive 1 gives group 0; nPreset 0, or bToLive 0, gives 0x77.
    return BuildFrame(FRAME_CMD_READ, static_cast<BYTE>(nPreset), static_cast<BYTE>(nType),
                      static_cast<BYTE>(nChannel), byGroup, 0, nullptr, PLAIN_PAYLOAD);
}

CSendData* BuildSystemReadFrame(int nItem, int nArgument)
{
    // The argument goes into the preset byte and the item into the channel byte, with 8 zero bytes
    // of payload.
    return BuildFrame(FRAME_CMD_READ, static_cast<BYTE>(nArgument), FRAME_TYPE_SYSTEM, static_cast<BYTE>(nItem), 0, 0,
                      nullptr, PLAIN_PAYLOAD);
}

CSendData* BuildSystemWriteFrame(int nItem, int nArgument)
{
    // Sized for the largest item (the 66 memory-slot bytes), so it also holds the 16-byte name and
    // the 8-byte items.
    BYTE payload[sizeof(g_memorySlots)] = {};
    const BYTE* pPayload = payload;
    int nLen = PLAIN_PAYLOAD;
    switch (nItem)
    {
    // Argument 0 sends the live preset's name and 1..6 a stored slot's name; any other argument
    // builds nothing.
    case SYS_PRESET_NAME:
    {
        if (!IsPresetNumber(nArgument))
            return nullptr;
        const PresetRecord* pRecord = nArgument == 0 ? &g_liveRecord : StoredRecord(nArgument);
        PresetNamePayload(pRecord->szName, payload);
        nLen = PRESET_NAME_LEN;
        break;
    }
    // These items point straight into g_systemBytes; BuildFrame copies the bytes into staging
    // before it returns.
    case SYS_INPUT_SETUP:
        pPayload = g_inputSetup;
        break;
    case SYS_MASTER_SETUP:
        pPayload = g_masterSetup;
        break;
    case SYS_OUTPUT_MAP:
        pPayload = g_outputMap;
        break;
    // A single byte, the preset the unit now has loaded.
    case SYS_CURRENT_PRESET:
        pPayload = &g_nCurrentPreset;
        nLen = 1;
        break;
    // All 66 bytes: the four 16-byte records followed by the current-slot bytes.
    case SYS_MEMORY_SLOTS:
        pPayload = g_memorySlots;
        nLen = sizeof(g_memorySlots);
        break;
    // Sends 8 zero bytes.
    case SYS_LOAD_DEFAULTS:
        break;
    case SYS_FACTORY_RESET:
        // byResetLead, then input-setup bytes 0..6, making 8 bytes.
        payload[0] = g_systemBytes.byResetLead;
        std::memcpy(payload + 1, g_inputSetup, PLAIN_PAYLOAD - 1);
        break;
    // Any other item, including status, version and handshake, builds nothing.
    default:
        return nullptr;
    }
    return BuildFrame(FRAME_CMD_WRITE, static_cast<BYTE>(nArgument), FRAME_TYPE_SYSTEM, static_cast<BYTE>(nItem), 0, 0,
                      pPayload, nLen);
}
