/*
 * Tests the emulated message queue. SendMessage on the GUI thread runs the target's callback at
 * once, while posts, and sends from other threads, wait in one queue until DispatchPostedMessages
 * runs them in order. RegisterMessageTarget turns a callback into an HWND, and a target
 * unregistered with a post still queued never gets that post. A hold object lets a pump take
 * chosen messages while normal dispatch is paused.
 */
#include "platform/core/PostedMessages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Records each message it gets and answers with message + 1, so a send's result shows that the
// callback ran. The destructor unregisters the handle.
struct Recorder {
    std::vector<UINT> seen;
    HWND hWnd = RegisterMessageTarget([this](UINT m, WPARAM, LPARAM) {
        seen.push_back(m);
        return static_cast<LRESULT>(m + 1);
    });
    ~Recorder() { UnregisterMessageTarget(hWnd); }
};

TEST(PostedMessages, PostsRunInOrderOnlyWhenDispatched)
{
    // Each test makes the current thread the GUI thread, since that decides whether a send runs at
    // once or is queued.
    SetGuiThread();
    Recorder r;
    PostMessage(r.hWnd, 1, 0, 0);
    // Message 2 runs ahead of the earlier post of 1 and returns 2 + 1.
    EXPECT_EQ(SendMessage(r.hWnd, 2, 0, 0), 3);
    PostMessage(r.hWnd, 3, 0, 0);
    EXPECT_EQ(r.seen, (std::vector<UINT>{2}));
    // Returns how many queued messages it ran.
    EXPECT_EQ(DispatchPostedMessages(), 2);
    EXPECT_EQ(r.seen, (std::vector<UINT>{2, 1, 3}));
}

TEST(PostedMessages, PostsFromAnotherThreadKeepTheirOrder)
{
    SetGuiThread();
    Recorder r;
    std::thread worker([&] {
        for (UINT m = 10; m < 110; ++m)
            PostMessage(r.hWnd, m, 0, 0);
        // A send from a worker is queued, never run on the worker.
        EXPECT_EQ(SendMessage(r.hWnd, 500, 0, 0), 0);
    });
    worker.join();
    EXPECT_TRUE(r.seen.empty());
    DispatchPostedMessages();
    // The 100 posts, then the worker's send, which was queued after them.
    ASSERT_EQ(r.seen.size(), 101u);
    for (UINT i = 0; i < 100; ++i)
        EXPECT_EQ(r.seen[i], 10 + i);
    EXPECT_EQ(r.seen.back(), 500u);
}

TEST(PostedMessages, RemovingOneKindForOneWindowLeavesTheRestInOrder)
{
    SetGuiThread();
    Recorder a;
    Recorder b;
    for (UINT m : {5u, 6u, 5u, 7u, 5u})
        PostMessage(a.hWnd, m, 0, 0);
    PostMessage(b.hWnd, 5, 0, 0);
    // Only a's three posts of message 5 are removed; a second call finds none.
    EXPECT_EQ(RemovePostedMessages(a.hWnd, 5), 3);
    EXPECT_EQ(RemovePostedMessages(a.hWnd, 5), 0);
    DispatchPostedMessages();
    EXPECT_EQ(a.seen, (std::vector<UINT>{6, 7}));
    EXPECT_EQ(b.seen, (std::vector<UINT>{5})) << "another window's post of that kind stays";
}

TEST(PostedMessages, ClosedTargetsGetNothing)
{
    SetGuiThread();
    HWND gone;
    {
        Recorder r;
        gone = r.hWnd;
        EXPECT_TRUE(PostMessage(gone, 7, 0, 0));
    }
    EXPECT_FALSE(IsWindow(gone));
    // Once unregistered, the handle is rejected, and the post it had queued is dropped.
    EXPECT_FALSE(PostMessage(gone, 8, 0, 0));
    EXPECT_EQ(DispatchPostedMessages(), 0);
}

TEST(PostedMessages, WakeupIsCalledForEveryPost)
{
    SetGuiThread();
    Recorder r;
    int wakes = 0;
    SetPostedMessageWakeup([&] { ++wakes; });
    PostMessage(r.hWnd, 1, 0, 0);
    PostMessage(r.hWnd, 2, 0, 0);
    // Cleared so the lambda, which refers to a local, is not called after the test ends.
    SetPostedMessageWakeup(nullptr);
    DispatchPostedMessages();
    EXPECT_EQ(wakes, 2);
}

TEST(PostedMessages, APumpTakesItsOwnWhileDispatchIsHeld)
{
    SetGuiThread();
    Recorder a;
    Recorder b;
    PostMessage(a.hWnd, 1, 0, 0);
    PostMessage(b.hWnd, 2, 0, 0);
    PostMessage(a.hWnd, 3, 0, 0);
    int wakes = 0;
    SetPostedMessageWakeup([&] { ++wakes; });
    {
        CPostedMessageHold hold;
        EXPECT_EQ(DispatchPostedMessages(), 0) << "the queue is the pump's meanwhile";
        QueuedMessage m{};
        auto forB = [&](const QueuedMessage& q) { return q.hWnd == b.hWnd; };
        // Peeking with false leaves the message queued. Peeking with true takes it, after which b
        // has none left and a's two remain.
        ASSERT_TRUE(PeekPostedMessage(m, forB, false));
        EXPECT_EQ(m.message, 2u);
        ASSERT_TRUE(PeekPostedMessage(m, forB, true));
        EXPECT_FALSE(PeekPostedMessage(m, forB, true));
        EXPECT_EQ(PendingPostedMessageCount(), 2);
        EXPECT_EQ(wakes, 0);
    }
    EXPECT_EQ(wakes, 1) << "released with messages waiting";
    SetPostedMessageWakeup(nullptr);
    EXPECT_EQ(DispatchPostedMessages(), 2);
    EXPECT_EQ(a.seen, (std::vector<UINT>{1, 3}));
    EXPECT_TRUE(b.seen.empty()) << "the pump took b's; its caller dispatches it";
}

} // namespace

// Message 0x000C carries a text pointer in lParam. Sent from a worker, it is queued, and the
// queued message must hold its own copy of the text made at send time, because the worker
// overwrites its string before dispatch.
TEST(PostedMessagesText, SetTextSentFromAWorkerCarriesItsOwnCopy)
{
    SetGuiThread();
    std::vector<std::string> texts;
    HWND hWnd = RegisterMessageTarget([&](UINT m, WPARAM, LPARAM lParam) {
        if (m == 0x000C)
            texts.emplace_back(reinterpret_cast<const char*>(lParam));
        return static_cast<LRESULT>(0);
    });
    std::thread worker([&] {
        std::string status = "Upgrading 10%";
        SendMessage(hWnd, 0x000C, 0, reinterpret_cast<LPARAM>(status.c_str()));
        status.assign(64, 'x');  // the sender's buffer changes before the post runs
    });
    worker.join();
    DispatchPostedMessages();
    UnregisterMessageTarget(hWnd);
    EXPECT_EQ(texts, std::vector<std::string>{"Upgrading 10%"});
}
