// The program under a real window manager (openbox on Xvfb): the main
// window is undecorated and fixed, every close through the manager asks the
// exit question, the skin's minimise button iconifies, and a captioned
// dialog's client area is its template's size, and an owned window stays
// with its owner. Input comes from the X server (xdotool), closes and state
// requests from the manager (wmctrl).

#include "WmSession.h"

#include "controls/ComBoxBtn.h"
#include "input/Adv_Seting.h"
#include "platform/core/Registry.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/WndImpl.h"
#include "platform/io/HidTransport.h"
#include "platform/gui/Gdi.h"
#include "shell/DisplayDlg.h"
#include "shell/Language.h"
#include "shell/MessageBox.h"
#include "shell/ProgramDlg.h"
#include "shell/SaveData_Dlg.h"
#include "shell/SaveDlg.h"
#include "shell/UpgradeDlg.h"
#include "shell/VelmarApp.h"
#include "shell/VelmarView.h"
#include "shell/VersionDlg.h"
#include "link/LinkGlobals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

CVelmarApp& WmApp()
{
    static CVelmarApp app;
    return app;
}

class CNoHidDevices : public IHidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate() override { return {}; }
    std::unique_ptr<IHidConnection> Open(const std::string&) override { return nullptr; }
};

std::string XId(const CWnd& wnd)
{
    WindowData* wd = AfxWindowData(&wnd);
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llx",
                  static_cast<unsigned long long>(wd && wd->Widget() ? wd->Widget()->winId() : 0));
    return buf;
}

std::string XId(const QWidget& w)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(w.winId()));
    return buf;
}

std::string Prop(const std::string& id, const char* name)
{
    return CWmSession::Run({"xprop", "-id", id, name});
}

// The window's own rectangle on the screen as the X server has it (the
// client, inside the manager's frame); -1 where it told nothing.
CRect XRect(const std::string& id)
{
    std::istringstream in(CWmSession::Run({"xwininfo", "-id", id}));
    CPoint pt(-1, -1);
    CSize size(-1, -1);
    const std::pair<const char*, LONG*> fields[] = {{"  Absolute upper-left X: ", &pt.x},
                                                    {"  Absolute upper-left Y: ", &pt.y},
                                                    {"  Width: ", &size.cx},
                                                    {"  Height: ", &size.cy}};
    for (std::string line; std::getline(in, line);)
        for (const auto& [label, value] : fields)
            if (line.rfind(label, 0) == 0)
                *value = std::atoi(line.c_str() + std::strlen(label));
    return CRect(pt, size);
}

CSize XSize(const std::string& id)
{
    return XRect(id).Size();
}

bool IsViewable(const std::string& id)
{
    return CWmSession::Run({"xwininfo", "-id", id}).find("IsViewable") != std::string::npos;
}

// The four numbers of _NET_FRAME_EXTENTS; empty while the manager has not
// set them.
std::vector<int> FrameExtents(const std::string& id)
{
    const std::string text = Prop(id, "_NET_FRAME_EXTENTS");
    const size_t eq = text.find('=');
    std::vector<int> values;
    if (eq == std::string::npos)
        return values;
    std::istringstream in(text.substr(eq + 1));
    for (std::string item; std::getline(in, item, ',');)
        values.push_back(std::atoi(item.c_str()));
    return values;
}

// Runs the program's events until the condition holds; false on time-out.
bool WaitFor(const std::function<bool()>& done, int nMilliseconds = 10000)
{
    const auto end = Clock::now() + std::chrono::milliseconds(nMilliseconds);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        AfxPumpMessagesFor(20);
    }
    return true;
}

CPoint CentreOnScreen(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc.CenterPoint();
}

void ClickAt(CPoint pt)
{
    // A synchronous move to where the pointer is already waits for a motion
    // that never comes.
    if (QCursor::pos() != QPoint(pt.x, pt.y))
        CWmSession::Run({"xdotool", "mousemove", "--sync", std::to_string(pt.x), std::to_string(pt.y)});
    CWmSession::Run({"xdotool", "click", "1"});
}

