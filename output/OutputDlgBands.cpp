// EQ band editing through the band strip: the selected output's band takes
// the value only when it differs, the linked outputs and pair partners
// follow in LinkedOutputOrder, and the band is emphasised whatever changed.

#include "output/OutputDlg.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"

// Runs apply on each output that LinkedOutputOrder lists for the selected output, in that order.
// It does nothing when there is no data model, and it skips any index for which GetOutput returns
// null.
void COutputDlg::ForEachLinkedOutput(const std::function<void(CKTV_OutData&)>& apply)
{
    if (!m_pData)
        return;
    for (int nOutput : LinkedOutputOrder(g_nSelectedOutput))
        if (CKTV_OutData* pOut = m_pData->GetOutput(nOutput))
            apply(*pOut);
}

// All three Apply wrappers hand the band strip the row to apply. The strip's ApplyField then works
// with BandToEdit, FanOutBand and EmphasiseBand below.
void COutputDlg::ApplyBandFrequency(int nBand)
{
    m_bands.ApplyField(nBand, EQ_ROW_FREQ);
}

void COutputDlg::ApplyBandQ(int nBand)
{
    m_bands.ApplyField(nBand, EQ_ROW_Q);
}

void COutputDlg::ApplyBandGain(int nBand)
{
    m_bands.ApplyField(nBand, EQ_ROW_GAIN);
}

// Returns null when no output is selected or the band is not on this page. Otherwise it also
// stores the band in m_pCurBand, so later steps of the edit work on the same filter.
CFilter* COutputDlg::BandToEdit(int nBand)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut || !IsPageBand(nBand))
        return nullptr;
    m_pCurBand = pOut->GetBand(nBand);
    return m_pCurBand;
}

// Stores the value in the member that the matching Propagate method reads, so the store must come
// before the call. Any row other than frequency or Q is taken as gain.
void COutputDlg::FanOutBand(int nBand, EqBandRow row, int nValue)
{
    switch (row) {
    case EQ_ROW_FREQ:
        m_nFreq = nValue;
        PropagateBandFrequency(nBand);
        break;
    case EQ_ROW_Q:
        m_nBwIndex = nValue;
        PropagateBandQ(nBand);
        break;
    default:
        m_nGainCode = nValue;
        PropagateBandGain(nBand);
        break;
    }
}

void COutputDlg::ShowEqBypassLook()
{
    UpdateEqBypassLook();
}

void COutputDlg::EmphasiseBand(int nBand, EqBandRow row)
{
    // Redraws the curve, lights the band's label and the edit of the changed row, then flags the
    // selected output as edited.
    RedrawGraph(nBand);
    HighlightBandLabel(nBand, TRUE);
    HighlightBandEdit(nBand, row, TRUE);
    MarkSelectedEdited();
}

void COutputDlg::PropagateBandFrequency(int nBand)
{
    ForEachLinkedOutput([this, nBand](CKTV_OutData& out) {
        CFilter* pBand = out.GetBand(nBand);
        // The comparison keeps an output that already holds the frequency from being written
        // again. Gaps in an output's bands (null) are skipped.
        if (pBand && pBand->GetFrequency() != m_nFreq)
            pBand->SetFrequency(m_nFreq, TRUE);
    });
}

void COutputDlg::PropagateBandQ(int nBand)
{
    ForEachLinkedOutput([this, nBand](CKTV_OutData& out) {
        CFilter* pBand = out.GetBand(nBand);
        if (pBand && pBand->GetBandwidthIndex() != m_nBwIndex)
            pBand->SetBandwidthIndex(m_nBwIndex);
    });
}

void COutputDlg::PropagateBandGain(int nBand)
{
    ForEachLinkedOutput([this, nBand](CKTV_OutData& out) {
        CFilter* pBand = out.GetBand(nBand);
        if (pBand && pBand->GetGainCode() != m_nGainCode)
            pBand->SetGainCode(m_nGainCode);
    });
}
