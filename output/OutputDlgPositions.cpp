// What the refresh needs of speaker positions, the HPF slope list, typed
// outputs after loads, the delay-edit lock and the start of the keyboard
// walk.

#include "output/OutputDlg.h"

#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/SpeakerTypes.h"
#include "output/OutputView.h"

#include <algorithm>

namespace {

// The position button of speaker type 1..24.
constexpr UINT POSITION_OF_TYPE[25] = {0,    4605, 4604, 4603, 4606, 4607, 4608, 4611, 4610,
                                       4609, 4612, 4613, 4614, 4616, 4615, 4619, 4618, 4617,
                                       4620, 4601, 4600, 4602, 4621, 4622, 4623};

constexpr UINT FIRST_GAIN_EDIT_BEFORE = IDC_BAND_GAIN_EDIT - 1;
constexpr UINT FIRST_FREQ_EDIT_BEFORE = IDC_BAND_FREQ_EDIT - 1;

} // namespace

void COutputDlg::FillSlopeList()
{
    static const LPCTSTR s_slopes[] = {"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct",
                                       "36dB/Oct", "42dB/Oct", "48dB/Oct"};
    const int nSel = m_btnHpfSlope.GetCurSel();
    m_btnHpfSlope.ResetContent();
    for (LPCTSTR lpsz : s_slopes)
        m_btnHpfSlope.AddString(lpsz);
    // A tweeter cannot switch its high-pass off from the list.
    if (!IsTweeterType(GetOutputSpeakerType(g_nSelectedOutput)))
        m_btnHpfSlope.AddString(g_nLanguage == 1 ? "关闭" : "OFF");
    ShowListChoice(m_btnHpfSlope, nSel);
}

void COutputDlg::SetPositionCheck(int nType, BOOL bChecked)
{
    if (nType < 1 || nType > 24)
        return;
    const UINT* pEnd = POSITION_BUTTON_IDS + POSITION_BUTTONS;
    const UINT* pFound = std::find(POSITION_BUTTON_IDS, pEnd, POSITION_OF_TYPE[nType]);
    if (pFound != pEnd)
        m_btnPosition[pFound - POSITION_BUTTON_IDS].SetCheck(bChecked);
}

void COutputDlg::CheckLinkedPositions(int nOutput)
{
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS)
        return;
    const int nKey = g_outputLinkKey[nOutput];
    for (int i = 0; i < NUM_OUTPUTS && nKey != 0; ++i) {
        if (i == nOutput || g_outputLinkKey[i] != nKey)
            continue;
        RedrawGraph(-1);
        SetPositionCheck(GetOutputSpeakerType(i), TRUE);
    }
}

void COutputDlg::HideAllPositionButtons()
{
    for (CBtnPng& button : m_btnPosition) {
        button.SetCheck(FALSE);
        button.ShowWindow(SW_HIDE);
    }
}

void COutputDlg::SelectMappedChannel()
{
    if (!g_bOutputMapPending) {
        if (g_pOutputView)
            g_pOutputView->ApplyPairAndLinkState();
        return;
    }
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
    if (!AnyOutputTyped())
        g_bOutputMapPending = 0;
    SelectMappedChannel();
}

void COutputDlg::RefreshDelayLock()
{
    UpdateDelayEditLock();
}

void COutputDlg::UpdateDelayEditLock()
{
    const BOOL bLocked = (m_stMark.GetStyle() & WS_VISIBLE) != 0;
    for (CNumEdit& edit : m_editDelay)
        edit.SetReadOnly(bLocked);
}

void COutputDlg::StartKeyboardEdit()
{
    CWnd* pFocus = CWnd::GetFocus();
    if (pFocus && dynamic_cast<CEdit*>(CWnd::FromHandlePermanent(pFocus->m_hWnd)))
        return;
    PostMessage(UM_FOCUS_MOVE, m_btnEqMode.GetCheck() ? FIRST_GAIN_EDIT_BEFORE : FIRST_FREQ_EDIT_BEFORE, VK_RIGHT);
    HighlightBandEdit(0, 0, FALSE);
}

void COutputDlg::MovePointerOffGraph()
{
    if (!m_graph.GetSafeHwnd())
        return;
    CRect rcGraph;
    m_graph.GetWindowRect(&rcGraph);
    CPoint pt;
    if (!::GetCursorPos(&pt) || !rcGraph.PtInRect(pt))
        return;
    // Where the windowing system refuses warps the pointer stays.
    ::SetCursorPos(rcGraph.left, rcGraph.bottom);
}

void COutputDlg::FocusFirstBandEdit()
{
    CNumEdit& edit = m_btnEqMode.GetCheck() ? m_editGain[0] : m_editFreq[0];
    edit.SetFocus();
    HighlightBandLabelAndGraph(0);
}
