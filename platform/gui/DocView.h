/*
 * Documents, views and templates are tied together by back pointers. A template builds the
 * document, frame and view from runtime classes. OpenDocumentFile first registers the document
 * with the template in CreateNewDocument. CreateNewFrame then passes a CCreateContext through
 * LoadFrame, so the view's OnCreate calls AddView. Next come OnNewDocument or OnOpenDocument, then
 * InitialUpdateFrame. Each side clears its back pointers when it is destroyed. A document with
 * m_bAutoDelete deletes itself with its last view, and each view deletes itself after its window.
 */
#pragma once
// Documents, views and document templates: the skeleton the application's
// start-up stands on (one template: document, child frame, form view).

#include "platform/gui/Dialog.h"

#include <vector>

#ifndef NERIO_POSITION_DEFINED
#define NERIO_POSITION_DEFINED
// POSITION is an opaque pointer type that carries a 1-based index and is never dereferenced.
struct __POSITION {};
using POSITION = __POSITION*;
#endif

class CView;
class CDocument;
class CFrameWnd;
class CDocTemplate;
class CArchive;

// Travels as the creation parameter from the template through the frame to the view, and
// CView::OnCreate reads m_pCurrentDoc to attach the view.
class CCreateContext {
public:
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    // Set by CDocTemplate::CreateNewDocument and cleared if the template is destroyed first.
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bAutoDelete = TRUE;  // deleted when its last view goes

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    // The document does not own these views; each view deletes itself after its window is
    // destroyed.
    std::vector<CView*> m_views;
    DECLARE_MESSAGE_MAP()
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC);
    virtual void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) { (void)pDC; (void)pInfo; }
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    // Set by AddView and cleared by RemoveView or by the document's destructor.
    CDocument* m_pDocument = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// A view laid out from a dialog template (a child dialog without caption),
// with the dialog keyboard handling.
class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    UINT m_nIDTemplate;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDraw(CDC* pDC) override { (void)pDC; }
    // Resizes the parent frame so the form fits (bShrinkOnly: never grows).
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    CSize GetTotalSize() const { return m_sizeTotal; }
    void MapDialogRect(LPRECT lpRect) const;

protected:
    // The template's size in pixels, set by Create and used by ResizeParentToFit.
    CSize m_sizeTotal;
    // The base units stay 6 x 13 until Create measures the template font.
    CSize m_sizeBase{6, 13};
    DECLARE_MESSAGE_MAP()
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    // New document (lpszPathName NULL) or opened file; its frame and view
    // created, shown, and the view's OnInitialUpdate run. NULL on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    void RemoveDocument(CDocument* pDoc);
    POSITION GetFirstDocPosition() const;
    // The "\n"-separated strings of the template's resource string.
    BOOL GetDocString(CString& rString, int index) const;

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;

protected:
    // The template does not own these documents; each one removes itself when it is destroyed.
    std::vector<CDocument*> m_docs;
};

class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
};
// Both template kinds behave exactly like CDocTemplate.
class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
};
