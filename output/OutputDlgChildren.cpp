// The page's side of its output strips and pair panels: their set-up and
// language looks, what a refresh shows on them, and what the main view and
// the distance panel ask of them.

#include "output/OutputDlg.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "output/OutputPageLayout.h"
#include "pages/StripResources.h"

#include <algorithm>

namespace {

// Outputs pair as 2k and 2k+1. Panel k stands for that pair and takes its values from the even
// output, except for the delay.
constexpr int NUM_PAIRS = NUM_OUTPUTS / 2;
// Dividing a stored delay by this gives milliseconds. For example, a delay of 480 gives 10 ms.
constexpr double SAMPLES_PER_MS = 48.0;
// Centimetres per millisecond at the delay edits' 25 °C, and per unit of
// the ms figure the pair panel shows.
constexpr double CM_PER_MS = 0.346 * 100;
// ShowPairDelay divides by this in ms mode. For example, a delay of 480 is 10 ms, which shows as
// 346 cm in cm mode and as "10.176" (10 × 34.6 / 34) in ms mode.
constexpr double CM_PER_SHOWN_MS = 34;

UINT PairMarkFace(BOOL bMixed)
{
    return bMixed ? IDB_PAIR_MARK_ON : IDB_PAIR_MARK_OFF;
}

// Language 1 picks the _ZH faces, language 2 the _DE faces, and any other value the _EN faces.
const LinkFaces& StripLinkFaces()
{
    return g_nLanguage == 1 ? STRIP_LINK_FACES_ZH : g_nLanguage == 2 ? STRIP_LINK_FACES_DE : STRIP_LINK_FACES_EN;
}

} // namespace

// A strip whose Create fails is skipped and gets no output index, page pointer or link key. Later
// loops therefore test GetSafeHwnd before touching a strip.
void COutputDlg::InitStripsAndPairPanels()
{
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        COutRoute_Dlg& strip = m_strip[i];
        if (!strip.Create(this))
            continue;
        strip.SetBackground(IDB_STRIP_BACK_ZH);
        strip.SetChannelBitmaps(StripChannelNormal(i), StripChannelHover(i), StripChannelDown(i));
        strip.SetLevelSliderChannel(IDB_STRIP_LEVEL_CHANNEL, IDB_STRIP_LEVEL_CHANNEL, FALSE, 0xFF000000, 0, 0);
        strip.SetLevelSliderThumb(IDB_STRIP_LEVEL_THUMB, IDB_STRIP_LEVEL_THUMB_ACTIVE, FALSE, 0xFF000000, 0, 0);
        // Title bitmaps are consecutive resource ids starting at 633, one per output index.
        strip.SetTitleBitmap(633 + static_cast<UINT>(i));
        strip.MoveWindow(STRIP_X + STRIP_PITCH * i, STRIP_Y, STRIP_CX, STRIP_CY);
        strip.ShowWindow(SW_SHOW);
        // The strip keeps its output index and a pointer back to this page.
        // SkinStripsAndPairPanels reads m_nOutput to look up the link key.
        strip.m_nOutput = i;
        strip.m_pPage = this;
        strip.m_nLinkKey = g_outputLinkKey[i];
        strip.SetSelected(FALSE);
    }
    m_rcStripArea = PAGE_STRIP_AREA;
    // The selected index is range-checked, because a value outside 0..NUM_OUTPUTS-1 would index
    // past m_strip.
    if (g_nSelectedOutput >= 0 && g_nSelectedOutput < NUM_OUTPUTS)
        m_strip[g_nSelectedOutput].SetSelected(TRUE);

    // Panels start hidden; ShowPairLinked shows a panel when its pair is linked.
    for (int k = 0; k < PAIR_PANELS; ++k) {
        CBTLRouteDlg& panel = m_pairPanel[k];
        if (!panel.Create(this))
            continue;
        panel.MoveWindow(PAIR_PANEL_X[k], PAIR_PANEL_Y, PAIR_PANEL_CX, PAIR_PANEL_CY);
        panel.ShowWindow(SW_HIDE);
        // Each bitmap is deleted before it is loaded, so the CBitmap holds no object when
        // LoadBitmap attaches the new one.
        panel.m_bmpBackZh.DeleteObject();
        panel.m_bmpBackZh.LoadBitmap(PAIR_BACKS_ZH[k]);
        panel.m_bmpBack.DeleteObject();
        panel.m_bmpBack.LoadBitmap(PAIR_BACKS[k]);
    }
}

