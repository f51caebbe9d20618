/*
 * Wraps the settings store under the current user's key. Callers open or create a subkey of
 * REG_KEY_SETTINGS, read and write string values through fixed byte buffers, then parse or copy
 * them with the small helpers. Every helper checks for a null handle or buffer and fails or
 * returns without touching anything.
 */
#include "shell/Settings.h"

#include "platform/core/FileSystem.h"

#include <cstdlib>
#include <cstring>

CString g_strUpdateFilePath;
int g_nLineSet = 1;

namespace {

// For example, "PC_File" becomes REG_KEY_SETTINGS followed by "\PC_File".
CString KeyPath(LPCTSTR lpszSubKey)
{
    return CString(REG_KEY_SETTINGS) + "\\" + lpszSubKey;
}

}  // namespace

HKEY OpenSettingsKey(LPCTSTR lpszSubKey)
{
    HKEY hKey = nullptr;
    // A key that is missing or can't be opened gives nullptr. The caller closes any handle it gets
    // back.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, KeyPath(lpszSubKey), 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

HKEY CreateSettingsKey(LPCTSTR lpszSubKey)
{
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    // The disposition is not checked, so an existing key and a newly made one look the same to the
    // caller.
    if (RegCreateKeyEx(HKEY_CURRENT_USER, KeyPath(lpszSubKey), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &hKey, &dwDisposition) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

BOOL ReadSettingString(HKEY hKey, LPCTSTR lpszValue, char* pBuffer, DWORD cbBuffer)
{
    if (!hKey || !pBuffer || cbBuffer == 0)
        return FALSE;
    // Read into a scratch copy so a failed read leaves the caller's buffer.
    std::string scratch(cbBuffer, '\0');
    DWORD dwType = 0;
    // cbData goes in as the buffer size and comes back as the stored size. A value bigger than the
    // buffer makes the query fail rather than cut it short.
    DWORD cbData = cbBuffer;
    if (RegQueryValueEx(hKey, lpszValue, nullptr, &dwType, reinterpret_cast<LPBYTE>(scratch.data()), &cbData) !=
            ERROR_SUCCESS ||
        dwType != REG_SZ || cbData > cbBuffer)
        return FALSE;
    // A value stored without its terminator still ends inside the buffer.
    if (cbData == cbBuffer && scratch[cbBuffer - 1] != '\0')
        return FALSE;
    // Zeroing first leaves every byte past the value at NUL. For example, "abc" read into 10 bytes
    // copies 4 and leaves 6 zeros.
    std::memset(pBuffer, 0, cbBuffer);
    std::memcpy(pBuffer, scratch.data(), cbData);
    return TRUE;
}

BOOL WriteSettingString(HKEY hKey, LPCTSTR lpszValue, LPCTSTR lpszText)
{
    if (!hKey)
        return FALSE;
    const char* psz = lpszText ? lpszText : "";
    // The length is strlen plus 1, so the terminator is stored. A null text writes an empty string
    // of 1 byte.
    return RegSetValueEx(hKey, lpszValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(psz),
                         static_cast<DWORD>(std::strlen(psz) + 1)) == ERROR_SUCCESS;
}

int LeadingDecimal(const char* pszText)
{
    // atoi stops at the first non-digit: "12ab" gives 12 and "abc" gives 0.
    return pszText ? std::atoi(pszText) : 0;
}

BOOL IsFolderMissing(LPCTSTR lpszPath)
{
    if (!lpszPath || !*lpszPath)
        return TRUE;
    const DWORD dwAttributes = GetFileAttributes(lpszPath);
    // A path that names a file instead of a folder counts as missing too.
    return dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void CopyToBuffer(char* pBuffer, size_t cbBuffer, LPCTSTR lpszText)
{
    if (!pBuffer || cbBuffer == 0)
        return;
    // At most cbBuffer-1 bytes are copied, and the zeroed last byte ends the string. A
    // 15-character text in 10 bytes keeps its first 9.
    std::memset(pBuffer, 0, cbBuffer);
    if (lpszText)
        std::strncpy(pBuffer, lpszText, cbBuffer - 1);
}
