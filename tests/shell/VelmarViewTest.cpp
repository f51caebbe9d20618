/*
 * Tests CVelmarView in two ways: started through the whole app, and inside a bare frame. A shared
 * environment gives each test its own settings file, restores the locale, and registers the
 * resources and skins. VelmarViewTest starts the app under a chosen locale and checks the stored
 * language, the menus and texts, the page switching, dragging, the preset name and the key
 * handling. CloseSequenceTest replaces the exit prompt, the save and the display dialog with
 * probes. This lets it check, for each answer, whether the view saves and when the I/O worker and
 * the progress window are released.
 */
#include "shell/VelmarView.h"

#include "ShellTestApp.h"

#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "platform/core/CodePage.h"
#include "platform/core/PostedMessages.h"
#include "platform/core/Registry.h"
#include "platform/gui/Frame.h"
#include "platform/gui/Menu.h"
#include "shell/DisplayDlg.h"
#include "shell/Language.h"
#include "shell/SaveData_Dlg.h"
#include "shell/ShellResources.h"
#include "shell/SkinIds.h"
#include "shell/VelmarApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Helper that reads a window's caption into a std::string, so it can be compared with EXPECT_EQ.
std::string Text(const CWnd& wnd)
{
    CString str;
    wnd.GetWindowText(str);
    return std::string(str);
}

std::string MenuText(CMenu& menu, UINT nCommand)
{
    CString str;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup || pPopup->GetMenuString(nCommand, str, MF_BYCOMMAND) <= 0)
        return "<none>";
    return std::string(str);
}

// Reads the Language value that the view writes under the DSPMCU settings key. It returns "<no
// key>" when the key was never created.
std::string StoredLanguage()
{
    HKEY hKey = OpenSettingsKey(REG_SUBKEY_DSPMCU);
    if (!hKey)
        return "<no key>";
    char buffer[16] = {};
    ReadSettingString(hKey, "Language", buffer, sizeof(buffer));
    RegCloseKey(hKey);
    return buffer;
}

// A temporary settings store and locale for each test.
class ViewEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        TestApp();
        // The forms, dialogs and skins, as the program registers them at
        // start, for the tests that build windows without starting it.
        RegisterShellResources();
        RegisterSkins();
        // The directory name includes the process id and the test name, so separate test runs and
        // separate tests never share a settings file. Any leftover from an earlier run is removed
        // first.
        m_dir = fs::temp_directory_path() /
                ("nerio-view-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        SetRegistryFile((m_dir / "registry.ini").c_str());
        // The original LC_ALL, or the fact that it was unset, is recorded so that TearDown can
        // restore it exactly after Start has overwritten it.
        const char* lcAll = std::getenv("LC_ALL");
        m_bHadLcAll = lcAll != nullptr;
        m_savedLcAll = lcAll ? lcAll : "";
        // The remembered language name is cleared so that a test starts with no language carried
        // over from the one before.
        g_strLanguageName.Empty();
        g_bDeviceConnected = 0;
        // The start-up connection may look for the unit's WIFI module: only
        // on loopback here.
        setenv("NERIO_UNIT_ADDRESS", "127.0.0.1:9", 1);
    }
    void TearDown() override
    {
        if (m_bHadLcAll)
            setenv("LC_ALL", m_savedLcAll.c_str(), 1);
        else
            unsetenv("LC_ALL");
        g_bDeviceConnected = 0;
        unsetenv("NERIO_UNIT_ADDRESS");
        SetRegistryFile(nullptr);
        fs::remove_all(m_dir);
    }
    void StoreLanguage(const char* pszName)
    {
        HKEY hKey = CreateSettingsKey(REG_SUBKEY_DSPMCU);
        ASSERT_NE(hKey, nullptr);
        WriteSettingString(hKey, "Language", pszName);
        RegCloseKey(hKey);
    }

    fs::path m_dir;
    bool m_bHadLcAll = false;
    std::string m_savedLcAll;
};

