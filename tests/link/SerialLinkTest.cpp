// The serial link end to end: the port thread on the slave side of a
// pseudo-terminal pair, the simulated unit serving the master side, the
// replies through the parser into the image. The waits are short so no
// test sleeps the real time-outs.

#include "link/LinkIoFixture.h"
#include "link/SerialPort.h"
#include "model/DataDefine.h"
#include "platform/io/SerialDevice.h"
#include "tools/unitsim/UnitSerialEndpoint.h"

#include <future>

using namespace unitsim;

namespace {

constexpr LinkMessage SERIAL_FAILED{UM_LINK_FAILED, 0, 3};

// A fault from the first frame on, on nFrames frames (0: every frame).
UnitFaultPlan Fault(UnitFault kind, int nFrames = 0)
{
    UnitFaultPlan plan;
    plan.kind = kind;
    plan.frameCount = nFrames;
    return plan;
}

class SerialLinkTest : public LinkIoTest {
protected:
    SerialLinkTest()
    {
        CLinkTimings& t = LinkTimings();
        t.serialWaitMs = 20;
        t.serialBatchEndWaitMs = 20;
        t.serialUpdateWaitMs = 20;
        // Longer than a frame's every try, so the loop never takes a frame
        // back while the port still tries it.
        t.eventWaitMs = 2000;
    }

    void SetUp() override
    {
        LinkIoTest::SetUp();
        ASSERT_TRUE(unit.Start());
        g_strSerialPort = unit.SlavePath().c_str();
        g_nConnectionKind = CONNECTION_SERIAL;
    }

    void TearDown() override
    {
        StopLoop();
        port().Close();
        unit.Stop();
        LinkIoTest::TearDown();
    }

    CSerialPort& port() { return setup.SerialPort(); }

    // The alternative I/O loop, which the program itself never starts.
    void StartLoop()
    {
        worker.m_hWorkerEvent = CreateEvent(nullptr, TRUE, TRUE, nullptr);
        m_loop = std::thread([this] { CIoWorker::IoWorkerProc(&worker); });
    }

    void StopLoop()
    {
        if (!m_loop.joinable())
            return;
        worker.m_bWorkerStop = 1;
        SetEvent(port().ReplyEvent());
        m_loop.join();
        CloseHandle(worker.m_hWorkerEvent);
        worker.m_hWorkerEvent = nullptr;
        worker.m_bWorkerStop = 0;
    }

    // One step of the loop by hand: the frame becomes the port's current
    // frame and the thread runs a pass; true when a whole reply came.
    bool Exchange(CSendData* pFrame, DWORD dwWaitMs = 3000)
    {
        {
            CCriticalSectionGuard guard(g_sendLock);
            command.Enqueue(pFrame);
            ClearSerialFlags();
            g_pCurrentSerialFrame = command.GetHead();
        }
        SetEvent(port().RunEvent());
        return WaitForSingleObject(port().ReplyEvent(), dwWaitMs) == WAIT_OBJECT_0;
    }

    std::vector<LinkMessage> Failures()
    {
        std::vector<LinkMessage> failed;
        for (const LinkMessage& m : Messages())
            if (m.message == UM_LINK_FAILED)
                failed.push_back(m);
        return failed;
    }

    bool WaitForFailure()
    {
        return WaitFor([this] {
            for (const LinkMessage& m : Messages())
                if (m.message == UM_LINK_FAILED) {
                    posted.push_back(m);
                    return true;
                }
            return false;
        });
    }

    CUnitSerialEndpoint unit{sim};

private:
    std::thread m_loop;
};

TEST_F(SerialLinkTest, LoopPollsAndWritesThroughThePort)
{
    sim.Edit([](CUnitImage& image) {
        for (int i = 0; i < STATUS_SIZE; ++i)
            image.status[i] = static_cast<BYTE>(i + 40);
    });
    g_liveRecord.outputs[2].level[1] = 0x37;
    {
        CCriticalSectionGuard guard(g_sendLock);
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
        command.Enqueue(BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, 2, 1, 0));
    }
    ASSERT_TRUE(setup.OpenSerialLink());
    EXPECT_EQ(worker.m_bConnected, 1);
    EXPECT_TRUE(port().IsThreadAlive());
    StartLoop();

