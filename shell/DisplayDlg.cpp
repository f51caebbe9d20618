/*
 * Drives the transfer progress window. Create registers its bar link in g_pTransferProgress.
 * ShowProgress disables the owner or the served dialog and starts a 200 ms timer. OnTimer blinks
 * the label while g_bTransferBusy holds, then ends with HideProgress, which enables that same
 * window again. In factory-default mode the timer also moves the bar itself, and the text helpers
 * pick labels by mode, language and system locale.
 */
#include "shell/DisplayDlg.h"

#include "controls/DialogBackground.h"
#include "input/InPutDlg.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "platform/core/CodePage.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/Language.h"

CDisplayDlg* g_pDisplayDlg = nullptr;
CDialog* g_pProgramDlg = nullptr;

IMPLEMENT_DYNAMIC(CDisplayDlg, CDialog)

BEGIN_MESSAGE_MAP(CDisplayDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

constexpr UINT IDS_TRANSFER_END_DE = 6149;
constexpr UINT IDS_TRANSFER_DE = 6150;

// German transfer texts: the German string table on a German system, a
// literal that survives the Chinese code page on a Chinese one, plain
// letters elsewhere.
CString GermanText(UINT nID, LPCTSTR lpszChinese, LPCTSTR lpszOther, int nLcid)
{
    // Only a German system loads string-table text; if that load fails, the literal chosen below
    // is used.
    if (nLcid == static_cast<int>(LCID_GERMAN)) {
        CString str;
        if (AfxLoadString(nID, str, static_cast<LANGID>(LCID_GERMAN)))
            return str;
    }
    return nLcid == static_cast<int>(LCID_CHINESE_PRC) ? CString(lpszChinese) : CString(lpszOther);
}

} // namespace

void RegisterDisplayDialog()
{
    // A centred label above a progress bar, with an English caption that ShowProgress replaces.
    AfxRegisterDialog(IDD_DISPLAY, AfxDlgTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 190, 50, "Arial", 9,
                                                  "Data transmission")
                                       .Items({
                                           {"STATIC", "", IDC_DISPLAY_LABEL, SS_CENTER, 8, 8, 174, 14},
                                           {"msctls_progress32", "", IDC_DISPLAY_PROGRESS, 0, 8, 28, 174, 10},
                                       }));
}

DisplayTexts DisplayShowTexts(BOOL bDefaultsMode, int nLanguage, int nLcid)
{
    if (bDefaultsMode) {
        if (nLanguage == LANGUAGE_CHINESE)
            return {"正在恢复出厂设置", "高级"};
        if (nLanguage == LANGUAGE_GERMAN)
            return {"Laden Sie die Werkseinstellungen", "Erweitert"};
        // English shares the German title "Erweitert" in this mode.
        return {"Load factory defaults", "Erweitert"};
    }
    if (nLanguage == LANGUAGE_CHINESE)
        return {"数据正在传输中", "数据传输"};
    if (nLanguage == LANGUAGE_GERMAN) {
        const CString str = GermanText(IDS_TRANSFER_DE, "Datenübertragung", "Datenuebertragung", nLcid);
        return {str, str};
    }
    return {"Data transmission", "Data transmission"};
}

CString DisplayEndText(BOOL bDefaultsMode, int nLanguage, int nLcid)
{
    // In defaults mode only Chinese has its own end text; German and English both get the English
    // one.
    if (bDefaultsMode)
        return nLanguage == LANGUAGE_CHINESE ? CString("恢复出厂设置成功") : CString("Load factory default success");
    if (nLanguage == LANGUAGE_CHINESE)
        return "数据传输结束";
    if (nLanguage == LANGUAGE_GERMAN)
        return GermanText(IDS_TRANSFER_END_DE, "Die Datenübertragung ist abgeschlossen", "Ende der Datenuebertragung",
                          nLcid);
    return "End of data transmission";
}

CDisplayDlg::CDisplayDlg(CWnd* pParent) : CDialog(IDD_DISPLAY, pParent), m_pOwnerWnd(pParent)
{
    m_strLabel[0] = "数据正在传输中";
    m_strLabel[1] = "Data transmission";
    m_strLabel[2] = "Datenübertragung";
}

CDisplayDlg::~CDisplayDlg()
{
    // Cleared only while it still points at this dialog's bar, so a registration made elsewhere
    // survives.
    if (g_pTransferProgress == &m_barLink)
        g_pTransferProgress = nullptr;
}

BOOL CDisplayDlg::Create()
{
    if (!CDialog::Create(IDD_DISPLAY, m_pOwnerWnd))
        return FALSE;
    // Set only after the window exists, so the link never moves a bar that has no window.
    g_pTransferProgress = &m_barLink;
    return TRUE;
}

void CDisplayDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DISPLAY_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_DISPLAY_LABEL, m_label);
}

BOOL CDisplayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(DISPLAY_BACK_COLOR);
    m_label.SetFont("", 18, DISPLAY_TEXT_DARK, 0x21);
    m_label.SetBkColor(DISPLAY_LABEL_BACK);
    m_label.SetText(m_strLabel[1]);
    // Both flags start cleared, so a ShowProgress without SetDefaultsMode serves a plain transfer.
    m_bDefaultsMode = 0;
    m_bFromDialog = 0;
    return TRUE;
}

CWnd* CDisplayDlg::BlockedWindow() const
{
    if (!m_bFromDialog)
        return m_pOwnerWnd;
    // Not from a dialog: the owner; from a dialog: the advanced settings dialog in defaults mode,
    // else the program dialog, and either may be null.
    return m_bDefaultsMode ? g_pAdvSetingDlg : g_pProgramDlg;
}

void CDisplayDlg::ShowProgress(int bFromDialog)
{
    // Set first because BlockedWindow reads it to choose the window to disable.
    m_bFromDialog = bFromDialog;
    SetWindowPos(nullptr, 500, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const DisplayTexts texts = DisplayShowTexts(m_bDefaultsMode, g_nLanguage, g_nSystemLcid);
    m_label.SetText(texts.strLabel);
    SetWindowText(texts.strTitle);
    if (CWnd* pBlocked = BlockedWindow(); pBlocked && pBlocked->GetSafeHwnd())
        pBlocked->EnableWindow(FALSE);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // CenterWindow decides the final position, after the window is made topmost.
    CenterWindow();
    ShowWindow(SW_SHOW);
    SetTimer(TIMER_DISPLAY, DISPLAY_TICK_MS);
}

void CDisplayDlg::HideProgress()
{
    KillTimer(TIMER_DISPLAY);
    // Read before the flags are cleared below, so the window that ShowProgress disabled is the one
    // enabled again.
    if (CWnd* pBlocked = BlockedWindow(); pBlocked && pBlocked->GetSafeHwnd())
        pBlocked->EnableWindow(TRUE);
    m_bDefaultsMode = 0;
    m_bFromDialog = 0;
    ShowWindow(SW_HIDE);
}

void CDisplayDlg::SetDefaultsMode(int)
{
    // The argument is ignored; the bar restarts at 0 of 110, and OnTimer moves it from here.
    m_bDefaultsMode = 1;
    m_progress.SetRange(0, DEFAULTS_RANGE);
    m_progress.SetPos(0);
}

void CDisplayDlg::DestroyDisplay()
{
    m_brush.DeleteObject();
    KillTimer(TIMER_DISPLAY);
    DestroyWindow();
}

void CDisplayDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_DISPLAY) {
        Default();
        return;
    }
    const int nUpper = m_progress.GetRangeUpper();
    if (g_bTransferBusy) {
        m_bBlink = !m_bBlink;
        m_label.SetTextColor(m_bBlink ? DISPLAY_TEXT_DARK : DISPLAY_TEXT_RED);
        if (m_bDefaultsMode) {
            // Creeps on while the unit works, never to the end by itself.
            m_nDefaultsPos = m_progress.GetCurrentPos();
            if (m_nDefaultsPos < nUpper - 2)
                ++m_nDefaultsPos;
            m_progress.SetPos(m_nDefaultsPos);
        }
        return;
    }
    // Traced with upper 110: the first idle tick sets 110 and eleven ticks count up to 121. The
    // twelfth tick sees 121 above 120, shows the end text and hides.
    if (m_bDefaultsMode) {
        // Full at the answer, then shown full for a moment.
        if (m_nDefaultsPos > nUpper + 10) {
            m_label.SetText(DisplayEndText(TRUE, g_nLanguage, g_nSystemLcid));
            HideProgress();
        } else if (m_nDefaultsPos < nUpper) {
            m_nDefaultsPos = nUpper;
            m_progress.SetPos(nUpper);
        } else {
            ++m_nDefaultsPos;
        }
        return;
    }
    // A plain transfer ends on the first tick after the busy flag clears.
    m_label.SetText(DisplayEndText(FALSE, g_nLanguage, g_nSystemLcid));
    HideProgress();
}

HBRUSH CDisplayDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return DialogBackgroundBrush(*this, m_brush, pDC, pWnd, nCtlColor);
}

// Left empty so the close box cannot end the window.
void CDisplayDlg::OnClose() {}

BOOL CDisplayDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // Past the dialog's keys: neither Enter nor Esc may end the window.
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
            SetFocus();
        // Every key press is kept from the dialog manager, and Enter and Esc only move the focus
        // to the dialog itself.
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
