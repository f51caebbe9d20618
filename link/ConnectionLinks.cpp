// The USB and TCP halves of CConnectionSetup: opening, closing, the connect
// button and its pop-ups, device changes and the WIFI answers.

#include "link/ConnectionSetup.h"

#include "link/IoWorker.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "link/LinkRules.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/KTV_Data.h"
#include "platform/core/Notice.h"
#include "platform/core/PostedMessages.h"
#include "platform/io/UnitAddress.h"

#include <cstring>
#include <strings.h>

namespace {

// The code given with every notice posted here.
constexpr int NOTICE_INFO_CODE = 2000;

} // namespace

int CConnectionSetup::ConnectUsbPath(const std::string& path)
{
    // A path already in use is refused. Callers post the failure notice themselves when this
    // returns 0.
    if (!m_usb.IsUsbPathFree(path))
        return 0;
    m_usb.SetUsbPath(path);
    if (!m_usb.OpenUsbDevice())
        return 0;
    StartOpenedUsbLink();
    return 1;
}

void CConnectionSetup::OnLinkUsb()
{
    // The kind is set before the search and reset to NONE on failure; ConnectTcp and device
    // arrival both need NONE to act.
    g_nConnectionKind = CONNECTION_USB;
    if (m_usb.FindAndOpenUsbDevice()) {
        StartOpenedUsbLink();
        return;
    }
    PostNotice(UsbFailText(g_nLanguage), NOTICE_INFO_CODE);
    g_nConnectionKind = CONNECTION_NONE;
}

void CConnectionSetup::OnConnectButton()
{
    g_bHandshakeWait = 0;
    // With a link up, the button disconnects: the worker is stopped first, then there is a pause,
    // and only then is the link closed.
    if (IsConnected()) {
        m_worker.StopIoThread(1);
        LinkSleep(LinkTimings().disconnectPauseMs);
        CloseByKind();
        return;
    }
    const std::vector<std::string> freePaths = m_usb.CollectFreeUsbPaths();
    const int nFree = static_cast<int>(freePaths.size());
    auto usbItems = [&] {
        std::vector<CLinkMenuItem> items;
        // Items stop at ID_PICK_USB_LAST, so free devices beyond that range get no menu entry.
        // Device i is shown as USB(i+1) with the id ID_PICK_USB_FIRST + i.
        for (int i = 0; i < nFree && ID_PICK_USB_FIRST + i <= ID_PICK_USB_LAST; ++i) {
            CString strText;
            strText.Format("USB%d", i + 1);
            items.push_back({static_cast<UINT>(ID_PICK_USB_FIRST + i), strText});
        }
        return items;
    };
    // ChooseConnectAction picks the action from the free-device count and whether the network unit
    // answers.
    switch (ChooseConnectAction(nFree, m_net.m_bReachable)) {
    case ConnectAction::LinkMenu:
        m_view.ShowPopupMenu({{ID_LINK_USB, CString("USB")}, {ID_LINK_NETWORK, g_strWifiName}});
        break;
    case ConnectAction::UsbMenuWithWifi: {
        std::vector<CLinkMenuItem> items = usbItems();
        // The WIFI item is labelled with the device's IP address.
        items.push_back({ID_LINK_NETWORK, CString(GetDeviceIp().c_str())});
        m_view.ShowPopupMenu(items);
        break;
    }
    case ConnectAction::ConnectUsb:
        if (!ConnectUsbPath(freePaths[0]))
            PostNotice(UsbFailText(g_nLanguage), NOTICE_INFO_CODE);
        break;
    case ConnectAction::UsbMenu:
        m_view.ShowPopupMenu(usbItems());
        break;
    case ConnectAction::ConnectTcp:
        ConnectTcp();
        break;
    case ConnectAction::NoDevice:
        PostNotice(NoDeviceText(g_nLanguage, g_nSystemLcid), NOTICE_INFO_CODE);
        break;
    }
}

void CConnectionSetup::OnPickUsbDevice(UINT nId)
{
    const int nIndex = static_cast<int>(nId) - static_cast<int>(ID_PICK_USB_FIRST);
    const std::vector<std::string> freePaths = m_usb.GetFreeUsbPaths();
    // An id whose index is negative or beyond the current free list does nothing.
    if (nIndex < 0 || nIndex >= static_cast<int>(freePaths.size()))
        return;
    if (!ConnectUsbPath(freePaths[static_cast<size_t>(nIndex)]))
        PostNotice(UsbFailText(g_nLanguage), NOTICE_INFO_CODE);
}

