// The worker thread's start, stop, events and suspension.

#include "link/LinkIoFixture.h"

#include "model/KTV_OutData.h"

#include <condition_variable>
#include <mutex>

namespace {

class IoWorkerThreadTest : public LinkIoTest {};

TEST_F(IoWorkerThreadTest, SecondStartOnlySetsTheFlagsAndStopWithResetClearsThem)
{
    OpenTcpUnit();
    worker.m_bConnected = 0;
    g_bFirmwareRequired = 1;
    EXPECT_EQ(worker.StartIoThread(1), 1);
    EXPECT_EQ(worker.StartIoThread(1), 1);
    EXPECT_EQ(worker.m_nThreadsCreated, 1);
    EXPECT_EQ(g_bFirmwareRequired, 0);
    EXPECT_EQ(g_bUsbOpen, 1);
    EXPECT_EQ(worker.m_bConnected, 1);
    EXPECT_EQ(view.loadDefaults, (std::vector<int>{1, 1}));
    EXPECT_TRUE(WaitFor([&] { return worker.m_bIoThreadResumed == 1; }));

    EXPECT_EQ(worker.StopIoThread(1), 1);
    EXPECT_EQ(worker.m_pIoThread, nullptr);
    EXPECT_EQ(worker.m_bIoThreadRunning, 0);
    EXPECT_EQ(g_bUsbOpen, 0);
    EXPECT_EQ(worker.m_bConnected, 0);
    EXPECT_TRUE(net.IsPingTimerOn()) << "the reachability poll runs again";
    EXPECT_EQ(view.loadDefaults.back(), 0);
    for (HANDLE hEvent : g_ioEvents)
        EXPECT_EQ(WaitForSingleObject(hEvent, 0), WAIT_TIMEOUT);

    worker.StartIoThread(1);
    EXPECT_EQ(worker.m_nThreadsCreated, 2) << "a start after a stop makes a new thread";
}

TEST_F(IoWorkerThreadTest, QuitWinsOverTrafficSetAtTheSameTime)
{
    OpenTcpUnit();
    ASSERT_TRUE(worker.CreateIoThread());
    SetEvent(g_ioEvents[IO_EVENT_NORMAL]);
    SetEvent(g_ioEvents[IO_EVENT_QUIT]);
    worker.m_pIoThread->ResumeThread();
    ASSERT_TRUE(worker.m_pIoThread->Join(3000));
    EXPECT_EQ(worker.m_pIoThread->GetExitCode(), 100u);
    EXPECT_EQ(worker.m_bIoThreadRunning, 0);
    EXPECT_EQ(command.GetCount(), 0) << "no cycle ran";
    EXPECT_EQ(sim.FramesReceived(), 0);
}

TEST_F(IoWorkerThreadTest, StopEndsASuspendedOrNeverResumedThread)
{
    ASSERT_TRUE(worker.CreateIoThread());
    EXPECT_EQ(worker.StopIoThread(1), 1) << "created suspended";

    OpenTcpUnit();
    worker.StartIoThread(1);
    SetEvent(g_ioEvents[IO_EVENT_SUSPEND]);
    ASSERT_TRUE(WaitFor([&] { return worker.m_pIoThread->IsSuspendedAtGate(); }));
    EXPECT_EQ(worker.m_bIoThreadResumed, 0);
    EXPECT_EQ(worker.StopIoThread(1), 1);
    EXPECT_EQ(worker.m_pIoThread, nullptr);
}

TEST_F(IoWorkerThreadTest, FirmwareOrAbortStopsNormalCyclesUntilTheNextStart)
{
    struct Case {
        const char* name;
        std::atomic<int>* pFlag;
    };
    const Case cases[] = {{"firmware required", &g_bFirmwareRequired}, {"aborting update", &g_bAbortingUpdate}};
    OpenTcpUnit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worker.StartIoThread(1);
        *c.pFlag = 1;
        ASSERT_TRUE(WaitFor([&] { return WaitForSingleObject(g_ioEvents[IO_EVENT_NORMAL], 0) == WAIT_TIMEOUT; }));
        const int nFrames = sim.FramesReceived();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(sim.FramesReceived(), nFrames);
        worker.StopIoThread(1);
        *c.pFlag = 0;
        g_bUsbOpen = 1;
        worker.m_bConnected = 1;
    }
}

