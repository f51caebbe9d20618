#pragma once
// The open and save dialogs and the folder browser behind one small class:
// it fills the dialog record itself and splits the chosen path into its
// parts. Paths use '/'. The filter is the record's "Name\0*.x\0...\0\0".

#include "platform/core/Map.h"
#include "platform/gui/ShellServices.h"

class CWnd;

class CFileDialogST {
public:
    CFileDialogST(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                  DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                  CWnd* pParentWnd = nullptr);
    // Everything empty, an open dialog: for SelectFolder.
    CFileDialogST();
    virtual ~CFileDialogST() = default;
    CFileDialogST(const CFileDialogST&) = delete;
    CFileDialogST& operator=(const CFileDialogST&) = delete;

    // IDOK when a file was chosen, else IDCANCEL (the buffers keep what
    // they held).
    virtual INT_PTR DoModal();

    CString GetPathName() const;
    // The name with its extension, as the dialog gave it.
    CString GetFileName() const;
    CString GetFileTitle() const;
    // With its dot.
    CString GetFileExt() const;
    // Drive and folder, ending in the separator.
    CString GetFileDir() const;
    // Empty for '/' paths.
    CString GetFileDrive() const;

    // The chosen files one by one (several with OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    // The folder browser, opening at lpszStartFolder when given.
    INT_PTR SelectFolder(LPCTSTR lpszTitle = nullptr, LPCTSTR lpszStartFolder = nullptr,
                         UINT ulFlags = BIF_RETURNONLYFSDIRS, CWnd* pParentWnd = nullptr);
    CString GetSelectedFolder() const { return m_szSelectedFolder; }

    OPENFILENAME m_ofn;

protected:
    static int BrowseFolderCallback(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);
    void SplitPath(CString* pDrive, CString* pDir, CString* pName, CString* pExt) const;

    BOOL m_bOpenFileDialog = TRUE;
    char m_szFile[MAX_PATH] = {};
    char m_szFileTitle[MAX_PATH] = {};
    char m_szSelectedFolder[MAX_PATH] = {};
};
