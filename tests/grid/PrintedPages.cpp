/*
 * Sends printed pages to PDF files and reads them back as text and as images. PdfChooser::Install
 * must run before the code under test opens its print dialog. From then on the installed chooser
 * sets up the printer and counts its calls. The two readers run poppler's pdftotext and pdftoppm
 * as shell commands.
 */
#include "PrintedPages.h"

#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Returns everything the command writes to standard output, read in 4096-byte chunks until fread
// gives 0. A non-zero exit status fails the current test. A pipe that cannot be opened gives an
// empty string.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), pipe)) > 0)
            out.append(buf, n);
        EXPECT_EQ(::pclose(pipe), 0) << command;
    }
    return out;
}

} // namespace

void PdfChooser::Install(const std::string& path, INT_PTR nAnswer, double marginMm)
{
    // Removing the previous PDF means a test that never reaches the dialog cannot read a stale
    // file.
    std::filesystem::remove(path);
    // The chooser captures this, so the PdfChooser must outlive every print the test makes.
    AfxSetPrintDialogChooser([this, path, nAnswer, marginMm](CPrintDialog& dlg, QPrinter& printer) {
        ++nCalls;
        dwShownFlags = dlg.m_pd.Flags;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setResolution(1200);
        printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
        return nAnswer;
    });
}

std::vector<std::string> PdfPageTexts(const std::string& path)
{
    std::string text = run("pdftotext -layout '" + path + "' -");
    std::vector<std::string> pages;
    size_t start = 0;
    // pdftotext ends each page with a form feed, so each piece before one is a page and anything
    // after the last is dropped. Empty output yields no pages.
    for (size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', start)) {
        pages.push_back(text.substr(start, ff - start));
        start = ff + 1;
    }
    return pages;
}

QImage PdfPageImage(const std::string& path, int nPage, int nDpi)
{
    const std::string prefix = path + "-page";
    const std::string page = std::to_string(nPage);
    // With -singlefile, pdftoppm adds only .png to the output root, so page 2 of out.pdf lands in
    // out.pdf-page2.png. A failed run leaves a null image.
    run("pdftoppm -png -singlefile -r " + std::to_string(nDpi) + " -f " + page + " -l " + page + " '" + path +
        "' '" + prefix + page + "'");
    return QImage(QString::fromStdString(prefix + page + ".png"));
}

std::string PrintOutputPath(const std::string& name)
{
    // When the variable is unset, files go to the current directory.
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}
