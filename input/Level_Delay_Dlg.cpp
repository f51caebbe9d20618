// The level-and-delay page: set-up, refresh, column placement, language and
// painting. The level handlers are in LevelDelayLevels.cpp, the speaker map
// in LevelDelayMap.cpp.

#include "input/Level_Delay_Dlg.h"

#include "input/ChildRect.h"
#include "input/InPutDlg.h"
#include "input/LevelDelayLayout.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerTypes.h"
#include "pages/NumericField.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CLevel_Delay_Dlg, CDialog)

namespace {

// LEVEL_MAX is the top of the input and output level ranges. Values read from the data are clamped
// to it.
constexpr int LEVEL_MAX = CHANNEL_LEVEL_FIELD.nMax;
// The master level: whole dB above -60, 0 shows its off text.
constexpr NumericField MASTER_FIELD{NUM_TYPE_DB_OFF_MIN, 1.0, 60.0, "", 0, 66, 6};

// Returns the ID of the k-th control in a block of consecutive IDs; k is taken to be non-negative.
UINT Id(UINT nFirst, int k)
{
    return nFirst + static_cast<UINT>(k);
}

}  // namespace

// The ranges cover 6 inputs, 8 outputs, 15 position fields, 24 position buttons and 12 group
// links. They must stay in step with the layout counts. An edit and its spin share one handler.
BEGIN_MESSAGE_MAP(CLevel_Delay_Dlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_COMMAND(IDC_LD_MASTER_EDIT, OnMasterLevel)
    ON_COMMAND(IDC_LD_MASTER_SPIN, OnMasterLevel)
    ON_COMMAND(IDC_LD_MASTER_ON, OnMasterOn)
    ON_COMMAND_RANGE(IDC_LD_INPUT_EDIT_FIRST, IDC_LD_INPUT_EDIT_FIRST + 5, OnInputGain)
    ON_COMMAND_RANGE(IDC_LD_INPUT_SPIN_FIRST, IDC_LD_INPUT_SPIN_FIRST + 5, OnInputGain)
    ON_COMMAND_RANGE(IDC_LD_OUTPUT_EDIT_FIRST, IDC_LD_OUTPUT_EDIT_FIRST + 7, OnOutputLevel)
    ON_COMMAND_RANGE(IDC_LD_OUTPUT_SPIN_FIRST, IDC_LD_OUTPUT_SPIN_FIRST + 7, OnOutputLevel)
    ON_COMMAND_RANGE(IDC_LD_ON_FIRST, IDC_LD_ON_FIRST + 7, OnOutputOn)
    ON_COMMAND_RANGE(IDC_LD_PHASE_FIRST, IDC_LD_PHASE_FIRST + 7, OnOutputPhase)
    ON_COMMAND_RANGE(IDC_LD_INPUT_SELECT_FIRST, IDC_LD_INPUT_SELECT_FIRST + 5, OnChannelButton)
    ON_COMMAND_RANGE(IDC_LD_UNIT_MS, IDC_LD_UNIT_INCH, OnUnitButton)
    ON_COMMAND_RANGE(IDC_LD_POSITION_EDIT_FIRST, IDC_LD_POSITION_EDIT_FIRST + 14, OnPositionDelay)
    ON_COMMAND_RANGE(IDC_LD_POSITION_SPIN_FIRST, IDC_LD_POSITION_SPIN_FIRST + 14, OnPositionDelay)
    ON_COMMAND_RANGE(IDC_LD_POSITION_BUTTON_FIRST, IDC_LD_POSITION_BUTTON_FIRST + 23, OnPositionButton)
    ON_COMMAND_RANGE(IDC_LD_GROUP_LINK_FIRST, IDC_LD_GROUP_LINK_FIRST + 11, OnGroupLinkButton)
    ON_MESSAGE(UM_SLIDER_MOVED, OnSliderMoved)
    ON_MESSAGE(UM_SLIDER_MOVING, OnSliderMoving)
    ON_MESSAGE(UM_SELECT_INPUT, OnSelectInput)
    ON_MESSAGE(UM_INPUT_CHANGED, OnInputChanged)
    ON_MESSAGE(UM_FOCUS_MOVE, OnEditKey)
    ON_MESSAGE(UM_SPIN_DELTA, OnSpinDelta)
    ON_MESSAGE(UM_CTRL_MOUSEMOVE, OnCtrlMouseMove)
END_MESSAGE_MAP()

CLevel_Delay_Dlg::CLevel_Delay_Dlg(CWnd* pParent) : CDialog(IDD_LEVEL_DELAY, pParent) {}

// The global is cleared only while it still points at this page.
CLevel_Delay_Dlg::~CLevel_Delay_Dlg()
{
    if (g_pChannelDlg == this)
        g_pChannelDlg = nullptr;
}

void CLevel_Delay_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int g = 0; g < LD_GROUP_LINKS; ++g)
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_GROUP_LINK_FIRST, g)), m_btnGroupLink[g]);
    for (int k = 0; k < LD_OUTPUTS; ++k) {
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_PLACEHOLDER_FIRST, k)), m_btnPlaceholder[k]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_TYPE_FIRST, k)), m_btnType[k]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_LAMP_FIRST, k)), m_lamp[k]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_ON_FIRST, k)), m_btnOn[k]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_PHASE_FIRST, k)), m_btnPhase[k]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_OUTPUT_EDIT_FIRST, k)), m_editOutput[k]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_OUTPUT_SPIN_FIRST, k)), m_spinOutput[k]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_OUTPUT_SLIDER_FIRST, k)), m_sliderOutput[k]);
    }
    DDX_Control(pDX, IDC_LD_LINKED_PICTURE, m_picLinked);
    DDX_Control(pDX, IDC_LD_MASTER_ON, m_btnMasterOn);
    for (int k = 0; k < LD_INPUTS; ++k) {
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_INPUT_SELECT_FIRST, k)), m_btnInputSelect[k]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_INPUT_EDIT_FIRST, k)), m_editInput[k]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_INPUT_SLIDER_FIRST, k)), m_sliderInput[k]);
    }
    // Binds LD_INPUTS + 1 spins, so m_spinInput needs that many elements.
    for (int k = 0; k <= LD_INPUTS; ++k)
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_INPUT_SPIN_FIRST, k)), m_spinInput[k]);
    for (int u = 0; u < 3; ++u)
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_UNIT_MS, u)), m_btnUnit[u]);
    for (int j = 0; j < LD_POSITION_FIELDS; ++j) {
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_POSITION_SPIN_FIRST, j)), m_spinPosition[j]);
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_POSITION_EDIT_FIRST, j)), m_editPosition[j]);
    }
    for (int b = 0; b < LD_POSITION_BUTTONS; ++b)
        DDX_Control(pDX, static_cast<int>(Id(IDC_LD_POSITION_BUTTON_FIRST, b)), m_btnPosition[b]);
    DDX_Control(pDX, IDC_LD_MASTER_EDIT, m_editMaster);
    DDX_Control(pDX, IDC_LD_MASTER_SPIN, m_spinMaster);
    DDX_Control(pDX, IDC_LD_MASTER_SLIDER, m_sliderMaster);
}

