/*
 * The main form view holds the parameter-set pointer, the link, the I/O worker and the page
 * dialogs. From OnInitialUpdate until the view is destroyed, global pointers let other code reach
 * it. Every window message goes first to m_link; whatever the link does not handle falls to the
 * form. The view paints a background per language, loading each bitmap on first paint. Dragging
 * inside the client area moves the main window. The view switches between pages, runs the modal
 * dialogs and pops up the preset and settings menus, greying items while a bulk transfer runs.
 * Link resources are released once, either on close or in OnDestroy, whichever comes first.
 */
#include "shell/VelmarView.h"

#include "controls/DialogBackground.h"
#include "input/CurSYSDlg.h"
#include "input/InputNoise.h"
#include "link/KTVCommandState.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PostedMessages.h"
#include "platform/gui/App.h"
#include "platform/gui/Frame.h"
#include "platform/gui/ShellServices.h"
#include "shell/Globals.h"
#include "shell/DisplayDlg.h"
#include "shell/Language.h"
#include "shell/MainFrm.h"
#include "shell/ProgramDlg.h"
#include "shell/SaveData_Dlg.h"
#include "shell/ShellResources.h"
#include "shell/VelmarDoc.h"

#include <algorithm>
#include <cstring>

// Set in OnInitialUpdate; the destructor clears them only while they still point at this view.
CVelmarView* g_pMainView = nullptr;
CWnd* g_pViewWnd = nullptr;
CString g_strAllPresetsPath;

namespace {

// The work area changed (SPI_SETWORKAREA) or the change is unnamed.
constexpr UINT SETTING_WORK_AREA = 47;
// The size of the background bitmap; the parent frame is resized to the form only when the form is
// at least this large.
constexpr int BACKGROUND_CX = 1200;
constexpr int BACKGROUND_CY = 695;

}  // namespace

IMPLEMENT_DYNCREATE(CVelmarView, CFormView)

BEGIN_MESSAGE_MAP(CVelmarView, CFormView)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TAB_PAGES, OnTabSelChange)
    ON_WM_CTLCOLOR()
    ON_COMMAND(IDC_PRESET_MENU, OnPresetMenuButton)
    ON_COMMAND(ID_DEVICE_PRESET_LOAD, OnDevicePresetLoad)
    ON_COMMAND(ID_DEVICE_PRESET_SAVE, OnDevicePresetSave)
    ON_COMMAND(ID_DEVICE_PRESET_DELETE, OnDevicePresetDelete)
    ON_COMMAND(IDC_SETTINGS_MENU, OnMenuButton)
    ON_WM_SETTINGCHANGE()
    ON_WM_PAINT()
    ON_COMMAND_RANGE(IDC_PAGE_OUTPUT, IDC_PAGE_THIRD, OnPageButton)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_COMMAND(IDC_MINIMIZE, OnMinimize)
    ON_COMMAND(IDC_CLOSE, OnClose)
    ON_COMMAND(IDC_INPUT_PAGE_BUTTON, OnInputPageButton)
    ON_COMMAND(IDC_INPUT_MIX, OnInputMixButton)
    ON_COMMAND(IDC_BUTTON_2822, OnButton2822)
    ON_COMMAND(IDC_HI_LEVEL_MIXING, OnHiLevelMixingButton)
    ON_COMMAND(IDC_SYSTEM, OnSystemButton)
    ON_COMMAND(ID_ADVANCED_SETTINGS, OnAdvancedSettings)
    ON_COMMAND(IDC_LANGUAGE_BUTTON, OnLanguageButton)
    ON_MESSAGE(UM_SHOW_THIRD_PAGE, OnShowThirdPage)
    ON_MESSAGE(UM_PRESET_MODIFIED, OnPresetModified)
    ON_COMMAND(ID_PRESET_FILE_READ, OnPresetFileRead)
    ON_COMMAND(ID_ALL_PRESETS_FILE_READ, OnAllPresetsFileRead)
    ON_COMMAND(ID_PRESET_FILE_SAVE, OnPresetFileSave)
    ON_COMMAND(ID_ALL_PRESETS_FILE_SAVE, OnAllPresetsFileSave)
    ON_COMMAND(ID_FACTORY_RESET, OnFactoryReset)
    ON_COMMAND(ID_FIRMWARE_UPDATE, OnFirmwareUpdate)
    ON_COMMAND(ID_HELP_FILE, OnHelpFile)
    ON_COMMAND(ID_HELP_VERSION, OnHelpVersion)
    ON_COMMAND_RANGE(IDC_MEMORY_SLOT1, IDC_MEMORY_SLOT4, OnMemorySlotButton)
    ON_MESSAGE(UM_DROPLIST_SELCHANGE, OnSystemTypeChanged)
    ON_MESSAGE(UM_MIX_CELL_CHANGED, OnMixCellChanged)
    ON_COMMAND(ID_LANGUAGE_REAPPLY, OnLanguageReapply)
    ON_COMMAND(ID_LANGUAGE_CHINESE, OnLanguageChinese)
    ON_COMMAND(ID_LANGUAGE_ENGLISH, OnLanguageEnglish)
    ON_COMMAND(ID_LANGUAGE_GERMAN, OnLanguageGerman)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVelmarView::CVelmarView() : CFormView(IDD_NERIO_FORM)
{
    // Every mixer cell starts at 100; g_pKtvCommand is set here and set again in OnInitialUpdate.
    RegisterLanguageResources();
    for (auto& row : m_nMixCell)
        for (int& cell : row)
            cell = 100;
    m_bClosing = 0;
    m_bSkipStatusSwitch = 0;
    g_pKtvCommand = &m_command;
}

