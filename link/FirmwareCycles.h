#pragma once
// The worker's firmware cycles: each writes the next update frame over USB
// or TCP and waits for the unit's answer with the wait of its step. They run
// on the I/O worker outside g_sendLock (nothing else queues while an update
// runs) and reach the view only by posted messages.
//
// Once a cycle has posted UM_LINK_FAILED it writes and reopens nothing more
// and suspends the worker; its pauses end at once when the worker is told
// to quit, so stopping it never waits them out.

#include "platform/core/PerfCounter.h"
#include "platform/core/WinTypes.h"

class CFirmwareImage;
class CKTVCommand;
class CNet_Socket;
class CSendData;
class CUsbLink;

class CFirmwareCycles
{
public:
    CFirmwareCycles(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net, CFirmwareImage& image);

    // One cycle and its halves; TRUE when the frame was written / answered.
    int UsbHexCycle();
    int WriteUsbHexData();
    int ReadUsbHexData();
    int NetHexCycle();
    int WriteNetHexData();
    int ReadNetHexData();

private:
    // The frame to write next, queuing the next update step when none
    // waits, and counting the write; nullptr (after the idle pause) when the
    // image has nothing more.
    CSendData* TakeUpdateFrame();
    int WriteUsbWakeup();
    int WriteNetWakeup();
    // The unit restarts into its loader after the apply step: pause, then
    // open the device again.
    int ReopenAfterApply();
    // The wait for the apply step's answer ended with the device gone.
    int OnUsbDeviceLeft(int nStep);
    // Closes the socket and connects again after the pause; FALSE on quit.
    BOOL Reconnect(DWORD dwPauseMs);
    void FailLink();
    // FALSE when the worker was told to quit meanwhile.
    BOOL Pause(DWORD dwMs) const;
    BOOL QuitRequested() const;
    void SetStatus(const char* pszChinese, const char* pszGerman, const char* pszEnglish) const;
    void NoteCycleStart();
    DWORD ElapsedMs() const;

    CKTVCommand& m_command;
    CUsbLink& m_usb;
    CNet_Socket& m_net;
    CFirmwareImage& m_image;
    LARGE_INTEGER m_cycleStart{};
    BOOL m_bFailed = FALSE;
};
