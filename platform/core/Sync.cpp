/*
 * Implements Windows-style events, waits and a recursive critical section on CWaitable objects
 * that share one process-wide mutex and condition variable. A set changes an event's state under
 * WaitableLock, then calls NotifyWaitableChanged, and any waiter in WaitForMultipleObjects rescans
 * its objects under the same lock. An auto-reset event is consumed by the wait it satisfies.
 * Events from CreateEvent are deleted by CloseHandle; a CEvent deletes its own in its destructor.
 */
#include "platform/core/Sync.h"

#include "platform/core/PerfCounter.h"
#include "platform/core/Waitable.h"

#include <chrono>
#include <optional>
#include <vector>

namespace {

// The callers in this file read and change m_signalled only while holding WaitableLock.
class CEventObject : public CWaitable {
public:
    CEventObject(bool manualReset, bool signalled, bool closedByHandle)
        : m_manualReset(manualReset), m_signalled(signalled), m_closedByHandle(closedByHandle)
    {
    }
    bool IsSignalled() const override { return m_signalled; }
    // Only the first waiter to scan a set auto-reset event takes it; later waiters find it clear
    // and wait again.
    void OnWaitSatisfied() override
    {
        if (!m_manualReset)
            m_signalled = false;
    }
    // True only for CreateEvent handles; CloseHandle leaves a CEvent's handle alone.
    bool IsClosedByHandle() const override { return m_closedByHandle; }
    void Set(bool signalled) { m_signalled = signalled; }

