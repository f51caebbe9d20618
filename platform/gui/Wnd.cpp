// CCmdTarget message maps and CWnd's message handling.

#include "platform/gui/WndImpl.h"

#include "platform/gui/Menu.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The entry whose pfn is null ends each entry walk, and the null base-map pointer on the next
    // line stops the chain walk here, so CCmdTarget is the root of every map chain.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

// Virtual, so a class declared with its own message map returns that map, and every lookup below
// starts at the most-derived class.
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::DispatchMapMessage(UINT nMessage, UINT nCode, UINT nID, WPARAM wParam, LPARAM lParam,
                                    LRESULT* pResult)
{
    // For commands and notifications an entry must also match the code and, for the two
    // unreflected messages, the id range; every other message matches on its number alone.
    bool bCommand = nMessage == WM_COMMAND || nMessage == WM_NOTIFY || nMessage == WM_REFLECT_BASE + WM_COMMAND ||
                    nMessage == WM_REFLECT_BASE + WM_NOTIFY;
    // Walks from the most-derived map to its bases and, within a map, in entry order, so a derived
    // class's entry is tried before a base's entry for the same message.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != nMessage)
                continue;
            if (bCommand) {
                // For WM_NOTIFY and its reflection only the low 16 bits are compared, so an entry
                // code of 0xFFFFFFF4 matches an nCode of 0xFFF4.
                UINT code = nMessage == WM_NOTIFY || nMessage == WM_REFLECT_BASE + WM_NOTIFY ? (e->nCode & 0xFFFF)
                                                                                            : e->nCode;
                UINT want = nMessage == WM_NOTIFY || nMessage == WM_REFLECT_BASE + WM_NOTIFY ? (nCode & 0xFFFF) : nCode;
                if (code != want)
                    continue;
                // Reflected messages arrive with nID 0 and skip the id-range test; WM_COMMAND and
                // WM_NOTIFY need e->nID <= nID <= e->nLastID.
                if ((nMessage == WM_COMMAND || nMessage == WM_NOTIFY) && (nID < e->nID || nID > e->nLastID))
                    continue;
            }
            LRESULT lResult = 0;
            // A handler that returns FALSE lets the search go on to later entries and base maps;
            // *pResult is written only when one accepts.
            if (e->pfn(this, nID, wParam, lParam, &lResult)) {
                if (pResult)
                    *pResult = lResult;
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    UINT nMessage = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    // OnNotify packs notifications as MAKELONG(code, WM_NOTIFY); this unpacks them into the
    // WM_NOTIFY message and its low-word code. CN_UPDATE_COMMAND_UI always stays a WM_COMMAND
    // code, whatever its high word.
    if (nCode != CN_UPDATE_COMMAND_UI && HIWORD(static_cast<DWORD>(nCode)) == WM_NOTIFY) {
        nMessage = WM_NOTIFY;
        code = LOWORD(static_cast<DWORD>(nCode));
    }
    // Query mode: applies the same match as DispatchMapMessage but calls no handler and only
    // reports whether a matching entry exists; DoUpdate relies on this.
    if (pHandlerInfo) {
        for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
                if (e->nMessage == nMessage && nID >= e->nID && nID <= e->nLastID &&
                    (nMessage == WM_NOTIFY ? (e->nCode & 0xFFFF) == code : e->nCode == code))
                    return TRUE;
        return FALSE;
    }
    // pExtra (the CCmdUI* or AFX_NOTIFY*) reaches the handler through lParam; the handler's result
    // is not collected here.
    return DispatchMapMessage(nMessage, code, nID, 0, reinterpret_cast<LPARAM>(pExtra), nullptr);
}

void CCmdUI::Enable(BOOL bOn)
{
    // A menu item is addressed by its position m_nIndex; otherwise the target is a control window.
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    else if (m_pOther)
        m_pOther->EnableWindow(bOn);
    // Set even when there is neither a menu nor a control, so DoUpdate can tell that an update
    // handler made a choice.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu)
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING, m_nID, lpszText);
    else if (m_pOther)
        m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    m_bEnableChanged = FALSE;
    // m_bEnableChanged is cleared just before, so it can only be set by an update handler calling
    // Enable during this call.
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // When asked to, an item whose update handler did not call Enable and for which no CN_COMMAND
    // handler exists (query mode, since pHandlerInfo is non-null) is greyed.
    if (bDisableIfNoHndler && !m_bEnableChanged && !pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &m_nID))
        Enable(FALSE);
    return bResult;
}

