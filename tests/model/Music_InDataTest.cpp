// Input channel: pending marks, its 288-byte block against hand-written
// bytes, the muted level, names, archive and texts.

#include "InputsFixture.h"

#include "model/DeviceFrame.h"
#include "model/Music_InData.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cmath>
#include <functional>

namespace {

// Frames carry the channel at byte 8, and LiveBlock points at inputs[2] of the live record.
constexpr int kChannel = 2;

class MusicInput : public InputsFixture
{
protected:
    // The band list and the channel are set before each test. The channel is what the frame checks
    // expect at byte 8.
    void SetUp() override
    {
        InputsFixture::SetUp();
        m_in.BuildBands(30, 32, 20000);
        m_in.SetChannel(kChannel);
    }

    // This is the channel's block inside the shared live record, where PackToImage and the Push
    // calls write.
    static BYTE* LiveBlock() { return reinterpret_cast<BYTE*>(&g_liveRecord.inputs[kChannel]); }

    CMusic_InData m_in;
};

// An input block with non-default values in every represented field and
// marker bytes in the ones the object does not represent.
std::vector<BYTE> FixtureBlock()
{
    // Default band groups take bytes 0 to 247, 31 groups of 8. Bands 0 and 5 are overwritten, and
    // groups 31 to 35 fill bytes 248 to 287, for 36 × 8 = 288.
    std::vector<BYTE> b = DefaultBandsBlock(288, 31);
    // Band 0: PEQ 100 Hz, +3.0 dB, index 52. Band 5: PEQ 250 Hz, -4.0 dB, index 100.
    const BYTE band0[8] = {0x64, 0x00, 0x76, 0x02, 0x34, 0x00, 0x00, 0x00};
    const BYTE band5[8] = {0xFA, 0x00, 0x30, 0x02, 0x64, 0x00, 0x00, 0x00};
    std::memcpy(b.data(), band0, 8);
    std::memcpy(b.data() + 40, band5, 8);
    const BYTE tail[40] = {
        // 248 group 31: kept byte, polarity inverted, graphic EQ, off, delay 150, level 300
        0x5A, 0x01, 0x01, 0x00, 0x96, 0x00, 0x2C, 0x01,
        // 256 group 32: HPF 80 Hz LR slope 1, LPF 12000 Hz Bessel slope 0
        0x50, 0x00, 0x00, 0x01, 0xE0, 0x2E, 0x01, 0x00,
        // 264 group 33: noise gate 80, seven kept bytes
        0x50, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
        // 272 group 34: 600, 7, 9, four kept bytes
        0x58, 0x02, 0x07, 0x09, 0xB1, 0xB2, 0xB3, 0xB4,
        // 280 group 35: "Vox"
        0x56, 0x6F, 0x78, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    std::memcpy(b.data() + 248, tail, sizeof(tail));
    return b;
}

TEST_F(MusicInput, UnpackReadsEveryFieldOfTheBlock)
{
    const std::vector<BYTE> block = FixtureBlock();
    // Loading from a plain buffer, not the live record, is enough to read every field.
    m_in.LoadFromBlock(block.data());

    EXPECT_EQ(m_in.GetName(), "Vox");
    EXPECT_EQ(m_in.GetOn(), 0);
    EXPECT_EQ(m_in.GetPolarity(), 1);
    EXPECT_EQ(m_in.GetDelay(), 150);
    EXPECT_EQ(m_in.GetGain(), 300);
    EXPECT_EQ(m_in.GetGraphicEq(), 1);
    EXPECT_EQ(m_in.GetNoiseGate(), 80);
    EXPECT_EQ(m_in.GetExtraWord(), 600);
    EXPECT_EQ(m_in.GetExtraByte1(), 7);
    EXPECT_EQ(m_in.GetExtraByte2(), 9);

    EXPECT_EQ(m_in.GetBand(0)->GetFrequency(), 100);
    // The block's gain word 630 appears as code 230.
    EXPECT_EQ(m_in.GetBand(0)->GetGainCode(), 230);
    EXPECT_EQ(m_in.GetBand(5)->GetFrequency(), 250);
    EXPECT_EQ(m_in.GetBand(5)->GetBandwidthIndex(), 100);
    // Graphic EQ byte 1 in group 31 sets graphic mode on all 31 bands, but on neither crossover.
    for (int j = 0; j < 31; ++j)
        EXPECT_EQ(m_in.GetBand(j)->GetGraphicMode(), 1) << "band " << j;
    EXPECT_EQ(m_in.GetHpf()->GetGraphicMode(), 0);
    EXPECT_EQ(m_in.GetLpf()->GetGraphicMode(), 0);

    EXPECT_EQ(m_in.GetHpf()->GetFrequency(), 80);
    EXPECT_EQ(m_in.GetHpf()->GetSentFrequency(), 80);
    EXPECT_EQ(m_in.GetHpf()->GetFamily(), 0);
    EXPECT_EQ(m_in.GetHpf()->GetSlope(), 1);
    EXPECT_EQ(m_in.GetLpf()->GetFrequency(), 12000);
    EXPECT_EQ(m_in.GetLpf()->GetFamily(), 1);
    EXPECT_EQ(m_in.GetLpf()->GetSlope(), 0);

    // Nothing loaded from the unit or a file is pending.
    EXPECT_EQ(m_in.GetLevelDirty() | m_in.GetNoiseGateDirty() | m_in.GetNameDirty() | m_in.GetExtraDirty(), 0);
    // There are 33 elements: the 31 bands, then the two crossovers.
    for (int j = 0; j < 33; ++j)
        EXPECT_EQ(m_in.GetBand(j)->GetDirty(), 0) << "element " << j;
}

TEST_F(MusicInput, PackAfterUnpackGivesTheBlockBackWithItsKeptBytes)
{
    const std::vector<BYTE> block = FixtureBlock();
    std::memcpy(LiveBlock(), block.data(), block.size());
    m_in.LoadFromBlock(LiveBlock());
    std::memset(LiveBlock(), 0, 248);  // every band must come from the object
    // Byte 248 of the level group is not represented, so it is left as the fixture's 0x5A. Bytes
    // 249 to 255 must be packed.
    std::memset(LiveBlock() + 249, 0, 7);
    // Bytes 256 to 264 are cleared: the crossover group and the noise-gate byte. Bytes 265 to 271
    // keep their markers.
    std::memset(LiveBlock() + 256, 0, 9);
    // The word and two bytes of group 34 are cleared, and its last four bytes stay. The whole name
    // group is cleared as well.
    std::memset(LiveBlock() + 272, 0, 4);
    std::memset(LiveBlock() + 280, 0, 8);

    m_in.PackToImage();

    // Equality with the fixture shows both halves: every cleared byte was repacked, and every
    // marker byte survived.
    EXPECT_EQ(BytesAt(LiveBlock(), 0, 288), block);
}

TEST_F(MusicInput, LevelFrameCarriesTheWholeGroupAsTheImageHoldsIt)
{
    const std::vector<BYTE> block = FixtureBlock();
    std::memcpy(LiveBlock(), block.data(), block.size());
    m_in.LoadFromBlock(LiveBlock());

    // Bytes 7 to 9 are 3, the channel and 31 (0x1F). Bytes 14 to 21 are group 31 exactly as the
    // image holds it, including the unrepresented first byte 0x5A.
    const std::vector<BYTE> expected = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x00, 0x03, 0x02, 0x1F, 0x00, 0x00,
                                        0x08, 0x00, 0x5A, 0x01, 0x01, 0x00, 0x96, 0x00, 0x2C, 0x01, 0x57, 0xAA};
    EXPECT_EQ(FrameBytes(m_in.PushLevelGroup(1)), expected);
    // With argument 0 the push gives nullptr instead of a frame.
    EXPECT_EQ(m_in.PushLevelGroup(0), nullptr);
}

TEST_F(MusicInput, GroupPushesWriteOnlyTheirOwnBytes)
{
    // Filling with 0xEE marks every byte a push does not own.
    std::memset(LiveBlock(), 0xEE, 288);
    struct Case
    {
        const char* pszName;
        std::function<CSendData*(CMusic_InData&)> push;
        int nGroup;
        std::vector<BYTE> groupBytes;
    };
    const Case cases[] = {
        {"level", [](CMusic_InData& in) { return in.PushLevelGroup(1); }, 31,
         {0xEE, 0x00, 0x00, 0x01, 0x00, 0x00, 0x58, 0x02}},
        {"noise gate", [](CMusic_InData& in) { return in.PushNoiseGateGroup(1); }, 33,
         {0x28, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {"group 34", [](CMusic_InData& in) { return in.PushExtraGroup(1); }, 34,
         {0xF4, 0x01, 0x00, 0x00, 0xEE, 0xEE, 0xEE, 0xEE}},
        {"crossover", [](CMusic_InData& in) { return in.PushCrossoverGroup(1); }, 32,
         {0x14, 0x00, 0x02, 0x00, 0x20, 0x4E, 0x02, 0x00}},
        {"band 4", [](CMusic_InData& in) { return in.SendBand(4, 4); }, 4,
         {0x8F, 0x00, 0x58, 0x02, 0x34, 0x00, 0x00, 0x00}},
    };
    // The frame payload and the image group at 8 times the group number must be the same 8 bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> frame = FrameBytes(c.push(m_in));
        ASSERT_EQ(frame.size(), 24u);
        EXPECT_EQ(frame[7], 3);
        EXPECT_EQ(frame[8], kChannel);
        EXPECT_EQ(frame[9], c.nGroup);
        EXPECT_EQ(std::vector<BYTE>(frame.begin() + 14, frame.begin() + 22), c.groupBytes);
        EXPECT_EQ(BytesAt(LiveBlock(), 8 * c.nGroup, 8), c.groupBytes);
    }
}

TEST_F(MusicInput, SettersMarkTheirGroupOnlyWhileConnected)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CMusic_InData&)> set;
        std::function<int(const CMusic_InData&)> mark;
    };
    const auto level = [](const CMusic_InData& in) { return in.GetLevelDirty(); };
    const auto extra = [](const CMusic_InData& in) { return in.GetExtraDirty(); };
    const Case cases[] = {
        {"gain", [](CMusic_InData& in) { in.SetGain(300); }, level},
        {"on", [](CMusic_InData& in) { in.SetOn(0); }, level},
        {"polarity", [](CMusic_InData& in) { in.SetPolarity(1); }, level},
        {"delay", [](CMusic_InData& in) { in.SetDelay(12); }, level},
        {"graphic EQ", [](CMusic_InData& in) { in.SetGraphicEq(1); }, level},
        {"noise gate", [](CMusic_InData& in) { in.SetNoiseGate(0); },
         [](const CMusic_InData& in) { return in.GetNoiseGateDirty(); }},
        {"extra word", [](CMusic_InData& in) { in.SetExtraWord(100); }, extra},
        {"extra byte 1", [](CMusic_InData& in) { in.SetExtraByte1(3); }, extra},
        {"extra byte 2", [](CMusic_InData& in) { in.SetExtraByte2(4); }, extra},
        {"name", [](CMusic_InData& in) { in.SetName("Guitar"); },
         [](const CMusic_InData& in) { return in.GetNameDirty(); }},
    };
    // Each setter runs while disconnected, when nothing may be marked, and then while connected.
    // When connected, only its own group is marked, so the sum of the four marks is exactly 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_in.ClearPending(0);
        g_bDeviceConnected = 0;
        c.set(m_in);
        EXPECT_EQ(m_in.GetLevelDirty() + m_in.GetNoiseGateDirty() + m_in.GetExtraDirty() + m_in.GetNameDirty(), 0);

        g_bDeviceConnected = 1;
        c.set(m_in);
        EXPECT_EQ(c.mark(m_in), 1);
        EXPECT_EQ(m_in.GetLevelDirty() + m_in.GetNoiseGateDirty() + m_in.GetExtraDirty() + m_in.GetNameDirty(), 1);
    }
}

