// The preset files against byte fixtures assembled here from the file
// layouts: what loading puts into the image and the parameter set, what
// saving writes, and which files are refused without any change.

#include "model/AppGlobals.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/PresetFiles.h"
#include "platform/core/File.h"
#include "support/PresetFileBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// These are file offsets: the record in a one-preset file, and the stored records, live record and
// system bytes in an all-presets file.
constexpr int ONE_RECORD = PRESET_FILE_RECORD;
constexpr int ALL_STORED = ALL_FILE_STORED;
constexpr int ALL_LIVE = ALL_FILE_LIVE;
constexpr int ALL_SYSTEM = ALL_FILE_SYSTEM;

class PresetFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The set is disconnected so that setters mark nothing. Tables are reset and output link
        // keys zeroed before the fresh set is packed into the live record.
        g_bDeviceConnected = 0;
        InitAllData();
        for (int& key : g_outputLinkKey)
            key = 0;
        // The live record a fresh parameter set packs: the fixtures start
        // from it, so a load and a save of the same state round-trip.
        data.PackToImage();
        base = g_liveRecord;
        std::memcpy(base.szName, "Tune\0\0\0\0\0\0\0\0\0\0\0\0", PRESET_NAME_LEN);
        Bytes record = RecordBytes(base);
        // OutputByte(k, n) is byte n of output k within a record. Output 3 gets link key 5 at byte
        // 287 and the name "Sub" at byte 288, which the load tests read back.
        record[OutputByte(3, 287)] = 5;  // link key
        PutText(record, OutputByte(3, 288), "Sub");
        // The changed bytes go back into base, so every fixture carries the name "Tune", the key
        // and "Sub".
        std::memcpy(&base, record.data(), sizeof base);
    }

    Bytes OnePresetFixture() const { return OnePresetFileBytes(base); }

    // Six stored records of their own pattern, the live record and system
    // bytes that differ from each other.
    Bytes AllPresetsFixture(BYTE byFirstSourceCopy) const
    {
        // Every byte of stored record p is (p × 31 + i) mod 251, so the six records differ from
        // each other and from the live one.
        PresetRecord stored[NUM_STORED_PRESETS];
        for (int p = 1; p <= NUM_STORED_PRESETS; ++p) {
            BYTE* pBytes = reinterpret_cast<BYTE*>(&stored[p - 1]);
            for (int i = 0; i < static_cast<int>(sizeof(PresetRecord)); ++i)
                pBytes[i] = static_cast<BYTE>((p * 31 + i) % 251);
            // Link keys that are group numbers, which a load keeps.
            for (int k = 0; k < NUM_OUTPUTS; ++k)
                stored[p - 1].outputs[k].limiter[LIMITER_LINK_KEY] = static_cast<BYTE>((p + k) % 4);
        }
        // Byte 0 is the first source copy and byte 6 the second. Byte 4 is the AUX mode, and the
        // last eight bytes become the output map; the refusal cases check byte 4, byte 6 and the
        // last byte.
        const BYTE system[23] = {byFirstSourceCopy, 0x21, 0x34, 0x00, 1,    0x22, 3,  1, 255, 0x15, 0x16, 0x17,
                                 0,                 0x18, 1,    1,    7,    2,    8,  22, 23, 0,    24};
        return AllPresetsFileBytes(stored, base, system);
    }

    template <class Reader, class Staged>
    BOOL Read(Reader read, const Bytes& file, Staged& staged)
    {
        // The reader runs on an archive over a memory file holding exactly the given bytes. Its
        // result is the accept or refuse answer.
        CMemFile mem(file.data(), static_cast<UINT>(file.size()));
        CArchive ar(&mem, CArchive::load);
        return read(ar, staged);
    }

    template <class Writer, class Staged>
    Bytes Write(Writer write, const Staged& staged)
    {
        CMemFile mem;
        {
            CArchive ar(&mem, CArchive::store);
            // The archive is closed inside the inner scope, so the writes are finished before the
            // memory file's bytes are taken.
            write(ar, staged);
            ar.Close();
        }
        return mem.GetData();
    }

    CKTV_Data data;
    PresetRecord base{};
};

