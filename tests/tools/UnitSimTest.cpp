/*
 * Tests the simulated unit against hand-written frames: exact reply bytes, where block and system
 * writes land in its image and how they read back, preset loading on a read, and factory reset. It
 * also covers the frame reader on noisy chunked input, injected faults, the frame log, the record
 * of applied writes and the distinct-preset fill. Requests go in through Exchange, or through
 * Receive with a CUnitFrameReader, and the state is checked through Snapshot.
 */
#include "tools/HexBytes.h"
#include "tools/RequestFrame.h"
#include "tools/unitsim/UnitSim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace unitsim;

namespace {

// A read (A2) of system item 04 with an eight-byte zero payload. The reply is command 53 with an
// 11-byte (0B) payload.
const std::string VERSION_REQUEST = "6A 6A 6A EE A2 01 00 09 04 00 00 00 08 00 00 00 00 00 00 00 00 00 A6 AA";
const std::string VERSION_REPLY =
    "6A 6A 6A EE 53 01 00 09 04 00 00 00 0B 00 4D 51 4F 52 2D 47 56 31 2E 30 30 76 AA";

// A read carries eight zero bytes as payload. Below, group 0x77 asks for a block without loading
// it, and group 0 with a stored preset also loads that preset.
std::vector<BYTE> BlockRead(BYTE preset, BYTE type, BYTE channel, BYTE group)
{
    return Request(0xA2, preset, type, channel, group, std::vector<BYTE>(8, 0));
}

// System reads use type 9, with the item in the channel byte and the argument in the preset byte,
// where item 0 takes a preset number.
std::vector<BYTE> SystemRead(BYTE item, BYTE argument = 0)
{
    return Request(0xA2, argument, 9, item, 0, std::vector<BYTE>(8, 0));
}

std::vector<BYTE> PayloadOf(const std::vector<BYTE>& reply)
{
    EXPECT_GE(reply.size(), 16u);
    // The length is little-endian in bytes 12 and 13. The frame must be exactly 16 bytes longer
    // than the payload, for the head, the check and the end byte.
    std::size_t n = reply[12] | (reply[13] << 8);
    EXPECT_EQ(reply.size(), 16 + n);
    return {reply.begin() + 14, reply.begin() + 14 + static_cast<std::ptrdiff_t>(n)};
}

} // namespace

TEST(UnitSim, AnswersRequestsWithTheUnitsBytes)
{
    struct Case {
        const char* what;
        std::string request;
        std::string reply;
    };
    // Reads are answered with 53, accepted writes with 51 and refused ones with 52. A wrong check
    // (9E for 9F) and a wrong end byte (AB for AA) both get the refusal, whose check is
    // 52^01^09^34 = 6E. The last payload byte of the status poll is the 2 that the edit puts in
    // inputSetup[0].
    const Case cases[] = {
        {"version", VERSION_REQUEST, VERSION_REPLY},
        {"handshake", "6A 6A 6A EE A2 01 00 09 CC 00 00 00 08 00 00 00 00 00 00 00 00 00 6E AA",
         "6A 6A 6A EE 53 01 00 09 CC 00 00 00 01 00 00 96 AA"},
        {"status poll, source 2", "6A 6A 6A EE A2 01 00 09 03 00 00 00 08 00 00 00 00 00 00 00 00 00 A1 AA",
         "6A 6A 6A EE 53 01 00 09 03 00 00 00 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 55 AA"},
        {"output map", "6A 6A 6A EE A2 01 00 09 06 00 00 00 08 00 00 00 00 00 00 00 00 00 A4 AA",
         "6A 6A 6A EE 53 01 00 09 06 00 00 00 08 00 01 03 07 09 0D 10 16 17 45 AA"},
        {"current preset write", "6A 6A 6A EE A1 01 00 09 34 00 00 00 01 00 03 9F AA",
         "6A 6A 6A EE 51 01 00 09 34 00 00 00 00 00 6D AA"},
        {"write with a bad check", "6A 6A 6A EE A1 01 00 09 34 00 00 00 01 00 03 9E AA",
         "6A 6A 6A EE 52 01 00 09 34 00 00 00 00 00 6E AA"},
        {"write with a bad end byte", "6A 6A 6A EE A1 01 00 09 34 00 00 00 01 00 03 9F AB",
         "6A 6A 6A EE 52 01 00 09 34 00 00 00 00 00 6E AA"},
        {"group write", "6A 6A 6A EE A1 01 00 04 02 1F 00 00 08 00 01 02 03 04 05 06 07 08 B9 AA",
         "6A 6A 6A EE 51 01 00 04 02 1F 00 00 00 00 49 AA"},
    };
    for (const Case& c : cases) {
        CUnitSim sim;
        // Each case gets a fresh simulator with this edit.
        sim.Edit([](CUnitImage& image) { image.inputSetup[0] = 2; });
        EXPECT_EQ(sim.Exchange(Hex(c.request)), Hex(c.reply)) << c.what;
    }
}

