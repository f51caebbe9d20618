// Port discovery: how system records become the lists' entries and which
// ports a busy check drops.

#include "link/EnumSerialPorts.h"

#include "platform/io/SerialDevice.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// One expected list entry: path, port name, shown name, USB flag and description.
struct Expected {
    const char* path;
    const char* port;
    const char* shown;
    BOOL bUsb;
    const char* description;
};

// Covers USB ports with and without a description, a plain serial port, a description ending in
// bracketed text, and two bracket cases that must stay whole.
TEST(EnumSerialPorts, RecordsBecomeNamedAndDescribedPorts)
{
    const std::vector<SerialPortRecord> found = {
        {"/dev/ttyUSB0", "ttyUSB0", "CP2102 USB to UART Bridge Controller", true},
        {"/dev/ttyACM0", "ttyACM0", "", true},
        {"/dev/ttyS0", "ttyS0", "", false},
        {"/dev/ttyUSB1", "ttyUSB1", "FT232R USB UART (Future Technology)", true},
        // The cut needs the bracket to close the text and something before it.
        {"/dev/ttyS1", "ttyS1", "Port (A) spare", false},
        {"/dev/ttyS2", "ttyS2", " (only)", false},
    };
    // The shown name is always the port name, and an empty description becomes the port name. A
    // trailing bracket is cut, together with the blank before it, only when it closes the text and
    // text comes before it: "FT232R USB UART" loses its bracket, while "Port (A) spare" and "
    // (only)" are kept.
    const Expected expected[] = {
        {"/dev/ttyUSB0", "ttyUSB0", "ttyUSB0", TRUE, "CP2102 USB to UART Bridge Controller"},
        {"/dev/ttyACM0", "ttyACM0", "ttyACM0", TRUE, "ttyACM0"},
        {"/dev/ttyS0", "ttyS0", "ttyS0", FALSE, "ttyS0"},
        {"/dev/ttyUSB1", "ttyUSB1", "ttyUSB1", TRUE, "FT232R USB UART"},
        {"/dev/ttyS1", "ttyS1", "ttyS1", FALSE, "Port (A) spare"},
        {"/dev/ttyS2", "ttyS2", "ttyS2", FALSE, " (only)"},
    };
    CArray<SerialPortInfo> ports;
    // The stale entry shows that the list is replaced, not appended to.
    ports.Add(SerialPortInfo{"stale", "stale", "stale", FALSE, "stale"});
    ASSERT_EQ(EnumSerialPortsFrom(found, ports, FALSE), 6);
    ASSERT_EQ(ports.GetSize(), 6);
    for (int i = 0; i < 6; ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(ports[i].m_strPath, e.path) << i;
        EXPECT_EQ(ports[i].m_strPort, e.port) << i;
        EXPECT_EQ(ports[i].m_strShowName, e.shown) << i;
        EXPECT_EQ(ports[i].m_bUsb, e.bUsb) << i;
        EXPECT_EQ(ports[i].m_strDescription, e.description) << i;
    }
}

TEST(EnumSerialPorts, BusyCheckDropsPortsThatDoNotOpen)
{
    // Two raw pseudo-terminals give real paths that open. The first is then held open by holder so
    // that the busy check cannot open it.
    termios raw{};
    ::cfmakeraw(&raw);
    int master[2] = {-1, -1}, slave[2] = {-1, -1};
    char name[2][128] = {};
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(::openpty(&master[i], &slave[i], name[i], &raw, nullptr), 0);
    CSerialDevice holder;
    ASSERT_TRUE(holder.Open(name[0]));
    // Three records: a held port, a path that does not exist, and a free port.
    const std::vector<SerialPortRecord> found = {
        {name[0], "held", "", false},
        {"/dev/nerio-no-such-port", "gone", "", true},
        {name[1], "free", "", false},
    };

    CArray<SerialPortInfo> ports;
    EXPECT_EQ(EnumSerialPortsFrom(found, ports, FALSE), 3) << "without the check every port is listed";
    // With the check on, only the free port survives: the held one cannot be opened and the
    // missing path cannot either.
    ASSERT_EQ(EnumSerialPortsFrom(found, ports, TRUE), 1);
    EXPECT_EQ(ports[0].m_strShowName, "free");
    CSerialDevice after;
    // Opening the free port again after the check shows the check closed what it opened.
    EXPECT_TRUE(after.Open(name[1])) << "the check let go of the port it tried";

    holder.Close();
    for (int i = 0; i < 2; ++i) {
        ::close(master[i]);
        ::close(slave[i]);
    }
}

// A lister that throws is treated as a PC without ports: the count is 0 and the stale entry is
// removed.
TEST(EnumSerialPorts, ListerFailureIsAPcWithoutPorts)
{
    CArray<SerialPortInfo> ports;
    ports.Add(SerialPortInfo{"stale", "stale", "stale", FALSE, "stale"});
    SetSerialPortLister([]() -> std::vector<SerialPortRecord> { throw std::runtime_error("udev gone"); });
    EXPECT_EQ(EnumSerialPorts(ports, FALSE), 0);
    EXPECT_EQ(ports.GetSize(), 0);

    // The next call uses whichever lister was set last.
    SetSerialPortLister([] { return std::vector<SerialPortRecord>{{"/dev/ttyS3", "ttyS3", "", false}}; });
    ASSERT_EQ(EnumSerialPorts(ports, FALSE), 1);
    EXPECT_EQ(ports[0].m_strShowName, "ttyS3");
}

} // namespace
