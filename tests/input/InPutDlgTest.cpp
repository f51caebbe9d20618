// The input page: its two band layouts, the band workers with their
// marking, the EQ bypass, reset and mode questions, the keyboard walk, and
// its pictures in three languages.

#include "InPutPageFixture.h"

#include "input/InputPageSkinIds.h"
#include "model/DeviceFrame.h"
#include "model/Filter.h"

#include "QtInput.h"

namespace {

// Bands 2 and 9 get gain codes above and below 200, the code a flat band shows as 0.0, so each
// picture draws a raised and a cut band. The parametric page is saved once per language, then
// language 0 is restored before the graphic picture in mixer mode.
TEST_F(InPutPageTest, RendersInThreeLanguagesAndBothLayouts)
{
    Band(2).SetGainCode(260);
    Band(9).SetGainCode(150);
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        m_page.SetLanguageSkin();
        m_page.RefreshInput();
        EXPECT_TRUE(SavePicture(m_page, "input_page_peq_" + std::to_string(nLanguage) + ".png"));
    }
    g_nLanguage = 0;
    Input(0).SetGraphicEq(TRUE);
    g_masterSetup[MASTER_SETUP_MIXER_MODE] = 1;
    m_page.SetLanguageSkin();
    m_page.RefreshInput();
    // The input buttons are redrawn after the mixer flag is set, so the picture shows their mixer
    // look.
    m_page.UpdateInputButtonsLook();
    EXPECT_TRUE(SavePicture(m_page, "input_page_geq_mixer.png"));
}

}  // namespace

