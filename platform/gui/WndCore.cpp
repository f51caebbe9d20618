// The window table, creation and destruction, and message dispatch.

#include "platform/gui/WndImpl.h"

#include "platform/gui/SysInfo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMetaObject>
#include <QTimer>

#include <atomic>
#include <unordered_map>

void AfxRegisterStandardClasses();

namespace {

std::unordered_map<HWND, WindowData*>& windowTable()
{
    static auto* table = new std::unordered_map<HWND, WindowData*>;
    return *table;
}

std::map<std::string, WndClassInfo>& classTable()
{
    static auto* table = new std::map<std::string, WndClassInfo>;
    return *table;
}

// Records of destroyed windows live until no dispatch is running, so a
// handler that destroys its own window returns safely.
std::vector<std::unique_ptr<WindowData>>& graveyard()
{
    static auto* dead = new std::vector<std::unique_ptr<WindowData>>;
    return *dead;
}

int g_nDispatchDepth = 0;
// Dispatch depth at which the posted queue is being run (-1: not running);
// messages it hands out directly are the loop's, so input is pre-translated,
// also inside a modal loop started by a handler.
int g_nPumpBase = -1;
std::vector<MSG> g_msgStack;
std::atomic<bool> g_bWakePending{false};

struct DispatchGuard {
    DispatchGuard() { ++g_nDispatchDepth; }
    ~DispatchGuard()
    {
        if (--g_nDispatchDepth == 0)
            graveyard().clear();
    }
};

bool isInputMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

int runPostedMessages()
{
    g_bWakePending = false;
    int saved = g_nPumpBase;
    g_nPumpBase = g_nDispatchDepth;
    const int nRan = DispatchPostedMessages();
    g_nPumpBase = saved;
    return nRan;
}

// Windows hands out posted messages before later input, so a key whose
// handler moves the focus by a posted message has moved it before the next
// key is read, however many keys wait. Qt delivers all the input it has
// queued before its posted events: the posted queue runs before each input
// event from the window system.
class CPostedBeforeInput : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked)
            ++m_nModalShowings;
        // A key's shortcut check comes before its press, which goes on
        // whatever happens to the check: the press is the key's turn.
        if (!e->spontaneous() || !AfxIsUserInput(e->type()) || e->type() == QEvent::ShortcutOverride)
            return false;
        const int nModalBefore = m_nModalShowings;
        // What the handlers post meanwhile goes first too; a message that
        // posts itself again must not keep the input out for ever.
        for (int nRound = 0; nRound < 16 && PendingPostedMessageCount() > 0; ++nRound)
            if (runPostedMessages() == 0)
                break;
        // A handler ran a modal window, which took the input given while it
        // was up: this older event was aimed at a window it blocked, and
        // ends here as it would at a disabled window.
        return m_nModalShowings != nModalBefore;
    }

private:
    int m_nModalShowings = 0;
};

} // namespace

bool AfxIsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

QWidget* WindowData::Widget() const
{
    return widget.data();
}

QWidget* WindowData::Outer() const
{
    return frame ? frame.data() : widget.data();
}

QPoint WindowData::ClientPos() const
{
    QPoint pos = widget ? widget->pos() : QPoint();
    return frame ? frame->pos() + pos : pos;
}

LPARAM AfxMoveParam(const WindowData& wd, int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x + wd.edges.left), static_cast<WORD>(y + wd.edges.top));
}

QSize WindowData::ClientSizeIn(QSize outer) const
{
    return QSize(std::max(0, outer.width() - edges.left - edges.right),
                 std::max(0, outer.height() - edges.top - edges.bottom));
}

CRect WindowData::ClientRect() const
{
    QWidget* w = Widget();
    if (!w)
        return CRect();
    int cx = w->width();
    int cy = w->height();
    if (scroll[SB_VERT].bShown)
        cx = std::max(0, cx - GetSystemMetrics(SM_CXVSCROLL));
    if (scroll[SB_HORZ].bShown)
        cy = std::max(0, cy - GetSystemMetrics(SM_CYHSCROLL));
    return CRect(0, 0, cx, cy);
}

void AfxRegisterClassInfo(const char* lpszClassName, WndClassInfo info)
{
    CString name(lpszClassName);
    name.MakeUpper();
    classTable()[name.str()] = std::move(info);
}

const WndClassInfo* AfxFindClassInfo(const char* lpszClassName)
{
    if (!lpszClassName || IS_INTRESOURCE(lpszClassName))
        return nullptr;
    CString name(lpszClassName);
    name.MakeUpper();
    auto it = classTable().find(name.str());
    return it == classTable().end() ? nullptr : &it->second;
}

