/*
 * Tests a Windows-style registry kept in a text file chosen by SetRegistryFile. The tests cover
 * keys and values under HKEY_CURRENT_USER, case-insensitive names, a read-only HKEY_LOCAL_MACHINE,
 * rejected closed handles, and files that are not a store being set aside. They also cover writes
 * that reach disk on every change, survive a kill in mid-write, and merge with another process
 * writing the same file. The fixture gives each test a fresh path in a folder that does not exist
 * yet. Calling SetRegistryFile again makes the store reread the file, as a new start would.
 */
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
        // Only the outer folder is made; the nerio subfolder is left for the store to create on
        // its first write.
        m_path = m_dir + "/nerio/registry.ini";
        SetRegistryFile(m_path.c_str());
    }
    void TearDown() override
    {
        // The store is detached before its files are removed. The .bad and .new names are side
        // files the tests check for, and the folders go innermost first, as rmdir needs them
        // empty.
        SetRegistryFile(nullptr);
        std::remove(m_path.c_str());
        std::remove((m_path + ".bad").c_str());
        std::remove((m_path + ".new").c_str());
        rmdir((m_dir + "/nerio").c_str());
        rmdir(m_dir.c_str());
    }

    HKEY create(const std::string& subKey)
    {
        HKEY key = nullptr;
        DWORD disposition = 0;
        // A failure is reported through EXPECT, so the caller gets nullptr and chooses whether to
        // stop.
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_ALL_ACCESS, nullptr, &key, &disposition),
                  ERROR_SUCCESS);
        return key;
    }
    static LSTATUS setString(HKEY key, const char* name, const char* text)
    {
        // The size counts the terminating NUL, so "0" takes 2 bytes and "German" takes 7.
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>(std::strlen(text) + 1));
    }

    // Puts a file where the store lives and has the store open it anew.
    void placeFile(const std::string& bytes)
    {
        // The folder may not exist yet, because SetUp leaves it to the store.
        std::filesystem::create_directories(m_dir + "/nerio");
        std::ofstream(m_path, std::ios::binary) << bytes;
        SetRegistryFile(m_path.c_str());
    }
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as raw bytes; a missing file gives an empty string.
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
    // Opening a key that was never created fails and leaves the out handle null.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, usbKey.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);

    key = create(usbKey);
    ASSERT_NE(key, nullptr);
    // Device paths hold '/' and '\'; names compare case-insensitively.
    const char* path = "\\\\?\\hid#vid_0483&pid_5750#/dev/hidraw0";
    // A name containing backslashes is one value name, not a path to a subkey.
    EXPECT_EQ(setString(key, path, "0"), ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, usbKey.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    DWORD type = 0;
    BYTE data[16] = {};
    DWORD size = sizeof data;
    // The same name in different case finds the value.
    EXPECT_EQ(RegQueryValueEx(key, "\\\\?\\HID#VID_0483&PID_5750#/dev/hidraw0", nullptr, &type, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // 2 bytes: "0" and its NUL.
    EXPECT_EQ(size, 2u);
    EXPECT_STREQ(reinterpret_cast<char*>(data), "0");

    char name[128];
    DWORD nameLength = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, path);  // the name as written
    nameLength = sizeof name;
    // There is only one value, so index 1 ends the enumeration.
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
    // With no buffer, the call only reports the size needed: 6 letters plus the NUL.
    EXPECT_EQ(RegQueryValueEx(key, "Language", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);
    char small[4] = {'x', 'x', 'x', 'x'};
    size = sizeof small;
    // A 4-byte buffer is too small, so the call fails with ERROR_MORE_DATA and sets size to the 7
    // bytes needed.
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
    // The settings key still has PC_File under it, so deleting it fails.
    EXPECT_NE(RegDeleteKey(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
    // The subkey name is resolved relative to the open handle.
    EXPECT_EQ(RegDeleteKey(settings, "PC_File"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(settings, "PC_File", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    RegCloseKey(settings);

    key = create(std::string(kSettingsKey) + "\\USB\\deeper");
    RegCloseKey(key);
    // RegDeleteTree removes the key together with all its nested subkeys, here USB and USB\deeper.
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, MachineKeysAreReadOnlyAndClosedHandlesAreRejected)
{
    HKEY key = nullptr;
    // HKEY_LOCAL_MACHINE holds nothing here: an open finds nothing and a create is refused.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Enum", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Enum", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);

    key = create("Control Panel\\Desktop");
    RegCloseKey(key);
    DWORD size = 4;
    BYTE data[4];
    // key still holds the closed handle's value, so using it, or closing it again, is rejected.
    EXPECT_EQ(RegQueryValueEx(key, "WheelScrollLines", nullptr, nullptr, data, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

// Every write answers a machine key with "access denied" and a closed handle
// with "invalid handle", and changes nothing.
TEST_F(RegistryTest, WritesRefuseMachineKeysAndClosedHandles)
{
    HKEY closed = create("Control Panel\\Desktop");
    RegCloseKey(closed);
    // The four bytes of the REG_DWORD value 1, in little-endian order.
    const BYTE one[4] = {1, 0, 0, 0};
    const struct {
        const char* name;
        std::function<LSTATUS(HKEY)> write;
    } writes[] = {
        {"set value", [&](HKEY k) { return RegSetValueEx(k, "Lines", 0, REG_DWORD, one, sizeof one); }},
        {"delete value", [](HKEY k) { return RegDeleteValue(k, "Lines"); }},
        {"delete key", [](HKEY k) { return RegDeleteKey(k, "Enum"); }},
        {"delete tree", [](HKEY k) { return RegDeleteTree(k, "Enum"); }},
    };
    // Each write is tried against both kinds of bad handle; SCOPED_TRACE names the write in any
    // failure.
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.write(HKEY_LOCAL_MACHINE), ERROR_ACCESS_DENIED);
        EXPECT_EQ(w.write(closed), ERROR_INVALID_HANDLE);
    }
}

TEST_F(RegistryTest, FileThatIsNoStoreIsSetAsideAndTheStoreStartsEmpty)
{
    // A minimal store in the format the store itself writes, recording that the key software
    // exists.
    const std::string store = "[HKCU]\nkeys\\software\\exists=true\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool bSetAside;
    };
    // Only the first case is a store. The others are text that does not parse, 8 bytes with
    // embedded NULs kept by the explicit length, a well-formed file with a different section, and
    // a valid store followed by a line of more than 1 MB starting with ';'.
    const Case cases[] = {
        {"a store", store, false},
        {"unparsable", "hello world\n[bar\n=x\n", true},
        {"binary", std::string("\0\x01\x02" "abc=\0", 8), true},
        {"another program's settings", "[General]\nfoo=1\n", true},
        {"a store grown past 1 MB", store + ";" + std::string(1024 * 1024, 'x') + "\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's set-aside copy, so the exists check reflects only this case.
        std::remove((m_path + ".bad").c_str());
        placeFile(c.bytes);

        HKEY key = nullptr;
        // After a file is set aside the store is empty, so even Software is missing.
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key),
                  c.bSetAside ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(std::filesystem::exists(m_path + ".bad"), c.bSetAside);
        if (!c.bSetAside)
            continue;
        EXPECT_EQ(contents(m_path + ".bad"), c.bytes) << "kept as it was";
        // Writing to the emptied store creates a new file at the original path, and rereading that
        // file finds the key.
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

    // The file is deleted to show that later reads come from memory.
    std::remove(m_path.c_str());
    char data[16] = {};
    DWORD size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(key, "Language", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS)
        << "answered from the store, not the file";
    EXPECT_STREQ(data, "German");

    // A value set again as it was, or a key created again, writes nothing;
    // a change writes the whole store anew.
    EXPECT_EQ(setString(key, "Language", "German"), ERROR_SUCCESS);
    RegCloseKey(create(kSettingsKey));
    EXPECT_FALSE(std::filesystem::exists(m_path)) << "nothing changed, nothing written";
    EXPECT_EQ(setString(key, "Language", "English"), ERROR_SUCCESS);
    const std::string file = contents(m_path);
    // The new value appears in the quoted, encoded form the store writes.
    EXPECT_NE(file.find(R"("RW5nbGlzaAA=")"), std::string::npos) << "the new value";
    // The Software key created along the way is written too, as a lower-case key path.
    EXPECT_NE(file.find(R"(keys\software\exists="true")"), std::string::npos) << "and the rest of the store";
    // No .new file is left behind after a write.
    EXPECT_FALSE(std::filesystem::exists(m_path + ".new"));
    RegCloseKey(key);
}

TEST_F(RegistryTest, WhatIsWrittenReadsBackTheSameAtTheNextStart)
{
    struct Case {
        const char* subKey;
        std::string name;
        DWORD type;
        std::string bytes;
    };
    const std::string settingsKey = kSettingsKey;
    // Each case stresses one part of the file format: backslashes, non-ASCII text, characters with
    // meaning in INI files, and REG_SZ data without a terminator. Others cover a name starting
    // with '@', surrounding spaces, binary bytes including NUL and 0xff, control characters with
    // empty data, the empty default name, and a two-level non-ASCII key path. Sizes count bytes:
    // "语言" is six UTF-8 bytes plus the NUL, giving 7.
    const std::vector<Case> cases = {
        {kSettingsKey, "Language", REG_SZ, std::string("English\0", 8)},
        {kSettingsKey, "\\\\?\\hid#vid_0483&pid_5750#/dev/hidraw0", REG_SZ, std::string("0\0", 2)},
        {kSettingsKey, "名称 🎵", REG_SZ, std::string("语言\0", 7)},
        {kSettingsKey, R"(quote" comma, equals= semicolon; hash# [brackets] 50%)", REG_SZ, "x"},
        {kSettingsKey, "@Variant(1)", REG_DWORD, std::string("\x01\0\0\0", 4)},
        {kSettingsKey, " spaced ", REG_BINARY, std::string("\0\xff\x7f", 3)},
        {kSettingsKey, "tab\tbell\x07" "a1 line\nend", REG_SZ, ""},
        {kSettingsKey, "", REG_SZ, std::string("default\0", 8)},
        {"Software\\Ünïcode 键\\Sub Key", "Name", REG_SZ, std::string("v\0", 2)},
    };
    for (const Case& c : cases) {
        HKEY key = create(c.subKey);
        EXPECT_EQ(RegSetValueEx(key, c.name.c_str(), 0, c.type, reinterpret_cast<const BYTE*>(c.bytes.data()),
                                static_cast<DWORD>(c.bytes.size())),
                  ERROR_SUCCESS)
            << c.name;
        RegCloseKey(key);
    }

    // Rereading the file acts as the next start of the program.
    SetRegistryFile(m_path.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, c.subKey, 0, KEY_READ, &key), ERROR_SUCCESS);
        DWORD type = 0;
        // 64 bytes hold the largest case.
        char data[64] = {};
        DWORD size = sizeof data;
        EXPECT_EQ(RegQueryValueEx(key, c.name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        // size comes back as the stored byte count, so the bytes must match exactly, NULs
        // included.
        EXPECT_EQ(std::string(data, size), c.bytes);
        RegCloseKey(key);
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[128];
        DWORD length = sizeof name;
        if (RegEnumValue(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // The returned length excludes the NUL, so each name is taken exactly as stored.
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    // The last case lives in another key, so the settings key has one name fewer; the empty
    // default name is counted too.
    EXPECT_EQ(names.size(), cases.size() - 1) << "the names as they were written";
    for (size_t i = 0; i + 1 < cases.size(); ++i)
        EXPECT_NE(std::find(names.begin(), names.end(), cases[i].name), names.end()) << cases[i].name;
}

TEST_F(RegistryTest, ProgramKilledWhileWritingLeavesAWholeStore)
{
    // A store of some size, so that a write takes long enough to be cut.
    const std::string filler(300, 'f');
    HKEY key = create(kSettingsKey);
    // 40 values of 300 bytes put over 12,000 bytes of values in the file.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(setString(key, ("Filler" + std::to_string(i)).c_str(), filler.c_str()), ERROR_SUCCESS);
    RegCloseKey(key);

    // Different delays after the first write vary where within a write the kill lands.
    for (int delayMs : {0, 2, 5, 9, 13, 21}) {
        SCOPED_TRACE(delayMs);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child inherits the open store and writes Counter with rising numbers; it never
        // leaves the loop, so only the kill ends it.
        if (pid == 0) {
            HKEY child = nullptr;
            RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_ALL_ACCESS, &child);
            for (int n = 1;; ++n)
                setString(child, "Counter", std::to_string(n).c_str());
        }
        // Killed while it writes, some time after its first write.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits, for at most 5 s, until the child's first write shows up in the file.
        while (contents(m_path).find("Counter") == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        // Whenever the kill hit, the file must read as a whole store: the last filler intact, a
        // counter of at least 1, and nothing set aside.
        SetRegistryFile(m_path.c_str());
        HKEY reopened = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &reopened), ERROR_SUCCESS);
        char data[400] = {};
        DWORD size = sizeof data;
        EXPECT_EQ(RegQueryValueEx(reopened, "Filler39", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::string(data), filler);
        size = sizeof data;
        ASSERT_EQ(RegQueryValueEx(reopened, "Counter", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
                  ERROR_SUCCESS);
        EXPECT_GT(std::atoi(data), 0);
        RegCloseKey(reopened);
        EXPECT_FALSE(std::filesystem::exists(m_path + ".bad")) << "the file was always a store";
    }
}

namespace {

// Two copies of the program writing their settings at the same time: each
// sees the other's values and neither writes the other's away.
TEST_F(RegistryTest, TwoProgramsWritingAtOnceKeepEachOthersSettings)
{
    // Before is written ahead of the fork, so both processes start with it.
    HKEY key = create(kSettingsKey);
    ASSERT_EQ(setString(key, "Before", "both"), ERROR_SUCCESS);
    constexpr int kValues = 60;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child reports through its exit code whether all 60 writes succeeded. _exit ends it
    // without running exit handlers or static destructors.
    if (pid == 0) {
        int failures = 0;
        for (int i = 0; i < kValues; ++i)
            failures += setString(key, ("Other" + std::to_string(i)).c_str(), "o") != ERROR_SUCCESS;
        _exit(failures == 0 ? 0 : 1);
    }
    for (int i = 0; i < kValues; ++i)
        ASSERT_EQ(setString(key, ("Mine" + std::to_string(i)).c_str(), "m"), ERROR_SUCCESS);
    int status = 0;
    waitpid(pid, &status, 0);
    // A crash, or any failed write in the child, fails the test here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Seen without a restart, and still there after this copy's next write.
    char data[8] = {};
    DWORD size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(key, "Other0", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
    // The parent's next write must keep the child's values in the file.
    ASSERT_EQ(setString(key, "After", "a"), ERROR_SUCCESS);
    RegCloseKey(key);

    // After a reread, all 120 values, plus Before and After, must be present.
    SetRegistryFile(m_path.c_str());
    HKEY reopened = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &reopened), ERROR_SUCCESS);
    for (const char* prefix : {"Mine", "Other"})
        for (int i = 0; i < kValues; ++i) {
            size = sizeof data;
            EXPECT_EQ(RegQueryValueEx(reopened, (prefix + std::to_string(i)).c_str(), nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(data), &size),
                      ERROR_SUCCESS)
                << prefix << i;
        }
    for (const char* name : {"Before", "After"}) {
        size = sizeof data;
        EXPECT_EQ(RegQueryValueEx(reopened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
                  ERROR_SUCCESS)
            << name;
    }
    RegCloseKey(reopened);
}

} // namespace
