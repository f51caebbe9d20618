// Up-down controls, tool tips and image lists.

#include "GuiTestSupport.h"

#include "platform/gui/Controls.h"
#include "platform/gui/ImageList.h"

#include <vector>

namespace {

// Exercises an up-down control with an auto buddy edit, a tool tip fed by relayed mouse messages,
// and a masked image list. CSpinParent hosts the controls, logs every UDN_DELTAPOS delta from
// control 70 and every WM_VSCROLL thumb position, and refuses a step when bRefuse is set. The
// fixture creates the edit before the up-down so UDS_AUTOBUDDY takes it, then sets the range to 0
// to 10 and the position to 5. Tests drive the controls with sent messages and let timers run with
// AfxPumpMessagesFor.
class CSpinParent : public CTestHost {
public:
    std::vector<int> deltas;
    std::vector<int> scrolls;
    bool bRefuse = false;
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The delta is logged before the answer, so refused steps are logged too; a nonzero
        // *pResult tells the up-down to keep its position.
        deltas.push_back(reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
        *pResult = bRefuse ? 1 : 0;
    }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
    {
        // Only SB_THUMBPOSITION is kept, so any other scroll code leaves scrolls unchanged.
        if (nSBCode == SB_THUMBPOSITION)
            scrolls.push_back(static_cast<int>(nPos));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSpinParent, CTestHost)
    ON_NOTIFY(UDN_DELTAPOS, 70, OnDeltaPos)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

class SpinTipImage : public GuiTest {
protected:
    CSpinParent parent;
    CEdit buddy;
    CSpinButtonCtrl spin;
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(parent.CreateHost(200, 100));
        ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 69));
        // Without WS_VISIBLE the up-down stays hidden; UDS_SETBUDDYINT keeps the buddy's text
        // equal to the position, which the test reads back.
        ASSERT_TRUE(spin.Create(WS_CHILD | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_SETBUDDYINT, CRect(50, 0, 65, 20), &parent, 70));
        spin.SetRange32(0, 10);
        spin.SetPos(5);
    }
};

TEST_F(SpinTipImage, UpDownStepsThroughDeltaPosAndCanBeRefused)
{
    EXPECT_EQ(spin.GetBuddy(), &buddy) << "auto buddy: the window before it";
    CString text;
    buddy.GetWindowText(text);
    EXPECT_EQ(text, "5");

    // The control is 20 pixels tall, so y = 2 lies in the upper arrow and y = 18 in the lower one.
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));  // upper arrow
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
    EXPECT_EQ(spin.GetPos(), 6);
    EXPECT_EQ(parent.deltas, (std::vector<int>{1}));
    EXPECT_EQ(parent.scrolls, (std::vector<int>{6}));
    buddy.GetWindowText(text);
    EXPECT_EQ(text, "6");

    parent.bRefuse = true;
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 18));  // lower arrow
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 18));
    // Still 6: the parent refused this step, yet its delta of -1 was logged.
    EXPECT_EQ(spin.GetPos(), 6);
    EXPECT_EQ(parent.deltas, (std::vector<int>{1, -1}));
    parent.bRefuse = false;

    // Arrow keys in the buddy step the up-down, even while it is hidden.
    buddy.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    buddy.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(spin.GetPos(), 4);
    spin.SetPos(10);
    buddy.SendMessage(WM_KEYDOWN, VK_UP, 1);
    // At 10, the top of the range, the position stays put, but a delta of 1 is still sent.
    EXPECT_EQ(spin.GetPos(), 10) << "clamped at the end of the range";
    EXPECT_EQ(parent.deltas.back(), 1) << "the parent still hears of the step";
}

TEST_F(SpinTipImage, HeldArrowRepeats)
{
    spin.SetPos(0);
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
    // Starting from 0, one step at the press plus repeats after 400 ms within 650 ms give at least
    // 3.
    AfxPumpMessagesFor(650);
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
    int pos = spin.GetPos();
    EXPECT_GE(pos, 3) << "one step at the press, then repeats after 400 ms";
    AfxPumpMessagesFor(150);
    EXPECT_EQ(spin.GetPos(), pos) << "release stops the repeat";
}

TEST_F(SpinTipImage, ToolTipShowsAfterTheMouseRestsOnATool)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent));
    CRect area(0, 0, 20, 20);
    // The tool's rectangle is 20 by 20 in the buddy's client coordinates, with tool id 1.
    tip.AddTool(&buddy, "Frequency", &area, 1);
    tip.SetDelayTime(10);
    MSG move{buddy.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {0, 0}};
    tip.RelayEvent(&move);
    EXPECT_TRUE(tip.GetShownText().IsEmpty());
    // 40 ms is well past the 10 ms delay set above.
    AfxPumpMessagesFor(40);
    EXPECT_EQ(tip.GetShownText(), "Frequency");
    MSG click{buddy.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {0, 0}};
    tip.RelayEvent(&click);
    EXPECT_TRUE(tip.GetShownText().IsEmpty());
    // x = 40 lies outside the 20 by 20 tool but still inside the 50-pixel-wide buddy.
    MSG outside{buddy.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(40, 5), 0, {0, 0}};
    tip.RelayEvent(&outside);
    AfxPumpMessagesFor(40);
    EXPECT_TRUE(tip.GetShownText().IsEmpty());
}

TEST_F(SpinTipImage, ImageListCutsAndDrawsThroughItsMaskColour)
{
    const COLORREF key = RGB(255, 0, 255);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap strip;
    // An 8 by 4 strip gives two 4 by 4 images: only columns 4 and 5 are green, so image 1 has
    // green at its x = 0 and the mask colour at its x = 3.
    strip.CreateBitmap(8, 4, 1, 32, nullptr);
    CBitmap* old = mem.SelectObject(&strip);
    mem.FillSolidRect(0, 0, 8, 4, key);
    mem.FillSolidRect(4, 0, 2, 4, RGB(0, 128, 0));
    mem.SelectObject(old);

    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 0));
    EXPECT_EQ(list.Add(&strip, key), 0);
    EXPECT_EQ(list.GetImageCount(), 2);

    CBitmap target;
    target.CreateBitmap(4, 4, 1, 32, nullptr);
    old = mem.SelectObject(&target);
    mem.FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));
    EXPECT_TRUE(list.Draw(&mem, 1, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(0, 128, 0));
    EXPECT_EQ(mem.GetPixel(3, 0), RGB(1, 2, 3));
    // Index 2 is past the two images, so Draw fails.
    EXPECT_FALSE(list.Draw(&mem, 2, CPoint(0, 0), ILD_TRANSPARENT));
    mem.SelectObject(old);
}

} // namespace
