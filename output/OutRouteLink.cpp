// The strip's link-group button: a click opens a group, joins the open or
// selected group, or leaves the group; right click leaves for good. Keys
// made here are group numbers 1..10 (group index + 1); any other key counts
// as no group and never indexes the group tables or badges.

#include "output/OutRoute_Dlg.h"

#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "output/OutputDlg.h"

#include <algorithm>

namespace {

// Group indexes run 0..9 and keys 1..10.
constexpr int LINK_GROUPS = 10;

bool IsGroupKey(int nKey)
{
    return nKey >= 1 && nKey <= LINK_GROUPS;
}

bool IsGroupIndex(int nGroup)
{
    return nGroup >= 0 && nGroup < LINK_GROUPS;
}

int Bit(int nOutput)
{
    return 1 << nOutput;
}

} // namespace

UINT COutRoute_Dlg::BadgeOf(int nGroup) const
{
    // Any index is clamped into the twelve badges, e.g. 12 reads entry 11; language 1 picks
    // Chinese, 2 German, any other value English.
    nGroup = std::clamp(nGroup, 0, 11);
    if (g_nLanguage == 1)
        return m_groupBitmapZh[nGroup];
    return g_nLanguage == 2 ? m_groupBitmapDe[nGroup] : m_groupBitmapEn[nGroup];
}

LRESULT COutRoute_Dlg::OnLinkButton(WPARAM wParam, LPARAM)
{
    const int o = m_nOutput;
    if (!m_pPage || o < 0 || o >= NUM_OUTPUTS)
        return 0;
    // TRUE when the button was unchecked before this click, so the click links this output.
    const BOOL bWasUp = !m_btnLink.GetCheck();
    // Any other wParam keeps the kind of the previous left click.
    if (wParam == WM_LBUTTONDOWN) {
        m_nClickKind = 1;
        m_bDoubleClick = FALSE;
    } else if (wParam == WM_LBUTTONDBLCLK) {
        m_nClickKind = 2;
        m_bDoubleClick = TRUE;
    }

    // Right click leaves for good only from a checked button; on an unchecked one it does nothing.
    if (wParam == WM_RBUTTONDOWN) {
        if (!bWasUp)
            LeaveForGood();
        return 0;
    }

    BOOL bChecked = bWasUp;
    const OutputGroupRef ref = g_linkGroups.m_outputGroupRef[o];
    if (bWasUp) {
        // Double click: drop this output's bit in the group it left, so no single click leads back
        // there, then open a new group with this output selected.
        if (m_nClickKind == 2) {
            if (ref.bLeft == 1 && IsGroupIndex(ref.nGroup))
                g_linkGroups.m_nLinkGroupMask[ref.nGroup] &= ~Bit(o);
            StartGroup(TRUE);
        } else if (ref.bLeft == 1 && g_linkGroups.m_bOutputEdited[o] == 0) {
            if (!Rejoin())
                StartGroup(FALSE);
        } else if (!JoinSelectedOrOpenGroup()) {
            StartGroup(FALSE);
        }
    } else if (m_nClickKind == 2) {
        LeaveGroup(FALSE);
        StartGroup(TRUE);
        bChecked = TRUE;
    } else {
        // Single click on a checked button: leave, keeping the way back.
        UncheckChannelsOnLeave();
        LeaveGroup(TRUE);
    }

    StoreLinkKey();
    m_btnLink.SetCheck(bChecked);
    m_pPage->ShowLinkedSpeakers();
    return 0;
}

void COutRoute_Dlg::UncheckChannelsOnLeave()
{
    if (m_nOutput != g_nSelectedOutput) {
        m_btnChannel.SetCheck(FALSE);
        return;
    }
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (COutRoute_Dlg* pStrip = StripOf(i); pStrip && i != m_nOutput)
            pStrip->m_btnChannel.SetCheck(FALSE);
}

