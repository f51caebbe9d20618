// The slot dialog against the simulated unit over loopback TCP: loading a
// slot by a double click, saving under a new name, deleting; and the
// preset menu's device items, greyed without the link, opening the dialog
// with the unit's six names.

#include "PresetViewFixture.h"
#include "ProgramDlgProbe.h"
#include "QtInput.h"

#include "model/DeviceFrame.h"
#include "shell/Language.h"

#include <QObject>
#include <QTimer>

#include <cstring>

namespace {

// Reads the name from the start of a unit record and stops at the first zero byte. A name that
// fills all 16 bytes has no zero and is taken as 16 bytes.
std::string NameOf(const unitsim::PresetBytes& record)
{
    return std::string(reinterpret_cast<const char*>(record.data()), strnlen(reinterpret_cast<const char*>(record.data()), 16));
}

// Zeroes the first 16 bytes of the 1-based slot in the unit's image, then copies the name without
// a terminator, so the zeroed bytes end it.
void NameSlot(unitsim::CUnitImage& image, int nSlot, const char* pszName)
{
    std::fill(image.stored[nSlot - 1].begin(), image.stored[nSlot - 1].begin() + 16, BYTE(0));
    std::memcpy(image.stored[nSlot - 1].data(), pszName, std::strlen(pszName));
}

class ProgramDlgUnitSimTest : public UnitSimViewTest {
protected:
    // The dialog is destroyed and the global pointer cleared before the base fixture's teardown
    // runs.
    void TearDown() override
    {
        if (::IsWindow(m_dlg.m_hWnd))
            m_dlg.DestroyWindow();
        g_pProgramDlg = nullptr;
        UnitSimViewTest::TearDown();
    }
    void Open(int nMode)
    {
        // The dialog gets the fixture's view before Create, so its loads, saves and deletes go
        // through that view to the simulated unit.
        m_dlg.m_pView = m_pView;
        m_dlg.m_nMode = nMode;
        ASSERT_TRUE(m_dlg.Create(IDD_PROGRAM, nullptr));
        m_dlg.ShowWindow(SW_SHOW);
        AfxPumpMessages();
    }
    // Focuses the row's name cell and sends the action button's click. The dialog's mode decides
    // whether that loads, saves or deletes.
    void Action(int nRow)
    {
        m_dlg.m_grid.SetFocusCell(nRow, 1);
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PROGRAM_ACTION, BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_dlg.m_btnAction.m_hWnd));
    }
    CPoint CellCentre(int nRow, int nCol)
    {
        CRect rc;
        EXPECT_TRUE(m_dlg.m_grid.GetCellRect(nRow, nCol, &rc));
        return rc.CenterPoint();
    }
    // As a mouse gives it: press, release, double click, release.
    void DoubleClick(int nRow, int nCol)
    {
        const CPoint pt = CellCentre(nRow, nCol);
        QtClick(m_dlg.m_grid, pt);
        QtDoubleClick(m_dlg.m_grid, pt);
        QtMouseRelease(m_dlg.m_grid, pt);
        AfxPumpMessages();
    }
    CProbeProgramDlg m_dlg;
};

// Row 3 is index 2 of the unit's stored records. After the read, the live record's blocks must
// equal that slot's blocks.
TEST_F(ProgramDlgUnitSimTest, ADoubleClickOnRowThreeInLoadModeReadsPresetThree)
{
    StartWithUnit();
    Open(PROGRAM_MODE_LOAD);
    m_sim.ClearWrites();
    // A double click on the header row must start no read, which the absent progress display
    // shows.
    DoubleClick(0, 1);
    EXPECT_FALSE(ProgressShown()) << "the header row reads nothing";

    DoubleClick(3, 1);
    EXPECT_TRUE(ProgressShown());
    ASSERT_TRUE(PumpUntilIdle());
    const unitsim::CUnitImage unit = m_sim.Snapshot();
    EXPECT_EQ(Blocks(reinterpret_cast<const BYTE*>(&g_liveRecord)), Blocks(unit.stored[2].data()));
    EXPECT_STREQ(g_liveRecord.szName, "Preset 3");
    EXPECT_EQ(ShownPresetName(), "Preset 3");
    EXPECT_TRUE(m_dlg.IsWindowVisible()) << "the dialog stays open";
}

