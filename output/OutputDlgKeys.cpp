// The output page from the keyboard: arrows, Tab and Enter walk the focus
// through the band edits, the crossover edits and on into the strips and
// the distance panel, the band holding the focus emphasised on the graph.
// Also the selected output's own level, phase and delay controls (hidden:
// the strips carry these values for the user), the speaker-kind delay
// shift and the page switch button.

#include "output/OutputDlg.h"

#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerTypes.h"
#include "model/ValueTables.h"
#include "output/OutputView.h"
#include "pages/FocusWalk.h"
#include "platform/gui/App.h"

#include <algorithm>

namespace {

// Upper bound for ShiftOutputDelay's clamp; the lower bound is 0.
constexpr int DELAY_MAX = 960;
constexpr int LAST_BAND = PAGE_BANDS - 1;
// Ids the walk starts from: the edit before the first gain or frequency edit.
constexpr int GAIN_WALK_START = IDC_BAND_GAIN_EDIT - 1;
constexpr int FREQ_WALK_START = IDC_BAND_FREQ_EDIT - 1;
// Index of the distance panel's last field, where the backward walk leaves the band edits.
constexpr int LAST_DISTANCE = NUM_OUTPUTS - 1;

// Band of field nID when it lies in the row, or -1.
int BandOf(const CEqBandColumns& bands, int nID, EqBandRow row)
{
    int nBand = -1;
    return bands.RowOfField(static_cast<UINT>(nID), nBand) == row ? nBand : -1;
}

} // namespace

// Forward walk: level to high-pass to low-pass to the first strip's level, and delay ms to cm to
// inch to the first band edit. In parametric mode the frequency row leads to the Q row, the Q row
// to the gain row, and the last gain to the high-pass. Graphic mode only walks the gain row.
void COutputDlg::FocusNext(int nID)
{
    const BOOL bGraphic = m_btnEqMode.GetCheck();
    // Focus to an edit of a column, its band emphasised.
    auto to = [this](CNumEdit* column, int b) {
        column[b].SetFocus();
        HighlightBandLabelAndGraph(b);
    };
    switch (nID) {
    case IDC_LEVEL_EDIT:
        m_editHpf.SetFocus();
        HighlightBandLabelAndGraph(BAND_HPF);
        return;
    case IDC_HPF_EDIT:
        m_editLpf.SetFocus();
        HighlightBandLabelAndGraph(BAND_LPF);
        return;
    case IDC_LPF_EDIT:
        m_strip[0].m_editLevel.SetFocus();
        return;
    case IDC_DELAY_MS_EDIT:
    case IDC_DELAY_CM_EDIT:
        // This relies on the ms, cm and inch edit ids being consecutive: ms goes to delay edit 1
        // and cm to delay edit 2.
        m_editDelay[nID - IDC_DELAY_MS_EDIT + 1].SetFocus();
        return;
    case IDC_DELAY_INCH_EDIT:
        to(bGraphic ? m_editGain : m_editFreq, 0);
        return;
    default:
        break;
    }
    if (nID == (bGraphic ? GAIN_WALK_START : FREQ_WALK_START)) {
        to(bGraphic ? m_editGain : m_editFreq, 0);
        return;
    }
    if (const int b = BandOf(m_bands, nID, EQ_ROW_GAIN); b >= 0) {
        if (b < LAST_BAND)
            to(m_editGain, b + 1);
        else
            m_editHpf.SetFocus();
        return;
    }
    if (bGraphic)
        return;
    if (const int b = BandOf(m_bands, nID, EQ_ROW_FREQ); b >= 0)
        b < LAST_BAND ? to(m_editFreq, b + 1) : to(m_editQ, 0);
    else if (const int q = BandOf(m_bands, nID, EQ_ROW_Q); q >= 0)
        q < LAST_BAND ? to(m_editQ, q + 1) : to(m_editGain, 0);
}

