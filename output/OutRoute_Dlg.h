#pragma once
// The vertical control strip of one output on the output page (dialog 110):
// channel button, twelve input-mix toggles with their labels, mute, phase,
// level (slider, edit, spin), delay (edit, spin), delay unit and the
// link-group button. Apart from the link-group button the strip changes no
// parameter: it posts every user action to its page with the output in
// wParam, and the page and the view drive it back through setters that post
// nothing.

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/Menu.h"

class COutputDlg;
class COutRoute_Dlg;

// Runs the link-group editor around a strip, a new group or a join. The
// editor lives with the input pages, which set this when they register;
// null: the commands do nothing.
using LinkEditorRunner = void (*)(COutRoute_Dlg& strip, BOOL bNewGroup);
extern LinkEditorRunner g_pfnRunLinkEditor;

constexpr UINT IDD_OUT_ROUTE = 110;
// The link-group menu (Chinese only).
constexpr UINT IDR_LINK_MENU = 888;

enum : UINT {
    IDC_STRIP_MUTE = 1001,
    IDC_STRIP_CHANNEL = 2636,
    IDC_STRIP_DELAY_EDIT = 2818,
    IDC_STRIP_PHASE = 2825,
    IDC_STRIP_LEVEL_SLIDER = 2826,
    IDC_STRIP_LEVEL_EDIT = 2827,
    IDC_STRIP_DELAY_SPIN = 2828,
    IDC_STRIP_LEVEL_SPIN = 2829,
    IDC_STRIP_LINK = 2844,
    IDC_STRIP_UNIT = 2877,
};

// Link-group menu commands.
enum : UINT {
    ID_LINK_NEW_GROUP = 32771,
    ID_LINK_JOIN_GROUP = 32772,
    ID_LINK_LEAVE_GROUP = 32773,
    ID_LINK_DISSOLVE_GROUP = 32774,
};

// Messages to the page, wParam the output.
constexpr UINT UM_OUT_MUTE = 0x4CA;    // lParam 1 on, 0 muted
constexpr UINT UM_OUT_SELECT = 0x4CB;  // lParam 0 channel button, else a speaker type
constexpr UINT UM_OUT_LEVEL = 0x4CE;   // lParam 0..600
constexpr UINT UM_OUT_PHASE = 0x4CF;   // lParam 1 inverted
constexpr UINT UM_OUT_DELAY = 0x4D0;   // lParam 0..960 samples
// Input i of the input table: UM_OUT_MIX_HI1 + i, lParam 1 mixed.
constexpr UINT UM_OUT_MIX_HI1 = 0x4D1;
constexpr UINT UM_OUT_MIX_HI2 = 0x4D2;
constexpr UINT UM_OUT_MIX_HI3 = 0x4D3;
constexpr UINT UM_OUT_MIX_HI4 = 0x4D4;
constexpr UINT UM_OUT_MIX_HI5 = 0x4D5;
constexpr UINT UM_OUT_MIX_HI6 = 0x4D6;
constexpr UINT UM_OUT_MIX_AUX1 = 0x4D7;
constexpr UINT UM_OUT_MIX_AUX2 = 0x4D8;
constexpr UINT UM_OUT_MIX_OPTL = 0x4D9;
constexpr UINT UM_OUT_MIX_OPTR = 0x4DA;
constexpr UINT UM_OUT_MIX_BTL = 0x4DB;
constexpr UINT UM_OUT_MIX_BTR = 0x4DC;
// Ctrl+C and Ctrl+V, posted by the strip to itself.
constexpr UINT UM_STRIP_COPY = 0x4CC;
constexpr UINT UM_STRIP_PASTE = 0x4CD;

// The inputs in the order of every per-input array and message of the strip.
constexpr int STRIP_INPUTS = 12;
struct StripInput {
    UINT nMixButton;
    UINT nLabel;
    LPCTSTR lpszEnglish;
    LPCTSTR lpszChinese;
};
inline constexpr StripInput STRIP_INPUT_TABLE[STRIP_INPUTS] = {
    {2819, 2855, "Hi.1", "高1"},  {2820, 2856, "Hi.2", "高2"},   {2821, 2857, "Hi.3", "高3"},
    {2822, 2858, "Hi.4", "高4"},  {2823, 2859, "Hi.5", "高5"},   {2824, 2860, "Hi.6", "高6"},
    {2830, 2861, "AUX1", "低1"},  {2831, 2862, "AUX2", "低2"},   {2832, 2863, "Opt-L", "光左"},
    {2833, 2864, "Opt-R", "光右"}, {2834, 2865, "BT-L", "蓝左"}, {2835, 2866, "BT-R", "蓝右"},
};
// Index of a mix button id, -1 for another id.
int StripInputOfButton(UINT nID);

