/*
 * Tests the numeric spin that drives a CNumEdit buddy, and the edit's own zoned spin button, by
 * sending key, mouse, wheel and timer messages. Each test then reads back the edit's value and
 * text, the spin position, the button's painted pixels and what the parent page logged. A spin
 * always gets its edit's ID plus 40, so WM_COMMAND notes and UM_SPIN_DELTA messages can be told
 * apart per pair. CFakeClock lets a test read a timer's period and fire it by hand, so repeat and
 * notify timing is checked without waiting.
 */
#include "NumEditTestKit.h"
#include "QtInput.h"

#include "controls/NumSpin.h"
#include "model/AppMessages.h"
#include "model/ValueTables.h"
#include "platform/gui/App.h"
#include "platform/gui/SysInfo.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Four consecutive IDs, each registered in SetUp as a solid 93 by 18 fill of its own colour, so
// one pixel read tells which state image the spin button drew.
enum : UINT { BMP_SPIN_NONE = 9804, BMP_SPIN_LEFT, BMP_SPIN_MIDDLE, BMP_SPIN_RIGHT };
// Timer IDs looked up in the fake clock or sent as WM_TIMER: the notify and updown repeat timers
// go to the spin, the button repeat timer to the button.
constexpr UINT_PTR TIMER_SPIN_NOTIFY = 550;
constexpr UINT_PTR TIMER_UPDOWN_REPEAT = 1;
constexpr UINT_PTR TIMER_SPINBTN_REPEAT = 2;


class NumSpinTest : public NumEditFixture {
protected:
    void SetUp() override
    {
        NumEditFixture::SetUp();
        RegisterSolidBitmap(BMP_SPIN_NONE, 93, 18, RGB(20, 20, 20));
        RegisterSolidBitmap(BMP_SPIN_LEFT, 93, 18, RGB(200, 0, 0));
        RegisterSolidBitmap(BMP_SPIN_MIDDLE, 93, 18, RGB(0, 200, 0));
        RegisterSolidBitmap(BMP_SPIN_RIGHT, 93, 18, RGB(0, 0, 200));
    }
    // An edit and its spin as a page's template and set-up make them.
    void MakePair(CNumEdit& edit, CNumSpin& spin, UINT nEditID, int nType, LPCTSTR lpszUnit, int nMin, int nMax,
                  int y = 10)
    {
        Make(edit, nEditID, 10, y);
        // The spin's ID is the edit's plus 40, so an edit ID of 3000 makes Commands(3040) collect
        // the spin's notes.
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(110, y, 126, y + 18), &m_parent, nEditID + 40);
        spin.SetBuddy(&edit);
        edit.SetType(nType, lpszUnit);
        spin.SetRange(nMin, nMax);
    }
    // An arrow key in the edit: the spin's step without the mouse.
    static void ArrowKey(CNumEdit& edit, int nDelta)
    {
        // Only the sign of nDelta matters: one keypress is a single step up or down.
        Deliver(edit, WM_KEYDOWN, nDelta > 0 ? VK_UP : VK_DOWN, 1);
    }
    std::vector<RecordedMsg> TakeDeltas()
    {
        // Pump first so posted UM_SPIN_DELTA messages reach the log; tests expect exactly one per
        // call, so earlier ones must not linger.
        Pump();
        return m_parent.Take(UM_SPIN_DELTA);
    }
};

