#pragma once
// The save-before-exit prompt (dialog 719): YES 6, NO 7, Cancel 2 in
// m_nResult, labelled in the interface language.

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

constexpr UINT IDD_SAVE_DATA = 719;
constexpr UINT IDC_SAVE_DATA_NO = 2790;
constexpr UINT IDC_SAVE_DATA_PROMPT = 2774;

class CSaveData_Dlg : public CDialog {
    DECLARE_DYNAMIC(CSaveData_Dlg)
public:
    explicit CSaveData_Dlg(CWnd* pParent = nullptr);

    int m_nResult = 1;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnNo();

protected:
    DECLARE_MESSAGE_MAP()
};

// The prompt's texts in a language: YES, NO, Cancel, prompt, caption.
struct SaveDataTexts {
    CString strYes, strNo, strCancel, strPrompt, strCaption;
};
SaveDataTexts SaveDataTextsOf(int nLanguage, int nLcid);

// Registers template 719 (with the shell's resources).
void RegisterSaveDataDialog();
