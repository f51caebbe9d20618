// The input pages run from the main view: the Hi-Level mixing dialog from
// the settings menu (the input setup sent while linked, the view's switch
// following), the dynamics page from button 8803, and against the simulated
// unit the writes each page's edits make.

#include "PresetViewFixture.h"
#include "ViewDialogs.h"

#include "input/CurSYSDlg.h"
#include "input/InPutDlg.h"
#include "input/InputNoise.h"
#include "input/MixInPutCom.h"
#include "model/DeviceFrame.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "shell/Language.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Types text the way a user would: focus the edit, select all so the typed characters replace the
// old value, send each character as WM_CHAR, then hand focus back to the dialog so the edit loses
// focus as it does when the user moves on. The cast to unsigned char keeps bytes above 127 from
// becoming negative WPARAM values.
void TypeValue(CDialog& dlg, CNumEdit& edit, const char* text)
{
    edit.SetFocus();
    edit.SetSel(0, -1);
    for (const char* p = text; *p; ++p)
        edit.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
    dlg.SetFocus();
}

class InputPagesViewTest : public PresetViewTest {
protected:
    void SetUp() override
    {
        // The pump after the view starts lets anything it posted while opening run before a test
        // body begins.
        PresetViewTest::SetUp();
        StartView();
        AfxPumpMessages();
    }
    // System items queued for the unit.
    std::vector<std::pair<int, std::vector<BYTE>>> Queued()
    {
        std::vector<std::pair<int, std::vector<BYTE>>> items;
        // Drains the view's send queue under g_sendLock, the lock the worker holds while it sends.
        // Each item becomes its channel byte and its payload: the payload length is the
        // little-endian word in bytes 12 and 13 and the payload starts at byte 14, so bytes 02 01
        // there give 258 bytes. Draining also empties the queue, which is why the tests call it
        // once just to discard earlier items.
        CCriticalSectionGuard guard(g_sendLock);
        while (CSendData* p = m_pView->m_command.GetHead()) {
            const BYTE* d = p->GetData();
            items.push_back({d[FRAME_POS_CHANNEL], std::vector<BYTE>(d + 14, d + 14 + (d[12] | (d[13] << 8)))});
            m_pView->m_command.DropHead();
        }
        return items;
    }
};

TEST_F(InputPagesViewTest, TheHiLevelDialogSendsWhileLinkedAndTheViewsSwitchFollows)
{
    // Each pass resets what the previous one left: source S/PDIF, mix byte 255, the view's switch
    // off, the pending mark cleared and the queue drained.
    for (bool bLinked : {true, false}) {
        SCOPED_TRACE(bLinked ? "linked" : "offline");
        m_pView->m_ioWorker.m_bConnected = bLinked;
        g_bDeviceConnected = bLinked;
        g_inputSetup[INPUT_SETUP_SOURCE] = INPUT_SOURCE_SPDIF;
        g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = 255;
        m_pView->ShowHiLevelMixing(0);
        g_bPendingSystem5 = 0;
        Queued();
        // Inside the modal loop the switch is clicked and -70 is typed in the fourth edit. Once it
        // closes, the mix byte reads 1 and the noise threshold byte reads 50, linked or not.
        ASSERT_TRUE(RunModal<CInputNoise>(*m_pView, ID_ADVANCED_SETTINGS, [](CInputNoise& dlg) {
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HILEVEL_SWITCH, BN_CLICKED), 0);
            TypeValue(dlg, dlg.m_edit[3], "-70");
        }));
        EXPECT_EQ(g_inputSetup[INPUT_SETUP_HILEVEL_MIX], 1);
        EXPECT_EQ(g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD], 50);
        EXPECT_TRUE(m_pView->m_btnHiLevelMixing.GetCheck());
        EXPECT_EQ(m_pView->m_bHiLevelMixing, 1);
        const auto queued = Queued();
        // Linked, exactly one input-setup frame is queued, carrying the new mix byte. The noise
        // threshold is not queued; it is marked in g_bPendingSystem5 for the scan. Offline nothing
        // is queued and the mark stays 0.
        if (bLinked) {
            ASSERT_EQ(queued.size(), 1u) << "one input-setup frame";
            EXPECT_EQ(queued[0].first, SYS_INPUT_SETUP);
            EXPECT_EQ(queued[0].second[INPUT_SETUP_HILEVEL_MIX], 1);
        } else {
            EXPECT_TRUE(queued.empty());
        }
        EXPECT_EQ(g_bPendingSystem5, bLinked ? 1 : 0) << "the noise threshold waits for the scan while linked";
    }
}