    std::function<void()> m_onSet;  // guarded by WaitableLock()

private:
    bool m_manualReset;
    bool m_signalled;
    bool m_closedByHandle;
};

CEventObject* eventOf(HANDLE h)
{
    return dynamic_cast<CEventObject*>(CWaitable::FromHandle(h));
}

BOOL setSignalled(HANDLE hEvent, bool signalled)
{
    CEventObject* event = hEvent ? eventOf(hEvent) : nullptr;
    if (!event)
        return FALSE;
    // The callback is copied under the lock and run after releasing it, so it may call SetEvent or
    // SetEventNotify without blocking on the non-recursive WaitableLock.
    std::function<void()> onSet;
    {
        std::lock_guard guard(WaitableLock());
        event->Set(signalled);
        if (signalled && event->m_onSet)
            onSet = event->m_onSet;
    }
    // Only a set can satisfy a waiter, so a reset wakes no one.
    if (signalled)
        NotifyWaitableChanged();
    if (onSet)
        onSet();
    return TRUE;
}

// Index of the object that satisfies the wait, if any; lock held.
std::optional<DWORD> satisfiedIndex(const std::vector<CWaitable*>& objects, bool waitAll)
{
    // Wait-all consumes nothing until every object is signalled, then consumes them all and
    // reports index 0.
    if (waitAll) {
        for (CWaitable* object : objects)
            if (!object->IsSignalled())
                return std::nullopt;
        for (CWaitable* object : objects)
            object->OnWaitSatisfied();
        return 0;
    }
    // Wait-any takes the lowest signalled index: with objects 1 and 2 signalled it returns 1 and
    // consumes only object 1.
    for (DWORD i = 0; i < objects.size(); ++i) {
        if (objects[i]->IsSignalled()) {
            objects[i]->OnWaitSatisfied();
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

// Never destroyed: a detached worker may still notify while the process
// runs its exit handlers.
std::mutex& WaitableLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::condition_variable& WaitableChanged()
{
    static auto* changed = new std::condition_variable;
    return *changed;
}

BOOL CCriticalSection::Lock(DWORD)
{
    lock();
    return TRUE;
}

void CCriticalSection::lock()
{
    // The owning thread only raises the depth, so two Locks need two Unlocks before another thread
    // can enter.
    if (!IsHeldByCurrentThread()) {
        m_mutex.lock();
        m_owner = std::this_thread::get_id();
    }
    ++m_nDepth;
}

bool CCriticalSection::try_lock()
{
    if (!IsHeldByCurrentThread()) {
        if (!m_mutex.try_lock())
            return false;
        m_owner = std::this_thread::get_id();
    }
    ++m_nDepth;
    return true;
}

BOOL CCriticalSection::Unlock()
{
    if (!IsHeldByCurrentThread())
        return FALSE;
    // The owner is cleared before the mutex is released, so the next thread to acquire it never
    // sees a stale owner.
    if (--m_nDepth == 0) {
        m_owner = std::thread::id();
        m_mutex.unlock();
    }
    return TRUE;
}

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCTSTR, LPSECURITY_ATTRIBUTES)
    : m_hObject((new CEventObject(bManualReset != FALSE, bInitiallyOwn != FALSE, false))->AsHandle())
{
}

CEvent::~CEvent()
{
    delete eventOf(m_hObject);
}

BOOL CEvent::SetEvent()
{
    return ::SetEvent(m_hObject);
}

BOOL CEvent::ResetEvent()
{
    return ::ResetEvent(m_hObject);
}

BOOL CEvent::Lock(DWORD dwTimeout)
{
    return WaitForSingleObject(m_hObject, dwTimeout) == WAIT_OBJECT_0;
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock) : m_pObject(pObject)
{
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD dwTimeout)
{
    // A second Lock on an acquired CSingleLock returns TRUE without locking the object again.
    if (!m_pObject || m_bAcquired)
        return m_bAcquired;
    m_bAcquired = m_pObject->Lock(dwTimeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    // If the object refuses to unlock, m_bAcquired stays true and Unlock returns FALSE.
    if (m_pObject && m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCTSTR)
{
    return (new CEventObject(bManualReset != FALSE, bInitialState != FALSE, true))->AsHandle();
}

BOOL SetEvent(HANDLE hEvent)
{
    return setSignalled(hEvent, true);
}

BOOL ResetEvent(HANDLE hEvent)
{
    return setSignalled(hEvent, false);
}

BOOL SetEventNotify(HANDLE hEvent, std::function<void()> onSet)
{
    CEventObject* event = hEvent ? eventOf(hEvent) : nullptr;
    if (!event)
        return FALSE;
    std::lock_guard guard(WaitableLock());
    event->m_onSet = std::move(onSet);
    return TRUE;
}

BOOL CloseHandle(HANDLE hObject)
{
    if (!hObject)
        return FALSE;
    CWaitable* object = CWaitable::FromHandle(hObject);
    if (object->IsClosedByHandle())
        delete object;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds)
{
    // A count of zero or above MAXIMUM_WAIT_OBJECTS, a null array or any null handle fails before
    // any object is looked at.
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles)
        return WAIT_FAILED;
    std::vector<CWaitable*> objects;
    for (DWORD i = 0; i < nCount; ++i) {
        if (!lpHandles[i])
            return WAIT_FAILED;
        objects.push_back(CWaitable::FromHandle(lpHandles[i]));
    }

    // A test clock decides time-outs by its own counter, looked at every
    // millisecond of real time.
    IPerfClock* testClock = dwMilliseconds == INFINITE ? nullptr : GetPerfClock();
    // The deadline is in test-clock ticks: 50 ms at a frequency of 10,000,000 adds 500,000 ticks
    // to the current counter.
    LONGLONG testDeadline = testClock ? testClock->Counter() + static_cast<LONGLONG>(dwMilliseconds) *
                                                                  testClock->Frequency() / 1000
                                      : 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    std::unique_lock lock(WaitableLock());
    for (;;) {
        // Checked before the first wait and after every wakeup, because a wakeup may be spurious
        // or caused by another object.
        if (std::optional<DWORD> index = satisfiedIndex(objects, bWaitAll != FALSE))
            return WAIT_OBJECT_0 + *index;
        if (dwMilliseconds == INFINITE) {
            WaitableChanged().wait(lock);
        } else if (testClock) {
            if (testClock->Counter() >= testDeadline)
                return WAIT_TIMEOUT;
            WaitableChanged().wait_for(lock, std::chrono::milliseconds(1));
        } else {
            if (std::chrono::steady_clock::now() >= deadline)
                return WAIT_TIMEOUT;
            // After waking at the real deadline, the loop checks once more and returns
            // WAIT_TIMEOUT only if nothing has been signalled.
            WaitableChanged().wait_until(lock, deadline);
        }
    }
}
