// A whole combined firmware update (5958 DSP frames and an MCU image)
// against the simulated unit's loader at zero delays, over loopback TCP and
// over the HID seam, run by the worker thread as in the program. Per frame:
// the wall time and the process's CPU time, both including the simulator's
// answer (and over TCP the loopback round trip), so they bound our own work
// from above. Target: under 0.2 ms per frame; ratio_to_target is the wall
// time against it.

#include <benchmark/benchmark.h>

#include "bench/QuietLinkView.h"
#include "link/ConnectionSetup.h"
#include "link/FirmwareImage.h"
#include "link/IoWorker.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "platform/core/PostedMessages.h"
#include "platform/core/Registry.h"
#include "tools/unitsim/UnitHidEndpoint.h"
#include "tools/unitsim/UnitTcpServer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// ratio_to_target is ms_per_frame divided by this, so 0.25 ms a frame gives 1.25.
constexpr double TARGET_MS_PER_FRAME = 0.2;


// One unit on the HID seam: the simulator's endpoint, off the bus while it
// restarts into its loader.
class CUnitBackend : public IHidBackend {
public:
    // Holds a reference, so the endpoint must outlive the backend; in UpdateBench, hid is declared
    // before backend and is therefore destroyed after it.
    CUnitBackend(unitsim::CUnitHidEndpoint& unit, std::string path) : m_unit(unit), m_path(std::move(path)) {}
    std::vector<HidDeviceInfo> Enumerate() override
    {
        // While the simulated unit is detached, for example while it restarts into its loader,
        // enumeration finds nothing, just as on a real bus.
        if (!m_unit.IsAttached())
            return {};
        return {{m_path, 0x0483, 0x5750, 0x0200}};
    }
    std::unique_ptr<IHidConnection> Open(const std::string& path) override
    {
        if (path != m_path || !m_unit.IsAttached())
            return nullptr;
        // Every opened Handle forwards to the same shared endpoint, so all connections reach the
        // one unit.
        return std::make_unique<Handle>(m_unit);
    }

private:
    class Handle : public IHidConnection {
    public:
        explicit Handle(IHidConnection& target) : m_target(target) {}
        int Write(const BYTE* report, int timeoutMs) override { return m_target.Write(report, timeoutMs); }
        int Read(BYTE* report, int timeoutMs) override { return m_target.Read(report, timeoutMs); }
        void Purge() override { m_target.Purge(); }

    private:
        IHidConnection& m_target;
    };
    unitsim::CUnitHidEndpoint& m_unit;
    std::string m_path;
};

// A combined update file: the DSP image and a 20000-byte MCU image.
std::string WriteUpdateFile()
{
    // Layout: a 4-byte tag, UPDATE_DSP_IMAGE_LEN bytes of DSP data, one zero byte, a second 4-byte
    // tag, then 20000 MCU bytes.
    std::vector<BYTE> file = {'W', 'D', 'S', 'P'};
    for (int i = 0; i < UPDATE_DSP_IMAGE_LEN; ++i)
        file.push_back(static_cast<BYTE>(i * 7 + 1));
    file.push_back(0);
    const char tag[] = "WMCU";
    file.insert(file.end(), tag, tag + 4);
    for (int i = 0; i < 20000; ++i)
        file.push_back(static_cast<BYTE>(i % 200));
    // The process id in the name keeps two benchmark processes from writing the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("nerio-firmware-bench-" + std::to_string(::getpid()) + ".bin");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    return path.string();
}

double CpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // User plus system time for the whole process, which includes the simulator and the worker
    // thread running inside it.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct UpdateBench {
    UpdateBench()
    {
        // This first endpoint is replaced by the server's actual port once the server is
        // listening.
        SetDeviceEndpoint("127.0.0.1", 1);
        // With every link pause at zero, the measured time is transfer work rather than waiting.
        CLinkTimings t;
        t.usbWakeupMs = 0;
        t.tcpWakeupMs = 0;
        t.wakeupPauseMs = 0;
        t.afterApplyPauseMs = 0;
        SetLinkTimings(t);
        InitAllData();
        SetGuiThread();
        m_registry = std::filesystem::temp_directory_path() /
                     ("nerio-firmware-bench-" + std::to_string(::getpid()) + ".ini");
        SetRegistryFile(m_registry.c_str());
        // Only the two ending messages are recorded; Run loops until one of them arrives.
        hView = RegisterMessageTarget([this](UINT message, WPARAM, LPARAM lParam) {
            if (message == UM_UPDATE_DONE || message == UM_LINK_FAILED) {
                nEnding = message;
                nEndingParam = lParam;
            }
            return LRESULT(0);
        });
        g_hMainViewWnd = hView;
        command.SetOwner(hView);
        sim.SetLoaderTimings({0, 0});
        // Port 0 lets the system choose a free port, which Port() then reports.
        server.Start(0);
        SetDeviceEndpoint("127.0.0.1", server.Port());
        ::setenv("NERIO_UNIT_ADDRESS", ("127.0.0.1:" + std::to_string(server.Port())).c_str(), 1);
        // The adapter list and the ping answer are replaced so the TCP path finds the simulator on
        // loopback.
        net.m_listAdapters = [] { return std::vector<NetAdapter>{{"127.0.0.1", "255.0.0.0"}}; };
        net.m_ping = [](const std::string&, int) { return PingResult{true, "ttl=64"}; };
        SetHidBackend(&backend);
        path = WriteUpdateFile();
    }
    ~UpdateBench()
    {
        // Global registrations are undone first, so nothing global still points at the backend or
        // the message target when the members are destroyed.
        SetHidBackend(nullptr);
        UnregisterMessageTarget(hView);
        server.Stop();
        SetRegistryFile(nullptr);
        std::filesystem::remove(path);
        std::filesystem::remove(m_registry);
    }

    // One whole update; false when it did not end in success.
    bool Run(bool bTcp)
    {
        // The loader's counts are reset so that StepsReceived afterwards covers only this update.
        sim.ResetLoader();
        nEnding = 0;
        if (!setup.Firmware().LoadUpdateFile(CString(path.c_str())))
            return false;
        bool bStarted = false;
        if (bTcp) {
            net.m_bReachable = 1;
            g_nConnectionKind = CONNECTION_TCP;
            bStarted = setup.StartUpdateOverTcp() != 0;
        } else {
            g_nConnectionKind = CONNECTION_USB;
            bStarted = setup.StartUpdateOverUsb(UNIT_PATH) != 0;
        }
        if (!bStarted)
            return false;
        // Dispatching posted messages on this thread is what delivers the worker's ending message
        // to the target; without it this loop would never end.
        while (nEnding == 0)
            DispatchPostedMessages();
        // The ending is passed to setup as the program's handler would pass it, so setup's state
        // is ready for the next iteration.
        if (nEnding != UM_UPDATE_DONE)
            setup.OnLinkFailed(0);
        else
            setup.OnUpdateDone(nEndingParam);
        net.StopPing(1);
        return nEnding == UM_UPDATE_DONE;
    }

    static constexpr const char* UNIT_PATH = "/bench/unit";
    // Declaration order matters: sim is built first and destroyed last because server, hid and
    // backend hold references to it, and setup is built after everything it is given.
    unitsim::CUnitSim sim;
    unitsim::CUnitTcpServer server{sim};
    unitsim::CUnitHidEndpoint hid{sim};
    CUnitBackend backend{hid, UNIT_PATH};
    CKTVCommand command;
    CUsbLink usb;
    CNet_Socket net;
    CIoWorker worker{command, usb, net};
    CQuietView view;
    CConnectionSetup setup{command, usb, net, worker, view};
    HWND hView = nullptr;
    UINT nEnding = 0;
    LPARAM nEndingParam = 0;
    std::string path;
    std::filesystem::path m_registry;
};

void RunUpdates(benchmark::State& state, bool bTcp)
{
    UpdateBench bench;
    // These totals accumulate across all iterations, so the counters are averages over every
    // update in the run.
    int64_t nFrames = 0;
    double dWallSeconds = 0;
    double dCpuSeconds = 0;
    for (auto _ : state) {
        const double dCpu = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!bench.Run(bTcp)) {
            // The first failed update ends the benchmark, and the counters are not set.
            state.SkipWithError("the update did not finish");
            return;
        }
        dWallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dCpuSeconds += CpuSeconds() - dCpu;
        const unitsim::CUnitLoader loader = bench.sim.LoaderSnapshot();
        // Only loader steps carrying these six command bytes are counted as frames.
        for (BYTE step : {'6', '7', '8', '9', ':', ';'})
            nFrames += loader.StepsReceived(step);
    }
    const double dFrames = static_cast<double>(nFrames);
    state.SetItemsProcessed(nFrames);
    // A zero frame count gives 0 instead of a division by zero.
    state.counters["ms_per_frame"] = dFrames ? dWallSeconds * 1000 / dFrames : 0.0;
    state.counters["cpu_ms_per_frame"] = dFrames ? dCpuSeconds * 1000 / dFrames : 0.0;
    state.counters["ratio_to_target"] = dFrames ? dWallSeconds * 1000 / dFrames / TARGET_MS_PER_FRAME : 0.0;
}

void BM_CombinedUpdateOverTcp(benchmark::State& state)
{
    RunUpdates(state, true);
}

void BM_CombinedUpdateOverHid(benchmark::State& state)
{
    RunUpdates(state, false);
}

} // namespace

// Three fixed iterations on wall time, since each update is long and its work spans threads.
BENCHMARK(BM_CombinedUpdateOverTcp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CombinedUpdateOverHid)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
