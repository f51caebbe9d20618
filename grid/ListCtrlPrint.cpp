/*
 * Prints a list control's rows as a ruled table through the CPrinterJob hooks, which must run in
 * order. OnPreparePrinting copies each header column's width, alignment and title, and rejects a
 * list with no items, no columns or no total width. OnBeginPrinting creates the three fonts and
 * measures a sample character in each. It also turns the widths into cumulative edges stretched to
 * the printable width, and lays out header, headings and footer without drawing to find rows per
 * page and the page count. OnPrint then draws one page (header, headings, that page's slice of
 * rows, footer), each helper moving a shared rectangle past what it used.
 */
#include "grid/ListCtrlPrint.h"

#include "platform/gui/ListView.h"

#include <algorithm>

CListCtrlPrint::CListCtrlPrint()
    : m_rcMargins(10, 10, 10, 10), m_strHeaderFace("Arial"), m_strFooterFace("Times New Roman"), m_strRowFace("Arial")
{
}

CListCtrlPrint::~CListCtrlPrint() = default;

BOOL CListCtrlPrint::OnPreparePrinting(CPrintInfo* pInfo, BOOL bPrintPreview)
{
    pInfo->SetMinPage(1);
    if (!m_pList || m_pList->GetItemCount() <= 0)
        return FALSE;
    CHeaderCtrl* pHeader = m_pList->GetHeaderCtrl();
    if (!pHeader)
        return FALSE;
    m_nCols = pHeader->GetItemCount();
    m_nRows = m_pList->GetItemCount();
    // Starts as one zero so that, after OnBeginPrinting's running sum, entries col and col + 1 are
    // a column's left and right edges; until then the later entries are raw widths.
    m_colEdges.assign(1, 0);
    m_colFormats.clear();
    m_colTitles.clear();
    for (int col = 0; col < m_nCols; ++col) {
        char szTitle[129] = {};
        HDITEM item;
        item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
        item.pszText = szTitle;
        // One below the buffer size, so a title that fills the buffer still ends in the zeroed
        // last byte.
        item.cchTextMax = sizeof(szTitle) - 1;
        pHeader->GetItem(col, &item);
        m_colEdges.push_back(item.cxy);
        m_colFormats.push_back(item.fmt);
        m_colTitles.emplace_back(szTitle);
    }
    // Columns without any width would be stretched by a division by zero.
    int nTotalWidth = 0;
    for (int width : m_colEdges)
        nTotalWidth += width;
    if (m_nCols == 0 || nTotalWidth <= 0)
        return FALSE;
    return CPrinterJob::OnPreparePrinting(pInfo, bPrintPreview);
}

CRect CListCtrlPrint::PrintableRect(CDC* pDC, const CRect& rcDraw) const
{
    // Margins are millimetres; times 100 gives HIMETRIC units (hundredths of a millimetre), e.g.
    // 10 mm becomes 1000 before the DC maps it to device units.
    CSize topLeft(m_rcMargins.left * 100, m_rcMargins.top * 100);
    CSize bottomRight(m_rcMargins.right * 100, m_rcMargins.bottom * 100);
    pDC->HIMETRICtoDP(&topLeft);
    pDC->HIMETRICtoDP(&bottomRight);
    return CRect(rcDraw.left + topLeft.cx, rcDraw.top + topLeft.cy, rcDraw.right - bottomRight.cx,
                 rcDraw.bottom - bottomRight.cy);
}

