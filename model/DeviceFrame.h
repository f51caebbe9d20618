#pragma once
// The device frame and its builders.
//
// 6A 6A 6A EE | command | device id | preset | type | channel/item/step |
// group | link flag | 0 | length (16-bit LE) | payload | XOR | AA
//
// The check byte is the XOR of the bytes from the command byte through the
// last payload byte. A frame is 16 + payload length bytes long.

#include "model/SendData.h"
#include "platform/core/WinTypes.h"

inline constexpr BYTE g_byDeviceId = 1;

constexpr BYTE FRAME_SYNC[4] = {0x6A, 0x6A, 0x6A, 0xEE};
constexpr BYTE FRAME_END = 0xAA;

constexpr BYTE FRAME_CMD_WRITE = 0xA1;
constexpr BYTE FRAME_CMD_READ = 0xA2;
constexpr BYTE REPLY_ACK = 0x51;
constexpr BYTE REPLY_NAK = 0x52;   // the unit asks for the frame again
constexpr BYTE REPLY_DATA = 0x53;

constexpr int FRAME_TYPE_MIC = 1;
constexpr int FRAME_TYPE_EFFECT = 2;
constexpr int FRAME_TYPE_INPUT = 3;
constexpr int FRAME_TYPE_OUTPUT = 4;
constexpr int FRAME_TYPE_POLL = 7;   // group builder only: the status poll
constexpr int FRAME_TYPE_SYSTEM = 9;

constexpr BYTE FRAME_FLAG_WHOLE_BLOCK = 0x77;

// Byte positions in a frame.
enum
{
    FRAME_POS_COMMAND = 4,
    FRAME_POS_DEVICE = 5,
    FRAME_POS_PRESET = 6,
    FRAME_POS_TYPE = 7,
    FRAME_POS_CHANNEL = 8,
    FRAME_POS_GROUP = 9,
    FRAME_POS_LINK = 10,
    FRAME_POS_RESERVED = 11,
    FRAME_POS_LENGTH = 12,
    FRAME_POS_PAYLOAD = 14,
};

constexpr int FRAME_HEADER_LEN = 14;
constexpr int FRAME_OVERHEAD = 16;       // header, check and end byte
constexpr int FRAME_MAX_PAYLOAD = 300;
constexpr int FRAME_STAGING_LEN = 316;

// System items (type 9, byte 8).
constexpr int SYS_PRESET_NAME = 0;
constexpr int SYS_INPUT_SETUP = 2;
constexpr int SYS_STATUS = 3;
constexpr int SYS_VERSION = 4;
constexpr int SYS_MASTER_SETUP = 5;
constexpr int SYS_OUTPUT_MAP = 6;
constexpr int SYS_CURRENT_PRESET = 52;
constexpr int SYS_MEMORY_SLOTS = 64;
constexpr int SYS_LOAD_DEFAULTS = 65;
constexpr int SYS_FACTORY_RESET = 96;
constexpr int SYS_HANDSHAKE = 204;

// The staging frame every builder composes in: the 14 header bytes directly
// followed by the payload area. Shared by all builders; builds run under
// g_sendLock.
struct FrameStaging
{
    BYTE header[FRAME_HEADER_LEN];
    BYTE payload[FRAME_STAGING_LEN - FRAME_HEADER_LEN];  // payload, then room for check and end byte
};
static_assert(sizeof(FrameStaging) == FRAME_STAGING_LEN);
extern FrameStaging g_frameStaging;
extern BYTE (&g_frameHeader)[FRAME_HEADER_LEN];
extern BYTE (&g_framePayload)[FRAME_STAGING_LEN - FRAME_HEADER_LEN];

// The record made by the most recent frame builder; a second, non-owning
// reference (the queue owns the record). Cleared when that record is deleted.
// Read and written under g_sendLock.
extern CSendData* g_pLastFrame;

// XOR of frame bytes 4 .. nFrameLen-3.
BYTE FrameCheck(const BYTE* pFrame, int nFrameLen);

// Finishes a frame in pBuffer from the staging area: header, as many payload
// bytes as the staged length says, check byte and end byte.
void AssembleFrame(BYTE* pBuffer, int nLength);

// Builds a frame from the given header bytes and payload (pPayload null: zero
// bytes) through the staging area. nullptr when the payload does not fit.
// Every builder below ends here; the firmware packetizers use it too.
CSendData* BuildFrame(BYTE byCommand, BYTE byPreset, BYTE byType, BYTE byChannel, BYTE byGroup,
                      BYTE byLink, const BYTE* pPayload, int nPayloadLen);

// Every builder returns a new record owning exactly the frame, or nullptr for
// an argument outside what the image holds (no frame is built then).
CSendData* BuildGroupWriteFrame(int nType, int nChannel, int nGroup);
CSendData* BuildBlockWriteFrame(int nPreset, int nType, int nChannel, int bFromLive, int bStoredEffect);
CSendData* BuildBlockReadFrame(int nPreset, int nType, int nChannel, int bToLive, int bFlag);
CSendData* BuildSystemReadFrame(int nItem, int nArgument);
CSendData* BuildSystemWriteFrame(int nItem, int nArgument);