TEST_F(InputPagesViewTest, ButtonEightyEightOThreeRunsTheDynamicsPageOnTheDocumentsOutputs)
{
    m_pView->m_ioWorker.m_bConnected = 1;
    g_bDeviceConnected = 1;
    CKTV_OutData* pOutput = m_pView->m_pData->GetOutput(2);
    ASSERT_NE(pOutput, nullptr);
    // The limiter's dirty flag is cleared first, so the check after the dialog shows that the edit
    // set it.
    pOutput->SetLimiterDirty(0);
    ASSERT_TRUE(RunModal<CCurSYSDlg>(*m_pView, IDC_SYSTEM, [this](CCurSYSDlg& dlg) {
        EXPECT_EQ(dlg.m_pKtvData, m_pView->m_pData);
        // Column 2 of the attack row edits output 2 of the document. Typing 12 there reads back
        // from the model as attack 18, as the checks below assert.
        TypeValue(dlg, dlg.m_edit[DYN_LIMIT_ATTACK][2], "12");
    }));
    EXPECT_EQ(pOutput->GetLimitAttack(), 18);
    EXPECT_EQ(pOutput->GetLimiterDirty(), 1);
}

// The page is the view's member, run anew by each press of "Input Mix".
TEST_F(InputPagesViewTest, InputMixRunsAgainOnTheSameObjectWithTheLevelsOfNow)
{
    CKTV_OutData* pOutput = m_pView->m_pData->GetOutput(5);
    ASSERT_NE(pOutput, nullptr);
    // Each pass first sets the output's level ten below the target (20 for 30, 60 for 70). The
    // page is the same object both times, so the opening check proves it reloads the current level
    // rather than keeping the last pass's. GetRowPos(8) and m_slider[7] address the same row: the
    // row number counts from 1, the slider index from 0.
    for (int nLevel : {30, 70}) {
        SCOPED_TRACE(nLevel);
        pOutput->SetMixAuxR(static_cast<BYTE>(nLevel - 10));
        ASSERT_TRUE(RunModal<CMixInPutCom>(*m_pView, IDC_INPUT_MIX, [&](CMixInPutCom& page) {
            CRouteMixCom& panel = page.m_mixPanel[5];
            EXPECT_EQ(panel.GetRowPos(8), nLevel - 10) << "the output's level at opening";
            EXPECT_EQ(page.m_nFramePanel, 0);
            panel.m_slider[7].SetPos(nLevel);
            // The slider's move is sent with its id from MIX_ROW_TABLE. After the pump,
            // m_nFramePanel has gone from 0 to 5, the panel just moved.
            panel.SendMessage(UM_SLIDER_MOVED, MIX_ROW_TABLE[7].nSlider, nLevel);
            AfxPumpMessages();
            EXPECT_EQ(page.m_nFramePanel, 5);
        }));
        // This pump lets the view take the report the page left, which fills m_nMixCell with the
        // new level.
        AfxPumpMessages();
        EXPECT_EQ(pOutput->GetMixAuxR(), nLevel);
        EXPECT_EQ(m_pView->m_nMixCell[5][7], nLevel) << "the view filed the report in its cell";
    }
}

TEST_F(InputPagesViewTest, TheHiLevelButtonWritesItsByteOutsideTheWorkersCycle)
{
    m_pView->m_bHiLevelMixing = 0;
    g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = 255;
    // bHeld is atomic because the main thread spins on it while the worker thread sets it.
    std::atomic<bool> bHeld{false};
    BYTE seen = 0;
    // The worker holds g_sendLock for 60 ms and reads the mix byte just before letting go. Seeing
    // 255 there and 1 after the join shows that the button's write waited for the lock and did not
    // change the byte mid-cycle.
    std::thread worker([&] {
        CCriticalSectionGuard guard(g_sendLock);
        bHeld = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        seen = g_inputSetup[INPUT_SETUP_HILEVEL_MIX];
    });
    while (!bHeld)
        std::this_thread::yield();
    Command(IDC_HI_LEVEL_MIXING);
    worker.join();
    EXPECT_EQ(seen, 255);
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_HILEVEL_MIX], 1);
}

// The three pages against the simulated unit over loopback.
class InputPagesUnitSimTest : public UnitSimViewTest {
protected:
    void SetUp() override
    {
        UnitSimViewTest::SetUp();
        // The view starts linked to the simulated unit, and its start-up writes are cleared so
        // each page's checks see only its own.
        StartWithUnit();
        m_sim.ClearWrites();
    }
};

