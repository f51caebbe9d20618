/*
 * Keeps the unit's HID link. It lists interfaces whose vendor, product and release match, picks a
 * path no other instance claims, opens it through the byte transport and marks the claim with a
 * registry value named by the path. A path counts as taken when the device lock reports it claimed
 * elsewhere or that value exists. Methods touching the paths or transport hold the recursive
 * m_lock, so nested calls such as FindAndOpenUsbDevice into PickFreeUsbPath into
 * EnumerateHidDevices take it again on one thread.
 */
#include "link/UsbLink.h"

#include "link/KTVCommandState.h"
#include "link/LinkGlobals.h"
#include "model/SendData.h"
#include "platform/core/Debug.h"
#include "platform/core/Registry.h"
#include "platform/io/DeviceLock.h"
#include "platform/io/HidByteTransport.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

const char* const USB_CLAIM_KEY = "Software\\Tzv-Sarnok_PQOR-GV1.00_GB2312.exe\\USB";

namespace {

// The claim key, created when missing; null when the store cannot be used.
HKEY OpenClaimKey()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, USB_CLAIM_KEY, 0, KEY_ALL_ACCESS, &hKey) == ERROR_SUCCESS)
        return hKey;
    DWORD dwDisposition = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, USB_CLAIM_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &hKey, &dwDisposition) == ERROR_SUCCESS)
        return hKey;
    // Callers treat null as no store: IsUsbPathFree then reports the path free, and claiming or
    // deleting does nothing.
    return nullptr;
}

void ClearReports()
{
    std::memset(g_usbOutReport, 0, sizeof g_usbOutReport);
    std::memset(g_usbInReport, 0, sizeof g_usbInReport);
}

} // namespace

bool IsUnitIdentity(const HidDeviceInfo& info)
{
    // All three fields must match, so an interface with another release is never listed.
    return info.vendorId == g_nUsbVid && info.productId == g_nUsbPid && info.release == g_nUsbVersion;
}

CUsbLink::CUsbLink(std::unique_ptr<IByteTransport> pTransport)
    : m_pTransport(pTransport ? std::move(pTransport) : std::make_unique<CHidByteTransport>())
{
}

CUsbLink::~CUsbLink()
{
    CloseDevice();
}

void CUsbLink::CreateUsbRegKey()
{
    if (HKEY hKey = OpenClaimKey())
        RegCloseKey(hKey);
}

int CUsbLink::EnumerateHidDevices()
{
    std::lock_guard guard(m_lock);
    m_usbPaths.clear();
    for (const HidDeviceInfo& info : CurrentHidBackend().Enumerate())
        if (IsUnitIdentity(info))
            m_usbPaths.push_back(info.path);
    if (!m_usbPaths.empty())
        return 1;
    // No unit present: claims left by instances that ended badly go too.
    ResetUsbRegKey();
    g_bUsbOpen = 0;
    return 0;
}

int CUsbLink::IsUsbPathFree(const std::string& path) const
{
    std::lock_guard guard(m_lock);
    // The lock check is atomic between instances and comes first; the registry value is consulted
    // only when no live lock holds the path.
    if (CDeviceLock::IsClaimedElsewhere(path))
        return 0;
    HKEY hKey = OpenClaimKey();
    if (!hKey)
        return 1;
    DWORD cbData = 0;
    // Only the value's existence is tested; a null data buffer asks for the size alone, so the
    // stored text never matters.
    const bool bClaimed = RegQueryValueEx(hKey, path.c_str(), nullptr, nullptr, nullptr, &cbData) == ERROR_SUCCESS;
    RegCloseKey(hKey);
    return bClaimed ? 0 : 1;
}

int CUsbLink::PickFreeUsbPath()
{
    std::lock_guard guard(m_lock);
    // A still-free chosen path is kept without enumerating again; m_usbPaths then stays as the
    // last enumeration left it.
    if (!m_strUsbPath.empty() && IsUsbPathFree(m_strUsbPath))
        return 1;
    if (!EnumerateHidDevices())
        return 0;
    for (const std::string& path : m_usbPaths) {
        if (IsUsbPathFree(path)) {
            m_strUsbPath = path;
            return 1;
        }
    }
    m_strUsbPath.clear();
    return 0;
}

int CUsbLink::OpenUsbDevice()
{
    std::lock_guard guard(m_lock);
    if (m_strUsbPath.empty())
        return 0;
    // Purge runs only after a successful open, and the claim is written last, so a failed open
    // leaves no value behind.
    if (!m_pTransport->Open(m_strUsbPath, 0))
        return 0;
    m_pTransport->Purge();
    g_bUsbOpen = 1;
    ClaimUsbPath();
    return 1;
}

