// The worker's USB and TCP cycles over the byte transport seam, with a
// scripted transport in place of the device: what is written, with which
// time-outs, and how replies in pieces, silence and a lost link end a cycle.

#include "link/KTVCommandFixture.h"
#include "link/LinkIoFixture.h"
#include "link/ScriptedTransport.h"

namespace {

using Read = TransportScript::Read;

// Tests call CIoWorker's USB and TCP data cycles directly, over links built on CScriptedTransport.
// Its TransportScript records writes, time-outs, purges and opens, and plays back scripted reads.
// Each case resets the script, queues one status-read frame, runs one cycle and compares the
// result, the queue left, the messages posted and the transport's record. The constants are a
// whole status reply with 15 data bytes and the two messages a cycle may post.
const std::vector<BYTE> kStatusReply = ReplyFrame(REPLY_DATA, 0, FRAME_TYPE_SYSTEM, SYS_STATUS, 0, Pattern(15, 1));
const LinkMessage kLinkFailed{UM_LINK_FAILED, 0, 0};
const LinkMessage kStatusReceived{UM_STATUS_RECEIVED, 0, 15};

std::vector<BYTE> Slice(const std::vector<BYTE>& bytes, std::size_t from, std::size_t to)
{
    // to is clamped to the size, so Slice(reply, 22, 99) takes the whole tail. from must not
    // exceed the size.
    return {bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(std::min(to, bytes.size()))};
}

// The fixture's command and view, with a USB and a TCP link whose transports
// are scripted; the worker over them is never started, its cycles are called.
class ByteTransportSeamTest : public LinkIoTest {
protected:
    void SetUp() override
    {
        // The adapters lambda reads the fixture's adapters when it is called, so each TCP case can
        // change them. Ping always succeeds, and the 30 and 40 ms time-outs are checked later.
        LinkIoTest::SetUp();
        SetDeviceEndpoint("127.0.0.1", 4321);
        wiredNet.m_listAdapters = [this] { return adapters; };
        wiredNet.m_ping = [](const std::string&, int) { return PingResult{true, "ttl=64"}; };
        wiredNet.m_nSendTimeout = 30;
        wiredNet.m_nRecvTimeout = 40;
        wiredNet.m_bReachable = 1;
        ASSERT_TRUE(wiredNet.Connect());
        // Cleared after Connect so a case's opens list holds only reopens.
        netWire.opens.clear();
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
        const CSendData* pHead = command.GetHead();
        // A copy of the queued frame's bytes, for comparison with what the cycles write.
        frame.assign(pHead->GetData(), pHead->GetData() + pHead->GetSize());
    }

    // The scripts are declared before the links so they exist when the transports are built over
    // them, and a case can edit them between cycles.
    TransportScript usbWire;
    TransportScript netWire;
    CUsbLink wiredUsb{std::make_unique<CScriptedTransport>(usbWire)};
    CNet_Socket wiredNet{std::make_unique<CScriptedTransport>(netWire)};
    CIoWorker wiredWorker{command, wiredUsb, wiredNet};
    std::vector<BYTE> frame;
};

TEST_F(ByteTransportSeamTest, UsbCycleWritesTheFrameOnceAndReadsTheReplyInAnyPieces)
{
    struct Case {
        const char* name;
        std::vector<Read> reads;
        bool bWriteFails;
        int nResult;
        int nQueueAfter;
        std::vector<LinkMessage> messages;
        int nPurges;
    };
    // A whole or pieced reply ends with 1 and an empty queue. Silence or half a reply fails the
    // link, purges once and keeps the frame queued. A lost link fails without a purge. A failed
    // write returns 0.
    const Case cases[] = {
        {"whole", {Read{kStatusReply}}, false, 1, 0, {kStatusReceived}, 0},
        {"pieces", {Read{Slice(kStatusReply, 0, 5)}, Read{Slice(kStatusReply, 5, 22)}, Read{Slice(kStatusReply, 22, 99)}},
         false, 1, 0, {kStatusReceived}, 0},
        {"silence", {TransportScript::TimeOut()}, false, 1, 1, {kLinkFailed}, 1},
        {"half then silence", {Read{Slice(kStatusReply, 0, 12)}}, false, 1, 1, {kLinkFailed}, 1},
        {"gone", {TransportScript::Gone()}, false, 1, 1, {kLinkFailed}, 0},
        {"write fails", {Read{kStatusReply}}, true, 0, 1, {kLinkFailed}, 0},
    };
    g_nConnectionKind = CONNECTION_USB;
    g_bUsbOpen = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        usbWire = {};
        usbWire.reads.assign(c.reads.begin(), c.reads.end());
        usbWire.bWriteFails = c.bWriteFails;
        command.ClearQueue();
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));

        EXPECT_EQ(wiredWorker.UsbDataCycle(), c.nResult);
        EXPECT_EQ(usbWire.writes, std::vector<std::vector<BYTE>>{frame}) << "the frame whole, in one write";
        EXPECT_EQ(usbWire.writeTimeouts, std::vector<int>{static_cast<int>(LinkTimings().usbWriteWaitMs)});
        // Every read waits usbReportWaitMs.
        for (int nTimeout : usbWire.readTimeouts)
            EXPECT_EQ(nTimeout, static_cast<int>(LinkTimings().usbReportWaitMs));
        EXPECT_EQ(command.GetCount(), c.nQueueAfter);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(usbWire.purges, c.nPurges);
    }
}

