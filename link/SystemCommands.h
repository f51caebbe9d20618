#pragma once
// What the view sends at once instead of leaving it to the pending-change
// scan: system items, the mute that brackets whole-block writes, whole-block
// pushes of input and output channels, copies between outputs, EQ resets and
// the name of a deleted current slot. GUI thread only; every append holds
// g_sendLock (taken again where the caller holds it), and without a link
// only the model changes.

#include "platform/core/WinTypes.h"

class CIoWorker;
class CKTVCommand;
class CKTV_Data;
class CKTV_OutData;
class CSendData;
class ILinkView;

class CSystemCommands
{
public:
    CSystemCommands(CKTVCommand& command, CIoWorker& worker, ILinkView& view);

    void SetData(CKTV_Data* pData) { m_pData = pData; }
    int IsConnected() const;

    // The system write of an item; the WIFI module's reset (65) waits long
    // for its answer and shows the progress window in its own mode.
    void SendCommand(int nItem, int nArgument);
    // The scan sends the master setup (input setup) next while a link is up.
    void SetMasterSetupDirty(int bDirty);
    void SetInputSetupDirty(int bDirty);
    // 0 keeps and clears the master-on byte, 1 puts it back; each then
    // appends the master setup. Caller holds g_sendLock.
    void SetMute(int bRestore);

    // The whole block of a channel, its level group sent switched off
    // before it and restored after it.
    void SendInputBlock(int nInput, int nUnused = 0);
    void SendOutputBlock(int nOutput);
    void SendOutputBlockLocked(int nOutput, int nUnused = 0);
    // Only the switched-off level group; the model keeps its on byte.
    void SendOutputOff(int nOutput);

    void CopyOutputSettings(int nFrom, int nTo);
    void CopyOutputChannel(int nFrom, int nTo);
    // A tweeter destination gets a usable high-pass filter.
    void CopyOutputSettingsForType(int nFrom, int nTo);
    // Each valid pair of the second speaker-pair table: one partner's
    // settings to the other (0 left to right, 1 right to left). Unused.
    void CopySpeakerPairs(int nDirection);
    // mode 0: output n takes its type and sends the map and its crossover;
    // mode 1: the map and every output's crossover.
    void SendOutputType(int nOutput, int nMode);
    void SendPresetNameClearCurrent(int nPreset);
    // The selected output, the outputs of its link group and the pair
    // partners (LinkedOutputOrder), each once, muted once.
    void ResetOutputEq();
    void ResetInputEq(int nInput);

    int m_nMasterOnSaved = 0;

private:
    BOOL CopyOutput(int nFrom, int nTo, void (CKTV_OutData::*copy)(const CKTV_OutData&));
    // Pack the channel and append its whole live block (link up, lock held).
    void QueueOutputBlock(int nOutput);
    void QueueInputBlock(int nInput);
    // The level group switched off, then the whole block, then the level
    // group as it was (link up, lock held).
    void QueueOutputBlockWithLevel(int nOutput);

    CKTVCommand& m_command;
    CIoWorker& m_worker;
    ILinkView& m_view;
    CKTV_Data* m_pData = nullptr;
};
