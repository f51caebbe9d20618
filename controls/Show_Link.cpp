/*
 * Paints the caption itself through a client DC. Blinking toggles m_bBlinkLit on each
 * control-clock tick and repaints, and GetCurrentTextColor picks the colour from the two flags.
 */
#include "controls/Show_Link.h"

#include "controls/BitButton.h"
#include "controls/ControlClock.h"
#include "controls/SkinFace.h"
#include "platform/core/Debug.h"

namespace {

constexpr UINT_PTR TIMER_BLINK = 1000;
// Passed as the timer period, so each tick flips the caption between lit and unlit.
constexpr UINT BLINK_MS = 1001;

} // namespace

BEGIN_MESSAGE_MAP(CShow_Link, CButton)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CShow_Link::PreSubclassWindow()
{
    // Kind 0 becomes owner-drawn so that DrawItem paints the caption; kinds 2 and 4 keep their
    // template style.
    m_nKind = SkinButtonKind(GetStyle());
    if (m_nKind == 0)
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CShow_Link::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    m_pDrawItem = lpDrawItemStruct;
    if (m_nKind == 0)
        PaintCaption();
    else if (m_nKind == 2)
        Default();
}

void CShow_Link::StartBlink()
{
    m_bBlink = TRUE;
    // The blink starts unlit, so the first tick shows the red colour.
    m_bBlinkLit = FALSE;
    GetControlClock().SetTimer(this, TIMER_BLINK, BLINK_MS);
}

void CShow_Link::StopBlink()
{
    m_bBlink = FALSE;
    m_bBlinkLit = FALSE;
    GetControlClock().KillTimer(this, TIMER_BLINK);
    // The repaint restores the normal colour at once, without waiting for a paint.
    PaintCaption();
}

COLORREF CShow_Link::GetCurrentTextColor() const
{
    if (!m_bBlink)
        return m_crText;
    // m_crTextDim starts equal to m_crText, so the blink alternates between red and the normal
    // colour.
    return m_bBlinkLit ? m_crBlink : m_crTextDim;
}

void CShow_Link::PaintCaption()
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    ASSERT(dc.m_hDC != nullptr);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_crBack);
    dc.SetTextColor(GetCurrentTextColor());
    dc.SetBkColor(m_crBack);
    // A null font leaves the DC's current font in place and nothing needs restoring.
    CFont* pOld = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    CString strText;
    GetWindowText(strText);
    // The right 19 pixels are kept out of the centring.
    rc.right -= 19;
    dc.DrawText(strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pOld)
        dc.SelectObject(pOld);
}

void CShow_Link::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_BLINK) {
        m_bBlinkLit = !m_bBlinkLit;
        PaintCaption();
    }
    CButton::OnTimer(nIDEvent);
}
