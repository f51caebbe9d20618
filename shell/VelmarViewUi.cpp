#include "shell/VelmarView.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerTypes.h"
#include "model/ValueTables.h"
#include "platform/core/CodePage.h"
#include "platform/gui/Resources.h"
#include "model/AppGlobals.h"
#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/ShellResources.h"
#include "shell/VelmarViewName.h"

namespace {

DlgItemTemplate Control(LPCTSTR lpszClass, LPCTSTR lpszText, int nID, DWORD dwStyle, short x, short y, short cx,
                        short cy)
{
    DlgItemTemplate item;
    item.strClass = lpszClass;
    item.strText = lpszText;
    item.nID = nID;
    item.dwStyle = WS_CHILD | dwStyle;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

// XP buttons are owner-drawn in the form; the bitmap buttons, the drop-down
// and the status caption are plain push buttons that their classes take over.
DlgItemTemplate Xp(int nID, BOOL bVisible, short x, short y, short cx, short cy)
{
    return Control("BUTTON", "", nID, BS_OWNERDRAW | WS_TABSTOP | (bVisible ? WS_VISIBLE : 0), x, y, cx, cy);
}

DlgItemTemplate Bit(int nID, BOOL bVisible, short x, short y, short cx, short cy)
{
    return Control("BUTTON", "", nID, BS_PUSHBUTTON | WS_TABSTOP | (bVisible ? WS_VISIBLE : 0), x, y, cx, cy);
}

}  // namespace

void RegisterViewForm()
{
    DlgTemplate form;
    form.dwStyle = WS_CHILD | DS_SETFONT;
    form.cx = 830;
    form.cy = 440;
    form.strFaceName = "Arial";
    form.wPointSize = 8;
    auto& items = form.items;
    items.push_back(Xp(IDC_CONNECT, TRUE, 653, 3, 38, 12));
    items.push_back(Control("SysTabControl32", "", IDC_TAB_PAGES, WS_VISIBLE | WS_TABSTOP, 0, 20, 809, 416));
    items.push_back(Xp(IDC_PRESET_MENU, TRUE, 190, 2, 38, 12));
    items.push_back(Xp(IDC_SETTINGS_MENU, TRUE, 137, 2, 38, 12));
    items.push_back(Bit(IDC_MINIMIZE, TRUE, 740, 0, 13, 10));
    items.push_back(Bit(IDC_CLOSE, TRUE, 761, 0, 13, 10));
    items.push_back(Bit(IDC_INPUT_SOURCE, TRUE, 358, 4, 47, 12));
    items.push_back(Bit(IDC_INPUT_MIX, TRUE, 243, 2, 42, 12));
    items.push_back(Bit(IDC_HI_LEVEL_MIXING, TRUE, 504, 4, 22, 10));
    items.push_back(Xp(IDC_LANGUAGE_BUTTON, TRUE, 579, 3, 43, 12));
    items.push_back(Control("BUTTON", "", IDC_LINK_STATUS, BS_PUSHBUTTON | WS_VISIBLE | WS_DISABLED, 700, 3, 38, 10));
    items.push_back(Control("BUTTON", "", IDC_BUTTON_2823, BS_PUSHBUTTON | WS_VISIBLE | WS_DISABLED, 530, 4, 22, 10));
    // Hidden in the form and shown by nothing; they still follow every state.
    items.push_back(Xp(IDC_SYSTEM, FALSE, 290, 2, 38, 12));
    items.push_back(Xp(IDC_REPORT, FALSE, 330, 2, 38, 12));
    items.push_back(Control("msctls_progress32", "", IDC_TRANSFER_BAR, 0, 420, 6, 60, 6));
    items.push_back(Control("EDIT", "", IDC_PRESET_NAME_EDIT, ES_AUTOHSCROLL | WS_BORDER, 20, 2, 80, 12));
    for (int i = 0; i < 4; ++i)
        items.push_back(Xp(static_cast<int>(IDC_MEMORY_SLOT1) + i, FALSE, static_cast<short>(20 + 20 * i), 440 - 14,
                                18, 10));
    items.push_back(Bit(IDC_PAGE_OUTPUT, FALSE, 0, 8, 40, 12));
    items.push_back(Bit(IDC_PAGE_INPUT, FALSE, 42, 8, 40, 12));
    items.push_back(Bit(IDC_PAGE_THIRD, FALSE, 84, 8, 40, 12));
    items.push_back(Bit(IDC_PRESET_NAME, FALSE, 20, 2, 100, 12));
    items.push_back(Bit(IDC_INPUT_PAGE_BUTTON, FALSE, 620, 20, 30, 10));
    items.push_back(Bit(IDC_BUTTON_2822, FALSE, 560, 4, 15, 10));
    items.push_back(
        Control("BUTTON", "工厂测试", IDC_FACTORY_TEST, BS_PUSHBUTTON | WS_DISABLED, 700, 20, 50, 12));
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

    m_btnPresetName.SetDisabledBitmaps(IDB_PRESET_NAME_EMPTY, IDB_PRESET_NAME_SHOWN);
    m_btnPresetName.SetDisabledTextColor(0xFFFFFF);
    m_btnPresetName.SetDisabledTextFormat(DT_LEFT);
    m_btnPresetName.SetDisabledTextIndent(10);
    m_btnPresetName.SetWindowText("");

    m_btnInputSource.SetBitmaps(IDB_INPUT_SOURCE, IDB_INPUT_SOURCE_HOVER);
    m_btnInputSource.CreateDropList(this, IDC_INPUT_SOURCE);
    m_btnInputSource.ResetContent();
    for (LPCTSTR lpszSource : {"高电平", "AUX", "光纤", "蓝牙"})
        m_btnInputSource.AddString(lpszSource);
    m_btnInputSource.EnableMoveNotify(TRUE);

    m_btn2823.SetDisabledBitmaps(IDB_HILEVEL_MIX_UNAVAILABLE, IDB_HILEVEL_MIX_UNAVAILABLE);
    m_btn2823.SetBitmaps(IDB_HILEVEL_MIX_UNAVAILABLE, IDB_HILEVEL_MIX_UNAVAILABLE, IDB_HILEVEL_MIX_UNAVAILABLE);
    m_btn2823.ShowWindow(SW_HIDE);

    m_btnHiLevelMixing.SetBitmaps(IDB_HILEVEL_MIX_OFF, IDB_HILEVEL_MIX_OFF, IDB_HILEVEL_MIX_ON, IDB_HILEVEL_MIX_ON, IDB_HILEVEL_MIX_ON,
                                  IDB_HILEVEL_MIX_OFF);
    m_bHiLevelMixing = g_inputSetup[INPUT_SETUP_HILEVEL_MIX] == 255 ? 0 : 1;
    m_btnHiLevelMixing.SetCheck(m_bHiLevelMixing);

    m_linkStatus.StartBlink();

    m_btnMinimize.SetBitmaps(IDB_MINIMIZE, IDB_MINIMIZE_HOVER, IDB_MINIMIZE_HOVER);
    m_btnClose.SetBitmaps(IDB_CLOSE, IDB_CLOSE_HOVER, IDB_CLOSE_HOVER);

    m_tabPages.SetBkColor(DIALOG_BACK_COLOR);
    m_tabPages.SetDrawMode(2);
    CEnTabCtrl::SetLook(TRUE, 31);
    m_tabPages.Invalidate();
    m_tabPages.SetItemSize(CSize(-1, -20));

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
    m_outputDlg.m_pKtvData = m_pData;
    m_outputDlg.ShowWindow(SW_HIDE);
    m_outputDlg.ReloadMixFromDevice();

    m_menuPreset.DestroyMenu();
    m_menuSettings.DestroyMenu();
    m_menuLink.DestroyMenu();
    m_menuLanguage.DestroyMenu();
    m_menuPreset.LoadMenu(IDR_MENU_PRESET);
    m_menuSettings.LoadMenu(IDR_MENU_SETTINGS);
    m_menuLink.LoadMenu(IDR_MENU_LINK);
    m_menuLanguage.LoadMenu(IDR_MENU_LANGUAGE);
    if (CMenu* pSettings = m_menuSettings.GetSubMenu(0))
        pSettings->DeleteMenu(0, MF_BYPOSITION);

    if (!m_pData)
        return;
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        CKTV_OutData* pOut = m_pData->GetOutput(i);
        CFilter* pLpf = pOut ? pOut->GetEq()->GetLpf() : nullptr;
        if (!pLpf)
            continue;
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
    StringToChars(g_liveRecord.szName, PRESET_NAME_LEN,
                  parts.strAscii.IsEmpty() ? g_strDefaultPresetName : parts.strAscii);
    g_strLastPresetName = parts.strShown;
    g_bSendLiveName = 1;
}

void CVelmarView::ShowLivePresetName(int bSendName)
{
    CString strName = CharsToString(g_liveRecord.szName, PRESET_NAME_LEN);
    strName.Trim();
    m_editPresetName.SetWindowText(strName);
    m_btnPresetName.SetWindowText(strName);
    m_btnPresetName.SetCheck(!strName.IsEmpty());
    g_bSendLiveName = bSendName;
}

void CVelmarView::ShowCurrentPresetName()
{
    CString strName = CharsToString(g_liveRecord.szName, PRESET_NAME_LEN);
    strName.Trim();
    if (strName.IsEmpty()) {
        m_btnPresetName.SetCheck(FALSE);
        m_btnPresetName.SetWindowText("");
        return;
    }
    m_btnPresetName.SetCheck(TRUE);
    if (strName == "Custom" && g_nCurrentPreset == 0 && g_nLanguage == 1)
        strName = "自定义";
    m_btnPresetName.SetWindowText(strName);
}

void CVelmarView::ApplySystemSettings()
{
    g_bDistanceDelays = (g_bySystemFlags & SYSFLAG_DISTANCE_DELAYS) ? 1 : 0;
    g_speakerGroups.Build();
    m_bHiLevelMixing = g_inputSetup[INPUT_SETUP_HILEVEL_MIX] == 255 ? 0 : 1;
    m_btnHiLevelMixing.SetCheck(m_bHiLevelMixing);
    m_outputDlg.ReloadMixFromDevice();
}
