/*
 * Exercises the unit simulator through its two transports: a loopback TCP server and an in-process
 * HID endpoint, both wrapped around one CUnitSim. Each test builds a sim, may add faults parsed
 * from a spec string, then drives raw frames through a CTcpClient or through 65-byte reports.
 * Replies are compared byte for byte against the hex constants, while sim counters such as
 * FramesReceived and the server's Connections and Idle show what reached the unit.
 */
#include "platform/io/TcpClient.h"
#include "tools/HexBytes.h"
#include "tools/unitsim/UnitHidEndpoint.h"
#include "tools/unitsim/UnitTcpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace unitsim;

namespace {

const std::string VERSION_REQUEST = "6A 6A 6A EE A2 01 00 09 04 00 00 00 08 00 00 00 00 00 00 00 00 00 A6 AA";
const std::string VERSION_REPLY =
    "6A 6A 6A EE 53 01 00 09 04 00 00 00 0B 00 4D 51 4F 52 2D 47 56 31 2E 30 30 76 AA";
const std::string OUTPUT7_READ = "6A 6A 6A EE A2 01 00 04 07 77 00 00 08 00 00 00 00 00 00 00 00 00 DF AA";

// Receives until `want` bytes came or the peer stops; counts the receives.
std::vector<BYTE> ReceiveBytes(CTcpClient& client, std::size_t want, int* pReceives = nullptr)
{
    // Stops early when Receive returns 0 (peer closed) or a negative error, so the result can be
    // shorter than want. The last chunk can also carry it past want.
    std::vector<BYTE> got;
    BYTE buffer[400];
    int receives = 0;
    while (got.size() < want) {
        int n = client.Receive(buffer, sizeof buffer);
        if (n <= 0)
            break;
        ++receives;
        got.insert(got.end(), buffer, buffer + n);
    }
    if (pReceives)
        *pReceives = receives;
    return got;
}

bool Send(CTcpClient& client, const std::vector<BYTE>& bytes)
{
    // True only when the whole vector went out in a single Send call.
    return client.Send(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

// 65-byte output reports carrying a frame, as the program writes them.
std::vector<std::array<BYTE, 65>> Reports(const std::vector<BYTE>& frame)
{
    // Byte 0 of each report stays zero and up to 64 frame bytes follow it. A 312-byte frame gives
    // chunks at 0, 64, 128, 192 and 256, so five reports, the last holding 56 bytes followed by
    // zeros.
    std::vector<std::array<BYTE, 65>> out;
    for (std::size_t pos = 0; pos < frame.size(); pos += 64) {
        std::array<BYTE, 65> r{};
        std::copy(frame.begin() + pos, frame.begin() + std::min(frame.size(), pos + 64), r.begin() + 1);
        out.push_back(r);
    }
    return out;
}

} // namespace

TEST(UnitTcpServer, ServesTheProtocolOnAnEphemeralLoopbackPort)
{
    CUnitSim sim;
    CUnitTcpServer server(sim);
    // Port 0 asks for an ephemeral port, and Port() reports the one actually bound.
    ASSERT_TRUE(server.Start(0));
    ASSERT_GT(server.Port(), 0);

    CTcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 1000, 2000));
    // Two requests in one send, each answered whole.
    ASSERT_TRUE(Send(client, Join({Hex(VERSION_REQUEST), Hex(OUTPUT7_READ)})));
    // The 27-byte version reply and the 312-byte output reply are read together and then split at
    // offset 27.
    auto got = ReceiveBytes(client, 27 + 312);
    ASSERT_EQ(got.size(), 27u + 312);
    EXPECT_EQ(std::vector<BYTE>(got.begin(), got.begin() + 27), Hex(VERSION_REPLY));
    // The second reply's byte at offset 9 matches the read request's byte at offset 9.
    EXPECT_EQ(got[27 + 9], 0x77);
    EXPECT_EQ(got.back(), 0xAA);
}

TEST(UnitTcpServer, SplitReplyArrivesInSmallChunks)
{
    CUnitSim sim;
    sim.AddFault(*ParseFaultSpec("split=1"));
    CUnitTcpServer server(sim);
    ASSERT_TRUE(server.Start(0));
    CTcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 1000, 2000));
    ASSERT_TRUE(Send(client, Hex(VERSION_REQUEST)));
    int receives = 0;
    EXPECT_EQ(ReceiveBytes(client, 27, &receives), Hex(VERSION_REPLY));
    // More than one receive was needed, so the reply reached the client in several pieces.
    EXPECT_GT(receives, 1);
}

