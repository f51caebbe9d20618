// The program ends in order when the session asks it to: SIGTERM, SIGINT
// and SIGHUP leave the event loops as a quit does, and the windows left
// when the loop ends are destroyed before ExitInstance, so their owners
// stop the threads that work for them before the statics go.

#include "platform/gui/App.h"
#include "platform/gui/WndImpl.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int END_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

int g_endPipe[2] = {-1, -1};
QSocketNotifier* g_pEndNotifier = nullptr;

// Only what is safe in a signal handler: one write to the pipe.
void onEndSignal(int nSignal)
{
    const int saved = errno;
    const char c = static_cast<char>(nSignal);
    [[maybe_unused]] const ssize_t n = ::write(g_endPipe[1], &c, 1);
    errno = saved;
}

void onEndRequested()
{
    char buffer[16];
    while (::read(g_endPipe[0], buffer, sizeof(buffer)) > 0) {
    }
    AfxPostQuitMessage(0);
}

} // namespace

void AfxInstallEndSignals()
{
    if (g_pEndNotifier || !QCoreApplication::instance())
        return;
    if (::pipe2(g_endPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_endPipe[0] = g_endPipe[1] = -1;
        return;
    }
    g_pEndNotifier = new QSocketNotifier(g_endPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(g_pEndNotifier, &QSocketNotifier::activated, [] { onEndRequested(); });
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int nSignal : END_SIGNALS)
        ::sigaction(nSignal, &action, nullptr);
}

void AfxRemoveEndSignals()
{
    if (!g_pEndNotifier)
        return;
    for (int nSignal : END_SIGNALS)
        ::signal(nSignal, SIG_DFL);
    delete g_pEndNotifier;
    g_pEndNotifier = nullptr;
    ::close(g_endPipe[0]);
    ::close(g_endPipe[1]);
    g_endPipe[0] = g_endPipe[1] = -1;
}

void AfxDestroyRemainingWindows()
{
    if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->GetSafeHwnd())
        pMain->DestroyWindow();
    // Destroying one top-level window may destroy others (those it owns).
    for (HWND hWnd : AfxAllWindows())
        if (WindowData* wd = AfxWindowData(hWnd); wd && wd->IsTopLevel() && !wd->bDestroying)
            ::DestroyWindow(hWnd);
}
