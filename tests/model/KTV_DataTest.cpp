// The parameter set: defaults, the order of the pending-change scan, the
// "Custom" renaming, the link table, loading, packing and the archive.

#include "InputsFixture.h"

#include "model/AppMessages.h"
#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/PostedMessages.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// What identifies a frame of the scan: command, type, channel or item, group.
struct FrameId
{
    int nCommand;
    int nType;
    int nChannel;
    int nGroup;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of frames in one check.
    bool operator==(const FrameId&) const = default;
};

// Command and type print in hex, channel and group in decimal, so a failing comparison shows
// frames in a readable form.
std::ostream& operator<<(std::ostream& os, const FrameId& f)
{
    return os << std::hex << "{" << f.nCommand << ", " << f.nType << ", " << std::dec << f.nChannel << ", "
              << f.nGroup << "}";
}

// The frame SendNextChange gives when nothing is pending; each scan case ends with it to prove
// every mark was used up.
const FrameId kPoll = {0xA2, 9, 3, 0};
// Sent first while g_bPendingSystem5 is set, and also first after ResetAll(1).
const FrameId kMasterSetup = {0xA1, 9, 5, 0};
// Sent while g_bPendingSystem2 is set, after the master setup and before any channel change.
const FrameId kInputSetup = {0xA1, 9, 2, 0};
// Carries the live preset name; the frame is 32 bytes with the name at bytes 14 to 29.
const FrameId kLiveName = {0xA1, 9, 0, 0};

// For an input, the group is the band index for bands 0 to 30; 31 is the level group and 33 the
// noise gate, as the scan cases show.
FrameId Input(int nChannel, int nGroup)
{
    return {0xA1, 3, nChannel, nGroup};
}

// For an output, 31 is level, 32 crossover, 33 mix, 34 the extended mix, 35 limiter and 36 name;
// bands use their index.
FrameId Output(int nChannel, int nGroup)
{
    return {0xA1, 4, nChannel, nGroup};
}

class ParameterSet : public InputsFixture
{
protected:
    // Clears every global the scan reads before the data set is built, so construction and the
    // first scan see no pending frames, no current preset and no link keys.
    void SetUp() override
    {
        InputsFixture::SetUp();
        g_bPendingSystem5 = 0;
        g_bPendingSystem2 = 0;
        g_bSendLiveName = 0;
        g_bLiveChanged = 0;
        g_nCurrentPreset = 0;
        g_strLastPresetName = "";
        std::fill(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), 0);
        g_linkGroups = CLinkGroupBlock{};
        // Stands in for the main view: it counts UM_PRESET_MODIFIED and sets g_bSendLiveName,
        // which drives the extra live-name frames in the rename test.
        m_hView = RegisterMessageTarget([this](UINT msg, WPARAM, LPARAM) {
            if (msg == UM_PRESET_MODIFIED) {
                ++m_nModified;
                g_bSendLiveName = 1;  // what the view does when it shows "Custom"
            }
            return LRESULT(0);
        });
        // Set before the data set is built so that anything posted from construction on reaches
        // the counting target.
        g_hMainViewWnd = m_hView;
        m_data = std::make_unique<CKTV_Data>();
    }

    void TearDown() override
    {
        // Dispatched before the target is unregistered, so no posted message is left aimed at a
        // handle that no longer exists.
        DispatchPostedMessages();
        g_hMainViewWnd = nullptr;
        UnregisterMessageTarget(m_hView);
        m_data.reset();
        g_bPendingSystem5 = 0;
        g_bPendingSystem2 = 0;
        g_bSendLiveName = 0;
        g_bLiveChanged = 0;
        g_nCurrentPreset = 0;
        g_strLastPresetName = "";
        InputsFixture::TearDown();
    }

    // The live preset already renamed: the scan goes straight to the changes.
    static void SettleCustomState()
    {
        // The whole field is cleared first so no bytes of an earlier, longer name are left after
        // the six copied characters.
        std::memset(g_liveRecord.szName, 0, sizeof(g_liveRecord.szName));
        std::memcpy(g_liveRecord.szName, "Custom", 6);
        g_nCurrentPreset = 0;
        g_strLastPresetName = "Custom";
    }

    // Frames shorter than the 16-byte header give {-1, -1, -1, -1}, so the comparison fails
    // visibly instead of reading past the end; bytes 4, 7, 8 and 9 hold command, type, channel and
    // group.
    FrameId Next(std::vector<BYTE>* pBytes = nullptr)
    {
        const std::vector<BYTE> bytes = FrameBytes(m_data->SendNextChange());
        if (pBytes)
            *pBytes = bytes;
        if (bytes.size() < 16)
            return {-1, -1, -1, -1};
        return {bytes[4], bytes[7], bytes[8], bytes[9]};
    }

    // Band frequency carried by a band frame.
    static int SentBandFrequency(const std::vector<BYTE>& bytes) { return bytes[14] | (bytes[15] << 8); }

    HWND m_hView = nullptr;
    // Counts UM_PRESET_MODIFIED messages only once they are dispatched, not when they are posted.
    int m_nModified = 0;
    std::unique_ptr<CKTV_Data> m_data;
};

