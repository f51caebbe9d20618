#include "output/OutputDlg.h"

#include "platform/gui/Resources.h"

IMPLEMENT_DYNAMIC(COutputDlg, CDialog)

COutputDlg::COutputDlg() : CDialog(IDD_OUTPUT_PAGE) {}

BOOL COutputDlg::Create(CWnd* pParentWnd)
{
    if (!AfxFindDialogTemplate(IDD_OUTPUT_PAGE)) {
        DlgTemplate page;
        page.dwStyle = WS_CHILD | DS_SETFONT;
        page.cx = 809;
        page.cy = 400;
        page.strFaceName = "Arial";
        AfxRegisterDialog(IDD_OUTPUT_PAGE, page);
    }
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
