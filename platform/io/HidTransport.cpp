/*
 * Implements the HID seam on hidapi. HidapiBackend lists devices and opens a path only after
 * taking that path's CDeviceLock. The opened hid_device and the lock then move into one
 * HidapiConnection, which owns both, so the claim lasts as long as the connection. When set, the
 * global override replaces the function-local system backend in CurrentHidBackend.
 */
#include "platform/io/HidTransport.h"

#include "platform/io/DeviceLock.h"

#include <hidapi/hidapi.h>

#include <cstring>
#include <mutex>

namespace {

class HidapiConnection : public IHidConnection {
public:
    HidapiConnection(hid_device* device, CDeviceLock lock) : m_device(device), m_lock(std::move(lock)) {}
    // Members are destroyed after this body, so the device is closed before its lock file is
    // unlocked.
    ~HidapiConnection() override { hid_close(m_device); }

    int Write(const BYTE* report, int /*timeoutMs*/) override
    {
        // hidraw writes complete at once or fail; the buffer is ours until then.
        return hid_write(m_device, report, HID_REPORT_SIZE);
    }

    int Read(BYTE* report, int timeoutMs) override
    {
        // hidapi drops the id of unnumbered reports: put it back in front.
        std::memset(report, 0, HID_REPORT_SIZE);
        int got = hid_read_timeout(m_device, report + 1, HID_REPORT_SIZE - 1, timeoutMs);
        if (got < 0)
            return -1;
        // Any positive count is reported as a full report; a short report's tail stays zero from
        // the memset.
        return got == 0 ? 0 : HID_REPORT_SIZE;
    }

    void Purge() override
    {
        BYTE scratch[HID_REPORT_SIZE];
        // Reads without waiting until nothing is queued or the read fails.
        while (hid_read_timeout(m_device, scratch, sizeof scratch, 0) > 0) {
        }
    }

private:
    hid_device* m_device;
    CDeviceLock m_lock;
};

class HidapiBackend : public IHidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate() override
    {
        init();
        std::vector<HidDeviceInfo> found;
        hid_device_info* list = hid_enumerate(0, 0);
        for (hid_device_info* d = list; d; d = d->next) {
            if (!d->path)
                continue;
            found.push_back({d->path, d->vendor_id, d->product_id, d->release_number});
        }
        hid_free_enumeration(list);
        return found;
    }

    std::unique_ptr<IHidConnection> Open(const std::string& path) override
    {
        init();
        CDeviceLock lock;
        // The lock comes before the open; when hid_open_path fails, the lock is released as it
        // goes out of scope.
        if (!lock.TryAcquire(path))
            return nullptr;
        hid_device* device = hid_open_path(path.c_str());
        if (!device)
            return nullptr;
        return std::make_unique<HidapiConnection>(device, std::move(lock));
    }

private:
    void init()
    {
        // hid_init runs once per backend object, whichever of Enumerate or Open comes first.
        std::call_once(m_once, [] { hid_init(); });
    }
    std::once_flag m_once;
};

IHidBackend* g_pHidBackendOverride = nullptr;

} // namespace

IHidBackend& SystemHidBackend()
{
    static HidapiBackend backend;
    return backend;
}

IHidBackend& CurrentHidBackend()
{
    return g_pHidBackendOverride ? *g_pHidBackendOverride : SystemHidBackend();
}

void SetHidBackend(IHidBackend* backend)
{
    g_pHidBackendOverride = backend;
}
