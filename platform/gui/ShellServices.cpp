// File dialogs, the clipboard and shell open.

#include "platform/gui/ShellServices.h"

#include "platform/core/FileSystem.h"
#include "platform/gui/WndImpl.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>

namespace {

// Implements the Windows file, folder, clipboard and shell calls over Qt. GetOpenFileName,
// GetSaveFileName and CFileDialog::DoModal each build an initial path and a Qt filter and pass
// them to chooseFiles, which asks an installed test chooser when one is set and otherwise shows a
// QFileDialog. The two API calls pack the result into the caller's buffers through putChoice,
// while CFileDialog keeps only the first path in m_strPath. SHBrowseForFolder runs the caller's
// callback to learn the start folder and returns a heap ITEMIDLIST that SHGetPathFromIDList reads
// and CoTaskMemFree deletes. The choosers and the shell opener live in statics that the Afx
// setters replace.
FileDialogChooser& chooser()
{
    // Built empty on first use. Until AfxSetFileDialogChooser installs one, chooseFiles tests it
    // as false and shows the Qt dialog.
    static FileDialogChooser c;
    return c;
}

FileDialogMultiChooser& multiChooser()
{
    static FileDialogMultiChooser c;
    return c;
}

FolderChooser& folderChooser()
{
    static FolderChooser c;
    return c;
}

QWidget* ownerWidget(HWND hOwner)
{
    // An unknown handle gives null, and the Qt dialogs then open without a parent.
    WindowData* wd = AfxWindowData(hOwner);
    return wd ? wd->Widget() : nullptr;
}

QString qs(const CString& s)
{
    // Reads the CString's bytes as UTF-8. cs below does the reverse, so non-ASCII paths survive
    // the round trip.
    return QString::fromUtf8(s.GetString());
}

CString cs(const QString& s)
{
    return s.toUtf8().toStdString();
}

// "Name\0*.x\0...\0\0" as MFC's "Name|*.x|...||".
CString barFilterOf(LPCTSTR lpstrFilter)
{
    CString out;
    // Each pass appends one NUL-ended piece and a bar, and stops at the empty piece made by the
    // double NUL. "Text\0*.txt\0\0" gives "Text|*.txt|", and the return makes it "Text|*.txt||". A
    // null filter gives "|", which QtFilterOf turns into an empty filter.
    for (const char* p = lpstrFilter; p && *p; p += std::strlen(p) + 1)
        out += CString(p) + "|";
    return out + "|";
}

// Writes the chosen paths into the caller's buffers as Windows does; FALSE
// when they do not fit.
BOOL putChoice(OPENFILENAME& ofn, const std::vector<CString>& paths)
{
    // paths must not be empty; both callers return before this when it is. With /a/x.txt and
    // /a/y.txt the buffer is "/a\0x.txt\0y.txt\0\0", 16 bytes, with the folder taken from the
    // first path.
    std::string buffer;
    QFileInfo first(qs(paths[0]));
    if (paths.size() == 1) {
        buffer = paths[0].str() + '\0';
    } else {
        buffer = cs(first.absolutePath()).str() + '\0';
        for (const CString& path : paths)
            buffer += cs(QFileInfo(qs(path)).fileName()).str() + '\0';
        buffer += '\0';
    }
    std::string title = cs(first.fileName()).str() + '\0';
    // Both sizes are checked before either memcpy, so on FALSE neither buffer is touched. The
    // sizes include the NULs, so a 10-character single path needs nMaxFile of at least 11.
    if (!ofn.lpstrFile || buffer.size() > ofn.nMaxFile)
        return FALSE;
    if (ofn.lpstrFileTitle && title.size() > ofn.nMaxFileTitle)
        return FALSE;
    std::memcpy(ofn.lpstrFile, buffer.data(), buffer.size());
    if (ofn.lpstrFileTitle)
        std::memcpy(ofn.lpstrFileTitle, title.data(), title.size());
    return TRUE;
}

// The paths the user (or the test chooser) picks; none on cancel.
std::vector<CString> chooseFiles(BOOL bOpen, DWORD dwFlags, const CString& initial, const CString& qtFilter,
                                 LPCTSTR lpszTitle, LPCTSTR lpszDefExt, HWND hOwner)
{
    AfxEnsureGuiApplication();
    QString title = qs(lpszTitle ? lpszTitle : "");
    std::vector<CString> paths;
    // Only the open dialog offers multiple selection. A save dialog with OFN_ALLOWMULTISELECT
    // falls to the single-path branch.
    if (bOpen && (dwFlags & OFN_ALLOWMULTISELECT)) {
        if (multiChooser()) {
            paths = multiChooser()(initial, qtFilter);
        } else {
            for (const QString& p : QFileDialog::getOpenFileNames(ownerWidget(hOwner), title, qs(initial), qs(qtFilter)))
                paths.push_back(cs(p));
        }
    } else {
        CString chosen;
        if (chooser())
            chosen = chooser()(bOpen, initial, qtFilter);
        else if (bOpen)
            chosen = cs(QFileDialog::getOpenFileName(ownerWidget(hOwner), title, qs(initial), qs(qtFilter)));
        else
            chosen = cs(QFileDialog::getSaveFileName(ownerWidget(hOwner), title, qs(initial), qs(qtFilter)));
        if (!chosen.IsEmpty()) {
            // The default extension is added only on save and only when the chosen name has no
            // suffix. "report" with "txt" becomes "report.txt", while "report.csv" stays as it is.
            if (!bOpen && lpszDefExt && *lpszDefExt && QFileInfo(qs(chosen)).suffix().isEmpty())
                chosen += CString(".") + lpszDefExt;
            paths.push_back(chosen);
        }
    }
    // A single missing file under OFN_FILEMUSTEXIST drops the whole choice, which callers treat as
    // a cancel. This also covers choosers that return paths that do not exist.
    if (bOpen && (dwFlags & OFN_FILEMUSTEXIST))
        for (const CString& path : paths)
            if (!QFileInfo::exists(qs(path)))
                return {};
    return paths;
}

// The folder itself or, when it is missing, the nearest one above it that
// exists (none: the working folder): a missing folder given to the dialog
// would be offered as the file name.
CString existingFolderOf(const CString& folder)
{
    if (folder.IsEmpty())
        return folder;
    QFileInfo info(qs(folder));
    // Climbs one level per pass: with /a/b/c missing and /a present, /a/b/c goes to /a/b and then
    // to /a. When absolutePath equals the path itself, the top has been reached and the result is
    // empty.
    while (!info.isDir()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return CString();
        info = QFileInfo(parent);
    }
    return cs(info.absoluteFilePath());
}

BOOL runFileDialog(OPENFILENAME* lpofn, BOOL bOpen)
{
    if (!lpofn || !lpofn->lpstrFile)
        return FALSE;
    OPENFILENAME& ofn = *lpofn;
    CString initial = existingFolderOf(ofn.lpstrInitialDir ? CString(ofn.lpstrInitialDir) : CString());
    CString name(ofn.lpstrFile);
    // Joins the buffer's name to the folder with exactly one slash, so "/tmp/" or "/tmp" with
    // "a.txt" both give "/tmp/a.txt". With no folder, the name is used as it stands.
    if (!name.IsEmpty())
        initial = initial.IsEmpty() ? name : initial.Right(1) == "/" ? initial + name : initial + "/" + name;
    // The NUL-separated filter becomes the bar form first, so the same QtFilterOf that CFileDialog
    // uses can convert it.
    std::vector<CString> paths = chooseFiles(bOpen, ofn.Flags, initial, CFileDialog::QtFilterOf(barFilterOf(ofn.lpstrFilter)),
                                             ofn.lpstrTitle, ofn.lpstrDefExt, ofn.hwndOwner);
    return !paths.empty() && putChoice(ofn, paths);
}

} // namespace

