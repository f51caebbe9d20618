// The output page's commands that queue frames themselves, on the main view
// with its send queue: the frames and their order, every append made under
// the send lock, and nothing at all without a link. Then a whole session
// against the simulated unit: after edits of every kind the unit holds
// byte for byte what the program holds, and the preset is named "Custom".

#include "PresetViewFixture.h"

#include "model/AppMessages.h"
#include "model/DeviceFrame.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "output/OutputPageIds.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A queued frame as "block 3", "level 3 off", "level 3 on", "mute",
// "unmute" or "type item".
std::string Describe(const CSendData& frame)
{
    const BYTE* d = frame.GetData();
    const int nType = d[FRAME_POS_TYPE];
    const int nChannel = d[FRAME_POS_CHANNEL];
    const int nLength = d[FRAME_POS_LENGTH] | (d[FRAME_POS_LENGTH + 1] << 8);
    const BYTE* payload = d + FRAME_POS_PAYLOAD;
    if (nType == FRAME_TYPE_SYSTEM && nChannel == SYS_MASTER_SETUP)
        return payload[MASTER_SETUP_ON] ? "unmute" : "mute";
    if (nType == FRAME_TYPE_OUTPUT && nLength == static_cast<int>(sizeof(OutputBlock)))
        return "block " + std::to_string(nChannel);
    constexpr int ON_BYTE = 0;  // in the level group
    if (nType == FRAME_TYPE_OUTPUT && d[FRAME_POS_GROUP] == OUTPUT_GROUP_LEVEL)
        return "level " + std::to_string(nChannel) + (payload[ON_BYTE] ? " on" : " off");
    return std::to_string(nType) + " " + std::to_string(nChannel);
}

class OutputPageFramesTest : public PresetViewTest {
protected:
    void SetUp() override
    {
        PresetViewTest::SetUp();
        StartView();
        AfxPumpMessages();
        // Output 2, paired with 3, in a group with 4 (paired with 5) and 6;
        // every output's band 5 raised.
        for (int o : {2, 4, 6})
            g_outputLinkKey[o] = 5;
        for (int o : {2, 3, 4, 5})
            g_linkGroups.m_bPairLinked[o] = 1;
        for (int o = 0; o < NUM_OUTPUTS; ++o)
            Out(o).GetBand(5)->SetGainCode(250);
        g_nSelectedOutput = 2;
        Page().RefreshPage();
        Drain();
    }
    COutputDlg& Page() { return m_pView->m_outputDlg; }
    CKTV_OutData& Out(int n) { return *m_pView->m_pData->GetOutput(n); }
    void Connect(int bConnected) { m_pView->m_ioWorker.m_bConnected = bConnected; }
    std::vector<std::string> Drain()
    {
        std::vector<std::string> frames;
        CCriticalSectionGuard guard(g_sendLock);
        while (CSendData* p = m_pView->m_command.GetHead()) {
            frames.push_back(Describe(*p));
            m_pView->m_command.DropHead();
        }
        return frames;
    }
    // Runs the command while another thread holds the send lock for a while:
    // an append made without the lock would show in the queue meanwhile.
    void RunWhileTheLockIsHeld(const std::function<void()>& command)
    {
        std::atomic<bool> bHeld{false};
        std::atomic<bool> bCommandDone{false};
        int nBefore = -1;
        int nDuring = -1;
        std::thread holder([&] {
            CCriticalSectionGuard guard(g_sendLock);
            nBefore = m_pView->m_command.GetCount();
            bHeld = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            nDuring = m_pView->m_command.GetCount();
            bCommandDone = true;
        });
        while (!bHeld)
            std::this_thread::yield();
        command();
        holder.join();
        EXPECT_TRUE(bCommandDone);
        EXPECT_EQ(nDuring, nBefore) << "the queue changed while another thread held the lock";
    }
};