TEST_F(MusicInput, LevelZeroMutesAndALaterLevelIsPackedAgain)
{
    // Level 0 mutes.
    m_in.SetGain(0);
    EXPECT_EQ(m_in.IsMuted(), 1);
    // A later nonzero level ends the mute.
    m_in.SetGain(300);
    EXPECT_EQ(m_in.IsMuted(), 0);
    m_in.PushLevelGroup(0);
    // Bytes 254 and 255 are the level word of group 31; 300 is 0x012C.
    EXPECT_EQ(BytesAt(LiveBlock(), 254, 2), (std::vector<BYTE>{0x2C, 0x01}));

    // Muted by an archive that held level 0, then a unit block with level 450.
    CMemFile file;
    {
        CMusic_InData src;
        src.BuildBands(30, 32, 20000);
        src.SetGain(0);
        CArchive ar(&file, CArchive::store);
        src.Serialize(ar);
        ar.Close();
    }
    file.Seek(0, CFile::begin);
    {
        CArchive ar(&file, CArchive::load);
        m_in.Serialize(ar);
    }
    // A level 0 read from an archive leaves gain 0.
    EXPECT_EQ(m_in.GetGain(), 0);
    std::vector<BYTE> block = FixtureBlock();
    block[254] = 0xC2;
    block[255] = 0x01;
    m_in.LoadFromBlock(block.data());
    // A block with level 450 (0x01C2) loaded afterwards is taken as is.
    EXPECT_EQ(m_in.GetGain(), 450);
}

