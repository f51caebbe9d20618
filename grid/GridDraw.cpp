// One cell painted: headers raised (sunken for the focus cell's row and
// column), normal cells in their focus, selection and drop looks.

#include "grid/GridCtrl.h"

#include "platform/gui/ImageList.h"
#include "platform/gui/SysInfo.h"

namespace {

// The cell's image at the rectangle's corner; the text starts after it.
void drawImage(CDC* pDC, CImageList* pImageList, int iImage, CRect& rect, int nMargin)
{
    // The image info starts zeroed. Nothing is drawn and the rectangle is left alone when there is
    // no list, the index is negative, or the list has no such image. Otherwise the left edge moves
    // past the image: for a 16-pixel-wide image and a margin of 2, left grows by 16 + 1 + 2 = 19.
    IMAGEINFO info{};
    if (!pImageList || iImage < 0 || !pImageList->GetImageInfo(iImage, &info))
        return;
    pImageList->Draw(pDC, iImage, rect.TopLeft(), ILD_NORMAL);
    rect.left += info.rcImage.right - info.rcImage.left + 1 + nMargin;
}

} // namespace

// Returns FALSE, drawing nothing, while drawing is off or when the cell's item cannot be read.
// bEraseBk has no effect.
BOOL CGridCtrl::DrawFixedCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBk)
{
    (void)bEraseBk;
    if (!m_bAllowDraw)
        return FALSE;
    GridItem item;
    item.mask = GVIM_TEXT | GVIM_IMAGE | GVIM_BKCLR | GVIM_FGCLR | GVIM_FORMAT;
    item.row = nRow;
    item.col = nCol;
    if (!GetItem(&item))
        return FALSE;

    // A printer page gets no fill, so headers print on the bare paper. A cell colour of
    // CLR_DEFAULT falls back to the grid's fixed colours.
    if (!pDC->IsPrinting())
        pDC->FillSolidRect(&rect, item.crBkClr == CLR_DEFAULT ? GetFixedBkColor() : item.crBkClr);
    // Set before the state is saved, so it stays set after the call.
    pDC->SetTextColor(item.crFgClr == CLR_DEFAULT ? GetFixedTextColor() : item.crFgClr);

    // RestoreDC at the end undoes the font, pens and background mode. It also deselects the local
    // font before that font is destroyed at scope exit.
    const int nSavedDC = pDC->SaveDC();
    CFont font;
    font.CreateFontIndirect(GetItemFont(nRow, nCol));
    pDC->SelectObject(&font);

    const CCellID focusCell = GetFocusCell();
    // The raised look is used unless a valid focus cell shares this header's row or column. With
    // focus at (3,2), header (0,2) shares column 2 and is drawn sunken, while header (0,4) stays
    // raised.
    if (!IsValid(focusCell) || (focusCell.row != nRow && focusCell.col != nCol)) {
        CPen lightPen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen darkPen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
        CPen* pOldPen = pDC->SelectObject(&lightPen);
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->SelectObject(&darkPen);
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->SelectObject(pOldPen);
        rect.DeflateRect(1, 1);
    } else {
        // Widening by one lets the sunken edge cover the right and bottom pixels, which the raised
        // lines reach only by their end points.
        rect.right++;
        rect.bottom++;
        pDC->DrawEdge(&rect, BDR_SUNKENINNER, BF_RECT);
        rect.DeflateRect(1, 1);
    }

    pDC->SetBkMode(TRANSPARENT);
    // The margin pads only left and right; the vertical placement is left to the format flags.
    rect.DeflateRect(m_nMargin, 0);
    drawImage(pDC, m_pImageList, item.iImage, rect, m_nMargin);
    pDC->DrawText(item.strText, &rect, item.nFormat);

    pDC->RestoreDC(nSavedDC);
    return TRUE;
}

