/*
 * Runs the program's own message box. The constructor or SetMessage stores the text, type and
 * code. OnInitDialog centres the text and sets the caption; for a non-zero code it starts the
 * self-closing timer. It then labels and lays out the buttons from the rules in MessageBoxRules.
 * Each way out (OK, Cancel or the timer) stores its answer in m_nResult through MessageBoxAnswer
 * before the modal loop ends. A process-wide period set by SetTimerPeriodOverride replaces the
 * period the code would give.
 */
#include "shell/MessageBox.h"

#include "model/AppGlobals.h"
#include "platform/gui/App.h"
#include "shell/Globals.h"

#include <atomic>

namespace {

// Zero means no override. Atomic, so it may be set on one thread and read in OnInitDialog on
// another.
std::atomic<UINT> s_nTimerOverride{0};

}  // namespace

IMPLEMENT_DYNAMIC(CMessageBox, CDialog)

BEGIN_MESSAGE_MAP(CMessageBox, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CMessageBox::CMessageBox(LPCTSTR lpszText, UINT nType, LPCTSTR lpszCaption, UINT nCode)
    : CDialog(IDD_MESSAGE_BOX, nullptr),
      m_strText(lpszText ? lpszText : ""),
      m_nType(nType),
      m_nCode(nCode),
      m_strCaption(lpszCaption ? lpszCaption : "")
{
}

// Text, type and code keep their defaults until SetMessage fills them.
CMessageBox::CMessageBox(CWnd* pParent) : CDialog(IDD_MESSAGE_BOX, pParent) {}

void CMessageBox::SetMessage(LPCTSTR lpszText, UINT nType, LPCTSTR lpszCaption, UINT nCode)
{
    (void)lpszCaption;
    // A null text becomes an empty string, so the static control is given a string in every case.
    m_strText = lpszText ? lpszText : "";
    m_nType = nType;
    m_nCode = nCode;
    m_strCaption = g_strAppTitle;
}

void CMessageBox::SetTimerPeriodOverride(UINT nMilliseconds)
{
    s_nTimerOverride = nMilliseconds;
}

void CMessageBox::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_MESSAGE_TEXT, m_stcText);
}

BOOL CMessageBox::OnInitDialog()
{
    CDialog::OnInitDialog();

    // Removes right alignment and sets centring, whatever alignment the template gave the text.
    m_stcText.ModifyStyle(SS_RIGHT, SS_CENTER);
    m_stcText.SetWindowText(m_strText);
    SetWindowText(m_strCaption);

    // Code 0 keeps the caption set above and starts no timer.
    if (m_nCode != 0) {
        // For a code without a caption of its own, MessageBoxCaption hands back m_strCaption.
        // Example: code 2000 with language 1 gives the Chinese entry of the info captions.
        SetWindowText(MessageBoxCaption(m_nCode, g_nLanguage, m_strCaption));
        const UINT nOverride = s_nTimerOverride;
        // Example: code 2000 with no override closes the box after 2000 ms.
        SetTimer(MSGBOX_TIMER_ID, nOverride ? nOverride : MessageBoxTimerPeriod(m_nCode));
    }

    // Both read m_nType. A type with icon bits keeps the template's labels and both buttons.
    SetButtonTexts();
    LayoutButtons();
    return TRUE;
}

void CMessageBox::SetButtonTexts()
{
    const MessageBoxLabels labels = MessageBoxButtonLabels(m_nType, g_nLanguage);
    if (labels.pszOk)
        m_btnOK.SetWindowText(labels.pszOk);
    if (labels.pszCancel)
        m_btnCancel.SetWindowText(labels.pszCancel);
}

void CMessageBox::LayoutButtons()
{
    switch (MessageBoxButtonLayout(m_nType)) {
    case MessageBoxLayout::OkOnly:
        m_btnCancel.ShowWindow(SW_HIDE);
        CenterButton(m_btnOK);
        break;
    case MessageBoxLayout::CancelOnly:
        m_btnOK.ShowWindow(SW_HIDE);
        CenterButton(m_btnCancel);
        break;
    case MessageBoxLayout::Both:
        break;
    }
}

void CMessageBox::CenterButton(CButton& button)
{
    // The window rect is in screen coordinates and only its width is used here. The button rect is
    // turned into client coordinates so that its top can be kept.
    GetWindowRect(&m_rcWindow);
    button.GetWindowRect(&m_rcButton);
    ScreenToClient(&m_rcButton);
    // Example: a window 300 wide and a button 80 wide give left = 110.
    const int left = (m_rcWindow.Width() - m_rcButton.Width()) / 2;
    button.MoveWindow(left, m_rcButton.top, m_rcButton.Width(), m_rcButton.Height());
}

void CMessageBox::OnOK()
{
    // The answer follows the type. Example: for the Yes/No type (button bits 4), OK answers IDYES
    // and Cancel answers IDNO.
    m_nResult = MessageBoxAnswer(m_nType, MessageBoxEnd::OkButton);
    CDialog::OnOK();
}

void CMessageBox::OnCancel()
{
    m_nResult = MessageBoxAnswer(m_nType, MessageBoxEnd::CancelButton);
    CDialog::OnCancel();
}

void CMessageBox::OnTimer(UINT_PTR nIDEvent)
{
    // Timers other than the box's own go to default handling.
    if (nIDEvent != MSGBOX_TIMER_ID) {
        Default();
        return;
    }
    // Killed first, so this timer does not fire again while the box closes.
    KillTimer(MSGBOX_TIMER_ID);
    // A box nobody answered answers as its Cancel side.
    m_nResult = MessageBoxAnswer(m_nType, MessageBoxEnd::Timer);
    // Calls CDialog::OnOK directly, skipping this class's OnOK, so the Timer answer stored above
    // is not overwritten by the OK answer.
    CDialog::OnOK();
}

int TimedMessageBox(CWnd* pOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, int nLanguage, UINT nCode)
{
    (void)pOwner;
    (void)lpszCaption;
    (void)nLanguage;
    // Only the text, type and code reach AfxMessageBox.
    return AfxMessageBox(lpszText, nType, nCode);
}
