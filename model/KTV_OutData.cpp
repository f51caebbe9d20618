/*
 * Holds one output channel's settings: level, on, polarity, delay, graphic-EQ mode, speaker type,
 * mixes, limiter and input shares, plus its EQ list (whose last two elements are the high-pass and
 * low-pass filters), its plot curve and its archive. Setters take CParamWriteGuard, store the
 * value and set a pending mark; the scan in SendNextChange later clears that mark when it sends
 * the matching group. Several setters also copy their group to each other output whose
 * g_outputLinkKey matches, reaching it through g_pLinkedOutput. The receiving ApplyLinked methods
 * store and mark without copying further, so a change does not bounce back. SetPlotRect must come
 * before the curve methods, which scale by the stored plot size.
 */
#include "model/KTV_OutData.h"

#include "model/AppGlobals.h"
#include "model/EqCurveData.h"
#include "model/SpeakerTypes.h"
#include "model/ValueTables.h"
#include "platform/core/Debug.h"

#include <algorithm>

IMPLEMENT_SERIAL(CKTV_OutData, CObject, 1)

CKTV_OutData* g_pLinkedOutput[NUM_OUTPUTS] = {};

namespace {
// High-pass range mode for tweeter speaker types.
constexpr int HPF_RANGE_TWEETER = 11;
// High-pass range mode for every other speaker type.
constexpr int HPF_RANGE_DEFAULT = 12;
}

// The gain starts at 600, so the output starts unmuted. Both input-share off flags start set until
// SetChannel switches one of them on.
CKTV_OutData::CKTV_OutData()
    : m_nLevelY(0),
      m_nPlotHeight(0),
      m_nPlotWidth(0),
      m_bPolarity(0),
      m_bOn(1),
      m_nGain(600),
      m_bMuted(0),
      m_nDelay(0),
      m_bGraphicEq(0),
      m_nSpeakerType(0),
      m_nLimitThreshold(420),
      m_nLimitAttack(56),
      m_nLimitRelease(100),
      m_nCompThreshold(0),
      m_mixExt{{0, 0, 0, 0}, {56, 100}},
      m_nInputLeft(50),
      m_nInputRight(50),
      m_nInputShare3(80),
      m_nBalance(50),
      m_bInputLeftOff(1),
      m_bInputRightOff(1),
      m_bInputShare3Off(0),
      m_bNameDirty(0),
      m_bInputShareDirty(0),
      m_bLevelDirty(0),
      m_bLimiterDirty(0),
      m_bMixExtDirty(0),
      m_bMixDirty(0),
      m_nChannel(0),
      m_crCurve(0),
      m_clrCurve(0),
      m_bEqFlat(0)
{
    // Every mix source starts at 100.
    std::fill(std::begin(m_nMix), std::end(m_nMix), BYTE(100));
}

CKTV_OutData::~CKTV_OutData() = default;

void CKTV_OutData::BuildBands(int count, int crossGroup, int hpfRangeMode, int hpfFreq, int lpfFreq)
{
    // The count is the last band's index, not the number of bands.
    m_eq.BuildOutputBands(count, crossGroup, hpfRangeMode, hpfFreq, lpfFreq);
}

void CKTV_OutData::SetName(const CString& strName)
{
    CParamWriteGuard guard;
    m_strName = strName;
    // This marks the name pending, which is why the output array's constructor clears the mark
    // afterwards.
    MarkPending(m_bNameDirty);
}

void CKTV_OutData::SetChannel(BYTE n)
{
    CParamWriteGuard guard;
    ASSERT(n < NUM_OUTPUTS);
    m_nChannel = n;
    // Outputs 0, 2 and 4 take the left input and 1, 3 and 5 the right, each at share 1. Outputs 6
    // and 7 keep both inputs off.
    if (n == 0 || n == 2 || n == 4) {
        m_bInputLeftOff = 0;
        m_nInputLeft = 1;
    } else if (n == 1 || n == 3 || n == 5) {
        m_bInputRightOff = 0;
        m_nInputRight = 1;
    }
}

