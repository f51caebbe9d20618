/*
 * Starts and stops the application and routes every framework message box to the program's own
 * box. InitInstance runs in this order: it registers resources and skins, starts the message-box
 * broker, checks the command line for a registration switch, and reads the performance-counter
 * rate. It then sets up data and link state, takes the code page and language from the system
 * locale, and builds the document template and main frame. Last, it starts GDI+ and opens one
 * empty document, which creates the view. ExitInstance shuts GDI+ down, stops the broker and
 * releases the shared objects. DoMessageBox shows the box directly on the GUI thread, and other
 * threads hand it to the broker.
 */
#include "shell/VelmarApp.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/LinkGroups.h"
#include "platform/core/CodePage.h"
#include "platform/core/Debug.h"
#include "platform/core/PerfCounter.h"
#include "platform/core/PostedMessages.h"
#include "shell/AboutDlg.h"
#include "shell/AppStartup.h"
#include "shell/ChildFrm.h"
#include "shell/Globals.h"
#include "shell/MainFrm.h"
#include "shell/MessageBox.h"
#include "shell/MessageBoxBroker.h"
#include "shell/ShellResources.h"
#include "shell/SkinIds.h"
#include "shell/SplashWnd.h"
#include "shell/VelmarDoc.h"
#include "shell/VelmarView.h"

IMPLEMENT_DYNAMIC(CVelmarApp, CWinApp)

BEGIN_MESSAGE_MAP(CVelmarApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CVelmarApp::CVelmarApp() : CWinApp(nullptr) {}

// Returns FALSE, which ends the program, when InitATL finds a registration switch or the main
// frame cannot be loaded.
BOOL CVelmarApp::InitInstance()
{
    RegisterShellResources();
    RegisterSkins();
    // The broker is started before any later step could show a box; ExitInstance stops it again.
    g_messageBoxBroker.Start(ShowOwnMessageBox);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    CSplashWnd::SetEnabled(cmdInfo.m_bShowSplash);

    // Sockets need no start-up here, and the screen already answers 96 dpi.
    if (!InitATL())
        return FALSE;

    // Settings go under this registry key, and the file list remembers up to 4 recent entries.
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Counts per second of the performance counter, kept so counter readings can be turned into
    // time.
    g_perfFrequency = frequency.QuadPart;

    g_linkGroups.ClearOutputTables();
    InitAllData();
    InitLinkState();
    CreateSharedFonts();

    // One locale drives both the code page and the language; the view replaces the language with a
    // stored one when an earlier run saved it.
    g_nSystemLcid = static_cast<int>(GetSystemDefaultLCID());
    // Names in the image and files follow the same locale as the texts.
    SetSystemCodePage(CodePageFromLcid(static_cast<DWORD>(g_nSystemLcid)));
    g_nLanguage = LanguageFromLcid(static_cast<DWORD>(g_nSystemLcid));

    g_brushDialog.DeleteObject();
    g_brushDialog.CreateSolidBrush(DIALOG_BACK_COLOR);
    g_menuSpeakerType.DestroyMenu();
    g_menuSpeakerType.LoadMenu(IDR_SPEAKER_TYPE_ZH);

    // Ties the document, child frame and view classes together; OpenDocumentFile below builds all
    // three from it.
    m_pDocTemplate = new CMultiDocTemplate(IDR_NERIO_TYPE, RUNTIME_CLASS(CVelmarDoc), RUNTIME_CLASS(CChildFrame),
                                           RUNTIME_CLASS(CVelmarView));
    AddDocTemplate(m_pDocTemplate);

    auto* pMainFrame = new CMainFrame;
    // m_pMainWnd is not set yet, so a frame that fails to load is deleted here and not left to the
    // framework.
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete pMainFrame;
        return FALSE;
    }
    m_pMainWnd = pMainFrame;
    m_pMainWnd->SetIcon(LoadIcon(IDI_SMALL_ICON), FALSE);
    // The token is kept so ExitInstance can shut GDI+ down.
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &m_gdiplusStartupInput, nullptr);

    // A null path creates a new, empty document together with its frame and view, so the view's
    // OnInitialUpdate runs inside this call.
    m_pDocTemplate->OpenDocumentFile(nullptr);

    m_pMainWnd->SetMenu(nullptr);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->ShowWindow(m_nCmdShow);
    return TRUE;
}

BOOL CVelmarApp::InitATL()
{
    // The class-object map is empty, so the switches have nothing to
    // register; they only end the program before any window shows.
    m_bATLInited = TRUE;
    // Any registration switch stops start-up before a window shows, and m_bATLInited is left
    // FALSE.
    if (FindRegistrationSwitch(m_lpCmdLine) != RegistrationSwitch::None) {
        m_bATLInited = FALSE;
        return FALSE;
    }
    return TRUE;
}

int CVelmarApp::ExitInstance()
{
    m_bATLInited = FALSE;
    // The token is nonzero only after GdiplusStartup; zeroing it keeps a second call from shutting
    // GDI+ down twice.
    if (m_gdiplusToken) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    g_messageBoxBroker.Stop();
    ReleaseSharedObjects();
    return CWinApp::ExitInstance();
}

int CVelmarApp::FindFreeLinkGroup() const
{
    return g_linkGroups.FindFreeLinkGroup();
}

int CVelmarApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    // Modeless windows are disabled while the box is up and enabled again afterwards, on both
    // paths.
    EnableModeless(FALSE);
    if (!MessageBoxHasIcon(nType))
        TRACE("Warning: no icon specified for message box.\n");
    // Off the GUI thread the question goes through the broker, which hands back the answer the
    // GUI-thread box returns.
    const int nAnswer = IsGuiThread() ? ShowOwnMessageBox(lpszPrompt, nType, nIDPrompt)
                                      : g_messageBoxBroker.Ask(lpszPrompt, nType, nIDPrompt);
    EnableModeless(TRUE);
    return nAnswer;
}

void CVelmarApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

int ShowOwnMessageBox(LPCTSTR lpszText, UINT nType, UINT nCode)
{
    LPCTSTR pszName = AfxGetAppName();
    // An empty or null application name falls back to g_strAppTitle as the caption.
    CMessageBox box(lpszText, nType, pszName && *pszName ? pszName : g_strAppTitle.GetString(), nCode);
    box.DoModal();
    return box.m_nResult;
}
