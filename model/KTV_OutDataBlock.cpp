// The output's block in the device image: load, pack and the group pushes.

#include "model/KTV_OutData.h"

#include "model/DeviceFrame.h"
#include "model/EqCurveData.h"
#include "model/LinkGroups.h"
#include "model/ValueTables.h"
#include "platform/core/Debug.h"

#include <algorithm>
#include <cstring>

namespace {

// Block offsets (OutputBlock, little-endian).
constexpr int OFS_ON = 248;
// With OFS_ON, each group's first byte lies at 8 times its group number: 248 = 8·31 opens the
// level group, 256 the crossover (32), 264 the mix (33), 272 group 34, 280 the limiter (35) and
// 288 the name (36).
constexpr int OFS_POLARITY = 249;
constexpr int OFS_LEVEL = 250;
constexpr int OFS_DELAY = 252;
constexpr int OFS_GRAPHIC = 254;
constexpr int OFS_SPEAKER = 255;
constexpr int OFS_CROSSOVER = 256;  // HPF then LPF: frequency, family, slope
constexpr int OFS_MIX = 264;
constexpr int OFS_MIX_EXT = 272;
// Group 34 holds the four mix bytes at 272..275 and the two words of OutputMixExtRecord at 276 and
// 278, so a memcpy of m_mixExt to OFS_MIX_EXT covers the same eight bytes.
constexpr int OFS_COMP_ATTACK = 276;
constexpr int OFS_COMP_RELEASE = 278;
constexpr int OFS_LIMIT_THRESHOLD = 280;
constexpr int OFS_LIMIT_ATTACK = 282;
constexpr int OFS_LIMIT_RELEASE = 284;
constexpr int OFS_NAME = 288;

// Record bytes of the limiter group.
constexpr int LIM_PAIR = 6;
// In the block these are bytes 286 and 287, after the three limiter words at 280..285.
constexpr int LIM_LINK_KEY = 7;

}  // namespace

BYTE* CKTV_OutData::LiveBlock() const
{
    // The clamp keeps the index inside outputs[] even when the assertion does not stop the call,
    // so an out-of-range channel reads and writes the last output's block.
    ASSERT(m_nChannel < NUM_OUTPUTS);
    const int n = std::min<int>(m_nChannel, NUM_OUTPUTS - 1);
    return reinterpret_cast<BYTE*>(&g_liveRecord.outputs[n]);
}

// Record accessors

void CKTV_OutData::SetLevelRecord(const BYTE* pRec)
{
    // Record bytes follow the level group at 248..255: on, polarity, gain word, delay word,
    // graphic mode, speaker type; gain and graphic mode go through StoreGain and ApplyGraphicMode
    // rather than straight into the fields.
    CParamWriteGuard guard;
    m_bOn = pRec[0];
    m_bPolarity = pRec[1];
    StoreGain(GetBlockShort(pRec + 2));
    m_nDelay = GetBlockShort(pRec + 4);
    ApplyGraphicMode(pRec[6]);
    m_nSpeakerType = pRec[7];
}

void CKTV_OutData::SetCrossover(const CrossoverRecord* pRec)
{
    // A block from the unit or a file may hold any frequency (a stored
    // preset never written holds 0): it is taken within 20..20000 Hz.
    LoadCrossover(reinterpret_cast<const BYTE*>(pRec), GetHpf(), GetLpf());
}

void CKTV_OutData::GetCrossover(CrossoverRecord* pRec) const
{
    const CFilter* pHpf = GetHpf();
    const CFilter* pLpf = GetLpf();
    if (pHpf == nullptr || pLpf == nullptr)
        return;
    // The sent frequency is recorded, not the set one, so a record taken while a crossover change
    // is still being stepped holds the step last sent; with either filter missing the record is
    // left as it was.
    pRec->nHpfFreq = static_cast<SHORT>(pHpf->GetSentFrequency());
    pRec->byHpfFamily = static_cast<BYTE>(pHpf->GetFamily());
    pRec->byHpfSlope = pHpf->GetSlopeByte();
    pRec->nLpfFreq = static_cast<SHORT>(pLpf->GetSentFrequency());
    pRec->byLpfFamily = static_cast<BYTE>(pLpf->GetFamily());
    pRec->byLpfSlope = pLpf->GetSlopeByte();
}

