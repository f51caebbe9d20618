/*
 * Builds and runs one output's control strip: DoDataExchange binds the controls, OnInitDialog sets
 * ranges, faces, badges and the link menu, and the click handlers report each change to the page
 * through Post, which puts the output index in wParam (the unit button calls the page directly).
 * The page drives the strip back through setters that change state and looks. Level changes from
 * edit, spin or slider also set the output's edited flag in g_linkGroups, which the link-button
 * code reads. StripOf finds sibling strips in the page's m_strip array for the Enter walk and the
 * link code, and OnPaint frames the strip of g_nSelectedOutput.
 */
#include "output/OutRoute_Dlg.h"

#include "controls/ControlClock.h"
#include "controls/ControlMessages.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "output/OutputDlg.h"
#include "pages/FocusWalk.h"
#include "pages/NumericField.h"
#include "pages/PanelSkins.h"
#include "pages/StripResources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COutRoute_Dlg, CDialog)

namespace {

// The strip timer runs on the shared control clock; SetBackground sets it and OnDestroy kills it.
constexpr UINT_PTR TIMER_STRIP = 5;
constexpr UINT STRIP_TIMER_MS = 50;
// Delay limit in samples, shared by the delay field and SetDelay's clamp.
constexpr int DELAY_MAX = 960;
// Id of the page's control that FocusPrevious reaches from the first strip's level edit.
constexpr UINT IDC_PAGE_LPF_FREQ = 1005;
constexpr COLORREF CLR_LABEL = RGB(105, 108, 105);
constexpr COLORREF CLR_LABEL_LIT = RGB(232, 232, 232);
constexpr int LABEL_FONT_SIZE = 13;
constexpr COLORREF CLR_SELECTED_FRAME = RGB(211, 156, 41);

// Inputs lit by each input source (0 optical, 1 Hi-Level, 2 Bluetooth, 3 AUX).
bool IsInputOfSource(int nInput, int nSource)
{
    // Example: source 3 lights inputs 6 and 7 (AUX1, AUX2 in the input table); unknown sources
    // light none.
    switch (nSource) {
    case 0: return nInput == 8 || nInput == 9;
    case 1: return nInput <= 5;
    case 2: return nInput == 10 || nInput == 11;
    case 3: return nInput == 6 || nInput == 7;
    default: return false;
    }
}

} // namespace

// Linear search of the twelve table entries; the ids found are those of the two command ranges
// routed to OnMixToggle.
int StripInputOfButton(UINT nID)
{
    for (int i = 0; i < STRIP_INPUTS; ++i)
        if (STRIP_INPUT_TABLE[i].nMixButton == nID)
            return i;
    return -1;
}

BEGIN_MESSAGE_MAP(COutRoute_Dlg, CDialog)
    ON_BN_CLICKED(IDC_STRIP_MUTE, OnMute)
    ON_BN_CLICKED(IDC_STRIP_PHASE, OnPhase)
    ON_BN_CLICKED(IDC_STRIP_CHANNEL, OnChannelButton)
    ON_COMMAND_RANGE(2819, 2824, OnMixToggle)
    ON_COMMAND_RANGE(2830, 2835, OnMixToggle)
    ON_COMMAND(IDC_STRIP_LEVEL_EDIT, OnLevelEdit)
    ON_COMMAND(IDC_STRIP_LEVEL_SPIN, OnLevelEdit)
    ON_COMMAND(IDC_STRIP_DELAY_EDIT, OnDelayEdit)
    ON_COMMAND(IDC_STRIP_DELAY_SPIN, OnDelayEdit)
    ON_BN_CLICKED(IDC_STRIP_UNIT, OnUnitButton)
    ON_COMMAND_RANGE(ID_SPEAKER_TYPE_FIRST, ID_SPEAKER_TYPE_FIRST + SPEAKER_TYPE_COUNT - 1, OnSpeakerType)
    ON_COMMAND(ID_LINK_NEW_GROUP, OnNewLinkGroup)
    ON_COMMAND(ID_LINK_JOIN_GROUP, OnJoinLinkGroup)
    ON_COMMAND(ID_LINK_LEAVE_GROUP, OnLeaveLinkGroup)
    ON_COMMAND(ID_LINK_DISSOLVE_GROUP, OnDissolveLinkGroup)
    ON_MESSAGE(UM_SLIDER_MOVING, OnLevelSliderMoving)
    ON_MESSAGE(UM_SLIDER_MOVED, OnLevelSliderMoved)
    ON_MESSAGE(UM_CLICK_KIND, OnLinkButton)
    ON_MESSAGE(UM_FOCUS_MOVE, OnFocusMove)
    ON_MESSAGE(UM_FOCUS_ENTER, OnFocusEnter)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COutRoute_Dlg::COutRoute_Dlg(COutputDlg* pPage) : CDialog(IDD_OUT_ROUTE, nullptr), m_pPage(pPage) {}

