// The input page, which the program itself never opens, bound to a view
// connected to the simulated unit: its choices and band edits reach the
// unit.

#include "PresetViewFixture.h"

#include "input/InPutDlg.h"
#include "model/DeviceFrame.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"

namespace {

class InputPageUnitSimTest : public UnitSimViewTest {
protected:
    void OpenPage()
    {
        ASSERT_TRUE(m_page.Create(IDD_INPUT_PAGE, m_pView));
        m_page.m_pView = m_pView;
        m_page.AttachData(m_pView->m_pData);
        m_page.SetLanguageSkin();
        m_page.ShowInput(FALSE);
    }
    void TearDown() override
    {
        if (m_page.GetSafeHwnd())
            m_page.DestroyWindow();
        UnitSimViewTest::TearDown();
    }
    void Click(UINT nID) { m_page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
    CInPutDlg m_page;
};

TEST_F(InputPageUnitSimTest, ChoicesAndBandEditsReachTheUnit)
{
    StartWithUnit();
    OpenPage();
    m_sim.ClearWrites();

    // A status reply asked for before a write may still report the old
    // input; the unit's next one reports the new.
    Click(IDC_IN_INPUT0 + 4);
    ASSERT_TRUE(PumpUntil([&] { return m_sim.Snapshot().inputSetup[INPUT_SETUP_SOURCE] == 4 && g_nSelectedInput == 4; }));
    Click(IDC_IN_AUX_MODE0 + 2);
    ASSERT_TRUE(PumpUntil([&] {
        const auto setup = m_sim.Snapshot().inputSetup;
        return setup[INPUT_SETUP_AUX_MODE] == 2 && setup[INPUT_SETUP_SOURCE] == 3 && g_nSelectedInput == 3;
    })) << "AUX2 does not exist in mode 2: AUX1 plays";
    Click(IDC_IN_HILEVEL_MODE0 + 1);
    ASSERT_TRUE(PumpUntil([&] { return m_sim.Snapshot().inputSetup[INPUT_SETUP_HILEVEL_MODE] == 1; }));
    for (const unitsim::UnitWrite& w : m_sim.WritesApplied())
        EXPECT_EQ(w.channel, SYS_INPUT_SETUP) << "only the input setup was written so far";

    // A band edit goes through the model's pending mark and the scan.
    m_sim.ClearWrites();
    m_page.m_bands.m_spinGain[2].SetPos(260);
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IN_GAIN_SPIN + 2, 0), 0);
    EXPECT_EQ(m_pView->m_pData->GetMusic(g_nSelectedInput)->GetBand(2)->GetGainCode(), 260);
    EXPECT_TRUE(PumpUntil([&] { return !m_sim.WritesApplied().empty(); })) << "the band reached the unit";
    EXPECT_TRUE(PumpUntilIdle());
}

}  // namespace