void CKTV_OutData::SetLimiterRecord(const BYTE* pRec)
{
    CParamWriteGuard guard;
    m_nLimitThreshold = GetBlockShort(pRec);
    m_nLimitAttack = GetBlockShort(pRec + 2);
    m_nLimitRelease = GetBlockShort(pRec + 4);
    // Threshold, attack and release are taken even for an out-of-range channel; only the link
    // tables, which are indexed by channel, are skipped.
    if (m_nChannel >= NUM_OUTPUTS)
        return;
    // The pair flag and the link key index the link-group tables later:
    // anything else than a flag or a group number counts as not linked.
    const BYTE byPair = pRec[LIM_PAIR];
    const BYTE byKey = pRec[LIM_LINK_KEY];
    // For example a key byte of 12 or a pair byte of 2 both store 0, so that output joins no
    // group.
    g_linkGroups.m_bPairLinked[m_nChannel] = (byPair <= 1) ? byPair : 0;
    g_outputLinkKey[m_nChannel] = (byKey <= OUTPUT_LINK_KEY_MAX) ? byKey : 0;
}

void CKTV_OutData::GetLimiterRecord(BYTE* pRec) const
{
    PutBlockShort(pRec, m_nLimitThreshold);
    PutBlockShort(pRec + 2, m_nLimitAttack);
    PutBlockShort(pRec + 4, m_nLimitRelease);
    if (m_nChannel < NUM_OUTPUTS)
        pRec[LIM_LINK_KEY] = static_cast<BYTE>(g_outputLinkKey[m_nChannel] & 0xFF);
}

void CKTV_OutData::SetMixExtRecord(const BYTE* pRec)
{
    CParamWriteGuard guard;
    // The four mix bytes are kept twice, in m_mixExt and in m_nMix[8..11], so GetMix for the
    // optical and Bluetooth sources sees the loaded values.
    std::memcpy(&m_mixExt, pRec, sizeof(m_mixExt));
    std::copy(pRec, pRec + 4, m_nMix + MIX_OPTICAL_L);
}

void CKTV_OutData::GetMixExtRecord(BYTE* pRec) const
{
    std::memcpy(pRec, &m_mixExt, sizeof(m_mixExt));
}

void CKTV_OutData::SetMixRecord(const BYTE* pRec)
{
    CParamWriteGuard guard;
    // Bytes 0..7 fill sources 0..7, the six high levels then Aux L and R; the optical and
    // Bluetooth sources come only from group 34.
    std::copy(pRec, pRec + 8, m_nMix + MIX_HILEVEL1);
}

// Load and pack

void CKTV_OutData::LoadFromBlock(const BYTE* pBlock)
{
    CParamWriteGuard guard;
    // The band list ends with the HPF and LPF, hence the minus 2: a list of 33 elements gives 31
    // bands, read from block offsets 0, 8, ..., 240; a list built with fewer bands leaves the
    // later band records unread.
    const int nBands = std::min<int>(OUTPUT_BAND_COUNT, GetBandCount() - 2);
    for (int j = 0; j < nBands; ++j) {
        BandRecord rec;
        std::memcpy(&rec, pBlock + GROUP_SIZE * j, sizeof(rec));
        m_eq.UnpackBand(&rec, j);
    }
    m_strName = CharsToStringFull(reinterpret_cast<const char*>(pBlock + OFS_NAME), CHANNEL_NAME_LEN);
    SetLevelRecord(pBlock + OFS_ON);

    CrossoverRecord cross;
    std::memcpy(&cross, pBlock + OFS_CROSSOVER, sizeof(cross));
    SetCrossover(&cross);

    m_mixExt.nWord[0] = GetBlockShort(pBlock + OFS_COMP_ATTACK);
    m_mixExt.nWord[1] = GetBlockShort(pBlock + OFS_COMP_RELEASE);
    for (int k = 0; k < 4; ++k) {
        m_mixExt.byMix[k] = pBlock[OFS_MIX_EXT + k];
        m_nMix[MIX_OPTICAL_L + k] = pBlock[OFS_MIX_EXT + k];
    }
    // The limiter record spans 280..287, so loading a block also sets this channel's pair flag and
    // link key in the global link tables.
    SetLimiterRecord(pBlock + OFS_LIMIT_THRESHOLD);
    SetMixRecord(pBlock + OFS_MIX);
}

