#pragma once
// The seam every link to the unit goes through: one byte stream, whatever
// carries it (USB HID reports, a TCP socket, a serial port, a scripted
// stand-in in the tests). The link writes frames and reads reply bytes
// through it and never sees a report, a socket or a port.

#include "platform/core/WinTypes.h"

#include <string>

class IByteTransport {
public:
    virtual ~IByteTransport() = default;

    // Opens the link to a target of the transport's kind (a HID device path,
    // "a.b.c.d:port", a port name), waiting at most nTimeoutMs for it. A link
    // already open is closed first. False when it cannot be opened.
    virtual bool Open(const std::string& strTarget, int nTimeoutMs) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Writes all nLength bytes; nTimeoutMs bounds each wait for the medium
    // (one report, one send). nLength, or -1 when the link failed or is closed.
    virtual int Write(const BYTE* pData, int nLength, int nTimeoutMs) = 0;
    // Reads what has arrived, at most nCapacity bytes, waiting at most
    // nTimeoutMs for the first. The count read, 0 when nothing came in time,
    // -1 when the link is gone (LastError says why).
    virtual int Read(BYTE* pBuffer, int nCapacity, int nTimeoutMs) = 0;
    // Drops bytes that arrived and wait to be read.
    virtual void Purge() = 0;
    // Winsock-style code of the last failed call (WSAETIMEDOUT,
    // WSAECONNRESET, WSAENOTCONN, ...); 0 when nothing failed or the other
    // end closed the link in order.
    virtual int LastError() const = 0;
};
