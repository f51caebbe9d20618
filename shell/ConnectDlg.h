#pragma once
// The connection choice (dialog 144): USB, WIFI or a COM port as the link.
// The only place that would select the serial link; no command opens it.

#include "controls/ButtonRadio.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

constexpr UINT IDD_CONNECT = 144;
constexpr UINT IDC_CONNECT_USB = 1798;
constexpr UINT IDC_CONNECT_WIFI = 1799;
constexpr UINT IDC_CONNECT_COM = 1888;
constexpr UINT IDC_CONNECT_COM_LIST = 1896;

void RegisterConnectDialog();

class CConnectDlg : public CDialog {
    DECLARE_DYNAMIC(CConnectDlg)
public:
    explicit CConnectDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    CString GetComPort() const { return m_strComPort; }

    CComboBox m_comboCom;
    CButton m_btnLink;
    int m_nKind = 0;  // link kind: 1 USB, 2 WIFI, 3 COM, 0 none chosen
    CButtonRadio m_radioUsb;
    CButtonRadio m_radioWifi;
    CButtonRadio m_radioCom;
    CString m_strComPort = "NULL";

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnRadioUsb();
    afx_msg void OnRadioWifi();
    afx_msg void OnRadioCom();
    afx_msg void OnSelChangeCom();
    DECLARE_MESSAGE_MAP()

private:
    void ReadKind();
};
