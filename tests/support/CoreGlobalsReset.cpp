// The platform core's process-wide state: recorded notices, the settings
// store (a file of this test program, emptied), the clock and the code page.

#include "support/CleanGlobals.h"

#include "platform/core/CodePage.h"
#include "platform/core/Notice.h"
#include "platform/core/PerfCounter.h"
#include "platform/core/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& SettingsFile()
{
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("nerio-test-settings-" + std::to_string(::getpid()) + ".ini");
    return path;
}

void RemoveSettingsFile()
{
    std::error_code ignored;
    std::filesystem::remove(SettingsFile(), ignored);
}

void ResetCoreGlobals()
{
    TakeRecordedNotices();
    SetSystemBoxSink(nullptr);
    TakeRecordedSystemBoxes();
    SetPerfClock(nullptr);
    SetSystemCodePage(CodePageFromLcid(GetSystemDefaultLCID()));
    // The path exists before the exit handler is registered, so it outlives it.
    const std::filesystem::path& file = SettingsFile();
    static const bool bRemovedAtExit = std::atexit(&RemoveSettingsFile) == 0;
    (void)bRemovedAtExit;
    RemoveSettingsFile();
    SetRegistryFile(file.c_str());
}

const CGlobalsReset registered(GLOBALS_PLATFORM, &ResetCoreGlobals);

}  // namespace
