#pragma once
// One serial port through termios: the narrow seam the link's serial
// transport stands on. The port is opened read-write, without becoming the
// controlling terminal, and exclusively (TIOCEXCL, and an flock on the
// device node, which also holds against root and other instances). A wait
// blocks on the port and on a wake-up descriptor at once, so a thread can
// wait for data and for its own events without a Qt event loop.
//
// Failures keep errno in LastError(); ErrorText gives the system's words.

#include "platform/core/WinTypes.h"

#include <memory>
#include <string>

// Kept out of this header: <termios.h> defines macros (B0, B50, ...) that
// would reach every file including it.
struct termios;

enum class SerialWait {
    Data,     // bytes wait to be read
    Woken,    // Wake() was called (and the call is used up)
    Timeout,
    Hangup,   // the other end is gone (modem hang-up, pty master closed)
    Error,    // the wait itself failed, or the port is not open
};

class CSerialDevice {
public:
    CSerialDevice();
    ~CSerialDevice();
    CSerialDevice(const CSerialDevice&) = delete;
    CSerialDevice& operator=(const CSerialDevice&) = delete;

    // A port already open is closed first. False when the path does not
    // open, is no terminal (ENOTTY), or is held by another (EBUSY).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

    // The settings in three steps, as a port is set up: read the port's
    // current settings, build raw settings from them (EINVAL for a speed,
    // parity 'N'/'O'/'E'/'M'/'S', data bits 5..8 or stop bits 1..2 it does
    // not know), and apply them with RTS raised. RTS is left alone on a
    // port without modem lines (a pseudo-terminal).
    bool ReadSettings();
    bool BuildSettings(int nBaud, char cParity, int nDataBits, int nStopBits);
    bool ApplySettings();
    // The settings applied or read last; a caller that looks into them
    // includes <termios.h> itself.
    const termios& Settings() const { return *m_pSettings; }

    // Drops what waits in both directions.
    bool Purge();
    // Writes all bytes, waiting at most nTimeoutMs for room each time the
    // port is full; nLength, or -1 (ETIMEDOUT when the room never came).
    int Write(const BYTE* pData, int nLength, int nTimeoutMs);
    // What arrived, at most nCapacity bytes, without waiting: the count, 0
    // when nothing waits, -1 when the port failed or is gone (EIO).
    int Read(BYTE* pBuffer, int nCapacity);
    // Bytes waiting to be read; -1 on failure.
    int InputQueued() const;

    // Waits until bytes arrive, Wake() is called, the other end goes or
    // nTimeoutMs passes (negative: no limit). A pending wake-up is reported
    // first; bytes that are still there before a hang-up. Without
    // bWatchPort only a wake-up or the time ends the wait.
    SerialWait Wait(int nTimeoutMs, bool bWatchPort = true);
    // Any thread: ends a Wait now or makes the next one return at once.
    void Wake();
    // True when the other end is gone or the port reports an error, without
    // waiting.
    bool IsHungUp() const;

    int LastError() const { return m_nLastError; }
    static std::string ErrorText(int nError);

private:
    bool Fail(int nError);       // false
    int FailCount(int nError);   // -1

    int m_fd = -1;
    int m_wakeFd = -1;
    std::string m_path;
    std::unique_ptr<termios> m_pSettings;
    int m_nLastError = 0;
};
