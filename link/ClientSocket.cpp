/*
 * A thin wrapper over CTcpByteTransport that opens, writes and reads with
 * LinkTimings().tcpTimeoutMs as the timeout.
 */
#include "link/ClientSocket.h"

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"

bool CClientSocket::Connect(const std::string& ip, int nPort)
{
    return m_socket.Open(ip + ":" + std::to_string(nPort), static_cast<int>(LinkTimings().tcpTimeoutMs));
}

int CClientSocket::Send(const BYTE* pData, int nLength)
{
    return m_socket.Write(pData, nLength, static_cast<int>(LinkTimings().tcpTimeoutMs));
}

int CClientSocket::OnReceive()
{
    if (!m_pCommand)
        return -1;
    const int n = m_socket.Read(g_netRecvBuf, NET_RECV_BUF_LEN, static_cast<int>(LinkTimings().tcpTimeoutMs));
    if (n > 0)
        m_pCommand->OnNetData(n);
    return n;
}
