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

    // Firmware update.
    DWORD hexWriteWaitMs = 5;         // per output report
    DWORD hexReadSliceMs = 100;       // a reply wait checks the device this often
    DWORD usbWakeupMs = 1000;         // wake-up burst
    DWORD tcpWakeupMs = 4000;
    DWORD wakeupPauseMs = 5;          // between USB wake-up reports
    DWORD afterApplyPauseMs = 5000;   // the unit restarts into its loader
    DWORD hexResendPauseMs = 1000;    // TCP: a failed send, before the reconnect
    DWORD hexReconnectPauseMs = 2000; // TCP: a reset or a failed wake-up send
    DWORD noReplyPauseMs = 10;        // before giving up a wait; after an empty report
    // Reply waits per step (IAP_HEX_APPLY .. IAP_DSP_END_INF): USB from
    // the cycle start, TCP the socket's receive time-out (0: not awaited).
    DWORD usbStepWaitMs[7] = {3000, 8000, 2000, 2000, 40000, 10000, 20000};
    DWORD tcpStepWaitMs[7] = {10000, 8000, 2000, 0, 50000, 10000, 8000};

    // Serial port: a pass's wait for its frame's events, by frame.
    DWORD serialUpdateWaitMs = 5000;  // while a firmware update runs
    DWORD serialBatchEndWaitMs = 2000;// the last frame of a bulk batch
    DWORD serialWaitMs = 500;         // any other frame
    DWORD serialAfterWriteMs = 10;
    DWORD serialAfterApplyMs = 4000;  // the unit restarts into its loader
    DWORD serialAfterReceiveMs = 5;
    DWORD serialRetryReadMs = 10;     // a time-out that reads what came
    DWORD serialClosePollMs = 50;     // a closing port nudges its thread

    std::function<void(DWORD)> sleep; // empty: Sleep
};

// The reply wait of an update step over USB or TCP; 0 for a step without one.
DWORD StepReplyWaitMs(int nStep, bool bTcp);

// The timings in force; tests install their own and restore the defaults.
CLinkTimings& LinkTimings();
void SetLinkTimings(const CLinkTimings& timings);
void ResetLinkTimings();
void LinkSleep(DWORD ms);
