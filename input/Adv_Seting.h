#pragma once
// The advanced settings dialog (dialog 675): the mixer source with the
// Hi-Level mixing threshold, attenuation and release; the music-group delay
// and the noise threshold; the unit's WIFI address and port; the limiter of
// one output chosen in a channel list, with its transfer curve; the
// auxiliary EQ-curve display; and the unit's factory defaults. No command
// opens it; while it exists g_pAdvSetingDlg names it and the view calls
// RefreshFromDevice, EnableLoadDefaults and ShowWifiEndpoint through it.

#include "controls/BitButton.h"
#include "controls/FontStatic.h"
#include "controls/ListCtrlCl.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "input/COM_EXT_LIMStatic.h"
#include "input/InputPageIds.h"
#include "pages/NumericField.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/IpAddress.h"
#include "platform/gui/Menu.h"

class CKTV_Data;
class CKTV_OutData;
class IInputView;

constexpr UINT IDD_ADVANCED = 675;
enum : UINT {
    IDC_ADV_SOURCE = 2729,
    IDC_ADV_MIX_THRESHOLD = 2731,
    IDC_ADV_MIX_THRESHOLD_SPIN = 2732,
    IDC_ADV_GROUP_DELAY = 2734,
    IDC_ADV_GROUP_DELAY_SPIN = 2735,
    IDC_ADV_IP = 2739,
    IDC_ADV_PORT = 2741,
    IDC_ADV_APPLY = 2743,
    IDC_ADV_CHANNELS = 2757,
    IDC_ADV_LIMIT_DBU = 2758,
    IDC_ADV_LIMIT_ATTACK = 2759,
    IDC_ADV_LIMIT_RELEASE = 2760,
    IDC_ADV_LIMIT_DBU_SPIN = 2761,
    IDC_ADV_LIMIT_ATTACK_SPIN = 2762,
    IDC_ADV_LIMIT_RELEASE_SPIN = 2763,
    IDC_ADV_CURVE = 2764,
    IDC_ADV_NOISE = 2765,
    IDC_ADV_LIMIT_VPP = 2778,
    IDC_ADV_LIMIT_VPP_SPIN = 2780,
    IDC_ADV_LOAD_DEFAULTS = 2790,
    IDC_ADV_MIX_ATTEN = 2791,
    IDC_ADV_MIX_RELEASE = 2792,
    IDC_ADV_MIX_ATTEN_SPIN = 2793,
    IDC_ADV_MIX_RELEASE_SPIN = 2794,
    IDC_ADV_SOURCE_COMBO = 2796,
    IDC_ADV_LINE_SET = 2797,
    IDC_ADV_DESCRIPTION = 2805,
    IDC_ADV_NOISE_SPIN = 2060,
};

// A drop-down whose press opens the dialog's source menu, never its list.
class CAdv_ComBox : public CComboBox {
protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// The edit-and-spin pairs, in the order of ADV_PAIR_TABLE.
enum AdvPair {
    ADV_MIX_THRESHOLD,
    ADV_MIX_ATTEN,
    ADV_MIX_RELEASE,
    ADV_GROUP_DELAY,
    ADV_NOISE,
    ADV_LIMIT_DBU,
    ADV_LIMIT_VPP,
    ADV_LIMIT_ATTACK,
    ADV_LIMIT_RELEASE,
    ADV_PAIRS
};
extern const NumericFieldRow ADV_PAIR_TABLE[ADV_PAIRS];
// The limiter release shows the model value + 50, as the dynamics page does.
constexpr int ADV_RELEASE_SHOWN_OFFSET = 50;
constexpr int ADV_FOCUS_CHAIN = 10;

class CAdv_Seting : public CDialog {
    DECLARE_DYNAMIC(CAdv_Seting)
public:
    explicit CAdv_Seting(CWnd* pParent = nullptr);
    ~CAdv_Seting() override;

    // The view's calls while g_pAdvSetingDlg names the dialog.
    void RefreshFromDevice();
    void EnableLoadDefaults(BOOL bEnable);
    void ShowWifiEndpoint();

    void SelectChannelRow(int nRow);
    void SetSource(int nSource);

    IInputView* m_pView = nullptr;
    CKTV_Data* m_pKtvData = nullptr;

    CFontStatic m_description;
    CBitButton m_btnSource, m_btnApply, m_btnLineSet, m_btnLoadDefaults, m_btnQuit;
    CAdv_ComBox m_comboSource;
    CNumEdit m_edit[ADV_PAIRS];
    CNumSpin m_spin[ADV_PAIRS];
    CNumEdit m_editPort;
    CCOM_EXT_LIMStatic m_curve;
    CListCtrlCl m_listChannels;
    CIPAddressCtrl m_ip;
    int m_nPort = 10;
    int m_nSelectedOutput = 0;
    CKTV_OutData* m_pOutput = nullptr;
    int m_nLimitThreshold = 0, m_nLimitAttack = 0, m_nLimitRelease = 0, m_nNoiseThreshold = 0;
    CString m_strLink, m_strEdit, m_strDescription;
    CMenu m_menuSource;
    UINT m_focusChain[ADV_FOCUS_CHAIN] = {};
    // The keyboard walk from field nID (UM_FOCUS_MOVE).
    void FocusPrevious(UINT nID);
    void FocusNext(UINT nID);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    void SetupPairs();
    void SetupChannelList();
    void SetButtonImages();
    void ShowSetupValues();
    void ShowChannelMapNames();
    void ShowMemberValues();
    void EnableLevelSpin();
    void LoadChannelDynamics();
    void ClearLinkMarks(int nOldRow);
    void MarkLinkedRows(int nRow);
    void LoseHighlights();
    // A value shown in its pair, held to the pair's range first.
    void ShowPair(AdvPair pair, int nValue);
    // A system byte written under the send lock.
    static void WriteSystemByte(BYTE& byte, int nValue);
    int FindInFocusChain(UINT nID) const;

    afx_msg void OnMixThreshold();
    afx_msg void OnMixAttenuation();
    afx_msg void OnMixRelease();
    afx_msg void OnGroupDelay();
    afx_msg void OnNoiseThreshold();
    afx_msg void OnSourceButton();
    afx_msg void OnSourceItem(UINT nID);
    afx_msg void OnApplyWifi();
    afx_msg void OnPortChange();
    afx_msg void OnPortKillFocus();
    afx_msg void OnIpFieldChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLimitDbu();
    afx_msg void OnLimitVpp();
    afx_msg void OnLimitAttack();
    afx_msg void OnLimitRelease();
    afx_msg void OnLoadDefaults();
    afx_msg void OnLineSet();
    afx_msg LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCtrlMouseMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

void RegisterAdvancedDialog();