COutRoute_Dlg::~COutRoute_Dlg() = default;

BOOL COutRoute_Dlg::Create(CWnd* pParentWnd)
{
    return CDialog::Create(IDD_OUT_ROUTE, pParentWnd);
}

void COutRoute_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STRIP_UNIT, m_btnUnit);
    for (int i = 0; i < STRIP_INPUTS; ++i) {
        DDX_Control(pDX, static_cast<int>(STRIP_INPUT_TABLE[i].nLabel), m_lblInput[i]);
        DDX_Control(pDX, static_cast<int>(STRIP_INPUT_TABLE[i].nMixButton), m_btnMix[i]);
    }
    DDX_Control(pDX, IDC_STRIP_CHANNEL, m_btnChannel);
    DDX_Control(pDX, IDC_STRIP_MUTE, m_btnMute);
    DDX_Control(pDX, IDC_STRIP_LINK, m_btnLink);
    DDX_Control(pDX, IDC_STRIP_LEVEL_EDIT, m_editLevel);
    DDX_Control(pDX, IDC_STRIP_LEVEL_SPIN, m_spinLevel);
    DDX_Control(pDX, IDC_STRIP_LEVEL_SLIDER, m_sliderLevel);
    DDX_Control(pDX, IDC_STRIP_DELAY_EDIT, m_editDelay);
    DDX_Control(pDX, IDC_STRIP_DELAY_SPIN, m_spinDelay);
    DDX_Control(pDX, IDC_STRIP_PHASE, m_btnPhase);
}

BOOL COutRoute_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bSelectedFlag = FALSE;
    m_nLinkGroupNo = 0;
    m_bmpPanelZh.DeleteObject();
    m_bmpPanelZh.LoadBitmap(IDB_STRIP_BACK_ZH);
    m_bmpPanel.DeleteObject();
    m_bmpPanel.LoadBitmap(IDB_STRIP_BACK_ZH);

    // Both spins step one level step or one sample per click whatever unit
    // the edit shows: neither type is the delay stepping rule.
    BindNumericField(CHANNEL_LEVEL_FIELD, m_editLevel, m_spinLevel);
    // The slider's own focus leaves the edit as it is.
    m_editLevel.SetBuddySlider(&m_sliderLevel);
    // The slider spans the same 0..nMax as the level field, so slider, spin and SetLevel's clamp
    // agree.
    m_sliderLevel.SetRange(0, CHANNEL_LEVEL_FIELD.nMax, FALSE);
    m_sliderLevel.SetMargin(-1, 6, 8, 2);

    // The delay edit starts in centimetres over 0..DELAY_MAX; SetDelayUnit changes its type later.
    BindNumericField({NUM_TYPE_DELAY_CM, 0.0, 0.0, "", 0, DELAY_MAX, 5}, m_editDelay, m_spinDelay);
    m_spinDelay.SetPos(0);

    ShowMuteLook();
    m_btnUnit.SetBitmaps(IDB_STRIP_UNIT_CM, IDB_STRIP_UNIT_CM_HOVER, IDB_STRIP_UNIT_CM_HOVER, IDB_STRIP_UNIT_MS,
                         IDB_STRIP_UNIT_MS_HOVER, IDB_STRIP_UNIT_MS_HOVER);
    for (int i = 0; i < STRIP_INPUTS; ++i)
        m_btnMix[i].SetBitmaps(IDB_STRIP_MIX_OFF, IDB_STRIP_MIX_ON, IDB_STRIP_MIX_ON);

    // The badge tables are copied per strip; BadgeOf reads them at indexes 0..11.
    std::copy(std::begin(LINK_BADGES_ZH), std::end(LINK_BADGES_ZH), m_groupBitmapZh);
    std::copy(std::begin(LINK_BADGES_EN), std::end(LINK_BADGES_EN), m_groupBitmapEn);
    std::copy(std::begin(LINK_BADGES_DE), std::end(LINK_BADGES_DE), m_groupBitmapDe);
    m_nClickKind = 0;

    m_menuLink.DestroyMenu();
    m_menuLink.LoadMenu(IDR_LINK_MENU);

    HighlightInputLabels(g_inputSetup[INPUT_SETUP_SOURCE]);
    return TRUE;
}

