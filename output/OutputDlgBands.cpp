// EQ band editing through the band edits: the selected output's band takes
// the value only when it differs, the linked outputs and pair partners
// follow in LinkedOutputOrder, and the band is emphasised whatever changed.

#include "output/OutputDlg.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"

void COutputDlg::ForEachLinkedOutput(const std::function<void(CKTV_OutData&)>& apply)
{
    if (!m_pData)
        return;
    for (int nOutput : LinkedOutputOrder(g_nSelectedOutput))
        if (CKTV_OutData* pOut = m_pData->GetOutput(nOutput))
            apply(*pOut);
}

void COutputDlg::ApplyBandFrequency(int nBand)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut || !IsPageBand(nBand))
        return;
    m_nFreq = m_spinFreq[nBand].GetPos();
    m_pCurBand = pOut->GetBand(nBand);
    if (m_pCurBand->GetFrequency() != m_nFreq) {
        m_pCurBand->SetFrequency(m_nFreq, TRUE);
        PropagateBandFrequency(nBand);
    }
    EmphasiseBand(nBand, 0);
}

void COutputDlg::ApplyBandQ(int nBand)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut || !IsPageBand(nBand))
        return;
    m_nBwIndex = m_spinQ[nBand].GetPos();
    m_pCurBand = pOut->GetBand(nBand);
    if (m_pCurBand->GetBandwidthIndex() != m_nBwIndex) {
        m_pCurBand->SetBandwidthIndex(m_nBwIndex);
        PropagateBandQ(nBand);
    }
    EmphasiseBand(nBand, 1);
}

void COutputDlg::ApplyBandGain(int nBand)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut || !IsPageBand(nBand))
        return;
    m_pCurBand = pOut->GetBand(nBand);
    m_nGainCode = m_spinGain[nBand].GetPos();
    m_sliderGain[nBand].SetValue(m_nGainCode);
    if (m_pCurBand->GetGainCode() != m_nGainCode) {
        m_pCurBand->SetGainCode(m_nGainCode);
        ShowBandBypassLook(m_pCurBand->IsFlatOrBypassed(), nBand);
        PropagateBandGain(nBand);
        UpdateEqBypassLook();
    }
    EmphasiseBand(nBand, 2);
}

void COutputDlg::EmphasiseBand(int nBand, int nKind)
{
    RedrawGraph(nBand);
    HighlightBandLabel(nBand, TRUE);
    HighlightBandEdit(nBand, nKind, TRUE);
    MarkSelectedEdited();
}

void COutputDlg::PropagateBandFrequency(int nBand)
{
    ForEachLinkedOutput([this, nBand](CKTV_OutData& out) {
        CFilter* pBand = out.GetBand(nBand);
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
