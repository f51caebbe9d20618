/*
 * Builds each class's message map at compile time: DECLARE_MESSAGE_MAP declares the two accessors,
 * BEGIN_MESSAGE_MAP opens a static entry array inside GetThisMessageMap, each ON_ macro adds rows,
 * and END_MESSAGE_MAP closes the array with a null row and links it to the base class's map. A row
 * pairs a message, a notification code and an id range with a captureless lambda. The lambda casts
 * the target to the declaring class, unpacks wParam and lParam into the handler's arguments,
 * writes any result through pResult and returns whether it handled the message. Reflected messages
 * are stored with WM_REFLECT_BASE added.
 */
#pragma once
// Message maps. A class that handles messages declares
//
//     class CMyDlg : public CDialog {
//         ...
//     protected:
//         afx_msg void OnPaint();
//         afx_msg void OnTimer(UINT_PTR nIDEvent);
//         afx_msg void OnBandButton(UINT nID);
//         afx_msg LRESULT OnReadDone(WPARAM wParam, LPARAM lParam);
//         DECLARE_MESSAGE_MAP()
//     };
//
// and in its .cpp
//
//     BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//         ON_WM_PAINT()
//         ON_WM_TIMER()
//         ON_COMMAND_RANGE(5320, 5350, OnBandButton)
//         ON_MESSAGE(UM_READ_DONE, OnReadDone)
//     END_MESSAGE_MAP()
//
// Handlers are named bare (OnPaint, not &CMyDlg::OnPaint) and have MFC's
// signatures. The map is searched from the class up through its bases; the
// first match handles the message, otherwise the window's default
// processing runs. Handlers of the base classes are reached by calling
// CBase::OnX(...) as in MFC; CWnd's own OnX() run Default().

#include "platform/gui/WinGdi.h"

// Only pointers to CCmdTarget appear here, so a forward declaration is enough.
class CCmdTarget;

using AFX_MSG_THUNK = BOOL (*)(CCmdTarget* pTarget, UINT nID, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

// One map row; window-message rows leave nCode, nID and nLastID at 0, and single-id rows repeat
// the id, so ON_COMMAND(100, f) stores 100 as both nID and nLastID.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message, WM_COMMAND, WM_NOTIFY or WM_REFLECT_BASE + one of them
    UINT nCode;     // control notification code (WM_COMMAND/WM_NOTIFY entries)
    UINT nID;       // first control or command id
    UINT nLastID;   // last id of a range
    AFX_MSG_THUNK pfn;  // nullptr ends the table; FALSE from it = not handled, search on
};

// One class's map: pfnGetBaseMap is the base class's GetThisMessageMap as set by END_MESSAGE_MAP,
// and lpEntries is the first row of a table ended by a null pfn.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_NOTIFY routed through OnCmdMsg: nCode = MAKELONG(code, WM_NOTIFY).
struct AFX_NOTIFY {
    // Where the handler writes the notification's result.
    LRESULT* pResult;
    // The notification header handed to the handler.
    NMHDR* pNMHDR;
};

// Reflected rows store this base plus the original message, e.g. WM_REFLECT_BASE + WM_COMMAND, so
// they never match rows for the unreflected message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// nCode of plain command rows.
constexpr int CN_COMMAND = 0;
// nCode of update-UI rows; static_cast<UINT> turns it into the all-ones value, so it cannot clash
// with CN_COMMAND.
constexpr int CN_UPDATE_COMMAND_UI = -1;

#define afx_msg

// The static getter is protected so a derived class's END_MESSAGE_MAP can take
// &Base::GetThisMessageMap, and the virtual one returns the object's most derived map; the macro
// ends in private:, so members written after it are private.
#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const AFX_MSGMAP* GetThisMessageMap();              \
    virtual const AFX_MSGMAP* GetMessageMap() const;           \
                                                               \
private:

// Defines GetMessageMap and opens GetThisMessageMap with the aliases ThisClass, used in every
// row's lambda, and TheBaseClass, used by END_MESSAGE_MAP; rows go straight into the array's brace
// list, so only entry macros may stand between BEGIN and END.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                       \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }               \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                 \
    {                                                                                               \
        using ThisClass [[maybe_unused]] = theClass;                                                              \
        using TheBaseClass = baseClass;                                                             \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the terminating row and builds the map as function-local statics, initialized on the first
// call and returned at the same address afterwards.
#define END_MESSAGE_MAP()                                                                           \
            {0, 0, 0, 0, nullptr}};                                                                 \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                                         \
    }