void CKTV_OutData::SetPlotRect(CRect rc)
{
    m_nPlotHeight = rc.Height();
    m_nPlotWidth = rc.Width();
    // Each x comes from the frequency-point mapping plus the margin; y starts on the vertical
    // middle until UpdateCurve replaces the float curve.
    for (int i = 0; i < FREQ_POINTS; ++i) {
        m_ptCurve[i].y = m_nPlotHeight / 2;
        m_ptCurve[i].x = FreqPointToPlotX(i, m_nPlotWidth) + PLOT_MARGIN_X;
        m_ptfCurve[i].X = FreqPointToPlotXF(i, m_nPlotWidth) + static_cast<float>(PLOT_MARGIN_X);
    }
    m_eq.SetPlotRect(rc);
    UpdateCurve();
}

// Level, mute, polarity, delay, graphic mode (group 31)

void CKTV_OutData::StoreGain(short code)
{
    // A gain code of 0 means muted. There is no guard or mark here; callers add both.
    m_nGain = code;
    m_bMuted = (code == 0);
}

void CKTV_OutData::ApplyGraphicMode(BYTE bGraphic)
{
    m_bGraphicEq = bGraphic;
    // Only the EQ bands change, never the last two filters. For example, with OUTPUT_BAND_COUNT +
    // 2 elements, nBands is OUTPUT_BAND_COUNT; a list of fewer than two elements gives nBands <=
    // 0, and nothing is set.
    const int nBands = std::min<int>(OUTPUT_BAND_COUNT, GetBandCount() - 2);
    for (int i = 0; i < nBands; ++i)
        m_eq.GetFilter(i)->SetGraphicMode(bGraphic);
}

void CKTV_OutData::SetGain(short code)
{
    CParamWriteGuard guard;
    // The value is stored, then copied to linked outputs, then this output is marked.
    StoreGain(code);
    CopyLevelToLinked();
    MarkPending(m_bLevelDirty);
}

void CKTV_OutData::SetDelay(short samples)
{
    StoreMarked(m_nDelay, samples, m_bLevelDirty);
}

void CKTV_OutData::SetOn(BYTE bOn)
{
    StoreMarked(m_bOn, bOn, m_bLevelDirty);
}

void CKTV_OutData::SetPolarity(BYTE bPolarity)
{
    CParamWriteGuard guard;
    m_bPolarity = bPolarity;
    // The whole level group goes to linked outputs, but ApplyLinkedLevel takes only gain and
    // graphic mode from it.
    CopyLevelToLinked();
    MarkPending(m_bLevelDirty);
}

void CKTV_OutData::SetGraphicEq(BYTE bGraphic)
{
    CParamWriteGuard guard;
    ApplyGraphicMode(bGraphic);
    CopyLevelToLinked();
    MarkPending(m_bLevelDirty);
}

void CKTV_OutData::SetSpeakerType(BYTE type)
{
    CParamWriteGuard guard;
    m_nSpeakerType = type;
    CFilter* pHpf = GetHpf();
    if (pHpf == nullptr)
        return;
    // The range mode is reset to the default first, so switching from a tweeter type back to
    // another type clears the tweeter mode. No pending mark is set.
    pHpf->SetRangeMode(HPF_RANGE_DEFAULT);
    if (IsTweeterType(type))
        pHpf->SetRangeMode(HPF_RANGE_TWEETER);
}

// Mix and group 34

BYTE CKTV_OutData::GetMix(int nSource) const
{
    ASSERT(nSource >= 0 && nSource < OUTPUT_MIX_SOURCES);
    // A source outside the range reads as 0.
    if (nSource < 0 || nSource >= OUTPUT_MIX_SOURCES)
        return 0;
    return m_nMix[nSource];
}

void CKTV_OutData::SetMixLevel(int nSource, BYTE v)
{
    CParamWriteGuard guard;
    // An unchanged value returns before the mark, so the scan sends nothing.
    if (m_nMix[nSource] == v)
        return;
    m_nMix[nSource] = v;
    MarkPending(m_bMixDirty);
}

