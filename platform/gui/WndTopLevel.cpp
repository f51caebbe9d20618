// Top-level windows under a window manager: their styles become the
// manager's decoration and size hints, and their rectangles keep Win32's
// non-client frame, so sizes computed for Windows hold.

#include "platform/gui/WndImpl.h"

#include "platform/gui/SysInfo.h"

namespace {

bool hasCaption(DWORD dwStyle)
{
    return (dwStyle & WS_CAPTION) == WS_CAPTION;
}

// Places the client widget; a window without a sizing frame is held at its
// size, so the manager neither resizes nor maximises it.
void placeClient(WindowData& wd, const QRect& client)
{
    QWidget* w = wd.Widget();
    if (!w)
        return;
    if (wd.dwStyle & WS_THICKFRAME) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        w->setFixedSize(client.size());
    }
    if (w->geometry() != client)
        w->setGeometry(client);
}

} // namespace

// What the window manager is told to draw and allow. An owned window with a
// caption is a dialog to it: kept with its owner and above it.
Qt::WindowFlags AfxTopLevelFlags(DWORD dwStyle, DWORD dwExStyle, bool bOwned)
{
    Qt::WindowFlags flags = Qt::Window;
    if (dwExStyle & WS_EX_TOOLWINDOW)
        flags = Qt::Tool;
    else if (bOwned && hasCaption(dwStyle))
        flags = Qt::Dialog;
    if (!hasCaption(dwStyle)) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (dwStyle & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (dwStyle & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if ((dwStyle & WS_MAXIMIZEBOX) && (dwStyle & WS_THICKFRAME))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (dwExStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (!lpRect)
        return FALSE;
    // Outer edge, sizing border and the line inside, as Windows adds them.
    int n = 0;
    if ((dwExStyle & (WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) == WS_EX_STATICEDGE)
        n = 1;
    else if ((dwExStyle & WS_EX_DLGMODALFRAME) || (dwStyle & (WS_THICKFRAME | WS_DLGFRAME)))
        n = 2;
    if (dwStyle & WS_THICKFRAME)
        n += GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXDLGFRAME);
    if ((dwStyle & (WS_BORDER | WS_DLGFRAME)) || (dwExStyle & WS_EX_DLGMODALFRAME))
        ++n;
    CRect rc(*lpRect);
    rc.InflateRect(n, n);
    if (hasCaption(dwStyle))
        rc.top -= GetSystemMetrics(SM_CYCAPTION);
    if (bMenu)
        rc.top -= GetSystemMetrics(SM_CYMENU);
    if (dwExStyle & WS_EX_CLIENTEDGE)
        rc.InflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    *lpRect = rc;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu)
{
    return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

CRect AfxTopLevelFrameOf(DWORD dwStyle, DWORD dwExStyle)
{
    // Only a captioned window has a frame: the window manager draws it.
    // Without a caption the manager draws nothing, and neither does the
    // layer, so such a window is all client.
    if (!hasCaption(dwStyle))
        return CRect();
    CRect rc(0, 0, 0, 0);
    AdjustWindowRectEx(&rc, dwStyle, FALSE, dwExStyle & ~WS_EX_CLIENTEDGE);
    return CRect(-rc.left, -rc.top, rc.right, rc.bottom);
}

CRect AfxTopLevelRect(const WindowData& wd)
{
    QWidget* w = wd.Widget();
    if (!w)
        return CRect();
    const QRect g = w->geometry();
    return CRect(g.left() - wd.edges.left, g.top() - wd.edges.top, g.left() + g.width() + wd.edges.right,
                 g.top() + g.height() + wd.edges.bottom);
}

void AfxPlaceTopLevel(WindowData& wd, QPoint pos, QSize size)
{
    placeClient(wd, QRect(pos + QPoint(wd.edges.left, wd.edges.top), wd.ClientSizeIn(size)));
}

void AfxApplyTopLevelStyle(WindowData& wd)
{
    QWidget* w = wd.Widget();
    if (!w || !wd.IsTopLevel())
        return;
    // The window keeps its rectangle; the client area takes what the new
    // frame leaves.
    const CRect rcWindow = AfxTopLevelRect(wd);
    const CRect oldEdges = wd.edges;
    wd.edges = AfxTopLevelFrameOf(wd.dwStyle, wd.dwExStyle);
    const Qt::WindowFlags flags = AfxTopLevelFlags(wd.dwStyle, wd.dwExStyle, wd.owner != nullptr);
    if (w->windowFlags() != flags) {
        const bool bVisible = w->isVisible();
        w->setWindowFlags(flags);
        if (bVisible) {
            w->show();
            AfxKeepWithOwner(wd);
        }
    }
    const QSize oldClient = w->size();
    AfxPlaceTopLevel(wd, QPoint(rcWindow.left, rcWindow.top), QSize(rcWindow.Width(), rcWindow.Height()));
    if (wd.bCreated && oldEdges != wd.edges && w->size() != oldClient) {
        AfxInvalidate(wd, QRegion(w->rect()), true);
        CRect client = wd.ClientRect();
        ::SendMessage(wd.hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
}
