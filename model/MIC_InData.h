#pragma once
// The unit's microphone input ("Mic 1"): a 9-band EQ (low shelf first, high
// shelf last) with its crossovers, level step, on switch, polarity, a flag
// byte, delay, gain, noise gate, the three values of device group 12 and the
// name, mirroring the MicBlock of the device image. No page edits it and no
// transfer sends it: its values travel between the image and preset files.

#include "model/InputData.h"
#include "platform/core/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CSendData;

// Device groups of the MicBlock.
constexpr int MIC_GROUP_LEVEL = 9;
constexpr int MIC_GROUP_CROSSOVER = 10;
constexpr int MIC_GROUP_NOISE_GATE = 11;
constexpr int MIC_GROUP_EXTRA = 12;
constexpr int MIC_GROUP_NAME = 13;

constexpr int MIC_BAND_COUNT = 9;

class CMIC_InData : public CInputData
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
    void SetChannel(int nChannel) { m_nChannel = static_cast<BYTE>(nChannel); }

    // Setters of the microphone's own values (the shared ones are
    // CInputData's); they mark the group they change.
    void SetLevelStep(int nStep) { StoreMarked(m_nLevelStep, nStep, m_bLevelDirty); }
    void SetMuted(int bMuted) { StoreMarked(m_bMuted, bMuted, m_bLevelDirty); }
    void SetLevelFlag(int nFlag) { StoreMarked(m_nLevelFlag, nFlag, m_bLevelDirty); }
    void SetExtraWord(int nValue) { StoreMarked(m_nExtraWord, nValue, m_bExtraDirty); }

    // Group numbers; they mark nothing.
    void SetLevelGroup(int n) { m_nLevelGroup = n & 0xFF; }
    void SetNoiseGateGroup(int n) { m_nNoiseGateGroup = n & 0xFF; }
    void SetExtraGroup(int n) { m_nExtraGroup = n & 0xFF; }
    void SetNameGroup(int n) { m_nNameGroup = n; }
    int GetNameGroup() const { return m_nNameGroup; }

    // Getters
    CString GetName() const;
    int GetLevelStep() const { return m_nLevelStep; }
    int GetLevelFlag() const { return m_nLevelFlag; }
    int GetExtraWord() const { return m_nExtraWord; }
    int GetChannel() const { return m_nChannel; }

    // Curve of one element: the integer curve is recomputed, the floating
    // one copied as the band list holds it.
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
    CString GetExtraWordText() const { return ExtraWordText(m_nExtraWord); }

    // The name, gain, delay and the band settings.
    void CopyFrom(const CMIC_InData& src);

public:
    char m_szName[CHANNEL_NAME_LEN];  // code-page bytes, no terminator when full
    int m_nNameGroup;
    int m_nLevelStep;
    int m_nLevelFlag;
    SHORT m_nExtraWord;
    BYTE m_nChannel;

private:
    BYTE* LiveBlock() const;
    void StoreName(const CString& strName);
    // The name as the 8-byte field takes it: at most 7 bytes and a NUL.
    void WriteNameField(BYTE* pBlock) const;
};