void PressKey(const std::string& windowId, const char* key)
{
    CWmSession::Run({"xdotool", "windowactivate", "--sync", windowId});
    CWmSession::Run({"xdotool", "key", "--clearmodifiers", key});
}

// What the X server shows of the window with the manager's frame around
// it, as a user sees it.
QImage Shown(const std::string& id, const CRect& rcClient)
{
    std::vector<int> frame = FrameExtents(id);
    frame.resize(4, 0);
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, rcClient.left - frame[0], rcClient.top - frame[2],
                              rcClient.Width() + frame[0] + frame[1], rcClient.Height() + frame[2] + frame[3])
        .toImage();
}

CRect ClientOnScreen(CWnd& wnd)
{
    CRect rc;
    wnd.GetClientRect(&rc);
    wnd.ClientToScreen(&rc);
    return rc;
}

void SavePicture(const QImage& image, const std::string& name)
{
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    const std::string path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" + name;
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
}

// The program's shown window of that class, mapped by the manager.
template <class T>
T* ManagedWindow()
{
    for (HWND h : AfxAllWindows())
        if (auto* p = dynamic_cast<T*>(CWnd::FromHandlePermanent(h)))
            if (p->IsWindowVisible() && IsViewable(XId(*p)))
                return p;
    return nullptr;
}

CSaveData_Dlg* ShownExitPrompt()
{
    return ManagedWindow<CSaveData_Dlg>();
}

// The program as it starts, on the display with the window manager, in
// English, with no unit to reach.
class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CWmSession::Instance().IsUp()) << CWmSession::Instance().Error();
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
        ::setenv("NERIO_UNIT_ADDRESS", "127.0.0.1:9", 1);
        SetDeviceEndpoint("127.0.0.1", 9);
        SetHidBackend(&m_noDevices);
        m_registry = std::filesystem::path(::testing::TempDir()) / "nerio-wm-registry.ini";
        std::filesystem::remove(m_registry);
        SetRegistryFile(m_registry.c_str());
        AfxEnsureGuiApplication();
        m_cmdLine.clear();
        WmApp().m_lpCmdLine = m_cmdLine.data();
        ASSERT_TRUE(WmApp().InitInstance());
        m_pFrame = WmApp().m_pMainWnd;
        ASSERT_NE(m_pFrame, nullptr);
        // Loopback answers a ping: the reachability check, not started yet,
        // would try the unit and put up its timed notice at any moment.
        ASSERT_NE(g_pMainView, nullptr);
        g_pMainView->m_netSocket.m_ping = [](const std::string&, int) { return PingResult{false, ""}; };
        m_hFrame = m_pFrame->m_hWnd;
        m_strFrame = XId(*m_pFrame);
        ASSERT_TRUE(WaitFor([&] { return IsViewable(m_strFrame) && FrameExtents(m_strFrame).size() == 4; }))
            << "the window manager did not take the main window";
    }

    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        WmApp().m_pMainWnd = nullptr;
        WmApp().ExitInstance();
        AfxPumpMessages();
        SetHidBackend(nullptr);
        SetRegistryFile(nullptr);
        ::unsetenv("NERIO_UNIT_ADDRESS");
        std::filesystem::remove(m_registry);
    }

    // Asks the window manager to close the main window, as its close button
    // or Alt+F4 would, and answers each exit question it brings with the
    // next of the given answers.
    void CloseThroughTheManager(std::vector<std::function<void(CSaveData_Dlg&)>> answers)
    {
        // A key or click can be lost while the manager is still handing the
        // focus to the new dialog: the same answer is given again while the
        // same question stays up.
        std::function<void(CSaveData_Dlg&)> current;
        auto answeredAt = Clock::now();
        QTimer answerer;
        answerer.setInterval(50);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            CSaveData_Dlg* pPrompt = ShownExitPrompt();
            if (!pPrompt)
                return;
            if (pPrompt->m_hWnd != m_hLastPrompt) {
                if (answers.empty())
                    return;
                m_hLastPrompt = pPrompt->m_hWnd;
                ++m_nPrompts;
                current = answers.front();
                answers.erase(answers.begin());
            } else if (!current || Clock::now() - answeredAt < std::chrono::milliseconds(1500)
                       || qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                return;
            }
            answeredAt = Clock::now();
            current(*pPrompt);
        });
        answerer.start();
        CWmSession::Run({"wmctrl", "-i", "-c", m_strFrame});
        if (!WaitFor([&] { return answers.empty() && !ShownExitPrompt(); }, 30000)) {
            ADD_FAILURE() << "the exit question was not answered";
            if (CSaveData_Dlg* pPrompt = ShownExitPrompt())
                pPrompt->EndDialog(IDCANCEL);
        }
        AfxPumpMessagesFor(200);
    }

    CNoHidDevices m_noDevices;
    std::filesystem::path m_registry;
    std::string m_cmdLine;
    CWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    std::string m_strFrame;
    HWND m_hLastPrompt = nullptr;
    int m_nPrompts = 0;
};

