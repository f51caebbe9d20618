// The application object, UI threads and the message boxes.

#include "platform/gui/App.h"

#include "platform/core/Notice.h"
#include "platform/gui/DocView.h"
#include "platform/gui/Print.h"
#include "platform/gui/SysInfo.h"
#include "platform/gui/WndImpl.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Provides the application object, UI threads and message boxes on top of Qt. A CWinApp registers
// itself as the global application. AfxWinMain builds the QApplication, joins the arguments into
// m_lpCmdLine, installs the box sinks and end signals, then runs InitInstance, Run on the Qt main
// loop, and ExitInstance. A CWinThread runs its body on a std::thread with its own QEventLoop.
// Posted thread messages become queued calls on a QObject living on that thread, or wait in a list
// until the loop exists. Quit requests and the exit code pass through file-level globals, and the
// default DoMessageBox and the system sink both end in AfxStandardMessageBox.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// The last CWinApp constructed; its destructor clears it only if it is still that object.
CWinApp* g_pApp = nullptr;
// Set by a UI thread's body on its own thread, so AfxGetMainWnd there sees that thread's main
// window; null on the GUI thread.
thread_local CWinThread* t_pThread = nullptr;
// Exit code of the latest AfxPostQuitMessage, never reset, so it stays 0 if no quit was posted.
int g_nExitCode = 0;
// Quitting only ends the application's own loop: a quit before Run makes Run
// return at once, and nested loops (modal dialogs, tests) are not ended.
bool g_bRunning = false;
// Set when a quit is posted while no loop runs and an application exists; Run then skips exec, and
// Run or the CWinApp destructor clears it.
bool g_bQuitPending = false;

} // namespace

// The thread is a std::thread, not a QThread: its start, end and join are
// then pthread calls a thread checker sees, and only Qt's own threads (its
// pools) are started by QThread.
struct CWinThread::ThreadImpl {
    // Joinable from start until joined; a suspended thread has a body but no std::thread yet.
    std::thread thread;
    std::function<void()> body;           // kept until a suspended thread resumes
    std::unique_ptr<QObject> reaper;      // on the GUI thread: deletes an auto-delete thread
    // Guards context, loop, pending and bFinished, which the worker and posting threads share; cv
    // wakes WaitForExit when bFinished is set.
    std::mutex lock;
    std::condition_variable cv;
    // A QObject created on the worker thread while its body runs, so calls queued on it execute
    // there; null before and after.
    QObject* context = nullptr;
    // The QEventLoop of a running CWinThread::Run, null otherwise; together with context it
    // decides whether a post is queued at once or kept.
    QEventLoop* loop = nullptr;
    // Messages posted before the loop exists, replayed in order when Run starts.
    std::deque<MSG> pending;
    bool bSuspended = false;
    // Set once the body has returned; posts after that are refused.
    bool bFinished = false;
};

// Flags are matched case-insensitively and unknown ones are ignored; only the first plain argument
// becomes the file. Example: /Embedding a.txt b.txt sets m_bRunEmbedded, FileOpen and a.txt, and
// b.txt is dropped.
void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast)
{
    (void)bLast;
    if (bFlag) {
        CString p(pszParam);
        if (p.CompareNoCase("RegServer") == 0 || p.CompareNoCase("Register") == 0)
            m_nShellCommand = AppRegister;
        else if (p.CompareNoCase("UnregServer") == 0 || p.CompareNoCase("Unregister") == 0)
            m_nShellCommand = AppUnregister;
        else if (p.CompareNoCase("Embedding") == 0)
            m_bRunEmbedded = TRUE;
        else if (p.CompareNoCase("Automation") == 0)
            m_bRunAutomated = TRUE;
    } else if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        m_nShellCommand = FileOpen;
    }
}

CWinThread::CWinThread()
{
    // Owned by the object; the destructor deletes it after EndThread.
    m_pImpl = new ThreadImpl;
}

CWinThread::~CWinThread()
{
    EndThread();
    delete m_pImpl;
}

void CWinThread::EndThread()
{
    // No std::thread is joinable when the thread was never started, is still suspended or was
    // already joined; on the thread itself a join cannot succeed.
    if (!m_pImpl->thread.joinable() || m_pImpl->thread.get_id() == std::this_thread::get_id())
        return;
    // Ends the loop, and the join then blocks until the body, ExitInstance included, has returned.
    // If InitInstance failed there is no loop and the post is only stored or refused, but the join
    // still returns.
    PostThreadMessage(WM_QUIT, 0, 0);
    m_pImpl->thread.join();
}

BOOL CWinThread::InitInstance()
{
    // FALSE makes the body skip Run and go straight to ExitInstance.
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return 0;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    (void)pMsg;
    // Returning TRUE would drop the message before the message map.
    return FALSE;
}

