#pragma once
// The serial ports of the PC as the system knows them (udev or sysfs:
// USB adapters, ACM modems, built-in UARTs with a driver). Tests put their
// own list in place of the system's.

#include <functional>
#include <string>
#include <vector>

struct SerialPortRecord {
    std::string path;         // the device node to open, "/dev/ttyUSB0"
    std::string name;         // "ttyUSB0"
    std::string description;  // the device's own words; may be empty
    bool bUsb = false;        // the port belongs to a USB device
};

using SerialPortLister = std::function<std::vector<SerialPortRecord>()>;

// The ports the system lists now; empty when it cannot tell.
std::vector<SerialPortRecord> SystemSerialPorts();

// The list the program uses; tests install their own.
std::vector<SerialPortRecord> ListSerialPorts();
void SetSerialPortLister(SerialPortLister lister);  // empty: the system's
