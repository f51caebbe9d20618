// Printer DCs: the print dialog's answer, the printer's real metrics beside
// the screen's 96 dpi, millimetres and points converted at the printer's
// resolution, and a document's pages written to a PDF file.

#include "platform/gui/Print.h"

#include "GuiTestSupport.h"

#include <QPageLayout>
#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class PrintTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The process id keeps this file name apart from other processes' files.
        m_pdf = std::filesystem::temp_directory_path() / ("nerio-print-" + std::to_string(::getpid()) + ".pdf");
        // Takes the place of the print dialog's answer: it records the flags shown and points the
        // printer at m_pdf as a PDF at 1200 dpi with 10 mm margins.
        AfxSetPrintDialogChooser([this](CPrintDialog& dlg, QPrinter& printer) {
            m_nShownFlags = dlg.m_pd.Flags;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(m_pdf.string()));
            printer.setResolution(1200);
            printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
            return m_nAnswer;
        });
    }
    void TearDown() override
    {
        AfxSetPrintDialogChooser(nullptr);
        // Removing a file that was never written is not an error.
        std::filesystem::remove(m_pdf);
        GuiTest::TearDown();
    }
    static int PdfPages(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int n = 0;
        // Counts page objects: each "/Type /Page" match that is not the 12-character "/Type
        // /Pages".
        for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
            if (pdf.compare(at, 12, "/Type /Pages") != 0)
                ++n;
        return n;
    }
    std::filesystem::path m_pdf;
    INT_PTR m_nAnswer = IDOK;
    DWORD m_nShownFlags = 0;
};

TEST_F(PrintTest, ThePrinterDcAnswersThePrintersMetricsAndTheScreenKeeps96)
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_NOPAGENUMS);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_nShownFlags & PD_NOPAGENUMS, PD_NOPAGENUMS);
    CDC dc;
    ASSERT_TRUE(dc.Attach(dlg.GetPrinterDC()));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 1200);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 1200);
    // A4 less 10 mm on every side, at 1200 dots per inch.
    EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 190 * 1200 / 25.4, 24);
    // A4 is 210 x 297 mm; less the margins, that is 190 x 277 mm, and 190 · 1200 / 25.4 ≈ 8976
    // dots. The tolerance is 24 dots.
    EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), 277 * 1200 / 25.4, 24);

    CSize size(1000, 2540);
    // HIMETRIC is 0.01 mm: 1000 is 10 mm, and 10/25.4 · 1200 = 472.4, which gives 472. 2540 is one
    // inch, which gives 1200.
    dc.HIMETRICtoDP(&size);
    EXPECT_EQ(size, CSize(472, 1200));
    dc.DPtoHIMETRIC(&size);
    // Back again, 472 · 2540 / 1200 = 999.07, which gives 999: the rounding loss stays.
    EXPECT_EQ(size, CSize(999, 2540));

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, "Arial", &dc));
    LOGFONT lf;
    font.GetLogFont(&lf);
    // 8 · 1200 / 72 = 133.3 gives a character height of −133.
    EXPECT_EQ(lf.lfHeight, -133) << "8 points at 1200 dpi";
    dc.Detach();

    CWindowDC screen(nullptr);
    EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSX), 96);
    CSize onScreen(2540, 2540);
    screen.HIMETRICtoDP(&onScreen);
    // One inch at 96 dpi is 96 pixels; 9 points gives 9 · 96 / 72 = 12.
    EXPECT_EQ(onScreen, CSize(96, 96));
    CFont screenFont;
    screenFont.CreatePointFont(90, "Arial");
    screenFont.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -12);
}

TEST_F(PrintTest, ADocumentsPagesGoToTheFileItNamesAndAnAbortedOneLeavesNone)
{
    CPrintDialog dlg(FALSE);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    CDC dc;
    dc.Attach(dlg.GetPrinterDC());
    // StartPage fails until StartDoc has begun a document.
    EXPECT_EQ(dc.StartPage(), SP_ERROR) << "no document yet";
    const std::filesystem::path out = m_pdf.string() + ".out.pdf";
    DOCINFO di;
    di.lpszDocName = "senza nome";
    const std::string outName = out.string();
    // lpszOutput sends the pages to `out` in place of the dialog's file.
    di.lpszOutput = outName.c_str();
    ASSERT_GT(dc.StartDoc(&di), 0);
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        dc.TextOut(100, 100, "page");
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
    EXPECT_EQ(PdfPages(out), 3);
    EXPECT_FALSE(std::filesystem::exists(m_pdf)) << "the document named its own file";
    std::filesystem::remove(out);

    ASSERT_GT(dc.StartDoc("aborted"), 0);
    dc.StartPage();
    dc.TextOut(100, 100, "gone");
    EXPECT_GT(dc.AbortDoc(), 0);
    // An aborted document leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(m_pdf));
    dc.Detach();
}

TEST_F(PrintTest, ACancelledDialogMakesNoDc)
{
    m_nAnswer = IDCANCEL;
    CPrintDialog dlg(FALSE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPrinterDC(), nullptr);

    CPrintInfo info;
    EXPECT_EQ(info.GetMinPage(), 1u);
    // An untouched CPrintInfo has the page range 1 to 0xFFFF.
    EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
}

} // namespace
