#include "platform/core/Registry.h"

#include "platform/core/Debug.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>

struct HKEY__ {
    QString group;  // QSettings group of the key
    bool readOnly;
};

namespace {

// A larger file is not ours: the store stays a few kilobytes.
constexpr qint64 MAX_STORE_BYTES = 1024 * 1024;

std::mutex g_registryLock;
std::set<HKEY> g_openKeys;
QString g_registryFile;
// Opened at the first call after start-up or SetRegistryFile; null when the
// file is not a store and could not be set aside. Every use holds
// g_registryLock.
std::unique_ptr<QSettings> g_pStore;
bool g_bStoreOpened = false;

QString registryFile()
{
    if (!g_registryFile.isEmpty())
        return g_registryFile;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/nerio/registry.ini";
}

// Every key of a store lies below one of the three roots.
bool isStore(const QSettings& settings)
{
    if (settings.status() != QSettings::NoError)
        return false;
    for (const QString& key : settings.allKeys())
        if (!key.startsWith("HKCU/") && !key.startsWith("HKCR/") && !key.startsWith("HKLM/"))
            return false;
    return true;
}

// Renames a file that is no store to <file>.bad, so the program starts on
// defaults and the bytes stay for a look. False when it stays in the way.
bool setAside(const QString& path)
{
    std::error_code error;
    std::filesystem::rename(path.toStdString(), path.toStdString() + ".bad", error);
    TRACE("settings file %s is not a store: %s\n", path.toUtf8().constData(),
          error ? error.message().c_str() : "set aside");
    return !error;
}

QSettings* openStore()
{
    const QString path = registryFile();
    if (QFileInfo(path).size() > MAX_STORE_BYTES && !setAside(path))
        return nullptr;
    auto store = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (!isStore(*store)) {
        store.reset();
        if (!setAside(path))
            return nullptr;
        store = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    // Writes sync at once under the lock; the deferred sync QSettings posts to
    // itself would run on some thread without it.
    store->moveToThread(nullptr);
    g_pStore = std::move(store);
    return g_pStore.get();
}

// The store, opened once. Lock held.
QSettings* store()
{
    if (!g_bStoreOpened) {
        g_bStoreOpened = true;
        openStore();
    }
    return g_pStore.get();
}

// QSettings treats '/' and '\' as group separators.
QString escapeName(const QString& name)
{
    QString lower = name.toLower();
    QString out;
    for (QChar c : lower) {
        if (c == '%')
            out += "%25";
        else if (c == '/')
            out += "%2F";
        else if (c == '\\')
            out += "%5C";
        else
            out += c;
    }
    return out.isEmpty() ? QStringLiteral("%00") : out;
}

bool isRoot(HKEY hKey)
{
    return hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CLASSES_ROOT;
}

// The key behind a handle, or false for an unknown one. Lock held.
bool resolve(HKEY hKey, QString& group, bool& readOnly)
{
    if (hKey == HKEY_CURRENT_USER) {
        group = "HKCU";
        readOnly = false;
    } else if (hKey == HKEY_CLASSES_ROOT) {
        group = "HKCR";
        readOnly = false;
    } else if (hKey == HKEY_LOCAL_MACHINE) {
        group = "HKLM";
        readOnly = true;
    } else if (g_openKeys.count(hKey)) {
        group = hKey->group;
        readOnly = hKey->readOnly;
    } else {
        return false;
    }
    return true;
}

QString subGroup(const QString& group, LPCTSTR lpSubKey)
{
    QString result = group;
    if (!lpSubKey)
        return result;
    for (const QString& part : QString::fromUtf8(lpSubKey).split('\\', Qt::SkipEmptyParts))
        result += "/keys/" + escapeName(part);
    return result;
}

bool keyExists(QSettings& settings, const QString& group)
{
    return !group.contains('/') || settings.value(group + "/exists").toBool();
}

QString valueKey(const QString& group, LPCTSTR lpValueName)
{
    return group + "/values/" + escapeName(QString::fromUtf8(lpValueName ? lpValueName : ""));
}

HKEY newHandle(const QString& group, bool readOnly)
{
    HKEY key = new HKEY__{group, readOnly};
    g_openKeys.insert(key);
    return key;
}

struct StoredValue {
    QString name;
    DWORD type = REG_NONE;
    QByteArray data;
};

bool readValue(QSettings& settings, const QString& key, StoredValue& value)
{
    QStringList parts = settings.value(key).toStringList();
    if (parts.size() != 3)
        return false;
    value.name = parts[0];
    value.type = parts[1].toUInt();
    value.data = QByteArray::fromBase64(parts[2].toLatin1());
    return true;
}

LSTATUS copyOut(const QByteArray& data, LPBYTE lpData, LPDWORD lpcbData)
{
    if (!lpcbData)
        return lpData ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD size = static_cast<DWORD>(data.size());
    if (lpData && *lpcbData < size) {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    if (lpData && size > 0)
        std::memcpy(lpData, data.constData(), size);
    *lpcbData = size;
    return ERROR_SUCCESS;
}

} // namespace

void SetRegistryFile(LPCTSTR lpszPath)
{
    std::lock_guard guard(g_registryLock);
    g_registryFile = lpszPath ? QString::fromUtf8(lpszPath) : QString();
    g_pStore.reset();
    g_bStoreOpened = false;
}

LSTATUS RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard guard(g_registryLock);
    QString group;
    bool readOnly;
    if (!resolve(hKey, group, readOnly))
        return ERROR_INVALID_HANDLE;
    QString target = subGroup(group, lpSubKey);
    QSettings* settings = store();
    if (!settings || !keyExists(*settings, target))
        return ERROR_FILE_NOT_FOUND;
    *phkResult = newHandle(target, readOnly);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, LPTSTR, DWORD, REGSAM, void*, PHKEY phkResult,
                       LPDWORD lpdwDisposition)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard guard(g_registryLock);
    QString group;
    bool readOnly;
    if (!resolve(hKey, group, readOnly))
        return ERROR_INVALID_HANDLE;
    QSettings* settings = store();
    if (!settings)
        return ERROR_ACCESS_DENIED;
    QString target = subGroup(group, lpSubKey);
    bool existed = keyExists(*settings, target);
    if (!existed) {
        if (readOnly)
            return ERROR_ACCESS_DENIED;
        // Every missing key on the way is created, as on Windows.
        QString path = group;
        for (const QString& part : QString::fromUtf8(lpSubKey ? lpSubKey : "").split('\\', Qt::SkipEmptyParts)) {
            path += "/keys/" + escapeName(part);
            settings->setValue(path + "/exists", true);
        }
        settings->sync();
        if (settings->status() != QSettings::NoError)
            return ERROR_ACCESS_DENIED;
    }
    if (lpdwDisposition)
        *lpdwDisposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *phkResult = newHandle(target, readOnly);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey)
{
    if (isRoot(hKey))
        return ERROR_SUCCESS;
    std::lock_guard guard(g_registryLock);
    if (!g_openKeys.erase(hKey))
        return ERROR_INVALID_HANDLE;
    delete hKey;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    std::lock_guard guard(g_registryLock);
    QString group;
    bool readOnly;
    if (!resolve(hKey, group, readOnly))
        return ERROR_INVALID_HANDLE;
    QSettings* settings = store();
    StoredValue value;
    if (!settings || !keyExists(*settings, group) || !readValue(*settings, valueKey(group, lpValueName), value))
        return ERROR_FILE_NOT_FOUND;
    if (lpType)
        *lpType = value.type;
    return copyOut(value.data, lpData, lpcbData);
}

