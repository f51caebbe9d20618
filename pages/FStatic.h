#pragma once
// The EQ response graph: one channel's summed response on a fixed log
// frequency axis (20 Hz .. 20 kHz) and gain axis (+12 .. -12 dB), every
// band's numbered handle, the emphasised band's area and its detail text.
// The curves and the handle boxes come ready from the model; the graph only
// draws them. The mouse drags handles through the band's own drag rules, and
// the owner hears of the changed band at most every 200 ms (timer 3).
//
// Display kinds: 0 nothing bound (frame and grid), 1 the effect block, 2 a
// microphone input, 3 a music input (the input pages), 4 an output (the
// output page). A kind whose record is not bound draws as kind 0.

#include "pages/GraphLayers.h"
#include "pages/GraphLayout.h"
#include "platform/gui/Controls.h"

#include <array>

class CFilter;
class CKTVEQ;
class CKTV_Data;
class CEffect_Data;
class CKTV_MicRoute;
class CMIC_InData;
class CKTV_MusicRoute;
class CMusic_InData;
class CKTV_OutRoute;
class CKTV_OutData;
class CEqCurveData;

// To the owner, posted: wParam the band's index in the shown EQ (outputs:
// 0..30 bands, 31 high-pass, 32 low-pass), lParam the record code.
// UM_EQ_BAND_DRAGGED comes from model/AppMessages.h.
constexpr UINT UM_EQ_GRAPH_KILLFOCUS = 0x465;  // wParam 0, lParam 0

constexpr UINT_PTR TIMER_GRAPH_REPORT = 3;
constexpr UINT GRAPH_REPORT_MS = 200;

enum GraphKind {
    GRAPH_KIND_NONE = 0,
    GRAPH_KIND_EFFECT = 1,
    GRAPH_KIND_MIC = 2,
    GRAPH_KIND_MUSIC = 3,
    GRAPH_KIND_OUTPUT = 4,
};

// Record codes of the graph's messages.
constexpr int GRAPH_CODE_MIC = 0x100;
constexpr int GRAPH_CODE_OUTPUT = 0x300;

// Bands a music input's graph labels and lets the mouse reach in work mode 1.
constexpr int GRAPH_MUSIC_HANDLES = 15;

class CFStatic : public CStatic {
    DECLARE_DYNAMIC(CFStatic)
public:
    CFStatic();
    ~CFStatic() override;

    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    // Binds the parameter set once the window exists: takes the layout,
    // starts timer 3 and gives the plot to the six music inputs (kind 3) or
    // the eight outputs (kind 4). The display kind stays as it is.
    void AttachData(CKTV_Data* pData, int nKind);
    void ShowOutput(int n);
    int GetShownOutput() const { return m_nShownOutput; }
    void ShowMusicInput(int n);
    void ShowMicInput(int n);
    void ShowEffect();
    void SetDisplayKind(int nKind);
    int GetDisplayKind() const { return m_nDisplayKind; }
    // Emphasises band nBand of the shown EQ (-1: the current band) and draws
    // the plot at once; in kinds 3 and 4 the band becomes the current band.
    void Redraw(int nBand);
    // Invalidates the client area, then enables or disables the window.
    virtual BOOL EnableWindow(BOOL bEnable);
    // Drops the current band, enables or disables, and paints at once.
    void Enable(BOOL bEnable);
    // The shown output shares its non-zero link key with another output.
    BOOL IsShownOutputLinked() const;
    void StopTimer();

    // The current band: under the mouse, dragged, or made current by Redraw.
    CFilter* m_pDragBand = nullptr;
    // The button went up since the last press; the owner clears it.
    BOOL m_bDragEnded = FALSE;

protected:
    // The record's EQ becomes the shown one, its kind and code those of the
    // messages; the current band is dropped and the plot drawn.
    void ShowRecord(CKTVEQ* pEq, int nRecordKind, int nDisplayKind, int nRecordCode);

