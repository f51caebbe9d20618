/*
 * Runs the update poller's tries on a worker UI thread that is ticked by a window-less Win32
 * timer. The timer callback, TimerProc, looks up the timer id in g_updateTimerMap and posts
 * WM_TIMER to the owning thread. StartTimer arms the timer and resets the tick count under
 * m_tryLock. OnTimer, running on the poller thread, calls m_tryResume until it returns nonzero or
 * the last tick is reached, then stops the timer and posts the result to m_pNotifyWnd. StopPolling
 * clears the running flag under the same lock and waits for m_bTryRunning to fall, so when it
 * returns no try is starting or in progress.
 */
#include "shell/UpData_Thread.h"

#include "model/AppMessages.h"
#include "platform/core/PostedMessages.h"

#include <chrono>
#include <thread>

CUpdateTimerMap g_updateTimerMap;

void CUpdateTimerMap::SetAt(UINT_PTR nId, CUpData_Thread* pThread)
{
    std::lock_guard guard(m_lock);
    m_map[nId] = pThread;
}

CUpData_Thread* CUpdateTimerMap::Lookup(UINT_PTR nId) const
{
    std::lock_guard guard(m_lock);
    auto it = m_map.find(nId);
    return it == m_map.end() ? nullptr : it->second;
}

void CUpdateTimerMap::RemoveKey(UINT_PTR nId)
{
    std::lock_guard guard(m_lock);
    m_map.erase(nId);
}

IMPLEMENT_DYNCREATE(CUpData_Thread, CWinThread)

BEGIN_MESSAGE_MAP(CUpData_Thread, CWinThread)
    ON_THREAD_MESSAGE(WM_TIMER, OnTimer)
END_MESSAGE_MAP()

CUpData_Thread::CUpData_Thread()
{
    // The stored callback is StopPolling, so once m_exitStop fires no further try can start.
    m_exitStop.Arm([this] { StopPolling(); });
}

CUpData_Thread::~CUpData_Thread()
{
    if (m_bTimerRunning)
        StopTimer();
    // Its loop dispatches to this object: it ends before any part is destroyed.
    EndThread();
}

BOOL CUpData_Thread::InitInstance()
{
    return TRUE;
}

UINT_PTR CUpData_Thread::StartTimer(UINT nMilliseconds)
{
    {
        std::lock_guard guard(m_tryLock);
        m_bTimerRunning = 1;
        m_nTicks = 0;
    }
    // With a null window the system picks the id, and TimerProc runs on the thread that called
    // SetTimer when that thread's loop dispatches the tick.
    const UINT_PTR nId = ::SetTimer(nullptr, 0, nMilliseconds, &CUpData_Thread::TimerProc);
    m_nTimerId = nId;
    g_updateTimerMap.SetAt(nId, this);
    return nId;
}

void CUpData_Thread::StopTimer()
{
    m_bTimerRunning = 0;
    // The exchange lets only one of two racing StopTimer calls (GUI thread and poller thread) kill
    // and unmap the id; the other sees 0 and returns.
    const UINT_PTR nId = m_nTimerId.exchange(0);
    if (!nId)
        return;
    ::KillTimer(nullptr, nId);
    g_updateTimerMap.RemoveKey(nId);
}

void CUpData_Thread::StopPolling()
{
    {
        std::lock_guard guard(m_tryLock);
        m_bTimerRunning = 0;
    }
    StopTimer();
    // A try in progress may start the update: the caller must know.
    while (m_bTryRunning)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void CUpData_Thread::TimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD dwTime)
{
    if (CUpData_Thread* pThread = g_updateTimerMap.Lookup(nIDEvent))
        pThread->PostThreadMessage(WM_TIMER, nIDEvent, static_cast<LPARAM>(dwTime));
}

void CUpData_Thread::OnTimer(WPARAM wParam, LPARAM)
{
    // Drops a WM_TIMER that was posted before the timer stopped: it carries an old id, or
    // m_nTimerId has already been reset to 0.
    if (wParam != m_nTimerId || wParam == 0)
        return;
    {
        // The check and the mark happen under the lock that StopPolling also takes. Either
        // StopPolling cleared the flag first and no try starts, or the try is already marked
        // running and StopPolling waits for it to end.
        std::lock_guard guard(m_tryLock);
        if (!m_bTimerRunning)
            return;
        m_bTryRunning = 1;
    }
    bool bReport = false;
    // m_nTicks starts at 0, so ticks 0 to 19 call m_tryResume(TRUE), and tick 20, the 21st try,
    // calls it with FALSE and always reports.
    if (m_nTicks == UPDATE_POLL_LAST_TICK) {
        StopTimer();
        // Without a callback the result is 0, which the dialog reports as a failure.
        m_nResult = m_tryResume ? m_tryResume(FALSE) : 0;
        bReport = true;
    } else {
        m_nResult = m_tryResume ? m_tryResume(TRUE) : 0;
        if (m_nResult) {
            StopTimer();
            bReport = true;
        }
    }
    ++m_nTicks;
    // A retry that fails is not reported; only a success or the last try posts, with the result in
    // lParam.
    if (bReport && m_pNotifyWnd)
        ::PostMessage(m_pNotifyWnd->m_hWnd, UM_UPDATE_POLL_RESULT, 0, m_nResult);
    m_bTryRunning = 0;
}
