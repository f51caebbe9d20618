#pragma once
// What the control classes share (inside the window layer): registering a
// class procedure, telling the parent (WM_COMMAND, WM_NOTIFY), asking it to
// draw or measure an owner-drawn item or for its colours, copying text out
// for a text request, and the base of controls whose face is a Qt widget
// inside their window (edit, combo) or drawn whole by the layer. A new
// control is a procedure and a paint on top of these.

#include "platform/gui/WndImpl.h"

#include <QPointer>

#include <functional>
#include <optional>

// Registers a window class whose windows each get their own Proc.
template <class Proc>
void AfxRegisterClassProc(LPCTSTR lpszClassName, UINT nClassStyle, HCURSOR hCursor = nullptr,
                          HBRUSH hbrBackground = nullptr)
{
    WndClassInfo info;
    info.factory = [] { return std::make_unique<Proc>(); };
    info.nClassStyle = nClassStyle;
    info.hCursor = hCursor;
    info.hbrBackground = hbrBackground;
    AfxRegisterClassInfo(lpszClassName, info);
}

// OnChildNotify of a control class whose object draws its owner-drawn
// items (AfxReflectOwnerDraw), then reflects as any window does.
#define IMPLEMENT_OWNERDRAW_REFLECT(class_name)                                                 \
    BOOL class_name::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) \
    {                                                                                          \
        return AfxReflectOwnerDraw(this, message, lParam) ||                                   \
               CWnd::OnChildNotify(message, wParam, lParam, pResult);                          \
    }

// The id of a combo box's edit field window.
constexpr UINT AFX_COMBO_EDIT_ID = 1001;

// WM_COMMAND to the control's parent: id and code in wParam, the control in
// lParam.
void AfxNotifyParent(HWND hWnd, UINT nCode);
// WM_NOTIFY to the parent; pHdr is the header at the start of the
// notification's structure (NMUPDOWN, NMLISTVIEW, ...), NULL for a plain
// NMHDR. The control's handle and id are filled in. Returns the answer.
LRESULT AfxSendNotify(HWND hWnd, UINT nCode, NMHDR* pHdr = nullptr);

// Owner draw: the parent draws the item into hdc, or says its height
// (nDefault when it leaves it).
void AfxSendDrawItem(const WindowData& wd, UINT nCtlType, UINT nItemID, UINT nItemState, HDC hdc, const RECT& rcItem,
                     ULONG_PTR itemData = 0);
UINT AfxSendMeasureItem(const WindowData& wd, UINT nCtlType, UINT nItemID, UINT nDefault);

// The parent's brush for the control (WM_CTLCOLORBTN, ...STATIC, ...EDIT,
// ...LISTBOX), which may also set hdc's text colour and mode; hbrNoParent
// without a parent.
HBRUSH AfxCtlColor(const WindowData& wd, UINT nCtlColorMsg, HDC hdc, HBRUSH hbrNoParent);

// Copies text to a caller's buffer as text requests answer: at most nMax
// bytes with the terminating NUL (nMax < 0: the caller made room for all of
// it, having asked for the length first). Returns the bytes copied.
int AfxCopyText(const CString& str, LPTSTR lpszBuffer, int nMax = -1);

// The row a list moves its focus to: arrows by one, page keys by nPage,
// home and end to the ends, from nFrom (-1 before the first) and kept
// inside nCount (> 0) rows; -1 for any other key.
int AfxListKeyTarget(UINT vk, int nFrom, int nCount, int nPage);

// Where a sorted list (LBS_SORT, CBS_SORT) puts a new item: after every
// item that does not sort after it (sortsAfter(i)).
int AfxSortedInsertAt(int nCount, const std::function<bool(int)>& sortsAfter);
// The first item after nStartAfter that matches, wrapping round (from the
// top when nStartAfter < 0), as LB_FINDSTRING and CB_FINDSTRING search; -1
// when none does.
int AfxFindItemAfter(int nCount, int nStartAfter, const std::function<bool(int)>& matches);

// A list takes arrows and typed characters and marks its focused item:
// WM_SETFOCUS and WM_KILLFOCUS set bFocus, repaint the list (bErase as its
// paint wants) and tell the parent (tellParent). Answers those and
// WM_GETDLGCODE; nothing for other messages.
std::optional<LRESULT> AfxListFocusMessage(HWND hWnd, UINT message, bool& bFocus, BOOL bErase,
                                           const std::function<void()>& tellParent);

// A control the layer draws itself. Its WM_PAINT draws the whole face, so
// erasing first would only flicker; a derived procedure hands what it does
// not handle to this Proc.
class PaintedControlProc : public WndClassProc {
public:
    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Draws into the paint's DC; rc is the client area. The parent may
    // destroy the window (and this procedure) while it draws an item.
    virtual void Paint(WindowData& wd, CDC* pDC, CRect rc) = 0;
    // The face shows the window text and the enabled state (buttons,
    // statics), so a change of either repaints it.
    virtual bool FaceShowsText() const { return false; }
};

// A control whose face is a Qt widget inside its window. The widget fills
// the window (Host), follows the window's font and enabled state, and its
// keys and clicks reach the window as messages first (AfxInstallKeyFilter);
// this procedure's default processing hands them back: a press focuses the
// window, every click goes on to the widget, editing keys (AfxIsEditingKey)
// go to KeyWidget. WM_PAINT paints nothing: the widget paints itself.
class InnerWidgetProc : public WndClassProc {
public:
    QWidget* FocusWidget(WindowData& wd) override;
    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The Qt widget draws the frame the styles ask for.
    bool DrawsOwnEdge() const override { return true; }

protected:
    // Puts pInner into the window (at the top with Qt::AlignTop, else
    // filling it) and sends its input (and its viewport's, for a scrolling
    // widget) through the window.
    void Host(WindowData& wd, QWidget* pInner, Qt::Alignment align = {});
    // Another widget inside pInner whose input the window takes too.
    void FilterInput(WindowData& wd, QWidget* pPart);
    // The widget an editing key goes to (the inner widget unless overridden).
    virtual QWidget* KeyWidget(UINT vk);

    QPointer<QWidget> m_inner;
};
