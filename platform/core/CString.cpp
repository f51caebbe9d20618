/*
 * A UTF-8 std::string with MFC-style editing, searching and formatting. Out-of-range positions and
 * counts are clamped by clampIndex instead of throwing. Format-style output and _ttof run under a
 * C locale that is shared and created once. Compare and CompareNoCase leave ASCII text as it is
 * and convert other text to the system code page first, so ordering follows the code-page bytes.
 */
#include "platform/core/CString.h"

#include "platform/core/CodePage.h"
#include "platform/core/Debug.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

const char* const kWhitespace = " \t\n\r\v\f";

// Created on first use and kept for the life of the process; formatText and _ttof both use it.
locale_t cLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Runs fn with the C locale on this thread, whatever the process locale is.
template <typename Fn>
auto withCLocale(Fn fn)
{
    // uselocale changes only this thread's locale and returns the previous one, which is put back
    // after fn.
    locale_t previous = uselocale(cLocale());
    auto result = fn();
    uselocale(previous);
    return result;
}

bool isAscii(const std::string& s)
{
    // ASCII bytes are the same in UTF-8 and in the code pages, so such text can be compared
    // without conversion.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares unsigned bytes, and a string that is a prefix of the other sorts first. For example,
// "ab" against "abc" gives -1, and "ABC" against "abd" with noCase gives -1 because 'c' < 'd'.
int compareBytes(const std::string& a, const std::string& b, bool noCase)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(noCase ? foldAscii(a[i]) : a[i]);
        unsigned char cb = static_cast<unsigned char>(noCase ? foldAscii(b[i]) : b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int compareInCodePage(const std::string& a, const char* psz, bool noCase)
{
    // A null psz compares as the empty string.
    std::string b = psz ? psz : "";
    if (isAscii(a) && isAscii(b))
        return compareBytes(a, b, noCase);
    return compareBytes(Utf8ToCodePage(a), Utf8ToCodePage(b), noCase);
}

// Formatted into a buffer of its own, so the string may be one of the
// arguments of its own Format.
std::string formatText(const char* pszFormat, va_list args)
{
    std::string text;
    if (!pszFormat)
        return text;
    va_list copy;
    // The first vsnprintf consumes its va_list, so the measuring pass works on a copy and args
    // stays intact for the writing pass.
    va_copy(copy, args);
    int needed = withCLocale([&] { return std::vsnprintf(nullptr, 0, pszFormat, copy); });
    va_end(copy);
    // A negative result (an encoding error) or zero leaves the text empty.
    if (needed <= 0)
        return text;
    text.resize(static_cast<size_t>(needed));
    // The size is exactly the formatted length; passing size()+1 lets vsnprintf write its NUL into
    // the terminator slot that std::string keeps.
    withCLocale([&] { return std::vsnprintf(text.data(), text.size() + 1, pszFormat, args); });
    return text;
}

// Clamps to 0..size. For example, clampIndex(-3, 4) is 0 and clampIndex(10, 4) is 4.
int clampIndex(int index, size_t size)
{
    if (index < 0)
        return 0;
    return std::min(index, static_cast<int>(size));
}

} // namespace

int CString::GetCodePageLength() const
{
    return CodePageLength(*this);
}

char CString::GetAt(int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex < 0 || nIndex >= GetLength())
        return '\0';
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[static_cast<size_t>(nIndex)] = ch;
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    std::string text = formatText(pszFormat, args);
    m_str.swap(text);
}

void CString::AppendFormatV(const char* pszFormat, va_list args)
{
    m_str += formatText(pszFormat, args);
}

CString& CString::Trim()
{
    // Trimming the right first leaves fewer bytes for the left erase to move.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(const char* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    return TrimLeft(kWhitespace);
}

CString& CString::TrimLeft(char chTarget)
{
    // When every byte matches, find_first_not_of gives npos and erase(0, npos) clears the whole
    // string.
    m_str.erase(0, m_str.find_first_not_of(chTarget));
    return *this;
}

CString& CString::TrimLeft(const char* pszTargets)
{
    if (pszTargets && *pszTargets)
        m_str.erase(0, m_str.find_first_not_of(pszTargets));
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(kWhitespace);
}

