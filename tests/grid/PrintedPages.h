#pragma once
// Printing tests print to PDF through the print dialog's chooser and read
// the pages back with poppler's tools: their text (pdftotext) and their
// pixels (pdftoppm).

#include "platform/gui/Print.h"

#include <QImage>

#include <string>
#include <vector>

// The chooser answers OK with a PDF printer writing to the path (A4, 1200
// dots per inch, no margins unless given in millimetres), or Cancel; it
// counts its calls and keeps the flags the dialog was shown with.
struct PdfChooser {
    int nCalls = 0;
    DWORD dwShownFlags = 0;
    void Install(const std::string& path, INT_PTR nAnswer = IDOK, double marginMm = 0.0);
};

// The text of each page, in reading order with the layout kept.
std::vector<std::string> PdfPageTexts(const std::string& path);
// A page (from 1) as pixels at the resolution.
QImage PdfPageImage(const std::string& path, int nPage, int nDpi);
// Where printing tests write their PDF files and pictures.
std::string PrintOutputPath(const std::string& name);
