/*
 * Checks the archive's byte format and its errors. Values are written little-endian with no
 * padding, and strings carry a variable-width length prefix and are stored as system-code-page
 * bytes. Reads past the end throw endOfFile. Each test either writes through a CArchive into a
 * CMemFile, using store, or reads hand-written bytes back from one. The fixture pins the
 * process-wide code page to Western and restores the previous one afterwards, because stored
 * string bytes depend on it. The last test does the same round trip through a real file on disk
 * and checks the reports of failed opens.
 */
#include "platform/core/Archive.h"
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using Bytes = std::vector<BYTE>;

// Runs write against a store-mode archive over a memory file and returns the bytes it produced.
Bytes store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    // Close hands any bytes the archive still holds to the memory file, so it has to come before
    // GetData.
    ar.Close();
    return file.GetData();
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The code page is global to the process. It is saved here and restored in TearDown, so a
        // test that switches to GBK cannot change the bytes seen by later tests.
        m_previousCodePage = GetSystemCodePage();
        SetSystemCodePage(CP_WESTERN);
    }
    void TearDown() override { SetSystemCodePage(m_previousCodePage); }

    UINT m_previousCodePage = CP_WESTERN;
};

// Builds an expected stored string: the length prefix followed by count copies of fill.
Bytes lengthPrefixed(const Bytes& prefix, size_t count, BYTE fill)
{
    Bytes bytes = prefix;
    bytes.insert(bytes.end(), count, fill);
    return bytes;
}

} // namespace

