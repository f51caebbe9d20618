/*
 * Tests how the view keeps its settings in a file-backed registry store. The view's load and save
 * methods write and read the DspMcu, PC_File and Line_Set keys, and the test helpers read and
 * plant values directly through the same setting functions. Each test gets its own temporary
 * folder holding registry.ini and a docs folder, which the view uses as its documents folder for
 * defaults and fallbacks. The globals filled by the load methods are reset before every test
 * because they outlive it. The last test checks that value names of any characters survive a
 * reload of the store from its file.
 */
#include "shell/Settings.h"

#include "platform/core/Registry.h"
#include "platform/gui/Wnd.h"
#include "platform/core/PostedMessages.h"
#include "shell/Language.h"
#include "shell/VelmarView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        // The process id and the test name keep tests and parallel runs from sharing one store,
        // and remove_all clears what an earlier run with the same id left behind.
        m_dir = fs::temp_directory_path() /
                ("nerio-settings-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "docs");
        // Every setting and Reg call from here on goes to this file until TearDown passes nullptr.
        SetRegistryFile((m_dir / "registry.ini").c_str());
        m_docs = (m_dir / "docs").string();
        // The load methods write these globals and they persist between tests; the first-start
        // test expects 1 both in g_nLineSet and in the stored text.
        g_strLanguageName.Empty();
        g_strUpdateFilePath.Empty();
        g_nLineSet = 1;
        m_view = std::make_unique<CVelmarView>();
        // Both the documents path and the update folder point at docs, so every default and
        // fallback the tests compare equals m_docs.
        m_view->m_strMyDocuments = m_docs.c_str();
        CopyToBuffer(m_view->m_szUpdateFolder, SETTINGS_PATH_LEN, m_docs.c_str());
    }
    void TearDown() override
    {
        m_view.reset();
        SetRegistryFile(nullptr);
        fs::remove_all(m_dir);
    }

    // The two markers let a test tell a missing key from a missing value and from a stored empty
    // string.
    static std::string Read(const char* subKey, const char* value)
    {
        HKEY hKey = OpenSettingsKey(subKey);
        if (!hKey)
            return "<no key>";
        char buffer[400] = {};
        const BOOL ok = ReadSettingString(hKey, value, buffer, sizeof(buffer));
        RegCloseKey(hKey);
        return ok ? buffer : "<no value>";
    }
    // ASSERT_NE inside a void helper ends only the helper on failure, not the calling test.
    static void Write(const char* subKey, const char* value, const char* text)
    {
        HKEY hKey = CreateSettingsKey(subKey);
        ASSERT_NE(hKey, nullptr);
        WriteSettingString(hKey, value, text);
        RegCloseKey(hKey);
    }

    fs::path m_dir;
    std::string m_docs;
    std::unique_ptr<CVelmarView> m_view;
};

TEST_F(SettingsTest, FirstStartCreatesEveryKeyWithItsDefaults)
{
    // On an empty store the load creates DspMcu with empty Name and Language and Path set to the
    // documents folder.
    m_view->LoadDspMcuSettings();
    EXPECT_EQ(Read("DspMcu", "Name"), "");
    EXPECT_EQ(Read("DspMcu", "Path"), m_docs);
    EXPECT_EQ(Read("DspMcu", "Language"), "");

    m_view->SaveFolderSetting(0);
    for (const char* value : {"File_Path", "AllFile_Path", "Map_Path", "Hex"})
        EXPECT_EQ(Read("PC_File", value), m_docs) << value;

    m_view->LoadLineSetSetting();
    EXPECT_EQ(Read("Line_Set", "Line_Set"), "1");
    EXPECT_EQ(g_nLineSet, 1);
}

TEST_F(SettingsTest, FoldersRoundTripAndMissingOnesFallBackToDocuments)
{
    const fs::path presets = m_dir / "presets";
    fs::create_directories(presets);
    std::ofstream(m_dir / "a-file.txt") << "x";

    // Kind n selects m_szFolders[n - 1]: kind 1 is File_Path from folder 0, 2 is AllFile_Path from
    // 1, 3 is Map_Path from 2.
    m_view->SaveFolderSetting(0);
    CopyToBuffer(m_view->m_szFolders[0], SETTINGS_PATH_LEN, presets.c_str());
    m_view->SaveFolderSetting(1);
    EXPECT_EQ(Read("PC_File", "File_Path"), presets.string());
    EXPECT_EQ(Read("PC_File", "AllFile_Path"), m_docs) << "only the given kind is written";

    // A fresh view reads kind 1, so the folder can only have come from the store.
    CVelmarView other;
    other.m_strMyDocuments = m_docs.c_str();
    other.LoadFolderSetting(1);
    EXPECT_EQ(std::string(other.m_szFolders[0]), presets.string());

    // A missing directory, a path to a regular file and empty text each load as the documents
    // folder, and that fallback is written back.
    const struct {
        const char* why;
        std::string stored;
    } cases[] = {{"deleted folder", (m_dir / "gone").string()}, {"a file", (m_dir / "a-file.txt").string()},
                 {"empty", ""}};
    for (const auto& c : cases) {
        Write("PC_File", "Map_Path", c.stored.c_str());
        other.LoadFolderSetting(3);
        EXPECT_EQ(std::string(other.m_szFolders[2]), m_docs) << c.why;
        EXPECT_EQ(Read("PC_File", "Map_Path"), m_docs) << c.why << ": written back";
    }
}

