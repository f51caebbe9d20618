// Documents, views, form views and document templates.

#include "platform/gui/DocView.h"

#include "platform/gui/App.h"
#include "platform/gui/Frame.h"
#include "platform/gui/WndImpl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFormView, CView)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views that survive the document are left with a null pointer rather than a dangling one. The
    // template drops the document from its list.
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    DeleteContents();
    SetPathName(lpszPathName);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The list is copied because destroying a frame destroys its views, whose OnDestroy calls
    // RemoveView and changes m_views during the loop.
    std::vector<CView*> views = m_views;
    for (CView* v : views)
        if (CFrameWnd* f = v->GetParentFrame())
            f->DestroyWindow();
    DeleteContents();
    // The document deletes itself, so no caller may use it after this call.
    delete this;
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    (void)bAddToMRU;
    m_strPathName = lpszPathName ? lpszPathName : "";
    // The title is whatever follows the last '/' or '\'. With neither present both finds give -1
    // and the whole path is the title, so "C:\data\a.hex" becomes "a.hex".
    int slash = std::max(m_strPathName.ReverseFind('/'), m_strPathName.ReverseFind('\\'));
    SetTitle(m_strPathName.Mid(slash + 1));
}

void CDocument::AddView(CView* pView)
{
    // A null or already listed view is ignored.
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_views.begin(), m_views.end(), pView);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    // The view's pointer is cleared only while it still points to this document.
    if (pView->m_pDocument == this)
        pView->m_pDocument = nullptr;
    // A document closes with its last view.
    if (m_views.empty() && m_bAutoDelete)
        OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A POSITION holds a 1-based index into m_views, and null ends the walk.
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    auto i = reinterpret_cast<std::uintptr_t>(rPosition);
    // For two views: position 1 returns view 0 and moves to 2; position 2 returns view 1 and moves
    // to null.
    if (i == 0 || i > m_views.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* v = m_views[i - 1];
    rPosition = i < m_views.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
    return v;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Views get this window class unless the caller names one.
    if (!cs.lpszClass)
        cs.lpszClass = "AfxFrameOrView";
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The create context arrives through lpCreateParams, and its document gets the view before
    // default processing runs.
    auto* pContext = lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return static_cast<int>(Default());
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // OnPrepareDC runs before OnDraw so a subclass can set up the device context first.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnDestroy()
{
    // The frame's active view is cleared so the frame keeps no pointer to a window being
    // destroyed.
    if (CFrameWnd* f = GetParentFrame())
        if (f->GetActiveView() == this)
            f->SetActiveView(nullptr, FALSE);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    Default();
}

void CView::PostNcDestroy()
{
    // Each view deletes itself once its window is gone, so views must be created on the heap.
    delete this;
}

CFrameWnd* CView::GetParentFrame() const
{
    // Returns the nearest ancestor that is a frame, passing over any windows in between.
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(p))
            return f;
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    (void)pSender;
    (void)lHint;
    (void)pHint;
    // By default an update repaints the whole view with its background erased.
    Invalidate(TRUE);
}

void CView::OnDraw(CDC* pDC)
{
    (void)pDC;
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    (void)pActivateView;
    (void)pDeactiveView;
    if (bActivate)
        SetFocus();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Commands go to the view's own map first, then to its document.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BEGIN_MESSAGE_MAP(CFormView, CView)
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

BOOL CFormView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    (void)lpszClassName;
    const DlgTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
    if (!t)
        return FALSE;
    // The form is a child dialog without caption or frame.
    DWORD style = (t->dwStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE)) | WS_CHILD | dwStyle;
    // The window uses the dialog class "#32770"; lpszClassName plays no part.
    if (!CreateEx(0, "#32770", lpszWindowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext))
        return FALSE;
    // The controls are built once the window exists, and the base units returned map the
    // template's dialog units to pixels.
    m_sizeBase = AfxCreateDialogControls(m_hWnd, *t);
    // m_sizeTotal is the template's size in pixels. With 183 x 78 dialog units and base units 6 x
    // 13, that is 275 x 127 after rounding.
    CRect total = AfxMapDialogRect(CRect(0, 0, t->cx, t->cy), m_sizeBase);
    m_sizeTotal = total.Size();
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    // The controls are loaded from the members before the base OnInitialUpdate invalidates the
    // view.
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages aimed at the form or its controls go through the dialog keyboard.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

void CFormView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* f = GetParentFrame();
    if (!f)
        return;
    CRect rc;
    f->GetClientRect(&rc);
    int cx = m_sizeTotal.cx;
    int cy = m_sizeTotal.cy;
    if (bShrinkOnly) {
        // When shrinking only, each side is the smaller of the form's size and the frame's current
        // client size.
        cx = std::min(cx, rc.Width());
        cy = std::min(cy, rc.Height());
    }
    f->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFormView::MapDialogRect(LPRECT lpRect) const
{
    if (lpRect)
        *lpRect = AfxMapDialogRect(*lpRect, m_sizeBase);
}

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // Documents that outlive the template lose their back pointer, so their destructors skip
    // RemoveDocument.
    std::vector<CDocument*> docs = m_docs;
    for (CDocument* d : docs)
        d->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    // dynamic_cast turns an object whose class is not a CDocument into null, and the call then
    // returns null.
    auto* pDoc = m_pDocClass ? dynamic_cast<CDocument*>(m_pDocClass->CreateObject()) : nullptr;
    if (!pDoc)
        return nullptr;
    // The back pointer and the list entry are set together. The document's destructor undoes both.
    pDoc->m_pDocTemplate = this;
    m_docs.push_back(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    (void)pOther;
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* pFrame = m_pFrameClass ? dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject()) : nullptr;
    if (!pFrame)
        return nullptr;
    // The context makes the frame create its view for pDoc. After a failure the frame is deleted
    // here only if it never got a window.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        if (!pFrame->m_hWnd)
            delete pFrame;
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc)
        return nullptr;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        delete pDoc;
        return nullptr;
    }
    if (!lpszPathName) {
        CString name;
        GetDocString(name, 1);
        // Doc string 1 gives the new document's title, or "Untitled" when it is empty.
        pDoc->SetTitle(name.IsEmpty() ? "Untitled" : name.GetString());
        if (!pDoc->OnNewDocument()) {
            pFrame->DestroyWindow();
            delete pDoc;
            return nullptr;
        }
    } else if (!pDoc->OnOpenDocument(lpszPathName)) {
        pFrame->DestroyWindow();
        delete pDoc;
        return nullptr;
    }
    // Only a document that opened or initialised successfully gets its frame shown and its views'
    // initial update.
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // Every occurrence is removed, and an unknown pointer changes nothing.
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), pDoc), m_docs.end());
}

POSITION CDocTemplate::GetFirstDocPosition() const
{
    // Uses the same 1-based index encoding as the view positions.
    return m_docs.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

BOOL CDocTemplate::GetDocString(CString& rString, int index) const
{
    CString all;
    AfxLoadString(m_nIDResource, all);
    int start = 0;
    // Skips index separators. For "\nHex\nHex file" at index 1, start is 1 and end is 4, giving
    // "Hex".
    for (int i = 0; i < index; ++i) {
        int nl = all.Find('\n', start);
        if (nl < 0) {
            // An index past the last separator empties the string and returns FALSE.
            rString.Empty();
            return FALSE;
        }
        start = nl + 1;
    }
    int end = all.Find('\n', start);
    rString = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    return TRUE;
}
