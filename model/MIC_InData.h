#pragma once
// The unit's microphone input ("Mic 1"): a 9-band EQ (low shelf first, high
// shelf last) with its crossovers, level step, on switch, polarity, a flag
// byte, delay, gain, noise gate, the three values of device group 12 and the
// name, mirroring the MicBlock of the device image. No page edits it and no
// transfer sends it: its values travel between the image and preset files.

#include "model/DataDefine.h"
#include "model/KTVEQ.h"
#include "platform/core/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class CSendData;

// Device groups of the MicBlock.
constexpr int MIC_GROUP_LEVEL = 9;
constexpr int MIC_GROUP_CROSSOVER = 10;
constexpr int MIC_GROUP_NOISE_GATE = 11;
constexpr int MIC_GROUP_EXTRA = 12;
constexpr int MIC_GROUP_NAME = 13;

constexpr int MIC_BAND_COUNT = 9;

class CMIC_InData : public CObject
{
    DECLARE_SERIAL(CMIC_InData)

public:
    CMIC_InData();
    virtual ~CMIC_InData();
    virtual void Serialize(CArchive& ar);

    // Set-up by the microphone array
    void BuildBands(int nBands, int nCrossoverGroup, int nLpfFreq);
    // Keeps up to 8 characters (bytes of the system code page).
    void SetName(const CString& strName);
    void SetCurveColor(COLORREF cr) { m_crCurve = cr; }
    void SetCurveGdipColor(ARGB clr) { m_clrCurve = clr; }
    void SetChannel(int nChannel) { m_nChannel = static_cast<BYTE>(nChannel); }

    // Setters: store without a range check and mark the group they change.
    void SetLevelStep(int nStep);
    void SetGain(int nCode);
    void SetMuted(int bMuted);
    void SetDelay(int nDelay);
    void SetOn(int bOn);
    void SetPolarity(int bPolarity);
    void SetLevelFlag(int nFlag);
    void SetNoiseGate(int nCode);
    void SetExtraWord(int nValue);
    void SetExtraByte1(int nValue);
    void SetExtraByte2(int nValue);

    // Group numbers; they mark nothing.
    void SetLevelGroup(int n) { m_nLevelGroup = n & 0xFF; }
    void SetNoiseGateGroup(int n) { m_nNoiseGateGroup = n & 0xFF; }
    void SetExtraGroup(int n) { m_nExtraGroup = n & 0xFF; }
    void SetNameGroup(int n) { m_nNameGroup = n; }
    int GetLevelGroup() const { return m_nLevelGroup; }
    int GetNoiseGateGroup() const { return m_nNoiseGateGroup; }
    int GetExtraGroup() const { return m_nExtraGroup; }
    int GetNameGroup() const { return m_nNameGroup; }

    // Getters
    CString GetName() const;
    int GetLevelStep() const { return m_nLevelStep; }
    int GetGain() const { return m_bMuted ? 0 : m_nGain; }
    int IsMuted() const { return m_bMuted; }
    int GetDelay() const { return m_nDelay; }
    int GetOn() const { return m_bOn; }
    int GetPolarity() const { return m_bPolarity; }
    int GetLevelFlag() const { return m_nLevelFlag; }
    int GetNoiseGate() const { return m_nNoiseGate; }
    int GetExtraWord() const { return m_nExtraWord; }
    int GetExtraByte1() const { return m_nExtraByte1; }
    int GetExtraByte2() const { return m_nExtraByte2; }
    int GetChannel() const { return m_nChannel; }
    CKTVEQ* GetEq() { return &m_eq; }
    // Element i of the band list, 0..10; nullptr outside.
    CFilter* GetBand(int i) const;
    CFilter* GetHpf() const;
    CFilter* GetLpf() const;
    COLORREF GetCurveColor() const { return m_crCurve; }
    ARGB GetCurveGdipColor() const { return m_clrCurve; }

    // Pending marks; nothing reads them in the running program.
    int GetLevelDirty() const { return m_bLevelDirty.load(); }
    void SetLevelDirty(int v) { m_bLevelDirty = v; }
    int GetNameDirty() const { return m_bNameDirty.load(); }
    void SetNameDirty(int v) { m_bNameDirty = v; }
    int GetNoiseGateDirty() const { return m_bNoiseGateDirty.load(); }
    void SetNoiseGateDirty(int v) { m_bNoiseGateDirty = v; }
    int GetExtraDirty() const { return m_bExtraDirty.load(); }
    void SetExtraDirty(int v) { m_bExtraDirty = v; }
    void ClearPending(int v);
    BOOL TakeCrossoverPending();

    // Whole equaliser, crossovers included
    void SetEqBypass(int bOn);
    BOOL IsEqFlat();

    // Curve
    void SetPlotRect(CRect rc);
    void UpdateCurve();
    void UpdateBandCurve(int i);

    // Device image (MIC_InDataBlock.cpp)
    void LoadFromBlock(const BYTE* pBlock);
    void PackToImage();
    // Loaders of single groups from their 8 bytes.
    void LoadLevelGroup(const BYTE* pRec);
    void LoadNoiseGateGroup(const BYTE* pRec);
    void LoadExtraGroup(const BYTE* pRec);
    void LoadCrossoverGroup(const BYTE* pRec);
    CSendData* PushLevelGroup(int bFrame);
    CSendData* PushCrossoverGroup(int bFrame);
    CSendData* PushExtraGroup(int bFrame);
    CSendData* PushNoiseGateGroup(int bFrame);
    CSendData* PushNameGroup(int bFrame);
    CSendData* SendBand(int j, int nGroup);
    CSendData* BuildBlockFrame(int nPreset);

    // Texts
    CString GetLevelText() const;
    CString GetGainText() const;
    CString GetOnText() const;
    CString GetNoiseGateText() const;
    CString GetPolarityText() const;
    CString GetDelayText() const;
    CString GetExtraWordText() const;

    // The name, gain, delay and the band settings.
    void CopyFrom(const CMIC_InData& src);

public:
    CPoint m_ptCurve[FREQ_POINTS];
    PointF m_ptfCurve[FREQ_POINTS];
    int m_nPlotHeight;
    int m_nPlotWidth;
    CKTVEQ m_eq;
    char m_szName[CHANNEL_NAME_LEN];  // code-page bytes, no terminator when full
    int m_nNameGroup;
    int m_nLevelStep;
    int m_bOn;
    int m_nLevelFlag;
    int m_bPolarity;
    int m_nDelay;
    int m_nGain;
    int m_bMuted;
    int m_nLevelGroup;
    int m_nNoiseGate;
    int m_nNoiseGateGroup;
    SHORT m_nExtraWord;
    int m_nExtraByte1;
    int m_nExtraByte2;
    int m_nExtraGroup;
    BYTE m_nChannel;
    COLORREF m_crCurve;
    ARGB m_clrCurve;
    std::atomic<int> m_bLevelDirty;
    std::atomic<int> m_bNameDirty;
    std::atomic<int> m_bNoiseGateDirty;
    std::atomic<int> m_bExtraDirty;
    int m_bEqFlat;

private:
    BYTE* LiveBlock() const;
    void StoreName(const CString& strName);
    // The name as the 8-byte field takes it: at most 7 bytes and a NUL.
    void WriteNameField(BYTE* pBlock) const;
};