TEST_F(NumSpinTest, FrequenciesStepAlongTheGrid)
{
    CNumEdit edit;
    CNumSpin spin;
    MakePair(edit, spin, 3000, NUM_TYPE_FREQ_HZ, "", 20, 20000);
    struct Case {
        int nFrom, nDelta, nTo;
    } cases[] = {
        {1000, +1, 1030}, {1000, -1, 972}, {1015, +1, 1060}, {20, -1, 20},
        {19585, +1, 20000}, {20000, +1, 20000}, {21, -1, 20}, {30, -1, 27},
    };
    // Steps follow a frequency grid, not +1: 1000 goes up to 1030 and down to 972, an off-grid
    // 1015 goes up to 1060, 19585 up lands on the 20000 limit, and a step past either end stays
    // put.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nFrom << " by " << c.nDelta);
        spin.SetPos(c.nFrom);
        // Clearing the log makes Commands(3040) count only this keypress; one note is expected
        // even when the value stopped at an end.
        m_parent.m_log.clear();
        ArrowKey(edit, c.nDelta);
        EXPECT_EQ(edit.GetValue(), c.nTo);
        EXPECT_EQ(spin.GetPos(), c.nTo);
        EXPECT_EQ(TextOf(edit), std::to_string(c.nTo) + "Hz");
        EXPECT_EQ(Commands(3040).size(), 1u) << "told also when stopped at an end";
    }
}

TEST_F(NumSpinTest, RatiosStepByOneUpToTenThenByFiveAndRetraceDown)
{
    CNumEdit edit;
    CNumSpin spin;
    MakePair(edit, spin, 3001, NUM_TYPE_RATIO, "", 1, 191);
    struct Case {
        int nFrom, nDelta, nTo;
    } cases[] = {{9, +1, 10}, {10, +1, 11}, {11, +1, 16}, {16, +1, 21}, {21, -1, 16}, {16, -1, 11},
                 {11, -1, 10}, {10, -1, 9}, {1, -1, 1}, {190, +1, 191}};
    // Up to 10 a step is 1; above it the grid runs 11, 16, 21, and stepping down retraces 21, 16,
    // 11, 10, 9.
    for (const Case& c : cases) {
        spin.SetPos(c.nFrom);
        ArrowKey(edit, c.nDelta);
        EXPECT_EQ(edit.GetValue(), c.nTo) << c.nFrom << " by " << c.nDelta;
    }
}

TEST_F(NumSpinTest, DelaySpinsStepByTheUnitTheEditShowsAndReportTheStep)
{
    CNumEdit edit;
    CNumSpin spin;
    MakePair(edit, spin, 3002, NUM_TYPE_DELAY_CM, "CM", 0, 960);
    // With this value type the step follows the edit's current unit, and each step also posts a
    // UM_SPIN_DELTA.
    spin.SetValueType(NUM_SPIN_DELAY);
    struct Case {
        int nType, nFrom, nDelta, nTo;
    } cases[] = {
        {NUM_TYPE_DELAY_CM, 0, +1, 1},     {NUM_TYPE_DELAY_CM, 1, +1, 3},     {NUM_TYPE_DELAY_CM, 959, -1, 957},
        {NUM_TYPE_DELAY_CM, 960, -1, 959}, {NUM_TYPE_DELAY_CM, 958, +1, 960},  {NUM_TYPE_DELAY_INCH, 0, +1, 4},
        {NUM_TYPE_DELAY_INCH, 100, +1, 102}, {NUM_TYPE_DELAY_INCH, 100, -1, 95},
        {NUM_TYPE_DELAY_MS, 480, +1, 481}, {NUM_TYPE_DELAY_MS, 0, -1, 0},
    };
    // In centimetres 1 up goes to 3 and 959 down to 957, while 960 down is 959; in inches 0 up is
    // 4 and 100 down is 95; in milliseconds a step is 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.nType << " from " << c.nFrom << " by " << c.nDelta);
        edit.SetType(c.nType, "");
        spin.SetPos(c.nFrom);
        m_parent.m_log.clear();
        ArrowKey(edit, c.nDelta);
        EXPECT_EQ(edit.GetValue(), c.nTo);
        ASSERT_EQ(Commands(3042).size(), 1u);
        auto deltas = TakeDeltas();
        // An assertion because deltas[0] is read next; wParam carries the spin's ID 3042 and
        // lParam the signed direction, not the distance moved.
        ASSERT_EQ(deltas.size(), 1u);
        EXPECT_EQ(deltas[0].wParam, 3042u);
        EXPECT_EQ(deltas[0].lParam, c.nDelta);

        // The spin button's step takes the same rule.
        spin.SetPos(c.nFrom);
        // Step, the path the spin button uses, must land on the same value as the arrow key.
        spin.Step(c.nDelta);
        EXPECT_EQ(edit.GetValue(), c.nTo);
        EXPECT_EQ(TakeDeltas().size(), 1u);
    }

    // A buddy of another type moves the position but not the edit.
    edit.SetType(NUM_TYPE_INT, "");
    spin.SetPos(100);
    spin.Step(+1);
    EXPECT_EQ(edit.GetValue(), 100);
}

