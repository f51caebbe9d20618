#include "platform/core/Notice.h"

#include <mutex>
#include <utility>

namespace {

// Never destroyed, so a worker thread may post while the process exits.
struct NoticeState {
    std::mutex lock;
    NoticeSink sink;
    std::vector<Notice> recorded;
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
