// One bulk transfer at a time, against the simulated unit answering late:
// while a transfer runs, the transfer and file commands of the preset and
// settings menus are greyed and a command that comes anyway is refused with
// the busy notice; two all-presets saves give both files or one refusal.

#include "PresetViewFixture.h"

#include "link/LinkRules.h"
#include "platform/gui/Menu.h"
#include "shell/MessageBox.h"
#include "shell/Language.h"
#include "support/PresetFileBytes.h"

namespace {

// Records the dialogs the commands would run instead of running them.
class CBusyProbeView : public CPresetProbeView {
public:
    static inline std::vector<std::string> s_dialogs;

    void RunProgramDlg(int nMode) override { s_dialogs.push_back("slots " + std::to_string(nMode)); }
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