    ASSERT_TRUE(WaitFor([this] { return !sim.WritesApplied().empty(); }));
    EXPECT_EQ(sim.WritesApplied()[0].type, FRAME_TYPE_OUTPUT);
    EXPECT_EQ(sim.WritesApplied()[0].channel, 2);
    {
        // The loop's polls keep writing the status under the lock.
        CCriticalSectionGuard guard(g_sendLock);
        for (int k = 0; k < 14; ++k)
            EXPECT_EQ(g_nDeviceStatus[k], 40 + k);
    }
    // The loop goes on polling the unit while nothing changes.
    const int nFrames = sim.FramesReceived();
    ASSERT_TRUE(WaitFor([&] { return sim.FramesReceived() > nFrames + 2; }));
    StopLoop();
    EXPECT_TRUE(Failures().empty());
    EXPECT_EQ(port().GetCommEvents(), EV_RXCHAR | EV_CTS | EV_DSR) << "widened at the first comm event";
}

TEST_F(SerialLinkTest, SilentUnitIsTriedAgainThenTheLinkFails)
{
    sim.AddFault(Fault(UnitFault::NoReply));
    ASSERT_TRUE(setup.OpenSerialLink());
    EXPECT_FALSE(Exchange(BuildSystemReadFrame(SYS_STATUS, 0), 300));
    ASSERT_TRUE(WaitForFailure());
    EXPECT_EQ(Failures(), std::vector<LinkMessage>{SERIAL_FAILED});
    // Written, written again on the second try, read on the third; the
    // fourth fails.
    EXPECT_EQ(sim.FramesReceived(), 2);
    EXPECT_EQ(command.GetHead()->GetRetry(), 3);
    EXPECT_TRUE(port().IsThreadAlive()) << "a failed port waits for its shutdown";
    setup.OnLinkFailed(SERIAL_FAILED.lParam);
    EXPECT_FALSE(port().IsThreadAlive());
    EXPECT_FALSE(port().IsOpen());
}

TEST_F(SerialLinkTest, RejectedReplyIsWrittenAgain)
{
    sim.AddFault(Fault(UnitFault::BadCheck, 1));
    sim.Edit([](CUnitImage& image) { image.status[0] = 77; });
    ASSERT_TRUE(setup.OpenSerialLink());
    ASSERT_TRUE(Exchange(BuildSystemReadFrame(SYS_STATUS, 0)));
    EXPECT_EQ(sim.FramesReceived(), 2);
    EXPECT_EQ(g_nDeviceStatus[0], 77);
    EXPECT_EQ(command.GetCount(), 0);
    EXPECT_EQ(g_pCurrentSerialFrame, nullptr) << "the answered frame left the queue";

    // A unit that garbles every reply uses up the tries.
    sim.AddFault(Fault(UnitFault::BadCheck));
    EXPECT_FALSE(Exchange(BuildSystemReadFrame(SYS_STATUS, 0), 500));
    ASSERT_TRUE(WaitForFailure());
    EXPECT_EQ(Failures(), std::vector<LinkMessage>{SERIAL_FAILED});
}

TEST_F(SerialLinkTest, UnitGoneFailsTheLinkOnce)
{
    struct Case {
        const char* name;
        bool bDropOnFrame;
    };
    for (const Case c : {Case{"unit drops the line on a frame", true}, Case{"line hung up before", false}}) {
        SCOPED_TRACE(c.name);
        sim.ClearFaults();
        ASSERT_TRUE(unit.Start());
        g_strSerialPort = unit.SlavePath().c_str();
        ASSERT_TRUE(setup.OpenSerialLink());
        if (c.bDropOnFrame)
            sim.AddFault(Fault(UnitFault::DropConnection));
        else
            unit.HangUp();
        EXPECT_FALSE(Exchange(BuildSystemReadFrame(SYS_STATUS, 0), 300));
        ASSERT_TRUE(WaitForFailure());
        // The thread stopped instead of spinning on the dead line.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(Failures(), std::vector<LinkMessage>{SERIAL_FAILED});
        setup.CloseSerialLink();
        CCriticalSectionGuard guard(g_sendLock);
        command.ClearQueue();
    }
}

