// The start-up defaults read back as image bytes, the crossover repair after
// a load and the output link test.

#include "model/DataDefine.h"

#include "model/AppGlobals.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "model/SpeakerTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using Bytes = std::vector<BYTE>;

// Copies nCount bytes starting nOffset bytes into any object, so tests compare the raw image
// layout without naming fields. Nothing checks bounds, so offsets must stay inside the object.
Bytes At(const void* pBase, int nOffset, int nCount)
{
    const BYTE* p = static_cast<const BYTE*>(pBase) + nOffset;
    return Bytes(p, p + nCount);
}

class DefaultsTest : public ::testing::Test
{
protected:
    // Zeroes every image and the staging buffer, then plants nonzero values in status 15 and curve
    // 11. A later check can then tell that InitAllData cleared them, not that they were never set.
    void SetUp() override
    {
        std::memset(&g_liveRecord, 0, sizeof(g_liveRecord));
        std::memset(g_storedRecords, 0, sizeof(g_storedRecords));
        std::memset(&g_systemBytes, 0, sizeof(g_systemBytes));
        std::memset(&g_frameStaging, 0, sizeof(g_frameStaging));
        g_nDeviceStatus[15] = 9;
        g_bCurveVisible[11] = 1;
        InitAllData();
    }
};

// Each band is eight bytes; the default begins with the little-endian words 0x03E8 and 0x0258 and
// is zero after them.
const Bytes DEFAULT_BAND = {0xE8, 0x03, 0x58, 0x02, 0x00, 0x00, 0x00, 0x00};
const Bytes ZERO_BAND(8, 0);

TEST_F(DefaultsTest, BlocksOfTheLiveImageHoldTheDefaultBands)
{
    const BYTE* pLive = reinterpret_cast<const BYTE*>(&g_liveRecord);
    for (int k = 0; k < 6; ++k)
    {
        // Input blocks start at 296 and are 288 bytes apart, so input 1 starts at 584. Bands 0 and
        // 30 hold the default, and byte 250 of each block is 1.
        const int nBlock = 296 + 288 * k;
        EXPECT_EQ(At(pLive, nBlock, 8), DEFAULT_BAND);
        EXPECT_EQ(At(pLive, nBlock + 30 * 8, 8), DEFAULT_BAND);
        EXPECT_EQ(pLive[nBlock + 250], 1) << "input " << k;
    }
    EXPECT_EQ(At(pLive, 184 + 8 * 8, 8), DEFAULT_BAND);  // microphone band 8
    // The zero band right after the last defaulted one shows where the defaults stop; the same
    // holds for the effect below.
    EXPECT_EQ(At(pLive, 184 + 9 * 8, 8), ZERO_BAND);
    EXPECT_EQ(At(pLive, 32 + 7 * 8, 8), DEFAULT_BAND);   // effect band 7
    EXPECT_EQ(At(pLive, 32 + 8 * 8, 8), ZERO_BAND);
    for (int k = 0; k < 8; ++k)
    {
        // Output blocks start at 2024 and are 296 bytes apart, so output 7 starts at 4096. Each
        // has band 8 defaulted, band 9 zero, and an eight-byte mix at offset 264 with 100 only at
        // its own index.
        const int nBlock = 2024 + 296 * k;
        EXPECT_EQ(At(pLive, nBlock + 8 * 8, 8), DEFAULT_BAND) << "output " << k;
        EXPECT_EQ(At(pLive, nBlock + 9 * 8, 8), ZERO_BAND) << "output " << k;
        Bytes mix(8, 0);
        mix[static_cast<size_t>(k)] = 100;
        EXPECT_EQ(At(pLive, nBlock + 264, 8), mix) << "output " << k;
    }
    // Output 3 (index 2) plays Hi-Level 3 only.
    EXPECT_EQ(At(pLive, 2024 + 296 * 2 + 264, 8), Bytes({0, 0, 100, 0, 0, 0, 0, 0}));
}

