// Bitmap slider: its images, their masks and the off-screen painting.

#include "controls/BitmapSlider.h"

#include "controls/SkinFace.h"
#include "platform/core/Debug.h"

namespace {

// Marks the transparent colour as read from a pixel; its top byte is set, so it equals no RGB()
// colour.
constexpr COLORREF TRANSPARENT_AT_POINT = 0xFF000000;

CSize SizeOf(const CBitmap& bmp)
{
    BITMAP info{};
    // A missing or unreadable bitmap measures 0 by 0, which makes its masks and blits empty.
    if (!bmp.m_hObject || !bmp.GetBitmap(&info))
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

// A monochrome mask of the image, set where the image has the transparent
// colour; those pixels of the image turn black, so that ANDing the mask and
// then ORing the image leaves the background there.
void BuildMask(CBitmap& image, CBitmap& mask, COLORREF clrTransparent, int x, int y)
{
    CSize size = SizeOf(image);
    mask.DeleteObject();
    mask.CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    CDC imageDC, maskDC;
    imageDC.CreateCompatibleDC(nullptr);
    maskDC.CreateCompatibleDC(nullptr);
    CBitmap* pOldImage = imageDC.SelectObject(&image);
    CBitmap* pOldMask = maskDC.SelectObject(&mask);
    // The pixel is read before the image is changed below, so it still has its own colour.
    if (clrTransparent == TRANSPARENT_AT_POINT)
        clrTransparent = imageDC.GetPixel(x, y);
    // Copying colour to monochrome sets a mask bit wherever the source matches the source DC's
    // background colour, so transparent pixels become 1 and all others 0.
    imageDC.SetBkColor(clrTransparent);
    maskDC.BitBlt(0, 0, size.cx, size.cy, &imageDC, 0, 0, SRCCOPY);
    // Going back from monochrome to colour, 1 bits take the black background and 0 bits the white
    // text colour, so the AND blackens the image in place.
    imageDC.SetBkColor(RGB(0, 0, 0));
    imageDC.SetTextColor(RGB(255, 255, 255));
    imageDC.BitBlt(0, 0, size.cx, size.cy, &maskDC, 0, 0, SRCAND);
    maskDC.SelectObject(pOldMask);
    imageDC.SelectObject(pOldImage);
}

// Part of an image drawn through its mask (or copied when there is none).
void BlitPart(CDC& dc, int x, int y, int cx, int cy, CDC& imageDC, CBitmap& image, CBitmap* pMask, int xSrc,
              int ySrc)
{
    // Empty parts, such as the lit half of a channel with the thumb at pixel 0, draw nothing.
    if (cx <= 0 || cy <= 0)
        return;
    CBitmap* pOld = imageDC.SelectObject(pMask ? pMask : &image);
    if (pMask) {
        // A white background and black text turn the mask's 1 bits white and its 0 bits black. The
        // AND then keeps the destination where the image is transparent and clears it elsewhere.
        // The OR of the image, which is black in those places, fills the cleared pixels.
        COLORREF crOldBk = dc.SetBkColor(RGB(255, 255, 255));
        COLORREF crOldText = dc.SetTextColor(RGB(0, 0, 0));
        dc.BitBlt(x, y, cx, cy, &imageDC, xSrc, ySrc, SRCAND);
        dc.SetBkColor(crOldBk);
        dc.SetTextColor(crOldText);
        imageDC.SelectObject(&image);
        dc.BitBlt(x, y, cx, cy, &imageDC, xSrc, ySrc, SRCPAINT);
    } else {
        dc.BitBlt(x, y, cx, cy, &imageDC, xSrc, ySrc, SRCCOPY);
    }
    // The earlier bitmap goes back, since a bitmap can be selected into only one DC at a time.
    imageDC.SelectObject(pOld);
}

} // namespace

void CBitmapSlider::FreeChannel()
{
    m_bmpChannel.DeleteObject();
    m_bmpChannelMask.DeleteObject();
    m_bmpChannelActive.DeleteObject();
    m_bmpChannelActiveMask.DeleteObject();
    m_bChannelLoaded = FALSE;
}

void CBitmapSlider::FreeThumb()
{
    m_bmpThumb.DeleteObject();
    // The disabled thumb is kept, and the id resets to -1 so SetBitmapThumb reloads any id after a
    // free.
    m_bmpThumbActive.DeleteObject();
    m_bmpThumbMask.DeleteObject();
    m_bmpThumbSave.DeleteObject();
    m_nSavedThumbX = m_nSavedThumbY = -1;
    m_nThumbId = static_cast<UINT>(-1);
    m_bThumbLoaded = FALSE;
}

BOOL CBitmapSlider::SetBitmapChannel(UINT nChannelID, UINT nActiveID, BOOL bTransparent, COLORREF clrTransparent,
                                     int x, int y)
{
    // The channel is freed first, so a failed load leaves no channel and id 0 simply unloads.
    FreeChannel();
    if (nChannelID == 0)
        return TRUE;
    if (!m_bmpChannel.LoadBitmap(nChannelID))
        return FALSE;
    if (bTransparent)
        BuildMask(m_bmpChannel, m_bmpChannelMask, clrTransparent, x, y);
    if (nActiveID) {
        if (!m_bmpChannelActive.LoadBitmap(nActiveID)) {
            // A failed active image drops the normal one too, so the channel is loaded all or
            // nothing.
            FreeChannel();
            return FALSE;
        }
        // DrawChannel cuts both images at the same pixel, so they must be the same size; this is
        // checked in debug builds only.
        ASSERT(SizeOf(m_bmpChannelActive) == SizeOf(m_bmpChannel));
        if (bTransparent)
            BuildMask(m_bmpChannelActive, m_bmpChannelActiveMask, clrTransparent, x, y);
    }
    m_bHasActiveChannel = nActiveID != 0;
    CSize size = SizeOf(m_bmpChannel);
    m_nChannelCx = size.cx;
    m_nChannelCy = size.cy;
    if (m_hWnd) {
        // The window takes the channel's size, and m_rcClient, the area PaintSlider buffers, is
        // refreshed. Neither happens before the window exists.
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(&m_rcClient);
    }
    m_bMaskedChannel = bTransparent;
    m_bChannelLoaded = TRUE;
    InvalidateParentArea(*this);
    return TRUE;
}

BOOL CBitmapSlider::SetBitmapThumb(UINT nThumbID, UINT nActiveID, BOOL bTransparent, COLORREF clrTransparent,
                                   int x, int y)
{
    // For the same id nothing is reloaded, even when the transparency arguments differ.
    if (nThumbID == m_nThumbId)
        return TRUE;
    FreeThumb();
    if (nThumbID == 0)
        return TRUE;
    if (!m_bmpThumb.LoadBitmap(nThumbID))
        return FALSE;
    if (bTransparent)
        BuildMask(m_bmpThumb, m_bmpThumbMask, clrTransparent, x, y);
    if (nActiveID) {
        if (!m_bmpThumbActive.LoadBitmap(nActiveID)) {
            FreeThumb();
            return FALSE;
        }
        // Only its transparent pixels turned black: the normal thumb's mask
        // serves every thumb image.
        if (bTransparent) {
            // Only the blackening of the active image is wanted; the mask built in this local is
            // discarded when the block ends.
            CBitmap unused;
            BuildMask(m_bmpThumbActive, unused, clrTransparent, x, y);
        }
    }
    m_bHasActiveThumb = nActiveID != 0;
    CSize size = SizeOf(m_bmpThumb);
    m_nThumbCx = size.cx;
    m_nThumbCy = size.cy;
    // Without a channel image, the track length comes from the client rect, so positions still map
    // to pixels.
    if (!m_bChannelLoaded && m_hWnd) {
        GetClientRect(&m_rcClient);
        m_nChannelCx = m_rcClient.Width();
        m_nChannelCy = m_rcClient.Height();
    }
    m_bMaskedThumb = bTransparent;
    m_bThumbLoaded = TRUE;
    m_nThumbId = nThumbID;
    InvalidateParentArea(*this);
    return TRUE;
}

void CBitmapSlider::SetBitmapThumbDisabled(UINT nID)
{
    m_bmpThumbDisabled.DeleteObject();
    if (!m_bmpThumbDisabled.LoadBitmap(nID))
        return;
    // SetBitmapThumb frees and rebuilds m_bmpThumbMask, so this call must come after it for the
    // silhouette to remain the mask. On a failed load the old mask stays.
    BuildMask(m_bmpThumbDisabled, m_bmpThumbMask, TRANSPARENT_AT_POINT, 0, 0);
}

CPoint CBitmapSlider::ThumbPlace() const
{
    int nCentre = Track().PositionToPixel(m_nPos);
    // Returns the thumb's top-left corner: centred on the track pixel along the axis, and at the
    // left or top margin across it.
    if (m_bVertical)
        return CPoint(m_nMarginLeft, nCentre - m_nThumbCy / 2);
    return CPoint(nCentre - m_nThumbCx / 2, m_nMarginTop);
}

void CBitmapSlider::OnPaint()
{
    CPaintDC dc(this);
    PaintSlider(dc);
}

BOOL CBitmapSlider::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBitmapSlider::PaintSlider(CDC& dc)
{
    CMemDC mem(&dc, &m_rcClient, m_bMaskedChannel && m_bChannelLoaded);
    CDC& out = mem.GetDC();
    CDC imageDC;
    imageDC.CreateCompatibleDC(&dc);
    if (m_bChannelLoaded)
        DrawChannel(out, imageDC);
    // The patch saved under the last thumb is put back before the new one is captured; otherwise
    // the saved patch would hold the old thumb.
    if (m_nSavedThumbX != -1) {
        CBitmap* pOld = imageDC.SelectObject(&m_bmpThumbSave);
        out.BitBlt(m_nSavedThumbX, m_nSavedThumbY, m_nThumbCx, m_nThumbCy, &imageDC, 0, 0, SRCCOPY);
        imageDC.SelectObject(pOld);
        m_nSavedThumbX = m_nSavedThumbY = -1;
    }
    CPoint place = ThumbPlace();
    if (m_bThumbLoaded && m_bEnabled) {
        // The active image is used only if one was loaded, and only while dragging or showing
        // focus.
        bool bActive = m_bHasActiveThumb && (m_bDragging || m_bFocusLook);
        // A patch is saved only when the channel is masked or absent, because an opaque channel is
        // copied whole on every paint.
        if (m_bMaskedChannel || !m_bChannelLoaded) {
            // What lies under the thumb, to put back before the next frame.
            m_bmpThumbSave.DeleteObject();
            m_bmpThumbSave.CreateCompatibleBitmap(&out, m_nThumbCx, m_nThumbCy);
            CBitmap* pOld = imageDC.SelectObject(&m_bmpThumbSave);
            imageDC.BitBlt(0, 0, m_nThumbCx, m_nThumbCy, &out, place.x, place.y, SRCCOPY);
            imageDC.SelectObject(pOld);
            m_nSavedThumbX = place.x;
            m_nSavedThumbY = place.y;
        }
        DrawThumb(out, imageDC, bActive ? m_bmpThumbActive : m_bmpThumb, place);
    } else if (m_bmpThumbDisabled.m_hObject) {
        DrawThumb(out, imageDC, m_bmpThumbDisabled, place);
    }
}

void CBitmapSlider::DrawChannel(CDC& dc, CDC& imageDC)
{
    CBitmap* pMask = m_bMaskedChannel ? &m_bmpChannelMask : nullptr;
    if (!m_bHasActiveChannel || !m_bEnabled) {
        BlitPart(dc, 0, 0, m_nChannelCx, m_nChannelCy, imageDC, m_bmpChannel, pMask, 0, 0);
        return;
    }
    // Lit from the start of the channel to the thumb.
    CBitmap* pActiveMask = m_bMaskedChannel ? &m_bmpChannelActiveMask : nullptr;
    // Example: a vertical channel 120 high with the thumb centre at 60 takes rows 60 to 119 from
    // the normal image and rows 0 to 59 from the active one.
    int p = Track().PositionToPixel(m_nPos);
    if (m_bVertical) {
        BlitPart(dc, 0, p, m_nChannelCx, m_nChannelCy - p, imageDC, m_bmpChannel, pMask, 0, p);
        BlitPart(dc, 0, 0, m_nChannelCx, p, imageDC, m_bmpChannelActive, pActiveMask, 0, 0);
    } else {
        BlitPart(dc, p, 0, m_nChannelCx - p, m_nChannelCy, imageDC, m_bmpChannel, pMask, p, 0);
        BlitPart(dc, 0, 0, p, m_nChannelCy, imageDC, m_bmpChannelActive, pActiveMask, 0, 0);
    }
}

void CBitmapSlider::DrawThumb(CDC& dc, CDC& imageDC, CBitmap& image, CPoint place)
{
    // The normal thumb's mask serves whatever image is passed, which is why the active image is
    // only blackened and the disabled one rebuilds that mask.
    BlitPart(dc, place.x, place.y, m_nThumbCx, m_nThumbCy, imageDC, image, m_bMaskedThumb ? &m_bmpThumbMask : nullptr,
             0, 0);
}
