/*
 * Drives the spin button by mouse state. SetBitmaps sizes the window to the first bitmap and
 * splits its client area into left, middle and right rectangles; ZoneAt maps a point to one of
 * them, and DrawItem paints the bitmap of the current zone with the text raised above its bottom
 * strip. While the button is active, mouse moves update m_nZone. A press arms mouse tracking, and
 * a hover that arrives while the button is still pressed starts the repeat timer, whose ticks call
 * Step. Release, leaving the window or losing the focus stops or resets that state.
 */
#include "controls/SpinBtn.h"

#include "controls/ControlClock.h"
#include "controls/NumSpin.h"
#include "controls/SkinFace.h"
#include "platform/gui/SysInfo.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSpinBtn, CButton)

namespace {

constexpr int DRAW_SELF = 0;
constexpr int DRAW_SYSTEM = 2;
constexpr int ZONE_NONE = 0;
constexpr int ZONE_LEFT = 1;
constexpr int ZONE_MIDDLE = 2;
constexpr int ZONE_RIGHT = 3;
// While moving over an active button the hover fires almost as soon as the pointer rests. A press
// with no further movement waits a second before repeating, but any move re-arms the 1 ms wait.
constexpr UINT HOVER_WHILE_MOVING_MS = 1;
constexpr UINT HOVER_AFTER_PRESS_MS = 1000;
// The text sits above the bitmap's bottom strip.
constexpr int TEXT_BOTTOM_RAISE = 5;

} // namespace

BEGIN_MESSAGE_MAP(CSpinBtn, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_SETCURSOR()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CSpinBtn::PreSubclassWindow()
{
    DWORD dwStyle = GetStyle();
    // Only the last branch switches the button to owner draw. DRAW_SYSTEM hands painting to the
    // default handler in DrawItem, and any other mode makes DrawItem draw nothing.
    if ((dwStyle & 3) == 3) {
        m_nDrawMode = DRAW_SYSTEM;
    } else if ((dwStyle & 9) == 9) {
        m_nDrawMode = 4;
    } else {
        m_nDrawMode = DRAW_SELF;
        ModifyStyle(0, BS_OWNERDRAW);
    }
    CButton::PreSubclassWindow();
}

void CSpinBtn::SetBitmaps(UINT nNone, UINT nLeft, UINT nMiddle, UINT nRight)
{
    m_nBmpNone = nNone;
    m_nBmpLeft = nLeft;
    m_nBmpMiddle = nMiddle;
    m_nBmpRight = nRight;
    // Without a window the ids are stored but the zone rectangles stay empty, so this must run
    // after the button is subclassed.
    if (!m_hWnd)
        return;
    CBitmap bmp;
    BITMAP info{};
    if (bmp.LoadBitmap(nNone) && bmp.GetBitmap(&info))
        SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rc;
    GetClientRect(&rc);
    // Each side zone is width / 5.5 pixels wide and the middle takes the rest. A 110-pixel-wide
    // button gives left 0..20, middle 20..90 and right 90..110. Because CRect::PtInRect excludes
    // the right edge, x = 20 falls in the middle zone only.
    double z = rc.Width() / 5.5;
    m_rcLeft = rc;
    m_rcLeft.right = static_cast<int>(rc.left + z);
    m_rcMiddle = rc;
    m_rcMiddle.left = m_rcLeft.right;
    m_rcMiddle.right = static_cast<int>(rc.right - z);
    m_rcRight = rc;
    m_rcRight.left = m_rcMiddle.right;
}

void CSpinBtn::SetSpin(UINT nSpinID, CNumSpin* pSpin)
{
    m_nSpinId = nSpinID;
    m_pSpin = pSpin;
}

void CSpinBtn::SetFocusLook(BOOL bActive)
{
    m_bActive = bActive;
    // Losing the active look drops the zone too, so Step does nothing and the plain face is drawn.
    m_nZone = bActive ? ZONE_MIDDLE : ZONE_NONE;
    if (m_hWnd)
        Invalidate(FALSE);
}

int CSpinBtn::ZoneAt(CPoint point) const
{
    if (m_rcMiddle.PtInRect(point))
        return ZONE_MIDDLE;
    if (m_rcLeft.PtInRect(point))
        return ZONE_LEFT;
    if (m_rcRight.PtInRect(point))
        return ZONE_RIGHT;
    return ZONE_NONE;
}

void CSpinBtn::Step()
{
    // Only an active button with a linked spin steps; the middle and empty zones step nothing.
    if (!m_bActive || !m_pSpin)
        return;
    if (m_nZone == ZONE_LEFT)
        m_pSpin->Step(-1);
    else if (m_nZone == ZONE_RIGHT)
        m_pSpin->Step(+1);
}

void CSpinBtn::StartTracking(UINT nHoverMs)
{
    // TME_LEAVE makes OnMouseLeave run once the pointer exits; the hover time decides how soon
    // OnMouseHover may start repeating.
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, nHoverMs};
    ::TrackMouseEvent(&tme);
}

void CSpinBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    m_pDrawItem = lpDrawItemStruct;
    if (m_nDrawMode == DRAW_SYSTEM) {
        Default();
        return;
    }
    if (m_nDrawMode != DRAW_SELF)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC)
        return;
    pDC->SetBkMode(TRANSPARENT);
    CRect rc;
    GetClientRect(&rc);
    CString strText;
    GetWindowText(strText);
    CFont* pFont = m_pFont ? m_pFont : GetFont();
    CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
    // The disabled face centres its text on the whole client rectangle, while the enabled face
    // uses a rectangle raised by TEXT_BOTTOM_RAISE.
    if (lpDrawItemStruct->itemState & ODS_DISABLED) {
        DrawSkinFace(*this, *pDC, m_nBmpDisabled);
        pDC->SetTextColor(m_clrTextDisabled);
        pDC->DrawText(strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        const UINT bitmaps[] = {m_nBmpNone, m_nBmpLeft, m_nBmpMiddle, m_nBmpRight};
        // The clamp keeps an out-of-range zone from indexing past the four bitmaps.
        DrawSkinFace(*this, *pDC, bitmaps[std::clamp(m_nZone, 0, 3)]);
        if (!strText.IsEmpty()) {
            CRect rcText = rc;
            rcText.bottom -= TEXT_BOTTOM_RAISE;
            pDC->SetTextColor(m_clrText);
            pDC->DrawText(strText, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}

void CSpinBtn::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bActive) {
        int nZone = ZoneAt(point);
        if (nZone != m_nZone) {
            m_nZone = nZone;
            Invalidate(FALSE);
        }
        StartTracking(HOVER_WHILE_MOVING_MS);
    } else {
        // An inactive button clears its zone and repaints on every move, without tracking.
        m_nZone = ZONE_NONE;
        Invalidate(FALSE);
    }
    CButton::OnMouseMove(nFlags, point);
}

void CSpinBtn::OnMouseLeave()
{
    // Leaving clears the press and kills the repeat, so a held button stops stepping once the
    // pointer exits. An active button goes back to marking the middle zone.
    m_bPressed = FALSE;
    GetControlClock().KillTimer(this, m_nRepeatTimer);
    m_nZone = m_bActive ? ZONE_MIDDLE : ZONE_NONE;
    Invalidate(FALSE);
}

void CSpinBtn::OnMouseHover(UINT, CPoint)
{
    // The repeat starts only if the button is still held; its period is m_nRepeatMs, 100 ms unless
    // changed.
    if (m_bPressed)
        GetControlClock().SetTimer(this, m_nRepeatTimer, static_cast<UINT>(m_nRepeatMs));
}

void CSpinBtn::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    // This flag gates the wheel counting in OnMouseWheel until OnKillFocus clears it.
    m_bHasFocus = TRUE;
    m_bPressed = TRUE;
    if (m_bActive)
        StartTracking(HOVER_AFTER_PRESS_MS);
    CButton::OnLButtonDown(nFlags, point);
    // The owner edit takes this as a click into itself.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_LBUTTONDOWN, 0, 0);
}

void CSpinBtn::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPressed = FALSE;
    GetControlClock().KillTimer(this, m_nRepeatTimer);
    CButton::OnLButtonUp(nFlags, point);
}

void CSpinBtn::OnLButtonDblClk(UINT, CPoint point)
{
    // The first click's focus round trip marked the middle zone; the second
    // click steps by the zone it lands on, moved over or not.
    if (m_bActive)
        m_nZone = ZoneAt(point);
    Step();
}

BOOL CSpinBtn::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::AfxLoadStandardCursor(IDC_ARROW));
    return TRUE;
}

void CSpinBtn::OnKillFocus(CWnd* pNewWnd)
{
    m_bHasFocus = FALSE;
    // The zone is cleared without a repaint, so the face changes at the next paint.
    m_nZone = ZONE_NONE;
    CButton::OnKillFocus(pNewWnd);
}

BOOL CSpinBtn::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // The wheel is counted but steps nothing.
    if (m_bHasFocus) {
        // Starting from 0, one notch of +120 clamps to 120 and resets to 0; two half notches of
        // +60 reach 120 and reset as well.
        m_nWheelDelta = static_cast<short>(std::clamp(m_nWheelDelta + zDelta, -WHEEL_DELTA, WHEEL_DELTA));
        if (m_nWheelDelta == WHEEL_DELTA || m_nWheelDelta == -WHEEL_DELTA)
            m_nWheelDelta = 0;
    }
    return CButton::OnMouseWheel(nFlags, zDelta, pt);
}

void CSpinBtn::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Only up and right hand the focus to the owner; every key still reaches the default handler.
    if (nChar == VK_UP || nChar == VK_RIGHT)
        if (CWnd* pParent = GetParent())
            pParent->SetFocus();
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSpinBtn::OnTimer(UINT_PTR nIDEvent)
{
    // Every tick, whether from the repeat timer or not, also reaches CButton::OnTimer.
    if (nIDEvent == static_cast<UINT_PTR>(m_nRepeatTimer))
        Step();
    CButton::OnTimer(nIDEvent);
}
