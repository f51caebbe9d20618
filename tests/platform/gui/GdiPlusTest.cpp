// GDI+ polylines and filled paths over a DC, checked at chosen pixels.

#include "GuiTestSupport.h"

#include "platform/gui/Dc.h"
#include "platform/gui/GdiPlus.h"
#include "platform/gui/DcImpl.h"
#include "platform/gui/WndImpl.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Gdiplus;

constexpr COLORREF kPaper = RGB(255, 255, 255);

// A white canvas, drawn on through one Graphics at a time.
struct Paper : Canvas {
    // Every test starts from white, so any pixel that is not kPaper was drawn.
    Paper(int cx, int cy) : Canvas(cx, cy, kPaper) {}
};

class GdiPlusDrawing : public GuiTest {};

TEST_F(GdiPlusDrawing, DrawLinesJoinsThePointsInOrderWithIntegerOrRealPoints)
{
    // An L from (2,2) right to (17,2) and then down to (17,17). The closing diagonal would pass
    // through (10,10), which must stay white.
    const Point corner[] = {{2, 2}, {17, 2}, {17, 17}};
    const PointF cornerF[] = {{2, 2}, {17, 2}, {17, 17}};
    // bReal chooses between the Point and PointF overloads of DrawLines for the same three points.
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

// A response curve across a plot: swings, a steep fall past the bottom.
std::vector<PointF> LongCurve()
{
    std::vector<PointF> points;
    for (int i = 0; i < 241; ++i) {
        // Worked: at i = 0 the dip term is −2500 / 8 = −312.5 dB, so y = 110 + 312.5 × 200 / 24 ≈
        // 2714, far below the clip. From i = 50 onward only the ±6 swing remains, keeping y
        // between 60 and 160.
        double db = 6 * std::sin(i / 9.0) + (i < 50 ? -(50 - i) * (50 - i) / 8.0 : 0.0);
        // x runs from 40 at i = 0 to 40 + 850 = 890 at i = 240, spanning the clip's width.
        points.emplace_back(static_cast<REAL>(40 + i * 850.0 / 240), static_cast<REAL>(110 - db * 200 / 24));
    }
    return points;
}

// The expected image is Qt's own antialiased polyline with the same clip, colour and width. A
// single differing pixel fails the test.
TEST_F(GdiPlusDrawing, LongAntiAliasedPolylineHasPlainQtsPixels)
{
    const std::vector<PointF> curve = LongCurve();
    QPolygonF poly;
    for (const PointF& pt : curve)
        poly << QPointF(pt.X, pt.Y);
    // Four runs: pixel ratios 1 and 2, each with widths 2 and 3.
    for (qreal ratio : {1.0, 2.0})
        for (REAL width : {2.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", width " << width);
            AfxSetDevicePixelRatio(ratio);
            // The image is sized in device pixels (1800 x 460 at ratio 2) but carries the ratio,
            // so the painter below works in the same logical coordinates as the host.
            QImage expected(QSize(900, 230) * ratio, QImage::Format_ARGB32_Premultiplied);
            expected.setDevicePixelRatio(ratio);
            // Untouched pixels stay transparent, so the comparison also requires the host's
            // backing to read transparent wherever nothing was drawn.
            expected.fill(Qt::transparent);
            {
                QPainter p(&expected);
                p.setRenderHint(QPainter::Antialiasing);
                // QRectF and Rect both take x, y, width and height, so this clip matches the
                // Graphics clip below.
                p.setClipRect(QRectF(40, 10, 850, 200));
                QPen pen(QColor(39, 214, 25));
                pen.setWidthF(width);
                // The test requires the layer's Pen to draw with miter joins and flat caps, as
                // this Qt pen does.
                pen.setJoinStyle(Qt::MiterJoin);
                pen.setCapStyle(Qt::FlatCap);
                p.setPen(pen);
                p.drawPolyline(poly);
            }
            CTestHost host;
            ASSERT_TRUE(host.CreateHost(900, 230));
            {
                // Drawing goes through a client DC into the host's backing image, which is read
                // directly below.
                CClientDC dc(&host);
                Graphics g(dc.m_hDC);
                g.SetSmoothingMode(SmoothingModeAntiAlias);
                g.SetClip(Rect(40, 10, 850, 200));
                Pen pen(Color(255, 39, 214, 25), width);
                ASSERT_EQ(g.DrawLines(&pen, curve.data(), static_cast<INT>(curve.size())), Ok);
            }
            const QImage& drawn = *AfxWindowData(&host)->backing;
            ASSERT_EQ(drawn.size(), expected.size());
            int nDiffer = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    nDiffer += drawn.pixel(x, y) != expected.pixel(x, y);
            EXPECT_EQ(nDiffer, 0);
            host.DestroyWindow();
        }
    // Resetting the ratio stops later tests from running at the loop's last ratio, 2.
    AfxSetDevicePixelRatio(0);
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
        // A null brush is refused; the fill above is left as it was.
        EXPECT_EQ(g.FillPath(nullptr, &path), InvalidParameter);
    }
    EXPECT_EQ(paper.dc.GetPixel(10, 10), RGB(0, 0, 210));
    EXPECT_EQ(paper.dc.GetPixel(5, 15), RGB(0, 0, 210));
    // These points lie just outside the square's span of 4..16 on each side.
    for (CPoint outside : {CPoint(2, 2), CPoint(10, 18), CPoint(18, 10), CPoint(1, 10)})
        EXPECT_EQ(paper.dc.GetPixel(outside.x, outside.y), kPaper) << outside.x << "," << outside.y;
}