void CListCtrlPrint::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // Deleting first lets the same object begin another job, since a CFont that already holds a
    // font cannot create a second one.
    m_fontRow.DeleteObject();
    m_fontHeader.DeleteObject();
    m_fontFooter.DeleteObject();
    // CreatePointFont takes tenths of a point, so the default 8-point row font is asked for as 80.
    m_fontRow.CreatePointFont(m_nRowPoints * 10, m_strRowFace, pDC);
    m_fontHeader.CreatePointFont(m_nHeaderPoints * 10, m_strHeaderFace, pDC);
    m_fontFooter.CreatePointFont(m_nFooterPoints * 10, m_strFooterFace, pDC);

    CFont* pOldFont = pDC->SelectObject(&m_fontRow);
    m_sizeRowChar = pDC->GetTextExtent("X");
    // The extent of X gives row height and cell padding; four more units give the text room above
    // and below.
    m_sizeRowChar.cy += 4;
    pDC->SelectObject(&m_fontHeader);
    m_sizeHeaderChar = pDC->GetTextExtent("X");
    m_sizeHeaderChar.cy += 4;
    pDC->SelectObject(&m_fontFooter);
    m_sizeFooterChar = pDC->GetTextExtent("X");
    pDC->SelectObject(pOldFont);

    // Running sum: widths 0, 100, 50, 150 become edges 0, 100, 150, 300.
    for (size_t i = 1; i < m_colEdges.size(); ++i)
        m_colEdges[i] += m_colEdges[i - 1];
    CRect rc = PrintableRect(pDC, pInfo->m_rectDraw);
    // Stretch to the printable width: with 3000 units across, scale is 10 and the edges become 0,
    // 1000, 1500, 3000. OnPreparePrinting has already refused a zero total width.
    const double scale = static_cast<double>(rc.Width()) / m_colEdges.back();
    for (int& edge : m_colEdges)
        edge = static_cast<int>(edge * scale);

    // Measure only: headings and header push rc.top down and the footer pulls rc.bottom up,
    // leaving the height rows may use. The header is measured as page 0 of 0.
    PrintColumnHeadings(pDC, rc, FALSE);
    PrintPageHeader(pDC, rc, 0, 0, FALSE);
    const int nBottom = rc.bottom;
    PrintPageFooter(pDC, rc, FALSE);
    // Footer height plus two units; OnPrint places the footer up from the bottom by this much.
    m_nFooterHeight = nBottom - rc.bottom + 2;

    // A page holds at least one row, however small the paper.
    m_nRowsPerPage = std::max(1, rc.Height() / (m_sizeRowChar.cy + 1) - 1);
    // Each row takes cy + 1 units (one for its rule) and one row is held back. E.g. 2000 units
    // left with cy 24 gives 2000 / 25 - 1 = 79 rows, and 100 rows then make 100 / 79 + 1 = 2
    // pages.
    pInfo->SetMaxPage(static_cast<UINT>(m_nRows / m_nRowsPerPage + 1));
}

void CListCtrlPrint::OnEndPrinting(CDC*, CPrintInfo*) {}

// Maps the header's justification to DrawText alignment; anything neither centred nor
// right-aligned prints left.
UINT CListCtrlPrint::CellFormat(int nCol) const
{
    switch (m_colFormats[static_cast<size_t>(nCol)] & HDF_JUSTIFYMASK) {
    case HDF_CENTER: return DT_CENTER;
    case HDF_RIGHT: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

void CListCtrlPrint::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Recomputed per page because DoPrint resets m_rectDraw before every OnPrint.
    const CRect rcPrintable = PrintableRect(pDC, pInfo->m_rectDraw);
    CRect rc = rcPrintable;
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    PrintPageHeader(pDC, rc, pInfo->m_nCurPage, pInfo->GetMaxPage(), TRUE);
    PrintColumnHeadings(pDC, rc, TRUE);

    CFont* pOldFont = pDC->SelectObject(&m_fontRow);
    const int nRowHeight = m_sizeRowChar.cy;
    const int nPad = m_sizeRowChar.cx / 2;
    // Pages number from 1, so page 2 at 79 rows per page starts at row 79.
    const int nFirst = (static_cast<int>(pInfo->m_nCurPage) - 1) * m_nRowsPerPage;
    for (int row = nFirst; row < nFirst + m_nRowsPerPage; ++row) {
        CRect cell;
        for (int col = 0; col < m_nCols; ++col) {
            cell.SetRect(rc.left + m_colEdges[static_cast<size_t>(col)], rc.top,
                         rc.left + m_colEdges[static_cast<size_t>(col) + 1], rc.top + nRowHeight);
            if (row < m_nRows) {
                CRect text(cell.left + nPad, cell.top, cell.right - nPad, cell.bottom);
                pDC->DrawText(m_pList->GetItemText(row, col), &text,
                              DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | CellFormat(col));
            }
            // Each cell draws only its left and top rules. The row's right edge and the table's
            // bottom edge are added after the loops, so shared edges are drawn once.
            pDC->MoveTo(cell.left, cell.bottom);
            pDC->LineTo(cell.left, cell.top);
            pDC->LineTo(cell.right, cell.top);
        }
        pDC->MoveTo(cell.right, cell.top);
        pDC->LineTo(cell.right, cell.bottom);
        // Advance by the row plus one unit for its rule, the same pitch OnBeginPrinting used to
        // count rows.
        rc.top += nRowHeight + 1;
    }
    // rc.top is now one unit below the last row's bottom, hence the -1.
    pDC->MoveTo(rc.left, rc.top - 1);
    pDC->LineTo(rc.left + m_colEdges.back(), rc.top - 1);

    // The footer sits at the bottom of the printable area by the measured height, however many
    // rows have text.
    CRect rcFooter(rcPrintable.left, rcPrintable.bottom - m_nFooterHeight, rcPrintable.right, rcPrintable.bottom);
    PrintPageFooter(pDC, rcFooter, TRUE);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldBkMode);
}

