// The microphone's MicBlock: unpack, pack, single-group loaders and pushes.

#include "model/MIC_InData.h"

#include "model/DeviceFrame.h"
#include "model/ValueTables.h"
#include "platform/core/CodePage.h"
#include "platform/core/Debug.h"

#include <algorithm>
#include <cstring>

namespace {

// MicBlock offsets; the record offsets below are relative to their group.
constexpr int OFS_LEVEL_GROUP = 72;
// Each group starts at 8 times its group number: level 9 gives 72, crossover 10 gives 80, noise
// gate 11 gives 88, extra 12 gives 96 and name 13 gives 104.
constexpr int OFS_CROSSOVER = 80;
constexpr int OFS_NOISE_GATE = 88;
constexpr int OFS_EXTRA_GROUP = 96;
constexpr int OFS_NAME = 104;

// Byte offsets inside the 8-byte level record. Delay fills bytes 4 and 5, and gain fills bytes 6
// and 7.
constexpr int LVL_STEP = 0;
constexpr int LVL_POLARITY = 1;
constexpr int LVL_FLAG = 2;
constexpr int LVL_ON = 3;
constexpr int LVL_DELAY = 4;
constexpr int LVL_GAIN = 6;

// Offsets inside the extra record: the word takes bytes 0 and 1, then two single bytes follow.
// Bytes 4 to 7 are never written.
constexpr int EXT_WORD = 0;
constexpr int EXT_BYTE1 = 2;
constexpr int EXT_BYTE2 = 3;

}  // namespace

BYTE* CMIC_InData::LiveBlock() const
{
    // The image holds one microphone block.
    ASSERT(m_nChannel == 0);
    // Every channel number maps to the same mic block of g_liveRecord; the assert only catches a
    // channel other than 0.
    return reinterpret_cast<BYTE*>(&g_liveRecord.mic);
}

void CMIC_InData::WriteNameField(BYTE* pBlock) const
{
    // A full 8-byte name would be refused by the field writer on every pack;
    // the field keeps its first 7 bytes, cut on a character boundary.
    const CString strField = LeftByCodePageBytes(GetName(), CHANNEL_NAME_LEN - 1);
    StringToChars(reinterpret_cast<char*>(pBlock + OFS_NAME), CHANNEL_NAME_LEN, strField);
}

// Single groups

void CMIC_InData::LoadLevelGroup(const BYTE* pRec)
{
    CParamWriteGuard guard;
    // Unpacks the 8 bytes at the offsets above.
    m_nLevelStep = pRec[LVL_STEP];
    m_bPolarity = pRec[LVL_POLARITY];
    m_bOn = pRec[LVL_ON];
    m_nLevelFlag = pRec[LVL_FLAG];
    m_nDelay = GetBlockShort(pRec + LVL_DELAY);
    m_nGain = GetBlockShort(pRec + LVL_GAIN);
    // The mute follows the loaded gain: 0 means muted.
    m_bMuted = (m_nGain == 0);
}

void CMIC_InData::LoadNoiseGateGroup(const BYTE* pRec)
{
    CParamWriteGuard guard;
    // The noise gate is the record's first byte; the other 7 bytes are ignored.
    m_nNoiseGate = pRec[0];
}

void CMIC_InData::LoadExtraGroup(const BYTE* pRec)
{
    CParamWriteGuard guard;
    // The two bytes are stored into the SHORT field.
    m_nExtraWord = static_cast<SHORT>(GetBlockShort(pRec + EXT_WORD));
    m_nExtraByte1 = pRec[EXT_BYTE1];
    m_nExtraByte2 = pRec[EXT_BYTE2];
}

void CMIC_InData::LoadCrossoverGroup(const BYTE* pRec)
{
    // The hpf and lpf filters take their values from the 8-byte crossover record.
    LoadCrossover(pRec, GetHpf(), GetLpf());
}

void CMIC_InData::LoadFromBlock(const BYTE* pBlock)
{
    CParamWriteGuard guard;
    // A null block leaves every value as it was.
    if (pBlock == nullptr)
        return;
    UnpackBands(pBlock, MIC_BAND_COUNT);
    const BYTE* pName = pBlock + OFS_NAME;
    // The name length runs up to the first NUL within the 8 bytes, or is all 8 if there is none.
    // For example, "MIC1" followed by NULs gives 4.
    const size_t nLen = std::find(pName, pName + CHANNEL_NAME_LEN, 0) - pName;
    std::memset(m_szName, 0, sizeof(m_szName));
    std::memcpy(m_szName, pName, nLen);

    // Each loader gets a pointer to the start of its own group, using the offsets above.
    LoadLevelGroup(pBlock + OFS_LEVEL_GROUP);
    LoadNoiseGateGroup(pBlock + OFS_NOISE_GATE);
    LoadExtraGroup(pBlock + OFS_EXTRA_GROUP);
    LoadCrossoverGroup(pBlock + OFS_CROSSOVER);
}