// Link-group badges by group index 0..9 (10 and 11 repeat 9), per language.
inline constexpr UINT LINK_BADGES_ZH[12] = {934, 938, 935, 936, 937, 930, 933, 939, 932, 931, 931, 931};
inline constexpr UINT LINK_BADGES_EN[12] = {944, 948, 945, 946, 947, 940, 943, 949, 942, 941, 941, 941};
inline constexpr UINT LINK_BADGES_DE[12] = {1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1089, 1089};

class COutRoute_Dlg : public CDialog {
    DECLARE_DYNAMIC(COutRoute_Dlg)
public:
    explicit COutRoute_Dlg(COutputDlg* pPage = nullptr);
    ~COutRoute_Dlg() override;

    // A child of the page from template 110.
    BOOL Create(CWnd* pParentWnd);

    // Setters of the page and the view; none posts anything.
    void SetSelected(BOOL bSelected);
    // Input i (0..11) shown mixed or not.
    void SetMix(int nInput, BOOL bMixed);
    void SetMixHi1(BOOL b) { SetMix(0, b); }
    void SetMixHi2(BOOL b) { SetMix(1, b); }
    void SetMixHi3(BOOL b) { SetMix(2, b); }
    void SetMixHi4(BOOL b) { SetMix(3, b); }
    void SetMixHi5(BOOL b) { SetMix(4, b); }
    void SetMixHi6(BOOL b) { SetMix(5, b); }
    void SetMixAux1(BOOL b) { SetMix(6, b); }
    void SetMixAux2(BOOL b) { SetMix(7, b); }
    void SetMixOptL(BOOL b) { SetMix(8, b); }
    void SetMixOptR(BOOL b) { SetMix(9, b); }
    void SetMixBtL(BOOL b) { SetMix(10, b); }
    void SetMixBtR(BOOL b) { SetMix(11, b); }
    // Slider and edit show the level (0..600; a value from outside shows
    // clamped); m_nLevel stays.
    void SetLevel(int nLevel);
    // 0..960 samples, clamped likewise.
    void SetDelay(int nDelay);
    void SetMute(BOOL bOn);
    void SetPhase(BOOL bInverted);
    // As SetPhase, then posts UM_OUT_PHASE.
    void SetPhaseAndNotify(BOOL bInverted);
    void SetLanguage(int nLanguage);
    // Label texts for m_nLanguage (1 Chinese, else English).
    void SetInputNames();
    // Lights the labels of the input source (0 optical, 1 Hi-Level, 2
    // Bluetooth, 3 AUX); other sources light none.
    void HighlightInputLabels(int nSource);
    // Loads the background and starts the strip's 50 ms timer; the other
    // three ids are not used.
    void SetBackground(UINT nID, UINT nUnused1 = 0, UINT nUnused2 = 0, UINT nUnused3 = 0);
    void SetChannelBitmaps(UINT nNormal, UINT nHover, UINT nDown);
    void SetLevelSliderChannel(UINT nChannelID, UINT nActiveID, BOOL bTransparent, COLORREF clrTransparent, int x,
                               int y);
    void SetLevelSliderThumb(UINT nThumbID, UINT nActiveID, BOOL bTransparent, COLORREF clrTransparent, int x,
                             int y);
    void SetSelectedFlag(BOOL bSelected) { m_bSelectedFlag = bSelected; }
    BOOL IsSelectedFlag() const { return m_bSelectedFlag; }
    // The page's calls after its skin and refresh passes; nothing to do.
    void SetTitleBitmap(UINT) {}
    void RefreshLook() {}
    // The keyboard walk from the level or delay edit (UM_FOCUS_MOVE).
    void FocusNext(UINT nFromID);
    void FocusPrevious(UINT nFromID);

