/*
 * Checks CWorkerThread as started by AfxBeginThread. A thread created suspended runs only after
 * ResumeThread, a thread can park itself with SuspendThread until another thread resumes it, and
 * an auto-deleting thread frees itself. Job is the state shared with the thread function through
 * its LPVOID parameter: steps counts the stages reached, and ready tells the test the thread is
 * about to suspend. Tests that inspect a finished thread clear m_bAutoDelete and delete the object
 * themselves.
 */
#include "platform/core/Thread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Job {
    std::atomic<int> steps{0};
    CWorkerThread* pThread = nullptr;
    // Not initially set, manual-reset.
    CEvent ready{FALSE, TRUE};
};

UINT countOnce(LPVOID pParam)
{
    auto* job = static_cast<Job*>(pParam);
    ++job->steps;
    // The return value becomes the thread's exit code, which the test compares with 100.
    return 100;
}

UINT suspendItself(LPVOID pParam)
{
    auto* job = static_cast<Job*>(pParam);
    ++job->steps;
    job->ready.SetEvent();
    GetCurrentWorkerThread()->SuspendThread();
    ++job->steps;
    return 7;
}

} // namespace

TEST(CWorkerThread, CreatedSuspendedRunsOnlyAfterResume)
{
    Job job;
    CWorkerThread* pThread = AfxBeginThread(countOnce, &job, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    // A 20 ms Join on a suspended thread times out, and the exit code still reads STILL_ACTIVE.
    EXPECT_FALSE(pThread->Join(20));
    EXPECT_EQ(job.steps.load(), 0);
    EXPECT_EQ(pThread->GetExitCode(), STILL_ACTIVE);

    // ResumeThread returns the previous suspend count, 1 for a thread created suspended.
    EXPECT_EQ(pThread->ResumeThread(), 1u);
    EXPECT_TRUE(pThread->Join());
    EXPECT_EQ(job.steps.load(), 1);
    EXPECT_EQ(pThread->GetExitCode(), 100u);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(pThread->m_hThread, &code));
    EXPECT_EQ(code, 100u);
    EXPECT_EQ(WaitForSingleObject(pThread->m_hThread, 0), WAIT_OBJECT_0);
    delete pThread;
}

TEST(CWorkerThread, SelfSuspendWaitsAtTheGateUntilResumed)
{
    Job job;
    CWorkerThread* pThread = AfxBeginThread(suspendItself, &job, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_TRUE(job.ready.Lock(2000));
    while (!pThread->IsSuspendedAtGate())
        std::this_thread::yield();
    EXPECT_EQ(job.steps.load(), 1);
    EXPECT_EQ(pThread->SuspendThread(), static_cast<DWORD>(-1));  // only the thread itself may

    EXPECT_EQ(pThread->ResumeThread(), 1u);
    EXPECT_TRUE(pThread->Join(2000));
    EXPECT_EQ(job.steps.load(), 2);
    EXPECT_EQ(pThread->GetExitCode(), 7u);
    delete pThread;
}

TEST(CWorkerThread, AutoDeleteThreadCleansUpAfterItself)
{
    Job job;
    CWorkerThread* pThread = AfxBeginThread(countOnce, &job);
    ASSERT_NE(pThread, nullptr);
    while (job.steps.load() == 0)
        std::this_thread::yield();
    // Nothing to join: the object deletes itself (ASan checks it is freed
    // once and not touched afterwards).
    SUCCEED();
}
