// The output page's structure: construction, the binding of its controls,
// its message map and dispatch by id arithmetic, painting and the keyboard
// pre-filter.

#include "output/OutputDlg.h"

#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "output/MasterMessages.h"
#include "output/OutputPageLayout.h"
#include "output/OutputPageSkinIds.h"
#include "pages/FocusWalk.h"

#include <algorithm>

// Runtime class info for the page; in the map below, each ranged entry sends a run of consecutive
// ids to one handler, which gets the band or button index back by subtracting the run's first id.
IMPLEMENT_DYNAMIC(COutputDlg, CDialog)

BEGIN_MESSAGE_MAP(COutputDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_EQ_BAND_ROW(IDC_BAND_FREQ_EDIT, IDC_BAND_FREQ_SPIN, OnBandFrequency)
    ON_EQ_BAND_ROW(IDC_BAND_Q_EDIT, IDC_BAND_Q_SPIN, OnBandQ)
    ON_EQ_BAND_ROW(IDC_BAND_GAIN_EDIT, IDC_BAND_GAIN_SPIN, OnBandGain)
    ON_COMMAND_RANGE(IDC_BAND_BYPASS, IDC_BAND_BYPASS + PAGE_BANDS - 1, OnBandBypass)
    ON_COMMAND(IDC_ALL_BYPASS, OnAllBypassButton)
    ON_COMMAND(IDC_HPF_EDIT, OnHpfFrequency)
    ON_COMMAND(IDC_HPF_SPIN, OnHpfFrequency)
    ON_COMMAND(IDC_LPF_EDIT, OnLpfFrequency)
    ON_COMMAND(IDC_LPF_SPIN, OnLpfFrequency)
    // The buttons report choices by UM_DROPLIST_SELCHANGE; code 1 never comes.
    ON_CONTROL(1, IDC_HPF_TYPE, ApplyHpfType)
    ON_CONTROL(1, IDC_HPF_SLOPE, ApplyHpfSlope)
    ON_CONTROL(1, IDC_LPF_TYPE, ApplyLpfType)
    ON_CONTROL(1, IDC_LPF_SLOPE, ApplyLpfSlope)
    ON_MESSAGE(UM_DROPLIST_SELCHANGE, OnDropListSelChange)
    ON_COMMAND(IDC_EQ_MODE, OnEqModeButton)
    ON_COMMAND(IDC_RESET_EQ, OnResetEqButton)
    ON_MESSAGE(UM_OUT_SELECT, OnOutSelect)
    ON_MESSAGE(UM_EQ_BAND_DRAGGED, OnBandDragged)
    ON_MESSAGE(UM_EQ_GRAPH_KILLFOCUS, OnGraphKillFocus)
    ON_MESSAGE(UM_BAND_FOCUS, OnBandFocus)
    ON_MESSAGE(UM_SLIDER_MOVING, OnSliderMoving)
    ON_MESSAGE(UM_SLIDER_MOVED, OnSliderMoved)
    ON_MESSAGE(UM_CTRL_MOUSEMOVE, OnCtrlMouseMove)
    ON_MESSAGE(UM_MASTER_LEVEL_CHANGED, OnMasterLevelChanged)
    ON_MESSAGE(UM_DELAY_UNIT_SELECTED, OnDelayUnitSelected)
    ON_COMMAND_RANGE(IDC_POSITION_FIRST, IDC_POSITION_FIRST + POSITION_BUTTONS - 1, OnPositionButton)
    ON_COMMAND_RANGE(IDC_PAIR_LINK_FIRST, IDC_PAIR_LINK_FIRST + PAIR_BUTTONS - 1, OnPairLinkButton)
    ON_MESSAGE(UM_OUT_MUTE, OnOutMute)
    ON_MESSAGE(UM_OUT_LEVEL, OnOutLevel)
    ON_MESSAGE(UM_OUT_PHASE, OnOutPhase)
    ON_MESSAGE(UM_OUT_DELAY, OnOutDelay)
    ON_MESSAGE(UM_OUT_MIX_HI1, OnOutMix<0>)
    ON_MESSAGE(UM_OUT_MIX_HI2, OnOutMix<1>)
    ON_MESSAGE(UM_OUT_MIX_HI3, OnOutMix<2>)
    ON_MESSAGE(UM_OUT_MIX_HI4, OnOutMix<3>)
    ON_MESSAGE(UM_OUT_MIX_HI5, OnOutMix<4>)
    ON_MESSAGE(UM_OUT_MIX_HI6, OnOutMix<5>)
    ON_MESSAGE(UM_OUT_MIX_AUX1, OnOutMix<6>)
    ON_MESSAGE(UM_OUT_MIX_AUX2, OnOutMix<7>)
    ON_MESSAGE(UM_OUT_MIX_OPTL, OnOutMix<8>)
    ON_MESSAGE(UM_OUT_MIX_OPTR, OnOutMix<9>)
    ON_MESSAGE(UM_OUT_MIX_BTL, OnOutMix<10>)
    ON_MESSAGE(UM_OUT_MIX_BTR, OnOutMix<11>)
    ON_MESSAGE(UM_STRIP_PASTE, OnStripPaste)
    ON_MESSAGE(UM_LINK_GROUP_EDITED, OnLinkGroupChanged)
    ON_MESSAGE(UM_FOCUS_MOVE, OnFocusMove)
    ON_MESSAGE(UM_FOCUS_ENTER, OnFocusEnter)
    ON_MESSAGE(UM_SPIN_DELTA, OnSpinDelta)
    ON_COMMAND_RANGE(IDC_DELAY_MS_EDIT, IDC_DELAY_INCH_SPIN, OnDelayEdit)
    ON_COMMAND(IDC_PHASE, OnPhaseButton)
    ON_COMMAND(IDC_LEVEL_EDIT, OnLevelEdit)
    ON_COMMAND(IDC_LEVEL_SPIN, OnLevelEdit)
    ON_COMMAND(IDC_PAGE_SWITCH, OnThirdPageButton)
END_MESSAGE_MAP()

COutputDlg::COutputDlg() : CDialog(IDD_OUTPUT_PAGE) {}

COutputDlg::~COutputDlg() = default;

// Creates the page modeless from the same template the constructor names, as a child of the tab's
// window.
BOOL COutputDlg::Create(CWnd* pParentWnd)
{
    return CDialog::Create(IDD_OUTPUT_PAGE, pParentWnd);
}

// The graph gets its notify window before its data, so the band-drag and focus messages it sends
// reach this page. It starts on output 0 in output display. Until this runs, m_pData is null and
// SelectedOutput returns null.
void COutputDlg::AttachData(CKTV_Data* pData)
{
    m_pData = pData;
    m_graph.SetNotifyWnd(this);
    m_graph.AttachData(pData, GRAPH_KIND_OUTPUT);
    m_graph.ShowOutput(0);
    m_graph.SetDisplayKind(GRAPH_KIND_OUTPUT);
    m_pGraph = &m_graph;
}

// Binds every control to its template item. The band columns' reference arrays in the header
// (m_spinFreq, m_editGain, ...) alias m_bands' arrays and are usable only after
// m_bands.DoDataExchange has bound them.
void COutputDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MARK, m_stMark);
    DDX_Control(pDX, IDC_PICTURE_A, m_stPictureA);
    DDX_Control(pDX, IDC_PICTURE_B, m_stPictureB);
    DDX_Control(pDX, IDC_GAIN_LEGEND, m_btnGainLegend);
    for (int k = 0; k < PAIR_BUTTONS; ++k)
        DDX_Control(pDX, static_cast<int>(PAIR_BUTTON_IDS[k]), m_btnPairLink[k]);
    for (int i = 0; i < POSITION_BUTTONS; ++i)
        DDX_Control(pDX, static_cast<int>(POSITION_BUTTON_IDS[i]), m_btnPosition[i]);
    DDX_Control(pDX, IDC_PAGE_SWITCH, m_btnPageSwitch);
    DDX_Control(pDX, IDC_INPUT_SOURCE_PICTURE, m_btnInputSource);
    DDX_Control(pDX, IDC_PHASE, m_btnPhase);
    // The three delay units' spins and edits are bound by offset from the ms ids. For example, u =
    // 2 binds IDC_DELAY_MS_SPIN + 2 and IDC_DELAY_MS_EDIT + 2, so the template must keep these ids
    // consecutive.
    for (int u = 0; u < 3; ++u) {
        DDX_Control(pDX, static_cast<int>(IDC_DELAY_MS_SPIN) + u, m_spinDelay[u]);
        DDX_Control(pDX, static_cast<int>(IDC_DELAY_MS_EDIT) + u, m_editDelay[u]);
    }
    DDX_Control(pDX, IDC_LEVEL_SPIN, m_spinLevel);
    DDX_Control(pDX, IDC_LEVEL_EDIT, m_editLevel);
    DDX_Control(pDX, IDC_LEVEL_SLIDER, m_sliderLevel);
    DDX_Control(pDX, IDC_GRAPH, m_graph);
    DDX_Control(pDX, IDC_RESET_EQ, m_btnResetEq);
    DDX_Control(pDX, IDC_EQ_MODE, m_btnEqMode);
    m_bands.DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALL_BYPASS, m_btnAllBypass);
    DDX_Control(pDX, IDC_LPF_TYPE, m_btnLpfType);
    DDX_Control(pDX, IDC_LPF_SLOPE, m_btnLpfSlope);
    DDX_Control(pDX, IDC_HPF_TYPE, m_btnHpfType);
    DDX_Control(pDX, IDC_HPF_SLOPE, m_btnHpfSlope);
    DDX_Control(pDX, IDC_HPF_SPIN, m_spinHpf);
    DDX_Control(pDX, IDC_HPF_EDIT, m_editHpf);
    DDX_Control(pDX, IDC_LPF_SPIN, m_spinLpf);
    DDX_Control(pDX, IDC_LPF_EDIT, m_editLpf);
}

