/*
 * Draws a limiter's transfer curve in a static control and lets the knee be dragged to set the
 * threshold. LimGraphGeometry maps threshold units to pixels of a plot inset in the client area;
 * CalcGeometry measures it once the window exists, and SetMode(LIM_MODE_CURVE) sets the scales.
 * SelectChannel copies the chosen output's mix-ext and limiter records and picks its colour.
 * DrawCurve then paints the scale, grid and curve off-screen from those copies. A press over the
 * knee handle starts a drag in which each mouse move writes the new threshold to the record, the
 * bound spins, the output and the parent.
 */
#include "input/COM_EXT_LIMStatic.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/KTV_Data.h"
#include "model/ValueTables.h"
#include "platform/core/Debug.h"
#include "platform/core/Sync.h"
#include "platform/gui/GdiPlus.h"
#include "platform/gui/SysInfo.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CCOM_EXT_LIMStatic, CStatic)

namespace {

// Side of the knee handle in pixels; the handle is drawn from 3 pixels left of and above the knee,
// so it is centred on it.
constexpr int HANDLE_SIZE = 6;
constexpr COLORREF CLR_LABEL = RGB(200, 200, 200);
constexpr COLORREF CLR_FRAME = RGB(0, 180, 0);
constexpr COLORREF CLR_GRID = RGB(21, 100, 21);
constexpr ARGB CLR_UNDERLAY = MakeARGB(255, 195, 195, 195);
constexpr ARGB CLR_HANDLE = MakeARGB(255, 255, 255, 0);

// Truncates toward zero. Every pixel and unit conversion here goes through it, so fractions are
// dropped, not rounded.
int Trunc(double v)
{
    return static_cast<int>(v);
}

const ARGB* ChannelColours()
{
    // Built on the first call, so later changes to the g_clrChannel globals don't reach the curve
    // colour.
    static const ARGB s_colours[8] = {g_clrChannel1, g_clrChannel2, g_clrChannel3, g_clrChannel4,
                                      g_clrChannel5, g_clrChannel6, g_clrChannel7, g_clrChannel8};
    return s_colours;
}

}  // namespace

void LimGraphGeometry::Layout(const CRect& rc, bool bScales)
{
    rcClient = rc;
    // The plot is inset 20 pixels on the left, 5 at the top, 10 on the right and 15 at the bottom.
    // DrawCurve writes the level labels at x 2 and the lower labels near the bottom edge.
    rcPlot = CRect(rc.left + 20, rc.top + 5, rc.right - 10, rc.bottom - 15);
    if (bScales)
        SetScales();
}

void LimGraphGeometry::SetScales()
{
    // A negative plot size, as an unmeasured control gives, yields a zero scale, which ThresholdAt
    // treats as no scale.
    dScaleV = std::max(0, rcPlot.Height()) / static_cast<double>(LIM_UNITS);
    dScaleH = std::max(0, rcPlot.Width()) / static_cast<double>(LIM_UNITS);
}

LimPoint LimGraphGeometry::Start() const
{
    return {static_cast<double>(rcPlot.left), static_cast<double>(rcPlot.bottom - 2)};
}

LimPoint LimGraphGeometry::Knee(int nThreshold) const
{
    // The knee climbs the diagonal as the threshold grows: x moves right from the left edge and y
    // up from the bottom by the same number of units.
    return {rcPlot.left + nThreshold * dScaleH, rcPlot.bottom - nThreshold * dScaleV};
}

LimPoint LimGraphGeometry::End(int nThreshold) const
{
    // After the knee, the curve runs flat at the knee's height out to the right edge.
    return {static_cast<double>(rcPlot.right), Knee(nThreshold).y};
}

std::optional<int> LimGraphGeometry::ThresholdAt(int y) const
{
    // Before the control has measured itself there is no scale to divide by.
    if (dScaleV <= 0)
        return std::nullopt;
    // Inverts Knee's y. With the plot bottom at 120 and a scale of 0.25, y = 80 gives 40 / 0.25 =
    // 160 units, truncated and held to 0 to LIM_UNITS.
    return std::clamp(Trunc((rcPlot.bottom - y) / dScaleV), 0, LIM_UNITS);
}

std::optional<int> LimGraphGeometry::RatioThresholdAt(int y) const
{
    if (dScaleV <= 0)
        return std::nullopt;
    return std::clamp(Trunc((rcPlot.bottom - y) / dScaleV), 0, LIM_RATIO_UNITS);
}