// Every step of a centimetre or inch view changes what it shows or stops at
// an end; a centimetre step is the least that does.
TEST_F(NumSpinTest, DelayStepsAlwaysChangeTheShownDistance)
{
    CNumEdit edit;
    CNumSpin spin;
    MakePair(edit, spin, 3003, NUM_TYPE_DELAY_CM, "", 0, 960);
    spin.SetValueType(NUM_SPIN_DELAY);
    for (int nType : {NUM_TYPE_DELAY_CM, NUM_TYPE_DELAY_INCH}) {
        edit.SetType(nType, "");
        for (int nDelta : {+1, -1}) {
            // Every position from 0 to 960 in both directions: 1922 steps per type.
            for (int v = 0; v <= 960; ++v) {
                spin.SetPos(v);
                // _ttoi reads the leading number and stops at the unit suffix.
                int nShownBefore = _ttoi(TextOf(edit));
                spin.Step(nDelta);
                int next = edit.GetValue();
                SCOPED_TRACE(testing::Message() << "type " << nType << " from " << v << " by " << nDelta << " to "
                                                << next);
                // A step never moves against its direction; landing on 0 or 960 skips the
                // shown-change check.
                ASSERT_GE((next - v) * nDelta, 0);
                if (next == 0 || next == 960)
                    continue;
                ASSERT_GE((_ttoi(TextOf(edit)) - nShownBefore) * nDelta, 1);
                // Minimality: when a step skipped positions, the position one short of where it
                // landed must still show the old number. For example 1 up lands on 3, so 2 must
                // show what 1 showed.
                if (nType == NUM_TYPE_DELAY_CM && next - nDelta != v) {
                    edit.SetValue(next - nDelta);
                    ASSERT_EQ(_ttoi(TextOf(edit)), nShownBefore);
                }
            }
        }
    }
}

TEST_F(NumSpinTest, OutOfRangePositionsAreReportedThenLimited)
{
    // Records each message box's text, type and code instead of showing it, so SetPos can run
    // without blocking.
    CMessageBoxRecorder app;
    CNumEdit edit;
    CNumSpin spin;
    MakePair(edit, spin, 3004, NUM_TYPE_DELAY_MS, "MS", 0, 960);
    struct Case {
        int nLanguage;
        const char* pszText;
        UINT nCode;
    } cases[] = {{0, "Set Pos Error!", static_cast<UINT>(-3)},
                 {1, "设定Pos错误!", static_cast<UINT>(-2)},
                 {2, "Set Pos Error!", static_cast<UINT>(-6)}};
    // Languages 0 and 2 expect the same English text, but each language has its own code; in every
    // case the 1000 still ends limited to 960.
    for (const Case& c : cases) {
        g_nLanguage = c.nLanguage;
        app.Clear();
        spin.SetPos(1000);
        ASSERT_EQ(app.m_boxes.size(), 1u);
        EXPECT_EQ(app.m_boxes[0], c.pszText);
        EXPECT_EQ(app.m_types[0], static_cast<UINT>(MB_OK));
        EXPECT_EQ(app.m_codes[0], c.nCode);
        EXPECT_EQ(edit.GetValue(), 960);
    }
    g_nLanguage = 0;
    // Below the minimum the value goes to 0; only the limit is checked here.
    spin.SetPos(-5);
    EXPECT_EQ(edit.GetValue(), 0);
    app.Clear();
    spin.SetPos(480);
    EXPECT_TRUE(app.m_boxes.empty());
    // A value from the unit or a file is held to the range without a box.
    for (const auto& [nValue, nShown] : {std::pair{1000, 960}, std::pair{-5, 0}, std::pair{12, 12}}) {
        // SetPosClamped limits without a box: 1000 gives 960, -5 gives 0 and 12 passes through.
        spin.SetPosClamped(nValue);
        EXPECT_EQ(edit.GetValue(), nShown) << nValue;
    }
    EXPECT_TRUE(app.m_boxes.empty());
}

