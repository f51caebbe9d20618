// The connection choice and the traffic log, which nothing in the program
// opens: driven through the messages a user's input makes, and rendered.

#include "QtInput.h"
#include "ShellTestApp.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/ValueTables.h"
#include "platform/core/PerfCounter.h"
#include "platform/gui/App.h"
#include "platform/io/SerialPortList.h"
#include "shell/ComPortList.h"
#include "shell/ConnectDlg.h"
#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/LockDataDlg.h"
#include "shell/ShellResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Reads a window's caption into a std::string so it can be compared with literals.
std::string TextOf(const CWnd& wnd)
{
    CString str;
    wnd.GetWindowText(str);
    return str.GetString();
}

SerialPortRecord Port(const char* name, bool bUsb)
{
    // Builds a port record with a /dev path, the bare name as the shown name, an empty third
    // field, and the USB flag.
    return {std::string("/dev/") + name, name, "", bUsb};
}

class LinkDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        RegisterShellResources();
        // The brush is global and survives between tests, so it is created only once.
        if (!g_brushDialog.GetSafeHandle())
            g_brushDialog.CreateSolidBrush(DIALOG_BACK_COLOR);
    }

    void TearDown() override
    {
        // Each dialog's window is destroyed before its object is freed.
        if (m_pConnect && m_pConnect->GetSafeHwnd())
            m_pConnect->DestroyWindow();
        m_pConnect.reset();
        if (m_pLog && m_pLog->GetSafeHwnd())
            m_pLog->DestroyWindow();
        m_pLog.reset();
    }

    void SetPorts(std::vector<SerialPortRecord> ports)
    {
        // The list is captured by value, so every later fill of a port list sees these ports until
        // the next call.
        SetSerialPortLister([ports] { return ports; });
    }

    CConnectDlg& OpenConnect()
    {
        m_pConnect = std::make_unique<CConnectDlg>();
        // EXPECT rather than ASSERT because the helper must still return the reference.
        EXPECT_TRUE(m_pConnect->Create(IDD_CONNECT, nullptr));
        m_pConnect->ShowWindow(SW_SHOW);
        return *m_pConnect;
    }

    CLockDataDlg& OpenLog()
    {
        m_pLog = std::make_unique<CLockDataDlg>();
        EXPECT_TRUE(m_pLog->Create(IDD_LOCK_DATA, nullptr));
        m_pLog->ShowWindow(SW_SHOW);
        return *m_pLog;
    }

    static void Click(CWnd& dlg, UINT nId) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }

    // What a click on a radio of the group leaves checked.
    static void CheckRadio(CConnectDlg& dlg, UINT nId)
    {
        // Sets all three radios so exactly one is checked, as a real click in the group leaves
        // them.
        dlg.m_radioUsb.SetCheck(nId == IDC_CONNECT_USB);
        dlg.m_radioWifi.SetCheck(nId == IDC_CONNECT_WIFI);
        dlg.m_radioCom.SetCheck(nId == IDC_CONNECT_COM);
    }

    std::unique_ptr<CConnectDlg> m_pConnect;
    std::unique_ptr<CLockDataDlg> m_pLog;
};

