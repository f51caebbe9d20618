/*
 * Emulates window handles and a posted-message queue over one process-wide registry guarded by a
 * mutex. RegisterMessageTarget hands out a new handle for a handler and claims the GUI thread if
 * none is set. PostMessage, and SendMessage called off the GUI thread, append a message with a
 * rising sequence number and call the wakeup outside the lock. The GUI thread drains the queue
 * with DispatchPostedMessages or takes single messages with PeekPostedMessage. While any
 * CPostedMessageHold exists dispatch does nothing, and releasing the last hold calls the wakeup if
 * messages are waiting. Handlers are held by shared_ptr, so a call already running keeps its
 * handler alive after the target is unregistered.
 */
#include "platform/core/PostedMessages.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

struct PostedMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // A copy of the text of a WM_SETTEXT sent from another thread; lParam
    // points into it when the message runs.
    std::shared_ptr<const std::string> text;
    // The sequence number identifies a queued message across copies, so PeekPostedMessage can find
    // and erase the same entry after scanning its snapshot. Numbers start at 1.
    std::uint64_t nSeq = 0;
};

constexpr UINT kSetTextMessage = 0x000C;  // WM_SETTEXT

struct Registry {
    std::mutex lock;
    std::map<HWND, std::shared_ptr<MessageHandler>> targets;
    std::deque<PostedMessage> queue;
    // Each registration adds 4 before use, so the first handle is 0x1004 and no handle is null.
    std::uintptr_t nextHandle = 0x1000;
    std::function<void()> wakeup;
    std::thread::id guiThread;
    bool guiThreadSet = false;
    // The number of live CPostedMessageHold objects. Dispatch is skipped while it is above 0.
    int nHolds = 0;
    std::uint64_t nNextSeq = 0;
};

// Never destroyed: a thread may still post while exit() destroys statics.
Registry& registry()
{
    static auto* r = new Registry;
    return *r;
}

std::shared_ptr<MessageHandler> handlerOf(HWND hWnd)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    auto it = r.targets.find(hWnd);
    return it == r.targets.end() ? nullptr : it->second;
}

} // namespace

HWND RegisterMessageTarget(MessageHandler handler)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    // The first registration claims the GUI thread unless SetGuiThread has already run.
    if (!r.guiThreadSet) {
        r.guiThread = std::this_thread::get_id();
        r.guiThreadSet = true;
    }
    r.nextHandle += 4;
    HWND hWnd = reinterpret_cast<HWND>(r.nextHandle);
    r.targets[hWnd] = std::make_shared<MessageHandler>(std::move(handler));
    return hWnd;
}

void UnregisterMessageTarget(HWND hWnd)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.targets.erase(hWnd);
}

BOOL IsWindow(HWND hWnd)
{
    return handlerOf(hWnd) != nullptr;
}

namespace {

// Kept out of line so that its name stands in thread-checker stacks: what
// the wakeup does is Qt's hand-over of an event to the GUI thread.
[[gnu::noinline]] void WakeGuiThread(const std::function<void()>& wakeup)
{
    wakeup();
}

BOOL post(PostedMessage m)
{
    Registry& r = registry();
    std::function<void()> wakeup;
    {
        std::lock_guard guard(r.lock);
        // A post to an unregistered handle returns FALSE and queues nothing.
        if (r.targets.find(m.hWnd) == r.targets.end())
            return FALSE;
        m.nSeq = ++r.nNextSeq;
        r.queue.push_back(std::move(m));
        wakeup = r.wakeup;
    }
    if (wakeup)
        WakeGuiThread(wakeup);
    return TRUE;
}

} // namespace

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return post({hWnd, message, wParam, lParam, nullptr});
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // On the GUI thread, or before any GUI thread is set, the handler runs at once and its result
    // is returned. From any other thread the message is queued and 0 is returned without waiting.
    if (!IsGuiThread()) {
        // The sender's text may be gone by the time the post runs.
        std::shared_ptr<const std::string> text;
        if (message == kSetTextMessage && lParam != 0)
            text = std::make_shared<const std::string>(reinterpret_cast<const char*>(lParam));
        post({hWnd, message, wParam, lParam, std::move(text)});
        return 0;
    }
    auto handler = handlerOf(hWnd);
    // An unregistered handle gives 0.
    return handler ? (*handler)(message, wParam, lParam) : 0;
}

