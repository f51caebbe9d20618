/*
 * Holds one EQ band or crossover filter: its settings, the frequency last given to the unit, a
 * pending mark the I/O side clears, its display texts and its response curve. Setters change
 * fields under CParamWriteGuard and set the mark there, then re-place the graph handles and
 * recompute the response after the guard is gone. The sent frequency moves toward the set
 * frequency one octave per AdvanceSentFrequency call, except when the unit is away or a load sets
 * both. Serialize stores ten fields in a fixed order and clamps them on load.
 */
#include "model/Filter.h"

#include "model/AppGlobals.h"
#include "model/ControlSeams.h"

IMPLEMENT_SERIAL(CFilter, CObject, 1)

namespace {

// The range for frequencies and sent frequencies read from a file. FREQ_MIN is also where a sent
// frequency of 0 starts again, and FREQ_MAX is where a new low-pass filter's sent frequency is
// placed.
constexpr int FREQ_MIN = 20;
constexpr int FREQ_MAX = 20000;
// Default bandwidth in octaves, used by the constructor and by ResetBand.
constexpr double BANDWIDTH_DEFAULT = 0.57;

bool IsChinese()
{
    return g_nLanguage == 1;
}

int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// NaN from a damaged file falls to the lower bound.
double ClampDouble(double v, double lo, double hi)
{
    // Every comparison with NaN is false, so !(v >= lo) catches NaN as well as values below lo.
    if (!(v >= lo))
        return lo;
    return v > hi ? hi : v;
}

}  // namespace

// A new filter is a band that is off, set to 1000 Hz with a sent frequency of 20 Hz and no pending
// mark.
CFilter::CFilter()
    : m_response{},
      m_nDragOriginLow(0),
      m_nDragOriginHigh(0),
      m_rcHandle(0, 0, 0, 0),
      m_rcBwLow(0, 0, 0, 0),
      m_rcBwHigh(0, 0, 0, 0),
      m_bOverHandle(0),
      m_bOverBwLow(0),
      m_bOverBwHigh(0),
      m_bDragHandle(0),
      m_bDragBwLow(0),
      m_bDragBwHigh(0),
      m_pLinkedControl(nullptr),
      m_nType(FILTER_PEQ),
      m_nFreq(1000),
      m_nSentFreq(20),
      m_nRangeMode(0),
      m_dGain(0.0),
      m_bOff(1),
      m_bEqBypass(0),
      m_bSavedEqBypass(0),
      m_dBandwidth(BANDWIDTH_DEFAULT),
      m_nFamily(FAMILY_BUTTERWORTH),
      m_nSlope(0),
      m_nBand(0),
      m_nPlotWidth(0),
      m_nPlotHeight(0),
      m_bBand(1),
      m_bDirty(0),
      m_nMark(-1),
      m_nSlopeVariant(0),
      m_bGraphicMode(0),
      m_rcLabel(0, 0, 0, 0)
{
    m_ptDragOffset = CPoint(0, 0);
    for (CPoint& pt : m_points)
        pt = CPoint(0, 0);
}

CFilter::~CFilter() = default;

// The mark becomes g_bDeviceConnected's value, so a change made while disconnected is not left
// pending.
void CFilter::Mark()
{
    m_bDirty = g_bDeviceConnected.load();
}

void CFilter::PlaceHandles()
{
    if (m_bBand)
        PlaceBandHandle();
    else
        PlaceCrossoverHandle();
}

// An off or bypassed band reports the 0 dB code whatever m_dGain holds, matching the gain text and
// the handle position.
int CFilter::GetGainCode() const
{
    if (m_bEqBypass || m_bOff)
        return GAIN_CODE_0DB;
    return GainToCode(m_dGain);
}

int CFilter::GetBandwidthIndex() const
{
    return BandwidthToIndex(m_dBandwidth);
}

