#include "link/ClientSocket.h"

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/LinkTimings.h"

bool CClientSocket::Connect(const std::string& ip, int nPort)
{
    const int nTimeout = static_cast<int>(LinkTimings().tcpTimeoutMs);
    return m_socket.Connect(ip, nPort, nTimeout, nTimeout);
}

int CClientSocket::OnReceive()
{
    if (!m_pCommand)
        return -1;
    const int n = m_socket.Receive(g_netRecvBuf, NET_RECV_BUF_LEN);
    if (n > 0)
        m_pCommand->OnNetData(n);
    return n;
}
