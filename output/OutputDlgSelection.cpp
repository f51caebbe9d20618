// The page following its graph and sliders: a band dragged on the graph
// becomes the current band and reaches the band controls and the linked
// outputs; the gain sliders and the hidden level slider write the model;
// and the two buttons that act on the whole EQ, mode switch and reset.

#include "output/OutputDlg.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_OutData.h"
#include "output/OutputView.h"
#include "platform/gui/App.h"

namespace {

// Turns a band picked on the graph, or focused by wParam, into the current band. Its frequency,
// bandwidth index and gain code are copied into the page's members, spins and slider, and
// PropagateBandSettings then carries them to every linked output. The gain sliders write their
// band, and the hidden level slider writes the selected output's gain. A moving or moved flag
// decides whether focus follows. SelectBand and ApplyBandGainFromSlider point m_pCurBand at the
// band they touch before writing through it. SwitchEqMode and OnResetEq first ask a Yes/No
// question and stop on No.
constexpr UINT CAPTION_INFO_ZH = static_cast<UINT>(-2);
constexpr UINT CAPTION_INFO_EN = static_cast<UINT>(-3);
constexpr UINT CAPTION_INFO_DE = static_cast<UINT>(-6);

// The page's Yes/No question in the interface language; TRUE for Yes.
BOOL AskYesNo(LPCTSTR lpszZh, LPCTSTR lpszDe, LPCTSTR lpszEn)
{
    // g_nLanguage 1 picks the Chinese text, 2 the German, and any other value the English. The
    // result is compared to IDYES, so any other answer counts as No.
    switch (g_nLanguage) {
    case 1:
        return AfxMessageBox(lpszZh, MB_YESNO, CAPTION_INFO_ZH) == IDYES;
    case 2:
        return AfxMessageBox(lpszDe, MB_YESNO, CAPTION_INFO_DE) == IDYES;
    default:
        return AfxMessageBox(lpszEn, MB_YESNO, CAPTION_INFO_EN) == IDYES;
    }
}

} // namespace

void COutputDlg::SelectBand(int nBand)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    // For a page band, m_nFreq, m_nBwIndex and m_nGainCode are filled from the model before
    // PropagateBandSettings runs, because that method copies exactly these members to the linked
    // outputs. Reversing the order would push the previous band's values.
    if (IsPageBand(nBand)) {
        m_pCurBand = pOut->GetBand(nBand);
        m_nFreq = m_pCurBand->GetFrequency();
        m_nBwIndex = m_pCurBand->GetBandwidthIndex();
        m_nGainCode = m_pCurBand->GetGainCode();
        m_bBandBypass = m_pCurBand->IsFlatOrBypassed();
        m_spinFreq[nBand].SetPosClamped(m_nFreq);
        m_spinQ[nBand].SetPosClamped(m_nBwIndex);
        m_spinGain[nBand].SetPosClamped(m_nGainCode);
        m_sliderGain[nBand].SetValue(m_nGainCode);
        ShowBandBypassLook(m_bBandBypass, nBand);
        PropagateBandSettings(nBand);
        UpdateEqBypassLook();
        HighlightBandLabel(nBand, TRUE);
        HighlightBandEdit(nBand, 2, TRUE);
        // The drag flag is tested before m_pHiEdit, so it is taken on every pass through this
        // branch, even when there is no highlighted edit.
        if (TakeGraphDragEnded() && m_pHiEdit)
            m_pHiEdit->SetFocus();
        MarkSelectedEdited();
        return;
    }
    // Only the two crossover ids get past here; any other value outside the page bands leaves the
    // selection untouched.
    if (nBand != BAND_HPF && nBand != BAND_LPF)
        return;
    const bool bHpf = nBand == BAND_HPF;
    HighlightBandLabel(-1, FALSE);
    m_pCurBand = bHpf ? pOut->GetHpf() : pOut->GetLpf();
    // nFreq is a reference to m_nHpfFreq or m_nLpfFreq, so the next assignment writes the page
    // member of whichever filter was picked.
    int& nFreq = bHpf ? m_nHpfFreq : m_nLpfFreq;
    nFreq = m_pCurBand->GetFrequency();
    (bHpf ? m_spinHpf : m_spinLpf).SetPosClamped(nFreq);
    if (bHpf)
        PropagateHpfFrequency();
    else
        PropagateLpfFrequency();
    ColourGainThumbs();
    RedrawGraph(nBand);
    CNumEdit& edit = bHpf ? m_editHpf : m_editLpf;
    HighlightEdit(&edit);
    if (TakeGraphDragEnded())
        edit.SetFocus();
}

void COutputDlg::PropagateBandSettings(int nBand)
{
    // Each linked output's band with the same index receives only the values that differ, so
    // unchanged fields are not rewritten. An output without that band is skipped.
    ForEachLinkedOutput([this, nBand](CKTV_OutData& out) {
        CFilter* pBand = out.GetBand(nBand);
        if (!pBand)
            return;
        if (pBand->GetFrequency() != m_nFreq)
            pBand->SetFrequency(m_nFreq, TRUE);
        if (pBand->GetBandwidthIndex() != m_nBwIndex)
            pBand->SetBandwidthIndex(m_nBwIndex);
        if (pBand->GetGainCode() != m_nGainCode)
            pBand->SetGainCode(m_nGainCode);
    });
    RedrawGraph(-1);
}

