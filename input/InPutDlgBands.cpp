// Band editing on the input page: one worker per family taking the band
// index, each comparing before it sets and marking the band it edited; the
// EQ bypass, reset and mode switch with their questions; the keyboard walk
// between the band fields.

#include "input/InPutDlg.h"

#include "input/InputView.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Music_InData.h"
#include "pages/FocusWalk.h"
#include "platform/gui/App.h"

#include <algorithm>

namespace {

// Passed as AfxMessageBox's third argument, one value per language.
constexpr UINT CAPTION_INFO_ZH = static_cast<UINT>(-2);
constexpr UINT CAPTION_INFO_EN = static_cast<UINT>(-3);
// Band numbers are drawn black, and the marked one red.
constexpr COLORREF CLR_NUMBER = RGB(0, 0, 0);
constexpr COLORREF CLR_NUMBER_MARKED = RGB(255, 0, 0);

} // namespace

// Language 0 asks in English and any other value in Chinese; the result is true only when the user
// answers Yes.
BOOL CInPutDlg::AskYesNo(LPCTSTR lpszZh, LPCTSTR lpszEn)
{
    if (g_nLanguage == 0)
        return AfxMessageBox(lpszEn, MB_YESNO, CAPTION_INFO_EN) == IDYES;
    return AfxMessageBox(lpszZh, MB_YESNO, CAPTION_INFO_ZH) == IDYES;
}

// Remembers the band the strip is about to edit as the page's current band.
CFilter* CInPutDlg::BandToEdit(int nBand)
{
    m_pBand = BandOf(nBand);
    return m_pBand;
}

void CInPutDlg::ShowEqBypassLook()
{
    ShowEqBypass();
}

// Redraws that band on the curve, marks its number, and highlights the field in the edited row,
// the row value serving as the column index.
void CInPutDlg::EmphasiseBand(int nBand, EqBandRow row)
{
    if (m_pCurve)
        m_pCurve->Redraw(nBand);
    HighlightBandNumber(nBand, TRUE);
    HighlightEdit(nBand, row, TRUE);
}

void CInPutDlg::OnBandFrequency(int nBand)
{
    m_bands.ApplyField(nBand, EQ_ROW_FREQ);
}

void CInPutDlg::OnBandQ(int nBand)
{
    m_bands.ApplyField(nBand, EQ_ROW_Q);
}

void CInPutDlg::OnBandGain(int nBand)
{
    m_bands.ApplyField(nBand, EQ_ROW_GAIN);
}

// The model and the spin change only when the slider's value differs from the band; the band is
// emphasised either way, and on release the focus goes to the gain edit that EmphasiseBand has
// just highlighted.
void CInPutDlg::OnBandSlider(int nBand, BOOL bMoved)
{
    CFilter* pBand = BandOf(nBand);
    if (!pBand)
        return;
    const int nGainCode = m_bands.m_sliderGain[nBand].GetValue();
    m_pBand = pBand;
    if (pBand->GetGainCode() != nGainCode) {
        m_bands.m_spinGain[nBand].SetPosClamped(nGainCode);
        pBand->SetGainCode(nGainCode);
        ShowBandBypass(pBand->IsFlatOrBypassed(), nBand);
        ShowEqBypass();
    }
    EmphasiseBand(nBand, EQ_ROW_GAIN);
    if (bMoved && m_pHighlightEdit)
        m_pHighlightEdit->SetFocus();
}

void CInPutDlg::OnBandBypass(int nBand)
{
    CFilter* pBand = BandOf(nBand);
    if (!pBand)
        return;
    m_pBand = pBand;
    // The requested state is the opposite of the button's current check.
    m_bBandBypass = !m_bands.m_btnBypass[nBand].GetCheck();
    pBand->SetBypass(m_bBandBypass);
    // The value is read back because a flat band also counts as bypassed, so releasing the bypass
    // of a band with flat gain still shows it bypassed.
    m_bBandBypass = pBand->IsFlatOrBypassed();
    if (m_bBandBypass) {
        ShowBandBypass(TRUE, nBand);
    } else {
        m_bands.m_spinGain[nBand].SetPosClamped(pBand->GetGainCode());
        m_bands.m_sliderGain[nBand].SetValue(pBand->GetGainCode());
        m_bands.m_btnBypass[nBand].SetCheck(FALSE);
    }
    ShowEqBypass();
    EmphasiseBand(nBand, EQ_ROW_GAIN);
    m_bands.m_editGain[nBand].SetFocus();
}

