#pragma once
// One sheet of text cells written as an Excel workbook (.xlsx). The workbook
// is written beside the target under a temporary name and renamed over the
// target once complete, so a failed write leaves an existing file as it was.

#include "platform/core/CString.h"

#include <vector>

// The name the export looks for among the installed writers.
CString AfxExcelWriterName();

// Row 0 first; every cell a string. Text the workbook cannot hold (ill-formed
// UTF-8, U+FFFE, U+FFFF) is written as '?'. FALSE with the reason in rError
// when the workbook could not be written.
BOOL AfxWriteExcelSheet(const CString& strPath, const CString& strSheet,
                        const std::vector<std::vector<CString>>& rows, CString& rError);
