// Output channel: setters and their pending marks, link copies, copies
// between outputs, the curve, texts and the archive.

#include "model/KTV_OutDataFixture.h"

#include "model/AppGlobals.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <functional>
#include <vector>

namespace {

using Action = std::function<void(CKTV_OutData&)>;

// One setter case; both marking tests apply it to output 2.
struct SetterCase
{
    const char* name;
    Action act;
    int nMarks;  // pending marks the setter sets on its own output while connected
};

// Every setter of the pages, with the marks it sets.
const std::vector<SetterCase>& SetterCases()
{
    // Built once on first use. The two "unchanged" cases pass the current default (limiter attack
    // 56, hi-level mix 1 at 100), so they expect no mark. The input-side cases are real changes on
    // output 2 (channel 2): its left side starts on and its right side off, so SetInputLeftOff(1)
    // and SetInputRightOff(0) both change a flag.
    static const std::vector<SetterCase> cases = {
        {"SetName", [](CKTV_OutData& o) { o.SetName("Door"); }, MARK_NAME},
        {"SetGain", [](CKTV_OutData& o) { o.SetGain(450); }, MARK_LEVEL},
        {"SetDelay", [](CKTV_OutData& o) { o.SetDelay(5); }, MARK_LEVEL},
        {"SetOn", [](CKTV_OutData& o) { o.SetOn(0); }, MARK_LEVEL},
        {"SetPolarity", [](CKTV_OutData& o) { o.SetPolarity(1); }, MARK_LEVEL},
        {"SetGraphicEq", [](CKTV_OutData& o) { o.SetGraphicEq(1); }, MARK_LEVEL},
        {"SetSpeakerType", [](CKTV_OutData& o) { o.SetSpeakerType(1); }, 0},
        {"SetSpeakerTypeOnly", [](CKTV_OutData& o) { o.SetSpeakerTypeOnly(3); }, 0},
        {"SetCompThreshold", [](CKTV_OutData& o) { o.SetCompThreshold(3); }, 0},
        {"SetCompAttack", [](CKTV_OutData& o) { o.SetCompAttack(77); }, MARK_MIX_EXT},
        {"SetCompRelease", [](CKTV_OutData& o) { o.SetCompRelease(9); }, MARK_MIX_EXT},
        {"SetMixOpticalL", [](CKTV_OutData& o) { o.SetMixOpticalL(37); }, MARK_MIX_EXT},
        {"SetMixOpticalR", [](CKTV_OutData& o) { o.SetMixOpticalR(38); }, MARK_MIX_EXT},
        {"SetMixBluetoothL", [](CKTV_OutData& o) { o.SetMixBluetoothL(39); }, MARK_MIX_EXT},
        {"SetMixBluetoothR", [](CKTV_OutData& o) { o.SetMixBluetoothR(40); }, MARK_MIX_EXT},
        {"SetLimitThreshold", [](CKTV_OutData& o) { o.SetLimitThreshold(300); }, MARK_LIMITER},
        {"SetLimitAttack", [](CKTV_OutData& o) { o.SetLimitAttack(80); }, MARK_LIMITER},
        {"SetLimitRelease", [](CKTV_OutData& o) { o.SetLimitRelease(4); }, MARK_LIMITER},
        {"SetLimitAttack unchanged", [](CKTV_OutData& o) { o.SetLimitAttack(56); }, 0},
        {"SetInputLeftOff", [](CKTV_OutData& o) { o.SetInputLeftOff(1); }, MARK_INPUT_SHARE},
        {"SetInputRightOff", [](CKTV_OutData& o) { o.SetInputRightOff(0); }, MARK_INPUT_SHARE},
        {"SetMixHiLevel1", [](CKTV_OutData& o) { o.SetMixHiLevel1(20); }, MARK_MIX},
        {"SetMixHiLevel2", [](CKTV_OutData& o) { o.SetMixHiLevel2(20); }, MARK_MIX},
        {"SetMixHiLevel3", [](CKTV_OutData& o) { o.SetMixHiLevel3(20); }, MARK_MIX},
        {"SetMixHiLevel4", [](CKTV_OutData& o) { o.SetMixHiLevel4(20); }, MARK_MIX},
        {"SetMixHiLevel5", [](CKTV_OutData& o) { o.SetMixHiLevel5(20); }, MARK_MIX},
        {"SetMixHiLevel6", [](CKTV_OutData& o) { o.SetMixHiLevel6(20); }, MARK_MIX},
        {"SetMixAuxL", [](CKTV_OutData& o) { o.SetMixAuxL(20); }, MARK_MIX},
        {"SetMixAuxR", [](CKTV_OutData& o) { o.SetMixAuxR(20); }, MARK_MIX},
        {"SetMixHiLevel1 unchanged", [](CKTV_OutData& o) { o.SetMixHiLevel1(100); }, 0},
        {"SetEqBypass", [](CKTV_OutData& o) { o.SetEqBypass(1); }, 0},
    };
    return cases;
}

// Counts the bands whose dirty flag is set, summed over GetBandCount bands.
int DirtyBands(const CKTV_OutData& o)
{
    int n = 0;
    for (int i = 0; i < o.GetBandCount(); ++i)
        n += o.GetBand(i)->GetDirty() ? 1 : 0;
    return n;
}

class Outputs : public OutputsFixture
{
protected:
    // Gives a table case fresh outputs, a zeroed live image and link table and a disconnected
    // device, since each case sets link keys or the connected flag.
    void Rebuild()
    {
        TearDown();
        SetUp();
    }
};

}  // namespace

