/*
 * Runs the link's life on the GUI thread. Opening USB queues a handshake and a version request. An
 * accepted version queues the whole read of names, system items and the live preset. The read
 * handlers then load what the worker parsed into the model and refresh the view through ILinkView.
 * A failed link stops the worker, tells the user and closes by g_nConnectionKind. Shared system
 * bytes are read and changed under g_sendLock because the worker's parser writes them. Handlers
 * that load the model skip that step until SetData has supplied one.
 */
#include "link/ConnectionSetup.h"

#include "link/IoWorker.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkRules.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "platform/core/Debug.h"
#include "platform/core/Notice.h"

#include <cstring>

namespace {

// Code for notices about a link that failed or did not open.
constexpr int NOTICE_INFO_CODE = 2000;
// Code for the firmware notices, both the failed update and the unit that needs new firmware.
constexpr int NOTICE_WARN_CODE = 2001;

// The unit takes the keys a read renumbered: a later join writes only the
// joining output's key, which must equal the members' keys on the unit too.
// The rest of each group is what the unit just sent. Queued directly, as a
// pending mark would make the scan rename the live preset for a mere read.
void QueueRenumberedLinkKeys(CKTVCommand& command, int nChanged)
{
    // Bit i of nChanged stands for output i, so nChanged 0b101 queues frames for outputs 0 and 2
    // only. A builder that returns null skips that output.
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (nChanged & (1 << i))
            if (CSendData* pFrame = BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, i, OUTPUT_GROUP_LIMITER))
                command.Enqueue(pFrame);
}

} // namespace

// The lambdas capture this, so the worker calls into this object's m_hexCycles until the
// destructor clears them. m_commands shares the same command object, worker and view.
CConnectionSetup::CConnectionSetup(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net, CIoWorker& worker,
                                   ILinkView& view)
    : m_command(command), m_usb(usb), m_net(net), m_worker(worker), m_view(view), m_commands(command, worker, view)
{
    m_worker.m_usbHexCycle = [this] { m_hexCycles.UsbHexCycle(); };
    m_worker.m_netHexCycle = [this] { m_hexCycles.NetHexCycle(); };
    m_worker.m_hSerialWake = m_serialPort.RunEvent();
    m_worker.m_hSerialDone = m_serialPort.ReplyEvent();
}

CConnectionSetup::~CConnectionSetup()
{
    // The worker stops before the hooks are cleared, so no cycle can be running in m_hexCycles
    // while they go.
    m_worker.StopIoThread(0);
    m_worker.m_usbHexCycle = nullptr;
    m_worker.m_netHexCycle = nullptr;
    m_worker.m_hSerialWake = nullptr;
    m_worker.m_hSerialDone = nullptr;
}

void CConnectionSetup::SetData(CKTV_Data* pData)
{
    m_pData = pData;
    m_commands.SetData(pData);
}

int CConnectionSetup::IsConnected() const
{
    return m_worker.m_bConnected;
}

void CConnectionSetup::ResetPendingMarks()
{
    if (m_pData)
        m_pData->ResetAll(0);
}

void CConnectionSetup::OnStartupConnect()
{
    std::vector<HidDeviceInfo> arrived;
    std::vector<std::string> removed;
    // The arrival and removal lists are dropped. A unit already plugged in is opened just below
    // instead.
    m_usb.DiffDevices(arrived, removed);  // the device timer starts from here
    if (m_usb.FindAndOpenUsbDevice())
        StartOpenedUsbLink();
    // The ping starts whether or not a USB unit opened.
    m_net.StartPing();
}

void CConnectionSetup::StartOpenedUsbLink()
{
    // Order matters here. The queue is emptied and the count zeroed before anything is queued, and
    // the connected flag is set before the worker starts, since the worker reads it.
    m_command.SetOwner(g_hMainViewWnd);
    m_command.ClearQueue();
    ResetPendingMarks();
    m_nTransferCount = 0;
    m_worker.m_bConnected = 1;
    g_nConnectionKind = CONNECTION_USB;
    {
        CCriticalSectionGuard guard(g_sendLock);
        // The short burst goes through Enqueue, not QueueCounted, so m_nTransferCount stays 0 for
        // the whole read that follows.
        QueueStartupReads(0);
    }
    // The new link starts with an all-zero input report.
    std::memset(g_usbInReport, 0, sizeof g_usbInReport);
    m_view.UpdateLinkButton(1);
    // The worker starts last, once the queue, flags and report are ready.
    m_worker.StartIoThread(1);
}