BOOL CLevel_Delay_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both language backgrounds are loaded once, and OnPaint picks between them on every paint.
    m_bmpBackground.LoadBitmap(IDB_LD_BACK);
    m_bmpBackgroundZh.LoadBitmap(IDB_LD_BACK_ZH);
    // The global pointer is set before InitControls and stays set until OnDestroy or the
    // destructor.
    g_pChannelDlg = this;
    InitControls();
    ResetMeters();
    m_editMaster.SetFocus();
    return TRUE;
}

void CLevel_Delay_Dlg::OnDestroy()
{
    // Clears the global here as well as in the destructor, so nothing reaches the page through it
    // once its window is gone.
    if (g_pChannelDlg == this)
        g_pChannelDlg = nullptr;
    CDialog::OnDestroy();
}

namespace {

// A level fader of the page: the thumb over the slot at the channel's right.
void SetUpFader(CBitmapSlider& slider, UINT nChannel, int nMax)
{
    // The same channel bitmap is passed twice.
    slider.SetBitmapChannel(nChannel, nChannel, FALSE, 0xFF000000, 0, 0);
    slider.SetBitmapThumb(IDB_LD_THUMB, IDB_LD_THUMB_ACTIVE, FALSE, 0xFF000000, 0, 0);
    slider.SetVertical(TRUE);
    // Range 0..nMax must match the scale painted for this channel bitmap.
    slider.SetRange(0, nMax, FALSE);
    CRect rc;
    slider.GetClientRect(&rc);
    // The left margin pins the thumb LD_THUMB_MARGIN_RIGHT pixels from the right edge. For
    // example, width 40, thumb 20 and right margin 2 give a left margin of 18. GetClientRect needs
    // the control to exist, so this runs only after DoDataExchange.
    slider.SetMargin(rc.Width() - LD_THUMB_CX - LD_THUMB_MARGIN_RIGHT, LD_THUMB_MARGIN_TOP, LD_THUMB_MARGIN_RIGHT,
                     LD_THUMB_MARGIN_BOTTOM);
    slider.EnableMoveNotify(TRUE);
}

}  // namespace

