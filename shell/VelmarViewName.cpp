/*
 * Turns a file title into preset name parts: the title goes to the system code page, at most 13
 * bytes are scanned a whole character at a time, and the shown part goes back to UTF-8 while the
 * ASCII part keeps single bytes below 0x80.
 */
#include "shell/VelmarViewName.h"

#include "platform/core/CodePage.h"

#include <string>

namespace {

constexpr size_t NAME_BYTES = 13;

}  // namespace

PresetNameParts SplitPresetName(const CString& strTitle)
{
    const std::string bytes = Utf8ToCodePage(std::string_view(strTitle.GetString(), strTitle.GetLength()));
    const size_t n = bytes.size() < NAME_BYTES ? bytes.size() : NAME_BYTES;
    size_t shownLimit = n;
    // Example: 16 ASCII letters give n 13 and byte 11 is ASCII, so shown keeps 12 letters while
    // ascii keeps 13.
    if (n == NAME_BYTES && static_cast<unsigned char>(bytes[NAME_BYTES - 2]) < 0x80)
        shownLimit = NAME_BYTES - 1;

    std::string shown;
    std::string ascii;
    for (size_t i = 0; i < n;) {
        const auto by = static_cast<unsigned char>(bytes[i]);
        const size_t width = (IsDBCSLeadByte(by) && i + 1 < bytes.size()) ? 2 : 1;
        if (i + width > n)
            break;
        if (i + width <= shownLimit)
            shown.append(bytes, i, width);
        if (width == 1 && by < 0x80)
            ascii.push_back(static_cast<char>(by));
        i += width;
    }
    PresetNameParts parts;
    const std::string shownUtf8 = CodePageToUtf8(shown);
    parts.strShown = CString(shownUtf8.c_str());
    parts.strAscii = CString(ascii.c_str());
    return parts;
}
