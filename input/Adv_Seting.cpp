/*
 * Runs the advanced settings dialog. DoDataExchange attaches every control, and OnInitDialog
 * publishes the dialog through g_pAdvSetingDlg, binds the edit-and-spin pairs from ADV_PAIR_TABLE
 * and builds the eight-row channel list. It then wires the limiter curve to the output data and
 * shows values from g_inputSetup, g_masterSetup, the device endpoint and the speaker-type table.
 * The limiter pairs show the dialog's own m_nLimit members, not globals, through ShowMemberValues,
 * which every refresh path ends with. RefreshFromDevice, EnableLoadDefaults and ShowWifiEndpoint
 * are the calls the view makes while the global names this dialog, and the destructor withdraws
 * it.
 */
#include "input/Adv_Seting.h"

#include "controls/ControlMessages.h"
#include "controls/SharedFonts.h"
#include "input/InPutDlg.h"
#include "input/InputView.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerTypes.h"
#include "platform/core/Sync.h"
#include "platform/gui/Resources.h"

#include <algorithm>
#include <cstdlib>

// Indexed by AdvPair, so the rows must follow that enum's order. DoDataExchange, SetupPairs and
// ShowPair all take pair i's ids and field from row i.
const NumericFieldRow ADV_PAIR_TABLE[ADV_PAIRS] = {
    {IDC_ADV_MIX_THRESHOLD, IDC_ADV_MIX_THRESHOLD_SPIN, {NUM_TYPE_DB_INT, 1, 120, "", 0, 120, 8}},
    {IDC_ADV_MIX_ATTEN, IDC_ADV_MIX_ATTEN_SPIN, {NUM_TYPE_DB_INT, 1, 120, "dB", 0, 120, 8}},
    {IDC_ADV_MIX_RELEASE, IDC_ADV_MIX_RELEASE_SPIN, {NUM_TYPE_SCALED_INT, 1, 1, "s", 2, 30, 6}},
    {IDC_ADV_GROUP_DELAY, IDC_ADV_GROUP_DELAY_SPIN, {NUM_TYPE_HUNDREDTHS, 0.01, 100, "s", 0, 100, 6}},
    {IDC_ADV_NOISE, IDC_ADV_NOISE_SPIN, {NUM_TYPE_DBU_OFF_ZERO, 1, 120, "dBu", 0, 100, 8}},
    {IDC_ADV_LIMIT_DBU, IDC_ADV_LIMIT_DBU_SPIN, {NUM_TYPE_DBU_OFF_MAX, 0.1, 30, "", 0, 420, 7}},
    {IDC_ADV_LIMIT_VPP, IDC_ADV_LIMIT_VPP_SPIN, {NUM_TYPE_VPP, 0.1, 30, "", 0, 420, 7}},
    {IDC_ADV_LIMIT_ATTACK, IDC_ADV_LIMIT_ATTACK_SPIN, {NUM_TYPE_TIME_MS, 1, 0, "", 0, 206, 7}},
    {IDC_ADV_LIMIT_RELEASE, IDC_ADV_LIMIT_RELEASE_SPIN, {NUM_TYPE_INT_UNIT, 1, 0, "ms", 50, 5000, 7}},
};

namespace {

// Background of the channel list, also given to each row's cell when RefreshFromDevice resets the
// rows.
constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr int CHANNEL_ROWS = 8;

// Language 0 is English in every choice this file makes; any other value takes the Chinese text.
bool English()
{
    return g_nLanguage == 0;
}

// Focus chain: threshold, attenuation, release, delay, noise, port, attack,
// release, level in dBu and in Vpp.
constexpr UINT FOCUS_CHAIN[ADV_FOCUS_CHAIN] = {
    IDC_ADV_MIX_THRESHOLD, IDC_ADV_MIX_ATTEN,  IDC_ADV_MIX_RELEASE,   IDC_ADV_GROUP_DELAY, IDC_ADV_NOISE,
    IDC_ADV_PORT,          IDC_ADV_LIMIT_ATTACK, IDC_ADV_LIMIT_RELEASE, IDC_ADV_LIMIT_DBU,   IDC_ADV_LIMIT_VPP};

} // namespace

