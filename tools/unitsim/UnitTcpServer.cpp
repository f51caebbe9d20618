#include "tools/unitsim/UnitTcpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace unitsim {

namespace {

constexpr int POLL_MS = 20;

// Waits until fd is readable; false on stop or time-out.
bool readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, POLL_MS) > 0;
}

} // namespace

CUnitTcpServer::~CUnitTcpServer()
{
    Stop();
}

bool CUnitTcpServer::Start(int port)
{
    Stop();
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return false;
    int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        // A full accept queue drops connects until the SYN is resent a second
        // later: a program reconnecting while the unit still serves an earlier
        // connection must find room.
        ::listen(m_listenFd, SOMAXCONN) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    m_nPort = ntohs(addr.sin_port);
    m_bStop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CUnitTcpServer::Stop()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
}

void CUnitTcpServer::Run()
{
    while (!m_bStop) {
        if (!readable(m_listenFd))
            continue;
        // Serving from before the accept, so Idle never sees a connection
        // that is neither waiting nor served.
        m_bServing = true;
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            ++m_nConnections;
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            Serve(fd);
            ::close(fd);
        }
        m_bServing = false;
    }
}

bool CUnitTcpServer::Idle() const
{
    // The queue first: a connection taken from it since is being served.
    pollfd p{m_listenFd, POLLIN, 0};
    if (m_listenFd >= 0 && ::poll(&p, 1, 0) > 0)
        return false;
    return !m_bServing;
}

void CUnitTcpServer::Serve(int fd)
{
    CUnitFrameReader reader;
    BYTE buffer[2048];
    while (!m_bStop) {
        if (!readable(fd))
            continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        for (const UnitReply& reply : m_sim.Receive(reader, buffer, static_cast<std::size_t>(n))) {
            if (reply.bResetConnection) {
                // Closed with a reset rather than in order.
                linger hard{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                return;
            }
            if (reply.bDropConnection || !SendReply(fd, reply))
                return;
        }
    }
}

bool CUnitTcpServer::PauseMs(int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_bStop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 5)));
    return !m_bStop;
}

bool CUnitTcpServer::SendReply(int fd, const UnitReply& reply)
{
    while (m_sim.HoldsReadyReply())
        if (!PauseMs(2))
            return false;
    if (reply.delayMs > 0 && !PauseMs(reply.delayMs))
        return false;
    const std::size_t chunk = reply.chunkSize > 0 ? static_cast<std::size_t>(reply.chunkSize) : reply.bytes.size();
    for (std::size_t pos = 0; pos < reply.bytes.size(); pos += chunk) {
        std::size_t n = std::min(chunk, reply.bytes.size() - pos);
        if (::send(fd, reply.bytes.data() + pos, n, MSG_NOSIGNAL) != static_cast<ssize_t>(n))
            return false;
        // Small chunks go out as separate segments.
        if (chunk < reply.bytes.size() && !PauseMs(1))
            return false;
    }
    return true;
}

} // namespace unitsim