void CListCtrlPrint::PrintPageHeader(CDC* pDC, CRect& rc, UINT nPage, UINT nPageCount, BOOL bDraw)
{
    CFont* pOldFont = pDC->SelectObject(&m_fontHeader);
    int nHeight = 0;
    int nPageWidth = 0;
    if (!m_strPageFormat.IsEmpty()) {
        CString strPage;
        strPage.Format(m_strPageFormat, nPage, nPageCount);
        CRect box(rc);
        // DT_CALCRECT only sizes box, keeping its left edge; the offset then moves it flush with
        // rc.right.
        pDC->DrawText(strPage, &box, DT_CALCRECT | DT_WORDBREAK | DT_RIGHT | DT_NOPREFIX);
        box.OffsetRect(rc.right - box.right, 0);
        if (bDraw)
            pDC->DrawText(strPage, &box, DT_WORDBREAK | DT_RIGHT | DT_NOPREFIX);
        nPageWidth = box.Width();
        nHeight = box.Height();
    }
    if (!m_strHeader.IsEmpty()) {
        // The header text wraps within the width left of the page text, and rc.top moves by the
        // taller of the two.
        CRect box(rc.left, rc.top, rc.right - nPageWidth, rc.bottom);
        pDC->DrawText(m_strHeader, &box, DT_CALCRECT | DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
        if (bDraw)
            pDC->DrawText(m_strHeader, &box, DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
        nHeight = std::max(nHeight, box.Height());
    }
    rc.top += nHeight;
    pDC->SelectObject(pOldFont);
}

void CListCtrlPrint::PrintPageFooter(CDC* pDC, CRect& rc, BOOL bDraw)
{
    // An empty footer leaves rc alone, so OnBeginPrinting records a footer height of 2.
    if (m_strFooter.IsEmpty())
        return;
    CFont* pOldFont = pDC->SelectObject(&m_fontFooter);
    CRect box(rc);
    pDC->DrawText(m_strFooter, &box, DT_CALCRECT | DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
    if (bDraw)
        pDC->DrawText(m_strFooter, &box, DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
    rc.bottom -= box.Height();
    pDC->SelectObject(pOldFont);
}

void CListCtrlPrint::PrintColumnHeadings(CDC* pDC, CRect& rc, BOOL bDraw)
{
    const int nRowHeight = m_sizeRowChar.cy;
    if (bDraw) {
        CFont* pOldFont = pDC->SelectObject(&m_fontRow);
        const int nPad = m_sizeRowChar.cx / 2;
        // Rectangles are one unit wider and taller because Rectangle leaves out its right and
        // bottom edges, so neighbouring cells share borders.
        pDC->Rectangle(rc.left, rc.top, rc.left + m_colEdges.back() + 1, rc.top + nRowHeight + 1);
        for (int col = 0; col < m_nCols; ++col) {
            CRect cell(rc.left + m_colEdges[static_cast<size_t>(col)], rc.top,
                       rc.left + m_colEdges[static_cast<size_t>(col) + 1] + 1, rc.top + nRowHeight + 1);
            pDC->Rectangle(&cell);
            CRect text(cell.left + nPad, cell.top, cell.right - nPad, cell.bottom);
            pDC->DrawText(m_colTitles[static_cast<size_t>(col)], &text,
                          DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | CellFormat(col));
        }
        pDC->SelectObject(pOldFont);
    }
    // rc.top moves by the row height only, so the first data row's top rule lies on the headings'
    // bottom border.
    rc.top += nRowHeight;
}
