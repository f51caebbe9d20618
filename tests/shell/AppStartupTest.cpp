/*
 * Tests the start-up helpers: FindRegistrationSwitch classifies a command line by a registration
 * switch at its very end, JoinCommandLine rebuilds the line from argv without the program name,
 * and LanguageFromLcid maps a locale id to one of the program's language numbers. The last test
 * feeds it from LcidFromPosixLocale, so a POSIX locale name goes through the same mapping.
 */
#include "shell/AppStartup.h"

#include <gtest/gtest.h>

namespace {

struct SwitchCase {
    const char* line;
    RegistrationSwitch expected;
};

TEST(AppStartup, RegistrationSwitchMatchesOnlyAtTheEndOfTheLine)
{
    using R = RegistrationSwitch;
    // The switch must be the last text on the line and start with '-' or '/', in any letter case;
    // a trailing space or extra letters give None, and so do an empty line and a null pointer.
    const SwitchCase cases[] = {
        {"-RegServer", R::Register},
        {"/regserver", R::Register},
        {"-REGSERVER", R::Register},
        {"/unregserver", R::Unregister},
        {"-UnregServer", R::Unregister},
        {"file.qams -RegServer", R::Register},
        {"--RegServer", R::Register},          // the second '-' starts a match
        {"/tmp/x -UnregServer", R::Unregister},
        {"-RegServer now", R::None},           // something follows the switch
        {"-RegServer ", R::None},
        {"RegServer", R::None},                // no switch character
        {"-Reg", R::None},
        {"-RegServers", R::None},
        {"", R::None},
        {nullptr, R::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindRegistrationSwitch(c.line), c.expected) << (c.line ? c.line : "(null)");
}

TEST(AppStartup, CommandLineLeavesOutTheProgramName)
{
    const char* argv[] = {"/usr/bin/nerio", "-RegServer"};
    EXPECT_EQ(JoinCommandLine(2, argv), "-RegServer");
    // With only argv[0] the joined line is empty, so no switch is found even though the program
    // path is there.
    EXPECT_EQ(FindRegistrationSwitch(JoinCommandLine(1, argv).c_str()), RegistrationSwitch::None);
    const char* two[] = {"nerio", "-RegServer", "now"};
    // The arguments after the program name are joined with one space between them.
    EXPECT_EQ(JoinCommandLine(3, two), "-RegServer now");
}

TEST(AppStartup, LanguageFromLocaleId)
{
    // Only two ids in the table map to a non-zero language; every other one, 0 included, falls
    // back to 0.
    const struct { DWORD lcid; int language; } cases[] = {
        {0x0804, 1}, {0x0407, 2}, {0x0409, 0}, {0x0807, 0}, {0x0404, 0}, {0x0C07, 0}, {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromLcid(c.lcid), c.language) << std::hex << c.lcid;
}

}  // namespace

#include "platform/core/CodePage.h"

namespace {

TEST(AppStartup, LanguageFromThePosixLocale)
{
    // Only zh_CN and de_ locales of any region give a non-zero language; zh_TW, other languages,
    // C, POSIX and the empty string all map to 0.
    const struct { const char* locale; int language; } cases[] = {
        {"zh_CN.UTF-8", 1}, {"zh_CN", 1}, {"de_DE.UTF-8", 2}, {"de_AT", 2}, {"de_CH.UTF-8", 2},
        {"en_US.UTF-8", 0}, {"C", 0}, {"POSIX", 0}, {"zh_TW.UTF-8", 0}, {"fr_FR", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromLcid(LcidFromPosixLocale(c.locale)), c.language) << c.locale;
}

}  // namespace
