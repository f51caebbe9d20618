#pragma once
// The firmware update dialog (270): the update file with its browse button,
// Upload, a progress bar with its percentage and a red status line. Upload
// loads the file in the edit (a refused one changes nothing), stops the
// running link, finds the units on USB and the WIFI module, asks with a
// pop-up which one when there is a choice, and starts the update;
// when the unit does not open at once, the poller tries again every 500 ms.
// While an update runs, closing asks first and aborts it. Enter and Esc
// never close it.

#include "controls/ButtonRadio.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "shell/ControlLinks.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Menu.h"
#include "shell/UpData_Thread.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CVelmarView;

constexpr UINT IDD_UPGRADE = 270;
constexpr UINT IDC_UPGRADE_FILE = 1882;
constexpr UINT IDC_UPGRADE_BROWSE = 1883;
constexpr UINT IDC_UPGRADE_STATUS = 1886;
constexpr UINT IDC_UPGRADE_PROGRESS = 1414;
constexpr UINT IDC_UPGRADE_UPLOAD = 1881;
constexpr UINT IDC_UPGRADE_QUIT = 1891;
constexpr UINT IDC_UPGRADE_FILE_GROUP = 1889;
constexpr UINT IDC_UPGRADE_FILE_LABEL = 1878;
constexpr UINT IDC_UPGRADE_LINK_LABEL = 1887;
constexpr UINT IDC_UPGRADE_LINK_GROUP = 1890;
constexpr UINT IDC_UPGRADE_USB = 1798;
constexpr UINT IDC_UPGRADE_WIFI = 1880;
constexpr UINT IDC_UPGRADE_COM = 1888;
constexpr UINT IDC_UPGRADE_COM_LIST = 1898;

// The window's size once open: what lies below Upload and Cancel is cut off.
constexpr int UPGRADE_WINDOW_CX = 397;
constexpr int UPGRADE_WINDOW_CY = 160;

// Template 270, registered with the shell's resources.
void RegisterUpgradeDialog();

// The texts the dialog gets by language; empty keeps the template's.
struct UpgradeTexts {
    CString strCaption, strLinkGroup, strFileGroup, strFileLabel, strLinkLabel, strBrowse, strUpload, strQuit;
};
UpgradeTexts UpgradeTextsOf(int nLanguage, int nLcid);
// The close question while an update runs, and its caption code.
CString UpgradeQuitQuestion(int nLanguage);
UINT UpgradeQuitCaption(int nLanguage);

class CUpgradeDlg : public CDialog {
    DECLARE_DYNAMIC(CUpgradeDlg)
public:
    // No parent window; the view runs the update's steps.
    explicit CUpgradeDlg(CVelmarView* pView);
    ~CUpgradeDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL StartUsbUpdate(const CString& strPath);
    BOOL StartTcpUpdate();
    // The hidden COM list: the PC's ports, "NULL" when it has none.
    void FillComPorts();

    CEdit m_editFile;
    CButton m_btnBrowse;
    CTransparentStatic m_lblStatus;
    CGradientProgressCtrl m_progress;
    CButton m_btnUpload;
    CButton m_btnQuit;
    CSxGroupBox m_grpFile;
    CTransparentStatic m_lblFile;
    CTransparentStatic m_lblInterface;
    CSxGroupBox m_grpInterface;
    CButtonRadio m_radioUsb;
    CButtonRadio m_radioWifi;
    CButtonRadio m_radioCom;
    CComboBox m_comboCom;

    CString m_strComPort = "NULL";
    BOOL m_bUpdateStarted = FALSE;
    std::unique_ptr<CUpData_Thread> m_pPollThread;
    CMenu m_menuLink;
    int m_nStopLinkArg = 1;
    // The poll's period; tests shorten it.
    UINT m_nPollPeriodMs = UPDATE_POLL_PERIOD_MS;
    // The unit paths Upload found; pop-up entry i is command 6600 + i.
    std::vector<std::string> m_freeUsbPaths;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnUpload();
    afx_msg void OnBrowse();
    afx_msg void OnQuit();
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnPollResult(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPickUsb(UINT nID);
    afx_msg void OnUsbItem();
    afx_msg void OnNetworkItem();
    DECLARE_MESSAGE_MAP()

private:
    // Loads the file and opens the unit over the link kind; polls when it
    // does not open at once.
    BOOL StartUpdate(int nConnectionKind, const std::function<int()>& openUnit);
    void ApplyTexts();
    // The path in the edit, typed or browsed, into the update images; the
    // file error box when it is refused.
    BOOL LoadTypedFile();
    void ResetBar();
    void TrackLinkMenu(CMenu& popup);
    // The poll ends; one try still running has ended when it returns.
    void EndPoll();
    // The update's bar and status line stop pointing at this dialog.
    void ReleaseUpdateOutputs();

    CVelmarView* m_pView;
    CGradientBarLink m_barLink{m_progress};
    CStatusLineLink m_tipLink{m_lblStatus};
};
