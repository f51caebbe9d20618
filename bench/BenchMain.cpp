/*
 * Provides the one main() shared by the benchmark programs. A program stores its CSteps once
 * through UseSteps from a static initializer, and main reads them in a fixed order: an optional
 * child mode, Qt start-up in GUI builds, setUp, the benchmark run (through CRatioReporter when a
 * baseline function is set), tearDown, and finally an optional second launch of the same binary
 * with extra environment settings. The marker variable set for that second launch stops it from
 * launching a third.
 */
#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#ifdef NERIO_BENCH_GUI
#include "platform/gui/Wnd.h"
#endif

#include <cstdio>
#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr const char* RUN_AGAIN_ENV = "NERIO_BENCH_RUN_AGAIN";

// A function-local static, so UseSteps, called from another file's static initializer, finds the
// object already constructed whatever order the translation units are initialized in.
benchmain::CSteps& Steps()
{
    static benchmain::CSteps steps;
    return steps;
}

// This program again with the same command line and the settings added.
int RunAgain(char** argv, const std::vector<std::string>& settings)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.emplace_back(std::string(RUN_AGAIN_ENV) + "=1");
    env.insert(env.end(), settings.begin(), settings.end());
    // envp points into the strings held by env, so env must stay alive until posix_spawn returns.
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    // Flushed so that this run's buffered table appears before the child's output on the shared
    // stdout.
    std::fflush(stdout);
    pid_t pid = 0;
    // /proc/self/exe starts this same binary again; argv is the copy taken before Initialize
    // removed its flags.
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0)
        return 1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that did not exit normally, for example one killed by a signal, counts as exit code
    // 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

bool benchmain::UseSteps(CSteps steps)
{
    // Returning bool lets the call initialize a namespace-scope constant.
    Steps() = std::move(steps);
    return true;
}

bool benchmain::IsRunAgain()
{
    return std::getenv(RUN_AGAIN_ENV) != nullptr;
}

int main(int argc, char** argv)
{
    const benchmain::CSteps& steps = Steps();
    // A child mode that returns nullopt falls through to the normal benchmark run.
    if (steps.child)
        if (const std::optional<int> nExit = steps.child(argc, argv))
            return *nExit;
    // Initialize takes its own flags out of argv; a second run gets them too.
    std::vector<char*> commandLine(argv, argv + argc);
    // posix_spawn needs an argv that ends in a null pointer.
    commandLine.push_back(nullptr);
#ifdef NERIO_BENCH_GUI
    // The last argument 0 keeps any QT_QPA_PLATFORM the user already set.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (steps.bStartQt)
        AfxEnsureGuiApplication();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (steps.setUp)
        steps.setUp();
    if (steps.ratios.baselineOf) {
        CRatioReporter reporter(steps.ratios);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    if (steps.tearDown)
        steps.tearDown();
    benchmark::Shutdown();
    // Only the first run launches again; the second sees the marker and stops here.
    if (steps.runAgainWith.empty() || benchmain::IsRunAgain())
        return 0;
    // The program's exit code is then the second run's.
    return RunAgain(commandLine.data(), steps.runAgainWith);
}
