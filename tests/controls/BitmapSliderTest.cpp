/*
 * Checks the bitmap slider against a parent that records what it is sent. The SliderTrack geometry
 * is tested on its own first. The remaining tests cover value, frequency, mouse, keyboard, wheel,
 * focus and painting behaviour on sliders set up by MakeSlider. The images registered in SetUp
 * give each painted part its own solid colour, so PixelOf can tell the channel, the lit channel
 * and each thumb look apart. Input arrives through Deliver, SendMessage or the Qt event helpers,
 * and a CFakeClock lets a test read the report timer's period and fire its ticks by hand. Posted
 * drains the parent's log, so each assertion sees only the slider messages since the previous
 * call.
 */
#include "NumEditTestKit.h"
#include "QtInput.h"

#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "model/AppMessages.h"
#include "model/Filter.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SysInfo.h"

#include <gtest/gtest.h>

namespace {

// Resource IDs for the synthetic images. SetUp registers every one except BMP_MISSING, so loading
// that one fails.
enum : UINT { BMP_CHANNEL = 9901, BMP_CHANNEL_LIT, BMP_THUMB, BMP_THUMB_ACTIVE, BMP_THUMB_DISABLED, BMP_MISSING };
constexpr COLORREF CHANNEL = RGB(0, 0, 160);
constexpr COLORREF CHANNEL_LIT = RGB(0, 160, 0);
constexpr COLORREF THUMB = RGB(220, 0, 0);
constexpr COLORREF THUMB_ACTIVE = RGB(230, 230, 0);
constexpr COLORREF THUMB_DISABLED = RGB(128, 128, 128);
constexpr COLORREF KEY = RGB(255, 0, 255);
// Timer ID the tests expect the slider to use for its periodic drag reports.
constexpr UINT_PTR TIMER_SLIDER = 5;

// A thumb 20 x 12: a key-coloured frame two pixels wide around its face.
void RegisterThumb(UINT nID, COLORREF crFace)
{
    // The key-coloured frame covers columns 0..1 and 18..19 and rows 0..1 and 10..11, so a masked
    // thumb lets the channel show there.
    AfxRegisterBitmap(nID, 20, 12, [crFace](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, KEY);
        dc.FillSolidRect(2, 2, cx - 4, cy - 4, crFace);
    });
}

// Adds the slider images and a standard gain-slider setup to NumEditFixture, whose m_parent logs
// what the slider posts.
class BitmapSliderTest : public NumEditFixture {
protected:
    void SetUp() override
    {
        NumEditFixture::SetUp();
        // Both channel images are 20 x 72, and a slider sized to its channel takes that size
        // whatever rectangle it was created with.
        RegisterSolidBitmap(BMP_CHANNEL, 20, 72, CHANNEL);
        RegisterSolidBitmap(BMP_CHANNEL_LIT, 20, 72, CHANNEL_LIT);
        RegisterThumb(BMP_THUMB, THUMB);
        RegisterThumb(BMP_THUMB_ACTIVE, THUMB_ACTIVE);
        RegisterThumb(BMP_THUMB_DISABLED, THUMB_DISABLED);
    }
    // A band-gain slider as the output page sets it up: 72 high, thumb 12,
    // margins 1, range 0..240, values 80..320.
    void MakeSlider(CBitmapSlider& slider, UINT nID, int x = 200)
    {
        // The control is created 30 x 90; the first value test expects it to shrink to the
        // channel's 20 x 72.
        CreateAttached(slider, "STATIC", "", SS_NOTIFY | SS_BITMAP, CRect(x, 10, x + 30, 100), &m_parent, nID);
        slider.SetBitmapChannel(BMP_CHANNEL, BMP_CHANNEL_LIT);
        slider.SetBitmapThumb(BMP_THUMB, BMP_THUMB_ACTIVE, TRUE, 0xFF000000, 0, 0);
        slider.SetBitmapThumbDisabled(BMP_THUMB_DISABLED);
        // With margins 1 and a 12-pixel thumb on the 72-high channel, positions 0..240 spread over
        // pixels 7..65, as the SliderTrack test traces.
        slider.SetRange(0, 240, FALSE);
        slider.SetMargin(0, 1, 0, 1);
        // Value type 10 is the mapping the tests rely on: value = 320 - position, so position 0 is
        // value 320 and position 240 is value 80.
        slider.SetValueType(10);
    }
    // Messages the slider posted, in order: (message, position).
    std::vector<std::pair<UINT, LPARAM>> Posted()
    {
        // Pumps first so posted slider messages reach the log before it is read.
        Pump();
        std::vector<std::pair<UINT, LPARAM>> out;
        for (const auto& m : m_parent.m_log)
            if (m.message == UM_SLIDER_MOVING || m.message == UM_SLIDER_MOVED)
                out.emplace_back(m.message, m.lParam);
        // Clearing the log makes each call return only what arrived since the previous one.
        m_parent.m_log.clear();
        return out;
    }
    using Seq = std::vector<std::pair<UINT, LPARAM>>;
};