TEST_F(SettingsTest, DeletedPcFileKeyIsRecreatedWithDocumentsEverywhere)
{
    m_view->SaveFolderSetting(0);
    // With the whole PC_File key gone, saving kind 2 recreates the key with documents in every
    // value and overwrites the folder buffer being saved.
    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, (std::string(REG_KEY_SETTINGS) + "\\PC_File").c_str()), ERROR_SUCCESS);
    const fs::path chosen = m_dir / "chosen";
    fs::create_directories(chosen);
    CopyToBuffer(m_view->m_szFolders[1], SETTINGS_PATH_LEN, chosen.c_str());
    m_view->SaveFolderSetting(2);
    EXPECT_EQ(Read("PC_File", "AllFile_Path"), m_docs);
    EXPECT_EQ(std::string(m_view->m_szFolders[1]), m_docs) << "the folder to be saved is replaced too";
}

TEST_F(SettingsTest, DspMcuRoundTripsAndSavingNeverCreatesTheKey)
{
    // The save only updates an existing DspMcu key, so before any load nothing is written.
    m_view->SaveDspMcuSettings();
    EXPECT_EQ(Read("DspMcu", "Language"), "<no key>");

    m_view->LoadDspMcuSettings();
    g_strUpdateFilePath = (m_dir / "fw.bin").c_str();
    g_strLanguageName = "German";
    const fs::path fwDir = m_dir / "fw";
    fs::create_directories(fwDir);
    CopyToBuffer(m_view->m_szUpdateFolder, SETTINGS_PATH_LEN, fwDir.c_str());
    m_view->SaveDspMcuSettings();

    // Clearing the globals means the values seen after the second view loads can only come from
    // the store.
    g_strUpdateFilePath.Empty();
    g_strLanguageName.Empty();
    CVelmarView other;
    other.m_strMyDocuments = m_docs.c_str();
    other.LoadDspMcuSettings();
    EXPECT_EQ(std::string(g_strUpdateFilePath), (m_dir / "fw.bin").string());
    EXPECT_EQ(std::string(g_strLanguageName), "German");
    EXPECT_EQ(std::string(other.m_szUpdateFolder), fwDir.string());
}

TEST_F(SettingsTest, OverlongOrMissingValuesReadAsEmpty)
{
    m_view->LoadDspMcuSettings();
    Write("DspMcu", "Language", "Chinese12");  // 10 bytes with the NUL: fits
    m_view->LoadDspMcuSettings();
    EXPECT_EQ(std::string(g_strLanguageName), "Chinese12");
    Write("DspMcu", "Language", "Chinese123");  // 11 bytes: the read fails
    m_view->LoadDspMcuSettings();
    EXPECT_EQ(std::string(g_strLanguageName), "");
    // Unlike PC_File, a missing DspMcu Path folder falls back to documents in the view while the
    // stored text is left as it was.
    Write("DspMcu", "Path", (m_dir / "nowhere").c_str());
    m_view->LoadDspMcuSettings();
    EXPECT_EQ(std::string(m_view->m_szUpdateFolder), m_docs);
    EXPECT_EQ(Read("DspMcu", "Path"), (m_dir / "nowhere").string()) << "not written back";
}

TEST_F(SettingsTest, LineSetTakesLeadingDigits)
{
    const struct {
        const char* stored;
        int value;
    } cases[] = {{"7x", 7}, {"", 0}, {"12", 12}, {"abc", 0}, {"-3", -3}, {"123456789", 123456789},
                 {"1234567890", 0}};  // too long for 10 bytes: read fails, empty text
    m_view->LoadLineSetSetting();
    for (const auto& c : cases) {
        Write("Line_Set", "Line_Set", c.stored);
        // No case expects 99, so a load that left the global untouched fails every case.
        g_nLineSet = 99;
        m_view->LoadLineSetSetting();
        EXPECT_EQ(g_nLineSet, c.value) << c.stored;
    }
    g_nLineSet = 42;
    m_view->SaveLineSetSetting();
    EXPECT_EQ(Read("Line_Set", "Line_Set"), "42");
}

// Device paths are the value names of the USB claims: whatever characters a
// path holds, the name must come back as written after the store is reloaded.
TEST_F(SettingsTest, DevicePathsRoundTripAsValueNames)
{
    const std::vector<std::string> paths = {
        "/dev/hidraw3",
        "\\\\?\\hid#vid_0483&pid_5750#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}",
        "1-1.4:1.0",
        "name=with;ini[chars]#and spaces",
        "ümlaut/路径\\mixed",
        "%2F already escaped",
    };
    const std::string subKey = std::string(REG_KEY_SETTINGS) + "\\USB";
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                             nullptr),
              ERROR_SUCCESS);
    for (const std::string& path : paths)
        ASSERT_TRUE(WriteSettingString(hKey, path.c_str(), "1")) << path;
    RegCloseKey(hKey);

    // Reload the store from its file.
    SetRegistryFile(nullptr);
    // Detaching and reopening the same file makes every value name pass through the file and back,
    // including separators, backslashes and non-ASCII bytes.
    SetRegistryFile((m_dir / "registry.ini").c_str());

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_ALL_ACCESS, &hKey), ERROR_SUCCESS);
    std::vector<std::string> found;
    for (DWORD i = 0;; ++i) {
        char name[512];
        // cch is in and out, so it is reset before each call; on return it holds the name's
        // length, which builds the string below.
        DWORD cch = sizeof(name);
        if (RegEnumValue(hKey, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        found.emplace_back(name, cch);
    }
    for (const std::string& path : paths) {
        EXPECT_NE(std::find(found.begin(), found.end(), path), found.end()) << path;
        char value[8] = {};
        EXPECT_TRUE(ReadSettingString(hKey, path.c_str(), value, sizeof(value))) << path;
    }
    // The count catches extra or duplicated names that the lookups above would not notice.
    EXPECT_EQ(found.size(), paths.size());
    RegCloseKey(hKey);
}

}  // namespace
