// The worker's TCP cycles against the simulated unit's WIFI server and a
// server that trickles bytes, and the worker thread itself.

#include "link/LinkIoFixture.h"

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>

using unitsim::ParseFaultSpec;

namespace {

// The link-failed message with both parameters zero, as the silent-unit and no-adapter cycles post
// it; the trickle case without an adapter expects lParam 2, so it spells its message out.
const LinkMessage kLinkFailed{UM_LINK_FAILED, 0, 0};

// Accepts connections on a loopback port and sends one byte every few ms
// to each, never a whole reply.
class CTrickleServer {
public:
    CTrickleServer()
    {
        // The port stays zero from the value-initialised address, so bind lets the kernel pick a
        // free loopback port; getsockname reads it back into port before the thread starts.
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    // The stop flag is set before shutdown, so that once the blocked accept fails, or a send loop
    // next checks it, Run leaves instead of serving again; join waits for that.
    ~CTrickleServer()
    {
        m_bStop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    int port = 0;
    // Written by the server thread and polled by the test through WaitFor, hence atomic.
    std::atomic<int> accepted{0};

private:
    // Serves one connection at a time: one 0x11 byte every 3 ms until send fails or stop is set,
    // then the next accept. MSG_NOSIGNAL makes a send to a closed peer return an error rather than
    // raise SIGPIPE, which ends the loop when the worker hangs up.
    void Run()
    {
        while (!m_bStop) {
            int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                return;
            ++accepted;
            const BYTE junk = 0x11;
            while (!m_bStop && ::send(fd, &junk, 1, MSG_NOSIGNAL) == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            ::close(fd);
        }
    }
    int m_listen = -1;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

class IoWorkerTcpTest : public LinkIoTest {};

// Expected sequence: cycles one and two each write the frame, miss the reply and reconnect after a
// 2000 ms pause; cycle three writes nothing and posts the failure. That gives 2 frames, 3
// connections and 2 pauses.
TEST_F(IoWorkerTcpTest, SilentUnitIsWrittenTwiceWithReconnectsAndGivenUpOnTheThirdCycle)
{
    sim.AddFault(*ParseFaultSpec("no-reply"));
    OpenTcpUnit();
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));

    EXPECT_EQ(worker.NetDataCycle(), 0);
    EXPECT_EQ(worker.NetDataCycle(), 0);
    EXPECT_EQ(Messages(), std::vector<LinkMessage>{});
    EXPECT_EQ(g_bTcpUp, 1);
    EXPECT_EQ(worker.NetDataCycle(), 0);
    EXPECT_EQ(Messages(), std::vector<LinkMessage>{kLinkFailed});
    EXPECT_EQ(g_bTcpUp, 0);

    EXPECT_EQ(sim.FramesReceived(), 2);
    EXPECT_TRUE(WaitFor([&] { return server.Connections() == 3; })) << "two reconnects";
    EXPECT_EQ(SleepsOf(2000), 2);
    EXPECT_EQ(command.GetCount(), 1) << "the frame stays for the view to clear";
}

TEST_F(IoWorkerTcpTest, MissedReplyWithoutAnAdapterInTheSubnetEndsTheLink)
{
    sim.AddFault(*ParseFaultSpec("no-reply"));
    OpenTcpUnit();
    // With no adapter in the unit's subnet, the missed reply fails the link on the first cycle,
    // which returns 1 without reconnecting.
    adapters = {{"127.99.7.3", "255.255.255.0"}}; // not the unit's subnet
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    EXPECT_EQ(worker.NetDataCycle(), 1);
    EXPECT_EQ(Messages(), std::vector<LinkMessage>{kLinkFailed});
    EXPECT_EQ(g_bTcpUp, 0);
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(IoWorkerTcpTest, TrickleThatNeverCompletesEndsTheCycleAtTheReplyLimit)
{
    struct Case {
        const char* name;
        bool bAdapter;
        int bConnected;
        std::vector<LinkMessage> messages;
        int nConnections;
    };
    // In all three cases the frame stays queued. Only the case with an adapter and the link flag
    // set reconnects, giving two accepts; without an adapter the failure carries lParam 2.
    const Case cases[] = {
        {"adapter in subnet: reconnect", true, 1, {}, 2},
        {"no adapter: link failed", false, 1, {{UM_LINK_FAILED, 0, 2}}, 1},
        {"link flag clear: cycle given up", true, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh trickle server per case; net.Close at the end of the loop drops the worker's
        // side before the destructor stops the server.
        CTrickleServer trickle;
        SetDeviceEndpoint("127.0.0.1", trickle.port);
        adapters = {{"127.0.0.1", "255.0.0.0"}};
        OpenTcpUnit();
        worker.m_bConnected = c.bConnected;
        // The adapters are cleared only after OpenTcpUnit, so opening still goes through and only
        // the cycle sees none.
        if (!c.bAdapter)
            adapters.clear();
        command.ClearQueue();
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));

        EXPECT_EQ(worker.NetDataCycle(), 0);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_TRUE(WaitFor([&] { return trickle.accepted == c.nConnections; }));
        EXPECT_EQ(command.GetCount(), 1);
        net.Close();
    }
}

TEST_F(IoWorkerTcpTest, UnitFaultsEndAsTheLinkRulesSay)
{
    struct Case {
        const char* fault;
        int nResult;
        int nQueueAfter;
        std::vector<LinkMessage> messages;
        int nConnections;  // accepted by the unit in this case
    };
    // Late and split replies still arrive whole and dequeue the frame with status 15. A bad check,
    // a cut reply or a dropped link counts as a missed reply: the frame stays and one reconnect
    // follows. An empty data reply returns 1 and asks for firmware but leaves the frame queued.
    const Case cases[] = {
        {"late=30", 1, 0, {{UM_STATUS_RECEIVED, 0, 15}}, 1},
        {"split=3", 1, 0, {{UM_STATUS_RECEIVED, 0, 15}}, 1},
        {"bad-check", 0, 1, {}, 2},
        {"cut=10", 0, 1, {}, 2},
        {"drop", 0, 1, {}, 2},
        {"empty-data", 1, 1, {{UM_FIRMWARE_REQUIRED, 0, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        sim.ClearFaults();
        sim.AddFault(*ParseFaultSpec(c.fault));
        // Cleared so each case starts without the firmware-required flag from the case before it.
        g_bFirmwareRequired = 0;
        // The server counts connections across cases, so each case compares against its own
        // starting count.
        const int nBefore = server.Connections();
        OpenTcpUnit();
        command.ClearQueue();
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));

        EXPECT_EQ(worker.NetDataCycle(), c.nResult);
        EXPECT_EQ(command.GetCount(), c.nQueueAfter);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_TRUE(WaitFor([&] { return server.Connections() - nBefore == c.nConnections; }));
        net.Close();
    }
}

TEST_F(IoWorkerTcpTest, PeerThatClosesCountsAsAMissedReplyAndTheFrameGoesOutAgain)
{
    sim.AddFault(*ParseFaultSpec("drop@1"));
    OpenTcpUnit();
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));

    // The closed peer costs one reconnect pause only; the next cycle writes the frame again, gets
    // status 15 and dequeues it.
    EXPECT_EQ(worker.NetDataCycle(), 0);
    EXPECT_EQ(SleepsOf(2000), 1) << "reconnected once, no spinning on the closed socket";
    EXPECT_EQ(worker.NetDataCycle(), 1);
    EXPECT_EQ(command.GetCount(), 0);
    EXPECT_EQ(Messages(), (std::vector<LinkMessage>{{UM_STATUS_RECEIVED, 0, 15}}));
}

TEST_F(IoWorkerTcpTest, FailedSendReconnectsAndTheFrameIsRetriedNextCycle)
{
    OpenTcpUnit();
    // Closing the socket first makes the cycle's send fail, which reconnects and keeps the frame
    // for the next cycle.
    net.Close();
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    EXPECT_EQ(worker.NetDataCycle(), 0);
    EXPECT_EQ(SleepsOf(2000), 1);
    EXPECT_EQ(worker.NetDataCycle(), 1);
    EXPECT_EQ(command.GetCount(), 0);
}

TEST_F(IoWorkerTcpTest, StartedWorkerPollsTheUnitContinuously)
{
    OpenTcpUnit();
    worker.StartIoThread(1);
    EXPECT_TRUE(WaitFor([&] { return sim.FramesReceived() >= 5; }));
    worker.StopIoThread(1);
    std::vector<LinkMessage> messages = Messages();
    ASSERT_GE(messages.size(), 5u);
    for (const LinkMessage& m : messages)
        EXPECT_EQ(m, (LinkMessage{UM_STATUS_RECEIVED, 0, 15}));
}

TEST_F(IoWorkerTcpTest, LoadDefaultsWaitLeavesTheSendLockFree)
{
    OpenTcpUnit();
    CSendData* pFrame = BuildSystemWriteFrame(SYS_LOAD_DEFAULTS, 0);
    pFrame->SetLongWait(1);
    command.Enqueue(pFrame);
    // Set so the test can see the worker clear it once the defaults wait ends.
    g_bTransferBusy = 1;
    worker.StartIoThread(1);
    ASSERT_TRUE(WaitFor([&] { return sim.FramesReceived() == 1; }));

    // A producer gets the lock while the worker waits for the module.
    bool bLocked = false;
    // Up to 50 tries, 1 ms apart. A producer must take the lock while the worker is still waiting,
    // shown by no message having been posted yet.
    for (int i = 0; i < 50 && !bLocked; ++i) {
        bLocked = g_sendLock.try_lock();
        if (!bLocked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(bLocked);
    EXPECT_EQ(PendingPostedMessageCount(), 0) << "still waiting";
    g_sendLock.unlock();

    EXPECT_TRUE(WaitFor([&] {
        DispatchPostedMessages();
        return std::find(posted.begin(), posted.end(), LinkMessage{UM_DEFAULTS_LOADED, 0, 0}) != posted.end();
    }));
    EXPECT_EQ(g_bTransferBusy, 0);
    // The module restarts with its factory settings: until the view ends the
    // link, the worker's further wakes must not write the command again.
    const int nPauses = SleepsOf(LinkTimings().cyclePauseMs);
    // Three further cycle pauses with the frame count still 1 show that the worker wakes without
    // writing the command again.
    ASSERT_TRUE(WaitFor([&] { return SleepsOf(LinkTimings().cyclePauseMs) >= nPauses + 3; }));
    EXPECT_EQ(sim.FramesReceived(), 1);
    worker.StopIoThread(1);
}

TEST_F(IoWorkerTcpTest, StopCutsTheLoadDefaultsWaitShort)
{
    // A 60 s wait: stop must return well inside 30 s and post nothing.
    LinkTimings().defaultsWaitMs = 60000;
    OpenTcpUnit();
    CSendData* pFrame = BuildSystemWriteFrame(SYS_LOAD_DEFAULTS, 0);
    pFrame->SetLongWait(1);
    command.Enqueue(pFrame);
    worker.StartIoThread(1);
    ASSERT_TRUE(WaitFor([&] { return sim.FramesReceived() == 1; }));
    const auto start = std::chrono::steady_clock::now();
    worker.StopIoThread(1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(Messages(), std::vector<LinkMessage>{});
}

// The queue is cleared on another thread while the unit holds its answer to
// the frame in flight: the answer must not take the new head, which was
// never written.
TEST_F(IoWorkerTcpTest, AnswerToAFrameClearedInFlightLeavesTheNewHeadQueued)
{
    // A 60 s receive timeout means only the released reply, not a timeout, ends the cycle's read.
    net.m_nRecvTimeout = 60000;
    OpenTcpUnit();
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    sim.HoldReplies();
    int nResult = -1;
    std::thread cycle([&] { nResult = worker.NetDataCycle(); });
    ASSERT_TRUE(sim.WaitForHeldReply(10000));
    {
        // The queue is swapped under g_sendLock, as a producer thread would do it, while the unit
        // holds its answer to the first frame.
        CCriticalSectionGuard guard(g_sendLock);
        command.ClearQueue();
        command.Enqueue(BuildSystemReadFrame(SYS_VERSION, 0));
    }
    sim.ReleaseReplies();
    cycle.join();

    // The cycle returns 1 and the new SYS_VERSION head stays at retry 0 and unwritten, so the unit
    // has received only the first frame.
    EXPECT_EQ(nResult, 1) << "the cycle is over";
    ASSERT_EQ(command.GetCount(), 1);
    EXPECT_EQ(command.GetHead()->GetData()[FRAME_POS_CHANNEL], SYS_VERSION);
    EXPECT_EQ(command.GetHead()->GetRetry(), 0) << "still to be written";
    EXPECT_EQ(sim.FramesReceived(), 1);
}

} // namespace
