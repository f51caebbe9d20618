/*
 * Tests the file dialog wrapper without ever showing a dialog. CFilled copies raw bytes into the
 * dialog's file buffer, so the tests can check how paths are walked and split. Global chooser
 * hooks replace the file, multi-file and folder browsers with lambdas that record their input and
 * return a fixed answer. TearDown puts default-constructed choosers back after each test, so a
 * hook set by one test is not left in place for the next.
 */
#include "controls/FileDialogST.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class FileDialogSTTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        AfxSetFileDialogChooser(FileDialogChooser());
        AfxSetFileDialogMultiChooser(FileDialogMultiChooser());
        AfxSetFolderChooser(FolderChooser());
    }
    static std::vector<CString> All(const CFileDialogST& dlg)
    {
        std::vector<CString> out;
        // The walk stops at ten paths, so a position that never becomes null cannot loop forever.
        for (POSITION pos = dlg.GetStartPosition(); pos && out.size() < 10;)
            out.push_back(dlg.GetNextPathName(pos));
        return out;
    }
};

// A dialog whose file buffer holds the bytes a dialog left there.
class CFilled : public CFileDialogST {
public:
    CFilled(const std::string& bytes, DWORD dwFlags) : CFileDialogST(TRUE)
    {
        // Only the given bytes are copied, so each case supplies its own NULs in the string.
        std::memcpy(m_szFile, bytes.data(), bytes.size());
        // The flags decide whether the buffer is read in the explorer form and whether several
        // files are walked.
        m_ofn.Flags = dwFlags;
    }
};

TEST_F(FileDialogSTTest, NextPathNameWalksTheChosenFiles)
{
    const DWORD MULTI = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    // In the explorer form the buffer holds the folder, a NUL, then each name with its NUL, and
    // ends with a second NUL. Names are joined to the folder with one separator, even when the
    // folder already ends in one. A lone full path is one file, and without OFN_ALLOWMULTISELECT
    // only the first string counts. The string lengths count the embedded NULs, which a plain
    // literal would stop at.
    struct Case {
        const char* what;
        std::string bytes;
        DWORD dwFlags;
        std::vector<CString> expected;
    } cases[] = {
        {"several", std::string("/p/set\0a.qams\0b.qams\0\0", 22), MULTI, {"/p/set/a.qams", "/p/set/b.qams"}},
        {"folder ending in a separator", std::string("/\0a\0\0", 5), MULTI, {"/a"}},
        {"one file of a multiple selection", std::string("/p/a.qams\0\0", 11), MULTI, {"/p/a.qams"}},
        {"no multiple selection", std::string("/p/set\0a.qams\0\0", 15), OFN_EXPLORER, {"/p/set"}},
        {"spaces without the explorer form", "/p/set a.qams b.qams", OFN_ALLOWMULTISELECT,
         {"/p/set/a.qams", "/p/set/b.qams"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFilled dlg(c.bytes, c.dwFlags);
        EXPECT_EQ(All(dlg), c.expected);
    }
    // A buffer filled to its end without a NUL is read only to its end.
    CFilled full(std::string(MAX_PATH, 'a'), MULTI);
    auto all = All(full);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].GetLength(), MAX_PATH);
}

TEST_F(FileDialogSTTest, PathSplitsIntoItsParts)
{
    // A path without a drive gives an empty drive, GetFileDir includes the drive, and only a dot
    // after the last separator starts an extension, as "u.v" shows.
    struct Case {
        std::string path;
        const char *drive, *dir, *title, *ext;
    } cases[] = {
        {"/home/u/set.qams", "", "/home/u/", "set", ".qams"},
        {"C:\\a\\b.bin", "C:", "\\a\\", "b", ".bin"},
        {"/home/u.v/noext", "", "/home/u.v/", "noext", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CFilled dlg(c.path, 0);
        EXPECT_EQ(dlg.GetPathName(), c.path.c_str());
        EXPECT_EQ(dlg.GetFileDrive(), c.drive);
        EXPECT_EQ(dlg.GetFileDir(), CString(c.drive) + c.dir);
        EXPECT_EQ(dlg.GetFileTitle(), c.title);
        EXPECT_EQ(dlg.GetFileExt(), c.ext);
    }
}

TEST_F(FileDialogSTTest, DialogTakesTheCallersNameIntoItsOwnBuffer)
{
    CString seen;
    AfxSetFileDialogChooser([&](BOOL bOpen, const CString& initial, const CString& filter) {
        seen = initial + "|" + filter + (bOpen ? "|open" : "|save");
        return CString("/tmp/chosen");
    });
    std::string longName(400, 'n');
    CFileDialogST save(FALSE, "qamc", longName.c_str(), OFN_OVERWRITEPROMPT, "Map\0*.qamc\0");
    // OFN_EXPLORER is added to the caller's OFN_OVERWRITEPROMPT.
    EXPECT_EQ(save.m_ofn.Flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_EXPLORER));
    EXPECT_EQ(save.GetPathName().GetLength(), MAX_PATH - 1) << "cut to the buffer, not written past it";
    ASSERT_EQ(save.DoModal(), IDOK);
    // The chooser sees the name cut to MAX_PATH - 1, the filter shown as "Map (*.qamc)", and save
    // mode.
    EXPECT_EQ(seen, CString(std::string(MAX_PATH - 1, 'n')) + "|Map (*.qamc)|save");
    // The default extension "qamc" is appended to the chooser's "/tmp/chosen".
    EXPECT_EQ(save.GetPathName(), "/tmp/chosen.qamc");
    EXPECT_EQ(save.GetFileName(), "chosen.qamc");

    // An empty string from the chooser counts as a cancel.
    AfxSetFileDialogChooser([](BOOL, const CString&, const CString&) { return CString(); });
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_EQ(save.GetPathName(), "/tmp/chosen.qamc") << "a cancel leaves what was there";

    AfxSetFileDialogMultiChooser([](const CString&, const CString&) {
        return std::vector<CString>{"/m/x.bin", "/m/y.bin", "/m/z.bin"};
    });
    // With OFN_ALLOWMULTISELECT, DoModal asks the multi-file chooser, and every returned path is
    // walked back through All.
    CFileDialogST open(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(All(open), (std::vector<CString>{"/m/x.bin", "/m/y.bin", "/m/z.bin"}));
}

TEST_F(FileDialogSTTest, FolderChooserOpensAtTheStartFolder)
{
    CString seenStart = "unset";
    AfxSetFolderChooser([&](const CString&, const CString& start) {
        seenStart = start;
        return CString("/srv/presets");
    });
    CFileDialogST dlg;
    // The start folder given to SelectFolder reaches the chooser unchanged.
    ASSERT_EQ(dlg.SelectFolder("Choose", "/srv"), IDOK);
    EXPECT_EQ(seenStart, "/srv");
    EXPECT_EQ(dlg.GetSelectedFolder(), "/srv/presets");
    ASSERT_EQ(dlg.SelectFolder("Choose"), IDOK);
    EXPECT_EQ(seenStart, "") << "no start folder: the browser's own place";
    AfxSetFolderChooser([](const CString&, const CString&) { return CString(); });
    // A cancel leaves the folder chosen before.
    EXPECT_EQ(dlg.SelectFolder("Choose", "/srv"), IDCANCEL);
    EXPECT_EQ(dlg.GetSelectedFolder(), "/srv/presets");
}

} // namespace
