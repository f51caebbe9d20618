#pragma once
// A blocking TCP client with send and receive time-outs. Errors are reported
// with the Winsock codes the link logic tests.

#include "platform/core/WinTypes.h"

#include <string>

constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAENOTCONN = 10057;
constexpr int SOCKET_ERROR = -1;

class CTcpClient {
public:
    CTcpClient() = default;
    ~CTcpClient();
    CTcpClient(const CTcpClient&) = delete;
    CTcpClient& operator=(const CTcpClient&) = delete;

    // Connects to a dotted IPv4 address. Send and receive time-outs in ms.
    bool Connect(const std::string& ipv4, int port, int sendTimeoutMs, int recvTimeoutMs);
    void SetReceiveTimeout(int ms);
    void SetSendTimeout(int ms);
    // Bytes sent, or SOCKET_ERROR.
    int Send(const BYTE* data, int length);
    // Bytes received (0 when the peer closed), or SOCKET_ERROR; see LastError.
    int Receive(BYTE* buffer, int capacity);
    // Drops the bytes already received without waiting for more.
    void DiscardPending();
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // Winsock-style code of the last failure (WSAETIMEDOUT for a receive
    // time-out, WSAECONNRESET, WSAECONNABORTED, ...), 0 when none.
    int LastError() const { return m_nLastError; }

    static int ErrnoToWsa(int err);

private:
    int m_fd = -1;
    int m_nLastError = 0;
};