TEST_F(Outputs, DefaultsOfANewOutput)
{
    // Built directly, not through the fixture, so SetChannel has not run and both input sides are
    // still off at 50.
    CKTV_OutData o;
    EXPECT_EQ(o.GetOn(), 1);
    EXPECT_EQ(o.GetPolarity(), 0);
    EXPECT_EQ(o.GetGain(), 600);
    EXPECT_EQ(o.IsMuted(), 0);
    EXPECT_EQ(o.GetLimitThreshold(), 420);
    EXPECT_EQ(o.GetLimitAttack(), 56);
    EXPECT_EQ(o.GetLimitRelease(), 100);
    EXPECT_EQ(o.GetCompAttack(), 56);
    EXPECT_EQ(o.GetCompRelease(), 100);
    EXPECT_EQ(o.GetCompRatio(), 0);
    for (int s = 0; s < OUTPUT_MIX_SOURCES; ++s)
        EXPECT_EQ(o.GetMix(s), 100);
    EXPECT_EQ(o.m_nInputLeft, 50);
    EXPECT_EQ(o.m_nInputRight, 50);
    EXPECT_EQ(o.m_nInputShare3, 80);
    EXPECT_EQ(o.m_bInputLeftOff, 1);
    EXPECT_EQ(o.m_bInputRightOff, 1);
    EXPECT_EQ(o.m_bInputShare3Off, 0);
    EXPECT_EQ(o.m_bEqFlat, 0);
    EXPECT_EQ(Marks(o), 0);
}

TEST_F(Outputs, SetChannelTurnsOnTheSideOfTheOutput)
{
    struct Case
    {
        BYTE n;
        int leftOff, left, rightOff, right;
    };
    // Channels 0, 2 and 4 turn the left side on at share 1, channels 1, 3 and 5 the right side,
    // and channels 6 and 7 leave both sides off at 50. For channel 3 that gives left off at 50 and
    // right on at 1.
    const Case cases[] = {
        {0, 0, 1, 1, 50}, {1, 1, 50, 0, 1}, {2, 0, 1, 1, 50}, {3, 1, 50, 0, 1},
        {4, 0, 1, 1, 50}, {5, 1, 50, 0, 1}, {6, 1, 50, 1, 50}, {7, 1, 50, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.n));
        CKTV_OutData o;
        o.SetChannel(c.n);
        EXPECT_EQ(o.GetChannel(), c.n);
        EXPECT_EQ(o.m_bInputLeftOff, c.leftOff);
        EXPECT_EQ(o.m_nInputLeft, c.left);
        EXPECT_EQ(o.m_bInputRightOff, c.rightOff);
        EXPECT_EQ(o.m_nInputRight, c.right);
    }
}

TEST_F(Outputs, LevelZeroMutes)
{
    // Gain 0 both stores 0 and mutes; a later non-zero gain stores its value and clears the mute.
    Out(0).SetGain(0);
    EXPECT_EQ(Out(0).GetGain(), 0);
    EXPECT_EQ(Out(0).IsMuted(), 1);
    Out(0).SetGain(300);
    EXPECT_EQ(Out(0).GetGain(), 300);
    EXPECT_EQ(Out(0).IsMuted(), 0);
}

TEST_F(Outputs, SettersNeverMarkWhileDisconnected)
{
    // Linked outputs too: the copies mark by the same rule.
    g_outputLinkKey[2] = 3;
    // Outputs 2 and 5 share key 3, so a setter on output 2 can copy to output 5; the checks cover
    // every output and every band.
    g_outputLinkKey[5] = 3;
    // The outputs are not rebuilt between cases, so each case runs on values the earlier ones
    // left; only the absence of any mark is checked, which holds either way.
    for (const SetterCase& c : SetterCases()) {
        SCOPED_TRACE(c.name);
        c.act(Out(2));
        EXPECT_EQ(AllMarks(), 0);
        for (int k = 0; k < NUM_OUTPUTS; ++k)
            EXPECT_EQ(DirtyBands(Out(k)), 0) << "output " << k;
    }
}

