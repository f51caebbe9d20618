// The program against the simulated unit over loopback TCP, driven by its
// preset menu: all presets and one preset saved to files and loaded back,
// the progress window coming and going, the factory reset asked first and
// read back whole after the unit took it; the unit must hold what the files
// held.

#include "PresetViewFixture.h"

#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/PresetFiles.h"
#include "shell/DisplayDlg.h"
#include "shell/Language.h"
#include "support/PresetFileBytes.h"
#include "tools/unitsim/UnitSim.h"
#include "tools/unitsim/UnitTcpServer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

class PresetsUnitSimTest : public UnitSimViewTest {
protected:
    void SetUp() override
    {
        UnitSimViewTest::SetUp();
        StartWithUnit();
    }
};

TEST_F(PresetsUnitSimTest, SavedFilesLoadBackIntoTheUnit)
{
    // All presets to a file: the unit's six stored presets are read first.
    Choose(PathOf("Everything"));
    Command(ID_ALL_PRESETS_FILE_SAVE);
    EXPECT_TRUE(ProgressShown());
    EXPECT_EQ(ProgressTitle(), "Data transmission");
    ASSERT_TRUE(PumpUntilIdle());
    const std::vector<BYTE> all = ReadFile(PathOf("Everything.qama"));
    ASSERT_EQ(all.size(), 30787u);
    const unitsim::CUnitImage unit = m_sim.Snapshot();
    for (int p = 0; p < NUM_STORED_PRESETS; ++p) {
        SCOPED_TRACE(p + 1);
        const BYTE* pFileRecord = all.data() + ALL_FILE_STORED + FILE_RECORD_SIZE * p;
        EXPECT_EQ(Blocks(pFileRecord), Blocks(unit.stored[p].data()));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(pFileRecord)), "Preset " + std::to_string(p + 1));
    }

    // One preset to a file: slot 3 made live first, with its own sound.
    m_pView->ReadPreset(3);
    ASSERT_TRUE(PumpUntilIdle());
    Choose(PathOf("Third"));
    Command(ID_PRESET_FILE_SAVE);
    const std::vector<BYTE> one = ReadFile(PathOf("Third.qams"));
    ASSERT_EQ(one.size(), 4409u);
    EXPECT_EQ(Blocks(one.data() + PRESET_FILE_RECORD), Blocks(m_sim.Snapshot().stored[2].data()));

    // The factory reset asks first, then empties the unit.
    CPresetProbeView::s_nResetAnswer = IDOK;
    Command(ID_FACTORY_RESET);
    EXPECT_EQ(CPresetProbeView::s_nResetPrompts, 1);
    ASSERT_TRUE(PumpUntil([&] { return m_sim.Snapshot().stored == unitsim::CUnitImage().stored; }));
    // The unit is read back after the reset; a file load waits for that.
    ASSERT_TRUE(PumpUntilIdle());

    // Both files back: the unit holds what they held, muted while it took them.
    m_sim.ClearWrites();
    Choose(PathOf("Everything.qama"));
    Command(ID_ALL_PRESETS_FILE_READ);
    EXPECT_TRUE(ProgressShown());
    ASSERT_TRUE(PumpUntilIdle());
    unitsim::CUnitImage loaded = m_sim.Snapshot();
    for (int p = 0; p < NUM_STORED_PRESETS; ++p) {
        SCOPED_TRACE(p + 1);
        const BYTE* pFileRecord = all.data() + ALL_FILE_STORED + FILE_RECORD_SIZE * p;
        EXPECT_EQ(Blocks(loaded.stored[p].data()), Blocks(pFileRecord));
        EXPECT_EQ(std::vector<BYTE>(loaded.stored[p].begin(), loaded.stored[p].begin() + 16),
                  std::vector<BYTE>(pFileRecord, pFileRecord + 16));
    }
    EXPECT_EQ(Blocks(loaded.live.data()), Blocks(all.data() + ALL_FILE_LIVE));
    const BYTE* pSystem = all.data() + ALL_FILE_SYSTEM;
    EXPECT_EQ(loaded.inputSetup[INPUT_SETUP_SOURCE], pSystem[6]);
    EXPECT_EQ(loaded.masterSetup[MASTER_SETUP_LEVEL], pSystem[2]);
    EXPECT_EQ(std::vector<BYTE>(loaded.outputMap.begin(), loaded.outputMap.end()),
              std::vector<BYTE>(pSystem + 15, pSystem + 23));
    const std::vector<unitsim::UnitWrite> writes = m_sim.WritesApplied();
    ASSERT_FALSE(writes.empty());
    // Other writes (the live name the scan sends) may come before or after.
    auto isMasterSetup = [](const unitsim::UnitWrite& w) { return w.type == 9 && w.channel == SYS_MASTER_SETUP; };
    auto mute = std::find_if(writes.begin(), writes.end(), isMasterSetup);
    auto unmute = std::find_if(writes.rbegin(), writes.rend(), isMasterSetup).base() - 1;
    ASSERT_NE(mute, writes.end());
    ASSERT_LT(mute, unmute);
    EXPECT_EQ(mute->masterOn, 0);
    EXPECT_EQ(unmute->masterOn, 1);
    EXPECT_EQ(std::count_if(mute, unmute, [](const unitsim::UnitWrite& w) { return w.type == 3 || w.type == 4; }),
              14 * 7)
        << "every block inside the bracket";
    for (auto w = mute; w != unmute; ++w)
        EXPECT_EQ(w->masterOn, 0);

    Choose(PathOf("Third.qams"));
    Command(ID_PRESET_FILE_READ);
    EXPECT_TRUE(ProgressShown());
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(Blocks(m_sim.Snapshot().live.data()), Blocks(one.data() + PRESET_FILE_RECORD));
    EXPECT_EQ(ShownPresetName(), "Third");
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());
}

