#pragma once
// A main view over simulated units: up to three on the fake HID backend and
// the first one's WIFI module on a loopback port, with short link timings.
// The view's modal runs and yes/no questions are the test's; pop-up menus
// are answered by the test. The view's 1 s device check is stopped: it
// would open a unit the moment a test adds it.

#include "PresetViewFixture.h"

#include "link/FakeHidBackend.h"
#include "link/LinkTimings.h"
#include "link/UpdateFiles.h"
#include "link/UpdateTimings.h"
#include "model/AppMessages.h"
#include "platform/core/Notice.h"
#include "platform/gui/Menu.h"
#include "shell/Globals.h"
#include "shell/VelmarViewLink.h"
#include "tools/unitsim/UnitHidEndpoint.h"
#include "tools/unitsim/UnitTcpServer.h"

#include <chrono>
#include <functional>
#include <memory>

class CUpdateProbeView : public CPresetProbeView {
public:
    static inline std::function<INT_PTR(CDialog&)> s_runModal;
    static inline std::vector<std::pair<std::string, int>> s_questions;
    static inline int s_nAnswer = IDNO;

    INT_PTR RunModal(CDialog& dlg) override { return s_runModal ? s_runModal(dlg) : IDCANCEL; }
    int AskYesNo(const CString& strText, UINT nCode) override
    {
        s_questions.push_back({strText.GetString(), static_cast<int>(nCode)});
        return s_nAnswer;
    }
};

struct PopupItem {
    UINT nId;
    std::string text;
    bool operator==(const PopupItem&) const = default;
};

inline void PrintTo(const PopupItem& item, std::ostream* os)
{
    *os << "{" << item.nId << ", \"" << item.text << "\"}";
}

class UpdateViewTest : public PresetViewTest {
protected:
    static constexpr int UNITS = 3;

    void SetUp() override
    {
        PresetViewTest::SetUp();
        // Made at start by the application, which these tests do not run.
        if (!g_brushDialog.GetSafeHandle())
            g_brushDialog.CreateSolidBrush(DIALOG_BACK_COLOR);
        ShortenUpdateTimings(LinkTimings(), 300);
        LinkTimings().pingTickMs = 10;
        LinkTimings().pingStepPauseMs = 5;
        for (int i = 0; i < UNITS; ++i) {
            sims.push_back(std::make_unique<unitsim::CUnitSim>());
            sims.back()->SetLoaderTimings({0, 10});
            hids.push_back(std::make_unique<unitsim::CUnitHidEndpoint>(*sims.back()));
        }
        server = std::make_unique<unitsim::CUnitTcpServer>(*sims[0]);
        ASSERT_TRUE(server->Start(0));
        const std::string endpoint = "127.0.0.1:" + std::to_string(server->Port());
        ::setenv("NERIO_UNIT_ADDRESS", endpoint.c_str(), 1);
        SetDeviceEndpoint("127.0.0.1", server->Port());
        SetHidBackend(&hidBackend);
        CUpdateProbeView::s_runModal = nullptr;
        CUpdateProbeView::s_questions.clear();
        CUpdateProbeView::s_nAnswer = IDNO;
        AfxSetPopupMenuChooser([this](const CMenu& menu, CPoint pt) {
            std::vector<PopupItem> items;
            for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
                CString strText;
                menu.GetMenuString(i, strText, MF_BYPOSITION);
                items.push_back({menu.GetMenuItemID(static_cast<int>(i)), strText.GetString()});
            }
            menus.push_back(items);
            popupPoints.push_back(pt);
            return nPick;
        });
        // Started from a folder of its own, not the program's.
        std::filesystem::current_path(m_dir);
        StartView({}, new CUpdateProbeView);
        m_pView->KillTimer(TIMER_DEVICE_POLL);
        WhileCheckPaused([this] { m_pView->m_netSocket.m_listAdapters = [this] { return adapters; }; });
        AfxPumpMessages();
        TakeRecordedNotices();
    }

    void TearDown() override
    {
        AfxSetPopupMenuChooser(nullptr);
        CUpdateProbeView::s_runModal = nullptr;
        if (m_pView)
            m_pView->m_link.Setup().StopLink();
        PresetViewTest::TearDown();
        server->Stop();
    }

    std::string UnitPath(int i) const { return "/sim/update-" + std::to_string(::getpid()) + "-" + std::to_string(i); }

    void AddUnit(int i)
    {
        unitsim::CUnitHidEndpoint* pHid = hids[static_cast<size_t>(i)].get();
        hidBackend.Add({UnitPath(i), 0x0483, 0x5750, 0x0200}, pHid, [pHid] { return pHid->IsAttached(); });
    }
    // A unit listed on the bus that cannot be opened yet.
    void AddUnopenableUnit(int i) { hidBackend.Add({UnitPath(i), 0x0483, 0x5750, 0x0200}, nullptr); }

    // The reachability check reads the adapters and writes the flag on its
    // own thread: it stands still (its step in progress ended) meanwhile.
    template <class Fn>
    void WhileCheckPaused(Fn fn)
    {
        CNet_Socket& net = m_pView->m_netSocket;
        const bool bPinging = net.IsPingTimerOn();
        net.StopPing(1);
        fn();
        if (bPinging)
            net.StartPing();
    }

    // The WIFI module reachable or not, as the reachability check found it.
    void SetWifi(bool bReachable)
    {
        WhileCheckPaused([&] {
            adapters = bReachable ? std::vector<NetAdapter>{{"127.0.0.1", "255.0.0.0"}} : std::vector<NetAdapter>{};
            m_pView->m_netSocket.m_bReachable = bReachable ? 1 : 0;
        });
    }

    // A small MCU-only update file as the chosen file.
    std::string UpdateFile()
    {
        mcu = updatefiles::Pattern(4 + 200, 29);
        const std::string path = updatefiles::Write(m_dir / "update.bin", updatefiles::McuOnly(mcu));
        g_strUpdateFilePath = path.c_str();
        return path;
    }

    static std::vector<std::pair<std::string, int>> Notices()
    {
        std::vector<std::pair<std::string, int>> list;
        for (const Notice& n : TakeRecordedNotices())
            list.push_back({n.text.GetString(), n.captionCode});
        return list;
    }

    std::vector<std::unique_ptr<unitsim::CUnitSim>> sims;
    std::vector<std::unique_ptr<unitsim::CUnitHidEndpoint>> hids;
    std::unique_ptr<unitsim::CUnitTcpServer> server;
    CFakeHidBackend hidBackend;
    std::vector<NetAdapter> adapters;
    std::vector<std::vector<PopupItem>> menus;
    std::vector<CPoint> popupPoints;
    UINT nPick = 0;
    std::vector<BYTE> mcu;
};
