// The parameter list printed to PDF pages in its languages: columns
// stretched to the printable width, rows per page from the printer's real
// metrics, the header, page text and footer read back with pdftotext, the
// ruled rows found in the pages' pixels, the page range in either
// direction, printing to a file, and the abort procedure that answers only
// the abort flag.

#include "GridTestKit.h"
#include "PrintedPages.h"

#include "grid/DataViewDlg.h"
#include "grid/ListCtrlPrint.h"
#include "model/AppGlobals.h"
#include "model/KTV_Data.h"
#include "platform/gui/ShellServices.h"

#include <QPrinter>

#include <filesystem>
#include <regex>

namespace {

// 174 rows fill three pages at the printer's metrics; the range test checks " of 3".
constexpr int LIST_ROWS = 174;

// "r" and three zero-padded digits, so row 7 gives "r007"; 16 bytes hold any int.
std::string RowName(int row)
{
    char name[16];
    std::snprintf(name, sizeof(name), "r%03d", row);
    return name;
}

class ListPrint : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        RegisterReportResources();
        // The dialog is created only after the report resources are registered.
        ASSERT_TRUE(m_dlg.Create(IDD_DATA_VIEW, nullptr));
    }
    void TearDown() override
    {
        // The abort flag and the choosers are reset so the next test prints normally; the dialog
        // may already be gone after the language test recreates it.
        g_bPrintAbort = FALSE;
        AfxSetPrintDialogChooser(nullptr);
        AfxSetFileDialogChooser(nullptr);
        if (::IsWindow(m_dlg.m_hWnd))
            m_dlg.DestroyWindow();
        GridTest::TearDown();
    }
    // Name (left), value (right) and a note (centred); a row's value and
    // note are its name with another letter.
    void FillList(int nRows, std::initializer_list<int> widths = {100, 300, 100})
    {
        CListCtrl& list = m_dlg.m_list;
        const char* titles[] = {"Name", "Value", "Note"};
        const int formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
        int col = 0;
        for (int width : widths) {
            list.InsertColumn(col, titles[col], formats[col], width);
            ++col;
        }
        for (int row = 0; row < nRows; ++row) {
            const std::string name = RowName(row);
            list.InsertItem(row, name.c_str());
            for (int sub = 1; sub < col; ++sub)
                list.SetItemText(row, sub, (std::string(1, "vn"[sub - 1]) + name.substr(1)).c_str());
        }
    }
    void ClickPrint()
    {
        // Sends the button's click as WM_COMMAND, so the whole print job runs before this returns.
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DATA_PRINT, BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_dlg.m_btnPrint.m_hWnd));
    }
    // The chooser answering OK with a page range and print-to-file as a
    // user would have ticked them.
    void ChooseRange(const std::string& pdf, WORD nFrom, WORD nTo, bool bToFile = false)
    {
        // The old file is removed so the test sees only this run's output.
        std::filesystem::remove(pdf);
        // Captures by value because the chooser is called after this function has returned.
        AfxSetPrintDialogChooser([=](CPrintDialog& dlg, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            printer.setResolution(1200);
            // Both zero means no range: PD_PAGENUMS stays off and every page prints.
            if (nFrom || nTo) {
                dlg.m_pd.Flags |= PD_PAGENUMS;
                dlg.m_pd.nFromPage = nFrom;
                dlg.m_pd.nToPage = nTo;
            }
            if (bToFile)
                dlg.m_pd.Flags |= PD_PRINTTOFILE;
            return static_cast<INT_PTR>(IDOK);
        });
    }
    // The page number each PDF page shows in its header, in file order.
    static std::vector<int> PrintedPageNumbers(const std::string& pdf)
    {
        std::vector<int> numbers;
        const std::regex page("Page (\\d+) of \\d+");
        for (const std::string& text : PdfPageTexts(pdf)) {
            std::smatch m;
            // 0 for a page without a "Page N of M" header, so a missing header shows up in the
            // comparison.
            numbers.push_back(std::regex_search(text, m, page) ? std::stoi(m[1]) : 0);
        }
        return numbers;
    }
    CDataViewDlg m_dlg;
    PdfChooser m_chooser;
};

