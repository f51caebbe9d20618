/*
 * Checks the synchronisation layer through real threads. It covers the recursive critical section
 * and its guards, Win32-style events waited on singly or in groups, and waits whose time-outs are
 * measured by a replaceable performance clock. Threads are coordinated with atomics, short sleeps
 * or the WaitUntil poller, so a broken primitive shows up as a wrong count or a missing wake
 * rather than a hang. The clock test installs CReadCountingClock with SetPerfClock and puts the
 * previous clock back before it ends.
 */
#include "platform/core/Sync.h"
#include "platform/core/PerfCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Polls on real time; a generous deadline, as the machine may be busy.
template <class Pred>
bool WaitUntil(Pred pred)
{
    // The deadline is taken from std::chrono::steady_clock, not from the performance clock, so
    // polling still ends while a frozen test clock is installed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        // The predicate is tested before the deadline, so a condition already true returns at
        // once; past ten seconds the caller gets false and its EXPECT fails instead of hanging.
        if (std::chrono::steady_clock::now() > end)
            return false;
        // A 1 ms sleep between polls keeps the poller from spinning a core that the threads under
        // test need.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A test clock that tells whether a waiter has read it yet.
class CReadCountingClock : public CManualPerfClock {
public:
    // Each call, from any thread, counts as a read; the waiter thread increments while the test
    // thread reads Reads(), hence the atomic.
    LONGLONG Counter() const override
    {
        ++m_nReads;
        return CManualPerfClock::Counter();
    }
    int Reads() const { return m_nReads; }

private:
    // mutable because Counter() is const yet must still count.
    mutable std::atomic<int> m_nReads{0};
};

}  // namespace

TEST(CCriticalSection, ReentersOnOneThreadAndExcludesOthers)
{
    CCriticalSection lock;
    {
        CCriticalSectionGuard outer(lock);
        CCriticalSectionGuard inner(lock);  // the same thread takes it again
        // The third acquisition on the same thread, through CSingleLock with TRUE (lock on
        // construction), must succeed rather than deadlock.
        CSingleLock third(&lock, TRUE);
        EXPECT_TRUE(third.IsLocked());
    }

    // Two threads bump a counter in a non-atomic read-modify-write; the lock
    // must keep every increment.
    int counter = 0;
    // The read and the write are separate statements, so any increment done without exclusion can
    // be lost; the nested guard checks that recursion still excludes under contention.
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            CCriticalSectionGuard guard(lock);
            CCriticalSectionGuard again(lock);
            int value = counter;
            counter = value + 1;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    // Two threads times 20000 iterations gives 40000 only if no increment was lost.
    EXPECT_EQ(counter, 40000);
}