TEST(SliderTrackTest, MapsPositionsAndPixelsAlongTheTravel)
{
    // Channel 72, thumb 12, margins 1 and 1, range 0..240. Travel is 72 - 12 - 1 - 1 = 58 pixels,
    // running from the start 1 + 6 = 7 to the end 65.
    SliderTrack t{72, 12, 1, 1, 0, 240};
    EXPECT_EQ(t.Travel(), 58);
    EXPECT_EQ(t.Start(), 7);
    EXPECT_EQ(t.End(), 65);
    // The mapping is linear both ways: 7 + 120 * 58 / 240 = 36, and (8 - 7) * 240 / 58 is about
    // 4.1, read as 4.
    EXPECT_EQ(t.PositionToPixel(120), 36);
    EXPECT_EQ(t.PixelToPosition(36), 120);
    EXPECT_EQ(t.PixelToPosition(8), 4);
    EXPECT_EQ(t.PositionToPixel(240), 65);
    // PointerTarget subtracts the grab offset and clamps to the travel. Pixel 80 gives the end 65,
    // pixel 0 gives the start 7, and pixel 40 with offset 3 gives 37.
    EXPECT_EQ(t.PointerTarget(80, 0), 65);
    EXPECT_EQ(t.PointerTarget(0, 0), 7);
    EXPECT_EQ(t.PointerTarget(40, 3), 37);

    // Without travel or range nothing divides by zero.
    SliderTrack flat{12, 12, 0, 0, 0, 240};
    // A thumb as tall as the channel leaves zero travel: position 100 maps to the centre 6, and
    // pixel 50 reads as position 0.
    EXPECT_EQ(flat.PositionToPixel(100), 6);
    EXPECT_EQ(flat.PixelToPosition(50), 0);
    // A zero-width range puts position 0 at the start pixel 7, and pixel 30 reads as 0.
    SliderTrack empty{72, 12, 1, 1, 0, 0};
    EXPECT_EQ(empty.PositionToPixel(0), 7);
    EXPECT_EQ(empty.PixelToPosition(30), 0);
}