namespace {

// Layout of bands 0, 7 and 14 in both modes: which fields show, where the
// gain field and the slider go and how tall the slider's art is.
TEST_F(InPutPageTest, BandLayoutFollowsTheInputsMode)
{
    // Each mode is set on input 0, the selected input, and the page is refreshed before its layout
    // is read. Graphic runs last, so the checks after the loop see the graphic layout.
    for (BOOL bGraphic : {FALSE, TRUE}) {
        Input(0).SetGraphicEq(bGraphic);
        m_page.RefreshInput();
        for (int b : {0, 7, 14}) {
            SCOPED_TRACE(testing::Message() << (bGraphic ? "graphic" : "parametric") << " band " << b);
            EXPECT_EQ(m_page.m_bands.m_editFreq[b].IsWindowVisible(), !bGraphic);
            EXPECT_EQ(m_page.m_bands.m_editQ[b].IsWindowVisible(), !bGraphic);
            EXPECT_TRUE(m_page.m_bands.m_editGain[b].IsWindowVisible());
            // In the graphic layout the gain field moves into the frequency field's rectangle, as
            // frequency and Q are hidden; in the parametric layout it keeps its own rectangle.
            const CRect& rcGain = bGraphic ? m_page.m_rcFreqEdit[b] : m_page.m_rcGainEdit[b];
            EXPECT_EQ(PlaceOf(m_page.m_bands.m_editGain[b]).TopLeft(), rcGain.TopLeft());
            const CRect rcSlider = PlaceOf(m_page.m_bands.m_sliderGain[b]);
            const CRect& rcExpected = bGraphic ? m_page.m_rcSliderGraphic[b] : m_page.m_rcSlider[b];
            EXPECT_EQ(rcSlider.TopLeft(), rcExpected.TopLeft());
            EXPECT_EQ(rcSlider.Height(), bGraphic ? SLIDER_GEQ_CY : SLIDER_PEQ_CY);
            EXPECT_LT(rcSlider.bottom, PlaceOf(m_page.m_bands.m_btnBypass[b]).top) << "the slider clears its BY button";
        }
        // The row caption button shows only in the graphic layout, and the mode button's check
        // mirrors the input's mode.
        EXPECT_EQ(m_page.m_btnRowCaption.IsWindowVisible(), bGraphic);
        EXPECT_EQ(m_page.m_btnEqMode.GetCheck(), bGraphic);
    }
    // Bands from INPUT_LIVE_BANDS up show no gain field in the graphic layout the loop left
    // behind.
    for (int b = INPUT_LIVE_BANDS; b < INPUT_BANDS; ++b)
        EXPECT_FALSE(m_page.m_bands.m_editGain[b].IsWindowVisible()) << b;
    // BY buttons sit 17 pixels right of their slider's left edge, band 10's
    // one more; bands 0 and 1 keep their places.
    EXPECT_EQ(PlaceOf(m_page.m_bands.m_btnBypass[9]).left - m_page.m_rcSlider[9].left, 17);
    EXPECT_EQ(PlaceOf(m_page.m_bands.m_btnBypass[10]).left - m_page.m_rcSlider[10].left, 18);
    // Band 0's BY button is centred under its gain field: the two centre x coordinates match.
    EXPECT_EQ(PlaceOf(m_page.m_bands.m_btnBypass[0]).CenterPoint().x, PlaceOf(m_page.m_bands.m_editGain[0]).CenterPoint().x);
}

// The four ways a band value is edited: three typed or spun fields and the gain slider.
enum class Family { Freq, Q, Gain, Slider };

// One edit and its expected result. nValue is both what the spin or slider is set to and the model
// value checked afterwards. nColumn indexes the frequency, Q and gain fields, so the slider, with
// column 2, highlights the gain field.
struct BandEdit {
    Family family;
    int nBand;
    const char* lpszTyped;  // for typed fields
    int nValue;             // the value the model holds after the edit
    int nColumn;
};

// The model value a family edits.
int ModelValue(CFilter& band, Family family)
{
    // Slider and Gain both fall to the default, because both edit the band's gain code.
    switch (family) {
    case Family::Freq:
        return band.GetFrequency();
    case Family::Q:
        return band.GetBandwidthIndex();
    default:
        return band.GetGainCode();
    }
}

class BandWorkerTest : public InPutPageTest {
protected:
    // Each family reaches the page the way its control would: the spin and the slider by the
    // messages they send, the typed fields by text followed by a loss of focus. Pump then runs
    // whatever the page posted.
    void Apply(const BandEdit& e)
    {
        // Column order 0, 1, 2 is frequency, Q, gain; only the typed families index this array
        // here.
        CNumEdit* fields[3] = {&m_page.m_bands.m_editFreq[e.nBand], &m_page.m_bands.m_editQ[e.nBand], &m_page.m_bands.m_editGain[e.nBand]};
        switch (e.family) {
        case Family::Q:
            // A step of the hidden spin reports its id.
            m_page.m_bands.m_spinQ[e.nBand].SetPos(e.nValue);
            m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IN_Q_SPIN + e.nBand, 0), 0);
            break;
        case Family::Slider:
            m_page.m_bands.m_sliderGain[e.nBand].SetValue(e.nValue);
            m_page.SendMessage(UM_SLIDER_MOVED, IDC_IN_SLIDER + e.nBand, 0);
            break;
        default:
            TypeInto(*fields[e.nColumn], e.lpszTyped);
            // Moving the focus to the page takes it off the field, after which the model is
            // expected to hold the typed value.
            m_page.SetFocus();
            break;
        }
        Pump();
    }
};

TEST_F(BandWorkerTest, EachFamilySetsAChangedValueOnlyAndMarksItsBand)
{
    // Worked gain: "-3.5" lands on code 165, 35 below the 200 that "0.0" gives in the other tests,
    // so one code is a tenth of the shown unit.
    const BandEdit edits[] = {
        {Family::Freq, 3, "1234", 1234, 0},
        {Family::Q, 5, nullptr, 100, 1},
        {Family::Gain, 14, "-3.5", 165, 2},
        {Family::Slider, 2, nullptr, 230, 2},
    };
    for (const BandEdit& e : edits) {
        SCOPED_TRACE(testing::Message() << "band " << e.nBand << " column " << e.nColumn);
        CFilter& band = Band(e.nBand);
        Apply(e);
        EXPECT_EQ(ModelValue(band, e.family), e.nValue);
        EXPECT_EQ(band.GetDirty(), 1);
        // The band is marked in two ways: its filter's dirty flag becomes 1 and its number label
        // turns red. The highlighted field is the one in the edit's column.
        EXPECT_EQ(m_page.m_bands.m_lblBand[e.nBand].GetTextColor(), RGB(255, 0, 0));
        CNumEdit* fields[3] = {&m_page.m_bands.m_editFreq[e.nBand], &m_page.m_bands.m_editQ[e.nBand], &m_page.m_bands.m_editGain[e.nBand]};
        EXPECT_EQ(m_page.m_pHighlightEdit, fields[e.nColumn]);
        if (e.family == Family::Slider) {
            EXPECT_EQ(m_page.m_bands.m_spinGain[e.nBand].GetPos(), e.nValue) << "the field follows the slider";
            EXPECT_EQ(FocusId(), static_cast<int>(IDC_IN_GAIN_EDIT) + e.nBand) << "a released slider hands the focus on";
        }
        if (e.family == Family::Gain) {
            EXPECT_EQ(m_page.m_bands.m_sliderGain[e.nBand].GetValue(), e.nValue) << "the slider follows the field";
        }

        // The same value again calls no setter: the band stays unmarked.
        g_bDeviceConnected = 0;
        // With the device flag at 0, setting the band's own Q index leaves the dirty flag at 0,
        // which the assert requires before the edit is replayed. The flag goes back to 1 so the
        // replay runs connected.
        band.SetBandwidthIndex(band.GetBandwidthIndex());
        g_bDeviceConnected = 1;
        ASSERT_EQ(band.GetDirty(), 0);
        Apply(e);
        EXPECT_EQ(band.GetDirty(), 0);
    }
    // Band 2 is the last band edited, by the slider, so only its label stays red. The labels of
    // bands 3, 5 and 14 went back to black as the highlight moved on.
    for (int b = 0; b < INPUT_BANDS; ++b)
        if (b != 2) {
            EXPECT_EQ(m_page.m_bands.m_lblBand[b].GetTextColor(), RGB(0, 0, 0)) << "one number red at a time: " << b;
        }
}