TEST_F(LinkDialogsTest, ConnectionChoiceShowsTheLinkKind)
{
    SetPorts({Port("ttyS0", false), Port("ttyUSB0", true)});
    struct Case {
        int nKind;
        int usb, wifi, com;
        BOOL bListEnabled;
    };
    // Only the serial kind enables the list, and kind none checks no radio. The list holds both
    // ports in every case.
    const Case cases[] = {
        {CONNECTION_NONE, 0, 0, 0, FALSE},
        {CONNECTION_USB, 1, 0, 0, FALSE},
        {CONNECTION_TCP, 0, 1, 0, FALSE},
        {CONNECTION_SERIAL, 0, 0, 1, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        // The dialog takes its starting kind from g_nConnectionKind as it opens.
        g_nConnectionKind = c.nKind;
        CConnectDlg& dlg = OpenConnect();
        EXPECT_EQ(dlg.m_nKind, c.nKind);
        EXPECT_EQ(dlg.m_radioUsb.GetCheck(), c.usb);
        EXPECT_EQ(dlg.m_radioWifi.GetCheck(), c.wifi);
        EXPECT_EQ(dlg.m_radioCom.GetCheck(), c.com);
        EXPECT_EQ(dlg.m_comboCom.IsWindowEnabled(), c.bListEnabled);
        EXPECT_EQ(dlg.m_comboCom.GetCount(), 2);
        EXPECT_EQ(dlg.GetComPort(), "ttyUSB0") << "no port kept: the first USB port";
        dlg.DestroyWindow();
    }
}

TEST_F(LinkDialogsTest, RadiosEnableTheListForComOnlyAndOkSetsTheLink)
{
    SetPorts({Port("ttyS0", false), Port("ttyUSB0", true), Port("ttyUSB1", true)});
    g_nConnectionKind = CONNECTION_USB;
    // The kept port "NULL" matches no port, so the list starts on the first USB port.
    g_strSerialPort = "NULL";
    CConnectDlg& dlg = OpenConnect();
    ASSERT_FALSE(dlg.m_comboCom.IsWindowEnabled());

    // A real click on the COM radio.
    CRect rc;
    dlg.m_radioCom.GetClientRect(&rc);
    // A real mouse click near the radio's left edge, halfway down; the checks show it switches the
    // kind and enables the list by itself.
    QtClick(dlg.m_radioCom, CPoint(8, rc.Height() / 2));
    EXPECT_EQ(dlg.m_radioCom.GetCheck(), 1);
    EXPECT_EQ(dlg.m_radioUsb.GetCheck(), 0);
    EXPECT_EQ(dlg.m_nKind, CONNECTION_SERIAL);
    EXPECT_TRUE(dlg.m_comboCom.IsWindowEnabled());

    // Its message: WIFI checked, the list off again; then COM once more.
    CheckRadio(dlg, IDC_CONNECT_WIFI);
    Click(dlg, IDC_CONNECT_WIFI);
    EXPECT_EQ(dlg.m_nKind, CONNECTION_TCP);
    EXPECT_FALSE(dlg.m_comboCom.IsWindowEnabled());
    CheckRadio(dlg, IDC_CONNECT_COM);
    Click(dlg, IDC_CONNECT_COM);
    EXPECT_TRUE(dlg.m_comboCom.IsWindowEnabled());

    const int nSecond = dlg.m_comboCom.FindString(-1, "ttyUSB1");
    ASSERT_GE(nSecond, 0);
    dlg.m_comboCom.SetCurSel(nSecond);
    // The selection change is sent with the combo's handle in lParam, as a real notification
    // carries it.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONNECT_COM_LIST, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(dlg.m_comboCom.m_hWnd));
    EXPECT_EQ(dlg.GetComPort(), "ttyUSB1");

    // OK hides the dialog and stores the kind and the chosen port. The unchanged flag is 0 because
    // the kind went from USB to serial.
    Click(dlg, IDOK);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(g_nConnectionKind, CONNECTION_SERIAL);
    EXPECT_EQ(g_bLinkKindUnchanged, 0);
    EXPECT_EQ(g_strSerialPort, "ttyUSB1") << "the serial link opens the chosen port";
}

TEST_F(LinkDialogsTest, OkTellsWhetherTheKindChanged)
{
    struct Case {
        int nBefore;
        UINT nRadio;
        int nAfter;
        int bUnchanged;
        const char* port;  // g_strSerialPort afterwards
    };
    // Choosing the same kind gives the unchanged flag 1, and a different one gives 0. A radio of 0
    // means no click, so kind none stays. The port is rewritten only when COM is chosen; ttyS0 is
    // then the only port.
    const Case cases[] = {
        {CONNECTION_USB, IDC_CONNECT_USB, CONNECTION_USB, 1, "kept"},
        {CONNECTION_SERIAL, IDC_CONNECT_COM, CONNECTION_SERIAL, 1, "ttyS0"},
        {CONNECTION_TCP, IDC_CONNECT_USB, CONNECTION_USB, 0, "kept"},
        {CONNECTION_NONE, 0, CONNECTION_NONE, 1, "kept"},
    };
    SetPorts({Port("ttyS0", false)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nBefore);
        g_nConnectionKind = c.nBefore;
        g_strSerialPort = "kept";
        CConnectDlg& dlg = OpenConnect();
        if (c.nRadio) {
            CheckRadio(dlg, c.nRadio);
            Click(dlg, c.nRadio);
        }
        Click(dlg, IDOK);
        EXPECT_EQ(g_nConnectionKind, c.nAfter);
        EXPECT_EQ(g_bLinkKindUnchanged, c.bUnchanged);
        EXPECT_EQ(g_strSerialPort, c.port);
        dlg.DestroyWindow();
    }
}

// The update dialog's list is sorted, the connection dialog's is not: the
// kept port, else the first USB port, else the first entry as shown.
TEST_F(LinkDialogsTest, PortListSelectsKeptPortElseFirstUsbElseFirst)
{
    CWnd host;
    // A hidden popup serves as parent for the combo boxes made in each case.
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    const std::vector<SerialPortRecord> mixed = {Port("ttyS1", false), Port("ttyUSB0", true), Port("ttyACM1", true)};
    const std::vector<SerialPortRecord> builtIn = {Port("ttyS1", false), Port("ttyS0", false)};
    struct Case {
        const std::vector<SerialPortRecord>* ports;
        DWORD dwSort;
        const char* kept;
        const char* shown;   // selected entry
        const char* chosen;  // the port afterwards
    };
    const std::vector<SerialPortRecord> none;
    // Row by row: "NULL" matches nothing, so the first USB port is chosen. "TTYACM1" selects
    // ttyACM1 yet stays as typed. "ttyS" matches ttyS1 by prefix and is kept. ttyUSB7 is gone, so
    // ttyUSB0 is chosen. Without USB ports the first entry is taken, which sorting turns from
    // ttyS1 into ttyS0. An empty list shows and chooses "NULL".
    const Case cases[] = {
        {&mixed, 0, "NULL", "ttyUSB0", "ttyUSB0"},
        {&mixed, 0, "TTYACM1", "ttyACM1", "TTYACM1"},  // case aside, kept as it was
        {&mixed, 0, "ttyS", "ttyS1", "ttyS"},          // a prefix is enough
        {&mixed, 0, "ttyUSB7", "ttyUSB0", "ttyUSB0"},  // gone: the first USB port
        {&builtIn, 0, "ttyUSB0", "ttyS1", "ttyS1"},    // no USB port: the first found
        {&builtIn, CBS_SORT, "ttyUSB0", "ttyS0", "ttyS0"},  // the first as sorted
        {&none, CBS_SORT, "ttyS0", "NULL", "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kept) + (c.dwSort ? " sorted" : ""));
        SetPorts(*c.ports);
        CComboBox combo;
        // CBS_SORT makes the combo sort its entries, so "the first entry" is the first in sorted
        // order.
        ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | c.dwSort, CRect(0, 0, 100, 80), &host, 1));
        CString strPort = c.kept;
        FillComPortList(combo, strPort);
        // An empty port list still leaves one entry, the "NULL" placeholder.
        EXPECT_EQ(combo.GetCount(), c.ports->empty() ? 1 : static_cast<int>(c.ports->size()));
        CString strShown;
        ASSERT_GE(combo.GetCurSel(), 0);
        combo.GetLBText(combo.GetCurSel(), strShown);
        EXPECT_EQ(strShown, c.shown);
        EXPECT_EQ(strPort, c.chosen);
        combo.DestroyWindow();
    }
    host.DestroyWindow();
}

