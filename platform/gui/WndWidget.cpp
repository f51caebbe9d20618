// The widget behind every window: Qt events become Windows messages.

#include "platform/gui/WndImpl.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

#include <utility>

// Declared for focusInEvent, which calls ::SetFocus only when this reports false, so a focus
// change the window layer is already making does not start a second one from inside Qt's focus
// event.
bool AfxIsSettingFocus();

namespace {

// One row of the table below, searched in order both from Qt to virtual key and back.
struct KeyPair {
    int qt;
    UINT vk;
};

// Key_Tab and Key_Backtab both give VK_TAB, and Return and Enter both give VK_RETURN; the reverse
// search takes the first match, so VK_TAB becomes Key_Tab and VK_RETURN Key_Return. Digits,
// letters and F-keys are handled by ranges, not rows.
const KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},        {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},
};


// Each coordinate is cut to int and then to 16 bits, so x = -3 travels as 0xFFFD and reads back as
// -3 only where the receiver sign-extends the word.
LPARAM pointParam(const QPointF& p)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<int>(p.x())), static_cast<WORD>(static_cast<int>(p.y())));
}

// Any button other than left or right counts as the middle one.
UINT buttonVk(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? VK_LBUTTON : b == Qt::RightButton ? VK_RBUTTON : VK_MBUTTON;
}

// Relies on each button's down, up and double-click messages being consecutive in Win32, so
// WM_LBUTTONDOWN + 2 is WM_LBUTTONDBLCLK.
UINT buttonMessage(Qt::MouseButton b, int kind)  // kind 0 down, 1 up, 2 double
{
    UINT base = b == Qt::LeftButton ? WM_LBUTTONDOWN : b == Qt::RightButton ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    return base + static_cast<UINT>(kind);
}

// Dispatched at once rather than queued, so the window procedure has run when this returns; the
// message's point is left at zero.
void dispatchInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{hWnd, message, wParam, lParam, GetTickCount(), {0, 0}};
    DispatchMessage(&msg);
}

// The Qt event being turned into a message for a window's inner widget;
// the class's default processing hands it on (AfxForwardInnerEvent).
struct InnerEvent {
    // Set only while the filter dispatches a mouse message and restored after it, so a nested
    // dispatch sees its own event.
    QWidget* widget = nullptr;
    QEvent* event = nullptr;
};
InnerEvent g_innerEvent;

// The inner widget being fed an event by its window's default processing
// (AfxForwardInnerEvent, AfxForwardKeyToWidget). Its filter lets that event
// through, and the window widgets above it drop it when the inner widget
// leaves it unhandled: as in Win32, a key or click the control's default
// processing does not use ends there instead of reaching the parent again.
QWidget* g_pFedWidget = nullptr;

// An input event the fed widget left unhandled, climbing to a widget above
// it: it is dropped there.
bool isFedEventClimbing(QObject* obj, QEvent* e)
{
    // The fed widget itself is excluded, so it still receives the event it is being fed.
    if (!g_pFedWidget || obj == g_pFedWidget || !AfxIsUserInput(e->type()) || !obj->isWidgetType())
        return false;
    return static_cast<QWidget*>(obj)->isAncestorOf(g_pFedWidget);
}

// A disabled top-level window takes no input, and neither do its children.
bool isInputBlocked(const WindowData* wd, QEvent* e)
{
    if (!wd || !AfxIsUserInput(e->type()))
        return false;
    // Only the topmost window's WS_DISABLED decides; a disabled child under an enabled top-level
    // window is not blocked here.
    while (wd->parent)
        wd = wd->parent;
    return (wd->dwStyle & WS_DISABLED) != 0;
}

// The previous fed widget is restored afterwards, so a feed nested in another leaves the outer one
// in force when it returns.
void feed(QWidget* w, QEvent* e)
{
    QWidget* saved = g_pFedWidget;
    g_pFedWidget = w;
    QCoreApplication::sendEvent(w, e);
    g_pFedWidget = saved;
}

