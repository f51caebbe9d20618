// The serial seam over a pseudo-terminal pair: the test holds the master
// side, the device opens the slave as its port.

#include "platform/io/SerialDevice.h"

// The header keeps <termios.h> to itself; this file has it through <pty.h>.
#ifdef B50
#error "platform/io/SerialDevice.h brings the terminal macros into every file that includes it"
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Each test gets a fresh raw pseudo-terminal pair: m_master is the test's own side and m_path
// names the slave that CSerialDevice opens as its port.
class SerialDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        termios raw{};
        ::cfmakeraw(&raw);
        char name[128] = {};
        int slave = -1;
        // openpty applies the raw settings to the pair and writes the slave's device name into
        // name.
        ASSERT_EQ(::openpty(&m_master, &slave, name, &raw, nullptr), 0);
        // The slave stays up only through the device's own descriptor.
        ::close(slave);
        m_path = name;
    }

    void TearDown() override { CloseMaster(); }

    // Sets m_master to -1 after closing, so TearDown does not close again a descriptor a test
    // already closed through CloseMaster.
    void CloseMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

    // Reads from the master until at least n bytes have arrived or read returns 0 or an error; the
    // result can be shorter than n, or longer if one read brings more.
    std::string ReadMaster(size_t n)
    {
        std::string got;
        char buffer[64];
        while (got.size() < n) {
            const ssize_t r = ::read(m_master, buffer, sizeof buffer);
            if (r <= 0)
                break;
            got.append(buffer, static_cast<size_t>(r));
        }
        return got;
    }

    int m_master = -1;
    std::string m_path;
};

TEST_F(SerialDeviceTest, PortIsExclusiveUntilClosed)
{
    // A second device on the same path fails with EBUSY while the first holds it, and opens once
    // the first is closed.
    CSerialDevice port, other;
    ASSERT_TRUE(port.Open(m_path)) << CSerialDevice::ErrorText(port.LastError());
    EXPECT_EQ(port.Path(), m_path);
    EXPECT_FALSE(other.Open(m_path));
    EXPECT_EQ(other.LastError(), EBUSY);
    EXPECT_FALSE(other.IsOpen());
    port.Close();
    EXPECT_TRUE(other.Open(m_path));
}

TEST_F(SerialDeviceTest, OnlyTerminalsOpen)
{
    char file[] = "/tmp/nerio-serial-XXXXXX";
    // mkstemp fills in the XXXXXX and creates a regular file, which Open must reject with ENOTTY;
    // the second case is a path that does not exist, which gives ENOENT.
    const int fd = ::mkstemp(file);
    ASSERT_GE(fd, 0);
    ::close(fd);
    struct Case {
        std::string path;
        int error;
    };
    for (const Case& c : {Case{file, ENOTTY}, Case{"/dev/NULL", ENOENT}}) {
        CSerialDevice port;
        EXPECT_FALSE(port.Open(c.path)) << c.path;
        EXPECT_EQ(port.LastError(), c.error) << c.path;
        EXPECT_FALSE(port.IsOpen());
    }
    std::remove(file);
}

TEST_F(SerialDeviceTest, SettingsAreRawWithTheLineFormatAsked)
{
    CSerialDevice port;
    ASSERT_TRUE(port.Open(m_path));
    ASSERT_TRUE(port.ReadSettings());
    struct Bad {
        int baud;
        char parity;
        int data;
        int stop;
    };
    // Each row breaks one field: a baud of 12345, an unknown parity letter, 9 and 4 data bits, and
    // 3 stop bits; every one must fail with EINVAL.
    for (const Bad& b : {Bad{12345, 'N', 8, 1}, Bad{57600, 'X', 8, 1}, Bad{57600, 'N', 9, 1}, Bad{57600, 'N', 4, 1},
                         Bad{57600, 'N', 8, 3}}) {
        EXPECT_FALSE(port.BuildSettings(b.baud, b.parity, b.data, b.stop)) << b.baud << b.parity << b.data << b.stop;
        EXPECT_EQ(port.LastError(), EINVAL);
    }
    ASSERT_TRUE(port.BuildSettings(57600, 'N', 8, 1));
    ASSERT_TRUE(port.ApplySettings()) << CSerialDevice::ErrorText(port.LastError());

    // What the port really has now.
    ASSERT_TRUE(port.ReadSettings());
    // Settings() returns the termios the device holds; right after ReadSettings it is what the
    // kernel reports for the slave.
    const termios& t = port.Settings();
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B57600));
    EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B57600));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);

    // A pseudo-terminal keeps 8 bits without parity whatever it is given:
    // the built settings are what a real port would get.
    ASSERT_TRUE(port.BuildSettings(9600, 'E', 7, 2));
    // Checks only the built termios: 7 data bits, even parity (PARENB without PARODD) and two stop
    // bits; nothing is applied to the pseudo-terminal here.
    EXPECT_EQ(port.Settings().c_cflag & (CSIZE | PARENB | PARODD | CSTOPB),
              static_cast<tcflag_t>(CS7 | PARENB | CSTOPB));
}

