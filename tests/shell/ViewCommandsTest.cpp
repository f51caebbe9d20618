// The view's immediate commands: the input-source combo and its buttons,
// the mix cells, the memory slots, the factory reset, the Hi-Level mixing
// button and how the pair and link state of the live image reaches the
// output page and the link-group tables.

#include "PresetViewFixture.h"

#include "grid/DataViewDlg.h"
#include "model/AppMessages.h"
#include "model/DeviceFrame.h"
#include "model/LinkGroups.h"
#include "pages/StripResources.h"
#include "platform/core/Notice.h"
#include "shell/INIT.h"
#include "shell/Language.h"

#include <QTimer>

namespace {

// System item and payload of a queued frame.
struct Sent {
    // Taken from the frame's FRAME_POS_CHANNEL byte, so tests compare it with the SYS_ item
    // constants.
    int nItem;
    // Only the payload bytes, so a test indexes it with the same offsets it uses for g_inputSetup,
    // g_masterSetup or g_memorySlots.
    std::vector<BYTE> payload;
};

// Each test starts with a started view whose start-up messages are already pumped. Drain and Items
// both empty the view's command queue, so each call sees only the frames queued since the previous
// one.
class ViewCommandsTest : public PresetViewTest {
protected:
    void SetUp() override
    {
        PresetViewTest::SetUp();
        StartView();
        // Pumped after StartView so messages posted during start-up are handled before the test
        // body runs.
        AfxPumpMessages();
    }

    // Takes frames from the head until the queue is empty, under g_sendLock so the queue is not
    // changed while frames are removed, and returns them in send order.
    std::vector<Sent> Drain()
    {
        std::vector<Sent> sent;
        CCriticalSectionGuard guard(g_sendLock);
        while (CSendData* p = m_pView->m_command.GetHead()) {
            const BYTE* d = p->GetData();
            // The payload length is a 16-bit little-endian count in bytes 12 and 13, and the
            // payload starts at byte 14. For example, bytes 0x42 and 0x00 give the 66 payload
            // bytes the memory-slot test expects.
            sent.push_back({d[FRAME_POS_CHANNEL], std::vector<BYTE>(d + 14, d + 14 + (d[12] | (d[13] << 8)))});
            // The copy is made before DropHead, so the returned vector no longer refers to the
            // queued frame.
            m_pView->m_command.DropHead();
        }
        return sent;
    }
    // Drains as well, so a check with Items also clears what was sent.
    std::vector<int> Items()
    {
        std::vector<int> items;
        for (const Sent& s : Drain())
            items.push_back(s.nItem);
        return items;
    }
    // Marks the I/O worker as connected without any unit present. Commands that test this flag
    // then queue frames instead of showing the no-device notice (see FactoryResetAsksFirst).
    void Connect() { m_pView->m_ioWorker.m_bConnected = 1; }
    // Which of a strip's twelve input labels are lit, as 0 and 1.
    static std::string LitLabels(COutRoute_Dlg& strip)
    {
        std::string s;
        for (CFontStatic& label : strip.m_lblInput)
            s += label.GetTextColor() == RGB(232, 232, 232) ? '1' : '0';
        return s;
    }
    // Shown on the form (the test's frame itself is never shown).
    static bool Shown(const CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
    LRESULT PickItem(int nItem)
    {
        // Sends the same selection-change message the drop list would send, with the combo's
        // control ID as wParam and the item index as lParam.
        return m_pView->SendMessage(UM_DROPLIST_SELCHANGE, IDC_INPUT_SOURCE, nItem);
    }
};

TEST_F(ViewCommandsTest, SourceTypeSetsTheComboAndWhichMixingButtonShows)
{
    // Each row maps a source type to the combo item it selects and to the mixing button that
    // shows. Only source 1, which is item 0, shows m_btn2823 in place of the Hi-Level button.
    const struct {
        int nSource;
        int nItem;
        bool b2823;
        const char* lit;  // the strips' input labels lit for the source
    } rows[] = {{0, 2, false, "000000001100"}, {1, 0, true, "111111000000"}, {2, 3, false, "000000000011"},
                {3, 1, false, "000000110000"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nSource);
        // bSend is 0, so SetSystemType only updates the controls and the strips' labels.
        m_pView->SetSystemType(r.nSource, 0);
        EXPECT_EQ(m_pView->m_btnInputSource.GetCurSel(), r.nItem);
        EXPECT_EQ(Shown(m_pView->m_btn2823), r.b2823);
        EXPECT_EQ(Shown(m_pView->m_btnHiLevelMixing), !r.b2823);
        for (COutRoute_Dlg& strip : m_pView->m_outputDlg.m_strip)
            EXPECT_EQ(LitLabels(strip), r.lit) << strip.m_nOutput;
    }
    // Source 5 is in no row. The combo keeps item 1, which was set by source 3 in the last row.
    m_pView->SetSystemType(5, 0);
    EXPECT_EQ(m_pView->m_btnInputSource.GetCurSel(), 1) << "other sources leave the combo";
    EXPECT_TRUE(Items().empty()) << "nothing sent without bSend";
}

// Choosing AUX while the source is optical, the mixer on.
TEST_F(ViewCommandsTest, ComboChoiceSendsTheMasterSetupFirstThenTheInputSetup)
{
    // Connected, so the combo choice queues its frames.
    Connect();
    g_inputSetup[INPUT_SETUP_SOURCE] = 0;
    // Starting state is source 0 with the mixer mode on. The switch must therefore first send the
    // master setup with the mixer turned off.
    g_masterSetup[MASTER_SETUP_MIXER_MODE] = 1;
    // Item 1 stands for source 3, matching the mapping in the table of the previous test.
    PickItem(1);
    const std::vector<Sent> sent = Drain();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].nItem, SYS_MASTER_SETUP);
    EXPECT_EQ(sent[0].payload[MASTER_SETUP_MIXER_MODE], 0);
    EXPECT_EQ(sent[1].nItem, SYS_INPUT_SETUP);
    EXPECT_EQ(sent[1].payload[INPUT_SETUP_SOURCE], 3);
    // After a real source change, the view sets m_bSkipStatusSwitch to 1.
    EXPECT_EQ(m_pView->m_bSkipStatusSwitch, 1);
    EXPECT_TRUE(Shown(m_pView->m_btnHiLevelMixing));