TEST_F(InputPagesUnitSimTest, EachPagesEditsReachTheUnit)
{
    // Input Mix: a Hi-Level and an optical level of output 2.
    ASSERT_TRUE(RunModal<CMixInPutCom>(*m_pView, IDC_INPUT_MIX, [](CMixInPutCom& page) {
        // Panel 1 is output 2. Rows 3 and 9 are counted from 1, hence nRow - 1 for both slider and
        // table. Per the checks below, row 3 lands at offset 2 of the mix group and row 9 at
        // offset 0 of the mix extension.
        CRouteMixCom& panel = page.m_mixPanel[1];
        for (int nRow : {3, 9}) {
            panel.m_slider[nRow - 1].SetPos(25);
            panel.SendMessage(UM_SLIDER_MOVED, MIX_ROW_TABLE[nRow - 1].nSlider, 25);
        }
    }));
    EXPECT_TRUE(Wrote(FRAME_TYPE_OUTPUT, 1, OUTPUT_GROUP_MIX));
    EXPECT_TRUE(Wrote(FRAME_TYPE_OUTPUT, 1, OUTPUT_GROUP_MIX_EXT));
    const unitsim::CUnitImage unit = m_sim.Snapshot();
    // Output blocks lie one after another in PresetRecord, so adding one sizeof(OutputBlock) to
    // the start of outputs reaches output 2.
    const BYTE* pBlock = unit.live.data() + offsetof(PresetRecord, outputs) + sizeof(OutputBlock);
    EXPECT_EQ(pBlock[offsetof(OutputBlock, mix) + 2], 25);
    EXPECT_EQ(pBlock[offsetof(OutputBlock, mixExt)], 25);

    // Advanced (H/L-Mix): the switch and a value as item 2, the noise
    // threshold as item 5.
    m_sim.ClearWrites();
    // Typing 100 in the second edit gives a Hi-Level attenuation of 20 in the unit, and -90 in the
    // fourth gives a noise threshold of 30. The wait covers the master write, which reaches the
    // unit later than the dialog closes.
    g_inputSetup[INPUT_SETUP_SOURCE] = INPUT_SOURCE_SPDIF;
    ASSERT_TRUE(RunModal<CInputNoise>(*m_pView, ID_ADVANCED_SETTINGS, [](CInputNoise& dlg) {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HILEVEL_SWITCH, BN_CLICKED), 0);
        TypeValue(dlg, dlg.m_edit[1], "100");
        TypeValue(dlg, dlg.m_edit[3], "-90");
    }));
    EXPECT_TRUE(Wrote(FRAME_TYPE_SYSTEM, SYS_INPUT_SETUP, 0));
    EXPECT_TRUE(Wrote(FRAME_TYPE_SYSTEM, SYS_MASTER_SETUP, 0));
    ASSERT_TRUE(PumpUntil([&] { return m_sim.Snapshot().masterSetup[MASTER_SETUP_NOISE_THRESHOLD] == 30; }));
    EXPECT_EQ(m_sim.Snapshot().inputSetup[INPUT_SETUP_HILEVEL_ATTEN], 20);
    // The unit's mix byte must equal the program's own, whatever the switch click made it.
    EXPECT_EQ(m_sim.Snapshot().inputSetup[INPUT_SETUP_HILEVEL_MIX], g_inputSetup[INPUT_SETUP_HILEVEL_MIX]);

    // The dynamics page, opened through the view's button 8803.
    m_sim.ClearWrites();
    ASSERT_TRUE(RunModal<CCurSYSDlg>(*m_pView, IDC_SYSTEM, [](CCurSYSDlg& dlg) {
        // Column 4 is output 4. The limiter level lands in its limiter group and the compressor
        // attack in its mix-extension group, as the checks below require.
        TypeValue(dlg, dlg.m_edit[DYN_LIMIT_LEVEL][4], "6");
        TypeValue(dlg, dlg.m_edit[DYN_COMP_ATTACK][4], "20");
    }));
    EXPECT_TRUE(Wrote(FRAME_TYPE_OUTPUT, 4, OUTPUT_GROUP_LIMITER));
    EXPECT_TRUE(Wrote(FRAME_TYPE_OUTPUT, 4, OUTPUT_GROUP_MIX_EXT));
}

}  // namespace

// Form control 2819 runs a second input page modally with only the view
// set; it binds itself to the document's parameter set as it opens.
TEST_F(InputPagesViewTest, TheHiddenInputPageButtonRunsABoundPage)
{
    // Both values are filled by the timer callback inside the modal loop and checked only after
    // SendMessage returns.
    bool bBound = false;
    int nGain = 0;
    // Polls until the page is up: the modal loop may run before its set-up.
    QTimer poll;
    poll.setInterval(5);
    // SendMessage does not return until the page ends, so the work happens in this timer. It waits
    // until g_pInPutDlg exists and is visible, then stops itself so the body runs once. It checks
    // the binding, edits band 1's gain to 230, reads the model back and cancels.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CInPutDlg* pPage = g_pInPutDlg;
        if (!pPage || !pPage->IsWindowVisible())
            return;
        poll.stop();
        bBound = pPage->m_pCurve == &pPage->m_graph && pPage->m_pKtvData == m_pView->m_pData;
        pPage->m_bands.m_spinGain[1].SetPos(230);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IN_GAIN_SPIN + 1, 0), 0);
        nGain = m_pView->m_pData->GetMusic(g_nSelectedInput)->GetBand(1)->GetGainCode();
        pPage->EndDialog(IDCANCEL);
    });
    poll.start();
    m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INPUT_PAGE_BUTTON, 0), 0);
    EXPECT_TRUE(bBound);
    EXPECT_EQ(nGain, 230);
    // After the modal run the global page pointer must be null again.
    EXPECT_EQ(g_pInPutDlg, nullptr) << "the page's pointer went with its window";
}