TEST_F(OutputPageFramesTest, WholeEqBypassQueuesTheSelectedOutputThenEveryOtherChangedOutputOnce)
{
    Connect(1);
    RunWhileTheLockIsHeld([this] { Page().SendMessage(WM_COMMAND, IDC_ALL_BYPASS); });
    const std::vector<std::string> bypass = {
        "level 2 off",                                           // switched off first
        "level 2 off", "block 2", "level 2 on",                  // then its block
        "level 4 off", "block 4", "level 4 on", "level 5 off",   // the group member, its partner,
        "block 5",     "level 5 on", "level 6 off", "block 6",   // the next member
        "level 6 on",  "level 3 off", "block 3",   "level 3 on", // and the selected output's partner
    };
    EXPECT_EQ(Drain(), bypass);
    for (int o = 0; o < NUM_OUTPUTS; ++o)
        EXPECT_EQ(Out(o).GetBand(5)->IsFlatOrBypassed() != 0, o >= 2 && o <= 6) << o;

    // The same release without a link changes the model and queues nothing.
    Connect(0);
    Page().SendMessage(WM_COMMAND, IDC_ALL_BYPASS);
    EXPECT_TRUE(Drain().empty());
    for (int o = 0; o < NUM_OUTPUTS; ++o)
        EXPECT_FALSE(Out(o).GetBand(5)->IsFlatOrBypassed()) << o;
}

// The EQ reset (also the mode switch's second step) of the selected output,
// its group and the pair partners: each block once, inside one mute.
TEST_F(OutputPageFramesTest, EqResetQueuesEveryResetBlockOnceInsideOneMute)
{
    Connect(1);
    RunWhileTheLockIsHeld([this] { m_pView->ResetOutputEq(); });
    EXPECT_EQ(Drain(), (std::vector<std::string>{"mute", "block 2", "block 4", "block 5", "block 6", "block 3",
                                                 "unmute"}));
    for (int o = 0; o < NUM_OUTPUTS; ++o)
        EXPECT_EQ(Out(o).GetBand(5)->GetGainCode(), o >= 2 && o <= 6 ? 200 : 250) << o;
    EXPECT_EQ(Page().m_spinGain[5].GetPos(), 200) << "the page's bands are reloaded";

    Connect(0);
    Out(2).GetBand(5)->SetGainCode(250);
    m_pView->ResetOutputEq();
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(Out(2).GetBand(5)->GetGainCode(), 200);
}

class OutputPageSessionTest : public UnitSimViewTest {};

