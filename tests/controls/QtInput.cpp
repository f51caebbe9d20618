/*
 * Sends synthetic Qt mouse and key events to the Qt widget behind a window, so tests go through
 * the platform layer's real input path. Mouse events go to the window's own widget. Key events go
 * to the inner widget that the window's proc reports as focused, or to the window's widget when
 * there is none. Each helper does nothing when the window has no window data.
 */
#include "QtInput.h"

#include "platform/gui/WndImpl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

// Returns null when the window has no window data, and the callers then send nothing.
QWidget* target(CWnd& wnd)
{
    WindowData* wd = AfxWindowData(&wnd);
    return wd ? wd->Widget() : nullptr;
}

QWidget* keyTarget(CWnd& wnd)
{
    WindowData* wd = AfxWindowData(&wnd);
    if (!wd)
        return nullptr;
    // A control with an inner focus widget gets the keystroke where Qt would deliver it, not on
    // its outer widget.
    QWidget* inner = wd->proc ? wd->proc->FocusWidget(*wd) : nullptr;
    return inner ? inner : wd->Widget();
}

} // namespace

void QtMouseMove(CWnd& wnd, CPoint pt)
{
    // QTest moves an unpressed mouse by moving the cursor, which does nothing
    // when the cursor is there already; the event itself always arrives.
    if (QWidget* w = target(wnd)) {
        QPoint local(pt.x, pt.y);
        // Passing the buttons currently held lets a move during a press be seen as a drag.
        QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton,
                         QGuiApplication::mouseButtons(), Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
}

void QtMousePress(CWnd& wnd, CPoint pt)
{
    if (QWidget* w = target(wnd))
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(pt.x, pt.y));
}

void QtMouseRelease(CWnd& wnd, CPoint pt)
{
    if (QWidget* w = target(wnd))
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(pt.x, pt.y));
}

// A click is a left press and then a release at the same client point.
void QtClick(CWnd& wnd, CPoint pt)
{
    QtMousePress(wnd, pt);
    QtMouseRelease(wnd, pt);
}

void QtMouseLeave(CWnd& wnd)
{
    if (QWidget* w = target(wnd)) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
    }
}

void QtKey(CWnd& wnd, UINT vk)
{
    if (QWidget* w = keyTarget(wnd))
        QTest::keyClick(w, static_cast<Qt::Key>(AfxQtKeyFromVirtualKey(vk)));
}

void QtKeyText(CWnd& wnd, const char* utf8)
{
    if (QWidget* w = keyTarget(wnd)) {
        QString text = QString::fromUtf8(utf8);
        // Key code 0 with text gives text-only input, and the release carries the same text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
}
