// Output channel and its 296-byte block of the device image: load, pack,
// group pushes and their frames, against hand-written bytes.

#include "model/KTV_OutDataFixture.h"

#include "model/DeviceFrame.h"
#include "model/SendData.h"
#include "platform/core/Debug.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using Block = std::array<BYTE, 296>;

// An output block with non-default values everywhere.
Block FixtureBlock()
{
    // Value-initialised, so any byte not written below is zero.
    Block b{};
    // Frequency 0x03E8 (1000 Hz) and stored gain 0x0258 (600); the bandwidth and last two bytes
    // are zero.
    const BYTE defaultBand[8] = {0xE8, 0x03, 0x58, 0x02, 0x00, 0x00, 0x00, 0x00};
    for (int j = 0; j < 31; ++j)
        std::copy(std::begin(defaultBand), std::end(defaultBand), b.begin() + 8 * j);
    // Band 0: low shelf 100 Hz, -4.0 dB, index 52, 12 dB/oct.
    const BYTE band0[8] = {0x64, 0x00, 0x30, 0x02, 0x34, 0x00, 0x01, 0x01};
    // Band 3: PEQ 2000 Hz, +3.0 dB, index 52.
    const BYTE band3[8] = {0xD0, 0x07, 0x76, 0x02, 0x34, 0x00, 0x00, 0x00};
    std::copy(std::begin(band0), std::end(band0), b.begin());
    // Band 3 begins at 8*3 = 24; the stored gain 0x0276 (630) loads as gain code 230, that is,
    // stored value minus 400.
    std::copy(std::begin(band3), std::end(band3), b.begin() + 24);
    const BYTE tail[48] = {
        // 248 group 31: on, polarity inverted, level 450, delay 100, graphic 0, type 7
        0x01, 0x01, 0xC2, 0x01, 0x64, 0x00, 0x00, 0x07,
        // 256 group 32: HPF 200 Hz LR 24 dB/oct, LPF 5000 Hz Butterworth 18 dB/oct
        0xC8, 0x00, 0x00, 0x02, 0x88, 0x13, 0x02, 0x01,
        // 264 group 33: Hi.Level1..6, AUX-L, AUX-R
        0x0A, 0x14, 0x1E, 0x28, 0x32, 0x3C, 0x46, 0x50,
        // 272 group 34: optical 11/12, Bluetooth 30/40, words 33 and 66
        0x0B, 0x0C, 0x1E, 0x28, 0x21, 0x00, 0x42, 0x00,
        // 280 group 35: threshold 300, attack 20, release 3, pair 1, key 4
        0x2C, 0x01, 0x14, 0x00, 0x03, 0x00, 0x01, 0x04,
        // 288 group 36: name
        'D', 'o', 'o', 'r', 0x00, 0x00, 0x00, 0x00,
    };
    // The group area begins right after the 31 bands, at 31*8 = 248.
    std::copy(std::begin(tail), std::end(tail), b.begin() + 248);
    return b;
}

std::vector<BYTE> Bytes(const CSendData* p)
{
    // A null frame gives an empty vector, so comparing it with expected bytes fails cleanly.
    return p ? std::vector<BYTE>(p->GetData(), p->GetData() + p->GetSize()) : std::vector<BYTE>();
}

class OutputBlockData : public OutputsFixture
{
};

}  // namespace

