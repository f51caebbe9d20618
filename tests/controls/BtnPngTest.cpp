/*
 * Drives the PNG button through each look it can show and checks which image the screen displays.
 * Every registered PNG is opaque only in its left half, painted in a colour derived from its ID.
 * Face samples that opaque half to identify the image, and Beside samples the transparent half to
 * see the parent's page. Drive resets the button with enable, release and leave messages before
 * building check, hover, press and disabled states, and g_nLanguage chooses between the normal and
 * Chinese sets. Further tests cover sizing, fallbacks for images that fail, hover shared among
 * partners, move notification and real Qt mouse input.
 */
#include "ControlTestKit.h"
#include "QtInput.h"

#include "controls/BtnPng.h"
#include "controls/ControlMessages.h"
#include "model/AppGlobals.h"
#include "platform/gui/Resources.h"

#include <gtest/gtest.h>

namespace {

// One PNG per look: its left half opaque in the look's own colour, its
// right half transparent.
enum : UINT {
    // The IDs run consecutively from 9301, so Colour gives each one a distinct colour. PNG_MISSING
    // is never registered, so it fails to load.
    PNG_N = 9301, PNG_H, PNG_D, PNG_CN, PNG_CH, PNG_CD, PNG_ZN, PNG_ZH, PNG_ZD, PNG_ZCN, PNG_ZCH, PNG_ZCD, PNG_DIS,
    PNG_CDIS, PNG_WIDE, PNG_MISSING = 9399
};
constexpr int W = 20, H = 10;

COLORREF Colour(UINT nID)
{
    // For example, PNG_N (9301) gives RGB(15, 225, 109) and PNG_H (9302) gives RGB(30, 210, 118).
    return RGB(15 * (nID - 9300), 240 - 15 * (nID - 9300), 100 + 9 * (nID - 9300));
}

void RegisterHalfPng(UINT nID, int cx = W, int cy = H)
{
    // Only columns 0..w/2-1 are painted and the rest stays transparent, so on a 20-wide image
    // column 18 shows what is behind the button.
    AfxRegisterPngPainter(nID, cx, cy, [nID](CDC& dc, int w, int h) { dc.FillSolidRect(0, 0, w / 2, h, Colour(nID)); });
}

class BtnPngTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language 0 selects the non-Chinese images. Cases that switch language depend on this
        // reset, and TearDown repeats it.
        g_nLanguage = 0;
        for (UINT id = PNG_N; id <= PNG_CDIS; ++id)
            RegisterHalfPng(id);
        // A 40 x 16 image that the sizing test uses as the normal look, so the button resizes to
        // it.
        RegisterHalfPng(PNG_WIDE, 40, 16);
        m_parent.CreateAt(130, 130, 200, 120);
    }
    void TearDown() override
    {
        g_nLanguage = 0;
        Pump();
    }
    void Make(CBtnPng& btn, UINT nID, const CRect& rc = CRect(10, 10, 60, 40))
    {
        CreateAttached(btn, "BUTTON", "", BS_PUSHBUTTON, rc, &m_parent, nID);
    }
    void GiveAll(CBtnPng& btn)
    {
        btn.SetPngImages(PNG_N, PNG_H, PNG_D);
        btn.SetCheckedPngImages(PNG_CN, PNG_CH, PNG_CD);
        btn.SetDisabledPngImages(PNG_DIS, PNG_CDIS);
        btn.SetChinesePngImages(PNG_ZN, PNG_ZH, PNG_ZD, PNG_ZCN, PNG_ZCH, PNG_ZCD);
    }
    // The button's opaque half and its transparent half as the screen shows them.
    COLORREF Face(CBtnPng& btn) { return ShownPixelOf(m_parent, Origin(btn).x + 2, Origin(btn).y + 2); }
    // x + W - 2 = x + 18 lies in the transparent half at the unscaled 20-pixel width.
    COLORREF Beside(CBtnPng& btn) { return ShownPixelOf(m_parent, Origin(btn).x + W - 2, Origin(btn).y + 2); }
    CPoint Origin(CBtnPng& btn)
    {
        CRect rc;
        btn.GetWindowRect(&rc);
        m_parent.ScreenToClient(&rc);
        return rc.TopLeft();
    }
    // Puts the button in a state through the messages input makes.
    void Drive(CBtnPng& btn, BOOL bChecked, BOOL bHover, BOOL bPressed, BOOL bDisabled)
    {
        // Enabling, releasing at an outside point and leaving clear any press and hover left from
        // the previous case. Disabling comes last, after hover and press have been set.
        btn.EnableWindow(TRUE);
        btn.SendMessage(WM_LBUTTONUP, 0, Pt(50, 50));
        btn.SendMessage(WM_MOUSELEAVE);
        btn.SetCheck(bChecked);
        if (bHover)
            btn.SendMessage(WM_MOUSEHOVER, 0, Pt(2, 2));
        if (bPressed)
            btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pt(2, 2));
        btn.EnableWindow(!bDisabled);
    }
    CPaintedParent m_parent;
};

