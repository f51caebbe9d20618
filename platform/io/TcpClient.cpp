/*
 * Wraps one blocking IPv4 TCP socket descriptor, m_fd, which is -1 whenever no connection is held.
 * Connect opens it with both time-outs set. Send and Receive retry interrupted calls and turn any
 * errno into the Winsock-style codes kept in m_nLastError. Close is also run by every new Connect
 * and by the destructor.
 */
#include "platform/io/TcpClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Splits milliseconds for SO_SNDTIMEO and SO_RCVTIMEO: 1500 ms becomes 1 s and 500000 µs; a zero
// result means the socket never times out.
timeval toTimeval(int ms)
{
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

} // namespace

CTcpClient::~CTcpClient()
{
    Close();
}

int CTcpClient::ErrnoToWsa(int err)
{
    switch (err) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNRESET:
    case EPIPE:
        return WSAECONNRESET;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case ENOTCONN:
        return WSAENOTCONN;
    case EINPROGRESS:
        return WSAEWOULDBLOCK;
    default:
        // Unlisted errors stay distinguishable by offset: an errno of 12 is reported as 10012.
        return 10000 + err;
    }
}

bool CTcpClient::Connect(const std::string& ipv4, int port, int sendTimeoutMs, int recvTimeoutMs)
{
    // Any earlier socket is released first, so a failed Connect leaves the client closed.
    Close();
    in_addr address{};
    // A bad address text or a port outside 1..65535 fails before any socket exists and is reported
    // as a refused connection.
    if (::inet_pton(AF_INET, ipv4.c_str(), &address) != 1 || port <= 0 || port > 65535) {
        m_nLastError = WSAECONNREFUSED;
        return false;
    }
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        m_nLastError = ErrnoToWsa(errno);
        return false;
    }
    timeval sendTv = toTimeval(sendTimeoutMs);
    timeval recvTv = toTimeval(recvTimeoutMs);
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &sendTv, sizeof sendTv);
    if (::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &recvTv, sizeof recvTv) != 0) {
        m_nLastError = ErrnoToWsa(errno);
        Close();
        return false;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    peer.sin_addr = address;
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        m_nLastError = ErrnoToWsa(errno);
        Close();
        return false;
    }
    m_nLastError = 0;
    return true;
}

void CTcpClient::SetReceiveTimeout(int ms)
{
    if (m_fd < 0)
        return;
    timeval tv = toTimeval(ms);
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

void CTcpClient::SetSendTimeout(int ms)
{
    if (m_fd < 0)
        return;
    timeval tv = toTimeval(ms);
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

int CTcpClient::Send(const BYTE* data, int length)
{
    if (m_fd < 0) {
        m_nLastError = WSAENOTCONN;
        return SOCKET_ERROR;
    }
    int sent = 0;
    while (sent < length) {
        // MSG_NOSIGNAL turns a write to a closed peer into EPIPE, reported as WSAECONNRESET,
        // instead of a signal; partial writes loop until all bytes are out.
        ssize_t n = ::send(m_fd, data + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_nLastError = ErrnoToWsa(errno);
            return SOCKET_ERROR;
        }
        sent += static_cast<int>(n);
    }
    return sent;
}

int CTcpClient::Receive(BYTE* buffer, int capacity)
{
    if (m_fd < 0) {
        m_nLastError = WSAENOTCONN;
        return SOCKET_ERROR;
    }
    for (;;) {
        ssize_t n = ::recv(m_fd, buffer, static_cast<size_t>(capacity), 0);
        if (n >= 0) {
            // Zero means the peer closed; it still counts as success and clears the last error.
            m_nLastError = 0;
            return static_cast<int>(n);
        }
        if (errno == EINTR)
            continue;
        m_nLastError = ErrnoToWsa(errno);
        return SOCKET_ERROR;
    }
}

void CTcpClient::DiscardPending()
{
    if (m_fd < 0)
        return;
    BYTE scratch[512];
    // The non-blocking reads stop at the first would-block error, a peer close or any failure,
    // without touching m_nLastError.
    while (::recv(m_fd, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
    }
}

void CTcpClient::Close()
{
    if (m_fd >= 0) {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_fd = -1;
    }
}