// DeleteObject first releases any bitmap an earlier init loaded, because a CBitmap holds one
// handle and loading into an attached one does not succeed. The highlight pointers are reset to
// none and delays start in cm. A pending output map is applied only after InitControls has built
// the controls it checks. Returning TRUE leaves the default focus to the dialog.
BOOL COutputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bmpBackZh.DeleteObject();
    m_bmpBackZh.LoadBitmap(IDB_PAGE_BACK_ZH);
    m_bmpBackEn.DeleteObject();
    m_bmpBackEn.LoadBitmap(IDB_PAGE_BACK_EN);
    m_bmpBackDe.DeleteObject();
    m_bmpBackDe.LoadBitmap(IDB_PAGE_BACK_DE);
    m_pHiLabel = nullptr;
    m_pHiEdit = nullptr;
    m_pHiSlider = nullptr;
    m_bMsUnit = 0;
    InitControls();
    if (g_bOutputMapPending)
        SelectMappedChannel();
    return TRUE;
}

BOOL COutputDlg::ShowWindow(int nCmdShow)
{
    return CDialog::ShowWindow(nCmdShow);
}

// The background is chosen by g_nLanguage: 1 Chinese, 2 German, anything else English. With no
// loaded bitmap, nothing is painted.
void COutputDlg::OnPaint()
{
    CPaintDC dc(this);
    CBitmap& bmp = g_nLanguage == 1 ? m_bmpBackZh : g_nLanguage == 2 ? m_bmpBackDe : m_bmpBackEn;
    BITMAP info{};
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!bmp.GetSafeHandle() || !bmp.GetBitmap(&info))
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* pOld = memDC.SelectObject(&bmp);
    dc.BitBlt(0, 0, info.bmWidth, info.bmHeight, &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(pOld);
    // A tab larger than the picture shows the page's colour beyond it.
    if (rcClient.right > info.bmWidth)
        dc.FillSolidRect(info.bmWidth, 0, rcClient.right - info.bmWidth, rcClient.bottom, CLR_PAGE_EDGE);
    if (rcClient.bottom > info.bmHeight)
        dc.FillSolidRect(0, info.bmHeight, info.bmWidth, rcClient.bottom - info.bmHeight, CLR_PAGE_EDGE);
}