TEST_F(WindowManagerTest, MainWindowIsUndecoratedAndKeepsItsSize)
{
    EXPECT_EQ(FrameExtents(m_strFrame), (std::vector<int>{0, 0, 0, 0})) << "no title bar or border around the skin";
    const std::string actions = Prop(m_strFrame, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_NE(actions.find("_NET_WM_ACTION_MOVE"), std::string::npos) << actions;
    EXPECT_EQ(actions.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << actions;
    EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;

    CWmSession::Run({"wmctrl", "-i", "-r", m_strFrame, "-b", "add,maximized_vert,maximized_horz"});
    CWmSession::Run({"wmctrl", "-i", "-r", m_strFrame, "-e", "0,-1,-1,800,500"});
    AfxPumpMessagesFor(500);
    EXPECT_EQ(Prop(m_strFrame, "_NET_WM_STATE").find("MAXIMIZED"), std::string::npos);
    EXPECT_EQ(XSize(m_strFrame), CSize(1204, 699));
    CRect rc;
    m_pFrame->GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(1204, 699));
}

TEST_F(WindowManagerTest, ClosingThroughTheManagerAsksAndItsAnswersHold)
{
    // The question is a dialog of the program with its own caption.
    CSize promptClient;
    CSize promptX;
    CloseThroughTheManager({[&](CSaveData_Dlg& prompt) {
        CRect rc;
        prompt.GetClientRect(&rc);
        promptClient = rc.Size();
        promptX = XSize(XId(prompt));
        PressKey(XId(prompt), "Escape");
    }});
    EXPECT_EQ(m_nPrompts, 1);
    EXPECT_EQ(promptX, promptClient);
    ASSERT_TRUE(::IsWindow(m_hFrame)) << "Cancel keeps the program open";
    ASSERT_NE(g_pMainView, nullptr);
    EXPECT_EQ(g_pMainView->m_bClosing, 0);

    // YES, then backing out of the save dialog: still open.
    bool bSaveDialogSeen = false;
    QTimer canceller;
    canceller.setInterval(50);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        auto* pFileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!bSaveDialogSeen && pFileDialog && pFileDialog->isVisible() && IsViewable(XId(*pFileDialog))) {
            bSaveDialogSeen = true;
            PressKey(XId(*pFileDialog), "Escape");
        }
    });
    canceller.start();
    CloseThroughTheManager({[&](CSaveData_Dlg& prompt) { PressKey(XId(prompt), "Return"); }});
    canceller.stop();
    EXPECT_EQ(m_nPrompts, 2);
    EXPECT_TRUE(bSaveDialogSeen);
    ASSERT_TRUE(::IsWindow(m_hFrame)) << "a cancelled save keeps the program open";

    // NO quits without saving.
    CloseThroughTheManager({[&](CSaveData_Dlg& prompt) { ClickAt(CentreOnScreen(*prompt.GetDlgItem(IDC_SAVE_DATA_NO))); }});
    EXPECT_EQ(m_nPrompts, 3);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(m_hFrame); })) << "NO closes the program";
}

// The ids in a window property, as xprop prints them.
std::vector<unsigned long> WindowIds(const std::string& text)
{
    std::vector<unsigned long> ids;
    for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2))
        ids.push_back(std::stoul(text.substr(at), nullptr, 16));
    return ids;
}

