/*
 * Runs the Hi-Level mixing dialog: one switch plus four numeric values, each value described by a
 * row of NOISE_VALUE_TABLE that gives its edit and spin IDs, whether its byte sits in the master
 * or input setup, its byte index, its font size and its numeric field. OnInitDialog binds every
 * row's edit and spin and shows the stored bytes. Edits and spins all report to OnValueCommand,
 * which finds the row by control ID and writes the byte under g_sendLock. Input-setup rows are
 * then sent; the master-setup row only marks the view's master setup dirty. The switch flips
 * m_bMixingOn and writes the mixing byte.
 */
#include "input/InputNoise.h"

#include "input/InputSkinIds.h"
#include "input/InputView.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "pages/PanelSkins.h"
#include "platform/core/Sync.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CInputNoise, CDialog)

const NoiseValueInfo NOISE_VALUE_TABLE[NOISE_VALUES] = {
    {2818, 2858, false, INPUT_SETUP_HILEVEL_THRESHOLD, 16, {NUM_TYPE_DB_INT, 1.0, 120.0, "", 0, 120, 8}},
    {2819, 2859, false, INPUT_SETUP_HILEVEL_ATTEN, 16, {NUM_TYPE_DB_INVERTED, 1.0, 120.0, "dB", 0, 120, 8}},
    {2820, 2860, false, INPUT_SETUP_HILEVEL_RELEASE, 16, {NUM_TYPE_SCALED_INT, 1.0, 1.0, "s", 2, 30, 6}},
    {2879, 2880, true, MASTER_SETUP_NOISE_THRESHOLD, 14, {NUM_TYPE_DBU_OFF_ZERO, 1.0, 120.0, "dBu", 0, 80, 8}},
};

namespace {

// Any mixing byte but 255 counts as on, both in the constructor and in OnInitDialog.
constexpr BYTE MIXING_ON = 1;
constexpr BYTE MIXING_OFF = 255;

// Maps an edit or spin ID to its table row, so 2859 gives row 1; unknown IDs give -1.
int ValueOfControl(UINT nID)
{
    for (int i = 0; i < NOISE_VALUES; ++i)
        if (NOISE_VALUE_TABLE[i].nEdit == nID || NOISE_VALUE_TABLE[i].nSpin == nID)
            return i;
    return -1;
}

LPCTSTR DialogTitle(int nLanguage)
{
    // Languages 1 and 2 have their own titles; any other value, 0 included, gets the English one.
    switch (nLanguage) {
    case 1: return "高级设置";
    case 2: return "Erweitert (H/L-Mix)";
    default: return "Advanced settings";
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CInputNoise, CDialog)
    ON_BN_CLICKED(IDC_HILEVEL_SWITCH, OnMixingSwitch)
    ON_COMMAND_RANGE(2818, 2820, OnValueCommand)
    ON_COMMAND_RANGE(2858, 2860, OnValueCommand)
    ON_COMMAND_RANGE(2879, 2880, OnValueCommand)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CInputNoise::CInputNoise(CWnd* pParent)
    : CDialog(IDD_HILEVEL_MIXING, pParent), m_bMixingOn(g_inputSetup[INPUT_SETUP_HILEVEL_MIX] != MIXING_OFF)
{
    m_bmpBack[0].LoadBitmap(IDB_HILEVEL_BACK_ZH);
    m_bmpBack[1].LoadBitmap(IDB_HILEVEL_BACK_EN);
    m_bmpBack[2].LoadBitmap(IDB_HILEVEL_BACK_DE);
}

CInputNoise::~CInputNoise() = default;

void CInputNoise::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HILEVEL_SWITCH, m_btnMixing);
    for (int i = 0; i < NOISE_VALUES; ++i) {
        DDX_Control(pDX, static_cast<int>(NOISE_VALUE_TABLE[i].nEdit), m_edit[i]);
        DDX_Control(pDX, static_cast<int>(NOISE_VALUE_TABLE[i].nSpin), m_spin[i]);
    }
}

// Returns a reference into the global setup arrays, so writes through it change the bytes that are
// sent; row 3 refers to g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD].
BYTE& CInputNoise::ByteOf(int i) const
{
    const NoiseValueInfo& v = NOISE_VALUE_TABLE[i];
    return v.bMasterSetup ? g_masterSetup[v.nByte] : g_inputSetup[v.nByte];
}

