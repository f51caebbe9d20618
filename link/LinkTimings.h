#pragma once

#include "platform/core/WinTypes.h"

#include <functional>

// Time-outs and pauses of the link. The defaults are the unit's; tests and
// the benchmark shorten them so nothing waits for the full periods.
struct CLinkTimings
{
    DWORD usbWriteWaitMs = 20;        // per output report
    DWORD usbReportWaitMs = 2000;     // per input report
    DWORD usbReplyLimitMs = 3000;     // whole reply from the cycle start
    DWORD usbLongReportWaitMs = 50000;// load-defaults frame
    DWORD usbLongReplyLimitMs = 50000;
    DWORD tcpTimeoutMs = 1000;        // socket send and receive time-outs
    DWORD tcpReplyLimitMs = 4000;
    DWORD reconnectPauseMs = 2000;
    DWORD cyclePauseMs = 5;           // after each normal cycle
    DWORD idlePauseMs = 50;           // traffic event set but no link
    DWORD defaultsWaitMs = 30000;     // TCP load-defaults: module restarts
    DWORD defaultsTailMs = 4000;
    DWORD eventWaitMs = 5000;         // worker wake-up time-out
    DWORD pingTickMs = 500;
    DWORD pingStepPauseMs = 1000;
    DWORD pingTimeoutMs = 3000;
    DWORD afterUpdatePauseMs = 5000;
    DWORD stopPollMs = 50;
    DWORD disconnectPauseMs = 500;    // connect button: worker stopped, then close
    std::function<void(DWORD)> sleep; // empty: Sleep
};

// The timings in force; tests install their own and restore the defaults.
CLinkTimings& LinkTimings();
void SetLinkTimings(const CLinkTimings& timings);
void ResetLinkTimings();
void LinkSleep(DWORD ms);