bool IsManaged(unsigned long id)
{
    const std::vector<unsigned long> clients = WindowIds(CWmSession::Run({"xprop", "-root", "_NET_CLIENT_LIST"}));
    return std::find(clients.begin(), clients.end(), id) != clients.end();
}

// The root's children that share the main window's client id base (Xvfb
// gives each client 2^21 ids) and stand for no window of the program: Qt's
// client leader, named after the program, and its selection owner.
std::vector<std::string> HelperWindows(const std::string& frame)
{
    constexpr unsigned long CLIENT_ID_MASK = 0x1fffff;
    const unsigned long base = std::stoul(frame, nullptr, 16) & ~CLIENT_ID_MASK;
    std::vector<unsigned long> ours;
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle())
            ours.push_back(window->winId());
    std::vector<std::string> helpers;
    std::istringstream in(CWmSession::Run({"xwininfo", "-root", "-children"}));
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("0x");
        if (at == std::string::npos || line.find("\"") == std::string::npos)
            continue;
        const unsigned long id = std::stoul(line.substr(at), nullptr, 16);
        if ((id & ~CLIENT_ID_MASK) == base && std::find(ours.begin(), ours.end(), id) == ours.end())
            helpers.push_back(line.substr(at, line.find(' ', at) - at));
    }
    return helpers;
}

// None of the hidden helper windows speaks WM_DELETE_WINDOW: were the manager
// to take one once something maps it, its close would kill the program's
// whole display connection.
TEST_F(WindowManagerTest, HiddenHelperWindowsStayOutOfTheManagersHands)
{
    const std::vector<std::string> helpers = HelperWindows(m_strFrame);
    const std::vector<unsigned long> leader = WindowIds(Prop(m_strFrame, "WM_CLIENT_LEADER"));
    ASSERT_EQ(leader.size(), 1u);
    EXPECT_TRUE(std::any_of(helpers.begin(), helpers.end(),
                            [&](const std::string& id) { return std::stoul(id, nullptr, 16) == leader[0]; }))
        << "the client leader is among the helpers";
    for (const std::string& helper : helpers) {
        SCOPED_TRACE(helper);
        EXPECT_NE(CWmSession::Run({"xwininfo", "-id", helper}).find("Override Redirect State: yes"),
                  std::string::npos);
        CWmSession::Run({"xdotool", "windowmap", helper});
        AfxPumpMessagesFor(300);
        EXPECT_FALSE(IsManaged(std::stoul(helper, nullptr, 16)));
        CWmSession::Run({"wmctrl", "-i", "-c", helper});
        AfxPumpMessagesFor(300);
        CWmSession::Run({"xdotool", "windowunmap", helper});
    }
    AfxPumpMessagesFor(200);
    EXPECT_TRUE(::IsWindow(m_hFrame));
    EXPECT_TRUE(IsViewable(m_strFrame)) << "the program still holds its display";
}

TEST_F(WindowManagerTest, SkinMinimiseButtonIconifies)
{
    ASSERT_NE(g_pMainView, nullptr);
    ClickAt(CentreOnScreen(g_pMainView->m_btnMinimize));
    EXPECT_TRUE(WaitFor([&] { return Prop(m_strFrame, "WM_STATE").find("Iconic") != std::string::npos; }))
        << Prop(m_strFrame, "WM_STATE");
    EXPECT_TRUE(::IsWindow(m_hFrame));
}

// Activated by the manager, the program takes Tab in its view: the walk
// starts at band 1's frequency.
TEST_F(WindowManagerTest, TabAfterTheManagersActivationStartsTheBandWalk)
{
    ASSERT_NE(g_pMainView, nullptr);
    CWnd* pFirstField = &g_pMainView->m_outputDlg.m_editFreq[0];
    PressKey(m_strFrame, "Tab");
    EXPECT_TRUE(WaitFor([&] { return CWnd::GetFocus() == pFirstField; }, 5000))
        << "the focus is on " << CWnd::GetFocus();
}