// The worker waits for the unit's answer outside the send lock: an edit on
// the GUI thread goes into the model while the unit still holds its reply,
// and reaches the unit once it answers. The waits are long enough that only
// the release can end them; a watchdog releases the reply should the edit
// wait for it, so a regression fails instead of hanging.
TEST_F(IoWorkerThreadTest, SetterReturnsWhileTheUnitHoldsItsReply)
{
    CLinkTimings& t = LinkTimings();
    t.usbReportWaitMs = t.usbReplyLimitMs = 60000;
    t.tcpReplyLimitMs = 60000;
    net.m_nRecvTimeout = 60000;
    for (const bool bUsb : {false, true}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        if (bUsb)
            OpenUsbUnit();
        else
            OpenTcpUnit();
        g_bDeviceConnected = 1;
        sim.ClearWrites();
        sim.HoldReplies();
        worker.StartIoThread(1);
        ASSERT_TRUE(sim.WaitForHeldReply(10000)) << "a frame went out and its reply waits";

        std::mutex lock;
        std::condition_variable done;
        bool bReturned = false;
        std::thread watchdog([&] {
            std::unique_lock guard(lock);
            if (!done.wait_for(guard, std::chrono::seconds(5), [&] { return bReturned; }))
                sim.ReleaseReplies();
        });
        data.GetOutput(0)->SetGain(450);
        const bool bHeldOnReturn = sim.RepliesHeld();
        {
            std::lock_guard guard(lock);
            bReturned = true;
        }
        done.notify_all();
        watchdog.join();
        EXPECT_TRUE(bHeldOnReturn) << "the setter waited for the unit's reply";

        sim.ReleaseReplies();
        EXPECT_TRUE(WaitFor([&] {
            for (const unitsim::UnitWrite& w : sim.WritesApplied())
                if (w.type == FRAME_TYPE_OUTPUT && w.channel == 0 && w.group == OUTPUT_GROUP_LEVEL)
                    return true;
            return false;
        })) << "the edit reached the unit";
        worker.StopIoThread(1);
        if (bUsb)
            CloseUsbUnit();
        else
            net.Close();
        g_nConnectionKind = CONNECTION_NONE;
        g_bDeviceConnected = 0;
    }
}

// What the update poller's thread, the worker and the GUI thread share of
// the link, each side doing what it does in the program at the same time:
// the poller starts the worker while the GUI thread stops it; the poller
// starts an update while the device timer looks for a unit back from one;
// the worker stores the unit's current preset while the GUI thread loads a
// preset. Under the thread checker a report fails the test; every build
// checks that the starts and stops leave no thread behind and that the
// poller's start took.
TEST_F(IoWorkerThreadTest, PollerWorkerAndGuiThreadShareTheLinkStateSafely)
{
    constexpr int ROUNDS = 20;
    SCOPED_TRACE("worker started on the poller's thread, stopped on the GUI thread");
    OpenTcpUnit();
    for (int round = 0; round < ROUNDS; ++round) {
        std::thread poller([&] { worker.StartIoThread(1); });
        worker.StopIoThread(1);
        poller.join();
        worker.StopIoThread(1);
        ASSERT_EQ(worker.m_pIoThread, nullptr) << "round " << round;
    }
    net.Close();

    SCOPED_TRACE("update started by the poller while the device timer polls");
    OpenUsbUnit();
    CloseUsbUnit();
    std::atomic<bool> bStarted{false};
    std::thread poller([&] { bStarted = setup.ResumeUpdateLink(TRUE) != 0; });
    for (int round = 0; round < ROUNDS; ++round)
        setup.PollDevices();
    poller.join();
    EXPECT_TRUE(bStarted);
    EXPECT_EQ(g_bFirmwareUpdate, 1);
    setup.StopLink();
    g_bFirmwareUpdate = 0;

    SCOPED_TRACE("the unit's current preset stored while a preset loads");
    OpenTcpUnit();
    g_bTcpUp = 1;
    worker.StartIoThread(1);
    for (int round = 0; round < ROUNDS; ++round) {
        {
            CCriticalSectionGuard guard(g_sendLock);
            command.Enqueue(BuildSystemReadFrame(SYS_CURRENT_PRESET, 0));
        }
        const int nFrames = sim.FramesReceived();
        ASSERT_TRUE(WaitFor([&] { return sim.FramesReceived() > nFrames; }));
        setup.ReadPreset(1 + round % NUM_STORED_PRESETS);
    }
    worker.StopIoThread(1);
}

} // namespace
