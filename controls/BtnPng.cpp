/*
 * Draws an owner-drawn push button from PNG resources, with one bitmap per look slot. The
 * Set*Images calls fill slots through LoadSlot, and some also size the window to an image.
 * PrepareImages runs from the reflected colour message and from DrawItem: it fills in a missing
 * size from the client rect, applies the rotate/flip once to each bitmap and picks a first slot.
 * DrawItem turns the item state and the hover, pressed and checked flags into a slot with SlotFor,
 * then ImageFor walks the fallback chain to the first loaded bitmap. SetRotateFlip only affects
 * bitmaps not yet prepared, so it must come before the first drawing.
 */
#include "controls/BtnPng.h"

#include "controls/ControlMessages.h"
#include "controls/SkinFace.h"
#include "model/AppGlobals.h"
#include "platform/gui/GdiPlus.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <cstring>

CPngBitmapHolder::CPngBitmapHolder() = default;

CPngBitmapHolder::~CPngBitmapHolder() = default;

void CPngBitmapHolder::Empty()
{
    m_pBitmap.reset();
}

bool CPngResourceBitmap::Load(UINT nId, LPCTSTR pType, HINSTANCE hInst)
{
    (void)hInst;
    // The old bitmap is released and the flag cleared, so a new bitmap gets its rotate/flip again.
    Empty();
    m_bPrepared = false;
    m_pBitmap.reset(AfxLoadImageResource(nId, pType));
    // A failed load leaves the holder empty instead of holding a bitmap with an error status, so
    // callers need only test GetBitmap for NULL.
    if (!m_pBitmap || m_pBitmap->GetLastStatus() != Gdiplus::Ok) {
        Empty();
        return false;
    }
    return true;
}