void CKTV_OutData::SetMixExtLevel(int nSource, BYTE v)
{
    CParamWriteGuard guard;
    // k is the offset from the first optical source; for example, MIX_OPTICAL_L + 1 gives k = 1.
    // The value is written in three places: the mix array, the mixExt bytes and the live image.
    const int k = nSource - MIX_OPTICAL_L;
    m_nMix[nSource] = v;
    m_mixExt.byMix[k] = v;
    // The dynamics page reads these bytes back from the live image at once.
    LiveBlock()[offsetof(OutputBlock, mixExt) + k] = v;
    MarkPending(m_bMixExtDirty);
}

void CKTV_OutData::SetMixExtWord(int nWord, short v)
{
    CParamWriteGuard guard;
    m_mixExt.nWord[nWord] = v;
    // Only the two words go to linked outputs; the mixExt bytes stay per output.
    CopyMixExtToLinked();
    MarkPending(m_bMixExtDirty);
}

void CKTV_OutData::SetCompThreshold(short v)
{
    m_nCompThreshold = v;
    // No pending mark is set, either here or on the linked outputs.
    ForEachLinked([v](CKTV_OutData& other) { other.m_nCompThreshold = v; });
}

// Limiter (group 35)

void CKTV_OutData::SetLimiterValue(short& field, short v)
{
    CParamWriteGuard guard;
    // field is one of this output's limiter members. An equal value skips both the link copy and
    // the mark. Otherwise all three limiter values go to the linked outputs.
    if (field == v)
        return;
    field = v;
    CopyLimiterToLinked();
    MarkPending(m_bLimiterDirty);
}

// Input shares

void CKTV_OutData::SetInputLeftOff(int bOff)
{
    CParamWriteGuard guard;
    m_bInputLeftOff = bOff;
    // The share follows the flag: off gives share 0, on gives share 1.
    m_nInputLeft = !bOff;
    CopyInputOffToLinked();
    MarkPending(m_bInputShareDirty);
}

void CKTV_OutData::SetInputRightOff(int bOff)
{
    CParamWriteGuard guard;
    m_bInputRightOff = bOff;
    m_nInputRight = !bOff;
    CopyInputOffToLinked();
    MarkPending(m_bInputShareDirty);
}

void CKTV_OutData::SetInputShares(const BYTE* pShares)
{
    CParamWriteGuard guard;
    m_nInputLeft = pShares[0];
    m_nInputRight = pShares[1];
    m_nInputShare3 = pShares[2];
    // The fourth share byte has no field of its own but the balance.
    m_nBalance = pShares[3];
    // The off flags are derived from zero shares. No mark is set and nothing is copied to linked
    // outputs.
    m_bInputLeftOff = (pShares[0] == 0);
    m_bInputRightOff = (pShares[1] == 0);
    m_bInputShare3Off = (pShares[2] == 0);
}

void CKTV_OutData::SetEqBypass(int bBypass)
{
    // Bypass applies to every element, high-pass and low-pass filters included.
    for (int i = 0; i < GetBandCount(); ++i)
        m_eq.GetFilter(i)->SetEqBypass(bBypass);
}

void CKTV_OutData::SetSpeakerTypeAndCrossover(BYTE type, const CrossoverRecord& rec)
{
    {
        // The guard covers only the speaker type, and the range mode is left as it is, unlike in
        // SetSpeakerType.
        CParamWriteGuard guard;
        m_nSpeakerType = type;
    }
    CFilter* pHpf = GetHpf();
    CFilter* pLpf = GetLpf();
    if (pHpf == nullptr || pLpf == nullptr)
        return;
    pHpf->SetFrequency(rec.nHpfFreq, TRUE);
    pHpf->SetFamily(rec.byHpfFamily, TRUE);
    pHpf->SetSlope(rec.byHpfSlope, TRUE);
    pLpf->SetFrequency(rec.nLpfFreq, TRUE);
    pLpf->SetFamily(rec.byLpfFamily, TRUE);
    pLpf->SetSlope(rec.byLpfSlope, TRUE);
}

// Band list access

CFilter* CKTV_OutData::GetBand(int i) const
{
    ASSERT(i >= 0 && i < GetBandCount());
    // The scan asks for bands up to OUTPUT_BAND_COUNT - 1 and skips nullptr, so an index past the
    // list is harmless there.
    if (i < 0 || i >= GetBandCount())
        return nullptr;
    return m_eq.GetFilter(i);
}

