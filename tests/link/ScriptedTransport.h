#pragma once
// A byte transport played from a script: reads hand out the scripted pieces
// (a piece larger than the reader's buffer is handed out over several reads),
// time-outs and failures in order; writes, opens, closes and purges are
// recorded. The in-process stand-in for a link, and the place to put faults.

#include "platform/io/ByteTransport.h"
#include "platform/io/TcpClient.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

struct TransportScript {
    struct Read {
        std::vector<BYTE> bytes;  // handed out when non-empty
        int nResult = 0;          // else: 0 a time-out, -1 the link gone
        int nError = WSAETIMEDOUT;
    };
    static Read Bytes(std::vector<BYTE> bytes) { return {std::move(bytes), 0, 0}; }
    static Read TimeOut() { return {}; }
    static Read Gone(int nError = WSAECONNRESET) { return {{}, -1, nError}; }

    std::deque<Read> reads;  // an empty script reads as a time-out
    bool bOpen = true;
    bool bWriteFails = false;
    std::vector<std::vector<BYTE>> writes;
    std::vector<int> writeTimeouts;
    std::vector<int> readTimeouts;
    std::vector<std::string> opens;
    int closes = 0;
    int purges = 0;
};

class CScriptedTransport : public IByteTransport {
public:
    explicit CScriptedTransport(TransportScript& script) : m_script(script) {}

    bool Open(const std::string& strTarget, int) override
    {
        m_script.opens.push_back(strTarget);
        m_script.bOpen = true;
        return true;
    }
    void Close() override
    {
        ++m_script.closes;
        m_script.bOpen = false;
    }
    bool IsOpen() const override { return m_script.bOpen; }
    int Write(const BYTE* pData, int nLength, int nTimeoutMs) override
    {
        m_script.writes.emplace_back(pData, pData + nLength);
        m_script.writeTimeouts.push_back(nTimeoutMs);
        m_nLastError = m_script.bWriteFails ? WSAECONNRESET : 0;
        return m_script.bWriteFails ? -1 : nLength;
    }
    int Read(BYTE* pBuffer, int nCapacity, int nTimeoutMs) override
    {
        m_script.readTimeouts.push_back(nTimeoutMs);
        if (m_script.reads.empty()) {
            m_nLastError = WSAETIMEDOUT;
            return 0;
        }
        TransportScript::Read& next = m_script.reads.front();
        if (next.bytes.empty()) {
            const int nResult = next.nResult;
            m_nLastError = next.nError;
            m_script.reads.pop_front();
            return nResult;
        }
        const int nCount = std::min(nCapacity, static_cast<int>(next.bytes.size()));
        std::copy(next.bytes.begin(), next.bytes.begin() + nCount, pBuffer);
        next.bytes.erase(next.bytes.begin(), next.bytes.begin() + nCount);
        if (next.bytes.empty())
            m_script.reads.pop_front();
        m_nLastError = 0;
        return nCount;
    }
    void Purge() override { ++m_script.purges; }
    int LastError() const override { return m_nLastError; }

private:
    TransportScript& m_script;
    int m_nLastError = 0;
};