// The chosen path only. SHBrowseForFolder allocates it with new, and CoTaskMemFree deletes it.
struct ITEMIDLIST {
    CString path;
};

void AfxSetFileDialogChooser(FileDialogChooser c)
{
    // An empty function makes chooseFiles show the Qt dialog again; the other two setters work the
    // same way.
    chooser() = std::move(c);
}

void AfxSetFileDialogMultiChooser(FileDialogMultiChooser c)
{
    multiChooser() = std::move(c);
}

void AfxSetFolderChooser(FolderChooser c)
{
    folderChooser() = std::move(c);
}

BOOL GetOpenFileName(OPENFILENAME* lpofn)
{
    return runFileDialog(lpofn, TRUE);
}

BOOL GetSaveFileName(OPENFILENAME* lpofn)
{
    return runFileDialog(lpofn, FALSE);
}

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* lpbi)
{
    if (!lpbi)
        return nullptr;
    AfxEnsureGuiApplication();
    // The browser answers the callback's selection before it shows.
    CString start;
    // This handle is registered only while the callback runs. The callback's BFFM_SETSELECTION
    // lands in this lambda, which records the path only when wParam is nonzero and lParam is
    // non-null.
    HWND hBrowser = RegisterMessageTarget([&start](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if ((message == BFFM_SETSELECTIONA || message == BFFM_SETSELECTION) && wParam && lParam)
            start = reinterpret_cast<const char*>(lParam);
        return 0;
    });
    if (lpbi->lpfn)
        lpbi->lpfn(hBrowser, BFFM_INITIALIZED, 0, lpbi->lParam);
    // Unregistered before the dialog opens, so the lambda's reference to start is used only while
    // start is alive.
    UnregisterMessageTarget(hBrowser);
    CString title = lpbi->lpszTitle ? lpbi->lpszTitle : "";
    CString chosen = folderChooser() ? folderChooser()(title, start)
                                     : cs(QFileDialog::getExistingDirectory(ownerWidget(lpbi->hwndOwner), qs(title), qs(start)));
    // Anything of MAX_PATH bytes or more is treated as a cancel. SHGetPathFromIDList copies into a
    // MAX_PATH buffer, so 259 characters plus the NUL are the most it accepts.
    if (chosen.IsEmpty() || chosen.GetLength() >= MAX_PATH)
        return nullptr;
    if (lpbi->pszDisplayName) {
        std::string name = cs(QFileInfo(qs(chosen)).fileName()).str();
        std::memcpy(lpbi->pszDisplayName, name.c_str(), name.size() + 1);
    }
    return new ITEMIDLIST{chosen};
}

