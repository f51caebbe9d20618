/*
 * Wraps the system open/save dialog and the folder browser around buffers inside the object. m_ofn
 * points at m_szFile and m_szFileTitle, DoModal fills them, and the getters read them back. The
 * path getters all split m_szFile through SplitPath. GetStartPosition and GetNextPathName walk a
 * multi-select result, which is a directory followed by file names.
 */
#include "controls/FileDialogST.h"

#include "platform/gui/Wnd.h"

#include <cstring>

CFileDialogST::CFileDialogST(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                             LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog)
{
    m_ofn.lpstrDefExt = lpszDefExt;
    // This constructor always adds OFN_EXPLORER, so names are zero-separated. The default
    // constructor leaves Flags 0, which GetNextPathName reads as space-separated.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.lpstrFilter = lpszFilter;
    // The caller's name is copied: its own buffer may be shorter than a path.
    CopyTextToBuffer(m_szFile, sizeof m_szFile, lpszFileName);
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = sizeof m_szFile;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
}

CFileDialogST::CFileDialogST()
{
    m_ofn.Flags = 0;
}

INT_PTR CFileDialogST::DoModal()
{
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    BOOL bOk = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    return bOk ? IDOK : IDCANCEL;
}

CString CFileDialogST::GetPathName() const
{
    return m_szFile;
}

CString CFileDialogST::GetFileName() const
{
    return m_szFileTitle;
}

void CFileDialogST::SplitPath(CString* pDrive, CString* pDir, CString* pName, CString* pExt) const
{
    CString path = m_szFile;
    CString drive;
    // Example: "C:\a\b.txt" splits into drive "C:", dir "\a\", name "b" and ext ".txt".
    if (path.GetLength() >= 2 && path[1] == ':') {
        drive = path.Left(2);
        path = path.Mid(2);
    }
    // With no slash, nSlash is -1, so dir is empty and name is the whole rest.
    int nSlash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    CString dir = path.Left(nSlash + 1);
    CString name = path.Mid(nSlash + 1);
    int nDot = name.ReverseFind('.');
    // Only the last dot counts and ext keeps it: "a.tar.gz" gives "a.tar" and ".gz".
    CString ext = nDot >= 0 ? name.Mid(nDot) : CString();
    if (nDot >= 0)
        name = name.Left(nDot);
    *pDrive = drive;
    *pDir = dir;
    *pName = name;
    *pExt = ext;
}

CString CFileDialogST::GetFileTitle() const
{
    CString drive, dir, name, ext;
    SplitPath(&drive, &dir, &name, &ext);
    return name;
}

CString CFileDialogST::GetFileExt() const
{
    CString drive, dir, name, ext;
    SplitPath(&drive, &dir, &name, &ext);
    return ext;
}

CString CFileDialogST::GetFileDir() const
{
    CString drive, dir, name, ext;
    SplitPath(&drive, &dir, &name, &ext);
    return drive + dir;
}

CString CFileDialogST::GetFileDrive() const
{
    CString drive, dir, name, ext;
    SplitPath(&drive, &dir, &name, &ext);
    return drive;
}

POSITION CFileDialogST::GetStartPosition() const
{
    // A position is a pointer into m_szFile; the buffer's start means the first call.
    return reinterpret_cast<POSITION>(const_cast<char*>(m_szFile));
}

CString CFileDialogST::GetNextPathName(POSITION& pos) const
{
    const char* const begin = m_szFile;
    const char* const end = m_szFile + sizeof m_szFile;
    const char* p = reinterpret_cast<const char*>(pos);
    if (!p || p < begin || p >= end) {
        pos = nullptr;
        return CString();
    }
    const char delim = (m_ofn.Flags & OFN_EXPLORER) ? '\0' : ' ';
    // Reads stop at the buffer's end whatever it holds.
    auto upTo = [end](const char* from, char stop) {
        while (from < end && *from && *from != stop)
            ++from;
        return from;
    };
    const char* dirEnd = upTo(begin, delim);
    if (p == begin) {
        // For a single result (the flag is off, or nothing follows the first delimiter), the whole
        // first string is the path and iteration ends.
        if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || dirEnd + 1 >= end || *dirEnd != delim || !dirEnd[1]) {
            pos = nullptr;
            return CString(std::string(begin, upTo(begin, '\0')));
        }
        p = dirEnd + 1;
    }
    CString dir(std::string(begin, dirEnd));
    const char* nameEnd = upTo(p, delim);
    CString name(std::string(p, nameEnd));
    const char* next = nameEnd + 1;
    // Example with explorer names: "C:\d\0a\0b\0\0" yields "C:\d/a", then "C:\d/b", with pos NULL
    // after it.
    pos = (nameEnd < end && *nameEnd == delim && next < end && *next) ? reinterpret_cast<POSITION>(const_cast<char*>(next))
                                                                      : nullptr;
    // A directory that ends in a slash, such as "C:\", gets no second one.
    if (!dir.IsEmpty() && (dir.Right(1) == "/" || dir.Right(1) == "\\"))
        return dir + name;
    return dir + "/" + name;
}

int CFileDialogST::BrowseFolderCallback(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    // Once the browser is up, lParam, the start folder string, selects that folder; with NULL the
    // default start stays.
    if (uMsg == BFFM_INITIALIZED && lpData)
        ::SendMessage(hwnd, BFFM_SETSELECTIONA, TRUE, lpData);
    return 0;
}

INT_PTR CFileDialogST::SelectFolder(LPCTSTR lpszTitle, LPCTSTR lpszStartFolder, UINT ulFlags, CWnd* pParentWnd)
{
    BROWSEINFO bi;
    bi.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    bi.pszDisplayName = m_szSelectedFolder;
    bi.lpszTitle = lpszTitle;
    bi.ulFlags = ulFlags;
    bi.lpfn = BrowseFolderCallback;
    bi.lParam = reinterpret_cast<LPARAM>(lpszStartFolder);
    LPITEMIDLIST pidl = ::SHBrowseForFolder(&bi);
    if (!pidl)
        return IDCANCEL;
    // A chosen item with no file-system path also gives IDCANCEL; the item list is freed either
    // way.
    INT_PTR nResult = ::SHGetPathFromIDList(pidl, m_szSelectedFolder) ? IDOK : IDCANCEL;
    ::CoTaskMemFree(pidl);
    return nResult;
}
