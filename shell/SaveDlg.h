#pragma once
// The name entry of a slot save (template 666): the slot's stored name to
// edit, at most 13 bytes, Chinese characters allowed.

#include "controls/ChEnEdit.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

constexpr UINT IDD_SAVE_NAME = 666;
constexpr UINT IDC_SAVE_NAME_SLOT = 2725;
constexpr UINT IDC_SAVE_NAME_EDIT = 2726;

class CSaveDlg : public CDialog {
public:
    explicit CSaveDlg(CWnd* pParent = nullptr);

    CButton m_btnOK;
    CButton m_btnCancel;
    CChEnEdit m_editName;
    CStatic m_stcSlot;
    int m_nSlot = 1;
    CString m_strName;
    CString m_strSlotLabel;

    BOOL OnInitDialog() override;
    void SetTexts();
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The entry's title, OK and Cancel texts in a language.
struct SaveDlgTexts {
    CString strTitle, strOk, strCancel;
};
SaveDlgTexts SaveDlgTextsOf(int nLanguage);

// Registers template 666 (with the slot dialog's).
void RegisterSaveDialog();
