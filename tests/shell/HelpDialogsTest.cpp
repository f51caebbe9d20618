// The settings menu's help commands: the help file through the desktop's
// opener and its box when missing, the Help dialog, and the two small
// dialogs nothing opens.

#include "UpdateViewFixture.h"

#include "model/DataDefine.h"
#include "platform/gui/ShellServices.h"
#include "shell/Language.h"
#include "shell/MessageBox.h"
#include "shell/ReMap_Dlg.h"
#include "shell/VersionDlg.h"
#include "shell/WarnDlg.h"

#include <cstdlib>
#include <cstring>

namespace {

// Extends the update-view fixture with a shell opener that records each target in opened and
// reports success, so no desktop program is launched. TearDown removes the opener and the message
// box timer override before the base fixture tears down.
class HelpDialogsTest : public UpdateViewTest {
protected:
    void SetUp() override
    {
        UpdateViewTest::SetUp();
        AfxSetShellOpener([this](const CString& target) {
            opened.push_back(target.GetString());
            return TRUE;
        });
    }
    void TearDown() override
    {
        AfxSetShellOpener(nullptr);
        CMessageBox::SetTimerPeriodOverride(0);
        UpdateViewTest::TearDown();
    }

    // Returns the window's text as a std::string.
    static std::string TextOf(CWnd& wnd)
    {
        CString str;
        wnd.GetWindowText(str);
        return str.GetString();
    }

    std::vector<std::string> opened;
};

TEST_F(HelpDialogsTest, HelpFilesLieBesideTheProgramWhereverItWasStarted)
{
    CString folder;
    // The help paths must be built from the program's own folder, while g_szStartDir holds m_dir,
    // a different directory.
    ASSERT_TRUE(AfxGetProgramFolder(folder));
    EXPECT_EQ(std::string(g_szHelpPathZh), std::string(folder) + "/CH_Help.chm");
    EXPECT_EQ(std::string(g_szHelpPathEn), std::string(folder) + "/EN_Help.chm");
    EXPECT_EQ(std::string(g_szStartDir), m_dir.string()) << "the working directory at start is another";
}

TEST_F(HelpDialogsTest, HelpFileOfTheLanguageGoesToTheOpenerOrItsAbsenceIsReported)
{
    // Each case gives the language and whether the files exist, then either the file the opener
    // must get or the text, caption and button of the box shown instead; language 2 opens the
    // English file.
    struct Case {
        int nLanguage;
        bool bPresent;
        const char* opened;  // nullptr: none
        const char* text;    // the box; nullptr: none
        const char* caption;
        const char* button;
    };
    const Case cases[] = {
        {1, true, "CH_Help.chm", nullptr, nullptr, nullptr},
        {0, true, "EN_Help.chm", nullptr, nullptr, nullptr},
        {2, true, "EN_Help.chm", nullptr, nullptr, nullptr},
        {1, false, nullptr, "没有发现帮助文件!", "帮助", "退出"},
        {0, false, nullptr, "No help file found!", "Help", "Quit"},
        {2, false, nullptr, "Keine Hilfe-Datei gefunden!", "Help", "Abbrechen"},
    };
    // The files as they would lie beside the program (the build ships none).
    std::filesystem::create_directories(m_dir / "program");
    // Both files are written so the present cases find them; the missing cases point the paths at
    // a folder that is never created.
    for (const char* name : {"CH_Help.chm", "EN_Help.chm"})
        updatefiles::Write(m_dir / "program" / name, {0x49, 0x54, 0x53, 0x46});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nLanguage) + (c.bPresent ? " present" : " missing"));
        g_nLanguage = c.nLanguage;
        const std::filesystem::path folder = c.bPresent ? m_dir / "program" : m_dir / "nowhere";
        // The global help paths are overwritten for each case, so the command looks only in
        // folder.
        CopyToBuffer(g_szHelpPathZh, sizeof g_szHelpPathZh, (folder / "CH_Help.chm").c_str());
        CopyToBuffer(g_szHelpPathEn, sizeof g_szHelpPathEn, (folder / "EN_Help.chm").c_str());
        opened.clear();
        struct Shown {
            std::string text, caption, cancel;
            bool bOkShown = true;
            bool bStillOpen = false;
        } shown;
        int nBoxes = 0;
        // The modal run is replaced: the box is created modeless, shown and pumped for 80 ms, its
        // texts and visibility are recorded, and it is destroyed with IDCANCEL as the answer. Any
        // other dialog type fails the case.
        CUpdateProbeView::s_runModal = [&](CDialog& dlg) -> INT_PTR {
            auto* pBox = dynamic_cast<CMessageBox*>(&dlg);
            EXPECT_NE(pBox, nullptr);
            if (!pBox)
                return IDCANCEL;
            ++nBoxes;
            // Any self-closing timer would end the box within 20 ms.
            CMessageBox::SetTimerPeriodOverride(20);
            EXPECT_TRUE(pBox->Create(IDD_MESSAGE_BOX, nullptr));
            pBox->ShowWindow(SW_SHOW);
            AfxPumpMessagesFor(80);
            // bStillOpen after 80 ms, four times the 20 ms period, shows that the box set no
            // closing timer.
            shown = {TextOf(pBox->m_stcText), TextOf(*pBox), TextOf(pBox->m_btnCancel),
                     (pBox->m_btnOK.GetStyle() & WS_VISIBLE) != 0, pBox->IsWindowVisible() != FALSE};
            pBox->DestroyWindow();
            return IDCANCEL;
        };
        // A present file goes to the opener with no box; a missing one shows exactly one box, with
        // only its cancel button visible.
        Command(ID_HELP_FILE);
        if (c.opened) {
            EXPECT_EQ(opened, std::vector<std::string>{(folder / c.opened).string()});
            EXPECT_EQ(nBoxes, 0);
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(nBoxes, 1);
            EXPECT_EQ(shown.text, c.text);
            EXPECT_EQ(shown.caption, c.caption);
            EXPECT_EQ(shown.cancel, c.button);
            EXPECT_FALSE(shown.bOkShown) << "one button";
            EXPECT_TRUE(shown.bStillOpen) << "the box does not close by itself";
        }
    }
}