BEGIN_MESSAGE_MAP(CAdv_ComBox, CComboBox)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CAdv_ComBox::OnLButtonDown(UINT, CPoint)
{
    // Handles the press without calling CComboBox's handler, so the list never drops. Instead it
    // sends the parent WM_COMMAND with id IDC_ADV_SOURCE, which the map routes to OnSourceButton
    // as if the source button had been clicked.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, IDC_ADV_SOURCE, static_cast<LPARAM>(LOWORD(reinterpret_cast<UINT_PTR>(m_hWnd))));
}

// Each numeric field's edit and spin map to one handler, so a typed value and a spin step take the
// same path.
IMPLEMENT_DYNAMIC(CAdv_Seting, CDialog)

BEGIN_MESSAGE_MAP(CAdv_Seting, CDialog)
    ON_COMMAND(IDC_ADV_MIX_THRESHOLD, OnMixThreshold)
    ON_COMMAND(IDC_ADV_MIX_THRESHOLD_SPIN, OnMixThreshold)
    ON_COMMAND(IDC_ADV_MIX_ATTEN, OnMixAttenuation)
    ON_COMMAND(IDC_ADV_MIX_ATTEN_SPIN, OnMixAttenuation)
    ON_COMMAND(IDC_ADV_MIX_RELEASE, OnMixRelease)
    ON_COMMAND(IDC_ADV_MIX_RELEASE_SPIN, OnMixRelease)
    ON_COMMAND(IDC_ADV_GROUP_DELAY, OnGroupDelay)
    ON_COMMAND(IDC_ADV_GROUP_DELAY_SPIN, OnGroupDelay)
    ON_COMMAND(IDC_ADV_NOISE, OnNoiseThreshold)
    ON_COMMAND(IDC_ADV_NOISE_SPIN, OnNoiseThreshold)
    ON_COMMAND(IDC_ADV_SOURCE, OnSourceButton)
    ON_COMMAND_RANGE(ID_SOURCE_FIRST, ID_SOURCE_LAST, OnSourceItem)
    ON_BN_CLICKED(IDC_ADV_APPLY, OnApplyWifi)
    ON_EN_CHANGE(IDC_ADV_PORT, OnPortChange)
    ON_EN_KILLFOCUS(IDC_ADV_PORT, OnPortKillFocus)
    ON_NOTIFY(IPN_FIELDCHANGED, IDC_ADV_IP, OnIpFieldChanged)
    ON_NOTIFY(NM_CLICK, IDC_ADV_CHANNELS, OnListClick)
    ON_COMMAND(IDC_ADV_LIMIT_DBU, OnLimitDbu)
    ON_COMMAND(IDC_ADV_LIMIT_DBU_SPIN, OnLimitDbu)
    ON_COMMAND(IDC_ADV_LIMIT_VPP, OnLimitVpp)
    ON_COMMAND(IDC_ADV_LIMIT_VPP_SPIN, OnLimitVpp)
    ON_COMMAND(IDC_ADV_LIMIT_ATTACK, OnLimitAttack)
    ON_COMMAND(IDC_ADV_LIMIT_ATTACK_SPIN, OnLimitAttack)
    ON_COMMAND(IDC_ADV_LIMIT_RELEASE, OnLimitRelease)
    ON_COMMAND(IDC_ADV_LIMIT_RELEASE_SPIN, OnLimitRelease)
    ON_BN_CLICKED(IDC_ADV_LOAD_DEFAULTS, OnLoadDefaults)
    ON_BN_CLICKED(IDC_ADV_LINE_SET, OnLineSet)
    ON_MESSAGE(UM_FOCUS_MOVE, OnEditKey)
    ON_MESSAGE(UM_CTRL_MOUSEMOVE, OnCtrlMouseMove)
    ON_MESSAGE(UM_SLIDER_MOVING, OnSliderMessage)
    ON_MESSAGE(UM_SLIDER_MOVED, OnSliderMessage)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CAdv_Seting::CAdv_Seting(CWnd* pParent) : CDialog(IDD_ADVANCED, pParent) {}

CAdv_Seting::~CAdv_Seting()
{
    // Clears the global only if it still names this dialog, so destroying another instance leaves
    // the current one reachable.
    if (g_pAdvSetingDlg == this)
        g_pAdvSetingDlg = nullptr;
}

