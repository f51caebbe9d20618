#pragma once
// The keyboard walk the pages share: from an edit, Return, Tab and the
// arrows post UM_FOCUS_MOVE (or UM_FOCUS_ENTER) with the field left behind,
// and each page moves the focus on in its own order; Esc takes the focus off
// the fields. Each page says which key takes which step.

#include "platform/gui/Wnd.h"

#include <span>

enum WalkStep { WALK_NONE, WALK_NEXT, WALK_PREVIOUS, WALK_ENTER, WALK_LEAVE };

struct WalkKey {
    WPARAM nKey;
    WalkStep step;
};

// The output page's and its strips' keys: Return enters, the arrows and Tab
// walk, Esc leaves.
inline constexpr WalkKey ARROW_WALK_KEYS[] = {{VK_RETURN, WALK_ENTER},
                                              {VK_TAB, WALK_NEXT},
                                              {VK_RIGHT, WALK_NEXT},
                                              {VK_LEFT, WALK_PREVIOUS},
                                              {VK_ESCAPE, WALK_LEAVE}};

// The step a page's table gives the key; WALK_NONE for other keys.
WalkStep StepOfKey(std::span<const WalkKey> keys, WPARAM nKey);

// Takes the step from the focused edit (a move or an enter from anything
// else does nothing); Leave gives the focus to the page. True for every step
// but WALK_NONE: the page then still lets the control have the key.
bool TakeWalkStep(CWnd& page, WalkStep step);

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
