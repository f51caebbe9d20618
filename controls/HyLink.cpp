/*
 * Paints a static's window text in a normal or hover colour on a solid background, and on a click
 * passes that text to one opener shared by every link. Hover tracking relies on mouse capture. The
 * first move sets hover and captures the mouse; a later move outside the client area ends hover
 * and releases capture, and each change repaints at once.
 */
#include "controls/HyLink.h"

#include "controls/SkinFace.h"
#include "platform/gui/SysInfo.h"
#include "controls/TransparentStatic.h"

namespace {

CHyLink::Opener& opener()
{
    // Until SetOpener is called, a click does nothing; this function-local static is shared by all
    // links.
    static CHyLink::Opener fn = [](const CString&) {};
    return fn;
}

} // namespace

BEGIN_MESSAGE_MAP(CHyLink, CStatic)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_WM_KILLFOCUS()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CHyLink::CHyLink() : m_brushDialog(RGB(227, 228, 238))
{
    m_fontLink.CreateFont(20, 0, 0, 0, FW_LIGHT, FALSE, TRUE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    m_fontPlain.CreateFont(20, 0, 0, 0, FW_LIGHT, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    LoadHandCursor();
}

CHyLink::~CHyLink()
{
    if (m_hHandCursor)
        ::DestroyCursor(m_hHandCursor);
}

CHyLink::Opener CHyLink::SetOpener(Opener fn)
{
    Opener old = opener();
    // An empty function is replaced by a no-op so OnClicked can always call it, and the previous
    // opener is returned so a caller can restore it.
    opener() = fn ? std::move(fn) : Opener([](const CString&) {});
    return old;
}

void CHyLink::LoadHandCursor()
{
    m_hHandCursor = ::LoadHandCursor();
}

BOOL CHyLink::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hHandCursor)
        ::SetCursor(m_hHandCursor);
    else
        LoadHandCursor();
    return TRUE;
}

void CHyLink::OnMouseMove(UINT nFlags, CPoint point)
{
    CStatic::OnMouseMove(nFlags, point);
    // Capture keeps mouse moves arriving after the pointer leaves, which is how the exit below is
    // seen.
    SetCapture();
    if (m_bHover) {
        CRect rc;
        GetClientRect(&rc);
        if (!rc.PtInRect(point)) {
            m_bHover = FALSE;
            ::ReleaseCapture();
        }
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else {
        m_bHover = TRUE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        SetCapture();
    }
}

LRESULT CHyLink::EndHover()
{
    m_bHover = FALSE;
    ::ReleaseCapture();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

void CHyLink::OnPaint()
{
    CPaintDC dc(this);
    CString strText;
    GetWindowText(strText);
    CRect rc;
    GetClientRect(&rc);
    dc.SetTextColor(m_bHover ? m_crHover : m_crNormal);
    dc.FillSolidRect(&rc, m_crBack);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOld = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
    dc.DrawText(strText, &rc, StaticStyleToDrawFlags(GetStyle()));
    if (pOld)
        dc.SelectObject(pOld);
}

void CHyLink::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
}

HBRUSH CHyLink::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_bHover ? m_crHover : m_crNormal);
    pDC->SetBkMode(TRANSPARENT);
    // Answers with the given brush when one is set, else with the label's own brush of the dialog
    // colour.
    return static_cast<HBRUSH>(m_pBackBrush ? *m_pBackBrush : m_brushDialog);
}

void CHyLink::OnClicked()
{
    ::ReleaseCapture();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CString strText;
    GetWindowText(strText);
    opener()(strText);
}