// Each global is cleared only when it still refers to this view or its command object, so a value
// set by other code is left alone.
CVelmarView::~CVelmarView()
{
    if (g_pMainView == this) {
        g_pMainView = nullptr;
        g_pViewWnd = nullptr;
    }
    if (g_pOutputView == this)
        g_pOutputView = nullptr;
    if (g_pKtvCommand == &m_command)
        g_pKtvCommand = nullptr;
}

CVelmarDoc* CVelmarView::GetDocument() const
{
    ASSERT(!m_pDocument || m_pDocument->IsKindOf(RUNTIME_CLASS(CVelmarDoc)));
    return static_cast<CVelmarDoc*>(m_pDocument);
}

BOOL CVelmarView::PreCreateWindow(CREATESTRUCT& cs)
{
    // No border or resizing frame, so the borderless form fills the main window's client area.
    cs.style &= ~(WS_BORDER | WS_THICKFRAME);
    return CFormView::PreCreateWindow(cs);
}

void CVelmarView::CacheDataPointer()
{
    CVelmarDoc* pDoc = GetDocument();
    // m_pData stays null when no document is attached.
    m_pData = pDoc ? pDoc->GetKtvData() : nullptr;
}

void CVelmarView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // Our dialog-unit metrics can make the form shorter than its 1200 x 695
    // background; shrinking the frame to it would leave a strip unpainted.
    const CSize sizeForm = GetTotalSize();
    if (sizeForm.cx >= BACKGROUND_CX && sizeForm.cy >= BACKGROUND_CY)
        ResizeParentToFit();

    // From here the globals reach this view, and the command object posts to this window.
    g_pMainView = this;
    g_pOutputView = this;
    g_pViewWnd = this;
    g_hMainViewWnd = m_hWnd;
    m_command.SetOwner(m_hWnd);

    // Each background is loaded when its language first paints: three
    // full-window pictures at start would slow the first paint.
    m_bmpBackZh.DeleteObject();
    m_bmpBackEn.DeleteObject();
    m_bmpBackDe.DeleteObject();

    CacheDataPointer();

    // The working directory at start, copied into both the global and the view's own buffer.
    GetCurrentDirectory(sizeof(g_szStartDir), g_szStartDir);
    CopyToBuffer(m_szStartDir, sizeof(m_szStartDir), g_szStartDir);
    for (int& key : g_outputLinkKey)
        key = 0;
    // The help files lie beside the program, wherever it was started from.
    CString strProgramFolder;
    AfxGetProgramFolder(strProgramFolder);
    CopyToBuffer(g_szHelpPathZh, sizeof(g_szHelpPathZh), strProgramFolder + "/CH_Help.chm");
    CopyToBuffer(g_szHelpPathEn, sizeof(g_szHelpPathEn), strProgramFolder + "/EN_Help.chm");

    AfxGetDocumentsFolder(m_strMyDocuments);
    // The update folder defaults to the user's documents folder.
    CopyToBuffer(m_szUpdateFolder, SETTINGS_PATH_LEN, m_strMyDocuments);
    m_bConnected = 0;

    // A language stored by an earlier run wins over the system's locale.
    LoadDspMcuSettings();
    // On a first run, the locale's language is saved as a name. On later runs, the saved name sets
    // g_nLanguage.
    if (g_strLanguageName.IsEmpty()) {
        g_strLanguageName = LanguageNameOf(g_nLanguage);
        SaveDspMcuSettings();
    } else {
        g_nLanguage = LanguageFromName(g_strLanguageName);
    }

    // The controls must exist before the language texts, memory slot and current page are applied
    // to them.
    BuildUi();
    SwitchLanguage(FALSE);
    SelectMemorySlot(0, 0);
    ShowPage(g_nCurrentPage, FALSE);

    // The worker reads the same parameter set as the view.
    m_ioWorker.SetData(m_pData);
    UpdateTitle();

    g_pKtvCommand = &m_command;

    LoadDspMcuSettings();
    m_usbLink.CreateUsbRegKey();
    SaveFolderSetting(0);
    LoadLineSetSetting();

    GetClientRect(&m_rcClient);
    m_bDragging = 0;

    // The link starts here, but the first connection is posted, so it runs only after
    // OnInitialUpdate returns and the message loop reaches it.
    m_link.Start();
    // The first connection runs once the window is up.
    PostMessage(UM_STARTUP_CONNECT, 0, 0);
}

