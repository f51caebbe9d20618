// nerio-unitsim: a simulated unit on a loopback TCP port, for trying the
// program without hardware and for looking at what it sends.

#include "tools/unitsim/UnitSimOptions.h"
#include "tools/unitsim/UnitTcpServer.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Written only by the signal handler and polled by the wait loop in main; volatile sig_atomic_t
// makes a write from a handler well defined.
volatile std::sig_atomic_t g_bQuit = 0;

// Handles SIGINT and SIGTERM by only raising the flag, leaving the server shutdown to main outside
// signal context.
void onSignal(int)
{
    g_bQuit = 1;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace unitsim;
    UnitSimOptions options;
    std::string error;
    // A parse failure prints the error and the usage and exits with 2, apart from the runtime
    // failures, which exit with 1.
    if (!ParseUnitSimArgs(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "nerio-unitsim: %s\n%s", error.c_str(), UNITSIM_USAGE);
        return 2;
    }
    if (options.bHelp) {
        std::fputs(UNITSIM_USAGE, stdout);
        return 0;
    }
    // Writing a demo update file is a standalone mode that exits without building the simulated
    // unit or opening a port.
    if (!options.updateFile.empty()) {
        const std::vector<BYTE> file = MakeDemoUpdateFile(options.updateKind);
        std::ofstream out(options.updateFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        // The stream's state after flush also reflects a failed open or write, so one check covers
        // all three.
        if (!out.flush()) {
            std::fprintf(stderr, "nerio-unitsim: cannot write %s\n", options.updateFile.c_str());
            return 1;
        }
        std::printf("nerio-unitsim: wrote a %s demo update file of %zu bytes to %s\n", options.updateKind.c_str(),
                    file.size(), options.updateFile.c_str());
        return 0;
    }
    // Every option is applied to the simulated unit before the server starts listening.
    CUnitSim sim;
    sim.SetLoaderTimings(options.loaderTimings);
    for (const LoaderEndingPlan& plan : options.loaderEndings)
        sim.AddLoaderEnding(plan);
    if (!options.version.empty())
        sim.Edit([&](CUnitImage& image) { image.version = options.version; });
    if (options.bDistinctPresets)
        sim.Edit([](CUnitImage& image) { image.FillDistinctPresets(); });
    for (const UnitFaultPlan& plan : options.faults)
        sim.AddFault(plan);
    if (!options.logFile.empty() && !sim.SetLogFile(options.logFile)) {
        std::fprintf(stderr, "nerio-unitsim: cannot write %s\n", options.logFile.c_str());
        return 1;
    }
    CUnitTcpServer server(sim);
    if (!server.Start(options.port)) {
        std::fprintf(stderr, "nerio-unitsim: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    // The handlers are installed only after Start succeeds, so earlier exits keep the default
    // signal behaviour.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("nerio-unitsim listening on 127.0.0.1:%d\n", server.Port());
    std::fflush(stdout);
    // Polls the flag every 50 ms while the server thread does the work.
    while (!g_bQuit)
        ::usleep(50000);
    server.Stop();
    return 0;
}
