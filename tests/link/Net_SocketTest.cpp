// The subnet rule, the reachability steps and the poll thread.

#include "link/LinkIoFixture.h"
#include "link/ClientSocket.h"
#include "link/Ping_Net_Thread.h"

namespace {

// The shared link fixture supplies the fake adapters, the ping answers and count, and the
// posted-message record that these tests set and read.
class Net_SocketTest : public LinkIoTest {};

TEST_F(Net_SocketTest, AdapterInTheUnitsSubnet)
{
    struct Row {
        const char* device;
        std::vector<NetAdapter> adapters;
        int bFound;
    };
    const Row rows[] = {
        {"127.0.0.1", {{"127.0.0.1", "255.0.0.0"}}, 1},
        {"127.20.30.254", {{"127.20.30.7", "255.255.255.0"}}, 1},
        {"127.20.30.254", {{"127.20.31.7", "255.255.255.0"}}, 0},        // third octet differs
        {"127.20.30.254", {{"127.20.31.7", "0.0.0.0"}}, 0},              // nothing compared
        {"127.20.30.254", {{"127.20.30.7", "255.255.128.0"}}, 1},        // only 255 octets count
        {"127.20.30.254", {{"127.168.1.2", "255.255.255.0"}, {"127.20.30.9", "255.255.255.0"}}, 1},
        {"127.20.30.254", {}, 0},
    };
    for (const Row& r : rows) {
        // Only the rule is asked: nothing connects or pings here.
        SetDeviceEndpoint(r.device, 8899);
        adapters = r.adapters;
        EXPECT_EQ(net.HasAdapterInDeviceSubnet(), r.bFound) << r.device << " with " << r.adapters.size() << " adapters";
    }
    EXPECT_EQ(pings, 0);
}

TEST_F(Net_SocketTest, PollReportsTheUnitOnceWhenItStartsAnswering)
{
    pingAnswers = false;
    EXPECT_EQ(net.PollStep(nullptr), 0);
    EXPECT_EQ(pings, 1);
    pingAnswers = true;
    // The first answer turns the step's result to 1 and posts the report. The next step finds the
    // flag already set, so it neither pings nor posts again.
    EXPECT_EQ(net.PollStep(nullptr), 1);
    EXPECT_EQ(net.PollStep(nullptr), 1);
    EXPECT_EQ(pings, 2) << "a reachable unit is not pinged again";
    EXPECT_EQ(Messages(), (std::vector<LinkMessage>{{UM_NET_REACHABLE, 0, 0}}));

    // With no adapters the subnet rule fails before any ping, and the step drops the reachable
    // flag back to 0.
    adapters.clear();
    EXPECT_EQ(net.PollStep(nullptr), 0);
    EXPECT_EQ(net.m_bReachable, 0);
    EXPECT_EQ(pings, 2) << "no adapter in the subnet: nothing is pinged";
}

// The view connects as soon as it reads UM_NET_REACHABLE, and the connect
// needs the reachable flag: it must be set when the message leaves.
TEST_F(Net_SocketTest, UnitIsReachableOnceItsReportIsPosted)
{
    std::vector<int> reachableAtPost;
    // The wakeup runs as the message is posted, so it records the flag at that moment. It is
    // removed before the checks because the lambda refers to this test's locals.
    SetPostedMessageWakeup([&] { reachableAtPost.push_back(net.m_bReachable); });
    const int nReachable = net.PollStep(nullptr);
    SetPostedMessageWakeup(nullptr);
    EXPECT_EQ(nReachable, 1);
    EXPECT_EQ(reachableAtPost, (std::vector<int>{1}));
    EXPECT_EQ(Messages(), (std::vector<LinkMessage>{{UM_NET_REACHABLE, 0, 0}}));
}

// A set g_bUpdateFinished makes the first reachable step sleep once with argument 7 and clear the
// mark, so only one step pays that wait.
TEST_F(Net_SocketTest, FirstAnswerAfterAnUpdateWaitsBeforeItIsReported)
{
    g_bUpdateFinished = 1;
    EXPECT_EQ(net.PollStep(nullptr), 1);
    EXPECT_EQ(SleepsOf(7), 1);
    EXPECT_EQ(g_bUpdateFinished, 0);
}

TEST_F(Net_SocketTest, StoppedTimerEndsTheStepWithoutChangingTheFlag)
{
    // The step takes an atomic holding 0 as the timer being stopped. It returns 0 at once and
    // leaves m_bReachable at 1 even with no adapter left; an unstopped step would clear the flag.
    const std::atomic<BYTE> stopped{0};
    net.m_bReachable = 1;
    adapters.clear();
    EXPECT_EQ(net.PollStep(&stopped), 0);
    EXPECT_EQ(net.m_bReachable, 1);
}

// The wait dispatches posted messages on each try until the first report arrives. StopPing(1)
// turns the timer off and leaves the thread idle but alive. StopPing(0) at the end also ends the
// thread.
TEST_F(Net_SocketTest, PollThreadTicksUntilStoppedAndConnectNeedsAFreshAnswer)
{
    net.StartPing();
    EXPECT_TRUE(WaitFor([&] {
        DispatchPostedMessages();
        return !posted.empty();
    }));
    net.StopPing(1);
    EXPECT_FALSE(net.IsPingTimerOn());
    EXPECT_EQ(net.m_pPingThread->m_bBusy, 0);
    EXPECT_EQ(posted, (std::vector<LinkMessage>{{UM_NET_REACHABLE, 0, 0}}));

    // Connect pings first: with the unit silent it returns 0 even though the poll had reported it
    // reachable. With answers back on, it connects to the loopback server.
    pingAnswers = false;
    EXPECT_EQ(net.Connect(), 0);
    pingAnswers = true;
    EXPECT_EQ(net.Connect(), 1);
    EXPECT_TRUE(WaitFor([&] { return server.Connections() == 1; }));

    net.StopPing(0);
    EXPECT_FALSE(net.m_pPingThread->IsRunning());
}

TEST_F(Net_SocketTest, StoppingThePollCutsTheStepsPauseShort)
{
    LinkTimings().sleep = nullptr;  // real pauses here
    // With real sleeps and a one-minute step pause, StopPing(1) returns within 30 seconds only if
    // it interrupts the pause instead of waiting it out.
    LinkTimings().pingStepPauseMs = 60000;
    net.StartPing();
    ASSERT_TRUE(WaitFor([&] {
        DispatchPostedMessages();
        return !posted.empty();
    }));
    const auto start = std::chrono::steady_clock::now();
    net.StopPing(1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "the GUI thread does not wait a minute";
}

TEST_F(Net_SocketTest, ReceiveReportsTheCountOrTheErrorCode)
{
    OpenTcpUnit();
    // nLen starts at 99, so reading -1 afterwards shows that Receive wrote it. The open unit gets
    // nothing to answer, so the read times out.
    int nLen = 99;
    EXPECT_EQ(net.Receive(&nLen), WSAETIMEDOUT);
    EXPECT_EQ(nLen, -1);
    net.Close();
    EXPECT_EQ(net.Receive(&nLen), 0) << "not connected: no code of the four";
    EXPECT_EQ(net.Send(reinterpret_cast<const BYTE*>("x"), 1), 0);
}

} // namespace

namespace {

// The socket reads nothing until SetCommand gives it the command queue. The status read sent
// through it is answered by the fixture's server, and polling OnReceive feeds the reply to the
// parser. The parser then drops the head and posts UM_STATUS_RECEIVED with 15 as its last field.
TEST_F(Net_SocketTest, SecondSocketFeedsTheParserWhenACommandIsAttached)
{
    CClientSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
    EXPECT_EQ(client.OnReceive(), -1) << "no command attached: nothing is read";
    client.SetCommand(&command);
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    const CSendData* pHead = command.GetHead();
    // Send returns the count of bytes written, here the whole frame.
    ASSERT_EQ(client.Send(pHead->GetData(), pHead->GetSize()), pHead->GetSize());
    ASSERT_TRUE(WaitFor([&] {
        client.OnReceive();
        return command.GetCount() == 0;
    }));
    EXPECT_EQ(Messages(), (std::vector<LinkMessage>{{UM_STATUS_RECEIVED, 0, 15}}));
    client.Close();
    EXPECT_FALSE(client.IsOpen());
}

} // namespace
