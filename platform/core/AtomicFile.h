#pragma once
// A file that replaces its target only once it is completely written: Open
// creates a temporary file in the target's folder, Commit flushes it and
// renames it over the target. Until Commit succeeds, and after any failure,
// the target keeps its old content; the temporary file is removed when the
// object is aborted or destroyed without a Commit.

#include "platform/core/File.h"

class CAtomicFile : public CFile {
    DECLARE_DYNAMIC(CAtomicFile)
public:
    CAtomicFile() = default;
    ~CAtomicFile() override;

    // Always creates and writes; the other flags are ignored. FALSE (with the
    // error filled in) when no temporary file can be made beside the target.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    // Puts the written file in the target's place; throws CFileException*
    // when that fails, leaving the target as it was.
    void Commit();
    // Commit, as a written file is closed.
    void Close() override;
    // Drops the written data; the target stays as it was.
    void Abort() override;

private:
    void RemoveTemp();

    CString m_strTempName;
};