TEST_F(WindowManagerTest, CaptionedDialogClientIsItsTemplateSize)
{
    const struct {
        UINT nTemplate;
        CSize dlu;
    } dialogs[] = {{IDD_SAVE_DATA, CSize(183, 78)}, {IDD_VERSION, CSize(203, 84)}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.nTemplate);
        CDialog dlg(d.nTemplate);
        ASSERT_TRUE(dlg.Create(d.nTemplate, m_pFrame));
        dlg.ShowWindow(SW_SHOW);
        const std::string id = XId(dlg);
        ASSERT_TRUE(WaitFor([&] { return IsViewable(id) && FrameExtents(id).size() == 4; }));
        CRect expected(0, 0, d.dlu.cx, d.dlu.cy);
        dlg.MapDialogRect(&expected);
        EXPECT_EQ(XSize(id), expected.Size());
        CRect client;
        CRect window;
        dlg.GetClientRect(&client);
        dlg.GetWindowRect(&window);
        EXPECT_EQ(client.Size(), expected.Size());
        EXPECT_EQ(window.Size(), expected.Size() + CSize(6, 28)) << "Win32's dialog frame and caption";
        const std::vector<int> extents = FrameExtents(id);
        EXPECT_GT(extents[2], 0) << "the window manager draws the caption";
        const std::string actions = Prop(id, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
        EXPECT_EQ(actions.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << "no sizing frame: " << actions;
        EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
        dlg.DestroyWindow();
    }
}

// The advanced settings dialog sizes itself as its picture plus Win32's
// frame: its client area is the picture, with no margin, in each language.
TEST_F(WindowManagerTest, AdvancedSettingsClientIsItsPicture)
{
    ASSERT_NE(g_pMainView, nullptr);
    CBitmap back;
    BITMAP picture{};
    ASSERT_TRUE(back.LoadBitmap(789) && back.GetBitmap(&picture));
    const struct {
        int nLanguage;
        const char* png;
    } languages[] = {{1, "nerio-wm-advanced-zh.png"}, {0, "nerio-wm-advanced-en.png"}, {2, "nerio-wm-advanced-de.png"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.png);
        g_nLanguage = l.nLanguage;
        CAdv_Seting dlg;
        dlg.m_pView = g_pMainView;
        dlg.m_pKtvData = g_pMainView->m_pData;
        ASSERT_TRUE(dlg.Create(IDD_ADVANCED, m_pFrame));
        dlg.ShowWindow(SW_SHOW);
        const std::string id = XId(dlg);
        ASSERT_TRUE(WaitFor([&] { return IsViewable(id) && FrameExtents(id).size() == 4; }));
        EXPECT_EQ(XSize(id), CSize(picture.bmWidth, picture.bmHeight));
        CRect client;
        dlg.GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(picture.bmWidth, picture.bmHeight));
        const std::string actions = Prop(id, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
        CWmSession::Run({"wmctrl", "-i", "-r", id, "-b", "add,maximized_vert,maximized_horz"});
        AfxPumpMessagesFor(300);
        EXPECT_EQ(XSize(id), CSize(picture.bmWidth, picture.bmHeight)) << "a maximise request changes nothing";
        SavePicture(Shown(id, ClientOnScreen(dlg)), l.png);
        dlg.DestroyWindow();
        g_pAdvSetingDlg = nullptr;
    }
    g_nLanguage = 0;
}

// The main window in each language as the screen shows it: the skin's top
// bar runs to the window's right edge, with no light strip at its end.
TEST_F(WindowManagerTest, MainWindowAsShownInEachLanguage)
{
    ASSERT_NE(g_pMainView, nullptr);
    const struct {
        UINT nCommand;
        const char* png;
    } languages[] = {{ID_LANGUAGE_CHINESE, "nerio-wm-main-zh.png"},
                     {ID_LANGUAGE_ENGLISH, "nerio-wm-main-en.png"},
                     {ID_LANGUAGE_GERMAN, "nerio-wm-main-de.png"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.png);
        g_pMainView->SendMessage(WM_COMMAND, l.nCommand);
        AfxPumpMessagesFor(400);
        CRect rc;
        m_pFrame->GetWindowRect(&rc);
        const QImage image = Shown(m_strFrame, rc);
        SavePicture(image, l.png);
        // The window region shows columns 2 to 1201; the skin is 1200 wide.
        const int y = 12;
        const QColor inside = image.pixelColor(1199, y);
        for (int x : {1200, 1201}) {
            const QColor edge = image.pixelColor(x, y);
            EXPECT_LT(std::abs(edge.lightness() - inside.lightness()), 40)
                << "column " << x << " lightness " << edge.lightness() << " beside " << inside.lightness();
        }
    }
}

unsigned long XNumber(const CWnd& wnd)
{
    return std::stoul(XId(wnd), nullptr, 16);
}

// The window WM_TRANSIENT_FOR names; 0 without one.
unsigned long TransientFor(const std::string& id)
{
    const std::vector<unsigned long> ids = WindowIds(Prop(id, "WM_TRANSIENT_FOR"));
    return ids.size() == 1 ? ids[0] : 0;
}

bool IsIconic(const std::string& id)
{
    return Prop(id, "WM_STATE").find("Iconic") != std::string::npos;
}

// Once active, a new window has nothing of its showing left in flight: an
// activation that came later would bring a minimised window back.
bool IsActive(const std::string& id)
{
    const std::vector<unsigned long> ids = WindowIds(CWmSession::Run({"xprop", "-root", "_NET_ACTIVE_WINDOW"}));
    return ids.size() == 1 && ids[0] == std::stoul(id, nullptr, 16);
}

// Runs act on the first window of class T the manager shows, from the event
// loop: a modal window runs its own loop, and act runs inside it. act checks
// the window and gives the input that closes it; a window still shown long
// after is closed here, and the test fails.
template <class T>
class CWhenShown {
public:
    explicit CWhenShown(std::function<void(T&)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start();
    }
    bool Done() const { return m_bDone; }

private:
    void Tick()
    {
        T* p = ManagedWindow<T>();
        if (!m_hActed) {
            if (!p)
                return;
            m_hActed = p->m_hWnd;
            m_timer.stop();
            m_act(*p);
            m_actedAt = Clock::now();
            m_timer.start();
            return;
        }
        if (::IsWindow(m_hActed) && ::IsWindowVisible(m_hActed)) {
            if (Clock::now() - m_actedAt > std::chrono::seconds(10)) {
                ADD_FAILURE() << "the window did not close";
                if (auto* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(m_hActed)))
                    pDlg->EndDialog(IDCANCEL);
            }
            return;
        }
        m_timer.stop();
        m_bDone = true;
    }

    std::function<void(T&)> m_act;
    QTimer m_timer;
    HWND m_hActed = nullptr;
    Clock::time_point m_actedAt;
    bool m_bDone = false;
};

