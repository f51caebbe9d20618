/*
 * Keeps the view's folders, update file name, update folder, language name and line set in
 * settings keys. Every key is held by CSettingsKey, which closes it on scope exit. A load falls
 * back to the documents folder for a path that cannot be read or no longer exists, and a missing
 * key is created holding the current values; saves write only to keys that open, except the folder
 * saves, which create a missing folders key.
 */
#include "shell/VelmarView.h"

#include "shell/Language.h"

#include <cstdio>

namespace {

// Indexed by nKind - 1, so kind 1 is "File_Path" and kind 4 is "Hex".
const char* const s_folderValues[SETTINGS_FOLDER_KINDS] = {"File_Path", "AllFile_Path", "Map_Path", "Hex"};

// RAII for an open settings key.
class CSettingsKey {
public:
    explicit CSettingsKey(HKEY hKey) : m_hKey(hKey) {}
    ~CSettingsKey()
    {
        if (m_hKey)
            RegCloseKey(m_hKey);
    }
    // Not copyable, so each handle is closed exactly once.
    CSettingsKey(const CSettingsKey&) = delete;
    CSettingsKey& operator=(const CSettingsKey&) = delete;
    operator HKEY() const { return m_hKey; }

private:
    HKEY m_hKey;
};

// A missing folders key is made with every folder at the documents folder.
void CreateFolderKey(char (&folders)[SETTINGS_FOLDER_KINDS][SETTINGS_PATH_LEN], const CString& strDocuments)
{
    CSettingsKey created(CreateSettingsKey(REG_SUBKEY_PC_FILE));
    for (int k = 0; k < SETTINGS_FOLDER_KINDS; ++k) {
        CopyToBuffer(folders[k], SETTINGS_PATH_LEN, strDocuments);
        WriteSettingString(created, s_folderValues[k], folders[k]);
    }
}

void WriteDspMcuValues(HKEY hKey, const char* pszUpdateFolder)
{
    WriteSettingString(hKey, "Name", g_strUpdateFilePath);
    WriteSettingString(hKey, "Path", pszUpdateFolder);
    WriteSettingString(hKey, "Language", g_strLanguageName);
}

void WriteLineSet(HKEY hKey)
{
    char szText[16];
    std::snprintf(szText, sizeof(szText), "%d", g_nLineSet);
    WriteSettingString(hKey, "Line_Set", szText);
}

}  // namespace

int CVelmarView::LoadFolderSetting(int nKind)
{
    CSettingsKey key(OpenSettingsKey(REG_SUBKEY_PC_FILE));
    if (!key) {
        // With no key, all folders are reset and written at once, whatever nKind asked for.
        CreateFolderKey(m_szFolders, m_strMyDocuments);
        return 1;
    }
    // nKind is 1-based; out-of-range kinds do nothing and still return 1.
    if (nKind < 1 || nKind > SETTINGS_FOLDER_KINDS)
        return 1;
    char* pszFolder = m_szFolders[nKind - 1];
    // The fallback is written back so the next load reads a usable folder.
    if (!ReadSettingString(key, s_folderValues[nKind - 1], pszFolder, SETTINGS_PATH_LEN) ||
        IsFolderMissing(pszFolder)) {
        CopyToBuffer(pszFolder, SETTINGS_PATH_LEN, m_strMyDocuments);
        WriteSettingString(key, s_folderValues[nKind - 1], pszFolder);
    }
    return 1;
}

int CVelmarView::SaveFolderSetting(int nKind)
{
    CSettingsKey key(OpenSettingsKey(REG_SUBKEY_PC_FILE));
    if (!key) {
        CreateFolderKey(m_szFolders, m_strMyDocuments);
        return 1;
    }
    if (nKind < 1 || nKind > SETTINGS_FOLDER_KINDS)
        return 1;
    char* pszFolder = m_szFolders[nKind - 1];
    // When the write fails, the buffer is replaced by the documents folder and written once more.
    if (!WriteSettingString(key, s_folderValues[nKind - 1], pszFolder)) {
        CopyToBuffer(pszFolder, SETTINGS_PATH_LEN, m_strMyDocuments);
        WriteSettingString(key, s_folderValues[nKind - 1], pszFolder);
    }
    return 1;
}

int CVelmarView::LoadDspMcuSettings()
{
    CSettingsKey key(OpenSettingsKey(REG_SUBKEY_DSPMCU));
    if (!key) {
        // The temporary key is closed at the end of this statement, after the writes.
        WriteDspMcuValues(CSettingsKey(CreateSettingsKey(REG_SUBKEY_DSPMCU)), m_szUpdateFolder);
        return 1;
    }
    // A value that cannot be read gives an empty text.
    char szName[SETTINGS_NAME_LEN] = {};
    char szLanguage[SETTINGS_SHORT_LEN] = {};
    ReadSettingString(key, "Name", szName, sizeof(szName));
    g_strUpdateFilePath = szName;
    // Unlike the folder loads, the fallback path is not written back here.
    if (!ReadSettingString(key, "Path", m_szUpdateFolder, SETTINGS_PATH_LEN) || IsFolderMissing(m_szUpdateFolder))
        CopyToBuffer(m_szUpdateFolder, SETTINGS_PATH_LEN, m_strMyDocuments);
    ReadSettingString(key, "Language", szLanguage, sizeof(szLanguage));
    g_strLanguageName = szLanguage;
    return 1;
}

int CVelmarView::SaveDspMcuSettings()
{
    CSettingsKey key(OpenSettingsKey(REG_SUBKEY_DSPMCU));
    if (key)
        WriteDspMcuValues(key, m_szUpdateFolder);
    return 1;
}

int CVelmarView::LoadLineSetSetting()
{
    CSettingsKey key(OpenSettingsKey(REG_SUBKEY_LINE_SET));
    if (key) {
        char szLineSet[SETTINGS_SHORT_LEN] = {};
        ReadSettingString(key, "Line_Set", szLineSet, sizeof(szLineSet));
        g_nLineSet = LeadingDecimal(szLineSet);
        return 1;
    }
    // A missing key is created holding the current g_nLineSet.
    WriteLineSet(CSettingsKey(CreateSettingsKey(REG_SUBKEY_LINE_SET)));
    return 1;
}

int CVelmarView::SaveLineSetSetting()
{
    CSettingsKey key(OpenSettingsKey(REG_SUBKEY_LINE_SET));
    if (key)
        WriteLineSet(key);
    // The output page's EQ graph redraws here once it exists.
    return 1;
}

int CVelmarView::GetLineSet() const
{
    return g_nLineSet;
}

void CVelmarView::SetLineSet(int nLineSet)
{
    g_nLineSet = nLineSet;
    SaveLineSetSetting();
}