void CAdv_Seting::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADV_DESCRIPTION, m_description);
    DDX_Control(pDX, IDC_ADV_SOURCE, m_btnSource);
    DDX_Control(pDX, IDC_ADV_APPLY, m_btnApply);
    DDX_Control(pDX, IDC_ADV_LINE_SET, m_btnLineSet);
    DDX_Control(pDX, IDC_ADV_LOAD_DEFAULTS, m_btnLoadDefaults);
    DDX_Control(pDX, IDCANCEL, m_btnQuit);
    DDX_Control(pDX, IDC_ADV_SOURCE_COMBO, m_comboSource);
    // Pairs are attached by table row, so m_edit[i] and m_spin[i] are pair i of AdvPair.
    for (int i = 0; i < ADV_PAIRS; ++i) {
        DDX_Control(pDX, static_cast<int>(ADV_PAIR_TABLE[i].nEdit), m_edit[i]);
        DDX_Control(pDX, static_cast<int>(ADV_PAIR_TABLE[i].nSpin), m_spin[i]);
    }
    DDX_Control(pDX, IDC_ADV_PORT, m_editPort);
    DDX_Control(pDX, IDC_ADV_CURVE, m_curve);
    DDX_Control(pDX, IDC_ADV_CHANNELS, m_listChannels);
    DDX_Control(pDX, IDC_ADV_IP, m_ip);
}

BOOL CAdv_Seting::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Published only after CDialog::OnInitDialog has attached the controls, so a view call through
    // the global never meets unattached members.
    g_pAdvSetingDlg = this;
    CBitmap back;
    BITMAP info{};
    // The window is made 6 pixels wider and 28 taller than background bitmap 789. If the bitmap
    // can't be loaded, the template's size stays.
    if (back.LoadBitmap(789) && back.GetBitmap(&info))
        SetWindowPos(nullptr, 0, 0, info.bmWidth + 6, info.bmHeight + 28, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetupPairs();
    SetupChannelList();
    // The curve is given its data and measured before SetMode, so curve mode starts with real
    // scales. Binding both threshold pairs lets a knee drag move the dBu and Vpp spins together.
    m_curve.SetOutputs(m_pKtvData);
    m_curve.CalcGeometry();
    m_curve.SetMode(LIM_MODE_CURVE);
    m_curve.SetThresholdControls(&m_spin[ADV_LIMIT_DBU], &m_edit[ADV_LIMIT_DBU]);
    m_curve.SetThresholdControls2(&m_spin[ADV_LIMIT_VPP], &m_edit[ADV_LIMIT_VPP]);
    // Load defaults is usable only while a device is connected; later changes come through
    // EnableLoadDefaults.
    m_btnLoadDefaults.EnableWindow(g_bDeviceConnected != 0);

    m_strLink = English() ? "Link" : "联调";
    m_strEdit = English() ? "Edit" : "编辑";
    m_strDescription = English() ? "Description:\n        Set the output echo sites also show whether EQ response curve."
                                 : "说明:\n        设置输出回声场点是否同时显示EQ频响曲线。";
    m_description.SetFontSize(15);
    m_description.SetText(m_strDescription);

    m_menuSource.LoadMenu(IDR_SOURCE_MENU);
    // Copies the focus chain into the member array the keyboard walk uses.
    std::copy(std::begin(FOCUS_CHAIN), std::end(FOCUS_CHAIN), m_focusChain);

    SelectChannelRow(-1);
    SetButtonImages();
    ShowChannelMapNames();
    ShowSetupValues();
    return TRUE;
}

void CAdv_Seting::SetupPairs()
{
    for (int i = 0; i < ADV_PAIRS; ++i) {
        BindNumericField(ADV_PAIR_TABLE[i].field, m_edit[i], m_spin[i]);
        // Relies on the enum order: ADV_LIMIT_DBU and every pair after it (the four limiter
        // fields) get the Arial 14 font.
        if (i >= ADV_LIMIT_DBU)
            m_edit[i].SetFont(&g_fontArial14);
    }
    m_editPort.SetType(NUM_TYPE_SCALED_INT, "");
    m_editPort.SetStep(1.0);
    // The port range 1 to 65535 fits in five digits, hence LimitText(5).
    m_editPort.SetRange(1, 65535);
    m_editPort.LimitText(5);
}

