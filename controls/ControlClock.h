#pragma once
// The window timers and short waits of the controls, behind one seam so that
// tests can run click kinds, blinks and auto-repeat without waiting.

#include "platform/gui/Wnd.h"

class CControlClock {
public:
    virtual ~CControlClock() = default;
    virtual UINT_PTR SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse);
    virtual BOOL KillTimer(CWnd* pWnd, UINT_PTR nIDEvent);
    virtual void Sleep(DWORD dwMilliseconds);
};

// The clock the controls use; never NULL.
CControlClock& GetControlClock();
// Installs another clock (NULL: the real one again); returns the previous.
CControlClock* SetControlClock(CControlClock* pClock);
