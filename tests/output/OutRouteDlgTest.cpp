// The output strip: what each control posts to the page, the setters that
// post nothing, the looks, the labels lit by the source, the selection
// frame, its timers on the control clock and the keyboard walk.

#include "StripTestKit.h"

#include "QtInput.h"
#include "controls/ControlMessages.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "pages/StripResources.h"
#include "platform/gui/App.h"
#include "support/MessageBoxRecorder.h"

#include <functional>
#include <string>

namespace {

// TIMER_STRIP and TIMER_SLIDER_MOVING share an ID; the fake clock keys timers by window and ID, so
// the strip's and the slider's stay apart.
constexpr UINT_PTR TIMER_STRIP = 5;
constexpr UINT_PTR TIMER_SLIDER_MOVING = 5;
constexpr UINT_PTR TIMER_SPIN_NOTIFY = 550;
constexpr UINT_PTR TIMER_UPDOWN_REPEAT = 1;
constexpr COLORREF CLR_LIT = RGB(232, 232, 232);
constexpr COLORREF CLR_UNLIT = RGB(105, 108, 105);


// Sends the notification a button sends its parent; when the strip has no child with that ID, as
// for the speaker type commands, the handle is null.
void Click(COutRoute_Dlg& strip, UINT nID)
{
    CWnd* pButton = strip.GetDlgItem(nID);
    strip.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(pButton ? pButton->m_hWnd : nullptr));
}

// The child's centre in the parent's client coordinates, for mouse input delivered to the parent.
CPoint CentreIn(CWnd& parent, CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc.CenterPoint();
}

class OutRouteDlgTest : public StripPageTest {
protected:
    // The one message the last action posted to the page (0 when none or
    // more than one).
    RecordedMsg Posted()
    {
        // Pumps first so posted messages arrive, and clears the record so the next call sees only
        // newer posts; a zero message comes back for none or for more than one, so an extra post
        // fails the message check.
        Pump();
        std::vector<RecordedMsg> all = m_page.m_posted;
        m_page.m_posted.clear();
        return all.size() == 1 ? all[0] : RecordedMsg{0, 0, 0};
    }
    HWND Focus() const { return ::GetFocus(); }
};

