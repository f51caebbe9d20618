#pragma once
// Shared set-up of the window layer tests: the Qt application exists and
// posted messages are dispatched by the event loop.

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
