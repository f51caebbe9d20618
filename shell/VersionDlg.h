#pragma once
// The Help dialog (269): the program's picture, the unit's and the
// program's versions, and one button that closes it. Opening it clears the
// firmware-update flag.

#include "controls/HyLink.h"
#include "controls/TransparentStatic.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

constexpr UINT IDD_VERSION = 269;
constexpr UINT IDB_VERSION_PICTURE = 275;
constexpr UINT IDC_VERSION_PICTURE = 2065;
constexpr UINT IDC_VERSION_LINK = 1895;
constexpr UINT IDC_VERSION_COPYRIGHT = 1894;
constexpr UINT IDC_VERSION_SOFTWARE = 1875;
constexpr UINT IDC_VERSION_DEVICE = 1877;
constexpr UINT IDC_VERSION_TOP = 1876;
constexpr UINT IDC_VERSION_HELP = 8802;
constexpr UINT IDC_VERSION_QUIT = 1874;

// Template 269 and bitmap 275, registered with the shell's resources.
void RegisterVersionDialog();

// The dialog's texts in a language; the device line is its label followed
// by the unit's version.
struct VersionTexts {
    CString strTitle, strHelp, strQuit, strDeviceLabel, strSoftware;
};
VersionTexts VersionTextsOf(int nLanguage);
// The unit's version text as the device line shows it: the first 11 of
// its 12 bytes, trimmed.
CString DeviceVersionText();

class CVersionDlg : public CDialog {
    DECLARE_DYNAMIC(CVersionDlg)
public:
    explicit CVersionDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CStatic m_picture;
    CHyLink m_link;
    CTransparentStatic m_stcCopyright;
    CTransparentStatic m_stcSoftware;
    CTransparentStatic m_stcDevice;
    CTransparentStatic m_stcTop;
    CButton m_btnHelp;
    CButton m_btnQuit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUpgrade();
    afx_msg void OnQuit();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bmpPicture;
};
