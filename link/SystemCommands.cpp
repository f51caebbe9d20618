/*
 * Builds and queues the device frames for single edits: system items, whole input and output
 * blocks, level groups and crossover groups. It also covers copies between outputs, speaker-pair
 * copies and EQ resets. Most methods take g_sendLock and check the link before queueing, while the
 * model edits in m_pData are made whether or not the link is up. Writes that change what is heard
 * are bracketed by SetMute(0) and SetMute(1), which clear and then restore g_bMasterOn and send
 * the master setup each time. Several methods take g_sendLock again inside a region that already
 * holds it, so this code relies on the lock being re-entrant.
 */
#include "link/SystemCommands.h"

#include "link/ILinkView.h"
#include "link/IoWorker.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "model/ValueTables.h"

namespace {

// The first 15 input bands reset to g_peqDefaultFreqs, and the later ones to g_outputBandFreqs.
constexpr int PEQ_DEFAULT_BANDS = 15;
// Lowest high-pass frequency kept for a tweeter output.
constexpr SHORT MIN_TWEETER_HPF = 20;
// Low-pass frequency given to a tweeter whose low-pass lies below that floor.
constexpr SHORT MAX_LPF = 20000;

} // namespace

CSystemCommands::CSystemCommands(CKTVCommand& command, CIoWorker& worker, ILinkView& view)
    : m_command(command), m_worker(worker), m_view(view)
{
}

int CSystemCommands::IsConnected() const
{
    return m_worker.m_bConnected;
}

void CSystemCommands::SendCommand(int nItem, int nArgument)
{
    if (!IsConnected())
        return;
    CCriticalSectionGuard guard(g_sendLock);
    CSendData* pFrame = BuildSystemWriteFrame(nItem, nArgument);
    // Loading defaults is marked as a long wait and shows its own progress, so the transfer is
    // flagged busy.
    if (pFrame && nItem == SYS_LOAD_DEFAULTS) {
        pFrame->SetLongWait(1);
        g_bTransferBusy = 1;
        m_view.ShowDefaultsProgress();
    }
    m_command.Enqueue(pFrame);
}

void CSystemCommands::SetMasterSetupDirty(int bDirty)
{
    // Set only while connected: marking an edit dirty with the link down leaves the flag at 0.
    g_bPendingSystem5 = bDirty ? IsConnected() : 0;
}

void CSystemCommands::SetInputSetupDirty(int bDirty)
{
    g_bPendingSystem2 = bDirty ? IsConnected() : 0;
}

void CSystemCommands::SetMute(int bRestore)
{
    CCriticalSectionGuard guard(g_sendLock);
    // Calls pair as 0 then 1 with no nesting: a second 0 in between would save the cleared value,
    // and the restore would leave the master off.
    if (bRestore) {
        g_bMasterOn = static_cast<BYTE>(m_nMasterOnSaved);
    } else {
        m_nMasterOnSaved = g_bMasterOn;
        g_bMasterOn = 0;
    }
    // The global changes even with the link down; only the frame needs the link.
    if (IsConnected())
        m_command.Enqueue(BuildSystemWriteFrame(SYS_MASTER_SETUP, 0));
}

void CSystemCommands::QueueInputBlock(int nInput)
{
    // The live data is packed first, so the preset-0 block frame carries the current values;
    // callers check the link.
    if (CMusic_InData* pInput = m_pData ? m_pData->GetMusic(nInput) : nullptr)
        pInput->PackToImage();
    m_command.Enqueue(BuildBlockWriteFrame(0, FRAME_TYPE_INPUT, nInput, 1, 0));
}

void CSystemCommands::QueueOutputBlock(int nOutput)
{
    if (CKTV_OutData* pOutput = m_pData ? m_pData->GetOutput(nOutput) : nullptr)
        pOutput->PackToImage();
    m_command.Enqueue(BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, nOutput, 1, 0));
}

void CSystemCommands::SendInputBlock(int nInput, int)
{
    CMusic_InData* pInput = m_pData ? m_pData->GetMusic(nInput) : nullptr;
    if (!IsConnected() || !pInput)
        return;
    CCriticalSectionGuard guard(g_sendLock);
    // The input is switched off in a level frame before its block goes out, and its own on state
    // is sent after. The local on flag is put back between the two frames.
    SetMute(0);
    const int bOn = pInput->GetOn();
    pInput->SetOn(0);
    pInput->SetLevelDirty(0);
    m_command.Enqueue(pInput->PushLevelGroup(1));
    QueueInputBlock(nInput);
    pInput->SetOn(bOn);
    pInput->SetLevelDirty(0);
    m_command.Enqueue(pInput->PushLevelGroup(1));
    SetMute(1);
}