void CKTV_OutData::PackBands(BYTE* pBlock) const
{
    const int nBands = std::min<int>(OUTPUT_BAND_COUNT, GetBandCount() - 2);
    for (int j = 0; j < nBands; ++j) {
        const BandRecord rec = m_eq.PackBand(j);
        std::memcpy(pBlock + GROUP_SIZE * j, &rec, sizeof(rec));
    }
}

void CKTV_OutData::PackToImage()
{
    CParamWriteGuard guard;
    // Fills the whole live block from the object without building any frame: each Push...(0) only
    // writes its group and returns nullptr, and PushInputShareGroup writes nothing.
    BYTE* pBlock = LiveBlock();
    PackBands(pBlock);
    StringToCharsPad(reinterpret_cast<char*>(pBlock + OFS_NAME), m_strName, CHANNEL_NAME_LEN);
    PushLevelGroup(0);
    PushCrossoverGroup(0);
    pBlock[OFS_MIX_EXT + 0] = m_nMix[MIX_OPTICAL_L];
    pBlock[OFS_MIX_EXT + 1] = m_nMix[MIX_OPTICAL_R];
    PutBlockShort(pBlock + OFS_COMP_ATTACK, m_mixExt.nWord[0]);
    PutBlockShort(pBlock + OFS_COMP_RELEASE, m_mixExt.nWord[1]);
    pBlock[OFS_MIX_EXT + 2] = m_nMix[MIX_BLUETOOTH_L];
    pBlock[OFS_MIX_EXT + 3] = m_nMix[MIX_BLUETOOTH_R];
    PushLimiterGroup(0);
    PushInputShareGroup(0);
    PushMixGroup(0);
}

CSendData* CKTV_OutData::PushAllAndSendBlock()
{
    CParamWriteGuard guard;
    BYTE* pBlock = LiveBlock();
    PackBands(pBlock);
    StringToChars(reinterpret_cast<char*>(pBlock + OFS_NAME), CHANNEL_NAME_LEN, m_strName);
    PushLevelGroup(0);
    PushCrossoverGroup(0);
    // Unlike PackToImage, group 34 is copied whole from m_mixExt, mix bytes included, and one
    // frame for the whole output block is returned instead of group frames.
    std::memcpy(pBlock + OFS_MIX_EXT, &m_mixExt, sizeof(m_mixExt));
    PushLimiterGroup(0);
    PushInputShareGroup(0);
    PushMixGroup(0);
    return BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, m_nChannel, 1, 1);
}

// Group pushes

CSendData* CKTV_OutData::SendName()
{
    CParamWriteGuard guard;
    // A name too long for the field leaves the old bytes; the frame still goes.
    StringToCharsPad(reinterpret_cast<char*>(LiveBlock() + OFS_NAME), m_strName, CHANNEL_NAME_LEN);
    return BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, m_nChannel, OUTPUT_GROUP_NAME);
}

CSendData* CKTV_OutData::PushLevelGroup(int bBuildFrame)
{
    CParamWriteGuard guard;
    BYTE* pBlock = LiveBlock();
    pBlock[OFS_ON] = m_bOn;
    pBlock[OFS_POLARITY] = m_bPolarity;
    // A muted output sends gain code 0 while m_nGain keeps the level, so unmuting restores it;
    // GetGain reports the same 0.
    PutBlockShort(pBlock + OFS_LEVEL, m_bMuted ? 0 : m_nGain);
    PutBlockShort(pBlock + OFS_DELAY, m_nDelay);
    pBlock[OFS_GRAPHIC] = m_bGraphicEq;
    pBlock[OFS_SPEAKER] = m_nSpeakerType;
    return bBuildFrame ? BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, m_nChannel, OUTPUT_GROUP_LEVEL) : nullptr;
}