TEST_F(Outputs, SettersMarkTheirGroupWhileConnected)
{
    for (const SetterCase& c : SetterCases()) {
        SCOPED_TRACE(c.name);
        // Rebuilt first because the previous case left changed values and marks; without this the
        // unchanged cases would not be at their defaults and marks would pile up.
        Rebuild();
        g_bDeviceConnected = 1;
        c.act(Out(2));
        EXPECT_EQ(Marks(Out(2)), c.nMarks);
        // No setter in the table marks a band, so the count must stay 0 even when the group marks
        // are set.
        EXPECT_EQ(DirtyBands(Out(2)), 0);
    }
}

TEST_F(Outputs, LinkCopiesPerSetter)
{
    struct Case
    {
        const char* name;
        Action prepare5;  // makes the copy visible on output 5
        Action act2;
        std::function<void(const CKTV_OutData&)> check5;
        // Marks expected on output 5 only; the loop checks every other output except 2 has none.
        int nMarks5;
    };
    const auto none = [](CKTV_OutData&) {};
    const Case cases[] = {
        {"gain copies the level", none, [](CKTV_OutData& o) { o.SetGain(450); },
         [](const CKTV_OutData& o) {
             EXPECT_EQ(o.GetGain(), 450);
             EXPECT_EQ(o.IsMuted(), 0);
         },
         MARK_LEVEL},
        {"gain 0 mutes the linked output", none, [](CKTV_OutData& o) { o.SetGain(0); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.IsMuted(), 1); }, MARK_LEVEL},
        {"polarity copies level and graphic mode, not polarity",
         [](CKTV_OutData& o) { o.m_nGain = 300; },
         [](CKTV_OutData& o) {
             // Written directly so no setter runs and nothing is marked yet; SetPolarity then
             // carries the level and the graphic mode to output 5.
             o.m_bGraphicEq = 1;
             o.SetPolarity(1);
         },
         [](const CKTV_OutData& o) {
             EXPECT_EQ(o.GetPolarity(), 0);
             // 600 is output 2's default gain, so the 300 placed on output 5 beforehand is
             // overwritten by the level copy.
             EXPECT_EQ(o.GetGain(), 600);
             EXPECT_EQ(o.GetGraphicEq(), 1);
             EXPECT_EQ(o.GetBand(0)->GetGraphicMode(), 1);
             // Graphic mode reaches the bands of output 5, checked at the first band and at band
             // 30.
             EXPECT_EQ(o.GetBand(30)->GetGraphicMode(), 1);
         },
         MARK_LEVEL},
        {"graphic mode", none, [](CKTV_OutData& o) { o.SetGraphicEq(1); },
         [](const CKTV_OutData& o) {
             EXPECT_EQ(o.GetGraphicEq(), 1);
             EXPECT_EQ(o.GetBand(17)->GetGraphicMode(), 1);
             // The high-pass filter keeps graphic mode 0; only the EQ bands follow the graphic
             // setting.
             EXPECT_EQ(o.GetHpf()->GetGraphicMode(), 0);
         },
         MARK_LEVEL},
        {"delay is not copied", none, [](CKTV_OutData& o) { o.SetDelay(200); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.GetDelay(), 0); }, 0},
        {"on is not copied", none, [](CKTV_OutData& o) { o.SetOn(0); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.GetOn(), 1); }, 0},
        {"speaker type is not copied", none, [](CKTV_OutData& o) { o.SetSpeakerType(1); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.GetSpeakerType(), 0); }, 0},
        {"compressor attack copies the two words only",
         [](CKTV_OutData& o) {
             // Seeds output 5's mix-ext record so the check can show that the copy leaves its
             // first four bytes, the optical and bluetooth mixes, as seeded, although output 2
             // changed optical L first.
             const BYTE rec[8] = {1, 2, 3, 4, 0x10, 0, 0x20, 0};
             o.SetMixExtRecord(rec);
         },
         [](CKTV_OutData& o) {
             o.SetMixOpticalL(37);
             o.SetCompAttack(77);
         },
         [](const CKTV_OutData& o) {
             EXPECT_EQ(o.GetCompAttack(), 77);
             EXPECT_EQ(o.GetCompRelease(), 100);
             const BYTE expected[4] = {1, 2, 3, 4};
             for (int k = 0; k < 4; ++k) {
                 EXPECT_EQ(o.m_mixExt.byMix[k], expected[k]) << k;
                 // Each of the four mix-ext bytes is checked both in the raw record and through
                 // GetMix, from MIX_OPTICAL_L on.
                 EXPECT_EQ(o.GetMix(MIX_OPTICAL_L + k), expected[k]) << k;
             }
         },
         MARK_MIX_EXT},
        {"compressor release", none, [](CKTV_OutData& o) { o.SetCompRelease(9); },
         [](const CKTV_OutData& o) {
             EXPECT_EQ(o.GetCompRelease(), 9);
             EXPECT_EQ(o.GetCompAttack(), 56);
             EXPECT_EQ(o.GetCompRatio(), 0);
         },
         MARK_MIX_EXT},
        {"optical mix is not copied", none, [](CKTV_OutData& o) { o.SetMixOpticalL(37); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.GetMixOpticalL(), 100); }, 0},
        {"limiter threshold copies all three",
         [](CKTV_OutData& o) {
             // Output 5 gets attack 10 and release 20 beforehand; the check expects output 2's 56
             // and 100, so a threshold change also carries attack and release.
             o.m_nLimitAttack = 10;
             o.m_nLimitRelease = 20;
         },
         [](CKTV_OutData& o) { o.SetLimitThreshold(300); },
         [](const CKTV_OutData& o) {
             EXPECT_EQ(o.GetLimitThreshold(), 300);
             // 56 and 100 are output 2's defaults, showing output 5's own values were replaced.
             EXPECT_EQ(o.GetLimitAttack(), 56);
             EXPECT_EQ(o.GetLimitRelease(), 100);
         },
         MARK_LIMITER},
        {"limiter attack", none, [](CKTV_OutData& o) { o.SetLimitAttack(80); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.GetLimitAttack(), 80); }, MARK_LIMITER},
        {"limiter release", none, [](CKTV_OutData& o) { o.SetLimitRelease(4); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.GetLimitRelease(), 4); }, MARK_LIMITER},
        {"unchanged limiter value copies nothing", [](CKTV_OutData& o) { o.m_nLimitAttack = 10; },
         [](CKTV_OutData& o) { o.SetLimitAttack(56); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.GetLimitAttack(), 10); }, 0},
        {"input side copies nothing", none, [](CKTV_OutData& o) { o.SetInputRightOff(0); },
         [](const CKTV_OutData& o) {
             // Output 5 (channel 5) keeps its left side off at 50; the change on output 2's right
             // side does not reach it.
             EXPECT_EQ(o.m_bInputLeftOff, 1);
             EXPECT_EQ(o.m_nInputLeft, 50);
         },
         0},
        {"compressor threshold follows and marks nothing", none, [](CKTV_OutData& o) { o.SetCompThreshold(150); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.GetCompThreshold(), 150); }, 0},
        {"hi-level mix is not copied", none, [](CKTV_OutData& o) { o.SetMixHiLevel1(20); },
         [](const CKTV_OutData& o) { EXPECT_EQ(o.GetMixHiLevel1(), 100); }, 0},
    };
    // Each case rebuilds and sets keys before connecting, so prepare5 runs while disconnected and
    // leaves no marks of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // Outputs 2 and 5 share key 3; 4 and 6 share another key.
        g_outputLinkKey[2] = 3;
        g_outputLinkKey[5] = 3;
        // A second group under key 7 shows the copy stays within output 2's key.
        g_outputLinkKey[4] = 7;
        g_outputLinkKey[6] = 7;
        c.prepare5(Out(5));
        g_bDeviceConnected = 1;
        c.act2(Out(2));
        c.check5(Out(5));
        EXPECT_EQ(Marks(Out(5)), c.nMarks5);
        // Output 2 is left out here; its own marks are covered by
        // SettersMarkTheirGroupWhileConnected.
        for (int k : {0, 1, 3, 4, 6, 7})
            EXPECT_EQ(Marks(Out(k)), 0) << "output " << k;
    }
}

