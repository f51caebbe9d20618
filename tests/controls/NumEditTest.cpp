/*
 * Tests CNumEdit, a numeric edit that turns a stored integer into text by value type, unit, step,
 * offset and language, and parses typed text back. The fixture's parent records WM_COMMAND and
 * UM_FOCUS_MOVE messages, so the cases check the shown text, the stored value and how many notices
 * reached the page. Apply configures the edit in the order step, offset, type, range, and each
 * case sets its value afterwards, because SetRange moves the value onto the minimum. Typed text
 * stays pending until the edit loses focus, which commits, clamps and notifies, or until GetValue
 * reads it silently and may refuse it.
 */
#include "NumEditTestKit.h"
#include "QtInput.h"

#include <QLineEdit>
#include <QStyle>

#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One value type's configuration: step and offset as used by the dB-like types, the unit text, and
// the integer range.
struct EditSetup {
    int nType;
    double dStep;
    double dOffset;
    const char* pszUnit;
    int nMin;
    int nMax;
};

// Presets shared by the table tests; LEVEL's 0..720, for example, covers OFF up to 12.0dB.
const EditSetup DELAY_MS{NUM_TYPE_DELAY_MS, 0, 0, "MS", 0, 960};
const EditSetup DELAY_CM{NUM_TYPE_DELAY_CM, 0, 0, "CM", 0, 960};
const EditSetup DELAY_INCH{NUM_TYPE_DELAY_INCH, 0, 0, "INCH", 0, 960};
const EditSetup LEVEL{NUM_TYPE_DBU_OFF_ZERO, 0.1, 60, "", 0, 720};
const EditSetup BAND_GAIN{NUM_TYPE_DB, 0.1, 20, "", 80, 320};
const EditSetup BAND_Q{NUM_TYPE_Q, 0, 0, "", 0, 295};
const EditSetup BAND_FREQ{NUM_TYPE_INT, 0, 0, "", 20, 20000};
const EditSetup CROSSOVER{NUM_TYPE_FREQ_HZ, 0, 0, "", 20, 20000};
const EditSetup ATTACK{NUM_TYPE_TIME_MS, 0, 0, "", 0, 206};
const EditSetup RELEASE{NUM_TYPE_INT_UNIT, 0, 0, "ms", 50, 5000};

class NumEditTest : public NumEditFixture {
protected:
    // Reconfigures an existing edit and leaves the value to the caller, who sets it after SetRange
    // because that call moves it to the minimum.
    void Apply(CNumEdit& edit, const EditSetup& s)
    {
        edit.SetStep(s.dStep);
        edit.SetOffset(s.dOffset);
        edit.SetType(s.nType, s.pszUnit);
        edit.SetRange(s.nMin, s.nMax);
    }
};

