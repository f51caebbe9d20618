/*
 * Checks the diagnostic hooks. A failed assertion goes to a replaceable handler with its file,
 * line and expression, and execution carries on. TRACE text goes to a replaceable sink. A notice
 * is kept in a process-wide record when no sink is set, or passed to the sink that is. Each Set
 * function returns the previous hook, which the tests reinstall when done.
 */
#include "platform/core/Debug.h"
#include "platform/core/Notice.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Report {
    std::string file;
    int line;
    std::string expression;
};

// Records each failed assertion for as long as the object lives, and puts the previous handler
// back when it is destroyed.
class RecordingAsserts {
public:
    RecordingAsserts()
    {
        m_previous = SetAssertHandler([this](const char* file, int line, const char* expression) {
            m_reports.push_back({file, line, expression});
        });
    }
    ~RecordingAsserts() { SetAssertHandler(m_previous); }
    std::vector<Report> m_reports;

private:
    AssertHandler m_previous;
};

} // namespace

TEST(Debug, FailedAssertionsReportTheirSourceFileAndGoOn)
{
    RecordingAsserts recorder;
    int evaluated = 0;
    NERIO_ASSERT_FILE(1 + 1 == 3, "DataDefine");
    // evaluated is still 0 here, so this assertion fails and gives the second report. VERIFY then
    // makes it 1 and passes, and ASSERT(true) reports nothing.
    ASSERT(evaluated == 1);
    VERIFY(++evaluated == 1);  // evaluated in every build, and true
    ASSERT(true);

    ASSERT_EQ(recorder.m_reports.size(), 2u);
    EXPECT_EQ(recorder.m_reports[0].file, "DataDefine");
    EXPECT_EQ(recorder.m_reports[0].expression, "1 + 1 == 3");
    EXPECT_GT(recorder.m_reports[0].line, 0);
    EXPECT_EQ(recorder.m_reports[1].file, "DebugTest.cpp");  // folders stripped
    EXPECT_EQ(evaluated, 1);
}

TEST(Debug, TraceGoesToTheInstalledSink)
{
    std::vector<std::string> lines;
    TraceSink previous = SetTraceSink([&](const char* text) { lines.emplace_back(text); });
    TRACE("step %d: %s\n", 3, "handshake");
    SetTraceSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"step 3: handshake\n"});
}

TEST(Notice, RecordedWithoutSinkInOrderFromAnyThread)
{
    // The record is drained first so that notices left by earlier tests are not counted.
    TakeRecordedNotices();
    PostNotice("first", -3);
    // join makes the worker's notice land after the first one.
    std::thread([] { PostNotice("from worker", 2000); }).join();
    std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, "first");
    EXPECT_EQ(notices[0].captionCode, -3);
    EXPECT_EQ(notices[1].text, "from worker");
    EXPECT_EQ(notices[1].captionCode, 2000);
    EXPECT_TRUE(TakeRecordedNotices().empty());

    std::vector<Notice> shown;
    // With a sink installed, the notice goes to the sink and is not recorded.
    NoticeSink previous = SetNoticeSink([&](const CString& text, int code) { shown.push_back({text, code}); });
    PostNotice("to the box", 0);
    SetNoticeSink(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "to the box");
    EXPECT_TRUE(TakeRecordedNotices().empty());
}
