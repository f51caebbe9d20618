/*
 * Runs the firmware-update dialog. The user types or browses to a hex file, and Upload loads it
 * through the view and stops the link. It then either opens the unit over USB or TCP at once or,
 * if the unit cannot be opened yet, starts the poller thread, which retries and answers with
 * UM_UPDATE_POLL_RESULT. The dialog shares state with the view and the update code through
 * globals: g_strUpdateFilePath holds the file, g_pUpdateProgress and m_pCurHexUpTip point at this
 * dialog's members until released, and g_bUpdatePollRunning and g_bFirmwareUpdate gate Upload and
 * Quit. The poller is created in OnInitDialog and is ended and freed in OnDestroy.
 */
#include "shell/UpgradeDlg.h"

#include "controls/DialogBackground.h"
#include "link/LinkGlobals.h"
#include "link/LinkRules.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "platform/core/CodePage.h"
#include "platform/core/Notice.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/ComPortList.h"
#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/MessageBoxRules.h"
#include "shell/Settings.h"
#include "shell/VelmarView.h"

IMPLEMENT_DYNAMIC(CUpgradeDlg, CDialog)

BEGIN_MESSAGE_MAP(CUpgradeDlg, CDialog)
    ON_BN_CLICKED(IDC_UPGRADE_UPLOAD, OnUpload)
    ON_BN_CLICKED(IDC_UPGRADE_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_UPGRADE_QUIT, OnQuit)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(UM_UPDATE_POLL_RESULT, OnPollResult)
    ON_COMMAND_RANGE(ID_PICK_USB_FIRST, ID_PICK_USB_LAST, OnPickUsb)
    ON_COMMAND(ID_LINK_USB, OnUsbItem)
    ON_COMMAND(ID_LINK_NETWORK, OnNetworkItem)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF STATUS_RED = RGB(255, 0, 0);
constexpr UINT IDS_BROWSE_DE = 6147;
constexpr int NOTICE_INFO_CODE = 2000;
// Shown on the status line when the poller's last try reports a failure.
const char* const TEXT_UPDATE_FAILED = "固件更新失败";

} // namespace

// Each control id in this template must match one DDX_Control call in DoDataExchange, because that
// call binds the member to the control.
void RegisterUpgradeDialog()
{
    AfxRegisterString(IDS_BROWSE_DE, "Durchsuchen...", static_cast<LANGID>(LCID_GERMAN));
    // Everything below Upload and Cancel lies outside the window once it
    // has its open size: the link choice of an older design.
    AfxRegisterDialog(IDD_UPGRADE, AfxDlgTemplate(DLG_POPUP, 223, 158, "Arial", 9, "软件升级").Items({
        {"BUTTON", "Hex File", IDC_UPGRADE_FILE_GROUP, BS_GROUPBOX, 6, 2, 211, 31},
        {"EDIT", "", IDC_UPGRADE_FILE, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 13, 14, 138, 12},
        {"BUTTON", "Search File…", IDC_UPGRADE_BROWSE, BS_PUSHBUTTON | WS_TABSTOP, 155, 13, 55, 14},
        {"STATIC", "", IDC_UPGRADE_STATUS, SS_CENTER, 6, 35, 211, 9},
        {"msctls_progress32", "", IDC_UPGRADE_PROGRESS, 0, 6, 45, 211, 8},
        {"BUTTON", "Upload", IDC_UPGRADE_UPLOAD, BS_PUSHBUTTON | WS_TABSTOP, 112, 55, 50, 13},
        {"BUTTON", "Cancel", IDC_UPGRADE_QUIT, BS_PUSHBUTTON | WS_TABSTOP, 167, 55, 50, 13},
        {"STATIC", "Hex File", IDC_UPGRADE_FILE_LABEL, SS_LEFT | ITEM_HIDDEN, 80, 102, 40, 8},
        {"STATIC", "Update Tool", IDC_UPGRADE_LINK_LABEL, SS_LEFT | ITEM_HIDDEN, 13, 102, 60, 8},
        {"BUTTON", "Communication interface", IDC_UPGRADE_LINK_GROUP, BS_GROUPBOX | ITEM_HIDDEN, 6, 92, 211, 62},
        {"BUTTON", "USB", IDC_UPGRADE_USB, BS_AUTORADIOBUTTON | WS_GROUP | ITEM_HIDDEN, 13, 115, 40, 10},
        {"BUTTON", "WIFI", IDC_UPGRADE_WIFI, BS_AUTORADIOBUTTON | ITEM_HIDDEN, 60, 115, 40, 10},
        {"BUTTON", "COM", IDC_UPGRADE_COM, BS_AUTORADIOBUTTON | ITEM_HIDDEN, 107, 115, 40, 10},
        {"COMBOBOX", "", IDC_UPGRADE_COM_LIST, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | ITEM_HIDDEN, 13, 128, 100, 28},
    }));
}

