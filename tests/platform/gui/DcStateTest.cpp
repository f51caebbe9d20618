// A DC keeps one painter for its life: what is set on the DC (objects,
// mapping, clip, raster operation) holds for every later primitive and
// changes take effect at the next one; every new DC starts from the defaults.

#include "GuiTestSupport.h"

#include "platform/gui/Dc.h"

#include <vector>

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF GREEN = RGB(0, 160, 0);

class DcState : public GuiTest {
protected:
    CBitmap bmp;
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(bmp.CreateBitmap(40, 20, 1, 32, nullptr));
    }
};

// A memory DC drawing into the fixture's bitmap.
struct MemDc {
    CDC dc;
    CBitmap* old = nullptr;
    explicit MemDc(CBitmap& bmp)
    {
        dc.CreateCompatibleDC(nullptr);
        old = dc.SelectObject(&bmp);
    }
    ~MemDc() { dc.SelectObject(old); }
};

TEST_F(DcState, WhatIsSetHoldsForEveryLaterPrimitiveAndChangesTakeEffectAtTheNext)
{
    MemDc m(bmp);
    CDC& dc = m.dc;
    dc.FillSolidRect(0, 0, 40, 20, WHITE);
    CPen red(PS_SOLID, 1, RED);
    CBrush blue(BLUE);
    dc.SelectObject(&red);
    dc.SelectObject(&blue);
    dc.SetWindowOrg(-10, 0);

    dc.MoveTo(0, 1);
    dc.LineTo(5, 1);
    EXPECT_EQ(dc.GetPixel(0, 1), RED) << "logical 0 is device 10";
    dc.SetWindowOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(10, 1), RED);
    EXPECT_EQ(dc.GetPixel(9, 1), WHITE);
    dc.SetWindowOrg(-10, 0);
    ASSERT_TRUE(dc.Rectangle(0, 3, 5, 8));
    dc.SetWindowOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(10, 3), RED) << "the pen still selected";
    EXPECT_EQ(dc.GetPixel(12, 5), BLUE) << "the brush still selected";

    // A clipped text leaves the DC's own (absent) clip to what follows.
    CRect text(0, 10, 8, 18);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText("WWWWWWWW", &text, DT_SINGLELINE);
    dc.FillSolidRect(30, 12, 2, 2, GREEN);
    EXPECT_EQ(dc.GetPixel(31, 13), GREEN);

    // A clip set between primitives limits the next one, and no more once removed.
    dc.IntersectClipRect(20, 0, 25, 20);
    dc.FillSolidRect(15, 0, 15, 2, GREEN);
    dc.SelectClipRgn(nullptr);
    EXPECT_EQ(dc.GetPixel(22, 0), GREEN);
    EXPECT_EQ(dc.GetPixel(17, 0), WHITE);
    EXPECT_EQ(dc.GetPixel(27, 0), WHITE);
    dc.FillSolidRect(15, 2, 15, 1, GREEN);
    EXPECT_EQ(dc.GetPixel(17, 2), GREEN);

    // SaveDC/RestoreDC bring back the origin and clip of the saved state.
    int nSaved = dc.SaveDC();
    dc.SetWindowOrg(-30, 0);
    dc.IntersectClipRect(0, 0, 1, 1);
    ASSERT_TRUE(dc.RestoreDC(nSaved));
    dc.SetPixel(35, 19, RED);
    EXPECT_EQ(dc.GetPixel(35, 19), RED);

    // The raster operation holds too: drawing the same line twice in XOR
    // gives the background back.
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(12, 16);
    dc.LineTo(22, 16);
    EXPECT_EQ(dc.GetPixel(15, 16), RGB(0, 255, 255));
    dc.MoveTo(12, 16);
    dc.LineTo(22, 16);
    EXPECT_EQ(dc.GetPixel(15, 16), WHITE);
    dc.SetROP2(R2_COPYPEN);
    dc.MoveTo(12, 17);
    dc.LineTo(22, 17);
    EXPECT_EQ(dc.GetPixel(15, 17), RED);
}

