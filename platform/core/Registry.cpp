#include "platform/core/Registry.h"

#include "platform/core/Debug.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <unistd.h>

struct HKEY__ {
    QString group;  // QSettings group of the key
    bool readOnly;
};

namespace {

// A larger file is not ours: the store stays a few kilobytes.
constexpr qint64 MAX_STORE_BYTES = 1024 * 1024;

// What the file holds, by QSettings key ("HKCU/keys/software/exists").
using Entries = std::map<QString, QVariant>;

std::mutex g_registryLock;
std::set<HKEY> g_openKeys;
QString g_registryFile;
// Read at the first call after start-up or SetRegistryFile; null when the
// file is not a store and could not be set aside. Every use holds
// g_registryLock.
std::unique_ptr<Entries> g_pStore;
bool g_bStoreOpened = false;
// The file last written, for the sync to the disk at exit.
std::string g_strWrittenFile;

// What the file was when the store last read or wrote it. Another copy of
// the program may write it meanwhile: a changed file is read again before
// the next call, so no copy writes back settings older than the file's.
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtimeNs = -1;
    bool operator==(const FileStamp&) const = default;
};
FileStamp g_stamp;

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

Entries* openStore()
{
    const QString path = registryFile();
    if (QFileInfo(path).size() > MAX_STORE_BYTES && !setAside(path))
        return nullptr;
    auto entries = std::make_unique<Entries>();
    {
        // QSettings only reads here: with nothing changed it writes nothing.
        QSettings settings(path, QSettings::IniFormat);
        if (isStore(settings)) {
            for (const QString& key : settings.allKeys())
                (*entries)[key] = settings.value(key);
        } else if (!setAside(path)) {
            return nullptr;
        }
    }
    g_pStore = std::move(entries);
    return g_pStore.get();
}

