/*
 * Converts text between UTF-8 and the system code page, which is either CP936 (GBK) or CP1252.
 * Conversions go through iconv handles that each thread opens once and reuses. Input iconv rejects
 * becomes one '?' per bad sequence, using badInputLength to size the sequence. The system code
 * page is chosen on first use from the locale environment variables and can be replaced by
 * SetSystemCodePage. On top of this sit the double-byte tests, code-page byte lengths and cuts
 * that keep double-byte characters whole.
 */
#include "platform/core/CodePage.h"

#include "platform/core/CString.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace {

std::atomic<UINT>& systemCodePage()
{
    // Initialized from the environment on first use. It is atomic, so SetSystemCodePage on one
    // thread and reads on others do not race.
    static std::atomic<UINT> codePage{CodePageFromLcid(GetSystemDefaultLCID())};
    return codePage;
}

// Any code page other than CP_GBK is treated as CP1252.
const char* iconvName(UINT codePage)
{
    // glibc's CP936 also maps 0x80 <-> the euro sign as Windows does.
    return codePage == CP_GBK ? "CP936" : "CP1252";
}

// iconv handles are not thread-safe, so each thread keeps its own.
class ConverterCache {
public:
    ~ConverterCache()
    {
        for (auto& entry : m_handles)
            if (entry.second != reinterpret_cast<iconv_t>(-1))
                iconv_close(entry.second);
    }
    // A failed iconv_open stays in the map as (iconv_t)-1, so it is not retried. A reused handle
    // has its shift state reset first.
    iconv_t get(const char* to, const char* from)
    {
        auto key = std::make_pair(std::string(to), std::string(from));
        auto it = m_handles.find(key);
        if (it == m_handles.end())
            it = m_handles.emplace(key, iconv_open(to, from)).first;
        else
            iconv(it->second, nullptr, nullptr, nullptr, nullptr);
        return it->second;
    }

private:
    std::map<std::pair<std::string, std::string>, iconv_t> m_handles;
};

enum class Source { Utf8, CodePage936, CodePage1252, Utf16Le };

// Bytes to skip after an input sequence iconv rejects.
size_t badInputLength(Source source, const unsigned char* p, size_t left)
{
    switch (source) {
    case Source::Utf8: {
        // The expected length comes from the lead byte, but the count stops at the first byte that
        // is not a continuation byte. For example, E2 41 gives 1, so the 'A' survives.
        size_t n = 1;
        if (p[0] >= 0xF0)
            n = 4;
        else if (p[0] >= 0xE0)
            n = 3;
        else if (p[0] >= 0xC0)
            n = 2;
        // Stop at the first byte that is not a continuation byte.
        size_t i = 1;
        while (i < n && i < left && (p[i] & 0xC0) == 0x80)
            ++i;
        return i;
    }
    case Source::CodePage936:
        // A GBK lead byte with a valid trail byte is skipped as a pair; any other byte is skipped
        // alone.
        if (p[0] >= 0x81 && p[0] <= 0xFE && left > 1 && p[1] >= 0x40 && p[1] != 0x7F && p[1] != 0xFF)
            return 2;
        return 1;
    case Source::Utf16Le:
        return left >= 2 ? 2 : left;
    case Source::CodePage1252:
        return 1;
    }
    return 1;
}

