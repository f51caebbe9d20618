// Wire contract of the frame builders: hand-written frames on one side, the
// builders on the other.

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{

using Bytes = std::vector<BYTE>;

// Copies a built frame into a vector for whole-frame comparison. A null builder result gives an
// empty vector, so the comparison fails instead of dereferencing null.
Bytes FrameBytes(const CSendData* pRecord)
{
    if (!pRecord)
        return {};
    return Bytes(pRecord->GetData(), pRecord->GetData() + pRecord->GetSize());
}

// Joins header, payload and trailer pieces into one expected frame.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class DeviceFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the live, stored and system images and the link keys, and starts on the western
        // code page. Each test's frames then depend only on what it sets, and TearDown restores
        // the code page after the GBK test.
        std::memset(&g_liveRecord, 0, sizeof(g_liveRecord));
        std::memset(g_storedRecords, 0, sizeof(g_storedRecords));
        std::memset(&g_systemBytes, 0, sizeof(g_systemBytes));
        std::memset(g_outputLinkKey, 0, sizeof(g_outputLinkKey));
        g_bLiveChanged = 0;
        SetSystemCodePage(CP_WESTERN);
    }
    void TearDown() override { SetSystemCodePage(CP_WESTERN); }

    // Builders hand over ownership; the tests keep it here.
    CSendData* Keep(CSendData* pRecord)
    {
        m_built.emplace_back(pRecord);
        return pRecord;
    }

    // Owns every frame built in a test and frees them when the fixture ends.
    std::vector<std::unique_ptr<CSendData>> m_built;
};

TEST_F(DeviceFrameTest, WorkedExamplesMatchByteForByte)
{
    // A system read frame has eight zero payload bytes, the length 8 in bytes 12 and 13, then the
    // XOR of bytes 4 to 21. That XOR is A2^01^09^04^08 = A6, followed by 0xAA.
    const Bytes version = {0x6A, 0x6A, 0x6A, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0x04, 0x00, 0x00, 0x00,
                           0x08, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0xA6, 0xAA};
    EXPECT_EQ(FrameBytes(Keep(BuildSystemReadFrame(SYS_VERSION, 0))), version);

    // The poll differs only in byte 8, and its check follows from it: A2^01^09^03^08 = A1.
    Bytes poll = version;
    poll[8] = 0x03;
    poll[22] = 0xA1;
    // The poll goes through the group builder; a previous build leaves other
    // bytes staged, which the poll must not carry.
    g_inputSetup[0] = 0x5A;
    Keep(BuildSystemWriteFrame(SYS_INPUT_SETUP, 0));
    EXPECT_EQ(FrameBytes(Keep(BuildGroupWriteFrame(FRAME_TYPE_POLL, 0, 0))), poll);

    g_nCurrentPreset = 3;
    // A one-byte payload gives a 17-byte frame. Its check is A1^01^09^34^01^03 = 9F, taken over
    // bytes 4 to 14.
    const Bytes current = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x34,
                           0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x9F, 0xAA};
    EXPECT_EQ(FrameBytes(Keep(BuildSystemWriteFrame(SYS_CURRENT_PRESET, 0))), current);
}

TEST_F(DeviceFrameTest, OneBytePayloadFrameIs17BytesAndItsCheckCoversElevenBytes)
{
    g_nCurrentPreset = 0xFF;
    CSendData* pRecord = Keep(BuildSystemWriteFrame(SYS_CURRENT_PRESET, 0));
    ASSERT_NE(pRecord, nullptr);
    ASSERT_EQ(pRecord->GetSize(), 17);
    // A1 ^ 01 ^ 09 ^ 34 ^ 01 ^ FF
    EXPECT_EQ(pRecord->GetData()[15], 0x63);
    EXPECT_EQ(pRecord->GetData()[16], 0xAA);
}

