#pragma once
// The simulated unit's parameter memory: its live preset, six stored
// presets and system bytes. Separate from the program's device image, so a
// test can run the program and the unit in one process.

#include "platform/core/WinTypes.h"

#include <array>
#include <cstddef>
#include <string>

namespace unitsim {

constexpr int PRESET_SIZE = 4392;
constexpr int STORED_PRESETS = 6;
constexpr int NAME_SIZE = 16;
constexpr int EFFECT_OFFSET = 32;
constexpr int EFFECT_SIZE = 152;
constexpr int EFFECT_WIRE_SIZE = 96; // a block frame carries the first 96 bytes
constexpr int MIC_OFFSET = 184;
constexpr int MIC_SIZE = 112;
constexpr int INPUT_OFFSET = 296;
constexpr int INPUT_SIZE = 288;
constexpr int INPUT_COUNT = 6;
constexpr int OUTPUT_OFFSET = 2024;
constexpr int OUTPUT_SIZE = 296;
constexpr int OUTPUT_COUNT = 8;

constexpr int VERSION_SIZE = 11;
constexpr int MEMORY_SLOTS_SIZE = 66;
constexpr int STATUS_SIZE = 15;
extern const char* const DEFAULT_VERSION; // "MQOR-GV1.00"

using PresetBytes = std::array<BYTE, PRESET_SIZE>;

struct BlockRef {
    BYTE* data = nullptr;
    int size = 0;     // the whole block
    int wireSize = 0; // what a block frame carries
};

struct CUnitImage {
    PresetBytes live{};
    std::array<PresetBytes, STORED_PRESETS> stored{};
    std::string version = DEFAULT_VERSION;
    std::array<BYTE, MEMORY_SLOTS_SIZE> memorySlots{};
    std::array<BYTE, 8> inputSetup{};
    std::array<BYTE, 8> masterSetup{};
    std::array<BYTE, 8> outputMap{};
    BYTE currentPreset = 0;
    // Status bytes 0..14; byte 14 always reports the selected input source.
    std::array<BYTE, STATUS_SIZE> status{};

    CUnitImage() { ResetToFactory(); }

    // The factory state; the version text stays.
    void ResetToFactory();
    // Six stored presets that differ from each other and from the factory
    // state: preset p is named "Preset p", and every output of it is on at
    // -2p dB, delayed by 10p samples, with band p-1 raised by p dB; their
    // crossovers pass 20..20000 Hz.
    void FillDistinctPresets();
    // preset 0 = live, 1..6 stored; null record for anything else.
    PresetBytes* Record(int preset);
    // The block of a type (1 mic, 2 effect, 3 input, 4 output) and channel;
    // data null when they address no block.
    BlockRef Block(int preset, int type, int channel);
    std::array<BYTE, STATUS_SIZE> StatusBytes() const;
};

} // namespace unitsim
