// The firmware update dialog over a view of simulated units: its controls
// and texts, the Upload table, the return poller's tries, closing while it
// polls or updates, the keys that never close it, and its renders.

#include "UpdateViewFixture.h"

#include "QtInput.h"

#include "link/LinkRules.h"
#include "shell/Language.h"
#include "shell/UpgradeDlg.h"

#include <atomic>
#include <cstdlib>

namespace {

using NoticeList = std::vector<std::pair<std::string, int>>;

// Tests drive one modeless CUpgradeDlg at a time through m_pDlg. OpenDialog closes any earlier one
// first, and TearDown closes the last one before the base fixture stops the link and the server.
class UpgradeDlgTest : public UpdateViewTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it builds the simulated units, the view and the link
        // timings; the pause below overrides one of those timings.
        UpdateViewTest::SetUp();
        // The unit is back at once from the restart a finished update makes.
        LinkTimings().afterUpdatePauseMs = 20;
    }
    void TearDown() override
    {
        // The dialog goes before the base teardown, which stops the view's link, tears down the
        // preset fixture and then stops the server.
        CloseDialog();
        UpdateViewTest::TearDown();
    }

    CUpgradeDlg& OpenDialog()
    {
        CloseDialog();
        // The dialog is made over the test's view and created as a modeless window with no parent.
        // EXPECT rather than ASSERT lets a failed Create be reported while the helper still
        // returns the object.
        m_pDlg = std::make_unique<CUpgradeDlg>(m_pView);
        EXPECT_TRUE(m_pDlg->Create(IDD_UPGRADE, nullptr));
        // A 5 ms poll period keeps a run of tries short: the 21 tries of a failed poll need about
        // 21 × 5 = 105 ms of pumping.
        m_pDlg->m_nPollPeriodMs = 5;
        m_pDlg->ShowWindow(SW_SHOW);
        // Pumping lets the show and any messages the dialog posts while opening run before a test
        // reads its controls.
        AfxPumpMessages();
        return *m_pDlg;
    }

    void CloseDialog()
    {
        // GetSafeHwnd skips a dialog whose Create failed or whose window is already gone, so
        // DestroyWindow is only called on a live window.
        if (m_pDlg && m_pDlg->GetSafeHwnd())
            m_pDlg->DestroyWindow();
        // reset deletes the object once its window is destroyed. Pumping then flushes what the
        // destruction posted, so the next OpenDialog starts settled.
        m_pDlg.reset();
        AfxPumpMessages();
    }

    // SendMessage runs the button handler synchronously, as a click would, so its direct effects
    // are visible on return. Anything the handler posts still needs pumping.
    void Click(UINT nId) { m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }
    // A modeless dialog hides when it ends.
    bool Ended() const { return !m_pDlg->IsWindowVisible(); }

    // Reads any window's text as a std::string so gtest can compare and print it; used both for
    // the dialog caption and for its controls.
    std::string TextOf(CWnd& wnd)
    {
        CString str;
        wnd.GetWindowText(str);
        return str.GetString();
    }

    // Counts the poller's tries, each handed on to the view's.
    void CountTries(std::function<void()> beforeTry = nullptr)
    {
        // The dialog's own try function is kept and called last, so the poller behaves as before
        // and is only observed. The counters are atomics because the poller may call this from
        // another thread.
        auto real = m_pDlg->m_pPollThread->m_tryResume;
        m_pDlg->m_pPollThread->m_tryResume = [this, real, beforeTry](int bRetry) {
            // beforeTry runs ahead of the count, so inside it tries holds the number of earlier
            // tries: tries == 2 means the third try is starting.
            if (beforeTry)
                beforeTry();
            ++tries;
            lastRetry = bRetry;
            return real(bRetry);
        };
    }

    bool UpdateEnded()
    {
        // Both flags must return to 0, the update's and the return poller's. PumpUntil keeps
        // pumping until they do or its wait runs out.
        return PumpUntil([] { return g_bFirmwareUpdate == 0 && g_bUpdatePollRunning == 0; });
    }

    std::unique_ptr<CUpgradeDlg> m_pDlg;
    // lastRetry starts at -1, so a test can tell a try that was passed FALSE from no try at all.
    std::atomic<int> tries{0};
    std::atomic<int> lastRetry{-1};
};

// The single notice a finished update leaves, with its caption code as recorded.
const NoticeList kDone = {{"Update successfully", 2000}};