TEST_F(Outputs, InputShareCopyReachesLinkedOutputs)
{
    // Outputs 0 and 1 share key 2.
    g_outputLinkKey[0] = 2;
    g_outputLinkKey[1] = 2;
    g_bDeviceConnected = 1;
    const BYTE shares[4] = {0, 70, 30, 60};
    // Left share 0 turns output 0's left side off and right share 70 turns its right side on; the
    // fourth value, 60, is not checked.
    Out(0).SetInputShares(shares);
    EXPECT_EQ(Out(0).m_bInputLeftOff, 1);
    EXPECT_EQ(Out(0).m_bInputRightOff, 0);
    // The explicit copy writes all three shares into output 1 and marks its input-share group.
    Out(0).CopyInputSharesToLinked();
    EXPECT_EQ(Out(1).m_nInputLeft, 0);
    EXPECT_EQ(Out(1).m_nInputRight, 70);
    EXPECT_EQ(Out(1).m_nInputShare3, 30);
    EXPECT_EQ(Marks(Out(1)), MARK_INPUT_SHARE);
}

TEST_F(Outputs, OpticalAndBluetoothSettersWriteTheLiveImageAtOnce)
{
    struct Case
    {
        const char* name;
        void (CKTV_OutData::*set)(BYTE);
        int nSource;
        int nOffset;
    };
    // Each source writes its own byte in the output's live block, at the given offset; output 2's
    // block must stay zero at each of them.
    const Case cases[] = {
        {"optical L", &CKTV_OutData::SetMixOpticalL, MIX_OPTICAL_L, 272},
        {"optical R", &CKTV_OutData::SetMixOpticalR, MIX_OPTICAL_R, 273},
        {"bluetooth L", &CKTV_OutData::SetMixBluetoothL, MIX_BLUETOOTH_L, 274},
        {"bluetooth R", &CKTV_OutData::SetMixBluetoothR, MIX_BLUETOOTH_R, 275},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (Out(3).*c.set)(37);
        EXPECT_EQ(Out(3).GetMix(c.nSource), 37);
        EXPECT_EQ(Out(3).m_mixExt.byMix[c.nSource - MIX_OPTICAL_L], 37);
        EXPECT_EQ(LiveBlock(3)[c.nOffset], 37);
        EXPECT_EQ(LiveBlock(2)[c.nOffset], 0);
    }
    // The dynamics page shows the optical-L byte as the compressor ratio.
    EXPECT_EQ(Out(3).GetCompRatio(), 37);
    // None of the four setters marked anything while disconnected.
    EXPECT_EQ(Marks(Out(3)), 0);
}

