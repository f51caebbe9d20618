// The effect block: defaults, the name, the marks, the archive and the texts.

#include "model/Effect_Data.h"

#include "model/AppGlobals.h"
#include "model/ValueTables.h"

// Registers CEffect_Data with the archive machinery as a CEqCurveData subclass with schema 1.
IMPLEMENT_SERIAL(CEffect_Data, CEqCurveData, 1)

CEffect_Data::CEffect_Data()
    : CEqCurveData(RGB(255, 0, 0), g_clrEffectCurve),
      m_strName("Effect"),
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
      m_nModule(0),
      m_bNameDirty(0),
      m_bParam1Dirty(0),
      m_bParam2Dirty(0)
{
    m_eq.BuildEffectBands(EFFECT_BAND_COUNT - 1, EFFECT_GROUP_CROSSOVER, 20000);
}

CEffect_Data::~CEffect_Data() = default;

void CEffect_Data::SetName(const CString& strName)
{
    // The guard covers both the name store and the mark, so they change together.
    CParamWriteGuard guard;
    m_strName = strName;
    MarkPending(m_bNameDirty);
}

void CEffect_Data::ClearPending(int v)
{
    // The marks are set to v rather than zeroed, so ClearPending(1) marks every group pending; the
    // equalizer gets the same v.
    m_bNameDirty = v;
    m_bParam1Dirty = v;
    m_bParam2Dirty = v;
    ClearEqPending(v);
}

// Archive: percent C, group numbers, module, colours and marks are not stored.

void CEffect_Data::Serialize(CArchive& ar)
{
    // One guard spans the whole archive pass, including the equalizer.
    CParamWriteGuard guard;
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strName;
        // PercentB comes before PercentA here and in the load below; the store and load sequences
        // must stay identical, or existing files read into the wrong fields. Fields that are not
        // archived keep their current values on load.
        ar << m_nGroup1Pan << m_nGroup1Delay << m_nGroup1PercentB << m_nGroup1PercentA << m_nGroup1Value;
        ar << m_nGroup2Time << m_nGroup2PercentA << m_nGroup2Value << m_nGroup2PercentB << m_nGroup2Delay;
        ar << m_bEqFlat;
    } else {
        ar >> m_strName;
        ar >> m_nGroup1Pan >> m_nGroup1Delay >> m_nGroup1PercentB >> m_nGroup1PercentA >> m_nGroup1Value;
        ar >> m_nGroup2Time >> m_nGroup2PercentA >> m_nGroup2Value >> m_nGroup2PercentB >> m_nGroup2Delay;
        ar >> m_bEqFlat;
    }
    // The equalizer follows the values in both directions, so it must keep this place in the
    // stream.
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
    // 0..99 means right 100..1, 100 means off, and 101..195 means left 1..95. For example, the
    // default 20 gives "R_80%" and 150 gives "L_50%"; any other value gives an empty string.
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
    // Each step is 2 ms, so the default 84 shows as "168ms".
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
    // The value counts tenths of a second, so the default 18 shows as "1.8s".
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
    // This delay is shown in milliseconds as it is, not doubled like the first group's delay.
    return NumberText("%dms", m_nGroup2Delay);
}