void CConnectionSetup::OnDeviceChange(UINT nEvent, const HidDeviceInfo& device)
{
    if (nEvent == DBT_DEVICEARRIVAL) {
        // Keyboards and other HID interfaces arrive too: only the unit is opened.
        if (g_nConnectionKind == CONNECTION_NONE && !IsConnected() && !g_bUpdatePollRunning &&
            IsUnitIdentity(device))
            ConnectUsbPath(device.path);
        return;
    }
    if (nEvent != DBT_DEVICEREMOVECOMPLETE)
        return;
    // The removal of another device, or any removal while the link is not USB, only refreshes the
    // device list.
    if (strcasecmp(device.path.c_str(), m_usb.GetUsbPath().c_str()) != 0 || g_nConnectionKind != CONNECTION_USB) {
        m_usb.EnumerateHidDevices();
        return;
    }
    if (!g_bUsbOpen || !IsConnected())
        return;
    // During an update, HEX_APPLY marks the device closed without tearing down and WAKEUP is
    // ignored; any other step ends the link in full.
    const int nStep = g_nUpdateStepSent;
    if (nStep == IAP_HEX_APPLY) {
        // The unit restarts into its loader; the update reconnects.
        g_bUsbOpen = 0;
        return;
    }
    if (nStep == IAP_WAKEUP)
        return;
    g_bUsbOpen = 0;
    OnUpdateLinkLost();
    ShowLinkLost();
    m_usb.DeleteUsbPathValue();
    m_usb.EnumerateHidDevices();
    g_bFirmwareUpdate = 0;
    m_usb.SetUsbPath("");
}

void CConnectionSetup::PollDevices()
{
    std::vector<HidDeviceInfo> arrived;
    std::vector<std::string> removed;
    m_usb.DiffDevices(arrived, removed);
    // Removals are handled before arrivals, so a lost unit is closed and the kind reset to NONE
    // before an arriving unit is considered.
    for (const std::string& path : removed)
        OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, HidDeviceInfo{path, 0, 0, 0});
    for (const HidDeviceInfo& device : arrived)
        OnDeviceChange(DBT_DEVICEARRIVAL, device);
    TryUsbReturn();
}

void CConnectionSetup::OnUpdateLinkLost()
{
    m_worker.StopIoThread(1);
    // The update flag is read before the link is closed.
    const bool bUpdating = g_bFirmwareUpdate != 0;
    CloseByKind();
    if (bUpdating)
        ShowUpdateFailed();
}

void CConnectionSetup::EndTransfer()
{
    g_bTransferBusy = 0;
    m_bAllPresetsFileDue = 0;
    m_view.HideProgress();
}

int CConnectionSetup::CloseUsbLink()
{
    m_view.KillDemoTimer();
    m_usb.CloseDevice();
    m_worker.m_bConnected = 0;
    g_bDeviceConnected = 0;
    m_view.ResetLinkControls();
    g_bPendingSystem5 = 0;
    g_bPendingSystem2 = 0;
    ResetPendingMarks();
    EndTransfer();
    m_view.UpdateLinkButton(0);
    m_usb.DeleteUsbPathValue();
    g_nConnectionKind = CONNECTION_NONE;
    ResetUsbLinkState();
    // Always returns 1.
    return 1;
}

void CConnectionSetup::OnUsbReopen()
{
    if (m_usb.ReopenUsb())
        m_worker.StartIoThread(1);
}

int CConnectionSetup::ConnectTcp()
{
    // Refused while any link kind is active. The kind is set at once, and reset only on failure.
    if (g_nConnectionKind != CONNECTION_NONE)
        return 0;
    g_nConnectionKind = CONNECTION_TCP;
    if (m_net.HasAdapterInDeviceSubnet() && m_net.Connect()) {
        m_nTcpReconnects = 0;
        m_nTcpErrorCount = 0;
        m_command.SetOwner(g_hMainViewWnd);
        m_command.ClearQueue();
        ResetPendingMarks();
        m_nTransferCount = 0;
        m_worker.m_bConnected = 1;
        {
            // Both are set under g_sendLock before the worker starts.
            CCriticalSectionGuard guard(g_sendLock);
            g_bTcpUp = 1;
            QueueStartupReads(0);
        }
        m_worker.StartIoThread(1);
        m_view.UpdateLinkButton(1);
        return 1;
    }
    PostNotice(WifiFailText(g_nLanguage), NOTICE_INFO_CODE);
    g_nConnectionKind = CONNECTION_NONE;
    return 0;
}

void CConnectionSetup::DisconnectTcp()
{
    // Both sockets are closed.
    m_clientSocket.Close();
    m_net.Close();
    m_worker.m_bConnected = 0;
    g_bDeviceConnected = 0;
    m_view.ResetLinkControls();
    ResetPendingMarks();
    m_view.UpdateLinkButton(0);
    EndTransfer();
    g_nConnectionKind = CONNECTION_NONE;
    ResetNetLinkState();
}

int CConnectionSetup::ReconnectTcp()
{
    // Close, pause, then connect again; the progress bar is hidden only when the connection
    // succeeds.
    m_net.Close();
    LinkSleep(LinkTimings().disconnectPauseMs);
    if (!m_net.Connect())
        return 0;
    m_view.HideProgress();
    return 1;
}

