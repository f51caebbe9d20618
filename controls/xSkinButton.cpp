/*
 * Draws an owner-drawn button from bitmap skins, optionally cut to the outline of a mask bitmap,
 * and writes its caption over the chosen skin. PreSubclassWindow records the button kind from the
 * template style and then forces BS_OWNERDRAW, so all painting goes through DrawItem, which picks
 * a skin by state and hands it to PaintStateBitmap. The mouse handlers keep m_bHover and
 * m_bPressed in step with mouse capture and leave tracking. Check state is kept in m_bChecked
 * through BM_SETCHECK and BM_GETCHECK, and kind 4 clears the rest of its dialog group by posting
 * UM_SKIN_RADIO_UNCHECK. While a button with auto-repeat is held, the control clock's timer drives
 * the repeat messages.
 */
#include "controls/xSkinButton.h"

#include "controls/ControlClock.h"
#include "controls/SkinFace.h"
#include "platform/core/Debug.h"
#include "platform/gui/SysInfo.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Timer id on the control clock, started on button down and killed on button up.
constexpr UINT_PTR TIMER_REPEAT = 6;
constexpr UINT REPEAT_MS = 200;
// A white mask pixel lies outside the window region and shows what is under the button.
constexpr COLORREF MASK_TRANSPARENT = RGB(255, 255, 255);
// Stands for "under the button" while a masked skin is cut out.
constexpr COLORREF MASK_KEY = RGB(255, 0, 255);

