/*
 * Titles the about box Chinese for language 1, else English, and fills its version line.
 */
#include "shell/AboutDlg.h"

#include "model/AppGlobals.h"
#include "shell/ShellResources.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(g_nLanguage == 1 ? "帮助" : "About");
    SetDlgItemText(IDC_ABOUT_VERSION, "Brenok Version 1.0");
    return TRUE;
}