void CInPutDlg::ShowBandBypass(BOOL bBypassed, int nBand)
{
    m_bands.ShowBandBypass(bBypassed, nBand);
}

void CInPutDlg::ShowEqBypass()
{
    CMusic_InData* pInput = ShownInput();
    if (!pInput)
        return;
    m_bEqBypass = pInput->IsEqFlat();
    m_btnEqBypass.SetCheck(m_bEqBypass);
}

// Only one number is marked at a time: the previous one is reset first, and bOn FALSE or a bad
// band just clears the mark.
void CInPutDlg::HighlightBandNumber(int nBand, BOOL bOn)
{
    if (m_pHighlightLabel)
        m_pHighlightLabel->SetFont("", 14, CLR_NUMBER, 1);
    m_pHighlightLabel = nullptr;
    if (!bOn || nBand < 0 || nBand >= INPUT_BANDS)
        return;
    m_pHighlightLabel = &m_bands.m_lblBand[nBand];
    m_pHighlightLabel->SetFont("", 14, CLR_NUMBER_MARKED, 1);
}

// Same single-mark scheme for the fields; nColumn picks the frequency, Q or gain row in
// m_bands.Field.
void CInPutDlg::HighlightEdit(int nBand, int nColumn, BOOL bOn)
{
    if (m_pHighlightEdit)
        m_pHighlightEdit->SetHighlight(FALSE);
    m_pHighlightEdit = nullptr;
    if (!bOn || nBand < 0 || nBand >= INPUT_BANDS)
        return;
    m_pHighlightEdit = &m_bands.Field(nColumn, nBand);
    m_pHighlightEdit->SetHighlight(TRUE);
}

void CInPutDlg::SelectBandNumber(int nBand)
{
    HighlightBandNumber(nBand, TRUE);
    if (m_pCurve)
        m_pCurve->Redraw(nBand);
}

// Reloads all three fields and the slider for the band and marks its gain field; the gain edit
// takes the focus only when the curve reports a finished drag, and that flag is cleared here.
void CInPutDlg::SelectBand(int nBand)
{
    CFilter* pBand = BandOf(nBand);
    if (!pBand)
        return;
    m_pBand = pBand;
    m_bands.m_spinFreq[nBand].SetPosClamped(pBand->GetFrequency());
    m_bands.m_spinQ[nBand].SetPosClamped(pBand->GetBandwidthIndex());
    m_bands.m_spinGain[nBand].SetPosClamped(pBand->GetGainCode());
    m_bands.m_sliderGain[nBand].SetValue(pBand->GetGainCode());
    m_bBandBypass = pBand->IsFlatOrBypassed();
    ShowBandBypass(m_bBandBypass, nBand);
    ShowEqBypass();
    HighlightBandNumber(nBand, TRUE);
    HighlightEdit(nBand, 2, TRUE);
    if (m_pCurve && m_pCurve->m_bDragEnded) {
        m_pCurve->m_bDragEnded = FALSE;
        m_bands.m_editGain[nBand].SetFocus();
    }
}

LRESULT CInPutDlg::OnCurveBandPicked(WPARAM wParam, LPARAM lParam)
{
    // wParam is the band and lParam the input; picks for any input other than the shown one are
    // ignored.
    if (static_cast<int>(lParam) == g_nSelectedInput)
        SelectBand(static_cast<int>(wParam));
    return 0;
}

LRESULT CInPutDlg::OnBandFocus(WPARAM wParam, LPARAM lParam)
{
    const int nBand = static_cast<int>(wParam);
    // Ignores focus requests for another input or for a band outside the strip.
    if (static_cast<int>(lParam) != g_nSelectedInput || nBand < 0 || nBand >= INPUT_BANDS)
        return 0;
    HighlightBandNumber(nBand, TRUE);
    HighlightEdit(nBand, 2, TRUE);
    m_bands.m_editGain[nBand].SetFocus();
    return 0;
}

