// The pair panel and the mix sliders panel: they only show what their owner
// writes into them, in each language.

#include "StripTestKit.h"

#include "QtInput.h"
#include "model/AppGlobals.h"
#include "output/BTLRouteDlg.h"
#include "pages/BTLMixRoute.h"
#include "pages/StripResources.h"

#include <memory>

namespace {

// The grey that both panels are expected to use for their value texts and labels;
// StartsWithItsOwnLooks and LabelsDrawTransparentInTheirColour both check against it.
constexpr COLORREF CLR_PANEL_TEXT = RGB(157, 159, 161);

// Five pair panels laid over a page whose strips sit at y 4. The test itself plays the page's
// part, copying a left strip's state into a panel through ShowPair.
class PairPanelTest : public StripPageTest {
protected:
    void SetUp() override
    {
        Build(4);
        // As the page does: panels hidden, each over the right strip of its
        // pair, shown with the pair linked.
        const int xs[5] = {129, 378, 628, 875, 1083};
        for (int n = 0; n < 5; ++n) {
            CBTLRouteDlg& p = m_panels[n];
            // ASSERT_TRUE in SetUp stops the setup at the first panel that fails to create.
            ASSERT_TRUE(p.Create(&m_page));
            p.m_bmpBackZh.LoadBitmap(PAIR_BACKS_ZH[n]);
            p.m_bmpBack.LoadBitmap(PAIR_BACKS[n]);
            p.MoveWindow(xs[n], 4, 110, 250);
        }
        // Hides the right strip of each pair and shows that pair's panel in its place. For
        // example, n = 1 hides strip 3 and shows panel 1.
        for (int n = 0; n < 4; ++n) {
            Strip(2 * n + 1).ShowWindow(SW_HIDE);
            m_panels[n].ShowWindow(SW_SHOW);
        }
    }
    // What the page writes into a panel from the left output.
    void ShowPair(int n, int nLanguage)
    {
        // Reads from strip 2n, the left strip of pair n. Language 1 selects the Chinese phase and
        // link faces, and language 2 selects only a German link face, so languages 0 and 2 share
        // the phase faces.
        CBTLRouteDlg& p = m_panels[n];
        COutRoute_Dlg& left = Strip(2 * n);
        for (int i = 0; i < STRIP_INPUTS; ++i) {
            // The same bitmap is used for all three states, so a mark does not change when it is
            // hovered or pressed.
            const UINT nMark = left.m_bMix[i] ? IDB_PAIR_MARK_ON : IDB_PAIR_MARK_OFF;
            p.m_btnInput[i].SetBitmaps(nMark, nMark, nMark);
        }
        CString str;
        left.m_editLevel.GetWindowText(str);
        p.m_txtLevel.SetText(str);
        p.m_sliderLevel.SetValue(left.m_sliderLevel.GetValue());
        left.m_editDelay.GetWindowText(str);
        p.m_txtDelay.SetText(str);
        const UINT nPhase = nLanguage == 1 ? (left.m_bPhase ? IDB_PAIR_PHASE_INVERTED_ZH : IDB_PAIR_PHASE_ZH)
                                           : (left.m_bPhase ? IDB_PAIR_PHASE_INVERTED : IDB_PAIR_PHASE);
        p.m_btnPhase.SetBitmaps(nPhase, nPhase, nPhase);
        // An output whose m_bOn is set gets IDB_PAIR_MUTE_ON; otherwise it gets IDB_PAIR_MUTE_OFF.
        const UINT nMute = left.m_bOn ? IDB_PAIR_MUTE_ON : IDB_PAIR_MUTE_OFF;
        p.m_btnMute.SetBitmaps(nMute, nMute, nMute);
        const UINT nLink = nLanguage == 1 ? IDB_PAIR_LINK_ZH : nLanguage == 2 ? IDB_PAIR_LINK_DE : IDB_PAIR_LINK_EN;
        p.m_btnLink.SetBitmaps(nLink, nLink, nLink);
        // Texts are set after the bitmaps, and Invalidate makes the next pump repaint the panel
        // with both.
        p.SetLanguageTexts();
        p.Invalidate();
    }
    CBTLRouteDlg m_panels[5];
};

TEST_F(PairPanelTest, RendersInEachLanguage)
{
    const char* names[] = {"pairs_en.png", "pairs_zh.png", "pairs_de.png"};
    for (int nLanguage : {0, 1, 2}) {
        ShowSampleStrips(nLanguage);
        for (int n = 0; n < 4; ++n) {
            ShowPair(n, nLanguage);
            // The unit face alternates by pair: panels 0 and 2 show cm, and panels 1 and 3 show
            // ms.
            m_panels[n].m_btnUnit.SetBitmaps(n % 2 ? IDB_PAIR_UNIT_MS : IDB_PAIR_UNIT_CM,
                                             n % 2 ? IDB_PAIR_UNIT_MS : IDB_PAIR_UNIT_CM,
                                             n % 2 ? IDB_PAIR_UNIT_MS : IDB_PAIR_UNIT_CM);
        }
        // Moves the focus off the panels' controls before the picture is taken.
        m_page.SetFocus();
        Render(m_page, names[nLanguage]);
    }
}

TEST_F(PairPanelTest, StartsWithItsOwnLooks)
{
    // Panel 4 never went through ShowPair, so every look checked below is the one it starts with.
    CBTLRouteDlg& p = m_panels[4];
    for (const CBitButton& mark : p.m_btnInput)
        EXPECT_EQ(mark.GetShownBitmap(), IDB_PAIR_MARK_OFF);
    EXPECT_EQ(p.m_btnPhase.GetShownBitmap(), IDB_PAIR_PHASE_ZH);
    EXPECT_EQ(p.m_btnMute.GetShownBitmap(), IDB_PAIR_MUTE_ON);
    EXPECT_EQ(p.m_btnLink.GetShownBitmap(), IDB_PAIR_LINK_ZH);
    EXPECT_EQ(p.m_btnUnit.GetShownBitmap(), IDB_PAIR_UNIT_CM);
    EXPECT_EQ(p.m_txtLevel.GetTextColor(), CLR_PANEL_TEXT);
    EXPECT_EQ(p.m_txtDelay.GetTextColor(), CLR_PANEL_TEXT);
    EXPECT_EQ(p.m_lblInput[0].GetTextColor(), RGB(105, 108, 105));
    EXPECT_EQ(p.m_sliderLevel.GetRangeMax(), 600);
}

TEST_F(PairPanelTest, TakesNoInputAndClosesOnNothing)
{
    CBTLRouteDlg& p = m_panels[1];
    // Strip 2 is the left strip of pair 1. A level of 300 gives panel 1's slider a set position to
    // compare against after the drag.
    Strip(2).SetLevel(300);
    ShowPair(1, 0);
    const int nPos = p.m_sliderLevel.GetPos();

    // A drag on its slider moves nothing: it never shows a level the output
    // does not have.
    CRect rc;
    p.m_sliderLevel.GetWindowRect(&rc);
    p.ScreenToClient(&rc);
    // The press starts 20 px below the slider's top and drags 30 px down, followed by one wheel
    // notch (-120). The position must still equal nPos afterwards.
    const CPoint from(rc.CenterPoint().x, rc.top + 20);
    QtMousePress(p, from);
    QtMouseMove(p, from + CSize(0, 30));
    QtMouseRelease(p, from + CSize(0, 30));
    QtWheel(p, from, -120);
    Pump();
    EXPECT_EQ(p.m_sliderLevel.GetPos(), nPos);

    // The marks with the ids of OK and Cancel, Enter and Esc close nothing.
    for (int i : {0, 1}) {
        CWnd& mark = p.m_btnInput[i];
        QtClick(p, [&] {
            CRect r;
            mark.GetWindowRect(&r);
            p.ScreenToClient(&r);
            return r.CenterPoint();
        }());
        EXPECT_EQ(mark.GetDlgCtrlID(), i + 1);
    }
    p.m_btnMute.SetFocus();
    QtKey(p.m_btnMute, VK_RETURN);
    QtKey(p.m_btnMute, VK_ESCAPE);
    Pump();
    // After the clicks and the Enter and Esc keys, the panel is still visible, mark 0 still shows
    // its off face, and the page has received nothing from WM_USER upward.
    EXPECT_TRUE(p.IsWindowVisible());
    EXPECT_EQ(p.m_btnInput[0].GetShownBitmap(), IDB_PAIR_MARK_OFF);
    EXPECT_TRUE(m_page.m_posted.empty()) << "the panel tells the page nothing";
}

TEST_F(PairPanelTest, LabelsChineseOrEnglish)
{
    // Each case gives a language and the expected texts of input labels 0 and 11. Language 1 gives
    // Chinese labels, while languages 2 and 0 both expect the same English labels.
    struct Case {
        int nLanguage;
        const char* first;
        const char* last;
    };
    // The cases run in the order 1, 2, 0, so g_nLanguage is left at 0 when the test ends.
    for (const Case& c : {Case{1, "高1", "蓝右"}, Case{2, "Hi.1", "BT-R"}, Case{0, "Hi.1", "BT-R"}}) {
        g_nLanguage = c.nLanguage;
        m_panels[0].SetLanguageTexts();
        CString first, last;
        m_panels[0].m_lblInput[0].GetWindowText(first);
        m_panels[0].m_lblInput[11].GetWindowText(last);
        EXPECT_STREQ(first.GetString(), c.first);
        EXPECT_STREQ(last.GetString(), c.last);
    }
}

// A mix panel inside a 131 by 595 painted owner. The owner's log is cleared after setup, so the
// tests see only what their own actions send.
class MixPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterStripResources();
        m_owner.m_crBack = RGB(15, 18, 23);
        m_owner.CreateAt(0, 0, 131, 595);
        ASSERT_TRUE(m_panel.Create(IDD_MIX_PANEL, &m_owner));
        m_panel.MoveWindow(8, 8, 115, 579);
        m_panel.ShowWindow(SW_SHOW);
        Pump();
        m_owner.m_log.clear();
    }
    CFakeClock m_clock;
    CPaintedParent m_owner;
    CBTLMixRoute m_panel;
};

