// Drawn bitmaps and PNG images at a device pixel ratio of 2: the extra
// pixels reach a window's backing, while sizes and pixel reads stay logical.

#include "GuiTestSupport.h"

#include "platform/gui/Controls.h"
#include "platform/gui/DcImpl.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DlgTemplate.h"
#include "platform/gui/GdiPlus.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WndImpl.h"

#include <QImage>

#include <functional>

namespace {

// Resource ids registered by the tests in this file, one per resource.
constexpr UINT IDB_CHECKER = 290;
constexpr UINT IDB_PNG_CHECKER = 291;
constexpr UINT IDD_SMALL = 292;
constexpr UINT IDI_CHECKER = 293;
constexpr UINT IDC_CHECKER = 294;
// Used both to paint and as the colour the tests expect back.
constexpr COLORREF DARK = RGB(20, 30, 140);

// A 1-pixel checker on the left half and a disc on the right: the disc's
// edge is where a picture drawn at the ratio differs from a scaled-up one.
void PaintChecker(CDC& dc, int cx, int cy)
{
    // Only pixels with odd x+y are painted, so the others keep the bitmap's start colour, which
    // the tests read as white. For example, (1,0) is dark and (1,1) is white.
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx / 2; ++x)
            if ((x + y) % 2)
                dc.FillSolidRect(x, y, 1, 1, DARK);
    CBrush brush(DARK);
    // A null pen draws no outline, so only the brush fill marks the disc's edge.
    CPen pen(PS_NULL, 0, RGB(0, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Ellipse(cx / 2, 0, cx, cy);
    // The old pen and brush are put back before the local ones are destroyed.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

class PixelRatio : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // At ratio 2, a bitmap registered as 10 x 5 logical pixels is painted into 20 x 10 device
        // pixels.
        AfxSetDevicePixelRatio(2.0);
        AfxRegisterBitmap(IDB_CHECKER, 10, 5, PaintChecker);
    }
    void TearDown() override
    {
        // Set back to 0 so the ratio of 2 does not carry into other tests.
        AfxSetDevicePixelRatio(0);
        GuiTest::TearDown();
    }
};

TEST_F(PixelRatio, DrawnBitmapKeepsItsDetailThroughEveryBlitIntoAWindow)
{
    using Blit = std::function<BOOL(CDC& to, CDC& from)>;
    // Each case copies the whole 10 x 5 bitmap to logical (3,2) at the same size, so nothing is
    // stretched.
    const struct {
        const char* name;
        Blit blit;
    } cases[] = {
        {"BitBlt", [](CDC& to, CDC& from) { return to.BitBlt(3, 2, 10, 5, &from, 0, 0, SRCCOPY); }},
        {"StretchBlt", [](CDC& to, CDC& from) { return to.StretchBlt(3, 2, 10, 5, &from, 0, 0, 10, 5, SRCCOPY); }},
        {"TransparentBlt",
         [](CDC& to, CDC& from) { return to.TransparentBlt(3, 2, 10, 5, &from, 0, 0, 10, 5, RGB(255, 0, 255)); }},
        {"AlphaBlend",
         [](CDC& to, CDC& from) {
             // Constant alpha 255 and an AlphaFormat of 0 make this blend an opaque copy.
             return to.AlphaBlend(3, 2, 10, 5, &from, 0, 0, 10, 5, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, so its backing holds only this case's blit.
        CTestHost host;
        ASSERT_TRUE(host.CreateHost(20, 10));
        CBitmap bmp;
        ASSERT_TRUE(bmp.LoadBitmap(IDB_CHECKER));
        BITMAP bm{};
        bmp.GetBitmap(&bm);
        // GetBitmap reports the logical size, while the pixels behind it are 20 x 10.
        EXPECT_EQ(bm.bmWidth, 10);
        EXPECT_EQ(bm.bmHeight, 5);
        QImage source = *AfxBitmapPixels(*AfxGdiLookup(bmp.m_hObject));
        ASSERT_EQ(source.size(), QSize(20, 10));

        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        CBitmap* old = mem.SelectObject(&bmp);
        // A memory DC reads in logical coordinates: (1,0) has odd x+y and is dark, (1,1) is white.
        EXPECT_EQ(mem.GetPixel(1, 0), DARK);
        EXPECT_EQ(mem.GetPixel(1, 1), RGB(255, 255, 255));
        {
            CClientDC dc(&host);
            ASSERT_TRUE(c.blit(dc, mem));
            // Window (4,2) is source (1,0) moved by (3,2); (4,3) is source (1,1).
            EXPECT_EQ(dc.GetPixel(4, 2), DARK);
            EXPECT_EQ(dc.GetPixel(4, 3), RGB(255, 255, 255));
        }
        mem.SelectObject(old);

        // Every device pixel of the window's backing is the bitmap's own.
        const QImage& backing = *AfxWindowData(&host)->backing;
        // A 20 x 10 window at ratio 2 has a 40 x 20 backing.
        ASSERT_EQ(backing.size(), QSize(40, 20));
        int nDiffer = 0;
        // Logical (3,2) is device (6,4). Only RGB is compared; alpha is masked off.
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                nDiffer += (backing.pixel(6 + x, 4 + y) & 0xFFFFFF) != (source.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(nDiffer, 0);
        // Drawn at 1 and scaled up, the disc's edge would be in 2 x 2 blocks.
        int nOddEdges = 0;
        // Walks the disc half (device x from 10) in aligned 2 x 2 blocks. A block whose pixels
        // differ could not come from doubling a ratio-1 drawing, so at least one must exist.
        for (int y = 0; y + 1 < source.height(); y += 2)
            for (int x = 10; x + 1 < source.width(); x += 2)
                nOddEdges += source.pixel(x, y) != source.pixel(x + 1, y) || source.pixel(x, y) != source.pixel(x, y + 1);
        EXPECT_GT(nOddEdges, 0);
        host.DestroyWindow();
    }
}

TEST_F(PixelRatio, IconsAndCursorsAreDrawnAtTheRatioAndDrawAtTheirLogicalSize)
{
    // The hot spot is given in logical pixels, and the cursor keeps it at (3,2) on a 20 x 10
    // pixmap.
    AfxRegisterIcon(IDI_CHECKER, 10, 5, PaintChecker);
    AfxRegisterCursor(IDC_CHECKER, 10, 5, POINT{3, 2}, PaintChecker);
    HICON hIcon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_CHECKER));
    HCURSOR hCursor = LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_CHECKER));
    ASSERT_NE(hIcon, nullptr);
    ASSERT_NE(hCursor, nullptr);
    const QCursor* cursor = AfxCursorOf(hCursor);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->pixmap().size(), QSize(20, 10));
    EXPECT_EQ(cursor->pixmap().devicePixelRatio(), 2.0);
    EXPECT_EQ(cursor->hotSpot(), QPoint(3, 2));