TEST_F(NumEditTest, ShowsEachValueTypeInEachLanguage)
{
    // In the dB rows the shown number is value × step − offset: LEVEL's 1 gives 0.1 − 60 = −59.9dB
    // and BAND_GAIN's 80 gives 8 − 20 = −12.0. Both CENTERED rows centre on 120, so 100 × 0.5
    // shows (100 − 120) × 0.5 = −10.0.
    struct Case {
        EditSetup setup;
        int nValue;
        const char* pszEnglish;
        const char* pszChinese;  // NULL: as English
    } cases[] = {
        {DELAY_MS, 480, "10.176MS", "10.176毫秒"},
        {DELAY_MS, 960, "20.353MS", "20.353毫秒"},
        {DELAY_MS, 48, "1.018MS", "1.018毫秒"},
        {{NUM_TYPE_DELAY_MS, 0, 0, "", 0, 960}, 960, "20.353", nullptr},
        {{NUM_TYPE_DELAY_MS_60, 0, 0, "MS", 0, 2880}, 480, "10.176MS", "10.176毫秒"},
        {DELAY_CM, 959, "691CM", "691厘米"},
        {DELAY_CM, 960, "692CM", "692厘米"},
        {{NUM_TYPE_DELAY_CM, 0, 0, "", 0, 960}, 0, "0", nullptr},
        {DELAY_INCH, 959, "272INCH", "272英寸"},
        {DELAY_INCH, 960, "273INCH", "273英寸"},
        {{NUM_TYPE_CENTERED, 0.5, 0, "", 0, 241}, 100, "-10.0", nullptr},
        {BAND_FREQ, 1000, "1000", nullptr},
        {ATTACK, 0, "0.3ms", nullptr},
        {ATTACK, 6, "0.9ms", nullptr},
        {ATTACK, 7, "1ms", nullptr},
        {ATTACK, 206, "200ms", nullptr},
        {RELEASE, 300, "300ms", nullptr},
        {{NUM_TYPE_BANDWIDTH, 0.01, 0, "", 0, 295}, 52, "0.57", nullptr},
        {CROSSOVER, 1000, "1000Hz", nullptr},
        {{NUM_TYPE_FREQ_HZ_20K, 0, 0, "", 20, 19999}, 19999, "20000Hz", nullptr},
        {BAND_GAIN, 200, "0.0", nullptr},
        {BAND_GAIN, 80, "-12.0", nullptr},
        {BAND_Q, 0, "28.85", nullptr},
        {BAND_Q, 24, "4.966", nullptr},
        {BAND_Q, 295, "0.404", nullptr},
        {{NUM_TYPE_TEMPERATURE, 0, 0, "", 0, 200}, 75, "25C(77F)", nullptr},
        {{NUM_TYPE_PERCENT_SCALED, 0.5, 0, "x", 0, 100}, 11, "5%x", nullptr},
        {{NUM_TYPE_HUNDREDTHS, 0, 0, "V", 0, 500}, 123, "1.23V", nullptr},
        {{NUM_TYPE_COUNT, 0, 0, "", 0, 10}, 7, "7", nullptr},
        {{NUM_TYPE_LONG_DELAY, 0, 0, "", 0, 20000}, 9615, "99.9960", nullptr},
        {{NUM_TYPE_LONG_DELAY, 0, 0, "", 0, 20000}, 9616, "100.000", nullptr},
        {{NUM_TYPE_LONG_DELAY, 0, 0, "", 0, 20000}, 9617, "100.021", nullptr},
        {{NUM_TYPE_DISTANCE_CM, 0, 0, "", 0, 400000}, 1000, "727.440", nullptr},
        {{NUM_TYPE_DISTANCE_FT, 0, 0, "", 0, 400000}, 1000, "23.866", nullptr},
        {{NUM_TYPE_SCALED_INT, 2, 0, "s", 0, 100}, 7, "14s", nullptr},
        {{NUM_TYPE_TENTHS, 0, 0, "", 0, 500}, 123, "12.3", nullptr},
        {{NUM_TYPE_DOUBLED, 0, 0, "", 0, 50}, 7, "14", nullptr},
        {LEVEL, 0, "OFF", "关闭"},
        {LEVEL, 1, "-59.9dB", nullptr},
        {LEVEL, 600, "0.0dB", nullptr},
        {LEVEL, 720, "12.0dB", nullptr},
        {{NUM_TYPE_DBU_OFF_ZERO, 1, 120, "dBu", 0, 240}, 120, "0dBu", nullptr},
        {{NUM_TYPE_DBU, 0.1, 30, "", 0, 600}, 300, "0.0dBu", nullptr},
        {{NUM_TYPE_DB_OFF_MIN, 1, 60, "", 0, 80}, 0, "OFF", "关闭"},
        {{NUM_TYPE_DB_OFF_MIN, 1, 60, "", 0, 80}, 10, "-50dB", nullptr},
        {{NUM_TYPE_DB_INT, 1, 120, "", 0, 240}, 120, "0dBu", nullptr},
        {{NUM_TYPE_DB_INT, 1, 120, "dB", 0, 240}, 130, "10dB", nullptr},
        {{NUM_TYPE_SCALED_DB, 1, 0, "", 0, 20}, 5, "5dB", nullptr},
        {{NUM_TYPE_FREQ_LOW, 0, 0, "", 10, 999}, 10, "20Hz", nullptr},
        {{NUM_TYPE_FREQ_LOW, 0, 0, "", 10, 999}, 999, "1000Hz", nullptr},
        {{NUM_TYPE_FREQ_LOW, 0, 0, "", 10, 999}, 500, "500Hz", nullptr},
        {{NUM_TYPE_FREQ_HIGH, 0, 0, "", 4000, 19000}, 4000, "5000Hz", nullptr},
        {{NUM_TYPE_FREQ_HIGH, 0, 0, "", 4000, 19000}, 19000, "20000Hz", nullptr},
        {{NUM_TYPE_DBU_OFF_MAX, 0.1, 0, "", 0, 120}, 120, "OFF", "关闭"},
        {{NUM_TYPE_DBU_OFF_MAX, 0.1, 0, "", 0, 120}, 55, "5.5dBu", nullptr},
        {{NUM_TYPE_BALANCE, 0, 0, "", 0, 200}, 40, "R_60%", nullptr},
        {{NUM_TYPE_BALANCE, 0, 0, "", 0, 200}, 100, "OFF", "OFF"},
        {{NUM_TYPE_BALANCE, 0, 0, "", 0, 200}, 130, "L_30%", nullptr},
        {{NUM_TYPE_VPP, 1, 20, "", 0, 40}, 20, "2.200Vpp", nullptr},
        {{NUM_TYPE_VPP, 1, 20, "", 0, 40}, 40, "OFF", "关闭"},
        {{NUM_TYPE_PERCENT, 1, 0, "", 0, 100}, 50, "50", nullptr},
        {{NUM_TYPE_DB_INVERTED, 1, 120, "dB", 0, 240}, 10, "110dB", nullptr},
        {{NUM_TYPE_DB_INVERTED, 1, 120, "", 0, 240}, 10, "110dBu", nullptr},
        {{NUM_TYPE_RATIO, 0, 0, "", 1, 191}, 1, "1:1", nullptr},
        {{NUM_TYPE_RATIO, 0, 0, "", 1, 191}, 2, "1.1:1", nullptr},
        {{NUM_TYPE_RATIO, 0, 0, "", 1, 191}, 10, "1.9:1", nullptr},
        {{NUM_TYPE_RATIO, 0, 0, "", 1, 191}, 11, "2.0:1", nullptr},
        {{NUM_TYPE_RATIO, 0, 0, "", 1, 191}, 16, "2.5:1", nullptr},
    };
    // One edit, id 2000, serves every case and language; Apply reconfigures it each time, and
    // GetValue must return exactly the value set.
    CNumEdit edit;
    Make(edit, 2000);
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << c.setup.nType << " value " << c.nValue << " language "
                                            << nLanguage);
            Apply(edit, c.setup);
            edit.SetValue(c.nValue);
            // Only language 1 picks the Chinese text; languages 0 and 2 both expect the English
            // one.
            const char* pszExpected = nLanguage == 1 && c.pszChinese ? c.pszChinese : c.pszEnglish;
            EXPECT_EQ(TextOf(edit), pszExpected);
            EXPECT_EQ(edit.GetValue(), c.nValue);
        }
    }
}