// Owner-draw, measure and colour messages go through these entries so the parent can reflect them
// to the control's object.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd) {
        // The window is destroyed only when the registry still names this object; after Detach or
        // Attach by another object it is left alone.
        if (WindowData* wd = AfxWindowData(m_hWnd)) {
            if (wd->pWnd == this)
                AfxDestroyWindow(*wd);
        }
        m_hWnd = nullptr;
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    return wd ? wd->pWnd : nullptr;
}

// Returns the attached object, or else a wrapper owned by the window's registry data; the wrapper
// is made once and reused until Attach or FromHandleMade replaces it.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return nullptr;
    if (wd->pWnd)
        return wd->pWnd;
    if (!wd->pTempWnd) {
        wd->pTempWnd = std::make_unique<CWnd>();
        wd->pTempWnd->m_hWnd = hWnd;
    }
    return wd->pTempWnd.get();
}

CWnd* CWnd::FromHandleMade(HWND hWnd, bool (*pfnIsA)(CWnd*), CWnd* (*pfnMake)())
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return nullptr;
    if (wd->pWnd)
        return pfnIsA(wd->pWnd) ? wd->pWnd : nullptr;
    // The wrapper is rebuilt when it is not of the asked-for class; its handle is cleared first so
    // that its destructor skips the window.
    if (!wd->pTempWnd || !pfnIsA(wd->pTempWnd.get())) {
        if (wd->pTempWnd)
            wd->pTempWnd->m_hWnd = nullptr;
        wd->pTempWnd.reset(pfnMake());
        wd->pTempWnd->m_hWnd = hWnd;
    }
    return wd->pTempWnd.get();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    WindowData* wd = AfxWindowData(hWndNew);
    // Fails when the handle is unknown or when this object already has a window.
    if (!wd || m_hWnd)
        return FALSE;
    wd->pWnd = this;
    m_hWnd = hWndNew;
    // Any temporary wrapper is dropped, so pointers that FromHandle returned earlier for this
    // handle must not be used afterwards.
    if (wd->pTempWnd)
        wd->pTempWnd->m_hWnd = nullptr;
    wd->pTempWnd.reset();
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    // The registry link is cleared only when it points to this object; the old handle is returned,
    // and it is null when nothing was attached.
    if (WindowData* wd = AfxWindowData(h))
        if (wd->pWnd == this)
            wd->pWnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // Runs after Attach, so the hook already sees m_hWnd.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent)
        return FALSE;
    HWND hCtl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hCtl ? SubclassWindow(hCtl) : FALSE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is always added. The rectangle becomes position and size, so {10,20,110,70} gives x
    // 10, y 20, width 100 and height 50; the id travels as the HMENU.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object creates at most one window; a second call fails.
    if (m_hWnd)
        return FALSE;
    // Fields in CREATESTRUCT order: lpCreateParams, hInstance, hMenu, hwndParent, cy, cx, y, x,
    // style, name, class, exstyle. PreCreateWindow may change any of them, and the values are read
    // back from cs.
    CREATESTRUCT cs{lpParam, nullptr, nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs))
        return FALSE;
    // The object is passed along so the new window is tied to it; the HMENU is turned back into
    // the control id.
    HWND h = AfxCreateWindow(this, cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                             cs.cx, cs.cy, cs.hwndParent,
                             static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu)), cs.lpCreateParams);
    if (!h)
        m_hWnd = nullptr;
    return h != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    WindowData* wd = AfxWindowData(m_hWnd);
    if (!wd)
        return FALSE;
    AfxDestroyWindow(*wd);
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    (void)cs;
    return TRUE;
}

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // Message map first; only messages that no handler accepts get the class's default behaviour.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        // A handled command always gives a result of 1.
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT lResult = 0;
        // A WM_NOTIFY without an NMHDR is never dispatched, which is what lets OnNotify read it
        // unchecked.
        if (pNMHDR && OnNotify(wParam, lParam, &lResult)) {
            *pResult = lResult;
            return TRUE;
        }
        return FALSE;
    }
    // Other messages are matched by number only, with code and id 0.
    return DispatchMapMessage(message, 0, 0, wParam, lParam, pResult);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Reads the message being handled now, so it is only meaningful from inside a handler.
    const MSG& msg = AfxGetCurrentMessage();
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    (void)pMsg;
    return FALSE;
}

