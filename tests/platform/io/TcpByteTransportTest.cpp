// Bytes over TCP against a loopback peer: time-outs per call, the peer's
// close, purging and bad targets.

#include "platform/io/TcpByteTransport.h"

#include "platform/io/LoopbackListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// One connection to a loopback listener: each Read has its own time-out, and LastError tells a
// time-out (0 bytes, WSAETIMEDOUT) from an orderly close by the peer (-1 with error 0).
TEST(TcpByteTransport, WritesReadsAndTellsATimeOutFromAClosedPeer)
{
    LoopbackListener listener;
    CTcpByteTransport transport;
    ASSERT_TRUE(transport.Open(listener.Target(), 500));
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    const BYTE out[4] = {0x6A, 0x6A, 0x6A, 0xEE};
    EXPECT_EQ(transport.Write(out, 4, 500), 4);
    BYTE got[8] = {};
    ASSERT_EQ(::recv(peer, got, sizeof got, 0), 4);
    EXPECT_EQ(got[3], 0xEE);

    BYTE in[8] = {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(transport.Read(in, sizeof in, 30), 0);
    // The 400 ms bound leaves room for scheduling; it fails only when the read waited far past its
    // own 30 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400)) << "the call's own time-out";
    EXPECT_EQ(transport.LastError(), WSAETIMEDOUT);

    ::send(peer, "\x51\xAA", 2, 0);
    EXPECT_EQ(transport.Read(in, sizeof in, 500), 2);
    EXPECT_EQ(in[1], 0xAA);

    ::send(peer, "stale", 5, 0);
    // The sleep lets the five stale bytes arrive before Purge, so the purge has something to drop.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    transport.Purge();
    EXPECT_EQ(transport.Read(in, sizeof in, 0), 0) << "purged; a zero time-out does not block";

    ::close(peer);
    EXPECT_EQ(transport.Read(in, sizeof in, 500), -1);
    EXPECT_EQ(transport.LastError(), 0) << "closed in order by the peer";
    transport.Close();
    EXPECT_FALSE(transport.IsOpen());
    EXPECT_EQ(transport.Write(out, 4, 500), -1);
}

TEST(TcpByteTransport, BadOrRefusedTargetsDoNotOpen)
{
    int port;
    {
        LoopbackListener gone;
        port = gone.port;
    }
    CTcpByteTransport transport;
    // The targets are: no port, a host name that does not resolve, port 0, and the refused port;
    // each must leave the transport closed with a non-zero error.
    for (const std::string& target : {std::string("127.0.0.1"), std::string("no.such:80"), std::string("127.0.0.1:0"),
                                     "127.0.0.1:" + std::to_string(port)}) {
        EXPECT_FALSE(transport.Open(target, 200)) << target;
        EXPECT_FALSE(transport.IsOpen());
        EXPECT_NE(transport.LastError(), 0) << target;
    }
}

} // namespace
