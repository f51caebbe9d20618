#pragma once
// MFC-shaped string. Holds UTF-8 text; positions and lengths are UTF-8 bytes.
// Where a byte count in the system code page matters (name fields, byte
// limits), use GetCodePageLength() or the helpers of CodePage.h.
// Format and the number parsers always use '.' as the decimal point.

#include "platform/core/WinTypes.h"

#include <concepts>
#include <cstdarg>
#include <utility>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* psz) : m_str(psz ? psz : "") {}
    CString(const char* pch, int nLength) : m_str(pch ? std::string(pch, nLength > 0 ? nLength : 0) : std::string()) {}
    CString(const std::string& str) : m_str(str) {}
    CString(std::string&& str) : m_str(std::move(str)) {}
    explicit CString(std::string_view str) : m_str(str) {}
    CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? static_cast<size_t>(nRepeat) : 0, ch) {}

    operator const char*() const { return m_str.c_str(); }
    const char* GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    // Bytes of the text in the system code page.
    int GetCodePageLength() const;
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    // Out-of-range positions give 0 / change nothing (and assert).
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    // Any integer type, so s[i] with an unsigned i is not ambiguous with the
    // built-in subscript of the const char* conversion.
    char operator[](std::integral auto nIndex) const
    {
        return GetAt(std::in_range<int>(nIndex) ? static_cast<int>(nIndex) : -1);
    }

    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pszFormat, va_list args);
    void AppendFormatV(const char* pszFormat, va_list args);

    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(const char* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(const char* pszTargets);

    // Counts and positions are clamped to the text, as MFC does.
    CString Left(int nCount) const;
    CString Mid(int iFirst) const;
    CString Mid(int iFirst, int nCount) const;
    CString Right(int nCount) const;

    // -1 when not found.
    int Find(char ch, int iStart = 0) const;
    int Find(const char* pszSub, int iStart = 0) const;
    int FindOneOf(const char* pszCharSet) const;
    int ReverseFind(char ch) const;

    // Byte order of the system code-page text (as _mbscmp): <0, 0, >0.
    int Compare(const char* psz) const;
    // The same, ASCII letters folded.
    int CompareNoCase(const char* psz) const;

    // ASCII letters only.
    CString& MakeUpper();
    CString& MakeLower();

    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char chRemove);
    int Insert(int iIndex, char ch);
    int Insert(int iIndex, const char* psz);
    int Delete(int iIndex, int nCount = 1);
    // Next token after iStart; iStart becomes -1 at the end.
    CString Tokenize(const char* pszTokens, int& iStart) const;

    // The returned buffer has room for at least nMinBufLength bytes plus a
    // terminator and stays valid until ReleaseBuffer or another change.
    char* GetBuffer(int nMinBufLength);
    char* GetBuffer() { return GetBuffer(0); }
    // -1: the text ends at the first NUL of the buffer.
    void ReleaseBuffer(int nNewLength = -1);

    CString& operator=(const char* psz) { m_str = psz ? psz : ""; return *this; }
    CString& operator=(const std::string& str) { m_str = str; return *this; }
    CString& operator=(char ch) { m_str.assign(1, ch); return *this; }
    CString& operator+=(const CString& str) { m_str += str.m_str; return *this; }
    CString& operator+=(const char* psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
    friend bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

private:
    std::string m_str;
};

// Leading-number parsing as atoi/atof (C locale: '.' decimal point); 0 when
// the text does not start with a number.
int _ttoi(const char* psz);
long _ttol(const char* psz);
double _ttof(const char* psz);
double _tstof(const char* psz);

// Copies the text into a fixed buffer of nSize bytes with its NUL, cut when
// longer at a whole UTF-8 character. Returns the bytes copied.
size_t CopyTextToBuffer(char* pBuffer, size_t nSize, const char* psz);
