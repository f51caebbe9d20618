#include "input/InPutDlg.h"

#include "model/InputSourceTable.h"

IMPLEMENT_DYNAMIC(CInPutDlg, CDialog)

CInPutDlg::CInPutDlg(CWnd* pParent) : CDialog(IDD_INPUT_PAGE, pParent) {}

void CInPutDlg::RefreshInput() {}
void CInPutDlg::UpdateSourceButtons() {}

void CInPutDlg::SelectSourceRow(int nInput, int nMode)
{
    if (!g_inputSourceTable.SelectRow(nInput, nMode))
        UpdateSourceButtons();
}

CDialog* g_pAdvSetingDlg = nullptr;
CInPutDlg* g_pInPutDlg = nullptr;
CWnd* g_pChannelDlg = nullptr;
