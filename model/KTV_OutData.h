#pragma once
// One of the eight output channels: name, level, mute, polarity, delay,
// graphic-EQ mode, speaker type, the 31-band EQ with its crossovers, the
// limiter, the twelve source mix levels, the values of output group 34 and
// the input shares, with one pending mark per device group.

#include "model/DataDefine.h"
#include "model/KTVEQ.h"
#include "platform/core/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class CSendData;

// Device groups of an OutputBlock (group g = block bytes 8g..8g+7).
constexpr int OUTPUT_GROUP_BAND = 0;  // 0..30, one per band
constexpr int OUTPUT_GROUP_LEVEL = 31;
constexpr int OUTPUT_GROUP_CROSSOVER = 32;
constexpr int OUTPUT_GROUP_MIX = 33;
constexpr int OUTPUT_GROUP_MIX_EXT = 34;
constexpr int OUTPUT_GROUP_LIMITER = 35;
constexpr int OUTPUT_GROUP_NAME = 36;

constexpr int OUTPUT_BAND_COUNT = 31;
constexpr int OUTPUT_MIX_SOURCES = 12;
// Link keys are link-group numbers; 0 = not linked.
constexpr int OUTPUT_LINK_KEY_MAX = 10;

// Mix sources, in the order of m_nMix.
enum
{
    MIX_HILEVEL1 = 0,
    MIX_HILEVEL2,
    MIX_HILEVEL3,
    MIX_HILEVEL4,
    MIX_HILEVEL5,
    MIX_HILEVEL6,
    MIX_AUX_L,
    MIX_AUX_R,
    MIX_OPTICAL_L,
    MIX_OPTICAL_R,
    MIX_BLUETOOTH_L,
    MIX_BLUETOOTH_R,
};

// Output group 34: the optical and Bluetooth mix bytes and two words that
// the dynamics page shows as compressor attack and release.
#pragma pack(push, 1)
struct OutputMixExtRecord
{
    BYTE byMix[4];   // Optical-L, Optical-R, Bluetooth-L, Bluetooth-R
    SHORT nWord[2];  // attack, release
};
#pragma pack(pop)
static_assert(sizeof(OutputMixExtRecord) == 8);

class CKTV_OutData : public CObject
{
    DECLARE_SERIAL(CKTV_OutData)

public:
    CKTV_OutData();
    virtual ~CKTV_OutData();
    virtual void Serialize(CArchive& ar);

    // Set-up by the output array
    void BuildBands(int count, int crossGroup, int hpfRangeMode, int hpfFreq, int lpfFreq);
    void SetName(const CString& strName);
    void SetChannel(BYTE n);
    void SetCurveColor(COLORREF cr) { m_crCurve = cr; }
    void SetCurveGdipColor(ARGB clr) { m_clrCurve = clr; }
    void SetPlotRect(CRect rc);

    // Setters of the pages
    void SetGain(short code);
    void SetDelay(short samples);
    void SetOn(BYTE bOn);
    void SetPolarity(BYTE bPolarity);
    void SetGraphicEq(BYTE bGraphic);
    void SetSpeakerType(BYTE type);
    void SetSpeakerTypeOnly(BYTE type) { m_nSpeakerType = type; }
    // Kept for the session only: no device group or file field carries it,
    // so it marks nothing; linked outputs follow.
    void SetCompThreshold(short v);
    void SetCompAttack(short v) { SetMixExtWord(0, v); }
    void SetCompRelease(short v) { SetMixExtWord(1, v); }
    void SetMixOpticalL(BYTE v) { SetMixExtLevel(MIX_OPTICAL_L, v); }
    void SetMixOpticalR(BYTE v) { SetMixExtLevel(MIX_OPTICAL_R, v); }
    void SetMixBluetoothL(BYTE v) { SetMixExtLevel(MIX_BLUETOOTH_L, v); }
    void SetMixBluetoothR(BYTE v) { SetMixExtLevel(MIX_BLUETOOTH_R, v); }
    void SetLimitThreshold(short v) { SetLimiterValue(m_nLimitThreshold, v); }
    void SetLimitAttack(short v) { SetLimiterValue(m_nLimitAttack, v); }
    void SetLimitRelease(short v) { SetLimiterValue(m_nLimitRelease, v); }
    void SetInputLeftOff(int bOff);
    void SetInputRightOff(int bOff);
    void SetMixHiLevel1(BYTE v) { SetMixLevel(MIX_HILEVEL1, v); }
    void SetMixHiLevel2(BYTE v) { SetMixLevel(MIX_HILEVEL2, v); }
    void SetMixHiLevel3(BYTE v) { SetMixLevel(MIX_HILEVEL3, v); }
    void SetMixHiLevel4(BYTE v) { SetMixLevel(MIX_HILEVEL4, v); }
    void SetMixHiLevel5(BYTE v) { SetMixLevel(MIX_HILEVEL5, v); }
    void SetMixHiLevel6(BYTE v) { SetMixLevel(MIX_HILEVEL6, v); }
    void SetMixAuxL(BYTE v) { SetMixLevel(MIX_AUX_L, v); }
    void SetMixAuxR(BYTE v) { SetMixLevel(MIX_AUX_R, v); }
    void SetEqBypass(int bBypass);

