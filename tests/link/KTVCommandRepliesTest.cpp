/*
 * Tests where parsed data replies land in the program's device image: preset names, the current
 * preset, input and output blocks, short system items, status, version, memory slots, and the
 * handshake answer. Replies are fed as hex text or built with ReplyFrame from a reply code,
 * preset, type, channel or item, group byte and payload. Several cases first feed a longer reply,
 * so that a later short reply would show any stale bytes left in the receive frame. The checks
 * compare the live record, the six stored records and the system tables byte for byte, and read
 * the posted messages.
 */
#include "link/KTVCommandFixture.h"

namespace {

// Stops at the first NUL but never reads past the name field, so a name that fills all of its
// bytes still gives a bounded string.
std::string NameOf(const PresetRecord& r)
{
    return std::string(r.szName, strnlen(r.szName, sizeof r.szName));
}

// Returns the raw first n name bytes, NULs and any leftover bytes included, so that padding and
// untouched bytes can be compared.
std::vector<BYTE> NameBytes(const PresetRecord& r, int n = 16)
{
    return {reinterpret_cast<const BYTE*>(r.szName), reinterpret_cast<const BYTE*>(r.szName) + n};
}

} // namespace

// Fifteen letters keep only the first thirteen, zero the next two and leave the sixteenth byte as
// it was. A control byte becomes 0 while the bytes after it are still copied.
TEST_F(KTVCommandTest, NameRepliesStoreThirteenCharactersWithoutControls)
{
    struct Case {
        const char* what;
        const char* reply;
        int preset;           // record checked: 0 live, 1..6 stored
        const char* name16;   // the 16 name bytes afterwards
    };
    // Before each case the checked name holds "0123456789abcdeZ".
    const Case cases[] = {
        {"fifteen letters into stored 2",
         "6A 6A 6A EE 53 01 02 09 00 00 00 00 0F 00 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 16 AA", 2,
         "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 00 00 5A"},
        {"a control character ends the live name",
         "6A 6A 6A EE 53 01 00 09 00 00 00 00 10 00 41 62 05 63 64 00 00 00 00 00 00 00 00 00 00 00 6A AA", 0,
         "41 62 00 63 64 00 00 00 00 00 00 00 00 00 00 5A"},
        {"a short name takes no bytes of older frames",
         "6A 6A 6A EE 53 01 03 09 00 00 00 00 03 00 41 62 63 1B AA", 3,
         "41 62 63 00 00 00 00 00 00 00 00 00 00 00 00 5A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Preset 0 picks the live record, and presets 1 to 6 pick g_storedRecords[preset - 1].
        PresetRecord& r = c.preset ? g_storedRecords[c.preset - 1] : g_liveRecord;
        std::memcpy(r.szName, "0123456789abcdeZ", 16);
        // A long earlier frame leaves its bytes behind in the receive frame.
        FeedAll(ReplyFrame(0x53, 0, 9, 200, 0, std::vector<BYTE>(40, 0x7E)));
        QueueFrame();
        EXPECT_EQ(FeedAll(Hex(c.reply)), 1);
        EXPECT_EQ(NameBytes(r), Hex(c.name16));
        // Each name reply is accepted and drops the queued frame.
        EXPECT_EQ(cmd.GetCount(), 0);
    }
}

// Preset bytes above 6 would index past the six stored presets.
TEST_F(KTVCommandTest, PresetByteAboveSixStoresNothing)
{
    // Snapshots of all records, taken so that every reply below can be shown to change no byte
    // anywhere.
    const PresetRecord liveBefore = g_liveRecord;
    std::vector<BYTE> storedBefore(reinterpret_cast<BYTE*>(g_storedRecords),
                                   reinterpret_cast<BYTE*>(g_storedRecords) + sizeof g_storedRecords);
    const std::vector<BYTE> replies[] = {
        Hex("6A 6A 6A EE 53 01 07 09 00 00 00 00 05 00 53 65 76 65 6E 12 AA"), // name of preset 7
        ReplyFrame(0x53, 7, 4, 7, 0x77, Pattern(296, 9)),
        ReplyFrame(0x53, 0xFF, 4, 7, 0x77, Pattern(296, 9)),
        ReplyFrame(0x53, 9, 4, 7, 0x00, Pattern(296, 9)),
        ReplyFrame(0x53, 200, 3, 0, 0x77, Pattern(288, 9)),
    };
    for (const auto& reply : replies) {
        QueueFrame();
        // Each reply still counts as an answer and drops the queued frame, although it stores
        // nothing and posts nothing.
        EXPECT_EQ(FeedAll(reply), 1);
        EXPECT_EQ(cmd.GetCount(), 0) << "still the unit's answer";
    }
    EXPECT_EQ(std::memcmp(&g_liveRecord, &liveBefore, sizeof liveBefore), 0);
    EXPECT_EQ(std::memcmp(g_storedRecords, storedBefore.data(), storedBefore.size()), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(KTVCommandTest, CurrentPresetReplyLoadsItsName)
{
    std::memcpy(g_liveRecord.szName, "Live", 5);
    std::memcpy(g_storedRecords[3].szName, "Stored four", 12);
    // Byte 0 keeps the live record's own name.
    FeedAll(Hex("6A 6A 6A EE 53 01 00 09 34 00 00 00 01 00 00 6E AA"));
    EXPECT_EQ(g_nCurrentPreset, 0);
    EXPECT_EQ(NameOf(g_liveRecord), "Live");
    // Preset 4 copies g_storedRecords[3]'s name, "Stored four", into the live record.
    FeedAll(Hex("6A 6A 6A EE 53 01 00 09 34 00 00 00 01 00 04 6A AA"));
    EXPECT_EQ(g_nCurrentPreset, 4);
    EXPECT_EQ(NameOf(g_liveRecord), "Stored four");
}

TEST_F(KTVCommandTest, BlockRepliesFollowTheWholeBlockRuleAndPostTheirMessages)
{
    struct Case {
        const char* what;
        BYTE type, channel, preset, group;
        // Group 0x77 stores into the preset named by the preset byte. Group 0x00 loads that slot
        // into the live record, as in the slot 2 case, which posts UM_READ_DONE with wParam 2.
        int target; // -1 nowhere, 0 live, 1..6 stored preset
        std::vector<PostedRecord> messages;
    };
    const Case cases[] = {
        {"live output 7", 4, 7, 0, 0x77, 0, {{UM_READ_DONE, 0, 0}}},
        {"stored 3 output 7", 4, 7, 3, 0x77, 3, {}},
        {"stored 6 output 7 ends the all-presets read", 4, 7, 6, 0x77, 6, {{UM_ALL_PRESETS_READ, 6, 0}}},
        {"slot 2 loaded into live", 4, 7, 2, 0x00, 0, {{UM_READ_DONE, 2, 0}}},
        {"stored 3 output 2", 4, 2, 3, 0x77, 3, {}},
        {"output 8 does not exist", 4, 8, 0, 0x77, -1, {}},
        {"stored 5 input 5", 3, 5, 5, 0x77, 5, {}},
        {"live input 0", 3, 0, 0, 0x77, 0, {}},
        {"input 6 does not exist", 3, 6, 0, 0x77, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitAllData();
        const PresetRecord liveBefore = g_liveRecord;
        const PresetRecord storedBefore = g_storedRecords[2];
        // Output blocks are 296 bytes and input blocks 288. The payload fills exactly one block.
        const int size = c.type == 4 ? 296 : 288;
        QueueFrame();
        // Via::Hid sends the reply through the HID report path rather than the default path.
        EXPECT_EQ(FeedAll(ReplyFrame(0x53, c.preset, c.type, c.channel, c.group, Pattern(size, c.channel)), Via::Hid),
                  1);
        EXPECT_EQ(cmd.GetCount(), 0);
        if (c.target >= 0) {
            PresetRecord& r = c.target ? g_storedRecords[c.target - 1] : g_liveRecord;
            int n = 0;
            BYTE* block = GetDeviceBlock(r, c.type, c.channel, n);
            EXPECT_EQ(std::vector<BYTE>(block, block + n), Pattern(size, c.channel));
            // A reply stored into a stored preset must leave the live record untouched.
            if (c.target != 0) {
                EXPECT_EQ(std::memcmp(&g_liveRecord, &liveBefore, sizeof liveBefore), 0) << "live untouched";
            }
        } else {
            // For channels past the last output or input, both the live record and stored preset 3
            // stay as they were.
            EXPECT_EQ(std::memcmp(&g_liveRecord, &liveBefore, sizeof liveBefore), 0);
            EXPECT_EQ(std::memcmp(&g_storedRecords[2], &storedBefore, sizeof storedBefore), 0);
        }
        // Only live output 7 and stored 6 output 7 post anything; the other blocks are stored
        // silently.
        EXPECT_EQ(Messages(), c.messages);
    }
}

TEST_F(KTVCommandTest, BlockReplyStoresNoMoreThanTheBlock)
{
    const OutputBlock next = g_liveRecord.outputs[4];
    // A 380-byte payload fills outputs[3] with its first 296 bytes and leaves outputs[4]
    // unchanged.
    EXPECT_EQ(FeedAll(ReplyFrame(0x53, 0, 4, 3, 0x77, Pattern(380, 1))), 1);
    EXPECT_EQ(std::memcmp(&g_liveRecord.outputs[3], Pattern(296, 1).data(), 296), 0);
    EXPECT_EQ(std::memcmp(&g_liveRecord.outputs[4], &next, sizeof next), 0);
    // A short block reply changes only its own bytes.
    EXPECT_EQ(FeedAll(ReplyFrame(0x53, 0, 4, 3, 0x77, Hex("01 02 03"))), 1);
    EXPECT_EQ(g_liveRecord.outputs[3].szName[7], static_cast<char>(Pattern(296, 1)[295]));
}

// Items 2, 5 and 6 take at most the payload; before, the bytes behind a
// short payload (check, end and older frames) were copied too.
TEST_F(KTVCommandTest, ShortSystemItemsCopyOnlyTheirPayload)
{
    struct Case {
        BYTE item;
        BYTE* target;
    };
    const Case cases[] = {{2, g_inputSetup}, {5, g_masterSetup}, {6, g_outputMap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.item));
        InitAllData();
        // Worked case: after a 15-byte status reply of 0xEE, a 2-byte payload of 05 06 changes
        // only the first two of the item's eight bytes.
        std::vector<BYTE> before(c.target, c.target + 8);
        FeedAll(ReplyFrame(0x53, 0, 9, 3, 0, std::vector<BYTE>(15, 0xEE))); // a longer status reply first
        // Discards the status message, so that later message checks see only their own replies.
        Messages();
        EXPECT_EQ(FeedAll(ReplyFrame(0x53, 0, 9, c.item, 0, Hex("05 06"))), 1);
        before[0] = 5;
        before[1] = 6;
        EXPECT_EQ(std::vector<BYTE>(c.target, c.target + 8), before);
    }
    // The whole item as usual.
    Messages();
    // A full 8-byte output map is stored whole and posts UM_OUTPUT_MAP_RECEIVED.
    EXPECT_EQ(FeedAll(Hex("6A 6A 6A EE 53 01 00 09 06 00 00 00 08 00 01 03 07 09 0D 10 16 17 45 AA")), 1);
    EXPECT_EQ(std::vector<BYTE>(g_outputMap, g_outputMap + 8), Hex("01 03 07 09 0D 10 16 17"));
    EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_OUTPUT_MAP_RECEIVED, 0, 0}}));

    // Bytes that are no speaker type (25, 255) arrive as 0; 24 is the last type.
    EXPECT_EQ(FeedAll(Hex("6A 6A 6A EE 53 01 00 09 06 00 00 00 08 00 01 19 07 FF 0D 10 16 18 A6 AA")), 1);
    EXPECT_EQ(std::vector<BYTE>(g_outputMap, g_outputMap + 8), Hex("01 00 07 00 0D 10 16 18"));
}

