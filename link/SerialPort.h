#pragma once
// The serial (COM port) transport: a port at 57600 baud, 8N1, driven by a
// monitor thread of its own. The thread moves one frame at a time, the one
// in g_pCurrentSerialFrame: it writes it, feeds the reply byte by byte to
// the parser, writes it again on time-outs and rejected replies, and on a
// port failure posts UM_LINK_FAILED (lParam 3) to the view.
//
// The thread waits for its events (shutdown, write, comm, run:
// g_serialEvents) and for bytes on the port at once; the comm event stands
// for bytes that arrived. It touches the frame, the serial flags and the
// parser only under g_sendLock, so Close and Open must not be called while
// holding it.

#include "link/KTVCommandState.h"
#include "platform/core/CString.h"
#include "platform/core/Sync.h"
#include "platform/core/Thread.h"
#include "platform/core/WinTypes.h"
#include "platform/io/SerialDevice.h"

#include <atomic>
#include <memory>
#include <vector>

class CKTVCommand;
class CSendData;

constexpr DWORD EV_RXCHAR = 0x0001;
constexpr DWORD EV_CTS = 0x0008;
constexpr DWORD EV_DSR = 0x0010;

// The port's read and write time-outs, as the port is opened with them.
struct SerialTimeouts {
    DWORD dwReadInterval = 0;
    DWORD dwReadTotalMultiplier = 0;
    DWORD dwReadTotalConstant = 0;
    DWORD dwWriteTotalMultiplier = 0;
    DWORD dwWriteTotalConstant = 0;
};

// The line settings the port was given.
struct SerialLineSettings {
    UINT nBaud = 0;
    char cParity = 'N';
    UINT nDataBits = 8;
    UINT nStopBits = 1;
    BOOL bRtsOn = FALSE;
};

class CSerialPort {
public:
    explicit CSerialPort(CKTVCommand& command);
    // Ends the thread and closes the port: a thread left running would use
    // this object after it is gone.
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Ends a running thread, makes new events, opens and sets up the port.
    // FALSE when the port does not open or its settings cannot be applied
    // (the error box is asked for then, and the port closed).
    BOOL Open(HWND hOwner, const CString& strPort, UINT nBaud = 57600, char cParity = 'N', UINT nDataBits = 8,
              UINT nStopBits = 1, DWORD dwCommEvents = EV_RXCHAR | EV_CTS, UINT nBufferSize = 512);
    // Ends the thread and closes the events and the port. TRUE.
    BOOL Close();
    BOOL StartThread();
    // Nothing calls these two.
    BOOL ResumeThread();
    BOOL SuspendThread();
    static UINT CommThreadProc(LPVOID pParam);

    // Nothing calls these: the text goes into the write buffer and the
    // write event is set.
    void WriteString(LPCTSTR lpszText);
    SerialLineSettings GetDCB() const { return m_dcb; }
    DWORD GetCommEvents() const { return m_dwEventMask; }
    DWORD GetWriteBufferSize() const { return static_cast<DWORD>(m_nBufferSize); }
    void SetSerialEvent(int nIndex);

    BOOL IsOpen() const { return m_device.IsOpen(); }
    // The run event (it starts the thread's next pass) and the event set
    // when a whole reply arrived: the I/O worker's alternative loop hands
    // over frames with them. Both live as long as the port object.
    HANDLE RunEvent() const { return m_hEvents[SERIAL_EVENT_RUN]; }
    HANDLE ReplyEvent() const { return m_hReplyEvent; }
    BOOL IsThreadAlive() const { return m_bThreadAlive; }
    const SerialTimeouts& GetTimeouts() const { return m_timeouts; }

protected:
    // The thread's steps.
    void WriteFrame();
    void ReceiveBytes();
    void OnPortFailure();
    // The system's error box for a failed port step, with its last error.
    void ShowCommError(LPCTSTR lpszOperation);

private:
    enum class Pass { Next, End };
    static constexpr DWORD WAIT_PORT_GONE = 0x1000;

    Pass RunPass();
    Pass WaitForShutdown();
    void OnFrameTimeout();
    // The first signalled of the events in the mask (1 << SERIAL_EVENT_x),
    // in index order; the comm event also when bytes arrived. WAIT_TIMEOUT,
    // or WAIT_PORT_GONE when the port hung up.
    DWORD WaitForEvents(unsigned nMask, DWORD dwTimeoutMs);
    void SetPortEvent(int nIndex);
    void ResetEvents();
    // Nudges the thread with the run and shutdown events until it has ended.
    void EndThread();
    BOOL SetUpPort(UINT nBaud, char cParity, UINT nDataBits, UINT nStopBits);
    // False when no frame is current; else the frame's event wait.
    bool CurrentFrameWait(DWORD& dwWaitMs) const;

    CKTVCommand& m_command;
    std::atomic<int> m_bStop{0};
    std::unique_ptr<CWorkerThread> m_pThread;
    mutable CCriticalSection m_lock;
    std::atomic<int> m_bThreadAlive{0};
    CSerialDevice m_device;
    // The thread's events by SERIAL_EVENT_x: g_serialEvents while open.
    HANDLE m_hEvents[SERIAL_EVENT_COUNT] = {};
    HANDLE m_hReplyEvent = nullptr;  // g_hSerialReply while open
    SerialTimeouts m_timeouts;
    SerialLineSettings m_dcb;
    HWND m_hOwner = nullptr;
    CString m_szPort;
    std::vector<char> m_szWriteBuffer;
    std::atomic<DWORD> m_dwEventMask{0};
    int m_nBufferSize = 0;
};
