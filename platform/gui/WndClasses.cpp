// The window classes every program has: plain windows, frames and views,
// and the standard controls (registered by their own files).

#include "platform/gui/WndImpl.h"

#include "platform/gui/SysInfo.h"

void AfxRegisterButtonClass();
void AfxRegisterStaticClass();
void AfxRegisterEditClass();
void AfxRegisterComboBoxClass();
void AfxRegisterListBoxClass();
void AfxRegisterProgressClass();
void AfxRegisterTabClass();
void AfxRegisterDialogClass();
void AfxRegisterUpDownClass();
void AfxRegisterToolTipClass();
void AfxRegisterHeaderClass();
void AfxRegisterListViewClass();
void AfxRegisterIpAddressClass();

void AfxRegisterStandardClasses()
{
    // The static flag makes calls after the first return at once, so each class is registered a
    // single time.
    static bool bDone = false;
    if (bDone)
        return;
    bDone = true;
    // The plain class asks only for double-click messages. The frame and view class also redraws
    // on horizontal or vertical resize and paints the 3D face colour as its background.
    WndClassInfo plain;
    plain.nClassStyle = CS_DBLCLKS;
    AfxRegisterClassInfo("AfxWnd", plain);
    WndClassInfo frame;
    frame.nClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    frame.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    AfxRegisterClassInfo("AfxFrameOrView", frame);
    AfxRegisterDialogClass();
    AfxRegisterButtonClass();
    AfxRegisterStaticClass();
    AfxRegisterEditClass();
    AfxRegisterComboBoxClass();
    AfxRegisterListBoxClass();
    AfxRegisterProgressClass();
    AfxRegisterTabClass();
    AfxRegisterUpDownClass();
    AfxRegisterToolTipClass();
    AfxRegisterHeaderClass();
    AfxRegisterListViewClass();
    AfxRegisterIpAddressClass();
}

// Builds a WndClassInfo from the three arguments and leaves its other fields at their defaults.
// Returns TRUE whatever AfxRegisterClassInfo does.
BOOL AfxRegisterClass(LPCTSTR lpszClassName, UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground)
{
    WndClassInfo info;
    info.nClassStyle = nClassStyle;
    info.hCursor = hCursor;
    info.hbrBackground = hbrBackground;
    AfxRegisterClassInfo(lpszClassName, info);
    return TRUE;
}