int CKTV_OutData::GetHpfIndex() const
{
    // With 12 elements, the high-pass filter is index 10 and the low-pass filter index 11. GetHpf
    // and GetLpf check for at least two elements first, so this index is never negative when they
    // call it.
    const int i = GetBandCount() - 2;
    ASSERT(i >= 0 && m_eq.GetFilter(i)->GetType() == FILTER_HIGH_PASS);
    return i;
}

int CKTV_OutData::GetLpfIndex() const
{
    const int i = GetBandCount() - 1;
    ASSERT(i >= 0 && m_eq.GetFilter(i)->GetType() == FILTER_LOW_PASS);
    return i;
}

CFilter* CKTV_OutData::GetHpf() const
{
    return GetBandCount() >= 2 ? m_eq.GetFilter(GetHpfIndex()) : nullptr;
}

CFilter* CKTV_OutData::GetLpf() const
{
    return GetBandCount() >= 2 ? m_eq.GetFilter(GetLpfIndex()) : nullptr;
}

// Pending marks

int CKTV_OutData::TakeCrossoverDirty()
{
    int bAny = 0;
    // Both filters are checked, not just the first dirty one, so a single crossover frame covers
    // both. Each dirty filter gets the same AdvanceSentFrequency(0) step the band scan uses.
    for (CFilter* pFilter : {GetHpf(), GetLpf()}) {
        if (pFilter != nullptr && pFilter->GetDirty()) {
            bAny = 1;
            pFilter->AdvanceSentFrequency(0);
        }
    }
    return bAny;
}

void CKTV_OutData::SetAllDirty(int flag)
{
    CParamWriteGuard guard;
    // The name mark is left alone, as the output array's constructor relies on.
    m_bInputShareDirty = flag;
    m_bLevelDirty = flag;
    m_bLimiterDirty = flag;
    m_bMixExtDirty = flag;
    m_bMixDirty = flag;
    for (int i = 0; i < GetBandCount(); ++i)
        m_eq.GetFilter(i)->AdvanceSentFrequency(flag);
}

// Link copies

template <class Fn>
void CKTV_OutData::ForEachLinked(Fn fn) const
{
    // A channel past the outputs, or key 0, counts as unlinked.
    if (m_nChannel >= NUM_OUTPUTS)
        return;
    const int nKey = g_outputLinkKey[m_nChannel];
    if (nKey == 0)
        return;
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        if (i == m_nChannel || g_outputLinkKey[i] != nKey)
            continue;
        // Entries can be nullptr once the parameter set has been destroyed, and the pointer check
        // stops a call back into this output.
        CKTV_OutData* pOther = g_pLinkedOutput[i];
        if (pOther != nullptr && pOther != this)
            fn(*pOther);
    }
}

void CKTV_OutData::CopyLevelToLinked()
{
    ForEachLinked([this](CKTV_OutData& other) {
        other.ApplyLinkedLevel(m_bOn, m_bPolarity, m_nGain, m_nDelay, m_bGraphicEq, m_nSpeakerType);
    });
}

void CKTV_OutData::CopyMixExtToLinked()
{
    ForEachLinked([this](CKTV_OutData& other) {
        other.ApplyLinkedMixExt(m_mixExt.nWord[0], m_mixExt.nWord[1]);
    });
}

void CKTV_OutData::CopyLimiterToLinked()
{
    ForEachLinked([this](CKTV_OutData& other) {
        other.ApplyLinkedLimiter(m_nLimitThreshold, m_nLimitAttack, m_nLimitRelease);
    });
}

void CKTV_OutData::CopyInputOffToLinked()
{
    ForEachLinked([this](CKTV_OutData& other) {
        other.ApplyLinkedInputOff(m_bInputLeftOff, m_bInputRightOff, m_bInputShare3Off);
    });
}

void CKTV_OutData::CopyInputSharesToLinked()
{
    ForEachLinked([this](CKTV_OutData& other) {
        other.ApplyLinkedInputShares(m_nInputLeft, m_nInputRight, m_nInputShare3);
    });
}