int LimGraphGeometry::RowOf(int u) const
{
    // Rows count down from the plot top, whereas Knee and ThresholdAt count up from the bottom.
    return rcPlot.top + Trunc(dScaleV * u);
}

int LimGraphGeometry::ColumnOf(int u) const
{
    return rcPlot.left + Trunc(dScaleH * u);
}

BEGIN_MESSAGE_MAP(CCOM_EXT_LIMStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CCOM_EXT_LIMStatic::CCOM_EXT_LIMStatic()
{
    // The 14-pixel label font used for every scale label DrawCurve writes.
    m_fontLabel.CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    LoadHandCursor();
}

CCOM_EXT_LIMStatic::~CCOM_EXT_LIMStatic() = default;

void CCOM_EXT_LIMStatic::LoadHandCursor()
{
    TRACE("loading from IDC_HAND\n");
    m_hHandCursor = AfxLoadStandardCursor(IDC_HAND);
}

void CCOM_EXT_LIMStatic::CalcGeometry()
{
    CRect rc;
    // Without a window the rectangle stays empty. The scales then come out zero, so drags convert
    // to nothing until CalcGeometry runs with a window.
    if (m_hWnd)
        GetClientRect(&rc);
    // A mode set before the measuring gets its scales now.
    m_geometry.Layout(rc, m_nMode == LIM_MODE_CURVE);
    // m_ptStart depends on the plot, so it is reset with every layout.
    m_ptStart = m_geometry.Start();
}

void CCOM_EXT_LIMStatic::SetMode(int nMode)
{
    m_nMode = nMode;
    // Entering curve mode rescales from the current plot, whether or not it has been measured.
    if (nMode == LIM_MODE_CURVE)
        m_geometry.SetScales();
}

void CCOM_EXT_LIMStatic::SetThresholdControls(CNumSpin* pSpin, CNumEdit* pEdit)
{
    m_pThresholdSpin = pSpin;
    m_pThresholdEdit = pEdit;
}

void CCOM_EXT_LIMStatic::SetThresholdControls2(CNumSpin* pSpin, CNumEdit* pEdit)
{
    m_pThresholdSpin2 = pSpin;
    m_pThresholdEdit2 = pEdit;
}

void CCOM_EXT_LIMStatic::SelectChannel(int nIndex)
{
    // A missing data set or output leaves m_pOutput null, which keeps the curve and handle undrawn
    // and drags ignored. The records then keep their previous bytes.
    m_pOutput = m_pData ? m_pData->GetOutput(nIndex) : nullptr;
    if (m_pOutput) {
        m_pOutput->GetMixExtRecord(m_mixExtRecord);
        m_pOutput->GetLimiterRecord(m_limiterRecord);
    }
    m_ptStart = m_geometry.Start();
    // Indexes outside 0 to 7 keep the previous curve colour.
    if (nIndex >= 0 && nIndex < 8)
        m_clrCurve = ChannelColours()[nIndex];
    DrawCurve();
}

void CCOM_EXT_LIMStatic::Refresh()
{
    if (m_pOutput) {
        m_pOutput->GetMixExtRecord(m_mixExtRecord);
        m_pOutput->GetLimiterRecord(m_limiterRecord);
    }
    DrawCurve();
}

int CCOM_EXT_LIMStatic::GetThreshold() const
{
    // The threshold is a little-endian 16-bit value in record bytes 0 and 1: bytes 0x2C and 0x01
    // give 300.
    return m_limiterRecord[0] | (m_limiterRecord[1] << 8);
}

void CCOM_EXT_LIMStatic::SetThreshold(int nThreshold)
{
    // Only the low 16 bits of the threshold are kept.
    m_limiterRecord[0] = static_cast<BYTE>(nThreshold & 0xFF);
    m_limiterRecord[1] = static_cast<BYTE>((nThreshold >> 8) & 0xFF);
}

void CCOM_EXT_LIMStatic::DrawCurve()
{
    if (!m_hWnd)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const LimGraphGeometry& g = m_geometry;
    const CRect& rcPlot = g.rcPlot;
    // Everything is drawn into a memory DC over the client rectangle, which CMemDC copies to the
    // window when it goes out of scope, so a redraw doesn't flicker.
    CClientDC target(this);
    CMemDC mem(target, rcClient);
    CDC& dc = mem.GetDC();
    // Restoring the saved state at the end deselects the local pens and brush before they are
    // destroyed.
    const int nSaved = dc.SaveDC();

    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brushBlack(RGB(0, 0, 0));
    dc.SelectObject(&penBlack);
    dc.SelectObject(&brushBlack);
    dc.Rectangle(&rcClient);
    dc.SelectObject(&m_fontLabel);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(CLR_LABEL);

    dc.TextOut(2, rcPlot.top - 5, " 12");
    const struct {
        int u;
        LPCTSTR text;
    } levels[] = {{120, "  0"}, {220, "-10"}, {320, "-20"}, {420, "-30"}};
    for (const auto& l : levels)
        dc.TextOut(2, rcPlot.top + Trunc(g.dScaleV * l.u - 7), l.text);
    const int yBottomLabels = g.RowOf(LIM_UNITS);
    dc.TextOut(g.ColumnOf(100) - 8, yBottomLabels, "-20");
    dc.TextOut(g.ColumnOf(200) - 8, yBottomLabels, "-10");
    dc.TextOut(g.ColumnOf(300) - 3, yBottomLabels, "0");
    dc.TextOut(g.ColumnOf(LIM_UNITS) - 7, yBottomLabels, "12");

    CPen penFrame(PS_SOLID, 1, CLR_FRAME);
    dc.SelectObject(&penFrame);
    // The black brush is still selected, so the plot's inside is filled black along with the
    // frame.
    dc.Rectangle(&rcPlot);
    CPen penGrid(PS_SOLID, 1, CLR_GRID);
    dc.SelectObject(&penGrid);
    for (int u : {120, 220, 320}) {
        dc.MoveTo(rcPlot.left, g.RowOf(u));
        dc.LineTo(rcPlot.right - 1, g.RowOf(u));
    }
    for (int u : {100, 200, 300}) {
        dc.MoveTo(g.ColumnOf(u), rcPlot.bottom - 1);
        dc.LineTo(g.ColumnOf(u), rcPlot.top);
    }
    {
        // Scoping the Graphics object releases the DC before RestoreDC and the copy to the window.
        Gdiplus::Graphics graphics(dc.GetSafeHdc());
        DrawTransferCurve(graphics);
    }
    dc.RestoreDC(nSaved);
}

void CCOM_EXT_LIMStatic::DrawTransferCurve(Gdiplus::Graphics& graphics)
{
    if (!m_pOutput)
        return;
    // The knee and end are recomputed from the record on every draw and kept for DragRatio and the
    // handle hit test.
    const int t = GetThreshold();
    m_ptKnee = m_geometry.Knee(t);
    m_ptEnd = m_geometry.End(t);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    const CRect& rc = m_geometry.rcClient;
    graphics.SetClip(Gdiplus::Rect(rc.left, rc.top, rc.Width(), rc.Height()));

    const auto x = [](double v) { return static_cast<Gdiplus::REAL>(v); };
    Gdiplus::Pen underlay(Gdiplus::Color(CLR_UNDERLAY), 2.0f);
    underlay.SetDashStyle(Gdiplus::DashStyleDash);
    graphics.DrawLine(&underlay, x(m_ptStart.x), x(m_ptStart.y), x(m_ptKnee.x), x(m_ptKnee.y));
    Gdiplus::Pen curve(Gdiplus::Color(m_clrCurve), 2.0f);
    graphics.DrawLine(&curve, x(m_ptStart.x), x(m_ptStart.y), x(m_ptKnee.x), x(m_ptKnee.y));
    graphics.DrawLine(&curve, x(m_ptKnee.x), x(m_ptKnee.y), x(m_ptEnd.x), x(m_ptEnd.y));

    const int hx = Trunc(m_ptKnee.x - 3);
    const int hy = Trunc(m_ptKnee.y - 3);
    // TrackDrag tests m_rcHandle, so the grabbable area always follows the last drawn knee.
    m_rcHandle = CRect(hx, hy, hx + HANDLE_SIZE, hy + HANDLE_SIZE);
    Gdiplus::Pen handlePen(Gdiplus::Color(CLR_HANDLE), 2.0f);
    graphics.DrawEllipse(&handlePen, hx, hy, HANDLE_SIZE, HANDLE_SIZE);
    Gdiplus::SolidBrush handleBrush{Gdiplus::Color(CLR_HANDLE)};
    graphics.FillEllipse(&handleBrush, hx, hy, HANDLE_SIZE, HANDLE_SIZE);
}

void CCOM_EXT_LIMStatic::OnPaint()
{
    CPaintDC dc(this);
    // The CPaintDC only validates the update region. The curve is drawn through its own client DC,
    // and outside curve mode nothing is painted.
    if (m_nMode == LIM_MODE_CURVE)
        DrawCurve();
}

BOOL CCOM_EXT_LIMStatic::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_bOverHandle && m_hHandCursor ? m_hHandCursor : AfxLoadStandardCursor(IDC_ARROW));
    return TRUE;
}

