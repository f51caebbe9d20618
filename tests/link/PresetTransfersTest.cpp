// The whole-preset bursts and the immediate system commands, as the frames
// they queue: numbering, batch ends, mute brackets and payloads; then
// against the simulated unit over loopback TCP.

#include "link/LinkIoFixture.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "model/ValueTables.h"

#include <algorithm>
#include <cstring>

namespace {

// What a queued frame is: command, preset, type, channel or item, group,
// its number when counted (-1 uncounted), and the batch end it carries.
struct QueuedFrame {
    int nCommand;
    int nPreset;
    int nType;
    int nChannel;
    int nGroup;
    // The frame's own number only when IsCounted is set; uncounted frames such as the mute
    // brackets read -1.
    int nSeq;
    char chEnd;  // 'W' last of a write, 'R' last of a read, '-' none
    // The bytes after the 14-byte header, as many as the length held in header bytes 12 and 13.
    std::vector<BYTE> payload;

    // Compares only the four header fields named; group, number and batch end are checked
    // separately.
    bool Is(int cmd, int preset, int type, int channel) const
    {
        return nCommand == cmd && nPreset == preset && nType == type && nChannel == channel;
    }
};

// Prints command, preset and type in hex and the rest in decimal, so a failed check shows which
// frame it was.
std::ostream& operator<<(std::ostream& os, const QueuedFrame& f)
{
    return os << std::hex << "{" << f.nCommand << " p" << f.nPreset << " t" << f.nType << " c" << std::dec
              << f.nChannel << " g" << f.nGroup << " #" << f.nSeq << " " << f.chEnd << "}";
}

// Command codes of the write and read frames, as taken from header byte 4.
constexpr int W = 0xA1;
constexpr int R = 0xA2;

// Every test starts with a live TCP link and the master on; without a link the transfers queue
// nothing.
class PresetTransfersTest : public LinkIoTest {
protected:
    void SetUp() override
    {
        LinkIoTest::SetUp();
        worker.m_bConnected = 1;
        g_nConnectionKind = CONNECTION_TCP;
        g_bMasterOn = 1;
    }

    // Takes every queued frame off the queue.
    std::vector<QueuedFrame> Drain()
    {
        std::vector<QueuedFrame> frames;
        while (CSendData* p = command.GetHead()) {
            const BYTE* d = p->GetData();
            // Header layout as read here: byte 4 is the command, 6 the preset, 7 the type, 8 the
            // channel and 9 the group. Bytes 12 and 13 hold the payload length, low byte first, so
            // 0x10 and 0x01 give 272. The payload starts at byte 14.
            const int nLen = d[12] | (d[13] << 8);
            frames.push_back({d[4], d[6], d[7], d[8], d[9], p->IsCounted() ? p->GetSeq() : -1,
                              p->IsLastOfWrite() ? 'W' : p->IsLastOfRead() ? 'R' : '-',
                              std::vector<BYTE>(d + 14, d + 14 + nLen)});
            // Dropping the head is what ends the loop: GetHead gives null only once the queue is
            // empty.
            command.DropHead();
        }
        return frames;
    }

    // A mute bracket is an uncounted write of the 8-byte master setup whose on byte is 0 to mute
    // or 1 to unmute.
    static bool IsMute(const QueuedFrame& f, BYTE byMasterOn)
    {
        return f.Is(W, 0, 9, SYS_MASTER_SETUP) && f.nSeq == -1 && f.payload.size() == 8 &&
               f.payload[MASTER_SETUP_ON] == byMasterOn;
    }

