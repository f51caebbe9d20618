/*
 * Lays out the main form in code and prepares its controls. RegisterViewForm builds the dialog
 * template and registers it under IDD_NERIO_FORM, from which the form view is created;
 * DoDataExchange then attaches the control objects, and BuildUi gives them bitmaps, fonts and list
 * items, creates the output page and the display dialog, loads the menus and sets the first LPF
 * values of each output. The preset name setters keep the name edit and the name button in step,
 * and ApplySystemSettings rederives view state from the device's settings globals.
 */
#include "shell/VelmarView.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerTypes.h"
#include "model/ValueTables.h"
#include "platform/core/CodePage.h"
#include "platform/gui/DlgTemplate.h"
#include "model/AppGlobals.h"
#include "shell/DisplayDlg.h"
#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/ShellResources.h"
#include "shell/VelmarViewName.h"

namespace {

// XP buttons are owner-drawn in the form; the bitmap buttons, the drop-down
// and the status caption are plain push buttons that their classes take over.
constexpr DWORD XP = BS_OWNERDRAW | WS_TABSTOP;
constexpr DWORD BIT = BS_PUSHBUTTON | WS_TABSTOP;

}  // namespace

void RegisterViewForm()
{
    // Sizes and positions below are for an 830 by 440 child form in Arial 8.
    AfxDlgTemplate form(DLG_CHILD, 830, 440, "Arial", 8);
    form.Items({
        {"BUTTON", "", IDC_CONNECT, XP, 653, 3, 38, 12},
        {"SysTabControl32", "", IDC_TAB_PAGES, WS_TABSTOP, 0, 20, 809, 416},
        {"BUTTON", "", IDC_PRESET_MENU, XP, 190, 2, 38, 12},
        {"BUTTON", "", IDC_SETTINGS_MENU, XP, 137, 2, 38, 12},
        {"BUTTON", "", IDC_MINIMIZE, BIT, 740, 0, 13, 10},
        {"BUTTON", "", IDC_CLOSE, BIT, 761, 0, 13, 10},
        {"BUTTON", "", IDC_INPUT_SOURCE, BIT, 358, 4, 47, 12},
        {"BUTTON", "", IDC_INPUT_MIX, BIT, 243, 2, 42, 12},
        {"BUTTON", "", IDC_HI_LEVEL_MIXING, BIT, 504, 4, 22, 10},
        {"BUTTON", "", IDC_LANGUAGE_BUTTON, XP, 579, 3, 43, 12},
        {"BUTTON", "", IDC_LINK_STATUS, BS_PUSHBUTTON | WS_DISABLED, 700, 3, 38, 10},
        {"BUTTON", "", IDC_BUTTON_2823, BS_PUSHBUTTON | WS_DISABLED, 530, 4, 22, 10},
        // Hidden in the form and shown by nothing; they still follow every state.
        {"BUTTON", "", IDC_SYSTEM, XP | ITEM_HIDDEN, 290, 2, 38, 12},
        {"BUTTON", "", IDC_REPORT, XP | ITEM_HIDDEN, 330, 2, 38, 12},
        {"msctls_progress32", "", IDC_TRANSFER_BAR, ITEM_HIDDEN, 420, 6, 60, 6},
        {"EDIT", "", IDC_PRESET_NAME_EDIT, ES_AUTOHSCROLL | WS_BORDER | ITEM_HIDDEN, 20, 2, 80, 12},
    });
    for (int i = 0; i < 4; ++i)
        form.Item({"BUTTON", "", static_cast<int>(IDC_MEMORY_SLOT1) + i, XP | ITEM_HIDDEN, 20 + 20 * i, 426, 18, 10});
    form.Items({
        {"BUTTON", "", IDC_PAGE_OUTPUT, BIT | ITEM_HIDDEN, 0, 8, 40, 12},
        {"BUTTON", "", IDC_PAGE_INPUT, BIT | ITEM_HIDDEN, 42, 8, 40, 12},
        {"BUTTON", "", IDC_PAGE_THIRD, BIT | ITEM_HIDDEN, 84, 8, 40, 12},
        {"BUTTON", "", IDC_PRESET_NAME, BIT | ITEM_HIDDEN, 20, 2, 100, 12},
        {"BUTTON", "", IDC_INPUT_PAGE_BUTTON, BIT | ITEM_HIDDEN, 620, 20, 30, 10},
        {"BUTTON", "", IDC_BUTTON_2822, BIT | ITEM_HIDDEN, 560, 4, 15, 10},
        {"BUTTON", "工厂测试", IDC_FACTORY_TEST, BS_PUSHBUTTON | WS_DISABLED | ITEM_HIDDEN, 700, 20, 50, 12},
    });
    AfxRegisterDialog(IDD_NERIO_FORM, form);
}

