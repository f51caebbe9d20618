#pragma once
// The keyboard walk the pages share: from an edit, Return, Tab and the
// arrows post UM_FOCUS_MOVE with the field left behind, and each page moves
// the focus on in its own order.

#include "platform/gui/Wnd.h"

// The focused window when it is one of the program's edits, else null: the
// walk keys act only from edits.
CWnd* FocusedEdit();

// After a keyboard step the pointer leaves the EQ graph for its bottom-left
// corner, so hovering does not fight the keyboard.
void MovePointerOffGraph(CWnd& graph);

// A page's UM_FOCUS_MOVE handler: wParam is the field left, lParam VK_LEFT
// or VK_RIGHT.
template <class Page>
void WalkFocus(Page& page, WPARAM wParam, LPARAM lParam)
{
    if (lParam == VK_LEFT)
        page.FocusPrevious(static_cast<int>(wParam));
    else if (lParam == VK_RIGHT)
        page.FocusNext(static_cast<int>(wParam));
}