    // Getters
    short GetGain() const { return m_bMuted ? 0 : m_nGain; }
    int IsMuted() const { return m_bMuted; }
    short GetDelay() const { return m_nDelay; }
    BYTE GetOn() const { return m_bOn; }
    BYTE GetPolarity() const { return m_bPolarity; }
    BYTE GetGraphicEq() const { return m_bGraphicEq; }
    short GetCompThreshold() const { return m_nCompThreshold; }
    short GetCompAttack() const { return m_mixExt.nWord[0]; }
    short GetCompRelease() const { return m_mixExt.nWord[1]; }
    BYTE GetCompRatio() const { return m_mixExt.byMix[0]; }
    short GetLimitThreshold() const { return m_nLimitThreshold; }
    short GetLimitAttack() const { return m_nLimitAttack; }
    short GetLimitRelease() const { return m_nLimitRelease; }
    BYTE GetMix(int nSource) const;
    BYTE GetMixHiLevel1() const { return GetMix(MIX_HILEVEL1); }
    BYTE GetMixHiLevel2() const { return GetMix(MIX_HILEVEL2); }
    BYTE GetMixHiLevel3() const { return GetMix(MIX_HILEVEL3); }
    BYTE GetMixHiLevel4() const { return GetMix(MIX_HILEVEL4); }
    BYTE GetMixHiLevel5() const { return GetMix(MIX_HILEVEL5); }
    BYTE GetMixHiLevel6() const { return GetMix(MIX_HILEVEL6); }
    BYTE GetMixAuxL() const { return GetMix(MIX_AUX_L); }
    BYTE GetMixAuxR() const { return GetMix(MIX_AUX_R); }
    BYTE GetMixOpticalL() const { return GetMix(MIX_OPTICAL_L); }
    BYTE GetMixOpticalR() const { return GetMix(MIX_OPTICAL_R); }
    BYTE GetMixBluetoothL() const { return GetMix(MIX_BLUETOOTH_L); }
    BYTE GetMixBluetoothR() const { return GetMix(MIX_BLUETOOTH_R); }
    CString GetName() const { return m_strName; }
    CKTVEQ* GetEq() { return &m_eq; }
    int GetBandCount() const { return static_cast<int>(m_eq.GetSize()); }
    // Element i of the band list, 0..32; nullptr outside.
    CFilter* GetBand(int i) const;
    CFilter* GetHpf() const;
    CFilter* GetLpf() const;
    int GetHpfIndex() const;
    int GetLpfIndex() const;
    COLORREF GetCurveColor() const { return m_crCurve; }
    ARGB& GetCurveGdipColor(ARGB& clrOut) const { clrOut = m_clrCurve; return clrOut; }
    BYTE GetChannel() const { return m_nChannel; }
    BYTE GetSpeakerType() const { return m_nSpeakerType; }

    // Pending marks. The GUI's setters set them, the I/O worker's scan reads
    // and clears them.
    int GetNameDirty() const { return m_bNameDirty.load(); }
    int GetLevelDirty() const { return m_bLevelDirty.load(); }
    int GetLimiterDirty() const { return m_bLimiterDirty.load(); }
    int GetMixExtDirty() const { return m_bMixExtDirty.load(); }
    int GetMixDirty() const { return m_bMixDirty.load(); }
    int GetInputShareDirty() const { return m_bInputShareDirty.load(); }
    void SetNameDirty(int v) { m_bNameDirty = v; }
    void SetLevelDirty(int v) { m_bLevelDirty = v; }
    void SetLimiterDirty(int v) { m_bLimiterDirty = v; }
    void SetMixExtDirty(int v) { m_bMixExtDirty = v; }
    void SetMixDirty(int v) { m_bMixDirty = v; }
    // 1 when the HPF or LPF is pending; steps the sent frequency of each.
    int TakeCrossoverDirty();
    void SetAllDirty(int flag);

    // Link copies: run the receiving routine on every other output with the
    // same non-zero link key.
    void CopyLevelToLinked();
    void CopyMixExtToLinked();
    void CopyLimiterToLinked();
    void CopyInputOffToLinked();
    void CopyInputSharesToLinked();
    void ApplyLinkedLevel(BYTE bOn, BYTE bPolarity, short nGain, short nDelay, BYTE bGraphic, BYTE type);
    // Only the two words: the linked output keeps its own mix bytes.
    void ApplyLinkedMixExt(short nAttack, short nRelease);
    void ApplyLinkedLimiter(short nThreshold, short nAttack, short nRelease);
    void ApplyLinkedInputOff(int, int, int) {}
    void ApplyLinkedInputShares(BYTE nLeft, BYTE nRight, BYTE nShare3);