TEST_F(ListPrint, ColumnsStretchToThePrintableWidthAndAPageHoldsAtLeastOneRow)
{
    // Two columns of 100 and 300 share the 2000 printable dots in proportion: 100 / 400 × 2000 =
    // 500, giving edges 0, 500 and 2000.
    FillList(3, {100, 300});
    PdfChooser chooser;
    chooser.Install(PrintOutputPath("list-print-layout.pdf"));
    CListCtrlPrint job;
    job.m_pList = &m_dlg.m_list;
    CPrintInfo info;
    ASSERT_TRUE(job.OnPreparePrinting(&info));
    CDC dc;
    // The printer DC comes from the print dialog and is detached at the end so this CDC does not
    // delete it.
    ASSERT_TRUE(dc.Attach(info.m_pPD->GetPrinterDC()));
    ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 1200);
    // 10 mm margins are 472 dots at 1200 dpi, so 2000 dots stay between them.
    info.m_rectDraw = CRect(0, 0, 2000 + 2 * 472, 30000);
    job.OnBeginPrinting(&dc, &info);
    EXPECT_EQ(job.m_colEdges, (std::vector<int>{0, 500, 2000}));
    EXPECT_GT(job.m_nRowsPerPage, 100);
    EXPECT_EQ(info.GetMaxPage(), 1u);

    // Paper too short for a single row below the header still gets one.
    CListCtrlPrint tiny;
    tiny.m_pList = &m_dlg.m_list;
    // A two-line header takes the room of the short page.
    tiny.m_strHeader = "A header\r\nof lines\r\n";
    CPrintInfo tinyInfo;
    ASSERT_TRUE(tiny.OnPreparePrinting(&tinyInfo));
    // 200 dots below the margins cannot hold a row under the header, yet one row per page is kept;
    // three rows at one per page give 3 / 1 + 1 = 4.
    tinyInfo.m_rectDraw = CRect(0, 0, 2000 + 2 * 472, 2 * 472 + 200);
    tiny.OnBeginPrinting(&dc, &tinyInfo);
    EXPECT_EQ(tiny.m_nRowsPerPage, 1);
    EXPECT_EQ(tinyInfo.GetMaxPage(), 4u) << "rows / rows per page + 1";
    dc.Detach();
}