TEST(UnitSim, WritesLandInTheUnitsImage)
{
    CUnitSim sim;
    // Type 4 is an output block: channel 2 is the output and group 1F (31) is the eight-byte slot.
    sim.Exchange(Hex("6A 6A 6A EE A1 01 00 04 02 1F 00 00 08 00 01 02 03 04 05 06 07 08 B9 AA"));
    CUnitImage image = sim.Snapshot();
    // Output 2, group 31: block bytes 248..255 of the block at 2024 + 2 * 296.
    const BYTE* group = image.live.data() + 2024 + 2 * 296 + 248;
    EXPECT_EQ(std::vector<BYTE>(group, group + 8), Hex("01 02 03 04 05 06 07 08"));
    EXPECT_EQ(image.live[2024 + 2 * 296 + 247], 0) << "the group before is untouched";

    // A whole input block into stored preset 4, channel 5.
    std::vector<BYTE> block(288);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 7);
    // Type 3 with preset 4 writes stored preset 4, held at index 3. Input blocks start at 296 and
    // are 288 bytes each, so channel 5 starts at 296 + 1440.
    sim.Exchange(Request(0xA1, 4, 3, 5, 0, block));
    image = sim.Snapshot();
    const BYTE* stored = image.stored[3].data() + 296 + 5 * 288;
    EXPECT_EQ(std::vector<BYTE>(stored, stored + 288), block);
    EXPECT_EQ(image.live[296 + 5 * 288], 0xE8) << "the live input keeps its default band";

    // Out of range addresses are acknowledged and store nothing.
    CUnitImage before = sim.Snapshot();
    // Output 8, preset 7 and group 36 are each out of range, yet each is still acknowledged with
    // 51.
    EXPECT_EQ(sim.Exchange(Request(0xA1, 0, 4, 8, 0, std::vector<BYTE>(8, 0x55)))[4], 0x51);
    EXPECT_EQ(sim.Exchange(Request(0xA1, 7, 3, 0, 0, block))[4], 0x51);
    EXPECT_EQ(sim.Exchange(Request(0xA1, 0, 3, 0, 36, std::vector<BYTE>(8, 0x55)))[4], 0x51);
    EXPECT_EQ(sim.Snapshot().live, before.live);
    EXPECT_EQ(sim.Snapshot().stored, before.stored);
}

TEST(UnitSim, SystemItemsRoundTrip)
{
    struct Case {
        BYTE item;
        BYTE argument;
        std::vector<BYTE> payload;
    };
    // Item 64 takes a 66-byte payload, and 0x80 + i makes each byte distinct.
    std::vector<BYTE> slots(66);
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = static_cast<BYTE>(0x80 + i);
    // The argument of item 0 picks the record whose 16-byte name is written: 3 for a stored
    // preset, 0 for the live one.
    const Case cases[] = {
        {0, 3, Hex("53 6C 6F 74 20 33 00 00 00 00 00 00 00 00 00 00")},
        {0, 0, Hex("4C 69 76 65 00 00 00 00 00 00 00 00 00 00 00 00")},
        {2, 0, Hex("04 01 02 00 01 30 40 05")},
        {5, 0, Hex("20 00 01 10 00 02 00 05")},
        {6, 0, Hex("18 00 02 05 08 0B 0E 11")},
        {52, 0, Hex("05")},
        {64, 0, slots},
    };
    CUnitSim sim;
    for (const Case& c : cases) {
        auto ack = sim.Exchange(Request(0xA1, c.argument, 9, c.item, 0, c.payload));
        ASSERT_EQ(ack.size(), 16u);
        EXPECT_EQ(ack[4], 0x51);
        auto data = sim.Exchange(SystemRead(c.item, c.argument));
        // The reply is command 53, echoes the argument in byte 6 and carries the payload exactly
        // as it was written.
        EXPECT_EQ(data[4], 0x53) << int(c.item);
        EXPECT_EQ(data[6], c.argument);
        EXPECT_EQ(PayloadOf(data), c.payload) << int(c.item);
    }
    // The name of stored preset 3 lies in its record, the live name in the live one.
    CUnitImage image = sim.Snapshot();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.stored[2].data())), "Slot 3");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.live.data())), "Live");
}

