// The input page's structure: construction, binding, message map and
// dispatch by id arithmetic, control set-up, the two band layouts, the
// refresh from the shown input, painting and the key pre-filter.

#include "input/InPutDlg.h"

#include "controls/SharedFonts.h"
#include "input/ChildRect.h"
#include "input/InputPageSkinIds.h"
#include "input/InputView.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "pages/EqPageSkinIds.h"
#include "pages/FocusWalk.h"

#include <algorithm>

namespace {

// Range the gain sliders are clamped to in RefreshInput; a gain code of 400, for example, puts the
// slider at 320 while the spin applies its own limits.
constexpr int BAND_GAIN_MIN = 80;
constexpr int BAND_GAIN_MAX = 320;
// The band columns: five typed characters, black numbers, the input
// page's slider pictures with a disabled thumb.
constexpr EqBandLook BAND_LOOK{5, IDB_IN_CHANNEL_SETUP, IDB_IN_CHANNEL_SETUP, IDB_IN_THUMB, IDB_IN_THUMB_ACTIVE,
                               IDB_IN_THUMB_DISABLED, 0, THUMB_MARGIN, RGB(0, 0, 0)};

// Moves and resizes a child without changing its z-order or activating it.
void MoveTo(CWnd& wnd, CPoint pt, int cx, int cy)
{
    wnd.SetWindowPos(nullptr, pt.x, pt.y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moves only; SWP_NOSIZE keeps the current size, so the zero sizes are ignored.
void MoveTo(CWnd& wnd, CPoint pt)
{
    wnd.SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// Band fields, bypass buttons, input buttons and AUX mode buttons are dispatched by id ranges, and
// each handler turns the id back into an index by subtracting the range's first id.
IMPLEMENT_DYNAMIC(CInPutDlg, CDialog)

BEGIN_MESSAGE_MAP(CInPutDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_EQ_BAND_ROW(IDC_IN_FREQ_EDIT, IDC_IN_FREQ_SPIN, OnFieldCommand)
    ON_EQ_BAND_ROW(IDC_IN_Q_EDIT, IDC_IN_Q_SPIN, OnFieldCommand)
    ON_EQ_BAND_ROW(IDC_IN_GAIN_EDIT, IDC_IN_GAIN_SPIN, OnFieldCommand)
    ON_COMMAND_RANGE(IDC_IN_BYPASS, IDC_IN_BYPASS + INPUT_BANDS - 1, OnBypassCommand)
    ON_COMMAND(IDC_IN_EQ_BYPASS, OnEqBypass)
    ON_COMMAND(IDC_IN_EQ_RESET, OnEqReset)
    ON_COMMAND(IDC_IN_EQ_MODE, OnEqModeSwitch)
    ON_MESSAGE(UM_SLIDER_MOVING, OnSliderMoving)
    ON_MESSAGE(UM_SLIDER_MOVED, OnSliderMoved)
    ON_MESSAGE(UM_EQ_BAND_DRAGGED, OnCurveBandPicked)
    ON_MESSAGE(UM_EQ_BAND_FOCUS, OnBandFocus)
    ON_MESSAGE(UM_FOCUS_MOVE, OnEditKey)
    ON_MESSAGE(UM_FOCUS_ENTER, OnEditEnter)
    ON_MESSAGE(UM_CTRL_MOUSEMOVE, OnCtrlMouseMove)
    ON_COMMAND_RANGE(IDC_IN_INPUT0, IDC_IN_INPUT0 + 5, OnInputButton)
    ON_COMMAND_RANGE(IDC_IN_AUX_MODE0, IDC_IN_AUX_MODE0 + 2, OnAuxMode)
    ON_COMMAND(IDC_IN_MIXER, OnMixerButton)
    ON_COMMAND(IDC_IN_HILEVEL_MODE0, OnHiLevelMode0)
    ON_COMMAND(IDC_IN_HILEVEL_MODE1, OnHiLevelMode1)
    // Command handlers: update handlers would run for every item as the
    // popup opens and pick each source in turn.
    ON_COMMAND_RANGE(ID_SOURCE_FIRST, ID_SOURCE_LAST, OnSourceMenu)
    ON_MESSAGE(UM_INPUT_PICKED, OnInputPicked)
    ON_MESSAGE(UM_SELECT_INPUT, OnSelectInput)
    ON_MESSAGE(UM_INPUT_CHANGED, OnInputChanged)
END_MESSAGE_MAP()

CInPutDlg::CInPutDlg(CWnd* pParent) : CDialog(IDD_INPUT_PAGE, pParent) {}

CInPutDlg::~CInPutDlg() = default;

// The band strip binds its own controls; the six input buttons and three AUX mode buttons take
// consecutive ids, so the k-th id binds to element k.
void CInPutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    m_bands.DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IN_GRAPH, m_graph);
    DDX_Control(pDX, IDC_IN_EQ_BYPASS, m_btnEqBypass);
    DDX_Control(pDX, IDC_IN_EQ_RESET, m_btnEqReset);
    DDX_Control(pDX, IDC_IN_EQ_MODE, m_btnEqMode);
    DDX_Control(pDX, IDC_IN_ROW_CAPTION, m_btnRowCaption);
    DDX_Control(pDX, IDC_IN_NAME_PICTURE, m_btnInputName);
    for (int k = 0; k < 6; ++k)
        DDX_Control(pDX, static_cast<int>(IDC_IN_INPUT0) + k, m_btnInput[k]);
    DDX_Control(pDX, IDC_IN_MIXER, m_btnMixer);
    DDX_Control(pDX, IDC_IN_HILEVEL_MODE0, m_btnHiLevelMode[0]);
    DDX_Control(pDX, IDC_IN_HILEVEL_MODE1, m_btnHiLevelMode[1]);
    for (int g = 0; g < 3; ++g)
        DDX_Control(pDX, static_cast<int>(IDC_IN_AUX_MODE0) + g, m_btnAuxMode[g]);
}

// Can run before the window exists; OnInitDialog repeats it then. The graph starts on input 0
// until RefreshInput switches it to g_nSelectedInput, and m_pCurve is set only here, so curve
// redraws are skipped until the page is attached.
void CInPutDlg::AttachData(CKTV_Data* pData)
{
    m_pKtvData = pData;
    m_graph.SetNotifyWnd(this);
    m_graph.AttachData(pData, GRAPH_KIND_MUSIC);
    m_graph.ShowMusicInput(0);
    m_graph.SetDisplayKind(GRAPH_KIND_MUSIC);
    m_pCurve = &m_graph;
}

// Loads both language backgrounds up front so OnPaint can switch between them, and sets up the
// controls before the data is attached.
BOOL CInPutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bmpBackgroundEn.DeleteObject();
    m_bmpBackgroundEn.LoadBitmap(IDB_INPUT_BACK_EN);
    m_bmpBackgroundZh.DeleteObject();
    m_bmpBackgroundZh.LoadBitmap(IDB_INPUT_BACK_ZH);
    m_pHighlightLabel = nullptr;
    m_pHighlightEdit = nullptr;
    // Published here and cleared in OnDestroy only while it still names this page.
    g_pInPutDlg = this;
    SetupControls();
    // An owner that set the parameter set before the window existed (the
    // view's modal instance) has the page bound before any control is used.
    if (m_pKtvData)
        AttachData(m_pKtvData);
    return TRUE;
}

// Clears the pointers into child controls so nothing dereferences them once the window is gone.
void CInPutDlg::OnDestroy()
{
    if (g_pInPutDlg == this)
        g_pInPutDlg = nullptr;
    m_pCurve = nullptr;
    m_pHighlightLabel = nullptr;
    m_pHighlightEdit = nullptr;
    CDialog::OnDestroy();
}

// Image ids per input button: IDB_INPUT_EN + k normal, + 10 + k hover, + 20 + k for the remaining
// four states; input 2 uses offsets 2, 12 and 22.
void CInPutDlg::SetupControls()
{
    m_menuSource.DestroyMenu();
    m_menuSource.LoadMenu(IDR_SOURCE_MENU);
    for (int i = 0; i < INPUT_BANDS; ++i)
        SetupBand(i);
    m_btnRowCaption.SetDisabledBitmaps(IDB_LEGEND_DB, IDB_LEGEND_GAIN);
    m_btnMixer.SetBitmaps(IDB_MIXER, IDB_MIXER_HOVER, IDB_MIXER_HOVER);
    m_btnInputName.SetDisabledBitmaps(IDB_SOURCE_PICTURE, IDB_SOURCE_PICTURE);
    for (int k = 0; k < 6; ++k) {
        const UINT n = static_cast<UINT>(k);
        m_btnInput[k].SetBitmaps(IDB_INPUT_EN + n, IDB_INPUT_EN + 10 + n, IDB_INPUT_EN + 20 + n, IDB_INPUT_EN + 20 + n,
                                 IDB_INPUT_EN + 20 + n, IDB_INPUT_EN + 20 + n);
        m_rcInputButton[k] = ChildRectIn(*this, m_btnInput[k]);
    }
    // An existing picker is reused rather than created again; if Create fails the picker stays
    // hidden, its m_pParent stays null, and picks post nothing.
    if (m_picker.GetSafeHwnd() || m_picker.Create(IDD_INPUT_PICKER, this)) {
        m_picker.m_pParent = this;
        m_picker.SetWindowPos(nullptr, PICKER_X, PICKER_Y, m_picker.m_nPanelWidth, m_picker.m_nPanelHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
        m_picker.ShowWindow(SW_SHOW);
    }
    ArrangeInputButtons();
}

// Records each band's home rectangles for SetGraphicMode; the graphic slider rectangle starts at
// the Q edit's top, so in graphic mode the slider grows upward over the rows it hides.
void CInPutDlg::SetupBand(int i)
{
    m_bands.SetupBand(i, BAND_LOOK);
    m_rcFreqEdit[i] = ChildRectIn(*this, m_bands.m_editFreq[i]);
    m_rcGainEdit[i] = ChildRectIn(*this, m_bands.m_editGain[i]);
    CBitmapSlider& slider = m_bands.m_sliderGain[i];
    m_rcSlider[i] = ChildRectIn(*this, slider);
    m_rcSliderGraphic[i] = m_rcSlider[i];
    m_rcSliderGraphic[i].top = ChildRectIn(*this, m_bands.m_editQ[i]).top;

    // From band 2 on, the bypass button keeps its top but moves to 17 pixels right of the slider's
    // left edge (18 for band 10).
    if (i >= 2) {
        const CRect rcButton = ChildRectIn(*this, m_bands.m_btnBypass[i]);
        MoveTo(m_bands.m_btnBypass[i], CPoint(m_rcSlider[i].left + (i == 10 ? 18 : 17), rcButton.top));
    }
}

// Only the live bands are laid out. Graphic mode hides the frequency and Q edits, moves the gain
// edit into the frequency edit's place and stretches the slider; parametric mode puts everything
// back at its recorded place.
void CInPutDlg::SetGraphicMode(BOOL bGraphic)
{
    if (!GetSafeHwnd())
        return;
    for (int i = 0; i < INPUT_LIVE_BANDS; ++i) {
        const bool bEdge = i == 0 || i == INPUT_LIVE_BANDS - 1;
        const int cx = i == 0 ? SLIDER_EDGE_CX : SLIDER_CX;
        m_bands.m_editFreq[i].ShowWindow(bGraphic ? SW_HIDE : SW_SHOW);
        m_bands.m_editQ[i].ShowWindow(bGraphic ? SW_HIDE : SW_SHOW);
        const CRect& rcGain = bGraphic ? m_rcFreqEdit[i] : m_rcGainEdit[i];
        MoveTo(m_bands.m_editGain[i], rcGain.TopLeft());
        UINT nChannel;
        if (bGraphic) {
            // The edge bands get their own channel art: band 0 uses IDB_IN_CHANNEL_GEQ_FIRST, the
            // last live band IDB_IN_CHANNEL_GEQ_LAST, and every band between uses
            // IDB_IN_CHANNEL_GEQ; the parametric branch chooses the same way.
            nChannel = !bEdge ? IDB_IN_CHANNEL_GEQ : i == 0 ? IDB_IN_CHANNEL_GEQ_FIRST : IDB_IN_CHANNEL_GEQ_LAST;
            MoveTo(m_bands.m_sliderGain[i], m_rcSliderGraphic[i].TopLeft(), cx, SLIDER_GEQ_CY);
            m_bands.m_sliderGain[i].SetBitmapThumb(IDB_IN_THUMB, IDB_IN_THUMB_ACTIVE, TRUE);
        } else {
            nChannel = !bEdge ? IDB_IN_CHANNEL_PEQ : i == 0 ? IDB_IN_CHANNEL_PEQ_FIRST : IDB_IN_CHANNEL_PEQ_LAST;
            MoveTo(m_bands.m_sliderGain[i], m_rcSlider[i].TopLeft(), cx, SLIDER_PEQ_CY);
        }
        m_bands.m_sliderGain[i].SetBitmapChannel(nChannel, nChannel, FALSE);
        m_bands.m_sliderGain[i].Invalidate();
    }
    // The row caption shows only in graphic mode.
    m_btnRowCaption.ShowWindow(bGraphic ? SW_SHOW : SW_HIDE);
}

// Fetches the input afresh on every call and caches it in m_pMusic; it returns null while no
// parameter set is attached.
CMusic_InData* CInPutDlg::ShownInput()
{
    m_pMusic = m_pKtvData ? m_pKtvData->GetMusic(g_nSelectedInput) : nullptr;
    return m_pMusic;
}

// Checks the band against INPUT_BANDS and returns null for a bad index or when no input is shown.
CFilter* CInPutDlg::BandOf(int nBand)
{
    CMusic_InData* pInput = ShownInput();
    if (!pInput || nBand < 0 || nBand >= INPUT_BANDS)
        return nullptr;
    return pInput->GetBand(nBand);
}

void CInPutDlg::RefreshInput()
{
    // Unbound (no parameter set or no window) the page shows nothing.
    CMusic_InData* pInput = GetSafeHwnd() ? ShownInput() : nullptr;
    if (!pInput)
        return;
    m_bEqBypass = pInput->IsEqFlat();
    m_btnEqBypass.SetCheck(m_bEqBypass);
    m_bGraphicEq = pInput->GetGraphicEq();
    m_btnEqMode.SetCheck(m_bGraphicEq);
    // The layout is switched before the values are loaded, so each control is already in its place
    // for that mode.
    SetGraphicMode(m_bGraphicEq);
    for (int i = 0; i < INPUT_LIVE_BANDS; ++i) {
        CFilter* pBand = pInput->GetBand(i);
        if (!pBand)
            continue;
        m_bands.m_spinFreq[i].SetPosClamped(pBand->GetFrequency());
        m_bands.m_spinQ[i].SetPosClamped(pBand->GetBandwidthIndex());
        m_bands.m_spinGain[i].SetPosClamped(pBand->GetGainCode());
        // The slider is clamped to the gain range, while the spin applies its own limits through
        // SetPosClamped.
        m_bands.m_sliderGain[i].SetValue(std::clamp(pBand->GetGainCode(), BAND_GAIN_MIN, BAND_GAIN_MAX));
        // Links the band to its slider.
        pBand->SetLinkedControl(&m_bands.m_sliderGain[i]);
        ShowBandBypass(pBand->IsFlatOrBypassed(), i);
    }
    // After a reload no band number or field stays marked.
    HighlightBandNumber(-1, FALSE);
    HighlightEdit(-1, 0, FALSE);
    ShowInputName();
    UpdateSourceButtons();
    m_graph.ShowMusicInput(g_nSelectedInput);
    m_graph.SetDisplayKind(GRAPH_KIND_MUSIC);
}

// The picture id is the language's base plus the input index; with Chinese selected, input 3 shows
// IDB_SOURCE_PICTURE_ZH + 3. Indices outside 0..5 leave the picture unchanged.
void CInPutDlg::ShowInputName()
{
    if (g_nSelectedInput < 0 || g_nSelectedInput > 5 || !m_btnInputName.GetSafeHwnd())
        return;
    const UINT nPicture = (g_nLanguage != 0 ? IDB_SOURCE_PICTURE_ZH : IDB_SOURCE_PICTURE) +
                          static_cast<UINT>(g_nSelectedInput);
    m_btnInputName.SetDisabledBitmaps(nPicture, nPicture);
    m_btnInputName.Invalidate();
}

void CInPutDlg::OnPaint()
{
    CPaintDC dc(this);
    CBitmap& bmp = g_nLanguage != 0 ? m_bmpBackgroundZh : m_bmpBackgroundEn;
    BITMAP info{};
    if (bmp.GetSafeHandle() && bmp.GetBitmap(&info)) {
        CDC memDC;
        memDC.CreateCompatibleDC(&dc);
        CBitmap* pOld = memDC.SelectObject(&bmp);
        dc.BitBlt(0, 0, info.bmWidth, info.bmHeight, &memDC, 0, 0, SRCCOPY);
        memDC.SelectObject(pOld);
    }
    // The capture must follow the background blit so the picker copies the finished background
    // beneath it.
    m_picker.CaptureBackground(&dc);
}

BOOL CInPutDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CInPutDlg::PreTranslateMessage(MSG* pMsg)
{
    static constexpr WalkKey WALK_KEYS[] = {{VK_RETURN, WALK_ENTER}, {VK_TAB, WALK_NEXT}, {VK_ESCAPE, WALK_LEAVE}};
    if (pMsg->message == WM_KEYDOWN) {
        // In graphic mode Return walks on: there is one field per band.
        const bool bGraphicReturn = pMsg->wParam == VK_RETURN && m_btnEqMode.GetCheck();
        if (TakeWalkStep(*this, bGraphicReturn ? WALK_NEXT : StepOfKey(WALK_KEYS, pMsg->wParam)))
            return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CInPutDlg::OnFieldCommand(UINT nID)
{
    m_bands.ApplyCommand(nID);
}

void CInPutDlg::OnBypassCommand(UINT nID)
{
    // The band is the offset from the first bypass id, so IDC_IN_BYPASS + 4 edits band 4.
    OnBandBypass(static_cast<int>(nID - IDC_IN_BYPASS));
}

LRESULT CInPutDlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    // wParam carries the slider's control id; ids outside the band range are ignored, and a drag
    // in progress passes FALSE where the release passes TRUE.
    if (wParam >= IDC_IN_SLIDER && wParam < IDC_IN_SLIDER + INPUT_BANDS)
        OnBandSlider(static_cast<int>(wParam - IDC_IN_SLIDER), FALSE);
    return 1;
}

LRESULT CInPutDlg::OnSliderMoved(WPARAM wParam, LPARAM)
{
    if (wParam >= IDC_IN_SLIDER && wParam < IDC_IN_SLIDER + INPUT_BANDS)
        OnBandSlider(static_cast<int>(wParam - IDC_IN_SLIDER), TRUE);
    return 1;
}

// Mouse moves over controls are accepted and ignored.
LRESULT CInPutDlg::OnCtrlMouseMove(WPARAM, LPARAM)
{
    return 0;
}

// The pages set these while their windows exist; they stay null otherwise.
CDialog* g_pAdvSetingDlg = nullptr;
CInPutDlg* g_pInPutDlg = nullptr;
CWnd* g_pChannelDlg = nullptr;
