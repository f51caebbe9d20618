#pragma once
// Inside of the window layer: the per-handle window record, the Qt widget
// that turns Qt events into messages, and the window classes that give
// windows their default behaviour. Not for code above platform/.

#include "platform/gui/Wnd.h"

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTimer;
class CWndWidget;
struct WindowData;

// The default behaviour of a window class (Win32's class window procedure).
class WndClassProc {
public:
    virtual ~WndClassProc() = default;
    // Everything not handled goes to AfxBaseDefProc.
    virtual LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam);
    // Called once the window and its widget exist, before WM_CREATE.
    virtual void OnCreated(WindowData& wd) { (void)wd; }
    // Clicks pass through to the parent (statics without SS_NOTIFY, group boxes).
    virtual bool IsMouseTransparent(const WindowData& wd) const { (void)wd; return false; }
    // The Qt widget inside that takes focus and keys (edits, combos), if any.
    virtual QWidget* FocusWidget(WindowData& wd) { (void)wd; return nullptr; }
    // Hides the caret once more (bShow false) or undoes one hiding; false
    // when the window shows no caret.
    virtual bool ShowCaretOf(WindowData& wd, bool bShow) { (void)wd; (void)bShow; return false; }
    // The class draws the edge its styles ask for itself (a Qt widget's
    // frame), so the window gets none around its client area.
    virtual bool DrawsOwnEdge() const { return false; }
    // WS_HSCROLL and WS_VSCROLL are the class's own part's (a combo box's
    // list), so the window gets no scroll bars of its own.
    virtual bool ScrollsItself() const { return false; }
    // The class fills its background with what its parent's colour answer
    // gives, which may be nothing (the hollow brush of a control drawn over
    // a skin): such a window is never opaque, so that a new text or look
    // shows over its parent's fresh pixels, not over its own old ones.
    virtual bool ShowsParentThrough() const { return false; }
};

struct WndClassInfo {
    std::function<std::unique_ptr<WndClassProc>()> factory;
    UINT nClassStyle = 0;
    HBRUSH hbrBackground = nullptr;
    HCURSOR hCursor = nullptr;
};

void AfxRegisterClassInfo(const char* lpszClassName, WndClassInfo info);
const WndClassInfo* AfxFindClassInfo(const char* lpszClassName);

class QScrollBar;

// A part of a window that is to show the pixels now at its points minus
// the offset: a move asked by ScrollWindow and not made yet.
struct ScrollPiece {
    QRegion region;
    QPoint offset;
};

// One scroll bar of a window: GDI's numbers and the Qt bar showing them.
struct ScrollState {
    int nMin = 0;
    int nMax = 100;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
    bool bShown = false;
    // The thumb was moved and the Qt bar shows it later (AfxSyncScrollBars).
    bool bSyncPending = false;
    QPointer<QScrollBar> bar;
};

struct WindowData {
    HWND hWnd = nullptr;
    QPointer<CWndWidget> widget;          // the client area
    // A child window whose styles give it an edge (WS_BORDER,
    // WS_EX_CLIENTEDGE, ...) is this frame with the client widget inside.
    QPointer<QWidget> frame;
    // Edge widths left, top, right, bottom: a child's frame widget, or a
    // captioned top-level window's frame that the window manager draws.
    CRect edges;
    CWnd* pWnd = nullptr;                 // attached C++ object
    std::unique_ptr<CWnd> pTempWnd;       // wrapper when none is attached
    std::unique_ptr<WndClassProc> proc;
    CString strClass;
    UINT nClassStyle = 0;
    HBRUSH hbrBackground = nullptr;
    HCURSOR hCursor = nullptr;

    WindowData* parent = nullptr;         // child windows
    WindowData* owner = nullptr;          // owned top-level windows (AfxSetOwner)
    std::vector<WindowData*> owned;       // the windows it owns
    std::vector<WindowData*> children;    // z-order: first = top of the tab order

    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    int nID = 0;
    CString strText;
    HFONT hFont = nullptr;
    HICON hIcon = nullptr;
    HMENU hMenu = nullptr;
    LONG_PTR userData = 0;
    HRGN hWindowRgn = nullptr;

    // A window paints straight into Qt's backing store. It keeps private
    // pixels only once something drew into it outside its paint (a client
    // DC), or when it painted before its top-level was on screen.
    std::shared_ptr<QImage> backing;
    bool bBackingZeroed = false;        // new and untouched: transparent already
    bool bBackingForPaintOnly = false;  // made for a paint before showing: dropped once shown
    QRegion updateRgn;
    // Drawn into the private pixels outside the paint, not yet on screen.
    QRegion drawnRgn;
    bool bErasePending = false;
    bool bRedrawOff = false;
    bool bOpaque = false;               // Qt paints nothing under it (AfxUpdateOpacity)
    const QRegion* pPaintRegion = nullptr;  // inside the widget's paint event: what Qt paints now
    bool bPaintErase = false;
    bool bPaintBegun = false;           // BeginPaint called in the WM_PAINT being sent