// A start point then three per curve, as integer or REAL points: the square
// below is outlined and its inside left clear; other counts are refused.
TEST_F(GdiPlusDrawing, DrawBeziersStrokesCurvesFromIntegerOrRealPoints)
{
    const Point square[] = {{4, 4},   {8, 4},   {12, 4},  {16, 4},  {16, 8},  {16, 12}, {16, 16},
                            {12, 16}, {8, 16},  {4, 16},  {4, 12},  {4, 8},   {4, 4}};
    PointF squareF[13];
    for (int i = 0; i < 13; ++i)
        squareF[i] = PointF(static_cast<REAL>(square[i].X), static_cast<REAL>(square[i].Y));
    const std::function<Status(Graphics&, const Pen*, INT)> draws[] = {
        [&](Graphics& g, const Pen* pen, INT count) { return g.DrawBeziers(pen, square, count); },
        [&](Graphics& g, const Pen* pen, INT count) { return g.DrawBeziers(pen, squareF, count); },
    };
    for (const auto& draw : draws) {
        Paper paper(20, 20);
        {
            Graphics g(paper.dc.m_hDC);
            Pen pen(Color(255, 0, 0, 0), 1);
            EXPECT_EQ(draw(g, &pen, 13), Ok);
            // Thirteen is 1 + 3 × 4. None of 0, 3, 5 or 12 is one more than a multiple of three,
            // so each is refused.
            for (INT bad : {0, 3, 5, 12})
                EXPECT_EQ(draw(g, &pen, bad), InvalidParameter) << bad;
            EXPECT_EQ(draw(g, nullptr, 13), InvalidParameter);
        }
        // These are the midpoints of the square's four sides.
        for (CPoint edge : {CPoint(10, 4), CPoint(16, 10), CPoint(10, 16), CPoint(4, 10)})
            EXPECT_EQ(paper.dc.GetPixel(edge.x, edge.y), RGB(0, 0, 0)) << edge.x << "," << edge.y;
        EXPECT_EQ(paper.dc.GetPixel(10, 10), kPaper) << "an outline, not a fill";
    }
}

TEST_F(GdiPlusDrawing, FillPathOfTextMarksOnlyItsLayoutBox)
{
    Paper paper(120, 50);
    FontFamily family(L"Arial");
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    GraphicsPath path;
    // A length of −1 takes the text up to its terminator. Both alignments centre the glyphs in the
    // 120 x 50 layout box.
    ASSERT_EQ(path.AddString(L"By pass", -1, &family, FontStyleRegular, 34, RectF(0, 0, 120, 50), &format), Ok);
    {
        Graphics g(paper.dc.m_hDC);
        SolidBrush brush(Color(255, 0, 0, 0));
        EXPECT_EQ(g.FillPath(&brush, &path), Ok);
    }
    // Only pixels painted pure black are counted, so partly covered edge pixels do not add to the
    // total.
    int inked = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 120; ++x)
            if (paper.dc.GetPixel(x, y) == RGB(0, 0, 0))
                ++inked;
    EXPECT_GT(inked, 100) << "the glyphs are filled";
    EXPECT_EQ(paper.dc.GetPixel(1, 1), kPaper) << "the corners stay clear";
    EXPECT_EQ(paper.dc.GetPixel(118, 48), kPaper);
}

