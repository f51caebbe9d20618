#pragma once
// Shared set-up of the window layer tests: the Qt application exists and
// posted messages are dispatched by the event loop.

#include "platform/gui/Dc.h"
#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { AfxEnsureGuiApplication(); }
    void TearDown() override { AfxPumpMessages(); }
};

// A top-level window of the given size at (0,0) for children to live in.
class CTestHost : public CWnd {
public:
    BOOL CreateHost(int cx, int cy)
    {
        return CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr);
    }
};

// A memory DC over a new 32-bit bitmap filled with one colour.
struct Canvas {
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
    Canvas(int cx, int cy, COLORREF fill)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(cx, cy, 1, 32, nullptr);
        old = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, cx, cy, fill);
    }
    ~Canvas() { dc.SelectObject(old); }
};

// A test whose controls live in a shown host of cx by cy; Host (a
// CTestHost) may note what its children tell it.
template <class Host, int cx, int cy>
class HostedGuiTest : public GuiTest {
protected:
    Host parent;
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(parent.CreateHost(cx, cy));
        parent.ShowWindow(SW_SHOW);
    }
};