TEST_F(DeviceFrameTest, BlockWriteOfEachTypeCarriesTheWholeBlockOfTheStoredPreset)
{
    struct Case
    {
        // nCarried is how many block bytes go on the wire, and nFrameLen is that plus 16. The
        // effect sends only 96 bytes of a longer block.
        int nType;
        int nChannel;
        int nCarried;
        int nFrameLen;
        BYTE byCheck;
    };
    const Case cases[] = {
        {FRAME_TYPE_MIC, 0, 112, 128, 0xE0},
        {FRAME_TYPE_EFFECT, 0, 96, 112, 0xF3},
        {FRAME_TYPE_INPUT, 3, 288, 304, 0xB0},
        {FRAME_TYPE_OUTPUT, 5, 296, 312, 0xB9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        int nSize = 0;
        // Preset 2 in the frame maps to stored record 1, as byte 6 of the expected header shows.
        BYTE* pBlock = GetDeviceBlock(g_storedRecords[1], c.nType, c.nChannel, nSize);
        ASSERT_NE(pBlock, nullptr);
        // Marking the first and last carried bytes shows the payload covers the whole block. The
        // byte just past them, set only where the block is longer, must not be sent.
        pBlock[0] = 0x11;
        pBlock[c.nCarried - 1] = 0x22;
        if (c.nCarried < nSize)
            pBlock[c.nCarried] = 0x33;  // the effect's tail stays on the PC

        // The fourth argument 0 makes this a stored write, so the live flag stays clear. The
        // header has preset 2 in byte 6, the type in byte 7, the channel in byte 8, and the
        // carried length low byte first in bytes 12 and 13; for example, 296 gives 0x28 0x01.
        CSendData* pRecord = Keep(BuildBlockWriteFrame(2, c.nType, c.nChannel, 0, 1));
        ASSERT_NE(pRecord, nullptr);
        ASSERT_EQ(pRecord->GetSize(), c.nFrameLen);
        const BYTE* pFrame = pRecord->GetData();
        const Bytes header = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x02, static_cast<BYTE>(c.nType),
                              static_cast<BYTE>(c.nChannel), 0x00, 0x00, 0x00,
                              static_cast<BYTE>(c.nCarried & 0xFF), static_cast<BYTE>(c.nCarried >> 8)};
        EXPECT_EQ(Bytes(pFrame, pFrame + 14), header);
        EXPECT_EQ(0, std::memcmp(pFrame + 14, pBlock, static_cast<size_t>(c.nCarried)));
        EXPECT_EQ(pFrame[c.nFrameLen - 2], c.byCheck);
        EXPECT_EQ(pFrame[c.nFrameLen - 1], 0xAA);
    }
    EXPECT_EQ(g_bLiveChanged, 0);  // stored blocks do not touch the live state
}

TEST_F(DeviceFrameTest, LiveBlockWritesOfChannelsMarkTheLiveStateChanged)
{
    // A live microphone block leaves the changed flag clear, while a live output channel sets it.
    Keep(BuildBlockWriteFrame(0, FRAME_TYPE_MIC, 0, 1, 1));
    EXPECT_EQ(g_bLiveChanged, 0);
    Keep(BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, 2, 1, 1));
    EXPECT_EQ(g_bLiveChanged, 1);
}

TEST_F(DeviceFrameTest, BlockWriteOfALinkedOutputCarriesTheLinkFlag)
{
    // Outputs 1 and 6 share key 4, so writing output 6 sets the link byte. Writing output 0, whose
    // key is zero, leaves it clear.
    g_outputLinkKey[1] = 4;
    g_outputLinkKey[6] = 4;
    CSendData* pLinked = Keep(BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, 6, 1, 1));
    CSendData* pAlone = Keep(BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, 0, 1, 1));
    ASSERT_NE(pLinked, nullptr);
    ASSERT_NE(pAlone, nullptr);
    EXPECT_EQ(pLinked->GetData()[FRAME_POS_LINK], 1);
    EXPECT_EQ(pAlone->GetData()[FRAME_POS_LINK], 0);
}

TEST_F(DeviceFrameTest, BuildsNoFrameForArgumentsOutsideTheImage)
{
    // Stored preset 0 would be the record before g_storedRecords.
    EXPECT_EQ(BuildBlockWriteFrame(0, FRAME_TYPE_OUTPUT, 0, 0, 1), nullptr);
    // Preset 7 lies past the stored records and type 5 has no block. Output 8, input 6 and
    // microphone 1 are past their channel counts.
    EXPECT_EQ(BuildBlockWriteFrame(7, FRAME_TYPE_OUTPUT, 0, 0, 1), nullptr);
    EXPECT_EQ(BuildBlockWriteFrame(1, 5, 0, 0, 1), nullptr);
    EXPECT_EQ(BuildBlockWriteFrame(1, FRAME_TYPE_OUTPUT, 8, 0, 1), nullptr);
    EXPECT_EQ(BuildBlockWriteFrame(1, FRAME_TYPE_INPUT, 6, 0, 1), nullptr);
    EXPECT_EQ(BuildBlockWriteFrame(1, FRAME_TYPE_MIC, 1, 0, 1), nullptr);
    // Groups 37 for outputs, 36 for inputs and 14 for the microphone are past the last group. A
    // negative channel and the system type also give no frame.
    EXPECT_EQ(BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, 0, 37), nullptr);
    EXPECT_EQ(BuildGroupWriteFrame(FRAME_TYPE_INPUT, 0, 36), nullptr);
    EXPECT_EQ(BuildGroupWriteFrame(FRAME_TYPE_MIC, 0, 14), nullptr);
    EXPECT_EQ(BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, -1, 0), nullptr);
    EXPECT_EQ(BuildGroupWriteFrame(FRAME_TYPE_SYSTEM, 0, 0), nullptr);
    // Reads refuse type 6, and system writes refuse the status item and preset name index 7.
    EXPECT_EQ(BuildBlockReadFrame(1, 6, 0, 0, 1), nullptr);
    EXPECT_EQ(BuildSystemWriteFrame(SYS_STATUS, 0), nullptr);
    EXPECT_EQ(BuildSystemWriteFrame(SYS_PRESET_NAME, 7), nullptr);
}

