// The firmware update half of CConnectionSetup: starting an update over USB
// or TCP, the update poller's tries, and the endings the user sees.

#include "link/ConnectionSetup.h"

#include "link/IoWorker.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkRules.h"
#include "link/LinkTimings.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "platform/core/Notice.h"
#include "platform/core/PerfCounter.h"
#include "platform/core/PostedMessages.h"

namespace {

constexpr int NOTICE_INFO_CODE = 2000;
constexpr int NOTICE_WARN_CODE = 2001;
constexpr LPARAM UPDATE_DONE_CODE = 57;

void SetUpdateStatus(const CString& strText)
{
    if (m_pCurHexUpTip)
        m_pCurHexUpTip->SetText(strText);
}

} // namespace

void CConnectionSetup::StartUpdateWorker()
{
    m_bAwaitUsbReturn = 0;
    m_command.SetOwner(g_hMainViewWnd);
    m_command.ClearQueue();
    g_bFirmwareUpdate = 1;
    m_worker.StartIoThread(1);
}

int CConnectionSetup::StartUpdateOverUsb(const std::string& path)
{
    if (!m_usb.IsUsbPathFree(path))
        return 0;
    m_usb.SetUsbPath(path);
    if (!m_usb.OpenUsbDevice())
        return 0;
    StartUpdateWorker();
    return 1;
}

int CConnectionSetup::StartUpdateOverTcp()
{
    if (!m_net.m_bReachable || !m_net.Connect())
        return 0;
    g_bTcpUp = 1;
    StartUpdateWorker();
    return 1;
}

void CConnectionSetup::StopLink(int /*nUnused*/)
{
    if (!IsConnected())
        return;
    m_worker.StopIoThread(1);
    CloseByKind();
}

void CConnectionSetup::AbortUpdate()
{
    StopLink();
    g_bFirmwareUpdate = 0;
    PostNotice(FirmwareAbortText(g_nLanguage), NOTICE_WARN_CODE);
}

void CConnectionSetup::OnUpdateDone(LPARAM lParam)
{
    // An update the user aborted meanwhile is not reported as done.
    if (lParam != UPDATE_DONE_CODE || !g_bFirmwareUpdate)
        return;
    m_worker.StopIoThread(1);
    g_bFirmwareUpdate = 0;
    const int nKind = g_nConnectionKind;
    const std::string usbPath = m_usb.GetUsbPath();
    CloseByKind();
    PostNotice(UpdateDoneText(g_nLanguage), NOTICE_INFO_CODE);
    AwaitUnitReturn(nKind, usbPath);
}

// The unit restarts with its new firmware and is connected again once it is
// back, after the pause the restart takes: over WIFI the reachability check
// finds the module anew (it pauses after an update before it reports it);
// over USB the device check tries the unit once (a unit that comes back
// under a new path arrives as any other).
void CConnectionSetup::AwaitUnitReturn(int nKind, const std::string& usbPath)
{
    if (nKind == CONNECTION_TCP) {
        m_net.m_bReachable = 0;
    } else if (nKind == CONNECTION_USB) {
        m_usbReturnPath = usbPath;
        QueryPerformanceCounter(&m_updateDoneAt);
        m_bAwaitUsbReturn = 1;
    }
}

void CConnectionSetup::TryUsbReturn()
{
    if (!m_bAwaitUsbReturn || PerfElapsedMs(m_updateDoneAt) < LinkTimings().afterUpdatePauseMs)
        return;
    m_bAwaitUsbReturn = 0;
    if (g_nConnectionKind == CONNECTION_NONE && !IsConnected() && !g_bUpdatePollRunning)
        ConnectUsbPath(m_usbReturnPath);
}

void CConnectionSetup::OnUpdateFailed()
{
    ShowNotConnected();
    PostNotice(FirmwareFailText(g_nLanguage), NOTICE_WARN_CODE);
}

void CConnectionSetup::BeginUpdateTraffic(int bKeepWorker)
{
    if (!bKeepWorker) {
        StartUpdateWorker();
        return;
    }
    m_command.ClearQueue();
    g_bFirmwareUpdate = 1;
    SetEvent(g_ioEvents[IO_EVENT_FIRMWARE]);
    ResetEvent(g_ioEvents[IO_EVENT_NORMAL]);
}

int CConnectionSetup::ResumeUpdateLink(int bRetry)
{
    return TryUpdateLink(bRetry, FALSE);
}

int CConnectionSetup::ResumeUpdateLinkKeepingWorker(int bRetry)
{
    return TryUpdateLink(bRetry, g_bLinkKindUnchanged);
}

int CConnectionSetup::TryUpdateLink(int bRetry, int bKeepWorker)
{
    switch (g_nConnectionKind) {
    case CONNECTION_USB:
        if (m_usb.FindAndOpenUsbDevice()) {
            BeginUpdateTraffic(bKeepWorker);
            return TRUE;
        }
        if (bRetry) {
            SetUpdateStatus(g_nLanguage == 1 ? "连接Usb" : g_nLanguage == 2 ? "Verbunden Usb" : "Connected Usb");
            m_usb.DeleteUsbPathValue();
            return FALSE;
        }
        break;
    case CONNECTION_TCP:
        if (m_net.m_bReachable && m_net.Connect()) {
            g_bTcpUp = 1;
            BeginUpdateTraffic(bKeepWorker);
            return TRUE;
        }
        if (bRetry) {
            SetUpdateStatus(g_nLanguage == 1 ? "连接网络" : "Connected NetWork");
            return FALSE;
        }
        break;
    case CONNECTION_SERIAL:
        // Every try opens the port: an update started on a closed port
        // would never end.
        if (OpenSerialLink()) {
            BeginUpdateTraffic(bKeepWorker);
            return TRUE;
        }
        if (bRetry)
            return FALSE;
        break;
    default:
        return FALSE;
    }
    g_bFirmwareUpdate = 0;
    m_command.ClearQueue();
    switch (g_nConnectionKind) {
    case CONNECTION_USB:
        ShowNotConnected();
        if (m_pCurHexUpTip)
            PostNotice(FirmwareAbortText(g_nLanguage), NOTICE_WARN_CODE);
        break;
    case CONNECTION_TCP:
        SetUpdateStatus("固件更新失败");
        PostMessage(g_hMainViewWnd, UM_UPDATE_FAILED, 0, 0);
        break;
    default:
        ShowNotConnected();
        break;
    }
    return FALSE;
}