int CWinThread::Run()
{
    QEventLoop loop;
    std::deque<MSG> early;
    {
        std::lock_guard guard(m_pImpl->lock);
        m_pImpl->loop = &loop;
        // The loop is published and the early messages are taken in the same locked step, so no
        // post falls between the two.
        early.swap(m_pImpl->pending);
    }
    // Reposted outside the lock; PostThreadMessage now sees the loop and queues them, so a WM_QUIT
    // posted before Run ends the loop as soon as exec starts.
    for (const MSG& m : early)
        PostThreadMessage(m.message, m.wParam, m.lParam);
    int rc = loop.exec();
    // Cleared before returning because the QEventLoop is a local; later posts fall back to
    // pending.
    std::lock_guard guard(m_pImpl->lock);
    m_pImpl->loop = nullptr;
    return rc;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard guard(m_pImpl->lock);
    // Refused once the body has finished.
    if (m_pImpl->bFinished)
        return FALSE;
    // Before Run publishes its loop, or outside the body, the message is kept with time 0 and
    // replayed by Run.
    if (!m_pImpl->context || !m_pImpl->loop) {
        m_pImpl->pending.push_back(MSG{nullptr, message, wParam, lParam, 0, {0, 0}});
        return TRUE;
    }
    // Captured by value so the lambda quits the loop it was posted to.
    QEventLoop* loop = m_pImpl->loop;
    // Runs on the worker thread because context lives there.
    QMetaObject::invokeMethod(
        m_pImpl->context,
        [this, loop, message, wParam, lParam] {
            // WM_QUIT never reaches PreTranslateMessage or the message map.
            if (message == WM_QUIT) {
                loop->quit();
                return;
            }
            // The time is stamped on delivery, not when the message was posted.
            MSG msg{nullptr, message, wParam, lParam, GetTickCount(), {0, 0}};
            if (PreTranslateMessage(&msg))
                return;
            // Dispatched through the thread's message map with no window.
            DispatchMapMessage(msg.message, 0, 0, msg.wParam, msg.lParam, nullptr);
        },
        Qt::QueuedConnection);
    return TRUE;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize)
{
    (void)nStackSize;
    // A second call fails while a thread exists or a suspended body is waiting.
    if (m_pImpl->thread.joinable() || m_pImpl->body)
        return FALSE;
    if (m_bAutoDelete) {
        // Deleted on the GUI thread once it has ended, as MFC deletes it. The
        // call is queued on an object that dies with this one, so an owner
        // that deletes the thread first also drops the call.
        m_pImpl->reaper = std::make_unique<QObject>();
        // Needs the QCoreApplication; AfxBeginThread ensures it first.
        m_pImpl->reaper->moveToThread(QCoreApplication::instance()->thread());
    }
    m_pImpl->body = [this] {
        // So AfxGetMainWnd on this thread prefers this object's m_pMainWnd.
        t_pThread = this;
        {
            // Created on the new thread, so queued calls aimed at it run here while Run's loop
            // spins; destroying it at the end of the block drops any calls still queued.
            QObject context;
            {
                std::lock_guard guard(m_pImpl->lock);
                m_pImpl->context = &context;
            }
            // ExitInstance runs even when InitInstance fails; both return codes are discarded.
            int rc = InitInstance() ? Run() : 0;
            (void)rc;
            ExitInstance();
            std::lock_guard guard(m_pImpl->lock);
            m_pImpl->context = nullptr;
        }
        // Read before bFinished is published, because once notified a waiter may delete this
        // object and its ThreadImpl.
        QPointer<QObject> reaper = m_pImpl->reaper.get();
        {
            std::lock_guard guard(m_pImpl->lock);
            m_pImpl->bFinished = true;
            m_pImpl->cv.notify_all();
        }
        if (reaper) {
            QMetaObject::invokeMethod(reaper, [this] {
                // Checked again on the GUI thread, so an owner that cleared m_bAutoDelete keeps
                // the object.
                if (!m_bAutoDelete)
                    return;
                // Joined first so the std::thread is no longer joinable when the destructor runs
                // EndThread.
                if (m_pImpl->thread.joinable())
                    m_pImpl->thread.join();
                delete this;
            }, Qt::QueuedConnection);
        }
    };
    // With CREATE_SUSPENDED the body waits for ResumeThread; otherwise it moves into the thread at
    // once, leaving body empty.
    m_pImpl->bSuspended = (dwCreateFlags & CREATE_SUSPENDED) != 0;
    if (!m_pImpl->bSuspended)
        m_pImpl->thread = std::thread(std::exchange(m_pImpl->body, {}));
    return TRUE;
}