TEST_F(KTVCommandTest, StatusVersionAndMemorySlotReplies)
{
    g_nDeviceStatus[15] = 77;
    // A 15-byte status fills entries 0 to 14 in order and leaves entry 15 at 77.
    EXPECT_EQ(FeedAll(Hex("6A 6A 6A EE 53 01 00 09 03 00 00 00 0F 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 57 AA")),
              1);
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(g_nDeviceStatus[k], k + 1);
    EXPECT_EQ(g_nDeviceStatus[15], 77);
    // A 20-byte status writes entry 15 as 0xF0, read as unsigned, and stops there.
    FeedAll(ReplyFrame(0x53, 0, 9, 3, 0, std::vector<BYTE>(20, 0xF0)));
    EXPECT_EQ(g_nDeviceStatus[15], 0xF0) << "unsigned, at most 16";

    // A refused version leaves twelve blanks behind; the next text still ends.
    std::memset(g_szDeviceVersion, ' ', sizeof g_szDeviceVersion);
    // The 11-character version is stored with a terminating 0 at index 11, so the blanks set
    // before it are cut off.
    EXPECT_EQ(FeedAll(Hex("6A 6A 6A EE 53 01 00 09 04 00 00 00 0B 00 4D 51 4F 52 2D 47 56 31 2E 30 30 76 AA")), 1);
    EXPECT_EQ(g_szDeviceVersion[11], 0);
    EXPECT_STREQ(g_szDeviceVersion, "MQOR-GV1.00");
    FeedAll(ReplyFrame(0x53, 0, 9, 4, 0, Hex("4D 51")));
    EXPECT_STREQ(g_szDeviceVersion, "MQ") << "a short version text takes nothing older";

    // A 70-byte payload copies only the 66 memory-slot bytes, and the byte after the table stays
    // 0.
    FeedAll(ReplyFrame(0x53, 0, 9, 64, 0, Pattern(70, 4)));
    EXPECT_EQ(std::memcmp(g_memorySlots, Pattern(66, 4).data(), 66), 0);
    EXPECT_EQ(g_systemBytes.byResetLead, 0) << "nothing past the table";

    // Status messages carry the payload length, 15 and then 20, as lParam. The memory-slot reply
    // posts UM_OUTPUT_MAP_RECEIVED.
    EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_STATUS_RECEIVED, 0, 15},
                                                     {UM_STATUS_RECEIVED, 0, 20},
                                                     {UM_DEVICE_VERSION, 0, 0},
                                                     {UM_DEVICE_VERSION, 0, 0},
                                                     {UM_OUTPUT_MAP_RECEIVED, 0, 0}}));
}

