/*
 * Backs CFile with a POSIX descriptor, CMemFile with a byte vector and CStdioFile with line reads
 * and writes over either. Every failure after opening goes through ThrowOsError, which maps errno
 * to a CFileException cause and throws with the stored name. Open alone reports failure through
 * its return value and the optional exception object. CStdioFile reads byte by byte through the
 * virtual Read, so the same line logic works on a memory file, and it converts between code-page
 * bytes and UTF-8.
 */
#include "platform/core/File.h"

#include "platform/core/CodePage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    // Turns Open's reported failure into a thrown exception.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Reopening quietly drops the descriptor that was open before.
    Abort();
    m_strFileName = lpszFileName;
    int flags = O_CLOEXEC;
    // Only the two low bits choose the access: 0 and the unused value 3 both open read-only.
    switch (nOpenFlags & 3) {
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    // A null name fails as ENOENT, which becomes fileNotFound.
    m_fd = lpszFileName ? ::open(lpszFileName, flags, 0644) : -1;
    // errno is taken at once, before fstat or close can change it; it is used only on failure.
    int osError = lpszFileName ? errno : ENOENT;
    struct stat st {};
    if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        // Windows cannot open a folder as a file either.
        ::close(m_fd);
        m_fd = -1;
        osError = EISDIR;
    }
    if (m_fd < 0) {
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(osError);
            pError->m_lOsError = osError;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    size_t done = 0;
    // Loops past short reads and EINTR until nCount bytes arrive or read returns 0 at the end of
    // the file.
    while (done < nCount) {
        ssize_t n = ::read(m_fd, static_cast<char*>(lpBuf) + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowOsError(errno);
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<UINT>(done);
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    size_t done = 0;
    while (done < nCount) {
        ssize_t n = ::write(m_fd, static_cast<const char*>(lpBuf) + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that makes no progress is reported as ENOSPC, so the loop cannot spin forever.
        if (n <= 0)
            ThrowOsError(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    // Any value other than end or current seeks from the beginning.
    int whence = nFrom == end ? SEEK_END : (nFrom == current ? SEEK_CUR : SEEK_SET);
    off_t pos = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
    if (pos < 0)
        ThrowOsError(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        ThrowOsError(m_fd < 0 ? EBADF : errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::Flush()
{
    // EINVAL and EROFS are ignored, as descriptors that do not support syncing give them.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        ThrowOsError(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    int fd = m_fd;
    // Cleared before close, so a throw leaves no stale descriptor and a second Close does nothing;
    // EINTR is not reported.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOsError(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFileName() const
{
    // Only '/' is treated as a folder separator.
    int slash = m_strFileName.ReverseFind('/');
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

void CFile::ThrowOsError(int osError) const
{
    AfxThrowFileException(CFileException::OsErrorToException(osError), osError, m_strFileName);
}

CMemFile::CMemFile(UINT nGrowBytes)
{
    // Only reserves capacity; the file starts empty.
    m_data.reserve(nGrowBytes);
}

// The third argument is ignored; the vector grows as it needs to.
CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT)
{
    if (lpBuffer)
        m_data.assign(lpBuffer, lpBuffer + nBufferSize);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (!m_bOpen)
        ThrowOsError(EBADF);
    // After a seek past the end no bytes are available and Read returns 0.
    size_t available = m_position < m_data.size() ? m_data.size() - m_position : 0;
    size_t n = std::min<size_t>(nCount, available);
    if (n > 0)
        std::memcpy(lpBuf, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (!m_bOpen)
        ThrowOsError(EBADF);
    if (nCount == 0)
        return;
    // Writing past the end grows the vector, and the gap before the write position fills with
    // zeros.
    if (m_position + nCount > m_data.size())
        m_data.resize(m_position + nCount);
    std::memcpy(m_data.data() + m_position, lpBuf, nCount);
    m_position += nCount;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (!m_bOpen)
        ThrowOsError(EBADF);
    LONGLONG base = nFrom == end ? static_cast<LONGLONG>(m_data.size())
                                 : (nFrom == current ? static_cast<LONGLONG>(m_position) : 0);
    LONGLONG pos = base + lOff;
    // Only negative positions fail; seeking past the end is allowed and the next write fills the
    // gap.
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    m_position = static_cast<size_t>(pos);
    return static_cast<ULONGLONG>(pos);
}

BOOL CStdioFile::ReadString(CString& rString)
{
    std::string line;
    char ch;
    bool any = false;
    // any is set by the first byte, so an empty line that ends with '\n' still returns TRUE.
    while (Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n')
            break;
        line.push_back(ch);
    }
    // Drops one '\r' so "\r\n" files read like "\n" files.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CodePageToUtf8(line);
    return any;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT n = 0;
    char ch;
    // Stops one byte short of nMax to leave room for the NUL; the bytes stay unconverted.
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        lpsz[n++] = ch;
        if (ch == '\n')
            break;
    }
    lpsz[n] = '\0';
    return n > 0 ? lpsz : nullptr;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        return;
    // The UTF-8 text is written as code-page bytes.
    std::string bytes = Utf8ToCodePage(lpsz);
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

