#pragma once
// What an input channel and the microphone input share besides the band
// list: the level group's on switch, polarity, delay and level, the
// noise-gate threshold, the two byte values of the extra group, the group
// numbers and the four pending marks.

#include "model/EqCurveData.h"
#include "platform/core/CString.h"

#include <atomic>

class CInputData : public CEqCurveData
{
    DECLARE_DYNAMIC(CInputData)

public:
    virtual ~CInputData();

    // Setters: store without a range check and mark the group they change.
    void SetGain(int nCode);
    void SetOn(int bOn) { StoreMarked(m_bOn, bOn, m_bLevelDirty); }
    void SetPolarity(int bPolarity) { StoreMarked(m_bPolarity, bPolarity, m_bLevelDirty); }
    void SetDelay(int nDelay) { StoreMarked(m_nDelay, nDelay, m_bLevelDirty); }
    void SetNoiseGate(int nCode) { StoreMarked(m_nNoiseGate, nCode, m_bNoiseGateDirty); }
    void SetExtraByte1(int nValue) { StoreMarked(m_nExtraByte1, nValue, m_bExtraDirty); }
    void SetExtraByte2(int nValue) { StoreMarked(m_nExtraByte2, nValue, m_bExtraDirty); }

    // Getters; the level reads 0 while muted.
    int GetGain() const { return m_bMuted ? 0 : m_nGain; }
    int IsMuted() const { return m_bMuted; }
    int GetOn() const { return m_bOn; }
    int GetPolarity() const { return m_bPolarity; }
    int GetDelay() const { return m_nDelay; }
    int GetNoiseGate() const { return m_nNoiseGate; }
    int GetExtraByte1() const { return m_nExtraByte1; }
    int GetExtraByte2() const { return m_nExtraByte2; }

    // Group numbers
    int GetLevelGroup() const { return m_nLevelGroup; }
    int GetNoiseGateGroup() const { return m_nNoiseGateGroup; }
    int GetExtraGroup() const { return m_nExtraGroup; }

    // Pending marks
    int GetLevelDirty() const { return m_bLevelDirty.load(); }
    void SetLevelDirty(int v) { m_bLevelDirty = v; }
    int GetNameDirty() const { return m_bNameDirty.load(); }
    void SetNameDirty(int v) { m_bNameDirty = v; }
    int GetNoiseGateDirty() const { return m_bNoiseGateDirty.load(); }
    void SetNoiseGateDirty(int v) { m_bNoiseGateDirty = v; }
    int GetExtraDirty() const { return m_bExtraDirty.load(); }
    void SetExtraDirty(int v) { m_bExtraDirty = v; }
    // The four marks become v; every element steps its sent frequency.
    void ClearPending(int v);

    // Texts
    CString GetGainText() const;
    CString GetOnText() const;
    CString GetNoiseGateText() const;
    CString GetPolarityText() const;
    CString GetDelayText() const;

protected:
    CInputData(int nGain, int nLevelGroup, int nNoiseGateGroup, int nExtraGroup);

public:
    int m_bOn;
    int m_bPolarity;
    int m_nGain;
    int m_bMuted;
    int m_nDelay;
    int m_nLevelGroup;
    int m_nNoiseGate;
    int m_nNoiseGateGroup;
    int m_nExtraByte1;
    int m_nExtraByte2;
    int m_nExtraGroup;
    std::atomic<int> m_bLevelDirty;
    std::atomic<int> m_bNameDirty;
    std::atomic<int> m_bNoiseGateDirty;
    std::atomic<int> m_bExtraDirty;
};

// Texts of the values an input channel and the microphone share.
CString LevelCodeText(int nCode);       // "%0.1fdB" of code x 0.1 - 60
CString OnSwitchText(int bOn);          // "On" / "OFF"
CString NoiseGateText(int nCode);       // "OFF" or "%0.1fdBu" of code - 120
CString PolarityText(int bInverted);
CString InputDelayText(int nCode);      // "%0.1fms"
CString ExtraWordText(int nValue);      // "%0.1f" of value x 0.1 - 30
