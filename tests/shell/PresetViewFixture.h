#pragma once
// A main view with its document in a frame of its own, whose message boxes
// and factory-reset answer are recorded, with file dialogs answered by the
// test, a settings store and a folder of its own, and no real unit: no HID
// device, no network adapter. UnitSimViewTest connects it to the simulated
// unit over loopback TCP.

#include "ShellTestApp.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "platform/core/Registry.h"
#include "platform/gui/Frame.h"
#include "platform/gui/ShellServices.h"
#include "platform/io/HidTransport.h"
#include "tools/unitsim/UnitSim.h"
#include "tools/unitsim/UnitTcpServer.h"
#include "shell/DisplayDlg.h"
#include "shell/ShellResources.h"
#include "shell/VelmarDoc.h"
#include "shell/VelmarView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

class CPresetProbeView : public CVelmarView {
public:
    // Kept outside the view: the view deletes itself with its window.
    static inline std::vector<std::pair<std::string, UINT>> s_messages;
    static inline INT_PTR s_nResetAnswer = IDCANCEL;
    static inline int s_nResetPrompts = 0;
    static inline int s_nExitAnswer = IDCANCEL;

    int RunExitPrompt() override { return s_nExitAnswer; }

    void ShowMessage(const CString& strText, UINT nCode) override { s_messages.push_back({std::string(strText), nCode}); }
    INT_PTR RunFactoryResetPrompt() override
    {
        ++s_nResetPrompts;
        return s_nResetAnswer;
    }
};

class CNoHidDevices : public IHidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate() override { return {}; }
    std::unique_ptr<IHidConnection> Open(const std::string&) override { return nullptr; }
};

class PresetViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        TestApp();
        RegisterShellResources();
        // The file dialogs move the working directory to the chosen file's.
        m_cwd = std::filesystem::current_path();
        m_dir = std::filesystem::temp_directory_path() /
                ("nerio-presets-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        SetRegistryFile((m_dir / "registry.ini").c_str());
        SetHidBackend(&m_noDevices);
        // Nothing may reach the unit's factory address.
        ::setenv("NERIO_UNIT_ADDRESS", "127.0.0.1:9", 1);
        SetDeviceEndpoint("127.0.0.1", 9);
        CPresetProbeView::s_messages.clear();
        CPresetProbeView::s_nResetAnswer = IDCANCEL;
        CPresetProbeView::s_nResetPrompts = 0;
        CPresetProbeView::s_nExitAnswer = IDCANCEL;
        AfxSetFileDialogChooser([this](BOOL bOpen, const CString& initial, const CString&) {
            m_dialogs.push_back({bOpen != 0, std::string(initial)});
            if (m_whileFileDialogOpen)
                std::exchange(m_whileFileDialogOpen, nullptr)();
            if (m_choices.empty())
                return CString();
            const std::string choice = m_choices.front();
            m_choices.erase(m_choices.begin());
            return CString(choice.c_str());
        });
    }

    // Builds the frame, the document and the view (a probe of a kind of
    // the caller's, else a preset probe) and runs the view's initial
    // update; adapters are the view's network adapters.
    void StartView(std::vector<NetAdapter> adapters = {}, CPresetProbeView* pView = nullptr)
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "presets", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1204, 699)));
        TestApp().m_pMainWnd = m_pFrame;
        m_hFrame = m_pFrame->m_hWnd;
        m_pDoc = new CVelmarDoc;
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        m_pView = pView ? pView : new CPresetProbeView;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 695), m_pFrame,
                                    AFX_IDW_PANE_FIRST, &context));
        m_pView->m_netSocket.m_listAdapters = [adapters] { return adapters; };
        m_pView->m_netSocket.m_ping = [](const std::string&, int) { return PingResult{true, "ttl=64"}; };
        m_pView->OnInitialUpdate();
    }

    void TearDown() override
    {
        AfxSetFileDialogChooser(nullptr);
        if (m_hFrame && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        TestApp().m_pMainWnd = nullptr;
        AfxPumpMessages();
        SetHidBackend(nullptr);
        ::unsetenv("NERIO_UNIT_ADDRESS");
        SetRegistryFile(nullptr);
        std::filesystem::current_path(m_cwd);
        std::filesystem::remove_all(m_dir);
    }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    // Runs the GUI thread's messages until the condition holds; false when
    // the time ran out first.
    template <class Pred>
    bool PumpUntil(Pred pred, int timeoutMs = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            AfxPumpMessagesFor(2);
        }
        return true;
    }
    void Choose(const std::string& path) { m_choices.push_back(path); }
    void Command(UINT nId) { m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(nId, 0), 0); }

    static std::vector<BYTE> ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::string& path, const std::vector<BYTE>& bytes)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    std::string ShownPresetName() const
    {
        CString str;
        m_pView->m_btnPresetName.GetWindowText(str);
        return std::string(str);
    }
    // g_sendLock is free: another thread can take it.
    static bool SendLockFree()
    {
        bool bFree = false;
        std::thread([&] {
            if (g_sendLock.try_lock()) {
                bFree = true;
                g_sendLock.unlock();
            }
        }).join();
        return bFree;
    }

    struct Dialog {
        bool bOpen;
        std::string initial;
    };
    std::filesystem::path m_cwd;
    std::filesystem::path m_dir;
    std::vector<std::string> m_choices;
    std::vector<Dialog> m_dialogs;
    // Runs once, inside the next file dialog, before it is answered.
    std::function<void()> m_whileFileDialogOpen;
    CNoHidDevices m_noDevices;
    CFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CVelmarDoc* m_pDoc = nullptr;
    CPresetProbeView* m_pView = nullptr;
};

