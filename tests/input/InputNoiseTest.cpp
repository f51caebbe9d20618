// The Hi-Level mixing dialog: the switch into input-setup byte 4 and onto
// the view's button, the three Hi-Level values into bytes 5 to 7 with the
// input setup sent at once, the noise threshold into master-setup byte 3
// marked for the scan; values shown by their types, unchanged values send
// nothing, and Enter and Esc keep it open.

#include "InputTestKit.h"
#include "QtInput.h"

#include "input/InputNoise.h"
#include "input/InputSkinIds.h"
#include "input/InputView.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"

namespace {

class CFakeInputView : public IInputView {
public:
    void SendCommand(int nItem, int) override
    {
        m_sent.push_back(nItem);
        // Starts true and turns false for good at the first send made without g_sendLock held by
        // the calling thread, so one check at the end covers every send.
        m_bLockedSends = m_bLockedSends && g_sendLock.IsHeldByCurrentThread();
    }
    void SetMasterSetupDirty(int bDirty) override { m_dirty.push_back(bDirty); }
    void ShowHiLevelMixing(int bOn) override { m_mixing.push_back(bOn); }
    std::vector<int> m_sent;
    std::vector<int> m_dirty;
    std::vector<int> m_mixing;
    bool m_bLockedSends = true;
};

// Order matters: each value indexes both the dialog's m_edit array and NOISE_VALUE_TABLE.
enum Value { THRESHOLD, ATTENUATION, RELEASE, NOISE };

class HiLevelDialogTest : public InputPageFixture {
protected:
    // Known starting bytes for every test: an SPDIF source so the switch shows, mixing off,
    // threshold 60, attenuation 30, release 10, and noise threshold 40 in the master setup.
    void SetUp() override
    {
        InputPageFixture::SetUp();
        g_inputSetup[INPUT_SETUP_SOURCE] = INPUT_SOURCE_SPDIF;
        // 255 is what the switch's off state reads and writes: the dialog opens unchecked with it,
        // and turning the switch off stores 255 again.
        g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = 255;
        g_inputSetup[INPUT_SETUP_HILEVEL_THRESHOLD] = 60;
        g_inputSetup[INPUT_SETUP_HILEVEL_ATTEN] = 30;
        g_inputSetup[INPUT_SETUP_HILEVEL_RELEASE] = 10;
        g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD] = 40;
    }
    void TearDown() override
    {
        // Closed first, so the dialog is gone before the base fixture pumps the last messages and
        // clears the connection flag.
        Close();
        InputPageFixture::TearDown();
    }
    void Open()
    {
        m_pDlg = std::make_unique<CInputNoise>();
        m_pDlg->m_pView = &m_fakeView;
        // No parent window, so the dialog is created modeless; the assertion stops Open at once if
        // creation fails.
        ASSERT_TRUE(m_pDlg->Create(IDD_HILEVEL_MIXING, nullptr));
        m_pDlg->ShowWindow(SW_SHOW);
        Pump();
    }
    void Close() { DestroyDialog(m_pDlg); }
    CNumEdit& Edit(Value v) { return m_pDlg->m_edit[v]; }
    // Moving the focus back to the dialog commits the typed text, because the edit commits when it
    // loses focus; Pump lets the resulting messages run.
    void Type(Value v, const char* text)
    {
        TypeInto(Edit(v), text);
        m_pDlg->SetFocus();
        Pump();
    }
    // Sends BN_CLICKED straight to the dialog, skipping the mouse; the first test's second half
    // uses a real click instead.
    void ClickSwitch() { m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HILEVEL_SWITCH, BN_CLICKED), 0); }

    CFakeInputView m_fakeView;
    std::unique_ptr<CInputNoise> m_pDlg;
};

TEST_F(HiLevelDialogTest, TheSwitchTurnsMixingOnAndOffWithTheViewsButton)
{
    Open();
    // With byte 255, the switch opens unchecked and shows its off bitmap.
    EXPECT_FALSE(m_pDlg->m_btnMixing.GetCheck());
    EXPECT_EQ(m_pDlg->m_btnMixing.GetShownBitmap(), IDB_HILEVEL_SWITCH_OFF);
    ClickSwitch();
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_HILEVEL_MIX], 1);
    EXPECT_TRUE(m_pDlg->m_btnMixing.GetCheck());
    EXPECT_EQ(m_fakeView.m_mixing, std::vector<int>{1});
    // Turning mixing on writes 1, tells the view once and sends the input setup once.
    EXPECT_EQ(m_fakeView.m_sent, std::vector<int>{SYS_INPUT_SETUP});

    // A real click on the switch turns it off again.
    CRect rc;
    m_pDlg->m_btnMixing.GetWindowRect(&rc);
    m_pDlg->ScreenToClient(&rc);
    QtClick(*m_pDlg, rc.CenterPoint());
    Pump();
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_HILEVEL_MIX], 255);
    EXPECT_FALSE(m_pDlg->m_btnMixing.GetCheck());
    EXPECT_EQ(m_fakeView.m_mixing, (std::vector<int>{1, 0}));
    EXPECT_EQ(m_fakeView.m_sent, (std::vector<int>{SYS_INPUT_SETUP, SYS_INPUT_SETUP}));
    EXPECT_TRUE(m_fakeView.m_bLockedSends) << "byte and send under the send lock";
    // The switch never marks the master setup; only the noise threshold does.
    EXPECT_TRUE(m_fakeView.m_dirty.empty());
}

