// Windows on screen paint straight into Qt's backing store: no pixels of
// their own unless something draws into them outside their paint, and
// UpdateWindow paints what is pending before it returns.

#include "GuiTestSupport.h"

#include "platform/gui/Controls.h"
#include "platform/gui/WndImpl.h"

#include <QImage>

#include <functional>
#include <string>
#include <utility>

namespace {

constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF GREEN = RGB(0, 160, 0);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF GREY = RGB(90, 90, 90);

// Paints its top-left nSize x nSize in one colour and leaves the rest.
class CPainted : public CWnd {
public:
    int nPaints = 0;
    int nSize = 1000;
    COLORREF fill = BLUE;
    afx_msg void OnPaint()
    {
        ++nPaints;
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, nSize, nSize, fill);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainted, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// Runs what it is given once, inside its next paint after BeginPaint, and
// fills its client area in the colour it had when that paint began.
class CAsksDuringPaint : public CWnd {
public:
    std::function<void(CAsksDuringPaint&)> duringPaint;
    int nPaints = 0;
    COLORREF fill = BLUE;
    afx_msg void OnPaint()
    {
        ++nPaints;
        CPaintDC dc(this);
        COLORREF c = fill;
        if (auto ask = std::exchange(duringPaint, nullptr))
            ask(*this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, c);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAsksDuringPaint, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// What the screen shows of the window, read without repainting.
QImage ShownPicture(CWnd& wnd)
{
    const std::string path = "/tmp/nerio_window_paint_" + std::to_string(::getpid()) + ".png";
    if (!wnd.RenderToImageFile(path.c_str()))
        return QImage();
    return QImage(QString::fromStdString(path));
}

COLORREF ColourAt(const QImage& img, int x, int y)
{
    if (!img.valid(x, y))
        return 0xFFFFFFFF;
    QRgb px = img.pixel(x, y);
    return RGB(qRed(px), qGreen(px), qBlue(px));
}

COLORREF Shown(CWnd& wnd, int x, int y)
{
    return ColourAt(ShownPicture(wnd), x, y);
}

// What Qt's backing store holds of the window at (x, y), read without
// letting Qt paint what is due.
COLORREF InStore(CWnd& wnd, int x, int y)
{
    QPoint offset;
    const QImage* shown = AfxShownPixels(*AfxWindowData(&wnd), &offset);
    if (!shown)
        return 0xFFFFFFFF;
    qreal dpr = shown->devicePixelRatio();
    QRgb px = shown->pixel(static_cast<int>((offset.x() + x) * dpr), static_cast<int>((offset.y() + y) * dpr));
    return RGB(qRed(px), qGreen(px), qBlue(px));
}

class WindowPaint : public GuiTest {
protected:
    CPainted back;
    CPainted child;
    void SetUp() override
    {
        GuiTest::SetUp();
        back.fill = GREY;
        ASSERT_TRUE(back.CreateEx(0, nullptr, "back", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr));
        child.nSize = 20;
        ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 40), &back, 1));
        AfxPumpMessages();
    }
    void TearDown() override
    {
        back.DestroyWindow();
        GuiTest::TearDown();
    }
};

TEST_F(WindowPaint, PaintedWindowsKeepNoPixelsAndUpdateWindowPaintsBeforeItReturns)
{
    EXPECT_EQ(child.nPaints, 1);
    EXPECT_EQ(AfxWindowData(&child)->backing, nullptr);
    EXPECT_EQ(AfxWindowData(&back)->backing, nullptr);
    EXPECT_EQ(Shown(back, 12, 12), BLUE);
    EXPECT_EQ(Shown(back, 35, 35), GREY) << "what the child leaves shows its parent";

    child.fill = RED;
    child.Invalidate();
    child.UpdateWindow();
    EXPECT_EQ(child.nPaints, 2);
    EXPECT_EQ(Shown(back, 12, 12), RED) << "painted before UpdateWindow returned";
    EXPECT_EQ(Shown(back, 35, 35), GREY);
    child.UpdateWindow();
    EXPECT_EQ(child.nPaints, 2) << "nothing pending, nothing painted";

    // Without erasing the old pixels stay for a handler that paints only
    // what changed.
    child.nSize = 5;
    child.fill = GREEN;
    child.Invalidate(FALSE);
    child.UpdateWindow();
    EXPECT_EQ(Shown(back, 11, 11), GREEN);
    EXPECT_EQ(Shown(back, 20, 20), RED);
    child.Invalidate(TRUE);
    child.UpdateWindow();
    EXPECT_EQ(Shown(back, 20, 20), GREY);
    EXPECT_EQ(AfxWindowData(&child)->backing, nullptr);
}

TEST_F(WindowPaint, DrawingOutsidePaintShowsOverTheParentAsItIsNow)
{
    {
        CClientDC dc(&child);
        dc.FillSolidRect(25, 2, 5, 5, GREEN);
    }
    AfxPumpMessages();
    EXPECT_EQ(Shown(back, 37, 14), GREEN);
    EXPECT_EQ(Shown(back, 12, 12), BLUE) << "the window's own paint stays under the drawing";
    EXPECT_EQ(child.nPaints, 2) << "painted once more into its new pixels";
    ASSERT_NE(AfxWindowData(&child)->backing, nullptr);
    EXPECT_EQ(AfxWindowData(&child)->backing->size(), QSize(40, 30)) << "pixels as large as the window";

    // A parent painted anew shows under what the window leaves.
    back.fill = RED;
    back.Invalidate(FALSE);
    AfxPumpMessages();
    EXPECT_EQ(Shown(back, 45, 35), RED);
    EXPECT_EQ(Shown(back, 37, 14), GREEN) << "the drawing stays until the window repaints";

    child.Invalidate();
    child.UpdateWindow();
    EXPECT_EQ(Shown(back, 37, 14), RED) << "a repaint replaces the drawing";
    EXPECT_EQ(Shown(back, 12, 12), BLUE);
}

TEST_F(WindowPaint, UpdateWindowShowsWhatWasDrawnOutsidePaintBeforeItReturns)
{
    {
        CClientDC dc(&child);
        dc.FillSolidRect(25, 2, 5, 5, GREEN);
    }
    EXPECT_EQ(InStore(child, 27, 4), GREY) << "on screen only once Qt paints";
    child.UpdateWindow();
    EXPECT_EQ(InStore(child, 27, 4), GREEN);
    EXPECT_EQ(InStore(child, 2, 2), BLUE);
    EXPECT_EQ(child.nPaints, 2) << "only the first drawing paints the window into its pixels";
    EXPECT_TRUE(AfxWindowData(&child)->drawnRgn.isEmpty()) << "shown, nothing left to show";
}

TEST_F(WindowPaint, ScrollingMovesThePixelsAndTheChildrenAndRepaintsWhatItUncovers)
{
    back.nSize = 100;
    back.Invalidate();
    back.UpdateWindow();
    int nPaints = back.nPaints;
    back.ScrollWindow(8, 0);
    CRect rc;
    child.GetWindowRect(&rc);
    back.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(18, 10, 58, 40));
    CRect pending;
    ASSERT_TRUE(back.GetUpdateRect(&pending));
    EXPECT_EQ(pending, CRect(0, 0, 8, 60));
    back.fill = RED;
    back.UpdateWindow();
    EXPECT_GT(back.nPaints, nPaints);
    EXPECT_EQ(Shown(back, 3, 50), RED) << "the uncovered strip painted anew";
    EXPECT_EQ(Shown(back, 20, 12), BLUE) << "the child where it moved";
}

