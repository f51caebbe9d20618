#pragma once
// The framework's exceptions. As in MFC they are thrown as pointers made with
// new; the catcher reports or ignores them and calls Delete():
//     catch (CException* e) { e->ReportError(); e->Delete(); }
// ReportError shows the text through PostNotice with the error's string
// resource number as the caption code, and does not wait.

#include "platform/core/CString.h"
#include "platform/core/Object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    // FALSE when there is no text. pnHelpContext gets the resource number.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);
    void Delete() { delete this; }

protected:
    // The message text and its resource number.
    virtual CString ErrorText(UINT& nHelpContext) const;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
    {
    }
    // Cause for an errno value.
    static int OsErrorToException(LONG lOsError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

protected:
    CString ErrorText(UINT& nHelpContext) const override;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName)
    {
    }

    int m_cause;
    CString m_strFileName;

protected:
    CString ErrorText(UINT& nHelpContext) const override;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
protected:
    CString ErrorText(UINT& nHelpContext) const override;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
protected:
    CString ErrorText(UINT& nHelpContext) const override;
};

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
protected:
    CString ErrorText(UINT& nHelpContext) const override;
};

// An error the user has been told of already (a failed data exchange); it
// carries no text.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
};

// The framework's string resource numbers of the error texts.
// File and archive errors report cause + these; the simple exceptions 0.
constexpr UINT AFX_IDP_ARCH_NONE = 0xF1A0;
constexpr UINT AFX_IDP_FILE_NONE = 0xF1C0;

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