TEST_F(MixPanelTest, RendersInEachLanguage)
{
    const char* names[] = {"mixpanel_en.png", "mixpanel_zh.png", "mixpanel_de.png"};
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        // Row labels come from STRIP_INPUT_TABLE in Chinese or English. The value (row*37)%101
        // spreads the rows over 0 to 100; rows 0 to 3 get 0, 37, 74 and 10.
        for (int row = 0; row < MIX_PANEL_ROWS; ++row)
            m_panel.SetRow(row, nLanguage == 1 ? STRIP_INPUT_TABLE[row].lpszChinese : STRIP_INPUT_TABLE[row].lpszEnglish,
                           (row * 37) % 101);
        const char* dir = std::getenv("TEST_OUTPUT_DIR");
        const std::string path = std::string(dir ? dir : ".") + "/" + names[nLanguage];
        Pump();
        EXPECT_TRUE(m_owner.RenderToImageFile(path.c_str())) << path;
    }
}

TEST_F(MixPanelTest, SlidersMoveButTellNobody)
{
    m_panel.SetRow(3, "Hi.4", 20);
    CString str;
    m_panel.m_lblRow[3].GetWindowText(str);
    EXPECT_STREQ(str.GetString(), "Hi.4");
    CBitmapSlider& slider = m_panel.m_sliderRow[3];
    EXPECT_EQ(slider.GetPos(), 20);

    CRect rc;
    slider.GetWindowRect(&rc);
    m_panel.ScreenToClient(&rc);
    // The press lands on the pixel for position 20 in panel coordinates. The drag moves 60 px
    // right, the fake clock fires timer 5 on the slider mid-drag, then the mouse is released and
    // Right is pressed. The thumb must pass 20 while the owner's log stays empty.
    const CPoint pt(rc.left + slider.Track().PositionToPixel(20), rc.CenterPoint().y);
    QtMousePress(m_panel, pt);
    QtMouseMove(m_panel, pt + CSize(60, 0));
    m_clock.Fire(slider, 5);
    QtMouseRelease(m_panel, pt + CSize(60, 0));
    QtKey(slider, VK_RIGHT);
    Pump();
    EXPECT_GT(slider.GetPos(), 20) << "the thumb moves";
    EXPECT_TRUE(m_owner.m_log.empty()) << "the owner hears nothing";
}