// The whole program started as the application does it.
class VelmarViewTest : public ViewEnvironment {
protected:
    void TearDown() override
    {
        // The popup chooser is global to the framework, so it is removed before the window goes
        // and no later test inherits it.
        AfxSetPopupMenuChooser(nullptr);
        CVelmarApp& app = TestApp();
        if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd))
            app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
        AfxPumpMessages();
        ViewEnvironment::TearDown();
    }
    CVelmarView* Start(const char* pszLocale)
    {
        // The locale has to be set before InitInstance, because the start-up picks the language
        // from it when no setting is stored.
        setenv("LC_ALL", pszLocale, 1);
        m_cmdLine = "";
        TestApp().m_lpCmdLine = m_cmdLine.data();
        if (!TestApp().InitInstance())
            return nullptr;
        // Posted start-up work runs in this pump before the view pointer is handed back. A failed
        // start returns nullptr, and the tests assert against that.
        AfxPumpMessages();
        return g_pMainView;
    }
    void Render(const std::string& name)
    {
        const char* dir = std::getenv("TEST_OUTPUT_DIR");
        // Images go to TEST_OUTPUT_DIR when it is set, otherwise to the current directory.
        const std::string png = std::string(dir ? dir : ".") + "/" + name;
        EXPECT_TRUE(TestApp().m_pMainWnd->RenderToImageFile(png.c_str())) << png;
    }

    std::string m_cmdLine;
};

// A stored language beats the locale, and the start writes the chosen name back. For example, a
// stored "english" under a German locale gives language 0 and stores "English". With nothing
// stored, the locale decides.
TEST_F(VelmarViewTest, StartUpTakesTheStoredLanguageOverTheLocaleAndWritesItBack)
{
    const struct {
        const char* locale;
        const char* stored;  // nullptr: first start
        int language;
        const char* written;
        const char* chineseItem;
        const char* firstSource;
        const char* png;
    } cases[] = {
        {"de_DE.UTF-8", nullptr, 2, "German", "Chinesisch", "High Level", "nerio-view-de.png"},
        {"zh_CN.UTF-8", nullptr, 1, "Chinese", "中文", "高电平", "nerio-view-zh.png"},
        {"en_US.UTF-8", nullptr, 0, "English", "Chinese", "High Level", "nerio-view-en.png"},
        {"zh_CN.UTF-8", "German", 2, "German", "Chinesisch", "High Level", nullptr},
        {"de_DE.UTF-8", "english", 0, "English", "Chinese", "High Level", nullptr},
        {"en_US.UTF-8", "Chinese", 1, "Chinese", "中文", "高电平", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " stored " + (c.stored ? c.stored : "nothing"));
        // The settings file is detached, deleted and attached again, so each case starts as if the
        // app had never run.
        SetRegistryFile(nullptr);
        fs::remove(m_dir / "registry.ini");
        SetRegistryFile((m_dir / "registry.ini").c_str());
        g_strLanguageName.Empty();
        if (c.stored)
            StoreLanguage(c.stored);

        CVelmarView* pView = Start(c.locale);
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(g_nLanguage, c.language);
        EXPECT_EQ(StoredLanguage(), c.written);
        EXPECT_EQ(MenuText(pView->m_menuLanguage, ID_LANGUAGE_CHINESE), c.chineseItem);
        pView->m_btnInputSource.SetCurSel(0);
        EXPECT_EQ(Text(pView->m_btnInputSource), c.firstSource);
        if (c.png)
            Render(c.png);
        // Each case tears down its own start, because the loop starts the app several times inside
        // one test.
        TestApp().m_pMainWnd->DestroyWindow();
        TestApp().m_pMainWnd = nullptr;
        TestApp().ExitInstance();
        AfxPumpMessages();
    }
}