// Only gain and graphic mode are taken. On, polarity, delay and speaker type are ignored. The
// graphic mode is reapplied only when it differs.
void CKTV_OutData::ApplyLinkedLevel(BYTE, BYTE, short nGain, short, BYTE bGraphic, BYTE)
{
    CParamWriteGuard guard;
    StoreGain(nGain);
    if (bGraphic != m_bGraphicEq)
        ApplyGraphicMode(bGraphic);
    MarkPending(m_bLevelDirty);
}

void CKTV_OutData::ApplyLinkedMixExt(short nAttack, short nRelease)
{
    CParamWriteGuard guard;
    // Word 0 is taken as attack and word 1 as release.
    m_mixExt.nWord[0] = nAttack;
    m_mixExt.nWord[1] = nRelease;
    MarkPending(m_bMixExtDirty);
}

void CKTV_OutData::ApplyLinkedLimiter(short nThreshold, short nAttack, short nRelease)
{
    CParamWriteGuard guard;
    m_nLimitThreshold = nThreshold;
    m_nLimitAttack = nAttack;
    m_nLimitRelease = nRelease;
    MarkPending(m_bLimiterDirty);
}

void CKTV_OutData::ApplyLinkedInputShares(BYTE nLeft, BYTE nRight, BYTE nShare3)
{
    CParamWriteGuard guard;
    m_nInputLeft = nLeft;
    m_nInputRight = nRight;
    m_nInputShare3 = nShare3;
    MarkPending(m_bInputShareDirty);
}

// Copies between outputs

void CKTV_OutData::CopyEqAndDynamics(const CKTV_OutData& source)
{
    // Nothing is marked pending, and name, channel, polarity, on, delay and input shares stay as
    // they are.
    m_eq.CopyFrom(source.m_eq);
    {
        CParamWriteGuard guard;
        m_nGain = source.m_nGain;
        m_bMuted = source.m_bMuted;
        ApplyGraphicMode(source.m_bGraphicEq);
        m_mixExt = source.m_mixExt;
        m_nLimitThreshold = source.m_nLimitThreshold;
        m_nLimitAttack = source.m_nLimitAttack;
        m_nLimitRelease = source.m_nLimitRelease;
        m_nCompThreshold = source.m_nCompThreshold;
    }
    UpdateCurve();
}

void CKTV_OutData::CopyFrom(const CKTV_OutData& source)
{
    // Compared with CopyEqAndDynamics, this adds polarity, on, speaker type and the mix array.
    CopyEqAndDynamics(source);
    CParamWriteGuard guard;
    m_bPolarity = source.m_bPolarity;
    m_bOn = source.m_bOn;
    m_nSpeakerType = source.m_nSpeakerType;
    std::copy(std::begin(source.m_nMix), std::end(source.m_nMix), std::begin(m_nMix));
}

void CKTV_OutData::Assign(const CKTV_OutData& source)
{
    // Name, delay and input shares are copied here too. Graphic mode, mixExt, the compressor
    // threshold and the channel are not copied, no mark is set and the curve is not updated.
    CParamWriteGuard guard;
    m_strName = source.m_strName;
    m_bOn = source.m_bOn;
    m_bPolarity = source.m_bPolarity;
    m_nGain = source.m_nGain;
    m_bMuted = source.m_bMuted;
    m_nDelay = source.m_nDelay;
    m_nSpeakerType = source.m_nSpeakerType;
    m_nLimitThreshold = source.m_nLimitThreshold;
    m_nLimitAttack = source.m_nLimitAttack;
    m_nLimitRelease = source.m_nLimitRelease;
    m_nInputLeft = source.m_nInputLeft;
    m_nInputRight = source.m_nInputRight;
    m_nInputShare3 = source.m_nInputShare3;
    m_bInputLeftOff = source.m_bInputLeftOff;
    m_bInputRightOff = source.m_bInputRightOff;
    m_bInputShare3Off = source.m_bInputShare3Off;
    m_nBalance = source.m_nBalance;
    m_eq.CopyFrom(source.m_eq);
    std::copy(std::begin(source.m_nMix), std::end(source.m_nMix), std::begin(m_nMix));
}