void CAdv_Seting::SetupChannelList()
{
    m_listChannels.SetExtendedStyle(m_listChannels.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_listChannels.SetRowHeight(18);
    m_listChannels.SetBkColor(GREY);
    m_listChannels.SetTextColor(RGB(255, 255, 255));
    m_listChannels.SetTextBkColor(RGB(247, 247, 255));
    m_listChannels.InsertColumn(0, English() ? "Channel" : "通道", LVCFMT_CENTER, 45);
    m_listChannels.InsertColumn(1, English() ? "Channel Map" : "通道设置", LVCFMT_CENTER, 90);
    m_listChannels.InsertColumn(2, English() ? "Edit" : "编辑", LVCFMT_CENTER, 30);
    m_listChannels.InsertColumn(3, "", LVCFMT_CENTER, 30);
    // Rows are labelled CH1 to CH8. Column 1 is filled by ShowChannelMapNames, and columns 2 and 3
    // are cleared by RefreshFromDevice.
    for (int i = 0; i < CHANNEL_ROWS; ++i) {
        CString s;
        s.Format("CH%d", i + 1);
        m_listChannels.InsertItem(i, s);
    }
}

// Source button faces: English 3220 + s (hover and down 3230 + s), other
// languages 3200 + s (3210 + s).
void CAdv_Seting::SetButtonImages()
{
    // The source is clamped so an out-of-range value still picks a face. For example, source 2 in
    // English gives 3222 for normal and 3232 for hover and pressed.
    const int s = std::clamp(g_inputSourceTable.m_nSource, 0, MIXER_SOURCE_COUNT - 1);
    const UINT base = English() ? 3220 : 3200;
    m_btnSource.SetBitmaps(base + s, base + 10 + s, base + 10 + s);
    if (English()) {
        m_btnLineSet.SetBitmaps(704, 704, 705, 705, 705, 704);
        m_btnApply.SetBitmaps(7200, 7201, 7202);
        m_btnApply.SetDisabledBitmaps(7203, 7203);
        m_btnLoadDefaults.SetBitmaps(7210, 7211, 7212, 7212, 7212, 7212);
        m_btnLoadDefaults.SetDisabledBitmaps(7213, 7213);
        m_btnQuit.SetBitmaps(790, 792, 791);
    } else {
        m_btnLineSet.SetBitmaps(706, 706, 707, 707, 707, 706);
        m_btnApply.SetBitmaps(7204, 7205, 7206, 7204, 7205, 7206);
        m_btnApply.SetDisabledBitmaps(7207, 7207);
        m_btnLoadDefaults.SetBitmaps(7214, 7215, 7216, 7216, 7216, 7216);
        m_btnLoadDefaults.SetDisabledBitmaps(7217, 7217);
        m_btnQuit.SetBitmaps(793, 795, 794);
    }
    SetWindowText(English() ? "Advanced Setting" : "高级");
}

void CAdv_Seting::ShowPair(AdvPair pair, int nValue)
{
    const NumericField& f = ADV_PAIR_TABLE[pair].field;
    // Only the spin is set; a value outside the pair's range shows as the nearer bound.
    m_spin[pair].SetPos(std::clamp(nValue, f.nMin, f.nMax));
}

void CAdv_Seting::WriteSystemByte(BYTE& byte, int nValue)
{
    // Holding g_sendLock keeps this write from interleaving with any other code that holds the
    // same lock.
    CCriticalSectionGuard guard(g_sendLock);
    byte = static_cast<BYTE>(nValue);
}

// Reloads the mixer threshold, attenuation and release from g_inputSetup, the group delay and
// noise threshold from g_masterSetup, and the endpoint from the device, then the member-held
// limiter values.
void CAdv_Seting::ShowSetupValues()
{
    SetButtonImages();
    ShowPair(ADV_MIX_THRESHOLD, g_inputSetup[INPUT_SETUP_HILEVEL_THRESHOLD]);
    ShowPair(ADV_MIX_ATTEN, g_inputSetup[INPUT_SETUP_HILEVEL_ATTEN]);
    ShowPair(ADV_MIX_RELEASE, g_inputSetup[INPUT_SETUP_HILEVEL_RELEASE]);
    ShowPair(ADV_GROUP_DELAY, g_masterSetup[MASTER_SETUP_SETTING]);
    m_ip.SetWindowText(GetDeviceIp().c_str());
    // Apply starts disabled whenever the endpoint is reloaded; m_nPort holds a copy of
    // g_nDevicePort.
    m_btnApply.EnableWindow(FALSE);
    m_nPort = g_nDevicePort;
    m_editPort.SetValue(m_nPort);
    m_nNoiseThreshold = g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD];
    ShowPair(ADV_NOISE, m_nNoiseThreshold);
    // With no view, the EQ-curve button shows unchecked.
    m_btnLineSet.SetCheck(m_pView && m_pView->GetLineSet() != 0);
    ShowMemberValues();
}