// Posting, not sending: the page handles the action after the strip's handler returns. With no
// page window the action is dropped.
void COutRoute_Dlg::Post(UINT message, LPARAM lParam)
{
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->PostMessage(message, static_cast<WPARAM>(m_nOutput), lParam);
}

// The flag stops a later single click on the link button from rejoining a group left earlier;
// LeaveGroup clears it.
void COutRoute_Dlg::MarkEdited()
{
    if (m_nOutput >= 0 && m_nOutput < NUM_OUTPUTS)
        g_linkGroups.m_bOutputEdited[m_nOutput] = 1;
}

// Strips are found by output index in the page's m_strip array; one whose window does not exist
// yet counts as absent.
COutRoute_Dlg* COutRoute_Dlg::StripOf(int nOutput) const
{
    if (!m_pPage || nOutput < 0 || nOutput >= NUM_OUTPUTS)
        return nullptr;
    COutRoute_Dlg& strip = m_pPage->m_strip[nOutput];
    return strip.m_hWnd ? &strip : nullptr;
}

void COutRoute_Dlg::SetSelected(BOOL bSelected)
{
    m_btnChannel.SetCheck(bSelected);
}

void COutRoute_Dlg::SetMix(int nInput, BOOL bMixed)
{
    if (nInput < 0 || nInput >= STRIP_INPUTS)
        return;
    // m_bMix holds the state OnMixToggle flips; the two bitmap sets make the button show that
    // state.
    m_bMix[nInput] = bMixed;
    if (bMixed)
        m_btnMix[nInput].SetBitmaps(IDB_STRIP_MIX_ON, IDB_STRIP_MIX_ON, IDB_STRIP_MIX_OFF, IDB_STRIP_MIX_OFF,
                                    IDB_STRIP_MIX_OFF, IDB_STRIP_MIX_OFF);
    else
        m_btnMix[nInput].SetBitmaps(IDB_STRIP_MIX_OFF, IDB_STRIP_MIX_OFF, IDB_STRIP_MIX_ON, IDB_STRIP_MIX_ON,
                                    IDB_STRIP_MIX_OFF, IDB_STRIP_MIX_ON);
}

void COutRoute_Dlg::SetLevel(int nLevel)
{
    nLevel = std::clamp(nLevel, 0, CHANNEL_LEVEL_FIELD.nMax);
    m_sliderLevel.SetValue(nLevel);
    m_spinLevel.SetPos(nLevel);
}

void COutRoute_Dlg::SetDelay(int nDelay)
{
    m_spinDelay.SetPos(std::clamp(nDelay, 0, DELAY_MAX));
}

void COutRoute_Dlg::ShowMuteLook()
{
    if (m_bOn)
        m_btnMute.SetBitmaps(IDB_STRIP_MUTE_ON, IDB_STRIP_MUTE_ON_HOVER, IDB_STRIP_MUTE_OFF);
    else
        m_btnMute.SetBitmaps(IDB_STRIP_MUTE_OFF, IDB_STRIP_MUTE_OFF_HOVER, IDB_STRIP_MUTE_ON);
}

void COutRoute_Dlg::ShowPhaseLook(int nLanguage)
{
    // Languages 0 and 2 share the English faces; 1 and any other value use the Chinese ones.
    const PhaseFaces& f = nLanguage == 0 || nLanguage == 2 ? STRIP_PHASE_FACES_EN : STRIP_PHASE_FACES_ZH;
    if (m_bPhase)
        m_btnPhase.SetBitmaps(f.nInverted, f.nInvertedHover, f.nNormal);
    else
        m_btnPhase.SetBitmaps(f.nNormal, f.nNormalHover, f.nInverted);
}

void COutRoute_Dlg::SetMute(BOOL bOn)
{
    m_bOn = bOn;
    ShowMuteLook();
}

void COutRoute_Dlg::SetPhase(BOOL bInverted)
{
    m_bPhase = bInverted;
    // Setters pick faces by the strip's own m_nLanguage, while OnPhase uses the global
    // g_nLanguage.
    ShowPhaseLook(m_nLanguage);
}

void COutRoute_Dlg::SetPhaseAndNotify(BOOL bInverted)
{
    SetPhase(bInverted);
    Post(UM_OUT_PHASE, bInverted);
}

