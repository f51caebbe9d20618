#include "link/EnumSerialPorts.h"

#include "platform/core/Debug.h"
#include "platform/io/SerialDevice.h"

#include <exception>

namespace {

constexpr const char* NO_PORT = "NULL";

// "Name (detail)" loses its " (detail)" when the bracket closes the text.
CString WithoutTrailingDetail(const CString& strText)
{
    const int nOpen = strText.Find(" (");
    const int nClose = strText.Find(')');
    if (nOpen > 0 && nClose == strText.GetLength() - 1)
        return strText.Left(nOpen);
    return strText;
}

bool OpensExclusively(const CString& strPath)
{
    CSerialDevice device;
    return device.Open(strPath.GetString());
}

bool StartsWithNoCase(const CString& strText, const CString& strPrefix)
{
    return strText.GetLength() >= strPrefix.GetLength() &&
           strText.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0;
}

} // namespace

int EnumSerialPortsFrom(const std::vector<SerialPortRecord>& found, CArray<SerialPortInfo>& ports,
                        BOOL bIgnoreBusy)
{
    ports.RemoveAll();
    for (const SerialPortRecord& record : found) {
        SerialPortInfo info;
        info.m_strPath = record.path.c_str();
        info.m_strPort = record.name.c_str();
        info.m_bUsb = record.bUsb ? TRUE : FALSE;
        info.m_strDescription = record.description.c_str();
        if (bIgnoreBusy && !OpensExclusively(info.m_strPath))
            continue;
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
    ports.RemoveAll();
    return 0;
}

ComPortChoice ChooseComPort(const CArray<SerialPortInfo>& ports, const CString& strKept)
{
    ComPortChoice choice;
    int nFirstUsb = -1;
    for (INT_PTR i = 0; i < ports.GetSize(); ++i) {
        const SerialPortInfo& info = ports[i];
        if (info.m_strShowName.IsEmpty())
            continue;
        if (info.m_bUsb && nFirstUsb < 0)
            nFirstUsb = static_cast<int>(choice.names.size());
        choice.names.push_back(info.m_strShowName);
    }
    if (choice.names.empty()) {
        choice.names.push_back(NO_PORT);
        choice.strPort = NO_PORT;
        return choice;
    }
    choice.nSelected = nFirstUsb >= 0 ? nFirstUsb : 0;
    for (size_t i = 0; i < choice.names.size() && !strKept.IsEmpty(); ++i) {
        if (StartsWithNoCase(choice.names[i], strKept)) {
            choice.nSelected = static_cast<int>(i);
            break;
        }
    }
    choice.strPort = choice.names[static_cast<size_t>(choice.nSelected)];
    return choice;
}
