// The parameter list exported to an Excel workbook: sheet "Rintu", a row of
// column titles, then one row per list item, every cell a string, written
// under the full path the save dialog returns.

#include "grid/DataViewDlg.h"

#include "model/AppGlobals.h"
#include "platform/core/FileSystem.h"
#include "platform/gui/App.h"
#include "platform/gui/ShellServices.h"
#include "platform/gui/Workbook.h"

#include <vector>

// Returns the name reported by AfxExcelWriterName only when it contains "Excel", and an empty
// string otherwise. ExportToExcel reads the empty string as having no writer and exports nothing.
CString CDataViewDlg::GetExcelDriverName()
{
    const CString name = AfxExcelWriterName();
    return name.Find("Excel") >= 0 ? name : CString();
}

BOOL CDataViewDlg::CreateFolderPath(const CString& strPath, BOOL bFileName)
{
    // The search starts at index 1, so a leading slash never yields an empty prefix. For
    // "/a/b/c.xlsx" this creates "/a" and then "/a/b". Failures, such as a folder that already
    // exists, are ignored.
    for (int nSlash = strPath.Find('/', 1); nSlash >= 0; nSlash = strPath.Find('/', nSlash + 1))
        CreateDirectory(strPath.Left(nSlash), nullptr);
    // With bFileName TRUE the last part is a file name and is not made a folder. The result only
    // reports whether strPath itself exists afterwards.
    if (!bFileName)
        CreateDirectory(strPath, nullptr);
    return GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES;
}

BOOL CDataViewDlg::AskExportFileName(CString& strFileName)
{
    const CString strInitial = CString(g_szStartDir) + "/MusicFile/Rintu";
    CFileDialog dlg(FALSE, "xlsx", strInitial, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, "Excel(*.xlsx)|*.xlsx||", this);
    // Any nonzero g_nLanguage selects the Chinese caption.
    dlg.m_ofn.lpstrTitle = g_nLanguage != 0 ? "导出" : "Load";
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strFileName = dlg.GetPathName();
    CreateFolderPath(strFileName, TRUE);
    return TRUE;
}

void CDataViewDlg::ExportToExcel(CListCtrl* pList, const CString& strSheet)
{
    // An empty list exports nothing, not even the title row.
    if (!pList || pList->GetItemCount() == 0)
        return;
    if (GetExcelDriverName().IsEmpty())
        return;
    CString strFile;
    if (!AskExportFileName(strFile))
        return;

    // rows[0] is the title row, filled by the loop below.
    std::vector<std::vector<CString>> rows(1);
    // The column count comes from the list itself: the loop stops at the first index GetColumn
    // refuses. Titles longer than 100 characters are cut, and the buffer stays zero-terminated.
    for (int col = 0;; ++col) {
        char szTitle[101] = {};
        LVCOLUMN column;
        column.mask = LVCF_TEXT;
        column.pszText = szTitle;
        column.cchTextMax = sizeof(szTitle) - 1;
        if (!pList->GetColumn(col, &column))
            break;
        rows[0].push_back(szTitle);
    }
    // Every item row gets exactly nCols texts, so all rows are as wide as the title row.
    const int nCols = static_cast<int>(rows[0].size());
    for (int item = 0; item < pList->GetItemCount(); ++item) {
        std::vector<CString>& row = rows.emplace_back();
        for (int col = 0; col < nCols; ++col)
            row.push_back(pList->GetItemText(item, col));
    }

    CString strError;
    // Success is silent. A failure shows the writer's error text after a prefix in the current
    // language.
    if (!AfxWriteExcelSheet(strFile, strSheet, rows, strError))
        AfxMessageBox((g_nLanguage != 0 ? CString("导出失败: ") : CString("Export failed: ")) + strError, MB_ICONWARNING);
}