// Sits on an inner widget and turns its key and mouse events into messages for m_hWnd before the
// widget sees them; returning true keeps the event from the widget.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, HWND hWnd) : QObject(parent), m_hWnd(hWnd) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // An event being fed passes untouched; otherwise it would be turned into messages again
        // and come back here.
        if (obj == g_pFedWidget)
            return false;
        if (isFedEventClimbing(obj, e) || isInputBlocked(AfxWindowData(m_hWnd), e)) {
            e->accept();
            return true;
        }
        auto* w = qobject_cast<QWidget*>(obj);
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // AfxKeyEventToMessages always returns true, so the inner widget never gets a key
            // event directly, only through feeding.
            return AfxKeyEventToMessages(m_hWnd, static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyPress);
        case QEvent::InputMethod: {
            // Composed text reaches the window as typed characters, so its
            // filters and limit see it; the widget keeps only the composing.
            auto* ime = static_cast<QInputMethodEvent*>(e);
            const QString commit = ime->commitString();
            if (!commit.isEmpty()) {
                // The commit string is cleared but the event still goes on (false), so the widget
                // shows the pre-edit text without inserting the committed characters itself.
                ime->setCommitString(QString());
                for (QChar ch : commit)
                    ::PostMessage(m_hWnd, WM_CHAR, ch.unicode(), 1);
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            WindowData* wd = AfxWindowData(m_hWnd);
            if (!wd || !wd->Widget() || !w)
                return false;
            auto* me = static_cast<QMouseEvent*>(e);
            // The lParam of a mouse message is relative to the window's own widget, so the point
            // is mapped from the inner widget up to it.
            QPoint p = w->mapTo(wd->Widget(), me->position().toPoint());
            UINT msg = WM_MOUSEMOVE;
            if (e->type() == QEvent::MouseButtonPress) {
                msg = buttonMessage(me->button(), 0);
                AfxSetKeyDown(buttonVk(me->button()), true);
            } else if (e->type() == QEvent::MouseButtonRelease) {
                msg = buttonMessage(me->button(), 1);
                AfxSetKeyDown(buttonVk(me->button()), false);
            } else if (e->type() == QEvent::MouseButtonDblClick) {
                // Without CS_DBLCLKS the class gets a double click as a second button-down (kind
                // 0), as in Win32.
                msg = buttonMessage(me->button(), (wd->nClassStyle & CS_DBLCLKS) ? 2 : 0);
            }
            InnerEvent saved = g_innerEvent;
            g_innerEvent = {w, e};
            dispatchInput(m_hWnd, msg, AfxQtMouseFlags(me->buttons(), me->modifiers()),
                          MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())));
            g_innerEvent = saved;
            // Always consumed; the inner widget gets the click only if the window's default
            // processing calls AfxForwardInnerEvent.
            return true;
        }
        default:
            return false;
        }
    }

private:
    HWND m_hWnd;
};

} // namespace

// Alt and other modifiers have no MK_ flag and are dropped; the left button with Shift gives
// MK_LBUTTON | MK_SHIFT.
UINT AfxQtMouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

// Key_C gives 'C' and Key_F5 gives VK_F1 + 4, which is VK_F5; any key not covered, such as
// punctuation, gives 0, and no key message is sent for it.
UINT AfxVirtualKeyFromQt(int qtKey)
{
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey)
            return k.vk;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<UINT>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<UINT>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    return 0;
}

int AfxQtKeyFromVirtualKey(UINT vk)
{
    for (const KeyPair& k : kKeys)
        if (k.vk == vk)
            return k.qt;
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + static_cast<int>(vk - 'A');
    // The upper bound is exclusive, so the 24 keys VK_F1 through VK_F24 map back to Key_F1 through
    // Key_F24.
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    return 0;
}

bool AfxIsEditingKey(UINT vk)
{
    // VK_PRIOR through VK_DOWN is the contiguous block of page up, page down, end, home and the
    // four arrows.
    return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE;
}

