/*
 * Builds the simulated unit's factory parameter memory and maps a preset, type and channel to a
 * byte range in it. Each preset record is one flat array with the effect, mic, six input and eight
 * output blocks at fixed offsets, and each equaliser band takes eight bytes. ResetToFactory
 * rewrites every record and the system bytes; FillDistinctPresets then overwrites the six stored
 * records with values that differ per preset, so a test can tell which preset it got. Block
 * returns pointers into these arrays.
 */
#include "tools/unitsim/UnitImage.h"

#include <algorithm>
#include <string>

namespace unitsim {

const char* const DEFAULT_VERSION = "MQOR-GV1.00";

namespace {

// Frequency 1000, gain code 600, bandwidth 0, slope 0, type 0.
constexpr BYTE DEFAULT_BAND[8] = {0xE8, 0x03, 0x58, 0x02, 0, 0, 0, 0};

// Bands are written back to back from the block start: band b occupies bytes 8b..8b+7.
void setBands(BYTE* block, int count)
{
    for (int b = 0; b < count; ++b)
        std::copy(DEFAULT_BAND, DEFAULT_BAND + 8, block + 8 * b);
}

// High-pass at 20 Hz, low-pass at 20000 Hz: the whole range passes.
void setFullRangeCrossover(BYTE* crossover)
{
    // Frequencies are little-endian words: 20000 is 0x4E20, so byte 4 gets 0x20 and byte 5 gets
    // 0x4E.
    crossover[0] = 20;
    crossover[1] = 0;
    crossover[4] = 20000 & 0xFF;
    crossover[5] = 20000 >> 8;
}

void resetPreset(PresetBytes& p, bool bStored)
{
    p.fill(0);
    if (bStored) {
        // Stored records get a name of 15 spaces with byte 15 left zero; the live record's name
        // stays all zero.
        std::fill(p.begin(), p.begin() + 15, ' ');
    }
    setBands(p.data() + EFFECT_OFFSET, 8);
    setBands(p.data() + MIC_OFFSET, 9);
    // Inputs and outputs carry 31 bands each, the mic 9 and the effect 8.
    for (int k = 0; k < INPUT_COUNT; ++k)
        setBands(p.data() + INPUT_OFFSET + INPUT_SIZE * k, 31);
    for (int k = 0; k < OUTPUT_COUNT; ++k) {
        BYTE* out = p.data() + OUTPUT_OFFSET + OUTPUT_SIZE * k;
        setBands(out, 31);
        out[264 + k] = 100; // output k plays source k
    }
}

} // namespace

void CUnitImage::ResetToFactory()
{
    resetPreset(live, false);
    for (PresetBytes& p : stored)
        resetPreset(p, true);
    memorySlots.fill(0);
    inputSetup = {0, 0, 3, 0, 255, 55, 108, 3};
    masterSetup = {60, 0, 0, 0, 0, 0, 1, 0};
    // Distinct types: front tweeters and woofers, rear tweeters, subwoofers.
    outputMap = {1, 3, 7, 9, 13, 16, 22, 23};
    currentPreset = 0;
    // Byte 14 is left zero here because StatusBytes supplies it from inputSetup.
    status.fill(0);
}

void CUnitImage::FillDistinctPresets()
{
    for (int p = 1; p <= STORED_PRESETS; ++p) {
        PresetBytes& rec = stored[p - 1];
        // Passing false zeroes the name area, so "Preset p" is followed by zero bytes, not spaces.
        resetPreset(rec, false);
        const std::string name = "Preset " + std::to_string(p);
        std::copy(name.begin(), name.end(), rec.begin());
        for (int k = 0; k < OUTPUT_COUNT; ++k) {
            BYTE* out = rec.data() + OUTPUT_OFFSET + OUTPUT_SIZE * k;
            // For p = 3: gain 540 (0x021C, stored 0x1C then 0x02), byte 252 gets 30, and band 2's
            // gain word at bytes 18..19 becomes 630.
            const int gain = 600 - 20 * p;   // level code: 0.1 dB steps from -60 dB
            const int bandGain = 600 + 10 * p;
            out[248] = 1;
            out[250] = static_cast<BYTE>(gain & 0xFF);
            out[251] = static_cast<BYTE>(gain >> 8);
            out[252] = static_cast<BYTE>(10 * p);
            out[8 * (p - 1) + 2] = static_cast<BYTE>(bandGain & 0xFF);
            out[8 * (p - 1) + 3] = static_cast<BYTE>(bandGain >> 8);
            // The crossover area starts at byte 256 of each output and input block.
            setFullRangeCrossover(out + 256);
        }
        for (int k = 0; k < INPUT_COUNT; ++k)
            setFullRangeCrossover(rec.data() + INPUT_OFFSET + INPUT_SIZE * k + 256);
    }
}

PresetBytes* CUnitImage::Record(int preset)
{
    if (preset == 0)
        return &live;
    if (preset >= 1 && preset <= STORED_PRESETS)
        return &stored[preset - 1];
    return nullptr;
}

BlockRef CUnitImage::Block(int preset, int type, int channel)
{
    PresetBytes* p = Record(preset);
    if (!p)
        return {};
    BYTE* base = p->data();
    switch (type) {
    case 1:
        // The mic block has only channel 0.
        return channel == 0 ? BlockRef{base + MIC_OFFSET, MIC_SIZE, MIC_SIZE} : BlockRef{};
    case 2:
        // The effect block ignores the channel, and a frame carries only its first 96 of 152
        // bytes.
        return BlockRef{base + EFFECT_OFFSET, EFFECT_SIZE, EFFECT_WIRE_SIZE};
    case 3:
        if (channel < 0 || channel >= INPUT_COUNT)
            return {};
        return BlockRef{base + INPUT_OFFSET + INPUT_SIZE * channel, INPUT_SIZE, INPUT_SIZE};
    case 4:
        if (channel < 0 || channel >= OUTPUT_COUNT)
            return {};
        return BlockRef{base + OUTPUT_OFFSET + OUTPUT_SIZE * channel, OUTPUT_SIZE, OUTPUT_SIZE};
    default:
        return {};
    }
}

std::array<BYTE, STATUS_SIZE> CUnitImage::StatusBytes() const
{
    std::array<BYTE, STATUS_SIZE> s = status;
    // Read at call time, so the stored status array's own byte 14 is never reported.
    s[14] = inputSetup[0];
    return s;
}

} // namespace unitsim
