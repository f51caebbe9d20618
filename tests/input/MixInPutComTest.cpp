// The input-mix page and its level panels: each row's edit, arrow keys and
// slider write that row's level of the panel's output (and of the right
// output of a linked pair) only when it changed, and the change reaches the
// view with its own cell; the pair panel follows; the source's rows are lit;
// texts per language; the frame; keys that close nothing.

#include "InputTestKit.h"
#include "QtInput.h"

#include "input/InputSkinIds.h"
#include "input/MixInPutCom.h"
#include "model/DataDefine.h"
#include "model/LinkGroups.h"
#include "pages/PanelSkins.h"
#include "pages/StripResources.h"

#include <set>

namespace {

// Tests drive the input-mix page's level panels and check what each row change writes, reports and
// shows. Open wires the page to the fixture's view and data, creates and shows it, then drops the
// view log, so Reports sees only messages a test itself caused. SetAllLevels seeds every cell with
// the device flag down, and ClearMarks runs before the action, so MixMarks afterwards counts only
// the change under test. Reports pumps the queue, then decodes each UM_MIX_CELL_CHANGED into
// output, row and level. Pixel checks go through CShownPixels, and colour checks through
// WM_CTLCOLOREDIT sent to a panel.
struct Report {
    int nOutput;
    int nRow;
    int nLevel;
    bool operator==(const Report&) const = default;
};

// Lets gtest print a failed Report comparison as "(output, row, level)" rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const Report& r)
{
    return os << "(" << r.nOutput << ", " << r.nRow << ", " << r.nLevel << ")";
}

// Reads only the window's own WS_VISIBLE bit, so a child counts as shown whatever its parents'
// state.
bool Shown(const CWnd& wnd)
{
    return (wnd.GetStyle() & WS_VISIBLE) != 0;
}

class MixPageTest : public InputPageFixture {
protected:
    // Call once per page window. The view and data pointers are set before Create so they are in
    // place for anything the page reads while it is being made.
    void Open()
    {
        m_page.m_pView = &m_view;
        m_page.m_pKtvData = &m_data;
        ASSERT_TRUE(m_page.Create(IDD_INPUT_MIX_PAGE, nullptr));
        m_page.ShowWindow(SW_SHOW);
        Pump();
        // Clearing the log after the opening's messages are pumped keeps opening traffic out of
        // every later Reports call.
        m_view.m_log.clear();
    }
    void Close()
    {
        // The m_hWnd guard makes a second Close harmless, such as the one TearDown runs after a
        // test has already closed the page.
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
        // Handles destruction messages before the next Open creates the page again.
        Pump();
    }
    void TearDown() override
    {
        Close();
        InputPageFixture::TearDown();
    }
    // Every level of every output, without marks.
    void SetAllLevels(int nLevel)
    {
        // The device flag is lowered while setting and restored afterwards. This is the "without
        // marks" the comment promises, which the tests rely on before they count MixMarks.
        const int bConnected = g_bDeviceConnected;
        g_bDeviceConnected = 0;
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            for (const MixRowInfo& row : MIX_ROW_TABLE)
                (Out(i).*row.set)(static_cast<BYTE>(nLevel));
        g_bDeviceConnected = bConnected;
    }
    std::vector<int> Levels(int nOutput)
    {
        // Filled in MIX_ROW_TABLE order, so index r holds row r+1, the same layout as the expected
        // vectors.
        std::vector<int> levels;
        for (const MixRowInfo& row : MIX_ROW_TABLE)
            levels.push_back((Out(nOutput).*row.get)());
        return levels;
    }
    std::vector<Report> Reports()
    {
        // Pumping first delivers posted messages, such as a posted UM_SLIDER_MOVED, before the log
        // is read.
        Pump();
        std::vector<Report> reports;
        // Take removes the messages it returns, so a second Reports returns only later ones.
        for (const RecordedMsg& m : m_view.Take(UM_MIX_CELL_CHANGED)) {
            const MixCell cell = MixCellOf(m.wParam);
            reports.push_back({cell.nOutput, cell.nRow, static_cast<int>(m.lParam)});
        }
        return reports;
    }
    CRouteMixCom& Panel(int n) { return m_page.m_mixPanel[n]; }
    static CRect RectIn(CWnd& parent, CWnd& child)
    {
        CRect rc;
        child.GetWindowRect(&rc);
        parent.ScreenToClient(&rc);
        return rc;
    }
    // Sends the message an edit sends when it paints, with a memory DC. The panel's handler sets
    // the text colour on that DC and it is read back. nRow is 1-based.
    COLORREF EditTextColour(CRouteMixCom& panel, int nRow)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        panel.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC),
                          reinterpret_cast<LPARAM>(panel.m_edit[nRow - 1].m_hWnd));
        return dc.GetTextColor();
    }

    CMixInPutCom m_page;
};

