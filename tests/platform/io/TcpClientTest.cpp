/*
 * Tests CTcpClient against a loopback listener: after Connect, Send and Receive move bytes to and
 * from the accepted peer socket, a receive with nothing sent fails with WSAETIMEDOUT, and a closed
 * peer gives 0 bytes. A refused port reports WSAECONNREFUSED and leaves Send and Receive failing.
 */
#include "platform/io/TcpClient.h"

#include "platform/io/LoopbackListener.h"

#include <gtest/gtest.h>

#include <thread>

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
    // Nothing has been sent yet, so Receive gives up with SOCKET_ERROR and WSAETIMEDOUT instead of
    // blocking.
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
    // A host name that does not resolve fails as well; its error code is not checked.
    EXPECT_FALSE(client.Connect("no.such", 80, 100, 100));
}