    // Mouse editing (FStaticTrack.cpp)
    void TrackMouse(CPoint point);
    // Variants: every entry of the EQ, or the few bands of the shown
    // output or music input (bLimited).
    void TrackMouseByType(CPoint point, BOOL bLimited);
    void TrackEntries(CPoint point, int nEntries);
    // The first of entries 0 .. nEntries - 1 whose handle box holds the
    // point becomes the current band; TRUE when one did.
    BOOL ScanHandles(CPoint point, int nEntries);
    void TrackCrossover(CPoint point);
    BOOL TrackBand(CPoint point, int nEntries);
    void DragBandwidthStep(CPoint point);
    void StartDrag(CPoint point);
    void EndDrag();
    void LoadCursors();
    // The other crossover filter's frequency of the shown record.
    int CrossoverLimit(const CFilter* pCrossover) const;
    BOOL IsTracking() const;

    // Drawing (FStaticDraw.cpp)
    // The kind drawn: the display kind, or 0 when its record is not bound.
    int DrawnKind() const;
    // A band index of the shown EQ, or nullptr.
    CFilter* BandAt(int nIndex) const;
    void DrawAxes(CDC& dc);
    void DrawPlot(CDC& dc);
    void DrawGridPlot(CDC& dc);
    void DrawOutputPlot(CDC& dc);
    // The output plot that labels only a few bands by shown output and pens
    // the bandwidth boxes in the output's colour.
    void DrawOutputPlotByType(CDC& dc);
    // The output plot with the bands bLabelled picks labelled and the
    // dragged band's bandwidth boxes in crBoxes.
    template <class Labelled>
    void DrawOutputPlotWith(CDC& dc, Labelled bLabelled, COLORREF crBoxes);
    void DrawRecordPlot(CDC& dc, int nKind);
    // Frame and grid, with the emphasised band's area between them.
    void DrawFrameAndGrid(CDC& dc, COLORREF crFrame, const CFilter* pEmphasised);
    void DrawOutputCurves(CDC& dc);
    void DrawBezierCurve(CDC& dc, const CEqCurveData& record, ARGB clr);
    void DrawBypassMark(CDC& dc);
    void DrawAmpersandMark(CDC& dc);
    // Labels of entries nFirst down to 0, the emphasised one in red when
    // bRedEmphasis, else all white; bLabelled picks which to draw.
    template <class Labelled>
    void DrawBandLabels(CDC& dc, int nFirst, const CFilter* pEmphasised, BOOL bRedEmphasis, Labelled bLabelled);
    void DrawBandwidthBoxes(CDC& dc, const CFilter* pBand, COLORREF crPen);
    void DrawDetailText(CDC& dc, CFilter* pEmphasised, COLORREF crText);
    // The emphasised band by m_nBand; kinds 3 and 4 make it current.
    CFilter* EmphasisedBand(BOOL bMakeCurrent);
    void Layout();
    CEqCurveData* ShownCurveRecord(int nKind) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

protected:
    CWnd* m_pNotifyWnd = nullptr;
    CKTV_Data* m_pData = nullptr;
    CEffect_Data* m_pEffect = nullptr;
    CKTV_MicRoute* m_pMicRoute = nullptr;
    CMIC_InData* m_pMic = nullptr;
    CKTV_MusicRoute* m_pMusicRoute = nullptr;
    CMusic_InData* m_pMusic = nullptr;
    CKTV_OutRoute* m_pOutRoute = nullptr;
    CKTV_OutData* m_pOutput = nullptr;
    CKTVEQ* m_pEq = nullptr;
    HCURSOR m_hCursorMove = nullptr;
    HCURSOR m_hCursorSizeWE = nullptr;
    HCURSOR m_hCursorSizeNS = nullptr;
    std::array<int, GRAPH_GRID_LINES> m_nGridX{};
    CRect m_rcClient;
    CRect m_rcPlot;
    CRect m_rcWindow;
    BOOL m_bOverHandle = FALSE;
    BOOL m_bDragResult = FALSE;
    BOOL m_bBandChanged = FALSE;
    int m_nDragBandIndex = 0;
    int m_nBand = -1;
    int m_nDisplayKind = GRAPH_KIND_NONE;
    int m_nRecordKind = 0;
    int m_nRecordCode = 0;
    int m_nShownOutput = 0;

    // What stays still while a band is dragged, drawn once.
    CGraphLayers m_layers;
};
