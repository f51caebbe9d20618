// Focus, capture, mouse tracking, key state, timers and pre-translation.

#include "platform/gui/WndImpl.h"
#include "platform/gui/WheelTarget.h"

#include "platform/core/PostedMessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <mutex>
#include <set>
#include <utility>

namespace {

// Checked with AfxWindowData before each use, so a handle left here by a destroyed window reads as
// no focus.
HWND g_hWndFocus = nullptr;
HWND g_hWndCapture = nullptr;
// The window the pointer last moved over, per AfxNoteMouseMove; when another window takes its
// place, the old one gets its WM_MOUSELEAVE.
HWND g_hWndMouse = nullptr;
// True only while SetFocus hands Qt focus to a widget; read through AfxIsSettingFocus.
bool g_bSettingFocus = false;
// Virtual keys held down, mouse buttons included (VK_LBUTTON etc.). AfxSetKeyDown keeps it, and
// GetKeyState and AfxMouseKeyFlags read it.
std::set<UINT> g_keysDown;
// Thread-less timers live on the GUI thread; a UI thread may kill its own
// from its thread, so the map is shared under a lock.
std::mutex g_threadTimerLock;
std::map<UINT_PTR, QTimer*> g_threadTimers;
// Pre-incremented, so the first windowless timer gets id 0x7F01.
UINT_PTR g_nextThreadTimer = 0x7F00;

// A tick counts only while the map still holds this id with this very QTimer. KillTimer erases the
// entry first, so a tick that arrives before the queued stop does nothing.
bool IsThreadTimerLive(UINT_PTR id, const QTimer* pTimer)
{
    std::lock_guard guard(g_threadTimerLock);
    auto it = g_threadTimers.find(id);
    return it != g_threadTimers.end() && it->second == pTimer;
}

// Started on first use, so GetTickCount counts milliseconds since then. The DWORD cast wraps it
// after 2^32 ms.
QElapsedTimer& tickClock()
{
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t;
}

// Leaving ends hover tracking as well, so a window must call TrackMouseEvent again to hear of the
// next leave or hover.
void postLeave(WindowData& wd)
{
    wd.dwTrackFlags &= ~(TME_LEAVE | TME_HOVER);
    if (wd.hoverTimer)
        wd.hoverTimer->stop();
    ::PostMessage(wd.hWnd, WM_MOUSELEAVE, 0, 0);
}

void startHover(WindowData& wd)
{
    if (!wd.hoverTimer) {
        wd.hoverTimer = new QTimer();
        wd.hoverTimer->setSingleShot(true);
        HWND h = wd.hWnd;
        // Captures the handle rather than the WindowData, so a tick after the window is gone finds
        // nothing through AfxWindowData and posts nothing.
        QObject::connect(wd.hoverTimer, &QTimer::timeout, [h] {
            WindowData* w = AfxWindowData(h);
            if (!w || !(w->dwTrackFlags & TME_HOVER))
                return;
            // Hover fires once per request. The WORD casts store negative coordinates as 16-bit
            // values, e.g. -3 as 0xFFFD.
            w->dwTrackFlags &= ~TME_HOVER;
            ::PostMessage(h, WM_MOUSEHOVER, AfxMouseKeyFlags(),
                          MAKELPARAM(static_cast<WORD>(w->ptLastMouse.x()), static_cast<WORD>(w->ptLastMouse.y())));
        });
    }
    // Restarted on every move, so WM_MOUSEHOVER comes only after the pointer rests nHoverTime ms.
    wd.hoverTimer->start(static_cast<int>(wd.nHoverTime));
}

} // namespace

DWORD GetTickCount()
{
    return static_cast<DWORD>(tickClock().elapsed());
}