TEST_F(MixPageTest, EachRowWritesOnlyItsLevelAndReportsItsCell)
{
    // bFrameMoves records that typing and the slider move the frame to panel 3, while an arrow key
    // leaves it on panel 0. Arrow +1 from the seeded 50 gives 51.
    enum Action { COMMIT, ARROW, SLIDER };
    const struct {
        Action action;
        const char* name;
        int nLevel;
        bool bFrameMoves;
    } actions[] = {{COMMIT, "typed", 37, true}, {ARROW, "arrow key", 51, false}, {SLIDER, "slider", 80, true}};
    Open();
    for (int nRow = 1; nRow <= MIX_ROWS; ++nRow) {
        for (const auto& a : actions) {
            SCOPED_TRACE(testing::Message() << "row " << nRow << ", " << a.name);
            // Each pass starts from 50 everywhere. Panel 3 reloads so its fields and sliders show
            // 50, and marks are cleared so only this change is counted.
            SetAllLevels(50);
            Panel(3).LoadValues();
            ClearMarks();
            // Puts the frame back on panel 0 so the frame check below shows whether this action
            // moved it.
            m_page.SendMessage(UM_MIX_PANEL_FOCUS, 0);
            const MixRowInfo& row = MIX_ROW_TABLE[nRow - 1];
            switch (a.action) {
            case COMMIT:
                TypeInto(Panel(3).m_edit[nRow - 1], "37");
                // Moving the focus to the page is what commits the typed text.
                m_page.SetFocus();
                break;
            case ARROW:
                ArrowKey(Panel(3).m_edit[nRow - 1], +1);
                break;
            case SLIDER:
                Panel(3).m_slider[nRow - 1].SetPos(80);
                // Posts the notification a slider sends, with the slider's id and new position.
                // Reports' Pump delivers it.
                Panel(3).PostMessage(UM_SLIDER_MOVED, row.nSlider, 80);
                break;
            }
            EXPECT_EQ(Reports(), (std::vector<Report>{{3, nRow, a.nLevel}}));
            std::vector<int> expected(MIX_ROWS, 50);
            expected[nRow - 1] = a.nLevel;
            EXPECT_EQ(Levels(3), expected);
            // Every output but 3 must still hold 50 in every row.
            for (int i : {0, 1, 2, 4, 5, 6, 7})
                EXPECT_EQ(Levels(i), std::vector<int>(MIX_ROWS, 50)) << "output " << i;
            EXPECT_EQ(MixMarks(Out(3)), nRow <= 8 ? 1 : 2) << "group 33 for rows 1..8, 34 for 9..12";
            EXPECT_EQ(TextOf(Panel(3).m_edit[nRow - 1]), std::to_string(a.nLevel));
            EXPECT_EQ(Panel(3).m_slider[nRow - 1].GetPos(), a.nLevel);
            EXPECT_EQ(m_page.m_nFramePanel, a.bFrameMoves ? 3 : 0);
        }
    }
}

