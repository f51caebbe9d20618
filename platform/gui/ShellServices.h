#pragma once
// File dialogs, the clipboard's text and shell open.

#include "platform/core/CString.h"
#include "platform/gui/WinGdi.h"

#include <functional>

class CWnd;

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
};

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

// Clipboard text (UTF-8); FALSE when there is none.
BOOL AfxSetClipboardText(const CString& text);
BOOL AfxGetClipboardText(CString& text);

// Opens a file or link with the desktop's handler; > 32 on success, as
// ShellExecute answers.
INT_PTR ShellExecute(HWND hwnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory,
                     int nShowCmd);
// The user's documents folder.
BOOL AfxGetDocumentsFolder(CString& path);