std::string convert(const char* to, const char* from, Source source, std::string_view input)
{
    thread_local ConverterCache cache;
    std::string out;
    if (input.empty())
        return out;
    // cache is thread_local, so the handle is never shared between threads.
    iconv_t cd = cache.get(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter: keep ASCII, replace the rest.
        for (unsigned char c : input)
            out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        return out;
    }

    // Starts at twice the input plus 16; for example, a 10-byte input gets 36 bytes. E2BIG doubles
    // the buffer.
    out.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    size_t used = 0;
    while (inLeft > 0) {
        // The output pointer is taken again on each pass because resize may move the buffer.
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL (cut short at the end): one '?' for the sequence.
        size_t skip = errno == EINVAL ? inLeft
                                      : badInputLength(source, reinterpret_cast<unsigned char*>(in), inLeft);
        in += skip;
        inLeft -= skip;
        if (out.size() - used < 1)
            out.resize(out.size() * 2);
        out[used++] = '?';
        // Resets the converter state after a bad sequence before converting continues.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
}

Source sourceOf(UINT codePage)
{
    // Must agree with iconvName, so badInputLength parses the same encoding that iconv reads.
    return codePage == CP_GBK ? Source::CodePage936 : Source::CodePage1252;
}

// Length of the well-formed UTF-8 sequence at p, 0 for an ill-formed one.
size_t wellFormedUtf8Length(const unsigned char* p, size_t left)
{
    // Follows the Unicode well-formed table: C0, C1 and F5 and above are rejected, and the range
    // of the second byte depends on the lead byte. For example, ED A0 80 fails because A0 is above
    // 9F.
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    size_t n = 0;
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lowest = 0xA0;  // no overlong forms
        else if (c == 0xED)
            highest = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lowest = 0x90;
        else if (c == 0xF4)
            highest = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (left < n || p[1] < lowest || p[1] > highest)
        return 0;
    for (size_t i = 2; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return n;
}

bool isAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

void SetSystemCodePage(UINT codePage)
{
    // Values other than CP_GBK are stored as CP_WESTERN, so only those two are ever held.
    systemCodePage().store(codePage == CP_GBK ? CP_GBK : CP_WESTERN);
}

UINT GetSystemCodePage()
{
    return systemCodePage().load();
}

UINT CodePageFromLcid(DWORD lcid)
{
    return lcid == LCID_CHINESE_PRC ? CP_GBK : CP_WESTERN;
}

DWORD LcidFromPosixLocale(const char* localeName)
{
    if (!localeName)
        return LCID_ENGLISH_US;
    // The prefix also matches names such as "zh_CN.UTF-8".
    if (std::strncmp(localeName, "zh_CN", 5) == 0)
        return LCID_CHINESE_PRC;
    // "de" must end there or be followed by '_', '.' or '@', so "de_DE" matches and "dev" does
    // not.
    if (std::strncmp(localeName, "de", 2) == 0 &&
        (localeName[2] == '\0' || localeName[2] == '_' || localeName[2] == '.' || localeName[2] == '@'))
        return LCID_GERMAN;
    return LCID_ENGLISH_US;
}

DWORD GetSystemDefaultLCID()
{
    // The first non-empty variable wins. For example, with LC_ALL unset and LANG set to
    // "zh_CN.UTF-8", the result is the PRC LCID.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return LcidFromPosixLocale(value);
    }
    return LCID_ENGLISH_US;
}

std::string Utf8ToCodePage(std::string_view utf8)
{
    return Utf8ToCodePage(utf8, GetSystemCodePage());
}

std::string Utf8ToCodePage(std::string_view utf8, UINT codePage)
{
    if (isAscii(utf8))
        return std::string(utf8);
    return convert(iconvName(codePage), "UTF-8", Source::Utf8, utf8);
}

std::string CodePageToUtf8(std::string_view bytes)
{
    return CodePageToUtf8(bytes, GetSystemCodePage());
}

std::string CodePageToUtf8(std::string_view bytes, UINT codePage)
{
    if (isAscii(bytes))
        return std::string(bytes);
    return convert("UTF-8", iconvName(codePage), sourceOf(codePage), bytes);
}

std::string ValidUtf8(std::string_view text)
{
    if (isAscii(text))
        return std::string(text);
    // Not through iconv: glibc's UTF-8 decoder takes code points past
    // U+10FFFF, which no reader of our output accepts.
    std::string out;
    // Keeps well-formed sequences as they are and writes one '?' per ill-formed run. For example,
    // "A" followed by a lone C3 gives "A?".
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        size_t n = wellFormedUtf8Length(p, left);
        if (n > 0) {
            out.append(reinterpret_cast<const char*>(p), n);
        } else {
            n = badInputLength(Source::Utf8, p, left);
            out.push_back('?');
        }
        p += n;
        left -= n;
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view bytes)
{
    // An odd trailing byte is dropped before conversion.
    return convert("UTF-8", "UTF-16LE", Source::Utf16Le, bytes.substr(0, bytes.size() & ~size_t(1)));
}

BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar)
{
    return codePage == CP_GBK && testChar >= 0x81 && testChar <= 0xFE;
}

BOOL IsDBCSLeadByte(BYTE testChar)
{
    return IsDBCSLeadByteEx(GetSystemCodePage(), testChar);
}

BOOL IsDBCSChar(UINT nChar)
{
    UINT codePage = GetSystemCodePage();
    // ASCII, a non-GBK code page, values past U+10FFFF and surrogates are never double-byte.
    if (nChar < 0x80 || codePage != CP_GBK || nChar > 0x10FFFF || (nChar >= 0xD800 && nChar <= 0xDFFF))
        return FALSE;
    std::string utf8;
    if (nChar < 0x800) {
        utf8 += static_cast<char>(0xC0 | (nChar >> 6));
    } else if (nChar < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (nChar >> 12));
        utf8 += static_cast<char>(0x80 | ((nChar >> 6) & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (nChar >> 18));
        utf8 += static_cast<char>(0x80 | ((nChar >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((nChar >> 6) & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (nChar & 0x3F));
    std::string bytes = Utf8ToCodePage(utf8, codePage);
    // A character CP936 cannot map comes back as a single '?', so the result is FALSE.
    return bytes.size() == 2 && IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[0]));
}

int CodePageLength(const CString& text)
{
    // Each '?' that replaces an unmappable character counts as one byte.
    return static_cast<int>(Utf8ToCodePage(text.GetString()).size());
}

std::string CutToCodePageBytes(const CString& text, int maxBytes)
{
    UINT codePage = GetSystemCodePage();
    std::string bytes = Utf8ToCodePage(text.GetString(), codePage);
    size_t limit = maxBytes > 0 ? static_cast<size_t>(maxBytes) : 0;
    size_t end = 0;
    while (end < bytes.size()) {
        size_t step = 1;
        // A lead byte counts as a pair with its trail byte. A lead byte that is the last byte
        // counts as one.
        if (IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[end])) && end + 1 < bytes.size())
            step = 2;
        // The cut stops before any unit that would pass the limit, so a pair is never split. For
        // example, a limit of 3 on "a" followed by two double-byte characters keeps 3 bytes. A
        // maxBytes of 0 or less gives an empty result.
        if (end + step > limit)
            break;
        end += step;
    }
    bytes.resize(end);
    return bytes;
}

CString LeftByCodePageBytes(const CString& text, int maxBytes)
{
    return CString(CodePageToUtf8(CutToCodePageBytes(text, maxBytes)));
}

CString CodePageFieldToString(const void* bytes, int maxBytes)
{
    if (!bytes || maxBytes <= 0)
        return CString();
    const char* p = static_cast<const char*>(bytes);
    // memchr stays within maxBytes, so a field with no NUL is read to its end and no further.
    const void* nul = std::memchr(p, '\0', static_cast<size_t>(maxBytes));
    size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - p) : static_cast<size_t>(maxBytes);
    return CString(CodePageToUtf8(std::string_view(p, length)));
}