TEST_F(VelmarViewTest, InitialUpdateBuildsTheWholeForm)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(g_hMainViewWnd, pView->m_hWnd);
    EXPECT_EQ(g_pViewWnd, pView);
    EXPECT_NE(pView->m_pData, nullptr);

    // The settings menu starts with the firmware update: 729 is gone.
    CMenu* pSettings = pView->m_menuSettings.GetSubMenu(0);
    ASSERT_NE(pSettings, nullptr);
    EXPECT_EQ(pSettings->GetMenuItemID(0), ID_FIRMWARE_UPDATE);
    EXPECT_EQ(MenuText(pView->m_menuSettings, ID_LANGUAGE_REAPPLY), "<none>");
    // The Preset menu item's label is checked against its English text.
    EXPECT_EQ(MenuText(pView->m_menuPreset, ID_PRESET_FILE_SAVE), "Store Sound Setup to PC(&S)");

    // The output page is current, inside the tab control.
    EXPECT_EQ(g_nCurrentPage, 1);
    EXPECT_TRUE(pView->m_outputDlg.IsWindowVisible());
    EXPECT_EQ(pView->m_outputDlg.GetParent(), &pView->m_tabPages);
    EXPECT_TRUE(pView->m_btnOutputPage.GetCheck());

    // What shows and what the form keeps hidden.
    for (UINT id : {IDC_CONNECT, IDC_TAB_PAGES, IDC_PRESET_MENU, IDC_SETTINGS_MENU, IDC_MINIMIZE, IDC_CLOSE,
                    IDC_INPUT_SOURCE, IDC_INPUT_MIX, IDC_HI_LEVEL_MIXING, IDC_LANGUAGE_BUTTON})
        EXPECT_TRUE(pView->GetDlgItem(id)->IsWindowVisible()) << id;
    // These controls exist on the form but must stay hidden after the start.
    for (UINT id : {IDC_SYSTEM, IDC_REPORT, IDC_TRANSFER_BAR, IDC_PRESET_NAME_EDIT, IDC_PRESET_NAME, IDC_PAGE_OUTPUT,
                    IDC_LINK_STATUS, IDC_BUTTON_2823, IDC_BUTTON_2822, IDC_FACTORY_TEST})
        EXPECT_FALSE(pView->GetDlgItem(id)->IsWindowVisible()) << id;

    // Settings the start makes sure of.
    HKEY hKey = OpenSettingsKey(REG_SUBKEY_PC_FILE);
    EXPECT_NE(hKey, nullptr);
    RegCloseKey(hKey);
    hKey = OpenSettingsKey(REG_SUBKEY_LINE_SET);
    EXPECT_NE(hKey, nullptr);
    RegCloseKey(hKey);

    CRect rc;
    pView->GetClientRect(&rc);
    EXPECT_EQ(pView->m_rcClient, rc);
    EXPECT_EQ(pView->m_bDragging, 0);
    // The mixing flag mirrors the setup byte: 255 means off (0), and any other value means on (1).
    EXPECT_EQ(pView->m_bHiLevelMixing, g_inputSetup[INPUT_SETUP_HILEVEL_MIX] == 255 ? 0 : 1);
}