TEST_F(KTVCommandTest, HandshakeWaitTakesOnlyTheHandshakeAnswer)
{
    cmd.Enqueue(BuildSystemReadFrame(SYS_HANDSHAKE, 0));
    cmd.Enqueue(BuildSystemReadFrame(SYS_VERSION, 0));
    // While waiting for the handshake, replies are accepted with 1 but the queue, the stored data
    // and the messages don't change.
    g_bHandshakeWait = 1;
    const char* ignored[] = {
        "6A 6A 6A EE 53 01 00 09 03 00 00 00 0F 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 57 AA", // status
        "6A 6A 6A EE 53 01 00 09 CC 00 00 00 01 00 01 97 AA", // handshake item, byte 1
        "6A 6A 6A EE 53 01 00 09 04 00 00 00 0B 00 4D 51 4F 52 2D 47 56 31 2E 30 30 76 AA", // version
    };
    for (const char* reply : ignored) {
        EXPECT_EQ(FeedAll(Hex(reply)), 1);
        EXPECT_EQ(cmd.GetCount(), 2) << reply;
        EXPECT_EQ(g_bHandshakeWait, 1);
    }
    EXPECT_EQ(g_nDeviceStatus[0], 0);
    EXPECT_TRUE(Messages().empty());

    // Only the handshake item whose data byte is 0 clears the wait and drops the handshake frame,
    // leaving the version frame at the head.
    EXPECT_EQ(FeedAll(Hex("6A 6A 6A EE 53 01 00 09 CC 00 00 00 01 00 00 96 AA")), 1);
    EXPECT_EQ(g_bHandshakeWait, 0);
    ASSERT_EQ(cmd.GetCount(), 1);
    EXPECT_EQ(cmd.GetHead()->GetData()[8], SYS_VERSION);
    EXPECT_EQ(FeedAll(Hex("6A 6A 6A EE 53 01 00 09 04 00 00 00 0B 00 4D 51 4F 52 2D 47 56 31 2E 30 30 76 AA")), 1);
    EXPECT_EQ(cmd.GetCount(), 0);
    EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_DEVICE_VERSION, 0, 0}}));
}

