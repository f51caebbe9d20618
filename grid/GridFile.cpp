// The grid's texts as a comma-separated text file: line 0 the headings of
// row 0, line k the texts of row k. Fields are not quoted, so a comma in a
// text splits it when the file is read back.

#include "grid/GridCtrl.h"

#include "platform/core/File.h"

#include <vector>

namespace {

std::vector<CString> splitFields(const CString& line)
{
    std::vector<CString> fields;
    int nStart = 0;
    for (int nComma = line.Find(','); nComma >= 0; nComma = line.Find(',', nStart)) {
        fields.push_back(line.Mid(nStart, nComma - nStart));
        nStart = nComma + 1;
    }
    fields.push_back(line.Mid(nStart));
    return fields;
}

// Opens the file and runs the job on it; a failure to open, read or write
// is reported in the framework's file-error box and answers FALSE.
template <class Job>
BOOL withFile(LPCTSTR fileName, UINT nOpenFlags, const Job& job)
{
    CStdioFile file;
    CFileException ex;
    if (!file.Open(fileName, nOpenFlags, &ex)) {
        ex.ReportError();
        return FALSE;
    }
    try {
        job(file);
        file.Close();
    } catch (CFileException* e) {
        e->ReportError();
        e->Delete();
        file.Abort();
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL CGridCtrl::Save(LPCTSTR fileName)
{
    return withFile(fileName, CFile::modeWrite | CFile::modeCreate | CFile::typeText, [this](CStdioFile& file) {
        for (int row = 0; row < GetRowCount(); ++row) {
            CString strLine;
            for (int col = 0; col < GetColumnCount(); ++col) {
                strLine += GetItemText(row, col);
                strLine += col + 1 < GetColumnCount() ? "," : "\n";
            }
            file.WriteString(strLine);
        }
    });
}

BOOL CGridCtrl::Load(LPCTSTR fileName)
{
    return withFile(fileName, CFile::modeRead | CFile::typeText, [this](CStdioFile& file) {
        DeleteAllItems();
        CString strLine;
        for (int nLine = 0; file.ReadString(strLine); ++nLine) {
            const std::vector<CString> fields = splitFields(strLine);
            if (nLine == 0) {
                for (const CString& heading : fields)
                    InsertColumn(heading, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                continue;
            }
            const int nRow = InsertRow(fields[0]);
            for (size_t i = 1; i < fields.size(); ++i)
                SetItemText(nRow, static_cast<int>(i), fields[i]);
        }
        AutoSizeColumns();
    });
}
