#pragma once
// System colours and metrics from a fixed classic-Windows table, cursors,
// the work area and beeps.

#include "platform/gui/WinGdi.h"

COLORREF GetSysColor(int nIndex);
int GetSystemMetrics(int nIndex);
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, LPVOID pvParam, UINT fWinIni);
// The cursor shown over our windows until the next WM_SETCURSOR; NULL hides it.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
HCURSOR CopyCursor(HCURSOR hCursor);
BOOL DestroyCursor(HCURSOR hCursor);
BOOL MessageBeep(UINT uType);
// Standard cursors are built in; never NULL for the IDC_ ids.
HCURSOR AfxLoadStandardCursor(LPCTSTR lpszCursorName);

// The wait cursor for the object's lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();

private:
    bool m_bShown = false;
};