// Edits of every kind the page makes, on a linked pair and a link group;
// the scan carries them to the unit.
TEST_F(OutputPageSessionTest, TheUnitEndsWithTheProgramsImageAndTheNameCustom)
{
    // Crossovers the program takes as they are (a load raises a corner
    // below 20 Hz in its own image only).
    StartWithUnit([](unitsim::CUnitImage& image) {
        for (int o = 0; o < NUM_OUTPUTS; ++o) {
            const CrossoverRecord cross{20, 0, 0, 20000, 0, 0};
            std::memcpy(image.Block(0, FRAME_TYPE_OUTPUT, o).data + offsetof(OutputBlock, crossover), &cross,
                        sizeof cross);
        }
    });
    m_pView->ShowPage(1, TRUE);
    AfxPumpMessages();
    COutputDlg& page = m_pView->m_outputDlg;
    CKTV_Data& data = *m_pView->m_pData;
    g_outputLinkKey[0] = g_outputLinkKey[6] = 3;
    g_linkGroups.m_bPairLinked[0] = g_linkGroups.m_bPairLinked[1] = 1;
    page.SendMessage(UM_OUT_SELECT, 0, 0);

    auto command = [&page](UINT nID) { page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); };
    auto enter = [&](CNumSpin& spin, int nValue) {
        spin.SetPos(nValue);
        command(static_cast<UINT>(spin.GetDlgCtrlID()));
    };
    // Whole blocks first: what follows goes through the scan alone.
    command(IDC_ALL_BYPASS);
    command(IDC_ALL_BYPASS);
    enter(page.m_spinFreq[4], 75);
    enter(page.m_spinQ[4], 150);
    enter(page.m_spinGain[4], 270);
    enter(page.m_spinGain[12], 140);
    command(IDC_BAND_BYPASS + 12);
    page.m_sliderGain[20].SetValue(230);
    page.SendMessage(UM_SLIDER_MOVED, IDC_BAND_GAIN_SLIDER + 20, 0);
    data.GetOutput(0)->GetBand(25)->SetFrequency(7000, TRUE);
    page.SendMessage(UM_EQ_BAND_DRAGGED, 25, 0);
    enter(page.m_spinHpf, 45);
    enter(page.m_spinLpf, 15000);
    page.m_btnHpfSlope.SetCurSel(SLOPE_36DB);
    page.SendMessage(UM_DROPLIST_SELCHANGE, IDC_HPF_SLOPE_LIST, SLOPE_36DB);
    page.m_btnLpfType.SetCurSel(FAMILY_BESSEL);
    page.SendMessage(UM_DROPLIST_SELCHANGE, IDC_LPF_TYPE_LIST, FAMILY_BESSEL);
    page.m_sliderLevel.SetValue(420);
    page.SendMessage(UM_SLIDER_MOVED, IDC_LEVEL_SLIDER, 0);
    // The strips' edits, then a pair linked: output 3 takes output 2's
    // settings in a block of its own, and both pair bytes go.
    page.SendMessage(UM_OUT_MUTE, 5, 0);
    page.SendMessage(UM_OUT_PHASE, 4, 1);
    page.SendMessage(UM_OUT_DELAY, 5, 120);
    page.SendMessage(UM_OUT_MIX_HI2, 7, 1);
    page.SendMessage(UM_OUT_MIX_BTL, 0, 0);
    page.SendMessage(UM_OUT_LEVEL, 2, 250);
    page.SendMessage(UM_OUT_LEVEL, 3, 90);
    command(4700);

    const auto liveBytes = [] {
        unitsim::PresetBytes bytes{};
        CCriticalSectionGuard guard(g_sendLock);
        std::memcpy(bytes.data(), &g_liveRecord, bytes.size());
        return bytes;
    };
    // The outputs as the model would pack them whole, the live image left
    // as the scan keeps it.
    const auto packedOutputs = [&data] {
        CCriticalSectionGuard guard(g_sendLock);
        const PresetRecord kept = g_liveRecord;
        for (int o = 0; o < NUM_OUTPUTS; ++o)
            data.GetOutput(o)->PackToImage();
        std::vector<BYTE> bytes(sizeof g_liveRecord.outputs);
        std::memcpy(bytes.data(), g_liveRecord.outputs, bytes.size());
        g_liveRecord = kept;
        return bytes;
    };
    const size_t nOutputs = offsetof(PresetRecord, outputs);
    const auto unitOutputs = [&](const unitsim::PresetBytes& unit) {
        return std::vector<BYTE>(unit.begin() + nOutputs, unit.begin() + nOutputs + sizeof g_liveRecord.outputs);
    };
    auto shownName = [this] {
        CString strName;
        m_pView->m_btnPresetName.GetWindowText(strName);
        return std::string(strName);
    };
    // The scan sends one change at a time and names the live preset once a
    // change went: until every change went, both sides agree and the name
    // is there.
    EXPECT_TRUE(PumpUntil(
        [&] {
            const unitsim::PresetBytes unit = m_sim.Snapshot().live;
            return shownName() == "Custom" && unit == liveBytes() && unitOutputs(unit) == packedOutputs();
        },
        20000));
    const unitsim::PresetBytes unit = m_sim.Snapshot().live;
    const unitsim::PresetBytes ours = liveBytes();
    for (size_t i = 0; i < unit.size(); ++i)
        if (unit[i] != ours[i])
            ADD_FAILURE() << "byte " << i << ": unit " << int(unit[i]) << ", program " << int(ours[i]);
    const std::vector<BYTE> packed = packedOutputs();
    const std::vector<BYTE> unitOut = unitOutputs(unit);
    for (size_t i = 0; i < packed.size(); ++i)
        if (unitOut[i] != packed[i])
            ADD_FAILURE() << "output " << i / sizeof(OutputBlock) << " byte " << i % sizeof(OutputBlock) << ": unit "
                          << int(unitOut[i]) << ", model " << int(packed[i]);
    // What the edits did reached the linked outputs too.
    for (int o : {0, 1, 6})
        EXPECT_EQ(data.GetOutput(o)->GetBand(4)->GetFrequency(), 75) << o;
    EXPECT_EQ(data.GetOutput(6)->GetGain(), 420);
    EXPECT_EQ(data.GetOutput(3)->GetGain(), 250) << "the pair's right output took the left one's level";
    const auto& unitBlocks = reinterpret_cast<const PresetRecord&>(*unit.data()).outputs;
    for (int o : {2, 3})
        EXPECT_EQ(unitBlocks[o].limiter[LIMITER_PAIR_FLAG], 1) << o;
    EXPECT_EQ(unitBlocks[5].level[0], 0) << "output 5 muted on the unit";
    EXPECT_EQ(shownName(), "Custom");
    EXPECT_EQ(std::string(g_liveRecord.szName), "Custom");
}

}  // namespace
