#pragma once
// The 8-byte device form of one EQ band, little-endian like the whole device
// image: band k of a block is group k at byte 8 * k.

#include <bit>
#include "platform/core/WinTypes.h"

#pragma pack(push, 1)
struct BandRecord
{
    WORD wFreq;       // sent frequency in Hz
    WORD wGain;       // gain code + 400; 600 when off or held bypassed
    WORD wBandwidth;  // bandwidth index 0..295
    BYTE bySlope;
    BYTE byType;      // 0 PEQ, 1 low shelf, 2 high shelf
};
#pragma pack(pop)

static_assert(sizeof(BandRecord) == 8);
static_assert(std::endian::native == std::endian::little, "the device image is little-endian");

constexpr int BAND_GAIN_OFFSET = 400;
constexpr int BAND_GAIN_FLAT = 600;