// The looks are checked in this order: focus, then selection, then plain. On a printer there is no
// fill and no frame, so only the text and image appear, in the cell's own or default colours.
BOOL CGridCtrl::DrawCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBk)
{
    (void)bEraseBk;
    if (!m_bAllowDraw)
        return FALSE;
    GridItem item;
    item.mask = GVIM_TEXT | GVIM_IMAGE | GVIM_STATE | GVIM_BKCLR | GVIM_FGCLR | GVIM_FORMAT;
    item.row = nRow;
    item.col = nCol;
    if (!GetItem(&item))
        return FALSE;

    const COLORREF textBkClr = item.crBkClr == CLR_DEFAULT ? GetTextBkColor() : item.crBkClr;
    const COLORREF textClr = item.crFgClr == CLR_DEFAULT ? GetTextColor() : item.crFgClr;

    const int nSavedDC = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);

    // Fills cover the cell's grid-line pixels too.
    const CRect fillRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    const bool bPrinting = pDC->IsPrinting() != FALSE;
    // The focus cell keeps its normal colours rather than the highlight, even when it is also
    // selected. Its black frame is drawn over the fill, and the text area shrinks by one pixel
    // inside that frame.
    if ((item.state & GVIS_FOCUSED) && !bPrinting) {
        pDC->FillSolidRect(&fillRect, textBkClr);
        pDC->SelectStockObject(BLACK_PEN);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&rect);
        pDC->SetTextColor(textClr);
        rect.DeflateRect(1, 1);
    } else if ((item.state & GVIS_SELECTED) && !bPrinting) {
        pDC->FillSolidRect(&fillRect, ::GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        if (!bPrinting)
            pDC->FillSolidRect(&fillRect, textBkClr);
        pDC->SetTextColor(textClr);
    }

    // The drop frame goes on top of whichever look was chosen. For the focus cell, the rectangle
    // has already shrunk, so this frame sits one pixel inside the focus frame.
    if ((item.state & GVIS_DROPHILITED) && !bPrinting) {
        pDC->SelectStockObject(BLACK_PEN);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&rect);
    }

    CFont font;
    font.CreateFontIndirect(GetItemFont(nRow, nCol));
    pDC->SelectObject(&font);
    rect.DeflateRect(m_nMargin, 0);
    drawImage(pDC, m_pImageList, item.iImage, rect, m_nMargin);
    pDC->DrawText(item.strText, &rect, item.nFormat);

    pDC->RestoreDC(nSavedDC);
    return TRUE;
}

// Returns nullptr without a window, a DC, a valid focus cell or an image list; every path releases
// the DC. The hot spot is the cell's bottom-right corner.
CImageList* CGridCtrl::CreateDragImage(CPoint* pHotSpot)
{
    CDC* pDC = GetSafeHwnd() ? GetDC() : nullptr;
    if (!pDC)
        return nullptr;
    const CCellID cell = GetFocusCell();
    CRect rect;
    if (!GetCellRect(cell, &rect)) {
        ReleaseDC(pDC);
        return nullptr;
    }
    // The rectangle is moved to (0,0), so the cell paints at the bitmap's origin, whatever its
    // place in the grid.
    rect.OffsetRect(-rect.left, -rect.top);
    if (pHotSpot) {
        pHotSpot->x = rect.right;
        pHotSpot->y = rect.bottom;
    }

    auto* pList = new CImageList;
    if (!pList->Create(rect.Width(), rect.Height(), ILC_MASK, 1, 1)) {
        delete pList;
        ReleaseDC(pDC);
        return nullptr;
    }
    CDC memDC;
    CBitmap bitmap;
    memDC.CreateCompatibleDC(pDC);
    bitmap.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height());
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    memDC.SetWindowOrg(0, 0);
    DrawCell(&memDC, cell.row, cell.col, rect, TRUE);
    // The bitmap is selected back out of the memory DC before the list takes its copy.
    memDC.SelectObject(pOldBitmap);
    ReleaseDC(pDC);

    // Pixels in the grid's text background colour become the mask, so they show as transparent in
    // the drag image.
    pList->Add(&bitmap, GetTextBkColor());
    bitmap.DeleteObject();
    return pList;
}
