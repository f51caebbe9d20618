// Cost of a transfer cycle against the simulated unit over loopback TCP at
// zero reply delay: the start-up read burst and 100 single group writes.
// The pause the worker makes after each cycle (5 ms) is set to 0 so the
// figure is our own work per frame (build, send, receive, parse, store)
// plus the loopback round trip and the simulator's answer.

#include <benchmark/benchmark.h>

#include "bench/QuietLinkView.h"
#include "link/ConnectionSetup.h"
#include "link/IoWorker.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "platform/core/PostedMessages.h"
#include "tools/unitsim/UnitTcpServer.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

// The program's link to a simulated unit on a loopback port.
struct LinkBench {
    LinkBench()
    {
        SetDeviceEndpoint("127.0.0.1", 1);
        CLinkTimings t;
        t.cyclePauseMs = 0;
        SetLinkTimings(t);
        InitAllData();
        SetGuiThread();
        hView = RegisterMessageTarget([](UINT, WPARAM, LPARAM) { return LRESULT(0); });
        g_hMainViewWnd = hView;
        command.SetOwner(hView);
        server.Start(0);
        SetDeviceEndpoint("127.0.0.1", server.Port());
        ::setenv("NERIO_UNIT_ADDRESS", ("127.0.0.1:" + std::to_string(server.Port())).c_str(), 1);
        net.m_listAdapters = [] { return std::vector<NetAdapter>{{"127.0.0.1", "255.0.0.0"}}; };
        net.m_ping = [](const std::string&, int) { return PingResult{true, "ttl=64"}; };
        net.m_bReachable = 1;
        bConnected = net.Connect();
        g_nConnectionKind = CONNECTION_TCP;
        g_bTcpUp = 1;
        worker.m_bConnected = 1;
        worker.SetData(&data);
        setup.SetData(&data);
    }
    ~LinkBench()
    {
        net.Close();
        g_nConnectionKind = CONNECTION_NONE;
        g_bTcpUp = 0;
        UnregisterMessageTarget(hView);
        server.Stop();
    }

    // Runs cycles until the queue is empty; the frames answered.
    int Drain()
    {
        int nAnswered = 0;
        while (command.GetCount() > 0) {
            CCriticalSectionGuard guard(g_sendLock);
            nAnswered += worker.NetDataCycle();
        }
        DispatchPostedMessages();
        return nAnswered;
    }

    unitsim::CUnitSim sim;
    unitsim::CUnitTcpServer server{sim};
    CKTVCommand command;
    CKTV_Data data;
    CUsbLink usb;
    CNet_Socket net;
    CIoWorker worker{command, usb, net};
    CQuietView view;
    CConnectionSetup setup{command, usb, net, worker, view};
    HWND hView = nullptr;
    bool bConnected = false;
};

// Wall time per answered frame, beside the 5 ms the worker pauses after
// each cycle in the program (two cycles per frame when the queue runs dry).
void SetFrameCounters(benchmark::State& state, int64_t nFrames, std::chrono::steady_clock::duration elapsed)
{
    const double us = std::chrono::duration<double, std::micro>(elapsed).count();
    state.SetItemsProcessed(nFrames);
    state.counters["us_per_frame"] = nFrames ? us / static_cast<double>(nFrames) : 0.0;
    state.counters["pause_us_per_cycle"] = 5000;
}

void BM_StartupReadBurst(benchmark::State& state)
{
    LinkBench link;
    if (!link.bConnected) {
        state.SkipWithError("no loopback link to the simulated unit");
        return;
    }
    int64_t nFrames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        {
            CCriticalSectionGuard guard(g_sendLock);
            link.setup.m_nTransferCount = 0;
            link.setup.QueueStartupReads(1);
            link.setup.ReadPreset(0);
        }
        nFrames += link.Drain();
    }
    SetFrameCounters(state, nFrames, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_StartupReadBurst)->Unit(benchmark::kMillisecond);

void BM_HundredGroupWrites(benchmark::State& state)
{
    LinkBench link;
    if (!link.bConnected) {
        state.SkipWithError("no loopback link to the simulated unit");
        return;
    }
    int64_t nFrames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        {
            CCriticalSectionGuard guard(g_sendLock);
            for (int i = 0; i < 100; ++i)
                link.command.Enqueue(BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, i % 8, i % 30));
        }
        nFrames += link.Drain();
    }
    SetFrameCounters(state, nFrames, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_HundredGroupWrites)->Unit(benchmark::kMillisecond);

} // namespace
