// System colours and metrics of a classic Windows desktop, cursors, beeps.

#include "platform/gui/SysInfo.h"

#include "platform/gui/Resources.h"
#include "platform/gui/WndImpl.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <map>


// Each index maps to a fixed colour that does not follow the running desktop theme. An index with
// no case, such as 25, which has no constant, yields 0, the same value as black.
COLORREF GetSysColor(int nIndex)
{
    switch (nIndex) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_BACKGROUND: return RGB(0, 128, 128);
    case COLOR_ACTIVECAPTION: return RGB(10, 36, 106);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER: return RGB(180, 180, 180);
    case COLOR_INACTIVEBORDER: return RGB(244, 247, 252);
    case COLOR_APPWORKSPACE: return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_HOTLIGHT: return RGB(0, 102, 204);
    default: return 0;
    }
}

// Only the screen sizes depend on the display: they come from the primary screen's full geometry,
// not from its work area. With no screen, a 1920x1080 desktop is assumed. Every other metric is a
// constant, and unknown indices return 0.
int GetSystemMetrics(int nIndex)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect g = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    switch (nIndex) {
    case SM_CXSCREEN: return g.width();
    case SM_CYSCREEN: return g.height();
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 22;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXFULLSCREEN: return g.width();
    // One caption height is taken off, the same 22 that SM_CYCAPTION returns; a 1080-pixel-high
    // screen gives 1058.
    case SM_CYFULLSCREEN: return g.height() - 22;
    default: return 0;
    }
}

// Only two actions are answered, and each needs a non-null pvParam. Any other action, or a null
// pointer, returns FALSE and writes nothing. uiParam and fWinIni are never read.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, LPVOID pvParam, UINT fWinIni)
{
    (void)uiParam;
    (void)fWinIni;
    if (uiAction == SPI_GETWORKAREA && pvParam) {
        AfxEnsureGuiApplication();
        QScreen* screen = QGuiApplication::primaryScreen();
        // Qt's right() and bottom() are the last pixel inside, while RECT's right and bottom lie
        // one past it, hence the +1. An available area from 0,0 to 1919,1039 becomes the RECT
        // 0,0,1920,1040, the same as the fallback.
        QRect a = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1040);
        *static_cast<RECT*>(pvParam) = CRect(a.left(), a.top(), a.right() + 1, a.bottom() + 1);
        return TRUE;
    }
    if (uiAction == SPI_GETWHEELSCROLLLINES && pvParam) {
        *static_cast<UINT*>(pvParam) = 3;
        return TRUE;
    }
    return FALSE;
}

namespace {

// The handle last passed to SetCursor, which GetCursor returns. There is one value for all
// windows, not one per window.
HCURSOR g_hCursor = nullptr;

} // namespace

// Records the new handle, then sets its QCursor only on the widget under the pointer at this
// moment. A null handle, or one with no QCursor behind it, sets a blank cursor. Returns the handle
// that was set before.
HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR old = g_hCursor;
    g_hCursor = hCursor;
    QCursor c = hCursor && AfxCursorOf(hCursor) ? *AfxCursorOf(hCursor) : QCursor(Qt::BlankCursor);
    if (QWidget* w = QApplication::widgetAt(QCursor::pos()))
        w->setCursor(c);
    return old;
}

HCURSOR GetCursor()
{
    return g_hCursor;
}

// Cursors are neither duplicated nor freed here: the copy is the same handle, and DestroyCursor
// does nothing and reports success.
HCURSOR CopyCursor(HCURSOR hCursor)
{
    return hCursor;
}

BOOL DestroyCursor(HCURSOR hCursor)
{
    (void)hCursor;
    return TRUE;
}

// The sound type is ignored. A beep sounds only when a Qt application object exists, and TRUE is
// returned either way.
BOOL MessageBeep(UINT uType)
{
    (void)uType;
    if (QCoreApplication::instance())
        QApplication::beep();
    return TRUE;
}

// Pushes a wait cursor onto Qt's override-cursor stack. m_bShown makes sure that exactly one
// restore matches this push, whether it comes from Restore or from the destructor.
CWaitCursor::CWaitCursor()
{
    AfxEnsureGuiApplication();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_bShown = true;
}

CWaitCursor::~CWaitCursor()
{
    if (m_bShown)
        QGuiApplication::restoreOverrideCursor();
}

// Pops the wait cursor early and clears the flag, so the destructor does not pop a second time. A
// second call to Restore pops nothing.
void CWaitCursor::Restore()
{
    if (m_bShown)
        QGuiApplication::restoreOverrideCursor();
    m_bShown = false;
}
