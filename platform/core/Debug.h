#pragma once
// Diagnostics. Assertions are checked in every build and reported through a
// replaceable handler; they never abort, so a release build keeps running
// past a broken invariant the way the shipped program does.

#include <functional>

// file: the source tag (file name without folders, or the name given to
// NERIO_ASSERT_FILE); expression: the failed condition's text.
using AssertHandler = std::function<void(const char* file, int line, const char* expression)>;

// Installs a handler (an empty one restores the default, which writes
// "<file>(<line>): assertion failed: <expression>" to stderr) and returns the
// previous one. Thread-safe; the handler runs on the asserting thread.
AssertHandler SetAssertHandler(AssertHandler handler);

// Reports a failure. Returns nothing and never aborts.
void NerioAssertFailed(const char* file, int line, const char* expression);

// Folder-less name of a __FILE__ path.
constexpr const char* NerioSourceTag(const char* path)
{
    const char* tag = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            tag = p + 1;
    return tag;
}

// The program's own assertion: the report carries the given source file name.
#define NERIO_ASSERT_FILE(cond, fileName)                                  \
    do {                                                                   \
        if (!(cond))                                                       \
            NerioAssertFailed((fileName), __LINE__, #cond);                \
    } while (0)

#define ASSERT(cond) NERIO_ASSERT_FILE(cond, NerioSourceTag(__FILE__))
// Evaluates the expression in every build, as MFC's VERIFY does.
#define VERIFY(cond) NERIO_ASSERT_FILE(cond, NerioSourceTag(__FILE__))
#define ASSERT_VALID(pObject)                                              \
    do {                                                                   \
        ASSERT((pObject) != nullptr);                                      \
        if ((pObject) != nullptr)                                          \
            (pObject)->AssertValid();                                      \
    } while (0)

// TRACE: printf-style diagnostics. They go to the trace sink when one is
// installed, else to stderr when the environment variable NERIO_TRACE is set,
// else nowhere.
using TraceSink = std::function<void(const char* text)>;
TraceSink SetTraceSink(TraceSink sink);
void NerioTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
#define TRACE(...) NerioTrace(__VA_ARGS__)
