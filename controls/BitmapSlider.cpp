// Bitmap slider: track arithmetic, values, mouse, keys, wheel and focus.

#include "controls/BitmapSlider.h"

#include "controls/ControlClock.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "controls/SkinFace.h"
#include "model/ValueTables.h"
#include "platform/gui/SysInfo.h"
#include "platform/gui/WheelTarget.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

IMPLEMENT_DYNAMIC(CBitmapSlider, CStatic)

namespace {

// Timer id for the throttled UM_SLIDER_MOVING posts; SLIDER_MOVING_MS is its period in
// milliseconds.
constexpr UINT_PTR TIMER_SLIDER_MOVING = 5;
constexpr UINT SLIDER_MOVING_MS = 50;
// Value types tested by the value and frequency methods; any other type takes none of their
// branches.
constexpr int VALUE_TYPE_FREQ = 1;
constexpr int VALUE_TYPE_FREQ_HIGH = 2;
constexpr int VALUE_TYPE_GAIN = 10;
constexpr int GAIN_VALUE_BASE = 80;
constexpr int FREQ_INDEX_5000HZ = 192;

} // namespace

int SliderTrack::PositionToPixel(int nPos) const
{
    // The result is truncated toward zero. Example: a channel of 120 with margins 5 and 5 and a
    // thumb of 10 gives Start 10 and Travel 100. With range 0..100, position 50 lands on pixel 10
    // + 100 * 50 / 100 = 60, position 0 on 10, and position 100 on 110.
    int nRange = nMax - nMin;
    if (Travel() <= 0 || nRange <= 0)
        return Start();
    return Start() + static_cast<int>(static_cast<double>(Travel()) * (nPos - nMin) / nRange);
}

int SliderTrack::PixelToPosition(int nPixel) const
{
    // This is the inverse of PositionToPixel, also truncated. With the numbers above, pixel 60
    // gives 50 and pixel 65 gives 55.
    if (Travel() <= 0 || nMax <= nMin)
        return nMin;
    return static_cast<int>(nMin + static_cast<double>(nPixel - Start()) / Travel() * (nMax - nMin));
}

int SliderTrack::PointerTarget(int nPointer, int nGrabOffset) const
{
    // If End() is below Start(), the max wins and the result is Start(). Example: Start 10, End
    // 110, pointer 73 and offset 3 give 70.
    return std::max(std::min(nPointer - nGrabOffset, End()), Start());
}

BEGIN_MESSAGE_MAP(CBitmapSlider, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_MESSAGE(UM_SLIDER_TAKE_FOCUS, OnTakeFocus)
END_MESSAGE_MAP()

CBitmapSlider::CBitmapSlider()
{
    m_hHandCursor = LoadHandCursor();
}

CBitmapSlider::~CBitmapSlider()
{
    if (m_hWnd)
        GetControlClock().KillTimer(this, TIMER_SLIDER_MOVING);
    if (m_hHandCursor)
        ::DestroyCursor(m_hHandCursor);
}

SliderTrack CBitmapSlider::Track() const
{
    // The track is built fresh on every call, so a change of bitmap, margin or range takes effect
    // at once.
    SliderTrack t;
    t.nChannel = m_bVertical ? m_nChannelCy : m_nChannelCx;
    t.nThumb = m_bVertical ? m_nThumbCy : m_nThumbCx;
    t.nMarginStart = m_bVertical ? m_nMarginTop : m_nMarginLeft;
    t.nMarginEnd = m_bVertical ? m_nMarginBottom : m_nMarginRight;
    t.nMin = m_nMin;
    t.nMax = m_nMax;
    return t;
}

void CBitmapSlider::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // The minimum is set without a redraw, so at most the second call repaints.
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
}

void CBitmapSlider::SetRangeMin(int, BOOL bRedraw)
{
    if (bRedraw && m_hWnd)
        Invalidate();
}

void CBitmapSlider::SetRangeMax(int nMax, BOOL bRedraw)
{
    m_nMax = nMax;
    if (bRedraw && m_hWnd)
        Invalidate();
}

void CBitmapSlider::SetPos(int nPos)
{
    // The upper bound is max(min, max), so std::clamp never gets a bound below its lower one. With
    // a maximum below the minimum, every position becomes the minimum.
    m_nPos = std::clamp(nPos, m_nMin, std::max(m_nMin, m_nMax));
    if (m_hWnd)
        Invalidate();
}

void CBitmapSlider::SetValue(int nValue)
{
    // Round trip with GetValue: with maximum 40, gain value 100 becomes 20 and position 20, and
    // GetValue gives 40 - 20 + 80 = 100.
    if (m_nValueType == VALUE_TYPE_GAIN)
        nValue -= GAIN_VALUE_BASE;
    // A value from outside the range (a band from a file) puts the thumb at
    // its end, never beyond it.
    SetPos(m_nMax - nValue);
    // UpdateWindow paints the thumb now instead of at the next WM_PAINT.
    if (m_hWnd)
        UpdateWindow();
}

