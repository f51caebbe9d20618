// The model's globals as the program starts: a zeroed image, then the
// start-up defaults; no pending marks, no link, no view.

#include "support/CleanGlobals.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ValueTables.h"

#include <algorithm>
#include <cstring>

namespace {

void ResetModelGlobals()
{
    // Every record, table and staging area is cleared byte by byte over its full sizeof, so
    // nothing from an earlier test survives into the defaults that InitAllData writes below.
    std::memset(&g_liveRecord, 0, sizeof g_liveRecord);
    std::memset(g_storedRecords, 0, sizeof g_storedRecords);
    std::memset(&g_systemBytes, 0, sizeof g_systemBytes);
    std::memset(&g_frameStaging, 0, sizeof g_frameStaging);
    std::memset(g_crossoverMap, 0, sizeof g_crossoverMap);
    g_hexReceiveState = {};
    std::memset(g_outputLinkKey, 0, sizeof g_outputLinkKey);
    g_linkGroups = {};
    std::fill(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), 0);
    g_bLinkJoinOpen = 0;
    g_nLinkJoinOutput = -1;
    g_nLinkJoinGroup = -1;
    for (CKTV_OutData*& pOutput : g_pLinkedOutput)
        pOutput = nullptr;
    g_pLastFrame = nullptr;
    // InitAllData runs only after the zeroing and the link reset, so what it writes is kept. The
    // flags and strings below are set after it, so they override anything it writes to them.
    InitAllData();

    g_bLiveChanged = 0;
    g_bPendingSystem5 = 0;
    g_bPendingSystem2 = 0;
    g_bSendLiveName = 0;
    g_bDeviceConnected = 0;
    g_nConnectionKind = CONNECTION_NONE;
    g_nLanguage = 0;
    g_nSystemLcid = 0;
    g_nWorkMode = 1;
    g_szStartDir[0] = '\0';
    g_hMainViewWnd = nullptr;
    g_strDefaultPresetName = "Custom";
    g_strLastPresetName.Empty();
    g_strSerialPort = "NULL";
}

// Built at static initialisation. CGlobalsReset files it by layer with a stable sort, so
// ResetGlobals runs it among the GLOBALS_MODEL resets, in their order of registration.
const CGlobalsReset registered(GLOBALS_MODEL, &ResetModelGlobals);

}  // namespace
