// The worker's USB cycles against the simulated unit and scripted reports.

#include "link/KTVCommandFixture.h"
#include "link/LinkIoFixture.h"

using unitsim::UnitFault;
using unitsim::UnitFaultPlan;

namespace {

// The message every case expects when the worker gives up on the link. It carries no parameters.
const LinkMessage kLinkFailed{UM_LINK_FAILED, 0, 0};

class IoWorkerUsbTest : public LinkIoTest {
protected:
    // Outlives the test body: the fixture puts the steady clock back.
    CManualPerfClock manualClock;
};

TEST_F(IoWorkerUsbTest, IdleLinkAlternatesBetweenQueueingThePollAndExchangingIt)
{
    OpenUsbUnit();
    for (int round = 0; round < 3; ++round) {
        // With an empty queue, the first call only queues a status poll and returns 0. The next
        // call writes it, reads the answer and returns 1.
        EXPECT_EQ(worker.UsbDataCycle(), 0) << "round " << round;
        ASSERT_EQ(command.GetCount(), 1);
        const BYTE* frame = command.GetHead()->GetData();
        EXPECT_EQ(frame[FRAME_POS_TYPE], FRAME_TYPE_SYSTEM);
        EXPECT_EQ(frame[FRAME_POS_CHANNEL], SYS_STATUS);
        // Earlier rounds' polls have already been written, so the count equals the round number
        // until this poll goes out.
        EXPECT_EQ(sim.FramesReceived(), round) << "queued, not yet written";

        EXPECT_EQ(worker.UsbDataCycle(), 1);
        EXPECT_EQ(command.GetCount(), 0);
        EXPECT_EQ(sim.FramesReceived(), round + 1);
    }
    // Each exchanged poll posts one status message, three rounds in all.
    EXPECT_EQ(Messages(), (std::vector<LinkMessage>{{UM_STATUS_RECEIVED, 0, 15}, {UM_STATUS_RECEIVED, 0, 15},
                                                    {UM_STATUS_RECEIVED, 0, 15}}));
}

TEST_F(IoWorkerUsbTest, FrameLongerThanOneReportReachesTheUnitWhole)
{
    OpenUsbUnit();
    // The name byte is set before the frame is built, so finding it in the unit's image proves the
    // whole block arrived.
    g_liveRecord.outputs[2].szName[0] = 'Q';
    command.Enqueue(BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, 2, 1, 0));
    // Guards that the frame really needs at least five 64-byte reports.
    ASSERT_GT(command.GetHead()->GetSize(), 4 * 64);
    EXPECT_EQ(worker.UsbDataCycle(), 1);
    EXPECT_EQ(command.GetCount(), 0) << "acknowledged";
    EXPECT_EQ(sim.FramesReceived(), 1);
    unitsim::CUnitImage image = sim.Snapshot();
    EXPECT_EQ(image.Block(0, FRAME_TYPE_OUTPUT, 2).data[offsetof(OutputBlock, szName)], 'Q');
}

TEST_F(IoWorkerUsbTest, ReportsGoOutChunkByChunkEachFromItsOwnBytes)
{
    CScriptedHid scripted;
    OpenUsbUnit(&scripted);
    command.Enqueue(BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, 0, 1, 0));
    const CSendData* head = command.GetHead();
    // The bytes are copied now because the acknowledged head is removed during the cycle.
    std::vector<BYTE> frame(head->GetData(), head->GetData() + head->GetSize());
    scripted.Queue(ReplyFrame(REPLY_ACK, 0, FRAME_TYPE_OUTPUT, 0, 0, {}));

    EXPECT_EQ(worker.UsbDataCycle(), 1);
    // One report per started 64 bytes. A 300-byte frame gives five reports, and the last carries
    // 300 - 256 = 44 bytes.
    ASSERT_EQ(scripted.written.size(), (frame.size() + 63) / 64);
    for (size_t i = 0; i < scripted.written.size(); ++i) {
        const std::vector<BYTE>& report = scripted.written[i];
        EXPECT_EQ(report[0], 0) << "report id";
        const size_t n = std::min<size_t>(64, frame.size() - i * 64);
        // Each chunk sits after the report id byte. The casts give signed iterator offsets.
        EXPECT_TRUE(std::equal(frame.begin() + static_cast<long>(i * 64), frame.begin() + static_cast<long>(i * 64 + n),
                               report.begin() + 1))
            << "report " << i;
    }
}

