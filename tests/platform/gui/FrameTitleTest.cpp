// A frame loaded from a resource takes the first line of its resource
// string as its title; the lines after it describe the document type.

#include "GuiTestSupport.h"

#include "platform/gui/Frame.h"
#include "platform/gui/Resources.h"

#include <functional>
#include <utility>

namespace {

constexpr UINT IDR_TITLE_FIRST = 3310;

class FrameTitle : public GuiTest {
protected:
    CTestHost m_host;
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(m_host.CreateHost(200, 100));
    }
};

TEST_F(FrameTitle, FramesTakeTheFirstLineOfTheirResourceString)
{
    // Resource string, then the title it gives.
    const std::pair<const char*, const char*> titles[] = {
        {"Nerio DSP\nPreset\nPreset\n\n\nNerio.Preset\nNerio Preset", "Nerio DSP"},
        {"Only a title", "Only a title"},
        {"\nPreset\nPreset", ""},
    };
    UINT nID = IDR_TITLE_FIRST;
    auto expectTitles = [&](const char* kind, const std::function<CFrameWnd*()>& make, DWORD dwStyle) {
        for (const auto& [resource, title] : titles) {
            AfxRegisterString(nID, resource);
            CFrameWnd* pFrame = make();
            ASSERT_TRUE(pFrame->LoadFrame(nID++, dwStyle, &m_host, nullptr)) << kind;
            CString shown;
            pFrame->GetWindowText(shown);
            EXPECT_EQ(shown, CString(title)) << kind << " from " << resource;
            pFrame->DestroyWindow();  // deletes itself
        }
    };
    expectTitles("frame", [] { return new CFrameWnd; }, WS_OVERLAPPEDWINDOW);
    expectTitles("MDI child", [] { return new CMDIChildWnd; }, WS_CHILD);
}

} // namespace
