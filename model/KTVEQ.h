#pragma once
// One channel's equaliser: the EQ bands, then the high-pass filter, then the
// low-pass filter. The list owns its CFilter elements.

#include "model/BandRecord.h"
#include "model/Filter.h"
#include "model/ValueTables.h"
#include "platform/core/Archive.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

// A curve point in floating-point plot coordinates.
struct PointF
{
    float X = 0.0f;
    float Y = 0.0f;
};

class CKTVEQ : public CObArray
{
    DECLARE_SERIAL(CKTVEQ)

public:
    CKTVEQ();
    virtual ~CKTVEQ();
    // The list owns its elements: copy settings with CopyFrom instead.
    CKTVEQ(const CKTVEQ&) = delete;
    CKTVEQ& operator=(const CKTVEQ&) = delete;
    virtual void Serialize(CArchive& ar);

    // Builders; each appends to an empty list, count is the last band's index.
    void BuildOutputBands(int count, int crossGroup, int hpfRangeMode, int hpfFreq, int lpfFreq);
    void BuildMusicBands(int count, int crossGroup, int lpfFreq);
    void BuildMicBands(int count, int crossGroup, int lpfFreq);
    void BuildEffectBands(int count, int crossGroup, int lpfFreq);

    // Element k as a filter (k in 0..GetSize() - 1).
    CFilter* GetFilter(int k) const;
    CFilter* GetHpf() const;
    CFilter* GetLpf() const;

    // Device records. The record is built per call so that the I/O worker
    // and the GUI thread never share a buffer.
    BandRecord PackBand(int k) const;
    // Values from the unit or a file are clamped to their ranges first.
    void UnpackBand(const BandRecord* rec, int k);

    // Curves
    void SetPlotRect(CRect rc);
    void SumResponse();
    void SumResponseF();
    void ElementCurve(int k);

    void CopyFrom(const CKTVEQ& src);
    void DeleteAll();

public:
    CPoint m_points[FREQ_POINTS];
    PointF m_pointsF[FREQ_POINTS];
    int m_nPlotHeight;
    int m_nPlotWidth;

private:
    void SumInto(double* sum) const;
};