TEST_F(LinkDialogsTest, ConnectionChoiceTextsByLanguageRendered)
{
    SetPorts({Port("ttyUSB0", true)});
    g_nConnectionKind = CONNECTION_SERIAL;
    struct Case {
        int nLanguage;
        const char* name;
        const char* caption;
        const char* usb;
        const char* wifi;
        const char* com;
        const char* link;
    };
    const Case cases[] = {
        {LANGUAGE_ENGLISH, "en", "Link", "Use the USB connect to the device", "Use the WIFI connect to the device",
         "Use the COM connect to the device", "Link"},
        {LANGUAGE_CHINESE, "zh", "联机", "使用USB连接到设备", "使用WIFI无线连接到设备", "使用COM连接到设备", "联机"},
        // German users read the Chinese texts too.
        {LANGUAGE_GERMAN, "de", "联机", "使用USB连接到设备", "使用WIFI无线连接到设备", "使用COM连接到设备", "联机"},
    };
    // Each language's dialog is also rendered to a PNG in the picture directory.
    const std::string out = PictureDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nLanguage = c.nLanguage;
        CConnectDlg& dlg = OpenConnect();
        EXPECT_EQ(TextOf(dlg), c.caption);
        EXPECT_EQ(TextOf(dlg.m_radioUsb), c.usb);
        EXPECT_EQ(TextOf(dlg.m_radioWifi), c.wifi);
        EXPECT_EQ(TextOf(dlg.m_radioCom), c.com);
        EXPECT_EQ(TextOf(dlg.m_btnLink), c.link);
        // The COM radio's text must be black in every language.
        EXPECT_EQ(dlg.m_radioCom.GetTextColor(), RGB(0, 0, 0));
        AfxPumpMessages();
        const std::string png = out + "/connect-" + c.name + ".png";
        EXPECT_TRUE(dlg.RenderToImageFile(png.c_str())) << png;
        dlg.DestroyWindow();
    }
}