TEST_F(OutputBlockData, LoadFromHandWrittenBlock)
{
    const Block b = FixtureBlock();
    g_bDeviceConnected = 1;
    CKTV_OutData& o = Out(2);
    o.LoadFromBlock(b.data());

    EXPECT_EQ(o.GetName(), CString("Door"));
    EXPECT_EQ(o.GetOn(), 1);
    EXPECT_EQ(o.GetPolarity(), 1);
    EXPECT_EQ(o.GetGain(), 450);
    EXPECT_EQ(o.IsMuted(), 0);
    EXPECT_EQ(o.GetDelay(), 100);
    EXPECT_EQ(o.GetGraphicEq(), 0);
    EXPECT_EQ(o.GetSpeakerType(), 7);

    EXPECT_EQ(o.GetBand(0)->GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(o.GetBand(0)->GetFrequency(), 100);
    // The stored gain 0x0230 (560) minus 400 gives code 160.
    EXPECT_EQ(o.GetBand(0)->GetGainCode(), 160);
    EXPECT_EQ(o.GetBand(3)->GetFrequency(), 2000);
    EXPECT_EQ(o.GetBand(3)->GetGainCode(), 230);
    EXPECT_EQ(o.GetBand(3)->GetBandwidthIndex(), 52);
    EXPECT_EQ(o.GetBand(4)->GetFrequency(), 1000);

    EXPECT_EQ(o.GetHpf()->GetFrequency(), 200);
    EXPECT_EQ(o.GetHpf()->GetFamily(), 0);
    EXPECT_EQ(o.GetHpf()->GetSlope(), 2);
    EXPECT_EQ(o.GetLpf()->GetFrequency(), 5000);
    EXPECT_EQ(o.GetLpf()->GetFamily(), 2);
    EXPECT_EQ(o.GetLpf()->GetSlope(), 1);

    // The first eight sources come from group 33; optical and Bluetooth come from bytes 272 to
    // 275.
    const BYTE mix[12] = {10, 20, 30, 40, 50, 60, 70, 80, 11, 12, 30, 40};
    for (int s = 0; s < 12; ++s)
        EXPECT_EQ(o.GetMix(s), mix[s]) << s;
    // The expected ratio equals byte 272, the same byte that holds the first optical mix value.
    EXPECT_EQ(o.GetCompRatio(), 11);
    EXPECT_EQ(o.GetCompAttack(), 33);
    EXPECT_EQ(o.GetCompRelease(), 66);
    EXPECT_EQ(o.GetLimitThreshold(), 300);
    EXPECT_EQ(o.GetLimitAttack(), 20);
    EXPECT_EQ(o.GetLimitRelease(), 3);
    // Byte 286 becomes the pair flag and byte 287 the output's link key.
    EXPECT_EQ(g_linkGroups.m_bPairLinked[2], 1);
    EXPECT_EQ(g_outputLinkKey[2], 4);

    // Loading marks nothing, even while connected.
    EXPECT_EQ(Marks(o), 0);
    for (int i = 0; i < o.GetBandCount(); ++i)
        EXPECT_EQ(o.GetBand(i)->GetDirty(), 0) << i;
}

TEST_F(OutputBlockData, PackGivesBackTheLoadedBytesAndKeepsPairAndLinkBytes)
{
    const Block b = FixtureBlock();
    CKTV_OutData& o = Out(2);
    o.LoadFromBlock(b.data());

    // The pack writes every byte but the pair flag and link key, which the
    // output page owns.
    std::fill(LiveBlock(2), LiveBlock(2) + 296, BYTE(0xEE));
    LiveBlock(2)[286] = 0x01;
    LiveBlock(2)[287] = 0x04;
    o.PackToImage();
    EXPECT_TRUE(std::equal(b.begin(), b.end(), LiveBlock(2)));
    // Neighbouring blocks stay zero, so the pack writes only into its own channel's block.
    EXPECT_EQ(LiveBlock(1)[0], 0);
    EXPECT_EQ(LiveBlock(3)[0], 0);
}

TEST_F(OutputBlockData, PackThenLoadIsTheIdentity)
{
    CKTV_OutData& src = Out(6);
    src.SetName("Sub");
    src.SetOn(0);
    src.SetPolarity(1);
    src.SetGain(321);
    src.SetDelay(960);
    src.SetGraphicEq(1);
    src.SetSpeakerType(24);
    src.SetMixHiLevel3(0);
    src.SetMixAuxR(55);
    src.SetMixOpticalR(66);
    src.SetMixBluetoothL(77);
    src.SetCompAttack(1234);
    // A negative release is stored and read back unchanged.
    src.SetCompRelease(-2);
    src.SetLimitThreshold(0);
    src.SetLimitAttack(6);
    src.SetLimitRelease(5);
    src.GetBand(30)->SetGainCode(380);
    src.GetBand(12)->SetBandwidthIndex(295);
    src.GetLpf()->SetFrequency(8000, FALSE);
    src.GetLpf()->SetSlope(6, FALSE);
    // Set by hand, because the pack does not write the pair and key bytes.
    LiveBlock(6)[286] = 1;
    LiveBlock(6)[287] = 9;
    src.PackToImage();

    Block first;
    std::copy(LiveBlock(6), LiveBlock(6) + 296, first.begin());

    CKTV_OutData& dst = Out(7);
    dst.LoadFromBlock(first.data());
    EXPECT_EQ(dst.GetName(), CString("Sub"));
    EXPECT_EQ(dst.GetOn(), 0);
    EXPECT_EQ(dst.GetPolarity(), 1);
    EXPECT_EQ(dst.GetGain(), 321);
    EXPECT_EQ(dst.GetDelay(), 960);
    EXPECT_EQ(dst.GetGraphicEq(), 1);
    // Loading the graphic-EQ flag also sets the graphic mode of the bands.
    EXPECT_EQ(dst.GetBand(0)->GetGraphicMode(), 1);
    EXPECT_EQ(dst.GetSpeakerType(), 24);
    for (int s = 0; s < OUTPUT_MIX_SOURCES; ++s)
        EXPECT_EQ(dst.GetMix(s), src.GetMix(s)) << s;
    EXPECT_EQ(dst.GetCompAttack(), 1234);
    EXPECT_EQ(dst.GetCompRelease(), -2);
    EXPECT_EQ(dst.GetLimitThreshold(), 0);
    EXPECT_EQ(dst.GetLimitAttack(), 6);
    EXPECT_EQ(dst.GetLimitRelease(), 5);
    EXPECT_EQ(dst.GetBand(30)->GetGainCode(), 380);
    EXPECT_EQ(dst.GetBand(12)->GetBandwidthIndex(), 295);
    EXPECT_EQ(dst.GetLpf()->GetFrequency(), 8000);
    EXPECT_EQ(dst.GetLpf()->GetSlope(), 6);
    // The channel takes the pair flag and link key from bytes 286 and 287.
    EXPECT_EQ(g_linkGroups.m_bPairLinked[7], 1);
    EXPECT_EQ(g_outputLinkKey[7], 9);

    // Packing the loaded output again gives the same bytes (in its own block).
    LiveBlock(7)[286] = 1;
    LiveBlock(7)[287] = 9;
    dst.PackToImage();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), LiveBlock(7)));
}

