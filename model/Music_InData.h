#pragma once
// One of the six input channels ("Music 1".."Music 6"): a 31-band EQ with its
// crossovers, level, on switch, polarity, delay, graphic-EQ mode, noise gate,
// the three values of device group 34 and the name, mirroring the channel's
// InputBlock of the device image.

#include "model/DataDefine.h"
#include "model/KTVEQ.h"
#include "platform/core/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class CSendData;

// Device groups of an InputBlock (group g = block bytes 8g..8g+7).
constexpr int INPUT_GROUP_LEVEL = 31;
constexpr int INPUT_GROUP_CROSSOVER = 32;
constexpr int INPUT_GROUP_NOISE_GATE = 33;
constexpr int INPUT_GROUP_EXTRA = 34;
constexpr int INPUT_GROUP_NAME = 35;

constexpr int INPUT_BAND_COUNT = 31;

class CMusic_InData : public CObject
{
    DECLARE_SERIAL(CMusic_InData)

public:
    CMusic_InData();
    virtual ~CMusic_InData();
    virtual void Serialize(CArchive& ar);

    // Set-up by the input array
    void BuildBands(int nBands, int nCrossoverGroup, int nLpfFreq);
    void SetCurveColor(COLORREF cr) { m_crCurve = cr; }
    void SetCurveGdipColor(ARGB clr) { m_clrCurve = clr; }
    void SetChannel(int nChannel) { m_nChannel = nChannel; }

    // Setters: store without a range check and copy g_bDeviceConnected into
    // the mark of the group they change.
    void SetGain(int nCode);
    void SetOn(int bOn);
    void SetPolarity(int bPolarity);
    void SetDelay(int nDelay);
    void SetGraphicEq(int bMode);
    void SetNoiseGate(int nCode);
    void SetExtraWord(int nValue);
    void SetExtraByte1(int nValue);
    void SetExtraByte2(int nValue);
    void SetName(const CString& strName);

    // Getters
    int GetGain() const { return m_bMuted ? 0 : m_nGain; }
    int GetOn() const { return m_bOn; }
    int GetPolarity() const { return m_bPolarity; }
    int GetDelay() const { return m_nDelay; }
    int GetGraphicEq() const { return m_bGraphicEq; }
    int IsMuted() const { return m_bMuted; }
    int GetNoiseGate() const { return m_nNoiseGate; }
    int GetExtraWord() const { return m_nExtraWord; }
    int GetExtraByte1() const { return m_nExtraByte1; }
    int GetExtraByte2() const { return m_nExtraByte2; }
    CString GetName() const { return m_strName; }
    int GetChannel() const { return m_nChannel; }
    CKTVEQ* GetEq() { return &m_eq; }
    // Element i of the band list, 0..32; nullptr outside.
    CFilter* GetBand(int i) const;
    int GetBandCount() const { return static_cast<int>(m_eq.GetSize()) - 2; }
    CFilter* GetHpf() const;
    CFilter* GetLpf() const;
    COLORREF GetCurveColor() const { return m_crCurve; }
    ARGB GetCurveGdipColor() const { return m_clrCurve; }

    // Group numbers
    int GetLevelGroup() const { return m_nLevelGroup; }
    int GetNoiseGateGroup() const { return m_nNoiseGateGroup; }
    int GetExtraGroup() const { return m_nExtraGroup; }
    int GetNameGroup() const { return m_nNameGroup; }

    // Pending marks: set by the GUI's setters, read and cleared by the I/O
    // worker's scan.
    int GetLevelDirty() const { return m_bLevelDirty.load(); }
    void SetLevelDirty(int v) { m_bLevelDirty = v; }
    int GetNoiseGateDirty() const { return m_bNoiseGateDirty.load(); }
    void SetNoiseGateDirty(int v) { m_bNoiseGateDirty = v; }
    int GetNameDirty() const { return m_bNameDirty.load(); }
    void SetNameDirty(int v) { m_bNameDirty = v; }
    int GetExtraDirty() const { return m_bExtraDirty.load(); }
    void SetExtraDirty(int v) { m_bExtraDirty = v; }
    // The four marks become v; every element steps its sent frequency.
    void ClearPending(int v);
    BOOL TakeCrossoverPending();

