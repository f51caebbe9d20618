// One bulk transfer at a time, against the simulated unit answering late:
// while a transfer runs, the transfer and file commands of the preset and
// settings menus are greyed and a command that comes anyway is refused with
// the busy notice; two all-presets saves give both files or one refusal.
// A unit that goes away while a dialog before a transfer is open leaves
// nothing queued and nothing busy, and is told of once.

#include "PresetViewFixture.h"

#include "ProgramDlgProbe.h"
#include "QtInput.h"

#include "link/LinkRules.h"
#include "link/LinkTimings.h"
#include "platform/core/Notice.h"
#include "platform/gui/Menu.h"
#include "shell/MessageBox.h"
#include "shell/Language.h"
#include "support/PresetFileBytes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Records the dialogs the commands would run instead of running them.
class CBusyProbeView : public CPresetProbeView {
public:
    static inline std::vector<std::string> s_dialogs;
    // Runs once, inside the next factory-reset prompt, before it is answered.
    static inline std::function<void()> s_whilePromptOpen;

    void RunProgramDlg(int nMode) override { s_dialogs.push_back("slots " + std::to_string(nMode)); }
    INT_PTR RunFactoryResetPrompt() override
    {
        if (s_whilePromptOpen)
            std::exchange(s_whilePromptOpen, nullptr)();
        return CPresetProbeView::RunFactoryResetPrompt();
    }
    INT_PTR RunModal(CDialog&) override
    {
        s_dialogs.push_back("modal");
        return IDCANCEL;
    }
};

using Messages = std::vector<std::pair<std::string, UINT>>;

