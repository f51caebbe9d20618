// The skinned controls driven by real Qt mouse, wheel and key events: the
// whole path from Qt input through the layer's messages to the control.

#include "ControlTestKit.h"
#include "QtInput.h"

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/EnTabCtrl.h"
#include "controls/HyLink.h"
#include "controls/MuteStatic.h"
#include "controls/XPButton.h"

#include <gtest/gtest.h>

namespace {

// Ids of two solid 60 by 20 bitmaps, dark blue for the face and dark green for hover, the same
// size as the buttons.
constexpr UINT BMP_FACE = 9801, BMP_HOVER = 9802;

// Registers the bitmaps and opens a parent that records the messages its children send it.
class RealInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSolidBitmap(BMP_FACE, 60, 20, RGB(0, 0, 90));
        RegisterSolidBitmap(BMP_HOVER, 60, 20, RGB(0, 90, 0));
        m_parent.CreateAt(100, 100, 400, 300);
    }
    // (id, code) of the WM_COMMANDs the parent got since the last call.
    std::vector<std::pair<int, int>> Commands()
    {
        // Pumping first delivers posted notifications before the log is read. Take removes what it
        // returns, so each call reports only new commands.
        Pump();
        std::vector<std::pair<int, int>> out;
        for (const auto& m : m_parent.Take(WM_COMMAND))
            out.emplace_back(LOWORD(m.wParam), HIWORD(m.wParam));
        return out;
    }
    CRecordingParent m_parent;
};

using Clicks = std::vector<std::pair<int, int>>;

TEST_F(RealInputTest, SkinnedButtonsHoverAndClickUnderTheRealMouse)
{
    CBitButton bit;
    CreateAttached(bit, "BUTTON", "", BS_PUSHBUTTON, CRect(10, 10, 70, 30), &m_parent, 3001);
    bit.SetBitmaps(BMP_FACE, BMP_HOVER, BMP_FACE);
    CXPButton xp;
    CreateAttached(xp, "BUTTON", "", BS_OWNERDRAW, CRect(10, 40, 70, 60), &m_parent, 3002);
    xp.SetBitmaps(BMP_FACE, BMP_HOVER, BMP_FACE, BMP_FACE, BMP_HOVER, BMP_FACE);
    // Drains the commands from creation, so later checks see only clicks.
    Commands();

    QtMouseMove(bit, CPoint(5, 5));
    EXPECT_TRUE(bit.GetHover());
    // Hover switches to the hover bitmap, whose green fills the face.
    EXPECT_EQ(PixelOf(bit, 2, 2), RGB(0, 90, 0));
    QtClick(bit, CPoint(5, 5));
    EXPECT_EQ(Commands(), (Clicks{{3001, BN_CLICKED}}));

    QtMouseMove(xp, CPoint(5, 5));
    EXPECT_TRUE(xp.GetHover());
    QtClick(xp, CPoint(5, 5));
    EXPECT_EQ(Commands(), (Clicks{{3002, BN_CLICKED}}));

    // Pressed on the button, released off it: no click.
    QtMousePress(bit, CPoint(5, 5));
    // The release lands at x 200, off the 60-pixel-wide button, so no BN_CLICKED may follow.
    QtMouseReleaseOutside(bit, CPoint(200, 5));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(RealInputTest, DropDownButtonOpensChoosesAndStepsWithTheWheel)
{
    CComBoxBtn btn;
    CreateAttached(btn, "BUTTON", "", BS_PUSHBUTTON, CRect(10, 10, 70, 30), &m_parent, 3100);
    btn.SetBitmaps(BMP_FACE, BMP_HOVER);
    ASSERT_TRUE(btn.CreateDropList(&m_parent, 77));
    for (const char* s : {"Main", "AUX", "High", "Bluetooth"})
        btn.AddString(s);
    btn.SetCurSel(0);
    Pump();
    // Clears the log, so notifications from setup don't count toward the selection checks.
    m_parent.m_log.clear();

    QtClick(btn, CPoint(5, 5));
    Pump();
    ASSERT_TRUE(btn.GetDropWnd()->IsShown());
    CDropBtnList& list = *btn.GetDropWnd()->m_pList;
    CRect item;
    // Item 2 is "High". Its centre in list client coordinates is the point that gets clicked.
    list.GetItemRect(2, &item);
    // The pop-up checks that the pointer is over it when the choice comes.
    CPoint screen = item.CenterPoint();
    list.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    QtMouseMove(list, item.CenterPoint());
    QtClick(list, item.CenterPoint());
    Pump();
    EXPECT_FALSE(btn.GetDropWnd()->IsShown());
    auto sel = m_parent.Take(UM_DROPLIST_SELCHANGE);
    ASSERT_EQ(sel.size(), 1u);
    // lParam carries the chosen index.
    EXPECT_EQ(sel[0].lParam, 2);
    EXPECT_EQ(btn.GetCurSel(), 2);

    // A negative delta of one notch steps the selection one item on, from 2 to 3.
    QtWheel(btn, CPoint(5, 5), -120);
    Pump();
    sel = m_parent.Take(UM_DROPLIST_SELCHANGE);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].lParam, 3);
}

TEST_F(RealInputTest, TabStripSelectsTheClickedTab)
{
    CEnTabCtrl tab;
    CreateAttached(tab, "SysTabControl32", "", 0, CRect(10, 10, 310, 210), &m_parent, 1368);
    // Mode 2 switches the tab control to owner drawing.
    tab.SetDrawMode(2);
    tab.InsertItem(0, "Output");
    tab.InsertItem(1, "Input");
    CRect second;
    tab.GetItemRect(1, &second);
    QtClick(tab, second.CenterPoint());
    EXPECT_EQ(tab.GetCurSel(), 1);
}

TEST_F(RealInputTest, LabelsReportRealClicks)
{
    std::vector<CString> opened;
    // SetOpener installs a recorder and returns the previous opener, which is put back at the end.
    // Opened targets are captured, not handed on.
    auto old = CHyLink::SetOpener([&](const CString& s) { opened.push_back(s); });
    CHyLink link;
    CreateAttached(link, "STATIC", "www.example.test", SS_LEFT | SS_NOTIFY, CRect(10, 10, 200, 34), &m_parent, 1895);
    CMuteStatic mute;
    CreateAttached(mute, "STATIC", "", SS_LEFT, CRect(10, 40, 70, 64), &m_parent, 4200);
    Commands();

    QtMouseMove(link, CPoint(5, 5));
    EXPECT_TRUE(link.IsHovering());
    QtClick(link, CPoint(5, 5));
    Pump();
    // A click hands the link's text to the opener.
    EXPECT_EQ(opened, std::vector<CString>{CString("www.example.test")});

    Commands();
    QtClick(mute, CPoint(5, 5));
    // The mute label only reports STN_CLICKED to the parent.
    EXPECT_EQ(Commands(), (Clicks{{4200, STN_CLICKED}}));
    CHyLink::SetOpener(old);
}

} // namespace