// Yields (0, 0) for a null handle or a failed GetObject, and callers skip drawing on that size.
CSize BitmapSize(HBITMAP hBmp)
{
    BITMAP bm{};
    if (!hBmp || !::GetObject(hBmp, sizeof(bm), &bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

} // namespace

// Because the style becomes owner-draw, BM_SETCHECK and BM_GETCHECK are handled here and the check
// state lives in m_bChecked.
BEGIN_MESSAGE_MAP(CxSkinButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(UM_SKIN_RADIO_UNCHECK, OnRadioUncheck)
END_MESSAGE_MAP()

CxSkinButton::CxSkinButton()
{
    // This font is selected only on the enabled path of DrawItem; the disabled caption uses
    // whatever font the DC already holds.
    m_font.CreateFont(18, 0, 0, 0, 500, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "Arial");
    // Set for every WM_SETCURSOR, whatever the hit test, and destroyed in the destructor.
    m_hCursor = LoadHandCursor();
}

CxSkinButton::~CxSkinButton()
{
    // Only a cursor that was actually loaded is destroyed.
    if (m_hCursor)
        ::DestroyCursor(m_hCursor);
}

void CxSkinButton::PreSubclassWindow()
{
    // The kind is read before the style is overwritten below; in the other order it would always
    // read as owner-draw.
    DWORD dwStyle = GetStyle();
    // An owner-drawn template style would read as a check box.
    m_nKind = (dwStyle & BS_TYPEMASK) == BS_OWNERDRAW ? 0 : SkinButtonKind(dwStyle);
    CButton::PreSubclassWindow();
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CxSkinButton::SetSkinBitmaps(UINT nNormal, UINT nDown, UINT nOver, UINT nDisabled, UINT nFocus, UINT nMask,
                                  short nDrawMode, short nEdge, short nFocusMargin)
{
    // Old skins are dropped first, so the method can be called again. The mask goes too, so a
    // later call without a mask paints without one.
    for (CBitmap* p : {&m_bmpNormal, &m_bmpDown, &m_bmpDisabled, &m_bmpMask, &m_bmpOver, &m_bmpFocus})
        p->DeleteObject();
    const std::pair<CBitmap*, UINT> skins[] = {{&m_bmpNormal, nNormal}, {&m_bmpDown, nDown}, {&m_bmpOver, nOver},
                                               {&m_bmpFocus, nFocus}, {&m_bmpDisabled, nDisabled ? nDisabled : nNormal}};
    for (const auto& [pBmp, nId] : skins)
        if (nId)
            pBmp->LoadBitmap(nId);
    // Out-of-range modes are pulled to the nearest valid one: 5 becomes 2 (tiled), and -1 becomes
    // 0 (own size).
    m_nDrawMode = std::clamp<short>(nDrawMode, 0, 2);
    m_nEdge = nEdge;
    m_nFocusMargin = std::max<short>(nFocusMargin, 0);
    if (nMask) {
        m_bmpMask.LoadBitmap(nMask);
        // The region is given to the window with SetWindowRgn, and m_hRegion keeps its handle so
        // HasRegion can report it.
        if (HRGN hRgn = BuildRegionFromMask(static_cast<HBITMAP>(m_bmpMask.m_hObject), MASK_TRANSPARENT)) {
            m_hRegion = hRgn;
            SetWindowRgn(hRgn, TRUE);
        }
        CSize size = BitmapSize(static_cast<HBITMAP>(m_bmpMask.m_hObject));
        // Only in own-size mode does the window take the mask's size; an 80×24 mask gives an 80×24
        // window at the same position.
        if (m_nDrawMode == 0 && size.cx > 0)
            SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The parent repaints so that the area now outside the region is drawn again.
    if (CWnd* pParent = GetParent())
        pParent->Invalidate(TRUE);
}

HRGN CxSkinButton::BuildRegionFromMask(HBITMAP hBmp, COLORREF crTransparent)
{
    if (!hBmp)
        return nullptr;
    CSize size = BitmapSize(hBmp);
    CDC mem;
    // Without a window yet, a screen-compatible DC is used, so a region can be built before the
    // button exists.
    if (m_hWnd) {
        CClientDC dc(this);
        mem.CreateCompatibleDC(&dc);
    } else {
        mem.CreateCompatibleDC(nullptr);
    }
    CBitmap* pOld = mem.SelectObject(CBitmap::FromHandle(hBmp));
    // Runs of opaque pixels, each within one row; the last column closes a run.
    std::vector<CRect> runs;
    runs.reserve(40);
    // Rows are scanned bottom-up. The order does not change the union of the runs.
    for (int y = size.cy - 1; y >= 0; --y) {
        int nStart = -1;
        for (int x = 0; x < size.cx; ++x) {
            // For example, a 4-pixel row that is opaque, opaque, white, opaque gives the run [0,2)
            // when x reaches 2, and [3,4) at x = 3 through the last-column branch.
            bool bOpaque = mem.GetPixel(x, y) != crTransparent;
            if (bOpaque && nStart < 0)
                nStart = x;
            if (nStart >= 0 && !bOpaque) {
                runs.emplace_back(nStart, y, x, y + 1);
                nStart = -1;
            } else if (nStart >= 0 && x == size.cx - 1) {
                runs.emplace_back(nStart, y, size.cx, y + 1);
            }
        }
    }
    mem.SelectObject(pOld);
    // Starts empty and ORs each run in. A mask that is entirely white yields an empty region
    // rather than NULL, and the caller owns the result.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    for (const CRect& rc : runs) {
        HRGN hRun = ::CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
        ::CombineRgn(hRgn, hRgn, hRun, RGN_OR);
        ::DeleteObject(hRun);
    }
    return hRgn;
}

COLORREF CxSkinButton::SetNormalTextColor(COLORREF cr)
{
    COLORREF old = m_crText;
    m_crText = cr;
    return old;
}

void CxSkinButton::SetTipText(const CString& text)
{
    // The first call creates the tooltip; later calls only replace the text.
    if (m_ToolTip.m_hWnd) {
        m_ToolTip.UpdateTipText(text, this);
        return;
    }
    if (m_ToolTip.Create(this) && m_ToolTip.AddTool(this, text))
        m_ToolTip.Activate(TRUE);
}

void CxSkinButton::SetTipColors(COLORREF crText, COLORREF crBack)
{
    // Does nothing until SetTipText has created the tooltip, so colours must be set after it.
    if (!m_ToolTip.m_hWnd)
        return;
    m_ToolTip.SetTipTextColor(crText);
    m_ToolTip.SetTipBkColor(crBack);
}

void CxSkinButton::EnableAutoRepeat(int nParam)
{
    m_bAutoRepeat = TRUE;
    m_nRepeatParam = nParam;
}

void CxSkinButton::ClearState()
{
    // Clears both looks without posting anything to the dialog group.
    m_bChecked = FALSE;
    m_bPressed = FALSE;
    Invalidate(TRUE);
}

LRESULT CxSkinButton::ReleasePress()
{
    // Capture is dropped only if this window holds it, so another window's capture is left alone.
    if (HoldsCapture())
        ::ReleaseCapture();
    m_bPressed = FALSE;
    Invalidate(TRUE);
    return 0;
}

void CxSkinButton::RelayToTip(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Mouse messages reach the tooltip only through this relay; without a tooltip they are
    // dropped.
    if (!m_ToolTip.m_hWnd)
        return;
    // The MSG's point is taken from lParam, which holds client coordinates.
    MSG msg{m_hWnd, message, wParam, lParam, 0, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}};
    m_ToolTip.RelayEvent(&msg);
}

void CxSkinButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    UINT nState = lpDrawItemStruct->itemState;
    // While held, the pushed look follows the pointer, whatever the last
    // mouse message said (the window region leaves parts of the rectangle).
    if (m_bPressed && HoldsCapture()) {
        CPoint pt;
        ::GetCursorPos(&pt);
        BOOL bUnder = IsUnderScreenPoint(pt);
        // SetState is called only when the pushed state differs, and nState is then patched so
        // this same paint uses the new look.
        if (bUnder != ((GetState() & BST_PUSHED) != 0)) {
            SetState(bUnder);
            nState = bUnder ? (nState | ODS_SELECTED) : (nState & ~ODS_SELECTED);
        }
    }
    CRect r = lpDrawItemStruct->rcItem;
    CRect t = r;
    // The caption is inset by the focus margin plus 2 on each side; a margin of 3 gives 5 pixels.
    t.DeflateRect(m_nFocusMargin + 2, 0);
    CString caption;
    GetWindowText(caption);
    pDC->SetBkMode(TRANSPARENT);
    const UINT nText = DT_SINGLELINE | DT_CENTER | DT_VCENTER;

    // Embossed text: when checked, the highlight is drawn at (+1, +1) and the gray at (0, 0); when
    // unchecked, the highlight is at (0, 0) and the gray at (-1, -1). This path returns before the
    // focus rectangle and the hot colour.
    if (nState & ODS_DISABLED) {
        if (m_bmpDisabled.m_hObject)
            PaintStateBitmap(pDC, static_cast<HBITMAP>(m_bmpDisabled.m_hObject), r, m_nDrawMode);
        else
            pDC->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        if (m_nEdge)
            pDC->DrawEdge(&r, EDGE_RAISED, BF_RECT);
        if (m_bChecked)
            t.OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        pDC->DrawText(caption, &t, nText);
        t.OffsetRect(-1, -1);
        pDC->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        pDC->DrawText(caption, &t, nText);
        return;
    }

    // A checked button shows the pressed skin even when it is not held, and its caption sinks by
    // one pixel.
    if ((nState & ODS_SELECTED) || m_bChecked) {
        if (m_bmpDown.m_hObject)
            PaintStateBitmap(pDC, static_cast<HBITMAP>(m_bmpDown.m_hObject), r, m_nDrawMode);
        else
            pDC->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        t.OffsetRect(1, 1);
        if (m_nEdge)
            pDC->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
    } else {
        if (!m_bmpNormal.m_hObject) {
            pDC->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        } else {
            // The hover skin takes priority over the focus skin; each falls back to the normal
            // skin when it is not loaded.
            CBitmap* pSkin = &m_bmpNormal;
            if (m_bHover && m_bmpOver.m_hObject)
                pSkin = &m_bmpOver;
            else if ((nState & ODS_FOCUS) && m_bmpFocus.m_hObject)
                pSkin = &m_bmpFocus;
            PaintStateBitmap(pDC, static_cast<HBITMAP>(pSkin->m_hObject), r, m_nDrawMode);
        }
        if (m_nEdge)
            pDC->DrawEdge(&r, EDGE_RAISED, BF_RECT);
    }
    // A focus margin of 0 turns the focus rectangle off.
    if ((nState & ODS_FOCUS) && m_nFocusMargin > 0) {
        r.DeflateRect(m_nFocusMargin, m_nFocusMargin);
        pDC->DrawFocusRect(&r);
    }
    CFont* pOldFont = pDC->SelectObject(&m_font);
    // The hot colour is used while the button is hovered or held.
    pDC->SetTextColor(m_bHover || m_bPressed ? m_crHotText : m_crText);
    pDC->DrawText(caption, &t, nText);
    pDC->SelectObject(pOldFont);
}

void CxSkinButton::TileBitmap(CDC* pDC, HBITMAP hBmp, const CRect& r)
{
    CSize size = BitmapSize(hBmp);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(CBitmap::FromHandle(hBmp));
    // Edge tiles are clipped: a 50-pixel-wide rectangle with a 16-pixel bitmap gets tiles at 0, 16
    // and 32 of width 16, and one at 48 of width 2.
    for (int y = r.top; y < r.bottom; y += size.cy)
        for (int x = r.left; x < r.right; x += size.cx)
            pDC->BitBlt(x, y, std::min<int>(size.cx, r.right - x), std::min<int>(size.cy, r.bottom - y), &mem, 0, 0,
                        SRCCOPY);
    mem.SelectObject(pOld);
}

void CxSkinButton::PaintStateBitmap(CDC* pDC, HBITMAP hBmp, const CRect& r, int nDrawMode)
{
    // Mode 2 tiles the bitmap, mode 1 stretches it to the rectangle, and mode 0 copies it at its
    // own size, cropped to the rectangle.
    if (nDrawMode == 2) {
        TileBitmap(pDC, hBmp, r);
        return;
    }
    CSize size = BitmapSize(hBmp);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(CBitmap::FromHandle(hBmp));
    const bool bStretch = nDrawMode == 1;
    auto put = [&](CDC& dst, int x, int y, CDC& src, CSize srcSize, DWORD dwRop) {
        if (bStretch)
            dst.StretchBlt(x, y, r.Width(), r.Height(), &src, 0, 0, srcSize.cx, srcSize.cy, dwRop);
        else
            dst.BitBlt(x, y, std::min<int>(srcSize.cx, r.Width()), std::min<int>(srcSize.cy, r.Height()), &src, 0,
                       0, dwRop);
    };
    if (m_bmpMask.m_hObject) {
        // White mask pixels keep what is under the button, black ones show
        // the skin: the skin is cut out over a key colour that is then left
        // out, so the page shows where the mask is white.
        CDC maskDC, tmp;
        maskDC.CreateCompatibleDC(pDC);
        CBitmap* pOldMask = maskDC.SelectObject(&m_bmpMask);
        tmp.CreateCompatibleDC(pDC);
        CBitmap tmpBmp;
        tmpBmp.CreateCompatibleBitmap(pDC, r.Width(), r.Height());
        CBitmap* pOldTmp = tmp.SelectObject(&tmpBmp);
        tmp.FillSolidRect(0, 0, r.Width(), r.Height(), MASK_KEY);
        // Per pixel, with key K and skin S: (K^S) AND white gives K^S, and XOR S gives K; (K^S)
        // AND black gives 0, and XOR S gives S. So white mask pixels end up as the key colour.
        put(tmp, 0, 0, mem, size, SRCINVERT);
        put(tmp, 0, 0, maskDC, BitmapSize(static_cast<HBITMAP>(m_bmpMask.m_hObject)), SRCAND);
        put(tmp, 0, 0, mem, size, SRCINVERT);
        // Every key-coloured pixel is left out, including any skin pixel that happens to be
        // exactly that colour.
        pDC->TransparentBlt(r.left, r.top, r.Width(), r.Height(), &tmp, 0, 0, r.Width(), r.Height(), MASK_KEY);
        tmp.SelectObject(pOldTmp);
        maskDC.SelectObject(pOldMask);
    } else {
        put(*pDC, r.left, r.top, mem, size, SRCCOPY);
    }
    mem.SelectObject(pOld);
}

BOOL CxSkinButton::OnEraseBkgnd(CDC*)
{
    // The background is never erased; DrawItem fills the whole item rectangle itself.
    return TRUE;
}

void CxSkinButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Capture brings the moves and the release here even when the pointer leaves the button.
    SetCapture();
    RelayToTip(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
    // Leave tracking is cancelled and the hover look dropped while the button is held.
    if (m_bHover) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_CANCEL | TME_LEAVE, m_hWnd, 0};
        if (::TrackMouseEvent(&tme))
            m_bHover = FALSE;
    }
    m_bPressed = TRUE;
    if (m_bAutoRepeat)
        GetControlClock().SetTimer(this, TIMER_REPEAT, REPEAT_MS);
    CButton::OnLButtonDown(nFlags, point);
    // Set again after the base handler, so it holds regardless of what ran inside that handler.
    m_bPressed = TRUE;
}

