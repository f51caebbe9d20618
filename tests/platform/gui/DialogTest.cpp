// Dialogs from templates: dialog-unit layout, keyboard handling, controls
// bound to members, modal loops.

#include "GuiTestSupport.h"

#include "platform/core/Notice.h"
#include "platform/gui/Controls.h"
#include "platform/gui/App.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DlgTemplate.h"
#include "platform/gui/WndImpl.h"

#include <QApplication>
#include <QMessageBox>
#include <QRawFont>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <thread>

namespace {

// UM_END is a private message: CTestDlg maps it to OnEnd, which ends the dialog with wParam, and
// COpener maps it to OnOpen, which runs a modal dialog.
constexpr UINT IDD_TEST = 900;
constexpr int IDC_FIRST = 1001;
constexpr int IDC_SECOND = 1002;
constexpr int IDC_LABEL = 1003;
constexpr int IDC_HIDDEN = 1004;
constexpr UINT UM_END = WM_USER + 5;

// Coordinates are in dialog units and are mapped with the base units of Arial 9 when a dialog is
// created. Tab order follows item order: First, Second, Hidden, OK, Cancel. So Tab from Second
// skips the hidden button and lands on OK, even though Cancel sits above OK on screen. The label
// carries no WS_TABSTOP and is never a tab stop.
DlgTemplate testTemplate()
{
    constexpr DWORD PUSH = BS_PUSHBUTTON | WS_TABSTOP;
    return AfxDlgTemplate(DLG_POPUP, 200, 100, "Arial", 9, "Test").Items({
        {"BUTTON", "First", IDC_FIRST, PUSH, 10, 70, 40, 14},
        {"BUTTON", "Second", IDC_SECOND, PUSH, 55, 70, 40, 14},
        {"BUTTON", "Hidden", IDC_HIDDEN, PUSH | ITEM_HIDDEN, 100, 70, 40, 14},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 150, 70, 40, 14},
        {"BUTTON", "Cancel", IDCANCEL, PUSH, 150, 50, 40, 14},
        {"STATIC", "Label", IDC_LABEL, 0, 10, 10, 100, 8},
    });
}

// Counts each OK, Cancel and First press so tests can check which handler a key reached. The flags
// must be set before Create or DoModal, because only OnInitDialog reads them.
class CTestDlg : public CDialog {
public:
    CTestDlg() : CDialog(IDD_TEST) {}
    CButton m_first;
    CStatic m_label;
    int nOk = 0;
    int nCancel = 0;
    int nFirst = 0;
    bool bEndFromInit = false;
    bool bPostEnd = false;
    bool bPostEscape = false;

    // Binding makes the template's controls these members, so GetDlgItem(IDC_FIRST) returns
    // &m_first and m_first.m_hWnd is valid once creation finishes.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_FIRST, m_first);
        DDX_Control(pDX, IDC_LABEL, m_label);
    }
    BOOL OnInitDialog() override
    {
        // The base call comes first so the controls are bound before m_first is used below.
        CDialog::OnInitDialog();
        // Ending from inside OnInitDialog still reaches DoModal's result: the test expects 77.
        if (bEndFromInit)
            EndDialog(77);
        if (bPostEnd)
            PostMessage(UM_END, 55);
        // The Escape is posted to the button, not the dialog, so it must reach the dialog manager
        // through a child's message from within the modal loop.
        if (bPostEscape)
            m_first.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
        return TRUE;
    }
    void OnOK() override
    {
        ++nOk;
        // The base ends the dialog with IDOK; for a modeless dialog the Enter test only sees it
        // hidden.
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++nCancel;
        CDialog::OnCancel();
    }
    afx_msg void OnFirst() { ++nFirst; }
    afx_msg LRESULT OnEnd(WPARAM wParam, LPARAM)
    {
        // The result travels in wParam, so a posted UM_END with 55 makes DoModal return 55.
        EndDialog(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
    ON_BN_CLICKED(IDC_FIRST, OnFirst)
    ON_MESSAGE(UM_END, OnEnd)
END_MESSAGE_MAP()

void pressKey(HWND hWnd, UINT vk)
{
    // Dispatching directly, without posting, runs the key handling before pressKey returns, so
    // focus and counters can be checked on the next line; lParam 1 is a repeat count of one.
    MSG msg{hWnd, WM_KEYDOWN, vk, 1, 0, {0, 0}};
    ::DispatchMessage(&msg);
}

class Dialogs : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Registration runs before each test so that CDialog(IDD_TEST) finds its template.
        AfxRegisterDialog(IDD_TEST, testTemplate());
    }
};

