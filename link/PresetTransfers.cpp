// The bursts of CConnectionSetup that move whole presets: numbered frames
// for the progress bars, one frame marked as the end of the batch, and the
// mute around writes into the live preset.

#include "link/ConnectionSetup.h"

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"

void CConnectionSetup::QueueCounted(CSendData* pFrame, int bAdvance)
{
    if (pFrame) {
        pFrame->SetCounted(1);
        pFrame->SetSeq(m_nTransferCount);
        m_command.Enqueue(pFrame);
    }
    if (bAdvance)
        ++m_nTransferCount;
}

void CConnectionSetup::QueueBlocks(const std::function<CSendData*(int, int)>& build, BatchEnd end, int bHoldLast)
{
    for (int nInput = 0; nInput < NUM_INPUTS; ++nInput)
        QueueCounted(build(FRAME_TYPE_INPUT, nInput));
    for (int nOutput = 0; nOutput < NUM_OUTPUTS; ++nOutput) {
        CSendData* pFrame = build(FRAME_TYPE_OUTPUT, nOutput);
        const bool bLast = nOutput == NUM_OUTPUTS - 1;
        if (pFrame && bLast && end == BatchEnd::Write)
            pFrame->SetLastOfWrite(1);
        if (pFrame && bLast && end == BatchEnd::Read)
            pFrame->SetLastOfRead(1);
        QueueCounted(pFrame, !(bLast && bHoldLast));
    }
}

void CConnectionSetup::WriteAllPresets()
{
    if (!IsConnected())
        return;
    CCriticalSectionGuard guard(g_sendLock);
    m_nTransferCount = 0;
    m_bAllPresetsFileDue = 0;
    const BYTE byMasterOn = g_bMasterOn;
    m_commands.SetMute(0);
    m_command.Enqueue(BuildSystemWriteFrame(SYS_OUTPUT_MAP, 0));
    QueueBlocks([](int nType, int nChannel) { return BuildBlockWriteFrame(0, nType, nChannel, 1, 0); },
                BatchEnd::None, 0);
    for (int nPreset = 1; nPreset <= NUM_STORED_PRESETS; ++nPreset) {
        QueueCounted(BuildSystemWriteFrame(SYS_PRESET_NAME, nPreset));
        QueueBlocks([nPreset](int nType, int nChannel) { return BuildBlockWriteFrame(nPreset, nType, nChannel, 0, 0); },
                    nPreset == NUM_STORED_PRESETS ? BatchEnd::Write : BatchEnd::None, 0);
    }
    g_bMasterOn = byMasterOn;
    m_command.Enqueue(BuildSystemWriteFrame(SYS_INPUT_SETUP, 0));
    m_command.Enqueue(BuildSystemWriteFrame(SYS_MASTER_SETUP, 0));
    g_bLiveChanged = 0;
    m_view.StartTransferBars(m_nTransferCount);
    g_bTransferBusy = 1;
    m_view.ShowProgress(1);
}

void CConnectionSetup::WritePreset(int nPreset, int bPackLive)
{
    if (!IsConnected()) {
        if (nPreset != 0)
            ShowNotConnected();
        return;
    }
    CCriticalSectionGuard guard(g_sendLock);
    m_nTransferCount = 0;
    m_bAllPresetsFileDue = 0;
    if (bPackLive && m_pData)
        m_pData->PackToImage();
    if (!bPackLive)
        m_commands.SetMute(0);
    g_nCurrentPreset = static_cast<BYTE>(nPreset);
    QueueCounted(BuildSystemWriteFrame(SYS_PRESET_NAME, nPreset));
    if (bPackLive) {
        QueueCounted(BuildSystemWriteFrame(SYS_PRESET_NAME, 0));
        QueueCounted(BuildSystemWriteFrame(SYS_CURRENT_PRESET, 0));
    }
    QueueBlocks([nPreset](int nType, int nChannel) { return BuildBlockWriteFrame(nPreset, nType, nChannel, 1, 0); },
                BatchEnd::Write, 1);
    if (!bPackLive)
        m_commands.SetMute(1);
    g_bLiveChanged = 0;
    m_view.StartTransferBars(m_nTransferCount);
    g_bTransferBusy = 1;
    m_view.ShowProgress(1);
}

int CConnectionSetup::ReadAllPresets()
{
    if (!IsConnected()) {
        ShowNotConnected();
        return 0;
    }
    // The link may have gone while the file dialog was open.
    if (!m_view.SelectAllPresetsFile() || !LinkStillUp())
        return 0;
    CCriticalSectionGuard guard(g_sendLock);
    m_nTransferCount = 0;
    for (int nPreset = 1; nPreset <= NUM_STORED_PRESETS; ++nPreset)
        QueueBlocks([nPreset](int nType, int nChannel) { return BuildBlockReadFrame(nPreset, nType, nChannel, 0, 0); },
                    nPreset == NUM_STORED_PRESETS ? BatchEnd::Read : BatchEnd::None, 0);
    m_view.StartTransferBars(m_nTransferCount);
    g_bTransferBusy = 1;
    m_bAllPresetsFileDue = 1;
    m_view.ShowProgress(1);
    return 1;
}

void CConnectionSetup::ReadPreset(int nPreset, int)
{
    // Edits made while the replies load are not marked pending.
    g_bDeviceConnected = 0;
    if (!IsConnected()) {
        ShowNotConnected();
        return;
    }
    g_bLiveChanged = 0;
    CCriticalSectionGuard guard(g_sendLock);
    g_nCurrentPreset = static_cast<BYTE>(nPreset);
    m_bAllPresetsFileDue = 0;
    if (nPreset != 0) {
        m_nTransferCount = 0;
        m_commands.SetMute(0);
    }
    QueueBlocks([nPreset](int nType, int nChannel) { return BuildBlockReadFrame(nPreset, nType, nChannel, 1, 0); },
                BatchEnd::Read, 1);
    m_view.ResetTransferProgress(m_nTransferCount);
    g_bTransferBusy = 1;
    if (nPreset != 0) {
        // The unit now holds slot n live; its name goes with the same number.
        QueueCounted(BuildSystemWriteFrame(SYS_PRESET_NAME, 0));
        m_commands.SetMute(1);
        m_view.ShowProgress(1);
    } else {
        m_view.ShowProgress(0);
    }
    g_bLiveChanged = 0;
}

void CConnectionSetup::SendInputSource(int nSource)
{
    CCriticalSectionGuard guard(g_sendLock);
    g_inputSetup[INPUT_SETUP_SOURCE] = static_cast<BYTE>(nSource);
    m_bSkipStatusSwitch = 1;
    if (g_masterSetup[MASTER_SETUP_MIXER_MODE]) {
        g_masterSetup[MASTER_SETUP_MIXER_MODE] = 0;
        m_commands.SendCommand(SYS_MASTER_SETUP, 0);
    }
    m_commands.SendCommand(SYS_INPUT_SETUP, 0);
}
