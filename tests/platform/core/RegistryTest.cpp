#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

const char* const kSettingsKey = "Software\\Tzv-Sarnok_PQOR-GV1.00_GB2312.exe";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder does not exist yet, as on a first run.
        char dir[] = "/tmp/nerio-registry-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        m_path = m_dir + "/nerio/registry.ini";
        SetRegistryFile(m_path.c_str());
    }
    void TearDown() override
    {
        SetRegistryFile(nullptr);
        std::remove(m_path.c_str());
        std::remove((m_path + ".bad").c_str());
        rmdir((m_dir + "/nerio").c_str());
        rmdir(m_dir.c_str());
    }

    HKEY create(const std::string& subKey)
    {
        HKEY key = nullptr;
        DWORD disposition = 0;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_ALL_ACCESS, nullptr, &key, &disposition),
                  ERROR_SUCCESS);
        return key;
    }
    static LSTATUS setString(HKEY key, const char* name, const char* text)
    {
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>(std::strlen(text) + 1));
    }

    // Puts a file where the store lives and has the store open it anew.
    void placeFile(const std::string& bytes)
    {
        std::filesystem::create_directories(m_dir + "/nerio");
        std::ofstream(m_path, std::ios::binary) << bytes;
        SetRegistryFile(m_path.c_str());
    }
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string m_dir;
    std::string m_path;
};

} // namespace

TEST_F(RegistryTest, OpenFailsUntilCreatedAndValuesKeepTypeAndBytes)
{
    HKEY key = nullptr;
    std::string usbKey = std::string(kSettingsKey) + "\\USB";
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, usbKey.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);

    key = create(usbKey);
    ASSERT_NE(key, nullptr);
    // Device paths hold '/' and '\'; names compare case-insensitively.
    const char* path = "\\\\?\\hid#vid_0483&pid_5750#/dev/hidraw0";
    EXPECT_EQ(setString(key, path, "0"), ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, usbKey.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    DWORD type = 0;
    BYTE data[16] = {};
    DWORD size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(key, "\\\\?\\HID#VID_0483&PID_5750#/dev/hidraw0", nullptr, &type, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 2u);
    EXPECT_STREQ(reinterpret_cast<char*>(data), "0");

    char name[128];
    DWORD nameLength = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, path);  // the name as written
    nameLength = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 1, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    EXPECT_EQ(RegDeleteValue(key, path), ERROR_SUCCESS);
    size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(key, path, nullptr, &type, data, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, QuerySizeLimitsAreHonoured)
{
    HKEY key = create(std::string(kSettingsKey) + "\\DspMcu");
    EXPECT_EQ(setString(key, "Language", "German"), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Language", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);
    char small[4] = {'x', 'x', 'x', 'x'};
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Language", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(small[0], 'x');  // nothing copied
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeleteKeyNeedsNoSubkeysDeleteTreeTakesAll)
{
    HKEY key = create(std::string(kSettingsKey) + "\\PC_File");
    setString(key, "File_Path", "/home/x");
    RegCloseKey(key);

    HKEY settings = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_ALL_ACCESS, &settings), ERROR_SUCCESS);
    EXPECT_NE(RegDeleteKey(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(settings, "PC_File"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(settings, "PC_File", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    RegCloseKey(settings);

    key = create(std::string(kSettingsKey) + "\\USB\\deeper");
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, MachineKeysAreReadOnlyAndClosedHandlesAreRejected)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Enum", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Enum", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);

    key = create("Control Panel\\Desktop");
    RegCloseKey(key);
    DWORD size = 4;
    BYTE data[4];
    EXPECT_EQ(RegQueryValueEx(key, "WheelScrollLines", nullptr, nullptr, data, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, FileThatIsNoStoreIsSetAsideAndTheStoreStartsEmpty)
{
    const std::string store = "[HKCU]\nkeys\\software\\exists=true\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool bSetAside;
    };
    const Case cases[] = {
        {"a store", store, false},
        {"unparsable", "hello world\n[bar\n=x\n", true},
        {"binary", std::string("\0\x01\x02" "abc=\0", 8), true},
        {"another program's settings", "[General]\nfoo=1\n", true},
        {"a store grown past 1 MB", store + ";" + std::string(1024 * 1024, 'x') + "\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove((m_path + ".bad").c_str());
        placeFile(c.bytes);

        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key),
                  c.bSetAside ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(std::filesystem::exists(m_path + ".bad"), c.bSetAside);
        if (!c.bSetAside)
            continue;
        EXPECT_EQ(contents(m_path + ".bad"), c.bytes) << "kept as it was";
        key = create(kSettingsKey);
        EXPECT_EQ(setString(key, "Language", "German"), ERROR_SUCCESS);
        RegCloseKey(key);
        SetRegistryFile(m_path.c_str());
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), ERROR_SUCCESS)
            << "a fresh store in its place";
        RegCloseKey(key);
    }
}

TEST_F(RegistryTest, StoreIsReadOnceAndWrittenThroughOnEveryChange)
{
    HKEY key = create(kSettingsKey);
    EXPECT_EQ(setString(key, "Language", "German"), ERROR_SUCCESS);
    EXPECT_NE(contents(m_path).find("Language"), std::string::npos) << "on disk at once";

    std::remove(m_path.c_str());
    char data[16] = {};
    DWORD size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(key, "Language", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS)
        << "answered from the store, not the file";
    EXPECT_STREQ(data, "German");
    RegCloseKey(key);
}
