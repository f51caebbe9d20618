/*
 * Implements the master strip: a level edit with a hidden spin that holds its value, a slider, a
 * mute toggle and a unit drop list. Edit and slider keep each other in step. Each change posts
 * UM_MASTER_LEVEL_CHANGED to the parent, with the id of the control it came from. The mute toggle
 * writes g_bMasterOn under g_sendLock and marks the master setup to be sent. The page supplies
 * bitmaps, unit strings and values through the setters, and SetLevel shows a value without posting
 * it back.
 */
#include "output/GainDlg.h"

#include "link/LinkGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "output/MasterMessages.h"
#include "output/OutputView.h"
#include "output/PanelLayout.h"
#include "pages/NumericField.h"
#include "pages/PanelSkins.h"
#include "platform/core/Sync.h"
#include "platform/gui/DlgTemplate.h"

#include <algorithm>

namespace {

AfxDlgItem Row(LPCTSTR lpszClass, int nID, DWORD dwStyle, const DluRect& r)
{
    // Every control starts with empty text; the layout rect gives its place in dialog units.
    return {lpszClass, "", nID, dwStyle, r.x, r.y, r.cx, r.cy};
}

} // namespace

void RegisterMasterStripDialog()
{
    AfxRegisterDialog(IDD_MASTER_STRIP,
                      AfxDlgTemplate(DLG_CHILD, MASTER_DIALOG.cx, MASTER_DIALOG.cy, PANEL_FONT_FACE, PANEL_FONT_POINTS)
                          .Items({
                              Row("EDIT", IDC_MASTER_LEVEL_EDIT, ES_CENTER | ES_AUTOHSCROLL, MASTER_EDIT),
                              Row("msctls_updown32", IDC_MASTER_LEVEL_SPIN, ITEM_HIDDEN, MASTER_SPIN),
                              Row("BUTTON", IDC_MASTER_MUTE, BS_PUSHBUTTON, MASTER_MUTE),
                              Row("STATIC", IDC_MASTER_SLIDER, SS_NOTIFY, MASTER_SLIDER),
                              Row("BUTTON", IDC_MASTER_UNIT, BS_PUSHBUTTON, MASTER_UNIT),
                          }));
}

IMPLEMENT_DYNAMIC(CGainDlg, CDialog)

BEGIN_MESSAGE_MAP(CGainDlg, CDialog)
    ON_WM_PAINT()
    ON_COMMAND(IDC_MASTER_LEVEL_EDIT, OnEditChange)
    ON_COMMAND(IDC_MASTER_LEVEL_SPIN, OnEditChange)
    ON_COMMAND(IDC_MASTER_MUTE, OnMuteToggle)
    ON_MESSAGE(UM_SLIDER_MOVING, OnSliderMoving)
    ON_MESSAGE(UM_SLIDER_MOVED, OnSliderMoved)
    ON_MESSAGE(UM_DROPLIST_SELCHANGE, OnUnitSelChange)
END_MESSAGE_MAP()

CGainDlg::CGainDlg() : CDialog(IDD_MASTER_STRIP) {}

BOOL CGainDlg::Create(CWnd* pParent)
{
    return CDialog::Create(IDD_MASTER_STRIP, pParent);
}

void CGainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MASTER_LEVEL_EDIT, m_editLevel);
    DDX_Control(pDX, IDC_MASTER_LEVEL_SPIN, m_spinLevel);
    DDX_Control(pDX, IDC_MASTER_MUTE, m_btnMute);
    DDX_Control(pDX, IDC_MASTER_SLIDER, m_sliderLevel);
    DDX_Control(pDX, IDC_MASTER_UNIT, m_btnUnit);
}

BOOL CGainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    BindNumericField({NUM_TYPE_DBU_OFF_ZERO, 1.0, 60.0, "", 0, MASTER_LEVEL_MAX}, m_editLevel, m_spinLevel);
    // The slider's own focus leaves the edit as it is.
    m_editLevel.SetBuddySlider(&m_sliderLevel);
    // Keeps the toggle's screen rectangle as it is at init; a later move of the dialog leaves
    // m_rcToggle as it was.
    m_btnMute.GetWindowRect(&m_rcToggle);
    m_sliderLevel.SetRange(0, MASTER_LEVEL_MAX, FALSE);
    m_sliderLevel.SetMargin(33, 6, 5, 4);
    // Deleting first lets a second OnInitDialog create the font again instead of failing on an
    // object that is already in use.
    m_fontUnit.DeleteObject();
    m_fontUnit.CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial Narrow");
    m_btnUnit.SetFonts(&m_fontUnit, &m_fontUnit);
    // The fonts are set before the drop list is created, and the list uses the dialog as its
    // parent. Its selection comes back as UM_DROPLIST_SELCHANGE.
    m_btnUnit.CreateDropList(this, IDC_MASTER_UNIT);
    m_btnUnit.EnableMoveNotify(TRUE);
    m_editLevel.RefreshLanguage();
    return TRUE;
}

