#pragma once
// Dialogs from registered templates (platform/gui/Resources.h) laid out in
// dialog units of the template font, modal (DoModal runs a nested loop on
// the caller's stack) or modeless/child (Create). The dialog keyboard
// handling (Enter = default button or IDOK, Esc = IDCANCEL, Tab/Shift+Tab
// through WS_TABSTOP controls, arrows inside a WS_GROUP) runs in
// PreTranslateMessage, so a page that overrides PreTranslateMessage can
// swallow those keys before it.

#include "platform/gui/Resources.h"
#include "platform/gui/Wnd.h"

// Base units of a dialog font at 96 dpi: fixed for the faces the program's
// templates use (Arial 7 to 10, MS Sans Serif 8, System, 宋体/SimSun 9),
// measured for any other: cx = average width of A-Z a-z (rounded), cy =
// character cell height.
CSize AfxGetDialogBaseUnits(LPCTSTR lpszFaceName, int nPointSize, int nWeight = FW_NORMAL);
// Dialog units to pixels with those base units (x*cx/4, y*cy/8, rounded).
CRect AfxMapDialogRect(const RECT& rectDlu, CSize baseUnits);
LONG GetDialogBaseUnits();

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control about to be exchanged, remembered for Fail.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange as failed (UpdateData returns FALSE; it throws a
    // CUserException to it). When saving, the last prepared control takes
    // the focus, an edit with its text selected.
    [[noreturn]] void Fail();

    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// Attaches the template control to the member once (SubclassDlgItem).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Numbers are read as the framework reads them: blanks around, an optional
// sign and digits (a number for double), nothing else. Any other text shows
// the framework's box (AFX_IDP_PARSE_INT, _UINT, _REAL) and fails the
// exchange, leaving the value as it was.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Index of the checked button of the group starting at nIDC, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    virtual INT_PTR DoModal();
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Modal: ends the loop with nResult. Modeless: hides the dialog.
    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void MapDialogRect(LPRECT lpRect) const;
    CSize GetBaseUnits() const { return m_sizeBase; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

protected:
    // Builds the dialog window and its controls from the template, then
    // WM_INITDIALOG. FALSE when the template is missing.
    BOOL CreateFromTemplate(const DlgTemplate& dlgTemplate, CWnd* pParentWnd, bool bModal);
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOKCommand();
    afx_msg void OnCancelCommand();

    CSize m_sizeBase{6, 13};
    bool m_bModal = false;
    bool m_bEnded = false;
    int m_nModalResult = -1;
    UINT m_nDefID = IDOK;
    void* m_pLoop = nullptr;
    DECLARE_MESSAGE_MAP()
};