TEST_F(UpgradeDlgTest, OpensWithItsTextsAtItsSizeWithTheOldLinkChoiceCutOff)
{
    // One row per language. g_nLanguage selects the texts the dialog sets when it opens.
    struct Case {
        int nLanguage;
        const char* name;
        const char* caption;
        const char* fileGroup;
        const char* browse;
        const char* upload;
        const char* quit;
    };
    const Case cases[] = {
        {0, "en", "Please select file to upgrade device", "Upgrade File", "Search File…", "Upload", "Quit"},
        {1, "zh", "设备固件更新", "Hex文件", "浏览文件", "更新", "退出"},
        {2, "de", "Firmware Aktualisierungs-Datei selektieren", "Upgrade File", "Durchsuchen...", "Hochladen",
         "Abbrechen"},
    };
    const std::string out = PictureDir();
    // A fixed path must show in the file field unchanged, whatever the language.
    g_strUpdateFilePath = "/home/user/Nerio/update-1.08.bin";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nLanguage = c.nLanguage;
        // OpenDialog closes the previous row's dialog, so each language sees a freshly created
        // one.
        CUpgradeDlg& dlg = OpenDialog();
        EXPECT_EQ(TextOf(dlg), c.caption);
        EXPECT_EQ(TextOf(dlg.m_grpFile), c.fileGroup);
        EXPECT_EQ(TextOf(dlg.m_btnBrowse), c.browse);
        EXPECT_EQ(TextOf(dlg.m_btnUpload), c.upload);
        EXPECT_EQ(TextOf(dlg.m_btnQuit), c.quit);
        EXPECT_EQ(TextOf(dlg.m_editFile), "/home/user/Nerio/update-1.08.bin");
        EXPECT_EQ(TextOf(dlg.m_lblStatus), "");
        EXPECT_EQ(dlg.m_lblStatus.GetTextColor(), RGB(255, 0, 0));
        EXPECT_TRUE(dlg.m_progress.m_bShowPercent);
        // Opening publishes the progress bar and tip pointers through which update code reaches
        // the dialog. CloseDialog clears both again, and that is checked at the end of each row.
        EXPECT_EQ(g_pUpdateProgress != nullptr, true);
        EXPECT_EQ(m_pCurHexUpTip != nullptr, true);
        // The COM choice holds a single entry and the port name stays "NULL".
        EXPECT_EQ(dlg.m_comboCom.GetCount(), 1);
        EXPECT_EQ(dlg.m_strComPort, CString("NULL"));

        CRect rcWindow;
        dlg.GetWindowRect(&rcWindow);
        EXPECT_EQ(rcWindow.Width(), UPGRADE_WINDOW_CX);
        EXPECT_EQ(rcWindow.Height(), UPGRADE_WINDOW_CY);
        CRect rcClient;
        dlg.GetClientRect(&rcClient);
        // Despite its name, this returns the whole control rectangle in client coordinates, so
        // both its bottom and its top can be checked.
        auto bottomOf = [&dlg](CWnd& wnd) {
            CRect rc;
            wnd.GetWindowRect(&rc);
            dlg.ScreenToClient(&rc);
            return rc;
        };
        // Each shown control must end inside the client area. The control ID is streamed out to
        // name the one that fails.
        for (CWnd* pShown : {static_cast<CWnd*>(&dlg.m_editFile), static_cast<CWnd*>(&dlg.m_progress),
                             static_cast<CWnd*>(&dlg.m_btnUpload), static_cast<CWnd*>(&dlg.m_btnQuit),
                             static_cast<CWnd*>(&dlg.m_lblStatus)}) {
            EXPECT_TRUE(pShown->IsWindowVisible());
            EXPECT_LE(bottomOf(*pShown).bottom, rcClient.bottom) << pShown->GetDlgCtrlID();
        }
        // Each hidden control must start at or below the client bottom, so it lies outside the
        // window even if it were shown.
        for (CWnd* pHidden : {static_cast<CWnd*>(&dlg.m_grpInterface), static_cast<CWnd*>(&dlg.m_radioUsb),
                              static_cast<CWnd*>(&dlg.m_radioWifi), static_cast<CWnd*>(&dlg.m_radioCom),
                              static_cast<CWnd*>(&dlg.m_comboCom), static_cast<CWnd*>(&dlg.m_lblFile),
                              static_cast<CWnd*>(&dlg.m_lblInterface)}) {
            EXPECT_FALSE(pHidden->IsWindowVisible());
            EXPECT_GE(bottomOf(*pHidden).top, rcClient.bottom) << pHidden->GetDlgCtrlID();
        }

        // A part-filled bar, 75 of 200, and a status line give the render more to show than empty
        // controls; the status text follows the row's language.
        dlg.m_progress.SetRange(0, 200);
        dlg.m_progress.SetPos(75);
        dlg.m_lblStatus.SetText(c.nLanguage == 1 ? "数据传输中 请勿中断" : "Programming Do not interrupt");
        AfxPumpMessages();
        const std::string png = out + "/upgrade-" + c.name + ".png";
        EXPECT_TRUE(dlg.RenderToImageFile(png.c_str())) << png;
        CloseDialog();
        EXPECT_EQ(g_pUpdateProgress, nullptr);
        EXPECT_EQ(m_pCurHexUpTip, nullptr);
    }
}

