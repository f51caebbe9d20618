// The serial half of CConnectionSetup: opening and closing the link over
// the port that g_strSerialPort names.

#include "link/ConnectionSetup.h"

#include "link/IoWorker.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/KTV_Data.h"
#include "model/ValueTables.h"

BOOL CConnectionSetup::OpenSerialLink(const CString& /*strUnused*/)
{
    if (!m_serialPort.Open(nullptr, g_strSerialPort, 57600, 'N', 8, 1, EV_RXCHAR | EV_CTS, 512))
        return FALSE;
    m_serialPort.StartThread();
    m_worker.m_bConnected = 1;
    return TRUE;
}

BOOL CConnectionSetup::CloseSerialLink()
{
    m_serialPort.Close();
    m_worker.m_bConnected = 0;
    g_bDeviceConnected = 0;
    m_view.ResetLinkControls();
    m_view.KillDemoTimer();
    ResetPendingMarks();
    EndTransfer();
    return TRUE;
}
