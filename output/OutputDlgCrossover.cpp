// Crossover editing: family and slope from the drop-down buttons, the
// corner frequencies from their edits. Every target, the selected output
// and each linked output or partner, keeps the rules of its own filters: no
// high-pass above its low-pass, no low-pass below its high-pass, and a
// tweeter keeps a high-pass (at least 20 Hz, never switched off).

#include "output/OutputDlg.h"

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerTypes.h"

#include <algorithm>

namespace {

// Lowest high-pass frequency a tweeter output may take.
constexpr int TWEETER_HPF_MIN = 20;

BOOL IsTweeterOutput(const CKTV_OutData& out)
{
    return IsTweeterType(GetOutputSpeakerType(out.GetChannel()));
}

// The high-pass frequency an output may take: the tweeter floor, then no
// higher than its own low-pass.
int HpfFrequencyFor(const CKTV_OutData& out, int nFreq)
{
    // The floor is applied first and the low-pass bound last, so the low-pass wins a conflict. For
    // example, a tweeter asking for 10 Hz with its low-pass at 5000 gets 20, but with its low-pass
    // at 15 it gets 15.
    if (IsTweeterOutput(out) && nFreq < TWEETER_HPF_MIN)
        nFreq = TWEETER_HPF_MIN;
    return std::min(nFreq, out.GetLpf()->GetCornerFrequency());
}

int LpfFrequencyFor(const CKTV_OutData& out, int nFreq)
{
    // A low-pass request below the output's high-pass is raised to it; for example, 100 with the
    // high-pass at 120 gives 120.
    return std::max(nFreq, out.GetHpf()->GetCornerFrequency());
}

int HpfSlopeFor(const CKTV_OutData& out, int nSlope)
{
    // A tweeter asked to switch its high-pass off gets SLOPE_48DB instead. Other outputs and other
    // slopes pass through unchanged.
    return IsTweeterOutput(out) && nSlope == SLOPE_OFF ? SLOPE_48DB : nSlope;
}

} // namespace

// The band picks the high-pass or low-pass filter, and the button's identity picks family or
// slope. A negative selection, or one equal to the current value, changes no filter and starts no
// propagation. The graph is still redrawn and the output still marked edited.
void COutputDlg::ApplyCrossoverChoice(const CComBoxBtn& button, int& nValue, int nBand)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    nValue = button.GetCurSel();
    const bool bHpf = nBand == BAND_HPF;
    const bool bFamily = &button == &m_btnHpfType || &button == &m_btnLpfType;
    m_pCurBand = bHpf ? pOut->GetHpf() : pOut->GetLpf();
    const int nNow = bFamily ? m_pCurBand->GetFamily() : m_pCurBand->GetSlope();
    if (nValue >= 0 && nNow != nValue) {
        if (bFamily)
            m_pCurBand->SetFamily(nValue, TRUE);
        else
            m_pCurBand->SetSlope(nValue, TRUE);
        if (bFamily)
            bHpf ? PropagateHpfType() : PropagateLpfType();
        else
            bHpf ? PropagateHpfSlope() : PropagateLpfSlope();
    }
    RedrawGraph(nBand);
    MarkSelectedEdited();
}

void COutputDlg::ApplyHpfType()
{
    ApplyCrossoverChoice(m_btnHpfType, m_nHpfType, BAND_HPF);
}

void COutputDlg::ApplyHpfSlope()
{
    ApplyCrossoverChoice(m_btnHpfSlope, m_nHpfSlope, BAND_HPF);
}

void COutputDlg::ApplyLpfType()
{
    ApplyCrossoverChoice(m_btnLpfType, m_nLpfType, BAND_LPF);
}

void COutputDlg::ApplyLpfSlope()
{
    ApplyCrossoverChoice(m_btnLpfSlope, m_nLpfSlope, BAND_LPF);
}

