// The master level strip and the delay-unit selector: master texts, level
// and mute into the system bytes, the unit into the distance panel and bit
// 1 of the flags, every other bit left alone.

#include "PanelsFixture.h"

#include "../QtInput.h"

#include "model/AppMessages.h"
#include "output/MasterMessages.h"
#include "output/PanelSkinIds.h"
#include "platform/gui/Resources.h"

#include <functional>

namespace {

// Adds to the panels fixture a slider move as the user makes it and a reading of the delay-unit
// selector's radio buttons.
class MasterStripTest : public PanelsFixture {
protected:
    // What the user's move of the level makes the strip post, handled.
    void MoveSlider(int nLevel)
    {
        // The value is set first and the moving message sent by hand, as the slider sends it while
        // dragged; Pump then runs whatever the strip's handler posted.
        Strip().m_sliderLevel.SetValue(nLevel);
        Strip().SendMessage(UM_SLIDER_MOVING, IDC_MASTER_SLIDER, 0);
        Pump();
    }
    int Checked(const CDELAC& selector)
    {
        // Packs the three radio buttons into bits, 1 ms, 2 cm and 4 inch, so one comparison checks
        // that exactly the expected one is checked: 4 means inch alone.
        return (selector.m_btnMs.GetCheck() ? 1 : 0) | (selector.m_btnCm.GetCheck() ? 2 : 0) |
               (selector.m_btnInch.GetCheck() ? 4 : 0);
    }
};

TEST_F(MasterStripTest, LevelTextsInEachLanguage)
{
    // The texts read as level minus 60 in dB, with 0 as OFF: 60 gives 0.0dB, 66 gives 6.0dB, 1
    // gives -59.0dB; language 2 shows what language 0 does.
    const struct {
        int nLanguage;
        int nLevel;
        const char* text;
    } cases[] = {
        {0, 0, "OFF"}, {0, 60, "0.0dB"}, {0, 66, "6.0dB"}, {0, 1, "-59.0dB"},
        {1, 0, "关闭"}, {1, 48, "-12.0dB"}, {2, 0, "OFF"}, {2, 66, "6.0dB"},
    };
    for (const auto& c : cases) {
        g_nLanguage = c.nLanguage;
        // The edit is re-texted for the case's language before the level is set, so the text
        // checked is in that language.
        Strip().RefreshEditLanguage();
        Strip().SetLevel(c.nLevel);
        EXPECT_EQ(TextOf(Strip().m_editLevel), c.text) << c.nLanguage << " " << c.nLevel;
        EXPECT_EQ(Strip().GetLevel(), c.nLevel);
    }
    // A language switch re-texts the level shown.
    g_nLanguage = 0;
    Strip().SetLevel(0);
    g_nLanguage = 1;
    // The page's language switch reaches the strip and re-texts the level already shown, with no
    // new SetLevel.
    m_page->SetLanguageSkin();
    EXPECT_EQ(TextOf(Strip().m_editLevel), "关闭");
}

TEST_F(MasterStripTest, RefreshShowsTheMasterLevelAndMuteFromTheSystemBytes)
{
    const struct {
        int nLevel;
        BYTE on;
        int nShown;
        BOOL bChecked;
    } cases[] = {{60, 1, 60, FALSE}, {12, 0, 12, TRUE}, {200, 1, 66, FALSE}};
    for (const auto& c : cases) {
        g_nMasterLevel = c.nLevel;
        g_bMasterOn = c.on;
        m_page->RefreshPage();
        EXPECT_EQ(Strip().GetLevel(), c.nShown);
        EXPECT_EQ(Strip().m_spinLevel.GetPos(), c.nShown);
        EXPECT_EQ(Strip().m_btnMute.GetCheck(), c.bChecked);
    }
    EXPECT_TRUE(m_app.m_boxes.empty()) << "a level from the unit outside the strip's range is no error";
    EXPECT_EQ(g_nMasterLevel, 200) << "and stays what the unit has";
}

// The slider while moving, the slider at release and an edit committed by losing the focus must
// all end the same way.
TEST_F(MasterStripTest, EveryWayOfChangingTheLevelReachesTheMasterSetup)
{
    const struct {
        const char* name;
        std::function<void(CGainDlg&)> change;
    } ways[] = {
        {"slider moving",
         [](CGainDlg& s) {
             s.m_sliderLevel.SetValue(30);
             s.SendMessage(UM_SLIDER_MOVING, IDC_MASTER_SLIDER, 0);
         }},
        {"slider released",
         [](CGainDlg& s) {
             s.m_sliderLevel.SetValue(30);
             s.SendMessage(UM_SLIDER_MOVED, IDC_MASTER_SLIDER, 0);
         }},
        {"edit committed",
         [](CGainDlg& s) {
             s.m_editLevel.SetFocus();
             s.m_editLevel.SetSel(0, -1);
             for (char c : std::string("-30"))
                 Deliver(s.m_editLevel, WM_CHAR, static_cast<WPARAM>(c), 1);
             s.SetFocus();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Starting muted at 60 makes both the level change and the unmute visible; the dirty calls
        // are cleared so exactly one TRUE from the change is expected.
        g_nMasterLevel = 60;
        g_bMasterOn = 0;
        m_page->RefreshPage();
        ASSERT_TRUE(Strip().m_btnMute.GetCheck());
        m_view.m_dirtyCalls.clear();
        way.change(Strip());
        Pump();
        EXPECT_EQ(g_nMasterLevel, 30);
        EXPECT_EQ(Strip().m_spinLevel.GetPos(), 30);
        EXPECT_EQ(Strip().GetLevel(), 30);
        EXPECT_EQ(TextOf(Strip().m_editLevel), "-30.0dB");
        EXPECT_EQ(g_bMasterOn, 1) << "moving the level unmutes";
        EXPECT_FALSE(Strip().m_btnMute.GetCheck());
        EXPECT_EQ(m_view.m_dirtyCalls, std::vector<int>{TRUE});
    }
}

// Moving the slider to the level it already has neither unmutes nor marks the master setup dirty.
TEST_F(MasterStripTest, TheLevelItAlreadyHasChangesNothing)
{
    g_nMasterLevel = 42;
    g_bMasterOn = 0;
    m_page->RefreshPage();
    m_view.m_dirtyCalls.clear();
    MoveSlider(42);
    EXPECT_EQ(g_bMasterOn, 0);
    EXPECT_TRUE(Strip().m_btnMute.GetCheck());
    EXPECT_TRUE(m_view.m_dirtyCalls.empty());
}

TEST_F(MasterStripTest, DraggingTheSliderWithTheMouseMovesTheMaster)
{
    g_nMasterLevel = 60;
    m_page->RefreshPage();
    CRect rc;
    Strip().m_sliderLevel.GetClientRect(&rc);
    const SliderTrack track = Strip().m_sliderLevel.Track();
    // The slider runs top to bottom from the maximum, so the thumb for 60 is at position
    // MASTER_LEVEL_MAX - 60; dragging to the track's end gives 0, shown as OFF.
    const CPoint thumb(45, track.PositionToPixel(MASTER_LEVEL_MAX - 60));
    QtMousePress(Strip().m_sliderLevel, thumb);
    QTest::mouseMove(QtWindowWidget(Strip().m_sliderLevel), QPoint(45, track.End()));
    QtMouseRelease(Strip().m_sliderLevel, CPoint(45, track.End()));
    Pump();
    EXPECT_EQ(g_nMasterLevel, 0);
    EXPECT_EQ(TextOf(Strip().m_editLevel), "OFF");
}

TEST_F(MasterStripTest, SliderWithInputOffShowsItsDisabledThumb)
{
    constexpr UINT IDB_TEST_THUMB_OFF = 9601;
    constexpr COLORREF GREEN = RGB(0, 200, 0);
    // A solid green bitmap at the thumb's size, with one magenta pixel in its corner, so a green
    // pixel at the thumb's centre shows this bitmap was drawn for the disabled slider.
    AfxRegisterBitmap(IDB_TEST_THUMB_OFF, SKIN_LEVEL_THUMB_CX, SKIN_LEVEL_THUMB_CY, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, GREEN);
        dc.SetPixel(0, 0, RGB(255, 0, 255));
    });
    Strip().SetLevel(33);
    Strip().SetSliderThumbDisabled(IDB_TEST_THUMB_OFF);
    Strip().m_sliderLevel.Enable(FALSE);
    Strip().m_sliderLevel.Invalidate();
    const CPoint thumb(33 + SKIN_LEVEL_THUMB_CX / 2,
                       Strip().m_sliderLevel.Track().PositionToPixel(MASTER_LEVEL_MAX - 33));
    EXPECT_EQ(PixelOf(Strip().m_sliderLevel, thumb.x, thumb.y), GREEN);
}

TEST_F(MasterStripTest, MuteToggleSwitchesTheMasterAndMarksTheSetup)
{
    g_bMasterOn = 1;
    m_page->RefreshPage();
    CRect rc;
    Strip().m_btnMute.GetClientRect(&rc);
    // From on, three clicks give off, on, off; each marks the setup dirty exactly once, and the
    // button is checked while the master is off.
    for (BYTE expectedOn : {0, 1, 0}) {
        m_view.m_dirtyCalls.clear();
        QtClick(Strip().m_btnMute, rc.CenterPoint());
        Pump();
        EXPECT_EQ(g_bMasterOn, expectedOn);
        EXPECT_EQ(Strip().m_btnMute.GetCheck(), expectedOn == 0);
        EXPECT_EQ(m_view.m_dirtyCalls, std::vector<int>{TRUE});
    }
}

TEST_F(MasterStripTest, EnterOrEscapeInTheLevelEditClosesNothing)
{
    // Neither key closes anything: the focus goes from the edit to the strip, and the strip and
    // page stay shown.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Strip().m_editLevel.SetFocus();
        Pump();
        QTest::keyClick(QtKeyWidget(Strip().m_editLevel), key);
        Pump();
        EXPECT_EQ(CWnd::GetFocus(), &Strip()) << key;
        EXPECT_TRUE(Strip().IsWindowVisible());
        EXPECT_TRUE(m_page->IsWindowVisible());
    }
}