void CxSkinButton::OnMouseMove(UINT nFlags, CPoint point)
{
    RelayToTip(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
    // While held, the pushed look follows WindowFromPoint, which respects the window region, so
    // the cut-out corners count as outside.
    if (m_bPressed && HoldsCapture()) {
        CPoint pt = point;
        ClientToScreen(&pt);
        BOOL bWanted = IsUnderScreenPoint(pt);
        if (bWanted != ((GetState() & BST_PUSHED) != 0)) {
            SetState(bWanted);
            Invalidate(TRUE);
        }
    } else if (!m_bHover) {
        // The first move over the button starts leave tracking; hover turns on only if tracking
        // was granted.
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        if (::TrackMouseEvent(&tme)) {
            m_bHover = TRUE;
            Invalidate(TRUE);
        }
    }
    CButton::OnMouseMove(nFlags, point);
}

void CxSkinButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Kind 4 checks itself only when released over the button, and does so before the base handler
    // runs.
    if (m_nKind == 4) {
        CPoint pt = point;
        ClientToScreen(&pt);
        if (IsUnderScreenPoint(pt))
            SendMessage(BM_SETCHECK, TRUE);
    }
    RelayToTip(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
    m_bPressed = FALSE;
    Invalidate(TRUE);
    // Ends the repeat messages together with the press.
    if (m_bAutoRepeat)
        GetControlClock().KillTimer(this, TIMER_REPEAT);
    CButton::OnLButtonUp(nFlags, point);
}

void CxSkinButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click is replayed as a button down, so each quick click presses the button.
    SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

LRESULT CxSkinButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_bHover = FALSE;
    Invalidate(TRUE);
    return 0;
}