    CTestHost host;
    ASSERT_TRUE(host.CreateHost(30, 20));
    {
        CClientDC dc(&host);
        dc.FillSolidRect(0, 0, 30, 20, RGB(255, 255, 255));
        ASSERT_TRUE(dc.DrawIcon(4, 4, hIcon));
        // (5,4) is icon pixel (1,0) at offset (4,4). Logical x 14 is past the icon's 10-pixel
        // width, so it keeps the white fill.
        EXPECT_EQ(dc.GetPixel(5, 4), DARK);
        EXPECT_EQ(dc.GetPixel(4 + 10, 4), RGB(255, 255, 255)) << "drawn at its logical size";
    }
    // The disc's edge has the window's own device pixels.
    const QImage& backing = *AfxWindowData(&host)->backing;
    ASSERT_EQ(backing.devicePixelRatio(), 2.0);
    const QImage* icon = AfxIconImage(hIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), QSize(20, 10));
    // Logical offset (4,4) is device (8,8). Transparent icon pixels must show the white fill, and
    // opaque ones their own colour, across the disc half x 10–19.
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            ASSERT_EQ(qAlpha(icon->pixel(x, y)) == 0 ? QRgb(0xFFFFFF) : icon->pixel(x, y) & 0xFFFFFF,
                      backing.pixel(8 + x, 8 + y) & 0xFFFFFF) << x << "," << y;

    // The same handle is redrawn when the ratio changes.
    AfxSetDevicePixelRatio(1.0);
    // Loading again returns the same handle, but its image is now painted at 1, so it is 10 x 5.
    EXPECT_EQ(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_CHECKER)), hIcon);
    EXPECT_EQ(AfxIconImage(hIcon)->size(), QSize(10, 5));
}

