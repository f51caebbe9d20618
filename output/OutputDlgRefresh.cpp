// The output page's refresh from the model and the display functions every
// editing handler uses: bypass looks, graphic-mode thumbs, the enabled
// edits of the EQ mode and the one red label and highlighted edit.

#include "output/OutputDlg.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ValueTables.h"
#include "output/OutputPageLayout.h"
#include "output/OutputPageSkinIds.h"

namespace {

constexpr COLORREF CLR_LABEL = RGB(255, 255, 255);
constexpr COLORREF CLR_LABEL_HIGHLIGHT = RGB(255, 0, 0);

} // namespace

void COutputDlg::ShowBandBypassLook(BOOL bBypassed, int nBand)
{
    m_bands.ShowBandBypass(bBypassed, nBand);
}

void COutputDlg::ColourGainThumbs()
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    // Only in graphic mode do bands outside the crossover pass band get the outside thumb. For
    // example, a band at 50 with the HPF at 80 gets the outside thumb.
    const BOOL bGraphic = pOut->GetGraphicEq();
    const int nHpf = pOut->GetHpf()->GetFrequency();
    const int nLpf = pOut->GetLpf()->GetFrequency();
    for (int i = 0; i < PAGE_BANDS; ++i) {
        const int f = g_outputBandFreqs[i];
        if (bGraphic && (f < nHpf || f > nLpf))
            m_sliderGain[i].SetBitmapThumb(IDB_BAND_SLIDER_THUMB_OUTSIDE, IDB_BAND_SLIDER_THUMB_OUTSIDE, TRUE);
        else
            m_sliderGain[i].SetBitmapThumb(IDB_BAND_SLIDER_THUMB, IDB_BAND_SLIDER_THUMB_ACTIVE, TRUE);
    }
}

void COutputDlg::ApplyEqModeLook(BOOL bGraphic)
{
    for (int i = 0; i < PAGE_BANDS; ++i) {
        // Graphic mode locks the frequency and Q edits and leaves the gain edits enabled.
        m_editFreq[i].EnableWindow(!bGraphic);
        m_editQ[i].EnableWindow(!bGraphic);
    }
}

void COutputDlg::HighlightBandLabel(int nBand, BOOL bOn)
{
    // pLabel is null when the highlight is being turned off or the band is not on this page.
    CFontStatic* pLabel = bOn && IsPageBand(nBand) ? &m_lblBand[nBand] : nullptr;
    // The label already red stays untouched: every drag report asks again,
    // and each recolouring repaints it with the graph.
    if (pLabel == m_pHiLabel)
        return;
    // Only one label is red at a time, and m_pHiLabel tracks which one.
    if (m_pHiLabel)
        m_pHiLabel->SetTextColor(CLR_LABEL);
    m_pHiLabel = pLabel;
    if (m_pHiLabel)
        m_pHiLabel->SetTextColor(CLR_LABEL_HIGHLIGHT);
}

void COutputDlg::HighlightBandLabelAndGraph(int nBand)
{
    HighlightBandLabel(nBand, TRUE);
    RedrawGraph(nBand);
}

void COutputDlg::HighlightBandEdit(int nBand, int nKind, BOOL bOn)
{
    if (bOn && IsPageBand(nBand)) {
        // nKind 0 picks the frequency edit, 1 the Q edit, and any other value the gain edit.
        HighlightEdit(nKind == 0 ? &m_editFreq[nBand] : nKind == 1 ? &m_editQ[nBand] : &m_editGain[nBand]);
        return;
    }
    // The off path also takes focus from the highlighted slider.
    HighlightEdit(nullptr);
    if (m_pHiSlider) {
        m_pHiSlider->SetFocusState(FALSE);
        m_pHiSlider = nullptr;
    }
}