TEST_F(MusicInput, MutedLevelPacksZeroAndKeepsTheCode)
{
    m_in.SetGain(420);
    // The mute flag is set directly over code 420. Pack writes 0 while muted, and the stored code
    // stays 420.
    m_in.m_bMuted = 1;
    m_in.PushLevelGroup(0);
    EXPECT_EQ(BytesAt(LiveBlock(), 254, 2), (std::vector<BYTE>{0x00, 0x00}));
    EXPECT_EQ(m_in.m_nGain, 420);
}

TEST_F(MusicInput, GraphicModeAndFlatnessConcernTheBandsOnly)
{
    // Graphic mode reaches the 31 bands and neither crossover.
    m_in.SetGraphicEq(1);
    for (int j = 0; j < 31; ++j)
        EXPECT_EQ(m_in.GetBand(j)->GetGraphicMode(), 1);
    EXPECT_EQ(m_in.GetHpf()->GetGraphicMode(), 0);
    EXPECT_EQ(m_in.GetLpf()->GetGraphicMode(), 0);

    // Moving the HPF does not affect flatness, which looks at the bands only.
    m_in.GetHpf()->SetFrequency(200, TRUE);
    EXPECT_TRUE(m_in.IsEqFlat());
    // Code 230 on band 7 is +3.0 dB by the fixture's scale.
    m_in.GetBand(7)->SetGainCode(230);
    EXPECT_FALSE(m_in.IsEqFlat());
    m_in.SetEqBypass(1);
    EXPECT_TRUE(m_in.IsEqFlat());
    // m_bEqFlat is 1 while bypassed. Clearing the bypass brings back the band 7 change, so the
    // list is not flat again.
    EXPECT_EQ(m_in.m_bEqFlat, 1);
    m_in.SetEqBypass(0);
    EXPECT_FALSE(m_in.IsEqFlat());
}

