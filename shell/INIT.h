#pragma once
// The factory-reset confirmation (dialog 881): a heading, one line of
// explanation, OK (IDOK) and Cancel; Esc and the close box cancel. Labelled
// in the interface language.

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

constexpr UINT IDD_INIT = 881;
constexpr UINT IDC_INIT_TEXT = 2836;
constexpr UINT IDC_INIT_HEADING = 2837;

// Template 881, registered with the shell's resources.
void RegisterInitDialog();

struct InitTexts {
    CString strHeading, strText, strTitle, strOk, strCancel;
};
InitTexts InitTextsOf(int nLanguage);

class CINIT : public CDialog {
    DECLARE_DYNAMIC(CINIT)
public:
    explicit CINIT(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CStatic m_stcText;
    CStatic m_stcHeading;
    CButton m_btnCancel;
    CButton m_btnOk;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
