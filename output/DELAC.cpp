/*
 * Implements the delay-unit selector, which relays a unit choice in two directions. When a button
 * is pressed, Choose checks that button alone and writes the ms bit into the shared system flags
 * under g_sendLock. It then marks the master setup dirty and posts UM_DELAY_UNIT_SELECTED to the
 * parent, with the button's id and the unit. SyncFromFlags works the other way: it shows the
 * stored unit and posts it with source 0.
 */
#include "output/DELAC.h"

#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "output/MasterMessages.h"
#include "output/OutputGlobals.h"
#include "output/OutputView.h"
#include "output/PanelLayout.h"
#include "output/PanelSkinIds.h"
#include "pages/PanelSkins.h"
#include "platform/gui/DlgTemplate.h"

void RegisterDelayUnitDialog()
{
    auto row = [](int nID, const DluRect& r) {
        return AfxDlgItem{"BUTTON", "", nID, BS_PUSHBUTTON, r.x, r.y, r.cx, r.cy};
    };
    AfxRegisterDialog(IDD_DELAY_UNIT_SELECTOR, AfxDlgTemplate(DLG_CHILD, SELECTOR_DIALOG.cx, SELECTOR_DIALOG.cy,
                                                              PANEL_FONT_FACE, PANEL_FONT_POINTS)
                                                   .Items({
                                                       row(IDC_UNIT_MS, SELECTOR_MS),
                                                       row(IDC_UNIT_CM, SELECTOR_CM),
                                                       row(IDC_UNIT_INCH, SELECTOR_INCH),
                                                   }));
}

IMPLEMENT_DYNAMIC(CDELAC, CDialog)

BEGIN_MESSAGE_MAP(CDELAC, CDialog)
    ON_WM_PAINT()
    ON_COMMAND(IDC_UNIT_MS, OnMsButton)
    ON_COMMAND(IDC_UNIT_CM, OnCmButton)
    ON_COMMAND(IDC_UNIT_INCH, OnInchButton)
END_MESSAGE_MAP()

CDELAC::CDELAC() : CDialog(IDD_DELAY_UNIT_SELECTOR) {}

BOOL CDELAC::Create(CWnd* pParent)
{
    return CDialog::Create(IDD_DELAY_UNIT_SELECTOR, pParent);
}

void CDELAC::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UNIT_MS, m_btnMs);
    DDX_Control(pDX, IDC_UNIT_INCH, m_btnInch);
    DDX_Control(pDX, IDC_UNIT_CM, m_btnCm);
}

BOOL CDELAC::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bmpBack.DeleteObject();
    // Deleting first lets a second OnInitDialog reload the bitmap; LoadBitmap fails on a CBitmap
    // that already holds one.
    m_bmpBack.LoadBitmap(IDB_UNIT_SELECTOR_BACK);
    return TRUE;
}

BOOL CDELAC::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc are swallowed and the focus moves to the dialog, so neither key reaches the
    // default close handling.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        SetFocus();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CDELAC::OnPaint()
{
    CPaintDC dc(this);
    PaintPanelBackground(*this, dc, m_bmpBack);
}

void CDELAC::ShowUnit(int nUnit)
{
    m_btnMs.SetCheck(nUnit == DISTANCE_UNIT_MS);
    m_btnCm.SetCheck(nUnit == DISTANCE_UNIT_CM);
    m_btnInch.SetCheck(nUnit == DISTANCE_UNIT_INCH);
}

void CDELAC::PostUnit(UINT nFrom, int nUnit)
{
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(UM_DELAY_UNIT_SELECTED, nFrom, nUnit);
}

void CDELAC::Choose(UINT nID, int nFlag, int nUnit)
{
    // The order is buttons, then the stored flag, then the posted message, so the parent sees the
    // flag already changed when it handles the message.
    ShowUnit(nUnit);
    SetMsFlag(nFlag);
    PostUnit(nID, nUnit);
}

void CDELAC::OnMsButton()
{
    // The second argument is a flag code, not a unit: ms passes 1, cm 0 and inch 2, and SetMsFlag
    // sets the bit only for 1.
    Choose(IDC_UNIT_MS, 1, DISTANCE_UNIT_MS);
}

void CDELAC::OnCmButton()
{
    Choose(IDC_UNIT_CM, 0, DISTANCE_UNIT_CM);
}

void CDELAC::OnInchButton()
{
    Choose(IDC_UNIT_INCH, 2, DISTANCE_UNIT_INCH);
}

void CDELAC::SetMsFlag(int nUnit)
{
    {
        // The worker copies the flag byte into the master-setup frame.
        CCriticalSectionGuard guard(g_sendLock);
        if (nUnit == 1)
            g_bySystemFlags = static_cast<BYTE>(g_bySystemFlags | SYSFLAG_SELECTOR_MS);
        else
            g_bySystemFlags = static_cast<BYTE>(g_bySystemFlags & ~SYSFLAG_SELECTOR_MS);
    }
    if (g_pOutputView)
        g_pOutputView->SetMasterSetupDirty(TRUE);
}

void CDELAC::SyncFromFlags()
{
    int nUnit = DISTANCE_UNIT_CM;
    // The ms bit wins over a stored inch; only not-ms together with g_nDistanceUnit inch gives
    // inch, and anything else gives cm.
    if (g_bySystemFlags & SYSFLAG_SELECTOR_MS)
        nUnit = DISTANCE_UNIT_MS;
    else if (g_nDistanceUnit == DISTANCE_UNIT_INCH)
        nUnit = DISTANCE_UNIT_INCH;  // stored as not-ms, like cm
    ShowUnit(nUnit);
    // Source 0 is no button id, so the parent can tell a sync from a click.
    PostUnit(0, nUnit);
}
