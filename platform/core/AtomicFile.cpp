/*
 * Writes a file beside its target and renames it over the target only on Commit, so readers see
 * either the old content or the complete new one. Open makes a uniquely named temporary file in
 * the same folder. Commit syncs and closes it, then renames it. Abort and the destructor unlink
 * any temporary file that was not committed.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CAtomicFile, CFile)

CAtomicFile::~CAtomicFile()
{
    Abort();
}

BOOL CAtomicFile::Open(LPCTSTR lpszFileName, UINT, CFileException* pError)
{
    // Drops any temporary file left from an earlier Open, so one object never owns two.
    Abort();
    m_strFileName = lpszFileName;
    int osError = ENOENT;
    if (lpszFileName && *lpszFileName) {
        std::string temp = std::string(lpszFileName) + ".XXXXXX";
        m_fd = ::mkostemp(temp.data(), O_CLOEXEC);
        // errno is taken right after mkostemp, before fchmod can change it. An empty or null name
        // reports ENOENT.
        osError = errno;
        if (m_fd >= 0) {
            m_strTempName = temp.c_str();
            ::fchmod(m_fd, 0644);
        }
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

void CAtomicFile::Commit()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // The handle is cleared before any step that can fail, so after a throw nothing here touches
    // it again.
    m_fd = -1;
    int osError = 0;
    // EINVAL and EROFS from fsync mean the file cannot be synced, not that the data is bad, so
    // they do not stop the rename.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        osError = errno;
    if (::close(fd) != 0 && errno != EINTR && !osError)
        osError = errno;
    if (!osError && ::rename(m_strTempName.GetString(), m_strFileName.GetString()) != 0)
        osError = errno;
    if (osError) {
        RemoveTemp();
        ThrowOsError(osError);
    }
    // After the rename the temporary name belongs to the target, so it is forgotten rather than
    // unlinked later.
    m_strTempName.Empty();
}

void CAtomicFile::Close()
{
    Commit();
}

void CAtomicFile::Abort()
{
    CFile::Abort();
    RemoveTemp();
}

void CAtomicFile::RemoveTemp()
{
    if (!m_strTempName.IsEmpty())
        ::unlink(m_strTempName.GetString());
    m_strTempName.Empty();
}