TEST_F(OutputBlockData, PairFlagAndLinkKeyFromOutsideAreChecked)
{
    struct Case
    {
        BYTE byPair, byKey;
        int nPair, nKey;
    };
    // A pair byte of 0 or 1 and a key up to 10 are taken as they are. In each rejected case shown,
    // both the pair flag and the key end up 0.
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 10, 1, 10}, {2, 11, 0, 0}, {0xFF, 0xFF, 0, 0}, {0x80, 0x7F, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.byPair) << "/" << int(c.byKey));
        g_linkGroups.m_bPairLinked[1] = 1;
        g_outputLinkKey[1] = 5;
        const BYTE rec[8] = {0x2C, 0x01, 0x14, 0x00, 0x03, 0x00, c.byPair, c.byKey};
        Out(1).SetLimiterRecord(rec);
        EXPECT_EQ(g_linkGroups.m_bPairLinked[1], c.nPair);
        EXPECT_EQ(g_outputLinkKey[1], c.nKey);
        // The threshold is read whether or not the pair and key bytes are accepted.
        EXPECT_EQ(Out(1).GetLimitThreshold(), 300);
    }

    // Byte 7 of the limiter record comes from the link key, byte 6 is the caller's.
    g_outputLinkKey[1] = 6;
    BYTE out[8] = {0, 0, 0, 0, 0, 0, 0xAB, 0xCD};
    Out(1).GetLimiterRecord(out);
    const BYTE expected[8] = {0x2C, 0x01, 0x14, 0x00, 0x03, 0x00, 0xAB, 0x06};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), out));
}

TEST_F(OutputBlockData, CrossoverFrequenciesFromOutsideStayOnTheAxis)
{
    struct Case
    {
        SHORT nIn;
        int nOut;
    };
    // Values below 20 clamp to 20 and values above 20000 clamp to 20000, for both the set and the
    // sent frequency, and the LPF response stays finite.
    const Case cases[] = {{0, 20}, {-1, 20}, {19, 20}, {20, 20}, {150, 150}, {20000, 20000}, {30000, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nIn);
        const CrossoverRecord rec = {c.nIn, 2, 0, c.nIn, 2, 0};
        Out(0).SetCrossover(&rec);
        EXPECT_EQ(Out(0).GetHpf()->GetFrequency(), c.nOut);
        EXPECT_EQ(Out(0).GetLpf()->GetSentFrequency(), c.nOut);
        for (double v : Out(0).GetLpf()->m_response)
            ASSERT_TRUE(std::isfinite(v));
    }

    // A stored preset that was never written is all zero.
    const Block zero{};
    Out(1).LoadFromBlock(zero.data());
    // A zero frequency in a never-written block loads as 20 Hz, so the curve drawn from it has no
    // infinite points.
    EXPECT_EQ(Out(1).GetHpf()->GetFrequency(), 20);
    EXPECT_EQ(Out(1).GetLpf()->GetFrequency(), 20);
    Out(1).UpdateCurve();
    for (const PointF& pt : Out(1).m_ptfCurve)
        ASSERT_TRUE(std::isfinite(pt.Y));
}

