// The grid printed to PDF pages: rows per page, the header's titles and the
// footer's page text read back with pdftotext, the paper grid lines of each
// setting found in the pages' pixels, and the prints that produce nothing.

#include "GridTestKit.h"
#include "PrintedPages.h"

#include "platform/gui/Resources.h"

#include <filesystem>
#include <regex>

namespace {

// Lets a test fix the printed page height and read back the page count.
class CPrintGrid : public CTestGrid {
public:
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        CTestGrid::OnBeginPrinting(pDC, pInfo);
        // A non-zero forced height replaces the height the base computed, and the page count is
        // recounted with it.
        if (m_nForcedPageHeight) {
            m_nPrintPageHeight = m_nForcedPageHeight;
            pInfo->SetMaxPage(static_cast<UINT>(CountPrintPages()));
        }
        // Read after any recount, so m_nPages matches the forced height.
        m_nPages = static_cast<int>(pInfo->GetMaxPage());
    }
    void SetGridLines(int n) { m_nGridLines = n; }
    int PrintPageHeight() const { return m_nPrintPageHeight; }
    // Where a point of the first body row's logical space lands on the
    // paper, in device pixels.
    QPointF BodyToPaper(int x, int y) const
    {
        // Scales from the logical page to paper pixels on each axis. The offsets of four character
        // widths and of three character heights plus the fixed row height locate the first body
        // row.
        const double sx = double(m_sizePrintPaper.cx) / m_sizePrintPage.cx;
        const double sy = double(m_sizePrintPaper.cy) / m_sizePrintPage.cy;
        return QPointF((x + 4 * m_sizePrintChar.cx) * sx, (y + 3 * m_sizePrintChar.cy + GetFixedRowHeight()) * sy);
    }
    // 0 keeps the page height the base computed.
    int m_nForcedPageHeight = 0;
    int m_nPages = 0;
};

class GridPrint : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // The application title and the owner's window title are the texts the printed header is
        // checked for.
        AfxRegisterString(AFX_IDS_APP_TITLE, "Nerio");
        m_owner.CreateAt(420, 300);
        m_owner.SetWindowText("Slot table");
        AttachGrid(m_grid, m_owner, CRect(0, 0, 400, 250));
    }
    void TearDown() override
    {
        // Removes the dialog chooser and clears the registered title, so later tests do not see
        // them.
        AfxSetPrintDialogChooser(nullptr);
        AfxRegisterString(AFX_IDS_APP_TITLE, "");
        GridTest::TearDown();
    }
    // Counts occurrences that overlap, since each search resumes one character past the last hit:
    // "aa" is found twice in "aaa".
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    CGridOwner m_owner;
    CPrintGrid m_grid;
    PdfChooser m_chooser;
};

TEST_F(GridPrint, ThirtyRowsOfTwentyFiveOnPagesOf320PrintTwelveTwelveAndSix)
{
    // 30 body rows of 25. On a 320-high page, 12 rows make 300 and fit, while 13 would make 325.
    // This gives pages starting at rows 1, 13 and 25, holding 12, 12 and 6 rows.
    ShapeGrid(m_grid, 31, 3, 1, 1, 25, {50, 90, 90});
    for (int r = 1; r <= 30; ++r)
        m_grid.SetItemText(r, 1, ("row" + std::to_string(r) + "x").c_str());
    m_grid.m_nForcedPageHeight = 320;
    const std::string pdf = PrintOutputPath("grid-print-pages.pdf");
    m_chooser.Install(pdf);
    m_grid.Print();

    EXPECT_EQ(m_chooser.nCalls, 1);
    // The print dialog is shown with page numbers, print-to-file and selection hidden.
    EXPECT_EQ(m_chooser.dwShownFlags & (PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION),
              PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION);
    EXPECT_EQ(m_grid.m_nPages, 3);
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 3u);
    const int firstRows[] = {1, 13, 25};
    const int rowCounts[] = {12, 12, 6};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const std::string& page = pages[static_cast<size_t>(p)];
        EXPECT_EQ(Count(page, "row"), rowCounts[p]);
        EXPECT_NE(page.find("row" + std::to_string(firstRows[p]) + "x"), std::string::npos);
        EXPECT_NE(page.find("0,2"), std::string::npos) << "the headings on every page";
        const std::regex header("Slot table +Nerio");
        EXPECT_TRUE(std::regex_search(page, header)) << "window title centred, application title right:\n" << page;
        // The footer reads "Page n of 3", then spaces, then further text.
        const std::regex footer("Page " + std::to_string(p + 1) + " of 3 +\\S");
        EXPECT_TRUE(std::regex_search(page, footer)) << "page text left, the time right:\n" << page;
    }
    // Page 2 also renders to an image at 60 dpi.
    EXPECT_FALSE(PdfPageImage(pdf, 2, 60).isNull());
}