void COutputDlg::HighlightEdit(CNumEdit* pEdit)
{
    // The previous edit is cleared only when it differs, so highlighting the same edit again
    // leaves it on.
    if (m_pHiEdit && m_pHiEdit != pEdit)
        m_pHiEdit->SetHighlight(FALSE);
    m_pHiEdit = pEdit;
    if (pEdit)
        pEdit->SetHighlight(TRUE);
}

void COutputDlg::ShowInputSourcePicture()
{
    // An out-of-range input falls back to picture 0. The ids must be consecutive: input 3 maps to
    // the base id + 3.
    const int nSource = g_nSelectedInput >= 0 && g_nSelectedInput < SOURCE_PICTURES ? g_nSelectedInput : 0;
    const UINT nID = (g_nLanguage == 1 ? IDB_SOURCE_PICTURE_ZH : IDB_SOURCE_PICTURE) + static_cast<UINT>(nSource);
    m_btnInputSource.SetDisabledBitmaps(nID, nID);
}

void COutputDlg::LoadEqBands()
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    LoadEqControls(*pOut);
    // Loading the bands clears any red label and highlighted edit.
    HighlightBandLabel(0, FALSE);
    HighlightBandEdit(0, 0, FALSE);
}

void COutputDlg::LoadEqControls(CKTV_OutData& out)
{
    m_bEqFlat = out.IsEqFlat();
    m_btnAllBypass.SetCheck(m_bEqFlat);
    m_bGraphicEq = out.GetGraphicEq();
    m_btnEqMode.SetCheck(m_bGraphicEq);
    ApplyEqModeLook(m_bGraphicEq);
    for (int i = 0; i < PAGE_BANDS; ++i) {
        // m_pCurBand is left pointing at the last band loaded. A null band is skipped and its
        // controls keep their old values.
        m_pCurBand = out.GetBand(i);
        if (!m_pCurBand)
            continue;
        m_nFreq = m_pCurBand->GetFrequency();
        m_nBwIndex = m_pCurBand->GetBandwidthIndex();
        m_nGainCode = m_pCurBand->GetGainCode();
        m_spinFreq[i].SetPosClamped(m_nFreq);
        m_spinQ[i].SetPosClamped(m_nBwIndex);
        m_spinGain[i].SetPosClamped(m_nGainCode);
        m_sliderGain[i].SetValue(m_nGainCode);
        // Each band is tied to its page slider here.
        m_pCurBand->SetLinkedControl(&m_sliderGain[i]);
        ShowBandBypassLook(m_pCurBand->IsFlatOrBypassed(), i);
    }
}

void COutputDlg::ShowCrossoverValues(CKTV_OutData& out)
{
    m_pHpf = out.GetHpf();
    m_pLpf = out.GetLpf();
    m_nHpfFreq = m_pHpf->GetFrequency();
    m_nHpfType = m_pHpf->GetFamily();
    m_nHpfSlope = m_pHpf->GetSlope();
    m_spinHpf.SetPosClamped(m_nHpfFreq);
    ShowListChoice(m_btnHpfType, m_nHpfType);
    ShowListChoice(m_btnHpfSlope, m_nHpfSlope);
    m_nLpfFreq = m_pLpf->GetFrequency();
    m_nLpfType = m_pLpf->GetFamily();
    m_nLpfSlope = m_pLpf->GetSlope();
    // ColourGainThumbs reads the selected output's crossover, not out's; RefreshPage passes that
    // same output.
    ColourGainThumbs();
    m_spinLpf.SetPosClamped(m_nLpfFreq);
    ShowListChoice(m_btnLpfType, m_nLpfType);
    ShowListChoice(m_btnLpfSlope, m_nLpfSlope);
}

void COutputDlg::ShowListChoice(CComBoxBtn& button, int nIndex)
{
    // A value the list has no item for (a tweeter's HPF left off by a file,
    // a 6 dB slope) shows no choice.
    button.SetCurSel(nIndex >= 0 && nIndex < button.GetCount() ? nIndex : -1);
}

