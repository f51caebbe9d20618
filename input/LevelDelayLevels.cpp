// The level-and-delay page's levels: master, inputs and outputs with their
// sliders, the outputs' on and phase buttons, the input choice shared with
// the input page, and the keyboard walk along the page's fields.

#include "input/InPutDlg.h"
#include "input/InputView.h"
#include "input/Level_Delay_Dlg.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/FocusWalk.h"
#include "platform/core/Sync.h"

#include <algorithm>

namespace {

bool IsLinked(int i, int k)
{
    // An output is never linked to itself, and a link key of 0 means no link, so two outputs are
    // linked only when both carry the same non-zero key.
    return i != k && g_outputLinkKey[i] != 0 && g_outputLinkKey[i] == g_outputLinkKey[k];
}

}  // namespace

void CLevel_Delay_Dlg::ApplyMasterLevel(int nValue)
{
    // Returns at once when the level is unchanged, so repeated notifications with the same value
    // mark nothing dirty.
    if (nValue == g_nMasterLevel)
        return;
    {
        // The worker copies the master setup into its frame under the lock.
        CCriticalSectionGuard guard(g_sendLock);
        // Raising or lowering the level turns the master on if it was off, and its button follows.
        g_nMasterLevel = nValue;
        if (!g_bMasterOn) {
            g_bMasterOn = 1;
            m_btnMasterOn.SetCheck(TRUE);
        }
        if (m_pView)
            m_pView->SetMasterSetupDirty(TRUE);
    }
}