WindowData* AfxWindowData(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    auto it = windowTable().find(hWnd);
    return it == windowTable().end() ? nullptr : it->second;
}

WindowData* AfxWindowData(const CWnd* pWnd)
{
    return pWnd ? AfxWindowData(pWnd->m_hWnd) : nullptr;
}

LRESULT WndClassProc::Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return AfxBaseDefProc(wd, message, wParam, lParam);
}

const MSG& AfxGetCurrentMessage()
{
    static const MSG none{};
    return g_msgStack.empty() ? none : g_msgStack.back();
}

LRESULT AfxCallClassProc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (wd.proc)
        return wd.proc->Proc(wd, message, wParam, lParam);
    return AfxBaseDefProc(wd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd)
        return 0;
    DispatchGuard guard;
    if (g_nPumpBase >= 0 && g_nDispatchDepth == g_nPumpBase + 1 && isInputMessage(message)) {
        MSG msg{hWnd, message, wParam, lParam, 0, {0, 0}};
        if (AfxPreTranslateMessage(&msg))
            return 0;
        wd = AfxWindowData(hWnd);
        if (!wd)
            return 0;
        wParam = msg.wParam;
        lParam = msg.lParam;
    }
    if (message == WM_MOUSEMOVE)
        AfxNoteMouseMove(*wd, lParam, wParam);
    // An up-down with UDS_ARROWKEYS takes the arrow keys of its buddy.
    if (message == WM_KEYDOWN && wd->hUpDown) {
        WindowData* ud = AfxWindowData(wd->hUpDown);
        bool bHorz = ud && (ud->dwStyle & 0x40);
        WPARAM up = bHorz ? VK_RIGHT : VK_UP;
        WPARAM down = bHorz ? VK_LEFT : VK_DOWN;
        if (ud && (ud->dwStyle & 0x20) && (wParam == up || wParam == down)) {
            AfxCallWndProc(ud->hWnd, UM_UPDOWN_STEP, wParam == up ? 1 : static_cast<WPARAM>(-1), 0);
            return 0;
        }
    }
    g_msgStack.push_back(MSG{hWnd, message, wParam, lParam, 0, {0, 0}});
    LRESULT lResult;
    if (wd->pWnd)
        lResult = wd->pWnd->WindowProc(message, wParam, lParam);
    else
        lResult = AfxCallClassProc(*wd, message, wParam, lParam);
    g_msgStack.pop_back();
    return lResult;
}

void AfxEnsureGuiApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "nerio";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    // The program decides itself when to quit: closing the last window must
    // not end every later modal loop.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    static bool bInstalled = false;
    if (bInstalled)
        return;
    bInstalled = true;
    AfxRegisterStandardClasses();
    SetGuiThread();
    QCoreApplication::instance()->installEventFilter(new CPostedBeforeInput(QCoreApplication::instance()));
    SetPostedMessageWakeup([] {
        if (g_bWakePending.exchange(true))
            return;
        QCoreApplication* app = QCoreApplication::instance();
        if (app)
            QMetaObject::invokeMethod(app, [] { runPostedMessages(); }, Qt::QueuedConnection);
    });
    if (PendingPostedMessageCount() > 0)
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { runPostedMessages(); }, Qt::QueuedConnection);
    // Display changes reach every top-level window as WM_DISPLAYCHANGE.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QObject::connect(screen, &QScreen::geometryChanged, QCoreApplication::instance(), [](const QRect& g) {
            for (HWND h : AfxAllWindows())
                if (WindowData* wd = AfxWindowData(h); wd && wd->IsTopLevel())
                    ::SendMessage(h, WM_DISPLAYCHANGE, 32,
                                  MAKELPARAM(static_cast<WORD>(g.width()), static_cast<WORD>(g.height())));
        });
    }
}

void AfxPumpMessages()
{
    AfxEnsureGuiApplication();
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        runPostedMessages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (PendingPostedMessageCount() == 0 && !AfxRepaintsDue())
            break;
    }
}

