// The progress window: its texts, both modes through the timer messages that
// drive it, the windows it blocks, the keys and close it ignores; rendered in
// the three languages.

#include "shell/DisplayDlg.h"

#include "QtInput.h"

#include "input/InPutDlg.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "shell/INIT.h"
#include "shell/Language.h"
#include "shell/ShellResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Returns a window's current caption or control text as a std::string.
std::string Text(const CWnd& wnd)
{
    CString str;
    wnd.GetWindowText(str);
    return std::string(str);
}

TEST(DisplayTexts, ByModeLanguageAndLocale)
{
    // Only the language resources are needed: the texts come straight from DisplayShowTexts and
    // DisplayEndText, with no window made.
    RegisterLanguageResources();
    // Each row gives mode, language and locale id with the label, title and end text expected.
    // Language 2 gets the umlaut spellings under 0x0407 and 0x0804 but the 'ue' spellings under
    // 0x0409, so the locale decides how the German text is written; in defaults mode the title is
    // "Erweitert" even for language 0.
    const struct {
        BOOL bDefaults;
        int nLanguage;
        int nLcid;
        const char* label;
        const char* title;
        const char* end;
    } rows[] = {
        {FALSE, 1, 0x0804, "数据正在传输中", "数据传输", "数据传输结束"},
        {FALSE, 0, 0x0409, "Data transmission", "Data transmission", "End of data transmission"},
        {FALSE, 2, 0x0407, "Datenübertragung", "Datenübertragung", "Die Datenübertragung ist abgeschlossen"},
        {FALSE, 2, 0x0804, "Datenübertragung", "Datenübertragung", "Die Datenübertragung ist abgeschlossen"},
        {FALSE, 2, 0x0409, "Datenuebertragung", "Datenuebertragung", "Ende der Datenuebertragung"},
        {TRUE, 1, 0x0804, "正在恢复出厂设置", "高级", "恢复出厂设置成功"},
        {TRUE, 2, 0x0407, "Laden Sie die Werkseinstellungen", "Erweitert", "Load factory default success"},
        {TRUE, 0, 0x0409, "Load factory defaults", "Erweitert", "Load factory default success"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.bDefaults) + " " + std::to_string(r.nLanguage) + " " + std::to_string(r.nLcid));
        const DisplayTexts texts = DisplayShowTexts(r.bDefaults, r.nLanguage, r.nLcid);
        EXPECT_EQ(std::string(texts.strLabel), r.label);
        EXPECT_EQ(std::string(texts.strTitle), r.title);
        EXPECT_EQ(std::string(DisplayEndText(r.bDefaults, r.nLanguage, r.nLcid)), r.end);
    }
}

class DisplayDlgTest : public ::testing::Test {
protected:
    // Each test creates a visible 1200 x 700 popup as the owner and the CDisplayDlg on it, which
    // starts hidden.
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        RegisterShellResources();
        RegisterLanguageResources();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 700, nullptr, nullptr));
        m_pDlg = new CDisplayDlg(&m_host);
        ASSERT_TRUE(m_pDlg->Create());
    }
    void TearDown() override
    {
        // The global dialog pointers are cleared because a test may have pointed one at a local
        // dialog that is gone after the test.
        g_pAdvSetingDlg = nullptr;
        g_pProgramDlg = nullptr;
        m_pDlg->DestroyWindow();
        delete m_pDlg;
        m_host.DestroyWindow();
    }

    // Sends the display timer's tick synchronously, so each call is one timer step.
    void Tick() { m_pDlg->SendMessage(WM_TIMER, TIMER_DISPLAY); }
    BOOL Shown() const { return m_pDlg->IsWindowVisible(); }
    std::string Label() const { return Text(m_pDlg->m_label); }

    CWnd m_host;
    CDisplayDlg* m_pDlg = nullptr;
};