// The view's command runs its dialog modally; act runs on it meanwhile.
template <class T>
void RunViewDialog(UINT nCommand, std::function<void(T&)> act)
{
    CWhenShown<T> shown(std::move(act));
    g_pMainView->PostMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    EXPECT_TRUE(WaitFor([&] { return shown.Done(); }, 30000)) << "command " << nCommand;
}

CPoint CellOnScreen(CProgramDlg& dlg, int nRow, int nCol)
{
    CRect rc;
    dlg.m_grid.GetCellRect(nRow, nCol, &rc);
    dlg.m_grid.ClientToScreen(&rc);
    return rc.CenterPoint();
}

// The right half of the EQ mode switch: "Graphic", which asks first.
CPoint GraphicHalf()
{
    CRect rc;
    g_pMainView->m_outputDlg.m_btnEqMode.GetWindowRect(&rc);
    return CPoint(rc.left + rc.Width() * 3 / 4, rc.CenterPoint().y);
}

// Each window the program opens over the main window is a dialog to the
// manager, transient for the window that owns it (the name dialog's owner
// is the slot dialog it is asked from), in each language.
TEST_F(WindowManagerTest, OwnedWindowsAreDialogsTransientForTheirOwner)
{
    ASSERT_NE(g_pMainView, nullptr);
    ASSERT_NE(g_pDisplayDlg, nullptr);
    // None of them has a minimise or maximise box, and the hints say so;
    // openbox still offers to minimise, which takes the owner along.
    auto expectDialogOf = [](CWnd& wnd, const CWnd& owner, const std::string& png) {
        const std::string id = XId(wnd);
        EXPECT_TRUE(WaitFor([&] { return TransientFor(id) == XNumber(owner) && FrameExtents(id).size() == 4; }, 5000))
            << Prop(id, "WM_TRANSIENT_FOR") << " where the owner is " << XId(owner);
        const std::string type = Prop(id, "_NET_WM_WINDOW_TYPE");
        EXPECT_NE(type.find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << type;
        const std::vector<unsigned long> motif = WindowIds(Prop(id, "_MOTIF_WM_HINTS"));
        constexpr unsigned long MWM_HINTS_FUNCTIONS = 1, MWM_FUNC_MINIMIZE = 8, MWM_FUNC_MAXIMIZE = 16;
        ASSERT_GE(motif.size(), 2u);
        EXPECT_TRUE((motif[0] & MWM_HINTS_FUNCTIONS) && !(motif[1] & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE)))
            << Prop(id, "_MOTIF_WM_HINTS");
        EXPECT_EQ(Prop(id, "_NET_WM_ALLOWED_ACTIONS").find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos);
        EXPECT_EQ(XRect(id), ClientOnScreen(wnd)) << "where the program put it";
        // Drawn before it is photographed.
        QWindow* window = AfxWindowData(&wnd)->Widget()->windowHandle();
        EXPECT_TRUE(WaitFor([&] { return window && window->isExposed(); }));
        AfxPumpMessages();
        SavePicture(Shown(id, ClientOnScreen(wnd)), png);
    };
    const struct {
        UINT nCommand;
        const char* lang;
    } languages[] = {{ID_LANGUAGE_CHINESE, "zh"}, {ID_LANGUAGE_GERMAN, "de"}, {ID_LANGUAGE_ENGLISH, "en"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.lang);
        const std::string lang = l.lang;
        g_pMainView->SendMessage(WM_COMMAND, l.nCommand);
        AfxPumpMessages();

        CWhenShown<CMessageBox> box([&](CMessageBox& b) {
            expectDialogOf(b, *m_pFrame, "nerio-wm-message-" + lang + ".png");
            PressKey(XId(b), "Escape");
        });
        ClickAt(GraphicHalf());
        EXPECT_TRUE(WaitFor([&] { return box.Done(); }, 30000));

        RunViewDialog<CProgramDlg>(ID_DEVICE_PRESET_SAVE, [&](CProgramDlg& slotDlg) {
            expectDialogOf(slotDlg, *m_pFrame, "nerio-wm-slots-" + lang + ".png");
            CWhenShown<CSaveDlg> name([&](CSaveDlg& n) {
                expectDialogOf(n, slotDlg, "nerio-wm-name-" + lang + ".png");
                ClickAt(CentreOnScreen(*n.GetDlgItem(IDCANCEL)));
            });
            ClickAt(CellOnScreen(slotDlg, 1, 1));
            ClickAt(CentreOnScreen(slotDlg.m_btnAction));
            EXPECT_TRUE(WaitFor([&] { return name.Done(); }, 30000)) << "the slot dialog asks for a name";
            ClickAt(CentreOnScreen(*slotDlg.GetDlgItem(IDCANCEL)));
        });

        RunViewDialog<CUpgradeDlg>(ID_FIRMWARE_UPDATE, [&](CUpgradeDlg& update) {
            expectDialogOf(update, *m_pFrame, "nerio-wm-update-" + lang + ".png");
            ClickAt(CentreOnScreen(update.m_btnQuit));
        });

        // Shown while a transfer runs; it hides itself once none does.
        g_bTransferBusy = 1;
        g_pDisplayDlg->ShowProgress(0);
        EXPECT_TRUE(WaitFor([] { return ManagedWindow<CDisplayDlg>() != nullptr; }));
        expectDialogOf(*g_pDisplayDlg, *m_pFrame, "nerio-wm-transfer-" + lang + ".png");
        g_pDisplayDlg->HideProgress();
        g_bTransferBusy = 0;
    }
}

