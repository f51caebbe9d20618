// Speaker positions on the output page: the 24 position buttons, one per
// speaker type, which select the output carrying the type (hidden in the
// running program: every load of system settings hides them), the HPF slope
// list that depends on the type, and the choice of a typed output after a
// load.

#include "output/OutputDlg.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/SpeakerTypes.h"
#include "output/OutputView.h"

#include <algorithm>

namespace {

// The link marks are three dialog items with consecutive ids starting at IDC_LINK_MARK_FIRST.
constexpr int LINK_MARKS = 3;

bool IsCentreType(int nType)
{
    return nType == SPEAKER_TYPE_CENTER_TWEETER || nType == SPEAKER_TYPE_CENTER_WOOFER;
}

} // namespace

void COutputDlg::FillSlopeList()
{
    static const LPCTSTR s_slopes[] = {"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct",
                                       "36dB/Oct", "42dB/Oct", "48dB/Oct"};
    // The selection is saved before the reset and shown again through ShowListChoice. For example,
    // OFF at index 7 on a non-tweeter becomes no choice once a tweeter's list has only seven
    // items.
    const int nSel = m_btnHpfSlope.GetCurSel();
    m_btnHpfSlope.ResetContent();
    for (LPCTSTR lpsz : s_slopes)
        m_btnHpfSlope.AddString(lpsz);
    // A tweeter cannot switch its high-pass off from the list.
    if (!IsTweeterType(GetOutputSpeakerType(g_nSelectedOutput)))
        m_btnHpfSlope.AddString(g_nLanguage == 1 ? "关闭" : "OFF");
    ShowListChoice(m_btnHpfSlope, nSel);
}

void COutputDlg::LoadCrossoverControls()
{
    CKTV_OutData* pOut = SelectedOutput();
    // With no selected output nothing is loaded or redrawn.
    if (!pOut)
        return;
    FillSlopeList();
    ShowCrossoverValues(*pOut);
    RedrawGraph(-1);
}

CBtnPng* COutputDlg::PositionButtonOfType(int nType)
{
    // Type 0 and anything above SPEAKER_TYPE_SUBWOOFER have no button. Otherwise POSITION_OF_TYPE
    // gives the button's id, and that id's place in POSITION_BUTTON_IDS indexes m_btnPosition.
    if (nType < 1 || nType > SPEAKER_TYPE_SUBWOOFER)
        return nullptr;
    const UINT* pEnd = POSITION_BUTTON_IDS + POSITION_BUTTONS;
    const UINT* pFound = std::find(POSITION_BUTTON_IDS, pEnd, POSITION_OF_TYPE[nType]);
    return pFound == pEnd ? nullptr : &m_btnPosition[pFound - POSITION_BUTTON_IDS];
}

void COutputDlg::SetPositionCheck(int nType, BOOL bChecked)
{
    if (CBtnPng* pButton = PositionButtonOfType(nType))
        pButton->SetCheck(bChecked);
}

namespace {

// The position buttons of the output's link-group members, the graph
// redrawn for each.
void SetLinkedPositionChecks(COutputDlg& page, int nOutput, BOOL bChecked)
{
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS)
        return;
    const int nKey = g_outputLinkKey[nOutput];
    // Key 0 skips the loop. The graph is redrawn once for each other member found.
    for (int i = 0; i < NUM_OUTPUTS && nKey != 0; ++i) {
        if (i == nOutput || g_outputLinkKey[i] != nKey)
            continue;
        page.RedrawGraph(-1);
        page.SetPositionCheck(GetOutputSpeakerType(i), bChecked);
    }
}

} // namespace

void COutputDlg::CheckLinkedPositions(int nOutput)
{
    SetLinkedPositionChecks(*this, nOutput, TRUE);
}

void COutputDlg::UncheckLinkedPositions(int nOutput)
{
    SetLinkedPositionChecks(*this, nOutput, FALSE);
}

void COutputDlg::HideAllPositionButtons()
{
    for (CBtnPng& button : m_btnPosition) {
        button.SetCheck(FALSE);
        button.ShowWindow(SW_HIDE);
    }
}

void COutputDlg::ShowAssignedPosition(int nType, BOOL bChecked, int nOutput)
{
    CBtnPng* pButton = PositionButtonOfType(nType);
    if (!pButton)
        return;
    pButton->SetCheck(bChecked);
    // The output index is stored in the button, and OnPositionButton reads it back to know what to
    // select.
    pButton->SetUserData(nOutput);
    pButton->SetPartners(nullptr, nullptr);
    pButton->ShowWindow(SW_SHOW);
    if (!IsCentreType(nType))
        return;
    // The two centre buttons share their places: side by side when both
    // show, else the shown one alone.
    CBtnPng* pTweeter = PositionButtonOfType(SPEAKER_TYPE_CENTER_TWEETER);
    CBtnPng* pWoofer = PositionButtonOfType(SPEAKER_TYPE_CENTER_WOOFER);
    // Visibility is checked after the ShowWindow above, so the button just shown counts. With both
    // shown, the tweeter goes to place 0 and the woofer to 2; alone, the tweeter goes to 1 and the
    // woofer to 3.
    const BOOL bBoth = pTweeter->IsWindowVisible() && pWoofer->IsWindowVisible();
    if (bBoth || pTweeter == pButton)
        pTweeter->MoveWindow(&m_rcPosButton[bBoth ? 0 : 1]);
    if (bBoth || pWoofer == pButton)
        pWoofer->MoveWindow(&m_rcPosButton[bBoth ? 2 : 3]);
}