// x is scaled by base.cx/4 and y by base.cy/8. For the second case with base 6x13: 10*6/4=15,
// 70*13/8=113.75 rounds to 114, 50*6/4=75, and 84*13/8=136.5 rounds to 137.
TEST_F(Dialogs, DialogUnitsMapWithTheFontsBaseUnits)
{
    struct Case {
        CRect dlu;
        CSize base;
        CRect px;
    };
    // The third case has a zero-size rect: 183*7/4=320.25 gives 320 and 78*15/8=146.25 gives 146.
    // The fourth shows negative units map exactly: -4*6/4=-6 and -8*13/8=-13.
    const Case cases[] = {
        {CRect(0, 0, 4, 8), CSize(6, 13), CRect(0, 0, 6, 13)},
        {CRect(10, 70, 50, 84), CSize(6, 13), CRect(15, 114, 75, 137)},
        {CRect(183, 78, 183, 78), CSize(7, 15), CRect(320, 146, 320, 146)},  // rounded half away from zero
        {CRect(-4, -8, 0, 0), CSize(6, 13), CRect(-6, -13, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxMapDialogRect(c.dlu, c.base), c.px) << c.dlu.left << "," << c.dlu.top;
}

TEST_F(Dialogs, BaseUnitsAreFixedForTheTemplatesFacesAndMeasuredForOthers)
{
    struct Case {
        const char* face;
        int nPointSize;
        int nWeight;
        CSize units;
    };
    // Face names match case-insensitively. System gives 8x16 whatever the size or weight, and the
    // Chinese name and SimSun give the same units.
    const Case cases[] = {
        {"Arial", 7, FW_NORMAL, {5, 10}},       {"Arial", 8, FW_NORMAL, {6, 13}},
        {"arial", 8, FW_NORMAL, {6, 13}},       {"Arial", 9, FW_NORMAL, {7, 14}},
        {"Arial", 10, FW_NORMAL, {8, 15}},      {"MS Sans Serif", 8, FW_NORMAL, {6, 13}},
        {"System", 8, FW_NORMAL, {8, 16}},      {"System", 10, FW_BOLD, {8, 16}},
        {"宋体", 9, FW_NORMAL, {6, 12}},         {"SimSun", 9, FW_NORMAL, {6, 12}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxGetDialogBaseUnits(c.face, c.nPointSize, c.nWeight), c.units) << c.face << " " << c.nPointSize;
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16)) << "the System font's";

    // Other faces and sizes are measured from the font.
    CSize arial11 = AfxGetDialogBaseUnits("Arial", 11);
    CSize arial14 = AfxGetDialogBaseUnits("Arial", 14);
    // No exact values are fixed for measured faces, only that 11 points is taller than the fixed
    // 10-point entry and that units do not shrink as the size grows.
    EXPECT_GT(arial11.cy, 15);
    EXPECT_GT(arial14.cy, arial11.cy);
    EXPECT_GE(arial14.cx, arial11.cx);

    // A dialog is laid out with them.
    constexpr UINT IDD_SONG = 901;
    AfxRegisterDialog(IDD_SONG, AfxDlgTemplate(DLG_CHILD, 100, 50, "宋体", 9).Items({
        {"BUTTON", "OK", IDOK, BS_PUSHBUTTON, 10, 20, 40, 16},
    }));
    // The Song template uses 6x12 units: the client is 100*6/4=150 by 50*12/8=75, and the button
    // (10,20,40,16) becomes (15,30) to (75,54).
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(300, 200));
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_SONG, &host));
    CRect rc;
    dlg.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 150, 75));
    dlg.GetDlgItem(IDOK)->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(15, 30, 75, 54));
}