TEST_F(DisplayDlgTest, TransferBlinksWhileBusyAndEndsAtTheFirstTickAfter)
{
    EXPECT_FALSE(Shown()) << "created hidden";
    g_bTransferBusy = 1;
    m_pDlg->m_progress.SetRange(0, 14);
    // g_pTransferProgress points at the dialog's bar once it is created, so setting the position
    // through the global moves m_progress.
    ASSERT_NE(g_pTransferProgress, nullptr);
    g_pTransferProgress->SetPos(5);
    EXPECT_EQ(m_pDlg->m_progress.GetCurrentPos(), 5) << "the reply handler moves this bar";
    // ShowProgress(0) is the transfer mode: the dialog is shown topmost and the host that owns it
    // is disabled.
    m_pDlg->ShowProgress(0);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(m_host.IsWindowEnabled()) << "the owner waits";
    EXPECT_TRUE(m_pDlg->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(Text(*m_pDlg), "Data transmission");
    EXPECT_EQ(Label(), "Data transmission");

    // While the transfer is busy each tick swaps the label colour, dark then red; a WM_TIMER with
    // another id leaves the colour as it is.
    Tick();
    EXPECT_EQ(m_pDlg->m_label.GetTextColor(), DISPLAY_TEXT_DARK);
    Tick();
    EXPECT_EQ(m_pDlg->m_label.GetTextColor(), DISPLAY_TEXT_RED);
    m_pDlg->SendMessage(WM_TIMER, 3);
    EXPECT_EQ(m_pDlg->m_label.GetTextColor(), DISPLAY_TEXT_RED) << "another timer is not the blink";
    EXPECT_TRUE(Shown());

    // With the busy flag cleared, the next tick hides the dialog, enables the host again and
    // leaves the end text in the label.
    g_bTransferBusy = 0;
    Tick();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(m_host.IsWindowEnabled());
    EXPECT_EQ(Label(), "End of data transmission");
}

TEST_F(DisplayDlgTest, FactoryDefaultsCreepFillAndHideTwelveTicksLater)
{
    CINIT adv;  // any dialog stands for the advanced settings here
    ASSERT_TRUE(adv.Create(IDD_INIT, nullptr));
    g_pAdvSetingDlg = &adv;
    g_bTransferBusy = 1;
    // In defaults mode the dialog disables the dialog in g_pAdvSetingDlg instead of the host, and
    // the bar's upper bound becomes DEFAULTS_RANGE.
    m_pDlg->SetDefaultsMode(0);
    m_pDlg->ShowProgress(1);
    EXPECT_FALSE(adv.IsWindowEnabled());
    EXPECT_TRUE(m_host.IsWindowEnabled()) << "shown for the dialog, not for the view";
    EXPECT_EQ(Text(*m_pDlg), "Erweitert");
    EXPECT_EQ(Label(), "Load factory defaults");
    EXPECT_EQ(m_pDlg->m_progress.GetRangeUpper(), DEFAULTS_RANGE);

    // 150 ticks while busy stop the creeping bar at 108, short of the end.
    for (int i = 0; i < 150; ++i)
        Tick();
    EXPECT_EQ(m_pDlg->m_progress.GetCurrentPos(), 108) << "never to the end while the unit works";

    // The first tick after the busy flag clears sets 110; the dialog then stays up for 11 more
    // ticks and hides on the 12th, with the success text, the advanced dialog enabled again and
    // m_bDefaultsMode back to 0.
    g_bTransferBusy = 0;
    Tick();
    EXPECT_EQ(m_pDlg->m_progress.GetCurrentPos(), 110);
    for (int i = 0; i < 11; ++i) {
        Tick();
        EXPECT_TRUE(Shown()) << i;
    }
    Tick();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Label(), "Load factory default success");
    EXPECT_TRUE(adv.IsWindowEnabled());
    EXPECT_EQ(m_pDlg->m_bDefaultsMode, 0);
    adv.DestroyWindow();
}

TEST_F(DisplayDlgTest, EnterEscAndCloseLeaveItOpen)
{
    g_bTransferBusy = 1;
    m_pDlg->ShowProgress(0);
    m_pDlg->SetFocus();
    // Enter and Esc go to the dialog as key presses and WM_CLOSE as a message; none of them hides
    // it, only HideProgress does.
    QtKey(*m_pDlg, VK_RETURN);
    QtKey(*m_pDlg, VK_ESCAPE);
    EXPECT_TRUE(Shown());
    m_pDlg->SendMessage(WM_CLOSE);
    EXPECT_TRUE(Shown());
    MSG msg{};
    msg.hwnd = m_pDlg->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    // PreTranslateMessage returns false for Esc, so the dialog does not consume the key itself.
    EXPECT_FALSE(m_pDlg->PreTranslateMessage(&msg)) << "the key goes past the dialog's handling";
    m_pDlg->HideProgress();
    EXPECT_FALSE(Shown());
}

TEST_F(DisplayDlgTest, RendersInBothModesAndTheThreeLanguages)
{
    // Pictures go to TEST_OUTPUT_DIR when it is set, otherwise to the working directory.
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    const std::string out = dir ? dir : ".";
    const struct {
        int nLanguage;
        int nLcid;
        const char* name;
    } languages[] = {{1, 0x0804, "zh"}, {0, 0x0409, "en"}, {2, 0x0407, "de"}};
    g_bTransferBusy = 1;
    for (const auto& lang : languages) {
        // The language and locale globals choose the texts that ShowProgress puts in the window.
        g_nLanguage = lang.nLanguage;
        g_nSystemLcid = lang.nLcid;
        for (BOOL bDefaults : {FALSE, TRUE}) {
            // The transfer bar gets a range of 104 and stands at 40, the defaults bar
            // DEFAULTS_RANGE at 60; messages are pumped so the window is painted before it is
            // rendered.
            m_pDlg->m_progress.SetRange(0, bDefaults ? DEFAULTS_RANGE : 104);
            if (bDefaults)
                m_pDlg->SetDefaultsMode(0);
            m_pDlg->ShowProgress(bDefaults);
            m_pDlg->m_progress.SetPos(bDefaults ? 60 : 40);
            AfxPumpMessages();
            const std::string png = out + "/progress-" + (bDefaults ? "defaults-" : "transfer-") + lang.name + ".png";
            EXPECT_TRUE(m_pDlg->RenderToImageFile(png.c_str())) << png;
            m_pDlg->HideProgress();
        }
    }
}

} // namespace