void COutputDlg::ApplyBandGainFromSlider(int nBand)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut || !IsPageBand(nBand))
        return;
    m_pCurBand = pOut->GetBand(nBand);
    // Here the slider is the source. Its value goes to the spin, and only if it differs from the
    // model does it go into the band, the bypass look and the linked outputs. The redraw and
    // highlight happen either way.
    m_nGainCode = m_sliderGain[nBand].GetValue();
    m_spinGain[nBand].SetPosClamped(m_nGainCode);
    if (m_pCurBand->GetGainCode() != m_nGainCode) {
        m_pCurBand->SetGainCode(m_nGainCode);
        ShowBandBypassLook(m_pCurBand->IsFlatOrBypassed(), nBand);
        PropagateBandGain(nBand);
        UpdateEqBypassLook();
    }
    RedrawGraph(nBand);
    HighlightBandLabel(nBand, TRUE);
    HighlightBandEdit(nBand, 2, TRUE);
}

void COutputDlg::ClearBandEmphasis()
{
    HighlightBandLabel(0, FALSE);
    HighlightBandEdit(0, 0, FALSE);
    DropGraphDragBand();
    RedrawGraph(-1);
}

LRESULT COutputDlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    // Moving passes FALSE and moved passes TRUE, so only the end of a drag moves keyboard focus.
    // Both handlers return 1.
    ApplySlider(static_cast<UINT>(wParam), FALSE);
    return 1;
}

LRESULT COutputDlg::OnSliderMoved(WPARAM wParam, LPARAM)
{
    ApplySlider(static_cast<UINT>(wParam), TRUE);
    return 1;
}

void COutputDlg::ApplySlider(UINT nID, BOOL bMoved)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    // Band slider ids run consecutively from IDC_BAND_GAIN_SLIDER, so IDC_BAND_GAIN_SLIDER + 4
    // maps to band 4, and an id at or past IDC_BAND_GAIN_SLIDER + PAGE_BANDS falls through to the
    // level check.
    if (nID >= IDC_BAND_GAIN_SLIDER && nID < IDC_BAND_GAIN_SLIDER + PAGE_BANDS) {
        ApplyBandGainFromSlider(static_cast<int>(nID - IDC_BAND_GAIN_SLIDER));
        if (bMoved && m_pHiEdit)
            m_pHiEdit->SetFocus();
    } else if (nID == IDC_LEVEL_SLIDER) {
        m_nLevel = m_sliderLevel.GetValue();
        if (m_nLevel != pOut->GetGain()) {
            pOut->SetGain(static_cast<short>(m_nLevel));
            m_spinLevel.SetPosClamped(m_nLevel);
        }
        // Dragging the level also turns an output that was off back on, and updates the strip's
        // mute check for g_nSelectedOutput.
        if (pOut->GetOn() == 0) {
            pOut->SetOn(1);
            m_bOn = 1;
            CheckStripMute(g_nSelectedOutput, TRUE);
        }
        if (bMoved)
            m_editLevel.SetFocus();
    }
    // Any slider id, even one matching neither branch, marks the selected output edited once an
    // output exists.
    MarkSelectedEdited();
}

LRESULT COutputDlg::OnBandFocus(WPARAM wParam, LPARAM)
{
    const UINT nBand = static_cast<UINT>(wParam);
    // A wParam below PAGE_BANDS is a page band. The crossover ids clear the band label highlight
    // and focus their own edit. Anything else is ignored, and 0 is returned in every case.
    if (nBand < PAGE_BANDS) {
        HighlightBandLabel(static_cast<int>(nBand), TRUE);
        HighlightBandEdit(static_cast<int>(nBand), 2, TRUE);
        if (m_pHiEdit)
            m_pHiEdit->SetFocus();
    } else if (nBand == BAND_HPF || nBand == BAND_LPF) {
        HighlightBandLabel(-1, FALSE);
        (nBand == BAND_HPF ? m_editHpf : m_editLpf).SetFocus();
    }
    return 0;
}

void COutputDlg::SwitchEqMode()
{
    // The wanted mode is the opposite of the button's current check. The button itself is set only
    // after a Yes and a found output.
    m_bGraphicEq = !m_btnEqMode.GetCheck();
    const BOOL bYes = m_bGraphicEq ? AskYesNo("是否把参量均衡模式转换为图示均衡模式?",
                                               "Parametrischer EQ auf Grafischer EQ umschalten?",
                                               "Switch the Parametric EQ to Grafic EQ?")
                                   : AskYesNo("是否把图示均衡模式转换为参量均衡模式?",
                                               "Grafischer EQ auf Parametrischer EQ umschalten?",
                                               "Switch the Grafic EQ to Parametric EQ?");
    if (!bYes)
        return;
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    m_btnEqMode.SetCheck(m_bGraphicEq);
    ApplyEqModeLook(m_bGraphicEq);
    // The model copies the mode to the link group; the pair partners take
    // it here, as every other EQ edit reaches them.
    if (pOut->GetGraphicEq() != m_bGraphicEq)
        pOut->SetGraphicEq(static_cast<BYTE>(m_bGraphicEq));
    ForEachLinkedOutput([this](CKTV_OutData& out) {
        if (out.GetGraphicEq() != m_bGraphicEq)
            out.SetGraphicEq(static_cast<BYTE>(m_bGraphicEq));
    });
    ColourGainThumbs();
    // The view's ResetOutputEq runs only after the mode has been written to the selected and
    // linked outputs.
    if (g_pOutputView)
        g_pOutputView->ResetOutputEq();
    RedrawGraph(-1);
}

void COutputDlg::OnResetEq()
{
    // The reset is done by the output view. With no view, the question is still asked and only the
    // graph is redrawn.
    if (!AskYesNo("是否重置所选通道EQ?", "Zurücksetzen der EQ Einstellungen für die ausgewählten Kanäle?",
                  "Whether Reset EQ of Selected Channels?"))
        return;
    if (g_pOutputView)
        g_pOutputView->ResetOutputEq();
    RedrawGraph(-1);
}
