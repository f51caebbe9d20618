/*
 * Provides the distance panel, which finds output delays from speaker distances.
 * RegisterDistancePanelDialog builds the in-memory template, and it must run before Create. Each
 * output has a disabled speaker mark, an edit and a hidden spin, and the spin holds the distance
 * as a delay sample count. OnCalculate turns those distances into delays relative to the farthest
 * speaker and writes them to the output data and the page's strips, OnReset zeroes them, and
 * LoadFromDelays rebuilds distances from stored delays. The globals g_bDistanceReset and
 * g_bDistanceDelays decide whether stored delays can be read back as distances, and
 * g_bySystemFlags is changed under g_sendLock.
 */
#include "output/CarDlg.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "output/OutputDlg.h"
#include "output/OutputGlobals.h"
#include "output/OutputView.h"
#include "output/PanelLayout.h"
#include "output/PanelSkinIds.h"
#include "pages/FocusWalk.h"
#include "pages/NumericField.h"
#include "pages/PanelSkins.h"
#include "platform/gui/DlgTemplate.h"

#include <algorithm>

namespace {

// Edits and spins are numbered consecutively per output, which is what the command-range handlers
// and the index arithmetic rely on.
constexpr UINT IDC_DISTANCE_EDIT_LAST = IDC_DISTANCE_EDIT_FIRST + DISTANCE_OUTPUTS - 1;
constexpr UINT IDC_DISTANCE_SPIN_LAST = IDC_DISTANCE_SPIN_FIRST + DISTANCE_OUTPUTS - 1;

AfxDlgItem Row(LPCTSTR lpszClass, UINT nID, DWORD dwStyle, const DluRect& r)
{
    // The template item has empty text and takes its place and size in dialog units from the
    // DluRect.
    return {lpszClass, "", static_cast<int>(nID), dwStyle, r.x, r.y, r.cx, r.cy};
}

int DistanceType(int nMode)
{
    // Any mode other than ms or inch maps to centimetres.
    if (nMode == DISTANCE_UNIT_MS)
        return NUM_TYPE_DELAY_MS;
    return nMode == DISTANCE_UNIT_INCH ? NUM_TYPE_DELAY_INCH : NUM_TYPE_DELAY_CM;
}

} // namespace

void RegisterDistancePanelDialog()
{
    AfxDlgTemplate dlg(DLG_CHILD, CAR_DIALOG.cx, CAR_DIALOG.cy, PANEL_FONT_FACE, PANEL_FONT_POINTS);
    dlg.Item(Row("BUTTON", IDC_DISTANCE_RESET, BS_PUSHBUTTON, CAR_RESET));
    dlg.Item(Row("BUTTON", IDC_DISTANCE_CALCULATE, BS_PUSHBUTTON, CAR_CALCULATE));
    for (UINT n = 0; n < DISTANCE_OUTPUTS; ++n) {
        const CarPlace& place = CAR_PLACES[n];
        dlg.Item(Row("BUTTON", IDC_SPEAKER_MARK_FIRST + n, BS_PUSHBUTTON, place.mark));
        dlg.Item(Row("EDIT", IDC_DISTANCE_EDIT_FIRST + n, ES_CENTER | ES_AUTOHSCROLL, place.edit));
        // Value holders, as the page's spins are: the distances are typed.
        dlg.Item(Row("msctls_updown32", IDC_DISTANCE_SPIN_FIRST + n, ITEM_HIDDEN, place.spin));
    }
    // Registration under IDD_DISTANCE_PANEL makes the template available to the CDialog
    // constructor and Create.
    AfxRegisterDialog(IDD_DISTANCE_PANEL, dlg);
}

IMPLEMENT_DYNAMIC(CCarDlg, CDialog)

