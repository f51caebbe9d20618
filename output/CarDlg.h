#pragma once
// The speaker distances panel (dialog 1048) of the output page: a car seen
// from above with one distance edit and one speaker mark per output. The
// calculation delays every speaker by its distance short of the farthest
// one, so that all arrive together; the reset zeroes distances and delays.
// Distances are samples at 48 kHz, as delays are: the edits show them in
// ms, cm or inch.

#include "controls/BitButton.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

class CKTV_Data;
class CKTV_OutData;
class COutputDlg;

constexpr UINT IDD_DISTANCE_PANEL = 1048;
constexpr UINT IDC_DISTANCE_EDIT_FIRST = 2818;  // + output
constexpr UINT IDC_SPEAKER_MARK_FIRST = 2859;   // + output
constexpr UINT IDC_DISTANCE_SPIN_FIRST = 2867;  // + output
constexpr UINT IDC_DISTANCE_CALCULATE = 2875;
constexpr UINT IDC_DISTANCE_RESET = 2876;
constexpr int DISTANCE_OUTPUTS = 8;
constexpr int DISTANCE_MAX = 960;

// Registers template 1048.
void RegisterDistancePanelDialog();

class CCarDlg : public CDialog {
    DECLARE_DYNAMIC(CCarDlg)
public:
    // Loads the three backgrounds.
    CCarDlg();

    // A child of the page, from template 1048.
    BOOL Create(CWnd* pParent);
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Distances implied by the current delays: relative to the largest
    // delay while the delays come from distances, else all 0.
    void LoadFromDelays();
    // 1 ms, 2 cm, 3 inch: the edits show that unit. Another mode is kept
    // and changes no edit.
    void SetUnitMode(int nMode);
    // Lights the output's mark and those of its link group.
    void HighlightSpeakers(int nOutput);
    // The output's distance, told nothing.
    void SetDistance(int nOutput, int nSamples);
    void SetLanguageSkin();
    // The keyboard walk coming in: the output's distance edit takes the
    // focus and its speakers light up.
    void FocusDistance(int nOutput);
    // The keyboard walk from field nID (UM_FOCUS_MOVE).
    void FocusPrevious(int nID);
    void FocusNext(int nID);

    COutputDlg* m_pPage = nullptr;
    CBitButton m_btnReset;
    CBitButton m_btnCalculate;
    CNumSpin m_spinDistance[DISTANCE_OUTPUTS];
    CNumEdit m_editDistance[DISTANCE_OUTPUTS];
    CBitButton m_btnSpeaker[DISTANCE_OUTPUTS];
    CKTV_Data* m_pData = nullptr;
    CKTV_OutData* m_pCurOutput = nullptr;
    CBitmap m_bmpBackZh;
    CBitmap m_bmpBackEn;
    CBitmap m_bmpBackDe;
    int m_nHighlighted = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    // The output's model object, or null.
    CKTV_OutData* Output(int nOutput);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCalculate();
    afx_msg void OnReset();
    afx_msg void OnDistanceEdit(UINT nID);
    afx_msg void OnDistanceSpin(UINT nID);
    afx_msg LRESULT OnFocusMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFocusEnter(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
