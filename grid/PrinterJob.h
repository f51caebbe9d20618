#pragma once
// One print job outside any document view: the print dialog, a file name
// when printing to a file, the document, the pages the dialog's range asks
// for (in either direction), each drawn by OnPrint, then the end of the
// document or its abort.

#include "platform/gui/Print.h"

// Read by the abort procedure; nothing sets it.
extern BYTE g_bPrintAbort;

class CPrinterJob {
public:
    CPrinterJob();
    virtual void DoPrint();
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo, BOOL bPrintPreview = FALSE);
    virtual ~CPrinterJob();

    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
    // Whether the job goes on. It pumps no messages, so the window being
    // printed cannot go away under the job.
    static BOOL AbortProc(HDC hDC, int nCode);

    CString m_strTitle;
};
