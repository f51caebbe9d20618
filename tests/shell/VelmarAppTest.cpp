/*
 * Starts and stops the shared CVelmarApp through InitInstance and ExitInstance against a settings
 * file that is deleted before each test and detached afterwards. Each test hands the app a command
 * line, then checks what the start-up left behind: the language globals, the link-group flags, the
 * borderless main frame with its child frame and view, and the exit prompt on close. Further tests
 * check that the message-box hook answers when its timer runs out, that a worker thread's box does
 * not block, and how FindFreeLinkGroup searches.
 */
#include "shell/VelmarApp.h"

#include "ShellTestApp.h"
#include "ViewDialogs.h"

#include "model/AppGlobals.h"
#include "model/LinkGroups.h"
#include "platform/core/PostedMessages.h"
#include "platform/core/Registry.h"
#include "platform/gui/Frame.h"
#include "shell/ChildFrm.h"
#include "shell/Globals.h"
#include "shell/MainFrm.h"
#include "shell/MessageBox.h"
#include "shell/SaveData_Dlg.h"
#include "shell/ShellResources.h"
#include "shell/SplashWnd.h"
#include "shell/VelmarView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace {

// Every test works on the one app object that TestApp returns, so each test must undo whatever
// start it made.
CVelmarApp& App()
{
    return TestApp();
}

class VelmarAppTest : public ::testing::Test {
protected:
    // The language globals are saved here and restored in TearDown, because a start overwrites
    // them from the locale or the stored setting.
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        App();
        m_nLanguage = g_nLanguage;
        m_nSystemLcid = g_nSystemLcid;
        // A first run: no settings stored yet.
        m_registry = std::filesystem::path(::testing::TempDir()) / "nerio-app-registry.ini";
        std::filesystem::remove(m_registry);
        SetRegistryFile(m_registry.c_str());
    }
    void TearDown() override
    {
        // The window is destroyed only while its handle is still valid. A test may already have
        // closed it, and the pointer is cleared in either case.
        if (App().m_pMainWnd && ::IsWindow(App().m_pMainWnd->m_hWnd))
            App().m_pMainWnd->DestroyWindow();
        App().m_pMainWnd = nullptr;
        App().ExitInstance();
        // Pending destroy messages are pumped before the settings file is detached, so any writes
        // they make still reach the temporary file.
        AfxPumpMessages();
        SetRegistryFile(nullptr);
        g_nLanguage = m_nLanguage;
        g_nSystemLcid = m_nSystemLcid;
        std::filesystem::remove(m_registry);
    }

    BOOL Start(const char* pszCmdLine)
    {
        // The command line is kept in a member because m_lpCmdLine points into that string, which
        // has to outlive InitInstance.
        m_cmdLine = pszCmdLine;
        App().m_lpCmdLine = m_cmdLine.data();
        return App().InitInstance();
    }

    std::string m_cmdLine;
    std::filesystem::path m_registry;
    int m_nLanguage = 0;
    int m_nSystemLcid = 0;
};

TEST_F(VelmarAppTest, RegistrationSwitchEndsStartUpWithoutAWindow)
{
    // Both the dash and the slash prefix are tried, and the match ignores case. In each case
    // InitInstance returns FALSE before it creates a window or sets up ATL.
    for (const char* line : {"-RegServer", "/unregserver", "-UNREGSERVER"}) {
        EXPECT_FALSE(Start(line)) << line;
        EXPECT_EQ(App().m_pMainWnd, nullptr) << line;
        EXPECT_FALSE(App().m_bATLInited);
    }
}