void COutputDlg::SkinStripsAndPairPanels()
{
    const LinkFaces& faces = StripLinkFaces();
    for (COutRoute_Dlg& strip : m_strip) {
        if (!strip.GetSafeHwnd())
            continue;
        strip.m_btnLink.SetBitmaps(faces.nPlain, faces.nPlain, faces.nPlain, faces.nLit, faces.nLitHover,
                                   g_nLanguage == 2 ? faces.nLit : faces.nPlain);
        strip.m_btnLink.SetCheckedBitmap(LinkBadge(strip, g_outputLinkKey[strip.m_nOutput & 7]));
        strip.SetBackground(g_nLanguage == 1 ? IDB_STRIP_BACK_ZH : IDB_STRIP_BACK);
        strip.m_editLevel.RefreshLanguage();
        strip.SetLanguage(g_nLanguage);
    }
    const UINT nPairLink = g_nLanguage == 1 ? IDB_PAIR_LINK_ZH : g_nLanguage == 2 ? IDB_PAIR_LINK_DE : IDB_PAIR_LINK_EN;
    // The whole pair loop is skipped when there is no data model, because the phase face needs
    // each pair's even output.
    for (int k = 0; k < NUM_PAIRS && m_pData; ++k) {
        CBTLRouteDlg& panel = m_pairPanel[k];
        if (!panel.GetSafeHwnd())
            continue;
        panel.m_btnLink.SetBitmaps(nPairLink, nPairLink, nPairLink);
        const UINT nPhase = PairPhaseFace(m_pData->GetOutput(2 * k)->GetPolarity() != 0, g_nLanguage == 1);
        panel.m_btnPhase.SetBitmaps(nPhase, nPhase, nPhase);
    }
}

// Keys 1..OUTPUT_LINK_KEY_MAX map to badges[nKey - 1]; for example, key 3 gives the third badge of
// the current language's array.
UINT COutputDlg::LinkBadge(const COutRoute_Dlg& strip, int nKey)
{
    // Keys outside the ten groups have no badge.
    if (nKey < 1 || nKey > OUTPUT_LINK_KEY_MAX)
        return StripLinkFaces().nPlain;
    const UINT* badges = g_nLanguage == 1 ? strip.m_groupBitmapZh : g_nLanguage == 2 ? strip.m_groupBitmapDe
                                                                                    : strip.m_groupBitmapEn;
    return badges[nKey - 1];
}

void COutputDlg::NameStripsAndPairPanels()
{
    // Selected flags are refreshed before the strips' input names and the panels' texts.
    ShowStripSelectedFlags();
    for (COutRoute_Dlg& strip : m_strip)
        if (strip.GetSafeHwnd())
            strip.SetInputNames();
    for (CBTLRouteDlg& panel : m_pairPanel)
        if (panel.GetSafeHwnd())
            panel.SetLanguageTexts();
}

// A strip's flag is written only when it differs from the selection, but every strip's look is
// refreshed.
void COutputDlg::ShowStripSelectedFlags()
{
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        const BOOL bSelected = i == g_nSelectedOutput;
        if (m_strip[i].IsSelectedFlag() != bSelected)
            m_strip[i].SetSelectedFlag(bSelected);
        m_strip[i].RefreshLook();
    }
}

void COutputDlg::ShowStripValues(int nOutput)
{
    COutRoute_Dlg& strip = m_strip[nOutput];
    // m_pCurOut is updated before the window test, so it points at this output even when the strip
    // has no window.
    m_pCurOut = m_pData->GetOutput(nOutput);
    if (!m_pCurOut || !strip.GetSafeHwnd())
        return;
    m_nDelay = m_pCurOut->GetDelay();
    strip.SetLevel(m_pCurOut->GetGain());
    strip.SetDelay(m_nDelay);
    // With delays from speaker distances, the output without delay is the
    // reference and keeps it.
    const BOOL bReference = m_nDelay == 0 && g_bDistanceReset == 0 && g_bDistanceDelays == 1;
    // The delay edit of the reference output is disabled, so its zero delay cannot be edited away.
    strip.m_editDelay.EnableWindow(!bReference);
    strip.SetMute(m_pCurOut->GetOn());
    strip.SetPhase(m_pCurOut->GetPolarity());
    // Only the low byte of each mix value is passed to the strip.
    for (int k = 0; k < STRIP_INPUTS; ++k)
        strip.SetMix(k, m_pCurOut->GetMix(k) & 0xFF);
}