// Chinese and German get their own texts, and any other language gets English. The English browse
// and upload texts are empty, so ApplyTexts leaves the template's "Search File…" and "Upload" in
// place. In German, the registered string is loaded only when the system LCID is German; otherwise
// the literal is kept.
UpgradeTexts UpgradeTextsOf(int nLanguage, int nLcid)
{
    if (nLanguage == LANGUAGE_CHINESE)
        return {"设备固件更新", "通信接口", "Hex文件", "Hex文件", "通信接口", "浏览文件", "更新", "退出"};
    if (nLanguage == LANGUAGE_GERMAN) {
        CString strBrowse = "Durchsuchen...";
        if (nLcid == static_cast<int>(LCID_GERMAN))
            AfxLoadString(IDS_BROWSE_DE, strBrowse, static_cast<LANGID>(LCID_GERMAN));
        return {"Firmware Aktualisierungs-Datei selektieren", "Kommunikationsinterface", "Upgrade File", "Hex File",
                "Kommunikationsinterface", strBrowse, "Hochladen", "Abbrechen"};
    }
    return {"Please select file to upgrade device", "Communication interface", "Upgrade File", "Hex File",
            "Communication interface", "", "", "Quit"};
}

CString UpgradeQuitQuestion(int nLanguage)
{
    if (nLanguage == LANGUAGE_CHINESE)
        return "更新未完成，强行退出会损坏设备，是否退出?";
    return "Update is not completed, will be forced to exit the damaged equipment, whether to exit?";
}

// Any language other than Chinese or German gets the English warning caption code.
UINT UpgradeQuitCaption(int nLanguage)
{
    const int nCode = nLanguage == LANGUAGE_CHINESE  ? MSGBOX_CODE_WARN_ZH
                      : nLanguage == LANGUAGE_GERMAN ? MSGBOX_CODE_WARN_DE
                                                     : MSGBOX_CODE_WARN_EN;
    return static_cast<UINT>(nCode);
}

// m_pView may be null; OnBrowse and OnUpload check it before use.
CUpgradeDlg::CUpgradeDlg(CVelmarView* pView) : CDialog(IDD_UPGRADE, nullptr), m_pView(pView) {}

CUpgradeDlg::~CUpgradeDlg()
{
    ReleaseUpdateOutputs();
}

// Clears only the globals that still point at this dialog's members, so an output now owned by
// someone else is left alone. This also makes the second call, from the destructor after
// OnDestroy, do nothing.
void CUpgradeDlg::ReleaseUpdateOutputs()
{
    if (g_pUpdateProgress == &m_barLink)
        g_pUpdateProgress = nullptr;
    if (m_pCurHexUpTip == &m_tipLink)
        m_pCurHexUpTip = nullptr;
}

void CUpgradeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UPGRADE_FILE, m_editFile);
    DDX_Control(pDX, IDC_UPGRADE_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_UPGRADE_STATUS, m_lblStatus);
    DDX_Control(pDX, IDC_UPGRADE_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_UPGRADE_UPLOAD, m_btnUpload);
    DDX_Control(pDX, IDC_UPGRADE_QUIT, m_btnQuit);
    DDX_Control(pDX, IDC_UPGRADE_FILE_GROUP, m_grpFile);
    DDX_Control(pDX, IDC_UPGRADE_FILE_LABEL, m_lblFile);
    DDX_Control(pDX, IDC_UPGRADE_LINK_LABEL, m_lblInterface);
    DDX_Control(pDX, IDC_UPGRADE_LINK_GROUP, m_grpInterface);
    DDX_Control(pDX, IDC_UPGRADE_USB, m_radioUsb);
    DDX_Control(pDX, IDC_UPGRADE_WIFI, m_radioWifi);
    DDX_Control(pDX, IDC_UPGRADE_COM, m_radioCom);
    DDX_Control(pDX, IDC_UPGRADE_COM_LIST, m_comboCom);
}

void CUpgradeDlg::ApplyTexts()
{
    const UpgradeTexts texts = UpgradeTextsOf(g_nLanguage, g_nSystemLcid);
    // Empty texts are skipped so that the template's labels stay; the group-box and label SetText
    // calls below are not filtered this way.
    auto set = [](CWnd& wnd, const CString& strText) {
        if (!strText.IsEmpty())
            wnd.SetWindowText(strText);
    };
    set(*this, texts.strCaption);
    m_grpInterface.SetText(texts.strLinkGroup);
    m_grpFile.SetText(texts.strFileGroup);
    m_lblFile.SetText(texts.strFileLabel);
    m_lblInterface.SetText(texts.strLinkLabel);
    set(m_btnBrowse, texts.strBrowse);
    set(m_btnUpload, texts.strUpload);
    set(m_btnQuit, texts.strQuit);
}

BOOL CUpgradeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillComPorts();
    ApplyTexts();

    m_pPollThread.reset(new CUpData_Thread);
    // The thread object must outlive its thread, so m_pPollThread owns it and OnDestroy resets it
    // only after EndPoll.
    m_pPollThread->m_bAutoDelete = FALSE;
    m_pPollThread->m_pNotifyWnd = this;
    CVelmarView* pView = m_pView;
    // Captures the view pointer rather than this; with no view every try returns FALSE, so the
    // last tick reports a failure.
    m_pPollThread->m_tryResume = [pView](int bRetry) { return pView ? pView->ResumeUpdateLink(bRetry) : FALSE; };
    m_pPollThread->CreateThread();
    g_bUpdatePollRunning = 0;

    m_editFile.SetWindowText(g_strUpdateFilePath);
    m_progress.SetShowPercent(TRUE);
    g_pUpdateProgress = &m_barLink;
    m_lblStatus.SetTextColor(STATUS_RED);
    m_lblStatus.SetText("");
    m_pCurHexUpTip = &m_tipLink;

    SetWindowPos(nullptr, 0, 0, UPGRADE_WINDOW_CX, UPGRADE_WINDOW_CY, SWP_NOMOVE | SWP_NOZORDER);
    m_menuLink.LoadMenu(IDR_MENU_LINK);
    return TRUE;
}

void CUpgradeDlg::FillComPorts()
{
    FillComPortList(m_comboCom, m_strComPort);
}

BOOL CUpgradeDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // Neither key may close the dialog or press its buttons.
        SetFocus();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

HBRUSH CUpgradeDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return DialogBackgroundBrush(*this, g_brushDialog, pDC, pWnd, nCtlColor);
}

void CUpgradeDlg::OnBrowse()
{
    if (m_pView)
        m_pView->ChooseUpdateFile();
    // Even a file refused for its extension is shown and can be uploaded.
    m_editFile.SetWindowText(g_strUpdateFilePath);
}