TEST_F(OutputBlockData, MutedOutputWritesLevelZero)
{
    CKTV_OutData& o = Out(0);
    o.m_nGain = 450;
    o.m_bMuted = 1;
    // Flag 0 writes the group into the image without building a frame.
    o.PushLevelGroup(0);
    // A muted output writes level 0 at bytes 250 and 251, which hold the level of group 31.
    EXPECT_EQ(LiveBlock(0)[250], 0);
    EXPECT_EQ(LiveBlock(0)[251], 0);

    CKTV_OutData& back = Out(1);
    back.LoadFromBlock(LiveBlock(0));
    EXPECT_EQ(back.IsMuted(), 1);
    // A level of 0 reads back as muted with gain 0.
    EXPECT_EQ(back.GetGain(), 0);
}

TEST_F(OutputBlockData, GroupFramesCarryTheLinkFlagByGroup)
{
    const Block b = FixtureBlock();
    CKTV_OutData& o = Out(2);
    o.LoadFromBlock(b.data());  // link key 4
    // Output 5 now holds output 2's key, so output 2 has a link partner while these frames are
    // built.
    g_outputLinkKey[5] = 4;

    // Each frame has bytes 0 to 3 as the header; byte 4 is the command, 7 the type, 8 the channel,
    // 9 the group, 10 the link flag, 12 to 13 the payload length of 8, and 14 to 21 the group
    // bytes. Level carries flag 0; crossover and band carry flag 1.
    const std::vector<BYTE> level = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x00, 0x04, 0x02, 0x1F, 0x00, 0x00,
                                     0x08, 0x00, 0x01, 0x01, 0xC2, 0x01, 0x64, 0x00, 0x00, 0x07, 0x11, 0xAA};
    const std::vector<BYTE> crossover = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x00, 0x04, 0x02, 0x20, 0x01, 0x00,
                                         0x08, 0x00, 0xC8, 0x00, 0x00, 0x02, 0x88, 0x13, 0x02, 0x01, 0xDD, 0xAA};
    const std::vector<BYTE> band3 = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x00, 0x04, 0x02, 0x03, 0x01, 0x00,
                                     0x08, 0x00, 0xD0, 0x07, 0x76, 0x02, 0x34, 0x00, 0x00, 0x00, 0x3B, 0xAA};

    std::unique_ptr<CSendData> p(o.PushLevelGroup(1));
    EXPECT_EQ(Bytes(p.get()), level);
    p.reset(o.PushCrossoverGroup(1));
    EXPECT_EQ(Bytes(p.get()), crossover);
    p.reset(o.SendBand(3, 3));
    EXPECT_EQ(Bytes(p.get()), band3);

    // Without the flag the group is written but no frame is built.
    EXPECT_EQ(o.PushLevelGroup(0), nullptr);
    EXPECT_EQ(o.PushMixGroup(0), nullptr);
    EXPECT_EQ(o.PushMixExtGroup(0), nullptr);
    EXPECT_EQ(o.PushLimiterGroup(0), nullptr);
    // Returns null even with flag 1.
    EXPECT_EQ(o.PushInputShareGroup(1), nullptr);

    // Groups 34, 35 and 36 carry link flag 0, 33 carries 1.
    const std::pair<CSendData* (CKTV_OutData::*)(int), int> pushes[] = {
        {&CKTV_OutData::PushMixGroup, 1}, {&CKTV_OutData::PushMixExtGroup, 0}, {&CKTV_OutData::PushLimiterGroup, 0}};
    for (auto [push, link] : pushes) {
        p.reset((o.*push)(1));
        ASSERT_NE(p, nullptr);
        // Byte 10 is the frame's link flag.
        EXPECT_EQ(p->GetData()[10], link);
    }
    p.reset(o.SendName());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetData()[9], OUTPUT_GROUP_NAME);
    EXPECT_EQ(p->GetData()[10], 0);
}