LSTATUS RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    std::lock_guard guard(g_registryLock);
    QString group;
    bool readOnly;
    if (!resolve(hKey, group, readOnly))
        return ERROR_INVALID_HANDLE;
    if (readOnly)
        return ERROR_ACCESS_DENIED;
    if (!lpData && cbData > 0)
        return ERROR_INVALID_PARAMETER;
    QSettings* settings = store();
    if (!settings)
        return ERROR_ACCESS_DENIED;
    if (!keyExists(*settings, group))
        return ERROR_FILE_NOT_FOUND;
    QByteArray data(reinterpret_cast<const char*>(lpData), static_cast<qsizetype>(lpData ? cbData : 0));
    settings->setValue(valueKey(group, lpValueName),
                       QStringList{QString::fromUtf8(lpValueName ? lpValueName : ""), QString::number(dwType),
                                   QString::fromLatin1(data.toBase64())});
    // Written through at once: a setting is never lost to a crash.
    settings->sync();
    return settings->status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LSTATUS RegDeleteValue(HKEY hKey, LPCTSTR lpValueName)
{
    std::lock_guard guard(g_registryLock);
    QString group;
    bool readOnly;
    if (!resolve(hKey, group, readOnly))
        return ERROR_INVALID_HANDLE;
    if (readOnly)
        return ERROR_ACCESS_DENIED;
    QSettings* settings = store();
    QString key = valueKey(group, lpValueName);
    if (!settings || !settings->contains(key))
        return ERROR_FILE_NOT_FOUND;
    settings->remove(key);
    settings->sync();
    return ERROR_SUCCESS;
}