TEST_F(PixelRatio, BitmapCompatibleWithAnUndrawnWindowHasTheWindowsRatio)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(30, 20));
    CClientDC dc(&host);
    CBitmap bmp;
    // The bitmap takes the window's ratio (20 x 10) even though the window has no backing yet.
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 10, 5));
    EXPECT_EQ(AfxGdiLookup(bmp.m_hObject)->image->size(), QSize(20, 10));
    EXPECT_EQ(AfxWindowData(&host)->backing, nullptr) << "no pixels for a DC that has not drawn";
}

TEST_F(PixelRatio, BlitIntoAPlainBitmapAndImageListsStayLogical)
{
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(IDB_CHECKER));
    CDC src;
    src.CreateCompatibleDC(nullptr);
    CBitmap* oldSrc = src.SelectObject(&bmp);
    CBitmap plain;
    // A bitmap from CreateBitmap has no ratio: it is 10 x 5 pixels.
    ASSERT_TRUE(plain.CreateBitmap(10, 5, 1, 32, nullptr));
    CDC dst;
    dst.CreateCompatibleDC(nullptr);
    CBitmap* oldDst = dst.SelectObject(&plain);
    ASSERT_TRUE(dst.BitBlt(0, 0, 10, 5, &src, 0, 0, SRCCOPY));
    // Each logical source pixel becomes one plain pixel. On row 2, odd x has odd x+y and is dark.
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(dst.GetPixel(x, 2), x % 2 ? DARK : RGB(255, 255, 255)) << x;
    dst.SelectObject(oldDst);
    src.SelectObject(oldSrc);

    CImageList list;
    // With 5 x 5 images, the 10-wide bitmap splits into two; Add returns 0, the index of the
    // first.
    ASSERT_TRUE(list.Create(5, 5, ILC_COLOR32 | ILC_MASK, 0, 1));
    EXPECT_EQ(list.Add(&bmp, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
}

TEST_F(PixelRatio, DrawnPngCarriesTheRatioToGdiPlusWithLogicalSizes)
{
    AfxRegisterPngPainter(IDB_PNG_CHECKER, 10, 5, PaintChecker);
    const std::vector<BYTE>* bytes = AfxFindResourceData(IDB_PNG_CHECKER, "PNG");
    ASSERT_NE(bytes, nullptr);
    QImage encoded;
    ASSERT_TRUE(encoded.loadFromData(bytes->data(), static_cast<int>(bytes->size())));
    // The registered PNG is encoded at the device size, 20 x 10.
    EXPECT_EQ(encoded.size(), QSize(20, 10));

    std::unique_ptr<Gdiplus::Bitmap> png(AfxLoadImageResource(IDB_PNG_CHECKER, "PNG"));
    ASSERT_NE(png, nullptr);
    // The GDI+ bitmap reports the logical size, so GetPixel(10,0) fails although the file has 20
    // columns.
    EXPECT_EQ(png->GetWidth(), 10u);
    EXPECT_EQ(png->GetHeight(), 5u);
    Gdiplus::Color c;
    ASSERT_EQ(png->GetPixel(1, 0, &c), Gdiplus::Ok);
    EXPECT_EQ(c.GetValue(), Gdiplus::Color(255, 20, 30, 140).GetValue());
    ASSERT_EQ(png->GetPixel(0, 0, &c), Gdiplus::Ok);
    // Unlike the GDI bitmap's white, the PNG's unpainted pixels are fully transparent.
    EXPECT_EQ(c.GetA(), 0);
    EXPECT_NE(png->GetPixel(10, 0, &c), Gdiplus::Ok);
    // A pixel set covers its logical pixel's four device pixels.
    ASSERT_EQ(png->SetPixel(4, 3, Gdiplus::Color(255, 250, 0, 0)), Gdiplus::Ok);
    // Logical (4,3) covers device (8..9, 6..7); reading it back returns the set colour.
    ASSERT_EQ(png->GetPixel(4, 3, &c), Gdiplus::Ok);
    EXPECT_EQ(c.GetValue(), Gdiplus::Color(255, 250, 0, 0).GetValue());

    CTestHost host;
    ASSERT_TRUE(host.CreateHost(20, 10));
    {
        CClientDC dc(&host);
        dc.FillSolidRect(0, 0, 20, 10, RGB(255, 255, 255));
        Gdiplus::Graphics g(dc.m_hDC);
        // Drawn at logical (2,1): (3,1) shows png (1,0), which is dark, and (2,1) shows
        // transparent png (0,0) over white.
        EXPECT_EQ(g.DrawImage(png.get(), 2, 1), Gdiplus::Ok);
        EXPECT_EQ(dc.GetPixel(3, 1), DARK);
        EXPECT_EQ(dc.GetPixel(2, 1), RGB(255, 255, 255));
    }
    const QImage& backing = *AfxWindowData(&host)->backing;
    // The red pixel lands at logical (2+4, 1+3) = (6,4), that is, device (12..13, 8..9).
    for (QPoint px : {QPoint(12, 8), QPoint(13, 8), QPoint(12, 9), QPoint(13, 9)})
        EXPECT_EQ(backing.pixel(px), qRgb(250, 0, 0)) << px.x() << "," << px.y();
    host.DestroyWindow();
}

TEST_F(PixelRatio, GdiPlusLayerMadeForATargetHasItsResolution)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(10, 10));
    {
        CClientDC dc(&host);
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
        Gdiplus::Graphics g(dc.m_hDC);
        // 192 dpi is 96 × 2 at ratio 2.
        EXPECT_EQ(g.GetDpiX(), 192.0f);
        // Built from g, the layer is 6 x 4 logical pixels and takes g's resolution.
        Gdiplus::Bitmap layer(6, 4, &g);
        EXPECT_EQ(layer.GetWidth(), 6u);
        EXPECT_EQ(layer.GetHeight(), 4u);
        {
            // One logical pixel wide, centred on a pixel edge: two whole
            // device rows at 2, two half-covered logical rows at 1.
            Gdiplus::Graphics lg(&layer);
            EXPECT_EQ(lg.GetDpiX(), 192.0f);
            lg.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 255), 1.0f);
            // A one-unit pen at y=2 covers y 1.5 to 2.5: device rows 3 and 4 of the layer, both
            // whole. Drawn at (2,2), they become backing rows 7 and 8, with rows 6 and 9 left
            // white. The check keeps to x 5–14, inside the line's ends.
            lg.DrawLine(&pen, 0.0f, 2.0f, 6.0f, 2.0f);
        }
        ASSERT_EQ(g.DrawImage(&layer, 2, 2), Gdiplus::Ok);
    }
    const QImage& backing = *AfxWindowData(&host)->backing;
    for (int x = 5; x < 15; ++x) {
        EXPECT_EQ(backing.pixel(x, 7), qRgb(0, 0, 255)) << x;
        EXPECT_EQ(backing.pixel(x, 8), qRgb(0, 0, 255)) << x;
        EXPECT_EQ(backing.pixel(x, 6), qRgb(255, 255, 255)) << x;
        EXPECT_EQ(backing.pixel(x, 9), qRgb(255, 255, 255)) << x;
    }
    host.DestroyWindow();
}

