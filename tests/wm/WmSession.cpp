#include "WmSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Starts a program whose death follows ours; -1 when it could not be.
// keepFd stays open in the child (Xvfb writes its display number there).
int spawn(const std::vector<std::string>& argv, int keepFd = -1)
{
    // Made before the fork: the child only calls what is safe there.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            close(fd);
    execvp(args[0], args.data());
    _exit(127);
}

void stopChild(int& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid = -1;
}

bool exited(int pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

// Brings the display up before the first test makes the Qt application, and
// takes it down after the last.
class WmEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!CWmSession::Instance().Start())
            FAIL() << "no X display with a window manager: " << CWmSession::Instance().Error()
                   << " (Xvfb and openbox come with scripts/install-deps.sh)";
    }
    void TearDown() override { CWmSession::Instance().Stop(); }
};

[[maybe_unused]] ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new WmEnvironment);

} // namespace

CWmSession& CWmSession::Instance()
{
    static CWmSession session;
    return session;
}

bool CWmSession::Start()
{
    char tmpl[] = "/tmp/nerio-wm-XXXXXX";
    if (!mkdtemp(tmpl)) {
        m_strError = "no temporary folder";
        return false;
    }
    m_strHome = tmpl;
    if (!StartServer() || !StartWindowManager()) {
        Stop();
        return false;
    }
    // The program under test talks to this display through Qt's X11 plugin,
    // whatever the test runner set.
    setenv("DISPLAY", m_strDisplay.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    m_bUp = true;
    return true;
}

bool CWmSession::StartServer()
{
    int fds[2];
    if (pipe(fds) != 0) {
        m_strError = "no pipe";
        return false;
    }
    // Xvfb picks a free display number itself and writes it to the pipe.
    m_nServerPid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten",
                          "tcp", "-noreset"},
                         fds[1]);
    close(fds[1]);
    std::string number;
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < end && m_nServerPid > 0) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            number.append(buf, static_cast<size_t>(n));
            if (number.find('\n') != std::string::npos)
                break;
        }
        if (exited(m_nServerPid)) {
            m_nServerPid = -1;
            break;
        }
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    if (m_nServerPid <= 0 || number.empty()) {
        m_strError = "Xvfb did not start";
        return false;
    }
    m_strDisplay = ":" + number;
    return true;
}

bool CWmSession::StartWindowManager()
{
    // openbox keeps its files under a home of its own, not the user's.
    m_nWmPid = spawn({"env", "DISPLAY=" + m_strDisplay, "HOME=" + m_strHome, "XDG_CONFIG_HOME=" + m_strHome + "/config",
                      "XDG_CACHE_HOME=" + m_strHome + "/cache", "openbox", "--sm-disable"});
    if (m_nWmPid < 0) {
        m_strError = "openbox could not be started";
        return false;
    }
    // Up once it names its check window on the root.
    setenv("DISPLAY", m_strDisplay.c_str(), 1);
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < end) {
        if (exited(m_nWmPid)) {
            m_nWmPid = -1;
            m_strError = "openbox ended at once";
            return false;
        }
        if (Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_strError = "openbox did not take the display";
    return false;
}

void CWmSession::Stop()
{
    m_bUp = false;
    stopChild(m_nWmPid);
    stopChild(m_nServerPid);
    if (!m_strHome.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strHome, ec);
        m_strHome.clear();
    }
}

std::string CWmSession::Run(const std::vector<std::string>& argv)
{
    int fds[2];
    if (argv.empty() || pipe(fds) != 0)
        return {};
    // The test program has threads: nothing is allocated after the fork.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}