TEST_F(SerialLinkTest, CloseEndsAPassThatWaits)
{
    LinkTimings().serialWaitMs = 60000;
    ASSERT_TRUE(setup.OpenSerialLink());
    EXPECT_FALSE(Exchange(BuildSystemReadFrame(SYS_STATUS, 0), 20));
    auto closed = std::async(std::launch::async, [this] { return port().Close(); });
    ASSERT_EQ(closed.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(closed.get());
    EXPECT_FALSE(port().IsThreadAlive());
    CSerialDevice again;
    EXPECT_TRUE(again.Open(unit.SlavePath())) << "the port was let go";
}

TEST_F(SerialLinkTest, PortThatCannotBeSetUpIsClosedAfterTheErrorBox)
{
    // 12345 baud is no speed the port knows.
    const CString strPath = unit.SlavePath().c_str();
    EXPECT_FALSE(port().Open(nullptr, strPath, 12345));
    EXPECT_FALSE(port().IsOpen());
    CSerialDevice again;
    EXPECT_TRUE(again.Open(unit.SlavePath()));
    again.Close();
    const std::vector<SystemBox> boxes = TakeRecordedSystemBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "WARNING:  BuildCommDCB() Failed with the following error: \nInvalid argument\nPort: " +
                                 strPath + "\n");
    EXPECT_EQ(boxes[0].caption, "Application Error");
    EXPECT_TRUE(boxes[0].bErrorIcon);

    // The same port at the link's settings opens and runs.
    ASSERT_TRUE(setup.OpenSerialLink());
    EXPECT_TRUE(TakeRecordedSystemBoxes().empty());
    EXPECT_TRUE(Exchange(BuildSystemReadFrame(SYS_STATUS, 0)));
}

TEST_F(SerialLinkTest, OpenAndCloseTheLink)
{
    g_strSerialPort = "NULL";
    EXPECT_FALSE(setup.OpenSerialLink()) << "no port chosen";
    EXPECT_EQ(worker.m_bConnected, 0);
    EXPECT_FALSE(port().IsThreadAlive());

    g_strSerialPort = unit.SlavePath().c_str();
    ASSERT_TRUE(setup.OpenSerialLink());
    EXPECT_EQ(g_serialEvents[SERIAL_EVENT_RUN], port().RunEvent());
    EXPECT_EQ(g_hSerialReply, port().ReplyEvent());
    CSerialDevice other;
    EXPECT_FALSE(other.Open(unit.SlavePath())) << "the link holds the port alone";

    g_bDeviceConnected = 1;
    g_bTransferBusy = 1;
    const int nResets = view.resets;
    EXPECT_TRUE(setup.CloseSerialLink());
    EXPECT_FALSE(port().IsOpen());
    EXPECT_EQ(worker.m_bConnected, 0);
    EXPECT_EQ(g_bDeviceConnected, 0);
    EXPECT_EQ(g_bTransferBusy, 0);
    EXPECT_EQ(view.resets, nResets + 1);
    EXPECT_TRUE(other.Open(unit.SlavePath()));
    other.Close();

    // The view's failure handler closes the link of its kind.
    ASSERT_TRUE(setup.OpenSerialLink());
    setup.OnLinkFailed(SERIAL_FAILED.lParam);
    EXPECT_FALSE(port().IsOpen());
}

TEST_F(SerialLinkTest, DroppedQueueLeavesThePortNoFrame)
{
    CCriticalSectionGuard guard(g_sendLock);
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    g_pCurrentSerialFrame = command.GetHead();
    g_serialFlags[SERIAL_FLAG_AWAITING] = 1;
    command.ClearQueue();
    EXPECT_EQ(g_pCurrentSerialFrame, nullptr);
    EXPECT_EQ(g_serialFlags[SERIAL_FLAG_AWAITING], 0);
}

TEST_F(SerialLinkTest, FirmwareWakeWithoutACycleSleeps)
{
    // Serial has no firmware cycle: the set event must not spin the thread.
    g_bFirmwareUpdate = 1;
    worker.StartIoThread(0);
    ASSERT_TRUE(WaitFor([this] { return SleepsOf(LinkTimings().idlePauseMs) >= 3; }));
    worker.StopIoThread(1);
    g_bFirmwareUpdate = 0;
}

} // namespace

