/*
 * Checks the radio button on a painted parent. Its background shows the parent's page colour, and
 * a text colour set later takes effect only at the next paint. Qt clicks check a radio, uncheck
 * the rest of its WS_GROUP group and leave a check box in a separate group alone.
 */
#include "ControlTestKit.h"
#include "QtInput.h"

#include "controls/ButtonRadio.h"

#include <gtest/gtest.h>

namespace {

class ButtonRadioTest : public ::testing::Test {
protected:
    void SetUp() override { m_parent.CreateAt(140, 140, 220, 100); }
    void TearDown() override { Pump(); }
    bool Shows(const CRect& rc, COLORREF cr) { return CShownPixels(m_parent).Shows(rc, cr); }
    CPaintedParent m_parent;
};

TEST_F(ButtonRadioTest, PageShowsBehindAndTextTakesTheColourAtTheNextDrawing)
{
    m_parent.m_crBack = RGB(30, 60, 90);
    CButtonRadio radio;
    CreateAttached(radio, "BUTTON", "WWW", BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 10, 150, 30), &m_parent, 4101);
    const CRect text(26, 12, 60, 28);
    EXPECT_EQ(ShownPixelOf(m_parent, 140, 20), RGB(30, 60, 90));
    EXPECT_EQ(ShownPixelOf(m_parent, 20, 11), RGB(30, 60, 90));
    EXPECT_TRUE(Shows(text, RGB(0, 0, 0)));

    radio.SetTextColor(RGB(255, 0, 0));
    EXPECT_EQ(radio.GetTextColor(), RGB(255, 0, 0));
    CRect rcUpdate;
    // SetTextColor stores the colour without invalidating, so the old text stays until something
    // repaints.
    EXPECT_FALSE(radio.GetUpdateRect(&rcUpdate));
    EXPECT_FALSE(Shows(text, RGB(255, 0, 0)));
    radio.Invalidate();
    EXPECT_TRUE(Shows(text, RGB(255, 0, 0)));
    EXPECT_EQ(ShownPixelOf(m_parent, 140, 20), RGB(30, 60, 90));
}

TEST_F(ButtonRadioTest, ClickedRadioChecksItselfAndUnchecksItsGroup)
{
    CButtonRadio first, second, check;
    CreateAttached(first, "BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 10, 100, 30), &m_parent, 4102);
    CreateAttached(second, "BUTTON", "B", BS_AUTORADIOBUTTON, CRect(10, 40, 100, 60), &m_parent, 4103);
    // WS_GROUP starts a new group, so the check box sits outside the radios' group.
    CreateAttached(check, "BUTTON", "C", BS_AUTOCHECKBOX | WS_GROUP, CRect(10, 70, 100, 90), &m_parent, 4104);
    first.SetCheck(BST_CHECKED);
    Pump();
    QtClick(second, CPoint(5, 10));
    Pump();
    EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(second.GetCheck(), BST_CHECKED);
    QtClick(check, CPoint(5, 10));
    Pump();
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(second.GetCheck(), BST_CHECKED);
    // Two clicks produce two WM_COMMAND notifications to the parent.
    EXPECT_EQ(m_parent.Take(WM_COMMAND).size(), 2u);
}

} // namespace
