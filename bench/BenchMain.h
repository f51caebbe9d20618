#pragma once
// The one main() every benchmark program runs (BenchMain.cpp). For the
// programs in bench/gui/ it first makes Qt draw offscreen when there is no
// display and starts the application; then it runs the registered
// benchmarks, printing the program's ratios after the usual table. A
// program that needs more around the run says so once, from a static:
//   [[maybe_unused]] const bool g_bSteps = benchmain::UseSteps({.setUp = ...});

#include "bench/RatioReporter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace benchmain {

// Every member has an initializer: a program names only the steps it has.
struct CSteps {
    // Off for a program whose first benchmarks must run before Qt starts,
    // or that only starts other processes; it starts Qt itself.
    bool bStartQt = true;
    // Given the whole command line before anything else: a child mode of
    // the program runs here and returns its exit code.
    std::function<std::optional<int>(int argc, char** argv)> child{};
    // Before the run, once Qt is up: what the benchmarks share.
    std::function<void()> setUp{};
    // After the run, while Qt is still up.
    std::function<void()> tearDown{};
    // Each benchmark beside its baseline, printed after the table.
    CRatioReporter::Baselines ratios{};
    // Settings (NAME=value) for one more run of the whole program, with
    // the same command line, after this one.
    std::vector<std::string> runAgainWith{};
};

// The program's steps; once per program. Returns true.
bool UseSteps(CSteps steps);

// True in the run made with CSteps::runAgainWith.
bool IsRunAgain();

}  // namespace benchmain
