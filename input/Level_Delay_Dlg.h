#pragma once
// The level-and-delay page (dialog 522): the master level, the six music
// inputs' levels over their Input Select buttons, one level strip per output
// and a top view of the car with each speaker's delay. Every edit goes to
// the parameter set's setters (sent by the pending scan) or, for the master
// and the input choice, into the system bytes with a word to the view.
// Nothing in the program opens it: an owner creates it as a child, sets
// m_pView and m_pKtvData first, then calls SetLanguageSkin and RefreshPage.

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

class CKTV_Data;
class CKTV_OutData;
class CMusic_InData;
class IInputView;

constexpr UINT IDD_LEVEL_DELAY = 522;

constexpr int LD_INPUTS = 6;
constexpr int LD_OUTPUTS = 8;
constexpr int LD_POSITION_FIELDS = 15;
constexpr int LD_POSITION_BUTTONS = 24;
constexpr int LD_GROUP_LINKS = 12;
constexpr int LD_FOCUS_CHAIN = 30;
constexpr int LD_DELAY_MAX = 960;

// Control ids: families take base + index.
constexpr UINT IDC_LD_MASTER_EDIT = 2568;
constexpr UINT IDC_LD_MASTER_SPIN = 2569;
constexpr UINT IDC_LD_MASTER_SLIDER = 2570;
constexpr UINT IDC_LD_MASTER_ON = 2755;
constexpr UINT IDC_LD_LINKED_PICTURE = 2771;
constexpr UINT IDC_LD_UNIT_MS = 2683;
constexpr UINT IDC_LD_UNIT_CM = 2684;
constexpr UINT IDC_LD_UNIT_INCH = 2685;
constexpr UINT IDC_LD_TYPE_FIRST = 2696;
constexpr UINT IDC_LD_PLACEHOLDER_FIRST = 2791;
constexpr UINT IDC_LD_INPUT_EDIT_FIRST = 3000;
constexpr UINT IDC_LD_INPUT_SPIN_FIRST = 3010;
constexpr UINT IDC_LD_INPUT_SPIN_SPARE = 3016;
constexpr UINT IDC_LD_INPUT_SLIDER_FIRST = 3020;
constexpr UINT IDC_LD_OUTPUT_EDIT_FIRST = 3030;
constexpr UINT IDC_LD_OUTPUT_SPIN_FIRST = 3040;
constexpr UINT IDC_LD_OUTPUT_SLIDER_FIRST = 3050;
constexpr UINT IDC_LD_ON_FIRST = 3060;
constexpr UINT IDC_LD_PHASE_FIRST = 3070;
constexpr UINT IDC_LD_INPUT_SELECT_FIRST = 4460;
constexpr UINT IDC_LD_LAMP_FIRST = 4800;
constexpr UINT IDC_LD_POSITION_STEP_FIRST = 5800;
constexpr UINT IDC_LD_POSITION_EDIT_FIRST = 6000;
constexpr UINT IDC_LD_POSITION_SPIN_FIRST = 6020;
constexpr UINT IDC_LD_POSITION_BUTTON_FIRST = 6040;
constexpr UINT IDC_LD_GROUP_LINK_FIRST = 6800;

// The position controls of one output's speaker; all null without a type.
struct PositionControls {
    CNumEdit* pEdit = nullptr;
    CNumSpin* pSpin = nullptr;
    CBtnPng* pButton = nullptr;
};

// Where input column k's slider, edit and Input Select button sit in the
// template.
struct ColumnRects {
    CRect slider;
    CRect edit;
    CRect button;
};

// The speaker groups of the map, in the order their links are shown.
enum SpeakerGroupId { GROUP_CENTRE, GROUP_FRONT_LEFT, GROUP_FRONT_RIGHT, GROUP_REAR_LEFT, GROUP_REAR_RIGHT,
                      GROUP_SUBWOOFERS, SPEAKER_GROUP_COUNT };

// The group of a speaker type, or -1 (full-range types, type 24, none).
int SpeakerGroupOfType(int nType);
// Position table: the button, edit and spin index (0-based) of type 1..24;
// -1 for any other type.
int PositionButtonOfType(int nType);
int PositionFieldOfType(int nType);

// Template 522 and the page's pictures; a second call registers the same
// again.
void RegisterLevelDelayPage();

class CLevel_Delay_Dlg : public CDialog {
    DECLARE_DYNAMIC(CLevel_Delay_Dlg)
public:
    explicit CLevel_Delay_Dlg(CWnd* pParent = nullptr);
    ~CLevel_Delay_Dlg() override;