int DispatchPostedMessages()
{
    Registry& r = registry();
    std::deque<PostedMessage> batch;
    {
        std::lock_guard guard(r.lock);
        if (r.nHolds > 0)
            return 0;
        // The whole queue is swapped out under the lock and run unlocked, so messages posted by
        // handlers go into the new queue and wait for the next dispatch.
        batch.swap(r.queue);
    }
    int ran = 0;
    for (const PostedMessage& m : batch) {
        // Looked up per message: an earlier handler may have closed the window.
        auto handler = handlerOf(m.hWnd);
        if (!handler)
            continue;
        // A WM_SETTEXT sent from another thread gets a pointer to its copy, which lives in batch
        // until the loop ends.
        LPARAM lParam = m.text ? reinterpret_cast<LPARAM>(m.text->c_str()) : m.lParam;
        (*handler)(m.message, m.wParam, lParam);
        ++ran;
    }
    return ran;
}

int PendingPostedMessageCount()
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    return static_cast<int>(r.queue.size());
}

BOOL PeekPostedMessage(QueuedMessage& msg, const std::function<bool(const QueuedMessage&)>& filter, bool bRemove)
{
    // Keeps a removed message's text copy alive for its dispatch.
    thread_local std::shared_ptr<const std::string> t_text;
    Registry& r = registry();
    std::deque<PostedMessage> waiting;
    {
        std::lock_guard guard(r.lock);
        // The scan works on a snapshot, so messages posted after this copy are not seen by this
        // call.
        waiting = r.queue;
    }
    // The filter runs unlocked: it may look at windows, which may post.
    for (const PostedMessage& p : waiting) {
        LPARAM lParam = p.text ? reinterpret_cast<LPARAM>(p.text->c_str()) : p.lParam;
        QueuedMessage m{p.hWnd, p.message, p.wParam, lParam};
        if (filter && !filter(m))
            continue;
        msg = m;
        if (bRemove) {
            // The copy stays in a thread-local until this thread's next removal, so msg.lParam
            // stays valid after the return.
            t_text = p.text;
            std::lock_guard guard(r.lock);
            // The entry is found again by sequence number because the queue may have changed since
            // the snapshot. If the entry is already gone, nothing is erased and the result is
            // still TRUE.
            auto it = std::find_if(r.queue.begin(), r.queue.end(), [&](const PostedMessage& q) { return q.nSeq == p.nSeq; });
            if (it != r.queue.end())
                r.queue.erase(it);
        }
        return TRUE;
    }
    return FALSE;
}

int RemovePostedMessages(HWND hWnd, UINT message)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    const auto first = std::remove_if(r.queue.begin(), r.queue.end(),
                                      [&](const PostedMessage& p) { return p.hWnd == hWnd && p.message == message; });
    // remove_if moves the kept entries forward, so the length of the tail is the number of
    // messages removed.
    const int nRemoved = static_cast<int>(std::distance(first, r.queue.end()));
    r.queue.erase(first, r.queue.end());
    return nRemoved;
}

CPostedMessageHold::CPostedMessageHold()
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    ++r.nHolds;
}

CPostedMessageHold::~CPostedMessageHold()
{
    Registry& r = registry();
    std::function<void()> wakeup;
    {
        std::lock_guard guard(r.lock);
        // Only releasing the last hold calls the wakeup, and only when messages are waiting.
        if (--r.nHolds == 0 && !r.queue.empty())
            wakeup = r.wakeup;
    }
    if (wakeup)
        wakeup();
}

void SetPostedMessageWakeup(std::function<void()> wakeup)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.wakeup = std::move(wakeup);
}

void SetGuiThread()
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.guiThread = std::this_thread::get_id();
    r.guiThreadSet = true;
}

bool IsGuiThread()
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    // Until a GUI thread is set, every thread counts as the GUI thread, so SendMessage runs
    // handlers directly.
    return !r.guiThreadSet || r.guiThread == std::this_thread::get_id();
}
