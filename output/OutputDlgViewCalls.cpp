// What the page, the main view and the distance panel ask of the output
// strips, the pair panels and the EQ graph.

#include "output/OutputDlg.h"

#include "model/AppGlobals.h"

namespace {

// Answers the calls that the page, the main view and the distance panel make on the strips, the
// pair panels and the graph. Most methods append one text line to m_standInCalls, built by Call
// from the method name and each integer argument after a space; for example, ShowPairLinked(2,
// TRUE) records "ShowPairLinked 2 1". The other methods do nothing, except TakeGraphDragEnded,
// which returns FALSE, and FocusFirstBandEdit, which focuses band 0's gain or frequency edit.
CString Call(LPCTSTR lpszName, std::initializer_list<int> args)
{
    CString str(lpszName);
    for (int n : args) {
        CString strArg;
        strArg.Format(" %d", n);
        str += strArg;
    }
    return str;
}

} // namespace

void COutputDlg::HighlightInputLabels(int nSource)
{
    m_standInCalls.push_back(Call("HighlightInputLabels", {nSource}));
}

void COutputDlg::RefreshPairPanel(int nPair)
{
    m_standInCalls.push_back(Call("RefreshPairPanel", {nPair}));
}

void COutputDlg::ShowPairLinked(int nPair, BOOL bLinked)
{
    m_standInCalls.push_back(Call("ShowPairLinked", {nPair, bLinked}));
}

void COutputDlg::SelectStrip(int nOutput, BOOL bSelected)
{
    m_standInCalls.push_back(Call("SelectStrip", {nOutput, bSelected}));
}

void COutputDlg::ShowStripLinkKey(int nOutput, int nKey)
{
    m_standInCalls.push_back(Call("ShowStripLinkKey", {nOutput, nKey}));
}

void COutputDlg::ShowStripMix(int nOutput, int nRow, BOOL bMixed)
{
    m_standInCalls.push_back(Call("ShowStripMix", {nOutput, nRow, bMixed}));
}

void COutputDlg::ShowPairPanelMix(int nPair, int nRow, BOOL bMixed)
{
    m_standInCalls.push_back(Call("ShowPairPanelMix", {nPair, nRow, bMixed}));
}

void COutputDlg::RedrawGraph(int nBand)
{
    m_standInCalls.push_back(Call("RedrawGraph", {nBand}));
}

void COutputDlg::SetStripDelay(int nOutput, int nDelay)
{
    m_standInCalls.push_back(Call("SetStripDelay", {nOutput, nDelay}));
}

void COutputDlg::EnableStripDelayEdit(int nOutput, BOOL bEnable)
{
    m_standInCalls.push_back(Call("EnableStripDelayEdit", {nOutput, bEnable}));
}

void COutputDlg::FocusStripDelayEdit(int nOutput)
{
    m_standInCalls.push_back(Call("FocusStripDelayEdit", {nOutput}));
}

void COutputDlg::ShowPairDelay(int nOutput)
{
    m_standInCalls.push_back(Call("ShowPairDelay", {nOutput}));
}

void COutputDlg::SetPairPanelDelayText(int nPair, LPCTSTR lpszText)
{
    // The text is appended after the pair number with one space, outside Call's integer
    // formatting, so SetPairPanelDelayText(1, "5ms") records "SetPairPanelDelayText 1 5ms".
    m_standInCalls.push_back(Call("SetPairPanelDelayText", {nPair}) + " " + lpszText);
}

void COutputDlg::FocusFirstBandEdit()
{
    // A checked EQ mode button picks band 0's gain edit; otherwise its frequency edit is used. The
    // label and graph highlight for band 0 follow either way.
    CNumEdit& edit = m_btnEqMode.GetCheck() ? m_editGain[0] : m_editFreq[0];
    edit.SetFocus();
    HighlightBandLabelAndGraph(0);
}

void COutputDlg::ShowStripSelectedFlags() {}

void COutputDlg::ShowStripValues(int) {}

void COutputDlg::ShowPairLevelText(int) {}

void COutputDlg::ShowStripOnStates() {}

void COutputDlg::CheckStripMute(int, BOOL) {}

void COutputDlg::OpenLinkGroupForJoining(int) {}

void COutputDlg::SetStripDelayUnit(int) {}

void COutputDlg::SkinStripsAndPairPanels() {}

void COutputDlg::NameStripsAndPairPanels() {}

void COutputDlg::ShowGraphOutput(int) {}

void COutputDlg::DropGraphDragBand() {}

BOOL COutputDlg::TakeGraphDragEnded()
{
    // With FALSE here, SelectBand never moves focus after a graph drag.
    return FALSE;
}

void COutputDlg::ToggleStripDelayUnit()
{
    // An empty argument list records the bare name.
    m_standInCalls.push_back(Call("ToggleStripDelayUnit", {}));
}

void COutputDlg::MuteLinkMembers(int nOutput, BOOL bMute)
{
    m_standInCalls.push_back(Call("MuteLinkMembers", {nOutput, bMute}));
}

void COutputDlg::CopyToLinkMember(int nFrom, int nTo)
{
    m_standInCalls.push_back(Call("CopyToLinkMember", {nFrom, nTo}));
}

void COutputDlg::ShowLinkKey(int nOutput, int nKey)
{
    m_standInCalls.push_back(Call("ShowLinkKey", {nOutput, nKey}));
}

void COutputDlg::ShowLinkedSpeakers()
{
    m_standInCalls.push_back(Call("ShowLinkedSpeakers", {}));
}

void COutputDlg::WalkToDistancePanel()
{
    m_standInCalls.push_back(Call("WalkToDistancePanel", {}));
}