    void RefreshPage();
    void SetLanguageSkin();
    void ShowMeters();
    void ResetMeters();
    void RefreshInputButtons();
    void EnsureEditFocus();
    // The on state in hand (m_bOn) to the outputs linked with k; nothing
    // calls it.
    void FollowLinkedOn(int k, BOOL bNoHighlight);

    // Speaker map.
    void AssignPosition(int nType, int nOutput);
    void CheckPositionButton(int nOutput, BOOL bCheck);
    void SelectOutput(int nOutput);
    void SelectOutputIfNew(int nOutput);
    void ShowGroupLinks();
    void SetGroupReadOnly(const int* pMembers, BOOL bReadOnly);
    void SetDelayUnit(int nUnit);
    void CommitPositionDelay(int nOutput);
    void StepPositionDelay(int nOutput, int nSteps);

    IInputView* m_pView = nullptr;
    CBtnPng m_btnGroupLink[LD_GROUP_LINKS];
    CBitButton m_btnPlaceholder[LD_OUTPUTS];
    CStatic m_picLinked;
    CBitButton m_btnMasterOn;
    CBitButton m_btnInputSelect[LD_INPUTS];
    CBitButton m_btnType[LD_OUTPUTS];
    CSLamp m_lamp[LD_OUTPUTS];
    CBitButton m_btnUnit[3];
    CNumSpin m_spinPosition[LD_POSITION_FIELDS];
    CNumEdit m_editPosition[LD_POSITION_FIELDS];
    CBtnPng m_btnPosition[LD_POSITION_BUTTONS];
    CBitButton m_btnOn[LD_OUTPUTS];
    CBitButton m_btnPhase[LD_OUTPUTS];
    CNumEdit m_editOutput[LD_OUTPUTS];
    CNumSpin m_spinOutput[LD_OUTPUTS];
    CBitmapSlider m_sliderOutput[LD_OUTPUTS];
    CNumEdit m_editInput[LD_INPUTS];
    CNumSpin m_spinInput[LD_INPUTS + 1];
    CBitmapSlider m_sliderInput[LD_INPUTS];
    CNumEdit m_editMaster;
    CNumSpin m_spinMaster;
    CBitmapSlider m_sliderMaster;
    CBitmap m_bmpBackground;
    CBitmap m_bmpBackgroundZh;
    int m_nValue = 0;
    int m_nDelay = 0;
    int m_nPositionOutput = -1;
    int m_bOn = 0;
    int m_bPolarity = 0;
    int m_nSelectedOutput = -1;
    CKTV_Data* m_pKtvData = nullptr;
    CKTV_OutData* m_pOutput = nullptr;
    CMusic_InData* m_pInput = nullptr;
    CRect m_centreSpot[8];
    ColumnRects m_columnRects[LD_INPUTS];
    int m_focusChain[LD_FOCUS_CHAIN] = {};
    PositionControls m_position[LD_OUTPUTS];
    // The keyboard walk from field nID (UM_FOCUS_MOVE).
    void FocusPrevious(int nID);
    void FocusNext(int nID);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    void InitControls();
    void InitSpeakerMap();
    void RefreshSpeakerMap();
    void ArrangeInputColumns();
    void ShowAuxColumns();
    void ShowOutputColumns();
    void ShowInputColumn(int k, int nCmdShow);
    void MoveInputColumn(int k, int nPlace);
    void UpdateInputButtonsLook();
    void PressInputButton(int nInput);
    void ClearMixerFlag();
    void OnInputSlider(int k);
    void OnOutputSlider(int k);
    void ApplyOutputLevel(int k, int nValue);
    void FollowLinkedLevels(int k);
    void ApplyMasterLevel(int nValue);
    int FindFocusIndex(int nID) const;
    void SelectByFocus(int nID);
    BOOL FocusChainEntry(int i);
    int StoredOutput(const CNumSpin& spin) const;
    int* GroupState(int nGroup) const;
    const int* GroupMembers(int nGroup) const;
    // The link button a group shows now (front groups by kind), or -1.
    int GroupLinkButton(int nGroup) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnMasterLevel();
    afx_msg void OnMasterOn();
    afx_msg void OnInputGain(UINT nID);
    afx_msg void OnOutputLevel(UINT nID);
    afx_msg void OnOutputOn(UINT nID);
    afx_msg void OnOutputPhase(UINT nID);
    afx_msg void OnChannelButton(UINT nID);
    afx_msg void OnUnitButton(UINT nID);
    afx_msg void OnPositionDelay(UINT nID);
    afx_msg void OnPositionButton(UINT nID);
    afx_msg void OnGroupLinkButton(UINT nID);
    afx_msg LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectInput(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInputChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSpinDelta(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCtrlMouseMove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // A slider moving or done: the same work for both.
    void SliderChanged(UINT nSlider);
};