// Minimised by the manager, the modal box never leaves the main window shown
// and disabled without it; the main window brought back brings the box, which
// still answers.
TEST_F(WindowManagerTest, MinimisingTheMessageBoxNeverStrandsTheMainWindow)
{
    ASSERT_NE(g_pMainView, nullptr);
    const BOOL bGraphic = g_pMainView->m_outputDlg.m_btnEqMode.GetCheck();
    CWhenShown<CMessageBox> shown([&](CMessageBox& b) {
        const std::string box = XId(b);
        EXPECT_FALSE(::IsWindowEnabled(m_hFrame)) << "the box is modal";
        EXPECT_TRUE(WaitFor([&] { return TransientFor(box) != 0 && IsActive(box); }, 5000));
        CWmSession::Run({"xdotool", "windowminimize", box});
        ASSERT_TRUE(WaitFor([&] { return IsIconic(box); })) << Prop(box, "WM_STATE");
        EXPECT_TRUE(WaitFor([&] { return IsIconic(m_strFrame) || (!IsIconic(box) && IsViewable(box)); }))
            << "the disabled main window stays shown without its box";
        // Back as the manager's window list brings a window back.
        CWmSession::Run({"wmctrl", "-i", "-a", m_strFrame});
        EXPECT_TRUE(WaitFor([&] {
            return !IsIconic(m_strFrame) && IsViewable(m_strFrame) && !IsIconic(box) && IsViewable(box);
        })) << Prop(box, "WM_STATE");
        PressKey(box, "Escape");
    });
    ClickAt(GraphicHalf());
    ASSERT_TRUE(WaitFor([&] { return shown.Done(); }, 30000));
    EXPECT_TRUE(::IsWindowEnabled(m_hFrame));
    EXPECT_EQ(g_pMainView->m_outputDlg.m_btnEqMode.GetCheck(), bGraphic) << "Escape answers no";
}