BOOL CFilter::IsFlatOrBypassed() const
{
    // Returns m_bEqBypass when it is set and m_bOff otherwise. A nonzero result means the band
    // adds nothing to the sum.
    return m_bEqBypass ? m_bEqBypass : m_bOff;
}

void CFilter::SetFrequency(int f, BOOL bNotify)
{
    // The load path: frequency and sent frequency become equal and no mark is set, so nothing is
    // queued for sending.
    if (!bNotify) {
        {
            CParamWriteGuard guard;
            m_nFreq = f;
            m_nSentFreq = f;
        }
        PlaceHandles();
        RecomputeResponse();
        return;
    }
    // The slider repaints: not under the lock.
    if (!m_bBand && m_pLinkedControl)
        m_pLinkedControl->SetFrequency(f);
    {
        CParamWriteGuard guard;
        m_nFreq = f;
        int sent;
        // A band follows at once within an octave either way. With sent 1000, f = 1800 gives
        // 1800/1000 = 1, so sent becomes 1800. With f = 2500 sent stays 1000 and later steps to
        // 2000 and then 2500. Going down, 600 follows because 0.6 ≥ 0.5, but 400 does not. While
        // disconnected, sent is first set to f, so it always follows.
        if (m_bBand) {
            if (!g_bDeviceConnected)
                m_nSentFreq = f;
            sent = m_nSentFreq;
            if (sent <= 0)
                sent = FREQ_MIN;
            // Within an octave the unit can follow at once.
            if ((m_nFreq >= sent && m_nFreq / sent < 2) ||
                (m_nFreq < sent && static_cast<double>(m_nFreq) / sent >= 0.5))
                sent = m_nFreq;
        } else {
            // The disconnected test runs last here, so it overrides the octave rule. A downward
            // move while connected keeps the old sent value and leaves the stepping to
            // AdvanceSentFrequency.
            sent = m_nSentFreq;
            if (sent <= 0)
                sent = FREQ_MIN;
            // A crossover filter follows only upward within the octave.
            if (m_nFreq >= sent && m_nFreq / sent < 2)
                sent = m_nFreq;
            if (!g_bDeviceConnected)
                sent = m_nFreq;
        }
        m_nSentFreq = sent;
        Mark();
    }
    PlaceHandles();
    RecomputeResponse();
}

// Each call moves sent by at most one octave toward m_nFreq and keeps the mark set. For example,
// with frequency 5000 and sent 1000, calls give 2000 (integer ratio 5), 4000 (ratio 2), then 5000
// (ratio 1.25). Downward from 1000 to 100, calls give 500, 250, 125, then 100. v only sets the
// mark once the two are already equal.
void CFilter::AdvanceSentFrequency(int v)
{
    CParamWriteGuard guard;
    int sent = m_nSentFreq;
    if (sent <= 0) {
        // Never divide by a sent frequency of 0: start again from the grid's floor.
        sent = FREQ_MIN;
        m_nSentFreq = sent;
    }
    if (m_nFreq == sent) {
        m_bDirty = v;
        return;
    }
    if (m_nFreq / sent >= 2)
        sent *= 2;
    else if (static_cast<double>(m_nFreq) / sent <= 0.5)
        sent /= 2;
    else
        sent = m_nFreq;
    m_nSentFreq = sent;
    m_bDirty = 1;
}

// A nonzero gain turns the band on and ends any whole-EQ bypass. A gain of 0 turns it off, so a 0
// dB band never counts against flatness.
void CFilter::SetGainCode(int code)
{
    {
        CParamWriteGuard guard;
        m_dGain = CodeToGain(code);
        if (m_dGain != 0.0) {
            m_bOff = 0;
            m_bEqBypass = 0;
        } else {
            m_bOff = 1;
        }
        Mark();
    }
    if (m_bBand)
        PlaceBandHandle();
    RecomputeResponse();
}

void CFilter::SetBandwidthIndex(int i)
{
    {
        CParamWriteGuard guard;
        m_dBandwidth = IndexToBandwidth(i);
        Mark();
    }
    if (m_bBand)
        PlaceBandwidthHandles();
    RecomputeResponse();
}