TEST_F(MasterStripTest, UnitDropDownChangesOnlyTheDistancePanelsUnit)
{
    // Drop-down entry n gives g_nDistanceUnit n + 1 and the matching type on the distance edit;
    // the flags set here must come out unchanged with no dirty call, so the drop-down stores
    // nothing.
    g_bySystemFlags = 0x05;
    for (int nSel : {2, 0, 1}) {
        Strip().m_btnUnit.SendMessage(UM_DROPLIST_SELCHANGE, static_cast<WPARAM>(nSel), 0);
        Pump();
        EXPECT_EQ(g_nDistanceUnit, nSel + 1);
        EXPECT_EQ(Car().m_editDistance[0].GetType(), nSel == 0 ? NUM_TYPE_DELAY_MS
                                                     : nSel == 1 ? NUM_TYPE_DELAY_CM
                                                                 : NUM_TYPE_DELAY_INCH);
    }
    EXPECT_EQ(g_bySystemFlags, 0x05);
    EXPECT_TRUE(m_view.m_dirtyCalls.empty());
}

TEST_F(MasterStripTest, UnitListFollowsTheLanguageAndKeepsItsChoice)
{
    // Inch stays chosen through each language's relisting, and the list keeps three entries rather
    // than gaining a set per switch.
    Strip().SetUnitSel(2);
    const struct {
        int nLanguage;
        const char* shown;
    } cases[] = {{1, "英寸"}, {2, "Inch"}, {0, "Inch"}};
    for (const auto& c : cases) {
        g_nLanguage = c.nLanguage;
        m_page->SetLanguageSkin();
        EXPECT_EQ(Strip().GetUnitSel(), 2);
        EXPECT_EQ(TextOf(Strip().m_btnUnit), c.shown);
        EXPECT_EQ(Strip().m_btnUnit.GetCount(), 3);
    }
}

