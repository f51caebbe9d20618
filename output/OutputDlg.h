#pragma once
// The output channel page (dialog 136), hosted by the main view's tab
// control. It edits one output at a time, the selected one: its 31-band EQ
// with the response graph, its crossovers, and through its child panels the
// level, mute, phase, delay and mix of all eight outputs, L/R pairs, link
// groups and speaker distances. It keeps no parameter values: every handler
// fetches the selected output again, compares, and calls the model's setter
// only on a change; an edit of the selected output reaches its linked
// outputs and pair partners in one fixed order (LinkedOutputOrder).
//
// The page's code is split by responsibility: structure and set-up
// (OutputDlg.cpp, OutputDlgSetup.cpp, OutputDlgLanguage.cpp), refresh and
// display (OutputDlgRefresh.cpp), band editing (OutputDlgBands.cpp),
// crossovers (OutputDlgCrossover.cpp), bypass (OutputDlgBypass.cpp), band
// selection, sliders and EQ mode (OutputDlgSelection.cpp), speaker
// positions (OutputDlgPositions.cpp), L/R pairs (OutputDlgPairs.cpp), the
// strips' messages and link groups (OutputDlgStrips.cpp,
// OutputDlgLinks.cpp), the keyboard walk (OutputDlgKeys.cpp), the panels'
// side (OutputDlgPanels.cpp) and what the view asks of strips and pair
// panels (OutputDlgChildren.cpp).

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ButtonRadio.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "output/BTLRouteDlg.h"
#include "output/CarDlg.h"
#include "output/Changnal_Line.h"
#include "output/DELAC.h"
#include "output/GainDlg.h"
#include "output/OutRoute_Dlg.h"
#include "output/OutputGlobals.h"
#include "output/OutputPageIds.h"
#include "pages/EqBandColumns.h"
#include "pages/FStatic.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

#include <functional>
#include <vector>

class CFilter;
class CKTV_Data;
class CKTV_OutData;

// Pair panels: one per L/R pair, and a fifth kept hidden.
constexpr int PAIR_PANELS = 5;

static_assert(PAGE_BANDS == EQ_BAND_COLUMNS);
inline constexpr EqBandIds OUTPUT_BAND_IDS{IDC_BAND_LABEL,
                                           {IDC_BAND_FREQ_EDIT, IDC_BAND_Q_EDIT, IDC_BAND_GAIN_EDIT},
                                           {IDC_BAND_FREQ_SPIN, IDC_BAND_Q_SPIN, IDC_BAND_GAIN_SPIN},
                                           IDC_BAND_GAIN_SLIDER,
                                           IDC_BAND_BYPASS};

class COutputDlg : public CDialog, public ICurvePanelOwner, public IEqBandPage {
    DECLARE_DYNAMIC(COutputDlg)
public:
    COutputDlg();
    ~COutputDlg() override;

    BOOL Create(CWnd* pParentWnd);
    void AttachData(CKTV_Data* pData);
    void SetLanguageSkin();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Only forwards to the window's show function.
    virtual BOOL ShowWindow(int nCmdShow);

    // Refresh and display (OutputDlgRefresh.cpp).
    void RefreshPage() override;
    void LoadEqBands();
    void SelectOutput(int nOutput, int nIgnored = 0);
    void ReloadMixFromDevice();
    void ShowBandBypassLook(BOOL bBypassed, int nBand);
    void ColourGainThumbs();
    void ApplyEqModeLook(BOOL bGraphic);
    void HighlightBandLabel(int nBand, BOOL bOn);
    void HighlightBandLabelAndGraph(int nBand);
    // nKind 0 frequency, 1 Q, 2 gain.
    void HighlightBandEdit(int nBand, int nKind, BOOL bOn);
    void ShowInputSourcePicture();
    void ShowStripOnStates();
    // The EQ graph redrawn, nBand emphasised (-1 the whole curve).
    void RedrawGraph(int nBand);

