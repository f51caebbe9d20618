// The microphone input: defaults, setters, the whole-EQ operations, the
// curve, the archive and the texts.

#include "model/MIC_InData.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/Music_InData.h"
#include "model/ValueTables.h"
#include "platform/core/CodePage.h"
#include "platform/core/Debug.h"

#include <cstring>

IMPLEMENT_SERIAL(CMIC_InData, CObject, 1)

CMIC_InData::CMIC_InData()
    : m_nPlotHeight(0),
      m_nPlotWidth(0),
      m_szName{},
      m_nNameGroup(MIC_GROUP_NAME),
      m_nLevelStep(0),
      m_bOn(1),
      m_nLevelFlag(1),
      m_bPolarity(0),
      m_nDelay(0),
      m_nGain(400),
      m_bMuted(0),
      m_nLevelGroup(MIC_GROUP_LEVEL),
      m_nNoiseGate(40),
      m_nNoiseGateGroup(MIC_GROUP_NOISE_GATE),
      m_nExtraWord(500),
      m_nExtraByte1(0),
      m_nExtraByte2(0),
      m_nExtraGroup(MIC_GROUP_EXTRA),
      m_nChannel(0),
      m_crCurve(0),
      m_clrCurve(MakeARGB(255, 0, 0, 0)),
      m_bLevelDirty(0),
      m_bNameDirty(0),
      m_bNoiseGateDirty(0),
      m_bExtraDirty(0),
      m_bEqFlat(0)
{
}

CMIC_InData::~CMIC_InData() = default;

void CMIC_InData::BuildBands(int nBands, int nCrossoverGroup, int nLpfFreq)
{
    m_eq.BuildMicBands(nBands, nCrossoverGroup, nLpfFreq);
}

// Name: the field holds 8 code-page bytes and needs no terminator when full.

void CMIC_InData::StoreName(const CString& strName)
{
    const std::string bytes = CutToCodePageBytes(strName, CHANNEL_NAME_LEN);
    std::memset(m_szName, 0, sizeof(m_szName));
    std::memcpy(m_szName, bytes.data(), bytes.size());
}

void CMIC_InData::SetName(const CString& strName)
{
    StoreName(strName);
    m_bNameDirty = g_bDeviceConnected.load();
}

CString CMIC_InData::GetName() const
{
    return CodePageFieldToString(m_szName, CHANNEL_NAME_LEN);
}

// Setters