TEST_F(MasterStripTest, SelectorButtonsChangeBitOneAndTheDistanceUnit)
{
    const struct {
        UINT nID;
        int nChecked;  // 1 ms, 2 cm, 4 inch
        BYTE flags;
        int nUnit;
    } cases[] = {
        {IDC_UNIT_MS, 1, 0xFF, 1},
        {IDC_UNIT_INCH, 4, 0xFD, 3},
        {IDC_UNIT_MS, 1, 0xFF, 1},
        {IDC_UNIT_CM, 2, 0xFD, 2},
    };
    // Starting with bit 1 clear: ms sets it (0xFF), inch and cm both clear it (0xFD) and differ
    // only in g_nDistanceUnit; every other bit is kept, and each click marks the setup dirty once.
    g_bySystemFlags = 0xFD;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        m_view.m_dirtyCalls.clear();
        CRect rc;
        Selector().GetDlgItem(c.nID)->GetClientRect(&rc);
        QtClick(*Selector().GetDlgItem(c.nID), rc.CenterPoint());
        Pump();
        EXPECT_EQ(Checked(Selector()), c.nChecked);
        EXPECT_EQ(g_bySystemFlags, c.flags);
        EXPECT_EQ(g_nDistanceUnit, c.nUnit);
        EXPECT_EQ(m_view.m_dirtyCalls, std::vector<int>{TRUE});
    }
    // A second click on cm leaves the byte as the first left it.
    Click(Selector(), IDC_UNIT_CM);
    // Clicking the unit already chosen leaves the byte as it was.
    EXPECT_EQ(g_bySystemFlags, 0xFD);
}

