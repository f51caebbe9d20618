#include "output/OutputDlg.h"

#include "platform/gui/DlgTemplate.h"

IMPLEMENT_DYNAMIC(COutputDlg, CDialog)

COutputDlg::COutputDlg() : CDialog(IDD_OUTPUT_PAGE) {}

void RegisterOutputPage()
{
    AfxRegisterDialog(IDD_OUTPUT_PAGE, AfxDlgTemplate(DLG_CHILD, 809, 400, "Arial", 8));
}

BOOL COutputDlg::Create(CWnd* pParentWnd)
{
    return CDialog::Create(IDD_OUTPUT_PAGE, pParentWnd);
}

void COutputDlg::AttachData(CKTV_Data* pData)
{
    m_pKtvData = pData;
}

void COutputDlg::RefreshPage() {}
void COutputDlg::ReloadMixFromDevice() {}
void COutputDlg::SetLanguageSkin() {}
void COutputDlg::StartKeyboardEdit() {}
void COutputDlg::SelectMappedChannel() {}

int g_bDistanceDelays = 0;
