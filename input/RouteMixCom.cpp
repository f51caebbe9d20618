/*
 * Drives one output's column of twelve mix rows, each an edit, a slider and a spin kept in step.
 * MIX_ROW_TABLE ties each row's three control ids to a CKTV_OutData setter and getter and to its
 * names, and the lookup functions turn a control id back into a 1-based row. InitPanel runs after
 * the window, owner, output and data pointer are set: it builds the tooltips and slider art, then
 * loads the levels. Edit commits, spin steps and slider moves all go through WriteLevel, which
 * writes under g_sendLock. The owner learns of a change from a posted UM_MIX_CELL_EDITED; edit and
 * slider events and left clicks also post UM_MIX_PANEL_FOCUS.
 */
#include "input/RouteMixCom.h"

#include "input/InputSkinIds.h"
#include "input/MixInPutCom.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "pages/NumericField.h"
#include "pages/PanelSkins.h"
#include "pages/StripResources.h"
#include "platform/core/Sync.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRouteMixCom, CDialog)

const MixRowInfo MIX_ROW_TABLE[MIX_ROWS] = {
    {2818, 2848, 2849, &CKTV_OutData::SetMixHiLevel1, &CKTV_OutData::GetMixHiLevel1, "高电平1", "Hi.Level1", "Hi.Level1"},
    {2819, 2850, 2851, &CKTV_OutData::SetMixHiLevel2, &CKTV_OutData::GetMixHiLevel2, "高电平2", "Hi.Level2", "Hi.Level2"},
    {2820, 2852, 2853, &CKTV_OutData::SetMixHiLevel3, &CKTV_OutData::GetMixHiLevel3, "高电平3", "Hi.Level3", "Hi.Level3"},
    {2821, 2854, 2855, &CKTV_OutData::SetMixHiLevel4, &CKTV_OutData::GetMixHiLevel4, "高电平4", "Hi.Level4", "Hi.Level4"},
    {2822, 2856, 2857, &CKTV_OutData::SetMixHiLevel5, &CKTV_OutData::GetMixHiLevel5, "高电平5", "Hi.Level5", "Hi.Level5"},
    {2823, 2858, 2859, &CKTV_OutData::SetMixHiLevel6, &CKTV_OutData::GetMixHiLevel6, "高电平6", "Hi.Level6", "Hi.Level6"},
    {2824, 2860, 2861, &CKTV_OutData::SetMixAuxL, &CKTV_OutData::GetMixAuxL, "低电平1", "AUX-L", "AUX-L"},
    {2825, 2862, 2863, &CKTV_OutData::SetMixAuxR, &CKTV_OutData::GetMixAuxR, "低电平2", "AUX-R", "AUX-R"},
    {2826, 2864, 2865, &CKTV_OutData::SetMixOpticalL, &CKTV_OutData::GetMixOpticalL, "光纤左", "Optical-L", "Optisch-L"},
    {2827, 2866, 2867, &CKTV_OutData::SetMixOpticalR, &CKTV_OutData::GetMixOpticalR, "光纤右", "Optical-R", "Optisch-R"},
    {2828, 2868, 2870, &CKTV_OutData::SetMixBluetoothL, &CKTV_OutData::GetMixBluetoothL, "蓝牙左", "Bluetooth-L",
     "Bluetooth-L"},
    {2829, 2869, 2871, &CKTV_OutData::SetMixBluetoothR, &CKTV_OutData::GetMixBluetoothR, "蓝牙右", "Bluetooth-R",
     "Bluetooth-R"},
};

namespace {

// The top of the slider range, of the clamp used for display and of the edits' numeric field.
constexpr int LEVEL_MAX = 100;
constexpr NumericField MIX_LEVEL_FIELD{NUM_TYPE_PERCENT, 1.0, 0.0, "", 0, LEVEL_MAX};
// Text colour of an unfocused edit in a row that is not the current source's; the lit colour is
// used for the source's own rows.
constexpr COLORREF CLR_VALUE = RGB(122, 133, 122);
constexpr COLORREF CLR_VALUE_LIT = RGB(255, 255, 255);

// A linear search through one id column of the table. It returns row index + 1, or 0 when no row
// holds the id; for example, a slider id of 2850 matches index 1 and gives row 2.
template <class Member>
int RowOf(UINT nID, Member member)
{
    for (int i = 0; i < MIX_ROWS; ++i)
        if (MIX_ROW_TABLE[i].*member == nID)
            return i + 1;
    return 0;
}

int ShownLevel(const CKTV_OutData& output, int nRow)
{
    // Reads the row's level through the table's getter and clamps it for display, so 120 shows as
    // 100. nRow must be 1..12; it is not checked.
    return std::clamp<int>((output.*MIX_ROW_TABLE[nRow - 1].get)(), 0, LEVEL_MAX);
}

}  // namespace