TEST_F(VelmarViewTest, LanguageCommandsSwitchTextsMenusAndPersist)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    g_inputSetup[INPUT_SETUP_SOURCE] = 3;  // AUX

    pView->SendMessage(WM_COMMAND, ID_LANGUAGE_CHINESE);
    EXPECT_EQ(g_nLanguage, 1);
    EXPECT_EQ(StoredLanguage(), "Chinese");
    // Switching to Chinese re-labels all three menus, stores "Chinese", and keeps the link status
    // text hidden.
    EXPECT_EQ(MenuText(pView->m_menuPreset, ID_DEVICE_PRESET_LOAD), "加载 机器预置场景(&E)");
    EXPECT_EQ(MenuText(pView->m_menuSettings, ID_HELP_FILE), "帮助(&F)");
    EXPECT_EQ(MenuText(pView->m_menuLanguage, ID_LANGUAGE_GERMAN), "德语");
    EXPECT_EQ(Text(pView->m_btnInputSource), "AUX");
    // Setup source 3 is expected to appear as item 1 of the input-source box.
    EXPECT_EQ(pView->m_btnInputSource.GetCurSel(), 1);
    EXPECT_EQ(Text(pView->m_linkStatus), "未连接设备");
    EXPECT_FALSE(pView->m_linkStatus.IsWindowVisible());
    Render("nerio-view-switched-zh.png");

    // The popup of the language button, tracked under the button.
    g_inputSetup[INPUT_SETUP_SOURCE] = 7;  // no item: the selection stays
    CRect rcButton;
    pView->m_btnLanguage.GetWindowRect(&rcButton);
    CPoint ptShown(-1, -1);
    // The chooser takes the place of real popup tracking. It records where the menu would open and
    // picks German as if the user had clicked it.
    AfxSetPopupMenuChooser([&](const CMenu&, CPoint pt) {
        ptShown = pt;
        return ID_LANGUAGE_GERMAN;
    });
    pView->SendMessage(WM_COMMAND, IDC_LANGUAGE_BUTTON);
    AfxPumpMessages();
    // The popup opens at the button's left edge, 2 pixels below its bottom edge.
    EXPECT_EQ(ptShown, CPoint(rcButton.left, rcButton.bottom + 2));
    EXPECT_EQ(g_nLanguage, 2);
    EXPECT_EQ(StoredLanguage(), "German");
    EXPECT_EQ(MenuText(pView->m_menuSettings, ID_FACTORY_RESET), "Werkseinstellung wiederherstellen");
    // Source 7 has no item, so the box keeps the AUX selection it already had.
    EXPECT_EQ(Text(pView->m_btnInputSource), "AUX");
    Render("nerio-view-switched-de.png");

    pView->SendMessage(WM_COMMAND, ID_LANGUAGE_ENGLISH);
    EXPECT_EQ(g_nLanguage, 0);
    EXPECT_EQ(StoredLanguage(), "English");
    EXPECT_EQ(MenuText(pView->m_menuPreset, ID_DEVICE_PRESET_DELETE), "Delete Sound Setup from Device(&D)");
}

TEST_F(VelmarViewTest, OutputPanelsMarkTheMasterSetupThroughTheViewWhileTheLinkIsUp)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(g_pOutputView, pView);
    // A click on the master mute sets g_bPendingSystem5 only while the view's link flag is set.
    // The loop checks 0 and then 1.
    for (int bConnected : {0, 1}) {
        pView->m_bConnected = bConnected;
        g_bPendingSystem5 = 0;
        pView->m_outputDlg.m_gainDlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MASTER_MUTE, BN_CLICKED), 0);
        EXPECT_EQ(g_bPendingSystem5.load(), bConnected);
    }
    pView->m_bConnected = 0;
}

TEST_F(VelmarViewTest, LanguageChangeRepaintsThePagesWithTheirBackgrounds)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    // Messages are pumped and the window is updated before sampling, so any repaint started by the
    // language switch is finished before the centre pixel is read.
    auto pixelOf = [](CWnd& wnd) {
        AfxPumpMessages();
        wnd.UpdateWindow();
        CRect rc;
        wnd.GetClientRect(&rc);
        CClientDC dc(&wnd);
        return dc.GetPixel(rc.CenterPoint().x, rc.CenterPoint().y);
    };
    const COLORREF crPage = pixelOf(pView->m_outputDlg);
    // Each command, including the re-apply one, must leave the page's centre pixel the same colour
    // it had before.
    for (UINT nCommand : {ID_LANGUAGE_CHINESE, ID_LANGUAGE_GERMAN, ID_LANGUAGE_REAPPLY}) {
        pView->SendMessage(WM_COMMAND, nCommand);
        EXPECT_EQ(pixelOf(pView->m_outputDlg), crPage) << nCommand << ": the page lost its background";
    }
}

