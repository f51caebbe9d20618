// The I/O layer's stand-ins: the system HID backend and ping tool again,
// and a PC without serial ports, whatever the test machine has.

#include "support/CleanGlobals.h"

#include "platform/io/HidTransport.h"
#include "platform/io/Ping.h"
#include "platform/io/SerialPortList.h"

namespace {

void ResetIoGlobals()
{
    SetHidBackend(nullptr);
    SetPingProgram("");
    SetSerialPortLister([] { return std::vector<SerialPortRecord>{}; });
}

const CGlobalsReset registered(GLOBALS_PLATFORM, &ResetIoGlobals);

}  // namespace