    // Band editing (OutputDlgBands.cpp): the band strip's edits, the
    // selected output's band fanned out to its linked outputs.
    void ApplyBandFrequency(int nBand);
    void ApplyBandQ(int nBand);
    void ApplyBandGain(int nBand);
    void PropagateBandFrequency(int nBand);
    void PropagateBandQ(int nBand);
    void PropagateBandGain(int nBand);

    // Crossovers (OutputDlgCrossover.cpp).
    void ApplyHpfType();
    void ApplyHpfSlope();
    void ApplyLpfType();
    void ApplyLpfSlope();
    void ApplyHpfFrequency();
    void ApplyLpfFrequency();
    void PropagateHpfType();
    void PropagateHpfSlope();
    void PropagateHpfFrequency();
    void PropagateLpfType();
    void PropagateLpfSlope();
    void PropagateLpfFrequency();

    // Band and whole-EQ bypass (OutputDlgBypass.cpp).
    void ApplyBandBypass(int nBand);
    void PropagateBandBypass(int nBand);
    void UpdateEqBypassLook();
    void OnAllBypass();
    void PropagateEqBypass();
    void MarkAllLevelsPending();

    // Band selection, sliders and EQ mode (OutputDlgSelection.cpp).
    void SelectBand(int nBand);
    void PropagateBandSettings(int nBand);
    void ApplyBandGainFromSlider(int nBand);
    void ClearBandEmphasis();
    void SwitchEqMode();
    void OnResetEq();

    // Speaker positions and the HPF slope list by speaker type, typed
    // outputs after loads (OutputDlgPositions.cpp).
    void FillSlopeList();
    void LoadCrossoverControls();
    // The position button of speaker type 1..24; null for another type.
    CBtnPng* PositionButtonOfType(int nType);
    void SetPositionCheck(int nType, BOOL bChecked);
    void CheckLinkedPositions(int nOutput);
    void UncheckLinkedPositions(int nOutput);
    void HideAllPositionButtons();
    void ShowAssignedPosition(int nType, BOOL bChecked, int nOutput);
    void HidePositionButton(int nType);
    void ShowPositionButton(int nType, int nCmdShow);
    void AssignSpeakerType(int nOutput, int nType);
    void ReleaseAllPositions();
    void ShowLinkMarks(BOOL bShow);
    void SelectMappedChannel();
    void RecheckMappedChannel();

    // L/R pairs (OutputDlgPairs.cpp). Linking copies the left output onto
    // the right one, whose strip the pair panel replaces.
    void LinkPair(int nLeft, int nRight);
    void UnlinkPair(int nLeft, int nRight, BOOL bSelect);
    void CopyPairSettings(int nLeft, int nRight);

    // The keyboard walk and the selected output's hidden level, phase and
    // delay controls (OutputDlgKeys.cpp).
    void FocusNext(int nID);
    void FocusPrevious(int nID);
    // The view's Tab or Enter with no edit focused.
    void StartKeyboardEdit();
    void FocusFirstBandEdit();
    // A delay spin step also moves the other outputs of the selected
    // output's speaker kind while a page linked that kind.
    void ShiftOutputDelay(int nOutput, int nStep, int nSpinID);
    void RefreshDelayLock();
    void UpdateDelayEditLock();
    void OnSpeakerGroupLinkFlag(int) {}
    int RunMessageBox(LPCTSTR lpszText, UINT nType, UINT nCaption);

    // What the main view asks of the strips, pair panels and graph
    // (OutputDlgChildren.cpp), and what the distance panel asks.
    void HighlightInputLabels(int nSource);
    void RefreshPairPanel(int nPair);
    // Pair panel i / 2 shows the delay of output i + 1 for an even,
    // pair-linked output i.
    void ShowPairDelay(int nOutput);
    // 1 ms, 2 cm, 3 inch.
    void SetStripDelayUnit(int nUnit);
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
    void SetStripDelay(int nOutput, int nDelay);
    void EnableStripDelayEdit(int nOutput, BOOL bEnable);
    void FocusStripDelayEdit(int nOutput);
    void SetPairPanelDelayText(int nPair, LPCTSTR lpszText);
    void ShowLinkedSpeakers();
    void WalkToDistancePanel();

