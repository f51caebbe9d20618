/*
 * Checks CFilter, a single EQ band or crossover element, through its setters and the two globals
 * it reads. g_bDeviceConnected decides whether a frequency change reaches the sent frequency at
 * once or waits to be stepped toward the target by AdvanceSentFrequency. g_nLanguage picks the
 * text tables. The cases cover defaults, the follow and stepping rules, gain codes and the two
 * bypass states, texts and labels, and the archive layout compared byte for byte with
 * FILTER_FIXTURE. The fixture saves and restores both globals, so each case starts disconnected
 * and in language 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/AppGlobals.h"
#include "model/ControlSeams.h"
#include "model/Filter.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

namespace {

// Runs each test with a chosen link state and language and restores them.
class FilterTest : public ::testing::Test
{
protected:
    // Several cases set g_bDeviceConnected in the middle of their bodies and never clear it.
    // Saving the globals here and restoring them in TearDown keeps one case's link state and
    // language out of the next.
    void SetUp() override
    {
        m_savedConnected = g_bDeviceConnected.load();
        m_savedLanguage = g_nLanguage;
        g_bDeviceConnected = 0;
        g_nLanguage = 0;
    }
    void TearDown() override
    {
        g_bDeviceConnected = m_savedConnected;
        g_nLanguage = m_savedLanguage;
    }

    // Band mode is switched off before the frequency is set because a crossover follows a new
    // frequency by a different rule from a band. A FALSE set also puts the sent frequency at the
    // same value, which the later cases rely on as their starting point.
    static void MakeCrossover(CFilter& f, int type, int freq)
    {
        f.SetType(type);
        f.SetBandMode(FALSE);
        f.SetFrequency(freq, FALSE);
    }

    int m_savedConnected = 0;
    int m_savedLanguage = 0;
};

TEST_F(FilterTest, NewFilterDefaults)
{
    CFilter f;
    EXPECT_EQ(f.GetType(), FILTER_PEQ);
    EXPECT_EQ(f.GetFrequency(), 1000);
    EXPECT_EQ(f.GetSentFrequency(), 20);
    EXPECT_EQ(f.m_dGain, 0.0);
    EXPECT_EQ(f.m_bOff, 1);
    EXPECT_EQ(f.GetGainCode(), 200);
    EXPECT_EQ(f.GetBandwidthIndex(), 52);
    EXPECT_EQ(f.GetQText(), "2.515");
    EXPECT_EQ(f.GetFamily(), FAMILY_BUTTERWORTH);
    EXPECT_EQ(f.GetSlope(), 0);
    EXPECT_EQ(f.GetDirty(), 0);
    EXPECT_EQ(f.m_nMark, -1);
    EXPECT_EQ(f.m_bBand, 1);
}

// While disconnected nothing is stepped. The sent frequency jumps straight to the target and no
// send is queued, so dirty stays 0.
TEST_F(FilterTest, SetFrequencyWhileDisconnectedFollowsAtOnceAndMarksNothing)
{
    CFilter f;
    f.SetFrequency(1000, TRUE);
    EXPECT_EQ(f.GetFrequency(), 1000);
    EXPECT_EQ(f.GetSentFrequency(), 1000);
    EXPECT_EQ(f.GetDirty(), 0);
}

struct FollowCase
{
    int newFreq;
    int expectedSent;
};

// A band follows at once only when new/old is below 2 and at least 0.5. Otherwise the sent
// frequency keeps its old value for AdvanceSentFrequency to step. For example, 250 / 100 = 2.5, so
// sent stays 100. Every case is connected, so every case marks the band dirty.
TEST_F(FilterTest, BandFollowsWithinAnOctaveWhileConnected)
{
    const FollowCase cases[] = {
        {150, 150},  // up, 150 / 100 < 2
        {250, 100},  // two octaves up: stays, stepped by the sender
        {200, 100},  // exactly an octave up: 200 / 100 = 2 is not < 2
        {60, 60},    // 0.6 >= 0.5
        {50, 50},    // exactly 0.5
        {40, 100},   // 0.4
    };
    // A fresh filter per case makes the sent frequency start at 100. The link is on only around
    // the notifying call, so the FALSE set and the checks run disconnected.
    for (const FollowCase& c : cases) {
        CFilter f;
        f.SetFrequency(100, FALSE);
        g_bDeviceConnected = 1;
        f.SetFrequency(c.newFreq, TRUE);
        g_bDeviceConnected = 0;
        EXPECT_EQ(f.GetFrequency(), c.newFreq);
        EXPECT_EQ(f.GetSentFrequency(), c.expectedSent) << c.newFreq;
        EXPECT_EQ(f.GetDirty(), 1) << c.newFreq;
    }
}

// A crossover follows at once only upward within an octave (150 / 100). A downward move stays at
// the old sent value even at 0.6 of it. The first step halves 100 to 50, which passes 60, so it
// lands on 60 with dirty still 1. Only the next call, already at the target, clears dirty.
TEST_F(FilterTest, CrossoverFollowsOnlyUpwardThenStepsDownOnSend)
{
    CFilter f;
    MakeCrossover(f, FILTER_HIGH_PASS, 100);
    g_bDeviceConnected = 1;
    f.SetFrequency(150, TRUE);
    EXPECT_EQ(f.GetSentFrequency(), 150);

    f.SetFrequency(100, FALSE);
    f.SetFrequency(60, TRUE);
    EXPECT_EQ(f.GetSentFrequency(), 100);
    EXPECT_EQ(f.GetDirty(), 1);
    f.AdvanceSentFrequency(0);
    EXPECT_EQ(f.GetSentFrequency(), 60);
    EXPECT_EQ(f.GetDirty(), 1);
    f.AdvanceSentFrequency(0);
    EXPECT_EQ(f.GetSentFrequency(), 60);
    EXPECT_EQ(f.GetDirty(), 0);
}

// Records every call the filter makes on its linked control, so a case can check which values
// reached it and how many times.
class RecordingSlider : public CFilterSliderLink
{
public:
    void SetFrequency(int hz) override { frequencies.push_back(hz); }
    void SetValue(int v) override { values.push_back(v); }
    std::vector<int> frequencies;
    std::vector<int> values;
};

// Only the notifying call reaches the slider. The FALSE set to 5000 records nothing, so the vector
// holds 8000 alone.
TEST_F(FilterTest, CrossoverTellsItsLinkedSliderTheNotifiedFrequency)
{
    CFilter f;
    RecordingSlider slider;
    MakeCrossover(f, FILTER_LOW_PASS, 20000);
    f.SetLinkedControl(&slider);
    f.SetFrequency(5000, FALSE);
    f.SetFrequency(8000, TRUE);
    EXPECT_EQ(slider.frequencies, std::vector<int>{8000});
}

// Acts like repeated send scans: each pass advances once and records what that scan would send. It
// stops after the scan that leaves the filter clean, and the 40-pass guard ends the loop if dirty
// never clears.
std::vector<int> SendSequence(CFilter& f)
{
    std::vector<int> sent;
    for (int guard = 0; guard < 40; ++guard) {
        f.AdvanceSentFrequency(0);
        sent.push_back(f.GetSentFrequency());
        if (!f.GetDirty())
            break;
    }
    return sent;
}

// Upward steps double: 12800 doubled would pass 20000, so the step lands on 20000. Downward steps
// halve with integer division: 125 gives 62, and 31 gives 15, which passes 20, so it lands on 20.
// Each sequence ends with one repeat, the scan that finds the target already reached and clears
// dirty.
TEST_F(FilterTest, AdvanceSentFrequencyStepsAnOctavePerSend)
{
    struct Case
    {
        int from;
        int to;
        std::vector<int> sends;
    } cases[] = {
        {100, 20000, {200, 400, 800, 1600, 3200, 6400, 12800, 20000, 20000}},
        {1000, 20, {500, 250, 125, 62, 31, 20, 20}},
        {100, 1000, {200, 400, 800, 1000, 1000}},
        {100, 150, {150}},  // within the octave: sent once
    };
    for (Case& c : cases) {
        CFilter f;
        f.SetFrequency(c.from, FALSE);
        g_bDeviceConnected = 1;
        f.SetFrequency(c.to, TRUE);
        g_bDeviceConnected = 0;
        EXPECT_EQ(SendSequence(f), c.sends) << c.from << " -> " << c.to;
    }
}

// A sent frequency of 0 or below is treated as 20 before stepping, so toward 80 the first step
// doubles 20 to 40. Against a target of 20, the substituted 20 already equals the target, so one
// call ends clean.
TEST_F(FilterTest, AdvanceFromASentFrequencyOfZeroOrLessStartsAt20)
{
    for (int sent : {0, -1, -400}) {
        CFilter f;
        f.SetFrequency(80, FALSE);
        f.SetSentFrequency(sent);
        f.AdvanceSentFrequency(0);
        EXPECT_EQ(f.GetSentFrequency(), 40) << sent;  // 20 doubled
        EXPECT_EQ(f.GetDirty(), 1);
    }
    CFilter f;
    f.SetFrequency(20, FALSE);
    f.SetSentFrequency(0);
    f.AdvanceSentFrequency(0);
    EXPECT_EQ(f.GetSentFrequency(), 20);
    EXPECT_EQ(f.GetDirty(), 0);

    // Halving a sent frequency of 1 reaches 0; the next step must not divide by it.
    CFilter g;
    g.SetFrequency(0, FALSE);
    g.SetSentFrequency(1);
    g.AdvanceSentFrequency(0);
    EXPECT_EQ(g.GetSentFrequency(), 0);
    // The 0 left by the previous step goes through the same 20 substitution, so the result is
    // positive rather than stuck at 0.
    g.AdvanceSentFrequency(0);
    EXPECT_GT(g.GetSentFrequency(), 0);
}

// SetFrequency uses the same 20 substitution. For the band, 35 / 20 = 1.75 is below 2, so it
// follows at once. For the crossover, still connected, 100 / 20 = 5 is beyond an octave, so sent
// becomes 20 and waits for stepping.
TEST_F(FilterTest, SetFrequencyWithASentFrequencyOfZeroStartsFrom20)
{
    CFilter band;
    band.SetFrequency(30, FALSE);
    band.SetSentFrequency(0);
    g_bDeviceConnected = 1;
    band.SetFrequency(35, TRUE);
    EXPECT_EQ(band.GetSentFrequency(), 35);  // 35 / 20 < 2

    CFilter xo;
    MakeCrossover(xo, FILTER_HIGH_PASS, 30);
    xo.SetSentFrequency(0);
    xo.SetFrequency(100, TRUE);
    EXPECT_EQ(xo.GetSentFrequency(), 20);
}

// Gain codes count tenths of a dB around 200 = 0 dB: 230 is 3.0 dB and 165 is -3.5 dB. Setting
// code 200 while connected keeps the band off yet still marks it dirty. Bypass reads as code 200
// with a flat response but keeps the stored gain, so clearing it brings the 3 dB back. A band at 0
// dB cannot be switched on by clearing bypass.
TEST_F(FilterTest, GainCodeAndBypassSwitchTheBand)
{
    CFilter f;
    g_bDeviceConnected = 1;
    f.SetGainCode(200);
    EXPECT_EQ(f.m_bOff, 1);
    EXPECT_EQ(f.GetGainCode(), 200);
    EXPECT_EQ(f.GetGainText(), "0.0dB");
    EXPECT_EQ(f.GetDirty(), 1);

    f.SetGainCode(230);
    EXPECT_EQ(f.m_bOff, 0);
    EXPECT_NEAR(f.m_dGain, 3.0, 1e-9);
    EXPECT_EQ(f.GetGainCode(), 230);
    EXPECT_EQ(f.GetGainText(), "3.0dB");

    f.SetBypass(TRUE);
    EXPECT_EQ(f.m_bOff, 1);
    EXPECT_EQ(f.GetGainCode(), 200);
    EXPECT_EQ(f.m_response[136], 0.0);
    f.SetBypass(FALSE);
    EXPECT_EQ(f.m_bOff, 0);
    EXPECT_GT(f.m_response[136], 2.9);

    CFilter flat;
    flat.SetGainCode(200);
    flat.SetBypass(FALSE);
    EXPECT_EQ(flat.m_bOff, 1);  // a band at 0 dB stays off
}

// Code 260 is +6 dB, matching the 6.0 read at point 136. The EQ hold flattens the band like
// SetBypass and keeps the stored code, so releasing it restores 260 and the curve.
TEST_F(FilterTest, ChannelEqBypassHoldsAndRestores)
{
    CFilter f;
    f.SetGainCode(260);
    ASSERT_FALSE(f.IsFlatOrBypassed());
    f.SetEqBypass(TRUE);
    EXPECT_TRUE(f.IsFlatOrBypassed());
    EXPECT_EQ(f.GetGainCode(), 200);
    EXPECT_EQ(f.m_response[136], 0.0);
    EXPECT_EQ(f.GetDirty(), 0);  // the owner marks its own group
    f.SetEqBypass(FALSE);
    EXPECT_FALSE(f.IsFlatOrBypassed());
    EXPECT_EQ(f.GetGainCode(), 260);
    EXPECT_NEAR(f.m_response[136], 6.0, 0.01);

    // The band's own switch releases the hold.
    f.SetEqBypass(TRUE);
    f.SetBypass(FALSE);
    EXPECT_FALSE(f.IsFlatOrBypassed());
}

// A new low-pass starts sending from 20000, not from the 20 a new PEQ band has.
TEST_F(FilterTest, SetTypeLowPassStartsTheSentFrequencyAtTheTop)
{
    CFilter f;
    f.SetType(FILTER_LOW_PASS);
    EXPECT_EQ(f.GetSentFrequency(), 20000);
}

// CopyFrom takes the settings and the response curve, and sets the sent frequency to the copied
// 300 rather than keeping 55. The destination keeps its own band index, slope variant and dirty
// mark. ResetBand sets frequency and sent frequency to its argument, restores bandwidth index 52,
// switches the band off and flattens the curve; dirty stays 1.
TEST_F(FilterTest, ResetAndCopyKeepTheirOwnBookkeeping)
{
    CFilter src;
    src.SetType(FILTER_LOW_SHELF);
    src.SetFrequency(300, FALSE);
    src.SetGainCode(150);
    src.SetBandwidthIndex(100);
    src.SetFamily(FAMILY_BESSEL, FALSE);
    src.SetSlope(1, FALSE);

    CFilter dst;
    dst.SetBandIndex(7);
    dst.SetSlopeVariant(1);
    dst.m_bDirty = 1;
    dst.SetSentFrequency(55);
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(dst.GetFrequency(), 300);
    EXPECT_EQ(dst.GetSentFrequency(), 300);
    EXPECT_EQ(dst.GetGainCode(), 150);
    EXPECT_EQ(dst.GetBandwidthIndex(), 100);
    EXPECT_EQ(dst.GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(dst.GetSlope(), 1);
    EXPECT_EQ(dst.GetBandIndex(), 7);
    EXPECT_EQ(dst.m_nSlopeVariant, 1);
    EXPECT_EQ(dst.GetDirty(), 1);
    for (int i = 0; i < FREQ_POINTS; ++i)
        ASSERT_EQ(dst.m_response[i], src.m_response[i]);

    dst.ResetBand(630);
    EXPECT_EQ(dst.GetFrequency(), 630);
    EXPECT_EQ(dst.GetSentFrequency(), 630);
    EXPECT_EQ(dst.GetBandwidthIndex(), 52);
    EXPECT_EQ(dst.m_bOff, 1);
    EXPECT_EQ(dst.GetDirty(), 1);
    EXPECT_EQ(dst.m_response[0], 0.0);
}

// SetShelfType code 2 gives a low shelf with slope 1, and code 3 a high shelf with slope 0. Either
// way the frequency ends at 2000, coming from 5000 or from 100. SetGain does not touch m_bOff.
// SetBandwidth(1.0) maps to index 95 and marks the band dirty while connected.
TEST_F(FilterTest, ShelfSettersLimitTheFrequencyAt2000)
{
    CFilter low;
    low.SetFrequency(5000, FALSE);
    low.SetShelfType(2);
    EXPECT_EQ(low.GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(low.GetSlope(), 1);
    EXPECT_EQ(low.GetFrequency(), 2000);

    CFilter high;
    high.SetFrequency(100, FALSE);
    high.SetShelfType(3);
    EXPECT_EQ(high.GetType(), FILTER_HIGH_SHELF);
    EXPECT_EQ(high.GetSlope(), 0);
    EXPECT_EQ(high.GetFrequency(), 2000);

    g_bDeviceConnected = 1;
    high.SetGain(4.0);
    EXPECT_EQ(high.m_bOff, 1);  // SetGain leaves the off state alone
    high.SetBandwidth(1.0);
    EXPECT_EQ(high.GetBandwidthIndex(), 95);
    EXPECT_EQ(high.GetDirty(), 1);
}

// Index 0 is the narrowest setting: Q 28.85, 0.05 octave. Code 165 is 3.5 dB below the 200 zero
// point.
TEST_F(FilterTest, NumberTexts)
{
    CFilter f;
    EXPECT_EQ(f.GetFreqText(), "1000Hz");
    EXPECT_EQ(f.GetBandwidthText(), "0.57Oct");
    f.SetBandwidthIndex(0);
    EXPECT_EQ(f.GetQText(), "28.85");
    EXPECT_EQ(f.GetBandwidthText(), "0.05Oct");
    f.SetGainCode(165);
    EXPECT_EQ(f.GetGainText(), "-3.5dB");
}

// Language 1 picks the second text set; languages 0 and 2 both give English. Family and type are
// set to the same index so one loop checks both tables. Index 3 lies past each three-entry table
// and gives empty text.
TEST_F(FilterTest, FamilyAndTypeTextsInBothLanguages)
{
    const char* english[] = {"Link_Ril", "Bessel", "Butter_W"};
    const char* chinese[] = {"宁克", "贝塞尔", "巴特沃斯"};
    const char* typesEn[] = {"PEQ", "Lo_Shf", "Hi_Shf"};
    const char* typesZh[] = {"参量均衡", "低架", "高架"};
    CFilter f;
    for (int language : {0, 1, 2}) {
        g_nLanguage = language;
        for (int i = 0; i < 3; ++i) {
            f.SetFamily(i, FALSE);
            f.SetType(i);
            EXPECT_EQ(f.GetFamilyText(), language == 1 ? chinese[i] : english[i]);
            EXPECT_EQ(f.GetTypeText(), language == 1 ? typesZh[i] : typesEn[i]);
        }
        f.SetFamily(3, FALSE);
        f.SetType(3);
        EXPECT_EQ(f.GetFamilyText(), "");
        EXPECT_EQ(f.GetTypeText(), "");
    }
}

// Variant 0 has ten slope texts, with "OFF" at 7, the 6 dB entry at 8 and empty at 9. Variant 1
// has two slopes. Variant 2 gives empty slope text at 0, yet GetShelfSlopeText still returns 6 and
// 12 dB under it, then empty.
TEST_F(FilterTest, SlopeTextsByVariant)
{
    const char* full[] = {"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct", "36dB/Oct",
                          "42dB/Oct", "48dB/Oct", "OFF",      "6dB/Oct",  ""};
    CFilter f;
    for (int s = 0; s <= 9; ++s) {
        f.SetSlope(s, FALSE);
        EXPECT_EQ(f.GetSlopeText(), full[s]) << s;
    }
    f.SetSlopeVariant(1);
    const char* two[] = {"12dB/Oct", "24dB/Oct", ""};
    for (int s = 0; s <= 2; ++s) {
        f.SetSlope(s, FALSE);
        EXPECT_EQ(f.GetSlopeText(), two[s]) << s;
    }
    f.SetSlopeVariant(2);
    f.SetSlope(0, FALSE);
    EXPECT_EQ(f.GetSlopeText(), "");

    const char* shelf[] = {"6dB/Oct", "12dB/Oct", ""};
    for (int s = 0; s <= 2; ++s) {
        f.SetSlope(s, FALSE);
        EXPECT_EQ(f.GetShelfSlopeText(), shelf[s]);
    }
}

// Label forms are: a PEQ shows frequency, Q and gain, or only gain in graphic mode; shelves add a
// Lo/Hi prefix and the shelf slope, and a bypassed shelf shows 0.0dB; a crossover shows its
// frequency with a trailing space, or the off text in the current language. Type 7 has no label
// form, so m_strLabel keeps its previous text.
TEST_F(FilterTest, Labels)
{
    CFilter peq;
    EXPECT_EQ(peq.GetLabelText(), "1000Hz 2.515Q 0.0dB");
    peq.SetBandwidthIndex(0);
    peq.SetGainCode(235);
    EXPECT_EQ(peq.GetLabelText(), "1000Hz 28.85Q 3.5dB");
    peq.SetGraphicMode(TRUE);
    EXPECT_EQ(peq.GetLabelText(), "3.5dB");

    CFilter shelf;
    shelf.SetType(FILTER_LOW_SHELF);
    shelf.SetFrequency(100, FALSE);
    shelf.SetGainCode(230);
    EXPECT_EQ(shelf.GetLabelText(), "Lo 100Hz 6dB/Oct 3.0dB");
    shelf.SetType(FILTER_HIGH_SHELF);
    shelf.SetSlope(1, FALSE);
    shelf.SetBypass(TRUE);
    EXPECT_EQ(shelf.GetLabelText(), "Hi 100Hz 12dB/Oct 0.0dB");

    CFilter hpf;
    MakeCrossover(hpf, FILTER_HIGH_PASS, 80);
    EXPECT_EQ(hpf.GetLabelText(), "80Hz ");
    hpf.SetSlope(SLOPE_OFF, FALSE);
    EXPECT_EQ(hpf.GetLabelText(), "OFF");
    g_nLanguage = 1;
    EXPECT_EQ(hpf.GetLabelText(), "关闭");

    hpf.SetType(7);
    EXPECT_EQ(hpf.GetLabelText(), "关闭");  // unknown types keep the last label
    EXPECT_EQ(hpf.m_strLabel, "关闭");
}

// A high shelf at 4000 Hz still sent at 2000 Hz, +3.5 dB, 1.0 octave, Bessel,
// slope 1, band 7, as a preset file holds it.
const BYTE FILTER_FIXTURE[FILTER_ARCHIVE_BYTES] = {
    0x02, 0x00, 0x00, 0x00,                          // type
    0xA0, 0x0F, 0x00, 0x00,                          // frequency 4000
    0xD0, 0x07, 0x00, 0x00,                          // sent frequency 2000
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x40,  // gain 3.5
    0x00, 0x00, 0x00, 0x00,                          // held by the EQ bypass
    0x00, 0x00, 0x00, 0x00,                          // off
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // bandwidth 1.0
    0x01, 0x00, 0x00, 0x00,                          // family
    0x01, 0x00, 0x00, 0x00,                          // slope
    0x07, 0x00, 0x00, 0x00,                          // band index
};

// The archive is closed inside its own scope so everything it wrote is in the memory file before
// GetData reads it.
std::vector<BYTE> Store(CFilter& f)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        f.Serialize(ar);
        ar.Close();
    }
    return file.GetData();
}

// A buffer shorter than one record makes Serialize throw a CException pointer, which the caller
// must catch and Delete.
void Load(CFilter& f, const BYTE* bytes, UINT n)
{
    CMemFile file(bytes, n);
    CArchive ar(&file, CArchive::load);
    f.Serialize(ar);
}

// Fields are assigned directly so no setter changes the sent frequency or the curve before
// storing. Storing must write exactly FILTER_ARCHIVE_BYTES in the fixture's field order and must
// leave the dirty mark alone.
TEST_F(FilterTest, ArchiveWritesTheFixedFieldOrder)
{
    CFilter f;
    f.m_nType = FILTER_HIGH_SHELF;
    f.m_nFreq = 4000;
    f.m_nSentFreq = 2000;
    f.m_dGain = 3.5;
    f.m_bEqBypass = 0;
    f.m_bOff = 0;
    f.m_dBandwidth = 1.0;
    f.m_nFamily = FAMILY_BESSEL;
    f.m_nSlope = 1;
    f.m_nBand = 7;
    f.m_bDirty = 1;
    std::vector<BYTE> bytes = Store(f);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(FILTER_ARCHIVE_BYTES));
    EXPECT_EQ(0, std::memcmp(bytes.data(), FILTER_FIXTURE, FILTER_ARCHIVE_BYTES));
    EXPECT_EQ(f.GetDirty(), 1);
}

// The dirty mark is not part of the archive, so loading keeps the 1 set beforehand. The response
// is recomputed from the loaded fields, and storing again reproduces the fixture.
TEST_F(FilterTest, ArchiveLoadsTheFixtureAndKeepsThePendingMark)
{
    CFilter f;
    f.m_bDirty = 1;
    Load(f, FILTER_FIXTURE, FILTER_ARCHIVE_BYTES);
    EXPECT_EQ(f.GetType(), FILTER_HIGH_SHELF);
    EXPECT_EQ(f.GetFrequency(), 4000);
    EXPECT_EQ(f.GetSentFrequency(), 2000);
    EXPECT_EQ(f.m_dGain, 3.5);
    EXPECT_EQ(f.m_bEqBypass, 0);
    EXPECT_EQ(f.m_bOff, 0);
    EXPECT_EQ(f.m_dBandwidth, 1.0);
    EXPECT_EQ(f.GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(f.GetSlope(), 1);
    EXPECT_EQ(f.GetBandIndex(), 7);
    EXPECT_EQ(f.GetDirty(), 1);
    EXPECT_GT(f.m_response[240], 3.0);  // recomputed: the high shelf is up at the top

    std::vector<BYTE> again = Store(f);
    EXPECT_EQ(0, std::memcmp(again.data(), FILTER_FIXTURE, FILTER_ARCHIVE_BYTES));
}

// The offsets 0, 4, 8, 12 and 28 are the type, frequency, sent frequency, gain and bandwidth
// fields of the fixture. On load, type 9 becomes a low-pass, frequency 0 and a negative sent
// frequency become 20, gain 99 becomes 20 dB, and a NaN bandwidth gives index 0.
TEST_F(FilterTest, ArchiveLoadClampsDamagedValues)
{
    BYTE bytes[FILTER_ARCHIVE_BYTES];
    std::memcpy(bytes, FILTER_FIXTURE, sizeof(bytes));
    const BYTE badType[4] = {0x09, 0x00, 0x00, 0x00};
    const BYTE zeroFreq[4] = {0x00, 0x00, 0x00, 0x00};
    const BYTE negativeSent[4] = {0xFB, 0xFF, 0xFF, 0xFF};
    const BYTE hugeGain[8] = {0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x58, 0x40};  // 99.0
    const BYTE nanWidth[8] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F};
    std::memcpy(bytes + 0, badType, 4);
    std::memcpy(bytes + 4, zeroFreq, 4);
    std::memcpy(bytes + 8, negativeSent, 4);
    std::memcpy(bytes + 12, hugeGain, 8);
    std::memcpy(bytes + 28, nanWidth, 8);
    CFilter f;
    Load(f, bytes, sizeof(bytes));
    EXPECT_EQ(f.GetType(), FILTER_LOW_PASS);
    EXPECT_EQ(f.GetFrequency(), 20);
    EXPECT_EQ(f.GetSentFrequency(), 20);
    EXPECT_EQ(f.m_dGain, 20.0);
    EXPECT_EQ(f.GetBandwidthIndex(), 0);
}

// Reading one byte short throws before any field is applied, so the 500 Hz PEQ is untouched.
TEST_F(FilterTest, ShortArchiveLeavesTheFilterUnchanged)
{
    CFilter f;
    f.SetFrequency(500, FALSE);
    bool thrown = false;
    try {
        Load(f, FILTER_FIXTURE, FILTER_ARCHIVE_BYTES - 1);
    } catch (CException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(f.GetFrequency(), 500);
    EXPECT_EQ(f.GetType(), FILTER_PEQ);
}

// The byte getters keep only the low byte: 0x102 gives 0x02, 0x120 gives 0x20 and 0x203 gives
// 0x03.
TEST_F(FilterTest, ByteGettersTakeTheLowByte)
{
    CFilter f;
    f.SetSlope(0x102, FALSE);
    f.SetBandIndex(0x120);
    f.SetType(0x203);
    EXPECT_EQ(f.GetSlopeByte(), 0x02);
    EXPECT_EQ(f.GetBandIndexByte(), 0x20);
    EXPECT_EQ(f.GetTypeByte(), 0x03);
}

}  // namespace
