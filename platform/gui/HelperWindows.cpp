// Qt's X connection keeps hidden helper windows at the root: the client
// leader, named after the program, and the selection owner. Neither speaks
// WM_DELETE_WINDOW. Should anything map one, a window manager would offer it
// as a normal window, and closing it kills the whole display connection.
// Override-redirect keeps every manager off them.

#include "platform/gui/WndImpl.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <set>

namespace {

// The root's children this connection made that no QWindow stands for.
std::set<xcb_window_t> helperWindows(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const uint32_t mask = setup->resource_id_mask;
    const uint32_t base = setup->resource_id_base;
    std::set<xcb_window_t> ours;
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle())
            ours.insert(static_cast<xcb_window_t>(window->winId()));

    std::set<xcb_window_t> helpers;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (; screens.rem; xcb_screen_next(&screens)) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screens.data->root), nullptr);
        if (!tree)
            continue;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            if ((children[i] & ~mask) == base && !ours.count(children[i]))
                helpers.insert(children[i]);
        std::free(tree);
    }
    return helpers;
}

} // namespace

xcb_connection_t* AfxXcbConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void AfxKeepHelperWindowsFromManager()
{
    static bool bDone = false;
    if (bDone || !qGuiApp)
        return;
    bDone = true;
    xcb_connection_t* c = AfxXcbConnection();
    if (!c)
        return;
    const uint32_t overrideRedirect = 1;
    for (xcb_window_t helper : helperWindows(c))
        xcb_change_window_attributes(c, helper, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    xcb_flush(c);
}