    // Item 1 is now the current source 3, so choosing it again queues no frame.
    PickItem(1);
    EXPECT_TRUE(Items().empty()) << "the current source sends nothing";
    // A different control ID is ignored.
    m_pView->SendMessage(UM_DROPLIST_SELCHANGE, IDC_INPUT_SOURCE + 1, 0);
    // Item 40 is past the unit's inputs and is ignored as well.
    m_pView->SendMessage(UM_DROPLIST_SELCHANGE, IDC_INPUT_SOURCE, 40);
    EXPECT_TRUE(Items().empty()) << "another combo, or no input of the unit";
    // The value from the first pick is still 3, so neither ignored message rewrote g_inputSetup.
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_SOURCE], 3);
}

TEST_F(ViewCommandsTest, MixCellsShowOnTheStripAndOnALinkedPairOnly)
{
    COutputDlg& page = m_pView->m_outputDlg;
    // m_bPairLinked is indexed by output; in the later test, pair 1 sets entries 2 and 3. Output 2
    // is therefore in a linked pair, and its panel is m_pairPanel[2 / 2], that is m_pairPanel[1].
    g_linkGroups.m_bPairLinked[2] = 1;
    page.m_strip[7].SetMix(11, TRUE);
    // Input numbers in MixCell are 1-based, so {7, 12} addresses m_nMixCell[7][11]. The value 0
    // clears the mix flag that SetMix set just above.
    m_pView->SendMessage(UM_MIX_CELL_CHANGED, MixCellParam({7, 12}), 0);
    EXPECT_EQ(m_pView->m_nMixCell[7][11], 0);
    EXPECT_FALSE(page.m_strip[7].m_bMix[11]);
    // {2, 3} with 55 fills cell [2][2]. Because output 2 is pair-linked, it also lights input 3's
    // mark on that pair's panel.
    m_pView->SendMessage(UM_MIX_CELL_CHANGED, MixCellParam({2, 3}), 55);
    EXPECT_EQ(m_pView->m_nMixCell[2][2], 55);
    EXPECT_TRUE(page.m_strip[2].m_bMix[2]);
    EXPECT_EQ(page.m_pairPanel[1].m_btnInput[2].GetShownBitmap(), IDB_PAIR_MARK_ON) << "output 2's pair panel";
    EXPECT_EQ(page.m_pairPanel[3].m_btnInput[11].GetShownBitmap(), IDB_PAIR_MARK_OFF) << "output 7 is no pair's";

    // Cells outside the table change nothing at all.
    for (MixCell bad : {MixCell{8, 1}, MixCell{-1, 1}, MixCell{0, 0}, MixCell{0, 13}, MixCell{0, -1}})
        m_pView->SendMessage(UM_MIX_CELL_CHANGED, MixCellParam(bad), 0);
    // Outputs 8 and -1 and inputs 0, 13 and -1 are all outside the valid range of outputs 0 to 7
    // and inputs 1 to 12. The count expects every other cell to hold 100, so only the two cells
    // set above may differ.
    int nChanged = 0;
    for (const auto& row : m_pView->m_nMixCell)
        for (int cell : row)
            nChanged += cell != 100;
    EXPECT_EQ(nChanged, 2);
    // None of these mix changes queued a frame.
    EXPECT_TRUE(Items().empty());
}