TEST_F(VelmarViewTest, CustomNameFollowsTheLanguageOnlyWhileConnectedOnTheLivePreset)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    const struct {
        int connected;
        int preset;
        const char* zh;
    } cases[] = {{1, 0, "自定义"}, {0, 0, "Custom"}, {1, 2, "Custom"}};
    for (const auto& c : cases) {
        g_bDeviceConnected = c.connected;
        g_nCurrentPreset = static_cast<BYTE>(c.preset);
        pView->m_btnPresetName.SetWindowText("Custom");
        pView->SendMessage(WM_COMMAND, ID_LANGUAGE_CHINESE);
        EXPECT_EQ(Text(pView->m_btnPresetName), c.zh) << c.connected << c.preset;
        pView->SendMessage(WM_COMMAND, ID_LANGUAGE_ENGLISH);
        EXPECT_EQ(Text(pView->m_btnPresetName), "Custom") << c.connected << c.preset;
    }
    g_nCurrentPreset = 0;
}

TEST_F(VelmarViewTest, PresetNameFromAFileTitle)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    const UINT savedCodePage = GetSystemCodePage();
    // The GBK code page makes the Chinese titles double-byte, which is what the byte-limit cases
    // depend on.
    SetSystemCodePage(CP_GBK);
    const struct {
        const char* title;
        const char* shown;
        const char* live;
    } cases[] = {
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL", "ABCDEFGHIJKLM"},  // 12th byte single: the 13th is not shown
        {"一二三四五六", "一二三四五六", "Custom"},               // 12 bytes, whole; no single-byte letter
        {"一二三四五六七", "一二三四五六", "Custom"},             // the 7th character would be cut in half
        {"丂丂丂丂丂丂a", "丂丂丂丂丂丂", "a"},                    // trail bytes 0x40 are no letters
        {"ab中", "ab中", "ab"},
        {"", "", "Custom"},
    };
    for (const auto& c : cases) {
        g_bSendLiveName = 0;
        pView->SetPresetNameFromFile(c.title);
        EXPECT_EQ(Text(pView->m_btnPresetName), c.shown) << c.title;
        EXPECT_EQ(Text(pView->m_editPresetName), c.shown) << c.title;
        // The name button is checked only when the shown name is not empty, and every call asks
        // for the live name to be sent.
        EXPECT_EQ(pView->m_btnPresetName.GetCheck(), c.shown[0] != '\0') << c.title;
        EXPECT_STREQ(g_liveRecord.szName, c.live) << c.title;
        EXPECT_EQ(std::string(g_strLastPresetName), c.shown);
        EXPECT_EQ(g_bSendLiveName, 1);
    }
    SetSystemCodePage(savedCodePage);

    // An edit renamed the live preset.
    g_nLanguage = 1;
    g_bSendLiveName = 0;
    pView->m_btnPresetName.SetCheck(FALSE);
    // A modified-preset message shows "Custom" in the current language, here Chinese. It also
    // checks the button and asks for the name to be sent.
    pView->SendMessage(UM_PRESET_MODIFIED);
    EXPECT_EQ(Text(pView->m_btnPresetName), "自定义");
    EXPECT_TRUE(pView->m_btnPresetName.GetCheck());
    EXPECT_EQ(g_bSendLiveName, 1);
    g_nLanguage = 0;

    strcpy(g_liveRecord.szName, "Custom");
    g_nCurrentPreset = 0;
    g_nLanguage = 1;
    // A live name of "Custom" on preset 0 is shown translated. An empty live name clears the
    // button's text and unchecks it.
    pView->ShowCurrentPresetName();
    EXPECT_EQ(Text(pView->m_btnPresetName), "自定义");
    g_liveRecord.szName[0] = '\0';
    pView->ShowCurrentPresetName();
    EXPECT_EQ(Text(pView->m_btnPresetName), "");
    EXPECT_FALSE(pView->m_btnPresetName.GetCheck());
    g_nLanguage = 0;
}

