/*
 * A two-state label. Each setter stores its colours, texts, font size or state and repaints at
 * once if the window exists. OnPaint then draws the current state's fill, text colour and text,
 * centred, in a font it builds for that paint. Clicks reach the parent only because
 * PreSubclassWindow adds SS_NOTIFY.
 */
#include "controls/MuteStatic.h"

#include "controls/SkinFace.h"
#include "platform/gui/SysInfo.h"

BEGIN_MESSAGE_MAP(CMuteStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CMuteStatic::CMuteStatic()
{
    // The cursor is kept for the control's lifetime; the destructor destroys it when it is
    // non-null.
    m_hHandCursor = LoadHandCursor();
}

CMuteStatic::~CMuteStatic()
{
    if (m_hHandCursor)
        ::DestroyCursor(m_hHandCursor);
}

void CMuteStatic::PreSubclassWindow()
{
    // A plain static sends the parent no click notifications; SS_NOTIFY makes it send them.
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

void CMuteStatic::RedrawNow()
{
    // Setters may run before the window exists; then only the fields change, and the first paint
    // shows them.
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMuteStatic::SetTextColors(COLORREF crOn, COLORREF crOff)
{
    m_crTextOn = crOn;
    m_crTextOff = crOff;
    RedrawNow();
}

void CMuteStatic::SetBkColors(COLORREF crOn, COLORREF crOff)
{
    m_crBackOn = crOn;
    m_crBackOff = crOff;
    RedrawNow();
}

void CMuteStatic::SetTexts(LPCTSTR lpszOn, LPCTSTR lpszOff)
{
    m_strOn = lpszOn ? lpszOn : "";
    m_strOff = lpszOff ? lpszOff : "";
    RedrawNow();
}

void CMuteStatic::SetOn(BOOL bOn)
{
    m_bOn = bOn;
    RedrawNow();
}

void CMuteStatic::SetFontHW(int nHeight, int nWeight)
{
    m_nFontHeight = nHeight;
    m_nFontWeight = nWeight;
    RedrawNow();
}

// Unlike SetTexts this does not repaint, so the old text stays until the next paint.
void CMuteStatic::ResetTexts(int nMode)
{
    m_nTextMode = nMode;
    m_strOn = "On";
    m_strOff = "OFF";
}

void CMuteStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.SetTextColor(m_bOn ? m_crTextOn : m_crTextOff);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&rc, m_bOn ? m_crBackOn : m_crBackOff);
    CFont font;
    // The font is rebuilt from the stored height and weight on every paint; the old font is
    // selected back before the local CFont is destroyed.
    CFont* pOld = dc.SelectObject(MakeFontOrDefault(font, m_nFontHeight, m_nFontWeight, FALSE, FF_SWISS, "Arial"));
    dc.DrawText(m_bOn ? m_strOn : m_strOff, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    dc.SelectObject(pOld);
}

BOOL CMuteStatic::OnSetCursor(CWnd*, UINT, UINT)
{
    // Without a hand cursor the arrow shows rather than no pointer at all.
    ::SetCursor(m_hHandCursor ? m_hHandCursor : ::AfxLoadStandardCursor(IDC_ARROW));
    // Returning TRUE keeps the default handling from setting the cursor again.
    return TRUE;
}
