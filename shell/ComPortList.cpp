/*
 * Refills a combo box with the enumerated serial ports and settles which one is selected and
 * copied back into strPort.
 */
#include "shell/ComPortList.h"

#include "link/EnumSerialPorts.h"
#include "platform/gui/Controls.h"

void FillComPortList(CComboBox& combo, CString& strPort)
{
    CArray<SerialPortInfo> ports;
    EnumSerialPorts(ports, FALSE);
    combo.ResetContent();
    CString strFirstUsb;
    for (INT_PTR i = 0; i < ports.GetSize(); ++i) {
        const SerialPortInfo& info = ports[i];
        // Ports without a shown name are neither listed nor taken as the first USB port.
        if (info.m_strShowName.IsEmpty())
            continue;
        combo.AddString(info.m_strShowName);
        if (info.m_bUsb && strFirstUsb.IsEmpty())
            strFirstUsb = info.m_strShowName;
    }
    if (combo.GetCount() == 0) {
        combo.AddString("NULL");
        combo.SetCurSel(0);
        strPort = "NULL";
        return;
    }
    // Searching from -1 covers the whole list for a case-insensitive prefix match, so "COM3" keeps
    // "COM3 (USB)" selected.
    if (!strPort.IsEmpty() && combo.SelectString(-1, strPort) >= 0)
        return;
    if (!strFirstUsb.IsEmpty()) {
        strPort = strFirstUsb;
        combo.SelectString(-1, strPort);
        return;
    }
    combo.SetCurSel(0);
    combo.GetLBText(0, strPort);
}