void COutputDlg::ApplyHpfFrequency()
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    m_pCurBand = pOut->GetHpf();
    m_nHpfFreq = m_spinHpf.GetPos();
    // The spin is corrected to the allowed value, so the edit shows what the filter will get.
    const int nAllowed = HpfFrequencyFor(*pOut, m_nHpfFreq);
    if (nAllowed != m_nHpfFreq)
        m_spinHpf.SetPos(nAllowed);
    m_nHpfFreq = nAllowed;
    // Linked outputs are updated only when the selected output's own frequency changed.
    if (m_pCurBand->GetFrequency() != m_nHpfFreq) {
        m_pCurBand->SetFrequency(m_nHpfFreq, TRUE);
        ColourGainThumbs();
        PropagateHpfFrequency();
    }
    RedrawGraph(BAND_HPF);
    HighlightBandLabel(-1, FALSE);
    MarkSelectedEdited();
}

void COutputDlg::ApplyLpfFrequency()
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    m_pCurBand = pOut->GetLpf();
    m_nLpfFreq = m_spinLpf.GetPos();
    const int nAllowed = LpfFrequencyFor(*pOut, m_nLpfFreq);
    if (nAllowed != m_nLpfFreq)
        m_spinLpf.SetPos(nAllowed);
    m_nLpfFreq = nAllowed;
    if (m_pCurBand->GetFrequency() != m_nLpfFreq) {
        m_pCurBand->SetFrequency(m_nLpfFreq, TRUE);
        ColourGainThumbs();
        PropagateLpfFrequency();
    }
    RedrawGraph(BAND_LPF);
    HighlightBandLabel(-1, FALSE);
    MarkSelectedEdited();
}

void COutputDlg::PropagateHpfType()
{
    ForEachLinkedOutput([this](CKTV_OutData& out) {
        // Each linked output is compared with the stored family and written only when it differs.
        if (out.GetHpf()->GetFamily() != m_nHpfType)
            out.GetHpf()->SetFamily(m_nHpfType, TRUE);
    });
}

void COutputDlg::PropagateLpfType()
{
    ForEachLinkedOutput([this](CKTV_OutData& out) {
        if (out.GetLpf()->GetFamily() != m_nLpfType)
            out.GetLpf()->SetFamily(m_nLpfType, TRUE);
    });
}

void COutputDlg::PropagateHpfSlope()
{
    ForEachLinkedOutput([this](CKTV_OutData& out) {
        // Each target's slope passes through its own tweeter rule, so outputs in one link can end
        // with different slopes.
        const int nSlope = HpfSlopeFor(out, m_nHpfSlope);
        if (out.GetHpf()->GetSlope() != nSlope)
            out.GetHpf()->SetSlope(nSlope, TRUE);
    });
}

void COutputDlg::PropagateLpfSlope()
{
    ForEachLinkedOutput([this](CKTV_OutData& out) {
        if (out.GetLpf()->GetSlope() != m_nLpfSlope)
            out.GetLpf()->SetSlope(m_nLpfSlope, TRUE);
    });
}

void COutputDlg::PropagateHpfFrequency()
{
    ForEachLinkedOutput([this](CKTV_OutData& out) {
        // Limits are worked out per target, against that output's own low-pass and speaker type,
        // not the selected output's.
        const int nFreq = HpfFrequencyFor(out, m_nHpfFreq);
        if (out.GetHpf()->GetFrequency() != nFreq)
            out.GetHpf()->SetFrequency(nFreq, TRUE);
    });
}

void COutputDlg::PropagateLpfFrequency()
{
    ForEachLinkedOutput([this](CKTV_OutData& out) {
        // The low-pass value is raised per target to that output's own high-pass.
        const int nFreq = LpfFrequencyFor(out, m_nLpfFreq);
        if (out.GetLpf()->GetFrequency() != nFreq)
            out.GetLpf()->SetFrequency(nFreq, TRUE);
    });
}