TEST_F(MixPageTest, ALinkedPairShowsTheLeftLevelsAndOnlyTheLeftWritesTheRight)
{
    // Pair index 1 covers outputs 2 and 3. Both link flags are set before Open, so the page opens
    // showing the pair panel.
    g_linkGroups.m_bPairLinked[2] = g_linkGroups.m_bPairLinked[3] = 1;
    SetAllLevels(50);
    // Output 2's row is seeded to 30 with the flag down, and the flag is raised again before Open
    // so later writes are made as with a device.
    g_bDeviceConnected = 0;
    Out(2).SetMixAuxL(30);
    g_bDeviceConnected = 1;
    Open();
    CBTLMixRoute& pair = m_page.m_pairPanel[1];
    // With the pair linked, the right output's own panel is hidden and the pair panel takes output
    // 3's frame position, while panel 1 keeps its own place.
    EXPECT_FALSE(Shown(Panel(3)));
    EXPECT_TRUE(Shown(pair));
    for (int k : {0, 2, 3})
        EXPECT_FALSE(Shown(m_page.m_pairPanel[k])) << k;
    EXPECT_EQ(RectIn(m_page, pair).TopLeft(), MixFrameRect(3).TopLeft());
    EXPECT_EQ(RectIn(m_page, Panel(1)), MixPanelRect(1));
    // Row 7 of the pair panel shows the left output's 30, not the right's 50.
    EXPECT_EQ(TextOf(pair.m_lblRow[6]), "30");
    EXPECT_EQ(pair.m_sliderRow[6].GetPos(), 30);

    // Moving the left output's row-5 slider writes both outputs, but only the left cell is
    // reported, and the pair panel follows.
    Panel(2).m_slider[4].SetPos(64);
    Panel(2).PostMessage(UM_SLIDER_MOVED, MIX_ROW_TABLE[4].nSlider, 64);
    EXPECT_EQ(Reports(), (std::vector<Report>{{2, 5, 64}})) << "one report, for the left output";
    EXPECT_EQ(Out(2).GetMixHiLevel5(), 64);
    EXPECT_EQ(Out(3).GetMixHiLevel5(), 64);
    EXPECT_EQ(TextOf(pair.m_lblRow[4]), "64");
    EXPECT_EQ(pair.m_sliderRow[4].GetPos(), 64);

    // The hidden right panel still shows its own level, 50.
    ArrowKey(Panel(3).m_edit[4], -1);
    Pump();
    // The hidden right panel's field steps down from its own 50 to 49.
    EXPECT_EQ(Out(3).GetMixHiLevel5(), 49);
    EXPECT_EQ(Out(2).GetMixHiLevel5(), 64) << "nothing goes from the right output to the left";

    // An unpaired even output writes only itself.
    ArrowKey(Panel(4).m_edit[0], -1);
    Pump();
    EXPECT_EQ(Out(4).GetMixHiLevel1(), 49);
    EXPECT_EQ(Out(5).GetMixHiLevel1(), 50);
}

// Typed text committed by a click on another row's slider: both reports
// are queued before the page handles the first.
TEST_F(MixPageTest, ReportsQueuedBeforeThePageHandlesThemKeepTheirRows)
{
    // The typed 20 is committed when the row-5 slider is clicked, so two reports are queued before
    // either is handled.
    SetAllLevels(50);
    Open();
    TypeInto(Panel(1).m_edit[2], "20");
    const CRect rc = RectIn(Panel(1), Panel(1).m_slider[4]);
    // Three pixels in from the track's right end, so the click lands on the high side; that is why
    // the second level must exceed 50.
    const CPoint pt(rc.right - 3, rc.CenterPoint().y);
    QtMousePress(Panel(1), pt);
    QtMouseRelease(Panel(1), pt);
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], (Report{1, 3, 20}));
    EXPECT_EQ(reports[1].nRow, 5);
    EXPECT_GT(reports[1].nLevel, 50);
    EXPECT_EQ(reports[1].nLevel, Out(1).GetMixHiLevel5());
    EXPECT_EQ(Out(1).GetMixHiLevel3(), 20);
}

