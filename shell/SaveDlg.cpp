/*
 * Shows the name-entry dialog for saving a slot. Before DoModal, the caller sets m_nSlot and may
 * set m_strName. SetTexts prefills the edit with the slot's stored name, or with m_strName when
 * the slot is out of range. It also writes the "No.n" label and the language texts. On OK the
 * edited text goes back into m_strName.
 */
#include "shell/SaveDlg.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/ValueTables.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/Language.h"

namespace {

// This is the limit handed to the edit control's LimitText.
constexpr int NAME_LIMIT = 13;

} // namespace

SaveDlgTexts SaveDlgTextsOf(int nLanguage)
{
    if (nLanguage == LANGUAGE_CHINESE)
        return {"请输入场景名", "确定", "取消"};
    if (nLanguage == LANGUAGE_GERMAN)
        return {"Bitte geben Sie den voreingestellten Namen ein", "Anwenden", "Abbrechen"};
    return {"Please enter the preset name", "OK", "Cancel"};
}

void RegisterSaveDialog()
{
    AfxRegisterDialog(IDD_SAVE_NAME, AfxDlgTemplate(DLG_POPUP, 135, 51, "Arial", 9, "Save_Programe to MCU").Items({
        {"STATIC", "", static_cast<int>(IDC_SAVE_NAME_SLOT), SS_LEFT, 4, 10, 38, 8},
        {"EDIT", "", static_cast<int>(IDC_SAVE_NAME_EDIT), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 43, 7, 79, 13},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 31, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 75, 31, 50, 14},
    }));
}

CSaveDlg::CSaveDlg(CWnd* pParent) : CDialog(IDD_SAVE_NAME, pParent) {}

void CSaveDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_SAVE_NAME_EDIT, m_editName);
    DDX_Control(pDX, IDC_SAVE_NAME_SLOT, m_stcSlot);
}

BOOL CSaveDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editName.LimitText(NAME_LIMIT);
    // This lets the edit take Chinese input as well as Latin.
    m_editName.SetChineseInput(TRUE);
    SetTexts();
    // The name entry keeps the focus it took.
    return FALSE;
}

void CSaveDlg::SetTexts()
{
    // For a slot outside 1 to NUM_STORED_PRESETS, this leaves whatever name the caller put in
    // m_strName.
    if (m_nSlot >= 1 && m_nSlot <= NUM_STORED_PRESETS)
        m_strName = GetStoredPresetName(m_nSlot);
    m_editName.SetWindowText(m_strName);
    // Taking the focus here is why OnInitDialog returns FALSE instead of letting the dialog pick
    // the first control.
    m_editName.SetFocus();
    // For example, slot 3 gives "No.3", or the Chinese prefix with 3.
    m_strSlotLabel.Format(g_nLanguage == LANGUAGE_CHINESE ? "序号:%d" : "No.%d", m_nSlot);
    m_stcSlot.SetWindowText(m_strSlotLabel);
    const SaveDlgTexts texts = SaveDlgTextsOf(g_nLanguage);
    SetWindowText(texts.strTitle);
    m_btnOK.SetWindowText(texts.strOk);
    m_btnCancel.SetWindowText(texts.strCancel);
}

void CSaveDlg::OnOK()
{
    // The text must be read before EndDialog, while the edit still exists. After Cancel, m_strName
    // keeps the name SetTexts loaded.
    m_editName.GetWindowText(m_strName);
    EndDialog(IDOK);
}

void CSaveDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}
