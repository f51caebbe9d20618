/*
 * Builds a request from the 6A 6A 6A EE prefix, a 14-byte head, the payload, an XOR check and the
 * end byte AA.
 */
#pragma once
// A request frame made by hand-checked rules (not by the unit's encoder).

#include "platform/core/WinTypes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

inline std::vector<BYTE> Request(BYTE cmd, BYTE preset, BYTE type, BYTE channel, BYTE group,
                                 const std::vector<BYTE>& payload)
{
    const std::size_t n = payload.size();
    std::vector<BYTE> f(16 + n, 0);
    const BYTE header[14] = {0x6A, 0x6A, 0x6A, 0xEE, cmd, 1, preset, type, channel, group, 0, 0,
                             static_cast<BYTE>(n & 0xFF), static_cast<BYTE>(n >> 8)};
    std::copy(header, header + 14, f.begin());
    std::copy(payload.begin(), payload.end(), f.begin() + 14);
    BYTE check = 0;
    // The check covers bytes 4 up to the end of the payload and leaves out the prefix. For the
    // version request it is A2^01^09^04^08 = A6.
    for (std::size_t i = 4; i < 14 + n; ++i)
        check ^= f[i];
    f[14 + n] = check;
    f[15 + n] = 0xAA;
    return f;
}