// The view connected to the simulated unit, whose six stored presets differ
// (preset p is named "Preset p"), after the start-up read.
class UnitSimViewTest : public PresetViewTest {
protected:
    // edit changes the unit's image before the view starts.
    void StartWithUnit(const std::function<void(unitsim::CUnitImage&)>& edit = {})
    {
        m_sim.Edit([&](unitsim::CUnitImage& image) {
            image.FillDistinctPresets();
            if (edit)
                edit(image);
        });
        ASSERT_TRUE(m_server.Start(0));
        const std::string address = "127.0.0.1:" + std::to_string(m_server.Port());
        ::setenv("NERIO_UNIT_ADDRESS", address.c_str(), 1);
        SetDeviceEndpoint("127.0.0.1", m_server.Port());
        StartView({{"127.0.0.1", "255.0.0.0"}});
        ASSERT_TRUE(PumpUntil([] { return g_bDeviceConnected && !g_bTransferBusy; })) << "connected and read";
        ASSERT_TRUE(PumpUntilIdle());
    }
    void TearDown() override
    {
        PresetViewTest::TearDown();
        m_server.Stop();
    }

    // The queue ran empty and the progress window went.
    bool PumpUntilIdle()
    {
        return PumpUntil([&] {
            CCriticalSectionGuard guard(g_sendLock);
            return !g_bTransferBusy && m_pView->m_command.GetCount() == 0 && !g_pDisplayDlg->IsWindowVisible();
        });
    }
    bool ProgressShown() const { return g_pDisplayDlg && g_pDisplayDlg->IsWindowVisible(); }
    // The unit took a write of that kind (a system item's channel is the
    // item; its group is not compared).
    bool Wrote(BYTE type, BYTE channel, BYTE group)
    {
        return PumpUntil([&] {
            for (const unitsim::UnitWrite& w : m_sim.WritesApplied())
                if (w.type == type && w.channel == channel && (type == FRAME_TYPE_SYSTEM || w.group == group))
                    return true;
            return false;
        });
    }
    std::string ProgressTitle() const
    {
        CString str;
        g_pDisplayDlg->GetWindowText(str);
        return std::string(str);
    }

    // The blocks a transfer carries: a record's inputs and outputs.
    static std::vector<BYTE> Blocks(const BYTE* pRecord)
    {
        return std::vector<BYTE>(pRecord + offsetof(PresetRecord, inputs), pRecord + sizeof(PresetRecord));
    }

    unitsim::CUnitSim m_sim;
    unitsim::CUnitTcpServer m_server{m_sim};
};
