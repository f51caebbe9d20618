/*
 * Connects the main view to CConnectionSetup: the setup is built from the view's command, USB,
 * network and worker objects with this object as its ILinkView, and this object does the window
 * work the setup asks for. Start hands the setup the view's data, registers with the I/O worker
 * and starts a one-second device poll timer; Stop kills the timer and unregisters. OnViewMessage
 * is the single entry for the view's messages: clicks go to OnCommand, the poll timer to
 * PollDevices and each link message to its setup handler. The remaining methods forward to the
 * view, its output page, the global display dialog or the advanced dialog when that one exists.
 */
#include "shell/VelmarViewLink.h"

#include "input/Adv_Seting.h"
#include "input/InPutDlg.h"
#include "link/LinkRules.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "platform/core/PostedMessages.h"
#include "platform/core/WinMessages.h"
#include "shell/DisplayDlg.h"
#include "shell/VelmarView.h"

CVelmarViewLink::CVelmarViewLink(CVelmarView& view)
    : m_view(view), m_setup(view.m_command, view.m_usbLink, view.m_netSocket, view.m_ioWorker, *this)
{
}

void CVelmarViewLink::Start()
{
    // Needs the view's window to exist, since SetTimer sets the timer on it.
    m_setup.SetData(m_view.m_pData);
    m_view.m_ioWorker.SetView(this);
    // No device notifications on this platform: arrivals and removals are
    // found by comparing the HID list once a second.
    m_view.SetTimer(TIMER_DEVICE_POLL, DEVICE_POLL_PERIOD_MS);
}

void CVelmarViewLink::Stop()
{
    m_view.KillTimer(TIMER_DEVICE_POLL);
    m_view.m_ioWorker.SetView(nullptr);
}

BOOL CVelmarViewLink::OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    switch (message) {
    case WM_COMMAND:
        // Only BN_CLICKED notifications count, and an id OnCommand does not know returns FALSE so
        // the view handles it.
        return HIWORD(wParam) == BN_CLICKED && OnCommand(LOWORD(wParam));
    case WM_TIMER:
        // Other timer ids, such as the one KillDemoTimer stops, stay with the view.
        if (wParam != TIMER_DEVICE_POLL)
            return FALSE;
        m_setup.PollDevices();
        return TRUE;
    case UM_STARTUP_CONNECT: m_setup.OnStartupConnect(); return TRUE;
    case UM_DEVICE_VERSION: m_setup.OnDeviceVersion(); return TRUE;
    case UM_READ_DONE: m_setup.OnReadDone(wParam); return TRUE;
    case UM_ALL_PRESETS_READ: m_setup.OnAllPresetsRead(); return TRUE;
    case UM_OUTPUT_MAP_RECEIVED: m_setup.OnOutputMapReceived(); return TRUE;
    case UM_STATUS_RECEIVED: m_setup.OnStatusReceived(lParam); return TRUE;
    case UM_EFFECT_RECEIVED: m_setup.OnEffectReceived(); return TRUE;
    case UM_TRANSFER_DONE: m_setup.OnTransferDone(); return TRUE;
    case UM_LINK_FAILED: m_setup.OnLinkFailed(lParam); return TRUE;
    case UM_USB_REOPEN: m_setup.OnUsbReopen(); return TRUE;
    case UM_NET_REACHABLE: m_setup.OnNetReachable(); return TRUE;
    case UM_STOP_PING: m_setup.OnStopPing(); return TRUE;
    case UM_TCP_ERROR: m_setup.OnTcpError(); return TRUE;
    case UM_DEFAULTS_LOADED: m_setup.OnDefaultsLoaded(lParam); return TRUE;
    case UM_FIRMWARE_REQUIRED: m_setup.OnFirmwareRequired(); return TRUE;
    case UM_UPDATE_DONE: m_setup.OnUpdateDone(lParam); return TRUE;
    case UM_UPDATE_FAILED: m_setup.OnUpdateFailed(); return TRUE;
    // Network data goes to the I/O worker rather than the setup.
    case UM_NET_DATA: m_view.m_ioWorker.OnNetData(static_cast<int>(lParam)); return TRUE;
    // Arrives from EnableLoadDefaults called off the GUI thread; wParam carries bEnable, so the
    // dialog is updated here on the GUI thread.
    case UM_LOAD_DEFAULTS_STATE: EnableLoadDefaults(static_cast<int>(wParam)); return TRUE;
    default:
        return FALSE;
    }
}

BOOL CVelmarViewLink::OnCommand(UINT nId)
{
    if (nId == IDC_CONNECT)
        m_setup.OnConnectButton();
    else if (nId == ID_LINK_USB)
        m_setup.OnLinkUsb();
    else if (nId == ID_LINK_NETWORK)
        m_setup.OnLinkNetwork();
    else if (nId >= ID_PICK_USB_FIRST && nId <= ID_PICK_USB_LAST)
        m_setup.OnPickUsbDevice(nId);
    else
        return FALSE;
    return TRUE;
}

