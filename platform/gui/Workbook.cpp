// Workbooks through libxlsxwriter.

#include "platform/gui/Workbook.h"

#include "platform/core/CodePage.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Text the workbook's XML can hold. A reader drops the whole sheet at the
// first ill-formed UTF-8 sequence or at U+FFFE or U+FFFF, which XML forbids:
// each becomes '?'. The writer escapes control characters itself.
std::string SheetText(const CString& text)
{
    std::string s = ValidUtf8(text.GetString());
    for (size_t pos = s.find("\xEF\xBF"); pos != std::string::npos; pos = s.find("\xEF\xBF", pos + 1))
        if (pos + 2 < s.size() && (s[pos + 2] == '\xBE' || s[pos + 2] == '\xBF'))
            s.replace(pos, 3, "?");
    return s;
}

} // namespace

CString AfxExcelWriterName()
{
    return "Excel Workbook (*.xlsx)";
}

BOOL AfxWriteExcelSheet(const CString& strPath, const CString& strSheet,
                        const std::vector<std::vector<CString>>& rows, CString& rError)
{
    // A short name of our own in the target's folder, so the rename stays
    // there and a target name near the length limit still fits.
    const std::string target(strPath.GetString());
    const size_t slash = target.rfind('/');
    std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".workbook-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        rError.Format("%s: %s", strPath.GetString(), std::strerror(errno));
        return FALSE;
    }
    // The finished file gets the usual permissions, not mkstemp's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);

    lxw_workbook* workbook = workbook_new(temp.c_str());
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook, SheetText(strSheet).c_str()) : nullptr;
    lxw_error error = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (size_t r = 0; r < rows.size() && error == LXW_NO_ERROR; ++r)
        for (size_t c = 0; c < rows[r].size() && error == LXW_NO_ERROR; ++c)
            error = worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                           SheetText(rows[r][c]).c_str(), nullptr);
    const lxw_error closed = workbook ? workbook_close(workbook) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        ::unlink(temp.c_str());
        rError.Format("%s: %s", strPath.GetString(), lxw_strerror(error));
        return FALSE;
    }
    if (std::rename(temp.c_str(), strPath) != 0) {
        rError.Format("%s: %s", strPath.GetString(), std::strerror(errno));
        ::unlink(temp.c_str());
        return FALSE;
    }
    return TRUE;
}
