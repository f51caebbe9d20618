// Whole presets and system commands against the simulated unit over
// loopback TCP, from the start-up connection on: what the unit holds after
// each burst, and what it saw of the mute bracket.

#include "link/LinkIoFixture.h"

#include <cstring>

namespace {

class PresetTransfersUnitSimTest : public LinkIoTest {
protected:
    void SetUp() override
    {
        LinkIoTest::SetUp();
        sim.Edit([](unitsim::CUnitImage& image) { image.FillDistinctPresets(); });
        setup.OnStartupConnect();
        ASSERT_TRUE(RunBurst(UM_READ_DONE));
        ASSERT_EQ(g_nConnectionKind, CONNECTION_TCP);
        sim.ClearWrites();
    }

    void Route(const LinkMessage& m)
    {
        ++done[m.message];
        switch (m.message) {
        case UM_DEVICE_VERSION: setup.OnDeviceVersion(); break;
        case UM_READ_DONE: setup.OnReadDone(m.wParam); break;
        case UM_ALL_PRESETS_READ: setup.OnAllPresetsRead(); break;
        case UM_OUTPUT_MAP_RECEIVED: setup.OnOutputMapReceived(); break;
        case UM_TRANSFER_DONE: setup.OnTransferDone(); break;
        case UM_NET_REACHABLE: setup.OnNetReachable(); break;
        case UM_STOP_PING: setup.OnStopPing(); break;
        case UM_FIRMWARE_REQUIRED: setup.OnFirmwareRequired(); break;
        default: break;
        }
    }

    template <class Pred>
    bool PumpUntil(Pred pred, int timeoutMs = 8000)
    {
        return WaitFor([&] {
            for (const LinkMessage& m : Messages())
                Route(m);
            return pred();
        }, timeoutMs);
    }

    // Waits until the burst's end came and the queue ran empty.
    bool RunBurst(UINT endMessage)
    {
        done[endMessage] = 0;
        return PumpUntil([&] {
            CCriticalSectionGuard guard(g_sendLock);
            return done[endMessage] > 0 && command.GetCount() == 0;
        });
    }

    // The blocks the bursts carry: the inputs and outputs of a record.
    // Under the send lock: the worker keeps polling into the live image.
    static std::vector<BYTE> Blocks(const void* pRecord)
    {
        CCriticalSectionGuard guard(g_sendLock);
        const BYTE* p = static_cast<const BYTE*>(pRecord);
        return std::vector<BYTE>(p + offsetof(PresetRecord, inputs), p + sizeof(PresetRecord));
    }
    static std::vector<BYTE> Name(const void* pRecord)
    {
        const BYTE* p = static_cast<const BYTE*>(pRecord);
        return std::vector<BYTE>(p, p + PRESET_NAME_LEN);
    }
    // The live name, which the worker's rename step writes.
    static std::vector<BYTE> LiveName()
    {
        CCriticalSectionGuard guard(g_sendLock);
        return Name(&g_liveRecord);
    }