    // The six input then eight output blocks of a preset, numbered on from
    // nFirst; the last one with the given end and number.
    static void ExpectBlocks(const std::vector<QueuedFrame>& f, size_t at, int cmd, int preset, int group,
                             int nFirst, char chLastEnd, int nLastSeq)
    {
        // Blocks 0 to 5 are type 3 on channels 0 to 5, and blocks 6 to 13 are type 4 on channels 0
        // to 7. Block k is numbered nFirst + k except the last, which takes nLastSeq; for example,
        // nFirst 15 and nLastSeq 28 give 15 to 27 and then 28.
        for (int k = 0; k < 14; ++k) {
            const QueuedFrame& q = f.at(at + static_cast<size_t>(k));
            SCOPED_TRACE(k);
            EXPECT_TRUE(q.Is(cmd, preset, k < 6 ? 3 : 4, k < 6 ? k : k - 6)) << q;
            EXPECT_EQ(q.nGroup, group);
            EXPECT_EQ(q.nSeq, k == 13 ? nLastSeq : nFirst + k);
            EXPECT_EQ(q.chEnd, k == 13 ? chLastEnd : '-');
        }
    }
};

// The frames are mute, the output map and the live preset's 14 blocks numbered 0 to 13. Then
// presets 1 to 6 each get a name frame plus 14 blocks, 15 numbers apiece, followed by the input
// setup and unmute. That is 2 + 14 + 90 + 2 = 108 frames, of which 104 are counted.
TEST_F(PresetTransfersTest, WriteAllPresetsIs104NumberedFramesInsideAMuteBracket)
{
    // Stored record 2 goes out as preset 3, so this byte should appear at payload offset 248 of
    // preset 3's output 2 block.
    g_storedRecords[2].outputs[2].level[0] = 0x5C;
    {
        CCriticalSectionGuard guard(g_sendLock);
        setup.WriteAllPresets();
    }
    const std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 2u + 14 + 6 * 15 + 2);
    EXPECT_TRUE(IsMute(f[0], 0));
    EXPECT_TRUE(f[1].Is(W, 0, 9, SYS_OUTPUT_MAP) && f[1].nSeq == -1) << f[1];
    ExpectBlocks(f, 2, W, 0, 0, 0, '-', 13);
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        // Preset p's name frame sits at index 16 + 15(p - 1) with number 14 + 15(p - 1). For p = 6
        // that is index 91 and number 89, and its last block carries 103.
        const size_t at = 16 + 15 * static_cast<size_t>(p - 1);
        EXPECT_TRUE(f[at].Is(W, p, 9, SYS_PRESET_NAME)) << f[at];
        EXPECT_EQ(f[at].nSeq, 14 + 15 * (p - 1));
        ExpectBlocks(f, at + 1, W, p, 0, 15 + 15 * (p - 1), p == 6 ? 'W' : '-', 28 + 15 * (p - 1));
    }
    EXPECT_EQ(f[2 + 14 + 15 * 6 - 1].nSeq, 103);
    EXPECT_TRUE(f[f.size() - 2].Is(W, 0, 9, SYS_INPUT_SETUP) && f[f.size() - 2].nSeq == -1);
    EXPECT_TRUE(IsMute(f.back(), 1)) << "the last frame unmutes";
    // Stored presets go from the stored image.
    const QueuedFrame& stored = f[16 + 15 * 2 + 1 + 6 + 2];
    EXPECT_TRUE(stored.Is(W, 3, 4, 2));
    EXPECT_EQ(stored.payload[248], 0x5C);

    // One bar range covering the 104 counted frames, the progress window shown once, the busy flag
    // left set and the master back on.
    EXPECT_EQ(view.barRanges, std::vector<int>{104});
    EXPECT_EQ(view.progressShown, std::vector<int>{1});
    EXPECT_EQ(g_bTransferBusy, 1);
    EXPECT_EQ(g_bMasterOn, 1);
}

// A slot write packs the live state first, then queues the slot's name, the live name, the
// current-preset number and the 14 blocks. All 17 frames are numbered 0 to 16, with no mute. The
// gain 321 set on output 4 is read back from that output's block, bytes 250 and 251, low byte
// first.
TEST_F(PresetTransfersTest, WritePresetIntoASlotPacksAndNamesItWithoutMute)
{
    data.GetOutput(4)->SetGain(321);
    setup.WritePreset(3, 1);
    const std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 17u);
    EXPECT_TRUE(f[0].Is(W, 3, 9, SYS_PRESET_NAME) && f[0].nSeq == 0);
    EXPECT_TRUE(f[1].Is(W, 0, 9, SYS_PRESET_NAME) && f[1].nSeq == 1);
    EXPECT_TRUE(f[2].Is(W, 0, 9, SYS_CURRENT_PRESET) && f[2].nSeq == 2);
    EXPECT_EQ(f[2].payload, std::vector<BYTE>{3});
    ExpectBlocks(f, 3, W, 3, 0, 3, 'W', 16);
    EXPECT_EQ(f[3 + 6 + 4].payload[250] | (f[3 + 6 + 4].payload[251] << 8), 321) << "packed first";
    EXPECT_EQ(view.barRanges, std::vector<int>{16});
    EXPECT_EQ(g_nCurrentPreset, 3);
}

