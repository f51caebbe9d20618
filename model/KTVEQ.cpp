/*
 * Owns an ordered list of CFilter elements and sums their responses into one curve. Each builder
 * adds count + 1 bands and then exactly one high-pass and one low-pass, so GetHpf and GetLpf find
 * them in the last two slots. LeaveClean marks the new list as sent. PackBand and UnpackBand
 * convert an element to and from a BandRecord. SetPlotRect passes the plot size to every element,
 * and SumResponse or ElementCurve then turn the stored responses into points. The list owns its
 * elements; DeleteAll frees them.
 */
#include "model/KTVEQ.h"

#include <algorithm>

IMPLEMENT_SERIAL(CKTVEQ, CObArray, 1)

namespace {

constexpr int FREQ_MIN = 20;
constexpr int FREQ_MAX = 20000;

int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

CFilter* NewBand(int index, int freq)
{
    CFilter* p = new CFilter;
    p->SetFrequency(freq, TRUE);
    p->SetBandIndex(index);
    return p;
}

// Crossover filters of the input channels and the microphone.
CFilter* NewTwoSlopeCrossover(int type, int crossGroup, int freq)
{
    CFilter* p = new CFilter;
    p->SetType(type);
    p->SetSlope(0, TRUE);
    p->SetFamily(FAMILY_BUTTERWORTH, TRUE);
    p->SetBandMode(FALSE);
    p->SetFrequency(freq, TRUE);
    p->SetBandIndex(crossGroup);
    p->SetSlopeVariant(1);
    return p;
}

// A new list holds the defaults, not edits: whether or not a unit is
// connected while it is built, nothing of it waits to be sent.
void LeaveClean(CKTVEQ& eq)
{
    for (int k = 0; k < eq.GetSize(); ++k) {
        CFilter* p = eq.GetFilter(k);
        p->SetSentFrequency(p->GetFrequency());
        p->AdvanceSentFrequency(0);
    }
}

}  // namespace

CKTVEQ::CKTVEQ()
    : m_nPlotHeight(0), m_nPlotWidth(0)
{
    for (CPoint& pt : m_points)
        pt = CPoint(0, 0);
}

CKTVEQ::~CKTVEQ()
{
    DeleteAll();
}

void CKTVEQ::BuildOutputBands(int count, int crossGroup, int hpfRangeMode, int hpfFreq, int lpfFreq)
{
    count = std::min(count, 30);
    // The loop runs while i <= count, so it adds count + 1 bands. The cap of 30 allows up to 31,
    // reading g_outputBandFreqs[0..count].
    for (int i = 0; i <= count; ++i)
        Add(NewBand(i, g_outputBandFreqs[i]));

    CFilter* hpf = new CFilter;
    hpf->SetType(FILTER_HIGH_PASS);
    hpf->SetBandMode(FALSE);
    hpf->SetFrequency(hpfFreq, FALSE);
    hpf->SetBandIndex(crossGroup);
    hpf->SetRangeMode(hpfRangeMode);
    Add(hpf);

    CFilter* lpf = new CFilter;
    lpf->SetType(FILTER_LOW_PASS);
    lpf->SetBandMode(FALSE);
    lpf->SetFrequency(lpfFreq, FALSE);
    lpf->SetBandIndex(crossGroup);
    // 12 equals RANGE_MODE_DEFAULT.
    lpf->SetRangeMode(12);
    Add(lpf);
    LeaveClean(*this);
}

void CKTVEQ::BuildMusicBands(int count, int crossGroup, int lpfFreq)
{
    count = std::min(count, 30);
    // Bands 0 to 14 take the PEQ defaults; any higher band takes the output-band frequency with
    // the same index.
    for (int i = 0; i <= count; ++i)
        Add(NewBand(i, i <= 14 ? g_peqDefaultFreqs[i] : g_outputBandFreqs[i]));
    // At 20 Hz, RecomputeResponse draws this high-pass flat.
    Add(NewTwoSlopeCrossover(FILTER_HIGH_PASS, crossGroup, FREQ_MIN));
    Add(NewTwoSlopeCrossover(FILTER_LOW_PASS, crossGroup, lpfFreq));
    LeaveClean(*this);
}