class TransferBusyTest : public UnitSimViewTest {
protected:
    void SetUp() override
    {
        UnitSimViewTest::SetUp();
        CBusyProbeView::s_dialogs.clear();
        CBusyProbeView::s_whilePromptOpen = nullptr;
        // A lost unit is given up after a few quick reconnects.
        LinkTimings().reconnectPauseMs = 5;
        m_sim.Edit([](unitsim::CUnitImage& image) { image.FillDistinctPresets(); });
        ASSERT_TRUE(m_server.Start(0));
        const std::string address = "127.0.0.1:" + std::to_string(m_server.Port());
        ::setenv("NERIO_UNIT_ADDRESS", address.c_str(), 1);
        SetDeviceEndpoint("127.0.0.1", m_server.Port());
        StartView({{"127.0.0.1", "255.0.0.0"}}, new CBusyProbeView);
        ASSERT_TRUE(PumpUntil([] { return g_bDeviceConnected && !g_bTransferBusy; })) << "connected and read";
        ASSERT_TRUE(PumpUntilIdle());
        AfxSetPopupMenuChooser([this](const CMenu& menu, CPoint) {
            m_greyed.clear();
            for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
                if (menu.GetMenuItemID(static_cast<int>(i)) != 0)
                    m_greyed[menu.GetMenuItemID(static_cast<int>(i))] =
                        (menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0;
            return 0u;
        });
    }
    void TearDown() override
    {
        AfxSetPopupMenuChooser(nullptr);
        UnitSimViewTest::TearDown();
    }

    // Every reply of the unit from now on comes late.
    void AnswerLate(int nDelayMs)
    {
        unitsim::UnitFaultPlan plan;
        plan.kind = unitsim::UnitFault::LateReply;
        plan.firstFrame = m_sim.FramesReceived() + 1;
        plan.delayMs = nDelayMs;
        m_sim.AddFault(plan);
    }

    // The greyed state of each item of a button's menu, by command.
    std::map<UINT, bool> MenuOf(UINT nButton)
    {
        Command(nButton);
        return m_greyed;
    }

    std::map<UINT, bool> m_greyed;
};

TEST_F(TransferBusyTest, TwoAllPresetsSavesGiveBothFilesOrARefusal)
{
    AnswerLate(15);
    Choose(PathOf("First"));
    Command(ID_ALL_PRESETS_FILE_SAVE);
    ASSERT_EQ(g_bTransferBusy, 1);

    // The second save while the first reads: refused before its file is
    // asked for.
    Choose(PathOf("Second"));
    Command(ID_ALL_PRESETS_FILE_SAVE);
    EXPECT_EQ(CPresetProbeView::s_messages, (Messages{{"Data transmission in progress, please try again later!", 2000}}));
    EXPECT_EQ(m_dialogs.size(), 1u);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_FALSE(std::filesystem::exists(PathOf("Second.qama")));

    // The first file holds the unit's presets; a save after it gives the
    // second file.
    Command(ID_ALL_PRESETS_FILE_SAVE);
    ASSERT_TRUE(PumpUntilIdle());
    const unitsim::CUnitImage unit = m_sim.Snapshot();
    for (const char* name : {"First.qama", "Second.qama"}) {
        SCOPED_TRACE(name);
        const std::vector<BYTE> file = ReadFile(PathOf(name));
        ASSERT_EQ(file.size(), 30787u);
        for (int p = 0; p < NUM_STORED_PRESETS; ++p)
            EXPECT_EQ(Blocks(file.data() + ALL_FILE_STORED + FILE_RECORD_SIZE * p), Blocks(unit.stored[p].data()))
                << p + 1;
    }
    EXPECT_EQ(m_dialogs.size(), 2u);
    EXPECT_EQ(CPresetProbeView::s_messages.size(), 1u);
}

TEST_F(TransferBusyTest, WhileASlotLoadRunsItsCommandsAreGreyedAndRefused)
{
    const std::map<UINT, bool> idlePreset = MenuOf(IDC_PRESET_MENU);
    const std::map<UINT, bool> idleSettings = MenuOf(IDC_SETTINGS_MENU);
    ASSERT_EQ(idlePreset.size(), 7u);
    ASSERT_EQ(idleSettings.size(), 5u);
    for (const auto& [nId, bGreyed] : idlePreset)
        EXPECT_FALSE(bGreyed) << nId;
    for (const auto& [nId, bGreyed] : idleSettings)
        EXPECT_FALSE(bGreyed) << nId;

    AnswerLate(150);
    m_pView->ReadPreset(3);
    ASSERT_EQ(g_bTransferBusy, 1);
    for (const auto& [nId, bGreyed] : MenuOf(IDC_PRESET_MENU))
        EXPECT_TRUE(bGreyed) << nId;
    const std::map<UINT, bool> busySettings = MenuOf(IDC_SETTINGS_MENU);
    for (const auto& [nId, bGreyed] : busySettings)
        EXPECT_EQ(bGreyed, nId == ID_FIRMWARE_UPDATE || nId == ID_FACTORY_RESET) << nId;

    const UINT commands[] = {ID_DEVICE_PRESET_LOAD,    ID_DEVICE_PRESET_SAVE,    ID_DEVICE_PRESET_DELETE,
                             ID_PRESET_FILE_READ,      ID_PRESET_FILE_SAVE,      ID_ALL_PRESETS_FILE_READ,
                             ID_ALL_PRESETS_FILE_SAVE, ID_FIRMWARE_UPDATE,       ID_FACTORY_RESET};
    const struct {
        int nLanguage;
        const char* text;
    } languages[] = {
        {0, "Data transmission in progress, please try again later!"},
        {1, "数据正在传输中，请稍后再试!"},
        {2, "Datenübertragung läuft, bitte später erneut versuchen!"},
    };
    for (const auto& language : languages) {
        g_nLanguage = language.nLanguage;
        for (UINT nCommand : commands) {
            SCOPED_TRACE(::testing::Message() << nCommand << " in " << language.nLanguage);
            CPresetProbeView::s_messages.clear();
            Command(nCommand);
            EXPECT_EQ(CPresetProbeView::s_messages, (Messages{{language.text, 2000}}));
        }
    }
    EXPECT_TRUE(m_dialogs.empty()) << "no file was asked for";
    EXPECT_TRUE(CBusyProbeView::s_dialogs.empty());
    EXPECT_EQ(CPresetProbeView::s_nResetPrompts, 0);

    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(MenuOf(IDC_PRESET_MENU), idlePreset);
    EXPECT_EQ(MenuOf(IDC_SETTINGS_MENU), idleSettings);
    Command(ID_DEVICE_PRESET_LOAD);
    EXPECT_EQ(CBusyProbeView::s_dialogs, std::vector<std::string>{"slots 0"});
}

// The slot dialog whose name dialog stays open while something happens.
class CSlowNameSlotDlg : public CProbeProgramDlg {
public:
    BOOL AskName(int nSlot, CString& strName) override
    {
        if (m_whileNameDialogOpen)
            std::exchange(m_whileNameDialogOpen, nullptr)();
        return CProbeProgramDlg::AskName(nSlot, strName);
    }
    std::function<void()> m_whileNameDialogOpen;
};

class LinkLostInDialogTest;

struct DialogCase {
    const char* name;
    void (*run)(LinkLostInDialogTest&);
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each command that asks the user before it starts a transfer, with the
// unit going away while its dialog is open.
class LinkLostInDialogTest : public TransferBusyTest, public ::testing::WithParamInterface<DialogCase> {
public:
    void TearDown() override
    {
        if (m_pSlotDlg && ::IsWindow(m_pSlotDlg->m_hWnd))
            m_pSlotDlg->DestroyWindow();
        g_pProgramDlg = nullptr;
        TransferBusyTest::TearDown();
    }

