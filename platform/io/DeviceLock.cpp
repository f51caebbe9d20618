#include "platform/io/DeviceLock.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string lockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (runtime && *runtime) ? runtime : "/tmp";
    folder += "/nerio-device-locks";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

} // namespace

std::string CDeviceLock::LockFileFor(const std::string& devicePath)
{
    // Any path maps to one flat file name: keep letters and digits, escape
    // everything else as %XX so different paths never share a lock.
    static const char hex[] = "0123456789ABCDEF";
    std::string name;
    for (unsigned char c : devicePath) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += hex[c >> 4];
            name += hex[c & 15];
        }
    }
    return lockFolder() + "/" + name + ".lock";
}

CDeviceLock::~CDeviceLock()
{
    Release();
}

CDeviceLock::CDeviceLock(CDeviceLock&& other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

CDeviceLock& CDeviceLock::operator=(CDeviceLock&& other) noexcept
{
    if (this != &other) {
        Release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool CDeviceLock::TryAcquire(const std::string& devicePath)
{
    Release();
    int fd = ::open(LockFileFor(devicePath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CDeviceLock::Release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

bool CDeviceLock::IsClaimedElsewhere(const std::string& devicePath)
{
    int fd = ::open(LockFileFor(devicePath).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // flock locks belong to the open file description, so this probe
    // conflicts with every other holder, in this process or another.
    bool claimed = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!claimed)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return claimed;
}