DWORD CWinThread::ResumeThread()
{
    // Starts the stored body once: returns 1 then, and 0 when the thread was not suspended or has
    // already started.
    if (!m_pImpl->bSuspended || !m_pImpl->body)
        return 0;
    m_pImpl->bSuspended = false;
    m_pImpl->thread = std::thread(std::exchange(m_pImpl->body, {}));
    return 1;
}

BOOL CWinThread::WaitForExit(DWORD dwMilliseconds)
{
    std::unique_lock guard(m_pImpl->lock);
    // The predicate also covers a thread that finished before the call, and spurious wakeups; with
    // 0 milliseconds it only checks.
    return m_pImpl->cv.wait_for(guard, std::chrono::milliseconds(dwMilliseconds), [this] { return m_pImpl->bFinished; });
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags)
{
    (void)nPriority;
    // Priority and stack size are ignored.
    AfxEnsureGuiApplication();
    if (!pThreadClass)
        return nullptr;
    // A class that is not a CWinThread yields null here.
    auto* p = dynamic_cast<CWinThread*>(pThreadClass->CreateObject());
    if (!p)
        return nullptr;
    if (!p->CreateThread(dwCreateFlags, nStackSize)) {
        // A failed start deletes the created object and returns null.
        delete p;
        return nullptr;
    }
    return p;
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // The last application constructed becomes the global one.
    g_pApp = this;
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // Points into m_strAppName, so it stays valid while that member is unchanged.
        m_pszAppName = m_strAppName.GetString();
    }
    // The application object is never deleted by the thread reaper.
    m_bAutoDelete = FALSE;
    m_hInstance = AfxGetInstanceHandle();
}

CWinApp::~CWinApp()
{
    // The application owns every template added through AddDocTemplate.
    for (CDocTemplate* t : m_templates)
        delete t;
    if (g_pApp == this)
        g_pApp = nullptr;
    // Drops a quit posted before Run so it cannot carry over to a later application.
    g_bQuitPending = false;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // The code of the last AfxPostQuitMessage, or 0.
    return g_nExitCode;
}

