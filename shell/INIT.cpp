/*
 * Builds the factory-reset confirmation. RegisterInitDialog supplies the in-memory template,
 * InitTextsOf picks the five labels for a language, and OnInitDialog writes them onto the controls
 * that DoDataExchange binds. RegisterInitDialog must run before any CINIT is shown.
 */
#include "shell/INIT.h"

#include "model/AppGlobals.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/Language.h"

IMPLEMENT_DYNAMIC(CINIT, CDialog)

void RegisterInitDialog()
{
    AfxRegisterDialog(IDD_INIT, AfxDlgTemplate(DLG_POPUP, 195, 74, "Arial", 9).Items({
        {"STATIC", "", IDC_INIT_TEXT, SS_CENTER, 0, 30, 195, 8},
        {"STATIC", "", IDC_INIT_HEADING, SS_CENTER, 77, 16, 43, 8},
        {"BUTTON", "", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 108, 50, 46, 12},
        {"BUTTON", "", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 50, 45, 12},
    }));
}

InitTexts InitTextsOf(int nLanguage)
{
    // Chinese and German are matched exactly; every other value, including unknown ones, falls
    // through to English.
    if (nLanguage == LANGUAGE_CHINESE)
        return {"警告!", "   该操作将引起设备重启并恢复到出厂时的状态", "恢复出厂设置", "确定", "取消"};
    if (nLanguage == LANGUAGE_GERMAN)
        return {"Achtung! ", "Dieser Vorgang stellt die Werkseinstellungen wieder her!", "Achtung!", "Anwenden",
                "Abbrechen"};
    return {"Warning! ", "This operation will restore factory settings!", "Warning!", "Apply", "Quit"};
}

CINIT::CINIT(CWnd* pParent) : CDialog(IDD_INIT, pParent) {}

void CINIT::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INIT_TEXT, m_stcText);
    DDX_Control(pDX, IDC_INIT_HEADING, m_stcHeading);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOk);
}

BOOL CINIT::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, so the members are attached before
    // their texts are set.
    CDialog::OnInitDialog();
    const InitTexts texts = InitTextsOf(g_nLanguage);
    m_stcHeading.SetWindowText(texts.strHeading);
    m_stcText.SetWindowText(texts.strText);
    SetWindowText(texts.strTitle);
    m_btnOk.SetWindowText(texts.strOk);
    m_btnCancel.SetWindowText(texts.strCancel);
    // Returning TRUE lets the dialog give focus to its first control.
    return TRUE;
}