// Writing slot 0 with the send lock held is bracketed by mute frames. The live name takes number 0
// and the blocks 1 to 14.
TEST_F(PresetTransfersTest, WriteAfterAFileLoadIsMuted)
{
    {
        CCriticalSectionGuard guard(g_sendLock);
        setup.WritePreset(0, 0);
    }
    const std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 17u);
    EXPECT_TRUE(IsMute(f[0], 0));
    EXPECT_TRUE(f[1].Is(W, 0, 9, SYS_PRESET_NAME) && f[1].nSeq == 0);
    ExpectBlocks(f, 2, W, 0, 0, 1, 'W', 14);
    EXPECT_TRUE(IsMute(f[16], 1));
    EXPECT_EQ(view.barRanges, std::vector<int>{14});
}

// The read asks for a file before queuing anything, so filesAsked counts both calls. Once a file
// is chosen, it queues reads of presets 1 to 6, 14 blocks each in group 0x77, numbered straight
// through to 83 with the read end on the last.
TEST_F(PresetTransfersTest, ReadAllPresetsAsksForTheFileFirst)
{
    view.bChooseFile = 0;
    EXPECT_EQ(setup.ReadAllPresets(), 0);
    EXPECT_EQ(command.GetCount(), 0) << "a cancelled file dialog queues nothing";

    view.bChooseFile = 1;
    EXPECT_EQ(setup.ReadAllPresets(), 1);
    const std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 84u) << "no mute";
    for (int p = 1; p <= 6; ++p)
        ExpectBlocks(f, 14 * static_cast<size_t>(p - 1), R, p, 0x77, 14 * (p - 1), p == 6 ? 'R' : '-',
                     14 * (p - 1) + 13);
    EXPECT_EQ(view.filesAsked, 2);
    EXPECT_EQ(view.barRanges, std::vector<int>{84});
}

