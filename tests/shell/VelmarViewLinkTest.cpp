// The view's link side routes the connect commands, the device timer and the
// link's messages, and leaves every other message to the view.

#include "shell/VelmarViewLink.h"

#include "ShellTestApp.h"

#include "link/LinkGlobals.h"
#include "link/LinkIoGlobals.h"
#include "model/AppMessages.h"
#include "platform/core/Notice.h"
#include "platform/core/Registry.h"
#include "platform/core/WinMessages.h"
#include "platform/io/HidTransport.h"
#include "shell/VelmarView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class NoHidDevices : public IHidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate() override { return {}; }
    std::unique_ptr<IHidConnection> Open(const std::string&) override { return nullptr; }
};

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

    NoHidDevices m_noDevices;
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

} // namespace