// Only a Hi-Level source hides the switch, while Bluetooth leaves it shown; in both cases the
// check follows the stored byte 1, and all four edits stay enabled and visible.
TEST_F(HiLevelDialogTest, TheSwitchIsHiddenWhileHiLevelIsTheSource)
{
    for (int nSource : {INPUT_SOURCE_HILEVEL, INPUT_SOURCE_BLUETOOTH}) {
        SCOPED_TRACE(nSource);
        g_inputSetup[INPUT_SETUP_SOURCE] = static_cast<BYTE>(nSource);
        g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = 1;
        Open();
        const bool bHidden = nSource == INPUT_SOURCE_HILEVEL;
        EXPECT_EQ((m_pDlg->m_btnMixing.GetStyle() & WS_VISIBLE) == 0, bHidden);
        EXPECT_TRUE(m_pDlg->m_btnMixing.GetCheck());
        for (CNumEdit& edit : m_pDlg->m_edit)
            EXPECT_TRUE(edit.IsWindowEnabled() && (edit.GetStyle() & WS_VISIBLE));
        Close();
    }
}

// Worked from the rows: threshold shows raw minus 120 in dBu, attenuation shows 120 minus raw in
// dB, and release shows raw seconds; noise shows raw minus 120, except 0, which shows OFF in the
// current language.
TEST_F(HiLevelDialogTest, ValuesShowByTheirTypes)
{
    const struct {
        Value v;
        int nRaw;
        int nLanguage;
        const char* shown;
    } cases[] = {
        {THRESHOLD, 0, 0, "-120dBu"},  {THRESHOLD, 120, 0, "0dBu"},     {ATTENUATION, 120, 0, "0dB"},
        {ATTENUATION, 0, 0, "120dB"},  {RELEASE, 2, 0, "2s"},           {RELEASE, 30, 0, "30s"},
        {NOISE, 0, 0, "OFF"},          {NOISE, 0, 1, "关闭"},           {NOISE, 1, 0, "-119dBu"},
        {NOISE, 80, 2, "-40dBu"},
        // From the unit outside the range: held to it, without a box.
        {RELEASE, 0, 0, "2s"},         {THRESHOLD, 200, 0, "0dBu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.v << " raw " << c.nRaw);
        g_nLanguage = c.nLanguage;
        const NoiseValueInfo& info = NOISE_VALUE_TABLE[c.v];
        (info.bMasterSetup ? g_masterSetup : g_inputSetup)[info.nByte] = static_cast<BYTE>(c.nRaw);
        Open();
        EXPECT_EQ(TextOf(Edit(c.v)), c.shown);
        Close();
    }
    // The last two rows hold out-of-range raw bytes to the ends (release 0 to 2s, threshold 200 to
    // 0dBu), and the whole loop raises no message box.
    EXPECT_TRUE(m_app.m_boxes.empty());
}

// ShowValues rereads bytes changed under an open dialog: 90 shows -30dBu, 100 shows 20dB, 20 shows
// 20s, and master 60 shows -80dBu.
TEST_F(HiLevelDialogTest, UncalledShowersShowTheStoredBytesAndTheSwitch)
{
    Open();
    g_inputSetup[INPUT_SETUP_HILEVEL_THRESHOLD] = 90;
    g_inputSetup[INPUT_SETUP_HILEVEL_ATTEN] = 100;
    g_inputSetup[INPUT_SETUP_HILEVEL_RELEASE] = 20;
    g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD] = 60;
    m_pDlg->ShowValues();
    EXPECT_EQ(TextOf(Edit(THRESHOLD)), "-30dBu");
    EXPECT_EQ(TextOf(Edit(ATTENUATION)), "20dB");
    EXPECT_EQ(TextOf(Edit(RELEASE)), "20s");
    // The noise threshold is the master setup's, not one of these bytes.
    EXPECT_EQ(TextOf(Edit(NOISE)), "-80dBu");

    // ShowMixingButton only sets the check; it sends nothing.
    m_pDlg->ShowMixingButton(TRUE);
    EXPECT_TRUE(m_pDlg->m_btnMixing.GetCheck());
    m_pDlg->ShowMixingButton(FALSE);
    EXPECT_FALSE(m_pDlg->m_btnMixing.GetCheck());
    EXPECT_TRUE(m_fakeView.m_sent.empty());
}

