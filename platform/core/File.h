#pragma once
// Binary files (MFC CFile over a POSIX descriptor) and an in-memory file
// (CMemFile). Failures throw CFileException* as in MFC, except Open, which
// returns FALSE and fills the optional exception object.

#include "platform/core/Exception.h"
#include "platform/core/Object.h"

#include <vector>

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Throws CFileException* when the file cannot be opened.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Share modes are not enforced. modeCreate empties an existing file
    // unless modeNoTruncate is given.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // Bytes read; fewer than asked at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    virtual ULONGLONG GetLength() const;
    virtual void Flush();
    virtual void Close();
    // Close without throwing.
    virtual void Abort();
    virtual BOOL IsOpen() const { return m_fd >= 0; }

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

protected:
    [[noreturn]] void ThrowOsError(int osError) const;

    int m_fd = -1;
    CString m_strFileName;
};

// A growable file in memory; reading starts at the beginning.
class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Starts with a copy of the given bytes (the caller's buffer is not
    // written to).
    CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);

    BOOL Open(LPCTSTR, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_data.size(); }
    void Flush() override {}
    void Close() override { m_bOpen = false; }
    void Abort() override { m_bOpen = false; }
    BOOL IsOpen() const override { return m_bOpen; }

    // The file's content.
    const std::vector<BYTE>& GetData() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    size_t m_position = 0;
    bool m_bOpen = true;
};

// Text lines over a file. Lines end with '\n' ("\r\n" is read as well); the
// text is program UTF-8 and the file holds system code-page bytes.
class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile(lpszFileName, nOpenFlags) {}

    // The next line without its end; FALSE at the end of the file.
    BOOL ReadString(CString& rString);
    // At most nMax - 1 bytes of the next line, its '\n' kept (as fgets);
    // NULL at the end of the file. The bytes are code-page bytes.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // Writes the text as it is (no line end added).
    void WriteString(LPCTSTR lpsz);
};

