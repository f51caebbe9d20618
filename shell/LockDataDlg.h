#pragma once
// The traffic log (dialog 109): what was written to the unit and what was
// read from it, each in a log of its own. No command opens it.

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

constexpr UINT IDD_LOCK_DATA = 109;
constexpr UINT IDC_LOCK_WRITTEN = 1221;
constexpr UINT IDC_LOCK_READ = 1024;
constexpr UINT IDC_LOCK_CLEAR = 1222;
constexpr UINT IDC_LOCK_FIELD1 = 1884;
constexpr UINT IDC_LOCK_FIELD2 = 1885;

void RegisterLockDataDialog();

// The dialog's two single-line fields, kept when it opens; nothing else
// uses them.
extern CWnd* g_pLockField1;
extern CWnd* g_pLockField2;

class CLockDataDlg : public CDialog {
    DECLARE_DYNAMIC(CLockDataDlg)
public:
    explicit CLockDataDlg(CWnd* pParent = nullptr);
    ~CLockDataDlg() override;

    BOOL OnInitDialog() override;
    // Adds the text to its log, with the performance counter's time when
    // bTime, and a line end when bNewLine; the log shows its last line.
    void AppendWritten(const CString& strText, BOOL bTime, BOOL bNewLine);
    void AppendRead(const CString& strText, BOOL bTime, BOOL bNewLine);
    // Both logs empty, the window shown.
    void ClearAndShow();

    CEdit m_editWrite;
    CEdit m_editRead;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClear();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pField1 = nullptr;
    CWnd* m_pField2 = nullptr;
    static void Append(CEdit& log, const CString& strText, BOOL bTime, BOOL bNewLine);
};