int MixRowOfEdit(UINT nID)
{
    return RowOf(nID, &MixRowInfo::nEdit);
}

int MixRowOfSlider(UINT nID)
{
    return RowOf(nID, &MixRowInfo::nSlider);
}

int MixRowOfSpin(UINT nID)
{
    return RowOf(nID, &MixRowInfo::nSpin);
}

bool IsMixRowOfSource(int nRow, int nSource)
{
    switch (nSource) {
    case INPUT_SOURCE_SPDIF: return nRow == 9 || nRow == 10;
    case INPUT_SOURCE_HILEVEL: return nRow >= 1 && nRow <= 6;
    case INPUT_SOURCE_BLUETOOTH: return nRow == 11 || nRow == 12;
    case INPUT_SOURCE_AUX1: return nRow == 7 || nRow == 8;
    default: return false;
    }
}

LPCTSTR MixRowName(int nRow, int nLanguage)
{
    // The row is clamped, so a row outside 1..12 gets the name of row 1 or row 12 and never reads
    // past the table.
    const MixRowInfo& row = MIX_ROW_TABLE[std::clamp(nRow, 1, MIX_ROWS) - 1];
    return nLanguage == 1 ? row.lpszChinese : nLanguage == 2 ? row.lpszGerman : row.lpszEnglish;
}

BEGIN_MESSAGE_MAP(CRouteMixCom, CDialog)
    ON_COMMAND_RANGE(2818, 2829, OnEditCommand)
    ON_COMMAND_RANGE(2849, 2871, OnSpinCommand)
    ON_MESSAGE(UM_SLIDER_MOVING, OnSliderMoved)
    ON_MESSAGE(UM_SLIDER_MOVED, OnSliderMoved)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRouteMixCom::CRouteMixCom() : CDialog(IDD_MIX_LEVEL_PANEL, nullptr) {}

CRouteMixCom::~CRouteMixCom() = default;

void CRouteMixCom::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < MIX_ROWS; ++i) {
        // Array index i is row i + 1 for all three arrays, which is how every handler below
        // indexes them.
        DDX_Control(pDX, static_cast<int>(MIX_ROW_TABLE[i].nSpin), m_spin[i]);
        DDX_Control(pDX, static_cast<int>(MIX_ROW_TABLE[i].nSlider), m_slider[i]);
        DDX_Control(pDX, static_cast<int>(MIX_ROW_TABLE[i].nEdit), m_edit[i]);
    }
}

BOOL CRouteMixCom::OnInitDialog()
{
    CDialog::OnInitDialog();
    return FALSE;
}

CBitmap& CRouteMixCom::BackgroundOf(int nSource)
{
    // Loaded on first use and kept. A source outside 0..3 uses the fifth, plain bitmap.
    static const UINT s_ids[5] = {IDB_MIX_PANEL_SPDIF, IDB_MIX_PANEL_HILEVEL, IDB_MIX_PANEL_BLUETOOTH,
                                  IDB_MIX_PANEL_AUX1, IDB_MIX_PANEL_PLAIN};
    const int n = nSource >= 0 && nSource < 4 ? nSource : 4;
    if (!m_bmpBack[n].GetSafeHandle())
        m_bmpBack[n].LoadBitmap(s_ids[n]);
    return m_bmpBack[n];
}