// One table entry whose handler body sees pThis (the object), nID, wParam,
// lParam and pResult and returns TRUE when it handled the message.
#define NERIO_MSG_ENTRY(msg, code, id, lastId, ...)                                                  \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), \
     [](CCmdTarget* pTarget_, UINT nID, WPARAM wParam, LPARAM lParam, LRESULT* pResult) -> BOOL {    \
         ThisClass* pThis = static_cast<ThisClass*>(pTarget_);                                       \
         (void)pThis; (void)nID; (void)wParam; (void)lParam; (void)pResult;                          \
         __VA_ARGS__                                                                                 \
     }},

// Builds the CPoint from the coordinates packed into lParam.
#define NERIO_PT(lp) CPoint(static_cast<LPARAM>(lp))
// NERIO_WND and NERIO_DC turn a handle carried in wParam or lParam into an object through
// FromHandle.
#define NERIO_WND(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))
#define NERIO_DC(h) CDC::FromHandle(reinterpret_cast<HDC>(h))

// Commands and control notifications
#define ON_COMMAND(id, memberFxn) \
    NERIO_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, pThis->memberFxn(); return TRUE;)
// The handler gets nID and its BOOL is passed back, so FALSE lets the search continue to later
// rows and base maps.
#define ON_COMMAND_EX(id, memberFxn) \
    NERIO_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return pThis->memberFxn(nID);)
// One handler serves every id from id to idLast, and nID tells it which one fired.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    NERIO_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, pThis->memberFxn(nID); return TRUE;)
// Update rows take the CCmdUI pointer from lParam and are told apart from command rows for the
// same id only by nCode.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                  \
    NERIO_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id,                \
                    pThis->memberFxn(reinterpret_cast<CCmdUI*>(lParam)); return TRUE;)
// The handler gets no nID; the id reaches it through the CCmdUI, whose m_nID CMenu::TrackPopupMenu
// fills per item.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                    \
    NERIO_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast,            \
                    pThis->memberFxn(reinterpret_cast<CCmdUI*>(lParam)); return TRUE;)
// nCode holds the control's notification code, so BN_CLICKED and BN_DOUBLECLICKED from one control
// id can reach different handlers.
#define ON_CONTROL(code, id, memberFxn) \
    NERIO_MSG_ENTRY(WM_COMMAND, code, id, id, pThis->memberFxn(); return TRUE;)
// Range form; the handler receives nID to tell the controls apart.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    NERIO_MSG_ENTRY(WM_COMMAND, code, id, idLast, pThis->memberFxn(nID); return TRUE;)
// Each of these is ON_CONTROL with a fixed notification code and a handler without arguments.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY: handler(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY(code, id, memberFxn)                                                   \
    NERIO_MSG_ENTRY(WM_NOTIFY, code, id, id,                                            \
                    auto* n_ = reinterpret_cast<AFX_NOTIFY*>(lParam);                   \
                    pThis->memberFxn(n_->pNMHDR, n_->pResult); return TRUE;)
// lParam must point to an AFX_NOTIFY; the handler gets nID first and fills the result through its
// pResult.
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                     \
    NERIO_MSG_ENTRY(WM_NOTIFY, code, id, idLast,                                        \
                    auto* n_ = reinterpret_cast<AFX_NOTIFY*>(lParam);                   \
                    pThis->memberFxn(nID, n_->pNMHDR, n_->pResult); return TRUE;)
// The handler's BOOL decides whether the notification counts as handled or the search continues.
#define ON_NOTIFY_EX(code, id, memberFxn)                                                \
    NERIO_MSG_ENTRY(WM_NOTIFY, code, id, id,                                            \
                    auto* n_ = reinterpret_cast<AFX_NOTIFY*>(lParam);                   \
                    return pThis->memberFxn(nID, n_->pNMHDR, n_->pResult);)

// Reflected to the control itself by its parent
#define ON_CONTROL_REFLECT(code, memberFxn) \
    NERIO_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, pThis->memberFxn(); return TRUE;)
// Reflected rows store id 0, since the message arrives at the control itself; FALSE from the
// handler lets the search continue.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    NERIO_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return pThis->memberFxn();)
// ON_CONTROL_REFLECT for BN_CLICKED.
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
// Unlike ON_NOTIFY, the reflected NMHDR comes directly in wParam, and the handler writes its
// result through the row's own pResult.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                               \
    NERIO_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0,                            \
                    pThis->memberFxn(reinterpret_cast<NMHDR*>(wParam), pResult); return TRUE;)
