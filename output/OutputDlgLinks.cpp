// Link groups on the output page: a new or enlarged group takes the
// settings of one of its outputs, with the members switched off on the unit
// meanwhile; the group's look on the strips afterwards; the strips' delay
// unit. Link keys are 0 or group numbers 1..10, compared only for equality.

#include "output/OutputDlg.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "output/OutputView.h"

namespace {

bool IsOutput(int nOutput)
{
    // Every index taken from a message or an argument goes through this check before it indexes
    // the per-output arrays.
    return nOutput >= 0 && nOutput < NUM_OUTPUTS;
}

// Output i is nOutput or shares its non-zero key.
bool IsInGroupOf(int i, int nOutput)
{
    // Key 0 means no group, so two ungrouped outputs are never members of each other. With keys
    // {0, 0}, IsInGroupOf(1, 0) is false; with {3, 3} it is true.
    return i == nOutput || (g_outputLinkKey[nOutput] != 0 && g_outputLinkKey[i] == g_outputLinkKey[nOutput]);
}

} // namespace

// wParam is the output whose group changed, and lParam an output that joined it; an out-of-range
// lParam means no joiner. The keys are synced first, then the group is muted, given nOut's
// settings and unmuted, and the strips are updated last.
LRESULT COutputDlg::OnLinkGroupChanged(WPARAM wParam, LPARAM lParam)
{
    const int nOut = static_cast<int>(wParam);
    if (!IsOutput(nOut) || !m_pData)
        return 0;
    {
        // The keys the editor left on the strips become the outputs' and
        // the image's, so the unit keeps the group.
        CCriticalSectionGuard guard(g_sendLock);
        for (int i = 0; i < NUM_OUTPUTS; ++i) {
            // A strip key outside 0..OUTPUT_LINK_KEY_MAX is stored as 0, which leaves that output
            // ungrouped; for example -1 becomes 0.
            const int nKey = m_strip[i].m_nLinkKey >= 0 && m_strip[i].m_nLinkKey <= OUTPUT_LINK_KEY_MAX
                                 ? m_strip[i].m_nLinkKey
                                 : 0;
            // Only outputs whose key changed get their limiter byte rewritten and marked dirty.
            if (g_outputLinkKey[i] == nKey)
                continue;
            g_outputLinkKey[i] = nKey;
            g_liveRecord.outputs[i].limiter[LIMITER_LINK_KEY] = static_cast<BYTE>(nKey);
            m_pData->GetOutput(i)->SetLimiterDirty(TRUE);
        }
    }
    // This is read after the sync, so it is the group nOut now belongs to.
    const int nKey = g_outputLinkKey[nOut];
    // MuteLinkMembers(TRUE) records the on-states that MuteLinkMembers(FALSE) restores, so the two
    // calls must stay paired around the copies.
    MuteLinkMembers(nOut, TRUE);
    for (int m = 0; m < NUM_OUTPUTS; ++m)
        if (m != nOut && IsInGroupOf(m, nOut))
            CopyToLinkMember(nOut, m);
    MuteLinkMembers(nOut, FALSE);
    const int nJoiner = static_cast<int>(lParam);
    if (IsOutput(nJoiner))
        ShowJoinedLinkKey(nOut, nKey, nJoiner, g_outputLinkKey[nJoiner]);
    else
        ShowLinkKey(nOut, nKey);
    return 0;
}

void COutputDlg::MuteLinkMembers(int nOutput, BOOL bMute)
{
    if (!IsOutput(nOutput) || !m_pData)
        return;
    // The worker copies the level groups of the image into its frames.
    CCriticalSectionGuard guard(g_sendLock);
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        CKTV_OutData* pOut = m_pData->GetOutput(i);
        if (bMute) {
            // Nothing is muted or saved while the device is disconnected, so the later restore
            // finds no saved state for those outputs.
            if (!g_bDeviceConnected || !IsInGroupOf(i, nOutput))
                continue;
            // m_savedOn holds the state to restore, and -1 means nothing is saved. The restore
            // branch walks every output that has a saved state, whatever its group is by then.
            m_savedOn[i] = pOut->GetOn();
            pOut->SetOn(0);
        } else {
            // Every output switched off here gets its state back, even
            // when the link went down in between.
            if (m_savedOn[i] < 0)
                continue;
            pOut->SetOn(static_cast<BYTE>(m_savedOn[i]));
            m_savedOn[i] = -1;
            // After a disconnect the on-state is restored in the model only, and no frame is
            // built.
            if (!g_bDeviceConnected)
                continue;
        }
        // g_pOutputView is dereferenced only when PushLevelGroup returns a frame, and
        // PushLevelGroup is told whether a view exists.
        pOut->SetLevelDirty(FALSE);
        if (CSendData* pFrame = pOut->PushLevelGroup(g_pOutputView != nullptr))
            g_pOutputView->Enqueue(pFrame);
    }
}

