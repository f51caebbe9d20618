#pragma once
// An exclusive, process-wide claim on a device path: a lock file under the
// user's runtime folder, locked with flock. The lock dies with the process,
// so a crashed instance never leaves a unit claimed.

#include <string>

class CDeviceLock {
public:
    CDeviceLock() = default;
    ~CDeviceLock();
    CDeviceLock(const CDeviceLock&) = delete;
    CDeviceLock& operator=(const CDeviceLock&) = delete;
    CDeviceLock(CDeviceLock&& other) noexcept;
    CDeviceLock& operator=(CDeviceLock&& other) noexcept;

    // True when this object now holds the claim (false when another holder has it).
    bool TryAcquire(const std::string& devicePath);
    void Release();

    // True when some other open lock holds the path right now.
    static bool IsClaimedElsewhere(const std::string& devicePath);
    // The lock file used for a path (exposed for tests).
    static std::string LockFileFor(const std::string& devicePath);

private:
    int m_fd = -1;
};