    // What the strips ask of the page and the link-group helpers
    // (OutputDlgStrips.cpp, OutputDlgLinks.cpp). Link keys are 0 or group
    // numbers; outputs with the same non-zero key form a group.
    void ToggleStripDelayUnit();
    // The output and the other outputs of its group switched off on the
    // unit (bMute), then given back the on states they had.
    void MuteLinkMembers(int nOutput, BOOL bMute);
    // Output nFrom's settings copied onto nTo and on to nTo's pair partner.
    void CopyToLinkMember(int nFrom, int nTo);
    // The group's look after a member joined or a group was made.
    void ShowLinkKey(int nOutput, int nKey);
    void ShowJoinedLinkKey(int nOutput, int nKey, int nJoiner, int nJoinerKey);
    // Members nothing calls.
    BOOL HasOtherLinkMembers(int nOutput);
    void EnableOtherStripDelays(int nOutput);
    void MirrorSpeakerPairMute(int nSide);
    void ToggleOutputOn(int nOutput);
    void PropagateOnState(int nOutput);

    // The master level strip, the delay-unit selector and the distance
    // panel (OutputDlgPanels.cpp).
    void InitMasterStrip();
    void InitDelayUnitSelector();
    void InitDistancePanel();
    void SkinMasterPanels();
    void RefreshMasterStrip();
    void RefreshDistancePanel();
    // The curve visibility panel, placed beside the graph.
    void InitCurvePanel();

    // Members in the page's order; hidden controls are kept for the
    // handlers that read them.
    CWnd* m_pView = nullptr;
    CStatic m_stMark;
    CStatic m_stPictureA;
    CStatic m_stPictureB;
    CBitButton m_btnGainLegend;
    CBitButton m_btnPairLink[PAIR_BUTTONS];
    CBtnPng m_btnPosition[POSITION_BUTTONS];
    CBitButton m_btnPageSwitch;
    CBitButton m_btnInputSource;
    CBitButton m_btnPhase;
    CNumSpin m_spinDelay[3];
    CNumEdit m_editDelay[3];
    CNumSpin m_spinLevel;
    CNumEdit m_editLevel;
    CBitmapSlider m_sliderLevel;
    CFStatic m_graph;
    CXPButton m_btnResetEq;
    CXPButton m_btnEqMode;
    // The 31 band columns; the arrays below name the strip's controls.
    CEqBandColumns m_bands{*this, OUTPUT_BAND_IDS};
    CNumSpin (&m_spinFreq)[PAGE_BANDS] = m_bands.m_spinFreq;
    CNumEdit (&m_editFreq)[PAGE_BANDS] = m_bands.m_editFreq;
    CXPButton (&m_btnBypass)[PAGE_BANDS] = m_bands.m_btnBypass;
    CXPButton m_btnAllBypass;
    CBitmapSlider (&m_sliderGain)[PAGE_BANDS] = m_bands.m_sliderGain;
    CFontStatic (&m_lblBand)[PAGE_BANDS] = m_bands.m_lblBand;
    CComBoxBtn m_btnLpfType;
    CComBoxBtn m_btnLpfSlope;
    CComBoxBtn m_btnHpfType;
    CComBoxBtn m_btnHpfSlope;
    CButtonRadio m_radio[15];
    CNumSpin (&m_spinGain)[PAGE_BANDS] = m_bands.m_spinGain;
    CNumSpin (&m_spinQ)[PAGE_BANDS] = m_bands.m_spinQ;
    CNumEdit (&m_editGain)[PAGE_BANDS] = m_bands.m_editGain;
    CNumEdit (&m_editQ)[PAGE_BANDS] = m_bands.m_editQ;
    CNumSpin m_spinHpf;
    CNumEdit m_editHpf;
    CNumSpin m_spinLpf;
    CNumEdit m_editLpf;
    CGainDlg m_gainDlg;
    CDELAC m_delayUnitDlg;
    CBitmap m_bmpBackZh;
    CBitmap m_bmpBackEn;
    CBitmap m_bmpBackDe;

