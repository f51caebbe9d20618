// The view's immediate commands: the input-source combo and its buttons,
// the mix cells, the memory slots, the factory reset, the Hi-Level mixing
// button and how the pair and link state of the live image reaches the
// output page and the link-group tables.

#include "PresetViewFixture.h"

#include "model/AppMessages.h"
#include "model/DeviceFrame.h"
#include "model/LinkGroups.h"
#include "platform/core/Notice.h"
#include "shell/INIT.h"
#include "shell/Language.h"

#include <QTimer>

namespace {

// System item and payload of a queued frame.
struct Sent {
    int nItem;
    std::vector<BYTE> payload;
};

class ViewCommandsTest : public PresetViewTest {
protected:
    void SetUp() override
    {
        PresetViewTest::SetUp();
        StartView();
        AfxPumpMessages();
        StandIns().clear();
    }

    std::vector<Sent> Drain()
    {
        std::vector<Sent> sent;
        CCriticalSectionGuard guard(g_sendLock);
        while (CSendData* p = m_pView->m_command.GetHead()) {
            const BYTE* d = p->GetData();
            sent.push_back({d[FRAME_POS_CHANNEL], std::vector<BYTE>(d + 14, d + 14 + (d[12] | (d[13] << 8)))});
            m_pView->m_command.DropHead();
        }
        return sent;
    }
    std::vector<int> Items()
    {
        std::vector<int> items;
        for (const Sent& s : Drain())
            items.push_back(s.nItem);
        return items;
    }
    void Connect() { m_pView->m_ioWorker.m_bConnected = 1; }
    std::vector<CString>& StandIns() { return m_pView->m_outputDlg.m_standInCalls; }
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (const CString& c : StandIns())
            calls.emplace_back(c);
        StandIns().clear();
        return calls;
    }
    // Shown on the form (the test's frame itself is never shown).
    static bool Shown(const CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
    LRESULT PickItem(int nItem)
    {
        return m_pView->SendMessage(UM_DROPLIST_SELCHANGE, IDC_INPUT_SOURCE, nItem);
    }
};

TEST_F(ViewCommandsTest, SourceTypeSetsTheComboAndWhichMixingButtonShows)
{
    const struct {
        int nSource;
        int nItem;
        bool b2823;
    } rows[] = {{0, 2, false}, {1, 0, true}, {2, 3, false}, {3, 1, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nSource);
        m_pView->SetSystemType(r.nSource, 0);
        EXPECT_EQ(m_pView->m_btnInputSource.GetCurSel(), r.nItem);
        EXPECT_EQ(Shown(m_pView->m_btn2823), r.b2823);
        EXPECT_EQ(Shown(m_pView->m_btnHiLevelMixing), !r.b2823);
        EXPECT_EQ(Calls(), std::vector<std::string>{"HighlightInputLabels " + std::to_string(r.nSource)});
    }
    m_pView->SetSystemType(5, 0);
    EXPECT_EQ(m_pView->m_btnInputSource.GetCurSel(), 1) << "other sources leave the combo";
    EXPECT_TRUE(Items().empty()) << "nothing sent without bSend";
}

// Choosing AUX while the source is optical, the mixer on.
TEST_F(ViewCommandsTest, ComboChoiceSendsTheMasterSetupFirstThenTheInputSetup)
{
    Connect();
    g_inputSetup[INPUT_SETUP_SOURCE] = 0;
    g_masterSetup[MASTER_SETUP_MIXER_MODE] = 1;
    PickItem(1);
    const std::vector<Sent> sent = Drain();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].nItem, SYS_MASTER_SETUP);
    EXPECT_EQ(sent[0].payload[MASTER_SETUP_MIXER_MODE], 0);
    EXPECT_EQ(sent[1].nItem, SYS_INPUT_SETUP);
    EXPECT_EQ(sent[1].payload[INPUT_SETUP_SOURCE], 3);
    EXPECT_EQ(m_pView->m_bSkipStatusSwitch, 1);
    EXPECT_TRUE(Shown(m_pView->m_btnHiLevelMixing));

    PickItem(1);
    EXPECT_TRUE(Items().empty()) << "the current source sends nothing";
    m_pView->SendMessage(UM_DROPLIST_SELCHANGE, IDC_INPUT_SOURCE + 1, 0);
    m_pView->SendMessage(UM_DROPLIST_SELCHANGE, IDC_INPUT_SOURCE, 40);
    EXPECT_TRUE(Items().empty()) << "another combo, or no input of the unit";
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_SOURCE], 3);
}

