/*
 * Makes a button act as a combo box. The face is drawn from skin bitmaps with the selected text on
 * it, and the items live in a CDropBtnList inside a CDropBtnWnd pop-up that CreateDropList builds.
 * The list calls return -1 or 0 until CreateDropList has run. A click opens or closes the pop-up.
 * A committed choice arrives as UM_DROPLIST_SELCHANGE; it becomes the button text and is posted on
 * to the parent with m_nOwnerId. The wheel steps the choice while the list is closed. m_rcClient,
 * kept current on subclass, create and size, is the base from which ShowDropList places the
 * pop-up.
 */
#include "controls/ComBoxBtn.h"

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/SkinFace.h"
#include "platform/gui/SysInfo.h"

#include <algorithm>

namespace {

CFont* MakeButtonFont()
{
    // The font is created on the heap, and the button owns it while m_bOwnFonts is set.
    auto* pFont = new CFont;
    pFont->CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_CHARACTER_PRECIS,
                      CLIP_LH_ANGLES, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    return pFont;
}

} // namespace

BEGIN_MESSAGE_MAP(CComBoxBtn, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(UM_DROPLIST_SELCHANGE, OnDropListSelChange)
END_MESSAGE_MAP()

CComBoxBtn::CComBoxBtn()
{
    // Two separate font objects let the destructor and SetFonts delete each one on its own.
    m_pFont = MakeButtonFont();
    m_pHoverFont = MakeButtonFont();
    m_hCursor = LoadHandCursor();
}

CComBoxBtn::~CComBoxBtn()
{
    if (m_bOwnFonts) {
        delete m_pFont;
        delete m_pHoverFont;
    }
    delete m_pDropWnd;
    if (m_hCursor)
        ::DestroyCursor(m_hCursor);
}

void CComBoxBtn::PreSubclassWindow()
{
    m_nKind = SkinButtonKind(GetStyle());
    // Only kind 0 becomes owner-drawn; DrawItem handles the other kinds below.
    if (m_nKind == 0)
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    GetClientRect(&m_rcClient);
}

void CComBoxBtn::SetBitmaps(UINT nNormal, UINT nHover)
{
    m_nBmpNormal = nNormal;
    m_nBmpHover = nHover;
    FitToSkin(*this, nNormal);
}

BOOL CComBoxBtn::CreateDropList(CWnd* pOwner, UINT nId)
{
    GetClientRect(&m_rcClient);
    // The list is as wide as the button is at this call.
    m_nListWidth = m_rcClient.Width();
    delete m_pDropWnd;
    m_pDropWnd = new CDropBtnWnd;
    if (!m_pDropWnd->Create(this, nId))
        return FALSE;
    // The list takes m_pFont as it is at this moment; a later SetFonts does not reach it.
    m_pDropWnd->m_pList->SetFont(m_pFont);
    m_pOwner = pOwner;
    m_nOwnerId = nId;
    return TRUE;
}

int CComBoxBtn::AddString(LPCTSTR lpszText)
{
    return m_pDropWnd ? m_pDropWnd->m_pList->AddString(lpszText) : -1;
}

int CComBoxBtn::InsertString(int nIndex, LPCTSTR lpszText)
{
    return m_pDropWnd ? m_pDropWnd->m_pList->InsertString(nIndex, lpszText) : -1;
}

void CComBoxBtn::ResetContent()
{
    if (m_pDropWnd)
        m_pDropWnd->m_pList->ResetContent();
}

int CComBoxBtn::GetCount() const
{
    return m_pDropWnd ? m_pDropWnd->m_pList->GetCount() : 0;
}

void CComBoxBtn::ShowSelectionText(int nIndex)
{
    CString strText;
    // An index out of range leaves the text empty.
    if (nIndex >= 0 && nIndex < GetCount())
        m_pDropWnd->m_pList->GetText(nIndex, strText);
    SetWindowText(strText);
    // RDW_UPDATENOW repaints at once instead of waiting for WM_PAINT.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CComBoxBtn::SetCurSel(int nIndex)
{
    if (!m_pDropWnd)
        return;
    // The base CListBox version is called by its qualified name.
    m_pDropWnd->m_pList->CListBox::SetCurSel(nIndex);
    // What the page selects is the committed choice the list returns to.
    if (nIndex >= 0 && nIndex < GetCount())
        m_pDropWnd->m_pList->SetLastSel(nIndex);
    ShowSelectionText(nIndex);
}

int CComBoxBtn::GetCurSel() const
{
    if (!m_pDropWnd)
        return -1;
    // While the list is open its selection follows the mouse; the choice
    // stands until the user commits another.
    if (m_pDropWnd->IsShown())
        return m_pDropWnd->m_pList->GetLastSel();
    return m_pDropWnd->m_pList->GetCurSel();
}

void CComBoxBtn::SetCheck(BOOL bCheck)
{
    if (m_bChecked == bCheck)
        return;
    m_bChecked = bCheck;
    Invalidate(FALSE);
}

void CComBoxBtn::SetCheckedLook(UINT nBitmap, COLORREF crText)
{
    m_nBmpChecked = nBitmap;
    m_crCheckedText = crText;
}

void CComBoxBtn::SetTextColors(COLORREF crNormal, COLORREF crHover)
{
    m_crText = crNormal;
    m_crHoverText = crHover;
}

void CComBoxBtn::SetFonts(CFont* pNormal, CFont* pHover)
{
    if (m_bOwnFonts) {
        delete m_pFont;
        delete m_pHoverFont;
    }
    m_pFont = pNormal;
    m_pHoverFont = pHover;
    // From here on the caller owns both fonts, and the destructor leaves them alone.
    m_bOwnFonts = FALSE;
}

void CComBoxBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    m_pDrawItem = lpDrawItemStruct;
    if (m_nKind == 2) {
        Default();
        return;
    }
    if (m_nKind == 4)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC)
        return;
    pDC->SetBkMode(TRANSPARENT);
    UINT nBmp;
    CFont* pFont;
    COLORREF cr;
    // Precedence is disabled, then hover, then normal; the checked colour shows only in the normal
    // state. A disabled face keeps whatever font the DC already has.
    if (lpDrawItemStruct->itemState & ODS_DISABLED) {
        nBmp = m_nBmpDisabled, pFont = nullptr, cr = m_crDisabledText;
    } else if (m_bHover) {
        nBmp = m_nBmpHover, pFont = m_pHoverFont, cr = m_crHoverText;
    } else {
        nBmp = m_nBmpNormal, pFont = m_pFont, cr = m_bChecked ? m_crCheckedText : m_crText;
    }
    DrawSkinFace(*this, *pDC, nBmp);
    CString strText;
    GetWindowText(strText);
    if (strText.IsEmpty())
        return;
    CRect rc;
    GetClientRect(&rc);
    // The text is centred in the client area with 5 px taken off the left and 20 px off the right.
    rc.left += 5;
    rc.right -= 20;
    CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
    pDC->SetTextColor(cr);
    pDC->DrawText(strText, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (pOld)
        pDC->SelectObject(pOld);
}

void CComBoxBtn::ShowDropList()
{
    CRect r = m_rcClient;
    ClientToScreen(&r);
    CRect rcWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
    CDropBtnList* pList = m_pDropWnd->m_pList;
    int h = m_nMaxListHeight;
    int nCount = pList->GetCount();
    // For example, 5 items of 16 px with a maximum of 200 give a height of 80; with no items the
    // maximum is used.
    if (nCount > 0 && nCount * pList->GetItemHeight(0) < m_nMaxListHeight)
        h = nCount * pList->GetItemHeight(0);
    // The pop-up starts one pixel above the button's bottom edge so the two overlap.
    m_rcDrop.SetRect(r.left, r.bottom - 1, r.left + m_nListWidth, r.bottom + h);
    // If it would pass the bottom of the work area, the pop-up opens above the button instead,
    // ending at the button's top.
    if (m_rcDrop.bottom > rcWork.bottom) {
        m_rcDrop.bottom = r.top;
        m_rcDrop.top = r.top - h;
    }
    m_pDropWnd->MoveWindow(&m_rcDrop, FALSE);
    // The list fills the pop-up; its screen rectangle is taken from the
    // pop-up's, which is known while the pop-up is still hidden.
    CRect rcList;
    m_pDropWnd->GetClientRect(&rcList);
    pList->MoveWindow(&rcList, FALSE);
    pList->GetClientRect(&rcList);
    // From the first item when all fit, else the chosen one on the last row
    // with as many before it as fit.
    const int nRows = std::max(1, rcList.Height() / std::max(1, pList->GetItemHeight(0)));
    // For example, with 5 rows and last choice 7 the top index is 3, so item 7 sits on the last
    // row; with last choice 2 it is 0.
    pList->SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, pList->GetLastSel() - nRows + 1)));
    rcList.OffsetRect(m_rcDrop.left, m_rcDrop.top);
    // When the list does not reach the pop-up's bottom, the pop-up is fitted to the list plus a
    // one-pixel border all round.
    if (rcList.bottom != m_rcDrop.bottom) {
        rcList.bottom = m_rcDrop.bottom;
        rcList.InflateRect(1, 1);
        m_pDropWnd->MoveWindow(&rcList, TRUE);
    }
    // Shown without activation: the focus stays with the button (the click
    // gives it the focus) until a move hands it to the list, as on Windows,
    // where the button's click takes the activation back at once.
    m_pDropWnd->ShowWindow(SW_SHOWNA);
}