TEST_F(UpgradeDlgTest, UploadPicksTheUnitByTheUnitsFoundAndTheWifiModule)
{
    struct Case {
        const char* name;
        int nUnits;
        bool bWifi;
        std::vector<PopupItem> menu;  // empty: none shown
        UINT nPick;
        int nUpdatedSim;              // -1: none
        NoticeList notices;
        bool bOverWifi;               // the reachability check connects again after it
    };
    // Rows cover 0, 1 and 3 units, each with and without the WIFI module. With one way to reach a
    // unit, Upload starts at once. With two or more, a pop-up lists the units and the WIFI
    // address, nPick answers it, and 0 dismisses it.
    const Case cases[] = {
        {"no unit, no WIFI", 0, false, {}, 0, -1, {{"No Device Found!", 2000}}, false},
        {"WIFI only: at once over TCP", 0, true, {}, 0, 0, kDone, true},
        {"one unit only: at once over USB", 1, false, {}, 0, 0, kDone, false},
        {"one unit and WIFI: USB picked", 1, true, {{ID_LINK_USB, "USB"}, {ID_LINK_NETWORK, "127.0.0.1"}},
         ID_LINK_USB, 0, kDone, false},
        {"three units: the second picked", 3, false,
         {{6600, "USB1"}, {6601, "USB2"}, {6602, "USB3"}}, 6601, 1, kDone, false},
        {"three units and WIFI: WIFI picked", 3, true,
         {{6600, "USB1"}, {6601, "USB2"}, {6602, "USB3"}, {ID_LINK_NETWORK, "127.0.0.1"}}, ID_LINK_NETWORK, 0, kDone,
         true},
        {"menu dismissed", 1, true, {{ID_LINK_USB, "USB"}, {ID_LINK_NETWORK, "127.0.0.1"}}, 0, -1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with no unit on the bus and every loader reset, so Finished reflects
        // only this row's update.
        for (int i = 0; i < UNITS; ++i) {
            sims[static_cast<size_t>(i)]->ResetLoader();
            hidBackend.Remove(UnitPath(i));
        }
        for (int i = 0; i < c.nUnits; ++i)
            AddUnit(i);
        SetWifi(c.bWifi);
        // UpdateFile rewrites update.bin and sets mcu to its MCU image, which the updated unit
        // must hold afterwards.
        UpdateFile();
        menus.clear();
        popupPoints.clear();
        nPick = c.nPick;
        CUpgradeDlg& dlg = OpenDialog();
        Click(IDC_UPGRADE_UPLOAD);
        // The pick comes back as a posted command.
        if (c.nUpdatedSim >= 0) {
            // The WIFI server is backed by sims[0], so the WIFI rows expect unit 0 to finish as
            // well.
            ASSERT_TRUE(PumpUntil([&] { return sims[static_cast<size_t>(c.nUpdatedSim)]->LoaderSnapshot().Finished(); }));
        }
        // Extra pumping lets the last messages of the update arrive before its flags are checked.
        AfxPumpMessagesFor(20);
        ASSERT_TRUE(UpdateEnded());

        // At most one menu per Upload, and its whole item list, IDs and texts in order, must match
        // the row.
        EXPECT_EQ(menus, c.menu.empty() ? std::vector<std::vector<PopupItem>>{}
                                        : std::vector<std::vector<PopupItem>>{c.menu});
        if (!c.menu.empty()) {
            CRect rcUpload;
            dlg.m_btnUpload.GetWindowRect(&rcUpload);
            // The menu opens at the Upload button's bottom-left corner, 2 pixels lower, in screen
            // coordinates.
            EXPECT_EQ(popupPoints.back(), CPoint(rcUpload.left, rcUpload.bottom + 2));
        }
        // Only the chosen unit finishes; every other loader stays unfinished.
        for (int i = 0; i < UNITS; ++i)
            EXPECT_EQ(sims[static_cast<size_t>(i)]->LoaderSnapshot().Finished(), i == c.nUpdatedSim) << "unit " << i;
        if (c.nUpdatedSim >= 0) {
            EXPECT_EQ(sims[static_cast<size_t>(c.nUpdatedSim)]->LoaderSnapshot().McuImage(), mcu);
            EXPECT_EQ(TextOf(dlg.m_lblStatus), "Update successfully");
            // After a success, the bar's upper bound is the global g_nUpdateBarMax.
            EXPECT_EQ(dlg.m_progress.GetRangeUpper(), g_nUpdateBarMax);
        }
        EXPECT_EQ(Notices(), c.notices);
        // The dialog stays open after every outcome of an Upload.
        EXPECT_FALSE(Ended());
        if (c.bOverWifi) {
            EXPECT_TRUE(PumpUntil([this] { return g_bDeviceConnected && !g_bTransferBusy; })) << "connected again";
            EXPECT_EQ(g_nConnectionKind, CONNECTION_TCP);
        } else {
            // USB units come back through the device check, which these
            // tests do not run.
            EXPECT_EQ(m_pView->m_bConnected, 0) << "the link stays stopped";
        }
    }
    // Nothing runs after a dismissed menu: Upload works again.
    menus.clear();
    // The last row leaves one unit and WIFI present, so a second Upload shows the menu again.
    Click(IDC_UPGRADE_UPLOAD);
    EXPECT_EQ(menus.size(), 1u);
}

// An empty path, a missing file or one that holds no image: the file error
// box comes before anything stops the link, and the link stays up.
TEST_F(UpgradeDlgTest, RefusedFileIsToldBeforeAnythingStopsTheLink)
{
    // Three hundred copies of one byte form a file that the update reader refuses.
    const std::string bad = updatefiles::Write(m_dir / "bad.bin", std::vector<BYTE>(300, 0x5A));
    const struct {
        const char* name;
        std::string path;
    } files[] = {
        {"empty", ""},
        {"missing", PathOf("missing.bin")},
        {"no image", bad},
    };
    // Each language has its own error text and its own code, and the probe view records both.
    const struct {
        int nLanguage;
        const char* text;
        int nCode;
    } languages[] = {
        {0, "Update file error!", -3},
        {1, "更新文件错误!", -2},
        {2, "Dateifehler aktualisieren!", -6},
    };
    // A USB link is brought up first, so the test can show that a refused file leaves it
    // connected.
    AddUnit(0);
    SetWifi(true);
    ASSERT_TRUE(m_pView->m_link.Setup().ConnectUsbPath(UnitPath(0)));
    ASSERT_TRUE(PumpUntil([] { return g_bDeviceConnected && !g_bTransferBusy; }));
    for (const auto& language : languages) {
        g_nLanguage = language.nLanguage;
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(file.name) + " in " + std::to_string(language.nLanguage));
            g_strUpdateFilePath = file.path.c_str();
            CPresetProbeView::s_messages.clear();
            menus.clear();
            CUpgradeDlg& dlg = OpenDialog();
            Click(IDC_UPGRADE_UPLOAD);
            // Exactly one message box, the file error, is shown for each row.
            EXPECT_EQ(CPresetProbeView::s_messages, (std::vector<std::pair<std::string, UINT>>{
                                                        {language.text, static_cast<UINT>(language.nCode)}}));
            EXPECT_TRUE(menus.empty()) << "no unit was looked for";
            EXPECT_EQ(m_pView->m_bConnected, 1);
            EXPECT_EQ(g_nConnectionKind, CONNECTION_USB);
            EXPECT_EQ(g_bDeviceConnected, 1);
            // A refused file clears the remembered update path, while the field's text is left as
            // it was.
            EXPECT_TRUE(g_strUpdateFilePath.IsEmpty());
            EXPECT_EQ(TextOf(dlg.m_editFile), file.path) << "the field keeps what it showed";
            EXPECT_EQ(g_bFirmwareUpdate, 0);
            EXPECT_EQ(g_bUpdatePollRunning, 0);
            EXPECT_TRUE(Notices().empty());
        }
    }
    // After all nine refusals, three files in three languages, the unit never received the apply
    // step.
    EXPECT_EQ(sims[0]->LoaderSnapshot().StepsReceived(unitsim::STEP_APPLY), 0);
}