void CMIC_InData::PackToImage()
{
    CParamWriteGuard guard;
    BYTE* pBlock = LiveBlock();
    // The bands and the name are written directly. The four pushes then get 0, so they write their
    // bytes and build no frame.
    PackBands(pBlock, MIC_BAND_COUNT);
    WriteNameField(pBlock);
    PushLevelGroup(0);
    PushCrossoverGroup(0);
    PushExtraGroup(0);
    PushNoiseGateGroup(0);
}

// Pushes: each writes only its own bytes of the live block.

CSendData* CMIC_InData::PushLevelGroup(int bFrame)
{
    CParamWriteGuard guard;
    BYTE* pRec = LiveBlock() + OFS_LEVEL_GROUP;
    // Bytes 0 to 3 take the step, polarity, flag and on switch, then delay and gain follow as
    // shorts.
    pRec[LVL_STEP] = static_cast<BYTE>(m_nLevelStep);
    pRec[LVL_FLAG] = static_cast<BYTE>(m_nLevelFlag);
    pRec[LVL_ON] = static_cast<BYTE>(m_bOn);
    pRec[LVL_POLARITY] = static_cast<BYTE>(m_bPolarity);
    PutBlockShort(pRec + LVL_DELAY, m_nDelay);
    PutBlockShort(pRec + LVL_GAIN, GetGain());
    // A frame is built only when bFrame is non-zero, addressed with the group number set through
    // SetLevelGroup. Otherwise the answer is nullptr.
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_MIC, m_nChannel, m_nLevelGroup) : nullptr;
}

CSendData* CMIC_InData::PushCrossoverGroup(int bFrame)
{
    CParamWriteGuard guard;
    PackCrossover(LiveBlock() + OFS_CROSSOVER, GetHpf(), GetLpf());
    // The crossover frame always uses the constant group 10, since this class has no setter for
    // that group number.
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_MIC, m_nChannel, MIC_GROUP_CROSSOVER) : nullptr;
}

CSendData* CMIC_InData::PushExtraGroup(int bFrame)
{
    CParamWriteGuard guard;
    BYTE* pRec = LiveBlock() + OFS_EXTRA_GROUP;
    PutBlockShort(pRec + EXT_WORD, m_nExtraWord);
    pRec[EXT_BYTE1] = static_cast<BYTE>(m_nExtraByte1);
    pRec[EXT_BYTE2] = static_cast<BYTE>(m_nExtraByte2);
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_MIC, m_nChannel, m_nExtraGroup) : nullptr;
}

CSendData* CMIC_InData::PushNoiseGateGroup(int bFrame)
{
    CParamWriteGuard guard;
    // Writes only the first byte of the noise-gate group.
    LiveBlock()[OFS_NOISE_GATE] = static_cast<BYTE>(m_nNoiseGate);
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_MIC, m_nChannel, m_nNoiseGateGroup) : nullptr;
}

CSendData* CMIC_InData::PushNameGroup(int bFrame)
{
    CParamWriteGuard guard;
    // The name is written through the 7-byte cap, the same way PackToImage writes it.
    WriteNameField(LiveBlock());
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_MIC, m_nChannel, m_nNameGroup) : nullptr;
}

CSendData* CMIC_InData::SendBand(int j, int nGroup)
{
    CParamWriteGuard guard;
    // When PackBandAt refuses the index, no frame is built and the answer is nullptr.
    if (!PackBandAt(LiveBlock(), j, MIC_BAND_COUNT))
        return nullptr;
    return BuildGroupWriteFrame(FRAME_TYPE_MIC, m_nChannel, nGroup);
}

CSendData* CMIC_InData::BuildBlockFrame(int nPreset)
{
    CParamWriteGuard guard;
    // The whole block is packed before the block frame for nPreset is built, so the frame carries
    // the current values.
    PackToImage();
    return BuildBlockWriteFrame(nPreset, FRAME_TYPE_MIC, m_nChannel, 1, 1);
}
