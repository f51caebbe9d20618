/*
 * Runs a thread procedure on a detached std::thread and shares a CThreadState, which is also the
 * waitable behind m_hThread, between the CWorkerThread object and that thread. The thread waits at
 * a gate under WaitableLock() until the suspend count is 0. ResumeThread lowers that count, and
 * SuspendThread, called from the thread itself, raises it. When the procedure returns, the thread
 * stores the exit code, marks the state finished (signalling the handle) and deletes an
 * auto-deleting owner that still exists.
 */
#include "platform/core/Thread.h"

#include "platform/core/Waitable.h"

#include <atomic>
#include <system_error>
#include <thread>

IMPLEMENT_DYNAMIC(CWorkerThread, CObject)

// Shared by the CWorkerThread object and its running thread, so either may go
// first. Guarded by WaitableLock().
class CThreadState : public CWaitable {
public:
    // With no OnWaitSatisfied override, a satisfied wait takes nothing, so every waiter sees the
    // ended thread as signalled.
    bool IsSignalled() const override { return m_bFinished; }

    CWorkerThread* m_pOwner = nullptr;  // cleared when the object is deleted
    // Starts at 1 with CREATE_SUSPENDED; the thread passes the gate only at 0.
    DWORD m_nSuspendCount = 0;
    bool m_bStarted = false;
    bool m_bFinished = false;
    bool m_bAtGate = false;
    DWORD m_dwExitCode = STILL_ACTIVE;
    std::thread::id m_threadId;
};

namespace {

thread_local CWorkerThread* t_pCurrentThread = nullptr;
std::atomic<DWORD> g_nextThreadId{1};

} // namespace

CWorkerThread::CWorkerThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

// Clears the owner under the lock, so an ending thread that checks it afterwards deletes nothing.
CWorkerThread::~CWorkerThread()
{
    if (m_pState) {
        std::lock_guard guard(WaitableLock());
        m_pState->m_pOwner = nullptr;
    }
}

BOOL CWorkerThread::CreateThread(DWORD dwCreateFlags, UINT, LPSECURITY_ATTRIBUTES)
{
    if (m_pState || !m_pfnThreadProc)
        return FALSE;
    auto state = std::make_shared<CThreadState>();
    state->m_pOwner = this;
    state->m_nSuspendCount = (dwCreateFlags & CREATE_SUSPENDED) ? 1 : 0;
    AFX_THREADPROC pfn = m_pfnThreadProc;
    LPVOID pParam = m_pThreadParams;
    try {
        std::thread([state, pfn, pParam, self = this] {
            {
                std::unique_lock lock(WaitableLock());
                state->m_threadId = std::this_thread::get_id();
                state->m_bStarted = true;
                state->m_bAtGate = true;
                WaitableChanged().wait(lock, [&] { return state->m_nSuspendCount == 0; });
                state->m_bAtGate = false;
            }
            t_pCurrentThread = self;
            UINT exitCode = pfn(pParam);
            t_pCurrentThread = nullptr;

            CWorkerThread* toDelete = nullptr;
            {
                std::lock_guard guard(WaitableLock());
                state->m_dwExitCode = exitCode;
                state->m_bFinished = true;
                if (state->m_pOwner && state->m_pOwner->m_bAutoDelete)
                    toDelete = state->m_pOwner;
            }
            // Waiters are woken before the delete. The delete runs outside the guard because the
            // destructor takes WaitableLock() again, and std::mutex is not recursive.
            NotifyWaitableChanged();
            delete toDelete;
        }).detach();
    } catch (const std::system_error&) {
        // std::thread throws when it cannot start; m_pState stays empty, so CreateThread may be
        // called again.
        return FALSE;
    }
    m_pState = state;
    m_hThread = state->AsHandle();
    m_nThreadID = g_nextThreadId++;
    return TRUE;
}

// Example: with a count of 2 it returns 2 and leaves 1, and the thread keeps waiting; the next
// call returns 1 and opens the gate. At 0 it returns 0 and changes nothing.
DWORD CWorkerThread::ResumeThread()
{
    if (!m_pState)
        return static_cast<DWORD>(-1);
    DWORD previous;
    {
        std::lock_guard guard(WaitableLock());
        previous = m_pState->m_nSuspendCount;
        if (m_pState->m_nSuspendCount > 0)
            --m_pState->m_nSuspendCount;
    }
    NotifyWaitableChanged();
    return previous;
}

DWORD CWorkerThread::SuspendThread()
{
    std::shared_ptr<CThreadState> state = m_pState;
    if (!state)
        return static_cast<DWORD>(-1);
    std::unique_lock lock(WaitableLock());
    if (state->m_threadId != std::this_thread::get_id())
        return static_cast<DWORD>(-1);
    DWORD previous = state->m_nSuspendCount++;
    state->m_bAtGate = true;
    NotifyWaitableChanged();
    WaitableChanged().wait(lock, [&] { return state->m_nSuspendCount == 0; });
    state->m_bAtGate = false;
    return previous;
}

BOOL CWorkerThread::Join(DWORD dwMilliseconds)
{
    if (!m_hThread)
        return TRUE;
    return WaitForSingleObject(m_hThread, dwMilliseconds) == WAIT_OBJECT_0;
}

DWORD CWorkerThread::GetExitCode() const
{
    // Also STILL_ACTIVE while running, so a procedure that returns 259 looks as if it were still
    // running.
    if (!m_pState)
        return STILL_ACTIVE;
    std::lock_guard guard(WaitableLock());
    return m_pState->m_dwExitCode;
}

BOOL CWorkerThread::IsSuspendedAtGate() const
{
    if (!m_pState)
        return FALSE;
    std::lock_guard guard(WaitableLock());
    return m_pState->m_bAtGate;
}

CWorkerThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    auto* pThread = new CWorkerThread(pfnThreadProc, pParam);
    pThread->SetThreadPriority(nPriority);
    // Held at the gate until the caller's flags say otherwise, so an
    // auto-deleting thread cannot end before we are done with the object.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    // One ResumeThread takes the count from 1 to 0; with CREATE_SUSPENDED in the flags, resuming
    // is left to the caller.
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

CWorkerThread* GetCurrentWorkerThread()
{
    return t_pCurrentThread;
}

BOOL GetExitCodeThread(HANDLE hThread, DWORD* lpExitCode)
{
    // The dynamic_cast yields null for event handles, so they give FALSE.
    auto* state = hThread ? dynamic_cast<CThreadState*>(CWaitable::FromHandle(hThread)) : nullptr;
    if (!state || !lpExitCode)
        return FALSE;
    std::lock_guard guard(WaitableLock());
    *lpExitCode = state->m_dwExitCode;
    return TRUE;
}