// Choosing low-pass puts the sent frequency at 20000 Hz, so the octave stepping starts from the
// top of the range.
void CFilter::SetType(int t)
{
    {
        CParamWriteGuard guard;
        m_nType = t;
        if (t == FILTER_LOW_PASS)
            m_nSentFreq = FREQ_MAX;
        Mark();
    }
    RecomputeResponse();
}

// With bNotify FALSE the slope changes without a mark; LoadCrossoverFilter uses it this way.
void CFilter::SetSlope(int s, BOOL bNotify)
{
    {
        CParamWriteGuard guard;
        m_nSlope = s;
        if (bNotify)
            Mark();
    }
    RecomputeResponse();
}

void CFilter::SetFamily(int f, BOOL bNotify)
{
    {
        CParamWriteGuard guard;
        m_nFamily = f;
        if (bNotify)
            Mark();
    }
    RecomputeResponse();
}

void CFilter::SetBypass(BOOL bOff)
{
    {
        CParamWriteGuard guard;
        // While whole-EQ bypass is on, the call only ends that bypass when the gain is 0; the
        // early return skips the mark and the redraw. A request that matches the current state, or
        // any request at 0 dB, changes nothing. Returning releases the guard through its
        // destructor.
        if (m_bEqBypass) {
            m_bEqBypass = 0;
            if (m_dGain == 0.0)
                return;
        } else if (bOff == m_bOff || m_dGain == 0.0) {
            return;  // a band at 0 dB stays off
        }
        m_bOff = bOff;
        if (!bOff)
            m_bEqBypass = 0;
        Mark();
    }
    PlaceHandles();
    RecomputeResponse();
}

void CFilter::SetEqBypass(BOOL bOn)
{
    {
        CParamWriteGuard guard;
        // Turning bypass on saves the band's own bypass state first; turning it off restores that
        // state rather than clearing it. Handles and response are redone only for a band that is
        // not off.
        if (bOn) {
            m_bSavedEqBypass = m_bEqBypass;
            m_bEqBypass = bOn;
        } else {
            m_bEqBypass = m_bSavedEqBypass;
        }
    }
    if (!m_bOff) {
        PlaceHandles();
        RecomputeResponse();
    }
}

void CFilter::SetGraphicMode(BOOL b)
{
    m_bGraphicMode = b;
    PlaceBandHandle();
}

// Puts the band back to a flat, off state with no mark, so nothing is queued for sending.
void CFilter::ResetBand(int f)
{
    {
        CParamWriteGuard guard;
        m_nFreq = f;
        m_nSentFreq = f;
        m_dBandwidth = BANDWIDTH_DEFAULT;
        m_dGain = 0.0;
        m_bOff = 1;
    }
    PlaceBandwidthHandles();
    PlaceBandHandle();
    RecomputeResponse();
}

// Only the settings listed are copied; the band index, plot size, mode and marks stay this
// object's own. The sent frequency is taken from the source's frequency, so the copy has nothing
// left to step.
void CFilter::CopyFrom(const CFilter& src)
{
    {
        CParamWriteGuard guard;
        m_nType = src.m_nType;
        m_nFreq = src.m_nFreq;
        m_dGain = src.m_dGain;
        m_bOff = src.m_bOff;
        m_bEqBypass = src.m_bEqBypass;
        m_dBandwidth = src.m_dBandwidth;
        m_nFamily = src.m_nFamily;
        m_nSlope = src.m_nSlope;
        m_nSentFreq = src.m_nFreq;
    }
    PlaceHandles();
    RecomputeResponse();
}

void CFilter::SetGain(double dB)
{
    {
        CParamWriteGuard guard;
        m_dGain = dB;
        Mark();
    }
    if (m_bBand)
        PlaceBandHandle();
    RecomputeResponse();
}