BEGIN_MESSAGE_MAP(CCarDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_COMMAND(IDC_DISTANCE_CALCULATE, OnCalculate)
    ON_COMMAND(IDC_DISTANCE_RESET, OnReset)
    ON_COMMAND_RANGE(IDC_DISTANCE_EDIT_FIRST, IDC_DISTANCE_EDIT_LAST, OnDistanceEdit)
    ON_COMMAND_RANGE(IDC_DISTANCE_SPIN_FIRST, IDC_DISTANCE_SPIN_LAST, OnDistanceSpin)
    ON_MESSAGE(UM_FOCUS_MOVE, OnFocusMove)
    ON_MESSAGE(UM_FOCUS_ENTER, OnFocusEnter)
END_MESSAGE_MAP()

CCarDlg::CCarDlg() : CDialog(IDD_DISTANCE_PANEL)
{
    // The three backgrounds (Chinese, English, German) are loaded once here, and OnPaint chooses
    // among them.
    const std::pair<CBitmap*, UINT> backs[] = {
        {&m_bmpBackZh, IDB_CAR_BACK_ZH}, {&m_bmpBackEn, IDB_CAR_BACK_EN}, {&m_bmpBackDe, IDB_CAR_BACK_DE}};
    for (const auto& [pBitmap, nID] : backs) {
        pBitmap->DeleteObject();
        pBitmap->LoadBitmap(nID);
    }
}

BOOL CCarDlg::Create(CWnd* pParent)
{
    return CDialog::Create(IDD_DISTANCE_PANEL, pParent);
}

void CCarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DISTANCE_RESET, m_btnReset);
    DDX_Control(pDX, IDC_DISTANCE_CALCULATE, m_btnCalculate);
    // Each output's spin, edit and mark are bound together, from the last output to the first.
    for (int n = DISTANCE_OUTPUTS - 1; n >= 0; --n) {
        DDX_Control(pDX, IDC_DISTANCE_SPIN_FIRST + n, m_spinDistance[n]);
        DDX_Control(pDX, IDC_DISTANCE_EDIT_FIRST + n, m_editDistance[n]);
        DDX_Control(pDX, IDC_SPEAKER_MARK_FIRST + n, m_btnSpeaker[n]);
    }
}

BOOL CCarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int n = 0; n < DISTANCE_OUTPUTS; ++n) {
        CBitButton& mark = m_btnSpeaker[n];
        mark.SetBitmaps(IDB_SPEAKER_MARK, IDB_SPEAKER_MARK_LIT, IDB_SPEAKER_MARK_LIT, IDB_SPEAKER_MARK_LIT,
                        IDB_SPEAKER_MARK_LIT, IDB_SPEAKER_MARK);
        // Disabled images are given as well because the marks are disabled; only SetCheck from
        // HighlightSpeakers changes their look.
        mark.SetDisabledBitmaps(IDB_SPEAKER_MARK, IDB_SPEAKER_MARK_LIT);
        mark.EnableWindow(FALSE);
        // Every edit starts as a centimetre field over 0..DISTANCE_MAX, and LoadFromDelays or
        // SetUnitMode retypes it later.
        BindNumericField({NUM_TYPE_DELAY_CM, 0.0, 0.0, "", 0, DISTANCE_MAX, 5}, m_editDistance[n], m_spinDistance[n]);
        // A typed ms or cm distance is taken silently; the calculation reads it.
        m_editDistance[n].m_bNoCommitNotify = TRUE;
        m_spinDistance[n].SetPos(0);
    }
    SetLanguageSkin();
    return TRUE;
}

void CCarDlg::SetLanguageSkin()
{
    // Language 1 selects Chinese and 2 German; German keeps the English reset images but has its
    // own calculate images.
    if (g_nLanguage == 1) {
        m_btnReset.SetBitmaps(IDB_RESET_ZH, IDB_RESET_HOVER_ZH, IDB_RESET_HOVER_ZH);
        m_btnCalculate.SetBitmaps(IDB_CALCULATE_ZH, IDB_CALCULATE_HOVER_ZH, IDB_CALCULATE_HOVER_ZH);
    } else if (g_nLanguage == 2) {
        m_btnReset.SetBitmaps(IDB_RESET, IDB_RESET_HOVER, IDB_RESET_HOVER);
        m_btnCalculate.SetBitmaps(IDB_CALCULATE_DE, IDB_CALCULATE_HOVER_DE, IDB_CALCULATE_HOVER_DE);
    } else {
        m_btnReset.SetBitmaps(IDB_RESET, IDB_RESET_HOVER, IDB_RESET_HOVER);
        m_btnCalculate.SetBitmaps(IDB_CALCULATE_EN, IDB_CALCULATE_HOVER_EN, IDB_CALCULATE_HOVER_EN);
    }
    // The test lets this run before the window exists.
    if (m_hWnd)
        Invalidate();
}

void CCarDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintPanelBackground(*this, dc, g_nLanguage == 1 ? m_bmpBackZh : g_nLanguage == 2 ? m_bmpBackDe : m_bmpBackEn);
}

BOOL CCarDlg::OnEraseBkgnd(CDC*)
{
    // Erasing is skipped, and the background is left to OnPaint.
    return TRUE;
}

CKTV_OutData* CCarDlg::Output(int nOutput)
{
    // Also records the looked-up output in m_pCurOutput; with no m_pData the result is null.
    m_pCurOutput = m_pData ? m_pData->GetOutput(nOutput) : nullptr;
    return m_pCurOutput;
}