// Erasing is skipped because OnPaint covers the whole client area, which avoids a flash of the
// class brush before the bitmap.
BOOL COutputDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// An arrow key that TakeWalkStep turns into a focus step returns FALSE before CDialog's
// pre-translation. The dialog's own IsDialogMessage navigation therefore does not move the focus a
// second time, and the key is still dispatched.
BOOL COutputDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && TakeWalkStep(*this, StepOfKey(ARROW_WALK_KEYS, pMsg->wParam)))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

// Gives null while no data is attached, and caches the result in m_pCurOut for handlers that read
// the member.
CKTV_OutData* COutputDlg::SelectedOutput()
{
    m_pCurOut = m_pData ? m_pData->GetOutput(g_nSelectedOutput) : nullptr;
    return m_pCurOut;
}

// Out-of-range selections such as -1 mark nothing.
void COutputDlg::MarkSelectedEdited()
{
    if (g_nSelectedOutput >= 0 && g_nSelectedOutput < NUM_OUTPUTS)
        g_linkGroups.m_bOutputEdited[g_nSelectedOutput] = 1;
}

// Each edit and spin of a band row comes here through ON_EQ_BAND_ROW; m_bands turns the command id
// back into the band index.
void COutputDlg::OnBandFrequency(UINT nID)
{
    ApplyBandFrequency(m_bands.BandOfCommand(nID, EQ_ROW_FREQ));
}