TEST_F(NumEditTest, RangeAndValueSettersKeepTheValueInside)
{
    CNumEdit edit;
    Make(edit, 2001);
    Apply(edit, DELAY_MS);
    edit.SetValue(480);
    edit.SetRange(0, 960);
    EXPECT_EQ(edit.GetValue(), 0) << "the range puts the value on the minimum";
    EXPECT_EQ(TextOf(edit), "10.176MS") << "without redrawing";
    // 961 lies above the maximum 960, so SetValue leaves both the value 0 and the old text.
    edit.SetValue(961);
    EXPECT_EQ(edit.GetValue(), 0);
    EXPECT_EQ(TextOf(edit), "10.176MS");
    edit.SetValue(960);
    EXPECT_EQ(TextOf(edit), "20.353MS");

    // A type without text leaves the last one; an unknown code too.
    edit.SetType(34, "");
    edit.SetValue(5);
    EXPECT_EQ(TextOf(edit), "20.353MS");
    edit.SetType(77, "");
    EXPECT_EQ(TextOf(edit), "20.353MS");

    // The types that repair a value outside their range keep the repair.
    edit.SetType(NUM_TYPE_PERCENT, "");
    // The range 0..200 lets 150 in; the type's own limit then brings both text and value down to
    // 100.
    edit.SetRange(0, 200);
    edit.SetValue(150);
    EXPECT_EQ(TextOf(edit), "100");
    EXPECT_EQ(edit.GetValue(), 100);
}

TEST_F(NumEditTest, NothingReadsOutsideTheQTableOrDividesByAZeroStep)
{
    CNumEdit edit;
    Make(edit, 2002);
    // The range −5..400 reaches past both ends of steps 0..295; the ends must show the first and
    // last Q texts, the same as values 0 and 295 in BAND_Q.
    Apply(edit, {NUM_TYPE_Q, 0, 0, "", -5, 400});
    edit.SetValue(400);
    EXPECT_EQ(TextOf(edit), "0.404");
    edit.SetValue(-5);
    EXPECT_EQ(TextOf(edit), "28.85");

    // Each type here gets step 0; the typed 7 must be refused on leaving, leaving the value at 40.
    for (int nType : {NUM_TYPE_CENTERED, NUM_TYPE_BANDWIDTH, NUM_TYPE_DB, NUM_TYPE_DBU_OFF_ZERO, NUM_TYPE_SCALED_INT,
                      NUM_TYPE_DB_INVERTED, NUM_TYPE_VPP}) {
        SCOPED_TRACE(nType);
        Apply(edit, {nType, 0.0, 10, "", 0, 100});
        edit.SetValue(40);
        TypeInto(edit, "7");
        LeaveEdit();
        EXPECT_EQ(edit.GetValue(), 40) << "a zero step takes nothing";
    }
}

TEST_F(NumEditTest, RefreshLanguageSwapsOnlyOffTexts)
{
    CNumEdit level, gain, balance, delay;
    Make(level, 2010, 10);
    Make(gain, 2011, 110);
    Make(balance, 2012, 210);
    Make(delay, 2013, 10, 40);
    Apply(level, LEVEL);
    level.SetValue(0);
    Apply(gain, LEVEL);
    // 480 with LEVEL's step 0.1 and offset 60 shows −12.0dB, a number that no language changes.
    gain.SetValue(480);
    Apply(balance, {NUM_TYPE_BALANCE, 0, 0, "", 0, 200});
    balance.SetValue(100);
    Apply(delay, DELAY_CM);
    delay.CreateSpinButton(2014);
    delay.SetValue(959);

    g_nLanguage = 1;
    for (CNumEdit* e : {&level, &gain, &balance, &delay})
        e->RefreshLanguage();
    // In language 1 the level's OFF becomes the Chinese text, the balance's OFF does not, and the
    // delay's unit text changes on the edit and its spin button alike.
    EXPECT_EQ(TextOf(level), "关闭");
    EXPECT_EQ(TextOf(gain), "-12.0dB");
    EXPECT_EQ(TextOf(balance), "OFF");
    EXPECT_EQ(TextOf(delay), "691厘米");
    EXPECT_EQ(TextOf(delay.GetSpinButton()), "691厘米");

    g_nLanguage = 2;
    for (CNumEdit* e : {&level, &gain, &balance, &delay})
        e->RefreshLanguage();
    EXPECT_EQ(TextOf(level), "OFF");
    EXPECT_EQ(TextOf(delay), "691CM");
}

TEST_F(NumEditTest, EveryRedisplayMirrorsTheTextOnTheSpinButton)
{
    CNumEdit edit;
    Make(edit, 2020);
    edit.CreateSpinButton(2021);
    Apply(edit, DELAY_INCH);
    // The spin button's text must equal the edit's after each SetValue, both range ends included,
    // and also after a typed commit.
    for (int v : {0, 1, 480, 959, 960}) {
        edit.SetValue(v);
        EXPECT_EQ(TextOf(edit.GetSpinButton()), TextOf(edit));
    }
    TypeInto(edit, "100");
    LeaveEdit();
    EXPECT_EQ(TextOf(edit.GetSpinButton()), "100INCH");
}