TEST_F(Outputs, SpeakerTypeSetsTheHighPassRangeMode)
{
    // Types 19, 1, 7, 13 and 16 give high-pass range mode 11 and types 20, 0 and 24 give 12; the
    // low-pass range stays 12 for every type. The cases run in turn on one output, so each type
    // replaces the one before.
    const std::pair<int, int> cases[] = {{19, 11}, {20, 12}, {1, 11}, {7, 11}, {13, 11},
                                         {16, 11}, {0, 12}, {24, 12}};
    for (auto [type, mode] : cases) {
        SCOPED_TRACE(type);
        Out(0).SetSpeakerType(static_cast<BYTE>(type));
        EXPECT_EQ(Out(0).GetSpeakerType(), type);
        EXPECT_EQ(Out(0).GetHpf()->m_nRangeMode, mode);
        EXPECT_EQ(Out(0).GetLpf()->m_nRangeMode, 12);
    }
}

TEST_F(Outputs, CompressorThresholdIsKeptButNeverSent)
{
    EXPECT_EQ(Out(0).GetCompThreshold(), 0);
    g_bDeviceConnected = 1;
    // Connected, yet no mark is set and no byte of output 0's live block changes: the value lives
    // only in the object.
    Out(0).SetCompThreshold(123);
    EXPECT_EQ(Out(0).GetCompThreshold(), 123);
    EXPECT_EQ(AllMarks(), 0);
    // Counts the zero bytes over the whole block; a count equal to the block size means every byte
    // is still 0.
    EXPECT_EQ(std::count(LiveBlock(0), LiveBlock(0) + sizeof(OutputBlock), 0), static_cast<long>(sizeof(OutputBlock)));
}

TEST_F(Outputs, PendingMarksOfTheScan)
{
    CKTV_OutData& o = Out(1);
    // SetAllDirty sets every group mark except the name, and every band; the name has its own
    // SetNameDirty.
    o.SetAllDirty(1);
    EXPECT_EQ(Marks(o), MARK_LEVEL | MARK_LIMITER | MARK_MIX_EXT | MARK_MIX | MARK_INPUT_SHARE);
    EXPECT_EQ(DirtyBands(o), o.GetBandCount());
    o.SetAllDirty(0);
    EXPECT_EQ(Marks(o), 0);
    EXPECT_EQ(DirtyBands(o), 0);

    o.SetLimiterDirty(1);
    EXPECT_EQ(Marks(o), MARK_LIMITER);
    // Cleared first so the next check sees the name mark alone.
    o.SetLimiterDirty(0);
    o.SetNameDirty(1);
    EXPECT_EQ(Marks(o), MARK_NAME);
}