TEST_F(OutRouteDlgTest, EachControlPostsItsMessageWithTheOutput)
{
    // Output 3 is given this type so the "type it has" case below finds the strip already on it.
    g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 3] = SPEAKER_TYPE_FRONT_LEFT_WOOFER;
    COutRoute_Dlg& s = Strip(3);
    // Known starting values so one spin step gives 301 for the level and 99 for the delay.
    s.SetLevel(300);
    s.SetDelay(100);
    struct Case {
        const char* name;
        std::function<void()> act;
        UINT message;  // 0: nothing is posted
        LPARAM lParam;
    };
    // The cases run in order and build on each other: the second mute and phase clicks post the
    // opposite lParam of the first; a speaker type command posts its index, and the type the
    // output already has posts nothing.
    const Case cases[] = {
        {"mute", [&] { Click(s, IDC_STRIP_MUTE); }, UM_OUT_MUTE, 0},
        {"mute again", [&] { Click(s, IDC_STRIP_MUTE); }, UM_OUT_MUTE, 1},
        {"phase", [&] { Click(s, IDC_STRIP_PHASE); }, UM_OUT_PHASE, 1},
        {"phase again", [&] { Click(s, IDC_STRIP_PHASE); }, UM_OUT_PHASE, 0},
        {"channel", [&] { Click(s, IDC_STRIP_CHANNEL); }, UM_OUT_SELECT, 0},
        {"level spin", [&] { s.m_spinLevel.Step(1); }, UM_OUT_LEVEL, 301},
        {"delay spin", [&] { s.m_spinDelay.Step(-1); }, UM_OUT_DELAY, 99},
        {"another speaker type", [&] { Click(s, ID_SPEAKER_TYPE_FIRST + 0); }, UM_OUT_SELECT, 0},
        {"the type it has", [&] { Click(s, ID_SPEAKER_TYPE_FIRST + SPEAKER_TYPE_FRONT_LEFT_WOOFER); }, 0, 0},
        {"last speaker type", [&] { Click(s, ID_SPEAKER_TYPE_FIRST + 24); }, UM_OUT_SELECT, 24},
        {"phase set and told", [&] { s.SetPhaseAndNotify(TRUE); }, UM_OUT_PHASE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        const RecordedMsg m = Posted();
        EXPECT_EQ(m.message, c.message);
        if (c.message) {
            // Each post carries the strip's output, 3, as wParam.
            EXPECT_EQ(m.wParam, 3u);
            EXPECT_EQ(m.lParam, c.lParam);
        }
    }

    // Each input's toggle, by its own message.
    const UINT mixMessages[STRIP_INPUTS] = {0x4D1, 0x4D2, 0x4D3, 0x4D4, 0x4D5, 0x4D6,
                                            0x4D7, 0x4D8, 0x4D9, 0x4DA, 0x4DB, 0x4DC};
    // Each input's mix button is clicked twice: the first click posts and shows mixed, the second
    // unmixed, with m_bMix and the button's face following.
    for (int i = 0; i < STRIP_INPUTS; ++i) {
        SCOPED_TRACE(i);
        for (BOOL bMixed : {TRUE, FALSE}) {
            Click(s, STRIP_INPUT_TABLE[i].nMixButton);
            const RecordedMsg m = Posted();
            EXPECT_EQ(m.message, mixMessages[i]);
            EXPECT_EQ(m.wParam, 3u);
            EXPECT_EQ(m.lParam, bMixed);
            EXPECT_EQ(s.m_bMix[i], bMixed);
            EXPECT_EQ(s.m_btnMix[i].GetShownBitmap(), bMixed ? IDB_STRIP_MIX_ON : IDB_STRIP_MIX_OFF);
        }
    }

    // The unit button switches all strips through the page.
    Click(s, IDC_STRIP_UNIT);
    // The unit button posts nothing; the page records ms and checks the unit button on every
    // strip.
    EXPECT_EQ(Posted().message, 0u);
    EXPECT_EQ(m_page.m_bMsUnit, 1);
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        EXPECT_TRUE(Strip(i).m_btnUnit.GetCheck()) << i;
}

TEST_F(OutRouteDlgTest, SettersShowButPostNothing)
{
    // Records message boxes, so a box raised by an out-of-range setter value would show up.
    CMessageBoxRecorder app;
    COutRoute_Dlg& s = Strip(5);
    s.SetSelected(TRUE);
    for (int i = 0; i < STRIP_INPUTS; ++i)
        s.SetMix(i, i % 2);
    s.SetMixBtR(TRUE);
    s.SetLevel(700);
    s.SetDelay(-5);
    s.SetMute(FALSE);
    s.SetPhase(TRUE);
    s.SetLanguage(1);
    s.SetInputNames();
    s.HighlightInputLabels(2);
    s.SetDelayUnit(1);
    Pump();
    EXPECT_TRUE(m_page.m_posted.empty());
    EXPECT_TRUE(app.m_boxes.empty()) << "values from outside the range show clamped, without a box";
    // 700 shows as 600 on the slider and spin, the top of the range; a delay of -5 shows as 0.
    EXPECT_EQ(s.m_sliderLevel.GetValue(), 600);
    EXPECT_EQ(s.m_spinLevel.GetPos(), 600);
    // The setters change only what is shown; m_nLevel still holds the last level the strip
    // reported.
    EXPECT_EQ(s.m_nLevel, 0) << "the level the strip reported stays";
    EXPECT_EQ(s.m_spinDelay.GetPos(), 0);
    EXPECT_EQ(s.m_btnMute.GetShownBitmap(), IDB_STRIP_MUTE_OFF);
    // The Chinese inverted face, because SetLanguage(1) ran before this.
    EXPECT_EQ(s.m_btnPhase.GetShownBitmap(), STRIP_PHASE_FACES_ZH.nInverted);
    EXPECT_TRUE(s.m_btnChannel.GetCheck());
    // SetMix got i % 2, so the odd inputs, 11 among them, are mixed.
    EXPECT_TRUE(s.m_bMix[11]);
    EXPECT_EQ(s.m_editDelay.GetType(), NUM_TYPE_DELAY_MS);
    CString str;
    s.m_lblInput[8].GetWindowText(str);
    // SetInputNames after SetLanguage(1) gives label 8 its language-1 text.
    EXPECT_STREQ(str.GetString(), "光左");
}

