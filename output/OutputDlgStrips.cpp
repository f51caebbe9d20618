// What the output strips report to the page: level, phase, mute, delay and
// the twelve input-mix toggles of an output, and a paste between strips.
// The page writes each into the model and carries it to the output's L/R
// pair partner, whose strip the pair panel replaces while the pair is
// linked; the model's level and polarity setters take the link group along.

#include "output/OutputDlg.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "output/OutputGlobals.h"
#include "output/OutputView.h"
#include "pages/StripResources.h"

#include <algorithm>

namespace {

constexpr int MIX_FULL = 100;

// The mix setter of input k in the strip's order.
using MixSetter = void (CKTV_OutData::*)(BYTE);
constexpr MixSetter MIX_SETTERS[STRIP_INPUTS] = {
    &CKTV_OutData::SetMixHiLevel1, &CKTV_OutData::SetMixHiLevel2, &CKTV_OutData::SetMixHiLevel3,
    &CKTV_OutData::SetMixHiLevel4, &CKTV_OutData::SetMixHiLevel5, &CKTV_OutData::SetMixHiLevel6,
    &CKTV_OutData::SetMixAuxL,     &CKTV_OutData::SetMixAuxR,     &CKTV_OutData::SetMixOpticalL,
    &CKTV_OutData::SetMixOpticalR, &CKTV_OutData::SetMixBluetoothL, &CKTV_OutData::SetMixBluetoothR,
};

bool IsOutput(WPARAM wParam)
{
    return wParam < static_cast<WPARAM>(NUM_OUTPUTS);
}

// An even output of a linked pair: its partner, the next output, follows.
bool HasPartner(int nOutput)
{
    return nOutput % 2 == 0 && g_linkGroups.m_bPairLinked[nOutput] != 0;
}

void SetFaces(CBitButton& button, UINT nFace)
{
    button.SetBitmaps(nFace, nFace, nFace);
}

} // namespace

LRESULT COutputDlg::OnOutLevel(WPARAM wParam, LPARAM lParam)
{
    if (!IsOutput(wParam) || !m_pData)
        return 0;
    const int nOut = static_cast<int>(wParam);
    const short nLevel = static_cast<short>(lParam);
    m_pCurOut = m_pData->GetOutput(nOut);
    if (m_pCurOut->GetGain() != nLevel) {
        m_pCurOut->SetGain(nLevel);
        m_pCurOut->SetOn(1);
        m_strip[nOut].SetMute(TRUE);
    }
    // A pair panel shows the edited strip's level text and the level.
    auto showOnPanel = [this, nOut, nLevel](int nPair) {
        CString strLevel;
        m_strip[nOut].m_editLevel.GetWindowText(strLevel);
        m_pairPanel[nPair].m_txtLevel.SetWindowText(strLevel);
        m_pairPanel[nPair].m_sliderLevel.SetValue(nLevel);
    };
    const int nKey = g_outputLinkKey[nOut];
    const LinkedOutputs reached = LinkedOutputOrder(nOut);
    for (int n = 0; n < reached.nCount; ++n) {
        const int i = reached.nOutputs[n];
        CKTV_OutData* pOut = m_pData->GetOutput(i);
        const bool bOwnPartner = n == reached.nCount - 1 && HasPartner(nOut) && i == nOut + 1;
        if (bOwnPartner) {
            if (pOut->GetGain() == nLevel)
                continue;
            pOut->SetGain(nLevel);
            pOut->SetOn(1);
            SetFaces(m_pairPanel[nOut / 2].m_btnMute, IDB_PAIR_MUTE_ON);
            showOnPanel(nOut / 2);
        } else if (nKey != 0 && g_outputLinkKey[i] == nKey) {
            // A member: the model copied the level already.
            m_strip[i].SetLevel(pOut->GetGain());
        } else if (pOut->GetGain() != nLevel) {
            // A member's partner.
            pOut->SetGain(nLevel);
            showOnPanel(i / 2);
        }
    }
    return 0;
}

