/*
 * Registers the save-before-exit prompt and runs it. SaveDataTextsOf picks the button, prompt and
 * caption texts for a language and system locale, and OnInitDialog writes them into the controls.
 * Each button stores IDYES, IDNO or IDCANCEL in m_nResult. NO and Cancel both end the dialog with
 * IDCANCEL, so callers read m_nResult rather than the DoModal return.
 */
#include "shell/SaveData_Dlg.h"

#include "model/AppGlobals.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/Globals.h"
#include "shell/Language.h"

IMPLEMENT_DYNAMIC(CSaveData_Dlg, CDialog)

BEGIN_MESSAGE_MAP(CSaveData_Dlg, CDialog)
    ON_BN_CLICKED(IDC_SAVE_DATA_NO, OnNo)
END_MESSAGE_MAP()

void RegisterSaveDataDialog()
{
    // The default button is YES. The prompt static is listed last and sits above the three
    // buttons.
    AfxRegisterDialog(IDD_SAVE_DATA, AfxDlgTemplate(DLG_POPUP, 183, 78, "Arial", 9, "Velmar-Exiting Application").Items({
        {"BUTTON", "YES", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 9, 56, 50, 14},
        {"BUTTON", "NO", IDC_SAVE_DATA_NO, BS_PUSHBUTTON | WS_TABSTOP, 67, 56, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 125, 56, 50, 14},
        {"STATIC", "", IDC_SAVE_DATA_PROMPT, SS_CENTER, 1, 30, 180, 16},
    }));
}

SaveDataTexts SaveDataTextsOf(int nLanguage, int nLcid)
{
    if (nLanguage == LANGUAGE_CHINESE)
        return {"是", "否", "取消", "是否保存当前场景文件?", g_strCaptionInfoZh};
    // In German the prompt is the literal text, replaced by the string table entry when the system
    // locale is German.
    if (nLanguage == LANGUAGE_GERMAN) {
        CString strPrompt = "Möchten Sie das Sound Setup speichern?";
        if (nLcid == static_cast<int>(LCID_GERMAN))
            AfxLoadString(IDS_SAVE_PROMPT_DE, strPrompt, static_cast<LANGID>(LCID_GERMAN));
        else if (nLcid == static_cast<int>(LCID_CHINESE_PRC))
            strPrompt = "Māchten Sie das Sound Setup speichern?";
        return {"Ja", "Nein", "Abbrechen", strPrompt, g_strCaptionInfoDe};
    }
    return {"YES", "NO", "Cancel", "Do you want to save the Sound Setup?", g_strCaptionInfoEn};
}

CSaveData_Dlg::CSaveData_Dlg(CWnd* pParent) : CDialog(IDD_SAVE_DATA, pParent) {}

BOOL CSaveData_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const SaveDataTexts texts = SaveDataTextsOf(g_nLanguage, g_nSystemLcid);
    SetDlgItemText(IDOK, texts.strYes);
    SetDlgItemText(IDC_SAVE_DATA_NO, texts.strNo);
    SetDlgItemText(IDCANCEL, texts.strCancel);
    SetDlgItemText(IDC_SAVE_DATA_PROMPT, texts.strPrompt);
    SetWindowText(texts.strCaption);
    // Every button overwrites this start value, so it lasts only while the prompt is open.
    m_nResult = 1;
    return TRUE;
}

void CSaveData_Dlg::OnOK()
{
    m_nResult = IDYES;
    EndDialog(IDOK);
}

void CSaveData_Dlg::OnNo()
{
    // NO saves nothing but still exits, so it differs from Cancel only in m_nResult.
    m_nResult = IDNO;
    EndDialog(IDCANCEL);
}

void CSaveData_Dlg::OnCancel()
{
    // Escape and the close box come here too, so they answer like Cancel.
    m_nResult = IDCANCEL;
    EndDialog(IDCANCEL);
}
