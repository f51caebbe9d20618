#include "platform/core/Notice.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_noticeLock;
NoticeSink g_noticeSink;
std::vector<Notice> g_recordedNotices;

} // namespace

void PostNotice(const CString& text, int captionCode)
{
    NoticeSink sink;
    {
        std::lock_guard guard(g_noticeLock);
        if (!g_noticeSink) {
            g_recordedNotices.push_back(Notice{text, captionCode});
            return;
        }
        sink = g_noticeSink;
    }
    sink(text, captionCode);
}

NoticeSink SetNoticeSink(NoticeSink sink)
{
    std::lock_guard guard(g_noticeLock);
    return std::exchange(g_noticeSink, std::move(sink));
}

std::vector<Notice> TakeRecordedNotices()
{
    std::lock_guard guard(g_noticeLock);
    return std::exchange(g_recordedNotices, {});
}
