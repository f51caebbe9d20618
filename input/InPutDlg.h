#pragma once
// The input page (dialog 382): the EQ of one music input at a time, the one
// in g_nSelectedInput, and the choice of what the unit plays (input, AUX
// mode, Hi.Level mode, mixer source). Its owner creates the window, sets
// m_pView, calls AttachData and SetLanguageSkin, and RefreshInput to show
// it. It keeps no parameter values: every handler fetches the band again,
// compares, and calls the model's setter only on a change.
//
// Split by responsibility: structure, set-up, layout and refresh
// (InPutDlg.cpp), band editing and the keyboard walk (InPutDlgBands.cpp),
// input selection, AUX and Hi.Level modes and the mixer source
// (InPutDlgSource.cpp), skins (InPutDlgSkin.cpp).

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "input/InMode_Dlg.h"
#include "input/InputPageIds.h"
#include "pages/EqBandColumns.h"
#include "pages/FStatic.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/Menu.h"

class CFilter;
class CKTV_Data;
class CMusic_InData;
class IInputView;

static_assert(INPUT_BANDS == EQ_BAND_COLUMNS);
inline constexpr EqBandIds INPUT_BAND_IDS{IDC_IN_BAND_LABEL,
                                          {IDC_IN_FREQ_EDIT, IDC_IN_Q_EDIT, IDC_IN_GAIN_EDIT},
                                          {IDC_IN_FREQ_SPIN, IDC_IN_Q_SPIN, IDC_IN_GAIN_SPIN},
                                          IDC_IN_SLIDER,
                                          IDC_IN_BYPASS};

class CInPutDlg : public CDialog, public IEqBandPage {
    DECLARE_DYNAMIC(CInPutDlg)
public:
    explicit CInPutDlg(CWnd* pParent = nullptr);
    ~CInPutDlg() override;

    void AttachData(CKTV_Data* pData);
    void RefreshInput();
    void UpdateSourceButtons();
    void SetLanguageSkin();
    void SetGraphicMode(BOOL bGraphic);
    void ShowInputName();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Band display and marking (InPutDlgBands.cpp).
    void ShowBandBypass(BOOL bBypassed, int nBand);
    void ShowEqBypass();
    void HighlightBandNumber(int nBand, BOOL bOn);
    // nColumn 0 frequency, 1 Q, 2 gain.
    void HighlightEdit(int nBand, int nColumn, BOOL bOn);
    void SelectBandNumber(int nBand);
    void SelectBand(int nBand);
    void FocusPrevious(UINT nID);
    void FocusNext(UINT nID);
    void FocusFirstEdit();
    // The field the walk goes to from nID by key (VK_LEFT, VK_RIGHT or
    // VK_RETURN for Enter), 0 when it does not move.
    UINT WalkTarget(UINT nID, UINT nKey) const;

    // Band workers, one per family, band i from the control id.
    void OnBandFrequency(int nBand);
    void OnBandQ(int nBand);
    void OnBandGain(int nBand);
    void OnBandSlider(int nBand, BOOL bMoved);
    void OnBandBypass(int nBand);
    void OnEqBypass();
    void OnEqReset();
    void OnEqModeSwitch();

    // Input selection (InPutDlgSource.cpp).
    void ShowInput(BOOL bNotify);
    void ShowInputIndex(int nInput);
    void SetInputGroup(int nGroup);
    void SetSource(int nSource);
    // The mixer sources that input nInput in AUX mode nGroup allows; the
    // mixer button shows OFF when the source had to go.
    void SelectSourceRow(int nInput, int nGroup);
    void UpdateInputButtonsLook();
    void NotifyInputChanged();
    void ReleaseGroupButtons();
    void ArrangeInputButtons();
    void PumpViewMessages();
    void SetInputAndGroup(int nGroup, int nInput);
    void RefreshSourceControls();
    void ChooseInput(int nInput, BOOL bFromPicker);
    void SetHiLevelMode(int nMode);

