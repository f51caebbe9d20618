/*
 * Turns frames into wire bytes and cuts them back out of an arbitrary byte stream. EncodeFrame
 * lays out three sync bytes, the start byte, seven header bytes, a zero byte, a little-endian
 * payload length, the payload, the check byte from FrameCheck and the end byte. CUnitFrameReader
 * keeps unconsumed bytes in m_pending between Feed calls, so a frame split over several reports or
 * chunks comes back only from the Feed that completes it; Reset throws away such a partial frame.
 */
#include "tools/unitsim/UnitFrame.h"

#include <algorithm>

namespace unitsim {

BYTE FrameCheck(const BYTE* frame, std::size_t length)
{
    BYTE check = 0;
    // The range starts at the command byte (index 4) and stops before the last two bytes, so it
    // expects a whole frame buffer; e.g. a 2-byte payload gives length 18 and i runs 4..15. A
    // length below 7 yields 0.
    for (std::size_t i = 4; i + 2 < length; ++i)
        check ^= frame[i];
    return check;
}

std::vector<BYTE> EncodeFrame(const UnitFrame& frame)
{
    const std::size_t n = frame.payload.size();
    // The zero fill leaves byte 11 and the check slot at zero until they are set below.
    std::vector<BYTE> out(FRAME_OVERHEAD + n, 0);
    out[0] = out[1] = out[2] = SYNC_BYTE;
    out[3] = START_BYTE;
    out[4] = frame.command;
    out[5] = frame.deviceId;
    out[6] = frame.preset;
    out[7] = frame.type;
    out[8] = frame.channel;
    out[9] = frame.group;
    out[10] = frame.link;
    out[11] = 0;
    // Little-endian: a 300-byte payload gives 0x2C, then 0x01.
    out[12] = static_cast<BYTE>(n & 0xFF);
    out[13] = static_cast<BYTE>((n >> 8) & 0xFF);
    std::copy(frame.payload.begin(), frame.payload.end(), out.begin() + HEADER_SIZE);
    // The check slot lies outside FrameCheck's range, so its zero placeholder does not affect the
    // result.
    out[HEADER_SIZE + n] = FrameCheck(out.data(), out.size());
    out[HEADER_SIZE + n + 1] = END_BYTE;
    return out;
}

void CUnitFrameReader::Reset()
{
    m_pending.clear();
}

namespace {

constexpr std::size_t NO_START = static_cast<std::size_t>(-1);

// Index of the first 6A 6A 6A EE at or after from, or NO_START.
std::size_t findStart(const std::vector<BYTE>& b, std::size_t from)
{
    // The bound keeps all four compared bytes inside the buffer.
    for (std::size_t i = from; i + 4 <= b.size(); ++i)
        if (b[i] == SYNC_BYTE && b[i + 1] == SYNC_BYTE && b[i + 2] == SYNC_BYTE && b[i + 3] == START_BYTE)
            return i;
    return NO_START;
}

} // namespace

std::vector<CUnitFrameReader::Result> CUnitFrameReader::Feed(const BYTE* data, std::size_t length)
{
    std::vector<Result> results;
    m_pending.insert(m_pending.end(), data, data + length);
    for (;;) {
        std::size_t start = findStart(m_pending, 0);
        if (start == NO_START) {
            // Keep a possible partial sync at the tail, drop the rest.
            std::size_t keep = 0;
            // Up to three trailing sync bytes survive because the next Feed may complete them into
            // a start pattern; e.g. pending bytes ending in 6A 6A keep those two.
            while (keep < 3 && keep < m_pending.size() && m_pending[m_pending.size() - 1 - keep] == SYNC_BYTE)
                ++keep;
            m_pending.erase(m_pending.begin(), m_pending.end() - static_cast<std::ptrdiff_t>(keep));
            return results;
        }
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(start));
        if (m_pending.size() < HEADER_SIZE)
            return results;
        const std::size_t n = m_pending[12] | (m_pending[13] << 8);
        // Only the four sync and start bytes are dropped, so the next search can still find a real
        // frame that begins inside the rejected header.
        if (n > MAX_PAYLOAD) {
            m_pending.erase(m_pending.begin(), m_pending.begin() + 4);
            continue;
        }
        const std::size_t total = FRAME_OVERHEAD + n;
        if (m_pending.size() < total)
            return results;
        Result r;
        r.raw.assign(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(total));
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(total));
        // A frame with a wrong check or end byte is still consumed and returned, flagged as
        // failed, so the stream moves past it.
        r.checkOk = r.raw[total - 1] == END_BYTE && r.raw[total - 2] == FrameCheck(r.raw.data(), total);
        UnitFrame& f = r.frame;
        f.command = r.raw[4];
        f.deviceId = r.raw[5];
        f.preset = r.raw[6];
        f.type = r.raw[7];
        f.channel = r.raw[8];
        f.group = r.raw[9];
        f.link = r.raw[10];
        f.payload.assign(r.raw.begin() + HEADER_SIZE, r.raw.begin() + HEADER_SIZE + static_cast<std::ptrdiff_t>(n));
        results.push_back(std::move(r));
    }
}

} // namespace unitsim