TEST_F(DeviceFrameTest, GroupWriteCarriesTheGroupOfTheLiveBlockAndTheLinkFlagPerGroup)
{
    g_outputLinkKey[0] = 5;
    g_outputLinkKey[3] = 5;
    // The crossover 20, 0, 7, 20000, 0, 7 lays out as 0x0014 low byte first, two bytes, 0x4E20 low
    // byte first, then two bytes. Group 32 sits in byte 9 as 0x20, and byte 10 is 1 because
    // outputs 0 and 3 share key 5. The check over bytes 4 to 21 comes to F7.
    CrossoverRecord& crossover = g_liveRecord.outputs[0].crossover;
    crossover = {20, 0, 7, 20000, 0, 7};

    const Bytes expected = Concat({{0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x00, 0x04, 0x00, 0x20, 0x01, 0x00, 0x08, 0x00},
                                   {0x14, 0x00, 0x00, 0x07, 0x20, 0x4E, 0x00, 0x07},
                                   {0xF7, 0xAA}});
    EXPECT_EQ(FrameBytes(Keep(BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, 0, 32))), expected);

    struct Case
    {
        int nType;
        int nChannel;
        int nGroup;
        BYTE byLink;
    };
    // For a linked output, groups 0, 30 and 33 carry the link flag, while 31 and 34 to 36 do not.
    // An output with key zero and every non-output type carry 0.
    const Case cases[] = {
        {FRAME_TYPE_OUTPUT, 0, 0, 1},  {FRAME_TYPE_OUTPUT, 0, 30, 1}, {FRAME_TYPE_OUTPUT, 3, 33, 1},
        {FRAME_TYPE_OUTPUT, 0, 31, 0}, {FRAME_TYPE_OUTPUT, 0, 34, 0}, {FRAME_TYPE_OUTPUT, 0, 35, 0},
        {FRAME_TYPE_OUTPUT, 0, 36, 0}, {FRAME_TYPE_OUTPUT, 1, 0, 0},  {FRAME_TYPE_OUTPUT, 1, 32, 0},
        {FRAME_TYPE_INPUT, 0, 0, 0},   {FRAME_TYPE_MIC, 0, 3, 0},     {FRAME_TYPE_EFFECT, 0, 18, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nType << "/" << c.nChannel << "/" << c.nGroup);
        CSendData* pRecord = Keep(BuildGroupWriteFrame(c.nType, c.nChannel, c.nGroup));
        ASSERT_NE(pRecord, nullptr);
        // Every group write is 24 bytes: 14 header bytes, 8 payload bytes, the check and 0xAA.
        EXPECT_EQ(pRecord->GetSize(), 24);
        EXPECT_EQ(pRecord->GetData()[FRAME_POS_GROUP], c.nGroup);
        EXPECT_EQ(pRecord->GetData()[FRAME_POS_LINK], c.byLink);
    }
}