// A counter of 25,000,000 at 10,000,000 per second is 2.5 s, which the log prints as 2.500000.
class FixedClock : public IPerfClock {
public:
    LONGLONG Counter() const override { return 25000000; }
    LONGLONG Frequency() const override { return 10000000; }
};

TEST_F(LinkDialogsTest, TrafficLogAppendsScrollsAndClears)
{
    FixedClock clock;
    SetPerfClock(&clock);
    // The global frequency is saved and set to the clock's own value, then restored at the end.
    const LONGLONG llFrequency = g_perfFrequency;
    g_perfFrequency = 10000000;
    CLockDataDlg& log = OpenLog();
    // Creating the log publishes its two fields through these globals, and destroying it clears
    // them.
    EXPECT_EQ(g_pLockField1, log.GetDlgItem(IDC_LOCK_FIELD1));
    EXPECT_EQ(g_pLockField2, log.GetDlgItem(IDC_LOCK_FIELD2));
    ASSERT_NE(g_pLockField1, nullptr);

    // The first write stays on its line. The second appends the delay and ends the line, so both
    // land on one line. The read ends its line without a delay.
    log.AppendWritten("6A 6A 6A 6B", FALSE, FALSE);
    log.AppendWritten(" 01", TRUE, TRUE);
    log.AppendRead("6B", FALSE, TRUE);
    EXPECT_EQ(TextOf(log.m_editWrite), "6A 6A 6A 6B 01 (延时(秒)=2.500000 )\r\n");
    EXPECT_EQ(TextOf(log.m_editRead), "6B\r\n");

    // One line, then 60 more, each ending in \r\n, leaves 61 lines of text plus an empty last
    // line: 62.
    for (int i = 0; i < 60; ++i)
        log.AppendRead("frame", FALSE, TRUE);
    EXPECT_EQ(log.m_editRead.GetLineCount(), 62);
    EXPECT_GT(log.m_editRead.GetFirstVisibleLine(), 40) << "the last line is in view";

    const std::string out = PictureDir();
    for (const char* name : {"en", "zh", "de"}) {
        // Each language is set and pumped before rendering, so the log repaints in that language.
        g_nLanguage = std::string(name) == "zh" ? LANGUAGE_CHINESE : std::string(name) == "de" ? LANGUAGE_GERMAN : 0;
        AfxPumpMessages();
        const std::string png = out + "/lockdata-" + name + ".png";
        EXPECT_TRUE(log.RenderToImageFile(png.c_str())) << png;
    }

    // Clear empties both fields.
    Click(log, IDC_LOCK_CLEAR);
    EXPECT_EQ(TextOf(log.m_editWrite), "");
    EXPECT_EQ(TextOf(log.m_editRead), "");
    log.ShowWindow(SW_HIDE);
    // Text appended while the log is hidden is discarded by ClearAndShow, which also brings the
    // window back into view.
    log.AppendRead("x", FALSE, FALSE);
    log.ClearAndShow();
    EXPECT_EQ(TextOf(log.m_editRead), "");
    EXPECT_TRUE(log.IsWindowVisible());

    log.DestroyWindow();
    m_pLog.reset();
    EXPECT_EQ(g_pLockField1, nullptr) << "no pointer outlives its field";
    // Restores the frequency and the default clock so later tests see no fixed time.
    g_perfFrequency = llFrequency;
    SetPerfClock(nullptr);
}

} // namespace
