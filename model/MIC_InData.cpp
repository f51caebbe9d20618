// The microphone input: defaults, its own setters, the name, the curve of
// one element, the archive and the texts.

#include "model/MIC_InData.h"

#include "model/AppGlobals.h"
#include "platform/core/CodePage.h"

#include <cstring>

// Registers CMIC_InData as archivable under CInputData with schema 1, pairing the DECLARE_SERIAL
// in the header.
IMPLEMENT_SERIAL(CMIC_InData, CInputData, 1)

CMIC_InData::CMIC_InData()
    : CInputData(400, MIC_GROUP_LEVEL, MIC_GROUP_NOISE_GATE, MIC_GROUP_EXTRA),
      m_szName{},
      m_nNameGroup(MIC_GROUP_NAME),
      m_nLevelStep(0),
      m_nLevelFlag(1),
      m_nExtraWord(500),
      m_nChannel(0)
{
}

CMIC_InData::~CMIC_InData() = default;

void CMIC_InData::BuildBands(int nBands, int nCrossoverGroup, int nLpfFreq)
{
    // Passes its arguments straight to the band list's microphone builder.
    m_eq.BuildMicBands(nBands, nCrossoverGroup, nLpfFreq);
}

// Name: the field holds 8 code-page bytes and needs no terminator when full.

void CMIC_InData::StoreName(const CString& strName)
{
    // Callers such as Serialize and SetName also hold their own guard around this call.
    CParamWriteGuard guard;
    const std::string bytes = CutToCodePageBytes(strName, CHANNEL_NAME_LEN);
    // The field is cleared first so that a shorter name leaves no bytes of the old one. For
    // example, "XY" after an 8-byte name gives X, Y and six NULs.
    std::memset(m_szName, 0, sizeof(m_szName));
    // At most CHANNEL_NAME_LEN bytes arrive, so a full-length name fills the field with no NUL.
    std::memcpy(m_szName, bytes.data(), bytes.size());
}

void CMIC_InData::SetName(const CString& strName)
{
    StoreName(strName);
    // The name is stored first and its group is marked afterwards.
    MarkPending(m_bNameDirty);
}

CString CMIC_InData::GetName() const
{
    // Reads at most CHANNEL_NAME_LEN bytes, so a full field without a terminator still reads
    // correctly.
    return CodePageFieldToString(m_szName, CHANNEL_NAME_LEN);
}

// Curve

void CMIC_InData::UpdateBandCurve(int i)
{
    // An index outside the band list is ignored and changes neither curve.
    if (i < 0 || i >= m_eq.GetSize())
        return;
    // Only the y values are copied, so the x positions of both curves stay as they were.
    m_eq.ElementCurve(i);
    for (int k = 0; k < FREQ_POINTS; ++k) {
        m_ptCurve[k].y = m_eq.m_points[k].y;
        m_ptfCurve[k].Y = m_eq.m_pointsF[k].Y;
    }
}

// Archive: no count or version.

void CMIC_InData::Serialize(CArchive& ar)
{
    CParamWriteGuard guard;
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << GetName();
        // The loading branch reads these fields in this exact order, with no count or version. Any
        // change must be made on both sides.
        ar << m_nLevelStep << m_bOn << m_bPolarity << m_nLevelFlag << m_nGain << m_nDelay << m_nNoiseGate;
        ar << m_nExtraWord;
        ar << m_nExtraByte1 << m_nExtraByte2 << m_bEqFlat;
    } else {
        CString strName;
        ar >> strName;
        // Goes through StoreName rather than SetName, so the loaded name is cut to the field but
        // no group is marked.
        StoreName(strName);
        ar >> m_nLevelStep >> m_bOn >> m_bPolarity >> m_nLevelFlag >> m_nGain >> m_nDelay >> m_nNoiseGate;
        ar >> m_nExtraWord;
        ar >> m_nExtraByte1 >> m_nExtraByte2 >> m_bEqFlat;
        // The mute is not archived. A loaded gain of 0 reads back as muted, and any other gain as
        // not muted.
        m_bMuted = (m_nGain == 0);
    }
    // The EQ always follows the scalar fields, both when storing and when loading.
    m_eq.Serialize(ar);
}

void CMIC_InData::CopyFrom(const CMIC_InData& src)
{
    CParamWriteGuard guard;
    // Copies the name, gain, mute, delay and bands only. The level step, on switch, polarity and
    // group-12 values keep their own values.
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
    // Language 1 takes the texts of the first branch; any other language takes the English ones. A
    // step of 0 gives " OFF ", and a step of 3 gives " 3Level".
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
