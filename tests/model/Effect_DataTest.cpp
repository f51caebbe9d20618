// Effect block: the packed area of a fresh effect against hand-written
// bytes, load and pack, the bytes it never touches, marks, archive and texts.

#include "InputsFixture.h"

#include "model/DeviceFrame.h"
#include "model/Effect_Data.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <functional>

namespace {

class EffectBlockTest : public InputsFixture
{
protected:
    // Gives a raw byte view of the global g_effectBlockLive. The tests fill and read 152 bytes
    // through this view, and PackToImage writes into it.
    static BYTE* LiveArea() { return reinterpret_cast<BYTE*>(&g_effectBlockLive); }

    // gtest builds a new fixture for each test, so every test starts with a freshly constructed
    // effect and its defaults.
    CEffect_Data m_effect;
};

TEST_F(EffectBlockTest, FreshEffectPacksItsDefaults)
{
    // The 0xEE fill shows every byte the packer skips. It survives in bytes 24..119 and in the
    // gaps inside both parameter groups, at offsets 132, 133, 135, 141 and 142.
    std::memset(LiveArea(), 0xEE, 152);
    m_effect.PackToImage();

    // The bands are three 8-byte records starting at offset 0. Each starts with a little-endian
    // 16-bit frequency: 0x64 0x00 is 100, 0xE8 0x03 is 1000, 0x10 0x27 is 10000.
    const std::vector<BYTE> bands = {
        0x64, 0x00, 0x58, 0x02, 0x34, 0x00, 0x00, 0x00,  // 100 Hz, 0 dB, index 52
        0xE8, 0x03, 0x58, 0x02, 0x34, 0x00, 0x00, 0x00,  // 1000 Hz
        0x10, 0x27, 0x58, 0x02, 0x34, 0x00, 0x00, 0x00,  // 10000 Hz
    };
    EXPECT_EQ(BytesAt(LiveArea(), 0, 24), bands);
    const std::vector<BYTE> tail = {
        0x14, 0x00, 0x02, 0x00, 0x20, 0x4E, 0x02, 0x00,  // 120 crossover: 20 Hz, 20000 Hz, Butterworth
        0x14, 0x54, 0x32, 0x44, 0xEE, 0xEE, 0x00, 0xEE,  // 128 first group
        0x12, 0x32, 0x00, 0x28, 0x32, 0xEE, 0xEE, 0x00,  // 136 second group
        'E',  'f',  'f',  'e',  'c',  't',  0x00, 0x00,  // 144 name
    };
    EXPECT_EQ(BytesAt(LiveArea(), 120, 32), tail);
    // Bytes 24..119 are never written by the effect object.
    EXPECT_EQ(BytesAt(LiveArea(), 24, 96), std::vector<BYTE>(96, 0xEE));
}

TEST_F(EffectBlockTest, LoadThenPackKeepsTheArea)
{
    // Every byte starts as 0x5C, so the skipped range and the group gaps hold a known value that
    // packing must leave as it is.
    std::vector<BYTE> area(152, 0x5C);
    const BYTE bands[24] = {
        0xC8, 0x00, 0x76, 0x02, 0x34, 0x00, 0x00, 0x00,  // 200 Hz +3.0 dB
        0xD0, 0x07, 0x30, 0x02, 0x64, 0x00, 0x00, 0x00,  // 2000 Hz -4.0 dB index 100
        0x10, 0x27, 0x58, 0x02, 0x00, 0x00, 0x00, 0x00,  // 10000 Hz, 0 dB, index 0
    };
    const BYTE tail[32] = {
        0x96, 0x00, 0x00, 0x01, 0x70, 0x17, 0x01, 0x00,  // HPF 150 Hz LR, LPF 6000 Hz Bessel
        0x78, 0x0A, 0x0B, 0x0C, 0x5C, 0x5C, 0x0D, 0x5C,  // pan 120, delay 10, percent B 11, A 12, value 13
        0x0E, 0x0F, 0x10, 0x11, 0x12, 0x5C, 0x5C, 0x13,  // time, A, value, B, C, delay 19
        'R',  'e',  'v',  'e',  'r',  'b',  0x00, 0x00,  // name
    };
    std::memcpy(area.data(), bands, sizeof(bands));
    std::memcpy(area.data() + 120, tail, sizeof(tail));
    std::memcpy(LiveArea(), area.data(), area.size());

    // Loading reads the same offsets that packing writes. One field from each region is sampled:
    // name, both groups, a band, and both crossover filters.
    m_effect.LoadFromRecord(LiveArea());
    EXPECT_EQ(m_effect.GetName(), "Reverb");
    EXPECT_EQ(m_effect.GetGroup1Pan(), 120);
    EXPECT_EQ(m_effect.GetGroup2Delay(), 19);
    EXPECT_EQ(m_effect.GetBand(1)->GetFrequency(), 2000);
    EXPECT_EQ(m_effect.GetHpf()->GetFrequency(), 150);
    EXPECT_EQ(m_effect.GetLpf()->GetFamily(), 1);

    // Only the written ranges are reset before packing, while bytes 24..119 still hold the copy
    // from area. Comparing all 152 bytes therefore checks that every loaded field is packed back
    // and that nothing else changes.
    std::memset(LiveArea(), 0x5C, 24);
    std::memset(LiveArea() + 120, 0x5C, 32);
    m_effect.PackToImage();
    EXPECT_EQ(BytesAt(LiveArea(), 0, 152), area);
}

TEST_F(EffectBlockTest, NameOfEightCharactersLoadsAsSeven)
{
    std::vector<BYTE> area(152, 0);
    std::memcpy(area.data(), DefaultBandsBlock(24, 3).data(), 24);
    const BYTE crossover[8] = {0x14, 0x00, 0x02, 0x00, 0x20, 0x4E, 0x02, 0x00};
    std::memcpy(area.data() + 120, crossover, 8);
    // The 8-byte name field is filled with no terminating zero, and the loader keeps only the
    // first seven characters.
    std::memcpy(area.data() + 144, "Chorus12", 8);
    m_effect.LoadFromRecord(area.data());
    EXPECT_EQ(m_effect.GetName(), "Chorus1");
}

TEST_F(EffectBlockTest, PushesAddressTheirFrameGroups)
{
    struct Case
    {
        const char* pszName;
        std::function<CSendData*(CEffect_Data&)> push;
        int nGroup;
    };
    // Each push must build a 24-byte frame whose bytes 7..9 are 2, 0 and the group. The groups are
    // 8 for crossover, 9 and 10 for the parameter groups, 11 for the name, and 2 for band 2.
    const Case cases[] = {
        {"name", [](CEffect_Data& e) { return e.PushNameGroup(); }, 11},
        {"first group", [](CEffect_Data& e) { return e.PushParam1Group(); }, 9},
        {"second group", [](CEffect_Data& e) { return e.PushParam2Group(); }, 10},
        {"crossover", [](CEffect_Data& e) { return e.PushCrossoverGroup(1); }, 8},
        {"band 2", [](CEffect_Data& e) { return e.SendBand(2, 2); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> frame = FrameBytes(c.push(m_effect));
        ASSERT_EQ(frame.size(), 24u);
        EXPECT_EQ(BytesAt(frame.data(), 7, 3), (std::vector<BYTE>{2, 0, static_cast<BYTE>(c.nGroup)}));
    }
    // Crossover index 0 gives no frame, while index 1 does. The whole-block frame is 16 bytes plus
    // 96.
    EXPECT_EQ(m_effect.PushCrossoverGroup(0), nullptr);
    EXPECT_EQ(FrameBytes(m_effect.BuildBlockFrame(0)).size(), 16u + 96);
}

TEST_F(EffectBlockTest, SettersMarkTheirGroupOnlyWhileConnected)
{
    using Setter = void (CEffect_Data::*)(int);
    const Setter group1[] = {&CEffect_Data::SetGroup1Pan, &CEffect_Data::SetGroup1Delay,
                             &CEffect_Data::SetGroup1PercentB, &CEffect_Data::SetGroup1PercentA,
                             &CEffect_Data::SetGroup1Value};
    const Setter group2[] = {&CEffect_Data::SetGroup2Time, &CEffect_Data::SetGroup2PercentA,
                             &CEffect_Data::SetGroup2Value, &CEffect_Data::SetGroup2PercentB,
                             &CEffect_Data::SetGroup2PercentC, &CEffect_Data::SetGroup2Delay};
    // Each setter is called once while disconnected, where no mark is expected, and once while
    // connected, where only its own group's mark is expected. Pending marks are cleared first, and
    // the values 7 and 8 differ, so the second call never repeats the stored value.
    const auto check = [&](Setter set, int nExpected1, int nExpected2) {
        m_effect.ClearPending(0);
        g_bDeviceConnected = 0;
        (m_effect.*set)(7);
        EXPECT_EQ(m_effect.GetParam1Dirty() + m_effect.GetParam2Dirty() + m_effect.GetNameDirty(), 0);
        g_bDeviceConnected = 1;
        (m_effect.*set)(8);
        EXPECT_EQ(m_effect.GetParam1Dirty(), nExpected1);
        EXPECT_EQ(m_effect.GetParam2Dirty(), nExpected2);
        EXPECT_EQ(m_effect.GetNameDirty(), 0);
    };
    for (Setter s : group1)
        check(s, 1, 0);
    for (Setter s : group2)
        check(s, 0, 1);
    g_bDeviceConnected = 1;
    m_effect.SetName("Echo");
    // A name change marks the name group, not either parameter group.
    EXPECT_EQ(m_effect.GetNameDirty(), 1);
}

TEST_F(EffectBlockTest, ArchiveLeavesOutPercentC)
{
    m_effect.SetGroup2PercentC(77);
    m_effect.SetGroup1Pan(150);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_effect.Serialize(ar);
        ar.Close();
    }
    // The stored size is 7 + 11 * 4 + 5 * 48 = 291 bytes. The first 7 bytes are the length byte
    // and "Effect".
    ASSERT_EQ(file.GetData().size(), 7u + 11 * 4 + 5 * 48);
    // After the name come pan 150 (0x96) and 84 (0x54) as 4-byte little-endian values. 84 is the
    // fresh first-group byte at offset 129.
    const std::vector<BYTE> head = {0x06, 'E', 'f', 'f', 'e', 'c', 't', 0x96, 0x00, 0x00, 0x00, 0x54, 0x00, 0x00, 0x00};
    EXPECT_EQ(BytesAt(file.GetData().data(), 0, 15), head);

    CEffect_Data copy;
    file.Seek(0, CFile::begin);
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(copy.GetGroup1Pan(), 150);
    // PercentC reads 50, the fresh default (0x32 at offset 140), not the 77 set before storing.
    // PercentB 40 is its default 0x28.
    EXPECT_EQ(copy.GetGroup2PercentC(), 50);
    EXPECT_EQ(copy.GetGroup2PercentB(), 40);
}

TEST_F(EffectBlockTest, Texts)
{
    struct Case
    {
        int nPan;
        const char* pszPan;
    };
    // Pan 0..99 reads R_ with 100 - pan percent, 100 reads OFF, and 101..195 reads L_ with pan -
    // 100 percent. 196 and above read empty; for example, 20 gives R_80%.
    const Case pans[] = {{0, "R_100%"}, {20, "R_80%"}, {99, "R_1%"}, {100, "OFF"},
                         {101, "L_1%"}, {195, "L_95%"}, {196, ""}, {255, ""}};
    for (const Case& c : pans) {
        m_effect.SetGroup1Pan(c.nPan);
        EXPECT_EQ(m_effect.GetGroup1PanText(), c.pszPan) << c.nPan;
    }
    // These texts come from the fresh defaults. Delay byte 0x54 = 84 reads 168ms, percent A 0x44 =
    // 68%, percent B 0x32 = 50%, time 0x12 = 18 reads 1.8s, second-group percent B 0x28 = 40%, and
    // the second delay byte 0 reads 0ms.
    EXPECT_EQ(m_effect.GetGroup1DelayText(), "168ms");
    EXPECT_EQ(m_effect.GetGroup1PercentAText(), "68%");
    EXPECT_EQ(m_effect.GetGroup1PercentBText(), "50%");
    EXPECT_EQ(m_effect.GetGroup1ValueText(), "0");
    EXPECT_EQ(m_effect.GetGroup2TimeText(), "1.8s");
    EXPECT_EQ(m_effect.GetGroup2PercentBText(), "40%");
    EXPECT_EQ(m_effect.GetGroup2PercentCText(), "50%");
    EXPECT_EQ(m_effect.GetGroup2DelayText(), "0ms");
}

TEST_F(EffectBlockTest, CurveAndWholeListOperations)
{
    // With every band flat, the curve lies on the 0 dB line, moved 10 px down by the plot's top
    // offset.
    m_effect.SetPlotRect(CRect(0, 0, 600, 240));
    EXPECT_EQ(m_effect.m_ptCurve[200].y, GainToPlotY(0.0, 240) + 10);
    // Gain code 300 on band 1 makes IsEqFlat false. After UpdateCurve, point 136 lies above the
    // zero line, which means a smaller y.
    m_effect.GetBand(1)->SetGainCode(300);
    EXPECT_FALSE(m_effect.IsEqFlat());
    m_effect.UpdateCurve();
    EXPECT_LT(m_effect.m_ptCurve[136].y, GainToPlotY(0.0, 240) + 10);
    // Bypass makes the EQ count as flat again, even though band 1 still holds its boost.
    m_effect.SetEqBypass(1);
    EXPECT_TRUE(m_effect.IsEqFlat());
    EXPECT_EQ(m_effect.GetCurveColor(), RGB(255, 0, 0));
    EXPECT_EQ(m_effect.GetCurveGdipColor(), g_clrEffectCurve);
}

}  // namespace
