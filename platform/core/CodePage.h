#pragma once
// The system code page: text is UTF-8 inside the program and becomes code-page
// bytes (GBK/CP936 on a Chinese system, Windows-1252 otherwise) where it
// enters or leaves the device image and the preset files and where a byte
// limit is counted. Characters that cannot be converted become '?'.

#include "platform/core/WinTypes.h"

#include <string>
#include <string_view>

class CString;

constexpr UINT CP_GBK = 936;
constexpr UINT CP_WESTERN = 1252;

constexpr DWORD LCID_CHINESE_PRC = 0x0804;
constexpr DWORD LCID_GERMAN = 0x0407;
constexpr DWORD LCID_ENGLISH_US = 0x0409;

// Anything but 936 selects 1252. Until set, the code page follows
// GetSystemDefaultLCID(). Thread-safe.
void SetSystemCodePage(UINT codePage);
UINT GetSystemCodePage();
UINT CodePageFromLcid(DWORD lcid);

// zh_CN* -> 0x0804, de / de_* -> 0x0407, anything else (or NULL) -> 0x0409.
DWORD LcidFromPosixLocale(const char* localeName);
// From the first set one of LC_ALL, LC_MESSAGES, LANG.
DWORD GetSystemDefaultLCID();

// Conversions in the system code page (or the given one).
std::string Utf8ToCodePage(std::string_view utf8);
std::string Utf8ToCodePage(std::string_view utf8, UINT codePage);
std::string CodePageToUtf8(std::string_view bytes);
std::string CodePageToUtf8(std::string_view bytes, UINT codePage);
// The text with each ill-formed UTF-8 sequence (overlong, surrogate, cut
// short, past U+10FFFF) replaced by one '?', as the conversions replace them.
std::string ValidUtf8(std::string_view text);
// UTF-16 little-endian bytes (an odd last byte is ignored).
std::string Utf16LeToUtf8(std::string_view bytes);

BOOL IsDBCSLeadByte(BYTE testChar);
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);
// WM_CHAR carries the typed character's code, not code-page bytes: TRUE
// when that character takes two bytes (a lead byte and a trail byte) in the
// system code page, so the lead-byte rules apply to it.
BOOL IsDBCSChar(UINT nChar);

// Length of the text in system code-page bytes.
int CodePageLength(const CString& text);
// The text's code-page bytes, cut to at most maxBytes without splitting a
// double-byte character.
std::string CutToCodePageBytes(const CString& text, int maxBytes);
// The same cut, back as program text.
CString LeftByCodePageBytes(const CString& text, int maxBytes);
// Text from a fixed-size code-page field: up to the first NUL or maxBytes.
CString CodePageFieldToString(const void* bytes, int maxBytes);