void CLevel_Delay_Dlg::InitControls()
{
    m_picLinked.SetBitmap(::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_LD_LINKED)));
    m_picLinked.ShowWindow(SW_HIDE);

    BindNumericField(MASTER_FIELD, m_editMaster, m_spinMaster, &m_sliderMaster);
    m_btnMasterOn.EnableMoveNotify(TRUE);
    SetUpFader(m_sliderMaster, IDB_LD_MASTER_CHANNEL, MASTER_FIELD.nMax);

    for (int k = 0; k < LD_INPUTS; ++k) {
        BindNumericField(CHANNEL_LEVEL_FIELD, m_editInput[k], m_spinInput[k], &m_sliderInput[k]);
        SetUpFader(m_sliderInput[k], IDB_LD_INPUT_CHANNEL, LEVEL_MAX);
        m_btnInputSelect[k].EnableMoveNotify(TRUE);
        // Each input column's starting rectangles are stored by place. MoveInputColumn later moves
        // any column into these slots, so they must be read before any rearranging.
        m_columnRects[k].slider = ChildRectIn(*this, m_sliderInput[k]);
        m_columnRects[k].edit = ChildRectIn(*this, m_editInput[k]);
        m_columnRects[k].button = ChildRectIn(*this, m_btnInputSelect[k]);
    }
    // Runs after all input buttons are set up, because it sets every input button's faces.
    UpdateInputButtonsLook();

    for (int k = 0; k < LD_OUTPUTS; ++k) {
        BindNumericField(CHANNEL_LEVEL_FIELD, m_editOutput[k], m_spinOutput[k], &m_sliderOutput[k]);
        SetUpFader(m_sliderOutput[k], IDB_LD_OUTPUT_CHANNEL, LEVEL_MAX);
        const UINT on = IDB_LD_ON_FIRST;
        // The on buttons get six faces from IDB_LD_ON_FIRST that do not change with language.
        m_btnOn[k].SetBitmaps(on, on + 1, on + 2, on + 3, on + 4, on + 5);
        m_btnOn[k].SetDisabledBitmaps(IDB_LD_ON_DISABLED, IDB_LD_ON_DISABLED + 1);
        m_btnOn[k].EnableMoveNotify(TRUE);
        m_btnPhase[k].EnableMoveNotify(TRUE);
        m_lamp[k].InitLayout();
        m_btnPlaceholder[k].SetDisabledBitmaps(IDB_LD_PLACEHOLDER, IDB_LD_PLACEHOLDER);
    }
    InitSpeakerMap();

    // Focus order runs master, inputs, position fields, outputs. m_focusChain must hold 1 +
    // LD_INPUTS + LD_POSITION_FIELDS + LD_OUTPUTS IDs.
    int i = 0;
    m_focusChain[i++] = IDC_LD_MASTER_EDIT;
    for (int k = 0; k < LD_INPUTS; ++k)
        m_focusChain[i++] = static_cast<int>(Id(IDC_LD_INPUT_EDIT_FIRST, k));
    for (int j = 0; j < LD_POSITION_FIELDS; ++j)
        m_focusChain[i++] = static_cast<int>(Id(IDC_LD_POSITION_EDIT_FIRST, j));
    for (int k = 0; k < LD_OUTPUTS; ++k)
        m_focusChain[i++] = static_cast<int>(Id(IDC_LD_OUTPUT_EDIT_FIRST, k));
}