namespace {

LSTATUS deleteKey(HKEY hKey, LPCTSTR lpSubKey, bool recursive)
{
    std::lock_guard guard(g_registryLock);
    QString group;
    bool readOnly;
    if (!resolve(hKey, group, readOnly))
        return ERROR_INVALID_HANDLE;
    if (readOnly)
        return ERROR_ACCESS_DENIED;
    QString target = subGroup(group, lpSubKey);
    if (!target.contains('/'))
        return ERROR_ACCESS_DENIED;  // a root
    QSettings* settings = store();
    if (!settings || !keyExists(*settings, target))
        return ERROR_FILE_NOT_FOUND;
    settings->beginGroup(target + "/keys");
    bool hasSubkeys = !settings->childGroups().isEmpty();
    settings->endGroup();
    if (hasSubkeys && !recursive)
        return ERROR_ACCESS_DENIED;
    settings->remove(target);
    settings->sync();
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey)
{
    return deleteKey(hKey, lpSubKey, false);
}

LSTATUS RegDeleteTree(HKEY hKey, LPCTSTR lpSubKey)
{
    return deleteKey(hKey, lpSubKey, true);
}

LSTATUS RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                     LPBYTE lpData, LPDWORD lpcbData)
{
    std::lock_guard guard(g_registryLock);
    QString group;
    bool readOnly;
    if (!resolve(hKey, group, readOnly))
        return ERROR_INVALID_HANDLE;
    QSettings* settings = store();
    if (!settings)
        return ERROR_NO_MORE_ITEMS;
    settings->beginGroup(group + "/values");
    QStringList keys = settings->childKeys();
    settings->endGroup();
    keys.sort();
    if (dwIndex >= static_cast<DWORD>(keys.size()))
        return ERROR_NO_MORE_ITEMS;
    StoredValue value;
    if (!readValue(*settings, group + "/values/" + keys[static_cast<qsizetype>(dwIndex)], value))
        return ERROR_NO_MORE_ITEMS;
    if (!lpValueName || !lpcchValueName)
        return ERROR_INVALID_PARAMETER;
    QByteArray name = value.name.toUtf8();
    if (*lpcchValueName < static_cast<DWORD>(name.size()) + 1) {
        *lpcchValueName = static_cast<DWORD>(name.size()) + 1;
        return ERROR_MORE_DATA;
    }
    std::memcpy(lpValueName, name.constData(), static_cast<size_t>(name.size()) + 1);
    *lpcchValueName = static_cast<DWORD>(name.size());
    if (lpType)
        *lpType = value.type;
    return copyOut(value.data, lpData, lpcbData);
}