TEST_F(NumSpinTest, HeldArrowTellsThePageByTimerAndOnRelease)
{
    CFakeClock clock;
    CNumEdit edit;
    CNumSpin spin;
    MakePair(edit, spin, 3005, NUM_TYPE_INT, "", 0, 100);
    spin.SetValueType(NUM_TYPE_INT_UNIT);
    spin.SetPos(50);
    m_parent.m_log.clear();

    // Point (8, 2) lies on the spin's upper arrow; the edit follows at once, 50 to 51.
    Deliver(spin, WM_LBUTTONDOWN, MK_LBUTTON, Pt(8, 2));
    EXPECT_EQ(clock.Period(spin, TIMER_SPIN_NOTIFY), 400u);
    EXPECT_EQ(edit.GetValue(), 51) << "the edit follows at once";
    EXPECT_TRUE(Commands(3045).empty()) << "the page waits for the timer";
    // Each repeat-timer message is one more step: 52, then 53.
    spin.SendMessage(WM_TIMER, TIMER_UPDOWN_REPEAT);
    spin.SendMessage(WM_TIMER, TIMER_UPDOWN_REPEAT);
    EXPECT_EQ(edit.GetValue(), 53);
    ASSERT_TRUE(clock.Fire(spin, TIMER_SPIN_NOTIFY));
    EXPECT_EQ(Commands(3045).size(), 1u);
    // A second fire with no change since the first must send nothing.
    ASSERT_TRUE(clock.Fire(spin, TIMER_SPIN_NOTIFY));
    EXPECT_EQ(Commands(3045).size(), 1u) << "nothing new, nothing told";
    spin.SendMessage(WM_TIMER, TIMER_UPDOWN_REPEAT);
    Deliver(spin, WM_LBUTTONUP, 0, Pt(8, 2));
    EXPECT_EQ(edit.GetValue(), 54);
    EXPECT_EQ(Commands(3045).size(), 2u) << "the release tells the last change";
    // Release kills the notify timer, read as a zero period.
    EXPECT_EQ(clock.Period(spin, TIMER_SPIN_NOTIFY), 0u);

    // A click without change at the end: nothing on release either.
    spin.SetPos(100);
    m_parent.m_log.clear();
    Deliver(spin, WM_LBUTTONDOWN, MK_LBUTTON, Pt(8, 2));
    Deliver(spin, WM_LBUTTONUP, 0, Pt(8, 2));
    EXPECT_TRUE(Commands(3045).empty());
}

TEST_F(NumSpinTest, ClickingAnArrowFirstTakesTypedText)
{
    CNumEdit edit;
    CNumSpin spin;
    MakePair(edit, spin, 3006, NUM_TYPE_FREQ_HZ, "", 20, 20000);
    // The typed 3000 is parsed on the press before stepping, so the result is one grid step above
    // 3000, 3084, rather than the 1030 a step from 1000 would give.
    spin.SetPos(1000);
    TypeInto(edit, "3000");
    m_parent.m_log.clear();
    Deliver(spin, WM_LBUTTONDOWN, MK_LBUTTON, Pt(8, 2));
    Deliver(spin, WM_LBUTTONUP, 0, Pt(8, 2));
    EXPECT_EQ(edit.GetValue(), 3084);
    EXPECT_EQ(TextOf(edit), "3084Hz");
    EXPECT_EQ(Commands(3046).size(), 1u);
}