TEST_F(OutRouteDlgTest, LooksFollowTheStateAndTheLanguage)
{
    COutRoute_Dlg& s = Strip(0);
    // Mute by real clicks: muted, then on again; hovered and not.
    const CPoint pt = CentreIn(s, s.m_btnMute);
    struct MuteLook {
        LPARAM lParam;
        UINT nHover, nPlain;
    };
    for (const MuteLook& look : {MuteLook{0, IDB_STRIP_MUTE_OFF_HOVER, IDB_STRIP_MUTE_OFF},
                                 MuteLook{1, IDB_STRIP_MUTE_ON_HOVER, IDB_STRIP_MUTE_ON}}) {
        QtMousePress(s, pt);
        QtMouseRelease(s, pt);
        Pump();
        const std::vector<RecordedMsg> posted = m_page.Take(UM_OUT_MUTE);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].lParam, look.lParam);
        s.m_btnMute.SetHover(TRUE);
        EXPECT_EQ(s.m_btnMute.GetShownBitmap(), look.nHover);
        s.m_btnMute.SetHover(FALSE);
        EXPECT_EQ(s.m_btnMute.GetShownBitmap(), look.nPlain);
    }

    // Phase: the strip's language for the setters, g_nLanguage for a click.
    struct PhaseCase {
        int nStripLanguage;
        const PhaseFaces* pFaces;
    };
    // Languages 0 and 2 use the English phase faces and 1 the Chinese ones.
    for (const PhaseCase& c : {PhaseCase{0, &STRIP_PHASE_FACES_EN}, PhaseCase{1, &STRIP_PHASE_FACES_ZH},
                               PhaseCase{2, &STRIP_PHASE_FACES_EN}}) {
        SCOPED_TRACE(c.nStripLanguage);
        s.SetLanguage(c.nStripLanguage);
        s.SetPhase(FALSE);
        EXPECT_EQ(s.m_btnPhase.GetShownBitmap(), c.pFaces->nNormal);
        s.SetPhase(TRUE);
        EXPECT_EQ(s.m_btnPhase.GetShownBitmap(), c.pFaces->nInverted);
    }
    g_nLanguage = 1;
    s.SetLanguage(0);
    Click(s, IDC_STRIP_PHASE);
    // The strip's language is 0, but after the click from inverted to normal the face comes from
    // g_nLanguage, which is 1.
    EXPECT_EQ(s.m_btnPhase.GetShownBitmap(), STRIP_PHASE_FACES_ZH.nNormal) << "a click looks by the interface language";
}

TEST_F(OutRouteDlgTest, InputLabelsLitBySource)
{
    struct Case {
        int nSource;
        std::vector<int> lit;
    };
    // Each source lights its own set of labels; sources 4 and -1 light none, and the font size
    // stays 13 in every case.
    const Case cases[] = {{0, {8, 9}}, {1, {0, 1, 2, 3, 4, 5}}, {2, {10, 11}}, {3, {6, 7}}, {4, {}}, {-1, {}}};
    COutRoute_Dlg& s = Strip(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSource);
        s.HighlightInputLabels(c.nSource);
        for (int i = 0; i < STRIP_INPUTS; ++i) {
            const bool bLit = std::find(c.lit.begin(), c.lit.end(), i) != c.lit.end();
            EXPECT_EQ(s.m_lblInput[i].GetTextColor(), bLit ? CLR_LIT : CLR_UNLIT) << i;
            EXPECT_EQ(s.m_lblInput[i].GetFontSize(), 13);
        }
    }
    // A new strip lights the source of the live image.
    g_inputSetup[INPUT_SETUP_SOURCE] = 3;
    // Created after the source was set to 3, it lights label 6 at creation, with no
    // HighlightInputLabels call.
    COutRoute_Dlg fresh;
    ASSERT_TRUE(fresh.Create(&m_page));
    EXPECT_EQ(fresh.m_lblInput[6].GetTextColor(), CLR_LIT);
    EXPECT_EQ(fresh.m_lblInput[0].GetTextColor(), CLR_UNLIT);
}

