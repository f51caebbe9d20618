// Microphone input: defaults, its 112-byte block against hand-written bytes,
// the muted gain, the 8-character name, marks, archive and texts.

#include "InputsFixture.h"

#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "model/MIC_InData.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <functional>

namespace {

// Each test starts from the InputsFixture state, builds the band list and names the microphone
// "Mic 1". The name-group frame below expects exactly those five characters followed by zeros.
class MicInput : public InputsFixture
{
protected:
    void SetUp() override
    {
        InputsFixture::SetUp();
        m_mic.BuildBands(8, 10, 20000);
        m_mic.SetName("Mic 1");
    }

    // Points at the microphone block inside the shared live record, which PackToImage and the Push
    // calls write. Tests fill or clear these bytes before a call so they can see exactly which
    // bytes the object rewrites.
    static BYTE* LiveBlock() { return reinterpret_cast<BYTE*>(&g_liveRecord.mic); }

    CMIC_InData m_mic;
};

std::vector<BYTE> FixtureBlock()
{
    // Default bands fill bytes 0 to 71, nine 8-byte groups. Groups 9 to 13 follow from byte 72,
    // and each group sits at 8 times its number. The gain word of group 9 is therefore bytes 78
    // and 79, and the mute test zeroes those. The bytes named "kept" are ones the object does not
    // represent, and the round trip expects them back unchanged.
    std::vector<BYTE> b = DefaultBandsBlock(112, 9);
    const BYTE tail[40] = {
        // 72 group 9: step 3, polarity inverted, flag 5, off, delay 10, gain 350
        0x03, 0x01, 0x05, 0x00, 0x0A, 0x00, 0x5E, 0x01,
        // 80 group 10: HPF 100 Hz Bessel slope 1, LPF 8000 Hz LR slope 0
        0x64, 0x00, 0x01, 0x01, 0x40, 0x1F, 0x00, 0x00,
        // 88 group 11: noise gate 60, seven kept bytes
        0x3C, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7,
        // 96 group 12: 1000, 0x11, 0x22, four kept bytes
        0xE8, 0x03, 0x11, 0x22, 0xD1, 0xD2, 0xD3, 0xD4,
        // 104 group 13: "Vocal"
        'V', 'o', 'c', 'a', 'l', 0x00, 0x00, 0x00,
    };
    std::memcpy(b.data() + 72, tail, sizeof(tail));
    return b;
}

TEST_F(MicInput, FreshMicrophoneOfTheParameterSet)
{
    // The parameter set's route holds exactly one microphone, at index 0; index 1 gives nullptr.
    CKTV_MicRoute route;
    const CMIC_InData* p = route.GetAt(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(route.GetAt(1), nullptr);
    EXPECT_EQ(p->GetName(), "Mic 1");
    EXPECT_EQ(p->GetGainText(), "-20.0dB");
    EXPECT_EQ(p->GetLevelStep(), 0);
    EXPECT_EQ(p->GetOn(), 1);
    EXPECT_EQ(p->GetLevelFlag(), 1);
    EXPECT_EQ(p->GetPolarity(), 0);
    EXPECT_EQ(p->GetDelay(), 0);
    EXPECT_EQ(p->GetNoiseGate(), 40);
    EXPECT_EQ(p->GetExtraWord(), 500);
    // The two extra bytes are checked through their sum, so both must be 0.
    EXPECT_EQ(p->GetExtraByte1() + p->GetExtraByte2(), 0);
    EXPECT_EQ(p->GetCurveColor(), RGB(255, 128, 51));
    // There are 11 EQ elements, and band 8 is the last band, of type 2.
    EXPECT_EQ(p->m_eq.GetSize(), 11);
    EXPECT_EQ(p->GetBand(0)->GetType(), 1);
    EXPECT_EQ(p->GetBand(8)->GetType(), 2);
    EXPECT_EQ(p->GetBand(8)->GetFrequency(), 1035);
    EXPECT_EQ(p->GetHpf()->GetFrequency(), 20);
    EXPECT_EQ(p->GetLpf()->GetFrequency(), 20000);
}

// This is a round trip through the live image, because PackToImage writes there and not into a
// given buffer.
TEST_F(MicInput, PackAfterUnpackGivesTheBlockBackWithItsKeptBytes)
{
    const std::vector<BYTE> block = FixtureBlock();
    std::memcpy(LiveBlock(), block.data(), block.size());
    m_mic.LoadFromBlock(LiveBlock());
    EXPECT_EQ(m_mic.GetName(), "Vocal");
    EXPECT_EQ(m_mic.GetLevelStep(), 3);
    EXPECT_EQ(m_mic.GetLevelFlag(), 5);
    EXPECT_EQ(m_mic.GetGain(), 350);
    EXPECT_EQ(m_mic.GetExtraWord(), 1000);
    EXPECT_EQ(m_mic.GetHpf()->GetFamily(), 1);
    EXPECT_EQ(m_mic.GetLpf()->GetFrequency(), 8000);
    // The sum is 0 only when loading has left both crossover dirty marks clear.
    EXPECT_EQ(m_mic.GetHpf()->GetDirty() + m_mic.GetLpf()->GetDirty(), 0);

    // Bytes 0 to 88 are zeroed: the bands, the level group, the crossover group and the one
    // noise-gate byte. Bytes 96 to 99 and 104 to 111 are zeroed too. Bytes 89 to 95 and 100 to 103
    // still hold the fixture markers. Equality with the fixture shows two things: pack rewrites
    // every represented byte from the object, and it leaves the markers alone.
    std::memset(LiveBlock(), 0, 89);
    std::memset(LiveBlock() + 96, 0, 4);
    std::memset(LiveBlock() + 104, 0, 8);
    m_mic.PackToImage();
    EXPECT_EQ(BytesAt(LiveBlock(), 0, 112), block);
}

TEST_F(MicInput, GainZeroFromTheBlockMutesAndPacksZero)
{
    std::vector<BYTE> block = FixtureBlock();
    // Gain word 0 in group 9 is what loads as muted.
    block[78] = 0;
    block[79] = 0;
    m_mic.LoadFromBlock(block.data());
    EXPECT_EQ(m_mic.IsMuted(), 1);
    // The bytes are set to 0xFF first, so the packed 0 is visibly written and not just left over.
    std::memset(LiveBlock() + 78, 0xFF, 2);
    m_mic.PackToImage();
    EXPECT_EQ(BytesAt(LiveBlock(), 78, 2), (std::vector<BYTE>{0, 0}));
    // Any nonzero gain ends the mute.
    m_mic.SetGain(300);
    EXPECT_EQ(m_mic.IsMuted(), 0);
}

TEST_F(MicInput, FullEightCharacterNameIsPackedAsItsFirstSeven)
{
    // The object keeps all eight characters. Pack writes only the first seven and a terminating 0,
    // and it records no notice.
    m_mic.SetName("Micro888");
    EXPECT_EQ(m_mic.GetName(), "Micro888");
    m_mic.PackToImage();
    EXPECT_EQ(BytesAt(LiveBlock(), 104, 8), (std::vector<BYTE>{'M', 'i', 'c', 'r', 'o', '8', '8', 0}));
    EXPECT_TRUE(TakeRecordedNotices().empty());

    // The block itself may hold all eight bytes without a terminator.
    std::vector<BYTE> block = FixtureBlock();
    // On load, eight bytes with no terminator are read as a full eight-character name.
    std::memcpy(block.data() + 104, "ABCDEFGH", 8);
    m_mic.LoadFromBlock(block.data());
    EXPECT_EQ(m_mic.GetName(), "ABCDEFGH");
}

TEST_F(MicInput, GroupPushesAndTheirFrames)
{
    // With the block filled with 0xEE, any byte a push leaves alone still reads 0xEE afterwards.
    std::memset(LiveBlock(), 0xEE, 112);
    m_mic.SetExtraByte1(0x33);
    m_mic.SetExtraByte2(0x44);
    // A group frame is 24 bytes: 16 bytes of framing around one 8-byte group. Bytes 7 to 9 are 1,
    // 0 and the group number (12 here).
    std::vector<BYTE> frame = FrameBytes(m_mic.PushExtraGroup(1));
    ASSERT_EQ(frame.size(), 24u);
    EXPECT_EQ(BytesAt(frame.data(), 7, 3), (std::vector<BYTE>{1, 0, 12}));
    // The push writes the default word 500 (0xF4 0x01) and the two set bytes, and it keeps the
    // last four bytes of the group.
    EXPECT_EQ(BytesAt(LiveBlock(), 96, 8), (std::vector<BYTE>{0xF4, 0x01, 0x33, 0x44, 0xEE, 0xEE, 0xEE, 0xEE}));

    frame = FrameBytes(m_mic.PushNameGroup(1));
    ASSERT_EQ(frame.size(), 24u);
    EXPECT_EQ(BytesAt(frame.data(), 7, 3), (std::vector<BYTE>{1, 0, 13}));
    // The name group payload starts at frame byte 14.
    EXPECT_EQ(BytesAt(frame.data(), 14, 8), (std::vector<BYTE>{'M', 'i', 'c', ' ', '1', 0, 0, 0}));

    // A push with argument 0 still writes the image.
    m_mic.PushLevelGroup(0);
    // The default level group is step 0, polarity 0, flag 1, on 1, delay 0 and gain 400 (0x0190).
    EXPECT_EQ(BytesAt(LiveBlock(), 72, 8), (std::vector<BYTE>{0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x90, 0x01}));
    m_mic.PushNoiseGateGroup(0);
    // Only byte 88 belongs to the noise gate: 40 is 0x28, and the next byte keeps 0xEE.
    EXPECT_EQ(BytesAt(LiveBlock(), 88, 2), (std::vector<BYTE>{0x28, 0xEE}));

    frame = FrameBytes(m_mic.BuildBlockFrame(0));
    // The whole-block frame is 112 + 16 = 128 bytes.
    EXPECT_EQ(frame.size(), 128u);
    EXPECT_EQ(FrameBytes(m_mic.SendBand(2, 2))[9], 2);
    // Band index 9 is past the nine bands, and SendBand gives nullptr.
    EXPECT_EQ(m_mic.SendBand(9, 9), nullptr);
}

TEST_F(MicInput, SettersMarkTheirGroupOnlyWhileConnected)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CMIC_InData&)> set;
        std::function<int(const CMIC_InData&)> mark;
    };
    const auto level = [](const CMIC_InData& m) { return m.GetLevelDirty(); };
    const auto extra = [](const CMIC_InData& m) { return m.GetExtraDirty(); };
    const Case cases[] = {
        {"step", [](CMIC_InData& m) { m.SetLevelStep(2); }, level},
        {"gain", [](CMIC_InData& m) { m.SetGain(0); }, level},
        {"muted", [](CMIC_InData& m) { m.SetMuted(1); }, level},
        {"delay", [](CMIC_InData& m) { m.SetDelay(5); }, level},
        {"on", [](CMIC_InData& m) { m.SetOn(0); }, level},
        {"polarity", [](CMIC_InData& m) { m.SetPolarity(1); }, level},
        {"flag", [](CMIC_InData& m) { m.SetLevelFlag(0); }, level},
        {"noise gate", [](CMIC_InData& m) { m.SetNoiseGate(9); },
         [](const CMIC_InData& m) { return m.GetNoiseGateDirty(); }},
        {"extra word", [](CMIC_InData& m) { m.SetExtraWord(1); }, extra},
        {"extra byte 1", [](CMIC_InData& m) { m.SetExtraByte1(1); }, extra},
        {"extra byte 2", [](CMIC_InData& m) { m.SetExtraByte2(1); }, extra},
        {"name", [](CMIC_InData& m) { m.SetName("X"); }, [](const CMIC_InData& m) { return m.GetNameDirty(); }},
    };
    // Each setter runs twice. While disconnected, no group may be marked. While connected, exactly
    // its own group is marked: the sum of all four marks is 1. ClearPending(0) resets the marks
    // between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_mic.ClearPending(0);
        g_bDeviceConnected = 0;
        c.set(m_mic);
        EXPECT_EQ(m_mic.GetLevelDirty() + m_mic.GetNoiseGateDirty() + m_mic.GetExtraDirty() + m_mic.GetNameDirty(), 0);
        g_bDeviceConnected = 1;
        c.set(m_mic);
        EXPECT_EQ(c.mark(m_mic), 1);
        EXPECT_EQ(m_mic.GetLevelDirty() + m_mic.GetNoiseGateDirty() + m_mic.GetExtraDirty() + m_mic.GetNameDirty(), 1);
    }
}