    // The unit's server stops; the view takes the failure the worker posts.
    void DropLink()
    {
        m_server.Stop();
        EXPECT_TRUE(PumpUntil([this] { return !m_pView->m_bConnected; })) << "the link went";
    }

    static void SaveAllPresets(LinkLostInDialogTest& t)
    {
        t.Choose(t.PathOf("Gone"));
        t.m_whileFileDialogOpen = [&t] { t.DropLink(); };
        t.Command(ID_ALL_PRESETS_FILE_SAVE);
        EXPECT_FALSE(std::filesystem::exists(t.PathOf("Gone.qama")));
    }
    // The file loads as it does without a unit.
    static void LoadPresetFile(LinkLostInDialogTest& t)
    {
        t.WriteFile(t.PathOf("Lost.qams"), OnePresetFileBytes(g_liveRecord));
        t.Choose(t.PathOf("Lost.qams"));
        t.m_whileFileDialogOpen = [&t] { t.DropLink(); };
        t.Command(ID_PRESET_FILE_READ);
        EXPECT_EQ(t.ShownPresetName(), "Lost");
    }
    static void LoadAllPresetsFile(LinkLostInDialogTest& t)
    {
        PresetRecord stored[NUM_STORED_PRESETS];
        std::copy(std::begin(g_storedRecords), std::end(g_storedRecords), stored);
        std::memcpy(stored[0].szName, "Away\0", 5);
        const BYTE system[23] = {2, 0, 50, 0, 1, 0, 2, 0, 255, 0, 0, 0, 0, 0, 1, 1, 3, 7, 9, 13, 16, 22, 23};
        t.WriteFile(t.PathOf("Lost.qama"), AllPresetsFileBytes(stored, g_liveRecord, system));
        t.Choose(t.PathOf("Lost.qama"));
        t.m_whileFileDialogOpen = [&t] { t.DropLink(); };
        t.Command(ID_ALL_PRESETS_FILE_READ);
        EXPECT_STREQ(g_storedRecords[0].szName, "Away");
    }
    // The name goes into the slot here, and the slot dialog stays usable.
    static void SaveSlot(LinkLostInDialogTest& t)
    {
        t.m_pSlotDlg = std::make_unique<CSlowNameSlotDlg>();
        CSlowNameSlotDlg& dlg = *t.m_pSlotDlg;
        dlg.m_pView = t.m_pView;
        dlg.m_nMode = PROGRAM_MODE_SAVE;
        ASSERT_TRUE(dlg.Create(IDD_PROGRAM, nullptr));
        dlg.ShowWindow(SW_SHOW);
        AfxPumpMessages();
        dlg.m_strNameAnswer = "Kept";
        dlg.m_whileNameDialogOpen = [&t] { t.DropLink(); };
        dlg.m_grid.SetFocusCell(2, 1);
        CRect rc;
        dlg.m_btnAction.GetClientRect(&rc);
        QtClick(dlg.m_btnAction, rc.CenterPoint());
        AfxPumpMessages();
        EXPECT_EQ(dlg.m_nameSlots, std::vector<int>{2});
        EXPECT_EQ(std::string(dlg.m_grid.GetItemText(2, 1)), "Kept");
        EXPECT_TRUE(dlg.IsWindowEnabled());
    }
    // Not "no device": the loss was told already.
    static void FactoryReset(LinkLostInDialogTest& t)
    {
        CPresetProbeView::s_nResetAnswer = IDOK;
        CBusyProbeView::s_whilePromptOpen = [&t] { t.DropLink(); };
        t.Command(ID_FACTORY_RESET);
        EXPECT_EQ(CPresetProbeView::s_nResetPrompts, 1);
    }

