/*
 * Builds the input-mix page: one level panel per output at fixed positions, then one pair panel
 * per output pair that copies the left panel's row texts and slider positions and sits in the
 * right output's frame. For each pair linked at start-up, the right panel is hidden and the pair
 * panel is shown in its place. Panels report edits with UM_MIX_CELL_EDITED; the page refreshes a
 * linked pair panel's row and forwards the message to the view. UM_MIX_PANEL_FOCUS moves the
 * highlight frame that OnPaint draws. CreatePanels reads m_pKtvData, so it must be set before the
 * dialog is created.
 */
#include "input/MixInPutCom.h"

#include "input/InputSkinIds.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "pages/PanelSkins.h"
#include "pages/StripResources.h"

IMPLEMENT_DYNAMIC(CMixInPutCom, CDialog)

namespace {

constexpr int PANEL_TOP = 20;
constexpr COLORREF CLR_LABEL = RGB(122, 123, 122);
constexpr COLORREF CLR_LABEL_LIT = RGB(255, 255, 255);
constexpr COLORREF CLR_FRAME = RGB(211, 156, 41);
constexpr int NAME_FONT_PX = 13;
constexpr int HINT_FONT_PX = 11;

struct PositionHint {
    LPCTSTR lpszEnglish;
    LPCTSTR lpszGerman;
};
// Rows without a hint keep the template's empty text.
const PositionHint POSITION_HINTS[MIX_ROWS] = {
    {"[Front-L]", "[Vorne-L]"}, {"[Front-R]", "[Vorne-R]"}, {"[Rear-L]", "[Hinten-L]"}, {"[Rear-R]", "[Hinten-R]"},
    {"[Sub-L]", "[Sub-L]"},     {"[Sub-R]", "[Sub-R]"},     {nullptr, nullptr},         {nullptr, nullptr},
    {"[Digital-L]", "[Digital-L]"}, {"[Digital-R]", "[Digital-R]"}, {nullptr, nullptr}, {nullptr, nullptr},
};

LPCTSTR PageTitle(int nLanguage)
{
    switch (nLanguage) {
    case 1: return "输入音量";
    case 2: return "Konfiguration der Ein- und Ausgangssignale, Pegel & Aufteilung";
    default: return "Input volume";
    }
}

bool IsPanel(int n)
{
    return n >= 0 && n < MIX_PANELS;
}

}  // namespace

CRect MixPanelRect(int nPanel)
{
    // Panels are 134 pixels apart from x 84, and panels 4 and up shift one pixel more, e.g. panel
    // 4 starts at 84 + 536 + 1 = 621.
    const int x = 84 + 134 * nPanel + (nPanel >= 4 ? 1 : 0);
    return CRect(x, PANEL_TOP, x + MIX_LEVEL_PANEL_CX, PANEL_TOP + MIX_LEVEL_PANEL_CY);
}

CRect MixFrameRect(int nPanel)
{
    const CRect rc = MixPanelRect(nPanel);
    // The frame starts one pixel left of and above the panel, is 117 pixels wide and always ends
    // at y 629, e.g. panel 0 gives (83, 19, 200, 629).
    return CRect(rc.left - 1, PANEL_TOP - 1, rc.left + 116, 629);
}

LPCTSTR MixPositionHint(int nRow, int nLanguage)
{
    // Rows outside 1..MIX_ROWS and language 1 give null, as do rows whose table entry is empty.
    // Any language other than 1 or 2 gets the English hint.
    if (nRow < 1 || nRow > MIX_ROWS || nLanguage == 1)
        return nullptr;
    const PositionHint& hint = POSITION_HINTS[nRow - 1];
    return nLanguage == 2 ? hint.lpszGerman : hint.lpszEnglish;
}

BEGIN_MESSAGE_MAP(CMixInPutCom, CDialog)
    ON_MESSAGE(UM_MIX_CELL_EDITED, OnMixCellEdited)
    ON_MESSAGE(UM_MIX_PANEL_FOCUS, OnPanelFocus)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CMixInPutCom::CMixInPutCom() : CDialog(IDD_INPUT_MIX_PAGE)
{
    // The frames are valid from construction; CreatePanels sets the same rectangles again.
    for (int i = 0; i < MIX_PANELS; ++i)
        m_rcFrame[i] = MixFrameRect(i);
}