// Same, with the handler's BOOL as the handled flag.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                            \
    NERIO_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0,                            \
                    return pThis->memberFxn(reinterpret_cast<NMHDR*>(wParam), pResult);)
// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor); NULL lets the parent decide.
#define NERIO_CTLCOLOR_REFLECT(msg)                                                       \
    NERIO_MSG_ENTRY(WM_REFLECT_BASE + msg, 0, 0, 0,                                      \
                    HBRUSH b_ = pThis->CtlColor(NERIO_DC(wParam), msg - WM_CTLCOLORMSGBOX); \
                    *pResult = reinterpret_cast<LRESULT>(b_); return b_ != nullptr;)
// Seven rows, one per WM_CTLCOLOR message, each calling CtlColor with nCtlColor equal to the
// message minus WM_CTLCOLORMSGBOX, so WM_CTLCOLORMSGBOX itself gives 0; a null brush makes the row
// report not handled.
#define ON_WM_CTLCOLOR_REFLECT()                     \
    NERIO_CTLCOLOR_REFLECT(WM_CTLCOLORMSGBOX)        \
    NERIO_CTLCOLOR_REFLECT(WM_CTLCOLOREDIT)          \
    NERIO_CTLCOLOR_REFLECT(WM_CTLCOLORLISTBOX)       \
    NERIO_CTLCOLOR_REFLECT(WM_CTLCOLORBTN)           \
    NERIO_CTLCOLOR_REFLECT(WM_CTLCOLORDLG)           \
    NERIO_CTLCOLOR_REFLECT(WM_CTLCOLORSCROLLBAR)     \
    NERIO_CTLCOLOR_REFLECT(WM_CTLCOLORSTATIC)

// Private and other messages: LRESULT handler(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    NERIO_MSG_ENTRY(message, 0, 0, 0, *pResult = pThis->memberFxn(wParam, lParam); return TRUE;)
// Thread messages of a UI thread: void handler(WPARAM, LPARAM)
#define ON_THREAD_MESSAGE(message, memberFxn) \
    NERIO_MSG_ENTRY(message, 0, 0, 0, pThis->memberFxn(wParam, lParam); return TRUE;)

// Standard window messages
#define ON_WM_CREATE() \
    NERIO_MSG_ENTRY(WM_CREATE, 0, 0, 0, *pResult = pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return TRUE;)
#define ON_WM_DESTROY() NERIO_MSG_ENTRY(WM_DESTROY, 0, 0, 0, pThis->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() NERIO_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, pThis->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() NERIO_MSG_ENTRY(WM_CLOSE, 0, 0, 0, pThis->OnClose(); return TRUE;)
// Width and height are the unsigned low and high words of lParam; the size type in wParam is
// passed unchanged.
#define ON_WM_SIZE() \
    NERIO_MSG_ENTRY(WM_SIZE, 0, 0, 0, pThis->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
// Positions are cast to SHORT so negative coordinates survive: an x of -10 packed as 0xFFF6 in the
// low word reaches OnMove as -10.
#define ON_WM_MOVE()                                                                  \
    NERIO_MSG_ENTRY(WM_MOVE, 0, 0, 0,                                                 \
                    pThis->OnMove(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))); return TRUE;)
#define ON_WM_PAINT() NERIO_MSG_ENTRY(WM_PAINT, 0, 0, 0, pThis->OnPaint(); return TRUE;)
#define ON_WM_NCPAINT() NERIO_MSG_ENTRY(WM_NCPAINT, 0, 0, 0, pThis->OnNcPaint(); return TRUE;)
// The DC comes from wParam, and the handler's BOOL becomes the message result.
#define ON_WM_ERASEBKGND() \
    NERIO_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, *pResult = pThis->OnEraseBkgnd(NERIO_DC(wParam)); return TRUE;)
#define ON_WM_TIMER() NERIO_MSG_ENTRY(WM_TIMER, 0, 0, 0, pThis->OnTimer(static_cast<UINT_PTR>(wParam)); return TRUE;)
#define ON_WM_SHOWWINDOW() \
    NERIO_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, pThis->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return TRUE;)
#define ON_WM_ENABLE() NERIO_MSG_ENTRY(WM_ENABLE, 0, 0, 0, pThis->OnEnable(static_cast<BOOL>(wParam)); return TRUE;)
// The activation state is the low word of wParam, its high word becomes the minimized flag as a
// bool, and lParam is the other window.
#define ON_WM_ACTIVATE()                                                                         \
    NERIO_MSG_ENTRY(WM_ACTIVATE, 0, 0, 0,                                                        \
                    pThis->OnActivate(LOWORD(wParam), NERIO_WND(lParam), HIWORD(wParam) != 0); return TRUE;)