TEST_F(OutRouteDlgTest, SelectedOutputHasTheFrame)
{
    constexpr COLORREF FRAME = RGB(211, 156, 41);
    g_nSelectedOutput = 4;
    // Every strip repaints so the captured pixels show the frame on strip 4 alone.
    for (int i = 0; i < 8; ++i)
        Strip(i).Invalidate();
    CShownPixels shown(m_page);
    CRect rc4, rc5;
    Strip(4).GetWindowRect(&rc4);
    Strip(5).GetWindowRect(&rc5);
    m_page.ScreenToClient(&rc4);
    m_page.ScreenToClient(&rc5);
    // Strip 4's left, right and bottom edges carry the frame; strip 5's left edge does not, and
    // its right column shows the gutter colour.
    EXPECT_EQ(shown.At(rc4.left, rc4.top + 100), FRAME);
    EXPECT_EQ(shown.At(rc4.right - 1, rc4.top + 100), FRAME);
    EXPECT_EQ(shown.At(rc4.left + 50, rc4.bottom - 1), FRAME);
    EXPECT_NE(shown.At(rc5.left, rc5.top + 100), FRAME);
    EXPECT_EQ(shown.At(rc5.right - 1, rc5.top + 100), CLR_STRIP_GUTTER);
}

TEST_F(OutRouteDlgTest, LevelEditsMarkTheOutputEditedDelayEditsDoNot)
{
    COutRoute_Dlg& s = Strip(6);
    s.SetLevel(300);
    s.m_editLevel.SetFocus();
    s.m_editLevel.SetSel(0, -1);
    // The text is committed when the focus moves to the strip: it is posted, set into m_nLevel and
    // the slider, and marks output 6 edited.
    QTest::keyClicks(QtKeyWidget(s.m_editLevel), "-10");
    s.SetFocus();
    RecordedMsg m = Posted();
    EXPECT_EQ(m.message, UM_OUT_LEVEL);
    // Typing 0 later commits 600 and -10 here commits 500, so one unit is a tenth of a dB with 0
    // dB at 600.
    EXPECT_EQ(m.lParam, 500) << "-10 dB";
    EXPECT_EQ(s.m_nLevel, 500);
    EXPECT_EQ(s.m_sliderLevel.GetValue(), 500);
    EXPECT_EQ(g_linkGroups.m_bOutputEdited[6], 1);

    // Clicking into the level edit tells the level once more.
    g_linkGroups.m_bOutputEdited[6] = 0;
    // A press in the level edit posts the current level again and marks the output edited again.
    Deliver(s.m_editLevel, WM_LBUTTONDOWN, MK_LBUTTON, Pt(3, 3));
    m = Posted();
    EXPECT_EQ(m.message, UM_OUT_LEVEL);
    EXPECT_EQ(m.lParam, 500);
    EXPECT_EQ(g_linkGroups.m_bOutputEdited[6], 1);

    g_linkGroups.m_bOutputEdited[6] = 0;
    s.SetDelay(200);
    s.SetFocus();
    // A press in the delay edit posts the delay too, but leaves the edited mark clear.
    Deliver(s.m_editDelay, WM_LBUTTONDOWN, MK_LBUTTON, Pt(3, 3));
    m = Posted();
    EXPECT_EQ(m.message, UM_OUT_DELAY);
    EXPECT_EQ(m.lParam, 200);
    EXPECT_EQ(g_linkGroups.m_bOutputEdited[6], 0);
}

