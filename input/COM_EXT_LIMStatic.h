#pragma once
// The limiter transfer curve of one output (input level across, output level
// up, both -30 dB to +12 dB, one unit 0.1 dB): unity up to the threshold,
// flat above it. Its knee is dragged with the mouse to set the output's
// limiter threshold; with a level spin and edit bound, the drag writes the
// output through the model and shows the value there, and the host hears
// of it (UM_LIMIT_KNEE_MOVED) to refresh linked outputs.

#include "model/KTV_OutData.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Gdi.h"

#include <optional>

class CKTV_Data;
class CNumEdit;
class CNumSpin;

namespace Gdiplus {
class Graphics;
}

// Graph to its parent, sent after a drag changed the output's threshold:
// wParam the graph's control id, lParam the threshold 0..420.
constexpr UINT UM_LIMIT_KNEE_MOVED = 0x2364;

constexpr int LIM_UNITS = 420;          // +12 dB
constexpr int LIM_RATIO_UNITS = 360;    // +6 dB, the compressor threshold's top
constexpr int LIM_MODE_CURVE = 3;

struct LimPoint {
    double x = 0;
    double y = 0;
};

// Where everything lies for a client rectangle: pure arithmetic.
struct LimGraphGeometry {
    CRect rcClient;
    CRect rcPlot;
    double dScaleV = 0;  // pixels per unit, up
    double dScaleH = 0;  // across

    // Plot = client less 20 left, 5 top, 10 right, 15 bottom; the scales
    // follow when bScales (the curve mode).
    void Layout(const CRect& rc, bool bScales);
    // Plot height and width per 420 units; zero for an empty plot.
    void SetScales();
    LimPoint Start() const;
    LimPoint Knee(int nThreshold) const;
    LimPoint End(int nThreshold) const;
    // The threshold a pointer at y gives, 0..420; nothing while the scale
    // is not known.
    std::optional<int> ThresholdAt(int y) const;
    // The same for the compressor threshold, 0..360.
    std::optional<int> RatioThresholdAt(int y) const;
    // Rows and columns of level u: plot top + trunc(scale x u).
    int RowOf(int u) const;
    int ColumnOf(int u) const;
};

class CCOM_EXT_LIMStatic : public CStatic {
    DECLARE_DYNAMIC(CCOM_EXT_LIMStatic)
public:
    CCOM_EXT_LIMStatic();
    ~CCOM_EXT_LIMStatic() override;

    void SetOutputs(CKTV_Data* pData) { m_pData = pData; }
    // Once the control has its final size.
    void CalcGeometry();
    void SetMode(int nMode);
    // Controls that follow a drag; a host binding the first pair binds the
    // second as well (or leaves it empty).
    void SetThresholdControls(CNumSpin* pSpin, CNumEdit* pEdit);
    void SetThresholdControls2(CNumSpin* pSpin, CNumEdit* pEdit);
    // Output n of the parameter set, in its channel colour (an index outside
    // 0..7 keeps the colour), drawn at once.
    void SelectChannel(int nIndex);
    // The output's records read again, drawn at once.
    void Refresh();
    void DrawCurve();
    // A compressor ratio from a pointer above the knee, into the output;
    // nothing calls it.
    void DragRatio(int x, int y);
    // The compressor threshold of a pointer at y; nothing calls it.
    int RatioThresholdAt(int y) const;

    const LimGraphGeometry& Geometry() const { return m_geometry; }
    int GetMode() const { return m_nMode; }
    // The threshold drawn: the limiter record copy's.
    int GetThreshold() const;
    CRect GetHandleRect() const { return m_rcHandle; }
    BOOL IsDragging() const { return m_bDragging; }
    BOOL IsOverHandle() const { return m_bOverHandle; }
    HCURSOR GetHandCursor() const { return m_hHandCursor; }
    ARGB GetCurveColor() const { return m_clrCurve; }

protected:
    void LoadHandCursor();
    void DrawTransferCurve(Gdiplus::Graphics& graphics);
    // The over-handle flag for a pointer that is not dragging.
    void TrackDrag(CPoint point);
    void DragThreshold(int y);
    void SetThreshold(int nThreshold);

    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CKTV_Data* m_pData = nullptr;
    CKTV_OutData* m_pOutput = nullptr;
    BYTE m_mixExtRecord[8] = {};
    BYTE m_limiterRecord[8] = {};
    LimPoint m_ptStart;
    LimPoint m_ptKnee;
    LimPoint m_ptEnd;
    LimGraphGeometry m_geometry;
    // The 6 x 6 square around the knee as last drawn; empty before.
    CRect m_rcHandle;
    int m_nMode = 0;
    CFont m_fontLabel;
    HCURSOR m_hHandCursor = nullptr;
    BOOL m_bDragging = FALSE;
    BOOL m_bOverHandle = FALSE;
    CNumSpin* m_pThresholdSpin = nullptr;
    CNumSpin* m_pRatioSpin = nullptr;
    CNumSpin* m_pThresholdSpin2 = nullptr;
    CNumEdit* m_pThresholdEdit = nullptr;
    CNumEdit* m_pThresholdEdit2 = nullptr;
    ARGB m_clrCurve = 0xFF000000;
};
