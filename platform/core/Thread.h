#pragma once
// Worker threads in the MFC manner: AfxBeginThread(proc, param, priority,
// stack, CREATE_SUSPENDED) gives a thread that starts running at
// ResumeThread. A thread can suspend only itself (SuspendThread from the
// thread): it then waits at a gate until another thread resumes it.
// With m_bAutoDelete (the default, as in MFC) the object deletes itself
// when the procedure returns; set it to FALSE to Join and read the exit code.
// m_hThread is signalled once the thread has ended (WaitForSingleObject).
// The class is CWorkerThread, not CWinThread: the window layer's CWinThread
// (platform/gui/App.h) is the thread with a message queue. The constants
// below are meant to be the only definitions of those names.

#include "platform/core/Object.h"
#include "platform/core/Sync.h"
#include "platform/core/WinTypes.h"

#include <memory>

using LPVOID = void*;
using AFX_THREADPROC = UINT (*)(LPVOID pParam);

constexpr DWORD CREATE_SUSPENDED = 0x00000004u;
constexpr DWORD STILL_ACTIVE = 259;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

class CThreadState;

class CWorkerThread : public CObject {
    DECLARE_DYNAMIC(CWorkerThread)
public:
    CWorkerThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWorkerThread() override;
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Starts the thread (held at the gate with CREATE_SUSPENDED).
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    // Previous suspend count; the thread runs when it reaches 0.
    // (DWORD)-1 when the thread was never created.
    DWORD ResumeThread();
    // From the thread itself: waits until resumed and returns the previous
    // count. From another thread: (DWORD)-1 (not supported).
    DWORD SuspendThread();
    // Priorities are accepted and have no effect.
    BOOL SetThreadPriority(int nPriority) { (void)nPriority; return TRUE; }

    // TRUE once the thread has ended (at once for a thread not created).
    BOOL Join(DWORD dwMilliseconds = INFINITE);
    // STILL_ACTIVE while running, else the procedure's return value.
    DWORD GetExitCode() const;
    BOOL IsSuspendedAtGate() const;

    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;

private:
    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;
    std::shared_ptr<CThreadState> m_pState;
};

// NULL when the thread cannot be started.
CWorkerThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// The CWorkerThread of the calling thread (NULL on threads it did not start).
CWorkerThread* GetCurrentWorkerThread();
BOOL GetExitCodeThread(HANDLE hThread, DWORD* lpExitCode);