// GDI's cell from the font's own tables: the Windows ascent rounded, the
// Windows descent rounded up, at the em size of the point size at 96 dpi.
int GdiCellHeight(const char* face, int nPointSize)
{
    // The pixel size is the point size at 96 dpi: MulDiv(8,96,72) rounds 10.67 to 11, and 9 points
    // gives 12.
    QFont font(QString::fromUtf8(face));
    font.setPixelSize(MulDiv(nPointSize, 96, 72));
    QRawFont raw = QRawFont::fromFont(font);
    QByteArray head = raw.fontTable("head");
    QByteArray os2 = raw.fontTable("OS/2");
    // Table fields are read as big-endian 16-bit values, the byte order of OpenType tables.
    auto u16 = [](const QByteArray& t, int at) {
        return (static_cast<unsigned char>(t[at]) << 8) | static_cast<unsigned char>(t[at + 1]);
    };
    // Returns -1 when either table is missing or too short for the fields read, which the caller's
    // ASSERT_GT turns into a failure.
    if (head.size() < 20 || os2.size() < 78)
        return -1;
    // The head field at 18 is read as the em size and the OS/2 fields at 74 and 76 as the ascent
    // and descent, each scaled from font units to pixels.
    double scale = static_cast<double>(font.pixelSize()) / u16(head, 18);
    return static_cast<int>(std::lround(u16(os2, 74) * scale) + std::ceil(u16(os2, 76) * scale));
}

// One cell height, taken from the font's tables, must agree with the dialog base units, the DC's
// text metrics and the text extent, for faces with a known Windows value and for faces checked
// against the rule alone.
TEST_F(Dialogs, BaseUnitsAndTextMetricsFollowTheGdiCellOfTheFont)
{
    struct Case {
        const char* face;
        int nPointSize;
        int nKnownHeight;  // what Windows gives, 0 where only the rule is checked
    };
    const Case cases[] = {
        {"Arial", 8, 13},
        {"MS Shell Dlg", 8, 13},
        {"Tahoma", 8, 13},
        {"Arial", 9, 0},
        {"Times New Roman", 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.nPointSize));
        int nCell = GdiCellHeight(c.face, c.nPointSize);
        ASSERT_GT(nCell, 0);
        if (c.nKnownHeight) {
            EXPECT_EQ(nCell, c.nKnownHeight);
        }
        CSize base = AfxGetDialogBaseUnits(c.face, c.nPointSize);
        EXPECT_EQ(base.cy, nCell);

        CFont font;
        LOGFONT lf{};
        // A negative lfHeight asks for the em height, the same request GdiCellHeight measures
        // from.
        lf.lfHeight = -MulDiv(c.nPointSize, 96, 72);
        std::strncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(&font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        EXPECT_EQ(tm.tmHeight, nCell);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_EQ(dc.GetTextExtent("Ag").cy, nCell);
        // A font asked for by its cell height gets that cell back.
        CFont cellFont;
        // A positive lfHeight asks for the cell height instead, so tmHeight must equal nCell.
        lf.lfHeight = nCell;
        ASSERT_TRUE(cellFont.CreateFontIndirect(&lf));
        dc.SelectObject(&cellFont);
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        EXPECT_EQ(tm.tmHeight, nCell);
        dc.SelectObject(old);
    }

    CSize arial8 = AfxGetDialogBaseUnits("Arial", 8);
    EXPECT_EQ(arial8, CSize(6, 13));
    // A form 440 units tall fills 715 pixels, not the 660 a 12-pixel cell gives.
    EXPECT_EQ(AfxMapDialogRect(CRect(0, 0, 294, 440), arial8), CRect(0, 0, 441, 715));
}