TEST(CCriticalSection, HeldLockBlocksAnotherThreadUntilReleased)
{
    CCriticalSection lock;
    std::atomic<bool> entered{false};
    std::thread other;
    {
        // The main thread holds the lock before the other thread exists, so that thread must block
        // in its guard; the 20 ms sleep gives it time to try.
        CSingleLock guard(&lock, TRUE);
        other = std::thread([&] {
            CCriticalSectionGuard g(lock);
            entered = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(entered.load());
    }
    // The join comes after the guarded scope ends; joining inside it would wait on a thread that
    // waits on this lock.
    other.join();
    EXPECT_TRUE(entered.load());
}

TEST(CCriticalSection, KnowsWhetherTheCallingThreadHoldsItAndHowDeep)
{
    CCriticalSection lock;
    // Runs the probe on a fresh thread and joins it, so the checks inside see a thread that never
    // took the lock.
    auto otherThread = [](auto&& probe) {
        std::thread t(probe);
        t.join();
    };
    EXPECT_FALSE(lock.IsHeldByCurrentThread());
    EXPECT_EQ(lock.GetRecursionDepth(), 0);

    lock.Lock();
    lock.Lock();
    EXPECT_TRUE(lock.IsHeldByCurrentThread());
    EXPECT_EQ(lock.GetRecursionDepth(), 2);
    otherThread([&] {
        EXPECT_FALSE(lock.IsHeldByCurrentThread());
        // The depth is per calling thread: another thread reads 0 even while this one holds the
        // lock twice.
        EXPECT_EQ(lock.GetRecursionDepth(), 0);
        EXPECT_FALSE(lock.try_lock());
        EXPECT_FALSE(lock.Unlock()) << "a thread that does not hold it releases nothing";
    });
    EXPECT_TRUE(lock.IsHeldByCurrentThread());

    // Unlock returns TRUE for each level the holder gives up; after one of two levels the depth is
    // 1 and other threads still cannot take the lock.
    EXPECT_TRUE(lock.Unlock());
    EXPECT_EQ(lock.GetRecursionDepth(), 1);
    otherThread([&] { EXPECT_FALSE(lock.try_lock()); });
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsHeldByCurrentThread());
    // Once the depth is back to 0, another Unlock releases nothing and returns FALSE.
    EXPECT_FALSE(lock.Unlock());

    // Now another thread takes it; this one is not the holder.
    std::atomic<bool> taken{false};
    std::atomic<bool> release{false};
    // Two atomics form a handshake: taken makes sure the lock is held while the main thread checks
    // it, and release keeps it held until those checks are done.
    std::thread holder([&] {
        CCriticalSectionGuard guard(lock);
        EXPECT_TRUE(lock.IsHeldByCurrentThread());
        taken = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!taken)
        std::this_thread::yield();
    EXPECT_FALSE(lock.IsHeldByCurrentThread());
    EXPECT_FALSE(lock.try_lock());
    release = true;
    holder.join();
    // After the holder's guard is gone the lock is free again; this try_lock must be matched by
    // the unlock at the end.
    EXPECT_TRUE(lock.try_lock());
    EXPECT_TRUE(lock.IsHeldByCurrentThread());
    lock.unlock();
}

TEST(Events, ManualStaysSetAutoResetsAfterOneWait)
{
    // CreateEvent arguments: TRUE makes a manual-reset event, FALSE an initially unsignalled one;
    // a 0 ms wait only polls.
    HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE automatic = CreateEvent(nullptr, FALSE, FALSE, nullptr);

    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    SetEvent(automatic);
    // An auto-reset event is consumed by the one wait that succeeds, so the next poll times out.
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);

    // Initially set and manual-reset, so two zero-time Locks both succeed until ResetEvent.
    CEvent initiallySet(TRUE, TRUE);
    EXPECT_TRUE(initiallySet.Lock(0));
    EXPECT_TRUE(initiallySet.Lock(0));
    initiallySet.ResetEvent();
    EXPECT_FALSE(initiallySet.Lock(0));

    EXPECT_TRUE(CloseHandle(manual));
    EXPECT_TRUE(CloseHandle(automatic));
}

TEST(Events, WaitAnyTakesTheLowestSignalledIndexOnly)
{
    // quit, suspend, firmware, normal as the I/O worker uses them.
    HANDLE events[4];
    for (HANDLE& e : events)
        e = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(WaitForMultipleObjects(4, events, FALSE, 0), WAIT_TIMEOUT);

    SetEvent(events[3]);
    SetEvent(events[1]);
    SetEvent(events[2]);
    // Three events are set, and the wait-any returns the lowest index, 1; each further poll then
    // takes the next lowest, 2 and then 3, and a fourth poll times out.
    EXPECT_EQ(WaitForMultipleObjects(4, events, FALSE, 0), WAIT_OBJECT_0 + 1);
    // Only the winner was reset.
    EXPECT_EQ(WaitForMultipleObjects(4, events, FALSE, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(4, events, FALSE, 0), WAIT_OBJECT_0 + 3);
    EXPECT_EQ(WaitForMultipleObjects(4, events, FALSE, 0), WAIT_TIMEOUT);

    // A manual-reset event keeps winning while set.
    HANDLE manual[2] = {CreateEvent(nullptr, TRUE, FALSE, nullptr), events[0]};
    SetEvent(manual[0]);
    SetEvent(manual[1]);
    // The manual event at index 0 stays set, so index 0 wins every time and the auto-reset event
    // at index 1 is never consumed.
    EXPECT_EQ(WaitForMultipleObjects(2, manual, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, manual, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0);  // untouched by those waits

    // Wait-all takes all at once.
    SetEvent(events[2]);
    // Wait-all with only one of two set times out and consumes nothing; the next wait succeeds
    // after setting only the other event.
    EXPECT_EQ(WaitForMultipleObjects(2, &events[2], TRUE, 0), WAIT_TIMEOUT);
    SetEvent(events[3]);
    EXPECT_EQ(WaitForMultipleObjects(2, &events[2], TRUE, 0), WAIT_OBJECT_0);
    // The successful wait-all consumed both auto-reset events at once.
    EXPECT_EQ(WaitForMultipleObjects(2, &events[2], FALSE, 0), WAIT_TIMEOUT);

    EXPECT_EQ(WaitForMultipleObjects(0, events, FALSE, 0), WAIT_FAILED);
    // manual[1] is events[0], which the loop closes, so only manual[0] is closed here.
    CloseHandle(manual[0]);
    for (HANDLE e : events)
        CloseHandle(e);
}

TEST(Events, WaitWakesOnASetFromAnotherThreadAndTimesOut)
{
    HANDLE events[2] = {CreateEvent(nullptr, TRUE, FALSE, nullptr), CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        SetEvent(events[1]);
    });
    // The infinite wait must wake on a set from another thread and report which handle, here index
    // 1.
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
    setter.join();

    // Both events are manual-reset, so index 1 must be reset or the time-out wait would return at
    // once.
    ResetEvent(events[1]);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 30), WAIT_TIMEOUT);
    // The wait must not return early: at least the 30 ms asked for must have passed on the real
    // clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    for (HANDLE e : events)
        CloseHandle(e);
}