int CWinApp::Run()
{
    AfxEnsureGuiApplication();
    // A quit posted before Run skips the loop entirely.
    if (!g_bQuitPending) {
        // Tells AfxPostQuitMessage to queue an exit instead of setting the pending flag.
        g_bRunning = true;
        QCoreApplication::exec();
        g_bRunning = false;
    }
    g_bQuitPending = false;
    // A loop ended by the session leaves windows whose owners still run
    // threads: they go before the application's own clean-up.
    AfxDestroyRemainingWindows();
    // The exit code comes from ExitInstance, not from exec.
    return ExitInstance();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // Null templates are ignored.
    if (pTemplate)
        m_templates.push_back(pTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    // Only the first template is used; with no templates the result is null.
    CDocTemplate* t = GetFirstDocTemplate();
    return t ? t->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::OnFileNew()
{
    OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // Splits on single blanks, dropping empty pieces; quotes get no special handling. A leading
    // '-' or '/' marks a flag and is stripped. Example: -Register x.doc gives
    // ParseParam("Register", TRUE, FALSE) then ParseParam("x.doc", FALSE, TRUE).
    CString line(m_lpCmdLine ? m_lpCmdLine : "");
    std::vector<CString> args;
    std::string cur;
    for (char c : line.str()) {
        if (c == ' ') {
            if (!cur.empty())
                args.emplace_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        args.emplace_back(cur);
    for (size_t i = 0; i < args.size(); ++i) {
        CString a = args[i];
        bool bFlag = !a.IsEmpty() && (a[0] == '-' || a[0] == '/');
        // The Mid temporary lives until the call returns, so its buffer stays valid for
        // ParseParam.
        rCmdInfo.ParseParam(bFlag ? a.Mid(1).GetString() : a.GetString(), bFlag, i + 1 == args.size());
    }
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // Only the pointer is stored, so the caller's string must outlive the application.
    m_pszRegistryKey = lpszRegistryKey;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    (void)nIDPrompt;
    CWnd* pMain = AfxGetMainWnd();
    // The owner is the current main window if there is one, and the caption is the application
    // name; nIDPrompt is not used.
    return AfxStandardMessageBox(pMain ? pMain->m_hWnd : nullptr, lpszPrompt, AfxGetAppName(), nType);
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    // A UI thread's own main window wins; otherwise the application's, or null without an
    // application.
    if (t_pThread && t_pThread->m_pMainWnd)
        return t_pThread->m_pMainWnd;
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName()
{
    // Falls back to an empty string.
    return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : "";
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    return pPD->DoModal();
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // Goes through the application's hook when one exists; otherwise a plain box with an empty
    // caption.
    if (g_pApp)
        return g_pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return AfxStandardMessageBox(nullptr, lpszText, "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString s;
    AfxLoadString(nIDPrompt, s);
    // The default help ID of -1 becomes the prompt's ID.
    return AfxMessageBox(s, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

int AfxShowWindowMessageBox(HWND hWnd, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    (void)hWnd;
    (void)lpszCaption;
    // The program routes every box, ::MessageBox too, through its hook.
    return AfxMessageBox(lpszText, nType, 0);
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    return AfxShowWindowMessageBox(hWnd, lpText, lpCaption, uType);
}

void AfxPostQuitMessage(int nExitCode)
{
    g_nExitCode = nExitCode;
    // Before Run's loop the code is only stored, and if an application exists Run will skip its
    // loop.
    if (!g_bRunning) {
        g_bQuitPending = AfxGetApp() != nullptr;
        return;
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [nExitCode] {
            if (g_bRunning)
                QCoreApplication::exit(nExitCode);
        }, Qt::QueuedConnection);
}

// Maps the Win32 box flags onto a QMessageBox: the icon comes from MB_ICONMASK and the buttons
// from MB_TYPEMASK, and any other type shows OK only. Example: MB_YESNO|MB_ICONQUESTION shows a
// question icon with Yes and No, and Yes gives IDYES.
int AfxStandardMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    AfxEnsureGuiApplication();
    // An unknown handle leaves the box without a parent.
    WindowData* owner = AfxWindowData(hWndOwner);
    QMessageBox box(owner ? owner->Widget() : nullptr);
    box.setText(QString::fromUtf8(lpszText ? lpszText : ""));
    box.setWindowTitle(QString::fromUtf8(lpszCaption ? lpszCaption : ""));
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
    };
    std::vector<Choice> choices;
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // exec returns the standard button pressed, which the loop below maps back to its ID.
    int answer = box.exec();
    for (const Choice& c : choices)
        if (answer == c.button)
            return c.id;
    // An answer that matches no button gives IDNO for yes/no boxes and IDCANCEL otherwise.
    return (nType & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
}

void AfxInstallBoxSinks()
{
    // Boxes asked for on other threads are shown by the GUI thread; the
    // asking thread never waits for them.
    SetNoticeSink([](const CString& text, int captionCode) {
        // Copied so the queued call owns the text after the sink returns; the caption code travels
        // as the help ID.
        CString copy = text;
        QMetaObject::invokeMethod(QCoreApplication::instance(),
                                  [copy, captionCode] { AfxMessageBox(copy, MB_OK, static_cast<UINT>(captionCode)); },
                                  Qt::QueuedConnection);
    });
    // System boxes skip the DoMessageBox hook and go straight to the standard box.
    SetSystemBoxSink([](const SystemBox& box) {
        QMetaObject::invokeMethod(QCoreApplication::instance(),
                                  [box] {
                                      AfxStandardMessageBox(nullptr, box.text, box.caption,
                                                            MB_OK | (box.bErrorIcon ? MB_ICONERROR : 0));
                                  },
                                  Qt::QueuedConnection);
    });
}

void AfxRemoveBoxSinks()
{
    // Empty sinks replace the GUI ones.
    SetNoticeSink(NoticeSink());
    SetSystemBoxSink(SystemBoxSink());
}

int AfxWinMain(int argc, char** argv)
{
    // QApplication keeps a reference to argc, which must outlive it; the static does.
    static int s_argc = argc;
    QApplication app(s_argc, argv);
    // Closing the last window does not end the loop; only a quit does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    AfxEnsureGuiApplication();
    CWinApp* pApp = AfxGetApp();
    // Returns -1 when no CWinApp was constructed.
    if (!pApp)
        return -1;
    std::string cmdLine;
    // Example: prog -Embedding a.txt yields "-Embedding a.txt".
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += ' ';
        cmdLine += argv[i];
    }
    std::vector<char> cmdBuf(cmdLine.begin(), cmdLine.end());
    cmdBuf.push_back('\0');
    // Points into the local buffer, so it is cleared before returning.
    pApp->m_lpCmdLine = cmdBuf.data();
    AfxInstallBoxSinks();
    AfxInstallEndSignals();
    int rc;
    // A failed InitInstance skips Run, and ExitInstance still supplies the code.
    if (!pApp->InitInstance()) {
        rc = pApp->ExitInstance();
    } else {
        rc = pApp->Run();
    }
    // Removed while the QApplication still exists.
    AfxRemoveEndSignals();
    AfxRemoveBoxSinks();
    pApp->m_lpCmdLine = nullptr;
    return rc;
}