FileStamp stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(path.toStdString().c_str(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

// The store, read at the first call and again whenever the file changed
// since. A file gone meanwhile changes nothing: the store keeps what it
// holds and writes it back at the next change. Lock held.
Entries* store()
{
    const FileStamp stamp = stampOf(registryFile());
    const bool bFileGone = stamp.size < 0;
    if (!g_bStoreOpened || (!bFileGone && !(stamp == g_stamp))) {
        g_bStoreOpened = true;
        openStore();
        g_stamp = stampOf(registryFile());
    }
    return g_pStore.get();
}

// Held by a call that may write, from before it reads the store to after
// the write: two copies of the program then change the file one after the
// other, each on top of the other's changes. The lock is on the store's
// folder, so it leaves no file of its own.
class StoreWriteLock {
public:
    StoreWriteLock()
    {
        const std::string file = registryFile().toStdString();
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
        m_fd = ::open(std::filesystem::path(file).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~StoreWriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;

private:
    int m_fd = -1;
};

// The entries whose key starts with prefix.
std::pair<Entries::iterator, Entries::iterator> withPrefix(Entries& entries, const QString& prefix)
{
    auto first = entries.lower_bound(prefix);
    auto last = first;
    while (last != entries.end() && last->first.startsWith(prefix))
        ++last;
    return {first, last};
}

// A key as QSettings writes it in an INI file: '/' becomes '\', letters,
// digits, '_', '-' and '.' stay, every other character is %XX or %UXXXX.
void appendIniKey(QByteArray& out, QStringView key)
{
    static const char hex[] = "0123456789ABCDEF";
    for (QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                   c == u'-' || c == u'.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 0xF];
        }
    }
}

// A string in quotes as QSettings reads it back: '"' and '\' escaped,
// control characters as \xNN (and a hex digit right after one too, which
// the reader would take as part of it), a leading '@' doubled.
void appendIniString(QByteArray& out, const QString& text)
{
    QString escaped = text.startsWith(u'@') ? QStringLiteral("@") : QString();
    bool bAfterHexEscape = false;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        const bool bHexDigit = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (c < 0x20 || (bAfterHexEscape && bHexDigit)) {
            escaped += QStringLiteral("\\x") + QString::number(static_cast<int>(c), 16);
            bAfterHexEscape = true;
            continue;
        }
        bAfterHexEscape = false;
        if (c == u'"' || c == u'\\')
            escaped += u'\\';
        escaped += qc;
    }
    out += '"' + escaped.toUtf8() + '"';
}

QByteArray iniText(const Entries& entries)
{
    QByteArray out;
    QString section;
    for (const auto& [key, value] : entries) {
        const qsizetype slash = key.indexOf(u'/');
        if (slash <= 0)
            continue;  // a store keeps every key below a root
        if (QStringView(key).left(slash) != section) {
            section = key.left(slash);
            out += '[';
            appendIniKey(out, section);
            out += "]\n";
        }
        appendIniKey(out, QStringView(key).mid(slash + 1));
        out += '=';
        if (value.typeId() == QMetaType::QStringList) {
            const QStringList parts = value.toStringList();
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    out += ", ";
                appendIniString(out, parts[i]);
            }
        } else {
            appendIniString(out, value.toString());
        }
        out += '\n';
    }
    return out;
}

void syncWrittenFileToDisk()
{
    std::lock_guard guard(g_registryLock);
    if (g_strWrittenFile.empty())
        return;
    const int fd = ::open(g_strWrittenFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fdatasync(fd);
        ::close(fd);
    }
}

// Writes the store through to its file after every change, as a new file
// renamed over the old one, so the file is always whole. There is no sync
// to the disk per change (it cost tens of milliseconds each on start-up):
// the file is in the system's hands when the call returns, so a setting
// survives the program being killed or crashing a moment later; only a
// power cut or system crash within the kernel's write-back delay (about
// 30 s) can lose the latest changes, never the older file. The file is
// synced to the disk once more when the program ends. Lock held.
bool writeStore()
{
    const QString path = registryFile();
    const std::string file = path.toStdString();
    const std::string temp = file + ".new";
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    const QByteArray text = iniText(*g_pStore);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written, static_cast<size_t>(text.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    const bool bWritten = ::close(fd) == 0 && written == text.size();
    if (!bWritten || std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    static const bool bSyncAtExit = std::atexit(&syncWrittenFileToDisk) == 0;
    (void)bSyncAtExit;
    g_strWrittenFile = file;
    g_stamp = stampOf(path);
    return true;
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

// The key's group when it may be written; otherwise the answer to give.
LSTATUS writableGroup(HKEY hKey, QString& group)
{
    bool readOnly;
    if (!resolve(hKey, group, readOnly))
        return ERROR_INVALID_HANDLE;
    return readOnly ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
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

bool keyExists(const Entries& entries, const QString& group)
{
    if (!group.contains('/'))
        return true;
    auto it = entries.find(group + "/exists");
    return it != entries.end() && it->second.toBool();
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

bool readValue(const Entries& entries, const QString& key, StoredValue& value)
{
    auto it = entries.find(key);
    if (it == entries.end())
        return false;
    QStringList parts = it->second.toStringList();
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
    Entries* entries = store();
    if (!entries || !keyExists(*entries, target))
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
    StoreWriteLock writeLock;
    QString group;
    bool readOnly;
    if (!resolve(hKey, group, readOnly))
        return ERROR_INVALID_HANDLE;
    Entries* entries = store();
    if (!entries)
        return ERROR_ACCESS_DENIED;
    QString target = subGroup(group, lpSubKey);
    bool existed = keyExists(*entries, target);
    if (!existed) {
        if (readOnly)
            return ERROR_ACCESS_DENIED;
        // Every missing key on the way is created, as on Windows.
        QString path = group;
        for (const QString& part : QString::fromUtf8(lpSubKey ? lpSubKey : "").split('\\', Qt::SkipEmptyParts)) {
            path += "/keys/" + escapeName(part);
            (*entries)[path + "/exists"] = QStringLiteral("true");
        }
        if (!writeStore())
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
    Entries* entries = store();
    StoredValue value;
    if (!entries || !keyExists(*entries, group) || !readValue(*entries, valueKey(group, lpValueName), value))
        return ERROR_FILE_NOT_FOUND;
    if (lpType)
        *lpType = value.type;
    return copyOut(value.data, lpData, lpcbData);
}

LSTATUS RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    std::lock_guard guard(g_registryLock);
    StoreWriteLock writeLock;
    QString group;
    if (const LSTATUS status = writableGroup(hKey, group); status != ERROR_SUCCESS)
        return status;
    if (!lpData && cbData > 0)
        return ERROR_INVALID_PARAMETER;
    Entries* entries = store();
    if (!entries)
        return ERROR_ACCESS_DENIED;
    if (!keyExists(*entries, group))
        return ERROR_FILE_NOT_FOUND;
    QByteArray data(reinterpret_cast<const char*>(lpData), static_cast<qsizetype>(lpData ? cbData : 0));
    QVariant value = QStringList{QString::fromUtf8(lpValueName ? lpValueName : ""), QString::number(dwType),
                                 QString::fromLatin1(data.toBase64())};
    QVariant& stored = (*entries)[valueKey(group, lpValueName)];
    // The same value again leaves the file alone.
    if (stored.toStringList() == value.toStringList())
        return ERROR_SUCCESS;
    stored = std::move(value);
    return writeStore() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LSTATUS RegDeleteValue(HKEY hKey, LPCTSTR lpValueName)
{
    std::lock_guard guard(g_registryLock);
    StoreWriteLock writeLock;
    QString group;
    if (const LSTATUS status = writableGroup(hKey, group); status != ERROR_SUCCESS)
        return status;
    Entries* entries = store();
    auto it = entries ? entries->find(valueKey(group, lpValueName)) : Entries::iterator();
    if (!entries || it == entries->end())
        return ERROR_FILE_NOT_FOUND;
    entries->erase(it);
    return writeStore() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

namespace {

LSTATUS deleteKey(HKEY hKey, LPCTSTR lpSubKey, bool recursive)
{
    std::lock_guard guard(g_registryLock);
    StoreWriteLock writeLock;
    QString group;
    if (const LSTATUS status = writableGroup(hKey, group); status != ERROR_SUCCESS)
        return status;
    QString target = subGroup(group, lpSubKey);
    if (!target.contains('/'))
        return ERROR_ACCESS_DENIED;  // a root
    Entries* entries = store();
    if (!entries || !keyExists(*entries, target))
        return ERROR_FILE_NOT_FOUND;
    auto subkeys = withPrefix(*entries, target + "/keys/");
    if (subkeys.first != subkeys.second && !recursive)
        return ERROR_ACCESS_DENIED;
    auto all = withPrefix(*entries, target + "/");
    entries->erase(all.first, all.second);
    return writeStore() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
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
    Entries* entries = store();
    if (!entries)
        return ERROR_NO_MORE_ITEMS;
    // In key order, the order of the escaped names.
    auto values = withPrefix(*entries, group + "/values/");
    if (dwIndex >= static_cast<DWORD>(std::distance(values.first, values.second)))
        return ERROR_NO_MORE_ITEMS;
    StoredValue value;
    if (!readValue(*entries, std::next(values.first, dwIndex)->first, value))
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
