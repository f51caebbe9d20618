#pragma once
// The view's second TCP socket. Nothing in the program connects it; it is
// kept closed with the view, and its receive step would feed the parser.

#include "platform/core/WinTypes.h"
#include "platform/io/TcpByteTransport.h"

#include <string>

class CKTVCommand;

class CClientSocket
{
public:
    void SetCommand(CKTVCommand* pCommand) { m_pCommand = pCommand; }
    bool Connect(const std::string& ip, int nPort);
    void Close() { m_socket.Close(); }
    // The bytes sent, or -1.
    int Send(const BYTE* pData, int nLength);
    bool IsOpen() const { return m_socket.IsOpen(); }
    // Reads up to 400 bytes into g_netRecvBuf and hands them to the command
    // object when one is attached; the byte count, 0 when nothing came, or -1.
    int OnReceive();
    // Called by the writers with each frame; nothing to do.
    void NoteSent(const BYTE* /*pFrame*/, int /*nLength*/) {}

private:
    CTcpByteTransport m_socket;
    CKTVCommand* m_pCommand = nullptr;
};