// Reads the edit's text each time, so a path typed by hand overrides the browsed one; FALSE means
// the view refused the file.
BOOL CUpgradeDlg::LoadTypedFile()
{
    m_editFile.GetWindowText(g_strUpdateFilePath);
    return m_pView->LoadUpdateFile(0);
}

void CUpgradeDlg::ResetBar()
{
    m_progress.SetRange(0, g_nUpdateBarMax);
    m_progress.SetPos(0);
}

void CUpgradeDlg::TrackLinkMenu(CMenu& popup)
{
    CRect rc;
    m_btnUpload.GetWindowRect(&rc);
    // Drops the menu 2 pixels below Upload's bottom edge, in the screen coordinates that
    // GetWindowRect gives.
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
}

void CUpgradeDlg::OnUpload()
{
    g_bHandshakeWait = 0;
    // Upload does nothing while an update or a poll is running.
    if (g_bFirmwareUpdate || g_bUpdatePollRunning || !m_pView)
        return;
    // The file first: a refused one leaves the link as it was.
    if (!LoadTypedFile())
        return;
    // Stays stopped even when the user picks nothing.
    m_pView->StopLink(m_nStopLinkArg);
    m_pView->m_usbLink.EnumerateHidDevices();
    m_freeUsbPaths = m_pView->m_usbLink.GetUsbPaths();
    // Worked cases: one USB unit plus Wi-Fi shows the fixed menu with the network item renamed to
    // the device address. Two units plus Wi-Fi shows "USB1", "USB2" and the address. One unit
    // alone starts at once, no unit with Wi-Fi goes over TCP, and nothing at all posts a notice.
    const int nUnits = static_cast<int>(m_freeUsbPaths.size());
    const BOOL bWifi = m_pView->m_netSocket.m_bReachable != 0;
    const CString strAddress = GetDeviceIp().c_str();

    CMenu numbered;
    auto buildNumbered = [&] {
        numbered.CreatePopupMenu();
        // Items stop at ID_PICK_USB_LAST, so units beyond that range have no menu entry even
        // though they remain in m_freeUsbPaths.
        for (int i = 0; i < nUnits && ID_PICK_USB_FIRST + i <= ID_PICK_USB_LAST; ++i) {
            CString strText;
            strText.Format("USB%d", i + 1);
            numbered.AppendMenu(MF_STRING, ID_PICK_USB_FIRST + i, strText);
        }
    };
    if (nUnits == 1 && bWifi) {
        // In this fixed menu, the USB item reaches OnUsbItem, which takes the first saved path.
        if (CMenu* pPopup = m_menuLink.GetSubMenu(0)) {
            pPopup->ModifyMenu(ID_LINK_NETWORK, MF_BYCOMMAND | MF_STRING, ID_LINK_NETWORK, strAddress);
            TrackLinkMenu(*pPopup);
        }
    } else if (nUnits > 1) {
        buildNumbered();
        if (bWifi)
            numbered.AppendMenu(MF_STRING, ID_LINK_NETWORK, strAddress);
        TrackLinkMenu(numbered);
        numbered.DestroyMenu();
    } else if (nUnits == 1) {
        StartUsbUpdate(m_freeUsbPaths[0].c_str());
    } else if (bWifi) {
        StartTcpUpdate();
    } else {
        PostNotice(NoDeviceText(g_nLanguage, g_nSystemLcid), NOTICE_INFO_CODE);
    }
}

void CUpgradeDlg::OnPickUsb(UINT nID)
{
    // ID_PICK_USB_FIRST maps to index 0 of the list saved by the last Upload; an id past its end
    // is ignored.
    const size_t nIndex = nID - ID_PICK_USB_FIRST;
    if (nIndex < m_freeUsbPaths.size())
        StartUsbUpdate(m_freeUsbPaths[nIndex].c_str());
}

void CUpgradeDlg::OnUsbItem()
{
    OnPickUsb(ID_PICK_USB_FIRST);
}

