// An input channel's InputBlock: unpack, pack and the group pushes.

#include "model/Music_InData.h"

#include "model/DeviceFrame.h"
#include "model/ValueTables.h"
#include "platform/core/Debug.h"

#include <algorithm>

namespace {

// InputBlock offsets.
constexpr int OFS_POLARITY = 249;
// Offsets from the block start. The level group spans 248 to 255 (31 times 8), crossover starts at
// 256 (32 times 8), noise gate at 264 (33 times 8), extra at 272 (34 times 8) and name at 280 (35
// times 8).
constexpr int OFS_GRAPHIC = 250;
constexpr int OFS_ON = 251;
constexpr int OFS_DELAY = 252;
constexpr int OFS_LEVEL = 254;
constexpr int OFS_CROSSOVER = 256;
constexpr int OFS_NOISE_GATE = 264;
constexpr int OFS_EXTRA_WORD = 272;
constexpr int OFS_EXTRA_BYTE1 = 274;
constexpr int OFS_EXTRA_BYTE2 = 275;
constexpr int OFS_NAME = 280;

}  // namespace

BYTE* CMusic_InData::LiveBlock() const
{
    // The assert catches a bad channel while testing, and the clamp keeps the index inside
    // g_liveRecord.inputs anyway. For example, -1 maps to 0.
    ASSERT(m_nChannel >= 0 && m_nChannel < NUM_INPUTS);
    const int n = std::clamp(m_nChannel, 0, NUM_INPUTS - 1);
    return reinterpret_cast<BYTE*>(&g_liveRecord.inputs[n]);
}

void CMusic_InData::LoadFromBlock(const BYTE* pBlock)
{
    CParamWriteGuard guard;
    // A null block leaves every value as it was.
    if (pBlock == nullptr)
        return;
    UnpackBands(pBlock, INPUT_BAND_COUNT);
    // All 8 name bytes are read, so a full name needs no terminator.
    m_strName = CharsToStringFull(reinterpret_cast<const char*>(pBlock + OFS_NAME), CHANNEL_NAME_LEN);

    m_bOn = pBlock[OFS_ON];
    m_bPolarity = pBlock[OFS_POLARITY];
    m_nGain = GetBlockShort(pBlock + OFS_LEVEL);
    // The unit's level replaces a mute left by an earlier archive load.
    m_bMuted = (m_nGain == 0);
    m_nDelay = GetBlockShort(pBlock + OFS_DELAY);
    m_bGraphicEq = pBlock[OFS_GRAPHIC];
    // The loaded mode is pushed into each band filter, as SetGraphicEq does, but no group is
    // marked.
    ApplyGraphicMode(m_bGraphicEq);

    // The hpf and lpf filters take their values from the 8-byte crossover record.
    LoadCrossover(pBlock + OFS_CROSSOVER, GetHpf(), GetLpf());

    m_nNoiseGate = pBlock[OFS_NOISE_GATE];
    m_nExtraWord = GetBlockShort(pBlock + OFS_EXTRA_WORD);
    m_nExtraByte1 = pBlock[OFS_EXTRA_BYTE1];
    m_nExtraByte2 = pBlock[OFS_EXTRA_BYTE2];
}

void CMusic_InData::PackToImage()
{
    CParamWriteGuard guard;
    BYTE* pBlock = LiveBlock();
    // The bands and the name are written directly. The pushes then get 0, so they write their
    // bytes and build no frame.
    PackBands(pBlock, INPUT_BAND_COUNT);
    StringToChars(reinterpret_cast<char*>(pBlock + OFS_NAME), CHANNEL_NAME_LEN, m_strName);
    PushLevelGroup(0);
    PushCrossoverGroup(0);
    PushExtraGroup(0);
    PushNoiseGateGroup(0);
}

// Each push writes only its own bytes; the others of the group travel as the
// image holds them.

CSendData* CMusic_InData::PushLevelGroup(int bFrame)
{
    CParamWriteGuard guard;
    BYTE* pBlock = LiveBlock();
    // Fills the level group at 249 to 255, with level and delay as shorts. Byte 248 is not
    // written.
    pBlock[OFS_ON] = static_cast<BYTE>(m_bOn);
    pBlock[OFS_POLARITY] = static_cast<BYTE>(m_bPolarity);
    PutBlockShort(pBlock + OFS_LEVEL, GetGain());
    PutBlockShort(pBlock + OFS_DELAY, m_nDelay);
    pBlock[OFS_GRAPHIC] = static_cast<BYTE>(m_bGraphicEq);
    // A frame is built only when bFrame is non-zero, using the level group number held by
    // CInputData. Otherwise the answer is nullptr.
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_INPUT, m_nChannel, m_nLevelGroup) : nullptr;
}

CSendData* CMusic_InData::PushNoiseGateGroup(int bFrame)
{
    CParamWriteGuard guard;
    // Writes only the first byte of group 33.
    LiveBlock()[OFS_NOISE_GATE] = static_cast<BYTE>(m_nNoiseGate);
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_INPUT, m_nChannel, m_nNoiseGateGroup) : nullptr;
}

CSendData* CMusic_InData::PushExtraGroup(int bFrame)
{
    CParamWriteGuard guard;
    BYTE* pBlock = LiveBlock();
    // The word takes 272 and 273, then two single bytes follow. Bytes 276 to 279 are not written.
    PutBlockShort(pBlock + OFS_EXTRA_WORD, m_nExtraWord);
    pBlock[OFS_EXTRA_BYTE1] = static_cast<BYTE>(m_nExtraByte1);
    pBlock[OFS_EXTRA_BYTE2] = static_cast<BYTE>(m_nExtraByte2);
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_INPUT, m_nChannel, m_nExtraGroup) : nullptr;
}

CSendData* CMusic_InData::PushCrossoverGroup(int bFrame)
{
    CParamWriteGuard guard;
    PackCrossover(LiveBlock() + OFS_CROSSOVER, GetHpf(), GetLpf());
    // The crossover frame always uses the constant group 32.
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_INPUT, m_nChannel, INPUT_GROUP_CROSSOVER) : nullptr;
}

CSendData* CMusic_InData::PushNameGroup(int bFrame)
{
    CParamWriteGuard guard;
    // The name is written with the same field length as in PackToImage, and the frame is addressed
    // with m_nNameGroup.
    StringToChars(reinterpret_cast<char*>(LiveBlock() + OFS_NAME), CHANNEL_NAME_LEN, m_strName);
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_INPUT, m_nChannel, m_nNameGroup) : nullptr;
}

CSendData* CMusic_InData::SendBand(int j, int nGroup)
{
    CParamWriteGuard guard;
    // When PackBandAt refuses the index, no frame is built and the answer is nullptr.
    if (!PackBandAt(LiveBlock(), j, INPUT_BAND_COUNT))
        return nullptr;
    return BuildGroupWriteFrame(FRAME_TYPE_INPUT, m_nChannel, nGroup);
}

CSendData* CMusic_InData::BuildBlockFrame(int nPreset)
{
    CParamWriteGuard guard;
    // The whole block is packed before the block frame for nPreset is built.
    PackToImage();
    return BuildBlockWriteFrame(nPreset, FRAME_TYPE_INPUT, m_nChannel, 1, 1);
}
