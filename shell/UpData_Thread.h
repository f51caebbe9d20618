#pragma once
// The update poller: a UI thread whose tries to reopen the unit and start
// the update run on it, ticked by a thread-less timer that the GUI thread's
// (modal) loop dispatches. The tick finds the thread in g_updateTimerMap and
// posts WM_TIMER to it. 21 tries at most; the last reports a failure. Each
// ending try is reported to the update dialog with UM_UPDATE_POLL_RESULT.

#include "platform/core/ExitStops.h"
#include "platform/gui/App.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

constexpr UINT UPDATE_POLL_PERIOD_MS = 500;
constexpr int UPDATE_POLL_LAST_TICK = 20;

class CUpData_Thread : public CWinThread {
    DECLARE_DYNCREATE(CUpData_Thread)
public:
    CUpData_Thread();
    // Stops a running timer.
    ~CUpData_Thread() override;

    BOOL InitInstance() override;

    // On the GUI thread: the timer of the tries; returns its id.
    UINT_PTR StartTimer(UINT nMilliseconds);
    // Any thread; a try itself stops the timer from this thread.
    void StopTimer();
    // On the GUI thread: no try starts any more, and one running has ended.
    void StopPolling();
    static void TimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime);

    CWnd* m_pNotifyWnd = nullptr;
    // One try: the view's ResumeUpdateLink, bRetry FALSE on the last.
    std::function<int(int bRetry)> m_tryResume;
    std::atomic<int> m_bTimerRunning{0};
    std::atomic<UINT_PTR> m_nTimerId{0};
    std::atomic<int> m_nTicks{0};
    std::atomic<int> m_nResult{0};
    std::atomic<int> m_bTryRunning{0};

protected:
    afx_msg void OnTimer(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::mutex m_tryLock;  // a try starts only while the timer runs
    // No try starts once the process exits without closing the dialog.
    CExitStop m_exitStop;
};

// Timer id to its poller thread; the GUI thread looks ids up, the pollers
// remove theirs from their own threads.
class CUpdateTimerMap {
public:
    void SetAt(UINT_PTR nId, CUpData_Thread* pThread);
    CUpData_Thread* Lookup(UINT_PTR nId) const;
    void RemoveKey(UINT_PTR nId);

private:
    mutable std::mutex m_lock;
    std::map<UINT_PTR, CUpData_Thread*> m_map;
};
extern CUpdateTimerMap g_updateTimerMap;
