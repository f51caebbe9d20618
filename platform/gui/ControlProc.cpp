// What the control classes share.

#include "platform/gui/ControlProc.h"

#include "platform/gui/Controls.h"
#include "platform/gui/DcImpl.h"

#include <QAbstractScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

// Nothing is sent when the window has no parent. The id is cut to 16 bits to share wParam with the
// code: id 1001 with code 1 gives wParam 0x000103E9.
void AfxNotifyParent(HWND hWnd, UINT nCode)
{
    HWND hParent = ::GetParent(hWnd);
    if (hParent)
        ::SendMessage(hParent, WM_COMMAND,
                      MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(hWnd)), static_cast<WORD>(nCode)),
                      reinterpret_cast<LPARAM>(hWnd));
}

// The handle, id and code overwrite the caller's header before sending. With pHdr NULL a local
// NMHDR is used, which lasts through the synchronous SendMessage. Without a parent the answer is
// 0.
LRESULT AfxSendNotify(HWND hWnd, UINT nCode, NMHDR* pHdr)
{
    NMHDR plain{};
    NMHDR* hdr = pHdr ? pHdr : &plain;
    hdr->hwndFrom = hWnd;
    hdr->idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hWnd));
    hdr->code = nCode;
    HWND hParent = ::GetParent(hWnd);
    return hParent ? ::SendMessage(hParent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr)) : 0;
}

void AfxSendDrawItem(const WindowData& wd, UINT nCtlType, UINT nItemID, UINT nItemState, HDC hdc, const RECT& rcItem,
                     ULONG_PTR itemData)
{
    // The braces fill DRAWITEMSTRUCT in field order: type, id, item, action, state, window, DC,
    // rectangle, data. The action is ODA_DRAWENTIRE on every call.
    DRAWITEMSTRUCT dis{nCtlType, static_cast<UINT>(wd.nID), nItemID, ODA_DRAWENTIRE, nItemState,
                       wd.hWnd, hdc, rcItem, itemData};
    if (HWND hParent = ::GetParent(wd.hWnd))
        ::SendMessage(hParent, WM_DRAWITEM, static_cast<WPARAM>(wd.nID), reinterpret_cast<LPARAM>(&dis));
}

UINT AfxSendMeasureItem(const WindowData& wd, UINT nCtlType, UINT nItemID, UINT nDefault)
{
    // itemWidth starts at 0 and itemHeight at nDefault. The parent may overwrite itemHeight
    // through the pointer; without a parent nDefault comes back unchanged.
    MEASUREITEMSTRUCT mis{nCtlType, static_cast<UINT>(wd.nID), nItemID, 0, nDefault, 0};
    if (HWND hParent = ::GetParent(wd.hWnd))
        ::SendMessage(hParent, WM_MEASUREITEM, static_cast<WPARAM>(wd.nID), reinterpret_cast<LPARAM>(&mis));
    return mis.itemHeight;
}

HBRUSH AfxCtlColor(const WindowData& wd, UINT nCtlColorMsg, HDC hdc, HBRUSH hbrNoParent)
{
    HWND hParent = ::GetParent(wd.hWnd);
    if (!hParent)
        return hbrNoParent;
    return reinterpret_cast<HBRUSH>(
        ::SendMessage(hParent, nCtlColorMsg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(wd.hWnd)));
}

int AfxCopyText(const CString& str, LPTSTR lpszBuffer, int nMax)
{
    if (!lpszBuffer || nMax == 0)
        return 0;
    // One byte is kept for the NUL. For "combo" with nMax 4, n = min(5, 3) = 3, so "com" is copied
    // and 3 returned. nMax 0 returns before touching the buffer. With nMax < 0 all 5 bytes and a
    // NUL at index 5 are written, so the buffer needs the length plus one.
    int n = nMax < 0 ? str.GetLength() : std::min(str.GetLength(), nMax - 1);
    std::memcpy(lpszBuffer, str.GetString(), static_cast<size_t>(n));
    lpszBuffer[n] = '\0';
    return n;
}

// Returns TRUE only for the two owner-draw messages. IMPLEMENT_OWNERDRAW_REFLECT tests this first
// with ||, so CWnd::OnChildNotify runs only for other messages.
BOOL AfxReflectOwnerDraw(CWnd* pCtl, UINT message, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        pCtl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        pCtl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    }
    return FALSE;
}

void AfxGetItemText(const CWnd& ctl, UINT nLenMsg, UINT nTextMsg, int nIndex, CString& rString)
{
    int n = static_cast<int>(ctl.SendMessage(nLenMsg, static_cast<WPARAM>(nIndex)));
    // A negative length, an error answer such as CB_ERR, empties rString without sending the text
    // request.
    if (n < 0) {
        rString.Empty();
        return;
    }
    // One byte over the length holds the NUL. After the copy the string is cut at its first NUL,
    // so a shorter answer leaves no trailing zeros in rString.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    ctl.SendMessage(nTextMsg, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(std::strlen(buf.c_str()));
    rString = buf;
}