TEST_F(BitmapSliderTest, ValuesCountFromTheBottomAndStayInRange)
{
    CBitmapSlider slider;
    MakeSlider(slider, 5100);
    CRect rc;
    slider.GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(20, 72)) << "sized to its channel";
    struct Case {
        int nValue, nPos, nBack;
    } cases[] = {{80, 240, 80}, {320, 0, 320}, {200, 120, 200}, {350, 0, 320}, {20, 240, 80}};
    // Value 80 is the bottom (position 240) and 320 the top. Values 350 and 20 clamp to 320 and 80
    // on the way in, so reading back gives the nearest end.
    for (const Case& c : cases) {
        slider.SetValue(c.nValue);
        EXPECT_EQ(slider.GetPos(), c.nPos) << c.nValue;
        EXPECT_EQ(slider.GetValue(), c.nBack) << c.nValue;
    }
    // Value type 0 runs the other way: value 40 lands on position 200, and GetReversedPos gives
    // 240 - 200 = 40.
    slider.SetValueType(0);
    slider.SetValue(40);
    EXPECT_EQ(slider.GetPos(), 200);
    EXPECT_EQ(slider.GetReversedPos(), 40);

    // A requested minimum of 5 is expected to read back as 0, while the maximum 100 is kept.
    slider.SetRange(5, 100, TRUE);
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 100);

    // The model's band filter moves a linked slider through the seam.
    CFilterSliderLink& link = slider;
    slider.SetRange(0, 240);
    slider.SetValueType(10);
    // Through the CFilterSliderLink base, gain 260 lands on position 320 - 260 = 60.
    link.SetValue(260);
    EXPECT_EQ(slider.GetPos(), 60);
    link.SetFrequency(1000);
    EXPECT_EQ(slider.GetPos(), 60) << "a gain slider only re-clamps";
}

TEST_F(BitmapSliderTest, FrequencySlidersFollowTheGrid)
{
    CBitmapSlider slider;
    MakeSlider(slider, 5101);
    // Under value type 1 with range 0..240, 2000 lands on position 80 and reads back exactly.
    slider.SetValueType(1);
    slider.SetRange(0, 240);
    slider.SetFrequency(2000);
    EXPECT_EQ(slider.GetPos(), 240 - 160);
    EXPECT_EQ(slider.GetFrequency(), 2000);
    slider.SetPos(136);
    EXPECT_EQ(slider.GetFrequency(), 409) << "136 reads as 135, entry 105";
    EXPECT_EQ(slider.GetPos(), 135);

    // Type 2 with range 0..48 covers only part of the grid. 5000 is its bottom end, lower
    // frequencies clamp to that end, and position 0 reads 20000.
    slider.SetValueType(2);
    slider.SetRange(0, 48);
    slider.SetFrequency(5000);
    EXPECT_EQ(slider.GetPos(), 48);
    EXPECT_EQ(slider.GetFrequency(), 5000);
    slider.SetFrequency(20);
    EXPECT_EQ(slider.GetPos(), 48) << "below the slider's part of the grid: its end";
    slider.SetPos(0);
    EXPECT_EQ(slider.GetFrequency(), 20000);

    // A range beyond the grid reads its end, not past it.
    slider.SetValueType(1);
    slider.SetRange(0, 400);
    slider.SetPos(0);
    EXPECT_EQ(slider.GetFrequency(), 20000);
}

