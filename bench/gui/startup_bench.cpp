// Start-up of the program to its first painted main window, and its resident
// memory at that moment, beside a bare Qt window measured the same way in
// the same run. Each iteration starts a fresh process (this program again,
// in a child mode) so loading and first-time set-up are counted; the time
// runs from the fork to the first paint event of a top-level window.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "platform/core/PostedMessages.h"
#include "platform/core/Registry.h"
#include "platform/gui/Wnd.h"
#include "shell/VelmarApp.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// This program's own file, which the children run.
const std::string& SelfPath()
{
    static const std::string self = [] {
        char path[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
        return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string("/proc/self/exe");
    }();
    return self;
}

long ResidentKb()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof(line), f))
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

// Reports the first paint of a large top-level window on fd 3 and ends.
class CFirstPaint : public QObject {
public:
    explicit CFirstPaint(int nMinWidth) : m_nMinWidth(nMinWidth) {}
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint && !m_bSeen) {
            auto* pWidget = qobject_cast<QWidget*>(pObject);
            if (pWidget && pWidget->window()->width() >= m_nMinWidth)
                m_bSeen = true;
        }
        return false;
    }
    bool m_bSeen = false;
    int m_nMinWidth;
};

void Report()
{
    char text[64];
    const int n = std::snprintf(text, sizeof(text), "%ld\n", ResidentKb());
    if (write(3, text, static_cast<size_t>(n)) != n)
        _exit(3);
    _exit(0);
}

int RunChild(const char* pszMode)
{
    if (std::strcmp(pszMode, "bare") == 0) {
        int argc = 1;
        char arg0[] = "bare";
        char* argv[] = {arg0, nullptr};
        QApplication app(argc, argv);
        CFirstPaint probe(1000);
        app.installEventFilter(&probe);
        QWidget window;
        window.resize(1204, 699);
        window.show();
        while (!probe.m_bSeen)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        Report();
    }
    // The program as its main() starts it, up to the window on screen.
    static CVelmarApp theApp;
    AfxEnsureGuiApplication();
    SetGuiThread();
    CFirstPaint probe(1000);
    qApp->installEventFilter(&probe);
    static char cmdLine[] = "";
    theApp.m_lpCmdLine = cmdLine;
    if (!theApp.InitInstance())
        return 2;
    while (!probe.m_bSeen)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    Report();
    return 0;
}

// One start of the child; seconds to its first paint and its resident KB.
bool StartChild(const char* pszMode, double& seconds, long& residentKb)
{
    const char* pszSelf = SelfPath().c_str();
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (fds[1] != 3) {
            dup2(fds[1], 3);
            close(fds[1]);
        }
        execl(pszSelf, pszSelf, "--child", pszMode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[64] = {};
    const ssize_t n = read(fds[0], buffer, sizeof(buffer) - 1);
    const auto t1 = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n <= 0)
        return false;
    seconds = std::chrono::duration<double>(t1 - t0).count();
    residentKb = std::strtol(buffer, nullptr, 10);
    return true;
}

void StartUp(benchmark::State& state, const char* pszMode)
{
    long residentKb = 0;
    for (auto _ : state) {
        double seconds = 0;
        if (!StartChild(pszMode, seconds, residentKb)) {
            state.SkipWithError("the child did not paint");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["resident_MB"] = static_cast<double>(residentKb) / 1024.0;
}

void BM_BareQtWindow(benchmark::State& state)
{
    StartUp(state, "bare");
}
void BM_NerioMainWindow(benchmark::State& state)
{
    StartUp(state, "nerio");
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NerioMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A child started as "--child bare" or "--child nerio".
std::optional<int> RunChildMode(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--child") != 0)
        return std::nullopt;
    // The children keep their settings away from the user's store.
    const std::string store = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                              "/nerio-startup-bench-registry.ini";
    SetRegistryFile(store.c_str());
    return RunChild(argv[2]);
}

// Qt starts in the children only: the process that forks them stays small.
[[maybe_unused]] const bool g_bSteps = benchmain::UseSteps({
    .bStartQt = false,
    .child = RunChildMode,
    // The start-up connection may look for the unit's WIFI module: loopback.
    .setUp = [] { setenv("NERIO_UNIT_ADDRESS", "127.0.0.1:9", 0); },
});

}  // namespace