void CInPutDlg::OnEqBypass()
{
    CMusic_InData* pInput = ShownInput();
    if (!pInput)
        return;
    HighlightBandNumber(-1, FALSE);
    HighlightEdit(-1, 0, FALSE);
    if (m_pCurve) {
        m_pCurve->m_pDragBand = nullptr;
        m_pCurve->Redraw(-1);
    }
    // The request is applied to the model before the question, so IsEqFlat below reflects it.
    const BOOL bRequest = !m_btnEqBypass.GetCheck();
    pInput->SetEqBypass(bRequest);
    // Releasing the bypass when every band is flat has nothing to bring back, so bypass is forced
    // on again with no question asked.
    if (!bRequest && pInput->IsEqFlat()) {
        // Nothing to restore: every band is flat or off.
        pInput->SetEqBypass(TRUE);
        m_btnEqBypass.SetCheck(TRUE);
        return;
    }
    m_bEqBypass = pInput->IsEqFlat();
    const BOOL bYes = m_bEqBypass ? AskYesNo("是否重置所选均衡？", "Reset selected Equalizer Settings?")
                                  : AskYesNo("是否恢复所选均衡?", "Whether Restore All EQ?");
    if (!bYes) {
        // On No the model and button go back to the opposite of the new state, which is the state
        // before the click.
        pInput->SetEqBypass(!m_bEqBypass);
        m_btnEqBypass.SetCheck(!m_bEqBypass);
        return;
    }
    for (int i = 0; i < INPUT_BANDS; ++i) {
        CFilter* pBand = pInput->GetBand(i);
        if (!pBand)
            continue;
        // Only when the EQ is live again are the stored gains reloaded into the spins and sliders.
        if (!m_bEqBypass) {
            m_bands.m_spinGain[i].SetPosClamped(pBand->GetGainCode());
            m_bands.m_sliderGain[i].SetValue(pBand->GetGainCode());
        }
        ShowBandBypass(pBand->IsFlatOrBypassed(), i);
    }
    if (m_pView)
        m_pView->SendInputBlock(g_nSelectedInput, 0);
    m_btnEqBypass.SetCheck(m_bEqBypass);
    if (m_pCurve)
        m_pCurve->Redraw(-1);
}

void CInPutDlg::OnEqReset()
{
    if (!ShownInput())
        return;
    if (!AskYesNo("是否重置所选通道EQ?", "Whether Reset EQ of Selected Channels?"))
        return;
    // The reset goes through the view, and the page then reloads from the model.
    if (m_pView)
        m_pView->ResetInputEq(g_nSelectedInput);
    RefreshInput();
}

void CInPutDlg::OnEqModeSwitch()
{
    CMusic_InData* pInput = ShownInput();
    if (!pInput)
        return;
    const BOOL bGraphic = !m_btnEqMode.GetCheck();
    const BOOL bYes = bGraphic ? AskYesNo("是否把参量均衡模式转换为图示均衡模式?", "Switch the Parametric EQ to Grafic EQ?")
                               : AskYesNo("是否把图示均衡模式转换为参量均衡模式?", "Switch the Grafic EQ to Parametric EQ?");
    if (!bYes)
        return;
    m_bGraphicEq = bGraphic;
    m_btnEqMode.SetCheck(bGraphic);
    // Relayouts the page before the model flag changes; after the view resets the input's EQ,
    // RefreshInput reloads every band in the new mode.
    SetGraphicMode(bGraphic);
    pInput->SetGraphicEq(bGraphic);
    if (m_pView)
        m_pView->ResetInputEq(g_nSelectedInput);
    if (m_pCurve)
        m_pCurve->Redraw(-1);
    RefreshInput();
}