void AfxNoteMouseMove(WindowData& wd, LPARAM lParam, WPARAM wParam)
{
    (void)wParam;
    CPoint pt(lParam);
    wd.ptLastMouse = QPoint(pt.x, pt.y);
    // The pointer reached a different window; the previous one, if it tracks leaving, is told now.
    if (g_hWndMouse != wd.hWnd) {
        if (WindowData* old = AfxWindowData(g_hWndMouse))
            if (old->dwTrackFlags & TME_LEAVE)
                postLeave(*old);
        g_hWndMouse = wd.hWnd;
    }
    // With the capture a window keeps getting moves from outside itself;
    // leaving its client area still ends the tracking.
    if ((wd.dwTrackFlags & TME_LEAVE) && !wd.ClientRect().PtInRect(pt)) {
        postLeave(wd);
        // Cleared so that the next move inside counts as a fresh entry; AfxWindowData of the null
        // handle finds no old window to notify.
        g_hWndMouse = nullptr;
        return;
    }
    if (wd.dwTrackFlags & TME_HOVER)
        startHover(wd);
}

void AfxNoteMouseLeft(WindowData& wd)
{
    if (g_hWndMouse == wd.hWnd)
        g_hWndMouse = nullptr;
    if (wd.dwTrackFlags & TME_LEAVE)
        postLeave(wd);
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (!lpEventTrack)
        return FALSE;
    WindowData* wd = AfxWindowData(lpEventTrack->hwndTrack);
    if (!wd)
        return FALSE;
    DWORD flags = lpEventTrack->dwFlags;
    // The checks run in order: query, then cancel, then set. Cancel clears only the kinds named
    // with it, and a query leaves everything as it was.
    if (flags & TME_QUERY) {
        lpEventTrack->dwFlags = wd->dwTrackFlags;
        return TRUE;
    }
    if (flags & TME_CANCEL) {
        wd->dwTrackFlags &= ~(flags & (TME_HOVER | TME_LEAVE));
        if ((flags & TME_HOVER) && wd->hoverTimer)
            wd->hoverTimer->stop();
        return TRUE;
    }
    if (flags & TME_HOVER) {
        // HOVER_DEFAULT maps to 400 ms, the same as WindowData's initial nHoverTime.
        wd->nHoverTime = lpEventTrack->dwHoverTime == HOVER_DEFAULT ? 400 : lpEventTrack->dwHoverTime;
        wd->dwTrackFlags |= TME_HOVER;
        startHover(*wd);
    }
    if (flags & TME_LEAVE) {
        wd->dwTrackFlags |= TME_LEAVE;
        // Not over the window: the leave comes at once, as on Windows.
        if (g_hWndMouse != wd->hWnd)
            postLeave(*wd);
    }
    return TRUE;
}

void AfxForgetWindow(WindowData& wd)
{
    if (g_hWndCapture == wd.hWnd)
        ReleaseCapture();
    if (g_hWndMouse == wd.hWnd)
        g_hWndMouse = nullptr;
    // Walks from the focused window up through its parents. If the dying window is the focus or
    // one of its ancestors, no window keeps the focus. The walk stops at a top-level window or an
    // unknown handle.
    for (HWND h = g_hWndFocus; h; h = GetParent(h)) {
        if (h == wd.hWnd) {
            g_hWndFocus = nullptr;
            break;
        }
        WindowData* f = AfxWindowData(h);
        if (!f || !f->parent)
            break;
    }
}

