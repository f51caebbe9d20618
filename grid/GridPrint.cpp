// The grid on paper: a logical page as wide as the grid's columns plus
// margins, scaled to the printable area; a header with the application's
// and the window's titles, the fixed rows as column headings on every page,
// as many rows as fit, and a footer with the page number and the time.

#include "grid/GridCtrl.h"

#include "platform/core/Time.h"
#include "platform/gui/Print.h"
#include "platform/gui/Resources.h"

namespace {

// In character widths and heights of the printing font.
constexpr int LEFT_MARGIN = 4;
constexpr int RIGHT_MARGIN = 4;
constexpr int HEADER_HEIGHT = 2;
constexpr int FOOTER_HEIGHT = 2;
constexpr int GAP = 1;

bool horizontalLines(int nGridLines)
{
    return nGridLines == 1 || nGridLines == 3;
}

bool verticalLines(int nGridLines)
{
    return nGridLines == 2 || nGridLines == 3;
}

// The lines around one printed cell; a line shared with the cell to the left
// or above overlaps it by a unit, except at the page's first row and column.
void drawPrintGridLines(CDC* pDC, int nGridLines, const CRect& rect, int row, int col, int nFirstRow)
{
    if (horizontalLines(nGridLines)) {
        const int nOverlap = col == 0 ? 0 : 1;
        pDC->MoveTo(rect.left - nOverlap, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
        if (row == 0) {
            pDC->MoveTo(rect.left - nOverlap, rect.top);
            pDC->LineTo(rect.right, rect.top);
        }
    }
    if (verticalLines(nGridLines)) {
        const int nOverlap = row == nFirstRow ? 0 : 1;
        pDC->MoveTo(rect.right, rect.top - nOverlap);
        pDC->LineTo(rect.right, rect.bottom);
        if (col == 0) {
            pDC->MoveTo(rect.left, rect.top - nOverlap);
            pDC->LineTo(rect.left, rect.bottom);
        }
    }
}

// Rows [nFirstRow, nEndRow) one under the other from y 0, all columns from
// x 0, each cell by drawCell with its grid lines; nLinesFirstRow is the
// first row the lines take for the page.
template <class DrawCell>
void printRows(CGridCtrl& grid, CDC* pDC, int nGridLines, int nFirstRow, int nEndRow, int nLinesFirstRow,
               const DrawCell& drawCell)
{
    CRect rect;
    rect.bottom = -1;
    for (int row = nFirstRow; row < nEndRow; ++row) {
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + grid.GetRowHeight(row) - 1;
        rect.right = -1;
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            rect.left = rect.right + 1;
            rect.right = rect.left + grid.GetColumnWidth(col) - 1;
            drawCell(row, col, rect);
            drawPrintGridLines(pDC, nGridLines, rect, row, col, nLinesFirstRow);
        }
    }
}

// The header and the footer print in a bold face of the printing font.
void createBoldFont(const CFont& font, CFont& bold)
{
    LOGFONT lf;
    font.GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
}

CString appTitle()
{
    CString str;
    AfxLoadString(AFX_IDS_APP_TITLE, str);
    return str;
}

} // namespace

void CGridCtrl::Print()
{
    // Nothing below the headings: no page, and no document started.
    if (GetRowCount() <= GetFixedRowCount())
        return;
    CPrintDialog printDlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                     PD_NOSELECTION);
    if (printDlg.DoModal() != IDOK)
        return;

    CDC dc;
    dc.Attach(printDlg.GetPrinterDC());
    const CString strTitle = appTitle();
    DOCINFO di;
    di.lpszDocName = strTitle;
    BOOL bPrintingOK = dc.StartDoc(&di) > 0;

    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    OnBeginPrinting(&dc, &info);
    for (UINT page = info.GetMinPage(); page <= info.GetMaxPage() && bPrintingOK; ++page) {
        dc.StartPage();
        info.m_nCurPage = page;
        OnPrint(&dc, &info);
        bPrintingOK = dc.EndPage() > 0;
    }
    OnEndPrinting(&dc, &info);
    if (bPrintingOK)
        dc.EndDoc();
    else
        dc.AbortDoc();
    dc.Detach();
}

// One past the last row of the page that starts at nFirstRow: rows while
// their heights add up to at most the page height, and at least one, so a
// row taller than the page still has a page of its own.
int CGridCtrl::PrintPageEnd(int nFirstRow) const
{
    int nTotal = 0;
    int row = nFirstRow;
    for (; row < GetRowCount(); ++row) {
        nTotal += GetRowHeight(row);
        if (nTotal > m_nPrintPageHeight && row > nFirstRow)
            break;
    }
    return row;
}

int CGridCtrl::CountPrintPages() const
{
    int nPages = 1;
    for (int row = PrintPageEnd(GetFixedRowCount()); row < GetRowCount(); row = PrintPageEnd(row))
        ++nPages;
    return nPages;
}

int CGridCtrl::FirstPrintRow(UINT nPage) const
{
    int row = GetFixedRowCount();
    for (UINT nPages = 1; nPages < nPage && row < GetRowCount(); ++nPages)
        row = PrintPageEnd(row);
    return row;
}

void CGridCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    ASSERT(pDC && pInfo);
    if (!pDC || !pInfo || GetRowCount() <= GetFixedRowCount())
        return;

    m_printerFont.DeleteObject();
    m_printerFont.CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                             CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Times New Roman");
    CFont* pOldFont = pDC->SelectObject(&m_printerFont);

    // The final Z is not measured.
    const CSize size = pDC->GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ", 52);
    m_sizePrintChar = CSize(size.cx / 52, size.cy);

    const int nMargins = (LEFT_MARGIN + RIGHT_MARGIN) * m_sizePrintChar.cx;
    m_sizePrintPaper = CSize(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    m_sizePrintPage.cx = static_cast<int>(GetVirtualWidth()) + nMargins;
    m_sizePrintPage.cy = MulDiv(m_sizePrintPage.cx, m_sizePrintPaper.cy, m_sizePrintPaper.cx);
    m_nPrintPageHeight = m_sizePrintPage.cy - GetFixedRowHeight() -
                         (HEADER_HEIGHT + FOOTER_HEIGHT + 2 * GAP) * m_sizePrintChar.cy;

    pInfo->SetMaxPage(static_cast<UINT>(CountPrintPages()));
    pInfo->m_nCurPage = 1;
    pDC->SelectObject(pOldFont);
}

void CGridCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pDC || !pInfo)
        return;
    CFont* pOldFont = pDC->SelectObject(&m_printerFont);
    const CSize ch = m_sizePrintChar;

    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(m_sizePrintPage);
    pDC->SetViewportExt(m_sizePrintPaper);
    pDC->SetWindowOrg(-LEFT_MARGIN * ch.cx, 0);

    pInfo->m_rectDraw.SetRect(0, 0, m_sizePrintPage.cx - (LEFT_MARGIN + RIGHT_MARGIN) * ch.cx, HEADER_HEIGHT * ch.cy);
    PrintHeader(pDC, pInfo);
    pDC->OffsetWindowOrg(0, -HEADER_HEIGHT * ch.cy);
    pDC->OffsetWindowOrg(0, -GAP * ch.cy);

    pInfo->m_rectDraw.bottom = GetFixedRowHeight();
    PrintColumnHeadings(pDC, pInfo);
    pDC->OffsetWindowOrg(0, -GetFixedRowHeight());

    const int nFirstRow = FirstPrintRow(pInfo->m_nCurPage);
    if (nFirstRow >= GetRowCount()) {
        pDC->SelectObject(pOldFont);
        return;
    }

    printRows(*this, pDC, m_nGridLines, nFirstRow, PrintPageEnd(nFirstRow), nFirstRow,
              [&](int nRow, int nCol, const CRect& rect) { DrawCell(pDC, nRow, nCol, rect); });

    pInfo->m_rectDraw.bottom = FOOTER_HEIGHT * ch.cy;
    pDC->SetWindowOrg(-LEFT_MARGIN * ch.cx, FOOTER_HEIGHT * ch.cy - m_sizePrintPage.cy);
    PrintFooter(pDC, pInfo);
    pDC->SetWindowOrg(0, 0);
    pDC->SelectObject(pOldFont);
}

void CGridCtrl::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_printerFont.DeleteObject();
}

void CGridCtrl::PrintColumnHeadings(CDC* pDC, CPrintInfo*)
{
    CFont* pOldFont = pDC->SelectObject(&m_printerFont);
    printRows(*this, pDC, m_nGridLines, 0, GetFixedRowCount(), 0,
              [&](int nRow, int nCol, const CRect& rect) { DrawFixedCell(pDC, nRow, nCol, rect); });
    pDC->SelectObject(pOldFont);
}

void CGridCtrl::PrintHeader(CDC* pDC, CPrintInfo* pInfo)
{
    CRect rc(pInfo->m_rectDraw);
    CFont boldFont;
    createBoldFont(m_printerFont, boldFont);
    CFont* pNormalFont = pDC->SelectObject(&boldFont);
    const int nPrevBkMode = pDC->SetBkMode(TRANSPARENT);

    const UINT nFormat = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
    pDC->DrawText(appTitle(), &rc, DT_RIGHT | nFormat);
    CString strTitle;
    for (CWnd* pParent = GetParent(); pParent; pParent = pParent->GetParent()) {
        pParent->GetWindowText(strTitle);
        if (!strTitle.IsEmpty())
            break;
    }
    pDC->DrawText(strTitle, &rc, DT_CENTER | nFormat);

    pDC->SetBkMode(nPrevBkMode);
    pDC->SelectObject(pNormalFont);
    boldFont.DeleteObject();

    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(rc.left, rc.bottom);
    pDC->LineTo(rc.right, rc.bottom);
}

void CGridCtrl::PrintFooter(CDC* pDC, CPrintInfo* pInfo)
{
    CRect rc(pInfo->m_rectDraw);
    pDC->MoveTo(rc.left, rc.top);
    pDC->LineTo(rc.right, rc.top);

    CFont boldFont;
    createBoldFont(m_printerFont, boldFont);
    CFont* pNormalFont = pDC->SelectObject(&boldFont);
    const int nPrevBkMode = pDC->SetBkMode(TRANSPARENT);

    rc.OffsetRect(0, m_sizePrintChar.cy / 2);
    const UINT nFormat = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_VCENTER;
    CString strPage;
    strPage.Format("Page %d of %d", pInfo->m_nCurPage, pInfo->GetMaxPage());
    pDC->DrawText(strPage, &rc, DT_LEFT | nFormat);
    pDC->DrawText(CTime::GetCurrentTime().Format("%c"), &rc, DT_RIGHT | nFormat);

    pDC->SetBkMode(nPrevBkMode);
    pDC->SelectObject(pNormalFont);
    boldFont.DeleteObject();
}
