/*
 * Collects failed assertions and TRACE output and sends each to a replaceable callback, or to
 * stderr when none is set. Both setters and both reporters share one lazily made state guarded by
 * a single mutex. Each reporter copies the callback under the lock and calls it after unlocking,
 * so a callback may itself install a new one without deadlocking.
 */
#include "platform/core/Debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Never destroyed, so a worker thread may assert while the process exits.
struct DebugState {
    std::mutex lock;
    AssertHandler assertHandler;
    TraceSink traceSink;
};

DebugState& state()
{
    // Leaked on purpose, so the state outlives every static destructor.
    static auto* s = new DebugState;
    return *s;
}

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler)
{
    std::lock_guard guard(state().lock);
    return std::exchange(state().assertHandler, std::move(handler));
}

void NerioAssertFailed(const char* file, int line, const char* expression)
{
    AssertHandler handler;
    {
        std::lock_guard guard(state().lock);
        // A copy, so the handler runs without the lock held.
        handler = state().assertHandler;
    }
    if (handler)
        handler(file, line, expression);
    else
        std::fprintf(stderr, "%s(%d): assertion failed: %s\n", file, line, expression);
}

TraceSink SetTraceSink(TraceSink sink)
{
    std::lock_guard guard(state().lock);
    return std::exchange(state().traceSink, std::move(sink));
}

void NerioTrace(const char* format, ...)
{
    TraceSink sink;
    {
        std::lock_guard guard(state().lock);
        sink = state().traceSink;
    }
    // Read once, on the first trace; setting NERIO_TRACE later has no effect.
    static const bool toStderr = std::getenv("NERIO_TRACE") != nullptr;
    if (!sink && !toStderr)
        return;

    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf only measures and uses up its list, so it gets a copy and the original
    // is kept for the real write.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);

    if (sink)
        sink(text.c_str());
    else
        std::fputs(text.c_str(), stderr);
}