// Byte 0 of group 34 also holds the dynamics page's compressor ratio, and
// the unit may send levels over 100: they show as 100, a click or a focus
// keeps them, and 100 entered by keys is written and sent.
TEST_F(MixPageTest, ALevelOverTheRangeShowsClampedStaysOnAClickAndTakesTheShownValueEntered)
{
    // Both values are seeded with the flag down. 150 goes to row 9 (optical L), which the
    // compressor-ratio getter below reads back, and 255 goes to row 2.
    SetAllLevels(50);
    g_bDeviceConnected = 0;
    Out(4).SetMixOpticalL(150);
    Out(4).SetMixHiLevel2(255);
    g_bDeviceConnected = 1;
    Open();
    EXPECT_TRUE(m_app.m_boxes.empty()) << "no position error box";
    EXPECT_EQ(TextOf(Panel(4).m_edit[8]), "100");
    EXPECT_EQ(Panel(4).m_slider[8].GetPos(), 100);
    EXPECT_EQ(TextOf(Panel(4).m_edit[1]), "100");
    ClearMarks();

    CNumEdit& edit = Panel(4).m_edit[8];
    QtClick(Panel(4), RectIn(Panel(4), edit).CenterPoint());
    CBitmapSlider& slider = Panel(4).m_slider[8];
    const CRect rcSlider = RectIn(Panel(4), slider);
    // The thumb position is taken from the track's own mapping of 100, so the click lands on the
    // thumb the shown value put there.
    const CPoint ptThumb(rcSlider.left + slider.Track().PositionToPixel(100), rcSlider.CenterPoint().y);
    QtClick(Panel(4), ptThumb);
    Pump();
    // The click on the field and the click on the thumb must write nothing: the ratio stays 150,
    // there are no marks and no reports.
    EXPECT_EQ(Out(4).GetCompRatio(), 150);
    EXPECT_EQ(MixMarks(Out(4)), 0);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(m_page.m_nFramePanel, 4) << "the clicks still move the frame";

    // 100 entered by keys is written, even though the field already showed 100.
    QtClick(Panel(4), RectIn(Panel(4), edit).CenterPoint());
    QtType(edit, "100");
    QtKey(edit, VK_RETURN);
    CNumEdit& row2 = Panel(4).m_edit[1];
    QtClick(Panel(4), RectIn(Panel(4), row2).CenterPoint());
    QtKey(row2, VK_UP);
    Pump();
    EXPECT_EQ(Out(4).GetCompRatio(), 100);
    EXPECT_EQ(Out(4).GetMixHiLevel2(), 100) << "Up at the top enters the 100 shown";
    EXPECT_EQ(MixMarks(Out(4)), 3);
    // The two reports come in the order of entry: row 9, then row 2.
    EXPECT_EQ(Reports(), (std::vector<Report>{{4, 9, 100}, {4, 2, 100}}));
    EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(MixPageTest, OpticalAndBluetoothLevelsReachTheLiveImageOutsideTheWorkersCycle)
{
    SetAllLevels(50);
    Open();
    // Rows 9 and 12 map to mixExt[0] and mixExt[3] through nRow - 9.
    for (int nRow : {9, 12}) {
        SCOPED_TRACE(nRow);
        const UINT nSlider = MIX_ROW_TABLE[nRow - 1].nSlider;
        const auto seen = ReadWhileLocked<BYTE>(
            [&] {
                Panel(6).m_slider[nRow - 1].SetPos(33);
                // SendMessage, not PostMessage, so the write happens inside the first lambda.
                Panel(6).SendMessage(UM_SLIDER_MOVED, nSlider, 33);
            },
            [&] { return g_liveRecord.outputs[6].mixExt[nRow - 9]; });
        // The read taken while the lock is held must still see 50, and the read after it must see
        // 33.
        EXPECT_EQ(seen.whileHeld, 50);
        EXPECT_EQ(seen.after, 33);
    }
}

TEST_F(MixPageTest, TheInputSourceLightsItsRowsAtOpeningAndItsBackgroundAtEveryPaint)
{
    const struct {
        int nSource;
        std::set<int> rows;
    } cases[] = {{0, {9, 10}}, {1, {1, 2, 3, 4, 5, 6}}, {2, {11, 12}}, {3, {7, 8}}, {4, {}}, {5, {}}};
    SetAllLevels(50);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.nSource);
        g_inputSetup[INPUT_SETUP_SOURCE] = static_cast<BYTE>(c.nSource);
        Open();
        CRouteMixCom& panel = Panel(2);
        const CShownPixels shown(panel);
        for (int nRow = 1; nRow <= MIX_ROWS; ++nRow) {
            const bool bLit = c.rows.count(nRow) != 0;
            SCOPED_TRACE(nRow);
            // Source labels turn white when lit; position labels stay grey for every row. An unlit
            // edit uses a different grey, RGB(122, 133, 122).
            EXPECT_EQ(m_page.m_lblSource[nRow - 1].GetTextColor(), bLit ? RGB(255, 255, 255) : RGB(122, 123, 122));
            EXPECT_EQ(m_page.m_lblPosition[nRow - 1].GetTextColor(), RGB(122, 123, 122));
            EXPECT_EQ(EditTextColour(panel, nRow), bLit ? RGB(255, 255, 255) : RGB(122, 133, 122));
            const CRect rcSlider = RectIn(panel, panel.m_slider[nRow - 1]);
            // One pixel checks the slider art and one checks the background four pixels above the
            // slider at x 108. Both must take the lit colour together.
            EXPECT_EQ(shown.At(rcSlider.left + 1, rcSlider.top + 1), bLit ? skin::CLR_MIX_ROW_LIT : skin::CLR_PANEL)
                << "slider art";
            EXPECT_EQ(shown.At(108, rcSlider.top - 4),
                      bLit ? skin::CLR_MIX_ROW_LIT : skin::CLR_PANEL)
                << "background";
        }
        Close();
    }

    // The background follows the source at every paint; the art stays.
    g_inputSetup[INPUT_SETUP_SOURCE] = INPUT_SOURCE_HILEVEL;
    Open();
    g_inputSetup[INPUT_SETUP_SOURCE] = INPUT_SOURCE_BLUETOOTH;
    Panel(0).Invalidate();
    const CShownPixels shown(Panel(0));
    const CRect rcRow1 = RectIn(Panel(0), Panel(0).m_slider[0]);
    const CRect rcRow11 = RectIn(Panel(0), Panel(0).m_slider[10]);
    EXPECT_EQ(shown.At(108, rcRow11.top - 4), skin::CLR_MIX_ROW_LIT);
    EXPECT_EQ(shown.At(108, rcRow1.top - 4), skin::CLR_PANEL);
    EXPECT_EQ(shown.At(rcRow1.left + 1, rcRow1.top + 1), skin::CLR_MIX_ROW_LIT) << "Hi-Level art from the opening";
    EXPECT_EQ(EditTextColour(Panel(0), 11), RGB(255, 255, 255));
}

