// The output page as a user sees it, written as pictures per language
// (TEST_OUTPUT_DIR, else the working folder) to look at: a shaped EQ in
// parametric mode, graphic mode with bands outside the crossover, bypassed
// bands with the whole EQ held.

#include "OutputPageFixture.h"

#include "model/Filter.h"
#include "output/OutputPageSkinIds.h"
#include "platform/gui/DcImpl.h"

#include <cstdlib>

namespace {

std::string OutputPath(const std::string& name)
{
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

class OutputPageLookTest : public OutputPageFixture {
protected:
    // Output 0 with a shaped EQ and a band-pass crossover.
    void ShapeEq()
    {
        const int gains[] = {260, 240, 170, 150, 230, 200, 215, 120};
        for (int i = 0; i < 8; ++i)
            Out(0).GetBand(3 * i + 2)->SetGainCode(gains[i]);
        Out(0).GetBand(20)->SetBandwidthIndex(120);
        Out(0).GetHpf()->SetFrequency(63, FALSE);
        Out(0).GetHpf()->SetSlope(SLOPE_24DB, FALSE);
        Out(0).GetLpf()->SetFrequency(12500, FALSE);
        Out(0).GetLpf()->SetFamily(FAMILY_BESSEL, FALSE);
    }
    void Render(const std::string& name)
    {
        m_page->RefreshPage();
        Pump();
        EXPECT_TRUE(m_page->RenderToImageFile(OutputPath(name).c_str()));
    }
};

TEST_F(OutputPageLookTest, RendersInEachLanguage)
{
    ShapeEq();
    SwitchLanguage(0);
    m_page->SelectBand(8);
    Render("output_page_en.png");

    SwitchLanguage(1);
    Out(0).SetGraphicEq(1);
    Render("output_page_graphic_zh.png");

    SwitchLanguage(2);
    Out(0).SetGraphicEq(0);
    Out(0).GetBand(2)->SetBypass(TRUE);
    Out(0).GetBand(11)->SetBypass(TRUE);
    Render("output_page_bypass_de.png");
}

}  // namespace