void COutputDlg::RefreshPage()
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    ShowStripSelectedFlags();
    // The selected output's link-group members get their position buttons checked.
    CheckLinkedPositions(g_nSelectedOutput);
    LoadEqControls(*pOut);
    FillSlopeList();
    ShowCrossoverValues(*pOut);
    HighlightBandLabel(0, FALSE);
    HighlightBandEdit(0, 0, FALSE);

    m_nLevel = pOut->GetGain();
    m_spinLevel.SetPosClamped(m_nLevel);
    m_sliderLevel.SetValue(m_nLevel);
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        ShowStripValues(i);
    for (int k = 0; k < NUM_OUTPUTS / 2; ++k) {
        // Pair delays and level texts are shown only for pairs whose left output has the pair flag
        // byte set in the image.
        if (g_liveRecord.outputs[2 * k].limiter[LIMITER_PAIR_FLAG] == 0)
            continue;
        ShowPairDelay(2 * k);
        ShowPairLevelText(k);
    }
    // The unit posted here reaches the distance panel after RefreshDistancePanel has run.
    RefreshMasterStrip();

    // The selected output is fetched again after the strip and pair refresh.
    pOut = SelectedOutput();
    m_nPolarity = pOut->GetPolarity();
    m_btnPhase.SetCheck(m_nPolarity);
    ShowGraphOutput(g_nSelectedOutput);
    ShowInputSourcePicture();
    ShowStripOnStates();
    RefreshDelayLock();
    // The image flag sets m_bMsUnit and the unit code: 1 for ms, otherwise 2.
    if (g_bySystemFlags & SYSFLAG_STRIP_DELAY_MS) {
        m_bMsUnit = 1;
        SetStripDelayUnit(1);
    } else {
        m_bMsUnit = 0;
        SetStripDelayUnit(2);
    }
    RefreshDistancePanel();
}

// The second parameter is unused.
void COutputDlg::SelectOutput(int nOutput, int)
{
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS)
        return;
    auto showGroup = [this](int n, BOOL bSelected) {
        const int nKey = n >= 0 && n < NUM_OUTPUTS ? g_outputLinkKey[n] : 0;
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            if (i == n || (nKey != 0 && g_outputLinkKey[i] == nKey))
                SelectStrip(i, bSelected);
    };
    // The old group is deselected before the new one is selected, so a strip in both groups ends
    // up selected.
    showGroup(g_nSelectedOutput, FALSE);
    g_nSelectedOutput = nOutput;
    showGroup(nOutput, TRUE);
    OpenLinkGroupForJoining(nOutput);
    m_carDlg.HighlightSpeakers(nOutput);
    RefreshPage();
    InvalidateRect(&m_rcStripArea, TRUE);
}

void COutputDlg::ReloadMixFromDevice()
{
    if (!m_pData)
        return;
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        CKTV_OutData* pOut = m_pData->GetOutput(i);
        // Each output's mix and extended mix are taken from the live image.
        pOut->SetMixRecord(g_liveRecord.outputs[i].mix);
        pOut->SetMixExtRecord(g_liveRecord.outputs[i].mixExt);
    }
    RefreshPage();
    // After the reload every position button is unchecked and hidden.
    HideAllPositionButtons();
}

void COutputDlg::RedrawGraph(int nBand)
{
    // Before the graph window exists this does nothing.
    if (m_graph.GetSafeHwnd())
        m_graph.Redraw(nBand);
}

void COutputDlg::ShowGraphOutput(int nOutput)
{
    m_graph.ShowOutput(nOutput);
}

void COutputDlg::DropGraphDragBand()
{
    m_graph.m_pDragBand = nullptr;
}

BOOL COutputDlg::TakeGraphDragEnded()
{
    // The drag-end flag is consumed: it returns TRUE once per drag end and is reset on the read.
    if (!m_graph.m_bDragEnded)
        return FALSE;
    m_graph.m_bDragEnded = FALSE;
    return TRUE;
}