void CVelmarViewLink::UpdateLinkButton(int bConnected)
{
    // The look for the state and language supplies three bitmaps, the caption and whether the
    // caption blinks; the other three bitmap slots are 0.
    const LinkButtonLook look = GetLinkButtonLook(bConnected, g_nLanguage);
    m_view.m_btnConnect.SetBitmaps(look.nNormal, look.nHover, look.nPressed, 0, 0, 0);
    m_view.m_linkStatus.SetText(look.strCaption);
    if (look.bBlink)
        m_view.m_linkStatus.StartBlink();
    else
        m_view.m_linkStatus.StopBlink();
}

void CVelmarViewLink::ShowPopupMenu(const std::vector<CLinkMenuItem>& items)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (const CLinkMenuItem& item : items)
        menu.AppendMenu(MF_STRING, item.nId, item.strText);
    CRect rc;
    m_view.m_btnConnect.GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, which TrackPopupMenu takes, so the menu opens 2
    // pixels under the button's lower left corner, e.g. y 102 for a bottom of 100; the pick comes
    // back as WM_COMMAND to the view and so through OnViewMessage.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, &m_view);
    menu.DestroyMenu();
}

void CVelmarViewLink::ResetLinkControls()
{
    m_view.m_transferBar.SetPos(0);
    m_view.m_editPresetName.SetWindowText("");
    m_view.m_btnPresetName.SetWindowText("");
    m_view.m_btnPresetName.SetCheck(FALSE);
}

void CVelmarViewLink::ShowProgress(int bFromDialog)
{
    // The display dialog is created in BuildUi; until then these progress calls do nothing.
    if (g_pDisplayDlg)
        g_pDisplayDlg->ShowProgress(bFromDialog);
}

void CVelmarViewLink::HideProgress()
{
    if (g_pDisplayDlg)
        g_pDisplayDlg->HideProgress();
}

void CVelmarViewLink::ResetTransferProgress(int nRange)
{
    if (!g_pDisplayDlg)
        return;
    g_pDisplayDlg->m_progress.SetRange(0, nRange);
    g_pDisplayDlg->m_progress.SetPos(0);
}

void CVelmarViewLink::StartTransferBars(int nRange)
{
    m_view.m_transferBar.SetRange(0, nRange);
    m_view.m_transferBar.SetPos(0);
    // Both bars get the same range, but StepTransferBar moves only the view's bar.
    ResetTransferProgress(nRange);
}

void CVelmarViewLink::ShowDefaultsProgress()
{
    if (!g_pDisplayDlg)
        return;
    g_pDisplayDlg->SetDefaultsMode(0);
    g_pDisplayDlg->ShowProgress(1);
}

void CVelmarViewLink::StepTransferBar()
{
    m_view.m_transferBar.SetPos(m_view.m_transferBar.GetCurrentPos() + 1);
}

// The advanced settings dialog, while one exists (no command opens it).
static CAdv_Seting* AdvancedDialog()
{
    // dynamic_cast yields null when the global is null or not this dialog type, so the callers
    // below then do nothing.
    return dynamic_cast<CAdv_Seting*>(g_pAdvSetingDlg);
}

void CVelmarViewLink::EnableLoadDefaults(int bEnable)
{
    // The update poller starts the worker on its own thread.
    if (!IsGuiThread()) {
        // Returns at once; the posted message comes back through OnViewMessage on the GUI thread,
        // which calls this method again.
        m_view.PostMessage(UM_LOAD_DEFAULTS_STATE, static_cast<WPARAM>(bEnable), 0);
        return;
    }
    if (CAdv_Seting* pDlg = AdvancedDialog())
        pDlg->EnableLoadDefaults(bEnable);
}

void CVelmarViewLink::RefreshAdvanced()
{
    if (CAdv_Seting* pDlg = AdvancedDialog())
        pDlg->RefreshFromDevice();
}

void CVelmarViewLink::ShowWifiEndpoint()
{
    if (CAdv_Seting* pDlg = AdvancedDialog())
        pDlg->ShowWifiEndpoint();
}

void CVelmarViewLink::KillDemoTimer()
{
    // Timer 1 on the view, not the device poll timer (7).
    m_view.KillTimer(1);
}

void CVelmarViewLink::ApplyPairAndLinkState()
{
    m_view.ApplyPairAndLinkState();
}

void CVelmarViewLink::ApplySystemSettings()
{
    m_view.ApplySystemSettings();
}

void CVelmarViewLink::ShowCurrentPresetName()
{
    m_view.ShowCurrentPresetName();
}

void CVelmarViewLink::SetSystemType(int nSource, int bSend)
{
    m_view.SetSystemType(nSource, bSend);
}

void CVelmarViewLink::SelectMappedChannel()
{
    m_view.m_outputDlg.SelectMappedChannel();
}

int CVelmarViewLink::SelectAllPresetsFile()
{
    return m_view.SelectAllPresetsFile();
}

void CVelmarViewLink::SaveAllPresetsFile()
{
    m_view.SaveAllPresetsFile();
}