TEST_F(VelmarViewTest, DragByTheBackgroundMovesTheMainWindow)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    CWnd* pMain = TestApp().m_pMainWnd;
    CRect rcBefore;
    pMain->GetWindowRect(&rcBefore);

    // A point of the background above the tab control, left of every button.
    CRect rcPoint(110, 5, 110, 5);
    // The point is given in dialog units and converted to the view's pixels, so it stays on the
    // background whatever the font.
    pView->MapDialogRect(&rcPoint);
    const CPoint pt = rcPoint.TopLeft();
    // A press on the background starts a drag and captures the mouse for the view.
    pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pView->m_bDragging, 1);
    EXPECT_EQ(CWnd::GetCapture(), pView);
    CPoint ptScreen(pt.x + 30, pt.y + 20);
    pView->ClientToScreen(&ptScreen);
    pView->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 30, pt.y + 20));
    CRect rcAfter;
    pMain->GetWindowRect(&rcAfter);
    // The window follows the cursor. Its new top-left is the screen position of the moved point
    // minus the press point in client coordinates, so the spot that was pressed stays under the
    // mouse.
    EXPECT_EQ(rcAfter.TopLeft(), CPoint(ptScreen.x - pt.x, ptScreen.y - pt.y)) << rcBefore.left << "," << rcBefore.top << " -> " << rcAfter.left << "," << rcAfter.top << " screen " << ptScreen.x << "," << ptScreen.y;
    EXPECT_EQ(rcAfter.Size(), rcBefore.Size());
    // Releasing the button ends the drag and gives up the capture.
    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 30, pt.y + 20));
    EXPECT_EQ(pView->m_bDragging, 0);
    EXPECT_NE(CWnd::GetCapture(), pView);

    // Moves without a press do nothing; a press on a control is the control's.
    pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x + 90, pt.y + 90));
    pMain->GetWindowRect(&rcBefore);
    EXPECT_EQ(rcBefore, rcAfter);
    // A press and release sent to a control reach only that control and never start the view's
    // drag.
    pView->m_btnMenu.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    pView->m_btnMenu.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
    EXPECT_EQ(pView->m_bDragging, 0);
}

TEST_F(VelmarViewTest, EnterAndEscNeverCloseOrCommit)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    // Enter, Esc and Tab on the connect button are each expected to come back FALSE from
    // PreTranslateMessage. After pumping, the view and the main window must both still exist.
    for (UINT key : {VK_RETURN, VK_ESCAPE, VK_TAB}) {
        MSG msg{};
        msg.hwnd = pView->m_btnConnect.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_FALSE(pView->PreTranslateMessage(&msg)) << key;
    }
    AfxPumpMessages();
    EXPECT_TRUE(::IsWindow(pView->m_hWnd));
    EXPECT_TRUE(TestApp().m_pMainWnd->IsWindowVisible());
}

TEST_F(VelmarViewTest, PagesSwitchByTheirButtonsAndTheThirdPageMessage)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    pView->SendMessage(WM_COMMAND, IDC_PAGE_INPUT);
    EXPECT_EQ(g_nCurrentPage, 0);
    EXPECT_FALSE(pView->m_outputDlg.IsWindowVisible());
    EXPECT_TRUE(pView->m_btnInputPage.GetCheck());
    EXPECT_FALSE(pView->m_btnOutputPage.GetCheck());

    pView->SendMessage(WM_COMMAND, IDC_PAGE_OUTPUT);
    EXPECT_EQ(g_nCurrentPage, 1);
    EXPECT_TRUE(pView->m_outputDlg.IsWindowVisible());

    // The third-page message checks that page's button and hides the output page, even though it
    // shows no page of its own.
    pView->SendMessage(UM_SHOW_THIRD_PAGE);
    EXPECT_EQ(g_nCurrentPage, 2);
    EXPECT_FALSE(pView->m_outputDlg.IsWindowVisible()) << "the background shows without a page";
    EXPECT_TRUE(pView->m_btnThirdPage.GetCheck());
    pView->SendMessage(WM_COMMAND, IDC_PAGE_OUTPUT);
    EXPECT_EQ(g_nCurrentPage, 1);
}