TEST_F(MixPageTest, TitleNamesHintsAndTooltipsPerLanguage)
{
    const struct {
        int nLanguage;
        const char* title;
        const char* names[3];  // rows 1, 9, 12
        const char* hints[3];  // rows 1, 7, 9
    } cases[] = {
        {0, "Input volume", {"Hi.Level1", "Optical-L", "Bluetooth-R"}, {"[Front-L]", "", "[Digital-L]"}},
        {1, "输入音量", {"高电平1", "光纤左", "蓝牙右"}, {"", "", ""}},
        {2, "Konfiguration der Ein- und Ausgangssignale, Pegel & Aufteilung",
         {"Hi.Level1", "Optisch-L", "Bluetooth-R"},
         {"[Vorne-L]", "", "[Digital-L]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        // The language is set before Open because the checks below expect the page's texts to
        // match it from the start.
        g_nLanguage = c.nLanguage;
        Open();
        EXPECT_EQ(TextOf(m_page), c.title);
        const int rows[3] = {1, 9, 12};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TextOf(m_page.m_lblSource[rows[i] - 1]), c.names[i]);
        const int hintRows[3] = {1, 7, 9};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TextOf(m_page.m_lblPosition[hintRows[i] - 1]), c.hints[i]);

        // The tip of row 9's slider, after the mouse rested on it.
        CRouteMixCom& panel = Panel(5);
        ASSERT_TRUE(panel.m_pTooltip);
        // Two tools per row across all MIX_ROWS rows.
        EXPECT_EQ(panel.m_pTooltip->GetToolCount(), 2 * MIX_ROWS);
        // A zero delay and a 30 ms pump let the tip appear without waiting.
        panel.m_pTooltip->SetDelayTime(0);
        const CRect rc = RectIn(panel, panel.m_slider[8]);
        QtMouseMove(panel, rc.CenterPoint());
        AfxPumpMessagesFor(30);
        // Row 9's slider tip repeats row 9's name in the current language.
        EXPECT_EQ(std::string(panel.m_pTooltip->GetShownText()), c.names[1]);
        QtMouseLeave(panel);
        Close();
    }
}

