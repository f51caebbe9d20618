#pragma once
// One EQ band (parametric, low or high shelf) or one crossover filter of a
// channel, with its pending mark, its texts and its response curve.

#include <atomic>
#include "model/ValueTables.h"
#include "platform/core/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CFilterSliderLink;
class CFilterResponseHold;

enum FilterType
{
    FILTER_PEQ = 0,
    FILTER_LOW_SHELF = 1,
    FILTER_HIGH_SHELF = 2,
    FILTER_HIGH_PASS = 3,
    FILTER_LOW_PASS = 4,
};

enum FilterFamily
{
    FAMILY_LINKWITZ_RILEY = 0,
    FAMILY_BESSEL = 1,
    FAMILY_BUTTERWORTH = 2,
};

// Crossover slope codes of slope variant 0 (variant 1: 0 = 12, 1 = 24 dB/oct).
enum CrossoverSlope
{
    SLOPE_12DB = 0,
    SLOPE_18DB = 1,
    SLOPE_24DB = 2,
    SLOPE_30DB = 3,
    SLOPE_36DB = 4,
    SLOPE_42DB = 5,
    SLOPE_48DB = 6,
    SLOPE_OFF = 7,
    SLOPE_6DB = 8,
};

constexpr int FILTER_CURVE_POINTS = FREQ_POINTS + 2;  // 0 dB ends closing the area
constexpr int FILTER_ARCHIVE_BYTES = 48;

class CFilter : public CObject
{
    DECLARE_SERIAL(CFilter)

public:
    CFilter();
    virtual ~CFilter();
    virtual void Serialize(CArchive& ar);

    // Getters
    int GetFrequency() const { return m_nFreq; }
    int GetCornerFrequency() const { return m_nFreq; }
    int GetSentFrequency() const { return m_nSentFreq.load(); }
    int GetGainCode() const;
    int GetBandwidthIndex() const;
    int GetType() const { return m_nType; }
    int GetFamily() const { return m_nFamily; }
    int GetSlope() const { return m_nSlope; }
    BOOL IsFlatOrBypassed() const;
    int GetDirty() const { return m_bDirty.load(); }
    int GetGraphicMode() const { return m_bGraphicMode; }
    int GetBandIndex() const { return m_nBand; }
    BYTE GetSlopeByte() const { return static_cast<BYTE>(m_nSlope & 0xFF); }
    BYTE GetTypeByte() const { return static_cast<BYTE>(m_nType & 0xFF); }
    BYTE GetBandIndexByte() const { return static_cast<BYTE>(m_nBand & 0xFF); }

    // Setters used by the pages, the band list and the senders
    void SetFrequency(int f, BOOL bNotify);
    void AdvanceSentFrequency(int v);
    void SetSentFrequency(int f) { m_nSentFreq = f; }
    void SetGainCode(int code);
    void SetBandwidthIndex(int i);
    void SetType(int t);
    void SetSlope(int s, BOOL bNotify);
    void SetFamily(int f, BOOL bNotify);
    void SetBypass(BOOL bOff);
    void SetEqBypass(BOOL bOn);
    void SetGraphicMode(BOOL b);
    void SetLinkedControl(CFilterSliderLink* pControl) { m_pLinkedControl = pControl; }
    void SetRangeMode(int m) { m_nRangeMode = m; }
    void SetMark(int m) { m_nMark = m; }
    void SetBandMode(BOOL b) { m_bBand = b; }
    void SetSlopeVariant(int v) { m_nSlopeVariant = v; }
    void SetBandIndex(int i) { m_nBand = i; }
    void ResetBand(int f);
    void CopyFrom(const CFilter& src);

    // Setters no page calls
    void SetGain(double dB);
    void SetBandwidth(double octaves);
    void SetShelfType(int code);
    void SetLowShelf(int slope);
    void SetHighShelf(int slope);

    // Texts (g_nLanguage 1 Chinese, anything else English)
    CString GetFreqText() const;
    CString GetGainText() const;
    CString GetBandwidthText() const;
    CString GetQText() const;
    CString GetFamilyText() const;
    CString GetShelfSlopeText() const;
    CString GetSlopeText() const;
    CString GetTypeText() const;
    CString GetLabelText();

    // Response curve (FilterResponse.cpp)
    void SetPlotRect(CRect rc);
    void RecomputeResponse();
    void ComputePeakingResponse();
    void ComputeShelfResponse();
    void ComputeHighPassResponse();
    void ComputeLowPassResponse();

    // Graph handles and dragging (FilterHandles.cpp)
    void PlaceBandHandle();
    void PlaceBandwidthHandles();
    void PlaceCrossoverHandle();
    void BeginDrag(CPoint pt);
    void SetDragOrigin(int x, int y);
    BOOL DragHandle(CPoint pt);
    BOOL DragBandwidth(int x, int y);
    BOOL DragFrequency(CPoint pt, int limit);

public:
    double m_response[FREQ_POINTS];
    CPoint m_ptDragOffset;
    int m_nDragOriginLow;
    int m_nDragOriginHigh;
    CRect m_rcHandle;
    CRect m_rcBwLow;
    CRect m_rcBwHigh;
    int m_bOverHandle;
    int m_bOverBwLow;
    int m_bOverBwHigh;
    int m_bDragHandle;
    int m_bDragBwLow;
    int m_bDragBwHigh;
    CFilterSliderLink* m_pLinkedControl;
    int m_nType;
    int m_nFreq;
    // Written by the I/O worker's octave stepping and by the GUI's setters.
    std::atomic<int> m_nSentFreq;
    int m_nRangeMode;
    double m_dGain;
    int m_bOff;
    int m_bEqBypass;
    int m_bSavedEqBypass;
    double m_dBandwidth;
    int m_nFamily;
    int m_nSlope;
    int m_nBand;
    int m_nPlotWidth;
    int m_nPlotHeight;
    int m_bBand;
    // Pending mark: set by the GUI's setters, cleared by the I/O worker's scan.
    std::atomic<int> m_bDirty;
    int m_nMark;
    int m_nSlopeVariant;
    int m_bGraphicMode;
    CPoint m_points[FILTER_CURVE_POINTS];
    CRect m_rcLabel;
    CString m_strLabel;

private:
    friend class CFilterResponseHold;

    void Mark();
    void PlaceHandles();  // band or crossover handle by m_bBand
    void UpdateCurvePointsY();

    int m_nResponseHold = 0;
};

// Setters run while a hold lives leave the response alone; the last hold
// to go computes it once. A band unpacked from the image sets five fields,
// and each would otherwise compute the whole curve again.
class CFilterResponseHold
{
public:
    explicit CFilterResponseHold(CFilter& filter) : m_filter(filter) { ++m_filter.m_nResponseHold; }
    ~CFilterResponseHold()
    {
        if (--m_filter.m_nResponseHold == 0)
            m_filter.RecomputeResponse();
    }
    CFilterResponseHold(const CFilterResponseHold&) = delete;
    CFilterResponseHold& operator=(const CFilterResponseHold&) = delete;

private:
    CFilter& m_filter;
};
