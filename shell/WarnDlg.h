#pragma once
// A notice with one button (dialog 676) showing m_strText. Nothing opens it.

#include "controls/TransparentStatic.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

constexpr UINT IDD_WARN = 676;
constexpr UINT IDC_WARN_TEXT = 2753;

void RegisterWarnDialog();

class CWarnDlg : public CDialog {
    DECLARE_DYNAMIC(CWarnDlg)
public:
    explicit CWarnDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CButton m_btnOk;
    CTransparentStatic m_stcText;
    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
