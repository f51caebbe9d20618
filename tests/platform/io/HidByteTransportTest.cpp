// Bytes over HID reports: how a write is cut into reports and how reads hand
// out report data, against a scripted device.

#include "platform/io/HidByteTransport.h"

#include "link/FakeHidBackend.h"
#include "platform/io/TcpClient.h"

#include <gtest/gtest.h>

#include <numeric>
#include <unistd.h>

namespace {

// SetUp registers the scripted device under a per-process path and installs the fake backend
// globally; TearDown closes the transport while that backend is still installed.
class HidByteTransportTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend.Add({path, 0x0483, 0x5750, 0x0200}, &device);
        SetHidBackend(&backend);
    }
    void TearDown() override
    {
        transport.Close();
        SetHidBackend(nullptr);
    }

    const std::string path = "/sim/hid-bytes-" + std::to_string(::getpid());
    CScriptedHid device;
    CFakeHidBackend backend;
    CHidByteTransport transport;
};

// Builds a full HID_REPORT_SIZE report holding the given leading bytes, zero-filled after them.
std::vector<BYTE> Report(std::initializer_list<BYTE> head)
{
    std::vector<BYTE> report(HID_REPORT_SIZE, 0);
    std::copy(head.begin(), head.end(), report.begin());
    return report;
}

// Each report has a report ID of 0 at index 0 and data at indexes 1 to 64. So 130 bytes go out as
// 64, 64 and 2 data bytes, and the third report holds 129 and 130 followed by zeros.
TEST_F(HidByteTransportTest, WriteGoesOutInReportsWithIdZeroAndZeroFill)
{
    ASSERT_TRUE(transport.Open(path, 0));
    std::vector<BYTE> bytes(130);
    std::iota(bytes.begin(), bytes.end(), BYTE{1});
    EXPECT_EQ(transport.Write(bytes.data(), 130, 20), 130);

    ASSERT_EQ(device.written.size(), 3u);
    std::vector<BYTE> first(HID_REPORT_SIZE);
    std::iota(first.begin() + 1, first.end(), BYTE{1});
    EXPECT_EQ(device.written[0], first);
    EXPECT_EQ(device.written[1][0], 0);
    EXPECT_EQ(device.written[1][1], 65);
    EXPECT_EQ(device.written[1][64], 128);
    EXPECT_EQ(device.written[2], Report({0, 129, 130}));
}

// An unopened write fails with WSAENOTCONN. Once open, a failing report ends the write after one
// attempt, with WSAECONNRESET.
TEST_F(HidByteTransportTest, FailedReportOrClosedDeviceFailsTheWrite)
{
    const BYTE bytes[100] = {};
    EXPECT_EQ(transport.Write(bytes, 100, 20), -1) << "not open";
    EXPECT_EQ(transport.LastError(), WSAENOTCONN);

    ASSERT_TRUE(transport.Open(path, 0));
    device.writeResult = -1;
    EXPECT_EQ(transport.Write(bytes, 100, 20), -1);
    EXPECT_EQ(device.written.size(), 1u) << "stops at the failed report";
    EXPECT_EQ(transport.LastError(), WSAECONNRESET);
}

// The scripted report is padded to 64 data bytes. Reading 3 leaves 61 kept, which the next read
// hands out. With no report, a read returns 0 with WSAETIMEDOUT. When the device's read fails, the
// transport's read fails too.
TEST_F(HidByteTransportTest, ReadHandsOutReportDataKeepingWhatDoesNotFit)
{
    ASSERT_TRUE(transport.Open(path, 0));
    device.reports.push_back({0x6A, 0x6A, 0x6A, 0xEE, 0x51});
    BYTE in[64] = {};
    EXPECT_EQ(transport.Read(in, 3, 50), 3);
    EXPECT_EQ(in[2], 0x6A);
    EXPECT_EQ(transport.Read(in, 64, 50), 61) << "the rest of the report, padding included";
    EXPECT_EQ(in[0], 0xEE);
    EXPECT_EQ(in[1], 0x51);
    EXPECT_EQ(in[2], 0);

    EXPECT_EQ(transport.Read(in, 64, 50), 0) << "nothing came";
    EXPECT_EQ(transport.LastError(), WSAETIMEDOUT);
    device.endResult = -1;
    EXPECT_EQ(transport.Read(in, 64, 50), -1);

    // After 1 byte of this report is read, the rest is kept. Purge drops it, so the next read goes
    // to the device, which still fails because endResult is -1.
    device.reports.push_back({1, 2, 3});
    EXPECT_EQ(transport.Read(in, 1, 50), 1);
    transport.Purge();
    EXPECT_EQ(device.purges, 1);
    EXPECT_EQ(transport.Read(in, 64, 50), -1) << "the kept bytes went with the purge";
}

// Open fails for a path the backend does not know. After Close, reads fail with WSAENOTCONN.
TEST_F(HidByteTransportTest, OpensOnlyAPresentDeviceAndClosesForGood)
{
    EXPECT_FALSE(transport.Open("/sim/absent", 0));
    EXPECT_FALSE(transport.IsOpen());
    ASSERT_TRUE(transport.Open(path, 0));
    EXPECT_TRUE(transport.IsOpen());
    transport.Close();
    EXPECT_FALSE(transport.IsOpen());
    BYTE in[64];
    EXPECT_EQ(transport.Read(in, 64, 50), -1);
    EXPECT_EQ(transport.LastError(), WSAENOTCONN);
}

} // namespace