void COutRoute_Dlg::LeaveGroup(BOOL bRemember)
{
    const int o = m_nOutput;
    const int nKey = g_outputLinkKey[o];
    g_outputLinkKey[o] = 0;
    g_linkGroups.m_bOutputEdited[o] = 0;
    // Any leave closes the group open for joining, so a later click on another strip no longer
    // joins it.
    g_bLinkJoinOpen = 0;
    if (!IsGroupKey(nKey)) {
        g_linkGroups.m_outputGroupRef[o].bLeft = 0;
        return;
    }
    CLinkGroupBlock& t = g_linkGroups;
    const int g = nKey - 1;
    // The count never drops below zero; at zero the group is marked free.
    t.m_nLinkGroupCount[g] = std::max(0, t.m_nLinkGroupCount[g] - 1);
    if (t.m_nLinkGroupCount[g] == 0)
        t.m_bLinkGroupUsed[g] = 0;
    if (!bRemember) {
        t.m_nLinkGroupMask[g] &= ~Bit(o);
        t.m_outputGroupRef[o].bLeft = 0;
        return;
    }
    // The bit stays in the mask so that a single click can rejoin.
    t.m_outputGroupRef[o] = {1, g};
    // Example: group 3 holds outputs 0 and 2 and output 2 leaves remembering, leaving count 1 and
    // both bits set; when output 0 leaves too, the count hits 0 and this loop clears both bits and
    // marks.
    if (t.m_bLinkGroupUsed[g] == 0) {
        for (int i = 0; i < NUM_OUTPUTS; ++i) {
            if (t.m_nLinkGroupMask[g] & Bit(i)) {
                t.m_outputGroupRef[i].bLeft = 0;
                t.m_nLinkGroupMask[g] &= ~Bit(i);
            }
        }
    }
    if (std::none_of(std::begin(t.m_bLinkGroupUsed), std::end(t.m_bLinkGroupUsed), [](int b) { return b == 1; }))
        for (OutputGroupRef& r : t.m_outputGroupRef)
            r.bLeft = 0;
}

void COutRoute_Dlg::LeaveForGood()
{
    UncheckChannelsOnLeave();
    LeaveGroup(FALSE);
    StoreLinkKey();
    m_btnLink.SetCheck(FALSE);
}

void COutRoute_Dlg::StartGroup(BOOL bSelect)
{
    const int o = m_nOutput;
    // Badge and key (index + 1) both come from the index FindFreeLinkGroup returns.
    const int g = g_linkGroups.FindFreeLinkGroup();
    m_btnLink.SetCheckedBitmap(BadgeOf(g));
    g_outputLinkKey[o] = g + 1;
    if (bSelect) {
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            if (COutRoute_Dlg* pStrip = StripOf(i))
                pStrip->m_btnChannel.SetCheck(i == o);
        g_nSelectedOutput = o;
        // The page follows the output its edits now go to, and the strips
        // move their selection frame.
        m_pPage->RefreshPage();
        m_pPage->Invalidate();
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            if (COutRoute_Dlg* pStrip = StripOf(i))
                pStrip->Invalidate();
    }
    // The new group becomes the open one: a single click on an unlinked strip joins it through
    // JoinSelectedOrOpenGroup until some output leaves a group.
    g_bLinkJoinOpen = 1;
    g_nLinkJoinOutput = o;
    g_linkGroups.m_bLinkGroupUsed[g] = 1;
    ++g_linkGroups.m_nLinkGroupCount[g];
    g_linkGroups.m_nLinkGroupMask[g] |= Bit(o);
    g_nLinkJoinGroup = g;
    g_linkGroups.m_outputGroupRef[o] = {0, g};
}

BOOL COutRoute_Dlg::JoinGroupOf(int nFrom)
{
    const int o = m_nOutput;
    // Fails when nFrom is out of range, is this output or has no group key.
    if (nFrom < 0 || nFrom >= NUM_OUTPUTS || nFrom == o || !IsGroupKey(g_outputLinkKey[nFrom]))
        return FALSE;
    const int nKey = g_outputLinkKey[nFrom];
    const int g = nKey - 1;
    g_outputLinkKey[o] = nKey;
    // The copy of nFrom's settings to this output runs between the two MuteLinkMembers calls on
    // nFrom.
    m_pPage->MuteLinkMembers(nFrom, TRUE);
    m_pPage->CopyToLinkMember(nFrom, o);
    m_pPage->MuteLinkMembers(nFrom, FALSE);
    m_pPage->ShowLinkKey(nFrom, nKey);
    g_bAnyOutputLinked = 1;
    m_pPage->RedrawGraph(-1);
    m_btnLink.SetCheckedBitmap(BadgeOf(g));
    ++g_linkGroups.m_nLinkGroupCount[g];
    g_linkGroups.m_nLinkGroupMask[g] |= Bit(o);
    g_linkGroups.m_outputGroupRef[o] = {0, g};
    return TRUE;
}

