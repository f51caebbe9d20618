#pragma once
// The application object and UI threads. The program defines one global
// CWinApp-derived object; main() calls AfxWinMain(argc, argv), which
// creates the Qt application, runs InitInstance, then the message loop
// (Run) until the main window is destroyed or AfxPostQuitMessage, then
// ExitInstance, whose value is the exit code.

#include "platform/core/Thread.h"
#include "platform/gui/Wnd.h"

class CDocTemplate;
class CDocument;
class CPrintDialog;

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);
};

// A thread with a message queue. Thread messages (PostThreadMessage) go
// through the thread's message map (ON_THREAD_MESSAGE, ON_WM_TIMER style
// entries reach OnTimer-like handlers via ON_THREAD_MESSAGE(WM_TIMER, ...)).
class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    DWORD m_nThreadID = 0;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Thread-safe. WM_QUIT ends the thread's loop.
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Starts a UI thread (not the application's): InitInstance, loop,
    // ExitInstance on the new thread.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0);
    DWORD ResumeThread();
    // Waits until the thread has ended (tests and shut-down).
    BOOL WaitForExit(DWORD dwMilliseconds);
    // Ends the thread's loop and waits until the thread is gone. A derived
    // class whose thread may still run calls it first in its destructor:
    // the base destructor would wait only after the derived part is gone.
    void EndThread();

    struct ThreadImpl;
    ThreadImpl* m_pImpl = nullptr;
};

// UI thread of a dynamically creatable CWinThread class.
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0);

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;

    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void EnableModeless(BOOL bEnable) { (void)bEnable; }
    void LoadStdProfileSettings(UINT nMaxMRU = 4) { (void)nMaxMRU; }

    HICON LoadIcon(UINT nIDResource) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    // The program's message box hook: every AfxMessageBox goes here.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // The application's print dialog.
    virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);

protected:
    std::vector<CDocTemplate*> m_templates;
    CString m_strAppName;
    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// Ends the application's loop with the exit code.
void AfxPostQuitMessage(int nExitCode);
// The program's entry: command line in m_lpCmdLine (arguments after the
// program name, joined by blanks).
int AfxWinMain(int argc, char** argv);
// The program's notices and the system's boxes, asked for on any thread,
// shown by the GUI thread (AfxWinMain installs them for its run).
void AfxInstallBoxSinks();
void AfxRemoveBoxSinks();
// SIGTERM, SIGINT and SIGHUP end the program as a quit does, from the GUI
// thread (AfxWinMain installs them for its run).
void AfxInstallEndSignals();
void AfxRemoveEndSignals();
// Destroys the top-level windows still there, the main window first: Run
// calls it when its loop ends, before ExitInstance.
void AfxDestroyRemainingWindows();
// Win32's box: the program routes it through its hook like AfxMessageBox.
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
// A standard message box shown by the layer (no hook): the answer IDOK ...
int AfxStandardMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