BOOL SHGetPathFromIDList(const ITEMIDLIST* pidl, char* pszPath)
{
    if (!pidl || !pszPath)
        return FALSE;
    // Copies the path with its NUL. SHBrowseForFolder rejected any path too long for MAX_PATH
    // before building pidl.
    std::memcpy(pszPath, pidl->path.GetString(), static_cast<size_t>(pidl->path.GetLength()) + 1);
    return TRUE;
}

void CoTaskMemFree(void* pv)
{
    // Deletes the pointer as an ITEMIDLIST, so only pointers from SHBrowseForFolder belong here.
    delete static_cast<ITEMIDLIST*>(pv);
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog), m_strDefExt(lpszDefExt), m_strFileName(lpszFileName), m_strFilter(lpszFilter),
      m_pParent(pParentWnd)
{
    // Only Flags and lpstrDefExt are set here. Callers may fill lpstrInitialDir and lpstrTitle
    // before DoModal, which reads them.
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrDefExt = lpszDefExt;
}

CString CFileDialog::QtFilterOf(LPCTSTR lpszFilter)
{
    CString filter(lpszFilter);
    std::vector<CString> parts;
    int pos = 0;
    while (pos < filter.GetLength()) {
        int bar = filter.Find('|', pos);
        if (bar < 0)
            bar = filter.GetLength();
        parts.push_back(filter.Mid(pos, bar - pos));
        pos = bar + 1;
    }
    CString out;
    // Walks name/pattern pairs. "Text (*.txt)|*.txt;*.log|All|*.*||" gives "Text (*.txt
    // *.log);;All (*.*)". The empty name from the closing "||", or an unpaired last name, ends the
    // walk.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].IsEmpty())
            break;
        CString patterns = parts[i + 1];
        patterns.Replace(';', ' ');
        if (!out.IsEmpty())
            out += ";;";
        // Qt shows the patterns itself when the name does not carry them.
        if (parts[i].Find('(') >= 0)
            out += parts[i].Left(parts[i].Find('(')).TrimRight() + " (" + patterns + ")";
        else
            out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

INT_PTR CFileDialog::DoModal()
{
    CString initial = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
    if (!m_strFileName.IsEmpty())
        initial = initial.IsEmpty() ? m_strFileName : initial + "/" + m_strFileName;
    // Multiple selection is masked off because CFileDialog keeps a single path. Here the initial
    // folder is passed as given, joined to the name with "/".
    std::vector<CString> paths = chooseFiles(m_bOpen, m_ofn.Flags & ~OFN_ALLOWMULTISELECT, initial, QtFilterOf(m_strFilter),
                                             m_ofn.lpstrTitle, m_strDefExt, m_pParent ? m_pParent->m_hWnd : nullptr);
    if (paths.empty())
        return IDCANCEL;
    m_strPath = paths[0];
    if (!(m_ofn.Flags & OFN_NOCHANGEDIR))
        SetCurrentDirectory(GetFolderPath());
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    // completeBaseName drops only the last suffix, so for "a.tar.gz" the title is "a.tar" and
    // GetFileExt gives "gz".
    return QFileInfo(QString::fromUtf8(m_strPath.GetString())).fileName().toUtf8().toStdString();
}

CString CFileDialog::GetFileTitle() const
{
    return QFileInfo(QString::fromUtf8(m_strPath.GetString())).completeBaseName().toUtf8().toStdString();
}

CString CFileDialog::GetFileExt() const
{
    return QFileInfo(QString::fromUtf8(m_strPath.GetString())).suffix().toUtf8().toStdString();
}

CString CFileDialog::GetFolderPath() const
{
    return QFileInfo(QString::fromUtf8(m_strPath.GetString())).absolutePath().toUtf8().toStdString();
}

BOOL AfxSetClipboardText(const CString& text)
{
    AfxEnsureGuiApplication();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.GetString()));
    return TRUE;
}

