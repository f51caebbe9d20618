// Bytes over TCP against a loopback peer: time-outs per call, the peer's
// close, purging and bad targets.

#include "platform/io/TcpByteTransport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

struct Listener {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    Listener()
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 1);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd); }
    std::string Target() const { return "127.0.0.1:" + std::to_string(port); }
};

TEST(TcpByteTransport, WritesReadsAndTellsATimeOutFromAClosedPeer)
{
    Listener listener;
    CTcpByteTransport transport;
    ASSERT_TRUE(transport.Open(listener.Target(), 500));
    const int peer = ::accept(listener.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);

    const BYTE out[4] = {0x6A, 0x6A, 0x6A, 0xEE};
    EXPECT_EQ(transport.Write(out, 4, 500), 4);
    BYTE got[8] = {};
    ASSERT_EQ(::recv(peer, got, sizeof got, 0), 4);
    EXPECT_EQ(got[3], 0xEE);

    BYTE in[8] = {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(transport.Read(in, sizeof in, 30), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400)) << "the call's own time-out";
    EXPECT_EQ(transport.LastError(), WSAETIMEDOUT);

    ::send(peer, "\x51\xAA", 2, 0);
    EXPECT_EQ(transport.Read(in, sizeof in, 500), 2);
    EXPECT_EQ(in[1], 0xAA);

    ::send(peer, "stale", 5, 0);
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
        Listener gone;
        port = gone.port;
    }
    CTcpByteTransport transport;
    for (const std::string& target : {std::string("127.0.0.1"), std::string("no.such:80"), std::string("127.0.0.1:0"),
                                     "127.0.0.1:" + std::to_string(port)}) {
        EXPECT_FALSE(transport.Open(target, 200)) << target;
        EXPECT_FALSE(transport.IsOpen());
        EXPECT_NE(transport.LastError(), 0) << target;
    }
}

} // namespace