void COutRoute_Dlg::SetLanguage(int nLanguage)
{
    m_nLanguage = nLanguage;
    ShowPhaseLook(nLanguage);
}

void COutRoute_Dlg::SetInputNames()
{
    for (int i = 0; i < STRIP_INPUTS; ++i)
        m_lblInput[i].SetText(m_nLanguage == 1 ? STRIP_INPUT_TABLE[i].lpszChinese : STRIP_INPUT_TABLE[i].lpszEnglish);
    Invalidate();
}

void COutRoute_Dlg::HighlightInputLabels(int nSource)
{
    // Every label is first reset to the dim colour and font size, so a source change leaves no
    // earlier input lit.
    for (CFontStatic& label : m_lblInput) {
        label.SetTextColor(CLR_LABEL);
        label.SetFontSize(LABEL_FONT_SIZE);
    }
    for (int i = 0; i < STRIP_INPUTS; ++i)
        if (IsInputOfSource(i, nSource))
            m_lblInput[i].SetTextColor(CLR_LABEL_LIT);
    Invalidate();
}

void COutRoute_Dlg::SetBackground(UINT nID, UINT, UINT, UINT)
{
    m_bmpBackground.DeleteObject();
    m_bmpBackground.LoadBitmap(nID);
    BITMAP bm{};
    if (m_bmpBackground.m_hObject && m_bmpBackground.GetBitmap(&bm)) {
        m_nBackHeight = bm.bmHeight;
        m_nBackWidth = bm.bmWidth;
    }
    GetControlClock().SetTimer(this, TIMER_STRIP, STRIP_TIMER_MS);
    Invalidate();
}

void COutRoute_Dlg::SetChannelBitmaps(UINT nNormal, UINT nHover, UINT nDown)
{
    m_btnChannel.SetBitmaps(nNormal, nHover, nDown, nDown, nDown, nDown);
}

void COutRoute_Dlg::SetLevelSliderChannel(UINT nChannelID, UINT nActiveID, BOOL bTransparent,
                                          COLORREF clrTransparent, int x, int y)
{
    m_sliderLevel.SetBitmapChannel(nChannelID, nActiveID, bTransparent, clrTransparent, x, y);
}

void COutRoute_Dlg::SetLevelSliderThumb(UINT nThumbID, UINT nActiveID, BOOL bTransparent, COLORREF clrTransparent,
                                        int x, int y)
{
    m_sliderLevel.SetBitmapThumb(nThumbID, nActiveID, bTransparent, clrTransparent, x, y);
}

void COutRoute_Dlg::SetMuteBitmaps(UINT nNormal, UINT nHover, UINT nDown)
{
    m_btnMute.SetBitmaps(nNormal, nHover, nDown, nDown);
}

void COutRoute_Dlg::ShowControls(BOOL bShow)
{
    const int nCmdShow = bShow ? SW_SHOW : SW_HIDE;
    m_btnChannel.ShowWindow(nCmdShow);
    m_btnMute.ShowWindow(nCmdShow);
    for (CBitButton& button : m_btnMix)
        button.ShowWindow(nCmdShow);
    m_btnPhase.ShowWindow(nCmdShow);
    m_btnLink.ShowWindow(nCmdShow);
    m_editLevel.ShowWindow(nCmdShow);
    m_editDelay.ShowWindow(nCmdShow);
    m_sliderLevel.ShowWindow(nCmdShow);
    m_bShown = bShow;
    Invalidate();
}

void COutRoute_Dlg::SetDelayUnit(int nUnit)
{
    // Indexed by unit - 1: unit 2 gives centimetres.
    static const int s_types[3] = {NUM_TYPE_DELAY_MS, NUM_TYPE_DELAY_CM, NUM_TYPE_DELAY_INCH};
    if (nUnit < 1 || nUnit > 3)
        return;
    m_editDelay.SetType(s_types[nUnit - 1], "");
    m_editDelay.Redisplay();
}

void COutRoute_Dlg::SetLinkGroupNo(int nGroupNo)
{
    m_nLinkGroupNo = nGroupNo;
    m_bSelectedFlag = nGroupNo;
}

BOOL COutRoute_Dlg::HasLinkedOutput() const
{
    return IsOutputLinked(m_nOutput);
}

BOOL COutRoute_Dlg::IsEveryKeyFull() const
{
    // All keys must equal output 0's key, which must be nonzero; e.g. keys all 3 give TRUE, one
    // output at 0 gives FALSE.
    const int nKey = g_outputLinkKey[0];
    return nKey != 0 &&
           std::all_of(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), [nKey](int k) { return k == nKey; });
}

