// Link keys between the program and a simulated unit whose keys were
// written by another tool as channel masks: the program reads them as group
// numbers, and the unit must hold the same numbers, so that a join made with
// the strips' link buttons, which writes only the joining output's key,
// still forms one group when the unit is read again. The read alone leaves
// the live preset's name as it was. The link-group editor's writes keep
// one group the same way.

#include "PresetViewFixture.h"
#include "ProgramDlgProbe.h"
#include "QtInput.h"
#include "ViewDialogs.h"

#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "output/Link_Dlg.h"
#include "output/OutRoute_Dlg.h"
#include "output/OutputDlg.h"
#include "support/PresetFileBytes.h"

#include <QObject>
#include <QTimer>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr BYTE MASK_KEY = 0x30;  // the channel mask of outputs 4 and 5
constexpr int LINK_KEY_BYTE = 287;

using Keys = std::vector<int>;

class LinkKeysUnitSimTest : public UnitSimViewTest {
protected:
    void TearDown() override
    {
        if (::IsWindow(m_slots.m_hWnd))
            m_slots.DestroyWindow();
        g_pProgramDlg = nullptr;
        UnitSimViewTest::TearDown();
    }
    // The unit's live preset is named "Stage"; the outputs of maskedLive
    // hold the mask key live, those of maskedSlot3 in stored preset 3.
    void StartProgram(const Keys& maskedLive, const Keys& maskedSlot3)
    {
        StartWithUnit([&](unitsim::CUnitImage& image) {
            std::fill(image.live.begin(), image.live.begin() + unitsim::NAME_SIZE, 0);
            const std::string name = "Stage";
            std::copy(name.begin(), name.end(), image.live.begin());
            for (int o : maskedLive)
                image.live[static_cast<size_t>(OutputByte(o, LINK_KEY_BYTE))] = MASK_KEY;
            for (int o : maskedSlot3)
                image.stored[2][static_cast<size_t>(OutputByte(o, LINK_KEY_BYTE))] = MASK_KEY;
        });
        m_pFrame->ShowWindow(SW_SHOW);
        AfxPumpMessages();
    }
    COutputDlg& Page() { return m_pView->m_outputDlg; }

    static Keys KeysOf(const BYTE* pRecord)
    {
        Keys keys;
        for (int o = 0; o < NUM_OUTPUTS; ++o)
            keys.push_back(pRecord[OutputByte(o, LINK_KEY_BYTE)]);
        return keys;
    }
    // The outputs whose key byte the unit was sent since the writes were
    // cleared: their limiter-and-link group or their whole block.
    std::set<int> OutputsSentAKey()
    {
        std::set<int> outputs;
        for (const unitsim::UnitWrite& w : m_sim.WritesApplied())
            if (w.type == FRAME_TYPE_OUTPUT && w.preset == 0 &&
                (w.group == OUTPUT_GROUP_LIMITER || w.payloadSize == sizeof(OutputBlock)))
                outputs.insert(w.channel);
        return outputs;
    }
    Keys UnitLiveKeys() { return KeysOf(m_sim.Snapshot().live.data()); }
    Keys UnitSlot3Keys() { return KeysOf(m_sim.Snapshot().stored[2].data()); }
    static Keys ProgramKeys() { return Keys(g_outputLinkKey, g_outputLinkKey + NUM_OUTPUTS); }
    std::string UnitLiveName()
    {
        const unitsim::PresetBytes live = m_sim.Snapshot().live;
        std::string name(live.begin(), live.begin() + unitsim::NAME_SIZE);
        name.erase(name.find_last_not_of(std::string(" \0", 2)) + 1);
        return name;
    }

    // Both sides hold these keys once the queue has run empty.
    void ExpectKeys(const Keys& keys)
    {
        ASSERT_TRUE(PumpUntilIdle());
        EXPECT_EQ(ProgramKeys(), keys);
        EXPECT_TRUE(PumpUntil([&] { return UnitLiveKeys() == keys; })) << ::testing::PrintToString(UnitLiveKeys());
    }
    // After a read: the keys, and the strips show which outputs are linked.
    void ExpectReadKeys(const Keys& keys)
    {
        ExpectKeys(keys);
        for (int o = 0; o < NUM_OUTPUTS; ++o)
            EXPECT_EQ(Page().m_strip[o].m_btnLink.GetCheck() != FALSE, keys[static_cast<size_t>(o)] != 0) << o;
    }
    // After a read and nothing else: nothing is left to send that could
    // rename the live preset, and the unit and the screen keep its name.
    void ExpectNameKept(const std::string& name)
    {
        ASSERT_TRUE(PumpUntilIdle());
        {
            CCriticalSectionGuard guard(g_sendLock);
            EXPECT_EQ(g_bLiveChanged, 0);
            for (int o = 0; o < NUM_OUTPUTS; ++o)
                EXPECT_EQ(m_pView->m_pData->GetOutput(o)->GetLimiterDirty(), 0) << o;
        }
        EXPECT_EQ(UnitLiveName(), name);
        EXPECT_EQ(ShownPresetName(), name);
    }