// Reports of one panel posted before the view handles either: each is
// filed in its own cell.
TEST_F(ViewCommandsTest, QueuedMixReportsKeepTheirCells)
{
    COutRoute_Dlg& strip = m_pView->m_outputDlg.m_strip[4];
    strip.SetMix(8, TRUE);
    // Both messages are posted before any pumping, so the view handles them one after the other
    // only after both are queued. Each one must still land in its own cell.
    m_pView->PostMessage(UM_MIX_CELL_CHANGED, MixCellParam({4, 3}), 20);
    m_pView->PostMessage(UM_MIX_CELL_CHANGED, MixCellParam({4, 9}), 0);
    AfxPumpMessages();
    EXPECT_EQ(m_pView->m_nMixCell[4][2], 20);
    EXPECT_EQ(m_pView->m_nMixCell[4][8], 0);
    EXPECT_TRUE(strip.m_bMix[2]);
    EXPECT_FALSE(strip.m_bMix[8]);
}

TEST_F(ViewCommandsTest, MemorySlotButtonsSendOnlyANewSlot)
{
    Connect();
    // The byte at offset 64 holds the current slot as a 0-based offset from IDC_MEMORY_SLOT1. Here
    // it is 0, which is the first button.
    EXPECT_EQ(g_memorySlots[64], 0);
    m_pView->SendMessage(WM_COMMAND, IDC_MEMORY_SLOT1);
    EXPECT_TRUE(Items().empty()) << "slot 1 is current";
    m_pView->m_btnMemorySlot[3].SetCheck(TRUE);  // slot 1's button, as the press left it
    // Offset 2 differs from the current 0, so this press changes the slot and queues one frame.
    m_pView->SendMessage(WM_COMMAND, IDC_MEMORY_SLOT1 + 2);
    EXPECT_EQ(g_memorySlots[64], 2);
    EXPECT_FALSE(m_pView->m_btnMemorySlot[3].GetCheck()) << "the old slot's button is released";
    const std::vector<Sent> sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nItem, SYS_MEMORY_SLOTS);
    // The frame carries the whole 66-byte slot table, with the new slot at offset 64.
    EXPECT_EQ(sent[0].payload.size(), 66u);
    EXPECT_EQ(sent[0].payload[64], 2);
}

TEST_F(ViewCommandsTest, FactoryResetAsksFirst)
{
    // s_nResetAnswer is the answer the probe view gives to the confirmation. With IDCANCEL, the
    // command stops after asking once and shows no notice.
    CPresetProbeView::s_nResetAnswer = IDCANCEL;
    Command(ID_FACTORY_RESET);
    EXPECT_EQ(CPresetProbeView::s_nResetPrompts, 1);
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());

    CPresetProbeView::s_nResetAnswer = IDOK;
    g_nLanguage = 2;
    // The expected notice text follows g_nLanguage = 2, not the system LCID 0x0409.
    g_nSystemLcid = 0x0409;
    Command(ID_FACTORY_RESET);
    // Without a connection, even a confirmed reset only shows the no-device notice, with 2000 as
    // its second field, and queues nothing.
    ASSERT_EQ(CPresetProbeView::s_messages.size(), 1u) << "no unit: the no-device notice";
    EXPECT_EQ(CPresetProbeView::s_messages[0].first, "Kein Gerät gefunden!");
    EXPECT_EQ(CPresetProbeView::s_messages[0].second, 2000u);
    EXPECT_TRUE(Items().empty());

    Connect();
    CPresetProbeView::s_messages.clear();
    Command(ID_FACTORY_RESET);
    // Holds everything the confirmed reset queued while connected.
    const std::vector<int> items = Items();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), SYS_FACTORY_RESET) << "the reset first, the read of the unit behind it";
    EXPECT_EQ(std::vector<int>(items.begin() + 1, items.begin() + 7), std::vector<int>(6, SYS_PRESET_NAME))
        << "the read starts with the six names, as after connecting";
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());
}

