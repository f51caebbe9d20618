// An input channel: defaults, setters, the whole-EQ operations, the curve,
// the archive and the texts.

#include "model/Music_InData.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/ValueTables.h"
#include "platform/core/Debug.h"

IMPLEMENT_SERIAL(CMusic_InData, CObject, 1)

CMusic_InData::CMusic_InData()
    : m_nPlotHeight(0),
      m_nPlotWidth(0),
      m_nNameGroup(INPUT_GROUP_NAME),
      m_bOn(1),
      m_bPolarity(0),
      m_nGain(600),
      m_bGraphicEq(0),
      m_bMuted(0),
      m_nDelay(0),
      m_nLevelGroup(INPUT_GROUP_LEVEL),
      m_nNoiseGate(40),
      m_nNoiseGateGroup(INPUT_GROUP_NOISE_GATE),
      m_nExtraWord(500),
      m_nExtraByte1(0),
      m_nExtraByte2(0),
      m_nExtraGroup(INPUT_GROUP_EXTRA),
      m_bLevelDirty(0),
      m_bNameDirty(0),
      m_bNoiseGateDirty(0),
      m_bExtraDirty(0),
      m_nChannel(0),
      m_crCurve(0),
      m_clrCurve(MakeARGB(255, 0, 0, 0)),
      m_bEqFlat(0)
{
}

CMusic_InData::~CMusic_InData() = default;

void CMusic_InData::BuildBands(int nBands, int nCrossoverGroup, int nLpfFreq)
{
    m_eq.BuildMusicBands(nBands, nCrossoverGroup, nLpfFreq);
}

// Setters

void CMusic_InData::SetGain(int nCode)
{
    m_nGain = nCode;
    // A level once read as 0 (muted) must not keep the next edit at 0.
    m_bMuted = (nCode == 0);
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMusic_InData::SetOn(int bOn)
{
    m_bOn = bOn;
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMusic_InData::SetPolarity(int bPolarity)
{
    m_bPolarity = bPolarity;
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMusic_InData::SetDelay(int nDelay)
{
    m_nDelay = nDelay;
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMusic_InData::SetGraphicEq(int bMode)
{
    m_bGraphicEq = bMode;
    ApplyGraphicMode(bMode);
    m_bLevelDirty = g_bDeviceConnected.load();
}

void CMusic_InData::SetNoiseGate(int nCode)
{
    m_nNoiseGate = nCode;
    m_bNoiseGateDirty = g_bDeviceConnected.load();
}

void CMusic_InData::SetExtraWord(int nValue)
{
    m_nExtraWord = nValue;
    m_bExtraDirty = g_bDeviceConnected.load();
}

void CMusic_InData::SetExtraByte1(int nValue)
{
    m_nExtraByte1 = nValue;
    m_bExtraDirty = g_bDeviceConnected.load();
}

void CMusic_InData::SetExtraByte2(int nValue)
{
    m_nExtraByte2 = nValue;
    m_bExtraDirty = g_bDeviceConnected.load();
}

void CMusic_InData::SetName(const CString& strName)
{
    m_strName = strName;
    m_bNameDirty = g_bDeviceConnected.load();
}

// Band list access

CFilter* CMusic_InData::GetBand(int i) const
{
    ASSERT(i >= 0 && i < m_eq.GetSize());
    if (i < 0 || i >= m_eq.GetSize())
        return nullptr;
    return m_eq.GetFilter(i);
}

CFilter* CMusic_InData::GetHpf() const
{
    if (m_eq.GetSize() < 2)
        return nullptr;
    return m_eq.GetHpf();
}

CFilter* CMusic_InData::GetLpf() const
{
    if (m_eq.GetSize() < 2)
        return nullptr;
    return m_eq.GetLpf();
}

void CMusic_InData::ApplyGraphicMode(int bMode)
{
    for (int k = 0; k < GetBandCount(); ++k)
        m_eq.GetFilter(k)->SetGraphicMode(bMode);
}

// Pending marks

void CMusic_InData::ClearPending(int v)
{
    m_bLevelDirty = v;
    m_bNameDirty = v;
    m_bNoiseGateDirty = v;
    m_bExtraDirty = v;
    for (int k = 0; k < m_eq.GetSize(); ++k)
        m_eq.GetFilter(k)->AdvanceSentFrequency(v);
}

BOOL CMusic_InData::TakeCrossoverPending()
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

// Whole equaliser: the bands only, the crossovers keep their own state.

void CMusic_InData::SetEqBypass(int bOn)
{
    for (int k = 0; k < GetBandCount(); ++k)
        m_eq.GetFilter(k)->SetEqBypass(bOn);
}

BOOL CMusic_InData::IsEqFlat()
{
    BOOL bFlat = TRUE;
    for (int k = 0; k < GetBandCount() && bFlat; ++k)
        bFlat = m_eq.GetFilter(k)->IsFlatOrBypassed();
    m_bEqFlat = bFlat;
    return bFlat;
}

// Curve

void CMusic_InData::SetPlotRect(CRect rc)
{
    m_nPlotHeight = rc.Height();
    m_nPlotWidth = rc.Width();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        m_ptCurve[i].x = PLOT_MARGIN_X + FreqToPlotX(g_freqTable[i], m_nPlotWidth);
        m_ptCurve[i].y = m_nPlotHeight / 2;
    }
    m_eq.SetPlotRect(rc);
    UpdateCurve();
}

void CMusic_InData::UpdateCurve()
{
    m_eq.SumResponse();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        m_ptCurve[i].y = m_eq.m_points[i].y;
        m_ptfCurve[i].Y = m_eq.m_pointsF[i].Y;
        m_ptfCurve[i].X = PLOT_MARGIN_X + FreqToPlotXF(g_freqTable[i], m_nPlotWidth);
    }
}

void CMusic_InData::UpdateBandCurve(int i)
{
    if (i < 0 || i >= m_eq.GetSize())
        return;
    m_eq.ElementCurve(i);
    for (int k = 0; k < FREQ_POINTS; ++k)
        m_ptCurve[k].y = m_eq.m_points[k].y;
}

// Archive: no count or version; the graphic-EQ mode, group numbers, marks,
// colours and channel are not stored.

void CMusic_InData::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strName;
        ar << m_bOn << m_bPolarity << m_nGain << m_nDelay << m_nNoiseGate;
        ar << m_nExtraWord << m_nExtraByte1 << m_nExtraByte2;
    } else {
        ar >> m_strName;
        ar >> m_bOn >> m_bPolarity >> m_nGain >> m_nDelay >> m_nNoiseGate;
        ar >> m_nExtraWord >> m_nExtraByte1 >> m_nExtraByte2;
        m_bMuted = (m_nGain == 0);
    }
    m_eq.Serialize(ar);
}