void CSystemCommands::QueueOutputBlockWithLevel(int nOutput)
{
    // No null checks here: callers must have checked m_pData and the output, as SendOutputBlock
    // does.
    CKTV_OutData* pOutput = m_pData->GetOutput(nOutput);
    const BYTE bOn = pOutput->GetOn();
    pOutput->SetOn(0);
    pOutput->SetLevelDirty(0);
    m_command.Enqueue(pOutput->PushLevelGroup(1));
    QueueOutputBlock(nOutput);
    pOutput->SetOn(bOn);
    pOutput->SetLevelDirty(0);
    m_command.Enqueue(pOutput->PushLevelGroup(1));
}

void CSystemCommands::SendOutputBlock(int nOutput)
{
    if (!IsConnected() || !m_pData || !m_pData->GetOutput(nOutput))
        return;
    CCriticalSectionGuard guard(g_sendLock);
    QueueOutputBlockWithLevel(nOutput);
}

void CSystemCommands::SendOutputBlockLocked(int nOutput, int)
{
    SendOutputBlock(nOutput);
}

void CSystemCommands::SendOutputOff(int nOutput)
{
    CKTV_OutData* pOutput = m_pData ? m_pData->GetOutput(nOutput) : nullptr;
    if (!IsConnected() || !pOutput)
        return;
    CCriticalSectionGuard guard(g_sendLock);
    const BYTE bOn = pOutput->GetOn();
    // Only the off frame is sent; the model keeps its on state, so the device and the model differ
    // until a later level frame.
    pOutput->SetOn(0);
    pOutput->SetLevelDirty(0);
    m_command.Enqueue(pOutput->PushLevelGroup(1));
    pOutput->SetOn(bOn);
    pOutput->SetLevelDirty(0);
}

// Copies between two outputs; FALSE, with nothing copied, when either is
// not an output. Caller holds g_sendLock.
BOOL CSystemCommands::CopyOutput(int nFrom, int nTo, void (CKTV_OutData::*copy)(const CKTV_OutData&))
{
    CKTV_OutData* pFrom = m_pData ? m_pData->GetOutput(nFrom) : nullptr;
    CKTV_OutData* pTo = m_pData ? m_pData->GetOutput(nTo) : nullptr;
    if (!pFrom || !pTo)
        return FALSE;
    (pTo->*copy)(*pFrom);
    return TRUE;
}

void CSystemCommands::CopyOutputSettings(int nFrom, int nTo)
{
    CCriticalSectionGuard guard(g_sendLock);
    // The copy happens with the link down too; only the block send needs the link.
    if (CopyOutput(nFrom, nTo, &CKTV_OutData::CopyEqAndDynamics) && IsConnected())
        QueueOutputBlock(nTo);
}

void CSystemCommands::CopyOutputChannel(int nFrom, int nTo)
{
    CCriticalSectionGuard guard(g_sendLock);
    if (CopyOutput(nFrom, nTo, &CKTV_OutData::CopyFrom) && IsConnected())
        QueueOutputBlock(nTo);
}

void CSystemCommands::CopyOutputSettingsForType(int nFrom, int nTo)
{
    CCriticalSectionGuard guard(g_sendLock);
    if (!CopyOutput(nFrom, nTo, &CKTV_OutData::CopyEqAndDynamics))
        return;
    CKTV_OutData* pTo = m_pData->GetOutput(nTo);
    if (IsTweeterType(GetOutputSpeakerType(nTo))) {
        CrossoverRecord cross{};
        pTo->GetCrossover(&cross);
        // A high-pass below 20 Hz is raised to 20, and if the low-pass is also below 20 it opens
        // to 20000, so the band is not empty. For example, HPF 10 with LPF 15 becomes 20 and
        // 20000.
        if (cross.nHpfFreq < MIN_TWEETER_HPF) {
            cross.nHpfFreq = MIN_TWEETER_HPF;
            if (cross.nLpfFreq < MIN_TWEETER_HPF)
                cross.nLpfFreq = MAX_LPF;
        }
        // A tweeter is never left without a high-pass slope.
        if (cross.byHpfSlope == SLOPE_OFF)
            cross.byHpfSlope = SLOPE_48DB;
        pTo->SetCrossover(&cross);
    }
    if (!IsConnected())
        return;
    SetMute(0);
    QueueOutputBlock(nTo);
    SetMute(1);
}