CString& CString::TrimRight(char chTarget)
{
    size_t last = m_str.find_last_not_of(chTarget);
    // When nothing but targets remain, npos gives erase(0), which empties the string. For example,
    // "ab  " has last 1 and is cut at 2.
    m_str.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    if (!pszTargets || !*pszTargets)
        return *this;
    size_t last = m_str.find_last_not_of(pszTargets);
    m_str.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString CString::Left(int nCount) const
{
    // For "abc", Left(-1) gives "" and Left(99) gives "abc".
    return CString(m_str.substr(0, static_cast<size_t>(clampIndex(nCount, m_str.size()))));
}

CString CString::Mid(int iFirst) const
{
    return Mid(iFirst, GetLength());
}

CString CString::Mid(int iFirst, int nCount) const
{
    size_t first = static_cast<size_t>(clampIndex(iFirst, m_str.size()));
    // The count is clamped to what follows first. For example, "hello".Mid(3, 10) gives first 3
    // and count min(10, 2) = 2, which is "lo".
    size_t count = static_cast<size_t>(clampIndex(nCount, m_str.size() - first));
    return CString(m_str.substr(first, count));
}

CString CString::Right(int nCount) const
{
    size_t count = static_cast<size_t>(clampIndex(nCount, m_str.size()));
    // For "hello", Right(3) gives count 3 and substr(2), which is "llo".
    return CString(m_str.substr(m_str.size() - count));
}

int CString::Find(char ch, int iStart) const
{
    // iStart equal to the length is accepted; a search from there finds no character.
    if (iStart < 0 || iStart > GetLength())
        return -1;
    size_t pos = m_str.find(ch, static_cast<size_t>(iStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* pszSub, int iStart) const
{
    // An empty pszSub matches at iStart itself.
    if (!pszSub || iStart < 0 || iStart > GetLength())
        return -1;
    size_t pos = m_str.find(pszSub, static_cast<size_t>(iStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* pszCharSet) const
{
    if (!pszCharSet)
        return -1;
    size_t pos = m_str.find_first_of(pszCharSet);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Compare(const char* psz) const
{
    return compareInCodePage(m_str, psz, false);
}

int CString::CompareNoCase(const char* psz) const
{
    return compareInCodePage(m_str, psz, true);
}

// Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they never fall in 'a'..'z' and
// stay unchanged.
CString& CString::MakeUpper()
{
    for (char& c : m_str)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_str)
        c = foldAscii(c);
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    for (char& c : m_str)
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    return count;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    std::string from(pszOld);
    std::string to(pszNew ? pszNew : "");
    int count = 0;
    size_t pos = 0;
    while ((pos = m_str.find(from, pos)) != std::string::npos) {
        m_str.replace(pos, from.size(), to);
        // The search goes on after the inserted text, so text produced by a replacement is never
        // matched again. For example, "a" replaced by "aa" in "aa" gives "aaaa" with a count of 2,
        // and "aaa" with "aa" replaced by "b" gives "ba" with a count of 1.
        pos += to.size();
        ++count;
    }
    return count;
}

int CString::Remove(char chRemove)
{
    size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), chRemove), m_str.end());
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int iIndex, char ch)
{
    // The position is clamped, so a position past the end appends. The new length is returned.
    m_str.insert(static_cast<size_t>(clampIndex(iIndex, m_str.size())), 1, ch);
    return GetLength();
}

int CString::Insert(int iIndex, const char* psz)
{
    if (psz)
        m_str.insert(static_cast<size_t>(clampIndex(iIndex, m_str.size())), psz);
    return GetLength();
}

int CString::Delete(int iIndex, int nCount)
{
    size_t first = static_cast<size_t>(clampIndex(iIndex, m_str.size()));
    // For example, "hello".Delete(3, 10) erases 2 bytes and returns 3.
    size_t count = static_cast<size_t>(clampIndex(nCount, m_str.size() - first));
    m_str.erase(first, count);
    return GetLength();
}

CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    if (iStart < 0 || iStart > GetLength()) {
        iStart = -1;
        return CString();
    }
    std::string tokens = pszTokens ? pszTokens : "";
    // Leading delimiters are skipped. A null token set delimits nothing, so the rest of the text
    // is one token.
    size_t begin = m_str.find_first_not_of(tokens, static_cast<size_t>(iStart));
    if (begin == std::string::npos) {
        iStart = -1;
        return CString();
    }
    size_t end = m_str.find_first_of(tokens, begin);
    if (end == std::string::npos)
        end = m_str.size();
    // iStart moves past the delimiter that ended the token and is capped at the length. For
    // example, "a,,b" with "," gives "a" with iStart 2, then "b" with iStart 4, then -1.
    iStart = static_cast<int>(std::min(end + 1, m_str.size()));
    return CString(m_str.substr(begin, end - begin));
}

char* CString::GetBuffer(int nMinBufLength)
{
    // The buffer only grows, and it is padded with NULs; a smaller request keeps the current text
    // and its size.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength), '\0');
    return m_str.data();
}

// An explicit length can shorten the text but never grow it past the buffer's current size. For
// example, GetBuffer(10) on "ab" followed by writing "xyz" and its NUL, then ReleaseBuffer(),
// leaves "xyz".
void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        m_str.resize(std::strlen(m_str.c_str()));
    else
        m_str.resize(std::min(static_cast<size_t>(nNewLength), m_str.size()));
}

int _ttoi(const char* psz)
{
    // _ttol has already clamped to the 32-bit range, so this cast keeps the value.
    return static_cast<int>(_ttol(psz));
}

long _ttol(const char* psz)
{
    if (!psz)
        return 0;
    // strtoll skips leading whitespace, takes a sign and stops at the first non-digit. Text with
    // no digits gives 0, and "99999999999" becomes 2147483647.
    long long value = std::strtoll(psz, nullptr, 10);
    // atoi on Windows saturates at the 32-bit range.
    return static_cast<long>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

double _ttof(const char* psz)
{
    if (!psz)
        return 0.0;
    // Passes the shared C locale directly instead of switching the thread's locale.
    return strtod_l(psz, nullptr, cLocale());
}

double _tstof(const char* psz)
{
    return _ttof(psz);
}

size_t CopyTextToBuffer(char* pBuffer, size_t nSize, const char* psz)
{
    if (!pBuffer || nSize == 0)
        return 0;
    size_t n = psz ? std::strlen(psz) : 0;
    if (n > nSize - 1) {
        n = nSize - 1;
        // Backs the cut off continuation bytes until it lands on the start of a character. For
        // example, with nSize 4 and "ab" followed by a 3-byte character, n starts at 3, moves to
        // 2, and "ab" is copied.
        while (n > 0 && (static_cast<unsigned char>(psz[n]) & 0xC0) == 0x80)
            --n;
    }
    if (n)
        std::memcpy(pBuffer, psz, n);
    pBuffer[n] = 0;
    // The count does not include the NUL.
    return n;
}
