// Names between the unit's code pages and program text, in both code pages:
// any bytes of a field become well-formed text that survives the way back,
// any text goes into a 16-byte name field without a byte written past it,
// and a name that fits the field comes back from it as it went in; any
// bytes made well-formed keep what already was. Fields and names live in
// heap blocks of their exact size, so a read or write past them is caught.

#include "model/DataDefine.h"
#include "model/ValueTables.h"
#include "platform/core/CString.h"
#include "platform/core/CodePage.h"
#include "platform/core/Notice.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

void Check(bool bOk)
{
    if (!bOk)
        std::abort();
}

// Shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (int k = 1; k <= n; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (t & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

bool HasReplacement(std::string_view s)
{
    return s.find('?') != std::string_view::npos;
}

std::unique_ptr<char[]> ExactCopy(std::string_view bytes)
{
    std::unique_ptr<char[]> copy(new char[bytes.size()]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return copy;
}

// A field as the unit, a preset file or the registry gives it.
void BytesToTextAndBack(FuzzedDataProvider& fdp, UINT codePage)
{
    const std::string bytes = fdp.ConsumeBytesAsString(fdp.ConsumeIntegralInRange<size_t>(0, 2 * PRESET_NAME_LEN));
    const std::unique_ptr<char[]> field = ExactCopy(bytes);
    const int n = static_cast<int>(bytes.size());
    const std::string_view held(field.get(), strnlen(field.get(), bytes.size()));

    const std::string text = CodePageFieldToString(field.get(), n).str();
    Check(IsUtf8(text));
    const std::string back = Utf8ToCodePage(text, codePage);
    Check(CodePageToUtf8(back, codePage) == text);
    if (!HasReplacement(held) && !HasReplacement(text))
        Check(back == held);

    Check(IsUtf8(CharsToStringFull(field.get(), n).str()));
    Check(IsUtf8(CharsToString(field.get(), n).str()));
    Check(IsUtf8(Utf16LeToUtf8(std::string_view(field.get(), bytes.size()))));

    // Any bytes made well-formed: well-formed text stays as it is.
    const std::string valid = ValidUtf8(std::string_view(field.get(), bytes.size()));
    Check(IsUtf8(valid));
    Check(!IsUtf8(bytes) || valid == bytes);
}

// A name the code page holds character for character, short enough for the
// field with its NUL, without the blanks a read trims from its ends.
bool FitsNameField(const std::string& name, const std::string& bytes, UINT codePage)
{
    CString trimmed(name);
    trimmed.Trim();
    return IsUtf8(name) && name.find('\0') == std::string::npos && trimmed.str() == name &&
           bytes.size() < static_cast<size_t>(PRESET_NAME_LEN) && CodePageToUtf8(bytes, codePage) == name;
}

// A name as the user types it or a file title gives it.
void TextToFieldAndBack(FuzzedDataProvider& fdp, UINT codePage)
{
    // Raw bytes, or text every character of which the code page holds.
    const std::string raw = fdp.ConsumeRandomLengthString(3 * PRESET_NAME_LEN);
    const std::string name = fdp.ConsumeBool() ? raw : CodePageToUtf8(raw, codePage);
    const std::string bytes = Utf8ToCodePage(name, codePage);

    constexpr char kUntouched = '\xA5';
    const std::unique_ptr<char[]> field(new char[PRESET_NAME_LEN]);
    std::memset(field.get(), kUntouched, PRESET_NAME_LEN);
    const BOOL bWritten = StringToChars(field.get(), PRESET_NAME_LEN, CString(name));
    TakeRecordedNotices();
    Check(bWritten == (bytes.size() < static_cast<size_t>(PRESET_NAME_LEN)));
    if (!bWritten) {
        for (int i = 0; i < PRESET_NAME_LEN; ++i)
            Check(field[i] == kUntouched);
    } else {
        Check(std::memcmp(field.get(), bytes.data(), bytes.size()) == 0);
        for (size_t i = bytes.size(); i < static_cast<size_t>(PRESET_NAME_LEN); ++i)
            Check(field[i] == '\0');
        if (FitsNameField(name, bytes, codePage))
            Check(CharsToString(field.get(), PRESET_NAME_LEN).str() == name);
    }

    // A cut ends on a character: what it keeps reads back byte for byte.
    const int nLimit = fdp.ConsumeIntegralInRange(-1, PRESET_NAME_LEN + 1);
    const std::string cut = CutToCodePageBytes(CString(name), nLimit);
    Check(cut.size() <= static_cast<size_t>(std::max(nLimit, 0)));
    Check(bytes.compare(0, cut.size(), cut) == 0);
    const std::string left = LeftByCodePageBytes(CString(name), nLimit).str();
    Check(IsUtf8(left));
    Check(Utf8ToCodePage(left, codePage) == cut);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const UINT codePage = fdp.ConsumeBool() ? CP_GBK : CP_WESTERN;
    SetSystemCodePage(codePage);
    // A typed character takes two bytes only where the code page has them.
    Check(!IsDBCSChar(fdp.ConsumeIntegral<UINT>()) || codePage == CP_GBK);
    BytesToTextAndBack(fdp, codePage);
    TextToFieldAndBack(fdp, codePage);
    return 0;
}