TEST_F(DefaultsTest, PresetNamesAreBlankInStoredPresetsAndEmptyLive)
{
    // Stored names are fifteen spaces and a terminator, and the next 16 bytes stay zero. A stored
    // record's first output block, at the same offset 2024 as in the live record, is not
    // defaulted.
    const Bytes blank = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0};
    for (const PresetRecord& stored : g_storedRecords)
    {
        EXPECT_EQ(At(&stored, 0, 16), blank);
        EXPECT_EQ(At(&stored, 16, 16), Bytes(16, 0));
        EXPECT_EQ(At(&stored, 2024, 8), ZERO_BAND);  // stored blocks stay zero
    }
    EXPECT_EQ(At(&g_liveRecord, 0, 16), Bytes(16, 0));
}

TEST_F(DefaultsTest, SystemBytesHoldTheirDefaultsInOrder)
{
    const BYTE* pSys = reinterpret_cast<const BYTE*>(&g_systemBytes);
    EXPECT_EQ(At(pSys, 12, 66), Bytes(66, 0));                                      // memory slots
    EXPECT_EQ(pSys[78], 0);                                                         // factory-reset lead byte
    EXPECT_EQ(At(pSys, 79, 8), Bytes({0, 0, 3, 0, 255, 55, 108, 3}));               // input setup
    EXPECT_EQ(At(pSys, 88, 8), Bytes({60, 0, 0, 0, 0, 0, 1, 0}));                   // master setup
    EXPECT_EQ(At(pSys, 96, 8), Bytes({3, 3, 3, 3, 3, 3, 3, 3}));                    // output map
    EXPECT_EQ(pSys[104], 0);                                                        // current preset
    // The master level and flags are also checked through their own globals.
    EXPECT_EQ(static_cast<int>(g_nMasterLevel), 60);
    EXPECT_EQ(g_bMasterOn, 1);
    EXPECT_EQ(g_bySystemFlags, 0);

    // Writing 0x0142 to the master level lands low byte first at system bytes 88 and 89, so the
    // level shares storage with the start of the master setup.
    g_nMasterLevel = 0x0142;
    EXPECT_EQ(At(pSys, 88, 2), Bytes({0x42, 0x01}));
}

TEST_F(DefaultsTest, StartUpStateOutsideTheImage)
{
    EXPECT_EQ(g_nCurrentPage, 1);
    EXPECT_EQ(g_nSelectedOutput, 0);
    const BYTE* pStaging = reinterpret_cast<const BYTE*>(&g_frameStaging);
    // The staging buffer starts with the fixed 6A 6A 6A EE lead and ends with 0xAA at its last
    // byte.
    EXPECT_EQ(At(pStaging, 0, 4), Bytes({0x6A, 0x6A, 0x6A, 0xEE}));
    EXPECT_EQ(pStaging[FRAME_STAGING_LEN - 1], 0xAA);
    // Both were set nonzero in SetUp, so zero here shows that InitAllData resets them.
    EXPECT_EQ(g_nDeviceStatus[15], 0);
    EXPECT_EQ(g_bCurveVisible[11], 0);
    EXPECT_EQ(std::vector<int>(g_connectQueries, g_connectQueries + 6), std::vector<int>({0, 52, 2, 5, 6, 4}));
    EXPECT_EQ(g_bAnyOutputLinked, 0);
    EXPECT_EQ(g_bOutputMapPending, 1);
    EXPECT_EQ(g_clrCurves[0], 0xFF27D619u);
    EXPECT_EQ(g_clrCurves[9], 0xFF00FF6Cu);
    EXPECT_EQ(g_inputSourceTable.m_nSource, 6);
    EXPECT_EQ(g_outputMarks[0], -1);
    EXPECT_EQ(g_outputMarks[8], 0);
    for (int i = 0; i < SPEAKER_TABLE_SIZE; ++i)
        ASSERT_EQ(g_speakerTypeSaved[i], 3) << i;
    EXPECT_EQ(g_strDefaultPresetName, CString("Custom"));
}

