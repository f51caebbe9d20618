/*
 * Registers the output-map dialog's template and runs it. OnInitDialog labels the buttons and
 * prompt in the interface language. Each way of closing stores its answer in m_nResult: OK stores
 * 1, the middle button stores 2 and Cancel stores 0.
 */
#include "shell/ReMap_Dlg.h"

#include "model/AppGlobals.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/Globals.h"
#include "shell/Language.h"

IMPLEMENT_DYNAMIC(CReMap_Dlg, CDialog)

BEGIN_MESSAGE_MAP(CReMap_Dlg, CDialog)
    ON_BN_CLICKED(IDC_REMAP_DEFAULT, OnDefault)
END_MESSAGE_MAP()

void RegisterReMapDialog()
{
    // The prompt spans the dialog, with three buttons in a row under it. The middle button has no
    // text until OnInitDialog labels it.
    AfxRegisterDialog(IDD_REMAP, AfxDlgTemplate(DLG_POPUP, 183, 78, "Arial", 9, "ReSet").Items({
        {"STATIC", "", IDC_REMAP_PROMPT, SS_CENTER, 1, 30, 180, 16},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 9, 56, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 125, 56, 50, 14},
        {"BUTTON", "", IDC_REMAP_DEFAULT, BS_PUSHBUTTON | WS_TABSTOP, 67, 56, 50, 14},
    }));
}

CReMap_Dlg::CReMap_Dlg(CWnd* pParent) : CDialog(IDD_REMAP, pParent) {}

void CReMap_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REMAP_PROMPT, m_stcPrompt);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_REMAP_DEFAULT, m_btnDefault);
}

BOOL CReMap_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Only Chinese gets its own button and prompt texts. German shares the English ones and
    // differs only in the caption.
    const bool bChinese = g_nLanguage == LANGUAGE_CHINESE;
    m_btnOk.SetWindowText(bChinese ? "清空" : "Emptied");
    m_btnDefault.SetWindowText(bChinese ? "默认" : "Default");
    m_btnCancel.SetWindowText(bChinese ? "取消" : "Cancel");
    m_stcPrompt.SetWindowText(bChinese ? "输出配置清空或恢复默认" : "The output map emptied or restore default");
    SetWindowText(bChinese                           ? g_strCaptionInfoZh
                  : g_nLanguage == LANGUAGE_GERMAN ? g_strCaptionInfoDe
                                                   : g_strCaptionInfoEn);
    // Resetting m_nResult on each opening makes a reused object start from the OK answer, not from
    // the last run's.
    m_nResult = 1;
    return TRUE;
}

void CReMap_Dlg::OnOK()
{
    m_nResult = 1;
    CDialog::OnOK();
}

void CReMap_Dlg::OnDefault()
{
    // This closes with IDOK just as OK does, so the caller must read m_nResult to tell
    // restore-default from empty.
    m_nResult = 2;
    EndDialog(IDOK);
}

void CReMap_Dlg::OnCancel()
{
    // Closing the window or pressing Escape also lands here, so any dismissal counts as 0.
    m_nResult = 0;
    CDialog::OnCancel();
}
