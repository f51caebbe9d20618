// Band bypass (BY) and whole-EQ bypass (ALLBYPASS) of the selected output,
// repeated on its linked outputs and pair partners. The whole-EQ bypass
// marks nothing pending, so it queues the block of every output it changed
// itself, once each, holding the send lock.

#include "output/OutputDlg.h"

#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "output/OutputView.h"

#include <cstdint>

namespace {

// Which elements of an output's EQ the whole-EQ bypass holds, one bit each.
std::uint64_t EqHoldMask(CKTV_OutData& out)
{
    std::uint64_t mask = 0;
    for (int i = 0; i < out.GetBandCount() && i < 64; ++i)
        if (out.GetBand(i)->m_bEqBypass)
            mask |= std::uint64_t{1} << i;
    return mask;
}

// The whole-EQ bypass applied or released where it is not already so (a
// second hold would save the held state as the bands' own); TRUE when it
// changed what the output holds.
BOOL ApplyEqHold(CKTV_OutData& out, BOOL bHold)
{
    const std::uint64_t all = out.GetBandCount() >= 64 ? ~std::uint64_t{0}
                                                       : (std::uint64_t{1} << out.GetBandCount()) - 1;
    const std::uint64_t before = EqHoldMask(out);
    if ((bHold && before == all) || (!bHold && before == 0))
        return FALSE;
    out.SetEqBypass(bHold);
    return EqHoldMask(out) != before;
}

} // namespace

void COutputDlg::ApplyBandBypass(int nBand)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut || !IsPageBand(nBand))
        return;
    const BOOL bBypass = !m_btnBypass[nBand].GetCheck();
    m_pCurBand = pOut->GetBand(nBand);
    m_pCurBand->SetBypass(bBypass);
    m_bBandBypass = m_pCurBand->IsFlatOrBypassed();
    if (m_bBandBypass) {
        ShowBandBypassLook(TRUE, nBand);
    } else {
        m_spinGain[nBand].SetPos(m_pCurBand->GetGainCode());
        m_sliderGain[nBand].SetValue(m_pCurBand->GetGainCode());
        m_btnBypass[nBand].SetCheck(FALSE);
    }
    PropagateBandBypass(nBand);
    UpdateEqBypassLook();
    RedrawGraph(nBand);
    HighlightBandLabel(nBand, TRUE);
    HighlightBandEdit(nBand, 2, TRUE);
    if (m_pHiEdit)
        m_pHiEdit->SetFocus();
    MarkSelectedEdited();
}

void COutputDlg::PropagateBandBypass(int nBand)
{
    // The model ignores a request the band already satisfies.
    ForEachLinkedOutput([this, nBand](CKTV_OutData& out) {
        if (CFilter* pBand = out.GetBand(nBand))
            pBand->SetBypass(m_bBandBypass);
    });
}

void COutputDlg::UpdateEqBypassLook()
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    m_bEqFlat = pOut->IsEqFlat();
    m_btnAllBypass.SetCheck(m_bEqFlat);
}

void COutputDlg::OnAllBypass()
{
    HighlightBandLabel(0, FALSE);
    HighlightBandEdit(0, 0, FALSE);
    DropGraphDragBand();
    RedrawGraph(-1);

    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    m_bEqFlat = !m_btnAllBypass.GetCheck();
    ApplyEqHold(*pOut, m_bEqFlat);
    if (!m_bEqFlat && pOut->IsEqFlat()) {
        // Nothing to release: every band is flat or bypassed of its own.
        ApplyEqHold(*pOut, TRUE);
        m_btnAllBypass.SetCheck(TRUE);
        return;
    }
    m_bEqFlat = pOut->IsEqFlat();
    for (int i = 0; i < PAGE_BANDS; ++i) {
        CFilter* pBand = pOut->GetBand(i);
        if (!m_bEqFlat) {
            m_spinGain[i].SetPosClamped(pBand->GetGainCode());
            m_sliderGain[i].SetValue(pBand->GetGainCode());
        }
        ShowBandBypassLook(pBand->IsFlatOrBypassed(), i);
    }
    if (g_pOutputView) {
        CCriticalSectionGuard guard(g_sendLock);
        g_pOutputView->SendOutputOff(g_nSelectedOutput);
        g_pOutputView->SendOutputBlock(g_nSelectedOutput);
    }
    PropagateEqBypass();
    m_btnAllBypass.SetCheck(m_bEqFlat);
    RedrawGraph(-1);
    MarkSelectedEdited();
}

void COutputDlg::PropagateEqBypass()
{
    if (!m_pData)
        return;
    // The selected output's block went before; every other output whose
    // EQ changed follows once, in the linked order.
    BOOL bDone[NUM_OUTPUTS] = {};
    if (g_nSelectedOutput >= 0 && g_nSelectedOutput < NUM_OUTPUTS)
        bDone[g_nSelectedOutput] = TRUE;
    for (int nOutput : LinkedOutputOrder(g_nSelectedOutput)) {
        if (bDone[nOutput])
            continue;
        bDone[nOutput] = TRUE;
        CKTV_OutData* pOut = m_pData->GetOutput(nOutput);
        if (pOut && ApplyEqHold(*pOut, m_bEqFlat) && g_pOutputView)
            g_pOutputView->SendOutputBlockLocked(nOutput);
    }
}

void COutputDlg::MarkAllLevelsPending()
{
    for (int i = 0; m_pData && i < NUM_OUTPUTS; ++i)
        m_pData->GetOutput(i)->SetLevelDirty(TRUE);
}