// What typing and leaving the field stores, shows and tells the page.
TEST_F(NumEditTest, CommitOnFocusLossLimitsConvertsAndNotifies)
{
    // Worked from the rows: DELAY_MS 480 shows 10.176, so a typed 10 gives 10 × 480 / 10.176 ≈
    // 471.7, stored as 472 and shown as 10.007, and 25 is above 20.353 and clamps to 960.
    // BAND_GAIN −20 clamps to 80 (−12.0), LEVEL −70 falls below −60 to 0 (OFF), and BAND_Q 50 lies
    // past 28.85 and takes step 0.
    struct Case {
        EditSetup setup;
        int nStart;
        const char* pszTyped;
        int nValue;
        const char* pszShown;
        size_t nNotes;
    } cases[] = {
        // Typed in the unit shown (ms scaled by c/340): the shown text typed
        // back keeps its value.
        {DELAY_MS, 0, "10", 472, "10.007MS", 1},
        {DELAY_MS, 0, "10.007", 472, "10.007MS", 1},
        {DELAY_MS, 0, "1.99", 94, "1.993MS", 1},
        {DELAY_MS, 100, "25", 960, "20.353MS", 1},
        {DELAY_MS, 100, " 5ms ", 236, "5.003MS", 1},
        {{NUM_TYPE_DELAY_MS_60, 0, 0, "MS", 0, 2880}, 0, "30", 1415, "29.999MS", 1},
        {DELAY_CM, 0, "100", 139, "100CM", 1},
        {DELAY_CM, 0, "800", 960, "692CM", 1},
        {DELAY_INCH, 0, "50", 176, "50INCH", 1},
        {DELAY_INCH, 0, "999", 960, "273INCH", 1},
        {BAND_GAIN, 200, "-20", 80, "-12.0", 1},
        {BAND_GAIN, 200, "0.7", 207, "0.7", 1},
        {BAND_GAIN, 200, "+3", 230, "3.0", 1},
        {LEVEL, 600, "OFF", 0, "OFF", 1},
        {LEVEL, 600, "off", 0, "OFF", 1},
        {LEVEL, 0, "-6dB", 540, "-6.0dB", 1},
        {LEVEL, 600, "-70", 0, "OFF", 1},
        {LEVEL, 0, "-3.5", 565, "-3.5dB", 1},
        {ATTACK, 10, "0.7", 4, "0.7ms", 1},
        {ATTACK, 10, "0.95", 10, "4ms", 1},
        {ATTACK, 10, "50", 56, "50ms", 1},
        {ATTACK, 10, "0.1", 0, "0.3ms", 1},
        {BAND_Q, 50, "5", 24, "4.966", 1},
        {BAND_Q, 50, "1.41", 95, "1.414", 1},
        {BAND_Q, 50, "28.85", 0, "28.85", 1},
        {BAND_Q, 50, "50", 0, "28.85", 1},
        {BAND_FREQ, 1000, "30000", 20000, "20000", 1},
        {CROSSOVER, 1000, "5", 20, "20Hz", 1},
        {CROSSOVER, 1000, "150 hz", 150, "150Hz", 1},
        {RELEASE, 300, "6000", 5000, "5000ms", 1},
        {{NUM_TYPE_BANDWIDTH, 0.01, 0, "", 0, 295}, 0, "0.57", 52, "0.57", 1},
        {{NUM_TYPE_CENTERED, 0.5, 0, "", 0, 240}, 0, "-100", 0, "-60.0", 1},
        {{NUM_TYPE_HUNDREDTHS, 0, 0, "", 0, 500}, 0, "0.29", 29, "0.29", 1},
        {{NUM_TYPE_DOUBLED, 0, 0, "", 0, 50}, 0, "31", 15, "30", 1},
        {{NUM_TYPE_DB_INVERTED, 1, 120, "dB", 0, 240}, 0, "100", 20, "100dB", 1},
        {{NUM_TYPE_VPP, 1, 20, "", 0, 40}, 0, "2.2", 20, "2.200Vpp", 1},
        {{NUM_TYPE_PERCENT, 1, 0, "", 0, 100}, 0, "150", 100, "100", 1},
        {{NUM_TYPE_PERCENT, 1, 0, "", 0, 100}, 40, "999999999", 100, "100", 1},
        // No number in the field's own format: the value shows again and
        // nothing is told.
        {DELAY_MS, 100, "abc", 100, "2.120MS", 0},
        {DELAY_MS, 100, "\b", 100, "2.120MS", 0},
        {DELAY_MS, 100, "-1", 100, "2.120MS", 0},
        {DELAY_MS, 100, "1e3", 100, "2.120MS", 0},
        {DELAY_CM, 100, "5MS", 100, "72CM", 0},
        {BAND_GAIN, 200, "OFF", 200, "0.0", 0},
        {BAND_GAIN, 200, "1.2.3", 200, "0.0", 0},
        {BAND_GAIN, 200, "--3", 200, "0.0", 0},
        {LEVEL, 0, "abc", 0, "OFF", 0},
        {LEVEL, 0, "a0c", 0, "OFF", 0},
        {BAND_FREQ, 1000, "abc", 1000, "1000", 0},
        {BAND_FREQ, 1000, "OFF", 1000, "1000", 0},
        {BAND_FREQ, 1000, "-500", 1000, "1000", 0},
        {BAND_FREQ, 1000, "500Hz", 1000, "1000", 0},
        {CROSSOVER, 1000, "OFF", 1000, "1000Hz", 0},
        {BAND_Q, 50, "q5", 50, "2.607", 0},
        {{NUM_TYPE_PERCENT, 1, 0, "", 0, 100}, 40, "-50", 40, "40", 0},
        {{NUM_TYPE_PERCENT, 1, 0, "", 0, 100}, 40, "abc", 40, "40", 0},
        // No commit: the typed text stays and nothing is told.
        {{NUM_TYPE_TEMPERATURE, 0, 0, "", 0, 200}, 75, "30", 75, "30", 0},
        {{NUM_TYPE_RATIO, 0, 0, "", 1, 191}, 2, "5", 2, "5", 0},
        {{NUM_TYPE_RATIO, 0, 0, "", 1, 191}, 2, "2.5:1", 2, "2.5:1", 0},
        {{NUM_TYPE_RATIO, 0, 0, "", 1, 191}, 2, "abc", 2, "1.1:1", 0},
    };
    CNumEdit edit;
    Make(edit, 2030);
    // All cases share edit 2030; the log is cleared after SetValue so only notices caused by
    // typing and leaving are counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.setup.nType << " typed " << c.pszTyped);
        Apply(edit, c.setup);
        edit.SetValue(c.nStart);
        m_parent.m_log.clear();
        TypeInto(edit, c.pszTyped);
        // Typing alone only marks the text pending; nothing is parsed before LeaveEdit.
        EXPECT_TRUE(edit.IsPending());
        LeaveEdit();
        EXPECT_EQ(Commands(2030).size(), c.nNotes);
        EXPECT_EQ(TextOf(edit), c.pszShown);
        EXPECT_EQ(edit.GetValue(), c.nValue);
    }
}

