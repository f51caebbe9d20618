#pragma once
// The object behind every waitable HANDLE (events and threads). All of them
// share one lock and one condition, so a wait on several handles sees every
// change. Used by Sync.cpp and Thread.cpp only.

#include "platform/core/WinTypes.h"

#include <condition_variable>
#include <mutex>

class CWaitable {
public:
    virtual ~CWaitable() = default;
    // Called with WaitableLock() held.
    virtual bool IsSignalled() const = 0;
    // A successful wait took the object: auto-reset events reset.
    virtual void OnWaitSatisfied() {}
    // CloseHandle may free it (events); threads free themselves.
    virtual bool IsClosedByHandle() const { return false; }

    HANDLE AsHandle() { return static_cast<HANDLE>(this); }
    static CWaitable* FromHandle(HANDLE h) { return static_cast<CWaitable*>(h); }
};

std::mutex& WaitableLock();
// Signalled (notify_all) after every change; waits hold WaitableLock().
std::condition_variable& WaitableChanged();
inline void NotifyWaitableChanged() { WaitableChanged().notify_all(); }