// A unit set up with a phase of 180 degrees, a linked pair, a link group
// and a raised band: once it has taken the factory reset the program reads
// it back whole, and the screen shows its defaults without a reconnect.
class FactoryResetUnitSimTest : public UnitSimViewTest {};

TEST_F(FactoryResetUnitSimTest, TheScreenShowsWhatTheUnitHoldsAfterTheReset)
{
    constexpr size_t LEVEL_POLARITY = offsetof(OutputBlock, level) + 1;
    constexpr size_t BAND_6_GAIN = 5 * sizeof(BandRecord) + offsetof(BandRecord, wGain);
    StartWithUnit([&](unitsim::CUnitImage& image) {
        auto block = [&image](int o) { return image.Block(0, FRAME_TYPE_OUTPUT, o).data; };
        block(2)[LEVEL_POLARITY] = 1;
        for (int o : {0, 1})
            block(o)[offsetof(OutputBlock, limiter) + LIMITER_PAIR_FLAG] = 1;
        for (int o : {4, 6})
            block(o)[offsetof(OutputBlock, limiter) + LIMITER_LINK_KEY] = 1;
        block(3)[BAND_6_GAIN] = static_cast<BYTE>(660 & 0xFF);
        block(3)[BAND_6_GAIN + 1] = static_cast<BYTE>(660 >> 8);
    });
    m_pFrame->ShowWindow(SW_SHOW);
    COutputDlg& page = m_pView->m_outputDlg;
    CKTV_Data& data = *m_pView->m_pData;
    ASSERT_EQ(data.GetOutput(2)->GetPolarity(), 1);
    ASSERT_TRUE(page.m_strip[2].m_bPhase);
    ASSERT_TRUE(page.m_pairPanel[0].IsWindowVisible());
    ASSERT_FALSE(page.m_strip[1].IsWindowVisible());
    ASSERT_EQ(g_outputLinkKey[4], 1);
    ASSERT_TRUE(page.m_strip[4].m_btnLink.GetCheck());
    ASSERT_EQ(data.GetOutput(3)->GetBand(5)->GetGainCode(), 260);

    CPresetProbeView::s_nResetAnswer = IDOK;
    Command(ID_FACTORY_RESET);
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_TRUE(PumpUntil([&] { return m_sim.Snapshot().stored == unitsim::CUnitImage().stored; }));
    const unitsim::CUnitImage unit = m_sim.Snapshot();

    EXPECT_EQ(data.GetOutput(2)->GetPolarity(), 0);
    EXPECT_FALSE(page.m_strip[2].m_bPhase) << "phase 0 shown";
    EXPECT_FALSE(g_linkGroups.m_bPairLinked[0]);
    EXPECT_FALSE(page.m_pairPanel[0].IsWindowVisible());
    EXPECT_TRUE(page.m_strip[1].IsWindowVisible()) << "the pair's right strip is back";
    for (int o = 0; o < NUM_OUTPUTS; ++o) {
        EXPECT_EQ(g_outputLinkKey[o], 0) << o;
        EXPECT_FALSE(page.m_strip[o].m_btnLink.GetCheck()) << o;
    }
    EXPECT_EQ(data.GetOutput(3)->GetBand(5)->GetGainCode(), 200);
    // The groups set up before are the unit's again in the program's image,
    // and the stored presets' names no longer the old ones.
    const auto& ours = g_liveRecord.outputs;
    const auto& theirs = reinterpret_cast<const PresetRecord&>(*unit.live.data()).outputs;
    EXPECT_EQ(0, std::memcmp(ours[2].level, theirs[2].level, sizeof ours[2].level));
    EXPECT_EQ(0, std::memcmp(&ours[3].bands[5], &theirs[3].bands[5], sizeof(BandRecord)));
    for (int o : {0, 1, 4, 6})
        EXPECT_EQ(0, std::memcmp(ours[o].limiter, theirs[o].limiter, sizeof ours[o].limiter)) << o;
    auto trimmed = [](const char* psz) {
        std::string str(psz);
        str.erase(str.find_last_not_of(' ') + 1);
        return str;
    };
    for (int p = 0; p < NUM_STORED_PRESETS; ++p)
        EXPECT_EQ(trimmed(g_storedRecords[p].szName), trimmed(reinterpret_cast<const char*>(unit.stored[p].data())))
            << p + 1;
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());
}

