/*
 * A topmost popup shows the whole text of a cut-off cell. Show turns the cell into screen
 * coordinates and measures the text, padded with spaces, in the given font or the parent's. It
 * shows the tip over the cell and takes mouse capture only when the text overflows. While
 * captured, OnMouseMove hides the tip once the pointer leaves the hover rectangle and passes the
 * move to the window beneath; PreTranslateMessage passes clicks and keys on the same way. Create
 * must run before Show.
 */
#include "grid/TitleTip.h"

#include "platform/gui/SysInfo.h"

namespace {

constexpr LPCTSTR TITLETIP_CLASSNAME = "ZTitleTip";

void registerTitleTipClass()
{
    // Registered once per process; later tips reuse the class, whose background is the info-tip
    // system colour.
    static bool bRegistered = false;
    if (bRegistered)
        return;
    bRegistered = true;
    AfxRegisterClass(TITLETIP_CLASSNAME, CS_SAVEBITS, nullptr, GetSysColorBrush(COLOR_INFOBK));
}

} // namespace

BEGIN_MESSAGE_MAP(CTitleTip, CWnd)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CTitleTip::CTitleTip()
{
    registerTitleTipClass();
}

CTitleTip::~CTitleTip()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CTitleTip::Create(CWnd* pParentWnd)
{
    ASSERT(pParentWnd && ::IsWindow(pParentWnd->m_hWnd));
    m_pParentWnd = pParentWnd;
    // Created with zero size and not visible; Show sets its position and size each time.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TITLETIP_CLASSNAME, nullptr, WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, nullptr);
}

void CTitleTip::Show(CRect rectCell, LPCTSTR lpszTitleText, int xoffset, LPCRECT lpHoverRect, const LOGFONT* lpLogFont)
{
    ASSERT(::IsWindow(m_hWnd));
    if (!::IsWindow(m_hWnd) || !m_pParentWnd || rectCell.IsRectEmpty())
        return;

    // The hover area in the tip's own client coordinates.
    m_rectHover = lpHoverRect ? CRect(lpHoverRect) : rectCell;
    // Parent client to screen to tip client, so it compares directly with the tip-relative points
    // OnMouseMove receives.
    m_pParentWnd->ClientToScreen(&m_rectHover);
    ScreenToClient(&m_rectHover);

    // A visible tip is not moved, and none shows while no window of this thread has focus; the
    // hover area above is still updated.
    if (IsWindowVisible() || !CWnd::GetFocus())
        return;

    m_pParentWnd->ClientToScreen(&rectCell);

    CClientDC dc(this);
    CString strTitle(" ");
    strTitle += lpszTitleText ? lpszTitleText : "";
    strTitle += " ";

    CFont font;
    CFont* pOldFont = nullptr;
    if (lpLogFont && font.CreateFontIndirect(lpLogFont))
        pOldFont = dc.SelectObject(&font);
    else
        pOldFont = dc.SelectObject(m_pParentWnd->GetFont());

    CSize size = dc.GetTextExtent(strTitle);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // Adds the extra width some fonts draw past the measured extent.
    size.cx += tm.tmOverhang;

    CRect rectDisplay = rectCell;
    rectDisplay.left += xoffset;
    // Example: cell 100 to 200, offset 3, text 120 wide gives 103 to 226, past 197, so the tip
    // shows; text 80 wide ends at 186 and nothing shows.
    rectDisplay.right = rectDisplay.left + size.cx + xoffset;

    // Only a text cut off in its cell gets a tip.
    if (rectDisplay.right > rectCell.right - xoffset) {
        ::SetWindowPos(m_hWnd, HWND_TOP, rectDisplay.left, rectDisplay.top, rectDisplay.Width(), rectDisplay.Height(),
                       SWP_SHOWWINDOW | SWP_NOACTIVATE);
        // The background is erased as the window shows, before the text.
        UpdateWindow();
        // Text is drawn once through the client DC; transparent mode keeps the class background
        // behind it.
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(0, 0, strTitle);
        // Capture sends every mouse move to OnMouseMove, even outside the tip.
        SetCapture();
    }
    dc.SelectObject(pOldFont);
}

void CTitleTip::Hide()
{
    // The grid hides it at every scroll step: a window gone is neither
    // the capture nor visible.
    if (!m_hWnd)
        return;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (::IsWindowVisible(m_hWnd))
        ShowWindow(SW_HIDE);
}

CWnd* CTitleTip::WindowBelow(CPoint ptScreen) const
{
    CWnd* pWnd = CWnd::WindowFromPoint(ptScreen);
    if (!pWnd || pWnd->m_hWnd == m_hWnd)
        pWnd = m_pParentWnd;
    return pWnd;
}

void CTitleTip::OnMouseMove(UINT nFlags, CPoint point)
{
    // Both point and m_rectHover are in tip client coordinates.
    if (m_rectHover.PtInRect(point))
        return;
    Hide();
    ClientToScreen(&point);
    CWnd* pWnd = WindowBelow(point);
    if (!pWnd)
        return;
    // Client-area hits get a WM_MOUSEMOVE in client coordinates. Other hits get the non-client
    // message with the hit code and screen coordinates.
    LRESULT hitTest = pWnd->SendMessage(WM_NCHITTEST, 0, MAKELONG(point.x, point.y));
    if (hitTest == HTCLIENT) {
        pWnd->ScreenToClient(&point);
        pWnd->PostMessage(WM_MOUSEMOVE, nFlags, MAKELONG(point.x, point.y));
    } else {
        pWnd->PostMessage(WM_NCMOUSEMOVE, static_cast<WPARAM>(hitTest), MAKELONG(point.x, point.y));
    }
}

BOOL CTitleTip::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // Signed casts keep negative coordinates, which occur when a captured click lies left of
        // or above the tip.
        CPoint pt(static_cast<SHORT>(LOWORD(pMsg->lParam)), static_cast<SHORT>(HIWORD(pMsg->lParam)));
        ClientToScreen(&pt);
        CWnd* pWnd = WindowBelow(pt);
        if (!pWnd)
            return FALSE;
        LRESULT hitTest = pWnd->SendMessage(WM_NCHITTEST, 0, MAKELONG(pt.x, pt.y));
        UINT message = pMsg->message;
        WPARAM wParam = pMsg->wParam;
        if (hitTest == HTCLIENT) {
            pWnd->ScreenToClient(&pt);
        } else {
            message = message == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                      : message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                                  : WM_NCMBUTTONDOWN;
            wParam = static_cast<WPARAM>(hitTest);
        }
        Hide();
        pWnd->PostMessage(message, wParam, MAKELONG(pt.x, pt.y));
        // The click is consumed here; only the posted copy reaches its target.
        return TRUE;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        if (m_pParentWnd)
            m_pParentWnd->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    default:
        break;
    }
    // Any other message while focus has left the thread hides the tip and is swallowed.
    if (!CWnd::GetFocus()) {
        Hide();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}