// Slot 5 is named "Bass" in the unit's image before the view starts, so the grid shows the unit's
// names rather than local ones.
TEST_F(ProgramDlgUnitSimTest, ANameOfAnotherSlotIsRefusedTheSlotsOwnTakenBlanksKept)
{
    StartWithUnit([](unitsim::CUnitImage& image) { NameSlot(image, 5, "Bass"); });
    Open(PROGRAM_MODE_SAVE);
    EXPECT_EQ(std::string(m_dlg.m_grid.GetItemText(5, 1)), "Bass") << "the unit's names";

    m_dlg.m_strNameAnswer = "Bass";
    Action(2);
    ASSERT_EQ(m_dlg.m_refusals.size(), 1u);
    EXPECT_EQ(m_dlg.m_refusals[0].first, "Have been the same machine preset name!");
    ASSERT_TRUE(PumpUntilIdle());
    // After pumping, any write the refused save had sent would have reached the unit, so slot 2
    // still holding "Preset 2" shows nothing was written.
    EXPECT_EQ(NameOf(m_sim.Snapshot().stored[1]), "Preset 2");

    m_dlg.m_strNameAnswer = "             ";
    Action(3);
    ASSERT_EQ(m_dlg.m_refusals.size(), 2u);
    EXPECT_EQ(m_dlg.m_refusals[1].first, "The machine preset name can not be all spaces!");

    m_dlg.m_strNameAnswer = "Bass";
    Action(5);
    ASSERT_TRUE(PumpUntilIdle());
    // The refusal count stays at the 2 of the two refused attempts, so the saves to slot 5 and
    // slot 3 pass.
    EXPECT_EQ(m_dlg.m_refusals.size(), 2u) << "its own name is free for it";
    EXPECT_EQ(NameOf(m_sim.Snapshot().stored[4]), "Bass");

    m_dlg.m_strNameAnswer = " Bass ";
    Action(3);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(m_dlg.m_refusals.size(), 2u) << "the first 13 bytes differ";
    const unitsim::CUnitImage unit = m_sim.Snapshot();
    EXPECT_EQ(NameOf(unit.stored[2]), " Bass ") << "stored as entered";
    EXPECT_EQ(Blocks(unit.stored[2].data()), Blocks(reinterpret_cast<const BYTE*>(&g_liveRecord)))
        << "the live sound went into the slot";
    EXPECT_EQ(std::string(m_dlg.m_grid.GetItemText(3, 1)), " Bass ");
}

// The unit starts with preset 4 as current. Deleting slot 2 clears only its name, deleting slot 4
// also resets the current number to 0, and answering No leaves slot 5 as it was.
TEST_F(ProgramDlgUnitSimTest, DeletingTheCurrentPresetAlsoClearsTheCurrentNumber)
{
    StartWithUnit([](unitsim::CUnitImage& image) { image.currentPreset = 4; });
    ASSERT_EQ(g_nCurrentPreset, 4);
    Open(PROGRAM_MODE_DELETE);
    m_dlg.m_nAnswer = IDYES;

    Action(2);
    ASSERT_TRUE(PumpUntilIdle());
    unitsim::CUnitImage unit = m_sim.Snapshot();
    EXPECT_EQ(NameOf(unit.stored[1]), "");
    EXPECT_EQ(unit.currentPreset, 4) << "another slot: only its name";
    EXPECT_EQ(std::string(m_dlg.m_grid.GetItemText(2, 1)), "");

    Action(4);
    ASSERT_TRUE(PumpUntilIdle());
    unit = m_sim.Snapshot();
    EXPECT_EQ(NameOf(unit.stored[3]), "");
    EXPECT_EQ(unit.currentPreset, 0);
    EXPECT_EQ(NameOf(unit.stored[4]), "Preset 5") << "the others stay";

    m_dlg.m_nAnswer = IDNO;
    Action(5);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(NameOf(m_sim.Snapshot().stored[4]), "Preset 5");
}

