/*
 * Turns report-based HID I/O into a byte stream. Write cuts the bytes into reports of 64 data
 * bytes behind a zero report id. Read returns the data of one input report and parks what the
 * caller had no room for in m_pending for the next calls. m_lock guards the connection pointer,
 * the pending bytes and the last error, but each backend call runs on a shared_ptr copy outside
 * the lock, so Close never waits for a transfer and the connection it drops lives until that
 * transfer returns.
 */
#include "platform/io/HidByteTransport.h"

#include "platform/io/TcpClient.h"

#include <algorithm>
#include <cstring>

namespace {
// The data bytes per report after the report id byte: 64 with a 65-byte report.
constexpr int REPORT_DATA = HID_REPORT_SIZE - 1;
}

bool CHidByteTransport::Open(const std::string& strTarget, int /*nTimeoutMs*/)
{
    Close();
    // The backend opens outside the lock; a null result (the path does not open or another process
    // claims it) becomes WSAENOTCONN.
    std::shared_ptr<IHidConnection> pOpened = CurrentHidBackend().Open(strTarget);
    std::lock_guard guard(m_lock);
    if (!pOpened) {
        m_nLastError = WSAENOTCONN;
        return false;
    }
    m_pConnection = std::move(pOpened);
    m_nLastError = 0;
    return true;
}

void CHidByteTransport::Close()
{
    // Declared before the guard so it is destroyed after it: the last reference, and with it the
    // device close, goes outside the lock.
    std::shared_ptr<IHidConnection> pClosing;
    std::lock_guard guard(m_lock);
    pClosing = std::move(m_pConnection);
    m_pending.clear();
}

bool CHidByteTransport::IsOpen() const
{
    std::lock_guard guard(m_lock);
    return m_pConnection != nullptr;
}

std::shared_ptr<IHidConnection> CHidByteTransport::Connection() const
{
    std::lock_guard guard(m_lock);
    return m_pConnection;
}

int CHidByteTransport::Write(const BYTE* pData, int nLength, int nTimeoutMs)
{
    if (nLength < 0)
        return -1;
    // Example: 130 bytes go as three reports carrying 64, 64 and 2 bytes, the last one zero
    // filled; a length of 0 sends nothing and returns 0.
    for (int nPos = 0; nPos < nLength; nPos += REPORT_DATA) {
        // Asked again per report, so a close between reports ends the write.
        std::shared_ptr<IHidConnection> pConnection = Connection();
        // Each report from its own buffer: the write returns only once the
        // backend is done with it.
        BYTE report[HID_REPORT_SIZE] = {};
        const int nCount = std::min(REPORT_DATA, nLength - nPos);
        std::memcpy(report + 1, pData + nPos, static_cast<size_t>(nCount));
        if (!pConnection || pConnection->Write(report, nTimeoutMs) != HID_REPORT_SIZE) {
            std::lock_guard guard(m_lock);
            m_nLastError = pConnection ? WSAECONNRESET : WSAENOTCONN;
            return -1;
        }
    }
    return nLength;
}

int CHidByteTransport::Read(BYTE* pBuffer, int nCapacity, int nTimeoutMs)
{
    if (nCapacity <= 0)
        return 0;
    std::shared_ptr<IHidConnection> pConnection;
    {
        std::lock_guard guard(m_lock);
        pConnection = m_pConnection;
        // Bytes left from an earlier report are served first, without touching the device, even
        // when the connection has been closed since.
        if (!m_pending.empty()) {
            const int nCount = std::min(nCapacity, static_cast<int>(m_pending.size()));
            std::memcpy(pBuffer, m_pending.data(), static_cast<size_t>(nCount));
            m_pending.erase(m_pending.begin(), m_pending.begin() + nCount);
            return nCount;
        }
    }
    BYTE report[HID_REPORT_SIZE];
    const int nRead = pConnection ? pConnection->Read(report, nTimeoutMs) : -1;
    std::lock_guard guard(m_lock);
    // Nothing within the time-out reads as 0, not as a failure.
    if (nRead == 0) {
        m_nLastError = WSAETIMEDOUT;
        return 0;
    }
    if (nRead != HID_REPORT_SIZE) {
        m_nLastError = pConnection ? WSAECONNRESET : WSAENOTCONN;
        return -1;
    }
    // Example: with nCapacity 10, ten data bytes are returned and the other 54 wait in m_pending.
    const int nCount = std::min(nCapacity, REPORT_DATA);
    std::memcpy(pBuffer, report + 1, static_cast<size_t>(nCount));
    m_pending.assign(report + 1 + nCount, report + HID_REPORT_SIZE);
    return nCount;
}

void CHidByteTransport::Purge()
{
    std::shared_ptr<IHidConnection> pConnection;
    {
        std::lock_guard guard(m_lock);
        m_pending.clear();
        pConnection = m_pConnection;
    }
    if (pConnection)
        pConnection->Purge();
}

int CHidByteTransport::LastError() const
{
    std::lock_guard guard(m_lock);
    return m_nLastError;
}