int AfxListKeyTarget(UINT vk, int nFrom, int nCount, int nPage)
{
    int to = 0;
    switch (vk) {
    case VK_UP: to = nFrom - 1; break;
    case VK_DOWN: to = nFrom + 1; break;
    case VK_PRIOR: to = nFrom - nPage; break;
    case VK_NEXT: to = nFrom + nPage; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = nCount - 1; break;
    default: return -1;
    }
    // Every target is kept in 0..nCount-1, and std::clamp needs nCount > 0 for that. VK_NEXT from
    // 8 with nPage 5 in 10 rows gives 13, clamped to 9; VK_DOWN from -1 gives 0.
    return std::clamp(to, 0, nCount - 1);
}

int AfxSortedInsertAt(int nCount, const std::function<bool(int)>& sortsAfter)
{
    int at = 0;
    // The scan stops at the first item that sorts after the new one, so a new item goes after
    // existing equal ones. With "a" and "c" and a new "b", sortsAfter(0) is false and
    // sortsAfter(1) is true, giving 1.
    while (at < nCount && !sortsAfter(at))
        ++at;
    return at;
}

int AfxFindItemAfter(int nCount, int nStartAfter, const std::function<bool(int)>& matches)
{
    // A start below -1 counts as -1, so the search begins at item 0.
    const int from = std::max(nStartAfter, -1);
    for (int k = 1; k <= nCount; ++k) {
        // Visits each of the nCount items once, starting after from and wrapping: count 4 with
        // start 2 checks 3, 0, 1, 2. With nCount 0 the loop never runs, so no modulo by zero
        // happens and -1 comes back.
        const int i = (from + k) % nCount;
        if (matches(i))
            return i;
    }
    return -1;
}

std::optional<LRESULT> AfxListFocusMessage(HWND hWnd, UINT message, bool& bFocus, BOOL bErase,
                                           const std::function<void()>& tellParent)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        bFocus = message == WM_SETFOCUS;
        ::InvalidateRect(hWnd, nullptr, bErase);
        tellParent();
        return 0;
    default:
        return std::nullopt;
    }
}

LRESULT PaintedControlProc::Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        HWND hWnd = wd.hWnd;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        Paint(wd, CDC::FromHandle(hdc), wd.ClientRect());
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
    case WM_ENABLE: {
        HWND hWnd = wd.hWnd;
        // hWnd and bRepaint are read before AfxBaseDefProc stores the text or state, and only
        // these two are used after it.
        const bool bRepaint = FaceShowsText();
        LRESULT r = AfxBaseDefProc(wd, message, wParam, lParam);
        if (bRepaint)
            ::InvalidateRect(hWnd, nullptr, TRUE);
        return r;
    }
    default:
        return AfxBaseDefProc(wd, message, wParam, lParam);
    }
}

QWidget* InnerWidgetProc::FocusWidget(WindowData& wd)
{
    (void)wd;
    return m_inner;
}

void InnerWidgetProc::Host(WindowData& wd, QWidget* pInner, Qt::Alignment align)
{
    auto* layout = new QVBoxLayout(wd.Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    // Zero margins let the widget fill the window. An empty align keeps the layout's stretching;
    // Qt::AlignTop keeps the widget at the top instead.
    if (align)
        layout->setAlignment(align);
    layout->addWidget(pInner);
    // With Qt::ClickFocus the widget is no Tab stop in Qt's own focus chain. Keyboard focus
    // reaches it only through the window's WM_SETFOCUS.
    pInner->setFocusPolicy(Qt::ClickFocus);
    m_inner = pInner;
    FilterInput(wd, pInner);
    // A scrolling widget (text editor, list) takes its clicks in its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(pInner))
        FilterInput(wd, area->viewport());
}

void InnerWidgetProc::FilterInput(WindowData& wd, QWidget* pPart)
{
    AfxInstallKeyFilter(pPart, wd.hWnd);
}

QWidget* InnerWidgetProc::KeyWidget(UINT vk)
{
    (void)vk;
    return m_inner;
}

LRESULT InnerWidgetProc::Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_inner)
        return AfxBaseDefProc(wd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(wd.hWnd, &ps);
        EndPaint(wd.hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        if (auto f = AfxGdiLookup(reinterpret_cast<HGDIOBJ>(wParam)))
            m_inner->setFont(AfxFontFromLogFont(f->lf));
        return AfxBaseDefProc(wd, message, wParam, lParam);
    case WM_ENABLE:
        m_inner->setEnabled(wParam != 0);
        return AfxBaseDefProc(wd, message, wParam, lParam);
    case WM_SETFOCUS:
        m_inner->setFocus(Qt::OtherFocusReason);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ::SetFocus(wd.hWnd);
        AfxForwardInnerEvent();
        return 0;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        AfxForwardInnerEvent();
        return 0;
    case WM_KEYDOWN:
        // Keys that are not editing keys stop here, answered with 0 and never reaching the widget.
        if (AfxIsEditingKey(static_cast<UINT>(wParam)))
            AfxForwardKeyToWidget(KeyWidget(static_cast<UINT>(wParam)), static_cast<UINT>(wParam), true);
        return 0;
    default:
        return AfxBaseDefProc(wd, message, wParam, lParam);
    }
}