TEST(Events, AutoResetSetWakesExactlyOneOfTwoWaiters)
{
    CEvent event;  // auto-reset
    std::atomic<int> woken{0};
    auto waiter = [&] {
        // The wait is bounded so that a waiter never woken still lets its thread end and the joins
        // return.
        if (WaitForSingleObject(event, 10000) == WAIT_OBJECT_0)
            ++woken;
    };
    std::thread a(waiter);
    std::thread b(waiter);
    // The sleep gives both threads time to reach the wait before the single set.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    event.SetEvent();
    EXPECT_TRUE(WaitUntil([&] { return woken.load() > 0; }));
    // Time for a wrongly woken second waiter to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(woken.load(), 1);
    // A second set releases the remaining waiter, so both joins return and woken reaches 2.
    event.SetEvent();
    a.join();
    b.join();
    EXPECT_EQ(woken.load(), 2);
}

TEST(Events, TimeOutsFollowAnInstalledTestClock)
{
    CReadCountingClock clock;
    // SetPerfClock returns the clock it replaces, which the test restores at the end.
    IPerfClock* previous = SetPerfClock(&clock);
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // The initial value stays until the waiter's call returns, so seeing it means the wait is
    // still pending.
    std::atomic<DWORD> result{0xDEAD};
    std::thread waiter([&] { result = WaitForSingleObject(event, 5000); });
    // The waiter takes its deadline off the clock before the clock moves.
    EXPECT_TRUE(WaitUntil([&] { return clock.Reads() > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(result.load(), 0xDEADu);  // 30 ms of real time is not 5000 ms of test time
    // 4999 ms of test time is one short of the 5000 ms time-out, so the waiter must still be
    // pending; the next 1 ms reaches the deadline and yields WAIT_TIMEOUT.
    clock.AdvanceMs(4999);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(result.load(), 0xDEADu);
    clock.AdvanceMs(1);
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);  // polling still answers at once
    SetPerfClock(previous);
    CloseHandle(event);
}
