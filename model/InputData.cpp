// The level, noise-gate and extra-group values and marks an input channel
// and the microphone input share, with their texts.

#include "model/InputData.h"

#include "model/AppGlobals.h"

// Constructor: the on switch starts at 1, mute at 0 and the noise gate at code 40, which reads
// "-80.0dBu". Every pending mark starts clear.
IMPLEMENT_DYNAMIC(CInputData, CEqCurveData)

CInputData::CInputData(int nGain, int nLevelGroup, int nNoiseGateGroup, int nExtraGroup)
    : CEqCurveData(0, MakeARGB(255, 0, 0, 0)),
      m_bOn(1),
      m_bPolarity(0),
      m_nGain(nGain),
      m_bMuted(0),
      m_nDelay(0),
      m_nLevelGroup(nLevelGroup),
      m_nNoiseGate(40),
      m_nNoiseGateGroup(nNoiseGateGroup),
      m_nExtraByte1(0),
      m_nExtraByte2(0),
      m_nExtraGroup(nExtraGroup),
      m_bLevelDirty(0),
      m_bNameDirty(0),
      m_bNoiseGateDirty(0),
      m_bExtraDirty(0)
{
}

CInputData::~CInputData() = default;

void CInputData::SetGain(int nCode)
{
    // A level once read as 0 (muted) must not keep the next edit at 0.
    CParamWriteGuard guard;
    // Every call resets the mute flag: code 0 sets it, and any other code clears it and is
    // returned by GetGain again.
    m_bMuted = (nCode == 0);
    StoreMarked(m_nGain, nCode, m_bLevelDirty);
}

void CInputData::ClearPending(int v)
{
    // Sets all four marks to the same v, and ClearEqPending also gets v.
    m_bLevelDirty = v;
    m_bNameDirty = v;
    m_bNoiseGateDirty = v;
    m_bExtraDirty = v;
    ClearEqPending(v);
}

// Texts

CString CInputData::GetGainText() const
{
    return LevelCodeText(GetGain());
}

CString CInputData::GetOnText() const
{
    return OnSwitchText(m_bOn);
}

CString CInputData::GetNoiseGateText() const
{
    return NoiseGateText(m_nNoiseGate);
}

CString CInputData::GetPolarityText() const
{
    return PolarityText(m_bPolarity);
}

CString CInputData::GetDelayText() const
{
    return InputDelayText(m_nDelay);
}

CString LevelCodeText(int nCode)
{
    CString s;
    // Code 600 reads "0.0dB" and code 0 reads "-60.0dB", in 0.1 dB steps.
    s.Format("%0.1fdB", nCode * 0.1 - 60.0);
    return s;
}

CString OnSwitchText(int bOn)
{
    return CString(bOn ? "On" : "OFF");
}

CString NoiseGateText(int nCode)
{
    // Code 0 means the gate is off, not -120 dBu.
    if (nCode == 0)
        return CString("OFF");
    CString s;
    s.Format("%0.1fdBu", static_cast<double>(nCode - 120));
    return s;
}

CString PolarityText(int bInverted)
{
    // Language 1 uses the other pair of polarity texts; every other language uses "Pol-"/"Pol+".
    if (g_nLanguage == 1)
        return CString(bInverted ? "反相" : "正相");
    return CString(bInverted ? "Pol-" : "Pol+");
}

CString InputDelayText(int nCode)
{
    CString s;
    // Codes below 100 step by 0.1 ms, so 99 reads "9.9ms". From 100 the steps are 1 ms: 100 reads
    // "10.0ms" and 101 reads "11.0ms".
    s.Format("%0.1fms", nCode < 100 ? nCode * 0.1 : static_cast<double>(nCode - 90));
    return s;
}

CString ExtraWordText(int nValue)
{
    CString s;
    // Value 300 reads "0.0" and value 0 reads "-30.0".
    s.Format("%0.1f", nValue * 0.1 - 30.0);
    return s;
}