void CKTVEQ::BuildMicBands(int count, int crossGroup, int lpfFreq)
{
    count = std::min(count, 14);
    for (int i = 0; i <= count; ++i) {
        CFilter* p = new CFilter;
        p->SetFrequency(g_peqDefaultFreqs[i], TRUE);
        // The first band becomes a low shelf and the last a high shelf, both with shelf slope 0;
        // the bands between keep the default type.
        if (i == 0 || i == count) {
            p->SetSlope(0, TRUE);
            p->SetType(i == 0 ? FILTER_LOW_SHELF : FILTER_HIGH_SHELF);
        }
        p->SetBandIndex(i);
        Add(p);
    }
    Add(NewTwoSlopeCrossover(FILTER_HIGH_PASS, crossGroup, FREQ_MIN));
    Add(NewTwoSlopeCrossover(FILTER_LOW_PASS, crossGroup, lpfFreq));
    LeaveClean(*this);
}

void CKTVEQ::BuildEffectBands(int count, int crossGroup, int lpfFreq)
{
    // The cap of 2 allows at most three bands.
    count = std::min(count, 2);
    for (int i = 0; i <= count; ++i)
        Add(NewBand(i, g_effectBandFreqs[i]));
    for (int type : {FILTER_HIGH_PASS, FILTER_LOW_PASS}) {
        CFilter* p = new CFilter;
        p->SetType(type);
        p->SetBandMode(FALSE);
        p->SetFamily(FAMILY_BUTTERWORTH, TRUE);
        p->SetFrequency(type == FILTER_HIGH_PASS ? FREQ_MIN : lpfFreq, TRUE);
        p->SetBandIndex(crossGroup);
        p->SetSlopeVariant(1);
        // 8 equals RANGE_MODE_EFFECT.
        p->SetRangeMode(8);
        Add(p);
    }
    LeaveClean(*this);
}

CFilter* CKTVEQ::GetFilter(int k) const
{
    return static_cast<CFilter*>(GetAt(k));
}

CFilter* CKTVEQ::GetHpf() const
{
    // Relies on each builder appending the high-pass second to last. The ASSERT checks the type
    // only in debug builds.
    CFilter* p = GetFilter(static_cast<int>(GetSize()) - 2);
    ASSERT(p->GetType() == FILTER_HIGH_PASS);
    return p;
}

CFilter* CKTVEQ::GetLpf() const
{
    CFilter* p = GetFilter(static_cast<int>(GetSize()) - 1);
    ASSERT(p->GetType() == FILTER_LOW_PASS);
    return p;
}

BandRecord CKTVEQ::PackBand(int k) const
{
    const CFilter* p = GetFilter(k);
    BandRecord rec;
    // Carries the sent frequency, not the current one.
    rec.wFreq = static_cast<WORD>(p->GetSentFrequency());
    // A flat or bypassed band sends BAND_GAIN_FLAT in place of its offset gain code.
    rec.wGain = static_cast<WORD>(p->IsFlatOrBypassed() ? BAND_GAIN_FLAT : p->GetGainCode() + BAND_GAIN_OFFSET);
    rec.wBandwidth = static_cast<WORD>(p->GetBandwidthIndex());
    rec.bySlope = p->GetSlopeByte();
    rec.byType = p->GetTypeByte();
    return rec;
}

