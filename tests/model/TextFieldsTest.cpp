/*
 * These tests check the conversion between CString and fixed-length char fields, the check for
 * blank strings, and the lookup and copying of preset names in the global preset records. The
 * fixture points notices at no sink, so a refused write leaves a recorded notice that the test
 * drains with TakeRecordedNotices. It also sets English and code page 936 for the test and puts
 * the previous sink, language and code page back afterwards. Tests that change g_storedRecords or
 * g_liveRecord save and restore those records themselves.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/ValueTables.h"
#include "platform/core/CodePage.h"
#include "platform/core/Notice.h"

namespace {

// Each test starts with no notice sink (notices are recorded), English, and
// the Chinese system code page so that double-byte counting shows.
class TextFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetNoticeSink returns the previous sink, so TearDown can put it back.
        m_savedSink = SetNoticeSink(nullptr);
        // Notices left over from earlier code are drained so that each test counts only its own.
        TakeRecordedNotices();
        m_savedLanguage = g_nLanguage;
        m_savedCodePage = GetSystemCodePage();
        g_nLanguage = 0;
        SetSystemCodePage(936);
    }
    void TearDown() override
    {
        // Drains anything the test did not take, so it cannot show up in the next test.
        TakeRecordedNotices();
        SetNoticeSink(m_savedSink);
        g_nLanguage = m_savedLanguage;
        SetSystemCodePage(m_savedCodePage);
    }

    NoticeSink m_savedSink;
    int m_savedLanguage = 0;
    UINT m_savedCodePage = 0;
};

TEST_F(TextFieldsTest, StringToCharsWritesTextAndNulFill)
{
    // "Front L" is seven bytes, which leaves exactly one byte in the 8-byte field for the
    // terminating NUL.
    char field[8];
    std::memset(field, 'x', sizeof(field));
    EXPECT_TRUE(StringToChars(field, 8, CString("Front L")));
    EXPECT_EQ(0, std::memcmp(field, "Front L\0", 8));

    std::memset(field, 'x', sizeof(field));
    // StringToCharsPad takes the length last, unlike StringToChars, and writes NUL into every byte
    // after the text.
    EXPECT_TRUE(StringToCharsPad(field, CString("ab"), 8));
    EXPECT_EQ(0, std::memcmp(field, "ab\0\0\0\0\0\0", 8));
    EXPECT_TRUE(TakeRecordedNotices().empty());
}

TEST_F(TextFieldsTest, TooLongTextIsRefusedAndReportedWithoutWaiting)
{
    char field[8];
    std::memcpy(field, "old\0\0\0\0\0", 8);
    // "12345678" fills all eight bytes and leaves no room for the NUL. The write is refused, the
    // field keeps "old", and exactly one notice is recorded.
    EXPECT_FALSE(StringToChars(field, 8, CString("12345678")));
    EXPECT_EQ(0, std::memcmp(field, "old\0\0\0\0\0", 8));
    std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "Char len error!");
    EXPECT_EQ(notices[0].captionCode, -3);

    // A Chinese character takes two bytes of the field.
    g_nLanguage = 2;
    // Under code page 936 each of the four characters takes two bytes, so the text needs eight
    // bytes plus a NUL and is refused. The notice text and its caption code follow g_nLanguage.
    EXPECT_FALSE(StringToChars(field, 8, CString("前置左高")));
    notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "字符长度错误!");
    EXPECT_EQ(notices[0].captionCode, -2);

    // Three characters use six bytes, so they fit and read back unchanged.
    EXPECT_TRUE(StringToChars(field, 8, CString("前置左")));
    EXPECT_EQ(CharsToString(field, 8), "前置左");
}

TEST_F(TextFieldsTest, CharsToStringStopsAtNulOrTheFieldEndAndTrims)
{
    const char full[8] = {' ', 'S', 'u', 'b', ' ', ' ', ' ', 'Z'};
    // CharsToString reads only the first seven bytes, " Sub   ", and trims them to "Sub".
    // CharsToStringFull reads all eight and keeps the inner spaces before the Z.
    EXPECT_EQ(CharsToString(full, 8), "Sub");       // first n - 1 bytes
    EXPECT_EQ(CharsToStringFull(full, 8), "Sub   Z");  // all n bytes
    const char early[8] = {'A', 'u', 'x', '\0', 'j', 'u', 'n', 'k'};
    EXPECT_EQ(CharsToString(early, 8), "Aux");
    EXPECT_EQ(CharsToStringFull(early, 8), "Aux");
    // A null pointer or a length of zero gives an empty string.
    EXPECT_EQ(CharsToString(nullptr, 8), "");
    EXPECT_EQ(CharsToString(early, 0), "");
}

TEST_F(TextFieldsTest, BlankStrings)
{
    EXPECT_TRUE(IsBlankString(CString("")));
    EXPECT_TRUE(IsBlankString(CString("   ")));
    EXPECT_FALSE(IsBlankString(CString(" a ")));
}

TEST_F(TextFieldsTest, PresetNameUsedComparesTheLeadingBytesOfOtherSlots)
{
    // g_storedRecords is global, so it is saved, cleared for the test and restored at the end.
    PresetRecord saved[NUM_STORED_PRESETS];
    std::memcpy(saved, g_storedRecords, sizeof(saved));
    std::memset(g_storedRecords, 0, sizeof(g_storedRecords));
    std::memcpy(g_storedRecords[2].szName, "Concert Hall 01", 16);

    char name[16] = "Concert Hall 0";  // first 13 bytes equal
    // The last two arguments are a flag and a byte count. Only the first n bytes of the other
    // slots are compared, and at 15 bytes the NUL in name meets the '1' in slot 2.
    EXPECT_TRUE(IsPresetNameUsed(0, name, TRUE, 13));
    EXPECT_FALSE(IsPresetNameUsed(2, name, TRUE, 13));  // its own slot is skipped
    EXPECT_FALSE(IsPresetNameUsed(0, name, TRUE, 15));
    EXPECT_FALSE(IsPresetNameUsed(0, name, FALSE, 13));
    EXPECT_FALSE(IsPresetNameUsed(0, "Jazz", TRUE, 5));

    std::memcpy(g_storedRecords, saved, sizeof(saved));
}

// A stored slot's name reads trimmed, and the live preset takes the field
// as it is; other slots give nothing and change nothing.
TEST_F(TextFieldsTest, StoredNamesReadAndPassToTheLivePreset)
{
    PresetRecord saved[NUM_STORED_PRESETS];
    std::memcpy(saved, g_storedRecords, sizeof(saved));
    const PresetRecord savedLive = g_liveRecord;
    std::memcpy(g_storedRecords[1].szName, " Club  \0\0\0\0\0\0\0\0", PRESET_NAME_LEN);
    std::memcpy(g_liveRecord.szName, "Live", 5);

    // Slot numbers are 1-based here: slot 2 reads g_storedRecords[1], trimmed to "Club". Slot 0
    // and slots past the end give an empty string.
    EXPECT_EQ(GetStoredPresetName(2), CString("Club"));
    EXPECT_EQ(GetStoredPresetName(0), CString());
    EXPECT_EQ(GetStoredPresetName(NUM_STORED_PRESETS + 1), CString());
    CopyStoredNameToLive(7);
    EXPECT_EQ(std::memcmp(g_liveRecord.szName, "Live", 5), 0);
    CopyStoredNameToLive(2);
    // The live record receives the stored bytes untrimmed, including the leading space and the NUL
    // padding.
    EXPECT_EQ(std::memcmp(g_liveRecord.szName, g_storedRecords[1].szName, PRESET_NAME_LEN), 0);

    g_liveRecord = savedLive;
    std::memcpy(g_storedRecords, saved, sizeof(saved));
}

TEST_F(TextFieldsTest, SerialPortNameStartsAsNull)
{
    EXPECT_EQ(g_strSerialPort, "NULL");
}

}  // namespace