namespace {

// The look shown when a slot has no image: the nearest given one. A hover
// or pressed look falls back within its state, a checked look to the
// unchecked one, a disabled look to the enabled one, a Chinese look to its
// unchecked Chinese or the standard normal one. Never a pressed look in
// place of a resting one.
int FallbackSlot(int nSlot)
{
    // SLOT_NORMAL and any unknown value give 0, which ends the walk in ImageFor, so every chain
    // ends at the normal look or at nothing.
    switch (nSlot) {
    case CBtnPng::SLOT_HOVER: return CBtnPng::SLOT_NORMAL;
    case CBtnPng::SLOT_DOWN: return CBtnPng::SLOT_HOVER;
    case CBtnPng::SLOT_CHECKED_NORMAL: return CBtnPng::SLOT_NORMAL;
    case CBtnPng::SLOT_CHECKED_HOVER: return CBtnPng::SLOT_CHECKED_NORMAL;
    case CBtnPng::SLOT_CHECKED_DOWN: return CBtnPng::SLOT_CHECKED_HOVER;
    case CBtnPng::SLOT_ZH_NORMAL: return CBtnPng::SLOT_NORMAL;
    case CBtnPng::SLOT_ZH_HOVER: return CBtnPng::SLOT_ZH_NORMAL;
    case CBtnPng::SLOT_ZH_DOWN: return CBtnPng::SLOT_ZH_HOVER;
    case CBtnPng::SLOT_ZH_CHECKED_NORMAL: return CBtnPng::SLOT_ZH_NORMAL;
    case CBtnPng::SLOT_ZH_CHECKED_HOVER: return CBtnPng::SLOT_ZH_CHECKED_NORMAL;
    case CBtnPng::SLOT_ZH_CHECKED_DOWN: return CBtnPng::SLOT_ZH_CHECKED_HOVER;
    case CBtnPng::SLOT_DISABLED: return CBtnPng::SLOT_NORMAL;
    case CBtnPng::SLOT_CHECKED_DISABLED: return CBtnPng::SLOT_CHECKED_NORMAL;
    default: return 0;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CBtnPng, CButton)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CBtnPng::CBtnPng()
{
    m_hCursor = LoadHandCursor();
}

CBtnPng::~CBtnPng()
{
    if (m_hCursor)
        ::DestroyCursor(m_hCursor);
}

void CBtnPng::PreSubclassWindow()
{
    // The style is read before ModifyStyle, which overwrites the original button type.
    DWORD dwStyle = GetStyle();
    // An owner-drawn template style would read as a check box and draw nothing.
    m_nKind = (dwStyle & BS_TYPEMASK) == BS_OWNERDRAW ? 0 : SkinButtonKind(dwStyle);
    // Forcing BS_OWNERDRAW makes Windows send WM_DRAWITEM, which MFC reflects to DrawItem;
    // SWP_FRAMECHANGED applies the style change at once.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

void CBtnPng::LoadSlot(int nSlot, UINT nId)
{
    // Slots start at 1, so the array index is slot - 1; nSlot must lie in 1..14.
    auto& img = m_img[static_cast<size_t>(nSlot - 1)];
    // A fresh holder replaces the slot's old one; if the load fails an empty holder remains, and
    // ImageFor skips it.
    img = std::make_unique<CPngResourceBitmap>();
    img->Load(nId, "PNG");
}

void CBtnPng::FitToImage(int nSlot)
{
    // A picture that did not load leaves the window at its size.
    Gdiplus::Bitmap* bmp = m_img[static_cast<size_t>(nSlot - 1)]->GetBitmap();
    if (bmp) {
        m_nWidth = static_cast<int>(bmp->GetWidth());
        m_nHeight = static_cast<int>(bmp->GetHeight());
    } else if (m_hWnd) {
        CRect rc;
        GetClientRect(&rc);
        m_nWidth = rc.Width();
        m_nHeight = rc.Height();
    }
    // No insert-after window: the button also comes to the top of its siblings.
    if (m_hWnd && bmp)
        SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOACTIVATE);
}

void CBtnPng::SetPngImages(UINT nNormal, UINT nHover, UINT nDown)
{
    LoadSlot(SLOT_NORMAL, nNormal);
    LoadSlot(SLOT_HOVER, nHover);
    LoadSlot(SLOT_DOWN, nDown);
    FitToImage(SLOT_NORMAL);
}

void CBtnPng::SetCheckedPngImages(UINT nNormal, UINT nHover, UINT nDown)
{
    LoadSlot(SLOT_CHECKED_NORMAL, nNormal);
    LoadSlot(SLOT_CHECKED_HOVER, nHover);
    LoadSlot(SLOT_CHECKED_DOWN, nDown);
}

void CBtnPng::SetDisabledPngImages(UINT nDisabled, UINT nCheckedDisabled)
{
    LoadSlot(SLOT_DISABLED, nDisabled);
    LoadSlot(SLOT_CHECKED_DISABLED, nCheckedDisabled);
    FitToImage(SLOT_DISABLED);
}

void CBtnPng::SetChinesePngImages(UINT nNormal, UINT nHover, UINT nDown, UINT nCheckedNormal, UINT nCheckedHover,
                                  UINT nCheckedDown)
{
    // The six ids match the six Chinese slots, which follow SLOT_ZH_NORMAL in order in the enum.
    const UINT ids[] = {nNormal, nHover, nDown, nCheckedNormal, nCheckedHover, nCheckedDown};
    for (int i = 0; i < 6; ++i)
        LoadSlot(SLOT_ZH_NORMAL + i, ids[i]);
    // This is set even if some loads failed; missing Chinese looks then fall back through
    // FallbackSlot.
    m_bHasZhImages = TRUE;
}

void CBtnPng::Redraw()
{
    if (m_hWnd)
        Invalidate(TRUE);
}

void CBtnPng::SetCheck(BOOL bCheck)
{
    // An unchanged state returns early without a repaint.
    if (bCheck == m_bChecked)
        return;
    m_bChecked = bCheck;
    // When checking, m_bChecked is already TRUE, so SetPartnersHover returns at once; only
    // unchecking reaches the partners, and it passes FALSE.
    SetPartnersHover(bCheck);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CBtnPng::SetPartners(CBtnPng* p1, CBtnPng* p2)
{
    m_pPartner1 = p1;
    m_pPartner2 = p2;
}

BOOL CBtnPng::ShowWindow(int nCmdShow)
{
    // Other show commands keep the partners.
    if (nCmdShow == SW_HIDE) {
        m_pPartner1 = nullptr;
        m_pPartner2 = nullptr;
    }
    Invalidate(FALSE);
    return CButton::ShowWindow(nCmdShow);
}

void CBtnPng::SetHoverLook(BOOL b)
{
    m_bHover = b;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CBtnPng::SetPartnersHover(BOOL b)
{
    // While this button is checked, its hover changes leave the partners' looks alone.
    if (m_bChecked)
        return;
    for (CBtnPng* p : {m_pPartner1, m_pPartner2})
        if (p)
            p->SetHoverLook(b);
}

void CBtnPng::PrepareImages()
{
    // The client rect supplies the size only when no image has set it.
    if ((m_nWidth <= 0 || m_nHeight <= 0) && m_hWnd) {
        CRect rc;
        GetClientRect(&rc);
        m_nWidth = rc.Width();
        m_nHeight = rc.Height();
    }
    for (auto& img : m_img) {
        if (!img || img->m_bPrepared || !img->GetBitmap())
            continue;
        // The bitmap is marked before rotating, so each one is rotated at most once however often
        // it is drawn.
        img->m_bPrepared = true;
        if (m_nRotateFlip != 0)
            img->GetBitmap()->RotateFlip(static_cast<Gdiplus::RotateFlipType>(m_nRotateFlip));
    }
    // This is only the first pick; DrawItem then sets the slot from the state each time.
    if (m_nCurSlot == 0)
        m_nCurSlot = m_bHasZhImages && g_nLanguage == 1 ? SLOT_ZH_NORMAL : SLOT_NORMAL;
}

HBRUSH CBtnPng::CtlColor(CDC*, UINT)
{
    // Returning NULL from a reflected colour handler lets MFC hand the message to the parent's own
    // handling.
    PrepareImages();
    return nullptr;
}

BOOL CBtnPng::OnEraseBkgnd(CDC*)
{
    // Nothing is erased here, because DrawSlot clears the whole area itself.
    return TRUE;
}

int CBtnPng::SlotFor(UINT nItemState) const
{
    // A disabled button ignores hover, pressed and language.
    if (nItemState & ODS_DISABLED)
        return m_bChecked ? SLOT_CHECKED_DISABLED : SLOT_DISABLED;
    int nSlot = m_bChecked ? SLOT_CHECKED_NORMAL : SLOT_NORMAL;
    // The pressed look alone never shows: only with the hover look.
    if (m_bHover)
        nSlot += m_bPressed ? 2 : 1;
    // For example, checked, hovered and pressed in Chinese gives 4 + 2 = 6, plus 6 = 12, which is
    // SLOT_ZH_CHECKED_DOWN. This relies on hover and down following each normal slot and on the
    // Chinese block starting 6 slots on.
    if (m_bHasZhImages && g_nLanguage == 1)
        nSlot += SLOT_ZH_NORMAL - SLOT_NORMAL;
    return nSlot;
}

Gdiplus::Bitmap* CBtnPng::ImageFor(int nSlot) const
{
    // For example, SLOT_ZH_CHECKED_DOWN with only the normal image loaded tries 12, 11, 10, 7 and
    // 1, then stops at 0.
    for (; nSlot > 0; nSlot = FallbackSlot(nSlot))
        if (const auto& img = m_img[static_cast<size_t>(nSlot - 1)]; img && img->GetBitmap())
            return img->GetBitmap();
    return nullptr;
}

void CBtnPng::DrawSlot(HDC hDC, int nSlot)
{
    // The whole picture is replaced, alpha included, so the page shows
    // through as it is now; no earlier look stays under a transparent part.
    Gdiplus::Graphics g(hDC);
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    if (Gdiplus::Bitmap* bmp = ImageFor(nSlot))
        g.DrawImage(bmp, 0, 0, m_nWidth, m_nHeight);
}

void CBtnPng::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Check-box and radio kinds are owner-drawn too and so draw nothing.
    if (m_nKind != 0 || !lpDrawItemStruct)
        return;
    PrepareImages();
    // The slot is kept so that GetShownSlot and RenderStates show the same look later.
    m_nCurSlot = SlotFor(lpDrawItemStruct->itemState);
    DrawSlot(lpDrawItemStruct->hDC, m_nCurSlot);
}

void CBtnPng::RenderStates(CDC* pDC)
{
    if (!pDC)
        return;
    // Before any drawing the slot is still 0.
    if (m_nCurSlot == 0)
        m_nCurSlot = SLOT_NORMAL;
    DrawSlot(pDC->m_hDC, m_nCurSlot);
}

void CBtnPng::OnMouseMove(UINT nFlags, CPoint point)
{
    // A hover time of 1 ms makes WM_MOUSEHOVER follow almost at once. Tracking is started again on
    // each move because it ends once it has fired.
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
    ::TrackMouseEvent(&tme);
    // m_ptLast starts at (-1,-1), so the first move is always reported. The parent gets the key
    // flags and this control's id, and repeated moves at the same point are dropped.
    if (m_bMoveNotify && point != m_ptLast) {
        m_ptLast = point;
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(UM_CTRL_MOUSEMOVE, nFlags, GetDlgCtrlID());
    }
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CBtnPng::OnMouseHover(WPARAM, LPARAM)
{
    // The repaint and the partner update happen only on the change from not hovered to hovered.
    if (!m_bHover) {
        Invalidate(TRUE);
        SetPartnersHover(TRUE);
    }
    m_bHover = TRUE;
    return 0;
}

LRESULT CBtnPng::OnMouseLeave(WPARAM, LPARAM)
{
    m_bHover = FALSE;
    Invalidate(TRUE);
    SetPartnersHover(FALSE);
    return 0;
}

void CBtnPng::OnLButtonDown(UINT nFlags, CPoint point)
{
    // SlotFor shows the pressed look only while m_bHover is also set.
    m_bPressed = TRUE;
    Invalidate(TRUE);
    CButton::OnLButtonDown(nFlags, point);
}

void CBtnPng::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The flag is cleared without invalidating; the next DrawItem uses it.
    m_bPressed = FALSE;
    CButton::OnLButtonUp(nFlags, point);
}

BOOL CBtnPng::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_bHandCursor && m_hCursor ? m_hCursor : ::AfxLoadStandardCursor(IDC_ARROW));
    // Returning TRUE stops any further cursor handling, so the class cursor does not replace this
    // one.
    return TRUE;
}