TEST_F(OutRouteDlgTest, SliderDragReportsEveryMoveAndTheRelease)
{
    COutRoute_Dlg& s = Strip(1);
    s.SetLevel(600);
    CRect rcSlider;
    s.m_sliderLevel.GetWindowRect(&rcSlider);
    s.ScreenToClient(&rcSlider);
    // The strip starts at 600 so dragging down from near the slider's top lowers the level at each
    // step.
    const CPoint top(rcSlider.CenterPoint().x, rcSlider.top + 11);
    QtMousePress(s, top);
    Pump();
    EXPECT_EQ(m_page.Take(UM_OUT_LEVEL).size(), 1u) << "taking the focus reports the level";
    std::vector<LPARAM> levels;
    for (int dy : {10, 20, 30}) {
        QtMouseMove(s, top + CSize(0, dy));
        // Each move is reported only when the slider's moving timer fires, one report per tick,
        // and every report marks the output edited.
        ASSERT_TRUE(m_clock.Fire(s.m_sliderLevel, TIMER_SLIDER_MOVING));
        Pump();
        for (const RecordedMsg& m : m_page.Take(UM_OUT_LEVEL))
            levels.push_back(m.lParam);
        EXPECT_EQ(g_linkGroups.m_bOutputEdited[1], 1);
        g_linkGroups.m_bOutputEdited[1] = 0;
    }
    ASSERT_EQ(levels.size(), 3u) << "one report per moving tick";
    EXPECT_GT(levels[0], levels[1]);
    EXPECT_GT(levels[1], levels[2]);
    QtMouseRelease(s, top + CSize(0, 30));
    Pump();
    const std::vector<RecordedMsg> released = m_page.Take(UM_OUT_LEVEL);
    ASSERT_EQ(released.size(), 1u);
    // The release reports the last moved level once more and sets the spin to it.
    EXPECT_EQ(released[0].lParam, levels[2]);
    EXPECT_EQ(s.m_spinLevel.GetPos(), levels[2]);
    EXPECT_EQ(Focus(), s.m_editLevel.m_hWnd) << "the release hands the keys to the level edit";
    EXPECT_EQ(g_linkGroups.m_bOutputEdited[1], 1);

    // Reports of another slider only mark the output edited.
    g_linkGroups.m_bOutputEdited[1] = 0;
    // A moving message from another control ID is answered with 1 and posts nothing, but still
    // marks the output edited.
    EXPECT_EQ(s.SendMessage(UM_SLIDER_MOVING, 1234, 0), 1);
    EXPECT_EQ(Posted().message, 0u);
    EXPECT_EQ(g_linkGroups.m_bOutputEdited[1], 1);
}

TEST_F(OutRouteDlgTest, HeldDelaySpinReportsOnItsTimerAndAtRelease)
{
    COutRoute_Dlg& s = Strip(2);
    s.SetDelay(100);
    CNumSpin& spin = s.m_spinDelay;
    Deliver(spin, WM_LBUTTONDOWN, MK_LBUTTON, Pt(3, 2));
    // While the spin is held, the page hears from it on a 400 ms timer, not on each step.
    EXPECT_EQ(m_clock.Period(spin, TIMER_SPIN_NOTIFY), 400u);
    spin.SendMessage(WM_TIMER, TIMER_UPDOWN_REPEAT);
    EXPECT_EQ(Posted().message, 0u) << "held: the page waits for the timer";
    ASSERT_TRUE(m_clock.Fire(spin, TIMER_SPIN_NOTIFY));
    RecordedMsg m = Posted();
    EXPECT_EQ(m.message, UM_OUT_DELAY);
    // 100 plus the press's step and one repeat gives 102.
    EXPECT_EQ(m.lParam, 102) << "samples, one per step";
    spin.SendMessage(WM_TIMER, TIMER_UPDOWN_REPEAT);
    Deliver(spin, WM_LBUTTONUP, 0, Pt(3, 2));
    m = Posted();
    EXPECT_EQ(m.message, UM_OUT_DELAY);
    // One more repeat gives 103; the release reports it without stepping again.
    EXPECT_EQ(m.lParam, 103);
}

TEST_F(OutRouteDlgTest, BackgroundStartsTheStripTimerOnTheControlClock)
{
    COutRoute_Dlg& s = Strip(7);
    // The background starts a 50 ms timer on the strip; firing it posts nothing, and destroying
    // the strip takes it off the clock.
    EXPECT_EQ(m_clock.Period(s, TIMER_STRIP), 50u);
    EXPECT_EQ(s.GetBackWidth(), STRIP_BACK_CX);
    EXPECT_EQ(s.GetBackHeight(), STRIP_BACK_CY);
    EXPECT_TRUE(m_clock.Fire(s, TIMER_STRIP));
    Pump();
    EXPECT_TRUE(m_page.m_posted.empty());
    const HWND hStrip = s.m_hWnd;
    s.DestroyWindow();
    EXPECT_EQ(m_clock.m_timers.count({hStrip, TIMER_STRIP}), 0u);
}

