#pragma once
// Real Qt input for the control tests: events go to the window's widget and
// travel the layer's own path from Qt to messages.

#include "platform/gui/Wnd.h"

// Mouse at a client point of the window; buttons as WM_LBUTTON.. names them.
void QtMouseMove(CWnd& wnd, CPoint pt);
void QtMousePress(CWnd& wnd, CPoint pt);
void QtMouseRelease(CWnd& wnd, CPoint pt);
void QtClick(CWnd& wnd, CPoint pt);
// The mouse leaves the window.
void QtMouseLeave(CWnd& wnd);
// A key press and release (virtual key), or text as an input method or a
// keyboard layout hands it over.
void QtKey(CWnd& wnd, UINT vk);
void QtKeyText(CWnd& wnd, const char* utf8);