TEST_F(Outputs, CrossoverMarkStaysUntilTheSentFrequencyArrives)
{
    g_bDeviceConnected = 1;
    CFilter* pHpf = Out(0).GetHpf();
    pHpf->SetFrequency(1600, TRUE);  // from 100 Hz: more than an octave
    ASSERT_EQ(pHpf->GetDirty(), 1);

    std::vector<int> sent;
    // Each take moves the sent frequency one octave toward the target, doubling from 100 Hz to
    // 200, 400, 800 and then 1600; the mark stays for one more take at 1600 before it clears, so
    // five takes return non-zero.
    while (Out(0).TakeCrossoverDirty())
        sent.push_back(pHpf->GetSentFrequency());
    EXPECT_EQ(sent, (std::vector<int>{200, 400, 800, 1600, 1600}));
    EXPECT_EQ(pHpf->GetDirty(), 0);
    // Once the mark is cleared, further takes return 0.
    EXPECT_EQ(Out(0).TakeCrossoverDirty(), 0);
}

TEST_F(Outputs, CopiesBetweenOutputs)
{
    // The source is edited while disconnected, so its setters mark nothing and the final AllMarks
    // check covers the copies alone.
    CKTV_OutData& src = Out(0);
    src.SetName("Src");
    src.SetGain(0);
    src.SetPolarity(1);
    src.SetOn(0);
    src.SetDelay(300);
    src.SetSpeakerType(3);
    src.SetGraphicEq(1);
    src.SetCompAttack(11);
    src.SetMixOpticalL(22);
    src.SetMixHiLevel2(33);
    src.SetLimitRelease(4);
    src.SetCompThreshold(90);
    src.GetBand(5)->SetGainCode(260);

    CKTV_OutData& eq = Out(1);
    // CopyEqAndDynamics brings mute, graphic mode, band gains, compressor attack and threshold,
    // the first mix-ext byte and limiter release.
    eq.CopyEqAndDynamics(src);
    EXPECT_EQ(eq.IsMuted(), 1);
    EXPECT_EQ(eq.GetGraphicEq(), 1);
    EXPECT_EQ(eq.GetBand(5)->GetGainCode(), 260);
    EXPECT_EQ(eq.GetCompAttack(), 11);
    EXPECT_EQ(eq.m_mixExt.byMix[0], 22);
    EXPECT_EQ(eq.GetLimitRelease(), 4);
    EXPECT_EQ(eq.GetCompThreshold(), 90);
    // Name, on, polarity, delay, speaker type and the mix levels stay.
    EXPECT_EQ(eq.GetName(), CString());
    EXPECT_EQ(eq.GetOn(), 1);
    EXPECT_EQ(eq.GetPolarity(), 0);
    EXPECT_EQ(eq.GetDelay(), 0);
    EXPECT_EQ(eq.GetSpeakerType(), 0);
    EXPECT_EQ(eq.GetMixOpticalL(), 100);
    EXPECT_EQ(eq.GetMixHiLevel2(), 100);

    CKTV_OutData& all = Out(2);
    // CopyFrom also brings polarity, on, speaker type and the mix levels, but still leaves name
    // and delay.
    all.CopyFrom(src);
    EXPECT_EQ(all.GetPolarity(), 1);
    EXPECT_EQ(all.GetOn(), 0);
    EXPECT_EQ(all.GetSpeakerType(), 3);
    EXPECT_EQ(all.GetMixOpticalL(), 22);
    EXPECT_EQ(all.GetMixHiLevel2(), 33);
    EXPECT_EQ(all.GetName(), CString());
    EXPECT_EQ(all.GetDelay(), 0);

    CKTV_OutData& assigned = Out(3);
    // Assign brings name and delay as well.
    assigned.Assign(src);
    EXPECT_EQ(assigned.GetName(), CString("Src"));
    EXPECT_EQ(assigned.GetDelay(), 300);
    EXPECT_EQ(assigned.IsMuted(), 1);
    EXPECT_EQ(assigned.GetMixHiLevel2(), 33);
    EXPECT_EQ(assigned.GetBand(5)->GetGainCode(), 260);

    EXPECT_EQ(AllMarks(), 0);
}