    CKTV_Data* m_pData = nullptr;
    CKTV_OutData* m_pCurOut = nullptr;
    CFilter* m_pCurBand = nullptr;
    CFilter* m_pHpf = nullptr;
    CFilter* m_pLpf = nullptr;
    CFStatic* m_pGraph = nullptr;
    int m_nFreq = 0;
    int m_nBwIndex = 0;
    int m_nGainCode = 0;
    int m_nHpfType = 0;
    int m_nHpfSlope = 0;
    int m_nLpfType = 0;
    int m_nLpfSlope = 0;
    int m_nHpfFreq = 0;
    int m_nLpfFreq = 0;
    // The master strip's unit choice, kept across a language switch.
    int m_nUnitSel = 1;
    int m_bEqFlat = 0;
    int m_nDelay = 0;
    int m_nLevel = 0;
    int m_nPolarity = 0;
    int m_bOn = 0;
    CFont m_fontSpare;
    CFontStatic* m_pHiLabel = nullptr;
    CNumEdit* m_pHiEdit = nullptr;
    CBitmapSlider* m_pHiSlider = nullptr;
    int m_bGraphicEq = 0;
    // Strip of output i.
    COutRoute_Dlg m_strip[NUM_OUTPUTS];
    CChangnal_Line m_curveDlg;
    // Pair panel k shows pair (2k, 2k + 1) in place of strip 2k + 1.
    CBTLRouteDlg m_pairPanel[PAIR_PANELS];
    CCarDlg m_carDlg;
    // Client rectangles of position buttons 4601 and 4600, two copies each.
    CRect m_rcPosButton[4];
    CRect m_rcStripArea;
    // 1 while delays are shown in ms, 0 in cm.
    int m_bMsUnit = 0;
    // The band last toggled or selected is flat or bypassed.
    int m_bBandBypass = 0;
    // The output of the position button clicked last.
    int m_nPositionOutput = 0;
    // On states of the outputs MuteLinkMembers switched off; -1 where none
    // waits to be given back.
    int m_savedOn[NUM_OUTPUTS] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // The mix level a mix toggle applies.
    int m_nMixLevel = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // A child page: Enter and Esc end nothing.
    void OnOK() override {}
    void OnCancel() override {}

