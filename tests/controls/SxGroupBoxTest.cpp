/*
 * Tests the custom group box by creating a plain BUTTON group box in a painted parent, subclassing
 * it into CSxGroupBox and reading the shown pixels. The box is 120 by 80 at 10,10 of the parent,
 * so At adds 10 to box coordinates. LineY gives the row of the top frame line, which runs through
 * the middle of the caption. The cases cover frame styles, caption alignment and its gap, disabled
 * and system colours, extended styles and window edges, and the log font helper.
 */
#include "ControlTestKit.h"

#include "controls/SxGroupBox.h"
#include "platform/gui/SysInfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// FIRST and SECOND are the two frame line colours. BACK is the parent background, so a pixel
// showing BACK had nothing drawn on it.
constexpr COLORREF FIRST = RGB(200, 0, 0), SECOND = RGB(0, 0, 200), BACK = RGB(240, 240, 200);

class SxGroupBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_parent.m_crBack = BACK;
        m_parent.CreateAt(170, 170, 260, 160);
    }
    void TearDown() override { Pump(); }
    void Make(CSxGroupBox& box, LPCTSTR lpszText, DWORD dwStyle = 0, DWORD dwExStyle = 0)
    {
        CWnd raw;
        raw.CreateEx(dwExStyle, "BUTTON", lpszText, BS_GROUPBOX | dwStyle | WS_CHILD | WS_VISIBLE, CRect(10, 10, 130, 90),
                     &m_parent, 4301);
        // The window exists before the box takes it over through Detach and SubclassWindow, so the
        // box must read its style and text from a live window.
        box.SubclassWindow(raw.Detach());
    }
    // The frame line's height: half the caption's height in the box's first font.
    int LineY(CSxGroupBox& box, const CString& text)
    {
        CClientDC dc(&box);
        // For example, a frame top of 0 and a 16-pixel caption give row 0 + 8 - 1 = 7.
        return box.GetFrameRect().top + dc.GetTextExtent(text).cy / 2 - 1;
    }
    // A pixel of the box in its own client coordinates, as the screen shows it.
    COLORREF At(const CShownPixels& shot, int x, int y) { return shot.At(10 + x, 10 + y); }
    CPaintedParent m_parent;
};

