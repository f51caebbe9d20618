// The input picker and the Hi-Level source dialog.

#include "input/InMode_Dlg.h"

#include "input/InputPageSkinIds.h"
#include "model/DataDefine.h"
#include "platform/gui/Resources.h"

#include <iterator>

namespace {

// A jack: its input and its PNG sets (normal, hover, down; Chinese the
// same, 0 where it has none).
struct JackInfo {
    // Control id the entry binds to; IndexOfJack matches on it, and the entry's position in JACKS
    // is also its slot in m_btnJack.
    UINT nID;
    // Input index the jack reports to the page; inputs 3, 4 and 5 each have several jacks because
    // every AUX mode draws its own jack for the same input.
    int nInput;
    // First of three consecutive image ids: nPng normal, nPng + 1 hover, nPng + 2 pressed, and
    // OnInitDialog reuses nPng + 2 for every checked state.
    UINT nPng;
    // Same three-image layout for the Chinese art; 0 makes OnInitDialog skip the Chinese set for
    // that jack.
    UINT nPngZh;
};
// The order here fixes each jack's slot in m_btnJack[11], so DoDataExchange, Jack and OnInitDialog
// depend on it; for example IDC_JACK_AUX_4CH sits at index 6 and reports input 3.
constexpr JackInfo JACKS[11] = {
    {IDC_JACK_SPDIF, 0, 673, 4448},     {IDC_JACK_HILEVEL, 1, 676, 4451}, {IDC_JACK_BLUETOOTH, 2, 688, 4454},
    {IDC_JACK_AUX1, 3, 655, 4430},      {IDC_JACK_AUX2, 4, 658, 4433},    {IDC_JACK_AUX3, 5, 661, 4436},
    {IDC_JACK_AUX_4CH, 3, 667, 4439},   {IDC_JACK_AUX_2CH, 4, 700, 4442}, {IDC_JACK_AUX_6CH, 3, 670, 4445},
    {IDC_JACK_SPARE5, 5, 703, 0},       {IDC_JACK_SPARE4, 4, 710, 0},
};

// Jacks of inputs 3..5 per AUX mode (0: none).
constexpr UINT AUX_JACKS[3][3] = {
    {IDC_JACK_AUX1, IDC_JACK_AUX2, IDC_JACK_AUX3},
    {IDC_JACK_AUX_4CH, IDC_JACK_AUX_2CH, 0},
    {IDC_JACK_AUX_6CH, 0, 0},
};
// What ReleaseAllButtons unchecks besides the fixed jacks, per mode.
constexpr UINT MODE_JACKS[3][3] = {
    {IDC_JACK_AUX1, IDC_JACK_AUX2, IDC_JACK_AUX3},
    {IDC_JACK_AUX_4CH, IDC_JACK_AUX_2CH, IDC_JACK_SPARE5},
    {IDC_JACK_AUX_6CH, IDC_JACK_SPARE4, 0},
};

// Linear search of JACKS by control id, giving the table index or -1 for an id that is not a jack.
int IndexOfJack(UINT nID)
{
    for (int i = 0; i < static_cast<int>(std::size(JACKS)); ++i)
        if (JACKS[i].nID == nID)
            return i;
    return -1;
}

} // namespace

// The two command ranges route clicks by id span, so the jack ids must fall inside them; an id
// inside a span that is not in JACKS reaches OnPickInput and is dropped there because InputOfJack
// returns -1.
IMPLEMENT_DYNAMIC(CInMode_Dlg, CDialog)

BEGIN_MESSAGE_MAP(CInMode_Dlg, CDialog)
    ON_COMMAND_RANGE(IDC_JACK_HILEVEL, IDC_JACK_AUX3, OnPickInput)
    ON_COMMAND_RANGE(IDC_JACK_AUX_4CH, IDC_JACK_BLUETOOTH, OnPickInput)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CInMode_Dlg::CInMode_Dlg(CWnd* pParent) : CDialog(IDD_INPUT_PICKER, pParent) {}

CInMode_Dlg::~CInMode_Dlg() = default;

// Binds each JACKS entry to the m_btnJack slot of the same index, which keeps the table and the
// button array aligned.
void CInMode_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < static_cast<int>(std::size(JACKS)); ++i)
        DDX_Control(pDX, static_cast<int>(JACKS[i].nID), m_btnJack[i]);
}