CSendData* CKTV_OutData::PushCrossoverGroup(int bBuildFrame)
{
    CParamWriteGuard guard;
    PackCrossover(LiveBlock() + OFS_CROSSOVER, GetHpf(), GetLpf());
    return bBuildFrame ? BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, m_nChannel, OUTPUT_GROUP_CROSSOVER) : nullptr;
}

// The set frequencies at once, not stepped: the unit takes the new crossover
// whole and nothing stays pending.
CSendData* CKTV_OutData::SendCrossoverGroup()
{
    CParamWriteGuard guard;
    // Setting each sent frequency to the set one before PackCrossover makes the frame carry the
    // target values; a missing filter is skipped.
    CFilter* const filters[] = {GetHpf(), GetLpf()};
    for (CFilter* pFilter : filters) {
        if (pFilter != nullptr)
            pFilter->SetSentFrequency(pFilter->GetFrequency());
    }
    PackCrossover(LiveBlock() + OFS_CROSSOVER, GetHpf(), GetLpf());
    for (CFilter* pFilter : filters) {
        if (pFilter != nullptr)
            pFilter->AdvanceSentFrequency(0);
    }
    return BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, m_nChannel, OUTPUT_GROUP_CROSSOVER);
}

CSendData* CKTV_OutData::PushMixGroup(int bBuildFrame)
{
    CParamWriteGuard guard;
    // Only sources 0..7 go to group 33 at 264..271; sources 8..11 belong to group 34.
    std::copy(m_nMix + MIX_HILEVEL1, m_nMix + MIX_OPTICAL_L, LiveBlock() + OFS_MIX);
    return bBuildFrame ? BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, m_nChannel, OUTPUT_GROUP_MIX) : nullptr;
}

CSendData* CKTV_OutData::PushMixExtGroup(int bBuildFrame)
{
    CParamWriteGuard guard;
    BYTE* pBlock = LiveBlock();
    PutBlockShort(pBlock + OFS_COMP_ATTACK, m_mixExt.nWord[0]);
    PutBlockShort(pBlock + OFS_COMP_RELEASE, m_mixExt.nWord[1]);
    pBlock[OFS_MIX_EXT + 2] = m_mixExt.byMix[2];
    pBlock[OFS_MIX_EXT + 3] = m_mixExt.byMix[3];
    pBlock[OFS_MIX_EXT + 0] = m_nMix[MIX_OPTICAL_L];
    pBlock[OFS_MIX_EXT + 1] = m_nMix[MIX_OPTICAL_R];
    return bBuildFrame ? BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, m_nChannel, OUTPUT_GROUP_MIX_EXT) : nullptr;
}

CSendData* CKTV_OutData::PushLimiterGroup(int bBuildFrame)
{
    CParamWriteGuard guard;
    // Bytes 286 and 287 (pair flag, link key) belong to the output page.
    BYTE* pBlock = LiveBlock();
    PutBlockShort(pBlock + OFS_LIMIT_THRESHOLD, m_nLimitThreshold);
    PutBlockShort(pBlock + OFS_LIMIT_ATTACK, m_nLimitAttack);
    PutBlockShort(pBlock + OFS_LIMIT_RELEASE, m_nLimitRelease);
    return bBuildFrame ? BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, m_nChannel, OUTPUT_GROUP_LIMITER) : nullptr;
}

CSendData* CKTV_OutData::SendBand(int nBand, int nGroup)
{
    CParamWriteGuard guard;
    // nBand picks the record at offset 8·nBand (band 5 fills bytes 40..47), while nGroup is put
    // into the frame as the caller gives it; a band outside the 31 records or the list's bands
    // yields nullptr and no write.
    ASSERT(nBand >= 0 && nBand < OUTPUT_BAND_COUNT && nBand < GetBandCount() - 2);
    if (nBand < 0 || nBand >= OUTPUT_BAND_COUNT || nBand >= GetBandCount() - 2)
        return nullptr;
    const BandRecord rec = m_eq.PackBand(nBand);
    std::memcpy(LiveBlock() + GROUP_SIZE * nBand, &rec, sizeof(rec));
    return BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, m_nChannel, nGroup);
}