TEST_F(ByteTransportSeamTest, UsbHeadWrittenWholeIsOnlyWaitedForUntilRewound)
{
    g_nConnectionKind = CONNECTION_USB;
    g_bUsbOpen = 1;
    // The first cycle times out with the head written but unanswered. The second cycle only reads
    // and still takes the reply.
    usbWire.reads = {TransportScript::TimeOut()};
    EXPECT_EQ(wiredWorker.UsbDataCycle(), 1);
    // Drains the failure message from the first cycle.
    Messages();
    usbWire.reads = {Read{kStatusReply}};
    EXPECT_EQ(wiredWorker.UsbDataCycle(), 1);
    EXPECT_EQ(usbWire.writes.size(), 1u) << "the second cycle only read";
    EXPECT_EQ(Messages(), std::vector<LinkMessage>{kStatusReceived});

    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    // A NAK followed by a reply in the same cycle leaves the queue empty after one more write.
    usbWire.reads = {Read{ReplyFrame(REPLY_NAK, 0, FRAME_TYPE_SYSTEM, SYS_STATUS, 0, {})}, Read{kStatusReply}};
    EXPECT_EQ(wiredWorker.UsbDataCycle(), 1);
    ASSERT_EQ(command.GetCount(), 0);
    EXPECT_EQ(usbWire.writes.size(), 2u);
}

TEST_F(ByteTransportSeamTest, TcpCycleSendsTheFrameAndEndsAMissedReplyAsTheSubnetSays)
{
    struct Case {
        const char* name;
        std::vector<Read> reads;
        bool bAdapterInSubnet;
        int nResult;
        int nQueueAfter;
        std::vector<LinkMessage> messages;
        std::vector<std::string> reopened;
        int bTcpUpAfter;
    };
    // With an adapter in the unit's subnet, silence returns 0, posts nothing, reopens the endpoint
    // and keeps TCP up. With no adapter, silence fails the link and clears g_bTcpUp. A close by
    // the unit ends the same way.
    const Case cases[] = {
        {"pieces", {Read{Slice(kStatusReply, 0, 3)}, Read{Slice(kStatusReply, 3, 99)}}, true, 1, 0, {kStatusReceived}, {}, 1},
        {"silence, unit's subnet", {TransportScript::TimeOut()}, true, 0, 1, {}, {"127.0.0.1:4321"}, 1},
        {"silence, no adapter", {TransportScript::TimeOut()}, false, 1, 1, {kLinkFailed}, {}, 0},
        {"closed by the unit", {TransportScript::Gone(0)}, false, 1, 1, {kLinkFailed}, {}, 0},
    };
    g_nConnectionKind = CONNECTION_TCP;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        netWire = {};
        netWire.reads.assign(c.reads.begin(), c.reads.end());
        adapters = c.bAdapterInSubnet ? std::vector<NetAdapter>{{"127.0.0.1", "255.0.0.0"}} : std::vector<NetAdapter>{};
        g_bTcpUp = 1;
        command.ClearQueue();
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));

        EXPECT_EQ(wiredWorker.NetDataCycle(), c.nResult);
        EXPECT_EQ(netWire.writes, std::vector<std::vector<BYTE>>{frame});
        EXPECT_EQ(netWire.writeTimeouts, std::vector<int>{30});
        for (int nTimeout : netWire.readTimeouts)
            EXPECT_EQ(nTimeout, 40);
        EXPECT_EQ(command.GetCount(), c.nQueueAfter);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(netWire.opens, c.reopened);
        EXPECT_EQ(g_bTcpUp, c.bTcpUpAfter);
    }
}

} // namespace