void COutputDlg::CopyToLinkMember(int nFrom, int nTo)
{
    if (!IsOutput(nFrom) || !IsOutput(nTo))
        return;
    CCriticalSectionGuard guard(g_sendLock);
    if (g_pOutputView) {
        g_pOutputView->CopyOutputSettings(nFrom, nTo);
        // When the target is the left output of a linked pair (even index with its pair flag set),
        // its right partner gets the same settings. For example, nTo 2 with pair 2/3 linked also
        // copies 2 to 3.
        if (nTo % 2 == 0 && g_linkGroups.m_bPairLinked[nTo])
            g_pOutputView->CopyOutputSettings(nTo, nTo + 1);
    }
    // This flag is set even when there is no view to copy through.
    g_bAnyOutputLinked = 1;
}

void COutputDlg::ShowLinkKey(int nOutput, int nKey)
{
    // Key 0 is no group, so nothing is shown.
    if (!IsOutput(nOutput) || nKey == 0 || !m_pData)
        return;
    // If any strip of the group is selected, the whole group is shown selected; otherwise every
    // member is deselected.
    BOOL bAnySelected = FALSE;
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (g_outputLinkKey[i] == nKey && m_strip[i].m_btnChannel.GetCheck())
            bAnySelected = TRUE;
    // nOutput's gain is pushed to the other members' strips, and nOutput's own strip is left as it
    // is.
    const int nLevel = m_pData->GetOutput(nOutput)->GetGain();
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        if (g_outputLinkKey[i] != nKey)
            continue;
        SelectStrip(i, bAnySelected);
        if (i != nOutput)
            m_strip[i].SetLevel(nLevel);
    }
}

// The third parameter, the joiner's index, is unused. The selection follows the joiner's key, so a
// joiner key of 0 deselects every strip.
void COutputDlg::ShowJoinedLinkKey(int nOutput, int nKey, int, int nJoinerKey)
{
    if (!IsOutput(nOutput) || !m_pData)
        return;
    const int nLevel = m_pData->GetOutput(nOutput)->GetGain();
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        if (i != nOutput && nKey != 0 && g_outputLinkKey[i] == nKey)
            m_strip[i].SetLevel(nLevel);
        SelectStrip(i, nJoinerKey != 0 && g_outputLinkKey[i] == nJoinerKey);
    }
}

void COutputDlg::ToggleStripDelayUnit()
{
    // The new unit is the opposite of strip 0's unit button state as read here.
    m_bMsUnit = !m_strip[0].m_btnUnit.GetCheck();
    if (g_bDeviceConnected) {
        {
            CCriticalSectionGuard guard(g_sendLock);
            // This is written under g_sendLock, like the other image items the worker sends from.
            g_bySystemFlags = static_cast<BYTE>(m_bMsUnit ? g_bySystemFlags | SYSFLAG_STRIP_DELAY_MS
                                                          : g_bySystemFlags & ~SYSFLAG_STRIP_DELAY_MS);
        }
        if (g_pOutputView)
            g_pOutputView->SetMasterSetupDirty(TRUE);
    }
    // Unit code 1 means milliseconds and 2 the other unit, the same mapping RefreshPage uses for
    // SYSFLAG_STRIP_DELAY_MS.
    SetStripDelayUnit(m_bMsUnit ? 1 : 2);
}

BOOL COutputDlg::HasOtherLinkMembers(int nOutput)
{
    if (!IsOutput(nOutput))
        return FALSE;
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (i != nOutput && IsInGroupOf(i, nOutput))
            return TRUE;
    return FALSE;
}

void COutputDlg::EnableOtherStripDelays(int nOutput)
{
    // Every strip's delay edit is enabled except nOutput's own.
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        EnableStripDelayEdit(i, i != nOutput);
}

void COutputDlg::MirrorSpeakerPairMute(int nSide)
{
    // Only row 1 of g_speakerPairs is walked. Entries that are not valid or have an out-of-range
    // side are skipped.
    for (const SpeakerPair& pair : g_speakerPairs[1]) {
        if (!pair.bValid || !IsOutput(pair.nLeft) || !IsOutput(pair.nRight))
            continue;
        // nSide 0 copies each left strip's mute button to the right strip; any other value copies
        // right to left.
        const int nShown = nSide == 0 ? pair.nLeft : pair.nRight;
        const int nMirror = nSide == 0 ? pair.nRight : pair.nLeft;
        m_strip[nMirror].m_btnMute.SetCheck(m_strip[nShown].m_btnMute.GetCheck());
    }
}

void COutputDlg::ToggleOutputOn(int nOutput)
{
    if (!IsOutput(nOutput) || !m_pData)
        return;
    CKTV_OutData* pOut = m_pData->GetOutput(nOutput);
    // Any non-zero on-state becomes 0, and 0 becomes 1.
    pOut->SetOn(pOut->GetOn() ? 0 : 1);
    m_strip[nOutput].m_btnMute.SetCheck(pOut->GetOn());
}

void COutputDlg::PropagateOnState(int nOutput)
{
    if (!IsOutput(nOutput) || !m_pData)
        return;
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        if (i == nOutput || !IsInGroupOf(i, nOutput))
            continue;
        // nOutput itself is left alone, and an ungrouped output (key 0) has no members to change.
        m_pData->GetOutput(i)->SetOn(static_cast<BYTE>(m_bOn));
        m_strip[i].m_btnMute.SetCheck(m_bOn);
    }
}
