#pragma once
// The link's firmware update timings cut short for the tests: no wait runs
// its full period, and the replies a unit gives come well inside them.

#include "link/KTVCommand.h"
#include "link/LinkTimings.h"

inline void ShortenUpdateTimings(CLinkTimings& t, DWORD dwStepWaitMs)
{
    t.usbWakeupMs = 10;
    t.tcpWakeupMs = 10;
    t.wakeupPauseMs = 1;
    t.afterApplyPauseMs = 30;
    t.hexReadSliceMs = 10;
    t.hexReconnectPauseMs = 5;
    t.hexResendPauseMs = 5;
    t.noReplyPauseMs = 1;
    for (DWORD& ms : t.usbStepWaitMs)
        ms = dwStepWaitMs;
    for (DWORD& ms : t.tcpStepWaitMs)
        ms = dwStepWaitMs;
    // The last step is not awaited over TCP.
    t.tcpStepWaitMs[IAP_HEX_END - IAP_HEX_APPLY] = 0;
}