// A drop-down list is an owned pop-up without a caption: transient for the
// main window too, yet a plain window where its button put it, and never
// active, so that the main window keeps the keyboard while it is open and
// after an item is chosen from it.
TEST_F(WindowManagerTest, DropDownListStaysWithTheMainWindowWithoutTakingTheActivation)
{
    ASSERT_NE(g_pMainView, nullptr);
    CComBoxBtn& button = g_pMainView->m_outputDlg.m_btnHpfType;
    ASSERT_NE(button.GetDropWnd(), nullptr);
    CDropBtnWnd& drop = *button.GetDropWnd();
    CWmSession::Run({"xdotool", "windowactivate", "--sync", m_strFrame});
    ClickAt(CentreOnScreen(button));
    ASSERT_TRUE(WaitFor([&] { return drop.IsWindowVisible() && IsViewable(XId(drop)); }));
    const std::string id = XId(drop);
    EXPECT_TRUE(WaitFor([&] { return TransientFor(id) == XNumber(*m_pFrame); }, 5000)) << Prop(id, "WM_TRANSIENT_FOR");
    EXPECT_EQ(Prop(id, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos);
    EXPECT_EQ(XRect(id).TopLeft(), button.GetDropRect().TopLeft());
    EXPECT_TRUE(IsActive(m_strFrame));

    CDropBtnList& list = *drop.m_pList;
    int nOther = 0;
    while (nOther < list.GetCount() && (nOther == list.GetLastSel() || list.GetItemRecord(nOther)->bHeader))
        ++nOther;
    ASSERT_LT(nOther, list.GetCount());
    CRect rcItem;
    list.GetItemRect(nOther, &rcItem);
    list.ClientToScreen(&rcItem);
    ClickAt(rcItem.CenterPoint());
    EXPECT_TRUE(WaitFor([&] { return !drop.IsWindowVisible(); }));
    EXPECT_EQ(list.GetLastSel(), nOther);
    EXPECT_TRUE(IsActive(m_strFrame));
}

} // namespace