TEST_F(MusicInput, NameFieldTakesSevenCharactersAtMost)
{
    // Seven characters plus a terminating 0 fill the 8-byte name group with no notice.
    m_in.SetName("Seven77");
    m_in.PushNameGroup(0);
    EXPECT_EQ(BytesAt(LiveBlock(), 280, 8), (std::vector<BYTE>{'S', 'e', 'v', 'e', 'n', '7', '7', 0}));
    EXPECT_TRUE(TakeRecordedNotices().empty());

    // After an eight-character name, the packed field still holds the earlier "Seven77", and
    // exactly one notice is recorded. The microphone instead packs the first seven characters
    // silently.
    m_in.SetName("Eight888");
    m_in.PackToImage();
    EXPECT_EQ(BytesAt(LiveBlock(), 280, 8), (std::vector<BYTE>{'S', 'e', 'v', 'e', 'n', '7', '7', 0}));
    EXPECT_EQ(TakeRecordedNotices().size(), 1u);
}

TEST_F(MusicInput, CrossoverFrequenciesFromOutsideStayOnTheAxis)
{
    std::vector<BYTE> block = FixtureBlock();
    // These are the extreme values a block can carry: 0 Hz for the HPF and 32767 Hz for the LPF.
    const BYTE crossover[8] = {0x00, 0x00, 0x02, 0x00, 0xFF, 0x7F, 0x02, 0x00};  // 0 Hz and 32767 Hz
    std::memcpy(block.data() + 256, crossover, 8);
    m_in.LoadFromBlock(block.data());
    // The frequencies come back as 20 Hz and 20000 Hz, the ends of the axis.
    EXPECT_EQ(m_in.GetHpf()->GetFrequency(), 20);
    EXPECT_EQ(m_in.GetLpf()->GetFrequency(), 20000);
    // The HPF response computed from the limited frequency holds no infinity or NaN.
    for (double v : m_in.GetHpf()->m_response)
        ASSERT_TRUE(std::isfinite(v));
}

