#pragma once
// The program's settings under the current user's key (platform settings
// store): subkey access as the main view does it, and the values it keeps.

#include "platform/core/CString.h"
#include "platform/core/Registry.h"

constexpr const char* REG_KEY_SETTINGS = "Software\\Tzv-Sarnok_PQOR-GV1.00_GB2312.exe";
constexpr const char* REG_SUBKEY_PC_FILE = "PC_File";
constexpr const char* REG_SUBKEY_DSPMCU = "DspMcu";
constexpr const char* REG_SUBKEY_LINE_SET = "Line_Set";

constexpr int SETTINGS_FOLDER_KINDS = 4;
constexpr int SETTINGS_PATH_LEN = 260;
constexpr int SETTINGS_NAME_LEN = 300;
constexpr int SETTINGS_SHORT_LEN = 10;

// Full path of the firmware update file; "DspMcu" value "Name".
extern CString g_strUpdateFilePath;
// The line setting, 1 at start; "Line_Set" value "Line_Set".
extern int g_nLineSet;

// Opens REG_KEY_SETTINGS\subkey with full access; NULL when it is missing.
HKEY OpenSettingsKey(LPCTSTR lpszSubKey);
// Creates it (non-volatile, full access); NULL when that fails.
HKEY CreateSettingsKey(LPCTSTR lpszSubKey);

// Reads a string value into a buffer of cbBuffer bytes (the NUL counted);
// a missing value, another type or one too long for the buffer fails and
// leaves the buffer as it was.
BOOL ReadSettingString(HKEY hKey, LPCTSTR lpszValue, char* pBuffer, DWORD cbBuffer);
// Writes a REG_SZ with its terminating NUL.
BOOL WriteSettingString(HKEY hKey, LPCTSTR lpszValue, LPCTSTR lpszText);

// Leading decimal digits of the text (an optional sign first); none give 0.
int LeadingDecimal(const char* pszText);

// TRUE unless the path exists and is a folder.
BOOL IsFolderMissing(LPCTSTR lpszPath);

// Copies the text into a fixed buffer, cut to fit, NUL-terminated.
void CopyToBuffer(char* pBuffer, size_t cbBuffer, LPCTSTR lpszText);