BOOL AfxGetClipboardText(CString& text)
{
    AfxEnsureGuiApplication();
    QString s = QGuiApplication::clipboard()->text();
    text = s.toUtf8().toStdString();
    // Empty clipboard text also gives FALSE, and text is still overwritten with the empty string.
    return !s.isEmpty();
}

namespace {

ShellOpener g_shellOpener;

} // namespace

ShellOpener AfxSetShellOpener(ShellOpener opener)
{
    // After the swap, opener holds the previous function, so the caller can restore it later.
    std::swap(g_shellOpener, opener);
    return opener;
}

INT_PTR ShellExecute(HWND hwnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory,
                     int nShowCmd)
{
    (void)hwnd;
    (void)lpOperation;
    (void)lpParameters;
    (void)nShowCmd;
    AfxEnsureGuiApplication();
    if (!lpFile || !*lpFile)
        return 2;
    QString file = QString::fromUtf8(lpFile);
    // fromUserInput resolves a relative name against lpDirectory, or "." when that is null, and
    // reads a bare name as a local file. A link such as an http URL is not local and skips the
    // existence check.
    QUrl url = QUrl::fromUserInput(file, QString::fromUtf8(lpDirectory ? lpDirectory : "."), QUrl::AssumeLocalFile);
    if (url.isLocalFile()) {
        const QFileInfo info(url.toLocalFile());
        if (!info.exists() || !info.isReadable())
            return 2;  // ERROR_FILE_NOT_FOUND
    }
    // A local target is handed to the opener as a plain path, not as a file URL.
    const CString target = (url.isLocalFile() ? url.toLocalFile() : url.toString()).toUtf8().toStdString();
    const BOOL bOpened = g_shellOpener ? g_shellOpener(target) : QDesktopServices::openUrl(url);
    // 42 has no meaning of its own beyond being above 32, which callers read as success.
    return bOpened ? 42 : 31;  // SE_ERR_NOASSOC
}

BOOL AfxGetProgramFolder(CString& path)
{
    AfxEnsureGuiApplication();
    const QString folder = QCoreApplication::applicationDirPath();
    path = folder.toUtf8().toStdString();
    return !folder.isEmpty();
}

BOOL AfxGetDocumentsFolder(CString& path)
{
    // Needs no application object, unlike applicationDirPath above; an unknown location gives
    // FALSE.
    QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    path = p.toUtf8().toStdString();
    return !p.isEmpty();
}