TEST_F(OutputBlockData, CrossoverStepsTowardALargeChangeOneOctavePerSend)
{
    g_bDeviceConnected = 1;
    CKTV_OutData& o = Out(0);
    o.GetHpf()->SetFrequency(1600, TRUE);  // from 100 Hz

    // The scan: take the mark, then push the group with the sent frequency.
    std::vector<int> carried;
    // Each taken mark pushes one frame; the loop ends when TakeCrossoverDirty gives 0.
    while (o.TakeCrossoverDirty()) {
        std::unique_ptr<CSendData> p(o.PushCrossoverGroup(1));
        ASSERT_NE(p, nullptr);
        carried.push_back(p->GetData()[14] | (p->GetData()[15] << 8));
    }
    // 100 Hz doubles per send to 1600; the target goes once more before the mark clears.
    EXPECT_EQ(carried, (std::vector<int>{200, 400, 800, 1600, 1600}));

    // The direct send carries the set frequency at once and clears the mark.
    o.GetHpf()->SetFrequency(100, TRUE);
    o.GetLpf()->SetFrequency(2500, TRUE);
    std::unique_ptr<CSendData> p(o.SendCrossoverGroup());
    ASSERT_NE(p, nullptr);
    // HPF frequency sits at payload bytes 0 to 1 (frame bytes 14 to 15), LPF at payload bytes 4 to
    // 5 (frame bytes 18 to 19).
    EXPECT_EQ(p->GetData()[14] | (p->GetData()[15] << 8), 100);
    EXPECT_EQ(p->GetData()[18] | (p->GetData()[19] << 8), 2500);
    EXPECT_EQ(o.GetHpf()->GetDirty(), 0);
    EXPECT_EQ(o.GetLpf()->GetDirty(), 0);
    EXPECT_EQ(o.TakeCrossoverDirty(), 0);
}

TEST_F(OutputBlockData, MixExtPushCarriesTheLoadedBluetoothBytes)
{
    Block b = FixtureBlock();
    CKTV_OutData& o = Out(2);
    o.LoadFromBlock(b.data());
    o.SetMixOpticalL(55);
    o.SetCompRelease(99);
    // Clearing the image's group shows that the push rewrites all eight bytes from the channel.
    std::fill(LiveBlock(2) + 272, LiveBlock(2) + 280, BYTE(0));
    std::unique_ptr<CSendData> p(o.PushMixExtGroup(1));
    // Optical L comes from the setter, the other three sources from the loaded block, attack 0x21
    // as loaded and release 99 as 0x63.
    const BYTE expected[8] = {55, 12, 30, 40, 0x21, 0x00, 0x63, 0x00};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), LiveBlock(2) + 272));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), p->GetData() + 14));
}

TEST_F(OutputBlockData, LimiterPushLeavesPairAndLinkBytes)
{
    // The push keeps these two image bytes and copies them into the frame.
    LiveBlock(4)[286] = 1;
    LiveBlock(4)[287] = 3;
    Out(4).SetLimitThreshold(256);
    std::unique_ptr<CSendData> p(Out(4).PushLimiterGroup(1));
    // The threshold of 256 is written as 0x0100 in bytes 0 and 1; bytes 2 to 5 hold the channel's
    // current attack and release.
    const BYTE expected[8] = {0x00, 0x01, 0x38, 0x00, 0x64, 0x00, 0x01, 0x03};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), LiveBlock(4) + 280));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), p->GetData() + 14));
}

TEST_F(OutputBlockData, NameSend)
{
    Out(0).SetName("Front");
    std::unique_ptr<CSendData> p(Out(0).SendName());
    const BYTE name[8] = {'F', 'r', 'o', 'n', 't', 0, 0, 0};
    // The name is zero-padded to the eight bytes at 288.
    EXPECT_TRUE(std::equal(std::begin(name), std::end(name), LiveBlock(0) + 288));
    ASSERT_NE(p, nullptr);

    // Eight characters do not fit: the field keeps its bytes, the frame still goes.
    Out(0).SetName("TooLong8");
    p.reset(Out(0).SendName());
    // The field keeps "Front" while the frame is still built, and a notice is recorded.
    EXPECT_TRUE(std::equal(std::begin(name), std::end(name), LiveBlock(0) + 288));
    EXPECT_NE(p, nullptr);
    EXPECT_FALSE(TakeRecordedNotices().empty());
}