TEST_F(BitmapSliderTest, PressOnTheThumbDragsAndReportsEveryFiftyMilliseconds)
{
    CFakeClock clock;
    CBitmapSlider slider;
    MakeSlider(slider, 5102);
    slider.SetValue(200);  // position 120, centre 36
    m_parent.m_log.clear();

    // The press at y 38 is two pixels below the thumb centre 36 (position 120), so it starts a
    // drag. The focus gain posts UM_SLIDER_MOVING with the current position, the 50 ms timer
    // starts and the mouse is captured.
    Deliver(slider, WM_LBUTTONDOWN, MK_LBUTTON, Pt(10, 38));
    EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVING, 120}})) << "the focus gain first";
    EXPECT_TRUE(slider.IsDragging());
    EXPECT_EQ(clock.Period(slider, TIMER_SLIDER), 50u);
    EXPECT_EQ(::GetCapture(), slider.m_hWnd);

    // Grabbed 2 pixels below the centre: the thumb keeps that offset.
    Deliver(slider, WM_MOUSEMOVE, MK_LBUTTON, Pt(10, 30));
    // Pointer y 30 minus the grab offset 2 gives target pixel 28.
    EXPECT_EQ(slider.GetPos(), slider.Track().PixelToPosition(28));
    Deliver(slider, WM_MOUSEMOVE, MK_LBUTTON, Pt(10, 20));
    int nPos = slider.GetPos();
    EXPECT_EQ(nPos, slider.Track().PixelToPosition(18));
    // Moves change only the position. The timer tick posts a single UM_SLIDER_MOVING covering both
    // moves.
    clock.Fire(slider, TIMER_SLIDER);
    EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVING, nPos}})) << "one report for the moves since the last tick";
    clock.Fire(slider, TIMER_SLIDER);
    EXPECT_TRUE(Posted().empty()) << "no move, no report";

    // A pointer far below the channel clamps to the end pixel, which is position 240.
    Deliver(slider, WM_MOUSEMOVE, MK_LBUTTON, Pt(10, 200));
    EXPECT_EQ(slider.GetPos(), 240) << "dragged past the end: the end";
    // The release posts UM_SLIDER_MOVED with the final position, stops the timer and releases the
    // capture.
    Deliver(slider, WM_LBUTTONUP, 0, Pt(10, 200));
    EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVED, 240}}));
    EXPECT_EQ(clock.Period(slider, TIMER_SLIDER), 0u);
    EXPECT_EQ(::GetCapture(), nullptr);

    // On the thumb and released without moving: only the release.
    Deliver(slider, WM_LBUTTONDOWN, MK_LBUTTON, Pt(10, 65));
    clock.Fire(slider, TIMER_SLIDER);
    Deliver(slider, WM_LBUTTONUP, 0, Pt(10, 65));
    EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVED, 240}}));
}

TEST_F(BitmapSliderTest, PressBesideTheThumbMovesOneStep)
{
    CFakeClock clock;
    CBitmapSlider slider;
    MakeSlider(slider, 5103);
    slider.SetValue(200);
    slider.SetFocus();
    Posted();

    // y 5 is above the thumb (rows 30..41), so the press steps one position toward the top, from
    // 120 to 119, instead of starting a drag.
    Deliver(slider, WM_LBUTTONDOWN, MK_LBUTTON, Pt(10, 5));
    EXPECT_EQ(slider.GetPos(), 119);
    EXPECT_FALSE(slider.IsDragging());
    // With no drag in progress, pointer moves are ignored even while the button is down.
    Deliver(slider, WM_MOUSEMOVE, MK_LBUTTON, Pt(10, 60));
    EXPECT_EQ(slider.GetPos(), 119) << "no drag after a step";
    clock.Fire(slider, TIMER_SLIDER);
    clock.Fire(slider, TIMER_SLIDER);
    Deliver(slider, WM_LBUTTONUP, 0, Pt(10, 60));
    // Across the press, two ticks and the release, the only reports are one UM_SLIDER_MOVING and
    // one UM_SLIDER_MOVED, both at 119.
    EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVING, 119}, {UM_SLIDER_MOVED, 119}}));

    // Below the thumb the step goes the other way, from 119 to 120.
    Deliver(slider, WM_LBUTTONDOWN, MK_LBUTTON, Pt(10, 70));
    Deliver(slider, WM_LBUTTONUP, 0, Pt(10, 70));
    EXPECT_EQ(slider.GetPos(), 120) << "below the thumb: one step down";
}

TEST_F(BitmapSliderTest, DisablingEndsADragAndIgnoresTheRelease)
{
    CFakeClock clock;
    CBitmapSlider slider;
    MakeSlider(slider, 5104);
    slider.SetValue(200);
    Deliver(slider, WM_LBUTTONDOWN, MK_LBUTTON, Pt(10, 36));
    Posted();
    // Disabling mid-drag drops the drag and the capture at once, so the move and release that
    // follow change nothing and post nothing.
    slider.Enable(FALSE);
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
    Deliver(slider, WM_MOUSEMOVE, MK_LBUTTON, Pt(10, 10));
    Deliver(slider, WM_LBUTTONUP, 0, Pt(10, 10));
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(slider.GetPos(), 120);
    EXPECT_EQ(clock.Period(slider, TIMER_SLIDER), 50u) << "the timer ticks on, reporting nothing";
    clock.Fire(slider, TIMER_SLIDER);
    EXPECT_TRUE(Posted().empty());

    Deliver(slider, WM_LBUTTONDOWN, MK_LBUTTON, Pt(10, 5));
    Deliver(slider, WM_KEYDOWN, VK_HOME, 1);
    EXPECT_EQ(slider.GetPos(), 120) << "a disabled slider takes no press and no key";
}