TEST_F(MicInput, ArchiveWritesTheFieldOrderAndReadsItBack)
{
    m_mic.LoadFromBlock(FixtureBlock().data());
    // Gain 0 is set after the load, so the archive holds gain 0 and the copy comes back muted.
    m_mic.SetGain(0);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_mic.Serialize(ar);
        // The archive is closed inside the inner scope, so all writes are finished before the
        // memory file's bytes are taken.
        ar.Close();
    }
    const std::vector<BYTE>& bytes = file.GetData();
    // The size adds up as 6 bytes of name (length byte 5 and "Vocal") + seven 32-bit fields + one
    // 16-bit value + three 32-bit fields + 48 bytes for each of the 11 EQ elements. That is 6 + 28
    // + 2 + 12 + 528 = 576.
    ASSERT_EQ(bytes.size(), 6u + 7 * 4 + 2 + 3 * 4 + 11 * 48);
    const std::vector<BYTE> head = {
        0x05, 'V',  'o',  'c',  'a',  'l',                   // name
        0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,      // step, on
        0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,      // polarity, flag
        0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00,      // gain, delay
        0x3C, 0x00, 0x00, 0x00, 0xE8, 0x03,                  // noise gate, first value (16-bit)
        0x11, 0x00, 0x00, 0x00, 0x22, 0x00, 0x00, 0x00,      // second, third value
    };
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + head.size()), head);

    CMIC_InData copy;
    // The reader is built with the same band list as the writer, matching the 11 stored EQ
    // elements.
    copy.BuildBands(8, 10, 20000);
    file.Seek(0, CFile::begin);
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(copy.GetName(), "Vocal");
    EXPECT_EQ(copy.IsMuted(), 1);
    EXPECT_EQ(copy.GetExtraWord(), 1000);
    EXPECT_EQ(copy.GetLpf()->GetFrequency(), 8000);
}