    std::unique_ptr<CSlowNameSlotDlg> m_pSlotDlg;
};

TEST_P(LinkLostInDialogTest, NothingStaysBusyAndAPresetFileCanBeSaved)
{
    TakeRecordedNotices();
    GetParam().run(*this);
    ASSERT_FALSE(m_pView->m_bConnected);
    {
        CCriticalSectionGuard guard(g_sendLock);
        EXPECT_EQ(m_pView->m_command.GetCount(), 0) << "nothing queued on the closed link";
    }
    EXPECT_EQ(g_bTransferBusy, 0);
    EXPECT_FALSE(ProgressShown());
    EXPECT_TRUE(m_pView->IsWindowEnabled());
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u) << "the loss, told once";
    EXPECT_EQ(std::string(notices[0].text), std::string(WifiFailText(g_nLanguage)));
    EXPECT_TRUE(CPresetProbeView::s_messages.empty());

    Choose(PathOf("After"));
    Command(ID_PRESET_FILE_SAVE);
    EXPECT_EQ(ReadFile(PathOf("After.qams")).size(), 4409u);
    EXPECT_TRUE(CPresetProbeView::s_messages.empty()) << "no busy refusal";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LinkLostInDialogTest,
                         ::testing::Values(DialogCase{"AllPresetsSave", &LinkLostInDialogTest::SaveAllPresets},
                                           DialogCase{"PresetFileLoad", &LinkLostInDialogTest::LoadPresetFile},
                                           DialogCase{"AllPresetsFileLoad", &LinkLostInDialogTest::LoadAllPresetsFile},
                                           DialogCase{"SlotSave", &LinkLostInDialogTest::SaveSlot},
                                           DialogCase{"FactoryReset", &LinkLostInDialogTest::FactoryReset}),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// The busy notice as the program shows it, in the three languages: the
// whole text fits the box.
TEST_F(PresetViewTest, BusyNoticeRendersInTheThreeLanguages)
{
    const std::string out = PictureDir();
    const struct {
        int nLanguage;
        const char* name;
    } languages[] = {{0, "en"}, {1, "zh"}, {2, "de"}};
    for (const auto& language : languages) {
        g_nLanguage = language.nLanguage;
        const CString strText = TransferBusyText(language.nLanguage);
        CMessageBox box(strText, MB_OK, "Nerio", MSGBOX_CODE_TIMED_INFO);
        ASSERT_TRUE(box.Create(IDD_MESSAGE_BOX, nullptr));
        box.ShowWindow(SW_SHOW);
        AfxPumpMessages();
        const std::string png = out + "/transfer-busy-" + language.name + ".png";
        EXPECT_TRUE(box.RenderToImageFile(png.c_str())) << png;
        box.DestroyWindow();
    }
}

} // namespace
