#pragma once
// The view's side of the link: opening and closing the USB and TCP links,
// the connect button and device changes, the handshake, the version check,
// the start-up read burst, and the handlers of what the link posts to the
// view. Runs on the GUI thread; reaches windows only through ILinkView.
//
// The view owns it beside the command object, the transports and the worker,
// sets g_hMainViewWnd to its window before anything connects, and hands on:
// UM_STARTUP_CONNECT, UM_DEVICE_VERSION, UM_READ_DONE, UM_ALL_PRESETS_READ,
// UM_OUTPUT_MAP_RECEIVED, UM_STATUS_RECEIVED, UM_EFFECT_RECEIVED,
// UM_TRANSFER_DONE, UM_LINK_FAILED, UM_USB_REOPEN, UM_NET_REACHABLE,
// UM_STOP_PING, UM_TCP_ERROR, UM_DEFAULTS_LOADED, UM_FIRMWARE_REQUIRED,
// UM_UPDATE_DONE, UM_UPDATE_FAILED to the handler of the same name, UM_NET_DATA to CIoWorker::OnNetData, button
// 1413 to OnConnectButton, commands 732 / 733 / 6600..6700 to OnLinkUsb /
// OnLinkNetwork / OnPickUsbDevice, and a 1000 ms timer to PollDevices.

#include "link/ClientSocket.h"
#include "link/FirmwareCycles.h"
#include "link/FirmwareImage.h"
#include "link/ILinkView.h"
#include "link/SerialPort.h"
#include "link/SystemCommands.h"
#include "platform/core/PerfCounter.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinTypes.h"
#include "platform/io/HidTransport.h"

#include <atomic>
#include <functional>
#include <string>

class CIoWorker;
class CKTVCommand;
class CKTV_Data;
class CNet_Socket;
class CSendData;
class CUsbLink;

class CConnectionSetup
{
public:
    // Installs the firmware cycles in the worker.
    CConnectionSetup(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net, CIoWorker& worker, ILinkView& view);
    // Stops a worker still running a firmware cycle of this object.
    ~CConnectionSetup();
    CConnectionSetup(const CConnectionSetup&) = delete;
    CConnectionSetup& operator=(const CConnectionSetup&) = delete;

    void SetData(CKTV_Data* pData);
    int IsConnected() const;  // the view's link flag

    // Start-up and messages of the link.
    void OnStartupConnect();
    // Caller holds g_sendLock. bFull 0: handshake and version request;
    // bFull 1: the six names and the system items, counted.
    void QueueStartupReads(int bFull);
    // The whole read after an accepted version: the names, the system
    // settings and the live preset in one burst numbered from 0, behind
    // what is queued already.
    void QueueWholeRead();
    // After the factory reset is queued: nothing the program still meant to
    // send counts any more, and the unit is read back whole once it has
    // answered the reset (one frame is in flight at a time).
    void ReadBackAfterReset();
    void OnDeviceVersion();
    void ShowVersionMismatch();
    void ShowNotConnected();
    // After a dialog that comes before a transfer: 1 when the link is still
    // up, else 0, telling the user unless the close that ended the link has
    // told them already.
    int LinkStillUp();
    void ShowLinkLost();
    // A running update failed: the notice and the update dialog's status line.
    void ShowUpdateFailed();
    void OnLinkFailed(LPARAM lParam);
    void ReopenLink();
    void OnReadDone(WPARAM wParam);
    void OnAllPresetsRead();
    void OnOutputMapReceived();
    void OnStatusReceived(LPARAM lParam);
    void OnEffectReceived();
    void OnTransferDone();
    // An empty data reply: the unit needs new firmware; the link closes.
    void OnFirmwareRequired();
    void LoadSpeakerTypes(int bQuiet);
    void ApplySpeakerTypesToOutputs();

    // USB.
    int ConnectUsbPath(const std::string& path);
    void OnLinkUsb();
    void OnConnectButton();
    void OnPickUsbDevice(UINT nId);
    // Only an arriving interface with the unit's identity is opened.
    void OnDeviceChange(UINT nEvent, const HidDeviceInfo& device);
    // The 1 s device timer: arrivals and removals since the last look, and
    // the unit back from a USB update.
    void PollDevices();
    int CloseUsbLink();
    void OnUsbReopen();

    // TCP.
    int ConnectTcp();
    void DisconnectTcp();
    int ReconnectTcp();
    void OnNetReachable();
    void OnStopPing();
    void OnLinkNetwork();
    void OnTcpError();
    void OnDefaultsLoaded(LPARAM lParam);

    // Serial (SerialLink.cpp): the port g_strSerialPort names. Nothing in
    // the program selects this link; the update poller's tries open it
    // when the link kind is serial.
    BOOL OpenSerialLink(const CString& strUnused = CString());
    BOOL CloseSerialLink();
    CSerialPort& SerialPort() { return m_serialPort; }

