// Text fields of the device image: fixed-length byte fields in the system
// code page on one side, CString (UTF-8) on the other.

#include <cstring>

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/ValueTables.h"
#include "platform/core/CodePage.h"
#include "platform/core/Notice.h"

// The literal text "NULL" is stored, which is not the same as an empty CString.
CString g_strSerialPort = "NULL";

namespace {

// Reads at most n bytes, stops at the first NUL, converts the code-page bytes to UTF-8 and trims
// surrounding whitespace. For example, the bytes "Rock  " followed by a NUL give "Rock". A null
// pointer or an n of 0 or less gives an empty string.
CString FieldText(const char* src, int n)
{
    if (src == nullptr || n <= 0)
        return CString();
    // memchr never looks past n bytes, so a field filled to its last byte without a terminator
    // still yields all n bytes.
    const void* nul = std::memchr(src, 0, static_cast<size_t>(n));
    size_t len = nul ? static_cast<size_t>(static_cast<const char*>(nul) - src) : static_cast<size_t>(n);
    CString text(CodePageToUtf8(std::string_view(src, len)));
    text.Trim();
    return text;
}

}  // namespace

CString CharsToString(const char* src, int n)
{
    // The last byte of an n-byte field is left out as the terminator's place; CharsToStringFull
    // reads all n bytes. With n = 1 nothing is read and the result is empty.
    return FieldText(src, n - 1);
}

CString CharsToStringFull(const char* src, int n)
{
    return FieldText(src, n);
}

BOOL StringToChars(char* dst, int n, const CString& text)
{
    if (dst == nullptr || n <= 0)
        return FALSE;
    // The limit counts code-page bytes, so the text is converted before its length is tested.
    std::string bytes = Utf8ToCodePage(text.str());
    // At least one NUL must remain: with n = 16, 15 encoded bytes are accepted and 16 are
    // rejected, and the destination is left untouched.
    if (bytes.size() >= static_cast<size_t>(n)) {
        // May run on the I/O worker: post the notice, never wait for a box.
        if (g_nLanguage != 0)
            PostNotice(CString("字符长度错误!"), -2);
        else
            PostNotice(CString("Char len error!"), -3);
        return FALSE;
    }
    // Clearing all n bytes first is what puts the NUL fill after the text.
    std::memset(dst, 0, static_cast<size_t>(n));
    std::memcpy(dst, bytes.data(), bytes.size());
    return TRUE;
}

// StringToChars with the length passed last.
BOOL StringToCharsPad(char* dst, const CString& text, int n)
{
    return StringToChars(dst, n, text);
}

BOOL IsBlankString(const CString& text)
{
    // A copy is trimmed so the caller's text stays as it is; text made only of whitespace counts
    // as blank.
    CString t(text);
    t.Trim();
    return t.IsEmpty();
}

// Compares raw bytes, with no trimming or case folding, against every stored record except index
// skip, which is 0-based.
BOOL IsPresetNameUsed(int skip, const char* name, BOOL bStored, int len)
{
    // The preset list searched without bStored is not part of this device image.
    if (!bStored || name == nullptr || len <= 0)
        return FALSE;
    // The compared length never exceeds the field, so a longer len still compares only
    // PRESET_NAME_LEN bytes.
    size_t n = static_cast<size_t>(len < PRESET_NAME_LEN ? len : PRESET_NAME_LEN);
    // The worker's replies write the stored names.
    CCriticalSectionGuard guard(g_sendLock);
    for (int r = 0; r < NUM_STORED_PRESETS; ++r) {
        if (r != skip && std::memcmp(name, g_storedRecords[r].szName, n) == 0)
            return TRUE;
    }
    return FALSE;
}

CString GetLivePresetName()
{
    CCriticalSectionGuard guard(g_sendLock);
    // The read is done under g_sendLock because the worker's replies write this field.
    return CharsToString(g_liveRecord.szName, PRESET_NAME_LEN);
}

BOOL SetLivePresetName(const CString& strName)
{
    CParamWriteGuard guard;
    // Returns FALSE and leaves the live name unchanged when the encoded text does not fit.
    return StringToChars(g_liveRecord.szName, PRESET_NAME_LEN, strName);
}

void CopyLivePresetName(const char* pszName)
{
    CParamWriteGuard guard;
    // Copies exactly PRESET_NAME_LEN raw bytes with no conversion, so pszName must point to at
    // least that many bytes.
    std::memcpy(g_liveRecord.szName, pszName, PRESET_NAME_LEN);
}

void SetLastPresetName(const CString& strName)
{
    CParamWriteGuard guard;
    g_strLastPresetName = strName;
}

CString GetStoredPresetName(int nSlot)
{
    // nSlot is 1-based: slot 1 is g_storedRecords[0]. Any slot outside 1..NUM_STORED_PRESETS gives
    // an empty string.
    if (nSlot < 1 || nSlot > NUM_STORED_PRESETS)
        return CString();
    CCriticalSectionGuard guard(g_sendLock);
    return CharsToString(g_storedRecords[nSlot - 1].szName, PRESET_NAME_LEN);
}

void CopyStoredNameToLive(int nSlot)
{
    if (nSlot < 1 || nSlot > NUM_STORED_PRESETS)
        return;
    CParamWriteGuard guard;
    // This is a raw byte copy, so the trailing bytes after the name's NUL move as well.
    std::memcpy(g_liveRecord.szName, g_storedRecords[nSlot - 1].szName, PRESET_NAME_LEN);
}

void CopyStoredPresetName(int nSlot, const char* pszName)
{
    if (nSlot < 1 || nSlot > NUM_STORED_PRESETS)
        return;
    CParamWriteGuard guard;
    char* pField = g_storedRecords[nSlot - 1].szName;
    // A null name clears the whole stored field to NUL bytes.
    if (pszName != nullptr)
        std::memcpy(pField, pszName, PRESET_NAME_LEN);
    else
        std::memset(pField, 0, PRESET_NAME_LEN);
}