// Copies the text already shown in the even strip's level edit, so the panel shows exactly what
// the strip shows.
void COutputDlg::ShowPairLevelText(int nPair)
{
    if (nPair < 0 || nPair >= NUM_PAIRS || !m_pairPanel[nPair].GetSafeHwnd())
        return;
    CString strLevel;
    m_strip[2 * nPair].m_editLevel.GetWindowText(strLevel);
    m_pairPanel[nPair].m_txtLevel.SetWindowText(strLevel);
}

void COutputDlg::ShowStripOnStates()
{
    for (int i = 0; i < NUM_OUTPUTS && m_pData; ++i)
        if (m_strip[i].GetSafeHwnd())
            m_strip[i].SetMute(m_pData->GetOutput(i)->GetOn());
}

void COutputDlg::CheckStripMute(int nOutput, BOOL bOn)
{
    if (nOutput >= 0 && nOutput < NUM_OUTPUTS)
        m_strip[nOutput].SetMute(bOn);
}

// Only acts while the strip's link button is checked. It records the join in globals, with the
// group index one below the key; for example, key 1 gives group 0.
void COutputDlg::OpenLinkGroupForJoining(int nOutput)
{
    if (!m_strip[nOutput].m_btnLink.GetCheck())
        return;
    g_bLinkJoinOpen = 1;
    g_nLinkJoinOutput = nOutput;
    g_nLinkJoinGroup = g_outputLinkKey[nOutput] - 1;
}

void COutputDlg::SetStripDelayUnit(int nUnit)
{
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        COutRoute_Dlg& strip = m_strip[i];
        if (!strip.GetSafeHwnd())
            continue;
        // The unit button's check comes from m_bMsUnit, not from nUnit. ShowPairDelay is called
        // for every output but returns early for odd or unpaired ones.
        strip.m_btnUnit.SetCheck(m_bMsUnit);
        strip.SetDelayUnit(nUnit);
        ShowPairDelay(i);
    }
}

void COutputDlg::ShowPairDelay(int nOutput)
{
    // Only an even output whose pair is linked has a panel delay to show. The value comes from its
    // odd partner, nOutput + 1.
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS || nOutput % 2 != 0 || !g_linkGroups.m_bPairLinked[nOutput] ||
        !m_pData)
        return;
    CBTLRouteDlg& panel = m_pairPanel[nOutput / 2];
    if (!panel.GetSafeHwnd())
        return;
    const double dMs = m_pData->GetOutput(nOutput + 1)->GetDelay() / SAMPLES_PER_MS;
    CString strDelay;
    if (m_bMsUnit) {
        strDelay.Format("%0.3f", dMs * CM_PER_MS / CM_PER_SHOWN_MS);
        panel.m_btnUnit.SetBitmaps(IDB_PAIR_UNIT_MS, IDB_PAIR_UNIT_MS, IDB_PAIR_UNIT_MS);
    } else {
        strDelay.Format("%0.0f", dMs * CM_PER_MS);
        panel.m_btnUnit.SetBitmaps(IDB_PAIR_UNIT_CM, IDB_PAIR_UNIT_CM, IDB_PAIR_UNIT_CM);
    }
    panel.m_txtDelay.SetWindowText(strDelay);
}

// Mix marks, slider, phase and mute come from the even output's model. The level and delay texts
// are copied from the even strip's edits, so the strip must be refreshed first.
void COutputDlg::RefreshPairPanel(int nPair)
{
    if (nPair < 0 || nPair >= NUM_PAIRS || !m_pData || !m_pairPanel[nPair].GetSafeHwnd())
        return;
    CBTLRouteDlg& panel = m_pairPanel[nPair];
    CKTV_OutData* pOut = m_pData->GetOutput(2 * nPair);
    for (int k = 0; k < STRIP_INPUTS; ++k) {
        const UINT nFace = PairMarkFace(pOut->GetMix(k) != 0);
        panel.m_btnInput[k].SetBitmaps(nFace, nFace, nFace);
    }
    CString strText;
    m_strip[2 * nPair].m_editLevel.GetWindowText(strText);
    panel.m_txtLevel.SetWindowText(strText);
    panel.m_sliderLevel.SetValue(pOut->GetGain());
    m_strip[2 * nPair].m_editDelay.GetWindowText(strText);
    panel.m_txtDelay.SetWindowText(strText);
    const UINT nPhase = PairPhaseFace(pOut->GetPolarity() != 0, g_nLanguage == 1);
    panel.m_btnPhase.SetBitmaps(nPhase, nPhase, nPhase);
    const UINT nMute = pOut->GetOn() ? IDB_PAIR_MUTE_ON : IDB_PAIR_MUTE_OFF;
    panel.m_btnMute.SetBitmaps(nMute, nMute, nMute);
}