TEST_F(HelpDialogsTest, HelpDialogShowsTheVersionsAndClosesWithItsOneButton)
{
    struct Case {
        int nLanguage;
        const char* name;
        const char* version;  // the unit's twelve bytes
        const char* title;
        const char* device;
        const char* software;
        const char* quit;
    };
    // Language 2 shows the English texts in this dialog, while language 1 has its own.
    const Case cases[] = {
        {0, "en", "MQOR-GV1.05", "Copyright Information", "Device Version MQOR-GV1.05", "Software Version PQOR-GV1.08",
         "Quit"},
        {1, "zh", "MQOR-GV1.05", "关于", "设备版本 MQOR-GV1.05", "软件版本 PQOR-GV1.08", "退出"},
        {2, "de", "MQOR-GV1.05", "Copyright Information", "Device Version MQOR-GV1.05",
         "Software Version PQOR-GV1.08", "Quit"},
        // A refused version was blanked: the label stands alone.
        {2, "de-none", "            ", "Copyright Information", "Device Version ", "Software Version PQOR-GV1.08",
         "Quit"},
    };
    const std::string out = PictureDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nLanguage = c.nLanguage;
        // The version buffer is cleared and then filled with at most its own size, so a shorter
        // version leaves zeros after it.
        std::memset(g_szDeviceVersion, 0, sizeof g_szDeviceVersion);
        std::memcpy(g_szDeviceVersion, c.version, std::min(std::strlen(c.version), sizeof g_szDeviceVersion));
        // g_bFirmwareUpdate is set before the dialog and must read 0 once it is shown, so showing
        // the dialog clears it.
        g_bFirmwareUpdate = 1;
        bool bRan = false;
        CUpdateProbeView::s_runModal = [&](CDialog& dlg) -> INT_PTR {
            auto* pVersion = dynamic_cast<CVersionDlg*>(&dlg);
            EXPECT_NE(pVersion, nullptr);
            if (!pVersion)
                return IDCANCEL;
            bRan = true;
            EXPECT_TRUE(pVersion->Create(IDD_VERSION, nullptr));
            pVersion->ShowWindow(SW_SHOW);
            AfxPumpMessages();
            EXPECT_EQ(g_bFirmwareUpdate, 0);
            EXPECT_EQ(TextOf(*pVersion), c.title);
            EXPECT_EQ(TextOf(pVersion->m_stcDevice), c.device);
            EXPECT_EQ(TextOf(pVersion->m_stcSoftware), c.software);
            EXPECT_EQ(TextOf(pVersion->m_btnQuit), c.quit);
            EXPECT_TRUE(pVersion->m_btnQuit.IsWindowVisible());
            EXPECT_FALSE(pVersion->m_btnHelp.IsWindowVisible());
            EXPECT_FALSE(pVersion->m_link.IsWindowVisible());
            // The picture control must hold a bitmap, and each case is rendered to a PNG in
            // PictureDir.
            EXPECT_NE(pVersion->m_picture.GetBitmap(), nullptr);
            EXPECT_TRUE(pVersion->RenderToImageFile((out + "/help-" + c.name + ".png").c_str()));
            // The hidden Help button does nothing; Quit ends the dialog.
            pVersion->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VERSION_HELP, BN_CLICKED), 0);
            EXPECT_TRUE(pVersion->IsWindowVisible());
            pVersion->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VERSION_QUIT, BN_CLICKED), 0);
            EXPECT_FALSE(pVersion->IsWindowVisible());
            pVersion->DestroyWindow();
            return IDOK;
        };
        Command(ID_HELP_VERSION);
        EXPECT_TRUE(bRan);
    }
}