TEST_F(Dialogs, ModelessDialogLaysOutAndBindsItsControls)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(400, 300));
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST, &host));
    CSize base = dlg.GetBaseUnits();
    CRect client;
    dlg.GetClientRect(&client);
    // With Arial 9's fixed 7x14 units the client comes to 200*7/4=350 by 100*14/8=175.
    EXPECT_EQ(client.Width(), MulDiv(200, base.cx, 4));
    EXPECT_EQ(client.Height(), MulDiv(100, base.cy, 8));

    ASSERT_NE(dlg.m_first.m_hWnd, nullptr);
    EXPECT_EQ(dlg.GetDlgItem(IDC_FIRST), &dlg.m_first);
    CRect rc;
    dlg.m_first.GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    EXPECT_EQ(rc, AfxMapDialogRect(CRect(10, 70, 50, 84), base));
    CString text;
    dlg.m_label.GetWindowText(text);
    EXPECT_EQ(text, "Label");
    EXPECT_FALSE(dlg.GetDlgItem(IDC_HIDDEN)->IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), &dlg.m_first) << "the first tab stop gets the focus";
}

// A shown pop-up has a frame around its client area (the windowing
// system's): client coordinates start inside it, where the children are.
TEST_F(Dialogs, AShownPopupsClientCoordinatesAreThoseOfItsChildren)
{
    CTestDlg dlg;
    // Without a parent the dialog is a top-level pop-up. The message pump after showing lets the
    // window be shown and framed before any positions are read.
    ASSERT_TRUE(dlg.Create(IDD_TEST, nullptr));
    dlg.ShowWindow(SW_SHOW);
    AfxPumpMessages();
    const CRect expected = AfxMapDialogRect(CRect(10, 70, 50, 84), dlg.GetBaseUnits());
    CRect rc;
    dlg.m_first.GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    EXPECT_EQ(rc, expected);
    CPoint pt = expected.TopLeft();
    dlg.ClientToScreen(&pt);
    CRect rcScreen;
    dlg.m_first.GetWindowRect(&rcScreen);
    EXPECT_EQ(pt, rcScreen.TopLeft());
    dlg.DestroyWindow();
}

TEST_F(Dialogs, EnterEscapeAndTabFollowTheDialogManager)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(400, 300));
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST, &host));
    dlg.ShowWindow(SW_SHOW);

    // Tab walks the visible tab stops and wraps; Shift+Tab goes back.
    pressKey(::GetFocus(), VK_TAB);
    // Each press is dispatched to the window that holds the focus now, so the walk goes First,
    // Second, OK, Cancel and wraps to First.
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_SECOND)->m_hWnd);
    pressKey(::GetFocus(), VK_TAB);
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDOK)->m_hWnd) << "the hidden button is skipped";
    pressKey(::GetFocus(), VK_TAB);
    pressKey(::GetFocus(), VK_TAB);
    EXPECT_EQ(::GetFocus(), dlg.m_first.m_hWnd);
    AfxSetKeyDown(VK_SHIFT, true);
    pressKey(::GetFocus(), VK_TAB);
    AfxSetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDCANCEL)->m_hWnd);

    // Enter on a push button presses that button; elsewhere the default one.
    dlg.m_first.SetFocus();
    pressKey(dlg.m_first.m_hWnd, VK_RETURN);
    EXPECT_EQ(dlg.nFirst, 1);
    EXPECT_EQ(dlg.nOk, 0);
    // The label is not a push button, so Enter there presses the default button (OK) instead.
    pressKey(dlg.m_label.m_hWnd, VK_RETURN);
    EXPECT_EQ(dlg.nOk, 1);
    // Escape calls OnCancel from any control.
    pressKey(dlg.m_first.m_hWnd, VK_ESCAPE);
    EXPECT_EQ(dlg.nCancel, 1);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "ending a modeless dialog hides it";

    // Posted keys go through the same handling.
    dlg.ShowWindow(SW_SHOW);
    dlg.m_first.SetFocus();
    ::PostMessage(dlg.m_first.m_hWnd, WM_KEYDOWN, VK_TAB, 1);
    // The posted Tab only takes effect once the queue is pumped, so focus is checked after
    // AfxPumpMessages.
    AfxPumpMessages();
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_SECOND)->m_hWnd);
}

