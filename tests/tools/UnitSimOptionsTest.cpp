/*
 * Checks the fault-spec parser and the command-line parser of the simulator. It covers each good
 * spec with every parsed field, the specs and argument lists that must be refused, the frames a
 * plan covers, and the default options.
 */
#include "tools/unitsim/UnitSimOptions.h"

#include <gtest/gtest.h>

using namespace unitsim;

TEST(UnitFaults, ParsesSpecs)
{
    struct Case {
        const char* fault;
        UnitFault kind;
        int first, count, delay, bytes;
        const char* text;
    };
    // A spec is a kind, then @first, +count and =value, each optional. Without @ the plan starts
    // at frame 1 with count 0. @n alone gives count 1, and a bare + gives count 0. The value goes
    // to delayMs for late, bytes for cut and text for wrong-version.
    const Case good[] = {
        {"no-reply", UnitFault::NoReply, 1, 0, 0, 0, ""},
        {"late=500", UnitFault::LateReply, 1, 0, 500, 0, ""},
        {"late@3+2=40", UnitFault::LateReply, 3, 2, 40, 0, ""},
        {"bad-check@7", UnitFault::BadCheck, 7, 1, 0, 0, ""},
        {"bad-check@7+", UnitFault::BadCheck, 7, 0, 0, 0, ""},
        {"cut=9", UnitFault::CutShort, 1, 0, 0, 9, ""},
        {"split", UnitFault::Split, 1, 0, 0, 0, ""},
        {"drop@4+1", UnitFault::DropConnection, 4, 1, 0, 0, ""},
        {"empty-data", UnitFault::EmptyData, 1, 0, 0, 0, ""},
        {"wrong-version=MQOR-GV2.00", UnitFault::WrongVersion, 1, 0, 0, 0, "MQOR-GV2.00"},
    };
    for (const Case& c : good) {
        auto plan = ParseFaultSpec(c.fault);
        ASSERT_TRUE(plan) << c.fault;
        EXPECT_EQ(plan->kind, c.kind) << c.fault;
        EXPECT_EQ(plan->firstFrame, c.first) << c.fault;
        EXPECT_EQ(plan->frameCount, c.count) << c.fault;
        EXPECT_EQ(plan->delayMs, c.delay) << c.fault;
        EXPECT_EQ(plan->bytes, c.bytes) << c.fault;
        EXPECT_EQ(plan->text, c.text) << c.fault;
    }
    // Refused: empty text, late without a number or with a non-number, an unknown kind, a value on
    // drop, split=0, first 0, count 0, a negative first, and a count with no first.
    for (const char* bad : {"", "late", "late=x", "hang", "drop=3", "split=0", "cut@0", "no-reply@2+0", "no-reply@-1", "no-reply@+2"})
        EXPECT_FALSE(ParseFaultSpec(bad)) << bad;

    UnitFaultPlan plan = *ParseFaultSpec("drop@3+2");
    // drop@3+2 covers frames 3 and 4 only, so count is a number of frames starting at first.
    EXPECT_FALSE(plan.Covers(2));
    EXPECT_TRUE(plan.Covers(3));
    EXPECT_TRUE(plan.Covers(4));
    EXPECT_FALSE(plan.Covers(5));
}

TEST(UnitSimOptions, ParsesTheCommandLine)
{
    UnitSimOptions o;
    std::string error;
    // Repeated --fault options are appended in order, so the late fault is the second.
    ASSERT_TRUE(ParseUnitSimArgs({"--port", "0", "--log", "f.log", "--fault", "split=2", "--fault", "late@2=10",
                                  "--version", "MQOR-GV1.05", "--distinct-presets"},
                                 o, error));
    EXPECT_TRUE(o.bDistinctPresets);
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.logFile, "f.log");
    EXPECT_EQ(o.version, "MQOR-GV1.05");
    ASSERT_EQ(o.faults.size(), 2u);
    EXPECT_EQ(o.faults[1].kind, UnitFault::LateReply);

    UnitSimOptions defaults;
    ASSERT_TRUE(ParseUnitSimArgs({}, defaults, error));
    // An empty argument list gives port 8899 and no distinct presets.
    EXPECT_EQ(defaults.port, 8899);
    EXPECT_FALSE(defaults.bDistinctPresets);

    UnitSimOptions loader;
    ASSERT_TRUE(ParseUnitSimArgs({"--loader-ending", "resend@dsp-data#3=2", "--erase-ms", "40", "--away-ms", "0",
                                  "--write-update-file", "demo.bin", "--update-kind", "mcu"},
                                 loader, error));
    ASSERT_EQ(loader.loaderEndings.size(), 1u);
    EXPECT_EQ(loader.loaderEndings[0].nth, 3);
    EXPECT_EQ(loader.loaderTimings.eraseMs, 40);
    EXPECT_EQ(loader.loaderTimings.awayMs, 0);
    EXPECT_EQ(loader.updateFile, "demo.bin");
    EXPECT_EQ(loader.updateKind, "mcu");

    // Each list must fail and leave an error message. The lists give a missing value, a port above
    // 65535, trailing characters, bad specs, an unrecognised --bind use, a negative time and an
    // unknown update kind.
    for (auto args : std::vector<std::vector<std::string>>{{"--port"},
                                                           {"--port", "70000"},
                                                           {"--port", "12x"},
                                                           {"--fault", "bogus"},
                                                           {"--bind", "0.0.0.0"},
                                                           {"--loader-ending", "resend"},
                                                           {"--erase-ms", "-1"},
                                                           {"--update-kind", "hex"}}) {
        UnitSimOptions bad;
        EXPECT_FALSE(ParseUnitSimArgs(args, bad, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