    // Copies between outputs; no pending mark.
    void CopyEqAndDynamics(const CKTV_OutData& source);
    void CopyFrom(const CKTV_OutData& source);
    void Assign(const CKTV_OutData& source);

    // Operations nothing in the running program calls.
    void SetSpeakerTypeAndCrossover(BYTE type, const CrossoverRecord& rec);
    void SetInputShares(const BYTE* pShares);
    void UpdateBandCurve(int nBand);

    // Curve
    void UpdateCurve();
    int IsEqFlat();

    // Device image (KTV_OutDataBlock.cpp). Records are the 8 bytes of a group.
    void LoadFromBlock(const BYTE* pBlock);
    void PackToImage();
    void SetLevelRecord(const BYTE* pRec);
    void SetCrossover(const CrossoverRecord* pRec);
    void GetCrossover(CrossoverRecord* pRec) const;
    // Bytes 6 and 7 set the channel's pair flag and link key; values outside
    // 0/1 and 0..10 become 0.
    void SetLimiterRecord(const BYTE* pRec);
    void GetLimiterRecord(BYTE* pRec) const;
    void SetMixExtRecord(const BYTE* pRec);
    void GetMixExtRecord(BYTE* pRec) const;
    void SetMixRecord(const BYTE* pRec);

    // Group pushes: write the group into the live block and, where the flag
    // asks for it (or always for the Send... ones), return its write frame.
    CSendData* SendName();
    CSendData* PushLevelGroup(int bBuildFrame);
    CSendData* PushCrossoverGroup(int bBuildFrame);
    CSendData* SendCrossoverGroup();
    CSendData* PushMixGroup(int bBuildFrame);
    CSendData* PushMixExtGroup(int bBuildFrame);
    CSendData* PushLimiterGroup(int bBuildFrame);
    CSendData* SendBand(int nBand, int nGroup);
    CSendData* PushInputShareGroup(int) { return nullptr; }
    CSendData* PushAllAndSendBlock();

    // Parameter-list texts (KTV_OutDataText.cpp)
    CString GetGainText() const;
    CString GetPolarityText() const;
    CString GetOnText() const;
    CString GetDelayText() const;
    CString GetThresholdText() const;
    CString GetAttackText() const;
    CString GetReleaseText() const;
    CString GetInputLeftText() const;
    CString GetInputRightText() const;
    CString GetInput3Text() const;
    CString GetBlankText1() const { return CString(); }
    CString GetBlankText2() const { return CString(); }

public:
    CPoint m_ptCurve[FREQ_POINTS];
    PointF m_ptfCurve[FREQ_POINTS];
    int m_nLevelY;
    int m_nPlotHeight;
    int m_nPlotWidth;
    CString m_strName;
    CKTVEQ m_eq;
    BYTE m_bPolarity;
    BYTE m_bOn;
    short m_nGain;
    int m_bMuted;
    short m_nDelay;
    BYTE m_bGraphicEq;
    BYTE m_nSpeakerType;
    short m_nLimitThreshold;
    short m_nLimitAttack;
    short m_nLimitRelease;
    short m_nCompThreshold;
    OutputMixExtRecord m_mixExt;
    BYTE m_nInputLeft;
    BYTE m_nInputRight;
    BYTE m_nInputShare3;
    BYTE m_nBalance;
    BYTE m_nMix[OUTPUT_MIX_SOURCES];
    int m_bInputLeftOff;
    int m_bInputRightOff;
    int m_bInputShare3Off;
    std::atomic<int> m_bNameDirty;
    std::atomic<int> m_bInputShareDirty;
    std::atomic<int> m_bLevelDirty;
    std::atomic<int> m_bLimiterDirty;
    std::atomic<int> m_bMixExtDirty;
    std::atomic<int> m_bMixDirty;
    BYTE m_nChannel;
    COLORREF m_crCurve;
    ARGB m_clrCurve;
    int m_bEqFlat;

private:
    void SetMixLevel(int nSource, BYTE v);
    void SetMixExtLevel(int nSource, BYTE v);
    void SetMixExtWord(int nWord, short v);
    void SetLimiterValue(short& field, short v);
    void ApplyGraphicMode(BYTE bGraphic);
    void StoreGain(short code);
    // The output's block in the live image.
    BYTE* LiveBlock() const;
    // The EQ bands (not the crossover pair) into the block's band records.
    void PackBands(BYTE* pBlock) const;
    template <class Fn> void ForEachLinked(Fn fn) const;
};

// The eight output objects in index order, so that a setter reaches the other
// outputs of its link group. Filled by the parameter set's link table.
extern CKTV_OutData* g_pLinkedOutput[NUM_OUTPUTS];