void CConnectionSetup::QueueStartupReads(int bFull)
{
    if (!bFull) {
        // Only the short burst marks a handshake as awaited. Query 5 goes only into this burst and
        // never into the full one.
        g_bHandshakeWait = 1;
        m_command.Enqueue(BuildSystemReadFrame(SYS_HANDSHAKE, 0));
        m_command.Enqueue(BuildSystemReadFrame(g_connectQueries[5], 0));
        return;
    }
    // Each frame takes the next number. With six stored presets the names take 0 to 5 after
    // QueueWholeRead's reset, and the five system queries take 6 to 10.
    for (int nPreset = 1; nPreset <= NUM_STORED_PRESETS; ++nPreset)
        QueueCounted(BuildSystemReadFrame(SYS_PRESET_NAME, nPreset));
    for (int i = 0; i < 5; ++i)
        QueueCounted(BuildSystemReadFrame(g_connectQueries[i], 0));
}

void CConnectionSetup::OnDeviceVersion()
{
    // Both rejections go through the connect button's handler, drop whatever is still queued and
    // blank the stored version with spaces. Only a major mismatch tells the user why.
    switch (CheckDeviceVersion(g_szDeviceVersion)) {
    case VersionVerdict::BadPrefix:
        OnConnectButton();
        m_command.ClearQueue();
        std::memset(g_szDeviceVersion, ' ', sizeof g_szDeviceVersion);
        return;
    case VersionVerdict::MajorMismatch:
        OnConnectButton();
        m_command.ClearQueue();
        ShowVersionMismatch();
        std::memset(g_szDeviceVersion, ' ', sizeof g_szDeviceVersion);
        return;
    case VersionVerdict::Accepted:
        break;
    }
    // Reached only for an accepted version, which gets the full read and the connected device
    // flag.
    QueueWholeRead();
    g_bDeviceConnected = 1;
}

void CConnectionSetup::QueueWholeRead()
{
    // The lock covers both calls, as QueueStartupReads and ReadPreset(0) require. Zeroing the
    // count numbers the burst from 0, and ReadPreset(0) continues that numbering.
    CCriticalSectionGuard guard(g_sendLock);
    m_nTransferCount = 0;
    QueueStartupReads(1);
    ReadPreset(0);
}

void CConnectionSetup::ReadBackAfterReset()
{
    // Does nothing without a link, so a reset made offline queues no read.
    if (!IsConnected())
        return;
    ResetPendingMarks();
    QueueWholeRead();
}

void CConnectionSetup::ShowVersionMismatch()
{
    PostNotice(VersionMismatchText(g_szDeviceVersion[7], g_nLanguage), VersionMismatchCaption(g_nLanguage));
}

void CConnectionSetup::ShowNotConnected()
{
    // A serial link, or no link kind at all, shows no notice.
    if (g_nConnectionKind == CONNECTION_USB)
        PostNotice(UsbFailText(g_nLanguage), NOTICE_INFO_CODE);
    else if (g_nConnectionKind == CONNECTION_TCP)
        PostNotice(WifiFailText(g_nLanguage), NOTICE_INFO_CODE);
}

int CConnectionSetup::LinkStillUp()
{
    if (IsConnected())
        return 1;
    // The close that ended the link told the user and cleared the link
    // kind, so no second notice shows for it here.
    ShowNotConnected();
    return 0;
}

void CConnectionSetup::ShowUpdateFailed()
{
    PostNotice(FirmwareFailText(g_nLanguage), NOTICE_WARN_CODE);
    if (m_pCurHexUpTip)
        m_pCurHexUpTip->SetText(FirmwareFailText(g_nLanguage));
}

void CConnectionSetup::ShowLinkLost()
{
    // Silent during a firmware update, where the unit leaving is expected.
    if (!g_bFirmwareUpdate)
        PostNotice(UsbFailText(g_nLanguage), NOTICE_INFO_CODE);
}