CMixInPutCom::~CMixInPutCom() = default;

void CMixInPutCom::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < MIX_ROWS; ++i) {
        DDX_Control(pDX, static_cast<int>(IDC_MIX_SOURCE_NAME_FIRST + i), m_lblSource[i]);
        DDX_Control(pDX, static_cast<int>(IDC_MIX_POSITION_FIRST + i), m_lblPosition[i]);
    }
}

BOOL CMixInPutCom::OnInitDialog()
{
    CDialog::OnInitDialog();
    // These guards keep the bitmap and font from being created a second time if OnInitDialog runs
    // again on the same object.
    if (!m_bmpBack.GetSafeHandle())
        m_bmpBack.LoadBitmap(IDB_INPUT_MIX_BACK);
    if (!m_fontPage.GetSafeHandle())
        m_fontPage.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    SetFont(&m_fontPage);
    SetWindowText(PageTitle(g_nLanguage));

    CreatePanels();
    CreatePairPanels();
    // The link flag of the pair's left output (2k) decides whether pair panel k replaces the right
    // output's panel (2k+1).
    for (int k = 0; k < MIX_PAIR_PANELS; ++k) {
        if (g_linkGroups.m_bPairLinked[2 * k] != 1)
            continue;
        m_mixPanel[2 * k + 1].ShowWindow(SW_HIDE);
        m_pairPanel[k].ShowWindow(SW_SHOW);
        m_pairPanel[k].UpdateWindow();
    }
    m_nFramePanel = 0;
    m_nFocusPanel = 0;
    ShowLabels();
    return TRUE;
}

void CMixInPutCom::CreatePanels()
{
    for (int i = 0; i < MIX_PANELS; ++i) {
        CRouteMixCom& panel = m_mixPanel[i];
        panel.Create(IDD_MIX_LEVEL_PANEL, this);
        panel.SetOwner(this);
        panel.m_pOwner = this;
        panel.m_nOutput = i;
        panel.m_pOutData = m_pKtvData ? m_pKtvData->GetOutput(i) : nullptr;
        panel.InitPanel();
        const CRect rc = MixPanelRect(i);
        panel.MoveWindow(&rc);
        panel.ShowWindow(SW_SHOW);
        m_rcFrame[i] = MixFrameRect(i);
    }
}

