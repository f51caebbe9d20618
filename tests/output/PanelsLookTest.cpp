// The master strip, the delay-unit selector and the distance panel as the
// page shows them, written as pictures per language (TEST_OUTPUT_DIR, else
// the working folder) to look at.

#include "PanelsFixture.h"

#include "controls/SkinPainters.h"
#include "output/PanelSkinIds.h"
#include "pages/PanelSkins.h"
#include "platform/gui/DcImpl.h"

#include <cstdlib>
#include <functional>

namespace {

std::string OutputPath(const std::string& name)
{
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

class PanelsLookTest : public PanelsFixture {
protected:
    // A state worth looking at: a muted master at -12 dB, distances from a
    // calculation, output 2's speakers lit with its link group; then each
    // language in turn, skinned and refreshed.
    void ForEachLanguage(const std::function<void(const std::string& lang)>& look)
    {
        g_nMasterLevel = 48;
        g_bMasterOn = 0;
        const int delays[8] = {120, 0, 240, 360, 480, 600, 700, 700};
        for (int n = 0; n < 8; ++n)
            Out(n).SetDelay(static_cast<short>(delays[n]));
        g_bDistanceDelays = 1;
        g_bAnyOutputLinked = 1;
        g_outputLinkKey[2] = g_outputLinkKey[3] = g_outputLinkKey[6] = 3;
        const char* suffix[] = {"en", "zh", "de"};
        for (int nLanguage : {0, 1, 2}) {
            SwitchLanguage(nLanguage);
            m_page->RefreshPage();
            Pump();
            Car().HighlightSpeakers(2);
            look(suffix[nLanguage]);
        }
    }
};

TEST_F(PanelsLookTest, RendersInEachLanguage)
{
    ForEachLanguage([this](const std::string& lang) {
        Car().m_editDistance[4].SetFocus();
        Pump();
        EXPECT_TRUE(m_page->RenderToImageFile(OutputPath("output_panels_" + lang + ".png").c_str()));
        EXPECT_TRUE(Car().RenderToImageFile(OutputPath("distance_panel_" + lang + ".png").c_str()));
        EXPECT_TRUE(Strip().RenderToImageFile(OutputPath("master_strip_" + lang + ".png").c_str()));
        EXPECT_TRUE(Selector().RenderToImageFile(OutputPath("unit_selector_" + lang + ".png").c_str()));

        // Lit speakers glow in the accent colour, the others stay dark.
        CShownPixels shown(Car());
        for (int n = 0; n < 8; ++n) {
            CRect rc;
            Car().m_btnSpeaker[n].GetWindowRect(&rc);
            Car().ScreenToClient(&rc);
            const bool bLit = n == 2 || n == 3 || n == 6;
            EXPECT_EQ(shown.Shows(rc, skin::CLR_ACCENT, 8), bLit) << lang << " " << n;
        }
    });
}

// Drawn at the screen's pixel ratio: the panels' pictures are as sharp as
// the main window's.
class PanelsRatioTwoLookTest : public PanelsLookTest {
protected:
    void SetUp() override
    {
        AfxSetDevicePixelRatio(2.0);
        PanelsLookTest::SetUp();
    }
    void TearDown() override
    {
        PanelsLookTest::TearDown();
        AfxSetDevicePixelRatio(0);
    }
};

TEST_F(PanelsRatioTwoLookTest, RendersAtPixelRatioTwo)
{
    ForEachLanguage([this](const std::string& lang) {
        EXPECT_TRUE(Car().RenderToDeviceImageFile(OutputPath("distance_panel_x2_" + lang + ".png").c_str()));
        EXPECT_TRUE(Strip().RenderToDeviceImageFile(OutputPath("master_strip_x2_" + lang + ".png").c_str()));
        EXPECT_TRUE(Selector().RenderToDeviceImageFile(OutputPath("unit_selector_x2_" + lang + ".png").c_str()));
        // The longest unit name in each language, and the list open.
        Strip().SetUnitSel(0);
        Strip().m_btnUnit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        Pump();
        EXPECT_TRUE(Strip().RenderToDeviceImageFile(OutputPath("master_unit_x2_" + lang + ".png").c_str()));
        if (CDropBtnWnd* pDrop = Strip().m_btnUnit.GetDropWnd()) {
            EXPECT_TRUE(pDrop->RenderToDeviceImageFile(OutputPath("master_units_x2_" + lang + ".png").c_str()));
        }
        Strip().m_btnUnit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        Pump();
    });
}

}  // namespace