TEST_F(DeviceFrameTest, GroupWritePayloadIsTheGroupsEightBytes)
{
    // Bytes 0 and 7 of input 2's name mark both ends of the eight bytes that group 35 sends.
    g_liveRecord.inputs[2].szName[0] = 'I';
    g_liveRecord.inputs[2].szName[7] = 'z';
    CSendData* pRecord = Keep(BuildGroupWriteFrame(FRAME_TYPE_INPUT, 2, 35));
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(Bytes(pRecord->GetData() + 14, pRecord->GetData() + 22), Bytes({'I', 0, 0, 0, 0, 0, 0, 'z'}));
    // The effect ignores the channel for its payload.
    g_liveRecord.effect.bands[1].wFreq = 0x1234;
    // Channel 9 is kept in the header even though the payload comes from the single effect record.
    // Band 1's frequency 0x1234 goes out low byte first.
    CSendData* pEffect = Keep(BuildGroupWriteFrame(FRAME_TYPE_EFFECT, 9, 1));
    ASSERT_NE(pEffect, nullptr);
    EXPECT_EQ(pEffect->GetData()[FRAME_POS_CHANNEL], 9);
    EXPECT_EQ(pEffect->GetData()[14], 0x34);
    EXPECT_EQ(pEffect->GetData()[15], 0x12);
}

TEST_F(DeviceFrameTest, BlockReadGroupByteIsZeroOnlyForAStoredPresetReadIntoTheLiveState)
{
    struct Case
    {
        int nPreset;
        int bToLive;
        BYTE byGroup;
        BYTE byCheck;
    };
    // The group byte is 0 only when preset 3 is read into the live state; otherwise it is 0x77.
    // The check is A2^01^03^04^07^00^08 = AB in the first case, and A2^01^00^04^07^77^08 = DF with
    // preset 0.
    const Case cases[] = {
        {3, 1, 0x00, 0xAB},
        {0, 1, 0x77, 0xDF},
        {3, 0, 0x77, 0xDC},
        {0, 0, 0x77, 0xDF},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nPreset << "/" << c.bToLive);
        const Bytes expected = {0x6A, 0x6A, 0x6A, 0xEE, 0xA2, 0x01, static_cast<BYTE>(c.nPreset), 0x04, 0x07,
                                c.byGroup, 0x00, 0x00, 0x08, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, c.byCheck, 0xAA};
        EXPECT_EQ(FrameBytes(Keep(BuildBlockReadFrame(c.nPreset, FRAME_TYPE_OUTPUT, 7, c.bToLive, 1))), expected);
    }
}

TEST_F(DeviceFrameTest, SystemWritePayloadsComeFromTheSystemBytes)
{
    // Different values in each system array show which array each item's payload copies.
    for (int i = 0; i < 8; ++i)
    {
        g_inputSetup[i] = static_cast<BYTE>(i);
        g_masterSetup[i] = static_cast<BYTE>(0x40 + i);
        g_outputMap[i] = static_cast<BYTE>(0x80 + i);
    }
    g_memorySlots[0] = 0x01;
    g_memorySlots[65] = 0x65;

    struct Case
    {
        int nItem;
        Bytes payload;
    };
    const Case cases[] = {
        {SYS_INPUT_SETUP, {0, 1, 2, 3, 4, 5, 6, 7}},
        {SYS_MASTER_SETUP, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}},
        {SYS_OUTPUT_MAP, {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87}},
        {SYS_LOAD_DEFAULTS, {0, 0, 0, 0, 0, 0, 0, 0}},
        // A zero lead byte, then input-setup bytes 0..6.
        {SYS_FACTORY_RESET, {0, 0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nItem);
        CSendData* pRecord = Keep(BuildSystemWriteFrame(c.nItem, 0));
        ASSERT_NE(pRecord, nullptr);
        ASSERT_EQ(pRecord->GetSize(), 24);
        EXPECT_EQ(Bytes(pRecord->GetData() + 14, pRecord->GetData() + 22), c.payload);
    }

    // For the factory reset, the header XOR is A1^01^09^60^08 = C1 and the payload XORs to 07,
    // giving C6.
    const Bytes reset = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x60, 0x00, 0x00, 0x00,
                         0x08, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xC6, 0xAA};
    EXPECT_EQ(FrameBytes(Keep(BuildSystemWriteFrame(SYS_FACTORY_RESET, 0))), reset);

    // Memory slots send all 66 bytes: the length byte 12 holds 66 and the frame is 66 plus 16 = 82
    // bytes.
    CSendData* pSlots = Keep(BuildSystemWriteFrame(SYS_MEMORY_SLOTS, 0));
    ASSERT_NE(pSlots, nullptr);
    ASSERT_EQ(pSlots->GetSize(), 82);
    EXPECT_EQ(pSlots->GetData()[12], 66);
    EXPECT_EQ(pSlots->GetData()[14], 0x01);
    EXPECT_EQ(pSlots->GetData()[14 + 65], 0x65);
}