void CCOM_EXT_LIMStatic::TrackDrag(CPoint point)
{
    // Nothing drawn, nothing to grab: without an output there is no handle.
    m_bOverHandle = m_pOutput && !m_rcHandle.IsRectEmpty() && m_rcHandle.PtInRect(point);
}

void CCOM_EXT_LIMStatic::OnLButtonDown(UINT, CPoint)
{
    SetFocus();
    // Capture is taken on every press so the release is seen even off the control. A drag starts
    // only if the preceding move marked the handle as hovered.
    SetCapture();
    if (m_nMode == LIM_MODE_CURVE && m_bOverHandle)
        m_bDragging = TRUE;
}

void CCOM_EXT_LIMStatic::OnLButtonUp(UINT, CPoint)
{
    m_bDragging = FALSE;
    ::ReleaseCapture();
}

void CCOM_EXT_LIMStatic::OnMouseMove(UINT, CPoint point)
{
    if (m_nMode != LIM_MODE_CURVE)
        return;
    // While dragging, only the vertical position matters.
    if (m_bDragging)
        DragThreshold(point.y);
    else
        TrackDrag(point);
}

void CCOM_EXT_LIMStatic::DragThreshold(int y)
{
    // Nothing happens before the control is measured, when the value is unchanged, or without a
    // bound spin or an output. This also avoids a redraw and a parent message on every move within
    // one unit.
    const std::optional<int> value = m_geometry.ThresholdAt(y);
    // Unbound, a drag would show a threshold the output never gets.
    if (!value || *value == GetThreshold() || !m_pThresholdSpin || !m_pOutput)
        return;
    const int v = *value;
    SetThreshold(v);
    m_pThresholdSpin->SetPos(v);
    if (m_pThresholdSpin2)
        m_pThresholdSpin2->SetPos(v);
    if (m_pThresholdEdit)
        m_pThresholdEdit->SetHighlight(TRUE);
    if (m_pThresholdEdit2)
        m_pThresholdEdit2->SetHighlight(TRUE);
    m_pOutput->SetLimitThreshold(static_cast<short>(v));
    DrawCurve();
    // The parent gets the control id as wParam and the new threshold as lParam.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(UM_LIMIT_KNEE_MOVED, static_cast<WPARAM>(GetDlgCtrlID()), v);
}