TEST_F(MixPageTest, TheFrameFollowsTheClickedPanelAndStartsAtTheFirst)
{
    Open();
    EXPECT_EQ(m_page.m_nFramePanel, 0);
    CWnd* pFocus = CWnd::GetFocus();
    // No edit may hold the focus at opening, since it would look highlighted.
    EXPECT_FALSE(pFocus && pFocus->IsKindOf(RUNTIME_CLASS(CEdit))) << "no field is highlighted at opening";
    const CRect rcPanel = MixPanelRect(5);
    // Clicking near the top of panel 5 moves both the frame and the focus panel there.
    QtClick(Panel(5), CPoint(50, 3));
    Pump();
    EXPECT_EQ(m_page.m_nFramePanel, 5);
    EXPECT_EQ(m_page.m_nFocusPanel, 5);
    const CShownPixels shown(m_page);
    const COLORREF frame = RGB(211, 156, 41);
    // One frame pixel is checked just left of panel 5, one at y 620 around its caption, and panel
    // 0's old frame edge must be gone.
    EXPECT_EQ(shown.At(rcPanel.left - 1, rcPanel.top + 100), frame);
    EXPECT_EQ(shown.At(rcPanel.left + 115, 620), frame) << "around the caption too";
    EXPECT_NE(shown.At(MixPanelRect(0).left - 1, rcPanel.top + 100), frame) << "gone from the first panel";

    // Reopening starts the frame on the first panel again.
    Close();
    Open();
    EXPECT_EQ(m_page.m_nFramePanel, 0) << "every run starts at the first";
}

TEST_F(MixPageTest, EnterEscAndTabOnlyCommitTypedText)
{
    SetAllLevels(50);
    Open();
    const struct {
        UINT vk;
        const char* text;
        int nLevel;
    } keys[] = {{VK_RETURN, "11", 11}, {VK_ESCAPE, "22", 22}, {VK_TAB, "33", 33}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.vk);
        // Row 11 of panel 7 is the Bluetooth L level read back below.
        CNumEdit& edit = Panel(7).m_edit[10];
        TypeInto(edit, k.text);
        QtKey(edit, k.vk);
        Pump();
        // Esc, like Enter and Tab, must not close the page.
        EXPECT_TRUE(m_page.m_hWnd && Shown(m_page)) << "the page stays open";
        EXPECT_EQ(Out(7).GetMixBluetoothL(), k.nLevel);
        CWnd* pFocus = CWnd::FromHandle(::GetFocus());
        // The focus stays on the page or panel 7.
        EXPECT_TRUE(pFocus == &m_page || pFocus == &Panel(7)) << "no other control took the focus";
    }
}

