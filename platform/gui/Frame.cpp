// Frame windows.

#include "platform/gui/Frame.h"

#include "platform/gui/App.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WndImpl.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// A frame's title: the first line of its resource string (the rest names
// its document type).
CString frameTitle(UINT nIDResource)
{
    CString title;
    AfxLoadString(nIDResource, title);
    int nl = title.Find('\n');
    // A resource string "Editor\nText" yields "Editor"; a string with no line break is returned
    // whole.
    return nl >= 0 ? title.Left(nl) : title;
}

} // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The frame owns the menu that Create loaded; deleting a null pointer does nothing.
    delete m_pMenu;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    (void)cs;
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title = frameTitle(nIDResource);
    const char* menuName = nullptr;
    // The resource ID serves as the help ID and the title, and it serves as the menu only when a
    // menu template with that ID exists; the empty rectangle leaves the size to Create.
    if (AfxFindMenuTemplate(nIDResource))
        menuName = MAKEINTRESOURCE(nIDResource);
    return Create(nullptr, title, dwDefaultStyle, CRect(0, 0, 0, 0), pParentWnd, menuName, 0, pContext);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rectDefault,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    CRect rc(rectDefault);
    // An empty rectangle, as LoadFrame passes, becomes 800 by 600 at the origin.
    if (rc.IsRectEmpty())
        rc = CRect(0, 0, 800, 600);
    // Only integer resource IDs load a menu; a menu that fails to load is dropped and the frame is
    // made without one.
    if (lpszMenuName && IS_INTRESOURCE(lpszMenuName)) {
        m_pMenu = new CMenu;
        if (!m_pMenu->LoadMenu(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszMenuName)))) {
            delete m_pMenu;
            m_pMenu = nullptr;
        }
    }
    // Held only during CreateEx so that OnCreate can find the context when the create parameters
    // lack it, and cleared afterwards so no dangling pointer remains.
    m_pCreateContext = pContext;
    BOOL ok = CreateEx(dwExStyle, lpszClassName ? lpszClassName : "AfxFrameOrView", lpszWindowName, dwStyle, rc.left,
                       rc.top, rc.Width(), rc.Height(), pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr, pContext);
    m_pCreateContext = nullptr;
    // The menu is attached only once the window exists.
    if (ok && m_pMenu)
        SetMenu(m_pMenu);
    return ok;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The context in the create parameters is preferred, with the one stashed by Create as the
    // fallback.
    CCreateContext* pContext = lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    if (!pContext)
        pContext = m_pCreateContext;
    // Returning -1 fails the window's creation when the client could not be built.
    if (!OnCreateClient(lpCreateStruct, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    (void)lpcs;
    // Without a view class nothing is made and creation still succeeds.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    auto* pView = dynamic_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (!pView)
        return nullptr;
    CRect rc;
    GetClientRect(&rc);
    // The view fills the client area under the first-pane ID, which RecalcLayout later looks up to
    // resize it; a view that fails to create is deleted here.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, nID, pContext)) {
        delete pView;
        return nullptr;
    }
    // The first view created becomes the active one, and later views leave it unchanged.
    if (auto* v = dynamic_cast<CView*>(pView))
        if (!m_pViewActive)
            m_pViewActive = v;
    return pView;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 stands for a plain show.
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    (void)pDoc;
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    if (bMakeVisible)
        ActivateFrame(-1);
}

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    (void)bNotify;
    // Only the child with the first-pane ID is laid out, over the whole client area; with no such
    // child nothing moves.
    CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST));
    if (!pane)
        return;
    CRect rc;
    GetClientRect(&rc);
    pane->MoveWindow(&rc, TRUE);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    m_pViewActive = pViewNew;
    // The old view hears of its deactivation before the new one hears of its activation; neither
    // hears anything when the view is unchanged or bNotify is false.
    if (bNotify && old != pViewNew) {
        if (old)
            old->OnActivateView(FALSE, pViewNew, old);
        if (pViewNew)
            pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Commands go first to the active view, then to the frame's own map, then to the application,
    // and the first handler that accepts stops the search.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    (void)nType;
    (void)cx;
    (void)cy;
    // Default processing runs first, and then the pane is fitted to the new client area.
    Default();
    RecalcLayout();
}

// A frame keeps no focus of its own: it hands it to its active view (an MDI
// frame to its active child frame, which hands it on), so that the keys a
// user types into the program reach the view and its pre-translation.
void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    CFrameWnd* pFrame = GetActiveFrame();
    if (pFrame && pFrame != this && pFrame->GetSafeHwnd()) {
        pFrame->SetFocus();
        return;
    }
    if (m_pViewActive && m_pViewActive->GetSafeHwnd()) {
        m_pViewActive->SetFocus();
        return;
    }
    CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnDestroy()
{
    CWinApp* app = AfxGetApp();
    // Destroying the main window clears the application's pointer to it and posts a quit message
    // with code 0.
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    // A child of an MDI frame stops being its active child, so that frame keeps no pointer to a
    // destroyed window.
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(GetParent()))
        if (mdi->m_pActiveChild == this)
            mdi->m_pActiveChild = nullptr;
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    // A frame deletes itself once its window is gone, so the pointer must not be used afterwards.
    delete this;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Never reports a maximized child.
    if (pbMaximized)
        *pbMaximized = FALSE;
    return dynamic_cast<CMDIChildWnd*>(m_pActiveChild);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    // Only records the child; nothing is shown or focused here.
    m_pActiveChild = pWndActivate;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    // With no active child the MDI frame is its own active frame, which OnSetFocus relies on to
    // decide where the focus goes.
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The active child frame gets the command before the MDI frame's own chain does.
    if (CMDIChildWnd* child = MDIGetActive())
        if (child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Unlike the base frame, no first pane is fitted to the client area here.
void CMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    (void)bNotify;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Forces WS_CHILD, so a child frame is always a child window.
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // Falls back to the main window as parent, and creates nothing when neither exists.
    CWnd* parent = pParentWnd ? pParentWnd : AfxGetMainWnd();
    if (!parent)
        return FALSE;
    m_nIDHelp = nIDResource;
    CString title = frameTitle(nIDResource);
    CRect rc;
    // The child frame starts out filling its parent's client area, and no menu is loaded for it.
    parent->GetClientRect(&rc);
    m_pCreateContext = pContext;
    BOOL ok = CreateEx(0, "AfxFrameOrView", title, dwDefaultStyle | WS_CHILD, rc.left, rc.top, rc.Width(), rc.Height(),
                       parent->m_hWnd, nullptr, pContext);
    m_pCreateContext = nullptr;
    return ok;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return dynamic_cast<CMDIFrameWnd*>(GetParent());
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* f = GetMDIFrame())
        f->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // Becomes the active child before it shows, so focus and commands routed through the MDI frame
    // reach it.
    MDIActivate();
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
}