    IInputView* m_pView = nullptr;
    CKTV_Data* m_pKtvData = nullptr;
    CMusic_InData* m_pMusic = nullptr;
    CFilter* m_pBand = nullptr;
    CFStatic* m_pCurve = nullptr;
    BOOL m_bBandBypass = FALSE;
    BOOL m_bEqBypass = FALSE;
    BOOL m_bGraphicEq = FALSE;
    CFontStatic* m_pHighlightLabel = nullptr;
    CNumEdit* m_pHighlightEdit = nullptr;
    CInMode_Dlg m_picker;
    CBitmap m_bmpBackgroundEn;
    CBitmap m_bmpBackgroundZh;
    CRect m_rcInputButton[6];
    CRect m_rcSliderGraphic[INPUT_BANDS];
    CRect m_rcSlider[INPUT_BANDS];
    CRect m_rcGainEdit[INPUT_BANDS];
    CRect m_rcFreqEdit[INPUT_BANDS];
    CMenu m_menuSource;

    // The 31 band columns.
    CEqBandColumns m_bands{*this, INPUT_BAND_IDS};
    CFStatic m_graph;
    CBitButton m_btnEqBypass;
    CBitButton m_btnEqReset;
    CBitButton m_btnEqMode;
    CBitButton m_btnRowCaption;
    CBitButton m_btnInputName;
    CBitButton m_btnInput[6];
    CBitButton m_btnMixer;
    CBitButton m_btnHiLevelMode[2];
    CBitButton m_btnAuxMode[3];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // A page: Enter and Esc end nothing.
    void OnOK() override {}
    void OnCancel() override {}

    void SetupControls();
    void SetupBand(int nBand);
    // What the band strip asks of the page: the shown input's band (inputs
    // have no links to fan out to), the EQ bypass look, and after an edit
    // graph emphasis, red number, highlighted field.
    CFilter* BandToEdit(int nBand) override;
    void FanOutBand(int, EqBandRow, int) override {}
    void ShowEqBypassLook() override;
    void EmphasiseBand(int nBand, EqBandRow row) override;
    CFilter* BandOf(int nBand);
    // Focus into a band field and its band number marked.
    void FocusField(UINT nID);
    // The shown input anew, or null while the page is not bound.
    CMusic_InData* ShownInput();
    // Input buttons in the language's art, checked in the mixer's look while
    // the mixer flag is set; the mixer button by the current source.
    void SkinInputButtons(BOOL bChinese, BOOL bMixer);
    void SkinMixerButton(BOOL bChinese);
    // System item 2 or 5 through the view.
    void SendSetup(int nItem);
    void ShowHiddenAuxButtons(int nFromGroup);
    // Asks Yes/No in the page's two languages (Chinese for all but English).
    static BOOL AskYesNo(LPCTSTR lpszZh, LPCTSTR lpszEn);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    // A band field's edit or spin, whichever row.
    afx_msg void OnFieldCommand(UINT nID);
    afx_msg void OnBypassCommand(UINT nID);
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCurveBandPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBandFocus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditEnter(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCtrlMouseMove(WPARAM wParam, LPARAM lParam);
    afx_msg void OnInputButton(UINT nID);
    afx_msg void OnAuxMode(UINT nID);
    afx_msg void OnMixerButton();
    afx_msg void OnHiLevelMode0();
    afx_msg void OnHiLevelMode1();
    afx_msg void OnSourceMenu(UINT nID);
    afx_msg LRESULT OnInputPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectInput(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInputChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The advanced settings dialog while it exists, else null.
extern CDialog* g_pAdvSetingDlg;

// The input page and the level-and-delay page while their windows exist
// (each clears its own when it goes). An input change on either page posts
// UM_INPUT_CHANGED to the other, so both follow when both are open.
extern CInPutDlg* g_pInPutDlg;
extern CWnd* g_pChannelDlg;

// Registers templates 382, 653 and 1030, menu 173 and the pages' skins.
void RegisterInputPageResources();
