#pragma once
// Where a child window stands in its page, in the page's client coordinates.

#include "platform/gui/Wnd.h"

inline CRect ChildRectIn(const CWnd& page, const CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    page.ScreenToClient(&rc);
    return rc;
}