TEST_F(GdiPlusDrawing, PathBoundsHoldEveryPixelItsStrokeTouches)
{
    FontFamily family(L"Arial");
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    GraphicsPath path;
    // With a point instead of a box, centre alignment centres the text across x = 80, and its top
    // starts at y = 10.
    ASSERT_EQ(path.AddString(L"By pass", -1, &family, FontStyleRegular, 34, PointF(80, 10), &format), Ok);
    Pen pen(Color(255, 0, 0, 0), 7.0f);
    // With round joins, every stroked point lies within half the pen width (3.5) of the outline.
    // So the stroked bounds are expected to grow by exactly 3.5 on each side.
    pen.SetLineJoin(LineJoinRound);
    RectF bare, stroked;
    ASSERT_EQ(path.GetBounds(&bare), Ok);
    ASSERT_EQ(path.GetBounds(&stroked, nullptr, &pen), Ok);
    EXPECT_LT(bare.X, 80.0f);
    EXPECT_GT(bare.X + bare.Width, 80.0f) << "centred on the origin";
    EXPECT_GE(bare.Y, 10.0f);
    EXPECT_FLOAT_EQ(stroked.X, bare.X - 3.5f);
    EXPECT_FLOAT_EQ(stroked.Width, bare.Width + 7.0f);

    Paper paper(160, 70);
    {
        Graphics g(paper.dc.m_hDC);
        // With antialiasing, partly covered pixels turn grey. The loop below counts them through
        // the test against kPaper.
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        EXPECT_EQ(g.DrawPath(&pen, &path), Ok);
    }
    int inked = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 160; ++x)
            if (paper.dc.GetPixel(x, y) != kPaper) {
                ++inked;
                // Truncating to int moves a fractional left or top edge down to the pixel it falls
                // in, so a pixel that edge only partly covers still counts as inside.
                EXPECT_TRUE(x >= static_cast<int>(stroked.X) && x < stroked.X + stroked.Width && y >= static_cast<int>(stroked.Y) &&
                            y < stroked.Y + stroked.Height)
                    << x << "," << y;
            }
    EXPECT_GT(inked, 100);
}

} // namespace

TEST_F(GdiPlusDrawing, PixelsReadBackAsTheyWereSetInEveryKindOfBitmap)
{
    struct Case {
        const char* what;
        std::unique_ptr<Bitmap> bitmap;
        Color expected;  // what a translucent orange reads back as
    };
    Case cases[] = {
        {"with alpha", std::make_unique<Bitmap>(3, 2), Color(128, 200, 100, 50)},
        {"opaque", std::make_unique<Bitmap>(3, 2, PixelFormat24bppRGB), Color(255, 200, 100, 50)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.bitmap->SetPixel(2, 1, Color(128, 200, 100, 50)), Ok);
        // x = 3 is one past the last column of a bitmap 3 wide.
        EXPECT_NE(c.bitmap->SetPixel(3, 1, Color(255, 0, 0, 0)), Ok) << "outside";
        Color read;
        ASSERT_EQ(c.bitmap->GetPixel(2, 1, &read), Ok);
        EXPECT_EQ(read.GetA(), c.expected.GetA());
        for (auto [got, want] : {std::pair{read.GetR(), c.expected.GetR()}, {read.GetG(), c.expected.GetG()},
                                 {read.GetB(), c.expected.GetB()}})
            EXPECT_NEAR(got, want, 1) << "straight colour, not premultiplied";
        ASSERT_EQ(c.bitmap->GetPixel(1, 1, &read), Ok);
        EXPECT_EQ(read.GetR(), 0) << "a neighbour stays as it was";
    }
}