TEST_F(PresetFiles, OnePresetLoadsIntoTheLiveImageAndTheParameterSet)
{
    PresetFileData staged{};
    // Reading only stages the file. ApplyPresetFile is what changes the live record, the parameter
    // set and the link keys.
    ASSERT_TRUE(Read(ReadPresetFile, OnePresetFixture(), staged));
    ApplyPresetFile(staged, data);
    EXPECT_EQ(RecordBytes(g_liveRecord), RecordBytes(base));
    EXPECT_EQ(std::string(data.GetOutput(3)->GetName()), "Sub");
    EXPECT_EQ(g_outputLinkKey[3], 5);

    // Saving the loaded state writes the same bytes again.
    PresetFileData out{};
    // Collecting from the loaded set and writing must reproduce the fixture byte for byte.
    CollectPresetFile(data, out);
    EXPECT_EQ(Write(WritePresetFile, out), OnePresetFixture());
}

TEST_F(PresetFiles, AllPresetsLoadInFileOrderAndTheSecondSourceCopyWins)
{
    // These two unit values are set before the load to see which the file replaces.
    g_inputSetup[INPUT_SETUP_LAYOUT] = 3;
    g_masterSetup[MASTER_SETUP_FLAGS] = 0x44;
    AllPresetsFileData staged{};
    const Bytes file = AllPresetsFixture(4);
    ASSERT_TRUE(Read(ReadAllPresetsFile, file, staged));
    ApplyAllPresetsFile(staged, data, 1);

    for (int p = 1; p <= NUM_STORED_PRESETS; ++p) {
        const Bytes stored = RecordBytes(g_storedRecords[p - 1]);
        // Stored records sit 4392 bytes apart in the file and are copied unchanged.
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), file.begin() + ALL_STORED + (p - 1) * 4392)) << p;
    }
    EXPECT_EQ(RecordBytes(g_liveRecord), RecordBytes(base));
    // Input setup takes the file's values except the layout byte, which stays the unit's 3. The
    // source is 3, the file's second copy, even though the first copy said 4.
    EXPECT_EQ(Bytes(g_inputSetup, g_inputSetup + 8), (Bytes{3, 1, 3, 1, 255, 0x15, 0x16, 0x17}))
        << "the layout byte is the unit's, not the file's";
    // Master setup takes file bytes except the last, so the unit's flags 0x44 stay.
    EXPECT_EQ(Bytes(g_masterSetup, g_masterSetup + 8), (Bytes{0x34, 0x00, 0x21, 0x22, 0, 0x18, 1, 0x44}));
    EXPECT_EQ(g_nMasterLevel, 0x34);
    EXPECT_EQ(Bytes(g_outputMap, g_outputMap + 8), (Bytes{1, 7, 2, 8, 22, 23, 0, 24}));
    EXPECT_EQ(std::string(data.GetOutput(3)->GetName()), "Sub");

    AllPresetsFileData out{};
    CollectAllPresetsFile(data, out);
    // Both source copies are saved as 3, so the file's first copy 4 does not survive the round
    // trip.
    EXPECT_EQ(Write(WriteAllPresetsFile, out), AllPresetsFixture(3));
}

TEST_F(PresetFiles, OutputMapFileKeepsSlopeBeforeFamily)
{
    Bytes file(OUTPUT_MAP_FILE_SIZE, 0);
    // This is a length byte 11 followed by the 11-character signature. The 8-byte output map
    // follows at byte 12, then eight 8-byte crossover entries from byte 20.
    file[0] = 0x0B;
    PutText(file, 1, "Quintor_Map");
    const BYTE map[8] = {1, 2, 3, 7, 8, 9, 24, 0};
    std::memcpy(file.data() + 12, map, 8);
    for (int k = 0; k < NUM_OUTPUTS; ++k) {
        const int nHpf = 20 + 10 * k;
        // Each entry is the HPF frequency, slope and family, then the LPF frequency (0x4E20 =
        // 20000), slope and family. Output 2 thus gets an HPF of 20 + 10 × 2 = 40 Hz.
        const BYTE cross[8] = {static_cast<BYTE>(nHpf), 0, 4, 1, 0x20, 0x4E, 7, 2};  // 20000 Hz low-pass
        std::memcpy(file.data() + 20 + 8 * k, cross, 8);
    }
    OutputMapFileData staged{};
    ASSERT_TRUE(Read(ReadOutputMapFile, file, staged));
    ApplyOutputMapFile(staged);
    EXPECT_EQ(Bytes(g_outputMap, g_outputMap + 8), Bytes(map, map + 8));
    EXPECT_EQ(g_crossoverMap[2].nHpfFreq, 40);
    EXPECT_EQ(g_crossoverMap[2].byHpfSlope, 4);
    EXPECT_EQ(g_crossoverMap[2].byHpfFamily, 1);
    EXPECT_EQ(g_crossoverMap[2].nLpfFreq, 20000);
    EXPECT_EQ(g_crossoverMap[2].byLpfSlope, 7);
    EXPECT_EQ(g_crossoverMap[2].byLpfFamily, 2);

    // The loaded map is given to the outputs, so CollectOutputMapFile reads the same values back
    // for the write.
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        data.GetOutput(k)->SetCrossover(&g_crossoverMap[k]);
    OutputMapFileData out{};
    CollectOutputMapFile(data, out);
    EXPECT_EQ(Write(WriteOutputMapFile, out), file);
}

