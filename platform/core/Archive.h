#pragma once
// MFC-compatible archive over a CFile: little-endian values, no padding, no
// class tags, counts or versions. Strings are stored in the system code page
// behind the framework's length prefix:
//   length < 0xFF:   one length byte
//   length < 0xFFFE: 0xFF, 16-bit length
//   otherwise:       0xFF, 0xFFFF, 32-bit length
// On loading, 0xFF 0xFFFE announces UTF-16 text (a length prefix of its own
// follows, counting 2-byte characters), which is converted.
//
// Errors: a read past the end of the data throws CArchiveException*
// (endOfFile); writing into a loading archive throws readOnly, reading from a
// storing one writeOnly; failures of the file throw CFileException*. Nothing
// is read or written outside the data. Catch CException* and call Delete().

#include "platform/core/CString.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/WinTypes.h"

#include <vector>

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // A storing archive that was not closed writes its buffer (errors are
    // swallowed here; call Close to see them).
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }

    // Raw bytes. Read returns how many were available (fewer at the end).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Writes the buffer to the file.
    void Flush();
    // Flushes a storing archive and detaches from the file.
    void Close();
    // Detaches without writing anything more.
    void Abort();

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(char ch) { return *this << static_cast<BYTE>(ch); }
    CArchive& operator<<(WORD w);
    CArchive& operator<<(SHORT n) { return *this << static_cast<WORD>(n); }
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(int n) { return *this << static_cast<DWORD>(n); }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(const CString& str);
    CArchive& operator<<(const char* psz) { return *this << CString(psz); }
    // BOOL is int: store it as int; a bool has no archive form. A plain
    // long is 4 bytes in the stored files but 8 here, so it must be LONG.
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(long) = delete;
    CArchive& operator<<(unsigned long) = delete;

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(SHORT& n);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(int& n);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(CString& str);
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(unsigned long&) = delete;

    // Writes just the length prefix; reads one, returning the character
    // count and whether the text is UTF-16.
    void WriteStringLength(ULONGLONG nLength);
    ULONGLONG ReadStringLength(bool& bUtf16);

private:
    void EnsureFile() const;
    void CheckStoring() const;
    void CheckLoading() const;
    // Reads exactly nCount bytes or throws endOfFile.
    void ReadExact(void* lpBuf, UINT nCount);
    ULONGLONG ReadUInt64();
    [[noreturn]] void ThrowArchive(int cause) const;

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nBufSize;
    size_t m_nReadPos = 0;  // loading: next unread byte of m_buffer
};