TEST_F(ParameterSet, FreshInputsAndOutputs)
{
    const COLORREF colours[NUM_INPUTS] = {RGB(0, 255, 255),  RGB(223, 18, 123),  RGB(2, 123, 192),
                                          RGB(255, 255, 0), RGB(255, 102, 102), RGB(153, 0, 153)};
    for (int k = 0; k < NUM_INPUTS; ++k) {
        SCOPED_TRACE(k);
        const CMusic_InData* p = m_data->GetMusic(k);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetName(), CString("Music ") + CString(std::to_string(k + 1)));
        // The first input starts at 450 and every other input at 600.
        EXPECT_EQ(p->GetGain(), k == 0 ? 450 : 600);
        EXPECT_EQ(p->GetChannel(), k);
        EXPECT_EQ(p->GetCurveColor(), colours[k]);
        EXPECT_EQ(p->GetOn(), 1);
        EXPECT_EQ(p->GetPolarity(), 0);
        EXPECT_EQ(p->GetDelay(), 0);
        EXPECT_EQ(p->GetNoiseGateText(), "-80.0dBu");
        EXPECT_EQ(p->GetExtraWord(), 500);
        EXPECT_EQ(p->GetGraphicEq(), 0);
        EXPECT_EQ(p->GetBandCount(), 31);
        // Band frequencies do not rise with the index: band 14 starts at 20000 Hz, band 15 at 630
        // Hz.
        EXPECT_EQ(p->GetBand(14)->GetFrequency(), 20000);
        EXPECT_EQ(p->GetBand(15)->GetFrequency(), 630);
        // The sum is zero only if neither mark is set, so construction marks no input.
        EXPECT_EQ(p->GetLevelDirty() + p->GetNameDirty(), 0);
    }
    // Outputs 6 and 7 start with empty names.
    const char* names[NUM_OUTPUTS] = {"FL", "FR", "SL", "SR", "Center", "ULF", "", ""};
    const int hpf[NUM_OUTPUTS] = {100, 100, 100, 100, 20, 20, 20, 20};
    for (int k = 0; k < NUM_OUTPUTS; ++k) {
        ASSERT_NE(m_data->GetOutput(k), nullptr);
        EXPECT_EQ(m_data->GetOutput(k)->GetName(), names[k]);
        EXPECT_EQ(m_data->GetOutput(k)->GetHpf()->GetFrequency(), hpf[k]);
        EXPECT_EQ(m_data->GetOutput(k)->GetChannel(), k);
        // Construction points each global linked-output slot at this set's own output.
        EXPECT_EQ(g_pLinkedOutput[k], m_data->GetOutput(k));
    }
    EXPECT_EQ(m_data->GetEffect()->GetName(), "Effect");
    EXPECT_EQ(m_data->GetMic(0)->GetName(), "Mic 1");
}