TEST_F(VelmarViewTest, HiLevelMixingButtonTogglesTheSetupByte)
{
    CVelmarView* pView = Start("en_US.UTF-8");
    ASSERT_NE(pView, nullptr);
    // The button toggles the setup byte between 255 and 1, and its check state follows the byte.
    g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = 255;
    pView->m_bHiLevelMixing = 0;
    pView->SendMessage(WM_COMMAND, IDC_HI_LEVEL_MIXING);
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_HILEVEL_MIX], 1);
    EXPECT_TRUE(pView->m_btnHiLevelMixing.GetCheck());
    pView->SendMessage(WM_COMMAND, IDC_HI_LEVEL_MIXING);
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_HILEVEL_MIX], 255);
    EXPECT_FALSE(pView->m_btnHiLevelMixing.GetCheck());
}

// A view whose exit prompt answers as told, in a frame of its own.
class CProbeView : public CVelmarView {
public:
    int m_nAnswer = IDCANCEL;
    // Counted outside the view: the view deletes itself with its window.
    static inline int s_nSaves = 0;
    static inline int s_nClosingAtSave = -1;
    // Returns the test's chosen answer instead of showing the exit prompt.
    int RunExitPrompt() override { return m_nAnswer; }
    int DoSavePresetFile() override
    {
        ++s_nSaves;
        // Records whether the clean-up had already begun when the save ran.
        s_nClosingAtSave = m_bClosing;
        return FALSE;  // a failed save still closes
    }
};

// Records whether the I/O worker still ran when the window went.
class CProbeDisplay : public CDisplayDlg {
public:
    CProbeDisplay(CIoWorker& worker, int& nDeleted, int& nRunning)
        : CDisplayDlg(nullptr), m_worker(worker), m_nDeleted(nDeleted), m_nRunning(nRunning)
    {
    }
    // The count proves the window is released exactly once. The worker's flag, read at that
    // moment, shows whether the I/O thread had already stopped.
    ~CProbeDisplay() override
    {
        ++m_nDeleted;
        m_nRunning = m_worker.m_bIoThreadRunning.load();
    }
    CIoWorker& m_worker;
    int& m_nDeleted;
    int& m_nRunning;
};

class CloseSequenceTest : public ViewEnvironment {
protected:
    void SetUp() override
    {
        ViewEnvironment::SetUp();
        // Short link timings keep the waits of the I/O worker started below brief.
        CLinkTimings timings;
        timings.eventWaitMs = 20;
        timings.idlePauseMs = 1;
        SetLinkTimings(timings);
        m_pFrame = new CFrameWnd;
        // The frame is set as the app's main window, as it would be in a real run.
        ASSERT_TRUE(m_pFrame->Create(nullptr, "probe", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1204, 699)));
        TestApp().m_pMainWnd = m_pFrame;
        m_pView = new CProbeView;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 695), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        // The view is created without a document template, so the initial update is called by
        // hand.
        m_pView->OnInitialUpdate();
        CProbeView::s_nSaves = 0;
        CProbeView::s_nClosingAtSave = -1;
        m_hFrame = m_pFrame->m_hWnd;
        // The worker is started so the close sequence has a running thread to stop.
        m_pView->m_ioWorker.StartIoThread(0);
        // In place of the window the view made.
        g_pDisplayDlg->DestroyWindow();
        delete g_pDisplayDlg;
        // The probe shares the worker and the two counters with the fixture, which reads them
        // after the close.
        g_pDisplayDlg = new CProbeDisplay(m_pView->m_ioWorker, m_nDeleted, m_nRunningAtDelete);
    }
    void TearDown() override
    {
        // The test may already have destroyed the frame, so it is destroyed only if its handle is
        // still valid.
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        TestApp().m_pMainWnd = nullptr;
        AfxPumpMessages();
        delete g_pDisplayDlg;
        g_pDisplayDlg = nullptr;
        g_bUsbOpen = 0;
        ResetLinkTimings();
        ViewEnvironment::TearDown();
    }

    CFrameWnd* m_pFrame = nullptr;
    CProbeView* m_pView = nullptr;
    HWND m_hFrame = nullptr;
    int m_nDeleted = 0;
    int m_nRunningAtDelete = -1;
};