TEST_F(BandWorkerTest, ZeroGainTurnsTheBandOffAndTheLastOneChecksTheEqBypass)
{
    // Band 4 is the only band raised from flat, so flattening it leaves every band flat.
    Band(4).SetGainCode(260);
    m_page.RefreshInput();
    ASSERT_FALSE(m_page.m_btnEqBypass.GetCheck());
    // "0.0" is gain code 200, which counts as flat. The band reads as flat or bypassed and its BY
    // button checks. With no band left raised, the input-wide EQ bypass checks too.
    Apply({Family::Gain, 4, "0.0", 200, 2});
    EXPECT_TRUE(Band(4).IsFlatOrBypassed());
    EXPECT_TRUE(m_page.m_bands.m_btnBypass[4].GetCheck());
    EXPECT_TRUE(m_page.m_btnEqBypass.GetCheck());
}

TEST_F(BandWorkerTest, BypassButtonTogglesABandAndAFlatBandStaysOff)
{
    // Band 6 holds code 250. The first click shows 0.0 and slider position 200 while the 250 is
    // kept, and the second click brings the 250 back.
    Band(6).SetGainCode(250);
    m_page.RefreshInput();
    Click(IDC_IN_BYPASS + 6);
    EXPECT_TRUE(Band(6).IsFlatOrBypassed());
    EXPECT_TRUE(m_page.m_bands.m_btnBypass[6].GetCheck());
    EXPECT_EQ(TextOf(m_page.m_bands.m_editGain[6]), "0.0");
    EXPECT_EQ(m_page.m_bands.m_sliderGain[6].GetValue(), 200);
    // The click hands the focus to the band's gain field.
    EXPECT_EQ(FocusId(), static_cast<int>(IDC_IN_GAIN_EDIT) + 6);

    Click(IDC_IN_BYPASS + 6);
    EXPECT_FALSE(Band(6).IsFlatOrBypassed());
    EXPECT_FALSE(m_page.m_bands.m_btnBypass[6].GetCheck());
    EXPECT_EQ(m_page.m_bands.m_spinGain[6].GetPos(), 250);
    EXPECT_EQ(m_page.m_bands.m_sliderGain[6].GetValue(), 250);

    Click(IDC_IN_BYPASS + 7);  // 0 dB: nothing to turn on
    EXPECT_TRUE(m_page.m_bands.m_btnBypass[7].GetCheck());
}