TEST_F(ParameterSet, IndexesOutsideTheArraysGiveNoChannel)
{
    // Valid indexes are 0 to 7 for outputs, 0 to 5 for music inputs and only 0 for the mic.
    EXPECT_EQ(m_data->GetOutput(8), nullptr);
    EXPECT_EQ(m_data->GetOutput(-1), nullptr);
    EXPECT_EQ(m_data->GetMusic(6), nullptr);
    EXPECT_EQ(m_data->GetMusic(-1), nullptr);
    EXPECT_EQ(m_data->GetMic(1), nullptr);
    EXPECT_NE(m_data->GetOutput(7), nullptr);
    EXPECT_NE(m_data->GetMusic(5), nullptr);
}

TEST_F(ParameterSet, ScanOrder)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CKTV_Data&)> setUp;
        std::vector<FrameId> expected;
    };
    const Case cases[] = {
        {"nothing pending gives the poll", [](CKTV_Data&) {}, {kPoll, kPoll}},
        {"system 5, then 2, then the change",
         [](CKTV_Data& d) {
             // Setting system 2 before system 5 shows that the order comes from a fixed priority,
             // not from the order the flags were set.
             g_bPendingSystem2 = 1;
             g_bPendingSystem5 = 1;
             d.GetMusic(0)->SetLevelDirty(1);
         },
         {kMasterSetup, kInputSetup, Input(0, 31), kPoll}},
        {"inputs before outputs",
         [](CKTV_Data& d) {
             d.GetOutput(0)->SetNameDirty(1);
             // The band's mark is set directly, without a frequency change, so only this one band
             // frame follows.
             d.GetMusic(1)->GetBand(3)->m_bDirty = 1;
         },
         {Input(1, 3), Output(0, 36), kPoll}},
        {"limiter before mix",
         [](CKTV_Data& d) {
             d.GetOutput(3)->SetMixDirty(1);
             d.GetOutput(3)->SetLimiterDirty(1);
         },
         {Output(3, 35), Output(3, 33), kPoll}},
        {"an input: level, noise gate, then bands in order",
         [](CKTV_Data& d) {
             CMusic_InData* p = d.GetMusic(4);
             p->GetBand(20)->m_bDirty = 1;
             p->GetBand(2)->m_bDirty = 1;
             p->SetNoiseGateDirty(1);
             // The marks are set in reverse of the expected order, so the result shows the scan's
             // own order.
             p->SetLevelDirty(1);
         },
         {Input(4, 31), Input(4, 33), Input(4, 2), Input(4, 20), kPoll}},
        {"an output: name, level, crossover, group 34, limiter, mix, bands",
         [](CKTV_Data& d) {
             CKTV_OutData* p = d.GetOutput(5);
             p->GetBand(9)->m_bDirty = 1;
             p->SetMixDirty(1);
             p->SetLimiterDirty(1);
             p->SetMixExtDirty(1);
             p->GetLpf()->m_bDirty = 1;
             p->SetLevelDirty(1);
             p->SetNameDirty(1);
         },
         {Output(5, 36), Output(5, 31), Output(5, 32), Output(5, 34), Output(5, 35), Output(5, 33), Output(5, 9),
          kPoll}},
        {"channels in index order",
         [](CKTV_Data& d) {
             d.GetOutput(6)->SetLevelDirty(1);
             d.GetOutput(1)->SetLevelDirty(1);
             d.GetMusic(5)->SetNoiseGateDirty(1);
             d.GetMusic(3)->SetNoiseGateDirty(1);
         },
         {Input(3, 33), Input(5, 33), Output(1, 31), Output(6, 31), kPoll}},
        {"crossover, group 34 and name of an input are never scanned",
         [](CKTV_Data& d) {
             d.GetMusic(0)->GetHpf()->m_bDirty = 1;
             d.GetMusic(0)->SetExtraDirty(1);
             d.GetMusic(0)->SetNameDirty(1);
             d.GetMic(0)->SetLevelDirty(1);
             d.GetEffect()->SetParam1Dirty(1);
         },
         {kPoll}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // ResetAll(0) drops any mark left by the previous case, and SettleCustomState keeps
        // live-name frames out of the sequence; m_nModified staying 0 confirms that no rename took
        // place.
        m_data->ResetAll(0);
        SettleCustomState();
        c.setUp(*m_data);
        std::vector<FrameId> got;
        // Exactly as many frames are read as are expected; the trailing kPoll in each list proves
        // nothing else was pending.
        for (size_t i = 0; i < c.expected.size(); ++i)
            got.push_back(Next());
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(m_nModified, 0);
    }
}