void CLevel_Delay_Dlg::RefreshPage()
{
    // Does nothing before the window exists or while no data is attached.
    if (!m_hWnd || !m_pKtvData)
        return;
    // Values from the unit or a file may lie outside a control's range: they
    // show at the nearest end (the spin would stop on a message box).
    const int nMaster = std::clamp<int>(g_nMasterLevel, 0, MASTER_FIELD.nMax);
    m_spinMaster.SetPos(nMaster);
    m_sliderMaster.SetValue(nMaster);
    m_btnMasterOn.SetCheck(g_bMasterOn != 0);
    m_picLinked.ShowWindow(g_bAnyOutputLinked ? SW_SHOW : SW_HIDE);

    for (int k = 0; k < LD_INPUTS; ++k) {
        // m_pInput is left pointing at the last input after the loop.
        m_pInput = m_pKtvData->GetMusic(k);
        const int nGain = std::clamp(m_pInput->GetGain(), 0, LEVEL_MAX);
        m_spinInput[k].SetPos(nGain);
        m_sliderInput[k].SetValue(nGain);
        m_spinInput[k].EnableWindow(TRUE);
        m_sliderInput[k].Enable(TRUE);
    }
    // Each input column is re-enabled here, but ShowAuxColumns may then hide columns 4 and 5 by
    // input group.
    ShowAuxColumns();
    // Each refresh clears the selected output.
    m_nSelectedOutput = -1;

    const UINT nTypeFirst = g_nLanguage == 1 ? IDB_LD_TYPE_ZH_FIRST : IDB_LD_TYPE_FIRST;
    for (int k = 0; k < LD_OUTPUTS; ++k) {
        m_pOutput = m_pKtvData->GetOutput(k);
        const int nGain = std::clamp<int>(m_pOutput->GetGain(), 0, LEVEL_MAX);
        m_spinOutput[k].SetPos(nGain);
        m_sliderOutput[k].SetValue(nGain);
        // Each strip's controls are shown first. ShowOutputColumns then hides those of outputs
        // without a speaker, so it must run after this loop.
        m_editOutput[k].ShowWindow(SW_SHOW);
        m_sliderOutput[k].ShowWindow(SW_SHOW);
        m_btnOn[k].ShowWindow(SW_SHOW);
        m_btnOn[k].SetCheck(m_pOutput->GetOn() == 1);
        m_btnPhase[k].ShowWindow(SW_SHOW);
        m_btnPhase[k].SetCheck(m_pOutput->GetPolarity() != 0);
        // The type picture is picked by language and the output's speaker type.
        const UINT nType = Id(nTypeFirst, GetOutputSpeakerType(k));
        m_btnType[k].SetDisabledBitmaps(nType, nType);
    }
    ShowOutputColumns();
    RefreshSpeakerMap();
    Invalidate();
}