void CComBoxBtn::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Hover is cleared because the button's look changes when the list opens or closes.
    m_bHover = FALSE;
    if (m_pDropWnd) {
        if (m_pDropWnd->IsShown()) {
            CPoint pt = point;
            ClientToScreen(&pt);
            // The click is in button coordinates, turned into screen coordinates before the test
            // against the pop-up rectangle.
            if (!m_rcDrop.PtInRect(pt))
                m_pDropWnd->ShowWindow(SW_HIDE);
        } else {
            ShowDropList();
        }
    }
    Invalidate(TRUE);
    CButton::OnLButtonDown(nFlags, point);
}

void CComBoxBtn::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bHover) {
        m_bHover = TRUE;
        Invalidate(FALSE);
    }
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
    ::TrackMouseEvent(&tme);
    if (m_bMoveNotify && point != m_ptLast) {
        m_ptLast = point;
        CWnd* pParent = GetParent();
        // While the list is open and the pop-up lacks focus, the parent gets -1 as wParam and the
        // list takes the focus.
        if (m_pDropWnd && m_pDropWnd->IsShown()) {
            if (CWnd::GetFocus() != m_pDropWnd) {
                if (pParent)
                    pParent->SendMessage(UM_CTRL_MOUSEMOVE, static_cast<WPARAM>(-1), GetDlgCtrlID());
                m_pDropWnd->m_pList->SetFocus();
            }
        } else if (CWnd::GetFocus() != this) {
            if (pParent)
                pParent->SendMessage(UM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
        }
    }
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CComBoxBtn::OnMouseHover(WPARAM, LPARAM)
{
    // Hover is already set by OnMouseMove, so nothing is done here.
    return 0;
}

LRESULT CComBoxBtn::OnMouseLeave(WPARAM, LPARAM)
{
    m_bHover = FALSE;
    Invalidate(FALSE);
    return 0;
}

BOOL CComBoxBtn::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_hCursor && m_bHandCursor ? m_hCursor : ::AfxLoadStandardCursor(IDC_ARROW));
    return TRUE;
}

