// The eight strips in each language, with a selected output, link groups,
// mixed inputs, a muted and a phase-inverted output, and input labels lit by
// the source; written as pictures to look at.

#include "StripTestKit.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "platform/gui/DcImpl.h"

#include <cstdlib>

namespace {

class StripLookTest : public StripPageTest {
protected:
    void SetUp() override
    {
        g_outputLinkKey[2] = g_outputLinkKey[3] = 4;
        g_outputLinkKey[6] = 10;
    }
    void TearDown() override { AfxSetDevicePixelRatio(0); }
    void Show(int nLanguage);
};

void StripLookTest::Show(int nLanguage)
{
    ShowSampleStrips(nLanguage);
    Strip(2).SetSelected(TRUE);
    Strip(3).SetSelected(TRUE);
    m_page.SetFocus();
}

TEST_F(StripLookTest, RendersInEachLanguage)
{
    Build(4);
    const char* names[] = {"strips_en.png", "strips_zh.png", "strips_de.png"};
    for (int nLanguage : {0, 1, 2}) {
        Show(nLanguage);
        Render(m_page, names[nLanguage]);
    }
}

TEST_F(StripLookTest, RendersSharpAtTwiceThePixelRatio)
{
    AfxSetDevicePixelRatio(2);
    Build(4);
    Show(1);
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/strips_zh_x2.png";
    ::Pump();
    EXPECT_TRUE(m_page.RenderToDeviceImageFile(path.c_str()));
}

} // namespace