LRESULT COutputDlg::OnOutPhase(WPARAM wParam, LPARAM lParam)
{
    if (!IsOutput(wParam) || !m_pData)
        return 0;
    const int nOut = static_cast<int>(wParam);
    const BYTE bPolarity = lParam != 0;
    m_pCurOut = m_pData->GetOutput(nOut);
    if (m_pCurOut->GetPolarity() != bPolarity)
        m_pCurOut->SetPolarity(bPolarity);
    if (!HasPartner(nOut))
        return 0;
    m_pData->GetOutput(nOut + 1)->SetPolarity(bPolarity);
    SetFaces(m_pairPanel[nOut / 2].m_btnPhase, PairPhaseFace(bPolarity, g_nLanguage == 1));
    return 0;
}

LRESULT COutputDlg::OnOutMute(WPARAM wParam, LPARAM lParam)
{
    if (!IsOutput(wParam) || !m_pData)
        return 0;
    const int nOut = static_cast<int>(wParam);
    const BYTE bOn = lParam != 0;
    m_pCurOut = m_pData->GetOutput(nOut);
    m_pCurOut->SetOn(bOn);
    if (!HasPartner(nOut))
        return 0;
    m_pData->GetOutput(nOut + 1)->SetOn(bOn);
    SetFaces(m_pairPanel[nOut / 2].m_btnMute, bOn ? IDB_PAIR_MUTE_ON : IDB_PAIR_MUTE_OFF);
    return 0;
}

LRESULT COutputDlg::OnOutDelay(WPARAM wParam, LPARAM lParam)
{
    if (!IsOutput(wParam) || !m_pData)
        return 0;
    const int nOut = static_cast<int>(wParam);
    int nDelay = static_cast<int>(lParam);
    int nMaxDelay = 0;
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        nMaxDelay = std::max<int>(nMaxDelay, m_pData->GetOutput(i)->GetDelay());
    // With delays from speaker distances no output may wait longer than
    // the farthest speaker's; the strip and the model both take that limit.
    if (nDelay > nMaxDelay && nMaxDelay > 0 && g_bDistanceDelays == 1) {
        nDelay = nMaxDelay;
        m_strip[nOut].SetDelay(nDelay);
    }
    m_pCurOut = m_pData->GetOutput(nOut);
    if (m_pCurOut->GetDelay() == nDelay)
        return 0;
    m_pCurOut->SetDelay(static_cast<short>(nDelay));
    if (g_bDistanceDelays != 0 && nMaxDelay - nDelay >= 0)
        m_carDlg.SetDistance(nOut, nMaxDelay - nDelay);
    return 0;
}

void COutputDlg::ApplyStripMix(int nOutput, int nInput, BOOL bMixed)
{
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS || nInput < 0 || nInput >= STRIP_INPUTS || !m_pData)
        return;
    const MixSetter set = MIX_SETTERS[nInput];
    // The input-mix page's stored level of the input, its source row.
    m_nMixLevel = g_pOutputView ? g_pOutputView->GetMixCell(nOutput, nInput + 1) : MIX_FULL;
    if (bMixed && m_nMixLevel == 0)
        m_nMixLevel = MIX_FULL;
    m_pCurOut = m_pData->GetOutput(nOutput);
    (m_pCurOut->*set)(static_cast<BYTE>(bMixed ? m_nMixLevel : 0));
    if (!HasPartner(nOutput))
        return;
    (m_pData->GetOutput(nOutput + 1)->*set)(static_cast<BYTE>(bMixed ? MIX_FULL : 0));
    ShowPairPanelMix(nOutput / 2, nInput + 1, bMixed);
}

LRESULT COutputDlg::OnStripPaste(WPARAM wParam, LPARAM lParam)
{
    if (!IsOutput(wParam) || lParam < 0 || lParam >= NUM_OUTPUTS)
        return 0;
    if (g_pOutputView)
        g_pOutputView->CopyOutputSettingsForType(static_cast<int>(wParam), static_cast<int>(lParam));
    RefreshPage();
    return 0;
}