    // Set-up (OutputDlgSetup.cpp), in the order the page builds itself.
    void InitControls();
    // Pair link button nID (4700..4704).
    CBitButton& PairButton(UINT nID);
    void InitBandControls(int nBand);
    void InitPositionButtons();
    void InitStripsAndPairPanels();
    // The strips' and pair panels' part of the language pass: their faces
    // and badges, then (after the page's own tail) their texts and the
    // strips' selected flags.
    void SkinStripsAndPairPanels();
    void NameStripsAndPairPanels();
    // The checked face of a strip's link button for a key: the group's
    // badge in the language, or the plain face.
    static UINT LinkBadge(const COutRoute_Dlg& strip, int nKey);
    // The list items of the four crossover buttons in the language; each
    // list keeps its selection.
    void FillCrossoverLists();
    // The selected output, fetched again; also into m_pCurOut.
    CKTV_OutData* SelectedOutput();
    void MarkSelectedEdited();
    // Refresh steps: the EQ part (ALLBYPASS, mode, bands) and the crossover
    // part of an output; a list shows a model value or no choice.
    void LoadEqControls(CKTV_OutData& out);
    void ShowCrossoverValues(CKTV_OutData& out);
    static void ShowListChoice(CComBoxBtn& button, int nIndex);
    // The strips' and pair panels' parts of a refresh: selected flags,
    // strip i's level, delay, mute, phase and mix, pair k's level text.
    void ShowStripSelectedFlags();
    void ShowStripValues(int nOutput);
    void ShowPairLevelText(int nPair);
    // The new selected output's strip keeps its link group open for
    // joining while its link button is checked.
    void OpenLinkGroupForJoining(int nOutput);
    // The graph shows output n's curve.
    void ShowGraphOutput(int nOutput);
    // The graph's dragged band is dropped.
    void DropGraphDragBand();
    // The graph's button went up since the last report: cleared, TRUE.
    BOOL TakeGraphDragEnded();
    // A crossover list's choice into nValue and onto the filter of graph
    // band nBand (31 HPF, 32 LPF) when it differs, then the fan-out.
    void ApplyCrossoverChoice(const CComBoxBtn& button, int& nValue, int nBand);
    // A band gain slider's or the level slider's value into the model;
    // bMoved (the move ended) also gives the focus back to an edit.
    void ApplySlider(UINT nID, BOOL bMoved);
    // Strip n's mute button shows the output on (checked) or muted.
    void CheckStripMute(int nOutput, BOOL bOn);
    // Output n out of its link group: key cleared, the group's tables told
    // when the key is a group number, byte 287 stored.
    void LeaveLinkGroup(int nOutput);
    // Bytes 286 and 287 of output n's block from its pair flag and link
    // key, its limiter-and-link group marked pending.
    void StorePairBytes(int nOutput);
    // Output n selected, only its strip's channel button checked.
    void SelectOnly(int nOutput);
    // Runs apply on each output an edit of the selected output reaches
    // after it, in LinkedOutputOrder.
    void ForEachLinkedOutput(const std::function<void(CKTV_OutData&)>& apply);
    // What the band strip asks of the page: the selected output's band,
    // the linked outputs following it, the ALLBYPASS look; after an edit
    // graph emphasis, red label, highlighted field, the output marked edited.
    CFilter* BandToEdit(int nBand) override;
    void FanOutBand(int nBand, EqBandRow row, int nValue) override;
    void ShowEqBypassLook() override;
    void EmphasiseBand(int nBand, EqBandRow row) override;
    // The one highlighted edit of the page, or none.
    void HighlightEdit(CNumEdit* pEdit);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnBandFrequency(UINT nID);
    afx_msg void OnBandQ(UINT nID);
    afx_msg void OnBandGain(UINT nID);
    afx_msg void OnBandBypass(UINT nID);
    afx_msg void OnAllBypassButton();
    afx_msg void OnHpfFrequency();
    afx_msg void OnLpfFrequency();
    afx_msg LRESULT OnDropListSelChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEqModeButton();
    afx_msg void OnResetEqButton();
    afx_msg LRESULT OnOutSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBandDragged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGraphKillFocus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBandFocus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCtrlMouseMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMasterLevelChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDelayUnitSelected(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPositionButton(UINT nID);
    afx_msg void OnPairLinkButton(UINT nID);
    afx_msg LRESULT OnOutMute(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutLevel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutPhase(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutDelay(WPARAM wParam, LPARAM lParam);
    // The twelve input-mix messages, input k (0..11) in the strip's order.
    template <int k>
    afx_msg LRESULT OnOutMix(WPARAM wParam, LPARAM lParam)
    {
        ApplyStripMix(static_cast<int>(wParam), k, lParam != 0);
        return 0;
    }
    void ApplyStripMix(int nOutput, int nInput, BOOL bMixed);
    afx_msg LRESULT OnStripPaste(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLinkGroupChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFocusMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFocusEnter(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSpinDelta(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDelayEdit(UINT nID);
    afx_msg void OnPhaseButton();
    afx_msg void OnLevelEdit();
    afx_msg void OnThirdPageButton();
    DECLARE_MESSAGE_MAP()
};

// Registers template 136, the panels' templates and the page's skins (with
// the shell's resources).
void RegisterOutputPage();

// 0 when neither output is in a link group, 1 when both share one, 2 when
// their keys differ.
int LinkRelation(int a, int b);
