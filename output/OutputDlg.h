#pragma once
// The output channel page (dialog 136), hosted by the main view's tab
// control. For now it holds its master level strip, delay-unit selector and
// speaker distance panel; the rest comes with the output editor.

#include "output/CarDlg.h"
#include "output/Changnal_Line.h"
#include "output/DELAC.h"
#include "output/GainDlg.h"
#include "output/OutputGlobals.h"
#include "output/OutRoute_Dlg.h"
#include "platform/gui/Dialog.h"

#include <vector>

class CKTV_Data;
class CKTV_OutData;

constexpr UINT IDD_OUTPUT_PAGE = 136;
// Pair panels: one per L/R pair, and a fifth kept hidden.
constexpr int PAIR_PANELS = 5;

class COutputDlg : public CDialog, public ICurvePanelOwner {
    DECLARE_DYNAMIC(COutputDlg)
public:
    COutputDlg();

    BOOL Create(CWnd* pParentWnd);
    void AttachData(CKTV_Data* pData);
    void RefreshPage() override;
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
    // What the strips ask of the page: the strips' delay unit switched
    // between ms and cm; the outputs of nOutput's link group muted on the
    // unit (or restored); output nFrom's settings copied onto nTo (and its
    // pair partner); the link-group look after a join; the distance
    // panel's speakers lit for the selected output; the keyboard walk
    // carried on into the distance panel's first edit.
    void ToggleStripDelayUnit();
    void MuteLinkMembers(int nOutput, BOOL bMute);
    void CopyToLinkMember(int nFrom, int nTo);
    void ShowLinkKey(int nOutput, int nKey);
    void ShowLinkedSpeakers();
    void WalkToDistancePanel();

    // The strip of output i.
    COutRoute_Dlg m_strip[8];
    // The output being edited.
    CKTV_OutData* m_pCurOut = nullptr;
    // What the distance panel asks of the strips and pair panels: an
    // output's strip shows a delay (nothing posted), its delay edit enabled
    // or not, or takes the focus; a linked pair's panel shows the delay of
    // the pair whose left output is n; a pair panel's delay text; the first
    // band edit of the keyboard walk takes the focus.
    void SetStripDelay(int nOutput, int nDelay);
    void EnableStripDelayEdit(int nOutput, BOOL bEnable);
    void FocusStripDelayEdit(int nOutput);
    void ShowPairDelay(int nOutput);
    void SetPairPanelDelayText(int nPair, LPCTSTR lpszText);
    void FocusFirstBandEdit();
    std::vector<CString> m_standInCalls;

    // The master level strip, the delay-unit selector and the distance
    // panel (OutputDlgPanels.cpp). Created, placed and skinned as the page
    // sets up (masters first, then the selector, then the distance panel).
    void InitMasterStrip();
    void InitDelayUnitSelector();
    void InitDistancePanel();
    // Their part of the language pass.
    void SkinMasterPanels();
    // Their parts of a refresh: the master strip and the selector early,
    // the distance panel last.
    void RefreshMasterStrip();
    void RefreshDistancePanel();
    CGainDlg m_gainDlg;
    CDELAC m_delayUnitDlg;
    CCarDlg m_carDlg;
    // The curve visibility panel, placed at (919, 16) and shown at set-up.
    void InitCurvePanel();
    CChangnal_Line m_curveDlg;
    // The master strip's unit choice, kept across a language switch.
    int m_nUnitSel = 1;

    // The window that receives the page's posted messages.
    CWnd* m_pView = nullptr;
    CKTV_Data* m_pKtvData = nullptr;

protected:
    BOOL OnInitDialog() override;
    // A child page: Enter and Esc end nothing.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg LRESULT OnMasterLevelChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDelayUnitSelected(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Registers template 136 (with the shell's resources).
void RegisterOutputPage();