void CVelmarView::UpdateTitle()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetWindowText(g_strAppTitle);
}

BOOL CVelmarView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVelmarView::OnPaint()
{
    CPaintDC dc(this);
    // Chinese and German have their own bitmaps, and every other language uses the English one.
    CBitmap& bmp = g_nLanguage == LANGUAGE_CHINESE  ? m_bmpBackZh
                   : g_nLanguage == LANGUAGE_GERMAN ? m_bmpBackDe
                                                    : m_bmpBackEn;
    if (!bmp.GetSafeHandle())
        bmp.LoadBitmap(g_nLanguage == LANGUAGE_CHINESE  ? IDB_BACKGROUND_ZH
                       : g_nLanguage == LANGUAGE_GERMAN ? IDB_BACKGROUND_DE
                                                        : IDB_BACKGROUND_EN);
    BITMAP bm{};
    // A bitmap that cannot be loaded or queried leaves the client area in the plain dialog colour.
    if (!bmp.GetSafeHandle() || !bmp.GetBitmap(&bm)) {
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, DIALOG_BACK_COLOR);
        return;
    }
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* pOld = memDC.SelectObject(&bmp);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memDC, 0, 0, SRCCOPY);
    // The main window shows 2 pixels more to the right and below than the
    // 1200 by 695 skin covers: its edge column and row carry on there, so
    // no strip of whatever lies behind shows at the title bar's end.
    CRect rc;
    GetClientRect(&rc);
    // The extra width is the client width, capped at MAIN_FRAME_WIDTH, less the bitmap width; when
    // the cap comes to 1202 against a 1200-pixel bitmap, cxRest is 2 and the last bitmap column is
    // stretched over those 2 pixels.
    const int cxRest = std::min<int>(rc.Width(), MAIN_FRAME_WIDTH) - bm.bmWidth;
    const int cyRest = std::min<int>(rc.Height(), MAIN_FRAME_HEIGHT) - bm.bmHeight;
    if (cxRest > 0)
        dc.StretchBlt(bm.bmWidth, 0, cxRest, bm.bmHeight, &memDC, bm.bmWidth - 1, 0, 1, bm.bmHeight, SRCCOPY);
    if (cyRest > 0)
        dc.StretchBlt(0, bm.bmHeight, bm.bmWidth + std::max(cxRest, 0), cyRest, &memDC, 0, bm.bmHeight - 1,
                      bm.bmWidth, 1, SRCCOPY);
    memDC.SelectObject(pOld);
}