// Spin 2732 stands for input-setup byte 5 here too: master byte 5 loaded
// into it would be written into the input setup by the next edit.
void CAdv_Seting::RefreshFromDevice()
{
    // Unlike ShowSetupValues, this also re-evaluates whether the threshold pair is enabled and
    // drops the channel selection. It does not reload attenuation, release or the port edit.
    SetButtonImages();
    EnableLevelSpin();
    ShowPair(ADV_GROUP_DELAY, g_masterSetup[MASTER_SETUP_SETTING]);
    ShowPair(ADV_MIX_THRESHOLD, g_inputSetup[INPUT_SETUP_HILEVEL_THRESHOLD]);
    m_ip.SetWindowText(GetDeviceIp().c_str());
    m_nPort = g_nDevicePort;
    m_nNoiseThreshold = g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD];
    ShowPair(ADV_NOISE, m_nNoiseThreshold);
    // The old row is unselected, then the text of columns 2 and 3 is cleared on all eight rows
    // before no row is selected.
    m_listChannels.SetItemState(m_nSelectedOutput, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int r = 0; r < CHANNEL_ROWS; ++r) {
        m_listChannels.SetItemText(r, 2, "");
        m_listChannels.SetItemText(r, 3, "");
        m_listChannels.SetCellBkColor(3, r, GREY);
    }
    SelectChannelRow(-1);
    ShowChannelMapNames();
    ShowMemberValues();
}

void CAdv_Seting::EnableLoadDefaults(BOOL bEnable)
{
    m_btnLoadDefaults.EnableWindow(bEnable);
}

// Writes the port as formatted text from the same global, not through SetValue.
void CAdv_Seting::ShowWifiEndpoint()
{
    m_ip.SetWindowText(GetDeviceIp().c_str());
    m_btnApply.EnableWindow(FALSE);
    m_nPort = g_nDevicePort;
    CString s;
    s.Format("%d", m_nPort);
    m_editPort.SetWindowText(s);
    ShowMemberValues();
}

void CAdv_Seting::EnableLevelSpin()
{
    // The threshold pair is enabled only while the master mixer-mode byte is nonzero.
    const BOOL bOn = g_masterSetup[MASTER_SETUP_MIXER_MODE] != 0;
    m_spin[ADV_MIX_THRESHOLD].EnableWindow(bOn);
    m_edit[ADV_MIX_THRESHOLD].EnableWindow(bOn);
}

void CAdv_Seting::ShowMemberValues()
{
    // The dBu and Vpp pairs both show the same raw threshold; their field types in ADV_PAIR_TABLE
    // give the two readings.
    ShowPair(ADV_LIMIT_DBU, m_nLimitThreshold);
    ShowPair(ADV_LIMIT_VPP, m_nLimitThreshold);
    ShowPair(ADV_LIMIT_ATTACK, m_nLimitAttack);
    // The release is offset by ADV_RELEASE_SHOWN_OFFSET, so a stored 0 shows as 50.
    ShowPair(ADV_LIMIT_RELEASE, m_nLimitRelease + ADV_RELEASE_SHOWN_OFFSET);
    ShowPair(ADV_NOISE, m_nNoiseThreshold);
}

void CAdv_Seting::ShowChannelMapNames()
{
    for (int i = 0; i < CHANNEL_ROWS; ++i) {
        // The type is clamped to the 25 names. A type of 3 loads string 6203 ("FL-Woofer") in
        // English or 6303 otherwise, and any value above 24 shows the last name.
        const int t = std::clamp<int>(g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + i], 0, 24);
        CString name;
        AfxLoadString(static_cast<UINT>((English() ? 6200 : 6300) + t), name);
        m_listChannels.SetItemText(i, 1, name);
    }
}