TEST_F(OutRouteDlgTest, KeyboardWalkAlongLevelAndDelayEdits)
{
    enum Edit { LEVEL, DELAY };
    struct Case {
        int nOutput;
        Edit from;
        int nKey;
        int nToOutput;  // -1 the page's low-pass edit, -2 the distance panel
        Edit to;
    };
    // Left and Right move along a row and wrap: level 7 Right goes to delay 0 and delay 0 Left to
    // level 7; the row's ends leave the strips for the low-pass edit and the distance panel; Tab
    // and Return move on one output in the same row.
    const Case cases[] = {
        {0, LEVEL, Qt::Key_Right, 1, LEVEL}, {5, LEVEL, Qt::Key_Left, 4, LEVEL},  {7, LEVEL, Qt::Key_Right, 0, DELAY},
        {0, LEVEL, Qt::Key_Left, -1, LEVEL}, {2, LEVEL, Qt::Key_Tab, 3, LEVEL},   {3, DELAY, Qt::Key_Return, 4, DELAY},
        {0, DELAY, Qt::Key_Left, 7, LEVEL},  {6, DELAY, Qt::Key_Left, 5, DELAY},  {7, DELAY, Qt::Key_Right, -2, DELAY},
        {7, LEVEL, Qt::Key_Left, 6, LEVEL},
    };
    auto editOf = [this](int n, Edit e) -> CWnd& { return e == LEVEL ? Strip(n).m_editLevel : Strip(n).m_editDelay; };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nOutput << (c.from == LEVEL ? " level " : " delay ") << c.nKey);
        CWnd& from = editOf(c.nOutput, c.from);
        from.SetFocus();
        QTest::keyClick(QtKeyWidget(from), static_cast<Qt::Key>(c.nKey));
        Pump();
        if (c.nToOutput == -2) {
            EXPECT_EQ(Focus(), m_page.m_carDlg.m_editDistance[0].m_hWnd);
        } else {
            // The cast gives both branches one type, since the low-pass edit is not a strip's
            // edit.
            CWnd& to = c.nToOutput == -1 ? static_cast<CWnd&>(m_page.m_editLpf) : editOf(c.nToOutput, c.to);
            EXPECT_EQ(Focus(), to.m_hWnd);
        }
    }
}

TEST_F(OutRouteDlgTest, MembersThePageDoesNotCall)
{
    COutRoute_Dlg& s = Strip(1);
    s.ShowControls(FALSE);
    EXPECT_FALSE(s.m_btnMute.IsWindowVisible());
    EXPECT_FALSE(s.m_sliderLevel.IsWindowVisible());
    EXPECT_TRUE(s.m_btnUnit.IsWindowVisible()) << "the unit button is not among them";
    s.ShowControls(TRUE);
    EXPECT_TRUE(s.m_editDelay.IsWindowVisible());
    EXPECT_TRUE(s.m_bShown);

    struct Unit {
        int nUnit;
        int nType;
    };
    // Unit 3 gives inch, 2 cm, 1 ms; 0 gives cm and 4 gives ms, as the cases show.
    for (const Unit& u : {Unit{3, NUM_TYPE_DELAY_INCH}, Unit{1, NUM_TYPE_DELAY_MS}, Unit{4, NUM_TYPE_DELAY_MS},
                          Unit{2, NUM_TYPE_DELAY_CM}, Unit{0, NUM_TYPE_DELAY_CM}}) {
        s.SetDelayUnit(u.nUnit);
        EXPECT_EQ(s.m_editDelay.GetType(), u.nType) << u.nUnit;
    }

    s.SetLinkGroupNo(3);
    EXPECT_EQ(s.m_nLinkGroupNo, 3);
    EXPECT_TRUE(s.IsSelectedFlag());

    // With these bitmaps, the first one given is the face shown.
    s.SetMuteBitmaps(IDB_STRIP_MUTE_OFF, IDB_STRIP_MUTE_OFF_HOVER, IDB_STRIP_MUTE_ON);
    EXPECT_EQ(s.m_btnMute.GetShownBitmap(), IDB_STRIP_MUTE_OFF);

    // The link tests read the keys as group numbers, as the rest of the
    // program does; strip 1 is output 1.
    const struct {
        std::vector<int> keys;
        bool bLinked, bOverlapping, bAllInOne;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, false, false, false},
        {{0, 2, 0, 2, 0, 0, 0, 0}, true, false, false},
        {{0, 2, 0, 2, 0, 5, 0, 0}, true, false, false},  // output 5 alone in group 5
        {{0, 2, 0, 2, 5, 5, 0, 0}, true, true, false},   // outputs 4 and 5 in group 5
        {{1, 2, 1, 0, 0, 0, 0, 0}, false, true, false},  // output 1 alone, 0 and 2 together
        {{3, 3, 3, 3, 3, 3, 3, 3}, true, false, true},
        {{3, 3, 3, 3, 3, 3, 3, 4}, true, false, false},
    };
    // Strip 1 is linked when its nonzero key is shared with another output; overlapping means some
    // other group has two or more members ({0,2,0,2,0,5,...} no, {...,5,5,...} yes); every key
    // full means all eight share one key.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        std::copy(c.keys.begin(), c.keys.end(), g_outputLinkKey);
        EXPECT_EQ(s.HasLinkedOutput(), c.bLinked);
        EXPECT_EQ(s.IsLinkOverlapping(), c.bOverlapping);
        EXPECT_EQ(s.IsEveryKeyFull(), c.bAllInOne);
    }
}