TEST_F(ParameterSet, BandMovedThreeOctavesReachesTheUnitOneOctavePerSend)
{
    SettleCustomState();
    // Connected only while the frequency is set, because only edits made while connected are
    // marked.
    g_bDeviceConnected = 1;
    CFilter* pBand = m_data->GetMusic(2)->GetBand(17);
    ASSERT_EQ(pBand->GetFrequency(), 1000);
    pBand->SetFrequency(8000, TRUE);
    g_bDeviceConnected = 0;

    std::vector<int> sent;
    for (int i = 0; i < 4; ++i) {
        std::vector<BYTE> bytes;
        EXPECT_EQ(Next(&bytes), Input(2, 17));
        sent.push_back(SentBandFrequency(bytes));
    }
    // Each send moves one octave toward the target: 1000 doubles to 2000, 4000, then 8000, which
    // goes once more before the mark clears.
    EXPECT_EQ(sent, (std::vector<int>{2000, 4000, 8000, 8000}));
    EXPECT_EQ(Next(), kPoll);
    // The live image holds the target at once: input 2, band 17 sits at byte 8*17 = 136, and
    // 0x1F40 is 8000 little-endian.
    EXPECT_EQ(BytesAt(&g_liveRecord.inputs[2], 8 * 17, 2), (std::vector<BYTE>{0x40, 0x1F}));
}

TEST_F(ParameterSet, EditsWhileDisconnectedAreNeverSent)
{
    SettleCustomState();
    m_data->GetMusic(1)->SetGain(100);
    m_data->GetMusic(1)->SetNoiseGate(10);
    m_data->GetMusic(1)->GetBand(3)->SetGainCode(260);
    m_data->GetOutput(2)->SetGain(100);
    m_data->GetOutput(2)->SetLimitAttack(30);
    m_data->GetEffect()->SetGroup1Pan(5);
    m_data->GetMic(0)->SetGain(10);
    // The fixture leaves the device disconnected, so none of these setters marks anything and the
    // scan gives only the poll.
    EXPECT_EQ(Next(), kPoll);
    EXPECT_EQ(Next(), kPoll);
}