TEST_F(Outputs, CurveShowsEqAndCrossoversOnly)
{
    CKTV_OutData& o = Out(0);
    // The 20 Hz high-pass filter and the 20 kHz low-pass filter are flat.
    o.GetHpf()->SetFrequency(20, FALSE);
    EXPECT_EQ(o.IsEqFlat(), 1);
    EXPECT_EQ(o.m_bEqFlat, 1);
    o.UpdateCurve();
    // Y of 0 dB on the 240-high plot, moved down by 10; the level line and every point of a flat
    // float curve sit there.
    const int nZeroY = GainToPlotY(0.0, 240) + 10;
    EXPECT_EQ(o.m_nLevelY, nZeroY);
    for (int i = 0; i < FREQ_POINTS; ++i) {
        ASSERT_FLOAT_EQ(o.m_ptfCurve[i].Y, static_cast<float>(nZeroY)) << i;
        ASSERT_EQ(o.m_ptCurve[i].y, 120);
        // The integer curve stays at y 120 while its x is each table frequency's plot position
        // moved right by 40.
        ASSERT_EQ(o.m_ptCurve[i].x, FreqToPlotX(g_freqTable[i], 600) + 40);
    }

    o.GetBand(17)->SetGainCode(260);  // +6 dB at 1000 Hz
    EXPECT_EQ(o.IsEqFlat(), 0);
    o.UpdateCurve();
    // Copy of the boosted curve, compared with the curve after the level change.
    const std::vector<PointF> boosted(std::begin(o.m_ptfCurve), std::end(o.m_ptfCurve));
    // Only the 1000 Hz point is checked, within 0.05 of the +6 dB Y.
    EXPECT_NEAR(boosted[FREQ_INDEX_1000HZ].Y, GainToPlotYF(6.0, 240) + 10, 0.05);

    // The level does not move the curve.
    o.SetGain(0);
    o.UpdateCurve();
    for (int i = 0; i < FREQ_POINTS; ++i)
        ASSERT_FLOAT_EQ(o.m_ptfCurve[i].Y, boosted[i].Y) << i;
}

TEST_F(Outputs, Texts)
{
    struct Case
    {
        const char* name;
        Action prepare;
        // Const text getter, called on output 0 after prepare.
        CString (CKTV_OutData::*text)() const;
        int nLanguage;
        const char* expected;
    };
    const auto none = [](CKTV_OutData&) {};
    // Worked values: gain 450 shows -15.0dB and muted gain 0 shows -60.0dB; threshold 420, the
    // default, shows 12.0dBu and 0 shows -30.0dBu; delay counts tenths of a millisecond, so 99 is
    // 9.9ms; attack steps of 0.1ms up to 6 (0.9ms) turn into whole milliseconds from 7; release 0
    // to 5 shows Atk * 2 up to Atk * 32, doubling per step, and 6, the default 100 and -1 show
    // nothing. An input side that is off shows 0% whatever its share.
    const Case cases[] = {
        {"gain", [](CKTV_OutData& o) { o.SetGain(450); }, &CKTV_OutData::GetGainText, 0, "-15.0dB"},
        {"gain muted", [](CKTV_OutData& o) { o.SetGain(0); }, &CKTV_OutData::GetGainText, 0, "-60.0dB"},
        {"polarity en", [](CKTV_OutData& o) { o.SetPolarity(1); }, &CKTV_OutData::GetPolarityText, 0, "Pol-"},
        {"polarity de", none, &CKTV_OutData::GetPolarityText, 2, "Pol+"},
        {"polarity zh inverted", [](CKTV_OutData& o) { o.SetPolarity(1); }, &CKTV_OutData::GetPolarityText, 1,
         "反相"},
        {"polarity zh normal", none, &CKTV_OutData::GetPolarityText, 1, "正相"},
        {"on", none, &CKTV_OutData::GetOnText, 0, "On"},
        {"off", [](CKTV_OutData& o) { o.SetOn(0); }, &CKTV_OutData::GetOnText, 0, "OFF"},
        {"delay 99", [](CKTV_OutData& o) { o.SetDelay(99); }, &CKTV_OutData::GetDelayText, 0, "9.9ms"},
        {"delay 100", [](CKTV_OutData& o) { o.SetDelay(100); }, &CKTV_OutData::GetDelayText, 0, "10.0ms"},
        {"threshold", none, &CKTV_OutData::GetThresholdText, 0, "12.0dBu"},
        {"threshold 0", [](CKTV_OutData& o) { o.SetLimitThreshold(0); }, &CKTV_OutData::GetThresholdText, 0,
         "-30.0dBu"},
        {"attack 0", [](CKTV_OutData& o) { o.SetLimitAttack(0); }, &CKTV_OutData::GetAttackText, 0, "0.3ms"},
        {"attack 6", [](CKTV_OutData& o) { o.SetLimitAttack(6); }, &CKTV_OutData::GetAttackText, 0, "0.9ms"},
        {"attack 7", [](CKTV_OutData& o) { o.SetLimitAttack(7); }, &CKTV_OutData::GetAttackText, 0, "1ms"},
        {"attack 56", none, &CKTV_OutData::GetAttackText, 0, "50ms"},
        {"release 0", [](CKTV_OutData& o) { o.SetLimitRelease(0); }, &CKTV_OutData::GetReleaseText, 0, "Atk * 2"},
        {"release 5", [](CKTV_OutData& o) { o.SetLimitRelease(5); }, &CKTV_OutData::GetReleaseText, 0,
         "Atk * 32"},
        {"release 6", [](CKTV_OutData& o) { o.SetLimitRelease(6); }, &CKTV_OutData::GetReleaseText, 0, ""},
        {"release default", none, &CKTV_OutData::GetReleaseText, 0, ""},
        {"release negative", [](CKTV_OutData& o) { o.SetLimitRelease(-1); }, &CKTV_OutData::GetReleaseText, 0,
         ""},
        {"input left on", none, &CKTV_OutData::GetInputLeftText, 0, "1%"},
        {"input right off", none, &CKTV_OutData::GetInputRightText, 0, "0%"},
        {"input 3", none, &CKTV_OutData::GetInput3Text, 0, "80%"},
        {"blank 1", none, &CKTV_OutData::GetBlankText1, 0, ""},
        {"blank 2", none, &CKTV_OutData::GetBlankText2, 0, ""},
    };
    // Rebuild puts output 0 back on channel 0, so its left side is on at 1 and its right side off,
    // as the input text cases expect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        g_nLanguage = c.nLanguage;
        c.prepare(Out(0));
        EXPECT_STREQ(((Out(0)).*c.text)().GetString(), c.expected);
    }
    // Resets the global language so later tests see language 0.
    g_nLanguage = 0;
}