namespace {

// The characters a key press types, as Win32's TranslateMessage makes them:
// Ctrl+letter types its control character, whatever text the platform
// attached to the key.
QString typedText(QKeyEvent* e, UINT vk, bool bAlt)
{
    // Return always types "\r", whatever text the platform gave it.
    QString text = e->text();
    if (vk == VK_RETURN)
        text = QStringLiteral("\r");
    bool bCtrlOnly = (e->modifiers() & Qt::ControlModifier) && !bAlt;
    // Ctrl+C types character 3 ('C' - 'A' + 1); Ctrl together with Alt is left alone, so such
    // combinations keep the platform's text.
    if (bCtrlOnly && vk >= 'A' && vk <= 'Z')
        text = QChar(static_cast<char16_t>(vk - 'A' + 1));
    return text;
}

// The characters of the key press being pre-translated, for a
// PreTranslateMessage that translates the key itself.
struct PendingChars {
    QString text;
    bool bAlt = false;
    bool bTaken = false;
};
// Points at a PendingChars on AfxKeyEventToMessages' stack only while AfxPreTranslateMessage runs;
// null at any other time.
PendingChars* g_pPendingChars = nullptr;

} // namespace

BOOL TranslateMessage(const MSG* lpMsg)
{
    // Outside pre-translation, for any message but a key-down, or once the characters have been
    // posted, nothing is translated.
    if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN) || !g_pPendingChars ||
        g_pPendingChars->bTaken)
        return FALSE;
    // Marked taken first, so AfxKeyEventToMessages does not dispatch these characters a second
    // time.
    g_pPendingChars->bTaken = true;
    for (QChar ch : g_pPendingChars->text)
        if (ch.unicode() != 0)
            ::PostMessage(lpMsg->hwnd, g_pPendingChars->bAlt ? WM_SYSCHAR : WM_CHAR, ch.unicode(), 1);
    return !g_pPendingChars->text.isEmpty();
}

bool AfxKeyEventToMessages(HWND hWnd, QKeyEvent* e, bool bPress)
{
    // A key with no virtual key (0) sends no key message, but the characters it types are still
    // dispatched below.
    UINT vk = AfxVirtualKeyFromQt(e->key());
    bool bAlt = e->modifiers() & Qt::AltModifier;
    bool bEaten = false;
    PendingChars chars{bPress ? typedText(e, vk, bAlt) : QString(), bAlt, false};
    if (vk) {
        AfxSetKeyDown(vk, bPress);
        // Repeat count 1, bit 30 on auto-repeat, and bits 30 and 31 on release, so a release
        // carries 0xC0000001.
        LPARAM lParam = 1 | (e->isAutoRepeat() ? (1 << 30) : 0) | (bPress ? 0 : (3u << 30));
        UINT msg = bPress ? (bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bAlt ? WM_SYSKEYUP : WM_KEYUP);
        // GetKeyState follows the modifiers the key came with.
        if (vk != VK_SHIFT)
            AfxSetKeyDown(VK_SHIFT, (e->modifiers() & Qt::ShiftModifier) != 0);
        if (vk != VK_CONTROL)
            AfxSetKeyDown(VK_CONTROL, (e->modifiers() & Qt::ControlModifier) != 0);
        // As TranslateMessage: a key eaten by pre-translation types nothing.
        MSG m{hWnd, msg, vk, lParam, GetTickCount(), {0, 0}};
        // Swapped in and back out, so a key handled inside another key's pre-translation leaves
        // the outer pending characters in place.
        PendingChars* pOuter = std::exchange(g_pPendingChars, &chars);
        bEaten = AfxPreTranslateMessage(&m);
        g_pPendingChars = pOuter;
        // Sent from m as pre-translation left it, and only if that window still exists after
        // pre-translation.
        if (!bEaten && AfxWindowData(m.hwnd))
            ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
    }
    // Characters go out only for a press that pre-translation did not eat and whose characters
    // TranslateMessage has not already posted.
    if (bPress && !bEaten && !chars.bTaken && AfxWindowData(hWnd)) {
        for (QChar ch : chars.text) {
            if (ch.unicode() == 0)
                continue;
            dispatchInput(hWnd, bAlt ? WM_SYSCHAR : WM_CHAR, ch.unicode(), 1);
            // A character handler may destroy the window; the remaining characters are then
            // dropped.
            if (!AfxWindowData(hWnd))
                break;
        }
    }
    return true;
}