class CSwallowingDlg : public CTestDlg {
public:
    int nEnterSeen = 0;
    // Returning TRUE consumes the key before the dialog manager sees it, so Enter reaches neither
    // OnFirst nor OnOK.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
            ++nEnterSeen;
            return TRUE;
        }
        return CTestDlg::PreTranslateMessage(pMsg);
    }
};

TEST_F(Dialogs, APageCanSwallowEnterBeforeTheDialogManager)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(400, 300));
    CSwallowingDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST, &host));
    pressKey(dlg.m_first.m_hWnd, VK_RETURN);
    EXPECT_EQ(dlg.nEnterSeen, 1);
    EXPECT_EQ(dlg.nFirst, 0);
    EXPECT_EQ(dlg.nOk, 0);
}

TEST_F(Dialogs, DoModalReturnsTheEndDialogResult)
{
    CTestDlg posted;
    posted.bPostEnd = true;
    EXPECT_EQ(posted.DoModal(), 55);
    // DoModal destroys the dialog and its bound controls before it returns.
    EXPECT_EQ(posted.m_hWnd, nullptr);
    EXPECT_EQ(posted.m_first.m_hWnd, nullptr) << "controls go with the dialog";

    CTestDlg early;
    early.bEndFromInit = true;
    EXPECT_EQ(early.DoModal(), 77);

    CDialog missing(12345);
    // 12345 has no registered template, so DoModal fails with -1.
    EXPECT_EQ(missing.DoModal(), -1);
}

// The program decides itself when to quit: a box closed as the last window
// on screen must not end the running application loop.
TEST_F(Dialogs, ClosingTheLastWindowDoesNotEndTheApplicationLoop)
{
    QObject context;
    bool bBoxClosed = false;
    bool bLoopKeptRunning = false;
    // The outer timer runs inside exec. It arms a 50 ms timer to close the box, then blocks in
    // AfxMessageBox's own loop. Once the box is closed, it arms a 100 ms timer that sets the flag
    // and exits. If closing the box had ended the application loop, that last timer would never
    // fire. Timers belong to context, so they die with it.
    QTimer::singleShot(0, &context, [&] {
        QTimer::singleShot(50, &context, [&] {
            if (QWidget* box = QApplication::activeModalWidget())
                bBoxClosed = box->close();
        });
        AfxMessageBox("last", MB_OK);
        QTimer::singleShot(100, &context, [&] {
            bLoopKeptRunning = true;
            QCoreApplication::exit(0);
        });
    });
    QCoreApplication::exec();
    EXPECT_TRUE(bBoxClosed);
    EXPECT_TRUE(bLoopKeptRunning);

    CTestDlg dlg;
    dlg.bPostEnd = true;
    EXPECT_EQ(dlg.DoModal(), 55) << "a later modal loop still runs";
}

