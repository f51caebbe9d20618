#pragma once
// Locks and events with Windows semantics.
// - CCriticalSection is recursive: the owning thread may take it again, and
//   it can tell whether the calling thread holds it.
// - Events are manual-reset (stay signalled until ResetEvent) or auto-reset
//   (a satisfied wait resets them; only the waiter that wins takes it).
// - WaitForMultipleObjects(wait-any) returns the LOWEST signalled index.
// HANDLEs given to these functions must come from CreateEvent, a CEvent or a
// CWinThread (m_hThread).

#include "platform/core/WinTypes.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000u;
constexpr DWORD WAIT_ABANDONED = 0x00000080u;
constexpr DWORD WAIT_TIMEOUT = 0x00000102u;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

using LPSECURITY_ATTRIBUTES = void*;

class CSyncObject {
public:
    virtual ~CSyncObject() = default;
    virtual BOOL Lock(DWORD dwTimeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;
};

class CCriticalSection : public CSyncObject {
public:
    // Blocks until owned; the time-out is ignored, as in MFC.
    BOOL Lock(DWORD dwTimeout = INFINITE) override;
    // FALSE, and nothing released, on a thread that does not hold it.
    BOOL Unlock() override;
    // Lockable, for std::lock_guard / std::unique_lock.
    void lock();
    void unlock() { Unlock(); }
    bool try_lock();

    // Whether the calling thread holds the section; any thread may ask.
    BOOL IsHeldByCurrentThread() const { return m_owner.load() == std::this_thread::get_id(); }
    // How often the calling thread has taken it and not yet released it.
    int GetRecursionDepth() const { return IsHeldByCurrentThread() ? m_nDepth : 0; }

private:
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_nDepth = 0;  // touched only by the owner
};

// Scoped ownership of a critical section.
using CCriticalSectionGuard = std::lock_guard<CCriticalSection>;

class CEvent : public CSyncObject {
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
    ~CEvent() override;
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    BOOL SetEvent();
    BOOL ResetEvent();
    // Waits until signalled or the time-out passes (0 polls).
    BOOL Lock(DWORD dwTimeout = INFINITE) override;
    BOOL Unlock() override { return TRUE; }

    operator HANDLE() const { return m_hObject; }
    HANDLE m_hObject;
};

// MFC's scoped lock over a critical section or an event. The destructor
// releases what it holds.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD dwTimeout = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCTSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
// onSet runs on the setting thread each time SetEvent signals the event,
// after the waiters were told: a thread that waits on descriptors in
// poll() (a serial port's) hears of the event through it. Empty removes it.
BOOL SetEventNotify(HANDLE hEvent, std::function<void()> onSet);
// Frees an event made by CreateEvent; other handles are left alone.
BOOL CloseHandle(HANDLE hObject);

// WAIT_OBJECT_0 or WAIT_TIMEOUT (WAIT_FAILED for a NULL handle).
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// Wait-any: WAIT_OBJECT_0 + the lowest signalled index; only that object is
// taken. Wait-all: WAIT_OBJECT_0 once all are signalled, all taken at once.
// WAIT_TIMEOUT when the time passes; WAIT_FAILED for bad arguments.
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);
