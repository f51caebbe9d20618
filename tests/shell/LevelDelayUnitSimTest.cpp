// The level-and-delay page bound to the main view's parameter set and the
// view linked to the simulated unit over loopback: an output level, an
// output delay, the master level and an input choice reach the unit.

#include "PresetViewFixture.h"

#include "input/Level_Delay_Dlg.h"
#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerTypes.h"
#include "output/OutputGlobals.h"

#include <memory>

namespace {

class LevelDelayUnitSimTest : public UnitSimViewTest {
protected:
    // The view is linked to the simulated unit, and its start-up writes are cleared so the checks
    // see only the page's edits.
    void SetUp() override
    {
        UnitSimViewTest::SetUp();
        StartWithUnit();
        m_sim.ClearWrites();
    }
    void TearDown() override
    {
        // The window is destroyed before the unique_ptr frees the object, and both happen before
        // the base fixture tears the view down.
        if (m_pPage && m_pPage->m_hWnd)
            m_pPage->DestroyWindow();
        m_pPage.reset();
        UnitSimViewTest::TearDown();
    }
    // Focuses, selects all, types each character and returns focus to the page, so the edit loses
    // focus as after a user's typing.
    void Type(CNumEdit& edit, const char* text)
    {
        edit.SetFocus();
        edit.SetSel(0, -1);
        for (const char* p = text; *p; ++p)
            edit.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
        m_pPage->SetFocus();
    }
    std::unique_ptr<CLevel_Delay_Dlg> m_pPage;
};

TEST_F(LevelDelayUnitSimTest, EditsReachTheUnit)
{
    // Output 2 gets a speaker type and the groups are rebuilt before the page opens, so its
    // refresh sees them. Distances are set to ms before typing the position.
    g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + 2] = SPEAKER_TYPE_FRONT_RIGHT_TWEETER;
    g_speakerGroups.Build();
    g_nDistanceUnit = DISTANCE_UNIT_MS;
    // The view and data pointers are set before Create, so the page is bound when its window comes
    // up.
    m_pPage = std::make_unique<CLevel_Delay_Dlg>(m_pView);
    m_pPage->m_pView = m_pView;
    m_pPage->m_pKtvData = m_pView->m_pData;
    ASSERT_TRUE(m_pPage->Create(IDD_LEVEL_DELAY, m_pView));
    m_pPage->SetLanguageSkin();
    m_pPage->RefreshPage();

    Type(m_pPage->m_editOutput[2], "-6");
    Type(m_pPage->m_editPosition[3], "1");
    EXPECT_TRUE(Wrote(FRAME_TYPE_OUTPUT, 2, 31));
    // The delay is read back from the spin after the edit, so the check below compares the unit's
    // bytes against whatever value the page settled on.
    const int nDelay = m_pPage->m_spinPosition[3].GetPos();
    ASSERT_GT(nDelay, 0);
    ASSERT_TRUE(PumpUntil([&] {
        const unitsim::CUnitImage unit = m_sim.Snapshot();
        const BYTE* pLevel = unit.live.data() + offsetof(PresetRecord, outputs) + 2 * sizeof(OutputBlock) +
                             offsetof(OutputBlock, level);
        // On, polarity, level 540 and the delay, little-endian.
        return pLevel[0] == 1 && pLevel[2] == 0x1C && pLevel[3] == 0x02 && pLevel[4] == (nDelay & 0xFF) &&
               pLevel[5] == (nDelay >> 8);
    })) << "level and delay of output 2 in the unit's live image";

    m_sim.ClearWrites();
    Type(m_pPage->m_editMaster, "-20");
    // Input button 3 together with master -20: the unit must show source 3 and the master level 40
    // as two bytes, 40 then 0.
    m_pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LD_INPUT_SELECT_FIRST + 3, BN_CLICKED), 0);
    EXPECT_TRUE(Wrote(FRAME_TYPE_SYSTEM, SYS_INPUT_SETUP, 0));
    EXPECT_TRUE(Wrote(FRAME_TYPE_SYSTEM, SYS_MASTER_SETUP, 0));
    ASSERT_TRUE(PumpUntil([&] {
        const unitsim::CUnitImage unit = m_sim.Snapshot();
        return unit.inputSetup[INPUT_SETUP_SOURCE] == 3 && unit.masterSetup[MASTER_SETUP_LEVEL] == 40 && unit.masterSetup[MASTER_SETUP_LEVEL + 1] == 0;
    }));
}

}  // namespace