TEST_F(BtnPngTest, LookFollowsCheckHoverPressLanguageAndEnable)
{
    CBtnPng btn;
    Make(btn, 4001);
    GiveAll(btn);
    struct Case {
        const char* what;
        BOOL bChecked, bHover, bPressed, bDisabled;
        int nLanguage;
        int nSlot;
        UINT nImage;
    } cases[] = {
        {"normal", FALSE, FALSE, FALSE, FALSE, 0, 1, PNG_N},
        {"hover", FALSE, TRUE, FALSE, FALSE, 0, 2, PNG_H},
        {"hover and pressed", FALSE, TRUE, TRUE, FALSE, 2, 3, PNG_D},
        {"pressed without hover", FALSE, FALSE, TRUE, FALSE, 0, 1, PNG_N},
        {"checked", TRUE, FALSE, FALSE, FALSE, 0, 4, PNG_CN},
        {"checked hover", TRUE, TRUE, FALSE, FALSE, 0, 5, PNG_CH},
        {"checked pressed", TRUE, TRUE, TRUE, FALSE, 0, 6, PNG_CD},
        {"Chinese", FALSE, FALSE, FALSE, FALSE, 1, 7, PNG_ZN},
        {"Chinese hover", FALSE, TRUE, FALSE, FALSE, 1, 8, PNG_ZH},
        {"Chinese pressed", FALSE, TRUE, TRUE, FALSE, 1, 9, PNG_ZD},
        {"Chinese checked", TRUE, FALSE, FALSE, FALSE, 1, 10, PNG_ZCN},
        {"Chinese checked pressed", TRUE, TRUE, TRUE, FALSE, 1, 12, PNG_ZCD},
        {"disabled in any language", FALSE, TRUE, TRUE, TRUE, 1, 13, PNG_DIS},
        {"disabled checked", TRUE, TRUE, FALSE, TRUE, 0, 14, PNG_CDIS},
    };
    // nSlot is the look index the button reports: 1..3 for the normal looks, 4..6 for the checked
    // ones, 7..12 for the Chinese set, and 13 and 14 for disabled. Only language 1 picks the
    // Chinese set, a press without hover shows the normal image, and disabled outranks both hover
    // and language.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_nLanguage = c.nLanguage;
        Drive(btn, c.bChecked, c.bHover, c.bPressed, c.bDisabled);
        // Redraws so that a language change made between cases shows up.
        btn.Redraw();
        EXPECT_EQ(Face(btn), Colour(c.nImage));
        EXPECT_EQ(btn.GetShownSlot(), c.nSlot);
    }
}

