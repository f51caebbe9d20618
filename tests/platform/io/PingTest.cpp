/*
 * Tests PingOnce against small shell scripts written to the test temp directory and installed with
 * SetPingProgram, so each case decides what the ping tool prints, how it exits and whether it
 * hangs. PingProgramGuard sets the program back to an empty path when each test ends, so a fake
 * tool never leaks into a later test.
 */
#include "platform/io/Ping.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace {

// Writes a /bin/sh script with the given body, marks it executable with mode 0755 and returns its
// path; the temporary ofstream is flushed and closed at the end of its own statement, before chmod
// runs.
std::string writeScript(const std::string& name, const std::string& body)
{
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

struct PingProgramGuard {
    ~PingProgramGuard() { SetPingProgram(""); }
};

} // namespace

TEST(Ping, AnswerIsFoundInTheOutput)
{
    PingProgramGuard restore;
    SetPingProgram(writeScript("ping-answers", "echo '64 bytes from x: icmp_seq=1 TTL=64 time=0.1 ms'"));
    EXPECT_TRUE(PingOnce("127.0.0.1", 3000).answered);

    // The first script prints a reply line and exits 0; this one prints an unreachable notice and
    // exits 1, and that text must still reach r.output.
    SetPingProgram(writeScript("ping-unreachable", "echo 'From 127.0.0.9 Destination Host Unreachable'; exit 1"));
    PingResult r = PingOnce("127.0.0.1", 3000);
    EXPECT_FALSE(r.answered);
    EXPECT_NE(r.output.find("Unreachable"), std::string::npos);
}

TEST(Ping, HangingToolIsKilledAtTheTimeout)
{
    PingProgramGuard restore;
    // The script prints a ttl line before it hangs, so a reply-looking line alone does not count
    // when the tool has to be killed at the 200 ms limit.
    SetPingProgram(writeScript("ping-hangs", "echo 'ttl=1'; exec sleep 30"));
    EXPECT_FALSE(PingOnce("127.0.0.1", 200).answered);
}

TEST(Ping, MissingToolOrAddressIsNotReachable)
{
    PingProgramGuard restore;
    // An empty address and a tool path that does not exist both come back as not answered rather
    // than as a crash or a hang.
    EXPECT_FALSE(PingOnce("", 1000).answered);
    SetPingProgram("/nonexistent/ping-tool");
    EXPECT_FALSE(PingOnce("127.0.0.1", 1000).answered);
}