int CBitmapSlider::GetValue() const
{
    return m_nMax - m_nPos + (m_nValueType == VALUE_TYPE_GAIN ? GAIN_VALUE_BASE : 0);
}

void CBitmapSlider::SetReversedPos(int nValue)
{
    SetPos(m_nMax - nValue);
}

void CBitmapSlider::SetFrequency(int nHz)
{
    // m_nPos is written raw here and clamped by the SetPos below. For type 2, table index 192 maps
    // to the maximum position, at the bottom or right. Other types keep their position.
    if (m_nValueType == VALUE_TYPE_FREQ)
        m_nPos = m_nMax - FreqToTableIndex(nHz);
    else if (m_nValueType == VALUE_TYPE_FREQ_HIGH)
        m_nPos = m_nMax + FREQ_INDEX_5000HZ - FreqToTableIndex(nHz);
    SetPos(m_nPos);
}

int CBitmapSlider::GetFrequency()
{
    int nIndex;
    if (m_nValueType == VALUE_TYPE_FREQ_HIGH) {
        nIndex = m_nMax + FREQ_INDEX_5000HZ - m_nPos;
    } else {
        if (m_nValueType == VALUE_TYPE_FREQ && m_nPos == FREQ_INDEX_1000HZ)
            m_nPos = FREQ_INDEX_1000HZ - 1;
        nIndex = m_nMax - m_nPos;
    }
    // The index is clamped to the table, so a position outside the grid reads its first or last
    // entry.
    return static_cast<int>(g_freqTable[std::clamp(nIndex, 0, FREQ_POINTS - 1)]);
}

int CBitmapSlider::SetPageSize(int nPage)
{
    // Returns the previous page size; Page Up and Page Down move by this amount.
    return std::exchange(m_nPage, nPage);
}

void CBitmapSlider::SetMargin(int nLeft, int nTop, int nRight, int nBottom)
{
    m_nMarginLeft = nLeft;
    m_nMarginTop = nTop;
    m_nMarginRight = nRight;
    m_nMarginBottom = nBottom;
}

void CBitmapSlider::Enable(BOOL bEnable)
{
    m_bEnabled = bEnable;
    // OnLButtonUp returns at once while disabled, so capture must be released here or it would
    // stay with the slider.
    if (!bEnable && m_bDragging) {
        m_bDragging = FALSE;
        ::ReleaseCapture();
    }
    if (m_hWnd)
        Invalidate();
}

void CBitmapSlider::SetDrawFocusRect(BOOL bDraw, BOOL bRedraw)
{
    m_bDrawFocusRect = bDraw;
    if (bRedraw && m_hWnd)
        Invalidate();
}

void CBitmapSlider::SetFocusState(BOOL bFocus)
{
    if (m_bFocusLook == bFocus)
        return;
    m_bFocusLook = bFocus;
    if (m_hWnd)
        Invalidate();
}

void CBitmapSlider::PostToParent(UINT message)
{
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(m_nPos));
}

void CBitmapSlider::StepTowardPoint(CPoint point)
{
    SliderTrack track = Track();
    // A press on the thumb gives a grab offset that makes the target equal the current centre, so
    // nothing moves and the drag goes on.
    int nTarget = track.PointerTarget(AxisOf(point), m_nGrabOffset);
    if (nTarget == track.PositionToPixel(m_nPos))
        return;
    // Otherwise the position moves one step toward the pointer and the drag is cancelled, so later
    // mouse moves do not pull the thumb. The changed flag lets the timer post UM_SLIDER_MOVING.
    SetPos(m_nPos + (track.PixelToPosition(nTarget) < m_nPos ? -1 : 1));
    m_bDragging = FALSE;
    m_bPosChanged = TRUE;
}

void CBitmapSlider::OnLButtonDown(UINT, CPoint point)
{
    if (!m_bEnabled)
        return;
    // Capture keeps mouse moves and the button-up coming here while the pointer is outside the
    // slider.
    SetCapture();
    SetFocus();
    m_bDragging = TRUE;
    int nCentre = Track().PositionToPixel(m_nPos);
    int nHalf = (m_bVertical ? m_nThumbCy : m_nThumbCx) / 2;
    int nFromCentre = AxisOf(point) - nCentre;
    // A press within half a thumb of its centre keeps that distance during the drag, so the thumb
    // does not jump. Example: with thumb 10 (half 5) and centre 60, a press at 63 gives offset 3,
    // while a press at 80 gives 0 and a single step.
    m_nGrabOffset = std::abs(nFromCentre) <= nHalf ? nFromCentre : 0;
    StepTowardPoint(point);
    GetControlClock().SetTimer(this, TIMER_SLIDER_MOVING, SLIDER_MOVING_MS);
    Invalidate();
}

