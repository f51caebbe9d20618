/*
 * Builds and runs the connection choice. The radio group mirrors m_nKind through DoDataExchange,
 * and the port list is enabled only for the serial kind. OnOK writes the chosen kind into the link
 * globals, along with whether it changed and, for serial, the chosen port.
 */
#include "shell/ConnectDlg.h"

#include "controls/DialogBackground.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/ValueTables.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/ComPortList.h"
#include "shell/Globals.h"
#include "shell/Language.h"

IMPLEMENT_DYNAMIC(CConnectDlg, CDialog)

BEGIN_MESSAGE_MAP(CConnectDlg, CDialog)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_CONNECT_USB, OnRadioUsb)
    ON_BN_CLICKED(IDC_CONNECT_WIFI, OnRadioWifi)
    ON_BN_CLICKED(IDC_CONNECT_COM, OnRadioCom)
    ON_CBN_SELCHANGE(IDC_CONNECT_COM_LIST, OnSelChangeCom)
END_MESSAGE_MAP()

void RegisterConnectDialog()
{
    // The three radios form one auto group that starts at the USB button, which the DDX_Radio
    // exchange relies on.
    AfxRegisterDialog(IDD_CONNECT, AfxDlgTemplate(DLG_POPUP, 199, 88, "Arial", 10, "Link").Items({
        {"BUTTON", "Use the USB connect to the device", IDC_CONNECT_USB,
         BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 12, 8, 180, 12},
        {"BUTTON", "Use the WIFI connect to the device", IDC_CONNECT_WIFI, BS_AUTORADIOBUTTON, 12, 22, 180, 12},
        {"BUTTON", "Use the COM connect to the device", IDC_CONNECT_COM, BS_AUTORADIOBUTTON, 12, 36, 180, 12},
        {"COMBOBOX", "", IDC_CONNECT_COM_LIST, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 24, 50, 90, 36},
        {"BUTTON", "Link", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 137, 67, 54, 15},
    }));
}

CConnectDlg::CConnectDlg(CWnd* pParent) : CDialog(IDD_CONNECT, pParent) {}

void CConnectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONNECT_COM_LIST, m_comboCom);
    DDX_Control(pDX, IDOK, m_btnLink);
    // The group's value is the link kind: the first radio is kind 1.
    int nRadio = m_nKind - 1;
    // Kind 3 gives index 2, the COM radio; kind 0 gives -1, which checks no radio.
    DDX_Radio(pDX, IDC_CONNECT_USB, nRadio);
    if (pDX->m_bSaveAndValidate)
        m_nKind = nRadio + 1;
    DDX_Control(pDX, IDC_CONNECT_USB, m_radioUsb);
    DDX_Control(pDX, IDC_CONNECT_WIFI, m_radioWifi);
    DDX_Control(pDX, IDC_CONNECT_COM, m_radioCom);
}

BOOL CConnectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CButtonRadio* pRadio : {&m_radioUsb, &m_radioWifi, &m_radioCom})
        pRadio->SetTextColor(RGB(0, 0, 0));
    // Only English has texts of its own here; German reads the Chinese.
    if (g_nLanguage != LANGUAGE_ENGLISH) {
        m_radioUsb.SetWindowText("使用USB连接到设备");
        m_radioWifi.SetWindowText("使用WIFI无线连接到设备");
        m_radioCom.SetWindowText("使用COM连接到设备");
        m_btnLink.SetWindowText("联机");
        SetWindowText("联机");
    }
    // Copied from the global before UpdateData(FALSE) so the radios open on the current link;
    // FillComPortList may replace the "NULL" default port with the list's choice.
    m_nKind = g_nConnectionKind;
    m_comboCom.EnableWindow(m_nKind == CONNECTION_SERIAL);
    FillComPortList(m_comboCom, m_strComPort);
    UpdateData(FALSE);
    return TRUE;
}

HBRUSH CConnectDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return DialogBackgroundBrush(*this, g_brushDialog, pDC, pWnd, nCtlColor);
}

void CConnectDlg::ReadKind()
{
    // Reading the radios back re-enables or disables the port list at once on each radio click.
    UpdateData(TRUE);
    m_comboCom.EnableWindow(m_nKind == CONNECTION_SERIAL);
}

void CConnectDlg::OnRadioUsb()
{
    ReadKind();
}

void CConnectDlg::OnRadioWifi()
{
    ReadKind();
}

void CConnectDlg::OnRadioCom()
{
    ReadKind();
}

void CConnectDlg::OnSelChangeCom()
{
    const int nSel = m_comboCom.GetCurSel();
    // GetCurSel gives -1 when nothing is selected, and the stored port is then kept.
    if (nSel >= 0)
        m_comboCom.GetLBText(nSel, m_strComPort);
}

void CConnectDlg::OnOK()
{
    UpdateData(TRUE);
    // Compared before the global is overwritten; in the other order the flag would always be 1.
    g_bLinkKindUnchanged = m_nKind == g_nConnectionKind ? 1 : 0;
    g_nConnectionKind = m_nKind;
    // The chosen port is the one the serial link opens.
    if (m_nKind == CONNECTION_SERIAL)
        g_strSerialPort = m_strComPort;
    // EndDialog follows the manual UpdateData, so the base OnOK's data exchange is not run again.
    EndDialog(IDOK);
}
