#pragma once
// Command line of nerio-unitsim.

#include "tools/unitsim/UnitFaults.h"
#include "tools/unitsim/UnitLoader.h"

#include <string>
#include <vector>

namespace unitsim {

constexpr int DEFAULT_PORT = 8899;

struct UnitSimOptions {
    int port = DEFAULT_PORT;      // 0 picks a free port
    std::string logFile;          // empty: no frame log
    std::string version;          // empty: the default version text
    std::vector<UnitFaultPlan> faults;
    bool bDistinctPresets = false; // six stored presets that differ
    std::vector<LoaderEndingPlan> loaderEndings;
    LoaderTimings loaderTimings;
    std::string updateFile;        // not empty: write a demo update file and end
    std::string updateKind = "combined";
    bool bHelp = false;
};

// --port N, --log FILE, --version TEXT, --fault SPEC (repeatable),
// --distinct-presets, --loader-ending SPEC (repeatable), --erase-ms N,
// --away-ms N, --write-update-file FILE, --update-kind KIND, --help.
// False with a reason in error for anything else.
bool ParseUnitSimArgs(const std::vector<std::string>& args, UnitSimOptions& options, std::string& error);
extern const char* const UNITSIM_USAGE;

} // namespace unitsim