int CUsbLink::FindAndOpenUsbDevice()
{
    std::lock_guard guard(m_lock);
    // If the picked path fails to open, the loop tries each free path of the last enumeration in
    // turn, the failed one included since it was never claimed.
    if (PickFreeUsbPath() && OpenUsbDevice()) {
        g_nConnectionKind = CONNECTION_USB;
        return 1;
    }
    for (const std::string& path : m_usbPaths) {
        if (!IsUsbPathFree(path))
            continue;
        m_strUsbPath = path;
        if (OpenUsbDevice()) {
            g_nConnectionKind = CONNECTION_USB;
            return 1;
        }
    }
    m_strUsbPath.clear();
    return 0;
}

void CUsbLink::ClaimUsbPath()
{
    std::lock_guard guard(m_lock);
    HKEY hKey = OpenClaimKey();
    if (!hKey)
        return;
    static const char szClaim[] = "0";
    RegSetValueEx(hKey, m_strUsbPath.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(szClaim), sizeof szClaim);
    RegCloseKey(hKey);
}

void CUsbLink::DeleteUsbPathValue()
{
    std::lock_guard guard(m_lock);
    if (m_strUsbPath.empty())
        return;
    HKEY hKey = OpenClaimKey();
    if (!hKey)
        return;
    RegDeleteValue(hKey, m_strUsbPath.c_str());
    RegCloseKey(hKey);
}

void CUsbLink::ResetUsbRegKey()
{
    // Deleting the whole tree drops the claims of every instance, then an empty key is made ready
    // for new claims.
    DeleteUsbRegKey();
    CreateUsbRegKey();
}

int CUsbLink::DeleteUsbRegKey()
{
    return RegDeleteTree(HKEY_CURRENT_USER, USB_CLAIM_KEY) == ERROR_SUCCESS ? 1 : 0;
}

void CUsbLink::CloseDevice()
{
    std::lock_guard guard(m_lock);
    if (!m_pTransport->IsOpen())
        return;
    m_pTransport->Close();
    ClearReports();
}

int CUsbLink::ReopenUsb()
{
    std::lock_guard guard(m_lock);
    CloseDevice();
    // CloseDevice clears the reports only when something was open; this clear empties them in
    // either case before the new search.
    ClearReports();
    return FindAndOpenUsbDevice();
}

std::vector<std::string> CUsbLink::CollectFreeUsbPaths()
{
    std::lock_guard guard(m_lock);
    m_freeUsbPaths.clear();
    EnumerateHidDevices();
    for (const std::string& path : m_usbPaths)
        if (IsUsbPathFree(path))
            m_freeUsbPaths.push_back(path);
    return m_freeUsbPaths;
}

void CUsbLink::DiffDevices(std::vector<HidDeviceInfo>& arrived, std::vector<std::string>& removed)
{
    std::lock_guard guard(m_lock);
    arrived.clear();
    removed.clear();
    std::vector<HidDeviceInfo> now = CurrentHidBackend().Enumerate();
    // The first call reports nothing, since every present interface would otherwise count as
    // arrived.
    if (m_bKnownValid) {
        // Devices are matched by path alone.
        auto has = [](const std::vector<HidDeviceInfo>& list, const std::string& path) {
            return std::any_of(list.begin(), list.end(), [&](const HidDeviceInfo& d) { return d.path == path; });
        };
        for (const HidDeviceInfo& d : now)
            if (!has(m_known, d.path))
                arrived.push_back(d);
        for (const HidDeviceInfo& d : m_known)
            if (!has(now, d.path))
                removed.push_back(d.path);
    }
    m_known = std::move(now);
    m_bKnownValid = true;
}

bool CUsbLink::IsOpen() const
{
    return m_pTransport->IsOpen();
}

std::string CUsbLink::GetUsbPath() const
{
    std::lock_guard guard(m_lock);
    return m_strUsbPath;
}

void CUsbLink::SetUsbPath(const std::string& path)
{
    std::lock_guard guard(m_lock);
    m_strUsbPath = path;
}

std::vector<std::string> CUsbLink::GetUsbPaths() const
{
    std::lock_guard guard(m_lock);
    return m_usbPaths;
}

std::vector<std::string> CUsbLink::GetFreeUsbPaths() const
{
    std::lock_guard guard(m_lock);
    return m_freeUsbPaths;
}
