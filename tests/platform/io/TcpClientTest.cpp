#include "platform/io/TcpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A listening socket on an ephemeral loopback port.
struct LoopbackListener {
    int fd = -1;
    int port = 0;
    LoopbackListener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 1);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~LoopbackListener() { ::close(fd); }
    int Accept() { return ::accept(fd, nullptr, nullptr); }
};

} // namespace

TEST(TcpClient, SendsReceivesAndMapsTimeouts)
{
    LoopbackListener listener;
    CTcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", listener.port, 1000, 100));
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    const BYTE out[3] = {1, 2, 3};
    EXPECT_EQ(client.Send(out, 3), 3);
    BYTE got[8] = {};
    ASSERT_EQ(::recv(peer, got, sizeof got, 0), 3);
    EXPECT_EQ(got[2], 3);

    BYTE in[8] = {};
    EXPECT_EQ(client.Receive(in, sizeof in), SOCKET_ERROR);
    EXPECT_EQ(client.LastError(), WSAETIMEDOUT);

    ::send(peer, "\x6A\xAA", 2, 0);
    EXPECT_EQ(client.Receive(in, sizeof in), 2);
    EXPECT_EQ(in[1], 0xAA);

    // A peer that closes gives 0 bytes, not an error.
    ::close(peer);
    EXPECT_EQ(client.Receive(in, sizeof in), 0);
}

TEST(TcpClient, RefusedConnectionAndClosedSocketFail)
{
    int port;
    {
        LoopbackListener gone;
        port = gone.port;
    }
    CTcpClient client;
    EXPECT_FALSE(client.Connect("127.0.0.1", port, 100, 100));
    EXPECT_EQ(client.LastError(), WSAECONNREFUSED);
    BYTE b = 0;
    EXPECT_EQ(client.Send(&b, 1), SOCKET_ERROR);
    EXPECT_EQ(client.Receive(&b, 1), SOCKET_ERROR);
    EXPECT_FALSE(client.Connect("no.such", 80, 100, 100));
}