TEST_F(BtnPngTest, TransparentPartsShowThePageAsItIsNow)
{
    CBtnPng btn;
    Make(btn, 4002);
    btn.SetPngImages(PNG_N, PNG_H, PNG_D);
    EXPECT_EQ(Face(btn), Colour(PNG_N));
    // The transparent half shows the parent's background colour.
    EXPECT_EQ(Beside(btn), m_parent.m_crBack);

    // A new page skin (a language switch) shows around the image at once.
    m_parent.m_crBack = RGB(200, 30, 30);
    m_parent.Invalidate();
    EXPECT_EQ(Beside(btn), RGB(200, 30, 30));
    EXPECT_EQ(Face(btn), Colour(PNG_N));

    // A changed look leaves nothing of the one before under the transparent half.
    btn.SendMessage(WM_MOUSEHOVER, 0, Pt(2, 2));
    btn.SendMessage(WM_MOUSELEAVE);
    btn.SetCheck(TRUE);
    EXPECT_EQ(Beside(btn), RGB(200, 30, 30));

    // After a move, the transparent half must show the page under the new place as well.
    btn.SetWindowPos(nullptr, 120, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(Origin(btn), CPoint(120, 70));
    EXPECT_EQ(Beside(btn), RGB(200, 30, 30));
}

TEST_F(BtnPngTest, ButtonTakesTheNormalImageSizeAndComesToTheTop)
{
    CBtnPng below, btn;
    Make(btn, 4003);
    Make(below, 4004, CRect(30, 20, 90, 60));
    // The button takes the normal image's 40 x 16 size at its top-left (10, 10). It also becomes
    // the parent's first child, ahead of the button created after it.
    btn.SetPngImages(PNG_WIDE, PNG_H, PNG_D);
    CRect rc;
    btn.GetWindowRect(&rc);
    m_parent.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(10, 10, 50, 26));
    EXPECT_EQ(m_parent.GetWindow(GW_CHILD)->m_hWnd, btn.m_hWnd);
    // Other images are scaled to that size.
    EXPECT_EQ(ShownPixelOf(m_parent, 10 + 19, 12), Colour(PNG_WIDE));
    // The 20 x 10 hover image is stretched to 40 x 16, so its opaque half now ends at column 19:
    // column 15 shows the hover colour and column 25 shows the page.
    btn.SendMessage(WM_MOUSEHOVER, 0, Pt(2, 2));
    EXPECT_EQ(ShownPixelOf(m_parent, 10 + 15, 12), Colour(PNG_H));
    EXPECT_EQ(ShownPixelOf(m_parent, 10 + 25, 12), m_parent.m_crBack);
}

TEST_F(BtnPngTest, LooksWithoutImagesShowTheNearestGivenOne)
{
    CBtnPng btn;
    Make(btn, 4005);
    // Only the pressed image fails here. The cases expect the hover image when pressed, the
    // unchecked normal image for checked looks with no checked set, and the normal image when
    // disabled with no disabled images.
    btn.SetPngImages(PNG_N, PNG_H, PNG_MISSING);
    struct Case {
        const char* what;
        BOOL bChecked, bHover, bPressed, bDisabled;
        UINT nImage;
    } cases[] = {
        {"pressed image failed to load: hover", FALSE, TRUE, TRUE, FALSE, PNG_H},
        {"checked: unchecked", TRUE, FALSE, FALSE, FALSE, PNG_N},
        {"checked pressed: never a pressed look", TRUE, TRUE, TRUE, FALSE, PNG_N},
        {"disabled: normal", FALSE, FALSE, FALSE, TRUE, PNG_N},
        {"disabled checked: normal", TRUE, FALSE, FALSE, TRUE, PNG_N},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drive(btn, c.bChecked, c.bHover, c.bPressed, c.bDisabled);
        EXPECT_EQ(Face(btn), Colour(c.nImage));
    }
    // A Chinese set is not used for other languages, and its missing looks
    // fall back within it first.
    btn.SetChinesePngImages(PNG_ZN, PNG_MISSING, PNG_ZD, PNG_MISSING, PNG_MISSING, PNG_MISSING);
    Drive(btn, FALSE, TRUE, FALSE, FALSE);
    EXPECT_EQ(Face(btn), Colour(PNG_H));
    g_nLanguage = 1;
    btn.Redraw();
    EXPECT_EQ(Face(btn), Colour(PNG_ZN));
    Drive(btn, TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(Face(btn), Colour(PNG_ZN));
}

TEST_F(BtnPngTest, NormalImageThatFailsLeavesTheButtonEmptyAtItsSize)
{
    CBtnPng btn;
    Make(btn, 4006);
    // With the normal image missing, the button keeps its created 50 x 30 size and shows the page,
    // yet the hover image still draws.
    btn.SetPngImages(PNG_MISSING, PNG_H, PNG_D);
    CRect rc;
    btn.GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(50, 30));
    EXPECT_EQ(Face(btn), m_parent.m_crBack);
    btn.SendMessage(WM_MOUSEHOVER, 0, Pt(2, 2));
    EXPECT_EQ(ShownPixelOf(m_parent, 12, 12), Colour(PNG_H));
}

