#pragma once
// Real Qt key and mouse events for window tests: delivered to the Qt widget
// a user's input would reach (the window's own widget, or the line edit or
// combo box inside an edit or combo window), so they take the layer's whole
// path from Qt input to messages. Link Qt6::Test to use it.

#include "platform/gui/WndImpl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

// The window's own widget.
inline QWidget* WindowWidgetOf(CWnd& wnd)
{
    WindowData* wd = AfxWindowData(&wnd);
    return wd ? wd->Widget() : nullptr;
}

// Where the window's keys land when it has the focus: the Qt widget inside
// it, if any.
inline QWidget* InputWidgetOf(CWnd& wnd)
{
    WindowData* wd = AfxWindowData(&wnd);
    if (!wd)
        return nullptr;
    QWidget* inner = wd->proc ? wd->proc->FocusWidget(*wd) : nullptr;
    return inner ? inner : wd->Widget();
}

// The widget under a point of the window's client area, as Qt delivers a
// click there, and the point in its coordinates. (QTest takes the point
// (0,0) for "the centre": click elsewhere.)
inline QWidget* WidgetAt(CWnd& wnd, CPoint pt, QPoint* pLocal)
{
    QWidget* top = WindowWidgetOf(wnd);
    QPoint p(pt.x, pt.y);
    QWidget* target = top->childAt(p);
    if (!target)
        target = top;
    *pLocal = target->mapFrom(top, p);
    return target;
}

inline void RealMouse(QTest::MouseAction action, CWnd& wnd, CPoint pt, Qt::MouseButton button = Qt::LeftButton)
{
    QPoint local;
    QWidget* w = WidgetAt(wnd, pt, &local);
    QTest::mouseEvent(action, w, button, {}, local);
}

inline void RealClick(CWnd& wnd, CPoint pt, Qt::MouseButton button = Qt::LeftButton)
{
    RealMouse(QTest::MouseClick, wnd, pt, button);
}

inline void RealDoubleClick(CWnd& wnd, CPoint pt)
{
    RealMouse(QTest::MouseDClick, wnd, pt);
}

inline void RealPress(CWnd& wnd, CPoint pt)
{
    RealMouse(QTest::MousePress, wnd, pt);
}

inline void RealRelease(CWnd& wnd, CPoint pt)
{
    RealMouse(QTest::MouseRelease, wnd, pt);
}

// The move goes to the widget under the point. The cursor stays where it
// is (offscreen, moving it sends a move to whichever window it finds first):
// a test that needs GetCursorPos there sets it itself.
inline void RealMove(CWnd& wnd, CPoint pt, Qt::MouseButtons buttons = Qt::NoButton)
{
    QPoint local;
    QWidget* w = WidgetAt(wnd, pt, &local);
    QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// One wheel notch is 120; negative turns towards the user.
inline void RealWheel(CWnd& wnd, CPoint pt, int nDelta)
{
    QPoint local;
    QWidget* w = WidgetAt(wnd, pt, &local);
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

inline void RealKey(CWnd& wnd, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(InputWidgetOf(wnd), key, mods);
}

inline void RealType(CWnd& wnd, const char* text)
{
    QTest::keyClicks(InputWidgetOf(wnd), QString::fromUtf8(text));
}
