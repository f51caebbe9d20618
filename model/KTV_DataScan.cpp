// The pending-change scan: one call yields the first pending change in a
// fixed order as a frame, or the status poll when nothing is pending.

#include "model/KTV_Data.h"

#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DeviceFrame.h"
#include "model/ValueTables.h"
#include "platform/core/PostedMessages.h"

namespace {

CSendData* StatusPoll()
{
    return BuildGroupWriteFrame(FRAME_TYPE_POLL, 0, 0);
}

CSendData* LiveNameWrite()
{
    return BuildSystemWriteFrame(SYS_PRESET_NAME, 0);
}

// The first band 0..30 with its mark set: one octave step toward its set
// frequency, then the band goes out.
template <class Channel>
CSendData* NextPendingBand(Channel* pChannel, int nBands)
{
    for (int j = 0; j < nBands; ++j) {
        CFilter* pBand = pChannel->GetBand(j);
        if (pBand == nullptr || !pBand->GetDirty())
            continue;
        pBand->AdvanceSentFrequency(0);
        g_bLiveChanged = 1;
        return pChannel->SendBand(j, pBand->GetBandIndex());
    }
    return nullptr;
}

}  // namespace

CSendData* CKTV_Data::SendNextChange()
{
    if (g_bPendingSystem5.exchange(0))
        return BuildSystemWriteFrame(SYS_MASTER_SETUP, 0);
    if (g_bPendingSystem2.exchange(0))
        return BuildSystemWriteFrame(SYS_INPUT_SETUP, 0);
    if (g_bSendLiveName.exchange(0)) {
        g_nCurrentPreset = 0;
        return LiveNameWrite();
    }
    CSendData* pFrame = nullptr;
    if (g_bLiveChanged)
        pFrame = NextRenameStep();
    if (pFrame == nullptr)
        pFrame = NextInputChange();
    if (pFrame == nullptr)
        pFrame = NextOutputChange();
    return pFrame != nullptr ? pFrame : StatusPoll();
}

// After a channel change went to the live state, the live preset is named
// "Custom" and the view told before anything else is sent.
CSendData* CKTV_Data::NextRenameStep()
{
    m_strLiveName = CharsToStringFull(g_liveRecord.szName, PRESET_NAME_LEN);
    if (m_strLiveName != g_strDefaultPresetName) {
        StringToChars(g_liveRecord.szName, PRESET_NAME_LEN, g_strDefaultPresetName);
        return SendLiveNameAsModified();
    }
    if (g_nCurrentPreset != 0)
        return SendLiveNameAsModified();
    if (g_strLastPresetName != g_strDefaultPresetName) {
        g_strLastPresetName = g_strDefaultPresetName;
        StringToChars(g_liveRecord.szName, PRESET_NAME_LEN, g_strDefaultPresetName);
        return SendLiveNameAsModified();
    }
    return nullptr;
}

CSendData* CKTV_Data::SendLiveNameAsModified()
{
    // Posted, never sent: the worker must not wait for the GUI thread.
    PostMessage(g_hMainViewWnd, UM_PRESET_MODIFIED, 0, 0);
    return LiveNameWrite();
}

// Level, then noise gate, then the bands; the crossover, group 34 and the
// name of an input go only with whole blocks.
CSendData* CKTV_Data::NextInputChange()
{
    for (int k = 0; k < NUM_INPUTS; ++k) {
        CMusic_InData* pIn = m_musicRoute.GetAt(k);
        if (pIn->GetLevelDirty()) {
            pIn->SetLevelDirty(0);
            g_bLiveChanged = 1;
            return pIn->PushLevelGroup(1);
        }
        if (pIn->GetNoiseGateDirty()) {
            pIn->SetNoiseGateDirty(0);
            g_bLiveChanged = 1;
            return pIn->PushNoiseGateGroup(1);
        }
        if (CSendData* pFrame = NextPendingBand(pIn, INPUT_BAND_COUNT))
            return pFrame;
    }
    return nullptr;
}

CSendData* CKTV_Data::NextOutputChange()
{
    for (int k = 0; k < NUM_OUTPUTS; ++k) {
        CKTV_OutData* pOut = m_outRoute.GetAt(k);
        if (pOut->GetNameDirty()) {
            pOut->SetNameDirty(0);
            g_bLiveChanged = 1;
            return pOut->SendName();
        }
        if (pOut->GetLevelDirty()) {
            pOut->SetLevelDirty(0);
            g_bLiveChanged = 1;
            return pOut->PushLevelGroup(1);
        }
        if (pOut->TakeCrossoverDirty()) {
            g_bLiveChanged = 1;
            return pOut->PushCrossoverGroup(1);
        }
        if (pOut->GetMixExtDirty()) {
            g_bLiveChanged = 1;
            pOut->SetMixExtDirty(0);
            return pOut->PushMixExtGroup(1);
        }
        if (pOut->GetLimiterDirty()) {
            g_bLiveChanged = 1;
            pOut->SetLimiterDirty(0);
            return pOut->PushLimiterGroup(1);
        }
        if (pOut->GetMixDirty()) {
            g_bLiveChanged = 1;
            pOut->SetMixDirty(0);
            return pOut->PushMixGroup(1);
        }
        if (CSendData* pFrame = NextPendingBand(pOut, OUTPUT_BAND_COUNT))
            return pFrame;
    }
    return nullptr;
}
