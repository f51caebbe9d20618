// The band list and curve shared by the input channels, the microphone input
// and the effect block.

#include "model/EqCurveData.h"

#include "model/AppGlobals.h"
#include "model/ValueTables.h"
#include "platform/core/Debug.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CEqCurveData, CObject)

namespace {

// Bounds for crossover frequencies read from a record, so the logarithmic curve never gets 0 or a
// negative value.
constexpr int FREQ_LOWEST = 20;
constexpr int FREQ_HIGHEST = 20000;

// A record holds a signed 16-bit little-endian frequency at bytes 0 and 1, the family at byte 2
// and the slope at byte 3. For example, bytes 0x10 0x00 read as 16 Hz and are clamped to 20 Hz.
// The setters get FALSE, so they set no pending mark, and SetFrequency makes the sent frequency
// equal to it. AdvanceSentFrequency(0) then finds the two equal and clears the mark.
void LoadCrossoverFilter(const BYTE* p, CFilter* pFilter)
{
    if (pFilter == nullptr)
        return;
    // The response curve takes the logarithm of the frequency.
    const int nFreq = std::clamp(GetBlockShort(p), FREQ_LOWEST, FREQ_HIGHEST);
    CFilterResponseHold hold(*pFilter);
    pFilter->SetFrequency(nFreq, FALSE);
    pFilter->SetFamily(p[2], FALSE);
    pFilter->SetSlope(p[3], FALSE);
    pFilter->AdvanceSentFrequency(0);
}

// The sent frequency is packed, not the displayed one, so the record tells the unit the step it
// has been given. The family is packed as its low byte.
void PackCrossoverFilter(BYTE* p, const CFilter* pFilter)
{
    if (pFilter == nullptr)
        return;
    PutBlockShort(p, pFilter->GetSentFrequency());
    p[2] = static_cast<BYTE>(pFilter->GetFamily() & 0xFF);
    p[3] = pFilter->GetSlopeByte();
}

}  // namespace

// The high-pass filter takes bytes 0 to 3 and the low-pass filter bytes 4 to 7. A null filter
// leaves its 4 bytes as they were.
void PackCrossover(BYTE* pRec, const CFilter* pHpf, const CFilter* pLpf)
{
    PackCrossoverFilter(pRec, pHpf);
    PackCrossoverFilter(pRec + 4, pLpf);
}

void LoadCrossover(const BYTE* pRec, CFilter* pHpf, CFilter* pLpf)
{
    LoadCrossoverFilter(pRec, pHpf);
    LoadCrossoverFilter(pRec + 4, pLpf);
}

CEqCurveData::CEqCurveData(COLORREF crCurve, ARGB clrCurve)
    : m_nPlotHeight(0),
      m_nPlotWidth(0),
      m_crCurve(crCurve),
      m_clrCurve(clrCurve),
      m_bEqFlat(0)
{
}

CEqCurveData::~CEqCurveData() = default;

// Band list access

CFilter* CEqCurveData::GetBand(int i) const
{
    // In builds where ASSERT does nothing, an index out of range still yields nullptr instead of a
    // read outside the list.
    ASSERT(i >= 0 && i < m_eq.GetSize());
    if (i < 0 || i >= m_eq.GetSize())
        return nullptr;
    return m_eq.GetFilter(i);
}

CFilter* CEqCurveData::GetHpf() const
{
    // A list with fewer than two elements has no crossover pair, so both getters return nullptr
    // and the crossover helpers skip.
    return m_eq.GetSize() < 2 ? nullptr : m_eq.GetHpf();
}

CFilter* CEqCurveData::GetLpf() const
{
    return m_eq.GetSize() < 2 ? nullptr : m_eq.GetLpf();
}

// Pending marks

void CEqCurveData::ClearEqPending(int v)
{
    // Runs over the whole list, crossover filters included. Each call moves a sent frequency by at
    // most one octave.
    for (int k = 0; k < m_eq.GetSize(); ++k)
        m_eq.GetFilter(k)->AdvanceSentFrequency(v);
}