TEST_F(ListPrint, ListsWithoutRowsOrWidthPrintNothingAndAskNothing)
{
    struct Case {
        const char* name;
        int nRows;
        std::initializer_list<int> widths;
    } cases[] = {
        {"no rows", 0, {100, 300}},
        {"columns without width", 2, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dlg.m_list.DeleteAllItems();
        // DeleteColumn fails once no column is left, so FillList starts again from column 0.
        while (m_dlg.m_list.DeleteColumn(0)) {
        }
        FillList(c.nRows, c.widths);
        const std::string pdf = PrintOutputPath("list-print-nothing.pdf");
        m_chooser.Install(pdf);
        ClickPrint();
        // Zero calls means the print dialog was never shown.
        EXPECT_EQ(m_chooser.nCalls, 0);
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

TEST_F(ListPrint, EveryPageHasTheHeaderItsRowsRuledAndTheFooter)
{
    FillList(LIST_ROWS);
    const std::string pdf = PrintOutputPath("list-print.pdf");
    m_chooser.Install(pdf);
    ClickPrint();
    ASSERT_EQ(m_chooser.nCalls, 1);

    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 2u);
    const int nPages = static_cast<int>(pages.size());
    // Rows per page from the first page; the printer's real metrics give
    // dozens on A4 (96 dpi on a 1200 dpi printer would give none).
    int nPerPage = 0;
    // Counts from r000 upward until a name is missing from the first page, which gives the rows
    // per page.
    while (pages[0].find(RowName(nPerPage)) != std::string::npos)
        ++nPerPage;
    EXPECT_GT(nPerPage, 30);
    // For example, 60 rows per page gives 174 / 60 + 1 = 3 pages.
    EXPECT_EQ(nPages, LIST_ROWS / nPerPage + 1);

    const std::regex rowName("r(\\d{3})");
    for (int p = 0; p < nPages; ++p) {
        SCOPED_TRACE(p + 1);
        const std::string& page = pages[static_cast<size_t>(p)];
        // Only the first line is matched; the header text sits left and the page text right, with
        // any space between.
        const std::string firstLine = page.substr(0, page.find('\n'));
        const std::regex header("^\\s*This is the report of the file\\s+Page " + std::to_string(p + 1) + " of " +
                                std::to_string(nPages) + "\\s*$");
        EXPECT_TRUE(std::regex_search(firstLine, header)) << "header text left, page text right:\n" << firstLine;
        EXPECT_NE(page.find("\nMultiline!"), std::string::npos);
        EXPECT_TRUE(std::regex_search(page, std::regex("Name +Value +Note"))) << "the titles on every page";
        EXPECT_NE(page.find("Just a huar for the footers"), std::string::npos);
        EXPECT_NE(page.find("eventually multiline too .."), std::string::npos);

        std::vector<int> rows;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), rowName); it != std::sregex_iterator(); ++it)
            rows.push_back(std::stoi((*it)[1]));
        // Page p must hold the run of rows starting at p × nPerPage; the last page holds what is
        // left, such as 174 − 2 × 60 = 54.
        const int nFirst = p * nPerPage;
        const int nCount = std::min(nPerPage, LIST_ROWS - nFirst);
        ASSERT_EQ(rows.size(), static_cast<size_t>(nCount));
        for (int i = 0; i < nCount; ++i)
            EXPECT_EQ(rows[static_cast<size_t>(i)], nFirst + i);
    }
    EXPECT_TRUE(std::regex_search(pages[0], std::regex("r000 +v000 +n000"))) << "each cell in its column";

    // Down the middle of the value column (clear of every text): the title
    // row's frame, a rule above every row and one below the last. The last
    // page rules its empty rows too, so both pages have the same rules.
    const int nDpi = 150;
    auto rulesDownTheMiddle = [&](int nPage) {
        const QImage img = PdfPageImage(pdf, nPage, nDpi);
        EXPECT_FALSE(img.isNull());
        int nRules = 0;
        bool bInRule = false;
        for (int y = 0; y < img.height(); ++y) {
            // A dark run several pixels thick counts once: a rule is counted only where dark
            // follows light.
            const bool bDark = qGray(img.pixel(img.width() / 2, y)) < 160;
            nRules += bDark && !bInRule;
            bInRule = bDark;
        }
        return nRules;
    };
    EXPECT_EQ(rulesDownTheMiddle(1), nPerPage + 2);
    EXPECT_EQ(rulesDownTheMiddle(nPages), nPerPage + 2);
}

TEST_F(ListPrint, ThePageRangeRunsInEitherDirectionWithinThePages)
{
    FillList(LIST_ROWS);
    struct Case {
        WORD nFrom, nTo;
        std::vector<int> pages;
    } cases[] = {
        {0, 0, {1, 2, 3}},
        {2, 3, {2, 3}},
        {3, 1, {3, 2, 1}},
        {9, 2, {3, 2}},
        {2, 2, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nFrom) + " to " + std::to_string(c.nTo));
        const std::string pdf = PrintOutputPath("list-print-range.pdf");
        ChooseRange(pdf, c.nFrom, c.nTo);
        ClickPrint();
        EXPECT_EQ(PrintedPageNumbers(pdf), c.pages);
        const std::vector<std::string> texts = PdfPageTexts(pdf);
        ASSERT_FALSE(texts.empty());
        // The total stays three whatever range is printed.
        EXPECT_NE(texts[0].find(" of 3"), std::string::npos) << "the list takes three pages";
    }
}