TEST_F(BitmapSliderTest, KeysMoveByStepPageAndToTheEnds)
{
    CBitmapSlider slider;
    MakeSlider(slider, 5105);
    slider.SetValue(200);
    slider.SetFocus();
    Posted();
    struct Case {
        UINT vk;
        int nPos;
    } cases[] = {{VK_UP, 119}, {VK_LEFT, 118}, {VK_DOWN, 119}, {VK_RIGHT, 120}, {VK_PRIOR, 107},
                 {VK_NEXT, 120}, {VK_HOME, 0}, {VK_UP, 0}, {VK_END, 240}, {VK_NEXT, 240}};
    // Starting from 120, Up and Left step toward 0, Down and Right step back, Page Up jumps to 107
    // and Page Down returns to 120, and Home and End go to 0 and 240. Each listed key posts one
    // UM_SLIDER_MOVED, even Up at 0 and Page Down at 240, where the position cannot change.
    for (const Case& c : cases) {
        Deliver(slider, WM_KEYDOWN, c.vk, 1);
        EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVED, c.nPos}})) << c.vk;
    }
    EXPECT_EQ(slider.GetValue(), 80) << "End on a vertical gain slider is the smallest value";
    // A key that is not a navigation key posts nothing.
    Deliver(slider, WM_KEYDOWN, 'A', 1);
    EXPECT_TRUE(Posted().empty());

    // WM_GETDLGCODE answers exactly DLGC_WANTARROWS while Tab is up.
    EXPECT_EQ(slider.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS));
    AfxSetKeyDown(VK_TAB, true);
    EXPECT_FALSE(slider.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS) << "Tab held: the arrows stay with the page";
    AfxSetKeyDown(VK_TAB, false);
}

TEST_F(BitmapSliderTest, WheelStepsOnlyByWholeNotchesAndAlwaysReports)
{
    CBitmapSlider slider;
    MakeSlider(slider, 5106);
    slider.SetValue(200);
    slider.SetFocus();
    Posted();
    struct Case {
        int nDelta;
        BOOL bVertical, bEnabled;
        int nPos;
    } cases[] = {{120, TRUE, TRUE, 119},  {-120, TRUE, TRUE, 120},  {240, TRUE, TRUE, 120},
                 {120, FALSE, TRUE, 121}, {-120, FALSE, TRUE, 120}, {120, TRUE, FALSE, 120}};
    // A delta of 120 is one notch. On a vertical slider it steps toward position 0 (120 to 119);
    // on a horizontal one it steps the other way (120 to 121). A delta of 240 and a disabled
    // slider both leave 120, yet every listed case still posts one UM_SLIDER_MOVED.
    for (const Case& c : cases) {
        slider.SetVertical(c.bVertical);
        slider.Enable(c.bEnabled);
        // The delta travels in the high word of wParam, as WM_MOUSEWHEEL carries it.
        slider.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.nDelta)), 0);
        EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVED, c.nPos}})) << c.nDelta;
    }
}