#define ON_WM_SYSCOMMAND() \
    NERIO_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, pThis->OnSysCommand(static_cast<UINT>(wParam), lParam); return TRUE;)
// lParam is passed on as the setting name string.
#define ON_WM_SETTINGCHANGE()                                                                    \
    NERIO_MSG_ENTRY(WM_SETTINGCHANGE, 0, 0, 0,                                                   \
                    pThis->OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<LPCTSTR>(lParam)); return TRUE;)
// The low and high words of lParam are passed as the new width and height.
#define ON_WM_DISPLAYCHANGE()                                                                    \
    NERIO_MSG_ENTRY(WM_DISPLAYCHANGE, 0, 0, 0,                                                   \
                    pThis->OnDisplayChange(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
#define ON_WM_SYSCOLORCHANGE() NERIO_MSG_ENTRY(WM_SYSCOLORCHANGE, 0, 0, 0, pThis->OnSysColorChange(); return TRUE;)
#define ON_WM_CANCELMODE() NERIO_MSG_ENTRY(WM_CANCELMODE, 0, 0, 0, pThis->OnCancelMode(); return TRUE;)
// wParam names the window clicked in and lParam packs the point.
#define ON_WM_CONTEXTMENU() \
    NERIO_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0, pThis->OnContextMenu(NERIO_WND(wParam), NERIO_PT(lParam)); return TRUE;)
// The handler's return value is stored as the message result.
#define ON_WM_DEVICECHANGE()                                                                     \
    NERIO_MSG_ENTRY(WM_DEVICECHANGE, 0, 0, 0,                                                    \
                    *pResult = pThis->OnDeviceChange(static_cast<UINT>(wParam), static_cast<DWORD_PTR>(lParam)); return TRUE;)
// The structure pointer in lParam goes straight to the handler, which may change it in place.
#define ON_WM_GETMINMAXINFO() \
    NERIO_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, pThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;)
// The handler may change the WINDOWPOS in place before the move takes effect.
#define ON_WM_WINDOWPOSCHANGING() \
    NERIO_MSG_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0, pThis->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGED() \
    NERIO_MSG_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, pThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;)
// wParam carries the HMENU and becomes CMenu's shared FromHandle wrapper; the low word of lParam
// is the index and the high word the system-menu flag, so CMenu::TrackPopupMenu's lParam of 0
// gives index 0 and false.
#define ON_WM_INITMENUPOPUP()                                                                    \
    NERIO_MSG_ENTRY(WM_INITMENUPOPUP, 0, 0, 0,                                                   \
                    pThis->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam) != 0); return TRUE;)

// Mouse: handler(UINT nFlags, CPoint point) with client coordinates
#define NERIO_MOUSE_ENTRY(msg, memberFxn) \
    NERIO_MSG_ENTRY(msg, 0, 0, 0, pThis->memberFxn(static_cast<UINT>(wParam), NERIO_PT(lParam)); return TRUE;)
// Each client-area mouse row passes the key flags from wParam and the point from lParam.
#define ON_WM_MOUSEMOVE() NERIO_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() NERIO_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() NERIO_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() NERIO_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() NERIO_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() NERIO_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() NERIO_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() NERIO_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() NERIO_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEHOVER() NERIO_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
// WM_MOUSELEAVE carries nothing, so its handler takes no arguments.
#define ON_WM_MOUSELEAVE() NERIO_MSG_ENTRY(WM_MOUSELEAVE, 0, 0, 0, pThis->OnMouseLeave(); return TRUE;)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt), pt in screen coordinates
#define ON_WM_MOUSEWHEEL()                                                                       \
    NERIO_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                      \
                    *pResult = pThis->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), NERIO_PT(lParam)); return TRUE;)
// lParam is the window gaining capture.
#define ON_WM_CAPTURECHANGED() \
    NERIO_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, pThis->OnCaptureChanged(NERIO_WND(lParam)); return TRUE;)
