/*
 * Runs the ping tool as a child with posix_spawnp and reads its stdout and stderr through one pipe
 * until the output ends or a deadline passes. On a time-out the tool is killed, and it is reaped
 * in every case after a successful spawn. The program name is shared state behind g_programLock
 * and is copied once per call.
 */
#include "platform/io/Ping.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::mutex g_programLock;
std::string g_program = "ping";

std::string program()
{
    std::lock_guard guard(g_programLock);
    return g_program;
}

bool hasTtl(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("ttl=") != std::string::npos;
}

} // namespace

void SetPingProgram(const std::string& name)
{
    std::lock_guard guard(g_programLock);
    g_program = name.empty() ? "ping" : name;
}

PingResult PingOnce(const std::string& ipv4, int timeoutMs)
{
    PingResult result;
    // Empty or overlong addresses are refused before any process starts.
    if (ipv4.empty() || ipv4.size() > 64)
        return result;

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The dup2 copies do not carry O_CLOEXEC, so only the child's stdout and stderr keep the pipe
    // across the exec.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    std::string tool = program();
    std::string count = "-c";
    std::string one = "1";
    char* argv[] = {tool.data(), count.data(), one.data(), const_cast<char*>(ipv4.c_str()), nullptr};
    pid_t pid = -1;
    int spawned = ::posix_spawnp(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }

    // Read until the tool closes its output or the time is up; never wait
    // for more output once it has ended.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool timedOut = false;
    char buffer[256];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // A timeoutMs of 0 or less times out before the first poll, and the tool is killed.
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        // Example: with 1000 bytes kept and 256 read, room is 23; once 1023 bytes are kept, reads
        // go on but are dropped, so a full pipe never stalls the tool.
        size_t room = 1023 - std::min<size_t>(result.output.size(), 1023);
        result.output.append(buffer, std::min<size_t>(room, static_cast<size_t>(n)));
    }
    ::close(pipeFds[0]);

    if (timedOut)
        ::kill(pid, SIGKILL);
    // Reaps the child whether it ended or was killed, so none is left as a zombie.
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.answered = !timedOut && hasTtl(result.output);
    return result;
}
