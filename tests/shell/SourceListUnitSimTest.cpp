// The main view's input-source list against the simulated unit: it opens
// with every source in sight, and the wheel turned over the open list looks
// through it without choosing, so nothing reaches the unit.

#include "PresetViewFixture.h"
#include "QtInput.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"

namespace {

class SourceListUnitSimTest : public UnitSimViewTest {};

TEST_F(SourceListUnitSimTest, OpensWithEverySourceAndTheWheelOverItSendsNothing)
{
    // Optical, the third of four items.
    StartWithUnit([](unitsim::CUnitImage& image) { image.inputSetup[INPUT_SETUP_SOURCE] = 0; });
    CComBoxBtn& button = m_pView->m_btnInputSource;
    ASSERT_EQ(button.GetCurSel(), 2);
    m_sim.ClearWrites();

    QtClick(button, CPoint(5, 5));
    QtMouseMove(button, CPoint(6, 6));  // hands the open list the focus
    AfxPumpMessages();
    ASSERT_TRUE(button.GetDropWnd()->IsShown());
    CDropBtnList& list = *button.GetDropWnd()->m_pList;
    EXPECT_EQ(list.GetTopIndex(), 0) << "all four sources fit: the list starts at the first";

    CRect rc;
    list.GetClientRect(&rc);
    for (int nDelta : {-120, -120, 120, -120})
        QtWheel(list, rc.CenterPoint(), nDelta);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_TRUE(button.GetDropWnd()->IsShown());
    EXPECT_EQ(button.GetCurSel(), 2);
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_SOURCE], 0);
    EXPECT_TRUE(m_sim.WritesApplied().empty()) << "no source frame went out";
    EXPECT_EQ(m_sim.Snapshot().inputSetup[INPUT_SETUP_SOURCE], 0);

    // The open list in each language, to look at.
    QtClick(button, CPoint(5, 5));
    for (int nLanguage : {1, 0, 2}) {
        g_nLanguage = nLanguage;
        m_pView->RefreshLanguageTexts();
        QtClick(button, CPoint(5, 5));
        AfxPumpMessages();
        ASSERT_TRUE(button.GetDropWnd()->IsShown());
        EXPECT_EQ(list.GetTopIndex(), 0);
        const std::string png = PictureDir() + "/source-list-" + std::to_string(nLanguage) + ".png";
        EXPECT_TRUE(button.GetDropWnd()->RenderToImageFile(png.c_str())) << png;
        QtClick(button, CPoint(5, 5));
    }
}

}  // namespace