void CVelmarView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LANGUAGE_BUTTON, m_btnLanguage);
    DDX_Control(pDX, IDC_HI_LEVEL_MIXING, m_btnHiLevelMixing);
    DDX_Control(pDX, IDC_BUTTON_2823, m_btn2823);
    DDX_Control(pDX, IDC_BUTTON_2822, m_btn2822);
    DDX_Control(pDX, IDC_LINK_STATUS, m_linkStatus);
    DDX_Control(pDX, IDC_MINIMIZE, m_btnMinimize);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_PRESET_NAME, m_btnPresetName);
    DDX_Control(pDX, IDC_PAGE_OUTPUT, m_btnOutputPage);
    DDX_Control(pDX, IDC_PAGE_INPUT, m_btnInputPage);
    DDX_Control(pDX, IDC_PAGE_THIRD, m_btnThirdPage);
    for (int i = 0; i < 4; ++i)
        DDX_Control(pDX, static_cast<int>(IDC_MEMORY_SLOT4) - i, m_btnMemorySlot[i]);
    DDX_Control(pDX, IDC_PRESET_NAME_EDIT, m_editPresetName);
    DDX_Control(pDX, IDC_PRESET_MENU, m_btnPresetMenu);
    DDX_Control(pDX, IDC_SYSTEM, m_btnSystem);
    DDX_Control(pDX, IDC_REPORT, m_btnReport);
    DDX_Control(pDX, IDC_SETTINGS_MENU, m_btnMenu);
    DDX_Control(pDX, IDC_CONNECT, m_btnConnect);
    DDX_Control(pDX, IDC_TRANSFER_BAR, m_transferBar);
    DDX_Control(pDX, IDC_TAB_PAGES, m_tabPages);
    DDX_Control(pDX, IDC_INPUT_SOURCE, m_btnInputSource);
    DDX_Control(pDX, IDC_INPUT_MIX, m_btnInputMix);
}

void CVelmarView::BuildUi()
{
    m_transferBar.SetBkColor(0x808080);

    // The name button is drawn through its disabled state settings; the name setters below check
    // it whenever it has text.
    m_btnPresetName.SetDisabledBitmaps(IDB_PRESET_NAME_EMPTY, IDB_PRESET_NAME_SHOWN);
    m_btnPresetName.SetDisabledTextColor(0xFFFFFF);
    m_btnPresetName.SetDisabledTextFormat(DT_LEFT);
    m_btnPresetName.SetDisabledTextIndent(10);
    m_btnPresetName.SetWindowText("");

    m_btnInputSource.SetBitmaps(IDB_INPUT_SOURCE, IDB_INPUT_SOURCE_HOVER);
    m_btnInputSource.CreateDropList(this, IDC_INPUT_SOURCE);
    // These starting entries are replaced by the skin's list in RefreshLanguageTexts.
    m_btnInputSource.ResetContent();
    for (LPCTSTR lpszSource : {"高电平", "AUX", "光纤", "蓝牙"})
        m_btnInputSource.AddString(lpszSource);
    m_btnInputSource.EnableMoveNotify(TRUE);

    // Every state of this button shows the same unavailable bitmap, and it starts hidden.
    m_btn2823.SetDisabledBitmaps(IDB_HILEVEL_MIX_UNAVAILABLE, IDB_HILEVEL_MIX_UNAVAILABLE);
    m_btn2823.SetBitmaps(IDB_HILEVEL_MIX_UNAVAILABLE, IDB_HILEVEL_MIX_UNAVAILABLE, IDB_HILEVEL_MIX_UNAVAILABLE);
    m_btn2823.ShowWindow(SW_HIDE);

    m_btnHiLevelMixing.SetBitmaps(IDB_HILEVEL_MIX_OFF, IDB_HILEVEL_MIX_OFF, IDB_HILEVEL_MIX_ON, IDB_HILEVEL_MIX_ON, IDB_HILEVEL_MIX_ON,
                                  IDB_HILEVEL_MIX_OFF);
    // 255 means off: 255 gives 0, any other value gives 1.
    m_bHiLevelMixing = g_inputSetup[INPUT_SETUP_HILEVEL_MIX] == 255 ? 0 : 1;
    m_btnHiLevelMixing.SetCheck(m_bHiLevelMixing);

    // Blinks from the start until UpdateLinkButton is given a look that stops it.
    m_linkStatus.StartBlink();

    m_btnMinimize.SetBitmaps(IDB_MINIMIZE, IDB_MINIMIZE_HOVER, IDB_MINIMIZE_HOVER);
    m_btnClose.SetBitmaps(IDB_CLOSE, IDB_CLOSE_HOVER, IDB_CLOSE_HOVER);

    m_tabPages.SetBkColor(DIALOG_BACK_COLOR);
    m_tabPages.SetDrawMode(2);
    CEnTabCtrl::SetLook(TRUE, 31);
    m_tabPages.Invalidate();
    m_tabPages.SetItemSize(CSize(-1, -20));

    // Created only when absent, like the display dialog and unlike the menus, which are destroyed
    // and reloaded, so a second BuildUi makes no duplicates.
    if (!m_outputDlg.GetSafeHwnd())
        m_outputDlg.Create(&m_tabPages);
    m_outputDlg.AttachData(m_pData);
    m_outputDlg.ShowWindow(SW_HIDE);
    CRect rcTab;
    m_tabPages.GetClientRect(&rcTab);
    m_outputDlg.MoveWindow(&rcTab);

    m_fontName.DeleteObject();
    m_fontName.CreateFont(17, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    m_editPresetName.SetFont(&m_fontName);
    m_btnPresetName.SetDisabledFont(&m_fontName);

    m_outputDlg.m_pView = this;
    m_outputDlg.m_pData = m_pData;
    m_outputDlg.ShowWindow(SW_HIDE);
    m_outputDlg.ReloadMixFromDevice();

    if (!g_pDisplayDlg) {
        g_pDisplayDlg = new CDisplayDlg(this);
        g_pDisplayDlg->Create();
    }

    m_menuPreset.DestroyMenu();
    m_menuSettings.DestroyMenu();
    m_menuLink.DestroyMenu();
    m_menuLanguage.DestroyMenu();
    m_menuPreset.LoadMenu(IDR_MENU_PRESET);
    m_menuSettings.LoadMenu(IDR_MENU_SETTINGS);
    m_menuLink.LoadMenu(IDR_MENU_LINK);
    m_menuLanguage.LoadMenu(IDR_MENU_LANGUAGE);
    // Fresh loads matter here: the first item is deleted by position, so a menu kept from an
    // earlier call would lose a second item.
    if (CMenu* pSettings = m_menuSettings.GetSubMenu(0))
        pSettings->DeleteMenu(0, MF_BYPOSITION);

    // Without data only the LPF defaults are skipped; all the controls above are already set up.
    if (!m_pData)
        return;
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        CKTV_OutData* pOut = m_pData->GetOutput(i);
        CFilter* pLpf = pOut ? pOut->GetEq()->GetLpf() : nullptr;
        if (!pLpf)
            continue;
        // Outputs 0 to 3 change only their slope; outputs 4 and up also get frequency 100. The
        // sent frequency is then read back from the filter, after both setters.
        if (i < 4) {
            pLpf->SetSlope(7, FALSE);
        } else {
            pLpf->SetFrequency(100, FALSE);
            pLpf->SetSlope(2, FALSE);
        }
        pLpf->SetSentFrequency(pLpf->GetFrequency());
    }
}