void CConnectionSetup::OnNetReachable()
{
    // Pinging stops only when the connection was made.
    if (ConnectTcp())
        PostMessage(g_hMainViewWnd, UM_STOP_PING, 0, 0);
}

void CConnectionSetup::OnStopPing()
{
    m_net.StopPing(1);
}

void CConnectionSetup::OnLinkNetwork()
{
    ConnectTcp();
}

void CConnectionSetup::OnTcpError()
{
    ++m_nTcpErrorCount;
    // The count is reset only on connect and after a disconnect, so it keeps counting across
    // successful reconnects. Errors 1 and 2 reconnect; error 3 ends the link.
    if (m_nTcpErrorCount <= 2 && ReconnectTcp()) {
        m_command.ResetReceive();
        m_worker.StartIoThread(1);
        return;
    }
    m_worker.StopIoThread(1);
    // Told before the disconnect clears the link kind the notice is chosen by.
    ShowNotConnected();
    DisconnectTcp();
    m_nTcpErrorCount = 0;
}

// The "factory" endpoint honours NERIO_UNIT_ADDRESS, so a reset answer never
// points a simulated set-up at the real module's address.
void CConnectionSetup::RestoreFactoryEndpoint()
{
    const UnitEndpoint endpoint = DefaultUnitEndpoint();
    SetDeviceEndpoint(endpoint.ip, endpoint.port);
}

void CConnectionSetup::OnDefaultsLoaded(LPARAM lParam)
{
    // Over USB, lParam 1 also restores the factory endpoint and shows it.
    if (g_nConnectionKind == CONNECTION_USB) {
        g_bTransferBusy = 0;
        PostNotice(WifiResetText(lParam == 1, g_nLanguage), NOTICE_INFO_CODE);
        if (lParam == 1) {
            RestoreFactoryEndpoint();
            m_view.ShowWifiEndpoint();
        }
    } else if (g_nConnectionKind == CONNECTION_TCP) {
        RestoreFactoryEndpoint();
        OnConnectButton();
        m_net.m_bReachable = 0;
        RestoreFactoryEndpoint();
        m_view.ShowWifiEndpoint();
        PostNotice(WifiFailText(g_nLanguage), NOTICE_INFO_CODE);
    }
}

namespace {

void NoteBurstEnd(const CSendData& head)
{
    // lParam 1 marks the end of a write burst and 0 the end of a read burst; the write test comes
    // first.
    if (head.IsLastOfWrite())
        PostMessage(g_hMainViewWnd, UM_TRANSFER_DONE, 0, 1);
    else if (head.IsLastOfRead())
        PostMessage(g_hMainViewWnd, UM_TRANSFER_DONE, 0, 0);
}

} // namespace

int CConnectionSetup::SendNextTcp()
{
    // Returns 1 when a frame was sent on this call and 0 otherwise. The result of Send is not
    // used.
    CSendData* pHead = m_command.GetHead();
    if (!pHead)
        return 0;
    if (pHead->IsUnsent()) {
        pHead->SetUnsent(0);
        m_clientSocket.Send(pHead->GetData(), pHead->GetSize());
        m_clientSocket.NoteSent(pHead->GetData(), pHead->GetSize());
        if (pHead->IsCounted())
            m_view.StepTransferBar();
        NoteBurstEnd(*pHead);
        return 1;
    }
    pHead->SetRetry(pHead->GetRetry() + 1);
    // A frame already sent waits up to 80 calls for its answer before a reconnect is tried.
    if (pHead->GetRetry() <= 80)
        return 0;
    // The fourth reconnect attempt since the last connect gives up and disconnects, so at most
    // three reconnects are made.
    if (++m_nTcpReconnects >= 4) {
        ShowNotConnected();
        DisconnectTcp();
        return 0;
    }
    if (!ReconnectTcp()) {
        DisconnectTcp();
        return 0;
    }
    pHead->SetRetry(0);
    pHead->SetUnsent(1);
    // After a reconnect the head is marked unsent, so this call sends it and returns 1.
    return SendNextTcp();
}

int CConnectionSetup::SendNextUsb()
{
    CSendData* pHead = m_command.GetHead();
    if (!pHead)
        return 0;
    if (pHead->IsUnsent()) {
        pHead->SetUnsent(0);
        IByteTransport& transport = m_usb.Transport();
        pHead->ResetSendPos();
        // With the transport closed the frame is not written or marked sent, but it still counts
        // as handled and returns 1.
        if (transport.IsOpen()) {
            pHead->MarkSent();
            transport.Write(pHead->GetData(), pHead->GetSize(), static_cast<int>(LinkTimings().usbWriteWaitMs));
        }
        if (pHead->IsCounted())
            m_view.StepTransferBar();
        NoteBurstEnd(*pHead);
        return 1;
    }
    pHead->SetRetry(pHead->GetRetry() + 1);
    // A sent frame waits up to 200 calls; after that the USB link is closed.
    if (pHead->GetRetry() <= 200)
        return 0;
    ShowNotConnected();
    CloseUsbLink();
    return 0;
}
