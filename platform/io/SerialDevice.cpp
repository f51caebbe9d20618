/*
 * Wraps one termios port plus an eventfd for wake-ups. Open claims the port, the three settings
 * steps fill m_pSettings and push it to the port, and Read, Write and Wait then work on the
 * non-blocking descriptor. Another thread's Wake releases a waiting thread through the eventfd.
 * Each failing call records its errno through Fail or FailCount, which return the false or -1 the
 * callers hand on.
 */
#include "platform/io/SerialDevice.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct SpeedEntry {
    int nBaud;
    speed_t speed;
};

// Maps integer rates to the termios speed constants; a rate not listed is rejected by
// BuildSettings.
constexpr SpeedEntry SPEEDS[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000},
};

bool speedOf(int nBaud, speed_t& speed)
{
    for (const SpeedEntry& entry : SPEEDS) {
        if (entry.nBaud == nBaud) {
            speed = entry.speed;
            return true;
        }
    }
    return false;
}

} // namespace

// make_unique value-initializes, so the settings are all zero until ReadSettings fills them.
CSerialDevice::CSerialDevice() : m_pSettings(std::make_unique<termios>())
{
    // A failed eventfd leaves m_wakeFd at -1, after which every Wait returns Error and Wake does
    // nothing.
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

CSerialDevice::~CSerialDevice()
{
    Close();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool CSerialDevice::Fail(int nError)
{
    m_nLastError = nError;
    return false;
}

int CSerialDevice::FailCount(int nError)
{
    m_nLastError = nError;
    return -1;
}

bool CSerialDevice::Open(const std::string& path)
{
    Close();
    // O_NONBLOCK keeps open from waiting for carrier and makes every later read and write
    // non-blocking.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    int nError = 0;
    // The checks run in this order and the first failure wins; closing the descriptor also drops
    // an flock already taken.
    if (!::isatty(fd))
        nError = ENOTTY;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        nError = errno == EWOULDBLOCK ? EBUSY : errno;
    else if (::ioctl(fd, TIOCEXCL) != 0)
        nError = errno;
    if (nError) {
        ::close(fd);
        return Fail(nError);
    }
    m_fd = fd;
    m_path = path;
    m_nLastError = 0;
    return true;
}

void CSerialDevice::Close()
{
    if (m_fd < 0)
        return;
    // Exclusive mode outlives this descriptor while another one is open.
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool CSerialDevice::ReadSettings()
{
    if (m_fd < 0)
        return Fail(EBADF);
    if (::tcgetattr(m_fd, m_pSettings.get()) != 0)
        return Fail(errno);
    return true;
}

bool CSerialDevice::BuildSettings(int nBaud, char cParity, int nDataBits, int nStopBits)
{
    speed_t speed{};
    if (!speedOf(nBaud, speed) || nDataBits < 5 || nDataBits > 8 || (nStopBits != 1 && nStopBits != 2))
        return Fail(EINVAL);
    // Starts from the stored settings, so after ReadSettings whatever raw mode leaves of the
    // port's own settings is kept.
    termios t = *m_pSettings;
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    // Flow control, size, parity and stop bits are cleared so only the requested ones are set
    // below.
    t.c_cflag &= ~(CRTSCTS | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    constexpr tcflag_t SIZES[] = {CS5, CS6, CS7, CS8};
    // Example: 8 data bits index CS8, 5 index CS5.
    t.c_cflag |= SIZES[nDataBits - 5];
    switch (cParity) {
    case 'N': case 'n': break;
    case 'O': case 'o': t.c_cflag |= PARENB | PARODD; break;
    case 'E': case 'e': t.c_cflag |= PARENB; break;
    // Mark and space parity use CMSPAR: with PARODD the parity bit is always 1 (mark), without it
    // always 0 (space).
    case 'M': case 'm': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 'S': case 's': t.c_cflag |= PARENB | CMSPAR; break;
    default: return Fail(EINVAL);
    }
    if (nStopBits == 2)
        t.c_cflag |= CSTOPB;
    // One byte satisfies a read; with O_NONBLOCK an empty port answers
    // EAGAIN and a hung-up one end of file.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0)
        return Fail(errno);
    *m_pSettings = t;
    return true;
}

bool CSerialDevice::ApplySettings()
{
    if (m_fd < 0)
        return Fail(EBADF);
    if (::tcsetattr(m_fd, TCSANOW, m_pSettings.get()) != 0)
        return Fail(errno);
    int rts = TIOCM_RTS;
    // ENOTTY and EINVAL from the modem-line call are tolerated; any other error fails the call
    // although the settings are already in effect.
    if (::ioctl(m_fd, TIOCMBIS, &rts) != 0 && errno != ENOTTY && errno != EINVAL)
        return Fail(errno);
    return true;
}

bool CSerialDevice::Purge()
{
    if (m_fd < 0)
        return Fail(EBADF);
    if (::tcflush(m_fd, TCIOFLUSH) != 0)
        return Fail(errno);
    return true;
}

int CSerialDevice::Write(const BYTE* pData, int nLength, int nTimeoutMs)
{
    if (m_fd < 0)
        return FailCount(EBADF);
    int nDone = 0;
    // A length of 0 or less writes nothing and returns 0.
    while (nDone < nLength) {
        const ssize_t n = ::write(m_fd, pData + nDone, static_cast<size_t>(nLength - nDone));
        if (n > 0) {
            nDone += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return FailCount(errno);
        // Reached on EAGAIN or a write of 0. Each wait gets the full nTimeoutMs, so the whole
        // write can take longer than nTimeoutMs.
        pollfd p{m_fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, nTimeoutMs);
        if (r == 0)
            return FailCount(ETIMEDOUT);
        // An interrupted poll just retries the write.
        if (r < 0 && errno != EINTR)
            return FailCount(errno);
        if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return FailCount(EIO);
    }
    return nDone;
}

int CSerialDevice::Read(BYTE* pBuffer, int nCapacity)
{
    if (m_fd < 0)
        return FailCount(EBADF);
    for (;;) {
        const ssize_t n = ::read(m_fd, pBuffer, static_cast<size_t>(nCapacity));
        if (n > 0)
            return static_cast<int>(n);
        if (n == 0)
            return FailCount(EIO);  // end of file: hung up
        if (errno == EINTR)
            continue;
        // On the non-blocking descriptor an empty port answers EAGAIN, reported as 0 bytes.
        if (errno == EAGAIN)
            return 0;
        return FailCount(errno);
    }
}

int CSerialDevice::InputQueued() const
{
    int n = 0;
    if (m_fd < 0 || ::ioctl(m_fd, FIONREAD, &n) != 0)
        return -1;
    return n;
}

SerialWait CSerialDevice::Wait(int nTimeoutMs, bool bWatchPort)
{
    if ((bWatchPort && m_fd < 0) || m_wakeFd < 0)
        return SerialWait::Error;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(nTimeoutMs < 0 ? 0 : nTimeoutMs);
    for (;;) {
        int nWait = -1;
        if (nTimeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            // Recomputed on each pass, so a retry after an interrupted poll waits only for the
            // time left; a negative nTimeoutMs keeps -1, no limit.
            nWait = left > 0 ? static_cast<int>(left) : 0;
        }
        pollfd p[2] = {{m_wakeFd, POLLIN, 0}, {m_fd, POLLIN, 0}};
        // Without bWatchPort only the wake-up descriptor is polled, and p[1].revents stays 0.
        const int r = ::poll(p, bWatchPort ? 2 : 1, nWait);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            m_nLastError = errno;
            return SerialWait::Error;
        }
        if (r == 0)
            return SerialWait::Timeout;
        if (p[0].revents & POLLIN) {
            eventfd_t value = 0;
            ::eventfd_read(m_wakeFd, &value);
            return SerialWait::Woken;
        }
        if (p[1].revents & (POLLHUP | POLLERR | POLLNVAL))
            return InputQueued() > 0 ? SerialWait::Data : SerialWait::Hangup;
        if (p[1].revents & POLLIN)
            return SerialWait::Data;
    }
}

void CSerialDevice::Wake()
{
    if (m_wakeFd >= 0)
        ::eventfd_write(m_wakeFd, 1);
}

bool CSerialDevice::IsHungUp() const
{
    if (m_fd < 0)
        return true;
    pollfd p{m_fd, POLLIN, 0};
    // A zero time-out makes this a check: true only when poll reports a hang-up, an error or an
    // invalid descriptor.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

std::string CSerialDevice::ErrorText(int nError)
{
    char buffer[256];
    // This form of strerror_r returns a char* that may point into buffer or to a static text; the
    // std::string copy is made before buffer goes away.
    return ::strerror_r(nError, buffer, sizeof buffer);
}