TEST_F(PresetFiles, ModeFileStoresTheCurrentSlotAndLoadsIntoTheSlotItNames)
{
    for (int i = 0; i < 64; ++i)
        g_memorySlots[i] = static_cast<BYTE>(i);
    // Byte 64 holds the current slot, 2.
    g_memorySlots[64] = 2;
    ModeFileData out{};
    CollectModeFile(out);
    Bytes expected = {9, 'M', 'o', 'd', 'e', '_', 'F', 'i', 'l', 'e', 2};
    // Slots are 16 bytes each, so slot 2 is bytes 32 to 47 of the table.
    for (int i = 32; i < 48; ++i)
        expected.push_back(static_cast<BYTE>(i));
    EXPECT_EQ(Write(WriteModeFile, out), expected);

    Bytes file = expected;
    // The file names slot 1, so its sixteen 0xAB bytes land in bytes 16 to 31. Byte 65 records
    // slot 1, and byte 64 keeps 2.
    file[10] = 1;
    std::fill(file.begin() + 11, file.end(), 0xAB);
    ModeFileData staged{};
    ASSERT_TRUE(Read(ReadModeFile, file, staged));
    ApplyModeFile(staged);
    EXPECT_EQ(g_memorySlots[65], 1);
    EXPECT_EQ(g_memorySlots[64], 2) << "the current slot stays";
    EXPECT_EQ(Bytes(g_memorySlots + 16, g_memorySlots + 32), Bytes(16, 0xAB));

    // The 64-byte table holds four 16-byte records, slots 0 to 3, so slot 4 is refused.
    file[10] = 4;  // the table has four records
    EXPECT_FALSE(Read(ReadModeFile, file, staged));
}

// Each change of a good file and whether the file still loads.
struct FileCase {
    const char* name;
    std::function<void(Bytes&)> change;
    bool bLoads;
};

// A signature in another length form, in place of the one-byte form.
void Resign(Bytes& b, size_t nOldPrefix, const Bytes& prefix, const std::string& sig, bool bUtf16 = false)
{
    // The new head is the length prefix, then the signature, with a 0 after each character in the
    // UTF-16 form. It replaces the first nOldPrefix bytes, which for the 16-character one-preset
    // signature are 17: a length byte and the text.
    Bytes head = prefix;
    for (char c : sig) {
        head.push_back(static_cast<BYTE>(c));
        if (bUtf16)
            head.push_back(0);
    }
    b.erase(b.begin(), b.begin() + static_cast<long>(nOldPrefix));
    b.insert(b.begin(), head.begin(), head.end());
}