TEST_F(MusicInput, ArchiveWritesTheFieldOrderAndReadsItBack)
{
    const std::vector<BYTE> block = FixtureBlock();
    m_in.LoadFromBlock(block.data());
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_in.Serialize(ar);
        ar.Close();
    }
    const std::vector<BYTE>& bytes = file.GetData();
    // The size is 4 bytes of name (length byte 3 and "Vox"), eight 32-bit fields and 48 bytes for
    // each of the 33 EQ elements: 4 + 32 + 1584 = 1620. The first extra value here is 32-bit (0x58
    // 0x02 0x00 0x00 = 600), where the microphone writes it as 16-bit.
    ASSERT_EQ(bytes.size(), 4u + 8 * 4 + 33 * 48);
    const std::vector<BYTE> head = {
        0x03, 'V',  'o',  'x',                               // name
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,      // on, polarity
        0x2C, 0x01, 0x00, 0x00, 0x96, 0x00, 0x00, 0x00,      // level, delay
        0x50, 0x00, 0x00, 0x00, 0x58, 0x02, 0x00, 0x00,      // noise gate, first value
        0x07, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,      // second, third value
    };
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 36), head);

    CMusic_InData copy;
    // The reader is built with the same 31 bands, matching the 33 stored elements.
    copy.BuildBands(30, 32, 20000);
    file.Seek(0, CFile::begin);
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(copy.GetName(), "Vox");
    EXPECT_EQ(copy.GetGain(), 300);
    EXPECT_EQ(copy.GetDelay(), 150);
    EXPECT_EQ(copy.GetNoiseGate(), 80);
    EXPECT_EQ(copy.GetExtraByte2(), 9);
    EXPECT_EQ(copy.GetBand(5)->GetFrequency(), 250);
    EXPECT_EQ(copy.GetHpf()->GetFrequency(), 80);
    // The fixture's graphic EQ 1 is not archived, so the copy keeps 0. Nothing read from the file
    // is marked pending.
    EXPECT_EQ(copy.GetGraphicEq(), 0);  // not archived
    EXPECT_EQ(copy.GetLevelDirty(), 0);
}

TEST_F(MusicInput, Texts)
{
    struct Case
    {
        int nLanguage;
        std::function<void(CMusic_InData&)> set;
        std::function<CString(const CMusic_InData&)> text;
        const char* pszExpected;
    };
    const auto gain = [](const CMusic_InData& in) { return in.GetGainText(); };
    const auto gate = [](const CMusic_InData& in) { return in.GetNoiseGateText(); };
    const auto delay = [](const CMusic_InData& in) { return in.GetDelayText(); };
    const auto polarity = [](const CMusic_InData& in) { return in.GetPolarityText(); };
    // Gain codes run at a tenth of a dB each with 600 as 0.0 dB, so 450 reads -15.0 dB. Delay runs
    // 0.1 ms per code up to 99 (9.9 ms), and 100 is 10.0 ms. Above that each code adds 1 ms, so
    // 150 is 60.0 ms. Noise gate 0 reads OFF, and language 2 uses the language 0 texts.
    const Case cases[] = {
        {0, [](CMusic_InData& in) { in.SetGain(450); }, gain, "-15.0dB"},
        {0, [](CMusic_InData& in) { in.SetGain(600); }, gain, "0.0dB"},
        {0, [](CMusic_InData& in) { in.SetNoiseGate(0); }, gate, "OFF"},
        {0, [](CMusic_InData& in) { in.SetNoiseGate(40); }, gate, "-80.0dBu"},
        {0, [](CMusic_InData& in) { in.SetDelay(99); }, delay, "9.9ms"},
        {0, [](CMusic_InData& in) { in.SetDelay(100); }, delay, "10.0ms"},
        {0, [](CMusic_InData& in) { in.SetDelay(150); }, delay, "60.0ms"},
        {0, [](CMusic_InData& in) { in.SetPolarity(1); }, polarity, "Pol-"},
        {2, [](CMusic_InData& in) { in.SetPolarity(0); }, polarity, "Pol+"},
        {1, [](CMusic_InData& in) { in.SetPolarity(1); }, polarity, "反相"},
        {1, [](CMusic_InData& in) { in.SetPolarity(0); }, polarity, "正相"},
        {0, [](CMusic_InData& in) { in.SetOn(0); }, [](const CMusic_InData& in) { return in.GetOnText(); }, "OFF"},
        {0, [](CMusic_InData& in) { in.SetOn(1); }, [](const CMusic_InData& in) { return in.GetOnText(); }, "On"},
        {0, [](CMusic_InData& in) { in.SetExtraWord(500); },
         [](const CMusic_InData& in) { return in.GetExtraWordText(); }, "20.0"},
    };
    for (const Case& c : cases) {
        g_nLanguage = c.nLanguage;
        c.set(m_in);
        EXPECT_EQ(c.text(m_in), c.pszExpected);
    }
}

