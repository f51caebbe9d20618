#pragma once
// File dialogs, the clipboard's text and shell open.

#include "platform/core/CString.h"
#include "platform/gui/WinGdi.h"

#include <functional>
#include <vector>

class CWnd;

// Room for a path, with its NUL.
constexpr int MAX_PATH = 260;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    DWORD Flags = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    LPCTSTR lpstrDefExt = nullptr;
    // For GetOpenFileName/GetSaveFileName: the owner, a filter of
    // "Name\0*.x\0...\0\0", the file buffer (in: the initial name, out: the
    // choice) and the title buffer (out: the chosen file's name).
    HWND hwndOwner = nullptr;
    LPCTSTR lpstrFilter = nullptr;
    char* lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
};

// The open and save dialogs on an OPENFILENAME. One file gives its path in
// lpstrFile; several (OFN_ALLOWMULTISELECT) give the folder, then each
// name, each ended by a NUL, and a second NUL at the end. FALSE on cancel
// or when the choice does not fit the buffers, which then stay as they were.
BOOL GetOpenFileName(OPENFILENAME* lpofn);
BOOL GetSaveFileName(OPENFILENAME* lpofn);

// The folder browser. Before it shows, the callback gets BFFM_INITIALIZED
// with the browser's handle and lParam; sending the browser
// BFFM_SETSELECTION (wParam TRUE, lParam a path) opens it at that folder.
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SETSELECTION = 0x467;
constexpr UINT BFFM_SETSELECTIONA = 0x466;
constexpr UINT BIF_RETURNONLYFSDIRS = 0x1;
using BFFCALLBACK = int (*)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
struct BROWSEINFO {
    HWND hwndOwner = nullptr;
    LPITEMIDLIST pidlRoot = nullptr;
    char* pszDisplayName = nullptr;  // MAX_PATH bytes: the chosen folder's name
    LPCTSTR lpszTitle = nullptr;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};
// The chosen folder, freed with CoTaskMemFree; NULL on cancel.
LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* lpbi);
// The folder's path into a MAX_PATH buffer.
BOOL SHGetPathFromIDList(const ITEMIDLIST* pidl, char* pszPath);
void CoTaskMemFree(void* pv);

// Open or save dialog over QFileDialog. The filter is MFC's
// "Name|*.x|Other|*.y||". After IDOK the chosen file's folder becomes the
// current directory (as the Windows dialog leaves it) unless
// OFN_NOCHANGEDIR; the save dialog adds the default extension.
class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    OPENFILENAME m_ofn;

    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_strPath; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFileExt() const;
    CString GetFolderPath() const;

    // The Qt filter string of an MFC filter (pure, for tests).
    static CString QtFilterOf(LPCTSTR lpszFilter);

private:
    BOOL m_bOpen;
    CString m_strDefExt;
    CString m_strFileName;
    CString m_strFilter;
    CWnd* m_pParent;
    CString m_strPath;
};

// Tests and headless runs answer the file dialogs (empty = cancel).
using FileDialogChooser = std::function<CString(BOOL bOpen, const CString& initialPath, const CString& qtFilter)>;
void AfxSetFileDialogChooser(FileDialogChooser chooser);
// ... and an open dialog with multiple selection (no paths = cancel) ...
using FileDialogMultiChooser = std::function<std::vector<CString>(const CString& initialPath, const CString& qtFilter)>;
void AfxSetFileDialogMultiChooser(FileDialogMultiChooser chooser);
// ... and the folder browser (empty = cancel).
using FolderChooser = std::function<CString(const CString& title, const CString& startFolder)>;
void AfxSetFolderChooser(FolderChooser chooser);

// Clipboard text (UTF-8); FALSE when there is none.
BOOL AfxSetClipboardText(const CString& text);
BOOL AfxGetClipboardText(CString& text);

// Opens a file or link with the desktop's opener; > 32 on success, as
// ShellExecute answers: 2 for a file that is missing or cannot be read, 31
// when no opener takes it. A file of a type without a viewer is the
// desktop's to report.
INT_PTR ShellExecute(HWND hwnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory,
                     int nShowCmd);
// Tests and headless runs: the desktop's opener that ShellExecute hands a
// local path or a link to (TRUE when it took it). An empty function
// restores the desktop's (QDesktopServices). Returns the previous one.
using ShellOpener = std::function<BOOL(const CString& strTarget)>;
ShellOpener AfxSetShellOpener(ShellOpener opener);
// The folder of the running program (not the working directory).
BOOL AfxGetProgramFolder(CString& path);
// The user's documents folder.
BOOL AfxGetDocumentsFolder(CString& path);