// In dialog units; with the 6 x 13 base units of Arial 8, 120 x 50 maps to 120·6/4 = 180 by
// 50·13/8 = 81 pixels.
DlgTemplate smallDialog()
{
    return AfxDlgTemplate(DLG_CHILD | WS_VISIBLE, 120, 50, "Arial", 8).Items({
        {"STATIC", "Gain (dB):", 1, SS_LEFT, 4, 6, 40, 8},
        {"EDIT", "-12.5", 2, WS_BORDER | ES_LEFT, 48, 4, 40, 12},
        {"BUTTON", "Sync", 3, BS_CHECKBOX | BS_AUTOCHECKBOX, 4, 20, 50, 10},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON, 66, 32, 50, 14},
    });
}

TEST_F(PixelRatio, GdiPlusLayerAtItsOwnSizeKeepsEveryPixelOnADenserTarget)
{
    // A layer computed pixel by pixel at 1 (the skins' coverage layers).
    Gdiplus::Bitmap layer(4, 3);
    // A layer made without a Graphics is at ratio 1: pixel (x,y) has red 60x and green 100y.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            layer.SetPixel(x, y, Gdiplus::Color(255, static_cast<BYTE>(60 * x), static_cast<BYTE>(100 * y), 0));
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(10, 10));
    {
        CClientDC dc(&host);
        Gdiplus::Graphics g(dc.m_hDC);
        // Logical (1,1) at 4 x 3 becomes device (2,2) at 8 x 6, with each layer pixel filling a 2
        // x 2 block, hence 60·(x/2) and 100·(y/2).
        ASSERT_EQ(g.DrawImage(&layer, 1, 1, 4, 3), Gdiplus::Ok);
        // Source (2,1) at 2 x 2 goes to logical (5,5), which is device (10,10) at 4 x 4, so
        // offsets 2 and 1 appear in the expected colours.
        ASSERT_EQ(g.DrawImage(&layer, Gdiplus::Rect(5, 5, 2, 2), 2, 1, 2, 2, Gdiplus::UnitPixel), Gdiplus::Ok);
    }
    const QImage& backing = *AfxWindowData(&host)->backing;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            QRgb px = backing.pixel(2 + x, 2 + y);
            EXPECT_EQ(qRed(px), 60 * (x / 2)) << x << "," << y;
            EXPECT_EQ(qGreen(px), 100 * (y / 2)) << x << "," << y;
        }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(backing.pixel(10 + x, 10 + y), qRgb(60 * (2 + x / 2), 100 * (1 + y / 2), 0)) << x << "," << y;
    host.DestroyWindow();
}