TEST_F(GridPrint, EachRowPrintsOnExactlyOnePage)
{
    // 107 + 107 + 107 = 321 exceeds 320, so rows pair up. Two rows of 160 fill a page exactly and
    // share it. A 400-high row is printed alone on its own page.
    struct Case {
        const char* name;
        std::vector<int> heights;
        std::vector<std::vector<int>> pages;  // the rows of each page
    } cases[] = {
        // 107 + 107 + 107 is one past the page height of 320.
        {"a total one past the page", {107, 107, 107, 107, 107, 107}, {{1, 2}, {3, 4}, {5, 6}}},
        {"a total exactly the page", {160, 160, 160}, {{1, 2}, {3}}},
        {"a row taller than the page", {100, 400, 100}, {{1}, {2}, {3}}},
    };
    int nCase = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int nRows = static_cast<int>(c.heights.size());
        // The grid is reshaped for each case, and nCase gives each case its own PDF.
        ShapeGrid(m_grid, nRows + 1, 3, 1, 1, 25, {50, 90, 90});
        for (int r = 1; r <= nRows; ++r) {
            m_grid.SetRowHeight(r, c.heights[static_cast<size_t>(r - 1)]);
            m_grid.SetItemText(r, 1, ("row" + std::to_string(r) + "x").c_str());
        }
        m_grid.m_nForcedPageHeight = 320;
        const std::string pdf = PrintOutputPath("grid-print-split-" + std::to_string(nCase++) + ".pdf");
        m_chooser.Install(pdf);
        m_grid.Print();
        EXPECT_EQ(m_grid.m_nPages, static_cast<int>(c.pages.size()));
        const std::vector<std::string> pages = PdfPageTexts(pdf);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(Count(pages[p], "row"), static_cast<int>(c.pages[p].size())) << "page " << p + 1;
            for (int r : c.pages[p])
                EXPECT_EQ(Count(pages[p], "row" + std::to_string(r) + "x"), 1) << "page " << p + 1 << " row " << r;
        }
    }
}

TEST_F(GridPrint, ThePaperGridLinesFollowTheSetting)
{
    ShapeGrid(m_grid, 4, 3, 1, 1, 30, {60, 120, 120});
    m_grid.SetSelectedRange(1, 1, 2, 2);
    m_grid.SetFocusCell(1, 1);
    const int nDpi = 150;
    // Converts a device point at 1200 per inch to the 150-dpi image. The point counts as on a line
    // if any pixel in the surrounding 5x5 box has a gray below 160.
    auto dark = [&](const QImage& img, QPointF device) {
        const QPoint c = (device * nDpi / 1200.0).toPoint();
        int darkest = 255;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                darkest = std::min(darkest, qGray(img.pixel(c.x() + dx, c.y() + dy)));
        return darkest < 160;
    };
    // Setting 0 draws no lines, 1 horizontal, 2 vertical and 3 both.
    for (int nLines = 0; nLines <= 3; ++nLines) {
        SCOPED_TRACE(nLines);
        m_grid.SetGridLines(nLines);
        const std::string pdf = PrintOutputPath("grid-print-lines-" + std::to_string(nLines) + ".pdf");
        m_chooser.Install(pdf);
        m_grid.Print();
        const QImage img = PdfPageImage(pdf, 1, nDpi);
        ASSERT_FALSE(img.isNull());
        // Between rows 1 and 2 in the middle of column 1, and between
        // columns 1 and 2 in the middle of row 1 (away from the texts).
        const QPointF horizontal = m_grid.BodyToPaper(60 + 10, 29);
        const QPointF vertical = m_grid.BodyToPaper(60 + 119, 4);
        EXPECT_EQ(dark(img, horizontal), nLines == 1 || nLines == 3);
        EXPECT_EQ(dark(img, vertical), nLines == 2 || nLines == 3);
        // (160,20) lies inside cell (1,1), which is both selected and focused.
        const QPoint inside = (m_grid.BodyToPaper(60 + 100, 20) * nDpi / 1200.0).toPoint();
        EXPECT_EQ(img.pixel(inside), qRgb(255, 255, 255)) << "selected and focused cells print without fills";
    }
}

TEST_F(GridPrint, AGridWithoutRowsBelowItsHeadingsOrACancelledDialogPrintsNothing)
{
    // Only the heading row: the dialog is never shown and no PDF is written.
    ShapeGrid(m_grid, 1, 3, 1, 1, 25, {50, 90, 90});
    const std::string pdf = PrintOutputPath("grid-print-nothing.pdf");
    m_chooser.Install(pdf);
    m_grid.Print();
    EXPECT_EQ(m_chooser.nCalls, 0) << "nothing to ask for";
    EXPECT_FALSE(std::filesystem::exists(pdf));

    ShapeGrid(m_grid, 3, 3, 1, 1, 25, {50, 90, 90});
    // A cancelled dialog is shown once and leaves no PDF.
    m_chooser.Install(pdf, IDCANCEL);
    m_grid.Print();
    EXPECT_EQ(m_chooser.nCalls, 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