HWND SetFocus(HWND hWnd)
{
    HWND hOld = g_hWndFocus;
    if (!AfxWindowData(hOld))
        hOld = nullptr;
    WindowData* wd = AfxWindowData(hWnd);
    // An unknown non-null handle changes nothing; the caller still gets the current focus.
    if (hWnd && !wd)
        return hOld;
    if (hWnd == hOld)
        return hOld;
    // The focus is set before WM_KILLFOCUS, so the losing window's handler already sees the new
    // focus.
    g_hWndFocus = hWnd;
    if (hOld)
        ::SendMessage(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed the target; then no
    // Qt focus is given and no WM_SETFOCUS is sent.
    if (hWnd && g_hWndFocus == hWnd && AfxWindowData(hWnd)) {
        wd = AfxWindowData(hWnd);
        // The class's inner widget (an edit's, say) takes Qt focus when it has one; otherwise the
        // client widget does.
        QWidget* target = wd->proc ? wd->proc->FocusWidget(*wd) : nullptr;
        if (!target)
            target = wd->Widget();
        if (target) {
            g_bSettingFocus = true;
            target->setFocus(Qt::OtherFocusReason);
            g_bSettingFocus = false;
        }
        ::SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
    }
    return hOld;
}

void AfxNoteActivation(WindowData& wd, bool bActive)
{
    // A pop-up shown without activation (a drop-down list) is never the
    // active window on Windows, though some platforms activate it anyway;
    // its owner keeps the activation and the focus.
    if (wd.bShownNoActivate)
        return;
    if (!bActive) {
        // Deactivation caused by a no-activate pop-up taking Qt's activation is ignored, so the
        // owner keeps its focus.
        WindowData* pNew = AfxWindowDataOfWidget(QApplication::activeWindow());
        if (pNew && pNew->bShownNoActivate)
            return;
    }
    const HWND hWnd = wd.hWnd;
    ::SendMessage(hWnd, WM_ACTIVATE, bActive ? WA_ACTIVE : WA_INACTIVE, 0);
    // The WM_ACTIVATE handler may have destroyed the window.
    WindowData* pData = AfxWindowData(hWnd);
    if (!pData)
        return;
    const HWND hFocus = GetFocus();
    const bool bFocusInside = hFocus && (hFocus == hWnd || IsChild(hWnd, hFocus));
    if (!bActive) {
        // The focused control hears WM_KILLFOCUS, so a typed value is
        // committed when the user turns to another window.
        if (bFocusInside) {
            pData->hWndLastFocus = hFocus;
            SetFocus(nullptr);
        }
        return;
    }
    if (bFocusInside)
        return;
    // Cleared as it is read, so a remembered focus is used at most once. It is restored only if it
    // is still a visible, enabled child; otherwise the top-level window itself takes the focus.
    const HWND hLast = std::exchange(pData->hWndLastFocus, nullptr);
    if (hLast && IsChild(hWnd, hLast) && IsWindowVisible(hLast) && IsWindowEnabled(hLast))
        SetFocus(hLast);
    else
        SetFocus(hWnd);
}

bool AfxIsSettingFocus()
{
    return g_bSettingFocus;
}

namespace {

BOOL showCaret(HWND hWnd, bool bShow)
{
    HWND hFocus = GetFocus();
    // A null handle means the focused window. Only the focused window whose class answers
    // ShowCaretOf reports success.
    if (!hWnd)
        hWnd = hFocus;
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || hWnd != hFocus || !wd->proc)
        return FALSE;
    return wd->proc->ShowCaretOf(*wd, bShow);
}

} // namespace

BOOL HideCaret(HWND hWnd)
{
    return showCaret(hWnd, false);
}

BOOL ShowCaret(HWND hWnd)
{
    return showCaret(hWnd, true);
}

void CWnd::HideCaret()
{
    ::HideCaret(m_hWnd);
}

void CWnd::ShowCaret()
{
    ::ShowCaret(m_hWnd);
}

