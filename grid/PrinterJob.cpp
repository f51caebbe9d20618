/*
 * Runs a print job outside any document view. DoPrint calls OnPreparePrinting, which shows the
 * print dialog unless previewing, then asks for an output file when printing to a file. It
 * attaches the chosen printer DC, calls OnBeginPrinting, and opens the document. Each page of the
 * clamped range is printed between StartPage and EndPage through OnPrepareDC and OnPrint, and the
 * job ends with EndDoc or AbortDoc, then OnEndPrinting. The hooks here do nothing.
 */
#include "grid/PrinterJob.h"

#include "platform/gui/App.h"
#include "platform/gui/ShellServices.h"

BYTE g_bPrintAbort = FALSE;

CPrinterJob::CPrinterJob() : m_strTitle("senza nome") {}

CPrinterJob::~CPrinterJob() = default;

void CPrinterJob::OnPrint(CDC*, CPrintInfo*) {}
void CPrinterJob::OnEndPrinting(CDC*, CPrintInfo*) {}
void CPrinterJob::OnBeginPrinting(CDC*, CPrintInfo*) {}

BOOL CPrinterJob::OnPreparePrinting(CPrintInfo* pInfo, BOOL bPrintPreview)
{
    if (bPrintPreview)
        return TRUE;
    return DoPreparePrinting(pInfo);
}

BOOL CPrinterJob::DoPreparePrinting(CPrintInfo* pInfo)
{
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    // Keeps the range from being inverted before it seeds the dialog's From and To fields.
    if (pInfo->GetMinPage() > pInfo->GetMaxPage())
        pInfo->SetMaxPage(pInfo->GetMinPage());
    pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    CWinApp* pApp = AfxGetApp();
    const INT_PTR nResult = pApp ? pApp->DoPrintDialog(pInfo->m_pPD) : pInfo->m_pPD->DoModal();
    // Success needs OK and a printer DC, which DoPrint then attaches.
    return nResult == IDOK && pd.hDC != nullptr;
}

void CPrinterJob::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a page count only the first page prints.
    pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CPrinterJob::AbortProc(HDC, int)
{
    return !g_bPrintAbort;
}

namespace {

CRect drawingRect(CDC& dc)
{
    // The device's printable area in pixels, converted to the DC's logical units.
    CRect rect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&rect);
    return rect;
}

} // namespace

void CPrinterJob::DoPrint()
{
    CPrintInfo printInfo;
    if (!OnPreparePrinting(&printInfo))
        return;

    CString strOutput;
    if (printInfo.m_pPD->PrintToFile()) {
        CFileDialog dlg(FALSE, "pdf", "Output.pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||");
        dlg.m_ofn.lpstrTitle = "Print to File";
        if (dlg.DoModal() != IDOK)
            return;
        strOutput = dlg.GetPathName();
    }
    DOCINFO docInfo;
    docInfo.lpszDocName = m_strTitle;
    docInfo.lpszOutput = strOutput.IsEmpty() ? nullptr : strOutput.GetString();

    CDC dcPrint;
    // Attached here and detached at every exit, so the CDC destructor never deletes the dialog's
    // printer DC.
    dcPrint.Attach(printInfo.m_pPD->GetPrinterDC());
    printInfo.m_rectDraw = drawingRect(dcPrint);
    // Runs before StartDoc with m_rectDraw already set, so layout measurements can use the page
    // size.
    OnBeginPrinting(&dcPrint, &printInfo);
    dcPrint.SetAbortProc(AbortProc);
    if (dcPrint.StartDoc(&docInfo) == SP_ERROR) {
        OnEndPrinting(&dcPrint, &printInfo);
        dcPrint.Detach();
        return;
    }

    auto clamp = [&printInfo](UINT nPage) {
        return std::min(std::max(nPage, printInfo.GetMinPage()), printInfo.GetMaxPage());
    };
    const UINT nStartPage = clamp(printInfo.GetFromPage());
    UINT nEndPage = clamp(printInfo.GetToPage());
    // A To page below the From page prints backwards with a step of -1.
    const UINT nStep = nEndPage >= nStartPage ? 1u : static_cast<UINT>(-1);
    // The end is one step past the last page: 2 to 5 ends at 6, and 5 to 2 ends at 1.
    nEndPage = nEndPage == 0xFFFF ? 0xFFFF : nEndPage + nStep;

    BOOL bError = FALSE;
    for (printInfo.m_nCurPage = nStartPage; printInfo.m_nCurPage != nEndPage; printInfo.m_nCurPage += nStep) {
        OnPrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        printInfo.m_rectDraw = drawingRect(dcPrint);
        if (dcPrint.StartPage() < 0) {
            bError = TRUE;
            break;
        }
        OnPrepareDC(&dcPrint, &printInfo);
        // Saved and restored around OnPrint so each page starts from the same DC state.
        const int nSaved = dcPrint.SaveDC();
        OnPrint(&dcPrint, &printInfo);
        // Calling AbortProc after each page lets g_bPrintAbort end the job between pages.
        if (dcPrint.EndPage() < 0 || !AbortProc(dcPrint.m_hDC, 0))
            bError = TRUE;
        dcPrint.RestoreDC(nSaved);
        if (bError)
            break;
    }

    if (bError)
        dcPrint.AbortDoc();
    else
        dcPrint.EndDoc();
    OnEndPrinting(&dcPrint, &printInfo);
    dcPrint.Detach();
}