void CxSkinButton::OnKillFocus(CWnd* pNewWnd)
{
    // Losing focus while held drops the capture and the press, but the button is not repainted
    // here.
    if (HoldsCapture()) {
        ::ReleaseCapture();
        m_bPressed = FALSE;
    }
    CButton::OnKillFocus(pNewWnd);
}

void CxSkinButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE) {
        // Space toggles kind 2 and always checks kind 4, in each case before the base handler.
        if (m_nKind == 2)
            SendMessage(BM_SETCHECK, !m_bChecked);
        else if (m_nKind == 4)
            SendMessage(BM_SETCHECK, TRUE);
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CxSkinButton::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_hCursor);
    return TRUE;
}

void CxSkinButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_REPEAT)
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(UM_SKINBTN_REPEAT, GetDlgCtrlID(), m_nRepeatParam);
    CButton::OnTimer(nIDEvent);
}

LRESULT CxSkinButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    // Any nonzero wParam counts as checked.
    m_bChecked = wParam != 0;
    if (m_nKind == 0) {
        TRACE("CxSkinButton: a push button takes no check\n");
        m_bChecked = FALSE;
    }
    if (m_nKind == 4 && m_bChecked) {
        if (CWnd* pParent = GetParent()) {
            // The walk skips controls that cannot take the focus, so it may
            // circle without meeting this button again.
            std::set<HWND> seen{m_hWnd};
            // The set stops the walk at the first control it has already met, so each other group
            // member gets at most one uncheck message.
            for (CWnd* p = pParent->GetNextDlgGroupItem(this); p && seen.insert(p->m_hWnd).second;
                 p = pParent->GetNextDlgGroupItem(p))
                p->PostMessage(UM_SKIN_RADIO_UNCHECK);
        }
    }
    Invalidate(TRUE);
    return 0;
}

LRESULT CxSkinButton::OnGetCheck(WPARAM, LPARAM)
{
    // Returns 1 or 0, the state kept by this class.
    return m_bChecked;
}

LRESULT CxSkinButton::OnRadioUncheck(WPARAM, LPARAM)
{
    // Repaints only when the state actually changes.
    if (m_bChecked) {
        m_bChecked = FALSE;
        Invalidate(TRUE);
    }
    return 0;
}
