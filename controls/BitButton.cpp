/*
 * An owner-drawn button that shows a different bitmap, text colour and font for each combination
 * of normal, hover and down, checked or unchecked, plus disabled and marked looks. ChooseLook
 * turns the current flags into one look, and DrawButton paints the skin face and then the text.
 * Hover comes from mouse moves and WM_MOUSELEAVE, and it is passed on to up to two partner buttons
 * while this button is unchecked. A button with the click-kind ID tells its parent, through
 * UM_CLICK_KIND, whether it got a single click, a double click or a right click. The single click
 * is held back for 200 ms so that a double click can cancel it.
 */
#include "controls/BitButton.h"

#include "controls/ControlClock.h"
#include "controls/ControlMessages.h"
#include "controls/SkinFace.h"
#include "platform/core/Debug.h"
#include "platform/gui/SysInfo.h"

namespace {

constexpr UINT_PTR TIMER_CLICK = 501;
// A double click within this wait cancels the pending single-click notice.
constexpr UINT CLICK_WAIT_MS = 200;

} // namespace

BEGIN_MESSAGE_MAP(CBitButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CBitButton::CBitButton()
{
    // The cursor handle belongs to this button and is released in the destructor.
    m_hHandCursor = LoadHandCursor();
}

CBitButton::~CBitButton()
{
    if (m_hHandCursor)
        ::DestroyCursor(m_hHandCursor);
}

void CBitButton::PreSubclassWindow()
{
    DWORD dwStyle = GetStyle();
    // BS_CENTER is both the BS_LEFT and BS_RIGHT bits, so a centred style and a style with neither
    // bit both end up as DT_CENTER.
    switch (dwStyle & BS_CENTER) {
    case BS_LEFT: m_nTextAlign = DT_LEFT; break;
    case BS_RIGHT: m_nTextAlign = DT_RIGHT; break;
    default: m_nTextAlign = DT_CENTER; break;
    }
    m_nKind = SkinButtonKind(dwStyle);
    // Only kind 0 is switched to owner drawing. DrawItem hands kind 2 to the default drawing and
    // draws nothing for kind 4.
    if (m_nKind == 0)
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CBitButton::SetBitmaps(UINT nNormal, UINT nHover, UINT nDown, UINT nCheckedNormal, UINT nCheckedHover,
                            UINT nCheckedDown)
{
    m_nBmpNormal = nNormal;
    m_nBmpHover = nHover;
    m_nBmpDown = nDown;
    // A zero checked ID falls back to the matching unchecked bitmap, so a button with no checked
    // art looks the same when checked.
    m_nBmpCheckedNormal = nCheckedNormal ? nCheckedNormal : nNormal;
    m_nBmpCheckedHover = nCheckedHover ? nCheckedHover : nHover;
    m_nBmpCheckedDown = nCheckedDown ? nCheckedDown : nDown;
    Redraw();
}

void CBitButton::SetCheckedBitmap(UINT nID)
{
    m_nBmpCheckedNormal = m_nBmpCheckedHover = m_nBmpCheckedDown = nID;
    Redraw();
}

void CBitButton::SetDisabledBitmaps(UINT nUnchecked, UINT nChecked)
{
    m_nBmpDisabledUnchecked = nUnchecked;
    m_nBmpDisabledChecked = nChecked;
    Redraw();
}

void CBitButton::SetMarkedBitmaps(UINT nUnchecked, UINT nChecked)
{
    m_nBmpMarked = nUnchecked;
    // No Redraw is done here, so new marked bitmaps show at the next paint.
    m_nBmpCheckedMarked = nChecked;
}

void CBitButton::SetMarked(BOOL bMarked)
{
    // Returns when the value is unchanged, which skips a needless repaint.
    if (m_bMarked == bMarked)
        return;
    m_bMarked = bMarked;
    Redraw();
}

void CBitButton::SetTextColors(COLORREF crNormal, COLORREF crHover, COLORREF crDown, COLORREF crCheckedNormal,
                               COLORREF crCheckedHover, COLORREF crCheckedDown)
{
    m_crNormal = crNormal;
    m_crHover = crHover;
    m_crDown = crDown;
    m_crCheckedNormal = crCheckedNormal;
    m_crCheckedHover = crCheckedHover;
    m_crCheckedDown = crCheckedDown;
}

void CBitButton::SetFonts(CFont* pNormal, CFont* pHover, CFont* pDown, CFont* pCheckedNormal, CFont* pCheckedHover,
                          CFont* pCheckedDown)
{
    m_pFontNormal = pNormal;
    m_pFontHover = pHover;
    m_pFontDown = pDown;
    // Null checked fonts fall back to the unchecked ones. If a look ends up with a null font,
    // DrawButton keeps whatever font the DC already has.
    m_pFontCheckedNormal = pCheckedNormal ? pCheckedNormal : pNormal;
    m_pFontCheckedHover = pCheckedHover ? pCheckedHover : pHover;
    m_pFontCheckedDown = pCheckedDown ? pCheckedDown : pDown;
}

void CBitButton::SetMultiLine(BOOL bMultiLine, int nTop)
{
    m_bMultiLine = bMultiLine;
    m_nMultiLineTop = nTop;
}

void CBitButton::SetCheck(BOOL bCheck)
{
    m_bChecked = bCheck;
    // Unchecking also clears the partners' hover look.
    if (!bCheck)
        SetPartnersHover(FALSE);
    Redraw();
}

void CBitButton::SetHover(BOOL bHover)
{
    m_bHover = bHover;
    Redraw();
}

void CBitButton::SetPartners(CBitButton* pA, CBitButton* pB)
{
    m_pPartner1 = pA;
    m_pPartner2 = pB;
}

void CBitButton::SetPartnersHover(BOOL bHover)
{
    if (m_pPartner1)
        m_pPartner1->SetHover(bHover);
    if (m_pPartner2)
        m_pPartner2->SetHover(bHover);
}

BOOL CBitButton::ShowWindow(int nCmdShow)
{
    // Hiding drops both partner links, so they have to be set again after the button is shown.
    if (nCmdShow == SW_HIDE)
        m_pPartner1 = m_pPartner2 = nullptr;
    return CWnd::ShowWindow(nCmdShow);
}

void CBitButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    m_pDrawItem = lpDrawItemStruct;
    if (m_nKind == 2) {
        Default();
        return;
    }
    if (m_nKind == 4)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    ASSERT(pDC != nullptr);
    if (pDC)
        DrawButton(*pDC, lpDrawItemStruct->itemState);
}

UINT CBitButton::ChooseLook(UINT nState, COLORREF& cr, CFont*& pFont) const
{
    // The checks run in order of precedence: disabled, then checked, then hover with down, then
    // hover alone, then marked, then normal. Down without hover shows the resting look, so
    // dragging off a pressed button reverts it. For example, checked and hovered but not down
    // gives the checked-hover colour, font and bitmap.
    if (nState & ODS_DISABLED) {
        cr = m_crDisabled;
        pFont = m_pFontDisabled;
        return m_bChecked ? m_nBmpDisabledChecked : m_nBmpDisabledUnchecked;
    }
    if (m_bChecked) {
        if (m_bHover && m_bDown)
            return cr = m_crCheckedDown, pFont = m_pFontCheckedDown, m_nBmpCheckedDown;
        if (m_bHover)
            return cr = m_crCheckedHover, pFont = m_pFontCheckedHover, m_nBmpCheckedHover;
        cr = m_crCheckedNormal, pFont = m_pFontCheckedNormal;
        return m_bMarked ? m_nBmpCheckedMarked : m_nBmpCheckedNormal;
    }
    if (m_bHover && m_bDown)
        return cr = m_crDown, pFont = m_pFontDown, m_nBmpDown;
    if (m_bHover)
        return cr = m_crHover, pFont = m_pFontHover, m_nBmpHover;
    cr = m_crNormal, pFont = m_pFontNormal;
    return m_bMarked ? m_nBmpMarked : m_nBmpNormal;
}

UINT CBitButton::GetShownBitmap() const
{
    COLORREF cr;
    CFont* pFont;
    // Before the window exists the button counts as enabled.
    return ChooseLook(m_hWnd && !IsWindowEnabled() ? ODS_DISABLED : 0, cr, pFont);
}

void CBitButton::Redraw()
{
    if (m_hWnd)
        Invalidate(FALSE);
}

void CBitButton::DrawButton(CDC& dc, UINT nState)
{
    dc.SetBkMode(TRANSPARENT);
    const bool bDisabled = (nState & ODS_DISABLED) != 0;
    COLORREF cr;
    CFont* pFont;
    UINT nBmp = ChooseLook(nState, cr, pFont);
    DrawSkinFace(*this, dc, nBmp);

    CString strText;
    GetWindowText(strText);
    CRect rc;
    GetClientRect(&rc);
    CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
    dc.SetTextColor(cr);
    // Disabled text is drawn even when it is empty, shifted by m_nDisabledIndent and drawn with
    // m_nDisabledFormat. Multi-line text uses the alignment taken from the style, while
    // single-line text is always centred.
    if (bDisabled) {
        rc.left += m_nDisabledIndent;
        dc.DrawText(strText, &rc, m_nDisabledFormat | DT_SINGLELINE | DT_VCENTER);
    } else if (!strText.IsEmpty()) {
        if (m_bMultiLine) {
            rc.top += m_nMultiLineTop;
            dc.DrawText(strText, &rc, m_nTextAlign | DT_VCENTER);
        } else {
            dc.DrawText(strText, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
    }
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

BOOL CBitButton::PreTranslateMessage(MSG* pMsg)
{
    // Acts only on this window's own messages and only for the click-kind ID. In every case the
    // base PreTranslateMessage still runs.
    if (pMsg->hwnd == m_hWnd && GetDlgCtrlID() == IDC_CLICK_KIND_BUTTON) {
        CWnd* pParent = GetParent();
        switch (pMsg->message) {
        case WM_RBUTTONDOWN:
            if (pParent)
                pParent->PostMessage(UM_CLICK_KIND, WM_RBUTTONDOWN, 0);
            break;
        case WM_LBUTTONDBLCLK:
            if (pParent)
                pParent->PostMessage(UM_CLICK_KIND, WM_LBUTTONDBLCLK, 0);
            GetControlClock().KillTimer(this, TIMER_CLICK);
            break;
        case WM_LBUTTONDOWN:
            // Starts the wait for a possible double click; the parent is kept so the delayed
            // notice can be posted to it.
            GetControlClock().SetTimer(this, TIMER_CLICK, CLICK_WAIT_MS);
            m_pClickParent = pParent;
            break;
        default:
            break;
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}

void CBitButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_CLICK) {
        GetControlClock().Sleep(10);
        if (m_pClickParent)
            m_pClickParent->PostMessage(UM_CLICK_KIND, WM_LBUTTONDOWN, 0);
        // Killing the timer after it fires makes it one-shot: each press gives at most one
        // single-click notice.
        GetControlClock().KillTimer(this, TIMER_CLICK);
        return;
    }
    CButton::OnTimer(nIDEvent);
}

void CBitButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // Hover is set on the first move only. Partners take on the hover look only while this button
    // is unchecked.
    if (!m_bHover) {
        m_bHover = TRUE;
        if (!m_bChecked)
            SetPartnersHover(TRUE);
        Redraw();
    }
    // Tracking is requested again on every move, with a 1 ms hover time, so that WM_MOUSELEAVE
    // keeps arriving.
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
    ::TrackMouseEvent(&tme);
    // Tells the parent only when the position has changed, passing the control ID as lParam.
    if (m_bMoveNotify && point != m_ptLastNotify) {
        m_ptLastNotify = point;
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(UM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
    }
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CBitButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_bHover = FALSE;
    Redraw();
    if (!m_bChecked)
        SetPartnersHover(FALSE);
    return 0;
}

LRESULT CBitButton::OnMouseHover(WPARAM, LPARAM)
{
    return 0;
}

void CBitButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Down picks the pressed look only while the pointer is also over the button.
    m_bDown = TRUE;
    Redraw();
    CButton::OnLButtonDown(nFlags, point);
}

void CBitButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bDown = FALSE;
    CButton::OnLButtonUp(nFlags, point);
}

void CBitButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CButton::OnLButtonDblClk(nFlags, point);
}

void CBitButton::OnRButtonDown(UINT nFlags, CPoint point)
{
    CButton::OnRButtonDown(nFlags, point);
}

BOOL CBitButton::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_hHandCursor && m_bHandCursor ? m_hHandCursor : ::AfxLoadStandardCursor(IDC_ARROW));
    return TRUE;
}
