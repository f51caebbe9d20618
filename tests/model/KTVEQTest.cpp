/*
 * Checks CKTVEQ, a list of CFilter elements: bands first, then one high-pass and one low-pass
 * element. BuildOutputBands, BuildMusicBands, BuildMicBands and BuildEffectBands lay out those
 * elements. PackBand and UnpackBand turn one element into and out of an eight-byte BandRecord,
 * while SumResponse and ElementCurve turn element curves into plot points. CopyFrom and Serialize
 * move settings between lists, and LoadCrossover loads both crossover elements from one record.
 * The fixture keeps the link off unless a case turns it on, and restores the previous state
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/AppGlobals.h"
#include "model/EqCurveData.h"
#include "model/KTVEQ.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace {

class KTVEQTest : public ::testing::Test
{
protected:
    // Several cases set g_bDeviceConnected = 1 and leave it set, so TearDown puts back the value
    // saved here.
    void SetUp() override
    {
        m_savedConnected = g_bDeviceConnected.load();
        g_bDeviceConnected = 0;
    }
    void TearDown() override { g_bDeviceConnected = m_savedConnected; }

    int m_savedConnected = 0;
};

// Gives the record's bytes exactly as laid out in memory, so expectations compare the layout byte
// for byte.
std::vector<BYTE> Bytes(const BandRecord& rec)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&rec);
    return std::vector<BYTE>(p, p + sizeof(rec));
}

// Copies sizeof(BandRecord) bytes from the list, so each list must hold at least that many; every
// list here has eight.
BandRecord FromBytes(std::initializer_list<BYTE> bytes)
{
    BandRecord rec;
    std::memcpy(&rec, std::data(bytes), sizeof(rec));
    return rec;
}

// These arguments give 33 elements. The 31 bands use g_outputBandFreqs for both frequency and sent
// frequency, each with its own index, off and clean. Then come the high-pass at 31, with band
// index 32 and m_bBand 0 so it follows the crossover rule, and the low-pass at 32.
TEST_F(KTVEQTest, OutputListHasBandsThenHighPassThenLowPass)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 100, 20000);
    ASSERT_EQ(eq.GetSize(), 33);
    for (int i = 0; i < 31; ++i) {
        CFilter* f = eq.GetFilter(i);
        EXPECT_EQ(f->GetFrequency(), g_outputBandFreqs[i]);
        EXPECT_EQ(f->GetSentFrequency(), g_outputBandFreqs[i]);
        EXPECT_EQ(f->GetBandIndex(), i);
        EXPECT_EQ(f->GetType(), FILTER_PEQ);
        EXPECT_EQ(f->m_bOff, 1);
        EXPECT_EQ(f->GetDirty(), 0);
    }
    CFilter* hpf = eq.GetHpf();
    CFilter* lpf = eq.GetLpf();
    EXPECT_EQ(hpf, eq.GetFilter(31));
    EXPECT_EQ(lpf, eq.GetFilter(32));
    EXPECT_EQ(hpf->GetFrequency(), 100);
    EXPECT_EQ(hpf->m_nRangeMode, 9);
    EXPECT_EQ(hpf->GetBandIndex(), 32);
    EXPECT_EQ(hpf->m_bBand, 0);
    EXPECT_EQ(lpf->GetType(), FILTER_LOW_PASS);
    EXPECT_EQ(lpf->GetFrequency(), 20000);
    EXPECT_EQ(lpf->m_nRangeMode, 12);
    EXPECT_EQ(lpf->GetFamily(), FAMILY_BUTTERWORTH);
    EXPECT_EQ(lpf->GetSlope(), SLOPE_12DB);
}

// In the music list, bands 14 and 30 start at 20000 and band 15 at 630; both crossovers use slope
// variant 1, the two-slope texts. The microphone list has shelves at elements 0 and 8 around PEQ
// bands. The effect list has five elements, with range mode 8 on both crossovers.
TEST_F(KTVEQTest, InputMicrophoneAndEffectDefaults)
{
    CKTVEQ music;
    music.BuildMusicBands(30, 32, 20000);
    ASSERT_EQ(music.GetSize(), 33);
    EXPECT_EQ(music.GetFilter(14)->GetFrequency(), 20000);
    EXPECT_EQ(music.GetFilter(15)->GetFrequency(), 630);
    EXPECT_EQ(music.GetFilter(30)->GetFrequency(), 20000);
    EXPECT_EQ(music.GetHpf()->GetFrequency(), 20);
    EXPECT_EQ(music.GetHpf()->m_nSlopeVariant, 1);
    EXPECT_EQ(music.GetLpf()->m_nSlopeVariant, 1);
    EXPECT_EQ(music.GetHpf()->GetDirty(), 0);

    CKTVEQ mic;
    mic.BuildMicBands(8, 10, 20000);
    ASSERT_EQ(mic.GetSize(), 11);
    EXPECT_EQ(mic.GetFilter(0)->GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(mic.GetFilter(8)->GetType(), FILTER_HIGH_SHELF);
    EXPECT_EQ(mic.GetFilter(8)->GetFrequency(), 1035);
    EXPECT_EQ(mic.GetFilter(4)->GetType(), FILTER_PEQ);
    EXPECT_EQ(mic.GetLpf()->GetBandIndex(), 10);

    CKTVEQ effect;
    effect.BuildEffectBands(2, 8, 20000);
    ASSERT_EQ(effect.GetSize(), 5);
    EXPECT_EQ(effect.GetFilter(2)->GetFrequency(), 10000);
    EXPECT_EQ(effect.GetHpf()->m_nRangeMode, 8);
    EXPECT_EQ(effect.GetLpf()->m_nRangeMode, 8);
    EXPECT_EQ(effect.GetLpf()->GetBandIndex(), 8);
}

// The packed gain field is the gain code plus 400: code 200 packs as 600, 230 as 630 and 0 as 400.
// Both bypass and the EQ hold pack as 600, so the unit gets a flat band while the element keeps
// its stored gain.
TEST_F(KTVEQTest, PackBandMatchesTheDeviceBytes)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 100, 20000);
    // 1000 Hz, gain 600, bandwidth 52, slope 0, type 0.
    EXPECT_EQ(Bytes(eq.PackBand(17)), (std::vector<BYTE>{0xE8, 0x03, 0x58, 0x02, 0x34, 0x00, 0x00, 0x00}));

    CFilter* band = eq.GetFilter(17);
    band->SetGainCode(230);
    EXPECT_EQ(static_cast<int>(eq.PackBand(17).wGain), 630);
    band->SetBypass(TRUE);
    EXPECT_EQ(static_cast<int>(eq.PackBand(17).wGain), 600);
    band->SetBypass(FALSE);
    band->SetEqBypass(TRUE);
    EXPECT_EQ(static_cast<int>(eq.PackBand(17).wGain), 600);
    band->SetEqBypass(FALSE);
    band->SetGainCode(0);
    band->SetType(FILTER_HIGH_SHELF);
    band->SetSlope(1, FALSE);
    band->SetBandwidthIndex(295);
    // 1000 Hz, -20 dB = 400, bandwidth 295, slope 1, type 2.
    EXPECT_EQ(Bytes(eq.PackBand(17)), (std::vector<BYTE>{0xE8, 0x03, 0x90, 0x01, 0x27, 0x01, 0x01, 0x02}));
}

// PackBand returns the record by value: the first record still reads 20 after band 30 is packed.
TEST_F(KTVEQTest, PackedRecordsAreIndependentCopies)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 100, 20000);
    BandRecord first = eq.PackBand(0);
    BandRecord second = eq.PackBand(30);
    EXPECT_EQ(static_cast<int>(first.wFreq), 20);
    EXPECT_EQ(static_cast<int>(second.wFreq), 20000);
}

// From 1000 to 4000 while connected the ratio is 4, so sent stays 1000. The scans then pack 2000,
// then 4000, then 4000 again on the scan that clears dirty. The size check ends the loop after ten
// scans.
TEST_F(KTVEQTest, FarMoveIsSentOneOctavePerScan)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 100, 20000);
    CFilter* band = eq.GetFilter(17);
    g_bDeviceConnected = 1;
    band->SetFrequency(4000, TRUE);
    std::vector<int> sent;
    while (band->GetDirty() && sent.size() < 10) {
        band->AdvanceSentFrequency(0);  // the scan advances before it packs
        sent.push_back(eq.PackBand(17).wFreq);
    }
    EXPECT_EQ(sent, (std::vector<int>{2000, 4000, 4000}));
}

// UnpackBand sets frequency and sent frequency together and clears dirty, so the pending 260 gain
// set while connected is dropped. A packed gain of 600 is 0 dB, which leaves the band off. Packing
// the loaded cut again gives the same bytes.
TEST_F(KTVEQTest, UnpackBandSetsTheBandAndLeavesItClean)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 100, 20000);
    CFilter* band = eq.GetFilter(3);
    g_bDeviceConnected = 1;
    band->SetGainCode(260);
    ASSERT_EQ(band->GetDirty(), 1);

    // 0 dB: off with gain 0.0.
    BandRecord flat = FromBytes({0xF4, 0x01, 0x58, 0x02, 0x34, 0x00, 0x00, 0x00});
    eq.UnpackBand(&flat, 3);
    EXPECT_EQ(band->GetFrequency(), 500);
    EXPECT_EQ(band->GetSentFrequency(), 500);
    EXPECT_EQ(band->m_bOff, 1);
    EXPECT_EQ(band->m_dGain, 0.0);
    EXPECT_EQ(band->GetDirty(), 0);

    // -20 dB low shelf, 12 dB/oct, bandwidth 95.
    BandRecord cut = FromBytes({0x64, 0x00, 0x90, 0x01, 0x5F, 0x00, 0x01, 0x01});
    eq.UnpackBand(&cut, 3);
    EXPECT_EQ(band->GetFrequency(), 100);
    EXPECT_NEAR(band->m_dGain, -20.0, 1e-9);
    EXPECT_EQ(band->m_bOff, 0);
    EXPECT_EQ(band->GetBandwidthIndex(), 95);
    EXPECT_EQ(band->GetSlope(), 1);
    EXPECT_EQ(band->GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(band->GetDirty(), 0);
    EXPECT_EQ(Bytes(eq.PackBand(3)), Bytes(cut));
}

struct OutOfRangeCase
{
    std::initializer_list<BYTE> bytes;
    int freq;
    int gainCode;
    int bandwidthIndex;
    int type;
};

// Unpacked fields are clamped: frequency to 20..20000, gain code to 0..400 and bandwidth index to
// 0..295. Types 3 and 9 become PEQ while type 2 is kept, and dirty stays 0 in every case. Indexes
// outside the list and a null record are ignored, so element 0 is still a low shelf.
TEST_F(KTVEQTest, UnpackBandClampsValuesTheUnitShouldNeverSend)
{
    const OutOfRangeCase cases[] = {
        // frequency 0, gain field 0 (code -400), bandwidth 0xFFFF (-1), type 9
        {{0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x09}, 20, 0, 0, FILTER_PEQ},
        // frequency 0xFFFF (-1), gain 0x7FFF, bandwidth 1000, type 3
        {{0xFF, 0xFF, 0xFF, 0x7F, 0xE8, 0x03, 0x00, 0x03}, 20, 400, 295, FILTER_PEQ},
        // frequency 30000, gain 0x8000, bandwidth 296, type 2
        {{0x30, 0x75, 0x00, 0x80, 0x28, 0x01, 0x00, 0x02}, 20000, 0, 295, FILTER_HIGH_SHELF},
    };
    for (const OutOfRangeCase& c : cases) {
        CKTVEQ eq;
        eq.BuildOutputBands(30, 32, 9, 100, 20000);
        BandRecord rec = FromBytes(c.bytes);
        eq.UnpackBand(&rec, 5);
        CFilter* band = eq.GetFilter(5);
        EXPECT_EQ(band->GetFrequency(), c.freq);
        EXPECT_EQ(band->GetSentFrequency(), c.freq);
        EXPECT_EQ(GainToCode(band->m_dGain), c.gainCode);
        EXPECT_EQ(band->GetBandwidthIndex(), c.bandwidthIndex);
        EXPECT_EQ(band->GetType(), c.type);
        EXPECT_EQ(band->GetDirty(), 0);
    }
    CKTVEQ eq;
    eq.BuildMicBands(8, 10, 20000);
    BandRecord rec = FromBytes({0xE8, 0x03, 0x58, 0x02, 0x34, 0x00, 0x00, 0x00});
    eq.UnpackBand(&rec, 11);  // no such element: ignored
    eq.UnpackBand(&rec, -1);
    eq.UnpackBand(nullptr, 0);
    EXPECT_EQ(eq.GetFilter(0)->GetType(), FILTER_LOW_SHELF);
}

// Unpacking sets several fields of an element and computes its curve once,
// after the last: the curve must still be the one of all its new values.
TEST_F(KTVEQTest, UnpackedElementsDrawTheCurveOfTheirNewValues)
{
    const CRect plot(0, 0, 600, 240);
    // Every response value and plot point must match exactly, so a field applied after the curve
    // was computed would show up as a mismatch.
    auto expectSameCurve = [](const CFilter& got, const CFilter& want) {
        for (int i = 0; i < FREQ_POINTS; ++i)
            ASSERT_EQ(got.m_response[i], want.m_response[i]) << "point " << i;
        for (int i = 0; i < FILTER_CURVE_POINTS; ++i)
            ASSERT_EQ(got.m_points[i], want.m_points[i]) << "point " << i;
    };

    struct BandCase
    {
        std::initializer_list<BYTE> bytes;
        int type;
        int freq;
        int gainCode;
        int bandwidthIndex;
        int slope;
    };
    const BandCase bands[] = {
        // +6 dB peak at 1 kHz, bandwidth 52
        {{0xE8, 0x03, 0x94, 0x02, 0x34, 0x00, 0x00, 0x00}, FILTER_PEQ, 1000, 260, 52, 0},
        // -20 dB low shelf at 100 Hz, bandwidth 95, 12 dB/oct
        {{0x64, 0x00, 0x90, 0x01, 0x5F, 0x00, 0x01, 0x01}, FILTER_LOW_SHELF, 100, 0, 95, 1},
        // back to 0 dB: flat again
        {{0xF4, 0x01, 0x58, 0x02, 0x34, 0x00, 0x00, 0x00}, FILTER_PEQ, 500, 200, 52, 0},
    };
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 100, 20000);
    eq.SetPlotRect(plot);
    for (const BandCase& c : bands) {
        SCOPED_TRACE(testing::Message() << "band at " << c.freq << " Hz");
        BandRecord rec = FromBytes(c.bytes);
        eq.UnpackBand(&rec, 3);
        // The reference is built with separate setters, each recomputing its curve. Equal curves
        // mean the single computation during unpacking used every new value.
        CFilter want;
        want.SetPlotRect(plot);
        want.SetType(c.type);
        want.SetSlope(c.slope, FALSE);
        want.SetFrequency(c.freq, FALSE);
        want.SetBandwidthIndex(c.bandwidthIndex);
        want.SetGainCode(c.gainCode);
        expectSameCurve(*eq.GetFilter(3), want);
    }

    // High-pass 80 Hz Linkwitz-Riley 24 dB/oct, low-pass 5 kHz Butterworth
    // 12 dB/oct.
    const BYTE crossover[] = {0x50, 0x00, 0x00, 0x02, 0x88, 0x13, 0x02, 0x00};
    // One record carries both crossover elements. The reference sets family, slope and frequency
    // on each element directly.
    LoadCrossover(crossover, eq.GetHpf(), eq.GetLpf());
    CKTVEQ ref;
    ref.BuildOutputBands(30, 32, 9, 100, 20000);
    ref.SetPlotRect(plot);
    ref.GetHpf()->SetFamily(FAMILY_LINKWITZ_RILEY, FALSE);
    ref.GetHpf()->SetSlope(SLOPE_24DB, FALSE);
    ref.GetHpf()->SetFrequency(80, FALSE);
    ref.GetLpf()->SetFamily(FAMILY_BUTTERWORTH, FALSE);
    ref.GetLpf()->SetSlope(SLOPE_12DB, FALSE);
    ref.GetLpf()->SetFrequency(5000, FALSE);
    expectSameCurve(*eq.GetHpf(), *ref.GetHpf());
    expectSameCurve(*eq.GetLpf(), *ref.GetLpf());
}

// Each x is FreqToPlotX of the table frequency for width 600, plus 40. Each y is GainToPlotY of
// the summed response for height 240, plus 10. With defaults, only the 100 Hz high-pass is not
// flat, so the sum equals its curve alone.
TEST_F(KTVEQTest, SumResponseAddsEveryElement)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 100, 20000);
    eq.SetPlotRect(CRect(0, 0, 600, 240));
    eq.SumResponse();
    // The output's default high-pass at 100 Hz is active; everything else flat.
    const CFilter* hpf = eq.GetHpf();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        EXPECT_EQ(eq.m_points[i].x, FreqToPlotX(g_freqTable[i], 600) + 40);
        EXPECT_EQ(eq.m_points[i].y, GainToPlotY(hpf->m_response[i], 240) + 10);
    }

    eq.GetHpf()->SetFrequency(20, FALSE);
    eq.GetFilter(17)->SetGainCode(260);
    eq.GetFilter(18)->SetGainCode(230);
    // With the high-pass moved to 20 Hz, the sum equals bands 17 and 18 alone. The same sum also
    // fills the float points m_pointsF.
    eq.SumResponse();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        double s = eq.GetFilter(17)->m_response[i] + eq.GetFilter(18)->m_response[i];
        EXPECT_EQ(eq.m_points[i].y, GainToPlotY(s, 240) + 10);
        EXPECT_FLOAT_EQ(eq.m_pointsF[i].Y, GainToPlotYF(s, 240) + 10);
    }
}

// With every element flat, each point lies on the 0 dB line: GainToPlotY(0, 240) + 10, which is
// 130 in the float points. ElementCurve(0) then writes element 0's curve alone into m_points.
TEST_F(KTVEQTest, AllFlatListSitsOnTheZeroLine)
{
    CKTVEQ eq;
    eq.BuildMusicBands(30, 32, 20000);
    eq.SetPlotRect(CRect(0, 0, 600, 240));
    eq.SumResponseF();
    eq.SumResponse();
    for (int i = 0; i < FREQ_POINTS; ++i) {
        EXPECT_EQ(eq.m_points[i].y, GainToPlotY(0, 240) + 10);
        EXPECT_FLOAT_EQ(eq.m_pointsF[i].Y, 130.0f);
    }
    eq.GetFilter(0)->SetGainCode(300);
    eq.ElementCurve(0);
    EXPECT_EQ(eq.m_points[0].y, GainToPlotY(eq.GetFilter(0)->m_response[0], 240) + 10);
}

// CopyFrom takes the gain 300 and the 250 Hz high-pass, but the destination keeps its range mode
// 11 and its band indexes.
TEST_F(KTVEQTest, CopyFromCopiesSettingsNotIdentity)
{
    CKTVEQ src, dst;
    src.BuildOutputBands(30, 32, 9, 100, 20000);
    dst.BuildOutputBands(30, 32, 11, 100, 20000);
    src.GetFilter(4)->SetGainCode(300);
    src.GetHpf()->SetFrequency(250, FALSE);
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetFilter(4)->GetGainCode(), 300);
    EXPECT_EQ(dst.GetHpf()->GetFrequency(), 250);
    EXPECT_EQ(dst.GetHpf()->m_nRangeMode, 11);
    EXPECT_EQ(dst.GetFilter(4)->GetBandIndex(), 4);
}

// Serialize writes one FILTER_ARCHIVE_BYTES record per element in list order, 11 here. Loading
// restores every stored field, keeps the dirty mark set on element 2 beforehand, and recomputes
// each response curve.
TEST_F(KTVEQTest, ArchiveOfAMicrophoneListRoundTrips)
{
    CKTVEQ src;
    src.BuildMicBands(8, 10, 20000);
    src.GetFilter(0)->SetGainCode(260);
    src.GetFilter(3)->SetBandwidthIndex(200);
    src.GetFilter(8)->SetSlope(1, FALSE);
    src.GetHpf()->SetFrequency(80, FALSE);
    src.GetHpf()->SetSlope(1, FALSE);
    src.GetLpf()->SetFamily(FAMILY_LINKWITZ_RILEY, FALSE);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        src.Serialize(ar);
        ar.Close();
    }
    ASSERT_EQ(file.GetData().size(), 11u * FILTER_ARCHIVE_BYTES);

    CKTVEQ dst;
    dst.BuildMicBands(8, 10, 20000);
    dst.GetFilter(2)->m_bDirty = 1;
    CMemFile in(file.GetData().data(), static_cast<UINT>(file.GetData().size()));
    {
        CArchive ar(&in, CArchive::load);
        dst.Serialize(ar);
    }
    for (int k = 0; k < 11; ++k) {
        const CFilter* a = src.GetFilter(k);
        const CFilter* b = dst.GetFilter(k);
        EXPECT_EQ(b->GetType(), a->GetType()) << k;
        EXPECT_EQ(b->GetFrequency(), a->GetFrequency()) << k;
        EXPECT_EQ(b->GetSentFrequency(), a->GetSentFrequency()) << k;
        EXPECT_EQ(b->m_dGain, a->m_dGain) << k;
        EXPECT_EQ(b->m_bOff, a->m_bOff) << k;
        EXPECT_EQ(b->m_bEqBypass, a->m_bEqBypass) << k;
        EXPECT_EQ(b->m_dBandwidth, a->m_dBandwidth) << k;
        EXPECT_EQ(b->GetFamily(), a->GetFamily()) << k;
        EXPECT_EQ(b->GetSlope(), a->GetSlope()) << k;
        EXPECT_EQ(b->GetBandIndex(), a->GetBandIndex()) << k;
    }
    EXPECT_EQ(dst.GetFilter(2)->GetDirty(), 1);
    for (int i = 0; i < FREQ_POINTS; ++i)
        ASSERT_EQ(dst.GetFilter(0)->m_response[i], src.GetFilter(0)->m_response[i]);  // recomputed on load
}

}  // namespace