void CComBoxBtn::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
}

void CComBoxBtn::OnKillFocus(CWnd* pNewWnd)
{
    // Hover is cleared without a repaint.
    m_bHover = FALSE;
    CButton::OnKillFocus(pNewWnd);
}

void CComBoxBtn::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // ShowDropList places the pop-up from m_rcClient, so the rect follows each resize.
    GetClientRect(&m_rcClient);
}

BOOL CComBoxBtn::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // While the list is open the wheel scrolls it and chooses nothing: the
    // user is looking through the items, not stepping the unit's setting.
    if (m_pDropWnd && m_pDropWnd->IsShown()) {
        m_pDropWnd->m_pList->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, static_cast<WORD>(zDelta)),
                                         MAKELPARAM(pt.x, pt.y));
        return TRUE;
    }
    // Deltas add up within ±120, so finer wheels need several notches; for example two -60 steps
    // reach -120.
    m_nWheelDelta = std::clamp(m_nWheelDelta + zDelta, -120, 120);
    m_nWheelCount = GetCount();
    m_nWheelSel = GetCurSel();
    // An empty list has nothing to step to.
    if (m_nWheelCount > 0 && (m_nWheelDelta == -120 || m_nWheelDelta == 120)) {
        if (m_nWheelDelta == -120)
            m_nWheelSel = std::min(m_nWheelSel + 1, m_nWheelCount - 1);
        else
            m_nWheelSel = std::max(m_nWheelSel - 1, 0);
        SetCurSel(m_nWheelSel);
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(UM_DROPLIST_SELCHANGE, m_nOwnerId, m_nWheelSel);
        m_nWheelDelta = 0;
    }
    return CButton::OnMouseWheel(nFlags, zDelta, pt);
}

LRESULT CComBoxBtn::OnDropListSelChange(WPARAM wParam, LPARAM)
{
    int nIndex = static_cast<int>(wParam);
    // An index out of range is ignored but still returns 1.
    if (nIndex < 0 || nIndex >= GetCount())
        return 1;
    CString strText;
    m_pDropWnd->m_pList->GetText(nIndex, strText);
    SetWindowText(strText);
    // The pointer is over the list's choice, so the button is drawn in its hover look.
    m_bHover = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(UM_DROPLIST_SELCHANGE, m_nOwnerId, nIndex);
    // This becomes the committed choice that GetCurSel returns while the list is open.
    m_pDropWnd->m_pList->SetLastSel(nIndex);
    m_pDropWnd->m_pList->CListBox::SetCurSel(nIndex);
    return 1;
}