TEST_F(MusicInput, OperationsOnlyTheViewOrNothingCalls)
{
    // Crossover pending: stepped once, then reported no more.
    g_bDeviceConnected = 1;
    // While connected, the LPF change leaves a crossover send pending. The first take reports it.
    m_in.GetLpf()->SetFrequency(5000, TRUE);
    EXPECT_TRUE(m_in.TakeCrossoverPending());
    g_bDeviceConnected = 0;
    // The loop drains anything still reported; with no device it must end. Afterwards the LPF's
    // sent frequency is 5000.
    while (m_in.TakeCrossoverPending()) {
    }
    EXPECT_EQ(m_in.GetLpf()->GetSentFrequency(), 5000);

    CMusic_InData src;
    src.BuildBands(30, 32, 20000);
    src.SetName("Copy");
    src.SetGain(222);
    src.SetNoiseGate(7);
    src.GetBand(3)->SetGainCode(250);
    // CopyFrom carries name, level and band gains, but not the noise gate: 40 is the default, and
    // the source's 7 is lost.
    m_in.CopyFrom(src);
    EXPECT_EQ(m_in.GetName(), "Copy");
    EXPECT_EQ(m_in.GetGain(), 222);
    EXPECT_EQ(m_in.GetNoiseGate(), 40);  // not copied
    EXPECT_EQ(m_in.GetBand(3)->GetGainCode(), 250);

    const std::vector<BYTE> block = FrameBytes(m_in.BuildBlockFrame(0));
    // The frame is 16 bytes of framing plus the 288-byte block, which starts at byte 14. The name
    // group therefore starts at 14 + 280.
    ASSERT_EQ(block.size(), 16u + 288);
    EXPECT_EQ(block[7], 3);
    EXPECT_EQ(block[8], kChannel);
    EXPECT_EQ(BytesAt(block.data(), 14 + 280, 5), (std::vector<BYTE>{'C', 'o', 'p', 'y', 0}));
    // Frame byte 9 of a name push is group 35.
    EXPECT_EQ(FrameBytes(m_in.PushNameGroup(1))[9], 35);
}

TEST_F(MusicInput, CurveFollowsTheBands)
{
    // For a 600 × 240 rectangle, the points sit 40 pixels right and 10 pixels down from the plot
    // mapping. Point 120 is on the 0 dB line while every band is flat.
    m_in.SetPlotRect(CRect(0, 0, 600, 240));
    EXPECT_EQ(m_in.m_ptCurve[0].x, 40 + FreqToPlotX(g_freqTable[0], 600));
    EXPECT_EQ(m_in.m_ptCurve[120].y, GainToPlotY(0.0, 240) + 10);
    m_in.GetBand(17)->SetGainCode(320);  // +12 dB at 1000 Hz
    m_in.UpdateCurve();
    // Boosting band 17 raises point 136, so its y is smaller than the 0 dB line.
    EXPECT_LT(m_in.m_ptCurve[136].y, GainToPlotY(0.0, 240) + 10);
    // Point 136 is plotted at 1000 Hz, the frequency of band 17.
    EXPECT_FLOAT_EQ(m_in.m_ptfCurve[136].X, 40 + FreqToPlotXF(1000.0, 600));
}

}  // namespace