TEST_F(ParameterSet, LivePresetIsRenamedCustomAfterTheFirstSentChange)
{
    std::memcpy(g_liveRecord.szName, "Preset A", 8);
    g_nCurrentPreset = 3;
    g_strLastPresetName = "Preset A";
    g_bDeviceConnected = 1;
    // Both delays are set while connected and mark the level group of inputs 0 and 1; only the
    // first goes before the rename starts.
    m_data->GetMusic(0)->SetDelay(5);
    m_data->GetMusic(1)->SetDelay(6);
    g_bDeviceConnected = 0;

    EXPECT_EQ(Next(), Input(0, 31));
    // The first change sent while a named preset is live sets g_bLiveChanged.
    EXPECT_EQ(g_bLiveChanged, 1);

    // Renamed and the view told.
    std::vector<BYTE> bytes;
    EXPECT_EQ(Next(&bytes), kLiveName);
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(BytesAt(bytes.data(), 14, 16),
              (std::vector<BYTE>{'C', 'u', 's', 't', 'o', 'm', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The frame already carries "Custom" while GetLiveName still gives the preset's old name.
    EXPECT_EQ(m_data->GetLiveName(), "Preset A");
    // Until the view has handled it, the name goes again while a preset is current.
    EXPECT_EQ(Next(), kLiveName);
    // One message is posted for each of the two name frames; the handler sets g_bSendLiveName each
    // time.
    EXPECT_EQ(DispatchPostedMessages(), 2);
    EXPECT_EQ(m_nModified, 2);

    // The view's answer: the name once more, the current preset forgotten.
    EXPECT_EQ(Next(), kLiveName);
    EXPECT_EQ(g_nCurrentPreset, 0);
    EXPECT_EQ(g_bSendLiveName.load(), 0);

    // The remembered name was a file's: renamed once more.
    EXPECT_EQ(Next(), kLiveName);
    EXPECT_EQ(g_strLastPresetName, "Custom");
    EXPECT_EQ(DispatchPostedMessages(), 1);
    // This frame answers the g_bSendLiveName set by the message just dispatched.
    EXPECT_EQ(Next(), kLiveName);

    // Settled: the changes flow again.
    EXPECT_EQ(Next(), Input(1, 31));
    EXPECT_EQ(Next(), kPoll);
    EXPECT_EQ(DispatchPostedMessages(), 0);
    EXPECT_EQ(m_nModified, 3);

    // A file load ends the state; the next sent change starts it again.
    g_bLiveChanged = 0;
    std::memset(g_liveRecord.szName, 0, 16);
    std::memcpy(g_liveRecord.szName, "Loaded", 6);
    g_bDeviceConnected = 1;
    m_data->GetOutput(4)->SetLimiterDirty(1);
    EXPECT_EQ(Next(), Output(4, 35));
    EXPECT_EQ(Next(), kLiveName);
    EXPECT_EQ(DispatchPostedMessages(), 1);
}

TEST_F(ParameterSet, CustomWithBlanksAroundCountsAsCustom)
{
    // Blanks around the name are trimmed before it is compared, so no name frame goes and nothing
    // is posted.
    std::memcpy(g_liveRecord.szName, "  Custom     ", 13);
    g_strLastPresetName = "Custom";
    g_bLiveChanged = 1;
    EXPECT_EQ(Next(), kPoll);
    EXPECT_EQ(m_data->GetLiveName(), "Custom");
    EXPECT_EQ(DispatchPostedMessages(), 0);
}

TEST_F(ParameterSet, ResetAllClearsEveryMark)
{
    g_bDeviceConnected = 1;
    m_data->GetMusic(0)->SetGain(1);
    m_data->GetMusic(5)->SetNoiseGate(1);
    m_data->GetMusic(3)->GetBand(4)->SetGainCode(230);
    m_data->GetOutput(7)->SetLevelDirty(1);
    m_data->GetOutput(2)->SetMixDirty(1);
    m_data->GetMic(0)->SetGain(5);
    m_data->GetEffect()->SetGroup2Time(5);
    // More than an octave away: still pending after the reset.
    m_data->GetMusic(1)->GetBand(10)->SetFrequency(200, TRUE);
    g_bPendingSystem2 = 1;

    // After ResetAll(1) the first frame is the master setup, although g_bPendingSystem5 was never
    // set in this test.
    m_data->ResetAll(1);
    EXPECT_EQ(m_data->GetMic(0)->GetLevelDirty(), 0);
    EXPECT_EQ(m_data->GetEffect()->GetParam2Dirty(), 0);
    EXPECT_EQ(g_bPendingSystem2.load(), 0);
    SettleCustomState();
    EXPECT_EQ(Next(), kMasterSetup);
    EXPECT_EQ(Next(), Input(1, 10));
    EXPECT_EQ(Next(), Input(1, 10));
}

TEST_F(ParameterSet, SetBuiltWhileConnectedSendsNothingAfterTheLinkReset)
{
    // The view resets the marks whenever a link opens or closes; the output
    // names the array gives at construction must not go out after that.
    g_bDeviceConnected = 1;
    // Construction while connected would mark the output names that it sets.
    CKTV_Data built;
    g_bDeviceConnected = 0;
    built.ResetAll(0);
    SettleCustomState();
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        EXPECT_EQ(built.GetOutput(k)->GetNameDirty(), 0) << k;
    const std::vector<BYTE> bytes = FrameBytes(built.SendNextChange());
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ((FrameId{bytes[4], bytes[7], bytes[8], bytes[9]}), kPoll);
    // Points the global linked-output slots back at m_data's outputs, so they do not refer to
    // `built` once it goes out of scope.
    m_data->BuildLinkTable();
}

TEST_F(ParameterSet, LinkTable)
{
    struct Case
    {
        std::vector<int> keys;
        int bAnyLinked;
        std::vector<int> keysAfter;
    };
    // Keys 11, -1 and 200 are cleared to 0, while keys up to 10 stay. In these cases a kept key
    // counts as linked only when two neighbouring outputs hold it: outputs 0 and 2 sharing key 3
    // do not.
    const Case cases[] = {
        {{3, 0, 3, 0, 0, 0, 0, 0}, 0, {3, 0, 3, 0, 0, 0, 0, 0}},
        {{0, 5, 5, 0, 0, 0, 0, 0}, 1, {0, 5, 5, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0, 0, 10, 10}, 1, {0, 0, 0, 0, 0, 0, 10, 10}},
        {{11, 11, 0, 0, -1, -1, 0, 0}, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {{200, 200, 2, 2, 0, 0, 0, 0}, 1, {0, 0, 2, 2, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::copy(c.keys.begin(), c.keys.end(), g_outputLinkKey);
        // Group state and one slot are seeded each round to show that BuildLinkTable clears the
        // pair, count and edited fields and restores every slot.
        g_linkGroups.m_bPairLinked[2] = 1;
        g_linkGroups.m_nLinkGroupCount[0] = 3;
        g_linkGroups.m_bOutputEdited[7] = 1;
        g_pLinkedOutput[4] = nullptr;
        m_data->BuildLinkTable();
        EXPECT_EQ(g_bAnyOutputLinked, c.bAnyLinked);
        EXPECT_EQ(std::vector<int>(std::begin(g_outputLinkKey), std::end(g_outputLinkKey)), c.keysAfter);
        EXPECT_EQ(g_linkGroups.m_bPairLinked[2], 0);
        EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[0], 0);
        EXPECT_EQ(g_linkGroups.m_bOutputEdited[7], 0);
        EXPECT_EQ(g_pLinkedOutput[4], m_data->GetOutput(4));
    }
}

TEST_F(ParameterSet, LoadFromRecordTakesTheEffectOnlyFromTheUnitsLiveState)
{
    CKTV_Data source;
    source.GetEffect()->SetGroup1Pan(150);
    source.GetMusic(3)->SetGain(123);
    source.GetMic(0)->SetNoiseGate(66);
    // Packing writes the source into the global live image, which is then copied as the record to
    // load.
    source.PackToImage();
    PresetRecord record = g_liveRecord;
    // Link bytes of output 1 that no link group could have.
    record.outputs[1].limiter[6] = 5;
    record.outputs[1].limiter[7] = 200;

    const struct
    {
        int nMode;
        int nPan;
    } cases[] = {{-1, 20}, {3, 20}, {0, 150}, {6, 150}};
    for (const auto& c : cases) {
        CKTV_Data target;
        target.LoadFromRecord(&record, c.nMode);
        EXPECT_EQ(target.GetEffect()->GetGroup1Pan(), c.nPan) << c.nMode;
        EXPECT_EQ(target.GetMusic(3)->GetGain(), 123);
        EXPECT_EQ(target.GetMic(0)->GetNoiseGate(), 66);
        // Key 200 is out of range, so the loaded output gets key 0 and no pair flag.
        EXPECT_EQ(g_outputLinkKey[1], 0);
        EXPECT_EQ(g_linkGroups.m_bPairLinked[1], 0);
    }
    // The test passes only if loading from a null record returns normally.
    m_data->LoadFromRecord(nullptr, 0);
}

TEST_F(ParameterSet, WholeSetSurvivesImageAndArchive)
{
    g_bDeviceConnected = 1;
    m_data->GetMusic(2)->SetGain(321);
    m_data->GetMusic(2)->SetGraphicEq(1);
    m_data->GetMusic(4)->GetBand(6)->SetGainCode(150);
    m_data->GetMic(0)->SetLevelStep(4);
    m_data->GetEffect()->SetGroup2Delay(9);
    m_data->GetOutput(6)->SetLimitThreshold(222);
    m_data->GetOutput(0)->SetName("Door");
    g_bDeviceConnected = 0;

    m_data->PackToImage();
    const PresetRecord packed = g_liveRecord;
    CKTV_Data loaded;
    loaded.LoadFromRecord(&packed, 0);
    std::memset(&g_liveRecord, 0, sizeof(g_liveRecord));
    loaded.PackToImage();
    // After the image is cleared, repacking the loaded set must give the same sizeof(PresetRecord)
    // - 32 bytes, starting at the effect field, as the first pack.
    EXPECT_EQ(std::memcmp(&g_liveRecord.effect, &packed.effect, sizeof(PresetRecord) - 32), 0);
    // The graphic-EQ flag survives the image round trip.
    EXPECT_EQ(loaded.GetMusic(2)->GetGraphicEq(), 1);

    CMemFile first;
    {
        CArchive ar(&first, CArchive::store);
        m_data->Serialize(ar);
        // Closed before the file is rewound, so everything stored is in the memory file when it is
        // read.
        ar.Close();
    }
    CKTV_Data restored;
    first.Seek(0, CFile::begin);
    {
        CArchive ar(&first, CArchive::load);
        restored.Serialize(ar);
    }
    EXPECT_EQ(restored.GetMusic(2)->GetGain(), 321);
    EXPECT_EQ(restored.GetMic(0)->GetLevelStep(), 4);
    EXPECT_EQ(restored.GetEffect()->GetGroup2Delay(), 9);
    EXPECT_EQ(restored.GetOutput(0)->GetName(), "Door");
    CMemFile second;
    {
        CArchive ar(&second, CArchive::store);
        restored.Serialize(ar);
        ar.Close();
    }
    // Storing the restored set gives the same bytes as the first store, so Serialize reads exactly
    // what it writes.
    EXPECT_EQ(first.GetData(), second.GetData());
}

TEST_F(ParameterSet, CrossoverMapAndCurveLayout)
{
    // FALSE sets the frequency without marking a send.
    m_data->GetOutput(5)->GetHpf()->SetFrequency(80, FALSE);
    // Fills the global crossover map from each output's filters.
    m_data->GetCrossoverMap();
    EXPECT_EQ(g_crossoverMap[5].nHpfFreq, 80);
    EXPECT_EQ(g_crossoverMap[0].nHpfFreq, 100);
    EXPECT_EQ(g_crossoverMap[7].nLpfFreq, 20000);

    // Each channel's plot size is taken from the rectangle it is given.
    m_data->LayoutMusicCurves(CRect(0, 0, 600, 240));
    m_data->LayoutOutputCurves(CRect(0, 0, 600, 240));
    EXPECT_EQ(m_data->GetMusic(5)->m_nPlotWidth, 600);
    EXPECT_EQ(m_data->GetOutput(7)->m_nPlotHeight, 240);
}

}  // namespace