void CFilter::SetBandwidth(double octaves)
{
    {
        CParamWriteGuard guard;
        m_dBandwidth = octaves;
        Mark();
    }
    if (m_bBand)
        PlaceBandwidthHandles();
    RecomputeResponse();
}

// Code 0 selects parametric; 1 and 2 select low shelf with slope 0 or 1; 3 and 4 select high shelf
// with slope 0 or 1. Any other code is ignored.
void CFilter::SetShelfType(int code)
{
    switch (code) {
    case 0:
        {
            CParamWriteGuard guard;
            m_nType = FILTER_PEQ;
            Mark();
        }
        PlaceBandHandle();
        RecomputeResponse();
        break;
    case 1:
    case 2:
        SetLowShelf(code - 1);
        break;
    case 3:
    case 4:
        SetHighShelf(code - 3);
        break;
    default:
        break;
    }
}

// A low shelf is kept at or below 2000 Hz, and the high shelf setter below keeps it at or above
// 2000 Hz. The sent frequency is not touched by either.
void CFilter::SetLowShelf(int slope)
{
    {
        CParamWriteGuard guard;
        m_nType = FILTER_LOW_SHELF;
        m_nSlope = slope;
        if (m_nFreq > 2000)
            m_nFreq = 2000;
        Mark();
    }
    PlaceBandHandle();
    RecomputeResponse();
}

void CFilter::SetHighShelf(int slope)
{
    {
        CParamWriteGuard guard;
        m_nType = FILTER_HIGH_SHELF;
        m_nSlope = slope;
        if (m_nFreq < 2000)
            m_nFreq = 2000;
        Mark();
    }
    PlaceBandHandle();
    RecomputeResponse();
}

CString CFilter::GetFreqText() const
{
    CString s;
    s.Format("%dHz", m_nFreq);
    return s;
}

CString CFilter::GetGainText() const
{
    if (m_bEqBypass || m_bOff)
        return CString("0.0dB");
    CString s;
    s.Format("%0.1fdB", m_dGain);
    return s;
}

CString CFilter::GetBandwidthText() const
{
    CString s;
    s.Format("%0.2fOct", m_dBandwidth);
    return s;
}

// A Q above 10 is shown with two decimals and any other with three, keeping the text short.
CString CFilter::GetQText() const
{
    double q = QOfBandwidthIndex(GetBandwidthIndex());
    CString s;
    s.Format(q > 10.0 ? "%0.2f" : "%0.3f", q);
    return s;
}

CString CFilter::GetFamilyText() const
{
    static const char* const english[] = {"Link_Ril", "Bessel", "Butter_W"};
    static const char* const chinese[] = {"宁克", "贝塞尔", "巴特沃斯"};
    // A family outside 0 to 2 gives an empty string rather than reading past the table.
    if (m_nFamily < 0 || m_nFamily > 2)
        return CString();
    return CString(IsChinese() ? chinese[m_nFamily] : english[m_nFamily]);
}

CString CFilter::GetShelfSlopeText() const
{
    if (m_nSlope == 0)
        return CString("6dB/Oct");
    if (m_nSlope == 1)
        return CString("12dB/Oct");
    return CString();
}

CString CFilter::GetSlopeText() const
{
    static const char* const full[] = {"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct", "36dB/Oct",
                                       "42dB/Oct", "48dB/Oct", "OFF",      "6dB/Oct"};
    static const char* const twoSlopes[] = {"12dB/Oct", "24dB/Oct"};
    // Variant 0 indexes the full table by the CrossoverSlope codes, so 7 reads OFF and 8 reads 6
    // dB/oct. Variant 1 knows only codes 0 and 1. Anything else gives an empty string.
    if (m_nSlopeVariant == 0 && m_nSlope >= 0 && m_nSlope <= 8)
        return CString(full[m_nSlope]);
    if (m_nSlopeVariant == 1 && m_nSlope >= 0 && m_nSlope <= 1)
        return CString(twoSlopes[m_nSlope]);
    return CString();
}