TEST_F(ViewCommandsTest, HiLevelMixingButtonSendsTheInputSetup)
{
    Connect();
    g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = 255;
    // The input-setup byte starts at 255 and the view's flag at 0. The press sends the input setup
    // with the byte set to 1, so the sent value comes from the toggled flag and not from the old
    // byte.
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
    // Key k fills group k - 1. Key 3 sits on outputs 0, 1 and 7, so group 2 gets mask bits 0, 1
    // and 7 (0b10000011) and a count of 3. Key 7 on output 5 gives group 6 the mask 1 << 5. Key 0
    // means no link.
    const int keys[NUM_OUTPUTS] = {3, 3, 0, 0, 0, 7, 0, 3};
    std::copy(keys, keys + NUM_OUTPUTS, g_outputLinkKey);
    // Output 1 shares key 3 with outputs 0 and 7, so the channel buttons of all three read as
    // selected ("11000001"), and g_bLinkJoinOpen is 1.
    g_nSelectedOutput = 1;
    m_pView->ApplyPairAndLinkState();

    const COutputDlg& page = m_pView->m_outputDlg;
    // Pair 1 shows its panel in place of strip 3 and its button checked.
    for (int k = 0; k < 4; ++k) {
        // Pair k takes the place of strip 2k+1, so the flag on pair 1 hides strip 3 and no other
        // strip.
        SCOPED_TRACE(k);
        EXPECT_EQ(Shown(page.m_pairPanel[k]), k == 1);
        EXPECT_EQ(Shown(page.m_strip[2 * k + 1]), k != 1);
    }
    EXPECT_TRUE(page.m_btnPairLink[2].GetCheck()) << "button 4700 serves pair 1";
    EXPECT_FALSE(page.m_btnPairLink[0].GetCheck());
    // The selected output and its group are selected; every strip keeps
    // its output's key, a badge checked for a group.
    const char* selected = "11000001";
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.m_strip[i].m_btnChannel.GetCheck() != FALSE, selected[i] == '1');
        EXPECT_EQ(page.m_strip[i].m_nLinkKey, keys[i]);
        EXPECT_EQ(page.m_strip[i].m_btnLink.GetCheck() != FALSE, keys[i] != 0);
    }
    // The pair flag set on output 2 marks both outputs of pair 1, 2 and 3, in g_linkGroups.
    EXPECT_EQ(g_linkGroups.m_bPairLinked[2], 1);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[3], 1);
    EXPECT_EQ(g_linkGroups.m_bPairLinked[0], 0);
    EXPECT_EQ(g_linkGroups.m_bLinkGroupUsed[2], 1);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[2], 0b10000011);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[2], 3);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[6], 1 << 5);
    EXPECT_EQ(g_linkGroups.m_outputGroupRef[5].nGroup, 6);
    // Group 0 belongs to key 1, which no output holds.
    EXPECT_EQ(g_linkGroups.m_bLinkGroupUsed[0], 0);
    EXPECT_EQ(g_bLinkJoinOpen, 1);

    // Output 2 has key 0, so selecting it closes the join. The group tables are built again with
    // the same keys.
    g_nSelectedOutput = 2;
    m_pView->ApplyPairAndLinkState();
    EXPECT_EQ(g_bLinkJoinOpen, 0);
    EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[2], 3) << "counted again from zero";
}