TEST_F(WindowPaint, PaintBeforeTheTopLevelIsOnScreenShowsOnceItIs)
{
    CPainted top;
    top.fill = GREEN;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, nullptr, nullptr));
    top.UpdateWindow();
    EXPECT_EQ(top.nPaints, 1);
    ASSERT_NE(AfxWindowData(&top)->backing, nullptr) << "its pixels wait for the screen";
    AfxPumpMessages();
    EXPECT_EQ(top.nPaints, 1);
    EXPECT_EQ(Shown(top, 5, 5), GREEN);
    EXPECT_EQ(AfxWindowData(&top)->backing, nullptr) << "on screen, Qt keeps them";
    top.DestroyWindow();
}

// A skinned page: answers its edits' colour request with the focus look's
// brush, or with the hollow brush so that the page shows under the text.
class CSkinPage : public CPainted {
public:
    CBrush brFocus{RED};
    bool bFocusLook = true;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd*, UINT)
    {
        pDC->SetTextColor(RGB(255, 255, 255));
        if (bFocusLook)
            return brFocus;
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSkinPage, CPainted)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// An edit drawn over its page leaves the focus look and a longer text
// behind it when the page invalidates under it, also on a page that clips
// its children (which leaves its other children alone).
TEST_F(WindowPaint, AnEditOverItsPageShowsThePageUnderEachNewTextAndLook)
{
    for (DWORD dwClip : {DWORD(0), DWORD(WS_CLIPCHILDREN)}) {
        SCOPED_TRACE(dwClip ? "page clips its children" : "page paints under its children");
        CSkinPage page;
        page.fill = GREY;
        ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE | dwClip, 0, 0, 120, 40, nullptr, nullptr));
        CEdit edit;
        const CRect rcEdit(10, 10, 110, 30);
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, rcEdit, &page, 3));
        edit.SetWindowText("88888888");
        AfxPumpMessages();
        EXPECT_EQ(Shown(page, 108, 12), RED) << "the focus look";

        page.bFocusLook = false;
        edit.SetWindowText("1");
        page.InvalidateRect(&rcEdit, TRUE);
        AfxPumpMessages();
        const QImage shown = ShownPicture(page);
        int nLeft = 0;
        for (int y = rcEdit.top; y < rcEdit.bottom; ++y)
            for (int x = rcEdit.left + 20; x < rcEdit.right; ++x)
                nLeft += ColourAt(shown, x, y) != GREY;
        EXPECT_EQ(nLeft, 0) << "pixels of the old look or text";
        page.DestroyWindow();
        AfxPumpMessages();
    }
}