void COutputDlg::HidePositionButton(int nType)
{
    CBtnPng* pButton = PositionButtonOfType(nType);
    if (!pButton)
        return;
    pButton->ShowWindow(SW_HIDE);
    if (!IsCentreType(nType))
        return;
    const bool bTweeter = nType == SPEAKER_TYPE_CENTER_TWEETER;
    CBtnPng* pOther = PositionButtonOfType(bTweeter ? SPEAKER_TYPE_CENTER_WOOFER : SPEAKER_TYPE_CENTER_TWEETER);
    // The centre button still shown moves to its solo place: 3 for the woofer, 1 for the tweeter.
    if (pOther->IsWindowVisible())
        pOther->MoveWindow(&m_rcPosButton[bTweeter ? 3 : 1]);
}

void COutputDlg::ShowPositionButton(int nType, int nCmdShow)
{
    if (CBtnPng* pButton = PositionButtonOfType(nType))
        pButton->ShowWindow(nCmdShow);
}

void COutputDlg::AssignSpeakerType(int nOutput, int nType)
{
    // Type 0 is accepted and clears the output's type; its button lookups then find nothing.
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS || nType < 0 || nType > SPEAKER_TYPE_SUBWOOFER)
        return;
    const int nOldType = GetOutputSpeakerType(nOutput);
    // The old type is released and its button hidden before the table is rewritten, so both calls
    // still see the old type.
    ReleaseSpeakerType(nOldType, nOutput);
    HidePositionButton(nOldType);
    g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + nOutput] = static_cast<BYTE>(nType);
    // The new position is checked only when this output is the selected one.
    ShowAssignedPosition(nType, nOutput == g_nSelectedOutput, nOutput);
    SelectSpeakerType(nType, nOutput);
    m_strip[nOutput].RefreshLook();
    {
        // The output map is a system item of the image the worker sends from.
        CCriticalSectionGuard guard(g_sendLock);
        g_outputMap[nOutput] = static_cast<BYTE>(nType);
    }
    if (g_pOutputView)
        g_pOutputView->SendOutputType(nOutput, 0);
    // The slope list depends on the type, so the selected output's crossover controls are
    // refilled.
    if (nOutput == g_nSelectedOutput)
        LoadCrossoverControls();
    UpdateDelayEditLock();
    RedrawGraph(-1);
}

void COutputDlg::ReleaseAllPositions()
{
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        const int nType = GetOutputSpeakerType(i);
        ReleaseSpeakerType(nType, i);
        HidePositionButton(nType);
    }
}

void COutputDlg::ShowLinkMarks(BOOL bShow)
{
    for (UINT k = 0; k < LINK_MARKS; ++k)
        if (CWnd* pMark = GetDlgItem(IDC_LINK_MARK_FIRST + k))
            pMark->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void COutputDlg::OnPositionButton(UINT nID)
{
    const UINT* pEnd = POSITION_BUTTON_IDS + POSITION_BUTTONS;
    const UINT* pFound = std::find(POSITION_BUTTON_IDS, pEnd, nID);
    if (pFound == pEnd)
        return;
    CBtnPng& button = m_btnPosition[pFound - POSITION_BUTTON_IDS];
    // A button not yet shown for an output holds an index outside the output range.
    const int nStored = button.GetUserData();
    // A button shown for no output yet selects nothing.
    if (nStored < 0 || nStored >= NUM_OUTPUTS)
        return;
    // A click on a checked button does nothing for the subwoofer spot, or when it already points
    // at the current output. The centre spots compare against m_nPositionOutput; the other spots
    // compare against the selection.
    if (button.GetCheck()) {
        if (nID == IDC_POSITION_SUBWOOFER)
            return;
        const bool bCentreSpot = nID == IDC_POSITION_CENTRE_WOOFER || nID == IDC_POSITION_CENTRE_FULL;
        if (nStored == (bCentreSpot ? m_nPositionOutput : g_nSelectedOutput))
            return;
    }
    m_nPositionOutput = nStored;
    // The old selection's button and its group's buttons are unchecked before the switch.
    // RefreshPage then checks the new group's buttons.
    SetPositionCheck(GetOutputSpeakerType(g_nSelectedOutput), FALSE);
    UncheckLinkedPositions(g_nSelectedOutput);
    g_nSelectedOutput = m_nPositionOutput;
    SetPositionCheck(GetOutputSpeakerType(g_nSelectedOutput), TRUE);
    RefreshPage();
}

void COutputDlg::SelectMappedChannel()
{
    // With no map pending, the view applies the pair and link state and no output is selected.
    if (!g_bOutputMapPending) {
        if (g_pOutputView)
            g_pOutputView->ApplyPairAndLinkState();
        return;
    }
    // A typed selection is kept. Otherwise the first typed output in index order is selected; with
    // types {0, 0, 3, ...} that is output 2. If none is typed, the selection stays.
    if (GetOutputSpeakerType(g_nSelectedOutput) != 0)
        return;
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        if (GetOutputSpeakerType(i) != 0) {
            SelectOutput(i, 0);
            return;
        }
    }
}

void COutputDlg::RecheckMappedChannel()
{
    if (!g_bOutputMapPending)
        return;
    // Once no output is typed the pending flag drops, so SelectMappedChannel takes its
    // ApplyPairAndLinkState branch.
    if (!AnyOutputTyped())
        g_bOutputMapPending = 0;
    SelectMappedChannel();
}