TEST_F(ArchiveTest, ValuesAreLittleEndianWithoutPadding)
{
    struct Case {
        const char* name;
        std::function<void(CArchive&)> write;
        Bytes expected;
    };
    // Floats follow IEEE 754, so 1.0f is 0x3F800000 and 1.0 is 0x3FF0000000000000, both written
    // low byte first. The mixed case shows that consecutive values follow each other with nothing
    // in between.
    const Case cases[] = {
        {"BYTE", [](CArchive& ar) { ar << static_cast<BYTE>(0xA5); }, {0xA5}},
        {"WORD", [](CArchive& ar) { ar << static_cast<WORD>(0x1234); }, {0x34, 0x12}},
        {"short", [](CArchive& ar) { ar << static_cast<SHORT>(-2); }, {0xFE, 0xFF}},
        {"int", [](CArchive& ar) { ar << -2; }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"LONG", [](CArchive& ar) { ar << static_cast<LONG>(0x01020304); }, {0x04, 0x03, 0x02, 0x01}},
        {"DWORD", [](CArchive& ar) { ar << static_cast<DWORD>(0xDEADBEEF); }, {0xEF, 0xBE, 0xAD, 0xDE}},
        {"float", [](CArchive& ar) { ar << 1.0f; }, {0x00, 0x00, 0x80, 0x3F}},
        {"double", [](CArchive& ar) { ar << 1.0; }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"double -2.5", [](CArchive& ar) { ar << -2.5; }, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
        {"empty string", [](CArchive& ar) { ar << CString(); }, {0x00}},
        {"3 chars", [](CArchive& ar) { ar << CString("abc"); }, {0x03, 'a', 'b', 'c'}},
        {"mixed", [](CArchive& ar) { ar << static_cast<BYTE>(1) << CString("x") << static_cast<WORD>(2); },
         {0x01, 0x01, 'x', 0x02, 0x00}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store(c.write), c.expected) << c.name;
}

TEST_F(ArchiveTest, StringLengthPrefixes)
{
    struct Case {
        size_t length;
        Bytes prefix;
    };
    // Lengths up to 254 take one byte. From 255 on, the writer puts 0xFF and then a 16-bit length,
    // so 300 = 0x012C gives FF 2C 01. The 16-bit values 0xFFFE and up are not used as lengths, so
    // 0xFFFE itself goes out as FF FFFF followed by a 32-bit length.
    const Case cases[] = {
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        CString text(std::string(c.length, 'q'));
        Bytes expected = lengthPrefixed(c.prefix, c.length, 'q');
        EXPECT_EQ(store([&](CArchive& ar) { ar << text; }), expected) << c.length;

        // Each expected byte string is also read back, so load accepts every prefix width that
        // store writes.
        CMemFile file(expected.data(), static_cast<UINT>(expected.size()));
        CArchive ar(&file, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back, text) << c.length;
    }
}

TEST_F(ArchiveTest, LoadsValuesFromHandWrittenBytes)
{
    const Bytes fixture{0x07, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x02, 'h', 'i'};
    CMemFile file(fixture.data(), static_cast<UINT>(fixture.size()));
    CArchive ar(&file, CArchive::load);
    BYTE b = 0;
    WORD w = 0;
    int n = 0;
    double d = 0;
    CString s;
    // The fixture lays a BYTE, a WORD, an int, a double and a one-byte-prefixed string end to end:
    // 0x1234 appears as 34 12, and -2 as FE FF FF FF.
    ar >> b >> w >> n >> d >> s;
    EXPECT_EQ(b, 7);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(n, -2);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(s, "hi");
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_FALSE(ar.IsStoring());
}

TEST_F(ArchiveTest, Utf16MarkedStringIsConverted)
{
    // 0xFF 0xFFFE marks UTF-16; then 2 characters "Aä".
    const Bytes fixture{0xFF, 0xFE, 0xFF, 0x02, 'A', 0x00, 0xE4, 0x00, 0x09};
    CMemFile file(fixture.data(), static_cast<UINT>(fixture.size()));
    CArchive ar(&file, CArchive::load);
    CString s;
    BYTE after = 0;
    // The trailing BYTE shows the reader took exactly two UTF-16 units (four bytes) after the
    // length and no more. The text comes back as UTF-8.
    ar >> s >> after;
    EXPECT_EQ(s, "A\xC3\xA4");
    EXPECT_EQ(after, 0x09);
}

TEST_F(ArchiveTest, StringsAreSystemCodePageBytes)
{
    // Under Western the two-byte UTF-8 sequence is stored as one byte, so the prefix counts
    // code-page bytes (2), not UTF-8 bytes (3).
    EXPECT_EQ(store([](CArchive& ar) { ar << CString("\xC3\x84x"); }), (Bytes{0x02, 0xC4, 'x'}));

    // Both the length prefix and the body follow the code page in force when the string is
    // written.
    SetSystemCodePage(CP_GBK);
    // "中文" is D6 D0 CE C4 in GBK.
    const Bytes gbk{0x04, 0xD6, 0xD0, 0xCE, 0xC4};
    EXPECT_EQ(store([](CArchive& ar) { ar << CString("\xE4\xB8\xAD\xE6\x96\x87"); }), gbk);
    CMemFile file(gbk.data(), static_cast<UINT>(gbk.size()));
    CArchive ar(&file, CArchive::load);
    CString s;
    ar >> s;
    EXPECT_EQ(s, "\xE4\xB8\xAD\xE6\x96\x87");
}

TEST_F(ArchiveTest, ReadingPastTheEndThrowsEndOfFile)
{
    struct Case {
        const char* name;
        Bytes data;
        std::function<void(CArchive&)> read;
    };
    // Every short input must end in endOfFile, including when the prefix itself is cut off. The
    // two forged cases claim far more than the data holds: the 32-bit escape with length
    // 0xFFFFFFFF, and the 64-bit escape with every bit set.
    const Case cases[] = {
        {"WORD from 1 byte", {0x01}, [](CArchive& ar) { WORD w; ar >> w; }},
        {"int from 3 bytes", {1, 2, 3}, [](CArchive& ar) { int n; ar >> n; }},
        {"double from 7 bytes", {1, 2, 3, 4, 5, 6, 7}, [](CArchive& ar) { double d; ar >> d; }},
        {"string cut short", {0x05, 'a', 'b'}, [](CArchive& ar) { CString s; ar >> s; }},
        {"prefix cut short", {0xFF, 0x2C}, [](CArchive& ar) { CString s; ar >> s; }},
        {"forged 4 GB length", {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a'}, [](CArchive& ar) { CString s; ar >> s; }},
        {"forged 64-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](CArchive& ar) { CString s; ar >> s; }},
        {"empty", {}, [](CArchive& ar) { BYTE b; ar >> b; }},
    };
    for (const Case& c : cases) {
        CMemFile file(c.data.data(), static_cast<UINT>(c.data.size()));
        CArchive ar(&file, CArchive::load);
        // cause stays -1 if nothing is thrown, so a read that silently succeeds also fails the
        // check. The exception arrives as a pointer and is released with Delete.
        int cause = -1;
        try {
            c.read(ar);
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, CArchiveException::endOfFile) << c.name;
    }
}

TEST_F(ArchiveTest, RawReadReturnsWhatIsThereAndWrongDirectionThrows)
{
    const Bytes fixture{1, 2, 3};
    CMemFile file(fixture.data(), static_cast<UINT>(fixture.size()));
    CArchive ar(&file, CArchive::load);
    BYTE buffer[8] = {};
    // Raw Read stops at the end of the data and returns the count it read, 3 of the 8 asked for,
    // without throwing.
    EXPECT_EQ(ar.Read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(buffer[2], 3);

    int cause = -1;
    try {
        // Storing into a load-mode archive throws readOnly.
        ar << static_cast<BYTE>(1);
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::readOnly);
}

TEST_F(ArchiveTest, FileRoundTripAndErrorReport)
{
    char path[] = "/tmp/nerio-archive-XXXXXX";
    // mkstemp creates a unique file. Only its path is used afterwards, so the descriptor is closed
    // at once.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);

    Bytes big(5000, 0x5A);  // larger than the archive buffer
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << CString("Quintor_File_2.0") << static_cast<WORD>(0xBEEF);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        // The archive is closed before the file so that its buffered bytes reach the file.
        ar.Close();
        file.Close();
    }
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead));
        // The total is 1 prefix byte, 16 signature bytes, 2 bytes for the WORD and 5000 raw bytes,
        // with no header or padding added.
        EXPECT_EQ(file.GetLength(), 1u + 16u + 2u + 5000u);
        CArchive ar(&file, CArchive::load);
        CString signature;
        WORD w = 0;
        ar >> signature >> w;
        Bytes back(5000);
        EXPECT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), 5000u);
        EXPECT_EQ(signature, "Quintor_File_2.0");
        EXPECT_EQ(w, 0xBEEF);
        EXPECT_EQ(back, big);
    }
    std::remove(path);

    CFileException error;
    CFile missing;
    // A failed Open returns false and fills the given CFileException with the cause. Its message
    // names the path, and its help context is AFX_IDP_FILE_NONE plus the cause.
    EXPECT_FALSE(missing.Open("/nonexistent-dir/x.qams", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    char text[256];
    UINT helpContext = 0;
    EXPECT_TRUE(error.GetErrorMessage(text, sizeof text, &helpContext));
    EXPECT_EQ(helpContext, AFX_IDP_FILE_NONE + CFileException::fileNotFound);
    EXPECT_NE(std::string(text).find("/nonexistent-dir/x.qams"), std::string::npos);

    CFile folder;
    // Opening a directory for reading fails with accessDenied, not fileNotFound.
    EXPECT_FALSE(folder.Open("/tmp", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
}