// The all-presets read ends with the link that carries it: a link gone
// while the file is chosen queues nothing, and each close of a running read
// clears the busy flag and hides the window.
TEST_F(PresetTransfersTest, AnAllPresetsReadEndsWithItsLink)
{
    view.whileChoosingFile = [&] { setup.OnLinkFailed(0); };
    EXPECT_EQ(setup.ReadAllPresets(), 0);
    EXPECT_EQ(command.GetCount(), 0);
    EXPECT_EQ(g_bTransferBusy, 0);
    EXPECT_TRUE(view.progressShown.empty());
    EXPECT_EQ(TakeRecordedNotices().size(), 1u) << "the failure's notice only";

    const struct {
        const char* what;
        int nKind;
        std::function<void()> close;
    } rows[] = {
        {"usb", CONNECTION_USB, [&] { setup.CloseUsbLink(); }},
        {"tcp", CONNECTION_TCP, [&] { setup.DisconnectTcp(); }},
        {"serial", CONNECTION_SERIAL, [&] { setup.CloseSerialLink(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row sets the link up again before starting its read.
        worker.m_bConnected = 1;
        g_nConnectionKind = r.nKind;
        ASSERT_EQ(setup.ReadAllPresets(), 1);
        ASSERT_EQ(g_bTransferBusy, 1);
        const int nHidden = view.progressHidden;
        r.close();
        EXPECT_EQ(g_bTransferBusy, 0);
        EXPECT_EQ(view.progressHidden, nHidden + 1);
        // The queued reads are dropped so the next row starts from an empty queue.
        command.ClearQueue();
    }
}

// Reading a slot into the live state mutes, then reads preset 2's 14 blocks numbered 0 to 13. It
// then writes the live name with that same number 13 and unmutes. Progress goes to the window's
// own bar with range 13 instead of the main bar.
TEST_F(PresetTransfersTest, ReadASlotIntoTheLiveStateSendsTheLiveNameWithTheLastNumber)
{
    setup.ReadPreset(2);
    const std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 17u);
    EXPECT_TRUE(IsMute(f[0], 0));
    ExpectBlocks(f, 1, R, 2, 0, 0, 'R', 13);
    EXPECT_TRUE(f[15].Is(W, 0, 9, SYS_PRESET_NAME)) << f[15];
    EXPECT_EQ(f[15].nSeq, 13);
    EXPECT_TRUE(IsMute(f[16], 1));
    EXPECT_EQ(view.ranges, std::vector<int>{13}) << "the window's bar only";
    EXPECT_TRUE(view.barRanges.empty());
    EXPECT_EQ(view.progressShown, std::vector<int>{1});
    EXPECT_EQ(g_bDeviceConnected, 0) << "edits while the replies load are not marked";
}

// With the link down, every transfer returns before queuing. The two whole-state writes stay
// silent, while the slot write and both reads each show one notice.
TEST_F(PresetTransfersTest, WithoutALinkNothingIsQueuedAndOnlyTheReadsAndSlotWritesTellTheUser)
{
    worker.m_bConnected = 0;
    g_nConnectionKind = CONNECTION_USB;
    const struct {
        const char* what;
        std::function<void()> run;
        bool bNotice;
    } rows[] = {
        {"write all", [&] { setup.WriteAllPresets(); }, false},
        {"write live", [&] { setup.WritePreset(0, 0); }, false},
        {"write slot", [&] { setup.WritePreset(4, 1); }, true},
        {"read all", [&] { setup.ReadAllPresets(); }, true},
        {"read slot", [&] { setup.ReadPreset(5); }, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        r.run();
        EXPECT_EQ(command.GetCount(), 0);
        EXPECT_EQ(TakeRecordedNotices().size(), r.bNotice ? 1u : 0u);
    }
    EXPECT_EQ(view.filesAsked, 0);
    EXPECT_TRUE(view.progressShown.empty());
}

// Load-defaults is queued as a long-wait frame, sets the busy flag and shows its own progress
// once. The factory reset queued after it waits normally and shows nothing more.
TEST_F(PresetTransfersTest, LoadDefaultsWaitsLongAndShowsItsOwnProgress)
{
    setup.Commands().SendCommand(SYS_LOAD_DEFAULTS, 0);
    ASSERT_EQ(command.GetCount(), 1);
    EXPECT_EQ(command.GetHead()->IsLongWait(), 1);
    EXPECT_EQ(g_bTransferBusy, 1);
    EXPECT_EQ(view.defaultsShown, 1);

    // Draining empties the queue so the next count sees only the reset frame; the drained frames
    // are not checked.
    const std::vector<QueuedFrame> f = Drain();
    setup.Commands().SendCommand(SYS_FACTORY_RESET, 0);
    ASSERT_EQ(command.GetCount(), 1);
    EXPECT_EQ(command.GetHead()->IsLongWait(), 0);
    EXPECT_EQ(view.defaultsShown, 1);
}

// Pushing an input that is on brackets its block. The frames are mute, the level group with the on
// byte cleared, the whole input block, the level group with the byte set back, and unmute. The
// input ends on, with its level no longer dirty.
TEST_F(PresetTransfersTest, InputBlockPushSwitchesTheLevelOffAroundTheBlock)
{
    CMusic_InData* pInput = data.GetMusic(2);
    pInput->m_bOn = 1;
    setup.Commands().SendInputBlock(2);
    const std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 5u);
    EXPECT_TRUE(IsMute(f[0], 0));
    EXPECT_TRUE(f[1].Is(W, 0, 3, 2) && f[1].nGroup == pInput->GetLevelGroup()) << f[1];
    // The on flag is byte 251 and the level group starts at byte 248, so the flag is byte 3 of
    // that group's payload.
    constexpr int ON_BYTE = 251 - 248;  // in the level group
    EXPECT_EQ(f[1].payload[ON_BYTE], 0) << "switched off";
    EXPECT_TRUE(f[2].Is(W, 0, 3, 2) && f[2].payload.size() == sizeof(InputBlock)) << f[2];
    EXPECT_EQ(f[3].payload[ON_BYTE], 1) << "restored";
    EXPECT_TRUE(IsMute(f[4], 1));
    EXPECT_EQ(pInput->GetOn(), 1);
    EXPECT_EQ(pInput->GetLevelDirty(), 0);

    worker.m_bConnected = 0;
    pInput->m_bOn = 1;
    pInput->SetLevelDirty(1);
    setup.Commands().SendInputBlock(2);
    EXPECT_EQ(command.GetCount(), 0);
    EXPECT_EQ(pInput->GetLevelDirty(), 1) << "without a link nothing at all changes";
}

// Selected output 1 shares key 2 with output 3, while output 5 has key 4. The reset queues blocks
// for outputs 1 and 3 only, muted once around both. It puts output 3's first band back to
// g_outputBandFreqs[0], while output 5 keeps 5000.
TEST_F(PresetTransfersTest, ResetOfALinkedOutputResetsItsGroupMutedOnce)
{
    g_nSelectedOutput = 1;
    g_outputLinkKey[1] = 2;
    g_outputLinkKey[3] = 2;
    g_outputLinkKey[5] = 4;
    for (int o : {1, 3, 5})
        data.GetOutput(o)->GetBand(0)->SetFrequency(5000, FALSE);
    setup.Commands().ResetOutputEq();
    const std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 4u);
    EXPECT_TRUE(IsMute(f[0], 0));
    EXPECT_TRUE(f[1].Is(W, 0, 4, 1) && f[1].payload.size() == sizeof(OutputBlock)) << f[1];
    EXPECT_TRUE(f[2].Is(W, 0, 4, 3)) << f[2];
    EXPECT_TRUE(IsMute(f[3], 1));
    EXPECT_EQ(data.GetOutput(3)->GetBand(0)->GetFrequency(), g_outputBandFreqs[0]);
    EXPECT_EQ(data.GetOutput(5)->GetBand(0)->GetFrequency(), 5000) << "another group";
}

// Outputs 2/3 and 4/5 paired, 2, 4, 5 and 6 in one group: the partners are
// reset too, every block queued once in the linked order, whichever side of
// its pair the selected output is (an odd one comes back as its partner's).
TEST_F(PresetTransfersTest, ResetReachesThePairPartnersEachOnce)
{
    const struct {
        int nSelected;
        std::vector<int> order;
    } cases[] = {
        {2, {2, 4, 5, 6, 3}},
        {3, {3, 2, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nSelected);
        // Keys are cleared for each case; the pair flags are set to the same values every time.
        std::fill(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), 0);
        g_nSelectedOutput = c.nSelected;
        for (int o : {2, 4, 6})
            g_outputLinkKey[o] = 3;
        g_outputLinkKey[5] = 3;  // a partner that is also a member
        // Makes the selected output a member too; selecting 3 picks the odd side of pair 2/3.
        g_outputLinkKey[c.nSelected] = 3;
        for (int o : {2, 3, 4, 5})
            g_linkGroups.m_bPairLinked[o] = 1;
        for (int o = 0; o < NUM_OUTPUTS; ++o)
            data.GetOutput(o)->GetBand(4)->SetGainCode(260);
        setup.Commands().ResetOutputEq();
        const std::vector<QueuedFrame> f = Drain();
        ASSERT_EQ(f.size(), c.order.size() + 2);
        EXPECT_TRUE(IsMute(f.front(), 0));
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_TRUE(f[1 + i].Is(W, 0, 4, c.order[i]) && f[1 + i].payload.size() == sizeof(OutputBlock))
                << f[1 + i];
        EXPECT_TRUE(IsMute(f.back(), 1));
        for (int o = 0; o < NUM_OUTPUTS; ++o)
            EXPECT_EQ(data.GetOutput(o)->GetBand(4)->GetGainCode(), o >= 2 && o <= 6 ? 200 : 260) << o;
    }
}

// Output 0 is copied to output 6 under the type the table gives output 6. Type 1 turns a 10 Hz
// high-pass, a 10 Hz low-pass and slope 7 into 20 Hz, 20000 Hz and slope 6. Type 7 only lifts the
// high-pass to 20 Hz, keeping slope 2 and the 5000 Hz low-pass. Type 2 copies everything
// unchanged, and each copy sends one muted block.
TEST_F(PresetTransfersTest, CopyForATweeterGivesItAUsableHighPass)
{
    const struct {
        int nType;
        SHORT nHpf, nLpf;
        BYTE byHpfSlope;
        SHORT nHpfAfter, nLpfAfter;
        BYTE bySlopeAfter;
    } rows[] = {
        {1, 10, 10, 7, 20, 20000, 6},     // tweeter: everything mended
        {7, 10, 5000, 2, 20, 5000, 2},    // tweeter: only the high-pass
        {2, 10, 10, 7, 10, 10, 7},        // midrange: copied as it is
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nType);
        g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 6] = static_cast<BYTE>(r.nType);
        // The source's filters as a user may leave them (a load keeps
        // 20..20000 Hz, so they are set on the filters).
        CKTV_OutData* pFrom = data.GetOutput(0);
        for (auto [pFilter, nFreq] : {std::pair{pFrom->GetHpf(), r.nHpf}, std::pair{pFrom->GetLpf(), r.nLpf}}) {
            pFilter->SetFrequency(nFreq, FALSE);
            pFilter->SetSentFrequency(nFreq);
        }
        pFrom->GetHpf()->SetSlope(r.byHpfSlope, FALSE);
        setup.Commands().CopyOutputSettingsForType(0, 6);
        CKTV_OutData* pTo = data.GetOutput(6);
        CrossoverRecord after{};
        pTo->GetCrossover(&after);
        EXPECT_EQ(after.nHpfFreq, r.nHpfAfter);
        EXPECT_EQ(after.nLpfFreq, r.nLpfAfter);
        EXPECT_EQ(after.byHpfSlope, r.bySlopeAfter);
        const std::vector<QueuedFrame> f = Drain();
        ASSERT_EQ(f.size(), 3u);
        EXPECT_TRUE(IsMute(f[0], 0) && f[1].Is(W, 0, 4, 6) && IsMute(f[2], 1));
    }
}

