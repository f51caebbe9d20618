// The effect block: defaults, setters, the whole-EQ operations, the curve,
// the archive and the texts.

#include "model/Effect_Data.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/ValueTables.h"
#include "platform/core/Debug.h"

IMPLEMENT_SERIAL(CEffect_Data, CObject, 1)

CEffect_Data::CEffect_Data()
    : m_strName("Effect"),
      m_nNameGroup(EFFECT_GROUP_NAME),
      m_nGroup1Pan(20),
      m_nGroup1Delay(84),
      m_nGroup1PercentA(68),
      m_nGroup1Value(0),
      m_nGroup1PercentB(50),
      m_nParam1Group(EFFECT_GROUP_PARAM1),
      m_nGroup2PercentC(50),
      m_nGroup2Time(18),
      m_nGroup2PercentA(50),
      m_nGroup2Value(0),
      m_nGroup2PercentB(40),
      m_nGroup2Delay(0),
      m_nParam2Group(EFFECT_GROUP_PARAM2),
      m_nPlotHeight(0),
      m_nPlotWidth(0),
      m_nModule(0),
      m_crCurve(RGB(255, 0, 0)),
      m_clrCurve(g_clrEffectCurve),
      m_bEqFlat(0),
      m_bNameDirty(0),
      m_bParam1Dirty(0),
      m_bParam2Dirty(0)
{
    m_eq.BuildEffectBands(EFFECT_BAND_COUNT - 1, EFFECT_GROUP_CROSSOVER, 20000);
}

CEffect_Data::~CEffect_Data() = default;

// Setters

void CEffect_Data::SetGroup1Pan(int v)
{
    m_nGroup1Pan = v;
    m_bParam1Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup1Delay(int v)
{
    m_nGroup1Delay = v;
    m_bParam1Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup1PercentB(int v)
{
    m_nGroup1PercentB = v;
    m_bParam1Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup1PercentA(int v)
{
    m_nGroup1PercentA = v;
    m_bParam1Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup1Value(int v)
{
    m_nGroup1Value = v;
    m_bParam1Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup2Time(int v)
{
    m_nGroup2Time = v;
    m_bParam2Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup2PercentA(int v)
{
    m_nGroup2PercentA = v;
    m_bParam2Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup2Value(int v)
{
    m_nGroup2Value = v;
    m_bParam2Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup2PercentB(int v)
{
    m_nGroup2PercentB = v;
    m_bParam2Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup2PercentC(int v)
{
    m_nGroup2PercentC = v;
    m_bParam2Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetGroup2Delay(int v)
{
    m_nGroup2Delay = v;
    m_bParam2Dirty = g_bDeviceConnected.load();
}

void CEffect_Data::SetName(const CString& strName)
{
    m_strName = strName;
    m_bNameDirty = g_bDeviceConnected.load();
}

// Band list access

CFilter* CEffect_Data::GetBand(int i) const
{
    ASSERT(i >= 0 && i < m_eq.GetSize());
    if (i < 0 || i >= m_eq.GetSize())
        return nullptr;
    return m_eq.GetFilter(i);
}

CFilter* CEffect_Data::GetHpf() const
{
    return m_eq.GetSize() < 2 ? nullptr : m_eq.GetHpf();
}

CFilter* CEffect_Data::GetLpf() const
{
    return m_eq.GetSize() < 2 ? nullptr : m_eq.GetLpf();
}

void CEffect_Data::ClearPending(int v)
{
    m_bNameDirty = v;
    m_bParam1Dirty = v;
    m_bParam2Dirty = v;
    for (int k = 0; k < m_eq.GetSize(); ++k)
        m_eq.GetFilter(k)->AdvanceSentFrequency(v);
}

BOOL CEffect_Data::TakeCrossoverPending()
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

void CEffect_Data::SetEqBypass(int bOn)
{
    for (int k = 0; k < m_eq.GetSize(); ++k)
        m_eq.GetFilter(k)->SetEqBypass(bOn);
}

BOOL CEffect_Data::IsEqFlat()
{
    BOOL bFlat = TRUE;
    for (int k = 0; k < m_eq.GetSize() && bFlat; ++k)
        bFlat = m_eq.GetFilter(k)->IsFlatOrBypassed();
    m_bEqFlat = bFlat;
    return bFlat;
}

// Curve

void CEffect_Data::SetPlotRect(CRect rc)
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

void CEffect_Data::UpdateCurve()
{
    m_eq.SumResponse();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        m_ptCurve[i].y = m_eq.m_points[i].y;
        m_ptfCurve[i].Y = m_eq.m_pointsF[i].Y;
    }
}

// Archive: percent C, group numbers, module, colours and marks are not stored.

void CEffect_Data::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strName;
        ar << m_nGroup1Pan << m_nGroup1Delay << m_nGroup1PercentB << m_nGroup1PercentA << m_nGroup1Value;
        ar << m_nGroup2Time << m_nGroup2PercentA << m_nGroup2Value << m_nGroup2PercentB << m_nGroup2Delay;
        ar << m_bEqFlat;
    } else {
        ar >> m_strName;
        ar >> m_nGroup1Pan >> m_nGroup1Delay >> m_nGroup1PercentB >> m_nGroup1PercentA >> m_nGroup1Value;
        ar >> m_nGroup2Time >> m_nGroup2PercentA >> m_nGroup2Value >> m_nGroup2PercentB >> m_nGroup2Delay;
        ar >> m_bEqFlat;
    }
    m_eq.Serialize(ar);
}

// Texts

namespace {

CString NumberText(const char* pszFormat, int v)
{
    CString s;
    s.Format(pszFormat, v);
    return s;
}

}  // namespace

CString CEffect_Data::GetGroup1PanText() const
{
    if (m_nGroup1Pan >= 0 && m_nGroup1Pan < 100)
        return NumberText("R_%d%%", 100 - m_nGroup1Pan);
    if (m_nGroup1Pan == 100)
        return CString("OFF");
    if (m_nGroup1Pan > 100 && m_nGroup1Pan <= 195)
        return NumberText("L_%d%%", m_nGroup1Pan - 100);
    return CString();
}

CString CEffect_Data::GetGroup1DelayText() const
{
    return NumberText("%dms", m_nGroup1Delay * 2);
}

CString CEffect_Data::GetGroup1PercentAText() const
{
    return NumberText("%d%%", m_nGroup1PercentA);
}

CString CEffect_Data::GetGroup1ValueText() const
{
    return NumberText("%d", m_nGroup1Value);
}

CString CEffect_Data::GetGroup1PercentBText() const
{
    return NumberText("%d%%", m_nGroup1PercentB);
}

CString CEffect_Data::GetGroup2TimeText() const
{
    CString s;
    s.Format("%0.1fs", m_nGroup2Time * 0.1);
    return s;
}

CString CEffect_Data::GetGroup2PercentAText() const
{
    return NumberText("%d%%", m_nGroup2PercentA);
}

CString CEffect_Data::GetGroup2ValueText() const
{
    return NumberText("%d", m_nGroup2Value);
}

CString CEffect_Data::GetGroup2PercentBText() const
{
    return NumberText("%d%%", m_nGroup2PercentB);
}

CString CEffect_Data::GetGroup2PercentCText() const
{
    return NumberText("%d%%", m_nGroup2PercentC);
}

CString CEffect_Data::GetGroup2DelayText() const
{
    return NumberText("%dms", m_nGroup2Delay);
}