// GetValue while typed text is pending: taken silently or not at all; text
// that is no number in the field's format shows the value again.
TEST_F(NumEditTest, SilentParseTakesOrRefusesTypedText)
{
    // Unlike a commit, the silent parse refuses some out-of-range numbers instead of clamping.
    // DELAY_MS 25 and DELAY_CM 693 keep 100, while RELEASE 6000 and 20 clamp to 5000 and 50.
    // BAND_Q 50 is refused here although a commit takes step 0.
    struct Case {
        EditSetup setup;
        int nStart;
        const char* pszTyped;
        int nValue;
        const char* pszShown = nullptr;  // NULL: the typed text stays
    } cases[] = {
        {DELAY_MS, 100, "1.99", 94},
        {DELAY_MS, 100, "20.353", 960},
        {DELAY_MS, 100, "25", 100},
        {DELAY_CM, 100, "692", 960},
        {DELAY_CM, 100, "693", 100},
        {DELAY_INCH, 100, "273", 960},
        {BAND_GAIN, 200, "-20", 80},
        {LEVEL, 600, "OFF", 0},
        {ATTACK, 10, "0.95", 10},
        {ATTACK, 10, "300", 10},
        {RELEASE, 300, "6000", 5000},
        {RELEASE, 300, "20", 50},
        {RELEASE, 300, "300", 300},
        {RELEASE, 300, "400 ms", 400},
        {BAND_Q, 50, "50", 50},
        {BAND_Q, 50, "0.404", 295},
        {BAND_Q, 50, "28.85", 0},
        {BAND_FREQ, 1000, "30000", 1000},
        {BAND_FREQ, 1000, "500", 500},
        {{NUM_TYPE_LONG_DELAY, 0, 0, "", 0, 400000}, 5, "9000", 5},
        {{NUM_TYPE_LONG_DELAY, 0, 0, "", 0, 400000}, 5, "2.1", 100},
        {{NUM_TYPE_VPP, 1, 20, "", 0, 40}, 5, "2.2", 5},
        {{NUM_TYPE_TEMPERATURE, 0, 0, "", 0, 200}, 75, "30", 75},
        {{NUM_TYPE_TEMPERATURE, 0, 0, "", 0, 200}, 75, "abc", 75},
        {DELAY_MS, 100, "-1", 100, "2.120MS"},
        {LEVEL, 0, "abc", 0, "OFF"},
        {RELEASE, 300, "abc", 300, "300ms"},
        {RELEASE, 300, "300s", 300, "300ms"},
        {{NUM_TYPE_PERCENT, 1, 0, "", 0, 100}, 40, "4x", 40, "40"},
    };
    CNumEdit edit;
    Make(edit, 2040);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.setup.nType << " typed " << c.pszTyped);
        Apply(edit, c.setup);
        edit.SetValue(c.nStart);
        m_parent.m_log.clear();
        TypeInto(edit, c.pszTyped);
        // GetValue runs while the text is pending; whatever it decides, it clears the pending mark
        // and sends no notice.
        EXPECT_EQ(edit.GetValue(), c.nValue);
        EXPECT_FALSE(edit.IsPending());
        EXPECT_EQ(TextOf(edit), c.pszShown ? c.pszShown : c.pszTyped);
        EXPECT_TRUE(Commands(2040).empty());
        // Nothing is left pending, so leaving the field sends no commit notice either.
        LeaveEdit();
        EXPECT_TRUE(Commands(2040).empty()) << "nothing pending, nothing committed";
    }
}