TEST_F(BtnPngTest, PartnersShareTheHoverLookWhileUnchecked)
{
    CBtnPng a, b, c;
    Make(a, 4007, CRect(10, 10, 30, 20));
    Make(b, 4008, CRect(40, 10, 60, 20));
    Make(c, 4009, CRect(70, 10, 90, 20));
    for (CBtnPng* p : {&a, &b, &c})
        p->SetPngImages(PNG_N, PNG_H, PNG_D);
    // a's hover is mirrored onto b and c while a is unchecked.
    a.SetPartners(&b, &c);

    a.SendMessage(WM_MOUSEHOVER, 0, Pt(2, 2));
    EXPECT_TRUE(b.GetHoverLook());
    EXPECT_TRUE(c.GetHoverLook());
    EXPECT_EQ(Face(b), Colour(PNG_H));
    a.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(b.GetHoverLook());

    a.SetCheck(TRUE);
    a.SendMessage(WM_MOUSEHOVER, 0, Pt(2, 2));
    EXPECT_FALSE(b.GetHoverLook()) << "a checked button keeps its hover to itself";
    b.SendMessage(WM_MOUSEHOVER, 0, Pt(2, 2));
    a.SetCheck(FALSE);
    EXPECT_FALSE(b.GetHoverLook()) << "unchecking clears the partners' hover";

    a.ShowWindow(SW_HIDE);
    a.ShowWindow(SW_SHOW);
    a.SendMessage(WM_MOUSELEAVE);
    a.SendMessage(WM_MOUSEHOVER, 0, Pt(2, 2));
    EXPECT_FALSE(b.GetHoverLook()) << "hiding drops the partners for good";
}

TEST_F(BtnPngTest, MoveReportsUserDataAndUnchangedCheck)
{
    CBtnPng btn;
    Make(btn, 4010);
    btn.SetPngImages(PNG_N, PNG_H, PNG_D);
    // User data reads -1 until it is set.
    EXPECT_EQ(btn.GetUserData(), -1);
    btn.SetUserData(5);
    EXPECT_EQ(btn.GetUserData(), 5);

    // Move notification starts off, so no UM_CTRL_MOUSEMOVE is posted.
    btn.SendMessage(WM_MOUSEMOVE, 0, Pt(3, 3));
    EXPECT_TRUE(m_parent.Take(UM_CTRL_MOUSEMOVE).empty());
    btn.EnableMoveNotify(TRUE);
    // Of these three moves, the repeat at (3, 4) is dropped and the move to (4, 4) is told, giving
    // two notifications. lParam carries the control ID.
    btn.SendMessage(WM_MOUSEMOVE, MK_SHIFT, Pt(3, 4));
    btn.SendMessage(WM_MOUSEMOVE, MK_SHIFT, Pt(3, 4));
    btn.SendMessage(WM_MOUSEMOVE, 0, Pt(4, 4));
    auto moves = m_parent.Take(UM_CTRL_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(MK_SHIFT));
    EXPECT_EQ(moves[0].lParam, 4010);

    // Painting first empties the update region, so GetUpdateRect then shows whether SetCheck
    // invalidated the button.
    btn.UpdateWindow();
    btn.SetCheck(FALSE);
    CRect rcUpdate;
    EXPECT_FALSE(btn.GetUpdateRect(&rcUpdate)) << "the current check changes nothing";
    btn.SetCheck(TRUE);
    EXPECT_TRUE(btn.GetUpdateRect(&rcUpdate));
}

TEST_F(BtnPngTest, RealMouseHoversPressesAndClicks)
{
    CBtnPng btn;
    Make(btn, 4011);
    btn.SetPngImages(PNG_N, PNG_H, PNG_D);
    Pump();
    QtMouseMove(btn, CPoint(3, 3));
    // Pumping for 30 ms gives the hover look time to appear after the move.
    AfxPumpMessagesFor(30);
    EXPECT_TRUE(btn.GetHoverLook());
    QtMousePress(btn, CPoint(3, 3));
    EXPECT_EQ(Face(btn), Colour(PNG_D));
    // A release over the button posts one BN_CLICKED WM_COMMAND and returns the button to the
    // hover look.
    QtMouseRelease(btn, CPoint(3, 3));
    Pump();
    auto clicks = m_parent.Take(WM_COMMAND);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].wParam, MAKEWPARAM(4011, BN_CLICKED));
    EXPECT_EQ(Face(btn), Colour(PNG_H));

    // Pressed and then leaving: the normal look, though still pressed.
    QtMousePress(btn, CPoint(3, 3));
    QtMouseLeave(btn);
    Pump();
    EXPECT_FALSE(btn.GetHoverLook());
    EXPECT_EQ(Face(btn), Colour(PNG_N));
    QtMouseRelease(btn, CPoint(80, 80));
}

} // namespace
