/*
 * Tests for how CKTVCommand assembles replies. Replies are fed as one chunk, split at every byte,
 * behind noise, or damaged, through the TCP buffer, HID reports and single serial bytes. A good
 * reply stores its payload in g_masterSetup and removes the queued head. A rejected frame leaves
 * the head queued, and the next good reply is still handled. Each case calls InitAllData first, so
 * stored bytes from an earlier case cannot make a later one pass.
 */
#include "link/KTVCommandFixture.h"

namespace {

// The good reply used throughout. Once it is assembled, g_masterSetup must begin with
// MASTER_BYTES. The bad frames below each differ from it in one byte.
const std::string MASTER_REPLY = "6A 6A 6A EE 53 01 00 09 05 00 00 00 08 00 20 00 01 10 00 02 00 05 60 AA";
const std::vector<BYTE> MASTER_BYTES = Hex("20 00 01 10 00 02 00 05");

// Copies the first eight stored bytes, the length of MASTER_BYTES, so the two compare as vectors.
std::vector<BYTE> MasterSetup()
{
    return {g_masterSetup, g_masterSetup + 8};
}

} // namespace

TEST_F(KTVCommandTest, SynchronisesAcrossChunksOnExactlyThreeSyncBytes)
{
    struct Case {
        const char* what;
        std::vector<std::string> chunks;
        int result; // of the last chunk
        bool bStored;
    };
    // In the split case, "6A 6A" plus MASTER_REPLY.substr(6), which starts at its third 6A, still
    // gives exactly three sync bytes. "00 11 6A" followed by the reply gives four in a row, which
    // is rejected. The header pieces are 14, 27 and the remaining characters: five bytes, nine
    // bytes, then the rest.
    const Case cases[] = {
        {"whole", {MASTER_REPLY}, 1, true},
        {"6A 6A | 6A EE and the rest", {"6A 6A", MASTER_REPLY.substr(6)}, 1, true},
        {"noise first", {"00 11 6A 22 EE 6A 6A 00", MASTER_REPLY}, 1, true},
        {"noise ending in sync bytes makes too many", {"00 11 6A", MASTER_REPLY}, 0, false},
        {"four sync bytes", {"6A " + MASTER_REPLY}, 0, false},
        {"EE after two", {"6A 6A EE 53 01"}, 0, false},
        {"header in pieces", {MASTER_REPLY.substr(0, 14), MASTER_REPLY.substr(14, 27), MASTER_REPLY.substr(41)}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitAllData();
        // Clearing the queue also drops any partial reply, so each case starts its search fresh.
        cmd.ClearQueue();
        int result = -1;
        for (const std::string& chunk : c.chunks)
            result = FeedAll(Hex(chunk));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(MasterSetup() == MASTER_BYTES, c.bStored);
    }
}

TEST_F(KTVCommandTest, EveryInputAndEverySplitPointAssemblesTheReply)
{
    const auto reply = Hex(MASTER_REPLY);
    // Every cut from 1 to size - 1. The first part alone must never complete the frame (0), and
    // the second always must (1).
    for (std::size_t cut = 1; cut < reply.size(); ++cut) {
        InitAllData();
        std::vector<BYTE> first(reply.begin(), reply.begin() + cut), second(reply.begin() + cut, reply.end());
        EXPECT_EQ(FeedAll(first), 0) << cut;
        EXPECT_EQ(FeedAll(second), 1) << cut;
        EXPECT_EQ(MasterSetup(), MASTER_BYTES) << cut;
    }
    for (Via via : {Via::Hid, Via::Serial}) {
        InitAllData();
        auto results = Feed(reply, via);
        EXPECT_EQ(results.back(), 1);
        // Exactly one call reports completion, the one that took the last byte. For HID that is
        // the zero-filled final report.
        EXPECT_EQ(std::count(results.begin(), results.end(), 1), 1);
        EXPECT_EQ(MasterSetup(), MASTER_BYTES);
    }
    EXPECT_EQ(g_serialFlags[1], 1) << "a frame was assembled";
    EXPECT_EQ(g_serialFlags[10], 1) << "sync bytes arrived";
}

TEST_F(KTVCommandTest, BadCheckOrEndIsDroppedAndTheNextReplyIsHandled)
{
    const char* bad[] = {
        "6A 6A 6A EE 53 01 00 09 05 00 00 00 08 00 20 00 01 10 00 02 00 05 61 AA", // check
        "6A 6A 6A EE 53 01 00 09 05 00 00 00 08 00 20 00 01 10 00 02 00 05 60 AB", // end byte
        "6A 6A 6A EE 53 01 00 09 05 00 00 00 08 00 20 00 01 10 00 02 00 04 60 AA", // payload
    };
    for (const char* frame : bad) {
        SCOPED_TRACE(frame);
        InitAllData();
        ClearSerialFlags();
        // A head is queued so the test can check that a rejected reply does not remove it.
        QueueFrame();
        EXPECT_EQ(FeedAll(Hex(frame)), 0);
        EXPECT_NE(MasterSetup(), MASTER_BYTES);
        EXPECT_EQ(cmd.GetCount(), 1) << "the head waits for a good reply";
        EXPECT_EQ(g_serialFlags[5], 1) << "rejected";
        // After a rejection the assembler is searching again, so the good reply that follows is
        // found from its own sync bytes.
        EXPECT_FALSE(cmd.IsSynced());
        EXPECT_EQ(FeedAll(Hex(MASTER_REPLY)), 1);
        EXPECT_EQ(MasterSetup(), MASTER_BYTES);
        EXPECT_EQ(cmd.GetCount(), 0);
    }
}

// A length field past the 400-byte receive frame would have been stored
// past the buffer; it is dropped and the next frame start is found.
TEST_F(KTVCommandTest, OversizedLengthIsDroppedWithoutOverrun)
{
    struct Case {
        const char* what;
        std::vector<BYTE> before;
    };
    // Noise of 900 bytes with a single 0x6A at i = 7, 258, 509 and 760, never three in a row, so
    // it cannot start a frame by itself.
    std::vector<BYTE> tail(900);
    for (std::size_t i = 0; i < tail.size(); ++i)
        tail[i] = static_cast<BYTE>(i % 251 == 7 ? 0x6A : i);
    const Case cases[] = {
        {"FFFF", Join({Hex("6A 6A 6A EE 53 01 00 09 05 00 00 00 FF FF"), tail})},
        {"388, one past the frame", Join({Hex("6A 6A 6A EE 53 01 00 09 05 00 00 00 84 01"), tail})},
        {"length then sync of the real reply inside", Hex("6A 6A 6A EE 53 01 00 09 05 00 00 00 00 70")},
    };
    for (const Case& c : cases) {
        for (Via via : {Via::Tcp, Via::Hid, Via::Serial}) {
            SCOPED_TRACE(c.what);
            InitAllData();
            cmd.ClearQueue();
            QueueFrame();
            Feed(c.before, via);
            // Whatever the noise left, the assembler is searching again once a
            // complete frame start comes.
            Feed(Hex("00 00 00 00"), via);
            auto results = Feed(Hex(MASTER_REPLY), via);
            EXPECT_EQ(results.back(), 1);
            EXPECT_EQ(MasterSetup(), MASTER_BYTES);
        }
    }
}

TEST_F(KTVCommandTest, LargestStorableReplyFitsTheFrameExactly)
{
    // 387 payload bytes: 400 bytes from the 0xEE on. An unknown system item is
    // accepted and stores nothing.
    QueueFrame();
    // ReplyFrame adds 16 bytes. With 387 payload bytes that is 403, and after the three sync bytes
    // 400 remain, the full frame. At 388 there are 401, so the reply is rejected and the head
    // stays.
    EXPECT_EQ(FeedAll(ReplyFrame(0x53, 0, 9, 200, 0, Pattern(387, 1))), 1);
    EXPECT_EQ(cmd.GetCount(), 0);
    QueueFrame();
    EXPECT_EQ(FeedAll(ReplyFrame(0x53, 0, 9, 200, 0, Pattern(388, 1))), 0);
    EXPECT_EQ(cmd.GetCount(), 1);
}

TEST_F(KTVCommandTest, ByteInputsClampWhatTheTransportHandsOver)
{
    EXPECT_EQ(cmd.OnHidReport(0), 1) << "nothing read";
    EXPECT_EQ(cmd.OnNetData(-1), 0) << "a failed receive passes no bytes";
    // More than the receive buffer holds: only the buffer is read.
    std::memset(g_netRecvBuf, 0x6A, sizeof g_netRecvBuf);
    EXPECT_EQ(cmd.OnNetData(100000), 0);
    cmd.ResetReceive();
    EXPECT_EQ(FeedAll(Hex(MASTER_REPLY)), 1);
}

TEST_F(KTVCommandTest, BytesAfterACompleteFrameInTheSameChunkAreDropped)
{
    QueueFrame();
    QueueFrame();
    // The first frame in the chunk completes and takes one of the two heads. The reply after it in
    // the same chunk is discarded rather than kept for a later call.
    const auto two = Join({Hex("6A 6A 6A EE 51 01 00 09 03 00 00 00 00 00 5A AA"), Hex(MASTER_REPLY)});
    EXPECT_EQ(FeedAll(two), 1);
    EXPECT_EQ(cmd.GetCount(), 1);
    EXPECT_NE(MasterSetup(), MASTER_BYTES);
    EXPECT_EQ(cmd.GetRxCount(), 0);
}

TEST_F(KTVCommandTest, ClearQueueDeletesFramesAndForgetsAPartialReply)
{
    QueueFrame();
    QueueFrame();
    const auto reply = Hex(MASTER_REPLY);
    // Ten bytes get past the sync bytes and into the header. ClearQueue must forget them, so the
    // remaining bytes alone complete nothing.
    FeedAll({reply.begin(), reply.begin() + 10});
    EXPECT_TRUE(cmd.IsSynced());
    cmd.ClearQueue();
    EXPECT_EQ(cmd.GetCount(), 0);
    EXPECT_EQ(cmd.GetHead(), nullptr);
    EXPECT_EQ(FeedAll({reply.begin() + 10, reply.end()}), 0);
    EXPECT_NE(MasterSetup(), MASTER_BYTES);
}