void CMIC_InData::SetLevelStep(int nStep)
{
    m_nLevelStep = nStep;
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetGain(int nCode)
{
    m_nGain = nCode;
    m_bMuted = (nCode == 0);
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetMuted(int bMuted)
{
    m_bMuted = bMuted;
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetDelay(int nDelay)
{
    m_nDelay = nDelay;
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetOn(int bOn)
{
    m_bOn = bOn;
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetPolarity(int bPolarity)
{
    m_bPolarity = bPolarity;
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetLevelFlag(int nFlag)
{
    m_nLevelFlag = nFlag;
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetNoiseGate(int nCode)
{
    m_nNoiseGate = nCode;
    m_bNoiseGateDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetExtraWord(int nValue)
{
    m_nExtraWord = static_cast<SHORT>(nValue);
    m_bExtraDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetExtraByte1(int nValue)
{
    m_nExtraByte1 = nValue;
    m_bExtraDirty = g_bDeviceConnected.load();
}

void CMIC_InData::SetExtraByte2(int nValue)
{
    m_nExtraByte2 = nValue;
    m_bExtraDirty = g_bDeviceConnected.load();
}

// Band list access

CFilter* CMIC_InData::GetBand(int i) const
{
    ASSERT(i >= 0 && i < m_eq.GetSize());
    if (i < 0 || i >= m_eq.GetSize())
        return nullptr;
    return m_eq.GetFilter(i);
}

CFilter* CMIC_InData::GetHpf() const
{
    return m_eq.GetSize() < 2 ? nullptr : m_eq.GetHpf();
}

CFilter* CMIC_InData::GetLpf() const
{
    return m_eq.GetSize() < 2 ? nullptr : m_eq.GetLpf();
}

// Pending marks

void CMIC_InData::ClearPending(int v)
{
    m_bLevelDirty = v;
    m_bNameDirty = v;
    m_bNoiseGateDirty = v;
    m_bExtraDirty = v;
    for (int k = 0; k < m_eq.GetSize(); ++k)
        m_eq.GetFilter(k)->AdvanceSentFrequency(v);
}

BOOL CMIC_InData::TakeCrossoverPending()
{
    BOOL bPending = FALSE;
    for (CFilter* p : {GetHpf(), GetLpf()}) {
        if (p != nullptr && p->GetDirty()) {
            p->AdvanceSentFrequency(0);
            bPending = TRUE;
        }
    }
    return bPending;
}

void CMIC_InData::SetEqBypass(int bOn)
{
    for (int k = 0; k < m_eq.GetSize(); ++k)
        m_eq.GetFilter(k)->SetEqBypass(bOn);
}

BOOL CMIC_InData::IsEqFlat()
{
    BOOL bFlat = TRUE;
    for (int k = 0; k < m_eq.GetSize() && bFlat; ++k)
        bFlat = m_eq.GetFilter(k)->IsFlatOrBypassed();
    m_bEqFlat = bFlat;
    return bFlat;
}

// Curve

void CMIC_InData::SetPlotRect(CRect rc)
{
    m_nPlotHeight = rc.Height();
    m_nPlotWidth = rc.Width();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        m_ptCurve[i].x = PLOT_MARGIN_X + FreqToPlotX(g_freqTable[i], m_nPlotWidth);
        m_ptCurve[i].y = m_nPlotHeight / 2;
        m_ptfCurve[i].X = PLOT_MARGIN_X + FreqToPlotXF(g_freqTable[i], m_nPlotWidth);
    }
    m_eq.SetPlotRect(rc);
    UpdateCurve();
}

void CMIC_InData::UpdateCurve()
{
    m_eq.SumResponse();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        m_ptCurve[i].y = m_eq.m_points[i].y;
        m_ptfCurve[i].Y = m_eq.m_pointsF[i].Y;
    }
}

void CMIC_InData::UpdateBandCurve(int i)
{
    if (i < 0 || i >= m_eq.GetSize())
        return;
    m_eq.ElementCurve(i);
    for (int k = 0; k < FREQ_POINTS; ++k) {
        m_ptCurve[k].y = m_eq.m_points[k].y;
        m_ptfCurve[k].Y = m_eq.m_pointsF[k].Y;
    }
}

// Archive: no count or version.

void CMIC_InData::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << GetName();
        ar << m_nLevelStep << m_bOn << m_bPolarity << m_nLevelFlag << m_nGain << m_nDelay << m_nNoiseGate;
        ar << m_nExtraWord;
        ar << m_nExtraByte1 << m_nExtraByte2 << m_bEqFlat;
    } else {
        CString strName;
        ar >> strName;
        StoreName(strName);
        ar >> m_nLevelStep >> m_bOn >> m_bPolarity >> m_nLevelFlag >> m_nGain >> m_nDelay >> m_nNoiseGate;
        ar >> m_nExtraWord;
        ar >> m_nExtraByte1 >> m_nExtraByte2 >> m_bEqFlat;
        m_bMuted = (m_nGain == 0);
    }
    m_eq.Serialize(ar);
}

void CMIC_InData::CopyFrom(const CMIC_InData& src)
{
    std::memcpy(m_szName, src.m_szName, sizeof(m_szName));
    m_nGain = src.m_nGain;
    m_bMuted = src.m_bMuted;
    m_nDelay = src.m_nDelay;
    m_eq.CopyFrom(src.m_eq);
}

// Texts

CString CMIC_InData::GetLevelText() const
{
    CString s;
    if (g_nLanguage == 1) {
        if (m_nLevelStep == 0)
            return CString(" 关 ");
        s.Format(" %d级", m_nLevelStep);
    } else {
        if (m_nLevelStep == 0)
            return CString(" OFF ");
        s.Format(" %dLevel", m_nLevelStep);
    }
    return s;
}

CString CMIC_InData::GetGainText() const
{
    return LevelCodeText(GetGain());
}

CString CMIC_InData::GetOnText() const
{
    return OnSwitchText(m_bOn);
}

CString CMIC_InData::GetNoiseGateText() const
{
    return NoiseGateText(m_nNoiseGate);
}

CString CMIC_InData::GetPolarityText() const
{
    return PolarityText(m_bPolarity);
}

CString CMIC_InData::GetDelayText() const
{
    return InputDelayText(m_nDelay);
}

CString CMIC_InData::GetExtraWordText() const
{
    return ExtraWordText(m_nExtraWord);
}
