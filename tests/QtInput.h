#pragma once
// Real Qt input for window tests: events go to the Qt widget a user's input
// would reach (the widget under the point for the mouse; for keys the Qt
// widget inside an edit or combo window, else the window's own widget) and
// travel the layer's whole path from Qt to messages. Test programs that use
// it link Qt6::Test.

#include "platform/gui/WndImpl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

#include <cctype>

inline QWidget* QtWindowWidget(CWnd& wnd)
{
    WindowData* wd = AfxWindowData(&wnd);
    return wd ? wd->Widget() : nullptr;
}

// Where the window's keys land when it has the focus.
inline QWidget* QtKeyWidget(CWnd& wnd)
{
    WindowData* wd = AfxWindowData(&wnd);
    if (!wd)
        return nullptr;
    QWidget* inner = wd->proc ? wd->proc->FocusWidget(*wd) : nullptr;
    return inner ? inner : wd->Widget();
}

// The widget under a client point of the window, as Qt delivers a click
// there, and the point in its coordinates.
inline QWidget* QtWidgetAt(CWnd& wnd, CPoint pt, QPoint* pLocal)
{
    QWidget* top = QtWindowWidget(wnd);
    QPoint p(pt.x, pt.y);
    QWidget* w = top ? top->childAt(p) : nullptr;
    if (!w)
        w = top;
    *pLocal = w ? w->mapFrom(top, p) : p;
    return w;
}

// QTest takes the point (0,0) for "the centre": click elsewhere.
inline void QtMouse(QTest::MouseAction action, CWnd& wnd, CPoint pt, Qt::MouseButton button = Qt::LeftButton)
{
    QPoint local;
    if (QWidget* w = QtWidgetAt(wnd, pt, &local))
        QTest::mouseEvent(action, w, button, Qt::NoModifier, local);
}

inline void QtMousePress(CWnd& wnd, CPoint pt, Qt::MouseButton button = Qt::LeftButton)
{
    QtMouse(QTest::MousePress, wnd, pt, button);
}

inline void QtMouseRelease(CWnd& wnd, CPoint pt, Qt::MouseButton button = Qt::LeftButton)
{
    QtMouse(QTest::MouseRelease, wnd, pt, button);
}

inline void QtClick(CWnd& wnd, CPoint pt, Qt::MouseButton button = Qt::LeftButton)
{
    QtMouse(QTest::MouseClick, wnd, pt, button);
}

inline void QtDoubleClick(CWnd& wnd, CPoint pt)
{
    QtMouse(QTest::MouseDClick, wnd, pt);
}

// A release after a press lands on the pressed widget wherever the mouse
// is (Qt's implicit grab): pt may lie outside the window.
inline void QtMouseReleaseOutside(CWnd& wnd, CPoint pt)
{
    if (QWidget* w = QtWindowWidget(wnd))
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(pt.x, pt.y));
}

// QTest moves an unpressed mouse by moving the cursor, which does nothing
// when the cursor is there already (and offscreen goes to whichever window
// it finds first); the event itself always arrives. A test that needs
// GetCursorPos at the point sets the cursor itself.
inline void QtMouseMove(CWnd& wnd, CPoint pt)
{
    QPoint local;
    if (QWidget* w = QtWidgetAt(wnd, pt, &local)) {
        QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton,
                         QGuiApplication::mouseButtons(), Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
}

// The mouse leaves the window.
inline void QtMouseLeave(CWnd& wnd)
{
    if (QWidget* w = QtWindowWidget(wnd)) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
    }
}

// One notch is 120; negative turns towards the user.
inline void QtWheel(CWnd& wnd, CPoint pt, int nDelta)
{
    QPoint local;
    if (QWidget* w = QtWidgetAt(wnd, pt, &local)) {
        QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
}

// A key press and release (virtual key) with its modifiers.
inline void QtKey(CWnd& wnd, UINT vk, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (QWidget* w = QtKeyWidget(wnd))
        QTest::keyClick(w, static_cast<Qt::Key>(AfxQtKeyFromVirtualKey(vk)), mods);
}

// Typed text, one key per character as a keyboard gives it.
inline void QtType(CWnd& wnd, const char* utf8)
{
    if (QWidget* w = QtKeyWidget(wnd))
        QTest::keyClicks(w, QString::fromUtf8(utf8));
}

// Text as an input method or a keyboard layout hands it over: one key event
// without a key code.
inline void QtKeyText(CWnd& wnd, const char* utf8)
{
    if (QWidget* w = QtKeyWidget(wnd)) {
        QString text = QString::fromUtf8(utf8);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
}

// Keys typed ahead while the program was busy: queued behind what the event
// loop holds already, each delivered as the window system delivers a key to
// the top-level window, to whichever widget has the focus by then. '\r' is
// Return, '\t' Tab; other characters are the keys that type them.
inline void QtQueueKeys(CWnd& wnd, const char* keys)
{
    QWidget* w = QtWindowWidget(wnd);
    QPointer<QWindow> window = w ? w->window()->windowHandle() : nullptr;
    if (!window)
        return;
    for (const char* p = keys; *p; ++p) {
        const char ch = *p;
        const int key = ch == '\r' ? Qt::Key_Return : ch == '\t' ? Qt::Key_Tab : std::toupper(static_cast<unsigned char>(ch));
        const QString text(QChar::fromLatin1(ch));
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [window, type, key, text] {
                    if (window)
                        qt_handleKeyEvent(window, type, key, Qt::NoModifier, text);
                },
                Qt::QueuedConnection);
    }
}
