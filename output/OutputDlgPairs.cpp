// L/R pairs on the output page: a pair button links two neighbouring
// outputs, the right one taking the left one's settings, and the pair panel
// stands in the right strip's place; unlinking gives the strip back. Both
// outputs of a pair leave their link groups, and the pair flags and link
// keys go into the image (bytes 286 and 287 of each output block).

#include "output/OutputDlg.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "output/OutputView.h"

#include <algorithm>

namespace {

constexpr int LINK_GROUPS = 10;
constexpr int PAIRS = NUM_OUTPUTS / 2;

// Pairs are (0, 1), (2, 3), (4, 5) and (6, 7).
bool IsPair(int nLeft, int nRight)
{
    return nLeft >= 0 && nLeft % 2 == 0 && nRight == nLeft + 1 && nRight < NUM_OUTPUTS;
}

} // namespace

int LinkRelation(int a, int b)
{
    if (a < 0 || a >= NUM_OUTPUTS || b < 0 || b >= NUM_OUTPUTS)
        return 0;
    const int nKeyA = g_outputLinkKey[a];
    const int nKeyB = g_outputLinkKey[b];
    if (nKeyA == 0 && nKeyB == 0)
        return 0;
    return nKeyA == nKeyB ? 1 : 2;
}

void COutputDlg::OnPairLinkButton(UINT nID)
{
    const int k = PairOfButton(nID);
    if (k < 0 || k >= PAIRS)
        return;
    CBitButton& button = PairButton(nID);
    const BOOL bLink = !button.GetCheck();
    if (bLink) {
        LinkPair(2 * k, 2 * k + 1);
        RefreshPairPanel(k);
        ShowPairLinked(k, TRUE);
    } else {
        ShowPairLinked(k, FALSE);
        UnlinkPair(2 * k, 2 * k + 1, TRUE);
    }
    button.SetCheck(bLink);
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        ShowPairDelay(i);
    if (k == 0)
        UpdateWindow();
}

// Output n out of its link group: its key cleared, the group's tables
// told when the key is a group number, byte 287 and its pending mark.
void COutputDlg::LeaveLinkGroup(int nOutput)
{
    CLinkGroupBlock& t = g_linkGroups;
    const int nKey = g_outputLinkKey[nOutput];
    if (nKey >= 1 && nKey <= LINK_GROUPS) {
        const int g = nKey - 1;
        t.m_nLinkGroupCount[g] = std::max(0, t.m_nLinkGroupCount[g] - 1);
        if (t.m_nLinkGroupCount[g] == 0)
            t.m_bLinkGroupUsed[g] = 0;
        t.m_nLinkGroupMask[g] &= ~(1 << nOutput);
    }
    g_outputLinkKey[nOutput] = 0;
    m_strip[nOutput].m_nLinkKey = 0;
    t.m_outputGroupRef[nOutput].bLeft = 0;
    t.m_bOutputEdited[nOutput] = 0;
    StorePairBytes(nOutput);
}

void COutputDlg::StorePairBytes(int nOutput)
{
    {
        // The worker copies the image into its frames under the lock.
        CCriticalSectionGuard guard(g_sendLock);
        BYTE* pLimiter = g_liveRecord.outputs[nOutput].limiter;
        pLimiter[LIMITER_PAIR_FLAG] = static_cast<BYTE>(g_linkGroups.m_bPairLinked[nOutput] != 0);
        pLimiter[LIMITER_LINK_KEY] = static_cast<BYTE>(g_outputLinkKey[nOutput] & 0xFF);
    }
    if (m_pData)
        m_pData->GetOutput(nOutput)->SetLimiterDirty(TRUE);
}

void COutputDlg::SelectOnly(int nOutput)
{
    g_nSelectedOutput = nOutput;
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        SelectStrip(i, i == nOutput);
}

void COutputDlg::LinkPair(int nLeft, int nRight)
{
    if (!IsPair(nLeft, nRight))
        return;
    g_linkGroups.m_bPairLinked[nLeft] = 1;
    g_linkGroups.m_bPairLinked[nRight] = 1;
    if (g_nSelectedOutput == nRight)
        SelectOnly(nLeft);
    if (LinkRelation(nLeft, nRight) != 0) {
        for (int n : {nLeft, nRight})
            if (g_outputLinkKey[n] != 0)
                LeaveLinkGroup(n);
    }
    MuteLinkMembers(nLeft, TRUE);
    CopyPairSettings(nLeft, nRight);
    MuteLinkMembers(nLeft, FALSE);
    RedrawGraph(-1);
    RefreshPage();

    for (int n : {nLeft, nRight})
        m_strip[n].m_btnLink.SetCheck(FALSE);
    if (nLeft != g_nSelectedOutput)
        SelectStrip(nLeft, FALSE);
    else
        SelectOnly(nLeft);
    Invalidate();
    StorePairBytes(nLeft);
    StorePairBytes(nRight);
}

void COutputDlg::UnlinkPair(int nLeft, int nRight, BOOL bSelect)
{
    if (!IsPair(nLeft, nRight))
        return;
    g_linkGroups.m_bPairLinked[nLeft] = 0;
    g_linkGroups.m_bPairLinked[nRight] = 0;
    StorePairBytes(nLeft);
    StorePairBytes(nRight);

    m_strip[nRight].ShowWindow(SW_SHOW);
    // Selected before the refresh, so the page shows the output its edits
    // now go to.
    if (bSelect)
        SelectOnly(nLeft);
    RefreshPage();
    // The strip reports the normal phase back, so the right output's
    // polarity follows.
    m_strip[nRight].SetPhaseAndNotify(FALSE);

    LeaveLinkGroup(nLeft);
    g_bLinkJoinOpen = 0;
    m_strip[nLeft].m_btnLink.SetCheck(FALSE);
    Invalidate();
}

void COutputDlg::CopyPairSettings(int nLeft, int nRight)
{
    if (g_pOutputView)
        g_pOutputView->CopyOutputSettingsForType(nLeft, nRight);
}
