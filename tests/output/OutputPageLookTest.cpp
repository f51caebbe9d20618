// The output page as a user sees it, written as pictures per language
// (TEST_OUTPUT_DIR, else the working folder) to look at: a shaped EQ in
// parametric mode, graphic mode with bands outside the crossover, bypassed
// bands with the whole EQ held; a link group with a linked pair and the
// members' curves shown under the selected one.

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
    void ShapeEq(int nOutput = 0)
    {
        const int gains[] = {260, 240, 170, 150, 230, 200, 215, 120};
        for (int i = 0; i < 8; ++i)
            Out(nOutput).GetBand(3 * i + 2 + nOutput)->SetGainCode(gains[i]);
        Out(nOutput).GetBand(20)->SetBandwidthIndex(120);
        Out(nOutput).GetHpf()->SetFrequency(63, FALSE);
        Out(nOutput).GetHpf()->SetSlope(SLOPE_24DB, FALSE);
        Out(nOutput).GetLpf()->SetFrequency(12500, FALSE);
        Out(nOutput).GetLpf()->SetFamily(FAMILY_BESSEL, FALSE);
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

// Outputs 0, 2 and 4 in link group 3, pair 2/3 linked, the members'
// curves shown; graphic mode.
TEST_F(OutputPageLookTest, LinkGroupAndLinkedPairInEachLanguage)
{
    for (int n : {0, 2, 4})
        ShapeEq(n);
    for (int n : {0, 2, 4}) {
        g_outputLinkKey[n] = 3;
        m_page->ShowStripLinkKey(n, 3);
    }
    g_bCurveVisible[2] = g_bCurveVisible[4] = 1;
    Click(*m_page, 4700);
    Out(0).SetGraphicEq(1);
    const char* names[] = {"en", "zh", "de"};
    for (int nLanguage : {0, 1, 2}) {
        SwitchLanguage(nLanguage);
        m_page->SelectBand(14);
        Render(std::string("output_page_linked_") + names[nLanguage] + ".png");
    }
    EXPECT_FALSE(m_page->m_strip[3].IsWindowVisible());
}

}  // namespace