// A path typed into the field, never browsed for, is the file uploaded.
TEST_F(UpgradeDlgTest, TypedPathIsTheFileUploaded)
{
    AddUnit(0);
    SetWifi(false);
    // Its size and pattern differ from UpdateFile's, so the image on the unit shows which file was
    // sent.
    const std::vector<BYTE> typedMcu = updatefiles::Pattern(4 + 120, 41);
    const std::string typed = updatefiles::Write(m_dir / "typed.bin", updatefiles::McuOnly(typedMcu));
    UpdateFile();  // another file browsed before
    CUpgradeDlg& dlg = OpenDialog();
    dlg.m_editFile.SetFocus();
    // Ctrl+A then Delete empties the field of the browsed path before the typed one is entered.
    QtKey(dlg.m_editFile, 'A', Qt::ControlModifier);
    QtKey(dlg.m_editFile, VK_DELETE);
    QtType(dlg.m_editFile, typed.c_str());
    ASSERT_EQ(TextOf(dlg.m_editFile), typed);
    Click(IDC_UPGRADE_UPLOAD);
    ASSERT_TRUE(PumpUntil([this] { return sims[0]->LoaderSnapshot().Finished(); }));
    ASSERT_TRUE(UpdateEnded());
    EXPECT_EQ(sims[0]->LoaderSnapshot().McuImage(), typedMcu);
    // Uploading also makes the typed path the remembered update path.
    EXPECT_EQ(std::string(g_strUpdateFilePath), typed);
}