TEST_F(BandWorkerTest, EqBypassAsksAndAnswerNoRestoresModelAndButton)
{
    // Band 1 raised to 240 makes the input non-flat, so the first click asks before flattening.
    Band(1).SetGainCode(240);
    m_page.RefreshInput();
    // m_nAnswer is the reply the recording app gives to each message box; one question appears per
    // click.
    m_app.m_nAnswer = IDNO;
    Click(IDC_IN_EQ_BYPASS);
    ASSERT_EQ(m_app.m_boxes.size(), 1u);
    EXPECT_EQ(m_app.m_boxes[0], "Reset selected Equalizer Settings?");
    EXPECT_FALSE(Input(0).IsEqFlat());
    EXPECT_FALSE(m_page.m_btnEqBypass.GetCheck());
    // With a no answer, no input block is sent: the view's block list stays empty.
    EXPECT_TRUE(m_fakeView.m_blocks.empty());

    m_app.m_nAnswer = IDYES;
    Click(IDC_IN_EQ_BYPASS);
    EXPECT_TRUE(Input(0).IsEqFlat());
    EXPECT_TRUE(m_page.m_btnEqBypass.GetCheck());
    EXPECT_TRUE(m_page.m_bands.m_btnBypass[1].GetCheck());
    // A yes answer flattens input 0, checks band 1's BY button and sends one input block for input
    // 0.
    EXPECT_EQ(m_fakeView.m_blocks, std::vector<int>{0});

    // Released again, the band comes back with its gain.
    g_nLanguage = 1;
    // m_nAnswer is still IDYES. Releasing the bypass under language 1 therefore asks the restore
    // question and brings band 1 back to 240.
    Click(IDC_IN_EQ_BYPASS);
    EXPECT_EQ(m_app.m_boxes.back(), "是否恢复所选均衡?");
    EXPECT_FALSE(Input(0).IsEqFlat());
    EXPECT_EQ(m_page.m_bands.m_spinGain[1].GetPos(), 240);
    EXPECT_FALSE(m_page.m_bands.m_btnBypass[1].GetCheck());
}

TEST_F(BandWorkerTest, ReleasingTheEqBypassOfAFlatInputAsksNothing)
{
    // The fixture's bands start flat, so the refresh leaves the EQ bypass checked. Releasing it
    // has nothing to restore, asks no question and sends no block.
    m_page.RefreshInput();
    ASSERT_TRUE(m_page.m_btnEqBypass.GetCheck());
    Click(IDC_IN_EQ_BYPASS);
    EXPECT_TRUE(m_app.m_boxes.empty());
    EXPECT_TRUE(m_page.m_btnEqBypass.GetCheck());
    EXPECT_TRUE(m_fakeView.m_blocks.empty());
}

TEST_F(BandWorkerTest, ResetAndModeSwitchAskAndOnYesResetThroughTheView)
{
    // Reset and mode switch each ask first; only an IDYES answer reaches the view's ResetInputEq
    // for input 0.
    const struct {
        UINT nButton;
        int nAnswer;
        bool bReset;
    } cases[] = {{IDC_IN_EQ_RESET, IDNO, false}, {IDC_IN_EQ_RESET, IDYES, true},
                 {IDC_IN_EQ_MODE, IDNO, false},  {IDC_IN_EQ_MODE, IDYES, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nButton << " answer " << c.nAnswer);
        m_fakeView.m_resets.clear();
        m_app.m_nAnswer = c.nAnswer;
        Click(c.nButton);
        EXPECT_EQ(m_fakeView.m_resets, c.bReset ? std::vector<int>{0} : std::vector<int>{});
    }
    // The last case, the mode switch answered IDYES, leaves input 0 in graphic mode, with the mode
    // button checked and the frequency fields hidden.
    EXPECT_EQ(m_app.m_boxes.back(), "Switch the Parametric EQ to Grafic EQ?");
    EXPECT_TRUE(Input(0).GetGraphicEq());
    EXPECT_TRUE(m_page.m_btnEqMode.GetCheck());
    EXPECT_FALSE(m_page.m_bands.m_editFreq[0].IsWindowVisible());
}