void CLevel_Delay_Dlg::ShowInputColumn(int k, int nCmdShow)
{
    m_sliderInput[k].ShowWindow(nCmdShow);
    m_editInput[k].ShowWindow(nCmdShow);
    m_btnInputSelect[k].ShowWindow(nCmdShow);
}

void CLevel_Delay_Dlg::MoveInputColumn(int k, int nPlace)
{
    // nPlace indexes the rectangles stored in InitControls, not the column's own.
    const ColumnRects& place = m_columnRects[nPlace];
    m_sliderInput[k].MoveWindow(place.slider, TRUE);
    m_editInput[k].MoveWindow(place.edit, TRUE);
    m_btnInputSelect[k].MoveWindow(place.button, TRUE);
}

void CLevel_Delay_Dlg::ArrangeInputColumns()
{
    // Which of inputs 0 (optical) and 2 (Bluetooth) the unit has; the
    // columns present close up to the left.
    const int nLayout = g_inputSetup[INPUT_SETUP_LAYOUT];
    // Layout values outside 0..3 leave the columns as they are.
    if (nLayout < 0 || nLayout > 3)
        return;
    // Bit 1 stands for input 0 and bit 0 for input 2.
    const bool bHas0 = nLayout & 2;
    const bool bHas2 = nLayout & 1;
    ShowInputColumn(0, bHas0 ? SW_SHOW : SW_HIDE);
    ShowInputColumn(2, bHas2 ? SW_SHOW : SW_HIDE);
    // Column 0 never moves. The other columns take places in order, skipping input 2 when it is
    // absent. With nLayout 1, columns 1, 2, 3, 4 and 5 move to places 0, 1, 2, 3 and 4.
    int nPlace = bHas0 ? 1 : 0;
    for (int k = 1; k < LD_INPUTS; ++k) {
        if (k == 2 && !bHas2)
            continue;
        MoveInputColumn(k, nPlace++);
    }
}

void CLevel_Delay_Dlg::ShowAuxColumns()
{
    // Group 0 shows inputs 4 and 5, group 1 only input 4, and group 2 neither. Other values change
    // nothing.
    if (g_nInputGroup < 0 || g_nInputGroup > 2)
        return;
    ShowInputColumn(4, g_nInputGroup <= 1 ? SW_SHOW : SW_HIDE);
    ShowInputColumn(5, g_nInputGroup == 0 ? SW_SHOW : SW_HIDE);
}

void CLevel_Delay_Dlg::ShowOutputColumns()
{
    for (int k = 0; k < LD_OUTPUTS; ++k) {
        // Only the controls of outputs without a speaker are hidden; shown controls rely on
        // RefreshPage. The lamp and the placeholder are always set opposite each other.
        const bool bTyped = GetOutputSpeakerType(k) != SPEAKER_TYPE_NULL;
        if (!bTyped) {
            m_editOutput[k].ShowWindow(SW_HIDE);
            m_sliderOutput[k].ShowWindow(SW_HIDE);
            m_btnOn[k].ShowWindow(SW_HIDE);
            m_btnPhase[k].ShowWindow(SW_HIDE);
        }
        m_lamp[k].ShowWindow(bTyped ? SW_SHOW : SW_HIDE);
        m_btnPlaceholder[k].ShowWindow(bTyped ? SW_HIDE : SW_SHOW);
    }
}

void CLevel_Delay_Dlg::RefreshInputButtons()
{
    // The columns are placed first, then faces are set, then the selected input is pressed.
    ArrangeInputColumns();
    UpdateInputButtonsLook();
    PressInputButton(g_nSelectedInput);
}

void CLevel_Delay_Dlg::PressInputButton(int nInput)
{
    // Every other input button is unchecked. An input outside 0..LD_INPUTS-1 leaves none pressed.
    for (int i = 0; i < LD_INPUTS; ++i)
        m_btnInputSelect[i].SetCheck(i == nInput);
}