// After a finished USB update the unit, restarted with its new firmware, is
// connected again by the device check once its restart pause is over.
TEST_F(UpgradeDlgTest, UnitFinishedOverUsbIsConnectedAgainByTheDeviceCheck)
{
    AddUnit(0);
    SetWifi(false);
    UpdateFile();
    // A 200 ms restart pause puts the check made right after the update inside the pause, and the
    // check made 250 ms later after it.
    LinkTimings().afterUpdatePauseMs = 200;
    CConnectionSetup& setup = m_pView->m_link.Setup();
    setup.PollDevices();  // the unit arrives and is connected
    ASSERT_TRUE(PumpUntil([] { return g_bDeviceConnected && !g_bTransferBusy; }));
    OpenDialog();
    Click(IDC_UPGRADE_UPLOAD);
    ASSERT_TRUE(PumpUntil([this] { return sims[0]->LoaderSnapshot().Finished(); }));
    ASSERT_TRUE(UpdateEnded());
    AfxPumpMessagesFor(5);
    EXPECT_EQ(Notices(), kDone);
    setup.PollDevices();
    EXPECT_EQ(m_pView->m_bConnected, 0) << "still in its restart pause";
    AfxPumpMessagesFor(250);
    setup.PollDevices();
    EXPECT_EQ(m_pView->m_bConnected, 1);
    ASSERT_TRUE(PumpUntil([] { return g_bDeviceConnected && !g_bTransferBusy; }));
    EXPECT_EQ(g_nConnectionKind, CONNECTION_USB);
    EXPECT_TRUE(Notices().empty());
    // Only once: a link closed later stays closed.
    m_pView->StopLink(0);
    setup.PollDevices();
    EXPECT_EQ(m_pView->m_bConnected, 0);
}

