// The effect's EffectBlock: load, pack and the pushes.
//
// The object keeps its values at bytes 120..151 of the 152-byte area, while a
// group frame of type 2 carries the 8 bytes at 8 x group and a block frame
// the first 96 bytes. Nothing sends the effect, so the pushes only follow
// that addressing.

#include "model/Effect_Data.h"

#include "model/DeviceFrame.h"
#include "model/ValueTables.h"


namespace {

// EffectBlock offsets.
constexpr int OFS_CROSSOVER = 120;
// Group 1 takes bytes 128 to 134 and group 2 takes bytes 136 to 143, each field one byte. The name
// starts at 144. The crossover record at 120 spans 8 bytes: the high-pass filter at 120 and the
// low-pass filter at 124. Bytes 132, 133, 135, 141 and 142 are neither read nor written here.
constexpr int OFS_G1_PAN = 128;
constexpr int OFS_G1_DELAY = 129;
constexpr int OFS_G1_PERCENT_B = 130;
constexpr int OFS_G1_PERCENT_A = 131;
constexpr int OFS_G1_VALUE = 134;
constexpr int OFS_G2_TIME = 136;
constexpr int OFS_G2_PERCENT_A = 137;
constexpr int OFS_G2_VALUE = 138;
constexpr int OFS_G2_PERCENT_B = 139;
constexpr int OFS_G2_PERCENT_C = 140;
constexpr int OFS_G2_DELAY = 143;
constexpr int OFS_NAME = 144;

// Every pack and push writes into the one shared image g_effectBlockLive, viewed as raw bytes. The
// frame builders then read the bytes that were just written there.
BYTE* LiveArea()
{
    return reinterpret_cast<BYTE*>(&g_effectBlockLive);
}

}  // namespace

// The name goes into the CHANNEL_NAME_LEN bytes starting at 144. LoadFromRecord reads it back with
// CharsToString over the same span.
void CEffect_Data::WriteName(BYTE* pArea) const
{
    StringToChars(reinterpret_cast<char*>(pArea + OFS_NAME), CHANNEL_NAME_LEN, m_strName);
}

// Each int member is cast to a byte, so only its low 8 bits reach the image; a value of 300 is
// stored as 44.
void CEffect_Data::WriteParam1(BYTE* pArea) const
{
    pArea[OFS_G1_PAN] = static_cast<BYTE>(m_nGroup1Pan);
    pArea[OFS_G1_DELAY] = static_cast<BYTE>(m_nGroup1Delay);
    pArea[OFS_G1_PERCENT_B] = static_cast<BYTE>(m_nGroup1PercentB);
    pArea[OFS_G1_PERCENT_A] = static_cast<BYTE>(m_nGroup1PercentA);
    pArea[OFS_G1_VALUE] = static_cast<BYTE>(m_nGroup1Value);
}

void CEffect_Data::WriteParam2(BYTE* pArea) const
{
    pArea[OFS_G2_TIME] = static_cast<BYTE>(m_nGroup2Time);
    pArea[OFS_G2_PERCENT_A] = static_cast<BYTE>(m_nGroup2PercentA);
    pArea[OFS_G2_VALUE] = static_cast<BYTE>(m_nGroup2Value);
    pArea[OFS_G2_PERCENT_B] = static_cast<BYTE>(m_nGroup2PercentB);
    pArea[OFS_G2_PERCENT_C] = static_cast<BYTE>(m_nGroup2PercentC);
    pArea[OFS_G2_DELAY] = static_cast<BYTE>(m_nGroup2Delay);
}

