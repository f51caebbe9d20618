#pragma once
// The PC's COM ports for the port lists: what each is called, whether it
// belongs to a USB device, how it describes itself, and which one a list
// selects.

#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"
#include "platform/io/SerialPortList.h"

#include <vector>

struct SerialPortInfo {
    CString m_strPath;        // what the port is opened with, "/dev/ttyUSB0"
    CString m_strPort;        // "ttyUSB0"
    CString m_strShowName;    // what the lists show
    BOOL m_bUsb = FALSE;
    CString m_strDescription;
};

// The ports the system lists; with bIgnoreBusy, those another program holds
// are left out. Returns the count. Never throws: a listing that fails is a
// PC without ports.
int EnumSerialPorts(CArray<SerialPortInfo>& ports, BOOL bIgnoreBusy);
// The same over a listing in hand.
int EnumSerialPortsFrom(const std::vector<SerialPortRecord>& found, CArray<SerialPortInfo>& ports,
                        BOOL bIgnoreBusy);
