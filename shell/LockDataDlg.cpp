/*
 * Shows two logs, one of bytes written to the unit and one of bytes read from it. AppendWritten
 * and AppendRead fill the two multi-line edits, and a Clear button empties both. Two single-line
 * fields have their window pointers published in globals while the dialog exists.
 * RegisterLockDataDialog must run before the dialog is created, and the globals are valid only
 * from OnInitDialog until the destructor.
 */
#include "shell/LockDataDlg.h"

#include "platform/core/PerfCounter.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/Globals.h"

IMPLEMENT_DYNAMIC(CLockDataDlg, CDialog)

BEGIN_MESSAGE_MAP(CLockDataDlg, CDialog)
    ON_BN_CLICKED(IDC_LOCK_CLEAR, OnClear)
END_MESSAGE_MAP()

CWnd* g_pLockField1 = nullptr;
// Like g_pLockField1, this is null until a dialog initialises and becomes null again when that
// dialog is destroyed.
CWnd* g_pLockField2 = nullptr;

namespace {

// Shared by both logs: multi-line, scrolling down as text is added, with a vertical scroll bar.
constexpr DWORD LOG_STYLE = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

} // namespace

void RegisterLockDataDialog()
{
    AfxRegisterDialog(IDD_LOCK_DATA, AfxDlgTemplate(DLG_POPUP, 476, 219, "System", 10, "Lock").Items({
        {"STATIC", "写数据", IDC_STATIC, SS_LEFT, 7, 5, 100, 10},
        {"EDIT", "", IDC_LOCK_WRITTEN, LOG_STYLE, 7, 17, 227, 172},
        {"STATIC", "读数据", IDC_STATIC, SS_LEFT, 242, 5, 100, 10},
        {"EDIT", "", IDC_LOCK_READ, LOG_STYLE, 242, 17, 227, 172},
        {"EDIT", "", IDC_LOCK_FIELD1, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 197, 100, 14},
        {"EDIT", "", IDC_LOCK_FIELD2, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 114, 197, 100, 14},
        {"BUTTON", "Clear", IDC_LOCK_CLEAR, BS_PUSHBUTTON | WS_TABSTOP, 419, 196, 50, 15},
    }));
}

CLockDataDlg::CLockDataDlg(CWnd* pParent) : CDialog(IDD_LOCK_DATA, pParent) {}

CLockDataDlg::~CLockDataDlg()
{
    // The kept pointers must not outlive the fields.
    if (m_pField1 && g_pLockField1 == m_pField1)
        g_pLockField1 = nullptr;
    // Cleared only when the global still points at this dialog's field, so pointers set by a later
    // dialog are left alone.
    if (m_pField2 && g_pLockField2 == m_pField2)
        g_pLockField2 = nullptr;
}

void CLockDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOCK_WRITTEN, m_editWrite);
    DDX_Control(pDX, IDC_LOCK_READ, m_editRead);
}

BOOL CLockDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Done after the base call, when the fields exist and GetDlgItem can find them.
    g_pLockField1 = m_pField1 = GetDlgItem(IDC_LOCK_FIELD1);
    g_pLockField2 = m_pField2 = GetDlgItem(IDC_LOCK_FIELD2);
    return TRUE;
}

void CLockDataDlg::Append(CEdit& log, const CString& strText, BOOL bTime, BOOL bNewLine)
{
    CString strLog;
    // The whole log text is read, extended and written back on every call, so each call costs more
    // as the log grows.
    log.GetWindowText(strLog);
    strLog += strText;
    if (bTime) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        // The raw counter value is passed, so the text shows seconds since the counter started,
        // not since the last entry: 50,000,000 ticks at 10,000,000 per second appends "
        // (延时(秒)=5.000000 )".
        strLog += " (" + FormatCounterSeconds(now.QuadPart) + ")";
    }
    if (bNewLine)
        strLog += "\r\n";
    log.SetWindowText(strLog);
    // Scrolling by the full line count brings the last line into view.
    log.LineScroll(log.GetLineCount());
}

void CLockDataDlg::AppendWritten(const CString& strText, BOOL bTime, BOOL bNewLine)
{
    Append(m_editWrite, strText, bTime, bNewLine);
}

void CLockDataDlg::AppendRead(const CString& strText, BOOL bTime, BOOL bNewLine)
{
    Append(m_editRead, strText, bTime, bNewLine);
}

void CLockDataDlg::OnClear()
{
    m_editWrite.SetWindowText("");
    m_editRead.SetWindowText("");
}

void CLockDataDlg::ClearAndShow()
{
    // Clearing before showing means the logs start empty each time the window is shown this way.
    OnClear();
    ShowWindow(SW_SHOW);
}