TEST_F(CloseSequenceTest, CancelStaysWithTheLinkUntouched)
{
    m_pView->m_nAnswer = IDCANCEL;
    m_pView->SendMessage(WM_COMMAND, IDC_CLOSE);
    AfxPumpMessages();
    EXPECT_TRUE(::IsWindow(m_hFrame));
    EXPECT_EQ(m_pView->m_bClosing, 0);
    EXPECT_EQ(CProbeView::s_nSaves, 0);
    EXPECT_EQ(m_nDeleted, 0);
    // Cancel keeps the window and leaves the close flag unset. Nothing is saved or released, and
    // the worker keeps running.
    EXPECT_EQ(m_pView->m_ioWorker.m_bIoThreadRunning.load(), 1);
}

TEST_F(CloseSequenceTest, NoClosesWithoutSavingAfterStoppingTheWorker)
{
    m_pView->m_nAnswer = IDNO;
    m_pView->SendMessage(WM_COMMAND, IDC_CLOSE);
    AfxPumpMessages();
    EXPECT_FALSE(::IsWindow(m_hFrame));
    EXPECT_EQ(CProbeView::s_nSaves, 0);
    EXPECT_EQ(m_nDeleted, 1) << "released once, not again when the window went";
    // With No, the frame goes and the view's global pointers are cleared. The progress window is
    // released once, after the worker has stopped.
    EXPECT_EQ(m_nRunningAtDelete, 0) << "the worker ended before its progress window";
    EXPECT_EQ(g_pDisplayDlg, nullptr);
    EXPECT_EQ(g_pMainView, nullptr);
    EXPECT_EQ(g_pOutputView, nullptr);
}

TEST_F(CloseSequenceTest, YesSavesFirstAndAFailedSaveStillCloses)
{
    m_pView->m_nAnswer = IDYES;
    m_pView->SendMessage(WM_COMMAND, IDC_CLOSE);
    AfxPumpMessages();
    EXPECT_FALSE(::IsWindow(m_hFrame));
    EXPECT_EQ(CProbeView::s_nSaves, 1);
    // With Yes, the save runs before the close flag is set, and the window still closes even
    // though the probe's save reports failure.
    EXPECT_EQ(CProbeView::s_nClosingAtSave, 0) << "the save comes before the clean-up";
    EXPECT_EQ(m_nDeleted, 1);
    EXPECT_EQ(m_nRunningAtDelete, 0);
}

TEST_F(CloseSequenceTest, ClosingAnyOtherWayReleasesTheSameOnce)
{
    // Destroying the frame directly, without the close command, releases the progress window the
    // same single time after the worker stops.
    m_pFrame->DestroyWindow();
    AfxPumpMessages();
    EXPECT_EQ(m_nDeleted, 1);
    EXPECT_EQ(m_nRunningAtDelete, 0);
    EXPECT_EQ(g_pDisplayDlg, nullptr);
}

TEST_F(ViewEnvironment, ExitPromptAnswersByButton)
{
    const struct {
        UINT id;
        int result;
    } cases[] = {{IDOK, IDYES}, {IDC_SAVE_DATA_NO, IDNO}, {IDCANCEL, IDCANCEL}};
    for (const auto& c : cases) {
        g_nLanguage = 2;
        g_nSystemLcid = 0x0409;
        CSaveData_Dlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_SAVE_DATA, nullptr));
        // The result holds 1 from creation until a button is pressed.
        EXPECT_EQ(dlg.m_nResult, 1);
        EXPECT_EQ(Text(*dlg.GetDlgItem(IDC_SAVE_DATA_NO)), "Nein");
        EXPECT_EQ(Text(*dlg.GetDlgItem(IDC_SAVE_DATA_PROMPT)), "Möchten Sie das Sound Setup speichern?");
        dlg.SendMessage(WM_COMMAND, c.id);
        EXPECT_EQ(dlg.m_nResult, c.result) << c.id;
        dlg.DestroyWindow();
    }
    g_nLanguage = 0;
}

}  // namespace