BOOL COutRoute_Dlg::JoinSelectedOrOpenGroup()
{
    const int s = g_nSelectedOutput;
    const COutRoute_Dlg* pSelected = StripOf(s);
    // JoinGroupOf refuses this output itself; the open group is tried only when another output is
    // selected, a join output is recorded (-1 none) and the open flag is set.
    if (pSelected && pSelected->m_btnLink.GetCheck() && JoinGroupOf(s))
        return TRUE;
    return m_nOutput != s && g_nLinkJoinOutput != -1 && g_bLinkJoinOpen == 1 && JoinGroupOf(g_nLinkJoinOutput);
}

BOOL COutRoute_Dlg::Rejoin()
{
    const int o = m_nOutput;
    const int g = g_linkGroups.m_outputGroupRef[o].nGroup;
    if (!IsGroupIndex(g))
        return FALSE;
    // The source is a member still in the group, not one that left it.
    int m = -1;
    // Takes the first other output whose bit is still in the mask, that has not left, and whose
    // key is this group's.
    for (int i = 0; i < NUM_OUTPUTS && m < 0; ++i)
        if (i != o && (g_linkGroups.m_nLinkGroupMask[g] & Bit(i)) && g_linkGroups.m_outputGroupRef[i].bLeft == 0 &&
            g_outputLinkKey[i] == g + 1)
            m = i;
    if (m < 0)
        return FALSE;

    const int nKey = g + 1;
    g_outputLinkKey[o] = nKey;
    m_pPage->MuteLinkMembers(m, TRUE);
    m_pPage->CopyToLinkMember(m, o);
    m_pPage->MuteLinkMembers(m, FALSE);
    m_pPage->ShowLinkKey(m, nKey);
    g_bAnyOutputLinked = 1;
    m_pPage->RedrawGraph(-1);
    m_btnLink.SetCheckedBitmap(BadgeOf(g));
    // If any member's channel button, this one's included now that its key is set, is checked,
    // every member gets checked.
    bool bAnyChecked = false;
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (const COutRoute_Dlg* pStrip = StripOf(i); pStrip && g_outputLinkKey[i] == nKey)
            bAnyChecked = bAnyChecked || pStrip->m_btnChannel.GetCheck();
    if (bAnyChecked)
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            if (COutRoute_Dlg* pStrip = StripOf(i); pStrip && g_outputLinkKey[i] == nKey)
                pStrip->m_btnChannel.SetCheck(TRUE);
    ++g_linkGroups.m_nLinkGroupCount[g];
    g_linkGroups.m_nLinkGroupMask[g] |= Bit(o);
    g_linkGroups.m_outputGroupRef[o] = {0, g};
    return TRUE;
}

void COutRoute_Dlg::StoreLinkKey()
{
    const int o = m_nOutput;
    // The strip keeps the key too: the link-group editor starts from it.
    m_nLinkKey = g_outputLinkKey[o];
    CSingleLock lock(&g_sendLock, TRUE);
    // Under g_sendLock the key's low byte goes into the live record's link slot; keys 0..10 fit
    // unchanged.
    g_liveRecord.outputs[o].limiter[LIMITER_LINK_KEY] = static_cast<BYTE>(g_outputLinkKey[o] & 0xFF);
    if (m_pPage && m_pPage->m_pData) {
        // This also repoints the page's m_pCurOut at output o before marking its limiter dirty.
        m_pPage->m_pCurOut = m_pPage->m_pData->GetOutput(o);
        if (m_pPage->m_pCurOut)
            m_pPage->m_pCurOut->SetLimiterDirty(TRUE);
    }
}

void COutRoute_Dlg::OnLeaveLinkGroup()
{
    if (m_nOutput < 0 || m_nOutput >= NUM_OUTPUTS)
        return;
    // Acts when the button is checked or the key is still a group number.
    if (!m_btnLink.GetCheck() && !IsGroupKey(g_outputLinkKey[m_nOutput]))
        return;
    LeaveForGood();
    m_nLinkKey = 0;
}

void COutRoute_Dlg::OnDissolveLinkGroup()
{
    if (m_nOutput < 0 || m_nOutput >= NUM_OUTPUTS)
        return;
    // Read once: LeaveForGood zeroes this output's key when the loop reaches it, and the loop
    // still compares every output with the old value.
    const int nKey = g_outputLinkKey[m_nOutput];
    if (!IsGroupKey(nKey))
        return;
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        COutRoute_Dlg* pStrip = i == m_nOutput ? this : StripOf(i);
        if (pStrip && g_outputLinkKey[i] == nKey) {
            pStrip->LeaveForGood();
            pStrip->m_nLinkKey = 0;
        }
    }
}
