#include "input/InPutDlg.h"

IMPLEMENT_DYNAMIC(CInPutDlg, CDialog)

CInPutDlg::CInPutDlg(CWnd* pParent) : CDialog(IDD_INPUT_PAGE, pParent) {}

void CInPutDlg::RefreshInput() {}
void CInPutDlg::UpdateSourceButtons() {}

CDialog* g_pAdvSetingDlg = nullptr;
CInPutDlg* g_pInPutDlg = nullptr;
CWnd* g_pChannelDlg = nullptr;