    // Whole equaliser
    void SetEqBypass(int bOn);
    BOOL IsEqFlat();

    // Curve
    void SetPlotRect(CRect rc);
    void UpdateCurve();
    void UpdateBandCurve(int i);

    // Device image (Music_InDataBlock.cpp)
    void LoadFromBlock(const BYTE* pBlock);
    void PackToImage();
    CSendData* PushLevelGroup(int bFrame);
    CSendData* PushNoiseGateGroup(int bFrame);
    CSendData* PushExtraGroup(int bFrame);
    CSendData* PushCrossoverGroup(int bFrame);
    CSendData* PushNameGroup(int bFrame);
    CSendData* SendBand(int j, int nGroup);
    CSendData* BuildBlockFrame(int nPreset);

    // Parameter-list texts
    CString GetGainText() const;
    CString GetOnText() const;
    CString GetNoiseGateText() const;
    CString GetPolarityText() const;
    CString GetDelayText() const;
    CString GetExtraWordText() const;

    // Name, level, group-34 values, on, polarity, delay and the band settings.
    void CopyFrom(const CMusic_InData& src);

public:
    CPoint m_ptCurve[FREQ_POINTS];
    PointF m_ptfCurve[FREQ_POINTS];
    int m_nPlotHeight;
    int m_nPlotWidth;
    CKTVEQ m_eq;
    CString m_strName;
    BYTE m_nNameGroup;
    int m_bOn;
    int m_bPolarity;
    int m_nGain;
    int m_bGraphicEq;
    int m_bMuted;
    int m_nDelay;
    int m_nLevelGroup;
    int m_nNoiseGate;
    int m_nNoiseGateGroup;
    int m_nExtraWord;
    int m_nExtraByte1;
    int m_nExtraByte2;
    int m_nExtraGroup;
    std::atomic<int> m_bLevelDirty;
    std::atomic<int> m_bNameDirty;
    std::atomic<int> m_bNoiseGateDirty;
    std::atomic<int> m_bExtraDirty;
    int m_nChannel;
    COLORREF m_crCurve;
    ARGB m_clrCurve;
    int m_bEqFlat;

private:
    BYTE* LiveBlock() const;
    void ApplyGraphicMode(int bMode);
};

// Shared by the input channels, the microphone input and the effect block.

// Writes the sent frequency, family and slope of both filters as a
// CrossoverRecord (8 bytes).
void PackCrossover(BYTE* pRec, const CFilter* pHpf, const CFilter* pLpf);
// Sets both filters from a CrossoverRecord as the unit or a file has it:
// frequency, family and slope, nothing left pending. A frequency below 20 Hz
// or above 20000 Hz is taken as the nearest end of that range.
void LoadCrossover(const BYTE* pRec, CFilter* pHpf, CFilter* pLpf);

// Texts of values the input channels and the microphone share.
CString LevelCodeText(int nCode);       // "%0.1fdB" of code x 0.1 - 60
CString OnSwitchText(int bOn);          // "On" / "OFF"
CString NoiseGateText(int nCode);       // "OFF" or "%0.1fdBu" of code - 120
CString PolarityText(int bInverted);
CString InputDelayText(int nCode);      // "%0.1fms"
CString ExtraWordText(int nValue);      // "%0.1f" of value x 0.1 - 30

// 16-bit little-endian fields of the device blocks.
inline int GetBlockShort(const BYTE* p)
{
    return static_cast<SHORT>(p[0] | (p[1] << 8));
}
inline void PutBlockShort(BYTE* p, int v)
{
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>((v >> 8) & 0xFF);
}
