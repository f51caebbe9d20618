// File dialogs, the clipboard and shell open.

#include "platform/gui/ShellServices.h"

#include "platform/core/FileSystem.h"
#include "platform/gui/WndImpl.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>

namespace {

FileDialogChooser& chooser()
{
    static FileDialogChooser c;
    return c;
}

} // namespace

void AfxSetFileDialogChooser(FileDialogChooser c)
{
    chooser() = std::move(c);
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog), m_strDefExt(lpszDefExt), m_strFileName(lpszFileName), m_strFilter(lpszFilter),
      m_pParent(pParentWnd)
{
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
    AfxEnsureGuiApplication();
    CString initial = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
    if (!m_strFileName.IsEmpty())
        initial = initial.IsEmpty() ? m_strFileName : initial + "/" + m_strFileName;
    CString qtFilter = QtFilterOf(m_strFilter);
    CString chosen;
    if (chooser()) {
        chosen = chooser()(m_bOpen, initial, qtFilter);
    } else {
        WindowData* parent = AfxWindowData(m_pParent ? m_pParent->m_hWnd : nullptr);
        QWidget* w = parent ? parent->Widget() : nullptr;
        QString title = QString::fromUtf8(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "");
        QString path = m_bOpen ? QFileDialog::getOpenFileName(w, title, QString::fromUtf8(initial.GetString()),
                                                              QString::fromUtf8(qtFilter.GetString()))
                               : QFileDialog::getSaveFileName(w, title, QString::fromUtf8(initial.GetString()),
                                                              QString::fromUtf8(qtFilter.GetString()));
        chosen = path.toUtf8().toStdString();
    }
    if (chosen.IsEmpty())
        return IDCANCEL;
    if (!m_bOpen && !m_strDefExt.IsEmpty() && QFileInfo(QString::fromUtf8(chosen.GetString())).suffix().isEmpty())
        chosen += "." + m_strDefExt;
    if (m_bOpen && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !QFileInfo::exists(QString::fromUtf8(chosen.GetString())))
        return IDCANCEL;
    m_strPath = chosen;
    if (!(m_ofn.Flags & OFN_NOCHANGEDIR))
        SetCurrentDirectory(GetFolderPath());
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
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
    return !s.isEmpty();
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
    QUrl url = QUrl::fromUserInput(file, QString::fromUtf8(lpDirectory ? lpDirectory : "."), QUrl::AssumeLocalFile);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return 2;  // ERROR_FILE_NOT_FOUND
    return QDesktopServices::openUrl(url) ? 42 : 31;
}

BOOL AfxGetDocumentsFolder(CString& path)
{
    QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    path = p.toUtf8().toStdString();
    return !p.isEmpty();
}