TEST_F(UpgradeDlgTest, PollerTriesTwentyOneTimesTheLastOneReportingTheFailure)
{
    // A unit that is listed but cannot be opened makes every try fail, so the poller uses its full
    // count.
    AddUnopenableUnit(0);
    UpdateFile();
    CUpgradeDlg& dlg = OpenDialog();
    CountTries();
    Click(IDC_UPGRADE_UPLOAD);
    // The Upload click raises the poll flag synchronously.
    EXPECT_EQ(g_bUpdatePollRunning, 1);
    ASSERT_TRUE(PumpUntil([this] { return tries >= 1; }));
    // Upload while the poller tries is ignored.
    menus.clear();
    Click(IDC_UPGRADE_UPLOAD);
    EXPECT_TRUE(menus.empty());
    ASSERT_TRUE(UpdateEnded());
    AfxPumpMessagesFor(30);
    // Twenty-one tries in all. The last one is passed FALSE, and the poller's tick count matches
    // the number of tries.
    EXPECT_EQ(tries, 21);
    EXPECT_EQ(lastRetry, FALSE);
    EXPECT_EQ(dlg.m_pPollThread->m_nTicks, 21);
    EXPECT_EQ(TextOf(dlg.m_lblStatus), "固件更新失败") << "in every language";
    // Two notices in this order: the failed connection, then the failed update.
    EXPECT_EQ(Notices(), (NoticeList{{"Connection failure!", 2000}, {"The firmware update failed!", 2001}}));
    EXPECT_FALSE(Ended());
}

TEST_F(UpgradeDlgTest, PollerThatReachesTheUnitStartsTheUpdate)
{
    AddUnopenableUnit(0);
    UpdateFile();
    OpenDialog();
    CountTries([this] {
        // The unit is back from its restart on the third try.
        if (tries == 2) {
            hidBackend.Remove(UnitPath(0));
            AddUnit(0);
        }
    });
    Click(IDC_UPGRADE_UPLOAD);
    ASSERT_TRUE(PumpUntil([this] { return sims[0]->LoaderSnapshot().Finished(); }));
    ASSERT_TRUE(UpdateEnded());
    AfxPumpMessagesFor(5);
    // Three tries: two failed while the unit could not be opened, and the third reached it and
    // started the update.
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(TextOf(m_pDlg->m_lblStatus), "Update successfully");
    EXPECT_EQ(Notices(), kDone);
}

TEST_F(UpgradeDlgTest, PollResultSaysTheUpdateFailedOnlyAfterAFailedLastTry)
{
    // The poll result is sent by hand with no poller running, so only its handler is tested.
    // lParam 1 leaves the status and the bar as they were, and lParam 0 sets the failure text.
    CUpgradeDlg& dlg = OpenDialog();
    g_nUpdateBarMax = 40;
    dlg.m_lblStatus.SetText("Connected Usb");
    // The flag is raised by hand before each message because the handler clears it on either
    // result.
    g_bUpdatePollRunning = 1;
    dlg.SendMessage(UM_UPDATE_POLL_RESULT, 0, 1);
    AfxPumpMessages();
    EXPECT_EQ(TextOf(dlg.m_lblStatus), "Connected Usb");
    EXPECT_EQ(dlg.m_progress.GetRangeUpper(), 40);
    EXPECT_EQ(g_bUpdatePollRunning, 0);
    g_bUpdatePollRunning = 1;
    dlg.SendMessage(UM_UPDATE_POLL_RESULT, 0, 0);
    AfxPumpMessages();
    EXPECT_EQ(TextOf(dlg.m_lblStatus), "固件更新失败");
    EXPECT_EQ(g_bUpdatePollRunning, 0);
}

TEST_F(UpgradeDlgTest, ClosingWhilePollingEndsThePollWithoutAQuestion)
{
    AddUnopenableUnit(0);
    UpdateFile();
    CUpgradeDlg& dlg = OpenDialog();
    CountTries();
    Click(IDC_UPGRADE_UPLOAD);
    ASSERT_TRUE(PumpUntil([this] { return tries >= 2; }));
    // The timer ID is read before closing, so the global map can be checked for it once the poll
    // has ended.
    const UINT_PTR nTimer = dlg.m_pPollThread->m_nTimerId;
    dlg.SendMessage(WM_CLOSE);
    ASSERT_TRUE(PumpUntil([this] { return Ended(); }));
    const int nTries = tries;
    AfxPumpMessagesFor(40);
    // No try ran after the close ended the poll.
    EXPECT_EQ(tries, nTries);
    EXPECT_TRUE(CUpdateProbeView::s_questions.empty());
    EXPECT_EQ(g_bUpdatePollRunning, 0);
    EXPECT_EQ(g_updateTimerMap.Lookup(nTimer), nullptr);
}

