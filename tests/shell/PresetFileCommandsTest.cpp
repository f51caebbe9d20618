// The preset menu's file commands on the view: the file names and folders
// they use, what a load changes and sends, what a refused or failed file
// tells the user in each language, and that nothing else changes then.

#include "PresetViewFixture.h"

#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "shell/Language.h"
#include "support/PresetFileBytes.h"

#include "support/FileSizeLimit.h"

#include <algorithm>

namespace {

class PresetFileCommandsTest : public PresetViewTest {
protected:
    // Packs the started view's model into the image before copying g_liveRecord, so m_base and
    // every EditedRecord() built from it match what the view itself holds; the pumped messages let
    // the initial update finish first.
    void SetUp() override
    {
        PresetViewTest::SetUp();
        StartView();
        AfxPumpMessages();
        m_pView->m_pData->PackToImage();
        m_base = g_liveRecord;
    }

    // The live record of the running view with output 2 at level code 450
    // and named "Kick".
    PresetRecord EditedRecord() const
    {
        PresetRecord record = m_base;
        std::vector<BYTE> b = RecordBytes(record);
        // The code is stored low byte first: 450 splits into 450 & 0xFF = 194 and 450 >> 8 = 1.
        b[OutputByte(2, 250)] = 450 & 0xFF;
        b[OutputByte(2, 251)] = 450 >> 8;
        PutText(b, OutputByte(2, 288), "Kick");
        // Copies the edited bytes back over the record; this is only sound while RecordBytes gives
        // exactly sizeof record bytes.
        std::memcpy(&record, b.data(), sizeof record);
        return record;
    }

    // Everything a load may change.
    static std::vector<BYTE> ImageBytes()
    {
        // Live record, then each stored record in order, then the system bytes; two snapshots
        // compare equal only if none of these changed.
        std::vector<BYTE> b = RecordBytes(g_liveRecord);
        for (const PresetRecord& r : g_storedRecords) {
            const std::vector<BYTE> stored = RecordBytes(r);
            b.insert(b.end(), stored.begin(), stored.end());
        }
        const BYTE* pSystem = reinterpret_cast<const BYTE*>(&g_systemBytes);
        b.insert(b.end(), pSystem, pSystem + sizeof g_systemBytes);
        return b;
    }

    PresetRecord m_base{};
};

// The extension is added unless the chosen name already ends in ".qams" with that exact case, so
// "Tune.QAMS" gets a second ".qams".
TEST_F(PresetFileCommandsTest, SavedNamesExtensionsAndThePresetNameShown)
{
    const struct {
        const char* chosen;
        const char* written;
    } rows[] = {
        {"Tune", "Tune.qams"},
        {"Tune.qams", "Tune.qams"},
        {"Tune.QAMS", "Tune.QAMS.qams"},
        {"Tune.txt", "Tune.txt.qams"},
    };
    // The name written by the first save, so it can be told apart from "Tune", the name every
    // later save finds in the image.
    std::memcpy(g_liveRecord.szName, "Before\0\0\0\0\0\0\0\0\0", PRESET_NAME_LEN);
    bool bFirst = true;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.chosen);
        Choose(PathOf(r.chosen));
        EXPECT_TRUE(m_pView->DoSavePresetFile());
        const std::vector<BYTE> file = ReadFile(PathOf(r.written));
        // Each one-preset file is 4409 bytes: a byte, then the 16-character tag at offsets 1 to
        // 16, then the name from offset 17.
        ASSERT_EQ(file.size(), 4409u);
        EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 17), "Quintor_File_2.0");
        // The file keeps the name the image had before; the view shows the
        // chosen name cut at its last '.'.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 17)), bFirst ? "Before" : "Tune");
        EXPECT_EQ(ShownPresetName(), "Tune");
        std::filesystem::remove(PathOf(r.written));
        // From the second row on, the name in the file is the one the previous save put in the
        // image.
        bFirst = false;
    }
    // The first recorded dialog is a save dialog, not an open dialog.
    EXPECT_FALSE(m_dialogs.front().bOpen);
    // Folder slots are indexed by file kind minus one; the save stored the test folder there.
    EXPECT_EQ(std::string(m_pView->m_szFolders[FILE_KIND_PRESET - 1]), m_dir.string()) << "remembered";
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());
}

