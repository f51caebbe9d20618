/*
 * Draws a static control's text with no background of its own. CtlColor returns a null brush, and
 * OnPaint draws the window text in m_crText with flags taken from the static styles. Each
 * WM_SETTEXT makes the parent repaint the area under the label. SetText may be called from other
 * threads and passes on only text that differs from the last text it stored.
 */
#include "controls/TransparentStatic.h"

IMPLEMENT_DYNAMIC(CTransparentStatic, CStatic)

BEGIN_MESSAGE_MAP(CTransparentStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR_REFLECT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

UINT StaticStyleToDrawFlags(DWORD dwStyle)
{
    // Left alignment needs no flag because DT_LEFT is 0.
    UINT nFlags = 0;
    if ((dwStyle & SS_TYPEMASK) == SS_RIGHT)
        nFlags |= DT_RIGHT;
    if ((dwStyle & SS_TYPEMASK) == SS_CENTER)
        nFlags |= DT_CENTER;
    if (dwStyle & SS_CENTERIMAGE)
        nFlags |= DT_VCENTER | DT_SINGLELINE;
    if (dwStyle & SS_NOPREFIX)
        nFlags |= DT_NOPREFIX;
    if ((dwStyle & SS_ELLIPSISMASK) == SS_WORDELLIPSIS)
        nFlags |= DT_WORD_ELLIPSIS;
    else if ((dwStyle & SS_ELLIPSISMASK) == SS_ENDELLIPSIS)
        nFlags |= DT_END_ELLIPSIS;
    else if ((dwStyle & SS_ELLIPSISMASK) == SS_PATHELLIPSIS)
        nFlags |= DT_PATH_ELLIPSIS;
    if ((dwStyle & 0xC20C) == 0)
        nFlags |= DT_WORDBREAK;
    return nFlags;
}

void CTransparentStatic::SetText(LPCTSTR lpszText)
{
    CString str = lpszText ? lpszText : "";
    {
        CCriticalSectionGuard guard(m_textLock);
        // Equal text returns before SetWindowText, so repeating a status sends no message and
        // causes no repaint.
        if (str == m_strText)
            return;
        m_strText = str;
    }
    // This runs after the lock is released, so the lock is not held while the window's thread
    // handles WM_SETTEXT.
    SetWindowText(str);
}

void CTransparentStatic::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CTransparentStatic::OnPaint()
{
    CPaintDC dc(this);
    CString strText;
    GetWindowText(strText);
    CRect rc;
    GetClientRect(&rc);
    CFont* pOld = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    dc.DrawText(strText, &rc, StaticStyleToDrawFlags(GetStyle()));
    if (pOld)
        dc.SelectObject(pOld);
}

HBRUSH CTransparentStatic::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

LRESULT CTransparentStatic::OnSetText(WPARAM, LPARAM)
{
    // Default stores the new text first. Erasing the parent's area then removes the old glyphs,
    // which the transparent paint would otherwise leave under the new ones.
    LRESULT lResult = Default();
    if (CWnd* pParent = GetParent()) {
        CRect rc;
        GetWindowRect(&rc);
        pParent->ScreenToClient(&rc);
        pParent->InvalidateRect(&rc, TRUE);
        pParent->UpdateWindow();
    }
    return lResult;
}
