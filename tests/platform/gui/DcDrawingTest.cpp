// Drawing with DCs, checked at chosen pixels of memory bitmaps.

#include "GuiTestSupport.h"

#include "platform/gui/Dc.h"

namespace {

// The fixture adds nothing to GuiTest. Canvas(w, h, colour) is used throughout as a DC whose
// pixels all start at that colour.
class DcDrawing : public GuiTest {};

TEST_F(DcDrawing, BlitsCombineSourceAndTargetByRasterOperation)
{
    // The channel values differ in their bits, so AND, OR and XOR give a different result for each
    // operation. The inverses are worked per channel: NOTSRCCOPY gives ~F0=0F, ~0F=F0, ~33=CC, and
    // DSTINVERT gives ~3C=C3, ~FF=00, ~0F=F0.
    const COLORREF src = RGB(0xF0, 0x0F, 0x33);
    const COLORREF dst = RGB(0x3C, 0xFF, 0x0F);
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    const Case cases[] = {
        {SRCCOPY, src},
        {SRCAND, RGB(0xF0 & 0x3C, 0x0F & 0xFF, 0x33 & 0x0F)},
        {SRCPAINT, RGB(0xF0 | 0x3C, 0x0F | 0xFF, 0x33 | 0x0F)},
        {SRCINVERT, RGB(0xF0 ^ 0x3C, 0x0F ^ 0xFF, 0x33 ^ 0x0F)},
        {NOTSRCCOPY, RGB(0x0F, 0xF0, 0xCC)},
        {DSTINVERT, RGB(0xC3, 0x00, 0xF0)},
        {BLACKNESS, RGB(0, 0, 0)},
        {WHITENESS, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        Canvas s(8, 8, src);
        Canvas d(8, 8, dst);
        // A 4x4 blit at (2,2) covers pixels 2..5, so (3,3) is inside, (1,1) lies beyond the
        // top-left edge, and (6,6) is the first pixel past the right and bottom edges.
        d.dc.BitBlt(2, 2, 4, 4, &s.dc, 0, 0, c.rop);
        EXPECT_EQ(d.dc.GetPixel(3, 3), c.expected) << std::hex << c.rop;
        EXPECT_EQ(d.dc.GetPixel(1, 1), dst) << "outside the target rectangle, rop " << std::hex << c.rop;
        EXPECT_EQ(d.dc.GetPixel(6, 6), dst) << "right/bottom edge excluded, rop " << std::hex << c.rop;
    }
}

TEST_F(DcDrawing, WholePictureBlitOntoItselfReadsThePixelsFromBeforeTheBlit)
{
    Canvas c(4, 1, RGB(0, 0, 0));
    const COLORREF colours[] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0), RGB(40, 0, 0)};
    for (int x = 0; x < 4; ++x)
        c.dc.SetPixel(x, 0, colours[x]);
    // Shifting the row right by one onto itself: x=4 falls outside the 4-wide canvas, and pixels
    // 1..3 must receive the old colours 0..2. An in-place copy from left to right would smear
    // colours[0] across the whole row.
    ASSERT_TRUE(c.dc.BitBlt(1, 0, 4, 1, &c.dc, 0, 0, SRCCOPY));
    const COLORREF expected[] = {colours[0], colours[0], colours[1], colours[2]};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(c.dc.GetPixel(x, 0), expected[x]) << x;
}