class CrossoverRepairTest : public ::testing::Test
{
protected:
    // Only the live record and the speaker type table are cleared. Each case then sets output 4's
    // type and crossover before running the repair.
    void SetUp() override
    {
        std::memset(&g_liveRecord, 0, sizeof(g_liveRecord));
        std::memset(g_speakerTypeTable, 0, sizeof(g_speakerTypeTable));
    }
};

TEST_F(CrossoverRepairTest, TweeterOutputsGetAUsableHighPass)
{
    struct Case
    {
        int nType;
        CrossoverRecord before;
        CrossoverRecord after;
    };
    // For tweeter types, a first field below 20 is raised to 20 (0 and -5 both become 20). A
    // fourth field of 10 becomes 20000 while 15000 stays. A third field of 7 becomes 6 while the
    // sixth keeps 7. Woofer and empty types are left as they were.
    const Case cases[] = {
        {SPEAKER_TYPE_FRONT_RIGHT_TWEETER, {0, 0, 3, 10, 0, 3}, {20, 0, 3, 20000, 0, 3}},
        {SPEAKER_TYPE_FRONT_RIGHT_TWEETER, {0, 0, 3, 15000, 0, 3}, {20, 0, 3, 15000, 0, 3}},
        {SPEAKER_TYPE_REAR_LEFT_TWEETER, {2000, 1, 7, 20000, 1, 7}, {2000, 1, 6, 20000, 1, 7}},
        {SPEAKER_TYPE_CENTER_TWEETER, {-5, 0, 7, 20000, 0, 2}, {20, 0, 6, 20000, 0, 2}},
        {SPEAKER_TYPE_FRONT_LEFT_WOOFER, {0, 0, 7, 10, 0, 7}, {0, 0, 7, 10, 0, 7}},
        {SPEAKER_TYPE_NULL, {0, 0, 7, 10, 0, 7}, {0, 0, 7, 10, 0, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        // The output part of the type table starts at SPEAKER_TABLE_OUTPUTS, so this sets the type
        // of output 4, the same output whose crossover is set below.
        g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 4] = static_cast<BYTE>(c.nType);
        g_liveRecord.outputs[4].crossover = c.before;
        FixCrossoversAfterLoad();
        // Whole records are compared byte for byte, so fields the repair must not touch are
        // checked too.
        EXPECT_EQ(0, std::memcmp(&g_liveRecord.outputs[4].crossover, &c.after, sizeof(CrossoverRecord)));
    }
}

TEST(ReceiveStateTest, ResetClearsTheHexReaderState)
{
    // Sets both a field and a late byte of the reader state, so the reset is seen to clear each.
    g_hexReceiveState.dwValue = 0x12345678;
    g_hexReceiveState.bytes[18] = 7;
    ResetReceiveState();
    EXPECT_EQ(g_hexReceiveState.dwValue, 0u);
    EXPECT_EQ(g_hexReceiveState.bytes[18], 0);
}

TEST(OutputLinkTest, LinkedOnlyWhenAnotherOutputSharesANonZeroKey)
{
    // With every key zero, nothing is linked. That includes the out-of-range indexes -1 and 8,
    // which must come back false.
    std::memset(g_outputLinkKey, 0, sizeof(g_outputLinkKey));
    for (int k = -1; k <= 8; ++k)
        EXPECT_FALSE(IsOutputLinked(k)) << k;

    // Outputs 1 and 3 share key 5 and so are linked. Output 4's key 7 has no partner, and the
    // zeros shared by five outputs count as no key.
    const int keys[8] = {0, 5, 0, 5, 7, 0, 0, 0};
    std::memcpy(g_outputLinkKey, keys, sizeof(keys));
    EXPECT_TRUE(IsOutputLinked(1));
    EXPECT_TRUE(IsOutputLinked(3));
    EXPECT_FALSE(IsOutputLinked(4));  // unique key
    EXPECT_FALSE(IsOutputLinked(0));  // key 0 shared with others is no link
    // Cleared again because the keys are global and other tests start from zero keys.
    std::memset(g_outputLinkKey, 0, sizeof(g_outputLinkKey));
}

}  // namespace