namespace {

// The update poller's tries on the serial link: each opens the port, so an
// update never starts on a port that is not there.
TEST_F(SerialLinkTest, UpdateTriesOpenThePort)
{
    g_strSerialPort = "NULL";
    EXPECT_FALSE(setup.ResumeUpdateLink(1));
    EXPECT_EQ(g_bFirmwareUpdate, 0);
    {
        CCriticalSectionGuard guard(g_sendLock);
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    }
    EXPECT_FALSE(setup.ResumeUpdateLink(0));
    EXPECT_EQ(g_bFirmwareUpdate, 0);
    EXPECT_EQ(command.GetCount(), 0) << "the last try clears the queue";

    g_strSerialPort = unit.SlavePath().c_str();
    EXPECT_TRUE(setup.ResumeUpdateLink(1));
    EXPECT_EQ(g_bFirmwareUpdate, 1);
    EXPECT_TRUE(port().IsOpen());
    EXPECT_TRUE(port().IsThreadAlive());
    worker.StopIoThread(1);
    setup.CloseSerialLink();
    g_bFirmwareUpdate = 0;
}

} // namespace

namespace {

// Members nothing in the program calls: the port's settings as opened, and
// the events they set.
TEST_F(SerialLinkTest, PortKeepsItsSettingsAndSetsItsEventsOnRequest)
{
    EXPECT_FALSE(port().ResumeThread()) << "no thread yet";
    ASSERT_TRUE(port().Open(nullptr, unit.SlavePath().c_str()));
    const SerialLineSettings dcb = port().GetDCB();
    EXPECT_EQ(dcb.nBaud, 57600u);
    EXPECT_EQ(dcb.cParity, 'N');
    EXPECT_EQ(dcb.nDataBits, 8u);
    EXPECT_EQ(dcb.nStopBits, 1u);
    EXPECT_TRUE(dcb.bRtsOn);
    EXPECT_EQ(port().GetCommEvents(), EV_RXCHAR | EV_CTS);
    EXPECT_EQ(port().GetWriteBufferSize(), 512u);
    EXPECT_EQ(port().GetTimeouts().dwReadInterval, 1000u);
    EXPECT_EQ(port().GetTimeouts().dwWriteTotalConstant, 1000u);

    EXPECT_EQ(WaitForSingleObject(g_serialEvents[SERIAL_EVENT_WRITE], 0), static_cast<DWORD>(WAIT_TIMEOUT));
    port().WriteString("AT\r");
    EXPECT_EQ(WaitForSingleObject(g_serialEvents[SERIAL_EVENT_WRITE], 0), static_cast<DWORD>(WAIT_OBJECT_0));
    port().SetSerialEvent(SERIAL_EVENT_RUN);
    EXPECT_EQ(WaitForSingleObject(port().RunEvent(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
    port().SetSerialEvent(SERIAL_EVENT_COUNT);  // no such event: nothing happens
    EXPECT_TRUE(port().Close());
    EXPECT_EQ(WaitForSingleObject(g_serialEvents[SERIAL_EVENT_WRITE], 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "a closed port's events are reset";
}

} // namespace

namespace {

// The try nothing calls: with the link kind unchanged the worker already
// running is switched to update traffic, not restarted.
TEST_F(SerialLinkTest, TryKeepingTheWorkerSwitchesItsTrafficWhenTheKindIsUnchanged)
{
    // The worker runs its normal traffic on the open link.
    ASSERT_TRUE(setup.OpenSerialLink());
    worker.StartIoThread(0);
    ASSERT_EQ(WaitForSingleObject(g_ioEvents[IO_EVENT_NORMAL], 0), WAIT_OBJECT_0);

    g_bLinkKindUnchanged = 1;
    EXPECT_TRUE(setup.ResumeUpdateLinkKeepingWorker(1));
    EXPECT_EQ(g_bFirmwareUpdate, 1);
    EXPECT_TRUE(port().IsOpen());
    EXPECT_EQ(WaitForSingleObject(g_ioEvents[IO_EVENT_FIRMWARE], 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(g_ioEvents[IO_EVENT_NORMAL], 0), WAIT_TIMEOUT);
    worker.StopIoThread(1);
    setup.CloseSerialLink();
    g_bFirmwareUpdate = 0;

    // A changed kind restarts the worker as the ordinary try does.
    g_bLinkKindUnchanged = 0;
    EXPECT_TRUE(setup.ResumeUpdateLinkKeepingWorker(1));
    EXPECT_TRUE(port().IsThreadAlive());
    worker.StopIoThread(1);
    setup.CloseSerialLink();
    g_bFirmwareUpdate = 0;
}

} // namespace
