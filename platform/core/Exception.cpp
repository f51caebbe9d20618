/*
 * Gives the framework's exceptions their messages and throw helpers. Each subclass overrides
 * ErrorText, and the public GetErrorMessage and ReportError both go through it. File and archive
 * errors pick a text by cause, insert the file name for "%1" and report the cause added to a base
 * resource number. The throw helpers allocate with new, so the catcher owns the object and must
 * call Delete().
 */
#include "platform/core/Exception.h"

#include "platform/core/Notice.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)

namespace {

// "%1" stands for the file name, as in the framework's texts.
CString withFileName(const char* text, const CString& fileName)
{
    CString result(text);
    // An empty name, as CMemFile errors carry, reads "an unnamed file".
    result.Replace("%1", fileName.IsEmpty() ? "an unnamed file" : fileName.GetString());
    return result;
}

} // namespace

CString CException::ErrorText(UINT& nHelpContext) const
{
    // The base class, like CUserException, has no text and help number 0.
    nHelpContext = 0;
    return CString();
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    UINT helpContext = 0;
    CString text = ErrorText(helpContext);
    if (pnHelpContext)
        *pnHelpContext = helpContext;
    if (lpszError && nMaxError > 0) {
        // Copies at most nMaxError - 1 bytes so the NUL always fits; nMaxError of 1 gives an empty
        // string.
        size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), nMaxError - 1);
        std::memcpy(lpszError, text.GetString(), n);
        lpszError[n] = '\0';
    }
    // TRUE only when there was text, even if none of it fit in the buffer.
    return !text.IsEmpty();
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    (void)nType;
    UINT helpContext = 0;
    CString text = ErrorText(helpContext);
    // Textless exceptions such as CUserException still show a notice, with the caller's message ID
    // as its code.
    if (text.IsEmpty()) {
        text = "An unsupported operation was attempted.";
        helpContext = nMessageID;
    }
    PostNotice(text, static_cast<int>(helpContext));
    // Always 1, since PostNotice does not wait for an answer.
    return 1;  // IDOK
}

int CFileException::OsErrorToException(LONG lOsError)
{
    // Turns an errno value into a CFileException cause.
    switch (lOsError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    case EIO:
        return hardIO;
    case ETXTBSY:
        return sharingViolation;
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        // Any other value, the constructor's default -1 among them, is genericException.
        return genericException;
    }
}

CString CFileException::ErrorText(UINT& nHelpContext) const
{
    static const char* const texts[] = {
        "No error occurred.",
        "An unexpected error occurred while accessing %1.",
        "%1 was not found.",
        "%1 contains an invalid path.",
        "%1 could not be opened because there are too many open files.",
        "Access to %1 was denied.",
        "An invalid file handle was associated with %1.",
        "%1 could not be removed because it is the current directory.",
        "%1 could not be created because the directory is full.",
        "Seek failed on %1",
        "A hardware I/O error was reported while accessing %1.",
        "A sharing violation occurred while accessing %1.",
        "A locking violation occurred while accessing %1.",
        "Disk full while accessing %1.",
        "An attempt was made to access %1 past its end.",
    };
    // Causes outside the enum fall back to genericException, so the table is never indexed out of
    // range. For fileNotFound (2) the help number is AFX_IDP_FILE_NONE + 2 and the text "%1 was
    // not found.".
    int cause = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : genericException;
    nHelpContext = AFX_IDP_FILE_NONE + static_cast<UINT>(cause);
    return withFileName(texts[cause], m_strFileName);
}

CString CArchiveException::ErrorText(UINT& nHelpContext) const
{
    static const char* const texts[] = {
        "No error occurred.",
        "An unexpected error occurred while accessing %1.",
        "An attempt was made to write to %1 while it was being read.",
        "An attempt was made to access %1 past its end.",
        "An attempt was made to read from %1 while it was being written.",
        "%1 has a bad format.",
        "%1 contained an unexpected object.",
        "%1 contains an incorrect schema.",
    };
    // The archive table ends at badSchema, so any larger cause reads as genericException.
    int cause = (m_cause >= 0 && m_cause <= badSchema) ? m_cause : genericException;
    nHelpContext = AFX_IDP_ARCH_NONE + static_cast<UINT>(cause);
    return withFileName(texts[cause], m_strFileName);
}

CString CMemoryException::ErrorText(UINT& nHelpContext) const
{
    nHelpContext = 0;
    return "Out of memory.";
}

CString CNotSupportedException::ErrorText(UINT& nHelpContext) const
{
    nHelpContext = 0;
    return "An unsupported operation was attempted.";
}

CString CResourceException::ErrorText(UINT& nHelpContext) const
{
    nHelpContext = 0;
    return "A required resource was unavailable.";
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // Thrown as a pointer, like all helpers below; whoever catches it must call Delete().
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowMemoryException()
{
    throw new CMemoryException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}

void AfxThrowUserException()
{
    throw new CUserException;
}