    void Click(CWnd& wnd)
    {
        CRect rc;
        wnd.GetClientRect(&rc);
        QtClick(wnd, rc.CenterPoint());
        AfxPumpMessages();
    }
    // Selects output `from` with its channel button, then joins output `to`
    // with a single click on its link button, which acts once the
    // double-click wait is over.
    void JoinWithClicks(int from, int to)
    {
        Click(Page().m_strip[from].m_btnChannel);
        ASSERT_EQ(g_nSelectedOutput, from);
        Click(Page().m_strip[to].m_btnLink);
        ASSERT_TRUE(PumpUntil([&] { return g_outputLinkKey[to] != 0; }));
        EXPECT_EQ(g_outputLinkKey[to], g_outputLinkKey[from]);
    }
    // The slot dialog in load mode: the slot's row, then its button.
    void LoadSlotWithClicks(int nSlot)
    {
        m_slots.m_pView = m_pView;
        m_slots.m_nMode = PROGRAM_MODE_LOAD;
        ASSERT_TRUE(m_slots.Create(IDD_PROGRAM, nullptr));
        m_slots.ShowWindow(SW_SHOW);
        AfxPumpMessages();
        CRect rc;
        ASSERT_TRUE(m_slots.m_grid.GetCellRect(nSlot, 1, &rc));
        QtClick(m_slots.m_grid, rc.CenterPoint());
        Click(m_slots.m_btnAction);
        ASSERT_TRUE(PumpUntil([nSlot] { return GetCurrentPreset() == nSlot && g_bDeviceConnected && !g_bTransferBusy; }));
    }
    // The connect button twice: the link closes, and opens again with a
    // whole read of the unit.
    void Reconnect()
    {
        Click(m_pView->m_btnConnect);
        ASSERT_TRUE(PumpUntil([] { return g_nConnectionKind == CONNECTION_NONE; }));
        Click(m_pView->m_btnConnect);
        ASSERT_TRUE(PumpUntil([] { return g_bDeviceConnected && !g_bTransferBusy; })) << "connected and read";
    }

    CProbeProgramDlg m_slots;
};

TEST_F(LinkKeysUnitSimTest, AThirdOutputJoinedToAMaskGroupStaysInItOnTheNextRead)
{
    StartProgram({4, 5}, {});
    ExpectReadKeys({0, 0, 0, 0, 1, 1, 0, 0});
    ExpectNameKept("Stage");

    JoinWithClicks(4, 6);
    ExpectKeys({0, 0, 0, 0, 1, 1, 1, 0});

    Reconnect();
    ExpectReadKeys({0, 0, 0, 0, 1, 1, 1, 0});
    EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[0], 0b1110000) << "one group of three";
}

// The unit loads the slot into its live state; the program writes the
// renumbered keys to the live state only, never to the slot.
TEST_F(LinkKeysUnitSimTest, AJoinAfterLoadingASlotWithMaskKeysStaysOneGroup)
{
    StartProgram({}, {1, 2});
    ExpectReadKeys({0, 0, 0, 0, 0, 0, 0, 0});
    LoadSlotWithClicks(3);
    ExpectReadKeys({0, 1, 1, 0, 0, 0, 0, 0});
    ExpectNameKept("Preset 3");
    EXPECT_EQ(UnitSlot3Keys(), Keys({0, MASK_KEY, MASK_KEY, 0, 0, 0, 0, 0}));

    JoinWithClicks(1, 3);
    ExpectKeys({0, 1, 1, 1, 0, 0, 0, 0});

    Reconnect();
    ExpectReadKeys({0, 1, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(UnitSlot3Keys(), Keys({0, MASK_KEY, MASK_KEY, 0, 0, 0, 0, 0}));
}

// The editor, opened from the strip's link menu, keeps the group's key. The
// outputs the group's settings are copied onto take whole blocks; output 4,
// whose settings they take, is never sent its key: the unit must hold it.
TEST_F(LinkKeysUnitSimTest, AnOutputAddedByTheLinkGroupEditorStaysInTheMaskGroupOnTheNextRead)
{
    StartProgram({4, 5}, {});
    ExpectReadKeys({0, 0, 0, 0, 1, 1, 0, 0});

    m_sim.ClearWrites();
    bool bEdited = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        CLink_Dlg* pDlg = ShownDialog<CLink_Dlg>();
        if (!pDlg)
            return;
        CListCtrl& operable = pDlg->m_listOperable;
        for (int r = 0; r < operable.GetItemCount(); ++r) {
            if (operable.GetItemText(r, 1) != "Channel7")
                continue;
            CRect rc;
            operable.GetSubItemRect(r, 1, LVIR_BOUNDS, rc);
            QtClick(operable, rc.CenterPoint());
            QtClick(pDlg->m_btnAdd, CPoint(5, 5));
            bEdited = true;
        }
        QtClick(pDlg->m_btnOK, CPoint(5, 5));
    });
    Page().m_strip[4].SendMessage(WM_COMMAND, MAKEWPARAM(ID_LINK_NEW_GROUP, 0), 0);
    ASSERT_TRUE(bEdited) << "the editor offered output 6";
    ASSERT_TRUE(PumpUntil([] { return g_outputLinkKey[6] != 0; }));
    ExpectKeys({0, 0, 0, 0, 1, 1, 1, 0});
    EXPECT_EQ(OutputsSentAKey(), (std::set<int>{5, 6}));

    Reconnect();
    ExpectReadKeys({0, 0, 0, 0, 1, 1, 1, 0});
}

} // namespace
