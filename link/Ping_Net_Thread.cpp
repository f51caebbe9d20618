/*
 * Runs the reachability ticks on one worker thread. The loop waits on a quit event and a wake
 * event. While the timer is on, each wait uses the period as its time-out, and every time-out
 * calls OnTimer, which calls the owner's PollStep. StartTimer and StopTimer set the flags and
 * signal wake so the loop picks up the new period. StopTimer then spins until m_bBusy clears, so
 * no step is left running on the owner.
 */
#include "link/Ping_Net_Thread.h"

#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"
#include "link/Net_Socket.h"

CPing_Net_Thread::CPing_Net_Thread()
{
    // The thread starts suspended so auto-delete is off before it can run. It is then owned here
    // and joined in Quit.
    m_pThread.reset(AfxBeginThread(&CPing_Net_Thread::ThreadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (m_pThread) {
        m_pThread->m_bAutoDelete = FALSE;
        m_pThread->ResumeThread();
        m_exitStop.Arm([this] { Stop(); });
    }
}

CPing_Net_Thread::~CPing_Net_Thread()
{
    Stop();
}

void CPing_Net_Thread::Stop()
{
    StopTimer();
    Quit();
}

BOOL CPing_Net_Thread::InitInstance()
{
    return TRUE;
}

UINT CPing_Net_Thread::ThreadProc(LPVOID pParam)
{
    auto* pSelf = static_cast<CPing_Net_Thread*>(pParam);
    pSelf->InitInstance();
    const HANDLE handles[2] = {pSelf->m_quit, pSelf->m_wake};
    for (;;) {
        // With the timer off, only quit or wake ends the wait. A wake just recomputes the wait.
        const DWORD dwWait = pSelf->m_bTimerOn ? pSelf->m_dwPeriod.load() : INFINITE;
        const DWORD dwResult = WaitForMultipleObjects(2, handles, FALSE, dwWait);
        // Quit is the first handle, so it wins when both are signalled.
        if (dwResult == WAIT_OBJECT_0)
            return 0;
        if (dwResult == WAIT_TIMEOUT)
            pSelf->OnTimer(pSelf->m_nTimerId);
    }
}

void CPing_Net_Thread::OnTimer(UINT nId)
{
    // Busy before the test, so StopTimer never misses a step that starts.
    m_bBusy = 1;
    CNet_Socket* pOwner = m_pOwner;
    // A tick from a timer already stopped or restarted fails the id check and polls nothing.
    if (nId != 0 && nId == m_nTimerId && m_bTimerOn && pOwner)
        pOwner->PollStep(&m_bTimerOn);
    m_bBusy = 0;
}

void CPing_Net_Thread::StartTimer(DWORD dwPeriodMs)
{
    m_dwPeriod = dwPeriodMs;
    // The id skips 0 on wrap-around, because 0 means no timer.
    m_nTimerId = ++m_nNextId == 0 ? ++m_nNextId : m_nNextId;
    m_bTimerOn = 1;
    m_wake.SetEvent();
}

void CPing_Net_Thread::StopTimer()
{
    if (!m_bTimerOn)
        return;
    m_bTimerOn = 0;
    m_nTimerId = 0;
    m_wake.SetEvent();
    while (m_bBusy)
        Sleep(LinkTimings().stopPollMs);
}

void CPing_Net_Thread::Quit()
{
    if (!m_pThread)
        return;
    m_quit.SetEvent();
    // The pointer is cleared after the join, so a second Quit returns at once.
    m_pThread->Join();
    m_pThread.reset();
}
