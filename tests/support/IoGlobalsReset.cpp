// The I/O layer's stand-ins: the system HID backend and ping tool again.

#include "support/CleanGlobals.h"

#include "platform/io/HidTransport.h"
#include "platform/io/Ping.h"

namespace {

void ResetIoGlobals()
{
    SetHidBackend(nullptr);
    SetPingProgram("");
}

const CGlobalsReset registered(GLOBALS_PLATFORM, &ResetIoGlobals);

}  // namespace