// With source 0 and the mixer mode on, switching to source 3 first sends the master setup with
// mixer mode 0, then the input setup with source 3. It also sets m_bSkipStatusSwitch. The second
// switch finds the mixer already off and sends the input setup alone.
TEST_F(PresetTransfersTest, SourceSwitchSendsTheMasterSetupFirstWhenTheMixerWasOn)
{
    g_inputSetup[INPUT_SETUP_SOURCE] = 0;
    g_masterSetup[MASTER_SETUP_MIXER_MODE] = 1;
    setup.SendInputSource(3);
    std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(f[0].Is(W, 0, 9, SYS_MASTER_SETUP));
    EXPECT_EQ(f[0].payload[MASTER_SETUP_MIXER_MODE], 0);
    EXPECT_TRUE(f[1].Is(W, 0, 9, SYS_INPUT_SETUP));
    EXPECT_EQ(f[1].payload[INPUT_SETUP_SOURCE], 3);
    EXPECT_EQ(setup.m_bSkipStatusSwitch, 1);

    setup.SendInputSource(1);
    f = Drain();
    ASSERT_EQ(f.size(), 1u) << "the mixer is off now";
    EXPECT_TRUE(f[0].Is(W, 0, 9, SYS_INPUT_SETUP));
}

// Deleting the current slot sends that slot's name and a current preset of 0, and clears
// g_nCurrentPreset to match.
TEST_F(PresetTransfersTest, DeletedCurrentSlotSendsItsNameAndNoCurrentPreset)
{
    g_nCurrentPreset = 4;
    setup.Commands().SendPresetNameClearCurrent(4);
    const std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(f[0].Is(W, 4, 9, SYS_PRESET_NAME));
    EXPECT_TRUE(f[1].Is(W, 0, 9, SYS_CURRENT_PRESET));
    EXPECT_EQ(f[1].payload, std::vector<BYTE>{0});
    EXPECT_EQ(g_nCurrentPreset, 0);
}

