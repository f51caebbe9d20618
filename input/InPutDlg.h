#pragma once
// The input page (dialog 382). The main view holds one that is never
// created as a window; its controls come with the input pages.

#include "platform/gui/Dialog.h"

class CKTV_Data;

constexpr UINT IDD_INPUT_PAGE = 382;

class CInPutDlg : public CDialog {
    DECLARE_DYNAMIC(CInPutDlg)
public:
    explicit CInPutDlg(CWnd* pParent = nullptr);

    void RefreshInput();
    void UpdateSourceButtons();
    // The mixer sources that input nInput in AUX mode nMode allows; the
    // mixer button shows OFF when the source had to go.
    void SelectSourceRow(int nInput, int nMode);

    CWnd* m_pView = nullptr;
    CKTV_Data* m_pKtvData = nullptr;
};

// The open advanced settings dialog, or NULL; no command opens it.
extern CDialog* g_pAdvSetingDlg;

// The input page and the level-and-delay page while their windows exist
// (each clears its own when it goes). An input change on either page posts
// UM_INPUT_CHANGED to the other, so both follow when both are open.
extern CInPutDlg* g_pInPutDlg;
extern CWnd* g_pChannelDlg;