TEST_F(Outputs, ArchiveFieldOrder)
{
    CKTV_OutData& o = Out(0);  // input left share 1 after SetChannel(0)
    o.SetName("FL");
    o.SetPolarity(1);
    o.SetGain(450);
    o.SetDelay(100);
    o.SetSpeakerType(3);
    o.SetLimitAttack(20);
    o.SetLimitThreshold(300);
    o.SetLimitRelease(3);

    // Stores into memory so the archived bytes can be compared and then loaded back.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        o.Serialize(ar);
        // Close flushes the archive into the file before its data is read.
        ar.Close();
    }
    const std::vector<BYTE>& bytes = file.GetData();
    // Name, on, polarity, level, delay, speaker type, three shares, balance,
    // attack, threshold, release, flat flag (0 for a new output), then the
    // band list: 33 elements of 48 bytes.
    const BYTE head[] = {0x02, 'F', 'L', 0x01, 0x01, 0xC2, 0x01, 0x64, 0x00, 0x03, 0x01, 0x32,
                         0x50, 0x32, 0x14, 0x00, 0x2C, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The size is checked first: the 24 header bytes plus the band list described above.
    ASSERT_EQ(bytes.size(), sizeof(head) + 33u * 48u);
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), bytes.begin()));

    // Load into another output: archived fields come back, graphic mode and
    // mix levels keep their own values, nothing is marked.
    g_bDeviceConnected = 1;
    CKTV_OutData& target = Out(3);
    target.m_bGraphicEq = 1;
    // Set directly so the check shows loading leaves this mix level alone.
    target.m_nMix[MIX_HILEVEL1] = 7;
    {
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&in, CArchive::load);
        target.Serialize(ar);
    }
    EXPECT_EQ(target.GetName(), CString("FL"));
    EXPECT_EQ(target.GetPolarity(), 1);
    EXPECT_EQ(target.GetGain(), 450);
    EXPECT_EQ(target.GetDelay(), 100);
    EXPECT_EQ(target.GetSpeakerType(), 3);
    EXPECT_EQ(target.GetLimitAttack(), 20);
    EXPECT_EQ(target.GetLimitThreshold(), 300);
    EXPECT_EQ(target.GetLimitRelease(), 3);
    // Side flags follow the loaded shares: output 0's right side was off, but its share of 50 is
    // non-zero, so the target's right side loads as on.
    EXPECT_EQ(target.m_nInputLeft, 1);
    EXPECT_EQ(target.m_bInputLeftOff, 0);
    EXPECT_EQ(target.m_bInputRightOff, 0);
    EXPECT_EQ(target.GetGraphicEq(), 1);
    EXPECT_EQ(target.GetMixHiLevel1(), 7);
    EXPECT_EQ(Marks(target), 0);

    // A stored level of 0 loads as muted, a share of 0 as off.
    std::vector<BYTE> zero = bytes;
    zero[5] = zero[6] = 0;
    zero[10] = 0;
    {
        CMemFile in(zero.data(), static_cast<UINT>(zero.size()));
        CArchive ar(&in, CArchive::load);
        target.Serialize(ar);
    }
    // The zeroed values override the target's unmuted level and left side on from the previous
    // load.
    EXPECT_EQ(target.IsMuted(), 1);
    EXPECT_EQ(target.m_bInputLeftOff, 1);
}
