#pragma once
// The byte transport over a USB HID unit: bytes go out in 65-byte output
// reports (report id 0, up to 64 bytes, zero fill) and come in as the 64 data
// bytes of each input report, padding included. Close may run on another
// thread: a transfer in progress keeps its connection until it returns, and
// the reports after the close fail.

#include "platform/io/ByteTransport.h"
#include "platform/io/HidTransport.h"

#include <memory>
#include <mutex>
#include <vector>

class CHidByteTransport : public IByteTransport {
public:
    // Opens a device path through CurrentHidBackend(); the time-out is unused.
    bool Open(const std::string& strTarget, int nTimeoutMs) override;
    void Close() override;
    bool IsOpen() const override;
    int Write(const BYTE* pData, int nLength, int nTimeoutMs) override;
    // A report's bytes beyond nCapacity are kept for the next read.
    int Read(BYTE* pBuffer, int nCapacity, int nTimeoutMs) override;
    void Purge() override;
    int LastError() const override;

private:
    std::shared_ptr<IHidConnection> Connection() const;

    mutable std::mutex m_lock;
    std::shared_ptr<IHidConnection> m_pConnection;
    std::vector<BYTE> m_pending;  // read but not yet handed out
    int m_nLastError = 0;
};
