/*
 * Keeps the notice sink, the system-box sink and the items recorded while either sink is missing,
 * all in one heap state guarded by one mutex. Each post copies its sink under the lock and calls
 * the copy after the lock is released, so a sink that posts again or swaps sinks cannot deadlock.
 * Without a sink, the item is appended to its list. The Set functions exchange the sink, and the
 * Take functions exchange the list for an empty one.
 */
#include "platform/core/Notice.h"

#include <mutex>
#include <utility>

namespace {

// Never destroyed, so a worker thread may post while the process exits.
struct NoticeState {
    std::mutex lock;
    NoticeSink sink;
    std::vector<Notice> recorded;
    SystemBoxSink boxSink;
    std::vector<SystemBox> recordedBoxes;
};

NoticeState& state()
{
    static auto* s = new NoticeState;
    return *s;
}

} // namespace

void PostNotice(const CString& text, int captionCode)
{
    NoticeSink sink;
    {
        std::lock_guard guard(state().lock);
        if (!state().sink) {
            state().recorded.push_back(Notice{text, captionCode});
            return;
        }
        sink = state().sink;
    }
    // The sink runs on its copy outside the lock, so a sink replaced meanwhile may still run this
    // one last time.
    sink(text, captionCode);
}

NoticeSink SetNoticeSink(NoticeSink sink)
{
    std::lock_guard guard(state().lock);
    return std::exchange(state().sink, std::move(sink));
}

std::vector<Notice> TakeRecordedNotices()
{
    std::lock_guard guard(state().lock);
    return std::exchange(state().recorded, {});
}

void PostSystemBox(const CString& text, const CString& caption, bool bErrorIcon)
{
    SystemBox box{text, caption, bErrorIcon};
    SystemBoxSink sink;
    {
        std::lock_guard guard(state().lock);
        if (!state().boxSink) {
            state().recordedBoxes.push_back(std::move(box));
            return;
        }
        sink = state().boxSink;
    }
    sink(box);
}

SystemBoxSink SetSystemBoxSink(SystemBoxSink sink)
{
    std::lock_guard guard(state().lock);
    return std::exchange(state().boxSink, std::move(sink));
}

std::vector<SystemBox> TakeRecordedSystemBoxes()
{
    std::lock_guard guard(state().lock);
    return std::exchange(state().recordedBoxes, {});
}
