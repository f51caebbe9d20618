/*
 * Turns whitespace-separated hex words into bytes, and joins byte vectors in order, so that
 * fixtures read as hex.
 */
#pragma once
// Byte fixtures written as hex text: Hex("6A 6A 6A EE A2").

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> Hex(const std::string& text)
{
    std::vector<std::uint8_t> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        out.push_back(static_cast<std::uint8_t>(std::strtoul(word.c_str(), nullptr, 16)));
    return out;
}

inline std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
