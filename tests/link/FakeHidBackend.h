#pragma once
// A HID backend over stand-in devices: each present interface has an
// identity and, when it can be opened, a connection (the simulated unit's
// HID endpoint or a scripted one). Opening takes the lock file per path as
// the real backend does. A device may come and go on its own (the simulated
// unit restarting into its loader): enumeration and opening follow it.

#include "platform/io/DeviceLock.h"
#include "platform/io/HidTransport.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

class CFakeHidBackend : public IHidBackend {
public:
    struct Device {
        HidDeviceInfo info;
        IHidConnection* pConnection = nullptr;  // null: cannot be opened
        std::function<bool()> present;          // empty: always present
        bool IsPresent() const { return !present || present(); }
    };

    std::vector<HidDeviceInfo> Enumerate() override
    {
        std::lock_guard guard(m_lock);
        std::vector<HidDeviceInfo> list;
        for (const Device& d : m_devices)
            if (d.IsPresent())
                list.push_back(d.info);
        return list;
    }

    std::unique_ptr<IHidConnection> Open(const std::string& path) override
    {
        std::lock_guard guard(m_lock);
        ++m_nOpens;
        for (const Device& d : m_devices) {
            if (d.info.path != path || !d.pConnection || !d.IsPresent())
                continue;
            CDeviceLock lock;
            if (!lock.TryAcquire(path))
                return nullptr;
            m_opened.push_back(path);
            return std::make_unique<Handle>(*d.pConnection, std::move(lock));
        }
        return nullptr;
    }

    void Add(const HidDeviceInfo& info, IHidConnection* pConnection, std::function<bool()> present = {})
    {
        std::lock_guard guard(m_lock);
        m_devices.push_back({info, pConnection, std::move(present)});
    }

    void Remove(const std::string& path)
    {
        std::lock_guard guard(m_lock);
        std::erase_if(m_devices, [&](const Device& d) { return d.info.path == path; });
    }

    std::vector<std::string> Opened()
    {
        std::lock_guard guard(m_lock);
        return m_opened;
    }

private:
    // A non-owning handle holding the path's lock while open.
    class Handle : public IHidConnection {
    public:
        Handle(IHidConnection& target, CDeviceLock lock) : m_target(target), m_lock(std::move(lock)) {}
        int Write(const BYTE* report, int timeoutMs) override { return m_target.Write(report, timeoutMs); }
        int Read(BYTE* report, int timeoutMs) override { return m_target.Read(report, timeoutMs); }
        void Purge() override { m_target.Purge(); }

    private:
        IHidConnection& m_target;
        CDeviceLock m_lock;
    };

    std::mutex m_lock;
    std::vector<Device> m_devices;
    std::vector<std::string> m_opened;
    int m_nOpens = 0;
};

// Input reports handed out in order; an empty script reads as a time-out.
// Each read can move a hand-driven clock, so reply limits pass without waiting.
class CScriptedHid : public IHidConnection {
public:
    int Write(const BYTE* report, int /*timeoutMs*/) override
    {
        std::lock_guard guard(m_lock);
        written.emplace_back(report, report + HID_REPORT_SIZE);
        return writeResult;
    }
    int Read(BYTE* report, int /*timeoutMs*/) override
    {
        std::lock_guard guard(m_lock);
        if (onRead)
            onRead();
        if (reports.empty())
            return endResult;
        std::vector<BYTE> r = reports.front();
        reports.pop_front();
        std::fill(report, report + HID_REPORT_SIZE, 0);
        std::copy(r.begin(), r.begin() + std::min<size_t>(r.size(), 64), report + 1);
        if (repeatLast && reports.empty())
            reports.push_back(r);
        return HID_REPORT_SIZE;
    }
    void Purge() override { ++purges; }

    // A reply split into 64-byte reports.
    void Queue(const std::vector<BYTE>& bytes)
    {
        for (size_t pos = 0; pos < bytes.size(); pos += 64)
            reports.emplace_back(bytes.begin() + static_cast<long>(pos),
                                 bytes.begin() + static_cast<long>(std::min(bytes.size(), pos + 64)));
    }

    std::mutex m_lock;
    std::deque<std::vector<BYTE>> reports;
    std::vector<std::vector<BYTE>> written;
    std::function<void()> onRead;
    int writeResult = HID_REPORT_SIZE;
    int endResult = 0;   // 0 time-out, -1 device gone
    bool repeatLast = false;
    int purges = 0;
};
