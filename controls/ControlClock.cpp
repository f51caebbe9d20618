/*
 * The default clock forwards timers to the window and waits to ::Sleep, and one file-wide pointer
 * picks which clock the controls use.
 */
#include "controls/ControlClock.h"

namespace {

CControlClock g_realClock;
CControlClock* g_pClock = &g_realClock;

} // namespace

UINT_PTR CControlClock::SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse)
{
    return pWnd->SetTimer(nIDEvent, nElapse);
}

BOOL CControlClock::KillTimer(CWnd* pWnd, UINT_PTR nIDEvent)
{
    return pWnd->KillTimer(nIDEvent);
}

void CControlClock::Sleep(DWORD dwMilliseconds)
{
    ::Sleep(dwMilliseconds);
}

CControlClock& GetControlClock()
{
    return *g_pClock;
}

CControlClock* SetControlClock(CControlClock* pClock)
{
    CControlClock* pOld = g_pClock;
    // NULL brings back the built-in clock, so the pointer is never null.
    g_pClock = pClock ? pClock : &g_realClock;
    return pOld;
}
