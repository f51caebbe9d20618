// A frame loaded from a resource takes the first line of its resource
// string as its title; the lines after it describe the document type.

#include "GuiTestSupport.h"

#include "platform/gui/Frame.h"
#include "platform/gui/Resources.h"

#include <functional>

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
    struct Case {
        const char* resource;
        const char* title;
    };
    const Case cases[] = {
        {"Nerio DSP\nPreset\nPreset\n\n\nNerio.Preset\nNerio Preset", "Nerio DSP"},
        {"Only a title", "Only a title"},
        {"\nPreset\nPreset", ""},
    };
    struct Kind {
        const char* name;
        std::function<CFrameWnd*()> make;
        DWORD dwStyle;
    };
    const Kind kinds[] = {
        {"frame", [] { return new CFrameWnd; }, WS_OVERLAPPEDWINDOW},
        {"MDI child", [] { return new CMDIChildWnd; }, WS_CHILD},
    };
    UINT nID = IDR_TITLE_FIRST;
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            AfxRegisterString(nID, c.resource);
            CFrameWnd* pFrame = kind.make();
            ASSERT_TRUE(pFrame->LoadFrame(nID, kind.dwStyle, &m_host, nullptr)) << kind.name;
            CString title;
            pFrame->GetWindowText(title);
            EXPECT_EQ(title, CString(c.title)) << kind.name << " from " << c.resource;
            pFrame->DestroyWindow();  // deletes itself
            ++nID;
        }
    }
}

} // namespace
