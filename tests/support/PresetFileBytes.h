#pragma once
// Preset files assembled byte by byte from their layouts: a length byte and
// the signature, then the records and system bytes at their offsets.

#include "model/DataDefine.h"

#include <cstring>
#include <string>
#include <vector>

constexpr int PRESET_FILE_RECORD = 17;       // the live record in a one-preset file
constexpr int ALL_FILE_STORED = 20;          // stored preset 1 in an all-presets file
constexpr int ALL_FILE_LIVE = 26372;
constexpr int ALL_FILE_SYSTEM = 30764;
constexpr int FILE_RECORD_SIZE = 4392;

// Offset of byte n of output k's block in a preset record.
inline int OutputByte(int nOutput, int nByte)
{
    return 2024 + 296 * nOutput + nByte;
}

inline std::vector<BYTE> RecordBytes(const PresetRecord& record)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof record);
}

inline void PutText(std::vector<BYTE>& b, size_t nOffset, const std::string& text)
{
    std::memcpy(b.data() + nOffset, text.data(), text.size());
}

inline std::vector<BYTE> OnePresetFileBytes(const PresetRecord& live)
{
    std::vector<BYTE> b(17 + FILE_RECORD_SIZE, 0);
    b[0] = 0x10;
    PutText(b, 1, "Quintor_File_2.0");
    std::memcpy(b.data() + PRESET_FILE_RECORD, &live, FILE_RECORD_SIZE);
    return b;
}

// system: the 23 bytes from offset 30764 on, in file order.
inline std::vector<BYTE> AllPresetsFileBytes(const PresetRecord* stored, const PresetRecord& live, const BYTE* system)
{
    std::vector<BYTE> b(ALL_FILE_SYSTEM + 23, 0);
    b[0] = 0x13;
    PutText(b, 1, "Quintor_ALLFile_2.0");
    for (int p = 0; p < NUM_STORED_PRESETS; ++p)
        std::memcpy(b.data() + ALL_FILE_STORED + FILE_RECORD_SIZE * p, &stored[p], FILE_RECORD_SIZE);
    std::memcpy(b.data() + ALL_FILE_LIVE, &live, FILE_RECORD_SIZE);
    std::memcpy(b.data() + ALL_FILE_SYSTEM, system, 23);
    return b;
}
