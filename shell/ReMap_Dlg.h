#pragma once
// The output-map question (dialog 711): empty the map (1) or restore its
// default (2), or cancel (0), in m_nResult. Nothing opens it.

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

constexpr UINT IDD_REMAP = 711;
constexpr UINT IDC_REMAP_PROMPT = 2769;
constexpr UINT IDC_REMAP_DEFAULT = 2768;

void RegisterReMapDialog();

class CReMap_Dlg : public CDialog {
    DECLARE_DYNAMIC(CReMap_Dlg)
public:
    explicit CReMap_Dlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDefault();

    CStatic m_stcPrompt;
    CButton m_btnOk;
    CButton m_btnCancel;
    CButton m_btnDefault;
    int m_nResult = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
