// The advanced settings dialog: link marks in the channel list, the
// limiter level in dBu and Vpp, the port's limits and the Apply rules, the
// focus chain, the source menu, the setup bytes it writes (under the send
// lock) and the view's calls that stop when the dialog goes.

#include "InputTestKit.h"
#include "QtInput.h"

#include "controls/ControlMessages.h"
#include "input/Adv_Seting.h"
#include "input/InPutDlg.h"
#include "input/InputView.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "platform/gui/Menu.h"

namespace {

// Stands in for the view: records every command and every dirty mark, counts page refreshes and
// keeps the line set. m_bLocked starts true and turns false for good as soon as one command
// arrives without the calling thread holding the send lock.
class CAdvancedView : public IInputView {
public:
    void SendCommand(int nItem, int) override
    {
        m_sent.push_back(nItem);
        m_bLocked = m_bLocked && g_sendLock.IsHeldByCurrentThread();
    }
    void SetMasterSetupDirty(int b) override { m_masterDirty.push_back(b); }
    void ShowHiLevelMixing(int) override {}
    void SetInputSetupDirty(int b) override { m_inputDirty.push_back(b); }
    void RefreshInputPage() override { ++m_nRefreshes; }
    int GetLineSet() const override { return m_nLineSet; }
    void SetLineSet(int n) override { m_nLineSet = n; }
    std::vector<int> m_sent, m_masterDirty, m_inputDirty;
    int m_nRefreshes = 0;
    int m_nLineSet = 1;
    bool m_bLocked = true;
};

class AdvancedSettingsTest : public InputPageFixture {
protected:
    // Closes the dialog before resetting the popup-menu chooser. The source-menu test's chooser
    // captures a local vector by reference and must not be called once that test has ended.
    void TearDown() override
    {
        Close();
        AfxSetPopupMenuChooser({});
        InputPageFixture::TearDown();
    }
    // Each call makes a fresh dialog bound to this fixture's view and data, then pumps so the
    // messages queued while opening are handled.
    void Open()
    {
        m_pDlg = std::make_unique<CAdv_Seting>();
        m_pDlg->m_pView = &m_view;
        m_pDlg->m_pKtvData = &m_data;
        ASSERT_TRUE(m_pDlg->Create(IDD_ADVANCED, nullptr));
        m_pDlg->ShowWindow(SW_SHOW);
        Pump();
    }
    void Close() { DestroyDialog(m_pDlg); }
    CNumEdit& Edit(AdvPair p) { return m_pDlg->m_edit[p]; }
    CNumSpin& Spin(AdvPair p) { return m_pDlg->m_spin[p]; }
    std::string Cell(int r, int c) { return std::string(m_pDlg->m_listChannels.GetItemText(r, c)); }
    // Clicks the centre of the row's first cell through Qt, as a user would, and pumps so the
    // selection change is handled.
    void ClickRow(int nRow)
    {
        CRect rc;
        m_pDlg->m_listChannels.GetSubItemRect(nRow, 0, LVIR_BOUNDS, rc);
        QtClick(m_pDlg->m_listChannels, rc.CenterPoint());
        Pump();
    }
    // Outputs sharing a non-zero key are linked, and the global flag tells the dialog that some
    // link exists.
    void Link(std::initializer_list<int> outputs, int nKey)
    {
        for (int o : outputs)
            g_outputLinkKey[o] = nKey;
        g_bAnyOutputLinked = 1;
    }
    UINT FocusedId()
    {
        CWnd* p = CWnd::GetFocus();
        return p ? static_cast<UINT>(p->GetDlgCtrlID()) : 0;
    }
    // True only when column 3 of the row has a background colour and that colour is pure red.
    bool RedCell(int nRow)
    {
        COLORREF cr = 0;
        return m_pDlg->m_listChannels.FindCellBkColor(3, nRow, cr) && cr == RGB(255, 0, 0);
    }