// No Choose() is queued, so the chooser returns an empty name and each of the three dialogs counts
// as cancelled.
TEST_F(PresetFileCommandsTest, CancelledDialogsChangeNeitherFolderNorModel)
{
    const std::string folder = m_pView->m_szFolders[FILE_KIND_PRESET - 1];
    const std::string allFolder = m_pView->m_szFolders[FILE_KIND_ALL_PRESETS - 1];
    const std::vector<BYTE> image = ImageBytes();
    for (UINT nId : {ID_PRESET_FILE_SAVE, ID_PRESET_FILE_READ, ID_ALL_PRESETS_FILE_READ})
        Command(nId);
    EXPECT_EQ(m_dialogs.size(), 3u);
    for (const Dialog& d : m_dialogs)
        EXPECT_FALSE(d.initial.empty()) << "each starts in its kind's folder";
    EXPECT_EQ(std::string(m_pView->m_szFolders[FILE_KIND_PRESET - 1]), folder);
    EXPECT_EQ(std::string(m_pView->m_szFolders[FILE_KIND_ALL_PRESETS - 1]), allFolder);
    EXPECT_EQ(ImageBytes(), image);
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());
    // The folder holds at most the settings store that SetUp pointed there; no file was written.
    EXPECT_TRUE(std::filesystem::is_empty(m_dir) ||
                std::distance(std::filesystem::directory_iterator(m_dir), {}) == 1) << "only the settings";
}

TEST_F(PresetFileCommandsTest, LoadWithoutALinkUpdatesModelPageAndNameAndSendsNothing)
{
    WriteFile(PathOf("Party.qams"), OnePresetFileBytes(EditedRecord()));
    Choose(PathOf("Party.qams"));
    // While the output map is pending the page moves the selection off an
    // untyped output onto the first typed one.
    g_bOutputMapPending = 1;
    std::fill_n(g_speakerTypeTable + SPEAKER_TABLE_OUTPUTS, NUM_OUTPUTS, 0);
    g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 5] = 3;
    g_nSelectedOutput = 0;
    Command(ID_PRESET_FILE_READ);
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());
    EXPECT_EQ(m_pView->m_pData->GetOutput(2)->GetGain(), 450);
    EXPECT_EQ(std::string(m_pView->m_pData->GetOutput(2)->GetName()), "Kick");
    EXPECT_EQ(ShownPresetName(), "Party");
    // No unit is connected, so the load queues no commands.
    EXPECT_EQ(m_pView->m_command.GetCount(), 0);
    EXPECT_EQ(g_nSelectedOutput, 5);
    // The load has given g_sendLock back; another thread can take it.
    EXPECT_TRUE(SendLockFree());
    EXPECT_TRUE(m_dialogs.front().bOpen);
}

// Every refused file: the command's text in the language, nothing changed,
// the send lock free.
TEST_F(PresetFileCommandsTest, RefusedFilesTellTheUserAndChangeNothing)
{
    // Shorter than the 4409 bytes of a whole one-preset file.
    std::vector<BYTE> cut = OnePresetFileBytes(EditedRecord());
    cut.resize(2000);
    PresetRecord stored[NUM_STORED_PRESETS] = {};
    BYTE system[23] = {};
    const std::vector<BYTE> allFile = AllPresetsFileBytes(stored, EditedRecord(), system);
    std::vector<BYTE> badAux = allFile;
    // Byte 4 of the system part is set to 3, a value the all-presets read refuses.
    badAux[ALL_FILE_SYSTEM + 4] = 3;

    const struct {
        const char* what;
        UINT nCommand;
        std::vector<BYTE> bytes;  // empty: a folder of that name, which no file read opens
        bool bOnePreset;
    } files[] = {
        {"cut short", ID_PRESET_FILE_READ, cut, true},
        {"an all-presets file", ID_PRESET_FILE_READ, allFile, true},
        {"not a file", ID_PRESET_FILE_READ, {}, true},
        {"a one-preset file", ID_ALL_PRESETS_FILE_READ, OnePresetFileBytes(EditedRecord()), false},
        {"AUX mode 3", ID_ALL_PRESETS_FILE_READ, badAux, false},
    };
    const struct {
        int nLanguage;
        const char* one;
        const char* all;
        // Each language has its own code, passed alongside the text.
        UINT nCode;
    } languages[] = {
        {1, "读场景文件错误!", "读整机场景文件错误!", static_cast<UINT>(-2)},
        {2, "Voreinstellungsdateifehler gelesen!", "Lesen Sie alle Voreinstellungsdateifehler!", static_cast<UINT>(-6)},
        {0, "Read presets file  error!", "Read all presets file error!", static_cast<UINT>(-3)},
    };
    // Snapshots taken once; every refused case in every language must leave both unchanged.
    const std::vector<BYTE> image = ImageBytes();
    const int nGain = m_pView->m_pData->GetOutput(2)->GetGain();
    for (const auto& lang : languages) {
        g_nLanguage = lang.nLanguage;
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(f.what) + " in " + std::to_string(lang.nLanguage));
            const std::string path = PathOf("bad.file");
            // The previous case may have left a directory of the same name, which a plain remove
            // could not delete if it were not empty.
            std::filesystem::remove_all(path);
            if (f.bytes.empty())
                std::filesystem::create_directory(path);
            else
                WriteFile(path, f.bytes);
            Choose(path);
            // Cleared so that each case counts only its own message.
            CPresetProbeView::s_messages.clear();
            Command(f.nCommand);
            ASSERT_EQ(CPresetProbeView::s_messages.size(), 1u);
            EXPECT_EQ(CPresetProbeView::s_messages[0].first, f.bOnePreset ? lang.one : lang.all);
            EXPECT_EQ(CPresetProbeView::s_messages[0].second, lang.nCode);
            EXPECT_EQ(ImageBytes(), image);
            EXPECT_EQ(m_pView->m_pData->GetOutput(2)->GetGain(), nGain);
            EXPECT_TRUE(SendLockFree());
        }
    }
}

