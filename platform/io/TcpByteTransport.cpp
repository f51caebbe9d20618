/*
 * Adapts the TCP client socket to the byte transport. Open sets the socket's send and receive
 * time-outs and caches them in m_nSendTimeoutMs and m_nRecvTimeoutMs. Write and Read change them
 * only when a call asks for a different value, so repeated calls with one time-out do not touch
 * the socket.
 */
#include "platform/io/TcpByteTransport.h"

#include "platform/io/UnitAddress.h"

#include <algorithm>

namespace {
// A socket time-out of 0 would wait for ever.
int SocketTimeout(int nTimeoutMs)
{
    return std::max(nTimeoutMs, 1);
}
} // namespace

bool CTcpByteTransport::Open(const std::string& strTarget, int nTimeoutMs)
{
    Close();
    UnitEndpoint endpoint;
    if (!ParseUnitEndpoint(strTarget, endpoint)) {
        // An unparsable target is reported as WSAECONNREFUSED without any connect attempt.
        m_nLastError = WSAECONNREFUSED;
        return false;
    }
    const int nSocketTimeout = SocketTimeout(nTimeoutMs);
    if (!m_socket.Connect(endpoint.ip, endpoint.port, nSocketTimeout, nSocketTimeout)) {
        m_nLastError = m_socket.LastError();
        return false;
    }
    m_nSendTimeoutMs = m_nRecvTimeoutMs = nSocketTimeout;
    m_nLastError = 0;
    return true;
}

void CTcpByteTransport::Close()
{
    m_socket.Close();
}

bool CTcpByteTransport::IsOpen() const
{
    return m_socket.IsOpen();
}

int CTcpByteTransport::Write(const BYTE* pData, int nLength, int nTimeoutMs)
{
    // Example: after an Open with 0, a Write with 0 maps to 1 both times, so the send time-out is
    // left as it is.
    if (SocketTimeout(nTimeoutMs) != m_nSendTimeoutMs && m_socket.IsOpen()) {
        m_nSendTimeoutMs = SocketTimeout(nTimeoutMs);
        m_socket.SetSendTimeout(m_nSendTimeoutMs);
    }
    if (nLength < 0 || m_socket.Send(pData, nLength) != nLength) {
        // A negative length returns -1 with error 0, and the socket is not touched.
        m_nLastError = nLength < 0 ? 0 : m_socket.LastError();
        return -1;
    }
    m_nLastError = 0;
    return nLength;
}

int CTcpByteTransport::Read(BYTE* pBuffer, int nCapacity, int nTimeoutMs)
{
    if (nCapacity <= 0)
        return 0;
    if (SocketTimeout(nTimeoutMs) != m_nRecvTimeoutMs && m_socket.IsOpen()) {
        m_nRecvTimeoutMs = SocketTimeout(nTimeoutMs);
        m_socket.SetReceiveTimeout(m_nRecvTimeoutMs);
    }
    const int n = m_socket.Receive(pBuffer, nCapacity);
    m_nLastError = m_socket.LastError();
    if (n > 0)
        return n;
    if (n == 0)
        return -1;  // the unit closed the link
    // A receive time-out is reported as 0 bytes and any other failure as -1, as the HID
    // transport's Read does.
    return m_nLastError == WSAETIMEDOUT ? 0 : -1;
}

void CTcpByteTransport::Purge()
{
    m_socket.DiscardPending();
}

int CTcpByteTransport::LastError() const
{
    return m_nLastError;
}
