#pragma once
// The USB HID transport: finds the unit's interfaces, picks one no other
// running instance claims, opens it and keeps the claim.
//
// A claim is the registry value named by the device path under the "USB"
// subkey, as other instances look for it, together with the lock file the
// HID backend holds while the device is open (hidraw does not open
// exclusively): the lock makes test-and-claim atomic between instances and
// dies with a crashed process.
//
// The GUI thread's device check and the worker's reopen during an update use
// one link at once: the paths and the connection are kept under its lock.

#include "platform/core/WinTypes.h"
#include "platform/io/ByteTransport.h"
#include "platform/io/HidTransport.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

constexpr WORD g_nUsbVid = 0x0483;
constexpr WORD g_nUsbPid = 0x5750;
constexpr WORD g_nUsbVersion = 0x0200;

extern const char* const USB_CLAIM_KEY;  // below HKEY_CURRENT_USER

bool IsUnitIdentity(const HidDeviceInfo& info);

class CUsbLink
{
public:
    // Over the HID byte transport unless another one is given.
    explicit CUsbLink(std::unique_ptr<IByteTransport> pTransport = nullptr);
    ~CUsbLink();
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;

    void CreateUsbRegKey();
    // Rebuilds m_usbPaths with the present interfaces of the unit's identity;
    // with none, every claim is dropped and g_bUsbOpen cleared. 1 when found.
    int EnumerateHidDevices();
    int IsUsbPathFree(const std::string& path) const;
    int PickFreeUsbPath();
    // Opens m_strUsbPath, sets g_bUsbOpen and claims it. 1 when opened.
    int OpenUsbDevice();
    int FindAndOpenUsbDevice();
    void ClaimUsbPath();
    void DeleteUsbPathValue();
    void ResetUsbRegKey();
    int DeleteUsbRegKey();
    // Closes the handle and clears both report buffers.
    void CloseDevice();
    int ReopenUsb();
    // The free paths the connect button offers (entry i is command 6600 + i).
    std::vector<std::string> CollectFreeUsbPaths();

    // Every HID interface present now against the last look: what arrived
    // and what left since. The view calls it from a 1 s timer, because the
    // platform gives no device notifications; the first call only records.
    void DiffDevices(std::vector<HidDeviceInfo>& arrived, std::vector<std::string>& removed);

    bool IsOpen() const;
    // What the frames go through; a close on another thread lets a transfer
    // in progress end on its own.
    IByteTransport& Transport() const { return *m_pTransport; }

    // The device path of the link (empty: none).
    std::string GetUsbPath() const;
    void SetUsbPath(const std::string& path);
    // The unit's paths of the last enumeration, and the free ones of the
    // last collection.
    std::vector<std::string> GetUsbPaths() const;
    std::vector<std::string> GetFreeUsbPaths() const;

private:
    mutable std::recursive_mutex m_lock;
    std::string m_strUsbPath;
    std::vector<std::string> m_usbPaths;
    std::vector<std::string> m_freeUsbPaths;
    std::unique_ptr<IByteTransport> m_pTransport;
    std::vector<HidDeviceInfo> m_known;
    bool m_bKnownValid = false;
};