TEST_F(HelpDialogsTest, OutputMapQuestionAnswersByItsThreeButtons)
{
    // Each case clicks one button and checks m_nResult: IDOK gives 1, IDC_REMAP_DEFAULT 2 and
    // IDCANCEL 0; before any click it is already 1.
    struct Case {
        int nLanguage;
        UINT nButton;
        int nResult;
        const char* title;
        const char* ok;
        const char* prompt;
    };
    // Languages 0 and 2 share the English OK and prompt texts; only their titles differ.
    const Case cases[] = {
        {1, IDOK, 1, "提示", "清空", "输出配置清空或恢复默认"},
        {0, IDC_REMAP_DEFAULT, 2, "Message!", "Emptied", "The output map emptied or restore default"},
        {2, IDCANCEL, 0, "Nachricht!", "Emptied", "The output map emptied or restore default"},
    };
    const std::string out = PictureDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        g_nLanguage = c.nLanguage;
        CReMap_Dlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_REMAP, nullptr));
        EXPECT_EQ(TextOf(dlg), c.title);
        EXPECT_EQ(TextOf(dlg.m_btnOk), c.ok);
        EXPECT_EQ(TextOf(dlg.m_stcPrompt), c.prompt);
        EXPECT_EQ(dlg.m_nResult, 1);
        dlg.ShowWindow(SW_SHOW);
        AfxPumpMessages();
        const std::string png = out + "/remap-" + std::to_string(c.nLanguage) + ".png";
        EXPECT_TRUE(dlg.RenderToImageFile(png.c_str())) << png;
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(c.nButton, BN_CLICKED), 0);
        EXPECT_EQ(dlg.m_nResult, c.nResult);
        dlg.DestroyWindow();
    }
}

TEST_F(HelpDialogsTest, WarningShowsItsTextWithOneButton)
{
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        CWarnDlg dlg;
        // m_strText is set before Create and shows unchanged in every language; only the button
        // text follows g_nLanguage.
        dlg.m_strText = "Text to show";
        ASSERT_TRUE(dlg.Create(IDD_WARN, nullptr));
        dlg.ShowWindow(SW_SHOW);
        EXPECT_EQ(TextOf(dlg.m_stcText), "Text to show");
        EXPECT_EQ(TextOf(dlg.m_btnOk), nLanguage == 1 ? "退出" : nLanguage == 2 ? "Abbrechen" : "Quit");
        EXPECT_EQ(TextOf(dlg), "Velmar Software");
        AfxPumpMessages();
        const std::string png = PictureDir() + "/warn-" + std::to_string(nLanguage) + ".png";
        EXPECT_TRUE(dlg.RenderToImageFile(png.c_str())) << png;
        // IDOK hides the dialog; DestroyWindow still follows to release the window.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_FALSE(dlg.IsWindowVisible());
        dlg.DestroyWindow();
    }
}

TEST_F(HelpDialogsTest, HexFileVersionIsConfirmedOnlyForTheUnitsLoaderAndAfterYes)
{
    // The view's firmware image is fed hex records one at a time; ResetReceiveState runs before
    // each batch so records from the batch before do not carry over.
    CFirmwareImage& firmware = m_pView->m_link.Setup().Firmware();
    auto feed = [&firmware](std::initializer_list<const char*> records) {
        ResetReceiveState();
        for (const char* record : records) {
            firmware.m_strHexRecord = record;
            firmware.ParseHexText(0);
        }
    };
    g_nLanguage = 0;
    CUpdateProbeView::s_nAnswer = IDYES;
    // With the answer IDYES, these three records lead to one question, carrying the version taken
    // from the records and -3 as its second value, and the confirmation returns true.
    feed({":020000040800F2", ":0450000001020304A2", ":0B8000004D514F522D4756312E3031"});
    EXPECT_TRUE(m_pView->ConfirmUpdateVersion());
    EXPECT_EQ(CUpdateProbeView::s_questions,
              (std::vector<std::pair<std::string, int>>{{"Firmware Update toMQOR-GV1.01?", -3}}));

    // The message log is cleared so only the two failures below are counted.
    CPresetProbeView::s_messages.clear();
    // A batch with a different first record and no version record gives "Update file is error!"; a
    // version record with different text gives "Update version error!", one message each.
    feed({":020000040801F1", ":0450000001020304A2"});
    EXPECT_FALSE(m_pView->ConfirmUpdateVersion());
    feed({":020000040800F2", ":0450000001020304A2", ":0B8000004D514F522D4756322E3031"});
    EXPECT_FALSE(m_pView->ConfirmUpdateVersion());
    EXPECT_EQ(CPresetProbeView::s_messages, (std::vector<std::pair<std::string, UINT>>{
                                                {"Update file is error!", static_cast<UINT>(-3)},
                                                {"Update version error!", static_cast<UINT>(-3)}}));
    // With the same records as the first batch, answering IDNO makes the confirmation false.
    CUpdateProbeView::s_nAnswer = IDNO;
    feed({":020000040800F2", ":0450000001020304A2", ":0B8000004D514F522D4756312E3031"});
    EXPECT_FALSE(m_pView->ConfirmUpdateVersion());
}

} // namespace