    std::map<UINT, int> done;
};

TEST_F(PresetTransfersUnitSimTest, WriteAllPresetsLandsInTheUnitInsideOneMuteBracket)
{
    for (int p = 0; p < NUM_STORED_PRESETS; ++p) {
        std::snprintf(g_storedRecords[p].szName, PRESET_NAME_LEN, "Stored %d", p + 1);
        g_storedRecords[p].outputs[p].level[2] = static_cast<BYTE>(0x40 + p);
    }
    g_liveRecord.inputs[4].level[2] = 0x33;
    g_inputSetup[INPUT_SETUP_HILEVEL_THRESHOLD] = 42;
    g_masterSetup[MASTER_SETUP_LEVEL] = 50;
    const BYTE map[8] = {22, 23, 1, 7, 2, 8, 0, 24};
    std::memcpy(g_outputMap, map, sizeof map);
    {
        CCriticalSectionGuard guard(g_sendLock);
        setup.WriteAllPresets();
    }
    ASSERT_TRUE(RunBurst(UM_TRANSFER_DONE));
    EXPECT_EQ(g_bTransferBusy, 0);

    const unitsim::CUnitImage unit = sim.Snapshot();
    EXPECT_EQ(Blocks(unit.live.data()), Blocks(&g_liveRecord));
    for (int p = 0; p < NUM_STORED_PRESETS; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(Blocks(unit.stored[p].data()), Blocks(&g_storedRecords[p]));
        EXPECT_EQ(Name(unit.stored[p].data()), Name(&g_storedRecords[p]));
    }
    EXPECT_EQ(std::vector<BYTE>(unit.outputMap.begin(), unit.outputMap.end()), std::vector<BYTE>(map, map + 8));
    EXPECT_EQ(unit.inputSetup[INPUT_SETUP_HILEVEL_THRESHOLD], 42);
    EXPECT_EQ(unit.masterSetup[MASTER_SETUP_LEVEL], 50);

    // As the unit saw it: muted first, every block written while muted,
    // the master output back on last.
    const std::vector<unitsim::UnitWrite> writes = sim.WritesApplied();
    ASSERT_EQ(writes.size(), 108u);
    EXPECT_EQ(writes.front().channel, SYS_MASTER_SETUP);
    EXPECT_EQ(writes.front().masterOn, 0);
    for (size_t i = 1; i + 1 < writes.size(); ++i)
        EXPECT_EQ(writes[i].masterOn, 0) << i;
    EXPECT_EQ(writes.back().channel, SYS_MASTER_SETUP);
    EXPECT_EQ(writes.back().masterOn, 1);
}

TEST_F(PresetTransfersUnitSimTest, SlotLoadAndSlotWrite)
{
    // Load slot 2: the unit makes it live and answers with it.
    setup.ReadPreset(2);
    ASSERT_TRUE(RunBurst(UM_READ_DONE));
    EXPECT_EQ(data.GetOutput(5)->GetGain(), 600 - 40);
    EXPECT_EQ(data.GetOutput(5)->GetDelay(), 20);
    EXPECT_EQ(sim.Snapshot().currentPreset, 2);
    EXPECT_EQ(g_bDeviceConnected, 1);

    // An edit, sent once the scan gets to it; the live preset is then
    // renamed "Custom" on every scan until a write or a load.
    sim.ClearWrites();
    data.GetOutput(1)->SetGain(123);
    ASSERT_TRUE(PumpUntil([&] {
        const unitsim::CUnitImage unit = sim.Snapshot();
        return (unit.live[2024 + 296 + 250] | (unit.live[2024 + 296 + 251] << 8)) == 123;
    }));
    // Save the live settings into slot 4, as the slot dialog does; no scan
    // between the new name and the write that ends the renaming.
    {
        CCriticalSectionGuard guard(g_sendLock);
        CopyLivePresetName("Evening\0\0\0\0\0\0\0\0\0");
        setup.WritePreset(4, 1);
    }
    ASSERT_TRUE(RunBurst(UM_TRANSFER_DONE));
    const unitsim::CUnitImage unit = sim.Snapshot();
    EXPECT_EQ(Blocks(unit.stored[3].data()), Blocks(&g_liveRecord));
    EXPECT_EQ(unit.stored[3][2024 + 296 + 250] | (unit.stored[3][2024 + 296 + 251] << 8), 123);
    EXPECT_EQ(Name(unit.live.data()), LiveName());
    EXPECT_EQ(unit.currentPreset, 4);
    for (const unitsim::UnitWrite& w : sim.WritesApplied())
        EXPECT_NE(w.channel == SYS_MASTER_SETUP && w.type == 9, true) << "a slot write is not muted";
}

// The read's end reaches the view before its data does: the transfer stays
// busy until the all-presets file is written, so no other transfer can start
// and choose another file in between. A burst after it ends as usual.
TEST_F(PresetTransfersUnitSimTest, AllPresetsReadStaysBusyUntilItsFileIsWritten)
{
    done.clear();
    view.bChooseFile = 1;
    ASSERT_EQ(setup.ReadAllPresets(), 1);
    int nBusyAtReadEnd = -1;
    int nSavedAtReadEnd = -1;
    ASSERT_TRUE(WaitFor([&] {
        for (const LinkMessage& m : Messages()) {
            Route(m);
            if (m.message == UM_TRANSFER_DONE) {
                nBusyAtReadEnd = g_bTransferBusy;
                nSavedAtReadEnd = view.filesSaved;
            }
        }
        return done[UM_ALL_PRESETS_READ] > 0;
    }));
    EXPECT_EQ(done[UM_TRANSFER_DONE], 1);
    EXPECT_EQ(nBusyAtReadEnd, 1);
    EXPECT_EQ(nSavedAtReadEnd, 0);
    EXPECT_EQ(view.filesSaved, 1);
    EXPECT_EQ(g_bTransferBusy, 0);

    setup.WritePreset(4, 1);
    ASSERT_TRUE(RunBurst(UM_TRANSFER_DONE));
    EXPECT_EQ(g_bTransferBusy, 0);
}

TEST_F(PresetTransfersUnitSimTest, FactoryResetAndSourceSwitch)
{
    sim.Edit([](unitsim::CUnitImage& image) { image.masterSetup[MASTER_SETUP_MIXER_MODE] = 1; });
    g_masterSetup[MASTER_SETUP_MIXER_MODE] = 1;
    g_inputSetup[INPUT_SETUP_SOURCE] = 0;
    setup.SendInputSource(3);
    ASSERT_TRUE(PumpUntil([&] { return sim.WritesApplied().size() == 2; }));
    const std::vector<unitsim::UnitWrite> writes = sim.WritesApplied();
    EXPECT_EQ(writes[0].channel, SYS_MASTER_SETUP);
    EXPECT_EQ(writes[1].channel, SYS_INPUT_SETUP);
    EXPECT_EQ(sim.Snapshot().inputSetup[INPUT_SETUP_SOURCE], 3);
    EXPECT_EQ(sim.Snapshot().masterSetup[MASTER_SETUP_MIXER_MODE], 0);

    setup.Commands().SendCommand(SYS_FACTORY_RESET, 0);
    ASSERT_TRUE(PumpUntil([&] { return sim.WritesApplied().size() == 3; }));
    EXPECT_EQ(sim.Snapshot().live, unitsim::CUnitImage().live);
    EXPECT_EQ(sim.Snapshot().stored, unitsim::CUnitImage().stored) << "the distinct presets are gone";
}

// One empty data reply mid-session: the unit wants firmware, the link
// closes and says so, and nothing reads "connected" any more.
TEST_F(PresetTransfersUnitSimTest, EmptyDataReplyEndsTheSession)
{
    unitsim::UnitFaultPlan plan;
    plan.kind = unitsim::UnitFault::EmptyData;
    plan.firstFrame = sim.FramesReceived() + 1;
    plan.frameCount = 1;
    sim.AddFault(plan);
    TakeRecordedNotices();
    ASSERT_TRUE(PumpUntil([&] { return done[UM_FIRMWARE_REQUIRED] == 1; }));
    EXPECT_EQ(setup.IsConnected(), 0);
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
    EXPECT_EQ(g_bDeviceConnected, 0);
    EXPECT_EQ(view.buttons.back(), 0) << "the connect button shows no link";
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_STREQ(notices.back().text.GetString(), "Please Update the Firmware!");
}

} // namespace