TEST_F(IoWorkerUsbTest, ResendRequestThenSilenceEndsTheLinkAndThenReplyCompletesTheCycle)
{
    const std::vector<BYTE> resend = ReplyFrame(REPLY_NAK, 0, FRAME_TYPE_SYSTEM, SYS_STATUS, 0, {});
    const std::vector<BYTE> reply = ReplyFrame(REPLY_DATA, 0, FRAME_TYPE_SYSTEM, SYS_STATUS, 0, Pattern(15, 1));
    struct Case {
        const char* name;
        bool bReplyFollows;
        int nResult;
        int nQueueAfter;
        std::vector<LinkMessage> messages;
    };
    const Case cases[] = {
        {"silence", false, 1, 1, {kLinkFailed}},
        {"reply", true, 1, 0, {{UM_STATUS_RECEIVED, 0, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedHid scripted;
        // Each case reopens with its own scripted device, so reports and the purge count from the
        // previous case do not carry over.
        CloseUsbUnit();
        hidBackend.Remove(UnitPath());
        OpenUsbUnit(&scripted);
        command.ClearQueue();
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
        scripted.Queue(resend);
        if (c.bReplyFollows)
            scripted.Queue(reply);
        EXPECT_EQ(worker.UsbDataCycle(), c.nResult);
        EXPECT_EQ(command.GetCount(), c.nQueueAfter);
        EXPECT_EQ(Messages(), c.messages);
        if (!c.bReplyFollows) {
            // After silence the partly sent head is rewound and kept, not dropped.
            EXPECT_EQ(command.GetHead()->GetSendPos(), 0) << "rewound, goes out whole if the link survives";
            EXPECT_EQ(scripted.purges, 2) << "one at the open, one after the time-out";
        }
    }
}

TEST_F(IoWorkerUsbTest, ReportsThatNeverCompleteAReplyEndTheLinkAfterTheReplyLimit)
{
    SetPerfClock(&manualClock);
    CScriptedHid scripted;
    // The first report starts a reply. The filler report that follows is then repeated for every
    // later read.
    scripted.reports.push_back({0x6A, 0x6A, 0x6A, 0xEE, REPLY_DATA, 1, 0, 9, 3, 0, 0, 0, 200, 0});
    scripted.reports.push_back(std::vector<BYTE>(64, 0x11));
    scripted.repeatLast = true;
    // Every read moves the clock 150 ms, so the reply limit passes after a few reads instead of in
    // real time.
    scripted.onRead = [&] { manualClock.AdvanceMs(150); };
    OpenUsbUnit(&scripted);
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));

    EXPECT_EQ(worker.UsbDataCycle(), 0);
    EXPECT_EQ(Messages(), std::vector<LinkMessage>{kLinkFailed});
    EXPECT_EQ(command.GetCount(), 1) << "the head stays for the view to clear";
}

TEST_F(IoWorkerUsbTest, UnitFaultsEndAsTheLinkRulesSay)
{
    struct Case {
        const char* fault;
        int nResult;
        int nQueueAfter;
        std::vector<LinkMessage> messages;
        int bFirmwareRequired;
    };
    const Case cases[] = {
        {"no-reply", 1, 1, {kLinkFailed}, 0},
        {"late=30", 1, 0, {{UM_STATUS_RECEIVED, 0, 15}}, 0},
        {"bad-check", 1, 1, {kLinkFailed}, 0},
        {"cut=10", 1, 1, {kLinkFailed}, 0},
        {"drop", 1, 1, {kLinkFailed}, 0},
        {"empty-data", 1, 1, {{UM_FIRMWARE_REQUIRED, 0, 0}}, 1},
    };
    // The simulated unit is registered once. Each case below reattaches it and opens it again
    // through the normal search.
    hidBackend.Add(UnitDevice(UnitPath()), &hid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        sim.ClearFaults();
        // The fault is added before the device is reopened, so the open and the exchange both run
        // under it. The firmware flag is reset so only this case's fault can set it.
        hid.Reattach();
        g_bFirmwareRequired = 0;
        sim.AddFault(*unitsim::ParseFaultSpec(c.fault));
        CloseUsbUnit();
        ASSERT_TRUE(usb.FindAndOpenUsbDevice());
        command.ClearQueue();
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));

        EXPECT_EQ(worker.UsbDataCycle(), c.nResult);
        EXPECT_EQ(command.GetCount(), c.nQueueAfter);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(g_bFirmwareRequired, c.bFirmwareRequired);
    }
}