    // Members the page does not call.
    void SetMuteBitmaps(UINT nNormal, UINT nHover, UINT nDown);
    void ShowControls(BOOL bShow);
    // 1 ms, 2 cm, 3 inch; another unit changes nothing.
    void SetDelayUnit(int nUnit);
    int GetBackHeight() const { return m_nBackHeight; }
    int GetBackWidth() const { return m_nBackWidth; }
    void SetLinkGroupNo(int nGroupNo);
    // Another output shares this output's link group.
    BOOL HasLinkedOutput() const;
    // All eight outputs are in one link group.
    BOOL IsEveryKeyFull() const;
    // Some output outside this output's link group is in a group of its own.
    BOOL IsLinkOverlapping() const;

    // Read and written by the page directly.
    COutputDlg* m_pPage;
    CBitButton m_btnUnit;
    CFontStatic m_lblInput[STRIP_INPUTS];
    CBitButton m_btnChannel;
    CBitButton m_btnMute;
    CBitmap m_bmpBackground;
    CBitmap m_bmpPanelZh;
    CBitmap m_bmpPanel;
    BOOL m_bSelectedFlag = FALSE;
    int m_nLinkGroupNo = 0;
    // Key of the strip's link group as the page and the view keep it.
    int m_nLinkKey = 0;
    BOOL m_bOn = TRUE;
    BOOL m_bPhase = FALSE;
    int m_nBackHeight = 0;
    int m_nBackWidth = 0;
    int m_nOutput = 0;
    CMenu m_menuLink;
    CBitButton m_btnLink;
    CBitButton m_btnMix[STRIP_INPUTS];
    BOOL m_bMix[STRIP_INPUTS] = {};
    CNumEdit m_editLevel;
    CNumSpin m_spinLevel;
    CBitmapSlider m_sliderLevel;
    int m_nLevel = 0;
    CNumEdit m_editDelay;
    CNumSpin m_spinDelay;
    CBitButton m_btnPhase;
    UINT m_groupBitmapZh[12] = {};
    UINT m_groupBitmapEn[12] = {};
    UINT m_groupBitmapDe[12] = {};
    BOOL m_bDoubleClick = FALSE;
    // Last link-button click: 1 single, 2 double.
    int m_nClickKind = 0;
    // 0 English, 1 Chinese, 2 German.
    int m_nLanguage = 0;
    BOOL m_bShown = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A strip is a panel of the page: Enter and Esc close nothing.
    void OnOK() override {}
    void OnCancel() override {}

    void Post(UINT message, LPARAM lParam);
    void MarkEdited();
    void ShowMuteLook();
    void ShowPhaseLook(int nLanguage);
    // The strip of another output on the same page, or null.
    COutRoute_Dlg* StripOf(int nOutput) const;

    afx_msg void OnMute();
    afx_msg void OnPhase();
    afx_msg void OnChannelButton();
    afx_msg void OnMixToggle(UINT nID);
    afx_msg void OnLevelEdit();
    afx_msg void OnDelayEdit();
    afx_msg void OnUnitButton();
    afx_msg void OnSpeakerType(UINT nID);
    afx_msg LRESULT OnLevelSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLevelSliderMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFocusMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFocusEnter(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();

    // The link-group button and menu (OutRouteLink.cpp).
    afx_msg LRESULT OnLinkButton(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNewLinkGroup();
    afx_msg void OnJoinLinkGroup();
    afx_msg void OnLeaveLinkGroup();
    afx_msg void OnDissolveLinkGroup();
    // The badge of group index g (0..9) in the language of g_nLanguage.
    UINT BadgeOf(int nGroup) const;
    // This output leaves its group; bRemember keeps the way back open for
    // a single click. Keys that are no group number touch no table.
    void LeaveGroup(BOOL bRemember);
    // Out of the group without a way back, button unchecked (right click
    // and the link menu).
    void LeaveForGood();
    // Unchecks this strip's channel button, or when this output is the
    // selected one every other strip's.
    void UncheckChannelsOnLeave();
    // A new group with the lowest free number; bSelect selects this output.
    void StartGroup(BOOL bSelect);
    // Joins the group of output nFrom, copying its settings here; FALSE
    // when nFrom has no group number.
    BOOL JoinGroupOf(int nFrom);
    // Joins the selected output's group when its link button is checked,
    // else the group open for joining; FALSE when neither has a group.
    BOOL JoinSelectedOrOpenGroup();
    // Back into the group left with a single click; FALSE when no member
    // of it is left to copy from.
    BOOL Rejoin();
    // Byte 287 and the pending mark of the limiter-and-link group.
    void StoreLinkKey();

    DECLARE_MESSAGE_MAP()
};