// Backward walk, the mirror of FocusNext; band 0 of the first walked row leads back to the
// distance panel.
void COutputDlg::FocusPrevious(int nID)
{
    const BOOL bGraphic = m_btnEqMode.GetCheck();
    auto to = [this](CNumEdit* column, int b) {
        column[b].SetFocus();
        HighlightBandLabelAndGraph(b);
    };
    switch (nID) {
    case IDC_LEVEL_EDIT:
        to(m_editGain, LAST_BAND);
        return;
    case IDC_HPF_EDIT:
        m_editGain[LAST_BAND].SetFocus();
        return;
    case IDC_LPF_EDIT:
        m_editHpf.SetFocus();
        HighlightBandLabelAndGraph(BAND_HPF);
        return;
    case IDC_DELAY_MS_EDIT:
        m_editLpf.SetFocus();
        HighlightBandLabelAndGraph(BAND_LPF);
        return;
    case IDC_DELAY_CM_EDIT:
    case IDC_DELAY_INCH_EDIT:
        // Consecutive ids again: cm goes to delay edit 0 and inch to delay edit 1.
        m_editDelay[nID - IDC_DELAY_MS_EDIT - 1].SetFocus();
        return;
    default:
        break;
    }
    // The first edit of the walk goes back to the distance panel's last.
    auto backToDistances = [this] { m_carDlg.FocusDistance(LAST_DISTANCE); };
    // Gain band 0 goes to the distances in graphic mode, where gain is the first row. In
    // parametric mode it goes to the last Q edit.
    if (const int b = BandOf(m_bands, nID, EQ_ROW_GAIN); b >= 0) {
        if (b > 0)
            to(m_editGain, b - 1);
        else if (bGraphic)
            backToDistances();
        else
            to(m_editQ, LAST_BAND);
        return;
    }
    if (bGraphic)
        return;
    if (const int f = BandOf(m_bands, nID, EQ_ROW_FREQ); f >= 0)
        f > 0 ? to(m_editFreq, f - 1) : backToDistances();
    else if (const int q = BandOf(m_bands, nID, EQ_ROW_Q); q >= 0)
        q > 0 ? to(m_editQ, q - 1) : to(m_editFreq, LAST_BAND);
}

LRESULT COutputDlg::OnFocusMove(WPARAM wParam, LPARAM lParam)
{
    // The walk is handed to WalkFocus, then the pointer is moved off the graph.
    WalkFocus(*this, wParam, lParam);
    MovePointerOffGraph(m_graph);
    return 0;
}

LRESULT COutputDlg::OnFocusEnter(WPARAM wParam, LPARAM)
{
    const int nID = static_cast<int>(wParam);
    // In parametric mode Enter moves frequency f to Q f, Q q to gain q, and gain g to frequency g
    // + 1. The last gain has no next edit and falls through to FocusNext, which goes to the
    // high-pass.
    if (!m_btnEqMode.GetCheck()) {
        // Enter steps through one band's frequency, Q and gain.
        const int f = BandOf(m_bands, nID, EQ_ROW_FREQ);
        const int q = BandOf(m_bands, nID, EQ_ROW_Q);
        const int g = BandOf(m_bands, nID, EQ_ROW_GAIN);
        CNumEdit* pNext = f >= 0 ? &m_editQ[f] : q >= 0 ? &m_editGain[q]
                                                        : g >= 0 && g < LAST_BAND ? &m_editFreq[g + 1] : nullptr;
        if (pNext) {
            pNext->SetFocus();
            HighlightBandLabelAndGraph(f >= 0 ? f : q >= 0 ? q : g + 1);
            return 0;
        }
    }
    FocusNext(nID);
    return 0;
}

void COutputDlg::StartKeyboardEdit()
{
    // Does nothing when an edit already has the focus.
    if (FocusedEdit())
        return;
    // The walk is posted from the id before the first edit with VK_RIGHT, so the walk itself lands
    // on the first gain or frequency edit once the message is handled.
    PostMessage(UM_FOCUS_MOVE, m_btnEqMode.GetCheck() ? GAIN_WALK_START : FREQ_WALK_START, VK_RIGHT);
    HighlightBandEdit(0, 0, FALSE);
}

void COutputDlg::FocusFirstBandEdit()
{
    CNumEdit& edit = m_btnEqMode.GetCheck() ? m_editGain[0] : m_editFreq[0];
    edit.SetFocus();
    HighlightBandLabelAndGraph(0);
}