UINT CInPutDlg::WalkTarget(UINT nID, UINT nKey) const
{
    int nBand = 0;
    const int nRow = m_bands.RowOfField(nID, nBand, INPUT_LIVE_BANDS);
    const bool bGraphic = m_btnEqMode.GetCheck() != FALSE;
    // Graphic mode walks the gain row alone; parametric the three rows in turn.
    const int nFirstRow = bGraphic ? 2 : 0;
    const int nRows = bGraphic ? 1 : 3;
    // With N live bands, a field's slot is (row - nFirstRow) * N + band, so parametric mode has 3N
    // slots and graphic mode N.
    const int nSlots = nRows * INPUT_LIVE_BANDS;
    auto idOf = [&](int nSlot) {
        // The double modulo wraps negative slots too: Left from slot 0 gives -1, then slot 3N - 1
        // in parametric mode, which is the last band's gain field.
        nSlot = (nSlot % nSlots + nSlots) % nSlots;
        return m_bands.FieldId(nFirstRow + nSlot / INPUT_LIVE_BANDS, nSlot % INPUT_LIVE_BANDS);
    };
    // The ids before the first field of a row start the walk (FocusFirstEdit).
    if (nRow < 0) {
        // Only Right from the id just before the first walked field starts the walk;
        // FocusFirstEdit posts exactly that id.
        if (nKey == VK_RIGHT && nID + 1 == m_bands.FieldId(nFirstRow, 0))
            return m_bands.FieldId(nFirstRow, 0);
        return 0;
    }
    // In graphic mode the hidden frequency and Q rows give no target.
    if (nRow < nFirstRow)
        return 0;
    const int nSlot = (nRow - nFirstRow) * INPUT_LIVE_BANDS + nBand;
    switch (nKey) {
    case VK_RIGHT:
        return idOf(nSlot + 1);
    case VK_LEFT:
        return idOf(nSlot - 1);
    case VK_RETURN:
        if (bGraphic)
            return idOf(nSlot + 1);
        // Column by column: frequency, Q, gain, then the next band.
        if (nRow < EQ_ROW_GAIN)
            return m_bands.FieldId(nRow + 1, nBand);
        // Return on a gain field goes to the next band's frequency, and the last band wraps to
        // band 0.
        return m_bands.FieldId(EQ_ROW_FREQ, (nBand + 1) % INPUT_LIVE_BANDS);
    default:
        return 0;
    }
}

void CInPutDlg::FocusField(UINT nID)
{
    // A zero target or an id with no control leaves the focus where it is.
    CWnd* pWnd = nID ? GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!pWnd)
        return;
    // The field that had the focus commits; the new one highlights itself.
    pWnd->SetFocus();
    int nBand = 0;
    m_bands.RowOfField(nID, nBand, INPUT_LIVE_BANDS);
    SelectBandNumber(nBand);
}

void CInPutDlg::FocusNext(UINT nID)
{
    FocusField(WalkTarget(nID, VK_RIGHT));
}

void CInPutDlg::FocusPrevious(UINT nID)
{
    FocusField(WalkTarget(nID, VK_LEFT));
}

void CInPutDlg::FocusFirstEdit()
{
    // The id just before the first field of the walked row (gain in graphic mode, frequency
    // otherwise), posted so WalkTarget's start case moves the focus once queued messages have run.
    const UINT nBefore = (m_btnEqMode.GetCheck() ? IDC_IN_GAIN_EDIT : IDC_IN_FREQ_EDIT) - 1;
    PostMessage(UM_FOCUS_MOVE, nBefore, VK_RIGHT);
    HighlightEdit(-1, 0, FALSE);
    SelectBandNumber(0);
}

LRESULT CInPutDlg::OnEditKey(WPARAM wParam, LPARAM lParam)
{
    // After the walk the pointer is moved off the graph.
    WalkFocus(*this, wParam, lParam);
    MovePointerOffGraph(m_graph);
    return 0;
}

LRESULT CInPutDlg::OnEditEnter(WPARAM wParam, LPARAM)
{
    // wParam is the id of the edit where Enter was pressed.
    FocusField(WalkTarget(static_cast<UINT>(wParam), VK_RETURN));
    return 0;
}