TEST(UnitSim, BlockReadsFollowTheWholeBlockRule)
{
    CUnitSim sim;
    sim.Edit([](CUnitImage& image) {
        // stored[2] is stored preset 3, and the block of output 7 starts at 2024 + 7 * 296.
        image.stored[2][2024 + 7 * 296 + 10] = 0x33; // stored preset 3, output 7
        std::copy_n("Night", 6, image.stored[2].data());
        image.live[2024 + 7 * 296 + 10] = 0x11;
    });
    struct Case {
        const char* what;
        BYTE preset, type, channel, group;
        std::size_t payload;
        BYTE byte10; // payload byte 10 of the answer
    };
    // Group 0x77 reads a whole block without loading it: 296 bytes for an output, 288 for an
    // input, 112 for the mic and 96 for an effect. 0x58 is byte 10 of an untouched input, mic or
    // effect block.
    const Case cases[] = {
        {"live output", 0, 4, 7, 0x77, 296, 0x11},
        {"stored output for the PC's copy", 3, 4, 7, 0x77, 296, 0x33},
        {"stored input, default band", 3, 3, 5, 0x77, 288, 0x58},
        {"mic, default band", 0, 1, 0, 0x77, 112, 0x58},
        {"effect, first 96 bytes", 0, 2, 0, 0x77, 96, 0x58},
    };
    for (const Case& c : cases) {
        auto reply = sim.Exchange(BlockRead(c.preset, c.type, c.channel, c.group));
        ASSERT_EQ(reply.size(), 16 + c.payload) << c.what;
        // The reply echoes the request head with 53 in place of A2 and a zero byte after the
        // group.
        EXPECT_EQ(std::vector<BYTE>(reply.begin() + 4, reply.begin() + 11),
                  (std::vector<BYTE>{0x53, 1, c.preset, c.type, c.channel, c.group, 0}))
            << c.what;
        EXPECT_EQ(reply[14 + 10], c.byte10) << c.what;
    }
    EXPECT_EQ(sim.Snapshot().live[2024 + 7 * 296 + 10], 0x11) << "reads for the PC leave the live state";

    // Group byte 0 with a stored preset: the unit loads it into its live state.
    auto reply = sim.Exchange(BlockRead(3, 4, 7, 0));
    ASSERT_EQ(reply.size(), 16u + 296);
    EXPECT_EQ(reply[9], 0x00);
    EXPECT_EQ(reply[14 + 10], 0x33);
    CUnitImage image = sim.Snapshot();
    EXPECT_EQ(image.live[2024 + 7 * 296 + 10], 0x33);
    EXPECT_EQ(image.currentPreset, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.live.data())), "Night");
}

TEST(UnitSim, FactoryResetRestoresDefaultsButKeepsTheVersion)
{
    CUnitSim sim;
    sim.Edit([](CUnitImage& image) {
        image.version = "MQOR-GV1.07";
        image.inputSetup[5] = 1;
        image.live[2024] = 0;
        image.stored[5][0] = 'X';
    });
    // Item 96: a 0 byte, then input-setup bytes 0..6.
    auto ack = sim.Exchange(Request(0xA1, 0, 9, 96, 0, Hex("00 00 00 03 00 FF 37 6C")));
    EXPECT_EQ(ack[4], 0x51);
    CUnitImage image = sim.Snapshot();
    EXPECT_EQ(image.version, "MQOR-GV1.07");
    // Payload bytes 1 to 7 fill input-setup bytes 0 to 6. Byte 7 is not in the payload and ends as
    // 03.
    EXPECT_EQ(std::vector<BYTE>(image.inputSetup.begin(), image.inputSetup.end()), Hex("00 00 03 00 FF 37 6C 03"));
    // The reset also restores the default E8 at offset 2024 and puts a space at the start of the
    // record of stored preset 6.
    EXPECT_EQ(image.live[2024], 0xE8);
    EXPECT_EQ(image.stored[5][0], ' ');
}