    std::map<UINT_PTR, QTimer*> timers;
    DWORD dwTrackFlags = 0;
    UINT nHoverTime = 400;
    QTimer* hoverTimer = nullptr;
    QPoint ptLastMouse;

    HWND hUpDown = nullptr;               // the up-down whose buddy this is
    bool bWheelUnderPointer = false;      // AfxTakeWheelUnderPointer
    HWND hWndLastFocus = nullptr;         // top-level: focused when it was deactivated
    bool bShownNoActivate = false;        // top-level brought up SW_SHOWNA or SW_SHOWNOACTIVATE: never active
    ScrollState scroll[2];                // SB_HORZ, SB_VERT
    // The square between two shown bars, outside the client area.
    QPointer<QWidget> scrollCorner;
    std::vector<ScrollPiece> pendingScroll;  // moves of the backing not made yet
    bool bDestroying = false;
    bool bCreated = false;
    QSize lastSize{-1, -1};
    QPoint lastPos{INT_MIN, INT_MIN};

    QWidget* Widget() const;
    // What is placed, shown, stacked and cut by a region: the frame, else
    // the client widget.
    QWidget* Outer() const;
    // Where the client area sits in the parent's client area.
    QPoint ClientPos() const;
    // The client widget's size inside an edged window of the given size.
    QSize ClientSizeIn(QSize outer) const;
    bool IsTopLevel() const { return parent == nullptr; }
    CRect ClientRect() const;
};

WindowData* AfxWindowData(HWND hWnd);
WindowData* AfxWindowData(const CWnd* pWnd);
// WM_MOVE's lParam, as on Windows: where the client area starts (inside the
// window's edges) when the window rectangle starts at (x, y).
LPARAM AfxMoveParam(const WindowData& wd, int x, int y);
// Sends a message to the window: pre-translation when it came from the
// posted queue as input, then the attached object or the class.
LRESULT AfxCallWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallClassProc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam);
// What Win32's DefWindowProc does for every window.
LRESULT AfxBaseDefProc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam);
// The message being processed on this thread (for CWnd::Default()).
const MSG& AfxGetCurrentMessage();

// Painting
// Private pixels of the window's size and ratio; new ones are wholly to be
// repainted. bClear false: the caller overdraws the new pixels at once.
void AfxEnsureBacking(WindowData& wd, bool bClear = true);
// Private pixels for drawing outside the paint, starting as what the window
// shows (transparent and to be repainted when it is not on screen).
void AfxMakeBackingForDrawing(WindowData& wd);
// What Qt's backing store holds of the window and the window's place in it
// (logical pixels), while its top-level is on screen.
const QImage* AfxShownPixels(const WindowData& wd, QPoint* pOffset);
void AfxInvalidate(WindowData& wd, const QRegion& region, bool bErase);
// Qt paints nothing under an opaque widget. A window is opaque while its
// pending repaint keeps the old pixels and, with nothing pending, when its
// parent clips its children (WS_CLIPCHILDREN): the parent's paint leaves it
// alone, unless its class shows the parent through. A window with private
// pixels shows them over its parent.
void AfxUpdateOpacity(WindowData& wd);
// The widget's paint event: the window's WM_PAINT for the region Qt paints.
void AfxPaintWidget(WindowData& wd, const QRegion& region, bool bToScreen);
// Whether a window invalidated while a paint ran waits for its repaint (a
// WM_PAINT Win32 would still have queued): pumping until idle includes it.
bool AfxRepaintsDue();
// A GDI rectangle (right and bottom outside it) as Qt's.
inline QRect AfxQRect(const RECT& rc)
{
    return QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1));
}
// Whether every pixel of the rectangle lies in the region (QRegion's
// contains only asks for an overlap).
inline bool AfxRegionCovers(const QRegion& region, const QRect& rect)
{
    if (rect.isEmpty())
        return true;
    if (region.rectCount() == 1)
        return region.boundingRect().contains(rect);
    return (QRegion(rect) - region).isEmpty();
}
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
QRegion AfxRegionOf(HRGN hRgn);

// Mouse tracking, focus, capture and keys
void AfxNoteMouseMove(WindowData& wd, LPARAM lParam, WPARAM wParam);
void AfxNoteMouseLeft(WindowData& wd);
// The top-level window was activated or deactivated by the window system:
// WM_ACTIVATE, and the focus leaves with the activation and comes back with
// it, as on Windows.
void AfxNoteActivation(WindowData& wd, bool bActive);
void AfxSetKeyDown(UINT vk, bool bDown);
UINT AfxVirtualKeyFromQt(int qtKey);
// MK_* flags of Qt's buttons and modifiers.
UINT AfxQtMouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
int AfxQtKeyFromVirtualKey(UINT vk);
UINT AfxMouseKeyFlags();
// Whether a pointer warp to asked took on that windowing system, the
// pointer being at after once asked.
bool AfxPointerWarpTook(const QString& platformName, QPoint asked, QPoint after);
void AfxForgetWindow(WindowData& wd);

