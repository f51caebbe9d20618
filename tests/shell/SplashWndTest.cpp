/*
 * Tests the splash window's static interface. ShowSplash succeeds only while the splash is
 * enabled, the file loads and none is already shown. HideOnInput hides the splash on a press but
 * not on mouse movement, and a short timer hides it on its own. SetUp writes a tiny bitmap file,
 * and TearDown hides and disables the splash so the next test starts with none shown.
 */
#include "shell/SplashWnd.h"

#include "platform/gui/App.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A 2 x 2 24-bit BMP file.
std::vector<BYTE> TinyBmp()
{
    std::vector<BYTE> b = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,           // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,          // info header
        0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 255, 0, 255, 0, 0, 0,                                 // rows padded to 4 bytes
        255, 0, 0, 255, 255, 255, 0, 0,
    };
    return b;
}

class SplashWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        m_path = ::testing::TempDir() + "nerio-splash.bmp";
        std::vector<BYTE> bytes = TinyBmp();
        FILE* f = std::fopen(m_path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void TearDown() override
    {
        MSG key{};
        key.message = WM_KEYDOWN;
        // The splash state is static and outlives the test, so a key press hides whatever is still
        // shown.
        CSplashWnd::HideOnInput(&key);
        CSplashWnd::SetEnabled(FALSE);
        std::remove(m_path.c_str());
    }
    std::string m_path;
};

TEST_F(SplashWndTest, RefusesWhenOffWithoutFileOrAlreadyShown)
{
    CSplashWnd::SetEnabled(FALSE);
    EXPECT_FALSE(CSplashWnd::ShowSplash(1000, m_path.c_str(), nullptr));
    CSplashWnd::SetEnabled(TRUE);
    EXPECT_FALSE(CSplashWnd::ShowSplash(1000, nullptr, nullptr));
    EXPECT_FALSE(CSplashWnd::ShowSplash(1000, "/nonexistent/splash.bmp", nullptr));
    EXPECT_FALSE(CSplashWnd::IsShown()) << "a failed load leaves no splash behind";
    ASSERT_TRUE(CSplashWnd::ShowSplash(1000, m_path.c_str(), nullptr));
    // A second show while one is already shown is refused.
    EXPECT_FALSE(CSplashWnd::ShowSplash(1000, m_path.c_str(), nullptr));
}

TEST_F(SplashWndTest, HidesOnAPressOrItsTimer)
{
    CSplashWnd::SetEnabled(TRUE);
    ASSERT_TRUE(CSplashWnd::ShowSplash(1000, m_path.c_str(), nullptr));
    MSG msg{};
    msg.message = WM_MOUSEMOVE;
    // Movement returns FALSE and leaves the splash up; a non-client right press hides it and
    // returns TRUE; another press then returns FALSE because nothing is shown.
    EXPECT_FALSE(CSplashWnd::HideOnInput(&msg));
    EXPECT_TRUE(CSplashWnd::IsShown());
    msg.message = WM_NCRBUTTONDOWN;
    EXPECT_TRUE(CSplashWnd::HideOnInput(&msg));
    EXPECT_FALSE(CSplashWnd::IsShown());
    EXPECT_FALSE(CSplashWnd::HideOnInput(&msg));

    // With 20 as the first argument the timer hides the splash; up to 100 pumps of 10 ms give it
    // about a second.
    ASSERT_TRUE(CSplashWnd::ShowSplash(20, m_path.c_str(), nullptr));
    for (int i = 0; i < 100 && CSplashWnd::IsShown(); ++i)
        AfxPumpMessagesFor(10);
    EXPECT_FALSE(CSplashWnd::IsShown());
}

}  // namespace
