// An input channel: defaults, its own setters, the curve, the archive and
// the copy.

#include "model/Music_InData.h"

#include "model/ValueTables.h"

// Registers CMusic_InData as archivable under CInputData with schema 1, pairing the DECLARE_SERIAL
// in the header.
IMPLEMENT_SERIAL(CMusic_InData, CInputData, 1)

CMusic_InData::CMusic_InData()
    : CInputData(600, INPUT_GROUP_LEVEL, INPUT_GROUP_NOISE_GATE, INPUT_GROUP_EXTRA),
      m_nNameGroup(INPUT_GROUP_NAME),
      m_bGraphicEq(0),
      m_nExtraWord(500),
      m_nChannel(0)
{
}

CMusic_InData::~CMusic_InData() = default;

void CMusic_InData::BuildBands(int nBands, int nCrossoverGroup, int nLpfFreq)
{
    // Passes its arguments straight to the band list's music builder.
    m_eq.BuildMusicBands(nBands, nCrossoverGroup, nLpfFreq);
}

void CMusic_InData::SetGraphicEq(int bMode)
{
    CParamWriteGuard guard;
    m_bGraphicEq = bMode;
    // Each band filter takes the mode. The level group is marked because PushLevelGroup writes the
    // graphic byte.
    ApplyGraphicMode(bMode);
    MarkPending(m_bLevelDirty);
}

void CMusic_InData::SetName(const CString& strName)
{
    CParamWriteGuard guard;
    // The name is stored as given, with no cut here.
    m_strName = strName;
    MarkPending(m_bNameDirty);
}

void CMusic_InData::ApplyGraphicMode(int bMode)
{
    // Stops before the last two elements of the band list, because GetBandCount is the size minus
    // 2, so they never take the mode.
    for (int k = 0; k < GetBandCount(); ++k)
        m_eq.GetFilter(k)->SetGraphicMode(bMode);
}

// Curve

void CMusic_InData::UpdateCurve()
{
    // After the base update, each floating x is set again from the current plot width plus
    // PLOT_MARGIN_X.
    CEqCurveData::UpdateCurve();
    for (int i = 0; i < FREQ_POINTS; ++i)
        m_ptfCurve[i].X = PLOT_MARGIN_X + FreqPointToPlotXF(i, m_nPlotWidth);
}

void CMusic_InData::UpdateBandCurve(int i)
{
    // An index outside the band list is ignored.
    if (i < 0 || i >= m_eq.GetSize())
        return;
    m_eq.ElementCurve(i);
    // Only the integer curve's y values are copied here, and the floating curve is left as it was.
    for (int k = 0; k < FREQ_POINTS; ++k)
        m_ptCurve[k].y = m_eq.m_points[k].y;
}

// Archive: no count or version; the graphic-EQ mode, group numbers, marks,
// colours and channel are not stored.

void CMusic_InData::Serialize(CArchive& ar)
{
    // The guard is taken only on load, since storing writes no field.
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strName;
        // The loading branch reads these fields in this exact order, with no count or version. Any
        // change must be made on both sides.
        ar << m_bOn << m_bPolarity << m_nGain << m_nDelay << m_nNoiseGate;
        ar << m_nExtraWord << m_nExtraByte1 << m_nExtraByte2;
    } else {
        CParamWriteGuard guard;
        ar >> m_strName;
        ar >> m_bOn >> m_bPolarity >> m_nGain >> m_nDelay >> m_nNoiseGate;
        ar >> m_nExtraWord >> m_nExtraByte1 >> m_nExtraByte2;
        // The mute is not archived. A loaded gain of 0 reads back as muted.
        m_bMuted = (m_nGain == 0);
    }
    m_eq.Serialize(ar);
}

void CMusic_InData::CopyFrom(const CMusic_InData& src)
{
    {
        // The guard's scope covers only the scalar copies and ends before the EQ copy. The
        // graphic-EQ mode is not copied.
        CParamWriteGuard guard;
        m_strName = src.m_strName;
        m_nGain = src.m_nGain;
        m_bMuted = src.m_bMuted;
        m_nExtraWord = src.m_nExtraWord;
        m_nExtraByte1 = src.m_nExtraByte1;
        m_nExtraByte2 = src.m_nExtraByte2;
        m_bOn = src.m_bOn;
        m_bPolarity = src.m_bPolarity;
        m_nDelay = src.m_nDelay;
    }
    m_eq.CopyFrom(src.m_eq);
}