void CLevel_Delay_Dlg::OnMasterLevel()
{
    // Takes the value from the spin, then brings the slider in line; any master change clears the
    // output selection.
    const int nValue = m_spinMaster.GetPos();
    if (nValue != g_nMasterLevel) {
        ApplyMasterLevel(nValue);
        m_sliderMaster.SetValue(nValue);
    }
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnMasterOn()
{
    // The new state is the opposite of the button's current check, and it is written to the shared
    // master setup under the send lock.
    const BOOL bOn = !m_btnMasterOn.GetCheck();
    {
        CCriticalSectionGuard guard(g_sendLock);
        g_bMasterOn = static_cast<BYTE>(bOn);
        if (m_pView)
            m_pView->SetMasterSetupDirty(TRUE);
    }
    m_btnMasterOn.SetCheck(bOn);
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnInputGain(UINT nID)
{
    // Ids at or above the spin block are treated as spins and lower ones as edits; both blocks
    // give the same input index k.
    const int k = static_cast<int>(nID >= IDC_LD_INPUT_SPIN_FIRST ? nID - IDC_LD_INPUT_SPIN_FIRST
                                                                  : nID - IDC_LD_INPUT_EDIT_FIRST);
    m_pInput = m_pKtvData ? m_pKtvData->GetMusic(k) : nullptr;
    if (!m_pInput)
        return;
    m_nValue = m_spinInput[k].GetPos();
    if (m_nValue != m_pInput->GetGain())
        m_pInput->SetGain(m_nValue);
    // The slider is moved even when the gain is unchanged, so it always shows what the spin holds.
    m_sliderInput[k].SetValue(m_nValue);
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnInputSlider(int k)
{
    m_pInput = m_pKtvData ? m_pKtvData->GetMusic(k) : nullptr;
    if (!m_pInput)
        return;
    m_nValue = m_sliderInput[k].GetValue();
    // Returns early when the gain is unchanged, which keeps a slider drag from rewriting the spin
    // with its own value.
    if (m_nValue == m_pInput->GetGain())
        return;
    m_pInput->SetGain(m_nValue);
    m_spinInput[k].SetPos(m_nValue);
}

void CLevel_Delay_Dlg::ApplyOutputLevel(int k, int nValue)
{
    m_pOutput = m_pKtvData ? m_pKtvData->GetOutput(k) : nullptr;
    if (!m_pOutput)
        return;
    m_nValue = nValue;
    // Only a real change writes the gain, syncs both controls and switches a silent output on; the
    // linked outputs are updated and the output is selected in every case.
    if (m_nValue != m_pOutput->GetGain()) {
        m_pOutput->SetGain(static_cast<short>(m_nValue));
        m_sliderOutput[k].SetValue(m_nValue);
        m_spinOutput[k].SetPos(m_nValue);
        if (m_pOutput->GetOn() == 0) {
            m_pOutput->SetOn(1);
            m_bOn = 1;
            m_btnOn[k].SetCheck(TRUE);
        }
    }
    FollowLinkedLevels(k);
    SelectOutputIfNew(k);
}

void CLevel_Delay_Dlg::OnOutputLevel(UINT nID)
{
    const int k = static_cast<int>(nID >= IDC_LD_OUTPUT_SPIN_FIRST ? nID - IDC_LD_OUTPUT_SPIN_FIRST
                                                                   : nID - IDC_LD_OUTPUT_EDIT_FIRST);
    ApplyOutputLevel(k, m_spinOutput[k].GetPos());
}

void CLevel_Delay_Dlg::OnOutputSlider(int k)
{
    ApplyOutputLevel(k, m_sliderOutput[k].GetValue());
}

void CLevel_Delay_Dlg::FollowLinkedLevels(int k)
{
    for (int i = 0; i < LD_OUTPUTS; ++i) {
        if (!IsLinked(i, k))
            continue;
        // Shows the gain the model holds for each linked output, clamped to 0..600 (650 shows as
        // 600), and presses its position button.
        m_nValue = std::clamp<int>(m_pKtvData->GetOutput(i)->GetGain(), 0, 600);
        m_spinOutput[i].SetPos(m_nValue);
        m_sliderOutput[i].SetValue(m_nValue);
        CheckPositionButton(i, TRUE);
    }
}

// Writes the current m_bOn to every linked output, so m_bOn must be set before the call;
// bNoHighlight leaves their position buttons as they are.
void CLevel_Delay_Dlg::FollowLinkedOn(int k, BOOL bNoHighlight)
{
    for (int i = 0; i < LD_OUTPUTS; ++i) {
        if (!IsLinked(i, k))
            continue;
        m_pKtvData->GetOutput(i)->SetOn(static_cast<BYTE>(m_bOn));
        m_btnOn[i].SetCheck(m_bOn);
        if (!bNoHighlight)
            CheckPositionButton(i, TRUE);
    }
}

void CLevel_Delay_Dlg::OnOutputOn(UINT nID)
{
    const int k = static_cast<int>(nID - IDC_LD_ON_FIRST);
    m_pOutput = m_pKtvData ? m_pKtvData->GetOutput(k) : nullptr;
    if (!m_pOutput)
        return;
    // The on state is toggled from the button's current check and then written to the model.
    m_bOn = !m_btnOn[k].GetCheck();
    m_pOutput->SetOn(static_cast<BYTE>(m_bOn));
    m_btnOn[k].SetCheck(m_bOn);
    SelectOutput(k);
}

void CLevel_Delay_Dlg::OnOutputPhase(UINT nID)
{
    const int k = static_cast<int>(nID - IDC_LD_PHASE_FIRST);
    m_pOutput = m_pKtvData ? m_pKtvData->GetOutput(k) : nullptr;
    if (!m_pOutput)
        return;
    // Polarity toggles the same way, from the phase button's current check.
    m_bPolarity = !m_btnPhase[k].GetCheck();
    m_pOutput->SetPolarity(static_cast<BYTE>(m_bPolarity));
    m_btnPhase[k].SetCheck(m_bPolarity);
    // The model gave the polarity to the linked outputs: their buttons follow.
    for (int i = 0; i < LD_OUTPUTS; ++i)
        if (IsLinked(i, k))
            m_btnPhase[i].SetCheck(m_pKtvData->GetOutput(i)->GetPolarity() != 0);
    SelectOutput(k);
}

void CLevel_Delay_Dlg::SliderChanged(UINT nSlider)
{
    // Dispatches on the slider id range. The master path mirrors OnMasterLevel but syncs the spin;
    // the output path leaves the selection to ApplyOutputLevel, which selects that output.
    if (nSlider == IDC_LD_MASTER_SLIDER) {
        const int nValue = m_sliderMaster.GetValue();
        if (nValue != g_nMasterLevel) {
            ApplyMasterLevel(nValue);
            m_spinMaster.SetPos(nValue);
        }
        SelectOutput(-1);
    } else if (nSlider >= IDC_LD_INPUT_SLIDER_FIRST && nSlider < IDC_LD_INPUT_SLIDER_FIRST + LD_INPUTS) {
        OnInputSlider(static_cast<int>(nSlider - IDC_LD_INPUT_SLIDER_FIRST));
        SelectOutput(-1);
    } else if (nSlider >= IDC_LD_OUTPUT_SLIDER_FIRST && nSlider < IDC_LD_OUTPUT_SLIDER_FIRST + LD_OUTPUTS) {
        OnOutputSlider(static_cast<int>(nSlider - IDC_LD_OUTPUT_SLIDER_FIRST));
    }
}

LRESULT CLevel_Delay_Dlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    SliderChanged(static_cast<UINT>(wParam));
    return 1;
}

LRESULT CLevel_Delay_Dlg::OnSliderMoved(WPARAM wParam, LPARAM)
{
    const UINT nSlider = static_cast<UINT>(wParam);
    SliderChanged(nSlider);
    // When the drag ends, focus moves to the slider's edit: the master edit, or for other sliders
    // the id 20 below the slider's.
    const UINT nEdit = nSlider == IDC_LD_MASTER_SLIDER ? IDC_LD_MASTER_EDIT : nSlider - 20;
    if (CWnd* pEdit = GetDlgItem(static_cast<int>(nEdit)))
        pEdit->SetFocus();
    return 1;
}

LRESULT CLevel_Delay_Dlg::OnCtrlMouseMove(WPARAM, LPARAM lParam)
{
    // lParam carries the id of the control under the mouse. Hovering an on button or a phase
    // button selects its output and focuses that button; any other control is ignored.
    const UINT nID = static_cast<UINT>(lParam);
    CBitButton* pButton = nullptr;
    int k = -1;
    if (nID >= IDC_LD_ON_FIRST && nID < IDC_LD_ON_FIRST + LD_OUTPUTS) {
        k = static_cast<int>(nID - IDC_LD_ON_FIRST);
        pButton = &m_btnOn[k];
    } else if (nID >= IDC_LD_PHASE_FIRST && nID < IDC_LD_PHASE_FIRST + LD_OUTPUTS) {
        k = static_cast<int>(nID - IDC_LD_PHASE_FIRST);
        pButton = &m_btnPhase[k];
    }
    if (!pButton)
        return 0;
    SelectOutput(k);
    pButton->SetFocus();
    return 0;
}

void CLevel_Delay_Dlg::ClearMixerFlag()
{
    // Nothing changes when mixer mode is already off. Otherwise the flag is cleared and the master
    // setup sent under the lock, and the input buttons' look is redrawn afterwards.
    if (g_masterSetup[MASTER_SETUP_MIXER_MODE] == 0)
        return;
    {
        CCriticalSectionGuard guard(g_sendLock);
        g_masterSetup[MASTER_SETUP_MIXER_MODE] = 0;
        if (m_pView)
            m_pView->SendCommand(SYS_MASTER_SETUP, 0);
    }
    UpdateInputButtonsLook();
}

void CLevel_Delay_Dlg::OnChannelButton(UINT nID)
{
    const int k = static_cast<int>(nID - IDC_LD_INPUT_SELECT_FIRST);
    // The input page is told the mixer mode and input as they stand before this click, so it can
    // compare them with the state it finds when the posted message arrives.
    if (g_pInPutDlg && g_pInPutDlg->m_hWnd)
        g_pInPutDlg->PostMessage(UM_INPUT_CHANGED, g_masterSetup[MASTER_SETUP_MIXER_MODE],
                                 static_cast<LPARAM>(g_nSelectedInput));
    // Mixer mode is cleared even when the input already chosen is pressed again.
    ClearMixerFlag();
    if (k != g_nSelectedInput) {
        PressInputButton(k);
        g_nSelectedInput = k;
        {
            CCriticalSectionGuard guard(g_sendLock);
            g_inputSetup[INPUT_SETUP_SOURCE] = static_cast<BYTE>(k);
            // Without the input page's window the mixer sources follow here.
            if (g_pInPutDlg && g_pInPutDlg->m_hWnd)
                g_pInPutDlg->SelectSourceRow(k, g_nInputGroup);
            else
                g_inputSourceTable.SelectRow(k, g_nInputGroup);
            if (m_pView)
                m_pView->SendCommand(SYS_INPUT_SETUP, 0);
        }
    }
    SelectOutput(-1);
}

LRESULT CLevel_Delay_Dlg::OnInputChanged(WPARAM wParam, LPARAM lParam)
{
    // wParam and lParam are the mixer mode and input as the sender saw them. The look is redrawn
    // only if the mode has changed since, and the current input's button is pressed again only if
    // the input has changed.
    if (static_cast<int>(wParam) != g_masterSetup[MASTER_SETUP_MIXER_MODE])
        UpdateInputButtonsLook();
    if (static_cast<int>(lParam) != g_nSelectedInput)
        PressInputButton(g_nSelectedInput);
    return 0;
}

LRESULT CLevel_Delay_Dlg::OnSelectInput(WPARAM, LPARAM lParam)
{
    // Presses the button again only when the notified input is still the current one.
    if (static_cast<int>(lParam) == g_nSelectedInput)
        PressInputButton(g_nSelectedInput);
    return 0;
}

BOOL CLevel_Delay_Dlg::PreTranslateMessage(MSG* pMsg)
{
    static constexpr WalkKey WALK_KEYS[] = {{VK_TAB, WALK_NEXT}, {VK_ESCAPE, WALK_LEAVE}};
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    // Return is Tab to the focused control, which the walk then sees.
    if (pMsg->wParam == VK_RETURN) {
        // Return is swallowed and a Tab keydown is posted to the focused window instead.
        if (CWnd* pFocus = CWnd::FromHandlePermanent(::GetFocus()))
            pFocus->PostMessage(WM_KEYDOWN, VK_TAB, 0);
        return TRUE;
    }
    // When the walk takes the step, FALSE skips the dialog's own key translation, and the key
    // still goes on to normal dispatch.
    if (TakeWalkStep(*this, StepOfKey(WALK_KEYS, pMsg->wParam)))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CLevel_Delay_Dlg::OnEditKey(WPARAM wParam, LPARAM lParam)
{
    WalkFocus(*this, wParam, lParam);
    return 0;
}

int CLevel_Delay_Dlg::FindFocusIndex(int nID) const
{
    // An id that is not in the chain maps to index 0, the start of the walk.
    for (int i = 0; i < LD_FOCUS_CHAIN; ++i)
        if (m_focusChain[i] == nID)
            return i;
    return 0;
}

BOOL CLevel_Delay_Dlg::FocusChainEntry(int i)
{
    CWnd* pWnd = GetDlgItem(m_focusChain[i]);
    // Missing or hidden controls are skipped by the walk.
    if (!pWnd || !pWnd->IsWindowVisible())
        return FALSE;
    pWnd->SetFocus();
    SelectByFocus(m_focusChain[i]);
    return TRUE;
}

void CLevel_Delay_Dlg::FocusPrevious(int nID)
{
    const int i = FindFocusIndex(nID);
    // Searches backwards from the entry before i; from index 0 it starts at the last entry. For
    // example, i = 3 tries 2, 1 and 0, and if none of them is visible the focus stays where it is.
    for (int j = (i == 0 ? LD_FOCUS_CHAIN : i) - 1; j >= 0; --j)
        if (FocusChainEntry(j))
            return;
}

void CLevel_Delay_Dlg::FocusNext(int nID)
{
    const int i = FindFocusIndex(nID);
    for (int j = i + 1; j < LD_FOCUS_CHAIN; ++j)
        if (FocusChainEntry(j))
            return;
    // Past the last visible entry the walk wraps to the master edit.
    m_editMaster.SetFocus();
    SelectByFocus(IDC_LD_MASTER_EDIT);
}

void CLevel_Delay_Dlg::SelectByFocus(int nID)
{
    const UINT n = static_cast<UINT>(nID);
    // An output's level edit selects that output and shows its links; a position field selects the
    // output stored in its spin; any other control clears the selection.
    if (n >= IDC_LD_OUTPUT_EDIT_FIRST && n < IDC_LD_OUTPUT_EDIT_FIRST + LD_OUTPUTS) {
        const int k = nID - static_cast<int>(IDC_LD_OUTPUT_EDIT_FIRST);
        FollowLinkedLevels(k);
        SelectOutputIfNew(k);
        CheckPositionButton(k, TRUE);
    } else if (n >= IDC_LD_POSITION_EDIT_FIRST && n < IDC_LD_POSITION_EDIT_FIRST + LD_POSITION_FIELDS) {
        SelectOutput(StoredOutput(m_spinPosition[n - IDC_LD_POSITION_EDIT_FIRST]));
    } else {
        SelectOutput(-1);
    }
}

void CLevel_Delay_Dlg::EnsureEditFocus()
{
    // Only when no edit has focus does the master edit take it, and the selection is cleared.
    if (FocusedEdit())
        return;
    m_editMaster.SetFocus();
    SelectOutput(-1);
}