TEST_F(BitmapSliderTest, MouseMovesAreToldOutsideADragOnly)
{
    CFakeClock clock;
    CBitmapSlider slider;
    MakeSlider(slider, 5107);
    slider.SetValue(200);
    // With move notification on, a mouse move outside a drag posts UM_CTRL_MOUSEMOVE to the
    // parent. It carries the key state in wParam and the control ID in lParam, and a repeat at the
    // same point is dropped.
    slider.EnableMoveNotify(33);
    slider.SendMessage(WM_MOUSEMOVE, MK_SHIFT, Pt(3, 3));
    slider.SendMessage(WM_MOUSEMOVE, MK_SHIFT, Pt(3, 3));
    auto moves = m_parent.Take(UM_CTRL_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u) << "the same point is told once";
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(MK_SHIFT));
    EXPECT_EQ(moves[0].lParam, 5107);
    Deliver(slider, WM_LBUTTONDOWN, MK_LBUTTON, Pt(10, 36));
    Deliver(slider, WM_MOUSEMOVE, MK_LBUTTON, Pt(10, 20));
    EXPECT_TRUE(m_parent.Take(UM_CTRL_MOUSEMOVE).empty());
    Deliver(slider, WM_LBUTTONUP, 0, Pt(10, 20));
}

TEST_F(BitmapSliderTest, FocusLookIsSharedWithTheBuddyEdit)
{
    CBitmapSlider slider;
    MakeSlider(slider, 5108);
    CNumEdit edit;
    Make(edit, 5000);
    edit.SetStep(0.1);
    edit.SetOffset(20);
    edit.SetType(NUM_TYPE_DB, "");
    edit.SetRange(80, 320);
    // Each side is given the other, so the slider can light the edit's background and the edit can
    // switch the slider's focus look.
    slider.SetBuddyEdit(&edit);
    edit.SetBuddySlider(&slider);

    slider.SetFocus();
    EXPECT_EQ(BackgroundOf(edit), RGB(137, 172, 209)) << "the slider lights its edit";
    LeaveEdit();
    EXPECT_EQ(BackgroundOf(edit), PAGE_COLOUR);
    edit.SetFocus();
    EXPECT_TRUE(slider.GetFocusState()) << "the edit lights its slider";
    // Row 7 is the thumb centre at position 0, so the pixel there shows the active thumb image
    // while the edit has focus and the plain one after.
    EXPECT_EQ(PixelOf(slider, 10, 7), THUMB_ACTIVE);
    LeaveEdit();
    EXPECT_FALSE(slider.GetFocusState());
    EXPECT_EQ(PixelOf(slider, 10, 7), THUMB);

    // UM_SLIDER_TAKE_FOCUS moves the real keyboard focus to the slider, not only its focus look.
    slider.SendMessage(UM_SLIDER_TAKE_FOCUS);
    EXPECT_EQ(::GetFocus(), slider.m_hWnd);
    EXPECT_TRUE(slider.GetFocusState());
}

TEST_F(BitmapSliderTest, PaintsTheLitChannelAboveTheThumbThroughItsMask)
{
    CBitmapSlider slider;
    MakeSlider(slider, 5109);
    slider.SetValue(200);  // centre 36, thumb rows 30..41
    // The channel is lit above the thumb and plain below it.
    EXPECT_EQ(PixelOf(slider, 10, 10), CHANNEL_LIT);
    EXPECT_EQ(PixelOf(slider, 10, 60), CHANNEL);
    EXPECT_EQ(PixelOf(slider, 10, 36), THUMB);
    // Column 0 is in the thumb's key-coloured frame, so the channel shows through. At row 36 that
    // is the plain channel and at row 31 the lit one, so the split falls inside the thumb between
    // those rows.
    EXPECT_EQ(PixelOf(slider, 0, 36), CHANNEL) << "the thumb's frame is transparent";
    EXPECT_EQ(PixelOf(slider, 0, 31), CHANNEL_LIT);

    // Value 80 is position 240 with centre 65, so row 50 is now above the thumb.
    slider.SetValue(80);
    EXPECT_EQ(PixelOf(slider, 10, 50), CHANNEL_LIT) << "the split follows the thumb";
    // When disabled, the slider draws the plain channel throughout and the disabled thumb, still
    // masked at its frame.
    slider.Enable(FALSE);
    EXPECT_EQ(PixelOf(slider, 10, 50), CHANNEL) << "disabled: no lit part";
    EXPECT_EQ(PixelOf(slider, 10, 65), THUMB_DISABLED);
    EXPECT_EQ(PixelOf(slider, 0, 65), CHANNEL);
}

