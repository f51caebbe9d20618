/*
 * Turns the system's serial-port listing into SerialPortInfo entries. Each entry copies the path,
 * port name, USB flag and description, and busy ports can be dropped by a trial open. The shown
 * name falls back to the port name, the description falls back to the shown name, and a bracketed
 * detail at the end is cut off. A listing that throws gives an empty list.
 */
#include "link/EnumSerialPorts.h"

#include "platform/core/Debug.h"
#include "platform/io/SerialDevice.h"

#include <exception>

namespace {

// "Name (detail)" loses its " (detail)" when the bracket closes the text.
CString WithoutTrailingDetail(const CString& strText)
{
    // For "COM3 (USB Serial)", nOpen is 4 and the bracket closes the text, so the result is
    // "COM3". A text that starts with " (" is kept whole because nOpen is 0.
    const int nOpen = strText.Find(" (");
    const int nClose = strText.Find(')');
    if (nOpen > 0 && nClose == strText.GetLength() - 1)
        return strText.Left(nOpen);
    return strText;
}

bool OpensExclusively(const CString& strPath)
{
    CSerialDevice device;
    // A successful trial open is taken to mean no other program holds the port.
    return device.Open(strPath.GetString());
}

} // namespace

int EnumSerialPortsFrom(const std::vector<SerialPortRecord>& found, CArray<SerialPortInfo>& ports,
                        BOOL bIgnoreBusy)
{
    // Emptied first, so the array holds this listing alone.
    ports.RemoveAll();
    for (const SerialPortRecord& record : found) {
        SerialPortInfo info;
        info.m_strPath = record.path.c_str();
        info.m_strPort = record.name.c_str();
        info.m_bUsb = record.bUsb ? TRUE : FALSE;
        info.m_strDescription = record.description.c_str();
        if (bIgnoreBusy && !OpensExclusively(info.m_strPath))
            continue;
        // Nothing from the record fills the shown name, so it is always the port name.
        if (info.m_strShowName.IsEmpty())
            info.m_strShowName = info.m_strPort;
        if (info.m_strDescription.IsEmpty())
            info.m_strDescription = info.m_strShowName;
        info.m_strDescription = WithoutTrailingDetail(info.m_strDescription);
        ports.Add(info);
    }
    return static_cast<int>(ports.GetSize());
}

int EnumSerialPorts(CArray<SerialPortInfo>& ports, BOOL bIgnoreBusy)
{
    try {
        return EnumSerialPortsFrom(ListSerialPorts(), ports, bIgnoreBusy);
    } catch (const std::exception& error) {
        TRACE("EnumSerialPorts: %s\n", error.what());
    } catch (...) {
        TRACE("EnumSerialPorts failed\n");
    }
    // Any exception leaves an empty array and a count of 0, never a half-filled list.
    ports.RemoveAll();
    return 0;
}
