#include "ShellTestApp.h"

#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

CVelmarApp& TestApp()
{
    static CVelmarApp app;
    return app;
}

std::string PictureDir()
{
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    const std::string out = dir ? dir : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(out);
    return out;
}

namespace {

// Outside the program's own loop, closing the last visible window would end
// every later modal loop of the test program; a small window stays open.
class KeepOneWindowOpen : public ::testing::Environment {
public:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        m_wnd.CreateEx(0, nullptr, "keeper", WS_POPUP | WS_VISIBLE, -10, -10, 1, 1, nullptr, nullptr);
    }
    void TearDown() override { m_wnd.DestroyWindow(); }

private:
    CWnd m_wnd;
};

[[maybe_unused]] ::testing::Environment* const s_keeper = ::testing::AddGlobalTestEnvironment(new KeepOneWindowOpen);

}  // namespace