void CBitmapSlider::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging && m_bEnabled) {
        SliderTrack track = Track();
        int nTarget = track.PointerTarget(AxisOf(point), m_nGrabOffset);
        // SetPos is skipped when the thumb already sits on the target pixel, which avoids a
        // repaint and a false changed flag.
        if (nTarget != track.PositionToPixel(m_nPos)) {
            SetPos(track.PixelToPosition(nTarget));
            m_bPosChanged = TRUE;
        }
        return;
    }
    // Outside a drag, repeated moves at the same point are dropped. The notice is sent
    // synchronously, with the key flags as wParam and the control id as lParam.
    if (m_bMoveNotify && point != m_ptLastNotify) {
        m_ptLastNotify = point;
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(UM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
    }
}

void CBitmapSlider::OnLButtonUp(UINT, CPoint)
{
    if (!m_bEnabled)
        return;
    ::ReleaseCapture();
    m_bDragging = FALSE;
    Invalidate();
    // UM_SLIDER_MOVED is posted on every button-up, whether or not the thumb moved. The flag is
    // cleared and the timer killed after it, so no late UM_SLIDER_MOVING follows.
    PostToParent(UM_SLIDER_MOVED);
    m_bPosChanged = FALSE;
    GetControlClock().KillTimer(this, TIMER_SLIDER_MOVING);
}

void CBitmapSlider::OnTimer(UINT_PTR nIDEvent)
{
    // Posts only when the position has moved since the last tick.
    if (nIDEvent != TIMER_SLIDER_MOVING || !m_bPosChanged)
        return;
    PostToParent(UM_SLIDER_MOVING);
    m_bPosChanged = FALSE;
}

UINT CBitmapSlider::OnGetDlgCode()
{
    // With Tab held the arrows stay with the dialog (a Shift+Tab walk).
    if (::GetKeyState(VK_TAB) < 0)
        return CStatic::OnGetDlgCode();
    // Asks for the arrow keys so they reach OnKeyDown instead of moving focus within the dialog.
    return DLGC_WANTARROWS;
}

void CBitmapSlider::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bEnabled)
        return;
    // Position 0 is at the top, so Up, Left and Page Up lower the position, and SetPos clamps at
    // both ends. The repeat count is ignored, so each message moves one step.
    switch (nChar) {
    case VK_PRIOR: SetPos(m_nPos - m_nPage); break;
    case VK_NEXT: SetPos(m_nPos + m_nPage); break;
    case VK_END: SetPos(m_nMax); break;
    case VK_HOME: SetPos(m_nMin); break;
    case VK_LEFT:
    case VK_UP: SetPos(m_nPos - 1); break;
    case VK_RIGHT:
    case VK_DOWN: SetPos(m_nPos + 1); break;
    default:
        // Unhandled keys go to the base class and post nothing.
        CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Posted for every handled key, even when the position stayed at an end.
    PostToParent(UM_SLIDER_MOVED);
}

void CBitmapSlider::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // A slider takes its wheel steps under the pointer, focused or not.
    AfxTakeWheelUnderPointer(m_hWnd);
}

BOOL CBitmapSlider::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // A disabled slider stays where it is, but still answers.
    if (m_bEnabled && (zDelta == WHEEL_DELTA || zDelta == -WHEEL_DELTA)) {
        int nStep = zDelta == WHEEL_DELTA ? 1 : -1;
        SetPos(m_nPos + (m_bVertical ? -nStep : nStep));
    }
    PostToParent(UM_SLIDER_MOVED);
    return TRUE;
}

void CBitmapSlider::OnSetFocus(CWnd* pOldWnd)
{
    CStatic::OnSetFocus(pOldWnd);
    // The buddy edit's highlight follows the focus look and is cleared again in OnKillFocus.
    if (m_pBuddyEdit)
        m_pBuddyEdit->SetHighlight(TRUE);
    m_bFocusLook = TRUE;
    PostToParent(UM_SLIDER_MOVING);
    Invalidate();
}

void CBitmapSlider::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
    m_bFocusLook = FALSE;
    if (m_pBuddyEdit)
        m_pBuddyEdit->SetHighlight(FALSE);
    Invalidate();
}

void CBitmapSlider::OnDestroy()
{
    // Stops the timer and frees the bitmaps before the base class tears the window down.
    GetControlClock().KillTimer(this, TIMER_SLIDER_MOVING);
    FreeChannel();
    FreeThumb();
    CStatic::OnDestroy();
}

BOOL CBitmapSlider::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_hHandCursor && m_bHandCursor ? m_hHandCursor : ::AfxLoadStandardCursor(IDC_ARROW));
    return TRUE;
}

LRESULT CBitmapSlider::OnTakeFocus(WPARAM, LPARAM)
{
    // If the slider already has the focus, SetFocus brings no WM_SETFOCUS, so the look is set and
    // repainted here as well.
    SetFocus();
    m_bFocusLook = TRUE;
    Invalidate();
    return 0;
}
