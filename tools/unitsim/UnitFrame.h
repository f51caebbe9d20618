#pragma once
// The simulated unit's own frame code. It is written apart from the
// program's builders and parser on purpose, so the two check each other.

#include "platform/core/WinTypes.h"

#include <cstddef>
#include <vector>

namespace unitsim {

constexpr BYTE SYNC_BYTE = 0x6A;
constexpr BYTE START_BYTE = 0xEE;
constexpr BYTE END_BYTE = 0xAA;

constexpr BYTE CMD_WRITE = 0xA1;
constexpr BYTE CMD_READ = 0xA2;
constexpr BYTE CMD_ACK = 0x51;
constexpr BYTE CMD_RESEND = 0x52;
constexpr BYTE CMD_DATA = 0x53;

constexpr BYTE TYPE_MIC = 1;
constexpr BYTE TYPE_EFFECT = 2;
constexpr BYTE TYPE_INPUT = 3;
constexpr BYTE TYPE_OUTPUT = 4;
constexpr BYTE TYPE_SYSTEM = 9;

constexpr BYTE WHOLE_BLOCK = 0x77;

constexpr int HEADER_SIZE = 14; // sync, start, command .. length word
constexpr int FRAME_OVERHEAD = 16; // header, check and end byte
// Longer requests than this are not ones the unit knows; the reader drops
// their header and looks for the next frame.
constexpr int MAX_PAYLOAD = 1024;

// One frame's header fields and payload.
struct UnitFrame {
    BYTE command = 0;
    BYTE deviceId = 1;
    BYTE preset = 0;
    BYTE type = 0;
    BYTE channel = 0; // channel, system item or update step
    BYTE group = 0;
    BYTE link = 0;
    std::vector<BYTE> payload;
};

// XOR of frame bytes 4 .. 13+N.
BYTE FrameCheck(const BYTE* frame, std::size_t length);
// The wire bytes of a frame: 16 + payload size.
std::vector<BYTE> EncodeFrame(const UnitFrame& frame);

// Cuts frames out of a byte stream: USB report data, TCP chunks, padding
// and wake-up bytes in between are skipped.
class CUnitFrameReader {
public:
    struct Result {
        std::vector<BYTE> raw; // the whole frame as received
        UnitFrame frame;       // valid only when checkOk
        bool checkOk = false;
    };

    // Appends bytes; returns every frame completed by them.
    std::vector<Result> Feed(const BYTE* data, std::size_t length);
    void Reset();

private:
    std::vector<BYTE> m_pending; // from the first sync byte on
};

} // namespace unitsim