BOOL CGainDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc commit the edit by taking its focus; they close nothing.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        SetFocus();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CGainDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintPanelBackground(*this, dc, m_bmpBack);
}

int CGainDlg::GetLevel() const
{
    // Reads the slider, not m_nLevel, which only OnEditChange writes.
    return m_sliderLevel.GetValue();
}

void CGainDlg::SetLevel(int nLevel)
{
    // The unit's byte may hold anything: shown within the strip's range.
    nLevel = std::clamp(nLevel, 0, MASTER_LEVEL_MAX);
    // Sets spin and slider directly and posts nothing, so a value from the unit does not echo back
    // to the parent.
    m_spinLevel.SetPos(nLevel);
    m_sliderLevel.SetValue(nLevel);
    // The toggle is checked while the master is off, the same rule OnMuteToggle applies.
    m_btnMute.SetCheck(g_bMasterOn == 0);
}

void CGainDlg::SetBackground(UINT nBitmapID)
{
    m_bmpBack.DeleteObject();
    m_bmpBack.LoadBitmap(nBitmapID);
    // May be called before Create; the repaint is only asked for once a window exists.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CGainDlg::SetUnitButtonBitmaps(UINT nNormal, UINT nHover)
{
    m_btnUnit.SetBitmaps(nNormal, nHover);
}

void CGainDlg::AddUnit(LPCTSTR lpszText)
{
    m_btnUnit.AddString(lpszText);
}

void CGainDlg::ResetUnits()
{
    m_btnUnit.ResetContent();
}

int CGainDlg::GetUnitSel() const
{
    return m_btnUnit.GetCurSel();
}

void CGainDlg::SetUnitSel(int nIndex)
{
    m_btnUnit.SetCurSel(nIndex);
}

void CGainDlg::SetSliderChannel(UINT nChannelID)
{
    m_sliderLevel.SetBitmapChannel(nChannelID);
}

void CGainDlg::SetSliderThumb(UINT nThumbID, UINT nActiveID)
{
    m_sliderLevel.SetBitmapThumb(nThumbID, nActiveID);
}

void CGainDlg::SetSliderThumbDisabled(UINT nID)
{
    m_sliderLevel.SetBitmapThumbDisabled(nID);
}

void CGainDlg::SetSliderRange(int nMin, int nMax, BOOL bRedraw)
{
    m_sliderLevel.SetRange(nMin, nMax, bRedraw);
}

void CGainDlg::RefreshEditLanguage()
{
    m_editLevel.RefreshLanguage();
}

void CGainDlg::PostLevel(UINT nFrom, int nLevel)
{
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(UM_MASTER_LEVEL_CHANGED, nFrom, nLevel);
}

void CGainDlg::OnEditChange()
{
    // The spin is bound to the edit, so its position is the value typed, kept within the range
    // that BindNumericField set.
    m_nLevel = m_spinLevel.GetPos();
    m_sliderLevel.SetValue(m_nLevel);
    PostLevel(IDC_MASTER_LEVEL_EDIT, m_nLevel);
}

LRESULT CGainDlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    // Answers only for this strip's own slider, leaving notifications from other ids unhandled.
    if (wParam == IDC_MASTER_SLIDER) {
        m_spinLevel.SetPos(m_sliderLevel.GetValue());
        // Posts on every step of a drag, so the parent gets each level while the thumb moves, not
        // only the final one.
        PostLevel(IDC_MASTER_SLIDER, m_sliderLevel.GetValue());
    }
    return 1;
}

LRESULT CGainDlg::OnSliderMoved(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_MASTER_SLIDER) {
        m_spinLevel.SetPos(m_sliderLevel.GetValue());
        // Moves the focus to the edit when the drag ends, so Enter or Esc can commit from there.
        m_editLevel.SetFocus();
        PostLevel(IDC_MASTER_SLIDER, m_sliderLevel.GetValue());
    }
    return 1;
}

void CGainDlg::OnMuteToggle()
{
    // A checked (muted) toggle switches the master on, an unchecked one mutes it.
    m_bMuted = m_btnMute.GetCheck();
    {
        CCriticalSectionGuard guard(g_sendLock);
        g_bMasterOn = static_cast<BYTE>(m_bMuted ? 1 : 0);
    }
    if (g_pOutputView)
        g_pOutputView->SetMasterSetupDirty(TRUE);
    // The shown check follows g_bMasterOn, not the click: a press that leaves the button checked
    // sets the master on and clears the check again.
    m_btnMute.SetCheck(g_bMasterOn == 0);
}

LRESULT CGainDlg::OnUnitSelChange(WPARAM, LPARAM)
{
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(UM_DELAY_UNIT_SELECTED, IDC_MASTER_UNIT, GetUnitSel() + 1);
    return 1;
}
