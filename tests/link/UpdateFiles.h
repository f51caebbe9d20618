#pragma once
// Update files in the layouts the program takes, built by the tests
// themselves (never a real firmware image), and the frames the program is
// to cut from them, by the wire rules written out here.

#include "platform/core/WinTypes.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace updatefiles {

constexpr std::size_t DSP_SECTION = 262148;  // "WDSP" and the 0x40000-byte section
constexpr std::size_t DSP_IMAGE = 262143;

// Image bytes that never end in 0xFF (the loader keeps no 0xFF fill).
inline std::vector<BYTE> Pattern(std::size_t n, unsigned seed)
{
    std::vector<BYTE> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<BYTE>((i * 13 + seed) % 241);
    return bytes;
}

inline void Append(std::vector<BYTE>& file, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        file.push_back(static_cast<BYTE>(tag[i]));
}

// "WDSP", the DSP image, the unread byte; then "WMCU" and the MCU image
// when there is one.
inline std::vector<BYTE> Combined(const std::vector<BYTE>& dsp, const std::vector<BYTE>* pMcu)
{
    std::vector<BYTE> file;
    Append(file, "WDSP");
    file.insert(file.end(), dsp.begin(), dsp.end());
    file.push_back(0xEE);
    if (pMcu) {
        Append(file, "WMCU");
        file.insert(file.end(), pMcu->begin(), pMcu->end());
    }
    return file;
}

inline std::vector<BYTE> McuOnly(const std::vector<BYTE>& mcu)
{
    std::vector<BYTE> file;
    Append(file, "WMCU");
    file.insert(file.end(), mcu.begin(), mcu.end());
    return file;
}

inline std::string Write(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// An update frame: a type 9 write with the step in byte 8.
inline std::vector<BYTE> UpdateFrame(BYTE step, const std::vector<BYTE>& payload)
{
    const std::size_t n = payload.size();
    std::vector<BYTE> f(16 + n, 0);
    const BYTE header[14] = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 1, 0, 9, step, 0, 0, 0, static_cast<BYTE>(n & 0xFF),
                             static_cast<BYTE>(n >> 8)};
    for (int i = 0; i < 14; ++i)
        f[i] = header[i];
    for (std::size_t i = 0; i < n; ++i)
        f[14 + i] = payload[i];
    BYTE check = 0;
    for (std::size_t i = 4; i < 14 + n; ++i)
        check ^= f[i];
    f[14 + n] = check;
    f[15 + n] = 0xAA;
    return f;
}

} // namespace updatefiles