TEST_F(DeviceFrameTest, PresetNameIsCutTo15BytesAndAZero)
{
    std::memcpy(g_storedRecords[0].szName, "ABCDEFGHIJKLMNOP", 16);  // no terminator
    // Only A to O go out, and the sixteenth byte becomes 0. The header XORs to B8 and the letters
    // to 40, giving F8. Preset 1 in byte 6 reads stored record 0.
    const Bytes expected = Concat({{0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x01, 0x09, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00},
                                   {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0},
                                   {0xF8, 0xAA}});
    EXPECT_EQ(FrameBytes(Keep(BuildSystemWriteFrame(SYS_PRESET_NAME, 1))), expected);

    // Preset 0 names the live record. Its payload is 16 bytes, so the frame is 32 bytes.
    std::memcpy(g_liveRecord.szName, "Live", 5);
    CSendData* pLive = Keep(BuildSystemWriteFrame(SYS_PRESET_NAME, 0));
    ASSERT_NE(pLive, nullptr);
    ASSERT_EQ(pLive->GetSize(), 32);
    EXPECT_EQ(Bytes(pLive->GetData() + 14, pLive->GetData() + 30),
              Bytes({'L', 'i', 'v', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DeviceFrameTest, PresetNameIsNeverCutInsideADoubleByteCharacter)
{
    // Fourteen letters, then a GBK character in bytes 14 and 15.
    const char name[16] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n',
                           static_cast<char>(0xB0), static_cast<char>(0xA1)};
    std::memcpy(g_storedRecords[4].szName, name, 16);

    // Under GBK, byte 14 starts a double-byte character whose second half the 15-byte cut would
    // lose, so the whole character is dropped. Under the western code page, the same byte is a
    // character of its own and is kept.
    SetSystemCodePage(CP_GBK);
    CSendData* pGbk = Keep(BuildSystemWriteFrame(SYS_PRESET_NAME, 5));
    ASSERT_NE(pGbk, nullptr);
    EXPECT_EQ(pGbk->GetData()[14 + 13], 'n');
    EXPECT_EQ(pGbk->GetData()[14 + 14], 0);  // the lead byte is not sent alone
    EXPECT_EQ(pGbk->GetData()[14 + 15], 0);

    SetSystemCodePage(CP_WESTERN);
    CSendData* pWestern = Keep(BuildSystemWriteFrame(SYS_PRESET_NAME, 5));
    ASSERT_NE(pWestern, nullptr);
    EXPECT_EQ(pWestern->GetData()[14 + 14], 0xB0);  // a single-byte character here
    EXPECT_EQ(pWestern->GetData()[14 + 15], 0);
}

TEST_F(DeviceFrameTest, EveryBuilderLeavesItsRecordAsTheLastFrame)
{
    // Each builder records its frame as the last one built. A new frame starts unsent, with no
    // retries, a zero sequence and a zero send position.
    CSendData* pFirst = Keep(BuildSystemReadFrame(SYS_HANDSHAKE, 0));
    EXPECT_EQ(g_pLastFrame, pFirst);
    CSendData* pSecond = Keep(BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, 1, 2));
    EXPECT_EQ(g_pLastFrame, pSecond);
    EXPECT_EQ(pSecond->GetRetry(), 0);
    EXPECT_EQ(pSecond->IsUnsent(), 1);
    EXPECT_EQ(pSecond->GetSeq(), 0);
    EXPECT_EQ(pSecond->GetSendPos(), 0);
}

TEST_F(DeviceFrameTest, AssembleFrameNeverCopiesMorePayloadThanTheBufferHolds)
{
    // A staged length of 0xFFFF far exceeds an 18-byte frame, which has room for 14 header bytes,
    // 2 payload bytes, the check and 0xAA. The copy stops at 2 bytes, and byte 18 keeps its 0xEE
    // fill.
    g_frameHeader[FRAME_POS_LENGTH] = 0xFF;  // a staged length far beyond the buffer
    g_frameHeader[FRAME_POS_LENGTH + 1] = 0xFF;
    std::memset(g_framePayload, 0x5A, 20);
    BYTE buffer[20];
    std::memset(buffer, 0xEE, sizeof(buffer));
    AssembleFrame(buffer, 18);
    EXPECT_EQ(buffer[14], 0x5A);
    EXPECT_EQ(buffer[15], 0x5A);
    EXPECT_EQ(buffer[17], 0xAA);
    EXPECT_EQ(buffer[18], 0xEE);  // untouched past the frame
}

}  // namespace