// The low word of lParam is the hit-test code and the high word the mouse message; the handler's
// BOOL becomes the message result.
#define ON_WM_SETCURSOR()                                                                        \
    NERIO_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                       \
                    *pResult = pThis->OnSetCursor(NERIO_WND(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
// Same split of lParam as WM_SETCURSOR; the returned activation code becomes the result.
#define ON_WM_MOUSEACTIVATE()                                                                    \
    NERIO_MSG_ENTRY(WM_MOUSEACTIVATE, 0, 0, 0,                                                   \
                    *pResult = pThis->OnMouseActivate(NERIO_WND(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
// The returned hit-test code becomes the message result.
#define ON_WM_NCHITTEST() \
    NERIO_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, *pResult = pThis->OnNcHitTest(NERIO_PT(lParam)); return TRUE;)
// Non-client mouse: handler(UINT nHitTest, CPoint point) with screen coordinates
#define NERIO_NCMOUSE_ENTRY(msg, memberFxn) \
    NERIO_MSG_ENTRY(msg, 0, 0, 0, pThis->memberFxn(static_cast<UINT>(wParam), NERIO_PT(lParam)); return TRUE;)
#define ON_WM_NCMOUSEMOVE() NERIO_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() NERIO_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() NERIO_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() NERIO_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() NERIO_NCMOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)

// Keyboard: handler(UINT nChar, UINT nRepCnt, UINT nFlags)
#define NERIO_KEY_ENTRY(msg, memberFxn)                                                          \
    NERIO_MSG_ENTRY(msg, 0, 0, 0,                                                                \
                    pThis->memberFxn(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
// Key rows split lParam into the repeat count in the low word and the flags in the high word;
// wParam is the key or character.
#define ON_WM_KEYDOWN() NERIO_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() NERIO_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() NERIO_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() NERIO_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSCHAR() NERIO_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
// The returned dialog code becomes the message result.
#define ON_WM_GETDLGCODE() NERIO_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, *pResult = pThis->OnGetDlgCode(); return TRUE;)
// wParam is the window losing focus.
#define ON_WM_SETFOCUS() NERIO_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, pThis->OnSetFocus(NERIO_WND(wParam)); return TRUE;)
// wParam is the window receiving focus.
#define ON_WM_KILLFOCUS() NERIO_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, pThis->OnKillFocus(NERIO_WND(wParam)); return TRUE;)

// Scrolling: handler(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
#define ON_WM_HSCROLL()                                                                          \
    NERIO_MSG_ENTRY(WM_HSCROLL, 0, 0, 0,                                                         \
                    pThis->OnHScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)),         \
                                     reinterpret_cast<CScrollBar*>(NERIO_WND(lParam))); return TRUE;)
// The scroll code is the low word of wParam; the position is its high word read as SHORT and then
// widened to the handler's UINT, so 0xFFFF arrives as 0xFFFFFFFF; lParam is the scroll bar window.
#define ON_WM_VSCROLL()                                                                          \
    NERIO_MSG_ENTRY(WM_VSCROLL, 0, 0, 0,                                                         \
                    pThis->OnVScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)),         \
                                     reinterpret_cast<CScrollBar*>(NERIO_WND(lParam))); return TRUE;)

// Owner draw and colours sent to the parent
#define ON_WM_DRAWITEM()                                                                         \
    NERIO_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                        \
                    pThis->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); *pResult = TRUE; return TRUE;)
// Both owner-draw rows set the result to TRUE after the handler returns, whatever the handler did.
#define ON_WM_MEASUREITEM()                                                                      \
    NERIO_MSG_ENTRY(WM_MEASUREITEM, 0, 0, 0,                                                     \
                    pThis->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); *pResult = TRUE; return TRUE;)
// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
#define NERIO_CTLCOLOR_ENTRY(msg)                                                                 \
    NERIO_MSG_ENTRY(msg, 0, 0, 0,                                                                \
                    *pResult = reinterpret_cast<LRESULT>(pThis->OnCtlColor(NERIO_DC(wParam), NERIO_WND(lParam), msg - WM_CTLCOLORMSGBOX)); return TRUE;)
// Seven rows calling OnCtlColor with the DC from wParam, the control from lParam and nCtlColor
// equal to the message minus WM_CTLCOLORMSGBOX; unlike ON_WM_CTLCOLOR_REFLECT, a null brush still
// counts as handled.
#define ON_WM_CTLCOLOR()                           \
    NERIO_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX)        \
    NERIO_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT)          \
    NERIO_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX)       \
    NERIO_CTLCOLOR_ENTRY(WM_CTLCOLORBTN)           \
    NERIO_CTLCOLOR_ENTRY(WM_CTLCOLORDLG)           \
    NERIO_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR)     \
    NERIO_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC)