BOOL COutRoute_Dlg::IsLinkOverlapping() const
{
    if (m_nOutput < 0 || m_nOutput >= NUM_OUTPUTS)
        return FALSE;
    const int nKey = g_outputLinkKey[m_nOutput];
    // Skips this output and, when it has a key, the outputs sharing it; any other linked output
    // counts. With key 0 only this output is skipped.
    for (int j = 0; j < NUM_OUTPUTS; ++j) {
        const bool bSameGroup = j == m_nOutput || (nKey != 0 && g_outputLinkKey[j] == nKey);
        if (!bSameGroup && IsOutputLinked(j))
            return TRUE;
    }
    return FALSE;
}

void COutRoute_Dlg::OnMute()
{
    // m_bOn TRUE means sounding, so the posted lParam is 1 for on and 0 for muted.
    m_bOn = !m_bOn;
    ShowMuteLook();
    Post(UM_OUT_MUTE, m_bOn);
}

void COutRoute_Dlg::OnPhase()
{
    m_bPhase = !m_bPhase;
    ShowPhaseLook(g_nLanguage);
    Post(UM_OUT_PHASE, m_bPhase);
}

void COutRoute_Dlg::OnChannelButton()
{
    // lParam 0 tells the page the channel button was clicked rather than a speaker type chosen.
    Post(UM_OUT_SELECT, 0);
}

void COutRoute_Dlg::OnMixToggle(UINT nID)
{
    const int i = StripInputOfButton(nID);
    if (i < 0)
        return;
    SetMix(i, !m_bMix[i]);
    // The message follows the table order: i 8 (Opt-L, button 2832) posts UM_OUT_MIX_HI1 + 8,
    // which is UM_OUT_MIX_OPTL.
    Post(UM_OUT_MIX_HI1 + static_cast<UINT>(i), m_bMix[i]);
}

void COutRoute_Dlg::OnLevelEdit()
{
    // The value comes from the spin, bound to the edit, and the slider follows it.
    m_nLevel = m_spinLevel.GetPos();
    m_sliderLevel.SetValue(m_nLevel);
    Post(UM_OUT_LEVEL, m_nLevel);
    MarkEdited();
}

void COutRoute_Dlg::OnDelayEdit()
{
    Post(UM_OUT_DELAY, m_spinDelay.GetPos());
}

void COutRoute_Dlg::OnUnitButton()
{
    if (m_pPage)
        m_pPage->ToggleStripDelayUnit();
}

void COutRoute_Dlg::OnSpeakerType(UINT nID)
{
    // The speaker type is the offset from ID_SPEAKER_TYPE_FIRST; picking the current one posts
    // nothing.
    const int nType = static_cast<int>(nID - ID_SPEAKER_TYPE_FIRST);
    if (nType != GetOutputSpeakerType(m_nOutput))
        Post(UM_OUT_SELECT, nType);
}

LRESULT COutRoute_Dlg::OnLevelSliderMoving(WPARAM wParam, LPARAM)
{
    // Only the level slider updates and posts; the edited flag is set for any sender.
    if (wParam == IDC_STRIP_LEVEL_SLIDER) {
        m_nLevel = m_sliderLevel.GetValue();
        m_spinLevel.SetPos(m_nLevel);
        Post(UM_OUT_LEVEL, m_nLevel);
    }
    MarkEdited();
    return 1;
}

LRESULT COutRoute_Dlg::OnLevelSliderMoved(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_STRIP_LEVEL_SLIDER) {
        m_nLevel = m_sliderLevel.GetValue();
        m_spinLevel.SetPos(m_nLevel);
        Post(UM_OUT_LEVEL, m_nLevel);
        // After a release the focus goes to the level edit, so the keyboard walk and Enter
        // continue from there.
        m_editLevel.SetFocus();
    }
    MarkEdited();
    return 1;
}

