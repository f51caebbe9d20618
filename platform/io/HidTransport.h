#pragma once
// The seam every USB HID unit is reached through: the real hidapi backend,
// and the fakes of the tests. Reports are 65 bytes on both sides: byte 0 is
// the report id (0), bytes 1..64 the data.

#include "platform/core/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

constexpr int HID_REPORT_SIZE = 65;

struct HidDeviceInfo {
    std::string path;
    WORD vendorId = 0;
    WORD productId = 0;
    WORD release = 0;
};

class IHidConnection {
public:
    virtual ~IHidConnection() = default;
    // Writes one 65-byte report; returns the bytes written, -1 on failure.
    virtual int Write(const BYTE* report, int timeoutMs) = 0;
    // Reads one input report into report[1..64] (report[0] = 0); returns 65,
    // 0 when nothing came within the time-out, -1 when the device is gone.
    virtual int Read(BYTE* report, int timeoutMs) = 0;
    // Drops input reports that wait to be read.
    virtual void Purge() = 0;
};

class IHidBackend {
public:
    virtual ~IHidBackend() = default;
    // Every HID interface present, with its identity.
    virtual std::vector<HidDeviceInfo> Enumerate() = 0;
    // Opens a path for report I/O; null when it cannot be opened or another
    // process holds it.
    virtual std::unique_ptr<IHidConnection> Open(const std::string& path) = 0;
};

// hidapi over hidraw. Opening takes an exclusive lock file per device path
// (hidraw itself does not open exclusively), held until the connection closes,
// so two running programs can never open one unit.
IHidBackend& SystemHidBackend();

// The backend the program uses; tests put a fake in its place.
IHidBackend& CurrentHidBackend();
void SetHidBackend(IHidBackend* backend); // null restores the system backend
