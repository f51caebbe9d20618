// Printing over Qt Print Support: the print dialog on a QPrinter, printer
// DCs whose painter is the printer's, and their documents and pages.

#include "platform/gui/Print.h"

#include "platform/gui/DcImpl.h"
#include "platform/gui/WndImpl.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The chooser is built on first use. An empty chooser makes DoModal show Qt's dialog.
PrintDialogChooser& printChooser()
{
    static PrintDialogChooser chooser;
    return chooser;
}

DcData* printerData(HDC hDC)
{
    // Only a printer-kind DC that has a device passes. Any other handle gives null, so every
    // document call below returns SP_ERROR for it.
    DcData* dc = AfxDcData(hDC);
    return dc && dc->kind == DcData::Printer && dc->device ? dc : nullptr;
}

QPrinter* printerOf(DcData* dc)
{
    // A device that is not a QPrinter yields null here, and the callers treat that as no printer.
    return dc ? dynamic_cast<QPrinter*>(dc->device) : nullptr;
}

// Qt's dialog with the choices the flags allow; what the user chose goes
// back into the flags and the page range.
INT_PTR runQtPrintDialog(CPrintDialog& dlg, QPrinter& printer, CWnd* pParentWnd)
{
    // The dialog is parented to the Qt widget of pParentWnd's window. It has no parent when there
    // is no window or the window has no data.
    WindowData* wd = pParentWnd ? AfxWindowData(pParentWnd->GetSafeHwnd()) : nullptr;
    QPrintDialog qdlg(&printer, wd ? wd->Widget() : nullptr);
    // The page size is always offered. Page range, selection and print-to-file are each offered
    // unless their PD_NO or PD_HIDE flag is set.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (!(dlg.m_pd.Flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (!(dlg.m_pd.Flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    if (!(dlg.m_pd.Flags & PD_HIDEPRINTTOFILE))
        options |= QAbstractPrintDialog::PrintToFile;
    qdlg.setOptions(options);
    // Min and max both zero leaves Qt's own page limits in place.
    if (dlg.m_pd.nMinPage || dlg.m_pd.nMaxPage)
        qdlg.setMinMax(dlg.m_pd.nMinPage, dlg.m_pd.nMaxPage);
    if (qdlg.exec() != QDialog::Accepted)
        return IDCANCEL;
    // All three choice flags are cleared first, so a choice from an earlier run does not outlive
    // this one.
    dlg.m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
    if (printer.printRange() == QPrinter::PageRange) {
        dlg.m_pd.Flags |= PD_PAGENUMS;
        dlg.m_pd.nFromPage = static_cast<WORD>(printer.fromPage());
        dlg.m_pd.nToPage = static_cast<WORD>(printer.toPage());
    }
    // Printing to a file counts as a choice only when the dialog offered it.
    if (!printer.outputFileName().isEmpty() && !(dlg.m_pd.Flags & PD_HIDEPRINTTOFILE))
        dlg.m_pd.Flags |= PD_PRINTTOFILE;
    return IDOK;
}

} // namespace

PrintDialogChooser AfxSetPrintDialogChooser(PrintDialogChooser chooser)
{
    // The current chooser is moved out before the new one is stored, so the caller can restore it
    // later by passing it back.
    PrintDialogChooser old = std::move(printChooser());
    printChooser() = std::move(chooser);
    return old;
}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_bPrintSetupOnly(bPrintSetupOnly), m_pParentWnd(pParentWnd)
{
    // PD_RETURNDC is always added, whatever the caller passed.
    m_pd.Flags = dwFlags | PD_RETURNDC;
}

CPrintDialog::~CPrintDialog()
{
    // Frees only a DC still held in m_pd.hDC.
    DeletePrinterDC();
}

QPrinter& CPrintDialog::Printer()
{
    // The printer is created once and then kept, so its settings carry over from one DoModal to
    // the next. A GUI application is ensured before the QPrinter is built.
    if (!m_pPrinter) {
        AfxEnsureGuiApplication();
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_pPrinter->setPageSize(QPageSize(QPageSize::A4));
    }
    return *m_pPrinter;
}

