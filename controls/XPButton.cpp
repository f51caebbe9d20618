/*
 * Image button whose face is one bitmap id, chosen from its disabled, highlight, hover, pressed
 * and checked flags. PaintFace picks that id and draws it straight into a client DC, and most
 * setters call it after changing a flag, colour or id. Mouse handlers keep the hover and press
 * flags and request leave tracking once per entry. With repeat enabled, the button posts a
 * counting repeat message to the parent every 80 ms while held. During the default release
 * handling, m_ptClick holds the point where the button was released.
 */
#include "controls/XPButton.h"

#include "controls/ControlClock.h"
#include "controls/ControlMessages.h"
#include "controls/FontStatic.h"
#include "controls/SkinFace.h"
#include "platform/core/Debug.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

namespace {

constexpr UINT_PTR TIMER_REPEAT = 7;
constexpr UINT REPEAT_MS = 80;

} // namespace

BEGIN_MESSAGE_MAP(CXPButton, CButton)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
END_MESSAGE_MAP()

CXPButton::CXPButton()
{
    m_font.CreateFont(15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    // The destructor destroys this cursor.
    m_hHandCursor = LoadHandCursor();
}

CXPButton::~CXPButton()
{
    if (m_hHandCursor)
        ::DestroyCursor(m_hHandCursor);
}

void CXPButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
}

void CXPButton::SetBitmaps(UINT nCheckedNormal, UINT nCheckedHover, UINT nCheckedDown, UINT nNormal, UINT nHover,
                           UINT nDown)
{
    m_nBmpCheckedNormal = nCheckedNormal;
    m_nBmpCheckedHover = nCheckedHover;
    m_nBmpCheckedDown = nCheckedDown;
    m_nBmpNormal = nNormal;
    m_nBmpHover = nHover;
    m_nBmpDown = nDown;
    PaintFace();
}

void CXPButton::SetCheck(BOOL bCheck)
{
    m_bChecked = bCheck;
    PaintFace();
}

void CXPButton::SetDisabledBitmaps(UINT nChecked, UINT nUnchecked)
{
    m_nBmpDisabledChecked = nChecked;
    // Nothing is repainted here; the ids take effect at the next PaintFace.
    m_nBmpDisabledUnchecked = nUnchecked;
}

void CXPButton::SetDisabled(BOOL bDisabled)
{
    // The face is repainted before the window itself is enabled or disabled.
    m_bDisabled = bDisabled;
    PaintFace();
    if (m_hWnd)
        EnableWindow(!bDisabled);
}

void CXPButton::SetHighlightBitmaps(UINT nChecked, UINT nUnchecked)
{
    m_nBmpHighlightChecked = nChecked;
    m_nBmpHighlight = nUnchecked;
    PaintFace();
}

void CXPButton::SetHighlight(BOOL bHighlight)
{
    // An unchanged value returns without repainting.
    if (m_bHighlight == bHighlight)
        return;
    m_bHighlight = bHighlight;
    PaintFace();
}

void CXPButton::SetTextColor(COLORREF cr)
{
    m_crText = cr;
    PaintFace();
}

void CXPButton::SetTextColorAlt(COLORREF cr)
{
    m_crTextAlt = cr;
    PaintFace();
}

void CXPButton::SetHoverTextColor(COLORREF cr)
{
    m_crTextHover = cr;
    PaintFace();
}

void CXPButton::SetSound(BOOL bSoundName, LPCTSTR lpszName)
{
    m_bSoundName = bSoundName;
    m_strSound = lpszName ? lpszName : "";
}

void CXPButton::DrawItem(LPDRAWITEMSTRUCT)
{
    PaintFace();
}

void CXPButton::PaintFace()
{
    // Without a window nothing is drawn, so setters called before subclassing only store their
    // values.
    if (!m_hWnd)
        return;
    // Disabled beats highlight, and highlight beats press and hover. The pressed face also needs
    // hover, so a press dragged off the button shows the normal face. In each case m_bChecked
    // picks the checked or unchecked id.
    UINT nBmp;
    if (m_bDisabled)
        nBmp = m_bChecked ? m_nBmpDisabledChecked : m_nBmpDisabledUnchecked;
    else if (m_bHighlight)
        nBmp = m_bChecked ? m_nBmpHighlightChecked : m_nBmpHighlight;
    else if (m_bHover && m_bDown)
        nBmp = m_bChecked ? m_nBmpCheckedDown : m_nBmpDown;
    else if (m_bHover)
        nBmp = m_bChecked ? m_nBmpCheckedHover : m_nBmpHover;
    else
        nBmp = m_bChecked ? m_nBmpCheckedNormal : m_nBmpNormal;
    // Id 0 keeps whatever face was drawn before.
    if (nBmp != 0) {
        FitToSkin(*this, nBmp);
        CClientDC dc(this);
        ASSERT(dc.m_hDC != nullptr);
        DrawSkinFace(*this, dc, nBmp);
    }
    if (m_pLinkedLabel)
        m_pLinkedLabel->InvalidateParentArea();
}

void CXPButton::PlayHoverSound()
{
    if (!m_bSoundName)
        return;
    // MessageBeep with 0xFFFFFFFF plays the simple beep.
    if (m_strSound.IsEmpty()) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // The program carries no hover sound resource, so a named sound is silent.
}

BOOL CXPButton::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_bHandCursor && m_hHandCursor ? m_hHandCursor : ::AfxLoadStandardCursor(IDC_ARROW));
    return TRUE;
}

void CXPButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only the first move after entering does this work; OnMouseLeave clears m_bHover, so the next
    // entry repeats it.
    if (!m_bHover) {
        m_bHover = TRUE;
        Invalidate(FALSE);
        // Only TME_LEAVE is requested, so the 1 ms hover time produces no hover message.
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 1};
        ::TrackMouseEvent(&tme);
        if (m_bSound)
            PlayHoverSound();
        // The parent is told at most once per entry, and not at all if the point equals the last
        // one it was told.
        if (m_bMoveNotify && point != m_ptLastNotify) {
            m_ptLastNotify = point;
            if (CWnd* pParent = GetParent())
                pParent->SendMessage(UM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
        }
    }
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CXPButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_bHover = FALSE;
    Invalidate(FALSE);
    return 0;
}

LRESULT CXPButton::OnMouseHover(WPARAM, LPARAM)
{
    return 0;
}

void CXPButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDown = TRUE;
    if (m_bRepeat) {
        // The count restarts, so ticks post 1, 2, 3 at about 80, 160 and 240 ms after the press.
        m_nRepeatCount = 0;
        GetControlClock().SetTimer(this, TIMER_REPEAT, REPEAT_MS);
    }
    CButton::OnLButtonDown(nFlags, point);
}

void CXPButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bDown = FALSE;
    if (m_bRepeat) {
        GetControlClock().KillTimer(this, TIMER_REPEAT);
        m_nRepeatCount = 0;
    }
    // The parent hears of the click inside the default processing.
    m_ptClick = point;
    CButton::OnLButtonUp(nFlags, point);
    // Outside the default release handling, m_ptClick reads (-1, -1).
    m_ptClick = CPoint(-1, -1);
}

void CXPButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_REPEAT) {
        ++m_nRepeatCount;
        // The message is posted with the control id as wParam and the tick count as lParam, so the
        // parent handles it after this tick returns.
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(UM_XPBTN_REPEAT, GetDlgCtrlID(), m_nRepeatCount);
    }
    CButton::OnTimer(nIDEvent);
}