void CConnectionSetup::CloseByKind()
{
    // An unknown kind closes nothing.
    switch (g_nConnectionKind) {
    case CONNECTION_USB:
        CloseUsbLink();
        break;
    case CONNECTION_TCP:
        DisconnectTcp();
        break;
    case CONNECTION_SERIAL:
        CloseSerialLink();
        break;
    default:
        break;
    }
}

void CConnectionSetup::OnLinkFailed(LPARAM /*lParam*/)
{
    // Without a link this does nothing, so only the first UM_LINK_FAILED after an open acts.
    if (!IsConnected())
        return;
    TRACE("断开网络消息开始\n");
    // The worker stops before the transport closes, so no cycle writes to a closing link.
    m_worker.StopIoThread(1);
    if (g_bFirmwareUpdate) {
        // The flag is cleared before the notice, so later messages of this update see no update
        // running.
        g_bFirmwareUpdate = 0;
        ShowUpdateFailed();
    }
    // Comes before the close because the close clears the link kind that chooses this notice's
    // text.
    ShowNotConnected();
    CloseByKind();
    m_command.ClearQueue();
    TRACE("断开网络消息结束\n");
}

void CConnectionSetup::ReopenLink()
{
    // For USB this repeats StartOpenedUsbLink's steps but leaves pending marks, the link button
    // and the link kind as they were. A serial kind reopens nothing.
    if (g_nConnectionKind == CONNECTION_USB) {
        if (!m_usb.FindAndOpenUsbDevice()) {
            ShowNotConnected();
            return;
        }
        m_nTransferCount = 0;
        m_worker.m_bConnected = 1;
        m_command.SetOwner(g_hMainViewWnd);
        {
            CCriticalSectionGuard guard(g_sendLock);
            QueueStartupReads(0);
        }
        std::memset(g_usbInReport, 0, sizeof g_usbInReport);
        m_worker.StartIoThread(1);
    } else if (g_nConnectionKind == CONNECTION_TCP) {
        ConnectTcp();
    }
}

void CConnectionSetup::OnReadDone(WPARAM wParam)
{
    {
        CCriticalSectionGuard guard(g_sendLock);
        // The whole load runs under the lock, because the worker's parser writes the same records.
        m_bHiLevelMixing = g_inputSetup[4];
        // Keys are renumbered before the model loads, so the model and the frames queued below
        // carry the same keys.
        const int nRenumbered = RenumberLinkKeys(g_liveRecord);
        FixCrossoversAfterLoad();
        if (m_pData)
            m_pData->LoadFromRecord(&g_liveRecord, static_cast<int>(wParam));
        // Renumbered keys go to the unit only while the link is up. Offline they stay in the PC's
        // copy alone.
        if (IsConnected())
            QueueRenumberedLinkKeys(m_command, nRenumbered);
        // The model now matches the unit, so the live image no longer counts as changed.
        g_bLiveChanged = 0;
        m_view.ApplyPairAndLinkState();
        m_view.ApplySystemSettings();
        m_view.ShowCurrentPresetName();
        g_bDeviceConnected = 1;
        // The transfer that ended with this read frees the link for the next one.
        g_bTransferBusy = 0;
        m_view.RefreshAdvanced();
        ResetOutputMarks();
    }
    // The system type is set after the lock is released, so the view's work does not hold up the
    // worker's parser.
    if (IsValidInputSource(g_inputSetup[0]))
        m_view.SetSystemType(g_inputSetup[0], 0);
}

void CConnectionSetup::OnAllPresetsRead()
{
    // Cleared first, so a later OnTransferDone may free the link again. The busy flag is cleared
    // here only after the file is saved.
    m_bAllPresetsFileDue = 0;
    {
        // Only the file's copies: the unit's slots keep their keys, and a
        // slot loaded later comes back through the live read, which writes
        // its renumbered keys.
        CCriticalSectionGuard guard(g_sendLock);
        for (PresetRecord& record : g_storedRecords)
            RenumberLinkKeys(record);
    }
    m_view.SaveAllPresetsFile();
    g_bTransferBusy = 0;
}

void CConnectionSetup::LoadSpeakerTypes(int bQuiet)
{
    // A cleared duplicate goes back into the map too; nothing is sent.
    LoadSpeakerTypesFromMap();
    // A quiet load leaves g_bOutputMapPending set, so a later non-quiet load or a received map
    // still selects the channel.
    if (!bQuiet && g_bOutputMapPending) {
        g_bOutputMapPending = 0;
        m_view.SelectMappedChannel();
    }
}