BOOL CInputNoise::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(DialogTitle(g_nLanguage));

    ShowMixingButton(g_inputSetup[INPUT_SETUP_HILEVEL_MIX] != MIXING_OFF);
    // While the Hi-Level input is the source itself, nothing is mixed into it.
    if (g_inputSetup[INPUT_SETUP_SOURCE] == INPUT_SOURCE_HILEVEL)
        m_btnMixing.ShowWindow(SW_HIDE);
    else
        m_btnMixing.EnableWindow(TRUE);

    // Deleting first lets the same dialog object be initialized again without the font already
    // being attached.
    m_fontValue.DeleteObject();
    m_fontValue.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    m_fontSmall.DeleteObject();
    m_fontSmall.CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    for (int i = 0; i < NOISE_VALUES; ++i) {
        const NoiseValueInfo& v = NOISE_VALUE_TABLE[i];
        BindNumericField(v.field, m_edit[i], m_spin[i]);
        // A nFontPx of 14 takes the small font and any other value the 16-pixel one; in the table
        // only row 3 uses 14.
        m_edit[i].SetFont(v.nFontPx == 14 ? &m_fontSmall : &m_fontValue);
    }
    for (int i = 0; i < NOISE_VALUES; ++i)
        ShowValue(i);
    return TRUE;
}

void CInputNoise::ShowMixingButton(BOOL bOn)
{
    // Unchecked: off, shown on while pressed; checked the other way round.
    m_btnMixing.SetBitmaps(IDB_HILEVEL_SWITCH_OFF, IDB_HILEVEL_SWITCH_OFF, IDB_HILEVEL_SWITCH_ON,
                           IDB_HILEVEL_SWITCH_ON, IDB_HILEVEL_SWITCH_ON, IDB_HILEVEL_SWITCH_OFF);
    m_btnMixing.SetCheck(bOn);
}

void CInputNoise::ShowValue(int i)
{
    const NoiseValueInfo& v = NOISE_VALUE_TABLE[i];
    // A byte from the unit outside the range shows at its nearest end.
    m_spin[i].SetPos(std::clamp<int>(ByteOf(i), v.field.nMin, v.field.nMax));
}

void CInputNoise::ShowValues()
{
    // Master-setup rows are skipped, so only rows 0 to 2 are refreshed.
    for (int i = 0; i < NOISE_VALUES; ++i)
        if (!NOISE_VALUE_TABLE[i].bMasterSetup)
            ShowValue(i);
}

void CInputNoise::OnMixingSwitch()
{
    // Toggles from the dialog's own flag rather than from the byte, and mirrors the view's button
    // before the lock is taken.
    m_bMixingOn = !m_bMixingOn;
    m_btnMixing.SetCheck(m_bMixingOn);
    if (m_pView)
        m_pView->ShowHiLevelMixing(m_bMixingOn);
    // The worker copies the input setup into its frame under the lock.
    CCriticalSectionGuard guard(g_sendLock);
    g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = m_bMixingOn ? MIXING_ON : MIXING_OFF;
    if (m_pView)
        m_pView->SendCommand(SYS_INPUT_SETUP, 0);
}

void CInputNoise::OnValueCommand(UINT nID)
{
    const int i = ValueOfControl(nID);
    if (i < 0)
        return;
    const NoiseValueInfo& v = NOISE_VALUE_TABLE[i];
    // A click into the field enters nothing.
    if (nID == v.nEdit && m_edit[i].IsClickNotice())
        return;
    const int nValue = m_spin[i].GetPos();
    BYTE& byte = ByteOf(i);
    // Against the byte itself: one outside the range shows at its nearest
    // end, and entering that shown value must reach the unit.
    if (nValue == byte)
        return;
    m_spin[i].SetPos(nValue);
    {
        CCriticalSectionGuard guard(g_sendLock);
        byte = static_cast<BYTE>(nValue);
        // Input-setup rows are sent at once while the lock is held; the master-setup row only
        // marks its setup dirty, after the lock is released.
        if (!v.bMasterSetup && m_pView)
            m_pView->SendCommand(SYS_INPUT_SETUP, 0);
    }
    if (v.bMasterSetup && m_pView)
        m_pView->SetMasterSetupDirty(TRUE);
}

BOOL CInputNoise::PreTranslateMessage(MSG* pMsg)
{
    // The focused edit commits; neither key ends the dialog.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // Moving focus to the dialog takes it from the edit, which commits its text.
        SetFocus();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CInputNoise::OnPaint()
{
    CPaintDC dc(this);
    // Language 1 uses bitmap 0, language 2 uses bitmap 2, and every other value uses bitmap 1.
    const int n = g_nLanguage == 1 ? 0 : g_nLanguage == 2 ? 2 : 1;
    PaintPanelBackground(*this, dc, m_bmpBack[n]);
}

BOOL CInputNoise::OnEraseBkgnd(CDC*)
{
    // Nothing is erased here; the whole background is drawn in OnPaint.
    return TRUE;
}