TEST_F(IoWorkerUsbTest, WriteThatFailsReportsTheLinkAtOnce)
{
    CScriptedHid scripted;
    // Every write fails.
    scripted.writeResult = -1;
    OpenUsbUnit(&scripted);
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    EXPECT_EQ(worker.UsbDataCycle(), 0);
    EXPECT_EQ(Messages(), std::vector<LinkMessage>{kLinkFailed});
    EXPECT_EQ(command.GetCount(), 1);
}

TEST_F(IoWorkerUsbTest, ClosedHandleIsReopenedWithTheHeadRewoundOrTheLinkFails)
{
    OpenUsbUnit();
    command.Enqueue(BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, 0, 1, 0));
    // Advances the head as though one chunk had already gone out.
    command.GetHead()->NextUsbChunk();
    usb.CloseDevice();
    // The flag still says open while the handle is closed, which is the case the cycle must
    // detect.
    g_bUsbOpen = 1;

    // The cycle spends itself reopening and rewinding, so the whole frame is written on the next
    // cycle.
    EXPECT_EQ(worker.UsbDataCycle(), 0);
    EXPECT_TRUE(usb.IsOpen());
    EXPECT_EQ(command.GetHead()->GetSendPos(), 0);
    EXPECT_EQ(worker.UsbDataCycle(), 1) << "the next cycle writes and reads";

    usb.CloseDevice();
    // With the device gone, the reopen fails and the link is reported as failed.
    hidBackend.Remove(UnitPath());
    EXPECT_EQ(worker.UsbDataCycle(), 0);
    EXPECT_EQ(Messages(), std::vector<LinkMessage>{kLinkFailed});
}

// The queue is cleared while a frame is out (a link change on the GUI
// thread): the unit's answer to that frame must not take the new head, which
// was never written.
TEST_F(IoWorkerUsbTest, AnswerToAFrameClearedInFlightLeavesTheNewHeadQueued)
{
    CScriptedHid scripted;
    OpenUsbUnit(&scripted);
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    scripted.Queue(ReplyFrame(REPLY_ACK, 0, FRAME_TYPE_SYSTEM, SYS_STATUS, 0, {}));
    bool bCleared = false;
    scripted.onRead = [&] {
        // std::exchange returns the old value, so only the first read clears the queue.
        if (std::exchange(bCleared, true))
            return;
        // Taken under g_sendLock, as the GUI thread would do.
        CCriticalSectionGuard guard(g_sendLock);
        command.ClearQueue();
        command.Enqueue(BuildSystemReadFrame(SYS_VERSION, 0));
    };

    EXPECT_EQ(worker.UsbDataCycle(), 1) << "the cycle is over";
    ASSERT_EQ(command.GetCount(), 1);
    EXPECT_EQ(command.GetHead()->GetData()[FRAME_POS_CHANNEL], SYS_VERSION);
    EXPECT_EQ(command.GetHead()->GetSendPos(), 0) << "still to be written";
    // Only the cleared status read was ever written; the new head never was.
    EXPECT_EQ(scripted.written.size(), 1u);
}

} // namespace