HWND GetFocus()
{
    return AfxWindowData(g_hWndFocus) ? g_hWndFocus : nullptr;
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

HWND SetCapture(HWND hWnd)
{
    HWND hOld = AfxWindowData(g_hWndCapture) ? g_hWndCapture : nullptr;
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return hOld;
    // An unknown window changes nothing, and the current capture is returned.
    g_hWndCapture = hWnd;
    // The headless platform has no grab; the layer's own capture suffices.
    if (QWidget* w = wd->Widget())
        if (w->isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen"))
            w->grabMouse();
    // WM_CAPTURECHANGED goes only to a different previous holder, with the new holder in lParam.
    if (hOld && hOld != hWnd)
        ::SendMessage(hOld, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return hOld;
}

HWND GetCapture()
{
    return AfxWindowData(g_hWndCapture) ? g_hWndCapture : nullptr;
}

BOOL ReleaseCapture()
{
    HWND hOld = g_hWndCapture;
    // Cleared before WM_CAPTURECHANGED is sent, so the handler's GetCapture sees none. The result
    // is TRUE even when nothing was captured.
    g_hWndCapture = nullptr;
    WindowData* wd = AfxWindowData(hOld);
    if (!wd)
        return TRUE;
    if (QWidget* w = wd->Widget())
        if (QWidget::mouseGrabber() == w)
            w->releaseMouse();
    ::SendMessage(hOld, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

void AfxTakeWheelUnderPointer(HWND hWnd, BOOL bTake)
{
    if (WindowData* wd = AfxWindowData(hWnd))
        wd->bWheelUnderPointer = bTake != FALSE;
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    QPoint p = QCursor::pos();
    lpPoint->x = p.x();
    lpPoint->y = p.y();
    return TRUE;
}

bool AfxPointerWarpTook(const QString& platformName, QPoint asked, QPoint after)
{
    // Wayland never lets a program move the pointer; an X server may
    // ignore the warp (XWayland), which shows in where the pointer is.
    if (platformName.startsWith(QLatin1String("wayland")))
        return false;
    return after == asked;
}

BOOL SetCursorPos(int X, int Y)
{
    const QString platformName = QGuiApplication::platformName();
    if (!platformName.startsWith(QLatin1String("wayland")))
        QCursor::setPos(X, Y);
    // TRUE only when the pointer ended where it was asked to go; on Wayland no move is even tried.
    return AfxPointerWarpTook(platformName, QPoint(X, Y), QCursor::pos());
}

BOOL ClipCursor(const RECT* lpRect)
{
    (void)lpRect;
    return TRUE;
}

void AfxSetKeyDown(UINT vk, bool bDown)
{
    if (bDown)
        g_keysDown.insert(vk);
    else
        g_keysDown.erase(vk);
}

SHORT GetKeyState(int nVirtKey)
{
    // Only the high bit is ever set: 0x8000 as SHORT is negative, so a "< 0" test means down. The
    // toggle bit is always clear.
    return g_keysDown.count(static_cast<UINT>(nVirtKey)) ? static_cast<SHORT>(0x8000) : 0;
}

UINT AfxMouseKeyFlags()
{
    UINT flags = 0;
    if (g_keysDown.count(VK_SHIFT))
        flags |= MK_SHIFT;
    if (g_keysDown.count(VK_CONTROL))
        flags |= MK_CONTROL;
    if (g_keysDown.count(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (g_keysDown.count(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (g_keysDown.count(VK_MBUTTON))
        flags |= MK_MBUTTON;
    return flags;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    AfxEnsureGuiApplication();
    // Clamped to Qt's int range, e.g. 0xFFFFFFFF becomes 2147483647 ms.
    int ms = static_cast<int>(std::min<UINT>(uElapse, 0x7FFFFFFF));
    if (!hWnd) {
        std::unique_lock guard(g_threadTimerLock);
        // A nonzero id that is already live restarts that timer. Any other request, including a
        // nonzero id not in the map, gets a fresh id.
        UINT_PTR id = nIDEvent && g_threadTimers.count(nIDEvent) ? nIDEvent : ++g_nextThreadTimer;
        QTimer*& t = g_threadTimers[id];
        if (!t) {
            t = new QTimer();
            QTimer* pTimer = t;
            QObject::connect(t, &QTimer::timeout, [id, pTimer, lpTimerFunc] {
                // A kill from another thread may come before its stop is run here.
                if (lpTimerFunc && IsThreadTimerLive(id, pTimer))
                    lpTimerFunc(nullptr, WM_TIMER, id, GetTickCount());
            });
        }
        QTimer* pTimer = t;
        // The lock is released before the timer is started.
        guard.unlock();
        pTimer->start(ms);
        return id;
    }
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return 0;
    QTimer*& t = wd->timers[nIDEvent];
    // Setting an id the window already uses replaces its timer, restarting the count with the new
    // interval.
    delete t;
    t = new QTimer();
    QObject::connect(t, &QTimer::timeout, [hWnd, nIDEvent, lpTimerFunc] {
        if (!AfxWindowData(hWnd))
            return;
        // With a callback, the callback runs instead of WM_TIMER being sent.
        if (lpTimerFunc)
            lpTimerFunc(hWnd, WM_TIMER, nIDEvent, GetTickCount());
        else
            ::SendMessage(hWnd, WM_TIMER, nIDEvent, 0);
    });
    t->start(ms);
    // An id of 0 is reported back as 1.
    return nIDEvent ? nIDEvent : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    if (!hWnd) {
        QTimer* pTimer = nullptr;
        {
            std::lock_guard guard(g_threadTimerLock);
            auto it = g_threadTimers.find(uIDEvent);
            if (it == g_threadTimers.end())
                return FALSE;
            pTimer = it->second;
            g_threadTimers.erase(it);
        }
        // A QTimer stops only on its own thread: from elsewhere the stop is
        // queued there, and the tick meanwhile finds the id gone.
        auto stop = [pTimer] {
            pTimer->stop();
            pTimer->deleteLater();
        };
        if (QThread::currentThread() == pTimer->thread())
            stop();
        else
            QMetaObject::invokeMethod(pTimer, stop, Qt::QueuedConnection);
        return TRUE;
    }
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return FALSE;
    auto it = wd->timers.find(uIDEvent);
    if (it == wd->timers.end())
        return FALSE;
    // The timer may be the one whose tick is running now.
    it->second->stop();
    // deleteLater rather than delete, because this may run inside that timer's own timeout.
    it->second->deleteLater();
    wd->timers.erase(it);
    return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    // Offers the message to each attached object from the target up through its parents; the first
    // TRUE stops it. Windows without an object are passed over, and an unknown handle ends the
    // walk with FALSE.
    for (HWND h = pMsg->hwnd; h;) {
        WindowData* wd = AfxWindowData(h);
        if (!wd)
            return FALSE;
        CWnd* p = wd->pWnd;
        // Read before PreTranslateMessage, which may destroy the window.
        HWND hNext = wd->parent ? wd->parent->hWnd : nullptr;
        if (p && p->PreTranslateMessage(pMsg))
            return TRUE;
        h = hNext;
    }
    return FALSE;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    AfxEnsureGuiApplication();
    {
        CPostedMessageHold hold;
        // Qt's events are pumped first, so messages their handlers post can be found by this same
        // call.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    bool bAnyNumber = wMsgFilterMin == 0 && wMsgFilterMax == 0;
    QueuedMessage m{};
    BOOL bFound = PeekPostedMessage(
        m,
        [&](const QueuedMessage& q) {
            // A window filter accepts that window and its children. A range of 0,0 accepts any
            // message.
            if (hWnd && q.hWnd != hWnd && !::IsChild(hWnd, q.hWnd))
                return false;
            return bAnyNumber || (q.message >= wMsgFilterMin && q.message <= wMsgFilterMax);
        },
        (wRemoveMsg & PM_REMOVE) != 0);
    if (bFound && lpMsg) {
        POINT pt{};
        ::GetCursorPos(&pt);
        *lpMsg = MSG{m.hWnd, m.message, m.wParam, m.lParam, GetTickCount(), pt};
    }
    return bFound;
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (!lpMsg)
        return 0;
    // Copied because PreTranslateMessage takes a writable MSG. The message is then sent
    // synchronously, and 0 is returned when it was pre-translated.
    MSG msg = *lpMsg;
    if (AfxPreTranslateMessage(&msg))
        return 0;
    return ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}