void CSystemCommands::CopySpeakerPairs(int nDirection)
{
    CCriticalSectionGuard guard(g_sendLock);
    SetMute(0);
    for (const SpeakerPair& pair : g_speakerPairs[1]) {
        if (!pair.bValid)
            continue;
        // Direction 0 copies left to right, any other value right to left; only the pairs in
        // g_speakerPairs[1] are used, and pairs with an index outside the outputs are skipped.
        const int nFrom = nDirection == 0 ? pair.nLeft : pair.nRight;
        const int nTo = nDirection == 0 ? pair.nRight : pair.nLeft;
        if (nFrom < 0 || nFrom >= NUM_OUTPUTS || nTo < 0 || nTo >= NUM_OUTPUTS)
            continue;
        // Records which output the copy came from.
        g_outputLinkKey[nTo] = nFrom;
        CopyOutputSettings(nFrom, nTo);
    }
    SetMute(1);
}

void CSystemCommands::SendOutputType(int nOutput, int nMode)
{
    CCriticalSectionGuard guard(g_sendLock);
    // Mode 0 updates one output's speaker type from the table and sends the map and its crossover;
    // other modes send the map and every output's crossover.
    if (nMode == 0) {
        CKTV_OutData* pOutput = m_pData ? m_pData->GetOutput(nOutput) : nullptr;
        if (!pOutput)
            return;
        pOutput->SetSpeakerTypeOnly(g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + nOutput]);
        if (!IsConnected())
            return;
        SetMute(0);
        m_command.Enqueue(BuildSystemWriteFrame(SYS_OUTPUT_MAP, 0));
        m_command.Enqueue(pOutput->SendCrossoverGroup());
        SetMute(1);
        return;
    }
    if (!IsConnected() || !m_pData)
        return;
    SetMute(0);
    m_command.Enqueue(BuildSystemWriteFrame(SYS_OUTPUT_MAP, 0));
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        m_command.Enqueue(m_pData->GetOutput(i)->SendCrossoverGroup());
    SetMute(1);
}

void CSystemCommands::SendPresetNameClearCurrent(int nPreset)
{
    if (!IsConnected())
        return;
    CCriticalSectionGuard guard(g_sendLock);
    // The name is written first, then the current preset is cleared to 0 and that item is sent.
    m_command.Enqueue(BuildSystemWriteFrame(SYS_PRESET_NAME, nPreset));
    g_nCurrentPreset = 0;
    m_command.Enqueue(BuildSystemWriteFrame(SYS_CURRENT_PRESET, 0));
}

void CSystemCommands::ResetOutputEq()
{
    if (!m_pData)
        return;
    const int nSelected = g_nSelectedOutput;
    auto reset = [&](int nOutput) {
        CKTV_OutData* pOutput = m_pData->GetOutput(nOutput);
        if (!pOutput)
            return;
        for (int j = 0; j < OUTPUT_BAND_COUNT; ++j)
            if (CFilter* pBand = pOutput->GetBand(j))
                pBand->ResetBand(g_outputBandFreqs[j]);
        if (IsConnected())
            QueueOutputBlock(nOutput);
    };
    CCriticalSectionGuard guard(g_sendLock);
    SetMute(0);
    reset(nSelected);
    // The pair partners too, as every other EQ edit reaches them; each
    // output once: an odd selected output comes back as its even partner's.
    BOOL bDone[NUM_OUTPUTS] = {};
    if (nSelected >= 0 && nSelected < NUM_OUTPUTS)
        bDone[nSelected] = TRUE;
    for (int i : LinkedOutputOrder(nSelected)) {
        if (!bDone[i])
            reset(i);
        bDone[i] = TRUE;
    }
    SetMute(1);
}

void CSystemCommands::ResetInputEq(int nInput)
{
    CMusic_InData* pInput = m_pData ? m_pData->GetMusic(nInput) : nullptr;
    if (!pInput)
        return;
    CCriticalSectionGuard guard(g_sendLock);
    for (int j = 0; j < INPUT_BAND_COUNT; ++j)
        if (CFilter* pBand = pInput->GetBand(j))
            pBand->ResetBand(j < PEQ_DEFAULT_BANDS ? g_peqDefaultFreqs[j] : g_outputBandFreqs[j]);
    if (!IsConnected())
        return;
    SetMute(0);
    QueueInputBlock(nInput);
    SetMute(1);
}
