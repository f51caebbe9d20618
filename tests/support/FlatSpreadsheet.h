/*
 * Reads workbooks back for tests: soffice converts a workbook to a flat OpenDocument spreadsheet
 * (.fods) and its XML is parsed into FlatSheet records. ConvertToFlatSpreadsheet runs the
 * conversion with a user profile in a given directory, FileBytes loads the converted file, and
 * ReadFlatSpreadsheet turns its XML into sheets of text rows. HaveProgram reports whether the
 * shell can find a named program. Every cell comes back as text, and each sheet records whether
 * any cell declared a value type other than string.
 */
#pragma once
// Workbooks read back by LibreOffice: converted to a flat OpenDocument
// spreadsheet with a private profile, then read sheet by sheet, every cell
// as text.

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct FlatSheet {
    std::string name;
    std::vector<std::vector<std::string>> rows;
    // Stays true until a cell in the sheet declares an office:value-type other than "string".
    // Cells with no type leave it true.
    bool bAllStrings = true;
};

// The sheets of a flat OpenDocument spreadsheet. Repeated cells and rows
// are spelled out (the long empty runs that fill a sheet to its end are
// dropped), and trailing empty cells and rows are cut.
inline std::vector<FlatSheet> ReadFlatSpreadsheet(const std::string& xml)
{
    std::vector<FlatSheet> sheets;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    // Points to the row being filled in the last sheet, and is null between rows. Cells met while
    // it is null are ignored.
    std::vector<std::string>* pRow = nullptr;
    // The repeat counts of the current row and cell, read at the start tag and used at the end
    // tag.
    int nRowRepeat = 1;
    int nCellRepeat = 1;
    std::string cell;
    bool bInCell = false;
    bool bInPara = false;
    // A missing, unparsable, zero or negative count gives 1. For example, "3" gives 3, and an
    // absent attribute gives 1.
    auto repeat = [](const QXmlStreamAttributes& a, const char* name) {
        const int n = a.value(QString::fromLatin1(name)).toInt();
        return n > 0 ? n : 1;
    };
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.qualifiedName().toString();
        if (reader.isStartElement()) {
            const QXmlStreamAttributes a = reader.attributes();
            if (name == "table:table") {
                sheets.push_back({a.value("table:name").toString().toStdString(), {}, true});
            } else if (name == "table:table-row" && !sheets.empty()) {
                nRowRepeat = repeat(a, "table:number-rows-repeated");
                pRow = &sheets.back().rows.emplace_back();
            } else if ((name == "table:table-cell" || name == "table:covered-table-cell") && pRow) {
                nCellRepeat = repeat(a, "table:number-columns-repeated");
                const QString type = a.value("office:value-type").toString();
                if (!type.isEmpty() && type != "string")
                    sheets.back().bAllStrings = false;
                cell.clear();
                bInCell = true;
            } else if (name == "text:p" && bInCell) {
                // Paragraphs in one cell are joined with a newline, so two text:p holding "a" and
                // "b" give "a\nb".
                if (!cell.empty())
                    cell += '\n';
                bInPara = true;
            } else if (name == "text:s" && bInPara) {
                // text:s stands for text:c spaces, and for one space when text:c is absent.
                cell.append(static_cast<size_t>(repeat(a, "text:c")), ' ');
            }
        } else if (reader.isCharacters() && bInPara) {
            cell += reader.text().toString().toStdString();
        } else if (reader.isEndElement()) {
            if (name == "text:p") {
                bInPara = false;
            } else if ((name == "table:table-cell" || name == "table:covered-table-cell") && pRow) {
                // An empty cell repeated 1000 or more times is dropped as padding. Any non-empty
                // cell, and shorter empty runs, are written out that many times.
                if (!cell.empty() || nCellRepeat < 1000)
                    pRow->insert(pRow->end(), static_cast<size_t>(nCellRepeat), cell);
                bInCell = false;
            } else if (name == "table:table-row" && pRow) {
                // Trailing empty cells are cut before the row is copied, so the repeated copies
                // are trimmed too.
                while (!pRow->empty() && pRow->back().empty())
                    pRow->pop_back();
                std::vector<std::vector<std::string>>& rows = sheets.back().rows;
                // The row is already in the sheet, so only nRowRepeat - 1 copies are added. For
                // example, 3 repeats add 2 copies. A repeat of 1000 or more keeps the single row.
                if (nRowRepeat > 1 && nRowRepeat < 1000)
                    rows.insert(rows.end(), static_cast<size_t>(nRowRepeat - 1), *pRow);
                pRow = nullptr;
            } else if (name == "table:table") {
                std::vector<std::vector<std::string>>& rows = sheets.back().rows;
                // Trailing empty rows, including trimmed padding rows, are cut when the sheet
                // ends.
                while (!rows.empty() && rows.back().empty())
                    rows.pop_back();
            }
        }
    }
    // A parse error fails the calling test, but the sheets read so far are still returned.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return sheets;
}

inline std::string FileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes exactly as stored, line endings included.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline bool HaveProgram(const char* name)
{
    // command -v exits with 0 only when the shell finds the name, and its output is discarded.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Converts the workbook into outDir (a .fods of the same stem), with the
// profile kept in profileDir; true when soffice succeeded.
inline bool ConvertToFlatSpreadsheet(const std::filesystem::path& workbook, const std::filesystem::path& outDir,
                                     const std::filesystem::path& profileDir)
{
    // UserInstallation makes soffice keep its profile in profileDir rather than the user's
    // profile. Only the exit status is checked, not whether the .fods file exists.
    const std::string command = "soffice -env:UserInstallation=file://" + profileDir.string() +
                                " --headless --convert-to fods --outdir '" + outDir.string() + "' '" +
                                workbook.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
