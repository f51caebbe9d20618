#pragma once
// A list control in report view printed as a ruled table: on every page a
// header (text left, page text right), the column titles in a framed row,
// the page's rows (the last page filled up with empty ruled rows) and a
// footer. Columns are stretched to the printable width; margins are in
// millimetres.

#include "grid/PrinterJob.h"

#include "platform/gui/Gdi.h"

#include <vector>

class CListCtrl;

class CListCtrlPrint : public CPrinterJob {
public:
    CListCtrlPrint();
    ~CListCtrlPrint() override;

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo, BOOL bPrintPreview = FALSE) override;

    // Drawn, or only measured; each moves rc's top (the footer its bottom)
    // past what it takes.
    void PrintPageHeader(CDC* pDC, CRect& rc, UINT nPage, UINT nPageCount, BOOL bDraw);
    void PrintPageFooter(CDC* pDC, CRect& rc, BOOL bDraw);
    void PrintColumnHeadings(CDC* pDC, CRect& rc, BOOL bDraw);

    CRect m_rcMargins;
    CFont m_fontRow;
    CFont m_fontHeader;
    CFont m_fontFooter;
    CSize m_sizeRowChar;
    CSize m_sizeHeaderChar;
    CSize m_sizeFooterChar;
    std::vector<int> m_colEdges;
    std::vector<int> m_colFormats;
    std::vector<CString> m_colTitles;
    int m_nRowsPerPage = 1;
    int m_nCols = 0;
    int m_nRows = 0;
    CListCtrl* m_pList = nullptr;
    CString m_strHeader;
    CString m_strFooter;
    CString m_strPageFormat;
    CString m_strHeaderFace;
    CString m_strFooterFace;
    CString m_strRowFace;
    int m_nHeaderPoints = 12;
    int m_nFooterPoints = 6;
    int m_nRowPoints = 8;
    int m_nFooterHeight = 0;

private:
    // The printable rectangle: the drawing rectangle less the margins.
    CRect PrintableRect(CDC* pDC, const CRect& rcDraw) const;
    UINT CellFormat(int nCol) const;
};