TEST_F(DcDrawing, AlphaBlendMixesByTheConstantAlphaAndRefusesOtherOperations)
{
    Canvas s(4, 4, RGB(200, 0, 100));
    Canvas d(8, 8, RGB(0, 100, 0));
    // SourceConstantAlpha 64 is about 0.25. R = 200*0.25 + 0*0.75 = 50, G = 0 + 100*0.75 = 75, B =
    // 100*0.25 + 0 = 25, with a tolerance of 1 for rounding.
    ASSERT_TRUE(d.dc.AlphaBlend(2, 2, 4, 4, &s.dc, 0, 0, 4, 4, BLENDFUNCTION{AC_SRC_OVER, 0, 64, 0}));
    COLORREF c = d.dc.GetPixel(3, 3);
    EXPECT_NEAR(GetRValue(c), 50, 1);
    EXPECT_NEAR(GetGValue(c), 75, 1);
    EXPECT_NEAR(GetBValue(c), 25, 1);
    EXPECT_EQ(d.dc.GetPixel(1, 1), RGB(0, 100, 0));
    EXPECT_EQ(d.dc.GetPixel(6, 6), RGB(0, 100, 0));
    // A BlendOp of 1 is not AC_SRC_OVER, and a null source DC is also refused.
    EXPECT_FALSE(d.dc.AlphaBlend(0, 0, 4, 4, &s.dc, 0, 0, 4, 4, BLENDFUNCTION{1, 0, 255, 0}));
    EXPECT_FALSE(d.dc.AlphaBlend(0, 0, 4, 4, nullptr, 0, 0, 4, 4, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}));
}

