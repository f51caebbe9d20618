/*
 * Draws owner-drawn tabs from the file-wide flags in g_dwTabLook, which SetLook sets for every
 * instance at once. DrawItem fills a tab flat or, with the gradient flag on a display of 16 bits
 * per pixel or more, in two-pixel bands blended toward a darker colour, then draws its text cut to
 * fit. GetTabColor picks the fill from the flags and from m_nDrawingItem, the tab DrawItem last
 * started. The border methods shade from that same colour.
 */
#include "controls/EnTabCtrl.h"

#include "platform/core/Debug.h"
#include "platform/gui/SysInfo.h"

#include <algorithm>

DWORD g_dwTabLook = 0;

namespace {

constexpr int PLAIN_TAB = 3;
const COLORREF SCHEME_TAB = RGB(127, 168, 222);
const COLORREF SCHEME_PLAIN_TAB = RGB(227, 228, 238);

COLORREF Scale(COLORREF cr, float f)
{
    // Each channel is multiplied, truncated and capped at 255: (200, 100, 50) by 1.5 gives (255,
    // 150, 75).
    auto c = [f](int v) { return static_cast<BYTE>(std::min(255, static_cast<int>(static_cast<float>(v) * f))); };
    return RGB(c(GetRValue(cr)), c(GetGValue(cr)), c(GetBValue(cr)));
}

COLORREF Blend(COLORREF crFrom, COLORREF crTo, int y, int h)
{
    // The blend runs linearly from crFrom at y 0 toward crTo: red 200 to 100 over h 20 gives 150
    // at y 10. Callers pass y below h, so h is positive.
    auto c = [y, h](int a, int b) { return static_cast<BYTE>(a + y * (b - a) / h); };
    return RGB(c(GetRValue(crFrom), GetRValue(crTo)), c(GetGValue(crFrom), GetGValue(crTo)),
               c(GetBValue(crFrom), GetBValue(crTo)));
}

} // namespace