// An unknown id falls back to slot 0 (the SPDIF jack), so callers always get a button and never
// index out of range.
CBtnPng& CInMode_Dlg::Jack(UINT nID)
{
    const int i = IndexOfJack(nID);
    return m_btnJack[i < 0 ? 0 : i];
}

UINT CInMode_Dlg::JackOf(int nInput, int nGroup)
{
    switch (nInput) {
    case 0:
        return IDC_JACK_SPDIF;
    case 1:
        return IDC_JACK_HILEVEL;
    case 2:
        return IDC_JACK_BLUETOOTH;
    case 3:
    case 4:
    case 5:
        // AUX inputs look up the mode's row; input 4 in mode 1 gives AUX_JACKS[1][1],
        // IDC_JACK_AUX_2CH, while input 5 in mode 2 gives 0, meaning the mode shows no jack for
        // it.
        return nGroup >= 0 && nGroup < 3 ? AUX_JACKS[nGroup][nInput - 3] : 0;
    default:
        return 0;
    }
}

// Maps a jack back through JACKS, so every AUX-mode variant of an input reports the same index.
int CInMode_Dlg::InputOfJack(UINT nID)
{
    const int i = IndexOfJack(nID);
    return i < 0 ? -1 : JACKS[i].nInput;
}

BOOL CInMode_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Drops any panel from an earlier initialisation before the resource is read again.
    m_pPanel.reset();
    if (const std::vector<BYTE>* pBytes = AfxFindResourceData(IDP_PICKER_PANEL, "PNG"))
        m_pPanel.reset(Gdiplus::Bitmap::FromBytes(pBytes->data(), pBytes->size()));
    // Without the panel PNG the sizes stay 0, and the page later places the picker with that zero
    // size.
    if (m_pPanel) {
        m_nPanelHeight = static_cast<int>(m_pPanel->GetHeight());
        m_nPanelWidth = static_cast<int>(m_pPanel->GetWidth());
        SetWindowPos(nullptr, 0, 0, m_nPanelWidth, m_nPanelHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
    // Stays null until the page sets it after Create, so clicks before then post nothing.
    m_pParent = nullptr;
    for (int i = 0; i < static_cast<int>(std::size(JACKS)); ++i) {
        const JackInfo& j = JACKS[i];
        CBtnPng& jack = m_btnJack[i];
        jack.SetPngImages(j.nPng, j.nPng + 1, j.nPng + 2);
        jack.SetCheckedPngImages(j.nPng + 2, j.nPng + 2, j.nPng + 2);
        // Jacks with no Chinese art keep only their default images.
        if (j.nPngZh)
            jack.SetChinesePngImages(j.nPngZh, j.nPngZh + 1, j.nPngZh + 2, j.nPngZh + 2, j.nPngZh + 2,
                                     j.nPngZh + 2);
    }
    return TRUE;
}

// Marks the clicked jack but leaves g_nSelectedInput alone; the page receives the input in lParam
// and makes the actual choice.
void CInMode_Dlg::OnPickInput(UINT nID)
{
    const int nInput = InputOfJack(nID);
    if (nInput < 0)
        return;
    // ReleaseSelection must run before the new jack is checked, while g_nSelectedInput still names
    // the old input; clicking the current input only re-posts the message.
    if (nInput != g_nSelectedInput) {
        ReleaseSelection();
        Jack(nID).SetCheck(TRUE);
    }
    if (m_pParent)
        m_pParent->PostMessage(UM_INPUT_PICKED, 0, nInput);
}

// Hides the AUX jacks of all three modes, then shows the current mode's; an out-of-range
// g_nInputGroup leaves every AUX jack hidden.
void CInMode_Dlg::ShowButtonSet()
{
    for (int g = 0; g < 3; ++g)
        for (UINT nID : AUX_JACKS[g])
            if (nID)
                Jack(nID).ShowWindow(SW_HIDE);
    if (g_nInputGroup < 0 || g_nInputGroup > 2)
        return;
    for (UINT nID : AUX_JACKS[g_nInputGroup])
        if (nID)
            Jack(nID).ShowWindow(SW_SHOW);
}

// Works through the current AUX mode, so an input that mode draws no jack for (JackOf gives 0)
// changes nothing.
void CInMode_Dlg::CheckJack(int nInput, BOOL bCheck)
{
    if (const UINT nID = JackOf(nInput, g_nInputGroup))
        Jack(nID).SetCheck(bCheck);
}

void CInMode_Dlg::ShowSelection()
{
    ReleaseAllButtons();
    CheckJack(g_nSelectedInput, TRUE);
}

void CInMode_Dlg::ReleaseSelection()
{
    CheckJack(g_nSelectedInput, FALSE);
}

// Unchecks the three fixed jacks plus the current mode's row of MODE_JACKS, spare jacks included;
// jacks that belong to other modes keep their check state.
void CInMode_Dlg::ReleaseAllButtons()
{
    for (UINT nID : {IDC_JACK_SPDIF, IDC_JACK_HILEVEL, IDC_JACK_BLUETOOTH})
        Jack(nID).SetCheck(FALSE);
    if (g_nInputGroup < 0 || g_nInputGroup > 2)
        return;
    for (UINT nID : MODE_JACKS[g_nInputGroup])
        if (nID)
            Jack(nID).SetCheck(FALSE);
}

// Redraws nine jacks; the two spare jacks are not in the list.
void CInMode_Dlg::InvalidateButtons()
{
    for (UINT nID : {IDC_JACK_HILEVEL, IDC_JACK_AUX1, IDC_JACK_AUX2, IDC_JACK_AUX3, IDC_JACK_AUX_4CH,
                     IDC_JACK_AUX_2CH, IDC_JACK_AUX_6CH, IDC_JACK_SPDIF, IDC_JACK_BLUETOOTH})
        Jack(nID).Redraw();
}

void CInMode_Dlg::ShowInput0Button(int nCmdShow)
{
    Jack(IDC_JACK_SPDIF).ShowWindow(nCmdShow);
}

void CInMode_Dlg::ShowInput2Button(int nCmdShow)
{
    Jack(IDC_JACK_BLUETOOTH).ShowWindow(nCmdShow);
}

// Copies the strip of the page's drawing beneath the picker into a memory bitmap, so OnPaint can
// lay the panel PNG over the page background; the page calls it from its own OnPaint.
void CInMode_Dlg::CaptureBackground(CDC* pPageDC)
{
    if (!pPageDC || !GetSafeHwnd())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The window rectangle is turned into page client coordinates, and its top-left corner is the
    // offset read from the page DC.
    if (CWnd* pPage = GetParent())
        pPage->ScreenToClient(&rcWindow);
    // Each call throws away the previous capture and builds a new one sized to the current client
    // area.
    m_dcBackground.DeleteDC();
    m_bmpBackground.DeleteObject();
    m_dcBackground.CreateCompatibleDC(pPageDC);
    m_bmpBackground.CreateCompatibleBitmap(pPageDC, rcClient.Width(), rcClient.Height());
    m_dcBackground.SelectObject(&m_bmpBackground);
    m_dcBackground.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), pPageDC, rcWindow.left, rcWindow.top, SRCCOPY);
}