void CMusic_InData::CopyFrom(const CMusic_InData& src)
{
    m_strName = src.m_strName;
    m_nGain = src.m_nGain;
    m_bMuted = src.m_bMuted;
    m_nExtraWord = src.m_nExtraWord;
    m_nExtraByte1 = src.m_nExtraByte1;
    m_nExtraByte2 = src.m_nExtraByte2;
    m_bOn = src.m_bOn;
    m_bPolarity = src.m_bPolarity;
    m_nDelay = src.m_nDelay;
    m_eq.CopyFrom(src.m_eq);
}

// Texts

CString CMusic_InData::GetGainText() const
{
    return LevelCodeText(GetGain());
}

CString CMusic_InData::GetOnText() const
{
    return OnSwitchText(m_bOn);
}

CString CMusic_InData::GetNoiseGateText() const
{
    return NoiseGateText(m_nNoiseGate);
}

CString CMusic_InData::GetPolarityText() const
{
    return PolarityText(m_bPolarity);
}

CString CMusic_InData::GetDelayText() const
{
    return InputDelayText(m_nDelay);
}

CString CMusic_InData::GetExtraWordText() const
{
    return ExtraWordText(m_nExtraWord);
}

CString LevelCodeText(int nCode)
{
    CString s;
    s.Format("%0.1fdB", nCode * 0.1 - 60.0);
    return s;
}

CString OnSwitchText(int bOn)
{
    return CString(bOn ? "On" : "OFF");
}

CString NoiseGateText(int nCode)
{
    if (nCode == 0)
        return CString("OFF");
    CString s;
    s.Format("%0.1fdBu", static_cast<double>(nCode - 120));
    return s;
}

CString PolarityText(int bInverted)
{
    if (g_nLanguage == 1)
        return CString(bInverted ? "反相" : "正相");
    return CString(bInverted ? "Pol-" : "Pol+");
}

CString InputDelayText(int nCode)
{
    CString s;
    s.Format("%0.1fms", nCode < 100 ? nCode * 0.1 : static_cast<double>(nCode - 90));
    return s;
}

CString ExtraWordText(int nValue)
{
    CString s;
    s.Format("%0.1f", nValue * 0.1 - 30.0);
    return s;
}