namespace {

// The control a WM_COMMAND names: its handle, or the child whose handle has
// those low 16 bits (the program passes the low word of the handle).
HWND controlOf(HWND hParent, LPARAM lParam)
{
    // lParam is taken first as a full window handle; failing that, as the low 16 bits of a child's
    // handle, so 0x1234 matches a child whose handle ends in 0x1234, and the first such child in
    // list order wins.
    HWND h = reinterpret_cast<HWND>(lParam);
    if (AfxWindowData(h))
        return h;
    WindowData* wd = AfxWindowData(hParent);
    // lParam 0 names no control.
    if (!wd || lParam == 0)
        return nullptr;
    for (WindowData* c : wd->children)
        if ((reinterpret_cast<std::uintptr_t>(c->hWnd) & 0xFFFF) == (static_cast<std::uintptr_t>(lParam) & 0xFFFF))
            return c->hWnd;
    return nullptr;
}

} // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    HWND hWndCtrl = controlOf(m_hWnd, lParam);
    // A command from a control is offered to the control's object first; if it handles it, the
    // parent's map never sees it.
    if (hWndCtrl) {
        LRESULT lResult = 0;
        if (ReflectMsgToChild(hWndCtrl, WM_COMMAND, wParam, lParam, &lResult))
            return TRUE;
    } else {
        // Without a control the high word is no notification code, so the command is routed as a
        // plain CN_COMMAND.
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // lParam is non-null here when called through OnWndMsg.
    HWND hWndCtrl = pNMHDR->hwndFrom;
    UINT nID = static_cast<UINT>(wParam);
    if (hWndCtrl && ReflectMsgToChild(hWndCtrl, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // Packs the code into the low word with WM_NOTIFY in the high word, the form OnCmdMsg unpacks;
    // AFX_NOTIFY carries the result slot and header to the handler.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(static_cast<WORD>(pNMHDR->code & 0xFFFF), WM_NOTIFY)), &notify,
                    nullptr);
}

BOOL CWnd::ReflectMsgToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only an attached object receives reflected messages; a window with a temporary wrapper gets
    // none.
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (!pChild)
        return FALSE;
    return pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND: {
        LRESULT lResult = 0;
        // Matched on the notification code HIWORD(wParam); nID 0 means no id-range test is
        // applied, and a handled reflection yields 1.
        if (DispatchMapMessage(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, wParam, lParam, &lResult)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT lResult = 0;
        // The reflected handler receives the NMHDR* in wParam, and lParam is 0.
        if (pNMHDR && DispatchMapMessage(WM_REFLECT_BASE + WM_NOTIFY, pNMHDR->code, 0,
                                         reinterpret_cast<WPARAM>(pNMHDR), 0, &lResult)) {
            if (pResult)
                *pResult = lResult;
            return TRUE;
        }
        return FALSE;
    }
    default:
        // Any other message is reflected as WM_REFLECT_BASE + message.
        return DispatchMapMessage(WM_REFLECT_BASE + message, 0, 0, wParam, lParam, pResult);
    }
}

void CWnd::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    (void)lpDrawItemStruct;
}

void CWnd::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    (void)lpMeasureItemStruct;
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    (void)nIDCtl;
    LRESULT lResult = 0;
    // The control is found through the struct's hwndItem; nIDCtl is only passed along.
    if (lpDrawItemStruct && ReflectMsgToChild(lpDrawItemStruct->hwndItem, WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                                              reinterpret_cast<LPARAM>(lpDrawItemStruct), &lResult))
        return;
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct) {
        // The control is looked up by nIDCtl among this window's dialog items.
        HWND hCtl = ::GetDlgItem(m_hWnd, nIDCtl);
        LRESULT lResult = 0;
        if (hCtl && ReflectMsgToChild(hCtl, WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl),
                                      reinterpret_cast<LPARAM>(lpMeasureItemStruct), &lResult))
            return;
    }
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    (void)pDC;
    const MSG& msg = AfxGetCurrentMessage();
    // A colour message about this window itself is not reflected.
    if (pWnd && pWnd->m_hWnd != m_hWnd) {
        LRESULT lResult = 0;
        (void)nCtlColor;
        // Reflected with the current message's own parameters; the child's result is taken as its
        // brush.
        if (ReflectMsgToChild(pWnd->m_hWnd, msg.message, msg.wParam, msg.lParam, &lResult))
            return reinterpret_cast<HBRUSH>(lResult);
    }
    return reinterpret_cast<HBRUSH>(Default());
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg)
{
    return ::IsDialogMessage(m_hWnd, lpMsg);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    WindowData* wd = AfxWindowData(m_hWnd);
    if (!wd)
        return;
    // Handles are copied first, so the child list may change during the sends without disturbing
    // the loop.
    std::vector<HWND> kids;
    for (WindowData* c : wd->children)
        kids.push_back(c->hWnd);
    for (HWND h : kids) {
        ::SendMessage(h, message, wParam, lParam);
        if (bDeep)
            if (CWnd* p = FromHandle(h))
                p->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    HWND h = ::GetDlgItem(m_hWnd, nID);
    // Returns 0 when there is no item with that id.
    return h ? ::SendMessage(h, message, wParam, lParam) : 0;
}