// Each row is the typed text, the expected byte and the text shown afterwards: -75 becomes 45,
// attenuation 100 becomes 20, release 45 is held to 30, and noise -30 is held to byte 80, shown as
// -40dBu.
TEST_F(HiLevelDialogTest, TypedValuesGoToTheirBytesAndOnlyChangesAreSent)
{
    const struct {
        Value v;
        const char* typed;
        int nByte;
        const char* shown;
    } cases[] = {
        {THRESHOLD, "-75", 45, "-75dBu"}, {ATTENUATION, "100", 20, "100dB"}, {RELEASE, "45", 30, "30s"},
        {NOISE, "OFF", 0, "OFF"},         {NOISE, "-30", 80, "-40dBu"},       {NOISE, "-100", 20, "-100dBu"},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const NoiseValueInfo& info = NOISE_VALUE_TABLE[c.v];
        BYTE& byte = (info.bMasterSetup ? g_masterSetup : g_inputSetup)[info.nByte];
        // Cleared per row, so each expectation sees only that row's sends and marks.
        m_fakeView.m_sent.clear();
        m_fakeView.m_dirty.clear();
        Type(c.v, c.typed);
        EXPECT_EQ(byte, c.nByte);
        EXPECT_EQ(TextOf(Edit(c.v)), c.shown);
        // The input setup goes at once; the noise threshold waits for the scan.
        EXPECT_EQ(m_fakeView.m_sent, info.bMasterSetup ? std::vector<int>{} : std::vector<int>{SYS_INPUT_SETUP});
        EXPECT_EQ(m_fakeView.m_dirty, info.bMasterSetup ? std::vector<int>{TRUE} : std::vector<int>{});

        // What shows typed again, an arrow past an end: nothing changes,
        // nothing goes.
        m_fakeView.m_sent.clear();
        m_fakeView.m_dirty.clear();
        Type(c.v, c.shown);
        // When the byte sits at the field's nMax or nMin, an arrow pushes past that end; that must
        // neither move the byte nor send.
        if (c.nByte == info.field.nMax)
            ArrowKey(Edit(c.v), +1);
        if (c.nByte == info.field.nMin)
            ArrowKey(Edit(c.v), -1);
        Pump();
        EXPECT_EQ(byte, c.nByte);
        EXPECT_TRUE(m_fakeView.m_sent.empty());
        EXPECT_TRUE(m_fakeView.m_dirty.empty());
    }
    EXPECT_TRUE(m_fakeView.m_bLockedSends);
}

// Another thread holds g_sendLock while the arrows are pressed: reads while it is held still see
// 30 and 40, and after release they see 31 and 41, so each write waits for the lock.
TEST_F(HiLevelDialogTest, BytesAreWrittenOutsideTheWorkersCycle)
{
    Open();
    const auto seen = ReadWhileLocked<std::pair<int, int>>(
        [&] {
            ArrowKey(Edit(ATTENUATION), +1);
            ArrowKey(Edit(NOISE), +1);
        },
        [] {
            return std::make_pair(int(g_inputSetup[INPUT_SETUP_HILEVEL_ATTEN]),
                                  int(g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD]));
        });
    EXPECT_EQ(seen.whileHeld, std::make_pair(30, 40));
    EXPECT_EQ(seen.after, std::make_pair(31, 41));
}

// Enter commits "7" and Esc commits "8" into the release byte, and after each the dialog's window
// still exists and shows.
TEST_F(HiLevelDialogTest, EnterAndEscCommitAndKeepItOpen)
{
    Open();
    for (UINT vk : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(vk);
        TypeInto(Edit(RELEASE), vk == VK_RETURN ? "7" : "8");
        QtKey(Edit(RELEASE), vk);
        Pump();
        EXPECT_TRUE(m_pDlg->m_hWnd && m_pDlg->IsWindowVisible());
        EXPECT_EQ(g_inputSetup[INPUT_SETUP_HILEVEL_RELEASE], vk == VK_RETURN ? 7 : 8);
    }
}

TEST_F(HiLevelDialogTest, CaptionAndPictureInEachLanguage)
{
    const struct {
        int nLanguage;
        const char* caption;
        const char* picture;
    } cases[] = {{0, "Advanced settings", "hilevel_en.png"},
                 {1, "高级设置", "hilevel_zh.png"},
                 {2, "Erweitert (H/L-Mix)", "hilevel_de.png"}};
    // With mixing on, each language's picture is taken with the switch checked.
    g_inputSetup[INPUT_SETUP_HILEVEL_MIX] = 1;
    for (const auto& c : cases) {
        g_nLanguage = c.nLanguage;
        Open();
        EXPECT_EQ(TextOf(*m_pDlg), c.caption);
        CRect rc;
        m_pDlg->GetClientRect(&rc);
        // The client area must hold at least the background's size, HILEVEL_BACK_CX by
        // HILEVEL_BACK_CY.
        EXPECT_GE(rc.Width(), HILEVEL_BACK_CX);
        EXPECT_GE(rc.Height(), HILEVEL_BACK_CY);
        EXPECT_TRUE(SavePicture(*m_pDlg, c.picture));
        Close();
    }
}

}  // namespace