LRESULT COutputDlg::OnSpinDelta(WPARAM wParam, LPARAM lParam)
{
    int nState = -1;
    // wParam names the spin and lParam carries the step.
    const int* pOutputs = g_speakerGroups.OutputsOfType(GetOutputSpeakerType(g_nSelectedOutput), &nState);
    // Only a page that links a speaker kind makes its delays move together.
    if (!pOutputs || nState != 1)
        return 0;
    // Moves each output whose entry in the type's list equals its own index, except the selected
    // output.
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (pOutputs[i] == i && i != g_nSelectedOutput)
            ShiftOutputDelay(i, static_cast<int>(lParam), static_cast<int>(wParam));
    return 0;
}

// An ms step is added to the stored delay, while cm and inch steps go through DelayStepCm and
// DelayStepInch. An unknown spin leaves the delay as it is. The result is clamped to 0..DELAY_MAX;
// for example, 955 plus 10 gives 960.
void COutputDlg::ShiftOutputDelay(int nOutput, int nStep, int nSpinID)
{
    CKTV_OutData* pOut = m_pData ? m_pData->GetOutput(nOutput) : nullptr;
    if (!pOut)
        return;
    const int nDelay = pOut->GetDelay();
    int nShifted = nDelay;
    switch (nSpinID) {
    case IDC_DELAY_MS_SPIN:
        nShifted = nDelay + nStep;
        break;
    case IDC_DELAY_CM_SPIN:
        nShifted = DelayStepCm(nDelay, nStep);
        break;
    case IDC_DELAY_INCH_SPIN:
        nShifted = DelayStepInch(nDelay, nStep);
        break;
    default:
        break;
    }
    nShifted = std::clamp(nShifted, 0, DELAY_MAX);
    if (nShifted != nDelay)
        pOut->SetDelay(static_cast<short>(nShifted));
}

void COutputDlg::OnDelayEdit(UINT nID)
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    // The edit and its spin both report; either names the unit.
    const int u = static_cast<int>(nID >= IDC_DELAY_MS_SPIN ? nID - IDC_DELAY_MS_SPIN : nID - IDC_DELAY_MS_EDIT);
    m_nDelay = m_spinDelay[u].GetPos();
    // The other two unit spins are set to the same position.
    for (int v = 0; v < 3; ++v)
        if (v != u)
            m_spinDelay[v].SetPos(m_nDelay);
    if (m_nDelay != pOut->GetDelay())
        pOut->SetDelay(static_cast<short>(m_nDelay));
}

void COutputDlg::OnPhaseButton()
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    // The new polarity is the inverse of the button's current check.
    m_nPolarity = !m_btnPhase.GetCheck();
    m_btnPhase.SetCheck(m_nPolarity);
    pOut->SetPolarity(static_cast<BYTE>(m_nPolarity));
}

void COutputDlg::OnLevelEdit()
{
    CKTV_OutData* pOut = SelectedOutput();
    if (!pOut)
        return;
    m_nLevel = m_spinLevel.GetPos();
    if (m_nLevel == pOut->GetGain())
        return;
    pOut->SetGain(static_cast<short>(m_nLevel));
    // Changing the level of an output that is off also switches it on and updates its strip.
    if (pOut->GetOn() == 0) {
        pOut->SetOn(1);
        m_bOn = 1;
        CheckStripMute(g_nSelectedOutput, TRUE);
    }
    m_sliderLevel.SetValue(m_nLevel);
}

void COutputDlg::OnThirdPageButton()
{
    if (m_pView)
        m_pView->PostMessage(UM_SHOW_THIRD_PAGE, 0, 0);
}

// UpdateDelayEditLock runs after OnSpeakerGroupLinkFlag, so it reads m_stMark's visibility as that
// call left it.
void COutputDlg::RefreshDelayLock()
{
    int nState = -1;
    g_speakerGroups.OutputsOfType(GetOutputSpeakerType(g_nSelectedOutput), &nState);
    OnSpeakerGroupLinkFlag(nState);
    UpdateDelayEditLock();
}

void COutputDlg::UpdateDelayEditLock()
{
    // The delay edits are read-only while m_stMark is visible.
    const BOOL bLocked = (m_stMark.GetStyle() & WS_VISIBLE) != 0;
    for (CNumEdit& edit : m_editDelay)
        edit.SetReadOnly(bLocked);
}

int COutputDlg::RunMessageBox(LPCTSTR lpszText, UINT nType, UINT nCaption)
{
    return AfxMessageBox(lpszText, nType, nCaption);
}