void COutputDlg::OnBandQ(UINT nID)
{
    ApplyBandQ(m_bands.BandOfCommand(nID, EQ_ROW_Q));
}

void COutputDlg::OnBandGain(UINT nID)
{
    ApplyBandGain(m_bands.BandOfCommand(nID, EQ_ROW_GAIN));
}

void COutputDlg::OnBandBypass(UINT nID)
{
    ApplyBandBypass(static_cast<int>(nID - IDC_BAND_BYPASS));
}

void COutputDlg::OnAllBypassButton()
{
    OnAllBypass();
}

void COutputDlg::OnHpfFrequency()
{
    ApplyHpfFrequency();
}

void COutputDlg::OnLpfFrequency()
{
    ApplyLpfFrequency();
}

// wParam is the id of the list that changed. An unknown id returns before the band label highlight
// is cleared, while each crossover choice clears it with -1.
LRESULT COutputDlg::OnDropListSelChange(WPARAM wParam, LPARAM)
{
    switch (wParam) {
    case IDC_HPF_TYPE_LIST:
        ApplyHpfType();
        break;
    case IDC_HPF_SLOPE_LIST:
        ApplyHpfSlope();
        break;
    case IDC_LPF_TYPE_LIST:
        ApplyLpfType();
        break;
    case IDC_LPF_SLOPE_LIST:
        ApplyLpfSlope();
        break;
    default:
        return 0;
    }
    HighlightBandLabel(-1, FALSE);
    return 0;
}

// A negative x means a key press. Example: on a 100-pixel-wide switch, a click at x = 60 hits the
// graphic half and is ignored while the switch is already checked.
void COutputDlg::OnEqModeButton()
{
    // The switch shows both modes side by side: a click on the half that is
    // lit already changes nothing. A key press toggles.
    const CPoint pt = m_btnEqMode.GetClickPoint();
    if (pt.x >= 0) {
        CRect rc;
        m_btnEqMode.GetClientRect(&rc);
        const bool bGraphicHalf = pt.x >= rc.Width() / 2;
        if (bGraphicHalf == (m_btnEqMode.GetCheck() != FALSE))
            return;
    }
    SwitchEqMode();
}

void COutputDlg::OnResetEqButton()
{
    OnResetEq();
}

// wParam is the output; lParam is passed on as SelectOutput's second argument.
LRESULT COutputDlg::OnOutSelect(WPARAM wParam, LPARAM lParam)
{
    SelectOutput(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

// The graph reports the dragged band in wParam, and that band becomes the selected one.
LRESULT COutputDlg::OnBandDragged(WPARAM wParam, LPARAM)
{
    SelectBand(static_cast<int>(wParam));
    return 0;
}

// Handled only so the graph's focus-loss message is consumed; nothing changes.
LRESULT COutputDlg::OnGraphKillFocus(WPARAM, LPARAM)
{
    return 0;
}

// The controls' mouse-move reports are consumed here without any effect.
LRESULT COutputDlg::OnCtrlMouseMove(WPARAM, LPARAM)
{
    return 0;
}
