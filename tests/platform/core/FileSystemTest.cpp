/*
 * Tests the Windows-style file calls in a temporary folder, and CStdioFile turning UTF-8 text in
 * memory into the system code page on disk and back.
 */
#include "platform/core/File.h"
#include "platform/core/FileSystem.h"
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(FileSystem, AttributesDirectoriesAndDeletion)
{
    char dir[] = "/tmp/nerio-fs-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string sub = std::string(dir) + "/MusicFile";
    EXPECT_EQ(GetFileAttributes((sub + "/none").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(CreateDirectory(sub.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(sub.c_str(), nullptr));  // exists already
    EXPECT_TRUE(GetFileAttributes(sub.c_str()) & FILE_ATTRIBUTE_DIRECTORY);

    std::string file = sub + "/a.txt";
    {
        CStdioFile out;
        ASSERT_TRUE(out.Open(file.c_str(), CFile::modeCreate | CFile::modeWrite));
        out.WriteString("row0,a\nrow1,b\r\nlast");
    }
    EXPECT_FALSE(GetFileAttributes(file.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    // DeleteFile refuses a directory, and a second delete of the same file fails because the file
    // is gone.
    EXPECT_FALSE(DeleteFile(sub.c_str()));  // not a file
    EXPECT_TRUE(DeleteFile(file.c_str()));
    EXPECT_FALSE(DeleteFile(file.c_str()));
    // The file is deleted first so both folders are empty, as rmdir needs; the inner folder goes
    // before the outer one.
    rmdir(sub.c_str());
    rmdir(dir);

    char cwd[8];
    // When the 8-byte buffer is too small, the call returns the size needed including the
    // terminator; given a buffer of that size, it returns the length without the terminator.
    DWORD needed = GetCurrentDirectory(sizeof cwd, cwd);
    std::string big(needed, '\0');
    EXPECT_EQ(GetCurrentDirectory(needed, big.data()), needed - 1);
}

TEST(CStdioFile, LinesAndChunksInTheSystemCodePage)
{
    UINT previous = GetSystemCodePage();
    SetSystemCodePage(CP_GBK);
    char path[] = "/tmp/nerio-stdio-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        CStdioFile out(path, CFile::modeCreate | CFile::modeWrite);
        out.WriteString("\xE4\xB8\xAD,1\nB,2\r\n\nend");
    }
    {
        CFile raw(path, CFile::modeRead);
        char bytes[6] = {};
        raw.Read(bytes, 4);
        // Under CP_GBK, the three UTF-8 bytes that were written are stored on disk as two bytes,
        // followed by ",1".
        EXPECT_EQ(std::string(bytes, 4), "\xD6\xD0,1");
    }
    CStdioFile in(path, CFile::modeRead);
    CString line;
    std::vector<CString> lines;
    while (in.ReadString(line))
        lines.push_back(line);
    // Lines split at both "\n" and "\r\n". The blank line stays as an empty string, and the last
    // line is returned even without a line end, converted back to UTF-8.
    EXPECT_EQ(lines, (std::vector<CString>{"\xE4\xB8\xAD,1", "B,2", "", "end"}));

    in.SeekToBegin();
    char chunk[4];
    // The buffer form returns at most size minus one bytes, unconverted, and keeps the '\n' that
    // ends its read.
    EXPECT_STREQ(in.ReadString(chunk, sizeof chunk), "\xD6\xD0,");
    EXPECT_STREQ(in.ReadString(chunk, sizeof chunk), "1\n");
    std::remove(path);
    SetSystemCodePage(previous);
}