// A dirty filter's mark stays set until its sent frequency reaches its frequency, one octave per
// call. For example, with frequency 100 and sent 20, calls step sent to 40, 80 and 100, and each
// returns TRUE. Only the fourth call, finding them equal, clears the mark.
BOOL CEqCurveData::TakeCrossoverPending()
{
    CParamWriteGuard guard;
    BOOL bPending = FALSE;
    for (CFilter* p : {GetHpf(), GetLpf()}) {
        if (p != nullptr && p->GetDirty()) {
            p->AdvanceSentFrequency(0);
            bPending = TRUE;
        }
    }
    return bPending;
}

// Whole equaliser

void CEqCurveData::SetEqBypass(int bOn)
{
    for (int k = 0; k < GetWholeEqCount(); ++k)
        m_eq.GetFilter(k)->SetEqBypass(bOn);
}

BOOL CEqCurveData::IsEqFlat()
{
    // Stops at the first element that is neither off nor bypassed, and caches the result in
    // m_bEqFlat. A count of 0 gives TRUE.
    BOOL bFlat = TRUE;
    for (int k = 0; k < GetWholeEqCount() && bFlat; ++k)
        bFlat = m_eq.GetFilter(k)->IsFlatOrBypassed();
    m_bEqFlat = bFlat;
    return bFlat;
}

// Curve

void CEqCurveData::SetPlotRect(CRect rc)
{
    // The x positions depend only on the plot size, so they are computed here once per size. y
    // starts at mid-height until UpdateCurve fills it from the summed response.
    m_nPlotHeight = rc.Height();
    m_nPlotWidth = rc.Width();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        m_ptCurve[i].x = PLOT_MARGIN_X + FreqPointToPlotX(i, m_nPlotWidth);
        m_ptCurve[i].y = m_nPlotHeight / 2;
        m_ptfCurve[i].X = PLOT_MARGIN_X + FreqToPlotXF(g_freqTable[i], m_nPlotWidth);
    }
    m_eq.SetPlotRect(rc);
    UpdateCurve();
}

void CEqCurveData::UpdateCurve()
{
    // The list sums every element's response first; then its integer and float points are copied
    // into this curve.
    m_eq.SumResponse();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        m_ptCurve[i].y = m_eq.m_points[i].y;
        m_ptfCurve[i].Y = m_eq.m_pointsF[i].Y;
    }
}

// Band records of a block

int CEqCurveData::BlockBandCount(int nBlockBands) const
{
    // Two list elements are the crossover filters, so they are excluded from the count. A block of
    // 10 bands with a list of 8 elements gives 6. A list with fewer than 2 elements gives a
    // negative count, and the loops then do nothing.
    return std::min<int>(nBlockBands, static_cast<int>(m_eq.GetSize()) - 2);
}

void CEqCurveData::UnpackBands(const BYTE* pBlock, int nBlockBands)
{
    CParamWriteGuard guard;
    for (int k = 0; k < BlockBandCount(nBlockBands); ++k) {
        BandRecord rec;
        // Record k starts at GROUP_SIZE × k. Copying with memcpy avoids reading a BandRecord
        // through a pointer that may not be aligned for it.
        std::memcpy(&rec, pBlock + GROUP_SIZE * k, sizeof(rec));
        m_eq.UnpackBand(&rec, k);
    }
}

void CEqCurveData::PackBands(BYTE* pBlock, int nBlockBands) const
{
    CParamWriteGuard guard;
    for (int k = 0; k < BlockBandCount(nBlockBands); ++k)
        PackBandAt(pBlock, k, nBlockBands);
}

BOOL CEqCurveData::PackBandAt(BYTE* pBlock, int j, int nBlockBands) const
{
    CParamWriteGuard guard;
    if (j < 0 || j >= BlockBandCount(nBlockBands))
        return FALSE;
    const BandRecord rec = m_eq.PackBand(j);
    std::memcpy(pBlock + GROUP_SIZE * j, &rec, sizeof(rec));
    return TRUE;
}

// The mark becomes g_bDeviceConnected's current value, so a change made while the unit is away
// leaves the group unmarked.
void MarkPending(std::atomic<int>& mark)
{
    mark = g_bDeviceConnected.load();
}