void AfxPumpMessagesFor(int nMilliseconds)
{
    AfxEnsureGuiApplication();
    QEventLoop loop;
    QTimer::singleShot(nMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    AfxPumpMessages();
}

HWND AfxCreateWindow(CWnd* pWnd, DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                     int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT nID, LPVOID lpParam)
{
    AfxEnsureGuiApplication();
    WindowData* parentData = AfxWindowData(hWndParent);
    // As Windows: WS_POPUP together with WS_CHILD makes an owned pop-up.
    bool bChildStyle = (dwStyle & (WS_CHILD | WS_POPUP)) == WS_CHILD;
    bool bChild = bChildStyle && parentData;
    if (bChildStyle && !parentData)
        return nullptr;

    auto data = std::make_unique<WindowData>();
    WindowData* wd = data.get();
    const WndClassInfo* info = AfxFindClassInfo(lpszClassName);
    if (!info)
        info = AfxFindClassInfo("AfxWnd");
    if (info) {
        if (info->factory)
            wd->proc = info->factory();
        wd->nClassStyle = info->nClassStyle;
        wd->hbrBackground = info->hbrBackground;
        wd->hCursor = info->hCursor;
    }
    wd->strClass = (lpszClassName && !IS_INTRESOURCE(lpszClassName)) ? lpszClassName : "AfxWnd";
    wd->dwStyle = dwStyle & ~WS_VISIBLE;
    wd->dwExStyle = dwExStyle;
    wd->nID = bChild ? static_cast<int>(nID) : 0;
    wd->strText = lpszWindowName ? lpszWindowName : "";
    if (bChild) {
        wd->parent = parentData;
    } else if (parentData) {
        WindowData* top = parentData;
        while (top->parent)
            top = top->parent;
        AfxSetOwner(*wd, top);
    }

    // The handler looks the record up at each call: a destroyed window's
    // queued messages find nothing.
    auto cell = std::make_shared<HWND>(nullptr);
    HWND hWnd = RegisterMessageTarget(
        [cell](UINT message, WPARAM wParam, LPARAM lParam) { return AfxCallWndProc(*cell, message, wParam, lParam); });
    *cell = hWnd;
    wd->hWnd = hWnd;
    windowTable()[hWnd] = data.release();

    QWidget* parentWidget = nullptr;
    Qt::WindowFlags flags;
    if (bChild) {
        parentWidget = wd->parent->Widget();
    } else {
        parentWidget = wd->owner ? wd->owner->Widget() : nullptr;
        flags = AfxTopLevelFlags(dwStyle, dwExStyle, wd->owner != nullptr);
        wd->edges = AfxTopLevelFrameOf(dwStyle, dwExStyle);
    }
    // A child's edge is a frame around its client widget; classes that draw
    // their own (a Qt widget's frame) get none.
    if (bChild && !(wd->proc && wd->proc->DrawsOwnEdge()))
        wd->edges = AfxEdgesOf(dwStyle, dwExStyle);
    CWndWidget* widget = nullptr;
    if (bChild && !wd->edges.IsRectNull()) {
        auto* frame = new CWndEdgeFrame(wd, parentWidget);
        frame->hide();
        frame->setGeometry(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
        wd->frame = frame;
        widget = new CWndWidget(wd, frame, flags);
        widget->setGeometry(QRect(QPoint(wd->edges.left, wd->edges.top), wd->ClientSizeIn(QSize(nWidth, nHeight))));
    } else {
        widget = new CWndWidget(wd, parentWidget, flags);
        // Qt shows a child with its parent unless it was hidden on purpose.
        widget->hide();
        if (bChild)
            widget->setGeometry(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
    }
    wd->widget = widget;
    if (!bChild)
        AfxPlaceTopLevel(*wd, QPoint(x, y), QSize(std::max(nWidth, 0), std::max(nHeight, 0)));
    if (wd->parent)
        wd->parent->children.push_back(wd);
    if (!bChild)
        widget->setWindowTitle(QString::fromUtf8(wd->strText.GetString()));
    if (dwStyle & WS_DISABLED)
        wd->Outer()->setEnabled(false);
    if (pWnd) {
        wd->pWnd = pWnd;
        pWnd->m_hWnd = hWnd;
    }
    if (wd->proc)
        wd->proc->OnCreated(*wd);
    AfxApplyStyle(*wd);
    // As a subclassed window, an object's own creation lets it adjust the
    // window first (a skinned button makes itself owner-drawn).
    if (pWnd)
        pWnd->PreSubclassWindow();
    wd = AfxWindowData(hWnd);
    if (!wd)
        return nullptr;
    AfxInvalidate(*wd, QRegion(0, 0, widget->width(), widget->height()), true);

    CREATESTRUCT cs{lpParam, nullptr, nullptr, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (AfxCallWndProc(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (WindowData* dead = AfxWindowData(hWnd))
            AfxDestroyWindow(*dead);
        return nullptr;
    }
    wd = AfxWindowData(hWnd);
    if (!wd)
        return nullptr;
    wd->bCreated = true;
    if ((dwStyle & (WS_HSCROLL | WS_VSCROLL)) && !(wd->proc && wd->proc->ScrollsItself())) {
        wd->scroll[SB_HORZ].bShown = (dwStyle & WS_HSCROLL) != 0;
        wd->scroll[SB_VERT].bShown = (dwStyle & WS_VSCROLL) != 0;
        AfxLayoutScrollBars(*wd);
    }
    // Windows sends the first size and position before the window shows.
    if (bChild) {
        wd->lastSize = wd->Outer()->size();
        wd->lastPos = wd->Outer()->pos();
    } else {
        const CRect rcWindow = AfxTopLevelRect(*wd);
        wd->lastSize = QSize(rcWindow.Width(), rcWindow.Height());
        wd->lastPos = QPoint(rcWindow.left, rcWindow.top);
    }
    CRect client = wd->ClientRect();
    AfxCallWndProc(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    if (AfxWindowData(hWnd))
        AfxCallWndProc(hWnd, WM_MOVE, 0, AfxMoveParam(*AfxWindowData(hWnd), x, y));
    if ((dwStyle & WS_VISIBLE) && AfxWindowData(hWnd))
        ShowWindow(hWnd, SW_SHOWNA);
    return AfxWindowData(hWnd) ? hWnd : nullptr;
}

void AfxDestroyWindow(WindowData& wd)
{
    if (wd.bDestroying)
        return;
    wd.bDestroying = true;
    HWND hWnd = wd.hWnd;
    // Children of a window being destroyed are hidden with it already.
    if (QWidget* w = wd.Outer(); w && (!wd.parent || !wd.parent->bDestroying))
        w->hide();
    // Owned pop-ups go first, as on Windows.
    std::vector<HWND> owned;
    for (WindowData* other : wd.owned)
        if (!other->bDestroying)
            owned.push_back(other->hWnd);
    for (HWND h : owned)
        if (WindowData* o = AfxWindowData(h))
            AfxDestroyWindow(*o);

    AfxForgetWindow(wd);
    AfxCallWndProc(hWnd, WM_DESTROY, 0, 0);
    std::vector<HWND> kids;
    for (WindowData* c : wd.children)
        kids.push_back(c->hWnd);
    for (HWND h : kids)
        if (WindowData* c = AfxWindowData(h))
            AfxDestroyWindow(*c);
    for (auto& [id, timer] : wd.timers)
        delete timer;
    wd.timers.clear();
    delete wd.hoverTimer;
    wd.hoverTimer = nullptr;
    AfxCallWndProc(hWnd, WM_NCDESTROY, 0, 0);

    UnregisterMessageTarget(hWnd);
    if (wd.parent) {
        auto& sib = wd.parent->children;
        if (auto it = std::find(sib.begin(), sib.end(), &wd); it != sib.end())
            sib.erase(it);
    }
    AfxSetOwner(wd, nullptr);
    for (WindowData* other : wd.owned)
        other->owner = nullptr;
    wd.owned.clear();
    if (wd.hWindowRgn) {
        DeleteObject(wd.hWindowRgn);
        wd.hWindowRgn = nullptr;
    }
    auto it = windowTable().find(hWnd);
    std::unique_ptr<WindowData> record(it != windowTable().end() ? it->second : nullptr);
    if (it != windowTable().end())
        windowTable().erase(it);
    if (CWndWidget* w = wd.widget.data()) {
        w->m_pData = nullptr;
        // A child's widget goes with its parent's, when that goes too, and
        // an edged window's with its frame.
        if (!wd.frame && (!wd.parent || !wd.parent->bDestroying))
            w->deleteLater();
    }
    if (auto* f = static_cast<CWndEdgeFrame*>(wd.frame.data())) {
        f->m_pData = nullptr;
        if (!wd.parent || !wd.parent->bDestroying)
            f->deleteLater();
    }
    wd.widget = nullptr;
    wd.frame = nullptr;
    CWnd* pWnd = wd.pWnd;
    wd.pWnd = nullptr;
    if (wd.pTempWnd)
        wd.pTempWnd->m_hWnd = nullptr;
    wd.hWnd = nullptr;
    graveyard().push_back(std::move(record));
    if (pWnd) {
        pWnd->m_hWnd = nullptr;
        pWnd->PostNcDestroy();
    }
    if (g_nDispatchDepth == 0)
        graveyard().clear();
}

void AfxSetOwner(WindowData& wd, WindowData* owner)
{
    if (wd.owner == owner)
        return;
    if (wd.owner) {
        auto& list = wd.owner->owned;
        if (auto it = std::find(list.begin(), list.end(), &wd); it != list.end())
            list.erase(it);
    }
    wd.owner = owner;
    if (owner)
        owner->owned.push_back(&wd);
}

std::vector<HWND> AfxAllWindows()
{
    std::vector<HWND> all;
    for (auto& [h, wd] : windowTable())
        all.push_back(h);
    return all;
}