// A full disk, as the file-size limit makes it: the save message, and the
// file saved before is still whole.
TEST_F(PresetFileCommandsTest, FailedSaveKeepsTheOldFile)
{
    const std::vector<BYTE> old = {'o', 'l', 'd'};
    WriteFile(PathOf("Keep.qams"), old);
    Choose(PathOf("Keep.qams"));
    // Starts as TRUE, so the later EXPECT_FALSE proves that the call returned FALSE.
    BOOL bSaved = TRUE;
    {
        // The limit lives only for this block, so the reads and checks below run without it.
        CFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        bSaved = m_pView->DoSavePresetFile();
    }

    EXPECT_FALSE(bSaved);
    ASSERT_EQ(CPresetProbeView::s_messages.size(), 1u);
    EXPECT_EQ(CPresetProbeView::s_messages[0].first, "Save presets file error!");
    EXPECT_EQ(ReadFile(PathOf("Keep.qams")), old);
    // Only the settings store and Keep.qams are left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 2) << "no half-written file left";
}

TEST_F(PresetFileCommandsTest, ExitPromptYesSavesTheLivePreset)
{
    CPresetProbeView::s_nExitAnswer = IDYES;
    // Given without an extension, so the save writes "Last.qams".
    Choose(PathOf("Last"));
    Command(IDC_CLOSE);
    AfxPumpMessages();
    // The answer YES saved the file, and then the frame was destroyed.
    EXPECT_FALSE(::IsWindow(m_hFrame));
    EXPECT_EQ(ReadFile(PathOf("Last.qams")).size(), 4409u);
}

// YES, then backing out of the file dialog: the program stays as it was.
TEST_F(PresetFileCommandsTest, ExitPromptYesThenCancelledSaveStaysOpen)
{
    CPresetProbeView::s_nExitAnswer = IDYES;
    // No name is queued, so the offered save dialog is cancelled.
    Command(IDC_CLOSE);
    AfxPumpMessages();
    EXPECT_EQ(m_dialogs.size(), 1u) << "the save dialog was offered";
    ASSERT_TRUE(::IsWindow(m_hFrame));
    // Cancelling clears the closing flag again, leaving the view as it was before.
    EXPECT_EQ(m_pView->m_bClosing, 0);
    EXPECT_NE(g_pDisplayDlg, nullptr) << "nothing released";
}

// A unit whose input layout has no Bluetooth or optical button, showing
// AUX: the loaded Bluetooth source becomes AUX.
TEST_F(PresetFileCommandsTest, AllPresetsLoadCorrectsTheSourceAndShowsTheName)
{
    // Layout 0 is the layout the test case describes.
    g_inputSetup[INPUT_SETUP_LAYOUT] = 0;
    g_nSelectedInput = 3;
    g_nLanguage = 1;
    PresetRecord stored[NUM_STORED_PRESETS] = {};
    PresetRecord live = EditedRecord();
    std::memcpy(live.szName, "Custom\0\0\0\0\0\0\0\0\0\0", PRESET_NAME_LEN);
    // Byte 6 holds the file's source, 2; on layout 0 the load must store 3 instead, as checked
    // below.
    const BYTE system[23] = {2, 0, 50, 0, 1, 0, 2, 0, 255, 0, 0, 0, 0, 0, 1, 1, 3, 7, 9, 13, 16, 22, 23};
    WriteFile(PathOf("All.qama"), AllPresetsFileBytes(stored, live, system));
    Choose(PathOf("All.qama"));
    Command(ID_ALL_PRESETS_FILE_READ);
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_SOURCE], 3);
    EXPECT_EQ(g_nSelectedInput, 3);
    EXPECT_EQ(g_nInputGroup, 1);
    // After the load, the available-source flags equal row 3 of table1, the row for the corrected
    // source.
    EXPECT_EQ(std::vector<int>(g_inputSourceTable.m_bAvailable, g_inputSourceTable.m_bAvailable + 7),
              std::vector<int>(g_inputSourceTable.m_table1[3], g_inputSourceTable.m_table1[3] + 7));
    EXPECT_EQ(m_pView->m_pData->GetOutput(2)->GetGain(), 450);
    // "Custom" is shown as the language-1 text rather than as the stored bytes.
    EXPECT_EQ(ShownPresetName(), "自定义");
    // The load marks the live name to be sent.
    EXPECT_EQ(g_bSendLiveName, 1);
    EXPECT_EQ(m_pView->m_command.GetCount(), 0) << "nothing goes out without a link";
}