void CLevel_Delay_Dlg::UpdateInputButtonsLook()
{
    const UINT nFirst = g_nLanguage == 1 ? IDB_LD_SELECT_ZH_FIRST : IDB_LD_SELECT_FIRST;
    const bool bMixer = g_masterSetup[MASTER_SETUP_MIXER_MODE] != 0;
    for (int i = 0; i < LD_INPUTS; ++i) {
        const UINT n = Id(nFirst, 4 * i);
        // In mixer mode, all three pressed states use the mixer face (n+3). Otherwise they use the
        // lit face.
        const UINT nPressed = bMixer ? n + 3 : n + 2;
        m_btnInputSelect[i].SetBitmaps(n, n + 1, n + 2, nPressed, nPressed, nPressed);
    }
}

void CLevel_Delay_Dlg::SetLanguageSkin()
{
    // Does nothing before the window exists.
    if (!m_hWnd)
        return;
    const bool bChinese = g_nLanguage == 1;
    m_editMaster.RefreshLanguage();
    for (CNumEdit& edit : m_editInput)
        edit.RefreshLanguage();
    for (CNumEdit& edit : m_editOutput)
        edit.RefreshLanguage();
    for (CNumEdit& edit : m_editPosition)
        edit.RefreshLanguage();
    // Resets every bitmap set that has a language form. The on buttons and the link buttons are
    // not touched.
    UpdateInputButtonsLook();
    const UINT master = bChinese ? IDB_LD_MASTER_ON_ZH_FIRST : IDB_LD_MASTER_ON_FIRST;
    m_btnMasterOn.SetBitmaps(master, master + 1, master + 2, master + 3, master + 4, master + 5);
    const UINT nTypeFirst = bChinese ? IDB_LD_TYPE_ZH_FIRST : IDB_LD_TYPE_FIRST;
    const UINT phase = bChinese ? IDB_LD_PHASE_ZH_FIRST : IDB_LD_PHASE_FIRST;
    for (int k = 0; k < LD_OUTPUTS; ++k) {
        const UINT nType = Id(nTypeFirst, GetOutputSpeakerType(k));
        m_btnType[k].SetDisabledBitmaps(nType, nType);
        m_btnPhase[k].SetBitmaps(phase, phase + 1, phase + 2, phase + 3, phase + 4, phase + 5);
        m_btnPhase[k].SetDisabledBitmaps(phase + 6, phase + 7);
    }
    const UINT unit = bChinese ? IDB_LD_UNIT_ZH_FIRST : IDB_LD_UNIT_FIRST;
    for (int u = 0; u < 3; ++u) {
        const UINT n = Id(unit, 3 * u);
        // The lit face stands for all three pressed states of a unit button.
        m_btnUnit[u].SetBitmaps(n, n + 1, n + 2, n + 2, n + 2, n + 2);
    }
    Invalidate();
}

void CLevel_Delay_Dlg::ShowMeters()
{
    // Each lamp takes its level from g_outputMeterLevel at the same index.
    for (int k = 0; k < LD_OUTPUTS; ++k)
        m_lamp[k].SetLevel(g_outputMeterLevel[k]);
}

void CLevel_Delay_Dlg::ResetMeters()
{
    for (CSLamp& lamp : m_lamp)
        lamp.Reset();
}

void CLevel_Delay_Dlg::OnPaint()
{
    CPaintDC dc(this);
    // The bitmap is chosen by the current language on each paint, so a language change only needs
    // an Invalidate.
    CBitmap& bmp = g_nLanguage == 1 ? m_bmpBackgroundZh : m_bmpBackground;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    // The old bitmap is selected back before the memory DC is destroyed, so the background bitmap
    // is released from it.
    CBitmap* pOld = mem.SelectObject(&bmp);
    const CSize size = LevelDelayBackSize();
    // The blit covers LevelDelayBackSize, the size the background was registered at.
    dc.BitBlt(0, 0, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
}

BOOL CLevel_Delay_Dlg::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the page with the bitmap, so erasing is skipped.
    return TRUE;
}