TEST_F(ViewCommandsTest, MixCellsShowOnTheStripAndOnALinkedPairOnly)
{
    g_linkGroups.m_bPairLinked[2] = 1;
    m_pView->SendMessage(UM_MIX_CELL_CHANGED, MixCellParam({7, 12}), 0);
    EXPECT_EQ(m_pView->m_nMixCell[7][11], 0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"ShowStripMix 7 12 0"});
    m_pView->SendMessage(UM_MIX_CELL_CHANGED, MixCellParam({2, 3}), 55);
    EXPECT_EQ(m_pView->m_nMixCell[2][2], 55);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowPairPanelMix 1 3 1", "ShowStripMix 2 3 1"}));

    // Cells outside the table change nothing at all.
    for (MixCell bad : {MixCell{8, 1}, MixCell{-1, 1}, MixCell{0, 0}, MixCell{0, 13}, MixCell{0, -1}})
        m_pView->SendMessage(UM_MIX_CELL_CHANGED, MixCellParam(bad), 0);
    EXPECT_TRUE(Calls().empty());
    int nChanged = 0;
    for (const auto& row : m_pView->m_nMixCell)
        for (int cell : row)
            nChanged += cell != 100;
    EXPECT_EQ(nChanged, 2);
    EXPECT_TRUE(Items().empty());
}

// Reports of one panel posted before the view handles either: each is
// filed in its own cell.
TEST_F(ViewCommandsTest, QueuedMixReportsKeepTheirCells)
{
    m_pView->PostMessage(UM_MIX_CELL_CHANGED, MixCellParam({4, 3}), 20);
    m_pView->PostMessage(UM_MIX_CELL_CHANGED, MixCellParam({4, 9}), 0);
    AfxPumpMessages();
    EXPECT_EQ(m_pView->m_nMixCell[4][2], 20);
    EXPECT_EQ(m_pView->m_nMixCell[4][8], 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowStripMix 4 3 1", "ShowStripMix 4 9 0"}));
}

TEST_F(ViewCommandsTest, MemorySlotButtonsSendOnlyANewSlot)
{
    Connect();
    EXPECT_EQ(g_memorySlots[64], 0);
    m_pView->SendMessage(WM_COMMAND, IDC_MEMORY_SLOT1);
    EXPECT_TRUE(Items().empty()) << "slot 1 is current";
    m_pView->m_btnMemorySlot[3].SetCheck(TRUE);  // slot 1's button, as the press left it
    m_pView->SendMessage(WM_COMMAND, IDC_MEMORY_SLOT1 + 2);
    EXPECT_EQ(g_memorySlots[64], 2);
    EXPECT_FALSE(m_pView->m_btnMemorySlot[3].GetCheck()) << "the old slot's button is released";
    const std::vector<Sent> sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nItem, SYS_MEMORY_SLOTS);
    EXPECT_EQ(sent[0].payload.size(), 66u);
    EXPECT_EQ(sent[0].payload[64], 2);
}

TEST_F(ViewCommandsTest, FactoryResetAsksFirst)
{
    CPresetProbeView::s_nResetAnswer = IDCANCEL;
    Command(ID_FACTORY_RESET);
    EXPECT_EQ(CPresetProbeView::s_nResetPrompts, 1);
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());

    CPresetProbeView::s_nResetAnswer = IDOK;
    g_nLanguage = 2;
    g_nSystemLcid = 0x0409;
    Command(ID_FACTORY_RESET);
    ASSERT_EQ(CPresetProbeView::s_messages.size(), 1u) << "no unit: the no-device notice";
    EXPECT_EQ(CPresetProbeView::s_messages[0].first, "Kein Gerät gefunden!");
    EXPECT_EQ(CPresetProbeView::s_messages[0].second, 2000u);
    EXPECT_TRUE(Items().empty());

    Connect();
    CPresetProbeView::s_messages.clear();
    Command(ID_FACTORY_RESET);
    EXPECT_EQ(Items(), std::vector<int>{SYS_FACTORY_RESET});
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());
}

TEST_F(ViewCommandsTest, HiLevelMixingButtonSendsTheInputSetup)
{
    Connect();
    g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = 255;
    m_pView->m_bHiLevelMixing = 0;
    m_pView->SendMessage(WM_COMMAND, IDC_HI_LEVEL_MIXING);
    const std::vector<Sent> sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nItem, SYS_INPUT_SETUP);
    EXPECT_EQ(sent[0].payload[INPUT_SETUP_HILEVEL_MIX], 1);
}