// A strip that keeps what it posts to itself.
class CRecordingStrip : public COutRoute_Dlg {
public:
    // Keeps copy and paste messages sent to the strip, then handles them as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_STRIP_COPY || message == UM_STRIP_PASTE)
            m_self.push_back({message, wParam, lParam});
        return COutRoute_Dlg::WindowProc(message, wParam, lParam);
    }
    std::vector<RecordedMsg> m_self;
};

TEST_F(OutRouteDlgTest, CtrlCAndCtrlVPostToTheStripEscapeAndClicksTakeTheFocus)
{
    // Created directly on the page with its output and page set by hand, as the page would set
    // them.
    CRecordingStrip s;
    ASSERT_TRUE(s.Create(&m_page));
    s.m_nOutput = 2;
    s.m_pPage = &m_page;
    s.MoveWindow(2, 2, 119, 251);
    s.ShowWindow(SW_SHOW);
    s.m_btnMute.SetFocus();
    QTest::keyClick(QtKeyWidget(s.m_btnMute), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(QtKeyWidget(s.m_btnMute), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(QtKeyWidget(s.m_btnMute), Qt::Key_C);
    Pump();
    // Ctrl+C and Ctrl+V each send one message to the strip itself, with zero parameters; a plain C
    // sends nothing, and the page gets no post.
    ASSERT_EQ(s.m_self.size(), 2u);
    EXPECT_EQ(s.m_self[0].message, UM_STRIP_COPY);
    EXPECT_EQ(s.m_self[1].message, UM_STRIP_PASTE);
    EXPECT_EQ(s.m_self[0].wParam, 0u);
    EXPECT_EQ(s.m_self[0].lParam, 0);
    EXPECT_TRUE(m_page.m_posted.empty());

    s.m_btnMute.SetFocus();
    QTest::keyClick(QtKeyWidget(s.m_btnMute), Qt::Key_Escape);
    Pump();
    // The strip takes the focus, then the page's own pre-filter, which
    // sees the key after the strip's, takes it.
    EXPECT_EQ(Focus(), m_page.m_hWnd);
    EXPECT_TRUE(s.IsWindowVisible()) << "Escape closes no strip";

    // A click on the strip commits what was typed first.
    s.SetLevel(300);
    s.m_editLevel.SetFocus();
    s.m_editLevel.SetSel(0, -1);
    QTest::keyClicks(QtKeyWidget(s.m_editLevel), "0");
    // The click at the strip's bottom commits the typed 0 as 600 and leaves the focus on the
    // strip.
    QtMousePress(s, CPoint(100, 240));
    QtMouseRelease(s, CPoint(100, 240));
    Pump();
    const std::vector<RecordedMsg> levels = m_page.Take(UM_OUT_LEVEL);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].lParam, 600);
    EXPECT_EQ(Focus(), s.m_hWnd);
}

} // namespace
