// GDI+ polylines and filled paths over a DC, checked at chosen pixels.

#include "GuiTestSupport.h"

#include "platform/gui/Dc.h"
#include "platform/gui/GdiPlus.h"

namespace {

using namespace Gdiplus;

constexpr COLORREF kPaper = RGB(255, 255, 255);

// A memory DC over a white bitmap, drawn on through one Graphics at a time.
struct Paper {
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
    Paper(int cx, int cy)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(cx, cy, 1, 32, nullptr);
        old = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, cx, cy, kPaper);
    }
    ~Paper() { dc.SelectObject(old); }
};

class GdiPlusDrawing : public GuiTest {};

TEST_F(GdiPlusDrawing, DrawLinesJoinsThePointsInOrderWithIntegerOrRealPoints)
{
    const Point corner[] = {{2, 2}, {17, 2}, {17, 17}};
    const PointF cornerF[] = {{2, 2}, {17, 2}, {17, 17}};
    for (bool bReal : {false, true}) {
        Paper paper(20, 20);
        {
            Graphics g(paper.dc.m_hDC);
            Pen pen(Color(255, 200, 0, 0), 1.0f);
            EXPECT_EQ(bReal ? g.DrawLines(&pen, cornerF, 3) : g.DrawLines(&pen, corner, 3), Ok);
            EXPECT_EQ(bReal ? g.DrawLines(&pen, cornerF, 1) : g.DrawLines(&pen, corner, 1), InvalidParameter)
                << "one point is no line";
        }
        SCOPED_TRACE(bReal ? "real points" : "integer points");
        EXPECT_EQ(paper.dc.GetPixel(10, 2), RGB(200, 0, 0)) << "first segment";
        EXPECT_EQ(paper.dc.GetPixel(17, 10), RGB(200, 0, 0)) << "second segment";
        EXPECT_EQ(paper.dc.GetPixel(10, 10), kPaper) << "last point not joined back to the first";
        EXPECT_EQ(paper.dc.GetPixel(5, 12), kPaper);
    }
}

TEST_F(GdiPlusDrawing, FillPathFillsTheInsideOfTheFigureOnly)
{
    // A square from straight Bezier segments (control points on the edges).
    const Point square[] = {{4, 4},   {8, 4},   {12, 4},  {16, 4},  {16, 8},  {16, 12}, {16, 16},
                            {12, 16}, {8, 16},  {4, 16},  {4, 12},  {4, 8},   {4, 4}};
    Paper paper(20, 20);
    GraphicsPath path;
    ASSERT_EQ(path.AddBeziers(square, 13), Ok);
    {
        Graphics g(paper.dc.m_hDC);
        SolidBrush brush(Color(255, 0, 0, 210));
        EXPECT_EQ(g.FillPath(&brush, &path), Ok);
        EXPECT_EQ(g.FillPath(nullptr, &path), InvalidParameter);
    }
    EXPECT_EQ(paper.dc.GetPixel(10, 10), RGB(0, 0, 210));
    EXPECT_EQ(paper.dc.GetPixel(5, 15), RGB(0, 0, 210));
    for (CPoint outside : {CPoint(2, 2), CPoint(10, 18), CPoint(18, 10), CPoint(1, 10)})
        EXPECT_EQ(paper.dc.GetPixel(outside.x, outside.y), kPaper) << outside.x << "," << outside.y;
}

TEST_F(GdiPlusDrawing, FillPathOfTextMarksOnlyItsLayoutBox)
{
    Paper paper(120, 50);
    FontFamily family(L"Arial");
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    GraphicsPath path;
    ASSERT_EQ(path.AddString(L"By pass", -1, &family, FontStyleRegular, 34, RectF(0, 0, 120, 50), &format), Ok);
    {
        Graphics g(paper.dc.m_hDC);
        SolidBrush brush(Color(255, 0, 0, 0));
        EXPECT_EQ(g.FillPath(&brush, &path), Ok);
    }
    int inked = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 120; ++x)
            if (paper.dc.GetPixel(x, y) == RGB(0, 0, 0))
                ++inked;
    EXPECT_GT(inked, 100) << "the glyphs are filled";
    EXPECT_EQ(paper.dc.GetPixel(1, 1), kPaper) << "the corners stay clear";
    EXPECT_EQ(paper.dc.GetPixel(118, 48), kPaper);
}

} // namespace
