/*
 * Registers template 676, an OK button under a centred static, and shows m_strText in that static
 * with the button captioned by language. OnInitDialog copies m_strText once, so it has to be set
 * before the dialog opens.
 */
#include "shell/WarnDlg.h"

#include "model/AppGlobals.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/Language.h"

IMPLEMENT_DYNAMIC(CWarnDlg, CDialog)

void RegisterWarnDialog()
{
    AfxRegisterDialog(IDD_WARN, AfxDlgTemplate(DLG_POPUP, 163, 63, "Arial", 8, "Velmar Software").Items({
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 57, 41, 50, 14},
        {"STATIC", "", IDC_WARN_TEXT, SS_CENTER | SS_CENTERIMAGE, 4, 1, 156, 37},
    }));
}

CWarnDlg::CWarnDlg(CWnd* pParent) : CDialog(IDD_WARN, pParent) {}

void CWarnDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Control(pDX, IDC_WARN_TEXT, m_stcText);
}

BOOL CWarnDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_stcText.SetText(m_strText);
    // Chinese and German have their own captions; any other language gets Quit.
    m_btnOk.SetWindowText(g_nLanguage == LANGUAGE_CHINESE  ? "退出"
                          : g_nLanguage == LANGUAGE_GERMAN ? "Abbrechen"
                                                           : "Quit");
    return TRUE;
}