class SpinButtonTest : public NumSpinTest {
protected:
    // A read-only delay view with its spin button, as the output page makes
    // them; the view has the focus, so the button is active.
    void MakeView(CNumEdit& edit, CNumSpin& spin)
    {
        // Edit 3010, spin 3050 and button 3011; SetSpinBuddy ties the button to the spin, so
        // button steps produce the spin's notes and deltas.
        MakePair(edit, spin, 3010, NUM_TYPE_DELAY_CM, "CM", 0, 960);
        spin.SetValueType(NUM_SPIN_DELAY);
        edit.CreateSpinButton(3011);
        edit.GetSpinButton().SetBitmaps(BMP_SPIN_NONE, BMP_SPIN_LEFT, BMP_SPIN_MIDDLE, BMP_SPIN_RIGHT);
        edit.SetSpinBuddy(3050, &spin);
        edit.SetReadOnly(TRUE);
        spin.SetPos(100);
        edit.SetFocus();
        m_parent.m_log.clear();
    }
    // A press as a user makes it: the button takes the focus, the edit gets
    // it back with the posted click.
    void Press(CSpinBtn& button, int x)
    {
        Deliver(button, WM_LBUTTONDOWN, MK_LBUTTON, Pt(x, 9));
        // Pump delivers the posted click, so the focus is back on the edit before the test goes
        // on.
        Pump();
    }
};

TEST_F(SpinButtonTest, ZonesTileTheButtonByFifthsAndAHalf)
{
    CNumEdit edit;
    CNumSpin spin;
    MakeView(edit, spin);
    CSpinBtn& button = edit.GetSpinButton();
    CRect rc;
    button.GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(93, 18));
    struct Case {
        int x, nZone;
    } cases[] = {{0, 1}, {15, 1}, {16, 2}, {75, 2}, {76, 3}, {92, 3}, {93, 0}};
    // Across the 93-pixel width, 0 to 15 is zone 1, 16 to 75 zone 2, 76 to 92 zone 3, and 93, just
    // past the client area, zone 0.
    for (const Case& c : cases)
        EXPECT_EQ(button.ZoneAt(CPoint(c.x, 5)), c.nZone) << c.x;
}

TEST_F(SpinButtonTest, ShowsTheZoneUnderThePointerWhileActive)
{
    CNumEdit edit;
    CNumSpin spin;
    MakeView(edit, spin);
    CSpinBtn& button = edit.GetSpinButton();
    EXPECT_TRUE(button.IsActive());
    // Active with no pointer move yet, the button shows the middle bitmap; moves to x 85 and 3
    // bring up the right and left ones.
    EXPECT_EQ(PixelOf(button, 40, 15), RGB(0, 200, 0));
    button.SendMessage(WM_MOUSEMOVE, 0, Pt(85, 9));
    EXPECT_EQ(PixelOf(button, 40, 15), RGB(0, 0, 200));
    button.SendMessage(WM_MOUSEMOVE, 0, Pt(3, 9));
    EXPECT_EQ(PixelOf(button, 40, 15), RGB(200, 0, 0));
    LeaveEdit();
    button.SendMessage(WM_MOUSEMOVE, 0, Pt(3, 9));
    // Inactive, the button draws the none bitmap whatever zone the pointer is in; its text mirrors
    // the edit's 72CM for position 100.
    EXPECT_EQ(PixelOf(button, 40, 15), RGB(20, 20, 20)) << "inactive: no zone";
    EXPECT_EQ(TextOf(button), "72CM");
}

TEST_F(SpinButtonTest, AClickDoesNotStepButTellsThePageOfTheClick)
{
    CNumEdit edit;
    CNumSpin spin;
    MakeView(edit, spin);
    CSpinBtn& button = edit.GetSpinButton();
    // A single press and release in the right zone must not step; the only note is the edit's own,
    // ID 3010, and the focus and active state survive.
    Press(button, 85);
    Deliver(button, WM_LBUTTONUP, 0, Pt(85, 9));
    Pump();
    EXPECT_EQ(edit.GetValue(), 100);
    EXPECT_EQ(Commands(3010).size(), 1u) << "the edit's click note";
    EXPECT_TRUE(Commands(3050).empty());
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    EXPECT_TRUE(button.IsActive());
}

