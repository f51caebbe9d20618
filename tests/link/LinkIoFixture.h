/*
 * Shared fixture for link tests against the unit simulator. It wires a CKTVCommand, CUsbLink,
 * CNet_Socket, CIoWorker and CConnectionSetup to a recording CFakeLinkView and to a message target
 * that collects what the link posts. The constructor fixes short timings and a sleep hook that
 * records each wait. SetUp gives each test its own registry file, starts the loopback server,
 * points the endpoint at its port and installs the adapter and ping hooks, and TearDown undoes
 * this. OpenUsbUnit and OpenTcpUnit leave a link connected without starting the worker thread.
 */
#pragma once
// The program's link pieces against the simulated unit: a loopback TCP
// server and a fake HID backend whose unit is the simulator's HID endpoint.
// The endpoint is set to the loopback server before anything can connect;
// the adapter list and the ping tool are stand-ins; time-outs are short and
// every sleep is recorded.

#include "link/ConnectionSetup.h"
#include "link/FakeHidBackend.h"
#include "link/IoWorker.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "platform/core/Notice.h"
#include "platform/core/PerfCounter.h"
#include "platform/core/PostedMessages.h"
#include "platform/core/Registry.h"
#include "tools/unitsim/UnitHidEndpoint.h"
#include "tools/unitsim/UnitTcpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// One posted message. The defaulted equality lets EXPECT_EQ compare whole message lists.
struct LinkMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const LinkMessage&) const = default;
};

// Lets gtest print a failing message with its code in hex.
inline void PrintTo(const LinkMessage& m, std::ostream* os)
{
    *os << "{0x" << std::hex << m.message << std::dec << ", " << m.wParam << ", " << m.lParam << "}";
}

// Records each call it receives in a public field that tests read back. The calls not recorded do
// nothing.
class CFakeLinkView : public ILinkView {
public:
    void UpdateLinkButton(int bConnected) override { buttons.push_back(bConnected); }
    void ShowPopupMenu(const std::vector<CLinkMenuItem>& items) override { menus.push_back(items); }
    void ResetLinkControls() override { ++resets; }
    void ShowProgress(int bFromDialog) override { progressShown.push_back(bFromDialog); }
    void HideProgress() override { ++progressHidden; }
    void ResetTransferProgress(int nRange) override { ranges.push_back(nRange); }
    void StartTransferBars(int nRange) override { barRanges.push_back(nRange); }
    void ShowDefaultsProgress() override { ++defaultsShown; }
    void StepTransferBar() override { ++barSteps; }
    // The update poller starts the worker on its own thread.
    void EnableLoadDefaults(int bEnable) override
    {
        std::lock_guard guard(m_loadDefaultsLock);
        loadDefaults.push_back(bEnable);
    }
    void RefreshAdvanced() override {}
    void ShowWifiEndpoint() override { ++endpointShown; }
    void KillDemoTimer() override {}
    void ApplyPairAndLinkState() override {}
    void ApplySystemSettings() override {}
    void ShowCurrentPresetName() override {}
    void SetSystemType(int nSource, int bSend) override { systemTypes.push_back({nSource, bSend}); }
    void SelectMappedChannel() override {}
    // Counts the request and runs whileChoosingFile once: std::exchange clears the function before
    // it is called. The return value is bChooseFile.
    int SelectAllPresetsFile() override
    {
        ++filesAsked;
        if (whileChoosingFile)
            std::exchange(whileChoosingFile, nullptr)();
        return bChooseFile;
    }
    void SaveAllPresetsFile() override { ++filesSaved; }

    std::vector<int> buttons;
    std::vector<std::vector<CLinkMenuItem>> menus;
    std::vector<int> progressShown;
    std::vector<int> ranges;
    std::vector<int> barRanges;
    int defaultsShown = 0;
    int filesAsked = 0;
    int filesSaved = 0;
    int bChooseFile = 1;
    // Runs once while the all-presets file is being chosen.
    std::function<void()> whileChoosingFile;
    std::vector<int> loadDefaults;
    std::mutex m_loadDefaultsLock;
    std::vector<std::pair<int, int>> systemTypes;
    int resets = 0;
    int progressHidden = 0;
    int barSteps = 0;
    int endpointShown = 0;
};