TEST_F(PresetFiles, OnePresetFilesRefusedAndAccepted)
{
    const std::string sig = "Quintor_File_2.0";
    // Besides the one-byte length, the signature is accepted after 0xFF and a 16-bit length, or
    // after 0xFF 0xFF 0xFF and a 32-bit length. It is also accepted as UTF-16 after 0xFF 0xFE 0xFF
    // and a length in characters. The comparison is exact and case-sensitive. Cuts anywhere are
    // refused, as are other signatures and lengths of all 0xFF bytes in both forms. Trailing bytes
    // are ignored.
    const FileCase cases[] = {
        {"as written", [](Bytes&) {}, true},
        {"trailing bytes", [](Bytes& b) { b.insert(b.end(), 100, 0x5A); }, true},
        {"16-bit length", [&](Bytes& b) { Resign(b, 17, {0xFF, 0x10, 0x00}, sig); }, true},
        {"32-bit length", [&](Bytes& b) { Resign(b, 17, {0xFF, 0xFF, 0xFF, 0x10, 0, 0, 0}, sig); }, true},
        {"UTF-16 text", [&](Bytes& b) { Resign(b, 17, {0xFF, 0xFE, 0xFF, 0x10}, sig, true); }, true},
        {"empty", [](Bytes& b) { b.clear(); }, false},
        {"cut in the signature", [](Bytes& b) { b.resize(9); }, false},
        {"cut after the signature", [](Bytes& b) { b.resize(17); }, false},
        {"cut one byte short", [](Bytes& b) { b.pop_back(); }, false},
        {"wrong signature", [](Bytes& b) { b[16] = '1'; }, false},
        {"other case", [](Bytes& b) { b[1] = 'q'; }, false},
        {"longer signature", [&](Bytes& b) { Resign(b, 17, {0x11}, sig + "0"); }, false},
        {"all-presets signature", [](Bytes& b) { Resign(b, 17, {0x13}, "Quintor_ALLFile_2.0"); }, false},
        {"forged 64-bit length", [](Bytes& b) { Resign(b, 17, Bytes(15, 0xFF), ""); }, false},
        {"forged UTF-16 length", [](Bytes& b) { Resign(b, 17, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""); }, false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = OnePresetFixture();
        c.change(file);
        PresetFileData staged{};
        EXPECT_EQ(Read(ReadPresetFile, file, staged) != 0, c.bLoads);
        // An accepted file must stage the fixture's live record whatever the signature form.
        if (c.bLoads) {
            EXPECT_EQ(RecordBytes(staged.live), RecordBytes(base));
        }
    }
}

TEST_F(PresetFiles, AllPresetsFilesRefusedAndAccepted)
{
    // Values that a load corrects are still accepted: a first source copy of 9, which the second
    // copy overrides, and link keys outside the group numbers. Input source 6, AUX mode 3 and
    // speaker type 25 in the system bytes are refused, and so are cuts.
    const FileCase cases[] = {
        {"as written", [](Bytes&) {}, true},
        {"trailing bytes", [](Bytes& b) { b.push_back(0); }, true},
        {"first source copy out of range", [](Bytes& b) { b[ALL_SYSTEM] = 9; }, true},
        {"a stored record's link key", [](Bytes& b) { b[ALL_STORED + OutputByte(0, 287)] = 200; }, true},
        {"live link key 11", [](Bytes& b) { b[ALL_LIVE + OutputByte(2, 287)] = 11; }, true},
        {"16-bit length", [](Bytes& b) { Resign(b, 20, {0xFF, 0x13, 0x00}, "Quintor_ALLFile_2.0"); }, true},
        {"cut in the stored presets", [](Bytes& b) { b.resize(ALL_STORED + 5000); }, false},
        {"cut in the system bytes", [](Bytes& b) { b.resize(ALL_SYSTEM + 10); }, false},
        {"one-preset signature", [](Bytes& b) { Resign(b, 20, {0x10}, "Quintor_File_2.0"); }, false},
        {"input source 6", [](Bytes& b) { b[ALL_SYSTEM + 6] = 6; }, false},
        {"AUX mode 3", [](Bytes& b) { b[ALL_SYSTEM + 4] = 3; }, false},
        {"speaker type 25", [](Bytes& b) { b[ALL_SYSTEM + 22] = 25; }, false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = AllPresetsFixture(3);
        c.change(file);
        AllPresetsFileData staged{};
        EXPECT_EQ(Read(ReadAllPresetsFile, file, staged) != 0, c.bLoads);
    }
}

// Files of other tools hold channel masks as link keys: each record's keys
// become group numbers that keep its groups, the image and the tables hold
// them, and the file saved back holds them and loads the same.
TEST_F(PresetFiles, MaskLinkKeysLoadAsGroupNumbersAndSaveBackTheSame)
{
    // Outputs sharing a mask get one group number, numbered from 1 in order of first appearance.
    // Mask 3 on outputs 0 and 1 becomes 1, 4 becomes 2, 8 becomes 3, 112 on outputs 4 to 6 becomes
    // 4, and 128 becomes 5.
    const BYTE masks[NUM_OUTPUTS] = {3, 3, 4, 8, 112, 112, 112, 128};
    const BYTE groups[NUM_OUTPUTS] = {1, 1, 2, 3, 4, 4, 4, 5};
    // These keys are already group numbers, and a load keeps them unchanged.
    const BYTE kept[NUM_OUTPUTS] = {1, 1, 0, 0, 10, 10, 0, 0};
    // Writes one key per output at byte 287 of each output in the record that starts at nRecordAt.
    auto withKeys = [](Bytes b, int nRecordAt, const BYTE* keys) {
        for (int k = 0; k < NUM_OUTPUTS; ++k)
            b[static_cast<size_t>(nRecordAt + OutputByte(k, 287))] = keys[k];
        return b;
    };

    const Bytes one = withKeys(OnePresetFixture(), ONE_RECORD, masks);
    PresetFileData staged{};
    ASSERT_TRUE(Read(ReadPresetFile, one, staged));
    ApplyPresetFile(staged, data);
    const Bytes expected = withKeys(OnePresetFixture(), ONE_RECORD, groups);
    // The live record holds the group numbers in place of the masks, and so do the output link
    // keys.
    EXPECT_EQ(RecordBytes(g_liveRecord), Bytes(expected.begin() + ONE_RECORD, expected.end()));
    EXPECT_EQ(std::vector<int>(g_outputLinkKey, g_outputLinkKey + NUM_OUTPUTS),
              std::vector<int>(groups, groups + NUM_OUTPUTS));
    PresetFileData out{};
    CollectPresetFile(data, out);
    const Bytes saved = Write(WritePresetFile, out);
    EXPECT_EQ(saved, expected);
    PresetFileData again{};
    ASSERT_TRUE(Read(ReadPresetFile, saved, again));
    // The file saved back loads to the same record, so the conversion is stable.
    EXPECT_EQ(RecordBytes(again.live), RecordBytes(staged.live));

    // All presets: every record on its own; one of group numbers keeps them.
    Bytes all = withKeys(AllPresetsFixture(3), ALL_LIVE, masks);
    // Masks go into the live record and into stored record 2. Stored record 0 gets group numbers.
    all = withKeys(all, ALL_STORED + 2 * FILE_RECORD_SIZE, masks);
    all = withKeys(all, ALL_STORED, kept);
    AllPresetsFileData stagedAll{};
    ASSERT_TRUE(Read(ReadAllPresetsFile, all, stagedAll));
    ApplyAllPresetsFile(stagedAll, data, 1);
    // Only the live record and stored record 2 change to group numbers. Stored record 0's keys are
    // written back as they were.
    Bytes expectedAll = withKeys(all, ALL_LIVE, groups);
    expectedAll = withKeys(expectedAll, ALL_STORED + 2 * FILE_RECORD_SIZE, groups);
    AllPresetsFileData outAll{};
    CollectAllPresetsFile(data, outAll);
    const Bytes savedAll = Write(WriteAllPresetsFile, outAll);
    EXPECT_EQ(savedAll, expectedAll);
    AllPresetsFileData againAll{};
    ASSERT_TRUE(Read(ReadAllPresetsFile, savedAll, againAll));
    // Reading the saved file and writing it again gives the same bytes.
    EXPECT_EQ(Write(WriteAllPresetsFile, againAll), savedAll);
}

// Which loaded sources the unit's input layout keeps; the input shown
// before the load (3) replaces the others.
TEST_F(PresetFiles, InputSourceCorrectionByLayout)
{
    // Each row reads as bit 1 of the layout keeping source 0 and bit 0 keeping source 2. Any
    // source not kept becomes the argument 3. Layout 7 shows that higher bits change nothing for
    // these sources.
    const struct {
        BYTE byLayout;
        BYTE kept[6];  // loaded source 0..5 -> source after the correction
    } rows[] = {
        {0, {3, 1, 3, 3, 4, 5}},
        {1, {3, 1, 2, 3, 4, 5}},
        {2, {0, 1, 3, 3, 4, 5}},
        {3, {0, 1, 2, 3, 4, 5}},
        {7, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& row : rows) {
        for (BYTE bySource = 0; bySource < 6; ++bySource) {
            g_inputSetup[INPUT_SETUP_LAYOUT] = row.byLayout;
            g_inputSetup[INPUT_SETUP_SOURCE] = bySource;
            // The correction changes only the source byte of the input setup, in place.
            CorrectLoadedInputSource(3);
            EXPECT_EQ(g_inputSetup[INPUT_SETUP_SOURCE], row.kept[bySource])
                << "layout " << int(row.byLayout) << " source " << int(bySource);
        }
    }
}

} // namespace