void CConnectionSetup::ApplySpeakerTypesToOutputs()
{
    if (!m_pData)
        return;
    // Outputs the model does not hold are skipped. Output i takes table entry
    // SPEAKER_TABLE_OUTPUTS + i.
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (CKTV_OutData* pOutput = m_pData->GetOutput(i))
            pOutput->SetSpeakerType(g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + i]);
}

// The parser writes the system bytes on the worker under g_sendLock, so the
// handlers read and change them under it too.
void CConnectionSetup::OnOutputMapReceived()
{
    CCriticalSectionGuard guard(g_sendLock);
    g_masterSetup[MASTER_SETUP_MIXER_MODE] = 0;
    const int nSource = g_inputSetup[0];
    const int nAuxMode = g_inputSetup[1];
    const bool bValidSetup = IsValidInputSource(nSource) && IsValidAuxMode(nAuxMode);
    // The source row is chosen only when both source and aux mode are valid, and the same test
    // guards the globals set further down.
    if (bValidSetup)
        g_inputSourceTable.SelectRow(nSource, nAuxMode);

    ResetSpeakerTypes();
    // The received map becomes the outputs' part of the speaker table. When duplicates are
    // removed, the cleaned part is copied back and written to the unit, so the unit and the PC
    // agree.
    std::memcpy(g_speakerTypeTable + SPEAKER_TABLE_OUTPUTS, g_outputMap, NUM_OUTPUTS);
    if (RemoveDuplicateSpeakerTypes()) {
        std::memcpy(g_outputMap, g_speakerTypeTable + SPEAKER_TABLE_OUTPUTS, NUM_OUTPUTS);
        m_command.Enqueue(BuildSystemWriteFrame(SYS_OUTPUT_MAP, 0));
    }
    ApplySpeakerTypesToOutputs();
    RecomputeSpeakerTypes();
    if (g_bOutputMapPending) {
        g_bOutputMapPending = 0;
        m_view.SelectMappedChannel();
    }
    if (bValidSetup) {
        g_nSelectedInput = nSource;
        g_nInputGroup = nAuxMode;
    }
    // Queued after every received map, whether or not the map was changed.
    m_command.Enqueue(BuildSystemWriteFrame(SYS_PRESET_NAME, 0));
}

void CConnectionSetup::OnStatusReceived(LPARAM lParam)
{
    // Only report 15 on a live link is handled.
    if (!IsConnected() || lParam != 15)
        return;
    int nReported = 0;
    {
        CCriticalSectionGuard guard(g_sendLock);
        nReported = g_nDeviceStatus[14];
        // An invalid source, or the one already selected, changes nothing.
        if (!IsValidInputSource(nReported) || nReported == g_nSelectedInput)
            return;
        g_masterSetup[MASTER_SETUP_MIXER_MODE] = 0;
        if (IsValidAuxMode(g_inputSetup[1]))
            g_inputSourceTable.SelectRow(nReported, g_inputSetup[1]);
        // The mixer mode and the row still follow the report. Only the switch of the selected
        // source is skipped, once, after SendInputSource.
        if (m_bSkipStatusSwitch) {
            m_bSkipStatusSwitch = 0;
            return;
        }
        g_inputSetup[0] = static_cast<BYTE>(nReported);
        g_nSelectedInput = nReported;
    }
    m_view.SetSystemType(nReported, 0);
}

void CConnectionSetup::OnEffectReceived()
{
    // The effect block is taken from the live copy only when a model is set.
    if (m_pData)
        m_pData->GetEffect()->LoadFromRecord(reinterpret_cast<const BYTE*>(&g_effectBlockLive));
}

void CConnectionSetup::OnTransferDone()
{
    // The all-presets read ends with its file written: until then no other
    // transfer may start and choose another file.
    if (!m_bAllPresetsFileDue)
        g_bTransferBusy = 0;
}

void CConnectionSetup::OnFirmwareRequired()
{
    // Only a link that is up is stopped and closed. The notice shows either way.
    if (IsConnected()) {
        m_worker.StopIoThread(1);
        CloseByKind();
    }
    PostNotice(FirmwareRequiredText(g_nLanguage), NOTICE_WARN_CODE);
}