// A unit written by another tool: its live preset and stored preset 3 hold
// channel masks as link keys. Every read from it gives group numbers that
// keep its groups, in the image, the tables and the file saved.
TEST_F(UnitSimViewTest, UnitWithMaskLinkKeysReadsAsGroupNumbers)
{
    const BYTE masks[NUM_OUTPUTS] = {3, 3, 4, 8, 112, 112, 112, 128};
    const std::vector<int> groups = {1, 1, 2, 3, 4, 4, 4, 5};
    StartWithUnit([&](unitsim::CUnitImage& image) {
        for (int k = 0; k < NUM_OUTPUTS; ++k) {
            image.live[static_cast<size_t>(OutputByte(k, 287))] = masks[k];
            image.stored[2][static_cast<size_t>(OutputByte(k, 287))] = masks[NUM_OUTPUTS - 1 - k];
        }
    });
    auto keysOf = [](const BYTE* pRecord) {
        std::vector<int> keys;
        for (int k = 0; k < NUM_OUTPUTS; ++k)
            keys.push_back(pRecord[OutputByte(k, 287)]);
        return keys;
    };
    auto expectLive = [&](const std::vector<int>& expected) {
        EXPECT_EQ(std::vector<int>(g_outputLinkKey, g_outputLinkKey + NUM_OUTPUTS), expected);
        EXPECT_EQ(keysOf(reinterpret_cast<const BYTE*>(&g_liveRecord)), expected);
        for (int k = 0; k < NUM_OUTPUTS; ++k)
            EXPECT_EQ(m_pView->m_outputDlg.m_strip[k].m_nLinkKey, expected[static_cast<size_t>(k)]) << k;
    };
    // The start-up read.
    expectLive(groups);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[3], 0b1110000);

    // The six stored presets read for the all-presets file.
    Choose(PathOf("Everything"));
    Command(ID_ALL_PRESETS_FILE_SAVE);
    ASSERT_TRUE(PumpUntilIdle());
    const std::vector<BYTE> all = ReadFile(PathOf("Everything.qama"));
    ASSERT_EQ(all.size(), 30787u);
    const std::vector<int> reversed = {1, 2, 2, 2, 3, 4, 5, 5};
    EXPECT_EQ(keysOf(all.data() + ALL_FILE_STORED + 2 * FILE_RECORD_SIZE), reversed);
    EXPECT_EQ(keysOf(all.data() + ALL_FILE_LIVE), groups);

    // Slot 3 loaded into the live state.
    m_pView->ReadPreset(3);
    ASSERT_TRUE(PumpUntilIdle());
    expectLive(reversed);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[1], 0b1110);
}

} // namespace