void CVelmarView::SetPresetNameFromFile(const CString& strTitle)
{
    const PresetNameParts parts = SplitPresetName(strTitle);
    m_editPresetName.SetWindowText(parts.strShown);
    m_btnPresetName.SetWindowText(parts.strShown);
    m_btnPresetName.SetCheck(!parts.strShown.IsEmpty());
    // A title with no single-byte characters below 0x80 leaves strAscii empty, so the live name
    // falls back to g_strDefaultPresetName while the button still shows the title.
    SetLivePresetName(parts.strAscii.IsEmpty() ? g_strDefaultPresetName : parts.strAscii);
    SetLastPresetName(parts.strShown);
    // Always 1 here, whereas ShowLivePresetName takes the flag from its caller.
    g_bSendLiveName = 1;
}

void CVelmarView::ShowLivePresetName(int bSendName)
{
    CString strName = GetLivePresetName();
    m_editPresetName.SetWindowText(strName);
    m_btnPresetName.SetWindowText(strName);
    m_btnPresetName.SetCheck(!strName.IsEmpty());
    g_bSendLiveName = bSendName;
}

void CVelmarView::ShowCurrentPresetName()
{
    CString strName = GetLivePresetName();
    if (strName.IsEmpty()) {
        m_btnPresetName.SetCheck(FALSE);
        m_btnPresetName.SetWindowText("");
        return;
    }
    m_btnPresetName.SetCheck(TRUE);
    // Only the shown text changes; the live name keeps "Custom".
    if (strName == "Custom" && GetCurrentPreset() == 0 && g_nLanguage == 1)
        strName = "自定义";
    m_btnPresetName.SetWindowText(strName);
}

void CVelmarView::ApplySystemSettings()
{
    // Reduced to 0 or 1 from a single bit of g_bySystemFlags.
    g_bDistanceDelays = (g_bySystemFlags & SYSFLAG_DISTANCE_DELAYS) ? 1 : 0;
    g_speakerGroups.Build();
    // Same 255 rule as BuildUi.
    m_bHiLevelMixing = g_inputSetup[INPUT_SETUP_HILEVEL_MIX] == 255 ? 0 : 1;
    m_btnHiLevelMixing.SetCheck(m_bHiLevelMixing);
    m_outputDlg.ReloadMixFromDevice();
}