void CCarDlg::LoadFromDelays()
{
    int nDelays[DISTANCE_OUTPUTS] = {};
    int nLargest = 0;
    for (int n = 0; n < DISTANCE_OUTPUTS; ++n) {
        if (CKTV_OutData* pOut = Output(n))
            nDelays[n] = pOut->GetDelay();
        // The first output seeds the maximum, so the largest delay is found even when every delay
        // is 0.
        if (n == 0 || nDelays[n] >= nLargest)
            nLargest = nDelays[n];
    }
    // Distances are rebuilt only if the last action was a calculation and not a reset; otherwise
    // every distance shows 0.
    const BOOL bRelative = !g_bDistanceReset && g_bDistanceDelays == 1;
    for (int n = 0; n < DISTANCE_OUTPUTS; ++n) {
        // Delays from the unit or a file may lie outside what an edit shows.
        const int nDistance = bRelative ? std::clamp(nLargest - nDelays[n], 0, DISTANCE_MAX) : 0;
        m_spinDistance[n].SetPos(nDistance);
    }
    // The selected output's mark is checked, but no other mark is cleared.
    if (g_nSelectedOutput >= 0 && g_nSelectedOutput < DISTANCE_OUTPUTS)
        m_btnSpeaker[g_nSelectedOutput].SetCheck(TRUE);
    // The inch choice is the user's: nothing stored can say inch.
    if (g_nDistanceUnit != DISTANCE_UNIT_INCH)
        SetUnitMode((g_bySystemFlags & SYSFLAG_STRIP_DELAY_MS) ? DISTANCE_UNIT_MS : DISTANCE_UNIT_CM);
}

void CCarDlg::SetUnitMode(int nMode)
{
    // The mode is stored even when it is out of range, but only a valid mode retypes the edits.
    g_nDistanceUnit = nMode;
    if (nMode < DISTANCE_UNIT_MS || nMode > DISTANCE_UNIT_INCH)
        return;
    for (CNumEdit& edit : m_editDistance)
        edit.SetType(DistanceType(nMode), "");
}

void CCarDlg::HighlightSpeakers(int nOutput)
{
    if (nOutput < 0 || nOutput >= DISTANCE_OUTPUTS)
        return;
    // With links, the chosen output and every output sharing its nonzero link key are checked.
    // m_nHighlighted is not updated on this path.
    if (g_bAnyOutputLinked) {
        const int nKey = g_outputLinkKey[nOutput];
        for (int i = 0; i < DISTANCE_OUTPUTS; ++i)
            m_btnSpeaker[i].SetCheck(i == nOutput || (nKey != 0 && g_outputLinkKey[i] == nKey));
        return;
    }
    // Without links, only the previously highlighted mark is cleared.
    m_btnSpeaker[m_nHighlighted].SetCheck(FALSE);
    m_btnSpeaker[nOutput].SetCheck(TRUE);
    m_nHighlighted = nOutput;
}

void CCarDlg::SetDistance(int nOutput, int nSamples)
{
    if (nOutput >= 0 && nOutput < DISTANCE_OUTPUTS)
        m_spinDistance[nOutput].SetPos(std::clamp(nSamples, 0, DISTANCE_MAX));
}

void CCarDlg::FocusDistance(int nOutput)
{
    if (nOutput < 0 || nOutput >= DISTANCE_OUTPUTS)
        return;
    m_editDistance[nOutput].SetFocus();
    HighlightSpeakers(nOutput);
}

void CCarDlg::OnCalculate()
{
    // Pulls typed values through DDX before the spin positions are read.
    UpdateData(TRUE);
    double dDistance[DISTANCE_OUTPUTS];
    for (int n = 0; n < DISTANCE_OUTPUTS; ++n)
        dDistance[n] = m_spinDistance[n].GetPos();
    double dFarthest = dDistance[0];
    for (double d : dDistance)
        if (d >= dFarthest)
            dFarthest = d;
    for (int n = 0; n < DISTANCE_OUTPUTS; ++n) {
        // Delay is the farthest distance minus the speaker's own: distances 100, 300 and 250 give
        // delays 200, 0 and 50.
        const int nDelay = static_cast<int>(dFarthest - dDistance[n]);
        if (m_pPage)
            m_pPage->SetStripDelay(n, nDelay);
        // The output's data is written only when its delay actually changes.
        if (CKTV_OutData* pOut = Output(n); pOut && pOut->GetDelay() != nDelay)
            pOut->SetDelay(static_cast<short>(nDelay));
        // The farthest speaker is the reference: its delay stays 0.
        if (m_pPage)
            m_pPage->EnableStripDelayEdit(n, !(dDistance[n] == dFarthest && dFarthest > 0));
    }
    // The pair delay texts are refreshed only after every strip has its new delay.
    if (m_pPage)
        for (int n = 0; n < DISTANCE_OUTPUTS; ++n)
            m_pPage->ShowPairDelay(n);
    // These flags let LoadFromDelays rebuild distances later.
    g_bDistanceReset = 0;
    g_bDistanceDelays = 1;
    // The system flag is set only while a device is connected, and the master setup is then marked
    // dirty.
    if (g_bDeviceConnected) {
        {
            CCriticalSectionGuard guard(g_sendLock);
            g_bySystemFlags = static_cast<BYTE>(g_bySystemFlags | SYSFLAG_DISTANCE_DELAYS);
        }
        if (g_pOutputView)
            g_pOutputView->SetMasterSetupDirty(TRUE);
    }
}