TEST(UnitFrameReader, FindsFramesInAnyChunkingAndSkipsNoise)
{
    // Wake-up pattern, a version request, USB zero fill, a stray 6A 6A, an
    // absurd length header, then the current-preset write.
    const auto stream = Join({Hex("43 11 43 11"), Hex(VERSION_REQUEST), std::vector<BYTE>(40, 0), Hex("6A 6A"),
                              Hex("6A 6A 6A EE A1 01 00 09 00 00 00 00 FF FF"),
                              Hex("6A 6A 6A EE A1 01 00 09 34 00 00 00 01 00 03 9F AA")});
    // Chunk sizes run from 1 byte to more than the whole stream, so frame and header edges fall
    // both inside chunks and across them.
    for (std::size_t chunk : {1u, 2u, 5u, 13u, 64u, 1000u}) {
        CUnitFrameReader reader;
        std::vector<CUnitFrameReader::Result> frames;
        for (std::size_t pos = 0; pos < stream.size(); pos += chunk) {
            // The last chunk is cut to what remains of the stream.
            auto got = reader.Feed(stream.data() + pos, std::min(chunk, stream.size() - pos));
            frames.insert(frames.end(), got.begin(), got.end());
        }
        ASSERT_EQ(frames.size(), 2u) << "chunk " << chunk;
        EXPECT_EQ(frames[0].raw, Hex(VERSION_REQUEST));
        EXPECT_TRUE(frames[0].checkOk);
        EXPECT_EQ(frames[1].frame.channel, 0x34);
        EXPECT_EQ(frames[1].frame.payload, Hex("03"));
    }
}

