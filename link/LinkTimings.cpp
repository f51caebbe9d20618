/*
 * Keeps the link timings in force and turns a firmware step code into its reply wait. It reads the
 * per-step USB or TCP table from the current timings.
 */
#include "link/LinkTimings.h"

namespace {

CLinkTimings g_timings;

} // namespace

CLinkTimings& LinkTimings()
{
    return g_timings;
}

void SetLinkTimings(const CLinkTimings& timings)
{
    g_timings = timings;
}

void ResetLinkTimings()
{
    g_timings = CLinkTimings{};
}

void LinkSleep(DWORD ms)
{
    if (ms == 0)
        return;
    if (g_timings.sleep)
        g_timings.sleep(ms);
    else
        Sleep(ms);
}

DWORD StepReplyWaitMs(int nStep, bool bTcp)
{
    // The step codes run '6' .. '<' in the order of the tables.
    const int i = nStep - '6';
    // The index is the step minus '6'. For example, step '8' gives i = 2, so 2000 ms over either
    // link. Any code outside '6'..'<' gives 0, the same as a step that is not awaited.
    if (i < 0 || i >= 7)
        return 0;
    return bTcp ? g_timings.tcpStepWaitMs[i] : g_timings.usbStepWaitMs[i];
}