// A linked pair hides its odd strip and shows the panel in its place; unlinking reverses this.
// Every pair-link button that maps to the pair takes the same check.
void COutputDlg::ShowPairLinked(int nPair, BOOL bLinked)
{
    if (nPair < 0 || nPair >= NUM_PAIRS)
        return;
    if (m_strip[2 * nPair + 1].GetSafeHwnd())
        m_strip[2 * nPair + 1].ShowWindow(bLinked ? SW_HIDE : SW_SHOW);
    if (m_pairPanel[nPair].GetSafeHwnd())
        m_pairPanel[nPair].ShowWindow(bLinked ? SW_SHOW : SW_HIDE);
    for (int k = 0; k < PAIR_BUTTONS; ++k)
        if (PairOfButton(PAIR_BUTTON_IDS[k]) == nPair)
            m_btnPairLink[k].SetCheck(bLinked);
}

void COutputDlg::SelectStrip(int nOutput, BOOL bSelected)
{
    if (nOutput >= 0 && nOutput < NUM_OUTPUTS)
        m_strip[nOutput].SetSelected(bSelected);
}

void COutputDlg::ShowStripLinkKey(int nOutput, int nKey)
{
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS)
        return;
    COutRoute_Dlg& strip = m_strip[nOutput];
    strip.m_nLinkKey = nKey;
    strip.m_btnLink.SetCheckedBitmap(LinkBadge(strip, nKey));
    strip.m_btnLink.SetCheck(nKey != 0);
}

// nRow is 1-based, so row 1 sets mix index 0.
void COutputDlg::ShowStripMix(int nOutput, int nRow, BOOL bMixed)
{
    if (nOutput >= 0 && nOutput < NUM_OUTPUTS)
        m_strip[nOutput].SetMix(nRow - 1, bMixed);
}

// The same 1-based row is range-checked against STRIP_INPUTS before indexing the panel's input
// buttons.
void COutputDlg::ShowPairPanelMix(int nPair, int nRow, BOOL bMixed)
{
    if (nPair < 0 || nPair >= NUM_PAIRS || nRow < 1 || nRow > STRIP_INPUTS)
        return;
    const UINT nFace = PairMarkFace(bMixed);
    m_pairPanel[nPair].m_btnInput[nRow - 1].SetBitmaps(nFace, nFace, nFace);
}

void COutputDlg::HighlightInputLabels(int nSource)
{
    for (COutRoute_Dlg& strip : m_strip)
        if (strip.GetSafeHwnd())
            strip.HighlightInputLabels(nSource);
}

void COutputDlg::SetStripDelay(int nOutput, int nDelay)
{
    if (nOutput >= 0 && nOutput < NUM_OUTPUTS)
        m_strip[nOutput].SetDelay(nDelay);
}

void COutputDlg::EnableStripDelayEdit(int nOutput, BOOL bEnable)
{
    if (nOutput >= 0 && nOutput < NUM_OUTPUTS)
        m_strip[nOutput].m_editDelay.EnableWindow(bEnable);
}

void COutputDlg::FocusStripDelayEdit(int nOutput)
{
    if (nOutput >= 0 && nOutput < NUM_OUTPUTS)
        m_strip[nOutput].m_editDelay.SetFocus();
}

// This setter bounds the pair by PAIR_PANELS, the count InitStripsAndPairPanels created.
void COutputDlg::SetPairPanelDelayText(int nPair, LPCTSTR lpszText)
{
    if (nPair >= 0 && nPair < PAIR_PANELS && m_pairPanel[nPair].GetSafeHwnd())
        m_pairPanel[nPair].m_txtDelay.SetWindowText(lpszText);
}

void COutputDlg::ShowLinkedSpeakers()
{
    m_carDlg.HighlightSpeakers(g_nSelectedOutput);
}

// Hands the focus to the distance panel's first field, index 0.
void COutputDlg::WalkToDistancePanel()
{
    m_carDlg.FocusDistance(0);
}