TEST_F(ProgramDlgUnitSimTest, TheDeviceItemsOpenTheDialogWithTheUnitsNames)
{
    StartWithUnit();
    struct Case {
        UINT nCommand;
        int nMode;
        const char* action;
    } cases[] = {
        {ID_DEVICE_PRESET_LOAD, PROGRAM_MODE_LOAD, "Load"},
        {ID_DEVICE_PRESET_SAVE, PROGRAM_MODE_SAVE, "Save"},
        {ID_DEVICE_PRESET_DELETE, PROGRAM_MODE_DELETE, "Delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        std::vector<std::string> names;
        int nMode = -1;
        std::string action;
        QObject context;
        // Command runs the dialog modally and does not return until it closes. This zero-delay
        // timer fires inside that modal loop, records the mode, the action text and the six names,
        // then sends Cancel to end it. The timer is tied to context, so the callback is dropped if
        // it has not run by the end of the iteration.
        QTimer::singleShot(0, &context, [&] {
            auto* pDlg = static_cast<CProgramDlg*>(g_pProgramDlg);
            // If no dialog is open, nothing is recorded, and the expectations below fail against
            // -1 and empty values.
            if (!pDlg)
                return;
            nMode = pDlg->m_nMode;
            CString str;
            pDlg->m_btnAction.GetWindowText(str);
            action = str;
            for (int n = 1; n <= 6; ++n)
                names.push_back(std::string(pDlg->m_grid.GetItemText(n, 1)));
            pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        Command(c.nCommand);
        EXPECT_EQ(nMode, c.nMode);
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(names, (std::vector<std::string>{"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5",
                                                   "Preset 6"}));
        EXPECT_EQ(g_pProgramDlg, nullptr) << "cleared after the modal run";
    }
}

// The preset menu as it opens: positions 0-2 and 7-8 need the link.
class PresetMenuTest : public UnitSimViewTest {
protected:
    // The grey state of each of the menu's nine positions.
    std::vector<bool> GreyedPositions()
    {
        // The chooser records each position's grey state and ID and returns 0, dismissing the
        // menu. The expected IDs show the separators as 0 at positions 3 and 6.
        std::vector<bool> greyed;
        std::vector<UINT> ids;
        AfxSetPopupMenuChooser([&](const CMenu& menu, CPoint) {
            for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
                greyed.push_back((menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0);
                ids.push_back(menu.GetMenuItemID(static_cast<int>(i)));
            }
            return 0u;
        });
        Command(IDC_PRESET_MENU);
        AfxPumpMessages();
        AfxSetPopupMenuChooser(nullptr);
        EXPECT_EQ(ids, (std::vector<UINT>{ID_DEVICE_PRESET_LOAD, ID_DEVICE_PRESET_SAVE, ID_DEVICE_PRESET_DELETE, 0,
                                          ID_PRESET_FILE_READ, ID_PRESET_FILE_SAVE, 0, ID_ALL_PRESETS_FILE_READ,
                                          ID_ALL_PRESETS_FILE_SAVE}));
        return greyed;
    }
};

TEST_F(PresetMenuTest, DeviceItemsAreGreyedWhileTheLinkIsDown)
{
    StartView();
    ASSERT_FALSE(g_bDeviceConnected);
    // Without the unit, only the three device items and the two all-presets items are greyed. The
    // single-file items and the separators stay enabled.
    EXPECT_EQ(GreyedPositions(), (std::vector<bool>{true, true, true, false, false, false, false, true, true}));
}

// With the unit connected, none of the nine positions is greyed.
TEST_F(PresetMenuTest, DeviceItemsAreEnabledWithTheLink)
{
    StartWithUnit();
    EXPECT_EQ(GreyedPositions(), (std::vector<bool>(9, false)));
}

} // namespace
