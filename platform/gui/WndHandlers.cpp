// Default handlers of the standard messages: Windows' default processing.

#include "platform/gui/WndImpl.h"

// Every handler here ignores its arguments and hands the message to Default(). Changing the
// arguments before calling a base version therefore changes nothing, and an override that returns
// without calling it skips the default processing altogether.
int CWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    (void)lpCreateStruct;
    // The LRESULT is narrowed to int; small answers such as 0 or -1 keep their value through the
    // cast.
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnNcDestroy()
{
    Default();
}

// An override that returns without calling this base version keeps the close from reaching the
// default processing at all.
void CWnd::OnClose()
{
    Default();
}

// nType, cx and cy play no part; the default processing works from the message being processed on
// this thread, not from these values.
void CWnd::OnSize(UINT nType, int cx, int cy)
{
    (void)nType;
    (void)cx;
    (void)cy;
    Default();
}

void CWnd::OnMove(int x, int y)
{
    (void)x;
    (void)y;
    Default();
}

// An override that paints does its own BeginPaint/EndPaint; this base version leaves the whole
// paint to the default processing.
void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnNcPaint()
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // The default answer is passed on as BOOL. An override that returns TRUE without calling this
    // reports the background as erased in Win32's convention.
    return static_cast<BOOL>(Default());
}

void CWnd::OnTimer(UINT_PTR nIDEvent)
{
    (void)nIDEvent;
    Default();
}

void CWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    (void)bShow;
    (void)nStatus;
    Default();
}

void CWnd::OnEnable(BOOL bEnable)
{
    (void)bEnable;
    Default();
}

void CWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    (void)nState;
    (void)pWndOther;
    (void)bMinimized;
    Default();
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    (void)nID;
    (void)lParam;
    Default();
}

void CWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    (void)uFlags;
    (void)lpszSection;
    Default();
}

void CWnd::OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen)
{
    (void)nImageDepth;
    (void)cxScreen;
    (void)cyScreen;
    Default();
}

void CWnd::OnSysColorChange()
{
    Default();
}

void CWnd::OnCancelMode()
{
    Default();
}

void CWnd::OnContextMenu(CWnd* pWnd, CPoint pos)
{
    (void)pWnd;
    (void)pos;
    Default();
}

BOOL CWnd::OnDeviceChange(UINT nEventType, DWORD_PTR dwData)
{
    (void)nEventType;
    (void)dwData;
    return static_cast<BOOL>(Default());
}

void CWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    (void)lpMMI;
    Default();
}

void CWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    (void)lpwndpos;
    Default();
}

void CWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    (void)lpwndpos;
    Default();
}

void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    (void)pPopupMenu;
    (void)nIndex;
    (void)bSysMenu;
    Default();
}

void CWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnMButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnMouseHover(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

void CWnd::OnMouseLeave()
{
    Default();
}

// zDelta is not consulted, so scaling it before calling this base version has no effect on what
// the default processing does with the wheel.
BOOL CWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    (void)nFlags;
    (void)zDelta;
    (void)pt;
    return static_cast<BOOL>(Default());
}

void CWnd::OnCaptureChanged(CWnd* pWnd)
{
    (void)pWnd;
    Default();
}

BOOL CWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    (void)pWnd;
    (void)nHitTest;
    (void)message;
    // Nonzero, in Win32's WM_SETCURSOR convention, means the cursor was set and processing should
    // stop.
    return static_cast<BOOL>(Default());
}

int CWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    (void)pDesktopWnd;
    (void)nHitTest;
    (void)message;
    // Narrowed to int, this is the MA_* answer the default processing chose.
    return static_cast<int>(Default());
}

LRESULT CWnd::OnNcHitTest(CPoint point)
{
    (void)point;
    // Kept as the full LRESULT rather than cast, because hit-test codes include negative values
    // such as HTERROR (-2).
    return Default();
}

void CWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    (void)nHitTest;
    (void)point;
    Default();
}

void CWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    (void)nHitTest;
    (void)point;
    Default();
}

void CWnd::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    (void)nHitTest;
    (void)point;
    Default();
}

void CWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    (void)nHitTest;
    (void)point;
    Default();
}

void CWnd::OnNcRButtonDown(UINT nHitTest, CPoint point)
{
    (void)nHitTest;
    (void)point;
    Default();
}

void CWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nChar;
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

void CWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nChar;
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

void CWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nChar;
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

void CWnd::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nChar;
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

void CWnd::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nChar;
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

UINT CWnd::OnGetDlgCode()
{
    // The DLGC_* bits come back as UINT; an override can OR further bits into this base answer.
    return static_cast<UINT>(Default());
}

void CWnd::OnSetFocus(CWnd* pOldWnd)
{
    (void)pOldWnd;
    Default();
}

void CWnd::OnKillFocus(CWnd* pNewWnd)
{
    (void)pNewWnd;
    Default();
}

void CWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)nSBCode;
    (void)nPos;
    (void)pScrollBar;
    // The scroll code, the thumb position and the bar pointer are all ignored here; only the
    // message being processed matters.
    Default();
}

void CWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)nSBCode;
    (void)nPos;
    (void)pScrollBar;
    Default();
}