// OnOpen runs a modal dialog from inside a message handler, nested in the pump, with an Escape
// posted to its first button.
class COpener : public CTestHost {
public:
    INT_PTR nResult = 0;
    int nCancel = 0;
    afx_msg LRESULT OnOpen(WPARAM, LPARAM)
    {
        CTestDlg dlg;
        dlg.bPostEscape = true;
        nResult = dlg.DoModal();
        nCancel = dlg.nCancel;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COpener, CTestHost)
    ON_MESSAGE(UM_END, OnOpen)
END_MESSAGE_MAP()

TEST_F(Dialogs, PostedKeysReachTheDialogManagerInAModalLoopOpenedByAHandler)
{
    COpener opener;
    ASSERT_TRUE(opener.CreateHost(100, 100));
    opener.PostMessage(UM_END);
    AfxPumpMessages();
    // The posted Escape must end the nested modal loop through OnCancel, giving IDCANCEL and one
    // cancel.
    EXPECT_EQ(opener.nResult, IDCANCEL);
    EXPECT_EQ(opener.nCancel, 1);
}

TEST_F(Dialogs, CloseOfADialogIsCancel)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(400, 300));
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST, &host));
    // WM_CLOSE is routed to OnCancel.
    dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.nCancel, 1);
    EXPECT_NE(dlg.m_hWnd, nullptr) << "the dialog decides; closing alone does not destroy it";
}

// A group starts at a WS_GROUP button and runs up to the next one. Saving stores the checked index
// within the group starting at IDC_FIRST, or -1 if none is checked. Loading checks the button at
// the given index and unchecks the rest.
TEST_F(Dialogs, RadioExchangeReadsAndSetsTheCheckedIndexWithinItsGroup)
{
    CTestHost host;
    ASSERT_TRUE(host.CreateHost(300, 200));
    const DWORD radio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    CButton group[3], other;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(group[i].Create("r", radio | (i == 0 ? WS_GROUP : 0), CRect(10, 10 + 20 * i, 90, 28 + 20 * i), &host,
                                    IDC_FIRST + i));
    ASSERT_TRUE(other.Create("o", radio | WS_GROUP, CRect(10, 80, 90, 98), &host, IDC_HIDDEN));
    other.SetCheck(BST_CHECKED);

    int value = 7;
    CDataExchange save(&host, TRUE);
    DDX_Radio(&save, IDC_FIRST, value);
    // The initial 7 is overwritten with -1, because the only check is in the group that starts at
    // other.
    EXPECT_EQ(value, -1) << "a check in the next group is not this group's";

    group[1].SetCheck(BST_CHECKED);
    DDX_Radio(&save, IDC_FIRST, value);
    EXPECT_EQ(value, 1);

    value = 2;
    CDataExchange load(&host, FALSE);
    DDX_Radio(&load, IDC_FIRST, value);
    EXPECT_EQ(group[0].GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(group[1].GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(group[2].GetCheck(), BST_CHECKED);
    EXPECT_EQ(other.GetCheck(), BST_CHECKED) << "the next group is left alone";
}

} // namespace

namespace {

// A port thread asks for the system's error box: it goes on at once, and
// the GUI thread shows the box with the caption and icon asked for.
TEST_F(Dialogs, SystemBoxFromAnotherThreadIsShownByTheGuiThreadWithoutWaiting)
{
    // The sinks must be installed before the thread posts, so the box goes to the GUI thread
    // instead of being recorded. join returning shows the poster never waited for the box.
    AfxInstallBoxSinks();
    std::thread asker([] { PostSystemBox("WARNING:  SetCommState() Failed", "Application Error", true); });
    asker.join();
    EXPECT_TRUE(TakeRecordedSystemBoxes().empty()) << "the sink took it";

    QObject context;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box is shown only once the GUI loop runs. The 50 ms timer reads the modal box's title,
    // text and icon, closes it, and ends the loop 10 ms later. The sinks are removed only after
    // the loop.
    QTimer::singleShot(50, &context, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->close();
        }
        QTimer::singleShot(10, &context, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    AfxRemoveBoxSinks();
    EXPECT_EQ(title, "Application Error");
    EXPECT_EQ(text, "WARNING:  SetCommState() Failed");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

} // namespace