// Bad entries typed with the keyboard and committed by Enter: each field
// then shows the level its output holds, drawn over the panel as a whole
// repaint would draw it, and only the field with the focus looks selected.
// The panel clips its children, its fields show it through.
TEST_F(MixPageTest, AFieldShowsItsStoredLevelAfterBadEntriesAndOnlyTheFocusedOneLooksSelected)
{
    const struct {
        int nPanel;
        int nRow;
        const char* text;
        int nLevel;
    } entries[] = {{2, 3, "abc", 50}, {2, 4, "999999999", 100}, {2, 5, "-50", 50}, {2, 6, "7", 7}};
    const COLORREF selected = RGB(137, 172, 209);
    SetAllLevels(50);
    Open();
    for (const auto& e : entries) {
        SCOPED_TRACE(e.text);
        CNumEdit& edit = Panel(e.nPanel).m_edit[e.nRow - 1];
        QtClick(Panel(e.nPanel), RectIn(Panel(e.nPanel), edit).CenterPoint());
        QtType(edit, e.text);
        Pump();
        QtKey(edit, VK_RETURN);
        Pump();
        EXPECT_EQ((Out(e.nPanel).*MIX_ROW_TABLE[e.nRow - 1].get)(), e.nLevel);
        EXPECT_EQ(TextOf(edit), std::to_string(e.nLevel));
        // Once Enter has committed it, the field must not be drawn with the selection colour.
        EXPECT_FALSE(CShownPixels(m_page).Shows(RectIn(m_page, edit), selected)) << "selected after leaving";
    }
    // In the same panel: the page's frame, moving, would repaint a panel.
    CNumEdit& focused = Panel(2).m_edit[0];
    QtClick(Panel(2), RectIn(Panel(2), focused).CenterPoint());

    // Captured after row 1 is clicked. Across every panel, only the focused field may show the
    // selection colour.
    const CShownPixels shown(m_page);
    for (int nPanel = 0; nPanel < MIX_PANELS; ++nPanel)
        for (CNumEdit& edit : Panel(nPanel).m_edit)
            EXPECT_EQ(shown.Shows(RectIn(m_page, edit), selected), &edit == &focused)
                << "panel " << nPanel << " row " << (&edit - Panel(nPanel).m_edit) + 1;
    // A full repaint of the page and its children. Each entry's field must look the same before
    // and after, so no typed text or selection was left on screen.
    m_page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const CShownPixels repainted(m_page);
    for (const auto& e : entries) {
        const CRect rc = RectIn(m_page, Panel(e.nPanel).m_edit[e.nRow - 1]);
        int nStale = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                nStale += shown.At(x, y) != repainted.At(x, y);
        EXPECT_EQ(nStale, 0) << e.text << ": pixels left of the typed text or the selected look";
    }
}

TEST_F(MixPageTest, RendersInEachLanguage)
{
    g_linkGroups.m_bPairLinked[4] = g_linkGroups.m_bPairLinked[5] = 1;
    g_inputSetup[INPUT_SETUP_SOURCE] = INPUT_SOURCE_HILEVEL;
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        for (int r = 0; r < MIX_ROWS; ++r)
            (Out(i).*MIX_ROW_TABLE[r].set)(static_cast<BYTE>((i * 13 + r * 29) % 101));
    const char* names[] = {"inputmix_en.png", "inputmix_zh.png", "inputmix_de.png"};
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        Open();
        // The picture is taken with the frame on panel 2.
        m_page.SendMessage(UM_MIX_PANEL_FOCUS, 2);
        EXPECT_TRUE(SavePicture(m_page, names[nLanguage]));
        Close();
    }
}

}  // namespace
