#pragma once
// The byte transport over TCP: a blocking client whose send and receive
// time-outs follow each call. Not for use by two threads at once.

#include "platform/io/ByteTransport.h"
#include "platform/io/TcpClient.h"

class CTcpByteTransport : public IByteTransport {
public:
    // The target is "a.b.c.d:port"; the time-out bounds the connect.
    bool Open(const std::string& strTarget, int nTimeoutMs) override;
    void Close() override;
    bool IsOpen() const override;
    int Write(const BYTE* pData, int nLength, int nTimeoutMs) override;
    int Read(BYTE* pBuffer, int nCapacity, int nTimeoutMs) override;
    void Purge() override;
    int LastError() const override;

private:
    CTcpClient m_socket;
    int m_nSendTimeoutMs = -1;
    int m_nRecvTimeoutMs = -1;
    int m_nLastError = 0;
};
