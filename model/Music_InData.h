#pragma once
// One of the six input channels ("Music 1".."Music 6"): a 31-band EQ with its
// crossovers, level, on switch, polarity, delay, graphic-EQ mode, noise gate,
// the three values of device group 34 and the name, mirroring the channel's
// InputBlock of the device image.

#include "model/InputData.h"
#include "platform/core/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CSendData;

// Device groups of an InputBlock (group g = block bytes 8g..8g+7).
constexpr int INPUT_GROUP_LEVEL = 31;
constexpr int INPUT_GROUP_CROSSOVER = 32;
constexpr int INPUT_GROUP_NOISE_GATE = 33;
constexpr int INPUT_GROUP_EXTRA = 34;
constexpr int INPUT_GROUP_NAME = 35;

constexpr int INPUT_BAND_COUNT = 31;

class CMusic_InData : public CInputData
{
    DECLARE_SERIAL(CMusic_InData)

public:
    CMusic_InData();
    virtual ~CMusic_InData();
    void Serialize(CArchive& ar) override;

    // Set-up by the input array
    void BuildBands(int nBands, int nCrossoverGroup, int nLpfFreq);
    void SetChannel(int nChannel) { m_nChannel = nChannel; }

    // Setters of this channel's own values (the shared ones are CInputData's)
    void SetGraphicEq(int bMode);
    void SetExtraWord(int nValue) { StoreMarked(m_nExtraWord, nValue, m_bExtraDirty); }
    void SetName(const CString& strName);

    // Getters
    int GetGraphicEq() const { return m_bGraphicEq; }
    int GetExtraWord() const { return m_nExtraWord; }
    CString GetName() const { return m_strName; }
    int GetChannel() const { return m_nChannel; }
    int GetBandCount() const { return static_cast<int>(m_eq.GetSize()) - 2; }
    int GetNameGroup() const { return m_nNameGroup; }

    // Curve: the floating points' x follow the plot width on every update.
    void UpdateCurve() override;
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

    CString GetExtraWordText() const { return ExtraWordText(m_nExtraWord); }

    // Name, level, group-34 values, on, polarity, delay and the band settings.
    void CopyFrom(const CMusic_InData& src);

public:
    CString m_strName;
    BYTE m_nNameGroup;
    int m_bGraphicEq;
    int m_nExtraWord;
    int m_nChannel;

protected:
    // The whole-EQ operations leave the crossover filters alone.
    int GetWholeEqCount() const override { return GetBandCount(); }

private:
    BYTE* LiveBlock() const;
    void ApplyGraphicMode(int bMode);
};