TEST(UnitTcpServer, DroppedConnectionClosesAndTheNextOneIsServed)
{
    CUnitSim sim;
    sim.AddFault(*ParseFaultSpec("drop@1"));
    CUnitTcpServer server(sim);
    ASSERT_TRUE(server.Start(0));
    CTcpClient first;
    ASSERT_TRUE(first.Connect("127.0.0.1", server.Port(), 1000, 2000));
    ASSERT_TRUE(Send(first, Hex(VERSION_REQUEST)));
    BYTE buffer[64];
    // Receive returning 0 is an orderly close, and no reply bytes arrive first.
    EXPECT_EQ(first.Receive(buffer, sizeof buffer), 0) << "the unit closed the connection";

    CTcpClient second;
    ASSERT_TRUE(second.Connect("127.0.0.1", server.Port(), 1000, 2000));
    ASSERT_TRUE(Send(second, Hex(VERSION_REQUEST)));
    EXPECT_EQ(ReceiveBytes(second, 27), Hex(VERSION_REPLY));
    // Both accepted connections are counted, the dropped one included.
    EXPECT_EQ(server.Connections(), 2);
}

TEST(UnitTcpServer, ConnectsWaitTheirTurnWhileAnotherIsServed)
{
    CUnitSim sim;
    CUnitTcpServer server(sim);
    ASSERT_TRUE(server.Start(0));
    CTcpClient busy;
    ASSERT_TRUE(busy.Connect("127.0.0.1", server.Port(), 1000, 2000));
    ASSERT_TRUE(Send(busy, Hex(VERSION_REQUEST)));
    ASSERT_EQ(ReceiveBytes(busy, 27), Hex(VERSION_REPLY));

    // A program reconnecting faster than the unit gets round to it: every
    // connect completes at once, none waits for a SYN resend.
    std::vector<CTcpClient> waiting(16);
    for (CTcpClient& client : waiting)
        ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 150, 5000));
    busy.Close();
    // All but the last waiting client are closed, so the server has to take in each of them before
    // it reaches the one that sends.
    for (std::size_t i = 0; i + 1 < waiting.size(); ++i)
        waiting[i].Close();
    ASSERT_TRUE(Send(waiting.back(), Hex(VERSION_REQUEST)));
    EXPECT_EQ(ReceiveBytes(waiting.back(), 27), Hex(VERSION_REPLY));
}

TEST(UnitTcpServer, IdleOnceEveryClosedConnectionIsTakenIn)
{
    CUnitSim sim;
    CUnitTcpServer server(sim);
    ASSERT_TRUE(server.Start(0));
    EXPECT_TRUE(server.Idle());
    CTcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 1000, 2000));
    EXPECT_FALSE(server.Idle()) << "waiting or served";
    ASSERT_TRUE(Send(client, Hex(VERSION_REQUEST)));
    ASSERT_EQ(ReceiveBytes(client, 27), Hex(VERSION_REPLY));
    // Written last, unanswered when the client closes.
    ASSERT_TRUE(Send(client, Hex(OUTPUT7_READ)));
    client.Close();
    // The server takes in the closed connection on its own, so the test polls for up to 10 seconds
    // in 1 ms steps instead of checking once.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.Idle() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(server.Idle());
    // The unanswered read still counts: one frame for the version request and one for the read.
    EXPECT_EQ(sim.FramesReceived(), 2);
}

TEST(UnitTcpServer, NoReplyLeavesTheReceiveToTimeOut)
{
    CUnitSim sim;
    sim.AddFault(*ParseFaultSpec("no-reply"));
    CUnitTcpServer server(sim);
    ASSERT_TRUE(server.Start(0));
    CTcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 1000, 100));
    ASSERT_TRUE(Send(client, Hex(VERSION_REQUEST)));
    BYTE buffer[64];
    // With no reply coming, the receive fails with SOCKET_ERROR and the timeout code, and the sim
    // has still counted the request.
    EXPECT_EQ(client.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    EXPECT_EQ(client.LastError(), WSAETIMEDOUT);
    EXPECT_EQ(sim.FramesReceived(), 1);
}