    // Whole presets in numbered bursts with the progress window
    // (PresetTransfers.cpp). Each returns at once without a link.
    // The live preset, the six stored presets, the output map and the
    // system settings; caller holds g_sendLock.
    void WriteAllPresets();
    // The live image into preset n (0 the live preset, caller holds
    // g_sendLock); bPackLive packs the parameter set first and names preset
    // n current, else the unit is muted around the burst.
    void WritePreset(int nPreset, int bPackLive);
    // The six stored presets into the PC's copy after the user chose the
    // file to write them to; 0 when the user cancels.
    int ReadAllPresets();
    // Preset n of the unit into the live state; 0 continues the numbering
    // of the start-up burst (caller holds g_sendLock).
    void ReadPreset(int nPreset, int nUnused = 0);
    // The input-source switch: source t becomes the unit's, the next
    // differing status report is skipped.
    void SendInputSource(int nSource);
    CSystemCommands& Commands() { return m_commands; }

    // Firmware update (FirmwareUpdate.cpp). The update file's images and
    // frames; the cycles run on the worker.
    CFirmwareImage& Firmware() { return m_firmware; }
    // Open the unit for an update and start the worker in firmware mode;
    // 0 when the path is claimed, the unit does not open or (TCP) is not
    // reachable.
    int StartUpdateOverUsb(const std::string& path);
    int StartUpdateOverTcp();
    // The worker stopped and the transport closed, when a link is up.
    void StopLink(int nUnused = 0);
    // The user ends a running update.
    void AbortUpdate();
    // UM_UPDATE_DONE (only with 57) and UM_UPDATE_FAILED.
    void OnUpdateDone(LPARAM lParam);
    void OnUpdateFailed();
    // One try of the update poller (on its thread) to reopen the link of
    // g_nConnectionKind and start the update; bRetry FALSE on the last try.
    int ResumeUpdateLink(int bRetry);
    // The same try, but with g_bLinkKindUnchanged set it keeps the running
    // worker and only switches it to update traffic. Nothing calls it.
    int ResumeUpdateLinkKeepingWorker(int bRetry);

    // Older send steps nothing in the program calls: each writes the head
    // once and counts the calls while it stays unanswered.
    int SendNextTcp();
    int SendNextUsb();

    int m_nTransferCount = 0;
    int m_bSkipStatusSwitch = 0;
    int m_bHiLevelMixing = 0;
    int m_nTcpErrorCount = 0;
    int m_nTcpReconnects = 0;  // by SendNextTcp since the link opened
    CClientSocket m_clientSocket;  // never connected; closed with the link

private:
    // Appends a frame numbered with the running count; bAdvance 0 gives
    // the next frame the same number.
    void QueueCounted(CSendData* pFrame, int bAdvance = 1);
    // The six input and eight output blocks of a preset, counted, as the
    // builder makes them (type, channel); the last may end a batch and keep
    // its number as the burst's range.
    enum class BatchEnd { None, Write, Read };
    void QueueBlocks(const std::function<CSendData*(int nType, int nChannel)>& build, BatchEnd end,
                     int bHoldLast);
    // Steps shared by every successful USB open: empty queue, no pending
    // marks, handshake queued, connected look, worker started.
    void StartOpenedUsbLink();
    void ResetPendingMarks();
    // A closing link ends the burst that ran on it: the busy flag, the
    // progress window and the all-presets file still due.
    void EndTransfer();
    void CloseByKind();
    void RestoreFactoryEndpoint();
    void OnUpdateLinkLost();
    // After a successful update: the link of that kind opens again once the
    // unit is back (TryUsbReturn on the device timer for USB).
    void AwaitUnitReturn(int nKind, const std::string& usbPath);
    void TryUsbReturn();
    // Starts the worker on an opened link in firmware mode.
    void StartUpdateWorker();
    int TryUpdateLink(int bRetry, int bKeepWorker);
    void BeginUpdateTraffic(int bKeepWorker);

    CKTVCommand& m_command;
    CUsbLink& m_usb;
    CNet_Socket& m_net;
    CIoWorker& m_worker;
    ILinkView& m_view;
    CKTV_Data* m_pData = nullptr;
    CSystemCommands m_commands;
    CFirmwareImage m_firmware{m_command};
    CFirmwareCycles m_hexCycles{m_command, m_usb, m_net, m_firmware};
    CSerialPort m_serialPort{m_command};
    // The all-presets read is queued and its file not yet written; every
    // other burst starts with it clear, and a closing link clears it.
    int m_bAllPresetsFileDue = 0;
    // Cleared by a start of the update worker, which may run on the update
    // poller's thread; read by the device timer.
    std::atomic<int> m_bAwaitUsbReturn{0};
    std::string m_usbReturnPath;
    LARGE_INTEGER m_updateDoneAt{};
};
