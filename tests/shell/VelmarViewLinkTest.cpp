// The view's link side routes the connect commands, the device timer and the
// link's messages, and leaves every other message to the view.

#include "shell/VelmarViewLink.h"

#include "PresetViewFixture.h"
#include "ShellTestApp.h"

#include "input/Adv_Seting.h"
#include "input/InPutDlg.h"
#include "input/InputResources.h"
#include "link/LinkGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "platform/core/Notice.h"
#include "platform/core/Registry.h"
#include "platform/core/WinMessages.h"
#include "platform/io/HidTransport.h"
#include "shell/VelmarView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class VelmarViewLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        TestApp();
        // Nothing here may reach the unit's factory address.
        SetDeviceEndpoint("127.0.0.1", 1);
        m_registry = std::filesystem::temp_directory_path() / ("nerio-viewlink-" + std::to_string(::getpid()) + ".ini");
        SetRegistryFile(m_registry.c_str());
        SetHidBackend(&m_noDevices);
        TakeRecordedNotices();
    }
    void TearDown() override
    {
        SetHidBackend(nullptr);
        SetRegistryFile(nullptr);
        std::filesystem::remove(m_registry);
        g_nConnectionKind = CONNECTION_NONE;
    }

    CNoHidDevices m_noDevices;
    std::filesystem::path m_registry;
};

TEST_F(VelmarViewLinkTest, ConnectButtonReachesTheSetUpAndOtherMessagesStayWithTheView)
{
    CVelmarView view;
    view.m_netSocket.m_listAdapters = [] { return std::vector<NetAdapter>{}; };
    CVelmarViewLink link(view);
    LRESULT lResult = -1;

    EXPECT_TRUE(link.OnViewMessage(WM_COMMAND, MAKEWPARAM(IDC_CONNECT, BN_CLICKED), 0, &lResult));
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_STREQ(notices[0].text.GetString(), "No Device Found!");

    EXPECT_TRUE(link.OnViewMessage(UM_LINK_FAILED, 0, 0, &lResult)) << "taken, and ignored without a link";
    EXPECT_TRUE(TakeRecordedNotices().empty());
    EXPECT_FALSE(link.OnViewMessage(WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0, &lResult));
    EXPECT_FALSE(link.OnViewMessage(WM_TIMER, 1, 0, &lResult));
    EXPECT_FALSE(link.OnViewMessage(UM_PRESET_MODIFIED, 0, 0, &lResult));
}

// The view's link flag and its one-shot source flag are the link's own: an
// input-source pick on the view must make the link skip the next source
// change the unit reports, and the view must see the link come up.
TEST_F(VelmarViewLinkTest, ViewAndLinkShareTheLinkFlagAndTheSourceSkip)
{
    CVelmarView view;
    view.m_netSocket.m_listAdapters = [] { return std::vector<NetAdapter>{}; };
    view.m_ioWorker.m_bConnected = 1;
    EXPECT_EQ(view.m_bConnected, 1);

    g_nSelectedInput = 1;
    g_inputSetup[0] = 1;
    g_inputSetup[1] = 0;
    g_nDeviceStatus[14] = 4;
    view.m_bSkipStatusSwitch = 1;
    LRESULT lResult = -1;
    EXPECT_TRUE(view.m_link.OnViewMessage(UM_STATUS_RECEIVED, 0, 15, &lResult));
    EXPECT_EQ(g_nSelectedInput, 1) << "the first report after the pick is skipped";
    EXPECT_EQ(view.m_bSkipStatusSwitch, 0);

    view.m_ioWorker.m_bConnected = 0;
    EXPECT_EQ(view.m_bConnected, 0);
}

// The link's three calls of the advanced settings dialog reach it while it
// is open, and nothing once it went.
TEST_F(VelmarViewLinkTest, AdvancedDialogCallsReachItOnlyWhileItIsOpen)
{
    RegisterInputResources();
    CVelmarView view;
    CVelmarViewLink link(view);
    auto pDlg = std::make_unique<CAdv_Seting>();
    ASSERT_TRUE(pDlg->Create(IDD_ADVANCED, nullptr));
    link.EnableLoadDefaults(TRUE);
    EXPECT_TRUE(pDlg->m_btnLoadDefaults.IsWindowEnabled());
    link.EnableLoadDefaults(FALSE);
    EXPECT_FALSE(pDlg->m_btnLoadDefaults.IsWindowEnabled());
    SetDeviceEndpoint("127.0.0.2", 4321);
    link.ShowWifiEndpoint();
    CString text;
    pDlg->m_ip.GetWindowText(text);
    EXPECT_EQ(text, "127.0.0.2");
    link.RefreshAdvanced();
    pDlg->DestroyWindow();
    pDlg.reset();
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);
    link.EnableLoadDefaults(TRUE);
    link.ShowWifiEndpoint();
    link.RefreshAdvanced();
}

class LoadDefaultsSwitchTest : public PresetViewTest {};

// The update poller starts the worker, and with it switches the advanced
// dialog's load-defaults button, on its own thread: the switch reaches the
// button on the GUI thread, never from the poller's.
TEST_F(LoadDefaultsSwitchTest, ASwitchFromAnotherThreadReachesTheButtonOnTheGuiThread)
{
    RegisterInputResources();
    StartView();
    auto pDlg = std::make_unique<CAdv_Seting>();
    ASSERT_TRUE(pDlg->Create(IDD_ADVANCED, nullptr));
    pDlg->EnableLoadDefaults(FALSE);
    std::thread poller([&] { m_pView->m_link.EnableLoadDefaults(TRUE); });
    poller.join();
    EXPECT_FALSE(pDlg->m_btnLoadDefaults.IsWindowEnabled()) << "not from the poller's thread";
    AfxPumpMessages();
    EXPECT_TRUE(pDlg->m_btnLoadDefaults.IsWindowEnabled());
    pDlg->DestroyWindow();
}

} // namespace