TEST(UnitSim, FaultsApplyToTheirFramesOnly)
{
    struct Case {
        const char* fault;
        // What the second of three version requests gets.
        std::function<void(const UnitReply&)> check;
    };
    const std::vector<BYTE> good = Hex(VERSION_REPLY);
    // cut keeps 13 bytes by default or the count given. bad-check changes only the check byte.
    // split keeps the bytes and sets chunkSize. empty-data gives a zero-length payload with check
    // 53^01^09^04 = 5F. wrong-version without text puts X first.
    const Case cases[] = {
        {"no-reply@2", [](const UnitReply& r) { EXPECT_TRUE(r.bytes.empty()); }},
        {"late@2=250", [&](const UnitReply& r) { EXPECT_EQ(r.delayMs, 250); EXPECT_EQ(r.bytes, good); }},
        {"bad-check@2",
         [&](const UnitReply& r) {
             ASSERT_EQ(r.bytes.size(), good.size());
             EXPECT_NE(r.bytes[r.bytes.size() - 2], good[good.size() - 2]);
             EXPECT_EQ(r.bytes.back(), 0xAA);
         }},
        {"cut@2", [&](const UnitReply& r) { EXPECT_EQ(r.bytes, std::vector<BYTE>(good.begin(), good.begin() + 13)); }},
        {"cut@2=20", [&](const UnitReply& r) { EXPECT_EQ(r.bytes.size(), 20u); }},
        {"split@2=4", [&](const UnitReply& r) { EXPECT_EQ(r.chunkSize, 4); EXPECT_EQ(r.bytes, good); }},
        {"drop@2", [](const UnitReply& r) { EXPECT_TRUE(r.bDropConnection); EXPECT_TRUE(r.bytes.empty()); }},
        {"empty-data@2",
         [](const UnitReply& r) {
             EXPECT_EQ(r.bytes, Hex("6A 6A 6A EE 53 01 00 09 04 00 00 00 00 00 5F AA"));
         }},
        {"wrong-version@2=MQOR-GV2.00", [](const UnitReply& r) { EXPECT_EQ(r.bytes[14 + 7], '2'); }},
        {"wrong-version@2", [](const UnitReply& r) { EXPECT_EQ(r.bytes[14], 'X'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        CUnitSim sim;
        auto plan = ParseFaultSpec(c.fault);
        ASSERT_TRUE(plan);
        sim.AddFault(*plan);
        // Three requests go through one reader in one buffer, so a fault at @2 must strike only
        // the middle reply.
        const auto requests = Join({Hex(VERSION_REQUEST), Hex(VERSION_REQUEST), Hex(VERSION_REQUEST)});
        CUnitFrameReader reader;
        auto replies = sim.Receive(reader, requests.data(), requests.size());
        ASSERT_EQ(replies.size(), 3u);
        for (int i : {0, 2}) {
            EXPECT_EQ(replies[i].bytes, good);
            EXPECT_EQ(replies[i].delayMs, 0);
            EXPECT_EQ(replies[i].chunkSize, 0);
            EXPECT_FALSE(replies[i].bDropConnection);
        }
        c.check(replies[1]);
    }
}

TEST(UnitSim, LostFrameIsNotApplied)
{
    CUnitSim sim;
    // The lost write is not applied, yet FramesReceived counts both frames.
    sim.AddFault(*ParseFaultSpec("no-reply@1"));
    EXPECT_TRUE(sim.Exchange(Hex("6A 6A 6A EE A1 01 00 09 34 00 00 00 01 00 03 9F AA")).empty());
    EXPECT_EQ(sim.Snapshot().currentPreset, 0);
    EXPECT_EQ(sim.Exchange(Hex("6A 6A 6A EE A1 01 00 09 34 00 00 00 01 00 03 9F AA")).size(), 16u);
    EXPECT_EQ(sim.Snapshot().currentPreset, 3);
    EXPECT_EQ(sim.FramesReceived(), 2);
}

TEST(UnitSim, LogsEveryReceivedFrameAsHex)
{
    const std::string path = testing::TempDir() + "unitsim-frames.log";
    CUnitSim sim;
    ASSERT_TRUE(sim.SetLogFile(path));
    // The stray 00 00 43 11 is not a frame and is not logged. The write with a bad check is logged
    // even though the unit refuses it.
    sim.Exchange(Join({Hex(VERSION_REQUEST), Hex("00 00 43 11"),
                       Hex("6A 6A 6A EE A1 01 00 09 34 00 00 00 01 00 03 9E AA")}));
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{VERSION_REQUEST, "6A 6A 6A EE A1 01 00 09 34 00 00 00 01 00 03 9E AA"}));
    std::remove(path.c_str());
}

// The record of applied writes shows what the unit's master-on byte was
// once each write was in: a muted bracket reads 0 inside it.
TEST(UnitSim, RecordsAppliedWritesWithTheMasterOnByte)
{
    CUnitSim sim;
    // Payload byte 6 of item 5 is the master-on byte: 0 in muted, 1 in unmuted.
    const std::vector<BYTE> muted = Hex("3C 00 00 00 00 00 00 00");
    const std::vector<BYTE> unmuted = Hex("3C 00 00 00 00 00 01 00");
    sim.Exchange(Join({Request(0xA1, 0, 9, 5, 0, muted), Request(0xA1, 2, 4, 7, 0, std::vector<BYTE>(296, 0)),
                       BlockRead(0, 4, 7, 0x77), Request(0xA1, 0, 9, 5, 0, unmuted)}));
    // Each entry holds preset, type, channel, group, payload size and the master-on byte in effect
    // after that write. The stored-preset output write falls inside the muted bracket, so it reads
    // 0, and the read adds no entry.
    const std::vector<UnitWrite> expected = {
        {0, 9, 5, 0, 8, 0},
        {2, 4, 7, 0, 296, 0},
        {0, 9, 5, 0, 8, 1},
    };
    EXPECT_EQ(sim.WritesApplied(), expected) << "reads are not writes";
    sim.ClearWrites();
    EXPECT_TRUE(sim.WritesApplied().empty());
}

TEST(UnitSim, DistinctPresetsDifferByNameLevelDelayAndBand)
{
    CUnitImage image;
    // For preset p: the name Preset p, output 5 byte 248 set to 1, bytes 250..251 = 600 - 20p,
    // byte 252 = 10p, and bytes 2..3 of its p-th eight-byte slot = 600 + 10p. For p = 3 that gives
    // 540, 30 and 630.
    image.FillDistinctPresets();
    for (int p = 1; p <= STORED_PRESETS; ++p) {
        SCOPED_TRACE(p);
        const PresetBytes& rec = image.stored[p - 1];
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data())), "Preset " + std::to_string(p));
        const BYTE* out = rec.data() + 2024 + 5 * 296;
        EXPECT_EQ(out[248], 1);
        EXPECT_EQ(out[250] | (out[251] << 8), 600 - 20 * p);
        EXPECT_EQ(out[252], 10 * p);
        EXPECT_EQ(out[8 * (p - 1) + 2] | (out[8 * (p - 1) + 3] << 8), 600 + 10 * p);
        // Every pair of stored records must differ.
        for (int q = p + 1; q <= STORED_PRESETS; ++q)
            EXPECT_NE(rec, image.stored[q - 1]);
    }
    EXPECT_EQ(image.live, CUnitImage().live) << "the live preset stays the factory's";
}
