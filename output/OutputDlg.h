#pragma once
// The output channel page (dialog 136), hosted by the main view's tab
// control. For now an empty page: its controls come with the output editor.

#include "platform/gui/Dialog.h"

#include <vector>

class CKTV_Data;

constexpr UINT IDD_OUTPUT_PAGE = 136;

class COutputDlg : public CDialog {
    DECLARE_DYNAMIC(COutputDlg)
public:
    COutputDlg();

    BOOL Create(CWnd* pParentWnd);
    void AttachData(CKTV_Data* pData);
    void RefreshPage();
    void ReloadMixFromDevice();
    void SetLanguageSkin();
    void StartKeyboardEdit();
    void SelectMappedChannel();

    // Stand-ins for what the main view asks of the page's strips, pair
    // panels and EQ graph, until they exist: each call is only recorded in
    // m_standInCalls as its name and arguments.
    void HighlightInputLabels(int nSource);
    void RefreshPairPanel(int nPair);
    void LoadEqBands();
    void RecheckMappedChannel();
    // Pair p linked: the right strip (2p + 1) hidden, pair panel p shown
    // and its pair button checked; unlinked the other way round.
    void ShowPairLinked(int nPair, BOOL bLinked);
    // The channel button of an output's strip: selected or linked look.
    void SelectStrip(int nOutput, BOOL bSelected);
    // The strip keeps the output's link key; its link-group button shows
    // the group's badge and is checked, or is unchecked for key 0.
    void ShowStripLinkKey(int nOutput, int nKey);
    // The input button of source row 1..12 shown mixed or not, on an
    // output's strip and on a pair panel.
    void ShowStripMix(int nOutput, int nRow, BOOL bMixed);
    void ShowPairPanelMix(int nPair, int nRow, BOOL bMixed);
    // The EQ graph redrawn, nBand emphasised (-1 none).
    void RedrawGraph(int nBand);
    std::vector<CString> m_standInCalls;

    // The window that receives the page's posted messages.
    CWnd* m_pView = nullptr;
    CKTV_Data* m_pKtvData = nullptr;

protected:
    // A child page: Enter and Esc end nothing.
    void OnOK() override {}
    void OnCancel() override {}
};

// Registers template 136 (with the shell's resources).
void RegisterOutputPage();

// Delays of the pages are shown as distances (bit 2 of the system flags).
extern int g_bDistanceDelays;
