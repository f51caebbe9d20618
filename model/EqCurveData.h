#pragma once
// What the input channels, the microphone input and the effect block share:
// an owned band list (the EQ bands, then the high-pass and the low-pass
// filter), the drawing points of its summed curve and the curve's colours.

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTVEQ.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class CEqCurveData : public CObject
{
    DECLARE_DYNAMIC(CEqCurveData)

public:
    virtual ~CEqCurveData();

    void SetCurveColor(COLORREF cr) { m_crCurve = cr; }
    void SetCurveGdipColor(ARGB clr) { m_clrCurve = clr; }
    COLORREF GetCurveColor() const { return m_crCurve; }
    ARGB GetCurveGdipColor() const { return m_clrCurve; }

    CKTVEQ* GetEq() { return &m_eq; }
    // Element i of the band list; nullptr outside.
    CFilter* GetBand(int i) const;
    CFilter* GetHpf() const;
    CFilter* GetLpf() const;

    // For the high-pass and then the low-pass filter: a set mark steps the
    // sent frequency once. TRUE when either mark was set.
    BOOL TakeCrossoverPending();

    // Whole equaliser, over the elements GetWholeEqCount names.
    void SetEqBypass(int bOn);
    BOOL IsEqFlat();

    // Curve
    void SetPlotRect(CRect rc);
    virtual void UpdateCurve();

protected:
    CEqCurveData(COLORREF crCurve, ARGB clrCurve);

    // The whole-EQ operations take the crossover filters in; an input
    // channel narrows them to its bands.
    virtual int GetWholeEqCount() const { return static_cast<int>(m_eq.GetSize()); }
    // Every element steps its sent frequency (v = 0 clears its mark).
    void ClearEqPending(int v);

    // A block starts with the BandRecords of its nBlockBands bands; the list
    // may hold fewer.
    int BlockBandCount(int nBlockBands) const;
    void UnpackBands(const BYTE* pBlock, int nBlockBands);
    void PackBands(BYTE* pBlock, int nBlockBands) const;
    // Band j into its record of the block; FALSE, nothing written, outside.
    BOOL PackBandAt(BYTE* pBlock, int j, int nBlockBands) const;

public:
    CPoint m_ptCurve[FREQ_POINTS];
    PointF m_ptfCurve[FREQ_POINTS];
    int m_nPlotHeight;
    int m_nPlotWidth;
    CKTVEQ m_eq;
    COLORREF m_crCurve;
    ARGB m_clrCurve;
    int m_bEqFlat;
};

// Writes the sent frequency, family and slope of both filters as a
// CrossoverRecord (8 bytes).
void PackCrossover(BYTE* pRec, const CFilter* pHpf, const CFilter* pLpf);
// Sets both filters from a CrossoverRecord as the unit or a file has it:
// frequency, family and slope, nothing left pending. A frequency below 20 Hz
// or above 20000 Hz is taken as the nearest end of that range.
void LoadCrossover(const BYTE* pRec, CFilter* pHpf, CFilter* pLpf);

// 16-bit little-endian fields of the device blocks.
inline int GetBlockShort(const BYTE* p)
{
    return static_cast<SHORT>(p[0] | (p[1] << 8));
}
inline void PutBlockShort(BYTE* p, int v)
{
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>((v >> 8) & 0xFF);
}

// The setters' rule: the mark of the changed group takes g_bDeviceConnected,
// so a change made while the unit is away is not sent when it comes back.
void MarkPending(std::atomic<int>& mark);

// Stores a setter's argument unchecked (as its low bits for a narrow field)
// and marks the group.
template <class T>
void StoreMarked(T& field, int nValue, std::atomic<int>& mark)
{
    CParamWriteGuard guard;
    field = static_cast<T>(nValue);
    MarkPending(mark);
}
