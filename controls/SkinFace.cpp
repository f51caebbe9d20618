/*
 * Provides helpers shared by the skinned controls: a style test, the private hand cursor, drawing
 * and sizing from a bitmap, parent invalidation and a font that cannot fail. Each bitmap helper
 * loads its bitmap anew on every call and frees it on return.
 */
#include "controls/SkinFace.h"

#include "controls/ControlMessages.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

int SkinButtonKind(DWORD dwStyle)
{
    // The check-box test comes first, so a style with bits 0, 1 and 3 all set, such as 0xB, yields
    // 2.
    if ((dwStyle & 3) == 3)
        return 2;
    if ((dwStyle & 9) == 9)
        return 4;
    return 0;
}

HCURSOR LoadHandCursor()
{
    HCURSOR hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_APP_HAND));
    // The copy gives the caller its own handle, which it destroys itself.
    return hCursor ? ::CopyCursor(hCursor) : nullptr;
}

void InvalidateParentArea(CWnd& wnd)
{
    CWnd* pParent = wnd.GetParent();
    if (!wnd.m_hWnd || !pParent)
        return;
    CRect rc;
    wnd.GetWindowRect(&rc);
    // The window's screen rectangle is converted to the parent's client coordinates before
    // invalidating.
    pParent->ScreenToClient(&rc);
    pParent->InvalidateRect(&rc, TRUE);
}

void FillButtonFace(CWnd& wnd, CDC& dc)
{
    CRect rc;
    wnd.GetClientRect(&rc);
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
}

void FitToSkin(CWnd& wnd, UINT nBitmapID)
{
    CBitmap bmp;
    BITMAP info{};
    if (!wnd.m_hWnd || nBitmapID == 0 || !bmp.LoadBitmap(nBitmapID) || !bmp.GetBitmap(&info))
        return;
    CRect rc;
    wnd.GetClientRect(&rc);
    // The window is resized only on a mismatch, so a window already at the bitmap's size is never
    // moved or repainted here.
    if (rc.Width() != info.bmWidth || rc.Height() != info.bmHeight)
        wnd.SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL DrawSkinFace(CWnd& wnd, CDC& dc, UINT nBitmapID)
{
    CBitmap bmp;
    BITMAP info{};
    if (nBitmapID == 0 || !bmp.LoadBitmap(nBitmapID) || !bmp.GetBitmap(&info)) {
        FillButtonFace(wnd, dc);
        return FALSE;
    }
    CRect rc;
    wnd.GetClientRect(&rc);
    if (rc.Width() != info.bmWidth || rc.Height() != info.bmHeight) {
        // The resize asks for a repaint at the new size.
        wnd.SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The rectangle is re-read, because the stretch below covers whatever size the window
        // really has after the resize.
        wnd.GetClientRect(&rc);
    }
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* pOld = memDC.SelectObject(&bmp);
    // COLORONCOLOR drops rows and columns instead of blending them when the bitmap is scaled; the
    // DC's mode is restored afterwards.
    int nOldMode = dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(0, 0, rc.Width(), rc.Height(), &memDC, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    dc.SetStretchBltMode(nOldMode);
    memDC.SelectObject(pOld);
    return TRUE;
}

CFont* MakeFontOrDefault(CFont& font, int nHeight, int nWeight, BYTE bUnderline, BYTE nPitchAndFamily,
                         LPCTSTR lpszFace)
{
    // Any earlier font in the same CFont is deleted first, so a repeated call reuses the object.
    font.DeleteObject();
    if (font.CreateFont(nHeight, 0, 0, 0, nWeight, FALSE, bUnderline, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, nPitchAndFamily, lpszFace))
        return &font;
    // The stock font is not owned by the caller and must not be deleted.
    return static_cast<CFont*>(CGdiObject::FromHandle(::GetStockObject(DEFAULT_GUI_FONT)));
}