void CKTVEQ::UnpackBand(const BandRecord* rec, int k)
{
    if (rec == nullptr || k < 0 || k >= GetSize())
        return;
    CFilter* p = GetFilter(k);
    // The 16-bit fields are signed on the unit's side.
    int gain = static_cast<SHORT>(rec->wGain) - BAND_GAIN_OFFSET;
    int bandwidth = static_cast<SHORT>(rec->wBandwidth);
    int freq = static_cast<SHORT>(rec->wFreq);
    // A type code above FILTER_HIGH_SHELF becomes a PEQ band.
    int type = rec->byType <= FILTER_HIGH_SHELF ? static_cast<int>(rec->byType) : static_cast<int>(FILTER_PEQ);
    CFilterResponseHold hold(*p);
    p->SetGainCode(ClampInt(gain, GAIN_CODE_MIN, GAIN_CODE_MAX));
    p->SetBandwidthIndex(ClampInt(bandwidth, 0, BANDWIDTH_INDEX_MAX));
    p->SetSlope(rec->bySlope, TRUE);
    p->SetType(type);
    p->SetFrequency(ClampInt(freq, FREQ_MIN, FREQ_MAX), FALSE);
    p->AdvanceSentFrequency(0);
}

void CKTVEQ::SetPlotRect(CRect rc)
{
    m_nPlotHeight = rc.Height();
    m_nPlotWidth = rc.Width();
    for (int i = 0; i < FREQ_POINTS; ++i)
        m_points[i] = CPoint(FreqPointToPlotX(i, m_nPlotWidth) + PLOT_MARGIN_X, m_nPlotHeight / 2);
    for (INT_PTR k = 0; k < GetSize(); ++k)
        GetFilter(static_cast<int>(k))->SetPlotRect(rc);
}

void CKTVEQ::SumInto(double* sum) const
{
    std::fill(sum, sum + FREQ_POINTS, 0.0);
    for (INT_PTR k = 0; k < GetSize(); ++k) {
        // The dB values add because cascaded gains multiply. Every element is summed, including
        // the two crossovers.
        const double* r = GetFilter(static_cast<int>(k))->m_response;
        for (int i = 0; i < FREQ_POINTS; ++i)
            sum[i] += r[i];
    }
}

void CKTVEQ::SumResponse()
{
    double sum[FREQ_POINTS];
    SumInto(sum);
    for (int i = 0; i < FREQ_POINTS; ++i) {
        m_points[i].y = GainToPlotY(sum[i], m_nPlotHeight) + PLOT_MARGIN_Y;
        // Fills both the integer and the float points; SumResponseF fills only the float ones.
        m_pointsF[i].Y = GainToPlotYF(sum[i], m_nPlotHeight) + PLOT_MARGIN_Y;
    }
}

void CKTVEQ::SumResponseF()
{
    double sum[FREQ_POINTS];
    SumInto(sum);
    for (int i = 0; i < FREQ_POINTS; ++i)
        m_pointsF[i].Y = GainToPlotYF(sum[i], m_nPlotHeight) + PLOT_MARGIN_Y;
}

void CKTVEQ::ElementCurve(int k)
{
    // Puts one element's curve into m_points in place of the sum.
    const double* r = GetFilter(k)->m_response;
    for (int i = 0; i < FREQ_POINTS; ++i)
        m_points[i].y = GainToPlotY(r[i], m_nPlotHeight) + PLOT_MARGIN_Y;
}

void CKTVEQ::CopyFrom(const CKTVEQ& src)
{
    // Copies only as many elements as both lists hold. Any extra elements keep their values, and
    // the list is never grown.
    INT_PTR n = std::min(GetSize(), src.GetSize());
    for (INT_PTR i = 0; i < n; ++i)
        GetFilter(static_cast<int>(i))->CopyFrom(*src.GetFilter(static_cast<int>(i)));
}

void CKTVEQ::DeleteAll()
{
    // The list owns its elements; they are freed here before the pointers are removed.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetFilter(static_cast<int>(i));
    RemoveAll();
}

void CKTVEQ::Serialize(CArchive& ar)
{
    // Elements only, no count: the list's shape is fixed by its builder.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        GetFilter(static_cast<int>(i))->Serialize(ar);
}