TEST_F(UpgradeDlgTest, ClosingWhileUpdatingAsksAndAbortsOnlyOnYes)
{
    struct Case {
        int nLanguage;
        const char* question;
        int nCode;
    };
    const Case cases[] = {
        {0, "Update is not completed, will be forced to exit the damaged equipment, whether to exit?", -5},
        {1, "更新未完成，强行退出会损坏设备，是否退出?", -4},
        {2, "Update is not completed, will be forced to exit the damaged equipment, whether to exit?", -7},
    };
    // A unit that takes its time erasing keeps the update running.
    sims[0]->SetLoaderTimings({30000, 10});
    // The wait table is indexed from IAP_HEX_APPLY, so this entry sets the DSP info request's TCP
    // wait to 60 s, well beyond the erase time.
    LinkTimings().tcpStepWaitMs[IAP_DSP_REQUEST_INFO - IAP_HEX_APPLY] = 60000;
    // The update file is combined from a DSP-sized pattern, and it is sent over WIFI because each
    // row turns the module on.
    const std::string path = updatefiles::Write(
        m_dir / "dsp.bin", updatefiles::Combined(updatefiles::Pattern(updatefiles::DSP_IMAGE, 3), nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        g_nLanguage = c.nLanguage;
        sims[0]->ResetLoader();
        SetWifi(true);
        g_strUpdateFilePath = path.c_str();
        OpenDialog();
        Click(IDC_UPGRADE_UPLOAD);
        // The update is known to be running before Quit is clicked, since the unit has already
        // received steps.
        ASSERT_TRUE(PumpUntil([this] { return sims[0]->LoaderSnapshot().StepsReceived(':') > 0; }));

        // With No as the answer, Quit asks, the dialog stays open and the update goes on.
        CUpdateProbeView::s_questions.clear();
        CUpdateProbeView::s_nAnswer = IDNO;
        Click(IDC_UPGRADE_QUIT);
        EXPECT_FALSE(Ended());
        EXPECT_EQ(g_bFirmwareUpdate, 1);
        CUpdateProbeView::s_nAnswer = IDYES;
        // The abort after a Yes must end the dialog within a second, although the unit is still
        // erasing.
        const auto start = std::chrono::steady_clock::now();
        m_pDlg->SendMessage(WM_CLOSE);
        ASSERT_TRUE(PumpUntil([this] { return Ended(); }));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
        // Two identical questions are recorded, one for the Quit click and one for the close, each
        // with its language's code.
        EXPECT_EQ(CUpdateProbeView::s_questions,
                  (std::vector<std::pair<std::string, int>>{{c.question, c.nCode}, {c.question, c.nCode}}));
        EXPECT_EQ(g_bFirmwareUpdate, 0);
        EXPECT_EQ(g_bAbortingUpdate, 0);
        EXPECT_EQ(m_pView->m_bConnected, 0);
        EXPECT_EQ(Notices(), (NoticeList{{FirmwareAbortText(c.nLanguage).GetString(), 2001}}));
        // The module is still erasing for the aborted update: a new one.
        const int nPort = server->Port();
        // The same port is reused, so the address the fixture set for the view stays valid for the
        // next row.
        server->Stop();
        ASSERT_TRUE(server->Start(nPort));
    }
}

TEST_F(UpgradeDlgTest, ClosingWhileATryRunsWaitsForItAndAsksWhenItStartedTheUpdate)
{
    AddUnopenableUnit(0);
    UpdateFile();
    // The update it starts is still in the unit's restart when asked about.
    LinkTimings().afterApplyPauseMs = 60000;
    OpenDialog();
    // bSlow is set from inside a try, which may run off the test thread, so it is atomic.
    std::atomic<bool> bSlow{false};
    CountTries([&] {
        // Inside beforeTry, tries == 1 means the second try is starting.
        if (tries == 1) {
            // The unit is back, and this try takes its time.
            hidBackend.Remove(UnitPath(0));
            AddUnit(0);
            bSlow = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    Click(IDC_UPGRADE_UPLOAD);
    ASSERT_TRUE(PumpUntil([&] { return bSlow.load(); }));
    CUpdateProbeView::s_nAnswer = IDYES;
    // Quit during the slow try waits for that try to end, so the dialog has ended as soon as the
    // click returns, without pumping.
    Click(IDC_UPGRADE_QUIT);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(CUpdateProbeView::s_questions.size(), 1u) << "the try started an update: it was asked about";
    EXPECT_EQ(g_bFirmwareUpdate, 0);
    EXPECT_EQ(m_pView->m_bConnected, 0);
    // Only the failure notice appears, because the aborted update never completed.
    EXPECT_EQ(Notices(), (NoticeList{{"The firmware update failed!", 2001}}));
}

TEST_F(UpgradeDlgTest, EnterAndEscNeverCloseTheDialog)
{
    CUpgradeDlg& dlg = OpenDialog();
    // Enter and Esc are sent to the field, to the Upload button and to the dialog itself, each
    // focused in turn.
    for (CWnd* pTarget : {static_cast<CWnd*>(&dlg.m_editFile), static_cast<CWnd*>(&dlg.m_btnUpload),
                          static_cast<CWnd*>(&dlg)}) {
        pTarget->SetFocus();
        QtKey(*pTarget, VK_RETURN);
        QtKey(*pTarget, VK_ESCAPE);
        AfxPumpMessages();
        EXPECT_FALSE(Ended());
        EXPECT_TRUE(dlg.IsWindowVisible());
    }
    EXPECT_TRUE(Notices().empty()) << "Enter pressed no button";
}

TEST_F(UpgradeDlgTest, BrowseShowsAnyChosenFileButRemembersOnlyBinFiles)
{
    struct Case {
        const char* name;
        std::string choice;  // empty: cancelled
        std::string shown;
        bool bRemembered;
    };
    // Two files differ only in the case of their extension.
    std::filesystem::create_directories(m_dir / "fw");
    const std::string lower = updatefiles::Write(m_dir / "fw" / "unit.bin", {1});
    const std::string upper = updatefiles::Write(m_dir / "fw" / "UNIT.BIN", {1});
    const Case cases[] = {
        {"cancelled", "", "before.bin", false},
        {"capital extension", upper, upper, false},
        {"bin file", lower, lower, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_strUpdateFilePath = "before.bin";
        // The remembered folder is reset to m_dir before each row, so a row moves it only if its
        // choice is remembered.
        CopyToBuffer(m_pView->m_szUpdateFolder, SETTINGS_PATH_LEN, m_dir.c_str());
        CUpgradeDlg& dlg = OpenDialog();
        if (!c.choice.empty())
            Choose(c.choice);
        Click(IDC_UPGRADE_BROWSE);
        EXPECT_EQ(TextOf(dlg.m_editFile), c.shown);
        EXPECT_EQ(std::string(g_strUpdateFilePath), c.shown);
        // Any chosen file is shown and kept as the path, but only a lower-case .bin choice moves
        // the remembered folder to fw.
        EXPECT_EQ(std::string(m_pView->m_szUpdateFolder), c.bRemembered ? (m_dir / "fw").string() : m_dir.string());
        ASSERT_FALSE(m_dialogs.empty());
        // The box opens in the folder remembered before the choice.
        EXPECT_EQ(m_dialogs.back().initial, m_dir.string()) << "opens in the firmware folder";
    }
}

TEST_F(UpgradeDlgTest, SettingsMenuOpensTheDialogAndClearsTheUpdateStateAfterIt)
{
    bool bShown = false;
    // s_runModal receives the dialog the view would run modally. It creates and destroys the
    // dialog itself and raises both update flags, which the view must clear once the run returns.
    CUpdateProbeView::s_runModal = [&](CDialog& dlg) -> INT_PTR {
        auto* pUpgrade = dynamic_cast<CUpgradeDlg*>(&dlg);
        EXPECT_NE(pUpgrade, nullptr);
        if (!pUpgrade)
            return IDCANCEL;
        // A dialog opened from the menu has no parent window set.
        EXPECT_EQ(pUpgrade->m_pParentWnd, nullptr);
        EXPECT_TRUE(pUpgrade->Create(IDD_UPGRADE, nullptr));
        bShown = g_pUpdateProgress != nullptr && m_pCurHexUpTip != nullptr;
        g_bFirmwareUpdate = 1;
        g_bUpdatePollRunning = 1;
        pUpgrade->DestroyWindow();
        return IDCANCEL;
    };
    // The firmware update command goes through the view to its RunModal.
    Command(ID_FIRMWARE_UPDATE);
    EXPECT_TRUE(bShown);
    EXPECT_EQ(g_bFirmwareUpdate, 0);
    EXPECT_EQ(g_bUpdatePollRunning, 0);
    EXPECT_EQ(g_pUpdateProgress, nullptr);
    EXPECT_EQ(m_pCurHexUpTip, nullptr);
}

} // namespace