TEST_F(MicInput, Texts)
{
    struct Case
    {
        int nLanguage;
        int nStep;
        const char* pszLevel;
    };
    const Case cases[] = {
        {0, 0, " OFF "}, {0, 4, " 4Level"}, {2, 4, " 4Level"}, {1, 0, " 关 "}, {1, 4, " 4级"},
    };
    // Step 0 reads as " OFF " and other steps as the number with a suffix. Language 2 gives the
    // same text as language 0, and language 1 gives the Chinese forms.
    for (const Case& c : cases) {
        g_nLanguage = c.nLanguage;
        m_mic.SetLevelStep(c.nStep);
        EXPECT_EQ(m_mic.GetLevelText(), c.pszLevel);
    }
    // The language is reset so the remaining texts are the language 0 forms. Gain 0 still reads as
    // "-60.0dB" even though it mutes.
    g_nLanguage = 0;
    m_mic.SetNoiseGate(0);
    EXPECT_EQ(m_mic.GetNoiseGateText(), "OFF");
    m_mic.SetGain(0);
    EXPECT_EQ(m_mic.GetGainText(), "-60.0dB");
    EXPECT_EQ(m_mic.GetOnText(), "On");
}

TEST_F(MicInput, WholeListOperationsIncludeTheCrossovers)
{
    EXPECT_TRUE(m_mic.IsEqFlat());
    // Gain code 260 on band 8 breaks flatness.
    m_mic.GetBand(8)->SetGainCode(260);
    EXPECT_FALSE(m_mic.IsEqFlat());
    // Bypass makes the list read as flat and also sets the bypass flag on the LPF, so it reaches
    // the crossovers.
    m_mic.SetEqBypass(1);
    EXPECT_TRUE(m_mic.IsEqFlat());
    EXPECT_EQ(m_mic.GetLpf()->m_bEqBypass, 1);
    m_mic.SetEqBypass(0);
    EXPECT_EQ(m_mic.GetLpf()->m_bEqBypass, 0);

    g_bDeviceConnected = 1;
    // While connected, a crossover frequency change leaves a crossover send pending.
    m_mic.GetHpf()->SetFrequency(400, TRUE);
    EXPECT_TRUE(m_mic.TakeCrossoverPending());

    BYTE crossover[8] = {0xC8, 0x00, 0x02, 0x01, 0x10, 0x27, 0x02, 0x00};  // 200 Hz, 10000 Hz
    // Loading sets the HPF and clears its dirty mark, and it records 10000 as the LPF's sent
    // frequency.
    m_mic.LoadCrossoverGroup(crossover);
    EXPECT_EQ(m_mic.GetHpf()->GetFrequency(), 200);
    EXPECT_EQ(m_mic.GetHpf()->GetDirty(), 0);
    EXPECT_EQ(m_mic.GetLpf()->GetSentFrequency(), 10000);

    CMIC_InData src;
    src.BuildBands(8, 10, 20000);
    src.SetName("Other");
    src.SetGain(123);
    src.SetDelay(9);
    // The HPF is at 200 from the crossover load and reads 20 after the copy. CopyFrom therefore
    // carries the crossovers as well as name, gain and delay.
    m_mic.CopyFrom(src);
    EXPECT_EQ(m_mic.GetName(), "Other");
    EXPECT_EQ(m_mic.GetGain(), 123);
    EXPECT_EQ(m_mic.GetDelay(), 9);
    EXPECT_EQ(m_mic.GetHpf()->GetFrequency(), 20);
}

}  // namespace