TEST_F(SpinButtonTest, ADoubleClickStepsOnce)
{
    CNumEdit edit;
    CNumSpin spin;
    MakeView(edit, spin);
    CSpinBtn& button = edit.GetSpinButton();
    Press(button, 85);
    Deliver(button, WM_LBUTTONUP, 0, Pt(85, 9));
    // The pointer stays in the right zone, and only the double click steps: 100 to 101, shown as
    // 73CM, with one note and one +1 delta.
    button.SendMessage(WM_MOUSEMOVE, 0, Pt(85, 9));
    Deliver(button, WM_LBUTTONDBLCLK, MK_LBUTTON, Pt(85, 9));
    Deliver(button, WM_LBUTTONUP, 0, Pt(85, 9));
    EXPECT_EQ(edit.GetValue(), 101);
    EXPECT_EQ(TextOf(edit), "73CM");
    EXPECT_EQ(Commands(3050).size(), 1u);
    auto deltas = TakeDeltas();
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_EQ(deltas[0].lParam, 1);
}

TEST_F(SpinButtonTest, HoldingASideZoneRepeatsUntilRelease)
{
    CFakeClock clock;
    CNumEdit edit;
    CNumSpin spin;
    MakeView(edit, spin);
    CSpinBtn& button = edit.GetSpinButton();
    // A press in the left zone, then a move with the button held and a short pump, starts the 100
    // ms repeat timer.
    Press(button, 5);
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Pt(6, 9));
    AfxPumpMessagesFor(20);
    EXPECT_EQ(clock.Period(button, TIMER_SPINBTN_REPEAT), 100u) << "the hover starts the repeat";
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(clock.Fire(button, TIMER_SPINBTN_REPEAT));
    // Three centimetre steps, each the least that changes the shown distance, take 100 to 96.
    EXPECT_EQ(edit.GetValue(), 96) << "three centimetre steps down";
    EXPECT_EQ(Commands(3050).size(), 3u);
    Deliver(button, WM_LBUTTONUP, 0, Pt(6, 9));
    EXPECT_EQ(clock.Period(button, TIMER_SPINBTN_REPEAT), 0u);
}

TEST_F(SpinButtonTest, WheelStepsNothingAndTheCursorIsTheArrow)
{
    CNumEdit edit;
    CNumSpin spin;
    MakeView(edit, spin);
    CSpinBtn& button = edit.GetSpinButton();
    button.SetFocus();
    for (int i = 0; i < 3; ++i)
        button.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), Pt(85, 9));
    EXPECT_EQ(edit.GetValue(), 100);
    EXPECT_TRUE(button.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(button.m_hWnd), MAKELPARAM(HTCLIENT, 0)));
    EXPECT_EQ(::GetCursor(), ::AfxLoadStandardCursor(IDC_ARROW));
    // Up or right hands the focus back to the edit.
    Deliver(button, WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
}

TEST_F(SpinButtonTest, RealClicksStepTheSpinAndDoubleClicksTheButton)
{
    CNumEdit edit;
    CNumSpin spin;
    MakeView(edit, spin);
    // A click on the spin's upper arrow steps once, with its note on release.
    QtClick(spin, CPoint(8, 3));
    EXPECT_EQ(edit.GetValue(), 101) << "the upper arrow, one sample";
    EXPECT_EQ(Commands(3050).size(), 1u) << "told on release";

    m_parent.m_log.clear();
    edit.SetFocus();
    // A double click in the left zone steps down once, undoing the click above.
    QtDoubleClick(edit.GetSpinButton(), CPoint(5, 9));
    Pump();
    EXPECT_EQ(edit.GetValue(), 100) << "one centimetre down";
    EXPECT_EQ(TextOf(edit), "72CM");
    EXPECT_EQ(TakeDeltas().size(), 1u);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
}

} // namespace
