/*
 * A tab control that can paint its tab strip itself, in one of three modes. In mode 0 the system
 * draws everything. Modes 1 and 2 both set TCS_OWNERDRAWFIXED, and in mode 2 OnPaint draws the
 * frame and every tab through the DrawMainBorder, DrawItem and DrawItemBorder hooks. OnMouseMove
 * decides whether the hand cursor is due, and OnSetCursor uses that decision once and then clears
 * it. OnEraseBkgnd fills the area around the tab strip with the background colour.
 */
#include "controls/BaseTabCtrl.h"

#include "controls/SkinFace.h"
#include "platform/core/Debug.h"
#include "platform/gui/SysInfo.h"

namespace {

// The tab that never shows the hand and is drawn without edges.
constexpr int PLAIN_TAB = 3;

} // namespace

BEGIN_MESSAGE_MAP(CBaseTabCtrl, CTabCtrl)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CBaseTabCtrl::CBaseTabCtrl(int nDrawMode)
{
    LoadHandCursor();
    SetDrawMode(nDrawMode);
}

CBaseTabCtrl::~CBaseTabCtrl()
{
    // The cursor handle belongs to this control and is released here.
    if (m_hHandCursor)
        ::DestroyCursor(m_hHandCursor);
}

void CBaseTabCtrl::LoadHandCursor()
{
    // Only the first call loads a cursor; later calls keep the handle already held.
    if (m_hHandCursor)
        return;
    TRACE("loading from IDC_HAND\n");
    TRACE("loading from winhlp32\n");
    m_hHandCursor = ::LoadHandCursor();
}

COLORREF CBaseTabCtrl::GetBackColor() const
{
    // -1 is the "no colour set" value, so the colour follows the system button face until
    // SetBkColor stores another one. Passing -1 to SetBkColor returns to following the system
    // colour.
    return m_crBack == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_BTNFACE) : m_crBack;
}

void CBaseTabCtrl::SetBkColor(COLORREF cr)
{
    m_crBack = cr;
    if (m_hWnd)
        Invalidate(TRUE);
}

// Accepts only modes 0 to 2. Before the window exists it only stores the mode, and
// PreSubclassWindow applies the matching style later.
BOOL CBaseTabCtrl::SetDrawMode(int nMode)
{
    if (nMode < 0 || nMode > 2)
        return FALSE;
    m_nDrawMode = nMode;
    if (!m_hWnd)
        return TRUE;
    if (nMode == 0)
        ModifyStyle(TCS_OWNERDRAWFIXED, 0);
    else
        ModifyStyle(0, TCS_OWNERDRAWFIXED);
    Invalidate(TRUE);
    return TRUE;
}

void CBaseTabCtrl::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    if (m_nDrawMode != 0)
        ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

void CBaseTabCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
    // OnPaint calls these hooks in mode 2, so the base versions run there only when a derived
    // class leaves them in place.
    ASSERT(FALSE);
}

void CBaseTabCtrl::DrawMainBorder(LPDRAWITEMSTRUCT)
{
    ASSERT(FALSE);
}

void CBaseTabCtrl::DrawItemBorder(LPDRAWITEMSTRUCT)
{
    ASSERT(FALSE);
}

COLORREF CBaseTabCtrl::GetTabColor(BOOL)
{
    return RGB(255, 0, 0);
}

COLORREF CBaseTabCtrl::GetTabTextColor(BOOL)
{
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

void CBaseTabCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // Scans the tabs from last to first. On a hit it shows the hand only if the tab is neither the
    // selected one nor PLAIN_TAB, and it returns without calling the base handler. When no tab is
    // hit, the flag ends up FALSE and the base handler runs.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CRect rc;
        if (!GetItemRect(i, &rc) || !rc.PtInRect(point)) {
            m_bShowHand = FALSE;
            continue;
        }
        m_bShowHand = i != GetCurSel() && i != PLAIN_TAB;
        return;
    }
    CTabCtrl::OnMouseMove(nFlags, point);
}

BOOL CBaseTabCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_bShowHand) {
        ::SetCursor(m_hHandCursor ? m_hHandCursor : ::AfxLoadStandardCursor(IDC_ARROW));
        // The flag is used once: the next WM_SETCURSOR shows the arrow unless another mouse move
        // sets the flag again.
        m_bShowHand = FALSE;
    } else {
        ::SetCursor(::AfxLoadStandardCursor(IDC_ARROW));
    }
    return TRUE;
}

BOOL CBaseTabCtrl::OnEraseBkgnd(CDC* pDC)
{
    CTabCtrl::OnEraseBkgnd(pDC);
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcTabs;
    // rcTabs starts out empty and grows to the union of all tab rectangles.
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect rc;
        if (GetItemRect(i, &rc))
            rcTabs.UnionRect(&rcTabs, &rc);
    }
    // The height is taken before the rectangle is inflated. For example, with tabs spanning x = 2
    // to 302, the inflated width is 304, so the right fill starts at client.left + 302.
    const int nTabHeight = rcTabs.Height();
    rcTabs.InflateRect(2, 3);
    const COLORREF cr = GetBackColor();
    pDC->FillSolidRect(CRect(rcClient.left, rcClient.top, rcClient.right, rcTabs.top + 3), cr);
    pDC->FillSolidRect(CRect(rcClient.left, rcClient.top, 2, rcClient.top + nTabHeight + 2), cr);
    pDC->FillSolidRect(CRect(rcClient.left + rcTabs.Width() - 2, rcClient.top, rcClient.right,
                             rcClient.top + nTabHeight + 2),
                       cr);
    return TRUE;
}

void CBaseTabCtrl::OnPaint()
{
    // In modes 0 and 1 the default painting runs. In mode 1 the control then asks for DrawItem for
    // each tab.
    if (m_nDrawMode != 2) {
        ASSERT(m_nDrawMode == 0 || (GetStyle() & TCS_OWNERDRAWFIXED));
        Default();
        return;
    }
    CPaintDC dc(this);
    CFont* pOldFont = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_TAB;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = m_hWnd;
    dis.hDC = dc.m_hDC;

    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcPage = rcClient;
    AdjustRect(FALSE, &rcPage);
    CRect rcFrame = rcClient;
    rcFrame.top = rcPage.top - 2;
    dis.rcItem = rcFrame;
    DrawMainBorder(&dis);

    const int nCount = GetItemCount();
    const int nSel = GetCurSel();
    // The unselected tabs are drawn from last to first, each with its bottom raised 2 pixels. The
    // selected tab is drawn last, 2 pixels taller at both the top and the bottom, so it lies over
    // its neighbours and the frame.
    for (int i = nCount - 1; i >= 0; --i) {
        if (i == nSel)
            continue;
        CRect rc;
        VERIFY(GetItemRect(i, &rc));
        rc.bottom -= 2;
        dis.itemID = static_cast<UINT>(i);
        dis.itemState = 0;
        dis.rcItem = rc;
        DrawItem(&dis);
        DrawItemBorder(&dis);
    }
    // With no tab selected every tab is drawn as an unselected one.
    if (nSel >= 0 && nSel < nCount) {
        CRect rc;
        VERIFY(GetItemRect(nSel, &rc));
        rc.top -= 2;
        rc.bottom += 2;
        dis.itemID = static_cast<UINT>(nSel);
        dis.itemState = ODS_SELECTED;
        dis.rcItem = rc;
        DrawItem(&dis);
        DrawItemBorder(&dis);
    }
    if (pOldFont)
        dc.SelectObject(pOldFont);
}