    CAdvancedView m_view;
    std::unique_ptr<CAdv_Seting> m_pDlg;
};

TEST_F(AdvancedSettingsTest, SelectingARowMarksItsLinkedRows)
{
    // Outputs 2 and 4 form one link and outputs 1, 3 and 5 another. Selecting row 2 marks row 4 as
    // its partner. Selecting row 1 marks rows 3 and 5 as Link but colours only row 5.
    Link({2, 4}, 3);
    Link({1, 3, 5}, 5);
    Open();
    EXPECT_EQ(Cell(0, 2), "Edit") << "the first row selected at opening";
    ClickRow(2);
    EXPECT_EQ(Cell(2, 2), "Edit");
    EXPECT_EQ(Cell(4, 2), "Edit");
    EXPECT_EQ(Cell(4, 3), "Link");
    EXPECT_TRUE(RedCell(4));
    EXPECT_EQ(Cell(0, 2), "") << "the old row's mark goes";
    ClickRow(0);
    EXPECT_EQ(Cell(4, 3), "");
    EXPECT_FALSE(RedCell(4)) << "greyed again";

    ClickRow(1);
    EXPECT_EQ(Cell(3, 3), "Link");
    EXPECT_EQ(Cell(5, 3), "Link");
    EXPECT_FALSE(RedCell(3)) << "one coloured cell at a time";
    EXPECT_TRUE(RedCell(5));
}

TEST_F(AdvancedSettingsTest, LimiterLevelInDbuAndVppBothWays)
{
    const struct {
        int nModel;
        const char* dbu;
        const char* vpp;
    } cases[] = {{0, "-30.0dBu", "0.070Vpp"}, {420, "OFF", "OFF"}, {300, "0.0dBu", "2.200Vpp"}};
    // Each case reopens the dialog so the level is read at opening. The dBu text is model/10 - 30,
    // so 0 gives -30.0dBu and 300 gives 0.0dBu. Vpp is 2.2 times 10^(dBu/20), so -30 dBu gives
    // 0.0696, shown as 0.070. A model of 420 shows OFF in both boxes.
    for (const auto& c : cases) {
        Out(1).SetLimitThreshold(static_cast<short>(c.nModel));
        Out(1).SetLimitRelease(0);
        Open();
        ClickRow(1);
        EXPECT_EQ(TextOf(Edit(ADV_LIMIT_DBU)), c.dbu);
        EXPECT_EQ(TextOf(Edit(ADV_LIMIT_VPP)), c.vpp);
        EXPECT_EQ(TextOf(Edit(ADV_LIMIT_RELEASE)), "50ms") << "model 0 shows + 50";
        Close();
    }
    Open();
    ClickRow(1);
    // Typing -10 dBu and moving the focus away stores (-10+30)*10 = 200 and updates the Vpp box to
    // 2.2*10^(-0.5) = 0.696. The release is the shown ms minus 50, so 120 stores 70.
    TypeInto(Edit(ADV_LIMIT_DBU), "-10");
    m_pDlg->SetFocus();
    Pump();
    EXPECT_EQ(Out(1).GetLimitThreshold(), 200);
    EXPECT_EQ(TextOf(Edit(ADV_LIMIT_VPP)), "0.696Vpp");
    TypeInto(Edit(ADV_LIMIT_RELEASE), "120");
    m_pDlg->SetFocus();
    Pump();
    EXPECT_EQ(Out(1).GetLimitRelease(), 70);
}

TEST_F(AdvancedSettingsTest, PortLimitsAndTheApplyRules)
{
    SetDeviceEndpoint("127.0.0.1", 8899);
    Open();
    EXPECT_FALSE(m_pDlg->m_btnApply.IsWindowEnabled()) << "disabled at opening";
    EXPECT_EQ(TextOf(m_pDlg->m_ip), "127.0.0.1");
    // The port is held to 1..65535. Typing 70000 becomes 65535 at once, an emptied box becomes 1
    // once the focus leaves, and the change enables Apply.
    TypeInto(m_pDlg->m_editPort, "70000");
    EXPECT_EQ(TextOf(m_pDlg->m_editPort), "65535");
    EXPECT_TRUE(m_pDlg->m_btnApply.IsWindowEnabled());
    TypeInto(m_pDlg->m_editPort, "");
    Deliver(m_pDlg->m_editPort, WM_CHAR, VK_BACK, 1);
    m_pDlg->SetFocus();
    Pump();
    EXPECT_EQ(TextOf(m_pDlg->m_editPort), "1");

    // Showing the stored endpoint again restores the port and disables Apply.
    m_pDlg->ShowWifiEndpoint();
    EXPECT_FALSE(m_pDlg->m_btnApply.IsWindowEnabled());
    EXPECT_EQ(TextOf(m_pDlg->m_editPort), "8899");
    // An IP field changed back to the stored address leaves Apply as it was.
    CWnd* pLast = m_pDlg->m_ip.GetWindow(GW_CHILD);
    // This reaches the IP control's fourth field: its first child and then three next siblings.
    for (int i = 0; i < 3; ++i)
        pLast = pLast->GetWindow(GW_HWNDNEXT);
    pLast->SetFocus();
    pLast->SendMessage(EM_SETSEL, 0, -1);
    QtKeyText(*pLast, "1");
    EXPECT_FALSE(m_pDlg->m_btnApply.IsWindowEnabled());
    pLast->SendMessage(EM_SETSEL, 0, -1);
    QtKeyText(*pLast, "9");
    EXPECT_TRUE(m_pDlg->m_btnApply.IsWindowEnabled());
    TypeInto(m_pDlg->m_editPort, "9000");
    // Apply writes both the edited address and the edited port to the device endpoint.
    m_pDlg->SendMessage(WM_COMMAND, IDC_ADV_APPLY);
    EXPECT_EQ(GetDeviceIp(), "127.0.0.9");
    EXPECT_EQ(g_nDevicePort.load(), 9000);
}

TEST_F(AdvancedSettingsTest, FocusChainWrapsBothWays)
{
    Open();
    const struct {
        UINT from;
        UINT key;
        UINT to;
    } cases[] = {
        {IDC_ADV_LIMIT_VPP, VK_RIGHT, IDC_ADV_MIX_THRESHOLD},
        {IDC_ADV_MIX_THRESHOLD, VK_LEFT, IDC_ADV_LIMIT_VPP},
        {IDC_ADV_NOISE, VK_RIGHT, IDC_ADV_PORT},
        {IDC_ADV_APPLY, VK_RIGHT, IDC_ADV_MIX_ATTEN},  // not in the chain: counts as the first
        {IDC_ADV_MIX_ATTEN, VK_UP, IDC_ADV_MIX_ATTEN},  // other keys change nothing
    };
    // Each case starts with the focus on the mix attenuation edit. The last two cases rely on that
    // edit being the chain's first member.
    for (const auto& c : cases) {
        m_pDlg->GetDlgItem(static_cast<int>(IDC_ADV_MIX_ATTEN))->SetFocus();
        m_pDlg->SendMessage(UM_FOCUS_MOVE, c.from, c.key);
        EXPECT_EQ(FocusedId(), c.to) << c.from << " " << c.key;
    }
    // Enter in the noise threshold goes to the IP address, in another edit on.
    Edit(ADV_NOISE).SetFocus();
    Deliver(Edit(ADV_NOISE), WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    // Enter in the noise edit lands in one of the IP control's fields, which are its children, so
    // the field's parent is checked. Tab from the dBu limit then goes on to the Vpp limit.
    EXPECT_TRUE(CWnd::GetFocus() && CWnd::GetFocus()->GetParent() == &m_pDlg->m_ip);
    Edit(ADV_LIMIT_DBU).SetFocus();
    Deliver(Edit(ADV_LIMIT_DBU), WM_KEYDOWN, VK_TAB, 1);
    Pump();
    EXPECT_EQ(FocusedId(), static_cast<UINT>(IDC_ADV_LIMIT_VPP));
    Deliver(Edit(ADV_LIMIT_DBU), WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_TRUE(m_pDlg->IsWindowVisible()) << "Escape closes nothing";
}

TEST_F(AdvancedSettingsTest, SetupBytesUnderTheLockAndTheirMarks)
{
    g_inputSetup[INPUT_SETUP_HILEVEL_THRESHOLD] = 40;
    g_masterSetup[MASTER_SETUP_LEVEL_SETTING] = 99;
    g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD] = 30;
    g_masterSetup[MASTER_SETUP_SETTING] = 250;  // out of range: held, no box
    Open();
    EXPECT_EQ(Spin(ADV_MIX_THRESHOLD).GetPos(), 40);
    EXPECT_EQ(Spin(ADV_GROUP_DELAY).GetPos(), 100);
    EXPECT_TRUE(m_app.m_boxes.empty());
    m_pDlg->RefreshFromDevice();
    EXPECT_EQ(Spin(ADV_MIX_THRESHOLD).GetPos(), 40) << "still input-setup byte 5 after a whole read";
    EXPECT_FALSE(Edit(ADV_MIX_THRESHOLD).IsWindowEnabled()) << "mixer flag off";

    // The typing runs once while the test holds the send lock and is read again after the lock is
    // free. The attenuation byte must not yet be 100 while the lock is held. After release, the
    // typed -20 has stored 100 and marked the input setup dirty exactly once.
    const auto held = ReadWhileLocked<int>(
        [&] {
            TypeInto(Edit(ADV_MIX_ATTEN), "-20");
            m_pDlg->SetFocus();
            Pump();
        },
        [] { return int(g_inputSetup[INPUT_SETUP_HILEVEL_ATTEN]); });
    EXPECT_NE(held.whileHeld, 100) << "written under the send lock";
    EXPECT_EQ(held.after, 100);
    EXPECT_EQ(m_view.m_inputDirty, std::vector<int>{1});

    // A spin notification with no change marks nothing. Typing -100 changes the noise-threshold
    // byte from 30 to 20 and marks the master setup dirty once.
    m_pDlg->SendMessage(WM_COMMAND, IDC_ADV_NOISE_SPIN);
    EXPECT_TRUE(m_view.m_masterDirty.empty()) << "an unchanged noise threshold marks nothing";
    TypeInto(Edit(ADV_NOISE), "-100");
    m_pDlg->SetFocus();
    Pump();
    EXPECT_EQ(g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD], 20);
    EXPECT_EQ(m_view.m_masterDirty, std::vector<int>{1});
}

TEST_F(AdvancedSettingsTest, SourceMenuGreysUnavailableSourcesAndSendsAChange)
{
    g_inputSourceTable.Init();
    g_inputSourceTable.SelectRow(0, 0);  // source 0 unavailable for input 0
    Open();
    std::vector<UINT> states;
    // The chooser records the grey state of the seven source items, then answers with the fourth,
    // source 3, in place of a user's pick.
    AfxSetPopupMenuChooser([&](const CMenu& menu, CPoint) -> UINT {
        states.clear();
        for (UINT id = ID_SOURCE_FIRST; id <= ID_SOURCE_LAST; ++id)
            states.push_back(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED);
        return ID_SOURCE_FIRST + 3;
    });
    Deliver(m_pDlg->m_comboSource, WM_LBUTTONDOWN, MK_LBUTTON, Pt(4, 4));
    Pump();
    ASSERT_EQ(states.size(), 7u) << "a press in the combo opens the menu";
    EXPECT_NE(states[0], 0u);
    EXPECT_EQ(states[3], 0u);
    EXPECT_EQ(g_inputSourceTable.m_nSource, 3);
    // The pick updates the source table and sends one input-setup command while holding the send
    // lock. It also refreshes the input page once and changes the button's bitmap.
    EXPECT_EQ(m_view.m_sent, std::vector<int>{SYS_INPUT_SETUP});
    EXPECT_TRUE(m_view.m_bLocked);
    EXPECT_EQ(m_view.m_nRefreshes, 1);
    EXPECT_EQ(m_pDlg->m_btnSource.GetShownBitmap(), 3223u);

    // Reopening the menu picks source 3 again, which is already current, and a command for source
    // 0 is refused as greyed; neither sends anything.
    m_pDlg->SendMessage(WM_COMMAND, IDC_ADV_SOURCE);
    m_pDlg->SendMessage(WM_COMMAND, ID_SOURCE_FIRST);
    EXPECT_EQ(m_view.m_sent.size(), 1u) << "the current source and a greyed one send nothing";
}

TEST_F(AdvancedSettingsTest, TheViewsCallsStopWhenTheDialogGoes)
{
    Open();
    // The dialog puts itself in the global pointer while open and clears it when its window is
    // destroyed.
    EXPECT_EQ(g_pAdvSetingDlg, m_pDlg.get());
    m_pDlg->EnableLoadDefaults(TRUE);
    EXPECT_TRUE(m_pDlg->m_btnLoadDefaults.IsWindowEnabled());
    m_pDlg->SendMessage(WM_COMMAND, IDC_ADV_LOAD_DEFAULTS);
    EXPECT_EQ(m_view.m_sent, std::vector<int>{SYS_LOAD_DEFAULTS});
    // The line-set command changes the view's line set from 1 to 0.
    m_pDlg->SendMessage(WM_COMMAND, IDC_ADV_LINE_SET);
    EXPECT_EQ(m_view.m_nLineSet, 0);
    m_pDlg->DestroyWindow();
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);
}

TEST_F(AdvancedSettingsTest, PicturesInThreeLanguages)
{
    Link({2, 4}, 3);
    // Language 0 gives the English captions, while 1 and 2 both give the Chinese ones. Each
    // language saves its own picture.
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        Open();
        ClickRow(2);
        EXPECT_EQ(TextOf(*m_pDlg), nLanguage == 0 ? "Advanced Setting" : "高级");
        EXPECT_EQ(Cell(4, 3), nLanguage == 0 ? "Link" : "联调");
        EXPECT_TRUE(SavePicture(*m_pDlg, "advanced-" + std::to_string(nLanguage) + ".png"));
        Close();
    }
}

} // namespace
