/*
 * Defines the link state declared in the header: the command object, the handshake and update
 * flags, the progress and status seams, the USB and TCP receive buffers, and the serial
 * transport's flags, current frame and events. Every one starts zeroed or null.
 */
#include "link/KTVCommandState.h"

#include <cstring>

CKTVCommand* g_pKtvCommand = nullptr;

std::atomic<int> g_bHandshakeWait{0};
std::atomic<int> g_bFirmwareRequired{0};
std::atomic<int> g_bUpdateFinished{0};
std::atomic<int> g_bAbortingUpdate{0};
std::atomic<int> g_bUpdateHasMcu{0};

CProgressBarLink* g_pTransferProgress = nullptr;
CProgressBarLink* g_pUpdateProgress = nullptr;
CStatusTextLink* m_pCurHexUpTip = nullptr;

BYTE g_usbInReport[65] = {};
BYTE g_netRecvBuf[NET_RECV_BUF_LEN] = {};

BYTE g_serialFlags[SERIAL_FLAGS_LEN] = {};
CSendData* g_pCurrentSerialFrame = nullptr;
HANDLE g_serialEvents[SERIAL_EVENT_COUNT] = {};
HANDLE g_hSerialReply = nullptr;

void ClearSerialFlags()
{
    // Clears all 14 bytes, so the 0x6A word and the idle-pass word restart along with the
    // single-byte flags.
    std::memset(g_serialFlags, 0, sizeof g_serialFlags);
}