// A file of another tool with channel masks as link keys loads with its
// groups: the tables and the strips hold group numbers, and the file saved
// back holds them too and loads the same groups.
TEST_F(PresetFileCommandsTest, MaskLinkKeysLoadWithTheirGroupsAndSaveAsGroupNumbers)
{
    // Outputs sharing a mask form one group, and groups are numbered in order of first appearance:
    // mask 3 becomes 1, 4 becomes 2, 8 becomes 3, 112 becomes 4 and 128 becomes 5.
    const BYTE masks[NUM_OUTPUTS] = {3, 3, 4, 8, 112, 112, 112, 128};
    const std::vector<int> groups = {1, 1, 2, 3, 4, 4, 4, 5};
    std::vector<BYTE> file = OnePresetFileBytes(EditedRecord());
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        file[static_cast<size_t>(PRESET_FILE_RECORD + OutputByte(k, 287))] = masks[k];
    WriteFile(PathOf("Masks.qams"), file);

    auto expectGroups = [&] {
        EXPECT_EQ(std::vector<int>(g_outputLinkKey, g_outputLinkKey + NUM_OUTPUTS), groups);
        // Bit k is set for each output k in the group; for example 112 is 0b1110000, which covers
        // outputs 4, 5 and 6.
        const int masksOfGroups[5] = {0b11, 0b100, 0b1000, 0b1110000, 0b10000000};
        for (int g = 0; g < 5; ++g) {
            EXPECT_EQ(g_linkGroups.m_bLinkGroupUsed[g], 1) << g;
            EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[g], masksOfGroups[g]) << g;
        }
        for (int k = 0; k < NUM_OUTPUTS; ++k) {
            // The group numbers must reach the image record and the strips, not only the key
            // table.
            EXPECT_EQ(g_liveRecord.outputs[k].limiter[LIMITER_LINK_KEY], groups[static_cast<size_t>(k)]) << k;
            EXPECT_EQ(m_pView->m_outputDlg.m_strip[k].m_nLinkKey, groups[static_cast<size_t>(k)]) << k;
        }
    };
    Choose(PathOf("Masks.qams"));
    Command(ID_PRESET_FILE_READ);
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());
    expectGroups();

    Choose(PathOf("Groups.qams"));
    Command(ID_PRESET_FILE_SAVE);
    const std::vector<BYTE> saved = ReadFile(PathOf("Groups.qams"));
    ASSERT_EQ(saved.size(), 4409u);
    // The saved file holds group numbers, not the masks it was loaded from.
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        EXPECT_EQ(saved[static_cast<size_t>(PRESET_FILE_RECORD + OutputByte(k, 287))], groups[static_cast<size_t>(k)]);
    // Cleared so the second read has to rebuild the keys from the saved file.
    std::fill(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), 0);
    Choose(PathOf("Groups.qams"));
    Command(ID_PRESET_FILE_READ);
    expectGroups();
}

// The name shown after an all-presets load is the first 15 bytes of the
// live name field, trimmed.
TEST_F(PresetFileCommandsTest, AllPresetsLoadShowsTheFirstFifteenBytesOfTheLiveName)
{
    // Only the first 15 bytes count, and spaces are trimmed from both ends: the sixteenth byte "Y"
    // is dropped, and "  Bass  " is shown as "Bass".
    const struct {
        const char* field;  // 16 bytes
        const char* shown;
    } cases[] = {
        {"Fifteen_chars_X\0", "Fifteen_chars_X"},
        {"Sixteen_chars_XY", "Sixteen_chars_X"},
        {"  Bass  \0\0\0\0\0\0\0\0", "Bass"},
    };
    PresetRecord stored[NUM_STORED_PRESETS] = {};
    const BYTE system[23] = {1, 0, 50, 0, 0, 0, 1, 0, 255, 0, 0, 0, 0, 0, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        PresetRecord live = EditedRecord();
        std::memcpy(live.szName, c.field, PRESET_NAME_LEN);
        WriteFile(PathOf("Names.qama"), AllPresetsFileBytes(stored, live, system));
        // The same path is written again for each case, so each load reads that case's bytes.
        Choose(PathOf("Names.qama"));
        Command(ID_ALL_PRESETS_FILE_READ);
        EXPECT_TRUE(CPresetProbeView::s_messages.empty());
        EXPECT_EQ(ShownPresetName(), c.shown);
    }
}

} // namespace