// A handler reading the value it was told of gets what was committed.
class CReadingParent : public CRecordingParent {
public:
    // The edit whose notices are read; while it is null, WindowProc only forwards.
    CNumEdit* m_pEdit = nullptr;
    std::vector<int> m_seen;
    std::vector<bool> m_clicks;  // per notice: a click's or not
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // HIWORD 0 picks the edit's own value notices out of the WM_COMMAND traffic; other codes
        // such as EN_SETFOCUS are only forwarded.
        if (message == WM_COMMAND && HIWORD(wParam) == 0 && m_pEdit && LOWORD(wParam) == m_pEdit->GetDlgCtrlID()) {
            m_clicks.push_back(m_pEdit->IsClickNotice() != FALSE);
            m_seen.push_back(m_pEdit->GetValue());
        }
        // Forwarded so the recording parent still logs every message.
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

// A click tells the page the value shown, a commit the value entered: the
// page can tell them apart while it handles the notice.
TEST_F(NumEditTest, APageTellsAClickFromACommit)
{
    CReadingParent page;
    page.CreateAt(100, 300, 300, 100);
    CNumEdit edit;
    CreateAttached(edit, "EDIT", "", ES_AUTOHSCROLL, CRect(10, 10, 103, 28), &page, 2051);
    page.m_pEdit = &edit;
    Apply(edit, BAND_GAIN);
    edit.SetValue(200);
    QtClick(edit, CPoint(5, 5));
    QtType(edit, "3");
    page.SetFocus();
    QtClick(edit, CPoint(5, 5));
    // Click, commit of the typed 3, click: the first click reports the shown 200, the commit 230
    // (23 − 20 = 3.0dB), and the second click the committed 230.
    EXPECT_EQ(page.m_clicks, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(page.m_seen, (std::vector<int>{200, 230, 230}));
    // The click-notice mark lasts only while the page handles the notice.
    EXPECT_FALSE(edit.IsClickNotice());
}

TEST_F(NumEditTest, TypedValuesNeverDrift)
{
    CReadingParent page;
    page.CreateAt(100, 300, 300, 100);
    CNumEdit edit;
    CreateAttached(edit, "EDIT", "", ES_AUTOHSCROLL, CRect(10, 10, 103, 28), &page, 2050);
    page.m_pEdit = &edit;
    Apply(edit, DELAY_MS);
    TypeInto(edit, "10");
    page.SetFocus();
    // DELAY_MS 10 gives 472, as in the commit table, and the page reads that value from inside its
    // handler.
    EXPECT_EQ(page.m_seen, std::vector<int>{472});
    EXPECT_EQ(edit.GetValue(), 472);
    // Leaving again without typing commits nothing.
    edit.SetFocus();
    page.SetFocus();
    EXPECT_EQ(page.m_seen.size(), 1u);
    EXPECT_EQ(edit.GetValue(), 472);

    // Every shown delay typed back keeps its text (and, in ms, its value).
    for (const EditSetup& s : {DELAY_MS, DELAY_CM, DELAY_INCH}) {
        Apply(edit, s);
        // For each value: capture its text, move the edit to another value (481 when v is 480 so
        // it really changes), write the text back as pending and let GetValue parse it.
        for (int v = 0; v <= 960; ++v) {
            edit.SetValue(v);
            CString shown = TextOf(edit);
            edit.SetValue(v == 480 ? 481 : 480);
            edit.SetWindowText(shown);
            edit.SetPending(TRUE);
            int back = edit.GetValue();
            edit.SetValue(back);
            ASSERT_EQ(TextOf(edit), shown) << "type " << s.nType << " value " << v;
            // Only milliseconds must give the value back. Centimetre and inch texts are coarser
            // (100 shows 72CM, 960 shows 692CM), so some texts cover two values, and only the text
            // has to survive.
            if (s.nType == NUM_TYPE_DELAY_MS) {
                ASSERT_EQ(back, v);
            }
        }
    }
}

// Each Q step's text, typed back by keys and left or read, is that step:
// the widest one shows 28.85, below the table's 28.852.
TEST_F(NumEditTest, EveryShownQTypedBackGivesItsOwnStep)
{
    CNumEdit edit;
    Make(edit, 2055);
    Apply(edit, BAND_Q);
    // The first pass commits by leaving the field, the second reads the pending text through
    // GetValue; both must yield step k.
    for (bool bCommit : {true, false}) {
        for (int k = 0; k <= 295; ++k) {
            edit.SetValue(k);
            const CString shown = TextOf(edit);
            // Moving to another value first (151 when k is 150) proves the result comes from the
            // typed text.
            edit.SetValue(k == 150 ? 151 : 150);
            QtClick(edit, CPoint(5, 5));
            QtType(edit, shown);
            if (bCommit)
                LeaveEdit();
            ASSERT_EQ(edit.GetValue(), k) << (bCommit ? "left" : "read") << " with " << shown.GetString();
            ASSERT_EQ(TextOf(edit), shown);
            // Leaving here means no typed text stays pending into the next round.
            LeaveEdit();
        }
    }
}

TEST_F(NumEditTest, QuietCommitsLeaveOutOnlyTheMillisecondAndCentimetreTypes)
{
    CNumEdit edit;
    Make(edit, 2060);
    // The public flag is set once and kept for all four presets.
    edit.m_bNoCommitNotify = TRUE;
    for (const EditSetup& s : {DELAY_MS, DELAY_CM, DELAY_INCH, LEVEL}) {
        Apply(edit, s);
        edit.SetValue(100);
        m_parent.m_log.clear();
        TypeInto(edit, "5");
        LeaveEdit();
        // Only the inch delay and LEVEL still send a notice; the ms and cm delays commit without
        // one.
        bool bQuiet = s.nType != NUM_TYPE_DELAY_INCH && s.nType != NUM_TYPE_DBU_OFF_ZERO;
        EXPECT_EQ(Commands(2060).size(), bQuiet ? 0u : 1u) << s.nType;
        EXPECT_NE(edit.GetValue(), 100) << "the value is taken either way";
    }
}

TEST_F(NumEditTest, DelayValueCommitsPendingText)
{
    CNumEdit edit;
    Make(edit, 2061);
    Apply(edit, DELAY_CM);
    TypeInto(edit, "100");
    // Unlike GetValue's silent parse, GetDelayValue commits: 100 typed in cm is stored as 139,
    // shown as 100CM, and one notice is sent.
    EXPECT_EQ(edit.GetDelayValue(), 139);
    EXPECT_EQ(TextOf(edit), "100CM");
    EXPECT_EQ(Commands(2061).size(), 1u);
}

TEST_F(NumEditTest, UntypedFrequencyTextIsStoredWithoutNotice)
{
    CNumEdit edit;
    Make(edit, 2062);
    Apply(edit, CROSSOVER);
    edit.SetValue(1000);
    edit.SetFocus();
    // The text is placed without keystrokes; leaving the field still stores 1234 but sends no
    // notice.
    edit.SetWindowText("1234");
    LeaveEdit();
    EXPECT_EQ(edit.GetValue(), 1234);
    EXPECT_TRUE(Commands(2062).empty());
}

TEST_F(NumEditTest, StepValueStaysInRangeAndNotifies)
{
    CNumEdit edit;
    Make(edit, 2063);
    Apply(edit, BAND_GAIN);
    edit.SetValue(319);
    // 319 + 5 would be 324, past the maximum 320; the result is held at 320, shown as 32 − 20 =
    // 12.0, and one notice is sent.
    edit.StepValue(5);
    EXPECT_EQ(edit.GetValue(), 320);
    EXPECT_EQ(TextOf(edit), "12.0");
    EXPECT_EQ(Commands(2063).size(), 1u);
}

TEST_F(NumEditTest, DoubleByteCharactersCannotBeTyped)
{
    UINT nSaved = GetSystemCodePage();
    // With GBK as the system code page, the CJK character sent between the two digits must be
    // dropped. The saved code page is restored at the end so later tests keep theirs.
    SetSystemCodePage(CP_GBK);
    CNumEdit edit;
    Make(edit, 2071);
    Apply(edit, BAND_FREQ);
    edit.SetFocus();
    for (UINT ch : {UINT('1'), UINT(0x4E2D), UINT('2')})
        Deliver(edit, WM_CHAR, ch, 1);
    EXPECT_EQ(TextOf(edit), "12");
    SetSystemCodePage(nSaved);
}

TEST_F(NumEditTest, ClickIntoAnUnfocusedEditNotifiesBeforeTakingTheFocus)
{
    CNumEdit edit;
    Make(edit, 2080);
    Apply(edit, BAND_FREQ);
    edit.SetValue(1000);
    m_parent.m_log.clear();
    Deliver(edit, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    Deliver(edit, WM_LBUTTONUP, 0, Pt(5, 5));
    auto commands = m_parent.Take(WM_COMMAND);
    ASSERT_GE(commands.size(), 2u);
    // The value notice (code 0) must be logged before EN_SETFOCUS.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(2080, 0)) << "the click first";
    EXPECT_EQ(HIWORD(commands[1].wParam), EN_SETFOCUS);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    // "1000" has four characters, so 0..4 is the whole text.
    EXPECT_EQ(edit.GetSel(), MAKELONG(0, 4)) << "all text selected";
    EXPECT_EQ(BackgroundOf(edit), RGB(137, 172, 209)) << "highlight look";

    LeaveEdit();
    EXPECT_EQ(BackgroundOf(edit), RGB(40, 60, 80)) << "transparent over the page again";
    EXPECT_EQ(TextColourOf(edit), RGB(255, 255, 255));

    // Without click notes a click only commits, in grey text.
    edit.SetClickNotify(FALSE);
    m_parent.m_log.clear();
    Deliver(edit, WM_LBUTTONDOWN, MK_LBUTTON, Pt(5, 5));
    Deliver(edit, WM_LBUTTONUP, 0, Pt(5, 5));
    Pump();
    EXPECT_TRUE(Commands(2080).empty());
    // The log stays empty because click notices are off, and the text turns grey.
    EXPECT_EQ(TextColourOf(edit), RGB(200, 200, 200));
}

TEST_F(NumEditTest, DoubleClickSelectsEverythingAgain)
{
    CNumEdit edit;
    Make(edit, 2081);
    Apply(edit, BAND_FREQ);
    edit.SetValue(1000);
    edit.SetFocus();
    // The caret sits at 2; the double-click must select all four characters again.
    edit.SetSel(2, 2);
    Deliver(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(5, 5));
    Pump();
    EXPECT_EQ(edit.GetSel(), MAKELONG(0, 4));
}

TEST_F(NumEditTest, ShowWindowFollowsItsOwnVisibilityRecord)
{
    CNumEdit edit;
    Make(edit, 2090);
    edit.ShowWindow(SW_HIDE);
    EXPECT_FALSE(edit.IsWindowVisible());
    // SW_SHOWNORMAL is neither SW_HIDE nor SW_SHOW, so the call returns FALSE and the edit stays
    // hidden.
    EXPECT_FALSE(edit.ShowWindow(SW_SHOWNORMAL)) << "only hide and show act";
    EXPECT_FALSE(edit.IsWindowVisible());
    // Shown behind its back: a hide request equal to the record still hides.
    edit.CEdit::ShowWindow(SW_SHOW);
    edit.ShowWindow(SW_HIDE);
    EXPECT_FALSE(edit.IsWindowVisible());
    edit.ShowWindow(SW_SHOW);
    EXPECT_TRUE(edit.IsWindowVisible());
}

TEST_F(NumEditTest, ReadOnlyEditsShowTheirSpinButton)
{
    CNumEdit edit;
    Make(edit, 2091);
    edit.CreateSpinButton(2092);
    CSpinBtn& button = edit.GetSpinButton();
    // A new spin button stays hidden while the edit is editable.
    EXPECT_FALSE(button.IsWindowVisible());
    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(button.IsWindowVisible());
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    edit.SetFocus();
    EXPECT_TRUE(button.IsActive()) << "the focus activates the button";
    EXPECT_EQ(button.GetZone(), 2);
    // The edit is backed by a Qt widget; its QLineEdit child's style must report a cursor width of
    // zero, so no caret is drawn.
    auto* line = QtWindowWidget(edit)->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, line), 0) << "no caret";
    LeaveEdit();
    EXPECT_FALSE(button.IsActive());
    edit.SetReadOnly(FALSE);
    // Making the edit editable again hides the button.
    EXPECT_FALSE(button.IsWindowVisible());
}

TEST_F(NumEditTest, RealKeysAndClicksTypeAndCommit)
{
    CNumEdit edit;
    Make(edit, 2095);
    Apply(edit, BAND_GAIN);
    edit.SetValue(200);
    m_parent.m_log.clear();
    QtClick(edit, CPoint(5, 5));
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    // A real Qt click gives the focus and one value notice, as a user's click would.
    EXPECT_EQ(Commands(2095).size(), 1u) << "the click";
    m_parent.m_log.clear();
    QtType(edit, "-3.5");
    EXPECT_EQ(TextOf(edit), "-3.5");
    // VK_LEFT inside the text still asks the page to move the focus, with the key in lParam.
    QtKey(edit, VK_LEFT);
    Pump();
    auto moves = m_parent.Take(UM_FOCUS_MOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().lParam, VK_LEFT);
    LeaveEdit();
    // The pending −3.5 is committed on leaving: 165 × 0.1 − 20 = −3.5, with one more notice.
    EXPECT_EQ(edit.GetValue(), 165);
    EXPECT_EQ(TextOf(edit), "-3.5");
    EXPECT_EQ(Commands(2095).size(), 1u) << "the commit";
}

TEST_F(NumEditTest, EveryKeyWithoutCtrlOrShiftAsksThePageToMoveTheFocus)
{
    CNumEdit edit;
    Make(edit, 2070);
    Apply(edit, BAND_FREQ);
    edit.SetValue(1000);
    edit.SetFocus();
    // The caret starts at 0, so its move to 1 proves the edit handled the key before asking the
    // page.
    edit.SetSel(0, 0);
    m_parent.m_log.clear();
    Deliver(edit, WM_KEYDOWN, VK_RIGHT, 1);
    Pump();
    auto moves = m_parent.Take(UM_FOCUS_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    // wParam carries the edit's control id, lParam the virtual key.
    EXPECT_EQ(moves[0].wParam, 2070u);
    EXPECT_EQ(moves[0].lParam, VK_RIGHT);
    EXPECT_EQ(edit.GetSel(), MAKELONG(1, 1)) << "the caret moved first";

    // A digit key asks too, not only the arrows.
    Deliver(edit, WM_KEYDOWN, '5', 1);
    Pump();
    EXPECT_EQ(m_parent.Take(UM_FOCUS_MOVE).size(), 1u);

    for (UINT vkHeld : {VK_SHIFT, VK_CONTROL}) {
        // The modifier is reported as held for this single message and released before pumping;
        // with it held, no move request may follow.
        AfxSetKeyDown(vkHeld, true);
        Deliver(edit, WM_KEYDOWN, VK_RIGHT, 1);
        AfxSetKeyDown(vkHeld, false);
        Pump();
        EXPECT_TRUE(m_parent.Take(UM_FOCUS_MOVE).empty()) << vkHeld;
    }

    // A read-only edit ignores keys while Shift is held.
    edit.SetReadOnly(TRUE);
    edit.SetSel(0, 0);
    AfxSetKeyDown(VK_SHIFT, true);
    Deliver(edit, WM_KEYDOWN, VK_END, 1);
    AfxSetKeyDown(VK_SHIFT, false);
    // The selection stays at 0..0, so Shift+End neither moved nor extended it.
    EXPECT_EQ(edit.GetSel(), MAKELONG(0, 0));
}

} // namespace