// Win32 validates the update region in BeginPaint: what is invalidated
// while the window paints (by its own handler, a resize, or its parent)
// stays pending and brings another WM_PAINT.
TEST_F(WindowPaint, RepaintAskedForDuringThePaintFollowsIt)
{
    struct Case {
        const char* what;
        std::function<void(CAsksDuringPaint&)> ask;
        CSize size;  // the window's size once painted
    };
    const Case cases[] = {
        {"invalidates itself", [](CAsksDuringPaint& w) { w.Invalidate(FALSE); }, CSize(30, 20)},
        {"grows", [](CAsksDuringPaint& w) { w.SetWindowPos(nullptr, 0, 0, 45, 35, SWP_NOMOVE | SWP_NOZORDER); },
         CSize(45, 35)},
        {"has its parent repaint under it", [](CAsksDuringPaint& w) { w.GetParent()->Invalidate(TRUE); },
         CSize(30, 20)},
    };
    for (const Case& c : cases)
        for (bool bPrivatePixels : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bPrivatePixels ? ", with private pixels" : ", painting on screen"));
            CAsksDuringPaint w;
            ASSERT_TRUE(w.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(50, 5, 80, 25), &back, 2));
            AfxPumpMessages();
            if (bPrivatePixels) {
                CClientDC dc(&w);
                dc.SetPixel(0, 0, BLUE);
            }
            AfxPumpMessages();
            ASSERT_EQ(AfxWindowData(&w)->backing != nullptr, bPrivatePixels);
            const int nBefore = w.nPaints;
            w.duringPaint = [&c](CAsksDuringPaint& self) {
                c.ask(self);
                self.fill = RED;
            };
            w.Invalidate(FALSE);
            AfxPumpMessages();
            EXPECT_EQ(w.nPaints, nBefore + 2) << "one paint more after the one that asked";
            EXPECT_FALSE(w.GetUpdateRect(nullptr)) << "nothing left pending";
            CRect rc;
            w.GetClientRect(&rc);
            ASSERT_EQ(rc.Size(), c.size);
            EXPECT_EQ(Shown(w, 1, 1), RED);
            EXPECT_EQ(Shown(w, c.size.cx - 1, c.size.cy - 1), RED) << "the whole window painted anew";
            w.DestroyWindow();
            AfxPumpMessages();
        }
}

} // namespace
