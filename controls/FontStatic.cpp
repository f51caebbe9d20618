/*
 * Stores a label's text, colour, size and alignment, then paints the text itself in Arial at the
 * stored pixel height. Most setters store their value and ask the parent to repaint the area under
 * the label, and CtlColor hands back a hollow brush so that backdrop stays visible. Blinking runs
 * on the shared control clock: StartBlink registers the timer, each tick flips the phase and draws
 * at once through a client DC, and StopBlink kills the timer and redraws in the stored colour.
 */
#include "controls/FontStatic.h"

#include "controls/ControlClock.h"
#include "controls/SkinFace.h"

namespace {

constexpr UINT_PTR TIMER_BLINK = 1001;
constexpr UINT BLINK_MS = 1000;

} // namespace

BEGIN_MESSAGE_MAP(CFontStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CFontStatic::PreSubclassWindow()
{
    // SS_NOTIFY makes the static send click notifications to its parent, which a plain static does
    // not do.
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

void CFontStatic::InvalidateParentArea()
{
    ::InvalidateParentArea(*this);
}

void CFontStatic::ApplyStyleFlags(DWORD dwFlags)
{
    // Bit 0x01 clears bold, and bits 0x02 to 0x10 only ever set their style. Alignment is reset
    // and then takes one bit, with centre checked before right and right before left. So 0x30
    // gives centre and 0xC0 gives right, while no alignment bit leaves all three off and
    // GetDrawAlignment falls back to centre.
    if (dwFlags & 0x01)
        m_bBold = 0;
    if (dwFlags & 0x02)
        m_bItalic = 1;
    if (dwFlags & 0x04)
        m_bUnderline = 1;
    if (dwFlags & 0x08)
        m_bStrikeOut = 1;
    if (dwFlags & 0x10)
        m_bStyle5 = 1;
    m_bCenter = m_bLeft = m_bRight = FALSE;
    if (dwFlags & 0x20)
        m_bCenter = TRUE;
    else if (dwFlags & 0x80)
        m_bRight = TRUE;
    else if (dwFlags & 0x40)
        m_bLeft = TRUE;
}

void CFontStatic::SetFont(LPCTSTR lpszFace, int nHeight, COLORREF crText, DWORD dwFlags)
{
    m_strFace = lpszFace ? lpszFace : "";
    m_nHeight = nHeight;
    m_crText = crText;
    ApplyStyleFlags(dwFlags);
    InvalidateParentArea();
}

void CFontStatic::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    InvalidateParentArea();
}

void CFontStatic::SetBkColor(COLORREF crBack)
{
    m_crBack = crBack;
    m_bFillBack = 1;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CFontStatic::SetFontSize(int nHeight)
{
    m_nHeight = nHeight;
    InvalidateParentArea();
}

void CFontStatic::SetText(LPCTSTR lpszText)
{
    m_strFace = lpszText ? lpszText : "";
    if (m_hWnd)
        SetWindowText(m_strFace);
    InvalidateParentArea();
}

void CFontStatic::SetNumberFormat(int nA, int nB, int nOffset, LPCTSTR lpszSuffix)
{
    m_nNumA = nA;
    m_nNumB = nB;
    m_nNumOffset = nOffset;
    m_strSuffix = lpszSuffix ? lpszSuffix : "";
}

void CFontStatic::SetNumber(int n)
{
    CString str;
    // The offset is taken off before formatting: n 25 with offset 5 and suffix "%" shows "20%".
    str.Format("%d", n - m_nNumOffset);
    SetText(str + m_strSuffix);
}

void CFontStatic::StartBlink()
{
    m_bBlink = TRUE;
    // Starting at phase FALSE means the first tick, BLINK_MS later, turns the text red.
    m_bBlinkPhase = FALSE;
    GetControlClock().SetTimer(this, TIMER_BLINK, BLINK_MS);
}

void CFontStatic::StopBlink()
{
    m_bBlink = FALSE;
    m_bBlinkPhase = FALSE;
    GetControlClock().KillTimer(this, TIMER_BLINK);
    // Drawn at once so the label goes back to m_crText without waiting for a paint.
    DrawNow();
}

UINT CFontStatic::GetDrawAlignment() const
{
    // Left is checked first, so if SetAlignLeft and SetAlignRight both set TRUE, the text draws
    // left.
    if (m_bLeft)
        return DT_LEFT;
    if (m_bRight)
        return DT_RIGHT;
    return DT_CENTER;
}

void CFontStatic::DrawLabel(CDC& dc)
{
    CString strText;
    GetWindowText(strText);
    CRect rc;
    GetClientRect(&rc);
    COLORREF cr = m_crText;
    // While blinking, the stored colour is ignored and the phase alternates red and near-white.
    if (m_bBlink)
        cr = m_bBlinkPhase ? RGB(255, 0, 0) : RGB(250, 250, 250);
    dc.SetTextColor(cr);
    dc.SetBkMode(TRANSPARENT);
    if (m_bFillBack)
        dc.FillSolidRect(&rc, m_crBack);
    CFont font;
    CFont* pOld = dc.SelectObject(MakeFontOrDefault(font, m_nHeight, FW_NORMAL, FALSE, FF_SWISS, "Arial"));
    dc.DrawText(strText, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | GetDrawAlignment());
    dc.SelectObject(pOld);
}

void CFontStatic::DrawNow()
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    DrawLabel(dc);
}

void CFontStatic::OnPaint()
{
    CPaintDC dc(this);
    DrawLabel(dc);
}

HBRUSH CFontStatic::CtlColor(CDC* pDC, UINT)
{
    // No brush is painted behind the static, so what the parent drew under it shows through.
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CFontStatic::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_BLINK) {
        m_bBlinkPhase = !m_bBlinkPhase;
        DrawNow();
    }
    CStatic::OnTimer(nIDEvent);
}