TEST_F(DcState, EveryDcStartsFromTheDefaultsAndTwoDcsOnOnePictureBothLand)
{
    MemDc first(bmp);
    first.dc.FillSolidRect(0, 0, 40, 20, WHITE);
    CPen red(PS_SOLID, 1, RED);
    first.dc.SelectObject(&red);
    first.dc.SetWindowOrg(-20, 0);
    first.dc.IntersectClipRect(0, 0, 10, 10);
    first.dc.SetROP2(R2_XORPEN);
    first.dc.SetTextColor(BLUE);
    first.dc.MoveTo(0, 0);
    first.dc.LineTo(5, 0);

    {
        CDC second;
        second.CreateCompatibleDC(nullptr);
        CBitmap* old = second.SelectObject(&bmp);
        EXPECT_EQ(second.GetTextColor(), RGB(0, 0, 0));
        EXPECT_EQ(second.GetWindowOrg(), CPoint(0, 0));
        second.MoveTo(0, 15);
        second.LineTo(30, 15);
        EXPECT_EQ(second.GetPixel(2, 15), RGB(0, 0, 0)) << "black pen, no origin, no clip, plain copy";
        EXPECT_EQ(second.GetPixel(25, 15), RGB(0, 0, 0));
        second.SelectObject(old);
    }

    // The first DC goes on with its own state after the other drew.
    first.dc.MoveTo(0, 0);
    first.dc.LineTo(5, 0);
    first.dc.MoveTo(0, 5);
    first.dc.LineTo(30, 5);
    first.dc.SetWindowOrg(0, 0);
    first.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(first.dc.GetPixel(22, 0), WHITE) << "the XOR line twice";
    EXPECT_EQ(first.dc.GetPixel(22, 5), RGB(0, 255, 255));
    EXPECT_EQ(first.dc.GetPixel(32, 5), WHITE) << "clipped at logical 10";
    EXPECT_EQ(first.dc.GetPixel(2, 15), RGB(0, 0, 0)) << "the other DC's line stays";
}

TEST_F(DcState, TheFirstBitmapSelectsBackAndAGoneObjectsHandleNeverShowsAsAnother)
{
    {
        MemDc m(bmp);
        m.dc.FillSolidRect(0, 0, 40, 20, WHITE);
    }
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pFirst = dc.SelectObject(&bmp);
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(dc.SelectObject(pFirst), &bmp) << "the DC's first bitmap selects back";
        dc.FillSolidRect(0, 0, 40, 20, RED);
    }
    MemDc m(bmp);
    EXPECT_EQ(m.dc.GetPixel(5, 5), WHITE) << "drawn after selecting back: not into the picture";

    // Handles are reused once their objects are gone (the DC's first bitmap,
    // a pen deleted while selected): a handle's wrapper is always of the
    // kind of the object it names now.
    for (int i = 0; i < 20; ++i) {
        {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            dc.SelectObject(dc.SelectObject(&bmp));
            HPEN hPen = ::CreatePen(PS_SOLID, 1, RED);
            dc.SelectObject(static_cast<HGDIOBJ>(hPen));
            ::DeleteObject(hPen);
            CPen other(PS_SOLID, 1, BLUE);
            dc.SelectObject(dc.SelectObject(&other));
        }
        std::vector<HBRUSH> brushes;
        for (int n = 0; n < 8; ++n)
            brushes.push_back(::CreateSolidBrush(BLUE));
        for (HBRUSH hBrush : brushes) {
            EXPECT_NE(dynamic_cast<CBrush*>(CGdiObject::FromHandle(hBrush)), nullptr);
            ::DeleteObject(hBrush);
        }
    }
}

TEST_F(DcState, ClientDcsStartWithTheWindowsFontAndDefaultColours)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(40, 20));
    CFont big;
    big.CreateFont(-30, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    host.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(big.m_hObject), FALSE);
    CFont small;
    small.CreateFont(-8, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    int nWindowFont = 0;
    {
        CClientDC dc(&host);
        nWindowFont = dc.GetTextExtent("W").cy;
        dc.SelectObject(&small);
        dc.SetTextColor(RED);
        dc.SetBkColor(BLUE);
        EXPECT_LT(dc.GetTextExtent("W").cy, nWindowFont);
        dc.TextOut(0, 0, "x");
    }
    CClientDC dc(&host);
    EXPECT_EQ(dc.GetTextExtent("W").cy, nWindowFont);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), WHITE);
    host.DestroyWindow();
}

} // namespace