// The keyboard walk: mode, field with the focus, key -> field that gets it.
TEST_F(InPutPageTest, KeyboardWalkWrapsAndEnterGoesColumnByColumn)
{
    // The ids run in three columns 50 apart, starting at 3550, 3600 and 3650, each covering bands
    // 0 to 14. Right at the end of a column (3564) goes to the start of the next (3600). Right at
    // 3664 wraps to 3550, and left at 3550 wraps back to 3664.
    const struct {
        BOOL bGraphic;
        UINT nFrom;
        UINT nKey;
        UINT nTo;
    } walks[] = {
        {FALSE, 3550, VK_RIGHT, 3551}, {FALSE, 3564, VK_RIGHT, 3600}, {FALSE, 3614, VK_RIGHT, 3650},
        {FALSE, 3664, VK_RIGHT, 3550}, {FALSE, 3550, VK_LEFT, 3664},  {FALSE, 3600, VK_LEFT, 3564},
        {FALSE, 3560, VK_TAB, 3561},   {FALSE, 3552, VK_RETURN, 3602}, {FALSE, 3602, VK_RETURN, 3652},
        {FALSE, 3652, VK_RETURN, 3553}, {FALSE, 3664, VK_RETURN, 3550},
        {TRUE, 3664, VK_RIGHT, 3650},  {TRUE, 3650, VK_LEFT, 3664},   {TRUE, 3655, VK_RETURN, 3656},
        {TRUE, 3655, VK_TAB, 3656},
    };
    // Enter walks one band across its three columns, 3552 to 3602 to 3652, then on to the next
    // band at 3553. In graphic mode only the gain column is walked, so right at 3664 wraps to
    // 3650, and Enter and Tab each step one band.
    for (const auto& w : walks) {
        SCOPED_TRACE(testing::Message() << (w.bGraphic ? "graphic " : "parametric ") << w.nFrom << " key " << w.nKey);
        Input(0).SetGraphicEq(w.bGraphic);
        m_page.RefreshInput();
        CWnd* pFrom = m_page.GetDlgItem(static_cast<int>(w.nFrom));
        ASSERT_NE(pFrom, nullptr);
        pFrom->SetFocus();
        Deliver(*pFrom, WM_KEYDOWN, w.nKey, 1);
        Pump();
        EXPECT_EQ(FocusId(), static_cast<int>(w.nTo));
        // The target's offset from IDC_IN_FREQ_EDIT, taken modulo 50, gives its band, since the
        // columns are 50 ids apart; that band's number must turn red.
        EXPECT_EQ(m_page.m_bands.m_lblBand[(w.nTo - IDC_IN_FREQ_EDIT) % 50].GetTextColor(), RGB(255, 0, 0));
    }
}

TEST_F(InPutPageTest, RealKeysWalkTheFieldsAndEscapeTakesTheFocusToThePage)
{
    m_page.m_bands.m_editFreq[0].SetFocus();
    QtKey(m_page.m_bands.m_editFreq[0], VK_RIGHT);
    Pump();
    EXPECT_EQ(FocusId(), static_cast<int>(IDC_IN_FREQ_EDIT) + 1);
    // Escape on the second frequency field moves the focus to the page itself.
    QtKey(m_page.m_bands.m_editFreq[1], VK_ESCAPE);
    Pump();
    EXPECT_EQ(CWnd::GetFocus(), &m_page);
    EXPECT_TRUE(m_page.IsWindowVisible()) << "Escape does not close the page";
}

TEST_F(InPutPageTest, GraphReportsOfOtherInputsOrBandsAreIgnored)
{
    Band(8).SetGainCode(230);
    // wParam carries the band and lParam the input, so a report for input 3 is ignored while input
    // 0 is selected.
    m_page.SendMessage(UM_EQ_BAND_DRAGGED, 8, 3);
    EXPECT_EQ(m_page.m_pHighlightLabel, nullptr);
    // Band 31 on input 0 is ignored as well.
    m_page.SendMessage(UM_EQ_BAND_DRAGGED, 31, 0);
    EXPECT_EQ(m_page.m_pHighlightLabel, nullptr);
    // Band 8 on input 0 highlights band 8's label and gain field and shows its code 230 in the
    // spin.
    m_page.SendMessage(UM_EQ_BAND_DRAGGED, 8, 0);
    EXPECT_EQ(m_page.m_pHighlightLabel, &m_page.m_bands.m_lblBand[8]);
    EXPECT_EQ(m_page.m_bands.m_spinGain[8].GetPos(), 230);
    EXPECT_EQ(m_page.m_pHighlightEdit, &m_page.m_bands.m_editGain[8]);
    // UM_EQ_BAND_FOCUS puts the focus in the named band's gain field.
    m_page.SendMessage(UM_EQ_BAND_FOCUS, 4, 0);
    EXPECT_EQ(FocusId(), static_cast<int>(IDC_IN_GAIN_EDIT) + 4);
}

}  // namespace