// Draws the captured background first and then the panel with GDI+, so areas the PNG leaves
// transparent show the page; before the first capture only the panel is drawn.
void CInMode_Dlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_dcBackground.GetSafeHdc())
        dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &m_dcBackground, 0, 0, SRCCOPY);
    if (!m_pPanel)
        return;
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    graphics.DrawImage(m_pPanel.get(), 0, 0, m_nPanelWidth, m_nPanelHeight);
}

// Reports the background as erased without painting anything, leaving all drawing to OnPaint.
BOOL CInMode_Dlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Return, Esc and Tab take the focus to the dialog and are returned unhandled, which skips
// CDialog's dialog-key processing (default button, cancel, tab order) for them.
BOOL CInMode_Dlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB)) {
        SetFocus();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

IMPLEMENT_DYNAMIC(CHiLevelSourceDlg, CDialog)

BEGIN_MESSAGE_MAP(CHiLevelSourceDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CHiLevelSourceDlg::CHiLevelSourceDlg(CWnd* pParent) : CDialog(IDD_HILEVEL_SOURCE, pParent) {}

BOOL CHiLevelSourceDlg::DestroyWindow()
{
    return CWnd::DestroyWindow();
}

void CHiLevelSourceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CHiLevelSourceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

// Unlike the picker, Tab is not caught here, so it still reaches CDialog's dialog-key handling.
BOOL CHiLevelSourceDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        SetFocus();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Building the CPaintDC begins and ends painting, which validates the region while drawing
// nothing.
void CHiLevelSourceDlg::OnPaint()
{
    CPaintDC dc(this);
}