// The guard is taken before the null test, so a null area returns with nothing changed. The
// crossover load clamps each frequency into 20 to 20000 Hz and clears the filters' pending marks.
// The bands come from the start of the area, one GROUP_SIZE record each.
void CEffect_Data::LoadFromRecord(const BYTE* pArea)
{
    CParamWriteGuard guard;
    if (pArea == nullptr)
        return;
    m_strName = CharsToString(reinterpret_cast<const char*>(pArea + OFS_NAME), CHANNEL_NAME_LEN);
    m_nGroup1Pan = pArea[OFS_G1_PAN];
    m_nGroup1Delay = pArea[OFS_G1_DELAY];
    m_nGroup1PercentB = pArea[OFS_G1_PERCENT_B];
    m_nGroup1PercentA = pArea[OFS_G1_PERCENT_A];
    m_nGroup1Value = pArea[OFS_G1_VALUE];
    m_nGroup2Time = pArea[OFS_G2_TIME];
    m_nGroup2PercentA = pArea[OFS_G2_PERCENT_A];
    m_nGroup2Value = pArea[OFS_G2_VALUE];
    m_nGroup2PercentB = pArea[OFS_G2_PERCENT_B];
    m_nGroup2PercentC = pArea[OFS_G2_PERCENT_C];
    m_nGroup2Delay = pArea[OFS_G2_DELAY];
    LoadCrossover(pArea + OFS_CROSSOVER, GetHpf(), GetLpf());
    UnpackBands(pArea, EFFECT_BAND_COUNT);
}

// Refreshes the whole image but builds no frame. PushCrossoverGroup(0) packs the crossover bytes
// and returns nullptr, so nothing is left to free.
void CEffect_Data::PackToImage()
{
    CParamWriteGuard guard;
    BYTE* pArea = LiveArea();
    WriteName(pArea);
    WriteParam1(pArea);
    WriteParam2(pArea);
    PackBands(pArea, EFFECT_BAND_COUNT);
    PushCrossoverGroup(0);
}

// Each push rewrites only its own group's bytes before building the frame, so the frame carries
// current values. The group number comes from a member, not from the offsets above.
CSendData* CEffect_Data::PushNameGroup()
{
    CParamWriteGuard guard;
    WriteName(LiveArea());
    return BuildGroupWriteFrame(FRAME_TYPE_EFFECT, m_nModule, m_nNameGroup);
}

CSendData* CEffect_Data::PushParam1Group()
{
    CParamWriteGuard guard;
    WriteParam1(LiveArea());
    return BuildGroupWriteFrame(FRAME_TYPE_EFFECT, m_nModule, m_nParam1Group);
}

CSendData* CEffect_Data::PushParam2Group()
{
    CParamWriteGuard guard;
    WriteParam2(LiveArea());
    return BuildGroupWriteFrame(FRAME_TYPE_EFFECT, m_nModule, m_nParam2Group);
}

// When bFrame is 0 the crossover is only packed into the image and the result is nullptr.
// PackToImage and BuildBlockFrame use it this way.
CSendData* CEffect_Data::PushCrossoverGroup(int bFrame)
{
    CParamWriteGuard guard;
    PackCrossover(LiveArea() + OFS_CROSSOVER, GetHpf(), GetLpf());
    return bFrame ? BuildGroupWriteFrame(FRAME_TYPE_EFFECT, m_nModule, EFFECT_GROUP_CROSSOVER) : nullptr;
}

// PackBandAt returns FALSE for a k outside the bands that both the block and the list hold. No
// frame is built then, and the caller gets nullptr.
CSendData* CEffect_Data::SendBand(int k, int nGroup)
{
    CParamWriteGuard guard;
    if (!PackBandAt(LiveArea(), k, EFFECT_BAND_COUNT))
        return nullptr;
    return BuildGroupWriteFrame(FRAME_TYPE_EFFECT, m_nModule, nGroup);
}

// Fills every part of the image before building the block frame for nPreset, so the frame's bytes
// match the object's current values.
CSendData* CEffect_Data::BuildBlockFrame(int nPreset)
{
    CParamWriteGuard guard;
    BYTE* pArea = LiveArea();
    WriteName(pArea);
    WriteParam1(pArea);
    WriteParam2(pArea);
    PushCrossoverGroup(0);
    PackBands(pArea, EFFECT_BAND_COUNT);
    return BuildBlockWriteFrame(nPreset, FRAME_TYPE_EFFECT, m_nModule, 1, 1);
}