TEST_F(OutputBlockData, SendBandOutsideTheBandsBuildsNothing)
{
    int nAsserts = 0;
    // Counts assertions instead of stopping, so every bad index can be checked; the previous
    // handler is restored after the loop.
    AssertHandler previous = SetAssertHandler([&nAsserts](const char*, int, const char*) { ++nAsserts; });
    for (int nBand : {-1, 31, 32, 300}) {
        SCOPED_TRACE(nBand);
        EXPECT_EQ(Out(0).SendBand(nBand, nBand), nullptr);
    }
    SetAssertHandler(previous);
    // Exactly one assertion fires per bad index, and the image block stays all zero.
    EXPECT_EQ(nAsserts, 4);
    EXPECT_TRUE(std::all_of(LiveBlock(0), LiveBlock(0) + 296, [](BYTE v) { return v == 0; }));
}

TEST_F(OutputBlockData, WholeBlockSend)
{
    CKTV_OutData& o = Out(1);
    const BYTE ext[8] = {1, 2, 3, 4, 5, 0, 6, 0};
    o.SetMixExtRecord(ext);
    std::unique_ptr<CSendData> p(o.PushAllAndSendBlock());
    ASSERT_NE(p, nullptr);
    // 312 bytes: the 14-byte header, the 296-byte block and 2 bytes after it.
    ASSERT_EQ(p->GetSize(), 312);
    EXPECT_EQ(p->GetData()[7], FRAME_TYPE_OUTPUT);
    EXPECT_EQ(p->GetData()[8], 1);
    EXPECT_TRUE(std::equal(std::begin(ext), std::end(ext), p->GetData() + 14 + 272));
    // The frame payload is the image block itself, which holds the extended mix that was set.
    EXPECT_TRUE(std::equal(LiveBlock(1), LiveBlock(1) + 296, p->GetData() + 14));
}

TEST_F(OutputBlockData, RecordAccessors)
{
    CKTV_OutData& o = Out(0);
    // Byte 1 is the polarity; level bytes 2 to 3 are 0, which reads back as muted. Delay 0x0010
    // gives 16, byte 6 is the graphic flag and byte 7 the speaker type.
    const BYTE level[8] = {0, 1, 0, 0, 0x10, 0x00, 1, 19};
    o.SetLevelRecord(level);
    EXPECT_EQ(o.GetOn(), 0);
    EXPECT_EQ(o.IsMuted(), 1);
    EXPECT_EQ(o.GetDelay(), 16);
    EXPECT_EQ(o.GetGraphicEq(), 1);
    EXPECT_EQ(o.GetBand(30)->GetGraphicMode(), 1);
    EXPECT_EQ(o.GetSpeakerType(), 19);

    const BYTE mix[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    o.SetMixRecord(mix);
    EXPECT_EQ(o.GetMixAuxR(), 8);
    // The mix record covers only the first eight sources, so optical L keeps its value of 100.
    EXPECT_EQ(o.GetMixOpticalL(), 100);

    const BYTE ext[8] = {9, 10, 11, 12, 0x34, 0x12, 0xFF, 0xFF};
    o.SetMixExtRecord(ext);
    EXPECT_EQ(o.GetMixBluetoothR(), 12);
    EXPECT_EQ(o.GetCompAttack(), 0x1234);
    // Attack 0x1234 comes from bytes 4 to 5, and 0xFFFF reads as the signed release -1.
    EXPECT_EQ(o.GetCompRelease(), -1);
    BYTE back[8] = {};
    o.GetMixExtRecord(back);
    EXPECT_TRUE(std::equal(std::begin(ext), std::end(ext), back));

    CrossoverRecord cross = {150, 1, 3, 9000, 0, 7};
    o.SetCrossover(&cross);
    CrossoverRecord got = {};
    o.GetCrossover(&got);
    EXPECT_EQ(got.nHpfFreq, 150);
    EXPECT_EQ(got.byHpfFamily, 1);
    EXPECT_EQ(got.byHpfSlope, 3);
    EXPECT_EQ(got.nLpfFreq, 9000);
    EXPECT_EQ(got.byLpfSlope, 7);
    // Record setters mark no group for sending.
    EXPECT_EQ(Marks(o), 0);
}