TEST_F(DcDrawing, MaskedDrawWithXorAndAndLeavesTheBackgroundWhereTheMaskIsWhite)
{
    // The classic masked draw: SRCINVERT picture, SRCAND mask, SRCINVERT picture.
    const COLORREF key = RGB(255, 0, 255);
    const COLORREF ink = RGB(10, 200, 30);
    const COLORREF back = RGB(100, 100, 100);
    Canvas picture(4, 1, key);
    picture.dc.SetPixel(1, 0, ink);
    picture.dc.SetPixel(2, 0, ink);

    // Colour to monochrome: the source's background colour becomes white.
    CDC maskDc;
    maskDc.CreateCompatibleDC(nullptr);
    CBitmap mask;
    // The mask is a 1x1-bit-per-pixel bitmap. When colour is copied to monochrome, pixels equal to
    // the source's background colour (the key, at x=0 and x=3) become white and all others (the
    // ink at x=1 and x=2) become black.
    mask.CreateBitmap(4, 1, 1, 1, nullptr);
    CBitmap* oldMask = maskDc.SelectObject(&mask);
    picture.dc.SetBkColor(key);
    maskDc.BitBlt(0, 0, 4, 1, &picture.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(maskDc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(maskDc.GetPixel(1, 0), RGB(0, 0, 0));

    // The picture with black where the mask is white.
    picture.dc.SetBkColor(RGB(0, 0, 0));
    picture.dc.SetTextColor(RGB(255, 255, 255));
    picture.dc.BitBlt(0, 0, 4, 1, &maskDc, 0, 0, SRCAND);

    Canvas target(4, 1, back);
    // Here white bits stay white and black bits become black: SRCAND keeps the background where
    // the key was and blacks out the ink area, then SRCPAINT ORs in the picture. So (0,0) is back
    // | 0 = back, and (1,0) is 0 | ink = ink.
    target.dc.SetBkColor(RGB(255, 255, 255));
    target.dc.SetTextColor(RGB(0, 0, 0));
    target.dc.BitBlt(0, 0, 4, 1, &maskDc, 0, 0, SRCAND);
    target.dc.BitBlt(0, 0, 4, 1, &picture.dc, 0, 0, SRCPAINT);
    EXPECT_EQ(target.dc.GetPixel(0, 0), back);
    EXPECT_EQ(target.dc.GetPixel(1, 0), ink);
    EXPECT_EQ(target.dc.GetPixel(3, 0), back);
    // The mask bitmap is deselected before mask and maskDc are destroyed at the end of the scope.
    maskDc.SelectObject(oldMask);
}

TEST_F(DcDrawing, TransparentBlitSkipsTheKeyColourAndStretches)
{
    const COLORREF key = RGB(0, 255, 0);
    Canvas s(2, 1, key);
    s.dc.SetPixel(1, 0, RGB(200, 0, 0));
    Canvas d(8, 4, RGB(1, 2, 3));
    // Stretching 2 pixels to 8 gives each source pixel 4 columns. Columns 0..3 come from the key
    // pixel and are skipped, so they keep RGB(1,2,3); columns 4..7 come from the red pixel.
    d.dc.TransparentBlt(0, 0, 8, 4, &s.dc, 0, 0, 2, 1, key);
    EXPECT_EQ(d.dc.GetPixel(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(d.dc.GetPixel(6, 2), RGB(200, 0, 0));

    Canvas t(8, 4, RGB(1, 2, 3));
    // With COLORONCOLOR the pixels are dropped rather than blended, and StretchBlt has no key, so
    // the green key colour is drawn verbatim.
    t.dc.SetStretchBltMode(COLORONCOLOR);
    t.dc.StretchBlt(0, 0, 8, 4, &s.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(t.dc.GetPixel(1, 1), key);
    EXPECT_EQ(t.dc.GetPixel(6, 3), RGB(200, 0, 0));
}

TEST_F(DcDrawing, LinesAndRectanglesCoverThePixelsGdiCovers)
{
    Canvas c(20, 20, RGB(255, 255, 255));
    // A width of 0 gives a one-pixel pen.
    CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
    CPen* oldPen = c.dc.SelectObject(&pen);
    c.dc.MoveTo(2, 2);
    c.dc.LineTo(10, 2);
    EXPECT_EQ(c.dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(9, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(10, 2), RGB(255, 255, 255)) << "LineTo leaves its end point out";
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(10, 2));

    CBrush blue(RGB(0, 0, 255));
    CBrush* oldBrush = c.dc.SelectObject(&blue);
    // The outline runs over x 4..9 and y 6..11, with the right and bottom coordinates excluded;
    // the brush fills the inside.
    c.dc.Rectangle(4, 6, 10, 12);
    EXPECT_EQ(c.dc.GetPixel(4, 6), RGB(255, 0, 0)) << "outline on the left/top edge";
    EXPECT_EQ(c.dc.GetPixel(9, 11), RGB(255, 0, 0)) << "outline inside right/bottom";
    EXPECT_EQ(c.dc.GetPixel(10, 11), RGB(255, 255, 255));
    EXPECT_EQ(c.dc.GetPixel(6, 8), RGB(0, 0, 255));

    c.dc.SelectStockObject(NULL_PEN);
    // With no pen, the fill covers only 12..14 in each direction.
    c.dc.Rectangle(12, 12, 16, 16);
    EXPECT_EQ(c.dc.GetPixel(14, 14), RGB(0, 0, 255));
    EXPECT_EQ(c.dc.GetPixel(15, 15), RGB(255, 255, 255)) << "no pen: the fill leaves the last row and column";
    c.dc.SelectStockObject(HOLLOW_BRUSH);
    c.dc.SelectObject(&pen);
    // The hollow brush leaves the interior of this red outline untouched, so (2,16) stays white.
    c.dc.Rectangle(0, 14, 6, 20);
    EXPECT_EQ(c.dc.GetPixel(2, 16), RGB(255, 255, 255)) << "hollow rectangle";
    // The original objects are selected back so that pen and blue are not selected into the DC
    // when they are destroyed.
    c.dc.SelectObject(oldPen);
    c.dc.SelectObject(oldBrush);
}

TEST_F(DcDrawing, FillSolidRectLeavesItsColourAsBackground)
{
    Canvas c(4, 4, RGB(0, 0, 0));
    // Draw3dRect paints the top and left sides in the first colour and the right and bottom sides
    // in the second, so the top-right corner (3,0) takes the second colour.
    c.dc.FillSolidRect(0, 0, 2, 2, RGB(9, 8, 7));
    EXPECT_EQ(c.dc.GetBkColor(), RGB(9, 8, 7));
    c.dc.Draw3dRect(0, 0, 4, 4, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(c.dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(c.dc.GetPixel(3, 0), RGB(0, 0, 255));
}

TEST_F(DcDrawing, ClipRegionsLimitDrawingInDeviceCoordinates)
{
    Canvas c(20, 10, RGB(255, 255, 255));
    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 5, 10);
    b.CreateRectRgn(10, 0, 15, 10);
    both.CreateRectRgn(0, 0, 0, 0);
    // The OR of two disjoint rectangles cannot be described by one rectangle, so the result is
    // COMPLEXREGION.
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(12, 5));
    EXPECT_FALSE(both.PtInRegion(7, 5));
    c.dc.SelectClipRgn(&both);
    c.dc.FillSolidRect(0, 0, 20, 10, RGB(0, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(2, 2), RGB(0, 0, 0));
    // 0xFFFFFFFF is CLR_INVALID.
    EXPECT_EQ(c.dc.GetPixel(7, 2), 0xFFFFFFFFu) << "outside the clip GetPixel fails";
    c.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(c.dc.GetPixel(7, 2), RGB(255, 255, 255));
    EXPECT_EQ(c.dc.GetPixel(12, 2), RGB(0, 0, 0));

    CRect box;
    both.GetRgnBox(&box);
    // The bounding box spans both rectangles, including the gap between them.
    EXPECT_EQ(box, CRect(0, 0, 15, 10));
}

// A picture drawn through a clip of two rectangles apart, stretched and
// with the origin moved: inside each rectangle as mapped, nowhere between.
TEST_F(DcDrawing, BlitThroughAClipOfSeveralRectanglesDrawsInEachAsMapped)
{
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    Canvas src(8, 5, red);
    src.dc.FillSolidRect(4, 0, 4, 5, blue);
    Canvas c(20, 10, white);
    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 5, 10);
    b.CreateRectRgn(10, 0, 15, 10);
    both.CreateRectRgn(0, 0, 0, 0);
    both.CombineRgn(&a, &b, RGN_OR);
    c.dc.SelectClipRgn(&both);
    // The viewport origin (2,0) moves the output 2 device pixels to the right. Stretching 8x5 to
    // 16x10 doubles each pixel, so red lands on device x 2..9 and blue on 10..17. The clip then
    // keeps 3 and 4 red and 10..14 blue, and leaves 1, 5..9, 15 and 17 white.
    c.dc.SetViewportOrg(2, 0);
    ASSERT_TRUE(c.dc.StretchBlt(0, 0, 16, 10, &src.dc, 0, 0, 8, 5, SRCCOPY));
    // The origin and the clip are reset so that GetPixel below reads device pixels.
    c.dc.SetViewportOrg(0, 0);
    c.dc.SelectClipRgn(nullptr);
    const struct {
        int x;
        COLORREF expected;
    } cases[] = {{1, white}, {3, red}, {4, red}, {5, white}, {9, white}, {10, blue}, {14, blue}, {15, white}, {17, white}};
    for (const auto& e : cases)
        EXPECT_EQ(c.dc.GetPixel(e.x, 5), e.expected) << "x " << e.x;
}

TEST_F(DcDrawing, MappingModeScalesLogicalUnits)
{
    Canvas c(20, 20, RGB(255, 255, 255));
    c.dc.SetMapMode(MM_ANISOTROPIC);
    // A window extent of 100 against a viewport extent of 20 scales by 1/5, so the logical fill
    // (50,50,50,50) covers device pixels 10..19, and DPtoLP turns (10,10) back into (50,50).
    c.dc.SetWindowExt(100, 100);
    c.dc.SetViewportExt(20, 20);
    c.dc.FillSolidRect(50, 50, 50, 50, RGB(0, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(50, 50), RGB(0, 0, 0));
    c.dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(c.dc.GetPixel(9, 9), RGB(255, 255, 255));
    EXPECT_EQ(c.dc.GetPixel(10, 10), RGB(0, 0, 0));
    CPoint p(10, 10);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.DPtoLP(&p);
    EXPECT_EQ(p, CPoint(50, 50));
}

TEST_F(DcDrawing, OffsetWindowOrgMovesTheOriginByTheAmountAndAnswersTheOldOne)
{
    Canvas c(20, 20, RGB(255, 255, 255));
    // OffsetWindowOrg answers the previous origin: (2,3) plus (5,5) gives (7,8), then minus (1,0)
    // gives (6,8).
    c.dc.SetWindowOrg(2, 3);
    EXPECT_EQ(c.dc.OffsetWindowOrg(5, 5), CPoint(2, 3));
    EXPECT_EQ(c.dc.OffsetWindowOrg(-1, 0), CPoint(7, 8));
    EXPECT_EQ(c.dc.GetWindowOrg(), CPoint(6, 8));
    c.dc.FillSolidRect(6, 8, 2, 2, RGB(0, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(6, 8), RGB(0, 0, 0)) << "read back in the same logical units";
    c.dc.SetWindowOrg(0, 0);
    // A fill at logical (6,8) with the window origin at (6,8) lands on device (0,0), so once the
    // origin is reset, logical and device coordinates are the same.
    EXPECT_EQ(c.dc.GetPixel(0, 0), RGB(0, 0, 0)) << "the logical origin lands on the device corner";
    EXPECT_EQ(c.dc.GetPixel(2, 2), RGB(255, 255, 255));
}

TEST_F(DcDrawing, HimetricSizesBecomePixelsAt96Dpi)
{
    const struct {
        CSize himetric;
        CSize pixels;
    } cases[] = {
        {CSize(2540, 1270), CSize(96, 48)},  // an inch and half an inch
        {CSize(0, -2540), CSize(0, -96)},
        {CSize(100, 13), CSize(4, 0)},       // rounded to the nearest pixel
        {CSize(27, 26), CSize(1, 1)},
    };
    // HIMETRIC units are 0.01 mm, so 2540 is one inch, or 96 pixels. 100 gives 3.78 and rounds to
    // 4, 13 gives 0.49 and rounds to 0, and 27 and 26 give 1.02 and 0.98, both of which round to
    // 1; the sign is kept.
    Canvas canvas(1, 1, RGB(255, 255, 255));
    for (const auto& c : cases) {
        CSize s = c.himetric;
        canvas.dc.HIMETRICtoDP(&s);
        EXPECT_EQ(s, c.pixels) << c.himetric.cx << "x" << c.himetric.cy;
    }
}

TEST_F(DcDrawing, TextIsDrawnWithTheSelectedColourAndAlignment)
{
    Canvas c(120, 30, RGB(255, 255, 255));
    CFont font;
    // A negative height asks for a character height of 20 pixels.
    ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
    CFont* old = c.dc.SelectObject(&font);
    c.dc.SetTextColor(RGB(255, 0, 0));
    c.dc.SetBkMode(TRANSPARENT);
    CRect rc(0, 0, 120, 30);
    // Right alignment within the 120-wide rectangle should put every inked pixel at x ≥ 60, and
    // each one must be reddish (R > G). More than 20 such pixels shows that something was drawn.
    c.dc.DrawText("MM", &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    int inkLeft = 0;
    int inkRight = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 30; ++y)
            if (c.dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                (x < 60 ? inkLeft : inkRight)++;
                EXPECT_GT(GetRValue(c.dc.GetPixel(x, y)), GetGValue(c.dc.GetPixel(x, y)));
            }
    EXPECT_EQ(inkLeft, 0);
    EXPECT_GT(inkRight, 20);

    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT only measures: it sizes calc to the text and returns its height, without
    // drawing.
    int h = c.dc.DrawText("MM", &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.Height(), h);
    EXPECT_EQ(calc.Width(), c.dc.GetTextExtent("MM").cx);
    TEXTMETRIC tm{};
    ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, h);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);

    CString longText("a rather long file name.qams");
    CRect narrow(0, 0, 60, 20);
    // DT_MODIFYSTRING writes the shortened text back into longText, so its extent fits within the
    // 60 pixels.
    c.dc.DrawText(longText, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    EXPECT_NE(longText, "a rather long file name.qams");
    EXPECT_LE(c.dc.GetTextExtent(longText).cx, 60);

    // Measuring with an ellipsis shortens the text to the rectangle too.
    CString fit("another rather long name");
    CRect measure(0, 0, 50, 20);
    c.dc.DrawText(fit, &measure, DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    EXPECT_NE(fit, "another rather long name");
    EXPECT_EQ(fit.Right(3), "...") << "three dots, as Windows shortens";
    EXPECT_LE(measure.Width(), 50);
    EXPECT_EQ(measure.Width(), c.dc.GetTextExtent(fit).cx);

    // Wrapped text is measured to its widest line: narrower than a wide
    // rectangle, wider than a narrow one where a word does not fit.
    struct Wrap {
        const char* text;
        int nWidth;
        const char* widest;
        int nLines;
    } wraps[] = {
        {"MM\r\nM\r\n", 500, "MM", 3},
        {"M MMMM M", 1, "MMMM", 3},
    };
    for (const Wrap& w : wraps) {
        CRect box(10, 0, 10 + w.nWidth, 5);
        const int nHeight = c.dc.DrawText(w.text, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        EXPECT_EQ(box.left, 10);
        EXPECT_EQ(box.Width(), c.dc.GetTextExtent(w.widest).cx) << w.text;
        EXPECT_EQ(nHeight, w.nLines * h) << w.text;
        EXPECT_EQ(box.Height(), nHeight);
    }
    c.dc.SelectObject(old);
}

TEST_F(DcDrawing, OpaqueTextFillsItsBackground)
{
    Canvas c(60, 30, RGB(255, 255, 255));
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(RGB(0, 0, 200));
    // In OPAQUE mode, even spaces fill their cells with the background colour.
    c.dc.TextOut(0, 0, "  ");
    EXPECT_EQ(c.dc.GetPixel(1, 1), RGB(0, 0, 200));
}

TEST_F(DcDrawing, MemDcDrawsOffScreenInTargetCoordinatesAndCopiesBack)
{
    Canvas c(20, 20, RGB(0, 255, 0));
    c.dc.SetBkColor(RGB(0, 0, 255));
    {
        CRect rc(5, 5, 15, 15);
        // Drawing goes to a buffer in the target's coordinates and is copied back to the target
        // when mem leaves the scope. The buffer starts in the target's background colour (blue),
        // and x=15 and y=15 lie outside the rectangle.
        CMemDC mem(&c.dc, &rc);
        mem.FillSolidRect(5, 5, 2, 2, RGB(255, 0, 0));
        EXPECT_EQ(c.dc.GetPixel(5, 5), RGB(0, 255, 0)) << "nothing reaches the target before the flush";
    }
    EXPECT_EQ(c.dc.GetPixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(10, 10), RGB(0, 0, 255)) << "the buffer starts with the target's background";
    EXPECT_EQ(c.dc.GetPixel(4, 4), RGB(0, 255, 0)) << "outside the rectangle nothing changes";
    EXPECT_EQ(c.dc.GetPixel(15, 15), RGB(0, 255, 0));

    {
        CRect rc(0, 0, 20, 20);
        // The third argument copies the target into the buffer first, so the pixels that are not
        // drawn keep the target's content.
        CMemDC copy(&c.dc, &rc, true);
        copy.FillSolidRect(0, 0, 1, 1, RGB(9, 9, 9));
    }
    EXPECT_EQ(c.dc.GetPixel(5, 5), RGB(255, 0, 0)) << "copying first keeps the target's pixels";
    EXPECT_EQ(c.dc.GetPixel(0, 0), RGB(9, 9, 9));
}

TEST_F(DcDrawing, MemDcOverAWindowDrawsStraightThroughInsideItsRectangle)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(20, 20));
    {
        CClientDC dc(&host);
        dc.FillSolidRect(0, 0, 20, 20, RGB(0, 255, 0));
        dc.SetBkColor(RGB(0, 0, 255));
        dc.SetTextColor(RGB(1, 2, 3));
        CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
        CPen* pOldPen = dc.SelectObject(&pen);
        {
            CRect rc(5, 5, 15, 15);
            CMemDC mem(&dc, &rc);
            CPen red(PS_SOLID, 1, RGB(255, 0, 0));
            mem.SelectObject(&red);
            mem.SetTextColor(RGB(4, 5, 6));
            // The fill asks for 0..19 by 0..7, but only the part inside 5..14 reaches the window,
            // so (6,2) stays green.
            mem.FillSolidRect(0, 0, 20, 8, RGB(255, 0, 0));
            EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 0, 0)) << "the window's DC is the buffer";
            EXPECT_EQ(dc.GetPixel(10, 12), RGB(0, 0, 255)) << "starting with the background";
        }
        EXPECT_EQ(dc.GetPixel(6, 2), RGB(0, 255, 0)) << "kept to the rectangle";
        // After mem is gone, the window DC should have its own text colour, pen and full clip
        // back, which the checks below confirm one by one.
        EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3)) << "the target's state as it was";
        dc.MoveTo(0, 19);
        dc.LineTo(20, 19);
        EXPECT_EQ(dc.GetPixel(10, 19), RGB(9, 9, 9)) << "and its own pen";
        dc.FillSolidRect(0, 0, 2, 2, RGB(7, 7, 7));
        EXPECT_EQ(dc.GetPixel(1, 1), RGB(7, 7, 7)) << "no clip left behind";
        dc.SelectObject(pOldPen);
    }
    host.DestroyWindow();
}

TEST_F(DcDrawing, MemDcWithoutRectangleCoversTheClipBoxInTheTargetsMapping)
{
    Canvas c(40, 40, RGB(0, 255, 0));
    c.dc.SetBkColor(RGB(0, 0, 255));
    c.dc.IntersectClipRect(10, 10, 30, 30);
    {
        // Without a rectangle, the buffer covers the target's clip box 10..30, filled with the
        // background colour.
        CMemDC mem(&c.dc);
        CRect box;
        mem.GetClipBox(&box);
        EXPECT_EQ(box, CRect(10, 10, 30, 30));
        mem.FillSolidRect(10, 10, 2, 2, RGB(255, 0, 0));
    }
    c.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(c.dc.GetPixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(c.dc.GetPixel(20, 20), RGB(0, 0, 255));
    EXPECT_EQ(c.dc.GetPixel(5, 5), RGB(0, 255, 0));

    // Logical units of a scaled target land where the target puts them.
    c.dc.SetMapMode(MM_ANISOTROPIC);
    // A window extent of 10 against a viewport extent of 20 doubles each logical unit. The buffer
    // copies this mapping, so logical (1,1) covers device 2..3, while (4,4), still inside the
    // rectangle (0,0,5,5) which maps to 0..10, keeps the blue background.
    c.dc.SetWindowExt(10, 10);
    c.dc.SetViewportExt(20, 20);
    {
        CRect rc(0, 0, 5, 5);
        CMemDC mem(&c.dc, &rc);
        EXPECT_EQ(mem.GetMapMode(), MM_ANISOTROPIC);
        mem.FillSolidRect(1, 1, 1, 1, RGB(9, 9, 9));
    }
    c.dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(c.dc.GetPixel(2, 2), RGB(9, 9, 9));
    EXPECT_EQ(c.dc.GetPixel(3, 3), RGB(9, 9, 9));
    EXPECT_EQ(c.dc.GetPixel(4, 4), RGB(0, 0, 255));
}

TEST_F(DcDrawing, DeviceCapsAnswer96ForScreenAndMemory)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    EXPECT_EQ(mem.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(mem.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(mem.GetDeviceCaps(BITSPIXEL), 32);
}

TEST_F(DcDrawing, PointFontHeightIsComputedAt96Dpi)
{
    CFont font;
    // The size is given in tenths of a point: 90 is 9 pt, and 9 * 96 / 72 = 12 pixels, stored as
    // -12, a character height.
    ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
}

TEST_F(DcDrawing, SaveAndRestoreBringBackObjectsAndColours)
{
    Canvas c(4, 4, RGB(0, 0, 0));
    // SaveDC answers the saved level. Restoring it brings back the default black text colour and
    // OPAQUE mode and uses up the saved state, so a second restore to the same level fails.
    int saved = c.dc.SaveDC();
    c.dc.SetTextColor(RGB(1, 1, 1));
    c.dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(c.dc.RestoreDC(saved));
    EXPECT_EQ(c.dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(c.dc.GetBkMode(), OPAQUE);
    EXPECT_FALSE(c.dc.RestoreDC(saved));
}

} // namespace