TEST_F(VelmarAppTest, StartsTheBorderlessMainWindowWithItsViewAndShutsDown)
{
    const char* savedLcAll = std::getenv("LC_ALL");
    const std::string saved = savedLcAll ? savedLcAll : "";
    // LC_ALL is set only for the start. It is put back straight after InitInstance so that later
    // tests see the original locale.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // These values are left over on purpose: the start should clear the used and paired flags but
    // keep the output group references.
    g_linkGroups.m_bLinkGroupUsed[3] = 1;
    g_linkGroups.m_bPairLinked[7] = 1;
    g_linkGroups.m_outputGroupRef[2] = {1, 4};

    // A word after the switch: no match, the program starts.
    ASSERT_TRUE(Start("-RegServer now"));
    if (savedLcAll)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");

    EXPECT_EQ(g_nSystemLcid, 0x0407);
    EXPECT_EQ(g_nLanguage, 2);
    EXPECT_GT(g_perfFrequency, 0);
    EXPECT_EQ(g_linkGroups.m_bLinkGroupUsed[3], 0);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[7], 0);
    EXPECT_EQ(g_linkGroups.m_outputGroupRef[2].nGroup, 4) << "group references survive the start";
    EXPECT_NE(g_fontArial16Heavy.GetSafeHandle(), nullptr);
    LOGBRUSH lb{};
    ASSERT_GT(g_brushDialog.GetLogBrush(&lb), 0);
    EXPECT_EQ(lb.lbColor, RGB(227, 228, 238));
    CString strItem;
    EXPECT_GT(g_menuSpeakerType.GetMenuString(4124, strItem, MF_BYCOMMAND), 0);
    EXPECT_EQ(std::string(strItem), "Subwoofer") << "the output page loads the German and English menu";

    CWnd* pMain = App().m_pMainWnd;
    ASSERT_NE(pMain, nullptr);
    ASSERT_TRUE(pMain->IsKindOf(RUNTIME_CLASS(CMainFrame)));
    EXPECT_TRUE(pMain->IsWindowVisible());
    CRect rc;
    pMain->GetWindowRect(&rc);
    // The frame keeps the fixed size of 1204 by 699, and the checked styles show it has no
    // caption, sizing border or plain border.
    EXPECT_EQ(rc.Width(), 1204);
    EXPECT_EQ(rc.Height(), 699);
    EXPECT_EQ(pMain->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), 0u);
    EXPECT_EQ(pMain->GetMenu(), nullptr);
    CString strTitle;
    pMain->GetWindowText(strTitle);
    EXPECT_EQ(std::string(strTitle), "Nerio");

    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(pMain->GetWindowRgn(rgn), 0);
    CRect rcRgn;
    rgn.GetRgnBox(&rcRgn);
    // The window region cuts 2 pixels from each edge: the frame is 1204 by 699, so the region ends
    // at 1202 and 697.
    EXPECT_EQ(rcRgn, CRect(2, 2, 1202, 697));

    auto* pFrame = static_cast<CMainFrame*>(pMain);
    CFrameWnd* pChild = pFrame->GetActiveFrame();
    ASSERT_NE(pChild, nullptr);
    ASSERT_TRUE(pChild->IsKindOf(RUNTIME_CLASS(CChildFrame)));
    EXPECT_EQ(pChild->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_SYSMENU), 0u);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CVelmarView)));
    EXPECT_EQ(g_hMainViewWnd, pView->m_hWnd);
    EXPECT_NE(pView->GetDocument(), nullptr);
    CRect rcChild;
    pChild->GetWindowRect(&rcChild);
    EXPECT_GE(rcChild.Width(), 1204) << "the child frame is clipped by the main window";

    AfxPumpMessages();
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    const std::string png = (dir ? std::string(dir) + "/" : ::testing::TempDir()) + "nerio-main-window.png";
    EXPECT_TRUE(pMain->RenderToImageFile(png.c_str()));

    // A display change brings the window back to the corner at its size.
    pMain->MoveWindow(100, 80, 600, 400);
    // The handler returns 1 and puts the frame back at the top-left corner of the screen at its
    // fixed size, whatever position and size it had before.
    EXPECT_EQ(pMain->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080)), 1);
    pMain->GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 1204, 699));

    // Restored: title and region cut again.
    pMain->SetWindowText("other");
    pMain->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(1204, 699));
    pMain->GetWindowText(strTitle);
    EXPECT_EQ(std::string(strTitle), "Nerio");
    ASSERT_NE(pMain->GetWindowRgn(rgn), 0);
    rgn.GetRgnBox(&rcRgn);
    EXPECT_EQ(rcRgn, CRect(2, 2, 1202, 697));

    // Closing the main window asks the exit question first; NO closes.
    bool bAsked = false;
    QObject context;
    // The zero-delay timer fires inside the modal loop of the exit prompt. There it finds the
    // shown CSaveData_Dlg and presses No, which closes without saving. The context object ties the
    // callback's lifetime to this test.
    QTimer::singleShot(0, &context, [&] {
        if (CSaveData_Dlg* pPrompt = ShownDialog<CSaveData_Dlg>()) {
            bAsked = true;
            pPrompt->SendMessage(WM_COMMAND, IDC_SAVE_DATA_NO);
        }
    });
    pMain->SendMessage(WM_CLOSE);
    AfxPumpMessages();
    EXPECT_TRUE(bAsked);
    EXPECT_EQ(g_hMainViewWnd, nullptr);
    // A second ExitInstance after the close returns 0.
    EXPECT_EQ(App().ExitInstance(), 0);
}

TEST_F(VelmarAppTest, MessageBoxHookShowsTheOwnBoxAndAnswersDefined)
{
    RegisterShellResources();
    // A 20 ms timer period makes each box time out almost at once. The override is set back to 0
    // at the end so it does not carry into other tests.
    CMessageBox::SetTimerPeriodOverride(20);
    g_nLanguage = 0;
    // Through the framework's call: the box times out as its Cancel side.
    EXPECT_EQ(AfxMessageBox("Delete?", MB_YESNO, 2001), IDNO);
    EXPECT_EQ(AfxMessageBox("Sure?", MB_OKCANCEL, 2000), IDCANCEL);
    // An OK-only box that times out answers IDOK.
    EXPECT_EQ(TimedMessageBox(nullptr, "Done", "ignored", MB_OK, 1, 2000), IDOK);
    CMessageBox::SetTimerPeriodOverride(0);
}

TEST_F(VelmarAppTest, WorkerNoticeThroughTheHookDoesNotWait)
{
    ASSERT_TRUE(Start(""));
    CMessageBox::SetTimerPeriodOverride(20);
    // When the hook is called from a worker thread it returns IDOK at once. The box itself appears
    // later on the GUI thread, which the pump below lets happen.
    std::thread worker([] { EXPECT_EQ(AfxMessageBox("from worker", MB_OK, 2000), IDOK); });
    worker.join();
    AfxPumpMessagesFor(200);  // the GUI thread shows and closes it
    CMessageBox::SetTimerPeriodOverride(0);
}

TEST(VelmarAppLinkGroups, FindFreeLinkGroup)
{
    // g_linkGroups is global, so the whole block is copied here and restored at the end.
    CLinkGroupBlock saved = g_linkGroups;
    for (int& used : g_linkGroups.m_bLinkGroupUsed)
        used = 0;
    for (int i = 0; i < 4; ++i)
        g_linkGroups.m_bLinkGroupUsed[i] = 1;
    // With groups 0 to 3 taken, the first free index is 4. With every group taken, the call
    // returns 0.
    EXPECT_EQ(App().FindFreeLinkGroup(), 4);
    for (int& used : g_linkGroups.m_bLinkGroupUsed)
        used = 1;
    EXPECT_EQ(App().FindFreeLinkGroup(), 0);
    g_linkGroups = saved;
}

}  // namespace