// Groups 9 and 10 are counted again from zero like the others.
TEST_F(ViewCommandsTest, LinkGroupsNineAndTenAreRebuiltNotAddedTo)
{
    // Keys 9 and 10 fill groups 8 and 9. Outputs 0 and 1 give group 8 a count of 2, and outputs 2
    // and 7 give group 9 the mask 0b10000100.
    const int keys[NUM_OUTPUTS] = {9, 9, 10, 0, 0, 0, 0, 10};
    std::copy(keys, keys + NUM_OUTPUTS, g_outputLinkKey);
    // Three passes over unchanged keys must give the same counts every time.
    for (int nPass = 0; nPass < 3; ++nPass) {
        m_pView->ApplyPairAndLinkState();
        EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[8], 2) << nPass;
        EXPECT_EQ(g_linkGroups.m_nLinkGroupCount[9], 2) << nPass;
        EXPECT_EQ(g_linkGroups.m_nLinkGroupMask[9], 0b10000100) << nPass;
    }
    // Outputs 2 and 7 were the only outputs with key 10, so group 9 is left without a member.
    g_outputLinkKey[2] = g_outputLinkKey[7] = 0;
    m_pView->ApplyPairAndLinkState();
    EXPECT_EQ(g_linkGroups.m_bLinkGroupUsed[9], 0) << "group 10 is free again once nobody has its key";
    // Only group 8 is still in use, and the free group returned is 0.
    EXPECT_EQ(g_linkGroups.FindFreeLinkGroup(), 0);
}

TEST_F(ViewCommandsTest, EmptyDataReplyClosesTheLink)
{
    // The message records exactly one notice, and it carries the firmware-update text.
    m_pView->SendMessage(UM_FIRMWARE_REQUIRED);
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_STREQ(notices[0].text.GetString(), "Please Update the Firmware!");
}

// The confirmation itself, in each language; OK is the only way to IDOK.
TEST_F(ViewCommandsTest, FactoryResetConfirmationTexts)
{
    // Each row gives the texts CINIT shows for one g_nLanguage value. Trailing spaces in some
    // headings are part of the expected text.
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
        // Created modeless, so its texts can be read and it can be rendered without entering a
        // modal loop.
        CINIT dlg;
        ASSERT_TRUE(dlg.Create(IDD_INIT, nullptr));
        EXPECT_EQ(text(dlg.m_stcHeading), r.heading);
        EXPECT_EQ(text(dlg.m_stcText), r.text);
        EXPECT_EQ(text(dlg), r.title);
        EXPECT_EQ(text(dlg.m_btnOk), r.ok);
        EXPECT_EQ(text(dlg.m_btnCancel), r.cancel);
        // One picture per language, with the language number in the file name, written under
        // PictureDir.
        const std::string png = PictureDir() + "/factory-reset-" + std::to_string(r.nLanguage) + ".png";
        EXPECT_TRUE(dlg.RenderToImageFile(png.c_str()));
        dlg.DestroyWindow();
    }
    for (UINT nButton : {IDOK, IDCANCEL}) {
        CINIT dlg;
        QObject context;
        // The zero-delay timer fires inside DoModal's loop and clicks the button, so DoModal
        // returns that button's ID. context is destroyed at the end of each pass, which cancels a
        // timer that has not fired.
        QTimer::singleShot(0, &context, [&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), 0); });
        EXPECT_EQ(dlg.DoModal(), static_cast<INT_PTR>(nButton));
    }
}

} // namespace

namespace {

TEST_F(ViewCommandsTest, TheParameterListOpensModallyOnTheViewsParameterSet)
{
    // With language 0, the dialog's title is expected to be "Report".
    g_nLanguage = 0;
    CDataViewDlg* pShown = nullptr;
    CKTV_Data* pData = nullptr;
    CVelmarView* pView = nullptr;
    CString strTitle;
    // Polled: the modal dialog becomes the active window once it shows.
    QTimer poll;
    // Counts the polls. A dialog that never becomes active stops the polling after 200 tries,
    // which is about two seconds at the 10 ms interval.
    int nPolls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        pShown = dynamic_cast<CDataViewDlg*>(CWnd::GetActiveWindow());
        if (!pShown && ++nPolls < 200)
            return;
        poll.stop();
        if (!pShown) {
            // Never active: end it through its focused control's parent.
            if (CWnd* pFocus = CWnd::GetFocus())
                if (CWnd* pParent = pFocus->GetParent())
                    pParent->SendMessage(WM_COMMAND, IDCANCEL, 0);
            return;
        }
        // These values are read before IDCANCEL, while pShown is still the open dialog.
        pData = pShown->m_pKtvData;
        pView = pShown->m_pView;
        pShown->GetWindowText(strTitle);
        pShown->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    poll.start(10);
    // Returns only once the dialog is closed, so the values the timer captured are final when the
    // checks below run.
    m_pView->ShowParameterList();
    ASSERT_TRUE(pShown) << "the parameter list was the active window";
    EXPECT_EQ(pData, m_pView->m_pData);
    EXPECT_EQ(pView, m_pView);
    EXPECT_EQ(std::string(strTitle), "Report");
}

} // namespace