// A device entry with the ids used for the unit at the given path.
inline HidDeviceInfo UnitDevice(const std::string& path)
{
    return {path, 0x0483, 0x5750, 0x0200};
}

// A device entry with ids unlike UnitDevice's.
inline HidDeviceInfo KeyboardDevice(const std::string& path)
{
    return {path, 0x046D, 0xC31C, 0x0110};
}

class LinkIoTest : public testing::Test {
protected:
    // These timings are fixed in the constructor, ahead of SetUp.
    LinkIoTest()
    {
        // Before any link object exists: the endpoint is the loopback server.
        SetDeviceEndpoint("127.0.0.1", 1);
        ResetLinkTimings();
        CLinkTimings& t = LinkTimings();
        t.usbReportWaitMs = 150;
        t.usbReplyLimitMs = 400;
        t.tcpTimeoutMs = 150;
        t.tcpReplyLimitMs = 400;
        t.defaultsWaitMs = 200;
        t.defaultsTailMs = 20;
        t.eventWaitMs = 50;
        t.pingTickMs = 10;
        t.pingStepPauseMs = 5;
        t.afterUpdatePauseMs = 7;
        t.stopPollMs = 1;
        // Records every requested wait but sleeps at most 2 ms. A 200 ms defaults wait, for
        // example, records 200 and sleeps 2, and SleepsOf(200) then counts it.
        t.sleep = [this](DWORD ms) {
            {
                std::lock_guard guard(m_sleepLock);
                sleeps.push_back(ms);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<DWORD>(ms, 2)));
        };
    }

    void SetUp() override
    {
        // The process id and a running counter give each test its own file, so neither parallel
        // processes nor consecutive tests share registry values.
        m_registryFile = std::filesystem::temp_directory_path() /
                         ("nerio-linkio-" + std::to_string(::getpid()) + "-" + std::to_string(++s_nCounter) + ".ini");
        SetRegistryFile(m_registryFile.c_str());
        SetGuiThread();
        // Dispatch runs before this test's target is registered, so nothing posted earlier lands
        // in posted.
        DispatchPostedMessages();
        m_hView = RegisterMessageTarget([this](UINT m, WPARAM w, LPARAM l) {
            posted.push_back({m, w, l});
            return LRESULT(0);
        });
        g_hMainViewWnd = m_hView;
        command.SetOwner(m_hView);
        SetHidBackend(&hidBackend);

        // Port 0 lets the server take a free port, which the endpoint is then set to.
        ASSERT_TRUE(server.Start(0));
        SetDeviceEndpoint("127.0.0.1", server.Port());
        // What a reset to the factory endpoint falls back to.
        ::setenv("NERIO_UNIT_ADDRESS", ("127.0.0.1:" + std::to_string(server.Port())).c_str(), 1);
        net.m_nSendTimeout = net.m_nRecvTimeout = 150;
        net.m_listAdapters = [this] { return adapters; };
        // Counts each ping and checks that its target is the loopback address. It answers
        // according to pingAnswers.
        net.m_ping = [this](const std::string& ip, int) {
            ++pings;
            EXPECT_EQ(ip, "127.0.0.1");
            const bool bAnswers = pingAnswers;
            return PingResult{bAnswers, bAnswers ? "64 bytes from 127.0.0.1: ttl=64" : ""};
        };
        worker.SetData(&data);
        worker.SetView(&view);
        setup.SetData(&data);
    }

    void TearDown() override
    {
        // The worker is stopped before the ping, the device and the hooks it may use go away.
        worker.StopIoThread(1);
        net.StopPing(1);
        usb.CloseDevice();
        SetHidBackend(nullptr);
        SetPerfClock(nullptr);
        g_hMainViewWnd = nullptr;
        UnregisterMessageTarget(m_hView);
        DispatchPostedMessages();
        server.Stop();
        ::unsetenv("NERIO_UNIT_ADDRESS");
        SetRegistryFile(nullptr);
        std::error_code ignored;
        std::filesystem::remove(m_registryFile, ignored);
    }

    // Restores the default timings, so that no later test keeps the short values or a sleep hook
    // holding this fixture.
    ~LinkIoTest() override { ResetLinkTimings(); }

    // Delivers pending posted messages to the target and then takes and clears what was recorded.
    std::vector<LinkMessage> Messages()
    {
        DispatchPostedMessages();
        return std::exchange(posted, {});
    }

    // Opens the simulated unit over USB as the start-up connection does,
    // without starting the worker.
    void OpenUsbUnit(IHidConnection* pConnection = nullptr)
    {
        // A given connection replaces the simulator endpoint. The default entry is attached only
        // while the endpoint reports itself attached.
        if (pConnection)
            hidBackend.Add(UnitDevice(UnitPath()), pConnection);
        else
            hidBackend.Add(UnitDevice(UnitPath()), &hid, [this] { return hid.IsAttached(); });
        ASSERT_TRUE(usb.FindAndOpenUsbDevice());
        g_nConnectionKind = CONNECTION_USB;
        worker.m_bConnected = 1;
    }

    // Closes the device and drops this instance's claim.
    void CloseUsbUnit()
    {
        usb.CloseDevice();
        usb.DeleteUsbPathValue();
    }

    // A TCP link to the simulated unit, as the view's connect leaves it.
    void OpenTcpUnit()
    {
        net.m_bReachable = 1;
        ASSERT_TRUE(net.Connect());
        g_nConnectionKind = CONNECTION_TCP;
        g_bTcpUp = 1;
        worker.m_bConnected = 1;
    }

    // The process id and index give each simulated unit a distinct path.
    std::string UnitPath(int n = 0) const
    {
        return "/sim/hidraw-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    }

    // Counts recorded sleeps of exactly ms. It takes the same lock as the sleep hook, which may
    // run off the test thread.
    int SleepsOf(DWORD ms)
    {
        std::lock_guard guard(m_sleepLock);
        return static_cast<int>(std::count(sleeps.begin(), sleeps.end(), ms));
    }

    // The bound only ends a failing wait; a ThreadSanitizer build on a busy
    // machine runs many times slower than a plain one.
    template <class Pred>
    bool WaitFor(Pred pred, int timeoutMs = 10000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Members are built in declaration order: sim comes before the server and endpoint that use
    // it, and the command and both links come before the worker and setup that take them.
    unitsim::CUnitSim sim;
    unitsim::CUnitTcpServer server{sim};
    unitsim::CUnitHidEndpoint hid{sim};
    CFakeHidBackend hidBackend;
    CKTVCommand command;
    CKTV_Data data;
    CUsbLink usb;
    CNet_Socket net;
    CIoWorker worker{command, usb, net};
    CFakeLinkView view;
    CConnectionSetup setup{command, usb, net, worker, view};

    // The single adapter that net.m_listAdapters returns.
    std::vector<NetAdapter> adapters{{"127.0.0.1", "255.0.0.0"}};
    // Atomic so that a test can change or read them while the ping hook runs.
    std::atomic<bool> pingAnswers{true};
    std::atomic<int> pings{0};
    std::vector<LinkMessage> posted;
    std::vector<DWORD> sleeps;

private:
    // Guards sleeps, which the sleep hook appends to.
    std::mutex m_sleepLock;
    HWND m_hView = nullptr;
    std::filesystem::path m_registryFile;
    // Shared by all fixtures in the process, it numbers the registry files.
    static inline int s_nCounter = 0;
};