TEST_F(MixPanelTest, LabelsDrawTransparentInTheirColour)
{
    CClientDC dc(&m_panel);
    CStatic& label = m_panel.m_lblRow[0];
    // Sends WM_CTLCOLORSTATIC directly with the client DC and the label's handle. The panel must
    // answer with the stock hollow brush and leave the DC set to the panel text grey in
    // transparent mode.
    const HBRUSH hbr = reinterpret_cast<HBRUSH>(
        m_panel.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(label.m_hWnd)));
    EXPECT_EQ(hbr, static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH)));
    EXPECT_EQ(dc.GetTextColor(), CLR_PANEL_TEXT);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

TEST_F(MixPanelTest, FreedSlidersDrawNothing)
{
    m_panel.SetRow(0, "Hi.1", 50);
    CRect rc;
    m_panel.m_sliderRow[0].GetWindowRect(&rc);
    // The rectangle is mapped into the owner's client coordinates here, not the panel's, because
    // ShownPixelOf reads the owner's pixels.
    m_owner.ScreenToClient(&rc);
    const CPoint thumb(rc.left + m_panel.m_sliderRow[0].Track().PositionToPixel(50), rc.CenterPoint().y);
    const COLORREF before = ShownPixelOf(m_owner, thumb.x, thumb.y);
    m_panel.FreeSliderBitmaps();
    m_panel.m_sliderRow[0].Invalidate();
    m_panel.Invalidate();
    // Once the slider bitmaps are freed and both windows are invalidated, the pixel where the
    // thumb was drawn must differ from before.
    const COLORREF after = ShownPixelOf(m_owner, thumb.x, thumb.y);
    EXPECT_NE(before, after) << "no thumb";
}

} // namespace