void CCarDlg::OnReset()
{
    for (int n = 0; n < DISTANCE_OUTPUTS; ++n) {
        m_spinDistance[n].SetPos(0);
        if (m_pPage)
            m_pPage->SetStripDelay(n, 0);
        if (CKTV_OutData* pOut = Output(n))
            pOut->SetDelay(0);
        if (m_pPage) {
            m_pPage->EnableStripDelayEdit(n, TRUE);
            // Only the first PAIR_PANELS outputs have a pair panel whose text must be reset.
            if (n < PAIR_PANELS)
                m_pPage->SetPairPanelDelayText(n, "0");
        }
    }
    g_bDistanceReset = 1;
    g_bDistanceDelays = 0;
    if (g_bDeviceConnected) {
        {
            CCriticalSectionGuard guard(g_sendLock);
            // This clears the bit that OnCalculate sets.
            g_bySystemFlags = static_cast<BYTE>(g_bySystemFlags & ~SYSFLAG_DISTANCE_DELAYS);
        }
        if (g_pOutputView)
            g_pOutputView->SetMasterSetupDirty(TRUE);
    }
}

void CCarDlg::OnDistanceEdit(UINT nID)
{
    // The id offset from the first edit gives the output index.
    HighlightSpeakers(static_cast<int>(nID - IDC_DISTANCE_EDIT_FIRST));
}

void CCarDlg::OnDistanceSpin(UINT nID)
{
    // The id offset from the first spin gives the output index.
    HighlightSpeakers(static_cast<int>(nID - IDC_DISTANCE_SPIN_FIRST));
}

BOOL CCarDlg::PreTranslateMessage(MSG* pMsg)
{
    // These keys walk the edits and still reach the edit itself.
    static constexpr WalkKey WALK_KEYS[] = {{VK_RETURN, WALK_NEXT},
                                            {VK_TAB, WALK_NEXT},
                                            {VK_RIGHT, WALK_NEXT},
                                            {VK_LEFT, WALK_PREVIOUS},
                                            {VK_ESCAPE, WALK_LEAVE}};
    // Enter, Tab and Right move forward, Left moves back, and Esc leaves the edits.
    if (pMsg->message == WM_KEYDOWN && TakeWalkStep(*this, StepOfKey(WALK_KEYS, pMsg->wParam)))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CCarDlg::OnFocusMove(WPARAM wParam, LPARAM lParam)
{
    WalkFocus(*this, wParam, lParam);
    return 0;
}

LRESULT CCarDlg::OnFocusEnter(WPARAM wParam, LPARAM)
{
    // wParam carries the id of the edit that Enter was pressed in.
    FocusNext(static_cast<int>(wParam));
    return 0;
}

void CCarDlg::FocusPrevious(int nID)
{
    // Ids outside the distance edits are ignored.
    const int n = nID - static_cast<int>(IDC_DISTANCE_EDIT_FIRST);
    if (n < 0 || n >= DISTANCE_OUTPUTS)
        return;
    // From the first edit, focus goes back to the page's last strip delay edit.
    if (n == 0) {
        if (m_pPage)
            m_pPage->FocusStripDelayEdit(DISTANCE_OUTPUTS - 1);
        return;
    }
    FocusDistance(n - 1);
}

void CCarDlg::FocusNext(int nID)
{
    const int n = nID - static_cast<int>(IDC_DISTANCE_EDIT_FIRST);
    if (n < 0 || n >= DISTANCE_OUTPUTS)
        return;
    // From the last edit, focus moves on to the page's first band edit.
    if (n == DISTANCE_OUTPUTS - 1) {
        if (m_pPage)
            m_pPage->FocusFirstBandEdit();
        return;
    }
    FocusDistance(n + 1);
}
