// Owned top-level windows stay with their owner under an X window manager.
// Qt names a transient parent to the manager only for some window types, so
// the layer names the owner itself. A manager that ignores the hint may
// minimise an owned window alone: one without a minimise box comes back
// while its owner stays shown, so that a modal box never vanishes and
// leaves its disabled owner behind.

#include "platform/gui/WndImpl.h"

#include <QEvent>
#include <QMetaObject>

#include <xcb/xcb.h>

namespace {

void nameOwnerToManager(QWidget& w, QWidget& owner)
{
    xcb_connection_t* c = AfxXcbConnection();
    const auto window = static_cast<xcb_window_t>(w.internalWinId());
    const auto ownerWindow = static_cast<xcb_window_t>(owner.window()->internalWinId());
    if (!c || !window || !ownerWindow)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &ownerWindow);
    xcb_flush(c);
}

void bringBackIfAlone(HWND hWnd)
{
    WindowData* wd = AfxWindowData(hWnd);
    QWidget* w = wd ? wd->Widget() : nullptr;
    QWidget* owner = wd && wd->owner ? wd->owner->Widget() : nullptr;
    if (!w || !owner || !w->isMinimized() || (wd->dwStyle & WS_MINIMIZEBOX))
        return;
    if (owner->isVisible() && !owner->isMinimized())
        w->showNormal();
}

// Watches the state changes the window system reports; those the layer
// makes itself are not spontaneous. The check waits a turn of the event
// loop, so that a manager minimising the owner too has said so by then.
class COwnerKeeper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::WindowStateChange || !e->spontaneous())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        WindowData* wd = AfxWindowDataOfWidget(w);
        if (wd && w->isMinimized())
            QMetaObject::invokeMethod(w, [hWnd = wd->hWnd] { bringBackIfAlone(hWnd); }, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void AfxKeepWithOwner(WindowData& wd)
{
    QWidget* w = wd.Widget();
    QWidget* owner = wd.owner ? wd.owner->Widget() : nullptr;
    if (!w || !owner || !wd.IsTopLevel())
        return;
    nameOwnerToManager(*w, *owner);
    static auto* keeper = new COwnerKeeper;
    // Installed again at each showing: Qt keeps one entry per filter.
    w->installEventFilter(keeper);
}