TEST_F(PixelRatio, DialogRendersWithTheSameLayoutAtBothRatios)
{
    AfxRegisterDialog(IDD_SMALL, smallDialog());
    // Indexed by ratio − 1.
    QImage logical[2];
    for (int nRatio : {1, 2}) {
        SCOPED_TRACE(nRatio);
        AfxSetDevicePixelRatio(nRatio);
        CTestHost host;
        ASSERT_TRUE(host.CreateHost(200, 100));
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_SMALL, &host));
        CRect rc;
        dlg.GetClientRect(&rc);
        // Both ratios give the same logical size, worked out in the template's comment.
        EXPECT_EQ(rc.Size(), CSize(180, 81));  // Arial 8: 6 x 13 base units
        dlg.UpdateWindow();
        std::string path = "/tmp/nerio_dialog_ratio" + std::to_string(nRatio) + ".png";
        // The device image scales with the ratio; the logical image is 180 x 81 at both.
        ASSERT_TRUE(dlg.RenderToDeviceImageFile(path.c_str()));
        EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(180 * nRatio, 81 * nRatio));
        ASSERT_TRUE(dlg.RenderToImageFile("/tmp/nerio_dialog_logical.png"));
        logical[nRatio - 1].load("/tmp/nerio_dialog_logical.png");
        EXPECT_EQ(logical[nRatio - 1].size(), QSize(180, 81));
        dlg.DestroyWindow();
        host.DestroyWindow();
    }
    // The OK button's frame is at the same logical place at both ratios.
    CRect ok = AfxMapDialogRect(CRect(66, 32, 116, 46), CSize(6, 13));
    // At both ratios the button's bottom frame row differs from a row inside the button, 20 pixels
    // in from its left. The mapped rectangle is the same for both, so the layout matches.
    for (const QImage& img : logical)
        EXPECT_NE(img.pixel(ok.left + 20, ok.bottom - 1), img.pixel(ok.left + 20, ok.bottom - 4));
}

} // namespace