// Type 13 is stored on output 2 and sent, muted, as the output map plus output 2's block in group
// 32. The call with 1 as its second argument queues all eight output blocks between the map and
// the unmute: 1 + 1 + 8 + 1 = 11 frames.
TEST_F(PresetTransfersTest, SpeakerTypePushSendsTheMapAndCrossovers)
{
    g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 2] = 13;
    setup.Commands().SendOutputType(2, 0);
    std::vector<QueuedFrame> f = Drain();
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(data.GetOutput(2)->GetSpeakerType(), 13);
    EXPECT_TRUE(IsMute(f[0], 0) && f[1].Is(W, 0, 9, SYS_OUTPUT_MAP) && IsMute(f[3], 1));
    EXPECT_TRUE(f[2].Is(W, 0, 4, 2) && f[2].nGroup == 32) << f[2];

    setup.Commands().SendOutputType(0, 1);
    f = Drain();
    ASSERT_EQ(f.size(), 11u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(f[2 + static_cast<size_t>(i)].Is(W, 0, 4, i) && f[2 + static_cast<size_t>(i)].nGroup == 32);
}

// With the TCP unit open and the I/O thread running, OnFirmwareRequired closes the link and clears
// the connection kind. It shows one notice in language 1 with caption code 2001.
TEST_F(PresetTransfersTest, EmptyDataReplyClosesTheLinkWithItsNotice)
{
    OpenTcpUnit();
    worker.StartIoThread(1);
    g_nLanguage = 1;
    setup.OnFirmwareRequired();
    EXPECT_EQ(setup.IsConnected(), 0);
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_STREQ(notices[0].text.GetString(), "设备异常 请更新固件!");
    EXPECT_EQ(notices[0].captionCode, 2001);
}

} // namespace
