#pragma once
// The thread that runs the WIFI reachability steps. Its tick is its own
// 500 ms wait rather than a system timer that posts to it: the platform has
// no thread-less timers, and the steps run on this thread either way.

#include "platform/core/ExitStops.h"
#include "platform/core/Sync.h"
#include "platform/core/Thread.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <memory>

class CNet_Socket;

class CPing_Net_Thread
{
public:
    CPing_Net_Thread();
    ~CPing_Net_Thread();  // stops the timer and ends the thread
    CPing_Net_Thread(const CPing_Net_Thread&) = delete;
    CPing_Net_Thread& operator=(const CPing_Net_Thread&) = delete;

    BOOL InitInstance();
    void StartTimer(DWORD dwPeriodMs);
    // Waits while a step runs.
    void StopTimer();
    // Ends the thread's loop (WM_QUIT); waits for it.
    void Quit();
    BOOL IsRunning() const { return m_pThread != nullptr; }

    std::atomic<CNet_Socket*> m_pOwner{nullptr};
    std::atomic<BYTE> m_bTimerOn{0};
    std::atomic<int> m_bBusy{0};
    std::atomic<UINT> m_nTimerId{0};

private:
    static UINT ThreadProc(LPVOID pParam);
    // The timer stopped and the thread ended.
    void Stop();
    void OnTimer(UINT nId);

    std::unique_ptr<CWorkerThread> m_pThread;
    CEvent m_quit{FALSE, TRUE};
    CEvent m_wake{FALSE, FALSE};
    std::atomic<DWORD> m_dwPeriod{500};
    UINT m_nNextId = 0;
    // Ends the thread when the process exits without closing the view.
    CExitStop m_exitStop;
};