CString CFilter::GetTypeText() const
{
    static const char* const english[] = {"PEQ", "Lo_Shf", "Hi_Shf"};
    static const char* const chinese[] = {"参量均衡", "低架", "高架"};
    if (m_nType < 0 || m_nType > 2)
        return CString();
    return CString(IsChinese() ? chinese[m_nType] : english[m_nType]);
}

// The result is cached in m_strLabel, and an unknown type returns the previous label unchanged.
// For example, a parametric band at 1000 Hz with a 3 dB gain, not in graphic mode, reads "1000Hz "
// + Q text + "Q 3.0dB".
CString CFilter::GetLabelText()
{
    CString gain;
    if (m_bEqBypass || m_bOff)
        gain = "0.0";
    else
        gain.Format("%.1f", m_dGain);

    CString label;
    switch (m_nType) {
    case FILTER_PEQ:
        if (m_bGraphicMode) {
            label = gain + "dB";
        } else {
            double q = QOfBandwidthIndex(GetBandwidthIndex());
            CString qText;
            qText.Format(q > 10.0 ? "%.2f" : "%.3f", q);
            label.Format("%dHz ", m_nFreq);
            label += qText + "Q " + gain + "dB";
        }
        break;
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF:
        label.Format("%s%dHz ", m_nType == FILTER_LOW_SHELF ? "Lo " : "Hi ", m_nFreq);
        label += GetShelfSlopeText() + " " + gain + "dB";
        break;
    case FILTER_HIGH_PASS:
    case FILTER_LOW_PASS:
        // A crossover filter whose slope is SLOPE_OFF shows the off text instead of its frequency.
        if (m_nSlope == SLOPE_OFF)
            label = IsChinese() ? "关闭" : "OFF";
        else
            label.Format("%dHz ", m_nFreq);
        break;
    default:
        return m_strLabel;
    }
    m_strLabel = label;
    return m_strLabel;
}

// The ten fields must be read back in the order they were stored. m_bBand is not part of the
// archive, so the handle kind after loading follows the object's current mode. Handles and
// response are redone after storing as well as after loading.
void CFilter::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_nType);
        ar << static_cast<LONG>(m_nFreq);
        ar << static_cast<LONG>(m_nSentFreq.load());
        ar << m_dGain;
        ar << static_cast<LONG>(m_bEqBypass);
        ar << static_cast<LONG>(m_bOff);
        ar << m_dBandwidth;
        ar << static_cast<LONG>(m_nFamily);
        ar << static_cast<LONG>(m_nSlope);
        ar << static_cast<LONG>(m_nBand);
    } else {
        LONG type, freq, sent, eqBypass, off, family, slope, band;
        double gain, bandwidth;
        ar >> type >> freq >> sent >> gain >> eqBypass >> off >> bandwidth >> family >> slope >> band;
        // A damaged file must not leave indexes or divisors out of range.
        CParamWriteGuard guard;
        // Only type, frequencies, gain and bandwidth are clamped. The flags, family, slope and
        // band index are taken as read.
        m_nType = ClampInt(type, FILTER_PEQ, FILTER_LOW_PASS);
        m_nFreq = ClampInt(freq, FREQ_MIN, FREQ_MAX);
        m_nSentFreq = ClampInt(sent, FREQ_MIN, FREQ_MAX);
        m_dGain = ClampDouble(gain, -20.0, 20.0);
        m_bEqBypass = eqBypass;
        m_bOff = off;
        m_dBandwidth = ClampDouble(bandwidth, IndexToBandwidth(0), IndexToBandwidth(BANDWIDTH_INDEX_MAX));
        m_nFamily = family;
        m_nSlope = slope;
        m_nBand = band;
    }
    if (m_bBand) {
        PlaceBandHandle();
        PlaceBandwidthHandles();
    } else {
        PlaceCrossoverHandle();
    }
    RecomputeResponse();
}