void CRouteMixCom::InitPanel()
{
    // The source is read once here to choose the slider art, while OnPaint and OnCtlColor read it
    // afresh each time, so a source change needs InitPanel again before the sliders relight.
    const int nSource = g_inputSetup[INPUT_SETUP_SOURCE];
    // CreateFont needs an empty CFont, so the font from an earlier InitPanel is deleted first.
    m_fontValue.DeleteObject();
    m_fontValue.CreateFont(13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");

    // A new tooltip control on each call replaces the previous one, together with its tools.
    m_pTooltip = std::make_unique<CToolTipCtrl>();
    m_pTooltip->Create(this);
    for (int i = 0; i < MIX_ROWS; ++i) {
        const LPCTSTR lpszName = MixRowName(i + 1, g_nLanguage);
        m_pTooltip->AddTool(&m_edit[i], lpszName);
        m_pTooltip->AddTool(&m_slider[i], lpszName);
    }

    for (int i = 0; i < MIX_ROWS; ++i) {
        CBitmapSlider& slider = m_slider[i];
        // Rows of the current source get the lit channel and thumb; every other row gets the
        // panel's plain art.
        const bool bLit = IsMixRowOfSource(i + 1, nSource);
        const UINT nChannel = bLit ? IDB_MIX_ROW_CHANNEL_LIT : IDB_MIX_PANEL_CHANNEL;
        slider.SetBitmapChannel(nChannel, nChannel, FALSE);
        slider.SetBitmapThumb(bLit ? IDB_MIX_ROW_THUMB_LIT : IDB_MIX_PANEL_THUMB, IDB_MIX_ROW_THUMB_ACTIVE, TRUE,
                              0xFF000000, 0, 0);
        slider.SetRange(0, LEVEL_MAX, FALSE);
        slider.SetMargin(6, 4, 1, 2);
        slider.SetVertical(FALSE);

        // Binds the edit, the spin and the slider to the shared 0..100 field, after the slider's
        // range and art are in place.
        BindNumericField(MIX_LEVEL_FIELD, m_edit[i], m_spin[i], &slider);
        m_edit[i].SetFont(&m_fontValue);
    }
    // A report made before any write names this output with row 0.
    m_cell.nOutput = m_nOutput;
    LoadValues();
}

void CRouteMixCom::ShowLevel(int nRow, int nLevel)
{
    m_spin[nRow - 1].SetPos(nLevel);
    m_slider[nRow - 1].SetPos(nLevel);
}

void CRouteMixCom::LoadValues()
{
    // With no output object the controls keep what they show.
    if (!m_pOutData)
        return;
    for (int nRow = 1; nRow <= MIX_ROWS; ++nRow)
        ShowLevel(nRow, ShownLevel(*m_pOutData, nRow));
}

void CRouteMixCom::ReleaseBitmaps()
{
    for (CBitmapSlider& slider : m_slider) {
        // Called from OnDestroy; the sliders draw nothing until InitPanel gives them art again.
        slider.SetBitmapChannel(0);
        slider.SetBitmapThumb(0);
    }
}

CString CRouteMixCom::GetRowText(int nRow) const
{
    CString str;
    // Empty text before the edit's window exists or after it is gone.
    if (nRow >= 1 && nRow <= MIX_ROWS && m_edit[nRow - 1].GetSafeHwnd())
        m_edit[nRow - 1].GetWindowText(str);
    return str;
}

int CRouteMixCom::GetRowPos(int nRow) const
{
    return nRow >= 1 && nRow <= MIX_ROWS ? m_slider[nRow - 1].GetPos() : 0;
}

BOOL CRouteMixCom::WriteLevel(int nRow, int nLevel)
{
    // nRow is not checked; every caller passes a row from the lookups, which is never 0 at this
    // point.
    const MixRowInfo& row = MIX_ROW_TABLE[nRow - 1];
    // Against the level held, not the one shown: a level over 100 from the
    // unit shows 100, and entering 100 must reach the unit.
    if (!m_pOutData || (m_pOutData->*row.get)() == nLevel)
        return FALSE;
    CKTV_OutData* pPartner = nullptr;
    // Only an even output index inside 0..NUM_OUTPUTS-1 whose pair flag is set counts as the left
    // of a pair. For example, output 2 with its flag set also writes output 3, while output 3 is
    // odd and writes no partner. The no-change test above looks at this output only.
    const bool bLeftOfPair = m_nOutput >= 0 && m_nOutput < NUM_OUTPUTS && m_nOutput % 2 == 0 &&
                             g_linkGroups.m_bPairLinked[m_nOutput];
    if (bLeftOfPair && m_pOwner && m_pOwner->m_pKtvData)
        pPartner = m_pOwner->m_pKtvData->GetOutput(m_nOutput + 1);
    {
        // The optical and Bluetooth levels go straight into the live image,
        // which the I/O worker reads under the lock.
        CCriticalSectionGuard guard(g_sendLock);
        (m_pOutData->*row.set)(static_cast<BYTE>(nLevel));
        if (pPartner)
            (pPartner->*row.set)(static_cast<BYTE>(nLevel));
    }
    // Records the row so that PostCellEdited reports this cell.
    m_cell = {m_nOutput, nRow};
    return TRUE;
}

void CRouteMixCom::PostCellEdited(int nLevel)
{
    // Posted rather than sent, so the owner handles it after this handler returns; there is no
    // post while the owner has no window.
    if (m_pOwner && m_pOwner->m_hWnd)
        m_pOwner->PostMessage(UM_MIX_CELL_EDITED, MixCellParam(m_cell), nLevel);
}

void CRouteMixCom::PostPanelFocus()
{
    if (m_pOwner && m_pOwner->m_hWnd)
        m_pOwner->PostMessage(UM_MIX_PANEL_FOCUS, static_cast<WPARAM>(m_nOutput), 0);
}

// A commit or a click into the edit.
void CRouteMixCom::OnEditCommand(UINT nID)
{
    const int nRow = MixRowOfEdit(nID);
    if (nRow == 0)
        return;
    // The spin and slider take the edit's value even for a click, which keeps all three in step.
    const int nLevel = m_edit[nRow - 1].GetValue();
    ShowLevel(nRow, nLevel);
    // A click enters nothing: a level over 100 stays as the unit holds it.
    if (!m_edit[nRow - 1].IsClickNotice() && WriteLevel(nRow, nLevel))
        PostCellEdited(nLevel);
    PostPanelFocus();
}

// An arrow key in the edit: the frame stays where it is.
void CRouteMixCom::OnSpinCommand(UINT nID)
{
    const int nRow = MixRowOfSpin(nID);
    if (nRow == 0)
        return;
    // The spin has already stepped; the slider follows it, and no focus notice is posted.
    const int nLevel = m_spin[nRow - 1].GetPos();
    m_slider[nRow - 1].SetPos(nLevel);
    if (WriteLevel(nRow, nLevel))
        PostCellEdited(nLevel);
}

LRESULT CRouteMixCom::OnSliderMoved(WPARAM wParam, LPARAM)
{
    // wParam carries the slider's id for both slider messages; an id that is not a slider still
    // posts the focus notice below.
    if (const int nRow = MixRowOfSlider(static_cast<UINT>(wParam))) {
        const int nLevel = m_slider[nRow - 1].GetPos();
        // A slider that gained the focus without moving enters nothing.
        const bool bMoved = nLevel != m_edit[nRow - 1].GetValue();
        m_spin[nRow - 1].SetPos(nLevel);
        if (bMoved && WriteLevel(nRow, nLevel))
            PostCellEdited(nLevel);
    }
    PostPanelFocus();
    return 0;
}

BOOL CRouteMixCom::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
        // A focused edit commits before the click goes on.
        SetFocus();
        PostPanelFocus();
        break;
    case WM_MOUSEMOVE:
        if (m_pTooltip)
            m_pTooltip->RelayEvent(pMsg);
        break;
    case WM_KEYDOWN:
        // Returning FALSE skips the dialog's key handling: Tab does not move between controls, and
        // Enter and Esc reach no OK or Cancel. The key itself still goes on to its window.
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB) {
            SetFocus();
            return FALSE;
        }
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CRouteMixCom::OnPaint()
{
    CPaintDC dc(this);
    // The background follows the current source on every paint.
    PaintPanelBackground(*this, dc, BackgroundOf(g_inputSetup[INPUT_SETUP_SOURCE]));
}

BOOL CRouteMixCom::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so all drawing is left to OnPaint.
    return TRUE;
}

HBRUSH CRouteMixCom::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // pWnd may be null. Any window that is not a row's edit keeps the default colours and brush.
    const int nRow = pWnd ? MixRowOfEdit(static_cast<UINT>(pWnd->GetDlgCtrlID())) : 0;
    // A focused edit keeps its highlight look.
    if (nRow != 0 && ::GetFocus() != pWnd->m_hWnd)
        pDC->SetTextColor(IsMixRowOfSource(nRow, g_inputSetup[INPUT_SETUP_SOURCE]) ? CLR_VALUE_LIT : CLR_VALUE);
    return hbr;
}

void CRouteMixCom::OnDestroy()
{
    // Slider art and the tooltip are released before the base destroys the window; InitPanel makes
    // both again.
    ReleaseBitmaps();
    m_pTooltip.reset();
    CDialog::OnDestroy();
}