void CUpgradeDlg::OnNetworkItem()
{
    StartTcpUpdate();
}

BOOL CUpgradeDlg::StartUsbUpdate(const CString& strPath)
{
    // The path is copied into a std::string captured by value, so the lambda does not depend on
    // strPath.
    const std::string path = strPath.GetString();
    return StartUpdate(CONNECTION_USB, [this, path] { return m_pView->m_link.Setup().StartUpdateOverUsb(path); });
}

BOOL CUpgradeDlg::StartTcpUpdate()
{
    return StartUpdate(CONNECTION_TCP, [this] { return m_pView->m_link.Setup().StartUpdateOverTcp(); });
}

// Reloads the typed file and stops the link again, so the file used is the edit's text at the
// moment of the pick.
BOOL CUpgradeDlg::StartUpdate(int nConnectionKind, const std::function<int()>& openUnit)
{
    g_bAbortingUpdate = 0;
    g_bUpdatePollRunning = 0;
    if (!LoadTypedFile())
        return TRUE;
    m_pView->StopLink(m_nStopLinkArg);
    g_nConnectionKind = nConnectionKind;
    // Nonzero means the unit opened and the update has begun, so only the bar is reset to 0 of
    // g_nUpdateBarMax.
    m_bUpdateStarted = openUnit();
    if (m_bUpdateStarted) {
        ResetBar();
    } else {
        // The unit is still restarting or not reachable yet.
        m_pPollThread->StartTimer(m_nPollPeriodMs);
        // Set so that Upload refuses and Quit ends the poll until OnPollResult or EndPoll clears
        // it.
        g_bUpdatePollRunning = 1;
    }
    return TRUE;
}

LRESULT CUpgradeDlg::OnPollResult(WPARAM, LPARAM lParam)
{
    // lParam is the poller's m_nResult, and nonzero means a try started the update. Calling
    // StopTimer again is harmless because its id exchange leaves nothing to kill.
    if (lParam) {
        ResetBar();
        m_pPollThread->StopTimer();
    } else {
        // Only a last try that failed says so; a success leaves the line to
        // the update's own texts.
        m_lblStatus.SetText(TEXT_UPDATE_FAILED);
    }
    g_bUpdatePollRunning = 0;
    return 0;
}

void CUpgradeDlg::EndPoll()
{
    if (m_pPollThread)
        m_pPollThread->StopPolling();
    g_bUpdatePollRunning = 0;
}

void CUpgradeDlg::OnQuit()
{
    // A try still running may start the update: it counts as running then.
    if (g_bUpdatePollRunning)
        EndPoll();
    // Confirmation is asked only while an update is actually running; otherwise Quit closes at
    // once.
    if (g_bFirmwareUpdate) {
        if (m_pView->AskYesNo(UpgradeQuitQuestion(g_nLanguage), UpgradeQuitCaption(g_nLanguage)) != IDYES)
            return;
        // The aborting flag is raised only for the duration of the AbortUpdate call.
        g_bAbortingUpdate = 1;
        m_pView->m_link.Setup().AbortUpdate();
        g_bAbortingUpdate = 0;
    }
    EndDialog(IDCANCEL);
}

void CUpgradeDlg::OnClose()
{
    // Routes the title-bar close through the Quit button, so it gets the same poll ending and
    // confirmation; because it is posted, it runs after the current message.
    PostMessage(WM_COMMAND, MAKEWPARAM(IDC_UPGRADE_QUIT, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnQuit.m_hWnd));
}

void CUpgradeDlg::OnDestroy()
{
    // The poller ends with the dialog rather than idling to the program's end.
    EndPoll();
    // EndPoll has waited for any running try, so the thread object can now be destroyed.
    m_pPollThread.reset();
    // Runs before CDialog::OnDestroy, so the globals stop pointing at this dialog's controls
    // before they go away.
    ReleaseUpdateOutputs();
    CDialog::OnDestroy();
}