TEST_F(SerialDeviceTest, BytesBothWaysAndEveryEndOfAWait)
{
    CSerialDevice port;
    ASSERT_TRUE(port.Open(m_path));
    ASSERT_TRUE(port.ReadSettings() && port.BuildSettings(57600, 'N', 8, 1) && port.ApplySettings());

    // With nothing written by the master, a 10 ms wait times out and Read returns 0 instead of
    // blocking or failing.
    EXPECT_EQ(port.Wait(10), SerialWait::Timeout);
    EXPECT_EQ(port.InputQueued(), 0);
    BYTE buffer[16] = {};
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);

    // The bytes include a NUL, a carriage return and 0xFF, which a cooked terminal could change or
    // drop.
    const BYTE out[] = {0x6A, 0x00, 0x0D, 0xFF};
    EXPECT_EQ(port.Write(out, 4, 100), 4);
    EXPECT_EQ(ReadMaster(4), std::string("\x6A\x00\x0D\xFF", 4)) << "raw: no byte is changed";

    ASSERT_EQ(::write(m_master, "\x11\x0A\x00", 3), 3);
    ASSERT_EQ(port.Wait(1000), SerialWait::Data);
    // Wait reports Data as soon as the first byte is there; the short sleep lets all three bytes
    // reach the queue before InputQueued counts them.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(port.InputQueued(), 3);
    EXPECT_EQ(port.Read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 0x11);
    // After one byte is read two remain; Purge drops them, so the queue reads 0.
    ASSERT_TRUE(port.Purge());
    EXPECT_EQ(port.InputQueued(), 0);

    // A wake-up given before the wait is not lost; bytes waiting do not
    // hide it; without the port watched only the wake-up counts.
    ASSERT_EQ(::write(m_master, "\x22", 1), 1);
    port.Wake();
    // The first wait returns the pending wake-up although byte 0x22 is queued; the second then
    // sees that byte. With the second argument false the queued byte is ignored and only a wake-up
    // ends the wait, here one from another thread 20 ms later.
    EXPECT_EQ(port.Wait(1000), SerialWait::Woken);
    EXPECT_EQ(port.Wait(1000), SerialWait::Data);
    EXPECT_EQ(port.Wait(10, false), SerialWait::Timeout);
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        port.Wake();
    });
    EXPECT_EQ(port.Wait(-1, false), SerialWait::Woken);
    waker.join();
}

TEST_F(SerialDeviceTest, OtherEndGoneIsReportedNotSpunOn)
{
    CSerialDevice port;
    ASSERT_TRUE(port.Open(m_path));
    ASSERT_TRUE(port.ReadSettings() && port.BuildSettings(57600, 'N', 8, 1) && port.ApplySettings());
    EXPECT_FALSE(port.IsHungUp());
    // Closing the master hangs up the slave: IsHungUp turns true, Wait returns Hangup rather than
    // Data, and Read fails with EIO, as Write fails too.
    CloseMaster();
    EXPECT_TRUE(port.IsHungUp());
    EXPECT_EQ(port.Wait(1000), SerialWait::Hangup);
    BYTE by = 0;
    EXPECT_EQ(port.Read(&by, 1), -1);
    EXPECT_EQ(port.LastError(), EIO);
    EXPECT_EQ(port.Write(&by, 1, 50), -1);
}

TEST(SerialDevice, ClosedPortFailsEveryStep)
{
    // A device never opened fails every call: the bool calls return false, the byte calls -1, Wait
    // returns Error and IsHungUp reports true; ErrorText still works with no port at all.
    CSerialDevice port;
    BYTE by = 0;
    EXPECT_FALSE(port.ReadSettings());
    EXPECT_EQ(port.LastError(), EBADF);
    EXPECT_FALSE(port.ApplySettings());
    EXPECT_FALSE(port.Purge());
    EXPECT_EQ(port.Write(&by, 1, 10), -1);
    EXPECT_EQ(port.Read(&by, 1), -1);
    EXPECT_EQ(port.InputQueued(), -1);
    EXPECT_EQ(port.Wait(10), SerialWait::Error);
    EXPECT_TRUE(port.IsHungUp());
    EXPECT_FALSE(CSerialDevice::ErrorText(EBUSY).empty());
}

} // namespace