BOOL COutRoute_Dlg::PreTranslateMessage(MSG* pMsg)
{
    // An arrow key the walk takes returns at once, so CDialog's own handling never sees it.
    if (pMsg->message == WM_KEYDOWN && TakeWalkStep(*this, StepOfKey(ARROW_WALK_KEYS, pMsg->wParam)))
        return FALSE;
    // A click anywhere first takes the focus, so a pending entry commits.
    if (pMsg->message == WM_LBUTTONDOWN)
        SetFocus();
    // GetKeyState is negative while Ctrl is held; copy and paste are posted to the strip itself
    // and the key still goes on to the dialog.
    if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0) {
        if (pMsg->wParam == 'C')
            PostMessage(UM_STRIP_COPY, 0, 0);
        else if (pMsg->wParam == 'V')
            PostMessage(UM_STRIP_PASTE, 0, 0);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT COutRoute_Dlg::OnFocusMove(WPARAM wParam, LPARAM lParam)
{
    WalkFocus(*this, wParam, lParam);
    return 0;
}

LRESULT COutRoute_Dlg::OnFocusEnter(WPARAM wParam, LPARAM)
{
    FocusNext(static_cast<UINT>(wParam));
    return 0;
}

void COutRoute_Dlg::FocusNext(UINT nFromID)
{
    // Enter walk: level edits go strip by strip and the last one wraps to the first strip's delay
    // edit; delay edits go on likewise and the last leaves for the page's distance panel.
    const bool bLast = m_nOutput == NUM_OUTPUTS - 1;
    if (nFromID == IDC_STRIP_LEVEL_EDIT) {
        COutRoute_Dlg* pTarget = StripOf(bLast ? 0 : m_nOutput + 1);
        if (pTarget)
            (bLast ? pTarget->m_editDelay : pTarget->m_editLevel).SetFocus();
    } else if (nFromID == IDC_STRIP_DELAY_EDIT) {
        if (bLast) {
            if (m_pPage)
                m_pPage->WalkToDistancePanel();
        } else if (COutRoute_Dlg* pTarget = StripOf(m_nOutput + 1)) {
            pTarget->m_editDelay.SetFocus();
        }
    }
}

void COutRoute_Dlg::FocusPrevious(UINT nFromID)
{
    // Mirror of FocusNext: the first level edit goes to the page control IDC_PAGE_LPF_FREQ and the
    // first delay edit to the last strip's level edit.
    const bool bFirst = m_nOutput == 0;
    if (nFromID == IDC_STRIP_LEVEL_EDIT) {
        if (!bFirst) {
            if (COutRoute_Dlg* pTarget = StripOf(m_nOutput - 1))
                pTarget->m_editLevel.SetFocus();
        } else if (CWnd* pLowPass = m_pPage ? m_pPage->GetDlgItem(IDC_PAGE_LPF_FREQ) : nullptr) {
            pLowPass->SetFocus();
        }
    } else if (nFromID == IDC_STRIP_DELAY_EDIT) {
        COutRoute_Dlg* pTarget = StripOf(bFirst ? NUM_OUTPUTS - 1 : m_nOutput - 1);
        if (pTarget)
            (bFirst ? pTarget->m_editLevel : pTarget->m_editDelay).SetFocus();
    }
}

void COutRoute_Dlg::OnPaint()
{
    CPaintDC dc(this);
    // With the controls hidden the plain background is drawn; shown, the panel of the strip's
    // language.
    CBitmap& bmp = !m_bShown ? m_bmpBackground : (m_nLanguage == 1 ? m_bmpPanelZh : m_bmpPanel);
    PaintPanelBackground(*this, dc, bmp);
    BITMAP bm{};
    if (!bmp.m_hObject || !bmp.GetBitmap(&bm))
        return;

    // The background leaves one column and row for the selection frame.
    CRect rcClient;
    GetClientRect(&rcClient);
    // Everything right of and below the bitmap gets the gutter colour.
    dc.FillSolidRect(bm.bmWidth, 0, rcClient.Width() - bm.bmWidth, rcClient.Height(), CLR_STRIP_GUTTER);
    dc.FillSolidRect(0, bm.bmHeight, rcClient.Width(), rcClient.Height() - bm.bmHeight, CLR_STRIP_GUTTER);
    if (m_nOutput == g_nSelectedOutput) {
        CPen pen(PS_SOLID, 1, CLR_SELECTED_FRAME);
        CPen* pOldPen = dc.SelectObject(&pen);
        CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
        // Rectangle leaves out its right and bottom edge, so with the +1 the frame covers columns
        // 0..bmWidth and rows 0..bmHeight, its right and bottom lines landing in the gutter.
        dc.Rectangle(0, 0, bm.bmWidth + 1, bm.bmHeight + 1);
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
    }
}

BOOL COutRoute_Dlg::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area, so erasing is skipped.
    return TRUE;
}

void COutRoute_Dlg::OnDestroy()
{
    // The timer is killed while the window still exists, before CDialog's teardown.
    GetControlClock().KillTimer(this, TIMER_STRIP);
    CDialog::OnDestroy();
}