void CPrintDialog::DeletePrinterDC()
{
    if (m_pd.hDC) {
        AfxDeleteDcHandle(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
}

INT_PTR CPrintDialog::DoModal()
{
    // Any DC from an earlier run is deleted first, so the dialog holds at most one DC at a time.
    DeletePrinterDC();
    QPrinter& printer = Printer();
    INT_PTR nResult =
        printChooser() ? printChooser()(*this, printer) : runQtPrintDialog(*this, printer, m_pParentWnd);
    // Cancelling, or running as setup only, leaves no DC.
    if (nResult != IDOK || m_bPrintSetupOnly)
        return nResult;
    auto dc = std::make_unique<DcData>();
    dc->kind = DcData::Printer;
    // The DC points at the printer that this dialog owns in m_pPrinter.
    dc->device = &printer;
    m_pd.hDC = AfxCreateDcHandle(std::move(dc));
    return IDOK;
}

// PD_NOPAGENUMS is left out here, so the print dialog does offer a page range.
CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    // 0xFFFF is the largest page number a WORD field can hold.
    SetMinPage(1);
    SetMaxPage(0xFFFF);
}

CPrintInfo::~CPrintInfo()
{
    delete m_pPD;
}

int CDC::StartDoc(LPDOCINFO lpDocInfo)
{
    DcData* dc = printerData(m_hDC);
    QPrinter* printer = printerOf(dc);
    // nDocPages is -1 between documents and 0 or more while one is open, so a second StartDoc
    // without EndDoc fails.
    if (!printer || dc->nDocPages >= 0)
        return SP_ERROR;
    if (lpDocInfo && lpDocInfo->lpszDocName)
        printer->setDocName(QString::fromUtf8(lpDocInfo->lpszDocName));
    // An output name switches the printer to PDF output written to that file.
    if (lpDocInfo && lpDocInfo->lpszOutput) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromUtf8(lpDocInfo->lpszOutput));
    }
    // Painting must start before any page exists; if it fails, nDocPages is not set and no
    // document counts as open.
    if (!dc->Painter())
        return SP_ERROR;
    dc->nDocPages = 0;
    return 1;
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO di;
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}

int CDC::StartPage()
{
    DcData* dc = printerData(m_hDC);
    QPrinter* printer = printerOf(dc);
    if (!printer || dc->nDocPages < 0)
        return SP_ERROR;
    // The painter's first page is there already; each later one is new.
    if (dc->nDocPages > 0 && !printer->newPage())
        return SP_ERROR;
    // Example: on the third StartPage nDocPages is 2, so newPage is called and the count becomes
    // 3.
    ++dc->nDocPages;
    return 1;
}

int CDC::EndPage()
{
    DcData* dc = printerData(m_hDC);
    // EndPage does no work of its own; it only reports whether a page has been started.
    return dc && dc->nDocPages > 0 ? 1 : SP_ERROR;
}

int CDC::EndDoc()
{
    DcData* dc = printerData(m_hDC);
    if (!dc || dc->nDocPages < 0)
        return SP_ERROR;
    // Ending the painter finishes the job. Setting -1 then lets StartDoc open the next document.
    dc->EndPainting();
    dc->nDocPages = -1;
    return 1;
}

int CDC::AbortDoc()
{
    DcData* dc = printerData(m_hDC);
    QPrinter* printer = printerOf(dc);
    if (!printer || dc->nDocPages < 0)
        return SP_ERROR;
    // The abort comes before painting ends, so the engine is stopped rather than finished.
    const bool bStopped = printer->abort();
    dc->EndPainting();
    dc->nDocPages = -1;
    // A PDF engine cannot stop: it has written what it had, which goes.
    if (!bStopped && printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        QFile::remove(printer->outputFileName());
    return 1;
}

int CDC::SetAbortProc(ABORTPROC lpfn)
{
    DcData* dc = printerData(m_hDC);
    if (!dc)
        return SP_ERROR;
    // The procedure is only stored here; nothing in this code calls it.
    dc->abortProc = lpfn;
    return 1;
}
