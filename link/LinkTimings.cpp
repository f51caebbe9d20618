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