void CCOM_EXT_LIMStatic::DragRatio(int, int y)
{
    if (!m_pOutput)
        return;
    // A pointer at or below the knee would give a zero or negative divisor, so it counts as one
    // pixel.
    double dDenominator = m_ptKnee.y - y;
    if (dDenominator <= 0)
        dDenominator = 1;
    // The ratio grows as the pointer nears the knee. With the knee 100 pixels below the plot top
    // and the pointer 50 pixels above the knee, 100 / 50 * 10 - 9 gives 11, before SnapRatioAlt
    // and the 1 to 191 limit.
    int r = Trunc((m_ptKnee.y - m_geometry.rcPlot.top) / dDenominator * 10 - 9);
    r = std::clamp(SnapRatioAlt(r), 1, 191);
    // An unchanged ratio writes nothing and skips the redraw.
    if (r == m_mixExtRecord[0])
        return;
    m_mixExtRecord[0] = static_cast<BYTE>(r);
    {
        // Byte 0 of group 34 goes straight into the live image.
        CCriticalSectionGuard guard(g_sendLock);
        m_pOutput->SetMixOpticalL(static_cast<BYTE>(r));
    }
    // The spin update and the redraw happen only when a ratio spin is bound.
    if (m_pRatioSpin) {
        m_pRatioSpin->SetPos(SnapRatio(r));
        DrawCurve();
    }
}

int CCOM_EXT_LIMStatic::RatioThresholdAt(int y) const
{
    // An unmeasured control reads as 0.
    return m_geometry.RatioThresholdAt(y).value_or(0);
}