TEST_F(SxGroupBoxTest, FrameKindsDrawTheirLinesAroundTheBox)
{
    struct Point {
        int x, y;  // < 0: from the right or bottom edge of the frame
        COLORREF cr;
    };
    // Etched draws FIRST on the outside and SECOND one pixel further in, single draws FIRST only,
    // and an unknown value such as 13 gives etched.
    struct Case {
        const char* what;
        int nStyle;
        std::vector<Point> points;
    } cases[] = {
        {"etched", CSxGroupBox::FRAME_ETCHED,
         {{0, 40, FIRST}, {1, 40, SECOND}, {-2, 40, FIRST}, {-1, 40, SECOND}, {60, -2, FIRST}, {60, -1, SECOND},
          {2, 40, BACK}}},
        {"single", CSxGroupBox::FRAME_SINGLE, {{0, 40, FIRST}, {1, 40, BACK}, {-1, 40, FIRST}, {60, -1, FIRST}}},
        {"double keeps its outer line outside the frame", CSxGroupBox::FRAME_DOUBLE,
         {{0, 40, FIRST}, {-1, 40, FIRST}, {60, -1, FIRST}, {1, 40, BACK}}},
        {"unknown style: etched", 13, {{0, 40, FIRST}, {1, 40, SECOND}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSxGroupBox box;
        Make(box, "Gain");
        box.SetFrameColors(FIRST, SECOND, FALSE);
        box.SetFrameStyle(c.nStyle);
        box.Invalidate();
        CShownPixels shot(m_parent);
        const CRect& f = box.GetFrameRect();
        // With no edges the frame covers the whole client area, with its inclusive right and
        // bottom at 119 and 79.
        EXPECT_EQ(f, CRect(0, 0, 119, 79));
        for (const Point& p : c.points) {
            // Negative offsets count back from the inclusive edge: -1 is column 119 and -2 is 118.
            int x = p.x < 0 ? f.right + 1 + p.x : p.x;
            int y = p.y < 0 ? f.bottom + 1 + p.y : p.y;
            EXPECT_EQ(At(shot, x, y), p.cr) << x << "," << y;
        }
        EXPECT_EQ(At(shot, 60, LineY(box, "Gain")), FIRST) << "top line right of the caption";
        box.DestroyWindow();
    }
}

TEST_F(SxGroupBoxTest, CaptionSitsInAGapAtItsAlignment)
{
    // xInGap is a column where the caption's gap breaks the top line, and xOnLine is one where the
    // line shows. A right-aligned caption, for example, leaves 105 in the gap and 5 on the line.
    struct Case {
        const char* what;
        DWORD dwStyle;
        int nSetAlignment;
        int nAlignment;
        int xInGap, xOnLine;
    } cases[] = {
        {"left", 0, 0, CSxGroupBox::ALIGN_LEFT, 10, 110},
        {"right from the style", BS_RIGHT, 0, CSxGroupBox::ALIGN_RIGHT, 105, 5},
        {"centred from the style", BS_CENTER, 0, CSxGroupBox::ALIGN_CENTER, 59, 5},
        {"unknown alignment: left", BS_RIGHT, 0x400, CSxGroupBox::ALIGN_LEFT, 10, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSxGroupBox box;
        Make(box, "Mix", c.dwStyle);
        // Zero keeps the alignment taken from the style. A value the box doesn't know, such as
        // 0x400, gives left even with BS_RIGHT.
        if (c.nSetAlignment)
            box.SetAlignment(c.nSetAlignment);
        EXPECT_EQ(box.GetAlignment(), c.nAlignment);
        box.SetFrameColors(FIRST, SECOND, TRUE);
        CShownPixels shot(m_parent);
        int y = LineY(box, "Mix");
        // The gap column only has to differ from FIRST, since caption text or background may show
        // there.
        EXPECT_NE(At(shot, c.xInGap, y), FIRST);
        EXPECT_EQ(At(shot, c.xOnLine, y), FIRST);
        box.DestroyWindow();
    }
}

TEST_F(SxGroupBoxTest, EmptyCaptionClosesTheFrameAndCaptionTakesItsColour)
{
    CSxGroupBox box;
    Make(box, "");
    box.SetFrameColors(FIRST, SECOND);
    int y = LineY(box, "");
    // With no caption there is no gap, so column 10 of the line row is frame colour.
    EXPECT_EQ(At(CShownPixels(m_parent), 10, y), FIRST);

    box.SetText("WWWW");
    box.SetTextColor(RGB(0, 160, 0));
    CShownPixels shot(m_parent);
    y = LineY(box, "WWWW");
    // The green caption must appear somewhere between x 8 and 50 around the line row.
    EXPECT_TRUE(shot.Shows(CRect(10 + 8, 10 + y - 5, 10 + 50, 10 + y + 6), RGB(0, 160, 0)));
    // Column 12 lies in the caption's gap, not on the line.
    EXPECT_NE(At(shot, 12, y), FIRST);
}

TEST_F(SxGroupBoxTest, DisabledBoxUsesTheDisabledColoursAndZeroMeansSystem)
{
    CSxGroupBox box;
    Make(box, "Out");
    box.SetFrameColors(FIRST, SECOND);
    // A disabled box paints with the system shadow and highlight colours, not the set ones.
    // Setting both colours to zero stores those system colours.
    COLORREF a, b;
    box.GetFrameColors(a, b);
    EXPECT_EQ(a, FIRST);
    EXPECT_EQ(b, SECOND);
    box.EnableWindow(FALSE);
    box.Invalidate();
    CShownPixels shot(m_parent);
    EXPECT_EQ(At(shot, 0, 40), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(shot, 1, 40), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    box.SetFrameColors(0, 0);
    box.GetFrameColors(a, b);
    EXPECT_EQ(a, ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(b, ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(SxGroupBoxTest, ExtendedStylesHideTheCaptionAndFlatStaysEtched)
{
    CSxGroupBox box;
    // Per the checks below, this extended style keeps the caption from showing, and BS_FLAT still
    // leaves frame style 0, etched.
    Make(box, "WWWW", BS_FLAT, 0x40);
    box.SetFrameColors(FIRST, SECOND);
    box.SetTextColor(RGB(0, 160, 0));
    EXPECT_EQ(box.GetFrameStyle(), 0);
    CShownPixels shot(m_parent);
    EXPECT_FALSE(shot.Shows(CRect(10, 10, 130, 30), RGB(0, 160, 0)));
    EXPECT_EQ(At(shot, 1, 40), SECOND) << "etched";
}

TEST_F(SxGroupBoxTest, FrameSitsInsideTheEdgeOfTheWindow)
{
    // Window 120 x 80; the edges leave a smaller client area.
    struct Case {
        // Each case gives the expected client size and frame. A static edge, for example, takes
        // one pixel from each side, turning 120 by 80 into 118 by 78 with the frame's right at
        // 117.
        const char* what;
        DWORD dwExStyle;
        CRect frame;
        CSize client;
    } cases[] = {
        {"client edge: one pixel left of the plain deflation", WS_EX_CLIENTEDGE, CRect(0, 1, 115, 75), CSize(116, 76)},
        {"static edge", WS_EX_STATICEDGE, CRect(0, 1, 117, 77), CSize(118, 78)},
        {"modal frame", WS_EX_DLGMODALFRAME, CRect(0, 1, 113, 73), CSize(114, 74)},
        {"modal frame and client edge", WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE, CRect(0, 2, 109, 68), CSize(110, 70)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSxGroupBox box;
        Make(box, "Gain", 0, c.dwExStyle);
        CRect client;
        box.GetClientRect(&client);
        EXPECT_EQ(client.Size(), c.client);
        EXPECT_EQ(box.GetFrameRect(), c.frame);
        box.SetFrameColors(FIRST, SECOND);
        CShownPixels shot(m_parent);
        CPoint origin(0, 0);
        // Maps the client origin into parent coordinates, because the edges move it away from the
        // window corner.
        box.MapWindowPoints(&m_parent, &origin, 1);
        // The etched frame's outer lines are the client area's last column and row.
        EXPECT_EQ(shot.At(origin.x + c.frame.right, origin.y + 40), SECOND);
        EXPECT_EQ(shot.At(origin.x + 60, origin.y + c.frame.bottom), SECOND);
        EXPECT_EQ(shot.At(origin.x + c.frame.left, origin.y + 40), FIRST);
        box.DestroyWindow();
    }
}

TEST_F(SxGroupBoxTest, LogFontTakesItsFourFieldsAndCutsLongFaces)
{
    // The constructor sets height, weight, italic and face, and fixes stroke precisions, proof
    // quality and charset 0.
    CSxLogFont lf(100, 700, TRUE, "Arial");
    EXPECT_EQ(lf.lfHeight, 100);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfOutPrecision, OUT_STROKE_PRECIS);
    EXPECT_EQ(lf.lfClipPrecision, CLIP_STROKE_PRECIS);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(lf.lfCharSet, 0);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // 30 ASCII bytes then a three-byte character: it does not fit whole.
    CSxLogFont cut(80, 400, FALSE, "abcdefghijabcdefghijabcdefghij宋");
    // lfFaceName holds 32 chars with the terminator, and 30 bytes plus a three-byte character
    // would need 34.
    EXPECT_STREQ(cut.lfFaceName, "abcdefghijabcdefghijabcdefghij");
}

} // namespace