// Geometry applied with the messages Windows sends (WM_WINDOWPOSCHANGING,
// WM_WINDOWPOSCHANGED and from its default WM_MOVE/WM_SIZE).
BOOL AfxSetWindowPos(WindowData& wd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);

// Top-level windows (WndTopLevel.cpp). Their widget is the client area; the
// window manager draws the frame around it. A captioned window's edges are
// Win32's frame and caption, so its window rectangle is the client's plus
// those; a window without a caption is frameless and all client. A window
// without WS_THICKFRAME is held at its size.
Qt::WindowFlags AfxTopLevelFlags(DWORD dwStyle, DWORD dwExStyle, bool bOwned);
CRect AfxTopLevelFrameOf(DWORD dwStyle, DWORD dwExStyle);
CRect AfxTopLevelRect(const WindowData& wd);
// Moves and sizes the window rectangle.
void AfxPlaceTopLevel(WindowData& wd, QPoint pos, QSize size);
// After a style change: decoration, frame and size hints anew, keeping the
// window rectangle.
void AfxApplyTopLevelStyle(WindowData& wd);
void AfxApplyStyle(WindowData& wd);
// Destroys the window, the windows it owns and its children: the cost grows
// with those, not with the number of windows.
void AfxDestroyWindow(WindowData& wd);
void AfxSetOwner(WindowData& wd, WindowData* owner);

// HelperWindows.cpp: once the first top-level window is shown on X, no
// window manager may take the display connection's hidden helper windows.
void AfxKeepHelperWindowsFromManager();
// The X display connection; null under any other platform.
struct xcb_connection_t;
xcb_connection_t* AfxXcbConnection();
// OwnedWindows.cpp: after each showing, an owned top-level window is named
// transient for its owner, and is not left minimised alone by the manager.
void AfxKeepWithOwner(WindowData& wd);

// Keys, clicks, moves and the wheel: the events a user's input makes.
bool AfxIsUserInput(QEvent::Type type);

// The window's widget: Qt events in, Windows messages out.
class CWndWidget : public QWidget {
public:
    CWndWidget(WindowData* pData, QWidget* pParent, Qt::WindowFlags flags);
    WindowData* m_pData;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int m_nWheelRemainder = 0;
};

// The edge around a child window's client area, drawn in the system
// colours of its styles; the client widget sits inside it.
class CWndEdgeFrame : public QWidget {
public:
    CWndEdgeFrame(WindowData* pData, QWidget* pParent);
    WindowData* m_pData;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Widths of the edge the styles give a child window (left, top, right,
// bottom): WS_BORDER and WS_EX_STATICEDGE 1, WS_EX_CLIENTEDGE 2,
// WS_EX_DLGMODALFRAME 3, added up.
CRect AfxEdgesOf(DWORD dwStyle, DWORD dwExStyle);
// The window (client widget or frame) a Qt widget belongs to; NULL for none.
WindowData* AfxWindowDataOfWidget(QWidget* w);

// Key events of a Qt widget inside a window (edit, combo) become that
// window's WM_KEYDOWN/WM_CHAR; the class proc feeds them back with
// AfxForwardKeyToWidget.
void AfxInstallKeyFilter(QWidget* pInner, HWND hWnd);
void AfxForwardKeyToWidget(QWidget* pInner, UINT vk, bool bDown);
// Keys an edit acts on at key-down (caret moves, Delete, Insert); the others
// (characters, Backspace, Ctrl+letter) come as WM_CHAR.
bool AfxIsEditingKey(UINT vk);
// Hands the inner widget the mouse event behind the message being
// processed; false when the message did not come from one.
bool AfxForwardInnerEvent();
bool AfxKeyEventToMessages(HWND hWnd, QKeyEvent* e, bool bPress);

HWND AfxCreateWindow(CWnd* pWnd, DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                     int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT nID, LPVOID lpParam);
std::vector<HWND> AfxAllWindows();

struct DlgTemplate;
// Creates the template's controls in a dialog or form window, with the
// template font; returns the base units used.
CSize AfxCreateDialogControls(HWND hDlg, const DlgTemplate& dlgTemplate);

// The up-down's private step request (wParam: +1 up, -1 down), sent when its
// buddy gets an arrow key.
constexpr UINT UM_UPDOWN_STEP = 0x7FF0;

// Places the window's scroll bars; true when the client size changed.
bool AfxLayoutScrollBars(WindowData& wd);
// Makes the moves ScrollWindow asked for in the backing, all in one go:
// before anything paints or draws into it or shows it.
void AfxApplyPendingScroll(WindowData& wd);
// The Qt bars show the thumbs the program moved since.
void AfxSyncScrollBars(WindowData& wd);
