/*
 * Tests the broker that hands message boxes asked on any thread to the GUI thread. SetUp starts it
 * with a callback that records each box, notes whether it ran on the GUI thread, and returns
 * m_nAnswer. Workers call Ask or Post, the test pumps the GUI queue, and then it checks the
 * record. Type 0 returns IDOK at once without waiting. Other types wait for the GUI answer, unless
 * the caller holds g_sendLock or the service is stopped; then a fixed answer comes back: IDNO for
 * type 4, IDCANCEL for types 1 and 6.
 */
#include "shell/MessageBoxBroker.h"

#include "link/LinkGlobals.h"
#include "platform/core/Notice.h"
#include "platform/core/PostedMessages.h"
#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A broker whose boxes are recorded instead of shown; each answers a fixed
// value.
class BrokerTest : public ::testing::Test {
protected:
    struct Shown {
        std::string text;
        UINT type;
        UINT code;
        bool onGuiThread;
    };

    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        // m_nAnswer is atomic because this callback reads it on the GUI thread while a worker
        // thread may still be running.
        m_broker.Start([this](LPCTSTR text, UINT type, UINT code) {
            m_shown.push_back({text, type, code, IsGuiThread()});
            return m_nAnswer.load();
        });
    }
    void TearDown() override { m_broker.Stop(); }

    // Runs the GUI thread's queue until the future is ready.
    template <typename T>
    T PumpUntil(std::future<T>& result)
    {
        // Waits at most 500 rounds of 5 ms pumping, about 2.5 s. On time-out the EXPECT fails, and
        // get() then blocks until the future is ready.
        for (int i = 0; i < 500 && result.wait_for(0ms) != std::future_status::ready; ++i)
            AfxPumpMessagesFor(5);
        EXPECT_EQ(result.wait_for(0ms), std::future_status::ready);
        return result.get();
    }

    CMessageBoxBroker m_broker;
    std::vector<Shown> m_shown;
    std::atomic<int> m_nAnswer{IDYES};
};

TEST_F(BrokerTest, OkBoxFromAWorkerIsShownByTheGuiThreadWithoutWaiting)
{
    // The code 2000 reaches the callback unchanged. The box is only queued, so it appears at the
    // later pump.
    std::thread worker([this] { EXPECT_EQ(m_broker.Ask("from worker", 0, 2000), IDOK); });
    worker.join();  // returned before the GUI thread ran anything
    EXPECT_TRUE(m_shown.empty());
    AfxPumpMessages();
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].text, "from worker");
    EXPECT_EQ(m_shown[0].code, 2000u);
    EXPECT_TRUE(m_shown[0].onGuiThread);
}

TEST_F(BrokerTest, QuestionFromAWorkerWaitsForTheGuiAnswer)
{
    m_nAnswer = IDNO;
    // The code -2 travels as its unsigned value. IDNO comes from the callback, not from a
    // time-out.
    auto result = std::async(std::launch::async, [this] { return m_broker.Ask("Update?", 4, static_cast<UINT>(-2)); });
    EXPECT_EQ(PumpUntil(result), IDNO);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_TRUE(m_shown[0].onGuiThread);
}

TEST_F(BrokerTest, CallerHoldingTheSendLockNeverWaits)
{
    // Each answer is the one returned without waiting: IDNO for type 4, IDCANCEL for types 1 and
    // 6, IDOK for type 0.
    const struct { UINT type; int answer; } cases[] = {{4, IDNO}, {1, IDCANCEL}, {6, IDCANCEL}, {0, IDOK}};
    for (const auto& c : cases) {
        m_shown.clear();
        std::thread worker([&] {
            CCriticalSectionGuard guard(g_sendLock);
            // Without the rule this would wait for a GUI thread that is not
            // pumping.
            EXPECT_EQ(m_broker.Ask("busy", c.type, 2001), c.answer) << c.type;
        });
        worker.join();
        // This pump shows the box that was queued while the worker held the lock.
        AfxPumpMessages();
        EXPECT_EQ(m_shown.size(), 1u) << "the box is still shown, type " << c.type;
    }
}

TEST_F(BrokerTest, QuestionWaitsWhileAnotherThreadHoldsTheSendLock)
{
    // Only the caller's own hold keeps it from waiting; the time-out answer
    // would be IDNO.
    m_nAnswer = IDYES;
    // The GUI thread holds the lock itself while it pumps. The worker does not hold it, so it
    // waits and gets the callback's IDYES.
    CCriticalSectionGuard guard(g_sendLock);
    auto result = std::async(std::launch::async, [this] { return m_broker.Ask("Update?", 4, 2001); });
    EXPECT_EQ(PumpUntil(result), IDYES);
    EXPECT_EQ(m_shown.size(), 1u);
}

TEST_F(BrokerTest, BoxesAskedTogetherAreShownOneAfterAnother)
{
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([this, i] { m_broker.Post(std::to_string(i).c_str(), 0, 2000); });
    for (auto& w : workers)
        w.join();
    AfxPumpMessages();
    EXPECT_EQ(m_shown.size(), 4u);
}

TEST_F(BrokerTest, NoticesFromAnyThreadReachTheGuiThread)
{
    std::thread worker([] { PostNotice("Connection failure!", 2000); });
    worker.join();
    PostNotice("from the GUI thread", -4);
    EXPECT_TRUE(m_shown.empty()) << "a notice never shows inside its caller";
    AfxPumpMessages();
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[0].text, "Connection failure!");
    EXPECT_EQ(m_shown[1].code, static_cast<UINT>(-4));
    EXPECT_TRUE(m_shown[0].onGuiThread && m_shown[1].onGuiThread);
}

TEST_F(BrokerTest, StoppingReleasesAWaitingCallerWithTheTimeoutAnswer)
{
    // The loop waits up to about 200 ms for the box's message to be posted. Stop must then release
    // the caller with type 4's fixed answer. A later Ask on the GUI thread is still answered by
    // the callback.
    auto result = std::async(std::launch::async, [this] { return m_broker.Ask("never shown", 4, 0); });
    // Let the caller queue its box, then end the service without showing it.
    for (int i = 0; i < 200 && PendingPostedMessageCount() == 0; ++i)
        std::this_thread::sleep_for(1ms);
    m_broker.Stop();
    ASSERT_EQ(result.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(result.get(), IDNO);
    EXPECT_EQ(m_broker.Ask("after stop", 4, 0), IDYES) << "the GUI thread still answers its own boxes";
}

TEST_F(BrokerTest, WorkerWithoutAServiceGetsTheTimeoutAnswer)
{
    // With the service stopped before the worker asks, type 1 returns IDCANCEL and no box is
    // recorded.
    m_broker.Stop();
    std::thread worker([this] { EXPECT_EQ(m_broker.Ask("nobody", 1, 0), IDCANCEL); });
    worker.join();
}

}  // namespace