TEST(UnitHidEndpoint, RepliesComeAsFull64ByteReports)
{
    CUnitSim sim;
    CUnitHidEndpoint hid(sim);
    for (const auto& r : Reports(Hex(OUTPUT7_READ)))
        ASSERT_EQ(hid.Write(r.data(), 20), 65);
    // 312 bytes: four full reports and one with 56 bytes, zero-filled.
    std::vector<BYTE> frame;
    BYTE report[65];
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(hid.Read(report, 100), 65);
        // Each read report keeps the leading zero byte, and only bytes 1 to 64 are joined into the
        // frame.
        EXPECT_EQ(report[0], 0);
        frame.insert(frame.end(), report + 1, report + 65);
    }
    EXPECT_EQ(frame[311], 0xAA);
    // Five 64-byte payloads hold 320 bytes, so the 8 bytes after the 312-byte reply are padding.
    EXPECT_EQ(std::vector<BYTE>(frame.begin() + 312, frame.end()), std::vector<BYTE>(8, 0));
    // With no report left pending, a read given 0 returns 0.
    EXPECT_EQ(hid.Read(report, 0), 0);
}

TEST(UnitHidEndpoint, RequestSpanningReportsIsAssembled)
{
    CUnitSim sim;
    CUnitHidEndpoint hid(sim);
    // A 312-byte output block write for output 1 of the live state.
    std::vector<BYTE> frame = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 1, 0, 4, 1, 0, 0, 0, 0x28, 0x01};
    for (int i = 0; i < 296; ++i)
        frame.push_back(static_cast<BYTE>(i));
    // The check byte is the XOR of every byte from index 4 onward, and it is appended just before
    // the closing 0xAA.
    BYTE check = 0;
    for (std::size_t i = 4; i < frame.size(); ++i)
        check ^= frame[i];
    frame.push_back(check);
    frame.push_back(0xAA);
    auto reports = Reports(frame);
    ASSERT_EQ(reports.size(), 5u);
    for (const auto& r : reports)
        ASSERT_EQ(hid.Write(r.data(), 20), 65);
    BYTE report[65];
    ASSERT_EQ(hid.Read(report, 100), 65);
    EXPECT_EQ(report[1 + 4], 0x51);
    // Payload byte i was written with the value i, so the state byte checked here should hold 200.
    EXPECT_EQ(sim.Snapshot().live[2024 + 296 + 200], 200);
}

TEST(UnitHidEndpoint, FaultsOnTheUsbSide)
{
    CUnitSim sim;
    sim.AddFault(*ParseFaultSpec("late@1=150"));
    sim.AddFault(*ParseFaultSpec("drop@2"));
    CUnitHidEndpoint hid(sim);
    BYTE report[65];
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(hid.Write(Reports(Hex(VERSION_REQUEST))[0].data(), 20), 65);
    // The late fault holds the reply back, so it waits as one pending report instead of being
    // delivered.
    EXPECT_EQ(hid.PendingReports(), 1);
    ASSERT_EQ(hid.Read(report, 2000), 65);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(150)) << "the late reply came early";
    EXPECT_EQ(std::vector<BYTE>(report + 1, report + 28), Hex(VERSION_REPLY));

    ASSERT_EQ(hid.Write(Reports(Hex(VERSION_REQUEST))[0].data(), 20), 65);
    // The second request trips drop@2: the endpoint detaches, and reads and writes return -1 until
    // Reattach.
    EXPECT_FALSE(hid.IsAttached());
    EXPECT_EQ(hid.Read(report, 10), -1);
    EXPECT_EQ(hid.Write(Reports(Hex(VERSION_REQUEST))[0].data(), 20), -1);

    hid.Reattach();
    ASSERT_EQ(hid.Write(Reports(Hex(VERSION_REQUEST))[0].data(), 20), 65);
    ASSERT_EQ(hid.Read(report, 100), 65);
    // Byte 4 of the frame must match the same byte of VERSION_REPLY, which shows the endpoint
    // answers normally after reattaching.
    EXPECT_EQ(report[1 + 4], 0x53);
}
