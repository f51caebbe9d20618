/*
 * Checks that CExitStop callbacks armed before AfxRunExitStops run once each, newest first, and
 * that disarmed or destroyed stops never run.
 */
#include "platform/core/ExitStops.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExitStops, ArmedStopsRunOnceNewestFirst)
{
    std::string ran;
    CExitStop first, second, dropped, rearmed;
    first.Arm([&] { ran += "1"; });
    dropped.Arm([&] { ran += "x"; });
    second.Arm([&] { ran += "2"; });
    rearmed.Arm([&] { ran += "x"; });
    // Arming again replaces the earlier callback, so its "x" never shows.
    rearmed.Arm([&] { ran += "3"; });
    dropped.Disarm();
    {
        CExitStop gone;
        gone.Arm([&] { ran += "x"; });
    }
    AfxRunExitStops();
    EXPECT_EQ(ran, "321");
    AfxRunExitStops();
    EXPECT_EQ(ran, "321") << "each runs once";
}

} // namespace