TEST_F(ListPrint, PrintingToAFileAsksForItsNameAndWritesThere)
{
    FillList(10);
    const std::string printerPdf = PrintOutputPath("list-print-printer.pdf");
    const std::string filePdf = PrintOutputPath("list-print-file.pdf");
    for (bool bCancel : {false, true}) {
        SCOPED_TRACE(bCancel ? "cancelled" : "named");
        std::filesystem::remove(filePdf);
        ChooseRange(printerPdf, 0, 0, true);
        CString strAskedWith;
        // Saving is expected (bOpen false); an empty name cancels, so no file is written anywhere.
        AfxSetFileDialogChooser([&](BOOL bOpen, const CString& initial, const CString&) {
            EXPECT_FALSE(bOpen);
            strAskedWith = initial;
            return bCancel ? CString() : CString(filePdf.c_str());
        });
        ClickPrint();
        // Only the file name is compared, since the folder varies.
        EXPECT_EQ(std::filesystem::path(std::string(strAskedWith)).filename(), "Output.pdf");
        EXPECT_FALSE(std::filesystem::exists(printerPdf)) << "not to the printer";
        EXPECT_EQ(std::filesystem::exists(filePdf), !bCancel);
        if (!bCancel) {
            EXPECT_EQ(PrintedPageNumbers(filePdf), std::vector<int>{1});
        }
    }
}

TEST_F(ListPrint, TheJobDispatchesNoMessagesAndTheAbortFlagStopsIt)
{
    FillList(LIST_ROWS);
    CGridOwner owner;
    owner.CreateAt(100, 100);
    const std::string pdf = PrintOutputPath("list-print-abort.pdf");
    m_chooser.Install(pdf);
    // Setting null returns the installed chooser, which the wrapper below calls after posting its
    // command.
    PrintDialogChooser pdfChooser = AfxSetPrintDialogChooser(nullptr);
    // A message posted while the job runs waits for the message loop: the
    // dialog being printed cannot be closed under the job.
    AfxSetPrintDialogChooser([&](CPrintDialog& dlg, QPrinter& printer) {
        owner.PostMessage(WM_COMMAND, 4242);
        return pdfChooser(dlg, printer);
    });
    ClickPrint();
    // The job dispatched no messages, so the posted command still waits in the queue until the
    // pump delivers it.
    EXPECT_TRUE(owner.TakeCommands().empty());
    EXPECT_EQ(PdfPageTexts(pdf).size(), 3u);
    PumpGrid();
    EXPECT_EQ(owner.TakeCommands(), std::vector<UINT>{4242});

    // With the abort flag set before printing, the dialog is still asked, making the chooser's
    // second call, but no file remains.
    g_bPrintAbort = TRUE;
    m_chooser.Install(pdf);
    ClickPrint();
    EXPECT_EQ(m_chooser.nCalls, 2);
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "the aborted document leaves no file";
    owner.DestroyWindow();
}

TEST_F(ListPrint, TheFilledParameterListPrintsInItsLanguage)
{
    CKTV_Data data;
    struct Case {
        int nLanguage;
        const char* titles;
        const char* firstRow;
    } cases[] = {
        {0, "Args +CH1 +CH2", "EQ1 Type"},
        {1, "参数 +CH1 +CH2", "均衡1类型"},
        {2, "参数 +CH1 +CH2", "均衡1类型"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        m_dlg.DestroyWindow();
        // The dialog is recreated after the language is set, so it is built in that language.
        g_nLanguage = c.nLanguage;
        ASSERT_TRUE(m_dlg.Create(IDD_DATA_VIEW, nullptr));
        m_dlg.m_pKtvData = &data;
        m_dlg.FillParameterList();
        const std::string pdf = PrintOutputPath("parameter-list-" + std::to_string(c.nLanguage) + ".pdf");
        m_chooser.Install(pdf);
        ClickPrint();
        const std::vector<std::string> pages = PdfPageTexts(pdf);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(std::regex_search(pages[0], std::regex(c.titles))) << pages[0];
        // The expected value comes from the list's own text for row 0, column 1.
        EXPECT_TRUE(std::regex_search(pages[0], std::regex(std::string(c.firstRow) + " +" +
                                                           std::string(m_dlg.m_list.GetItemText(0, 1)))));
        // The first page also renders to an image at 60 dpi.
        EXPECT_FALSE(PdfPageImage(pdf, 1, 60).isNull());
    }
}

} // namespace