TEST_F(KTVCommandTest, EmptyDataReplyMeansTheUnitWantsFirmware)
{
    QueueFrame();
    // An empty data reply sets g_bFirmwareRequired and posts UM_FIRMWARE_REQUIRED, but it is no
    // answer to the head.
    EXPECT_EQ(FeedAll(Hex("6A 6A 6A EE 53 01 00 09 04 00 00 00 00 00 5F AA")), 1);
    EXPECT_EQ(g_bFirmwareRequired, 1);
    EXPECT_EQ(cmd.GetCount(), 1) << "the head stays";
    EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_FIRMWARE_REQUIRED, 0, 0}}));
}

TEST_F(KTVCommandTest, RepliesThatStoreNothing)
{
    struct Case {
        const char* what;
        const char* reply;
        // Each case starts from one queued frame, so 0 means the reply was taken as the answer.
        int count; // queue count afterwards (from 1)
    };
    const Case cases[] = {
        {"mic block accepted", nullptr, 0},
        {"unknown type ignored, head stays", "6A 6A 6A EE 53 01 00 05 00 00 00 00 01 00 01 57 AA", 1},
        {"unknown reply code", "6A 6A 6A EE 54 01 00 09 03 00 00 00 00 00 5F AA", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cmd.ClearQueue();
        InitAllData();
        const PresetRecord before = g_liveRecord;
        QueueFrame();
        // A null reply builds a 112-byte type 1 block reply, which is accepted without being
        // stored in the live record.
        auto reply = c.reply ? Hex(c.reply) : ReplyFrame(0x53, 0, 1, 0, 0x77, Pattern(112, 1));
        EXPECT_EQ(FeedAll(reply), 1);
        EXPECT_EQ(cmd.GetCount(), c.count);
        EXPECT_EQ(std::memcmp(&g_liveRecord, &before, sizeof before), 0);
    }
}