CEnTabCtrl::CEnTabCtrl() : CBaseTabCtrl(0)
{
    m_font.CreateFont(20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Microsoft Verdana");
}

CEnTabCtrl::~CEnTabCtrl() = default;

void CEnTabCtrl::SetLook(BOOL bEnable, DWORD dwLook)
{
    // Disabling clears every flag.
    g_dwTabLook = bEnable ? dwLook : 0;
}

COLORREF CEnTabCtrl::Darker(COLORREF cr, float fFactor)
{
    ASSERT(fFactor > 0.0f && fFactor < 1.0f);
    // With the assert compiled out, a factor above 1 is clamped to 1 and returns the colour
    // unchanged.
    return Scale(cr, std::clamp(fFactor, 0.0f, 1.0f));
}

COLORREF CEnTabCtrl::Lighter(COLORREF cr, float fFactor)
{
    ASSERT(fFactor > 1.0f);
    // Factors below 1 act as 1, so the colour comes back unchanged.
    return Scale(cr, std::max(fFactor, 1.0f));
}

CSize CEnTabCtrl::FitTextToWidth(CString& sText, CDC* pDC, int nWidth)
{
    CRect rc(0, 0, nWidth, 20);
    // The flags ask DrawText to cut sText itself with an ellipsis to nWidth; the size returned is
    // that of the resulting text.
    pDC->DrawText(sText, &rc, DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    return pDC->GetTextExtent(sText);
}

void CEnTabCtrl::PreSubclassWindow()
{
    CBaseTabCtrl::PreSubclassWindow();
    if (g_dwTabLook)
        ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

COLORREF CEnTabCtrl::GetTabColor(BOOL bSelected)
{
    const BOOL bColor = (g_dwTabLook & TAB_LOOK_COLOR) != 0;
    const BOOL bSelection = (g_dwTabLook & TAB_LOOK_SELECTION) != 0;
    const BOOL bBackTabs = (g_dwTabLook & TAB_LOOK_BACKTABS) != 0;
    const BOOL bFlat = (g_dwTabLook & TAB_LOOK_FLAT) != 0;
    if (bSelected) {
        if (!bSelection)
            return ::GetSysColor(COLOR_BTNFACE);
        // Black scaled by any factor stays black, so with the colour flag the selected tab is
        // RGB(0, 0, 0).
        return bColor ? Lighter(RGB(0, 0, 0), 1.9f) : Lighter(::GetSysColor(COLOR_BTNFACE), 1.4f);
    }
    if (bBackTabs || !bFlat) {
        if (!bColor)
            return Darker(::GetSysColor(COLOR_BTNFACE), 0.9f);
        // Tab index 3 takes the pale scheme colour. Since this reads m_nDrawingItem,
        // DrawMainBorder gets the colour of whichever tab was drawn last.
        return m_nDrawingItem == PLAIN_TAB ? SCHEME_PLAIN_TAB : Darker(SCHEME_TAB, 0.9f);
    }
    return GetBackColor();
}

COLORREF CEnTabCtrl::GetTabTextColor(BOOL bSelected)
{
    return bSelected ? Darker(RGB(255, 0, 0), 0.9f) : Darker(RGB(255, 255, 255), 0.9f);
}

void CEnTabCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC)
        return;
    HANDLE hImageList = reinterpret_cast<HANDLE>(SendMessage(TCM_GETIMAGELIST));
    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    const BOOL bSelected = nItem == GetCurSel();
    m_nDrawingItem = nItem;

    CRect rc(lpDrawItemStruct->rcItem);
    if (bSelected)
        rc.bottom -= 1;
    else
        rc.bottom += 2;

    const COLORREF crFrom = GetTabColor(bSelected);
    if ((g_dwTabLook & TAB_LOOK_GRADIENT) && pDC->GetDeviceCaps(BITSPIXEL) >= 16) {
        COLORREF crTo;
        if (bSelected)
            crTo = ::GetSysColor(COLOR_BTNFACE);
        else
            crTo = Darker((g_dwTabLook & TAB_LOOK_COLOR) && m_crBack != static_cast<COLORREF>(-1)
                              ? m_crBack
                              : ::GetSysColor(COLOR_BTNFACE),
                          0.7f);
        const int h = rc.Height();
        // Each two-pixel band takes the blend at its top row.
        for (int y = 0; y < h; y += 2)
            pDC->FillSolidRect(rc.left, rc.top + y, rc.Width(), 2, Blend(crFrom, crTo, y, h));
    } else {
        pDC->FillSolidRect(&rc, crFrom);
    }

    rc.left += 3;
    rc.top += 3 + (bSelected ? 1 : 0);
    pDC->SetBkMode(TRANSPARENT);

    char szText[100] = {};
    TCITEM tci{};
    tci.mask = TCIF_TEXT | TCIF_IMAGE;
    tci.pszText = szText;
    // 99 leaves room for the terminating zero of the 100-char buffer.
    tci.cchTextMax = 99;
    GetItem(nItem, &tci);
    // The window layer offers no image-list drawing yet; the icon's place
    // is kept so the text sits where it will.
    if (hImageList)
        rc.left += 19;

    rc.right -= 3;
    CString strText = szText;
    FitTextToWidth(strText, pDC, rc.Width());

    CFont* pOld = pDC->SelectObject(&m_font);
    pDC->SetTextColor(GetTabTextColor(bSelected));
    pDC->DrawText(strText, &rc, DT_CENTER | DT_NOPREFIX);
    pDC->SelectObject(pOld);
}

void CEnTabCtrl::DrawMainBorder(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC)
        return;
    const COLORREF c = GetTabColor(FALSE);
    CRect rc(lpDrawItemStruct->rcItem);
    pDC->Draw3dRect(&rc, Lighter(c, 1.5f), Darker(c, 0.75f));
}

void CEnTabCtrl::DrawItemBorder(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    ASSERT(g_dwTabLook & TAB_LOOK_FLAT);
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC)
        return;
    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    const BOOL bSelected = nItem == GetCurSel();
    const COLORREF c = GetTabColor(bSelected);
    const COLORREF hi = Lighter(c, 1.5f);
    const COLORREF lo = Darker(c, 0.75f);
    CRect rc(lpDrawItemStruct->rcItem);
    int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    auto fill = [pDC](int l, int t, int r, int b, COLORREF cr) { pDC->FillSolidRect(CRect(l, t, r, b), cr); };

    // Without BACKTABS an unselected tab gets only shadow strips: six pixels left of the tab and
    // one at its right edge.
    if (!bSelected && !(g_dwTabLook & TAB_LOOK_BACKTABS)) {
        fill(L - 6, T, L, B, lo);
        fill(R - 1, T, R, B, lo);
        return;
    }
    B += bSelected ? -1 : 1;
    // Frames go by index: tab 3 gets none, tabs 0 and 4 get shadow on left, top and right, and tab
    // 9 gets highlight on left and top. All other tabs get highlight on left and top with shadow
    // on the right.
    switch (nItem) {
    case PLAIN_TAB:
        break;
    case 0:
    case 4:
        fill(L, T, L + 4, B, lo);
        fill(L, T, R, T + 1, lo);
        fill(R - 3, T, R, B, lo);
        break;
    case 9:
        fill(L, T, L + 3, B, hi);
        fill(L, T, R, T + 1, hi);
        break;
    default:
        fill(L, T, L + 4, B, hi);
        fill(L, T, R, T + 1, hi);
        fill(R - 4, T, R, B, lo);
        break;
    }
}