TEST_F(MasterStripTest, RefreshSetsTheUnitFromBitOneAndKeepsInch)
{
    // The cases show the rule: bit 1 set by a load gives ms whatever was clicked; with it clear,
    // inch stays inch and anything else becomes cm; bit 0 plays no part.
    const struct {
        const char* name;
        UINT nChosen;   // clicked before the refreshes, 0 none
        UINT nChosenBy;  // 1 selector, 2 the strip's drop-down
        BYTE flags;     // what a load then put there
        int nUnit;
        int nChecked;
    } cases[] = {
        {"inch on the selector", IDC_UNIT_INCH, 1, 0x00, 3, 4},
        {"inch on the selector, strips in ms", IDC_UNIT_INCH, 1, 0x01, 3, 4},
        {"inch on the drop-down", 2, 2, 0x00, 3, 4},
        {"inch, then a load storing ms", IDC_UNIT_INCH, 1, 0x02, 1, 1},
        {"ms on the drop-down, nothing stored", 0, 2, 0x00, 2, 2},
        {"cm stored as ms by a load", IDC_UNIT_CM, 1, 0x02, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first so the click's own write does not carry into the case; the case's flags
        // then stand for what a load stored.
        g_bySystemFlags = 0;
        if (c.nChosenBy == 1)
            Click(Selector(), c.nChosen);
        else
            Strip().m_btnUnit.SendMessage(UM_DROPLIST_SELCHANGE, c.nChosen, 0);
        Pump();
        g_bySystemFlags = c.flags;
        // Two refreshes before the posted units arrive, as a load and a
        // page switch make them.
        m_page->RefreshPage();
        m_page->RefreshPage();
        // The checks come after the units posted by the two refreshes have arrived, so these must
        // not undo what the refreshes chose.
        Pump();
        EXPECT_EQ(g_nDistanceUnit, c.nUnit);
        EXPECT_EQ(Checked(Selector()), c.nChecked);
        EXPECT_EQ(g_bySystemFlags, c.flags) << "a refresh stores nothing";
    }
}

}  // namespace