namespace {

// The pointer leaves the graph for its bottom-left corner on the screen
// (not the graph's client height), also with the page away from (0, 0).
TEST_F(InPutPageTest, AKeyboardStepMovesThePointerOffTheGraph)
{
    // Moving the host to (100, 60) makes the graph's screen rectangle differ from its page
    // coordinates, so a pointer placed with the wrong ones fails the check.
    m_host.MoveWindow(100, 60, INPUT_PAGE_CX, INPUT_PAGE_CY);
    CRect rc;
    m_page.m_graph.GetWindowRect(&rc);
    ASSERT_GT(rc.top, 0);
    ::SetCursorPos(rc.left + 200, rc.top + 40);
    m_page.SendMessage(UM_FOCUS_MOVE, IDC_IN_FREQ_EDIT, VK_RIGHT);
    CPoint pt;
    ::GetCursorPos(&pt);
    EXPECT_EQ(pt, CPoint(rc.left, rc.bottom));

    ::SetCursorPos(rc.right + 30, rc.top + 10);
    m_page.SendMessage(UM_FOCUS_MOVE, IDC_IN_FREQ_EDIT, VK_RIGHT);
    ::GetCursorPos(&pt);
    EXPECT_EQ(pt, CPoint(rc.right + 30, rc.top + 10)) << "a pointer elsewhere stays";
}

// A value from the unit or a file outside a field's range shows at the
// range's end, without the spin's range message.
TEST_F(InPutPageTest, OutOfRangeValuesShowClampedWithoutAMessage)
{
    CFilter& band = Band(3);
    // The model holds 25000 after this call, as the assert confirms. The refresh then shows 20000
    // in the spin and opens no message box.
    band.SetFrequency(25000, FALSE);
    ASSERT_EQ(band.GetFrequency(), 25000);
    m_page.RefreshInput();
    EXPECT_TRUE(m_app.m_boxes.empty());
    EXPECT_EQ(m_page.m_bands.m_spinFreq[3].GetPos(), 20000);
}

// Members nothing in the program calls.
TEST_F(InPutPageTest, FocusFirstEditStartsTheWalkOnTheFirstFieldOfTheMode)
{
    // Each mode is set and refreshed and the focus is parked on the page. FocusFirstEdit must then
    // put the focus on band 0's first visible field: the gain field in graphic mode, the frequency
    // field otherwise, with band 0's number red.
    for (BOOL bGraphic : {FALSE, TRUE}) {
        Input(0).SetGraphicEq(bGraphic);
        m_page.RefreshInput();
        m_page.SetFocus();
        m_page.FocusFirstEdit();
        Pump();
        EXPECT_EQ(FocusId(), static_cast<int>(bGraphic ? IDC_IN_GAIN_EDIT : IDC_IN_FREQ_EDIT));
        EXPECT_EQ(m_page.m_bands.m_lblBand[0].GetTextColor(), RGB(255, 0, 0));
    }
}

TEST_F(InPutPageTest, SetInputAndGroupSendsBothAndRefreshSourceControlsRearranges)
{
    // The arguments land as AUX mode 1 and source 4 in one input setup frame, sent under the lock.
    // In mode 1, input button 5 is hidden, as in the AUX mode test.
    m_page.SetInputAndGroup(1, 4);
    ASSERT_EQ(m_fakeView.Items(), std::vector<int>{SYS_INPUT_SETUP});
    EXPECT_TRUE(m_fakeView.m_sent[0].bLocked);
    EXPECT_EQ(m_fakeView.m_sent[0].input[INPUT_SETUP_SOURCE], 4);
    EXPECT_EQ(m_fakeView.m_sent[0].input[INPUT_SETUP_AUX_MODE], 1);
    EXPECT_TRUE(m_page.m_btnInput[4].GetCheck());
    EXPECT_FALSE(m_page.m_btnInput[5].IsWindowVisible());

    // Layout byte 0 hides input 0 and puts input 1 in the first slot once RefreshSourceControls
    // rearranges the buttons.
    g_inputSetup[INPUT_SETUP_LAYOUT] = 0;
    m_page.RefreshSourceControls();
    EXPECT_FALSE(m_page.m_btnInput[0].IsWindowVisible());
    EXPECT_EQ(PlaceOf(m_page.m_btnInput[1]).TopLeft(), m_page.m_rcInputButton[0].TopLeft());
}

}  // namespace
