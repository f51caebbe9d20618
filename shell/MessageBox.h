#pragma once
// The program's own message box: a centred text, one or two buttons labelled
// in the interface language, a caption picked by a code, and a timer that
// closes the box by itself (see shell/MessageBoxRules.h). Callers read
// m_nResult after the modal run.

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "shell/MessageBoxRules.h"

constexpr UINT IDD_MESSAGE_BOX = 115;
constexpr UINT IDC_MESSAGE_TEXT = 1001;

class CMessageBox : public CDialog {
    DECLARE_DYNAMIC(CMessageBox)
public:
    CMessageBox(LPCTSTR lpszText, UINT nType, LPCTSTR lpszCaption, UINT nCode);
    explicit CMessageBox(CWnd* pParent);
    // Takes the application title as caption, whatever is passed.
    void SetMessage(LPCTSTR lpszText, UINT nType, LPCTSTR lpszCaption, UINT nCode);

    CButton m_btnCancel;
    CButton m_btnOK;
    CStatic m_stcText;
    LPCTSTR m_strText = "";  // the caller's text, not copied
    UINT m_nType = 0;
    UINT m_nCode = 0;
    LPCTSTR m_strCaption = "";
    // Cancel until a way out sets it, so the answer is never undefined.
    int m_nResult = IDCANCEL;
    CRect m_rcWindow;
    CRect m_rcButton;

    BOOL OnInitDialog() override;
    void SetButtonTexts();
    void LayoutButtons();
    void OnOK() override;
    void OnCancel() override;

    // Tests: a non-zero period replaces every self-closing period.
    static void SetTimerPeriodOverride(UINT nMilliseconds);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    void CenterButton(CButton& button);
};

// The self-closing notice of the link, the update and the pages. The owner,
// caption and language are not used: the code picks the caption.
int TimedMessageBox(CWnd* pOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, int nLanguage, UINT nCode);