void CMixInPutCom::CreatePairPanels()
{
    if (!m_fontPairValue.GetSafeHandle())
        m_fontPairValue.CreateFont(13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    for (int k = 0; k < MIX_PAIR_PANELS; ++k) {
        CBTLMixRoute& pair = m_pairPanel[k];
        pair.Create(IDD_MIX_PANEL, this);
        const CRouteMixCom& left = m_mixPanel[2 * k];
        for (int r = 1; r <= MIX_ROWS; ++r) {
            pair.m_lblRow[r - 1].SetFont(&m_fontPairValue);
            // Rows are 1-based on the level panels and 0-based in the pair panel's arrays. This
            // copy is made only here; later changes arrive through OnMixCellEdited.
            pair.SetRow(r - 1, left.GetRowText(r), left.GetRowPos(r));
        }
        const CRect& rcFrame = m_rcFrame[2 * k + 1];
        // The pair panel goes at the right output's frame corner, one pixel above and left of that
        // panel, and is one pixel wider.
        pair.MoveWindow(rcFrame.left, rcFrame.top, MIX_LEVEL_PANEL_CX + 1, MIX_LEVEL_PANEL_CY);
    }
}

void CMixInPutCom::ShowLabels()
{
    // The rows that belong to the current input source (from the setup bytes) get white names; all
    // other labels stay grey.
    const int nSource = g_inputSetup[INPUT_SETUP_SOURCE];
    for (int i = 0; i < MIX_ROWS; ++i) {
        for (CFontStatic* pLabel : {&m_lblSource[i], &m_lblPosition[i]}) {
            pLabel->SetAlignLeft(TRUE);
            pLabel->SetTextColor(CLR_LABEL);
        }
        m_lblSource[i].SetFontSize(NAME_FONT_PX);
        m_lblPosition[i].SetFontSize(HINT_FONT_PX);
        if (IsMixRowOfSource(i + 1, nSource))
            m_lblSource[i].SetTextColor(CLR_LABEL_LIT);
        m_lblSource[i].SetText(MixRowName(i + 1, g_nLanguage));
        // When there is no hint, the label keeps the template's text.
        if (LPCTSTR lpszHint = MixPositionHint(i + 1, g_nLanguage))
            m_lblPosition[i].SetText(lpszHint);
    }
}

void CMixInPutCom::ReleasePanelBitmaps()
{
    for (CRouteMixCom& panel : m_mixPanel)
        panel.ReleaseBitmaps();
    for (CBTLMixRoute& pair : m_pairPanel)
        pair.FreeSliderBitmaps();
}

LRESULT CMixInPutCom::OnMixCellEdited(WPARAM wParam, LPARAM lParam)
{
    const MixCell cell = MixCellOf(wParam);
    if (!IsPanel(cell.nOutput) || cell.nRow < 1 || cell.nRow > MIX_ROWS)
        return 0;
    // For a linked output, pair k = output / 2 mirrors the edited row, e.g. output 5, row 3
    // updates pair 2's label 2 and slider 2.
    if (g_linkGroups.m_bPairLinked[cell.nOutput] == 1) {
        CBTLMixRoute& pair = m_pairPanel[cell.nOutput / 2];
        const CRouteMixCom& panel = m_mixPanel[cell.nOutput];
        CStatic& label = pair.m_lblRow[cell.nRow - 1];
        // Hidden and shown again: the transparent label repaints on its panel.
        label.ShowWindow(SW_HIDE);
        label.SetWindowText(panel.GetRowText(cell.nRow));
        label.ShowWindow(SW_SHOW);
        pair.m_sliderRow[cell.nRow - 1].SetPos(panel.GetRowPos(cell.nRow));
    }
    // The message is forwarded only while the view's window exists, with wParam and lParam
    // unchanged.
    if (m_pView && m_pView->m_hWnd)
        m_pView->PostMessage(UM_MIX_CELL_CHANGED, wParam, lParam);
    return 0;
}

LRESULT CMixInPutCom::OnPanelFocus(WPARAM wParam, LPARAM)
{
    const int n = static_cast<int>(wParam);
    // The old frame is invalidated before the index changes, so both the old and the new rectangle
    // repaint.
    if (!IsPanel(n) || n == m_nFocusPanel)
        return 0;
    InvalidateRect(&m_rcFrame[m_nFramePanel], TRUE);
    m_nFramePanel = n;
    m_nFocusPanel = n;
    InvalidateRect(&m_rcFrame[n], TRUE);
    return 0;
}

BOOL CMixInPutCom::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN) {
        // A focused edit commits before the click goes on.
        SetFocus();
    } else if (pMsg->message == WM_KEYDOWN &&
               (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB)) {
        // Returning FALSE without CDialog's handling keeps dialog navigation away from these keys:
        // Return and Escape do not close the page, and Tab does not move between controls.
        SetFocus();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMixInPutCom::OnPaint()
{
    CPaintDC dc(this);
    PaintPanelBackground(*this, dc, m_bmpBack);
    // An out-of-range frame index paints only the background.
    if (!IsPanel(m_nFramePanel))
        return;
    CPen pen(PS_SOLID, 1, CLR_FRAME);
    CPen* pOldPen = dc.SelectObject(&pen);
    // The hollow brush draws just the outline. The old pen and brush are put back before the DC is
    // released.
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(&m_rcFrame[m_nFramePanel]);
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}

BOOL CMixInPutCom::OnEraseBkgnd(CDC*)
{
    // Erasing is skipped because OnPaint covers the whole page with the background bitmap.
    return TRUE;
}