HBRUSH CVelmarView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return DialogBackgroundBrush(*this, g_brushDialog, pDC, pWnd, nCtlColor);
}

void CVelmarView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // m_rcClient is the client rectangle taken in OnInitialUpdate; only clicks inside it start a
    // drag.
    if (m_rcClient.PtInRect(point)) {
        SetCapture();
        m_ptDragStart = point;
        m_bDragging = 1;
    }
    CFormView::OnLButtonDown(nFlags, point);
}

void CVelmarView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        ClientToScreen(&point);
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SetWindowPos(nullptr, point.x - m_ptDragStart.x, point.y - m_ptDragStart.y, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER);
    }
    CFormView::OnMouseMove(nFlags, point);
}

void CVelmarView::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bDragging = 0;
    // Capture is released on every button release, even when no drag had started.
    ReleaseCapture();
    CFormView::OnLButtonUp(nFlags, point);
}

LRESULT CVelmarView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // When the link handles a message, the form and the message map never see it.
    if (m_link.OnViewMessage(message, wParam, lParam, &lResult))
        return lResult;
    return CFormView::WindowProc(message, wParam, lParam);
}

BOOL CVelmarView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // Neither key may close the form or press a default button.
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
            SetFocus();
            return FALSE;
        }
        if (pMsg->wParam == VK_TAB) {
            // On the output page Tab starts keyboard editing there; on any page Tab navigation
            // between controls is skipped.
            if (g_nCurrentPage == 1)
                m_outputDlg.StartKeyboardEdit();
            return FALSE;
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CVelmarView::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CFormView::OnSettingChange(uFlags, lpszSection);
    // Only a work-area change, or a change with flags 0, retitles the main window and redraws it
    // with all its children.
    if (uFlags == SETTING_WORK_AREA || uFlags == 0) {
        UpdateTitle();
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void CVelmarView::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CVelmarView::ShowPage(int nPage, BOOL bSwitch)
{
    // With bSwitch, the old page's button is unchecked and its window hidden before g_nCurrentPage
    // changes; without it, only the current page is shown, as at start-up.
    if (bSwitch) {
        switch (g_nCurrentPage) {
        case 0:
            m_btnInputPage.SetCheck(FALSE);
            if (m_inputDlg.GetSafeHwnd())
                m_inputDlg.ShowWindow(SW_HIDE);
            break;
        case 1:
            m_btnOutputPage.SetCheck(FALSE);
            m_outputDlg.ShowWindow(SW_HIDE);
            break;
        case 2:
            m_btnThirdPage.SetCheck(FALSE);
            break;
        default:
            break;
        }
        g_nCurrentPage = nPage;
    }
    switch (g_nCurrentPage) {
    case 0:
        // The input page has no window of its own in this program.
        m_btnInputPage.SetCheck(TRUE);
        if (m_inputDlg.GetSafeHwnd()) {
            m_inputDlg.ShowWindow(SW_SHOW);
            m_inputDlg.RefreshInput();
        }
        break;
    case 1:
        m_btnOutputPage.SetCheck(TRUE);
        m_outputDlg.ShowWindow(SW_SHOW);
        m_outputDlg.RefreshPage();
        break;
    case 2:
        m_btnThirdPage.SetCheck(TRUE);
        break;
    default:
        break;
    }
}

void CVelmarView::OnPageButton(UINT nID)
{
    // The output button gives page 1, the input button page 0, and any other ID in the range gives
    // page 2.
    const int nPage = nID == IDC_PAGE_OUTPUT ? 1 : nID == IDC_PAGE_INPUT ? 0 : 2;
    if (nPage != g_nCurrentPage)
        ShowPage(nPage, TRUE);
}

LRESULT CVelmarView::OnShowThirdPage(WPARAM, LPARAM)
{
    ShowPage(2, TRUE);
    return 0;
}

void CVelmarView::OnMinimize()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

int CVelmarView::RunExitPrompt()
{
    CSaveData_Dlg dlg(this);
    dlg.DoModal();
    return dlg.m_nResult;
}

void CVelmarView::OnClose()
{
    // IDCANCEL keeps the program open, IDYES saves first, and any other answer closes without
    // saving.
    const int nResult = RunExitPrompt();
    if (nResult == IDCANCEL)
        return;
    // A failed save does not keep the program open; backing out of the
    // file dialog does.
    if (nResult == IDYES && DoSavePresetFile() == PRESET_FILE_CANCELLED)
        return;
    // OnDestroy skips the release when this is set; the release is also guarded by
    // m_bLinkReleased.
    m_bClosing = 1;
    ReleaseLinkResources();
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CVelmarView::ReleaseLinkResources()
{
    // Runs once: a second call returns at once.
    if (m_bLinkReleased)
        return;
    m_bLinkReleased = 1;
    m_link.Stop();
    // The worker moves the progress bar: it ends before the window goes.
    m_ioWorker.StopIoThread(FALSE);
    if (g_pDisplayDlg) {
        // The globals are cleared before the dialog is destroyed, so code that reads them finds no
        // dialog part-way through teardown.
        CDisplayDlg* pDisplay = g_pDisplayDlg;
        g_pDisplayDlg = nullptr;
        g_pTransferProgress = nullptr;
        if (pDisplay->GetSafeHwnd())
            pDisplay->DestroyWindow();
        delete pDisplay;
    }
    m_usbLink.DeleteUsbPathValue();
    m_netSocket.StopPing(FALSE);
}

void CVelmarView::OnDestroy()
{
    if (!m_bClosing)
        ReleaseLinkResources();
    if (g_hMainViewWnd == m_hWnd)
        g_hMainViewWnd = nullptr;
    CFormView::OnDestroy();
}

void CVelmarView::OnInputPageButton()
{
    CInPutDlg dlg;
    dlg.m_pView = this;
    dlg.m_pKtvData = m_pData;
    // The input dialog is shown only when its template exists; g_pAdvSetingDlg is cleared either
    // way.
    if (AfxFindDialogTemplate(IDD_INPUT_PAGE))
        dlg.DoModal();
    g_pAdvSetingDlg = nullptr;
}

void CVelmarView::OnInputMixButton()
{
    m_mixDlg.m_pView = this;
    m_mixDlg.m_pKtvData = m_pData;
    m_mixDlg.DoModal();
}

void CVelmarView::OnButton2822() {}

void CVelmarView::OnHiLevelMixingButton()
{
    ShowHiLevelMixing(!m_bHiLevelMixing);
    // The worker copies the input setup into its frame under the lock.
    CCriticalSectionGuard guard(g_sendLock);
    // The flag is 1 when on and 255 when off; it is written and the command queued while holding
    // the lock.
    g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = m_bHiLevelMixing ? 1 : 255;
    SendCommand(SYS_INPUT_SETUP, 0);
}

void CVelmarView::ShowHiLevelMixing(int bOn)
{
    m_bHiLevelMixing = bOn ? 1 : 0;
    m_btnHiLevelMixing.SetCheck(m_bHiLevelMixing);
}

void CVelmarView::OnSystemButton()
{
    CCurSYSDlg dlg;
    dlg.m_pKtvData = m_pData;
    dlg.DoModal();
}

void CVelmarView::OnAdvancedSettings()
{
    CInputNoise dlg;
    dlg.m_pView = this;
    dlg.DoModal();
}

void CVelmarView::TrackButtonMenu(CMenu& menu, CWnd& button, UINT nFlags)
{
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup || !button.GetSafeHwnd())
        return;
    CRect rc;
    button.GetWindowRect(&rc);
    // The popup opens 2 pixels below the button's lower-left corner and is tracked by the view,
    // which receives its commands.
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | nFlags, rc.left, rc.bottom + 2, this);
}

void CVelmarView::OnPresetMenuButton()
{
    // The device items and the all-presets items need the link; no item
    // starts while a bulk transfer runs.
    const bool bBusy = g_bTransferBusy != 0;
    if (CMenu* pPopup = m_menuPreset.GetSubMenu(0)) {
        for (UINT nPos : {0u, 1u, 2u, 7u, 8u})
            pPopup->EnableMenuItem(nPos, MF_BYPOSITION | (m_bConnected && !bBusy ? MF_ENABLED : MF_GRAYED));
        for (UINT nPos : {4u, 5u})
            pPopup->EnableMenuItem(nPos, MF_BYPOSITION | (bBusy ? MF_GRAYED : MF_ENABLED));
    }
    TrackButtonMenu(m_menuPreset, m_btnPresetMenu, TPM_RIGHTBUTTON);
}

void CVelmarView::RunProgramDlg(int nMode)
{
    CProgramDlg dlg;
    dlg.m_pView = this;
    dlg.m_nMode = nMode;
    dlg.DoModal();
    // The global is cleared once the modal dialog has returned.
    g_pProgramDlg = nullptr;
}

void CVelmarView::OnDevicePresetLoad()
{
    // Each device preset command opens the program dialog in its mode only when
    // RefuseWhileTransferBusy returns zero.
    if (!RefuseWhileTransferBusy())
        RunProgramDlg(PROGRAM_MODE_LOAD);
}

void CVelmarView::OnDevicePresetSave()
{
    if (!RefuseWhileTransferBusy())
        RunProgramDlg(PROGRAM_MODE_SAVE);
}

void CVelmarView::OnDevicePresetDelete()
{
    if (!RefuseWhileTransferBusy())
        RunProgramDlg(PROGRAM_MODE_DELETE);
}

void CVelmarView::OnMenuButton()
{
    const bool bBusy = g_bTransferBusy != 0;
    // Firmware update and factory reset are greyed while a bulk transfer runs.
    if (CMenu* pPopup = m_menuSettings.GetSubMenu(0))
        for (UINT nId : {ID_FIRMWARE_UPDATE, ID_FACTORY_RESET})
            pPopup->EnableMenuItem(nId, MF_BYCOMMAND | (bBusy ? MF_GRAYED : MF_ENABLED));
    TrackButtonMenu(m_menuSettings, m_btnMenu, TPM_RIGHTBUTTON);
}

LRESULT CVelmarView::OnPresetModified(WPARAM, LPARAM)
{
    m_btnPresetName.SetCheck(TRUE);
    // Marks the preset as changed: the name button is checked and shows a fixed Chinese name in
    // Chinese or g_strDefaultPresetName otherwise, and g_bSendLiveName is set.
    m_btnPresetName.SetWindowText(g_nLanguage == LANGUAGE_CHINESE ? CString("自定义") : g_strDefaultPresetName);
    g_bSendLiveName = 1;
    return 0;
}
