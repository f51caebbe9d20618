/*
 * Drives the main frame's view-opening commands through a fully started application whose registry
 * is pointed at a file in the test's temporary directory, which TearDown removes. SetUp runs
 * InitInstance and takes the frame from m_pMainWnd. TearDown destroys that window, exits the
 * instance and puts back the work mode, language and system locale that the commands and start-up
 * change. Each test sends a command to the frame or a view, pumps messages, and then inspects the
 * active child frame's view.
 */
#include "shell/MainFrm.h"

#include "model/AppGlobals.h"
#include "platform/core/Registry.h"
#include "platform/gui/App.h"
#include "shell/CaptionView.h"
#include "shell/ChildFrm.h"
#include "shell/Globals.h"
#include "shell/ShellResources.h"
#include "shell/VelmarApp.h"
#include "shell/VelmarView.h"

#include "ShellTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The commands that open views: only the start view's buttons send 8000 and
// 8001, and nothing sends 32774, but they still open what they name.
class MainFrmCommandTest : public ::testing::Test {
protected:
    // Language and locale are saved before InitInstance so TearDown can restore them. m_cmdLine is
    // a member because m_lpCmdLine points into its buffer, which must outlive the call; the empty
    // string gives InitInstance no arguments.
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        m_pApp = &TestApp();
        m_nLanguage = g_nLanguage;
        m_nSystemLcid = g_nSystemLcid;
        m_registry = std::filesystem::path(::testing::TempDir()) / "nerio-frame-registry.ini";
        SetRegistryFile(m_registry.c_str());
        m_cmdLine = "";
        m_pApp->m_lpCmdLine = m_cmdLine.data();
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pFrame = static_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    }
    // The window is destroyed before ExitInstance, and the pump then handles what teardown posted.
    // g_nWorkMode goes back to 1 because the start page test switches it to 2.
    void TearDown() override
    {
        if (m_pApp->m_pMainWnd && ::IsWindow(m_pApp->m_pMainWnd->m_hWnd))
            m_pApp->m_pMainWnd->DestroyWindow();
        m_pApp->m_pMainWnd = nullptr;
        m_pApp->ExitInstance();
        AfxPumpMessages();
        g_nWorkMode = 1;
        SetRegistryFile(nullptr);
        g_nLanguage = m_nLanguage;
        g_nSystemLcid = m_nSystemLcid;
        std::filesystem::remove(m_registry);
    }

    // GetActiveFrame returns the main frame itself when no child is active; that case gives null
    // instead of a view.
    CView* ActiveView() const
    {
        CFrameWnd* pChild = m_pFrame->GetActiveFrame();
        return pChild && pChild != m_pFrame ? pChild->GetActiveView() : nullptr;
    }

    CVelmarApp* m_pApp = nullptr;
    CMainFrame* m_pFrame = nullptr;
    std::string m_cmdLine;
    std::filesystem::path m_registry;
    int m_nLanguage = 0;
    int m_nSystemLcid = 0;
};

TEST_F(MainFrmCommandTest, StartPageButtonsOpenAMainViewInEnglish)
{
    m_pFrame->SendMessage(WM_COMMAND, ID_SHOW_START_PAGE);
    AfxPumpMessages();
    auto* pStart = dynamic_cast<CCaptionView*>(ActiveView());
    ASSERT_NE(pStart, nullptr);

    // Setting language 1 first shows that the mode button's click resets it to 0.
    g_nLanguage = 1;
    pStart->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CAPTION_MODE2, BN_CLICKED), 0);
    AfxPumpMessages();
    EXPECT_EQ(g_nWorkMode, 2);
    EXPECT_EQ(g_nLanguage, 0);
    EXPECT_NE(dynamic_cast<CVelmarView*>(ActiveView()), nullptr);
    CString strTitle;
    m_pFrame->GetWindowText(strTitle);
    EXPECT_EQ(std::string(strTitle), "Nerio");
}

TEST_F(MainFrmCommandTest, MainModeCommandReplacesTheView)
{
    m_pFrame->SendMessage(WM_COMMAND, ID_SHOW_MAIN_MODE1);
    AfxPumpMessages();
    EXPECT_EQ(g_nWorkMode, 1);
    CView* pView = ActiveView();
    ASSERT_NE(dynamic_cast<CVelmarView*>(pView), nullptr);
    // g_hMainViewWnd must follow the newly active view's window.
    EXPECT_EQ(g_hMainViewWnd, pView->m_hWnd);
}

}  // namespace