// Curve

void CKTV_OutData::UpdateCurve()
{
    // The level line stays on 0 dB: the curve shows the EQ and crossovers only.
    const int nZeroY = GainToPlotY(0.0, m_nPlotHeight) + PLOT_MARGIN_Y;
    m_nLevelY = nZeroY;
    // m_nLevelY equals nZeroY, so each point ends up as the summed EQ point. For example, with
    // zero at 120 and a point at 100, Y is 100.
    m_eq.SumResponseF();
    for (int i = 0; i < FREQ_POINTS; ++i)
        m_ptfCurve[i].Y = static_cast<float>(m_nLevelY) + m_eq.m_pointsF[i].Y - static_cast<float>(nZeroY);
}

void CKTV_OutData::UpdateBandCurve(int nBand)
{
    // Draws one band's response alone in both the integer and the float curve.
    const CFilter* pBand = GetBand(nBand);
    if (pBand == nullptr)
        return;
    const int nZeroY = GainToPlotY(0.0, m_nPlotHeight) + PLOT_MARGIN_Y;
    m_nLevelY = nZeroY;
    for (int i = 0; i < FREQ_POINTS; ++i) {
        const double dB = pBand->m_response[i];
        m_ptCurve[i].y = GainToPlotY(dB, m_nPlotHeight) + PLOT_MARGIN_Y;
        m_ptfCurve[i].Y = static_cast<float>(m_nLevelY) + GainToPlotYF(dB, m_nPlotHeight) +
                          static_cast<float>(PLOT_MARGIN_Y) - static_cast<float>(nZeroY);
    }
}

int CKTV_OutData::IsEqFlat()
{
    // The result is cached in m_bEqFlat for the archive; an empty list counts as flat.
    m_bEqFlat = 1;
    for (int i = 0; i < GetBandCount(); ++i) {
        if (!m_eq.GetFilter(i)->IsFlatOrBypassed()) {
            m_bEqFlat = 0;
            break;
        }
    }
    return m_bEqFlat;
}

// Archive: no version or count; attack is stored before threshold.
void CKTV_OutData::Serialize(CArchive& ar)
{
    CParamWriteGuard guard;
    CObject::Serialize(ar);
    // Graphic mode, mix, mixExt and the compressor threshold are not archived.
    if (ar.IsStoring()) {
        ar << m_strName;
        ar << m_bOn << m_bPolarity;
        ar << static_cast<WORD>(m_nGain) << static_cast<WORD>(m_nDelay);
        ar << m_nSpeakerType << m_nInputLeft << m_nInputRight << m_nInputShare3 << m_nBalance;
        ar << static_cast<WORD>(m_nLimitAttack) << static_cast<WORD>(m_nLimitThreshold)
           << static_cast<WORD>(m_nLimitRelease);
        ar << static_cast<LONG>(m_bEqFlat);
    } else {
        WORD wGain = 0, wDelay = 0, wAttack = 0, wThreshold = 0, wRelease = 0;
        LONG lEqFlat = 0;
        ar >> m_strName;
        ar >> m_bOn >> m_bPolarity;
        ar >> wGain >> wDelay;
        ar >> m_nSpeakerType >> m_nInputLeft >> m_nInputRight >> m_nInputShare3 >> m_nBalance;
        ar >> wAttack >> wThreshold >> wRelease;
        ar >> lEqFlat;
        m_nGain = static_cast<short>(wGain);
        m_nDelay = static_cast<short>(wDelay);
        m_nLimitAttack = static_cast<short>(wAttack);
        m_nLimitThreshold = static_cast<short>(wThreshold);
        m_nLimitRelease = static_cast<short>(wRelease);
        m_bEqFlat = lEqFlat;
        // The muted and off flags are not stored; they are derived again from the loaded gain and
        // shares.
        m_bMuted = (m_nGain == 0);
        m_bInputLeftOff = (m_nInputLeft == 0);
        m_bInputRightOff = (m_nInputRight == 0);
        m_bInputShare3Off = (m_nInputShare3 == 0);
    }
    // The EQ list follows the scalar fields in both directions.
    m_eq.Serialize(ar);
}