TEST_F(ViewCommandsTest, PairFlagsAndLinkKeysReachThePageAndTheGroupTables)
{
    g_liveRecord.outputs[2].limiter[LIMITER_PAIR_FLAG] = 1;  // pair 1: outputs 2 and 3
    const int keys[NUM_OUTPUTS] = {3, 3, 0, 0, 0, 7, 0, 3};
    std::copy(keys, keys + NUM_OUTPUTS, g_outputLinkKey);
    g_nSelectedOutput = 1;
    m_pView->ApplyPairAndLinkState();

    const std::vector<std::string> calls = Calls();
    const std::vector<std::string> expected = {
        "ShowPairLinked 0 0", "RefreshPairPanel 1", "ShowPairLinked 1 1", "ShowPairLinked 2 0", "ShowPairLinked 3 0",
        "SelectStrip 0 0", "SelectStrip 1 0", "SelectStrip 2 0", "SelectStrip 3 0", "SelectStrip 4 0",
        "SelectStrip 5 0", "SelectStrip 6 0", "SelectStrip 7 0",
        "SelectStrip 0 1", "SelectStrip 7 1", "SelectStrip 1 1",
        "ShowStripLinkKey 0 3", "ShowStripLinkKey 1 3", "ShowStripLinkKey 2 0", "ShowStripLinkKey 3 0",
        "ShowStripLinkKey 4 0", "ShowStripLinkKey 5 7", "ShowStripLinkKey 6 0", "ShowStripLinkKey 7 3",
        "RedrawGraph -1"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[2], 1);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[3], 1);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[0], 0);
    EXPECT_EQ(g_linkGroups.m_bLinkGroupUsed[2], 1);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[2], 0b10000011);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[2], 3);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[6], 1 << 5);
    EXPECT_EQ(g_linkGroups.m_outputGroupRef[5].nGroup, 6);
    EXPECT_EQ(g_linkGroups.m_bLinkGroupUsed[0], 0);
    EXPECT_EQ(g_bLinkJoinOpen, 1);

    g_nSelectedOutput = 2;
    m_pView->ApplyPairAndLinkState();
    EXPECT_EQ(g_bLinkJoinOpen, 0);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[2], 3) << "counted again from zero";
}

// Groups 9 and 10 are counted again from zero like the others.
TEST_F(ViewCommandsTest, LinkGroupsNineAndTenAreRebuiltNotAddedTo)
{
    const int keys[NUM_OUTPUTS] = {9, 9, 10, 0, 0, 0, 0, 10};
    std::copy(keys, keys + NUM_OUTPUTS, g_outputLinkKey);
    for (int nPass = 0; nPass < 3; ++nPass) {
        m_pView->ApplyPairAndLinkState();
        EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[8], 2) << nPass;
        EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[9], 2) << nPass;
        EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[9], 0b10000100) << nPass;
    }
    g_outputLinkKey[2] = g_outputLinkKey[7] = 0;
    m_pView->ApplyPairAndLinkState();
    EXPECT_EQ(g_linkGroups.m_bLinkGroupUsed[9], 0) << "group 10 is free again once nobody has its key";
    EXPECT_EQ(g_linkGroups.FindFreeLinkGroup(), 0);
}

TEST_F(ViewCommandsTest, EmptyDataReplyClosesTheLink)
{
    m_pView->SendMessage(UM_FIRMWARE_REQUIRED);
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_STREQ(notices[0].text.GetString(), "Please Update the Firmware!");
}

// The confirmation itself, in each language; OK is the only way to IDOK.
TEST_F(ViewCommandsTest, FactoryResetConfirmationTexts)
{
    const struct {
        int nLanguage;
        const char* heading;
        const char* text;
        const char* title;
        const char* ok;
        const char* cancel;
    } rows[] = {
        {1, "警告!", "   该操作将引起设备重启并恢复到出厂时的状态", "恢复出厂设置", "确定", "取消"},
        {2, "Achtung! ", "Dieser Vorgang stellt die Werkseinstellungen wieder her!", "Achtung!", "Anwenden",
         "Abbrechen"},
        {0, "Warning! ", "This operation will restore factory settings!", "Warning!", "Apply", "Quit"},
    };
    auto text = [](CWnd& wnd) {
        CString str;
        wnd.GetWindowText(str);
        return std::string(str);
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nLanguage);
        g_nLanguage = r.nLanguage;
        CINIT dlg;
        ASSERT_TRUE(dlg.Create(IDD_INIT, nullptr));
        EXPECT_EQ(text(dlg.m_stcHeading), r.heading);
        EXPECT_EQ(text(dlg.m_stcText), r.text);
        EXPECT_EQ(text(dlg), r.title);
        EXPECT_EQ(text(dlg.m_btnOk), r.ok);
        EXPECT_EQ(text(dlg.m_btnCancel), r.cancel);
        const char* dir = std::getenv("TEST_OUTPUT_DIR");
        const std::string png = std::string(dir ? dir : ".") + "/factory-reset-" + std::to_string(r.nLanguage) + ".png";
        EXPECT_TRUE(dlg.RenderToImageFile(png.c_str()));
        dlg.DestroyWindow();
    }
    for (UINT nButton : {IDOK, IDCANCEL}) {
        CINIT dlg;
        QObject context;
        QTimer::singleShot(0, &context, [&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), 0); });
        EXPECT_EQ(dlg.DoModal(), static_cast<INT_PTR>(nButton));
    }
}

} // namespace