TEST_F(BitmapSliderTest, MissingImagesLeaveTheSliderWithoutThatKind)
{
    CBitmapSlider slider;
    MakeSlider(slider, 5110);
    // A setter whose image fails to load returns FALSE.
    EXPECT_FALSE(slider.SetBitmapThumb(BMP_MISSING));
    EXPECT_FALSE(slider.SetBitmapChannel(BMP_CHANNEL, BMP_MISSING));
    slider.SetValue(200);
    EXPECT_EQ(PixelOf(slider, 10, 36), THUMB_DISABLED) << "no thumb: the disabled one stands in";
    EXPECT_TRUE(slider.SetBitmapThumb(BMP_THUMB, 0, TRUE));
    EXPECT_TRUE(slider.SetBitmapThumb(BMP_THUMB, 0, TRUE)) << "the same thumb again costs nothing";
    // A channel ID of 0 is expected to be accepted.
    EXPECT_TRUE(slider.SetBitmapChannel(0));
}

TEST_F(BitmapSliderTest, ShowsTheHandCursor)
{
    AfxRegisterCursor(IDC_APP_HAND, 32, 32, POINT{5, 0}, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
    });
    CBitmapSlider slider;
    MakeSlider(slider, 5111);
    slider.Enable(FALSE);
    // Even when disabled, the slider handles WM_SETCURSOR by returning nonzero and sets a cursor
    // other than the arrow.
    EXPECT_TRUE(slider.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(slider.m_hWnd), MAKELPARAM(HTCLIENT, 0)));
    EXPECT_NE(::GetCursor(), ::AfxLoadStandardCursor(IDC_ARROW));
}

TEST_F(BitmapSliderTest, RealMouseAndWheelDragAndStep)
{
    CFakeClock clock;
    CBitmapSlider slider;
    MakeSlider(slider, 5112);
    slider.SetValue(200);
    Posted();
    // The Qt press at the thumb centre gives the focus-gain UM_SLIDER_MOVING at 120. The Qt move
    // then drags with no grab offset, so the tick reports the position for pixel 16 and the
    // release repeats it.
    QtMousePress(slider, CPoint(10, 36));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 16), QtWindowWidget(slider)->mapToGlobal(QPointF(10, 16)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(QtWindowWidget(slider), &move);
    clock.Fire(slider, TIMER_SLIDER);
    QtMouseRelease(slider, CPoint(10, 16));
    int nPos = slider.Track().PixelToPosition(16);
    EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVING, 120}, {UM_SLIDER_MOVING, nPos}, {UM_SLIDER_MOVED, nPos}}));
    // A wheel delta of -120 on the vertical slider steps one position toward the bottom.
    QtWheel(slider, CPoint(10, 36), -120);
    EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVED, nPos + 1}}));
}

TEST_F(BitmapSliderTest, WheelOverAnUnfocusedSliderStepsThatSlider)
{
    CBitmapSlider slider, other;
    MakeSlider(slider, 5113);
    MakeSlider(other, 5114, 240);
    slider.SetValue(200);
    other.SetValue(100);
    other.SetFocus();
    Posted();
    // The wheel goes to the slider under the pointer, not to the focused one.
    QtWheel(slider, CPoint(10, 36), 120);
    EXPECT_EQ(Posted(), (Seq{{UM_SLIDER_MOVED, 119}})) << "the slider under the pointer steps";
    EXPECT_EQ(other.GetValue(), 100) << "not the focused one";
    EXPECT_EQ(CWnd::GetFocus(), &other) << "and the focus stays";
}

} // namespace