void AfxInstallKeyFilter(QWidget* pInner, HWND hWnd)
{
    // The filter is a child of the inner widget and is deleted with it.
    pInner->installEventFilter(new KeyFilter(pInner, hWnd));
}

bool AfxForwardInnerEvent()
{
    QWidget* w = g_innerEvent.widget;
    QEvent* e = g_innerEvent.event;
    if (!w || !e)
        return false;
    // Cleared before feeding, so each captured event is handed on at most once.
    g_innerEvent = {};
    feed(w, e);
    return true;
}

void AfxForwardKeyToWidget(QWidget* pInner, UINT vk, bool bDown)
{
    if (!pInner)
        return;
    // Modifiers come from GetKeyState, which AfxKeyEventToMessages keeps in step with the last key
    // event; the synthesised event carries no text.
    Qt::KeyboardModifiers mods;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= Qt::ShiftModifier;
    if (GetKeyState(VK_CONTROL) < 0)
        mods |= Qt::ControlModifier;
    QKeyEvent ev(bDown ? QEvent::KeyPress : QEvent::KeyRelease, AfxQtKeyFromVirtualKey(vk), mods);
    feed(pInner, &ev);
}

CWndWidget::CWndWidget(WindowData* pData, QWidget* pParent, Qt::WindowFlags flags)
    : QWidget(pParent, flags), m_pData(pData)
{
    // Tracking makes moves without a button arrive as WM_MOUSEMOVE; focus is managed through
    // SetFocus, not Qt's focus chain.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Qt does not fill the background first; AfxPaintWidget draws the whole region itself.
    setAttribute(Qt::WA_NoSystemBackground);
}

bool CWndWidget::event(QEvent* e)
{
    if (isFedEventClimbing(this, e) || isInputBlocked(m_pData, e)) {
        e->accept();
        return true;
    }
    // Only a top-level widget reports activation.
    if (m_pData && isWindow() && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)) {
        AfxNoteActivation(*m_pData, e->type() == QEvent::WindowActivate);
    }
    // Tab belongs to the dialog manager, not to Qt's focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // Called directly, so QWidget::event never runs its own focus-next handling for Tab.
            keyPressEvent(k);
            return true;
        }
    }
    return QWidget::event(e);
}

void CWndWidget::paintEvent(QPaintEvent* e)
{
    if (!m_pData)
        return;
    // Into Qt's backing store, or into a picture being rendered.
    QBackingStore* store = window()->backingStore();
    // When painting is redirected somewhere other than the backing store, as during render(), the
    // paint is not to the screen.
    bool bToScreen = store && redirected(nullptr) == store->paintDevice();
    AfxPaintWidget(*m_pData, e->region(), bToScreen);
}

void CWndWidget::mousePressEvent(QMouseEvent* e)
{
    if (!m_pData)
        return;
    AfxSetKeyDown(buttonVk(e->button()), true);
    dispatchInput(m_pData->hWnd, buttonMessage(e->button(), 0), AfxQtMouseFlags(e->buttons(), e->modifiers()),
                  pointParam(e->position()));
}

void CWndWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_pData)
        return;
    AfxSetKeyDown(buttonVk(e->button()), false);
    dispatchInput(m_pData->hWnd, buttonMessage(e->button(), 1), AfxQtMouseFlags(e->buttons(), e->modifiers()),
                  pointParam(e->position()));
}

void CWndWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!m_pData)
        return;
    AfxSetKeyDown(buttonVk(e->button()), true);
    int kind = (m_pData->nClassStyle & CS_DBLCLKS) ? 2 : 0;
    dispatchInput(m_pData->hWnd, buttonMessage(e->button(), kind), AfxQtMouseFlags(e->buttons(), e->modifiers()),
                  pointParam(e->position()));
}

void CWndWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_pData)
        return;
    HWND hWnd = m_pData->hWnd;
    // Cursor setting is skipped while a window holds capture; the hit test is always HTCLIENT.
    if (!GetCapture())
        ::SendMessage(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The WM_SETCURSOR handler may have destroyed the window, so the move goes out only if it
    // still exists.
    if (AfxWindowData(hWnd))
        dispatchInput(hWnd, WM_MOUSEMOVE, AfxQtMouseFlags(e->buttons(), e->modifiers()), pointParam(e->position()));
}

void CWndWidget::wheelEvent(QWheelEvent* e)
{
    if (!m_pData)
        return;
    // Partial deltas add up: three touchpad events of 40 send a single WM_MOUSEWHEEL of +120 on
    // the third and leave 0.
    m_nWheelRemainder += e->angleDelta().y();
    QPointF g = e->globalPosition();
    while (std::abs(m_nWheelRemainder) >= WHEEL_DELTA && m_pData) {
        int step = m_nWheelRemainder > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
        m_nWheelRemainder -= step;
        WPARAM w = MAKEWPARAM(static_cast<WORD>(AfxQtMouseFlags(e->buttons(), e->modifiers())), static_cast<WORD>(step));
        // A disabled window takes no input, the wheel neither.
        const bool bUnderPointer = m_pData->bWheelUnderPointer && !(m_pData->dwStyle & WS_DISABLED);
        // Without wheel-under-pointer, or when this window is disabled, the wheel goes to the
        // focus window, or to this one if nothing has focus.
        HWND target = bUnderPointer ? m_pData->hWnd : GetFocus() ? GetFocus() : m_pData->hWnd;
        dispatchInput(target, WM_MOUSEWHEEL, w, pointParam(g));
    }
    e->accept();
}

void CWndWidget::keyPressEvent(QKeyEvent* e)
{
    if (m_pData)
        AfxKeyEventToMessages(m_pData->hWnd, e, true);
}

void CWndWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (m_pData)
        AfxKeyEventToMessages(m_pData->hWnd, e, false);
}

void CWndWidget::enterEvent(QEnterEvent* e)
{
    (void)e;
}

void CWndWidget::leaveEvent(QEvent* e)
{
    (void)e;
    if (m_pData)
        AfxNoteMouseLeft(*m_pData);
}

void CWndWidget::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (m_pData && !AfxIsSettingFocus() && GetFocus() != m_pData->hWnd)
        ::SetFocus(m_pData->hWnd);
}

void CWndWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    WindowData* wd = m_pData;
    // Sizes set by the window manager (not by SetWindowPos) still reach the
    // program as WM_SIZE.
    if (!wd || !wd->bCreated || !isWindow())
        return;
    const CRect rcWindow = AfxTopLevelRect(*wd);
    const QSize windowSize(rcWindow.Width(), rcWindow.Height());
    // lastSize holds the outer rectangle's size, so resize events that leave it unchanged send no
    // WM_SIZE; the message itself carries the client size.
    if (windowSize != wd->lastSize) {
        wd->lastSize = windowSize;
        AfxInvalidate(*wd, QRegion(rect()), true);
        ::SendMessage(wd->hWnd, WM_SIZE, isMinimized() ? SIZE_MINIMIZED : isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED,
                      MAKELPARAM(static_cast<WORD>(width()), static_cast<WORD>(height())));
    }
}

void CWndWidget::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    WindowData* wd = m_pData;
    if (!wd || !wd->bCreated || !isWindow())
        return;
    const CRect rcWindow = AfxTopLevelRect(*wd);
    // As with size, WM_MOVE goes out only when the outer rectangle's corner actually changes.
    if (QPoint(rcWindow.left, rcWindow.top) != wd->lastPos) {
        wd->lastPos = QPoint(rcWindow.left, rcWindow.top);
        ::SendMessage(wd->hWnd, WM_MOVE, 0, AfxMoveParam(*wd, rcWindow.left, rcWindow.top));
    }
}

void CWndWidget::closeEvent(QCloseEvent* e)
{
    // The window decides itself, as with the close box on Windows; a window
    // disabled under a modal dialog cannot be closed.
    e->ignore();
    if (m_pData && !(m_pData->dwStyle & WS_DISABLED))
        ::SendMessage(m_pData->hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}
